/*
 * Checks the service that loads and saves the XML files of an archive folder, edits the pairs in
 * relation files and can answer loads from trees read earlier. The tests work on real files and
 * compare what a call returns, what it puts in the message queue and which bytes are on disk. Much
 * of this depends on what the service remembers between calls: a failed load changes what the next
 * save does with the old file, and a kept or handed-over tree answers later loads until a change
 * or its release. Several tests therefore write files past the service to tell remembered content
 * from a fresh read.
 */
#include "support/Limiti.h"
#include "support/TestSupport.h"
#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "platform/os/Sistema.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

const std::string dichiarazione = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
// Expected both for a relation file made on first use and for one whose last pair was removed.
const std::string relazioniVuote = dichiarazione + "<Relazioni/>\r\n";

// A core object that only carries the message queue, and the service over an
// archive folder inside the test's temporary folder.
class GestoreXMLTest : public prova::ConDatiTemporanei {
protected:
    // The base class prepares the temporary folder, so it runs first. The archive folder must
    // exist before any load or save, because the service does not make missing folders. Its path
    // is passed with a trailing slash since file names are simply appended to it.
    void SetUp() override {
        prova::ConDatiTemporanei::SetUp();
        core = std::make_unique<classTotale>();
        core->gestoreMessaggi = &messaggi;
        archivio = tmp.sotto("Archivio");
        mkdir(archivio.c_str(), 0755);
        xml = std::make_unique<gestoreXML>(core.get(), archivio + "/");
    }

    std::string file(const std::string& nome) const { return archivio + "/" + nome; }
    // A file of one root holding one value, and the value a read finds.
    void scriviValore(const std::string& nome, const std::string& radice, const std::string& valore) const {
        // Writes straight to disk, past the service, which therefore cannot know that a tree it
        // holds is out of date. valore goes in unescaped.
        prova::scriviFile(file(nome), dichiarazione + "<" + radice + "><v>" + valore + "</v></" + radice + ">\r\n");
    }
    // An empty answer covers a failed load, a missing <v> and an empty one alike, because v keeps
    // its initial value when nothing is found.
    std::string valoreLetto(const std::string& nome, const std::string& radice) {
        std::string v;
        xml->caricaXML(true, nome, radice).getChildText("v", v);
        return v;
    }

    // Declaration order matters: members are destroyed in reverse, so the service goes before the
    // core object it was given, and the core object before the queue it points to.
    gestoreMessaggi messaggi;
    std::unique_ptr<classTotale> core;
    std::string archivio;
    std::unique_ptr<gestoreXML> xml;
};

// A missing file in an existing folder counts as an empty list, not as an error: it is created at
// once and no message appears.
TEST_F(GestoreXMLTest, MissingRelationFileIsCreatedWithDeclarationAndEmptyRoot) {
    const XMLNode radice = xml->caricaXML(true, "ZRelAzioniNC.xml", "Relazioni");
    ASSERT_FALSE(radice.isEmpty());
    EXPECT_EQ(radice.getName(), "Relazioni");
    EXPECT_EQ(radice.nChildNode(), 0);
    EXPECT_EQ(prova::leggiFile(file("ZRelAzioniNC.xml")), relazioniVuote);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(GestoreXMLTest, ArchiveFlagJoinsNameUnchangedAndClearFlagTakesFullPath) {
    // The leading slash of the name is kept, giving a double slash. The system treats that as a
    // single one, so the load below still creates the file inside the archive.
    EXPECT_EQ(xml->percorsoCompleto(true, "/ZRelFornitoriNC.xml"),
              archivio + "//ZRelFornitoriNC.xml");
    EXPECT_EQ(xml->percorsoCompleto(false, "/x/y.xml"), "/x/y.xml");
    xml->caricaXML(true, "/ZRelFornitoriNC.xml", "Relazioni");
    EXPECT_TRUE(prova::esiste(file("ZRelFornitoriNC.xml")));
}

TEST_F(GestoreXMLTest, UnreadableContentIsReportedAndLeftAsItWas) {
    // Four kinds of damage: no bytes at all, a declaration without a root, a sound file with
    // another root, and missing end tags. An empty file is not taken for a missing one, which
    // would be created anew.
    const std::vector<std::string> contenuti = {
        "",
        dichiarazione,
        dichiarazione + "<Altro/>\r\n",
        dichiarazione + "<Relazioni>\r\n\t<relazione>\r\n",  // end tags missing
    };
    for (const std::string& contenuto : contenuti) {
        SCOPED_TRACE(contenuto);
        messaggi.svuota();
        prova::scriviFile(file("danni.xml"), contenuto);
        EXPECT_TRUE(xml->caricaXML(true, "danni.xml", "Relazioni").isEmpty());
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTesto(0), "File " + file("danni.xml") + " \xE8 danneggiato");
        EXPECT_EQ(messaggi.getTitolo(0), "Errore");
        EXPECT_EQ(messaggi.getTipo(0), 0);
        // The bytes must survive the failed load, so that whatever can be recovered by hand is
        // still there.
        EXPECT_EQ(prova::leggiFile(file("danni.xml")), contenuto);
    }
}

