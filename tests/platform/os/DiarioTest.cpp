#include "platform/os/Sistema.h"

#include "platform/os/Impronta.h"

#include "support/Limiti.h"
#include "support/TestSupport.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using prova::CartellaTemporanea;

// The bytes of each file of the folder by name; hidden names (the temporary
// files of a write cut short) left out.
std::map<std::string, std::string> fileVisibili(const std::string& cartella) {
    std::map<std::string, std::string> s;
    for (const auto& v : std::filesystem::directory_iterator(cartella)) {
        const std::string nome = v.path().filename().string();
        if (nome[0] != '.') s[nome] = prova::leggiFile(v.path().string());
    }
    return s;
}

// The lines of a journal's index, each split at its tabs.
std::vector<std::vector<std::string>> campiIndice(const std::string& diario) {
    std::vector<std::vector<std::string>> righe;
    std::istringstream testo(prova::leggiFile(diario + "/indice"));
    for (std::string riga; std::getline(testo, riga);) {
        righe.emplace_back();
        std::istringstream campi(riga);
        for (std::string campo; std::getline(campi, campo, '\t');) righe.back().push_back(campo);
    }
    return righe;
}

// What an index says a change leaves in a file that then holds `byte`.
std::string statoDi(const std::string& byte) {
    const os::Impronta i = os::improntaDi(byte);
    char somma[17];
    std::snprintf(somma, sizeof somma, "%016llx", static_cast<unsigned long long>(i.somma));
    return std::to_string(i.dimensione) + ":" + somma;
}

// Every file and folder below `cartella` by its path relative to it, a
// file's bytes or "<cartella>".
std::map<std::string, std::string> albero(const std::string& cartella) {
    return prova::contenutoCartella(cartella, true);
}

// A journal acts only in the program's folders: the temporary folder is the
// data folder, and `gestite` the managed folders known, by name.
class Diario : public ::testing::Test {
protected:
    std::string p(const std::string& relativo) const { return tmp.sotto(relativo); }
    CartellaTemporanea tmp;
    std::map<std::string, std::string> gestite;
    std::vector<os::Rifiuto> rifiuti;
    os::CartelleProprie cartelle{[this] {
                                     std::vector<os::CartellaPropria> c{{"", tmp.percorso()}};
                                     for (const auto& [nome, percorso] : gestite) c.push_back({nome, percorso});
                                     return c;
                                 },
                                 [this](const os::Rifiuto& r) { rifiuti.push_back(r); }};

    // `cambia` under the journal at `diario`, killed at each step in turn,
    // on what `prepara` makes each time, until it runs to its end; after
    // each kill, `controlla`. The kills made (none more after a failure).
    int uccisoAOgniPasso(const std::string& diario, const std::function<void()>& prepara,
                         const std::function<bool()>& cambia, const std::function<void()>& controlla) {
        int uccisi = 0;
        for (int passo = 1;; ++passo) {
            SCOPED_TRACE("changes killed at step " + std::to_string(passo));
            prepara();
            const bool ucciso = prova::eseguitoEUcciso([&] {
                os::guasti::SenzaDisco senzaFlush;
                os::ModificaCongiunta insieme(diario);
                os::guasti::interrompiAlPasso(passo);
                return cambia();
            });
            if (!ucciso) return uccisi;
            ++uccisi;
            controlla();
            if (HasFailure()) return uccisi;
        }
    }
};

// Changes of several files under one journal, the process killed at each
// step in turn: once the journal is put right every file is as before, or,
// when the changes were all made and only the journal's removal was cut
// short, every file is as after; the temporary files of a write cut short
// are gone too.
TEST_F(Diario, AJournalPutsBackEveryFileOfChangesCutShort) {
    using Stato = std::map<std::string, std::string>;
    const std::string diario = p("diario");
    const std::string cartella = p("file");
    auto stato = [&] { return fileVisibili(cartella); };
    const Stato prima = {{"a.txt", "a vecchio"}, {"b.txt", "b vecchio"}, {"d.txt", "d vecchio"}};
    const Stato dopo = {{"a.txt", "a nuovo 2"}, {"c.txt", "c nuovo"}, {"e.txt", "b vecchio"}};
    auto cambia = [&] {
        os::ModificaCongiunta insieme(diario);
        bool ok = os::scriviFile(cartella + "/a.txt", "a nuovo 1");
        {
            // Nested: the outer object keeps the journal.
            os::ModificaCongiunta interna(diario);
            ok = ok && os::scriviFile(cartella + "/c.txt", "c nuovo");
        }
        return ok && prova::esiste(diario + "/indice") && os::scriviFile(cartella + "/a.txt", "a nuovo 2") &&
               os::eliminaFile(cartella + "/d.txt") && os::rinomina(cartella + "/b.txt", cartella + "/e.txt");
    };

    int uccisi = 0;
    int comeDopo = 0;
    for (int passo = 1;; ++passo) {
        SCOPED_TRACE("killed at step " + std::to_string(passo));
        std::filesystem::remove_all(cartella);
        std::filesystem::create_directory(cartella);
        for (const auto& f : prima) prova::scriviFile(cartella + "/" + f.first, f.second);
        bool esito = false;
        const bool ucciso = prova::eseguitoEUcciso(
            [&] {
                os::guasti::SenzaDisco senzaFlush;  // a process sees the same without them
                os::guasti::interrompiAlPasso(passo);
                return cambia();
            },
            &esito);
        if (!ucciso) {
            EXPECT_TRUE(esito);
            EXPECT_EQ(stato(), dopo);
            EXPECT_FALSE(prova::esiste(diario));
            break;
        }
        ++uccisi;
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario));
        EXPECT_FALSE(prova::esiste(diario));
        for (const auto& v : std::filesystem::directory_iterator(cartella))
            EXPECT_NE(v.path().filename().string()[0], '.') << v.path();
        const Stato s = stato();
        EXPECT_TRUE(s == prima || s == dopo) << ::testing::PrintToString(s);
        if (s == dopo) ++comeDopo;
    }
    EXPECT_GE(uccisi, 12);
    EXPECT_GE(comeDopo, 1);

    // Without a journal left, putting right does nothing; a write that
    // cannot be recorded is not made.
    EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario));
    {
        os::ModificaCongiunta insieme(p("manca/diario"));
        EXPECT_FALSE(os::scriviFile(cartella + "/a.txt", "mai"));
    }
    EXPECT_EQ(prova::leggiFile(cartella + "/a.txt"), "a nuovo 2");
}

