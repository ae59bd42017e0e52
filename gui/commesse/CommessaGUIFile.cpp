// The files attached to the open job, the same for every page that lists
// them: choose ("CARICA"), add ("+"), the compiled registers ("Carica",
// "VEDI") and the keys of the list grids (Delete, V). Where a file lies and
// how one goes aside are plain functions (jobs/documentiCommessa.h).

#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "gui/FinestraTotale.h"
#include "jobs/Commessa.h"
#include "jobs/documentiCommessa.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"

namespace {

// Key codes as the grids pass them to tastoLista; 86 is also the character code of the capital V.
constexpr int tastoCanc = 46;
constexpr int tastoV = 86;

}  // namespace

// One list of attached files and the page that shows it.
struct CommessaGUI::AreaFile {
    // The pane whose state table is asked before a file is chosen or added.
    PannelloCommessa pannello;
    // The members are named through pointers to members, so one constant description serves
    // whichever window and job are open: the methods apply it to this and to commessa at the time
    // of the call.
    std::string CommessaGUI::*percorso;         // the file chosen, waiting for "+"
    ui::Etichetta* CommessaGUI::*etichetta;     // its name, read by "+"
    ui::Pulsante* CommessaGUI::*carica;         // takes the focus after "+"
    // Every list holds plain names; the path is looked up only when an entry is opened or
    // withdrawn.
    std::vector<std::string> Commessa::*lista;  // the names listed
    const char* domanda;                        // the delete question
    // Null when no record refers to the list by position, as for the documents; eliminaVoce tests
    // it before the call.
    void (*rinumera)(Commessa&, int);           // records pointing into the list
    void (CommessaGUI::*riempi)();              // the page's fill
    // 0 for the documents and 1 for the other lists, whose grid from creaRigaFile starts with the
    // "NUM." column. A wrong value would make V look for a file named after a row number.
    int colonnaFile;                            // the grid column of the name
    // Also means that tipiDocumento runs parallel to the list: both grow and shrink at the same
    // position.
    bool documenti;                             // the job's documents: with types
    bool magazzino;                             // entries may name warehouse files
};

// One compiled register and the page that shows its row.
struct CommessaGUI::AreaRegistro {
    // A register is one name rather than a list, and it is copied as soon as it is chosen, so no
    // waiting path and no "+" are needed.
    PannelloCommessa pannello;
    // Despite the names of the fields it points to, it holds the file name alone;
    // localizzaDocumento turns that into a path.
    std::string Commessa::*campo;
    ui::Etichetta* CommessaGUI::*etichetta;
    void (CommessaGUI::*riempi)();
};

// The only area with types and with no renumbering.
const CommessaGUI::AreaFile CommessaGUI::areaDocumenti = {
    PANNELLO_DOCUMENTI, &CommessaGUI::percorsoDocumento, &CommessaGUI::etichettaDocumento,
    &CommessaGUI::pulsanteCaricaDocumento, &Commessa::documentiScansionati, "CANC_DOCUMENTO", nullptr,
    &CommessaGUI::riempiPaginaDocumenti, 0, true, false};
// The only area whose entries may stand for warehouse files, which changes how an entry is opened
// and what a delete withdraws.
const CommessaGUI::AreaFile CommessaGUI::areaCertColata = {
    PANNELLO_CERT_COLATA, &CommessaGUI::percorsoCertColata, &CommessaGUI::etichettaCertColata,
    &CommessaGUI::pulsanteCaricaCertColata, &Commessa::certificatiColata, "CANC_CERT_COLATA",
    &rinumeraCertificatiColata, &CommessaGUI::riempiPaginaCertColata, 1, false, true};
const CommessaGUI::AreaFile CommessaGUI::areaCertTrattamento = {
    PANNELLO_TRATTAMENTI, &CommessaGUI::percorsoCertTrattamento, &CommessaGUI::etichettaCertTrattamento,
    &CommessaGUI::pulsanteCaricaCertTrattamento, &Commessa::certificatiTrattamenti, "CANC_CERT",
    &rinumeraCertificatiTrattamento, &CommessaGUI::riempiPaginaTrattamenti, 1, false, false};
