// The batches of a material as the editors change them, without a window:
// which batch the row and the certificate window act on, when a batch may
// join the record, where certificates are copied, opened and set aside.

#include "support/ConNucleoFile.h"
#include "support/NomiNonValidi.h"

#include "gui/materiali/ModificaLotti.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatBase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives ModificaLotti against a real material list and then checks three things: the batches held
// by the material, the files in its folders, and the messages shown to the user. The usual path is
// iniziaCertificati to begin a pending batch, scegliFile to remember a path, allegaCertificato to
// copy it into the staging folder, and confermaLotto to put the batch in the record.
// ListaMatBase::salva then moves staged files into the item folder. A batch loaded by
// modificaLotto takes the place of the pending one as the current batch. Messages pile up in the
// fixture, so tests empty them just before the step whose messages they compare.
class ModificaLottiTest : public prova::ConNucleoFile {
protected:
    // The base SetUp comes first because it provides the core that the list and the editor are
    // built on. mostra is called here so that every test starts with a record shown, and the
    // messages are emptied last so that counts start from zero.
    void SetUp() override {
        prova::ConNucleoFile::SetUp();
        lista = std::make_unique<ListaMatBase>(&core);
        materiale = lista->nuovoMatBase();
        lotti = std::make_unique<ModificaLotti>(&core);
        lotti->mostra(materialeConLotti(materiale));
        messaggi.svuota();
    }

    // A file the user may pick, outside the data folder.
    std::string fileUtente(const std::string& nome, mode_t permessi = 0644) {
        const std::string percorso = tmp.sotto(nome);
        prova::scriviFile(percorso, "certificato " + nome);
        // chmod sets the mode exactly, whatever the process umask did to the file when it was
        // created.
        chmod(percorso.c_str(), permessi);
        return percorso;
    }
    // Picks the file and attaches it to the current batch.
    void allega(const std::string& nome) {
        // A free name comes back as the bare file name, which is then the label to attach. A
        // failed ASSERT leaves only this helper, so the calling test still runs on.
        const std::string etichetta = lotti->scegliFile(fileUtente(nome), "");
        ASSERT_EQ(etichetta, nome);
        ASSERT_TRUE(lotti->allegaCertificato(etichetta));
    }
    // A complete batch that joins the record.
    Lotto* lottoCompleto(const std::string& codice, const std::string& certificato) {
        // Begins a pending batch first, since attaching needs a current batch. Use it when no
        // batch is in edit: iniziaCertificati would then begin nothing and the certificate would
        // go to the edited batch.
        lotti->iniziaCertificati();
        allega(certificato);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(lotti->confermaLotto("DDT " + codice, codice, false));
        // A newly confirmed batch is put at the head of the list, so the front is the one just
        // made.
        return materiale->lotti.front();
    }
    std::vector<std::string> titoliMessaggi() const {
        std::vector<std::string> titoli;
        for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i) titoli.push_back(messaggi.getTitolo(i));
        return titoli;
    }

    std::unique_ptr<ListaMatBase> lista;
    MatBase* materiale = nullptr;
    std::unique_ptr<ModificaLotti> lotti;
};