// Changes with folders made, removed and renamed, failing at each changing
// call in turn while the process lives: annulla puts every file and folder
// back byte for byte, times included, and the journal goes. Files on another
// file system than the journal's, where no second name can be given, are
// put back from copies of their bytes the same way.
TEST_F(Diario, AChangeThatFailsIsPutBackWhileTheProcessLives) {
    const std::string diario = p("diario");
    const std::string cartella = p("file");
    auto prepara = [&] {
        std::filesystem::remove_all(cartella);
        std::filesystem::create_directories(cartella + "/vecchia");
        prova::scriviFile(cartella + "/a.txt", "a vecchio");
        prova::scriviFile(cartella + "/b.txt", "b vecchio");
        prova::scriviFile(cartella + "/vecchia/v.txt", "v vecchio");
        prova::scriviFile(cartella + "/sposta/s.txt", "s vecchio");
        for (const char* nome : {"/a.txt", "/b.txt", "/vecchia/v.txt", "/sposta/s.txt"})
            os::impostaDataModifica(cartella + nome, 1000000000);
    };
    auto cambia = [&] {
        return os::scriviFile(cartella + "/a.txt", "a nuovo") && os::creaCartella(cartella + "/nuova") &&
               os::creaCartella(cartella + "/nuova/sotto") &&
               os::scriviFile(cartella + "/nuova/sotto/n.txt", "n nuovo") &&
               os::copiaFile(cartella + "/b.txt", cartella + "/c.txt", false) &&
               os::rinomina(cartella + "/b.txt", cartella + "/e.txt") &&
               os::eliminaFile(cartella + "/vecchia/v.txt") && os::rimuoviCartella(cartella + "/vecchia") &&
               os::rinomina(cartella + "/sposta", cartella + "/spostata") &&
               os::scriviFile(cartella + "/spostata/s.txt", "s nuovo") &&
               os::scriviFile(cartella + "/a.txt", "a nuovo 2");
    };
    prepara();
    const auto prima = prova::istantaneaCartella(cartella, true);
    int falliti = 0;
    for (int chiamata = 1;; ++chiamata) {
        SCOPED_TRACE("failing at call " + std::to_string(chiamata));
        prepara();
        os::ModificaCongiunta insieme(diario);
        os::guasti::fallisciAllaChiamata(chiamata, os::ERRORE_DISCO_PIENO);
        const bool fatto = cambia();
        os::guasti::annulla();
        if (fatto) {
            EXPECT_NE(prova::istantaneaCartella(cartella, true), prima);
            break;
        }
        ++falliti;
        EXPECT_TRUE(insieme.annulla());
        EXPECT_FALSE(prova::esiste(diario));
        EXPECT_EQ(prova::istantaneaCartella(cartella, true), prima);
        // What is changed afterwards is recorded afresh and stands.
        EXPECT_TRUE(os::scriviFile(cartella + "/b.txt", "b dopo"));
        EXPECT_TRUE(prova::esiste(diario + "/indice"));
        if (HasFailure()) break;
    }
    EXPECT_GE(falliti, 15);
    EXPECT_FALSE(prova::esiste(diario));

    // Put back from copies of the bytes: the journal on another file system.
    struct stat qui, shm;
    if (stat(tmp.percorso().c_str(), &qui) == 0 && stat("/dev/shm", &shm) == 0 && qui.st_dev != shm.st_dev) {
        const std::string altrove = "/dev/shm/ferrolan-diario-" + std::to_string(getpid());
        std::filesystem::create_directory(altrove);
        // A managed folder of its own there, which holds the journal.
        gestite["altrove"] = altrove;
        prepara();
        {
            os::ModificaCongiunta insieme(altrove + "/diario");
            ASSERT_TRUE(cambia()) << os::ultimoErrore();
            EXPECT_TRUE(insieme.annulla());
        }
        EXPECT_EQ(prova::istantaneaCartella(cartella, true), prima);
        std::filesystem::remove_all(altrove);
        gestite.erase("altrove");
    }

    // Nothing recorded, nothing to put back; without a journal folder the
    // changes stand as they are.
    {
        os::ModificaCongiunta insieme(diario);
        EXPECT_TRUE(insieme.annulla());
    }
    {
        os::ModificaCongiunta senzaDiario("");
        prepara();
        ASSERT_TRUE(os::scriviFile(cartella + "/a.txt", "a nuovo"));
        EXPECT_TRUE(senzaDiario.annulla());
        EXPECT_EQ(prova::leggiFile(cartella + "/a.txt"), "a nuovo");
    }
}

// A put-back that fails leaves the journal on disk: nothing more is changed
// under it, and the next start (or the next journal) puts it right.
TEST_F(Diario, APutBackThatFailsLeavesTheJournalForTheNextStart) {
    const std::string diario = p("diario");
    prova::scriviFile(p("x/a.txt"), "a vecchio");
    {
        os::ModificaCongiunta insieme(diario);
        ASSERT_TRUE(os::scriviFile(p("x/a.txt"), "a nuovo"));
        ASSERT_TRUE(os::scriviFile(p("x/b.txt"), "b nuovo"));
        // The first step of the put-back (b.txt, last recorded) fails.
        os::guasti::fallisciAllaChiamata(1, os::ERRORE_IN_USO);
        EXPECT_FALSE(insieme.annulla());
        os::guasti::annulla();
        EXPECT_FALSE(os::scriviFile(p("x/c.txt"), "mai"));
        EXPECT_FALSE(prova::esiste(p("x/c.txt")));
    }
    EXPECT_TRUE(prova::esiste(diario + "/indice"));
    {
        // The next journal puts the old one right before it records.
        os::ModificaCongiunta insieme(diario);
        EXPECT_TRUE(os::scriviFile(p("x/c.txt"), "c"));
    }
    EXPECT_EQ(prova::leggiFile(p("x/a.txt")), "a vecchio");
    EXPECT_FALSE(prova::esiste(p("x/b.txt")));
    EXPECT_EQ(prova::leggiFile(p("x/c.txt")), "c");
    EXPECT_FALSE(prova::esiste(diario));
}

// A folder the changes wrote in is swapped for a link to a place elsewhere
// before they are put back: everything else is put back, the files behind
// the link are never touched through it but named, and the journal stays
// for them; once the folder is back, the next start puts them back too.
TEST_F(Diario, AnUndoPutsBackAllButWhatLiesBehindALinkAndNamesIt) {
    CartellaTemporanea altrove;
    const std::string diario = p("diario");
    prova::scriviFile(p("x/a.txt"), "a vecchio");
    prova::scriviFile(p("x/sotto/b.txt"), "b vecchio");
    prova::scriviFile(p("x/c.txt"), "c vecchio");
    const auto prima = albero(p("x"));
    {
        os::ModificaCongiunta insieme(diario);
        ASSERT_TRUE(os::scriviFile(p("x/a.txt"), "a nuovo"));
        ASSERT_TRUE(os::scriviFile(p("x/sotto/b.txt"), "b nuovo"));
        ASSERT_TRUE(os::scriviFile(p("x/sotto/d.txt"), "d nuovo"));
        ASSERT_TRUE(os::scriviFile(p("x/c.txt"), "c nuovo"));
        std::filesystem::rename(p("x/sotto"), altrove.sotto("sotto"));
        ASSERT_EQ(symlink(altrove.sotto("sotto").c_str(), p("x/sotto").c_str()), 0);
        const auto fuori = albero(altrove.percorso());
        std::vector<std::string> dietro{"stale"};
        EXPECT_FALSE(insieme.annulla(&dietro));
        EXPECT_EQ(dietro, (std::vector<std::string>{"x/sotto/b.txt", "x/sotto/d.txt"}));
        EXPECT_EQ(albero(altrove.percorso()), fuori);
        EXPECT_EQ(prova::leggiFile(p("x/a.txt")), "a vecchio");
        EXPECT_EQ(prova::leggiFile(p("x/c.txt")), "c vecchio");
        // Nothing more is changed under it.
        EXPECT_FALSE(os::scriviFile(p("x/e.txt"), "mai"));
    }
    EXPECT_TRUE(prova::esiste(diario + "/indice"));
    std::filesystem::remove(p("x/sotto"));
    std::filesystem::rename(altrove.sotto("sotto"), p("x/sotto"));
    os::ModificaCongiunta::Ripristino esito;
    EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario, &esito));
    EXPECT_EQ(esito.trovato, os::ModificaCongiunta::Trovato::annullate);
    EXPECT_EQ(albero(p("x")), prima);
    EXPECT_FALSE(prova::esiste(diario));
}

