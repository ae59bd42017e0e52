/*
 * Pins down the file helpers against a real temporary folder: listing by extension, testing
 * whether a file can be read, copying contents, and judging or trimming path texts. Each fixture
 * fills a fresh folder in SetUp; a test then calls a helper and compares the paths, bytes or flags
 * it gives with literal expectations. A POSIX system is needed, since mkfifo, symlink, chmod,
 * /proc and /dev/full are used directly. Some names are passed as Windows-1252 bytes while the
 * disk counts them in UTF-8, so a few cases turn on the difference between the two.
 */
#include "core/utilitaFile.h"

#include "support/NomiNonValidi.h"
#include "support/TestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Elenco = std::vector<std::string>;

// The tree is made of near misses: a file called just ltsl, an upper case extension, a second
// suffix after .ltsl, a dot file and a file inside a dot folder. Changing one name changes the
// literal lists of several tests.
class ElencaFile : public ::testing::Test {
protected:
    void SetUp() override {
        // No folder is made here, so scriviFile has to create sub, sub/profonda and .svn on the
        // way.
        for (const char* f : {"a.ltsl", "sub/b.ltsl", "c.LTSL", "d.ltsl.bak", "e.txt", "ltsl",
                              ".hidden", ".svn/f.ltsl", "sub/profonda/g.ltsl"})
            prova::scriviFile(tmp.sotto(f), "x");
    }
    std::string p(const std::string& relativo) const { return tmp.sotto(relativo); }
    prova::CartellaTemporanea tmp;
};

TEST_F(ElencaFile, FiltersByExtension) {
    struct Caso {
        std::string estensione;
        bool ricorsivo;
        Elenco atteso;
    };
    // Lists are compared in order, so the sorting is checked along with the content. The bare name
    // ltsl counts as extension ltsl, case matters, and .hidden and .svn/f.ltsl are missing even
    // under "*".
    const Caso casi[] = {
        {"ltsl", true, {"a.ltsl", "ltsl", "sub/b.ltsl", "sub/profonda/g.ltsl"}},
        {"ltsl", false, {"a.ltsl", "ltsl"}},
        {"*", true, {"a.ltsl", "c.LTSL", "d.ltsl.bak", "e.txt", "ltsl", "sub/b.ltsl", "sub/profonda/g.ltsl"}},
        {"*", false, {"a.ltsl", "c.LTSL", "d.ltsl.bak", "e.txt", "ltsl"}},
        {"LTSL", true, {"c.LTSL"}},
        {"bak", true, {"d.ltsl.bak"}},
        // Only "*" is a wildcard; a dot or a pattern matches nothing.
        {"*.ltsl", true, {}},
        {".ltsl", true, {}},
        {"", true, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.estensione + (c.ricorsivo ? " ricorsivo" : ""));
        // A new list for each row, because elencaFile appends. The result is 0 also for the rows
        // that match nothing.
        Elenco elenco;
        EXPECT_EQ(elencaFile(elenco, tmp.percorso(), c.estensione, c.ricorsivo), 0);
        Elenco atteso;
        for (const std::string& f : c.atteso) atteso.push_back(p(f));
        EXPECT_EQ(elenco, atteso);
    }
}

TEST_F(ElencaFile, AppendsToWhatTheListHolds) {
    Elenco elenco{"prima"};
    // Two calls take the list from one entry to three and then five: nothing is cleared, and a
    // path already present is added again.
    ASSERT_EQ(elencaFile(elenco, tmp.percorso(), "ltsl", false), 0);
    ASSERT_EQ(elencaFile(elenco, tmp.percorso(), "ltsl", false), 0);
    EXPECT_EQ(elenco, (Elenco{"prima", p("a.ltsl"), p("ltsl"), p("a.ltsl"), p("ltsl")}));
}

TEST_F(ElencaFile, TheFolderTextIsKeptAsGiven) {
    Elenco elenco;
    // The slash given and the one put before the name both stay, hence "//e.txt". Code that
    // compares such paths as text must build them from the same folder text.
    ASSERT_EQ(elencaFile(elenco, tmp.percorso() + "/", "txt", false), 0);
    EXPECT_EQ(elenco, (Elenco{tmp.percorso() + "//e.txt"}));
}

TEST_F(ElencaFile, FoldersThatCannotBeListedAddNothing) {
    mkdir(p("vuota").c_str(), 0755);
    // A missing folder, a missing parent, an empty folder and a plain file all return 0, so the
    // return value cannot tell them apart. The lone "gia" shows that the list is left as it was.
    for (const std::string& cartella : {p("manca"), p("manca/sotto"), p("vuota"), p("e.txt")}) {
        SCOPED_TRACE(cartella);
        Elenco elenco{"gia"};
        EXPECT_EQ(elencaFile(elenco, cartella, "*", true), 0);
        EXPECT_EQ(elenco, Elenco{"gia"});
    }
}

