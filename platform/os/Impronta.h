#pragma once
// Bytes told apart by their size and a 64-bit checksum: what a journal
// expects to find in a file before it puts anything back over it. Not a
// defence against anyone who means to forge bytes, only against bytes that
// changed by accident or by another program.

#include <cstddef>
#include <cstdint>
#include <string>

namespace os {

struct Impronta {
    unsigned long long dimensione = 0;
    std::uint64_t somma = 0;
    bool operator==(const Impronta& altra) const {
        return dimensione == altra.dimensione && somma == altra.somma;
    }
    bool operator!=(const Impronta& altra) const { return !(*this == altra); }
};

// The checksum of bytes read in pieces: the same bytes give the same
// checksum however they are split.
class SommaDiControllo {
public:
    void aggiungi(const char* dati, std::size_t n);
    Impronta fine() const;

private:
    std::uint64_t stato_ = 0x6a09e667f3bcc908ULL;
    unsigned char coda_[8] = {};
    std::size_t inCoda_ = 0;
    unsigned long long totale_ = 0;
};

Impronta improntaDi(const std::string& byte);
// The fingerprint of the regular file at `percorso` (a link is followed,
// as a copy follows it), read to its end. False when it cannot be read,
// with the error set as leggiFile sets it.
bool improntaFile(const std::string& percorso, Impronta& impronta);

}  // namespace os
