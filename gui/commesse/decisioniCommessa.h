#pragma once
// What the job window decides, without a window: which toolbar buttons a
// moment allows, which page widgets a job state enables, where the job
// window's panes lie and, inside each pane, the slot of every widget, and
// the texts of its questions. CommessaGUI calls these; the tests call them
// directly.
//
// Page widgets are known by a key within their pane: the caption key of a
// label or button, the grid column key above which an edit-row widget
// stands, or one of these names:
//   "file"            the bordered label of a file chosen for upload
//   "griglia"         the pane's (first) grid
//   "registro:+"      the "+" that adds a row to a register
//   "registro:griglia", "registro:file"   the register's grid and the label
//                     of its compiled file, on panes with two sections
//   "X:n"             the n-th of two widgets standing over column X
// A key of the layout is also the key of the state table, so a widget
// registered under it is both placed and enabled by them.

#include "platform/ui/Geometria.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Commessa;
class gestoreLingua;
class ListaCommessa;
class ListaNC;
class NC;

// The eight panes of the job pages, in the order they are created.
enum PannelloCommessa {
    PANNELLO_DOCUMENTI = 0,   // page 1
    PANNELLO_MODULI,          // page 1
    PANNELLO_NC,              // page 1
    PANNELLO_CERT_COLATA,     // page 3: heat certificates, positions register
    PANNELLO_REGISTRO_GIUNTI, // page 4
    PANNELLO_CONTROLLI_VT,    // page 5
    PANNELLO_CONTROLLI_CND,   // page 6
    PANNELLO_TRATTAMENTI,     // page 7
    NUMERO_PANNELLI
};

// The entries of the page selector.
enum PaginaCommessa {
    PAGINA_COPERTINA = 0,
    PAGINA_DOCUMENTI_MODULI,
    PAGINA_PIANO,
    PAGINA_REG_POSIZIONI,
    PAGINA_REG_GIUNTI,
    PAGINA_CONTROLLI_VT,
    PAGINA_CONTROLLI_CND,
    PAGINA_REG_MARCHE,
    NUMERO_PAGINE_COMMESSA
};

// The page selector entry that shows the pane.
int paginaDelPannello(PannelloCommessa pannello);

// ---- Toolbar ----

constexpr int numeroPulsantiCommessa = 14;

// The job state in which nothing of the job changes but its state.
constexpr int statoArchiviata = 3;

struct StatoToolbarCommessa {
    bool commessaAperta = false;
    int pagina = 0;             // the selector's current entry
    bool marcaCorrente = false;  // the plan's current records
    bool posizioneCorrente = false;
    bool giuntoCorrente = false;
    bool archiviata = false;     // the open job is in state 3
};

// Which of the fourteen buttons are enabled: 0 and 2 always; 1, 3 and 13
// with a job open; on the plan page also 4, then 5, 6, 7, 10 with a current
// mark, 8, 9 with a current position, 11, 12 with a current joint. An
// archived job changes nothing: 4 to 12, which add, delete or duplicate its
// marks, positions and joints, stay disabled whatever is current.
std::array<bool, numeroPulsantiCommessa> pulsantiAbilitati(const StatoToolbarCommessa& stato);

// ---- Enabling by job state ----

// One row of the state table: the widget's pane and key, and for states 0
// to 3 whether it is enabled: '1' on, '0' off, 'E' as the job's EN 1090 flag.
struct VoceStato {
    PannelloCommessa pannello;
    const char* chiave;
    const char* stati;  // four characters
};
const std::vector<VoceStato>& tabellaStati();

// Whether the widget is enabled in that state; nothing for a widget the
// table does not name or a state outside 0 to 3 (it is left as it is).
std::optional<bool> abilitatoPerStato(PannelloCommessa pannello, const std::string& chiave, int stato,
                                      bool uso1090);
// The states (0 to 3) in which the table enables the widget.
std::vector<int> statiCheAbilitano(PannelloCommessa pannello, const std::string& chiave, bool uso1090);

// The refusal of a change the job's state does not allow: the text of
// `chiave`, then the states that allow it, by the names the state list shows
// ("... nello stato ...: Pianificazione, Registrazione lavorazioni o
// Emissione documenti."), and where the state is chosen. No state: the text
// alone.
std::string motivoRifiutoPerStato(const gestoreLingua& lingua, const std::string& chiave,
                                  const std::vector<int>& stati);

// ---- Geometry ----

// The job window's children, for a client area of W x H.
struct GeometriaCommessa {
    ui::Rettangolo selettore;  // 0, 50, W, H - 55
    ui::Rettangolo moduli;     // 10, 80, 480, 300
    ui::Rettangolo documenti;  // 490, 80, W - 500, 300
    ui::Rettangolo nc;         // 490, 390, W - 500, 220
    ui::Rettangolo pagina;     // 10, 80, W - 20, H - 90: plan, cover, pages 3 to 7
};
GeometriaCommessa geometriaCommessa(int larghezza, int altezza);

// The pane's rectangle in the job window.
ui::Rettangolo rettangoloPannello(const GeometriaCommessa& g, PannelloCommessa pannello);

// ---- Layout of the panes ----

// One slot of a pane: where its widgets go (client coordinates of the pane).
struct PostoWidget {
    std::vector<std::string> chiavi;  // the widgets that share the slot
    ui::Rettangolo cella;            // as the row placer gave it
    // A drop-down list or a group box takes this height in the cell's place
    // (its open list, its frame around the rows below); 0 keeps the cell's.
    int altezzaWidget = 0;
    std::vector<int> colonne;  // a grid's column widths
};

// Every slot with widgets of the pane, in layout order, for a pane of that
// client size. Empty slots place nothing and are not listed.
std::vector<PostoWidget> disponiPannello(PannelloCommessa pannello, ui::Dimensione dimensione);

// ---- Questions ----

// Switching away from an unsaved job: "<COMMESSA> '<name>' <NON_SALVATA>\n
// <PERD_MODIF>\n <VUOI_SALVARLA>?" (a job is feminine).
std::string domandaCambioCommessa(const gestoreLingua& lingua, const std::string& nome);
// Deleting the open job: "<CANC_COMMESSA> '<name>'?\n <OPERAZIONE_IRREVERS>".
std::string domandaEliminaCommessa(const gestoreLingua& lingua, const std::string& nome);

// ---- Inspectors ----

// Why the inspector list of the NDT method (0 VT to 5 MT) offers nobody:
// "<NESSUN_CONTROLLORE_QUALIFICATO> <method code>.\n<QUALIFICA_CONTROLLORE_DA_EVENTO>".
std::string motivoSenzaControllori(const gestoreLingua& lingua, int metodo);

// ---- Non-conformities ----

// A new non-conformity of the job: linked to it by its Id when the job list
// holds the job (by Id, so the right one of two same-named jobs), unlinked
// otherwise (a job never saved). Null when the NC list cannot make one.
std::unique_ptr<NC> nuovaNCDellaCommessa(ListaNC& listaNC, const ListaCommessa& listaCommessa,
                                         const Commessa& commessa);
