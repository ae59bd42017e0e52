// What a start does with the files of the registers and the settings when
// one is not a file it can read: gone (deleted by hand, or not delivered yet
// by a sync tool), a FIFO, a socket or a device in its place, or a file the
// user may not read. Each is named once by the start, with what stands in
// its place or why it cannot be read; nothing is written in its place (the
// whole tree's picture is the same after the start as before it); a missing
// file is written by the first save of its register, and a file the program
// could not read is never replaced by a save.

#include "support/ConNucleoAvviato.h"
#include "support/Limiti.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/Organigramma.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "quality/ListaDocumenti.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A register or settings file the start reads, by its path under the
// data folder's `dati`: how many records of it the started program holds,
// and the first save that writes it (none for the document boards, which
// the program reads and never writes).
struct FileRegistro {
    const char* nome;
    std::function<std::size_t(classTotale*)> record;
    std::function<bool(classTotale*)> salva;
};

bool salvaGas(classTotale* t) {
    Gas* g = t->listaGas->nuovoGas();
    if (g == nullptr) return false;
    g->setNome("Elio");
    return t->listaGas->salva();
}

bool salvaFornitore(classTotale* t) {
    std::unique_ptr<Fornitore> f = t->listaFornitori->nuovoFornitore();
    if (!f) return false;
    f->setNome("Bulloneria Srl");
    return f->salva();
}

// Every file the start of a prepared data folder reads and the start that
// prepares it makes, in the order the start reads them.
const std::vector<FileRegistro>& fileRegistri() {
    static const std::vector<FileRegistro> tutti = {
        {"impostazioni.itsl", [](classTotale* t) { return t->impostazioni.size(); },
         [](classTotale* t) {
             t->setImpostazione("Intestazione2", "Carpenteria Bianchi");
             return t->salvaImpostazioni();
         }},
        {"Archivio/Dipendenti.xml", [](classTotale* t) { return t->listaDipendenti->dipendenti.size(); },
         [](classTotale* t) { return t->listaDipendenti->salva(); }},
        {"Archivio/DipendentiEliminati.xml", [](classTotale* t) { return t->listaDipendenti->eliminati.size(); },
         [](classTotale* t) { return t->listaDipendenti->salva(); }},
        {"Archivio/MaterialiBase.itsl", [](classTotale* t) { return t->listaMatBase->materiali.size(); },
         [](classTotale* t) { return t->listaMatBase->salva(); }},
        {"Archivio/MaterialiBaseEliminati.itsl",
         [](classTotale* t) { return t->listaMatBase->materialiEliminati.size(); },
         [](classTotale* t) { return t->listaMatBase->salva(); }},
        {"Archivio/Gas.itsl", [](classTotale* t) { return t->listaGas->gas.size(); }, salvaGas},
        {"Archivio/GasEliminati.itsl", [](classTotale* t) { return t->listaGas->gasEliminati.size(); }, salvaGas},
        {"Archivio/MaterialiDApporto.itsl", [](classTotale* t) { return t->listaMatApp->materiali.size(); },
         [](classTotale* t) { return t->listaMatApp->salva(); }},
        {"Archivio/MaterialiDApportoEliminati.itsl",
         [](classTotale* t) { return t->listaMatApp->materialiEliminati.size(); },
         [](classTotale* t) { return t->listaMatApp->salva(); }},
        {"Archivio/WPQR.xml", [](classTotale* t) { return t->listaWpqr->wpqr.size(); },
         [](classTotale* t) { return t->listaWpqr->salvaXML(); }},
        {"Archivio/WPQREliminate.xml", [](classTotale* t) { return t->listaWpqr->wpqrEliminate.size(); },
         [](classTotale* t) { return t->listaWpqr->salvaXML(); }},
        {"Archivio/WPS.xml", [](classTotale* t) { return t->listaWPS->wps.size(); },
         [](classTotale* t) { return t->listaWPS->salvaXML(); }},
        {"Archivio/WPSEliminate.xml", [](classTotale* t) { return t->listaWPS->wpsEliminate.size(); },
         [](classTotale* t) { return t->listaWPS->salvaXML(); }},
        {"Archivio/storicoControlliWPS.xml", nullptr,
         [](classTotale* t) { return t->listaWPS->salvaStoricoControlli(); }},
        {"Archivio/ListaFornitori.xml",
         [](classTotale* t) { return static_cast<std::size_t>(t->listaFornitori->getNumeroFornitori()); },
         salvaFornitore},
        {"Archivio/ListaFornitoriEliminati.xml",
         [](classTotale* t) { return static_cast<std::size_t>(t->listaFornitori->getNumeroEliminati()); },
         // A supplier deleted writes the deleted ones first.
         [](classTotale* t) { return t->listaFornitori->getNumeroFornitori() > 0 && t->listaFornitori->eliminaFornitore(0); }},
        {"Archivio/ListaStrumenti.xml",
         [](classTotale* t) { return static_cast<std::size_t>(t->listaStrumenti->getNumeroStrumenti()); },
         [](classTotale* t) {
             std::unique_ptr<Strumento> s = t->listaStrumenti->nuovoStrumento();
             if (!s) return false;
             s->setNome("Calibro 150");
             return s->salva();
         }},
        {"Archivio/Organigramma.xml", nullptr, [](classTotale* t) { return t->organigramma->salva(); }},
        {"docs/DocumentiSistema.xml",
         [](classTotale* t) { return static_cast<std::size_t>(t->documentiSistema->numeroGruppi()); }, nullptr},
        {"docs/Procedure.xml", [](classTotale* t) { return static_cast<std::size_t>(t->procedure->numeroGruppi()); },
         nullptr},
    };
    return tutti;
}

