/*
 * Shows two catalogues, one for WPS and one for WPQR, under a pair of tabs. Both are created once
 * and occupy the same rectangle, and changing tab only hides one and shows the other. A refresh
 * updates both, so the hidden one is current when its tab is chosen.
 */
#include "gui/procedure/WpsWpqrGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/procedure/ListaWPSGUI.h"
#include "gui/procedure/ListaWpqrGUI.h"
#include "platform/ui/SchedaTab.h"

WpsWpqrGUI::WpsWpqrGUI(FinestraTotale* padre)
    : ui::Finestra(padre, ui::Finestra::Tipo::Pannello), padre(padre) {
    const gestoreLingua& lingua = *padre->getTotale()->gestoreLingua;
    listaWPSGUI = new ListaWPSGUI(this);
    listaWpqrGUI = new ListaWpqrGUI(this);
    schede = new ui::SchedaTab(this);
    schede->impostaFont(padre->fontNormale);
    schede->aggiungiScheda(lingua.traduci("CATALOGO_WPS"));
    schede->aggiungiScheda(lingua.traduci("CATALOGO_WPQR"));
    schede->onCambioInCorso([this](int nuova) { return schedaInCambio(nuova); });
    schede->onCambiata([this] { schedaCambiata(); });
    // The catalogues lie over the tabs' page area.
    schede->inFondo();
    onDimensione([this] { disponi(); });
}

void WpsWpqrGUI::aggiorna() {
    disponi();
    listaWPSGUI->ui::Widget::mostra(true);
    listaWPSGUI->aggiorna();
    listaWpqrGUI->nascondi();
    listaWpqrGUI->aggiorna();
}

void WpsWpqrGUI::disponi() {
    const ui::Rettangolo client = rettangoloClient();
    schede->posiziona(0, 0, client.larghezza, client.altezza);
    // A client area of 800 by 600 gives a catalogue of 780 by 560 at 10, 30, which leaves 10 at
    // the sides and bottom and 30 above for the tabs.
    const ui::Rettangolo catalogo{10, 30, client.larghezza - 20, client.altezza - 40};
    listaWPSGUI->posiziona(catalogo);
    listaWpqrGUI->posiziona(catalogo);
}

// No tab change is ever refused.
bool WpsWpqrGUI::schedaInCambio(int) { return true; }

void WpsWpqrGUI::schedaCambiata() {
    switch (schede->selezionata()) {
    case 0:
        listaWPSGUI->ui::Widget::mostra(true);
        listaWpqrGUI->nascondi();
        break;
    case 1:
        listaWPSGUI->nascondi();
        listaWpqrGUI->ui::Widget::mostra(true);
        break;
    default: break;
    }
}
