#pragma once
// What the job plan decides, without a window: the tree of a job as data,
// what a tree value opens, flat joint indexes, where the plan's panes lie,
// the mark form's rows, the number boxes of the position editor, the
// treatment boxes of the mark editor, the delete questions of the plan's
// toolbar buttons and the code of a CE label.

#include "platform/ui/Geometria.h"

#include <string>
#include <vector>

class gestoreLingua;
struct Trattamento;

// ---- Tree ----

// One mark as the tree shows it: its name and its joints' names.
struct MarcaAlbero {
    std::string nome;
    std::vector<std::string> giunti;
};

// One node: its label, its value (root -1, mark i -2 - i, a joint its flat
// index), its parent (index in the node list, -1 for the root) and whether
// the tree makes it visible when built (which opens its ancestors).
struct NodoAlbero {
    std::string etichetta;
    int valore;
    int genitore;
    bool rendiVisibile;
};

// Nodes in the order they are added: the root, then each mark followed by
// its joints. The first mark is made visible (the root opens); with
// `marcheAperte`, the first joint of every mark that has joints too.
std::vector<NodoAlbero> nodiAlbero(const std::string& radice, const std::vector<MarcaAlbero>& marche,
                                   bool marcheAperte);
// The setting "alberiCommessaAperte" opens the marks only when it exists and
// is exactly "1".
bool marcheAperte(bool esiste, const std::string& valore);

// What a chosen tree value opens: apri(indice, tipo).
struct Apertura {
    int indice;
    int tipo;  // 0 mark, 1 position, 2 joint
};
Apertura aperturaDaValore(int valore);

// Flat joint indexes over the joint counts of the marks, in mark order.
// The mark and joint of a flat index; false (both untouched) when no joint
// has it.
bool giuntoDaIndicePiatto(const std::vector<int>& giuntiPerMarca, int indice, int& marca, int& giunto);
// The flat index of joint `giunto` of mark `marca`.
int indicePiatto(const std::vector<int>& giuntiPerMarca, int marca, int giunto);
// The flat index of the last joint of mark `marca` (-1 when it and the marks
// before it have none).
int indiceUltimoGiunto(const std::vector<int>& giuntiPerMarca, int marca);

// ---- Layout ----

struct GeometriaPiano {
    ui::Rettangolo albero;
    ui::Rettangolo listaPosizioni;
    ui::Rettangolo marca;
};
// For a client area W x H: the tree 0.29 W x 0.59 H at the top left, the
// position list below it (0.39 H high, at 0.61 H), the mark editor 0.7 W
// wide on the right; every product truncated to whole pixels.
GeometriaPiano geometriaPiano(int larghezza, int altezza);

// The mark form's widgets, in the order they are placed.
enum WidgetMarca {
    MARCA_TITOLO = 0,
    MARCA_RIQUADRO,
    MARCA_ETICHETTA_NOME,
    MARCA_NOME,
    MARCA_ETICHETTA_SPECIFICHE,
    MARCA_SPECIFICHE,
    MARCA_ETICHETTA_GRADO,
    MARCA_GRADO,
    MARCA_TRATTAMENTO_0,
    MARCA_TRATTAMENTO_4,
    MARCA_ETICHETTA_LAVORAZIONI,
    MARCA_TRATTAMENTO_1,
    MARCA_TRATTAMENTO_2,
    MARCA_TRATTAMENTO_3,
    MARCA_ETICHETTA_CONDIZIONI,
    MARCA_CONDIZIONI,
    NUMERO_WIDGET_MARCA
};
// Where the mark form's widgets lie on a pane of that size (rows from x 5,
// gaps of 5, a widget that would pass the right edge on a new row). The
// group box gets W - 20 x H - 60, the grade list its open height 200.
std::vector<ui::Rettangolo> disposizioneMarca(int larghezza, int altezza);

// The position form: caption, group box, then label and field of name,
// form, thickness, diameter, material, strength (14 rectangles).
std::vector<ui::Rettangolo> disposizionePosizione(int larghezza, int altezza);

// ---- Editors ----

// The grade items, index = grade.
const std::vector<std::string>& vociGrado();

// The treatment box of type `tipo` ticked: a new treatment of that type is
// appended.
void aggiungiTrattamento(std::vector<Trattamento>& trattamenti, int tipo);
// Cleared: whether a treatment of that type holds a date, a result, a
// supplier or a certificate (the user is asked first), and the removal of
// every treatment of that type, the others keeping their order.
bool trattamentoConDati(const std::vector<Trattamento>& trattamenti, int tipo);
void rimuoviTrattamenti(std::vector<Trattamento>& trattamenti, int tipo);

// The question of a delete button: the translation of `chiave`, " '", the
// name, "'?\n " and the translation of "OPERAZIONE_IRREVERS".
std::string domandaEliminaPiano(const gestoreLingua& lingua, const std::string& chiave,
                                const std::string& nome);

// ---- CE label ----

struct CodiceTraccia {
    std::string prefisso;
    std::string idCommessa;  // year "_" number
    std::string idMarca;
};
// Trimmed; the first character is the prefix; the rest split at "_" with
// empty parts dropped must give exactly three parts. False otherwise.
bool leggiCodiceTraccia(const std::string& testo, CodiceTraccia& codice);
