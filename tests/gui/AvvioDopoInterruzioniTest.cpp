// The start as the user meets it (avviaProgramma, the one function main.cpp
// calls) after an operation that changes several files was cut: a restore
// killed at every one of its steps, a first start killed at every one of
// its steps, a restore whose undo meets a full disk, and a settings file
// too large to be the program's. Each start runs in a child process of its
// own, with its dialogs answered and recorded, as the user's next start
// would run: it must start, leave the data whole (as before the cut
// operation, or as after it), and say what happened once.

#include "support/AlberoDati.h"
#include "support/AnnoVecchio.h"
#include "support/CommessaDiProva.h"
#include "support/Limiti.h"
#include "support/SalvataggiDiProva.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaDate.h"
#include "core/gestoreMessaggi.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartella.h"
#include "gui/AvvioProgramma.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "platform/os/Attivita.h"
#include "platform/os/Guasti.h"
#include "platform/os/Sistema.h"
#include "platform/ui/ProvaUi.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Albero = std::map<std::string, std::string>;

// How a process of the test ended, and the texts of the message boxes it
// showed (or of the messages it queued), in order.
struct Avvio {
    enum class Fine { finestra, rifiutato, lanciatore, riuscito, uccisa, altro } fine = Fine::altro;
    std::vector<std::string> detti;
};

const char* const separatore = "\n\x1f\n";

void scriviDetti(const std::string& file, const std::vector<std::string>& detti) {
    std::string testo;
    for (const std::string& d : detti) testo += d + separatore;
    prova::scriviFile(file, testo);
}

std::vector<std::string> leggiDetti(const std::string& file) {
    std::vector<std::string> detti;
    const std::string testo = prova::esiste(file) ? prova::leggiFile(file) : std::string();
    const std::string fra = separatore;
    for (std::size_t inizio = 0; inizio < testo.size();) {
        const std::size_t fine = testo.find(fra, inizio);
        if (fine == std::string::npos) break;
        detti.push_back(testo.substr(inizio, fine - inizio));
        inizio = fine + fra.size();
    }
    return detti;
}

// The exit codes of the children, one for each way a start ends.
const std::pair<Avvio::Fine, int> codici[] = {
    {Avvio::Fine::finestra, 10}, {Avvio::Fine::rifiutato, 11}, {Avvio::Fine::lanciatore, 12},
    {Avvio::Fine::riuscito, 13}};

int codiceDi(Avvio::Fine fine) {
    for (const auto& [f, codice] : codici)
        if (f == fine) return codice;
    return 1;
}

Avvio::Fine fineDi(int stato) {
    if (WIFSIGNALED(stato)) return WTERMSIG(stato) == SIGKILL ? Avvio::Fine::uccisa : Avvio::Fine::altro;
    if (!WIFEXITED(stato)) return Avvio::Fine::altro;
    for (const auto& [f, codice] : codici)
        if (WEXITSTATUS(stato) == codice) return f;
    return Avvio::Fine::altro;
}

// Files of this process may grow again (a full disk made with
// RLIMIT_FSIZE ends), for what the test writes itself.
void scrittureLibere() {
    rlimit limite{};
    getrlimit(RLIMIT_FSIZE, &limite);
    limite.rlim_cur = limite.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limite);
}

// Runs `figlio` in a child process and answers how it ended, with what it
// wrote in `uscita`.
Avvio inFiglio(const std::string& uscita, const std::function<Avvio::Fine()>& figlio) {
    fs::remove(uscita);
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid == 0) _exit(codiceDi(figlio()));
    int stato = 0;
    while (waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
    }
    return Avvio{fineDi(stato), leggiDetti(uscita)};
}

// The program's start as main.cpp runs it, in a child process, the dialogs
// answered and recorded: `prima` runs before it (a failure on purpose
// armed, a full disk), `poi`, once the main window is up, with the started
// program (a save), and what it queued is shown as the window shows it.
Avvio avviaProgrammaInFiglio(const std::string& uscita, const std::function<void()>& prima = nullptr,
                             const std::function<void(classTotale&)>& poi = nullptr) {
    return inFiglio(uscita, [&] {
        ui::prova::DialoghiRegistrati dialoghi;
        if (prima) prima();
        const EsitoAvvio esito = avviaProgramma("");
        if (esito == EsitoAvvio::finestra && poi) {
            poi(*totale);
            finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
        }
        std::vector<std::string> detti;
        for (const ui::prova::DomandaRegistrata& d : dialoghi.domande) detti.push_back(d.testo);
        scrittureLibere();
        scriviDetti(uscita, detti);
        switch (esito) {
        case EsitoAvvio::finestra: return Avvio::Fine::finestra;
        case EsitoAvvio::rifiutato: return Avvio::Fine::rifiutato;
        case EsitoAvvio::lanciatore: return Avvio::Fine::lanciatore;
        }
        return Avvio::Fine::altro;
    });
}

// The program's start-up sequence (no window) in a child process, then
// `lavoro`: how the tests bring the data to a state, and run an operation
// they cut. `riuscito` when both went; the messages queued as its `detti`,
// then shown (the notes they told go).
Avvio lavoroInFiglio(const std::string& uscita, const std::function<bool(classTotale&)>& lavoro) {
    return inFiglio(uscita, [&] {
        classTotale* t = new classTotale();  // never freed, like the program's
        totale = t;
        const bool ok = t->inizializza() && lavoro(*t);
        std::vector<std::string> detti;
        for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
            detti.push_back(t->gestoreMessaggi->getTesto(i));
        // Shown, as the program shows them, once the work is over: a kill
        // or a failure set for the work comes no later.
        scrittureLibere();
        os::guasti::annulla();
        t->gestoreMessaggi->mostrati();
        scriviDetti(uscita, detti);
        return ok ? Avvio::Fine::riuscito : Avvio::Fine::altro;
    });
}

std::string elenco(const std::vector<std::string>& detti) {
    std::string t;
    for (const std::string& d : detti) t += "[" + d + "]\n";
    return t;
}

