// The WPS editor's general area: name, issue and revision dates, revision
// number, drawing, preliminary flag and the supporting WPQR.

#include "gui/procedure/WPSGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "files/gestoreFile.h"
#include "gui/FinestraTotale.h"
#include "gui/procedure/ListaWPSGUI.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"

namespace {

std::string traduci(const std::string& chiave) { return totale->gestoreLingua->traduci(chiave); }

}  // namespace

void WPSGUI::creaGenerale() {
    ui::Finestra* area = finestraGenerale;
    const ui::Font& font = finestraPrincipale->fontNormale;
    generale.assign(G_NUMERO, nullptr);
    auto etichetta = [&](int n, const std::string& testo) {
        generale[n] = new ui::Etichetta(area, testo);
        generale[n]->impostaFont(font);
    };
    // The handler comes as a pointer to member and is captured by value with this, because the box
    // calls it long after creaGenerale() has returned.
    auto casella = [&](int n, void (WPSGUI::*gestore)()) {
        auto* c = new ui::CasellaTesto(area);
        c->impostaFont(font);
        c->onCambioConfermato([this, gestore] { (this->*gestore)(); });
        generale[n] = c;
    };
    auto pulsante = [&](int n, const std::string& testo, void (WPSGUI::*gestore)()) {
        auto* p = new ui::Pulsante(area, testo);
        p->impostaFont(font);
        p->onClic([this, gestore] { (this->*gestore)(); });
        generale[n] = p;
    };

    etichetta(G_ETICHETTA_NOME, traduci("nome"));
    casella(G_NOME, &WPSGUI::onNome);
    etichetta(G_ETICHETTA_DATA_RILASCIO, traduci("dataRilascio") + ": ");
    casella(G_DATA_RILASCIO, &WPSGUI::onDataRilascio);
    etichetta(G_ETICHETTA_NUM_REVISIONE, traduci("num ult.Revisione") + ": ");
    casella(G_NUM_REVISIONE, &WPSGUI::onNumRevisione);
    etichetta(G_ETICHETTA_DATA_REVISIONE, traduci("data ult.Revisione") + ": ");
    casella(G_DATA_REVISIONE, &WPSGUI::onDataRevisione);
    etichetta(G_ETICHETTA_DISEGNO, traduci("file disegno") + ": ");
    pulsante(G_CARICA_DISEGNO, traduci("CARICA"), &WPSGUI::onCaricaDisegno);
    pulsante(G_VEDI_DISEGNO, traduci("VEDI"), &WPSGUI::onVediDisegno);

    auto* preliminare = new ui::CasellaSpunta(area, traduci("preliminare"));
    preliminare->impostaFont(font);
    preliminare->onClic([this] { onPreliminare(); });
    generale[G_PRELIMINARE] = preliminare;
    // This label also serves as the display of the supporting WPQR: aggiornaGenerale() replaces
    // its text with that of testoWpqrSupporto(), so the caption given here is only the starting
    // one.
    etichetta(G_WPQR_SUPPORTO, traduci("WPQR_supporto") + ": ");
    widget<ui::Etichetta>(generale, G_WPQR_SUPPORTO)->impostaBordo(true);

    auto* griglia = new ui::Griglia(area);
    griglia->impostaFont(font);
    griglia->impostaRigaIntera(true);
    griglia->impostaLineeGriglia(true);
    griglia->impostaSolaLettura(true);
    griglia->aggiungiColonna(traduci("nome wpqr"), 420);
    griglia->onSelezione([this] { onSceltaWpqr(); });
    generale[G_GRIGLIA_WPQR] = griglia;
}

void WPSGUI::disponiGenerale() {
    const std::vector<ui::Rettangolo> r =
        disponiRighe(righeGenerale(), finestraGenerale->rettangoloClient().larghezza, bordoGenerale, G_NUMERO);
    // The width set at creation is set again at each layout, so a column that was given another
    // width returns to 420.
    widget<ui::Griglia>(generale, G_GRIGLIA_WPQR)->impostaLarghezzaColonna(0, 420);
    for (int n = 0; n < G_NUMERO; ++n) generale[n]->posiziona(r[n]);
}

// Neither the WPS nor the widgets are checked here: the callers, aggiorna() and the WPQR list's
// notice, test both first.
void WPSGUI::aggiornaGenerale() {
    widget<ui::CasellaTesto>(generale, G_NOME)->impostaTesto(wps->getNome());
    widget<ui::CasellaTesto>(generale, G_DATA_RILASCIO)->impostaTesto(testoCasellaData(wps->getDataRilascio()));
    widget<ui::CasellaTesto>(generale, G_DATA_REVISIONE)
        ->impostaTesto(testoCasellaData(wps->getDataRevisione()));
    widget<ui::CasellaTesto>(generale, G_NUM_REVISIONE)->impostaTesto(wps->getNumRevisione());

    auto* griglia = widget<ui::Griglia>(generale, G_GRIGLIA_WPQR);
    auto* preliminare = widget<ui::CasellaSpunta>(generale, G_PRELIMINARE);
    // Emptied in both cases: a preliminary WPS then offers no WPQR to pick, and repeated refills
    // do not pile up rows.
    griglia->svuota();
    if (wps->preliminare) {
        // The supporting-WPQR label keeps what it showed.
        preliminare->spunta(true);
        griglia->abilita(false);
    } else {
        preliminare->spunta(false);
        griglia->abilita(true);
        // The compatible WPQRs are worked out again just before the rows are added, one row for
        // each in the same order. onSceltaWpqr() relies on that: row 2 stands for
        // wpqrCompatibili[2], so skipping or sorting rows here would make a pick choose another
        // WPQR.
        wps->aggiornaWpqrCompatibili();
        for (const WPQR* q : wps->wpqrCompatibili) griglia->aggiungiRiga({q->getNome()});
        widget<ui::Etichetta>(generale, G_WPQR_SUPPORTO)->impostaTesto(testoWpqrSupporto(*wps, *totale->gestoreLingua));
    }
    // Only the stored name counts here; whether it leads to a file that can be opened is asked in
    // onVediDisegno().
    generale[G_VEDI_DISEGNO]->abilita(!wps->getDisegno().empty());
}

