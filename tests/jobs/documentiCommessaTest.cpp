// The files attached to a job, without a window: where a listed name is
// found, how a chosen file is copied in, how a removed one goes aside, the
// warehouse certificate entries, and the records that follow a removal.

#include "ConCommessa.h"
#include "support/NomiNonValidi.h"

#include "jobs/documentiCommessa.h"
#include "platform/os/Sistema.h"
#include "procedures/Controllo.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The helpers add the name straight to the folder path, so they count on both folder getters
// ending in a separator; with no name they give the folder itself.
class DocumentiCommessaTest : public prova::ConCommessa {
protected:
    std::string report(const std::string& nome = "") const { return commessa->cartellaReport() + nome; }
    std::string tmpJob(const std::string& nome = "") const { return commessa->cartellaTmp() + nome; }
    // The result of os::leggiFile is dropped, so a failed read is not reported here. Callers
    // compare with non-empty text, which an empty result cannot match.
    static std::string leggi(const std::string& percorso) {
        std::string contenuto;
        os::leggiFile(percorso, contenuto);
        return contenuto;
    }
};

TEST_F(DocumentiCommessaTest, LocatesTheReportFolderFirstThenTmpAndOnlyPlainRegularFiles) {
    prova::scriviFile(report("entrambi.pdf"), "report");
    prova::scriviFile(tmpJob("entrambi.pdf"), "tmp");
    prova::scriviFile(tmpJob("solo_tmp.pdf"), "tmp");
    prova::scriviFile(tmp.sotto("fuori.pdf"), "fuori");
    // Both setup steps are asserted because the cases below expect an empty result for these two
    // names. Had the folder or the link not been made, those cases would pass without testing
    // anything.
    ASSERT_TRUE(os::creaCartella(report("cartella")));
    ASSERT_EQ(0, symlink(tmp.sotto("fuori.pdf").c_str(), report("collegamento.pdf").c_str()));

    // An empty string is the answer for not found. entrambi.pdf lies in both folders with
    // different text and the report path must win; solo_tmp.pdf shows the fall back to tmp.
    // Folders, names with .. and the empty name all count as not found.
    const struct {
        std::string nome;
        std::string atteso;
    } casi[] = {
        {"entrambi.pdf", report("entrambi.pdf")},
        {"solo_tmp.pdf", tmpJob("solo_tmp.pdf")},
        {"manca.pdf", ""},
        {"", ""},
        {"cartella", ""},
        {"tmp", ""},
        {"../2014_3/entrambi.pdf", ""},
        {"..", ""},
        {"collegamento.pdf", ""},  // leads out of the job's folder
    };
    for (const auto& caso : casi)
        EXPECT_EQ(localizzaDocumento(*commessa, caso.nome), caso.atteso) << caso.nome;
}

TEST_F(DocumentiCommessaTest, CopiesAChosenFileVerifiedIntoTmpAndNeverOverANameTheJobHas) {
    const std::string sorgente = tmp.sotto("scelto.pdf");
    prova::scriviFile(sorgente, "nuovo");
    // annidato.pdf lies in a subfolder of the report folder, yet a copy under that plain name must
    // be refused: the check for a taken name looks below the top level too.
    prova::scriviFile(report("stampe/annidato.pdf"), "vecchio");
    prova::scriviFile(report("report_PSald.pdf"), "vecchio");
    prova::scriviFile(report("tolto_deleted.pdf"), "vecchio");
    prova::scriviFile(tmpJob("in_tmp.pdf"), "vecchio");

    // Two kinds of refusal are kept apart. nomeEsistente means the job already has the name;
    // nonCopiato covers a name with a slash, a source that is missing or empty, and a source that
    // is a folder (tmp.sotto("") is the temporary folder itself).
    const struct {
        std::string sorgente;
        std::string nome;
        EsitoCopia atteso;
    } casi[] = {
        {sorgente, "scelto.pdf", EsitoCopia::copiato},
        {sorgente, "annidato.pdf", EsitoCopia::nomeEsistente},
        {sorgente, "report_PSald.pdf", EsitoCopia::nomeEsistente},
        {sorgente, "tolto_deleted.pdf", EsitoCopia::nomeEsistente},
        {sorgente, "in_tmp.pdf", EsitoCopia::nomeEsistente},
        {sorgente, "a/b.pdf", EsitoCopia::nonCopiato},
        {tmp.sotto("manca.pdf"), "manca.pdf", EsitoCopia::nonCopiato},
        {"", "vuoto.pdf", EsitoCopia::nonCopiato},
        {tmp.sotto(""), "cartella.pdf", EsitoCopia::nonCopiato},
    };
    for (const auto& caso : casi) EXPECT_EQ(copiaNelTmp(*commessa, caso.sorgente, caso.nome), caso.atteso) << caso.nome;

    EXPECT_EQ(leggi(tmpJob("scelto.pdf")), "nuovo");
    // Nothing present was written over, nothing half-made was left.
    EXPECT_EQ(leggi(tmpJob("in_tmp.pdf")), "vecchio");
    EXPECT_EQ(leggi(report("report_PSald.pdf")), "vecchio");
    // A refused or failed copy must leave no entry in tmp, not even an empty file. in_tmp.pdf is
    // absent from this list because the setup put it there.
    for (const char* nome : {"annidato.pdf", "report_PSald.pdf", "tolto_deleted.pdf", "manca.pdf", "vuoto.pdf"})
        EXPECT_FALSE(os::esisteNome(tmpJob(nome))) << nome;
}

