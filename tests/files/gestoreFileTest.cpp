#include "support/TestSupport.h"
#include "files/gestoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class GestoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        gf.impostaFileLog(tmp.sotto("gestoreFile.log"));
        base = tmp.sotto("lavoro");
        mkdir(base.c_str(), 0755);
    }

    std::string p(const std::string& relativo) const { return base + "/" + relativo; }
    std::string log() const { return prova::leggiFile(tmp.sotto("gestoreFile1.log")); }
    std::vector<std::string> righeLog() const {
        std::vector<std::string> righe;
        const std::string testo = log();
        std::size_t inizio = 0, fine;
        while ((fine = testo.find("\r\n", inizio)) != std::string::npos) {
            righe.push_back(testo.substr(inizio, fine - inizio));
            inizio = fine + 2;
        }
        EXPECT_EQ(inizio, testo.size()) << "every line ends with CR LF";
        return righe;
    }
    // A line is "dd/mm/yyyy h:mm", one blank, then the text.
    static std::string dopoData(const std::string& riga) {
        const std::size_t spazio = riga.find(' ');
        const std::size_t dopo = riga.find_first_not_of("0123456789:", spazio + 1);
        EXPECT_EQ(riga.substr(dopo, 1), " ");
        EXPECT_NE(riga.substr(dopo + 1, 1), " ");
        return riga.substr(dopo + 1);
    }
    static void impostaData(const std::string& percorso, time_t data) {
        struct timespec tempi[2] = {{data, 0}, {data, 0}};
        utimensat(AT_FDCWD, percorso.c_str(), tempi, 0);
    }

    prova::CartellaTemporanea tmp;
    std::string base;
    gestoreFile gf;
};

TEST(GestoreFileLog, NumberedFileChosenAtTheMiBBoundary) {
    prova::CartellaTemporanea tmp;
    const std::string base = tmp.sotto("gestoreFile.log");
    gestoreFile a;
    a.impostaFileLog(base);
    EXPECT_EQ(a.percorsoLog, tmp.sotto("gestoreFile1.log"));

    prova::scriviFile(tmp.sotto("gestoreFile1.log"), std::string(1048576, 'x'));
    gestoreFile b;
    b.impostaFileLog(base);
    EXPECT_EQ(b.percorsoLog, tmp.sotto("gestoreFile1.log"));

    prova::scriviFile(tmp.sotto("gestoreFile1.log"), std::string(1048577, 'x'));
    gestoreFile c;
    c.impostaFileLog(base);
    EXPECT_EQ(c.percorsoLog, tmp.sotto("gestoreFile2.log"));

    prova::scriviFile(tmp.sotto("gestoreFile2.log"), std::string(1048577, 'x'));
    prova::scriviFile(tmp.sotto("gestoreFile3.log"), std::string(10, 'x'));
    gestoreFile d;
    d.impostaFileLog(base);
    EXPECT_EQ(d.percorsoLog, tmp.sotto("gestoreFile3.log"));

    d.creaCartella(tmp.sotto("x"), true);
    EXPECT_FALSE(prova::esiste(base));
}

TEST_F(GestoreFileTest, OperationLinesOnlyWithLogFlagFailureLinesAlways) {
    EXPECT_TRUE(gf.creaCartella(p("a"), false));
    EXPECT_TRUE(gf.creaCartella(p("b"), true));
    EXPECT_FALSE(gf.creaCartella(p("a"), false));
    EXPECT_FALSE(gf.eliminaCartellaVuota(p("manca"), true));

    const std::vector<std::string> righe = righeLog();
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(dopoData(righe[0]), "creaCartella(" + p("b") + ")");
    EXPECT_EQ(dopoData(righe[1]), "impossibile creare la cartella " + p("a"));
    EXPECT_EQ(dopoData(righe[2]), "eliminaCartellaVuota(" + p("manca") + ")");
    EXPECT_EQ(dopoData(righe[3]), "impossibile cancellare la cartella " + p("manca"));
    // Date, blank, unpadded hour.
    EXPECT_EQ(righe[0][2], '/');
    EXPECT_EQ(righe[0][5], '/');
    EXPECT_EQ(righe[0][10], ' ');

    ASSERT_EQ(gf.numeroErrori(), 2u);
    EXPECT_EQ(gf.getErrore(0), "impossibile creare la cartella " + p("a"));
    EXPECT_THROW(gf.getErrore(2), std::out_of_range);
}

