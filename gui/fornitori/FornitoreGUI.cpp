/*
 * Edits one supplier, held by unique_ptr, in a panel of boxes and grids. impostaFornitore takes
 * the record over, then mostra builds the widgets and fills them from it. Confirmed edits go
 * straight into the record and mark it unsaved; changes to the specification and document lists
 * also refill the grids, so that a row number stays the index in the record's list. Handlers test
 * fornitore_ before using it, since the editor can be without a record. Errors are queued with
 * accodaErrore and shown by mostraMessaggi.
 */
#include "gui/fornitori/FornitoreGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaFile.h"
#include "files/cartelleAllegati.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/CasellaData.h"
#include "gui/comune/aperturaDocumenti.h"
#include "gui/comune/decisioniRegistri.h"
#include "gui/fornitori/ListaFornitoriGUI.h"
#include "gui/fornitori/decisioniFornitori.h"
#include "platform/os/Sistema.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "quality/NC.h"
#include "suppliers/Fornitore.h"

FornitoreGUI::FornitoreGUI(ListaFornitoriGUI* finestraLista)
    : EditorRegistroGUI(finestraLista, {"FORNIT_SALV_AN_SERR", "FORNIT", "NON_SALVATO"}),
      finestraFornitori_(finestraLista) {
    // Handed to the desktop: a document no program opens is told when
    // xdg-open answers.
    apriFile = [](const std::string& percorso) {
        // The false says that the document was not just created, so the warning opens with the
        // text for an existing one.
        apriDocumentoOSpiega(percorso, false);
        // True whatever becomes of the opening: its failure is told by apriDocumentoOSpiega, and a
        // false here would make apriDocumento queue a second error.
        return true;
    };
    // Gives mostra a panel to close on its first call.
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    // A change in the non-conformities refills their grid alone, leaving the text being typed in
    // the other boxes untouched.
    ascoltoNC_ = totale->avvisiRegistri.ascolta({TipoRegistro::nonConformita}, [this](TipoRegistro) { riempiNC(); });
}

// Defined here, where Fornitore is a complete type, as its unique_ptr needs in order to delete it.
FornitoreGUI::~FornitoreGUI() = default;

// ------------------------------------------------------------ the record

bool FornitoreGUI::nonSalvato() const { return fornitore_ && !fornitore_->salvato; }

std::string FornitoreGUI::nomeRecord() const { return fornitore_ ? fornitore_->getNome() : ""; }

std::string FornitoreGUI::idRecord() const { return fornitore_ ? fornitore_->getId() : ""; }

// False both when there is no record and when its own salva() fails.
bool FornitoreGUI::salvaRecord() { return fornitore_ && fornitore_->salva(); }

void FornitoreGUI::scartaModifiche() {
    // Needs the record still held: once rilasciaRecord has run this does nothing, so a discard has
    // to come before the release.
    if (fornitore_) fornitore_->scartaDocumentiAggiunti();
}

void FornitoreGUI::rilasciaRecord() { fornitore_.reset(); }

// On false the caller's pointer is untouched and still owns the new supplier; on true it is left
// empty and the supplier held before is destroyed. The widgets are not refilled here, which is
// left to mostra.
bool FornitoreGUI::impostaFornitore(std::unique_ptr<Fornitore>& fornitore) {
    if (!lasciaRecord()) return false;
    fornitore_ = std::move(fornitore);
    return true;
}

void FornitoreGUI::segnaNonSalvato() {
    if (fornitore_) fornitore_->salvato = false;
}

// ------------------------------------------------------------ building

void FornitoreGUI::mostra() {
    // The path chosen belongs to the panel being replaced. Kept, it would outlive the label that
    // showed its name.
    percorsoScelto_.clear();
    pannello->chiudi();
    // A new panel for each showing: the widget pointers are assigned again by creaWidget, so
    // nothing may fill or place widgets before that call.
    pannello = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    const ui::Rettangolo client = rettangoloClient();
    pannello->posiziona(0, 0, client.larghezza, client.altezza);
    pannello->mostra();
    // The order matters: creaWidget sets the pointers that disponi places and the three fillers
    // write to.
    creaWidget();
    disponi();
    riempi();
    riempiNC();
    riempiDDT();
}