TEST_F(ModificaLottiTest, ANewBatchNeedsDdtCodeAndOneCertificateAndGoesFirst) {
    // An older batch must already be there for the order to show: after the two accepted cases it
    // has to be the last of three.
    Lotto* vecchio = lottoCompleto("L0", "vecchio.pdf");
    messaggi.svuota();
    struct Caso {
        bool inizia;
        bool certificato;
        const char* ddt;
        const char* codice;
        bool accettato;
    };
    const Caso casi[] = {
        {false, false, "D1", "C1", false},  // nothing begun
        {true, false, "D1", "C1", false},   // no certificate
        {true, true, "", "C1", false},      // no DDT
        {true, true, "D1", "", false},      // no code
        {true, true, " ", " ", true},       // texts taken as typed
        {true, true, "D1", "C1", true},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(n);
        // Each case gets its own editor, so a batch left pending by a refusal cannot help the next
        // case. The material is shared, and its list grows from 1 to 3 over the loop.
        ModificaLotti modifica(&core);
        modifica.mostra(materialeConLotti(materiale));
        const std::size_t prima = materiale->lotti.size();
        if (c.inizia) modifica.iniziaCertificati();
        if (c.certificato) {
            // The number keeps names apart. Case 2 is refused after c2.pdf has been staged, and a
            // name the record already has would be turned down by scegliFile.
            const std::string nome = "c" + std::to_string(n) + ".pdf";
            ASSERT_EQ(modifica.scegliFile(fileUtente(nome), ""), nome);
            ASSERT_TRUE(modifica.allegaCertificato(nome));
        }
        // Emptied after the attachment, so that only what confermaLotto reports is compared.
        messaggi.svuota();
        EXPECT_EQ(modifica.confermaLotto(c.ddt, c.codice, true), c.accettato);
        if (c.accettato) {
            ASSERT_EQ(materiale->lotti.size(), prima + 1);
            EXPECT_EQ(materiale->lotti.front()->ddt, c.ddt);
            EXPECT_EQ(materiale->lotti.front()->codice, c.codice);
            EXPECT_TRUE(materiale->lotti.front()->esaurito);
            EXPECT_EQ(materiale->lotti.front()->indiceLegacy, -1);
            // Acceptance hands the batch to the record, and the editor is left with neither a
            // pending batch nor one in edit.
            EXPECT_EQ(modifica.lottoCorrente(), nullptr);
            EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
        } else {
            EXPECT_EQ(materiale->lotti.size(), prima);
            EXPECT_EQ(testiMessaggi(), std::vector<std::string>{traduci("QUESTO_LOTTO_FORM_ERRATTO")});
            EXPECT_EQ(titoliMessaggi(), std::vector<std::string>{traduci("ERRORE")});
            // Case 0 never began a batch, so there is none to keep; the other refused cases must
            // still have theirs, so the user can complete it and try again.
            EXPECT_EQ(modifica.lottoNuovo() != nullptr, c.inizia);  // a refusal keeps the batch
        }
        ++n;
    }
    EXPECT_EQ(materiale->lotti.back(), vecchio);
}

TEST_F(ModificaLottiTest, DeleteLoadsABatchThatPlusChangesInPlace) {
    lottoCompleto("A", "a.pdf");
    Lotto* b = lottoCompleto("B", "b.pdf");
    // B was added last and so stands at 0, which puts A at 1.
    ASSERT_EQ(materiale->lotti[0], b);

    // With two batches the valid rows are 0 and 1, so 2 is the first past the end. A bad row gives
    // null and puts nothing in edit.
    EXPECT_EQ(lotti->modificaLotto(2), nullptr);
    EXPECT_EQ(lotti->modificaLotto(-1), nullptr);
    EXPECT_EQ(lotti->lottoInModifica(), nullptr);
    ASSERT_EQ(lotti->modificaLotto(1), materiale->lotti[1]);
    Lotto* a = lotti->lottoInModifica();
    EXPECT_EQ(a->codice, "A");

    EXPECT_FALSE(lotti->confermaLotto("", "A2", true));  // refused: the batch keeps its values
    EXPECT_EQ(a->ddt, "DDT A");
    EXPECT_EQ(lotti->lottoInModifica(), a);
    EXPECT_TRUE(lotti->confermaLotto("DDT A2", "A2", true));
    ASSERT_EQ(materiale->lotti.size(), 2u);
    // The same object stays at position 1 and the size stays 2: confirming a batch in edit neither
    // moves it to the front nor adds another.
    EXPECT_EQ(materiale->lotti[1], a);
    EXPECT_EQ(a->codice, "A2");
    EXPECT_TRUE(a->esaurito);
    // The last column carries "esaurito" only for A, confirmed with true; B was confirmed with
    // false and shows an empty text.
    EXPECT_EQ(ModificaLotti::righeLotti(materiale->lotti),
              (std::vector<std::vector<std::string>>{{"DDT B", "B", "1", ""}, {"DDT A2", "A2", "1", "esaurito"}}));
}

