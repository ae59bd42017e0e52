/*
 * Splits, joins, trims, compares and prints short texts byte by byte, with accented letters and
 * signs given as Windows-1252 codes, so case changes and letter tests do not depend on the process
 * locale. Number reading and text replacement come from the numeric helpers. The longest path is
 * valoreConUnita: it puts the value on one line, trims it, looks for a unit already written, and
 * lets leggiMisura find where the number ends so that the unit can go there. Comparison works on
 * normalised texts, and the cardinality functions read one small pattern language that both must
 * interpret alike. Nothing here keeps state between calls.
 */
#include "core/utilitaTesto.h"

#include "core/utilitaNumeri.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

bool eCifra(char c) { return c >= '0' && c <= '9'; }

// Upper case as the "C" locale's toupper: only a to z change.
char maiuscolaC(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Looks at characters, not at the value: a minus passes at index 0 only, points pass in whatever
// number when `ammettiPunto` is set, and the empty text passes because no character fails. Callers
// that need a digit must rule out the empty text first.
bool soloCifre(const std::string& testo, bool ammettiPunto) {
    for (std::string::size_type i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (eCifra(c) || (c == '-' && i == 0) || (ammettiPunto && c == '.')) continue;
        return false;
    }
    return true;
}

// Scans to the end instead of stopping at a match, so a duplicate gives its last position: 5 in
// {5, 7, 5} gives 2. An absent value gives -1.
template <typename Intero>
int ultimoIndice(Intero valore, const std::vector<Intero>& lista) {
    int indice = -1;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (lista[i] == valore) indice = static_cast<int>(i);
    }
    return indice;
}

// `testoDi` turns one element into text. Each line is the zero-based index, ": " and that text;
// the last line ends with a newline too, and an empty list gives an empty text.
template <typename Elemento, typename Testo>
std::string elenco(const std::vector<Elemento>& lista, Testo testoDi) {
    std::string risultato;
    for (std::size_t i = 0; i < lista.size(); ++i)
        risultato += interoInStringa(static_cast<int>(i)) + ": " + testoDi(lista[i]) + "\n";
    return risultato;
}

// Accented letters of Windows-1252 and the plain letters they compare as.
const char* const lettereAccentate[][2] = {
    {"\xE0", "a"}, {"\xE2", "a"}, {"\xE8", "e"}, {"\xE9", "e"}, {"\xEA", "e"},
    {"\xEC", "i"}, {"\xF2", "o"}, {"\xF4", "o"}, {"\xF9", "u"},
    {"\xC0", "A"}, {"\xC2", "A"}, {"\xC8", "E"}, {"\xC9", "E"}, {"\xCA", "E"},
    {"\xCC", "I"}, {"\xD2", "O"}, {"\xD9", "U"},
};

// Rewrites the text in place. Accents must become plain letters before maiuscolo runs, since that
// changes only a to z: 0xE8 becomes "e" and then "E", while the reverse order would leave a small
// "e".
void normalizza(std::string& testo, bool ignoraSpazi) {
    for (const char* segno : {"'", ".", "-"}) testo = sostituisciTutto("", segno, testo);
    for (const auto& coppia : lettereAccentate) testo = sostituisciTutto(coppia[1], coppia[0], testo);
    if (ignoraSpazi) testo = sostituisciTutto("", " ", testo);
    maiuscolo(testo);
}

// ---- Values and their units ----

bool eLettera(char c) {
    // Where char is signed, accented bytes are negative and would fail a comparison with 0xC0.
    // 0xD7 and 0xF7 are the multiplication and division signs, the two non-letters in that
    // stretch.
    const unsigned char b = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (b >= 0xC0 && b != 0xD7 && b != 0xF7);
}

// The spellings a user types for the units the documents print, compared
// without case; a unit not listed is named by its own sign only.
struct GrafieUnita {
    const char* segno;
    std::vector<const char*> grafie;
};
// The degree literal is split before "C" because C is a hexadecimal digit and would be absorbed
// into the escape.
const GrafieUnita grafieUnita[] = {
    {"\xB0" "C", {"\xB0", "\xBA", "gradi"}},
    {"mm", {"mm", "millimetri", "millimetro"}},
    {"l/min", {"l/min", "lt/min", "litri/min", "l/minuto", "litri/minuto", "litri al minuto"}},
    {"N/mm\xB2", {"N/mm\xB2", "N/mm2", "MPa"}},
};