// A document's name comes from the file the user picked or from the job's
// file, and is joined to the job's folders.
TEST_F(DocumentiCommessaTest, ANameThatIsNoFileNameIsNeitherFoundNorCopiedNorTakenOff) {
    const std::string sorgente = tmp.sotto("scelto.pdf");
    prova::scriviFile(sorgente, "nuovo");
    // The two files named x hold different text, so the checks after the loop can tell if an
    // invalid name led to either of them being replaced or removed.
    prova::scriviFile(report("x"), "r");
    prova::scriviFile(tmpJob("x"), "t");
    // Taken after the setup writes and before the first invalid name, so the equal list after the
    // loop shows that the calls changed nothing it covers.
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    for (const prova::NomeNonValido& c : prova::nomiNonValidi()) {
        SCOPED_TRACE(c.descrizione);
        EXPECT_EQ(localizzaDocumento(*commessa, c.testo), "");
        EXPECT_EQ(copiaNelTmp(*commessa, sorgente, c.testo), EsitoCopia::nonCopiato);
        EXPECT_FALSE(ritiraDocumento(*commessa, c.testo));
    }
    // A refused name must not be queued either, or the next save would act on it.
    EXPECT_TRUE(commessa->fileDaRitirare.empty());
    EXPECT_EQ(leggi(report("x")), "r");
    EXPECT_EQ(leggi(tmpJob("x")), "t");
    EXPECT_FALSE(os::esisteNome(tmpJob("a")));
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);

    // Windows-1252 text that is no UTF-8 is a name like any other.
    EXPECT_EQ(copiaNelTmp(*commessa, sorgente, prova::nomeNonUtf8), EsitoCopia::copiato);
    EXPECT_EQ(localizzaDocumento(*commessa, prova::nomeNonUtf8), tmpJob(prova::nomeNonUtf8));
    EXPECT_EQ(prova::leggiFile(tmpJob(prova::nomeNonUtf8Nativo)), "nuovo");
}

// A staged file, no record's yet, goes at once and leaves nothing in the
// staging folder (a copy set aside there would be filed by the next save);
// a saved one waits for the save that stops naming it.
TEST_F(DocumentiCommessaTest, ATmpFileGoesAtOnceAReportFileWaitsForTheSave) {
    prova::scriviFile(tmpJob("nuovo.pdf"), "t");
    prova::scriviFile(report("salvato.pdf"), "r");

    EXPECT_TRUE(ritiraDocumento(*commessa, "nuovo.pdf"));
    EXPECT_FALSE(os::esisteNome(tmpJob("nuovo.pdf")));
    EXPECT_FALSE(os::esisteNome(tmpJob("nuovo_deleted.pdf")));
    // nuovo.pdf was the one file staged, so its removal also takes away the tmp folder left empty.
    EXPECT_FALSE(os::esisteNome(tmpJob("")));

    EXPECT_TRUE(ritiraDocumento(*commessa, "salvato.pdf"));
    // The report file stays on disk and its name alone is queued in fileDaRitirare.
    EXPECT_TRUE(os::eFile(report("salvato.pdf")));
    EXPECT_EQ(commessa->fileDaRitirare, std::vector<std::string>{"salvato.pdf"});

    // A name that is missing, empty or outside the folder returns false and leaves the queue at
    // its one entry.
    for (const char* nome : {"manca.pdf", "", "../salvato.pdf"}) EXPECT_FALSE(ritiraDocumento(*commessa, nome)) << nome;
    EXPECT_EQ(commessa->fileDaRitirare.size(), 1u);
}

