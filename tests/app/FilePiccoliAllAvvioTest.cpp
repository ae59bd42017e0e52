// The small files the start trusts (a moved folder's record of its last
// user, a lock file, a location file, a year's file of job numbers) crafted
// as anyone could leave them: huge and sparse, a FIFO, a folder, a link,
// control characters, a number that is none. Each start runs in a child
// process under an alarm: it must end (no wait, no crash), name what it did
// not trust, once, without echoing it raw, and leave alone what is not its
// own to replace.

#include "support/Limiti.h"
#include "support/TestSupport.h"
#include "support/TestiInstallati.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartella.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "platform/os/Sistema.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The installed Italian text of a key.
std::string testo(const std::string& chiave) {
    for (const prova::TestoInstallato& t : prova::testiInstallati())
        if (t.chiave == chiave) return t.testo;
    ADD_FAILURE() << "no text for " << chiave;
    return chiave;
}

class FilePiccoliAllAvvioTest : public prova::ConDatiTemporanei {
protected:
    std::string dati() const { return tmp.sotto("Ferrolan"); }
    std::string zuvidiVA() const { return tmp.sotto("altrove/ZuvidiVA"); }
    std::string messaggi() const { return tmp.sotto("messaggi.txt"); }

    // How a start in a child process ended.
    struct Avvio {
        bool finito = false;   // it returned, neither crashed nor waited past its alarm
        bool avviato = false;  // classTotale::inizializza answered true
        std::string detto;     // every message it queued, one after the other
        int segnale = 0;
    };
    // Starts the program over the data folder in a child process (with the
    // rights that pass over permissions dropped, where asked), then runs
    // `dopo` on it; the child is ended by its alarm if anything waits.
    Avvio avvia(const std::function<void(classTotale&)>& dopo = nullptr, bool senzaPrivilegi = false) {
        fs::remove(messaggi());
        const pid_t figlio = fork();
        if (figlio == 0) {
            alarm(60);
            std::unique_ptr<prova::SenzaPrivilegi> senza;
            if (senzaPrivilegi) senza = std::make_unique<prova::SenzaPrivilegi>();
            classTotale* t = new classTotale();  // never freed, like the program's
            totale = t;
            const bool avviato = t->inizializza();
            if (avviato && dopo) dopo(*t);
            std::string testi;
            for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
                testi += t->gestoreMessaggi->getTesto(i) + "\n\x1f";
            prova::scriviFile(messaggi(), testi);
            _exit(avviato ? 0 : 3);
        }
        int stato = 0;
        while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
        }
        Avvio a;
        a.finito = WIFEXITED(stato);
        a.avviato = a.finito && WEXITSTATUS(stato) == 0;
        a.segnale = WIFSIGNALED(stato) ? WTERMSIG(stato) : 0;
        if (prova::esiste(messaggi())) a.detto = prova::leggiFile(messaggi());
        return a;
    }
    static std::size_t volte(const std::string& detto, const std::string& parte) {
        std::size_t n = 0;
        for (std::size_t dove = detto.find(parte); dove != std::string::npos; dove = detto.find(parte, dove + 1)) ++n;
        return n;
    }
};

