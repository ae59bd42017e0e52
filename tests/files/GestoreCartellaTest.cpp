// The data-folder managers: location and manifest, the journal, and the
// move, backup and restore of the four folders.

#include "support/ConNucleoAvviato.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "platform/os/Sistema.h"

#include <ctime>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string dichiarazione = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

class GestoreCartellaTest : public prova::ConNucleoAvviato {
protected:
    void SetUp() override {
        prova::ConNucleoAvviato::SetUp();
        if (HasFatalFailure()) return;
        dati = t->gestoreCartellaDati;
        prova::scriviFile(dati->percorsoCartella + "/Archivio/2026/commessa.xml", "commessa");
        prova::scriviFile(dati->percorsoCartella + "/logo.jpg", "logo");
        prova::scriviFile(dati->percorsoCartella + "/estraneo.txt", "non in elenco");
        prova::scriviFile(t->gestoreCartellaReportCommesse->percorsoCartella + "/2026_1/dop.pdf",
                          "pdf");
    }
    std::string traduci(const std::string& chiave) { return t->gestoreLingua->traduci(chiave); }
    gestoreMessaggi& messaggi() { return *t->gestoreMessaggi; }
    std::vector<std::string> testi() {
        std::vector<std::string> v;
        for (std::size_t i = 0; i < messaggi().numeroMessaggi(); ++i)
            v.push_back(messaggi().getTesto(i));
        return v;
    }
    // One journal line naming `percorso`.
    static void rigaGiornale(const std::string& riga, const std::string& operazione,
                             const std::string& percorso) {
        const std::regex forma("In data \\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d eseguito (.*) su percorso \"(.*)\"");
        std::smatch m;
        ASSERT_TRUE(std::regex_match(riga, m, forma)) << riga;
        EXPECT_EQ(m[1].str(), operazione);
        EXPECT_EQ(m[2].str(), percorso);
    }
    gestoreCartella* dati = nullptr;
};

TEST_F(GestoreCartellaTest, MoveCarriesTheListedItemsAndBlocksSaves) {
    const std::string vecchia = dati->percorsoCartella;
    const std::string nuovoPadre = tmp.sotto("altrove");
    ASSERT_TRUE(os::creaCartella(nuovoPadre));
    ASSERT_TRUE(dati->spostaCartella(nuovoPadre));
    const std::string nuova = nuovoPadre + "/dati";

    EXPECT_EQ(dati->percorsoCartella, nuova);
    EXPECT_EQ(prova::leggiFile(nuova + "/Archivio/2026/commessa.xml"), "commessa");
    EXPECT_EQ(prova::leggiFile(nuova + "/logo.jpg"), "logo");
    EXPECT_TRUE(os::eFile(nuova + "/impostazioni.itsl"));
    EXPECT_FALSE(prova::esiste(nuova + "/estraneo.txt"));
    // The old place keeps what the list does not name and the set-aside files.
    EXPECT_FALSE(prova::esiste(vecchia + "/Archivio"));
    EXPECT_EQ(prova::leggiFile(vecchia + "/logo_deleted.jpg"), "logo");
    EXPECT_EQ(prova::leggiFile(vecchia + "/estraneo.txt"), "non in elenco");
    EXPECT_EQ(prova::leggiFile(vecchia + "/percorsoCartella.itsl"),
              dichiarazione + "<Impostazioni>\r\n\t<percorsoCartella>" + nuova +
                  "</percorsoCartella>\r\n</Impostazioni>\r\n");
    const std::vector<std::string> giornale = dati->leggiLogBackup();
    ASSERT_EQ(giornale.size(), 1u);
    rigaGiornale(giornale[0], "Modifica Percorso", nuova);
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);

    // The services still point at the old folder until the program restarts.
    EXPECT_TRUE(t->salvataggiBloccati());
    EXPECT_TRUE(t->gestoreXML->salvataggiBloccati());
    EXPECT_FALSE(t->salvaImpostazioni());

    // The next start finds the folder at its new place.
    classTotale* dopo = new classTotale();
    ASSERT_TRUE(dopo->inizializza());
    EXPECT_EQ(dopo->gestoreCartellaDati->percorsoCartella, nuova);
}

TEST_F(GestoreCartellaTest, MoveOfAnotherFolderLeavesSavesOpen) {
    gestoreCartella* report = t->gestoreCartellaReportCommesse;
    ASSERT_TRUE(report->spostaCartella(tmp.percorso()));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("ReportCommesse/2026_1/dop.pdf")), "pdf");
    EXPECT_FALSE(prova::esiste(tmp.sotto("Ferrolan/ReportCommesse/2026_1")));
    EXPECT_TRUE(prova::esiste(tmp.sotto("Ferrolan/ReportCommesse/percorsoCartella.itsl")));
    EXPECT_FALSE(t->salvataggiBloccati());
}

