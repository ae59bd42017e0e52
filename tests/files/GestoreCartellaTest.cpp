// The data-folder managers: location and manifest, the journal, and the
// move, backup and restore of the four folders.

#include "support/ConNucleoAvviato.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"
#include "support/Limiti.h"
#include "support/NomiNonValidi.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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
    classTotale* dopo = prova::finoAllUscita(new classTotale());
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
    // One message names the folder, both places, and what failed with why.
    const std::vector<std::string> t = testi();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].find(traduci("COPIA_CARTELLA_FALLITA") + " dati\n" + traduci("COPIA_DA") + " " + vecchia + "\n" +
                        traduci("COPIA_IN") + " " + tmp.sotto("altrove/dati") + "\n"),
              0u)
        << t[0];
    EXPECT_NE(t[0].find(": " + traduci("MOTIVO_GIA_ESISTENTE")), std::string::npos) << t[0];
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
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("RESTORE_SUCCESSO")});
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

// A hidden name is a file of the user's like any other: a backup, a move and
// a restore carry it, or refuse naming it; only the program's own work
// files (a temporary file a killed write left, recorded as the program's,
// the lock file) stay out. A name that merely looks like a temporary file's
// is the user's.
TEST_F(GestoreCartellaTest, HiddenFilesTravelWithBackupMoveAndRestore) {
    gestoreCartella* zuvidiva = t->gestoreCartellaZuvidiVA;
    gestoreCartella* report = t->gestoreCartellaReportCommesse;
    const std::string certificati = zuvidiva->percorsoCartella + "/MaterialiBase/3";
    prova::scriviFile(certificati + "/.certificato.pdf", "%PDF certificato");
    prova::scriviFile(certificati + "/colata.pdf", "%PDF colata");
    prova::scriviTemporaneoLasciato(certificati + "/.colata.pdf~Ab12Cd", "scrittura interrotta");
    prova::scriviFile(certificati + "/.bozza~abc123", "dell'utente");
    prova::scriviFile(report->percorsoCartella + "/.indice", "in cima");
    prova::scriviFile(report->percorsoCartella + "/.bozze/2026_1.pdf", "%PDF bozza");
    const std::string chiavetta = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(chiavetta));

    ASSERT_TRUE(gestoreCartella::esportaTutti(t, chiavetta));
    const std::string backup = gestoreCartella::cartellaBackup(chiavetta);
    EXPECT_EQ(prova::leggiFile(backup + "/ZuvidiVA/MaterialiBase/3/.certificato.pdf"), "%PDF certificato");
    EXPECT_EQ(prova::leggiFile(backup + "/ZuvidiVA/MaterialiBase/3/colata.pdf"), "%PDF colata");
    EXPECT_FALSE(prova::esiste(backup + "/ZuvidiVA/MaterialiBase/3/.colata.pdf~Ab12Cd"));
    EXPECT_EQ(prova::leggiFile(backup + "/ZuvidiVA/MaterialiBase/3/.bozza~abc123"), "dell'utente");
    EXPECT_EQ(prova::leggiFile(backup + "/ReportCommesse/.indice"), "in cima");
    EXPECT_EQ(prova::leggiFile(backup + "/ReportCommesse/.bozze/2026_1.pdf"), "%PDF bozza");
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);

    const std::string vecchiaZ = zuvidiva->percorsoCartella;
    const std::string vecchiaR = report->percorsoCartella;
    ASSERT_TRUE(os::creaCartella(tmp.sotto("altrove")));
    ASSERT_TRUE(zuvidiva->spostaCartella(tmp.sotto("altrove")));
    ASSERT_TRUE(report->spostaCartella(tmp.sotto("altrove")));
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);
    EXPECT_EQ(prova::leggiFile(tmp.sotto("altrove/ZuvidiVA/MaterialiBase/3/.certificato.pdf")), "%PDF certificato");
    EXPECT_EQ(prova::leggiFile(tmp.sotto("altrove/ReportCommesse/.indice")), "in cima");
    EXPECT_EQ(prova::leggiFile(tmp.sotto("altrove/ReportCommesse/.bozze/2026_1.pdf")), "%PDF bozza");
    // Nothing of the user's stays at the old place: the folders went whole,
    // the top file was set aside as every moved file is.
    EXPECT_FALSE(prova::esiste(vecchiaZ + "/MaterialiBase"));
    EXPECT_FALSE(prova::esiste(vecchiaR + "/.bozze"));
    EXPECT_FALSE(prova::esiste(vecchiaR + "/.indice"));

    // A restore brings the hidden files back as the backup holds them.
    prova::scriviFile(tmp.sotto("altrove/ZuvidiVA/MaterialiBase/3/.certificato.pdf"), "cambiato");
    ASSERT_TRUE(gestoreCartella::importaTutti(t, backup));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("altrove/ZuvidiVA/MaterialiBase/3/.certificato.pdf")), "%PDF certificato");
}

// Backups and restores go on while the program holds its locks: a lock file
// is never carried into a backup, nor replaced by one a backup holds.
TEST_F(GestoreCartellaTest, BackupAndRestoreWorkWhileTheLocksAreHeld) {
    gestoreCartella* report = t->gestoreCartellaReportCommesse;
    ASSERT_TRUE(os::creaCartella(tmp.sotto("condivisa")));
    ASSERT_TRUE(report->spostaCartella(tmp.sotto("condivisa")));
    const std::string bloccoReport = tmp.sotto("condivisa/ReportCommesse/") + bloccoCartelle::nomeFile;
    const std::string bloccoDati = t->percorsoDati + "/" + bloccoCartelle::nomeFile;
    os::Identita prima;
    ASSERT_TRUE(os::identita(bloccoReport, prima));
    const std::string contenuto = prova::leggiFile(bloccoReport);
    EXPECT_EQ(contenuto, prova::leggiFile(bloccoDati));
    const std::string chiavetta = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(chiavetta));

    ASSERT_TRUE(gestoreCartella::esportaTutti(t, chiavetta));
    const std::string backup = gestoreCartella::cartellaBackup(chiavetta);
    for (const auto& voce : std::filesystem::recursive_directory_iterator(chiavetta))
        EXPECT_NE(voce.path().filename().string(), bloccoCartelle::nomeFile) << voce.path();
    EXPECT_EQ(prova::leggiFile(backup + "/ReportCommesse/2026_1/dop.pdf"), "pdf");

    // One that came with an older backup stays in the backup.
    prova::scriviFile(backup + "/ReportCommesse/" + bloccoCartelle::nomeFile, "un altro computer\n7\n");
    ASSERT_TRUE(gestoreCartella::importaTutti(t, backup));
    os::Identita dopo;
    ASSERT_TRUE(os::identita(bloccoReport, dopo));
    EXPECT_TRUE(dopo == prima);
    EXPECT_EQ(prova::leggiFile(bloccoReport), contenuto);
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("RESTORE_SUCCESSO")});
}

// The location file keeps every letter of a path the program can hold, and
// the next start reads the same path back.
TEST_F(GestoreCartellaTest, ALocationWithWindows1252LettersReadsBackTheSame) {
    const std::string padre = tmp.sotto("Societ\xE0 \x80 \x8A");
    ASSERT_TRUE(os::creaCartella(padre));
    ASSERT_TRUE(t->gestoreCartellaReportCommesse->spostaCartella(padre));
    EXPECT_EQ(prova::leggiFile(t->percorsoDati + "/ReportCommesse/percorsoCartella.itsl"),
              dichiarazione + "<Impostazioni>\r\n\t<percorsoCartella>" + padre +
                  "/ReportCommesse</percorsoCartella>\r\n</Impostazioni>\r\n");
    EXPECT_EQ(prova::leggiFile(tmp.sotto("Societ\xC3\xA0 \xE2\x82\xAC \xC5\xA0/ReportCommesse/2026_1/dop.pdf")), "pdf");
    classTotale* dopo = prova::finoAllUscita(new classTotale());
    ASSERT_TRUE(dopo->inizializza());
    EXPECT_EQ(dopo->gestoreCartellaReportCommesse->percorsoCartella, padre + "/ReportCommesse");
}

