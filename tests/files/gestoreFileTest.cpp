/*
 * Runs gestoreFile against real files and folders in a temporary directory and checks how it logs,
 * deletes, renames, copies, lists, removes and flushes them. The fixture gives each test a fresh
 * manager with its own log, a work folder and the Italian table that words the causes of failures.
 * A typical test prepares the disk, calls one operation, then compares up to three traces: the
 * result on disk, the messages kept in the manager's error list, and the log lines with their
 * dates cut off. The log must be set before the first operation and the language table before the
 * first failure whose words are compared.
 */
#include "support/Limiti.h"
#include "support/TestSupport.h"
#include "files/gestoreFile.h"
#include "core/gestoreLingua.h"
#include "core/utilitaFile.h"
#include "platform/os/Sistema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class GestoreFileTest : public ::testing::Test {
protected:
    // The log lies beside the work folder, not inside it, so tests that list or remove things
    // under base don't meet it. The name given is a base: the lines land in gestoreFile1.log,
    // which is what log() reads back.
    void SetUp() override {
        gf.impostaFileLog(tmp.sotto("gestoreFile.log"));
        base = tmp.sotto("lavoro");
        mkdir(base.c_str(), 0755);
        // The causes are said in the words of the installed Italian table,
        // as in the program.
        lingua = std::make_unique<gestoreLingua>(prova::cartellaEseguibile(), tmp.sotto("dati"), nullptr, "IT");
        // The manager borrows a raw pointer; the fixture's unique_ptr keeps the ownership.
        gf.lingua = lingua.get();
    }

    // "<testo>: <the cause's words>", as a message says it.
    std::string con(const std::string& testo, const char* chiave) const {
        // A key that came back unchanged would mean there are no words for it, and a comparison
        // with an equally untranslated message would pass for the wrong reason.
        EXPECT_NE(lingua->traduci(chiave), chiave);
        return testo + ": " + lingua->traduci(chiave);
    }

    // Expected messages are built with this too, so they hold the very spelling of the path that
    // was passed to the manager.
    std::string p(const std::string& relativo) const { return base + "/" + relativo; }
    // Reads the first numbered log alone: lines written after a move to gestoreFile2.log would not
    // be seen here.
    std::string log() const { return prova::leggiFile(tmp.sotto("gestoreFile1.log")); }
    // Splits the log at CR LF. For "x\r\ny\r\n" it gives x and y and inizio ends at 6, the size;
    // for "x\r\ny" inizio stops at 3 while the size is 4, so an unfinished last line is reported
    // instead of being dropped.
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
        // In "01/02/2024 9:05 crea" the first blank is at 10; the search from 11 skips "9:05" and
        // stops at 15, and the text starts at 16. The hour has one or two digits, so the cut can't
        // be at a fixed column.
        const std::size_t spazio = riga.find(' ');
        const std::size_t dopo = riga.find_first_not_of("0123456789:", spazio + 1);
        EXPECT_EQ(riga.substr(dopo, 1), " ");
        EXPECT_NE(riga.substr(dopo + 1, 1), " ");
        return riga.substr(dopo + 1);
    }
    // Sets access and modification time to the same whole second, with no nanoseconds, so two
    // files given the same value compare as equally old.
    static void impostaData(const std::string& percorso, time_t data) {
        struct timespec tempi[2] = {{data, 0}, {data, 0}};
        utimensat(AT_FDCWD, percorso.c_str(), tempi, 0);
    }

    // Members are destroyed in reverse order, so the temporary folder, declared first, outlives
    // the manager that logs into it.
    prova::CartellaTemporanea tmp;
    std::string base;
    gestoreFile gf;
    std::unique_ptr<gestoreLingua> lingua;
};

// The log is chosen by size when impostaFileLog is called: the lowest number whose file is missing
// or holds at most 1048576 bytes (1024 * 1024). Each step uses a new manager, so the choice
// depends on the disk alone.
TEST(GestoreFileLog, NumberedFileChosenAtTheMiBBoundary) {
    prova::CartellaTemporanea tmp;
    const std::string base = tmp.sotto("gestoreFile.log");
    gestoreFile a;
    a.impostaFileLog(base);
    EXPECT_EQ(a.percorsoLog, tmp.sotto("gestoreFile1.log"));

    // Exactly at the limit the file is still taken; one byte more, as in the next step, moves the
    // choice to number 2.
    prova::scriviFile(tmp.sotto("gestoreFile1.log"), std::string(1048576, 'x'));
    gestoreFile b;
    b.impostaFileLog(base);
    EXPECT_EQ(b.percorsoLog, tmp.sotto("gestoreFile1.log"));

    prova::scriviFile(tmp.sotto("gestoreFile1.log"), std::string(1048577, 'x'));
    gestoreFile c;
    c.impostaFileLog(base);
    EXPECT_EQ(c.percorsoLog, tmp.sotto("gestoreFile2.log"));

    // Two full files are passed over, and the third, with 10 bytes, is continued rather than
    // skipped for a fresh one.
    prova::scriviFile(tmp.sotto("gestoreFile2.log"), std::string(1048577, 'x'));
    prova::scriviFile(tmp.sotto("gestoreFile3.log"), std::string(10, 'x'));
    gestoreFile d;
    d.impostaFileLog(base);
    EXPECT_EQ(d.percorsoLog, tmp.sotto("gestoreFile3.log"));

    // One logged operation forces a write, to show that the name without a number is not created.
    d.creaCartella(tmp.sotto("x"), true);
    EXPECT_FALSE(prova::esiste(base));
}

