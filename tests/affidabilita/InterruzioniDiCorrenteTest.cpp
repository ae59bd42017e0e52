// Power cuts. The data folder lies on a small ext4 file system of its own
// (support/DiscoExt4.h), whose log reaches the disk only when a program
// flushes: what a cut leaves is what the program made durable. Each
// operation of the table runs in a child process over the program started
// as the user has it running, and the power goes:
//   - right after the operation reports success: the next start must find
//     all it reported done, and say nothing;
//   - at each flush the operation asks for, in turn (a hundred of them at
//     most: see puntiDiTaglio; the file system shut down before that flush,
//     the process killed): the next start must find the records as before
//     the operation or as after it, the data folder (the stick's too) the
//     one before or the one after as a whole, and say it at most once.
// Every cut is proven (support/DiscoExt4.h): the process that cuts writes
// what it proved to a file beside the disks, which the power-up reads; a
// cut that did not happen fails the test, never passes as a clean unmount.
// Each next start is the program's own (avviaProgramma, the function
// main.cpp calls) in a process of its own, after the file system was
// mounted again (its log replayed), with the dialogs answered and recorded.
// A backup, a restore and a move work with a second disk of their own (a
// USB stick), cut with the first.
//
// Where the superuser runs with loop devices (as CI does), a reason the
// disks cannot be made fails the test; elsewhere (no superuser, no loop
// devices) the tests say why and count as skipped, never as passed.

#include "support/AlberoDati.h"
#include "support/AnnoVecchio.h"
#include "support/DiscoExt4.h"
#include "support/NelFiglio.h"
#include "support/SalvataggiDiProva.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "files/ListaRecord.h"
#include "files/gestoreCartella.h"
#include "gui/AvvioProgramma.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "platform/os/Guasti.h"
#include "platform/os/Sincronizzazione.h"
#include "platform/ui/ProvaUi.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Albero = std::map<std::string, std::string>;

// One operation of the table: the records before it, the operation (which
// calls `arma` right before its own first call to the file layer), and
// the records as the program reads them.
struct Operazione {
    std::string nome;
    std::function<bool(classTotale&)> prepara;
    std::function<bool(classTotale&, const prova::Arma&)> esegui;
    std::function<std::string(classTotale&)> vista;
    // It works with the second disk too.
    bool chiavetta = false;
    // After a cut that left the data as before, what the user would do
    // next must run (a backup cut short never blocks the next one).
    std::function<bool(classTotale&)> seguito;
    // The operation is the program's start itself (`esegui` then runs after
    // it, with nothing left to do): `arma` is called before it begins.
    bool avvio = false;
    // The ending of the name of the work folder a cut may leave in place of
    // the operation's result, marked for the next try (`seguito`) to clear:
    // the comparison of whole trees sets that folder aside, with all below
    // it (prova::senzaLavoro).
    std::string lavoro = {};
    // What the operation leaves to finish once it has reported success (a
    // deleted job's folder, removed in the background): a start after a cut
    // right then finishes it, and says so once.
    bool finitoDopo = false;
};

// Where the second disk is mounted, once a test mounted it.
std::string g_chiavetta;

gestoreCartella* gestore(classTotale& t, const std::string& nome) {
    for (gestoreCartella* g : gestoreCartella::gestoriInOrdine(&t))
        if (g != nullptr && g->nome == nome) return g;
    return nullptr;
}

bool treGas(classTotale& t) {
    for (const char* nome : {"Argon", "Argon 18% CO2", "Elio"}) {
        Gas* g = t.listaGas->nuovoGas();
        if (!g) return false;
        g->setNome(nome);
    }
    return t.listaGas->salva();
}

std::string vistaGas(classTotale& t) {
    std::ostringstream v;
    for (int i = 0; i < t.listaGas->getNumero(); ++i)
        v << "gas " << t.listaGas->getGas(i)->getId() << " " << t.listaGas->getGas(i)->getNome() << "\n";
    return v.str();
}

// The files below a folder, each with its size: what a user would see of a
// folder moved or backed up.
std::string vistaCartella(const std::string& cartella) {
    std::ostringstream v;
    if (!fs::is_directory(cartella)) return "(assente)\n";
    for (const auto& [nome, contenuto] : prova::alberoDati(cartella))
        v << nome << " " << (contenuto == "<cartella>" ? std::string("/") : std::to_string(contenuto.size())) << "\n";
    return v.str();
}

const prova::Caso& casoDi(const std::string& nome) {
    for (const prova::Caso& c : prova::casi())
        if (nome == c.nome) return c;
    throw std::invalid_argument(nome);
}

