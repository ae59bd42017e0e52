#include "gui/commesse/PosizioneGUI.h"

#include "gui/commesse/MarcaGUI.h"

PosizioneGUI::PosizioneGUI(MarcaGUI* marcaGUI)
    : ui::Finestra(marcaGUI, ui::Finestra::Tipo::Pannello), marcaGUI(marcaGUI) {
    pannelloScheda = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
}

PosizioneGUI::~PosizioneGUI() = default;

Commessa* PosizioneGUI::getCommessa() const { return marcaGUI->getCommessa(); }

void PosizioneGUI::mostra() {
    if (pannelloScheda != nullptr) pannelloScheda->chiudi();
    pannelloScheda = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    const ui::Rettangolo client = rettangoloClient();
    pannelloScheda->posiziona(0, 0, client.larghezza, client.altezza);
    creaScheda();
    disponiScheda();
    aggiorna();
}

void PosizioneGUI::creaScheda() {}
void PosizioneGUI::disponiScheda() {}
void PosizioneGUI::aggiorna() {}
void PosizioneGUI::onModificaNome() {}
void PosizioneGUI::onSceltaForma() {}
void PosizioneGUI::onModificaSpessore() {}
void PosizioneGUI::onModificaDiametro() {}
void PosizioneGUI::onSceltaMateriale() {}
void PosizioneGUI::onModificaResistenza() {}
bool PosizioneGUI::leggiNumero(ui::CasellaTesto*, float&) { return false; }