TEST_F(GestoreCartellaTest, MoveIsRefusedWhenTheTargetExists) {
    const std::string vecchia = dati->percorsoCartella;
    ASSERT_TRUE(os::creaCartella(tmp.sotto("altrove")));
    ASSERT_TRUE(os::creaCartella(tmp.sotto("altrove/dati")));
    EXPECT_FALSE(dati->spostaCartella(tmp.sotto("altrove")));
    EXPECT_EQ(testi(), (std::vector<std::string>{traduci("Esiste gia la cartella") + "\n" +
                                                 tmp.sotto("altrove/dati")}));
    EXPECT_EQ(messaggi().getTitolo(0), traduci("GESTORE_CARTELLE_MESS"));
    EXPECT_EQ(dati->percorsoCartella, vecchia);
    EXPECT_TRUE(prova::esiste(vecchia + "/Archivio/2026/commessa.xml"));
    EXPECT_FALSE(t->salvataggiBloccati());
}

TEST_F(GestoreCartellaTest, MoveIntoTheFolderItselfIsRefused) {
    const std::string vecchia = dati->percorsoCartella;
    EXPECT_FALSE(dati->spostaCartella(vecchia + "/Archivio"));
    EXPECT_EQ(messaggi().numeroMessaggi(), 1u);
    EXPECT_FALSE(prova::esiste(vecchia + "/Archivio/dati"));
    EXPECT_EQ(prova::leggiFile(vecchia + "/Archivio/2026/commessa.xml"), "commessa");
}

TEST_F(GestoreCartellaTest, FailedMoveIsRolledBack) {
    const std::string vecchia = dati->percorsoCartella;
    const std::string localizzazione = prova::leggiFile(vecchia + "/percorsoCartella.itsl");
    // A file already holds the new folder's name: nothing can be copied there.
    prova::scriviFile(tmp.sotto("altrove/dati"), "occupato");
    EXPECT_FALSE(dati->spostaCartella(tmp.sotto("altrove")));

    EXPECT_EQ(dati->percorsoCartella, vecchia);
    EXPECT_EQ(prova::leggiFile(vecchia + "/percorsoCartella.itsl"), localizzazione);
    EXPECT_EQ(prova::leggiFile(vecchia + "/Archivio/2026/commessa.xml"), "commessa");
    EXPECT_EQ(prova::leggiFile(vecchia + "/logo.jpg"), "logo");
    EXPECT_EQ(prova::leggiFile(tmp.sotto("altrove/dati")), "occupato");
    const std::vector<std::string> t = testi();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[0], traduci("Impossibile copiare la cartella dati"));
    EXPECT_EQ(messaggi().getTitolo(1), "");
    EXPECT_TRUE(dati->leggiLogBackup().empty());
    EXPECT_FALSE(totale->salvataggiBloccati());
}

TEST_F(GestoreCartellaTest, BackupOfAllFourIntoOneDatedFolder) {
    const std::string destinazione = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(destinazione));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, destinazione));
    const std::string backup =
        destinazione + "/" + dataCompatta(std::time(nullptr)) + "_backupFerrolan";
    EXPECT_EQ(gestoreCartella::cartellaBackup(destinazione), backup);

    EXPECT_EQ(prova::leggiFile(backup + "/dati/Archivio/2026/commessa.xml"), "commessa");
    EXPECT_EQ(prova::leggiFile(backup + "/dati/logo.jpg"), "logo");
    EXPECT_TRUE(os::eFile(backup + "/dati/impostazioni.itsl"));
    EXPECT_FALSE(prova::esiste(backup + "/dati/estraneo.txt"));
    EXPECT_FALSE(prova::esiste(backup + "/dati/logBackup.txt"));
    EXPECT_EQ(prova::leggiFile(backup + "/ReportCommesse/2026_1/dop.pdf"), "pdf");
    EXPECT_FALSE(prova::esiste(backup + "/ReportCommesse/percorsoCartella.itsl"));
    EXPECT_TRUE(os::eCartella(backup + "/ZuvidiVA"));
    EXPECT_TRUE(os::eCartella(backup + "/Moduli"));
    for (gestoreCartella* g : gestoreCartella::gestoriInOrdine(t)) {
        SCOPED_TRACE(g->nome);
        const std::vector<std::string> giornale = g->leggiLogBackup();
        ASSERT_EQ(giornale.size(), 1u);
        rigaGiornale(giornale[0], "Backup", backup + "/" + g->nome);
    }
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);

    // The same day again: refused by the first manager, the others untouched.
    EXPECT_FALSE(gestoreCartella::esportaTutti(t, destinazione));
    EXPECT_EQ(testi(), (std::vector<std::string>{traduci("Impossibile esportare i dati:") + "\n" +
                                                 traduci("esiste gia la cartella") + " " +
                                                 backup + "/dati"}));
    EXPECT_EQ(t->gestoreCartellaZuvidiVA->leggiLogBackup().size(), 1u);
    EXPECT_EQ(dati->leggiLogBackup().size(), 1u);
}