// Whether `parola` stands in `testo` at `i`, compared without case, and
// not as part of a longer word: a letter at either end of it is not
// joined to a letter of the text.
bool staIn(const std::string& testo, std::size_t i, const std::string& parola) {
    if (parola.empty() || i + parola.size() > testo.size()) return false;
    for (std::size_t k = 0; k < parola.size(); ++k)
        if (maiuscolaC(testo[i + k]) != maiuscolaC(parola[k])) return false;
    // Digits and signs do not count as joined, so "mm" is found in "5mm" but not in "comma". A
    // word that begins or ends with a sign skips the test at that end.
    if (eLettera(parola.front()) && i > 0 && eLettera(testo[i - 1])) return false;
    const std::size_t fine = i + parola.size();
    return !(eLettera(parola.back()) && fine < testo.size() && eLettera(testo[fine]));
}

// Tries the unit's own sign as well as its listed spellings: for "N/mm\xB2", the text "355 MPa"
// already names the unit.
bool nominaUnita(const std::string& testo, const std::string& unita) {
    std::vector<const char*> grafie = {unita.c_str()};
    for (const GrafieUnita& g : grafieUnita)
        if (unita == g.segno) grafie.insert(grafie.end(), g.grafie.begin(), g.grafie.end());
    for (const char* grafia : grafie)
        for (std::size_t i = 0; i < testo.size(); ++i)
            if (staIn(testo, i, grafia)) return true;
    return false;
}

// The short words that qualify a measurement, before or after the number.
const char* const qualificatori[] = {"min.", "min", "minimo", "minima", "max.", "max", "massimo", "massima",
                                     "ca.", "ca", "circa"};
// Those that only stand before it.
const char* const qualificatoriPrima[] = {"almeno", "fino a", "oltre", ">=", "<=", "=>", "=<", ">", "<", "~",
                                          "\xB1"};

// The length of the longest qualifier at `i`, 0 when none stands there.
std::size_t qualificatore(const std::string& testo, std::size_t i, bool anchePrima) {
    std::size_t lunghezza = 0;
    const auto prova = [&](const char* q) {
        // The longest match wins, whatever the table order. At "min." both "min" and "min." fit;
        // taking the shorter would leave the point behind and leggiMisura would then find no
        // number.
        const std::string parola = q;
        if (parola.size() > lunghezza && staIn(testo, i, parola)) lunghezza = parola.size();
    };
    for (const char* q : qualificatori) prova(q);
    if (anchePrima)
        for (const char* q : qualificatoriPrima) prova(q);
    return lunghezza;
}

void saltaSpazi(const std::string& testo, std::size_t& i) {
    while (i < testo.size() && testo[i] == ' ') ++i;
}

// A number at `i` (a sign, digits, one decimal mark with digits after it).
bool saltaNumero(const std::string& testo, std::size_t& i) {
    std::size_t k = i;
    if (k < testo.size() && (testo[k] == '-' || testo[k] == '+')) ++k;
    const std::size_t cifre = k;
    while (k < testo.size() && eCifra(testo[k])) ++k;
    if (k == cifre) return false;
    if (k + 1 < testo.size() && (testo[k] == '.' || testo[k] == ',') && eCifra(testo[k + 1])) {
        k += 2;
        while (k < testo.size() && eCifra(testo[k])) ++k;
    }
    i = k;
    return true;
}

// A measurement as a document reads it: an optional qualifier, a number or
// a range ("100-150", "100 \xF7 150", "100 a 150"), an optional qualifier
// after it, and nothing else. `fineNumero` is where the number ends,
// `inizioCoda` where the qualifier after it starts (the text's size when
// there is none).
struct Misura {
    bool letta = false;
    std::size_t fineNumero = 0, inizioCoda = 0;
};

