#include "support/TestSupport.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"

#include <sys/stat.h>

#include <string>

namespace {

const std::string dichiarazione = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

std::string traduzione(const std::string& attributi, const std::string& voci) {
    return dichiarazione + "<Traduzione" + attributi + ">\r\n" + voci + "</Traduzione>\r\n";
}

// A program folder of the test's own, with translation files under lingue/IT.
class GestoreLinguaTest : public ::testing::Test {
protected:
    void scrivi(const std::string& relativo, const std::string& contenuto) {
        prova::scriviFile(tmp.sotto("prog/lingue/IT/" + relativo), contenuto);
    }
    gestoreLingua carica(const std::string& lingua = "IT") {
        return gestoreLingua(tmp.sotto("prog"), tmp.sotto("dati"), &messaggi, lingua);
    }

    prova::CartellaTemporanea tmp;
    gestoreMessaggi messaggi;
};

TEST_F(GestoreLinguaTest, FilesAtAnyDepthInListingOrderFirstKeyWins) {
    scrivi("B.ltsl", traduzione("", "\t<voce codice=\"CHIAVE\">da B</voce>\r\n"
                                    "\t<voce codice=\"SOLO_B\">solo B</voce>\r\n"));
    scrivi("a.ltsl", traduzione("", "\t<voce codice=\"CHIAVE\">da a</voce>\r\n"
                                    "\t<voce codice=\"CHIAVE\">doppia in a</voce>\r\n"));
    scrivi("a/dentro.ltsl", traduzione("", "\t<voce codice=\"PROFONDA\">in sottocartella</voce>\r\n"
                                           "\t<voce codice=\"SOLO_B\">da a/dentro</voce>\r\n"));
    scrivi("c.LTSL", traduzione("", "\t<voce codice=\"MAIUSCOLA\">no</voce>\r\n"));
    scrivi("d.ltsl.bak", traduzione("", "\t<voce codice=\"COPIA\">no</voce>\r\n"));

    const gestoreLingua lingua = carica();
    EXPECT_EQ(lingua.getLingua(), "IT");
    EXPECT_EQ(lingua.traduci("CHIAVE"), "da a");
    EXPECT_EQ(lingua.traduci("PROFONDA"), "in sottocartella");
    // a/ is listed where "a" falls, before B.ltsl.
    EXPECT_EQ(lingua.traduci("SOLO_B"), "da a/dentro");
    EXPECT_EQ(lingua.traduci("MAIUSCOLA"), "MAIUSCOLA");
    EXPECT_EQ(lingua.traduci("COPIA"), "COPIA");
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(GestoreLinguaTest, KeysMatchExactlyAndMissingKeysShowThemselves) {
    scrivi("t.ltsl", traduzione("", "\t<voce codice=\"SALVA\">Salva</voce>\r\n"
                                    "\t<voce codice=\"VUOTA\"/>\r\n"
                                    "\t<voce codice=\"VUOTA\\nDUE\"></voce>\r\n"
                                    "\t<voce>senza codice</voce>\r\n"
                                    "\t<altro codice=\"ALTRO\">no</altro>\r\n"
                                    "\t<voce codice=\"RIGHE\">\\nuna\\ndue\\n</voce>\r\n"));
    const gestoreLingua lingua = carica();
    EXPECT_EQ(lingua.traduci("SALVA"), "Salva");
    EXPECT_EQ(lingua.traduci("salva"), "salva");
    EXPECT_EQ(lingua.traduci("SALVA "), "SALVA ");
    EXPECT_EQ(lingua.traduci("VUOTA"), "VUOTA");
    EXPECT_EQ(lingua.traduci("VUOTA\\nDUE"), "VUOTA\nDUE");
    EXPECT_EQ(lingua.traduci("ALTRO"), "ALTRO");
    EXPECT_EQ(lingua.traduci("RIGHE"), "\nuna\ndue\n");
    EXPECT_EQ(lingua.traduci("NON\\nC'E"), "NON\\nC'E");
}

TEST_F(GestoreLinguaTest, ConventionsResetPerFileAndTheLastFileDecides) {
    scrivi("1.ltsl", traduzione(" decimali=\"3\" migliaia=\"'\" moneta=\"EUR\" virgola=\".\"", ""));
    scrivi("2.ltsl", traduzione(" virgola=\";\"", ""));
    const gestoreLingua lingua = carica();
    EXPECT_EQ(lingua.getDecimali(), 2);
    EXPECT_EQ(lingua.getMigliaia(), ".");
    EXPECT_EQ(lingua.getMoneta(), "\x80");
    EXPECT_EQ(lingua.getVirgola(), ";");
}

TEST_F(GestoreLinguaTest, DamagedFileIsSkippedWithAMessageAndTheRestLoads) {
    scrivi("a.ltsl", "<Traduzione><voce codice=\"X\">rotto");
    scrivi("b.ltsl", traduzione(" decimali=\"0\"", "\t<voce codice=\"Y\">buona</voce>\r\n"));
    scrivi("c.ltsl", dichiarazione + "<Altro decimali=\"4\"/>\r\n");
    const gestoreLingua lingua = carica();
    EXPECT_EQ(lingua.traduci("Y"), "buona");
    EXPECT_EQ(lingua.traduci("X"), "X");
    EXPECT_EQ(lingua.getDecimali(), 0);  // the skipped file set nothing
    ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
    EXPECT_EQ(messaggi.getTesto(0), "Cannot open the translation file");
    EXPECT_EQ(messaggi.getTitolo(0), "Error");
    EXPECT_EQ(messaggi.getTipo(0), 0);
}

TEST_F(GestoreLinguaTest, LanguageWithoutFolderLoadsAnEmptyTableSilently) {
    scrivi("t.ltsl", traduzione("", "\t<voce codice=\"SALVA\">Salva</voce>\r\n"));
    gestoreLingua lingua = carica("");
    EXPECT_EQ(lingua.getLingua(), "IT");
    EXPECT_EQ(lingua.traduci("SALVA"), "Salva");
    lingua.impostaLingua("EN");
    EXPECT_EQ(lingua.getLingua(), "EN");
    EXPECT_EQ(lingua.traduci("SALVA"), "SALVA");
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

// The code comes from the settings file and becomes part of a path.
TEST_F(GestoreLinguaTest, LanguageCodeThatIsNotAPlainNameFallsBackToItalian) {
    scrivi("t.ltsl", traduzione("", "\t<voce codice=\"SALVA\">Salva</voce>\r\n"));
    prova::scriviFile(tmp.sotto("prog/altrove/x.ltsl"),
                      traduzione("", "\t<voce codice=\"SALVA\">da fuori</voce>\r\n"));
    for (const std::string codice : {"../altrove", "IT/../../altrove", "..", "."}) {
        SCOPED_TRACE(codice);
        messaggi.svuota();
        gestoreLingua lingua = carica(codice);
        EXPECT_EQ(lingua.getLingua(), "IT");
        EXPECT_EQ(lingua.traduci("SALVA"), "Salva");
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
        EXPECT_EQ(messaggi.getTesto(0), "LINGUA_NON_VALIDA\n" + codice);

        lingua.impostaLingua(codice);
        EXPECT_EQ(lingua.getLingua(), "IT");
        EXPECT_EQ(lingua.traduci("SALVA"), "Salva");
    }
}

TEST_F(GestoreLinguaTest, AmountsAndNumbersInTheTableConventions) {
    scrivi("t.ltsl", traduzione("", ""));
    const gestoreLingua lingua = carica();

    struct Importo {
        int valore;
        const char* stringa;
        const char* valuta;
    };
    const Importo importi[] = {
        {123456789, "1234567.89", "1.234.567,89 \x80"},
        {123456, "1234.56", "1.234,56 \x80"},
        {-123456, "-1234.56", "-1.234,56 \x80"},
        {99, "0.99", "0,99 \x80"},
        {5, "0.05", "0,05 \x80"},
        {-5, "-0.05", "-0,05 \x80"},
        {0, "0.00", "0,00 \x80"},
        {100000, "1000.00", "1.000,00 \x80"},
    };
    for (const Importo& i : importi) {
        SCOPED_TRACE(i.valore);
        EXPECT_EQ(lingua.importoInStringa(i.valore), i.stringa);
        EXPECT_EQ(lingua.importoInValuta(i.valore), i.valuta);
    }

    EXPECT_EQ(lingua.stringaInImporto("12.5"), 1250);
    EXPECT_EQ(lingua.stringaInImporto(" -0.015"), -2);
    EXPECT_EQ(lingua.stringaInImporto("12,50"), 1200);
    EXPECT_EQ(lingua.stringaInImporto("abc"), 0);

    EXPECT_EQ(lingua.numeroInStringa(1234.5f, 2), "1.234,50");
    EXPECT_EQ(lingua.numeroInStringa(1234.5f), "1.235");
    EXPECT_EQ(lingua.numeroInStringa(-0.004f, 2), "0,00");
    EXPECT_EQ(lingua.numeroInStringa(1234567), "1.234.567");
    EXPECT_EQ(lingua.numeroInStringa(1234567, 1), "1.234.567,0");
    EXPECT_EQ(lingua.numeroInStringa(999.996f, 2), "1.000,00");
    EXPECT_EQ(lingua.numeroInStringa(-1234.5f, 0), "-1.235");
    EXPECT_EQ(lingua.numeroInStringa(0.5f, 3), "0,500");

    std::string meno = "-0,00";
    lingua.correggiMenoZero(meno, 2);
    EXPECT_EQ(meno, "0,00");
    std::string altro = "-0,01";
    lingua.correggiMenoZero(altro, 2);
    EXPECT_EQ(altro, "-0,01");
}

TEST_F(GestoreLinguaTest, OtherConventionsAndNoDecimals) {
    scrivi("t.ltsl", traduzione(" decimali=\"0\" migliaia=\"'\" virgola=\".\" moneta=\"CHF\"", ""));
    const gestoreLingua lingua = carica();
    EXPECT_EQ(lingua.importoInStringa(123), "123");
    EXPECT_EQ(lingua.importoInValuta(1234567), "1'234'567 CHF");
    EXPECT_EQ(lingua.stringaInImporto("12.6"), 13);
    EXPECT_EQ(lingua.numeroInStringa(-1234.25f, 1), "-1'234.3");
}

TEST_F(GestoreLinguaTest, KeyLogRecordsOnlyIntoAnExistingLogOnce) {
    scrivi("t.ltsl", traduzione("", ""));
    gestoreLingua lingua = carica();
    const std::string log = tmp.sotto("dati/dati/languageLog.itsl");
    EXPECT_FALSE(lingua.voceRegistrata("NUOVA"));
    lingua.registraVoce("NUOVA");
    EXPECT_FALSE(prova::esiste(log));

    prova::scriviFile(log, dichiarazione + "<log/>\r\n");
    lingua.registraVoce("NUOVA");
    lingua.registraVoce("NUOVA");
    EXPECT_TRUE(lingua.voceRegistrata("NUOVA"));
    EXPECT_FALSE(lingua.voceRegistrata("NUOV"));
    EXPECT_EQ(prova::leggiFile(log),
              dichiarazione + "<log>\r\n\t<code lingua=\"IT\">NUOVA</code>\r\n</log>\r\n");
}

TEST(GestoreLinguaInstallata, InstalledItalianFilesLoadCleanly) {
    prova::CartellaTemporanea tmp;
    gestoreMessaggi messaggi;
    const gestoreLingua lingua(prova::cartellaEseguibile(), tmp.percorso(), &messaggi, "IT");
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    EXPECT_EQ(lingua.traduci("ERRORE"), "Errore");
    EXPECT_EQ(lingua.traduci("ATTENZIONE"), "Attenzione");
    EXPECT_EQ(lingua.getMoneta(), "\x80");
    EXPECT_EQ(lingua.getDecimali(), 2);
}

}  // namespace