TEST_F(GestoreFileTest, OperationLinesOnlyWithLogFlagFailureLinesAlways) {
    EXPECT_TRUE(gf.creaCartella(p("a"), false));
    EXPECT_TRUE(gf.creaCartella(p("b"), true));
    EXPECT_FALSE(gf.creaCartella(p("a"), false));
    EXPECT_FALSE(gf.eliminaCartellaVuota(p("manca"), true));

    // Four lines from four calls: the success without the flag writes none, the one with it writes
    // one, the failure without the flag writes its failure line, and the failure with the flag
    // writes the operation first and then the failure.
    const std::vector<std::string> righe = righeLog();
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(dopoData(righe[0]), "creaCartella(" + p("b") + ")");
    // The log keeps the system's number beside the words.
    EXPECT_EQ(dopoData(righe[1]), con("impossibile creare la cartella " + p("a"), "MOTIVO_GIA_ESISTENTE") + " (error 183)");
    EXPECT_EQ(dopoData(righe[2]), "eliminaCartellaVuota(" + p("manca") + ")");
    // The number is not the plain errno: an existing folder is EEXIST, 17 on Linux, while the line
    // above expects 183.
    EXPECT_EQ(dopoData(righe[3]), con("impossibile cancellare la cartella " + p("manca"), "MOTIVO_MANCANTE") + " (error 2)");
    // Date, blank, unpadded hour.
    EXPECT_EQ(righe[0][2], '/');
    // With a date of dd/mm/yyyy the slashes stand at 2 and 5 and the blank at 10, so day and month
    // must be padded to two digits.
    EXPECT_EQ(righe[0][5], '/');
    EXPECT_EQ(righe[0][10], ' ');

    ASSERT_EQ(gf.numeroErrori(), 2u);
    EXPECT_EQ(gf.getErrore(0), con("impossibile creare la cartella " + p("a"), "MOTIVO_GIA_ESISTENTE"));
    // With two errors the valid indexes are 0 and 1; the first one past the end throws instead of
    // giving an empty text.
    EXPECT_THROW(gf.getErrore(2), std::out_of_range);
}

// A copy of the data folder made with hard links shares its logs with the
// original. A log is appended to in place, so it is never written through a
// file with another name, nor through a link: a new log starts in the next
// file, whether the first was so when chosen or became so between lines.
TEST(GestoreFileLog, ALogSharedWithAnotherFolderIsNeverWrittenInPlace) {
    // The two hooks act at different moments: primaDellaScelta before impostaFileLog picks a file,
    // traLeRighe after the first logged line and before the second.
    struct Caso {
        const char* nome;
        std::function<void(const std::string& primo, const std::string& altrui)> primaDellaScelta;
        std::function<void(const std::string& primo, const std::string& altrui)> traLeRighe;
    };
    // Makes primo a second name of the other folder's log, so both paths lead to the same data and
    // an append through one shows in the other.
    const auto collega = [](const std::string& primo, const std::string& altrui) {
        ASSERT_EQ(link(altrui.c_str(), primo.c_str()), 0);
    };
    const auto nulla = [](const std::string&, const std::string&) {};
    const std::vector<Caso> casi = {
        {"another name when chosen", collega, nulla},
        {"another name given between lines", nulla,
         [](const std::string& primo, const std::string& altrui) {
             // Here the manager has already written its first line to primo. The old copy is
             // removed because link() fails on a name that exists; then the live log gains a
             // second name, and its link count goes from 1 to 2.
             std::remove(altrui.c_str());
             ASSERT_EQ(link(primo.c_str(), altrui.c_str()), 0);
         }},
        {"a link when chosen",
         [](const std::string& primo, const std::string& altrui) {
             // A symbolic link leaves the target's link count at 1, so a test of the count alone
             // would miss this case.
             ASSERT_EQ(symlink(altrui.c_str(), primo.c_str()), 0);
         },
         nulla},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        prova::CartellaTemporanea tmp;
        const std::string primo = tmp.sotto("gestoreFile1.log");
        const std::string altrui = tmp.sotto("copia/gestoreFile1.log");
        prova::scriviFile(altrui, "della copia\r\n");
        caso.primaDellaScelta(primo, altrui);
        gestoreFile gf;
        gf.impostaFileLog(tmp.sotto("gestoreFile.log"));
        EXPECT_TRUE(gf.creaCartella(tmp.sotto("a"), true));
        caso.traLeRighe(primo, altrui);
        // Taken after the second hook, because in the middle case altrui has just become the
        // manager's own log and rightly holds the line for "a". What matters is that the line for
        // "b" adds nothing to it.
        const std::string altruiPrima = prova::leggiFile(altrui);
        EXPECT_TRUE(gf.creaCartella(tmp.sotto("b"), true));
        EXPECT_EQ(prova::leggiFile(altrui), altruiPrima);
        // Shared from the start, the other folder's log never saw a line.
        if (&caso != &casi[1]) {
            EXPECT_EQ(altruiPrima, "della copia\r\n");
        }
        // All three cases end at number 2, whether the first file was refused at the start or
        // given up after one line.
        EXPECT_EQ(gf.percorsoLog, tmp.sotto("gestoreFile2.log"));
        const std::string nuovo = prova::leggiFile(tmp.sotto("gestoreFile2.log"));
        EXPECT_NE(nuovo.find("creaCartella(" + tmp.sotto("b") + ")"), std::string::npos) << nuovo;
        struct stat st;
        ASSERT_EQ(stat(tmp.sotto("gestoreFile2.log").c_str(), &st), 0);
        // The new log must have a single name, or the next line would have to move again.
        EXPECT_EQ(st.st_nlink, 1u);
    }
}

