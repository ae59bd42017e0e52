// One program per data folder: a start on a folder that another running
// program holds stops before it reads or writes anything, a killed program
// leaves no lock behind, and a moved folder's lock moves with it. The other
// program is another process, made before this one takes anything.

#include "support/AltroProcesso.h"
#include "support/ConNucleoAvviato.h"
#include "support/GasSalvati.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartella.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "platform/os/Sistema.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using prova::nomiGas;
using prova::salvaGas;

class UnProgrammaPerCartellaTest : public prova::ConAvvioDelProgramma {
protected:
    // The refusal a start shows for a folder that process `pid` holds.
    static std::string inUso(const classTotale* t, const std::string& cartella, pid_t pid) {
        return t->gestoreLingua->traduci("CARTELLA_IN_USO") + "\n" + cartella + "\n" +
               t->gestoreLingua->traduci("CARTELLA_IN_USO_DA") + " " + prova::nomeComputer() + " (" +
               std::to_string(pid) + ")";
    }
    // The other program's start, at its first step; true once it is running.
    static bool inCorso(classTotale*& t) {
        if (t) return true;
        t = avvia();
        return t->inizializza();
    }
    static void scriviPosizione(const std::string& filePosizione, const std::string& cartella) {
        prova::scriviFile(filePosizione, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Impostazioni>\r\n"
                                         "\t<percorsoCartella>" + cartella + "</percorsoCartella>\r\n</Impostazioni>\r\n");
    }
    // The original data folder as an older program left it (a location file
    // in each folder, naming its default place), copied whole into
    // <copia>/Ferrolan as a file manager would, hidden files and all.
    void copiaIntera(const std::string& copia) {
        for (const char* nome : gestoreCartella::nomiCartelle)
            scriviPosizione(dati() + "/" + nome + "/percorsoCartella.itsl", dati() + "/" + nome);
        fs::create_directories(copia);
        fs::copy(dati(), copia + "/Ferrolan", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        setenv("XDG_DATA_HOME", copia.c_str(), 1);
    }
    // The start of a copy: each folder's location file left by the original
    // is named once and removed, and the copy's own folders are used.
    void avvioDellaCopia(const std::string& copia) {
        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza());
        std::vector<std::string> attesi;
        for (const char* nome : gestoreCartella::nomiCartelle) {
            const std::string propria = copia + "/Ferrolan/" + nome;
            attesi.push_back(t->gestoreLingua->traduci("FILE_POSIZIONE_DI_UNA_COPIA") + "\n" + propria +
                             "/percorsoCartella.itsl\n" + dati() + "/" + nome + "\n" +
                             t->gestoreLingua->traduci("CARTELLA_USATA") + "\n" + propria);
            EXPECT_FALSE(prova::esiste(propria + "/percorsoCartella.itsl"));
        }
        EXPECT_EQ(testi(t), attesi);
        EXPECT_NE(t->gestoreLingua->traduci("FILE_POSIZIONE_DI_UNA_COPIA"), "FILE_POSIZIONE_DI_UNA_COPIA");
        for (gestoreCartella* g : gestoreCartella::gestoriInOrdine(t))
            EXPECT_EQ(g->percorsoCartella, copia + "/Ferrolan/" + g->nome);
    }
};

TEST_F(UnProgrammaPerCartellaTest, ASecondStartOnTheSameFolderStopsAndWritesNothing) {
    // The first program: started, then a gas added and saved at each step.
    classTotale* primo = nullptr;
    prova::AltroProcesso altro([&](int passo) {
        if (!inCorso(primo)) return 'x';
        Gas* gas = primo->listaGas->nuovoGas();
        if (!gas) return 'x';
        gas->setNome(passo == 1 ? "Argon A" : "Miscela B");
        return primo->listaGas->salva() ? 's' : 'x';
    });
    const pid_t pidPrimo = altro.pid();
    ASSERT_EQ(altro.avanti(), 's');
    const auto prima = prova::istantaneaCartella(tmp.percorso(), true);

    classTotale* secondo = avvia();
    EXPECT_FALSE(secondo->inizializza());
    EXPECT_TRUE(secondo->avvioRifiutato);
    EXPECT_EQ(testi(secondo), std::vector<std::string>{inUso(secondo, dati(), pidPrimo)});
    EXPECT_EQ(secondo->gestoreMessaggi->getTitolo(0), secondo->gestoreLingua->traduci("ERRORE"));
    EXPECT_NE(secondo->gestoreLingua->traduci("CARTELLA_IN_USO"), "CARTELLA_IN_USO");
    EXPECT_EQ(secondo->gestoreCartellaDati, nullptr);
    EXPECT_EQ(secondo->listaGas, nullptr);
    EXPECT_EQ(prova::istantaneaCartella(tmp.percorso(), true), prima);

    // The first one goes on saving, and ends.
    ASSERT_EQ(altro.avanti(), 's');
    altro.attendi();

    // Both of its saves are whole, and the folder is free again.
    classTotale* terzo = avvia();
    ASSERT_TRUE(terzo->inizializza());
    EXPECT_TRUE(testi(terzo).empty()) << testi(terzo).front();
    EXPECT_EQ(nomiGas(terzo), (std::vector<std::string>{"Argon A", "Miscela B"}));
}

