// What the start does with the journals it finds: a restore or a save cut
// short is put back only while every file it names is still as it was left;
// one found stale (a file changed since by another data folder sharing a
// moved folder, or by another program) touches nothing and is named once.
// And no journal folder of a save outlives the save or the start after it,
// whatever the rights on the files it kept.

#include "support/ConNucleoAvviato.h"
#include "support/GasSalvati.h"
#include "support/Limiti.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/ListaRecord.h"
#include "files/gestoreCartella.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "platform/os/RimozioneDifferita.h"
#include "platform/os/Sistema.h"
#include "procedures/ListaWPS.h"

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using prova::nomiGas;
using prova::salvaGas;

class DiariAllAvvioTest : public prova::ConAvvioDelProgramma {
protected:
    // The program started over the data folder of XDG_DATA_HOME now.
    static classTotale* avviato() {
        classTotale* t = avvia();
        EXPECT_TRUE(t->inizializza()) << ::testing::PrintToString(testi(t));
        return t;
    }
    // The messages that begin with the text of `chiave`.
    static std::vector<std::string> detti(const classTotale* t, const std::string& chiave) {
        std::vector<std::string> trovati;
        const std::string inizio = t->gestoreLingua->traduci(chiave);
        for (const std::string& testo : testi(t))
            if (testo.compare(0, inizio.size(), inizio) == 0) trovati.push_back(testo);
        return trovati;
    }
    // `operazione` run by the program started in a child process, under one
    // journal with `diario`'s folder, the child killed once it succeeded:
    // the journal stays as a cut operation leaves it. True when it was so.
    static bool uccisoAllaFine(const std::function<std::string(classTotale*)>& diario,
                               const std::function<bool(classTotale*)>& operazione) {
        return prova::eseguitoEUcciso([&] {
            classTotale* t = avvia();
            if (!t->inizializza()) return false;
            os::ModificaCongiunta fino(diario(t));
            if (operazione(t)) raise(SIGKILL);
            return false;
        });
    }
    static bool ripristinoUcciso(const std::string& salvataggio) {
        return uccisoAllaFine(gestoreCartella::diarioRipristino,
                              [&](classTotale* t) { return gestoreCartella::importaTutti(t, salvataggio); });
    }
    static bool salvataggioGasUcciso(const std::string& nome) {
        return uccisoAllaFine(listaRecord::cartellaDiario, [&](classTotale* t) { return salvaGas(t, nome); });
    }
    // The journal folders, of any state, in the archive and in the data
    // folder.
    static std::vector<std::string> diari(const std::string& datiRadice, const std::string& archivio) {
        std::vector<std::string> trovati;
        for (const std::string& cartella : {datiRadice, archivio})
            for (const auto& v : fs::directory_iterator(cartella)) {
                const std::string nome = v.path().filename().string();
                if (nome.rfind(".salvataggioInCorso", 0) == 0 || nome.rfind(".ripristinoInCorso", 0) == 0)
                    trovati.push_back(v.path().string());
            }
        return trovati;
    }
};

