// Page 7, the job's treatment certificates and the register of the marks'
// surface treatments: date, result, supplier and certificate of each. Which
// treatments a mark needs is set in the mark editor; this page records how
// they were carried out. What it decides lives in
// gui/commesse/registriCommessa.h.

#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/CasellaData.h"
#include "jobs/Commessa.h"
#include "jobs/Marca.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "suppliers/ListaFornitori.h"

namespace {

constexpr int tastoCanc = 46;

// Gives a grid of whole-row, read-only selection; changes go through the edit row and not through
// the cells. With multipla true, one apply can cover several rows.
ui::Griglia* nuovaGriglia(ui::Finestra* pannello, bool multipla) {
    auto* griglia = new ui::Griglia(pannello);
    griglia->impostaSelezioneMultipla(multipla);
    griglia->impostaRigaIntera(true);
    griglia->impostaLineeGriglia(true);
    griglia->impostaSolaLettura(true);
    return griglia;
}

}  // namespace

void CommessaGUI::creaPaginaTrattamenti() {
    classTotale& totale = *finestraTotale->getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    ui::Finestra* pannello = finestraPannello(PANNELLO_TRATTAMENTI);
    // Sets the font and registers the widget in one step, so no widget of the edit row misses
    // either.
    auto metti = [&](const std::string& chiave, ui::Widget* w) {
        w->impostaFont(finestraTotale->fontNormale);
        registra(PANNELLO_TRATTAMENTI, chiave, w);
    };

    const RigaFile certificati = creaRigaFile(PANNELLO_TRATTAMENTI, "CERT_DISPON", "certTRATTAM", 735,
                                              &CommessaGUI::onCaricaCertificatoTrattamento,
                                              &CommessaGUI::onAggiungiCertificatoTrattamento,
                                              &CommessaGUI::onTastoCertificatiTrattamenti);
    pulsanteCaricaCertTrattamento = certificati.carica;
    etichettaCertTrattamento = certificati.file;
    pulsanteAggiungiCertTrattamento = certificati.aggiungi;
    grigliaCertTrattamenti = certificati.griglia;

    metti("TRATTAM_RICH_MARCHE", new ui::Etichetta(pannello, lingua.traduci("TRATTAM_RICH_MARCHE")));
    casellaMarcaTrattamento = new ui::CasellaTesto(pannello);
    metti("NOME_MAR", casellaMarcaTrattamento);
    casellaNomeTrattamento = new ui::CasellaTesto(pannello);
    metti("NOME_TRAT", casellaNomeTrattamento);
    casellaDataTrattamento = new ui::CasellaTesto(pannello);
    metti("DATA", casellaDataTrattamento);
    casellaEsitoTrattamento = new ui::CasellaTesto(pannello);
    metti("esitoTRAT", casellaEsitoTrattamento);
    // Each item keeps the Id of the supplier it names.
    sceltaFornitoreTrattamento = new ui::ElencoDiscesa(pannello);
    // Fills the list together with fornitoriTrattamenti, whose Ids stand at the same positions as
    // the items. Both the preset and idScelto translate through it, so the list must not be
    // refilled alone.
    rinnovaFornitori(sceltaFornitoreTrattamento, fornitoriTrattamenti);
    metti("FORNITORE", sceltaFornitoreTrattamento);
    sceltaCertTrattamento = new ui::ElencoDiscesa(pannello);
    metti("certifTRAT", sceltaCertTrattamento);
    pulsanteRegistraTrattamenti = new ui::Pulsante(pannello, "+");
    pulsanteRegistraTrattamenti->onClic([this] { onRegistraTrattamenti(); });
    metti("registro:+", pulsanteRegistraTrattamenti);

    grigliaTrattamenti = nuovaGriglia(pannello, true);
    for (const auto& [chiave, larghezza] : std::initializer_list<std::pair<const char*, int>>{
             {"NOME_MAR", 115}, {"NOME_TRAT", 175}, {"DATA", 115}, {"esitoTRAT", 125}, {"FORNITORE", 125},
             {"certifTRAT", 125}})
        grigliaTrattamenti->aggiungiColonna(lingua.traduci(chiave), larghezza);
    grigliaTrattamenti->onTasto([this](int codice) { return onTastoTrattamenti(codice); });
    metti("registro:griglia", grigliaTrattamenti);
    metti("_*_CANC-modificare piu righe", new ui::Etichetta(pannello, lingua.traduci("_*_CANC-modificare piu righe")));
}

void CommessaGUI::riempiPaginaTrattamenti() {
    if (!commessa || !grigliaTrattamenti) return;
    // The certificate grid and the choice in the edit row are emptied and rebuilt together from
    // the same vector, so both stay aligned with the job's certificates.
    sceltaCertTrattamento->svuota();
    etichettaCertTrattamento->impostaTesto("");
    grigliaCertTrattamenti->svuota();
    for (std::size_t i = 0; i < commessa->certificatiTrattamenti.size(); ++i) {
        // The number is made from the certificate's position i, and the item added below takes
        // that same position in the choice. onRegistraTrattamenti relies on this when it stores
        // the selected position as the certificate.
        const std::string numero = numeroCertificato(static_cast<int>(i));
        grigliaCertTrattamenti->aggiungiRiga({numero, commessa->certificatiTrattamenti[i]});
        sceltaCertTrattamento->aggiungi(numero);
    }
    // Mark and treatment name show what was prepared with Delete; they are not input, so they stay
    // disabled.
    casellaMarcaTrattamento->abilita(false);
    casellaNomeTrattamento->abilita(false);
    for (ui::CasellaTesto* c :
         {casellaNomeTrattamento, casellaMarcaTrattamento, casellaEsitoTrattamento, casellaDataTrattamento})
        c->impostaTesto("");
    sceltaCertTrattamento->seleziona(-1);
    riempiRigheTrattamenti();
}