void FornitoreGUI::creaWidget() {
    ui::Finestra* p = pannello;
    const ui::Font& font = finestraPrincipale->fontNormale;
    // With dueP the colon is added after the translation, so the keys are looked up without it.
    auto etichetta = [&](const std::string& chiave, bool dueP) {
        auto* e = new ui::Etichetta(p, traduci(chiave) + (dueP ? ":" : ""));
        e->impostaFont(font);
        return e;
    };
    auto casella = [&] {
        auto* c = new ui::CasellaTesto(p);
        c->impostaFont(font);
        return c;
    };
    auto pulsante = [&](const std::string& testo) {
        auto* b = new ui::Pulsante(p, testo);
        b->impostaFont(font);
        return b;
    };
    // Each column is a translation key with its width. The grids are read-only: rows change
    // through the record and a refill, not by typing in a cell.
    auto griglia = [&](std::initializer_list<std::pair<const char*, int>> colonne) {
        auto* g = new ui::Griglia(p);
        g->impostaFont(font);
        g->impostaRigaIntera(true);
        g->impostaLineeGriglia(true);
        g->impostaSolaLettura(true);
        for (const auto& c : colonne) g->aggiungiColonna(traduci(c.first), c.second);
        return g;
    };

    titolo = new ui::Etichetta(p, traduci("SCHEDA_Fornitore"));
    titolo->impostaFont(finestraPrincipale->fontMedio);
    etichettaNome = etichetta("nome_Fornit", true);
    casellaNome = casella();
    casellaNome->onCambioConfermato([this] { onNome(); });
    etichettaDataInizio = etichetta("Data inizio rapporto", true);
    casellaDataInizio = casella();
    casellaDataInizio->onCambioConfermato([this] { onDataInizio(); });
    etichettaDataFine = etichetta("Data fine rapporto", true);
    casellaDataFine = casella();
    casellaDataFine->onCambioConfermato([this] { onDataFine(); });
    etichettaDescrizione = etichetta("Descrizione", true);
    casellaDescrizione = new ui::CasellaTestoMultiriga(p);
    casellaDescrizione->impostaFont(font);
    casellaDescrizione->onCambioConfermato([this] { onDescrizione(); });
    // The box takes several lines, so Tab gets a handler of its own that moves on to the
    // specification box.
    casellaDescrizione->onTasto([this](int codice) { return onTastoDescrizione(codice); });
    etichettaSpecifiche = etichetta("Specifiche rapporto", true);
    etichettaDocumenti = etichetta("Documenti del rapporto", true);
    casellaSpecifica = casella();
    pulsanteAggiungiSpecifica = pulsante("+");
    pulsanteAggiungiSpecifica->onClic([this] { onAggiungiSpecifica(); });
    grigliaSpecifiche = griglia({{"Descrizione", 280}});
    grigliaSpecifiche->onTasto([this](int codice) { return onTastoSpecifiche(codice); });
    pulsanteCarica = pulsante(traduci("CARICA"));
    pulsanteCarica->onClic([this] { onCarica(); });
    etichettaFile = new ui::Etichetta(p);
    etichettaFile->impostaFont(font);
    etichettaFile->impostaBordo(true);
    pulsanteAggiungiDocumento = pulsante("+");
    pulsanteAggiungiDocumento->onClic([this] { onAggiungiDocumento(); });
    grigliaDocumenti = griglia({{"DOCUM_Rapporto", 280}});
    grigliaDocumenti->onTasto([this](int codice) { return onTastoDocumenti(codice); });
    suggerimento = etichetta("_*_CANC-canc,v-vedi_FORNITORE", false);
    riquadroQualifica = new ui::Riquadro(p, traduci("Qualificazione del fornitore"));
    riquadroQualifica->impostaFont(font);
    casellaAttivo = new ui::CasellaSpunta(p, traduci("Fornit_attivo"));
    casellaAttivo->impostaFont(font);
    casellaAttivo->onClic([this] { onAttivo(); });
    grigliaNC = griglia({{"nc rilevate", 100}, {"causale nc", 180}});
    grigliaNC->onClic([this] { onClicNC(); });
    grigliaDdt = griglia({{"ddt", 280}});
}