// In "min. 100-150 circa" the qualifier takes 4 characters, the range ends at 12 (`fineNumero`),
// the tail starts at 13 (`inizioCoda`), and "circa" reaches the size, 18, so `letta` becomes true.
// The early returns can leave the positions partly filled: they mean something only when `letta`
// is true.
Misura leggiMisura(const std::string& testo) {
    Misura m;
    std::size_t i = qualificatore(testo, 0, true);
    saltaSpazi(testo, i);
    if (!saltaNumero(testo, i)) return m;
    m.fineNumero = i;
    std::size_t k = i;
    saltaSpazi(testo, k);
    // Besides the hyphen, 0x96 is the Windows-1252 en dash and 0xF7 its division sign. The word
    // "a" goes through staIn, so "100 acciaio" does not start a range.
    const bool trattino = k < testo.size() && (testo[k] == '-' || testo[k] == '\x96' || testo[k] == '\xF7');
    const bool parolaA = staIn(testo, k, "a");
    if (trattino || parolaA) {
        ++k;
        saltaSpazi(testo, k);
        if (!saltaNumero(testo, k)) return m;
        m.fineNumero = k;
        i = k;
    }
    saltaSpazi(testo, i);
    m.inizioCoda = i;
    if (i < testo.size()) {
        i += qualificatore(testo, i, false);
        // Whatever follows the number must be exactly one qualifier reaching the end of the text;
        // "100 x 50" is therefore not read as a measurement.
        if (i == m.inizioCoda || i != testo.size()) return m;
    }
    m.letta = true;
    return m;
}

}  // namespace

bool eIntero(const std::string& testo) { return soloCifre(testo, false); }

bool eNumero(const std::string& testo) { return soloCifre(testo, true); }

void rimuoviSpazi(std::string& testo) {
    const char* const spazi = " \t\n\r";
    const std::string::size_type ultimo = testo.find_last_not_of(spazi);
    if (ultimo == std::string::npos) {
        testo.clear();
        return;
    }
    // The end is cut first because `ultimo` is an index into the untrimmed text; removing the
    // front first would shift it. Blanks inside the text stay.
    testo.erase(ultimo + 1);
    testo.erase(0, testo.find_first_not_of(spazi));
}

void dividiStringa(const std::string& testo, std::vector<std::string>& lista,
                   const std::string& separatore, bool scartaVuoti) {
    // The list is emptied before the text is read, so neither `testo` nor `separatore` may refer
    // to an element of `lista`.
    lista.clear();
    if (separatore.empty()) {  // no separator to cut at: the whole text is one piece
        if (!testo.empty() || !scartaVuoti) lista.push_back(testo);
        return;
    }
    std::string::size_type inizio = 0;
    for (;;) {
        const std::string::size_type trovato = testo.find(separatore, inizio);
        const std::string pezzo =
            testo.substr(inizio, trovato == std::string::npos ? std::string::npos : trovato - inizio);
        // "a,,b" gives "a", "" and "b", or just "a" and "b" with `scartaVuoti`. A separator at the
        // end yields a last empty piece, and an empty text yields one empty piece, unless empties
        // are dropped.
        if (!pezzo.empty() || !scartaVuoti) lista.push_back(pezzo);
        if (trovato == std::string::npos) return;
        inizio = trovato + separatore.size();
    }
}

void dividi(const std::string& testo, std::vector<std::string>& lista, char separatore,
            bool scartaVuoti) {
    dividiStringa(testo, lista, std::string(1, separatore), scartaVuoti);
}

// Parts compare as numbers, so "1.10" is above "1.9" and the result is 1. A different number of
// parts gives -2 before values are looked at: "1.2" and "1.2.0" are not ordered. Empty parts are
// dropped, which makes "1..2" equal to "1.2".
int confrontaVersioni(const std::string& a, const std::string& b) {
    std::vector<std::string> partiA;
    std::vector<std::string> partiB;
    dividiStringa(a, partiA, ".", true);
    dividiStringa(b, partiB, ".", true);
    if (partiA.size() != partiB.size()) return -2;
    for (std::size_t i = 0; i < partiA.size(); ++i) {
        const int numeroA = stringaInIntero(partiA[i]);
        const int numeroB = stringaInIntero(partiB[i]);
        if (numeroA < numeroB) return -1;
        if (numeroA > numeroB) return 1;
    }
    return 0;
}

