// The WPQR editor's general page: name, issue date, the certificate and the
// drawing. Building it builds the two tabbed pages too.

#include "gui/procedure/WPQRGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "files/gestoreFile.h"
#include "gui/FinestraTotale.h"
#include "gui/procedure/ListaWpqrGUI.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"
#include "procedures/WPQR.h"

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

}  // namespace

// Requires a main window, whose font is used without a check. Each number below QG_NUMERO has to
// be given a widget here, because disponiGenerale() goes through all of them and would meet a null
// pointer.
void WPQRGUI::creaPaginaGenerale() {
    ui::Finestra* pagina = paginaGenerale;
    const ui::Font& font = finestraPrincipale->fontNormale;
    generale.assign(QG_NUMERO, nullptr);
    auto etichetta = [&](int n, const std::string& testo) {
        generale[n] = new ui::Etichetta(pagina, testo);
        generale[n]->impostaFont(font);
    };
    // The handler is passed as a pointer to member and captured by value, because the inner lambda
    // outlives this call and may not refer to the local parameter. It runs on a confirmed change,
    // not at each keystroke.
    auto casella = [&](int n, void (WPQRGUI::*gestore)()) {
        auto* c = new ui::CasellaTesto(pagina);
        c->impostaFont(font);
        c->onCambioConfermato([this, gestore] { (this->*gestore)(); });
        generale[n] = c;
    };
    auto pulsante = [&](int n, const std::string& testo, void (WPQRGUI::*gestore)()) {
        auto* p = new ui::Pulsante(pagina, testo);
        p->impostaFont(font);
        p->onClic([this, gestore] { (this->*gestore)(); });
        generale[n] = p;
    };

    etichetta(QG_ETICHETTA_NOME, traduci("nome"));
    casella(QG_NOME, &WPQRGUI::onNome);
    etichetta(QG_ETICHETTA_DATA_RILASCIO, traduci("dataRilascio") + ": ");
    casella(QG_DATA_RILASCIO, &WPQRGUI::onDataRilascio);
    etichetta(QG_ETICHETTA_CERTIFICATO, traduci("file wpqr") + ": ");
    etichetta(QG_CERTIFICATO, "");
    // The certificate's name is a label with a border and not a box: it changes by loading a file,
    // not by typing.
    widget<ui::Etichetta>(generale, QG_CERTIFICATO)->impostaBordo(true);
    pulsante(QG_CARICA_CERTIFICATO, traduci("CARICA"), &WPQRGUI::onCaricaCertificato);
    pulsante(QG_VEDI_CERTIFICATO, traduci("VEDI"), &WPQRGUI::onVediCertificato);
    etichetta(QG_ETICHETTA_DISEGNO, traduci("file disegno") + ": ");
    pulsante(QG_CARICA_DISEGNO, traduci("CARICA"), &WPQRGUI::onCaricaDisegno);
    pulsante(QG_VEDI_DISEGNO, traduci("VEDI"), &WPQRGUI::onVediDisegno);

    // The tabbed pages have to exist when this returns, since mostra() goes on to disponi() and
    // aggiorna(), which reach the widgets of all three pages.
    creaPaginaTecnica();
    creaPaginaPassate();
}

void WPQRGUI::disponiGenerale() {
    // The rectangles come from the panel's present width and are indexed by the same QG_ numbers
    // as the widgets, so the panel must have been placed before.
    const std::vector<ui::Rettangolo> r = disponiRighe(
        righeGeneraleWpqr(), paginaGenerale->rettangoloClient().larghezza, bordoGeneraleWpqr, QG_NUMERO);
    for (int n = 0; n < QG_NUMERO; ++n) generale[n]->posiziona(r[n]);
}

void WPQRGUI::aggiornaGenerale(const StatoWpqr& s) {
    widget<ui::CasellaTesto>(generale, QG_NOME)->impostaTesto(s.nome);
    widget<ui::CasellaTesto>(generale, QG_DATA_RILASCIO)->impostaTesto(s.dataRilascio);
    widget<ui::Etichetta>(generale, QG_CERTIFICATO)->impostaTesto(s.certificato);
    // The two view buttons follow the state computed from the WPQR, so a refill is what opens or
    // closes them.
    generale[QG_VEDI_DISEGNO]->abilita(s.vediDisegno);
    generale[QG_VEDI_CERTIFICATO]->abilita(s.vediCertificato);
}

// ---------------------------------------------------------------- handlers

