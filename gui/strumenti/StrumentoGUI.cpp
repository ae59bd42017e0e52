/*
 * Edits one instrument at a time: mostra() builds the widgets, riempi() fills them from the
 * instrument, and the handlers write the user's changes straight back into it. A typical handler
 * sets a value, marks the instrument unsaved, calls riempi() so that the boxes show what was kept,
 * and then shows the queued messages. Calibrations and maintenances share their code, told apart
 * by the flag taratura. Since riempi() also clears the entries for a new registration, values
 * meant to stay there have to be set after it.
 */
#include "gui/strumenti/StrumentoGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaNumeri.h"
#include "files/cartelleAllegati.h"
#include "files/gestoreFile.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/CasellaData.h"
#include "gui/comune/aperturaDocumenti.h"
#include "gui/comune/decisioniRegistri.h"
#include "gui/fornitori/decisioniFornitori.h"
#include "gui/strumenti/ListaStrumentiGUI.h"
#include "gui/strumenti/decisioniStrumenti.h"
#include "instruments/RegistrazioneStrumento.h"
#include "instruments/Strumento.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/os/Sistema.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"

#include <utility>

StrumentoGUI::StrumentoGUI(ListaStrumentiGUI* finestraLista)
    : EditorRegistroGUI(finestraLista, {"STR_SALV_AN_SERR", "STRUMENTO", "NON_SALVATO"}),
      finestraStrumenti_(finestraLista) {
    apriFile = [](const std::string& percorso) { apriDocumentoOSpiega(percorso, false); };
    // The areas start as empty panels rather than null because mostra() closes all three before
    // making new ones, and does so without a null test on its first run too.
    areaDati = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    tarature.area = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    manutenzioni.area = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    schede = new ui::SchedaTab(this);
    // The main window may still be missing here, so its font is optional. By the time of mostra()
    // it must exist: creaWidget() and creaPannello() use its fonts unconditionally.
    if (finestraPrincipale != nullptr) schede->impostaFont(finestraPrincipale->fontNormale);
    schede->aggiungiScheda(traduci("Registrazione tarature"));
    schede->aggiungiScheda(traduci("Registrazione manutenzioni"));
    schede->onCambioInCorso([this](int nuova) { return consentiCambioScheda(nuova); });
    schede->onCambiata([this] { cambioScheda(); });
    // The panels lie over the sheet's page area.
    schede->inFondo();
}

// Defined here and not in the header, where Strumento is just a forward declaration: the
// unique_ptr member needs the complete type to destroy the instrument.
StrumentoGUI::~StrumentoGUI() = default;

// ------------------------------------------------------------ the record

bool StrumentoGUI::nonSalvato() const { return strumento_ && !strumento_->salvato; }

std::string StrumentoGUI::nomeRecord() const { return strumento_ ? strumento_->getNome() : ""; }

std::string StrumentoGUI::idRecord() const { return strumento_ ? strumento_->getId() : ""; }

// False both when no instrument is held and when the instrument reports that it was not saved.
bool StrumentoGUI::salvaRecord() { return strumento_ && strumento_->salva(); }

// Gives up the documents added to the instrument first, then offers it each name uploaded through
// this editor. The instrument itself stays held; letting go of it is the work of rilasciaRecord().
void StrumentoGUI::scartaModifiche() {
    if (!strumento_) return;
    strumento_->scartaDocumentiAggiunti();
    for (const std::string& nome : caricati_) strumento_->scartaCaricamento(nome);
    caricati_.clear();
}

// The names go together with the instrument because they mean files in its own waiting room. Left
// in the list, they would be handed to the next instrument when its changes are discarded.
void StrumentoGUI::rilasciaRecord() {
    strumento_.reset();
    caricati_.clear();
}

// The current instrument is left first, while it is still held, as that step may have to save or
// discard it. Only then does ownership move, which leaves the caller's pointer null; a caller that
// needs the id afterwards must read it beforehand.
bool StrumentoGUI::impostaStrumento(std::unique_ptr<Strumento>& strumento) {
    if (!lasciaRecord()) return false;
    strumento_ = std::move(strumento);
    return true;
}