bool rispettaCardinalita(int conteggio, const std::string& modello) {
    if (modello.empty()) return false;
    if (modello == "*") return conteggio >= 0;
    if (modello == "?") return conteggio == 0 || conteggio == 1;
    // Must precede the "number and plus" case below: a lone "+" would leave an empty number there,
    // which eIntero accepts and stringaInIntero reads as 0, so a count of 0 would pass.
    if (modello == "+") return conteggio >= 1;
    if (eIntero(modello)) return conteggio == stringaInIntero(modello);
    const std::string numero = modello.substr(0, modello.size() - 1);
    // "3+" accepts 3 or more, while "3" alone has already been handled as exactly 3.
    if (modello.back() == '+' && eIntero(numero)) return conteggio >= stringaInIntero(numero);
    return false;
}

int cardinalitaMinima(const std::string& modello) {
    // The smallest count of 0 or more that rispettaCardinalita accepts, read
    // off the pattern instead of counting up; -1 when no count fits.
    if (modello.empty()) return -1;
    if (modello == "*" || modello == "?") return 0;
    if (modello == "+") return 1;
    if (eIntero(modello)) {
        const int numero = stringaInIntero(modello);
        // An exact negative number fits no real count, hence -1; an open one such as "-2+" accepts
        // 0, hence the max below. A change to the patterns here must be matched in
        // rispettaCardinalita.
        return numero >= 0 ? numero : -1;
    }
    const std::string numero = modello.substr(0, modello.size() - 1);
    if (modello.back() == '+' && eIntero(numero)) return std::max(0, stringaInIntero(numero));
    return -1;
}

// Both arguments are left normalised for the caller. The result is 1 when they are equal, 0 when
// one contains the other, -1 otherwise. A text that normalises to nothing, such as "-", is
// contained in the other and gives 0, or 1 if both are empty.
int confrontaTestiNormalizzati(std::string& a, std::string& b, bool ignoraSpazi) {
    normalizza(a, ignoraSpazi);
    normalizza(b, ignoraSpazi);
    if (a == b) return 1;
    if (a.find(b) != std::string::npos || b.find(a) != std::string::npos) return 0;
    return -1;
}

// Changes the argument itself and also returns a copy of it.
std::string maiuscolo(std::string& testo) {
    for (char& c : testo) c = maiuscolaC(c);
    return testo;
}

std::string suUnaRiga(const std::string& testo) {
    std::string esito;
    accodaSuUnaRiga(esito, testo);
    return esito;
}

// Appends to `esito`, which must not be the same string as `testo`, since it grows while `testo`
// is being read. "uno \r\n  due" is added as "uno due".
void accodaSuUnaRiga(std::string& esito, const std::string& testo) {
    // Most texts are on one line already.
    if (testo.find_first_of("\r\n\t") == std::string::npos) {
        esito += testo;
        return;
    }
    // Marks where the appended part begins, so trimming never eats blanks the caller had already
    // put in `esito`.
    const std::size_t inizio = esito.size();
    esito.reserve(inizio + testo.size());
    const auto togliSpaziFinali = [&esito, inizio] {
        while (esito.size() > inizio && esito.back() == ' ') esito.pop_back();
    };
    // A line end is only noted here and written when the next visible character arrives. That
    // folds "\r\n", empty lines and indentation into one space, and adds none at the start or end
    // of the appended part.
    bool aCapo = false;
    for (const char c : testo) {
        if (c == '\r' || c == '\n') {
            aCapo = true;
            continue;
        }
        if (aCapo) {
            if (c == ' ' || c == '\t') continue;
            // The blanks typed before the line end go with it.
            togliSpaziFinali();
            if (esito.size() > inizio) esito += ' ';
            aCapo = false;
        }
        esito += c == '\t' ? ' ' : c;
    }
    // Without a following character the loop never trims, so blanks before a closing line end are
    // removed here. Trailing blanks with no line end after them stay.
    if (aCapo) togliSpaziFinali();
}

