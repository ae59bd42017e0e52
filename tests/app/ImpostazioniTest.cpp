// The settings store: load, save, lookups, the merge of new settings, a
// damaged settings file and blocked saves.

#include "support/ConNucleoAvviato.h"
#include "support/Limiti.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "platform/os/Sistema.h"

#include <string>

namespace {

// These tests drive a started classTotale through its settings: they write exact bytes to the main
// settings file or to the file of new settings, then load, save or merge, and compare the list in
// memory, the bytes on disk and the queued messages. What a test writes to the main file reaches
// memory only at the next caricaImpostazioni, and what setImpostazione changes is looked for on
// disk only after salvaImpostazioni. Expected files are spelled out byte for byte, so this
// declaration and its CRLF belong to the format being checked.
const std::string dichiarazione = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

// The body brings its own tabs and CRLF, because the result is also compared with what the program
// saves. An empty store is not built with this: the program writes it as a single <Impostazioni/>
// element.
std::string fileImpostazioni(const std::string& corpo) {
    return dichiarazione + "<Impostazioni>\r\n" + corpo + "</Impostazioni>\r\n";
}

class ImpostazioniTest : public prova::ConNucleoAvviato {
protected:
    // The base class must start the program first, since both paths are asked of t. A fatal
    // failure there returns only from the base SetUp, so it is checked here before t is used.
    void SetUp() override {
        prova::ConNucleoAvviato::SetUp();
        if (HasFatalFailure()) return;
        percorso = t->percorsoImpostazioni();
        nuove = t->percorsoNuoveImpostazioni();
    }
    gestoreMessaggi& messaggi() { return *t->gestoreMessaggi; }
    std::string percorso;
    std::string nuove;
};

TEST_F(ImpostazioniTest, FilesLieInTheDatiFolder) {
    EXPECT_EQ(percorso, tmp.sotto("Ferrolan/dati/impostazioni.itsl"));
    EXPECT_EQ(nuove, tmp.sotto("Ferrolan/dati/nuoveImpostazioni.itsl"));
    EXPECT_EQ(prova::leggiFile(percorso), dichiarazione + "<Impostazioni/>\r\n");
    EXPECT_TRUE(t->impostazioni.empty());
}

TEST_F(ImpostazioniTest, ParameterAttributesRoundTrip) {
    // The text is ISO-8859-1, so \xE8 is one byte and must come back as that same byte, while
    // &amp; is an escape that memory holds as a plain &.
    const std::string contenuto = fileImpostazioni(
        "\t<impostazione nome=\"lingua\" nomeParametro=\"p\" valoreParametro=\"v\">IT</impostazione>\r\n"
        "\t<impostazione nome=\"Intestazione2\">Carpenteria &amp; C. caff\xE8</impostazione>\r\n"
        "\t<impostazione nome=\"vuota\"/>\r\n");
    prova::scriviFile(percorso, contenuto);
    t->caricaImpostazioni();
    ASSERT_EQ(t->impostazioni.size(), 3u);
    EXPECT_EQ(t->impostazioni[0].nomeParametro, "p");
    EXPECT_EQ(t->impostazioni[0].valoreParametro, "v");
    EXPECT_EQ(t->impostazioni[1].valore, "Carpenteria & C. caff\xE8");
    EXPECT_EQ(t->impostazioni[1].nomeParametro, "");
    EXPECT_EQ(t->impostazioni[2].valore, "");
    ASSERT_TRUE(t->salvaImpostazioni());
    // Loading again replaces the list instead of adding to it: the count stays 3, not 6.
    t->caricaImpostazioni();
    ASSERT_EQ(t->impostazioni.size(), 3u);
    EXPECT_EQ(t->impostazioni[0].nomeParametro, "p");
    EXPECT_EQ(t->impostazioni[0].valoreParametro, "v");
    EXPECT_EQ(t->impostazioni[1].valore, "Carpenteria & C. caff\xE8");
    const std::string salvato = prova::leggiFile(percorso);
    EXPECT_NE(salvato.find("nomeParametro=\"p\""), std::string::npos);
    // Only the first setting carries parameters.
    EXPECT_EQ(salvato.find("nomeParametro"), salvato.rfind("nomeParametro"));
}

TEST_F(ImpostazioniTest, LookupsAreExactAndTakeTheFirst) {
    // Of these four elements two are loaded: the one without a name and the one with another tag
    // are skipped, while the repeated name is kept twice.
    prova::scriviFile(percorso, fileImpostazioni(
                                    "\t<impostazione nome=\"lingua\">IT</impostazione>\r\n"
                                    "\t<impostazione nome=\"lingua\">EN</impostazione>\r\n"
                                    "\t<impostazione>senza nome</impostazione>\r\n"
                                    "\t<altro nome=\"x\">1</altro>\r\n"));
    t->caricaImpostazioni();
    ASSERT_EQ(t->impostazioni.size(), 2u);
    EXPECT_TRUE(t->esisteImpostazione("lingua"));
    EXPECT_FALSE(t->esisteImpostazione("Lingua"));
    EXPECT_EQ(t->getImpostazione("lingua").valore, "IT");
    // A missing name gives back a setting with empty fields, so callers can tell it apart by its
    // empty nome.
    EXPECT_EQ(t->getImpostazione("manca").nome, "");
    // Lookup reads the first entry of a name, but setting a value changes each entry that has it,
    // so the duplicates cannot disagree afterwards.
    EXPECT_TRUE(t->setImpostazione("lingua", "DE"));
    EXPECT_EQ(t->impostazioni[0].valore, "DE");
    EXPECT_EQ(t->impostazioni[1].valore, "DE");
    // Names differ by case, so this matches neither "lingua" entry and is appended as a third.
    EXPECT_TRUE(t->setImpostazione("Lingua", "FR"));
    ASSERT_EQ(t->impostazioni.size(), 3u);
    EXPECT_EQ(t->impostazioni[2].nome, "Lingua");
}

TEST_F(ImpostazioniTest, DamagedFileIsReportedKeptAndSetAsideBeforeTheFirstSave) {
    // The XML breaks off inside the first setting; even that partly readable entry must not be
    // loaded.
    const std::string danneggiato = dichiarazione + "<Impostazioni><impostazione nome=\"a\">1";
    prova::scriviFile(percorso, danneggiato);
    t->caricaImpostazioni();
    EXPECT_TRUE(t->impostazioni.empty());
    EXPECT_EQ(prova::leggiFile(percorso), danneggiato);
    ASSERT_EQ(messaggi().numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi().getTesto(0), "File " + percorso + " \xE8 danneggiato");
    EXPECT_EQ(messaggi().getTipo(0), gestoreMessaggi::ERRORE);
    // Emptied so that the single message counted below can only come from the save.
    messaggi().svuota();

    t->setImpostazione("lingua", "IT");
    ASSERT_TRUE(t->salvaImpostazioni());
    EXPECT_EQ(prova::leggiFile(percorso + ".danneggiato"), danneggiato);
    EXPECT_EQ(prova::leggiFile(percorso),
              fileImpostazioni("\t<impostazione nome=\"lingua\">IT</impostazione>\r\n"));
    ASSERT_EQ(messaggi().numeroMessaggi(), 1u);
    EXPECT_NE(messaggi().getTesto(0).find(percorso + ".danneggiato"), std::string::npos);

    // Only the file that failed to load is set aside, once.
    ASSERT_TRUE(t->salvaImpostazioni());
    EXPECT_FALSE(prova::esiste(percorso + ".danneggiato2"));
}

// A save that cannot be written (a full disk here) renames nothing: the
// damaged file keeps its name, the next start reports it again instead of
// creating an empty one, and the message says nothing was saved.
TEST_F(ImpostazioniTest, AFailedSaveLeavesTheDamagedFileWhereItWas) {
    const std::string danneggiato = dichiarazione + "<Impostazioni><impostazione nome=\"a\">1";
    prova::scriviFile(percorso, danneggiato);
    t->caricaImpostazioni();
    messaggi().svuota();
    // The value alone is 8192 characters against the 1024 given to DiscoPieno below, so the save
    // cannot fit.
    t->setImpostazione("Intestazione1", std::string(8192, 'x'));
    {
        // The inner block ends the life of pieno before the files are read and loaded again.
        prova::DiscoPieno pieno(1024);
        ASSERT_TRUE(pieno.riuscito());
        EXPECT_FALSE(t->salvaImpostazioni());
    }
    EXPECT_EQ(prova::leggiFile(percorso), danneggiato);
    EXPECT_FALSE(prova::esiste(percorso + ".danneggiato"));
    ASSERT_EQ(messaggi().numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi().getTesto(0), "Il file " + percorso +
                                          " \xE8 danneggiato ed \xE8 rimasto com'era: "
                                          "le impostazioni non sono state salvate.");
    // The mark must survive the failed save, otherwise a later save would overwrite the damaged
    // file without setting it aside.
    EXPECT_TRUE(t->impostazioniDanneggiate);

    messaggi().svuota();
    t->caricaImpostazioni();
    EXPECT_EQ(prova::leggiFile(percorso), danneggiato);
    EXPECT_EQ(messaggi().getTesto(0), "File " + percorso + " \xE8 danneggiato");
}

TEST_F(ImpostazioniTest, MissingFileIsCreatedEmpty) {
    // An absent file, unlike a damaged one, is a normal case: it is created and no message is
    // queued.
    ASSERT_TRUE(os::eliminaFile(percorso));
    t->caricaImpostazioni();
    EXPECT_EQ(prova::leggiFile(percorso), dichiarazione + "<Impostazioni/>\r\n");
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);
}