void StrumentoGUI::segnaNonSalvato() {
    if (strumento_) strumento_->salvato = false;
}

// ------------------------------------------------------------ pages

bool StrumentoGUI::consentiCambioScheda(int) { return true; }

// Shows one panel and hides the other according to the selected tab. A selection that is neither
// page, such as -1, leaves both panels as they were.
void StrumentoGUI::cambioScheda() {
    const int pagina = schede->selezionata();
    if (pagina != TARATURE && pagina != MANUTENZIONI) return;
    tarature.area->mostra(pagina == TARATURE);
    manutenzioni.area->mostra(pagina == MANUTENZIONI);
}

// ------------------------------------------------------------ building

void StrumentoGUI::mostra() {
    for (ui::Finestra* area : {areaDati, tarature.area, manutenzioni.area}) area->chiudi();
    // Resetting the structures drops the pointers to the widgets of the closed areas. It also
    // keeps the tolerance pointers of the maintenance panel null, which the layout and filling
    // code rely on to skip them.
    tarature = Pannello();
    manutenzioni = Pannello();
    areaDati = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    tarature.area = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    manutenzioni.area = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);

    // The areas get their rectangles before any widget is laid out, since disponi() and
    // disponiPannello() work from the client width of the areas themselves.
    const ui::Rettangolo client = rettangoloClient();
    const GeometriaEditorStrumento g = geometriaEditorStrumento(client.larghezza, client.altezza);
    areaDati->posiziona(g.areaDati);
    schede->posiziona(g.schede);
    tarature.area->posiziona(g.pannelli);
    manutenzioni.area->posiziona(g.pannelli);
    schede->inFondo();
    areaDati->mostra();

    // cambioScheda() is called directly after the selection, so that showing the calibration panel
    // and hiding the other does not depend on seleziona() raising the tab's callback.
    if (consentiCambioScheda(TARATURE)) {
        schede->seleziona(TARATURE);
        cambioScheda();
    }
    // The order is fixed: disponi() places widgets that must already exist, and riempi() writes
    // into them. With no instrument held riempi() returns at once and the widgets stay as they
    // were created.
    creaWidget();
    disponi();
    riempi();
}

void StrumentoGUI::creaWidget() {
    ui::Finestra* a = areaDati;
    const ui::Font& font = finestraPrincipale->fontNormale;
    auto etichetta = [&](const std::string& chiave) {
        auto* e = new ui::Etichetta(a, traduci(chiave) + ":");
        e->impostaFont(font);
        return e;
    };
    auto casella = [&] {
        auto* c = new ui::CasellaTesto(a);
        c->impostaFont(font);
        return c;
    };
    titolo = new ui::Etichetta(a, traduci("SCHEDA_Strumento"));
    titolo->impostaFont(finestraPrincipale->fontMedio);
    etichettaNome = etichetta("num_Strumento");
    casellaNome = casella();
    casellaNome->onCambioConfermato([this] { onNome(); });
    etichettaAcquisto = etichetta("data acquisto");
    casellaAcquisto = casella();
    // The date is looked up when the box is committed, not when the callback is made, because
    // impostaStrumento() can change the instrument without rebuilding the widgets. The null test
    // belongs here: onData() takes a reference into the instrument and makes no test of its own.
    casellaAcquisto->onCambioConfermato([this] {
        if (strumento_) onData(casellaAcquisto, strumento_->dataAcquisto);
    });
    etichettaUbicazione = etichetta("Ubicazione");
    casellaUbicazione = casella();
    casellaUbicazione->onCambioConfermato([this] { onUbicazione(); });
    etichettaEliminazione = etichetta("data elimin.");
    casellaEliminazione = casella();
    casellaEliminazione->onCambioConfermato([this] {
        if (strumento_) onData(casellaEliminazione, strumento_->dataEliminazione);
    });
    creaPannello(tarature, true);
    creaPannello(manutenzioni, false);
}