// The user moved `dati` to a folder two computers reach; a restore from a
// backup was killed half-way; the data folder was then copied whole (cp -a,
// a backup tool). The original starts: its restore is undone, as it should
// be, and the user saves a new gas in the shared `dati`. When the copy
// starts later, its own journal of the same restore would put the old files
// back over the shared ones: it finds the shared folder used by another data
// folder since, touches nothing, sets itself aside and says so once, naming
// the files and who used the folder. The new gas is there for both.
TEST_F(DiariAllAvvioTest, ACopysRestoreJournalNeverUndoesWhatTheOriginalSavedSince) {
    const std::string uno = tmp.sotto("uno");
    const std::string due = tmp.sotto("due");
    const std::string condivisa = tmp.sotto("condivisa");
    const std::string backup = tmp.sotto("backup");
    fs::create_directories(condivisa);
    fs::create_directories(backup);
    setenv("XDG_DATA_HOME", uno.c_str(), 1);

    // A backup with one gas, then a second gas, then `dati` moved.
    classTotale* primo = avviato();
    ASSERT_TRUE(salvaGas(primo, "Argon"));
    ASSERT_TRUE(gestoreCartella::esportaTutti(primo, backup));
    std::string salvataggio;
    for (const auto& v : fs::directory_iterator(backup)) salvataggio = v.path().string();
    ASSERT_TRUE(gestoreCartella::backupCompleto(primo, salvataggio)) << salvataggio;
    ASSERT_TRUE(salvaGas(primo, "Elio"));
    ASSERT_TRUE(primo->gestoreCartellaDati->spostaCartella(condivisa));
    const std::string archivio = condivisa + "/dati/Archivio";

    // The restore, killed before it ended: its journal records every file.
    ASSERT_TRUE(ripristinoUcciso(salvataggio));
    const std::string diario = uno + "/Ferrolan/.ripristinoInCorso";
    ASSERT_NE(prova::leggiFile(diario + "/indice").find("\tdati/Archivio/Gas.itsl\n"), std::string::npos);

    // Copied whole, the location file naming the shared `dati` with it.
    fs::create_directories(due);
    fs::copy(uno + "/Ferrolan", due + "/Ferrolan", fs::copy_options::recursive | fs::copy_options::copy_symlinks);

    // The original: the restore undone, said once; a new gas saved.
    classTotale* originale = avviato();
    EXPECT_EQ(detti(originale, "RIPRISTINO_INTERROTTO_ANNULLATO").size(), 1u) << ::testing::PrintToString(testi(originale));
    EXPECT_EQ(nomiGas(originale), (std::vector<std::string>{"Argon", "Elio"}));
    ASSERT_TRUE(salvaGas(originale, "Nuovissimo"));
    const auto fotoArchivio = prova::istantaneaCartella(archivio, true);

    // The copy.
    setenv("XDG_DATA_HOME", due.c_str(), 1);
    classTotale* copia = avviato();
    const std::string diarioCopia = due + "/Ferrolan/.ripristinoInCorso";
    const std::vector<std::string> superato = detti(copia, "RIPRISTINO_INTERROTTO_ALTRA_CARTELLA_DATI");
    ASSERT_EQ(superato.size(), 1u) << ::testing::PrintToString(testi(copia));
    EXPECT_NE(superato[0].find("\ndati/Archivio/Gas.itsl\n"), std::string::npos) << superato[0];
    EXPECT_EQ(superato[0].find(gestoreCartella::cartellaRipristino), std::string::npos) << superato[0];
    EXPECT_NE(superato[0].find(condivisa + "/dati\n" + copia->gestoreLingua->traduci("CARTELLA_DATI_PRECEDENTE") +
                               "\n" + uno + "/Ferrolan ("),
              std::string::npos)
        << superato[0];
    EXPECT_NE(superato[0].find(copia->gestoreLingua->traduci("REGISTRO_MESSO_DA_PARTE") + "\n" + diarioCopia +
                               ".superato"),
              std::string::npos)
        << superato[0];
    EXPECT_TRUE(detti(copia, "RIPRISTINO_INTERROTTO_ANNULLATO").empty());
    EXPECT_TRUE(detti(copia, "REGISTRO_RIFIUTATO").empty());
    EXPECT_EQ(nomiGas(copia), (std::vector<std::string>{"Argon", "Elio", "Nuovissimo"}));
    EXPECT_EQ(prova::differenze(fotoArchivio, prova::istantaneaCartella(archivio, true)), std::vector<std::string>{});
    EXPECT_FALSE(prova::esiste(diarioCopia));
    EXPECT_TRUE(prova::esiste(diarioCopia + ".superato/indice"));

    // Said once: the next start of the copy says nothing of it.
    classTotale* ancora = avviato();
    EXPECT_TRUE(detti(ancora, "RIPRISTINO_INTERROTTO_ALTRA_CARTELLA_DATI").empty())
        << ::testing::PrintToString(testi(ancora));
    EXPECT_EQ(nomiGas(ancora), (std::vector<std::string>{"Argon", "Elio", "Nuovissimo"}));
}