TEST_F(GestoreFileTest, TestsOfMissingPathsAreAllFalse) {
    prova::scriviFile(p("f.txt"), "x");
    EXPECT_TRUE(gf.eFile(p("f.txt")));
    EXPECT_FALSE(gf.eCartella(p("f.txt")));
    EXPECT_TRUE(gf.eCartella(base));
    EXPECT_FALSE(gf.eFile(base));
    EXPECT_FALSE(gf.eFile(p("manca")));
    EXPECT_FALSE(gf.eCartella(p("manca")));
    EXPECT_FALSE(gf.eSolaLettura(p("manca")));
    chmod(p("f.txt").c_str(), 0444);
    EXPECT_TRUE(gf.eSolaLettura(p("f.txt")));
}

TEST_F(GestoreFileTest, DeletedRenameChain) {
    prova::scriviFile(p("a.txt"), "nuovo");
    prova::scriviFile(p("a_deleted.txt"), "vecchio");
    EXPECT_TRUE(gf.eliminaFile(p("a.txt"), false, true));
    EXPECT_EQ(prova::leggiFile(p("a_deleted_deleted.txt")), "nuovo");
    EXPECT_EQ(prova::leggiFile(p("a_deleted.txt")), "vecchio");
    EXPECT_FALSE(prova::esiste(p("a.txt")));
    EXPECT_EQ(dopoData(righeLog().at(0)), "eliminaFile(" + p("a.txt") + ",false)");
}

TEST_F(GestoreFileTest, NameWithoutExtensionGetsDeletedAppendedToItsOwnName) {
    mkdir(p("cartella.2024").c_str(), 0755);
    prova::scriviFile(p("cartella.2024/LEGGIMI"), "1");
    prova::scriviFile(p("cartella.2024/LEGGIMI_deleted"), "0");
    EXPECT_TRUE(gf.eliminaFile(p("cartella.2024/LEGGIMI"), false, false));
    EXPECT_EQ(prova::leggiFile(p("cartella.2024/LEGGIMI_deleted_deleted")), "1");
    EXPECT_EQ(prova::leggiFile(p("cartella.2024/LEGGIMI_deleted")), "0");
}