// An entry reads Magazzino->(id) and then names parted by commas, where id is a folder below
// MaterialiBase. So "Magazzino->(12) b.pdf, c.pdf" gives the path of 12/b.pdf and reports c.pdf as
// missing.
TEST_F(DocumentiCommessaTest, WarehouseEntriesNameTheBaseMaterialsFilesOnly) {
    const std::string zuvidiva = zuvidiVA();
    prova::scriviFile(zuvidiva + "/MaterialiBase/12/a.pdf", "a");
    prova::scriviFile(zuvidiva + "/MaterialiBase/12/b.pdf", "b");
    // This file really exists one level above folder 12, so joining "../segreto.pdf" to that
    // folder would reach it. The table below expects it among the missing names instead.
    prova::scriviFile(zuvidiva + "/MaterialiBase/segreto.pdf", "s");

    EXPECT_TRUE(eVoceMagazzino("Magazzino->(12) a.pdf"));
    // The prefix is matched with its case: a small m makes it an ordinary name.
    EXPECT_FALSE(eVoceMagazzino("magazzino->(12) a.pdf"));
    EXPECT_FALSE(eVoceMagazzino("cert.pdf"));
    // The comma and space at the end must not add an empty third name.
    const VoceMagazzino letta = leggiVoceMagazzino("Magazzino->(12) a.pdf, b.pdf, ");
    EXPECT_EQ(letta.id, "12");
    EXPECT_EQ(letta.nomi, (std::vector<std::string>{"a.pdf", "b.pdf"}));

    // An id that is empty or holds .. yields no path, even for a.pdf, which exists in 12. The
    // names come back in mancanti as they were written.
    const struct {
        std::string voce;
        std::vector<std::string> file;
        std::vector<std::string> mancanti;
    } casi[] = {
        {"Magazzino->(12) a.pdf, b.pdf",
         {zuvidiva + "/MaterialiBase/12/a.pdf", zuvidiva + "/MaterialiBase/12/b.pdf"},
         {}},
        {"Magazzino->(12) b.pdf, c.pdf", {zuvidiva + "/MaterialiBase/12/b.pdf"}, {"c.pdf"}},
        {"Magazzino->(12) ../segreto.pdf", {}, {"../segreto.pdf"}},
        {"Magazzino->(..) segreto.pdf", {}, {"segreto.pdf"}},
        {"Magazzino->(12/..) a.pdf", {}, {"a.pdf"}},
        {"Magazzino->() a.pdf", {}, {"a.pdf"}},
    };
    for (const auto& caso : casi) {
        // A fresh list for each entry, so missing names of one case cannot show up in the next.
        std::vector<std::string> mancanti;
        EXPECT_EQ(fileVoceMagazzino(zuvidiva, caso.voce, mancanti), caso.file) << caso.voce;
        EXPECT_EQ(mancanti, caso.mancanti) << caso.voce;
    }
}

TEST_F(DocumentiCommessaTest, RecordsPointingIntoAListFollowTheRemovalAcrossAllMarks) {
    // Heat certificate 1 of four leaves: 1 -> -1, 2 -> 1, 3 -> 2, 0 and -1 stay.
    Marca* m1 = nuovaMarca("M1");
    Marca* m2 = nuovaMarca("M2");
    const int prima[] = {0, 1, 2, 3, -1};
    const int dopo[] = {0, -1, 1, 2, -1};
    std::vector<Posizione*> posizioni;
    for (int i = 0; i < 5; ++i) {
        // Positions 0 to 2 go to M1, 3 and 4 to M2, so the renumbering has to visit both marks to
        // pass.
        Posizione* p = nuovaPosizione(i < 3 ? m1 : m2);
        p->setIndiceCertColata(prima[i]);
        posizioni.push_back(p);
    }
    m1->trattamenti.resize(2);
    m2->trattamenti.resize(1);
    m1->trattamenti[0].indiceCert = 0;
    m1->trattamenti[1].indiceCert = 2;
    m2->trattamenti[0].indiceCert = 1;
    Giunto* g1 = nuovoGiunto(m1);
    Giunto* g2 = nuovoGiunto(m2);
    // Controls are appended, so the order of the calls below fixes the places checked at the end:
    // g1 holds (0, 3) and (1, -1), g2 holds (2, 1).
    auto controllo = [](Giunto* g, int verbale, int riparazione) {
        auto c = std::make_unique<Controllo>();
        c->indiceVerbale = verbale;
        c->indiceVerbaleRiparazione = riparazione;
        g->controlli.push_back(std::move(c));
    };
    controllo(g1, 0, 3);
    controllo(g1, 1, -1);
    controllo(g2, 2, 1);

    rinumeraCertificatiColata(*commessa, 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(posizioni[i]->getIndiceCertColata(), dopo[i]) << i;

    // Each list has its own renumbering. Had the heat certificate call above touched treatments
    // too, the 2 would go to 1 there and to -1 here, and the check for 1 would fail.
    rinumeraCertificatiTrattamento(*commessa, 1);
    EXPECT_EQ(m1->trattamenti[0].indiceCert, 0);
    EXPECT_EQ(m1->trattamenti[1].indiceCert, 1);
    EXPECT_EQ(m2->trattamenti[0].indiceCert, -1);

    // The repair report points into the same list and follows it too.
    rinumeraVerbaliCND(*commessa, 1);
    EXPECT_EQ(g1->controlli[0]->indiceVerbale, 0);
    EXPECT_EQ(g1->controlli[0]->indiceVerbaleRiparazione, 2);
    EXPECT_EQ(g1->controlli[1]->indiceVerbale, -1);
    EXPECT_EQ(g2->controlli[0]->indiceVerbale, 1);
    EXPECT_EQ(g2->controlli[0]->indiceVerbaleRiparazione, -1);
}

}  // namespace