// A location file cut to nothing or mid-way: the next start names it and the
// folder it uses meanwhile, leaves it byte for byte as it is, and keeps it
// aside only when the user moves the folder again.
TEST_F(GestoreCartellaTest, ADamagedLocationFileIsNamedAndKeptUntilTheFolderMovesAgain) {
    ASSERT_TRUE(os::creaCartella(tmp.sotto("altrove")));
    ASSERT_TRUE(t->gestoreCartellaReportCommesse->spostaCartella(tmp.sotto("altrove")));
    const std::string file = t->percorsoDati + "/ReportCommesse/percorsoCartella.itsl";
    const std::string predefinita = t->percorsoDati + "/ReportCommesse";
    const std::string intero = prova::leggiFile(file);
    int n = 0;
    for (const std::string& danneggiato : {std::string(), intero.substr(0, intero.size() / 2)}) {
        SCOPED_TRACE("damaged file of " + std::to_string(danneggiato.size()) + " bytes");
        prova::scriviFile(file, danneggiato);
        classTotale* dopo = prova::finoAllUscita(new classTotale());
        totale = dopo;
        ASSERT_TRUE(dopo->inizializza());
        const gestoreLingua& lingua = *dopo->gestoreLingua;
        ASSERT_EQ(dopo->gestoreMessaggi->numeroMessaggi(), 1u);
        EXPECT_EQ(dopo->gestoreMessaggi->getTesto(0), lingua.traduci("FILE_POSIZIONE_DANNEGGIATO") + "\n" + file +
                                                          "\n" + lingua.traduci("CARTELLA_USATA") + "\n" +
                                                          predefinita);
        EXPECT_NE(lingua.traduci("FILE_POSIZIONE_DANNEGGIATO"), "FILE_POSIZIONE_DANNEGGIATO");
        EXPECT_EQ(dopo->gestoreCartellaReportCommesse->percorsoCartella, predefinita);
        EXPECT_EQ(prova::leggiFile(file), danneggiato);

        // Moved again: the new place is written, the damaged file kept.
        dopo->gestoreMessaggi->svuota();
        const std::string nuova = tmp.sotto("nuova" + std::to_string(++n));
        ASSERT_TRUE(os::creaCartella(nuova));
        ASSERT_TRUE(dopo->gestoreCartellaReportCommesse->spostaCartella(nuova));
        const std::string copia = file + (n == 1 ? ".danneggiato" : ".danneggiato2");
        EXPECT_EQ(prova::leggiFile(copia), danneggiato);
        EXPECT_EQ(prova::leggiFile(file), dichiarazione + "<Impostazioni>\r\n\t<percorsoCartella>" + nuova +
                                              "/ReportCommesse</percorsoCartella>\r\n</Impostazioni>\r\n");
        ASSERT_EQ(dopo->gestoreMessaggi->numeroMessaggi(), 1u);
        EXPECT_EQ(dopo->gestoreMessaggi->getTesto(0), lingua.traduci("FILE_ILLEGGIBILE_CONSERVATO") + " " + file +
                                                          " " + lingua.traduci("CONSERVATO_COME") + " " + copia);
    }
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

// The manifest is a file of the installation; its entries become paths
// inside the folder. Those that cannot are left out, and the user is told
// which, naming the manifest.
TEST_F(GestoreCartellaTest, ManifestEntriesThatAreNoPathInsideTheFolderAreNamedAndLeftOut) {
    t->percorsoProgramma = tmp.sotto("programma");
    const std::string manifesto = t->percorsoProgramma + "/prova/GestoreCartellaDati.itsl";
    std::filesystem::create_directories(t->percorsoProgramma + "/prova");
    for (const prova::NomeNonValido& c : prova::nomiNonValidi()) {
        SCOPED_TRACE(c.descrizione);
        // An XML text ends at a NUL; an empty entry names nothing.
        if (c.testo.empty() || c.testo.find('\0') != std::string::npos) continue;
        for (const std::string& voce : {c.testo, "a/" + c.testo, c.testo + "/"}) {
            XMLNode radice = XMLNode::createXMLTopNode("Impostazioni");
            radice.addChild("fileDaSpostare").addText(voce);
            radice.addChild("fileDaSpostare").addText("c.txt");
            ASSERT_TRUE(radice.writeToFile(manifesto));
            messaggi().svuota();
            gestoreCartella g(t, "prova");
            // "a/b" is a file of a subfolder, as the manifest may name.
            if (voce == "a/a/b" || voce == "a/b" || voce == "a/b/") {
                EXPECT_EQ(g.fileDaSpostare, (std::vector<std::string>{voce, "c.txt"}));
                EXPECT_TRUE(testi().empty());
                continue;
            }
            EXPECT_EQ(g.fileDaSpostare, std::vector<std::string>{"c.txt"}) << voce;
            EXPECT_EQ(testi(), std::vector<std::string>{traduci("VOCI_MANIFESTO_RIFIUTATE") + "\n" +
                                                        manifesto + "\n" + voce});
        }
    }
    EXPECT_NE(traduci("VOCI_MANIFESTO_RIFIUTATE"), "VOCI_MANIFESTO_RIFIUTATE");
}

// With nothing to copy, only the target folder tells whether the move or the
// backup happened.
TEST_F(GestoreCartellaTest, MoveAndBackupFailWhenTheTargetFolderCannotBeMade) {
    gestoreCartella g(t, "vuota");
    ASSERT_TRUE(g.fileDaSpostare.empty());
    const std::string vecchia = g.percorsoCartella;
    const std::string localizzazione = prova::leggiFile(vecchia + "/percorsoCartella.itsl");
    const std::string manca = tmp.sotto("manca");

    // The target is built under its working name beside the final one.
    EXPECT_FALSE(g.spostaCartella(manca));
    EXPECT_EQ(g.percorsoCartella, vecchia);
    EXPECT_EQ(prova::leggiFile(vecchia + "/percorsoCartella.itsl"), localizzazione);
    const auto copiaFallita = [&](const std::string& destinazione) {
        return traduci("COPIA_CARTELLA_FALLITA") + " vuota\n" + traduci("COPIA_DA") + " " + vecchia + "\n" +
               traduci("COPIA_IN") + " " + destinazione + "\nimpossibile creare la cartella " + destinazione + ": " +
               traduci("MOTIVO_MANCANTE");
    };
    EXPECT_EQ(testi(), std::vector<std::string>{copiaFallita(manca + "/vuota_incompleto")});
    EXPECT_EQ(messaggi().getTitolo(0), traduci("GESTORE_CARTELLE_MESS"));

    messaggi().svuota();
    EXPECT_FALSE(g.esportaDati(manca));
    const std::string backup = gestoreCartella::cartellaBackup(manca);
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("Impossibile esportare i dati:") + "\n" + backup +
                                                "\nimpossibile creare la cartella " + backup + "_incompleto: " +
                                                traduci("MOTIVO_MANCANTE")});
    EXPECT_TRUE(g.leggiLogBackup().empty());
    EXPECT_FALSE(prova::esiste(manca));
}

// A move or a backup that meets a full disk, at whichever of its writes
// before it stands, fails with a message that names the folder it worked on
// and says that the disk is full, in words: never a number, nor the English
// "error" of the system layer (the log keeps the number).
TEST_F(GestoreCartellaTest, MoveAndBackupOnAFullDiskSayItInWordsNamingTheFolder) {
    gestoreCartella* report = t->gestoreCartellaReportCommesse;
    const std::string casa = report->percorsoCartella;
    const std::string altrove = tmp.sotto("altrove");
    const std::string chiavetta = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(altrove));
    ASSERT_TRUE(os::creaCartella(chiavetta));
    const auto detto = [&](const std::string& nominata) {
        const std::vector<std::string> visti = testi();
        ASSERT_FALSE(visti.empty());
        EXPECT_NE(visti[0].find(nominata), std::string::npos) << visti[0];
        EXPECT_NE(visti[0].find(": " + traduci("MOTIVO_DISCO_PIENO")), std::string::npos) << visti[0];
        for (const std::string& testo : visti)
            EXPECT_FALSE(std::regex_search(testo, std::regex("\\berror\\b", std::regex::icase))) << testo;
    };

    // The move, at each write until the first it survives: undone, and told.
    const int mosse = prova::scritturaFallitaAOgniChiamata(
        [&] { return report->spostaCartella(altrove); },
        [&] {
            EXPECT_EQ(report->percorsoCartella, casa);
            detto("ReportCommesse");
        },
        [&] { messaggi().svuota(); });
    EXPECT_GT(mosse, 5);

    // The backup, at each of its writes (it changes nothing of the data: the
    // destination is emptied before each run); one it survives says nothing.
    const auto svuota = [&] {
        messaggi().svuota();
        for (const auto& voce : std::filesystem::directory_iterator(chiavetta)) std::filesystem::remove_all(voce);
    };
    os::guasti::fallisciAllaChiamata(1 << 30, os::ERRORE_DISCO_PIENO);
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, chiavetta));
    const int scritture = os::guasti::chiamateContate();
    os::guasti::annulla();
    int backup = 0;
    for (int chiamata = 1; chiamata <= scritture && !HasFailure(); ++chiamata) {
        SCOPED_TRACE("backup, write failing at call " + std::to_string(chiamata));
        svuota();
        os::guasti::fallisciAllaChiamata(chiamata, os::ERRORE_DISCO_PIENO);
        const bool riuscito = gestoreCartella::esportaTutti(t, chiavetta);
        os::guasti::annulla();
        if (riuscito) continue;
        ++backup;
        detto(chiavetta);
    }
    EXPECT_GT(backup, 5);
}

TEST_F(GestoreCartellaTest, CopyOfAnEmptyListCreatesNothing) {
    gestoreCartella g(t, "vuota");
    EXPECT_TRUE(g.fileDaSpostare.empty());
    EXPECT_TRUE(g.copiaFileDaSpostare(dati->percorsoCartella, tmp.sotto("copia"), false, false));
    EXPECT_FALSE(prova::esiste(tmp.sotto("copia")));
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);
}

// ---------------------------------------------------------------------------
// What a move, a backup or a restore must refuse before touching anything,
// over real folders; then what a failure or a kill at any step leaves.

namespace fs = std::filesystem;

// Every name under `cartella` with what it holds: the bytes of a file, the
// target of a link, a mark for a folder or anything else. The file managers'
// logs grow with every operation and are left out.
std::map<std::string, std::string> fotografia(const std::string& cartella) {
    std::map<std::string, std::string> voci;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(cartella, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string relativo = fs::relative(it->path(), cartella).string();
        if (it->path().filename().string().rfind("gestoreFile", 0) == 0) continue;
        const fs::file_status stato = it->symlink_status();
        if (fs::is_symlink(stato)) {
            voci[relativo] = "-> " + fs::read_symlink(it->path()).string();
            it.disable_recursion_pending();
        } else if (fs::is_directory(stato)) {
            voci[relativo] = "<cartella>";
        } else if (fs::is_regular_file(stato)) {
            voci[relativo] = prova::leggiFile(it->path().string());
        } else {
            voci[relativo] = "<altro>";
        }
    }
    return voci;
}

// ------------------------------------------- what is reported done is on disk

