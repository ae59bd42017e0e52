/*
 * Answers the job window's questions from values alone, without holding any state between calls.
 * The toolbar and state functions turn a moment of the job into enabled flags, and when a state
 * refuses a change, the list of states that would allow it becomes the refusal text. The pane
 * functions read a fixed table of steps for each pane and run it through a row placer, giving
 * slots in the pane's own coordinates. The same widget keys link those slots to the state table,
 * so renaming a key in one table means renaming it in the other. Job questions and the linking of
 * a new non-conformity to its job complete the set.
 */
#include "gui/commesse/decisioniCommessa.h"

#include "core/gestoreLingua.h"
#include "gui/commesse/decisioniCopertina.h"
#include "gui/comune/decisioniRegistri.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "welding/tipiControllo.h"

#include <limits>

// Three panes share one selector entry, and each of the other five has its own. NUMERO_PANNELLI or
// a value outside the enum gives -1, which is no entry of the selector, so callers can tell it
// from page 0, the cover.
int paginaDelPannello(PannelloCommessa pannello) {
    switch (pannello) {
    case PANNELLO_DOCUMENTI:
    case PANNELLO_MODULI:
    case PANNELLO_NC: return PAGINA_DOCUMENTI_MODULI;
    case PANNELLO_CERT_COLATA: return PAGINA_REG_POSIZIONI;
    case PANNELLO_REGISTRO_GIUNTI: return PAGINA_REG_GIUNTI;
    case PANNELLO_CONTROLLI_VT: return PAGINA_CONTROLLI_VT;
    case PANNELLO_CONTROLLI_CND: return PAGINA_CONTROLLI_CND;
    case PANNELLO_TRATTAMENTI: return PAGINA_REG_MARCHE;
    default: return -1;
    }
}

// ---------------------------------------------------------------- toolbar

std::array<bool, numeroPulsantiCommessa> pulsantiAbilitati(const StatoToolbarCommessa& stato) {
    std::array<bool, numeroPulsantiCommessa> abilitati{};
    // The array starts all false and each step only adds buttons, so an early return leaves
    // everything after it disabled.
    abilitati[0] = abilitati[2] = true;
    if (!stato.commessaAperta) return abilitati;
    abilitati[1] = abilitati[3] = abilitati[13] = true;
    // Being archived is tested together with the page, before any current record is looked at, so
    // a mark that is still current cannot bring buttons 4 to 12 back.
    if (stato.pagina != PAGINA_PIANO || stato.archiviata) return abilitati;
    abilitati[4] = true;
    // The three current records are tested independently. On the plan page of an open job in state
    // 1 with a mark but no position or joint, buttons 0 to 7, 10 and 13 are on, while 8, 9, 11 and
    // 12 stay off.
    if (stato.marcaCorrente) abilitati[5] = abilitati[6] = abilitati[7] = abilitati[10] = true;
    if (stato.posizioneCorrente) abilitati[8] = abilitati[9] = true;
    if (stato.giuntoCorrente) abilitati[11] = abilitati[12] = true;
    return abilitati;
}

// ---------------------------------------------------------------- states

