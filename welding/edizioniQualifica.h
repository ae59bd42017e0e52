#pragma once
// What the welder-qualification coverage rules share: the standard editions
// a qualification names, and two small tests on codes. The rules that read a
// range alone are in welding/coperturaQualifiche.cpp; those that read a WPS
// and the warehouse are in procedures/coperturaQualificheWps.cpp.

#include <initializer_list>
#include <string>
#include <string_view>

class Qualifica;

namespace edizioniQualifica {

// Views, so that the rules' many tests `norma == ed2011` compare lengths and
// bytes in place instead of calling out to measure a C string each time.
inline constexpr std::string_view ed2004 = "287-1:2004";
inline constexpr std::string_view ed2011 = "287-1:2011";
inline constexpr std::string_view ed2013 = "9606-1:2013";

// Both EN 287-1 editions, and the EN ISO 9606-1 one.
bool famigliaEN287(const Qualifica& q);
bool famiglia9606(const Qualifica& q);
// Whether `codice` is one of `codici`. Inline: the coverage of every welder
// against every WPS asks it.
inline bool tra(std::string_view codice, std::initializer_list<std::string_view> codici) {
    for (std::string_view c : codici) {
        if (codice == c) return true;
    }
    return false;
}

}  // namespace edizioniQualifica