void FornitoreGUI::disponi() {
    // The layout is worked out from the panel's client width, so mostra must size the panel first.
    const DisposizioneSchedaFornitore d = disposizioneSchedaFornitore(pannello->rettangoloClient().larghezza);
    const std::pair<ui::Widget*, ui::Rettangolo> posti[] = {
        {titolo, d.titolo},
        {etichettaNome, d.etichettaNome},
        {casellaNome, d.casellaNome},
        {etichettaDataInizio, d.etichettaDataInizio},
        {casellaDataInizio, d.casellaDataInizio},
        {etichettaDataFine, d.etichettaDataFine},
        {casellaDataFine, d.casellaDataFine},
        {etichettaDescrizione, d.etichettaDescrizione},
        {casellaDescrizione, d.casellaDescrizione},
        {etichettaSpecifiche, d.etichettaSpecifiche},
        {etichettaDocumenti, d.etichettaDocumenti},
        {casellaSpecifica, d.casellaSpecifica},
        {pulsanteAggiungiSpecifica, d.aggiungiSpecifica},
        {pulsanteCarica, d.carica},
        {etichettaFile, d.etichettaFile},
        {pulsanteAggiungiDocumento, d.aggiungiDocumento},
        {grigliaSpecifiche, d.grigliaSpecifiche},
        {grigliaDocumenti, d.grigliaDocumenti},
        {suggerimento, d.suggerimento},
        {riquadroQualifica, d.riquadro},
        {casellaAttivo, d.casellaAttivo},
        {grigliaNC, d.grigliaNC},
        {grigliaDdt, d.grigliaDdt},
    };
    // A widget added in creaWidget also needs its row in the table above, or this loop does not
    // place it.
    for (const auto& posto : posti) posto.first->posiziona(posto.second);
}

void FornitoreGUI::riempi() {
    // Without a record the widgets keep what they hold.
    if (!fornitore_) return;
    const Fornitore& f = *fornitore_;
    casellaNome->impostaTesto(f.getNome());
    casellaDataInizio->impostaTesto(testoCasellaData(f.getDataAperturaRapporto()));
    casellaDataFine->impostaTesto(testoCasellaData(f.getDataChiusuraRapporto()));
    casellaDescrizione->impostaTesto(f.getDescrizione());
    casellaAttivo->spunta(f.getAttivo());
    grigliaSpecifiche->svuota();
    for (const std::string& specifica : f.specifiche) grigliaSpecifiche->aggiungiRiga({specifica});
    // The chosen file's name is blanked at each refill, which is also how the label empties after
    // a document has been added.
    etichettaFile->impostaTesto("");
    grigliaDocumenti->svuota();
    for (const std::string& documento : f.documentiScansionati) grigliaDocumenti->aggiungiRiga({documento});
}

void FornitoreGUI::riempiNC() {
    // Emptied before the early return, so that a click cannot open an NC of a supplier no longer
    // held.
    idNCRighe_.clear();
    if (!fornitore_ || grigliaNC == nullptr) return;
    grigliaNC->svuota();
    for (const std::unique_ptr<NC>& nc : fornitore_->getNC()) {
        grigliaNC->aggiungiRiga({nc->getNumero(), nc->getTipoTesto()});
        // Pushed in step with the rows: the Id at index 2 belongs to the third row, which is what
        // onClicNC relies on.
        idNCRighe_.push_back(nc->getId());
    }
}

void FornitoreGUI::onClicNC() {
    const int riga = grigliaNC->rigaSelezionata();
    // The row opens the NC it shows, by its Id.
    if (fornitore_ && riga >= 0 && riga < static_cast<int>(idNCRighe_.size()) && apriNC)
        apriNC(idNCRighe_[static_cast<std::size_t>(riga)]);
    mostraMessaggi();
}

void FornitoreGUI::riempiDDT() {
    if (!fornitore_) return;
    // The delivery grid only displays: creaWidget gives it no click or key handler.
    grigliaDdt->svuota();
    for (const std::string& ddt : fornitore_->getDdt()) grigliaDdt->aggiungiRiga({ddt});
}

// ------------------------------------------------------------ fields

void FornitoreGUI::onNome() {
    if (!fornitore_) return;
    fornitore_->setNome(casellaNome->testo());
    segnaNonSalvato();
    mostraMessaggi();
}

// The second argument refers to a date inside the record, so assigning it changes the supplier
// directly. Just an accepted reading is written and marks the record unsaved; with any other
// outcome the old date and the flag stay as they were.
void FornitoreGUI::dataLasciata(ui::CasellaTesto* casella, std::time_t& data) {
    if (!fornitore_) return;
    const DataLetta letta = leggiCasellaData(*casella, data, *totale);
    if (letta.esito == EsitoData::accettata) {
        data = letta.data;
        segnaNonSalvato();
    }
    mostraMessaggi();
}

void FornitoreGUI::onDataInizio() {
    // The test comes before the call because passing the field already dereferences the record;
    // the check inside dataLasciata would be too late.
    if (fornitore_) dataLasciata(casellaDataInizio, fornitore_->dataAperturaRapporto);
}

void FornitoreGUI::onDataFine() {
    if (fornitore_) dataLasciata(casellaDataFine, fornitore_->dataChiusuraRapporto);
}