const std::vector<VoceStato>& tabellaStati() {
    // States: 0 planning, 1 recording of work, 2 issue of documents,
    // 3 archived.
    static const std::vector<VoceStato> tabella = {
        {PANNELLO_MODULI, "BLANC_PDF/Riesame_REQUISITI", "1100"},
        {PANNELLO_MODULI, "CONTR_PRELAVOR_MAT_Blanc", "1100"},
        {PANNELLO_MODULI, "PIANO_Saldatura_Blanc", "1100"},
        {PANNELLO_MODULI, "PIANO_CONTR_FABBR_Blanc", "1100"},
        {PANNELLO_MODULI, "PDF_COMPIL/Riesame_REQUISITI", "1111"},
        {PANNELLO_MODULI, "Riassunto_Commessa", "0111"},
        {PANNELLO_MODULI, "PIANO_Saldatura", "0011"},
        {PANNELLO_MODULI, "PIANO_CONTR_FABBR", "0011"},
        {PANNELLO_MODULI, "MARC_CE", "00EE"},
        {PANNELLO_MODULI, "BTN_DICH_CONF", "00EE"},

        {PANNELLO_DOCUMENTI, "CARICA", "1110"},
        {PANNELLO_DOCUMENTI, "+", "1110"},

        {PANNELLO_CERT_COLATA, "CARICA", "0110"},
        {PANNELLO_CERT_COLATA, "+", "0110"},
        {PANNELLO_CERT_COLATA, "FORNITORE/mater", "0110"},
        {PANNELLO_CERT_COLATA, "DDT/codicelotto", "0110"},
        {PANNELLO_CERT_COLATA, "certCOLATA", "0110"},
        {PANNELLO_CERT_COLATA, "registro:+", "0110"},
        {PANNELLO_CERT_COLATA, "Carica", "0110"},
        {PANNELLO_CERT_COLATA, "VEDI", "0111"},

        {PANNELLO_REGISTRO_GIUNTI, "addetto", "0110"},
        {PANNELLO_REGISTRO_GIUNTI, "data_esecuzione", "0110"},
        {PANNELLO_REGISTRO_GIUNTI, "lottoMatDapp", "0110"},
        {PANNELLO_REGISTRO_GIUNTI, "note", "0110"},
        {PANNELLO_REGISTRO_GIUNTI, "registro:+", "0110"},
        {PANNELLO_REGISTRO_GIUNTI, "Carica", "0110"},
        {PANNELLO_REGISTRO_GIUNTI, "VEDI", "0111"},

        {PANNELLO_CONTROLLI_VT, "add_contrVT", "0110"},
        {PANNELLO_CONTROLLI_VT, "dataVT", "0110"},
        {PANNELLO_CONTROLLI_VT, "esitoVT", "0110"},
        {PANNELLO_CONTROLLI_VT, "noteVT", "0110"},
        {PANNELLO_CONTROLLI_VT, "dataR", "0110"},
        {PANNELLO_CONTROLLI_VT, "esitoR", "0110"},
        {PANNELLO_CONTROLLI_VT, "registro:+", "0110"},
        {PANNELLO_CONTROLLI_VT, "Carica", "0110"},
        {PANNELLO_CONTROLLI_VT, "VEDI", "0111"},

        {PANNELLO_CONTROLLI_CND, "NOME*:1", "0110"},
        {PANNELLO_CONTROLLI_CND, "NOME*:2", "0110"},
        {PANNELLO_CONTROLLI_CND, "CND", "0110"},
        {PANNELLO_CONTROLLI_CND, "add_contrCND", "0110"},
        {PANNELLO_CONTROLLI_CND, "dataCND", "0110"},
        {PANNELLO_CONTROLLI_CND, "esitoCND", "0110"},
        {PANNELLO_CONTROLLI_CND, "noteCND", "0110"},
        {PANNELLO_CONTROLLI_CND, "verbCND", "0110"},
        {PANNELLO_CONTROLLI_CND, "dataR", "0110"},
        {PANNELLO_CONTROLLI_CND, "esitoR", "0110"},
        {PANNELLO_CONTROLLI_CND, "verbRipCND", "0110"},
        {PANNELLO_CONTROLLI_CND, "registro:+", "0110"},

        {PANNELLO_TRATTAMENTI, "CARICA", "0110"},
        {PANNELLO_TRATTAMENTI, "+", "0110"},
        {PANNELLO_TRATTAMENTI, "DATA", "0110"},
        {PANNELLO_TRATTAMENTI, "esitoTRAT", "0110"},
        {PANNELLO_TRATTAMENTI, "certifTRAT", "0110"},
        {PANNELLO_TRATTAMENTI, "registro:+", "0110"},
    };
    // The table is built on the first call and shared by reference afterwards. Each state string
    // needs its four characters, since it is indexed by state number without a length check. The
    // non-conformity pane has no row here, so its widgets get no verdict from the state.
    return tabella;
}

