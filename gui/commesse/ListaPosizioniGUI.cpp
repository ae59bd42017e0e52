#include "gui/commesse/ListaPosizioniGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Posizione.h"
#include "platform/ui/Griglia.h"

ListaPosizioniGUI::ListaPosizioniGUI(PianoCommessaGUI* finestraPiano)
    : ui::Finestra(finestraPiano, ui::Finestra::Tipo::Pannello), finestraPiano(finestraPiano) {
    pannelloLista = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
}

ListaPosizioniGUI::~ListaPosizioniGUI() = default;

void ListaPosizioniGUI::aggiorna() {
    if (pannelloLista != nullptr) pannelloLista->chiudi();
    pannelloLista = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    const ui::Rettangolo client = rettangoloClient();
    pannelloLista->posiziona(0, 0, client.larghezza, client.altezza);
    pannelloLista->ui::Widget::mostra(true);
    creaGriglia();
    disponiGriglia();
    riempiGriglia();
}

void ListaPosizioniGUI::creaGriglia() {
    FinestraTotale* principale = finestraPiano->commessaGUI->finestraTotale;
    grigliaPosizioni = new ui::Griglia(pannelloLista);
    grigliaPosizioni->aggiungiColonna(principale->getTotale()->gestoreLingua->traduci("POSIZ"), 0);
    grigliaPosizioni->impostaRigaIntera(true);
    grigliaPosizioni->impostaLineeGriglia(true);
    grigliaPosizioni->impostaSelezioneMultipla(false);
    grigliaPosizioni->impostaSolaLettura(true);
    grigliaPosizioni->impostaFont(principale->fontNormale);
    grigliaPosizioni->onSelezione([this] { cambioSelezione(); });
}

void ListaPosizioniGUI::disponiGriglia() {
    const ui::Rettangolo client = rettangoloClient();
    grigliaPosizioni->posiziona(0, 0, client.larghezza, client.altezza);
    grigliaPosizioni->impostaLarghezzaColonna(0, client.larghezza - 10);
}

void ListaPosizioniGUI::riempiGriglia() {
    if (listaCorrente == nullptr || finestraPiano->marcaGUI->marcaCorrente == nullptr) return;
    grigliaPosizioni->svuota();
    for (int i = 0; i < listaCorrente->dimensione(); ++i)
        grigliaPosizioni->aggiungiRiga({listaCorrente->elemento(i)->getNome()});
}

void ListaPosizioniGUI::cambioSelezione() {
    const int riga = grigliaPosizioni->rigaSelezionata();
    fuoco();
    if (listaCorrente == nullptr) return;
    finestraPiano->apri(riga, 1);
}
