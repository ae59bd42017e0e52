#include "gui/commesse/PianoCommessaGUI.h"

#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/GiuntoGUI.h"
#include "gui/commesse/ListaPosizioniGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PosizioneGUI.h"

PianoCommessaGUI::PianoCommessaGUI(CommessaGUI* commessaGUI)
    : ui::Finestra(commessaGUI, ui::Finestra::Tipo::Pannello), commessaGUI(commessaGUI) {
    pannelloAlbero = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    marcaGUI = new MarcaGUI(this);
    listaPosizioniGUI = new ListaPosizioniGUI(this);
    marcaGUI->nascondi();
    listaPosizioniGUI->nascondi();
}

PianoCommessaGUI::~PianoCommessaGUI() = default;

Commessa* PianoCommessaGUI::getCommessa() const { return commessaGUI->getCommessa(); }
Marca* PianoCommessaGUI::marcaCorrente() const { return marcaGUI->marcaCorrente; }
Posizione* PianoCommessaGUI::posizioneCorrente() const { return marcaGUI->posizioneGUI->posizioneCorrente; }
Giunto* PianoCommessaGUI::giuntoCorrente() const { return marcaGUI->giuntoGUI->giuntoCorrente; }

void PianoCommessaGUI::costruisciAlbero() {}
void PianoCommessaGUI::adattaAlbero() {}
void PianoCommessaGUI::aggiorna() {}
void PianoCommessaGUI::mostra() {}
void PianoCommessaGUI::apri(int, int) {}
void PianoCommessaGUI::dimenticaCorrenti() {}
void PianoCommessaGUI::cambioSelezione() {}