// A file nested far deeper than any the program writes (a disk fault, a
// crafted file) is damaged: reported by name, left as it is.
TEST_F(GestoreXMLTest, AFileNestedThirtyThousandLevelsDeepIsDamaged) {
    std::string contenuto = dichiarazione + "<Relazioni>";
    for (int i = 0; i < 30000; ++i) contenuto += "<relazione>";
    prova::scriviFile(file("profondo.xml"), contenuto + "\r\n");
    EXPECT_TRUE(xml->caricaXML(true, "profondo.xml", "Relazioni").isEmpty());
    // Adding a pair loads the file first and must give up on the damage; going on would write a
    // file holding only the new pair.
    EXPECT_FALSE(xml->aggiungiRelazione(true, "profondo.xml", "nc", "1", "commessa", "2"));
    ASSERT_GE(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), "File " + file("profondo.xml") + " \xE8 danneggiato");
    EXPECT_EQ(prova::leggiFile(file("profondo.xml")), contenuto + "\r\n");
}

TEST_F(GestoreXMLTest, RootNameIsComparedIgnoringCase) {
    prova::scriviFile(file("r.xml"), dichiarazione + "<RELAZIONI/>\r\n");
    EXPECT_FALSE(xml->caricaXML(true, "r.xml", "Relazioni").isEmpty());
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(GestoreXMLTest, FileInMissingFolderIsReportedNotFoundAndNoFolderIsCreated) {
    // The file is missing here too, but so is its folder. That is reported instead of being mended
    // by creating an empty list.
    EXPECT_TRUE(xml->caricaXML(true, "2031/ZRelNCComm.xml", "Relazioni").isEmpty());
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), "File " + file("2031/ZRelNCComm.xml") + " non trovato");
    EXPECT_FALSE(prova::esiste(file("2031")));
}

TEST_F(GestoreXMLTest, FileThatCannotBeReadIsNeverTruncated) {
    // A folder where the file should be cannot be read either: it is named
    // as what it is.
    mkdir(file("cartella.xml").c_str(), 0755);
    EXPECT_TRUE(xml->caricaXML(true, "cartella.xml", "Relazioni").isEmpty());
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0),
              "File " + file("cartella.xml") + " non \xE8 un file: al suo posto c'\xE8 una cartella");
    messaggi.svuota();

    // Permission bits do not stop the superuser, so the test gives up its privileges while this
    // object lives, and is skipped where that is impossible.
    prova::SenzaPrivilegi senza;
    if (!senza.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    prova::scriviFile(file("chiuso.xml"), "contenuto prezioso");
    // Mode 0200 forbids reading but allows writing, so a service that answered the failed read by
    // creating an empty file would succeed and destroy the content.
    chmod(file("chiuso.xml").c_str(), 0200);
    EXPECT_TRUE(xml->caricaXML(true, "chiuso.xml", "Relazioni").isEmpty());
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    // Without a translation table the keys stand for their texts.
    EXPECT_EQ(messaggi.getTesto(0), "File " + file("chiuso.xml") + " FILE_NON_LEGGIBILE: MOTIVO_PERMESSO_NEGATO");
    // Reading is allowed again so that the test itself can check the bytes.
    chmod(file("chiuso.xml").c_str(), 0600);
    EXPECT_EQ(prova::leggiFile(file("chiuso.xml")), "contenuto prezioso");
}

// A file in a folder that cannot be entered may be there: it is reported,
// nothing is made, and once the folder can be read again the next save
// keeps the file aside before replacing it, so no record is lost.
TEST_F(GestoreXMLTest, AFileInAFolderThatCannotBeEnteredIsNeverTakenAsMissing) {
    const std::string anno = file("2030");
    prova::scriviFile(anno + "/Eventi.xml", dichiarazione + "<Eventi><evento/></Eventi>\r\n");
    {
        // The inner block bounds the time without privileges; the checks after it run with the
        // usual rights.
        prova::SenzaPrivilegi senza;
        if (!senza.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
        // With mode 0 on the folder even asking whether the file exists fails. That failure must
        // not be read as "missing", which would lead to a new empty file.
        chmod(anno.c_str(), 0);
        EXPECT_TRUE(xml->caricaXML(true, "2030/Eventi.xml", "Eventi").isEmpty());
        chmod(anno.c_str(), 0755);
    }
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), "File " + file("2030/Eventi.xml") + " FILE_NON_LEGGIBILE: MOTIVO_PERMESSO_NEGATO");
    EXPECT_EQ(prova::leggiFile(anno + "/Eventi.xml"), dichiarazione + "<Eventi><evento/></Eventi>\r\n");

    // The content on disk is sound and the folder is open again, yet no load has succeeded since
    // the failed one. The remembered failure alone makes this save put the old file aside.
    ASSERT_TRUE(xml->salvaXML(true, "2030/Eventi.xml", XMLNode::createXMLTopNode("Eventi")));
    EXPECT_EQ(prova::leggiFile(anno + "/Eventi.xml.danneggiato"), dichiarazione + "<Eventi><evento/></Eventi>\r\n");
}

TEST_F(GestoreXMLTest, SaveWritesDeclarationTabsAndCrLfAndReportsSuccess) {
    XMLNode radice = XMLNode::createXMLTopNode("Relazioni");
    XMLNode relazione = radice.addChild("relazione");
    relazione.addChild("azione").addText("2024_3");
    // The ampersand must be escaped on the way out, or the file could not be read back.
    relazione.addChild("nc").addText("a&b");
    EXPECT_TRUE(xml->salvaXML(true, "s.xml", radice));
    EXPECT_EQ(prova::leggiFile(file("s.xml")),
              dichiarazione +
                  "<Relazioni>\r\n\t<relazione>\r\n\t\t<azione>2024_3</azione>\r\n"
                  "\t\t<nc>a&amp;b</nc>\r\n\t</relazione>\r\n</Relazioni>\r\n");

    // A nested element is written as the top of its own file.
    EXPECT_TRUE(xml->salvaXML(true, "sotto.xml", relazione.getChildNode("azione")));
    EXPECT_EQ(prova::leggiFile(file("sotto.xml")), dichiarazione + "<azione>2024_3</azione>\r\n");

    // An empty node is no error: the save succeeds and leaves the declaration alone. A later load
    // asking for a root would call such a file damaged.
    EXPECT_TRUE(xml->salvaXML(true, "vuoto.xml", XMLNode()));
    EXPECT_EQ(prova::leggiFile(file("vuoto.xml")), dichiarazione);
}