void FornitoreGUI::onDescrizione() {
    if (!fornitore_) return;
    fornitore_->setDescrizione(casellaDescrizione->testo());
    segnaNonSalvato();
    mostraMessaggi();
}

bool FornitoreGUI::onTastoDescrizione(int codice) {
    // True reports the key as handled; other keys give false and are left to the box.
    if (codice != ui::tasto::Tab) return false;
    casellaSpecifica->fuoco();
    return true;
}

void FornitoreGUI::onAttivo() {
    if (!fornitore_) return;
    fornitore_->setAttivo(casellaAttivo->spuntata());
    segnaNonSalvato();
    mostraMessaggi();
}

// ------------------------------------------------------------ specifications

void FornitoreGUI::onAggiungiSpecifica() {
    if (!fornitore_) return;
    fornitore_->specifiche.push_back(casellaSpecifica->testo());
    // Rebuilds the grid from the list, so the new specification shows as the last row, at the same
    // index as in the record.
    riempi();
    segnaNonSalvato();
    mostraMessaggi();
}

// The key names the question, to which domandaEliminazioneRiga adds the question mark and the
// irreversibility notice. Only an explicit yes gives true.
bool FornitoreGUI::confermaEliminazione(const std::string& chiave) {
    const std::string testo = domandaEliminazioneRiga(traduci(chiave), traduci("OPERAZIONE_IRREVERS"));
    return ui::messaggio(this, traduci("Conferma eliminazione"), testo, ui::Pulsanti::SiNo, ui::Icona::Domanda) ==
           ui::Risposta::Si;
}

bool FornitoreGUI::onTastoSpecifiche(int codice) {
    if (codice != ui::tasto::Canc) return false;
    // Read before the question: the box that had the focus commits then.
    const int riga = grigliaSpecifiche->rigaSelezionata();
    // The range is checked after the question, against the list as it stands once the dialog has
    // closed. With 3 specifications, rows 0 to 2 pass.
    if (confermaEliminazione("CANC_SPECIFICHE") && fornitore_ && riga >= 0 &&
        riga < static_cast<int>(fornitore_->specifiche.size())) {
        // Copied, not referenced, because erase destroys or overwrites the element while the text
        // is still needed below.
        const std::string specifica = fornitore_->specifiche[static_cast<std::size_t>(riga)];
        fornitore_->specifiche.erase(fornitore_->specifiche.begin() + riga);
        segnaNonSalvato();
        riempi();
        // The deleted text returns to the input box, where it can be corrected and added again
        // with "+".
        casellaSpecifica->impostaTesto(specifica);
    }
    mostraMessaggi();
    return true;
}

// ------------------------------------------------------------ documents

void FornitoreGUI::onCarica() {
    const std::string percorso = ui::apriFile(this, "", {"tutti (*.*)", "*.*"});
    // A cancelled dialog keeps the file chosen before, if any.
    if (!percorso.empty() && fornitore_) {
        // The full path is kept as the source of the copy, while the label gets the bare name:
        // choosing /tmp/offerta.pdf shows offerta.pdf. onAggiungiDocumento needs both, the path to
        // read from and the name to write to.
        percorsoScelto_ = percorso;
        etichettaFile->impostaTesto(nomeDaPercorso(percorso));
        segnaNonSalvato();
    }
    mostraMessaggi();
}

void FornitoreGUI::onAggiungiDocumento() {
    // The label doubles as state: an empty one means that no file is waiting, and the button does
    // nothing.
    const std::string nome = etichettaFile->testo();
    if (nome.empty() || !fornitore_) return;
    Fornitore& f = *fornitore_;
    // Refused before any copying, so a second document of the same name does not reach the
    // temporary folder.
    if (f.esisteDocumento(nome)) {
        accodaErrore(traduci("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA"), traduci("ERRORE"));
        etichettaFile->impostaTesto("");
    } else {
        gestoreFile* gf = totale->gestoreFile;
        // The suppliers' folders come with their first file.
        if (os::eFileOrdinario(percorsoScelto_)) f.cartelle.crea();
        // Counted beforehand to tell this copy's error from older ones. With 2 errors before and 3
        // after, getErrore(2) is the new one; with 2 and 2 the detail stays empty.
        const std::size_t erroriPrima = gf != nullptr ? gf->numeroErrori() : 0;
        // The tests run left to right, so copiaFile is reached only with a file manager, a
        // temporary folder and a chosen path.
        const bool copiato = gf != nullptr && !f.cartellaTmp().empty() && !percorsoScelto_.empty() &&
                             gf->copiaFile(percorsoScelto_, f.cartellaTmp() + nome, false, true);
        if (copiato) {
            // The record learns of the document only after the copy has succeeded; riempi must
            // follow, as it lists what the record holds.
            f.documentoCaricato(nome);
            riempi();
            segnaNonSalvato();
        } else {
            // Nothing is listed that has no file behind it.
            const std::string dettaglio =
                gf != nullptr && gf->numeroErrori() > erroriPrima ? gf->getErrore(gf->numeroErrori() - 1) : "";
            accodaErrore(traduci("FILE_NON_COPIA_CORRET") + "\n" + motivoCopiaNonRiuscita(f.cartellaTmp(), dettaglio),
                         traduci("ERRORE"));
            etichettaFile->impostaTesto("");
        }
    }
    // Cleared after success, duplicate and failure alike, so each addition starts from a new
    // choice. It has to stay below the branches: motivoCopiaNonRiuscita still reads the path.
    percorsoScelto_.clear();
    mostraMessaggi();
}

