#include "gui/commesse/GiuntoGUI.h"

#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"

GiuntoGUI::GiuntoGUI(MarcaGUI* marcaGUI)
    : ui::Finestra(marcaGUI, ui::Finestra::Tipo::Pannello), marcaGUI(marcaGUI) {
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
}

GiuntoGUI::~GiuntoGUI() = default;

Commessa* GiuntoGUI::getCommessa() const {
    return marcaGUI->pianoCommessaGUI->commessaGUI->getCommessa();
}

void GiuntoGUI::mostra() {
    if (pannello != nullptr) pannello->chiudi();
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    const ui::Rettangolo client = rettangoloClient();
    pannello->posiziona(0, 0, client.larghezza, client.altezza);
    pannello->ui::Widget::mostra(true);
    if (giuntoCorrente == nullptr) return;
    creaWidget();
    disponi();
    aggiorna();
}

void GiuntoGUI::creaWidget() {}

void GiuntoGUI::disponi() {}

void GiuntoGUI::aggiorna() {}
