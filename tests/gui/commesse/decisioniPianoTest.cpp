// What the job plan decides without a window: the tree of a job as data, what
// a tree value opens, flat joint indexes, the plan's panes, the mark and
// position forms' rows, number boxes, treatment boxes and CE-label codes.

#include "gui/commesse/decisioniPiano.h"

#include "jobs/Marca.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Nodo = std::tuple<std::string, int, int, bool>;

// Flattens each node to label, value, parent and open flag, in that order, so one EXPECT_EQ on the
// vectors checks the number and order of nodes as well as their fields.
std::vector<Nodo> comeTuple(const std::vector<NodoAlbero>& nodi) {
    std::vector<Nodo> t;
    for (const NodoAlbero& n : nodi) t.emplace_back(n.etichetta, n.valore, n.genitore, n.rendiVisibile);
    return t;
}

// One integer per node carries its kind: -1 is the root, -2 minus the mark's index is a mark, and
// zero or more is a joint, numbered on across marks without restarting. The parent is a position
// in the node list, not a mark index: before C come the root, A, its three joints and B, so g4 has
// value 3 but parent 6.
TEST(AlberoPiano, NodiDiUnaCommessa) {
    const std::vector<MarcaAlbero> treMarche = {{"A", {"g1", "g2", "g3"}}, {"B", {}}, {"C", {"g4"}}};
    struct Caso {
        const char* nome;
        std::vector<MarcaAlbero> marche;
        // Asks for the marks to be shown expanded. It changes only the last field of the expected
        // nodes, never their order or values.
        bool aperte;
        std::vector<Nodo> attesi;
    };
    // Making a child visible is what opens its parent, so the flag sits on the first child. A
    // carries it whenever there are marks, which opens the root; with open marks g1 and g4 carry
    // it too, while B has no joint to put it on and stays closed.
    const Caso casi[] = {
        {"no marks: the root alone, closed", {}, true, {{"Commessa", -1, -1, false}}},
        {"marks without joints: the root opens",
         {{"A", {}}, {"B", {}}},
         false,
         {{"Commessa", -1, -1, false}, {"A", -2, 0, true}, {"B", -3, 0, false}}},
        {"closed marks",
         treMarche,
         false,
         {{"Commessa", -1, -1, false},
          {"A", -2, 0, true},
          {"g1", 0, 1, false},
          {"g2", 1, 1, false},
          {"g3", 2, 1, false},
          {"B", -3, 0, false},
          {"C", -4, 0, false},
          {"g4", 3, 6, false}}},
        {"open marks: the first joint of each mark with joints",
         treMarche,
         true,
         {{"Commessa", -1, -1, false},
          {"A", -2, 0, true},
          {"g1", 0, 1, true},
          {"g2", 1, 1, false},
          {"g3", 2, 1, false},
          {"B", -3, 0, false},
          {"C", -4, 0, false},
          {"g4", 3, 6, true}}},
    };
    for (const Caso& c : casi) EXPECT_EQ(comeTuple(nodiAlbero("Commessa", c.marche, c.aperte)), c.attesi) << c.nome;
}

TEST(AlberoPiano, MarcheAperteSoloConUnoEsatto) {
    struct Caso {
        bool esiste;
        const char* valore;
        bool atteso;
    };
    // The value is compared whole, with no trimming and no other spelling of true. The last case
    // holds "1" but is marked as not existing, so the text alone is not enough.
    const Caso casi[] = {{true, "1", true},     {true, "0", false},  {true, "true", false},
                         {true, " 1", false},   {true, "1 ", false}, {true, "", false},
                         {false, "1", false}};
    for (const Caso& c : casi) EXPECT_EQ(marcheAperte(c.esiste, c.valore), c.atteso) << "'" << c.valore << "'";
}

TEST(AlberoPiano, ValoreScelto) {
    struct Caso {
        int valore;
        int indice;
        int tipo;
    };
    // A mark's value is undone as -value - 2, so -5 gives index 3. The root does not follow that
    // formula, which would give -1: it has its own index, -2. Joints keep their value as index and
    // are told apart by type 2.
    const Caso casi[] = {{-1, -2, 0}, {-2, 0, 0}, {-5, 3, 0}, {0, 0, 2}, {4, 4, 2}};
    for (const Caso& c : casi) {
        const Apertura a = aperturaDaValore(c.valore);
        EXPECT_EQ(a.indice, c.indice) << c.valore;
        EXPECT_EQ(a.tipo, c.tipo) << c.valore;
    }
}