// A year of the older layout in the archive: three jobs of two marks.
bool annoNelFormatoPrecedente(classTotale& t) {
    prova::scriviAnnoVecchio(t.gestoreXML->getCartellaArchivio(), "2013", 3, 2);
    return true;
}

// The jobs of the archive as the job list reads them, with their marks.
std::string vistaCommesse(classTotale& t) {
    std::ostringstream v;
    ListaCommessa& l = *t.listaCommessa;
    for (int y = 0; y < l.numeroAnni(); ++y)
        for (int k = 0; k < l.numeroId(y); ++k) {
            const auto c = l.caricaCommessa(y, k);
            v << l.getAnno(y) << " " << l.getIdCommessa(y, k) << " "
              << (c ? c->getNome() + " " + std::to_string(c->numeroMarche()) : std::string("(illeggibile)")) << "\n";
        }
    return v.str();
}

// The index of a save's journal while it is open.
std::string diarioAperto(classTotale& t) { return listaRecord::cartellaDiario(&t) + "/indice"; }

// Kills the process at the first flush the layer asks for once a save's
// journal holds a few lines: a save cut half-way, its journal left for the
// next start.
void uccidiConIlDiarioAperto() {
    os::guasti::agisciAllaSincronizzazione(1, [] {
        std::error_code e;
        if (totale != nullptr && fs::file_size(diarioAperto(*totale), e) > 200 && !e) kill(getpid(), SIGKILL);
        uccidiConIlDiarioAperto();
    });
}

const std::vector<Operazione>& operazioni() {
    static const std::vector<Operazione> elenco = [] {
        std::vector<Operazione> e;
        // The first start, which prepares the data folder from the
        // installation: all of it, whatever moment the power went.
        e.push_back({"primo avvio", nullptr, [](classTotale&, const prova::Arma&) { return true; },
                     [](classTotale& t) {
                         return vistaCartella(t.percorsoDati + "/dati/Archivio") +
                                vistaCartella(t.percorsoDati + "/dati/docs");
                     },
                     false, nullptr, true});
        for (const prova::Caso& c : prova::casi()) {
            e.push_back({c.nome, c.prepara, c.salva, c.vista, false, nullptr});
            e.back().finitoDopo = c.nome == std::string("eliminazione commessa");
        }

        // A start that puts back a job's save killed half-way (its journal
        // holding lines): what it puts back stays put back.
        const prova::Caso& commessa = casoDi("commessa");
        e.push_back({"avvio dopo un salvataggio interrotto",
                     [&commessa](classTotale& t) {
                         if (!commessa.prepara(t)) return false;
                         const prova::FineFiglio fine = prova::nelFiglio([&t, &commessa] {
                             commessa.salva(t, [] { uccidiConIlDiarioAperto(); });
                             return std::string();
                         });
                         if (fine.ucciso && fs::exists(diarioAperto(t))) return true;
                         std::fprintf(stderr, "the save was not cut with its journal open (%s, journal %s)\n",
                                      fine.ucciso ? "killed" : ("ended: " + fine.rapporto).c_str(),
                                      fs::exists(diarioAperto(t)) ? "there" : "gone");
                         return false;
                     },
                     [](classTotale&, const prova::Arma&) { return true; }, commessa.vista, false, nullptr, true});

        // A start that finds a year of the older layout converts it, as one
        // operation: every job of the year still in the older layout (read
        // again, and converted, by the next start) or every one converted.
        e.push_back({"conversione di un anno", annoNelFormatoPrecedente,
                     [](classTotale&, const prova::Arma&) { return true; }, vistaCommesse, false, nullptr, true});

        // A backup of the four folders onto the stick: complete and dated,
        // or not there at all (its work, marked, for the next one to clear).
        e.push_back({"backup",
                     treGas,
                     [](classTotale& t, const prova::Arma& arma) {
                         arma();
                         return gestoreCartella::esportaTutti(&t, g_chiavetta);
                     },
                     [](classTotale& t) {
                         const std::string backup = gestoreCartella::cartellaBackup(g_chiavetta);
                         const bool completo = gestoreCartella::backupCompleto(&t, backup);
                         return vistaGas(t) + "backup " + (completo ? "completo\n" + vistaCartella(backup) : "assente\n");
                     },
                     true,
                     [](classTotale& t) {
                         return gestoreCartella::esportaTutti(&t, g_chiavetta) &&
                                gestoreCartella::backupCompleto(&t, gestoreCartella::cartellaBackup(g_chiavetta));
                     }});
        e.back().lavoro = "_backupFerrolan_incompleto";

        // A restore from the stick of a backup taken before the gases changed.
        e.push_back({"ripristino",
                     [](classTotale& t) {
                         if (!treGas(t) || !gestoreCartella::esportaTutti(&t, g_chiavetta)) return false;
                         t.listaGas->getGas(0)->setNome("Argon 4.8");
                         Gas* g = t.listaGas->nuovoGas();
                         if (!g) return false;
                         g->setNome("Azoto");
                         return t.listaGas->salva();
                     },
                     [](classTotale& t, const prova::Arma& arma) {
                         arma();
                         return gestoreCartella::importaTutti(&t, gestoreCartella::cartellaBackup(g_chiavetta));
                     },
                     vistaGas, true, nullptr});

        // The suppliers' folder moved onto the stick, a file of the user's in it.
        e.push_back({"spostamento",
                     [](classTotale& t) {
                         gestoreCartella* g = gestore(t, "ZuvidiVA");
                         if (g == nullptr) return false;
                         prova::scriviFile(g->percorsoCartella + "/elenco.txt", "fornitori qualificati\n");
                         return treGas(t);
                     },
                     [](classTotale& t, const prova::Arma& arma) {
                         arma();
                         return gestore(t, "ZuvidiVA")->spostaCartella(g_chiavetta);
                     },
                     [](classTotale& t) {
                         const gestoreCartella* g = gestore(t, "ZuvidiVA");
                         if (g == nullptr) return std::string("(nessuna)\n");
                         const bool fuori = g->percorsoCartella.rfind(g_chiavetta + "/", 0) == 0;
                         return std::string(fuori ? "sulla chiavetta\n" : "al suo posto\n") +
                                vistaCartella(g->percorsoCartella);
                     },
                     true, nullptr});
        return e;
    }();
    return elenco;
}

