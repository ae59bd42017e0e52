// Start-up of the core object: folders, first-run preparation, the start-up
// sequence, the composed texts and the automatic update.

#include "support/ConNucleoAvviato.h"
#include "support/Limiti.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/gestoreAggiornamenti.h"
#include "files/gestoreCartella.h"
#include "jobs/ListaCommessa.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "personnel/Organigramma.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPS.h"
#include "platform/os/Sistema.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Opens both the XML fixtures written by hand and the settings text the first start is expected to
// write. Its CRLF ending matters there, as that file is compared whole with a string.
const std::string dichiarazione = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

// Polls up to 100 times with a 50 ms pause, so it gives up after about five seconds. It tells only
// that the name exists, not that the content is complete: whoever writes the file must make it
// appear already whole.
bool attendiFile(const std::string& percorso) {
    for (int i = 0; i < 100; ++i) {
        if (prova::esiste(percorso)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Adds nothing to the start-up fixture. It gives these tests their suite name and is the base the
// automatic update tests extend.
class ClassTotaleTest : public prova::ConAvvioDelProgramma {};

// The two steps of a start are checked apart: the folders must exist after avvia() alone, while
// the settings file, the managers and the versions are looked at after inizializza().
TEST_F(ClassTotaleTest, FirstStartPreparesTheDataFolderFromTheInstallation) {
    classTotale* t = avvia();
    EXPECT_EQ(t->percorsoProgramma, prova::cartellaEseguibile());
    EXPECT_EQ(t->percorsoDati, dati());
    EXPECT_EQ(classTotale::versioneWindows(), 6);

    // These checks stand before inizializza() on purpose. Moved below it, they would still pass if
    // the preparation came too late for the code that looks for these folders.
    EXPECT_TRUE(os::eCartella(dati() + "/Aggiornamenti"));
    EXPECT_TRUE(os::eCartella(dati() + "/img"));
    EXPECT_TRUE(os::eCartella(dati() + "/dati/Archivio"));
    EXPECT_TRUE(os::eCartella(dati() + "/dati/anagrafiche/MaterialiBase"));
    EXPECT_TRUE(os::eCartella(dati() + "/dati/anagrafiche/MaterialiDApporto"));
    EXPECT_TRUE(os::eCartella(dati() + "/dati/docs"));
    EXPECT_TRUE(os::eFile(dati() + "/gestoreFile1.log"));
    // The four managed folders are there before any start looks for them.
    for (const char* nome : gestoreCartella::nomiCartelle) EXPECT_TRUE(os::eCartella(dati() + "/" + nome)) << nome;

    ASSERT_TRUE(t->inizializza());
    // An exact comparison: with no setting saved yet, the file holds the declaration and an empty
    // root element, each ended by CRLF.
    EXPECT_EQ(prova::leggiFile(dati() + "/dati/impostazioni.itsl"),
              dichiarazione + "<Impostazioni/>\r\n");
    // No folder was moved, and the manifests name no place: no location
    // file is written (a copy of this data folder then uses its own).
    for (const char* nome : gestoreCartella::nomiCartelle)
        EXPECT_FALSE(prova::esiste(dati() + "/" + nome + "/percorsoCartella.itsl")) << nome;
    EXPECT_EQ(t->gestoreCartellaDati->percorsoCartella, dati() + "/dati");
    // The order counts here, since the vectors are compared element by element. Names ending in a
    // slash are folders, the others files.
    EXPECT_EQ(t->gestoreCartellaDati->fileDaSpostare,
              (std::vector<std::string>{"Archivio/", "anagrafiche/", "docs/", "impostazioni.itsl",
                                        "logo.jpg", "firma.jpg"}));
    EXPECT_EQ(t->gestoreCartellaReportCommesse->fileDaSpostare,
              (std::vector<std::string>{"*/", "*"}));
    EXPECT_EQ(t->versione, "1.0sp1");
    EXPECT_EQ(t->versioneWPS, "1.1");
    EXPECT_EQ(t->versioneEventiFormativi, "1.1");
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);
}

TEST_F(ClassTotaleTest, SecondStartChangesNothingTheFirstMade) {
    ASSERT_TRUE(avvia()->inizializza());
    const auto prima = prova::istantaneaCartella(dati(), false);
    // Without the pause, a file the second start rewrote with the same bytes could carry the same
    // modification time as the first start's.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    classTotale* secondo = avvia();
    ASSERT_TRUE(secondo->inizializza());
    EXPECT_EQ(prova::istantaneaCartella(dati(), false), prima);
    EXPECT_EQ(secondo->gestoreMessaggi->numeroMessaggi(), 0u);
}

// A data folder that holds anything of the user's is never prepared again
// (nothing copied over what it holds); one that holds nothing, or only
// what a first start killed before it marked the folder unprepared leaves
// (its lock, its log), is a first start to do again.
TEST_F(ClassTotaleTest, AnExistingDataFolderIsNeverPreparedAgain) {
    // The folder and the user's file must exist before avvia(), because that call decides whether
    // to prepare. inizializza() is not needed to see the outcome.
    ASSERT_TRUE(os::creaCartella(dati()));
    prova::scriviFile(dati() + "/appunti.txt", "dell'utente");
    avvia();
    EXPECT_FALSE(prova::esiste(dati() + "/Aggiornamenti"));
    EXPECT_FALSE(prova::esiste(dati() + "/img"));
    EXPECT_EQ(prova::leggiFile(dati() + "/appunti.txt"), "dell'utente");

    const std::string vuota = tmp.sotto("vuota");
    for (const char* lasciato : {"", ".ferrolan.lock", "gestoreFile.log"}) {
        SCOPED_TRACE(lasciato);
        // Each case starts from a new folder, so that what the previous one left, such as the
        // lock, is not there together with the log.
        fs::remove_all(vuota);
        ASSERT_TRUE(os::creaCartella(vuota));
        if (*lasciato) prova::scriviFile(vuota + "/" + lasciato, "");
        EXPECT_TRUE(classTotale::daPreparare(vuota));
    }
    // The opposite case: this folder still holds appunti.txt, and one file of the user's is enough
    // for it not to be prepared.
    EXPECT_FALSE(classTotale::daPreparare(dati()));
}

// The first start creates the archive files; the test then overwrites them with records that refer
// to each other by Id, and a second start has to turn those Ids into links between the loaded
// objects.
TEST_F(ClassTotaleTest, StaffIsTheFirstListAndTheChartLinksItsEmployees) {
    ASSERT_TRUE(avvia()->inizializza());
    const std::string archivio = dati() + "/dati/Archivio/";
    for (const char* file : {"Dipendenti.xml", "DipendentiEliminati.xml", "Organigramma.xml"})
        EXPECT_TRUE(os::eFile(archivio + file)) << file;
    // The expiry date is taken from the clock, so that the qualification is due on the day the
    // test runs and the start has a deadline to report.
    const std::string oggi = dataInStringa(std::time(nullptr));
    // Employee 3 is the one the other two files lead to. The chart names him by Id, while the
    // training event is named from here, by qualifica_id_evento 2024_1.
    prova::scriviFile(archivio + "Dipendenti.xml",
                      dichiarazione + "<Dipendenti><dipendente><Id>3</Id><nome>Mario</nome>"
                                      "<cognome>Rossi</cognome><qualifica><qualifica_id_evento>2024_1"
                                      "</qualifica_id_evento><qualifica_codice>Q_COOR</qualifica_codice>"
                                      "<qualifica_scadenza>" + oggi + "</qualifica_scadenza></qualifica>"
                                      "</dipendente></Dipendenti>");
    // The idDip value is the employee's Id; the categoria value is a separate field that merely
    // has the same number.
    prova::scriviFile(archivio + "Organigramma.xml",
                      dichiarazione + "<radice><figli><figlio><funzione><nome>Saldatura</nome>"
                                      "<categoria>3</categoria><dipendenti><idDip>3</idDip></dipendenti>"
                                      "</funzione></figlio></figli></radice>");
    // The event sits in the folder of the year its Id begins with: 2024_1 under 2024. Its file
    // names no participant, so a participant found later can only come from the employee's
    // qualification.
    ASSERT_TRUE(os::creaCartella(archivio + "2024"));
    prova::scriviFile(archivio + "2024/EventiFormativi.xml",
                      dichiarazione + "<EventiFormativi><evento><Id>2024_1</Id><nome>Corso</nome>"
                                      "</evento></EventiFormativi>");

    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    // The composed line differs from the stored values: the code Q_COOR is shown as Q COOR, and
    // the surname comes before the name.
    EXPECT_EQ(t->emergenze,
              std::vector<std::string>{oggi + " - Scade la qualifica \"Q COOR\" di Rossi Mario"});
    ASSERT_EQ(t->listaDipendenti->getNumero(), 1u);
    EXPECT_TRUE(t->listaDipendenti->assegnaId);
    // Pointers are compared, so the chart must hold the very employee object of the staff list; a
    // copy with equal data would fail.
    EXPECT_EQ(t->organigramma->getSaldatori(),
              std::vector<Dipendente*>{t->listaDipendenti->getDipendente(0)});
    // Linking the employees while loading must not leave the chart marked as having changes to
    // save.
    EXPECT_TRUE(t->organigramma->salvato);
    ASSERT_EQ(t->listaEventiFormativi->getNumeroAnni(), 1);
    auto evento = t->listaEventiFormativi->caricaEvento(0, 0);
    ASSERT_TRUE(evento);
    // Follows the link backwards: the employee's record names event 2024_1, so loading that event
    // finds him among its participants.
    EXPECT_EQ(evento->partecipanti->dipendenti,
              std::vector<Dipendente*>{t->listaDipendenti->getDipendente(0)});
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);
}

// Covers the load order and a later refresh. A WPS stores just the Id of its WPQR, so the WPQRs
// have to be loaded before that Id can be resolved.
TEST_F(ClassTotaleTest, WpqrsBeforeWpsAndEmployeeSavesRefreshTheWelders) {
    ASSERT_TRUE(avvia()->inizializza());
    const std::string archivio = dati() + "/dati/Archivio/";
    for (const char* file : {"WPQR.xml", "WPQREliminate.xml", "WPS.xml", "WPSEliminate.xml",
                             "storicoControlliWPS.xml"})
        EXPECT_TRUE(os::eFile(archivio + file)) << file;
    // The same pass goes into both records, so that WPQR 4 is also found compatible with the WPS,
    // besides being the one it names.
    const std::string passata = "<passata><nome>1</nome><tecnologia287>111</tecnologia287></passata>";
    prova::scriviFile(archivio + "WPQR.xml", dichiarazione + "<WPQR><WPQR><Id>4</Id><nome>Q</nome>" +
                                                 passata + "</WPQR></WPQR>");
    prova::scriviFile(archivio + "WPS.xml", dichiarazione +
                                                "<WPS versione=\"1.1\"><wps><Id>0</Id><wpqr>4</wpqr>" +
                                                passata + "</wps></WPS>");

    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    ASSERT_EQ(t->listaWPS->getNumeroWPS(), 1);
    WPS* w = t->listaWPS->getWPS(0);
    // The wpqr value 4 in the file has become a pointer to the object the WPQR list itself finds
    // for Id 4.
    EXPECT_EQ(w->getWpqr(), t->listaWpqr->trovaWpqr("4"));
    EXPECT_EQ(w->wpqrCompatibili, std::vector<WPQR*>{t->listaWpqr->trovaWpqr("4")});
    // Resolving the links and working out the compatible WPQRs while loading must leave both lists
    // with nothing to save.
    EXPECT_TRUE(t->listaWPS->salvata);
    EXPECT_TRUE(t->listaWpqr->salvata);
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);

    // Saving the employees rebuilds every WPS's welders.
    const auto prima = w->saldatoriQualificati;
    // Needed for the comparison below to mean anything: starting from null, a first build would
    // look like a rebuild.
    ASSERT_NE(prima, nullptr);
    ASSERT_TRUE(t->listaDipendenti->salva());
    // A different pointer shows that the welders were built anew, even though the employees, and
    // so the content, did not change.
    EXPECT_NE(w->saldatoriQualificati, prima);
}

