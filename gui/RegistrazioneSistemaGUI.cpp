/*
 * Stacks six register views over one tab strip and shows the one whose tab is chosen. A click on a
 * tab reaches schedaCambiata through the strip's callbacks, while selezionaScheda selects the tab
 * and then calls schedaCambiata itself. The tab number ties the Scheda enum, the caption table and
 * vista together, so the three must keep the same order.
 */
#include "gui/RegistrazioneSistemaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/fornitori/FornitoreGUI.h"
#include "gui/fornitori/ListaFornitoriGUI.h"
#include "gui/personale/ListaEventiFormativiGUI.h"
#include "gui/personale/OrganigrammaGUI.h"
#include "gui/qualita/ListaAzioniGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/strumenti/ListaStrumentiGUI.h"
#include "platform/ui/SchedaTab.h"

namespace {

const char* const chiaviSchede[RegistrazioneSistemaGUI::NUMERO_SCHEDE] = {
    "Organigramma",         "EventiFormativi",      "Non Conformita",
    "ListaAzioni Preventive e Corretive", "Qualifiche fornitori", "Taratura strumenti"};

}  // namespace

RegistrazioneSistemaGUI::RegistrazioneSistemaGUI(FinestraTotale* finestraTotale)
    : ui::Finestra(finestraTotale, ui::Finestra::Tipo::Pannello), finestraTotale(finestraTotale) {
    // The main window must already have its totale and language manager when this page is made.
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    auto titolo = [&](int n) { return lingua.traduci(chiaviSchede[n]); };

    listaNCGUI = new ListaNCGUI(this);
    organigrammaGUI = new OrganigrammaGUI(this);
    listaEventiFormativiGUI = new ListaEventiFormativiGUI(this);
    listaAzioniGUI = new ListaAzioniGUI(this);
    listaFornitoriGUI = new ListaFornitoriGUI(this);
    listaStrumentiGUI = new ListaStrumentiGUI(this);
    // Brings up page 5 first, so the NC opens in view. The explicit this-> picks the member, since
    // the constructor's parameter of the same name is not captured.
    listaFornitoriGUI->editorFornitore->apriNC = [this](const std::string& id) {
        this->finestraTotale->selezionaScheda(5);
        listaNCGUI->apriNCId(id);
    };

    schede = new ui::SchedaTab(this);
    schede->impostaFont(finestraTotale->fontNormale);
    for (int n = 0; n < NUMERO_SCHEDE; ++n) schede->aggiungiScheda(titolo(n));
    schede->onCambioInCorso([this](int n) { return schedaInCambio(n); });
    schede->onCambiata([this] { schedaCambiata(); });
    // The views lie over the strip's page area.
    schede->inFondo();
}

ui::Finestra* RegistrazioneSistemaGUI::vista(int n) const {
    switch (n) {
    case ORGANIGRAMMA: return organigrammaGUI;
    case EVENTI_FORMATIVI: return listaEventiFormativiGUI;
    case NON_CONFORMITA: return listaNCGUI;
    case AZIONI: return listaAzioniGUI;
    case FORNITORI: return listaFornitoriGUI;
    case STRUMENTI: return listaStrumentiGUI;
    default: return nullptr;
    }
}

// Agrees to each change; both a click on a tab and selezionaScheda ask it first.
bool RegistrazioneSistemaGUI::schedaInCambio(int) { return true; }

void RegistrazioneSistemaGUI::schedaCambiata() {
    const int scelta = schede->selezionata();
    // With no tab selected, vista would answer null for the number, so nothing is shown or hidden.
    if (scelta < 0 || scelta >= NUMERO_SCHEDE) return;
    // The supplier view opens on its list every time it is chosen.
    if (scelta == FORNITORI) listaFornitoriGUI->aggiorna();
    for (int n = 0; n < NUMERO_SCHEDE; ++n) vista(n)->mostra(n == scelta);
}

void RegistrazioneSistemaGUI::selezionaScheda(int n) {
    if (!schedaInCambio(n)) return;
    schede->seleziona(n);
    schedaCambiata();
}

void RegistrazioneSistemaGUI::aggiorna() {
    const ui::Rettangolo client = rettangoloClient();
    schede->posiziona(0, 0, client.larghezza, client.altezza);
    // Leaves 30 above for the tabs and 10 on the other sides: a client area of 800 by 600 gives a
    // view of 780 by 560 at (10,30).
    const ui::Rettangolo area{10, 30, client.larghezza - 20, client.altezza - 40};
    for (int n = 0; n < NUMERO_SCHEDE; ++n) {
        vista(n)->mostra(n == ORGANIGRAMMA);
        vista(n)->posiziona(area);
    }
    // In this order, each for the bounds it has just got.
    organigrammaGUI->aggiorna();
    listaNCGUI->aggiorna();
    listaEventiFormativiGUI->aggiorna();
    listaAzioniGUI->aggiorna();
    listaFornitoriGUI->aggiorna();
    listaStrumentiGUI->aggiorna();
    // The tab shown matches the view shown.
    schede->seleziona(ORGANIGRAMMA);
}