const char* const separatore = "\n\x1f\n";

// What a start through avviaProgramma showed: whether its main window came
// up, the records as `vista` reads them, and the texts of its dialogs.
struct Avvio {
    bool finestra = false;
    std::string vista;
    std::vector<std::string> detti;
};

std::string elenco(const std::vector<std::string>& detti) {
    std::string t;
    for (const std::string& d : detti) t += "[" + d + "]\n";
    return t;
}

bool detto(const Avvio& avvio, const std::string& messaggio) {
    return std::find(avvio.detti.begin(), avvio.detti.end(), messaggio) != avvio.detti.end();
}

// True for what a start says of an operation a cut left half done that it
// did not keep, or that it finished.
bool eDettoDiUnInterruzione(const std::string& messaggio) {
    for (const char* segno : {"non \xE8 stato tenuto", "portata a termine", "interrott", "annullat", "conclus"})
        if (messaggio.find(segno) != std::string::npos) return true;
    return false;
}

class InterruzioniDiCorrenteTest : public prova::ConDatiTemporanei,
                                   public ::testing::WithParamInterface<std::size_t> {
protected:
    void SetUp() override {
        ConDatiTemporanei::SetUp();
        const std::string motivo = prova::spazioDiMontaggioProprio();
        if (!motivo.empty()) return prova::senzaDisco(motivo);
        disco = std::make_unique<prova::DiscoExt4>(tmp.sotto("disco.img"), tmp.sotto("disco"));
        if (!disco->crea()) return prova::senzaDisco(disco->motivo());
        if (op().chiavetta) {
            chiavetta = std::make_unique<prova::DiscoExt4>(tmp.sotto("chiavetta.img"), tmp.sotto("chiavetta"));
            if (!chiavetta->crea()) return prova::senzaDisco(chiavetta->motivo());
            g_chiavetta = chiavetta->punto();
        }
        setenv("XDG_DATA_HOME", disco->punto().c_str(), 1);
    }

    void TearDown() override {
        chiavetta.reset();
        disco.reset();
        ConDatiTemporanei::TearDown();
    }

    const Operazione& op() const { return operazioni()[GetParam()]; }

    // The operation of the table in a process of its own, `arma` called
    // right before it (before the start, when it is the start).
    bool esegui(const prova::Arma& arma, bool* ucciso = nullptr, const std::function<void()>& dopo = nullptr) {
        const Operazione& o = op();
        if (o.avvio) return lavora([&o](classTotale& t) { return o.esegui(t, [] {}); }, ucciso, dopo, arma);
        return lavora([&o, &arma](classTotale& t) { return o.esegui(t, arma); }, ucciso, dopo);
    }
    std::string dati() const { return disco->punto() + "/Ferrolan"; }

    // The program started as the user has it running, then `lavoro`; true
    // when both went. `dopo` runs in that process once `lavoro` answered
    // true (the power cut right after success). `arma`, when given, is
    // called before the start: the start itself is the operation.
    bool lavora(const std::function<bool(classTotale&)>& lavoro, bool* ucciso = nullptr,
                const std::function<void()>& dopo = nullptr, const prova::Arma& arma = nullptr) {
        const prova::FineFiglio fine = prova::nelFiglio([&] {
            if (arma) arma();
            classTotale* t = new classTotale();  // never freed, like the program's
            totale = t;
            const bool ok = t->inizializza() && lavoro(*t);
            // What it reported, shown as the program shows it.
            if (ok) t->gestoreMessaggi->mostrati();
            if (ok && dopo) dopo();
            if (ok) return std::string("+");
            // Failed: what it told, for the test's own message.
            std::string detto = "-";
            for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
                detto += "\n" + t->gestoreMessaggi->getTesto(i);
            return detto;
        });
        if (ucciso != nullptr) *ucciso = fine.ucciso;
        esitoLavoro = fine.ucciso ? "killed" : fine.rapporto == "-" ? "failed, telling nothing" : fine.rapporto;
        return fine.rapporto == "+";
    }
    // How the last `lavora` ended, when it did not go: for the failure's
    // message.
    std::string esitoLavoro;

    // The next start, through avviaProgramma, with the dialogs recorded.
    Avvio avvia() {
        const prova::FineFiglio fine = prova::nelFiglio([this] {
            ui::prova::DialoghiRegistrati dialoghi;
            const EsitoAvvio esito = avviaProgramma("");
            std::string r = esito == EsitoAvvio::finestra ? "F" + op().vista(*totale) : "-";
            r += separatore;
            for (const ui::prova::DomandaRegistrata& d : dialoghi.domande) r += d.testo + separatore;
            return r;
        });
        Avvio a;
        const std::string fra = separatore;
        std::vector<std::string> parti;
        for (std::size_t inizio = 0; inizio < fine.rapporto.size();) {
            const std::size_t fino = fine.rapporto.find(fra, inizio);
            if (fino == std::string::npos) break;
            parti.push_back(fine.rapporto.substr(inizio, fino - inizio));
            inizio = fino + fra.size();
        }
        if (parti.empty()) return a;
        a.finestra = !parti[0].empty() && parti[0][0] == 'F';
        if (a.finestra) a.vista = parti[0].substr(1);
        a.detti.assign(parti.begin() + 1, parti.end());
        return a;
    }

    // Both disks as the program left them, without the files every start
    // writes again (logs, locks).
    Albero albero() const {
        Albero a = prova::alberoDati(dati());
        if (chiavetta)
            for (const auto& [nome, contenuto] : prova::alberoDati(chiavetta->punto()))
                if (nome.rfind("lost+found", 0) != 0) a["chiavetta/" + nome] = contenuto;
        return a;
    }

    bool salvaDischi(const std::string& nome) {
        return disco->salvaCopia(tmp.sotto(nome + ".img")) &&
               (!chiavetta || chiavetta->salvaCopia(tmp.sotto(nome + "-chiavetta.img")));
    }
    bool rimettiDischi(const std::string& nome) {
        return disco->rimettiCopia(tmp.sotto(nome + ".img")) &&
               (!chiavetta || chiavetta->rimettiCopia(tmp.sotto(nome + "-chiavetta.img")));
    }
    // The power back after a cut made by interruzione(): the cut proven
    // where it was made (else a failure names why) and both disks mounted
    // again, each checked to be cut.
    bool riavvia() {
        const std::string esito = prova::esiste(fileTaglio()) ? prova::leggiFile(fileTaglio()) : std::string();
        std::filesystem::remove(fileTaglio());
        if (esito != tagliato) {
            ADD_FAILURE() << (esito.empty() ? std::string("no power cut happened") : esito);
            return false;
        }
        for (prova::DiscoExt4* d : {disco.get(), chiavetta.get()})
            if (d != nullptr && !d->riavvia()) {
                ADD_FAILURE() << d->motivo();
                return false;
            }
        return true;
    }

    // Cuts the power of both disks, and writes what it proved for riavvia()
    // to read; with `uccidi`, ends the process at once.
    std::function<void()> interruzione(bool uccidi) const {
        const std::string primo = disco->punto();
        const std::string secondo = chiavetta ? chiavetta->punto() : std::string();
        const std::string esito = fileTaglio();
        return [primo, secondo, esito, uccidi] {
            std::string motivo;
            const bool fatto =
                prova::togliCorrente(primo, &motivo) && (secondo.empty() || prova::togliCorrente(secondo, &motivo));
            prova::scriviFile(esito, fatto ? tagliato : motivo);
            if (uccidi) kill(getpid(), SIGKILL);
        };
    }

    // The tree without the work folder a cut may leave (Operazione::lavoro).
    Albero senzaLavoro(const Albero& a) const { return prova::senzaLavoro(a, op().lavoro); }

    std::unique_ptr<prova::DiscoExt4> disco;
    std::unique_ptr<prova::DiscoExt4> chiavetta;

private:
    static constexpr const char* tagliato = "tagliato";
    // Beside the disks, on no disk whose power is cut.
    std::string fileTaglio() const { return tmp.sotto("taglio.txt"); }
};