const CommessaGUI::AreaFile CommessaGUI::areaVerbaliCND = {
    PANNELLO_CONTROLLI_CND, &CommessaGUI::percorsoVerbaleCND, &CommessaGUI::etichettaVerbaleCND,
    &CommessaGUI::pulsanteCaricaVerbaleCND, &Commessa::verbaliCND, "CANC_VERBALE", &rinumeraVerbaliCND,
    &CommessaGUI::riempiPaginaControlliCND, 1, false, false};

// This pane also carries the list of areaCertColata, so the two rows need different keys: "Carica"
// here, "CARICA" there.
const CommessaGUI::AreaRegistro CommessaGUI::registroPos = {
    PANNELLO_CERT_COLATA, &Commessa::percorsoRegPos, &CommessaGUI::etichettaRegPos,
    &CommessaGUI::riempiPaginaCertColata};
const CommessaGUI::AreaRegistro CommessaGUI::registroGS = {
    PANNELLO_REGISTRO_GIUNTI, &Commessa::percorsoRegGS, &CommessaGUI::etichettaRegGS,
    &CommessaGUI::riempiPaginaRegistroGiunti};
// The NDT register's row stands on the visual-control page.
const CommessaGUI::AreaRegistro CommessaGUI::registroCND = {
    PANNELLO_CONTROLLI_VT, &Commessa::percorsoRegCND, &CommessaGUI::etichettaRegCND,
    &CommessaGUI::riempiPaginaControlliVT};

// The handlers from here on only tie a button or key to its description. They take no area
// argument, so that they fit the member pointers expected by creaRigaFile and creaRigaRegistro;
// the work is done in the shared methods below.
void CommessaGUI::onCaricaDocumento() { scegliFile(areaDocumenti); }
void CommessaGUI::onAggiungiDocumento() { aggiungiFile(areaDocumenti); }
bool CommessaGUI::onTastoDocumenti(ui::Griglia* g, int codice) { return tastoLista(areaDocumenti, g, codice); }
void CommessaGUI::onCaricaCertificatoColata() { scegliFile(areaCertColata); }
void CommessaGUI::onAggiungiCertificatoColata() { aggiungiFile(areaCertColata); }
bool CommessaGUI::onTastoCertificatiColata(ui::Griglia* g, int codice) {
    return tastoLista(areaCertColata, g, codice);
}
void CommessaGUI::onCaricaCertificatoTrattamento() { scegliFile(areaCertTrattamento); }
void CommessaGUI::onAggiungiCertificatoTrattamento() { aggiungiFile(areaCertTrattamento); }
bool CommessaGUI::onTastoCertificatiTrattamenti(ui::Griglia* g, int codice) {
    return tastoLista(areaCertTrattamento, g, codice);
}
void CommessaGUI::onCaricaVerbaleCND() { scegliFile(areaVerbaliCND); }
void CommessaGUI::onAggiungiVerbaleCND() { aggiungiFile(areaVerbaliCND); }
bool CommessaGUI::onTastoVerbaliCND(ui::Griglia* g, int codice) { return tastoLista(areaVerbaliCND, g, codice); }
// The register handlers have no "+" counterpart: loading copies the file and files it in one step.
void CommessaGUI::onCaricaRegistroPos() { caricaRegistro(registroPos); }
void CommessaGUI::onVediRegistroPos() { vediRegistro(registroPos); }
void CommessaGUI::onCaricaRegistroGS() { caricaRegistro(registroGS); }
void CommessaGUI::onVediRegistroGS() { vediRegistro(registroGS); }
void CommessaGUI::onCaricaRegistroCND() { caricaRegistro(registroCND); }
void CommessaGUI::onVediRegistroCND() { vediRegistro(registroCND); }

// ---------------------------------------------------------------- shared

