#include "platform/os/Sistema.h"

#include "support/DiscoExt4.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

namespace fs = std::filesystem;
using prova::CartellaTemporanea;
using Albero = std::map<std::string, std::string>;
using Insieme = std::multiset<std::string>;

// The folders and files each case starts from, in its data folder.
void preparaCaso(const std::string& dati) {
    fs::remove_all(dati);
    fs::create_directories(dati + "/a/sotto");
    fs::create_directories(dati + "/b");
    prova::scriviFile(dati + "/a/vecchio.txt", "vecchio");
    prova::scriviFile(dati + "/a/eseguibile", "#!/bin/sh\n");
    fs::permissions(dati + "/a/eseguibile", fs::perms::owner_all);
}

// A change of the layer, made on the data folder `d` (its paths relative to
// it), and what it flushes: `guardie`, flushed before the call answers
// whatever was put off: the records that guard it (a journal's, the
// temporaries') and a file written in place of another, before it takes its
// name; `attesi`, the file it wrote and every folder whose entries it
// changed, flushed before it answers alone, and at the end of the group
// (sincronizzaInsieme) it is made in. Paths relative to the data folder; "" is the
// data folder itself, and a record of temporaries' entry is ".ferrolan.temporanei/*".
struct Caso {
    const char* nome;
    std::function<bool(const std::function<std::string(const std::string&)>& d)> fai;
    Insieme guardie;
    Insieme attesi;
};

std::vector<Caso> casi() {
    using D = std::function<std::string(const std::string&)>;
    const auto senzaFileAnonimi = [](const D& d) {
        os::guasti::senzaFileAnonimi(true);
        os::guasti::senzaAttributi(true);
        const bool ok = os::scriviFile(d("a/nuovo.txt"), "nuovo");
        os::guasti::senzaFileAnonimi(false);
        os::guasti::senzaAttributi(false);
        return ok;
    };
    const auto senzaAttributi = [](const D& d) {
        os::guasti::senzaAttributi(true);
        const bool ok = os::scriviFile(d("a/vecchio.txt"), "nuovo");
        os::guasti::senzaAttributi(false);
        return ok;
    };
    const Insieme registro{"", ".ferrolan.temporanei", ".ferrolan.temporanei/*"};
    Insieme registroEFile = registro;
    registroEFile.insert("a/vecchio.txt");
    return {
        {"scriviFile, a new file", [](const D& d) { return os::scriviFile(d("a/nuovo.txt"), "nuovo"); }, {},
         {"a/nuovo.txt", "a"}},
        {"scriviFile over a file", [](const D& d) { return os::scriviFile(d("a/vecchio.txt"), "nuovo"); },
         {"a/vecchio.txt"}, {"a"}},
        {"scriviFile keeping the old file beside",
         [](const D& d) { return os::scriviFile(d("a/vecchio.txt"), "nuovo", d("a/vecchio.bak")); },
         {"a/vecchio.txt"}, {"a/vecchio.bak", "a"}},
        {"scriviFile keeping the old file in another folder",
         [](const D& d) { return os::scriviFile(d("a/vecchio.txt"), "nuovo", d("b/vecchio.bak")); },
         {"a/vecchio.txt"}, {"b/vecchio.bak", "a", "b"}},
        {"copiaFile", [](const D& d) { return os::copiaFile(d("a/vecchio.txt"), d("b/copia.txt"), true); }, {},
         {"b/copia.txt", "b"}},
        {"rinomina of a file in its folder",
         [](const D& d) { return os::rinomina(d("a/vecchio.txt"), d("a/nome.txt")); }, {}, {"a"}},
        {"rinomina of a file to another folder",
         [](const D& d) { return os::rinomina(d("a/vecchio.txt"), d("b/vecchio.txt")); }, {}, {"a", "b"}},
        {"rinomina of a folder in its folder", [](const D& d) { return os::rinomina(d("a/sotto"), d("a/sopra")); },
         {}, {"a"}},
        {"rinomina of a folder to another folder",
         [](const D& d) { return os::rinomina(d("a/sotto"), d("b/sotto")); }, {}, {"a", "b"}},
        {"creaCartella", [](const D& d) { return os::creaCartella(d("a/nuova")); }, {}, {"a"}},
        {"rimuoviCartella", [](const D& d) { return os::rimuoviCartella(d("a/sotto")); }, {}, {"a"}},
        {"eliminaFile", [](const D& d) { return os::eliminaFile(d("a/vecchio.txt")); }, {}, {"a"}},
        {"secondoNome", [](const D& d) { return os::secondoNome(d("a/vecchio.txt"), d("b/secondo.txt")); }, {},
         {"b/secondo.txt", "b"}},
        {"creaFileInPosto", [](const D& d) { return os::creaFileInPosto(d("a/segno"), "in corso"); }, {},
         {"a/segno", "a"}},
        // A folder held for an operation: the change acts from its handle.
        {"scriviFile below a folder held",
         [](const D& d) {
             os::CartellaTenuta tenuta(d("b"));
             return tenuta.tenuta() && os::scriviFile(d("b/tenuto.txt"), "x");
         },
         {}, {"b/tenuto.txt", "b"}},
        {"impostaDataModifica", [](const D& d) { return os::impostaDataModifica(d("a/vecchio.txt"), 1000000000); },
         {}, {"a/vecchio.txt"}},
        {"impostaSolaLettura", [](const D& d) { return os::impostaSolaLettura(d("a/vecchio.txt"), true); }, {},
         {"a/vecchio.txt"}},
        {"togliEsecuzione", [](const D& d) { return os::togliEsecuzione(d("a/eseguibile")); }, {},
         {"a/eseguibile"}},
        // The record of temporaries guards the name a temporary file bears.
        {"a new file without anonymous files nor extended attributes", senzaFileAnonimi, registro,
         {"a/nuovo.txt", "a"}},
        {"a file replaced without extended attributes", senzaAttributi, registroEFile, {"a"}},
        // The journal's folder (made in the data folder), its kept copy and
        // its index line guard the change; the change itself is flushed by
        // the journal's closing, before its closed name (the data folder
        // again), whatever was put off.
        {"a journal's line and kept copy",
         [](const D& d) {
             os::ModificaCongiunta insieme(d("diario"));
             return os::scriviFile(d("a/vecchio.txt"), "nuovo") && insieme.concludi();
         },
         {"", "diario", "diario/1", "diario", "diario/indice", "a/vecchio.txt", "a", ""},
         {}},
        // A change no journal records, under a journal that never opens:
        // its flush waits for the closing all the same, and is made there.
        {"a time set under a journal that records nothing",
         [](const D& d) {
             os::ModificaCongiunta insieme(d("diario"));
             return os::impostaDataModifica(d("a/vecchio.txt"), 1000000000) && insieme.concludi();
         },
         {"a/vecchio.txt"}, {}},
    };
}

