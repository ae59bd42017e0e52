/*
 * Computes the MD5 digest of a file's bytes and gives it as hexadecimal text. The file is read in
 * chunks that go through update, which cuts them into 64-byte blocks for trasforma and holds back
 * an incomplete one; final pads what is left and writes the digest out. All progress lives in the
 * caller's context, so init must come first and a context that went through final needs init again
 * before reuse.
 */
#include "files/md5.h"

#include "platform/os/Sistema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// `n` must stay between 1 and 31, as a shift by 32 is undefined; the table below holds 4 to 23.
inline std::uint32_t ruota(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
inline std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) | (y & ~z); }
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

// Per-step shift amounts and the sine-derived constants of RFC 1321.
const int spostamenti[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

const std::uint32_t costanti[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
    0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
    0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
    0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
    0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
    0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
    0xeb86d391};

// Writes each word low byte first whatever the machine's byte order: 0x67452301 becomes 01 23 45
// 67. `uscita` needs room for 4 * parole bytes.
void codifica(unsigned char* uscita, const std::uint32_t* ingresso, std::size_t parole) {
    for (std::size_t i = 0; i < parole; ++i) {
        uscita[4 * i] = static_cast<unsigned char>(ingresso[i] & 0xff);
        uscita[4 * i + 1] = static_cast<unsigned char>((ingresso[i] >> 8) & 0xff);
        uscita[4 * i + 2] = static_cast<unsigned char>((ingresso[i] >> 16) & 0xff);
        uscita[4 * i + 3] = static_cast<unsigned char>((ingresso[i] >> 24) & 0xff);
    }
}

}  // namespace

void MD5::init(Contesto& contesto) const {
    contesto.stato[0] = 0x67452301;
    contesto.stato[1] = 0xefcdab89;
    contesto.stato[2] = 0x98badcfe;
    contesto.stato[3] = 0x10325476;
    // update derives its place in the buffer from this count, so it must start at zero.
    contesto.conteggio[0] = contesto.conteggio[1] = 0;
    std::memset(contesto.buffer, 0, sizeof contesto.buffer);
}

void MD5::trasforma(std::uint32_t stato[4], const unsigned char blocco[64]) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        // Assembled byte by byte, so `blocco` needs no alignment and the host's byte order doesn't
        // matter.
        x[i] = static_cast<std::uint32_t>(blocco[4 * i]) |
               (static_cast<std::uint32_t>(blocco[4 * i + 1]) << 8) |
               (static_cast<std::uint32_t>(blocco[4 * i + 2]) << 16) |
               (static_cast<std::uint32_t>(blocco[4 * i + 3]) << 24);
    }
    std::uint32_t a = stato[0], b = stato[1], c = stato[2], d = stato[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        // Each round of 16 steps reads every word once in its own order: 0, 1, 2... then 1, 6,
        // 11..., 5, 8, 11... and 0, 7, 14...
        if (i < 16) {
            f = F(b, c, d);
            g = i;
        } else if (i < 32) {
            f = G(b, c, d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = H(b, c, d);
            g = (3 * i + 5) % 16;
        } else {
            f = I(b, c, d);
            g = (7 * i) % 16;
        }
        // The sums rely on unsigned wrap-around modulo 2^32.
        const std::uint32_t nuovo = b + ruota(a + f + costanti[i] + x[g], spostamenti[i]);
        a = d;
        d = c;
        c = b;
        b = nuovo;
    }
    // Adding to the old state, not replacing it, chains each block to those before it.
    stato[0] += a;
    stato[1] += b;
    stato[2] += c;
    stato[3] += d;
}

void MD5::update(Contesto& contesto, const unsigned char* dati, std::size_t quanti) const {
    // Bytes already waiting in the buffer, taken before the count grows: after 100 bytes the count
    // is 800 bits, and 100 & 63 gives 36.
    std::size_t indice = (contesto.conteggio[0] >> 3) & 0x3f;
    // Summed in 64 bits so that a carry out of the low word reaches the high one.
    const std::uint64_t bit = (static_cast<std::uint64_t>(contesto.conteggio[1]) << 32 |
                               contesto.conteggio[0]) +
                              (static_cast<std::uint64_t>(quanti) << 3);
    contesto.conteggio[0] = static_cast<std::uint32_t>(bit);
    contesto.conteggio[1] = static_cast<std::uint32_t>(bit >> 32);

    const std::size_t spazio = 64 - indice;
    std::size_t i = 0;
    // With 36 bytes waiting and 100 arriving, 28 complete the buffer, 64 are digested straight
    // from `dati`, and the last 8 wait at the buffer's start.
    if (quanti >= spazio) {
        std::memcpy(contesto.buffer + indice, dati, spazio);
        trasforma(contesto.stato, contesto.buffer);
        for (i = spazio; i + 63 < quanti; i += 64) trasforma(contesto.stato, dati + i);
        indice = 0;
    }
    std::memcpy(contesto.buffer + indice, dati + i, quanti - i);
}

void MD5::final(unsigned char digest[16], Contesto& contesto) const {
    unsigned char lunghezza[8];
    // Encoded before the padding, because update would count the padding bytes too.
    codifica(lunghezza, contesto.conteggio, 2);

    static const unsigned char riempimento[64] = {0x80};
    const std::size_t indice = (contesto.conteggio[0] >> 3) & 0x3f;
    // Pads to 56 modulo 64, leaving 8 bytes for the length, and always by at least one byte: 3
    // waiting take 53, 56 waiting take 64 and spill into another block.
    const std::size_t daAggiungere = indice < 56 ? 56 - indice : 120 - indice;
    update(contesto, riempimento, daAggiungere);
    update(contesto, lunghezza, 8);

    codifica(digest, contesto.stato, 4);
    std::memset(&contesto, 0, sizeof contesto);
}

std::string gestoreMD5::digestFile(const std::string& percorso) const {
    // Only a regular file has content to digest: a FIFO or a device is
    // refused without waiting on it.
    const int fd = os::apriInLettura(percorso);
    if (fd < 0) return "-1";
    std::FILE* file = fdopen(fd, "rb");
    // On success the stream owns the descriptor and fclose closes both; only here must it be
    // closed by hand.
    if (file == nullptr) {
        ::close(fd);
        return "-1";
    }

    MD5::Contesto contesto;
    motore.init(contesto);
    unsigned char blocco[1024];
    std::size_t letti;
    while ((letti = std::fread(blocco, 1, sizeof blocco, file)) > 0)
        motore.update(contesto, blocco, letti);
    unsigned char digest[16];
    motore.final(digest, contesto);
    std::fclose(file);

    static const char cifre[] = "0123456789abcdef";
    std::string testo;
    for (unsigned char byte : digest) {
        testo += cifre[byte >> 4];
        testo += cifre[byte & 0x0f];
    }
    return testo;
}