// Builds either panel inside p.area, which must already be there. The callbacks capture the flag
// and not p, and find their panel again through pannello(taratura), so one set of handlers serves
// both.
void StrumentoGUI::creaPannello(Pannello& p, bool taratura) {
    ui::Finestra* a = p.area;
    const ui::Font& font = finestraPrincipale->fontNormale;
    auto etichetta = [&](const std::string& testo) {
        auto* e = new ui::Etichetta(a, testo);
        e->impostaFont(font);
        return e;
    };
    auto casella = [&] {
        auto* c = new ui::CasellaTesto(a);
        c->impostaFont(font);
        return c;
    };
    auto spunta = [&](const std::string& chiave) {
        auto* c = new ui::CasellaSpunta(a, traduci(chiave));
        c->impostaFont(font);
        return c;
    };
    auto elenco = [&] {
        auto* e = new ui::ElencoDiscesa(a);
        e->impostaFont(font);
        return e;
    };
    auto pulsante = [&](const std::string& chiave) {
        auto* b = new ui::Pulsante(a, traduci(chiave));
        b->impostaFont(font);
        return b;
    };

    p.necessaria = spunta(taratura ? "T_obbligatoria" : "M_necessaria");
    p.necessaria->onClic([this, taratura] { onNecessaria(taratura); });
    p.interna = spunta(taratura ? "T_interna" : "M_interna");
    p.interna->onClic([this, taratura] { onInterna(taratura); });
    p.etichettaFrequenza = etichetta(traduci("Frequenza esecuzione(mesi)") + ":");
    p.casellaFrequenza = casella();
    p.casellaFrequenza->onCambioConfermato([this, taratura] { onFrequenza(taratura); });
    // Made for calibrations alone. On the maintenance panel both pointers stay null, so code that
    // walks over the widgets of a panel has to test for it.
    if (taratura) {
        p.etichettaToleranza = etichetta(traduci("Toleranza") + ":");
        p.casellaToleranza = casella();
        p.casellaToleranza->onCambioConfermato([this] { onToleranza(); });
    }
    p.etichettaData = etichetta(traduci("Data registr."));
    p.casellaData = casella();
    p.etichettaOperatore = etichetta(traduci("Operatore"));
    p.elencoOperatore = elenco();
    // The operators are read once, when the panel is built; riempi() changes the selection but not
    // the entries. An employee added later therefore appears after the next mostra(). Without an
    // employee list the box stays empty.
    if (const ListaDipendenti* dipendenti = totale->listaDipendenti) {
        const int n = static_cast<int>(dipendenti->getNumero());
        for (int i = 0; i < n; ++i) p.elencoOperatore->aggiungi(dipendenti->getDipendente(i)->getNomeVisualizzato());
    }
    p.etichettaEsito = etichetta(traduci("Esito registr."));
    p.elencoEsito = elenco();
    // The order of these two entries matters: onRegistra() passes on the selected position, not
    // the text, so positivo is 0, negativo is 1, and -1 means that nothing is selected.
    p.elencoEsito->aggiungi(traduci("positivo"));
    p.elencoEsito->aggiungi(traduci("negativo"));
    p.etichettaNote = etichetta(traduci("Note") + ": ");
    p.casellaNote = casella();
    p.etichettaVerbale = etichetta(traduci("Verbale"));
    p.pulsanteCarica = pulsante("Carica");
    p.pulsanteCarica->onClic([this, taratura] { onCarica(taratura); });
    // This label is also where the name of the chosen report is kept: onRegistra() reads it as the
    // report of the new record, and onCarica() reads it to find the upload being replaced. Its
    // text must stay the bare file name.
    p.etichettaDocumento = etichetta("");
    p.etichettaDocumento->impostaBordo(true);
    p.pulsanteRegistra = pulsante("Aggiungi registraione");
    p.pulsanteRegistra->onClic([this, taratura] { onRegistra(taratura); });
    p.griglia = new ui::Griglia(a);
    p.griglia->impostaFont(font);
    p.griglia->impostaRigaIntera(true);
    p.griglia->impostaLineeGriglia(true);
    p.griglia->impostaSolaLettura(true);
    // The order of the columns is shared with the rows from righeRegistrazioni() and with the
    // cells given to vociDaRiga(), and the V key takes the report name from column 4. A column
    // moved or added here has to be followed in those places and in the table of widths.
    const char* colonne[] = {"data", "Operatore", "esito", "Note", "Verbale"};
    for (int c = 0; c < 5; ++c) p.griglia->aggiungiColonna(traduci(colonne[c]), larghezzeColonneRegistrazioni[c]);
    p.griglia->onTasto([this, taratura](int codice) { return onTastoGriglia(taratura, codice); });
    p.suggerimento = etichetta(traduci("CANC-cancel,v-verbale"));
}