class FileDeiRegistriTest : public prova::ConAvvioDelProgramma {
protected:
    // The first start, which prepares the data folder and makes every file,
    // with a record in the registers that hold one most often, the company's
    // name in the settings and the job "2014_1" with a mark and a position.
    void SetUp() override {
        ConAvvioDelProgramma::SetUp();
        primo = avvia();
        ASSERT_TRUE(primo->inizializza());
        inizio = testi(primo);
        primo->listaGas->nuovoGas()->setNome("Argon");
        ASSERT_TRUE(primo->listaGas->salva());
        primo->listaDipendenti->nuovoDipendente()->setCognome("Rossi");
        ASSERT_TRUE(primo->listaDipendenti->salva());
        ASSERT_TRUE(salvaFornitore(primo));
        primo->setImpostazione("Intestazione2", "Carpenteria Rossi");
        ASSERT_TRUE(primo->salvaImpostazioni());
        Commessa c(primo->listaCommessa);
        c.setNome("Capannone");
        c.setDataInizio(stringaInData("10/03/2014"));
        Marca* m = new Marca(c.marche.get());
        m->setNome("Trave");
        c.marche->aggiungi(m);
        Posizione* p = new Posizione(m->posizioni.get());
        p->setNome("Piastra");
        m->posizioni->aggiungi(p);
        ASSERT_TRUE(c.salva());
        ASSERT_EQ(c.getId(), "2014_1");
        ASSERT_TRUE(fs::create_directories(tmp.sotto("fuori")));
    }
    std::string file(const std::string& nome) const { return dati() + "/dati/" + nome; }
    std::string commessa() const { return file("Archivio/2014/2014_1"); }
    std::string traduci(const std::string& chiave) const { return primo->gestoreLingua->traduci(chiave); }
    // The message of the start naming the files missing.
    std::string mancanti(const std::vector<std::string>& nomi) const {
        std::string testo = traduci("FILE_REGISTRI_MANCANTI");
        for (const std::string& nome : nomi) testo += "\n" + file(nome);
        return testo;
    }
    // The file moved away, to be put back by rimetti.
    void togli(const std::string& nome) { fs::rename(file(nome), tmp.sotto("fuori/" + nomeNudo(nome))); }
    void rimetti(const std::string& nome) {
        fs::remove(file(nome));
        fs::rename(tmp.sotto("fuori/" + nomeNudo(nome)), file(nome));
    }
    static std::string nomeNudo(const std::string& nome) { return fs::path(nome).filename().string(); }
    static bool tra(const std::vector<std::string>& testi, const std::string& testo) {
        for (const std::string& t : testi)
            if (t == testo) return true;
        return false;
    }
    static bool iniziaTra(const std::vector<std::string>& testi, const std::string& inizio) {
        for (const std::string& t : testi)
            if (t.compare(0, inizio.size(), inizio) == 0) return true;
        return false;
    }

    classTotale* primo = nullptr;
    std::vector<std::string> inizio;
};

// The first start of a data folder makes every file it reads, empty, as a
// new data folder needs them, and has nothing to say.
TEST_F(FileDeiRegistriTest, TheStartThatPreparesTheDataFolderMakesEveryFileAndSaysNothing) {
    EXPECT_EQ(inizio, std::vector<std::string>{});
    for (const FileRegistro& f : fileRegistri()) EXPECT_TRUE(fs::is_regular_file(file(f.nome))) << f.nome;
}