TEST_F(FilePiccoliAllAvvioTest, OgniFilePiccoloNonAffidabileVieneNominatoELAvvioFinisce) {
    // The data folder, its ZuvidiVA moved away: the moved folder records
    // its last user; a year of the archive with one job.
    ASSERT_TRUE(avvia([&](classTotale& t) {
                    os::creaCartella(tmp.sotto("altrove"));
                    t.gestoreCartellaZuvidiVA->spostaCartella(tmp.sotto("altrove"));
                    auto c = std::make_unique<Commessa>(t.listaCommessa);
                    c->setDataInizio(stringaInData("10/03/2024"));
                    c->setNome("Capannone");
                    c->salvaConVersioni([](const std::string&) { return true; });
                }).avviato);
    const std::string ultimoUso = zuvidiVA() + "/" + gestoreCartella::fileUltimoUso;
    const std::string proprio = prova::leggiFile(ultimoUso);
    ASSERT_EQ(proprio.rfind(dati() + "\r\n", 0), 0u) << proprio;
    const std::string numeri = dati() + "/dati/Archivio/2024/NumeriCommesse.xml";
    ASSERT_TRUE(prova::esiste(numeri));
    const std::string posizione = dati() + "/Moduli/percorsoCartella.itsl";
    const std::string bersaglio = tmp.sotto("bersaglio.txt");
    const std::string base = tmp.sotto("base");
    fs::create_directories(base);
    fs::copy(tmp.sotto("Ferrolan"), base + "/Ferrolan", fs::copy_options::recursive);
    fs::copy(tmp.sotto("altrove"), base + "/altrove", fs::copy_options::recursive);

    const std::string sparso = std::string(1, '\0');
    const auto grandeSparso = [](const std::string& file) {
        prova::scriviFile(file, "");
        ASSERT_EQ(truncate(file.c_str(), 64LL << 30), 0);
    };
    // Each in the file's place.
    const auto fifo = [](const std::string& file) {
        fs::remove(file);
        ASSERT_EQ(mkfifo(file.c_str(), 0444), 0);
    };
    const auto cartella = [](const std::string& file) {
        fs::remove(file);
        fs::create_directory(file);
    };
    const auto collegamento = [&](const std::string& file, const std::string& contenuto) {
        fs::remove(file);
        prova::scriviFile(bersaglio, contenuto);
        fs::create_symlink(bersaglio, file);
    };
    const std::string altraCartellaDati = "/altra/Ferrolan\r\naltro-computer\r\n";
    const std::string nuovaCommessa = testo("NUMERI_COMMESSE_NON_VALIDI") + "\n" + numeri;

    struct Caso {
        const char* nome;
        std::string file;
        std::function<void()> prepara;
        std::string detto;       // said once, in these words
        bool avviato = true;     // the start goes on
        bool sostituito = false; // the file is replaced by the program's own
        bool senzaPrivilegi = false;
        std::function<void(classTotale&)> dopo = nullptr;
    };
    const std::string nonAffidabile = testo("ULTIMO_USO_NON_AFFIDABILE") + "\n" + ultimoUso + "\n";
    const auto nuovaNel2024 = [](classTotale& t) {
        auto c = std::make_unique<Commessa>(t.listaCommessa);
        c->setDataInizio(stringaInData("11/03/2024"));
        c->setNome("Tettoia");
        if (c->salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata)
            t.gestoreMessaggi->aggiungiMessaggio("SALVATA " + c->getId(), "", 0);
    };
    const std::vector<Caso> casi = {
        {"last user: a 64 GiB sparse file", ultimoUso, [&] { grandeSparso(ultimoUso); },
         nonAffidabile + testo("FILE_PICCOLO_TROPPO_GRANDE"), true, true},
        {"last user: a 3 MB line", ultimoUso, [&] { prova::scriviFile(ultimoUso, std::string(3 << 20, 'x')); },
         nonAffidabile + testo("FILE_PICCOLO_TROPPO_GRANDE"), true, true},
        {"last user: escape and bell", ultimoUso,
         [&] { prova::scriviFile(ultimoUso, "/altra/\x1b[31mFerrolan\x07\r\naltro\r\n"); },
         nonAffidabile + testo("FILE_PICCOLO_TESTO_NON_VALIDO"), true, true},
        {"last user: a NUL", ultimoUso,
         [&] { prova::scriviFile(ultimoUso, "/altra/Ferrolan" + sparso + "nascosto\r\naltro\r\n"); },
         nonAffidabile + testo("FILE_PICCOLO_TESTO_NON_VALIDO"), true, true},
        {"last user: one line only", ultimoUso, [&] { prova::scriviFile(ultimoUso, "/altra/Ferrolan\r\n"); },
         nonAffidabile + testo("FILE_PICCOLO_TESTO_NON_VALIDO"), true, true},
        {"last user: a FIFO nobody writes", ultimoUso, [&] { fifo(ultimoUso); },
         nonAffidabile + testo("FILE_PICCOLO_NON_ORDINARIO")},
        {"last user: a folder", ultimoUso, [&] { cartella(ultimoUso); },
         nonAffidabile + testo("FILE_PICCOLO_NON_ORDINARIO")},
        {"last user: a link to another data folder's record", ultimoUso,
         [&] { collegamento(ultimoUso, altraCartellaDati); }, nonAffidabile + testo("FILE_PICCOLO_COLLEGAMENTO")},
        {"lock file: a FIFO this user cannot write", zuvidiVA() + "/" + bloccoCartelle::nomeFile,
         [&] { fifo(zuvidiVA() + "/" + bloccoCartelle::nomeFile); },
         testo("BLOCCO_NON_PRESO") + "\n" + zuvidiVA() + "/" + bloccoCartelle::nomeFile + ": " + testo("MOTIVO_PERMESSO"),
         false, false,
         true},
        {"location file: a 64 GiB sparse file", posizione, [&] { grandeSparso(posizione); },
         testo("FILE_POSIZIONE_DANNEGGIATO") + "\n" + posizione + "\n"},
        {"location file: a FIFO", posizione, [&] { fifo(posizione); },
         testo("FILE_POSIZIONE_DANNEGGIATO") + "\n" + posizione + "\n"},
        {"location file: a link", posizione,
         [&] {
             collegamento(posizione, "<Impostazioni><percorsoCartella>" + tmp.sotto("altrove") +
                                         "</percorsoCartella></Impostazioni>");
         },
         testo("FILE_POSIZIONE_DANNEGGIATO") + "\n" + posizione + "\n"},
        {"job numbers: \"abc\"", numeri,
         [&] { prova::scriviFile(numeri, "<NumeriCommesse ultimoNumero=\"abc\"/>"); },
         nuovaCommessa + "\nultimoNumero=\"abc\"", true, false, false, nuovaNel2024},
        {"job numbers: \"-5\"", numeri, [&] { prova::scriviFile(numeri, "<NumeriCommesse ultimoNumero=\"-5\"/>"); },
         nuovaCommessa + "\nultimoNumero=\"-5\"", true, false, false, nuovaNel2024},
        {"job numbers: given twice", numeri,
         [&] { prova::scriviFile(numeri, "<NumeriCommesse ultimoNumero=\"1\" ultimoNumero=\"9\"/>"); },
         nuovaCommessa + "\nultimoNumero=\"1\"\nultimoNumero=\"9\"", true, false, false, nuovaNel2024},
        {"job numbers: a link", numeri,
         [&] { collegamento(numeri, "<NumeriCommesse ultimoNumero=\"1\"/>"); },
         nuovaCommessa, true, false, false, nuovaNel2024},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(tmp.sotto("Ferrolan"));
        fs::remove_all(tmp.sotto("altrove"));
        fs::remove(bersaglio);
        fs::copy(base + "/Ferrolan", tmp.sotto("Ferrolan"), fs::copy_options::recursive);
        fs::copy(base + "/altrove", tmp.sotto("altrove"), fs::copy_options::recursive);
        c.prepara();
        const std::string bersaglioPrima = prova::esiste(bersaglio) ? prova::leggiFile(bersaglio) : "";

        const Avvio a = avvia(c.dopo, c.senzaPrivilegi);
        ASSERT_TRUE(a.finito) << "ended by signal " << a.segnale;
        EXPECT_EQ(a.avviato, c.avviato) << a.detto;
        EXPECT_EQ(volte(a.detto, c.detto), 1u) << a.detto;
        // Nothing of what was found is echoed raw, nor at length.
        EXPECT_EQ(a.detto.find_first_of(std::string("\x1b\x07", 2)), std::string::npos);
        EXPECT_LT(a.detto.size(), 16384u);
        if (c.dopo) {
            EXPECT_EQ(a.detto.find("SALVATA"), std::string::npos) << a.detto;
        }
        if (c.sostituito) {
            EXPECT_EQ(prova::leggiFile(c.file), proprio);
        }
        if (!bersaglioPrima.empty()) {
            EXPECT_EQ(prova::leggiFile(bersaglio), bersaglioPrima);
        }
        if (c.file == ultimoUso && !c.sostituito) {
            // Not the program's to replace: left as it is, and named again.
            EXPECT_EQ(fs::symlink_status(ultimoUso).type() == fs::file_type::regular, false);
            EXPECT_EQ(volte(avvia().detto, c.detto), 1u);
        }
        if (c.sostituito) {
            EXPECT_EQ(volte(avvia().detto, testo("ULTIMO_USO_NON_AFFIDABILE")), 0u);
        }
        if (HasFailure()) break;
    }
}

}  // namespace
