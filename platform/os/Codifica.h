#pragma once
// Windows-1252 <-> UTF-8 at the program's edges (paths, the toolkit layer).

#include <string>

namespace codifica {

// Every byte of a Windows-1252 text as UTF-8. The five bytes Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081.. so that
// they survive a round trip.
std::string daWindows1252(const std::string& testo);

// UTF-8 back to Windows-1252; a character with no Windows-1252 byte, or a
// malformed sequence, becomes '?'.
std::string inWindows1252(const std::string& utf8);

// The Unicode code point of one Windows-1252 byte, and the byte of a code
// point (-1 when there is none).
unsigned int codicePunto(unsigned char byte);
int byteDaCodicePunto(unsigned int punto);

}  // namespace codifica