// The flushes at which the power is cut, of the `flush` an operation asks
// for: each of them, up to a hundred. Beyond, a restore's copies of whole
// folders, flushed several at a time: the first fifty and the last thirty,
// where the operation's own steps begin and end, and twenty spread between.
// Inside one batch of flushes a cut differs from the next only by which
// copied files have all their data on disk; the first flush of the batch
// already commits every name the batch made.
std::vector<int> puntiDiTaglio(int flush) {
    std::vector<int> punti;
    const int primi = 50;
    const int ultimi = 30;
    const int inMezzo = 20;
    for (int n = 1; n <= flush; ++n) {
        const bool scelto = flush <= primi + ultimi + inMezzo || n <= primi || n > flush - ultimi ||
                            (n - primi) % ((flush - primi - ultimi) / inMezzo + 1) == 0;
        if (scelto) punti.push_back(n);
    }
    return punti;
}

TEST_P(InterruzioniDiCorrenteTest, CioCheHaDettoFattoCeDopoOgniInterruzione) {
    const Operazione& o = op();
    // Before: the records written by a clean run, made durable by a clean
    // unmount, and read back by a start.
    if (o.prepara) {
        ASSERT_TRUE(lavora(o.prepara)) << "the records before the operation: " << esitoLavoro;
    }
    ASSERT_TRUE(salvaDischi("prima")) << disco->motivo();
    const Avvio avvioPrima = avvia();
    ASSERT_TRUE(avvioPrima.finestra) << elenco(avvioPrima.detti);
    // A start that puts right what an operation cut short says so.
    EXPECT_EQ(avvioPrima.detti.size(), o.avvio && o.prepara ? 1u : 0u) << elenco(avvioPrima.detti);
    const Albero prima = albero();

    // After: the operation run to its end, its flushes counted, and the
    // disks unmounted cleanly.
    ASSERT_TRUE(rimettiDischi("prima"));
    const std::string conteggio = tmp.sotto("flush.txt");
    ASSERT_TRUE(esegui([] { os::guasti::contaSincronizzazioni(true); }, nullptr, [&conteggio] {
        prova::scriviFile(conteggio, std::to_string(os::guasti::sincronizzazioniChieste()));
    })) << "the operation itself";
    const int flush = std::atoi(prova::leggiFile(conteggio).c_str());
    ASSERT_TRUE(disco->smonta() && disco->monta()) << disco->motivo();
    if (chiavetta) {
        ASSERT_TRUE(chiavetta->smonta() && chiavetta->monta()) << chiavetta->motivo();
    }
    const Avvio avvioDopo = avvia();
    ASSERT_TRUE(avvioDopo.finestra) << elenco(avvioDopo.detti);
    EXPECT_TRUE(avvioDopo.detti.empty()) << elenco(avvioDopo.detti);
    // A first start leaves what the next start would make anyway.
    if (!o.avvio) {
        ASSERT_NE(avvioPrima.vista, avvioDopo.vista);
    }
    const Albero dopo = albero();
    EXPECT_GT(flush, 0) << "an operation that changes files flushes them";

    // The power cut right after the operation reported success: all it did
    // is there, and the start has nothing to say.
    {
        SCOPED_TRACE("power cut right after success");
        ASSERT_TRUE(rimettiDischi("prima"));
        ASSERT_TRUE(esegui([] {}, nullptr, interruzione(false)));
        ASSERT_TRUE(riavvia());
        const Avvio a = avvia();
        EXPECT_TRUE(a.finestra) << elenco(a.detti);
        EXPECT_EQ(a.vista, avvioDopo.vista);
        EXPECT_EQ(a.detti.size(), o.finitoDopo ? 1u : 0u) << elenco(a.detti);
        for (const std::string& m : a.detti) EXPECT_TRUE(eDettoDiUnInterruzione(m)) << m;
        EXPECT_TRUE(prova::differenze(dopo, albero()).empty())
            << ::testing::PrintToString(prova::differenze(dopo, albero()));
    }

    // The power cut at each flush in turn.
    int tagli = 0;
    int detti = 0;
    for (const int n : puntiDiTaglio(flush)) {
        if (HasFailure()) break;
        SCOPED_TRACE(o.nome + ": power cut at flush " + std::to_string(n) + " of " + std::to_string(flush));
        ASSERT_TRUE(rimettiDischi("prima"));
        bool ucciso = false;
        const auto taglio = interruzione(true);
        esegui([n, taglio] { os::guasti::agisciAllaSincronizzazione(n, taglio); }, &ucciso);
        if (!ucciso) {
            ADD_FAILURE() << "the operation asked for fewer flushes than in its first run";
            break;
        }
        ++tagli;
        ASSERT_TRUE(riavvia());
        const Avvio a = avvia();
        EXPECT_TRUE(a.finestra) << elenco(a.detti);
        EXPECT_TRUE(a.vista == avvioPrima.vista || a.vista == avvioDopo.vista)
            << "read after the cut:\n" << a.vista << "before:\n" << avvioPrima.vista << "after:\n" << avvioDopo.vista;
        EXPECT_LE(a.detti.size(), 1u) << elenco(a.detti);
        // Or what the start says anyway (the summary of a conversion it does).
        for (const std::string& m : a.detti)
            EXPECT_TRUE(eDettoDiUnInterruzione(m) || detto(avvioPrima, m)) << m;
        detti += a.detti.empty() ? 0 : 1;
        const std::vector<std::string> diversi = prova::nePrimaNeDopo(senzaLavoro(albero()), prima, dopo);
        EXPECT_TRUE(diversi.empty()) << "the data neither as before nor as after; " << elenco(diversi)
                                     << "the start said:\n" << elenco(a.detti);
        // Cut before it stood: the user tries again (the same day).
        if (o.seguito && a.vista == avvioPrima.vista) {
            EXPECT_TRUE(lavora(o.seguito)) << "the next try after the cut";
            EXPECT_EQ(senzaLavoro(albero()).size(), albero().size()) << "the next try clears the work a cut left";
        }
    }
    std::cout << o.nome << ": " << flush << " flush, " << tagli << " interruzioni provate, " << detti
              << " volte detto all'avvio" << std::endl;
}