// The owner of the changes ends the journal itself before it tells whether
// they stand: they do once the journal is closed, also when its folder
// could not then be emptied (the folder named, no refusal told, which would
// read as a failure); a journal that cannot be closed (its folder swapped
// for a link) leaves the changes to the next put-back, and says so.
TEST_F(Diario, TheOwnerLearnsWhetherTheChangesStandBeforeSayingSo) {
    CartellaTemporanea altrove;
    const std::string diario = p("arch/diario");
    const auto prepara = [&] {
        std::filesystem::remove_all(p("arch"));
        std::filesystem::remove_all(altrove.sotto("arch"));
        prova::scriviFile(p("arch/a.txt"), "a vecchio");
        rifiuti.clear();
    };
    const auto scambia = [&] {
        std::filesystem::rename(p("arch"), altrove.sotto("arch"));
        ASSERT_EQ(symlink(altrove.sotto("arch").c_str(), p("arch").c_str()), 0);
    };
    const auto rimetti = [&] {
        std::filesystem::remove(p("arch"));
        std::filesystem::rename(altrove.sotto("arch"), p("arch"));
    };
    {
        prepara();
        os::ModificaCongiunta insieme(diario);
        ASSERT_TRUE(os::scriviFile(p("arch/a.txt"), "a nuovo"));
        std::string rimasto = "stale";
        EXPECT_TRUE(insieme.concludi(&rimasto));
        EXPECT_EQ(rimasto, "");
        EXPECT_FALSE(prova::esiste(diario));
        // What is changed afterwards is recorded afresh.
        ASSERT_TRUE(os::scriviFile(p("arch/a.txt"), "a dopo"));
        EXPECT_TRUE(prova::esiste(diario + "/indice"));
        EXPECT_TRUE(insieme.annulla());
        EXPECT_EQ(prova::leggiFile(p("arch/a.txt")), "a nuovo");
    }
    {
        // Swapped before the journal is closed: it is not, and nothing
        // is written through the link.
        prepara();
        os::ModificaCongiunta insieme(diario);
        ASSERT_TRUE(os::scriviFile(p("arch/a.txt"), "a nuovo"));
        scambia();
        const auto fuori = albero(altrove.percorso());
        std::string rimasto;
        EXPECT_FALSE(insieme.concludi(&rimasto));
        EXPECT_EQ(albero(altrove.percorso()), fuori);
        EXPECT_FALSE(rifiuti.empty());
    }
    rimetti();
    EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario));
    EXPECT_EQ(prova::leggiFile(p("arch/a.txt")), "a vecchio");
    {
        // Swapped once the journal took its closed name: the changes stand,
        // its folder is named as left, and no refusal is told.
        prepara();
        os::ModificaCongiunta insieme(diario);
        ASSERT_TRUE(os::scriviFile(p("arch/a.txt"), "a nuovo"));
        os::guasti::agisciAllaChiamata(2, scambia);
        std::string rimasto;
        EXPECT_TRUE(insieme.concludi(&rimasto));
        os::guasti::annulla();
        EXPECT_EQ(rimasto, diario + ".chiuso");
        EXPECT_EQ(rifiuti.size(), 0u);
    }
    rimetti();
    EXPECT_EQ(prova::leggiFile(p("arch/a.txt")), "a nuovo");
    EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario));
    EXPECT_FALSE(prova::esiste(diario + ".chiuso"));
    EXPECT_EQ(prova::leggiFile(p("arch/a.txt")), "a nuovo");
}

// A put-back killed at any step, in the process that made the changes
// (annulla) or at the start after it died (ripristina), is finished at the
// next start: every file is as before the changes, and that start says they
// were put back, never that they stood.
TEST_F(Diario, APutBackKilledAtAnyStepIsFoundPutBackAtTheNextStart) {
    using Stato = std::map<std::string, std::string>;
    using Trovato = os::ModificaCongiunta::Trovato;
    const std::string diario = p("diario");
    const std::string cartella = p("file");
    auto stato = [&] { return fileVisibili(cartella); };
    const Stato prima = {{"a.txt", "a vecchio"}, {"b.txt", "b vecchio"}};
    auto cambia = [&] {
        return os::scriviFile(cartella + "/a.txt", "a nuovo") && os::eliminaFile(cartella + "/b.txt") &&
               os::scriviFile(cartella + "/c.txt", "c nuovo");
    };
    struct Caso {
        const char* nome;
        std::function<void()> lascia;           // what is on disk before the put-back
        std::function<bool(int)> rimettiAlPasso;  // the put-back, killed at the step given
    };
    const std::vector<Caso> casi = {
        {"annulla", [] {},
         [&](int passo) {
             os::ModificaCongiunta insieme(diario);
             if (!cambia()) return false;
             os::guasti::interrompiAlPasso(passo);
             return insieme.annulla();
         }},
        {"ripristina",
         [&] {
             ASSERT_TRUE(prova::eseguitoEUcciso([&] {
                 os::ModificaCongiunta insieme(diario);
                 if (cambia()) raise(SIGKILL);
                 return false;
             }));
         },
         [&](int passo) {
             os::guasti::interrompiAlPasso(passo);
             return os::ModificaCongiunta::ripristina(diario);
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const bool fallitoPrima = HasFailure();
        int uccisi = 0;
        int nellaRimozione = 0;
        for (int passo = 1;; ++passo) {
            SCOPED_TRACE("killed at step " + std::to_string(passo));
            std::filesystem::remove_all(cartella);
            for (const auto& f : prima) prova::scriviFile(cartella + "/" + f.first, f.second);
            caso.lascia();
            bool esito = false;
            const bool ucciso = prova::eseguitoEUcciso(
                [&] {
                    os::guasti::SenzaDisco senzaFlush;  // a process sees the same without them
                    return caso.rimettiAlPasso(passo);
                },
                &esito);
            if (!ucciso) {
                EXPECT_TRUE(esito);
                EXPECT_EQ(stato(), prima);
                break;
            }
            ++uccisi;
            // Killed while the journal's kept files were being removed.
            if (!prova::esiste(diario)) ++nellaRimozione;
            os::ModificaCongiunta::Ripristino ripristino;
            EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario, &ripristino));
            EXPECT_EQ(ripristino.trovato, Trovato::annullate);
            EXPECT_EQ(stato(), prima);
            for (const auto& v : std::filesystem::directory_iterator(tmp.percorso()))
                EXPECT_EQ(v.path().filename().string().rfind("diario", 0), std::string::npos) << v.path();
            if (HasFailure() && !fallitoPrima) break;
        }
        EXPECT_GE(uccisi, 5);
        EXPECT_GE(nellaRimozione, 1);
    }
}

// ---------------------------------------------------------------- journals found on disk

// The save journal of `dati`'s archive, a folder outside every folder of
// the program, and a journal written by a process killed half-way through
// its changes.
class DiarioTrovato : public Diario {
protected:
    void SetUp() override {
        gestite["dati"] = p("dati");
        prova::scriviFile(archivio() + "/Gas.itsl", "gas prima");
        prova::scriviFile(archivio() + "/sub/s.txt", "s");
        prova::scriviFile(fuori() + "/bersaglio.txt", "di altri");
        prova::scriviFile(fuori() + "/cartella/dentro.txt", "di altri");
        fotoFuori = prova::istantaneaCartella(fuori(), true);
    }
    std::string archivio() const { return p("dati/Archivio"); }
    std::string diario() const { return archivio() + "/.salvataggioInCorso"; }
    std::string fuori() const { return altrove.sotto("fuori"); }
    // A save of the gas list and a new file, killed before it ended.
    void lasciaDiario() {
        ASSERT_TRUE(prova::eseguitoEUcciso([&] {
            os::ModificaCongiunta insieme(diario());
            if (os::scriviFile(archivio() + "/Gas.itsl", "gas dopo") &&
                os::scriviFile(archivio() + "/Nuovo.itsl", "nuovo"))
                raise(SIGKILL);
            return false;
        }));
        ASSERT_TRUE(prova::esiste(diario() + "/indice"));
    }
    void collega(const std::string& destinazione, const std::string& nome) {
        std::filesystem::create_directories(std::filesystem::path(nome).parent_path());
        ASSERT_EQ(symlink(destinazione.c_str(), nome.c_str()), 0) << nome;
    }
    // The folder outside is as it was, byte for byte and time for time.
    void fuoriIntatto() {
        EXPECT_EQ(prova::differenze(fotoFuori, prova::istantaneaCartella(fuori(), true)),
                  std::vector<std::string>{});
    }
    // One refusal was told, naming the journal and where it went.
    void rifiutatoUnaVolta(const std::string& nome) {
        ASSERT_EQ(rifiuti.size(), 1u);
        EXPECT_EQ(rifiuti[0].tipo, os::Rifiuto::Tipo::diario);
        EXPECT_EQ(rifiuti[0].percorso, nome);
        EXPECT_EQ(rifiuti[0].messoDaParte, nome + ".rifiutato");
    }

