#pragma once
// The employee picker of the organisation chart window: the employees of
// the function on show, one row each by display name; choosing a row opens
// that employee's card.

#include "platform/ui/Finestra.h"

class ListaDipendenti;
class OrganigrammaGUI;

namespace ui {
class Griglia;
class Pulsante;
}  // namespace ui

class ListaDipendentiGUI : public ui::Finestra {
public:
    explicit ListaDipendentiGUI(OrganigrammaGUI* organigrammaGUI);

    // Rebuilds the picker for `lista`: row i is its employee i.
    void aggiorna();
    void creaPannello();
    void creaWidget();
    void disponi();
    void riempi();

    void onSelezione();
    void onAggiungi();

    ui::Finestra* contenitore = nullptr;
    // Laid out by nobody: the toolbar's "Aggiungi addetto" is the way to add.
    ui::Pulsante* pulsanteAggiungi = nullptr;
    ui::Griglia* griglia = nullptr;
    ListaDipendenti* lista = nullptr;
    OrganigrammaGUI* organigrammaGUI = nullptr;
};