TEST_F(GestoreFileTest, TheLogFollowsItsFileBetweenLines) {
    // Each step changes the log's file from outside (or the manager's log),
    // then logs one operation; the files must then hold these texts.
    const std::string primo = tmp.sotto("gestoreFile1.log");
    const std::string altro = tmp.sotto("altro1.log");
    // prima runs before the logged operation; atteso and attesoAltro are the whole contents
    // expected afterwards, not just what the step adds.
    struct Passo {
        const char* nome;
        std::function<void()> prima;
        std::string atteso;        // gestoreFile1.log after the step, date left out
        std::string attesoAltro;   // altro1.log
    };
    const auto riga = [&](const std::string& cartella) { return "creaCartella(" + p(cartella) + ")"; };
    // The steps build on one another: each starts from the files and the manager left by the step
    // before, so their order can't change. After the removal the log holds c alone, since a and b
    // went with the old file.
    const std::vector<Passo> passi = {
        {"first line", [] {}, riga("a"), ""},
        {"second line, same stream", [] {}, riga("a") + riga("b"), ""},
        {"removed between lines", [&] { std::remove(primo.c_str()); }, riga("c"), ""},
        {"replaced by a rename",
         [&] {
             // Written aside and renamed over the log, so the path now names a different file. A
             // stream still open on the old one would write where no name leads, and line d would
             // be lost.
             prova::scriviFile(tmp.sotto("nuovo.log"), "nuovo\r\n");
             std::rename(tmp.sotto("nuovo.log").c_str(), primo.c_str());
         },
         "nuovo" + riga("d"), ""},
        {"another log chosen", [&] { gf.impostaFileLog(tmp.sotto("altro.log")); }, "nuovo" + riga("d"),
         riga("e")},
        {"the first chosen again", [&] { gf.impostaFileLog(tmp.sotto("gestoreFile.log")); },
         "nuovo" + riga("d") + riga("f"), riga("e")},
    };
    // Joins the lines with nothing between them, so that expected texts can be added up with +. A
    // missing file counts as empty, as altro1.log is until the fifth step.
    const auto senzaDate = [&](const std::string& percorso) {
        std::string testo;
        const std::string tutto = prova::esiste(percorso) ? prova::leggiFile(percorso) : "";
        std::size_t inizio = 0, fine;
        while ((fine = tutto.find("\r\n", inizio)) != std::string::npos) {
            const std::string r = tutto.substr(inizio, fine - inizio);
            // A dated line has its first slash at index 2, as in "01/02/...". "nuovo" has no
            // slash, so it is kept whole instead of going through dopoData.
            testo += r.find('/') == 2 ? dopoData(r) : r;
            inizio = fine + 2;
        }
        EXPECT_EQ(inizio, tutto.size()) << "every line ends with CR LF";
        return testo;
    };
    // Goes from a to f over the six steps and must agree with the letters in the expected texts; a
    // new name each time lets every creation succeed.
    char cartella = 'a';
    for (const Passo& passo : passi) {
        SCOPED_TRACE(passo.nome);
        passo.prima();
        EXPECT_TRUE(gf.creaCartella(p(std::string(1, cartella++)), true));
        EXPECT_EQ(senzaDate(primo), passo.atteso);
        EXPECT_EQ(senzaDate(altro), passo.attesoAltro);
    }

    // A copy of the manager writes the same file through a stream of its own,
    // and lines of both stay whole and in order; the copy outlives nothing.
    {
        // Copying the manager must leave two that can both append: g goes through the copy and h
        // through the original, and neither may overwrite the other.
        gestoreFile copia = gf;
        EXPECT_TRUE(copia.creaCartella(p("g"), true));
        EXPECT_TRUE(gf.creaCartella(p("h"), true));
        // Assigning back replaces gf's state while the copy is still in use. The copy then logs i
        // and is destroyed at the end of the block, and gf must still be able to log j.
        gf = copia;
        EXPECT_TRUE(copia.creaCartella(p("i"), true));
    }
    EXPECT_TRUE(gf.creaCartella(p("j"), true));
    EXPECT_EQ(senzaDate(primo),
              "nuovo" + riga("d") + riga("f") + riga("g") + riga("h") + riga("i") + riga("j"));
}

