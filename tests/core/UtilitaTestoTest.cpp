/*
 * Fixes the behaviour of the text helpers: character checks, trimming and splitting, version and
 * cardinality rules, loose comparison, and the texts shown for measurements and amounts. Nearly
 * every test walks a table of inputs beside exact results. Several helpers rewrite their argument
 * in place, so the loops hand them a fresh copy. Text is Windows-1252, one byte for each accented
 * letter, which is why the literals hold bytes such as E8 or 80.
 */
#include "core/utilitaTesto.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Lista = std::vector<std::string>;

TEST(UtilitaTesto, EInteroEdENumero) {
    struct Caso { const char* testo; bool intero; bool numero; };
    // Both functions look at the characters, not at a value: an optional leading minus, then
    // digits, with points added for eNumero. So "" and "-" pass both and "1.2.3" passes eNumero; a
    // true answer does not promise that there is a number to read.
    const Caso casi[] = {
        {"123", true, true}, {"-5", true, true}, {"007", true, true}, {"-", true, true},
        {"", true, true}, {"5-", false, false}, {"--5", false, false}, {"+5", false, false},
        {"1.0", false, true}, {" 1", false, false}, {"1 ", false, false}, {"1.5", false, true},
        {"-0.25", false, true}, {".5", false, true}, {"5.", false, true}, {"1.2.3", false, true},
        {".", false, true}, {"-.", false, true}, {"-1-", false, false}, {"1,5", false, false},
        {"1e3", false, false},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(eIntero(c.testo), c.intero) << '"' << c.testo << '"';
        EXPECT_EQ(eNumero(c.testo), c.numero) << '"' << c.testo << '"';
    }
}

TEST(UtilitaTesto, RimuoviSpazi) {
    struct Caso { const char* testo; const char* atteso; };
    // Only blanks, tabs, CR and LF are trimmed, and only at the ends; a form feed stays.
    const Caso casi[] = {
        {" \t ab c\r\n", "ab c"}, {"   ", ""}, {"", ""}, {"\fab", "\fab"}, {"x", "x"},
        {"\n\nriga\n", "riga"},
    };
    for (const Caso& c : casi) {
        std::string testo = c.testo;
        rimuoviSpazi(testo);
        EXPECT_EQ(testo, c.atteso);
    }
}

TEST(UtilitaTesto, DividiStringaEDividi) {
    struct Caso { const char* testo; const char* separatore; bool scartaVuoti; Lista attesa; };
    // Without discarding there is one piece more than there are separators, so an empty text still
    // gives one empty piece. Discarding drops the empty pieces in the middle and at the end alike.
    const Caso casi[] = {
        {"a, b, , c", ", ", false, {"a", "b", "", "c"}},
        {"a, b, , c", ", ", true, {"a", "b", "c"}},
        {"a;", ";", false, {"a", ""}},
        {"a;", ";", true, {"a"}},
        {"", ";", false, {""}},
        {"", ";", true, {}},
        {";;", ";", false, {"", "", ""}},
        {"x\xA7lby\xA7lb", "\xA7lb", false, {"x", "y", ""}},
    };
    for (const Caso& c : casi) {
        // Starts with old content to show that the list is replaced, not added to.
        Lista lista = {"vecchio contenuto"};
        dividiStringa(c.testo, lista, c.separatore, c.scartaVuoti);
        EXPECT_EQ(lista, c.attesa) << '"' << c.testo << '"';
    }
    Lista lista = {"vecchio"};
    dividi("\\a\\\\b\\", lista, '\\', true);
    EXPECT_EQ(lista, (Lista{"a", "b"}));
    // Reuses the filled list on purpose: the result must be two pieces, not four.
    dividi("a_b", lista, '_', false);
    EXPECT_EQ(lista, (Lista{"a", "b"}));
}

TEST(UtilitaTesto, ConfrontaVersioni) {
    struct Caso { const char* a; const char* b; int atteso; };
    // Parts are compared as numbers, so 10 beats 9 and "07" equals "7". Empty parts are skipped
    // and a part that is no number counts as 0. -2 means that the number of parts differs, not
    // that the first is older, so a caller testing for "below zero" would mix up the two.
    const Caso casi[] = {
        {"1.10", "1.9", 1}, {"1.2", "1.2", 0}, {"1.2", "1.3", -1}, {"1.0", "1", -2},
        {"1..2", "1.2", 0}, {"", "", 0}, {"1.07", "1.7", 0}, {"2.x", "2.0", 0}, {"3", "12", -1},
    };
    for (const Caso& c : casi) EXPECT_EQ(confrontaVersioni(c.a, c.b), c.atteso) << c.a << " / " << c.b;
}

