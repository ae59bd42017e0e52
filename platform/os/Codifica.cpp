#include "platform/os/Codifica.h"

namespace codifica {

namespace {

// Code points of bytes 0x80..0x9F; the undefined ones keep their C1 value.
const unsigned int kAlti[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void aggiungiUtf8(std::string& out, unsigned int p) {
    if (p < 0x80) {
        out += static_cast<char>(p);
    } else if (p < 0x800) {
        out += static_cast<char>(0xC0 | (p >> 6));
        out += static_cast<char>(0x80 | (p & 0x3F));
    } else if (p < 0x10000) {
        out += static_cast<char>(0xE0 | (p >> 12));
        out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (p & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (p >> 18));
        out += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (p & 0x3F));
    }
}

}  // namespace

unsigned int codicePunto(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kAlti[byte - 0x80];
    return byte;
}

int byteDaCodicePunto(unsigned int punto) {
    if (punto < 0x80 || (punto >= 0xA0 && punto <= 0xFF)) return static_cast<int>(punto);
    for (int i = 0; i < 32; ++i) {
        if (kAlti[i] == punto) return 0x80 + i;
    }
    return -1;
}

std::string daWindows1252(const std::string& testo) {
    // Paths are mostly plain ASCII, which is the same in both: copied as a
    // block up to the first byte that is not.
    std::size_t ascii = 0;
    while (ascii < testo.size() && static_cast<unsigned char>(testo[ascii]) < 0x80) ++ascii;
    if (ascii == testo.size()) return testo;
    std::string out;
    out.reserve(testo.size() + testo.size() / 4);
    out.append(testo, 0, ascii);
    for (std::size_t i = ascii; i < testo.size(); ++i)
        aggiungiUtf8(out, codicePunto(static_cast<unsigned char>(testo[i])));
    return out;
}

std::string inWindows1252(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        unsigned int punto = 0;
        size_t lunghezza = 0;
        if (c < 0x80) { punto = c; lunghezza = 1; }
        else if ((c & 0xE0) == 0xC0) { punto = c & 0x1F; lunghezza = 2; }
        else if ((c & 0xF0) == 0xE0) { punto = c & 0x0F; lunghezza = 3; }
        else if ((c & 0xF8) == 0xF0) { punto = c & 0x07; lunghezza = 4; }
        else { out += '?'; ++i; continue; }
        if (i + lunghezza > n) { out += '?'; break; }
        bool valido = true;
        for (size_t k = 1; k < lunghezza; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) { valido = false; break; }
            punto = (punto << 6) | (s[i + k] & 0x3F);
        }
        if (!valido) { out += '?'; ++i; continue; }
        i += lunghezza;
        // An over-long form would smuggle in a byte it does not show (a NUL
        // that cuts a path short, a '/' that adds a folder); surrogates and
        // values past U+10FFFF are no characters at all.
        static const unsigned int kMinimo[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (punto < kMinimo[lunghezza] || (punto >= 0xD800 && punto <= 0xDFFF) || punto > 0x10FFFF) {
            out += '?';
            continue;
        }
        int b = byteDaCodicePunto(punto);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

}  // namespace codifica