void WPQRGUI::onNome() {
    if (!wpqr) return;
    wpqr->setNome(widget<ui::CasellaTesto>(generale, QG_NOME)->testo());
    // Writes the same steps as fineModifica() one by one, because the tree has to be rebuilt
    // between the refill and the messages. The refill also puts into the box the name that
    // setNome() left in the record.
    aggiorna();
    // The tree shows the name as it now stands; the editor stays open on
    // this WPQR.
    finestraLista->ricreaLista();
    segnaNonSalvata();
    mostraMessaggi();
}

void WPQRGUI::onDataRilascio() {
    if (!wpqr) return;
    // The stored date goes along with the box, and the outcome decides: only an accepted date
    // reaches the WPQR and marks the list unsaved. With any other outcome just the queued messages
    // are shown.
    const DataLetta letta = leggiCasellaData(*widget<ui::CasellaTesto>(generale, QG_DATA_RILASCIO),
                                             wpqr->getDataRilascio(), *totale);
    if (letta.esito == EsitoData::accettata) {
        wpqr->setDataRilascio(letta.data);
        fineModifica();
        return;
    }
    mostraMessaggi();
}

// Common end of both loads. A cancelled choice returns at once, without messages; an existing name
// or a failed copy queues an error and leaves the saved mark alone; only a completed load marks
// the list unsaved. The key for an existing name is a parameter because certificate and drawing
// have different texts.
void WPQRGUI::esitoCaricamento(EsitoAllegato esito, const std::string& chiaveNomeEsistente) {
    switch (esito) {
    case EsitoAllegato::annullato: return;
    case EsitoAllegato::nomeEsistente: errore(chiaveNomeEsistente, traduci("ERRORE")); break;
    case EsitoAllegato::copiaFallita: errore("FILE_NON_COPIA_CORRET", traduci("ERRORE")); break;
    case EsitoAllegato::caricato: segnaNonSalvata(); break;
    }
    mostraMessaggi();
}

void WPQRGUI::onCaricaCertificato() {
    if (!wpqr) return;
    const std::string scelto = ui::apriFile(this, traduci("file wpqr"), {"tutti (*.*)", "*.*"});
    // The chosen path is not tested here: a cancelled choice is one of the outcomes, annullato,
    // and is dealt with in esitoCaricamento().
    const EsitoAllegato esito = caricaCertificato(*wpqr, scelto, *totale->gestoreFile);
    // The label names the certificate now waiting; the rest of the editor
    // is left as it is (the certificate opens once the list is saved).
    if (esito == EsitoAllegato::caricato)
        widget<ui::Etichetta>(generale, QG_CERTIFICATO)->impostaTesto(wpqr->getFile());
    esitoCaricamento(esito, "ESISTE_GIA_DOC_STR_RINOMINA_RIPROVA");
}

void WPQRGUI::onCaricaDisegno() {
    if (!wpqr) return;
    const std::string scelto = ui::apriFile(this, traduci("file disegno"), {"immagini (*.jpg)", "*.jpg"});
    const EsitoAllegato esito = caricaDisegnoWpqr(*wpqr, scelto, *totale->gestoreFile);
    // Unlike the certificate, a loaded drawing refills the whole editor, which also sets the view
    // button again from the new state. This comes before esitoCaricamento(), so the editor is up
    // to date when messages appear.
    if (esito == EsitoAllegato::caricato) aggiorna();
    esitoCaricamento(esito, "ESISTE_GIA_IMG_RINOMINA_RIPROVA");
}

void WPQRGUI::vediAllegato(const std::string& nome, const std::string& chiaveMancante) {
    // Only a plain name lying in the WPQR's own folder is opened.
    const std::string percorso = allegatoDaAprire(wpqr->cartella(), nome);
    // An empty path means there is nothing to open, and the user gets the caller's message
    // instead. Viewing changes nothing in the WPQR, so the list is not marked unsaved. The callers
    // have already checked that wpqr is set.
    if (!percorso.empty()) {
        finestraLista->apriAllegato(percorso);
        return;
    }
    errore(chiaveMancante, traduci("ERRORE"));
    mostraMessaggi();
}

void WPQRGUI::onVediCertificato() {
    if (!wpqr) return;
    // The name is taken from the record, not from the label on the page.
    vediAllegato(wpqr->getFile(), "CERTIFICATO_NON_ESISTE_O_DANEGGIATO");
}

void WPQRGUI::onVediDisegno() {
    if (!wpqr) return;
    vediAllegato(wpqr->getDisegno(), "FILE_DISEGNO_NON_ESISTE_O_DANEGGIATO");
}