// Each file gone in turn: the start names it alone and writes nothing, the
// register shows empty, a later read does not make it either, and the
// register's first save writes it.
TEST_F(FileDeiRegistriTest, AMissingFileIsNamedByTheStartAndWrittenOnlyByItsRegistersSave) {
    for (const FileRegistro& f : fileRegistri()) {
        SCOPED_TRACE(f.nome);
        togli(f.nome);
        const auto prima = prova::istantaneaCartella(tmp.percorso(), false);

        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza());
        EXPECT_EQ(testi(t), std::vector<std::string>{mancanti({f.nome})});
        EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::ERRORE);
        if (f.record) {
            EXPECT_EQ(f.record(t), 0u);
        }
        t->documentiSistema->ricarica();
        t->procedure->ricarica();
        EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(tmp.percorso(), false)),
                  std::vector<std::string>{});

        if (f.salva) {
            EXPECT_TRUE(f.salva(t));
            EXPECT_TRUE(fs::is_regular_file(file(f.nome)));
        }
        rimetti(f.nome);
    }
}

// Every file gone at once is named in one message, in the order the start
// read them; the settings the installation adds later are not written into
// a settings file the user's may yet replace.
TEST_F(FileDeiRegistriTest, EveryMissingFileIsNamedInOneMessageAndNothingIsWritten) {
    std::vector<std::string> nomi;
    for (const FileRegistro& f : fileRegistri()) {
        fs::remove(file(f.nome));
        nomi.push_back(f.nome);
    }
    prova::scriviFile(file("nuoveImpostazioni.itsl"),
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Impostazioni>\r\n"
                      "\t<impostazione nome=\"periodoEmergenze\">7</impostazione>\r\n</Impostazioni>\r\n");
    const auto prima = prova::istantaneaCartella(tmp.percorso(), false);

    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    EXPECT_EQ(testi(t), std::vector<std::string>{mancanti(nomi)});
    EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(tmp.percorso(), false)),
              std::vector<std::string>{});
    EXPECT_EQ(t->getImpostazione("periodoEmergenze").valore, "7");

    // The next start names them again: none was made meanwhile.
    classTotale* dopo = avvia();
    ASSERT_TRUE(dopo->inizializza());
    EXPECT_EQ(testi(dopo), std::vector<std::string>{mancanti(nomi)});
}

// A special file put in a record's place, and what the start left.
struct Speciale {
    std::string nome;      // under the data folder's `dati`
    const char* tipo;      // "fifo", "socket" or "dispositivo"
    bool apriCommessa;     // the job's files are read when it is opened
    std::function<bool(classTotale*)> salva;
};

