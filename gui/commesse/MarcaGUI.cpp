#include "gui/commesse/MarcaGUI.h"

#include "gui/commesse/GiuntoGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/PosizioneGUI.h"

MarcaGUI::MarcaGUI(PianoCommessaGUI* pianoCommessaGUI)
    : ui::Finestra(pianoCommessaGUI, ui::Finestra::Tipo::Pannello), pianoCommessaGUI(pianoCommessaGUI) {
    pannelloScheda = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    giuntoGUI = new GiuntoGUI(this);
    posizioneGUI = new PosizioneGUI(this);
}

MarcaGUI::~MarcaGUI() = default;

Commessa* MarcaGUI::getCommessa() const { return pianoCommessaGUI->getCommessa(); }

void MarcaGUI::mostra() {
    if (pannelloScheda != nullptr) pannelloScheda->chiudi();
    pannelloScheda = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    const ui::Rettangolo client = rettangoloClient();
    pannelloScheda->posiziona(0, 0, client.larghezza, client.altezza);
    giuntoGUI->posiziona(0, 0, client.larghezza, client.altezza);
    posizioneGUI->posiziona(0, 0, client.larghezza, client.altezza);
    giuntoGUI->mostra();
    posizioneGUI->mostra();
    creaScheda();
    disponiScheda();
    aggiorna();
}

void MarcaGUI::creaScheda() {}
void MarcaGUI::disponiScheda() {}
void MarcaGUI::aggiorna() {}
void MarcaGUI::onModificaNome() {}
void MarcaGUI::onModificaSpecifiche() {}
void MarcaGUI::onModificaCondizioni() {}
void MarcaGUI::onSceltaGrado() {}
bool MarcaGUI::onTastoNome(int) { return false; }
void MarcaGUI::onTrattamento(int) {}