// What an operation changes last before it reports done (the marker a
// backup's dated folder loses, a move's journal and the marker of its copy,
// a restore's marker) is on disk before it answers: the folder whose entry
// went is flushed after it went, so a power cut right after the success
// never brings it back (a backup marked incomplete, a move or a restore
// told again as cut short).
TEST_F(GestoreCartellaTest, WhatAnOperationRemovesLastIsFlushedBeforeItAnswers) {
    gestoreCartella* report = t->gestoreCartellaReportCommesse;
    const std::string casa = report->percorsoCartella;
    const std::string chiavetta = tmp.sotto("chiavetta");
    const std::string altrove = tmp.sotto("altrove");
    ASSERT_TRUE(os::creaCartella(chiavetta));
    ASSERT_TRUE(os::creaCartella(altrove));
    const std::string backup = gestoreCartella::cartellaBackup(chiavetta);
    const std::string fuori = altrove + "/ReportCommesse";
    struct Tolto {
        std::string file;
        std::string cartella;
    };
    struct Caso {
        const char* nome;
        std::vector<Tolto> tolti;
        std::function<bool()> operazione;
    };
    const std::string marca = std::string("/") + gestoreCartella::marcaIncompleta;
    const std::string diario = std::string("/") + gestoreCartella::diarioSpostamento;
    const std::vector<Caso> casi = {
        {"backup", {{backup + marca, backup}}, [&] { return gestoreCartella::esportaTutti(t, chiavetta); }},
        {"move away",
         {{casa + diario, casa}, {fuori + marca, fuori}},
         [&] { return report->spostaCartella(altrove); }},
        {"move home", {{casa + diario, casa}}, [&] { return report->spostaCartella(t->percorsoDati); }},
        {"restore",
         {{gestoreCartella::statoRipristino(t), t->percorsoDati}},
         [&] { return gestoreCartella::importaTutti(t, backup); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // At each change of the file layer: from the first one after each
        // file, once seen, went, the flushes that follow.
        std::vector<std::size_t> dopo(caso.tolti.size(), std::string::npos);
        std::vector<bool> visto(caso.tolti.size(), false);
        std::function<void()> guarda = [&] {
            const std::size_t fatti = os::guasti::sincronizzatiUnoAUno().size();
            for (std::size_t i = 0; i < caso.tolti.size(); ++i) {
                const bool c = fs::exists(caso.tolti[i].file);
                if (visto[i] && !c && dopo[i] == std::string::npos) dopo[i] = fatti;
                visto[i] = visto[i] || c;
            }
            os::guasti::agisciAllaChiamata(1, guarda);
        };
        os::guasti::contaSincronizzazioni(true);
        os::guasti::agisciAllaChiamata(1, guarda);
        const bool riuscita = caso.operazione();
        os::guasti::annulla();
        const std::vector<std::string> sincronizzati = os::guasti::sincronizzatiUnoAUno();
        os::guasti::contaSincronizzazioni(false);
        ASSERT_TRUE(riuscita) << ::testing::PrintToString(testi());
        for (std::size_t i = 0; i < caso.tolti.size(); ++i) {
            SCOPED_TRACE(caso.tolti[i].file);
            EXPECT_TRUE(visto[i]);
            EXPECT_FALSE(fs::exists(caso.tolti[i].file));
            ASSERT_NE(dopo[i], std::string::npos);
            const std::vector<std::string> seguenti(sincronizzati.begin() + static_cast<long>(dopo[i]),
                                                    sincronizzati.end());
            EXPECT_NE(std::find(seguenti.begin(), seguenti.end(), fs::canonical(caso.tolti[i].cartella).string()),
                      seguenti.end())
                << ::testing::PrintToString(seguenti);
        }
        messaggi().svuota();
    }
}

// A restore changes no mode of a file it keeps: a read-only document the
// backup lacks (carried into the restored folder by a second name) and a
// read-only record the backup holds again stay as they are. In a copy of
// the data folder made with hard links (`cp -al`), whose files are also the
// original's, the restore changes no byte and no mode of the original.
TEST_F(GestoreCartellaTest, ARestoreChangesNoModeOfAFileItKeepsNorAFileOfAnotherDataFolder) {
    gestoreCartella* zuvidiva = t->gestoreCartellaZuvidiVA;
    const std::string wps = zuvidiva->percorsoCartella + "/WPS/1";
    prova::scriviFile(wps + "/disegno.dwg", "disegno");
    const std::string fisso = dati->percorsoCartella + "/Archivio/2026/fisso.xml";
    prova::scriviFile(fisso, "fisso");
    ASSERT_EQ(chmod(fisso.c_str(), 0444), 0);
    const std::string chiavetta = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(chiavetta));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, chiavetta));
    const std::string certificato = wps + "/certificato.pdf";
    prova::scriviFile(certificato, "certificato");
    ASSERT_EQ(chmod(certificato.c_str(), 0444), 0);
    prova::scriviFile(dati->percorsoCartella + "/Archivio/2026/commessa.xml", "modificata");

    // The original: the data folder as it was, sharing every file with it.
    const std::string originale = tmp.sotto("originale");
    fs::create_directories(originale);
    for (const auto& v : fs::recursive_directory_iterator(t->percorsoDati)) {
        const fs::path dove = fs::path(originale) / fs::relative(v.path(), t->percorsoDati);
        if (v.is_directory() && !v.is_symlink()) fs::create_directories(dove);
        else if (v.is_regular_file() && !v.is_symlink()) fs::create_hard_link(v.path(), dove);
    }
    const auto conModi = [](const std::string& cartella) {
        std::map<std::string, std::string> voci = fotografia(cartella);
        for (auto& [relativo, valore] : voci) {
            struct stat st;
            if (lstat((cartella + "/" + relativo).c_str(), &st) == 0)
                valore += " mode " + std::to_string(st.st_mode & 07777);
        }
        return voci;
    };
    const std::map<std::string, std::string> originalePrima = conModi(originale);

    ASSERT_TRUE(gestoreCartella::importaTutti(t, gestoreCartella::cartellaBackup(chiavetta)))
        << ::testing::PrintToString(testi());
    EXPECT_EQ(prova::leggiFile(dati->percorsoCartella + "/Archivio/2026/commessa.xml"), "commessa");
    EXPECT_EQ(prova::leggiFile(certificato), "certificato");
    struct stat st;
    ASSERT_EQ(stat(certificato.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    ASSERT_EQ(stat(fisso.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(prova::differenze(originalePrima, conModi(originale)), std::vector<std::string>{});
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("RESTORE_SUCCESSO")});
}


// What a case of the table may reach of the started program.
struct Ambiente {
    classTotale* t;
    gestoreCartella* dati;
    std::string radice;
    std::string sotto(const std::string& relativo) const { return radice + "/" + relativo; }
};

struct Rifiuto {
    const char* nome;
    // Makes the condition; answers the path the message must name.
    std::function<std::string(Ambiente&)> prepara;
    // The operation, which must answer false.
    std::function<bool(Ambiente&)> operazione;
    const char* chiave;
};

class RifiutoTest : public GestoreCartellaTest, public ::testing::WithParamInterface<Rifiuto> {
protected:
    std::string chiavetta() { return tmp.sotto("chiavetta"); }
    std::string altrove() { return tmp.sotto("altrove"); }
    // A complete backup made before the case, to restore from.
    std::string backup() { return gestoreCartella::cartellaBackup(chiavetta()); }
};

std::string nomeRifiuto(const ::testing::TestParamInfo<Rifiuto>& info) { return info.param.nome; }

TEST_P(RifiutoTest, RefusedNamingTheFolderOrFileAndNothingIsTouched) {
    ASSERT_TRUE(os::creaCartella(chiavetta()));
    ASSERT_TRUE(os::creaCartella(altrove()));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, chiavetta()));
    messaggi().svuota();
    const Rifiuto& caso = GetParam();
    Ambiente ambiente{t, dati, tmp.percorso()};
    const std::string nominato = caso.prepara(ambiente);
    const std::map<std::string, std::string> prima = fotografia(tmp.percorso());
    const std::vector<std::string> percorsi = {
        dati->percorsoCartella, t->gestoreCartellaZuvidiVA->percorsoCartella,
        t->gestoreCartellaReportCommesse->percorsoCartella, t->gestoreCartellaModuli->percorsoCartella};

    alarm(30);  // a FIFO opened for reading would wait for ever
    EXPECT_FALSE(caso.operazione(ambiente));
    alarm(0);

    EXPECT_EQ(testi(), std::vector<std::string>{traduci(caso.chiave) + "\n" + nominato});
    EXPECT_NE(traduci(caso.chiave), caso.chiave) << "no Italian text";
    EXPECT_EQ(messaggi().getTitolo(0), traduci("GESTORE_CARTELLE_MESS"));
    EXPECT_EQ(prova::differenze(prima, fotografia(tmp.percorso())), std::vector<std::string>{});
    EXPECT_EQ((std::vector<std::string>{dati->percorsoCartella,
                                        t->gestoreCartellaZuvidiVA->percorsoCartella,
                                        t->gestoreCartellaReportCommesse->percorsoCartella,
                                        t->gestoreCartellaModuli->percorsoCartella}),
              percorsi);
    EXPECT_FALSE(t->salvataggiBloccati());
}

bool sposta(gestoreCartella* g, const std::string& dove) { return g->spostaCartella(dove); }