void StrumentoGUI::disponi() {
    const DisposizioneAreaDatiStrumento d = disposizioneAreaDatiStrumento(areaDati->rettangoloClient().larghezza);
    const std::pair<ui::Widget*, ui::Rettangolo> posti[] = {
        {titolo, d.titolo},
        {etichettaNome, d.etichettaNome},
        {casellaNome, d.casellaNome},
        {etichettaAcquisto, d.etichettaAcquisto},
        {casellaAcquisto, d.casellaAcquisto},
        {etichettaUbicazione, d.etichettaUbicazione},
        {casellaUbicazione, d.casellaUbicazione},
        {etichettaEliminazione, d.etichettaEliminazione},
        {casellaEliminazione, d.casellaEliminazione},
    };
    for (const auto& posto : posti) posto.first->posiziona(posto.second);
    disponiPannello(tarature, true);
    disponiPannello(manutenzioni, false);
}

void StrumentoGUI::disponiPannello(Pannello& p, bool taratura) {
    const DisposizionePannelloStrumento d =
        disposizionePannelloStrumento(p.area->rettangoloClient().larghezza, taratura);
    const std::pair<ui::Widget*, ui::Rettangolo> posti[] = {
        {p.necessaria, d.necessaria},
        {p.interna, d.interna},
        {p.etichettaFrequenza, d.etichettaFrequenza},
        {p.casellaFrequenza, d.casellaFrequenza},
        {p.etichettaToleranza, d.etichettaToleranza},
        {p.casellaToleranza, d.casellaToleranza},
        {p.etichettaData, d.etichettaData},
        {p.casellaData, d.casellaData},
        {p.etichettaOperatore, d.etichettaOperatore},
        {p.elencoOperatore, d.elencoOperatore},
        {p.etichettaEsito, d.etichettaEsito},
        {p.elencoEsito, d.elencoEsito},
        {p.etichettaNote, d.etichettaNote},
        {p.casellaNote, d.casellaNote},
        {p.etichettaVerbale, d.etichettaVerbale},
        {p.pulsanteCarica, d.carica},
        {p.etichettaDocumento, d.etichettaDocumento},
        {p.pulsanteRegistra, d.registra},
        {p.griglia, d.griglia},
        {p.suggerimento, d.suggerimento},
    };
    // The tolerance widgets are null on the maintenance panel and are passed over.
    for (const auto& posto : posti)
        if (posto.first != nullptr) posto.first->posiziona(posto.second);
}

// ------------------------------------------------------------ filling

void StrumentoGUI::riempi() {
    if (!strumento_) return;
    const Strumento& s = *strumento_;
    casellaNome->impostaTesto(s.getNome());
    casellaAcquisto->impostaTesto(testoCasellaData(s.getDataAcquisto()));
    casellaUbicazione->impostaTesto(s.getUbicazione());
    casellaEliminazione->impostaTesto(testoCasellaData(s.getDataEliminazione()));
    riempiPannello(tarature, true);
    riempiPannello(manutenzioni, false);
}

