#pragma once
// Arithmetic on the numbers that identifiers and old indexes begin with.
//
// Record files are edited by hand and damaged by disks, so a number read
// from one may have any length. These helpers never overflow: the next
// identifier is worked out in 64 bits with a check, and "+1" on an old index
// is done on the decimal digits themselves.

#include <cstdint>
#include <string>

// The number a text begins with, read as stringaInIntero reads it (leading
// blanks, an optional sign, the digits up to the first other character; none
// reads as 0) but without saturating at the limits of an int.
struct NumeroIniziale {
    std::int64_t valore = 0;   // meaningful only when !fuoriScala
    bool negativo = false;
    bool fuoriScala = false;   // more than a 64-bit integer holds
};
NumeroIniziale leggiNumeroIniziale(const std::string& testo);

// 1 + the largest non-negative number among the texts it is shown, "0" when
// it was shown none. Negative numbers are ignored, a text without digits
// counts as 0. A number that cannot be increased (the largest 64-bit integer
// or beyond) makes the result empty and is kept, with where it came from, so
// that the caller can name it.
class ProssimoNumero {
public:
    // `origine` says where `testo` was found (a file, a folder) for the report.
    void considera(const std::string& testo, const std::string& origine = "");

    // The next number as text; "" when troppoGrande().
    std::string risultato() const;
    // The largest number shown, as text; "" when none was shown.
    std::string massimo() const;

    bool troppoGrande() const { return troppoGrande_; }
    // The first text whose number could not be increased, and its origin.
    const std::string& testoTroppoGrande() const { return testoTroppoGrande_; }
    const std::string& origineTroppoGrande() const { return origineTroppoGrande_; }

private:
    std::int64_t prossimo_ = 0;
    bool visto_ = false;
    bool troppoGrande_ = false;
    std::string testoTroppoGrande_;
    std::string origineTroppoGrande_;
    std::string cifreMassime_;  // the largest of the numbers too large
};

// The number `testo` begins with (read as stringaInIntero reads it) plus one,
// as decimal digits: exact for a number of any length ("2147483647" gives
// "2147483648", "-1" gives "0", a text without digits gives "1").
std::string numeroPiuUno(const std::string& testo);