const Rifiuto rifiuti[] = {
    {"MoveOfAFolderWhoseDriveIsNotThere",
     [](Ambiente& f) {
         gestoreCartella* moduli = f.t->gestoreCartellaModuli;
         EXPECT_TRUE(os::creaCartella(f.sotto("disco")));
         EXPECT_TRUE(moduli->spostaCartella(f.sotto("disco")));
         EXPECT_TRUE(os::rinomina(f.sotto("disco"), f.sotto("disco_smontato")));
         f.t->gestoreMessaggi->svuota();
         return f.sotto("disco/Moduli");
     },
     [](Ambiente& f) { return sposta(f.t->gestoreCartellaModuli, f.sotto("altrove")); },
     "CARTELLA_DATI_MANCANTE"},
    {"BackupOfAFolderWhoseDriveIsNotThere",
     [](Ambiente& f) {
         gestoreCartella* report = f.t->gestoreCartellaReportCommesse;
         EXPECT_TRUE(os::creaCartella(f.sotto("disco")));
         EXPECT_TRUE(report->spostaCartella(f.sotto("disco")));
         EXPECT_TRUE(os::rinomina(f.sotto("disco"), f.sotto("disco_smontato")));
         EXPECT_TRUE(os::creaCartella(f.sotto("seconda")));
         f.t->gestoreMessaggi->svuota();
         return f.sotto("disco/ReportCommesse");
     },
     [](Ambiente& f) { return gestoreCartella::esportaTutti(f.t, f.sotto("seconda")); },
     "CARTELLA_DATI_MANCANTE"},
    {"MoveOfAFolderHoldingAFifo",
     [](Ambiente& f) {
         const std::string fifo = f.dati->percorsoCartella + "/Archivio/2026/tubo";
         EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
         return fifo;
     },
     [](Ambiente& f) { return sposta(f.dati, f.sotto("altrove")); },
     "FILE_NON_ORDINARIO"},
    {"BackupOfAFolderHoldingAHiddenFifo",
     [](Ambiente& f) {
         const std::string fifo = f.t->gestoreCartellaZuvidiVA->percorsoCartella + "/.tubo";
         EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
         EXPECT_TRUE(os::creaCartella(f.sotto("seconda")));
         return fifo;
     },
     [](Ambiente& f) { return gestoreCartella::esportaTutti(f.t, f.sotto("seconda")); },
     "FILE_NON_ORDINARIO"},
    {"BackupOfAFolderHoldingASocket",
     [](Ambiente& f) {
         const std::string presa = f.t->gestoreCartellaZuvidiVA->percorsoCartella + "/presa";
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un indirizzo{};
         indirizzo.sun_family = AF_UNIX;
         std::snprintf(indirizzo.sun_path, sizeof indirizzo.sun_path, "%s", presa.c_str());
         EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo), 0);
         close(fd);
         EXPECT_TRUE(os::creaCartella(f.sotto("seconda")));
         return presa;
     },
     [](Ambiente& f) { return gestoreCartella::esportaTutti(f.t, f.sotto("seconda")); },
     "FILE_NON_ORDINARIO"},
    {"RestoreOfABackupHoldingAFifo",
     [](Ambiente& f) {
         const std::string fifo =
             gestoreCartella::cartellaBackup(f.sotto("chiavetta")) + "/Moduli/tubo";
         EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
         return fifo;
     },
     [](Ambiente& f) {
         return gestoreCartella::importaTutti(f.t, gestoreCartella::cartellaBackup(f.sotto("chiavetta")));
     },
     "FILE_NON_ORDINARIO"},
    {"MoveOfAFolderWithALinkLeadingOutside",
     [](Ambiente& f) {
         prova::scriviFile(f.sotto("fuori/di_un_altro.pdf"), "non nostro");
         const std::string link = f.dati->percorsoCartella + "/Archivio/condivisa";
         EXPECT_EQ(symlink(f.sotto("fuori").c_str(), link.c_str()), 0);
         return link;
     },
     [](Ambiente& f) { return sposta(f.dati, f.sotto("altrove")); },
     "COLLEGAMENTO_ESTERNO"},
    {"MoveOfAFolderWithALinkBackIntoItself",
     [](Ambiente& f) {
         const std::string link = f.dati->percorsoCartella + "/Archivio/2026/su";
         EXPECT_EQ(symlink("..", link.c_str()), 0);
         return link;
     },
     [](Ambiente& f) { return sposta(f.dati, f.sotto("altrove")); },
     "COLLEGAMENTO_CIRCOLARE"},
    {"MoveIntoItselfThroughDotDot",
     [](Ambiente& f) { return f.dati->percorsoCartella + "/Archivio/../dati"; },
     [](Ambiente& f) { return sposta(f.dati, f.dati->percorsoCartella + "/Archivio/.."); },
     "CARTELLA_DENTRO_SE_STESSA"},
    {"MoveIntoItselfThroughALink",
     [](Ambiente& f) {
         EXPECT_EQ(symlink((f.dati->percorsoCartella + "/Archivio").c_str(),
                           f.sotto("scorciatoia").c_str()),
                   0);
         return f.sotto("scorciatoia/dati");
     },
     [](Ambiente& f) { return sposta(f.dati, f.sotto("scorciatoia")); },
     "CARTELLA_DENTRO_SE_STESSA"},
    {"MoveIntoAnotherManagersFolder",
     [](Ambiente& f) { return f.dati->percorsoCartella; },
     [](Ambiente& f) {
         return sposta(f.t->gestoreCartellaZuvidiVA, f.dati->percorsoCartella + "/docs");
     },
     "CARTELLA_DENTRO_ALTRA"},
    {"MoveOfAFolderHoldingAnotherManagersFolder",
     [](Ambiente& f) {
         // Left so by an older version or a hand-edited location file.
         gestoreCartella* moduli = f.t->gestoreCartellaModuli;
         EXPECT_TRUE(os::creaCartella(f.dati->percorsoCartella + "/docs/Moduli"));
         moduli->percorsoCartella = f.dati->percorsoCartella + "/docs/Moduli";
         return moduli->percorsoCartella;
     },
     [](Ambiente& f) { return sposta(f.dati, f.sotto("altrove")); },
     "CARTELLA_CONTIENE_ALTRA"},
    {"BackupIntoAManagedFolder",
     [](Ambiente& f) { return f.t->gestoreCartellaZuvidiVA->percorsoCartella; },
     [](Ambiente& f) {
         return gestoreCartella::esportaTutti(f.t, f.t->gestoreCartellaZuvidiVA->percorsoCartella);
     },
     "CARTELLA_DENTRO_ALTRA"},
    {"RestoreOfABackupLeftIncomplete",
     [](Ambiente& f) {
         const std::string backup = gestoreCartella::cartellaBackup(f.sotto("chiavetta"));
         prova::scriviFile(backup + "/" + gestoreCartella::marcaIncompleta, "");
         return backup;
     },
     [](Ambiente& f) {
         const std::string backup = gestoreCartella::cartellaBackup(f.sotto("chiavetta"));
         EXPECT_FALSE(gestoreCartella::backupCompleto(f.t, backup));
         return gestoreCartella::importaTutti(f.t, backup);
     },
     "BACKUP_INCOMPLETO"},
};

INSTANTIATE_TEST_SUITE_P(Casi, RifiutoTest, ::testing::ValuesIn(rifiuti), nomeRifiuto);

// A folder this process may not list (as another user's would be): never
// taken for an empty one, by a move, a backup or a restore.
TEST_F(GestoreCartellaTest, AFolderThatCannotBeListedStopsMoveBackupAndRestore) {
    const std::string destinazione = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(destinazione));
    ASSERT_TRUE(os::creaCartella(tmp.sotto("altrove")));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, destinazione));
    const std::string backup = gestoreCartella::cartellaBackup(destinazione);
    const std::string chiusa = dati->percorsoCartella + "/Archivio/2026";
    const std::string chiusaNelBackup = backup + "/ReportCommesse/2026_1";
    const std::string seconda = tmp.sotto("seconda");
    ASSERT_TRUE(os::creaCartella(seconda));
    messaggi().svuota();
    const std::map<std::string, std::string> prima = fotografia(tmp.percorso());
    chmod(chiusa.c_str(), 0);
    chmod(chiusaNelBackup.c_str(), 0);

    std::vector<std::vector<std::string>> messaggiVisti;
    {
        prova::SenzaPrivilegi senza;
        if (!senza.riuscito()) {
            chmod(chiusa.c_str(), 0755);
            chmod(chiusaNelBackup.c_str(), 0755);
            GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
        }
        EXPECT_FALSE(dati->spostaCartella(tmp.sotto("altrove")));
        messaggiVisti.push_back(testi());
        messaggi().svuota();
        EXPECT_FALSE(gestoreCartella::esportaTutti(t, seconda));
        messaggiVisti.push_back(testi());
        messaggi().svuota();
        EXPECT_FALSE(gestoreCartella::importaTutti(t, backup));
        messaggiVisti.push_back(testi());
    }
    chmod(chiusa.c_str(), 0755);
    chmod(chiusaNelBackup.c_str(), 0755);
    const std::string testo = traduci("CARTELLA_NON_LEGGIBILE") + "\n";
    const std::string perche = ": " + traduci("MOTIVO_PERMESSO");
    EXPECT_EQ(messaggiVisti, (std::vector<std::vector<std::string>>{{testo + chiusa + perche},
                                                                    {testo + chiusa + perche},
                                                                    {testo + chiusaNelBackup + perche}}));
    EXPECT_EQ(prova::differenze(prima, fotografia(tmp.percorso())), std::vector<std::string>{});
    EXPECT_FALSE(t->salvataggiBloccati());
}

// A link whose target lies inside the folder is copied as what the user
// sees there; removing the originals takes the link, never its target.
TEST_F(GestoreCartellaTest, MoveCopiesALinkInsideTheFolderAsWhatItShows) {
    prova::scriviFile(dati->percorsoCartella + "/docs/manuale.pdf", "manuale");
    const std::string vecchia = dati->percorsoCartella;
    ASSERT_EQ(symlink("../docs", (vecchia + "/Archivio/documenti").c_str()), 0);
    ASSERT_EQ(symlink("../logo.jpg", (vecchia + "/Archivio/logo.jpg").c_str()), 0);
    ASSERT_TRUE(os::creaCartella(tmp.sotto("altrove")));
    ASSERT_TRUE(dati->spostaCartella(tmp.sotto("altrove")));
    const std::string nuova = tmp.sotto("altrove/dati");
    EXPECT_FALSE(os::eCollegamento(nuova + "/Archivio/documenti"));
    EXPECT_EQ(prova::leggiFile(nuova + "/Archivio/documenti/manuale.pdf"), "manuale");
    EXPECT_EQ(prova::leggiFile(nuova + "/Archivio/logo.jpg"), "logo");
    EXPECT_EQ(prova::leggiFile(nuova + "/docs/manuale.pdf"), "manuale");
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);
}

// The working folder of an earlier attempt is ours only when it carries the
// mark (or is empty); a user's folder of that name is named and left alone.
TEST_F(GestoreCartellaTest, ARetryClearsOnlyItsOwnLeftovers) {
    const std::string altrove = tmp.sotto("altrove");
    const std::string lavoro = altrove + "/dati" + gestoreCartella::suffissoIncompleto;
    prova::scriviFile(lavoro + "/Archivio/mezzo.xml", "mezza copia");
    prova::scriviFile(lavoro + "/" + gestoreCartella::marcaIncompleta, "");
    ASSERT_TRUE(dati->spostaCartella(altrove));
    EXPECT_FALSE(prova::esiste(lavoro));
    EXPECT_FALSE(prova::esiste(altrove + "/dati/Archivio/mezzo.xml"));
    EXPECT_EQ(prova::leggiFile(altrove + "/dati/Archivio/2026/commessa.xml"), "commessa");
    EXPECT_FALSE(prova::esiste(altrove + "/dati/" + gestoreCartella::marcaIncompleta));

    gestoreCartella* report = t->gestoreCartellaReportCommesse;
    const std::string suo = altrove + "/ReportCommesse" + gestoreCartella::suffissoIncompleto;
    prova::scriviFile(suo + "/appunti.txt", "dell'utente");
    messaggi().svuota();
    EXPECT_FALSE(report->spostaCartella(altrove));
    EXPECT_EQ(testi(), std::vector<std::string>{traduci("Esiste gia la cartella") + "\n" + suo});
    EXPECT_EQ(prova::leggiFile(suo + "/appunti.txt"), "dell'utente");
    EXPECT_EQ(prova::leggiFile(report->percorsoCartella + "/2026_1/dop.pdf"), "pdf");
}