// A missing path is neither file nor folder nor read-only. So a false from eFile doesn't prove
// that a folder is there, nor a false from eSolaLettura that the file exists and can be written.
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

// With false as its second argument eliminaFile renames instead of removing. a_deleted.txt is
// taken, so the suffix is added again, giving a_deleted_deleted.txt, and the file set aside
// earlier keeps its contents.
TEST_F(GestoreFileTest, DeletedRenameChain) {
    prova::scriviFile(p("a.txt"), "nuovo");
    prova::scriviFile(p("a_deleted.txt"), "vecchio");
    EXPECT_TRUE(gf.eliminaFile(p("a.txt"), false, true));
    EXPECT_EQ(prova::leggiFile(p("a_deleted_deleted.txt")), "nuovo");
    EXPECT_EQ(prova::leggiFile(p("a_deleted.txt")), "vecchio");
    EXPECT_FALSE(prova::esiste(p("a.txt")));
    EXPECT_EQ(dopoData(righeLog().at(0)), "eliminaFile(" + p("a.txt") + ",false)");
}

// The dot belongs to the folder, not the file. Looking for the last dot in the whole path would
// give cartella_deleted.2024/LEGGIMI, a path in another folder.
TEST_F(GestoreFileTest, NameWithoutExtensionGetsDeletedAppendedToItsOwnName) {
    mkdir(p("cartella.2024").c_str(), 0755);
    prova::scriviFile(p("cartella.2024/LEGGIMI"), "1");
    prova::scriviFile(p("cartella.2024/LEGGIMI_deleted"), "0");
    EXPECT_TRUE(gf.eliminaFile(p("cartella.2024/LEGGIMI"), false, false));
    EXPECT_EQ(prova::leggiFile(p("cartella.2024/LEGGIMI_deleted_deleted")), "1");
    EXPECT_EQ(prova::leggiFile(p("cartella.2024/LEGGIMI_deleted")), "0");
}

// "_deleted" must stand right before the last extension, or at the end when there is none, in
// lower case. In a_deleted.b.pdf the part before .pdf ends in ".b"; in a.txt_deleted the extension
// is "txt_deleted" and the rest is just "a": both are refused.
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

// The message says why in words; the number the system gave is in the log
// alone.
TEST_F(GestoreFileTest, DeleteFailuresSayTheirCauseAndLogTheSystemCode) {
    EXPECT_FALSE(gf.eliminaFile(p("manca.pdf"), false, false));
    prova::scriviFile(p("ro.pdf"), "x");
    // On POSIX the right to unlink depends on the folder, not on the file's own mode, so the
    // system would let this file go. The refusal is a rule of the program, and the file must still
    // be there afterwards.
    chmod(p("ro.pdf").c_str(), 0444);
    EXPECT_FALSE(gf.eliminaFile(p("ro.pdf"), true, false));
    EXPECT_TRUE(prova::esiste(p("ro.pdf")));
    ASSERT_EQ(gf.numeroErrori(), 2u);
    EXPECT_EQ(gf.getErrore(0), con("impossibile cancellare il file " + p("manca.pdf"), "MOTIVO_MANCANTE"));
    EXPECT_EQ(gf.getErrore(1), con("impossibile cancellare il file " + p("ro.pdf"), "MOTIVO_PERMESSO"));
    const std::vector<std::string> righe = righeLog();
    // Neither call asked for logging, so these are the two failure lines and nothing else.
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(dopoData(righe[0]), gf.getErrore(0) + " (error 2)");
    EXPECT_EQ(dopoData(righe[1]), gf.getErrore(1) + " (error 5)");
}

// True means that both were read and are equal. Two missing files are not equal to each other, nor
// is a folder to itself, so a caller can't take unreadable for identical.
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
    // A time far in the past tells a kept date from the moment of the copy.
    impostaData(p("s.pdf"), 1000000000);
    EXPECT_TRUE(gf.copiaFile(p("s.pdf"), p("d.pdf"), false, true));
    EXPECT_EQ(prova::leggiFile(p("d.pdf")), "contenuto");
    struct stat st;
    stat(p("d.pdf").c_str(), &st);
    EXPECT_EQ(st.st_mtime, 1000000000);

    // With true as the third argument the copy keeps its own, present time; with false, as above,
    // it takes the source's.
    EXPECT_TRUE(gf.copiaFile(p("s.pdf"), p("e.pdf"), true, false));
    stat(p("e.pdf").c_str(), &st);
    EXPECT_GT(st.st_mtime, 1000000000);

    // The message names both paths, and the number of errors shows that the two good copies
    // recorded nothing.
    EXPECT_FALSE(gf.copiaFile(p("manca.pdf"), p("f.pdf"), false, false));
    ASSERT_EQ(gf.numeroErrori(), 1u);
    EXPECT_EQ(gf.getErrore(0), con("impossibile copiare il file " + p("manca.pdf") + " in " + p("f.pdf"), "MOTIVO_MANCANTE"));
    EXPECT_EQ(dopoData(righeLog().at(0)), "copiaFile(" + p("s.pdf") + "," + p("d.pdf") + ")");
}

