/*
 * Reads the number a text begins with and works out the one that follows. scomponi splits sign
 * from digits for all the public operations: leggiNumeroIniziale builds a checked 64-bit value,
 * which ProssimoNumero::considera gathers into a running maximum, while numeroPiuUno stays on the
 * digits and so has no upper limit.
 */
#include "core/utilitaIdentificativi.h"

#include <limits>

namespace {

bool eSpazioC(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool eCifra(char c) { return c >= '0' && c <= '9'; }

constexpr std::int64_t massimo64 = std::numeric_limits<std::int64_t>::max();

// The sign and the digits of the number `testo` begins with, leading zeros
// dropped ("" for zero or no digits).
void scomponi(const std::string& testo, bool& negativo, std::string& cifre) {
    std::string::size_type i = 0;
    while (i < testo.size() && eSpazioC(testo[i])) ++i;
    negativo = false;
    if (i < testo.size() && (testo[i] == '+' || testo[i] == '-')) {
        negativo = testo[i] == '-';
        ++i;
    }
    cifre.clear();
    for (; i < testo.size() && eCifra(testo[i]); ++i)
        if (!cifre.empty() || testo[i] != '0') cifre += testo[i];
}

// Decimal digits without leading zeros, plus or minus one.
std::string incrementa(std::string cifre) {
    // Trailing nines turn to zeros and the digit before them grows: "1299" gives "1300". When
    // every digit was a nine, a 1 goes in front.
    std::string::size_type i = cifre.size();
    while (i > 0 && cifre[i - 1] == '9') cifre[--i] = '0';
    if (i == 0) return "1" + cifre;
    ++cifre[i - 1];
    return cifre;
}

std::string decrementa(std::string cifre) {  // cifre stands for at least 1
    // Borrows through trailing zeros: "1000" becomes "0999", then "999". Only a nonzero digit
    // stops the loop, hence the precondition.
    std::string::size_type i = cifre.size();
    while (cifre[i - 1] == '0') cifre[--i] = '9';
    --cifre[i - 1];
    const std::string::size_type primo = cifre.find_first_not_of('0');
    return primo == std::string::npos ? "0" : cifre.substr(primo);
}

}  // namespace

NumeroIniziale leggiNumeroIniziale(const std::string& testo) {
    NumeroIniziale n;
    std::string cifre;
    scomponi(testo, n.negativo, cifre);
    for (char c : cifre) {
        const int cifra = c - '0';
        // Tested before multiplying, so the product cannot overflow: after 922337203685477580 a 7
        // still fits, an 8 does not. negativo stays set, which lets considera ignore huge negative
        // numbers too.
        if (n.valore > (massimo64 - cifra) / 10) {
            n.fuoriScala = true;
            n.valore = 0;
            return n;
        }
        n.valore = n.valore * 10 + cifra;
    }
    if (n.negativo) n.valore = -n.valore;
    // "-0" counts as plain zero, so considera does not skip it.
    if (n.valore == 0) n.negativo = false;
    return n;
}

void ProssimoNumero::considera(const std::string& testo, const std::string& origine) {
    const NumeroIniziale n = leggiNumeroIniziale(testo);
    if (n.negativo) return;
    visto_ = true;
    // The largest 64-bit value is readable, but adding one would overflow.
    if (n.fuoriScala || n.valore == massimo64) {
        bool negativo = false;
        std::string cifre;
        scomponi(testo, negativo, cifre);
        if (!troppoGrande_) {
            troppoGrande_ = true;
            testoTroppoGrande_ = testo;
            origineTroppoGrande_ = origine;
        }
        // Without leading zeros the longer number is larger, and equal lengths compare correctly
        // as text.
        if (cifre.size() > cifreMassime_.size() ||
            (cifre.size() == cifreMassime_.size() && cifre > cifreMassime_))
            cifreMassime_ = cifre;
        return;
    }
    if (n.valore >= prossimo_) prossimo_ = n.valore + 1;
}

std::string ProssimoNumero::risultato() const {
    if (troppoGrande_) return "";
    return std::to_string(prossimo_);
}

std::string ProssimoNumero::massimo() const {
    if (!visto_) return "";
    if (troppoGrande_) return cifreMassime_;
    return std::to_string(prossimo_ == 0 ? 0 : prossimo_ - 1);
}

std::string numeroPiuUno(const std::string& testo) {
    bool negativo = false;
    std::string cifre;
    scomponi(testo, negativo, cifre);
    if (cifre.empty()) return "1";
    if (!negativo) return incrementa(cifre);
    // "-10" gives "-9", while "-1" gives "0" without a sign.
    const std::string resto = decrementa(cifre);
    return resto == "0" ? "0" : "-" + resto;
}
