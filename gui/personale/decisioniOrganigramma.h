#pragma once
// What the organisation chart window and its cards decide, apart from any
// window: the rows of the chart's tree, the node a row stands for, the
// toolbar's states, the two grids of an employee's qualifications, what a
// name typed on the employee card does, and where the panels and the cards'
// widgets lie.

#include "platform/ui/Geometria.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

class Dipendente;
class ListaDipendenti;
class NodoOrganigramma;
class Organigramma;

// ---------------------------------------------------------------- the tree

// One row of the chart's tree, in the order the rows are added: the root
// ("organigramma", value -1), then every node below it in pre-order, each
// the last child of its parent's row, valued by its pre-order index from 0.
struct RigaAlberoOrganigramma {
    int genitore = -1;  // position of the parent's row in the list; -1 for the root
    std::string testo;  // the function's name; "" for a node without a function
    int valore = -1;
};
std::vector<RigaAlberoOrganigramma> righeAlberoOrganigramma(const Organigramma& organigramma);

// The node whose row carries this value: the root for -1, null when no node
// has it.
NodoOrganigramma* trovaNodo(const Organigramma& organigramma, int indice);

// ---------------------------------------------------------------- the toolbar

// The buttons by id, in the order they stand on the toolbar.
enum PulsanteOrganigramma {
    PULSANTE_HOME = 0,
    PULSANTE_SALVA,
    PULSANTE_AGGIUNGI_FUNZIONE,
    PULSANTE_ELIMINA_FUNZIONE,
    PULSANTE_TORNA_ALLA_FUNZIONE,
    PULSANTE_AGGIUNGI_ADDETTO,
    PULSANTE_ELIMINA_ADDETTO,
    NUMERO_PULSANTI_ORGANIGRAMMA
};

// Enabled state of each button: the first three always; deleting a function
// and adding an employee while the function card holds a function; going
// back to the function and removing the employee while the employee card
// holds one.
std::array<bool, NUMERO_PULSANTI_ORGANIGRAMMA> statoPulsantiOrganigramma(bool conFunzione,
                                                                         bool conDipendente);

// ---------------------------------------------------------------- the employee card

// The qualifications of an employee as the card's two grids show them, each
// row its designation and its effective expiry (dd/mm/yyyy, "" when unset):
// expired when that expiry is earlier than `adesso`, valid otherwise, each
// grid in the order of the employee's list.
struct GriglieQualifiche {
    std::vector<std::vector<std::string>> valide;
    std::vector<std::vector<std::string>> scadute;
};
GriglieQualifiche griglieQualifiche(const Dipendente& dipendente, std::time_t adesso);

// What leaving one of the card's name boxes does. The box's text is compared
// with the employee's name of that box, byte for byte: equal, nothing. Else
// the first live employee of the company list with both names as the boxes
// now hold them (neither empty, letter case counts) takes the card's place
// in the function; with none, the card's employee is renamed.
struct EsitoModificaNome {
    enum Tipo { NESSUNO, COLLEGA, RINOMINA } tipo = NESSUNO;
    Dipendente* trovato = nullptr;  // COLLEGA: the employee to link
};
EsitoModificaNome esitoModificaNome(const Dipendente& dipendente, bool casellaCognome,
                                    const std::string& testoNome, const std::string& testoCognome,
                                    const ListaDipendenti& aziendale);

// ---------------------------------------------------------------- layout

// The chart window's panels in its client area w x h: below a 50-pixel band
// kept for the toolbar, the tree at the left over 0.59 of the rest, the
// employee picker under it over the last 0.39, the node view at the right.
struct DisposizioneOrganigramma {
    ui::Rettangolo albero;
    ui::Rettangolo vista;
    ui::Rettangolo elenco;
};
DisposizioneOrganigramma disposizioneOrganigramma(int larghezza, int altezza);

// The employee card's widgets over a client area w x h, by the row placer.
struct DisposizioneSchedaDipendente {
    ui::Rettangolo intestazione;
    ui::Rettangolo riquadro;
    ui::Rettangolo etichettaNome;
    ui::Rettangolo testoNome;
    ui::Rettangolo etichettaCognome;
    ui::Rettangolo testoCognome;
    ui::Rettangolo etichettaValide;
    ui::Rettangolo grigliaValide;
    ui::Rettangolo etichettaScadute;
    ui::Rettangolo grigliaScadute;
};
DisposizioneSchedaDipendente disposizioneSchedaDipendente(int larghezza, int altezza);

// The function card's widgets; the category list's height includes its
// open list.
struct DisposizioneSchedaFunzione {
    ui::Rettangolo intestazione;
    ui::Rettangolo riquadro;
    ui::Rettangolo etichettaNome;
    ui::Rettangolo testoNome;
    ui::Rettangolo etichettaCategoria;
    ui::Rettangolo comboCategoria;
};
DisposizioneSchedaFunzione disposizioneSchedaFunzione(int larghezza, int altezza);