// A move or a backup killed right after it made its work folder leaves it
// empty, or holding its marker cut short (written in place): a retry clears
// it and goes on.
TEST_F(GestoreCartellaTest, ARetryClearsAWorkFolderLeftWithOnlyAHalfWrittenMarker) {
    const std::string altrove = tmp.sotto("altrove");
    const std::string lavoro = altrove + "/dati" + gestoreCartella::suffissoIncompleto;
    ASSERT_TRUE(fs::create_directories(lavoro));
    ASSERT_TRUE(dati->spostaCartella(altrove)) << ::testing::PrintToString(testi());
    EXPECT_FALSE(prova::esiste(lavoro));
    EXPECT_EQ(prova::leggiFile(altrove + "/dati/Archivio/2026/commessa.xml"), "commessa");

    const std::string chiavetta = tmp.sotto("chiavetta");
    const std::string backup = gestoreCartella::cartellaBackup(chiavetta);
    prova::scriviFile(backup + gestoreCartella::suffissoIncompleto + "/" + gestoreCartella::marcaIncompleta, "Cartella");
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, chiavetta)) << ::testing::PrintToString(testi());
    EXPECT_TRUE(gestoreCartella::backupCompleto(t, backup));
    EXPECT_FALSE(prova::esiste(backup + gestoreCartella::suffissoIncompleto));

    // An older version's marker being written left only its temporary file,
    // which it never recorded: a file like the user's, not the program's to
    // clear.
    const std::string temporaneo = std::string("/.") + gestoreCartella::marcaIncompleta + "~Ab12Cd";
    const std::string vecchia = gestoreCartella::cartellaBackup(tmp.sotto("vecchia")) + gestoreCartella::suffissoIncompleto;
    prova::scriviFile(vecchia + temporaneo, "Cartella di lavoro");
    messaggi().svuota();
    EXPECT_FALSE(gestoreCartella::esportaTutti(t, tmp.sotto("vecchia")));
    EXPECT_EQ(prova::leggiFile(vecchia + temporaneo), "Cartella di lavoro");

    // Anything else in it is not the program's to clear.
    const std::string altra = tmp.sotto("altra");
    prova::scriviFile(gestoreCartella::cartellaBackup(altra) + gestoreCartella::suffissoIncompleto + temporaneo, "x");
    prova::scriviFile(gestoreCartella::cartellaBackup(altra) + gestoreCartella::suffissoIncompleto + "/mio.txt", "mio");
    messaggi().svuota();
    EXPECT_FALSE(gestoreCartella::esportaTutti(t, altra));
    EXPECT_EQ(prova::leggiFile(gestoreCartella::cartellaBackup(altra) + gestoreCartella::suffissoIncompleto + "/mio.txt"),
              "mio");
}

// Every name a backup, a move or a restore will use is tried before anything
// is touched: a name with letters the program's texts cannot hold is refused
// naming the file (with '?' for those letters), inside a folder or directly
// in the managed folder; a name as long as the file system allows travels.
TEST_F(GestoreCartellaTest, NamesTheCopyCannotCarryAreRefusedBeforeAnythingIsTouched) {
    gestoreCartella* report = t->gestoreCartellaReportCommesse;
    const std::string lungo = std::string(251, 'L') + ".pdf";
    prova::scriviFile(report->percorsoCartella + "/2026_1/" + lungo, "lungo");
    const std::string chiavetta = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(chiavetta));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, chiavetta)) << ::testing::PrintToString(testi());
    const std::string backup = gestoreCartella::cartellaBackup(chiavetta);
    EXPECT_EQ(prova::leggiFile(backup + "/ReportCommesse/2026_1/" + lungo), "lungo");

    // "Collaudo_\u0141\u00f3d\u017a.pdf" as the file system holds it.
    const std::string nativo = "Collaudo_\xC5\x81\xC3\xB3" "d\xC5\xBA.pdf";
    const std::string visto = "Collaudo_?\xF3" "d?.pdf";
    struct Caso {
        const char* nome;
        std::string cartella;  // where the file goes
        std::function<bool()> operazione;
        std::string nominato;
    };
    const std::string altrove = tmp.sotto("altrove");
    ASSERT_TRUE(os::creaCartella(altrove));
    const std::vector<Caso> casi = {
        {"backup, in a subfolder", report->percorsoCartella + "/2026_1",
         [&] { return gestoreCartella::esportaTutti(t, tmp.sotto("seconda")); },
         report->percorsoCartella + "/2026_1/" + visto},
        {"backup, directly in the folder", report->percorsoCartella,
         [&] { return gestoreCartella::esportaTutti(t, tmp.sotto("seconda")); },
         report->percorsoCartella + "/" + visto},
        {"move", report->percorsoCartella + "/2026_1", [&] { return report->spostaCartella(altrove); },
         report->percorsoCartella + "/2026_1/" + visto},
        {"restore", backup + "/ReportCommesse/2026_1", [&] { return gestoreCartella::importaTutti(t, backup); },
         backup + "/ReportCommesse/2026_1/" + visto},
    };
    ASSERT_TRUE(os::creaCartella(tmp.sotto("seconda")));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string file = os::percorsoNativo(c.cartella) + "/" + nativo;
        prova::scriviFile(file, "collaudo");
        prova::scriviFile(report->percorsoCartella + "/2026_1/dop.pdf", "pdf cambiato");
        const auto prima = fotografia(tmp.percorso());
        messaggi().svuota();
        EXPECT_FALSE(c.operazione());
        EXPECT_EQ(prova::differenze(prima, fotografia(tmp.percorso())), std::vector<std::string>{});
        EXPECT_EQ(testi(), std::vector<std::string>{traduci("NOME_NON_COPIABILE") + "\n" + c.nominato});
        EXPECT_FALSE(t->salvataggiBloccati());
        std::remove(file.c_str());
    }
}

// ------------------------------------------- failures and kills at every step

// A data folder of its own ("prova") with a few listed items, so that every
// file-changing call of a move can be made to fail or to end the process.
class PassoPerPassoTest : public GestoreCartellaTest {
protected:
    void SetUp() override {
        GestoreCartellaTest::SetUp();
        if (HasFatalFailure()) return;
        t->percorsoProgramma = tmp.sotto("programma");
        prova::scriviFile(t->percorsoProgramma + "/prova/GestoreCartellaDati.itsl",
                          dichiarazione +
                              "<Impostazioni>\r\n\t<fileDaSpostare>Archivio/</fileDaSpostare>\r\n"
                              "\t<fileDaSpostare>impostazioni.itsl</fileDaSpostare>\r\n"
                              "\t<fileDaSpostare>logo.jpg</fileDaSpostare>\r\n</Impostazioni>\r\n");
    }
    const std::map<std::string, std::string> originali = {
        {"Archivio/2026/a.xml", "<a/>"},
        {"Archivio/2026/b.xml", std::string(70000, 'b')},
        {"Archivio/c.xml", "<c/>"},
        {"impostazioni.itsl", "<Impostazioni/>"},
        {"logo.jpg", std::string("\xFF\xD8\xFF\x00logo", 8)},
    };
    // A fresh manager over `cartella`, as the next start would build it.
    std::unique_ptr<gestoreCartella> gestoreSu(const std::string& cartella) {
        for (const auto& [relativo, contenuto] : originali)
            prova::scriviFile(cartella + "/" + relativo, contenuto);
        auto g = std::make_unique<gestoreCartella>(t, "prova");
        g->percorsoCartella = cartella;
        EXPECT_TRUE(g->salvaPercorso());
        return g;
    }
    std::unique_ptr<gestoreCartella> nuovoAvvio() { return std::make_unique<gestoreCartella>(t, "prova"); }
    // Every original, byte for byte, where the manager looks.
    void tuttoLi(const gestoreCartella& g) {
        for (const auto& [relativo, contenuto] : originali)
            EXPECT_EQ(prova::leggiFile(g.percorsoCartella + "/" + relativo), contenuto) << relativo;
        EXPECT_FALSE(prova::esiste(g.percorsoCartella + "/" + gestoreCartella::marcaIncompleta));
    }
};

TEST_F(PassoPerPassoTest, AMoveFailingAtAnyStepLosesNothingAndCanBeRetried) {
    int passo = 1;
    for (;; ++passo) {
        SCOPED_TRACE("failure at call " + std::to_string(passo));
        const std::string base = tmp.sotto("guasto" + std::to_string(passo));
        auto g = gestoreSu(base + "/vecchia/prova");
        ASSERT_TRUE(os::creaCartella(base + "/nuova"));
        messaggi().svuota();
        os::guasti::fallisciAllaChiamata(passo, os::ERRORE_DISCO_PIENO);
        const bool spostata = g->spostaCartella(base + "/nuova");
        const bool colpita = os::guasti::chiamateContate() >= passo;
        os::guasti::annulla();

        auto dopo = nuovoAvvio();
        tuttoLi(*dopo);
        EXPECT_FALSE(prova::esiste(base + "/nuova/prova_incompleto"));
        if (!spostata) {
            EXPECT_EQ(dopo->percorsoCartella, base + "/vecchia/prova");
            EXPECT_FALSE(prova::esiste(base + "/nuova/prova"));
            EXPECT_GE(messaggi().numeroMessaggi(), 1u);
            EXPECT_TRUE(dopo->leggiLogBackup().empty());
        }
        EXPECT_TRUE(dopo->spostaCartella(base + "/nuova"));
        EXPECT_EQ(dopo->percorsoCartella, base + "/nuova/prova");
        tuttoLi(*nuovoAvvio());
        if (!colpita) break;
    }
    EXPECT_GT(passo, 15);
}