// The test puts a job folder straight into the archive and writes no list entry for it, so the
// year, the Id and the name the next start shows must come from the archive itself.
TEST_F(ClassTotaleTest, TheJobListIsRebuiltFromTheArchive) {
    ASSERT_TRUE(avvia()->inizializza());
    const std::string anno = dati() + "/dati/Archivio/2015/";
    prova::scriviFile(anno + "2015_4/Commessa.xml",
                      dichiarazione + "<Commessa><Id>2015_4</Id><nome>Capannone</nome></Commessa>");
    // Put there without its companion Giunti_deleted.xml, which the start is expected to create
    // beside it.
    prova::scriviFile(anno + "Giunti.xml", dichiarazione + "<Giunti/>");

    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    ASSERT_NE(t->listaCommessa, nullptr);
    EXPECT_EQ(t->listaCommessa->anni, std::vector<std::string>{"2015"});
    EXPECT_EQ(t->listaCommessa->getIdCommessa(0, 0), "2015_4");
    EXPECT_EQ(t->listaCommessa->getNomeCommessa(0, 0), "Capannone");
    EXPECT_TRUE(os::eFile(anno + "Giunti_deleted.xml"));
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);
}

// ------------------------------------------------ a data folder that cannot be used

// Every name under a folder, as a path relative to it.
std::vector<std::string> nomiSotto(const std::string& cartella) {
    // Folders are listed as well as files. The paths are relative so that two data folders in
    // different places can be compared, and sorted because a directory iterator gives no fixed
    // order.
    std::vector<std::string> nomi;
    for (const auto& voce : fs::recursive_directory_iterator(cartella))
        nomi.push_back(fs::relative(voce.path(), cartella).string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

// Windows-1252 has no byte for Ł, ź or 用: a path holding them cannot be
// carried through the program's texts, so the start is refused, naming the
// folder as the program sees it, and nothing is made there.
TEST_F(ClassTotaleTest, ADataFolderThePathsCannotHoldStopsTheStartBeforeAnythingIsMade) {
    // The name is given as UTF-8 bytes. The literal is split before the d because a hex escape
    // takes in all the hex digits that follow it, and d is one.
    const std::string utente = tmp.sotto("\xC5\x81\xC3\xB3" "d\xC5\xBA_\xE7\x94\xA8\xE6\x88\xB7");
    ASSERT_TRUE(fs::create_directory(utente));
    setenv("XDG_DATA_HOME", utente.c_str(), 1);
    classTotale* t = avvia();
    EXPECT_FALSE(t->inizializza());
    EXPECT_TRUE(t->avvioRifiutato);
    const std::string nominata = tmp.sotto("?\xF3" "d?_?" "?/Ferrolan");
    EXPECT_EQ(t->percorsoDati, nominata);
    const std::string testo = t->gestoreLingua->traduci("CARTELLA_DATI_NOME_NON_VALIDO");
    // The message has to name the variable that led to this folder, so that the user knows what to
    // change.
    EXPECT_NE(testo.find("XDG_DATA_HOME"), std::string::npos) << testo;
    EXPECT_EQ(testi(t), std::vector<std::string>{testo + "\n" + nominata});
    EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), t->gestoreLingua->traduci("ERRORE"));
    // Still null: the start was refused before the folder managers were made.
    EXPECT_EQ(t->gestoreCartellaDati, nullptr);
    // The user's folder is the sole entry. That excludes both a Ferrolan folder inside it and one
    // created beside it under the name with question marks.
    EXPECT_EQ(nomiSotto(tmp.percorso()), std::vector<std::string>{fs::path(utente).filename().string()});

    // Nor is a missing folder of that name made on the way.
    setenv("XDG_DATA_HOME", (utente + "/dati").c_str(), 1);
    EXPECT_FALSE(avvia()->inizializza());
    EXPECT_TRUE(fs::is_empty(utente));
}