class AvvioDopoInterruzioniTest : public prova::ConDatiTemporanei {
protected:
    void SetUp() override {
        ConDatiTemporanei::SetUp();
        radice = tmp.percorso();
        gestoreLingua lingua(prova::cartellaEseguibile(), tmp.percorso(), &coda, "IT");
        for (const char* chiave :
             {"RIPRISTINO_INTERROTTO_ANNULLATO", "RIPRISTINO_INTERROTTO_COMPLETO", "RIPRISTINO_NON_ANNULLATO",
              "SALVATAGGI_BLOCCATI_NON_ANNULLATO", "CARTELLA_RICHIESTA_MANCANTE", "MOTIVO_FILE_TROPPO_GRANDE",
              "SALVATAGGIO_INTERROTTO", "SALVATAGGIO_INTERROTTO_RIMASTO", "ELIMINAZIONE_COMMESSA_COMPLETATA",
              "COMMESSE_RIPRESE_DA_BACKUP", "SALVATAGGIO_NON_ANNULLATO", "SALVATAGGIO_INTERROTTO_SUPERATO",
              "CONVERSIONE_RIEPILOGO", "CONVERSIONE_INTERROTTA_RIFATTA", "CONVERSIONE_INTERROTTA_CONCLUSA"}) {
            testi[chiave] = lingua.traduci(chiave);
            EXPECT_NE(testi[chiave], chiave);
        }
    }

    void TearDown() override {
        if (!montato.empty()) umount2(montato.c_str(), MNT_DETACH);
        ConDatiTemporanei::TearDown();
    }

