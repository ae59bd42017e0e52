/*
 * Builds the batch widgets and the certificate window, and passes what the user does to
 * `modifica`, which holds the record and the batch being worked on. A confirmed change refills the
 * widgets from the record and calls the editor's callbacks, so the widgets are a view of the
 * record except for text not yet confirmed. `creaWidget` must run before `disponi`, and the
 * current batch must be set before the certificate window is filled. Dialogs can outlast that
 * window, so its pointer is tested again after each one.
 */
#include "gui/materiali/AreaLotti.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/aperturaDocumenti.h"
#include "materials/Lotto.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "platform/ui/Pulsante.h"

#include <initializer_list>

namespace {

constexpr int tastoV = 'V';

// Without a main window there is no shared font to take, and the widgets keep the one they were
// created with.
void conFont(std::initializer_list<ui::Widget*> widget) {
    if (finestraPrincipale == nullptr) return;
    for (ui::Widget* w : widget) w->impostaFont(finestraPrincipale->fontNormale);
}

}  // namespace

AreaLotti::AreaLotti(classTotale* totale, ui::Finestra* editor, std::function<void()> modificato,
                     std::function<void()> riempiEditor)
    : modifica(totale), totale_(totale), editor_(editor), modificato_(std::move(modificato)),
      riempiEditor_(std::move(riempiEditor)) {
    apriFile = [](const std::string& percorso) { apriDocumentoOSpiega(percorso, false); };
}

// The widgets and the certificate window go with the editor's windows; the
// pending batch, part of no record, goes with `modifica`.
AreaLotti::~AreaLotti() = default;

// Falls back to the key itself when no translator is available, so captions are still readable
// without the core object.
std::string AreaLotti::traduci(const std::string& chiave) const {
    return totale_ != nullptr && totale_->gestoreLingua != nullptr ? totale_->gestoreLingua->traduci(chiave)
                                                                   : chiave;
}