void StrumentoGUI::riempiPannello(Pannello& p, bool taratura) {
    // Needs an instrument: riempi() makes the test before calling. Everything is cleared first,
    // whatever the flags say, so a panel that ends up hidden keeps no values of an instrument
    // shown before.
    const Strumento& s = *strumento_;
    const bool necessaria = taratura ? s.getTaraturaNecessaria() : s.getManutenzioneNecessaria();
    p.necessaria->spunta(necessaria);
    p.interna->spunta(false);
    p.casellaFrequenza->impostaTesto("");
    if (p.casellaToleranza) p.casellaToleranza->impostaTesto("");
    p.casellaData->impostaTesto("");
    p.casellaNote->impostaTesto("");
    p.etichettaDocumento->impostaTesto("");
    p.elencoEsito->seleziona(-1);
    p.elencoOperatore->seleziona(-1);
    p.griglia->svuota();

    // The box p.necessaria is left out on purpose: it has to stay visible when the activity is not
    // required, or the user could not tick it again.
    const std::initializer_list<ui::Widget*> resto = {
        p.interna,       p.etichettaFrequenza, p.casellaFrequenza,  p.etichettaToleranza, p.casellaToleranza,
        p.etichettaData, p.casellaData,        p.etichettaOperatore, p.elencoOperatore,   p.etichettaEsito,
        p.elencoEsito,   p.etichettaNote,      p.casellaNote,        p.etichettaVerbale,   p.pulsanteCarica,
        p.etichettaDocumento, p.pulsanteRegistra, p.griglia,        p.suggerimento};
    for (ui::Widget* w : resto)
        if (w != nullptr) w->mostra(necessaria);
    if (!necessaria) return;

    p.interna->spunta(taratura ? s.getTaraturaInterna() : s.getManutenzioneInterna());
    p.casellaFrequenza->impostaTesto(
        interoInStringa(taratura ? s.getFrequenzaTaratura() : s.getFrequenzaManutenzione()));
    if (p.casellaToleranza) p.casellaToleranza->impostaTesto(s.getToleranzaTaratura());
    // Row n of the grid has to stand for record n of the vector, because onTastoGriglia() erases a
    // record by its row number. Sorting or filtering the rows here would make Delete withdraw
    // another record.
    for (const std::vector<std::string>& riga :
         righeRegistrazioni(taratura ? s.registrazioniTarature : s.registrazioniManutenzioni))
        p.griglia->aggiungiRiga(riga);
}

// ------------------------------------------------------------ data area

void StrumentoGUI::onNome() {
    if (!strumento_) return;
    strumento_->setNome(casellaNome->testo());
    // Reads the name back from the instrument, so the box shows what setNome() kept and not simply
    // what was typed.
    riempi();
    segnaNonSalvato();
    mostraMessaggi();
}

void StrumentoGUI::onUbicazione() {
    if (!strumento_) return;
    strumento_->setUbicazione(casellaUbicazione->testo());
    segnaNonSalvato();
    riempi();
    mostraMessaggi();
}

void StrumentoGUI::onData(ui::CasellaTesto* casella, std::time_t& data) {
    // The present date goes in along with the box, and the reference is overwritten only on an
    // accepted reading. Any other outcome leaves the date and the saved mark alone and just shows
    // the messages.
    const DataLetta letta = leggiCasellaData(*casella, data, *totale);
    if (letta.esito == EsitoData::accettata) {
        data = letta.data;
        segnaNonSalvato();
        riempi();
    }
    mostraMessaggi();
}

// ------------------------------------------------------------ panels

