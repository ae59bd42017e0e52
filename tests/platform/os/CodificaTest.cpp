/*
 * Pins the conversion between Windows-1252 and UTF-8 byte for byte: fixed pairs in both
 * directions, a round trip of single bytes, and the replacement of what cannot be converted.
 */
#include "platform/os/Codifica.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    std::string windows1252;
    std::string utf8;
};

TEST(Codifica, ConvertsTheCharactersOfItalianTextsBothWays) {
    const Caso casi[] = {
        {"", ""},
        {"abc", "abc"},
        {"perch\xE9", "perch\xC3\xA9"},
        {"30\xB0", "30\xC2\xB0"},
        {"5 \x80", "5 \xE2\x82\xAC"},
        {"\x93virgolette\x94", "\xE2\x80\x9Cvirgolette\xE2\x80\x9D"},
        {"mm\xB2", "mm\xC2\xB2"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(codifica::daWindows1252(c.windows1252), c.utf8) << c.windows1252;
        EXPECT_EQ(codifica::inWindows1252(c.utf8), c.windows1252) << c.utf8;
    }
}

TEST(Codifica, EveryByteSurvivesARoundTrip) {
    std::string tutti;
    // The counter is an int because a char could never reach 256. The bytes Windows-1252 leaves
    // unassigned, such as 0x81, are included, so each must decode to something that encodes back
    // to itself.
    for (int b = 1; b < 256; ++b) tutti += static_cast<char>(b);
    EXPECT_EQ(codifica::inWindows1252(codifica::daWindows1252(tutti)), tutti);
}

TEST(Codifica, WhatWindows1252CannotHoldBecomesAQuestionMark) {
    const Caso casi[] = {
        {"?", "\xE4\xB8\xAD"},           // a CJK character
        {"a?b", "a\xF0\x9F\x98\x80" "b"},  // an emoji
        {"?x", "\xC3x"},                  // truncated sequence
        {"?", "\xFF"},                    // not UTF-8 at all
        {"?", "\xE2\x82"},                // cut at the end
        // Over-long forms of NUL, '/' and 'a', a surrogate, a value past U+10FFFF.
        {"a?b", std::string("a\xC0\x80" "b")},
        {"dir?x", "dir\xC0\xAFx"},
        {"?", "\xE0\x81\xA1"},
        {"?", "\xF0\x80\x80\xAF"},
        {"?", "\xED\xA0\x80"},
        {"?", "\xF4\x90\x80\x80"},
    };
    // Checked one way only, since "?" cannot give the input back. A bad sequence costs one mark,
    // not one per byte: F4 90 80 80 gives "?", and C3 before "x" leaves the "x" standing.
    for (const Caso& c : casi) EXPECT_EQ(codifica::inWindows1252(c.utf8), c.windows1252);
}

}  // namespace