// A snapshot made with hard links (cp -al, a snapshot tool) while a program
// runs shares every file with the data folder, the lock files included. A
// second program started on the data folder itself, or on the snapshot,
// finds the lock held: it stops, naming who holds it, and writes nothing;
// the running program's lock file stays the one it holds. Once that program
// has ended, the snapshot starts on a lock file of its own.
TEST_F(UnProgrammaPerCartellaTest, AHardLinkedSnapshotOfAFolderInUseLetsNoSecondProgramStart) {
    classTotale* primo = nullptr;
    prova::AltroProcesso altro([&](int) {
        if (!inCorso(primo)) return 'x';
        return salvaGas(primo, "Argon") ? 's' : 'x';
    });
    const pid_t pidPrimo = altro.pid();
    ASSERT_EQ(altro.avanti(), 's');
    const std::string istantanea = tmp.sotto("istantanea");
    for (const auto& v : fs::recursive_directory_iterator(dati())) {
        const fs::path dove = fs::path(istantanea) / "Ferrolan" / fs::relative(v.path(), dati());
        if (v.is_directory())
            fs::create_directories(dove);
        else
            fs::create_hard_link(v.path(), dove);
    }
    const std::string blocco = dati() + "/" + bloccoCartelle::nomeFile;
    struct stat tenuto;
    ASSERT_EQ(stat(blocco.c_str(), &tenuto), 0);
    ASSERT_EQ(tenuto.st_nlink, 2u);
    const auto prima = prova::istantaneaCartella(tmp.percorso(), true);

    for (const std::string& radice : {tmp.percorso(), istantanea}) {
        SCOPED_TRACE(radice == istantanea ? "on the snapshot" : "on the data folder");
        setenv("XDG_DATA_HOME", radice.c_str(), 1);
        classTotale* secondo = avvia();
        EXPECT_FALSE(secondo->inizializza());
        EXPECT_EQ(testi(secondo), std::vector<std::string>{inUso(secondo, radice + "/Ferrolan", pidPrimo)});
        EXPECT_EQ(secondo->listaGas, nullptr);
        EXPECT_EQ(prova::istantaneaCartella(tmp.percorso(), true), prima);
        struct stat ora;
        ASSERT_EQ(stat(blocco.c_str(), &ora), 0);
        EXPECT_EQ(ora.st_ino, tenuto.st_ino);
    }
    altro.attendi();

    classTotale* copia = avvia();
    ASSERT_TRUE(copia->inizializza()) << ::testing::PrintToString(testi(copia));
    struct stat suo;
    ASSERT_EQ(stat((istantanea + "/Ferrolan/" + bloccoCartelle::nomeFile).c_str(), &suo), 0);
    EXPECT_NE(suo.st_ino, tenuto.st_ino);
    EXPECT_EQ(prova::leggiFile(blocco), prova::nomeComputer() + "\n" + std::to_string(pidPrimo) + "\n");
}

