#pragma once
// The node view of the organisation chart window: the chart node the user
// works on, with the function card and the employee card over the whole
// view, one of them visible at a time. The chart window decides which node,
// which employee and which card.

#include "platform/ui/Finestra.h"

class DipendenteGUI;
class FunzioneGUI;
class NodoOrganigramma;
class OrganigrammaGUI;

// The cards' and the node view's own mostra() rebuilds them; showing or
// hiding goes through the widget's.
inline void impostaVisibile(ui::Widget* widget, bool visibile) { widget->mostra(visibile); }

class NodoOrganigrammaGUI : public ui::Finestra {
public:
    explicit NodoOrganigrammaGUI(OrganigrammaGUI* organigrammaGUI);

    // The node, and its function to the function card (none at the root).
    // Redraws nothing.
    void setNodo(NodoOrganigramma* nodo);
    // Rebuilds both cards over the whole view and shows the function card.
    void mostra();

    NodoOrganigramma* nodo = nullptr;
    OrganigrammaGUI* organigrammaGUI = nullptr;
    DipendenteGUI* schedaDipendente = nullptr;
    FunzioneGUI* schedaFunzione = nullptr;
};