TEST_F(ModificaLottiTest, ABatchInEditWinsOverAPendingOneWhichTheNextAddDrops) {
    Lotto* a = lottoCompleto("A", "a.pdf");
    lotti->iniziaCertificati();
    Lotto* pendente = lotti->lottoNuovo();
    ASSERT_NE(pendente, nullptr);
    lotti->modificaLotto(0);
    // Both batches exist now. The current one must be the batch in edit, otherwise the certificate
    // below would land in the pending batch.
    EXPECT_EQ(lotti->lottoCorrente(), a);
    lotti->iniziaCertificati();  // a batch in edit: no new batch begun
    EXPECT_EQ(lotti->lottoNuovo(), pendente);
    allega("a2.pdf");
    EXPECT_EQ(a->certColata, (std::vector<std::string>{"a.pdf", "a2.pdf"}));
    EXPECT_TRUE(lotti->confermaLotto("D", "A", false));
    // Confirming the edited batch also clears the pending one, which never joins the record: the
    // list still holds one batch.
    EXPECT_EQ(lotti->lottoNuovo(), nullptr);
    EXPECT_EQ(materiale->lotti.size(), 1u);
}

TEST_F(ModificaLottiTest, CertificatesButtonTwiceBeginsAFreshBatch) {
    lotti->iniziaCertificati();
    allega("primo.pdf");
    // The second call replaces the pending batch and its list of names, but does not undo the copy
    // already made in the staging folder.
    lotti->iniziaCertificati();
    ASSERT_NE(lotti->lottoNuovo(), nullptr);
    EXPECT_TRUE(lotti->lottoNuovo()->certColata.empty());
    EXPECT_TRUE(prova::esiste(materiale->cartellaTmp() + "primo.pdf"));  // the file stays
}

TEST_F(ModificaLottiTest, AnotherRecordDropsTheBatchesBegunOnThePreviousOne) {
    Lotto* a = lottoCompleto("A", "a.pdf");
    lotti->modificaLotto(0);
    lotti->iniziaCertificati();
    // mostra returns whether the record changed. For the same material it returns false and keeps
    // the batch in edit, so showing the record again does not interrupt the user's work.
    EXPECT_FALSE(lotti->mostra(materialeConLotti(materiale)));  // the same record
    EXPECT_EQ(lotti->lottoInModifica(), a);

    MatBase* altro = lista->nuovoMatBase();
    // The old record is left with both a batch in edit and a chosen file, so that the switch has
    // each of them to drop.
    lotti->modificaLotto(0);
    ASSERT_EQ(lotti->scegliFile(fileUtente("x.pdf"), ""), "x.pdf");
    EXPECT_TRUE(lotti->mostra(materialeConLotti(altro)));
    EXPECT_EQ(lotti->lottoCorrente(), nullptr);
    EXPECT_EQ(lotti->percorsoScelto(), "");
    EXPECT_FALSE(lotti->confermaLotto("D", "C", false));  // "+" has nothing to act on
    EXPECT_FALSE(lotti->allegaCertificato("x.pdf"));
    // After a switch the sequence starts again from here; the two calls above returned false
    // because there was no current batch.
    lotti->iniziaCertificati();
    allega("x.pdf");
    EXPECT_TRUE(prova::esiste(altro->cartellaTmp() + "x.pdf"));  // in the shown record's folder
    EXPECT_FALSE(prova::esiste(materiale->cartellaTmp() + "x.pdf"));
    // An empty MaterialeConLotti counts as a change of record too, and drops the batch just begun.
    EXPECT_TRUE(lotti->mostra(MaterialeConLotti{}));
    EXPECT_EQ(lotti->lottoCorrente(), nullptr);
}