class Sincronizzazione : public ::testing::Test {
protected:
    void TearDown() override {
        os::guasti::agisciAllaSincronizzazione(0, nullptr);
        os::guasti::contaSincronizzazioni(false);
        os::guasti::senzaFileAnonimi(false);
        os::guasti::senzaAttributi(false);
    }

    // What the layer flushed since counting began, each path relative to
    // `dati`, an entry of the record of temporaries as ".../*".
    static Insieme fatti(const std::string& dati) {
        const std::string radice = fs::canonical(dati).string();
        Insieme relativi;
        for (const std::string& f : os::guasti::sincronizzatiUnoAUno()) relativi.insert(relativo(radice, f));
        return relativi;
    }
    static std::string relativo(const std::string& radice, const std::string& percorso) {
        if (percorso == radice) return "";
        if (percorso.rfind(radice + "/", 0) != 0) return percorso;
        std::string r = percorso.substr(radice.size() + 1);
        const std::string registro = std::string(os::cartellaTemporanei) + "/";
        if (r.rfind(registro, 0) == 0) r = registro + "*";
        return r;
    }
    static Insieme unione(Insieme a, const Insieme& b) {
        a.insert(b.begin(), b.end());
        return a;
    }

    CartellaTemporanea tmp;
    std::string dati;  // the data folder of the case at hand
    std::vector<os::Rifiuto> rifiuti;
    os::CartelleProprie cartelle{[this] { return std::vector<os::CartellaPropria>{{"", dati}}; },
                                 [this](const os::Rifiuto& r) { rifiuti.push_back(r); }};
};