// Redraws only the treatment rows from the job's marks; the edit row and the certificates are left
// alone.
void CommessaGUI::riempiRigheTrattamenti() {
    mostraRighe(grigliaTrattamenti,
                righeTrattamenti(*commessa, NomiFornitori(finestraTotale->getTotale()->listaFornitori)));
}

void CommessaGUI::paginaTrattamentiMostrata() {
    if (!commessa || !grigliaTrattamenti) return;
    // The prepared treatments are forgotten whenever the page is shown, and the edit row is
    // cleared with them. The joint register instead keeps its preparation.
    selezioneTrattamenti.clear();
    riempiPaginaTrattamenti();
}

// Prepares the treatments of the selected rows when Delete is pressed. Returns true once Delete
// has been handled, even if no treatment was found, and false for any other key or a job whose
// state refuses changes.
bool CommessaGUI::onTastoTrattamenti(int codice) {
    if (!commessa || !grigliaTrattamenti) return false;
    if (!registroModificabile()) return false;
    if (codice != tastoCanc) {
        mostraMessaggi();
        return false;
    }
    // What is kept are descriptions of the chosen treatments and not pointers;
    // onRegistraTrattamenti looks the records up again when it writes.
    selezioneTrattamenti = trattamentiAlleRighe(*commessa, grigliaTrattamenti->righeSelezionate());
    // The supplier Ids are passed in so that the preset can name the supplier by its position in
    // the choice, ready for seleziona below.
    const PresetTrattamenti preset = presetTrattamenti(*commessa, selezioneTrattamenti, fornitoriTrattamenti.id,
                                                       *finestraTotale->getTotale()->gestoreLingua);
    // Several treatments show just the mark and treatment texts, and the remaining boxes keep what
    // they held. A single one also presets its values below. With nothing prepared the edit row is
    // not changed at all.
    if (selezioneTrattamenti.size() > 1 || preset.singolo) {
        casellaMarcaTrattamento->impostaTesto(preset.marca);
        casellaNomeTrattamento->impostaTesto(preset.trattamento);
    }
    if (preset.singolo) {
        casellaDataTrattamento->impostaTesto(preset.data);
        casellaEsitoTrattamento->impostaTesto(preset.esito);
        sceltaFornitoreTrattamento->seleziona(preset.fornitore);
        sceltaCertTrattamento->seleziona(preset.certificato);
    }
    if (!selezioneTrattamenti.empty()) casellaDataTrattamento->fuoco();
    return true;
}

void CommessaGUI::onRegistraTrattamenti() {
    if (!commessa || !grigliaTrattamenti) return;
    if (!consentitoDalloStato(PANNELLO_TRATTAMENTI, "registro:+")) return;
    // Taken before the page is refilled, and used only to highlight a row again at the end.
    const std::vector<int> righe = grigliaTrattamenti->righeSelezionate();
    if (selezioneTrattamenti.empty()) return;

    // The prepared records, not the rows selected now.
    std::vector<Trattamento*> trattamenti;
    // A selection that no longer leads to a record is skipped, so this list may be shorter than
    // the selection.
    for (const SelezioneTrattamento& scelta : selezioneTrattamenti)
        if (Trattamento* t = trattamentoScelto(*commessa, scelta)) trattamenti.push_back(t);
    // A refused date shows again the date of the one treatment prepared, or none.
    const std::time_t registrata = trattamenti.size() == 1 ? trattamenti.front()->data : -1;
    // A refused date ends here with nothing written and the treatments still prepared, so the date
    // can be corrected and applied again.
    if (leggiCasellaData(*casellaDataTrattamento, registrata, *finestraTotale->getTotale()).esito ==
        EsitoData::rifiutata)
        return mostraMessaggi();
    // The same values go to every treatment in the list. The certificate is stored as its position
    // in the choice, which is also its position in the job's certificates.
    DatiTrattamenti dati;
    dati.data = casellaDataTrattamento->testo();
    dati.esito = casellaEsitoTrattamento->testo();
    dati.idFornitore = idScelto(sceltaFornitoreTrattamento, fornitoriTrattamenti);
    dati.certificato = sceltaCertTrattamento->selezionato();

    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    // Counted before writing, because it compares what the records hold now with the new values.
    // If two treatments would lose data, the question carries the number 2; with a count of 0 no
    // question is asked.
    if (const int perdono = trattamentiCheperdonoDati(trattamenti, dati); perdono > 0) {
        const std::string domanda = lingua.traduci("TRAT_PERDONO_DATI") + " " + std::to_string(perdono) + ". " +
                                    lingua.traduci("SICURO_PROS") + "?\n " + lingua.traduci("OPERAZIONE_IRREVERS");
        if (ui::messaggio(this, lingua.traduci("Conferma modifica"), domanda, ui::Pulsanti::SiNo,
                          ui::Icona::Domanda) != ui::Risposta::Si)
            return mostraMessaggi();
    }
    // Nothing before this line changes a record, so the refusals above leave the register as it
    // was.
    scriviTrattamenti(trattamenti, dati);
    // Comes after the write so that the grid shows the new values, and before the highlight, which
    // the refill would drop.
    riempiPaginaTrattamenti();
    if (!righe.empty()) grigliaTrattamenti->selezionaRiga(righe.back());
    // The preparation is used up: another "+" returns at the empty test until Delete is pressed
    // again.
    selezioneTrattamenti.clear();
    commessa->salvata = false;
    mostraMessaggi();
}
