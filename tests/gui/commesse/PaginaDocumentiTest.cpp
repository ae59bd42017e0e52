// Page 1 of the job window (forms, documents, non-conformities) and the
// files attached to a job from every page: chosen in the scripted file
// dialog, copied into the job's folders, listed, opened through the
// window's opener, deleted with the records renumbered, and retired only
// once a save no longer names them. Real windows offscreen, a real archive
// in a temporary data folder.

#include "gui/commesse/ConFinestraCommessa.h"
#include "gui/commesse/CommessaGUI.h"

#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/commesse/CommessaRiesameGUI.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/commesse/stampaReportCommessa.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/qualita/NCGUI.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "platform/os/Sistema.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "support/LetturaPdf.h"

#include <algorithm>
#include <functional>

namespace {

using ui::Risposta;
using ui::prova::DomandaRegistrata;

// Each test starts with the saved job "Capannone" open in state 0 on the documents page. Nothing
// is launched for real: files opened through the window's opener land in aperti and printed forms
// in reportAperti, so a test can tell which route was used. Dialogs are scripted through dialoghi,
// which also records what was asked.
class PaginaDocumentiTest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this test
        // the lines below would go on with a window that may not have been made.
        if (HasFatalFailure()) return;
        cg->apriFile = [this](const std::string& p) { aperti.push_back(p); };
        // apriReportCommessa is shared beyond this fixture, unlike the apriFile member of the
        // window. The old function is kept because the new one captures this and must not outlive
        // the test.
        apriPrecedente = apriReportCommessa;
        apriReportCommessa = [this](const std::string& p) { reportAperti.push_back(p); };
        ASSERT_TRUE(cg->setCommessa(salvata("Capannone")));
        cg->mostraPagina(PAGINA_DOCUMENTI_MODULI);
        // The save in salvata() leaves its own report in the message queue. Emptying the queue and
        // the recorded dialogs lets a test compare messaggi() with an exact list.
        core->gestoreMessaggi->svuota();
        dialoghi->domande.clear();
    }
    // The shared opener is put back before the base class takes the window down, while this object
    // and its reportAperti still exist.
    void TearDown() override {
        apriReportCommessa = apriPrecedente;
        ConFinestraCommessa::TearDown();
    }

    // Saves a job, then answers a second object read back from the archive by its Id. The job
    // handed to the window therefore holds just what the save wrote, and the object built here
    // ends with the function.
    std::unique_ptr<Commessa> salvata(const std::string& nome, int stato = 0) {
        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome(nome);
        c->setDataInizio(stringaInData("10/03/2014"));
        c->setStato(stato);
        EXPECT_TRUE(c->salva());
        return rileggi(c->getId());
    }
    // The open job in that state, the window rebuilt for it.
    void inStato(int stato) {
        // The state goes in before the rebuild because the buttons are enabled for the state the
        // job has at that moment. Widget pointers taken before this call should be read again from
        // cg afterwards, and dialogs recorded so far are forgotten.
        job().setStato(stato);
        cg->ricostruisci();
        cg->mostraPagina(PAGINA_DOCUMENTI_MODULI);
        dialoghi->domande.clear();
    }
    // A file outside the job, as the user picks it.
    std::string fileUtente(const std::string& nome, const std::string& contenuto = "scansione") {
        // The same name given twice writes over the earlier user file, which lets a test offer new
        // content under a name the job already has.
        const std::string percorso = tmp.sotto("utente/" + nome);
        prova::scriviFile(percorso, contenuto);
        return percorso;
    }
    // Both paths are asked of the open job at each call, so they follow a change of job. The name
    // is simply appended, which relies on the folders ending with a separator.
    std::string report(const std::string& nome) { return job().cartellaReport() + nome; }
    std::string inTmp(const std::string& nome) { return job().cartellaTmp() + nome; }

    // The messages shown (no questions, no file dialogs), as title | text.
    std::vector<std::string> messaggi() const {
        // Records pile up in dialoghi->domande until a test clears them, so the result covers
        // everything since the last clear, in order.
        std::vector<std::string> testi;
        for (const DomandaRegistrata& d : dialoghi->domande)
            if (d.tipo == DomandaRegistrata::Tipo::Messaggio && d.pulsanti == ui::Pulsanti::Ok)
                testi.push_back(d.titolo + " | " + d.testo);
        return testi;
    }
    std::vector<DomandaRegistrata> domandeSiNo() const {
        std::vector<DomandaRegistrata> d;
        for (const DomandaRegistrata& x : dialoghi->domande)
            if (x.pulsanti == ui::Pulsanti::SiNo) d.push_back(x);
        return d;
    }
    // Builds the expected entry in the form messaggi() gives: title, bar, translated text and,
    // when there is a name, a line break and that name. For example errore(k, "a.pdf") ends in
    // "\na.pdf".
    std::string errore(const std::string& chiave, const std::string& nome = "") const {
        return traduci("ERRORE") + " | " + traduci(chiave) + (nome.empty() ? "" : "\n" + nome);
    }
    // Chooses the file in the dialog with "CARICA" and adds it with "+".
    void aggiungiDocumento(const std::string& percorso, int tipo) {
        // The path is queued before the click, since the dialog takes its answer from the queue as
        // it opens. A negative type leaves the type list untouched, so the document gets whatever
        // was chosen before.
        dialoghi->percorsi.push_back(percorso);
        ui::prova::simulaClic(cg->pulsanteCaricaDocumento);
        if (tipo >= 0) ui::prova::simulaScelta(cg->sceltaTipoDocumento, tipo);
        ui::prova::simulaClic(cg->pulsanteAggiungiDocumento);
    }
    // Reads the whole grid as text, row by row, so that one comparison checks the order, the
    // number of rows and the contents together.
    std::vector<std::vector<std::string>> righe(const ui::Griglia* g) const {
        std::vector<std::vector<std::string>> r;
        for (int i = 0; i < g->numeroRighe(); ++i) {
            r.emplace_back();
            for (int c = 0; c < g->numeroColonne(); ++c) r.back().push_back(g->cella(i, c));
        }
        return r;
    }

    // Paths are added in the order they were opened and stay until a test clears them, so an exact
    // comparison also shows that nothing else was opened.
    std::vector<std::string> aperti;
    std::vector<std::string> reportAperti;
    std::function<void(const std::string&)> apriPrecedente;
};