// Every change of the layer flushes the file it wrote and each folder whose
// entries it changed: before it answers, or, made in a group, at the end of
// the group, and nothing before that but the records that guard it. Each is
// flushed once, by its own path, and nothing else is.
TEST_F(Sincronizzazione, EveryChangeFlushesItsFileAndItsFolders) {
    // No write can be asked to leave its flush to nobody: scriviFile takes
    // no switch that turns it off.
    static_assert(std::is_same_v<decltype(&os::scriviFile),
                                 bool (*)(const std::string&, const std::string&, const std::string&)>);
    int n = 0;
    for (const Caso& caso : casi()) {
        for (const bool rinviato : {false, true}) {
            SCOPED_TRACE(std::string(caso.nome) + (rinviato ? ", flushes put off" : ""));
            dati = tmp.sotto(std::to_string(++n));
            preparaCaso(dati);
            const auto d = [&](const std::string& relativo) { return dati + "/" + relativo; };
            if (!rinviato) {
                os::guasti::contaSincronizzazioni(true);
                ASSERT_TRUE(caso.fai(d)) << os::ultimoErrore();
                EXPECT_EQ(fatti(dati), unione(caso.guardie, caso.attesi));
                EXPECT_EQ(os::guasti::sincronizzazioniChieste(),
                          static_cast<int>(caso.guardie.size() + caso.attesi.size()));
                continue;
            }
            os::guasti::contaSincronizzazioni(true);
            Insieme primaDellaFine;
            ASSERT_TRUE(os::sincronizzaInsieme([&] {
                const bool fatto = caso.fai(d);
                primaDellaFine = fatti(dati);
                return fatto;
            })) << os::ultimoErrore();
            EXPECT_EQ(primaDellaFine, caso.guardie);
            EXPECT_EQ(fatti(dati), unione(caso.guardie, caso.attesi));
            EXPECT_EQ(os::guasti::fileSystemSincronizzati(), 0);
        }
    }
    EXPECT_TRUE(rifiuti.empty());
}

// A group inside another flushes what it changed at its own end, so that
// the step after it may rely on that; inside a group that its caller's
// record guards (sincronizzaInsiemeProtetto) it leaves that to the guarded
// group's end, where each file and folder is flushed once, where it is
// then, however many groups inside changed it.
TEST_F(Sincronizzazione, GroupsInsideAGuardedGroupLeaveTheirFlushesToIt) {
    for (const bool protetto : {false, true}) {
        SCOPED_TRACE(protetto ? "inside a guarded group" : "inside a plain group");
        dati = tmp.sotto(protetto ? "protetto" : "semplice");
        preparaCaso(dati);
        const auto d = [&](const std::string& relativo) { return dati + "/" + relativo; };
        os::guasti::contaSincronizzazioni(true);
        Insieme dopoIlPrimo;
        Insieme dopoIlSecondo;
        const std::function<bool()> lavoro = [&] {
            const bool primo = os::sincronizzaInsieme(
                [&] { return os::creaCartella(d("a/nuova")) && os::scriviFile(d("a/nuova/uno.txt"), "uno"); });
            dopoIlPrimo = fatti(dati);
            const bool secondo = os::sincronizzaInsieme([&] {
                return os::scriviFile(d("a/nuova/due.txt"), "due") && os::rinomina(d("a/nuova"), d("b/nuova"));
            });
            dopoIlSecondo = fatti(dati);
            return primo && secondo;
        };
        ASSERT_TRUE(protetto ? os::sincronizzaInsiemeProtetto(lavoro) : os::sincronizzaInsieme(lavoro))
            << os::ultimoErrore();
        const Insieme primo{"a", "a/nuova", "a/nuova/uno.txt"};
        const Insieme secondo{"a", "b", "b/nuova", "b/nuova/due.txt"};
        if (protetto) {
            EXPECT_TRUE(dopoIlPrimo.empty());
            EXPECT_TRUE(dopoIlSecondo.empty());
            EXPECT_EQ(fatti(dati), (Insieme{"a", "b", "b/nuova", "b/nuova/uno.txt", "b/nuova/due.txt"}));
        } else {
            EXPECT_EQ(dopoIlPrimo, primo);
            EXPECT_EQ(dopoIlSecondo, unione(primo, secondo));
            EXPECT_EQ(fatti(dati), unione(primo, secondo));
        }
        EXPECT_EQ(os::guasti::sincronizzazioniChieste(), static_cast<int>(fatti(dati).size()));
        EXPECT_EQ(prova::contenutoCartella(dati + "/b/nuova"), (Albero{{"uno.txt", "uno"}, {"due.txt", "due"}}));
    }
    EXPECT_TRUE(rifiuti.empty());
}