// A linear search in which the first row matching both pane and key decides, so a key should
// appear once per pane. The result has three values: on, off, and no verdict.
std::optional<bool> abilitatoPerStato(PannelloCommessa pannello, const std::string& chiave, int stato,
                                      bool uso1090) {
    // The range test must come before the search, because the state is used directly as an index
    // into a four-character string.
    if (stato < 0 || stato > 3) return std::nullopt;
    for (const VoceStato& voce : tabellaStati()) {
        // The pane has to be compared as well, since keys such as "CARICA" and "registro:+" occur
        // in several panes. The comparison is case-sensitive: on the heat certificates pane
        // "CARICA" and "Carica" are two different widgets.
        if (voce.pannello != pannello || chiave != voce.chiave) continue;
        const char valore = voce.stati[stato];
        // With "00EE", as for MARC_CE, state 2 gives the value of uso1090, while state 0 gives
        // false whatever the flag is.
        if (valore == 'E') return uso1090;
        return valore == '1';
    }
    // No verdict is not the same as disabled. "Nc_Commessa", for example, has a slot in the layout
    // but no row in the table, and ends here.
    return std::nullopt;
}

// Asks the table once per state, in ascending order, and counts a missing verdict as not enabled.
// "Riassunto_Commessa" with "0111" gives 1, 2, 3; MARC_CE without the EN 1090 flag gives an empty
// list, as does a key the table does not name.
std::vector<int> statiCheAbilitano(PannelloCommessa pannello, const std::string& chiave, bool uso1090) {
    std::vector<int> stati;
    for (int stato = 0; stato <= statoArchiviata; ++stato)
        if (abilitatoPerStato(pannello, chiave, stato, uso1090).value_or(false)) stati.push_back(stato);
    return stati;
}

// Meant to take the list made by statiCheAbilitano; the states are named in the order given.
std::string motivoRifiutoPerStato(const gestoreLingua& lingua, const std::string& chiave,
                                  const std::vector<int>& stati) {
    std::string testo = lingua.traduci(chiave);
    // Leaves before the second line and the closing full stop are added, so the translated text
    // stands exactly as it is.
    if (stati.empty()) return testo;
    const std::vector<std::string>& nomi = chiaviStatiCommessa();
    testo += "\n" + lingua.traduci("STATI_CHE_CONSENTONO") + " ";
    for (std::size_t i = 0; i < stati.size(); ++i) {
        // The last name is joined by the translated "or", the earlier ones by a comma. With three
        // states, i = 1 tests 2 < 3 and gives ", ", while i = 2 tests 3 < 3 and gives the "or";
        // with two states only the "or" appears.
        if (i > 0) testo += i + 1 < stati.size() ? ", " : " " + lingua.traduci("O_STATO") + " ";
        // The state number is the index into the name keys, so those must stay in state order. A
        // number outside 0 to 3 makes at() throw std::out_of_range.
        testo += lingua.traduci(nomi.at(static_cast<std::size_t>(stati[i])));
    }
    return testo + ".";
}

// ---------------------------------------------------------------- geometry

GeometriaCommessa geometriaCommessa(int W, int H) {
    // The module, document and non-conformity panes have fixed heights, and the last two take the
    // width left over, so they need W above 500. With W = 1200 they are 700 wide and end at 1190,
    // where the full-page rectangle (10 + 1180) ends too.
    GeometriaCommessa g;
    g.selettore = {0, 50, W, H - 55};
    g.moduli = {10, 80, 480, 300};
    g.documenti = {490, 80, W - 500, 300};
    g.nc = {490, 390, W - 500, 220};
    g.pagina = {10, 80, W - 20, H - 90};
    return g;
}