TEST_F(UnProgrammaPerCartellaTest, AProgramKilledLeavesNoLockBehind) {
    classTotale* ucciso = nullptr;
    prova::AltroProcesso altro([&](int) { return inCorso(ucciso) ? 'a' : 'x'; });
    const pid_t pidUcciso = altro.pid();
    ASSERT_EQ(altro.avanti(), 'a');
    const std::string fileBlocco = dati() + "/" + bloccoCartelle::nomeFile;
    EXPECT_EQ(prova::leggiFile(fileBlocco), prova::nomeComputer() + "\n" + std::to_string(pidUcciso) + "\n");
    altro.uccidi();

    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    EXPECT_FALSE(t->avvioRifiutato);
    EXPECT_TRUE(testi(t).empty()) << testi(t).front();
    ASSERT_NE(t->listaGas, nullptr);
    EXPECT_EQ(prova::leggiFile(fileBlocco), prova::nomeComputer() + "\n" + std::to_string(getpid()) + "\n");
}

TEST_F(UnProgrammaPerCartellaTest, AMovedFolderIsLockedAtItsNewPlaceAndLetGoAtTheOld) {
    const std::string primaSede = tmp.sotto("condivisa1");
    const std::string secondaSede = tmp.sotto("condivisa2");
    ASSERT_TRUE(os::creaCartella(primaSede));
    ASSERT_TRUE(os::creaCartella(secondaSede));
    // The other program moves its job reports twice, one step each.
    classTotale* primo = nullptr;
    prova::AltroProcesso altro([&](int passo) {
        if (!inCorso(primo)) return 'x';
        return primo->gestoreCartellaReportCommesse->spostaCartella(passo == 1 ? primaSede : secondaSede)
                   ? 'm'
                   : 'x';
    });
    const pid_t pidPrimo = altro.pid();
    const std::string bloccoPrima = primaSede + "/ReportCommesse/" + bloccoCartelle::nomeFile;
    const std::string bloccoSeconda = secondaSede + "/ReportCommesse/" + bloccoCartelle::nomeFile;
    std::unique_ptr<os::BloccoFile> blocco;
    os::Occupante chi;

    ASSERT_EQ(altro.avanti(), 'm');
    EXPECT_EQ(os::BloccoFile::prendi(bloccoPrima, blocco, chi), os::EsitoBlocco::occupato);
    EXPECT_EQ(chi.processo, std::to_string(pidPrimo));
    ASSERT_EQ(altro.avanti(), 'm');
    EXPECT_EQ(os::BloccoFile::prendi(bloccoSeconda, blocco, chi), os::EsitoBlocco::occupato);
    ASSERT_EQ(os::BloccoFile::prendi(bloccoPrima, blocco, chi), os::EsitoBlocco::preso);
    blocco.reset();

    // A program of another data folder whose location file names that
    // folder (a shared drive, settings copied by hand) stops before it.
    setenv("XDG_DATA_HOME", tmp.sotto("altro").c_str(), 1);
    ASSERT_TRUE(avvia()->inizializza());
    prova::scriviFile(tmp.sotto("altro/Ferrolan/ReportCommesse/percorsoCartella.itsl"),
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Impostazioni>\r\n\t<percorsoCartella>" +
                          secondaSede + "/ReportCommesse</percorsoCartella>\r\n</Impostazioni>\r\n");
    const auto prima = prova::istantaneaCartella(secondaSede, true);
    classTotale* secondo = avvia();
    EXPECT_FALSE(secondo->inizializza());
    EXPECT_TRUE(secondo->avvioRifiutato);
    EXPECT_EQ(testi(secondo), std::vector<std::string>{inUso(secondo, secondaSede + "/ReportCommesse", pidPrimo)});
    EXPECT_EQ(secondo->gestoreCartellaZuvidiVA, nullptr);
    EXPECT_EQ(secondo->listaGas, nullptr);
    EXPECT_EQ(prova::istantaneaCartella(secondaSede, true), prima);
}