// ---------------------------------------------------------------- handlers

void WPSGUI::onNome() {
    if (!wps) return;
    const std::string nome = widget<ui::CasellaTesto>(generale, G_NOME)->testo();
    // Compared before setNome(), after which the old name is no longer there to compare with.
    const bool cambiato = nome != wps->getNome();
    wps->setNome(nome);
    aggiorna();
    // The tree shows the new name; the editor stays open on this WPS. An
    // unchanged name leaves the tree alone, so that the click on it that
    // took the focus away still chooses a WPS.
    if (cambiato) listaWPSGUI->ricreaLista();
    segnaNonSalvata();
    mostraMessaggi();
}

void WPSGUI::onNumRevisione() {
    if (!wps) return;
    // The revision number is kept as text and stored as typed, with no check.
    wps->setNumRevisione(widget<ui::CasellaTesto>(generale, G_NUM_REVISIONE)->testo());
    fineModifica();
}

void WPSGUI::onDataRilascio() { onData(G_DATA_RILASCIO, &WPS::getDataRilascio, &WPS::setDataRilascio); }

void WPSGUI::onDataRevisione() { onData(G_DATA_REVISIONE, &WPS::getDataRevisione, &WPS::setDataRevisione); }

// Both date boxes share this path; the getter and setter passed in decide which date of the WPS is
// read and written.
void WPSGUI::onData(int casella, std::time_t (WPS::*leggi)() const, void (WPS::*scrivi)(std::time_t)) {
    if (!wps) return;
    const DataLetta letta = leggiCasellaData(*widget<ui::CasellaTesto>(generale, casella), (wps->*leggi)(), *totale);
    // Any other outcome leaves the stored date alone, skips the tail and so does not mark the list
    // unsaved; it only shows the messages that are queued.
    if (letta.esito == EsitoData::accettata) {
        (wps->*scrivi)(letta.data);
        fineModifica();
        return;
    }
    mostraMessaggi();
}

void WPSGUI::onCaricaDisegno() {
    if (!wps) return;
    const std::string scelto = ui::apriFile(this, traduci("file disegno"), {"immagini (*.jpg)", "*.jpg"});
    // Only a loaded drawing refills the editor and marks the list unsaved. A cancelled choice
    // leaves at once without showing messages, while the two failures queue their error and fall
    // to the common mostraMessaggi() at the end.
    switch (caricaDisegno(*wps, scelto, *totale->gestoreFile)) {
    case EsitoDisegno::annullato: return;
    case EsitoDisegno::nomeEsistente: errore("ESISTE_GIA_IMG_RINOMINA_RIPROVA", traduci("ERRORE")); break;
    case EsitoDisegno::copiaFallita: errore("FILE_NON_COPIA_CORRET", traduci("ERRORE")); break;
    case EsitoDisegno::caricato:
        // The refill also brings the view button up to date, since it is enabled by the drawing's
        // name.
        aggiorna();
        segnaNonSalvata();
        break;
    }
    mostraMessaggi();
}

void WPSGUI::onVediDisegno() {
    if (!wps) return;
    const std::string percorso = disegnoDaAprire(wps->cartella(), wps->getDisegno());
    // An empty path means there is no drawing to open and leads to the error below; otherwise the
    // list window opens the file and nothing in the WPS changes.
    if (!percorso.empty()) {
        listaWPSGUI->apriAllegato(percorso);
        return;
    }
    errore("FILE_DISEGNO_NON_ESISTE_O_DANEGGIATO", traduci("ERRORE"));
    mostraMessaggi();
}

void WPSGUI::onPreliminare() {
    if (!wps) return;
    // Stored before the tail because the refill reads it: ticked, the grid is emptied and
    // disabled; unticked, it is enabled and filled again.
    wps->preliminare = widget<ui::CasellaSpunta>(generale, G_PRELIMINARE)->spuntata();
    fineModifica();
}

void WPSGUI::onSceltaWpqr() {
    if (!wps) return;
    const int riga = widget<ui::Griglia>(generale, G_GRIGLIA_WPQR)->rigaSelezionata();
    // With 3 compatible WPQRs, rows 0 to 2 are taken; -1 or 3 changes nothing and does not mark
    // the list unsaved.
    if (riga < 0 || static_cast<std::size_t>(riga) >= wps->wpqrCompatibili.size()) return;
    wps->setWpqr(wps->wpqrCompatibili[static_cast<std::size_t>(riga)]);
    // The refill may work out the compatible WPQRs anew, so the row number must not be used after
    // this call.
    fineModifica();
}