void CommessaGUI::dimenticaWidgetPagine() {
    // Only the pointers are set to null; no widget is deleted here. The shared methods test labels
    // and buttons before using them, so a null pointer is skipped where a stale one would be
    // followed.
    for (ui::Pulsante** p :
         {&pulsanteRiesameBianco, &pulsantePrelavorazioniVuoto, &pulsantePianoSaldaturaVuoto,
          &pulsantePianoControlliVuoto, &pulsanteRiesame, &pulsanteMarcaturaCE, &pulsanteDichiarazione,
          &pulsantePianoSaldatura, &pulsantePianoControlli, &pulsanteRiassunto, &pulsanteReportNC,
          &pulsanteCaricaDocumento, &pulsanteAggiungiDocumento, &pulsanteCaricaCertColata,
          &pulsanteCaricaCertTrattamento, &pulsanteCaricaVerbaleCND})
        *p = nullptr;
    for (ui::Etichetta** e : {&etichettaDocumento, &etichettaCertColata, &etichettaCertTrattamento,
                              &etichettaVerbaleCND, &etichettaRegPos, &etichettaRegGS, &etichettaRegCND})
        *e = nullptr;
    riquadroModuliBianchi = riquadroModuliCompilati = nullptr;
    sceltaTipoDocumento = nullptr;
    grigliaDocumenti = grigliaNC = nullptr;
    idNCRighe.clear();
    dimenticaWidgetRegistriPosizioniTrattamenti();
}

// Answers whether the state of the job allows the action, and on a refusal has already told the
// user, so the caller just returns. A job must be open.
bool CommessaGUI::consentitoDalloStato(PannelloCommessa pannello, const std::string& chiave) {
    const auto abilitato = abilitatoPerStato(pannello, chiave, commessa->getStato(), commessa->getUso1090());
    // There are three cases: no entry in the table means no restriction, true allows, and false
    // refuses.
    if (!abilitato || *abilitato) return true;
    rifiutaPerStato(statiCheAbilitano(pannello, chiave, commessa->getUso1090()));
    return false;
}

// Shows its message at once, unlike erroreFile, because its callers return straight afterwards.
void CommessaGUI::rifiutaPerStato(const std::vector<int>& stati, const std::string& chiave) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    finestraTotale->getTotale()->gestoreMessaggi->aggiungiMessaggio(motivoRifiutoPerStato(lingua, chiave, stati),
                                                                   lingua.traduci("ERRORE"), gestoreMessaggi::ERRORE);
    mostraMessaggi();
}

// Only queues the error; the caller has to end with mostraMessaggi. A name, when given, goes on a
// line of its own below the text.
void CommessaGUI::erroreFile(const std::string& chiave, const std::string& nome) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    std::string testo = lingua.traduci(chiave);
    if (!nome.empty()) testo += "\n" + nome;
    finestraTotale->getTotale()->gestoreMessaggi->aggiungiMessaggio(testo, lingua.traduci("ERRORE"),
                                                                   gestoreMessaggi::ERRORE);
}

// ---------------------------------------------------------------- choose, add

void CommessaGUI::scegliFile(const AreaFile& area) {
    // The state is asked before the dialog opens, so nobody picks a file only to be refused. The
    // test for an open job has to stay first, since the state check uses the job.
    if (!commessa || !consentitoDalloStato(area.pannello, "CARICA")) return;
    std::string& percorso = this->*area.percorso;
    ui::Etichetta* etichetta = this->*area.etichetta;
    percorso = ui::apriFile(this, "", {"tutti (*.*)", "*.*"});
    if (!percorso.empty()) {
        // A name already taken leaves the label empty, and the label is what "+" reads: empty
        // means there is nothing to add. The full path waits separately in percorso.
        const std::string nome = nomeFileScelto(percorso);
        // The documents are tested at "+", where the type is chosen too.
        if (!area.documenti && commessa->esisteDocumento(nome)) {
            erroreFile("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA", "");
            if (etichetta) etichetta->impostaTesto("");
        } else if (etichetta) {
            etichetta->impostaTesto(nome);
        }
        if (area.documenti) commessa->salvata = false;
    }
    mostraMessaggi();
}