// A target this user may not write: the start stops with what failed, and
// writes nothing; once the folder can be written the next start prepares it.
TEST_F(ClassTotaleTest, AFailedFirstRunPreparationStopsTheStartWithItsMessages) {
    const std::string sola = tmp.sotto("sola");
    // Mode 0555 lets the folder be entered and listed but not written, so creating Ferrolan inside
    // it fails.
    ASSERT_EQ(mkdir(sola.c_str(), 0555), 0);
    setenv("XDG_DATA_HOME", sola.c_str(), 1);
    {
        // A privileged user could write in the folder despite its mode, so the test skips itself
        // when the privileges cannot be dropped. The inner scope ends before the chmod below.
        prova::SenzaPrivilegi senzaPrivilegi;
        if (!senzaPrivilegi.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
        classTotale* t = avvia();
        EXPECT_FALSE(t->inizializza());
        EXPECT_TRUE(t->avvioRifiutato);
        const std::string cartella = sola + "/Ferrolan";
        // The messages follow the order of the failures. Creating the folder is denied for lack of
        // permission; the marker file then fails for another reason, a missing path, because its
        // folder was never made.
        EXPECT_EQ(testi(t), (std::vector<std::string>{
                                t->gestoreLingua->traduci("PREPARAZIONE_DATI_FALLITA") + "\n" + cartella,
                                "impossibile creare la cartella " + cartella + ": " +
                                    t->gestoreLingua->traduci("MOTIVO_PERMESSO"),
                                "impossibile creare il file " + cartella + "/.ferrolan_incompleto: " +
                                    t->gestoreLingua->traduci("MOTIVO_MANCANTE")}));
        // traduci may give back the key itself when a text is missing. The comparison above would
        // then match key against key, so this makes sure that a real text exists.
        EXPECT_NE(t->gestoreLingua->traduci("PREPARAZIONE_DATI_FALLITA"), "PREPARAZIONE_DATI_FALLITA");
        EXPECT_EQ(t->gestoreCartellaDati, nullptr);
        EXPECT_TRUE(fs::is_empty(sola));
    }
    ASSERT_EQ(chmod(sola.c_str(), 0755), 0);
    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    EXPECT_TRUE(testi(t).empty());
    EXPECT_TRUE(os::eCartella(sola + "/Ferrolan/dati/anagrafiche/MaterialiBase"));
}

// A preparation cut short (a full disk, a kill) leaves the folder marked
// unprepared: that start stops with its messages, and the next one prepares
// the folder again, whole, instead of opening it half made.
TEST_F(ClassTotaleTest, APreparationCutShortIsDoneAgainAtTheNextStart) {
    // A first start in a separate place, with no failure, gives the list of names a whole
    // preparation makes. The folder cut short is measured against it.
    setenv("XDG_DATA_HOME", tmp.sotto("pulita").c_str(), 1);
    ASSERT_TRUE(avvia()->inizializza());
    const std::vector<std::string> completa = nomiSotto(tmp.sotto("pulita/Ferrolan"));
    setenv("XDG_DATA_HOME", tmp.percorso().c_str(), 1);

    // The eighth call fails as on a full disk, in the middle of avvia(). The simulated failure is
    // cancelled before inizializza(), so the refusal there comes from what the preparation
    // recorded and not from a new error.
    os::guasti::fallisciAllaChiamata(8, os::ERRORE_DISCO_PIENO);
    classTotale* t = avvia();
    os::guasti::annulla();
    EXPECT_FALSE(t->inizializza());
    EXPECT_TRUE(t->avvioRifiutato);
    // At least the heading and one reason. It is an ASSERT because the next line reads the first
    // message.
    ASSERT_GE(testi(t).size(), 2u);
    EXPECT_EQ(testi(t).front(), t->gestoreLingua->traduci("PREPARAZIONE_DATI_FALLITA") + "\n" + dati());
    EXPECT_TRUE(os::eFile(dati() + "/" + gestoreCartella::marcaIncompleta));
    // Proves that the failure really struck before the end; with a complete folder the rest of the
    // test would show nothing.
    EXPECT_LT(nomiSotto(dati()).size(), completa.size());
    // Copies a power cut left with their name, time and size on disk but
    // not their data: made again from the installation.
    std::vector<std::pair<std::string, std::string>> guaste;
    for (const char* relativo : {"img/ce.jpg", "img/6/toolbar.bmp"}) {
        const std::string originale = t->percorsoProgramma + "/" + relativo;
        const std::string copia = dati() + "/" + relativo;
        ASSERT_TRUE(os::eFile(originale)) << originale;
        // The interrupted preparation may have stopped before it reached this folder.
        fs::create_directories(fs::path(copia).parent_path());
        // Zero bytes to the exact length of the original; together with the time set next, a
        // comparison by size and time alone would take the damaged copy for a good one.
        prova::scriviFile(copia, std::string(fs::file_size(originale), '\0'));
        fs::last_write_time(copia, fs::last_write_time(originale));
        guaste.emplace_back(originale, copia);
    }

    classTotale* dopo = avvia();
    ASSERT_TRUE(dopo->inizializza());
    // The first message is read only when the check fails, that is when there is one; on success
    // the streamed part is not evaluated.
    EXPECT_TRUE(testi(dopo).empty()) << testi(dopo).front();
    EXPECT_FALSE(os::esisteNome(dati() + "/" + gestoreCartella::marcaIncompleta));
    // Names outside the reference list are left out, so anything extra does not count. Both lists
    // are sorted, so equality means that no expected name is missing.
    std::vector<std::string> ora;
    for (const std::string& nome : nomiSotto(dati()))
        if (std::find(completa.begin(), completa.end(), nome) != completa.end()) ora.push_back(nome);
    EXPECT_EQ(ora, completa);
    // The names alone would not reveal the damaged copies, so their bytes are compared with the
    // installation's.
    for (const auto& [originale, copia] : guaste) EXPECT_EQ(prova::leggiFile(copia), prova::leggiFile(originale)) << copia;
}

TEST(Credits, TextAsComposed) {
    // Kept apart because the composed text holds it twice: after the version and again at the very
    // end.
    const std::string ringraziamenti =
        "\n\nRealizzato con GCC, CMake e Boost.\n"
        "Documenti PDF: libharu (Haru Free PDF Library).\n"
        "Interfaccia grafica: Qt.\n";
    // Names and versions are paired by position: EN10025 goes with 2.1 and Inox with 1.0.
    EXPECT_EQ(classTotale::componiCredits("1.0sp1", {"EN10025", "Inox"}, {"2.1", "1.0"},
                                          {"Fili"}, {"3"}),
              "Ferrolan.\nUNI EN ISO 3834\nUNI EN ISO 1090\nversione 1.0sp1" + ringraziamenti +
                  "\n\nAnagrafiche materiali base:\n- EN10025 ( versione 2.1 )\n- Inox ( versione 1.0 )"
                  "\n\nAnagrafiche materiali d'apporto:\n- Fili ( versione 3 )" +
                  ringraziamenti);
    // With no catalogue both headings stay, each followed by no line.
    EXPECT_EQ(classTotale::componiCredits("1.0sp1", {}, {}, {}, {}),
              "Ferrolan.\nUNI EN ISO 3834\nUNI EN ISO 1090\nversione 1.0sp1" + ringraziamenti +
                  "\n\nAnagrafiche materiali base:\n\nAnagrafiche materiali d'apporto:" +
                  ringraziamenti);
}

TEST(ParametriLauncher, TextAsComposed) {
    // Each piece, the first included, begins with a blank. The base materials come before the
    // filler ones, and both use the same versioneAnagrafica_ prefix.
    EXPECT_EQ(classTotale::componiParametri("1.0sp1", {"EN10025", "Inox"}, {"2.1", "1.0"},
                                            {"Fili"}, {"3"}),
              " cod_programma=Ferrolan.exe versione=1.0sp1 versioneAnagrafica_EN10025=2.1"
              " versioneAnagrafica_Inox=1.0 versioneAnagrafica_Fili=3");
    // With no catalogue nothing follows the version, not even a trailing blank.
    EXPECT_EQ(classTotale::componiParametri("1.0sp1", {}, {}, {}, {}),
              " cod_programma=Ferrolan.exe versione=1.0sp1");
}

// The automatic update: the launcher starts only when the setting is exactly
// "1", the run was not started by the updater and the launcher exists.
class AggiornamentoAutomatico : public ClassTotaleTest {
protected:
    // A launcher that records its arguments.
    void preparaLauncher(bool eseguibile) {
        const std::string launcher = tmp.sotto("zelvorUpdater/zelvorLauncher.exe");
        // The arguments are written one per line to a temporary name, which is then renamed. A
        // test waiting for the final name therefore never reads it half written.
        prova::scriviFile(launcher, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + uscita() +
                                        ".tmp'\nmv '" + uscita() + ".tmp' '" + uscita() + "'\n");
        // Without the execute right the launcher exists but the system refuses to run it, which is
        // a case of its own.
        chmod(launcher.c_str(), eseguibile ? 0755 : 0644);
    }
    std::string uscita() const { return tmp.sotto("argomenti"); }
    // Returns what inizializza() returns: false when the launcher has taken over, true when the
    // program opens.
    bool avviaCon(const std::string& valore, const std::string& rigaComando) {
        classTotale* t = avvia();
        t->gestoreAggiornamenti->percorsoZelvorUpdater = tmp.sotto("zelvorUpdater");
        t->gestoreAggiornamenti->leggiRigaComando(rigaComando);
        // Written after avvia(), not before: a settings file already there would make the data
        // folder look like one in use, and its preparation would be skipped. inizializza() reads
        // it afterwards.
        prova::scriviFile(dati() + "/dati/impostazioni.itsl",
                          dichiarazione + "<Impostazioni>\r\n\t<impostazione nome=\"aggiornamentiAutomatici\">" +
                              valore + "</impostazione>\r\n</Impostazioni>\r\n");
        return t->inizializza();
    }
};

TEST_F(AggiornamentoAutomatico, StartsTheLauncherAndEndsWhenAllConditionsHold) {
    preparaLauncher(true);
    EXPECT_FALSE(avviaCon("1", ""));
    // Not a refusal: nothing is shown, the launcher takes over.
    EXPECT_FALSE(totale->avvioRifiutato);
    // The launcher is a separate process, so its file may appear some time after the start has
    // returned.
    ASSERT_TRUE(attendiFile(uscita()));
    // One argument per blank-separated piece of the parameter text.
    std::string attesi;
    // The expected lines come from the program's own splitting of the parameter text, so they
    // cover whatever catalogues the installation has.
    for (const std::string& a : gestoreAggiornamenti::argomenti(totale->gestoreAggiornamenti->parametri))
        attesi += a + "\n";
    // A check against fixed text, since the other expectation relies on the program's own
    // splitting. The 46 characters are 27 for the first line, 16 for the second, newlines
    // included, and the first 3 of the third argument.
    EXPECT_EQ(prova::leggiFile(uscita()).substr(0, 46),
              "cod_programma=Ferrolan.exe\nversione=1.0sp1\nver");
    EXPECT_EQ(prova::leggiFile(uscita()), attesi);
}

TEST_F(AggiornamentoAutomatico, OpensNormallyWhenAConditionFails) {
    struct Caso {
        const char* nome;
        bool launcher;
        bool eseguibile;
        std::string valore;
        std::string rigaComando;
    };
    const Caso casi[] = {
        {"setting true", true, true, "true", ""},
        {"setting 01", true, true, "01", ""},
        {"started by the updater", true, true, "1", "updater"},
        {"launcher missing", false, false, "1", ""},
        {"launcher refused by the system", true, false, "1", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.launcher) preparaLauncher(c.eseguibile);
        EXPECT_TRUE(avviaCon(c.valore, c.rigaComando));
        // Gives a launcher started by mistake the time to leave its file; checked at once, its
        // absence would prove little.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(prova::esiste(uscita()));
        // Each case makes its own launcher. Without this removal the case with the launcher
        // missing would find the one left by the case before it.
        fs::remove_all(tmp.sotto("zelvorUpdater"));
    }
}

}  // namespace