// A start that puts right an operation cut short, itself cut: at each of
// its flushes, and right after it put everything right, before its message
// was shown. What it tells was noted on disk before the change it tells of
// stood, and goes only once shown: the next start tells it, as a start
// never cut would have, and the one after says nothing.
class AvvioInterrottoTest : public InterruzioniDiCorrenteTest {
protected:
    // The program's start alone (inizializza, its messages not shown), in
    // a process of its own: `arma` before it, `dopo` once it is up.
    prova::FineFiglio avvioSenzaMostrare(const std::function<void()>& arma, const std::function<void()>& dopo) {
        return prova::nelFiglio([&] {
            arma();
            classTotale* t = new classTotale();  // never freed, like the program's
            totale = t;
            t->inizializza();
            dopo();
            return std::string();
        });
    }
};

TEST_P(AvvioInterrottoTest, QuelloCheDiceArrivaUnaVoltaSola) {
    const Operazione& o = op();
    ASSERT_TRUE(lavora(o.prepara)) << "the records before the operation: " << esitoLavoro;
    ASSERT_TRUE(salvaDischi("prima"));
    const std::string conteggio = tmp.sotto("flush.txt");
    const auto scriviConteggio = [&conteggio] {
        prova::scriviFile(conteggio, std::to_string(os::guasti::sincronizzazioniChieste()));
    };
    ASSERT_TRUE(esegui([] { os::guasti::contaSincronizzazioni(true); }, nullptr, scriviConteggio));
    const int flush = std::atoi(prova::leggiFile(conteggio).c_str());

    // The operation cut at a flush from its middle on, the first after
    // which a start has something to tell.
    Avvio intero;
    Albero alberoIntero;
    for (int n = flush / 2; n <= flush && intero.detti.empty(); ++n) {
        ASSERT_TRUE(rimettiDischi("prima"));
        bool ucciso = false;
        const auto taglio = interruzione(true);
        esegui([n, taglio] { os::guasti::agisciAllaSincronizzazione(n, taglio); }, &ucciso);
        ASSERT_TRUE(ucciso);
        ASSERT_TRUE(riavvia()) << disco->motivo();
        ASSERT_TRUE(salvaDischi("tagliato"));
        intero = avvia();
        ASSERT_TRUE(intero.finestra) << elenco(intero.detti);
        alberoIntero = senzaLavoro(albero());
    }
    ASSERT_EQ(intero.detti.size(), 1u) << elenco(intero.detti);
    EXPECT_TRUE(eDettoDiUnInterruzione(intero.detti[0])) << intero.detti[0];

    // The start's own flushes, before anything is shown.
    ASSERT_TRUE(rimettiDischi("tagliato"));
    avvioSenzaMostrare([] { os::guasti::contaSincronizzazioni(true); }, scriviConteggio);
    const int flushAvvio = std::atoi(prova::leggiFile(conteggio).c_str());
    EXPECT_GT(flushAvvio, 0);

    // Cut at each of them, and right after the last (n = flushAvvio + 1).
    for (int n = 1; n <= flushAvvio + 1; ++n) {
        SCOPED_TRACE(o.nome + ": the start cut at flush " + std::to_string(n) + " of " + std::to_string(flushAvvio));
        ASSERT_TRUE(rimettiDischi("tagliato"));
        const auto taglio = interruzione(true);
        const prova::FineFiglio fine =
            n <= flushAvvio
                ? avvioSenzaMostrare([n, taglio] { os::guasti::agisciAllaSincronizzazione(n, taglio); }, [] {})
                : avvioSenzaMostrare([] {}, taglio);
        ASSERT_TRUE(fine.ucciso);
        ASSERT_TRUE(riavvia()) << disco->motivo();
        const Avvio dopo = avvia();
        EXPECT_TRUE(dopo.finestra) << elenco(dopo.detti);
        EXPECT_EQ(dopo.vista, intero.vista);
        EXPECT_EQ(prova::differenze(alberoIntero, senzaLavoro(albero())), std::vector<std::string>{});
        EXPECT_EQ(dopo.detti, intero.detti) << elenco(dopo.detti);
        const Avvio ancora = avvia();
        EXPECT_EQ(ancora.detti, std::vector<std::string>{}) << elenco(ancora.detti);
        if (HasFailure()) break;
    }
}

