#pragma once
// The page "WPS_WPQR" of the main window: the WPS catalogue (ListaWPSGUI)
// and the WPQR catalogue in the same place, one at a time, chosen by the
// tabs "CATALOGO_WPS" and "CATALOGO_WPQR". It has no data of its own: each
// catalogue does its own work.

#include "platform/ui/Finestra.h"

class FinestraTotale;
class ListaWPSGUI;
class ListaWpqrGUI;

namespace ui {
class SchedaTab;
}

class WpsWpqrGUI : public ui::Finestra {
public:
    // Makes the two catalogues and the tabs; neither places nor fills them
    // (the first refresh does).
    explicit WpsWpqrGUI(FinestraTotale* padre);

    // Lays the page out and refreshes both catalogues; the WPS catalogue is
    // shown whichever tab is selected, and the selection stays.
    void aggiorna();
    // Places the tabs and both catalogues in the client area as it is now
    // (also when it changes size), refreshing nothing.
    void disponi();
    bool schedaInCambio(int nuova);
    // Shows the catalogue of the selected tab, without refreshing it.
    void schedaCambiata();

    FinestraTotale* padre = nullptr;
    ListaWPSGUI* listaWPSGUI = nullptr;
    ListaWpqrGUI* listaWpqrGUI = nullptr;
    ui::SchedaTab* schede = nullptr;
};
