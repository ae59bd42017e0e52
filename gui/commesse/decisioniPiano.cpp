/*
 * Works out the plan's tree, panes, forms and codes from plain values, without keeping anything
 * between calls. Tree values carry the meaning: nodiAlbero assigns them, aperturaDaValore tells
 * marks from joints by their sign, and the flat index functions turn a joint's value into mark and
 * joint, provided the counts come in the same mark order as the tree. The form layouts are vectors
 * in placing order, so a rectangle's index is what identifies its widget. The treatment functions
 * alter the caller's vector in place.
 */
#include "gui/commesse/decisioniPiano.h"

#include "core/gestoreLingua.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "jobs/Marca.h"
#include "platform/ui/PosizionatoreRighe.h"

#include <algorithm>

// ---------------------------------------------------------------- tree

std::vector<NodoAlbero> nodiAlbero(const std::string& radice, const std::vector<MarcaAlbero>& marche,
                                   bool aperte) {
    std::vector<NodoAlbero> nodi;
    std::size_t totale = 1 + marche.size();
    for (const MarcaAlbero& m : marche) totale += m.giunti.size();
    nodi.reserve(totale);
    nodi.push_back({radice, -1, -1, false});
    int contatore = 0;
    // Marks with 2 and 1 joints give: root at 0; mark -2 at 1, with joints 0 and 1; mark -3 at 4,
    // with joint 2. Parents are list positions, while joint values count joints alone.
    for (std::size_t i = 0; i < marche.size(); ++i) {
        const int nodoMarca = static_cast<int>(nodi.size());
        nodi.push_back({marche[i].nome, -2 - static_cast<int>(i), 0, i == 0});
        for (std::size_t g = 0; g < marche[i].giunti.size(); ++g)
            nodi.push_back({marche[i].giunti[g], contatore++, nodoMarca, aperte && g == 0});
    }
    return nodi;
}

bool marcheAperte(bool esiste, const std::string& valore) { return esiste && valore == "1"; }

// The root is tested first because the mark formula would turn -1 into index -1, not the -2 given
// here. Value -3 opens mark 1, value 4 opens joint 4; type 1 does not come from the tree.
Apertura aperturaDaValore(int valore) {
    if (valore == -1) return {-2, 0};
    if (valore < -1) return {-2 - valore, 0};
    return {valore, 2};
}

bool giuntoDaIndicePiatto(const std::vector<int>& giuntiPerMarca, int indice, int& marca, int& giunto) {
    if (indice < 0) return false;
    int primo = 0;
    for (std::size_t m = 0; m < giuntiPerMarca.size(); ++m) {
        // With counts 2, 0 and 3, index 4 is past the first two marks (both end at 2) and below 5,
        // so it is joint 4 - 2 = 2 of mark 2.
        if (indice < primo + giuntiPerMarca[m]) {
            marca = static_cast<int>(m);
            giunto = indice - primo;
            return true;
        }
        primo += giuntiPerMarca[m];
    }
    return false;
}

// The joint number is added unchecked, and indiceUltimoGiunto relies on that to pass one past the
// last. With counts 2, 0, 3, joint 1 of mark 2 is 3.
int indicePiatto(const std::vector<int>& giuntiPerMarca, int marca, int giunto) {
    int primo = 0;
    for (int m = 0; m < marca && m < static_cast<int>(giuntiPerMarca.size()); ++m) primo += giuntiPerMarca[m];
    return primo + giunto;
}

int indiceUltimoGiunto(const std::vector<int>& giuntiPerMarca, int marca) {
    if (marca < 0 || marca >= static_cast<int>(giuntiPerMarca.size())) return -1;
    // For a mark without joints this is the last joint of the marks before it: counts 2, 0, 3 and
    // mark 1 give 2 + 0 - 1 = 1.
    return indicePiatto(giuntiPerMarca, marca, giuntiPerMarca[marca]) - 1;
}

// ---------------------------------------------------------------- layout

GeometriaPiano geometriaPiano(int larghezza, int altezza) {
    const double w = larghezza;
    const double h = altezza;
    GeometriaPiano g;
    g.albero = {0, 0, static_cast<int>(0.29 * w), static_cast<int>(0.59 * h)};
    // Each product is truncated by itself, so the panes don't meet exactly: in a height of 810 the
    // tree ends at 477 and the list runs from 494 to 809.
    g.listaPosizioni = {0, static_cast<int>((1 - 0.39) * h), static_cast<int>(0.29 * w),
                        static_cast<int>(0.39 * h)};
    g.marca = {static_cast<int>((1 - 0.7) * w), 0, static_cast<int>(0.7 * w), altezza};
    return g;
}

namespace {

// The caption and the group box that open both forms; the group box takes
// 40 in the flow and then frames the rows below.
void intestazione(ui::PosizionatoreRighe& righe, std::vector<ui::Rettangolo>& r, int larghezza, int altezza) {
    r.push_back(righe.piazza(500, 30));
    righe.nuovaRiga();
    ui::Rettangolo riquadro = righe.piazza(larghezza - 20, 40);
    // Changed in the copy, after placing: at its full height in the flow the box would push the
    // rows below itself instead of around them.
    riquadro.altezza = altezza - 60;
    r.push_back(riquadro);
    righe.nuovaRiga();
}

}  // namespace