// ---------------------------------------------------------------- forms

TEST_F(PaginaDocumentiTest, EveryFormButtonWritesItsDocumentAndOpensThatFile) {
    core->setImpostazione("Intestazione2", "Carpenteria Rossi");
    // The blank forms are printed in state 0 and the filled ones in state 2. The buttons are held
    // as pointers to members, not as widgets, because inStato() rebuilds the window in each round
    // and the button must be looked up after that.
    const struct {
        int stato;
        ui::Pulsante* CommessaGUI::*pulsante;
        const char* file;
    } casi[] = {
        {0, &CommessaGUI::pulsantePrelavorazioniVuoto, "report_PrelavBlanc.pdf"},
        {0, &CommessaGUI::pulsantePianoSaldaturaVuoto, "report_PSaldBlanc.pdf"},
        {0, &CommessaGUI::pulsantePianoControlliVuoto, "report_pianoContrFabbrBlanc.pdf"},
        {2, &CommessaGUI::pulsantePianoSaldatura, "report_PSald.pdf"},
        {2, &CommessaGUI::pulsantePianoControlli, "report_PCF.pdf"},
        {2, &CommessaGUI::pulsanteRiassunto, "report_Riass.pdf"},
        {2, &CommessaGUI::pulsanteReportNC, "report_NC.pdf"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.file);
        inStato(caso.stato);
        reportAperti.clear();
        (cg->*caso.pulsante)->abilita(true);  // the NC button follows the job's NCs
        ui::prova::simulaClic(cg->*caso.pulsante);
        // Comparing the whole list proves a single opening, of the file in this job's report
        // folder. The assertion is fatal because the PDF check below makes sense only for that
        // file.
        ASSERT_EQ(reportAperti, std::vector<std::string>{report(caso.file)});
        std::string rapporto;
        EXPECT_TRUE(prova::pdfValido(report(caso.file), &rapporto)) << rapporto;
    }
}

TEST_F(PaginaDocumentiTest, AFormThatIsNotWrittenOpensNothing) {
    inStato(2);
    // No CE data in the settings: the CE marking is refused.
    ui::prova::simulaClic(cg->pulsanteMarcaturaCE);
    // The review's items have no answers yet.
    ui::prova::simulaClic(cg->pulsanteRiesame);
    // A refused form must leave no trace: nothing handed to the opener and no file under either
    // name, not even a partial one.
    EXPECT_TRUE(reportAperti.empty());
    EXPECT_FALSE(os::esisteNome(report("report_marcCE.pdf")));
    EXPECT_FALSE(os::esisteNome(report("report_Riesame.pdf")));
    const auto testi = messaggi();
    // One message per refused form, in click order. Only the second is compared word for word; the
    // size check guards the index.
    ASSERT_EQ(testi.size(), 2u);
    EXPECT_EQ(testi[1], traduci("ERRORE") + " | " + traduci("NON_POSSO_STAMPARE_RRE_MANCANO_RISPOSTE"));
}

TEST_F(PaginaDocumentiTest, TheDeclarationFollowsThePlannedEndByCalendarDay) {
    for (const char* n : {"Certificazione", "NomeEnteNotificato", "EnteNotificato", "Intestazione2"})
        core->setImpostazione(n, "valore");
    // The change falls on 01/07/2013 itself: that day gives BTN_DICH_PREST, the day before still
    // gives BTN_DICH_CONF, and so does a job with no planned end. Caption and file name must
    // change together.
    const struct {
        const char* fine;  // "" = none
        const char* didascalia;
        const char* file;
    } casi[] = {
        {"01/07/2013", "BTN_DICH_PREST", "report_DichPrest.pdf"},
        {"30/06/2013", "BTN_DICH_CONF", "report_DichConf.pdf"},
        {"29/06/2013", "BTN_DICH_CONF", "report_DichConf.pdf"},
        {"", "BTN_DICH_CONF", "report_DichConf.pdf"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.fine);
        // An empty string in the table becomes -1, the value for no date. The date is set before
        // inStato() because the caption is read from the window rebuilt there.
        job().setDataFinePrevista(*caso.fine ? stringaInData(caso.fine) : -1);
        inStato(2);
        EXPECT_EQ(cg->pulsanteDichiarazione->testo(), traduci(caso.didascalia));
        reportAperti.clear();
        ui::prova::simulaClic(cg->pulsanteDichiarazione);
        EXPECT_EQ(reportAperti, std::vector<std::string>{report(caso.file)});
    }
}

