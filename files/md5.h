#pragma once
// MD5 (RFC 1321), used only to verify that a copied file matches its source.

#include <cstddef>
#include <cstdint>
#include <string>

// The digest engine. It keeps no state of its own: the caller holds the
// context and passes it to every call.
class MD5 {
public:
    struct Contesto {
        std::uint32_t stato[4];
        std::uint32_t conteggio[2];  // bits processed, low word first
        unsigned char buffer[64];    // an incomplete block
    };

    void init(Contesto& contesto) const;
    void update(Contesto& contesto, const unsigned char* dati, std::size_t quanti) const;
    // Writes the 16 digest bytes, then wipes the context.
    void final(unsigned char digest[16], Contesto& contesto) const;

private:
    static void trasforma(std::uint32_t stato[4], const unsigned char blocco[64]);
};

// Turns a file into its digest text.
class gestoreMD5 {
public:
    gestoreMD5() = default;
    gestoreMD5(const gestoreMD5&) = delete;
    gestoreMD5& operator=(const gestoreMD5&) = delete;

    // 32 lowercase hexadecimal characters, or "-1" when the path is not a file
    // that can be opened for reading (a folder gives "-1").
    std::string digestFile(const std::string& percorso) const;

private:
    MD5 motore;
};