// Second half of scegliFile: the name comes from the label, the source path from the member filled
// there. With an empty label it ends silently, before any question about the state.
void CommessaGUI::aggiungiFile(const AreaFile& area) {
    if (!commessa) return;
    ui::Etichetta* etichetta = this->*area.etichetta;
    const std::string nome = etichetta ? etichetta->testo() : std::string();
    if (nome.empty()) return;
    // As its state table says: the NDT reports' "+" in every state, a late
    // report is filed after the job is archived.
    if (!consentitoDalloStato(area.pannello, "+")) return;
    std::string& percorso = this->*area.percorso;
    // Named again here: a file of that name may have come in from another
    // page since it was chosen, and none is ever overwritten.
    const EsitoCopia esito = copiaNelTmp(*commessa, percorso, nome);
    // Only a completed copy enters the list, so that a name listed here had its file copied first.
    if (esito == EsitoCopia::copiato) {
        (commessa.get()->*area.lista).push_back(nome);
        // One type for each name, at the same position; -1 is kept when the type choice does not
        // exist. Without this push the types of later documents would slide onto the wrong names.
        if (area.documenti)
            commessa->tipiDocumento.push_back(sceltaTipoDocumento ? sceltaTipoDocumento->selezionato() : -1);
        commessa->salvata = false;
    } else if (esito == EsitoCopia::nomeEsistente) {
        erroreFile("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA", "");
    } else {
        erroreFile("FILE_NON_COPIA_CORRET", nome);
    }
    (this->*area.riempi)();
    // Comes after the page's fill so that the label ends up empty whatever the fill has done to
    // it.
    if (esito == EsitoCopia::nomeEsistente && etichetta) etichetta->impostaTesto("");
    // Forgotten after every outcome, a failed copy included: the file has to be chosen again
    // before the next attempt.
    percorso.clear();
    // Back on the choose button, so that several files can be added one after another from the
    // keyboard.
    if (!area.documenti)
        if (ui::Pulsante* carica = this->*area.carica) carica->fuoco();
    mostraMessaggi();
}

// ---------------------------------------------------------------- registers

void CommessaGUI::caricaRegistro(const AreaRegistro& registro) {
    // Replaces the file of one compiled register. A cancelled dialog gives an empty path and
    // changes nothing.
    if (!commessa || !consentitoDalloStato(registro.pannello, "Carica")) return;
    const std::string scelto = ui::apriFile(this, "", {"tutti (*.*)", "*.*"});
    if (scelto.empty()) return;
    const std::string nome = nomeFileScelto(scelto);
    ui::Etichetta* etichetta = this->*registro.etichetta;
    // The new file comes in, verified, before the old one goes: a failed
    // copy leaves the register as it was.
    const EsitoCopia esito = copiaNelTmp(*commessa, scelto, nome);
    // Neither failure touches the stored name or the old file; only the branch of a successful
    // copy does.
    if (esito == EsitoCopia::nomeEsistente) {
        erroreFile("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA", "");
        if (etichetta) etichetta->impostaTesto("");
    } else if (esito == EsitoCopia::nonCopiato) {
        erroreFile("FILE_NON_COPIA_CORRET", nome);
    } else {
        // With "a.pdf" stored and "b.pdf" chosen, b is already copied, a is withdrawn, then the
        // field becomes "b.pdf". The old name is needed by both the withdrawal and its error text,
        // so it is overwritten last. If a cannot be found the user is told, and b still takes its
        // place. On a first load the field is empty and nothing is withdrawn.
        std::string& campo = commessa.get()->*registro.campo;
        if (!campo.empty() && !ritiraDocumento(*commessa, campo))
            erroreFile("DOCUMENTO_COMMESSA_NON_TROVATO", campo);
        campo = nome;
        commessa->salvata = false;
        (this->*registro.riempi)();
    }
    mostraMessaggi();
}

// Asks no state, since looking changes nothing: a register can be seen in an archived job too.
// Without a register the button does nothing.
void CommessaGUI::vediRegistro(const AreaRegistro& registro) {
    if (!commessa) return;
    const std::string& campo = commessa.get()->*registro.campo;
    if (campo.empty()) return;
    const std::string percorso = localizzaDocumento(*commessa, campo);
    // An empty path means the file was not found. The apriFile tested here is the window's own
    // opener, which may be unset, not the ui::apriFile dialog used for choosing.
    if (percorso.empty())
        erroreFile("DOCUMENTO_COMMESSA_NON_TROVATO", campo);
    else if (apriFile)
        apriFile(percorso);
    mostraMessaggi();
}

// ---------------------------------------------------------------- list keys

