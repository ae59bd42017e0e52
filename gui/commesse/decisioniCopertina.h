#pragma once
// What the job's cover page decides, without a window: the thirteen checks
// of its status list and the icon each result shows, the question asked
// before the job's state changes, where every widget of the cover lies, the
// icon under the mouse pointer and the place and size of the hover panel.
// CopertinaCommessaGUI and StatoCommessaGUI call these; the tests call them
// directly.

#include "platform/ui/Geometria.h"

#include <optional>
#include <string>
#include <vector>

class Commessa;
class gestoreLingua;

// ---- Status list ----

// The three group headings and, per group, its item texts (message keys):
// 5 requirements, 2 planning, 6 records.
const std::vector<std::string>& titoliColonneCopertina();
const std::vector<std::vector<std::string>>& vociColonneCopertina();

enum class IconaCopertina { ok, vuoto, problema };
// 0 ok, 1 nothing to judge, any other value a problem.
IconaCopertina iconaPerEsito(int esito);

struct EsitoVoceCopertina {
    int esito = 0;
    std::string testo;  // for the hover panel; empty shows no panel
};
// Every check of the job, in the shape of vociColonneCopertina().
std::vector<std::vector<EsitoVoceCopertina>> controlliCopertina(const Commessa& commessa);

// ---- State change ----

// The four states, as the list shows them (index = state).
const std::vector<std::string>& chiaviStatiCommessa();
// The question asked when the user picks state `scelto` of a job in state
// `lasciato`; the problem texts are the job's (planning, recording) as its
// checks give them. None for a stored state outside 0 to 3: nothing is
// asked and nothing changes.
std::optional<std::string> domandaCambioStato(const gestoreLingua& lingua, int lasciato, int scelto,
                                              const std::string& problemiPianificazione,
                                              const std::string& problemiRegistrazione);

// ---- Layout ----

// The cover's widgets for a client area of W x H: the form in the left
// half, the status list in the right 45 %.
struct DisposizioneCopertina {
    ui::Rettangolo etichettaNome, testoNome;
    ui::Rettangolo etichettaCommittente, testoCommittente;
    ui::Rettangolo etichettaStato, sceltaStato;  // sized with its open list
    ui::Rettangolo casellaUso1090, etichettaClasse, sceltaClasse;
    ui::Rettangolo etichettaDataInizio, testoDataInizio;
    ui::Rettangolo etichettaDataFinePrevista, testoDataFinePrevista;
    ui::Rettangolo etichettaDataFineEffettiva, testoDataFineEffettiva;
    ui::Rettangolo etichettaLuogo, testoLuogo;
    ui::Rettangolo etichettaPenali, testoPenali;
    ui::Rettangolo etichettaNote, testoNote;
    std::vector<ui::Rettangolo> titoli;                 // per group
    std::vector<std::vector<ui::Rettangolo>> icone;     // per group, per item
    std::vector<std::vector<ui::Rettangolo>> etichette; // per group, per item
};
DisposizioneCopertina disponiCopertina(int larghezza, int altezza);

// ---- Hover panel ----

// Strictly inside: a point on the icon's border pixels is outside.
bool puntoSuIcona(const ui::Rettangolo& icona, ui::Punto p);
struct CellaCopertina {
    int colonna = -1;  // group; -1 for none
    int riga = -1;     // item
    bool operator==(const CellaCopertina& o) const { return colonna == o.colonna && riga == o.riga; }
};
// The first icon, group by group, item by item, that holds the point.
CellaCopertina trovaCella(const std::vector<std::vector<ui::Rettangolo>>& icone, ui::Punto p);
// Where the panel of the icon goes: 20 pixels right of and below its
// top-left corner.
ui::Punto posizionePannelloStato(const ui::Rettangolo& icona);
// The panel fitted to a text block of that size, at `posizione`: a margin
// of 2 pixels all round; moved left as far as it must to end inside the
// cover `larghezza` pixels wide (never left of its edge), so a long text
// is read whole.
ui::Rettangolo rettangoloPannelloStato(ui::Punto posizione, ui::Dimensione testo, int larghezza);