TEST_F(UnProgrammaPerCartellaTest, WithoutLocksOnTheDiskTheUserIsToldOnceAndTheProgramGoesOn) {
    os::guasti::blocchiNonSupportati(true);
    classTotale* t = avvia();
    const bool avviato = t->inizializza();
    const std::vector<std::string> allAvvio = testi(t);
    t->gestoreMessaggi->svuota();
    ASSERT_TRUE(os::creaCartella(tmp.sotto("condivisa")));
    const bool spostata = avviato && t->gestoreCartellaReportCommesse->spostaCartella(tmp.sotto("condivisa"));
    os::guasti::blocchiNonSupportati(false);

    ASSERT_TRUE(avviato);
    const std::string avviso = t->gestoreLingua->traduci("BLOCCO_NON_SUPPORTATO");
    EXPECT_NE(avviso, "BLOCCO_NON_SUPPORTATO");
    EXPECT_EQ(allAvvio, std::vector<std::string>{avviso + "\n" + dati()});
    EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), t->gestoreLingua->traduci("ATTENZIONE"));
    EXPECT_NE(t->listaGas, nullptr);
    // A folder moved there is named too, and moved all the same.
    EXPECT_TRUE(spostata);
    EXPECT_EQ(testi(t), std::vector<std::string>{avviso + "\n" + tmp.sotto("condivisa/ReportCommesse")});
    EXPECT_EQ(t->gestoreCartellaReportCommesse->percorsoCartella, tmp.sotto("condivisa/ReportCommesse"));
}

// A lock file that is not a regular file the program can lock (replaced by
// a link, or by a folder) would let a second program run beside this one:
// the start stops, naming it, and the link's target is left alone. That
// holds for the data folder's lock and for a moved folder's.
TEST_F(UnProgrammaPerCartellaTest, ALockFileThatIsALinkOrAFolderStopsTheStart) {
    ASSERT_TRUE(avvia()->inizializza());
    ASSERT_TRUE(os::creaCartella(tmp.sotto("disco")));
    ASSERT_TRUE(totale->gestoreCartellaModuli->spostaCartella(tmp.sotto("disco")));
    const std::string bersaglio = tmp.sotto("bersaglio.txt");
    prova::scriviFile(bersaglio, "di qualcun altro");
    struct Caso {
        std::string cartella;
        bool collegamento;  // else a folder
        const char* motivo;  // the key of the cause the message says
    };
    // The data folder's last: its lock file, made anew, is not the one this
    // process holds, and the start would take it before a moved folder's.
    const Caso casi[] = {{tmp.sotto("disco/Moduli"), true, "MOTIVO_COLLEGAMENTO"},
                         {tmp.sotto("disco/Moduli"), false, "MOTIVO_PERMESSO"},
                         {dati(), true, "MOTIVO_COLLEGAMENTO"},
                         {dati(), false, "MOTIVO_PERMESSO"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cartella + (c.collegamento ? " link" : " folder"));
        const std::string blocco = c.cartella + "/" + bloccoCartelle::nomeFile;
        ASSERT_TRUE(fs::remove(blocco));
        if (c.collegamento)
            fs::create_symlink(bersaglio, blocco);
        else
            fs::create_directory(blocco);
        const auto prima = prova::istantaneaCartella(tmp.percorso(), true);

        classTotale* t = avvia();
        EXPECT_FALSE(t->inizializza());
        EXPECT_TRUE(t->avvioRifiutato);
        ASSERT_FALSE(testi(t).empty());
        EXPECT_EQ(testi(t).back(), t->gestoreLingua->traduci("BLOCCO_NON_PRESO") + "\n" + blocco + ": " +
                                       t->gestoreLingua->traduci(c.motivo));
        EXPECT_EQ(t->gestoreMessaggi->getTitolo(testi(t).size() - 1), t->gestoreLingua->traduci("ERRORE"));
        EXPECT_EQ(t->listaGas, nullptr);
        EXPECT_EQ(prova::istantaneaCartella(tmp.percorso(), true), prima);
        EXPECT_EQ(prova::leggiFile(bersaglio), "di qualcun altro");

        fs::remove(blocco);
        prova::scriviFile(blocco, "");
    }
    // With a lock file again, the start goes on.
    classTotale* t = avvia();
    EXPECT_TRUE(t->inizializza()) << (testi(t).empty() ? "" : testi(t).front());
    // Every text of the folders' locks and of a refused start is Italian.
    for (const char* chiave : {"CARTELLA_IN_USO", "CARTELLA_IN_USO_DA", "BLOCCO_NON_SUPPORTATO", "BLOCCO_NON_PRESO",
                               "CARTELLA_DATI_NOME_NON_VALIDO", "PREPARAZIONE_DATI_FALLITA",
                               "FILE_POSIZIONE_DANNEGGIATO", "CARTELLA_USATA", "CARTELLA_SCELTA_NON_USABILE"})
        EXPECT_NE(t->gestoreLingua->traduci(chiave), chiave);
}