    CartellaTemporanea altrove;
    std::map<std::string, std::string> fotoFuori;
};

// The index names every path relative to the data folder, a managed folder
// by its name: the put-back finds the files where that folder lies now.
TEST_F(DiarioTrovato, AJournalNamesItsFilesByTheFolderTheyLieIn) {
    gestite["ZuvidiVA"] = altrove.sotto("uno/ZuvidiVA");
    prova::scriviFile(altrove.sotto("uno/ZuvidiVA/WPS/1/disegno.dwg"), "disegno prima");
    ASSERT_TRUE(prova::eseguitoEUcciso([&] {
        os::ModificaCongiunta insieme(diario());
        if (os::scriviFile(altrove.sotto("uno/ZuvidiVA/WPS/1/disegno.dwg"), "disegno dopo") &&
            os::scriviFile(archivio() + "/Gas.itsl", "gas dopo"))
            raise(SIGKILL);
        return false;
    }));
    EXPECT_EQ(campiIndice(diario()),
              (std::vector<std::vector<std::string>>{
                  {"diario", "2"},
                  {"copia", "1", statoDi("disegno dopo"), "ZuvidiVA/WPS/1/disegno.dwg"},
                  {"copia", "2", statoDi("gas dopo"), "dati/Archivio/Gas.itsl"}}));

    std::filesystem::create_directories(altrove.sotto("due"));
    std::filesystem::rename(altrove.sotto("uno/ZuvidiVA"), altrove.sotto("due/ZuvidiVA"));
    gestite["ZuvidiVA"] = altrove.sotto("due/ZuvidiVA");
    os::ModificaCongiunta::Ripristino esito;
    EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario(), &esito));
    EXPECT_EQ(esito.trovato, os::ModificaCongiunta::Trovato::annullate);
    EXPECT_EQ(esito.nomi, (std::vector<std::string>{"ZuvidiVA/WPS/1/disegno.dwg", "dati/Archivio/Gas.itsl"}));
    EXPECT_EQ(prova::leggiFile(altrove.sotto("due/ZuvidiVA/WPS/1/disegno.dwg")), "disegno prima");
    EXPECT_EQ(prova::leggiFile(archivio() + "/Gas.itsl"), "gas prima");
    EXPECT_FALSE(prova::esiste(altrove.sotto("uno/ZuvidiVA")));
    EXPECT_TRUE(rifiuti.empty());
}

// Each kind of line, naming a place outside the folders (by a full path or
// by ".."), a name the journal never writes, the journal's own folder or one
// that holds it, a kept file it does not hold, or a place reached through a
// link: the whole journal is refused, its other lines too. Nothing is
// touched inside the folders or outside them, and the journal is set aside
// as refused, told once.
TEST_F(DiarioTrovato, AJournalNamingAnythingElseIsRefusedWhole) {
    const std::string f = fuori();
    collega(f + "/bersaglio.txt", archivio() + "/Link.itsl");
    collega(f, archivio() + "/Collegata");
    const std::string buona = "copia\t1\tdati/Archivio/Gas.itsl\n";
    const std::vector<std::string> righe = {
        "copia\t1\t" + f + "/bersaglio.txt",
        "assente\t\t" + f + "/bersaglio.txt",
        "cartella\t\t" + f + "/cartella",
        "rimossa\t\t" + f + "/nuova",
        "spostata\tdati/Archivio/sub\t" + f + "/preso",
        "spostata\t" + f + "/cartella\tdati/Archivio/preso",
        "copia\t1\tdati/../../" + f.substr(1) + "/bersaglio.txt",
        "assente\t\t../fuori/bersaglio.txt",
        "cartella\t\tdati/Archivio/../../../fuori/cartella",
        "assente\t\tdati/./Archivio/Gas.itsl",
        "assente\t\tdati//Archivio/Gas.itsl",
        "assente\t\t",
        "assente\t\tdati",
        "spostata\tdati/Altrove\tdati/Archivio",
        "rimossa\t\tdati/Archivio",
        "assente\t\tdati/Archivio/.salvataggioInCorso/indice",
        "sposta\t\tdati/Archivio/Gas.itsl",
        "copia\t7\tdati/Archivio/Gas.itsl",
        "copia\t../../1\tdati/Archivio/Gas.itsl",
        "assente\tx\tdati/Archivio/Gas.itsl",
        "assente\t\tdati/Archivio/Gas.itsl\textra",
        "assente\t\tdati/Archivio/Link.itsl",
        "copia\t1\tdati/Archivio/Collegata/bersaglio.txt",
        "cartella\t\tdati/Archivio/Collegata",
    };
    const auto fotoDati = prova::istantaneaCartella(p("dati"), true);
    for (const std::string& riga : righe) {
        SCOPED_TRACE(riga);
        prova::scriviFile(diario() + "/1", "gas di prima");
        prova::scriviFile(diario() + "/indice", buona + riga + "\n");
        const auto conDiario = prova::istantaneaCartella(p("dati"), true);
        rifiuti.clear();
        os::ModificaCongiunta::Ripristino esito;
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario(), &esito));
        EXPECT_EQ(esito.trovato, os::ModificaCongiunta::Trovato::rifiutato);
        rifiutatoUnaVolta(diario());
        fuoriIntatto();
        ASSERT_TRUE(prova::esiste(diario() + ".rifiutato"));
        std::filesystem::rename(diario() + ".rifiutato", diario());
        EXPECT_EQ(prova::differenze(conDiario, prova::istantaneaCartella(p("dati"), true)),
                  std::vector<std::string>{});
        std::filesystem::remove_all(diario());
        if (HasFailure()) break;
    }
    EXPECT_EQ(prova::differenze(fotoDati, prova::istantaneaCartella(p("dati"), true)), std::vector<std::string>{});
}

