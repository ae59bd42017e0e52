/*
 * Builds the job's forms pane from one table and turns each of its buttons into a printed report
 * or, for the blank review, into the review window. The table ties a button member, its
 * registration key, its caption and its handler. The print handlers are thin: they pass a key and
 * a report type to stampa, which checks that a job is open and that its state allows that key
 * before handing the job to stampaReportCommessa. The declaration button is the special case,
 * since both its caption and its report type depend on the job.
 */
#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaRiesameGUI.h"
#include "gui/commesse/stampaReportCommessa.h"
#include "jobs/Commessa.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "reports/reportCommessa.h"

namespace {

// The buttons of the forms pane: the layout's key, the caption, the handler.
struct PulsanteModulo {
    // A pointer to member rather than a widget, because the table is constant and is built before
    // any window exists; creaPaginaModuli resolves it against its own object.
    ui::Pulsante* CommessaGUI::*pulsante;
    // Kept apart from the caption because two buttons share the caption "Riesame_REQUISITI". The
    // prefix of the group they sit in, "BLANC_PDF/" or "PDF_COMPIL/", tells their keys apart.
    const char* chiave;
    const char* testo;
    void (CommessaGUI::*gestore)();
};
// Each key must stay identical to the one its handler passes on to consentitoDalloStato, since the
// button is registered here under that string. A new form needs an entry here and a handler using
// the same key.
const PulsanteModulo pulsantiModuli[] = {
    {&CommessaGUI::pulsanteRiesameBianco, "BLANC_PDF/Riesame_REQUISITI", "Riesame_REQUISITI",
     &CommessaGUI::onApriRiesame},
    {&CommessaGUI::pulsantePrelavorazioniVuoto, "CONTR_PRELAVOR_MAT_Blanc", "CONTR_PRELAVOR_MAT_Blanc",
     &CommessaGUI::onStampaPrelavorazioniVuoto},
    {&CommessaGUI::pulsantePianoSaldaturaVuoto, "PIANO_Saldatura_Blanc", "PIANO_Saldatura_Blanc",
     &CommessaGUI::onStampaPianoSaldaturaVuoto},
    {&CommessaGUI::pulsantePianoControlliVuoto, "PIANO_CONTR_FABBR_Blanc", "PIANO_CONTR_FABBR_Blanc",
     &CommessaGUI::onStampaPianoControlliVuoto},
    {&CommessaGUI::pulsanteRiesame, "PDF_COMPIL/Riesame_REQUISITI", "Riesame_REQUISITI",
     &CommessaGUI::onStampaRiesame},
    {&CommessaGUI::pulsanteMarcaturaCE, "MARC_CE", "MARC_CE", &CommessaGUI::onStampaMarcaturaCE},
    {&CommessaGUI::pulsanteDichiarazione, "BTN_DICH_CONF", "BTN_DICH_CONF", &CommessaGUI::onStampaDichiarazione},
    {&CommessaGUI::pulsantePianoSaldatura, "PIANO_Saldatura", "PIANO_Saldatura",
     &CommessaGUI::onStampaPianoSaldatura},
    {&CommessaGUI::pulsantePianoControlli, "PIANO_CONTR_FABBR", "PIANO_CONTR_FABBR",
     &CommessaGUI::onStampaPianoControlli},
    {&CommessaGUI::pulsanteRiassunto, "Riassunto_Commessa", "Riassunto_Commessa", &CommessaGUI::onStampaRiassunto},
    {&CommessaGUI::pulsanteReportNC, "Nc_Commessa", "Nc_Commessa", &CommessaGUI::onStampaReportNC},
};

}  // namespace