TEST_F(ImpostazioniTest, NewSettingsMergeWithoutOverwritingAndShowTheirMessage) {
    prova::scriviFile(percorso, fileImpostazioni("\t<impostazione nome=\"lingua\">IT</impostazione>\r\n"));
    t->caricaImpostazioni();
    // Only the third entry is merged: "lingua" already exists and "vuota" has no value. Both
    // skipped entries carry a message too, so the single message expected below shows that theirs
    // stay unsaid.
    prova::scriviFile(nuove, fileImpostazioni(
                                 "\t<impostazione nome=\"lingua\" messaggio=\"no\">EN</impostazione>\r\n"
                                 "\t<impostazione nome=\"vuota\" messaggio=\"no\"/>\r\n"
                                 "\t<impostazione nome=\"versioniCommesse\" nomeParametro=\"p\" "
                                 "valoreParametro=\"v\" messaggio=\"Nuova impostazione: versioni\">5"
                                 "</impostazione>\r\n"));
    t->unisciNuoveImpostazioni();
    ASSERT_EQ(t->impostazioni.size(), 2u);
    EXPECT_EQ(t->getImpostazione("lingua").valore, "IT");
    EXPECT_EQ(t->getImpostazione("versioniCommesse").valore, "5");
    EXPECT_EQ(t->getImpostazione("versioniCommesse").valoreParametro, "v");
    ASSERT_EQ(messaggi().numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi().getTesto(0), "Nuova impostazione: versioni");
    EXPECT_EQ(messaggi().getTitolo(0), "ATTENZIONE");
    EXPECT_EQ(messaggi().getTipo(0), gestoreMessaggi::AVVISO);
    EXPECT_NE(prova::leggiFile(percorso).find("versioniCommesse"), std::string::npos);
    // Once merged and saved, the new settings are emptied out of their file, so they are not
    // announced again.
    EXPECT_EQ(prova::leggiFile(nuove), dichiarazione + "<Impostazioni/>\r\n");
}