// A journal found at the start acts only on files it finds as its
// interrupted operation left them, in folders no other data folder used
// since. Each case leaves a journal that the files alone would let put back
// (a state the other's work happens to share, or a form that records no
// state), over a folder someone else's work changed since: the start
// refuses it, sets it aside, names it once with the files and who used the
// folder, and touches nothing else. And a journal of the earlier form over
// files no newer than itself is put back as before.
TEST_F(DiariAllAvvioTest, AJournalOverAFolderUsedSinceByAnotherTouchesNothing) {
    const std::string uno = tmp.sotto("uno");
    const std::string due = tmp.sotto("due");
    const std::string condivisa = tmp.sotto("condivisa");
    const auto dati = [](const std::string& radice) { return radice + "/Ferrolan"; };
    // A copy as `cp -a` makes it: every file with its time.
    const auto copiaComeCpA = [](const std::string& da, const std::string& a) {
        fs::create_directories(a);
        fs::copy(da, a, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        for (const auto& v : fs::recursive_directory_iterator(da))
            if (v.is_regular_file() && !v.is_symlink())
                fs::last_write_time(fs::path(a) / fs::relative(v.path(), da), fs::last_write_time(v.path()));
    };
    // The program on `radice`, its `dati` moved to the shared folder and
    // started again there, with one gas saved.
    const auto condivisaDa = [&](const std::string& radice) {
        setenv("XDG_DATA_HOME", radice.c_str(), 1);
        classTotale* t = avviato();
        EXPECT_TRUE(salvaGas(t, "Argon"));
        EXPECT_TRUE(t->gestoreCartellaDati->spostaCartella(condivisa));
        return avviato();
    };
    struct Esito {
        std::string avvio;     // XDG_DATA_HOME of the start that finds the journal
        std::string diario;    // the journal it finds
        std::string archivio;  // what must stay untouched
        std::string chiave;    // the message
        std::vector<std::string> gas;  // what the list reads after that start
    };
    struct Caso {
        const char* nome;
        std::function<Esito()> prepara;
    };
    const std::vector<Caso> casi = {
        {"a restore journal of the earlier form left in a copy, the original's gas newer",
         [&] {
             classTotale* originale = condivisaDa(uno);
             const std::string archivio = condivisa + "/dati/Archivio";
             // Cut short by the previous version: full paths, no states.
             const std::string diario = dati(uno) + "/.ripristinoInCorso";
             prova::scriviFile(diario + "/1", prova::leggiFile(archivio + "/Gas.itsl"));
             prova::scriviFile(diario + "/indice", "copia\t1\t" + archivio + "/Gas.itsl\n");
             copiaComeCpA(dati(uno), dati(due));
             fs::remove_all(diario);
             EXPECT_TRUE(salvaGas(originale, "Nuovissimo"));
             return Esito{due, dati(due) + "/.ripristinoInCorso", archivio, "RIPRISTINO_INTERROTTO_ALTRA_CARTELLA_DATI",
                          {"Argon", "Nuovissimo"}};
         }},
        {"a restore journal of a copy, the original's complete restore since",
         [&] {
             setenv("XDG_DATA_HOME", uno.c_str(), 1);
             classTotale* primo = avviato();
             EXPECT_TRUE(salvaGas(primo, "Argon"));
             const std::string backup = tmp.sotto("backup");
             fs::create_directories(backup);
             EXPECT_TRUE(gestoreCartella::esportaTutti(primo, backup));
             const std::string salvataggio = fs::directory_iterator(backup)->path().string();
             EXPECT_TRUE(salvaGas(primo, "Elio"));
             EXPECT_TRUE(primo->gestoreCartellaDati->spostaCartella(condivisa));
             avviato();
             EXPECT_TRUE(ripristinoUcciso(salvataggio));
             copiaComeCpA(dati(uno), dati(due));
             // The original undoes its own, then restores the backup whole:
             // the files hold what the cut restore had left in them.
             classTotale* originale = avviato();
             EXPECT_EQ(detti(originale, "RIPRISTINO_INTERROTTO_ANNULLATO").size(), 1u);
             EXPECT_TRUE(gestoreCartella::importaTutti(originale, salvataggio));
             return Esito{due, dati(due) + "/.ripristinoInCorso", condivisa + "/dati/Archivio",
                          "RIPRISTINO_INTERROTTO_ALTRA_CARTELLA_DATI", {"Argon"}};
         }},
        {"a save journal of a copy in the folder both share",
         [&] {
             condivisaDa(uno);
             copiaComeCpA(dati(uno), dati(due));
             EXPECT_TRUE(salvataggioGasUcciso("Elio"));
             const std::string archivio = condivisa + "/dati/Archivio";
             return Esito{due, archivio + "/.salvataggioInCorso", archivio,
                          "SALVATAGGIO_INTERROTTO_ALTRA_CARTELLA_DATI", {"Argon", "Elio"}};
         }},
        {"a save journal of the earlier form, a newer gas file delivered since",
         [&] {
             setenv("XDG_DATA_HOME", uno.c_str(), 1);
             classTotale* t = avviato();
             EXPECT_TRUE(salvaGas(t, "Argon"));
             const std::string archivio = t->gestoreCartellaDati->percorsoCartella + "/Archivio";
             const std::string diario = archivio + "/.salvataggioInCorso";
             prova::scriviFile(diario + "/1", "<Gas/>");
             prova::scriviFile(diario + "/indice", "copia\t1\tdati/Archivio/Gas.itsl\n");
             fs::last_write_time(diario + "/indice", fs::file_time_type::clock::now() - std::chrono::hours(1));
             // A sync tool's file: this program's, with another gas.
             std::string consegnato = prova::leggiFile(archivio + "/Gas.itsl");
             consegnato.replace(consegnato.find("Argon"), 5, "Neon");
             prova::scriviFile(archivio + "/Gas.itsl", consegnato);
             return Esito{uno, diario, archivio, "SALVATAGGIO_INTERROTTO_SUPERATO", {"Neon"}};
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const std::string& cartella : {uno, due, condivisa, tmp.sotto("backup")}) fs::remove_all(cartella);
        fs::create_directories(condivisa);
        const Esito atteso = caso.prepara();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(prova::esiste(atteso.diario + "/indice"));
        const bool nellArchivio = atteso.diario.compare(0, atteso.archivio.size(), atteso.archivio) == 0;
        const auto foto = prova::istantaneaCartella(atteso.archivio, true);

        setenv("XDG_DATA_HOME", atteso.avvio.c_str(), 1);
        classTotale* t = avviato();
        const std::vector<std::string> refusi = detti(t, atteso.chiave);
        ASSERT_EQ(refusi.size(), 1u) << ::testing::PrintToString(testi(t));
        EXPECT_NE(refusi[0].find("\ndati/Archivio/Gas.itsl\n"), std::string::npos) << refusi[0];
        EXPECT_NE(refusi[0].find(t->gestoreLingua->traduci("REGISTRO_MESSO_DA_PARTE") + "\n" + atteso.diario +
                                 ".superato"),
                  std::string::npos)
            << refusi[0];
        if (atteso.chiave.find("ALTRA_CARTELLA_DATI") != std::string::npos) {
            EXPECT_NE(refusi[0].find(condivisa + "/dati\n" + t->gestoreLingua->traduci("CARTELLA_DATI_PRECEDENTE") +
                                     "\n" + dati(uno) + " ("),
                      std::string::npos)
                << refusi[0];
        }
        EXPECT_TRUE(detti(t, "SALVATAGGI_NON_TENUTI").empty());
        EXPECT_TRUE(detti(t, "RIPRISTINO_INTERROTTO_ANNULLATO").empty());
        EXPECT_EQ(nomiGas(t), atteso.gas);
        EXPECT_FALSE(prova::esiste(atteso.diario));
        ASSERT_TRUE(prova::esiste(atteso.diario + ".superato/indice"));
        if (nellArchivio) fs::rename(atteso.diario + ".superato", atteso.diario);
        EXPECT_EQ(prova::differenze(foto, prova::istantaneaCartella(atteso.archivio, true)),
                  std::vector<std::string>{});
        if (nellArchivio) fs::rename(atteso.diario, atteso.diario + ".superato");
        // Said once.
        classTotale* ancora = avviato();
        EXPECT_TRUE(detti(ancora, atteso.chiave).empty()) << ::testing::PrintToString(testi(ancora));
        if (HasFailure()) break;
    }

    // The earlier form over files no newer than its index is put back, and
    // the save named as not kept.
    setenv("XDG_DATA_HOME", uno.c_str(), 1);
    fs::remove_all(uno);
    classTotale* t = avviato();
    ASSERT_TRUE(salvaGas(t, "Argon"));
    const std::string archivio = t->gestoreCartellaDati->percorsoCartella + "/Archivio";
    const std::string diario = archivio + "/.salvataggioInCorso";
    const std::string prima = prova::leggiFile(archivio + "/Gas.itsl");
    std::string aMeta = prima;
    aMeta.replace(aMeta.find("Argon"), 5, "Neon");
    prova::scriviFile(archivio + "/Gas.itsl", aMeta);
    prova::scriviFile(diario + "/1", prima);
    prova::scriviFile(diario + "/indice", "copia\t1\tdati/Archivio/Gas.itsl\n");
    classTotale* dopo = avviato();
    EXPECT_EQ(detti(dopo, "SALVATAGGI_NON_TENUTI").size(), 1u) << ::testing::PrintToString(testi(dopo));
    EXPECT_EQ(nomiGas(dopo), std::vector<std::string>{"Argon"});
    EXPECT_FALSE(prova::esiste(diario));
}

// A save of the gas list killed before it ended, then the gas file written
// by another program (a sync tool bringing the file from another computer)
// before the next start: the save's journal would write the old file over
// the newer one. It touches nothing, is set aside, and the start names the
// file once; the newer file is what the list reads.
TEST_F(DiariAllAvvioTest, ASaveJournalFindingAFileChangedSinceTouchesNothing) {
    classTotale* primo = avviato();
    ASSERT_TRUE(salvaGas(primo, "Argon"));
    const std::string archivio = primo->gestoreCartellaDati->percorsoCartella + "/Archivio";
    const std::string diario = listaRecord::cartellaDiario(primo);
    ASSERT_TRUE(salvataggioGasUcciso("Elio"));
    ASSERT_TRUE(prova::esiste(diario + "/indice"));
    // The other program's file: this one's, with the second gas named so.
    std::string altrui = prova::leggiFile(archivio + "/Gas.itsl");
    const std::size_t dove = altrui.find("Elio");
    ASSERT_NE(dove, std::string::npos);
    altrui.replace(dove, 4, "Neon");
    prova::scriviFile(archivio + "/Gas.itsl", altrui);
    const auto foto = prova::istantaneaCartella(archivio, true);

    classTotale* t = avviato();
    const std::vector<std::string> superato = detti(t, "SALVATAGGIO_INTERROTTO_SUPERATO");
    ASSERT_EQ(superato.size(), 1u) << ::testing::PrintToString(testi(t));
    EXPECT_NE(superato[0].find("\ndati/Archivio/Gas.itsl\n"), std::string::npos) << superato[0];
    EXPECT_TRUE(detti(t, "SALVATAGGI_NON_TENUTI").empty());
    EXPECT_EQ(nomiGas(t), (std::vector<std::string>{"Argon", "Neon"}));
    EXPECT_FALSE(prova::esiste(diario));
    ASSERT_TRUE(prova::esiste(diario + ".superato/indice"));
    fs::rename(diario + ".superato", diario);
    EXPECT_EQ(prova::differenze(foto, prova::istantaneaCartella(archivio, true)), std::vector<std::string>{});
}

// A save the gas file refuses (no one may write it, or even read it), and a
// job deletion whose control history cannot be written: whatever the save
// or the deletion reports, no journal folder is left in the archive, nor
// after the next start; the file keeps its bytes and its rights.
TEST_F(DiariAllAvvioTest, NoJournalFolderOutlivesASaveARefusedFileOrTheNextStart) {
    const auto diritti = {fs::perms::owner_read, fs::perms::none};
    for (const fs::perms permessi : diritti) {
        SCOPED_TRACE(permessi == fs::perms::none ? "mode 000" : "mode 400");
        classTotale* t = avviato();
        const std::string radice = dati();
        const std::string archivio = t->gestoreCartellaDati->percorsoCartella + "/Archivio";
        ASSERT_TRUE(salvaGas(t, "Argon " + std::to_string(static_cast<int>(permessi))));
        const std::string gas = archivio + "/Gas.itsl";
        const std::string byte = prova::leggiFile(gas);
        fs::permissions(gas, permessi);
        EXPECT_FALSE(salvaGas(t, "Elio"));
        EXPECT_EQ(diari(radice, archivio), std::vector<std::string>{});
        EXPECT_EQ(fs::status(gas).permissions() & fs::perms::all, permessi);
        fs::permissions(gas, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(prova::leggiFile(gas), byte);

        // A job, deleted while the control history is read-only.
        classTotale* dopo = avviato();
        auto c = std::make_unique<Commessa>(dopo->listaCommessa);
        c->setDataInizio(stringaInData("10/03/2014"));
        c->setNome("Capannone");
        ASSERT_EQ(c->salvaConVersioni([](const std::string&) { return true; }), EsitoSalvataggio::salvata);
        const std::string storico = dopo->listaWPS->percorsoStorico();
        ASSERT_TRUE(prova::esiste(storico));
        fs::permissions(storico, permessi);
        dopo->listaCommessa->eliminaCommessa(0, 0);
        os::attendiRimozioni();
        EXPECT_EQ(diari(radice, archivio), std::vector<std::string>{});
        avviato();
        EXPECT_EQ(diari(radice, archivio), std::vector<std::string>{});
        fs::permissions(storico, fs::perms::owner_read | fs::perms::owner_write);
        fs::remove_all(radice);
        if (HasFailure()) break;
    }
}

}  // namespace
