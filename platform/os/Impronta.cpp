/*
 * Turns bytes into a size and a 64-bit checksum, from memory or from a regular file read in 64 KiB
 * pieces. Both ways feed one running sum, which folds in whole 8-byte words and carries the
 * leftover bytes to the next piece. Closing the sum mixes in that leftover and the total length.
 */
#include "platform/os/Impronta.h"

#include "platform/os/Attivita.h"
#include "platform/os/Errori.h"
#include "platform/os/Interno.h"
#include "platform/os/Percorsi.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

using namespace interno;

namespace {

// `n` must stay between 1 and 63: a shift by 64 is undefined.
std::uint64_t ruota(std::uint64_t x, int n) { return (x << n) | (x >> (64 - n)); }

// Each 8 bytes stirred before they join the state, the state stirred once
// more at the end with the length: a changed, moved or added byte changes
// the whole checksum.
std::uint64_t mescola(std::uint64_t parola) {
    parola *= 0x87c37b91114253d5ULL;
    parola = ruota(parola, 31);
    return parola * 0x4cf5ad432745937fULL;
}

std::uint64_t chiudi(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

std::uint64_t parolaDi(const unsigned char* p) {
    std::uint64_t parola = 0;
    // The first byte becomes the lowest, whatever the machine's byte order: 01 02 then zeros gives
    // 0x0201.
    for (int i = 7; i >= 0; --i) parola = (parola << 8) | p[i];
    return parola;
}

}  // namespace

void SommaDiControllo::aggiungi(const char* dati, std::size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(dati);
    totale_ += n;
    // With 3 bytes held and 10 arriving, 5 complete the word and the other 5 wait in `coda_`.
    while (n > 0 && inCoda_ > 0 && inCoda_ < 8) {
        coda_[inCoda_++] = *p++;
        --n;
    }
    if (inCoda_ == 8) {
        stato_ = ruota(stato_ ^ mescola(parolaDi(coda_)), 27) * 5 + 0x52dce729;
        inCoda_ = 0;
    }
    for (; n >= 8; p += 8, n -= 8) stato_ = ruota(stato_ ^ mescola(parolaDi(p)), 27) * 5 + 0x52dce729;
    // Fewer than 8 bytes are left here, so `inCoda_` is below 8 between calls.
    std::memcpy(coda_ + inCoda_, p, n);
    inCoda_ += n;
}

Impronta SommaDiControllo::fine() const {
    // Padded with zeros on a copy, so more bytes can still be added afterwards.
    unsigned char resto[8] = {};
    std::memcpy(resto, coda_, inCoda_);
    Impronta impronta;
    impronta.dimensione = totale_;
    impronta.somma = chiudi(stato_ ^ mescola(parolaDi(resto)) ^ totale_);
    return impronta;
}

Impronta improntaDi(const std::string& byte) {
    SommaDiControllo somma;
    somma.aggiungi(byte.data(), byte.size());
    return somma.fine();
}

bool improntaFile(const std::string& percorso, Impronta& impronta) {
    // A journal checks each file it puts back: reading thousands of them
    // is long work.
    lavoroInCorso();
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    const int fd = apriFileOrdinario(percorso, st);
    if (fd < 0) return false;
    SommaDiControllo somma;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t letti = ::read(fd, buffer, sizeof buffer);
        if (letti < 0 && errno == EINTR) continue;
        if (letti < 0) {
            // Kept before close, which may change errno.
            const int e = errno;
            ::close(fd);
            return fallito(e == EIO ? static_cast<int>(ERRORE_LETTURA) : daErrno(e, nativo));
        }
        if (letti == 0) break;
        somma.aggiungi(buffer, static_cast<std::size_t>(letti));
    }
    ::close(fd);
    // Set only after a full read: on failure the caller's value is untouched.
    impronta = somma.fine();
    return riuscito();
}

}  // namespace os
