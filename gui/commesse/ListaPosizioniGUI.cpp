/*
 * Sets up the window as a panel child of the plan window, keeps a pointer to that plan and creates
 * one inner panel as its own child.
 */
#include "gui/commesse/ListaPosizioniGUI.h"

#include "gui/commesse/PianoCommessaGUI.h"

ListaPosizioniGUI::ListaPosizioniGUI(PianoCommessaGUI* finestraPiano)
    : ui::Finestra(finestraPiano, ui::Finestra::Tipo::Pannello), finestraPiano(finestraPiano) {
    pannelloLista = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
}

ListaPosizioniGUI::~ListaPosizioniGUI() = default;

void ListaPosizioniGUI::aggiorna() {}
void ListaPosizioniGUI::creaGriglia() {}
void ListaPosizioniGUI::disponiGriglia() {}
void ListaPosizioniGUI::riempiGriglia() {}
void ListaPosizioniGUI::cambioSelezione() {}