TEST(UtilitaTesto, Cardinalita) {
    struct Caso { int conteggio; const char* modello; bool atteso; };
    // A plain number asks for that exact count, even a negative one, and a number with "+" asks
    // for at least that many. A pattern that is none of these accepts no count.
    const Caso casi[] = {
        {0, "*", true}, {-1, "*", false}, {2, "?", false}, {-1, "?", false}, {1, "?", true},
        {0, "+", false}, {1, "+", true}, {3, "3", true}, {4, "3", false}, {2, "2+", true},
        {1, "2+", false}, {5, "x", false}, {0, "", false}, {-2, "-2", true}, {0, "x+", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(rispettaCardinalita(c.conteggio, c.modello), c.atteso) << c.conteggio << " " << c.modello;

    struct CasoMinimo { const char* modello; int atteso; };
    // The minimum is the smallest count from 0 upwards that the pattern accepts, or -1 if there is
    // none. "-2+" is met at 0 already, whereas "-2" can be met by no count that starts at 0. "-"
    // reads as the number 0.
    const CasoMinimo minimi[] = {
        {"*", 0}, {"?", 0}, {"+", 1}, {"3", 3}, {"2+", 2}, {"0+", 0}, {"-", 0}, {"-2+", 0},
        {"", -1}, {"x", -1}, {"-2", -1}, {"2++", -1},
    };
    for (const CasoMinimo& c : minimi) {
        const int minimo = cardinalitaMinima(c.modello);
        EXPECT_EQ(minimo, c.atteso) << c.modello;
        // Consistent with counting up from 0.
        int contato = -1;
        // Stopping at 10 is enough because the largest minimum in the table is 3; a row with a
        // higher one would need a longer loop.
        for (int n = 0; n <= 10 && contato == -1; ++n)
            if (rispettaCardinalita(n, c.modello)) contato = n;
        EXPECT_EQ(minimo, contato) << c.modello;
    }
}

TEST(UtilitaTesto, ConfrontaTestiNormalizzati) {
    // The result is 1 for equal texts, 0 when one contains the other, and -1 otherwise. An empty
    // text is contained in any other, hence 0 for "" and "abc".
    struct Caso { const char* a; const char* b; bool ignoraSpazi; int atteso; const char* aNorm; const char* bNorm; };
    // Before comparing, letters become upper case, listed accented letters lose their accent, and
    // apostrophes, points and hyphens go. Blanks go only if asked: "a b" and "ab" differ when they
    // are kept.
    const Caso casi[] = {
        {"Saldatura d'angolo", "SALDATURA DANGOLO", true, 1, "SALDATURADANGOLO", "SALDATURADANGOLO"},
        {"\xE8.PRONTO", "e pronto", true, 1, "EPRONTO", "EPRONTO"},
        {"ABC", "xABCx", true, 0, "ABC", "XABCX"},
        {"", "abc", true, 0, "", "ABC"},
        {"abc", "abd", true, -1, "ABC", "ABD"},
        {"a b", "ab", false, -1, "A B", "AB"},
        {"\xC0\xC9\xD9-\xF4", "aeuo", false, 1, "AEUO", "AEUO"},
        // Letters outside the table keep their byte, upper case included.
        {"\xE7\xE1", "\xC7\xC1", false, -1, "\xE7\xE1", "\xC7\xC1"},
    };
    for (const Caso& c : casi) {
        // Copies, since the call leaves the normalised form in both arguments and the test reads
        // it back.
        std::string a = c.a;
        std::string b = c.b;
        EXPECT_EQ(confrontaTestiNormalizzati(a, b, c.ignoraSpazi), c.atteso) << c.a << " / " << c.b;
        EXPECT_EQ(a, c.aNorm);
        EXPECT_EQ(b, c.bNorm);
    }
}

TEST(UtilitaTesto, Maiuscolo) {
    std::string testo = "abc xyz 1\xE8!";
    // The argument itself is changed as well as returned. The accented byte E8 stays in lower
    // case.
    EXPECT_EQ(maiuscolo(testo), "ABC XYZ 1\xE8!");
    EXPECT_EQ(testo, "ABC XYZ 1\xE8!");
}

// A value typed without its unit: the unit once, right after a number or a
// range, never alone nor after a word; a value that names its unit in any
// common spelling, or that is no bare measurement, prints as typed.
TEST(UtilitaTesto, ValoreConUnita) {
    // The literal is split because C is also a hexadecimal digit: written together, the escape
    // would swallow it and no longer mean the degree sign followed by a letter.
    const std::string gradi = "\xB0" "C";
    // Compare "100 min.", where the unit goes between the number and its qualifier, with "30
    // minuti a 80", which is left alone as a sentence. A blank value gives the replacement text
    // passed as third argument, without a unit. An empty unit adds nothing, but line ends are
    // still joined.
    const struct {
        const char* valore;
        std::string unita;
        const char* atteso;
    } casi[] = {
        {"80", gradi, "80 \xB0" "C"},
        {"100-150", gradi, "100-150 \xB0" "C"},
        {"100 - 150", gradi, "100 - 150 \xB0" "C"},
        {"12,5", gradi, "12,5 \xB0" "C"},
        {"80 ", gradi, "80 \xB0" "C"},
        {"", gradi, "non definito"},
        {"  \t", gradi, "non definito"},
        {"\r\n", gradi, "non definito"},
        {"nessuno", gradi, "nessuno"},
        // The unit named already, however it is spelt.
        {"100 \xB0" "C", gradi, "100 \xB0" "C"},
        {"80\xB0" "C", gradi, "80\xB0" "C"},
        {"80\xB0", gradi, "80\xB0"},
        {"80\xB0 \xB0" "C", gradi, "80\xB0 \xB0" "C"},
        {"80 gradi", gradi, "80 gradi"},
        {"max 90 \xB0" "C ca.", gradi, "max 90 \xB0" "C ca."},
        {"15 millimetri", "mm", "15 millimetri"},
        {"15mm", "mm", "15mm"},
        {"15 MM", "mm", "15 MM"},
        {"15 lt/min", "l/min", "15 lt/min"},
        {"15 litri/min", "l/min", "15 litri/min"},
        {"15 L/min", "l/min", "15 L/min"},
        {"355 MPa", "N/mm\xB2", "355 MPa"},
        // A short qualifier: the unit after the number.
        {"100 min.", gradi, "100 \xB0" "C min."},
        {"250 max", gradi, "250 \xB0" "C max"},
        {"250 massimo", gradi, "250 \xB0" "C massimo"},
        {"min 50", gradi, "min 50 \xB0" "C"},
        {">= 80", gradi, ">= 80 \xB0" "C"},
        {"15-20", "mm", "15-20 mm"},
        {"14 - 18", "l/min", "14 - 18 l/min"},
        // A sentence, or a number inside words, prints as typed.
        {"100 minimo per spessori oltre 30 mm, misurato a 75 mm dal cianfrino", gradi,
         "100 minimo per spessori oltre 30 mm, misurato a 75 mm dal cianfrino"},
        {"30 minuti a 80", gradi, "30 minuti a 80"},
        {"vedi tabella 3", gradi, "vedi tabella 3"},
        {"15 mmq", "mm", "15 mmq"},
        // One line, whatever line ends were typed.
        {"80\r\n", gradi, "80 \xB0" "C"},
        {"100\r\nmin.", gradi, "100 \xB0" "C min."},
        {"Ar\r\n+ 18% CO2", "", "Ar + 18% CO2"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(valoreConUnita(c.valore, c.unita, "non definito"), c.atteso) << c.valore << " [" << c.unita << "]";
}

// A typed text for a place that holds one line: each run of line ends (CR
// LF, LF, CR), blanks around it included, one blank; none at either end.
TEST(UtilitaTesto, SuUnaRiga) {
    // In the first row the tab turns into a blank too. A text without line ends keeps its outer
    // and repeated blanks, as "  come   scritto  " shows.
    const std::pair<const char*, const char*> casi[] = {
        {"Trave\r\nprincipale\tA\r\n", "Trave principale A"},
        {"Acciaierie\nLombarde S.p.A.", "Acciaierie Lombarde S.p.A."},
        {"Acciaierie\rLombarde", "Acciaierie Lombarde"},
        {"SC-1\r\n", "SC-1"},
        {"\r\n\r\nSC-1", "SC-1"},
        {"uno  \r\n\r\n  due", "uno due"},
        {"uno \r\n \r\n due", "uno due"},
        {"  come   scritto  ", "  come   scritto  "},
        {"\r\n", ""},
        {"", ""},
    };
    for (const auto& [testo, atteso] : casi) {
        EXPECT_EQ(suUnaRiga(testo), atteso) << testo;
        // Appended, it leaves what comes before as it is, its blanks too.
        std::string accodato = "G1_ ";
        accodaSuUnaRiga(accodato, testo);
        EXPECT_EQ(accodato, std::string("G1_ ") + atteso) << testo;
    }
}

TEST(UtilitaTesto, IndiceEContieneIntero) {
    const std::vector<int> lista = {2, 5, 2};
    // As with indiceStringa, the last of several equal entries is the one found: 2 stands at 0 and
    // 2, and 2 is returned.
    EXPECT_EQ(indiceIntero(2, lista), 2);
    EXPECT_EQ(indiceIntero(7, {2, 5}), -1);
    EXPECT_EQ(indiceIntero(1, {}), -1);
    EXPECT_TRUE(contieneIntero(5, {2, 5}));
    EXPECT_FALSE(contieneIntero(5, {}));
    // Signed and unsigned lists must both be accepted, with the same rule for duplicates.
    const std::vector<unsigned int> senzaSegno = {4u, 9u, 4u};
    EXPECT_EQ(indiceIntero(4u, senzaSegno), 2);
    EXPECT_TRUE(contieneIntero(9u, senzaSegno));
    EXPECT_FALSE(contieneIntero(1u, senzaSegno));
}

TEST(UtilitaTesto, Unisci) {
    const Lista abc = {"a", "b", "c"};
    std::string risultato = "vecchio";
    // The old text is replaced, and an empty list gives an empty text instead of leaving the
    // previous one. The separator may be a string or a single character.
    unisci(risultato, abc, ", ");
    EXPECT_EQ(risultato, "a, b, c");
    unisci(risultato, abc, '/');
    EXPECT_EQ(risultato, "a/b/c");
    unisci(risultato, abc, ' ');
    EXPECT_EQ(risultato, "a b c");
    unisci(risultato, {"solo"}, ", ");
    EXPECT_EQ(risultato, "solo");
    unisci(risultato, {}, ", ");
    EXPECT_EQ(risultato, "");
}

TEST(UtilitaTesto, ElencoInTesto) {
    // Positions count from 0 and every line ends with a line feed, the last included. Real numbers
    // keep at most six significant digits.
    EXPECT_EQ(elencoInTesto(Lista{"x", "y"}), "0: x\n1: y\n");
    EXPECT_EQ(elencoInTesto(std::vector<int>{-3}), "0: -3\n");
    EXPECT_EQ(elencoInTesto(std::vector<float>{0.5f, 2.0f}), "0: 0.5\n1: 2\n");
    EXPECT_EQ(elencoInTesto(std::vector<float>{1234567.0f}), "0: 1.23457e+06\n");
    EXPECT_EQ(elencoInTesto(Lista{}), "");
}

TEST(UtilitaTesto, ImportiInEuro) {
    struct Caso { int centesimi; const char* semplice; const char* euro; };
    // Amounts between -99 and -1 are the delicate ones: -7 / 100 is 0 in whole numbers and carries
    // no sign, so the minus has to be written separately. INT_MIN and LLONG_MIN have no positive
    // counterpart in their own type, so simply negating them would overflow.
    const Caso casi[] = {
        {0, "0.00", "0,00 \x80"}, {5, "0.05", "0,05 \x80"}, {50, "0.50", "0,50 \x80"},
        {123, "1.23", "1,23 \x80"}, {100000, "1000.00", "1000,00 \x80"},
        {-7, "-0.07", "-0,07 \x80"}, {-250, "-2.50", "-2,50 \x80"},
        {123456, "1234.56", "1234,56 \x80"}, {-5, "-0.05", "-0,05 \x80"},
        {INT_MIN, "-21474836.48", "-21474836,48 \x80"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(centesimiInStringa(c.centesimi), c.semplice) << c.centesimi;
        EXPECT_EQ(importoInEuro(c.centesimi), c.euro) << c.centesimi;
    }
    EXPECT_EQ(importoInEuro(-5), std::string("-0,05 ") + '\x80');
    // Amounts past the range of int, up to the ends of 64 bits.
    EXPECT_EQ(centesimiInStringa(9999999999LL), "99999999.99");
    EXPECT_EQ(importoInEuro(-9999999999LL), std::string("-99999999,99 ") + '\x80');
    EXPECT_EQ(centesimiInStringa(LLONG_MIN), "-92233720368547758.08");
    EXPECT_EQ(centesimiInStringa(LLONG_MAX), "92233720368547758.07");

    struct CasoMeno { const char* testo; int decimali; const char* atteso; };
    // The minus goes only if the text is exactly zero with the stated number of decimals: "-0,00"
    // matches 2 but not 3. "-0,01" is a real amount and keeps its sign.
    const CasoMeno menoZero[] = {
        {"-0,00", 2, "0,00"}, {"-0,0", 2, "-0,0"}, {"-0,00", 3, "-0,00"}, {"-0,", 0, "0,"},
        {"-0,01", 2, "-0,01"},
    };
    for (const CasoMeno& c : menoZero) {
        std::string testo = c.testo;
        correggiMenoZero(testo, c.decimali);
        EXPECT_EQ(testo, c.atteso) << c.testo << " " << c.decimali;
    }
}

}  // namespace
