/*
 * Fixes the rules for rounding numbers, turning them into text and reading them back, plus a few
 * text and list searches. Reading comes in two manners: the stringaIn functions take the leading
 * number of a file's text and fall back to 0, while the leggi functions for typed input accept the
 * whole text or refuse it and leave the variable alone. The conversion checks sit in one shared
 * function, run first under the locale in force and then under an Italian one, because the results
 * must not depend on it.
 */
#include "core/utilitaNumeri.h"

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(UtilitaNumeri, ArrotondaMetaLontanoDaZero) {
    struct Caso { float valore; int atteso; };
    // Halves go away from zero on both sides. Added in single precision, 0.49999997 + 0.5 comes
    // out as 1 and 8388609 + 0.5 as 8388610, each one too high.
    const Caso casi[] = {
        {2.5f, 3}, {-2.5f, -3}, {2.4999f, 2}, {-0.4f, 0}, {0.5f, 1}, {-0.5f, -1}, {0.0f, 0},
        {1234.5f, 1235}, {-7.0f, -7},
        // Just below a half, and odd values past 2^23, where adding the half
        // in single precision would itself round upwards.
        {0.49999997f, 0}, {-0.49999997f, 0}, {8388609.0f, 8388609}, {-8388609.0f, -8388609},
    };
    for (const Caso& c : casi) EXPECT_EQ(arrotonda(c.valore), c.atteso) << c.valore;
}