// A row's name as the name of its test: its spaces as underscores.
std::string nomeDellaRiga(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string nome = operazioni()[info.param].nome;
    for (char& ch : nome)
        if (ch == ' ') ch = '_';
    return nome;
}

std::size_t indiceOperazione(const std::string& nome) {
    for (std::size_t i = 0; i < operazioni().size(); ++i)
        if (operazioni()[i].nome == nome) return i;
    throw std::invalid_argument(nome);
}

INSTANTIATE_TEST_SUITE_P(Operazioni, AvvioInterrottoTest,
                         ::testing::Values(indiceOperazione("commessa"), indiceOperazione("eliminazione commessa"),
                                           indiceOperazione("spostamento")),
                         nomeDellaRiga);

INSTANTIATE_TEST_SUITE_P(Operazioni, InterruzioniDiCorrenteTest,
                         ::testing::Range<std::size_t>(0, operazioni().size()), nomeDellaRiga);


// The comparison of the trees after a cut: the tree before or the tree after
// as a whole passes, a mix of the two (each file from one of them) fails,
// and only the work folders a row names are set aside, and the job numbers
// the operation gave (never given again) kept in the tree before.
TEST(AlberoDopoUnInterruzione, OnlyTheWholeTreeBeforeOrAfterPasses) {
    const std::string anno = "dati/Archivio/2015";
    const std::string numeri = anno + "/NumeriCommesse.xml";
    const Albero prima = {{"a", "<cartella>"}, {"a/uno.xml", "1"}, {"a/due.xml", "2"}};
    const Albero dopo = {{"a", "<cartella>"},       {"a/uno.xml", "1 nuovo"}, {"a/due.xml", "2 nuovo"},
                         {"a/tre.xml", "3"},        {anno, "<cartella>"},     {numeri, "ultimo=1"},
                         {anno + "/2015_1", "<cartella>"}};
    const auto con = [](Albero a, const Albero& piu) {
        for (const auto& voce : piu) a[voce.first] = voce.second;
        return a;
    };
    Albero dopoSenzaTre = dopo;
    dopoSenzaTre.erase("a/tre.xml");
    struct Caso {
        const char* nome;
        Albero ora;
        std::string lavoro;
        bool intero;
    };
    const Caso casi[] = {
        {"the tree before", prima, "", true},
        {"the tree after", dopo, "", true},
        {"one file from before, the others from after", con(dopo, {{"a/uno.xml", "1"}}), "", false},
        {"before, and a file the operation makes", con(prima, {{"a/tre.xml", "3"}}), "", false},
        {"after, but a file it made", dopoSenzaTre, "", false},
        {"after, and a work folder the row names",
         con(dopo, {{"b_incompleto", "<cartella>"}, {"b_incompleto/uno.xml", "1"}}), "_incompleto", true},
        {"before, and a folder whose name only holds the row's mark",
         con(prima, {{"b_incompleto.vecchio", "<cartella>"}}), "_incompleto", false},
        {"a mix, beside a work folder the row names",
         con(con(dopo, {{"a/uno.xml", "1"}}), {{"b_incompleto", "<cartella>"}}), "_incompleto", false},
        {"before, and the number the operation gave kept in its year", con(prima, {{anno, "<cartella>"}, {numeri, "ultimo=1"}}),
         "", true},
        {"before, and a number the operation never gave", con(prima, {{anno, "<cartella>"}, {numeri, "ultimo=2"}}), "",
         false},
        {"before, and the number kept beside another file of its year",
         con(prima, {{anno, "<cartella>"}, {numeri, "ultimo=1"}, {anno + "/2015_1", "<cartella>"}}), "", false},
        {"after, but the year's numbers as before", [&] {
             Albero a = dopo;
             a.erase(numeri);
             return a;
         }(), "", false},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(prova::nePrimaNeDopo(prova::senzaLavoro(c.ora, c.lavoro), prima, dopo).empty(), c.intero)
            << c.nome;
    }
}