TEST(AlberoPiano, IndicePiattoAndataERitorno) {
    // Three joints, none, two.
    const std::vector<int> giunti = {3, 0, 2};
    struct Caso {
        int indice;
        bool trovato;
        int marca;
        int giunto;
    };
    // The index is used up mark by mark: 3 passes the three joints of the first mark and the empty
    // second one, landing on joint 0 of the third. The total is 5, so 5 is the first index out of
    // range.
    const Caso casi[] = {{0, true, 0, 0}, {2, true, 0, 2}, {3, true, 2, 0}, {4, true, 2, 1},
                         {5, false, 7, 7}, {-1, false, 7, 7}};
    for (const Caso& c : casi) {
        int m = 7, g = 7;  // left alone when nothing is found
        EXPECT_EQ(giuntoDaIndicePiatto(giunti, c.indice, m, g), c.trovato) << c.indice;
        EXPECT_EQ(m, c.marca) << c.indice;
        EXPECT_EQ(g, c.giunto) << c.indice;
        // Going back is checked only for a joint that was found, since the 7, 7 left by a failure
        // names no mark in this list.
        if (c.trovato) {
            EXPECT_EQ(indicePiatto(giunti, m, g), c.indice);
        }
    }
    // The last joint of a mark counts every joint of the marks before it.
    EXPECT_EQ(indiceUltimoGiunto({3, 2}, 1), 4);
    // Marks after the one asked for do not count: 3 - 1 = 2.
    EXPECT_EQ(indiceUltimoGiunto({3, 0, 2}, 0), 2);
    // A first mark without joints gives 0 - 1 = -1, the same answer as for a negative mark index.
    EXPECT_EQ(indiceUltimoGiunto({0, 1}, 0), -1);
    EXPECT_EQ(indiceUltimoGiunto({3}, -1), -1);
}