// A journal's name that is no plain folder of the journal's own files (a
// link to a folder outside, a dangling link, a file; an index, a kept file
// or a folder inside it that is a link or a folder), for a save's journal
// and a restore's, open or closed: set aside as it is, nothing behind it
// touched.
TEST_F(DiarioTrovato, AJournalThatIsNoPlainFolderIsSetAsideUntouched) {
    const std::string ripristino = p(".ripristinoInCorso");
    struct Caso {
        std::string diario;  // the journal ripristina is given
        std::string nome;    // the name that is not as it should be
        std::function<void(const std::string&)> fai;
    };
    const auto collegaFuori = [&](const std::string& nome) { collega(fuori(), nome); };
    const auto pendente = [&](const std::string& nome) { collega(fuori() + "/manca", nome); };
    const auto file = [&](const std::string& nome) { prova::scriviFile(nome, "non un registro"); };
    const auto conDentro = [&](const char* voce, bool comeCartella) {
        return [=](const std::string& nome) {
            prova::scriviFile(nome + "/indice", "copia\t1\tdati/Archivio/Gas.itsl\n");
            prova::scriviFile(nome + "/1", "gas di prima");
            std::filesystem::remove(nome + "/" + voce);
            if (comeCartella) std::filesystem::create_directories(nome + "/" + voce + "/x");
            else collega(fuori() + "/bersaglio.txt", nome + "/" + voce);
        };
    };
    const std::vector<Caso> casi = {
        {diario(), diario(), collegaFuori},
        {diario(), diario() + ".chiuso", collegaFuori},
        {diario(), diario() + ".annullato", collegaFuori},
        {ripristino, ripristino, collegaFuori},
        {ripristino, ripristino + ".chiuso", collegaFuori},
        {diario(), diario(), pendente},
        {diario(), diario() + ".chiuso", pendente},
        {diario(), diario(), file},
        {diario(), diario() + ".annullato", file},
        {diario(), diario(), conDentro("indice", false)},
        {diario(), diario(), conDentro("1", false)},
        {diario(), diario(), conDentro("indice", true)},
        {diario(), diario(), conDentro("2", true)},
        {diario(), diario() + ".chiuso", conDentro("1", false)},
    };
    const auto fotoDati = prova::istantaneaCartella(p("dati"), true);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        caso.fai(caso.nome);
        rifiuti.clear();
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(caso.diario));
        rifiutatoUnaVolta(caso.nome);
        fuoriIntatto();
        EXPECT_FALSE(prova::esiste(caso.nome) || std::filesystem::is_symlink(caso.nome));
        const std::string messo = caso.nome + ".rifiutato";
        EXPECT_TRUE(prova::esiste(messo) || std::filesystem::is_symlink(messo));
        std::filesystem::remove_all(messo);
        EXPECT_EQ(prova::differenze(fotoDati, prova::istantaneaCartella(p("dati"), true)),
                  std::vector<std::string>{});
        if (HasFailure()) break;
    }
}

// A journal whole when the process died, then a file it names turned into a
// link (or a folder on its way): the put-back, which would write or remove
// through it, refuses the journal whole; the link stays, and what it leads to
// is untouched.
TEST_F(DiarioTrovato, APutBackNeverActsThroughALinkFoundAtTheStart) {
    const std::vector<std::string> nomi = {archivio() + "/Gas.itsl", archivio() + "/Nuovo.itsl"};
    for (const std::string& nome : nomi) {
        SCOPED_TRACE(nome);
        lasciaDiario();
        std::filesystem::remove(nome);
        collega(fuori() + "/bersaglio.txt", nome);
        rifiuti.clear();
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario()));
        rifiutatoUnaVolta(diario());
        fuoriIntatto();
        EXPECT_TRUE(std::filesystem::is_symlink(nome));
        std::filesystem::remove(nome);
        std::filesystem::remove_all(diario() + ".rifiutato");
        prova::scriviFile(archivio() + "/Gas.itsl", "gas prima");
        std::filesystem::remove(archivio() + "/Nuovo.itsl");
        if (HasFailure()) break;
    }
}

// A journal that cannot be put back (a file it must put back refuses)
// stays for another try; set aside, it blocks no later change, and keeps
// the bytes it had kept.
TEST_F(DiarioTrovato, AJournalThatCannotBePutBackIsSetAsideAndBlocksNothing) {
    lasciaDiario();
    os::ModificaCongiunta::Ripristino esito;
    os::guasti::fallisciAllaChiamata(1, os::ERRORE_IN_USO);
    EXPECT_FALSE(os::ModificaCongiunta::ripristina(diario(), &esito));
    os::guasti::annulla();
    EXPECT_EQ(esito.nomi, (std::vector<std::string>{"dati/Archivio/Gas.itsl", "dati/Archivio/Nuovo.itsl"}));
    EXPECT_TRUE(prova::esiste(diario() + "/indice"));
    const std::string messo = os::ModificaCongiunta::mettiDaParte(diario());
    EXPECT_EQ(messo, diario() + ".nonRipristinato");
    EXPECT_EQ(prova::leggiFile(messo + "/1"), "gas prima");
    {
        os::ModificaCongiunta insieme(diario());
        EXPECT_TRUE(os::scriviFile(archivio() + "/Gas.itsl", "gas terzo"));
    }
    EXPECT_EQ(prova::leggiFile(archivio() + "/Gas.itsl"), "gas terzo");
    EXPECT_FALSE(prova::esiste(diario()));
    EXPECT_TRUE(rifiuti.empty());
}


// ---------------------------------------------------------------- stale journals

// A save killed with its journal whole, then the files it names as each
// later hand leaves them. Where every file is as the save's changes may have
// left it (as before them, or as they left it), or is not there at all, the
// journal puts back; where
// any one was changed since by anything else, the whole journal is stale:
// nothing is touched, in the folders or outside, it is set aside as such,
// and the files found changed are named, none of them told as put back.
TEST_F(DiarioTrovato, AJournalFindingAFileChangedSinceTouchesNothing) {
    const std::string gas = archivio() + "/Gas.itsl";
    const std::string nuovo = archivio() + "/Nuovo.itsl";
    struct Caso {
        const char* nome;
        std::function<void()> poi;          // what happens after the kill
        std::vector<std::string> cambiati;  // none: put back
    };
    const std::vector<Caso> casi = {
        {"nothing changed since", [] {}, {}},
        {"a file the save wrote, put back by hand", [&] { prova::scriviFile(gas, "gas prima"); }, {}},
        {"a file the save wrote, written again with the same bytes",
         [&] {
             prova::scriviFile(gas + ".x", "gas dopo");
             std::filesystem::rename(gas + ".x", gas);
         },
         {}},
        {"a file the save made, removed", [&] { std::filesystem::remove(nuovo); }, {}},
        // Only a file that is there can be another's change: one removed
        // since comes back from the journal's copy.
        {"a file the save wrote, removed", [&] { std::filesystem::remove(gas); }, {}},
        {"a file the save wrote, written by another program", [&] { prova::scriviFile(gas, "gas di un altro"); },
         {"dati/Archivio/Gas.itsl"}},
        {"the same, of the size the save wrote", [&] { prova::scriviFile(gas, "gas DOPO"); },
         {"dati/Archivio/Gas.itsl"}},
        {"a file the save made, written again", [&] { prova::scriviFile(nuovo, "nuovissimo"); },
         {"dati/Archivio/Nuovo.itsl"}},
        {"both", [&] {
             prova::scriviFile(nuovo, "nuovissimo");
             prova::scriviFile(gas, "gas di un altro");
         },
         {"dati/Archivio/Gas.itsl", "dati/Archivio/Nuovo.itsl"}},
        {"a file the save wrote, now a folder", [&] {
             std::filesystem::remove(gas);
             std::filesystem::create_directories(gas + "/dentro");
         },
         {"dati/Archivio/Gas.itsl"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::filesystem::remove_all(gas);
        std::filesystem::remove_all(nuovo);
        prova::scriviFile(gas, "gas prima");
        lasciaDiario();
        caso.poi();
        const auto foto = prova::istantaneaCartella(p("dati"), true);
        rifiuti.clear();
        os::ModificaCongiunta::Ripristino esito;
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario(), &esito));
        EXPECT_TRUE(rifiuti.empty());
        fuoriIntatto();
        EXPECT_FALSE(prova::esiste(diario()));
        if (caso.cambiati.empty()) {
            EXPECT_EQ(esito.trovato, os::ModificaCongiunta::Trovato::annullate);
            EXPECT_EQ(prova::leggiFile(gas), "gas prima");
            EXPECT_FALSE(prova::esiste(nuovo));
            EXPECT_TRUE(esito.cambiati.empty());
        } else {
            EXPECT_EQ(esito.trovato, os::ModificaCongiunta::Trovato::superato);
            EXPECT_EQ(esito.cambiati, caso.cambiati);
            EXPECT_TRUE(esito.nomi.empty());
            EXPECT_EQ(esito.messoDaParte, diario() + ".superato");
            ASSERT_TRUE(prova::esiste(diario() + ".superato/indice"));
            std::filesystem::rename(diario() + ".superato", diario());
            EXPECT_EQ(prova::differenze(foto, prova::istantaneaCartella(p("dati"), true)),
                      std::vector<std::string>{});
            std::filesystem::remove_all(diario());
        }
        if (HasFailure()) break;
    }
}