// The test's mount namespace: a disk unmounted outside while the test runs
// goes inside too, and what the test mounts stays inside. Outside is a
// namespace of the test's own (cut off from the machine's), its folder
// shared as a desktop's folders are.
TEST(SpazioDiMontaggioProprio, AnUnmountOutsideReachesItAndItsOwnMountsStayInside) {
    if (geteuid() != 0) return prova::senzaDisco("mounts need the superuser");
    prova::CartellaTemporanea tmp;
    const std::string fuori = tmp.sotto("fuori");
    const std::string chiavetta = fuori + "/chiavetta";
    const std::string proprio = fuori + "/proprio";
    fs::create_directories(fuori);
    const auto montato = [](const std::string& punto) {
        struct stat qui, sopra;
        return stat(punto.c_str(), &qui) == 0 && stat((punto + "/..").c_str(), &sopra) == 0 &&
               qui.st_dev != sopra.st_dev;
    };
    const prova::FineFiglio fine = prova::nelFiglio([&]() -> std::string {
        const auto errore = [](const std::string& cosa) { return cosa + ": " + std::strerror(errno); };
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return errore("no namespace for the outside");
        if (mount("tmpfs", fuori.c_str(), "tmpfs", 0, "size=1m") != 0 ||
            mount(nullptr, fuori.c_str(), nullptr, MS_SHARED, nullptr) != 0)
            return errore("no shared folder outside");
        if (mkdir(chiavetta.c_str(), 0700) != 0 || mkdir(proprio.c_str(), 0700) != 0 ||
            mount("tmpfs", chiavetta.c_str(), "tmpfs", 0, "size=1m") != 0)
            return errore("no disk outside");
        const int esterno = ::open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (esterno < 0) return errore("the outside cannot be held");
        // Work done outside, by a process that joins the outside's namespace.
        const auto daFuori = [esterno](const std::function<bool()>& lavoro) {
            return prova::nelFiglio([&] {
                       return std::string(setns(esterno, CLONE_NEWNS) == 0 && lavoro() ? "+" : "-");
                   }).rapporto == "+";
        };
        const std::string motivo = prova::spazioDiMontaggioProprio();
        if (!motivo.empty()) return motivo;
        std::string visto = montato(chiavetta) ? "the disk seen inside\n" : "the disk not seen inside\n";
        if (!daFuori([&] { return umount(chiavetta.c_str()) == 0; })) return errore("no unmount outside");
        visto += montato(chiavetta) ? "the disk still held inside\n" : "the disk gone inside too\n";
        if (mount("tmpfs", proprio.c_str(), "tmpfs", 0, "size=1m") != 0) return errore("no mount inside");
        visto += daFuori([&] { return montato(proprio); }) ? "its own mount seen outside\n"
                                                          : "its own mount only inside\n";
        return visto;
    });
    EXPECT_EQ(fine.rapporto, "the disk seen inside\nthe disk gone inside too\nits own mount only inside\n");
}

}  // namespace