TEST_F(ModificaLottiTest, ACertificateIsCopiedIntoTheStagingFolderWithoutExecutePermission) {
    lotti->iniziaCertificati();
    // The source has its execute bits set, so a copy that kept the mode would fail the check
    // below.
    const std::string sorgente = fileUtente("colata.sh", 0755);
    EXPECT_EQ(lotti->scegliFile(sorgente, "vecchia"), "colata.sh");
    EXPECT_EQ(lotti->percorsoScelto(), sorgente);
    EXPECT_TRUE(lotti->allegaCertificato("colata.sh"));
    // Attaching uses up the choice, so the same path is not taken again by a later call.
    EXPECT_EQ(lotti->percorsoScelto(), "");
    EXPECT_EQ(lotti->lottoNuovo()->certColata, std::vector<std::string>{"colata.sh"});
    const std::string copia = materiale->cartellaTmp() + "colata.sh";
    EXPECT_EQ(prova::leggiFile(copia), "certificato colata.sh");
    struct stat st;
    ASSERT_EQ(stat(copia.c_str(), &st), 0);
    // 0111 covers the execute bits of owner, group and others: 0755 would leave 0111 here, while a
    // mode such as 0644 leaves 0.
    EXPECT_EQ(st.st_mode & 0111, 0u);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(ModificaLottiTest, ChoosingAFileKeepsTheLabelOnCancelAndRefusesANameTheRecordHas) {
    lottoCompleto("A", "salvato.pdf");
    ASSERT_TRUE(lista->salva());  // salvato.pdf moves into the item folder
    ASSERT_TRUE(prova::esiste(materiale->cartella() + "salvato.pdf"));
    // Puts a file one level below the item folder, to show that a name is taken even when it is
    // used only in a subfolder.
    prova::scriviFile(materiale->cartella() + "sotto/annidato.pdf", "x");
    lotti->iniziaCertificati();
    allega("in_attesa.pdf");
    messaggi.svuota();

    struct Caso {
        const char* nome;
        const char* etichetta;
    };
    const Caso casi[] = {
        {"salvato.pdf", ""},     // in the item folder
        {"in_attesa.pdf", ""},   // in the staging folder
        {"annidato.pdf", ""},    // in a subfolder
        {"Salvato.pdf", "Salvato.pdf"},  // names are compared exactly
        {"nuovo.pdf", "nuovo.pdf"},
    };
    for (const Caso& c : casi) {
        messaggi.svuota();
        // A refused name returns an empty label, not the previous "prima". That differs from a
        // cancelled choice, which keeps the label it was given.
        EXPECT_EQ(lotti->scegliFile(fileUtente(c.nome), "prima"), c.etichetta) << c.nome;
        const bool rifiutato = std::string(c.etichetta).empty();
        EXPECT_EQ(testiMessaggi(), rifiutato ? std::vector<std::string>{traduci(
                                                   "ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA")}
                                             : std::vector<std::string>{})
            << c.nome;
    }
    // Cancelled: the label stays, the choice goes, and "+" then reports it.
    messaggi.svuota();
    EXPECT_EQ(lotti->scegliFile("", "nuovo.pdf"), "nuovo.pdf");
    EXPECT_EQ(lotti->percorsoScelto(), "");
    // True means that the request was handled, not that a certificate was attached. The failed
    // copy is known only from the message and from the unchanged list below.
    EXPECT_TRUE(lotti->allegaCertificato("nuovo.pdf"));
    EXPECT_EQ(testiMessaggi(), std::vector<std::string>{traduci("FILE_NON_COPIA_CORRET")});
    EXPECT_EQ(lotti->lottoNuovo()->certColata, std::vector<std::string>{"in_attesa.pdf"});
    EXPECT_FALSE(lotti->allegaCertificato(""));  // an empty label does nothing
}

// The chosen file's bare name becomes the certificate's name in the
// material's folders. A choice with no plain name there is refused at once;
// one whose name is plain but whose file is not there fails at the copy;
// either way the user is told and nothing is attached.
TEST_F(ModificaLottiTest, AChoiceWithoutAPlainFileNameAttachesNothing) {
    // There must be a current batch, so that the name or the copy is the only reason left for a
    // refusal.
    lotti->iniziaCertificati();
    const std::string scelti = tmp.sotto("scelti");
    // What a name cut at its NUL would copy.
    prova::scriviFile(scelti + "/x", "altro file");
    // Listings taken before the attempts and compared at the end, one outside the data folder and
    // one inside the program's own tree, so a stray copy shows up in either place.
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    const std::vector<std::string> dentro = prova::fuoriDa(zuvidiVA(), "");
    for (const prova::NomeNonValido& c : prova::nomiNonValidi()) {
        SCOPED_TRACE(c.descrizione);
        // Each text is tried as the whole path and as the last part of a path in an existing
        // folder.
        for (const std::string& percorso : {c.testo, scelti + "/" + c.testo}) {
            messaggi.svuota();
            const std::string etichetta = lotti->scegliFile(percorso, "prima");
            // An empty label means that the choice was already refused with its message. Going on
            // to attach only otherwise gives exactly one message on both routes.
            if (!etichetta.empty()) lotti->allegaCertificato(etichetta);
            EXPECT_EQ(testiMessaggi(), std::vector<std::string>{traduci("FILE_NON_COPIA_CORRET")});
        }
    }
    EXPECT_TRUE(lotti->lottoNuovo()->certColata.empty());
    EXPECT_EQ(prova::fuoriDa(zuvidiVA(), ""), dentro);
    // A file at the root lies outside both listings, so it is looked for by itself.
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);
}