TEST_F(PaginaDocumentiTest, TheBlankReviewButtonOpensTheReviewWindowAndButtonsFollowTheState) {
    ui::prova::simulaClic(cg->pulsanteRiesameBianco);
    EXPECT_TRUE(cg->riesame->visibile());
    EXPECT_TRUE(reportAperti.empty());

    // A press the state does not allow (a button disabled there) is refused.
    inStato(0);
    EXPECT_FALSE(cg->pulsantePianoSaldatura->abilitato());
    // The handler is called directly because the button is disabled in state 0. This shows that
    // the handler tests the state itself and does not lean on the button. In the mask "0011" the
    // character at index 0 is '0', so state 0 is refused.
    cg->onStampaPianoSaldatura();
    EXPECT_TRUE(reportAperti.empty());
    EXPECT_EQ(messaggi(), std::vector<std::string>{rifiutoPerStato("0011")});
}

// ---------------------------------------------------------------- documents

TEST_F(PaginaDocumentiTest, ChoosingShowsTheNameAndCancelForgetsOnlyThePath) {
    const std::string scelto = fileUtente("offerta.pdf");
    // Two answers for two clicks, taken in order: a real file, then an empty path, which is how a
    // cancelled dialog is scripted.
    dialoghi->percorsi = {scelto, ""};
    ui::prova::simulaClic(cg->pulsanteCaricaDocumento);
    EXPECT_EQ(cg->etichettaDocumento->testo(), "offerta.pdf");
    EXPECT_EQ(cg->percorsoDocumento, scelto);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].filtro.descrizione, "tutti (*.*)");
    EXPECT_EQ(dialoghi->domande[0].filtro.modello, "*.*");

    ui::prova::simulaClic(cg->pulsanteCaricaDocumento);
    // Label and path part ways after a cancel: the path is emptied while the label keeps the old
    // name. Adding must therefore depend on the path, or it would list a document with no file
    // behind it.
    EXPECT_EQ(cg->percorsoDocumento, "");
    EXPECT_EQ(cg->etichettaDocumento->testo(), "offerta.pdf");
    // "+" now has a name but no file: nothing is listed.
    ui::prova::simulaClic(cg->pulsanteAggiungiDocumento);
    EXPECT_TRUE(job().documentiScansionati.empty());
    EXPECT_EQ(messaggi(), std::vector<std::string>{errore("FILE_NON_COPIA_CORRET", "offerta.pdf")});
}

TEST_F(PaginaDocumentiTest, AddingCopiesListsWithTheTypeAndRefusesANameTheJobHas) {
    // The clashing file sits in a subfolder of the report folder, so the name test has to look
    // below the top level to find it.
    prova::scriviFile(report("sottocartella/disegno.pdf"), "già qui");
    aggiungiDocumento(fileUtente("offerta.pdf", "O"), 0);
    aggiungiDocumento(fileUtente("altra.pdf", "A"), -1);  // the choice keeps "Offerta"
    // Clears the type left over from the earlier adds. The document is still accepted, with type
    // -1, and its type cell stays empty.
    cg->sceltaTipoDocumento->seleziona(-1);
    dialoghi->percorsi = {fileUtente("nota.pdf")};
    ui::prova::simulaClic(cg->pulsanteCaricaDocumento);
    ui::prova::simulaClic(cg->pulsanteAggiungiDocumento);  // no type: -1
    // This add picks type 1 and is then refused. The checks below see both results: no fourth
    // entry in the lists, yet the type list still shows 1.
    aggiungiDocumento(fileUtente("disegno.pdf", "nuovo"), 1);

    EXPECT_EQ(job().documentiScansionati, (std::vector<std::string>{"offerta.pdf", "altra.pdf", "nota.pdf"}));
    // The types run parallel to the names by index: offerta.pdf has 0, altra.pdf inherits 0 and
    // nota.pdf has -1. A refused add must extend neither list, or later rows would show the wrong
    // type.
    EXPECT_EQ(job().tipiDocumento, (std::vector<int>{0, 0, -1}));
    EXPECT_EQ(righe(cg->grigliaDocumenti),
              (std::vector<std::vector<std::string>>{{"offerta.pdf", traduci("Offerta")},
                                                     {"altra.pdf", traduci("Offerta")},
                                                     {"nota.pdf", ""}}));
    std::string contenuto;
    ASSERT_TRUE(os::leggiFile(inTmp("offerta.pdf"), contenuto));
    EXPECT_EQ(contenuto, "O");
    ASSERT_TRUE(os::leggiFile(report("sottocartella/disegno.pdf"), contenuto));
    EXPECT_EQ(contenuto, "già qui");
    EXPECT_FALSE(os::esisteNome(inTmp("disegno.pdf")));
    // The refusal empties both the label and the path, so another press of "+" cannot offer the
    // same file again.
    EXPECT_EQ(cg->etichettaDocumento->testo(), "");
    EXPECT_EQ(cg->percorsoDocumento, "");
    EXPECT_EQ(cg->sceltaTipoDocumento->selezionato(), 1);
    EXPECT_FALSE(job().salvata);
    EXPECT_EQ(messaggi(), std::vector<std::string>{errore("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA")});
}