// Values no int (or long long) can hold give the nearest end of the range
// instead of an undefined conversion; NaN gives 0.
TEST(UtilitaNumeri, ArrotondaSaturaFuoriDallIntervallo) {
    const float infinito = std::numeric_limits<float>::infinity();
    struct Caso { float valore; int atteso; };
    // 2147483520 is the largest float below 2^31 and must pass unchanged. INT_MAX itself has no
    // exact float; the nearest is 2^31, already out of range.
    const Caso casi[] = {
        {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {2147483520.0f, 2147483520}, {-2147483648.0f, INT_MIN},
        {infinito, INT_MAX}, {-infinito, INT_MIN}, {std::nanf(""), 0},
    };
    for (const Caso& c : casi) EXPECT_EQ(arrotonda(c.valore), c.atteso) << c.valore;

    struct CasoLungo { double valore; long long atteso; };
    // 9223372036854775808.0 is 2^63, one more than LLONG_MAX. Converting LLONG_MAX to double gives
    // this same value, so a plain "greater than" test would let it through to an undefined
    // conversion.
    const CasoLungo lunghi[] = {
        {2.5, 3}, {-2.5, -3}, {9999999999.5, 10000000000LL}, {1e19, LLONG_MAX}, {-1e19, LLONG_MIN},
        {9223372036854775808.0, LLONG_MAX}, {-9223372036854775808.0, LLONG_MIN},
        {std::numeric_limits<double>::infinity(), LLONG_MAX}, {std::nan(""), 0},
    };
    for (const CasoLungo& c : lunghi) EXPECT_EQ(arrotondaLungo(c.valore), c.atteso) << c.valore;

    struct CasoTesto { const char* testo; int decimali; long long atteso; };
    // The decimal text decides, not its binary neighbour: in double, 1.005 * 100 falls just under
    // 100.5 and 0.29 * 100 just under 29, yet 101 and 29 are required. 21474836.48 is 2^31 minor
    // units, the first amount an int cannot hold.
    const CasoTesto testi[] = {
        {"99999999.99", 2, 9999999999LL}, {"1.005", 2, 101}, {"-1.005", 2, -101}, {"0.29", 2, 29},
        {"21474836.47", 2, 2147483647LL}, {"21474836.48", 2, 2147483648LL}, {"1e300", 2, LLONG_MAX},
        {"12.3456785", 6, 12345679}, {"7", 0, 7},
    };
    for (const CasoTesto& c : testi)
        EXPECT_EQ(stringaInUnitaMinori(c.testo, c.decimali), c.atteso) << c.testo;
    EXPECT_EQ(stringaInCentesimi("99999999.99"), 9999999999LL);
}

TEST(UtilitaNumeri, ArrotondaDecimaliECifre) {
    EXPECT_DOUBLE_EQ(arrotondaDecimali(2.345, 2), 2.35);
    // Negative decimals round to the left of the point: -2 means hundreds.
    EXPECT_DOUBLE_EQ(arrotondaDecimali(1234.0, -2), 1200.0);
    EXPECT_DOUBLE_EQ(arrotondaDecimali(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(arrotondaDecimali(0.05, 1), 0.1);
    EXPECT_DOUBLE_EQ(arrotondaDecimali(-1.25, 1), -1.3);
    // Rounding -0.001 to two places may leave a negative zero, which would print as "-0"; the text
    // must be plain "0".
    for (double quasiZero : {0.0, -0.0, -0.001, 0.001})
        EXPECT_EQ(realeInStringa(static_cast<float>(arrotondaDecimali(quasiZero, 2))), "0") << quasiZero;
    // With 0 decimals the two rounding functions have to agree, halves included.
    for (float x : {2.5f, -2.5f, 0.5f, -0.5f, 3.25f, 0.0f})
        EXPECT_DOUBLE_EQ(arrotondaDecimali(x, 0), arrotonda(x)) << x;

    // Digits before the point are not sacrificed: with 3, both 3.14159 and 1234.567 keep two
    // decimals. Below 1 the zeros after the point are not counted, so 0.0123456 becomes 0.0123,
    // but something as small as 1e-12 becomes 0.
    EXPECT_DOUBLE_EQ(arrotondaCifre(3.14159, 3), 3.14);
    EXPECT_DOUBLE_EQ(arrotondaCifre(1234.567, 3), 1234.57);
    EXPECT_DOUBLE_EQ(arrotondaCifre(1.0, 3), 1.0);
    EXPECT_DOUBLE_EQ(arrotondaCifre(0.0123456, 3), 0.0123);
    EXPECT_DOUBLE_EQ(arrotondaCifre(-0.0123456, 3), -0.0123);
    EXPECT_DOUBLE_EQ(arrotondaCifre(0.0, 3), 0.0);
    EXPECT_DOUBLE_EQ(arrotondaCifre(1e-12, 3), 0.0);
}

TEST(UtilitaNumeri, TestoInIntero) {
    struct Caso { const char* testo; int atteso; };
    // Leading white space and one sign are skipped, then digits are taken up to the first other
    // character. So "12.9" is cut to 12, not rounded, and "- 3" gives 0 because a blank follows
    // the sign.
    const Caso casi[] = {
        {"12abc", 12}, {"abc", 0}, {" -7", -7}, {"", 0}, {"+15", 15}, {"\t\n 42", 42},
        {"007", 7}, {"12.9", 12}, {"- 3", 0}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const Caso& c : casi) EXPECT_EQ(stringaInIntero(c.testo), c.atteso) << '"' << c.testo << '"';
}

struct CasoReale { const char* testo; float atteso; };
// A comma ends the number, so "12,5" is 12 in every locale. An exponent without digits is ignored
// ("1e" is 1), and hexadecimal is understood ("0x10" is 16).
const CasoReale casiReali[] = {
    {"12,5", 12.0f}, {"1e3", 1000.0f}, {"", 0.0f}, {"3.50", 3.5f}, {"-0.25", -0.25f},
    {"  .5x", 0.5f}, {"5.", 5.0f}, {"1e", 1.0f}, {"abc", 0.0f}, {"+2.5", 2.5f},
    {"1234.57", 1234.57f}, {"2.5e-2", 0.025f}, {"0x10", 16.0f}, {"--1", 0.0f},
};

// A plain function rather than a test, so that the same checks can run again after the locale has
// been switched.
void verificaConversioniNumeri() {
    for (const CasoReale& c : casiReali)
        EXPECT_FLOAT_EQ(stringaInReale(c.testo), c.atteso) << '"' << c.testo << '"';
    EXPECT_EQ(stringaInDoppio("1e-400"), 0.0);

    // Half a cent rounds away from zero: 12.345 gives 1235. "12,34" stops at the comma and counts
    // as 12 units, hence 1200.
    EXPECT_EQ(stringaInCentesimi("12.345"), 1235);
    EXPECT_EQ(stringaInCentesimi("-0.5"), -50);
    EXPECT_EQ(stringaInCentesimi("12,34"), 1200);

    struct CasoTesto { double valore; const char* atteso; };
    // At most six significant digits with trailing zeros dropped: 123456 prints in full, while
    // 1234567 needs seven digits and turns to exponent form.
    const CasoTesto casiDoppi[] = {
        {100.0, "100"}, {2.50, "2.5"}, {3.14159265, "3.14159"}, {0.0001, "0.0001"},
        {1234567.0, "1.23457e+06"}, {0.00001234, "1.234e-05"}, {-12.5, "-12.5"}, {0.0, "0"},
        {123456.0, "123456"},
    };
    for (const CasoTesto& c : casiDoppi) EXPECT_EQ(doppioInStringa(c.valore), c.atteso) << c.valore;

    EXPECT_EQ(realeInStringa(1234.567f), "1234.57");
    EXPECT_EQ(realeInStringa(0.1f), "0.1");
    EXPECT_EQ(realeInStringa(12.5f), "12.5");
    EXPECT_EQ(realeInStringa(stringaInReale("3.50")), "3.5");
    // Once cut to six digits, a value must survive reading and writing again without drifting.
    EXPECT_EQ(realeInStringa(stringaInReale(realeInStringa(1234.567f))), "1234.57");

    EXPECT_EQ(interoInStringa(0), "0");
    EXPECT_EQ(interoInStringa(-45), "-45");
    EXPECT_EQ(interoInStringa(1234567), "1234567");
    EXPECT_EQ(interoInStringa(INT_MIN), "-2147483648");

    // What a document prints: realeInStringa's digits with the decimal comma.
    const CasoTesto stampati[] = {
        {12.5, "12,5"}, {8, "8"}, {60.3, "60,3"}, {-0.5, "-0,5"}, {1.0 / 3, "0,333333"},
        {1234567.0, "1,23457e+06"}, {0.0, "0"},
    };
    for (const CasoTesto& c : stampati) EXPECT_EQ(numeroStampato(c.valore), c.atteso) << c.valore;
    // A point becomes a comma only between two digits, so both numbers of a range change while
    // ".5", "5." and "a.b" stay as they are.
    const std::pair<const char*, const char*> testiStampati[] = {
        {"0.47-1.08", "0,47-1,08"}, {"1.2", "1,2"}, {"3-6", "3-6"}, {"", ""}, {".5", ".5"}, {"5.", "5."},
        {"a.b", "a.b"},
    };
    for (const auto& [testo, atteso] : testiStampati) EXPECT_EQ(numeriStampati(testo), atteso) << testo;

    // Radians to degrees and minutes: 0.5 is 28.648 degrees, and 0.648 * 60 rounds to 39. For
    // negative angles the degrees go down to the next whole number and the minutes count up from
    // there: -28.648 is -29 plus 0.352, which is 21 minutes.
    EXPECT_EQ(angoloInStringa(0.5f), std::string("28") + '\xB0' + " 39'");
    EXPECT_EQ(angoloInStringa(-0.5f), std::string("-29") + '\xB0' + " 21'");
    EXPECT_EQ(angoloInStringa(0.0f), std::string("0") + '\xB0' + " 0'");
}

TEST(UtilitaNumeri, ConversioniNumeriTesto) { verificaConversioniNumeri(); }

// A record file holds finite numbers only: infinity, NaN and a number past
// the range of the field read as no number (0), as any other text that is
// none; the largest values each field holds still read as they are.
TEST(UtilitaNumeri, NumeriDeiFileSoloFiniti) {
    const std::string quarantunoNove(41, '9');
    const std::string quattrocentoNove(400, '9');
    const double massimoReale = std::numeric_limits<float>::max();
    struct Caso {
        std::string testo;
        double doppio;
        float reale;
    };
    // The two columns differ where a value fits a double but not a float: 1e39 is kept by one and
    // read as 0 by the other. The 39-digit row is the largest float written out. 1e-400 is 0 for
    // being too small, not for being refused.
    const Caso casi[] = {
        {"inf", 0, 0},           {"-inf", 0, 0},          {"INF", 0, 0},
        {"Infinity", 0, 0},      {"nan", 0, 0},           {"-nan", 0, 0},
        {"NaN(1)", 0, 0},        {"1e400", 0, 0},         {"-1e400", 0, 0},
        {quattrocentoNove, 0, 0},
        {"1e39", 1e39, 0},       {"-" + quarantunoNove, -1e41, 0},
        {"340282346638528859811704183484516925440", massimoReale, std::numeric_limits<float>::max()},
        {"12.5", 12.5, 12.5f},   {"1e-400", 0, 0},
    };
    for (const Caso& c : casi) {
        EXPECT_DOUBLE_EQ(stringaInDoppio(c.testo), c.doppio) << c.testo;
        EXPECT_FLOAT_EQ(stringaInReale(c.testo), c.reale) << c.testo;
    }
    // Amounts read from files follow the same rule.
    EXPECT_EQ(stringaInCentesimi("inf"), 0);
    EXPECT_EQ(stringaInCentesimi("1e400"), 0);
}

// The user's regional settings (decimal comma) must not change how number
// texts are read or written.
TEST(UtilitaNumeri, ConversioniConLocaleItaliano) {
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string precedente = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr)
        GTEST_SKIP() << "it_IT.UTF-8 locale not installed";
    // Makes sure the decimal comma is really in force; otherwise the checks below would prove
    // nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    verificaConversioniNumeri();
    // The point is no thousands separator, even where local custom makes it one.
    EXPECT_EQ(stringaInIntero("1.234"), 1);
    double digitato = 0;
    EXPECT_TRUE(leggiNumeroDigitato("2,5", digitato));
    EXPECT_DOUBLE_EQ(digitato, 2.5);
    // The locale belongs to the whole process, so tests that run later would inherit it.
    std::setlocale(LC_ALL, precedente.c_str());
}

TEST(UtilitaNumeri, NumeroDigitatoLeggeLaVirgolaERifiutaIlResto) {
    struct Caso { const char* testo; bool accettato; double valore; };
    // Accepted is an optional minus, digits with at most one comma or point, and nothing else. At
    // least one digit is needed, on either side of the separator. Exponents, a plus sign and
    // blanks, which the file readers tolerate, are refused.
    const Caso casi[] = {
        {"2,5", true, 2.5},   {"2.5", true, 2.5},   {"2.50", true, 2.5}, {"-3", true, -3},
        {"0", true, 0},       {",5", true, 0.5},    {"5,", true, 5},     {"-0,25", true, -0.25},
        {"12", true, 12},     {"", false, 0},       {"-", false, 0},     {".", false, 0},
        {",", false, 0},      {"1.2.3", false, 0},  {"2,5,1", false, 0}, {"1,2.3", false, 0},
        {"+5", false, 0},     {" 5", false, 0},     {"5 ", false, 0},    {"1e3", false, 0},
        {"abc", false, 0},    {"--1", false, 0},    {"5-", false, 0},    {"2,5 mm", false, 0},
    };
    for (const Caso& c : casi) {
        // 99 is a marker: a refused text must leave the caller's variable as it was.
        double valore = 99;
        EXPECT_EQ(leggiNumeroDigitato(c.testo, valore), c.accettato) << c.testo;
        EXPECT_DOUBLE_EQ(valore, c.accettato ? c.valore : 99) << c.testo;
    }
}

// Every number box reads through one rule: the empty box is 0, and a typing
// slip is refused, never read as another number.
TEST(UtilitaNumeri, NumeroDiUnaCasella) {
    struct Caso { const char* testo; bool accettato; float valore; };
    // The empty text is what sets this reader apart from leggiNumeroDigitato: it is accepted as 0
    // here and refused there.
    const Caso casi[] = {
        {"12,5", true, 12.5f}, {"12.5", true, 12.5f}, {"48,3", true, 48.3f}, {"", true, 0.0f},
        {"-3", true, -3.0f},   {"1.5.2", false, 0},   {"1.2.3", false, 0},   {"-", false, 0},
        {".", false, 0},       {"2.5e1", false, 0},   {" 12", false, 0},     {"12 mm", false, 0},
        {"1-2", false, 0},     {"abc", false, 0},     {"inf", false, 0},     {"nan", false, 0}};
    for (const Caso& c : casi) {
        float v = 99;
        EXPECT_EQ(leggiNumeroCasella(c.testo, v), c.accettato) << c.testo;
        EXPECT_FLOAT_EQ(v, c.accettato ? c.valore : 99) << c.testo;
    }
}

// A number a person could not mean for the field is refused as a slip, not
// stored as infinity: past single precision for the boxes of single
// precision fields (41 nines), past double precision for every box (400
// nines). The largest value the field holds still passes.
TEST(UtilitaNumeri, NumeroDigitatoNeiLimitiDelCampo) {
    const std::string nove41(41, '9');
    const std::string nove400(400, '9');
    struct Caso {
        std::string testo;
        bool doppio;  // leggiNumeroDigitato accepts it
        bool reale;   // leggiRealeDigitato and leggiNumeroCasella accept it
    };
    // The limit concerns size, not length: "0," with 400 nines is just a number next to 1 and
    // passes, and so does the tiny last one. 350000... lies a little above the largest float, so
    // only the double reader takes it.
    const Caso casi[] = {
        {nove41, true, false},
        {"-" + nove41, true, false},
        {nove41 + ",5", true, false},
        {"350000000000000000000000000000000000000", true, false},
        {"340282346638528859811704183484516925440", true, true},
        {"-340282346638528859811704183484516925440", true, true},
        {nove400, false, false},
        {"-" + nove400, false, false},
        {"0," + nove400, true, true},
        {"0,000000000000000000000000000000000000000000000001", true, true},
    };
    for (const Caso& c : casi) {
        double doppio = 7;
        EXPECT_EQ(leggiNumeroDigitato(c.testo, doppio), c.doppio) << c.testo;
        EXPECT_TRUE(std::isfinite(doppio)) << c.testo;
        if (!c.doppio) {
            EXPECT_EQ(doppio, 7) << c.testo;
        }
        float reale = 7;
        EXPECT_EQ(leggiRealeDigitato(c.testo, reale), c.reale) << c.testo;
        EXPECT_TRUE(std::isfinite(reale)) << c.testo;
        if (!c.reale) {
            EXPECT_EQ(reale, 7) << c.testo;
        }
        // The box reader must match leggiRealeDigitato on each row, both in its answer and in the
        // value left behind.
        float casella = 7;
        EXPECT_EQ(leggiNumeroCasella(c.testo, casella), c.reale) << c.testo;
        EXPECT_EQ(casella, reale) << c.testo;
    }
}

// Whole numbers typed into a box, and the comma of a box that keeps its text.
TEST(UtilitaNumeri, InteroDigitatoEVirgolaInPunto) {
    struct CasoIntero {
        const char* testo;
        bool accettato;
        int valore;
    };
    // Nothing is cut or saturated: "12,5" and "12abc" are refused where stringaInIntero would take
    // 12, and 99999999999 is refused for not fitting an int.
    const CasoIntero interi[] = {{"10", true, 10},   {"-5", true, -5},     {"150", true, 150},
                                 {"abc", false, 0},  {"12abc", false, 0},  {"12,5", false, 0},
                                 {"", false, 0},     {"-", false, 0},      {" 5", false, 0},
                                 {"+5", false, 0},   {"99999999999", false, 0}};
    for (const CasoIntero& c : interi) {
        int valore = -99;
        EXPECT_EQ(leggiInteroDigitato(c.testo, valore), c.accettato) << c.testo;
        EXPECT_EQ(valore, c.accettato ? c.valore : -99) << c.testo;
    }

    EXPECT_EQ(virgolaInPunto("12,5"), "12.5");
    // Replaces every comma and judges nothing, so a range or a plain word passes through.
    EXPECT_EQ(virgolaInPunto("1,2-3,4"), "1.2-3.4");
    EXPECT_EQ(virgolaInPunto("abc"), "abc");
}

TEST(UtilitaNumeri, SostituisciTutto) {
    // Mind the argument order: the replacement comes first, then the text to look for, then the
    // text to search.
    struct Caso { const char* sostituto; const char* modello; const char* testo; const char* atteso; };
    // One pass from left to right, never looking again at what was just put in: "aaa" with "aa" to
    // "b" gives "ba", and "a" to "aa" comes to an end. An empty pattern changes nothing.
    const Caso casi[] = {
        {"b", "aa", "aaa", "ba"},
        {"\n", "\\n", "\\nriga due", "\nriga due"},
        {",", ".", "1.234.5", "1,234,5"},
        {"x", "y", "nessuna corrispondenza", "nessuna corrispondenza"},
        {"ab", "ab", "abab", "abab"},
        {"aa", "a", "aba", "aabaa"},
        {"", " ", "S 235 JR", "S235JR"},
        {"x", "a", "", ""},
        {"x", "", "testo", "testo"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(sostituisciTutto(c.sostituto, c.modello, c.testo), c.atteso) << c.testo;
}

TEST(UtilitaNumeri, IndiceEContieneStringa) {
    const std::vector<std::string> lista = {"a", "b", "c", "b", "B"};
    // With duplicates the last position wins: "b" stands at 1 and 3, and 3 is returned. The match
    // is exact, so a trailing blank or another case makes it fail.
    EXPECT_EQ(indiceStringa("b", lista), 3);
    EXPECT_EQ(indiceStringa("a", lista), 0);
    EXPECT_EQ(indiceStringa("b ", lista), -1);
    EXPECT_EQ(indiceStringa("a", {}), -1);
    EXPECT_TRUE(contieneStringa("B", lista));
    EXPECT_FALSE(contieneStringa("d", lista));
    EXPECT_FALSE(contieneStringa("", {}));
}

}  // namespace