// A group starts the write-back of the files it writes on a thread of its
// own: however many it writes, each is whole and flushed at the group's
// end, when no descriptor of them stays open; a child made by fork in the
// middle writes its own in the group it was given and ends it without
// waiting for a thread it has not got.
TEST_F(Sincronizzazione, AGroupsWriteBacksStartAsideAndLeaveNothingOpen) {
#ifdef __SANITIZE_ADDRESS__
    // As for the removals in the background: the sanitizer's allocator is
    // not safe across fork() with a busy thread.
    GTEST_SKIP() << "the address sanitizer's allocator is not safe across fork() with a busy thread";
#endif
    dati = tmp.sotto("molti");
    preparaCaso(dati);
    fs::create_directories(dati + "/figlio");
    const auto aperti = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto contenuto = [](int i) { return std::string(4096 + static_cast<std::size_t>(i), 'a' + i % 26); };
    // More than the thread takes at once: the writer starts the rest itself.
    constexpr int quanti = 300;
    const auto primaDelGruppo = aperti();
    os::guasti::contaSincronizzazioni(true);
    pid_t figlio = -1;
    const bool fatto = os::sincronizzaInsieme([&] {
        for (int i = 0; i < quanti; ++i) {
            if (!os::scriviFile(dati + "/b/" + std::to_string(i), contenuto(i))) return false;
            if (i != quanti / 2) continue;
            figlio = fork();
            if (figlio != 0) continue;
            for (int k = 0; k < 10; ++k)
                if (!os::scriviFile(dati + "/figlio/" + std::to_string(k), contenuto(k))) return false;
            return true;
        }
        return true;
    });
    if (figlio == 0) _exit(fatto ? 0 : 1);
    ASSERT_TRUE(fatto) << os::ultimoErrore();
    EXPECT_EQ(aperti(), primaDelGruppo);
    Insieme attesi{"b"};
    for (int i = 0; i < quanti; ++i) {
        attesi.insert("b/" + std::to_string(i));
        ASSERT_EQ(prova::leggiFile(dati + "/b/" + std::to_string(i)), contenuto(i));
    }
    EXPECT_EQ(fatti(dati), attesi);

    ASSERT_GT(figlio, 0);
    int stato = 0;
    pid_t finito = 0;
    for (int attese = 0; attese < 3000 && finito == 0; ++attese) {
        finito = waitpid(figlio, &stato, WNOHANG);
        if (finito == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (finito == 0) {
        kill(figlio, SIGKILL);
        waitpid(figlio, &stato, 0);
        FAIL() << "the child made in the group never ended it";
    }
    ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(prova::leggiFile(dati + "/figlio/" + std::to_string(k)), contenuto(k));
    EXPECT_TRUE(rifiuti.empty());
}

// The action asked for runs once, in the thread that asks, before the
// flush it names, counted across threads; a whole file system's flush
// counts as one. While flushes are kept off the disk they are counted and
// acted on all the same.
TEST_F(Sincronizzazione, AnActionRunsBeforeTheFlushItNames) {
    dati = tmp.sotto("dati");
    preparaCaso(dati);
    for (const bool senzaDisco : {false, true}) {
        SCOPED_TRACE(senzaDisco ? "kept off the disk" : "on the disk");
        const std::string quale = senzaDisco ? "x" : "y";
        os::guasti::senzaDisco(senzaDisco);
        // One flush after the other: 20 files, each with its folder.
        int azioni = 0;
        int chiesteAllAzione = 0;
        std::size_t fattiAllAzione = 0;
        os::guasti::contaSincronizzazioni(true);
        os::guasti::agisciAllaSincronizzazione(25, [&] {
            ++azioni;
            chiesteAllAzione = os::guasti::sincronizzazioniChieste();
            fattiAllAzione = os::guasti::sincronizzatiUnoAUno().size();
        });
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(os::scriviFile(dati + "/a/" + quale + std::to_string(i), "x"));
        EXPECT_EQ(azioni, 1);
        EXPECT_EQ(chiesteAllAzione, 25);
        EXPECT_EQ(fattiAllAzione, 24u);
        EXPECT_EQ(os::guasti::sincronizzazioniChieste(), 40);
        EXPECT_EQ(os::guasti::sincronizzatiUnoAUno().size(), 40u);
        EXPECT_TRUE(os::sincronizzaFileSystem(dati));
        EXPECT_EQ(os::guasti::sincronizzazioniChieste(), 41);
        EXPECT_EQ(os::guasti::fileSystemSincronizzati(), 1);
        // Several at a time: 40 files and their folder, on several threads.
        azioni = 0;
        os::guasti::agisciAllaSincronizzazione(30, [&] { ++azioni; });
        EXPECT_TRUE(os::sincronizzaInsieme([&] {
            bool fatto = true;
            for (int i = 0; i < 40; ++i) fatto = os::scriviFile(dati + "/b/" + quale + std::to_string(i), "x") && fatto;
            EXPECT_EQ(os::guasti::sincronizzazioniChieste(), 0);
            return fatto;
        }));
        EXPECT_EQ(os::guasti::sincronizzazioniChieste(), 41);
        EXPECT_EQ(azioni, 1);
    }
    os::guasti::senzaDisco(false);
    // Turned off, nothing runs.
    int azioni = 0;
    os::guasti::agisciAllaSincronizzazione(1, [&] { ++azioni; });
    os::guasti::agisciAllaSincronizzazione(0, nullptr);
    EXPECT_TRUE(os::scriviFile(dati + "/a/nuovo.txt", "x"));
    EXPECT_EQ(azioni, 0);
    EXPECT_EQ(os::guasti::sincronizzazioniChieste(), 2);
}

// A journal's changes made while flushes are put off, by a group that has
// not come to its end when the journal ends: each record of the
// journal (its folder, the kept copy of a file, its index line) reaches the
// disk while the change it guards is not made yet, and so does a file
// written, before it takes its name (the next flush of the journal would
// carry that name to the disk); nothing else is flushed then. concludi()
// flushes every folder changed under the journal (one renamed since, where
// it went), and only then gives the journal its closed name, flushed last. annulla() likewise flushes what it
// put back before the journal takes the name of one put back.
TEST_F(Sincronizzazione, AJournalsRecordsComeFirstAndItsClosingLast) {
    dati = tmp.sotto("dati");
    const std::string radice = [&] {
        preparaCaso(dati);
        return fs::canonical(dati).string();
    }();
    const auto d = [&](const std::string& relativo) { return dati + "/" + relativo; };
    // Before each flush: how many were made, and the data folder as it was.
    struct Momento {
        std::size_t fatti;
        Albero albero;
    };
    std::vector<Momento> momenti;
    std::function<void()> osserva = [&] {
        momenti.push_back({os::guasti::sincronizzatiUnoAUno().size(), prova::contenutoCartella(dati)});
        os::guasti::agisciAllaSincronizzazione(1, osserva);
    };
    // Each change, and what its file or folder looks like before it is made.
    struct Cambio {
        const char* nome;
        std::function<bool()> fai;
        std::function<bool(const Albero&)> primaDi;
        const char* riga;  // what its last index line names
        const char* file;  // a file it writes, flushed before its name is given
    };
    const auto assente = [](const char* nome) { return [nome](const Albero& a) { return a.count(nome) == 0; }; };
    const std::vector<Cambio> cambi = {
        {"a file replaced", [&] { return os::scriviFile(d("a/vecchio.txt"), "nuovo"); },
         [](const Albero& a) { return a.at("a/vecchio.txt") == "vecchio"; }, "a/vecchio.txt", "a/vecchio.txt"},
        {"a folder made", [&] { return os::creaCartella(d("c")); }, assente("c"), "c", ""},
        {"a file made in it", [&] { return os::scriviFile(d("c/due.txt"), "due"); }, assente("c/due.txt"),
         "c/due.txt", "c/due.txt"},
        {"a file removed", [&] { return os::eliminaFile(d("a/eseguibile")); },
         [](const Albero& a) { return a.count("a/eseguibile") == 1; }, "a/eseguibile", ""},
        {"a file moved", [&] { return os::rinomina(d("a/vecchio.txt"), d("b/vecchio.txt")); },
         assente("b/vecchio.txt"), "b/vecchio.txt", ""},
        {"a folder renamed", [&] { return os::rinomina(d("c"), d("d")); }, assente("d"), "c", ""},
    };
    const auto indiceNomina = [](const Albero& a, const std::string& nome) {
        const auto indice = a.find("diario/indice");
        return indice != a.end() && indice->second.size() > nome.size() + 1 &&
               indice->second.compare(indice->second.size() - nome.size() - 1, std::string::npos, nome + "\n") == 0;
    };
    const Insieme delDiario{"", "diario", "diario/indice", "diario/1", "diario/2"};

    for (const bool annullato : {false, true}) {
        SCOPED_TRACE(annullato ? "put back" : "concluded");
        preparaCaso(dati);
        os::ModificaCongiunta insieme(d("diario"));
        os::guasti::contaSincronizzazioni(true);
        momenti.clear();
        os::guasti::agisciAllaSincronizzazione(1, osserva);
        const auto cambia = [&] {
            for (const Cambio& c : cambi) {
                SCOPED_TRACE(c.nome);
                const std::size_t primi = momenti.size();
                ASSERT_TRUE(c.fai());
                const std::vector<std::string> fatti = os::guasti::sincronizzatiUnoAUno();
                // One flush after the other, on this thread: each seen as it began.
                ASSERT_EQ(momenti.size(), fatti.size());
                bool lineaSuDisco = false;
                bool fileSuDisco = *c.file == '\0';
                for (std::size_t i = primi; i < fatti.size(); ++i) {
                    EXPECT_EQ(momenti[i].fatti, i);
                    const std::string f = relativo(radice, fatti[i]);
                    EXPECT_TRUE(delDiario.count(f) == 1 || f == c.file) << f;
                    EXPECT_TRUE(c.primaDi(momenti[i].albero)) << f;
                    if (f == "diario/indice" && indiceNomina(momenti[i].albero, c.riga)) lineaSuDisco = true;
                    if (f == c.file) fileSuDisco = true;
                }
                EXPECT_TRUE(lineaSuDisco);
                EXPECT_TRUE(fileSuDisco);
            }
        };
        // The changes are made in a group, which has not come to its end
        // when the journal ends.
        std::size_t primaDellaFine = 0;
        std::size_t momentiPrimaDellaFine = 0;
        std::size_t momentiAllaFine = 0;
        std::vector<std::string> fatti;
        bool finito = false;
        os::sincronizzaInsieme([&] {
            cambia();
            primaDellaFine = os::guasti::sincronizzatiUnoAUno().size();
            momentiPrimaDellaFine = momenti.size();
            finito = !HasFailure() && (annullato ? insieme.annulla() : insieme.concludi());
            fatti = os::guasti::sincronizzatiUnoAUno();
            momentiAllaFine = momenti.size();
            return finito;
        });
        ASSERT_TRUE(finito);
        // What the journal's closing flushed, the group does not flush again.
        if (!annullato) {
            EXPECT_EQ(os::guasti::sincronizzatiUnoAUno().size(), fatti.size());
        }
        Insieme allaFine;
        for (std::size_t i = primaDellaFine; i + 1 < fatti.size(); ++i) allaFine.insert(relativo(radice, fatti[i]));
        // Concluded: each folder changed, where it is now (one renamed).
        // Put back: the same first (nothing waiting is dropped), then the
        // folder renamed back, flushed before the put-back records how far
        // it got (its file of progress and the journal's folder), then the
        // folders whose files came back or went (a folder made goes, and has
        // nothing to flush).
        const Insieme cambiati = annullato ? Insieme{"", "a", "b", "d", "", "diario/rimesse", "diario", "", "a", "b"}
                                           : Insieme{"", "a", "b", "d"};
        EXPECT_EQ(allaFine, cambiati);
        // The closed name, last, once it was given.
        ASSERT_GT(fatti.size(), primaDellaFine);
        EXPECT_EQ(relativo(radice, fatti.back()), "");
        ASSERT_GT(momentiAllaFine, 0u);
        const Albero& ultimo = momenti[momentiAllaFine - 1].albero;
        EXPECT_EQ(ultimo.count(annullato ? "diario.annullato" : "diario.chiuso"), 1u);
        EXPECT_EQ(ultimo.count("diario"), 0u);
        for (std::size_t i = momentiPrimaDellaFine; i + 1 < momentiAllaFine; ++i)
            EXPECT_EQ(momenti[i].albero.count("diario/indice"), 1u) << i;
        os::guasti::agisciAllaSincronizzazione(0, nullptr);
    }
}

// ---------------------------------------------------------------- power cuts

// A disk of its own, whose power a test cuts.
class SincronizzazioneSuDisco : public Sincronizzazione {
protected:
    void SetUp() override {
        const std::string senza = prova::spazioDiMontaggioProprio();
        if (!senza.empty()) return prova::senzaDisco("no disk of its own: " + senza);
        if (!disco.crea()) return prova::senzaDisco("no disk of its own: " + disco.motivo());
    }
    void TearDown() override {
        Sincronizzazione::TearDown();
        os::guasti::annulla();
    }
    // The case's data folder made afresh on the disk, and flushed there, as
    // the state a cut starts from.
    void prepara() {
        dati = disco.punto() + "/dati";
        preparaCaso(dati);
        ASSERT_TRUE(disco.sincronizza());
    }
    // The data folder, but the journal's closed folder and the record of
    // temporaries, whose removal need not reach the disk: a start removes
    // them again.
    Albero visibile() const {
        Albero a;
        for (const auto& [nome, contenuto] : prova::contenutoCartella(dati))
            if (nome.rfind("diario.", 0) != 0 && nome.rfind(os::cartellaTemporanei, 0) != 0) a[nome] = contenuto;
        return a;
    }

    // The power cut, from inside a flush: a failure where it cannot be proven.
    void taglia() { EXPECT_TRUE(prova::togliCorrente(disco.punto(), &motivo)) << motivo; }

    prova::DiscoExt4 disco{tmp.sotto("disco.img"), tmp.sotto("disco")};
    // Why a cut could not be proven.
    std::string motivo;
};

// Each change cut off from the disk right after it answers (or, made in a
// group, right after the group's end): once the disk is mounted again, the
// change is there, whole, as it was when it answered.
TEST_F(SincronizzazioneSuDisco, WhatACallReportsDoneSurvivesAPowerCut) {
    for (const Caso& caso : casi()) {
        for (const bool rinviato : {false, true}) {
            SCOPED_TRACE(std::string(caso.nome) + (rinviato ? ", flushes put off" : ""));
            prepara();
            const auto d = [&](const std::string& relativo) { return dati + "/" + relativo; };
            if (rinviato) {
                ASSERT_TRUE(os::sincronizzaInsieme([&] { return caso.fai(d); })) << os::ultimoErrore();
            } else {
                ASSERT_TRUE(caso.fai(d)) << os::ultimoErrore();
            }
            const Albero detto = visibile();
            ASSERT_TRUE(prova::togliCorrente(disco.punto(), &motivo)) << motivo;
            ASSERT_TRUE(disco.riavvia()) << disco.motivo();
            EXPECT_EQ(visibile(), detto);
        }
    }
}

// Nothing a group puts off is dropped, however it ends: the power cut right
// after the end of a group whose work failed half-way, or of a group inside
// another (the outer one still at work), finds on the disk every change the
// group made. The failed group answers false with its work's error, its
// flush done.
TEST_F(SincronizzazioneSuDisco, AGroupsChangesReachTheDiskHoweverItEnds) {
    bool tagliato = false;
    struct Fine {
        const char* nome;
        std::function<void(const std::function<std::string(const std::string&)>&, Albero&)> fai;
    };
    using D = std::function<std::string(const std::string&)>;
    const std::vector<Fine> fini = {
        {"its work failed half-way",
         [&](const D& d, Albero& visto) {
             bool sulDisco = false;
             EXPECT_FALSE(os::sincronizzaInsieme(
                 [&] {
                     return os::scriviFile(d("a/nuovo.txt"), "nuovo") && os::creaCartella(d("b/nuova")) &&
                            os::rinomina(d("a/vecchio.txt"), d("b/vecchio.txt")) && os::rimuoviCartella(d("manca"));
                 },
                 &sulDisco));
             EXPECT_EQ(os::ultimoErrore(), os::ERRORE_FILE_NON_TROVATO);
             EXPECT_TRUE(sulDisco);
             visto = visibile();
         }},
        {"inside another group",
         [&](const D& d, Albero& visto) {
             EXPECT_TRUE(os::sincronizzaInsieme([&] {
                 const bool fatto = os::sincronizzaInsieme([&] {
                     return os::scriviFile(d("a/nuovo.txt"), "nuovo") && os::creaCartella(d("b/nuova")) &&
                            os::rinomina(d("a/vecchio.txt"), d("b/vecchio.txt"));
                 });
                 visto = visibile();
                 taglia();
                 tagliato = true;
                 return fatto;
             }));
         }},
    };
    for (const Fine& fine : fini) {
        SCOPED_TRACE(fine.nome);
        prepara();
        tagliato = false;
        const auto d = [&](const std::string& relativo) { return dati + "/" + relativo; };
        Albero visto;
        fine.fai(d, visto);
        ASSERT_TRUE(visto.count("a/nuovo.txt") == 1 && visto.count("b/vecchio.txt") == 1);
        if (!tagliato) taglia();
        ASSERT_TRUE(disco.riavvia()) << disco.motivo();
        EXPECT_EQ(visibile(), visto);
    }
}

// A flush that fails, a folder's as a file's, fails the call: each change
// whose last flush (that of a folder whose entries it changed, or of the
// file whose time or permissions it set) meets a disk gone; sincronizza()
// whose folder's flush does; and a journal's closing where either the flush
// of a folder changed under it or that of its closed name fails: the
// journal then holds, and the next start puts the files back.
TEST_F(SincronizzazioneSuDisco, AFlushThatFailsFailsTheCall) {
    // But the times and permissions set, each change flushes a folder last.
    int cartelleUltime = 0;
    for (const Caso& caso : casi()) {
        SCOPED_TRACE(caso.nome);
        prepara();
        const auto d = [&](const std::string& relativo) { return dati + "/" + relativo; };
        // How many flushes it asks for, the last one a folder's.
        os::guasti::contaSincronizzazioni(true);
        ASSERT_TRUE(caso.fai(d)) << os::ultimoErrore();
        const int chieste = os::guasti::sincronizzazioniChieste();
        const std::vector<std::string> fatti = os::guasti::sincronizzatiUnoAUno();
        ASSERT_FALSE(fatti.empty());
        struct stat st;
        ASSERT_EQ(stat(fatti.back().c_str(), &st), 0);
        if (S_ISDIR(st.st_mode)) ++cartelleUltime;
        prepara();
        os::guasti::agisciAllaSincronizzazione(chieste, [&] { taglia(); });
        EXPECT_FALSE(caso.fai(d));
        EXPECT_EQ(os::ultimoErrore(), os::ERRORE_SCRITTURA);
        ASSERT_TRUE(disco.riavvia()) << disco.motivo();
    }

    EXPECT_EQ(cartelleUltime, static_cast<int>(casi().size()) - 4);

    // Put off: the flush of the folder fails the group.
    prepara();
    bool sulDisco = true;
    EXPECT_FALSE(os::sincronizzaInsieme(
        [&] {
            const bool fatto = os::creaCartella(dati + "/a/nuova");
            os::guasti::agisciAllaSincronizzazione(1, [&] { taglia(); });
            return fatto;
        },
        &sulDisco));
    EXPECT_FALSE(sulDisco);
    EXPECT_EQ(os::ultimoErrore(), os::ERRORE_SCRITTURA);
    ASSERT_TRUE(disco.riavvia()) << disco.motivo();

    // A journal's closing: the first of its flushes (a folder changed under
    // it), or the last (its closed name).
    for (const bool ultima : {false, true}) {
        SCOPED_TRACE(ultima ? "its closed name" : "what changed under it");
        prepara();
        const Albero prima = visibile();
        int chieste = 0;
        for (const bool taglio : {false, true}) {
            if (taglio) prepara();
            os::ModificaCongiunta insieme(dati + "/diario");
            // Closed while the group the files were written in still works.
            bool scritti = false;
            bool concluso = false;
            os::sincronizzaInsieme([&] {
                scritti = os::scriviFile(dati + "/a/vecchio.txt", "nuovo") &&
                          os::scriviFile(dati + "/b/nuovo.txt", "nuovo");
                os::guasti::contaSincronizzazioni(true);
                if (taglio) os::guasti::agisciAllaSincronizzazione(ultima ? chieste : 1, [&] { taglia(); });
                concluso = scritti && insieme.concludi();
                return concluso;
            });
            ASSERT_TRUE(scritti);
            if (!taglio) {
                ASSERT_TRUE(concluso);
                // The two folders written in, then the closed name.
                chieste = os::guasti::sincronizzazioniChieste();
                ASSERT_EQ(chieste, 3);
                continue;
            }
            EXPECT_FALSE(concluso);
            EXPECT_EQ(os::ultimoErrore(), os::ERRORE_SCRITTURA);
        }
        ASSERT_TRUE(disco.riavvia()) << disco.motivo();
        ASSERT_TRUE(prova::esiste(dati + "/diario/indice"));
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(dati + "/diario"));
        EXPECT_EQ(visibile(), prima);
    }
}

// Changes of several files under a journal, with their flushes put off (by
// a group that ends after the journal), the power cut at each flush in turn:
// once the disk is back and the journal put right, the files are all as
// before or all as after, and as after whenever concludi() had answered.
TEST_F(SincronizzazioneSuDisco, AJournalsChangesAreWholeAfterAPowerCutAtAnyFlush) {
    int tagli = 0;
    for (int n = 1; n < 200; ++n) {
        SCOPED_TRACE("power cut at flush " + std::to_string(n));
        prepara();
        const auto d = [&](const std::string& relativo) { return dati + "/" + relativo; };
        const Albero prima = visibile();
        bool tagliato = false;
        os::guasti::agisciAllaSincronizzazione(n, [&] {
            tagliato = prova::togliCorrente(disco.punto(), &motivo);
            EXPECT_TRUE(tagliato) << motivo;
        });
        bool concluso = false;
        {
            os::ModificaCongiunta insieme(d("diario"));
            concluso = os::sincronizzaInsieme([&] {
                return os::scriviFile(d("a/vecchio.txt"), "nuovo") && os::creaCartella(d("c")) &&
                       os::scriviFile(d("c/due.txt"), "due") && os::eliminaFile(d("a/eseguibile")) &&
                       os::rinomina(d("a/sotto"), d("b/sotto")) &&
                       os::copiaFile(d("c/due.txt"), d("b/tre.txt"), true) && insieme.concludi();
            });
        }
        os::guasti::agisciAllaSincronizzazione(0, nullptr);
        const Albero dopo = [&] {
            Albero a = prima;
            a["a/vecchio.txt"] = "nuovo";
            a["c"] = "<cartella>";
            a["c/due.txt"] = "due";
            a.erase("a/eseguibile");
            a.erase("a/sotto");
            a["b/sotto"] = "<cartella>";
            a["b/tre.txt"] = "due";
            return a;
        }();
        if (!tagliato) {
            ASSERT_TRUE(concluso);
            ASSERT_TRUE(prova::togliCorrente(disco.punto(), &motivo)) << motivo;
        }
        ASSERT_TRUE(disco.riavvia()) << disco.motivo();
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(d("diario")));
        const Albero trovato = visibile();
        if (!tagliato) {
            EXPECT_EQ(trovato, dopo);
            break;
        }
        ++tagli;
        EXPECT_FALSE(concluso);
        EXPECT_TRUE(trovato == prima || trovato == dopo) << ::testing::PrintToString(trovato);
    }
    EXPECT_GE(tagli, 10);
}

}  // namespace