TEST_F(ImpostazioniTest, NewSettingsThatAllExistLeaveEverythingAlone) {
    prova::scriviFile(percorso, fileImpostazioni("\t<impostazione nome=\"lingua\">IT</impostazione>\r\n"));
    t->caricaImpostazioni();
    // With nothing to add, neither file is rewritten: the file of new settings keeps its entry
    // instead of being emptied, and its message is not shown.
    const std::string contenutoNuove =
        fileImpostazioni("\t<impostazione nome=\"lingua\" messaggio=\"m\">EN</impostazione>\r\n");
    prova::scriviFile(nuove, contenutoNuove);
    const std::string prima = prova::leggiFile(percorso);
    t->unisciNuoveImpostazioni();
    EXPECT_EQ(prova::leggiFile(nuove), contenutoNuove);
    EXPECT_EQ(prova::leggiFile(percorso), prima);
    EXPECT_EQ(messaggi().numeroMessaggi(), 0u);
}

TEST_F(ImpostazioniTest, MergeAtStartUp) {
    prova::scriviFile(nuove, fileImpostazioni("\t<impostazione nome=\"periodoEmergenze\" "
                                              "messaggio=\"Avviso periodo\">14</impostazione>\r\n"));
    classTotale* secondo = prova::finoAllUscita(new classTotale());
    // The global is pointed at the second instance before it starts, so that code reaching the
    // program through totale finds the one being started. Its messages are read from its own
    // queue, as messaggi() still belongs to t.
    totale = secondo;
    ASSERT_TRUE(secondo->inizializza());
    EXPECT_EQ(secondo->getImpostazione("periodoEmergenze").valore, "14");
    ASSERT_EQ(secondo->gestoreMessaggi->numeroMessaggi(), 1u);
    EXPECT_EQ(secondo->gestoreMessaggi->getTesto(0), "Avviso periodo");
    EXPECT_EQ(prova::leggiFile(nuove), dichiarazione + "<Impostazioni/>\r\n");
}