std::vector<ui::Rettangolo> disposizioneMarca(int larghezza, int altezza) {
    std::vector<ui::Rettangolo> r;
    r.reserve(NUMERO_WIDGET_MARCA);
    ui::PosizionatoreRighe righe({0, 0, larghezza, altezza}, 5);
    intestazione(righe, r, larghezza, altezza);
    auto riga = [&](int rientro, std::initializer_list<std::pair<int, int>> celle) {
        // The indent takes room in the row but is not stored, so that the vector holds widgets
        // only and its indexes match WidgetMarca. An empty cell list leaves a blank row.
        righe.piazza(rientro, 20);
        for (const auto& c : celle) r.push_back(righe.piazza(c.first, c.second));
        righe.nuovaRiga();
    };
    riga(5, {{200, 20}, {200, 20}});  // name
    riga(5, {{200, 20}, {200, 20}});  // component requirements
    riga(5, {{200, 20}, {200, 20}});  // grade
    // back() is the last rectangle stored, so this must directly follow the grade row.
    r.back().altezza = 200;           // the grade list drops down to 200
    riga(0, {});
    // From here the order is that of WidgetMarca, not of the type numbers: boxes 0 and 4, the
    // label, then boxes 1, 2 and 3. Moving a row means moving its enum value too.
    riga(110, {{200, 20}});  // heat treatment
    riga(110, {{200, 20}});  // mechanical treatment
    riga(110, {{200, 20}});  // subsequent work
    riga(150, {{200, 20}});  // sand blasting
    riga(150, {{200, 20}});  // galvanising
    riga(150, {{200, 20}});  // painting
    riga(0, {});
    riga(5, {{500, 20}});   // conditions label
    riga(5, {{405, 100}});  // conditions box
    return r;
}

std::vector<ui::Rettangolo> disposizionePosizione(int larghezza, int altezza) {
    std::vector<ui::Rettangolo> r;
    r.reserve(14);
    ui::PosizionatoreRighe righe({0, 0, larghezza, altezza}, 5);
    intestazione(righe, r, larghezza, altezza);
    const int campi[6] = {350, 350, 50, 50, 350, 350};
    // Row i stores its label at 2 + 2i and its field at 3 + 2i: the material, i = 4, is at 10 and
    // 11.
    for (int i = 0; i < 6; ++i) {
        righe.piazza(5, 20);
        r.push_back(righe.piazza(150, 20));
        r.push_back(righe.piazza(campi[i], 20));
        // The form and material lists drop down to 300.
        if (i == 1 || i == 4) r.back().altezza = 300;
        righe.nuovaRiga();
    }
    return r;
}

// ---------------------------------------------------------------- editors

const std::vector<std::string>& vociGrado() {
    // The escapes are single bytes, so these texts are not UTF-8. The space after each one also
    // ends it: a hex digit there would be read as part of the escape.
    static const std::vector<std::string> voci = {
        "non definito", "P1 (classe di corrosivit\xE0 C1 - C2)", "P2 (classe di corrosivit\xE0 C3 - C4)",
        "P3 (classe di corrosivit\xE0 C5I \x96 C5M - Im)"};
    return voci;
}

// Existing treatments of the type are not looked for, so a second call adds a second one;
// rimuoviTrattamenti takes out both.
void aggiungiTrattamento(std::vector<Trattamento>& trattamenti, int tipo) {
    Trattamento t;
    t.tipo = tipo;
    trattamenti.push_back(t);
}

bool trattamentoConDati(const std::vector<Trattamento>& trattamenti, int tipo) {
    // "Nothing entered" is a date of -1, empty texts and a negative certificate; certificate 0 is
    // a real one and counts as data.
    return std::any_of(trattamenti.begin(), trattamenti.end(), [tipo](const Trattamento& t) {
        return t.tipo == tipo &&
               (t.data != -1 || !t.esito.empty() || !t.id_fornitore.empty() || t.indiceCert >= 0);
    });
}

void rimuoviTrattamenti(std::vector<Trattamento>& trattamenti, int tipo) {
    // Erasing shifts the later treatments, so pointers into this vector, such as those from
    // trattamentoScelto, must be looked up again afterwards.
    trattamenti.erase(std::remove_if(trattamenti.begin(), trattamenti.end(),
                                     [tipo](const Trattamento& t) { return t.tipo == tipo; }),
                      trattamenti.end());
}

std::string domandaEliminaPiano(const gestoreLingua& lingua, const std::string& chiave,
                                const std::string& nome) {
    return lingua.traduci(chiave) + " '" + nome + "'?\n " + lingua.traduci("OPERAZIONE_IRREVERS");
}

// ---------------------------------------------------------------- CE label

bool leggiCodiceTraccia(const std::string& testo, CodiceTraccia& codice) {
    std::string pulito = testo;
    rimuoviSpazi(pulito);
    // Needed before substr(1), which throws on an empty string.
    if (pulito.empty()) return false;
    std::vector<std::string> parti;
    dividiStringa(pulito.substr(1), parti, "_", true);
    if (parti.size() != 3) return false;
    // "M12_7_3" gives prefix "M", job "12_7" and mark "3". The output is written only here, so a
    // refused text leaves it as it was.
    codice.prefisso = pulito.substr(0, 1);
    codice.idCommessa = parti[0] + "_" + parti[1];
    codice.idMarca = parti[2];
    return true;
}
