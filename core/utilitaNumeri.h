#pragma once
// Numbers to texts and back, rounding, and replacing or finding texts.
// Number texts always use a point as the decimal mark and no grouping,
// whatever the process locale: record files written here must read back the
// same on every machine.

#include <string>
#include <vector>

// Rounded to the nearest integer, halves away from zero. A value past the
// range of int gives the nearest end of it, NaN gives 0.
int arrotonda(float valore);
// The same in 64 bits, for amounts: past the range of long long the
// nearest end of it, NaN 0.
long long arrotondaLungo(double valore);
// Rounded to `decimali` decimals (negative: tens, hundreds...), halves away
// from zero.
double arrotondaDecimali(double valore, int decimali);
// Rounded to about `cifre` significant digits (values above 1 keep cifre - 1
// decimals).
double arrotondaCifre(double valore, int cifre);

// Like the C library's atoi: leading blanks, optional sign, digits up to the
// first other character; 0 when there are none.
int stringaInIntero(const std::string& testo);
// Like the C library's atof in the "C" locale ("12,5" gives 12), without
// narrowing; but "inf", "nan" and a number past double's range are no
// number, 0, as any other text that is none: a record read from a file
// holds finite numbers only.
double stringaInDoppio(const std::string& testo);
// stringaInDoppio narrowed to single precision; a number past its range
// ("1e39") is no number either, 0.
float stringaInReale(const std::string& testo);
// The number in the text counted in units of 10^-decimali (cents with 2),
// rounded halves away from zero as the text reads: "1.005" with 2 decimals
// gives 101, although the binary value of 1.005 lies a hair below it.
// Exact to the cent up to the largest amounts a workshop writes, and
// saturating instead of wrapping beyond 64 bits.
long long stringaInUnitaMinori(const std::string& testo, int decimali);
// Hundredths of the number in the text (stringaInUnitaMinori with 2).
long long stringaInCentesimi(const std::string& testo);

std::string interoInStringa(int valore);
// Six significant digits, like %g in the "C" locale.
std::string realeInStringa(float valore);
std::string doppioInStringa(double valore);
// A number a document prints that the program worked out or holds as a
// measurement (a thickness, a diameter, a throat, a heat input): the digits
// realeInStringa gives, with the decimal comma of Italian writing ("12,5").
// For what a person reads on paper only: record files keep the point.
std::string numeroStampato(double valore);
// The same for a text made of such numbers as realeInStringa wrote them (a
// computed range "0.47-1.08" gives "0,47-1,08"): a point between two digits
// becomes a comma. Never for texts that hold codes or what a user typed.
std::string numeriStampati(const std::string& testo);
// Degrees and minutes of an angle in radians: "28\xB0 39'" (0xB0 is the
// degree sign of Windows-1252).
std::string angoloInStringa(float radianti);

// A number as the user types it in a number box: an optional leading '-',
// then digits with at most one decimal mark, which may be the point or the
// comma of Italian writing ("2,5" is 2.5); at least one digit, no blanks, no
// '+', no exponent. False, with `valore` untouched, for any other text (the
// empty one, "1.2.3", "-", "2,5,1", "1e3"...) and for a number past
// double's range (hundreds of digits).
bool leggiNumeroDigitato(const std::string& testo, double& valore);
// The same for a single-precision field: false also for a number it cannot
// hold (past about 3.4e38 either way, such as 41 nines), which would be
// stored as infinity.
bool leggiRealeDigitato(const std::string& testo, float& valore);
// Whole numbers typed the same way: no decimal mark, within the range of int.
bool leggiInteroDigitato(const std::string& testo, int& valore);
// A number box where the empty text stands for 0 (no value given); any
// other text as leggiRealeDigitato reads it. Every number box of the
// program reads through these, so a slip ("1.5.2", "-") is never stored as
// another value.
bool leggiNumeroCasella(const std::string& testo, float& valore);
// The same for a box of whole numbers, read as leggiInteroDigitato does.
bool leggiNumeroCasella(const std::string& testo, int& valore);
// The text with each comma read as the decimal point, for boxes that keep
// the typed text: "12,5" is stored as "12.5", the way files write numbers.
std::string virgolaInPunto(const std::string& testo);

// A copy of `testo` with every occurrence of `modello` replaced by
// `sostituto`, left to right, without overlap.
std::string sostituisciTutto(const std::string& sostituto, const std::string& modello,
                             const std::string& testo);
// Index of the last element equal to `testo`, -1 when none.
int indiceStringa(const std::string& testo, const std::vector<std::string>& lista);
bool contieneStringa(const std::string& testo, const std::vector<std::string>& lista);