TEST_F(GestoreCartellaTest, RestoreCopiesBackAndBlocksSaves) {
    const std::string destinazione = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(destinazione));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, destinazione));
    const std::string backup = gestoreCartella::cartellaBackup(destinazione);
    const std::string corrente = dati->percorsoCartella;
    prova::scriviFile(corrente + "/Archivio/2026/commessa.xml", "modificata");
    prova::scriviFile(corrente + "/Archivio/2026/nuova.xml", "solo qui");
    os::impostaDataModifica(backup + "/dati/logo.jpg", 1000000000);

    ASSERT_TRUE(gestoreCartella::importaTutti(t, backup));
    EXPECT_EQ(prova::leggiFile(corrente + "/Archivio/2026/commessa.xml"), "commessa");
    EXPECT_EQ(prova::leggiFile(corrente + "/Archivio/2026/nuova.xml"), "solo qui");
    // Restored files carry the time of the restore.
    EXPECT_GT(os::dataModifica(corrente + "/logo.jpg"), std::time(nullptr) - 60);
    const std::vector<std::string> giornale = dati->leggiLogBackup();
    ASSERT_EQ(giornale.size(), 2u);
    rigaGiornale(giornale[1], "Restore", backup + "/dati");
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);
    EXPECT_TRUE(t->salvataggiBloccati());
}

TEST_F(GestoreCartellaTest, RestoreTouchesNothingUnlessAllFourFoldersAreThere) {
    const std::string destinazione = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(destinazione));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, destinazione));
    const std::string backup = gestoreCartella::cartellaBackup(destinazione);
    ASSERT_TRUE(t->gestoreFile->cancellaCartella(backup + "/Moduli", false));
    prova::scriviFile(dati->percorsoCartella + "/Archivio/2026/commessa.xml", "modificata");

    EXPECT_FALSE(gestoreCartella::importaTutti(t, backup));
    EXPECT_EQ(prova::leggiFile(dati->percorsoCartella + "/Archivio/2026/commessa.xml"),
              "modificata");
    EXPECT_EQ(testi(), (std::vector<std::string>{traduci("Impossibile importare i dati:") + "\n" +
                                                 traduci("la cartella") + " " + backup +
                                                 "/Moduli" + traduci(" non esiste!")}));
    EXPECT_EQ(dati->leggiLogBackup().size(), 1u);
    EXPECT_FALSE(t->salvataggiBloccati());
}

TEST_F(GestoreCartellaTest, JournalKeepsItsContentAndGainsOneLine) {
    const std::string vecchio = "riga scritta a mano\r\naltra\r\n";
    prova::scriviFile(dati->percorsoLogBackup(), vecchio);
    dati->registraOperazione("Backup", "/dove");
    const std::string contenuto = prova::leggiFile(dati->percorsoLogBackup());
    ASSERT_EQ(contenuto.compare(0, vecchio.size(), vecchio), 0);
    EXPECT_EQ(contenuto.substr(contenuto.size() - 2), "\r\n");
    const std::vector<std::string> righe = dati->leggiLogBackup();
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0], "riga scritta a mano");
    rigaGiornale(righe[2], "Backup", "/dove/dati");
}

// A manager of a folder whose manifest the test writes into a program folder
// of its own.
TEST_F(GestoreCartellaTest, ManifestLocationAppliesAtTheFirstStartOnly) {
    const std::string programma = tmp.sotto("programma");
    t->percorsoProgramma = programma;
    const std::string primo = tmp.sotto("primo");
    ASSERT_TRUE(os::creaCartella(primo));
    prova::scriviFile(programma + "/prova/GestoreCartellaDati.itsl",
                      dichiarazione + "<Impostazioni>\r\n\t<percorsoCartella>" + primo +
                          "</percorsoCartella>\r\n\t<fileDaSpostare>a\\b\\</fileDaSpostare>\r\n"
                          "\t<fileDaSpostare/>\r\n\t<fileDaSpostare>c.txt</fileDaSpostare>\r\n"
                          "</Impostazioni>\r\n");
    prova::scriviFile(programma + "/prova/a/b/x.txt", "x");
    prova::scriviFile(programma + "/prova/c.txt", "c");
    gestoreCartella g(t, "prova");
    EXPECT_EQ(g.percorsoCartella, primo);
    EXPECT_EQ(g.fileDaSpostare, (std::vector<std::string>{"a/b/", "c.txt"}));
    // The refresh from the installation copied the listed items.
    EXPECT_EQ(prova::leggiFile(primo + "/a/b/x.txt"), "x");
    EXPECT_EQ(prova::leggiFile(primo + "/c.txt"), "c");

    prova::scriviFile(programma + "/prova/GestoreCartellaDati.itsl",
                      dichiarazione + "<Impostazioni><percorsoCartella>" + tmp.sotto("secondo") +
                          "</percorsoCartella></Impostazioni>\r\n");
    gestoreCartella dopo(t, "prova");
    EXPECT_EQ(dopo.percorsoCartella, primo);
    EXPECT_TRUE(dopo.fileDaSpostare.empty());
}

