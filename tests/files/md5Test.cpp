/*
 * Checks MD5 digests against known values, both from memory and from files. The in-memory path
 * drives init, update and final in that order over one context, while the file path writes the
 * same bytes to a temporary folder and asks gestoreMD5 for the digest. Further tests vary how the
 * input is cut into updates and what kind of path is given.
 */
#include "support/TestSupport.h"
#include "files/md5.h"

#include <sys/stat.h>

#include <string>

namespace {

std::string digestTesto(const std::string& dati) {
    MD5 motore;
    MD5::Contesto contesto;
    motore.init(contesto);
    motore.update(contesto, reinterpret_cast<const unsigned char*>(dati.data()), dati.size());
    unsigned char digest[16];
    motore.final(digest, contesto);
    static const char cifre[] = "0123456789abcdef";
    std::string testo;
    // The high half of each byte comes first, so 0xd4 becomes "d4"; unsigned bytes keep both
    // indexes within 0 to 15.
    for (unsigned char b : digest) {
        testo += cifre[b >> 4];
        testo += cifre[b & 15];
    }
    return testo;
}

struct Caso {
    std::string dati;
    // Compared as text, so it must be 32 lowercase hex digits.
    std::string atteso;
};

// The test suite of RFC 1321, the sizes around the padding boundary (55, 56,
// 63, 64, 65 bytes) and sizes around the 1024-byte reading block.
const Caso casi[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    {std::string(1024, 'a'), "c9a34cfc85d982698c6ac89f76071abd"},
    {std::string(1025, 'a'), "ae187e1febee2a150b64849c32d566ca"},
    {std::string(3000, 'a'), "6ca003d00c9bb4569a4a27d751db7a89"},
};

TEST(MD5, KnownDigestsInOneUpdateAndAsFiles) {
    prova::CartellaTemporanea tmp;
    gestoreMD5 md5;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.dati.size());
        EXPECT_EQ(digestTesto(caso.dati), caso.atteso);
        // The same name is reused for each case, so the write must replace the old content: the
        // 55-byte case follows an 80-byte one, and leftover bytes would change its digest.
        prova::scriviFile(tmp.sotto("f.bin"), caso.dati);
        EXPECT_EQ(md5.digestFile(tmp.sotto("f.bin")), caso.atteso);
    }
}

TEST(MD5, FeedingInPiecesGivesTheSameDigest) {
    std::string dati;
    // 5 x 256 = 1280 bytes, covering zero bytes and values above 127.
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 256; ++b) dati += static_cast<char>(b);
    for (std::size_t pezzo : {1u, 7u, 63u, 64u, 65u, 500u}) {
        SCOPED_TRACE(pezzo);
        MD5 motore;
        MD5::Contesto contesto;
        motore.init(contesto);
        // The last piece is cut to what remains: pieces of 500 give 500, 500 and 280, where a full
        // third piece would read past the end.
        for (std::size_t i = 0; i < dati.size(); i += pezzo)
            motore.update(contesto, reinterpret_cast<const unsigned char*>(dati.data()) + i,
                          std::min(pezzo, dati.size() - i));
        unsigned char digest[16];
        motore.final(digest, contesto);
        EXPECT_EQ(digest[0], 0x82);
        EXPECT_EQ(digest[15], 0xbd);
    }
    EXPECT_EQ(digestTesto(dati), "82829f1f3f2bb0f18b25f278e5bba8bd");
}

// Only a regular file is digested: a FIFO with no writer is refused at
// once, never waited on.
TEST(MD5, AnythingButARegularFileGivesMinusOne) {
    prova::CartellaTemporanea tmp;
    // Stops the test on failure, since a FIFO that was not created would give "-1" below merely
    // for being missing.
    ASSERT_EQ(mkfifo(tmp.sotto("tubo").c_str(), 0644), 0);
    gestoreMD5 md5;
    EXPECT_EQ(md5.digestFile(tmp.percorso()), "-1");
    EXPECT_EQ(md5.digestFile(tmp.sotto("manca.bin")), "-1");
    EXPECT_EQ(md5.digestFile(tmp.sotto("tubo")), "-1");
}

}  // namespace
