/*
 * Exercises the translation table and the amount and number formatting that depends on it, using
 * small translation files written into a temporary program folder. Each fixture test writes its
 * files first and then builds the object with carica, because the constructor reads the folder as
 * it stands at that moment. Loading problems are checked through a message queue that the fixture
 * owns and the object reaches by pointer. The closing tests leave the fixture and check the
 * installed translation files for clean loading, for keys with conflicting texts and for singular
 * forms without a plural.
 */
#include "support/NomiNonValidi.h"
#include "support/TestSupport.h"
#include "support/TestiInstallati.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"

#include <sys/stat.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Line ends are CRLF, and the key log test compares a whole written file against this text byte
// for byte.
const std::string dichiarazione = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

// Both arguments are pasted in without escaping. A non-empty attributi must start with its own
// space: " decimali=\"0\"" gives <Traduzione decimali="0">, while without the space the tag name
// would change.
std::string traduzione(const std::string& attributi, const std::string& voci) {
    return dichiarazione + "<Traduzione" + attributi + ">\r\n" + voci + "</Traduzione>\r\n";
}

// A program folder of the test's own, with translation files under lingue/IT.
class GestoreLinguaTest : public ::testing::Test {
protected:
    // The name may hold a subfolder, as in "a/dentro.ltsl"; no test makes the folders, so
    // scriviFile has to. Writing the same name again replaces the file, which the loop over
    // decimals relies on.
    void scrivi(const std::string& relativo, const std::string& contenuto) {
        prova::scriviFile(tmp.sotto("prog/lingue/IT/" + relativo), contenuto);
    }
    // Files written after this call are not seen by the returned object. It reports into the
    // fixture's queue, which outlives it because the tests hold the object as a local.
    gestoreLingua carica(const std::string& lingua = "IT") {
        return gestoreLingua(tmp.sotto("prog"), tmp.sotto("dati"), &messaggi, lingua);
    }

    // Holds both the program folder "prog" and the data folder "dati", so a test can place files
    // outside lingue and still inside the temporary tree.
    prova::CartellaTemporanea tmp;
    gestoreMessaggi messaggi;
};