TEST_F(GestoreCartellaTest, ManifestEntriesReachingOutsideTheFolderAreLeftOut) {
    t->percorsoProgramma = tmp.sotto("programma");
    prova::scriviFile(t->percorsoProgramma + "/prova/GestoreCartellaDati.itsl",
                      dichiarazione + "<Impostazioni>\r\n"
                                      "\t<fileDaSpostare>..\\fuori.txt</fileDaSpostare>\r\n"
                                      "\t<fileDaSpostare>/assoluta/</fileDaSpostare>\r\n"
                                      "\t<fileDaSpostare>a/../../fuori.txt</fileDaSpostare>\r\n"
                                      "\t<fileDaSpostare>./c.txt</fileDaSpostare>\r\n"
                                      "\t<fileDaSpostare>../*</fileDaSpostare>\r\n"
                                      "\t<fileDaSpostare>c.txt</fileDaSpostare>\r\n"
                                      "\t<fileDaSpostare>a\\b\\</fileDaSpostare>\r\n"
                                      "</Impostazioni>\r\n");
    gestoreCartella g(t, "prova");
    EXPECT_EQ(g.fileDaSpostare, (std::vector<std::string>{"c.txt", "a/b/"}));

    // A move takes nothing from the folder's parent.
    const std::string fuori = t->percorsoDati + "/fuori.txt";
    prova::scriviFile(fuori, "di un altro");
    prova::scriviFile(g.percorsoCartella + "/c.txt", "c");
    ASSERT_TRUE(os::creaCartella(tmp.sotto("altrove")));
    ASSERT_TRUE(g.spostaCartella(tmp.sotto("altrove")));
    EXPECT_EQ(prova::leggiFile(fuori), "di un altro");
    EXPECT_FALSE(prova::esiste(tmp.sotto("altrove/fuori.txt")));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("altrove/prova/c.txt")), "c");
}

// With nothing to copy, only the target folder tells whether the move or the
// backup happened.
TEST_F(GestoreCartellaTest, MoveAndBackupFailWhenTheTargetFolderCannotBeMade) {
    gestoreCartella g(t, "vuota");
    ASSERT_TRUE(g.fileDaSpostare.empty());
    const std::string vecchia = g.percorsoCartella;
    const std::string localizzazione = prova::leggiFile(vecchia + "/percorsoCartella.itsl");
    const std::string manca = tmp.sotto("manca");

    EXPECT_FALSE(g.spostaCartella(manca));
    EXPECT_EQ(g.percorsoCartella, vecchia);
    EXPECT_EQ(prova::leggiFile(vecchia + "/percorsoCartella.itsl"), localizzazione);
    EXPECT_EQ(testi(), (std::vector<std::string>{traduci("Impossibile copiare la cartella dati"),
                                                 "impossibile creare la cartella " + manca +
                                                     "/vuota"}));
    EXPECT_EQ(messaggi().getTitolo(0), traduci("GESTORE_CARTELLE_MESS"));
    EXPECT_EQ(messaggi().getTitolo(1), "");

    messaggi().svuota();
    EXPECT_FALSE(g.esportaDati(manca));
    const std::string backup = gestoreCartella::cartellaBackup(manca);
    EXPECT_EQ(testi(), (std::vector<std::string>{traduci("Impossibile copiare la cartella dati"),
                                                 "impossibile creare la cartella " + backup,
                                                 "impossibile creare la cartella " + backup +
                                                     "/vuota"}));
    EXPECT_TRUE(g.leggiLogBackup().empty());
    EXPECT_FALSE(prova::esiste(manca));
}

TEST_F(GestoreCartellaTest, CopyOfAnEmptyListCreatesNothing) {
    gestoreCartella g(t, "vuota");
    EXPECT_TRUE(g.fileDaSpostare.empty());
    EXPECT_TRUE(g.copiaFileDaSpostare(dati->percorsoCartella, tmp.sotto("copia"), false, false));
    EXPECT_FALSE(prova::esiste(tmp.sotto("copia")));
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);
}

}  // namespace