// Killed at every step, those inside a write included (its marker's
// temporary file finished but not yet in place).
TEST_F(PassoPerPassoTest, AMoveKilledBeforeAnyStepLosesNothingAndCanBeRetried) {
    int passo = 1;
    for (;; ++passo) {
        SCOPED_TRACE("killed at step " + std::to_string(passo));
        const std::string base = tmp.sotto("ucciso" + std::to_string(passo));
        auto g = gestoreSu(base + "/vecchia/prova");
        ASSERT_TRUE(os::creaCartella(base + "/nuova"));
        bool riuscito = false;
        const bool ucciso = prova::eseguitoEUcciso(
            [&] {
                os::guasti::interrompiAlPasso(passo);
                return g->spostaCartella(base + "/nuova");
            },
            &riuscito);

        auto dopo = nuovoAvvio();
        tuttoLi(*dopo);
        EXPECT_TRUE(dopo->spostaCartella(base + "/nuova"));
        EXPECT_EQ(dopo->percorsoCartella, base + "/nuova/prova");
        tuttoLi(*nuovoAvvio());
        EXPECT_FALSE(prova::esiste(base + "/nuova/prova_incompleto"));
        if (!ucciso) {
            EXPECT_TRUE(riuscito);
            break;
        }
    }
    EXPECT_GT(passo, 15);
}

// The backups of the real program's four folders, with the items of `dati`
// cut down to what the fixture wrote so each step stays cheap.
class BackupPassoPassoTest : public GestoreCartellaTest {
protected:
    void SetUp() override {
        GestoreCartellaTest::SetUp();
        if (HasFatalFailure()) return;
        dati->fileDaSpostare = {"Archivio/", "logo.jpg"};
        prova::scriviFile(t->gestoreCartellaModuli->percorsoCartella + "/modulo.doc", "modulo");
        ASSERT_TRUE(os::creaCartella(tmp.sotto("riferimento")));
        ASSERT_TRUE(gestoreCartella::esportaTutti(t, tmp.sotto("riferimento")));
        riferimento = fotografia(gestoreCartella::cartellaBackup(tmp.sotto("riferimento")));
        ASSERT_EQ(riferimento.at("dati/Archivio/2026/commessa.xml"), "commessa");
        originali = fotografiaDati();
        messaggi().svuota();
    }
    // The data changed after the backup was taken, as the new originals.
    void cambiaDopoIlBackup() {
        prova::scriviFile(dati->percorsoCartella + "/Archivio/2026/commessa.xml", "cambiata dopo il backup");
        prova::scriviFile(dati->percorsoCartella + "/Archivio/2026/nuova.xml", "solo qui");
        prova::scriviFile(t->gestoreCartellaModuli->percorsoCartella + "/modulo.doc", "modulo cambiato");
        fs::remove_all(t->gestoreCartellaReportCommesse->percorsoCartella + "/2026_1");
        originali = fotografiaDati();
    }
    // The data folder without the backup logs, which a backup or a restore
    // writes to by design.
    std::map<std::string, std::string> fotografiaDati() const {
        std::map<std::string, std::string> voci = fotografia(t->percorsoDati);
        for (auto it = voci.begin(); it != voci.end();)
            it = it->first.find("logBackup.txt") != std::string::npos ? voci.erase(it) : std::next(it);
        return voci;
    }
    // The data folder, the journals apart, is as it was.
    void originaliIntatti() {
        EXPECT_EQ(prova::differenze(originali, fotografiaDati()), std::vector<std::string>{});
    }
    std::map<std::string, std::string> riferimento;
    std::map<std::string, std::string> originali;
};

TEST_F(BackupPassoPassoTest, ABackupFailingAtAnyStepLeavesNoPartialBackupAndCanBeRetried) {
    int passo = 1;
    for (;; ++passo) {
        SCOPED_TRACE("failure at call " + std::to_string(passo));
        const std::string destinazione = tmp.sotto("guasto" + std::to_string(passo));
        ASSERT_TRUE(os::creaCartella(destinazione));
        const std::string backup = gestoreCartella::cartellaBackup(destinazione);
        const std::size_t righe = dati->leggiLogBackup().size();
        messaggi().svuota();
        os::guasti::fallisciAllaChiamata(passo, os::ERRORE_DISCO_PIENO);
        const bool riuscito = gestoreCartella::esportaTutti(t, destinazione);
        const bool colpita = os::guasti::chiamateContate() >= passo;
        os::guasti::annulla();

        originaliIntatti();
        EXPECT_FALSE(prova::esiste(backup + gestoreCartella::suffissoIncompleto));
        if (riuscito) {
            EXPECT_EQ(prova::differenze(fotografia(backup), riferimento), std::vector<std::string>{});
        } else {
            EXPECT_FALSE(gestoreCartella::backupCompleto(t, backup));
            EXPECT_GE(messaggi().numeroMessaggi(), 1u);
            EXPECT_EQ(dati->leggiLogBackup().size(), righe);
            EXPECT_TRUE(gestoreCartella::esportaTutti(t, destinazione));
            EXPECT_EQ(prova::differenze(fotografia(backup), riferimento), std::vector<std::string>{});
        }
        EXPECT_TRUE(gestoreCartella::backupCompleto(t, backup));
        if (!colpita) break;
    }
    EXPECT_GT(passo, 15);
}

// Killed at every step, those inside a write included (its marker's
// temporary file finished but not yet in place).
TEST_F(BackupPassoPassoTest, ABackupKilledBeforeAnyStepIsNeverTakenForCompleteAndCanBeRetried) {
    int passo = 1;
    for (;; ++passo) {
        SCOPED_TRACE("killed at step " + std::to_string(passo));
        const std::string destinazione = tmp.sotto("ucciso" + std::to_string(passo));
        ASSERT_TRUE(os::creaCartella(destinazione));
        const std::string backup = gestoreCartella::cartellaBackup(destinazione);
        bool riuscito = false;
        const bool ucciso = prova::eseguitoEUcciso(
            [&] {
                os::guasti::interrompiAlPasso(passo);
                return gestoreCartella::esportaTutti(t, destinazione);
            },
            &riuscito);

        originaliIntatti();
        // Either the backup got its dated name unmarked, complete, or it is
        // not restorable and a retry makes it.
        if (!gestoreCartella::backupCompleto(t, backup)) {
            messaggi().svuota();
            EXPECT_FALSE(gestoreCartella::importaTutti(t, backup));
            EXPECT_FALSE(t->salvataggiBloccati());
            EXPECT_TRUE(gestoreCartella::esportaTutti(t, destinazione)) << testi().size();
        }
        EXPECT_TRUE(gestoreCartella::backupCompleto(t, backup));
        EXPECT_EQ(prova::differenze(fotografia(backup), riferimento), std::vector<std::string>{});
        EXPECT_FALSE(prova::esiste(backup + gestoreCartella::suffissoIncompleto));
        if (!ucciso) {
            EXPECT_TRUE(riuscito);
            break;
        }
    }
    EXPECT_GT(passo, 15);
}


// A restore failing at any step (a full disk) puts back every file it had
// already replaced or added, in all four folders: the data folder is byte for
// byte as it was, and the user is told.
TEST_F(BackupPassoPassoTest, ARestoreFailingAtAnyStepPutsEveryFolderBack) {
    const std::string backup = gestoreCartella::cartellaBackup(tmp.sotto("riferimento"));
    int passo = 1;
    int falliti = 0;
    for (;; ++passo) {
        SCOPED_TRACE("failure at call " + std::to_string(passo));
        cambiaDopoIlBackup();
        messaggi().svuota();
        os::guasti::SenzaDisco senzaFlush;  // a process sees the same without them
        os::guasti::fallisciAllaChiamata(passo, os::ERRORE_DISCO_PIENO);
        const bool riuscito = gestoreCartella::importaTutti(t, backup);
        const bool colpita = os::guasti::chiamateContate() >= passo;
        os::guasti::annulla();
        if (!riuscito) {
            ++falliti;
            originaliIntatti();
            EXPECT_FALSE(prova::esiste(gestoreCartella::diarioRipristino(t)));
            const std::vector<std::string> scritti = testi();
            EXPECT_NE(std::find(scritti.begin(), scritti.end(), traduci("RIPRISTINO_ANNULLATO")), scritti.end())
                << ::testing::PrintToString(scritti);
        }
        if (!colpita || HasFailure()) break;
    }
    EXPECT_GT(falliti, 15);
    EXPECT_EQ(prova::leggiFile(dati->percorsoCartella + "/Archivio/2026/commessa.xml"), "commessa");
    EXPECT_EQ(prova::leggiFile(t->gestoreCartellaReportCommesse->percorsoCartella + "/2026_1/dop.pdf"), "pdf");
}