void StrumentoGUI::onFrequenza(bool taratura) {
    if (!strumento_) return;
    const std::string testo = pannello(taratura).casellaFrequenza->testo();
    // The text is checked before it is converted, so a refused one never reaches the setters.
    // riempi() runs in both cases: with 12 stored, a refused entry is replaced by 12 again.
    if (frequenzaAccettabile(testo)) {
        if (taratura)
            strumento_->setFrequenzaTaratura(stringaInIntero(testo));
        else
            strumento_->setFrequenzaManutenzione(stringaInIntero(testo));
        segnaNonSalvato();
    } else {
        accodaErrore(traduci("DEVE ESSERE INT"), "Errore");
    }
    riempi();
    mostraMessaggi();
}

void StrumentoGUI::onToleranza() {
    if (!strumento_) return;
    strumento_->setToleranzaTaratura(tarature.casellaToleranza->testo());
    segnaNonSalvato();
    riempi();
    mostraMessaggi();
}

void StrumentoGUI::onNecessaria(bool taratura) {
    if (!strumento_) return;
    const bool valore = pannello(taratura).necessaria->spuntata();
    if (taratura)
        strumento_->setTaraturaNecessaria(valore);
    else
        strumento_->setManutenzioneNecessaria(valore);
    // This refill is what shows or hides the rest of the panel after the box was clicked.
    riempi();
    segnaNonSalvato();
    mostraMessaggi();
}

void StrumentoGUI::onInterna(bool taratura) {
    if (!strumento_) return;
    const bool valore = pannello(taratura).interna->spuntata();
    if (taratura)
        strumento_->setTaraturaInterna(valore);
    else
        strumento_->setManutenzioneInterna(valore);
    riempi();
    segnaNonSalvato();
    mostraMessaggi();
}

void StrumentoGUI::onRegistra(bool taratura) {
    if (!strumento_) return;
    Pannello& p = pannello(taratura);
    const char* const pochiDati = taratura ? "POCHI_DATI_REGISTRAZIONE_TARATURA" : "POCHI_DATI_REGISTRAZIONE_MANUT";
    // A date that is none is refused as every date box refuses one: the row
    // stands for no record yet, so the box is emptied.
    if (leggiCasellaData(*p.casellaData, -1, *totale, pochiDati).esito == EsitoData::rifiutata)
        return mostraMessaggi();
    // The entries are read after the date check, so the date is the text which that check left in
    // the box. The operator travels as displayed text and is matched against the employee list,
    // while the result travels as a position.
    VociRegistrazione voci;
    voci.data = p.casellaData->testo();
    voci.operatore = p.elencoOperatore->testo();
    voci.esito = p.elencoEsito->selezionato();
    voci.note = p.casellaNote->testo();
    voci.verbale = p.etichettaDocumento->testo();
    std::unique_ptr<RegistrazioneStrumento> registrazione = registrazioneDaVoci(voci, totale->listaDipendenti);
    // No record means the entries were not enough. riempi() is not called on this path, so what
    // the user has entered stays and can be completed.
    if (!registrazione) {
        accodaErrore(traduci(pochiDati), "Errore");
    } else {
        if (taratura)
            strumento_->aggiungiTaratura(std::move(registrazione));
        else
            strumento_->aggiungiManutenzione(std::move(registrazione));
        // Adds the new record to the grid and empties the entries, the report label included, so
        // the next upload does not take this record's report for one to be replaced.
        riempi();
        segnaNonSalvato();
    }
    mostraMessaggi();
}