// A data folder copied whole from one where an older program had recorded
// each folder's default place in its location file, started alone, names each of those location files once, removes it, and reads and
// saves its own records only: the original is left as it was.
TEST_F(UnProgrammaPerCartellaTest, ACopiedDataFolderStartedAloneWorksOnItsOwnRecords) {
    classTotale* originale = avvia();
    ASSERT_TRUE(originale->inizializza());
    ASSERT_TRUE(salvaGas(originale, "Argon"));
    const std::string copia = tmp.sotto("copia");
    copiaIntera(copia);
    const auto prima = prova::istantaneaCartella(dati(), false);

    avvioDellaCopia(copia);
    ASSERT_TRUE(salvaGas(totale, "Elio"));
    EXPECT_EQ(nomiGas(totale), (std::vector<std::string>{"Argon", "Elio"}));
    EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(dati(), false)), std::vector<std::string>{});

    // Told once: the next start of the copy says nothing.
    classTotale* ancora = avvia();
    ASSERT_TRUE(ancora->inizializza());
    EXPECT_TRUE(testi(ancora).empty()) << testi(ancora).front();
    EXPECT_EQ(nomiGas(ancora), (std::vector<std::string>{"Argon", "Elio"}));
}

// The same copy started while the program runs on the original, in another
// process: each saves its own records. Every managed folder in use is
// locked, inside the data folder too, so a start that reaches one of them
// by another path (a link to it named by a location file) is refused,
// naming the folder and who holds it.
TEST_F(UnProgrammaPerCartellaTest, ACopyStartedBesideTheProgramOnTheOriginalSavesItsOwnRecords) {
    classTotale* primo = nullptr;
    prova::AltroProcesso altro([&](int passo) {
        if (!inCorso(primo)) return 'x';
        return salvaGas(primo, passo == 1 ? "Argon" : "Neon") ? 's' : 'x';
    });
    const pid_t pidPrimo = altro.pid();
    ASSERT_EQ(altro.avanti(), 's');
    for (const char* nome : gestoreCartella::nomiCartelle) {
        std::unique_ptr<os::BloccoFile> blocco;
        os::Occupante chi;
        EXPECT_EQ(os::BloccoFile::prendi(dati() + "/" + nome + "/" + bloccoCartelle::nomeFile, blocco, chi),
                  os::EsitoBlocco::occupato)
            << nome;
        EXPECT_EQ(chi.processo, std::to_string(pidPrimo));
    }
    const std::string copia = tmp.sotto("copia");
    copiaIntera(copia);

    avvioDellaCopia(copia);
    ASSERT_TRUE(salvaGas(totale, "Elio"));
    ASSERT_EQ(altro.avanti(), 's');

    // A third data folder whose job reports are a link to the original's.
    const std::string condivisa = tmp.sotto("condivisa");
    fs::create_directories(condivisa);
    fs::create_directory_symlink(dati() + "/ReportCommesse", condivisa + "/ReportCommesse");
    setenv("XDG_DATA_HOME", tmp.sotto("terza").c_str(), 1);
    ASSERT_TRUE(avvia()->inizializza());
    scriviPosizione(tmp.sotto("terza/Ferrolan/ReportCommesse/percorsoCartella.itsl"), condivisa + "/ReportCommesse");
    const auto prima = prova::istantaneaCartella(dati(), false);
    classTotale* terza = avvia();
    EXPECT_FALSE(terza->inizializza());
    EXPECT_EQ(testi(terza), std::vector<std::string>{inUso(terza, condivisa + "/ReportCommesse", pidPrimo)});
    EXPECT_EQ(terza->listaGas, nullptr);
    EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(dati(), false)), std::vector<std::string>{});
    altro.attendi();

    setenv("XDG_DATA_HOME", tmp.percorso().c_str(), 1);
    classTotale* dellOriginale = avvia();
    ASSERT_TRUE(dellOriginale->inizializza());
    EXPECT_EQ(nomiGas(dellOriginale), (std::vector<std::string>{"Argon", "Neon"}));
    setenv("XDG_DATA_HOME", copia.c_str(), 1);
    classTotale* dellaCopia = avvia();
    ASSERT_TRUE(dellaCopia->inizializza());
    EXPECT_EQ(nomiGas(dellaCopia), (std::vector<std::string>{"Argon", "Elio"}));
}

}  // namespace