// A save is on disk when it answers: its file and the folder that holds
// it are flushed first, a new file as one written over; made in a group of
// flushes put off, by the group's end. No caller can leave them to nobody.
TEST_F(GestoreXMLTest, ASaveIsOnDiskWhenItAnswers) {
    // Fixes the exact signature, so adding a parameter or changing the result stops the build; a
    // caller then has no argument with which to put the flush off.
    static_assert(std::is_same_v<decltype(&gestoreXML::salvaXML),
                                 bool (gestoreXML::*)(bool, const std::string&, XMLNode)>);
    // Resolved to its real path, so that a link on the way to the temporary folder cannot make the
    // expected names differ from the recorded ones.
    const std::string cartella = std::filesystem::canonical(archivio).string();
    // A multiset compares how often each path was flushed but not in which order: the folder once,
    // the file once, and nothing else such as a second flush of either.
    const std::multiset<std::string> attesi{cartella, cartella + "/s.xml"};
    const XMLNode radice = XMLNode::createXMLTopNode("Relazioni");
    for (const bool insieme : {false, true}) {
        for (const char* caso : {"a new file", "written over"}) {
            SCOPED_TRACE(std::string(caso) + (insieme ? ", in a group" : ""));
            // Removed only for the first case; the second then writes over the file that the first
            // one left.
            if (std::string(caso) == "a new file") std::remove(file("s.xml").c_str());
            os::guasti::contaSincronizzazioni(true);
            if (insieme) {
                // The flushes may wait until the group ends, so they are looked at only after
                // sincronizzaInsieme has returned. It passes on the result of the save.
                EXPECT_TRUE(os::sincronizzaInsieme([&] { return xml->salvaXML(true, "s.xml", radice); }));
            } else {
                EXPECT_TRUE(xml->salvaXML(true, "s.xml", radice));
            }
            const std::vector<std::string> fatti = os::guasti::sincronizzatiUnoAUno();
            EXPECT_EQ(std::multiset<std::string>(fatti.begin(), fatti.end()), attesi);
        }
    }
    // Counting is global to the os layer and would otherwise go on into later tests.
    os::guasti::contaSincronizzazioni(false);
}