bool creaSpeciale(const std::string& percorso, const std::string& tipo) {
    if (tipo == "fifo") return mkfifo(percorso.c_str(), 0644) == 0;
    if (tipo == "dispositivo") return mknod(percorso.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un indirizzo{};
    indirizzo.sun_family = AF_UNIX;
    if (fd < 0 || percorso.size() >= sizeof indirizzo.sun_path) return false;
    std::memcpy(indirizzo.sun_path, percorso.c_str(), percorso.size() + 1);
    const bool fatto = bind(fd, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0;
    close(fd);
    return fatto;
}

// Runs `lavoro` in a child process and answers the lines it gave, with
// `finito` false when it did not end by itself: should it wait for a
// writer on a FIFO, the system ends it after a minute, so that the test
// fails instead of waiting for ever.
std::vector<std::string> inUnFiglio(const std::function<std::vector<std::string>()>& lavoro, bool& finito) {
    int tubo[2];
    finito = false;
    if (pipe(tubo) != 0) return {};
    const pid_t figlio = fork();
    if (figlio == 0) {
        close(tubo[0]);
        alarm(60);
        std::string uscita;
        for (const std::string& riga : lavoro()) uscita += riga + '\x1e';
        const char* dati = uscita.data();
        std::size_t resto = uscita.size();
        while (resto > 0) {
            const ssize_t n = write(tubo[1], dati, resto);
            if (n <= 0) break;
            dati += n;
            resto -= static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(tubo[1]);
    std::string letto;
    char blocco[4096];
    ssize_t n;
    while ((n = read(tubo[0], blocco, sizeof blocco)) > 0) letto.append(blocco, static_cast<std::size_t>(n));
    close(tubo[0]);
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    finito = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    std::vector<std::string> righe;
    for (std::size_t inizio = 0, fine; (fine = letto.find('\x1e', inizio)) != std::string::npos; inizio = fine + 1)
        righe.push_back(letto.substr(inizio, fine - inizio));
    return righe;
}

// A FIFO, a socket or a device in the place of a register file or of a
// job's file: the start (and the opening of the job) never waits on it,
// names it as no file, and goes on; a save of its register is refused,
// naming it, and leaves it where it was. Nothing is written.
TEST_F(FileDeiRegistriTest, ASpecialFileInARecordsPlaceIsNamedAndNeverWaitedOn) {
    std::vector<Speciale> casi;
    for (const FileRegistro& f : fileRegistri()) casi.push_back({f.nome, "fifo", false, f.salva});
    casi.push_back({"Archivio/Gas.itsl", "socket", false, salvaGas});
    casi.push_back({"Archivio/Gas.itsl", "dispositivo", false, salvaGas});
    for (const char* nome : {"Commessa.xml", "Marche/1/Marca.xml", "Marche/1/Posizioni.xml"}) {
        casi.push_back({std::string("Archivio/2014/2014_1/") + nome, "fifo", true, nullptr});
        casi.push_back({std::string("Archivio/2014/2014_1/") + nome, "socket", true, nullptr});
    }
    const std::string nonFile = traduci("NON_E_UN_FILE") + ": " + traduci("MOTIVO_FILE_SPECIALE");
    for (const Speciale& c : casi) {
        SCOPED_TRACE(c.nome + " (" + c.tipo + ")");
        togli(c.nome);
        if (!creaSpeciale(file(c.nome), c.tipo)) {
            // Only a device cannot be made everywhere (it takes the right to).
            EXPECT_EQ(std::string(c.tipo), "dispositivo");
            rimetti(c.nome);
            continue;
        }
        const auto prima = prova::istantaneaCartella(tmp.percorso(), false);

        bool finito = false;
        const std::vector<std::string> righe = inUnFiglio(
            [&c] {
                classTotale* t = avvia();
                const bool avviato = t->inizializza();
                if (avviato && c.apriCommessa && t->listaCommessa->numeroCommesse() > 0)
                    t->listaCommessa->caricaCommessa(0, 0);
                const bool salvato = avviato && c.salva && c.salva(t);
                std::vector<std::string> righe = testi(t);
                righe.push_back(std::string(avviato ? "avviato" : "rifiutato") + (salvato ? ", salvato" : ""));
                return righe;
            },
            finito);
        ASSERT_TRUE(finito) << "the start waited on the " << c.tipo;
        ASSERT_FALSE(righe.empty());
        EXPECT_EQ(righe.back(), "avviato");
        EXPECT_TRUE(tra(righe, "File " + file(c.nome) + " " + nonFile)) << ::testing::PrintToString(righe);
        if (c.salva) {
            EXPECT_TRUE(iniziaTra(righe, "Il file " + file(c.nome) + " " + traduci("FILE_NON_LEGGIBILE") + " (" +
                                             traduci("MOTIVO_FILE_SPECIALE") + "): "))
                << ::testing::PrintToString(righe);
        }
        EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(tmp.percorso(), false)),
                  std::vector<std::string>{});
        rimetti(c.nome);
    }
}

// A file the user may not read: the start names it with the reason, not as
// missing nor as damaged; the register's save is refused, saying so, and
// the file and everything around it stay exactly as they were.
TEST_F(FileDeiRegistriTest, AFileTheUserCannotReadIsNamedWithTheReasonAndNoSaveReplacesIt) {
    const std::string motivo = traduci("MOTIVO_PERMESSO_NEGATO");
    for (const FileRegistro& f : fileRegistri()) {
        SCOPED_TRACE(f.nome);
        ASSERT_EQ(chmod(file(f.nome).c_str(), 0), 0);
        const auto prima = prova::istantaneaCartella(tmp.percorso(), false);
        std::vector<std::string> allAvvio, dopoIlSalvataggio;
        bool avviato = false;
        bool salvato = false;
        {
            prova::SenzaPrivilegi senzaPrivilegi;
            if (!senzaPrivilegi.riuscito()) {
                chmod(file(f.nome).c_str(), 0644);
                GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
            }
            classTotale* t = avvia();
            avviato = t->inizializza();
            allAvvio = testi(t);
            t->gestoreMessaggi->svuota();
            if (avviato && f.salva) salvato = f.salva(t);
            dopoIlSalvataggio = testi(t);
        }
        ASSERT_TRUE(avviato);
        EXPECT_EQ(allAvvio, std::vector<std::string>{"File " + file(f.nome) + " " + traduci("FILE_NON_LEGGIBILE") +
                                                     ": " + motivo});
        // A register that reads its file again before it writes into it
        // (suppliers, instruments) says so as the start did; the others
        // refuse the write.
        if (f.salva) {
            EXPECT_FALSE(salvato);
            const std::string nominato = file(f.nome) + " " + traduci("FILE_NON_LEGGIBILE");
            EXPECT_TRUE(tra(dopoIlSalvataggio, "File " + nominato + ": " + motivo) ||
                        tra(dopoIlSalvataggio, "Il file " + nominato + " (" + motivo + "): " +
                                                   traduci("MODIFICHE_NON_SALVATE_FILE_INTATTO")))
                << ::testing::PrintToString(dopoIlSalvataggio);
        }
        EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(tmp.percorso(), false)),
                  std::vector<std::string>{});
        ASSERT_EQ(chmod(file(f.nome).c_str(), 0644), 0);
    }
}

}  // namespace