// With "mm", "100-150 circa" becomes "100-150 mm circa": the unit goes after the number and before
// the qualifier. Text that leggiMisura cannot read in full is returned without a unit rather than
// guessed at.
std::string valoreConUnita(const std::string& valore, const std::string& unita, const std::string& mancante) {
    std::string testo = suUnaRiga(valore);
    rimuoviSpazi(testo);
    if (testo.empty()) return mancante;
    // A word alone ("nessuno") is no measurement.
    if (unita.empty() || testo.find_first_of("0123456789") == std::string::npos) return testo;
    if (nominaUnita(testo, unita)) return testo;
    const Misura misura = leggiMisura(testo);
    if (!misura.letta) return testo;
    return testo.substr(0, misura.fineNumero) + " " + unita +
           (misura.inizioCoda < testo.size() ? " " + testo.substr(misura.inizioCoda) : "");
}

int indiceIntero(int valore, std::vector<int> lista) { return ultimoIndice(valore, lista); }

bool contieneIntero(int valore, std::vector<int> lista) { return ultimoIndice(valore, lista) != -1; }

int indiceIntero(unsigned int valore, std::vector<unsigned int> lista) {
    return ultimoIndice(valore, lista);
}

bool contieneIntero(unsigned int valore, std::vector<unsigned int> lista) {
    return ultimoIndice(valore, lista) != -1;
}

// `risultato` is cleared first, so it must not be an element of `lista`. Empty elements keep their
// separators: {"a", "", "b"} with ";" gives "a;;b".
void unisci(std::string& risultato, const std::vector<std::string>& lista,
            const std::string& separatore) {
    risultato.clear();
    for (std::size_t i = 0; i < lista.size(); ++i) {
        risultato += lista[i];
        if (i + 1 < lista.size()) risultato += separatore;
    }
}

void unisci(std::string& risultato, const std::vector<std::string>& lista, char separatore) {
    unisci(risultato, lista, std::string(1, separatore));
}

std::string elencoInTesto(const std::vector<std::string>& lista) {
    return elenco(lista, [](const std::string& s) { return s; });
}

std::string elencoInTesto(const std::vector<int>& lista) {
    return elenco(lista, [](int n) { return interoInStringa(n); });
}

std::string elencoInTesto(const std::vector<float>& lista) {
    return elenco(lista, [](float f) { return doppioInStringa(f); });
}

std::string centesimiInStringa(long long centesimi) {
    // Unsigned: the absolute value of the smallest long long is not a long long.
    const unsigned long long assoluto = centesimi < 0 ? 0ULL - static_cast<unsigned long long>(centesimi)
                                                      : static_cast<unsigned long long>(centesimi);
    // The largest 64-bit value has 20 digits, so it fits; to_chars writes no terminator, which is
    // why the string is built from the end pointer.
    char buffer[24];
    std::string cifre(buffer, std::to_chars(buffer, buffer + sizeof buffer, assoluto).ptr);
    while (cifre.size() < 3) cifre.insert(0, "0");
    // At least three digits are needed for the cut: -5 becomes "005" after padding, then "-0.05".
    return (centesimi < 0 ? "-" : "") + cifre.substr(0, cifre.size() - 2) + "." +
           cifre.substr(cifre.size() - 2);
}

// Compares the whole text, so with 2 decimals "-0,00" loses its minus while "-0,05" keeps it. The
// decimal mark must already be a comma.
void correggiMenoZero(std::string& testo, int decimali) {
    const std::string zeri(decimali > 0 ? static_cast<std::size_t>(decimali) : 0, '0');
    if (testo == "-0," + zeri) testo = "0," + zeri;
}

// 1234 gives "12,34" followed by a space and 0x80, the euro sign of Windows-1252. Thousands are
// not grouped.
std::string importoInEuro(long long centesimi) {
    std::string testo = sostituisciTutto(",", ".", centesimiInStringa(centesimi));
    correggiMenoZero(testo, 2);
    return testo + " " + '\x80';
}