// A save of the kind that builds a folder beside the one it replaces (new
// files made in it, unchanged folders moved into it, the two swapped) with
// files written, copied and removed around it, killed at every step; then
// its put-back killed at every step, in the process that made the changes
// and at the start after. Every journal left is put back whole, as the
// files are found where the put-back acts on them: none is ever taken for
// stale, and every file ends as before, or as after where only the
// journal's removal was left.
TEST_F(Diario, EveryKillPointLeavesAJournalThatIsPutBackNeverStale) {
    using Albero = std::map<std::string, std::string>;
    const std::string diario = p("diario");
    const std::string c = p("file");
    const auto prepara = [&] {
        std::filesystem::remove_all(c);
        prova::scriviFile(c + "/corrente/3/m.xml", "tre");
        prova::scriviFile(c + "/corrente/4/m.xml", "quattro");
        prova::scriviFile(c + "/corrente/4/vecchio.xml", "vecchio");
        prova::scriviFile(c + "/indice.xml", "indice prima");
    };
    const auto cambia = [&] {
        return os::creaCartella(c + "/nuova") && os::creaCartella(c + "/nuova/1") &&
               os::scriviFile(c + "/nuova/1/m.xml", "uno") && os::rinomina(c + "/corrente/3", c + "/nuova/3") &&
               os::scriviFile(c + "/nuova/4.xml", "quattro ora") && os::eliminaFile(c + "/corrente/4/vecchio.xml") &&
               os::rinomina(c + "/corrente", c + "/vecchia") && os::rinomina(c + "/nuova", c + "/corrente") &&
               os::scriviFile(c + "/indice.xml", "indice dopo") &&
               os::copiaFile(c + "/corrente/3/m.xml", c + "/copia.xml", false) &&
               os::scriviFile(c + "/indice.xml", "indice dopo, di nuovo") &&
               os::rinomina(c + "/copia.xml", c + "/corrente/3/copia.xml");
    };
    prepara();
    const Albero prima = albero(c);
    ASSERT_TRUE(cambia());
    const Albero dopo = albero(c);
    EXPECT_FALSE(prova::esiste(diario));

    const auto controlla = [&](int& comeDopo) {
        os::ModificaCongiunta::Ripristino esito;
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario, &esito));
        EXPECT_NE(esito.trovato, os::ModificaCongiunta::Trovato::superato)
            << ::testing::PrintToString(esito.cambiati);
        EXPECT_FALSE(prova::esiste(diario));
        EXPECT_FALSE(prova::esiste(diario + ".superato"));
        const Albero ora = albero(c);
        EXPECT_TRUE(ora == prima || ora == dopo) << ::testing::PrintToString(prova::differenze(prima, ora));
        if (ora == dopo) ++comeDopo;
    };
    // The changes, killed at each step.
    int comeDopo = 0;
    const int uccisi = uccisoAOgniPasso(diario, prepara, cambia, [&] { controlla(comeDopo); });
    if (HasFailure()) return;
    EXPECT_GE(uccisi, 30);
    EXPECT_GE(comeDopo, 1);

    // The put-back, killed at each step: in the process (annulla), and at
    // the start after the changes' process died (ripristina).
    for (const bool inProcesso : {true, false}) {
        SCOPED_TRACE(inProcesso ? "annulla" : "ripristina");
        int rimessiUccisi = 0;
        for (int passo = 1;; ++passo) {
            SCOPED_TRACE("put-back killed at step " + std::to_string(passo));
            prepara();
            if (!inProcesso) {
                ASSERT_TRUE(prova::eseguitoEUcciso([&] {
                    os::ModificaCongiunta insieme(diario);
                    if (cambia()) raise(SIGKILL);
                    return false;
                }));
            }
            const bool ucciso = prova::eseguitoEUcciso([&] {
                os::guasti::SenzaDisco senzaFlush;
                if (!inProcesso) {
                    os::guasti::interrompiAlPasso(passo);
                    return os::ModificaCongiunta::ripristina(diario);
                }
                os::ModificaCongiunta insieme(diario);
                if (!cambia()) return false;
                os::guasti::interrompiAlPasso(passo);
                return insieme.annulla();
            });
            if (!ucciso) {
                EXPECT_EQ(albero(c), prima);
                break;
            }
            ++rimessiUccisi;
            int nessuno = 0;
            controlla(nessuno);
            EXPECT_EQ(albero(c), prima);
            if (HasFailure()) return;
        }
        EXPECT_GE(rimessiUccisi, 10);
    }
}

// A tree removed whole, announced first (annunciaRimozioni): before the
// first removal the index already names every file and folder, in the
// order given, what was not there as named left out; the removals and a
// later write of a file so recorded add only what they leave anew. Killed
// at each step, the tree is found whole or gone at the next start, never
// stale; failed in the process, annulla puts it back byte for byte; with no
// journal open the announcement does nothing.
TEST_F(Diario, ATreeAnnouncedForRemovalIsRecordedAtOnceAndPutBackWhole) {
    using Albero = std::map<std::string, std::string>;
    const std::string diario = p("diario");
    const std::string c = p("file");
    const auto prepara = [&] {
        std::filesystem::remove_all(c);
        prova::scriviFile(c + "/albero/a.xml", "a");
        prova::scriviFile(c + "/albero/sotto/b.xml", "b");
        prova::scriviFile(c + "/albero/sotto/c.xml", "c");
        std::filesystem::create_directories(c + "/albero/vuota");
        prova::scriviFile(c + "/resta.xml", "resta prima");
    };
    const std::vector<os::DaRimuovere> ordine = {
        {c + "/albero/sotto/b.xml", false}, {c + "/albero/sotto/c.xml", false},
        {c + "/albero/sotto/manca.xml", false}, {c + "/albero/sotto", true},
        {c + "/albero/vuota", true}, {c + "/albero/a.xml", false},
        {c + "/albero/sotto/b.xml", false}, {c + "/albero", true}};
    const auto rimuovi = [&] {
        for (const os::DaRimuovere& v : ordine) {
            if (v.percorso.find("manca") != std::string::npos || !prova::esiste(v.percorso)) continue;
            if (!(v.cartella ? os::rimuoviCartella(v.percorso) : os::eliminaFile(v.percorso))) return false;
        }
        return true;
    };
    const auto cambia = [&] {
        return os::annunciaRimozioni(ordine) && rimuovi() && os::scriviFile(c + "/resta.xml", "resta dopo") &&
               os::creaCartella(c + "/albero") && os::scriviFile(c + "/albero/a.xml", "a di nuovo");
    };

    // The lines, at once and in order, before anything goes.
    prepara();
    {
        os::ModificaCongiunta insieme(diario);
        ASSERT_TRUE(os::annunciaRimozioni(ordine));
        std::vector<std::vector<std::string>> righe = campiIndice(diario);
        ASSERT_EQ(righe.size(), 7u);
        const std::vector<std::pair<std::string, std::string>> attese = {
            {"copia", "file/albero/sotto/b.xml"}, {"copia", "file/albero/sotto/c.xml"},
            {"rimossa", "file/albero/sotto"},     {"rimossa", "file/albero/vuota"},
            {"copia", "file/albero/a.xml"},       {"rimossa", "file/albero"}};
        for (std::size_t i = 0; i < attese.size(); ++i) {
            ASSERT_EQ(righe[i + 1].size(), 4u) << i;
            EXPECT_EQ(righe[i + 1][0], attese[i].first) << i;
            EXPECT_EQ(righe[i + 1][3], attese[i].second) << i;
            if (attese[i].first == "copia") {
                EXPECT_EQ(righe[i + 1][2], "-") << i;
                EXPECT_TRUE(prova::esiste(diario + "/" + righe[i + 1][1])) << i;
            }
        }
        // Announced again, or removed: nothing more to say.
        ASSERT_TRUE(os::annunciaRimozioni(ordine));
        ASSERT_TRUE(rimuovi());
        EXPECT_EQ(campiIndice(diario).size(), 7u);
        EXPECT_TRUE(insieme.annulla());
    }
    prepara();
    const Albero prima = albero(c);
    EXPECT_FALSE(prova::esiste(diario));

    // No journal: nothing recorded, nothing made.
    EXPECT_TRUE(os::annunciaRimozioni(ordine));
    EXPECT_FALSE(prova::esiste(diario));
    ASSERT_TRUE(cambia());
    const Albero dopo = albero(c);
    EXPECT_NE(prima, dopo);

    // Failed in the process at each changing call: put back whole.
    for (int passo = 1;; ++passo) {
        SCOPED_TRACE("failed at step " + std::to_string(passo));
        prepara();
        bool fatto;
        {
            os::ModificaCongiunta insieme(diario);
            os::guasti::fallisciAllaChiamata(passo, os::ERRORE_DISCO_PIENO);
            fatto = cambia();
            os::guasti::annulla();
            if (!fatto) {
                EXPECT_TRUE(insieme.annulla());
            }
        }
        EXPECT_FALSE(prova::esiste(diario));
        if (fatto) {
            EXPECT_EQ(albero(c), dopo);
            break;
        }
        EXPECT_EQ(albero(c), prima) << ::testing::PrintToString(prova::differenze(prima, albero(c)));
        if (HasFailure()) return;
    }

    // Killed at each step: whole or gone at the next start.
    int comeDopo = 0;
    const int uccisi = uccisoAOgniPasso(diario, prepara, cambia, [&] {
        os::ModificaCongiunta::Ripristino esito;
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario, &esito));
        EXPECT_NE(esito.trovato, os::ModificaCongiunta::Trovato::superato)
            << ::testing::PrintToString(esito.cambiati);
        EXPECT_FALSE(prova::esiste(diario));
        const Albero ora = albero(c);
        EXPECT_TRUE(ora == prima || ora == dopo) << ::testing::PrintToString(prova::differenze(prima, ora));
        if (ora == dopo) ++comeDopo;
    });
    if (HasFailure()) return;
    EXPECT_GE(uccisi, 10);
    EXPECT_GE(comeDopo, 1);
}