TEST_F(GestoreXMLTest, SaveThatCannotWriteAnswersFalseAndKeepsTheOldFile) {
    EXPECT_FALSE(xml->salvaXML(true, "manca/x.xml", XMLNode::createXMLTopNode("x")));
    EXPECT_FALSE(prova::esiste(file("manca")));

    prova::SenzaPrivilegi senza;
    if (!senza.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    prova::scriviFile(file("a.xml"), dichiarazione + "<a/>\r\n");
    // Mode 0555 lets no entry be added to or renamed in the folder, though a.xml itself stays
    // writable to its owner. The refusal shows that the save does not fall back to overwriting the
    // old file in place, where a failure halfway would lose it.
    chmod(archivio.c_str(), 0555);
    EXPECT_FALSE(xml->salvaXML(true, "a.xml", XMLNode::createXMLTopNode("b")));
    chmod(archivio.c_str(), 0755);
    EXPECT_EQ(prova::leggiFile(file("a.xml")), dichiarazione + "<a/>\r\n");
}

TEST_F(GestoreXMLTest, SaveOverDamagedFileKeepsItAsDanneggiatoAndTellsTheUser) {
    prova::scriviFile(file("lista.xml"), "<lista><rotta>");
    // The name for the copy is already taken. An earlier rescued file must not be overwritten, so
    // the next one gets the number 2.
    prova::scriviFile(file("lista.xml.danneggiato"), "precedente");
    ASSERT_TRUE(xml->caricaXML(true, "lista.xml", "lista").isEmpty());
    messaggi.svuota();

    XMLNode nuova = XMLNode::createXMLTopNode("lista");
    ASSERT_TRUE(xml->salvaXML(true, "lista.xml", nuova));
    EXPECT_EQ(prova::leggiFile(file("lista.xml.danneggiato")), "precedente");
    EXPECT_EQ(prova::leggiFile(file("lista.xml.danneggiato2")), "<lista><rotta>");
    EXPECT_EQ(prova::leggiFile(file("lista.xml")), dichiarazione + "<lista/>\r\n");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_NE(messaggi.getTesto(0).find("lista.xml.danneggiato2"), std::string::npos);

    // Kept once: the next save simply replaces the good file.
    messaggi.svuota();
    // The first save ended the remembered failure, so this one has nothing to put aside and tells
    // the user nothing.
    ASSERT_TRUE(xml->salvaXML(true, "lista.xml", nuova));
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    EXPECT_FALSE(prova::esiste(file("lista.xml.danneggiato3")));
}

// The damaged file keeps its name until the new one is written beside it.
// A write that fails (a full disk, or any failing step) renames nothing and
// says the list was not saved, and why in words; the next load still finds
// the damage.
TEST_F(GestoreXMLTest, AFailedSaveOverADamagedFileLeavesItWhereItWas) {
    // Uses the installed texts so that messages come out in words and not as keys. The core object
    // holds only a plain pointer to this local, which is why it is cleared at the end of the test.
    gestoreLingua lingua(prova::cartellaEseguibile(), tmp.percorso(), nullptr, "IT");
    core->gestoreLingua = &lingua;
    const std::string danneggiato = "<lista><rotta>" + std::string(100, 'x');
    // guasto sets the fault up and returns a guard that keeps it in force. The injected write
    // fault has no guard and returns null; os::guasti::annulla ends that one instead.
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<prova::DiscoPieno>()> guasto;
        const char* motivo;
    };
    const Caso casi[] = {
        {"full disk",
         [] {
             auto pieno = std::make_unique<prova::DiscoPieno>(1024);
             EXPECT_TRUE(pieno->riuscito());
             return pieno;
         },
         "MOTIVO_DISCO_PIENO"},
        {"failing write",
         [] {
             // Armed for the very first write call, so the save fails before any content reaches
             // the disk.
             os::guasti::fallisciAllaChiamata(1, os::ERRORE_SCRITTURA);
             return std::unique_ptr<prova::DiscoPieno>();
         },
         "MOTIVO_ERRORE_DISCO"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Written and loaded afresh for each case, so that every save starts from a file known to
        // be damaged.
        prova::scriviFile(file("lista.xml"), danneggiato);
        ASSERT_TRUE(xml->caricaXML(true, "lista.xml", "lista").isEmpty());
        messaggi.svuota();
        XMLNode nuova = XMLNode::createXMLTopNode("lista");
        // The 4096 characters exceed the 1024 allowed to the full disk, so the new file cannot be
        // completed there.
        nuova.addChild("voce").addText(std::string(4096, 'v'));
        {
            // The block ends the fault before the checks, which have to read files and, in the
            // next round, write them again.
            const auto guasto = c.guasto();
            EXPECT_FALSE(xml->salvaXML(true, "lista.xml", nuova));
            os::guasti::annulla();
        }
        EXPECT_EQ(prova::leggiFile(file("lista.xml")), danneggiato);
        EXPECT_FALSE(prova::esiste(file("lista.xml.danneggiato")));
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        // The message carries the cause in words: the key in motivo is looked up in the same table
        // the service uses.
        EXPECT_EQ(messaggi.getTesto(0), "Il file " + file("lista.xml") +
                                            " \xE8 danneggiato ed \xE8 rimasto com'era: "
                                            "le modifiche non sono state salvate: " +
                                            lingua.traduci(c.motivo) + ".");
        messaggi.svuota();
        EXPECT_TRUE(xml->caricaXML(true, "lista.xml", "lista").isEmpty());
        EXPECT_EQ(messaggi.getTesto(0), "File " + file("lista.xml") + " \xE8 danneggiato");
    }

    // With room on the disk, the save goes through and only then is the
    // damaged file set aside, and the user told.
    messaggi.svuota();
    XMLNode nuova = XMLNode::createXMLTopNode("lista");
    ASSERT_TRUE(xml->salvaXML(true, "lista.xml", nuova));
    EXPECT_EQ(prova::leggiFile(file("lista.xml.danneggiato")), danneggiato);
    EXPECT_EQ(prova::leggiFile(file("lista.xml")), dichiarazione + "<lista/>\r\n");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_NE(messaggi.getTesto(0).find("conservato come " + file("lista.xml.danneggiato")),
              std::string::npos);
    // The core object outlives lingua, so the pointer is taken back before the local is destroyed.
    core->gestoreLingua = nullptr;
}

// A save through a link writes the link's target; a load through a link
// whose target is missing reports the name and creates nothing.
TEST_F(GestoreXMLTest, LinksAreFollowedForWritingAndNeverReplaced) {
    mkdir(tmp.sotto("altrove").c_str(), 0755);
    prova::scriviFile(tmp.sotto("altrove/vero.xml"), dichiarazione + "<lista/>\r\n");
    // The target lies outside the archive, so a save that replaced the link would be noticed
    // twice: the link would become an ordinary file and the target would keep its old content.
    ASSERT_EQ(symlink(tmp.sotto("altrove/vero.xml").c_str(), file("lista.xml").c_str()), 0);
    XMLNode radice = xml->caricaXML(true, "lista.xml", "lista");
    ASSERT_FALSE(radice.isEmpty());
    radice.addChild("voce").addText("1");
    ASSERT_TRUE(xml->salvaXML(true, "lista.xml", radice));
    EXPECT_TRUE(os::eCollegamento(file("lista.xml")));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("altrove/vero.xml")),
              dichiarazione + "<lista>\r\n\t<voce>1</voce>\r\n</lista>\r\n");

    // The folder that holds the link exists, so by the rule for ordinary names an empty file would
    // be made. A link to nothing may point to a disk that is not mounted, and so loading, reading
    // pairs and adding a pair must all refuse.
    ASSERT_EQ(symlink(tmp.sotto("smontato/rel.xml").c_str(), file("ZRel.xml").c_str()), 0);
    EXPECT_TRUE(xml->caricaXML(true, "ZRel.xml", "Relazioni").isEmpty());
    EXPECT_TRUE(xml->leggiRelazioni(true, "ZRel.xml", "nc", "1", "commessa").empty());
    EXPECT_FALSE(xml->aggiungiRelazione(true, "ZRel.xml", "nc", "1", "commessa", "2"));
    EXPECT_TRUE(os::eCollegamento(file("ZRel.xml")));
    EXPECT_FALSE(prova::esiste(tmp.sotto("smontato")));
    ASSERT_GE(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), "File " + file("ZRel.xml") + " non trovato");
}