// A FIFO with no writer is no readable file, and is answered at once.
TEST(EFileLeggibile, FilesFoldersFifosAndMissingPaths) {
    prova::CartellaTemporanea tmp;
    prova::scriviFile(tmp.sotto("f.txt"), "x");
    prova::scriviFile(tmp.sotto("vuoto.txt"), "");
    // Written under the UTF-8 name, where the accented letter takes the bytes C3 A8, and asked for
    // below with the single byte E8: the path must be converted to be found.
    prova::scriviFile(tmp.sotto("caff\xC3\xA8.txt"), "x");
    // An ASSERT, because without the FIFO the last check would pass merely for a missing path.
    ASSERT_EQ(mkfifo(tmp.sotto("tubo").c_str(), 0644), 0);
    EXPECT_TRUE(eFileLeggibile(tmp.sotto("f.txt")));
    EXPECT_TRUE(eFileLeggibile(tmp.sotto("vuoto.txt")));
    EXPECT_TRUE(eFileLeggibile(tmp.sotto("caff\xE8.txt")));  // Windows-1252 path
    EXPECT_FALSE(eFileLeggibile(tmp.percorso()));
    EXPECT_FALSE(eFileLeggibile(tmp.sotto("manca.txt")));
    EXPECT_FALSE(eFileLeggibile(tmp.sotto("tubo")));
}

class CopiaContenutoFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The length 7 is given because a NUL stands at index 1; built from the pointer alone, the
        // string would end after "a".
        prova::scriviFile(tmp.sotto("sorgente"), std::string("a\0b\x80\xFF\r\n", 7));
        prova::scriviFile(tmp.sotto("vuota"), "");
        prova::scriviFile(tmp.sotto("esistente"), "vecchio");
        prova::scriviFile(tmp.sotto("protetta"), "vecchio");
        // The owner can still read the file, so a test can prove afterwards that its text did not
        // change.
        chmod(tmp.sotto("protetta").c_str(), 0444);
        mkfifo(tmp.sotto("tubo").c_str(), 0644);
    }
    prova::CartellaTemporanea tmp;
};

TEST_F(CopiaContenutoFile, CopiesEveryByte) {
    struct Caso {
        // Source first, to read like the arrow in the trace; the function takes the destination
        // first.
        std::string sorgente, destinazione, atteso;
    };
    // Both "vecchio" and the source are 7 bytes long, so the second row would pass without any
    // truncation. The last row, an empty source over 7 bytes, is the one that shows the old
    // content is cut.
    const Caso casi[] = {
        {"sorgente", "nuova", std::string("a\0b\x80\xFF\r\n", 7)},
        {"sorgente", "esistente", std::string("a\0b\x80\xFF\r\n", 7)},
        {"vuota", "esistente", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sorgente + " -> " + c.destinazione);
        EXPECT_TRUE(copiaContenutoFile(tmp.sotto(c.destinazione), tmp.sotto(c.sorgente)));
        EXPECT_EQ(prova::leggiFile(tmp.sotto(c.destinazione)), c.atteso);
    }
}

TEST_F(CopiaContenutoFile, FailuresAreReported) {
    struct Caso {
        const char* nome;
        std::string destinazione, sorgente;
    };
    const Caso casi[] = {
        {"missing source", tmp.sotto("esistente"), tmp.sotto("manca")},
        {"folder as source", tmp.sotto("esistente"), tmp.percorso()},
        {"read-only destination", tmp.sotto("protetta"), tmp.sotto("sorgente")},
        {"destination in a missing folder", tmp.sotto("manca/nuova"), tmp.sotto("sorgente")},
        {"folder as destination", tmp.percorso(), tmp.sotto("sorgente")},
        // A file that opens but cannot be read from its start.
        {"read that fails", tmp.sotto("esistente"), "/proc/self/mem"},
        // A device that opens but refuses every byte written.
        {"write that fails", "/dev/full", tmp.sotto("sorgente")},
        // Neither is waited on for a writer or a reader.
        {"FIFO as source", tmp.sotto("esistente"), tmp.sotto("tubo")},
        {"FIFO as destination", tmp.sotto("tubo"), tmp.sotto("sorgente")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(copiaContenutoFile(c.destinazione, c.sorgente));
    }
    // Only the read-only file and the missing folder are checked after the loop: the first keeps
    // its text and the second is not created. What a failed read leaves in esistente is not fixed
    // here.
    EXPECT_EQ(prova::leggiFile(tmp.sotto("protetta")), "vecchio");
    EXPECT_FALSE(prova::esiste(tmp.sotto("manca")));
}

TEST_F(CopiaContenutoFile, AFileCopiedOntoItselfKeepsItsBytes) {
    symlink(tmp.sotto("esistente").c_str(), tmp.sotto("collegamento").c_str());
    // Three spellings of one file: the same text, a doubled slash and a symbolic link. Comparing
    // texts would catch only the first, and truncating the destination before reading would empty
    // the source.
    for (const std::string& destinazione :
         {tmp.sotto("esistente"), tmp.percorso() + "//esistente", tmp.sotto("collegamento")}) {
        SCOPED_TRACE(destinazione);
        EXPECT_TRUE(copiaContenutoFile(destinazione, tmp.sotto("esistente")));
        EXPECT_EQ(prova::leggiFile(tmp.sotto("esistente")), "vecchio");
    }
}

TEST_F(CopiaContenutoFile, AMissingSourceLeavesTheDestinationAlone) {
    // The source has to be opened before the destination is truncated, or "vecchio" would be lost
    // on a copy that cannot succeed.
    EXPECT_FALSE(copiaContenutoFile(tmp.sotto("esistente"), tmp.sotto("manca")));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("esistente")), "vecchio");
}