void AreaLotti::mostraMessaggi() {
    if (finestraPrincipale != nullptr && finestraPrincipale->getGestoreMessaggi() != nullptr)
        finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

void AreaLotti::mostra(const MaterialeConLotti& materiale) {
    // The certificate window is tied to one batch of the record on show, so it is closed when
    // `modifica` answers that the record changed.
    if (modifica.mostra(materiale)) chiudiCertificati();
}

// ---------------------------------------------------------------- batch row and grid

void AreaLotti::creaWidget(ui::Finestra* pannello) {
    casellaDDT = new ui::CasellaTesto(pannello);
    casellaCodice = new ui::CasellaTesto(pannello);
    casellaEsaurito = new ui::CasellaSpunta(pannello, traduci("Esaurito"));
    pulsanteCertificati = new ui::Pulsante(pannello, traduci("CERT_COL"));
    pulsanteLotto = new ui::Pulsante(pannello, "+");
    grigliaLotti = new ui::Griglia(pannello);
    grigliaLotti->impostaLineeGriglia(true);
    // The width is chosen by the first letter of the untranslated key: DDT and LOTTO get 150,
    // Q.ta_CC and stato 100, 500 in all inside the 550-pixel grid. A new key beginning with D or L
    // would also get 150.
    for (const char* colonna : {"DDT", "LOTTO", "Q.ta_CC", "stato"})
        grigliaLotti->aggiungiColonna(traduci(colonna), colonna[0] == 'D' || colonna[0] == 'L' ? 150 : 100);
    legendaLotti = new ui::Etichetta(pannello, traduci("_*_CANC-modifiche,v-visualizza"));
    conFont({casellaDDT, casellaCodice, casellaEsaurito, pulsanteCertificati, pulsanteLotto, grigliaLotti,
             legendaLotti});

    grigliaLotti->onTasto([this](int codice) { return onTastoLotti(codice); });
    pulsanteCertificati->onClic([this] { onCertificati(); });
    pulsanteLotto->onClic([this] { onAggiungiLotto(); });
}

// The cells of the first row add up to 535, plus five gaps of 5: it ends at 560, the same edge as
// the grid (5 + 5 + 550). Changing one width breaks that alignment.
void AreaLotti::disponi(ui::PosizionatoreRighe& righe) {
    righe.piazza(5, 20);
    righe.piazza(casellaDDT, 145, 20);
    righe.piazza(casellaCodice, 145, 20);
    righe.piazza(pulsanteCertificati, 95, 20);
    righe.piazza(casellaEsaurito, 95, 20);
    righe.piazza(pulsanteLotto, 50, 20);
    righe.nuovaRiga();
    righe.piazza(5, 20);
    righe.piazza(grigliaLotti, 550, 280);
    righe.nuovaRiga();
    righe.piazza(5, 20);
    righe.piazza(legendaLotti, 500, 20);
    righe.nuovaRiga();
}

void AreaLotti::riempi() {
    // The widgets do not exist until the first `creaWidget`, so an earlier call has nothing to
    // fill.
    if (grigliaLotti == nullptr) return;
    grigliaLotti->svuota();
    casellaDDT->impostaTesto("");
    casellaCodice->impostaTesto("");
    casellaEsaurito->spunta(false);
    const MaterialeConLotti& m = modifica.materiale();
    // Tested only after the grid and the boxes are emptied, so a record without batches does not
    // keep showing the rows of the previous one.
    if (m.lotti == nullptr) return;
    for (const std::vector<std::string>& riga : ModificaLotti::righeLotti(*m.lotti))
        grigliaLotti->aggiungiRiga(riga);
}

// Answers true when the key was dealt with here and false otherwise. The selected row number is
// used directly as the batch's index, so the grid must keep the order in which `righeLotti` gives
// the rows.
bool AreaLotti::onTastoLotti(int codice) {
    const int riga = grigliaLotti->rigaSelezionata();
    if (riga < 0) return false;
    if (codice == ui::tasto::Canc) {
        // Delete removes no row here: it brings the batch back into the boxes for changing, and
        // "+" then confirms it. When `modifica` returns null the boxes are left alone.
        if (const Lotto* lotto = modifica.modificaLotto(riga)) {
            casellaDDT->impostaTesto(lotto->ddt);
            casellaCodice->impostaTesto(lotto->codice);
            casellaEsaurito->spunta(lotto->esaurito);
        }
        return true;
    }
    if (codice == tastoV) {
        // One batch can yield several paths, and each is opened in turn; messages are shown once,
        // after the last.
        for (const std::string& percorso : modifica.apriLotto(riga))
            if (apriFile) apriFile(percorso);
        mostraMessaggi();
        return true;
    }
    mostraMessaggi();
    return false;
}

void AreaLotti::onAggiungiLotto() {
    // When the batch is refused, the boxes keep what was typed, the messages are shown and the
    // list is not marked unsaved.
    if (!modifica.confermaLotto(casellaDDT->testo(), casellaCodice->testo(), casellaEsaurito->spuntata())) {
        mostraMessaggi();
        return;
    }
    if (riempiEditor_) riempiEditor_();
    if (modificato_) modificato_();
}

// ---------------------------------------------------------------- certificate window

void AreaLotti::onCertificati() {
    // Must come before `riempiCertificati`, which reads the current batch. It runs at each press,
    // so a window already open is refilled for the batch now being worked on.
    modifica.iniziaCertificati();
    if (certificati_.finestra == nullptr) {
        creaFinestraCertificati();
        disponiCertificati();
    }
    riempiCertificati();
    certificati_.finestra->mostra();
    certificati_.finestra->inCima();
}

void AreaLotti::creaFinestraCertificati() {
    FinestraCertificati& c = certificati_;
    c.finestra = new ui::Finestra(editor_, ui::Finestra::Tipo::Strumento);
    c.finestra->impostaTesto(traduci("CERT_COLATA"));
    c.finestra->posiziona(400, 300, 550, 200);
    // Closed by the user: destroyed, and forgotten here at once.
    c.finestra->onChiusura([this] {
        // Clears all the pointers together: a null `finestra` is what the other methods test to
        // know that no window is open, and the next press then builds a new one.
        certificati_ = FinestraCertificati{};
        return true;
    });
    c.intestazione = new ui::Etichetta(c.finestra, traduci("CERT_DEL_LOTTO_SELEZ"));
    c.pulsanteCarica = new ui::Pulsante(c.finestra, traduci("CARICA"));
    c.etichettaFile = new ui::Etichetta(c.finestra);
    c.etichettaFile->impostaBordo(true);
    c.pulsanteAggiungi = new ui::Pulsante(c.finestra, "+");
    c.griglia = new ui::Griglia(c.finestra);
    c.griglia->impostaLineeGriglia(true);
    c.griglia->aggiungiColonna(traduci("certColataLotto"), 450);
    c.legenda = new ui::Etichetta(c.finestra, traduci("_*_CANC-elimina,v-visualizza"));
    conFont({c.intestazione, c.pulsanteCarica, c.etichettaFile, c.pulsanteAggiungi, c.griglia, c.legenda});

    c.pulsanteCarica->onClic([this] { onCaricaCertificato(); });
    c.pulsanteAggiungi->onClic([this] { onAggiungiCertificato(); });
    c.griglia->onTasto([this](int codice) { return onTastoCertificati(codice); });
}

void AreaLotti::disponiCertificati() {
    FinestraCertificati& c = certificati_;
    // 45 + 395 + 50 with two gaps makes 500, so the file row is exactly as wide as the heading,
    // the grid and the legend.
    ui::PosizionatoreRighe righe(c.finestra->rettangoloClient(), 5);
    righe.piazza(5, 20);
    righe.piazza(c.intestazione, 500, 20);
    righe.nuovaRiga();
    righe.piazza(5, 20);
    righe.piazza(c.pulsanteCarica, 45, 20);
    righe.piazza(c.etichettaFile, 395, 20);
    righe.piazza(c.pulsanteAggiungi, 50, 20);
    righe.nuovaRiga();
    righe.piazza(5, 20);
    righe.piazza(c.griglia, 500, 80);
    righe.nuovaRiga();
    righe.piazza(5, 20);
    righe.piazza(c.legenda, 500, 20);
}

void AreaLotti::riempiCertificati() {
    const Lotto* lotto = modifica.lottoCorrente();
    // With no current batch or no window the method leaves everything as it is. Otherwise it also
    // empties the chosen-file label, so each refill forgets the file picked.
    if (lotto == nullptr || certificati_.finestra == nullptr) return;
    certificati_.griglia->svuota();
    certificati_.etichettaFile->impostaTesto("");
    for (const std::string& nome : lotto->certColata) certificati_.griglia->aggiungiRiga({nome});
}

void AreaLotti::chiudiCertificati() {
    if (certificati_.finestra != nullptr) certificati_.finestra->chiudi();
    // Repeated here so that the pointers are null whether or not `chiudi` runs the window's close
    // handler.
    certificati_ = FinestraCertificati{};
}

void AreaLotti::onCaricaCertificato() {
    if (modifica.lottoCorrente() == nullptr) return;
    const std::string percorso =
        ui::apriFile(certificati_.finestra, traduci("CERT_COLATA"), {"tutti (*.*)", "*.*"});
    // The dialog may have outlived the window (closed meanwhile).
    if (certificati_.finestra == nullptr) return;
    // The label also stores the choice: the text set here is what "+" later hands to
    // `allegaCertificato`. The old text is passed along so that `scegliFile` decides what the
    // label shows next.
    certificati_.etichettaFile->impostaTesto(
        modifica.scegliFile(percorso, certificati_.etichettaFile->testo()));
    mostraMessaggi();
}

void AreaLotti::onAggiungiCertificato() {
    // A refused file leaves the grid, the label and the saved state untouched. After an accepted
    // one the refill empties the label, and the focus returns to the load button for the next
    // file.
    if (!modifica.allegaCertificato(certificati_.etichettaFile->testo())) return;
    riempiCertificati();
    certificati_.pulsanteCarica->fuoco();
    if (modificato_) modificato_();
    mostraMessaggi();
}

bool AreaLotti::onTastoCertificati(int codice) {
    const int riga = certificati_.griglia->rigaSelezionata();
    if (modifica.lottoCorrente() == nullptr || riga < 0) return false;
    if (codice == ui::tasto::Canc) {
        const std::string domanda = totale_ != nullptr && totale_->gestoreLingua != nullptr
                                        ? ModificaLotti::domandaEliminaCertificato(*totale_->gestoreLingua)
                                        : "";
        const ui::Risposta risposta = ui::messaggio(certificati_.finestra, traduci("Conferma eliminazione"),
                                                    domanda, ui::Pulsanti::SiNo, ui::Icona::Domanda);
        // The tests run in this order: only a Yes, with the window still open after the question,
        // reaches the deletion. The list is marked unsaved only if the deletion succeeds, and the
        // key counts as handled even after a No.
        if (risposta == ui::Risposta::Si && certificati_.finestra != nullptr &&
            modifica.eliminaCertificato(riga)) {
            if (modificato_) modificato_();
            riempiCertificati();
        }
        return true;
    }
    if (codice == tastoV) {
        const std::string percorso = modifica.apriCertificato(riga);
        if (!percorso.empty() && apriFile) apriFile(percorso);
        mostraMessaggi();
        return true;
    }
    mostraMessaggi();
    return false;
}
