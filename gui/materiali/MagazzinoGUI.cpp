/*
 * Builds the warehouse page and switches between its three lists. A tab change reaches
 * schedaCambiata(), which turns the sheet's selected index into a list window and shows that one
 * alone. The tab index, the Scheda values and the order of the tab keys are one numbering, used by
 * every loop and lookup here. A full refresh happens in aggiorna(), while a resize runs disponi()
 * alone.
 */
#include "gui/materiali/MagazzinoGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/materiali/ListaGasGUI.h"
#include "gui/materiali/ListaMatAppGUI.h"
#include "gui/materiali/ListaMatBaseGUI.h"
#include "platform/ui/SchedaTab.h"

namespace {

// The order must match enum Scheda: the key at index 1, "ListaMatApp", makes the tab whose index
// is read back as MAT_APP.
const char* const chiaviSchede[] = {"ListaMatBase", "ListaMatApp", "ListaGas"};

}  // namespace

MagazzinoGUI::MagazzinoGUI(FinestraTotale* finestra)
    : ui::Finestra(finestra, ui::Finestra::Tipo::Pannello), finestra(finestra) {
    listaMatBaseGUI = new ListaMatBaseGUI(this);
    listaMatAppGUI = new ListaMatAppGUI(this);
    listaGasGUI = new ListaGasGUI(this);

    schede = new ui::SchedaTab(this);
    schede->impostaFont(finestra->fontNormale);
    const gestoreLingua& lingua = *finestra->getTotale()->gestoreLingua;
    for (const char* chiave : chiaviSchede) schede->aggiungiScheda(lingua.traduci(chiave));
    schede->onCambioInCorso([this](int nuova) { return schedaInCambio(nuova); });
    schede->onCambiata([this] { schedaCambiata(); });
    // The lists are siblings of the sheet, drawn over its page area.
    schede->inFondo();
    // A late window frame or a resize changes the page's size: its parts
    // follow without being refreshed.
    onDimensione([this] { disponi(); });
}

void MagazzinoGUI::disponi() {
    const ui::Rettangolo client = rettangoloClient();
    schede->posiziona(0, 0, client.larghezza, client.altezza);
    // An 800 by 600 client area gives lists of 780 by 560 at (10, 30), which leaves 10 free at the
    // left, right and bottom.
    for (int i = MAT_BASE; i <= GAS; ++i)
        listaDellaScheda(i)->posiziona(10, 30, client.larghezza - 20, client.altezza - 40);
}

ui::Finestra* MagazzinoGUI::listaDellaScheda(int indice) const {
    switch (indice) {
    case MAT_BASE: return listaMatBaseGUI;
    case MAT_APP: return listaMatAppGUI;
    case GAS: return listaGasGUI;
    default: return nullptr;
    }
}

void MagazzinoGUI::aggiorna() {
    disponi();
    // The highlighted tab follows the list shown.
    schede->seleziona(MAT_BASE);
    listaMatBaseGUI->mostra();
    listaMatBaseGUI->aggiorna();
    listaMatAppGUI->nascondi();
    // Hidden lists are refreshed too, because a later tab change just shows them.
    listaMatAppGUI->aggiorna();
    listaGasGUI->nascondi();
    listaGasGUI->aggiorna();
}

bool MagazzinoGUI::schedaInCambio(int) { return true; }

void MagazzinoGUI::schedaCambiata() {
    const int scelta = schede->selezionata();
    // An index outside 0 to 2 has no list, and the one on view then stays.
    if (listaDellaScheda(scelta) == nullptr) return;
    for (int i = MAT_BASE; i <= GAS; ++i) listaDellaScheda(i)->mostra(i == scelta);
}

void MagazzinoGUI::selezionaScheda(int indice) {
    if (!schedaInCambio(indice)) return;
    schede->seleziona(indice);
    schedaCambiata();
}