    // Where this process may (as the superuser, in a mount namespace of
    // its own), the data folder lies on a small file system of its own
    // (tmpfs), where the many starts of a test cost no flushes to disk and
    // a full disk is a disk filled up; elsewhere it stays where it is.
    void suDiscoProprio() {
        const std::string disco = tmp.sotto("disco");
        ASSERT_TRUE(os::creaCartella(disco));
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disco.c_str(), "tmpfs", 0, "size=32m") != 0)
            return;
        montato = disco;
        if (fs::exists(dati())) fs::copy(dati(), disco + "/Ferrolan", fs::copy_options::recursive);
        radice = disco;
        setenv("XDG_DATA_HOME", radice.c_str(), 1);
    }

    // The data folder, in XDG_DATA_HOME (`radice`).
    std::string dati() const { return radice + "/Ferrolan"; }
    std::string uscita() const { return tmp.sotto("detti.txt"); }

    Albero albero() const { return prova::alberoDati(dati()); }

    // The data folder put back as the copy `copia` holds it, times included.
    void rimetti(const std::string& copia) const {
        prova::rimettiCartella(copia, dati());
    }
    void fotografa(const std::string& copia) const {
        fs::remove_all(copia);
        fs::copy(dati(), copia, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        rimetti(copia);
    }

    // A full disk for the next start: the data folder's own file system
    // (suDiscoProprio) filled up, or where there is none, files that cannot
    // grow past 0 bytes in that start's process (RLIMIT_FSIZE, as a full
    // disk refuses every write). Fills the disk (tmpfs), or answers what
    // makes the start's process meet a full one.
    std::function<void()> riempi() {
        if (montato.empty())
            return [] {
                signal(SIGXFSZ, SIG_IGN);
                const rlimit nessuno{0, RLIM_INFINITY};
                setrlimit(RLIMIT_FSIZE, &nessuno);
            };
        const std::string riempimento = montato + "/riempimento";
        const int fd = open(riempimento.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string blocco(1 << 16, 'x');
        while (fd >= 0 && write(fd, blocco.data(), blocco.size()) > 0) {
        }
        while (fd >= 0 && write(fd, blocco.data(), 1) > 0) {
        }
        if (fd >= 0) close(fd);
        return nullptr;
    }
    void svuota() {
        if (!montato.empty()) fs::remove(montato + "/riempimento");
    }

    // `lavoro(passo)`, the operation killed at that step, run from the data
    // folder as the copy `copia` holds it, at each step in turn until the
    // data folder shows `condizione`: true when a step did (the data folder
    // then left so), false when the operation ended first.
    bool uccidiQuando(const std::string& copia, const std::function<std::function<bool(classTotale&)>(int)>& lavoro,
                      const std::function<bool(const Albero&)>& condizione) {
        for (int passo = 1;; ++passo) {
            rimetti(copia);
            if (lavoroInFiglio(uscita(), lavoro(passo)).fine != Avvio::Fine::uccisa) return false;
            if (condizione(albero())) return true;
        }
    }

    // The program's start killed at each of its steps in turn, from the data
    // folder as `prima` leaves it, until a start ends without being killed
    // (it must then come up saying what the uncut start `intero` said);
    // after each kill, `dopo` checks what the next start finds. Answers the
    // steps killed.
    int uccidiLAvvioAOgniPasso(const std::function<void()>& prima, const Avvio& intero,
                               const std::function<void()>& dopo) {
        int punti = 0;
        for (int passo = 1;; ++passo) {
            SCOPED_TRACE("killed at step " + std::to_string(passo));
            prima();
            const Avvio ucciso =
                avviaProgrammaInFiglio(uscita(), [passo] { os::guasti::interrompiAlPasso(passo); });
            if (ucciso.fine != Avvio::Fine::uccisa) {
                EXPECT_EQ(ucciso.fine, Avvio::Fine::finestra) << elenco(ucciso.detti);
                EXPECT_EQ(ucciso.detti, intero.detti) << elenco(ucciso.detti);
                return punti;
            }
            ++punti;
            dopo();
            if (::testing::Test::HasFailure()) return punti;
        }
    }

    std::string radice;
    std::string montato;  // the tmpfs of suDiscoProprio, "" when none
    gestoreMessaggi coda;
    std::map<std::string, std::string> testi;
};

// ---------------------------------------------------------------- restores

// The data of the restores: a gas and the documents' board saved, the
// backup taken, then the data changed after it (a second gas, a document
// changed and one added). The restore is cut down to a few items, so that
// every step of it stays cheap: the board of documents (a folder the start
// requires, set aside whole by the restore) and the gases (a file of the
// archive, which holds the save journal and is never renamed whole).
class RipristinoInterrottoTest : public AvvioDopoInterruzioniTest {
protected:
    void SetUp() override {
        AvvioDopoInterruzioniTest::SetUp();
        suDiscoProprio();
        const Avvio primo = avviaProgrammaInFiglio(uscita());
        ASSERT_EQ(primo.fine, Avvio::Fine::finestra);
        ASSERT_EQ(primo.detti, std::vector<std::string>{}) << elenco(primo.detti);
        const std::string chiavetta = tmp.sotto("chiavetta");
        backup = gestoreCartella::cartellaBackup(chiavetta);
        ASSERT_TRUE(os::creaCartella(chiavetta));
        const Avvio preparati = lavoroInFiglio(uscita(), [chiavetta](classTotale& t) {
            t.listaGas->nuovoGas()->setNome("Argon");
            prova::scriviFile(t.gestoreCartellaDati->percorsoCartella + "/docs/procedura.doc", "procedura");
            return t.listaGas->salva() && gestoreCartella::esportaTutti(&t, chiavetta);
        });
        ASSERT_EQ(preparati.fine, Avvio::Fine::riuscito) << elenco(preparati.detti);
        const Avvio cambiati = lavoroInFiglio(uscita(), [](classTotale& t) {
            t.listaGas->nuovoGas()->setNome("Elio");
            prova::scriviFile(t.gestoreCartellaDati->percorsoCartella + "/docs/procedura.doc", "cambiata");
            prova::scriviFile(t.gestoreCartellaDati->percorsoCartella + "/docs/nuova.doc", "solo qui");
            return t.listaGas->salva();
        });
        ASSERT_EQ(cambiati.fine, Avvio::Fine::riuscito) << elenco(cambiati.detti);
        // Before: as a start leaves the data changed after the backup.
        ASSERT_EQ(avviaProgrammaInFiglio(uscita()).fine, Avvio::Fine::finestra);
        prima = albero();
        fotografa(tmp.sotto("prima"));
        // After: the restore run to its end, and a start, which says nothing.
        const Avvio ripristino = lavoroInFiglio(uscita(), ripristina());
        ASSERT_EQ(ripristino.fine, Avvio::Fine::riuscito) << elenco(ripristino.detti);
        const Avvio dopoIlRipristino = avviaProgrammaInFiglio(uscita());
        ASSERT_EQ(dopoIlRipristino.fine, Avvio::Fine::finestra);
        EXPECT_EQ(dopoIlRipristino.detti, std::vector<std::string>{}) << elenco(dopoIlRipristino.detti);
        dopo = albero();
        ASSERT_NE(prima, dopo);
        EXPECT_EQ(prima.at("dati/docs/procedura.doc"), "cambiata");
        EXPECT_EQ(dopo.at("dati/docs/procedura.doc"), "procedura");
        EXPECT_EQ(dopo.at("dati/docs/nuova.doc"), "solo qui");
        EXPECT_NE(prima.at("dati/Archivio/Gas.itsl"), dopo.at("dati/Archivio/Gas.itsl"));
        rimetti(tmp.sotto("prima"));
    }

    // The restore of the backup as the settings window runs it, cut down to
    // the items above; `arma` runs right before it.
    std::function<bool(classTotale&)> ripristina(const std::function<void()>& arma = nullptr) const {
        const std::string da = backup;
        return [da, arma](classTotale& t) {
            t.gestoreCartellaDati->fileDaSpostare = {"docs/", "Archivio/Gas.itsl"};
            t.gestoreCartellaZuvidiVA->fileDaSpostare = {};
            t.gestoreCartellaReportCommesse->fileDaSpostare = {};
            t.gestoreCartellaModuli->fileDaSpostare = {};
            // A process sees the same without the flushes.
            os::guasti::SenzaDisco senzaFlush;
            if (arma) arma();
            return gestoreCartella::importaTutti(&t, da);
        };
    }

    // The restore killed at the first (or, `ultimo`, the last) step of the
    // first run of steps after which the data folder shows `condizione`;
    // false when no step does.
    bool uccidiQuando(const std::function<bool(const Albero&)>& condizione, bool ultimo) {
        const auto uccidi = [this](int passo) {
            rimetti(tmp.sotto("prima"));
            return lavoroInFiglio(uscita(), ripristina([passo] { os::guasti::interrompiAlPasso(passo); })).fine ==
                   Avvio::Fine::uccisa;
        };
        int trovato = 0;
        for (int passo = 1; uccidi(passo); ++passo) {
            const bool visto = condizione(albero());
            if (visto) trovato = passo;
            if (trovato > 0 && (!visto || !ultimo)) break;
        }
        return trovato > 0 && uccidi(trovato) && condizione(albero());
    }

    // Nothing of the restore's work is left in the data folder.
    void nienteLasciato() const {
        for (const auto& [nome, valore] : albero())
            EXPECT_EQ(nome.find(".ripristino"), std::string::npos) << nome;
    }

    std::string backup;
    Albero prima;
    Albero dopo;
};

// A restore killed at every one of its steps (each call of the file layer
// that changes the file system, and the moments inside a write or a copy),
// then a start as the user's: it starts, whatever the step (a folder the
// start requires set aside by the restore included); the data are those
// before the restore or the backup's, whole; it says which once, or nothing
// when the restore had changed nothing yet. Killed at its very last step,
// all done but its word, the restore stood and the user never heard: the
// start says the data are the backup's. The start after it (looked at for
// the first cut that told each thing, every few steps, and the last) says
// nothing.
TEST_F(RipristinoInterrottoTest, KilledAtEveryStepTheNextStartComesUpWithTheDataWhole) {
    if (HasFatalFailure()) return;
    int punti = 0;
    int annullati = 0;
    int completi = 0;
    std::vector<std::string> dettoPrima;
    std::vector<std::string> dettoAllUltimo;
    for (int passo = 1;; ++passo) {
        SCOPED_TRACE("killed at step " + std::to_string(passo));
        rimetti(tmp.sotto("prima"));
        const Avvio ucciso = lavoroInFiglio(uscita(), ripristina([passo] { os::guasti::interrompiAlPasso(passo); }));
        if (ucciso.fine != Avvio::Fine::uccisa) {
            EXPECT_EQ(ucciso.fine, Avvio::Fine::riuscito) << elenco(ucciso.detti);
            // The last step killed once more: the start after the one that
            // told it says nothing.
            rimetti(tmp.sotto("prima"));
            lavoroInFiglio(uscita(), ripristina([passo] { os::guasti::interrompiAlPasso(passo - 1); }));
            EXPECT_EQ(avviaProgrammaInFiglio(uscita()).detti, dettoAllUltimo);
            const Avvio ancora = avviaProgrammaInFiglio(uscita());
            EXPECT_EQ(ancora.detti, std::vector<std::string>{}) << elenco(ancora.detti);
            break;
        }
        ++punti;
        const Avvio avvio = avviaProgrammaInFiglio(uscita());
        ASSERT_EQ(avvio.fine, Avvio::Fine::finestra) << elenco(avvio.detti);
        const Albero ora = albero();
        dettoAllUltimo = avvio.detti;
        if (avvio.detti == std::vector<std::string>{testi["RIPRISTINO_INTERROTTO_COMPLETO"]}) {
            ++completi;
            EXPECT_EQ(prova::differenze(dopo, ora), std::vector<std::string>{});
        } else {
            EXPECT_TRUE(avvio.detti.empty() ||
                        avvio.detti == std::vector<std::string>{testi["RIPRISTINO_INTERROTTO_ANNULLATO"]})
                << elenco(avvio.detti);
            annullati += !avvio.detti.empty();
            EXPECT_EQ(prova::differenze(prima, ora), std::vector<std::string>{});
        }
        nienteLasciato();
        // Told once: the next start finds nothing to say.
        if (!avvio.detti.empty() && (avvio.detti != dettoPrima || passo % 8 == 0)) {
            const Avvio ancora = avviaProgrammaInFiglio(uscita());
            EXPECT_EQ(ancora.fine, Avvio::Fine::finestra);
            EXPECT_EQ(ancora.detti, std::vector<std::string>{}) << elenco(ancora.detti);
        }
        dettoPrima = avvio.detti;
        if (HasFailure()) break;
    }
    EXPECT_GT(punti, 20);
    EXPECT_GT(annullati, 5);
    EXPECT_GE(completi, 1);
    EXPECT_EQ(dettoAllUltimo, std::vector<std::string>{testi["RIPRISTINO_INTERROTTO_COMPLETO"]});
}

// Where the restore's removal of what it set aside is to fail: the folder
// it set aside, closed to writes once the journal is gone (watched at each
// sign of the restore's work).
std::string g_chiudereDopoIlDiario;
std::string g_diarioOsservato;

void chiudiQuandoIlDiarioEChiuso() {
    if (g_chiudereDopoIlDiario.empty() || prova::esiste(g_diarioOsservato) || !prova::esiste(g_chiudereDopoIlDiario))
        return;
    chmod(g_chiudereDopoIlDiario.c_str(), 0555);
    g_chiudereDopoIlDiario.clear();
}

// A restore that stood but could not remove what it set aside answers that
// it stood, and says what is left and that the next start removes it; that
// start removes it without a word of a restore cut short, and the data are
// the backup's.
TEST_F(RipristinoInterrottoTest, ARestoreThatCannotClearWhatItSetAsideStandsAndSaysWhatIsLeft) {
    if (HasFatalFailure()) return;
    const std::string lavoro = dati() + "/dati/" + gestoreCartella::cartellaRipristino;
    const std::string daChiudere = lavoro + "/vecchi/docs";
    const std::string diario = dati() + "/.ripristinoInCorso";
    const Avvio ripristino = lavoroInFiglio(uscita(), ripristina([daChiudere, diario] {
        // Rights bind the restore, as they bind a user's.
        new prova::SenzaPrivilegi();  // for the child's whole life
        g_chiudereDopoIlDiario = daChiudere;
        g_diarioOsservato = diario;
        os::impostaAscoltoLavoro(&chiudiQuandoIlDiarioEChiuso);
    }));
    if (prova::esiste(daChiudere)) chmod(daChiudere.c_str(), 0755);
    if (!prova::SenzaPrivilegi().riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    ASSERT_EQ(ripristino.fine, Avvio::Fine::riuscito) << elenco(ripristino.detti);
    ASSERT_TRUE(prova::esiste(daChiudere));
    ASSERT_GE(ripristino.detti.size(), 1u);
    gestoreLingua lingua(prova::cartellaEseguibile(), tmp.percorso(), &coda, "IT");
    EXPECT_EQ(ripristino.detti.front(), lingua.traduci("LAVORO_RIPRISTINO_RIMASTO") + "\n" + lavoro)
        << elenco(ripristino.detti);

    const Avvio avvio = avviaProgrammaInFiglio(uscita());
    ASSERT_EQ(avvio.fine, Avvio::Fine::finestra);
    EXPECT_EQ(avvio.detti, std::vector<std::string>{}) << elenco(avvio.detti);
    EXPECT_EQ(prova::differenze(dopo, albero()), std::vector<std::string>{});
    nienteLasciato();
}

// A full disk for the next start (riempi, in AvvioDopoInterruzioniTest).
class DiscoPienoTest : public RipristinoInterrottoTest {};

// A restore killed once it had changed the data, then a start on a full
// disk: the undo cannot finish, and the start says so and what to do. It
// goes on with every save refused, naming why, or, where the undo stopped
// with a folder the lists read still away, it stops with that message
// alone (no word of a folder to put back by hand); either way it writes
// nothing but what the undo put back. A start with room then finishes the
// undo: the data are as before the restore, whole, it says so once, and
// saves work again. No message ever says the data are the backup's.
TEST_F(DiscoPienoTest, AnUndoThatMeetsAFullDiskBlocksEverySaveUntilAStartWithRoomFinishesIt) {
    if (HasFatalFailure()) return;
    const std::string diario = dati() + "/.ripristinoInCorso";
    const Albero& inizio = prima;
    const auto aMeta = [&inizio](const Albero& a) {
        return a.count(".ripristinoInCorso") != 0 && a.count("dati/docs/procedura.doc") != 0 &&
               a.at("dati/docs/procedura.doc") == "procedura" &&
               a.at("dati/Archivio/Gas.itsl") == inizio.at("dati/Archivio/Gas.itsl");
    };
    struct Caso {
        const char* nome;
        std::function<bool(const Albero&)> quando;
        bool ultimo;   // the last step showing it, else the first
        bool avviato;  // the start on the full disk goes on
    };
    const std::vector<Caso> casi = {
        {"the board of documents set aside, the backup's not yet in",
         [](const Albero& a) { return a.count(".ripristinoInCorso") != 0 && a.count("dati/docs") == 0; }, false,
         true},
        {"the backup's board just in place", aMeta, false, false},
        {"the backup's board in place, the gases about to follow", aMeta, true, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(uccidiQuando(caso.quando, caso.ultimo));
        ASSERT_TRUE(prova::esiste(diario));
        const Albero uccisa = albero();

        const std::string salvato = tmp.sotto("salvato.txt");
        fs::remove(salvato);
        const auto salvaUnGas = [salvato](classTotale& t) {
            t.listaGas->nuovoGas()->setNome("Neon");
            const bool esito = t.listaGas->salva();
            scrittureLibere();
            prova::scriviFile(salvato, esito ? "salvato" : "rifiutato");
        };
        const std::function<void()> pieno = riempi();
        const Avvio avvio = avviaProgrammaInFiglio(uscita(), pieno, salvaUnGas);
        svuota();
        std::vector<std::string> attesi = {testi["RIPRISTINO_NON_ANNULLATO"] + "\n" + diario};
        if (caso.avviato) {
            ASSERT_EQ(avvio.fine, Avvio::Fine::finestra) << elenco(avvio.detti);
            attesi.push_back(testi["SALVATAGGI_BLOCCATI_NON_ANNULLATO"]);
            EXPECT_EQ(prova::leggiFile(salvato), "rifiutato");
        } else {
            ASSERT_EQ(avvio.fine, Avvio::Fine::rifiutato) << elenco(avvio.detti);
            EXPECT_EQ(albero().count("dati/docs"), 0u);
        }
        EXPECT_EQ(avvio.detti, attesi) << elenco(avvio.detti);
        EXPECT_TRUE(prova::esiste(diario));
        // Nothing written but what the undo put back as it was before the
        // restore, before it stopped, and its own work.
        for (const auto& [nome, valore] : albero()) {
            const auto primaDelRipristino = prima.find(nome);
            const auto allUccisione = uccisa.find(nome);
            EXPECT_TRUE((allUccisione != uccisa.end() && allUccisione->second == valore) ||
                        (primaDelRipristino != prima.end() && primaDelRipristino->second == valore) ||
                        nome.find(".ripristino") != std::string::npos)
                << nome;
        }

        // With room: undone, said once, and saves work again.
        const Avvio conSpazio = avviaProgrammaInFiglio(uscita(), nullptr, salvaUnGas);
        ASSERT_EQ(conSpazio.fine, Avvio::Fine::finestra) << elenco(conSpazio.detti);
        ASSERT_FALSE(conSpazio.detti.empty());
        EXPECT_EQ(conSpazio.detti.front(), testi["RIPRISTINO_INTERROTTO_ANNULLATO"]);
        for (const std::string& detto : conSpazio.detti) {
            EXPECT_NE(detto, testi["RIPRISTINO_INTERROTTO_COMPLETO"]);
            EXPECT_NE(detto, testi["SALVATAGGI_BLOCCATI_NON_ANNULLATO"]);
        }
        EXPECT_EQ(prova::leggiFile(salvato), "salvato");
        Albero ora = albero();
        EXPECT_NE(ora.at("dati/Archivio/Gas.itsl").find("Neon"), std::string::npos);
        ora["dati/Archivio/Gas.itsl"] = prima.at("dati/Archivio/Gas.itsl");
        EXPECT_EQ(prova::differenze(prima, ora), std::vector<std::string>{});
        nienteLasciato();
        const Avvio ancora = avviaProgrammaInFiglio(uscita());
        EXPECT_EQ(ancora.fine, Avvio::Fine::finestra);
        EXPECT_EQ(ancora.detti, std::vector<std::string>{}) << elenco(ancora.detti);
        if (HasFailure()) break;
    }
}

// ---------------------------------------------------------------- a save's journal

// A job's save cut short while its marks changed places (its journal holds
// a rename made and the next one recorded), then a start on a full disk.
class SalvataggioSuDiscoPienoTest : public AvvioDopoInterruzioniTest {
protected:
    void SetUp() override {
        AvvioDopoInterruzioniTest::SetUp();
        suDiscoProprio();
        ASSERT_EQ(avviaProgrammaInFiglio(uscita()).fine, Avvio::Fine::finestra);
        const Avvio salvata = lavoroInFiglio(uscita(), [](classTotale& t) {
            auto c = prova::nuovaCommessa(t, "Capannone", {"Pilastro", "Trave", "Controvento"});
            return c->salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata;
        });
        ASSERT_EQ(salvata.fine, Avvio::Fine::riuscito) << elenco(salvata.detti);
        fotografa(tmp.sotto("prima"));
        prima = albero();
    }

    // The job's save from its window, its second mark renamed (the others
    // kept as they are), killed at step `passo`.
    static std::function<bool(classTotale&)> salvaInterrotta(int passo) {
        return [passo](classTotale& t) {
            auto c = t.listaCommessa->caricaCommessa(0, 0);
            if (!c) return false;
            c->marche->elemento(1)->setNome("Trave lunga");
            c->salvata = false;
            os::guasti::SenzaDisco senzaFlush;  // a process sees the same without the flushes
            os::guasti::interrompiAlPasso(passo);
            return c->salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata;
        };
    }

    // The save's journal ends with two renames of mark folders, both made:
    // its put-back renames the last one back, then writes its progress
    // before the next, which a full disk refuses.
    static bool dopoDueSpostamenti(const Albero& a) {
        const auto indice = a.find("dati/Archivio/.salvataggioInCorso/indice");
        if (indice == a.end()) return false;
        std::vector<std::vector<std::string>> righe;
        std::istringstream testo(indice->second);
        for (std::string riga; std::getline(testo, riga);) {
            std::vector<std::string> campi;
            std::istringstream r(riga);
            for (std::string campo; std::getline(r, campo, '\t');) campi.push_back(campo);
            righe.push_back(campi);
        }
        // Only whole lines count: the text ends with a line feed.
        if (indice->second.empty() || indice->second.back() != '\n' || righe.size() < 3) return false;
        // "spostata", the new name, "", the old name (which the next rename
        // may have given to another folder).
        const auto spostata = [&a](const std::vector<std::string>& r) {
            return r.size() == 4 && r[0] == "spostata" && a.count(r[1]) == 1;
        };
        return spostata(righe.back()) && a.count(righe.back()[3]) == 0 && spostata(righe[righe.size() - 2]);
    }

    Albero prima;
};

// A save's journal follows the rule a restore's follows. On a full disk its
// undo cannot finish: the journal waits where it is, the start says so and
// what to do, and goes on with every save refused for that reason. Such a
// start changes nothing but what the undo put back before it stopped, the
// job list's repairs included (a deleted job's folder, a backup without
// receipt that would become its job, an older layout's file of a year, a
// save's backup and receipt all stay); the next such start, whose undo
// stops before it puts anything back, leaves the whole data folder byte for
// byte as it found it. A start with room finishes the undo (the job as
// before the save, said once), makes those repairs, and saves again.
TEST_F(SalvataggioSuDiscoPienoTest, IlRegistroAttendeUnAvvioConSpazioEIntantoNullaCambia) {
    if (HasFatalFailure()) return;
    const std::string diario = dati() + "/dati/Archivio/.salvataggioInCorso";
    ASSERT_TRUE(uccidiQuando(tmp.sotto("prima"), salvaInterrotta, dopoDueSpostamenti));
    const std::string anno = dati() + "/dati/Archivio/2014";
    prova::scriviFile(anno + "/2014_5_eliminata/Commessa.xml", "<Commessa><Id>2014_5</Id></Commessa>");
    prova::scriviFile(anno + "/2014_7_backup/Commessa.xml",
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                      "<Commessa><Id>2014_7</Id><nome>Pensilina</nome></Commessa>");
    prova::scriviFile(anno + "/Giunti.xml", "<Giunti/>");
    Albero trovato = albero();
    ASSERT_EQ(trovato.count("dati/Archivio/2014/2014_1_backup.xml"), 1u);
    ASSERT_EQ(trovato.count("dati/Archivio/2014/2014_1_backup"), 1u);

    const std::string salvato = tmp.sotto("salvato.txt");
    const auto salvaUnGas = [salvato](classTotale& t) {
        t.listaGas->nuovoGas()->setNome("Neon");
        const bool esito = t.listaGas->salva();
        scrittureLibere();
        prova::scriviFile(salvato, esito ? "salvato" : "rifiutato");
    };
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE("start on a full disk, " + std::to_string(volta));
        fs::remove(salvato);
        const std::function<void()> pieno = riempi();
        const Avvio avvio = avviaProgrammaInFiglio(uscita(), pieno, salvaUnGas);
        svuota();
        ASSERT_EQ(avvio.fine, Avvio::Fine::finestra) << elenco(avvio.detti);
        ASSERT_EQ(avvio.detti.size(), 2u) << elenco(avvio.detti);
        EXPECT_EQ(avvio.detti[0].rfind(testi["SALVATAGGIO_INTERROTTO"] + "\n", 0), 0u) << avvio.detti[0];
        EXPECT_NE(avvio.detti[0].find("\n" + testi["SALVATAGGIO_INTERROTTO_RIMASTO"] + "\n" + diario),
                  std::string::npos)
            << avvio.detti[0];
        EXPECT_EQ(avvio.detti[1], testi["SALVATAGGI_BLOCCATI_NON_ANNULLATO"]);
        EXPECT_EQ(prova::leggiFile(salvato), "rifiutato");
        const Albero ora = albero();
        if (volta == 2) {
            EXPECT_EQ(prova::differenze(trovato, ora), std::vector<std::string>{});
        } else {
            // The undo renamed a mark folder back in the job's folder before
            // it stopped, and noted its progress: the rest is as it was,
            // and nothing of the job's files was written.
            const std::string commessa = "dati/Archivio/2014/2014_1/";
            const std::string registro = "dati/Archivio/.salvataggioInCorso/";
            // Outside the job's folder every entry as it was; inside it the
            // same contents, wherever the renames put them.
            const auto parti = [&](const Albero& a) {
                std::pair<std::multiset<std::string>, std::multiset<std::string>> p;
                for (const auto& [nome, valore] : a) {
                    if (nome.rfind(registro, 0) == 0) continue;
                    if (nome.rfind(commessa, 0) == 0)
                        p.second.insert(valore);
                    else
                        p.first.insert(nome + "=" + valore);
                }
                return p;
            };
            EXPECT_TRUE(parti(trovato) == parti(ora));
            trovato = ora;
        }
        if (HasFailure()) return;
    }

    fs::remove(salvato);
    const Avvio conSpazio = avviaProgrammaInFiglio(uscita(), nullptr, salvaUnGas);
    ASSERT_EQ(conSpazio.fine, Avvio::Fine::finestra) << elenco(conSpazio.detti);
    EXPECT_EQ(prova::leggiFile(salvato), "salvato");
    int nonTenuti = 0;
    for (const std::string& detto : conSpazio.detti) {
        EXPECT_NE(detto, testi["SALVATAGGI_BLOCCATI_NON_ANNULLATO"]);
        EXPECT_EQ(detto.rfind(testi["SALVATAGGIO_INTERROTTO"], 0), std::string::npos) << detto;
        if (detto.find("non \xE8 stato tenuto") != std::string::npos) {
            ++nonTenuti;
            EXPECT_NE(detto.find("commessa 2014_1 \"Capannone\""), std::string::npos) << detto;
        }
    }
    EXPECT_EQ(nonTenuti, 1) << elenco(conSpazio.detti);
    const auto detto = [&conSpazio](const std::string& testo) {
        return std::any_of(conSpazio.detti.begin(), conSpazio.detti.end(),
                           [&testo](const std::string& d) { return d.rfind(testo, 0) == 0; });
    };
    EXPECT_TRUE(detto(testi["ELIMINAZIONE_COMMESSA_COMPLETATA"])) << elenco(conSpazio.detti);
    EXPECT_TRUE(detto(testi["COMMESSE_RIPRESE_DA_BACKUP"])) << elenco(conSpazio.detti);
    const Albero ora = albero();
    EXPECT_FALSE(prova::esiste(diario));
    EXPECT_EQ(ora.count("dati/Archivio/2014/2014_1_backup.xml"), 0u);
    EXPECT_EQ(ora.count("dati/Archivio/2014/2014_7/Commessa.xml"), 1u);
    EXPECT_EQ(ora.count("dati/Archivio/2014/Giunti.xml"), 0u);
    // The job as before the save, file for file.
    const std::string commessa = "dati/Archivio/2014/2014_1";
    const auto dellaCommessa = [&commessa](const Albero& a) {
        Albero d;
        for (const auto& voce : a)
            if (voce.first == commessa || voce.first.rfind(commessa + "/", 0) == 0) d.insert(voce);
        return d;
    };
    EXPECT_EQ(prova::differenze(dellaCommessa(prima), dellaCommessa(ora)), std::vector<std::string>{});
    EXPECT_NE(ora.at("dati/Archivio/Gas.itsl").find("Neon"), std::string::npos);
}

// A job's save (renamed, a mark taken off and two added, moved into the
// next year) on a disk that fills at one call of the file layer, each in
// turn: where the save fails and its undo cannot finish, it says so and
// leaves its journal. The states its own undo left (files put back, the
// folders the save made or moved taken away whole with the job's backup
// put back in their place) are the journal's own: a start on a full disk
// says the undo waits for room, a start with room finishes it and says
// once that the save was not kept, and neither names a file as changed by
// someone else nor sets the journal aside. The data are then as before the
// save, whole, and the next start says nothing.
TEST_F(AvvioDopoInterruzioniTest, ASaveWhoseUndoMeetsAFullDiskIsFinishedByAStartWithRoomAndToldNotKept) {
    suDiscoProprio();
    const prova::Caso* commessa = nullptr;
    for (const prova::Caso& c : prova::casi())
        if (std::string(c.nome) == "commessa") commessa = &c;
    ASSERT_NE(commessa, nullptr);
    ASSERT_EQ(lavoroInFiglio(uscita(), commessa->prepara).fine, Avvio::Fine::riuscito);
    ASSERT_EQ(avviaProgrammaInFiglio(uscita()).fine, Avvio::Fine::finestra);
    fotografa(tmp.sotto("prima"));
    const Albero prima = albero();
    const std::string diario = dati() + "/dati/Archivio/.salvataggioInCorso";
    const auto superato = [this] {
        for (const auto& voce : albero())
            if (voce.first.find(".superato") != std::string::npos) return true;
        return false;
    };
    int lasciati = 0;
    std::set<Albero> lasciate;
    for (int chiamata = 1;; ++chiamata) {
        SCOPED_TRACE("the disk full from call " + std::to_string(chiamata));
        rimetti(tmp.sotto("prima"));
        const Avvio salvato = lavoroInFiglio(uscita(), [commessa, chiamata](classTotale& t) {
            return commessa->salva(t, [chiamata] {
                os::guasti::agisciAllaChiamata(chiamata, [] { new prova::DiscoPieno(0); });  // for the child's life
            });
        });
        if (salvato.fine == Avvio::Fine::riuscito) break;
        // Each state a failed save leaves, once.
        if (!prova::esiste(diario) || !lasciate.insert(albero()).second) continue;
        ++lasciati;
        EXPECT_TRUE(std::any_of(salvato.detti.begin(), salvato.detti.end(), [this](const std::string& d) {
            return d.find(testi["SALVATAGGIO_NON_ANNULLATO"]) != std::string::npos;
        })) << elenco(salvato.detti);

        const std::function<void()> pieno = riempi();
        const Avvio senzaSpazio = avviaProgrammaInFiglio(uscita(), pieno);
        svuota();
        ASSERT_EQ(senzaSpazio.fine, Avvio::Fine::finestra) << elenco(senzaSpazio.detti);
        for (const std::string& detto : senzaSpazio.detti)
            EXPECT_EQ(detto.find(testi["SALVATAGGIO_INTERROTTO_SUPERATO"]), std::string::npos) << detto;
        EXPECT_FALSE(superato());

        const Avvio conSpazio = avviaProgrammaInFiglio(uscita());
        ASSERT_EQ(conSpazio.fine, Avvio::Fine::finestra) << elenco(conSpazio.detti);
        int nonTenuti = 0;
        for (const std::string& detto : senzaSpazio.detti) nonTenuti += detto.find("non \xE8 stato tenuto") != std::string::npos;
        for (const std::string& detto : conSpazio.detti) {
            EXPECT_EQ(detto.find(testi["SALVATAGGIO_INTERROTTO_SUPERATO"]), std::string::npos) << detto;
            EXPECT_EQ(detto.rfind(testi["SALVATAGGIO_INTERROTTO"], 0), std::string::npos) << detto;
            if (detto.find("non \xE8 stato tenuto") == std::string::npos) continue;
            ++nonTenuti;
            EXPECT_NE(detto.find("commessa 2014_1 \"Capannone A\""), std::string::npos) << detto;
        }
        EXPECT_EQ(nonTenuti, 1) << elenco(senzaSpazio.detti) << elenco(conSpazio.detti);
        EXPECT_FALSE(prova::esiste(diario));
        EXPECT_FALSE(superato());
        EXPECT_EQ(prova::differenze(prima, albero()), std::vector<std::string>{});
        EXPECT_EQ(avviaProgrammaInFiglio(uscita()).detti, std::vector<std::string>{});
        if (HasFailure()) break;
    }
    std::cout << lasciati << " stati lasciati" << std::endl;
    EXPECT_GT(lasciati, 0);
}

// ---------------------------------------------------------------- first start

// A first start killed at every one of its steps (from the data folder's
// making, through the copy of the installation, to the register files the
// start makes), then a start as the user's: it completes the first start.
// The data folder is then as an uninterrupted first start leaves it, and
// the start says nothing an uninterrupted one does not.
TEST_F(AvvioDopoInterruzioniTest, AFirstStartKilledAtEveryStepIsCompletedByTheNextStart) {
    suDiscoProprio();
    const Avvio intero = avviaProgrammaInFiglio(uscita());
    ASSERT_EQ(intero.fine, Avvio::Fine::finestra);
    const Albero atteso = albero();
    ASSERT_EQ(atteso.count("dati/" + std::string(gestoreCartella::marcaIncompleta)), 0u);
    ASSERT_EQ(atteso.count(gestoreCartella::marcaIncompleta), 0u);
    ASSERT_EQ(atteso.count("dati/Archivio/Gas.itsl"), 1u);
    const int punti = uccidiLAvvioAOgniPasso([this] { fs::remove_all(dati()); }, intero, [&] {
        const Avvio avvio = avviaProgrammaInFiglio(uscita());
        ASSERT_EQ(avvio.fine, Avvio::Fine::finestra) << elenco(avvio.detti);
        EXPECT_EQ(avvio.detti, intero.detti) << elenco(avvio.detti);
        EXPECT_EQ(prova::differenze(atteso, albero()), std::vector<std::string>{});
    });
    EXPECT_GT(punti, 60);
}

// ---------------------------------------------------------------- conversion

// A start that converts a year of the older layout, killed at every one of
// its steps (before the conversion, while it records the year's plans,
// saves its jobs, sets the jobs' file aside, finishes), then a start as the
// user's: the data folder is then as an uncut start leaves it, every job
// converted once, and the start tells the conversion once, in its summary,
// which says so when it took back a conversion cut short, or finished one.
TEST_F(AvvioDopoInterruzioniTest, AConversionKilledAtEveryStepIsDoneWholeByTheNextStart) {
    suDiscoProprio();
    ASSERT_EQ(avviaProgrammaInFiglio(uscita()).fine, Avvio::Fine::finestra);
    prova::scriviAnnoVecchio(dati() + "/dati/Archivio", "2013", 2, 2);
    const std::string copia = tmp.sotto("prima");
    fotografa(copia);
    const Avvio intero = avviaProgrammaInFiglio(uscita());
    ASSERT_EQ(intero.fine, Avvio::Fine::finestra);
    ASSERT_EQ(intero.detti.size(), 1u) << elenco(intero.detti);
    EXPECT_EQ(intero.detti[0].rfind(testi["CONVERSIONE_RIEPILOGO"], 0), 0u) << intero.detti[0];
    const Albero atteso = albero();
    ASSERT_EQ(atteso.count("dati/Archivio/2013/2013_2/Commessa.xml"), 1u);
    ASSERT_EQ(atteso.count("dati/Archivio/2013/Commesse.xml"), 0u);
    const std::string registro = dati() + "/dati/Archivio/2013/" + ListaCommessa::fileConversioneInCorso;
    int ripresi = 0;
    const int punti = uccidiLAvvioAOgniPasso([&] { rimetti(copia); }, intero, [&] {
        // Cut short (its record left), or not begun; or done, its record
        // gone, and only its summary not shown yet, as after a power cut
        // right after the start.
        const bool interrotta = prova::esiste(registro);
        const bool fatta = !interrotta && !prova::esiste(dati() + "/dati/Archivio/2013/Commesse.xml");
        const Avvio avvio = avviaProgrammaInFiglio(uscita());
        ASSERT_EQ(avvio.fine, Avvio::Fine::finestra) << elenco(avvio.detti);
        ASSERT_EQ(avvio.detti.size(), fatta ? 0u : 1u) << elenco(avvio.detti);
        if (interrotta) {
            ++ripresi;
            const bool detta = avvio.detti[0].find(testi["CONVERSIONE_INTERROTTA_RIFATTA"]) != std::string::npos ||
                               avvio.detti[0].find(testi["CONVERSIONE_INTERROTTA_CONCLUSA"]) != std::string::npos;
            EXPECT_TRUE(detta) << avvio.detti[0];
        } else if (!fatta) {
            EXPECT_EQ(avvio.detti, intero.detti) << elenco(avvio.detti);
        }
        EXPECT_EQ(prova::differenze(atteso, albero()), std::vector<std::string>{});
    });
    EXPECT_GT(ripresi, 10) << punti << " steps";
    std::cout << "conversione: " << punti << " passi interrotti, " << ripresi << " con la conversione interrotta"
              << std::endl;
}

// ---------------------------------------------------------------- huge files

// A settings file of 64 GiB (sparse: it costs nothing on disk), as a
// restore may bring in: the start reads none of it, names it as damaged,
// and goes on; the first save of the settings keeps it beside, as any
// damaged settings file, and writes them.
TEST_F(AvvioDopoInterruzioniTest, AHugeSettingsFileIsNamedAsDamagedAndTheStartGoesOn) {
    ASSERT_EQ(avviaProgrammaInFiglio(uscita()).fine, Avvio::Fine::finestra);
    const std::string impostazioni = dati() + "/dati/impostazioni.itsl";
    const int fd = open(impostazioni.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t{64} << 30), 0);
    close(fd);

    const std::string salvate = tmp.sotto("salvate.txt");
    const Avvio avvio = avviaProgrammaInFiglio(uscita(), nullptr, [salvate](classTotale& t) {
        t.setImpostazione("Intestazione1", "Officina");
        prova::scriviFile(salvate, t.salvaImpostazioni() ? "salvate" : "rifiutate");
    });
    ASSERT_EQ(avvio.fine, Avvio::Fine::finestra) << elenco(avvio.detti);
    ASSERT_GE(avvio.detti.size(), 1u) << elenco(avvio.detti);
    EXPECT_EQ(avvio.detti.front(), "File " + impostazioni + " \xE8 danneggiato: " + testi["MOTIVO_FILE_TROPPO_GRANDE"]);
    EXPECT_EQ(prova::leggiFile(salvate), "salvate");
    EXPECT_EQ(fs::file_size(impostazioni + ".danneggiato"), std::uintmax_t{64} << 30);
    EXPECT_NE(prova::leggiFile(impostazioni).find("Officina"), std::string::npos);

    const Avvio dopo = avviaProgrammaInFiglio(uscita());
    EXPECT_EQ(dopo.fine, Avvio::Fine::finestra);
    EXPECT_EQ(dopo.detti, std::vector<std::string>{}) << elenco(dopo.detti);
}

}  // namespace