TEST_F(ElencaFile, FileSottoListsEveryFileWhateverTheTrailingSlash) {
    // Unlike elencaFile, fileSotto gives the same seven paths for zero, one or two trailing
    // slashes. An empty folder text gives an empty list.
    const Elenco atteso{p("a.ltsl"), p("c.LTSL"), p("d.ltsl.bak"), p("e.txt"), p("ltsl"),
                        p("sub/b.ltsl"), p("sub/profonda/g.ltsl")};
    EXPECT_EQ(fileSotto(tmp.percorso()), atteso);
    EXPECT_EQ(fileSotto(tmp.percorso() + "/"), atteso);
    EXPECT_EQ(fileSotto(tmp.percorso() + "//"), atteso);
    EXPECT_TRUE(fileSotto("").empty());
    EXPECT_TRUE(fileSotto(p("manca/")).empty());
}

TEST(TestiDiPercorso, NomiSemplici) {
    // The length rows work out in UTF-8 bytes against a limit of 255: 127 times two is 254 and 128
    // times two is 256; 85 times three is 255 and 86 times three is 258; 84 times three is 252,
    // which leaves room for 2 + 1 but not for 2 + 2.
    const struct {
        std::string nome;
        bool semplice;
    } casi[] = {
        {"12", true},      {"a.b", true},   {"...", true},  {".a", true},  {"a b", true},
        {"", false},       {".", false},    {"..", false},  {"a/b", false}, {"/", false},
        {"../x", false},   {"x/", false},
        // Windows-1252 text that is no UTF-8 is still a name.
        {prova::nomeNonUtf8, true},
        // The limit is counted on disk, where 'ò' takes two bytes.
        {std::string(255, 'n'), true}, {std::string(256, 'n'), false},
        {std::string(127, '\xF2'), true}, {std::string(128, '\xF2'), false},
        // '€' (0x80) takes three, mixed with the others.
        {std::string(85, '\x80'), true}, {std::string(86, '\x80'), false},
        {std::string(84, '\x80') + "\xF2n", true}, {std::string(84, '\x80') + "\xF2\xF2", false},
        {std::string("\0", 1), false}, {std::string("x\0", 2), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(eNomeSemplice(c.nome), c.semplice);
    }
    for (const prova::NomeNonValido& c : prova::nomiNonValidi()) {
        SCOPED_TRACE(c.descrizione);
        EXPECT_FALSE(eNomeSemplice(c.testo));
    }
}

TEST(TestiDiPercorso, NomeNudoESenzaBarraFinale) {
    // nomeNudo gives what follows the last slash, so a path ending in one has an empty name.
    // senzaBarraFinale drops every trailing slash, two in "/a/b//", but leaves "/" whole.
    const struct {
        std::string percorso, nudo, senzaBarra;
    } casi[] = {
        {"/a/b/c.pdf", "c.pdf", "/a/b/c.pdf"},
        {"c.pdf", "c.pdf", "c.pdf"},
        {"/a/b/", "", "/a/b"},
        {"/a/b//", "", "/a/b"},
        {"/", "", "/"},
        {"", "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.percorso);
        EXPECT_EQ(nomeNudo(c.percorso), c.nudo);
        EXPECT_EQ(senzaBarraFinale(c.percorso), c.senzaBarra);
    }
}

}  // namespace
