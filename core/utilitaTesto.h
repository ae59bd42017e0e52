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
// A text typed on several lines, for a place that holds one line (a name,
// a label, a heading, a "Name: value" line, a sentence that quotes it):
// each run of line ends (CR LF, LF or CR alone), with the blanks and tabs
// around it, becomes one blank; none at either end; a tab is a blank.
std::string suUnaRiga(const std::string& testo);
// suUnaRiga(testo) appended to `esito`, whose text stays as it is.
void accodaSuUnaRiga(std::string& esito, const std::string& testo);
// A value a record keeps as typed and without its unit, as a document
// prints it on one line (suUnaRiga, blanks at either end dropped), `unita`
// being the unit's sign ("\xB0" "C", "mm", "l/min"):
// - `mancante` when it holds nothing but blanks;
// - as typed when it holds no digit ("nessuno"), or when it already names
//   its unit in a common spelling ("80\xB0", "15 millimetri", "15 lt/min");
// - a bare number or range, alone or with a short qualifier before or after
//   it ("80", "100-150", "min 50", "100 min."), with the unit right after
//   the number: "80 \xB0" "C", "100 \xB0" "C min.";
// - anything else (a sentence) as typed: a unit never follows a word.
// An empty `unita` gives the value as typed, or `mancante`.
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
