#include "core/utilitaNumeri.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The C library's isspace in the "C" locale.
bool eSpazioC(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool eCifra(char c) { return c >= '0' && c <= '9'; }

// Leading blanks and one optional sign, as the C library reads them: the
// index after them, with `negativo` set for a '-'.
std::string::size_type saltaSpaziESegno(const std::string& testo, bool& negativo) {
    std::string::size_type i = 0;
    while (i < testo.size() && eSpazioC(testo[i])) ++i;
    negativo = i < testo.size() && testo[i] == '-';
    if (i < testo.size() && (testo[i] == '-' || testo[i] == '+')) ++i;
    return i;
}

// from_chars reports a value beyond double's range without giving one; the
// C library gives infinity for too large and zero for too small.
double valoreFuoriScala(const char* inizio, const char* fine) {
    long double esteso = 0;
    if (std::from_chars(inizio, fine, esteso).ec == std::errc()) return static_cast<double>(esteso);
    for (const char* p = inizio; p < fine; ++p) {
        if ((*p == 'e' || *p == 'E' || *p == 'p' || *p == 'P') && p + 1 < fine && p[1] == '-')
            return 0.0;
    }
    return std::numeric_limits<double>::infinity();
}

// The value at the start of [inizio, fine), sign excluded, as strtod reads it
// in the "C" locale (decimal with point and exponent, hexadecimal, inf, nan).
double leggiSenzaSegno(const char* inizio, const char* fine) {
    if (fine - inizio >= 2 && inizio[0] == '0' && (inizio[1] == 'x' || inizio[1] == 'X')) {
        double valore = 0;
        auto esito = std::from_chars(inizio + 2, fine, valore, std::chars_format::hex);
        if (esito.ec == std::errc()) return valore;
        if (esito.ec == std::errc::result_out_of_range) return valoreFuoriScala(inizio + 2, fine);
        return 0.0;  // "0x" with nothing after it reads as the 0 alone
    }
    double valore = 0;
    auto esito = std::from_chars(inizio, fine, valore, std::chars_format::general);
    if (esito.ec == std::errc()) return valore;
    if (esito.ec == std::errc::result_out_of_range) {
        // Only the matched part counts, as for a successful read.
        const char* p = inizio;
        while (p < fine && (eCifra(*p) || *p == '.' || *p == 'e' || *p == 'E' || *p == '-' || *p == '+'))
            ++p;
        return valoreFuoriScala(inizio, p);
    }
    return 0.0;
}

// What strtod makes of the text in the "C" locale, infinity and NaN
// included.
double leggiComeStrtod(const std::string& testo) {
    bool negativo = false;
    const std::string::size_type i = saltaSpaziESegno(testo, negativo);
    const char* inizio = testo.data() + i;
    const char* fine = testo.data() + testo.size();
    // A sign is taken only once, as the C library does: "--1" reads as 0.
    if (inizio < fine && (*inizio == '-' || *inizio == '+')) return 0.0;
    const double valore = leggiSenzaSegno(inizio, fine);
    return negativo ? -valore : valore;
}

// Whether a single-precision field holds the value (narrowing a larger one
// would give infinity).
bool entraInReale(double valore) {
    return std::fabs(valore) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Six significant digits in the %g form of the "C" locale, as a default
// output stream writes a double.
std::string formatoGenerale(double valore) {
    char buffer[64];
    auto esito = std::to_chars(buffer, buffer + sizeof buffer, valore, std::chars_format::general, 6);
    return std::string(buffer, esito.ptr);
}

double potenzaDiDieci(int esponente) {
    double p = 1.0;
    for (int i = 0; i < esponente; ++i) p *= 10.0;
    for (int i = 0; i > esponente; --i) p *= 10.0;
    return esponente < 0 ? 1.0 / p : p;
}

}  // namespace

int arrotonda(float valore) {
    // The half is added in double precision: in single precision the sum
    // itself rounds, and 0.49999997 or 8388609 would come out one too high.
    const double x = valore;
    if (std::isnan(x)) return 0;
    const double intero = x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
    // Converting a value an int cannot hold is undefined: saturate instead.
    if (intero >= 2147483647.0) return std::numeric_limits<int>::max();
    if (intero <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(intero);
}

long long arrotondaLungo(double valore) {
    if (std::isnan(valore)) return 0;
    const double intero = valore > 0 ? std::floor(valore + 0.5) : std::ceil(valore - 0.5);
    // 2^63, the first double past the range (the largest long long has no
    // double of its own).
    const double limite = 9223372036854775808.0;
    if (intero >= limite) return std::numeric_limits<long long>::max();
    if (intero < -limite) return std::numeric_limits<long long>::min();
    return static_cast<long long>(intero);
}

double arrotondaDecimali(double valore, int decimali) {
    const double p = potenzaDiDieci(decimali);
    if (valore > 0) return std::floor(valore * p + 0.5) / p;
    // Adding 0.0 turns the -0 that small negatives round to into 0, so the
    // text never reads "-0".
    return std::ceil(valore * p - 0.5) / p + 0.0;
}

double arrotondaCifre(double valore, int cifre) {
    if (valore == 0) return valore;
    for (int k = 0; k <= 11; ++k) {
        if (std::fabs(valore) * potenzaDiDieci(k) > 1) return arrotondaDecimali(valore, k + cifre - 1);
    }
    return 0;
}

int stringaInIntero(const std::string& testo) {
    bool negativo = false;
    std::string::size_type i = saltaSpaziESegno(testo, negativo);
    // Saturate instead of overflowing on absurdly long digit runs.
    const std::int64_t limite = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t valore = 0;
    for (; i < testo.size() && eCifra(testo[i]); ++i) {
        valore = valore * 10 + (testo[i] - '0');
        if (valore > limite) valore = limite;
    }
    if (negativo) valore = -valore;
    if (valore > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(valore);
}

double stringaInDoppio(const std::string& testo) {
    const double valore = leggiComeStrtod(testo);
    return std::isfinite(valore) ? valore : 0.0;
}

float stringaInReale(const std::string& testo) {
    const double valore = stringaInDoppio(testo);
    return entraInReale(valore) ? static_cast<float>(valore) : 0.0f;
}

long long stringaInUnitaMinori(const std::string& testo, int decimali) {
    double valore = stringaInDoppio(testo) * potenzaDiDieci(decimali);
    // A decimal text such as "1.005" is held a few units of the last place
    // below (or above) its value; that close to a half, it is the half the
    // text means.
    const double meta = std::floor(valore) + 0.5;
    if (std::fabs(valore - meta) <= std::fabs(valore) * 1e-14) valore = meta;
    return arrotondaLungo(valore);
}

long long stringaInCentesimi(const std::string& testo) { return stringaInUnitaMinori(testo, 2); }

std::string interoInStringa(int valore) {
    char buffer[16];
    auto esito = std::to_chars(buffer, buffer + sizeof buffer, valore);
    return std::string(buffer, esito.ptr);
}

std::string realeInStringa(float valore) {
    return doppioInStringa(static_cast<double>(valore));
}

std::string doppioInStringa(double valore) {
    return formatoGenerale(valore);
}

std::string numeroStampato(double valore) {
    return numeriStampati(realeInStringa(static_cast<float>(valore)));
}

std::string numeriStampati(const std::string& testo) {
    const auto cifra = [](char c) { return c >= '0' && c <= '9'; };
    std::string copia = testo;
    for (std::size_t i = 1; i + 1 < copia.size(); ++i)
        if (copia[i] == '.' && cifra(copia[i - 1]) && cifra(copia[i + 1])) copia[i] = ',';
    return copia;
}

std::string angoloInStringa(float radianti) {
    const float gradiDecimali = static_cast<float>((radianti * 180.0f) / 3.14159265358979);
    int gradi = static_cast<int>(std::floor(gradiDecimali));
    int minuti = arrotonda((gradiDecimali - gradi) * 60);
    if (minuti == 60) {
        ++gradi;
        minuti = 0;
    }
    return interoInStringa(gradi) + '\xB0' + " " + interoInStringa(minuti) + "'";
}

bool leggiNumeroDigitato(const std::string& testo, double& valore) {
    std::string::size_type i = !testo.empty() && testo[0] == '-' ? 1 : 0;
    bool cifre = false;
    bool separatore = false;
    std::string numero = testo;
    for (; i < numero.size(); ++i) {
        if (eCifra(numero[i])) {
            cifre = true;
        } else if ((numero[i] == '.' || numero[i] == ',') && !separatore) {
            separatore = true;
            numero[i] = '.';
        } else {
            return false;
        }
    }
    if (!cifre) return false;
    // Hundreds of digits pass double's range: a slip, not a value.
    const double letto = leggiComeStrtod(numero);
    if (!std::isfinite(letto)) return false;
    valore = letto;
    return true;
}

bool leggiRealeDigitato(const std::string& testo, float& valore) {
    double letto = 0;
    if (!leggiNumeroDigitato(testo, letto) || !entraInReale(letto)) return false;
    valore = static_cast<float>(letto);
    return true;
}

bool leggiInteroDigitato(const std::string& testo, int& valore) {
    const std::string::size_type inizio = !testo.empty() && testo[0] == '-' ? 1 : 0;
    if (inizio == testo.size()) return false;
    for (std::string::size_type i = inizio; i < testo.size(); ++i)
        if (!eCifra(testo[i])) return false;
    int letto = 0;
    const auto esito = std::from_chars(testo.data(), testo.data() + testo.size(), letto);
    if (esito.ec != std::errc() || esito.ptr != testo.data() + testo.size()) return false;
    valore = letto;
    return true;
}

bool leggiNumeroCasella(const std::string& testo, float& valore) {
    float letto = 0.0f;
    if (!testo.empty() && !leggiRealeDigitato(testo, letto)) return false;
    valore = letto;
    return true;
}

bool leggiNumeroCasella(const std::string& testo, int& valore) {
    int letto = 0;
    if (!testo.empty() && !leggiInteroDigitato(testo, letto)) return false;
    valore = letto;
    return true;
}

std::string virgolaInPunto(const std::string& testo) {
    std::string copia = testo;
    for (char& c : copia)
        if (c == ',') c = '.';
    return copia;
}

std::string sostituisciTutto(const std::string& sostituto, const std::string& modello,
                             const std::string& testo) {
    // An empty pattern would match everywhere without end: nothing to replace.
    if (testo.empty() || modello.empty()) return testo;
    std::string copia = testo;
    std::string::size_type posizione = 0;
    while ((posizione = copia.find(modello, posizione)) != std::string::npos) {
        copia.replace(posizione, modello.size(), sostituto);
        posizione += sostituto.size();
    }
    return copia;
}

int indiceStringa(const std::string& testo, const std::vector<std::string>& lista) {
    int indice = -1;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (lista[i] == testo) indice = static_cast<int>(i);
    }
    return indice;
}

bool contieneStringa(const std::string& testo, const std::vector<std::string>& lista) {
    return indiceStringa(testo, lista) != -1;
}