TEST_F(GestoreXMLTest, FileMendedSinceItFailedToLoadIsSimplyReplaced) {
    prova::scriviFile(file("lista.xml"), "<lista><rotta>");
    ASSERT_TRUE(xml->caricaXML(true, "lista.xml", "lista").isEmpty());
    prova::scriviFile(file("lista.xml"), dichiarazione + "<lista/>\r\n");
    // A successful load clears the remembered failure, so the save treats the file as an ordinary
    // good one.
    ASSERT_FALSE(xml->caricaXML(true, "lista.xml", "lista").isEmpty());
    messaggi.svuota();

    XMLNode nuova = XMLNode::createXMLTopNode("lista");
    nuova.addChild("voce");
    ASSERT_TRUE(xml->salvaXML(true, "lista.xml", nuova));
    EXPECT_FALSE(prova::esiste(file("lista.xml.danneggiato")));
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(GestoreXMLTest, FileRemovedSinceItFailedToLoadIsRecreatedAndNotSetAsideLater) {
    prova::scriviFile(file("lista.xml"), "<lista><rotta>");
    ASSERT_TRUE(xml->caricaXML(true, "lista.xml", "lista").isEmpty());
    ASSERT_EQ(std::remove(file("lista.xml").c_str()), 0);
    // With the damaged file gone, the load creates an empty one and succeeds. That clears the
    // failure as well; otherwise the save would set aside a sound file the service had just made.
    ASSERT_FALSE(xml->caricaXML(true, "lista.xml", "lista").isEmpty());
    messaggi.svuota();

    XMLNode nuova = XMLNode::createXMLTopNode("lista");
    nuova.addChild("voce");
    ASSERT_TRUE(xml->salvaXML(true, "lista.xml", nuova));
    EXPECT_FALSE(prova::esiste(file("lista.xml.danneggiato")));
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

// Each of the three calls answers false, but the notice comes only once. Adding a pair normally
// creates a missing relation file, so the absence of r.xml shows that the block also covers that
// path.
TEST_F(GestoreXMLTest, BlockedSavesAreRefusedWithOneRestartNotice) {
    prova::scriviFile(file("a.xml"), dichiarazione + "<a/>\r\n");
    xml->bloccaSalvataggi();
    EXPECT_TRUE(xml->salvataggiBloccati());
    EXPECT_FALSE(xml->salvaXML(true, "a.xml", XMLNode::createXMLTopNode("b")));
    EXPECT_FALSE(xml->salvaXML(true, "a.xml", XMLNode::createXMLTopNode("b")));
    EXPECT_FALSE(xml->aggiungiRelazione(true, "r.xml", "nc", "1", "commessa", "2"));
    EXPECT_EQ(prova::leggiFile(file("a.xml")), dichiarazione + "<a/>\r\n");
    EXPECT_FALSE(prova::esiste(file("r.xml")));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_NE(messaggi.getTesto(0).find("riavviare il programma"), std::string::npos);
}

TEST_F(GestoreXMLTest, CoreObjectBlockStopsSavesToo) {
    // The block is set on the core object alone; the service was not told directly and must look
    // there too.
    core->bloccaSalvataggi();
    EXPECT_FALSE(xml->salvaXML(true, "a.xml", XMLNode::createXMLTopNode("a")));
    EXPECT_FALSE(prova::esiste(file("a.xml")));
}

// ---- reads kept while a conversion reads the same files again ----

TEST_F(GestoreXMLTest, KeptReadsAreParsedOnceUntilChangedOrForgotten) {
    mkdir(file("2014").c_str(), 0755);
    scriviValore("2014/Marche.xml", "Marche", "1");
    scriviValore("2014/Altro.xml", "Altro", "1");
    scriviValore("2014/ZRelComComp.xml", "Relazioni", "1");
    prova::scriviFile(file("2014/Rotto.xml"), dichiarazione + "<Rotto><v>");
    {
        // Only the listed names are kept, and only while this object lives. Altro.xml is left out
        // on purpose as the control.
        LettureConservate letture(*xml, {"2014/Marche.xml", "2014/ZRelComComp.xml", "2014/Rotto.xml"});
        EXPECT_EQ(valoreLetto("2014/Marche.xml", "Marche"), "1");
        EXPECT_EQ(valoreLetto("2014/Altro.xml", "Altro"), "1");
        EXPECT_EQ(valoreLetto("2014/ZRelComComp.xml", "Relazioni"), "1");
        // Both files change on disk without the service knowing. Marche.xml must still read "1",
        // which proves that it was not parsed again, while Altro.xml must read "2".
        scriviValore("2014/Marche.xml", "Marche", "2");
        scriviValore("2014/Altro.xml", "Altro", "2");
        // A kept file is handed out again as first read; any other is read anew.
        EXPECT_EQ(valoreLetto("2014/Marche.xml", "Marche"), "1");
        EXPECT_EQ(valoreLetto("2014/Altro.xml", "Altro"), "2");
        // A damaged file is never kept: every read reports it.
        messaggi.svuota();
        // Being listed does not help a damaged file: two loads give two messages, not one
        // remembered failure.
        EXPECT_TRUE(xml->caricaXML(true, "2014/Rotto.xml", "Rotto").isEmpty());
        EXPECT_TRUE(xml->caricaXML(true, "2014/Rotto.xml", "Rotto").isEmpty());
        EXPECT_EQ(messaggi.numeroMessaggi(), 2u);
        // A change through the service forgets the kept tree for good.
        ASSERT_TRUE(xml->aggiungiRelazione(true, "2014/ZRelComComp.xml", "marca", "1", "commessa", "2"));
        EXPECT_EQ(xml->leggiRelazioni(true, "2014/ZRelComComp.xml", "marca", "1", "commessa"),
                  std::vector<std::string>{"2"});
        // Still inside the block, yet the new value is seen: after a change through the service
        // the file is read from disk each time, although it is on the list.
        scriviValore("2014/ZRelComComp.xml", "Relazioni", "3");
        EXPECT_EQ(valoreLetto("2014/ZRelComComp.xml", "Relazioni"), "3");
    }
    // Forgotten once the conversion is over.
    EXPECT_EQ(valoreLetto("2014/Marche.xml", "Marche"), "2");
}

TEST_F(GestoreXMLTest, KeptFilesReadAheadAreHandedOutAsThenAndTellNothingBeforeAsked) {
    mkdir(file("2014").c_str(), 0755);
    scriviValore("2014/Marche.xml", "Marche", "1");
    scriviValore("2014/Altro.xml", "Altro", "1");
    scriviValore("2014/Radice.xml", "Altra", "1");
    prova::scriviFile(file("2014/Rotto.xml"), dichiarazione + "<Rotto><v>");
    // Together with the requests below this covers each case: Marche is kept and sound, Altro is
    // not on this list, Radice holds another root than the one asked for, Rotto is damaged and
    // Manca does not exist.
    LettureConservate letture(*xml, {"2014/Marche.xml", "2014/Radice.xml", "2014/Rotto.xml", "2014/Manca.xml"});
    messaggi.svuota();
    xml->leggiConservate({{"2014/Marche.xml", "Marche"},
                          {"2014/Altro.xml", "Altro"},
                          {"2014/Radice.xml", "Radice"},
                          {"2014/Rotto.xml", "Rotto"},
                          {"2014/Manca.xml", "Manca"}},
                         3);
    // Nothing told, nothing made, until a file is asked for.
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    EXPECT_FALSE(prova::esiste(file("2014/Manca.xml")));
    // All three get the root "Radice" and the value 2. Marche.xml no longer has a root "Marche" on
    // disk, so the "1" expected below can only come from the tree read ahead.
    for (const char* nome : {"2014/Marche.xml", "2014/Altro.xml", "2014/Radice.xml"}) scriviValore(nome, "Radice", "2");
    // Read ahead: as it was then. Not kept, or not of the root asked: read
    // when asked.
    EXPECT_EQ(valoreLetto("2014/Marche.xml", "Marche"), "1");
    EXPECT_EQ(valoreLetto("2014/Altro.xml", "Radice"), "2");
    EXPECT_EQ(valoreLetto("2014/Radice.xml", "Radice"), "2");
    // The failure met while reading ahead was held back; it is reported now, once, by the load
    // that asks for the file.
    EXPECT_TRUE(xml->caricaXML(true, "2014/Rotto.xml", "Rotto").isEmpty());
    EXPECT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_FALSE(xml->caricaXML(true, "2014/Manca.xml", "Manca").isEmpty());
    EXPECT_TRUE(prova::esiste(file("2014/Manca.xml")));

    // A kept relation file answers as one read at each question: every
    // partner of the Id, in the file's order, for either element.
    prova::scriviFile(file("2014/ZRel.xml"), dichiarazione +
                                                 "<Relazioni><relazione><a>1</a><b>x</b></relazione>"
                                                 "<relazione><a>2</a><b>y</b></relazione>"
                                                 "<relazione><b>z</b><A>1</A></relazione>"
                                                 "<relazione><a>1</a><b/></relazione>"
                                                 "<relazione><a>1</a><b>x</b></relazione></Relazioni>\r\n");
    LettureConservate relazioni(*xml, {"2014/ZRel.xml"});
    xml->leggiConservate({{"2014/ZRel.xml", "Relazioni"}}, 1);
    // Asked twice, so that a second round answered from what the first one prepared gives the same
    // lists.
    for (int volta = 0; volta < 2; ++volta) {
        // Pair 1 gives x; pair 3 gives z, its elements being swapped and <A> matching "a" whatever
        // the case; pair 4 has no partner and is skipped; pair 5 repeats x, and repeats are kept.
        EXPECT_EQ(xml->leggiRelazioni(true, "2014/ZRel.xml", "a", "1", "b"), (std::vector<std::string>{"x", "z", "x"}));
        EXPECT_EQ(xml->leggiRelazioni(true, "2014/ZRel.xml", "a", "2", "b"), std::vector<std::string>{"y"});
        EXPECT_TRUE(xml->leggiRelazioni(true, "2014/ZRel.xml", "a", "3", "b").empty());
        EXPECT_EQ(xml->leggiRelazioni(true, "2014/ZRel.xml", "b", "x", "a"), (std::vector<std::string>{"1", "1"}));
    }
}

TEST_F(GestoreXMLTest, ReadsHandedOverAnswerTheirQuestionOnceAsIfReadThen) {
    mkdir(file("2014").c_str(), 0755);
    scriviValore("2014/Marca.xml", "Marca", "1");
    scriviValore("2014/Salvata.xml", "Salvata", "1");
    scriviValore("2014/Radice.xml", "Radice", "1");
    scriviValore("2014/Avanzo.xml", "Avanzo", "1");
    prova::scriviFile(file("2014/Rotto.xml"), dichiarazione + "<Rotto><v>");
    // Reads through a static function, without the service object, so it can neither report nor
    // create anything. The name stays relative to the archive, as later loads give it, while the
    // read itself needs the full path.
    const auto anticipata = [this](const std::string& nome, const std::string& radice) {
        return gestoreXML::Anticipata{nome, radice, gestoreXML::leggiFileXML(file(nome), radice)};
    };
    messaggi.svuota();
    std::vector<gestoreXML::Anticipata> letti;
    for (const char* nome : {"Marca", "Salvata", "Rotto", "Manca"})
        letti.push_back(anticipata(std::string("2014/") + nome + ".xml", nome));
    // The file's root is "Radice" but it is read as "Altra", so this result must not answer the
    // later load that asks for "Radice".
    letti.push_back(anticipata("2014/Radice.xml", "Altra"));
    letti.push_back(anticipata("2014/Avanzo.xml", "Avanzo"));
    // Nothing told, nothing made, until a file is asked for.
    EXPECT_TRUE(xml->consegnaAnticipate(std::move(letti)).empty());
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    EXPECT_FALSE(prova::esiste(file("2014/Manca.xml")));
    // Every sound file now holds 2 on disk, so a "1" below can only come from a tree handed over.
    for (const char* nome : {"Marca", "Salvata", "Radice", "Avanzo"})
        scriviValore(std::string("2014/") + nome + ".xml", nome, "2");

    // As it was when read, once; then read anew.
    EXPECT_EQ(valoreLetto("2014/Marca.xml", "Marca"), "1");
    // A handed-over read is used up by its first question, unlike a kept one, which answers as
    // often as asked.
    EXPECT_EQ(valoreLetto("2014/Marca.xml", "Marca"), "2");
    // A save forgets the read; a read for another root is not this one's.
    ASSERT_TRUE(xml->salvaXML(true, "2014/Salvata.xml", XMLNode::createXMLTopNode("Salvata")));
    // The saved root has no <v>, so the answer is empty; "1" would mean that the tree read before
    // the save was still in use.
    EXPECT_EQ(valoreLetto("2014/Salvata.xml", "Salvata"), "");
    EXPECT_EQ(valoreLetto("2014/Radice.xml", "Radice"), "2");
    // A damaged file and a missing one: told and made at their question,
    // exactly as a read then.
    EXPECT_TRUE(xml->caricaXML(true, "2014/Rotto.xml", "Rotto").isEmpty());
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_NE(messaggi.getTesto(0).find(file("2014/Rotto.xml")), std::string::npos);
    EXPECT_FALSE(xml->caricaXML(true, "2014/Manca.xml", "Manca").isEmpty());
    EXPECT_TRUE(prova::esiste(file("2014/Manca.xml")));

    // The next handing over drops what was not asked for, and gives back
    // the trees handed out before.
    const std::vector<XMLNode> resi = xml->consegnaAnticipate({});
    EXPECT_EQ(resi.size(), 3u);
    // Avanzo.xml was handed over with the value 1 but not asked for before the next handing over,
    // so it is read anew.
    EXPECT_EQ(valoreLetto("2014/Avanzo.xml", "Avanzo"), "2");
    xml->consegnaAnticipate({anticipata("2014/Avanzo.xml", "Avanzo")});
    scriviValore("2014/Avanzo.xml", "Avanzo", "3");
    // Drops the pending read, taken when the file held 2, without handing over a new batch.
    xml->dimenticaAnticipate();
    EXPECT_EQ(valoreLetto("2014/Avanzo.xml", "Avanzo"), "3");
}

// ---- relation files ----

TEST_F(GestoreXMLTest, PairsAreReadInEitherElementOrderAndByOwnElementOnly) {
    const std::string nome = "ZRelAzioniNC.xml";
    // The second pair is written with its elements the other way round, and the last repeats the
    // first. A question must find both orders, and repeats are neither merged nor refused.
    ASSERT_TRUE(xml->aggiungiRelazione(true, nome, "azione", "5", "nc", "7"));
    ASSERT_TRUE(xml->aggiungiRelazione(true, nome, "nc", "8", "azione", "5"));
    ASSERT_TRUE(xml->aggiungiRelazione(true, nome, "azione", "6", "nc", "7"));
    ASSERT_TRUE(xml->aggiungiRelazione(true, nome, "azione", "5", "nc", "7"));

    // Action 5 stands in the first, second and fourth pair, so the partners come in file order as
    // 7, 8, 7.
    EXPECT_EQ(xml->leggiRelazioni(true, nome, "azione", "5", "nc"),
              (std::vector<std::string>{"7", "8", "7"}));
    EXPECT_EQ(xml->leggiRelazioni(true, nome, "nc", "7", "azione"),
              (std::vector<std::string>{"5", "6", "5"}));
    // The value 5 occurs in the file, but only as an action, so asking for it as nc finds nothing.
    EXPECT_TRUE(xml->leggiRelazioni(true, nome, "nc", "5", "azione").empty());
    // Identifiers are compared whole and exactly.
    EXPECT_TRUE(xml->leggiRelazioni(true, nome, "azione", "05", "nc").empty());

    const std::string testo = prova::leggiFile(file(nome));
    // Only the beginning is compared: the first pair added stands first, with its elements in the
    // order of the call.
    EXPECT_EQ(testo.substr(0, dichiarazione.size() + 60),
              (dichiarazione +
               "<Relazioni>\r\n\t<relazione>\r\n\t\t<azione>5</azione>\r\n\t\t<nc>7</nc>\r\n"
               "\t</relazione>\r\n")
                  .substr(0, dichiarazione.size() + 60));
}

TEST_F(GestoreXMLTest, RemovingTakesEveryMatchingPairIncludingAdjacentOnes) {
    const std::string nome = "ZRelNCComm.xml";
    xml->aggiungiRelazione(true, nome, "commessa", "2024_1", "nc", "1");
    xml->aggiungiRelazione(true, nome, "commessa", "2024_1", "nc", "2");
    xml->aggiungiRelazione(true, nome, "nc", "3", "commessa", "2024_1");
    xml->aggiungiRelazione(true, nome, "commessa", "2024_2", "nc", "4");
    // The three matching pairs are neighbours, the third with its elements swapped. A loop that
    // stepped on after each removal would skip the one that moved into the gap.
    ASSERT_TRUE(xml->rimuoviRelazioni(true, nome, "commessa", "2024_1"));
    EXPECT_TRUE(xml->leggiRelazioni(true, nome, "commessa", "2024_1", "nc").empty());
    EXPECT_EQ(xml->leggiRelazioni(true, nome, "commessa", "2024_2", "nc"),
              std::vector<std::string>{"4"});

    // Removal works from the other element too. Taking the last pair leaves a file with an empty
    // root and does not delete it.
    ASSERT_TRUE(xml->rimuoviRelazioni(true, nome, "nc", "4"));
    EXPECT_EQ(prova::leggiFile(file(nome)), relazioniVuote);
}

TEST_F(GestoreXMLTest, PairWithoutPartnerIsSkippedWhenReadButStillRemoved) {
    prova::scriviFile(file("r.xml"), dichiarazione +
                                         "<Relazioni>\r\n\t<relazione>\r\n\t\t<nc>1</nc>\r\n"
                                         "\t\t<dipendente/>\r\n\t</relazione>\r\n"
                                         "\t<nota>resta</nota>\r\n</Relazioni>\r\n");
    EXPECT_TRUE(xml->leggiRelazioni(true, "r.xml", "nc", "1", "dipendente").empty());
    // Removal looks only at the given element, so a pair that reading skips for its empty partner
    // still goes. <nota> is no pair and stays.
    ASSERT_TRUE(xml->rimuoviRelazioni(true, "r.xml", "nc", "1"));
    EXPECT_EQ(prova::leggiFile(file("r.xml")),
              dichiarazione + "<Relazioni>\r\n\t<nota>resta</nota>\r\n</Relazioni>\r\n");
}

TEST_F(GestoreXMLTest, DamagedRelationFileIsNeverWrittenBack) {
    const std::string danneggiato = dichiarazione + "<Relazioni><relazione><nc>1</nc>";
    prova::scriviFile(file("r.xml"), danneggiato);
    // Each change loads first and stops on the damage before any save. That is also why no
    // ".danneggiato" copy appears: putting aside belongs to a save.
    EXPECT_FALSE(xml->aggiungiRelazione(true, "r.xml", "nc", "2", "commessa", "3"));
    EXPECT_FALSE(xml->rimuoviRelazioni(true, "r.xml", "nc", "1"));
    EXPECT_TRUE(xml->leggiRelazioni(true, "r.xml", "nc", "1", "commessa").empty());
    EXPECT_FALSE(xml->spostaRelazioni(true, "r.xml", "r2.xml", "nc", "1", "9", "commessa"));
    EXPECT_EQ(prova::leggiFile(file("r.xml")), danneggiato);
    EXPECT_FALSE(prova::esiste(file("r.xml.danneggiato")));
    EXPECT_GE(messaggi.numeroMessaggi(), 3u);
    // Whatever the number of messages, each one names r.xml, so the move reports its source and
    // nothing about the destination.
    for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
        EXPECT_EQ(messaggi.getTesto(i), "File " + file("r.xml") + " \xE8 danneggiato");
}

TEST_F(GestoreXMLTest, MovingRelationsRenamesTheIdentifierIntoTheDestination) {
    xml->aggiungiRelazione(true, "a.xml", "nc", "1", "dipendente", "10");
    xml->aggiungiRelazione(true, "a.xml", "nc", "2", "dipendente", "11");
    xml->aggiungiRelazione(true, "a.xml", "nc", "1", "dipendente", "12");
    // Identifier 1 becomes 7 on the way: its partners 10 and 12 arrive in b.xml in their old
    // order, and the pair of identifier 2 stays. b.xml does not exist beforehand and is made by
    // the move.
    ASSERT_TRUE(xml->spostaRelazioni(true, "a.xml", "b.xml", "nc", "1", "7", "dipendente"));
    EXPECT_TRUE(xml->leggiRelazioni(true, "a.xml", "nc", "1", "dipendente").empty());
    EXPECT_EQ(xml->leggiRelazioni(true, "a.xml", "nc", "2", "dipendente"),
              std::vector<std::string>{"11"});
    EXPECT_EQ(xml->leggiRelazioni(true, "b.xml", "nc", "7", "dipendente"),
              (std::vector<std::string>{"10", "12"}));
}

// The function needs neither service nor core object. It returns the path of the copy, taking the
// first free name, and an empty string when there is no file to keep.
TEST(GestoreXMLSenzaCore, DamagedFileKeptAsideNumbered) {
    prova::CartellaTemporanea tmp;
    prova::scriviFile(tmp.sotto("x.xml"), "rotto");
    EXPECT_EQ(conservaFileDanneggiato(tmp.sotto("x.xml")), tmp.sotto("x.xml.danneggiato"));
    prova::scriviFile(tmp.sotto("x.xml"), "rotto 2");
    EXPECT_EQ(conservaFileDanneggiato(tmp.sotto("x.xml")), tmp.sotto("x.xml.danneggiato2"));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("x.xml.danneggiato")), "rotto");
    EXPECT_EQ(conservaFileDanneggiato(tmp.sotto("manca.xml")), "");
}

}  // namespace