// A data folder copied whole while a save in it had been cut short (its
// journal left in the archive, a file written half), then started while the
// program runs on the original and after it ended. A journal naming its
// files relative to the data folder, as this program writes it, puts back
// the copy's own files and the start says which; one naming full paths, as
// an older program wrote it, names the original's files: it is refused whole,
// named and set aside, touching nothing. Either way the original stays byte
// for byte as it was.
TEST_F(UnProgrammaPerCartellaTest, ACopyMadeWhileASaveWasCutShortPutsBackOnlyItsOwnFiles) {
    classTotale* primo = nullptr;
    prova::AltroProcesso altro([&](int) {
        if (!inCorso(primo)) return 'x';
        return salvaGas(primo, "Argon") ? 's' : 'x';
    });
    ASSERT_EQ(altro.avanti(), 's');
    const std::string archivio = dati() + "/dati/Archivio";
    const std::string prima = prova::leggiFile(archivio + "/Gas.itsl");
    ASSERT_NE(prima.find("Argon"), std::string::npos);
    int n = 0;
    for (const bool accanto : {true, false}) {
        if (!accanto) altro.attendi();
        for (const bool percorsiInteri : {false, true}) {
            SCOPED_TRACE(std::string(accanto ? "beside the original, " : "alone, ") +
                         (percorsiInteri ? "full paths" : "relative paths"));
            // The original as the kill left it, copied whole; then put back
            // by its own start, as the user's next start there does.
            const std::string diario = archivio + "/.salvataggioInCorso";
            const std::string radice = percorsiInteri ? archivio : "dati/Archivio";
            prova::scriviFile(diario + "/1", prima);
            prova::scriviFile(diario + "/indice",
                              "copia\t1\t" + radice + "/Gas.itsl\nassente\t\t" + radice + "/Nuovo.itsl\n");
            prova::scriviFile(archivio + "/Gas.itsl", "a meta");
            prova::scriviFile(archivio + "/Nuovo.itsl", "nuovo");
            const std::string copia = tmp.sotto("copia" + std::to_string(++n));
            copiaIntera(copia);
            fs::remove_all(diario);
            fs::remove(archivio + "/Nuovo.itsl");
            prova::scriviFile(archivio + "/Gas.itsl", prima);
            const auto originale = prova::istantaneaCartella(dati(), false);

            classTotale* c = avvia();
            ASSERT_TRUE(c->inizializza());
            EXPECT_EQ(prova::differenze(originale, prova::istantaneaCartella(dati(), false)),
                      std::vector<std::string>{});
            const std::string archivioCopia = copia + "/Ferrolan/dati/Archivio";
            const std::string diarioCopia = archivioCopia + "/.salvataggioInCorso";
            const std::string atteso =
                percorsiInteri ? c->gestoreLingua->traduci("REGISTRO_RIFIUTATO") + "\n" + diarioCopia
                               : c->gestoreLingua->traduci("SALVATAGGI_NON_TENUTI") + "\n- " +
                                     c->gestoreLingua->traduci("NON_TENUTO_GAS") + "\n- dati/Archivio/Nuovo.itsl";
            std::size_t detti = 0;
            for (const std::string& testo : testi(c)) detti += testo.compare(0, atteso.size(), atteso) == 0;
            EXPECT_EQ(detti, 1u) << ::testing::PrintToString(testi(c));
            EXPECT_FALSE(prova::esiste(diarioCopia));
            if (percorsiInteri) {
                EXPECT_TRUE(prova::esiste(diarioCopia + ".rifiutato/indice"));
                EXPECT_EQ(prova::leggiFile(archivioCopia + "/Gas.itsl"), "a meta");
                EXPECT_TRUE(prova::esiste(archivioCopia + "/Nuovo.itsl"));
            } else {
                EXPECT_EQ(prova::leggiFile(archivioCopia + "/Gas.itsl"), prima);
                EXPECT_FALSE(prova::esiste(archivioCopia + "/Nuovo.itsl"));
                EXPECT_EQ(nomiGas(c), std::vector<std::string>{"Argon"});
            }
            setenv("XDG_DATA_HOME", tmp.percorso().c_str(), 1);
            if (HasFailure()) return;
        }
    }
}
