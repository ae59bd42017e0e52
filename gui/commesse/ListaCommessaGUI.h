#pragma once
// "Gestione commesse": the tool window beside the main window that shows
// every saved job in a tree by year (root, years, jobs) and creates, opens
// and deletes jobs. Created once by the main window, hidden; its close box
// only hides it until the program ends (consentiChiusura).
//
// The tree shows the job list as it stood at the last refresh (aggiorna),
// which every job saved or deleted brings (core/AvvisiRegistri.h): each
// node carries the value alberoCommesse gives it, so two jobs of the
// same name still open their own. Opening and creating hand the job to the
// job window, which settles its open job first.

#include "core/AvvisiRegistri.h"
#include "platform/ui/Finestra.h"

#include <string>
#include <vector>

class FinestraTotale;
class ListaCommessa;

namespace ui {
class Albero;
class BarraStrumenti;
}  // namespace ui

class ListaCommessaGUI : public ui::Finestra {
public:
    // Toolbar ids.
    enum { NUOVA = 0, APRI = 1, ELIMINA = 2 };

    explicit ListaCommessaGUI(FinestraTotale* finestraTotale);

    // Rebuilds panel and tree from the job list; nothing is selected and
    // open and delete are disabled afterwards.
    void aggiorna();
    // Closes the job window's open job (asking about its changes) and opens
    // a new one there. True when the new job is open.
    bool nuovaCommessa();

    void onNuova();
    void onApri();
    void onElimina();
    void onSelezione();
    bool onChiudi();
    // The program is ending: the close box closes for good.
    void consentiChiusura();

    // The value of the selected node; -1 (the root's) when none.
    int valoreSelezionato() const;

    ui::Finestra* pannello = nullptr;
    ui::Albero* albero = nullptr;
    ui::BarraStrumenti* toolbar = nullptr;
    int nodoRadice = 0;
    std::vector<int> nodiAnni;
    std::vector<std::vector<int>> nodiCommesse;

private:
    void dimensionaToolbar();
    void riempiAlbero();
    void dimensionaAlbero();
    void mostraPrimo();
    void aggiornaToolbar();
    void mostraMessaggi();

    FinestraTotale* finestraTotale;
    ListaCommessa* listaCommessa;
    AvvisiRegistri::Ascolto ascoltoCommesse_;
};