// The five register panes fall to the default and share one rectangle, which works because
// paginaDelPannello gives each its own selector entry. The three panes of the documents page need
// separate rectangles, as they are seen together.
ui::Rettangolo rettangoloPannello(const GeometriaCommessa& g, PannelloCommessa pannello) {
    switch (pannello) {
    case PANNELLO_MODULI: return g.moduli;
    case PANNELLO_DOCUMENTI: return g.documenti;
    case PANNELLO_NC: return g.nc;
    default: return g.pagina;
    }
}

// ---------------------------------------------------------------- layout

namespace {

// One step of a pane's layout table.
struct Passo {
    // POSTO places widgets and yields a slot, VUOTO uses up space without yielding one, A_CAPO
    // ends the row. For RICOMINCIA the fields larghezza and altezza carry the new horizontal and
    // vertical gaps, not a size.
    enum Tipo { POSTO, VUOTO, A_CAPO, RICOMINCIA } tipo;
    std::vector<std::string> chiavi;
    int larghezza = 0;
    int altezza = 20;
    int altezzaWidget = 0;
    std::vector<int> colonne;
};

// The row is reckoned with a height of 20 whatever altezzaWidget says, so a drop-down list 200
// high when open does not push the following rows down.
Passo posto(std::string chiave, int larghezza, int altezzaWidget = 0) {
    return {Passo::POSTO, {std::move(chiave)}, larghezza, 20, altezzaWidget, {}};
}
// Gives one cell to several widgets, which therefore lie on top of each other; a single POSTO step
// lists all their keys.
Passo condiviso(std::vector<std::string> chiavi, int larghezza, int altezzaWidget) {
    return {Passo::POSTO, std::move(chiavi), larghezza, 20, altezzaWidget, {}};
}
// Unlike the other slots, a grid has its real height in the cell, so the rows after it start below
// it.
Passo griglia(std::string chiave, int larghezza, int altezza, std::vector<int> colonne) {
    return {Passo::POSTO, {std::move(chiave)}, larghezza, altezza, 0, std::move(colonne)};
}
// Serves as an indent or to skip a column within a row, and, when alone on a row, as vertical
// space.
Passo vuoto(int larghezza, int altezza = 20) { return {Passo::VUOTO, {}, larghezza, altezza, 0, {}}; }
Passo aCapo() { return {Passo::A_CAPO, {}, 0, 0, 0, {}}; }
// The layout starts again at the pane's top-left with these gaps.
Passo ricomincia(int gx, int gy) { return {Passo::RICOMINCIA, {}, gx, gy, 0, {}}; }

// The steps of a pane in reading order, with the gaps the placer starts from; a RICOMINCIA step
// can replace those gaps midway.
struct Tabella {
    int gx;
    int gy;
    std::vector<Passo> passi;
};

// The two group boxes are placed first, as cells only 20 high with a frame of 280, and the restart
// then lays the buttons over them from the same corner. Without it the buttons would start below
// the boxes' row. The left column has four buttons and the right one seven, so the last three rows
// hold the left place with an empty slot.
Tabella tabellaModuli() {
    return {10, 10, {
        posto("BLANC_PDF", 220, 280), posto("PDF_COMPIL", 220, 280), aCapo(),
        ricomincia(30, 10),
        vuoto(10), aCapo(),
        posto("BLANC_PDF/Riesame_REQUISITI", 190), posto("PDF_COMPIL/Riesame_REQUISITI", 190), aCapo(),
        posto("CONTR_PRELAVOR_MAT_Blanc", 190), posto("MARC_CE", 190), aCapo(),
        posto("PIANO_Saldatura_Blanc", 190), posto("BTN_DICH_CONF", 190), aCapo(),
        posto("PIANO_CONTR_FABBR_Blanc", 190), posto("PIANO_Saldatura", 190), aCapo(),
        vuoto(190), posto("PIANO_CONTR_FABBR", 190), aCapo(),
        vuoto(190), posto("Riassunto_Commessa", 190), aCapo(),
        vuoto(190), posto("Nc_Commessa", 190), aCapo(),
    }};
}

// The grid columns follow the row above, gaps of 5 included: CARICA and file take 50 + 5 + 205 + 5
// = 265, and TIPO with the "+" takes 140 + 5 + 20 = 165. Changing a width in that row means
// changing the column too.
Tabella tabellaDocumenti() {
    return {5, 5, {
        vuoto(5, 5), aCapo(),
        posto("CARICA", 50), posto("file", 205), posto("TIPO", 140, 200), posto("+", 20), aCapo(),
        griglia("griglia", 430, 230, {265, 165}), aCapo(),
        posto("_*_CANC-canc,v-vediDOC", 430), aCapo(),
    }};
}

Tabella tabellaNC() {
    return {5, 5, {
        posto("nonConformita", 200), aCapo(),
        griglia("griglia", 430, 160, {200, 230}), aCapo(),
        posto("_*_V_per_visualiz", 430), aCapo(),
    }};
}

// Two sections with a grid each: the upper one has the plain names, the register below has the
// "registro:" prefix, which keeps the keys distinct within the pane. Each register column is its
// edit widget's width plus the gap, such as 215 + 5 = 220 for NOME_POS.
Tabella tabellaCertColata() {
    return {5, 5, {
        posto("CERT_COLATA_DISPON", 500), aCapo(),
        posto("CARICA", 50), posto("file", 730), posto("+", 50), aCapo(),
        griglia("griglia", 840, 150, {55, 735}), aCapo(),
        posto("_*_CANC-elimina,v-visualizza", 800), aCapo(),
        vuoto(200, 10), aCapo(),
        posto("REG_POSIZIONI", 800), aCapo(),
        posto("NOME_POS", 215), posto("tipo fornitura", 150, 200),
        condiviso({"FORNITORE/mater", "FORNITORE/mater:2"}, 160, 200),
        condiviso({"DDT/codicelotto", "DDT/codicelotto:2"}, 160, 200),
        posto("certCOLATA", 80, 200), posto("registro:+", 50), aCapo(),
        griglia("registro:griglia", 840, 210, {220, 155, 165, 165, 85}), aCapo(),
        posto("_*_CANC-modificare piu righe", 800), aCapo(),
        posto("CARICA_QUI_REG_PRELAV_POS_COMPILATO", 250), posto("Carica", 50), posto("registro:file", 475),
        posto("VEDI", 50), aCapo(),
    }};
}

// There is one grid here, yet it is a register and so bears the "registro:" name; looking up
// "griglia" on this pane finds nothing. The columns are again widget plus gap: 150 gives 155, 110
// gives 115, 235 gives 240.
Tabella tabellaRegistroGiunti() {
    return {5, 5, {
        posto("registro_giunti_commessa", 200), aCapo(),
        posto("giunto", 150), posto("addetto", 150, 200), posto("data_esecuzione", 110),
        posto("lottoMatDapp", 150, 200), posto("note", 235), posto("registro:+", 20), aCapo(),
        griglia("registro:griglia", 840, 430, {155, 155, 115, 155, 240}), aCapo(),
        posto("_*_CANC-modificare piu righe", 600), aCapo(),
        vuoto(50), aCapo(),
        posto("CARICA_QUI_REG_GS_COMPILATO", 250), posto("Carica", 50), posto("registro:file", 475),
        posto("VEDI", 50), aCapo(),
    }};
}

// The ten edit widgets add up to 880, and their nine gaps of 5 bring the row to 925, the width of
// the grid. The grid therefore fits beside them only in a pane with at least 925 + 5 + 925 = 1855
// free.
Tabella tabellaControlliVT() {
    return {5, 5, {
        posto("Reg_VT_OBL_100%", 600), aCapo(),
        posto("NOME*", 185), posto("wps_exc", 100), posto("VT", 55), posto("add_contrVT", 100, 200),
        posto("dataVT", 80), posto("esitoVT", 80, 200), posto("noteVT", 100), posto("dataR", 80),
        posto("esitoR", 80, 200), posto("registro:+", 20),
        // No line break: the grid follows on the row when it fits.
        griglia("registro:griglia", 925, 430, {190, 105, 60, 105, 85, 85, 105, 85, 85}), aCapo(),
        posto("_*_CANC-modificare piu righe", 600), aCapo(),
        vuoto(50), aCapo(),
        posto("CARICA_QUI_REG_CND_COMPILATO", 300), posto("Carica", 50), posto("registro:file", 510),
        posto("VEDI", 50), aCapo(),
    }};
}

// NOME*:1 and NOME*:2 stand over the same first column, hence its width of 95 + 5 + 95 + 5 = 200.
// The other columns match one widget each.
Tabella tabellaControlliCND() {
    return {5, 5, {
        posto("VERB_CND", 500), aCapo(),
        posto("CARICA", 50), posto("file", 855), posto("+", 50), aCapo(),
        griglia("griglia", 965, 150, {55, 860}), aCapo(),
        posto("_*_CANC-elimina,v-visualizza", 800), aCapo(),
        vuoto(200, 10), aCapo(),
        posto("Reg_CND_RICH_WPS", 600), aCapo(),
        posto("NOME*:1", 95, 300), posto("NOME*:2", 95, 300), posto("wps_exc", 75), posto("CND", 45, 200),
        posto("add_contrCND", 85, 200), posto("dataCND", 70), posto("esitoCND", 70, 200),
        posto("noteCND", 70), posto("verbCND", 70, 200), posto("dataR", 70), posto("esitoR", 70, 200),
        posto("verbRipCND", 70, 200), posto("registro:+", 20),
        // No line break: the grid follows on the row when it fits.
        griglia("registro:griglia", 965, 220, {200, 80, 50, 90, 75, 75, 75, 75, 75, 75, 75}), aCapo(),
        posto("_*_CANC-eliminare", 600), aCapo(),
    }};
}

// NOME_MAR, NOME_TRAT and FORNITORE have slots here but no row in the state table, so
// abilitatoPerStato returns no verdict for them.
Tabella tabellaTrattamenti() {
    return {5, 5, {
        posto("CERT_DISPON", 500), aCapo(),
        posto("CARICA", 50), posto("file", 730), posto("+", 50), aCapo(),
        griglia("griglia", 840, 150, {55, 735}), aCapo(),
        posto("_*_CANC-elimina,v-visualizza", 800), aCapo(),
        vuoto(200, 10), aCapo(),
        posto("TRATTAM_RICH_MARCHE", 800), aCapo(),
        posto("NOME_MAR", 110), posto("NOME_TRAT", 170), posto("DATA", 110), posto("esitoTRAT", 125),
        posto("FORNITORE", 125, 200), posto("certifTRAT", 125, 200), posto("registro:+", 50), aCapo(),
        griglia("registro:griglia", 840, 220, {115, 175, 115, 125, 125, 125}), aCapo(),
        posto("_*_CANC-modificare piu righe", 800), aCapo(),
    }};
}

// A value without a case gets an empty table, so disponiPannello returns no slots for it. A new
// pane needs a case here and in paginaDelPannello, and one in rettangoloPannello unless it fills
// the page.
Tabella tabellaPannello(PannelloCommessa pannello) {
    switch (pannello) {
    case PANNELLO_MODULI: return tabellaModuli();
    case PANNELLO_DOCUMENTI: return tabellaDocumenti();
    case PANNELLO_NC: return tabellaNC();
    case PANNELLO_CERT_COLATA: return tabellaCertColata();
    case PANNELLO_REGISTRO_GIUNTI: return tabellaRegistroGiunti();
    case PANNELLO_CONTROLLI_VT: return tabellaControlliVT();
    case PANNELLO_CONTROLLI_CND: return tabellaControlliCND();
    case PANNELLO_TRATTAMENTI: return tabellaTrattamenti();
    default: return {0, 0, {}};
    }
}

}  // namespace