// ---------------------------------------------------------------- what a journal may name

// The work files of the program: a lock file in the data folder and in each
// managed folder, the journal of the saves and that of a restore. A journal,
// of either kind and of either form, whose line names one of them, anything
// in one, a folder holding one, or a closed or set-aside journal's name, is
// refused whole like one naming a place outside: nothing of it is done, the
// locks and the other journal keep every byte, and it is set aside, told
// once.
TEST_F(DiarioTrovato, AJournalNamingALockOrAJournalIsRefusedWhole) {
    gestite["ReportCommesse"] = altrove.sotto("report");
    gestite["ZuvidiVA"] = p("ZuvidiVA");
    const std::string ripristino = p(".ripristinoInCorso");
    os::FileDiLavoro lavoro([&] {
        std::vector<std::string> file{ripristino, diario(), p(".ferrolan.lock")};
        for (const auto& [nome, percorso] : gestite) file.push_back(percorso + "/.ferrolan.lock");
        return file;
    });
    for (const std::string& blocco : {p(".ferrolan.lock"), p("dati/.ferrolan.lock"), altrove.sotto("report/.ferrolan.lock"),
                                      p("ZuvidiVA/.ferrolan.lock")})
        prova::scriviFile(blocco, "computer\n1234\n");
    prova::scriviFile(altrove.sotto("report/2024_1/r.pdf"), "report");
    // The other journal, whole, with a kept file.
    const auto lasciaAltro = [&](const std::string& altro) {
        prova::scriviFile(altro + "/1", "gas di prima");
        prova::scriviFile(altro + "/indice", "copia\t1\tdati/Archivio/Gas.itsl\n");
    };
    const std::vector<std::string> nomi = {
        ".ferrolan.lock",
        "dati/.ferrolan.lock",
        "ReportCommesse/.ferrolan.lock",
        "ZuvidiVA/.ferrolan.lock",
        "ZuvidiVA/.ferrolan.lock.vecchio",
        ".ripristinoInCorso",
        ".ripristinoInCorso/indice",
        ".ripristinoInCorso/1",
        ".ripristinoInCorso.chiuso",
        ".ripristinoInCorso.annullato/indice",
        "dati/Archivio/.salvataggioInCorso",
        "dati/Archivio/.salvataggioInCorso/indice",
        "dati/Archivio/.salvataggioInCorso/1",
        "dati/Archivio/.salvataggioInCorso.chiuso",
        "dati/Archivio/.salvataggioInCorso.rifiutato2/indice",
        "dati/Archivio",
    };
    const std::string buonaVecchia = "copia\t1\tdati/Archivio/Gas.itsl\n";
    for (const bool restauro : {false, true}) {
        const std::string questo = restauro ? ripristino : diario();
        const std::string altro = restauro ? diario() : ripristino;
        for (const bool conStati : {false, true}) {
            for (const std::string& nome : nomi) {
                const std::vector<std::string> righe =
                    conStati ? std::vector<std::string>{"assente\t\t-\t" + nome, "copia\t1\t-\t" + nome,
                                                        "cartella\t\t\t" + nome, "rimossa\t\t\t" + nome,
                                                        "spostata\t" + nome + "\t\tdati/Archivio/sub",
                                                        "spostata\tdati/Archivio/sub2\t\t" + nome}
                             : std::vector<std::string>{"assente\t\t" + nome, "copia\t1\t" + nome,
                                                        "rimossa\t\t" + nome};
                for (const std::string& riga : righe) {
                    SCOPED_TRACE((restauro ? "restore journal: " : "save journal: ") + riga);
                    std::filesystem::remove_all(questo);
                    std::filesystem::remove_all(altro);
                    lasciaAltro(altro);
                    prova::scriviFile(questo + "/1", "gas di prima");
                    prova::scriviFile(questo + "/indice",
                                      conStati ? "diario\t2\ncopia\t1\t-\tdati/Archivio/Gas.itsl\n" + riga + "\n"
                                               : buonaVecchia + riga + "\n");
                    const auto foto = prova::istantaneaCartella(tmp.percorso(), true);
                    const auto fotoReport = prova::istantaneaCartella(altrove.sotto("report"), true);
                    rifiuti.clear();
                    os::ModificaCongiunta::Ripristino esito;
                    EXPECT_TRUE(os::ModificaCongiunta::ripristina(questo, &esito));
                    EXPECT_EQ(esito.trovato, os::ModificaCongiunta::Trovato::rifiutato);
                    rifiutatoUnaVolta(questo);
                    fuoriIntatto();
                    EXPECT_EQ(prova::differenze(fotoReport, prova::istantaneaCartella(altrove.sotto("report"), true)),
                              std::vector<std::string>{});
                    ASSERT_TRUE(prova::esiste(questo + ".rifiutato"));
                    std::filesystem::rename(questo + ".rifiutato", questo);
                    EXPECT_EQ(prova::differenze(foto, prova::istantaneaCartella(tmp.percorso(), true)),
                              std::vector<std::string>{});
                    if (HasFailure()) return;
                }
            }
        }
    }
}