TEST_F(ModificaLottiTest, OnlyARegularFileIsTakenIn) {
    lotti->iniziaCertificati();
    const std::string fifo = tmp.sotto("fifo.pdf");
    // Opening a FIFO for reading normally waits for a writer, so a copy that did not check the
    // file type first could hang here instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The choice looks at the name, which is acceptable; the kind of file is refused only at the
    // copy.
    ASSERT_EQ(lotti->scegliFile(fifo, ""), "fifo.pdf");
    EXPECT_TRUE(lotti->allegaCertificato("fifo.pdf"));
    EXPECT_EQ(testiMessaggi(), std::vector<std::string>{traduci("FILE_NON_COPIA_CORRET")});
    EXPECT_TRUE(lotti->lottoNuovo()->certColata.empty());
    EXPECT_FALSE(prova::esiste(materiale->cartellaTmp() + "fifo.pdf"));
}

TEST_F(ModificaLottiTest, ViewingOpensFromTheItemFolderElseTheStagingFolderAndNothingElse) {
    Lotto* a = lottoCompleto("A", "salvato.pdf");
    ASSERT_TRUE(lista->salva());
    lotti->modificaLotto(0);
    allega("attesa.pdf");
    // The names from here on are written straight into the batch, because allega attaches only
    // after a successful choice and copy. The batch ends with five names: one saved, one staged
    // and three that must not open.
    a->certColata.push_back("sparito.pdf");
    // The link's target normally exists, so this case is refused for being a link and not for a
    // missing file.
    ASSERT_EQ(symlink("/etc/passwd", (materiale->cartellaTmp() + "collegato.pdf").c_str()), 0);
    a->certColata.push_back("collegato.pdf");
    a->certColata.push_back("../fuori.pdf");
    // Confirming ends the edit, so the check after apriLotto shows that viewing itself puts the
    // batch in edit.
    ASSERT_TRUE(lotti->confermaLotto("D", "A", false));
    messaggi.svuota();

    // The paths come back in the order of the batch's names. Names that cannot be opened are left
    // out and get one message each, without stopping the rest.
    EXPECT_EQ(lotti->apriLotto(0), (std::vector<std::string>{materiale->cartella() + "salvato.pdf",
                                                              materiale->cartellaTmp() + "attesa.pdf"}));
    EXPECT_EQ(lotti->lottoInModifica(), a);  // V makes it the batch in edit
    const std::string nonTrovato = traduci("CERTIFICATO_NON_ESISTE_O_DANEGGIATO");
    EXPECT_EQ(testiMessaggi(), (std::vector<std::string>{nonTrovato + "\nsparito.pdf",
                                                         nonTrovato + "\ncollegato.pdf",
                                                         nonTrovato + "\n../fuori.pdf"}));

    messaggi.svuota();
    EXPECT_EQ(lotti->apriCertificato(1), materiale->cartellaTmp() + "attesa.pdf");
    EXPECT_EQ(lotti->apriCertificato(2), "");
    // Row 2 names a missing file and is reported, while row 9 is past the end and gives an empty
    // path silently. That is why one message is expected.
    EXPECT_EQ(lotti->apriCertificato(9), "");
    EXPECT_EQ(testiMessaggi(), std::vector<std::string>{nonTrovato + "\nsparito.pdf"});
    EXPECT_TRUE(lotti->apriLotto(7).empty());
}