// Replays the pane's steps in order through the placer, so the order of the table is the order of
// the result.
std::vector<PostoWidget> disponiPannello(PannelloCommessa pannello, ui::Dimensione dimensione) {
    const Tabella tabella = tabellaPannello(pannello);
    // Nothing bounds the height: what falls below the pane is clipped.
    const ui::Rettangolo area{0, 0, dimensione.larghezza, std::numeric_limits<int>::max() / 2};
    // Only the width can make a row wrap. Half the int range as height leaves room for adding gaps
    // and sizes to the bottom edge without overflow.
    ui::PosizionatoreRighe righe(area, tabella.gx, tabella.gy);
    std::vector<PostoWidget> posti;
    for (const Passo& passo : tabella.passi) {
        switch (passo.tipo) {
        case Passo::A_CAPO: righe.nuovaRiga(); break;
        // A fresh placer forgets the position reached, while the slots already collected stay in
        // the result.
        case Passo::RICOMINCIA: righe = ui::PosizionatoreRighe(area, passo.larghezza, passo.altezza); break;
        // The returned rectangle is dropped on purpose; the call is made to move the placer on.
        case Passo::VUOTO: righe.piazza(passo.larghezza, passo.altezza); break;
        case Passo::POSTO:
            // The cell keeps the row height and the widget's own height travels beside it: TIPO on
            // the documents pane gets a cell of 140 x 20 with altezzaWidget 200, and the caller
            // chooses between them.
            posti.push_back({passo.chiavi, righe.piazza(passo.larghezza, passo.altezza), passo.altezzaWidget,
                             passo.colonne});
            break;
        }
    }
    return posti;
}

