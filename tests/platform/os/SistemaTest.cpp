#include "platform/os/Sistema.h"

#include "platform/os/RimozioneDifferita.h"

#include "support/AltroProcesso.h"
#include "support/Limiti.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using prova::CartellaTemporanea;

// 1 March 2040 12:00 UTC: past the 32-bit limit on purpose.
const std::time_t k2040 = 2214129600;

std::vector<std::string> nomi(const std::vector<os::VoceCartella>& voci) {
    std::vector<std::string> risultato;
    for (const auto& v : voci) risultato.push_back(v.nome);
    return risultato;
}

bool attendiFile(const std::string& percorso) {
    for (int i = 0; i < 100; ++i) {
        if (prova::esiste(percorso)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Restores an environment variable when the test ends.
class VariabileAmbiente {
public:
    explicit VariabileAmbiente(const char* nome) : nome_(nome) {
        const char* v = std::getenv(nome);
        aveva_ = v != nullptr;
        if (v) valore_ = v;
    }
    ~VariabileAmbiente() {
        if (aveva_) setenv(nome_, valore_.c_str(), 1);
        else unsetenv(nome_);
    }

private:
    const char* nome_;
    std::string valore_;
    bool aveva_ = false;
};

class Sistema : public ::testing::Test {
protected:
    void SetUp() override {
        prova::scriviFile(tmp.sotto("file.txt"), "abc");
        prova::scriviFile(tmp.sotto("piena/dentro.txt"), "x");
        prova::scriviFile(tmp.sotto("protetto.txt"), "fisso");
        chmod(tmp.sotto("protetto.txt").c_str(), 0444);
        prova::scriviFile(tmp.sotto("vuoto.txt"), "");
        mkdir(tmp.sotto("cartella").c_str(), 0755);
    }
    std::string p(const std::string& relativo) const { return tmp.sotto(relativo); }
    CartellaTemporanea tmp;
};

TEST_F(Sistema, TestsOnPaths) {
    struct Caso {
        std::string percorso;
        bool file, cartella, solaLettura;
        long long dimensione;
    };
    const Caso casi[] = {
        {"file.txt", true, false, false, 3},
        {"vuoto.txt", true, false, false, 0},
        {"protetto.txt", true, false, true, 5},
        {"cartella", false, true, false, -1},
        {"manca.txt", false, false, false, -1},
        {"manca/manca.txt", false, false, false, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.percorso);
        EXPECT_EQ(os::eFile(p(c.percorso)), c.file);
        EXPECT_EQ(os::eCartella(p(c.percorso)), c.cartella);
        EXPECT_EQ(os::eSolaLettura(p(c.percorso)), c.solaLettura);
        EXPECT_EQ(os::dimensioneFile(p(c.percorso)), c.dimensione);
    }
}

TEST_F(Sistema, FailuresReportTheWindowsErrorNumbers) {
    mkdir(p("sola").c_str(), 0555);
    prova::scriviFile(p("script.sh"), "#!/bin/sh\n");
    chmod(p("script.sh").c_str(), 0644);
    struct Caso {
        const char* nome;
        std::function<bool()> operazione;
        int errore;
    };
    const Caso casi[] = {
        {"folder that exists", [&] { return os::creaCartella(p("cartella")); }, 183},
        {"folder under a missing one", [&] { return os::creaCartella(p("manca/nuova")); }, 3},
        {"remove a folder not empty", [&] { return os::rimuoviCartella(p("piena")); }, 145},
        {"remove a missing folder", [&] { return os::rimuoviCartella(p("manca")); }, 2},
        {"remove a read-only folder", [&] { return os::rimuoviCartella(p("sola")); }, 5},
        {"delete a missing file", [&] { return os::eliminaFile(p("manca.txt")); }, 2},
        {"delete under a missing folder", [&] { return os::eliminaFile(p("manca/a.txt")); }, 3},
        {"delete a read-only file", [&] { return os::eliminaFile(p("protetto.txt")); }, 5},
        {"delete a folder as a file", [&] { return os::eliminaFile(p("cartella")); }, 5},
        {"rename onto an existing name", [&] { return os::rinomina(p("file.txt"), p("vuoto.txt")); }, 183},
        {"move a folder onto an existing one", [&] { return os::rinomina(p("piena"), p("cartella")); }, 183},
        {"rename onto a link to nothing",
         [&] { return symlink("manca.txt", p("rotto").c_str()) == 0 && os::rinomina(p("file.txt"), p("rotto")); }, 183},
        {"rename a missing file", [&] { return os::rinomina(p("manca.txt"), p("altro.txt")); }, 2},
        {"rename into a missing folder", [&] { return os::rinomina(p("file.txt"), p("manca/a.txt")); }, 3},
        {"replace a read-only file", [&] { return os::rinomina(p("file.txt"), p("protetto.txt"), true); }, 5},
        {"copy onto an existing file", [&] { return os::copiaFile(p("vuoto.txt"), p("file.txt"), true); }, 80},
        {"copy over a read-only file", [&] { return os::copiaFile(p("file.txt"), p("protetto.txt"), false); }, 5},
        {"copy a missing file", [&] { return os::copiaFile(p("manca.txt"), p("b.txt"), false); }, 2},
        {"copy into a missing folder", [&] { return os::copiaFile(p("file.txt"), p("manca/b.txt"), false); }, 3},
        {"copy a folder", [&] { return os::copiaFile(p("cartella"), p("b.txt"), false); }, 5},
        {"date of a missing file", [&] { return os::impostaDataModifica(p("manca.txt"), k2040); }, 2},
        {"write over a read-only file", [&] { return os::scriviFile(p("protetto.txt"), "nuovo"); }, 5},
        {"write into a missing folder", [&] { return os::scriviFile(p("manca/a.txt"), "nuovo"); }, 3},
        {"flush the file system of a missing path", [&] { return os::sincronizzaFileSystem(p("manca")); }, 2},

        {"start a missing program", [&] { return os::avviaProgramma(p("manca"), {}); }, 2},
        {"start a file that is not executable", [&] { return os::avviaProgramma(p("script.sh"), {}); }, 5},
        {"open a missing document",
         [&] {
             os::AperturaDocumento apertura;
             return apertura.avvia(p("manca.pdf"));
         },
         2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(c.operazione());
        EXPECT_EQ(os::ultimoErrore(), c.errore);
    }
    // Nothing the failures touched has changed.
    EXPECT_EQ(prova::leggiFile(p("file.txt")), "abc");
    EXPECT_EQ(prova::leggiFile(p("vuoto.txt")), "");
    EXPECT_EQ(prova::leggiFile(p("protetto.txt")), "fisso");
    EXPECT_FALSE(prova::esiste(p("b.txt")));
    EXPECT_FALSE(prova::esiste(p("manca.txt")));
}

TEST_F(Sistema, SuccessClearsTheError) {
    EXPECT_FALSE(os::eliminaFile(p("manca.txt")));
    EXPECT_TRUE(os::eFile(p("file.txt")));
    EXPECT_EQ(os::ultimoErrore(), 0);
}

TEST_F(Sistema, FoldersAreCreatedAndRemoved) {
    ASSERT_TRUE(os::creaCartella(p("nuova")));
    EXPECT_TRUE(os::eCartella(p("nuova")));
    ASSERT_TRUE(os::rimuoviCartella(p("nuova")));
    EXPECT_FALSE(prova::esiste(p("nuova")));
}

TEST_F(Sistema, DeleteAndReadOnlyFlag) {
    ASSERT_TRUE(os::impostaSolaLettura(p("protetto.txt"), false));
    EXPECT_FALSE(os::eSolaLettura(p("protetto.txt")));
    ASSERT_TRUE(os::eliminaFile(p("protetto.txt")));
    EXPECT_FALSE(prova::esiste(p("protetto.txt")));

    ASSERT_TRUE(os::impostaSolaLettura(p("file.txt"), true));
    EXPECT_TRUE(os::eSolaLettura(p("file.txt")));
    EXPECT_FALSE(os::eliminaFile(p("file.txt")));
    // One of the program's own work goes as it is: its rights, which a
    // second name of it shares, never change.
    ASSERT_EQ(link(p("file.txt").c_str(), p("secondo.txt").c_str()), 0);
    EXPECT_TRUE(os::eliminaFile(p("secondo.txt"), true));
    EXPECT_FALSE(prova::esiste(p("secondo.txt")));
    EXPECT_TRUE(os::eSolaLettura(p("file.txt")));
}

TEST_F(Sistema, ExecutePermissionsGoTheOthersStayAndLinksAreNotFollowed) {
    const auto permessi = [](const std::string& percorso) {
        struct stat st;
        return stat(percorso.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
    };
    chmod(p("file.txt").c_str(), 0754);
    EXPECT_TRUE(os::togliEsecuzione(p("file.txt")));
    EXPECT_EQ(permessi(p("file.txt")), 0644u);
    EXPECT_TRUE(os::togliEsecuzione(p("file.txt")));  // nothing left to take
    EXPECT_EQ(permessi(p("file.txt")), 0644u);

    chmod(p("vuoto.txt").c_str(), 0755);
    ASSERT_EQ(symlink(p("vuoto.txt").c_str(), p("collegamento").c_str()), 0);
    EXPECT_FALSE(os::togliEsecuzione(p("collegamento")));
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_ACCESSO_NEGATO);
    EXPECT_EQ(permessi(p("vuoto.txt")), 0755u);
    EXPECT_FALSE(os::togliEsecuzione(p("cartella")));
    EXPECT_FALSE(os::togliEsecuzione(p("manca")));
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_FILE_NON_TROVATO);
}

// A test of whether something is there tells a missing file from a missing
// folder on its way, also when asked only after the answer; the next call's
// own outcome replaces it.
TEST_F(Sistema, AMissingPathIsToldAsAMissingFileOrAMissingFolderOnItsWay) {
    const std::pair<std::string, int> casi[] = {
        {p("manca"), os::ERRORE_FILE_NON_TROVATO},
        {p("cartella/manca"), os::ERRORE_FILE_NON_TROVATO},
        {p("manca/dentro.txt"), os::ERRORE_PERCORSO_NON_TROVATO},
    };
    for (const auto& [percorso, errore] : casi) {
        SCOPED_TRACE(percorso);
        EXPECT_FALSE(os::esisteNome(percorso));
        EXPECT_EQ(os::ultimoErrore(), errore);
        EXPECT_FALSE(os::eFileOrdinario(percorso));
        EXPECT_EQ(os::ultimoErrore(), errore);
        EXPECT_EQ(os::ultimoErrore(), errore);
        EXPECT_FALSE(os::eCartella(percorso));
        EXPECT_TRUE(os::eFile(p("file.txt")));
        EXPECT_EQ(os::ultimoErrore(), os::ERRORE_NESSUNO);
        EXPECT_FALSE(os::eCartella(percorso));
        EXPECT_FALSE(os::eCartella(p("file.txt")));
        EXPECT_EQ(os::ultimoErrore(), os::ERRORE_NON_CARTELLA);
    }
}

TEST_F(Sistema, RenameMovesAndReplacesOnlyWhenAsked) {
    ASSERT_TRUE(os::rinomina(p("file.txt"), p("cartella/spostato.txt")));
    EXPECT_FALSE(prova::esiste(p("file.txt")));
    EXPECT_EQ(prova::leggiFile(p("cartella/spostato.txt")), "abc");

    ASSERT_TRUE(os::rinomina(p("cartella/spostato.txt"), p("vuoto.txt"), true));
    EXPECT_EQ(prova::leggiFile(p("vuoto.txt")), "abc");

    ASSERT_TRUE(os::rinomina(p("piena"), p("cartella/piena")));
    EXPECT_EQ(prova::leggiFile(p("cartella/piena/dentro.txt")), "x");
}

TEST_F(Sistema, RenameAcrossFileSystemsCopiesAndDeletes) {
    struct stat a, b;
    if (stat(tmp.percorso().c_str(), &a) != 0 || stat("/dev/shm", &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    const std::string altrove = "/dev/shm/ferrolan-prova-" + std::to_string(getpid());
    ASSERT_TRUE(os::impostaDataModifica(p("file.txt"), k2040));
    ASSERT_TRUE(os::rinomina(p("file.txt"), altrove));
    EXPECT_FALSE(prova::esiste(p("file.txt")));
    EXPECT_EQ(prova::leggiFile(altrove), "abc");
    EXPECT_EQ(os::dataModifica(altrove), k2040);
    unlink(altrove.c_str());
}

TEST_F(Sistema, CopyKeepsBytesTimeAndPermissions) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    bytes += std::string(200000, 'z');  // more than one buffer
    prova::scriviFile(p("sorgente.bin"), bytes);
    chmod(p("sorgente.bin").c_str(), 0640);
    ASSERT_TRUE(os::impostaDataModifica(p("sorgente.bin"), k2040));

    ASSERT_TRUE(os::copiaFile(p("sorgente.bin"), p("copia.bin"), true));
    EXPECT_EQ(prova::leggiFile(p("copia.bin")), bytes);
    EXPECT_EQ(os::dataModifica(p("copia.bin")), k2040);
    EXPECT_EQ(os::dataModificaNs(p("copia.bin")), os::dataModificaNs(p("sorgente.bin")));
    struct stat st;
    ASSERT_EQ(stat(p("copia.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Overwriting is allowed when asked for.
    ASSERT_TRUE(os::copiaFile(p("file.txt"), p("copia.bin"), false));
    EXPECT_EQ(prova::leggiFile(p("copia.bin")), "abc");
    EXPECT_NE(os::dataModifica(p("copia.bin")), k2040);
}

TEST_F(Sistema, ReadingGivesEveryByteWhateverTheSizeTheFileClaims) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    bytes += std::string(200000, 'z');
    prova::scriviFile(p("grande.bin"), bytes);
    std::string letto = "resto";
    ASSERT_TRUE(os::leggiFile(p("grande.bin"), letto));
    EXPECT_EQ(letto, bytes);
    ASSERT_TRUE(os::leggiFile(p("vuoto.txt"), letto));
    EXPECT_EQ(letto, "");
    // A file that claims no size and has a text all the same.
    ASSERT_TRUE(os::leggiFile("/proc/self/status", letto));
    EXPECT_NE(letto.find("Umask:"), std::string::npos);
    EXPECT_EQ(letto.back(), '\n');

    // Into a buffer of its own: the same bytes, then a '\0' past them.
    const std::string attesi[] = {bytes, "", letto.substr(0, letto.find("Umask:"))};
    const std::string percorsi[] = {p("grande.bin"), p("vuoto.txt"), "/proc/self/status"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(percorsi[i]);
        std::unique_ptr<char[]> buffer;
        std::size_t lunghezza = 12345;
        ASSERT_TRUE(os::leggiFile(percorsi[i], buffer, lunghezza));
        EXPECT_EQ(buffer[lunghezza], '\0');
        const std::string testo(buffer.get(), lunghezza);
        if (i < 2)
            EXPECT_EQ(testo, attesi[i]);
        else  // the process's own status changes from one read to the next
            EXPECT_EQ(testo.substr(0, attesi[i].size()), attesi[i]);
    }
    std::unique_ptr<char[]> buffer;
    std::size_t lunghezza = 0;
    EXPECT_FALSE(os::leggiFile(p("cartella"), buffer, lunghezza));
    EXPECT_EQ(os::ultimoErrore(), 5);
    EXPECT_EQ(buffer, nullptr);
}

// A whole read with a bound: a file of that size is read; one larger (a
// sparse file of many GiB included) is refused at once, with nothing read
// and the buffer as it was; a file that claims no size and holds more than
// the bound is refused too, once the bound is passed.
TEST_F(Sistema, AReadWithABoundRefusesALargerFileBeforeReadingIt) {
    prova::scriviFile(p("dieci.txt"), "0123456789");
    std::string letto = "resto";
    ASSERT_TRUE(os::leggiFile(p("dieci.txt"), letto, 10));
    EXPECT_EQ(letto, "0123456789");
    letto = "resto";
    EXPECT_FALSE(os::leggiFile(p("dieci.txt"), letto, 9));
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_FILE_TROPPO_GRANDE);
    EXPECT_EQ(letto, "resto");

    const int fd = open(p("enorme.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t{64} << 30), 0);
    close(fd);
    std::unique_ptr<char[]> buffer;
    std::size_t lunghezza = 7;
    EXPECT_FALSE(os::leggiFile(p("enorme.bin"), buffer, lunghezza, os::massimoFileIntero));
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_FILE_TROPPO_GRANDE);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(lunghezza, 7u);

    EXPECT_FALSE(os::leggiFile("/proc/self/status", letto, 16));
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_FILE_TROPPO_GRANDE);
}

// A file against the bytes it should hold: only an equal file of the same
// size matches; a file that claims another size than it has is never taken
// for an equal one, and a FIFO is refused without waiting.
TEST_F(Sistema, AFileMatchesOnlyExactlyTheBytesGiven) {
    std::string grande;
    for (int i = 0; i < 256; ++i) grande += static_cast<char>(i);
    grande += std::string(200000, 'z');
    prova::scriviFile(p("grande.bin"), grande);
    std::string diverso = grande;
    diverso[100000] = 'y';
    ASSERT_EQ(mkfifo(p("tubo").c_str(), 0644), 0);
    ASSERT_EQ(symlink(p("file.txt").c_str(), p("collegamento").c_str()), 0);
    struct Caso {
        const char* nome;
        std::string percorso;
        std::string atteso;
        bool uguale;
        int errore;
    };
    const std::vector<Caso> casi = {
        {"the same bytes", p("grande.bin"), grande, true, 0},
        {"one byte differs", p("grande.bin"), diverso, false, 0},
        {"one byte fewer", p("grande.bin"), grande.substr(1), false, 0},
        {"one byte more", p("file.txt"), "abcd", false, 0},
        {"an empty file", p("vuoto.txt"), "", true, 0},
        {"through a link", p("collegamento"), "abc", true, 0},
        {"a file claiming no size", "/proc/self/status", "", false, 0},
        {"a missing file", p("manca.txt"), "", false, 2},
        {"a folder", p("cartella"), "", false, 5},
        {"a FIFO", p("tubo"), "", false, 5},
    };
    alarm(20);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(os::contenutoUguale(c.percorso, c.atteso), c.uguale);
        EXPECT_EQ(os::ultimoErrore(), c.errore);
    }
    alarm(0);
}

TEST_F(Sistema, WritesAndCopiesLeaveNoTemporaryFiles) {
    ASSERT_TRUE(os::copiaFile(p("file.txt"), p("cartella/a.txt"), false));
    ASSERT_TRUE(os::copiaFile(p("file.txt"), p("cartella/a.txt"), false));
    EXPECT_FALSE(os::copiaFile(p("file.txt"), p("cartella/a.txt"), true));
    ASSERT_TRUE(os::scriviFile(p("cartella/b.txt"), "primo"));
    ASSERT_TRUE(os::scriviFile(p("cartella/b.txt"), "secondo"));
    std::string letto;
    ASSERT_TRUE(os::leggiFile(p("cartella/b.txt"), letto));
    EXPECT_EQ(letto, "secondo");

    std::vector<os::VoceCartella> voci;
    ASSERT_EQ(os::elencaCartella(p("cartella"), voci), 0);
    EXPECT_EQ(nomi(voci), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(Sistema, WriteKeepsTheTargetsPermissions) {
    chmod(p("file.txt").c_str(), 0600);
    ASSERT_TRUE(os::scriviFile(p("file.txt"), "nuovo"));
    struct stat st;
    ASSERT_EQ(stat(p("file.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Sistema, ModificationTimesPastTheYear2038) {
    ASSERT_TRUE(os::impostaDataModifica(p("file.txt"), k2040));
    EXPECT_EQ(os::dataModifica(p("file.txt")), k2040);
    EXPECT_EQ(os::dataModificaNs(p("file.txt")), k2040 * 1000000000LL);
    EXPECT_EQ(os::dataModifica(p("manca.txt")), -1);
    EXPECT_EQ(os::dataModificaNs(p("manca.txt")), -1);
}

TEST_F(Sistema, PathsAreWindows1252OnTheWayInAndOut) {
    const std::string nome = "caff\xE8 \x80.txt";  // "caffè €.txt"
    ASSERT_TRUE(os::scriviFile(p(nome), "x"));
    EXPECT_TRUE(prova::esiste(p("caff\xC3\xA8 \xE2\x82\xAC.txt")));
    EXPECT_TRUE(os::eFile(p(nome)));
    ASSERT_TRUE(os::creaCartella(p("citt\xE0")));
    EXPECT_TRUE(prova::esiste(p("citt\xC3\xA0")));

    std::vector<os::VoceCartella> voci;
    ASSERT_EQ(os::elencaCartella(tmp.percorso(), voci, os::QualiVoci::tutte), 0);
    const auto elenco = nomi(voci);
    EXPECT_NE(std::find(elenco.begin(), elenco.end(), nome), elenco.end());
    EXPECT_NE(std::find(elenco.begin(), elenco.end(), "citt\xE0"), elenco.end());
}

// A NUL inside a name would cut the path short, at a file the caller never
// named: every call refuses such a path and leaves "file.txt" alone.
TEST_F(Sistema, APathWithANulNamesNoFile) {
    const std::string conNul = p("file.txt") + std::string("\0.bak", 5);
    const std::string cartellaConNul = p("cartella") + std::string("\0x", 2);
    std::string letto;
    const struct {
        const char* operazione;
        std::function<bool()> chiama;
    } casi[] = {
        {"eFile", [&] { return os::eFile(conNul); }},
        {"esisteNome", [&] { return os::esisteNome(conNul); }},
        {"eCartella", [&] { return os::eCartella(cartellaConNul); }},
        {"leggiFile", [&] { return os::leggiFile(conNul, letto); }},
        {"scriviFile", [&] { return os::scriviFile(conNul, "nuovo"); }},
        {"copiaFile verso", [&] { return os::copiaFile(p("vuoto.txt"), conNul, false); }},
        {"copiaFile da", [&] { return os::copiaFile(conNul, p("copia.txt"), false); }},
        {"rinomina verso", [&] { return os::rinomina(p("vuoto.txt"), conNul, true); }},
        {"rinomina da", [&] { return os::rinomina(conNul, p("spostato.txt"), true); }},
        {"eliminaFile", [&] { return os::eliminaFile(conNul); }},
        {"rimuoviCartella", [&] { return os::rimuoviCartella(cartellaConNul); }},
        {"creaCartella", [&] { return os::creaCartella(p("nuova") + std::string("\0x", 2)); }},
        {"impostaSolaLettura", [&] { return os::impostaSolaLettura(conNul, true); }},
    };
    for (const auto& c : casi) {
        EXPECT_FALSE(c.chiama()) << c.operazione;
        EXPECT_NE(os::ultimoErrore(), 0) << c.operazione;
    }
    EXPECT_EQ(prova::leggiFile(p("file.txt")), "abc");
    EXPECT_EQ(prova::leggiFile(p("vuoto.txt")), "");
    EXPECT_TRUE(prova::esiste(p("cartella")));
    for (const char* nome : {"copia.txt", "spostato.txt", "nuova"}) EXPECT_FALSE(prova::esiste(p(nome))) << nome;
    std::vector<os::VoceCartella> voci;
    ASSERT_EQ(os::elencaCartella(tmp.percorso(), voci, os::QualiVoci::tutte), 0);
    EXPECT_EQ(voci.size(), 5u);
    EXPECT_EQ(os::elencaCartella(cartellaConNul, voci, os::QualiVoci::tutte) == 0, false);
}

// A FIFO would make a plain open() wait for a writer for ever; the alarm
// ends the test program instead of hanging the suite if it ever does.
TEST_F(Sistema, FifosAndDevicesAreRefusedAtOnce) {
    ASSERT_EQ(mkfifo(p("tubo").c_str(), 0644), 0);
    alarm(20);
    std::string letto = "prima";
    EXPECT_FALSE(os::leggiFile(p("tubo"), letto));
    EXPECT_EQ(os::ultimoErrore(), 5);
    EXPECT_EQ(letto, "prima");
    EXPECT_FALSE(os::copiaFile(p("tubo"), p("copia"), false));
    EXPECT_EQ(os::ultimoErrore(), 5);
    EXPECT_FALSE(os::copiaFile("/dev/zero", p("copia"), false));
    EXPECT_FALSE(prova::esiste(p("copia")));
    alarm(0);
    EXPECT_TRUE(os::eFile(p("tubo")));  // not a folder, as on any system
    EXPECT_FALSE(os::eFileOrdinario(p("tubo")));
    EXPECT_TRUE(os::eFileOrdinario(p("file.txt")));
    EXPECT_FALSE(os::eFileOrdinario(p("cartella")));
}

// A save through a link writes what the link points to, and the link stays.
TEST_F(Sistema, WritesAndCopiesThroughALinkReachItsTarget) {
    ASSERT_EQ(symlink("file.txt", p("collegamento").c_str()), 0);
    ASSERT_TRUE(os::scriviFile(p("collegamento"), "scritto"));
    EXPECT_TRUE(os::eCollegamento(p("collegamento")));
    EXPECT_EQ(prova::leggiFile(p("file.txt")), "scritto");
    ASSERT_TRUE(os::copiaFile(p("vuoto.txt"), p("collegamento"), false));
    EXPECT_TRUE(os::eCollegamento(p("collegamento")));
    EXPECT_EQ(prova::leggiFile(p("file.txt")), "");

    // A link whose target is missing is a name that exists, not a file.
    ASSERT_EQ(symlink("manca.txt", p("rotto").c_str()), 0);
    EXPECT_TRUE(os::esisteNome(p("rotto")));
    EXPECT_FALSE(os::eFile(p("rotto")));
    EXPECT_FALSE(os::esisteNome(p("manca.txt")));
    EXPECT_FALSE(os::eCollegamento(p("file.txt")));
}

TEST_F(Sistema, InsideIsDecidedOnTheResolvedFolders) {
    mkdir(p("cartella/sotto").c_str(), 0755);
    ASSERT_EQ(symlink(p("cartella/sotto").c_str(), p("scorciatoia").c_str()), 0);
    struct Caso {
        std::string percorso, cartella;
        bool dentro;
    };
    const Caso casi[] = {
        {"cartella", "cartella", true},
        {"cartella/sotto", "cartella", true},
        {"cartella/sotto/..", "cartella", true},
        {"cartella/sotto/../..", "cartella", false},
        {"piena/../cartella/sotto", "cartella", true},
        {"scorciatoia", "cartella", true},
        {"scorciatoia/..", "cartella", true},  // the target's parent, not the link's
        {"cartella", "cartella/sotto", false},
        {"piena", "cartella", false},
        {"manca", "cartella", false},
        {"cartella", "manca", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.percorso + " in " + c.cartella);
        EXPECT_EQ(os::eDentro(p(c.percorso), p(c.cartella)), c.dentro);
    }
    EXPECT_EQ(os::percorsoRisolto(p("scorciatoia/..")), os::percorsoRisolto(p("cartella")));
    EXPECT_EQ(os::percorsoRisolto(p("manca")), "");
}

// The damaged file keeps its name until the new one is written beside it.
TEST_F(Sistema, TheOldFileIsKeptAsideOnlyOnceTheNewOneIsWritten) {
    ASSERT_TRUE(os::scriviFile(p("file.txt"), "nuovo", p("file.txt.vecchio")));
    EXPECT_EQ(prova::leggiFile(p("file.txt")), "nuovo");
    EXPECT_EQ(prova::leggiFile(p("file.txt.vecchio")), "abc");

    // The name to keep it under is taken: nothing changes.
    EXPECT_FALSE(os::scriviFile(p("file.txt"), "ancora", p("file.txt.vecchio")));
    EXPECT_EQ(os::ultimoErrore(), 183);
    EXPECT_EQ(prova::leggiFile(p("file.txt")), "nuovo");

    // A missing target has nothing to keep.
    ASSERT_TRUE(os::scriviFile(p("nuovo.txt"), "x", p("nuovo.txt.vecchio")));
    EXPECT_FALSE(prova::esiste(p("nuovo.txt.vecchio")));

    // A full disk: the write fails, nothing is renamed, nothing is left.
    prova::DiscoPieno pieno(64);
    ASSERT_TRUE(pieno.riuscito());
    EXPECT_FALSE(os::scriviFile(p("vuoto.txt"), std::string(4096, 'x'), p("vuoto.txt.vecchio")));
    EXPECT_EQ(os::ultimoErrore(), 112);
    EXPECT_TRUE(prova::esiste(p("vuoto.txt")));
    EXPECT_FALSE(prova::esiste(p("vuoto.txt.vecchio")));
    std::vector<os::VoceCartella> voci;
    os::elencaCartella(tmp.percorso(), voci);
    for (const os::VoceCartella& v : voci) EXPECT_NE(v.nome.rfind(".vuoto.txt", 0), 0u) << v.nome;
}

TEST_F(Sistema, FailuresOnPurposeHitTheNthChangingCallOnly) {
    os::guasti::fallisciAllaChiamata(3, os::ERRORE_DISCO_PIENO);
    EXPECT_TRUE(os::eFile(p("file.txt")));  // tests do not count
    EXPECT_TRUE(os::creaCartella(p("uno")));
    EXPECT_TRUE(os::scriviFile(p("uno/a.txt"), "a"));
    EXPECT_FALSE(os::copiaFile(p("uno/a.txt"), p("uno/b.txt"), false));
    EXPECT_EQ(os::ultimoErrore(), 112);
    EXPECT_FALSE(prova::esiste(p("uno/b.txt")));
    EXPECT_EQ(os::guasti::chiamateContate(), 3);
    EXPECT_TRUE(os::copiaFile(p("uno/a.txt"), p("uno/b.txt"), false));
    os::guasti::annulla();

    // A kill point ends the process before the call touches anything.
    bool esito = false;
    EXPECT_TRUE(prova::eseguitoEUcciso(
        [&] {
            os::guasti::interrompiAllaChiamata(2);
            return os::creaCartella(p("due")) && os::creaCartella(p("due/sotto"));
        },
        &esito));
    EXPECT_TRUE(prova::esiste(p("due")));
    EXPECT_FALSE(prova::esiste(p("due/sotto")));
    EXPECT_FALSE(prova::eseguitoEUcciso([&] { return os::creaCartella(p("tre")); }, &esito));
    EXPECT_TRUE(esito);

    // Kill points inside a write that keeps the old file: with the new
    // content finished beside the target (a file with no name yet, which a
    // kill takes with it), with it under a name of its own (marked as the
    // program's on itself), and with the old file under its second name
    // too. The target is the old file until the last step; no file of the
    // temporary's form is ever left but one the program marked as its own.
    struct Caso {
        int passo;
        bool ucciso;
        const char* contenuto;
        const char* conservato;  // "" when not there
        bool temporaneo;         // the finished temporary file is left
    };
    const Caso casi[] = {
        {1, true, "vecchio", "", false},
        {2, true, "vecchio", "", false},
        {3, true, "vecchio", "", true},
        {4, true, "vecchio", "vecchio", true},
        {5, false, "nuovo", "vecchio", false},
    };
    const auto temporanei = [&] {
        int propri = 0;
        for (const auto& v : std::filesystem::directory_iterator(tmp.percorso())) {
            const std::string nome = v.path().filename().string();
            if (!os::haNomeTemporaneo(nome)) continue;
            EXPECT_TRUE(os::eTemporaneoProprio(v.path().string())) << nome;
            ++propri;
        }
        return propri;
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE("step " + std::to_string(c.passo));
        prova::scriviFile(p("quattro.txt"), "vecchio");
        std::remove(p("quattro.txt.vecchio").c_str());
        for (const auto& v : std::filesystem::directory_iterator(tmp.percorso()))
            if (os::haNomeTemporaneo(v.path().filename().string())) std::filesystem::remove(v.path());
        EXPECT_EQ(prova::eseguitoEUcciso(
                      [&] {
                          os::guasti::interrompiAlPasso(c.passo);
                          return os::scriviFile(p("quattro.txt"), "nuovo", p("quattro.txt.vecchio"));
                      },
                      &esito),
                  c.ucciso);
        EXPECT_EQ(prova::leggiFile(p("quattro.txt")), c.contenuto);
        EXPECT_EQ(prova::esiste(p("quattro.txt.vecchio")) ? prova::leggiFile(p("quattro.txt.vecchio")) : "",
                  c.conservato);
        EXPECT_EQ(temporanei(), c.temporaneo ? 1 : 0);
        // The target took nothing of the mark.
        EXPECT_FALSE(os::eTemporaneoProprio(p("quattro.txt")));
    }
    // A new file and a copy over nothing take their names at once: a kill
    // at any step leaves the file whole or nothing at all.
    for (int passo = 1; passo <= 3; ++passo) {
        SCOPED_TRACE("new file, step " + std::to_string(passo));
        std::remove(p("nuovo.txt").c_str());
        std::remove(p("copia.txt").c_str());
        prova::eseguitoEUcciso([&] {
            os::guasti::interrompiAlPasso(passo);
            return os::scriviFile(p("nuovo.txt"), "nuovo") && os::copiaFile(p("nuovo.txt"), p("copia.txt"), true);
        });
        EXPECT_EQ(temporanei(), 0);
        if (prova::esiste(p("nuovo.txt"))) {
            EXPECT_EQ(prova::leggiFile(p("nuovo.txt")), "nuovo");
        }
        if (prova::esiste(p("copia.txt"))) {
            EXPECT_EQ(prova::leggiFile(p("copia.txt")), "nuovo");
        }
    }
    // Only the layer's own temporary names have the form; the form alone
    // makes no file the program's.
    for (const char* nome : {".quattro.txt~Ab12Cd", ".x~000000"})
        EXPECT_TRUE(os::haNomeTemporaneo(nome)) << nome;
    for (const char* nome :
         {"quattro.txt~Ab12Cd", ".quattro.txt.Ab12Cd", ".config~", ".x~Ab1-Cd", "~Ab12Cd", ".nascosto"})
        EXPECT_FALSE(os::haNomeTemporaneo(nome)) << nome;
    prova::scriviFile(p(".bozza~abc123"), "dell'utente");
    EXPECT_FALSE(os::eTemporaneoProprio(p(".bozza~abc123")));
    EXPECT_FALSE(os::togliTemporaneiLasciati(tmp.percorso()));
    EXPECT_EQ(prova::leggiFile(p(".bozza~abc123")), "dell'utente");
    prova::scriviTemporaneoLasciato(p(".quattro.txt~Zz9Yy8"), "mezzo");
    EXPECT_TRUE(os::eTemporaneoProprio(p(".quattro.txt~Zz9Yy8")));
    EXPECT_TRUE(os::togliTemporaneiLasciati(tmp.percorso()));
    EXPECT_FALSE(prova::esiste(p(".quattro.txt~Zz9Yy8")));
    EXPECT_TRUE(prova::esiste(p(".bozza~abc123")));
}


// A name of up to the file system's limit is written and copied: the
// temporary name beside it never grows past that limit.
TEST_F(Sistema, NamesAtTheLengthLimitAreWrittenAndCopied) {
    for (const std::size_t lunghezza : {std::size_t{246}, std::size_t{248}, std::size_t{255}}) {
        SCOPED_TRACE(lunghezza);
        // Letters of two bytes in UTF-8 near the cut, so that it falls
        // inside one.
        std::string nome(lunghezza - 10, 'n');
        nome += "\xE8\xE8\xE8.pdf";  // three letters, six bytes on disk
        const std::string sorgente = p("lunghi/" + nome);
        std::filesystem::create_directories(p("lunghi"));
        std::filesystem::create_directories(p("copie"));
        EXPECT_TRUE(os::scriviFile(sorgente, "disegno")) << os::ultimoErrore();
        EXPECT_TRUE(os::copiaFile(sorgente, p("copie/" + nome), false)) << os::ultimoErrore();
        EXPECT_TRUE(os::scriviFile(sorgente, "disegno 2")) << os::ultimoErrore();
        EXPECT_EQ(prova::leggiFile(os::percorsoNativo(p("copie/" + nome))), "disegno");
        std::filesystem::remove_all(p("lunghi"));
        std::filesystem::remove_all(p("copie"));
    }
}

TEST_F(Sistema, ATreeIsFlushedWithoutFollowingLinks) {
    ASSERT_EQ(symlink("/", p("piena/radice").c_str()), 0);
    ASSERT_EQ(mkfifo(p("piena/tubo").c_str(), 0644), 0);
    EXPECT_TRUE(os::sincronizzaAlbero(tmp.percorso()));
    EXPECT_FALSE(os::sincronizzaAlbero(p("manca")));
    os::guasti::fallisciAllaChiamata(1, os::ERRORE_SCRITTURA);
    EXPECT_FALSE(os::sincronizzaAlbero(tmp.percorso()));
    EXPECT_EQ(os::ultimoErrore(), 29);
}

// Flushes put off: each file written, copied or kept under a new name, and
// each folder where a name came or went, is flushed once at the end of the
// group it was changed in, then forgotten; nothing else of the disk, and
// never the whole file system. A file written over another is flushed at
// once, before it takes its name. A group inside another flushes its own at
// its end, and the outer one only what was changed after; a file gone
// before the flush has nothing left.
TEST_F(Sistema, FlushesPutOffFlushWhatWasWrittenAndNothingElse) {
    namespace fs = std::filesystem;
    const std::string radice = fs::canonical(tmp.percorso()).string();
    const auto q = [&](const std::string& relativo) { return radice + "/" + relativo; };
    for (const char* c : {"a", "b", "c", "d", "g", "altro", "molti"}) fs::create_directories(p(c));
    prova::scriviFile(p("c/spostato.txt"), "x");
    prova::scriviFile(p("altro/estraneo.txt"), "di un altro programma");
    os::guasti::contaSincronizzazioni(true);
    using Insieme = std::set<std::string>;
    const auto fatti = [] {
        const std::vector<std::string> v = os::guasti::sincronizzatiUnoAUno();
        return Insieme(v.begin(), v.end());
    };
    const auto tutti = [](const std::initializer_list<bool>& esiti) {
        return std::all_of(esiti.begin(), esiti.end(), [](bool e) { return e; });
    };
    EXPECT_TRUE(os::sincronizzaInsieme([&] {
        EXPECT_TRUE(os::sincronizzaInsieme([&] {
            const bool fatto = tutti({
                os::scriviFile(p("a/uno.txt"), "uno"),
                // Written over: flushed at once, before it takes the old
                // file's place.
                os::scriviFile(p("a/uno.txt"), "uno di nuovo"),
                os::copiaFile(p("a/uno.txt"), p("b/due.txt"), false),
                os::creaCartella(p("b/nuova")),
                os::rinomina(p("c/spostato.txt"), p("d/spostato.txt")),
                os::scriviFile(p("a/via.txt"), "presto tolto"),
                // A folder written in, then renamed: flushed where it went.
                os::creaCartella(p("g/prima")),
                os::scriviFile(p("g/prima/dentro.txt"), "dentro"),
                os::rinomina(p("g/prima"), p("g/dopo")),
            });
            EXPECT_EQ(fatti(), Insieme{q("a/uno.txt")});
            return fatto;
        }));
        // The inner group's, at its end.
        EXPECT_EQ(fatti(), (Insieme{q("a"), q("a/uno.txt"), q("a/via.txt"), q("b"), q("b/due.txt"), q("c"), q("d"),
                                    q("g"), q("g/dopo"), q("g/dopo/dentro.txt")}));
        os::guasti::contaSincronizzazioni(true);
        return os::eliminaFile(p("a/via.txt"));
    }));
    // The outer group's: what changed after.
    EXPECT_EQ(fatti(), Insieme{q("a")});
    os::guasti::contaSincronizzazioni(true);
    EXPECT_TRUE(os::sincronizzaInsieme([] { return true; }));  // nothing to flush
    EXPECT_EQ(fatti(), Insieme{});
    // A flush that fails says so, and the work's own answer is kept apart.
    bool sulDisco = true;
    EXPECT_FALSE(os::sincronizzaInsieme(
        [&] {
            const bool fatto = os::scriviFile(p("a/quattro.txt"), "quattro");
            os::guasti::fallisciAllaChiamata(1, os::ERRORE_SCRITTURA);
            return fatto;
        },
        &sulDisco));
    EXPECT_FALSE(sulDisco);
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_SCRITTURA);
    os::guasti::annulla();
    EXPECT_EQ(os::guasti::fileSystemSincronizzati(), 0);
    // Without a group, writes flush as they go (the file, then its folder)
    // and leave nothing behind.
    os::guasti::contaSincronizzazioni(true);
    ASSERT_TRUE(os::scriviFile(p("a/cinque.txt"), "cinque"));
    EXPECT_EQ(os::guasti::sincronizzatiUnoAUno(), (std::vector<std::string>{q("a/cinque.txt"), q("a")}));
    // Many files at once: each of them, and each folder, once.
    Insieme attesi;
    EXPECT_TRUE(os::sincronizzaInsieme([&] {
        for (int i = 0; i < 300; ++i) {
            const std::string nome = "molti/" + std::to_string(i % 7) + "/" + std::to_string(i) + ".txt";
            if (i < 7 && !os::creaCartella(p("molti/" + std::to_string(i)))) return false;
            if (!os::scriviFile(p(nome), std::string(i, 'x'))) return false;
            attesi.insert(q(nome));
            attesi.insert(q("molti/" + std::to_string(i % 7)));
        }
        attesi.insert(q("molti"));
        os::guasti::contaSincronizzazioni(true);
        return true;
    }));
    const std::vector<std::string> v = os::guasti::sincronizzatiUnoAUno();
    EXPECT_EQ(v.size(), attesi.size());
    EXPECT_EQ(Insieme(v.begin(), v.end()), attesi);
    os::guasti::contaSincronizzazioni(false);
}

TEST_F(Sistema, ATreeIsWalkedOnlyWhenSomethingMayBeMountedInsideIt) {
    for (const char* f : {"albero/a/b/uno.txt", "albero/con spazio/due.txt", "albero/tre.txt"})
        prova::scriviFile(p(f), "x");
    const std::string albero = std::filesystem::canonical(p("albero")).string();
    const std::string altre = "1 0 8:1 / / rw - ext4 /dev/vda rw\n"
                              "2 1 0:5 / /proc rw - proc proc rw\n";
    const std::string tabella = p("mountinfo");
    struct Caso {
        const char* nome;
        std::string contenuto;  // the table; "-" for the kernel's own, "?" for none
        int cartelle;           // folders walked: 0 for one flush alone
    };
    const std::vector<Caso> casi = {
        {"the kernel's own table", "-", 0},
        {"the tree itself a mount point", altre + "3 1 8:2 / " + albero + " rw - ext4 /dev/vdb rw\n", 0},
        {"a sibling that begins the same", altre + "3 1 8:2 / " + albero + "2/x rw - ext4 /dev/vdb rw\n",
         0},
        {"a mount inside, its space escaped",
         altre + "3 1 0:9 / " + albero + "/con\\040spazio rw,relatime shared:5 - tmpfs t rw\n", 4},
        {"a mount deeper inside", altre + "3 1 0:9 / " + albero + "/a/b rw - tmpfs t rw\n", 4},
        {"a line not understood", altre + "nonsense\n", 4},
        {"a line without the separator", altre + "3 1 0:9 / /altrove rw\n", 4},
        {"an empty table", "", 4},
        {"no table", "?", 4},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::remove(tabella.c_str());
        if (c.contenuto != "?" && c.contenuto != "-") prova::scriviFile(tabella, c.contenuto);
        os::guasti::usaTabellaMontaggi(c.contenuto == "-" ? "" : tabella);
        EXPECT_TRUE(os::sincronizzaAlbero(p("albero")));
        EXPECT_EQ(os::guasti::cartellePercorse(), c.cartelle);
    }
    os::guasti::usaTabellaMontaggi("");
}

class Elenco : public ::testing::Test {
protected:
    CartellaTemporanea tmp;
};

TEST_F(Elenco, SortedCaseInsensitivelyThenByteWise) {
    // Created in a scrambled order; the file system's own order is not used.
    const char* files[] = {"b.txt", "_sotto", "Zeta", "a.txt", "\xC9t\xE9", "B.txt",
                           "euro\x80", "A.txt", "9", "10", ".nascosto"};
    for (const char* f : files) ASSERT_TRUE(os::scriviFile(tmp.sotto(f), ""));
    ASSERT_TRUE(os::creaCartella(tmp.sotto("Cartella")));

    const std::vector<std::string> atteso = {".nascosto", "10", "9", "A.txt", "a.txt", "B.txt", "b.txt",
                                             "Cartella", "euro\x80", "Zeta", "_sotto", "\xC9t\xE9"};
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    ASSERT_EQ(os::elencaCartella(tmp.percorso(), voci, os::QualiVoci::tutte, &aperta), 0);
    EXPECT_TRUE(aperta);
    EXPECT_EQ(nomi(voci), atteso);

    // Appended, not replaced, and the same on a second run.
    ASSERT_EQ(os::elencaCartella(tmp.percorso(), voci), 0);
    EXPECT_EQ(voci.size(), 2 * atteso.size());
    EXPECT_EQ(nomi(std::vector<os::VoceCartella>(voci.begin() + atteso.size(), voci.end())), atteso);
}

TEST_F(Elenco, FilesOnlyOrFoldersOnly) {
    ASSERT_TRUE(os::scriviFile(tmp.sotto("f"), ""));
    ASSERT_TRUE(os::creaCartella(tmp.sotto("d")));
    symlink(tmp.sotto("d").c_str(), tmp.sotto("link").c_str());

    std::vector<os::VoceCartella> file, cartelle;
    ASSERT_EQ(os::elencaCartella(tmp.percorso(), file, os::QualiVoci::soloFile), 0);
    ASSERT_EQ(os::elencaCartella(tmp.percorso(), cartelle, os::QualiVoci::soloCartelle), 0);
    EXPECT_EQ(nomi(file), (std::vector<std::string>{"f"}));
    EXPECT_EQ(nomi(cartelle), (std::vector<std::string>{"d", "link"}));
    EXPECT_TRUE(cartelle[0].cartella);
    EXPECT_FALSE(file[0].cartella);
}

TEST_F(Elenco, AFolderThatCannotBeOpened) {
    ASSERT_TRUE(os::scriviFile(tmp.sotto("f"), ""));
    struct Caso {
        std::string percorso;
        int errore;
    };
    const Caso casi[] = {{tmp.sotto("manca"), 2}, {tmp.sotto("manca/sotto"), 3}, {tmp.sotto("f"), 267}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.percorso);
        std::vector<os::VoceCartella> voci{{"gia", false}};
        bool aperta = true;
        EXPECT_EQ(os::elencaCartella(c.percorso, voci, os::QualiVoci::tutte, &aperta), c.errore);
        EXPECT_FALSE(aperta);
        EXPECT_EQ(voci.size(), 1u);
    }
}

// What a copy must refuse, a removal must not follow and a listing must not
// pass off as empty.
TEST_F(Elenco, EntriesSayWhatTheyAre) {
    ASSERT_TRUE(os::scriviFile(tmp.sotto("f"), ""));
    ASSERT_TRUE(os::creaCartella(tmp.sotto("d")));
    ASSERT_EQ(symlink("d", tmp.sotto("ld").c_str()), 0);
    ASSERT_EQ(symlink("f", tmp.sotto("lf").c_str()), 0);
    ASSERT_EQ(symlink("manca", tmp.sotto("rotto").c_str()), 0);
    ASSERT_EQ(mkfifo(tmp.sotto("tubo").c_str(), 0644), 0);
    struct Atteso {
        std::string nome;
        bool cartella, collegamento, speciale;
    };
    const std::vector<Atteso> attesi = {
        {"d", true, false, false},     {"f", false, false, false},
        {"ld", true, true, false},     {"lf", false, true, false},
        {"rotto", false, true, true},  {"tubo", false, false, true},
    };
    std::vector<os::VoceCartella> voci;
    ASSERT_EQ(os::elencaCartella(tmp.percorso(), voci), 0);
    ASSERT_EQ(voci.size(), attesi.size());
    for (std::size_t i = 0; i < attesi.size(); ++i) {
        SCOPED_TRACE(attesi[i].nome);
        EXPECT_EQ(voci[i].nome, attesi[i].nome);
        EXPECT_EQ(voci[i].cartella, attesi[i].cartella);
        EXPECT_EQ(voci[i].collegamento, attesi[i].collegamento);
        EXPECT_EQ(voci[i].speciale, attesi[i].speciale);
    }
}

TEST_F(Elenco, AFolderWithoutTheRightToReadIsNotEmpty) {
    prova::SenzaPrivilegi senza;
    if (!senza.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    ASSERT_TRUE(os::creaCartella(tmp.sotto("chiusa")));
    ASSERT_TRUE(os::scriviFile(tmp.sotto("chiusa/dentro"), "x"));
    chmod(tmp.sotto("chiusa").c_str(), 0);
    std::vector<os::VoceCartella> voci;
    bool aperta = true;
    EXPECT_EQ(os::elencaCartella(tmp.sotto("chiusa"), voci, os::QualiVoci::tutte, &aperta), 5);
    EXPECT_FALSE(aperta);
    EXPECT_FALSE(os::eMancante(5));
    EXPECT_TRUE(os::eMancante(2) && os::eMancante(3));
    chmod(tmp.sotto("chiusa").c_str(), 0755);
}

TEST(NomePrima, Ordering) {
    struct Caso {
        std::string a, b;
        bool prima;
    };
    const Caso casi[] = {
        {"a", "B", true},  {"B", "a", false}, {"A", "a", true},   {"a", "A", false},
        {"Z", "_", true},  {"z", "_", true},  {"ab", "abc", true}, {"abc", "ab", false},
        {"x", "x", false}, {"\xE9", "\x80", true},  // É (U+00C9) sorts before € (U+20AC)
        {"\xC9", "\xE9", true}, {"\xE9", "F", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(os::nomePrima(c.a, c.b), c.prima);
    }
}

TEST(Cartelle, ExecutableFolder) {
    EXPECT_EQ(os::cartellaEseguibile(), prova::cartellaEseguibile());
    const std::string eseguibile = os::percorsoEseguibile();
    EXPECT_EQ(eseguibile.rfind(prova::cartellaEseguibile() + "/", 0), 0u);
    EXPECT_NE(eseguibile.find("SistemaTest"), std::string::npos);
}

TEST(Cartelle, UserDataFolderFromTheEnvironment) {
    CartellaTemporanea tmp;
    VariabileAmbiente xdg("XDG_DATA_HOME"), casa("HOME");
    std::string cartella;

    setenv("XDG_DATA_HOME", (tmp.percorso() + "/dati/utente/").c_str(), 1);
    ASSERT_TRUE(os::cartellaDatiUtente(cartella));
    EXPECT_EQ(cartella, tmp.percorso() + "/dati/utente");
    EXPECT_TRUE(os::eCartella(cartella));

    // A relative XDG_DATA_HOME is ignored, as the desktop's rules say.
    setenv("XDG_DATA_HOME", "relativa", 1);
    setenv("HOME", tmp.percorso().c_str(), 1);
    ASSERT_TRUE(os::cartellaDatiUtente(cartella));
    EXPECT_EQ(cartella, tmp.percorso() + "/.local/share");
    EXPECT_TRUE(os::eCartella(cartella));

    unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(os::cartellaDatiUtente(cartella));
    EXPECT_EQ(cartella, tmp.percorso() + "/.local/share");
}

// A folder whose path holds letters Windows-1252 has no byte for would be
// another folder once the program handed its '?'s back to the system: it is
// named as the program sees it, and nothing is made.
TEST(Cartelle, AUserDataFolderThePathsCannotHoldIsNamedAndNotMade) {
    CartellaTemporanea tmp;
    VariabileAmbiente xdg("XDG_DATA_HOME");
    std::string cartella;
    setenv("XDG_DATA_HOME", (tmp.percorso() + "/\xC5\x81\xC3\xB3" "d\xC5\xBA_\xE7\x94\xA8\xE6\x88\xB7/dati").c_str(), 1);
    EXPECT_FALSE(os::cartellaDatiUtente(cartella));
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_NOME_NON_VALIDO);
    EXPECT_EQ(cartella, tmp.percorso() + "/?\xF3" "d?_?" "?/dati");
    std::vector<os::VoceCartella> voci;
    ASSERT_EQ(os::elencaCartella(tmp.percorso(), voci), 0);
    EXPECT_TRUE(voci.empty());

    // Letters Windows-1252 has are a path like any other.
    setenv("XDG_DATA_HOME", (tmp.percorso() + "/Soci\xC3\xA9t\xC3\xA9 \xE2\x82\xAC").c_str(), 1);
    ASSERT_TRUE(os::cartellaDatiUtente(cartella));
    EXPECT_EQ(cartella, tmp.percorso() + "/Soci\xE9t\xE9 \x80");
    EXPECT_TRUE(os::eCartella(cartella));
}

// The same for a tab or a newline, which the location files and the save
// journal could not keep.
TEST(Cartelle, AUserDataFolderWithATabOrANewlineIsNamedAndNotMade) {
    CartellaTemporanea tmp;
    VariabileAmbiente xdg("XDG_DATA_HOME");
    for (const char* strano : {"/con\ttab", "/a\ncapo"}) {
        SCOPED_TRACE(strano);
        std::string cartella;
        setenv("XDG_DATA_HOME", (tmp.percorso() + strano).c_str(), 1);
        EXPECT_FALSE(os::cartellaDatiUtente(cartella));
        EXPECT_EQ(os::ultimoErrore(), os::ERRORE_NOME_NON_VALIDO);
        EXPECT_EQ(cartella, tmp.percorso() + strano);
        EXPECT_FALSE(prova::esiste(cartella));
    }
}

// A path names what the user meant only when it reads back byte for byte:
// no control character, and no '?' that two entries of one folder share.
TEST(Cartelle, APathIsFaithfulOnlyWhenItReadsBackByteForByte) {
    CartellaTemporanea tmp;
    for (const char* nome : {"semplice", "Soci\xC3\xA9t\xC3\xA9", "?solo", "\xC5\x81\xC3\xB3" "d\xC5\xBA",
                             "?\xC3\xB3" "d?", "\xC5\x81odz"})
        ASSERT_TRUE(std::filesystem::create_directory(tmp.sotto(nome))) << nome;
    struct Caso {
        std::string percorso;
        bool fedele;
    };
    const Caso casi[] = {
        {tmp.sotto("semplice"), true},
        {tmp.sotto("Soci\xE9t\xE9"), true},
        {tmp.sotto("?solo"), true},           // really named so, and alone
        {tmp.sotto("?solo/sotto"), true},     // parts without '?' are not looked at
        {tmp.sotto("?\xF3" "d?"), false},      // Łódź and a folder really named so
        {tmp.sotto("?odz"), false},           // only Łodz reads so: not this name
        {tmp.sotto("manca?"), false},
        {tmp.sotto("con\ttab"), false},
        {tmp.sotto("a\ncapo"), false},
        {tmp.sotto("ritorno\r"), false},
    };
    for (const Caso& c : casi) EXPECT_EQ(os::percorsoFedele(c.percorso), c.fedele) << c.percorso;
}

// A folder that cannot be entered or listed is never taken for an empty one.
TEST(Cartelle, AFolderIsReadableOnlyWhenItCanBeEnteredAndListed) {
    CartellaTemporanea tmp;
    prova::scriviFile(tmp.sotto("piena/dentro.txt"), "x");
    prova::scriviFile(tmp.sotto("file.txt"), "x");
    mkdir(tmp.sotto("vuota").c_str(), 0755);
    EXPECT_TRUE(os::cartellaLeggibile(tmp.sotto("piena")));
    EXPECT_TRUE(os::cartellaLeggibile(tmp.sotto("vuota")));
    EXPECT_FALSE(os::cartellaLeggibile(tmp.sotto("file.txt")));
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_NON_CARTELLA);
    EXPECT_FALSE(os::cartellaLeggibile(tmp.sotto("manca")));
    EXPECT_TRUE(os::eMancante(os::ultimoErrore()));

    const struct {
        const char* nome;
        mode_t permessi;
    } chiuse[] = {{"senzaLettura", 0311}, {"senzaAccesso", 0644}, {"niente", 0}};
    for (const auto& c : chiuse) mkdir(tmp.sotto(c.nome).c_str(), c.permessi);
    prova::SenzaPrivilegi senzaPrivilegi;
    if (!senzaPrivilegi.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    for (const auto& c : chiuse) {
        EXPECT_FALSE(os::cartellaLeggibile(tmp.sotto(c.nome))) << c.nome;
        EXPECT_EQ(os::ultimoErrore(), os::ERRORE_ACCESSO_NEGATO) << c.nome;
        EXPECT_FALSE(os::eMancante(os::ultimoErrore())) << c.nome;
    }
}

// ---- lock files ----

// Each case makes its other process first, so that it holds nothing of
// what the test takes afterwards.
TEST(Blocchi, OneProgramHoldsTheFileAndSaysWhoItIs) {
    CartellaTemporanea tmp;
    const std::string file = tmp.sotto(".blocco");
    // The other process tries the lock at each step: 'p' taken (and kept
    // until the next step), 'o' held by someone else, with who in a file.
    std::unique_ptr<os::BloccoFile> suo;
    prova::AltroProcesso altro([&](int) {
        suo.reset();
        os::Occupante chi;
        const os::EsitoBlocco esito = os::BloccoFile::prendi(file, suo, chi);
        prova::scriviFile(tmp.sotto("chi"), chi.computer + "|" + chi.processo);
        return esito == os::EsitoBlocco::preso ? 'p' : esito == os::EsitoBlocco::occupato ? 'o' : 'n';
    });

    std::unique_ptr<os::BloccoFile> primo;
    std::unique_ptr<os::BloccoFile> secondo;
    os::Occupante chi;
    ASSERT_EQ(os::BloccoFile::prendi(file, primo, chi), os::EsitoBlocco::preso);
    EXPECT_EQ(prova::leggiFile(file), prova::nomeComputer() + "\n" + std::to_string(getpid()) + "\n");
    // Taken again in this process, by another spelling: shared, not refused,
    // and the file is not opened again.
    ASSERT_EQ(os::BloccoFile::prendi(tmp.sotto("./.blocco"), secondo, chi), os::EsitoBlocco::preso);

    EXPECT_EQ(altro.avanti(), 'o');
    EXPECT_EQ(prova::leggiFile(tmp.sotto("chi")), prova::nomeComputer() + "|" + std::to_string(getpid()));
    primo.reset();
    EXPECT_EQ(altro.avanti(), 'o');  // the second take still holds it
    secondo.reset();
    EXPECT_EQ(altro.avanti(), 'p');
    const pid_t pidAltro = altro.pid();
    EXPECT_EQ(prova::leggiFile(file), prova::nomeComputer() + "\n" + std::to_string(pidAltro) + "\n");
    EXPECT_EQ(os::BloccoFile::prendi(file, primo, chi), os::EsitoBlocco::occupato);
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_IN_USO);
    EXPECT_EQ(chi.computer, prova::nomeComputer());
    EXPECT_EQ(chi.processo, std::to_string(pidAltro));
    EXPECT_EQ(primo, nullptr);

    // A holder killed leaves no lock behind: only its file, which says who
    // held it last.
    altro.uccidi();
    ASSERT_EQ(os::BloccoFile::prendi(file, primo, chi), os::EsitoBlocco::preso);
    EXPECT_EQ(prova::leggiFile(file), prova::nomeComputer() + "\n" + std::to_string(getpid()) + "\n");
}

// A process may lend its locks to a program it waits for, and takes them
// back afterwards.
TEST(Blocchi, ALentLockIsTheOtherProgramsUntilTheLoanEnds) {
    CartellaTemporanea tmp;
    const std::string file = tmp.sotto(".blocco");
    std::unique_ptr<os::BloccoFile> suo;
    prova::AltroProcesso altro([&](int passo) {
        if (passo == 2) {
            suo.reset();
            return 'r';
        }
        os::Occupante chi;
        return os::BloccoFile::prendi(file, suo, chi) == os::EsitoBlocco::preso ? 'p' : 'o';
    });
    std::unique_ptr<os::BloccoFile> mio;
    os::Occupante chi;
    ASSERT_EQ(os::BloccoFile::prendi(file, mio, chi), os::EsitoBlocco::preso);
    {
        const os::PrestitoBlocchi prestito;
        EXPECT_EQ(altro.avanti(), 'p');
        EXPECT_EQ(altro.avanti(), 'r');
    }
    EXPECT_EQ(altro.avanti(), 'o');
    EXPECT_EQ(prova::leggiFile(file), prova::nomeComputer() + "\n" + std::to_string(getpid()) + "\n");
}

TEST(Blocchi, AProgramStartedFromHereDoesNotInheritTheLock) {
    CartellaTemporanea tmp;
    const std::string file = tmp.sotto(".blocco");
    std::unique_ptr<os::BloccoFile> suo;
    prova::AltroProcesso altro([&](int) {
        os::Occupante chi;
        return os::BloccoFile::prendi(file, suo, chi) == os::EsitoBlocco::preso ? 'p' : 'o';
    });
    std::unique_ptr<os::BloccoFile> blocco;
    os::Occupante chi;
    ASSERT_EQ(os::BloccoFile::prendi(file, blocco, chi), os::EsitoBlocco::preso);
    // Still running when the lock is let go: it must not keep it.
    ASSERT_TRUE(os::avviaProgramma("/bin/sleep", {"3"}));
    blocco.reset();
    EXPECT_EQ(altro.avanti(), 'p');
}

TEST(Blocchi, WhereNoLockCanBeHeldTheAnswerSaysWhy) {
    CartellaTemporanea tmp;
    std::unique_ptr<os::BloccoFile> blocco;
    os::Occupante chi;
    EXPECT_EQ(os::BloccoFile::prendi(tmp.sotto("manca/.blocco"), blocco, chi), os::EsitoBlocco::nonDisponibile);
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_PERCORSO_NON_TROVATO);
    EXPECT_FALSE(prova::esiste(tmp.sotto("manca")));

    os::guasti::blocchiNonSupportati(true);
    EXPECT_EQ(os::BloccoFile::prendi(tmp.sotto(".blocco"), blocco, chi), os::EsitoBlocco::nonDisponibile);
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_NON_SUPPORTATO);
    os::guasti::blocchiNonSupportati(false);
    EXPECT_EQ(blocco, nullptr);

    // A link in the lock file's place is not followed into another file.
    prova::scriviFile(tmp.sotto("altro.txt"), "non toccare");
    ASSERT_EQ(symlink(tmp.sotto("altro.txt").c_str(), tmp.sotto(".blocco").c_str()), 0);
    EXPECT_EQ(os::BloccoFile::prendi(tmp.sotto(".blocco"), blocco, chi), os::EsitoBlocco::nonDisponibile);
    EXPECT_EQ(prova::leggiFile(tmp.sotto("altro.txt")), "non toccare");

    // A FIFO in its place, which this user may read but not write: refused
    // at once, as the superuser sees it, never waited on (a child process
    // that would wait is ended by its alarm).
    const std::string fifo = tmp.sotto("fifo.blocco");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0444), 0);
    const pid_t figlio = fork();
    if (figlio == 0) {
        alarm(20);
        const auto rifiutato = [&] {
            std::unique_ptr<os::BloccoFile> suo;
            os::Occupante nessuno;
            return os::BloccoFile::prendi(fifo, suo, nessuno) == os::EsitoBlocco::nonDisponibile &&
                   os::ultimoErrore() == os::ERRORE_ACCESSO_NEGATO;
        };
        // As this user is, then (for the superuser) with the rights that
        // pass over permissions dropped.
        const bool comeE = rifiutato();
        const prova::SenzaPrivilegi senza;
        _exit(comeE && senza.riuscito() && rifiutato() ? 0 : 1);
    }
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0)
        << (WIFSIGNALED(stato) ? "ended by signal " + std::to_string(WTERMSIG(stato)) : "taken, or refused otherwise");
}

// A copy of a data folder made with hard links shares its lock file with
// the original. The lock found is tried first: while another program holds
// the original's, the copy's start is refused, naming that program, and
// neither file changes. Taken while nobody holds it, the lock gets a file of
// its own: the original's file keeps its bytes and its one name, and the
// two programs never hold one lock. A lock file given another name while
// held is not written again when the lock is taken back after a loan.
TEST(Blocchi, ALockFileWithAnotherNameIsNeverWrittenInPlace) {
    CartellaTemporanea tmp;
    const std::string originale = tmp.sotto("originale/.blocco");
    const std::string copia = tmp.sotto("copia/.blocco");
    std::filesystem::create_directories(tmp.sotto("originale"));
    std::filesystem::create_directories(tmp.sotto("copia"));
    std::unique_ptr<os::BloccoFile> suo;
    prova::AltroProcesso altro([&](int) {
        os::Occupante chi;
        return os::BloccoFile::prendi(originale, suo, chi) == os::EsitoBlocco::preso ? 'p' : 'o';
    });
    for (const bool tenuto : {false, true}) {
        SCOPED_TRACE(tenuto ? "the original held by another program" : "the original free");
        if (tenuto) {
            ASSERT_EQ(altro.avanti(), 'p');
        } else {
            prova::scriviFile(originale, "altrove\n99\n");
        }
        const std::string bytePrima = prova::leggiFile(originale);
        struct stat prima;
        ASSERT_EQ(stat(originale.c_str(), &prima), 0);
        std::filesystem::remove(copia);
        ASSERT_EQ(link(originale.c_str(), copia.c_str()), 0);

        std::unique_ptr<os::BloccoFile> mio;
        os::Occupante chi;
        struct stat ora;
        if (tenuto) {
            EXPECT_EQ(os::BloccoFile::prendi(copia, mio, chi), os::EsitoBlocco::occupato);
            EXPECT_EQ(chi.computer, prova::nomeComputer());
            EXPECT_EQ(chi.processo, std::to_string(altro.pid()));
            EXPECT_EQ(mio, nullptr);
            ASSERT_EQ(stat(copia.c_str(), &ora), 0);
            EXPECT_EQ(ora.st_ino, prima.st_ino);
            EXPECT_EQ(ora.st_nlink, 2u);
            EXPECT_EQ(prova::leggiFile(originale), bytePrima);
            break;
        }
        ASSERT_EQ(os::BloccoFile::prendi(copia, mio, chi), os::EsitoBlocco::preso);
        ASSERT_EQ(stat(originale.c_str(), &ora), 0);
        EXPECT_EQ(ora.st_ino, prima.st_ino);
        EXPECT_EQ(ora.st_nlink, 1u);
        EXPECT_EQ(prova::leggiFile(originale), bytePrima);
        struct stat suoFile;
        ASSERT_EQ(stat(copia.c_str(), &suoFile), 0);
        EXPECT_NE(suoFile.st_ino, prima.st_ino);
        EXPECT_EQ(prova::leggiFile(copia), prova::nomeComputer() + "\n" + std::to_string(getpid()) + "\n");

        if (!tenuto) {
            const std::string terza = tmp.sotto("terza.blocco");
            ASSERT_EQ(link(copia.c_str(), terza.c_str()), 0);
            {
                // The bytes another folder's file holds now stay as they are.
                std::ofstream(terza, std::ios::binary) << "un'altra cartella";
                const os::PrestitoBlocchi prestito;
            }
            EXPECT_EQ(prova::leggiFile(terza), "un'altra cartella");
            std::filesystem::remove(terza);
        }
        if (HasFailure()) break;
    }
}

TEST(Blocchi, TheFileGoesWithAFolderThatGoesAway) {
    CartellaTemporanea tmp;
    const std::string file = tmp.sotto(".blocco");
    std::unique_ptr<os::BloccoFile> blocco;
    os::Occupante chi;
    ASSERT_EQ(os::BloccoFile::prendi(file, blocco, chi), os::EsitoBlocco::preso);
    EXPECT_TRUE(blocco->rimuoviFile());
    EXPECT_FALSE(prova::esiste(file));
    // The name taken again is a new file and a new lock.
    std::unique_ptr<os::BloccoFile> nuovo;
    ASSERT_EQ(os::BloccoFile::prendi(file, nuovo, chi), os::EsitoBlocco::preso);
    EXPECT_FALSE(blocco->rimuoviFile());  // not the file it locks any more
    EXPECT_TRUE(prova::esiste(file));
}

TEST(Programmi, StartsARealProgram) {
    EXPECT_TRUE(os::avviaProgramma("/bin/true", {}));
    EXPECT_EQ(os::ultimoErrore(), 0);
    EXPECT_FALSE(os::avviaProgramma("true", {}));  // never searched for
}

TEST(Programmi, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    CartellaTemporanea tmp;
    // Every character a shell would act on stays part of the one argument.
    ASSERT_TRUE(os::avviaProgramma("/usr/bin/touch", {tmp.sotto("a b; $(echo x) `y` 'z' caff\xE8")}));
    EXPECT_TRUE(attendiFile(tmp.sotto("a b; $(echo x) `y` 'z' caff\xC3\xA8")));
    std::vector<os::VoceCartella> voci;
    ASSERT_EQ(os::elencaCartella(tmp.percorso(), voci), 0);
    EXPECT_EQ(voci.size(), 1u);
}

TEST(Programmi, DocumentsOpenThroughXdgOpenWithOneArgument) {
    CartellaTemporanea tmp;
    VariabileAmbiente path("PATH");
    const std::string uscita = tmp.sotto("argomenti");
    prova::scriviFile(tmp.sotto("bin/xdg-open"),
                      "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + uscita + ".tmp'\nmv '" + uscita +
                          ".tmp' '" + uscita + "'\n");
    chmod(tmp.sotto("bin/xdg-open").c_str(), 0755);
    setenv("PATH", (tmp.sotto("bin") + ":/usr/bin:/bin").c_str(), 1);
    prova::scriviFile(tmp.sotto("un documento; $(x).pdf"), "%PDF");

    os::AperturaDocumento apertura;
    ASSERT_TRUE(apertura.avvia(tmp.sotto("un documento; $(x).pdf")));
    ASSERT_TRUE(attendiFile(uscita));
    EXPECT_EQ(prova::leggiFile(uscita), "1|" + tmp.sotto("un documento; $(x).pdf"));
}

namespace {

// Asks the opening now and then, as the windows do, until it concludes or
// the seconds are over; answers whether it concluded.
bool attendiRisposta(os::AperturaDocumento& apertura, double secondi) {
    const auto fine = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondi);
    while (!apertura.conclusa()) {
        if (std::chrono::steady_clock::now() >= fine) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

// How xdg-open answered is how the opening ended, however late it answers:
// a program opened the document, none on this computer opens its type ("no
// method available", 3, or no xdg-open at all), or the program it chose
// failed. The start never waits for the answer, and asking for it never
// blocks: an xdg-open slower than any patience a busy computer exhausts
// (here 3 s) is still heard.
TEST(Programmi, TheAnswerOfXdgOpenIsTheAnswerOfTheOpeningHoweverLate) {
    CartellaTemporanea tmp;
    VariabileAmbiente path("PATH");
    prova::scriviFile(tmp.sotto("documento.pdf"), "%PDF");
    struct Caso {
        const char* nome;
        const char* script;  // xdg-open's body; nullptr: no xdg-open
        int errore;
        double ritardo;      // seconds before xdg-open answers
    };
    const Caso casi[] = {
        {"opened", "exit 0", os::ERRORE_NESSUNO, 0},
        {"no program for PDF files", "echo \"xdg-open: no method available\" >&2; exit 3",
         os::ERRORE_NESSUN_PROGRAMMA, 0},
        {"no xdg-open", nullptr, os::ERRORE_NESSUN_PROGRAMMA, 0},
        {"the program failed", "exit 4", os::ERRORE_GENERICO, 0},
        {"no program, said late", "sleep 3; exit 3", os::ERRORE_NESSUN_PROGRAMMA, 3},
        {"opened, said late", "sleep 3; exit 0", os::ERRORE_NESSUNO, 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string cartella = tmp.sotto(std::string("bin-") + std::to_string(&c - casi));
        std::filesystem::create_directories(cartella);
        if (c.script != nullptr) {
            prova::scriviFile(cartella + "/xdg-open", std::string("#!/bin/sh\n") + c.script + "\n");
            chmod((cartella + "/xdg-open").c_str(), 0755);
        }
        // /bin for the shell's own commands; never the system's xdg-open.
        setenv("PATH", (cartella + (c.script != nullptr ? ":/bin" : "")).c_str(), 1);
        const auto inizio = std::chrono::steady_clock::now();
        os::AperturaDocumento apertura;
        ASSERT_TRUE(apertura.avvia(tmp.sotto("documento.pdf")));
        if (c.ritardo > 0) {
            EXPECT_FALSE(apertura.conclusa()) << "no answer before xdg-open gives it";
        }
        ASSERT_TRUE(attendiRisposta(apertura, c.ritardo + 60));
        EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count(), c.ritardo);
        EXPECT_EQ(apertura.errore(), c.errore);
        EXPECT_TRUE(apertura.conclusa()) << "the answer stays";
    }
}

// On a desktop xdg-open does not know, it runs the viewer itself and stays
// until the viewer closes: the opening stays pending, no failure, for as
// long as that takes; giving up waiting leaves the viewer open.
TEST(Programmi, AViewerThatStaysOpenIsNoFailure) {
    CartellaTemporanea tmp;
    VariabileAmbiente path("PATH");
    prova::scriviFile(tmp.sotto("documento.pdf"), "%PDF");
    const std::string pid = tmp.sotto("pid");
    prova::scriviFile(tmp.sotto("bin/xdg-open"), "#!/bin/sh\necho $$ > '" + pid + ".tmp'\nmv '" + pid +
                                                     ".tmp' '" + pid + "'\nexec sleep 60\n");
    chmod(tmp.sotto("bin/xdg-open").c_str(), 0755);
    setenv("PATH", (tmp.sotto("bin") + ":/bin").c_str(), 1);
    pid_t visore = 0;
    {
        os::AperturaDocumento apertura;
        ASSERT_TRUE(apertura.avvia(tmp.sotto("documento.pdf")));
        ASSERT_TRUE(attendiFile(pid));
        visore = std::stoi(prova::leggiFile(pid));
        EXPECT_FALSE(attendiRisposta(apertura, 3));
    }
    // The viewer goes on after the opening is given up.
    EXPECT_EQ(kill(visore, 0), 0);
    kill(visore, SIGTERM);
}

TEST(Librerie, LoadingAndSymbols) {
    CartellaTemporanea tmp;
    EXPECT_EQ(os::caricaLibreria(tmp.sotto("manca.so")), nullptr);
    EXPECT_EQ(os::ultimoErrore(), 126);

    prova::scriviFile(tmp.sotto("finta.so"), "non una libreria");
    EXPECT_EQ(os::caricaLibreria(tmp.sotto("finta.so")), nullptr);
    EXPECT_EQ(os::ultimoErrore(), 193);

    // A bare name is a file in the current folder, never one the loader finds.
    EXPECT_EQ(os::caricaLibreria("libm.so.6"), nullptr);
    EXPECT_EQ(os::ultimoErrore(), 126);

    Dl_info info;
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&strlen), &info), 0);
    void* libreria = os::caricaLibreria(info.dli_fname);
    ASSERT_NE(libreria, nullptr);
    EXPECT_NE(os::trovaSimbolo(libreria, "strlen"), nullptr);
    EXPECT_EQ(os::trovaSimbolo(libreria, "CreateModuloAggiuntivo"), nullptr);
    EXPECT_EQ(os::ultimoErrore(), 127);
    EXPECT_EQ(os::trovaSimbolo(nullptr, "strlen"), nullptr);
}

// ---- Trees removed off the caller's path

TEST_F(Sistema, ATreeHandedOverIsRemovedWholeWithoutFollowingLinks) {
    prova::scriviFile(p("via/a.txt"), "a");
    prova::scriviFile(p("via/sotto/b.txt"), "b");
    prova::scriviFile(p("via/sotto/ancora/c.txt"), "c");
    prova::scriviFile(p("via/.nascosto"), "n");
    chmod(p("via/sotto/b.txt").c_str(), 0444);
    chmod(p("via/sotto/ancora").c_str(), 0555);  // read-only folder
    ASSERT_EQ(symlink(p("piena").c_str(), p("via/collegamento").c_str()), 0);
    ASSERT_EQ(symlink(p("file.txt").c_str(), p("via/sotto/al_file").c_str()), 0);
    // A link in place of the tree goes itself.
    ASSERT_EQ(symlink(p("piena").c_str(), p("solo_collegamento").c_str()), 0);

    os::rimuoviInDisparte(p("via"));
    os::rimuoviInDisparte(p("via"));  // taken once
    os::rimuoviInDisparte(p("solo_collegamento"));
    os::rimuoviInDisparte(p("mai_esistita"));
    os::attendiRimozioni();
    EXPECT_FALSE(os::inRimozione(p("via")));
    EXPECT_FALSE(os::esisteNome(p("via")));
    EXPECT_FALSE(os::esisteNome(p("solo_collegamento")));
    // What the links led to is untouched.
    EXPECT_EQ(prova::leggiFile(p("piena/dentro.txt")), "x");
    EXPECT_EQ(prova::leggiFile(p("file.txt")), "abc");
}

TEST_F(Sistema, AForkedChildRemovesItsOwnTreesWhileTheParentGoesOn) {
#ifdef __SANITIZE_ADDRESS__
    // The C library's allocator is locked across fork(); the sanitizer's is
    // not: a child forked while the parent's thread allocates waits forever
    // for a lock nobody in it will release.
    GTEST_SKIP() << "the address sanitizer's allocator is not safe across fork() with a busy thread";
#endif
    // The parent's thread is busy with a tree of many files when the child
    // is made: the child has no such thread, nor its lock.
    for (int i = 0; i < 400; ++i) prova::scriviFile(p("grande/" + std::to_string(i % 20) + "/" + std::to_string(i)), "x");
    prova::scriviFile(p("del_figlio/a.txt"), "a");
    os::rimuoviInDisparte(p("grande"));
    bool esito = false;
    EXPECT_FALSE(prova::eseguitoEUcciso(
        [&] {
            os::rimuoviInDisparte(p("del_figlio"));
            os::attendiRimozioni();
            return !os::esisteNome(p("del_figlio"));
        },
        &esito));
    EXPECT_TRUE(esito);
    os::attendiRimozioni();
    EXPECT_FALSE(os::esisteNome(p("grande")));
    // Removals count for no failure on purpose: they change nothing a
    // reader of the caller's names sees.
    prova::scriviFile(p("ancora/a.txt"), "a");
    os::guasti::fallisciAllaChiamata(1, os::ERRORE_DISCO_PIENO);
    os::rimuoviInDisparte(p("ancora"));
    os::attendiRimozioni();
    EXPECT_EQ(os::guasti::chiamateContate(), 0);
    os::guasti::annulla();
    EXPECT_FALSE(os::esisteNome(p("ancora")));
}

}  // namespace