// A journal of the earlier form named full paths. One whose every path lies
// in this data folder's own folders, where they are now, is put back as
// before, named as the present form names them; one naming anything else
// (the data folder it was copied from, a folder outside) is refused whole.
TEST_F(DiarioTrovato, AJournalOfTheEarlierFormIsPutBackWhereItsPathsLieInTheFolders) {
    gestite["ZuvidiVA"] = altrove.sotto("zuvidiva");
    const std::string disegno = altrove.sotto("zuvidiva/WPS/1/disegno.dwg");
    struct Caso {
        const char* nome;
        std::string righe;
        std::vector<std::string> nomi;  // as the present form names them; none: refused
    };
    const std::string gas = archivio() + "/Gas.itsl";
    const std::vector<Caso> casi = {
        {"paths in the data folder and a managed folder elsewhere",
         "copia\t1\t" + gas + "\nassente\t\t" + archivio() + "/Nuovo.itsl\ncopia\t2\t" + disegno +
             "\ncartella\t\t" + archivio() + "/2024\nspostata\t" + archivio() + "/sub.fatta\t" + archivio() + "/sub\n",
         {"dati/Archivio/Gas.itsl", "dati/Archivio/Nuovo.itsl", "ZuvidiVA/WPS/1/disegno.dwg", "dati/Archivio/2024",
          "dati/Archivio/sub"}},
        {"spelled with a dot part", "copia\t1\t" + p("dati/./Archivio/Gas.itsl") + "\n", {"dati/Archivio/Gas.itsl"}},
        {"a path outside", "copia\t1\t" + gas + "\nassente\t\t" + fuori() + "/bersaglio.txt\n", {}},
        {"a copied data folder's original", "copia\t1\t" + altrove.sotto("originale/dati/Archivio/Gas.itsl") + "\n",
         {}},
        {"a folder moved from outside", "spostata\t" + archivio() + "/sub.fatta\t" + fuori() + "/cartella\n", {}},
        {"through '..'", "copia\t1\t" + archivio() + "/../../dati/Archivio/Gas.itsl\n", {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        prova::scriviFile(gas, "a meta");
        prova::scriviFile(archivio() + "/Nuovo.itsl", "nuovo");
        prova::scriviFile(disegno, "disegno a meta");
        std::filesystem::create_directories(archivio() + "/2024");
        std::filesystem::remove_all(archivio() + "/sub.fatta");
        std::filesystem::remove_all(archivio() + "/sub");
        prova::scriviFile(archivio() + "/sub.fatta/s.txt", "s");
        prova::scriviFile(diario() + "/1", "gas prima");
        prova::scriviFile(diario() + "/2", "disegno prima");
        prova::scriviFile(diario() + "/indice", caso.righe);
        const auto foto = prova::istantaneaCartella(p("dati"), true);
        rifiuti.clear();
        os::ModificaCongiunta::Ripristino esito;
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario(), &esito));
        fuoriIntatto();
        if (!caso.nomi.empty()) {
            EXPECT_EQ(esito.trovato, os::ModificaCongiunta::Trovato::annullate);
            EXPECT_EQ(esito.nomi, caso.nomi);
            EXPECT_TRUE(rifiuti.empty());
            EXPECT_EQ(prova::leggiFile(gas), "gas prima");
            EXPECT_FALSE(prova::esiste(diario()));
            if (caso.nomi.size() > 1) {
                EXPECT_EQ(prova::leggiFile(disegno), "disegno prima");
                EXPECT_FALSE(prova::esiste(archivio() + "/Nuovo.itsl"));
                EXPECT_FALSE(prova::esiste(archivio() + "/2024"));
                EXPECT_EQ(prova::leggiFile(archivio() + "/sub/s.txt"), "s");
            }
        } else {
            EXPECT_EQ(esito.trovato, os::ModificaCongiunta::Trovato::rifiutato);
            rifiutatoUnaVolta(diario());
            std::filesystem::rename(diario() + ".rifiutato", diario());
            EXPECT_EQ(prova::differenze(foto, prova::istantaneaCartella(p("dati"), true)),
                      std::vector<std::string>{});
            std::filesystem::remove_all(diario());
        }
        if (HasFailure()) break;
    }
}

// ---------------------------------------------------------------- what a journal leaves behind

// A file a journal keeps shares its permissions with the file it kept: a
// record the user may not write, or not even read. Whether the changes
// stand, are put back in the process (a write the read-only file refused),
// or the process died with the journal closing, no journal folder outlives
// the change or the start after it.
TEST_F(Diario, AJournalKeepingAFileNoOneMayWriteLeavesNoFolderBehind) {
    const std::string diario = p("diario");
    const std::string fisso = p("x/fisso.xml");
    const std::string altro = p("x/altro.xml");
    const auto nessunDiario = [&] {
        for (const auto& v : std::filesystem::directory_iterator(tmp.percorso()))
            EXPECT_EQ(v.path().filename().string().rfind("diario", 0), std::string::npos) << v.path();
    };
    for (const auto permessi : {std::filesystem::perms::owner_read, std::filesystem::perms::none}) {
        SCOPED_TRACE(permessi == std::filesystem::perms::none ? "mode 000" : "mode 400");
        const auto prepara = [&] {
            if (prova::esiste(fisso)) std::filesystem::permissions(fisso, std::filesystem::perms::owner_all);
            prova::scriviFile(fisso, "fisso");
            prova::scriviFile(altro, "altro prima");
            std::filesystem::permissions(fisso, permessi);
        };
        // The changes stand: the read-only file moved aside by a rename
        // (which its folder allows), another written.
        prepara();
        {
            os::ModificaCongiunta insieme(diario);
            ASSERT_TRUE(os::rinomina(fisso, p("x/fisso_deleted.xml")));
            ASSERT_TRUE(os::scriviFile(altro, "altro dopo"));
        }
        nessunDiario();
        EXPECT_EQ(prova::leggiFile(altro), "altro dopo");
        std::filesystem::permissions(p("x/fisso_deleted.xml"), std::filesystem::perms::owner_all);
        std::filesystem::remove(p("x/fisso_deleted.xml"));

        // A write the read-only file refuses: the save is put back.
        prepara();
        {
            os::ModificaCongiunta insieme(diario);
            ASSERT_TRUE(os::scriviFile(altro, "altro dopo"));
            EXPECT_FALSE(os::scriviFile(fisso, "mai"));
            EXPECT_TRUE(insieme.annulla());
        }
        nessunDiario();
        EXPECT_EQ(prova::leggiFile(altro), "altro prima");
        EXPECT_EQ(std::filesystem::status(fisso).permissions() & std::filesystem::perms::all, permessi);

        // Killed while the closed journal's files were being removed: the
        // next start removes what is left.
        prepara();
        ASSERT_TRUE(prova::eseguitoEUcciso([&] {
            {
                os::ModificaCongiunta insieme(diario);
                if (!os::rinomina(fisso, p("x/fisso_deleted.xml")) || !os::scriviFile(altro, "altro dopo")) return false;
                ::rename(diario.c_str(), (diario + ".chiuso").c_str());
                raise(SIGKILL);
            }
            return false;
        }));
        ASSERT_TRUE(prova::esiste(diario + ".chiuso/indice"));
        os::ModificaCongiunta::Ripristino esito;
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(diario, &esito));
        EXPECT_EQ(esito.trovato, os::ModificaCongiunta::Trovato::concluse);
        nessunDiario();
        std::filesystem::permissions(p("x/fisso_deleted.xml"), std::filesystem::perms::owner_all);
        std::filesystem::remove(p("x/fisso_deleted.xml"));
        if (HasFailure()) break;
    }
}

}  // namespace
