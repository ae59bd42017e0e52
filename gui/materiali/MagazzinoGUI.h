#pragma once
// The warehouse page of the main window: a tab sheet of its own with one
// tab per kind of stock ("ListaMatBase", "ListaMatApp", "ListaGas") and the
// three list windows laid over it, one shown at a time. The page keeps no
// data; the list windows and their editors do the work.

#include "platform/ui/Finestra.h"

class FinestraTotale;
class ListaGasGUI;
class ListaMatAppGUI;
class ListaMatBaseGUI;

namespace ui {
class SchedaTab;
}

class MagazzinoGUI : public ui::Finestra {
public:
    enum Scheda { MAT_BASE = 0, MAT_APP = 1, GAS = 2 };

    // The list windows (base, filler, gas, in this order), then the tab
    // sheet beneath them. Nothing is placed or filled: aggiorna() does it.
    explicit MagazzinoGUI(FinestraTotale* finestra);

    // Lays the page out for its client area, shows the base-material list on
    // the first tab and refreshes all three lists (each keeps its current
    // record).
    void aggiorna();
    bool schedaInCambio(int nuova);
    // Shows the chosen tab's list and hides the other two, refreshing none.
    void schedaCambiata();
    void selezionaScheda(int indice);

    FinestraTotale* finestra = nullptr;
    ListaMatBaseGUI* listaMatBaseGUI = nullptr;
    ListaMatAppGUI* listaMatAppGUI = nullptr;
    ListaGasGUI* listaGasGUI = nullptr;
    ui::SchedaTab* schede = nullptr;

private:
    // The tab sheet over the client area, the lists at (10, 30) within it.
    void disponi();
    ui::Finestra* listaDellaScheda(int indice) const;
};