// ---------------------------------------------------------------- questions

std::string domandaCambioCommessa(const gestoreLingua& lingua, const std::string& nome) {
    return testoDomandaNonSalvato(lingua, "COMMESSA", nome, "NON_SALVATA", "VUOI_SALVARLA");
}

std::string domandaEliminaCommessa(const gestoreLingua& lingua, const std::string& nome) {
    return lingua.traduci("CANC_COMMESSA") + " '" + nome + "'?\n " + lingua.traduci("OPERAZIONE_IRREVERS");
}

// ---------------------------------------------------------------- inspectors

std::string motivoSenzaControllori(const gestoreLingua& lingua, int metodo) {
    return lingua.traduci("NESSUN_CONTROLLORE_QUALIFICATO") + " " + codiceTipoControllo(metodo) + ".\n" +
           lingua.traduci("QUALIFICA_CONTROLLORE_DA_EVENTO");
}

// ---------------------------------------------------------------- NCs

std::unique_ptr<NC> nuovaNCDellaCommessa(ListaNC& listaNC, const ListaCommessa& listaCommessa,
                                         const Commessa& commessa) {
    // The caller owns the new non-conformity. A null result ends the function before the job is
    // consulted.
    std::unique_ptr<NC> nc = listaNC.nuovaNC();
    if (!nc) return nullptr;
    const std::string id = commessa.getId();
    // The list files a job under the year of its Id.
    const int anno = listaCommessa.trovaAnno(annoDaIdCommessa(id));
    // An empty Id, or one the list does not hold, leaves the link unset, but the non-conformity is
    // still returned. This way it never receives from here the Id of a job the list cannot find.
    if (!id.empty() && listaCommessa.trovaId(id, anno) >= 0) nc->setIdCommessa(id);
    return nc;
}