TEST_F(PaginaDocumentiTest, DeleteAsksForASelectedRowAndRefusesAnArchivedJob) {
    aggiungiDocumento(fileUtente("a.pdf"), 0);
    aggiungiDocumento(fileUtente("b.pdf"), 2);
    dialoghi->domande.clear();

    // No row: nothing asked.
    EXPECT_TRUE(cg->onTastoDocumenti(cg->grigliaDocumenti, 46));
    EXPECT_TRUE(dialoghi->domande.empty());
    // No: nothing changes.
    ui::prova::simulaSelezione(cg->grigliaDocumenti, 0);
    dialoghi->risposte = {Risposta::No};
    ui::prova::simulaTasto(cg->grigliaDocumenti, 46);
    ASSERT_EQ(domandeSiNo().size(), 1u);
    EXPECT_EQ(domandeSiNo()[0].titolo, traduci("Conferma eliminazione"));
    EXPECT_EQ(domandeSiNo()[0].testo, traduci("CANC_DOCUMENTO") + "?\n " + traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(job().documentiScansionati.size(), 2u);
    // Yes: the row goes, the next moves up, the file (never saved) goes,
    // leaving nothing behind that the save would file.
    ui::prova::simulaSelezione(cg->grigliaDocumenti, 0);
    // No answer is scripted for this second question, as the No above has been used. The deletion
    // relies on the scripted dialogs agreeing when nothing is queued, and later tests here rely on
    // it too.
    ui::prova::simulaTasto(cg->grigliaDocumenti, 46);
    EXPECT_EQ(righe(cg->grigliaDocumenti),
              (std::vector<std::vector<std::string>>{{"b.pdf", traduci("Riesame dei requisiti")}}));
    // Name and type must go together: with types {0, 2}, deleting row 0 leaves {2}, which still
    // belongs to b.pdf.
    EXPECT_EQ(job().tipiDocumento, std::vector<int>{2});
    EXPECT_FALSE(os::esisteNome(inTmp("a.pdf")));
    EXPECT_FALSE(os::esisteNome(inTmp("a_deleted.pdf")));

    // Archived: refused, even with nothing to delete.
    job().documentiScansionati.clear();
    job().tipiDocumento.clear();
    // The lists were emptied first, so the refusal below can come only from the state, before any
    // test of row or content. Deleting has a message of its own, while adding gives the general
    // one for the same mask "1110".
    inStato(3);
    EXPECT_TRUE(cg->onTastoDocumenti(cg->grigliaDocumenti, 46));
    EXPECT_EQ(messaggi(), std::vector<std::string>{rifiutoPerStato("NON_SI_PUO_ELIM_DOC_COMMESSA_STATO_ARCHIV", "1110")});
    EXPECT_TRUE(domandeSiNo().empty());
    // Nor is a document added there.
    dialoghi->domande.clear();
    // The label is filled by hand so that a missing name cannot be what stops the add; the state
    // is.
    cg->etichettaDocumento->impostaTesto("x.pdf");
    cg->onAggiungiDocumento();
    EXPECT_TRUE(job().documentiScansionati.empty());
    EXPECT_EQ(messaggi(), std::vector<std::string>{rifiutoPerStato("1110")});
}

TEST_F(PaginaDocumentiTest, VOpensTheLocatedFileAndNamesAMissingOne) {
    // Three cases in one list: a file present in both folders, where the saved copy wins over the
    // staged one; a name with no file; and a name that climbs out of the job's folder, which is
    // reported as not found. The lists are filled directly, so the window must be rebuilt to show
    // the rows.
    job().documentiScansionati = {"nel_report.pdf", "sparito.pdf", "../fuori.pdf"};
    job().tipiDocumento = {0, 0, 0};
    prova::scriviFile(report("nel_report.pdf"), "r");
    prova::scriviFile(inTmp("nel_report.pdf"), "t");
    cg->ricostruisci();
    dialoghi->domande.clear();
    for (int riga = 0; riga < 3; ++riga) {
        ui::prova::simulaSelezione(cg->grigliaDocumenti, riga);
        ui::prova::simulaTasto(cg->grigliaDocumenti, 86);
    }
    EXPECT_EQ(aperti, std::vector<std::string>{report("nel_report.pdf")});
    EXPECT_EQ(messaggi(), (std::vector<std::string>{errore("DOCUMENTO_COMMESSA_NON_TROVATO", "sparito.pdf"),
                                                    errore("DOCUMENTO_COMMESSA_NON_TROVATO", "../fuori.pdf")}));
    // Key 65 means nothing to this grid, and false leaves it to others.
    EXPECT_FALSE(cg->onTastoDocumenti(cg->grigliaDocumenti, 65));
}

// The job reports folder moved from the settings window while the job is
// open: a saved document opens, a new one waits, a form prints and the save
// files the new document, all at the new place; the old place is left as
// the move left it.
TEST_F(PaginaDocumentiTest, AfterTheReportFolderMovesTheOpenJobWorksAtTheNewPlaceOnly) {
    aggiungiDocumento(fileUtente("offerta.pdf", "offerta"), 0);
    // Command 1 of the toolbar is the save. The pending events are then run, so that whatever the
    // save put off is done before the folder moves.
    ui::prova::simulaComando(cg->barraStrumenti, 1);
    ui::elaboraEventi();
    const std::string id = job().getId();
    const Spostata s =
        spostaInAltrove(&FinestraImpostazioni::btnCartellaReport, core->gestoreCartellaReportCommesse);
    ASSERT_TRUE(s.riuscita);
    // The expected path is built from the move's result and not through report(). If the open job
    // still held the old folder, report() would be wrong in the same way and hide it.
    const std::string nuova = s.nuova + "/" + id + "/";
    EXPECT_EQ(prova::leggiFile(nuova + "offerta.pdf"), "offerta");
    dialoghi->domande.clear();
    aperti.clear();
    ui::prova::simulaSelezione(cg->grigliaDocumenti, 0);
    ui::prova::simulaTasto(cg->grigliaDocumenti, 86);
    EXPECT_EQ(aperti, std::vector<std::string>{nuova + "offerta.pdf"});

    aggiungiDocumento(fileUtente("progetto.pdf", "progetto"), 1);
    // Before the save the new document waits in the tmp folder under the new place; after it, the
    // file stands beside offerta.pdf.
    EXPECT_EQ(prova::leggiFile(nuova + "tmp/progetto.pdf"), "progetto");
    ui::prova::simulaClic(cg->pulsantePrelavorazioniVuoto);
    EXPECT_EQ(reportAperti, std::vector<std::string>{nuova + "report_PrelavBlanc.pdf"});
    ui::prova::simulaComando(cg->barraStrumenti, 1);
    ui::elaboraEventi();
    EXPECT_EQ(prova::leggiFile(nuova + "progetto.pdf"), "progetto");
    EXPECT_EQ(job().documentiScansionati, (std::vector<std::string>{"offerta.pdf", "progetto.pdf"}));
    // The saves may report their success, so messages as such are allowed; only one carrying the
    // error title fails the test.
    for (const std::string& testo : messaggi()) EXPECT_EQ(testo.find(traduci("ERRORE")), std::string::npos) << testo;
    // The old folder is compared with the picture taken right after the move. A document, form or
    // save still written there would show as a difference.
    EXPECT_EQ(prova::istantaneaCartella(s.vecchia, true), s.vecchiaDopo);
    EXPECT_FALSE(prova::esiste(s.vecchia + "/" + id));
}

TEST_F(PaginaDocumentiTest, ASavedFileIsRetiredOnlyByTheSaveThatStopsNamingIt) {
    aggiungiDocumento(fileUtente("offerta.pdf"), 0);
    ASSERT_TRUE(job().salva());
    const std::string id = job().getId();
    ASSERT_TRUE(os::eFile(report("offerta.pdf")));

    // Deletes row 0 and depends on the unscripted question being taken as Yes. It is used both
    // before the changes are dropped and before they are saved.
    auto elimina = [this] {
        ui::prova::simulaSelezione(cg->grigliaDocumenti, 0);
        ui::prova::simulaTasto(cg->grigliaDocumenti, 46);
    };
    // Deleted, then the changes dropped: the saved job still names the file.
    elimina();
    EXPECT_TRUE(os::eFile(report("offerta.pdf")));
    // No answers the question about unsaved changes raised when another job is loaded, so the
    // deletion is dropped. Reading the first job again must bring back both the entry and its
    // file.
    dialoghi->risposte = {Risposta::No};
    ASSERT_TRUE(cg->setCommessa(salvata("Altra")));
    ASSERT_TRUE(cg->setCommessa(rileggi(id)));
    EXPECT_EQ(job().documentiScansionati, std::vector<std::string>{"offerta.pdf"});
    EXPECT_TRUE(os::eFile(report("offerta.pdf")));

    // Deleted and saved: the file goes aside once the job is written.
    elimina();
    ui::prova::simulaComando(cg->barraStrumenti, 1);
    EXPECT_TRUE(job().salvata);
    EXPECT_FALSE(os::esisteNome(report("offerta.pdf")));
    // A file that had been saved is renamed with "_deleted" and kept. One that was only staged is
    // removed outright, as the deletion of a.pdf shows in the earlier test.
    EXPECT_TRUE(os::eFile(report("offerta_deleted.pdf")));
}

// ---------------------------------------------------------------- other pages

class FileAltrePagineTest : public PaginaDocumentiTest {
protected:
    // State 1 is used because the heat certificates and registers checked here are accepted in it.
    // The labels and the grid are created by hand as children of the page windows, and the
    // handlers under test read and write them.
    void SetUp() override {
        PaginaDocumentiTest::SetUp();
        if (HasFatalFailure()) return;
        inStato(1);
        // The labels those pages' builders make.
        cg->etichettaCertColata = new ui::Etichetta(cg->finestraRegPosizioni);
        cg->etichettaVerbaleCND = new ui::Etichetta(cg->finestraControlliCND);
        cg->etichettaRegGS = new ui::Etichetta(cg->finestraRegGiunti);
        griglia = new ui::Griglia(cg->finestraRegPosizioni);
        griglia->aggiungiColonna("NUM.", 55);
        griglia->aggiungiColonna("certCOLATA", 200);
    }
    // Row i shows certificate i, and the key handler uses the chosen row as the index into the
    // job's list. After the list is changed directly, this must run again before a row is chosen.
    void elencaCertificati() {
        griglia->svuota();
        for (std::size_t i = 0; i < job().certificatiColata.size(); ++i)
            griglia->aggiungiRiga({"Num. " + std::to_string(i + 1), job().certificatiColata[i]});
    }
    ui::Griglia* griglia = nullptr;
};

TEST_F(FileAltrePagineTest, HeatCertificatesAreNameTestedWhenChosenAndRenumberedWhenDeleted) {
    prova::scriviFile(report("gia.pdf"), "x");
    dialoghi->percorsi = {fileUtente("gia.pdf")};
    // An old text is put in the label first, so that its emptying by the refusal can be seen. Here
    // the name is tested on choosing, whereas the documents page tests it on adding.
    cg->etichettaCertColata->impostaTesto("precedente");
    cg->onCaricaCertificatoColata();
    EXPECT_EQ(cg->etichettaCertColata->testo(), "");
    EXPECT_EQ(messaggi(), std::vector<std::string>{errore("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA")});

    dialoghi->percorsi = {fileUtente("c1.pdf")};
    cg->onCaricaCertificatoColata();
    cg->onAggiungiCertificatoColata();
    EXPECT_TRUE(os::eFile(inTmp("c1.pdf")));
    // An entry of this form names no file of the job: the number in brackets is the folder under
    // MaterialiBase and the names after it are split at the comma. It gives MaterialiBase/12/a.pdf
    // and MaterialiBase/12/b.pdf.
    job().certificatiColata.push_back("Magazzino->(12) a.pdf, b.pdf");
    job().certificatiColata.push_back("c3.pdf");
    auto* marca = new Marca(job().marche.get());
    job().marche->aggiungi(marca);
    // One position for each case around the entry to be deleted, index 1: before it, on it, after
    // it, and one with no certificate.
    const int prima[] = {0, 1, 2, -1};
    std::vector<Posizione*> posizioni;
    for (int indice : prima) {
        auto* p = new Posizione(marca->posizioni.get());
        p->setIndiceCertColata(indice);
        marca->posizioni->aggiungi(p);
        posizioni.push_back(p);
    }
    elencaCertificati();

    // V on the warehouse entry opens the base material's two files.
    const std::string base = core->gestoreCartellaZuvidiVA->percorsoCartella + "/MaterialiBase/12/";
    prova::scriviFile(base + "a.pdf", "a");
    prova::scriviFile(base + "b.pdf", "b");
    griglia->selezionaRiga(1);
    EXPECT_TRUE(cg->onTastoCertificatiColata(griglia, 86));
    EXPECT_EQ(aperti, (std::vector<std::string>{base + "a.pdf", base + "b.pdf"}));

    // Deleting it retires no file and renumbers the positions.
    dialoghi->domande.clear();
    EXPECT_TRUE(cg->onTastoCertificatiColata(griglia, 46));
    EXPECT_EQ(job().certificatiColata, (std::vector<std::string>{"c1.pdf", "c3.pdf"}));
    EXPECT_TRUE(os::eFile(base + "a.pdf"));
    EXPECT_TRUE(os::eFile(base + "b.pdf"));
    // With entry 1 gone, 0 stays, 1 becomes -1 because its certificate no longer exists, 2 moves
    // down to 1 to keep pointing at c3.pdf, and -1 stays. Without the shift the third position
    // would point past the end of the two entries left.
    const int dopo[] = {0, -1, 1, -1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(posizioni[i]->getIndiceCertColata(), dopo[i]) << i;
    EXPECT_TRUE(messaggi().empty());

    // The question comes before the selection test here.
    griglia->selezionaRiga(-1);
    dialoghi->domande.clear();
    EXPECT_TRUE(cg->onTastoCertificatiColata(griglia, 46));
    EXPECT_EQ(domandeSiNo().size(), 1u);
    // The question was asked and agreed to, but with row -1 there is nothing to delete and the
    // list must stay whole.
    EXPECT_EQ(job().certificatiColata.size(), 2u);
}

TEST_F(FileAltrePagineTest, EachPageRefusesWhatItsStateDisables) {
    inStato(0);
    // inStato() has rebuilt the window, so the labels made in SetUp are replaced before the
    // handlers use them.
    cg->etichettaCertColata = new ui::Etichetta(cg->finestraRegPosizioni);
    cg->etichettaVerbaleCND = new ui::Etichetta(cg->finestraControlliCND);
    // Heat certificates are chosen from state 1 on.
    cg->onCaricaCertificatoColata();
    EXPECT_EQ(messaggi(), std::vector<std::string>{rifiutoPerStato("0110")});
    EXPECT_TRUE(dialoghi->domande.size() == 1u);  // no file dialog

    // NDT reports are added in every state, the archived one included.
    inStato(3);
    cg->etichettaVerbaleCND = new ui::Etichetta(cg->finestraControlliCND);
    dialoghi->percorsi = {fileUtente("v.pdf")};
    cg->onCaricaVerbaleCND();
    EXPECT_EQ(cg->etichettaVerbaleCND->testo(), "v.pdf");
    cg->onAggiungiVerbaleCND();
    EXPECT_EQ(job().verbaliCND, std::vector<std::string>{"v.pdf"});
    EXPECT_TRUE(os::eFile(inTmp("v.pdf")));
}

// Every "CARICA" / "+" pair and every register upload of pages 1 and 3 to 7,
// in each job state, on the window rebuilt for that state: the buttons are
// enabled as the state table says, and the handlers file exactly what the
// table allows (refusing the rest with its message). A late NDT report is
// filed on an archived job and kept by its save.
TEST_F(PaginaDocumentiTest, EveryUploadPairFollowsTheStateTableAndALateNDTReportIsFiledWhenArchived) {
    // One row per upload pair: its two buttons, its two handlers, the job list it fills and the
    // states that allow it. In stati the character at index n is '1' when state n accepts the
    // upload, so "0110" means states 1 and 2.
    struct Coppia {
        const char* nome;
        ui::Pulsante* CommessaGUI::*carica;
        ui::Pulsante* CommessaGUI::*aggiungi;
        // Handlers called through std::function: GCC's sanitizers misread a
        // member-function pointer held in a local table.
        std::function<void(CommessaGUI&)> scegli;
        std::function<void(CommessaGUI&)> aggiungiFile;
        std::vector<std::string> Commessa::*lista;
        const char* stati;
    };
    const Coppia coppie[] = {
        {"documento", &CommessaGUI::pulsanteCaricaDocumento, &CommessaGUI::pulsanteAggiungiDocumento,
         &CommessaGUI::onCaricaDocumento, &CommessaGUI::onAggiungiDocumento, &Commessa::documentiScansionati, "1110"},
        {"colata", &CommessaGUI::pulsanteCaricaCertColata, &CommessaGUI::pulsanteAggiungiCertColata,
         &CommessaGUI::onCaricaCertificatoColata, &CommessaGUI::onAggiungiCertificatoColata,
         &Commessa::certificatiColata, "0110"},
        {"trattamento", &CommessaGUI::pulsanteCaricaCertTrattamento, &CommessaGUI::pulsanteAggiungiCertTrattamento,
         &CommessaGUI::onCaricaCertificatoTrattamento, &CommessaGUI::onAggiungiCertificatoTrattamento,
         &Commessa::certificatiTrattamenti, "0110"},
        {"verbale", &CommessaGUI::pulsanteCaricaVerbaleCND, &CommessaGUI::pulsanteAggiungiVerbaleCND,
         &CommessaGUI::onCaricaVerbaleCND, &CommessaGUI::onAggiungiVerbaleCND, &Commessa::verbaliCND, "1111"},
    };
    struct Registro {
        const char* nome;
        ui::Pulsante* CommessaGUI::*carica;
        std::function<void(CommessaGUI&)> handler;
        std::string Commessa::*campo;
    };
    const Registro registri[] = {
        {"regpos", &CommessaGUI::pulsanteCaricaRegPos, &CommessaGUI::onCaricaRegistroPos, &Commessa::percorsoRegPos},
        {"reggs", &CommessaGUI::pulsanteCaricaRegGS, &CommessaGUI::onCaricaRegistroGS, &Commessa::percorsoRegGS},
        {"regcnd", &CommessaGUI::pulsanteCaricaRegCND, &CommessaGUI::onCaricaRegistroCND, &Commessa::percorsoRegCND},
    };
    for (int stato = 0; stato <= 3; ++stato) {
        // The same job goes through the states, so what was filed in an earlier state is still
        // there in the next one.
        inStato(stato);
        for (const Coppia& c : coppie) {
            SCOPED_TRACE(std::string(c.nome) + " in state " + std::to_string(stato));
            const bool consentito = c.stati[stato] == '1';
            EXPECT_EQ((cg->*c.carica)->abilitato(), consentito);
            EXPECT_EQ((cg->*c.aggiungi)->abilitato(), consentito);
            // The state number makes the name new in each round, for example verbale0.pdf and then
            // verbale1.pdf. A repeated name would be refused as a duplicate and hide what the
            // state decides.
            const std::string nome = c.nome + std::to_string(stato) + ".pdf";
            dialoghi->domande.clear();
            dialoghi->percorsi = {fileUtente(nome)};
            // Both handlers run even where the state forbids them, past the disabled buttons. The
            // pair as a whole must give exactly one refusal, not one per handler.
            c.scegli(*cg);
            c.aggiungiFile(*cg);
            // A refused upload opens no dialog and leaves its path in the queue, where the next
            // upload would take it.
            dialoghi->percorsi.clear();
            const std::vector<std::string>& lista = job().*c.lista;
            EXPECT_EQ(std::find(lista.begin(), lista.end(), nome) != lista.end(), consentito);
            EXPECT_EQ(os::eFile(inTmp(nome)), consentito);
            EXPECT_EQ(messaggi(), consentito ? std::vector<std::string>{}
                                             : std::vector<std::string>{rifiutoPerStato(c.stati)});
        }
        for (const Registro& r : registri) {
            SCOPED_TRACE(std::string(r.nome) + " in state " + std::to_string(stato));
            const bool consentito = stato == 1 || stato == 2;
            EXPECT_EQ((cg->*r.carica)->abilitato(), consentito);
            const std::string nome = r.nome + std::to_string(stato) + ".pdf";
            dialoghi->domande.clear();
            dialoghi->percorsi = {fileUtente(nome)};
            r.handler(*cg);
            dialoghi->percorsi.clear();
            // A register is a single field, so the latest accepted file replaces the one before.
            // In state 3 the field still holds the name from state 2, which differs from nome, and
            // the comparison is false as expected.
            EXPECT_EQ(job().*r.campo == nome, consentito);
            EXPECT_EQ(messaggi(), consentito ? std::vector<std::string>{}
                                             : std::vector<std::string>{rifiutoPerStato("0110")});
        }
    }
    // The report filed on the archived job is listed on its page, while the
    // edit row stays closed as the state says.
    EXPECT_EQ(righe(cg->grigliaVerbaliCND).back().back(), "verbale3.pdf");
    EXPECT_FALSE(cg->casellaDataRipCND->abilitato());
    EXPECT_FALSE(cg->sceltaEsitoRipCND->abilitato());
    EXPECT_FALSE(cg->pulsanteRegistraCND->abilitato());
    ASSERT_TRUE(job().salva());
    EXPECT_TRUE(os::eFile(report("verbale3.pdf")));
}

TEST_F(FileAltrePagineTest, ARegisterIsReplacedOnlyByAVerifiedCopyUnderANewName) {
    dialoghi->percorsi = {fileUtente("registro1.pdf", "1")};
    cg->onCaricaRegistroGS();
    EXPECT_EQ(job().percorsoRegGS, "registro1.pdf");
    // The same name again: refused, the current file stays.
    dialoghi->percorsi = {fileUtente("registro1.pdf", "altro")};
    cg->etichettaRegGS = new ui::Etichetta(cg->finestraRegGiunti);
    cg->etichettaRegGS->impostaTesto("registro1.pdf");
    cg->onCaricaRegistroGS();
    EXPECT_EQ(job().percorsoRegGS, "registro1.pdf");
    EXPECT_EQ(cg->etichettaRegGS->testo(), "");
    std::string contenuto;
    ASSERT_TRUE(os::leggiFile(inTmp("registro1.pdf"), contenuto));
    EXPECT_EQ(contenuto, "1");
    // A copy that cannot be made leaves the register as it was.
    dialoghi->percorsi = {tmp.sotto("utente")};
    cg->onCaricaRegistroGS();
    EXPECT_EQ(job().percorsoRegGS, "registro1.pdf");
    EXPECT_TRUE(os::eFile(inTmp("registro1.pdf")));
    // A new one: copied, then the old one (never saved) goes.
    dialoghi->percorsi = {fileUtente("registro2.pdf", "2")};
    cg->onCaricaRegistroGS();
    EXPECT_EQ(job().percorsoRegGS, "registro2.pdf");
    EXPECT_TRUE(os::eFile(inTmp("registro2.pdf")));
    EXPECT_FALSE(os::esisteNome(inTmp("registro1.pdf")));
    EXPECT_FALSE(os::esisteNome(inTmp("registro1_deleted.pdf")));

    cg->onVediRegistroGS();
    // The register has not been saved yet, so it is found and opened in the staging folder.
    EXPECT_EQ(aperti, std::vector<std::string>{inTmp("registro2.pdf")});
    EXPECT_EQ(messaggi(), (std::vector<std::string>{errore("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA"),
                                                    errore("FILE_NON_COPIA_CORRET", "utente")}));

    // The save files the register in use and nothing else; the staging
    // folder goes with what it held.
    ASSERT_TRUE(job().salva());
    EXPECT_EQ(prova::leggiFile(report("registro2.pdf")), "2");
    EXPECT_FALSE(os::esisteNome(report("registro1.pdf")));
    EXPECT_FALSE(os::esisteNome(report("registro1_deleted.pdf")));
    // With an empty name inTmp() gives the staging folder itself, which must no longer exist after
    // the save.
    EXPECT_FALSE(os::esisteNome(inTmp("")));
}

// ---------------------------------------------------------------- NCs

TEST_F(PaginaDocumentiTest, TheNCPaneListsTheJobsNCsAndVOpensOneInTheEditor) {
    EXPECT_EQ(cg->grigliaNC->numeroRighe(), 0);
    EXPECT_FALSE(cg->pulsanteReportNC->abilitato());

    auto nc = nuovaNCDellaCommessa(*core->listaNC, *core->listaCommessa, job());
    ASSERT_NE(nc, nullptr);
    nc->setNumero("7");
    ASSERT_TRUE(nc->salva());
    const std::string id = nc->getId();
    // The pane is filled when the window is built, so an NC saved meanwhile appears, and its
    // report button is enabled, only after a rebuild.
    cg->ricostruisci();
    EXPECT_EQ(righe(cg->grigliaNC), (std::vector<std::vector<std::string>>{{"7", nc->getTipoTesto()}}));
    EXPECT_TRUE(cg->pulsanteReportNC->abilitato());

    // Without a row, and with Delete, nothing happens.
    EXPECT_TRUE(cg->onTastoNC(cg->grigliaNC, 86));
    EXPECT_FALSE(cg->onTastoNC(cg->grigliaNC, 46));
    const NCGUI* editor = finestra->registrazioneSistemaGUI->listaNCGUI->ncGUI;
    EXPECT_EQ(editor->getNC(), nullptr);

    ui::prova::simulaSelezione(cg->grigliaNC, 0);
    ui::prova::simulaTasto(cg->grigliaNC, 86);
    ASSERT_NE(editor->getNC(), nullptr);
    EXPECT_EQ(editor->getNC()->getId(), id);
    // Opening an NC must also bring it into view, which takes two steps: the tab of the main
    // window and the tab inside the registrations page.
    EXPECT_EQ(finestra->getSchede()->selezionata(), FinestraTotale::REGISTRAZIONI_SISTEMA);
    EXPECT_EQ(finestra->registrazioneSistemaGUI->getSchede()->selezionata(), RegistrazioneSistemaGUI::NON_CONFORMITA);

    // An NC that left the register meanwhile: said, not opened.
    cg->idNCRighe[0] = "2099_1";
    dialoghi->domande.clear();
    EXPECT_TRUE(cg->onTastoNC(cg->grigliaNC, 86));
    EXPECT_EQ(messaggi(), std::vector<std::string>{traduci("ERRORE") + " | " + traduci("NC_NON_TROVATA") + " 2099_1"});
}

}  // namespace