void StrumentoGUI::onCarica(bool taratura) {
    if (!strumento_) return;
    const std::string percorso = ui::apriFile(this, "", {"tutti (*.*)", "*.*"});
    // Cancelling the dialog ends here, before the earlier upload is touched.
    if (percorso.empty()) return;
    Strumento& s = *strumento_;
    Pannello& p = pannello(taratura);
    // The report chosen before for the same entries: an upload nobody names
    // goes aside now; a saved report stays until the instrument is saved
    // without it.
    const std::string precedente = p.etichettaDocumento->testo();
    if (!precedente.empty()) s.scartaCaricamento(precedente);

    const std::string nome = nomeDaPercorso(percorso);
    // Tested after the earlier upload was given up, so picking the same file twice in a row is
    // judged by what remains then. On a clash the label is emptied, as the report it named may
    // already be set aside.
    if (s.esisteDocumento(nome)) {
        accodaErrore(traduci("ESISTE_GIA_DOC_STR_RINOMINA_RIPROVA"), traduci("ERRORE"));
        p.etichettaDocumento->impostaTesto("");
        mostraMessaggi();
        return;
    }
    gestoreFile* gf = totale->gestoreFile;
    // The instrument's folders come with its first file.
    if (os::eFileOrdinario(percorso)) s.cartelle.crea();
    // The tests run from left to right and the copy comes last, so nothing is copied without a
    // file manager or a waiting room. The name is appended directly, which requires cartellaTmp()
    // to end with its separator.
    const bool copiato =
        gf != nullptr && !s.cartellaTmp().empty() && gf->copiaFile(percorso, s.cartellaTmp() + nome, false, true);
    if (copiato) {
        p.etichettaDocumento->impostaTesto(nome);
        // Remembered so that scartaModifiche() can offer the file back if the instrument is left
        // unsaved. riempi() is not called in this method, since it would wipe the label just set
        // and the other entries.
        caricati_.push_back(nome);
    } else {
        // The earlier upload went aside above: the entries name no report now.
        p.etichettaDocumento->impostaTesto("");
        accodaErrore(traduci("FILE_NON_COPIA_CORRET"), traduci("ERRORE"));
    }
    segnaNonSalvato();
    mostraMessaggi();
}

bool StrumentoGUI::onTastoGriglia(bool taratura, int codice) {
    Pannello& p = pannello(taratura);
    const int riga = p.griglia->rigaSelezionata();
    if (codice == ui::tasto::Canc) {
        if (!strumento_ || riga < 0) return false;
        Strumento::Registrazioni& registrazioni =
            taratura ? strumento_->registrazioniTarature : strumento_->registrazioniManutenzioni;
        // Guards the erase below, which is undefined for a position past the end.
        if (riga >= static_cast<int>(registrazioni.size())) return false;
        // The cells are copied before the refill empties the grid. With row 2 selected, record 2
        // is erased, the former record 3 moves up to row 2, and the copied texts are all that is
        // left of the withdrawn one.
        std::vector<std::string> celle;
        for (int c = 0; c < 5; ++c) celle.push_back(p.griglia->cella(riga, c));
        registrazioni.erase(registrazioni.begin() + riga);
        segnaNonSalvato();
        riempi();
        // The withdrawn record's values, to be changed and registered again.
        const VociRegistrazione voci = vociDaRiga(celle);
        // These come after riempi(), which would clear them again. The report name returns to the
        // label as well, so registering anew keeps the same report unless another one is loaded.
        p.casellaData->impostaTesto(voci.data);
        p.casellaNote->impostaTesto(voci.note);
        p.etichettaDocumento->impostaTesto(voci.verbale);
        p.elencoEsito->seleziona(voci.esito);
        // The operator is known by name only, so the texts of the list are collected for
        // voceOperatore() to turn the name into a position.
        std::vector<std::string> operatori;
        for (int i = 0; i < p.elencoOperatore->numeroVoci(); ++i)
            operatori.push_back(p.elencoOperatore->testoVoce(i));
        p.elencoOperatore->seleziona(voceOperatore(operatori, voci.operatore));
        mostraMessaggi();
        return true;
    }
    if (codice == 'V') {
        if (!strumento_ || riga < 0) return true;
        // Both folders are handed over because onCarica() puts a new report in the waiting room,
        // not in the instrument's own folder. An empty path opens nothing.
        const std::string percorso =
            percorsoAllegato(totale, strumento_->cartella(), strumento_->cartellaTmp(), p.griglia->cella(riga, 4));
        if (!percorso.empty() && apriFile) apriFile(percorso);
        return true;
    }
    mostraMessaggi();
    return false;
}