TEST_F(GestoreFileTest, CopyWhenNewer) {
    // Both texts are five bytes long, so size can't tell the files apart and the equal times
    // decide: no copy is made. The call still answers true and logs nothing, even with its log
    // flag set.
    prova::scriviFile(p("s.txt"), "nuovo");
    prova::scriviFile(p("d.txt"), "vecch");
    impostaData(p("s.txt"), 2000000000);
    impostaData(p("d.txt"), 2000000000);
    EXPECT_TRUE(gf.copiaFileSePiuNuovo(p("s.txt"), p("d.txt"), false, true));
    EXPECT_EQ(prova::leggiFile(p("d.txt")), "vecch");
    EXPECT_TRUE(righeLog().empty());

    // Of the same time but empty: a copy whose data a power cut lost.
    prova::scriviFile(p("corta.txt"), "");
    impostaData(p("corta.txt"), 2000000000);
    // The times are equal but the sizes are 0 and 5, and the difference is enough to copy again.
    EXPECT_TRUE(gf.copiaFileSePiuNuovo(p("s.txt"), p("corta.txt"), false, false));
    EXPECT_EQ(prova::leggiFile(p("corta.txt")), "nuovo");

    // One second older is enough. This is also the first call to leave a line in the log, hence
    // index 0 below.
    impostaData(p("d.txt"), 1999999999);
    EXPECT_TRUE(gf.copiaFileSePiuNuovo(p("s.txt"), p("d.txt"), false, true));
    EXPECT_EQ(prova::leggiFile(p("d.txt")), "nuovo");
    EXPECT_EQ(dopoData(righeLog().at(0)),
              "copiaFileSePiuNuovo(" + p("s.txt") + "," + p("d.txt") + ")");

    // A destination that doesn't exist counts as older.
    EXPECT_TRUE(gf.copiaFileSePiuNuovo(p("s.txt"), p("nuovo.txt"), false, false));
    EXPECT_EQ(prova::leggiFile(p("nuovo.txt")), "nuovo");

    // Thumbs.db is passed over with a true answer, and not even its destination folder is made.
    prova::scriviFile(p("Thumbs.db"), "x");
    EXPECT_TRUE(gf.copiaFileSePiuNuovo(p("Thumbs.db"), p("t/Thumbs.db"), false, false));
    EXPECT_FALSE(prova::esiste(p("t")));
}

TEST_F(GestoreFileTest, TreeCopyAndRemoval) {
    // The folders on the way are not made here: these tests rely on scriviFile to create them.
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
    // Dot-named entries are left out without an error, so a true answer doesn't promise that
    // everything in the source was copied.
    EXPECT_FALSE(prova::esiste(p("dst/.nascosto")));
    EXPECT_EQ(gf.numeroErrori(), 0u);

    // Read-only files go too, and what a killed write left beside a file;
    // the tree is removed bottom-up.
    prova::scriviTemporaneoLasciato(p("dst/sub/.b.pdf~Ab12Cd"), "mezzo");
    EXPECT_TRUE(gf.cancellaCartella(p("dst"), true));
    EXPECT_FALSE(prova::esiste(p("dst")));
    // One line for the whole tree, not one for each file or subfolder.
    EXPECT_EQ(righeLog().size(), 1u);

    // A dot-named entry is neither listed nor removed, so its folder stays.
    EXPECT_FALSE(gf.cancellaCartella(p("src"), false));
    EXPECT_TRUE(prova::esiste(p("src/.nascosto")));
    // A failed removal is not undone: a.xml is already gone when the folder itself turns out not
    // to be empty.
    EXPECT_FALSE(prova::esiste(p("src/a.xml")));
    ASSERT_EQ(gf.numeroErrori(), 1u);
    EXPECT_EQ(gf.getErrore(0), con("impossibile cancellare la cartella " + p("src"), "MOTIVO_CARTELLA_NON_VUOTA"));
}

// A missing source is treated as an empty one and answers true, in line with the listings, which
// give 0 for a missing folder. A caller who needs the source to exist must test it first.
TEST_F(GestoreFileTest, TreeCopyEdgeCases) {
    // A missing source gives an empty destination.
    EXPECT_TRUE(gf.copiaCartella(p("manca"), p("vuota"), false, false));
    EXPECT_TRUE(gf.eCartella(p("vuota")));

    // Replacing a destination that is not there yet records no failure.
    prova::scriviFile(p("src/sub/x.txt"), "x");
    // The third argument asks for the old destination to be replaced; its absence must not count
    // as a failed removal.
    EXPECT_TRUE(gf.copiaCartella(p("src"), p("nuova"), true, false));
    EXPECT_EQ(gf.numeroErrori(), 0u);

    // Replacing drops what only the old destination held.
    prova::scriviFile(p("nuova/sub/vecchio.txt"), "v");
    EXPECT_TRUE(gf.copiaCartella(p("src"), p("nuova"), true, false));
    EXPECT_FALSE(prova::esiste(p("nuova/sub/vecchio.txt")));
    EXPECT_TRUE(prova::esiste(p("nuova/sub/x.txt")));
}