TEST_F(ModificaLottiTest, ARemovedCertificateLeavesTheBatchAtOnceAndItsSavedFileAtTheNextSave) {
    Lotto* a = lottoCompleto("A", "salvato.pdf");
    ASSERT_TRUE(lista->salva());
    lotti->modificaLotto(0);
    allega("attesa.pdf");
    a->certColata.push_back("manca.pdf");
    const std::string salvato = materiale->cartella() + "salvato.pdf";

    // The list shifts up after each removal, so index 0 takes salvato.pdf, then attesa.pdf, then
    // manca.pdf, and finally finds nothing.
    ASSERT_TRUE(lotti->eliminaCertificato(0));  // saved: waits for the save
    EXPECT_EQ(a->certColata, (std::vector<std::string>{"attesa.pdf", "manca.pdf"}));
    EXPECT_TRUE(prova::esiste(salvato));
    // The name waits here until a save succeeds, since the list on disk still refers to the file.
    EXPECT_EQ(materiale->certificatiTolti, std::vector<std::string>{"salvato.pdf"});
    ASSERT_TRUE(lotti->eliminaCertificato(0));  // only staged: gone now, with its staging folder
    EXPECT_FALSE(prova::esiste(materiale->cartellaTmp()));
    EXPECT_TRUE(lotti->eliminaCertificato(0));  // found nowhere: only the name goes
    EXPECT_TRUE(a->certColata.empty());
    EXPECT_FALSE(lotti->eliminaCertificato(0));

    // A failed save keeps the file the saved list still names.
    chmod(archivio().c_str(), 0555);
    // The result is kept so that the folder's permissions are put back before any check can end
    // the test. The save may succeed despite the mode, for instance when run as root, so the file
    // is checked only after a failure.
    const bool scritto = lista->salva();
    chmod(archivio().c_str(), 0755);
    if (!scritto) {
        EXPECT_TRUE(prova::esiste(salvato));
    }
    ASSERT_TRUE(lista->salva());
    EXPECT_FALSE(prova::esiste(salvato));
    // The saved file is not erased but renamed, with "_deleted" put before the extension.
    EXPECT_TRUE(prova::esiste(materiale->cartella() + "salvato_deleted.pdf"));
    EXPECT_TRUE(materiale->certificatiTolti.empty());
}

TEST_F(ModificaLottiTest, AFileAnotherBatchStillNamesStays) {
    Lotto* a = lottoCompleto("A", "comune.pdf");
    ASSERT_TRUE(lista->salva());
    Lotto* b = new Lotto();
    b->certColata = {"comune.pdf"};
    // Appended at the end, so A stays at row 0 for the call below.
    materiale->lotti.push_back(b);
    lotti->modificaLotto(0);
    ASSERT_EQ(lotti->lottoInModifica(), a);
    ASSERT_TRUE(lotti->eliminaCertificato(0));
    // The name leaves A but is not queued, because B still uses it; the save that follows
    // therefore has nothing to set aside.
    EXPECT_TRUE(materiale->certificatiTolti.empty());
    ASSERT_TRUE(lista->salva());
    EXPECT_TRUE(prova::esiste(materiale->cartella() + "comune.pdf"));
}

TEST_F(ModificaLottiTest, DeletionQuestion) {
    // Both sides take their words from the translations, so this checks how the question is put
    // together, including the blank after the line break.
    EXPECT_EQ(ModificaLotti::domandaEliminaCertificato(*lingua),
              traduci("CANC_CERT_COLATA") + "?\n " + traduci("OPERAZIONE_IRREVERS"));
}

}  // namespace