TEST(DisposizionePiano, RiquadriTroncati) {
    struct Caso {
        int w, h;
        ui::Rettangolo albero, lista, marca;
    };
    // Each edge is a share of the whole window, cut to an integer on its own, not added up from
    // its neighbours. Remainders can therefore be lost: at 999 wide the mark pane ends at 299 +
    // 699 = 998.
    const Caso casi[] = {
        {1000, 500, {0, 0, 290, 295}, {0, 305, 290, 195}, {300, 0, 700, 500}},
        // 0.29 * 999 = 289.71, 0.59 * 333 = 196.47, 0.61 * 333 = 203.13,
        // 0.39 * 333 = 129.87, 0.3 * 999 = 299.7, 0.7 * 999 = 699.3
        {999, 333, {0, 0, 289, 196}, {0, 203, 289, 129}, {299, 0, 699, 333}},
        {0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Caso& c : casi) {
        const GeometriaPiano g = geometriaPiano(c.w, c.h);
        EXPECT_EQ(g.albero, c.albero) << c.w << "x" << c.h;
        EXPECT_EQ(g.listaPosizioni, c.lista) << c.w << "x" << c.h;
        EXPECT_EQ(g.marca, c.marca) << c.w << "x" << c.h;
    }
}

TEST(DisposizionePiano, SchedaMarcaLarga) {
    const int W = 800, H = 600;
    // The order is part of the result, as callers pick a rectangle by its MARCA_ index. Rows
    // advance by 25, a height of 20 plus a gap of 5, and a box starts 5 after its label: 15 + 200
    // + 5 = 220.
    const std::vector<ui::Rettangolo> attesi = {
        {5, 5, 500, 30},    {5, 40, W - 20, H - 60},                       // caption, group box
        {15, 85, 200, 20},  {220, 85, 200, 20},                            // name
        {15, 110, 200, 20}, {220, 110, 200, 20},                           // requirements
        {15, 135, 200, 20}, {220, 135, 200, 200},                          // grade, open list 200
        {120, 185, 200, 20}, {120, 210, 200, 20}, {120, 235, 200, 20},     // types 0, 4, label
        {160, 260, 200, 20}, {160, 285, 200, 20}, {160, 310, 200, 20},     // types 1, 2, 3
        {15, 360, 500, 20}, {15, 385, 405, 100},                           // conditions
    };
    EXPECT_EQ(disposizioneMarca(W, H), attesi);
    // Too narrow for a label and its box on one row: the box goes below.
    const std::vector<ui::Rettangolo> stretta = disposizioneMarca(300, 600);
    EXPECT_EQ(stretta[MARCA_ETICHETTA_NOME], (ui::Rettangolo{15, 85, 200, 20}));
    // On the label's row the box would end at 220 + 200 = 420, beyond the width of 300. It moves
    // one row down, 85 + 25 = 110, and starts at x 5 rather than under the label's 15.
    EXPECT_EQ(stretta[MARCA_NOME], (ui::Rettangolo{5, 110, 200, 20}));
}

TEST(DisposizionePiano, SchedaPosizioneLarga) {
    const int W = 700, H = 400;
    // The boxes 300 high still advance the rows by only 25, so their rectangles overlap the rows
    // below: the one at 110 is followed by a row at 135.
    const std::vector<ui::Rettangolo> attesi = {
        {5, 5, 500, 30},     {5, 40, W - 20, H - 60},  {15, 85, 150, 20},  {170, 85, 350, 20},
        {15, 110, 150, 20},  {170, 110, 350, 300},     {15, 135, 150, 20}, {170, 135, 50, 20},
        {15, 160, 150, 20},  {170, 160, 50, 20},       {15, 185, 150, 20}, {170, 185, 350, 300},
        {15, 210, 150, 20},  {170, 210, 350, 20}};
    EXPECT_EQ(disposizionePosizione(W, H), attesi);
}

TEST(EditorPiano, TrattamentiPerTipo) {
    auto tipi = [](const std::vector<Trattamento>& t) {
        std::vector<int> v;
        for (const Trattamento& x : t) v.push_back(x.tipo);
        return v;
    };
    std::vector<Trattamento> t;
    // The same type may be added more than once. Removing type 2 then takes out all three entries
    // and keeps the others in their order, 0 and 3.
    for (int tipo : {2, 0, 2, 2, 3}) aggiungiTrattamento(t, tipo);
    // Both use -1 for "none", because 0 is a real certificate index.
    EXPECT_EQ(t.back().data, -1);
    EXPECT_EQ(t.back().indiceCert, -1);
    EXPECT_TRUE(t.back().esito.empty());
    EXPECT_TRUE(t.back().id_fornitore.empty());
    rimuoviTrattamenti(t, 2);
    EXPECT_EQ(tipi(t), (std::vector<int>{0, 3}));

    // Which removals hold something worth a question.
    struct Caso {
        const char* nome;
        Trattamento t;
        bool conDati;
    };
    Trattamento vuoto;
    vuoto.tipo = 1;
    // Each copy differs from the empty treatment in one field, so each field is shown to be enough
    // by itself.
    Trattamento conData = vuoto, conEsito = vuoto, conFornitore = vuoto, conCert = vuoto, altroTipo = vuoto;
    conData.data = 1400000000;
    conEsito.esito = "Positivo";
    conFornitore.id_fornitore = "7";
    conCert.indiceCert = 0;
    altroTipo.tipo = 4;
    altroTipo.esito = "Positivo";
    const Caso casi[] = {{"empty", vuoto, false},          {"date", conData, true},
                         {"result", conEsito, true},       {"supplier", conFornitore, true},
                         {"certificate 0", conCert, true}, {"data of another type", altroTipo, false}};
    // The empty treatment of type 1 comes first, so the search must go on past it to find the one
    // with data.
    for (const Caso& c : casi) EXPECT_EQ(trattamentoConDati({vuoto, c.t}, 1), c.conDati) << c.nome;
}

TEST(TracciaCE, CodiciLetti) {
    struct Caso {
        const char* testo;
        bool valido;
        const char* prefisso;
        const char* commessa;
        const char* marca;
    };
    // Outer blanks are dropped, the first character is the prefix in its own case, and the rest is
    // split at underscores with empty pieces ignored. Exactly three pieces must remain: the first
    // two are joined again as the job, the third is the mark. "M_2013_5_7_" passes with 2013, 5
    // and 7, while "M2013_5_7_1" has four. Pieces stay text, so "07" keeps its zero.
    const Caso casi[] = {
        {"M2013_5_7", true, "M", "2013_5", "7"},
        {"  \tM2013_5_7 \r\n", true, "M", "2013_5", "7"},
        {"M2013__5_7", true, "M", "2013_5", "7"},
        {"m2013_5_07", true, "m", "2013_5", "07"},
        {"X2013_5_7", true, "X", "2013_5", "7"},
        {"M_2013_5_7_", true, "M", "2013_5", "7"},
        {"M2013_5", false, "", "", ""},
        {"M2013_5_7_1", false, "", "", ""},
        {"M", false, "", "", ""},
        {"   ", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Caso& c : casi) {
        // A new object for each case, so the empty fields expected after a refusal show that no
        // partial code was written.
        CodiceTraccia codice;
        EXPECT_EQ(leggiCodiceTraccia(c.testo, codice), c.valido) << "'" << c.testo << "'";
        EXPECT_EQ(codice.prefisso, c.prefisso) << c.testo;
        EXPECT_EQ(codice.idCommessa, c.commessa) << c.testo;
        EXPECT_EQ(codice.idMarca, c.marca) << c.testo;
    }
}

}  // namespace