// A restore killed at any step is undone at the next start, or found
// complete when it was killed as it closed, and the start says which (the
// latter also when it was killed at its last step, all done but its word,
// or nothing when it had changed nothing yet): the data folder is byte for
// byte as before the restore or as after it.
TEST_F(BackupPassoPassoTest, ARestoreKilledAtAnyStepIsUndoneOrFoundCompleteAtTheNextStart) {
    const std::string backup = gestoreCartella::cartellaBackup(tmp.sotto("riferimento"));
    cambiaDopoIlBackup();
    ASSERT_TRUE(gestoreCartella::importaTutti(t, backup));
    messaggi().mostrati();
    const std::map<std::string, std::string> dopo = fotografiaDati();
    cambiaDopoIlBackup();
    int passo = 1;
    int uccisi = 0;
    int completi = 0;
    for (;; ++passo) {
        SCOPED_TRACE("killed at step " + std::to_string(passo));
        bool riuscito = false;
        const bool ucciso = prova::eseguitoEUcciso(
            [&] {
                // A process sees the same without the flushes.
                os::guasti::SenzaDisco senzaFlush;
                os::guasti::interrompiAlPasso(passo);
                return gestoreCartella::importaTutti(t, backup);
            },
            &riuscito);
        if (!ucciso) {
            EXPECT_TRUE(riuscito);
            break;
        }
        ++uccisi;
        // The start reads the notes the restore left, then puts it right.
        messaggi().svuota();
        t->avvisi.leggi();
        gestoreCartella::sistemaRipristinoInterrotto(t);
        // A copy killed with its temporary file finished leaves it beside
        // the target: hidden, never read, and left out of every copy.
        for (const auto& v : fs::recursive_directory_iterator(t->percorsoDati))
            if (os::haNomeTemporaneo(v.path().filename().string()) && os::eTemporaneoProprio(v.path().string()))
                fs::remove(v.path());
        // Told, and shown: what the start noted to tell goes.
        const std::vector<std::string> scritti = testi();
        messaggi().mostrati();
        const std::map<std::string, std::string> ora = fotografiaDati();
        EXPECT_FALSE(prova::esiste(gestoreCartella::diarioRipristino(t)));
        if (ora == dopo) {
            // Stood, the user never told: even killed at its last step.
            ++completi;
            EXPECT_EQ(scritti, std::vector<std::string>{traduci("RIPRISTINO_INTERROTTO_COMPLETO")});
            cambiaDopoIlBackup();
        } else {
            EXPECT_EQ(prova::differenze(originali, ora), std::vector<std::string>{});
            // Killed before its journal began, there is nothing to say.
            EXPECT_TRUE(scritti.empty() ||
                        scritti == std::vector<std::string>{traduci("RIPRISTINO_INTERROTTO_ANNULLATO")})
                << ::testing::PrintToString(scritti);
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(uccisi, 15);
    EXPECT_GE(completi, 1);
    // Nothing left to put right: the next start says nothing.
    messaggi().svuota();
    gestoreCartella::sistemaRipristinoInterrotto(t);
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);
}

// What the restore's progress shows, taken at each of its signs of work:
// its steps, and how many files its journal holds then.
struct Campione {
    long fatti = 0;
    long totale = 0;
    long nelDiario = -1;  // -1: no journal
};
std::vector<Campione> g_campioni;
std::string g_diarioOsservato;

void osservaRipristino() {
    const os::StatoLavoro stato = os::statoLavoro();
    Campione c{stato.fatti, stato.totale, -1};
    std::error_code ec;
    if (fs::is_directory(g_diarioOsservato, ec))
        c.nelDiario = std::distance(fs::directory_iterator(g_diarioOsservato, ec), fs::directory_iterator());
    g_campioni.push_back(c);
}

// A restore sets the data it replaces aside whole, a rename for each
// folder, never a copy of each file in its journal; and the removal of what
// it set aside, once its journal is closed, is part of the steps it shows:
// the steps count every file copied in and every file set aside, and go on
// to the last after the journal is gone.
TEST_F(BackupPassoPassoTest, ARestoreSetsTheDataAsideWholeAndShowsTheirRemovalAsItsLastSteps) {
    for (int i = 0; i < 300; ++i)
        prova::scriviFile(dati->percorsoCartella + "/Archivio/2026/marche/" + std::to_string(i) + ".xml", "marca");
    const std::string chiavetta = tmp.sotto("seconda");
    ASSERT_TRUE(os::creaCartella(chiavetta));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, chiavetta));
    prova::scriviFile(dati->percorsoCartella + "/Archivio/2026/marche/300.xml", "solo qui");
    long copiati = 0;
    long messiDaParte = 0;
    for (const auto& v : fs::recursive_directory_iterator(gestoreCartella::cartellaBackup(chiavetta)))
        copiati += v.is_regular_file() && v.path().filename() != bloccoCartelle::nomeFile;
    for (const auto& v : fs::recursive_directory_iterator(dati->percorsoCartella + "/Archivio/2026"))
        messiDaParte += v.is_regular_file();

    g_diarioOsservato = gestoreCartella::diarioRipristino(t);
    g_campioni.clear();
    os::impostaAscoltoLavoro(&osservaRipristino);
    const bool riuscito = gestoreCartella::importaTutti(t, gestoreCartella::cartellaBackup(chiavetta));
    os::impostaAscoltoLavoro(nullptr);
    ASSERT_TRUE(riuscito) << ::testing::PrintToString(testi());
    EXPECT_EQ(prova::leggiFile(dati->percorsoCartella + "/Archivio/2026/marche/300.xml"), "solo qui");

    long massimoNelDiario = 0;
    bool visto = false;           // the journal, once
    bool dopoIlDiario = false;    // a step shown once it was closed
    Campione ultimo;              // the last that showed the steps
    for (const Campione& c : g_campioni) {
        massimoNelDiario = std::max(massimoNelDiario, c.nelDiario);
        visto = visto || c.nelDiario >= 0;
        dopoIlDiario = dopoIlDiario || (visto && c.nelDiario < 0 && c.totale > 0 && c.fatti < c.totale);
        if (c.totale > 0) ultimo = c;
    }
    EXPECT_TRUE(visto);
    EXPECT_TRUE(dopoIlDiario);
    // The journal keeps the archive's own files (the year is renamed
    // whole), never the 300 marks.
    EXPECT_LT(massimoNelDiario, 100);
    EXPECT_EQ(ultimo.fatti, ultimo.totale);
    EXPECT_GE(ultimo.totale, copiati + messiDaParte);
}

// When a restore in a process of its own is to be ended, at a sign of its
// work: the test's condition on what the progress shows and on its journal.
std::function<bool(const Campione&)> g_quandoUccidere;

void uccidiRipristino() {
    osservaRipristino();
    if (g_quandoUccidere && g_quandoUccidere(g_campioni.back())) raise(SIGKILL);
}