// The order ignores case: a plain byte order would put "B.ltsl" before "a.ltsl" and CHIAVE would
// read "da B". The first text also wins inside one file, so "doppia in a" is dropped.
TEST_F(GestoreLinguaTest, FilesAtAnyDepthInListingOrderFirstKeyWins) {
    scrivi("B.ltsl", traduzione("", "\t<voce codice=\"CHIAVE\">da B</voce>\r\n"
                                    "\t<voce codice=\"SOLO_B\">solo B</voce>\r\n"));
    scrivi("a.ltsl", traduzione("", "\t<voce codice=\"CHIAVE\">da a</voce>\r\n"
                                    "\t<voce codice=\"CHIAVE\">doppia in a</voce>\r\n"));
    scrivi("a/dentro.ltsl", traduzione("", "\t<voce codice=\"PROFONDA\">in sottocartella</voce>\r\n"
                                           "\t<voce codice=\"SOLO_B\">da a/dentro</voce>\r\n"));
    // The extension must be exactly ".ltsl" at the end of the name. An upper-case one and a backup
    // copy are passed over without a message, so their keys show themselves.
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

// An entry with an empty text falls back to its key, and there the two characters \n become a line
// break: "VUOTA\\nDUE" shows on two lines. A key the table lacks comes back untouched, so
// "NON\\nC'E" keeps its backslash.
TEST_F(GestoreLinguaTest, KeysMatchExactlyAndMissingKeysShowThemselves) {
    // The doubled backslash puts a backslash and the letter n into the file, not a line break; the
    // table turns the pair into one, also at the start and end of a text.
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

// Only exactly 1 looks for the "_SINGOLARE" key; 0 and -1 take the ordinary text. With no singular
// entry the ordinary text serves for 1 as well, and with no entry at all the key itself does.
TEST_F(GestoreLinguaTest, ACountOfOneTakesTheSingularTextWhereTheTableHasOne) {
    scrivi("t.ltsl", traduzione("", "\t<voce codice=\"marche\">marche</voce>\r\n"
                                    "\t<voce codice=\"marche_SINGOLARE\">marca</voce>\r\n"
                                    "\t<voce codice=\"giunti\">giunti</voce>\r\n"));
    const gestoreLingua lingua = carica();
    const struct {
        long long n;
        const char* chiave;
        const char* testo;
    } casi[] = {
        {0, "marche", "0 marche"}, {1, "marche", "1 marca"},  {2, "marche", "2 marche"},
        {-1, "marche", "-1 marche"}, {1, "giunti", "1 giunti"}, {1, "ASSENTE", "1 ASSENTE"},
    };
    for (const auto& c : casi) EXPECT_EQ(lingua.conteggio(c.n, c.chiave), c.testo) << c.n << " " << c.chiave;
}

// Grouped by thousands with the table's separator ("." by default), for
// counts a person reads in a summary ("3.000 giunti ..."); the singular
// text as above.
TEST_F(GestoreLinguaTest, ACountGroupedByThousandsKeepsItsWords) {
    scrivi("t.ltsl", traduzione("", "\t<voce codice=\"marche\">marche</voce>\r\n"
                                    "\t<voce codice=\"marche_SINGOLARE\">marca</voce>\r\n"));
    const gestoreLingua lingua = carica();
    // Groups are counted from the right and the sign is not a digit: 1234567 becomes 1.234.567,
    // -2997 becomes -2.997, and 999 gets no separator.
    const struct {
        long long n;
        const char* testo;
    } casi[] = {
        {1, "1 marca"},          {999, "999 marche"},           {1000, "1.000 marche"},
        {3000, "3.000 marche"},  {1234567, "1.234.567 marche"}, {-2997, "-2.997 marche"},
    };
    for (const auto& c : casi) EXPECT_EQ(lingua.conteggioRaggruppato(c.n, "marche"), c.testo) << c.n;
    EXPECT_EQ(lingua.interoRaggruppato(2997), "2.997");
    EXPECT_EQ(lingua.interoRaggruppato(0), "0");
}

// Unlike keys, where the first file wins, conventions start again from the defaults with each
// file. 2.ltsl sets only virgola, so the 3 decimals, the apostrophe and EUR from 1.ltsl are gone,
// and 2, "." and the default currency return.
TEST_F(GestoreLinguaTest, ConventionsResetPerFileAndTheLastFileDecides) {
    scrivi("1.ltsl", traduzione(" decimali=\"3\" migliaia=\"'\" moneta=\"EUR\" virgola=\".\"", ""));
    scrivi("2.ltsl", traduzione(" virgola=\";\"", ""));
    const gestoreLingua lingua = carica();
    EXPECT_EQ(lingua.getDecimali(), 2);
    EXPECT_EQ(lingua.getMigliaia(), ".");
    EXPECT_EQ(lingua.getMoneta(), "\x80");
    EXPECT_EQ(lingua.getVirgola(), ";");
}

// a.ltsl breaks off before its end tags, while c.ltsl is well formed but has another root. Each
// costs one message and adds nothing. c.ltsl is listed last, so its 4 decimals would have replaced
// the 0 of b.ltsl had it been accepted.
TEST_F(GestoreLinguaTest, DamagedFileIsSkippedWithAMessageAndTheRestLoads) {
    scrivi("a.ltsl", "<Traduzione><voce codice=\"X\">rotto");
    scrivi("b.ltsl", traduzione(" decimali=\"0\"", "\t<voce codice=\"Y\">buona</voce>\r\n"));
    scrivi("c.ltsl", dichiarazione + "<Altro decimali=\"4\"/>\r\n");
    const gestoreLingua lingua = carica();
    EXPECT_EQ(lingua.traduci("Y"), "buona");
    EXPECT_EQ(lingua.traduci("X"), "X");
    EXPECT_EQ(lingua.getDecimali(), 0);  // the skipped file set nothing
    // Stops the test here when messages are missing, because reading a message past the end of the
    // queue throws.
    ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
    EXPECT_EQ(messaggi.getTesto(0), "Cannot open the translation file");
    EXPECT_EQ(messaggi.getTitolo(0), "Error");
    EXPECT_EQ(messaggi.getTipo(0), 0);
}

// An empty code means Italian and is not an error. Switching to a language that has no folder
// still changes the code and drops the Italian texts, so SALVA shows its key.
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
    // Both relative codes lead here when joined to prog/lingue: "../altrove" directly,
    // "IT/../../altrove" by way of the Italian folder. The same key with another text shows at
    // once if either path was followed.
    prova::scriviFile(tmp.sotto("prog/altrove/x.ltsl"),
                      traduzione("", "\t<voce codice=\"SALVA\">da fuori</voce>\r\n"));
    std::vector<std::string> codici = {"../altrove", "IT/../../altrove"};
    for (const prova::NomeNonValido& c : prova::nomiNonValidi())
        if (!c.testo.empty()) codici.push_back(c.testo);  // none set: Italian, said above
    for (const std::string& codice : codici) {
        SCOPED_TRACE(codice.c_str());
        // The queue is shared by all rounds, and each expects exactly one message from its own
        // load.
        messaggi.svuota();
        gestoreLingua lingua = carica(codice);
        EXPECT_EQ(lingua.getLingua(), "IT");
        EXPECT_EQ(lingua.traduci("SALVA"), "Salva");
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
        EXPECT_EQ(messaggi.getTesto(0), "LINGUA_NON_VALIDA\n" + codice);

        // A change of language while running refuses the same codes, and the Italian table already
        // loaded stays in use.
        lingua.impostaLingua(codice);
        EXPECT_EQ(lingua.getLingua(), "IT");
        EXPECT_EQ(lingua.traduci("SALVA"), "Salva");
    }
}

TEST_F(GestoreLinguaTest, AmountsAndNumbersInTheTableConventions) {
    scrivi("t.ltsl", traduzione("", ""));
    const gestoreLingua lingua = carica();

    // valore is in minor units. stringa is the plain form with a point and no grouping, whatever
    // the table says; valuta uses the table's separators and currency. With 2 decimals 123456
    // gives "1234.56" and "1.234,56", and -5 must keep its sign although the whole part is 0.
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

    // Amount texts are read with a point, not with the table's comma. "12.5" is 1250; " -0.015" is
    // -1.5 minor units and rounds away from zero to -2; "12,50" stops at the comma and counts as
    // 12, so 1200; a text without a number gives 0.
    EXPECT_EQ(lingua.stringaInImporto("12.5"), 1250);
    EXPECT_EQ(lingua.stringaInImporto(" -0.015"), -2);
    EXPECT_EQ(lingua.stringaInImporto("12,50"), 1200);
    EXPECT_EQ(lingua.stringaInImporto("abc"), 0);

    // Halves round away from zero, so 1234.5 gives 1.235. Rounding comes before grouping: 999.996
    // becomes 1000.00 and gains a separator. A negative value that rounds to zero loses its minus.
    EXPECT_EQ(lingua.numeroInStringa(1234.5f, 2), "1.234,50");
    EXPECT_EQ(lingua.numeroInStringa(1234.5f), "1.235");
    EXPECT_EQ(lingua.numeroInStringa(-0.004f, 2), "0,00");
    EXPECT_EQ(lingua.numeroInStringa(1234567), "1.234.567");
    EXPECT_EQ(lingua.numeroInStringa(1234567, 1), "1.234.567,0");
    EXPECT_EQ(lingua.numeroInStringa(999.996f, 2), "1.000,00");
    EXPECT_EQ(lingua.numeroInStringa(-1234.5f, 0), "-1.235");
    EXPECT_EQ(lingua.numeroInStringa(0.5f, 3), "0,500");

    // The text is corrected in place, and the minus goes only when the digits are all zero:
    // "-0,00" changes, "-0,01" does not.
    std::string meno = "-0,00";
    lingua.correggiMenoZero(meno, 2);
    EXPECT_EQ(meno, "0,00");
    std::string altro = "-0,01";
    lingua.correggiMenoZero(altro, 2);
    EXPECT_EQ(altro, "-0,01");
}

// With no decimals the minor unit is the whole unit, so 123 stays "123" without a point and "12.6"
// rounds to 13. The -1234.25 is exact in binary, so its last digit 3 shows a true half rounded
// away from zero.
TEST_F(GestoreLinguaTest, OtherConventionsAndNoDecimals) {
    scrivi("t.ltsl", traduzione(" decimali=\"0\" migliaia=\"'\" virgola=\".\" moneta=\"CHF\"", ""));
    const gestoreLingua lingua = carica();
    EXPECT_EQ(lingua.importoInStringa(123), "123");
    EXPECT_EQ(lingua.importoInValuta(1234567), "1'234'567 CHF");
    EXPECT_EQ(lingua.stringaInImporto("12.6"), 13);
    EXPECT_EQ(lingua.numeroInStringa(-1234.25f, 1), "-1'234.3");
}

// A hand-edited count of decimals would wrap the amounts or pad them with a
// million zeros: outside 0-6 it is refused when the file is read, reported
// with the file, and the default is kept.
TEST_F(GestoreLinguaTest, DecimalsOutsideZeroToSixAreRefusedWhenTheFileIsRead) {
    // rifiutato tells whether a message is expected; a refused value leaves the default of 2.
    // "abc" is not refused: it reads as 0, which lies inside the range.
    struct Caso {
        const char* valore;
        int decimali;
        bool rifiutato;
    };
    const Caso casi[] = {{"0", 0, false},      {"6", 6, false},         {"9", 2, true},
                         {"1000000", 2, true}, {"-1", 2, true},         {"99999999999", 2, true},
                         {"abc", 0, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        messaggi.svuota();
        scrivi("t.ltsl", traduzione(std::string(" decimali=\"") + c.valore + "\"",
                                    "\t<voce codice=\"SALVA\">Salva</voce>\r\n"));
        const gestoreLingua lingua = carica();
        EXPECT_EQ(lingua.getDecimali(), c.decimali);
        EXPECT_EQ(lingua.traduci("SALVA"), "Salva");
        // One minor unit is "0." and then the decimals, hence two more characters than decimals: 6
        // gives "0.000001", 8 long. With 0 decimals it is just "1".
        EXPECT_EQ(lingua.importoInStringa(1).size(), static_cast<size_t>(c.decimali + (c.decimali ? 2 : 1)));
        if (!c.rifiutato) {
            EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
            continue;
        }
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTesto(0), "DECIMALI_NON_VALIDI\n" + tmp.sotto("prog/lingue/IT/t.ltsl") +
                                            ": decimali=\"" + c.valore + "\"");
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
    }

    // Setting the decimals from code obeys the same range but without an error to handle: a value
    // outside it leaves the last accepted one, here 4.
    gestoreLingua lingua = carica();
    lingua.setDecimali(4);
    lingua.setDecimali(1000000);
    lingua.setDecimali(-3);
    EXPECT_EQ(lingua.getDecimali(), 4);
    lingua.setDecimali(6);
    EXPECT_EQ(lingua.importoInStringa(1), "0.000001");
}

// Amounts in minor units are 64-bit: nothing wraps at 21,474,836.47, and
// texts beyond even that saturate rather than overflow.
TEST_F(GestoreLinguaTest, LargeAmountsNeitherWrapNorLosePrecision) {
    scrivi("t.ltsl", traduzione("", ""));
    const gestoreLingua lingua = carica();
    struct Caso {
        const char* testo;
        long long importo;
        const char* stringa;
        const char* valuta;
    };
    // 2147483648 is one more than a 32-bit int holds. As a double, 1.005 times 100 falls just
    // short of 100.5, yet the result must be 101. LLONG_MIN has no positive counterpart in 64
    // bits, so formatting cannot simply negate it.
    const Caso casi[] = {
        {"99999999.99", 9999999999LL, "99999999.99", "99.999.999,99 \x80"},
        {"-99999999.99", -9999999999LL, "-99999999.99", "-99.999.999,99 \x80"},
        {"21474836.48", 2147483648LL, "21474836.48", "21.474.836,48 \x80"},
        {"1.005", 101, "1.01", "1,01 \x80"},
        {"1e30", LLONG_MAX, "92233720368547758.07", "92.233.720.368.547.758,07 \x80"},
        {"-1e30", LLONG_MIN, "-92233720368547758.08", "-92.233.720.368.547.758,08 \x80"},
        {"nan", 0, "0.00", "0,00 \x80"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(lingua.stringaInImporto(c.testo), c.importo);
        EXPECT_EQ(lingua.importoInStringa(c.importo), c.stringa);
        EXPECT_EQ(lingua.importoInValuta(c.importo), c.valuta);
    }

    struct Numero {
        float valore;
        int decimali;
        const char* testo;
    };
    // These decimals are not limited to 0-6, as 9 and 12 show. 16777217 is 2^24 + 1, which single
    // precision cannot hold, so 16777216 is printed.
    const Numero numeri[] = {
        {1e10f, 2, "10.000.000.000,00"},
        {-3e9f, 0, "-3.000.000.000"},
        {99999999.99f, 2, "100.000.000,00"},  // as single precision holds it
        {16777217.0f, 2, "16.777.216,00"},
        {167772.17f, 2, "167.772,17"},
        {1.5f, 9, "1,500000000"},
        {0.0f, 12, "0,000000000000"},
    };
    for (const Numero& n : numeri) EXPECT_EQ(lingua.numeroInStringa(n.valore, n.decimali), n.testo) << n.valore;
    // The largest single-precision values: every digit, grouped.
    const std::string grande = lingua.numeroInStringa(3e38f, 2);
    EXPECT_EQ(grande.substr(0, 11), "300.000.000");
    // 39 whole digits take 12 separators, since (39 - 1) / 3 is 12; the comma and two decimals add
    // 3.
    EXPECT_EQ(grande.size(), 39u + 12u + 3u);

    // So many decimals that the scale overflows: a text in proportion.
    const std::string lungo = lingua.numeroInStringa(1.5f, 1000000);
    ASSERT_EQ(lungo.size(), 2u + 1000000u);
    EXPECT_EQ(lungo.substr(0, 4), "1,50");
    EXPECT_EQ(lungo.find_first_not_of('0', 3), std::string::npos);
}

// Recording into a log that does not exist does nothing and creates nothing. The path has "dati"
// twice because the log sits in a dati folder below the data folder given to the constructor.
TEST_F(GestoreLinguaTest, KeyLogRecordsOnlyIntoAnExistingLogOnce) {
    scrivi("t.ltsl", traduzione("", ""));
    gestoreLingua lingua = carica();
    const std::string log = tmp.sotto("dati/dati/languageLog.itsl");
    EXPECT_FALSE(lingua.voceRegistrata("NUOVA"));
    lingua.registraVoce("NUOVA");
    EXPECT_FALSE(prova::esiste(log));

    prova::scriviFile(log, dichiarazione + "<log/>\r\n");
    // The second call finds the key and adds no second entry. Lookup compares whole keys, so the
    // prefix "NUOV" is not found.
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

// The table keeps the first text of a key, so a key that two areas' files
// give different texts would show one area the other's words.
TEST(TestiInstallati, UnaChiaveHaUnSoloTestoInTuttiIFile) {
    const std::vector<prova::TestoInstallato> voci = prova::testiInstallati();
    std::set<std::string> files;
    for (const prova::TestoInstallato& voce : voci) files.insert(voce.file);
    // Without this floor an empty or nearly empty list would let the loop below pass while
    // checking nothing.
    ASSERT_GT(files.size(), 5u);
    // The pointers refer into voci, which must stay alive and unchanged while the map is used.
    // emplace leaves an existing entry alone, so each repeat is compared with the first text; an
    // equal repeat is allowed.
    std::map<std::string, const prova::TestoInstallato*> primi;  // key -> its first text
    for (const prova::TestoInstallato& voce : voci) {
        const auto [primo, nuova] = primi.emplace(voce.chiave, &voce);
        if (!nuova) {
            EXPECT_EQ(voce.testo, primo->second->testo)
                << voce.chiave << " in " << voce.file << " and " << primo->second->file;
        }
    }
}

// A text for a count of one ("<key>_SINGOLARE") stands beside the text for
// the other counts.
TEST(TestiInstallati, OgniSingolareHaIlSuoPlurale) {
    // Keys of all files are pooled, so a singular and its plural may stand in different files.
    std::set<std::string> chiavi;
    for (const prova::TestoInstallato& voce : prova::testiInstallati()) chiavi.insert(voce.chiave);
    int singolari = 0;
    for (const std::string& chiave : chiavi) {
        const std::string suffisso = "_SINGOLARE";
        // The length test comes first so that the subtraction cannot wrap below zero.
        // "marche_SINGOLARE" has 16 characters and the suffix 10, which leaves "marche" to look
        // up.
        if (chiave.size() <= suffisso.size() ||
            chiave.compare(chiave.size() - suffisso.size(), suffisso.size(), suffisso) != 0)
            continue;
        ++singolari;
        EXPECT_EQ(chiavi.count(chiave.substr(0, chiave.size() - suffisso.size())), 1u) << chiave;
    }
    EXPECT_GE(singolari, 20);
}

}  // namespace