// The times are crossed on purpose: a.txt is newer in the source and b.txt newer in the
// destination, so each file has to be judged by itself, also inside a subfolder.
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
    // Though each file is judged apart, the tree leaves a single line in the log.
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(dopoData(righe[0]),
              "copiaCartellaSePiuNuova(" + p("src") + "," + p("dst") + ", false)");
}

TEST_F(GestoreFileTest, ListingsFollowNameOrderAndExactExtensions) {
    // The names separate the rules. By byte value B comes before a, so the expected a.xml, B.xml
    // shows an order that ignores case; c.XML shows that the extension does not ignore it; .x.xml
    // and .svn test the skipping of dot names.
    prova::scriviFile(p("B.xml"), "");
    prova::scriviFile(p("a.xml"), "");
    prova::scriviFile(p("c.XML"), "");
    prova::scriviFile(p("senza"), "");
    prova::scriviFile(p(".x.xml"), "");
    prova::scriviFile(p("m/d.xml"), "");
    prova::scriviFile(p(".svn/e.xml"), "");

    // The entry already present must stay first: a listing adds to the vector, so callers who want
    // a fresh one clear it, as done below.
    std::vector<std::string> elenco{"gia"};
    EXPECT_EQ(gf.elencaFile(elenco, base, "xml", false), 0);
    EXPECT_EQ(elenco, (std::vector<std::string>{"gia", p("a.xml"), p("B.xml")}));

    elenco.clear();
    EXPECT_EQ(gf.elencaFile(elenco, base, "xml", true), 0);
    EXPECT_EQ(elenco, (std::vector<std::string>{p("a.xml"), p("B.xml"), p("m/d.xml")}));

    elenco.clear();
    // The star takes files with any extension or none, but still no dot-named ones.
    EXPECT_EQ(gf.elencaFile(elenco, base, "*", false), 0);
    EXPECT_EQ(elenco, (std::vector<std::string>{p("a.xml"), p("B.xml"), p("c.XML"), p("senza")}));

    elenco.clear();
    EXPECT_EQ(gf.elencaCartelle(elenco, base), 0);
    EXPECT_EQ(elenco, std::vector<std::string>{p("m")});

    // A missing folder gives 0 and no entries, unlike a folder that exists but can't be read,
    // which gives a nonzero code.
    elenco.clear();
    EXPECT_EQ(gf.elencaCartelle(elenco, p("manca")), 0);
    EXPECT_EQ(gf.elencaFile(elenco, p("manca"), "*", true), 0);
    EXPECT_TRUE(elenco.empty());
}

// A link inside a tree is removed as a link: what it points to, inside the
// tree or outside it, is not the tree's to delete.
TEST_F(GestoreFileTest, RemovalNeverFollowsALink) {
    prova::scriviFile(p("fuori/prezioso.pdf"), "di un altro");
    prova::scriviFile(p("albero/sotto/a.txt"), "a");
    prova::scriviFile(p("albero/b.txt"), "b");
    // Three kinds of link: to a folder outside, to a file outside, and to nothing. The last must
    // go as well, or its folder would not be empty and could not be removed.
    ASSERT_EQ(symlink(p("fuori").c_str(), p("albero/sotto/verso_fuori").c_str()), 0);
    ASSERT_EQ(symlink(p("fuori/prezioso.pdf").c_str(), p("albero/file_fuori").c_str()), 0);
    ASSERT_EQ(symlink("manca", p("albero/rotto").c_str()), 0);
    chmod(p("fuori/prezioso.pdf").c_str(), 0444);

    EXPECT_TRUE(gf.cancellaCartella(p("albero"), false));
    EXPECT_FALSE(prova::esiste(p("albero")));
    EXPECT_EQ(prova::leggiFile(p("fuori/prezioso.pdf")), "di un altro");
    // chmod follows links, so clearing a read-only mark through file_fuori would change the file
    // outside even if it were not deleted. The mark must still be there.
    EXPECT_TRUE(gf.eSolaLettura(p("fuori/prezioso.pdf")));

    // A link in place of the folder itself goes, its target stays.
    ASSERT_EQ(symlink(p("fuori").c_str(), p("solo_link").c_str()), 0);
    EXPECT_TRUE(gf.cancellaCartella(p("solo_link"), false));
    EXPECT_FALSE(prova::esiste(p("solo_link")));
    EXPECT_EQ(prova::leggiFile(p("fuori/prezioso.pdf")), "di un altro");
    EXPECT_EQ(gf.numeroErrori(), 0u);
}

