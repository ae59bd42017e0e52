#pragma once
// Tests, splitting, joining and comparison of 8-bit (Windows-1252) texts,
// lookups in lists of numbers, listing as text, and amounts in euro.

#include <string>
#include <vector>

// Optional leading '-' and digits only (the empty text passes).
bool eIntero(const std::string& testo);
// As eIntero, points also allowed anywhere.
bool eNumero(const std::string& testo);
// Trims blanks, tabs, line feeds and carriage returns at both ends.
void rimuoviSpazi(std::string& testo);
// Empties `lista`, then fills it with the pieces of `testo` between the
// separators; `scartaVuoti` drops empty pieces. The separator must not be empty.
void dividiStringa(const std::string& testo, std::vector<std::string>& lista,
                   const std::string& separatore, bool scartaVuoti);
void dividi(const std::string& testo, std::vector<std::string>& lista, char separatore,
            bool scartaVuoti);
// Dotted versions: -2 when the numbers of parts differ, else -1, 0 or 1.
int confrontaVersioni(const std::string& a, const std::string& b);
// Patterns "*", "?", "+", "n", "n+".
bool rispettaCardinalita(int conteggio, const std::string& modello);
int cardinalitaMinima(const std::string& modello);
// Normalises both texts in place (no ' . -, accents folded, upper case,
// optionally no blanks); 1 equal, 0 one inside the other, -1 otherwise.
int confrontaTestiNormalizzati(std::string& a, std::string& b, bool ignoraSpazi);
// Upper-cases a..z in place and returns a copy.
std::string maiuscolo(std::string& testo);
// A value a record keeps as typed and without its unit, as a document
// prints it: `mancante` when it holds nothing but blanks; as typed when it
// holds no digit, since a word ("nessuno") takes no unit, or when it
// already names the unit (compared without case, blanks before the unit
// aside); otherwise followed by `unita`, the words typed with the number
// included ("100 min." prints "100 min. \xB0" "C").
std::string valoreConUnita(const std::string& valore, const std::string& unita, const std::string& mancante);

// Index of the last element equal to `valore`, -1 when none.
int indiceIntero(int valore, std::vector<int> lista);
bool contieneIntero(int valore, std::vector<int> lista);
int indiceIntero(unsigned int valore, std::vector<unsigned int> lista);
bool contieneIntero(unsigned int valore, std::vector<unsigned int> lista);

void unisci(std::string& risultato, const std::vector<std::string>& lista,
            const std::string& separatore);
void unisci(std::string& risultato, const std::vector<std::string>& lista, char separatore);

// One line per element: "<index>: <element>\n".
std::string elencoInTesto(const std::vector<std::string>& lista);
std::string elencoInTesto(const std::vector<int>& lista);
std::string elencoInTesto(const std::vector<float>& lista);

// "-1234.56" from -123456 cents.
std::string centesimiInStringa(long long centesimi);
// "1234,56 \x80" (0x80 is the euro sign of Windows-1252).
std::string importoInEuro(long long centesimi);
// "-0,00" (with n decimals) becomes "0,00"; any other text stays.
void correggiMenoZero(std::string& testo, int decimali);
