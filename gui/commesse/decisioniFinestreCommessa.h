#pragma once
// What the windows around the open job decide, without a window: the job
// list window's tree and what its node values mean, the layout of the
// requirements review form for a width, and the joint editor's joint-type
// items, its enabling and the rows of its WPS grid. The windows call these;
// the tests call them directly.

#include "platform/ui/Geometria.h"

#include <array>
#include <string>
#include <vector>

class WPQR;
class WPS;

// ---- Job list window ----

// Node values of the job tree: the root, a year (-2 - its index), a job
// (its flat index over every year, in list order).
constexpr int VALORE_RADICE_COMMESSE = -1;
inline int valoreAnno(int anno) { return -2 - anno; }

// One node of the tree, in the order the nodes are added; `genitore` is the
// index of the parent node in the same list, -1 for the root.
struct NodoAlberoCommesse {
    int genitore = -1;
    std::string testo;
    int valore = VALORE_RADICE_COMMESSE;
};

// The root, then for each year its node followed by its jobs' nodes.
// `nomi` holds one list of names per year of `anni` (a missing list is a
// year without jobs).
std::vector<NodoAlberoCommesse> alberoCommesse(const std::string& radice, const std::vector<std::string>& anni,
                                               const std::vector<std::vector<std::string>>& nomi);

// The year index and the index within the year of the job node with this
// value; false for the root, a year, no node (pass -1) or a value past the
// last job.
bool commessaDelValore(const std::vector<std::vector<std::string>>& nomi, int valore, int& anno, int& commessa);

// Open and delete are enabled only on a job's node.
inline bool valoreDiCommessa(int valore) { return valore >= 0; }

// ---- Requirements review window ----

// Where every cell of the review form lies in its panel, for the window's
// client width: the header, per category its title and per item its label,
// answer list (the list's cell; the list opens 100 high) and note box, and
// the button. Rows break where the next cell would pass the width.
struct DisposizioneRiesame {
    ui::Rettangolo intestazione;
    std::vector<ui::Rettangolo> titoli;
    // Per category, per item: label, answer list, note box.
    std::vector<std::vector<std::array<ui::Rettangolo, 3>>> voci;
    ui::Rettangolo pulsante;
};
DisposizioneRiesame disponiRiesame(int larghezza, const std::vector<int>& vociPerCategoria);

// The text the note box shows for a stored note, and the note a box's text
// stores (the placeholder is never stored).
extern const char* const NOTA_VUOTA;  // "nessuna nota"
std::string testoNota(const std::string& nota);

// ---- Joint editor ----

// The joint-type items: item i is the code at i / 2 of the joint-type
// table, with full penetration on even items. -1 when the table lacks the
// code (the list then keeps its selection).
int voceTipoGiunto(const std::vector<std::string>& codici, const std::string& tipo, bool pienaPenetrazione);
// False (nothing set) for an item the table has no code for.
bool tipoDellaVoce(const std::vector<std::string>& codici, int voce, std::string& tipo, bool& pienaPenetrazione);

// Which parts of the form may be edited: a welded joint or an archived job
// (state 3) leaves only the angle box and the grid; the class list needs a
// job under EN 1090.
struct AbilitazioneGiunto {
    bool campi = true;   // name, place, type, positions, process, welding position, requirements
    bool classe = true;  // execution class
};
AbilitazioneGiunto abilitazioneGiunto(bool saldato, int statoCommessa, bool uso1090);

// The WPS grid: one row per applicable WPS (name, its WPQR's name, its
// qualified welders), then one per covering WPQR ("", name, "").
std::vector<std::vector<std::string>> righeGrigliaWps(const std::vector<WPS*>& wps,
                                                      const std::vector<WPQR*>& wpqr);

// The execution class a class-list item stands for (1 to 4), and back:
// -1 for a class outside 1 to 4.
inline int voceClasse(int classe) { return classe >= 1 && classe <= 4 ? classe - 1 : -1; }
