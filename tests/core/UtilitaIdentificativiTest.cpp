/*
 * Checks how new identifiers are derived from the texts of existing ones: the leading number is
 * read in 64 bits, the largest is remembered, and the next is that plus one. ProssimoNumero is fed
 * one text at a time with its origin and asked for its results afterwards, while numeroPiuUno
 * works on digits of any length. A number that cannot be followed yields an empty text and a flag,
 * never a wrapped value.
 */
#include "core/utilitaIdentificativi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(UtilitaIdentificativi, NextNumberNeverOverflowsNorGoesNegative) {
    // No texts at all give "0" with no maximum, but "abc" counts as 0 and so gives "1". Negative
    // numbers are passed over: "-4" alone behaves like an empty list.
    const struct {
        std::vector<std::string> testi;
        const char* prossimo;  // "" when a number cannot be followed
        const char* massimo;
    } casi[] = {
        {{}, "0", ""},
        {{"0", "1"}, "2", "1"},
        {{"abc"}, "1", "0"},
        {{" 007x"}, "8", "7"},
        {{"-4"}, "0", ""},
        {{"+12"}, "13", "12"},
        // Ten digits and more were read saturated at the largest int, and
        // 1 + that number wrapped to a negative identifier.
        {{"3333333333"}, "3333333334", "3333333333"},
        {{"9999999991", "12"}, "9999999992", "9999999991"},
        {{"2147483647"}, "2147483648", "2147483647"},
        {{"-99999999999999999999999"}, "0", ""},
        {{"9223372036854775806"}, "9223372036854775807", "9223372036854775806"},
        // Past what can be increased: no number at all.
        {{"1", "9223372036854775807"}, "", "9223372036854775807"},
        {{"99999999999999999999999", "9223372036854775807"}, "", "99999999999999999999999"},
    };
    for (const auto& c : casi) {
        ProssimoNumero n;
        for (const std::string& t : c.testi) n.considera(t, "Prova.itsl");
        SCOPED_TRACE(c.testi.empty() ? std::string("(nessuno)") : c.testi.back());
        EXPECT_EQ(n.risultato(), c.prossimo);
        EXPECT_EQ(n.massimo(), c.massimo);
        EXPECT_EQ(n.troppoGrande(), std::string(c.prossimo).empty());
    }
}

// The third text cannot be followed either, yet the report stays with the second, the first one
// met.
TEST(UtilitaIdentificativi, TheFirstNumberTooLargeIsNamedWithItsOrigin) {
    ProssimoNumero n;
    n.considera("5", "Gas.itsl");
    n.considera("99999999999999999999", "GasEliminati.itsl");
    n.considera("9223372036854775807", "Gas.itsl");
    EXPECT_TRUE(n.troppoGrande());
    EXPECT_EQ(n.testoTroppoGrande(), "99999999999999999999");
    EXPECT_EQ(n.origineTroppoGrande(), "GasEliminati.itsl");
}

// Out of range, the value is 0 but the sign is still reported. The limit is the same for both
// signs, so -9223372036854775808 is refused although a long long could hold it; "-0" does not
// count as negative.
TEST(UtilitaIdentificativi, ReadsTheLeadingNumberInSixtyFourBits) {
    const struct {
        const char* testo;
        long long valore;
        bool negativo;
        bool fuoriScala;
    } casi[] = {
        {"", 0, false, false},
        {"  42abc", 42, false, false},
        {"-0", 0, false, false},
        {"-17", -17, true, false},
        {"3333333333", 3333333333LL, false, false},
        {"9223372036854775807", 9223372036854775807LL, false, false},
        {"9223372036854775808", 0, false, true},
        {"-9223372036854775808", 0, true, true},
    };
    for (const auto& c : casi) {
        const NumeroIniziale n = leggiNumeroIniziale(c.testo);
        EXPECT_EQ(n.valore, c.valore) << c.testo;
        EXPECT_EQ(n.negativo, c.negativo) << c.testo;
        EXPECT_EQ(n.fuoriScala, c.fuoriScala) << c.testo;
    }
}

// The carry may add a digit and, below zero, the borrow may remove one, as in the last two rows.
// No 64-bit limit applies here: 9223372036854775807 goes on to ...808.
TEST(UtilitaIdentificativi, PlusOneIsExactForAnyLength) {
    const struct {
        const char* testo;
        const char* atteso;
    } casi[] = {
        {"0", "1"},
        {"2", "3"},
        {"", "1"},
        {"abc", "1"},
        {"-1", "0"},
        {"-10", "-9"},
        {" +0099", "100"},
        {"2147483647", "2147483648"},
        {"9223372036854775807", "9223372036854775808"},
        {"99999999999999999999", "100000000000000000000"},
        {"-100000000000000000000", "-99999999999999999999"},
    };
    for (const auto& c : casi) EXPECT_EQ(numeroPiuUno(c.testo), c.atteso) << c.testo;
}

}  // namespace