bool CommessaGUI::tastoLista(const AreaFile& area, ui::Griglia* griglia, int codice) {
    if (!commessa || griglia == nullptr) return false;
    // The row is passed on even when none is selected; eliminaVoce deals with an invalid one. The
    // key counts as taken whatever the user then answers.
    if (codice == tastoCanc) {
        eliminaVoce(area, griglia->rigaSelezionata());
        return true;
    }
    if (codice == tastoV) {
        const int riga = griglia->rigaSelezionata();
        // The row is checked here because the cell is read at once; apriVoce receives a name and
        // knows nothing of rows.
        if (riga >= 0 && riga < griglia->numeroRighe()) apriVoce(area, griglia->cella(riga, area.colonnaFile));
        return true;
    }
    if (area.documenti || area.magazzino) mostraMessaggi();
    return false;
}

// Deletes in a fixed order: state, confirmation, list entry, file, references, page. The caller
// has checked that a job is open.
void CommessaGUI::eliminaVoce(const AreaFile& area, int riga) {
    // The archived state is tested directly, not through the pane's table, so the rule is the same
    // for all lists. The states 0, 1 and 2 are the ones named to the user as allowing the delete.
    if (commessa->getStato() == statoArchiviata) {
        rifiutaPerStato({0, 1, 2}, "NON_SI_PUO_ELIM_DOC_COMMESSA_STATO_ARCHIV");
        return;
    }
    std::vector<std::string>& lista = commessa.get()->*area.lista;
    const bool rigaValida = riga >= 0 && riga < static_cast<int>(lista.size());
    // The documents ask only about a row that is there.
    if (area.documenti && !rigaValida) return;
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    const ui::Risposta risposta =
        ui::messaggio(this, lingua.traduci("Conferma eliminazione"),
                      lingua.traduci(area.domanda) + "?\n " + lingua.traduci("OPERAZIONE_IRREVERS"),
                      ui::Pulsanti::SiNo, ui::Icona::Domanda);
    // For lists other than the documents the question appears even without a valid row; this
    // second test then keeps the erase inside the list.
    if (risposta != ui::Risposta::Si || !rigaValida) return;

    // A copy, not a reference: the erase on the next line destroys the element, while the name is
    // still needed to withdraw the file and for the error text.
    const std::string voce = lista[static_cast<std::size_t>(riga)];
    lista.erase(lista.begin() + riga);
    // The types may be fewer than the names, so the position is checked against their own size
    // before erasing.
    if (area.documenti && riga < static_cast<int>(commessa->tipiDocumento.size()))
        commessa->tipiDocumento.erase(commessa->tipiDocumento.begin() + riga);
    // A warehouse entry's files belong to the base material.
    if (!(area.magazzino && eVoceMagazzino(voce)) && !ritiraDocumento(*commessa, voce))
        erroreFile("DOCUMENTO_COMMESSA_NON_TROVATO", voce);
    // Runs after the erase, with the position that was removed. Deleting row 2 of five moves
    // entries 3 and 4 to 2 and 3, and records that kept the old numbers would point at the wrong
    // certificate or report.
    if (area.rinumera) area.rinumera(*commessa, riga);
    commessa->salvata = false;
    (this->*area.riempi)();
    mostraMessaggi();
}

// Gathers the files behind one entry first, then opens those found and reports the others. An
// ordinary entry is one file; a warehouse entry may stand for several.
void CommessaGUI::apriVoce(const AreaFile& area, const std::string& voce) {
    std::vector<std::string> file;
    std::vector<std::string> mancanti;
    if (area.magazzino && eVoceMagazzino(voce)) {
        // Without this folder manager an empty folder path is passed on. The call returns the
        // files found and receives mancanti to collect the names of the others.
        const gestoreCartella* zuvidiva = finestraTotale->getTotale()->gestoreCartellaZuvidiVA;
        file = fileVoceMagazzino(zuvidiva ? zuvidiva->percorsoCartella : std::string(), voce, mancanti);
    } else {
        const std::string percorso = localizzaDocumento(*commessa, voce);
        if (percorso.empty())
            mancanti.push_back(voce);
        else
            file.push_back(percorso);
    }
    // A missing file does not hold back the rest: with two found and one missing, two are opened
    // and one error is shown.
    for (const std::string& percorso : file)
        if (apriFile) apriFile(percorso);
    for (const std::string& nome : mancanti) erroreFile("DOCUMENTO_COMMESSA_NON_TROVATO", nome);
    mostraMessaggi();
}

