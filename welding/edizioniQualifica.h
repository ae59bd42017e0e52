#pragma once
// What the welder-qualification coverage rules share: the standard editions
// a qualification names, and two small tests on codes. The rules that read a
// range alone are in welding/coperturaQualifiche.cpp; those that read a WPS
// and the warehouse are in procedures/coperturaQualificheWps.cpp.

#include <initializer_list>
#include <string>

class Qualifica;

namespace edizioniQualifica {

extern const char* const ed2004;  // "287-1:2004"
extern const char* const ed2011;  // "287-1:2011"
extern const char* const ed2013;  // "9606-1:2013"

// Both EN 287-1 editions, and the EN ISO 9606-1 one.
bool famigliaEN287(const Qualifica& q);
bool famiglia9606(const Qualifica& q);
// Whether `codice` is one of `codici`.
bool tra(const std::string& codice, std::initializer_list<const char*> codici);

}  // namespace edizioniQualifica