// Page 1, the forms: blank forms for the workshop and the documents filled
// from the job's records, each printed to PDF and opened.
void CommessaGUI::creaPaginaModuli() {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    ui::Finestra* pannello = finestraPannello(PANNELLO_MODULI);
    const ui::Font& font = finestraTotale->fontNormale;

    riquadroModuliBianchi = new ui::Riquadro(pannello, lingua.traduci("BLANC_PDF"));
    riquadroModuliCompilati = new ui::Riquadro(pannello, lingua.traduci("PDF_COMPIL"));
    riquadroModuliBianchi->impostaFont(font);
    riquadroModuliCompilati->impostaFont(font);
    registra(PANNELLO_MODULI, "BLANC_PDF", riquadroModuliBianchi);
    registra(PANNELLO_MODULI, "PDF_COMPIL", riquadroModuliCompilati);
    for (const PulsanteModulo& voce : pulsantiModuli) {
        auto* pulsante = new ui::Pulsante(pannello, lingua.traduci(voce.testo));
        pulsante->impostaFont(font);
        // The handler is copied so that the lambda holds the member pointer itself and not a
        // reference to the loop variable.
        auto gestore = voce.gestore;
        pulsante->onClic([this, gestore] { (this->*gestore)(); });
        this->*voce.pulsante = pulsante;
        registra(PANNELLO_MODULI, voce.chiave, pulsante);
    }
}

// The declaration the job gets, by its planned end: the caption says which.
void CommessaGUI::impostaTestoDichiarazione() {
    // The button is null until creaPaginaModuli has run, so a job may be set before the page
    // exists.
    if (!commessa || !pulsanteDichiarazione) return;
    // A type of "dichPrest" gives the caption "BTN_DICH_PREST"; any other type gives
    // "BTN_DICH_CONF".
    const bool prestazione = reportCommessa::tipoDichiarazione(*commessa) == "dichPrest";
    pulsanteDichiarazione->impostaTesto(
        finestraTotale->getTotale()->gestoreLingua->traduci(prestazione ? "BTN_DICH_PREST" : "BTN_DICH_CONF"));
}

void CommessaGUI::stampa(PannelloCommessa pannello, const std::string& chiave, const std::string& tipo) {
    // The job is tested first, so the state is asked about with a job open.
    if (!commessa || !consentitoDalloStato(pannello, chiave)) return;
    stampaReportCommessa(commessa.get(), tipo);
}

void CommessaGUI::onApriRiesame() {
    // The window is rebuilt before the checks, so its widgets belong to the review of the job open
    // now even when the state then refuses to show it.
    riesame->aggiorna();
    if (!commessa || !consentitoDalloStato(PANNELLO_MODULI, "BLANC_PDF/Riesame_REQUISITI")) return;
    riesame->riempi();
    riesame->mostra();
    riesame->inCima();
}

void CommessaGUI::onStampaPrelavorazioniVuoto() {
    stampa(PANNELLO_MODULI, "CONTR_PRELAVOR_MAT_Blanc", "prelavBlanc");
}
void CommessaGUI::onStampaPianoSaldaturaVuoto() { stampa(PANNELLO_MODULI, "PIANO_Saldatura_Blanc", "pianoSaldBlanc"); }
void CommessaGUI::onStampaPianoControlliVuoto() {
    stampa(PANNELLO_MODULI, "PIANO_CONTR_FABBR_Blanc", "pianoContrFabbrBlanc");
}
void CommessaGUI::onStampaRiesame() { stampa(PANNELLO_MODULI, "PDF_COMPIL/Riesame_REQUISITI", "riesame"); }
void CommessaGUI::onStampaMarcaturaCE() { stampa(PANNELLO_MODULI, "MARC_CE", "marcCE"); }
void CommessaGUI::onStampaDichiarazione() {
    // Tested here as well as in stampa, because the job is dereferenced to work out the argument
    // before stampa is entered.
    if (!commessa) return;
    // The key stays "BTN_DICH_CONF" for both kinds of declaration: the caption may change, but the
    // button was registered once under this key.
    stampa(PANNELLO_MODULI, "BTN_DICH_CONF", reportCommessa::tipoDichiarazione(*commessa));
}
void CommessaGUI::onStampaPianoSaldatura() { stampa(PANNELLO_MODULI, "PIANO_Saldatura", "pianoSald"); }
void CommessaGUI::onStampaPianoControlli() { stampa(PANNELLO_MODULI, "PIANO_CONTR_FABBR", "pianoContrFabbr"); }
void CommessaGUI::onStampaRiassunto() { stampa(PANNELLO_MODULI, "Riassunto_Commessa", "riass"); }
void CommessaGUI::onStampaReportNC() { stampa(PANNELLO_MODULI, "Nc_Commessa", "nonConf"); }