TEST_F(ImpostazioniTest, BlockedSavesLeaveTheFileAndKeepNewSettingsForLater) {
    const std::string prima = prova::leggiFile(percorso);
    t->bloccaSalvataggi();
    // The change is made in memory even while saves are blocked; only writing it is refused, with
    // a false result and at least one message.
    t->setImpostazione("lingua", "EN");
    EXPECT_FALSE(t->salvaImpostazioni());
    EXPECT_EQ(prova::leggiFile(percorso), prima);
    EXPECT_GE(messaggi().numeroMessaggi(), 1u);

    const std::string contenutoNuove =
        fileImpostazioni("\t<impostazione nome=\"nuova\">1</impostazione>\r\n");
    prova::scriviFile(nuove, contenutoNuove);
    // The merge cannot be saved here, so the file of new settings must stay as it was: emptying it
    // would lose them.
    t->unisciNuoveImpostazioni();
    EXPECT_EQ(prova::leggiFile(nuove), contenutoNuove);
}

TEST(ValoriImpostazioni, SettingsThatWouldDestroyDataAreRefused) {
    struct Caso {
        const char* nome;
        const char* valore;
        bool accettato;
    };
    // The check depends on the name. versioniCommesse takes whole numbers from 1, so "0" and "2.5"
    // are refused, as is "9999999999", which is beyond a 32-bit int. periodoEmergenze also takes
    // 0, but neither a negative nor a leading space. lingua shows that an empty value is refused
    // only where a number is needed.
    const Caso casi[] = {
        {"versioniCommesse", "1", true},     {"versioniCommesse", "12", true},
        {"versioniCommesse", "0", false},    {"versioniCommesse", "-3", false},
        {"versioniCommesse", "", false},     {"versioniCommesse", "abc", false},
        {"versioniCommesse", "2.5", false},  {"versioniCommesse", "9999999999", false},
        {"periodoEmergenze", "0", true},     {"periodoEmergenze", "30", true},
        {"periodoEmergenze", "-1", false},   {"periodoEmergenze", "", false},
        {"periodoEmergenze", " 7", false},   {"lingua", "", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.nome) + "=" + c.valore);
        EXPECT_EQ(classTotale::valoreImpostazioneAccettabile(c.nome, c.valore), c.accettato);
    }
}

}  // namespace
