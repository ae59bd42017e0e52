/*
 * Builds the frame of the WPS editor and fixes the order in which its areas and widgets are made,
 * placed and filled. A rebuild discards the areas, makes new ones and then creates, lays out and
 * fills their widgets; a resize only places again what exists. The general area's widget vector,
 * empty until the first creation, tells layout and refill whether there is anything to work on.
 * Choosing another WPS only switches the pointer and ends what hung on the former one, so a
 * rebuild or refill must follow before the new one is seen.
 */
#include "gui/procedure/WPSGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/procedure/ListaWPSGUI.h"
#include "gui/procedure/RigaPassate.h"
#include "platform/ui/SchedaTab.h"

WPSGUI::WPSGUI(ListaWPSGUI* proprietario)
    : ui::Finestra(proprietario, ui::Finestra::Tipo::Pannello), listaWPSGUI(proprietario) {
    finestraGenerale = new ui::Finestra(this);
    paginaTecnica = new ui::Finestra(this);
    paginaPassate = new ui::Finestra(this);
    paginaPianiCND = new ui::Finestra(this);
    selettorePagine = new ui::SchedaTab(this);
    if (finestraPrincipale) selettorePagine->impostaFont(finestraPrincipale->fontNormale);
    const gestoreLingua& lingua = *totale->gestoreLingua;
    for (const char* chiave : {"TECNICA", "PASSATE", "PIANI_CND"})
        selettorePagine->aggiungiScheda(lingua.traduci(chiave));
    selettorePagine->onCambioInCorso([this](int nuova) { return paginaInCambio(nuova); });
    selettorePagine->onCambiata([this] { cambioPagina(); });
    // The pages, its siblings, are drawn over its page area.
    selettorePagine->inFondo();
    onDimensione([this] { disponiAree(); });
    // A notice can come before the first mostra() or while no WPS is shown. aggiornaGenerale()
    // uses both the WPS and the widgets without asking, so the test has to stand here.
    ascoltoWpqr_ = totale->avvisiRegistri.ascolta({TipoRegistro::wpqr}, [this](TipoRegistro) {
        if (wps && !generale.empty()) aggiornaGenerale();
    });
}

// The pop-up, a child, goes with the window.
WPSGUI::~WPSGUI() = default;

void WPSGUI::impostaWps(WPS* nuova) {
    // Setting the same WPS again keeps the pass under edit and the open pop-up.
    if (nuova == wps) return;
    passataCorrente = nullptr;
    chiudiFinestraMateriali();
    wps = nuova;
}

void WPSGUI::mostra() {
    // Emptied before disponiAree() is called below: it lays out the widgets whenever generale is
    // not empty, and would otherwise work on those of the closed areas.
    rigaPassate.reset();
    generale.clear();
    tecnica.clear();
    passate.clear();
    pianiCND.clear();
    for (ui::Finestra** area : {&finestraGenerale, &paginaTecnica, &paginaPassate, &paginaPianiCND}) {
        (*area)->chiudi();
        *area = new ui::Finestra(this);
    }

    disponiAree();

    // cambioPagina() is called outright, so the visibility of the new pages does not depend on
    // seleziona() raising the change notice.
    if (paginaInCambio(0)) {
        selettorePagine->seleziona(0);
        cambioPagina();
    }
    creaWidget();
    disponiWidget();
    aggiorna();
    ridisegna();
}

void WPSGUI::disponiAree() {
    const ui::Rettangolo client = rettangoloClient();
    const AreeEditor aree = areeEditorWps(client.larghezza, client.altezza);
    finestraGenerale->posiziona(aree.generale);
    selettorePagine->posiziona(aree.schede);
    for (ui::Finestra* pagina : {paginaTecnica, paginaPassate, paginaPianiCND}) pagina->posiziona(aree.pagine);
    if (!generale.empty()) disponiWidget();
}

bool WPSGUI::paginaInCambio(int) { return true; }

void WPSGUI::cambioPagina() {
    const int scelta = selettorePagine->selezionata();
    if (scelta < 0 || scelta > 2) return;
    paginaTecnica->ui::Widget::mostra(scelta == 0);
    paginaPassate->ui::Widget::mostra(scelta == 1);
    paginaPianiCND->ui::Widget::mostra(scelta == 2);
}

void WPSGUI::creaWidget() {
    creaGenerale();
    creaTecnica();
    creaPassate();
    creaPianiCND();
}

void WPSGUI::disponiWidget() {
    disponiGenerale();
    disponiTecnica();
    disponiPassate();
    disponiPianiCND();
}

void WPSGUI::aggiorna() {
    if (!wps || generale.empty()) return;
    aggiornaGenerale();
    aggiornaTecnica();
    aggiornaPassate();
    aggiornaPianiCND();
}

// ---------------------------------------------------------------- handler tail

void WPSGUI::fineModifica() {
    aggiorna();
    segnaNonSalvata();
    mostraMessaggi();
}

void WPSGUI::segnaNonSalvata() { listaWPSGUI->segnaNonSalvata(); }

void WPSGUI::mostraMessaggi() {
    if (finestraPrincipale) finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

void WPSGUI::errore(const std::string& chiave, const std::string& titolo) {
    totale->gestoreMessaggi->aggiungiMessaggio(totale->gestoreLingua->traduci(chiave), titolo,
                                               gestoreMessaggi::ERRORE);
}