// A restore killed at each of its stages, and the next start of the
// program: killed half-way through its copy, the data are as before and
// nothing is said; killed once it has set the data aside, it is undone and
// the start says so; killed while it removes what it set aside, it stood,
// and the start says that. Either way nothing of its work is left.
TEST_F(BackupPassoPassoTest, ARestoreKilledAtEachStageComesBackWholeAtTheNextStart) {
    const std::string backup = gestoreCartella::cartellaBackup(tmp.sotto("riferimento"));
    cambiaDopoIlBackup();
    ASSERT_TRUE(gestoreCartella::importaTutti(t, backup));
    messaggi().mostrati();
    const std::map<std::string, std::string> dopo = fotografiaDati();
    struct Caso {
        const char* nome;
        std::function<bool(const Campione&)> quando;
        bool restaurato;
        const char* detto;  // "" for nothing
    };
    const std::vector<Caso> casi = {
        {"copy half-way", [](const Campione& c) { return c.nelDiario < 0 && c.fatti > 2; }, false, ""},
        {"data set aside", [](const Campione& c) { return c.nelDiario > 0; }, false,
         "RIPRISTINO_INTERROTTO_ANNULLATO"},
        {"removing what was set aside",
         [](const Campione& c) {
             return c.nelDiario < 0 && c.fatti < c.totale &&
                    std::any_of(g_campioni.begin(), g_campioni.end(), [](const Campione& p) { return p.nelDiario >= 0; });
         },
         true, "RIPRISTINO_INTERROTTO_COMPLETO"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        cambiaDopoIlBackup();
        g_diarioOsservato = gestoreCartella::diarioRipristino(t);
        g_campioni.clear();
        g_quandoUccidere = caso.quando;
        const bool ucciso = prova::eseguitoEUcciso([&] {
            os::impostaAscoltoLavoro(&uccidiRipristino);
            return gestoreCartella::importaTutti(t, backup);
        });
        g_quandoUccidere = nullptr;
        ASSERT_TRUE(ucciso);

        classTotale* avvio = prova::finoAllUscita(new classTotale());
        totale = avvio;
        ASSERT_TRUE(avvio->inizializza());
        std::vector<std::string> detti;
        for (std::size_t i = 0; i < avvio->gestoreMessaggi->numeroMessaggi(); ++i)
            detti.push_back(avvio->gestoreMessaggi->getTesto(i));
        avvio->gestoreMessaggi->mostrati();
        EXPECT_EQ(detti, *caso.detto ? std::vector<std::string>{avvio->gestoreLingua->traduci(caso.detto)}
                                     : std::vector<std::string>{});
        EXPECT_EQ(prova::differenze(caso.restaurato ? dopo : originali, fotografiaDati()), std::vector<std::string>{});
        for (gestoreCartella* g : gestoreCartella::gestoriInOrdine(t))
            EXPECT_FALSE(prova::esiste(g->percorsoCartella + "/" + gestoreCartella::cartellaRipristino));
        EXPECT_FALSE(prova::esiste(gestoreCartella::statoRipristino(t)));
        totale = t;
        if (HasFailure()) break;
    }
}

// ------------------------------------------- a folder swapped for a link at any call

// Another program moves a folder away while a move, a backup or a restore
// runs and leaves in its place a link to another data folder's records: at
// the n-th call of the operation that changes the file system, for every n
// it makes. The second move of `dati` and of `ZuvidiVA` (from a place the
// user chose before, with the old place swapped), a backup clearing the
// work folder an earlier one left (its `dati` swapped), a restore reading a
// backup (its `dati/Archivio/2026` swapped). Whatever the moment, nothing is
// read, written or removed through the link: the other data folder stays
// byte for byte as it was. An operation that fails is undone whole and says
// so, naming the link or the folder swapped wherever a read or a change met
// it; one that goes on stands whole.
class ScambioTest : public GestoreCartellaTest {
protected:
    void SetUp() override {
        GestoreCartellaTest::SetUp();
        if (HasFatalFailure()) return;
        dati->fileDaSpostare = {"Archivio/2026/", "logo.jpg"};
        prova::scriviFile(dati->percorsoCartella + "/Archivio/2026/marche/1.xml", "marca");
        gestoreCartella* zuvidiva = t->gestoreCartellaZuvidiVA;
        prova::scriviFile(zuvidiva->percorsoCartella + "/WPS/1/disegno.dwg", "disegno");
        prova::scriviFile(zuvidiva->percorsoCartella + "/MaterialiBase/3/colata.pdf", "colata");
        prova::scriviFile(zuvidiva->percorsoCartella + "/indice.txt", "indice");
        for (const char* file : {"Archivio/2026/commessa.xml", "Archivio/2026/marche/1.xml", "Archivio/Gas.itsl",
                                 "logo.jpg", "WPS/1/disegno.dwg", "indice.txt"})
            prova::scriviFile(altra() + "/" + file, std::string("dell'altra cartella dei dati: ") + file);
        fotoAltra = fotografia(altra());
        messaggi().svuota();
    }
    // Another data folder's managed folder, where the links lead.
    std::string altra() const { return tmp.sotto("altra/Ferrolan/dati"); }
    // Where the folder swapped is moved to.
    std::string daParte() const { return tmp.sotto("messa-da-parte"); }
    // A message of the guard names `percorso`, or a path in it.
    bool nominato(const std::string& percorso) {
        for (const char* chiave : {"COLLEGAMENTO_NELLA_CARTELLA_SCELTA", "COLLEGAMENTO_NELLE_CARTELLE",
                                   "CARTELLA_SCELTA_SOSTITUITA"}) {
            const std::string inizio = traduci(chiave) + "\n" + percorso;
            for (const std::string& testo : testi())
                if (testo.compare(0, inizio.size(), inizio) == 0) return true;
        }
        return false;
    }
    // The files of a managed folder, without its logs and lock.
    static std::map<std::string, std::string> contenuto(const std::string& cartella) {
        std::map<std::string, std::string> voci = fotografia(cartella);
        for (auto it = voci.begin(); it != voci.end();) {
            const std::string nome = fs::path(it->first).filename().string();
            const bool proprio = nome == "logBackup.txt" || nome == bloccoCartelle::nomeFile ||
                                 nome == "percorsoCartella.itsl" || nome == gestoreCartella::fileUltimoUso;
            it = proprio ? voci.erase(it) : std::next(it);
        }
        return voci;
    }
    std::map<std::string, std::string> fotoAltra;

    struct Caso {
        const char* nome;
        std::function<void()> daCapo;              // the state each run starts from
        std::function<std::string()> cartella;     // the folder swapped
        std::function<bool()> operazione;
        std::function<void(bool riuscita)> verifica;  // undone whole, or stood whole
    };
    void scambiaAOgniChiamata(const Caso& caso) {
        SCOPED_TRACE(caso.nome);
        caso.daCapo();
        os::guasti::agisciAllaChiamata(1000000, [] {});
        ASSERT_TRUE(caso.operazione()) << ::testing::PrintToString(testi());
        const int chiamate = os::guasti::chiamateContate();
        os::guasti::annulla();
        caso.verifica(true);
        ASSERT_GT(chiamate, 5);
        int rifiutati = 0;
        for (int n = 1; n <= chiamate; ++n) {
            SCOPED_TRACE("swapped at call " + std::to_string(n) + " of " + std::to_string(chiamate));
            caso.daCapo();
            const std::string cartella = caso.cartella();
            bool scambiata = false;
            os::guasti::agisciAllaChiamata(n, [&] {
                std::error_code ec;
                if (!fs::is_directory(fs::symlink_status(cartella, ec))) return;
                fs::rename(cartella, daParte());
                scambiata = symlink(altra().c_str(), cartella.c_str()) == 0;
            });
            const bool riuscita = caso.operazione();
            os::guasti::annulla();
            EXPECT_EQ(prova::differenze(fotoAltra, fotografia(altra())), std::vector<std::string>{});
            caso.verifica(riuscita);
            if (!riuscita) {
                EXPECT_FALSE(testi().empty());
                if (scambiata && nominato(cartella)) ++rifiutati;
            }
            if (HasFailure()) break;
        }
        EXPECT_GT(rifiutati, 0);
    }
};

// The second move of a managed folder, its old place swapped.
TEST_F(ScambioTest, ASecondMoveNeverWorksThroughTheOldPlaceSwappedForALink) {
    for (gestoreCartella* g : {dati, t->gestoreCartellaZuvidiVA}) {
        const std::string nas1 = tmp.sotto("nas1-" + g->nome);
        const std::string nas2 = tmp.sotto("nas2-" + g->nome);
        const std::string vecchia = nas1 + "/" + g->nome;
        const std::string copia = tmp.sotto("copia/" + g->nome);
        ASSERT_TRUE(os::creaCartella(nas1));
        ASSERT_TRUE(g->spostaCartella(nas1)) << ::testing::PrintToString(testi());
        const std::map<std::string, std::string> originali = contenuto(vecchia);
        ASSERT_GT(originali.size(), 3u);
        fs::create_directories(tmp.sotto("copia"));
        fs::copy(vecchia, copia, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        const Caso caso{
            g->nome.c_str(),
            [&] {
                fs::remove_all(vecchia);
                fs::remove_all(nas2);
                fs::remove_all(daParte());
                fs::copy(copia, vecchia, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
                fs::create_directories(nas2);
                g->percorsoCartella = vecchia;
                EXPECT_TRUE(g->salvaPercorso());
                messaggi().svuota();
            },
            [&] { return vecchia; },
            [&] { return g->spostaCartella(nas2); },
            [&](bool riuscita) {
                if (riuscita) {
                    EXPECT_EQ(g->percorsoCartella, nas2 + "/" + g->nome);
                    EXPECT_EQ(prova::differenze(originali, contenuto(nas2 + "/" + g->nome)),
                              std::vector<std::string>{});
                    return;
                }
                // The folder's place is the old one, with every record:
                // moved aside with the folder where the swap took it.
                EXPECT_EQ(g->percorsoCartella, vecchia);
                EXPECT_FALSE(prova::esiste(nas2 + "/" + g->nome));
                EXPECT_FALSE(prova::esiste(nas2 + "/" + g->nome + gestoreCartella::suffissoIncompleto));
                const std::string reale = fs::is_symlink(vecchia) ? daParte() : vecchia;
                EXPECT_EQ(prova::differenze(originali, contenuto(reale)), std::vector<std::string>{});
            }};
        scambiaAOgniChiamata(caso);
        if (HasFailure()) break;
    }
}

// A backup clearing the work folder an earlier backup left, a folder of
// that work folder swapped.
TEST_F(ScambioTest, ABackupClearingItsWorkFolderNeverRemovesThroughALink) {
    const std::string chiavetta = tmp.sotto("chiavetta");
    const std::string backup = gestoreCartella::cartellaBackup(chiavetta);
    const std::string lavoro = backup + gestoreCartella::suffissoIncompleto;
    ASSERT_TRUE(os::creaCartella(tmp.sotto("riferimento")));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, tmp.sotto("riferimento")));
    const std::map<std::string, std::string> riferimento =
        fotografia(gestoreCartella::cartellaBackup(tmp.sotto("riferimento")));
    const Caso caso{
        "backup",
        [&] {
            fs::remove_all(chiavetta);
            fs::remove_all(daParte());
            prova::scriviFile(lavoro + "/" + gestoreCartella::marcaIncompleta, "");
            prova::scriviFile(lavoro + "/dati/Archivio/2025/mezza.xml", "copia a met\xE0");
            prova::scriviFile(lavoro + "/dati/Archivio/2025/marche/1.xml", "marca");
            prova::scriviFile(lavoro + "/dati/logo.jpg", "logo");
            messaggi().svuota();
        },
        [&] { return lavoro + "/dati/Archivio/2025"; },
        [&] { return gestoreCartella::esportaTutti(t, chiavetta); },
        [&](bool riuscita) {
            if (riuscita) {
                EXPECT_EQ(prova::differenze(riferimento, fotografia(backup)), std::vector<std::string>{});
                EXPECT_FALSE(prova::esiste(lavoro));
            } else {
                EXPECT_FALSE(gestoreCartella::backupCompleto(t, backup));
            }
        }};
    scambiaAOgniChiamata(caso);
}

// A restore reading a backup, a folder of the backup swapped.
TEST_F(ScambioTest, ARestoreNeverReadsThroughALinkSwappedIntoTheBackup) {
    const std::string chiavetta = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(chiavetta));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, chiavetta));
    const std::string backup = gestoreCartella::cartellaBackup(chiavetta);
    const std::string copiaBackup = tmp.sotto("copia/backup");
    fs::create_directories(tmp.sotto("copia"));
    fs::copy(backup, copiaBackup, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // The data changed since the backup, kept to start each run from.
    prova::scriviFile(dati->percorsoCartella + "/Archivio/2026/commessa.xml", "cambiata dopo il backup");
    prova::scriviFile(dati->percorsoCartella + "/Archivio/2026/nuova.xml", "solo qui");
    std::vector<std::pair<std::string, std::string>> cartelle;
    for (gestoreCartella* g : gestoreCartella::gestoriInOrdine(t)) {
        cartelle.emplace_back(g->percorsoCartella, tmp.sotto("copia/" + g->nome));
        fs::copy(g->percorsoCartella, cartelle.back().second,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    const auto tutte = [&] {
        std::map<std::string, std::string> voci;
        for (const auto& [cartella, copia] : cartelle)
            for (const auto& [nome, testo] : contenuto(cartella)) voci[cartella + "/" + nome] = testo;
        for (const std::string& lavoro : {gestoreCartella::diarioRipristino(t), gestoreCartella::statoRipristino(t)})
            if (prova::esiste(lavoro)) voci[lavoro] = "<lasciato>";
        return voci;
    };
    const auto daCapo = [&] {
        for (const auto& [cartella, copia] : cartelle) {
            fs::remove_all(cartella);
            fs::copy(copia, cartella, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        }
        fs::remove_all(backup);
        fs::remove_all(daParte());
        fs::copy(copiaBackup, backup, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        messaggi().svuota();
    };
    daCapo();
    const std::map<std::string, std::string> prima = tutte();
    ASSERT_TRUE(gestoreCartella::importaTutti(t, backup));
    std::map<std::string, std::string> dopo = tutte();
    // Restored files carry the time of the restore, not their bytes.
    ASSERT_EQ(dopo[dati->percorsoCartella + "/Archivio/2026/commessa.xml"], "commessa");
    ASSERT_EQ(dopo[dati->percorsoCartella + "/Archivio/2026/nuova.xml"], "solo qui");
    const Caso caso{"restore", daCapo, [&] { return backup + "/dati/Archivio/2026"; },
                    [&] { return gestoreCartella::importaTutti(t, backup); },
                    [&](bool riuscita) {
                        EXPECT_EQ(prova::differenze(riuscita ? dopo : prima, tutte()), std::vector<std::string>{});
                        if (!riuscita) {
                            const std::vector<std::string> scritti = testi();
                            EXPECT_NE(std::find(scritti.begin(), scritti.end(), traduci("RIPRISTINO_ANNULLATO")),
                                      scritti.end());
                        }
                    }};
    scambiaAOgniChiamata(caso);
}

}  // namespace
