#pragma once
// What the WPS and WPQR editors decide, without a window: the date and
// number boxes, the joint-type, weld-detail, position and form lists built
// from the welding tables, the pass entry row with its grid, and the
// questions they ask. The WPS editor (gui/procedure/WPSGUI.h) and the WPQR
// editor call these; the tests call them directly.

#include "files/CartelleRecord.h"
#include "gui/comune/CasellaData.h"
#include "gui/TabellaRighe.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class gestoreFile;
class gestoreLingua;
class ListaGas;
class ListaMatApp;
class ParametriSaldatura;
class Passata;
class tabelleSaldatura;

// ---- The editor's areas ----

// Where an editor puts its general area, its tab sheet and the pages over
// the tab sheet, in its client area.
struct AreeEditor {
    ui::Rettangolo generale;
    ui::Rettangolo schede;
    ui::Rettangolo pagine;
};

// A text box: what it shows and whether it takes input.
struct StatoCasella {
    std::string testo;
    bool abilitata = true;
};

// ---- Attachments (drawings, certificates) ----

// The attachment to hand to the opener: the record's folder and the stored
// name, only when that name is a plain file name and the path a regular
// file (not a link) of more than 0 bytes directly in the folder; ""
// otherwise.
std::string allegatoDaAprire(const std::string& cartella, const std::string& nome);

enum class EsitoAllegato {
    caricato,       // the copy is in place and the record may name it
    annullato,      // nothing chosen
    nomeEsistente,  // another file of the record has the name
    copiaFallita    // "FILE_NON_COPIA_CORRET"
};
// Where a chosen file goes and what it replaces.
struct CaricamentoAllegato {
    std::string destinazione;  // folder the copy lands in, ending with '/'
    std::string attuale;       // the name the record holds now ("" for none)
    // Folders, in order, where the present file is looked for and set aside
    // from: the first that holds it.
    std::vector<std::string> cartelleAttuale;
    // The staging folder among them, if any: a present file found there was
    // never saved, is no record's, and goes for good rather than aside.
    std::string cartellaTmp;
    // Whether a name is taken by a file of the record (its folders).
    std::function<bool(const std::string&)> nomeOccupato;
    // The record's folders, made when missing right before the copy: a
    // record's folders come with its first file.
    CartelleRecord cartelle;
};
// Loads a chosen file: its name (the text after the last '/' or '\') must
// be a plain name that no other file of the record has; the file is copied
// beside its place under a hidden name, and only once the copy is whole is
// the present file set aside (a "_deleted" name; one only staged is removed)
// and the copy put in its place. A file named like the present one replaces
// it the same way. The
// record is left to the caller, which stores `nuovo` on `caricato`; any
// other answer leaves every file as it was.
EsitoAllegato caricaAllegato(const CaricamentoAllegato& c, const std::string& percorsoScelto,
                             gestoreFile& file, std::string& nuovo);

// ---- Date boxes ----
// testoCasellaData and esitoCasellaData: gui/comune/CasellaData.h.

// ---- Number boxes ----
// A decimal comma reads as the point; a text that is not a number stores
// nothing (the caller shows its message and the stored value again).

// A range or angle box: the empty box stands for 0 (no value given).
std::optional<float> numeroCasella(const std::string& testo);
// A box that keeps its text but takes only a number (leggiNumeroCasella;
// "" passes): the text to store, with a comma read as the point.
std::optional<std::string> testoNumericoCasella(const std::string& testo);
// A whole number (a percentage of a plan); the empty box stands for 0.
std::optional<int> interoCasella(const std::string& testo);

// ---- Lists built from the welding tables ----

// The six items of the joint-type list: item i stands for joint type i / 2
// of the table ("BW", "FW", "BCW"), with full penetration when i is even.
constexpr int numeroVociTipoGiunto = 6;
// Message keys of the six items, in order.
const char* chiaveVoceTipoGiunto(int voce);
// The item for the range's joint type and penetration; -1 when the type is
// none of the table's.
int voceTipoGiunto(const ParametriSaldatura& parametri, const tabelleSaldatura& tabelle);
// The joint-type code an item stands for ("" outside 0 to 5).
std::string codiceVoceTipoGiunto(int voce, const tabelleSaldatura& tabelle);

// "code-description" items: the offered weld details, every position, every
// product form, in table order.
std::vector<std::string> vociDettaglio(const tabelleSaldatura& tabelle);
std::vector<std::string> vociPosizione(const tabelleSaldatura& tabelle);
std::vector<std::string> vociForma(const tabelleSaldatura& tabelle);
// The weld-detail item to select for `dettaglio`: the last one whose whole
// text, first two or first five characters equal it; -1 when none.
int voceDettaglio(const std::vector<std::string>& voci, const std::string& dettaglio);
// The code of the detail whose "code-description" is the chosen item's
// text, flagged or not; nothing when no table entry has that text.
std::optional<std::string> codiceDettaglio(const std::string& voce, const tabelleSaldatura& tabelle);
// The item of the entry whose code is `codice` (the last one when several
// are); -1 when none.
int voceCodice(const std::vector<std::string>& codici, const std::string& codice);