// Builds the row shared by the list pages: title, choose button, name label, "+", grid and key
// hint. The handlers arrive as member pointers, and the caller keeps the returned widgets in its
// own members, the ones its AreaFile points to.
CommessaGUI::RigaFile CommessaGUI::creaRigaFile(PannelloCommessa pannello, const std::string& titolo,
                                                const std::string& colonna, int larghezza,
                                                void (CommessaGUI::*carica)(), void (CommessaGUI::*aggiungi)(),
                                                bool (CommessaGUI::*tasto)(ui::Griglia*, int)) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    ui::Finestra* finestra = finestraPannello(pannello);
    // Every widget passes through here, so none misses the font or its key. "CARICA" and "+" are
    // the keys scegliFile and aggiungiFile later ask the state table about.
    auto metti = [&](const std::string& chiave, ui::Widget* w) {
        w->impostaFont(finestraTotale->fontNormale);
        registra(pannello, chiave, w);
    };
    RigaFile riga{};
    metti(titolo, new ui::Etichetta(finestra, lingua.traduci(titolo)));
    riga.carica = new ui::Pulsante(finestra, lingua.traduci("CARICA"));
    // The member pointer is captured by value, because the click comes long after this call and
    // its parameters have ended.
    riga.carica->onClic([this, carica] { (this->*carica)(); });
    metti("CARICA", riga.carica);
    riga.file = new ui::Etichetta(finestra);
    riga.file->impostaBordo(true);
    metti("file", riga.file);
    riga.aggiungi = new ui::Pulsante(finestra, "+");
    riga.aggiungi->onClic([this, aggiungi] { (this->*aggiungi)(); });
    metti("+", riga.aggiungi);
    riga.griglia = new ui::Griglia(finestra);
    riga.griglia->impostaRigaIntera(true);
    riga.griglia->impostaLineeGriglia(true);
    riga.griglia->impostaSolaLettura(true);
    // The number column comes first, which puts the file name in column 1, as the areas of these
    // lists state in colonnaFile.
    riga.griglia->aggiungiColonna(lingua.traduci("NUM."), 55);
    riga.griglia->aggiungiColonna(lingua.traduci(colonna), larghezza);
    // A plain copy of the pointer for the key handler: riga is local and is gone when a key
    // arrives, while the grid lives on.
    ui::Griglia* griglia = riga.griglia;
    riga.griglia->onTasto([this, tasto, griglia](int codice) { return (this->*tasto)(griglia, codice); });
    metti("griglia", riga.griglia);
    metti("_*_CANC-elimina,v-visualizza", new ui::Etichetta(finestra, lingua.traduci("_*_CANC-elimina,v-visualizza")));
    return riga;
}

// The register's counterpart of creaRigaFile, with "VEDI" in place of "+" and the grid. Loading
// and viewing end up in caricaRegistro and vediRegistro.
CommessaGUI::RigaRegistro CommessaGUI::creaRigaRegistro(PannelloCommessa pannello, const std::string& titolo,
                                                        void (CommessaGUI::*carica)(), void (CommessaGUI::*vedi)()) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    ui::Finestra* finestra = finestraPannello(pannello);
    auto metti = [&](const std::string& chiave, ui::Widget* w) {
        w->impostaFont(finestraTotale->fontNormale);
        registra(pannello, chiave, w);
    };
    RigaRegistro riga{};
    metti(titolo, new ui::Etichetta(finestra, lingua.traduci(titolo)));
    riga.carica = new ui::Pulsante(finestra, lingua.traduci("Carica"));
    riga.carica->onClic([this, carica] { (this->*carica)(); });
    metti("Carica", riga.carica);
    riga.file = new ui::Etichetta(finestra);
    riga.file->impostaBordo(true);
    // The key differs from the "file" of creaRigaFile, so that both rows can stand on one pane
    // without sharing a key.
    metti("registro:file", riga.file);
    riga.vedi = new ui::Pulsante(finestra, lingua.traduci("VEDI"));
    riga.vedi->onClic([this, vedi] { (this->*vedi)(); });
    metti("VEDI", riga.vedi);
    return riga;
}
