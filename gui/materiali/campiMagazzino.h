#pragma once
// What the warehouse editors show in their choice lists and boxes, and how a
// choice or a typed number reaches the record: plain functions, so the rules
// are checked without a window.

#include <string>
#include <vector>

class AnagraficaMatApp;
class AnagraficaMatBase;
class MatApp;
class MatBase;
class TabellaForme;

// The gas kind stored for the type list's item: the untranslated word,
// whatever the item shows ("inerte" for 0, "attivo" for 1, "" otherwise).
std::string tipoGasDellaVoce(int voce);
// The item of a stored kind: 0, 1, or -1 for any other text.
int voceTipoGas(const std::string& tipo);

// The form list of a base material: code, "-", description ("P-piastra").
std::vector<std::string> vociForme(const TabellaForme& forme);
// The quality list: "<norm> <name>" of each catalogue entry, in order.
std::vector<std::string> vociQualita(const AnagraficaMatBase& catalogo);
// The type list of a filler material: each catalogue entry's wire name.
std::vector<std::string> vociTipoMatApp(const AnagraficaMatApp& catalogo);

// The outside-diameter box of a base material, by the selected form item:
// the plate (item 0) has none, so the box is empty and disabled; any other
// item, or none, shows the minimum and lets it be typed.
struct StatoCasella {
    std::string testo;
    bool abilitata = true;
};
StatoCasella casellaDiametroMatBase(int voceForma, float diametroMinimo);

// A form chosen: its code becomes the side-1 form; the plate also zeroes the
// minimum diameter. False (nothing changes) outside the table.
bool scegliForma(MatBase& materiale, const TabellaForme& forme, int voce);
// A quality chosen: the entry's id and its material group. False (nothing
// changes) outside the catalogue.
bool scegliQualita(MatBase& materiale, const AnagraficaMatBase& catalogo, int voce);
// A filler type chosen: the entry's id. False outside the catalogue.
bool scegliTipoMatApp(MatApp& materiale, const AnagraficaMatApp& catalogo, int voce);

// A thickness or diameter as typed: a number, with the point or the Italian
// comma, that the record's field holds (leggiRealeDigitato); false for an
// empty box or any other text.
bool leggiMisura(const std::string& testo, float& valore);