bool FornitoreGUI::onTastoDocumenti(int codice) {
    if (codice == ui::tasto::Canc) {
        // The row is taken before the question opens, as in onTastoSpecifiche.
        const int riga = grigliaDocumenti->rigaSelezionata();
        if (confermaEliminazione("CANC_DOCUMENTO") && fornitore_ && riga >= 0 &&
            riga < static_cast<int>(fornitore_->documentiScansionati.size())) {
            // Goes by index, not by name, and so depends on the grid having the order of
            // documentiScansionati.
            fornitore_->ritiraDocumento(riga);
            riempi();
            segnaNonSalvato();
        }
        return true;
    }
    if (codice == 'V') {
        const int riga = grigliaDocumenti->rigaSelezionata();
        // The key counts as handled even when no row is selected.
        if (riga < 0 || !fornitore_) return true;
        apriDocumento(grigliaDocumenti->cella(riga, 0));
        mostraMessaggi();
        return true;
    }
    mostraMessaggi();
    return false;
}

std::string FornitoreGUI::cartellaDocumenti() const {
    const gestoreCartella* documenti = totale->gestoreCartellaZuvidiVA;
    return documenti != nullptr ? documenti->percorsoCartella : std::string();
}

void FornitoreGUI::apriDocumento(const std::string& nome) {
    // Both folders are passed because a document added since the last save has been copied to the
    // temporary one. The record is dereferenced without a test, so the caller must have checked
    // it, as onTastoDocumenti does.
    const std::string percorso = percorsoAllegato(totale, fornitore_->cartella(), fornitore_->cartellaTmp(), nome);
    if (percorso.empty()) {
        // The documents folder gone (moved or renamed outside the program)
        // is the cause to mend first; otherwise the one file is missing.
        const std::string documenti = cartellaDocumenti();
        if (!os::eCartella(documenti))
            accodaErrore(traduci("CARTELLA_DOCUMENTI_MANCANTE") + "\n" + documenti, traduci("ERRORE"));
        else
            accodaErrore(traduci("DOCUMENTO_FORNITORE_MANCANTE") + "\n" + nome + "\n" +
                             traduci("NELLA_CARTELLA") + "\n" + senzaBarraFinale(fornitore_->cartella()),
                         traduci("ERRORE"));
        return;
    }
    // Serves an apriFile that returns false; the one set in the constructor returns true and does
    // its own telling.
    if (apriFile && !apriFile(percorso))
        accodaErrore(traduci("DOCUMENTO_NON_APERTO") + "\n" + percorso, traduci("ERRORE"));
}

// Looks for the cause in order, the first found being the one told: the chosen file is gone, the
// destination cannot be written, or else the copy itself failed. In the last case the text gives
// source and destination, plus the file manager's detail if there is one.
std::string FornitoreGUI::motivoCopiaNonRiuscita(const std::string& cartella, const std::string& dettaglio) const {
    if (!os::eFileOrdinario(percorsoScelto_)) return traduci("FILE_SCELTO_MANCANTE") + "\n" + percorsoScelto_;
    // With no temporary folder to name, the documents folder is tested and shown instead.
    const std::string destinazione = cartella.empty() ? cartellaDocumenti() : senzaBarraFinale(cartella);
    if (!os::cartellaScrivibile(destinazione))
        return traduci("CARTELLA_DOCUMENTI_NON_SCRIVIBILE") + "\n" + destinazione;
    std::string testo = traduci("COPIA_DOCUMENTO_NON_RIUSCITA") + "\n" + percorsoScelto_ + "\n" + destinazione;
    return dettaglio.empty() ? testo : testo + "\n" + dettaglio;
}