TEST(GestoreFileMessoDaParte, RecognisesTheNamesEliminaFileGives) {
    const struct {
        const char* nome;
        bool messoDaParte;
    } casi[] = {
        {"a_deleted.txt", true},   {"a_deleted_deleted.txt", true}, {"LEGGIMI_deleted", true},
        {"_deleted.pdf", true},    {"a.b_deleted.pdf", true},       {"a.txt", false},
        {"a_deleted.b.pdf", false}, {"a.txt_deleted", false},       {"deleted.pdf", false},
        {"a_Deleted.pdf", false},  {"", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(gestoreFile::eMessoDaParte(c.nome), c.messoDaParte);
    }
}

TEST_F(GestoreFileTest, DeleteFailuresCarryTheSystemCode) {
    EXPECT_FALSE(gf.eliminaFile(p("manca.pdf"), false, false));
    prova::scriviFile(p("ro.pdf"), "x");
    chmod(p("ro.pdf").c_str(), 0444);
    EXPECT_FALSE(gf.eliminaFile(p("ro.pdf"), true, false));
    EXPECT_TRUE(prova::esiste(p("ro.pdf")));
    ASSERT_EQ(gf.numeroErrori(), 2u);
    EXPECT_EQ(gf.getErrore(0), "impossibile cancellare il file " + p("manca.pdf") + " (error 2)");
    EXPECT_EQ(gf.getErrore(1), "impossibile cancellare il file " + p("ro.pdf") + " (error 5)");
    EXPECT_EQ(righeLog().size(), 2u);
}

TEST_F(GestoreFileTest, RenameMovesFoldersAndNeverReplaces) {
    mkdir(p("vecchia").c_str(), 0755);
    prova::scriviFile(p("vecchia/a.xml"), "a");
    EXPECT_TRUE(gf.rinomina(p("vecchia"), p("nuova"), true));
    EXPECT_EQ(prova::leggiFile(p("nuova/a.xml")), "a");
    EXPECT_FALSE(prova::esiste(p("vecchia")));
    EXPECT_EQ(dopoData(righeLog().at(0)), "rinomina(" + p("vecchia") + "," + p("nuova") + ")");

    mkdir(p("occupata").c_str(), 0755);
    prova::scriviFile(p("f.txt"), "f");
    EXPECT_FALSE(gf.rinomina(p("nuova"), p("occupata"), false));
    EXPECT_FALSE(gf.rinomina(p("f.txt"), p("nuova/a.xml"), false));
    EXPECT_FALSE(gf.rinomina(p("manca"), p("altro"), false));
    EXPECT_EQ(prova::leggiFile(p("nuova/a.xml")), "a");
    ASSERT_EQ(gf.numeroErrori(), 3u);
    EXPECT_EQ(gf.getErrore(0),
              "impossibile rinominare " + p("nuova") + " in " + p("occupata") + " (error 183)");
    EXPECT_EQ(gf.getErrore(2),
              "impossibile rinominare " + p("manca") + " in " + p("altro") + " (error 2)");
}

TEST_F(GestoreFileTest, FlushingAFolderIsLoggedAndAMissingOneFails) {
    mkdir(p("cartella").c_str(), 0755);
    EXPECT_TRUE(gf.sincronizza(p("cartella"), true));
    EXPECT_FALSE(gf.sincronizza(p("manca"), false));
    ASSERT_EQ(gf.numeroErrori(), 1u);
    EXPECT_EQ(gf.getErrore(0), "impossibile scrivere su disco " + p("manca") + " (error 2)");
    EXPECT_EQ(dopoData(righeLog().at(0)), "sincronizza(" + p("cartella") + ")");
}

TEST_F(GestoreFileTest, ConfrontaFileNeverMatchesUnreadableFiles) {
    prova::scriviFile(p("a"), "uguale");
    prova::scriviFile(p("b"), "uguale");
    prova::scriviFile(p("c"), "diverso");
    EXPECT_TRUE(gf.confrontaFile(p("a"), p("b")));
    EXPECT_FALSE(gf.confrontaFile(p("a"), p("c")));
    EXPECT_FALSE(gf.confrontaFile(p("manca1"), p("manca2")));
    EXPECT_FALSE(gf.confrontaFile(p("a"), p("manca")));
    EXPECT_FALSE(gf.confrontaFile(base, base));
}

TEST_F(GestoreFileTest, CopyIsVerifiedAndKeepsTheSourceTime) {
    prova::scriviFile(p("s.pdf"), "contenuto");
    impostaData(p("s.pdf"), 1000000000);
    EXPECT_TRUE(gf.copiaFile(p("s.pdf"), p("d.pdf"), false, true));
    EXPECT_EQ(prova::leggiFile(p("d.pdf")), "contenuto");
    struct stat st;
    stat(p("d.pdf").c_str(), &st);
    EXPECT_EQ(st.st_mtime, 1000000000);

    EXPECT_TRUE(gf.copiaFile(p("s.pdf"), p("e.pdf"), true, false));
    stat(p("e.pdf").c_str(), &st);
    EXPECT_GT(st.st_mtime, 1000000000);

    EXPECT_FALSE(gf.copiaFile(p("manca.pdf"), p("f.pdf"), false, false));
    ASSERT_EQ(gf.numeroErrori(), 1u);
    EXPECT_EQ(gf.getErrore(0).rfind(p("manca.pdf") + "->" + p("f.pdf") + " - ", 0), 0u);
    EXPECT_EQ(dopoData(righeLog().at(0)), "copiaFile(" + p("s.pdf") + "," + p("d.pdf") + ")");
}

TEST_F(GestoreFileTest, CopyWhenNewer) {
    prova::scriviFile(p("s.txt"), "nuovo");
    prova::scriviFile(p("d.txt"), "vecchio");
    impostaData(p("s.txt"), 2000000000);
    impostaData(p("d.txt"), 2000000000);
    EXPECT_TRUE(gf.copiaFileSePiuNuovo(p("s.txt"), p("d.txt"), false, true));
    EXPECT_EQ(prova::leggiFile(p("d.txt")), "vecchio");
    EXPECT_TRUE(righeLog().empty());

    impostaData(p("d.txt"), 1999999999);
    EXPECT_TRUE(gf.copiaFileSePiuNuovo(p("s.txt"), p("d.txt"), false, true));
    EXPECT_EQ(prova::leggiFile(p("d.txt")), "nuovo");
    EXPECT_EQ(dopoData(righeLog().at(0)),
              "copiaFileSePiuNuovo(" + p("s.txt") + "," + p("d.txt") + ")");

    EXPECT_TRUE(gf.copiaFileSePiuNuovo(p("s.txt"), p("nuovo.txt"), false, false));
    EXPECT_EQ(prova::leggiFile(p("nuovo.txt")), "nuovo");

    prova::scriviFile(p("Thumbs.db"), "x");
    EXPECT_TRUE(gf.copiaFileSePiuNuovo(p("Thumbs.db"), p("t/Thumbs.db"), false, false));
    EXPECT_FALSE(prova::esiste(p("t")));
}

TEST_F(GestoreFileTest, TreeCopyAndRemoval) {
    prova::scriviFile(p("src/a.xml"), "a");
    prova::scriviFile(p("src/senza"), "s");
    prova::scriviFile(p("src/sub/b.pdf"), "b");
    prova::scriviFile(p("src/sub/deep/c.txt"), "c");
    prova::scriviFile(p("src/.nascosto"), "n");
    chmod(p("src/sub/b.pdf").c_str(), 0444);

    EXPECT_TRUE(gf.copiaCartella(p("src"), p("dst"), false, false));
    EXPECT_EQ(prova::leggiFile(p("dst/a.xml")), "a");
    EXPECT_EQ(prova::leggiFile(p("dst/senza")), "s");
    EXPECT_EQ(prova::leggiFile(p("dst/sub/deep/c.txt")), "c");
    EXPECT_EQ(prova::leggiFile(p("dst/sub/b.pdf")), "b");
    EXPECT_FALSE(prova::esiste(p("dst/.nascosto")));
    EXPECT_EQ(gf.numeroErrori(), 0u);

    // Read-only files go too; the tree is removed bottom-up.
    EXPECT_TRUE(gf.cancellaCartella(p("dst"), true));
    EXPECT_FALSE(prova::esiste(p("dst")));
    EXPECT_EQ(righeLog().size(), 1u);

    // A dot-named entry is neither listed nor removed, so its folder stays.
    EXPECT_FALSE(gf.cancellaCartella(p("src"), false));
    EXPECT_TRUE(prova::esiste(p("src/.nascosto")));
    EXPECT_FALSE(prova::esiste(p("src/a.xml")));
    ASSERT_EQ(gf.numeroErrori(), 1u);
    EXPECT_EQ(gf.getErrore(0), "impossibile cancellare la cartella " + p("src"));
}

TEST_F(GestoreFileTest, TreeCopyEdgeCases) {
    // A missing source gives an empty destination.
    EXPECT_TRUE(gf.copiaCartella(p("manca"), p("vuota"), false, false));
    EXPECT_TRUE(gf.eCartella(p("vuota")));

    // Replacing a destination that is not there yet records no failure.
    prova::scriviFile(p("src/sub/x.txt"), "x");
    EXPECT_TRUE(gf.copiaCartella(p("src"), p("nuova"), true, false));
    EXPECT_EQ(gf.numeroErrori(), 0u);

    // Replacing drops what only the old destination held.
    prova::scriviFile(p("nuova/sub/vecchio.txt"), "v");
    EXPECT_TRUE(gf.copiaCartella(p("src"), p("nuova"), true, false));
    EXPECT_FALSE(prova::esiste(p("nuova/sub/vecchio.txt")));
    EXPECT_TRUE(prova::esiste(p("nuova/sub/x.txt")));
}

TEST_F(GestoreFileTest, TreeCopyWhenNewerCopiesOnlyNewerFiles) {
    prova::scriviFile(p("src/a.txt"), "a nuovo");
    prova::scriviFile(p("src/sub/b.txt"), "b nuovo");
    prova::scriviFile(p("dst/a.txt"), "a vecchio");
    prova::scriviFile(p("dst/sub/b.txt"), "b di destinazione");
    impostaData(p("src/a.txt"), 2000000100);
    impostaData(p("dst/a.txt"), 2000000000);
    impostaData(p("src/sub/b.txt"), 2000000000);
    impostaData(p("dst/sub/b.txt"), 2000000100);

    EXPECT_TRUE(gf.copiaCartellaSePiuNuova(p("src"), p("dst"), false, false, true));
    EXPECT_EQ(prova::leggiFile(p("dst/a.txt")), "a nuovo");
    EXPECT_EQ(prova::leggiFile(p("dst/sub/b.txt")), "b di destinazione");
    const std::vector<std::string> righe = righeLog();
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(dopoData(righe[0]),
              "copiaCartellaSePiuNuova(" + p("src") + "," + p("dst") + ", false)");
}

TEST_F(GestoreFileTest, ListingsFollowNameOrderAndExactExtensions) {
    prova::scriviFile(p("B.xml"), "");
    prova::scriviFile(p("a.xml"), "");
    prova::scriviFile(p("c.XML"), "");
    prova::scriviFile(p("senza"), "");
    prova::scriviFile(p(".x.xml"), "");
    prova::scriviFile(p("m/d.xml"), "");
    prova::scriviFile(p(".svn/e.xml"), "");

    std::vector<std::string> elenco{"gia"};
    EXPECT_EQ(gf.elencaFile(elenco, base, "xml", false), 0);
    EXPECT_EQ(elenco, (std::vector<std::string>{"gia", p("a.xml"), p("B.xml")}));

    elenco.clear();
    EXPECT_EQ(gf.elencaFile(elenco, base, "xml", true), 0);
    EXPECT_EQ(elenco, (std::vector<std::string>{p("a.xml"), p("B.xml"), p("m/d.xml")}));

    elenco.clear();
    EXPECT_EQ(gf.elencaFile(elenco, base, "*", false), 0);
    EXPECT_EQ(elenco, (std::vector<std::string>{p("a.xml"), p("B.xml"), p("c.XML"), p("senza")}));

    elenco.clear();
    EXPECT_EQ(gf.elencaCartelle(elenco, base), 0);
    EXPECT_EQ(elenco, std::vector<std::string>{p("m")});

    elenco.clear();
    EXPECT_EQ(gf.elencaCartelle(elenco, p("manca")), 0);
    EXPECT_EQ(gf.elencaFile(elenco, p("manca"), "*", true), 0);
    EXPECT_TRUE(elenco.empty());
}

TEST_F(GestoreFileTest, StampingAMissingFileFailsSilently) {
    EXPECT_FALSE(gf.aggiornaDataFile(p("manca")));
    EXPECT_EQ(gf.numeroErrori(), 0u);
    prova::scriviFile(p("f"), "x");
    impostaData(p("f"), 1000);
    EXPECT_TRUE(gf.aggiornaDataFile(p("f")));
    struct stat st;
    stat(p("f").c_str(), &st);
    EXPECT_GT(st.st_mtime, 1000);
}

}  // namespace