// ---- The pass entry row and the passes grid ----

// Keys of the five mode items and of the five current-type items.
constexpr int numeroVociModo = 5;
constexpr int numeroVociCorrente = 5;
const char* chiaveVoceModo(int voce);
const char* chiaveVoceCorrente(int voce);

// Whether a range text passes the check of the entry row: the whole text,
// or the part before its first '-', or the part after it, is a number as a
// number box reads it (leggiNumeroCasella; the empty text passes). One part
// is enough: "10-x" passes, "abc" and "1.2.3" do not; but a part that is a
// number past what the field holds (41 nines) fails the whole text.
bool rangeAccettabile(const std::string& testo);
// The first of the current, voltage and speed texts that fails the check:
// 0, 1 or 2; -1 when the three pass.
int primoRangeErrato(const std::string& corrente, const std::string& tensione,
                     const std::string& velocita);

// What the entry row holds: the chosen items' texts ("" for no choice), the
// filler's and gas's Ids kept with their items when the page was built, and
// the typed texts.
struct VociPassata {
    std::string nome;
    std::string processo;
    std::string modo;
    std::string idFilo;
    std::string idGas;
    std::string corrente;
    std::string amper;
    std::string volt;
    std::string speed;
};
// The pass the row composes, its heat input computed; the range texts are
// stored with a decimal comma read as the point.
Passata componiPassata(const VociPassata& voci);

// The ten cells of a pass in the passes grid: number, process, mode, the
// name of the live filler and of the live gas of its Ids ("" when none),
// current type, the three ranges and the heat input. With `gasSoloSeUsato`
// the gas cell stays empty for a process that works without gas.
std::vector<std::string> cellePassata(const Passata& passata, const ListaMatApp* fili,
                                      const ListaGas* gas, bool gasSoloSeUsato);

// Whether a gas can be chosen for a pass of that process (one chosen from
// the process list, "" for none yet) where the gas goes only with the
// processes that use it: yes for none yet, and for a process with gas.
bool gasPerProcesso(const std::string& processo);

// The widgets of the entry row with its grid, in the order they are made:
// the title, the labels over the first line, the first line (number,
// process, mode, filler, gas), the labels over the second line, the second
// line (current type, current, voltage, speed, heat input, the add button),
// the grid and the hint under it.
enum WidgetRigaPassate {
    R_TITOLO,
    R_ETICHETTA_NUMERO, R_ETICHETTA_PROCESSO, R_ETICHETTA_MODO, R_ETICHETTA_FILO, R_ETICHETTA_GAS,
    R_NUMERO_PASSATA, R_PROCESSO, R_MODO, R_FILO, R_GAS,
    R_ETICHETTA_CORRENTE, R_ETICHETTA_AMPER, R_ETICHETTA_VOLT, R_ETICHETTA_SPEED,
    R_ETICHETTA_APPORTO,
    R_CORRENTE, R_AMPER, R_VOLT, R_SPEED, R_APPORTO, R_AGGIUNGI,
    R_GRIGLIA, R_SUGGERIMENTO,
    R_NUMERO
};
// The rows of the entry row and its grid (border 2), the widgets numbered
// from `primo` on; a page puts its own rows before them.
TabellaRighe righeRigaPassate(int primo);
// The grid's ten column widths.
const std::vector<int>& larghezzeColonnePassate();

// What the entry row shows for the pass under edit (none: everything empty
// and unselected). Each list selects the last item that matches; -1 none.
struct StatoRigaPassata {
    std::string nome;
    int processo = -1;
    int modo = -1;
    int filo = -1;
    int gas = -1;
    // With `gasSoloSeUsato`, the gas list takes a choice only for a pass
    // under edit whose process works with gas, and for a new pass; without
    // it the list is always enabled (nullopt: left as it is).
    std::optional<bool> gasAbilitato;
    int corrente = -1;
    std::string amper, volt, speed, apporto;
};
// `voci...` are the lists' item texts, `idFili` and `idGas` the Ids kept
// with the filler and gas items.
StatoRigaPassata statoRigaPassata(const Passata* inModifica, const std::vector<std::string>& vociProcesso,
                                  const std::vector<std::string>& vociModo,
                                  const std::vector<std::string>& idFili,
                                  const std::vector<std::string>& idGas,
                                  const std::vector<std::string>& vociCorrente, bool gasSoloSeUsato);

// ---- Questions ----

struct Domanda {
    std::string titolo;
    std::string testo;
};
// Deleting a pass: "CANC_PASSATA", "?", a line break and a blank, then
// "OPERAZIONE_IRREVERS", titled "Conferma eliminazione".
Domanda domandaEliminaPassata(const gestoreLingua& lingua);