// Listing, copying and removing a folder this process may not read: a
// failure naming it, never an empty folder.
TEST_F(GestoreFileTest, AFolderThatCannotBeListedIsAFailureNotAnEmptyFolder) {
    // Root can read a folder whatever its mode, so the privileges are dropped before the files are
    // made; where that is not possible the test is skipped.
    prova::SenzaPrivilegi senza;
    if (!senza.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    prova::scriviFile(p("src/a.txt"), "a");
    prova::scriviFile(p("src/chiusa/b.txt"), "b");
    chmod(p("src/chiusa").c_str(), 0);

    std::vector<std::string> elenco;
    EXPECT_EQ(gf.elencaCartelle(elenco, p("src/chiusa")), 5);
    // The closed folder is one level down: a recursive listing must pass the inner failure up
    // instead of returning the rest as if complete.
    EXPECT_EQ(gf.elencaFile(elenco, p("src"), "*", true), 5);
    EXPECT_EQ(elencaFile(elenco, p("src/chiusa"), "*", false), 5);

    EXPECT_FALSE(gf.copiaCartella(p("src"), p("dst"), false, false));
    ASSERT_EQ(gf.numeroErrori(), 1u);
    EXPECT_EQ(gf.getErrore(0), con("impossibile elencare la cartella " + p("src/chiusa"), "MOTIVO_PERMESSO"));

    // Emptied so that index 0 is the removal's own first failure.
    gf.errori.clear();
    EXPECT_FALSE(gf.cancellaCartella(p("src"), false));
    EXPECT_EQ(gf.getErrore(0), con("impossibile elencare la cartella " + p("src/chiusa"), "MOTIVO_PERMESSO"));
    // The mode is given back so that b.txt can be read, which shows that the refused removal left
    // it in place.
    chmod(p("src/chiusa").c_str(), 0755);
    EXPECT_EQ(prova::leggiFile(p("src/chiusa/b.txt")), "b");
}

TEST_F(GestoreFileTest, WhatACopyCannotTakeIsFoundBeforeAndDuringIt) {
    // Each subfolder of radice holds one situation: a FIFO, a broken link, links out of radice, a
    // link back up to radice itself, and links that stay within radice.
    prova::scriviFile(p("radice/ok/a.txt"), "a");
    prova::scriviFile(p("fuori/x.txt"), "x");
    mkdir(p("radice/tubo").c_str(), 0755);
    ASSERT_EQ(mkfifo(p("radice/tubo/fifo").c_str(), 0644), 0);
    mkdir(p("radice/rotto").c_str(), 0755);
    ASSERT_EQ(symlink("manca", p("radice/rotto/l").c_str()), 0);
    mkdir(p("radice/esterno").c_str(), 0755);
    ASSERT_EQ(symlink(p("fuori").c_str(), p("radice/esterno/l").c_str()), 0);
    mkdir(p("radice/esterno_file").c_str(), 0755);
    ASSERT_EQ(symlink(p("fuori/x.txt").c_str(), p("radice/esterno_file/l").c_str()), 0);
    mkdir(p("radice/giro").c_str(), 0755);
    ASSERT_EQ(symlink("..", p("radice/giro/su").c_str()), 0);
    mkdir(p("radice/interno").c_str(), 0755);
    ASSERT_EQ(symlink("../ok", p("radice/interno/l").c_str()), 0);
    ASSERT_EQ(symlink("../ok/a.txt", p("radice/interno/f").c_str()), 0);

    using O = gestoreFile::Ostacolo;
    // voce and dove are relative to radice; dove is the entry at fault, which may lie deeper than
    // voce, and is empty when no obstacle is expected.
    struct Caso {
        std::string voce;
        O ostacolo;
        std::string dove;
    };
    const Caso casi[] = {
        {"ok", O::nessuno, ""},
        {"interno", O::nessuno, ""},
        {"ok/a.txt", O::nessuno, ""},
        {"manca", O::nessuno, ""},
        {"tubo", O::nonOrdinario, "tubo/fifo"},
        {"tubo/fifo", O::nonOrdinario, "tubo/fifo"},
        {"rotto", O::nonOrdinario, "rotto/l"},
        {"esterno", O::collegamentoEsterno, "esterno/l"},
        {"esterno_file", O::collegamentoEsterno, "esterno_file/l"},
        {"esterno_file/l", O::collegamentoEsterno, "esterno_file/l"},
        {"giro", O::collegamentoCircolare, "giro/su"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        gf.errori.clear();
        O ostacolo = O::nessuno;
        std::string dove;
        // The second path is the boundary. The links in interno leave that folder but stay within
        // radice, so they pass; those in esterno lead out of radice and are refused. A missing
        // entry is no obstacle.
        EXPECT_EQ(gf.verificaCopia(p("radice/" + c.voce), p("radice"), ostacolo, dove),
                  c.ostacolo == O::nessuno);
        EXPECT_EQ(ostacolo, c.ostacolo);
        EXPECT_EQ(dove, c.dove.empty() ? "" : p("radice/" + c.dove));
        EXPECT_EQ(gf.numeroErrori(), c.ostacolo == O::nessuno ? 0u : 1u);
    }

    // The copy itself stops at the same things, and a link inside is copied
    // as what it shows.
    alarm(20);
    gf.errori.clear();
    EXPECT_FALSE(gf.copiaCartella(p("radice/tubo"), p("copia_tubo"), false, false));
    // E8 and E9 are the Latin-1 bytes for e with grave and acute accent, so the expected message
    // is not UTF-8.
    EXPECT_EQ(gf.getErrore(0), "impossibile copiare " + p("radice/tubo/fifo") +
                                   ": non \xE8 un file n\xE9 una cartella");
    EXPECT_FALSE(gf.copiaCartella(p("radice/giro"), p("copia_giro"), false, false));
    EXPECT_EQ(gf.getErrore(1), "impossibile copiare il collegamento " + p("radice/giro/su") +
                                   ": porta a una cartella che lo contiene");
    alarm(0);
    // Both links lead outside the folder being copied, yet copiaCartella, which is given no
    // boundary, copies what they show: l becomes a folder with a.txt in it, f a file.
    EXPECT_TRUE(gf.copiaCartella(p("radice/interno"), p("copia_interno"), false, false));
    EXPECT_EQ(prova::leggiFile(p("copia_interno/l/a.txt")), "a");
    EXPECT_EQ(prova::leggiFile(p("copia_interno/f")), "a");
    EXPECT_FALSE(gf.eCartella(p("copia_interno/l/l")));
}

// An empty folder that cannot be made (a full disk) is a folder missing
// from the copy: the copy fails instead of answering done.
TEST_F(GestoreFileTest, AnEmptyFolderTheCopyCannotMakeFailsTheCopy) {
    mkdir(p("src").c_str(), 0755);
    mkdir(p("src/vuota").c_str(), 0755);
    // The second call is made to fail: the first makes dst, the second dst/vuota, as the message
    // confirms. A change in copiaCartella that adds or drops a counted call before that point
    // would move the failure elsewhere.
    os::guasti::fallisciAllaChiamata(2, os::ERRORE_DISCO_PIENO);
    EXPECT_FALSE(gf.copiaCartella(p("src"), p("dst"), false, false));
    os::guasti::annulla();
    ASSERT_EQ(gf.numeroErrori(), 1u);
    EXPECT_EQ(gf.getErrore(0), con("impossibile creare la cartella " + p("dst/vuota"), "MOTIVO_DISCO_PIENO"));
}

TEST_F(GestoreFileTest, RenameAndFlushReportTheirFailures) {
    prova::scriviFile(p("a/x.txt"), "x");
    EXPECT_TRUE(gf.sincronizzaCartella(p("a"), true));
    EXPECT_TRUE(gf.rinomina(p("a"), p("b"), true));
    EXPECT_EQ(prova::leggiFile(p("b/x.txt")), "x");
    mkdir(p("c").c_str(), 0755);
    // POSIX rename() would replace an empty folder with another one, so the refusal here is the
    // program's own rule: an existing destination is not overwritten.
    EXPECT_FALSE(gf.rinomina(p("b"), p("c"), false));
    EXPECT_FALSE(gf.sincronizzaCartella(p("manca"), false));
    ASSERT_EQ(gf.numeroErrori(), 2u);
    EXPECT_EQ(gf.getErrore(0), con("impossibile rinominare " + p("b") + " in " + p("c"), "MOTIVO_GIA_ESISTENTE"));
    EXPECT_EQ(gf.getErrore(1), con("impossibile scrivere su disco la cartella " + p("manca"), "MOTIVO_MANCANTE"));
    const std::vector<std::string> righe = righeLog();
    // At least two, because the failure lines of the unflagged calls follow the two operation
    // lines.
    ASSERT_GE(righe.size(), 2u);
    EXPECT_EQ(dopoData(righe[0]), "sincronizzaCartella(" + p("a") + ")");
    EXPECT_EQ(dopoData(righe[1]), "rinomina(" + p("a") + "," + p("b") + ")");
}

// The flush takes any path on the file system concerned; one that doesn't exist fails with a
// message that, unlike sincronizzaCartella's, doesn't speak of a folder.
TEST_F(GestoreFileTest, FlushingAFileSystemIsLoggedAndAMissingPathFails) {
    prova::scriviFile(p("a/x.txt"), "x");
    EXPECT_TRUE(gf.sincronizzaFileSystem(p("a"), true));
    EXPECT_FALSE(gf.sincronizzaFileSystem(p("manca"), false));
    ASSERT_EQ(gf.numeroErrori(), 1u);
    EXPECT_EQ(gf.getErrore(0), con("impossibile scrivere su disco " + p("manca"), "MOTIVO_MANCANTE"));
    EXPECT_EQ(dopoData(righeLog().at(0)), "sincronizzaFileSystem(" + p("a") + ")");
}

// This failure adds nothing to the error list, so the returned value is the caller's sole sign of
// it there.
TEST_F(GestoreFileTest, StampingAMissingFileFailsSilently) {
    EXPECT_FALSE(gf.aggiornaDataFile(p("manca")));
    EXPECT_EQ(gf.numeroErrori(), 0u);
    prova::scriviFile(p("f"), "x");
    // An old date first, so that the later time can come from aggiornaDataFile alone and not from
    // the file's creation a moment before.
    impostaData(p("f"), 1000);
    EXPECT_TRUE(gf.aggiornaDataFile(p("f")));
    struct stat st;
    stat(p("f").c_str(), &st);
    EXPECT_GT(st.st_mtime, 1000);
}

}  // namespace
