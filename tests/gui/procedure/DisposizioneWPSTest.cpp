// Where the WPS list window and the WPS editor put their areas and widgets,
// computed without a window.

#include "gui/procedure/decisioniWPS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the cell arithmetic of the WPS screens as pure numbers: disponiRighe turns a table of
// rows, an area width and a border into one rectangle per widget, and areeEditorWps splits the
// editor into its areas. A test lists the rectangle it expects for a widget identifier, and
// verifica compares that list with the computed vector, which is indexed by the same identifiers.
// The widths passed in are the narrowest at which the widest row still fits, so one pixel more in
// a cell or border would wrap a row and show up here. The last tests go below those widths to pin
// the wrapping.
struct Atteso {
    int widget;
    ui::Rettangolo r;
};

// Rectangles are compared as text, so a failed check prints both sets of coordinates, for example
// "(5, 5, 100 x 20)", and the rectangle type needs no comparison or print operator for the test.
std::string testo(const ui::Rettangolo& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.larghezza) +
           " x " + std::to_string(r.altezza) + ")";
}

// The position in ottenuti is the widget identifier, so attesi may be written in any order, for
// instance row by row as on the screen.
void verifica(const std::vector<ui::Rettangolo>& ottenuti, const std::vector<Atteso>& attesi,
              int numeroWidget) {
    // A wrong size ends this helper at once, because the lookups by identifier below depend on it.
    // The test that called it carries on.
    ASSERT_EQ(static_cast<int>(ottenuti.size()), numeroWidget);
    // A widget added to the enumeration without an expected cell fails here, so a new control
    // cannot enter the layout unchecked.
    EXPECT_EQ(static_cast<int>(attesi.size()), numeroWidget) << "every widget has its cell";
    // The lookup uses at(), so an identifier beyond the vector throws and fails the test instead
    // of reading past the end.
    for (const Atteso& a : attesi)
        EXPECT_EQ(testo(ottenuti.at(static_cast<std::size_t>(a.widget))), testo(a.r)) << "widget " << a.widget;
}

TEST(DisposizioneWPS, AreaGeneraleCellaPerCella) {
    // With a border of 5 the next x is the previous x plus its width plus 5: 5 + 100 + 5 = 110,
    // then 110 + 335 + 5 = 450. Rows 20 high step by 25, giving y 5, 30, 55 and 80. The grid
    // starts at x 210, under the supporting WPQR cell and not at the left edge.
    const std::vector<Atteso> attesi = {
        {G_ETICHETTA_NOME, {5, 5, 100, 20}},           {G_NOME, {110, 5, 335, 20}},
        {G_ETICHETTA_DATA_RILASCIO, {450, 5, 100, 20}}, {G_DATA_RILASCIO, {555, 5, 75, 20}},
        {G_ETICHETTA_NUM_REVISIONE, {270, 30, 95, 20}}, {G_NUM_REVISIONE, {370, 30, 75, 20}},
        {G_ETICHETTA_DATA_REVISIONE, {450, 30, 100, 20}}, {G_DATA_REVISIONE, {555, 30, 75, 20}},
        {G_ETICHETTA_DISEGNO, {5, 30, 100, 20}},        {G_CARICA_DISEGNO, {110, 30, 75, 20}},
        {G_VEDI_DISEGNO, {190, 30, 75, 20}},            {G_PRELIMINARE, {5, 55, 200, 20}},
        {G_WPQR_SUPPORTO, {210, 55, 440, 20}},          {G_GRIGLIA_WPQR, {210, 80, 440, 60}},
    };
    // 655 is exact: the widest row ends at 210 + 440 = 650, and the border on the right takes the
    // last 5 pixels.
    verifica(disponiRighe(righeGenerale(), 655, bordoGenerale, G_NUMERO), attesi, G_NUMERO);
}

TEST(DisposizioneWPS, PaginaTecnicaCellaPerCella) {
    // Rectangles 200 high do not push the following row down: the one at y 5 is followed by a row
    // at y 30, as if it were 20 high. The jumps from 55 to 105 and from 205 to 275 are vertical
    // gaps that belong to the layout.
    const std::vector<Atteso> attesi = {
        {T_ETICHETTA_TIPO_GIUNTO, {5, 5, 80, 20}},   {T_TIPO_GIUNTO, {90, 5, 335, 200}},
        {T_ETICHETTA_DETTAGLIO, {5, 30, 80, 20}},    {T_DETTAGLIO, {90, 30, 200, 200}},
        {T_ETICHETTA_ANGOLO, {340, 30, 185, 20}},    {T_ANGOLO_MIN, {530, 30, 45, 20}},
        {T_ANGOLO_MAX, {580, 30, 45, 20}},           {T_ETICHETTA_POSIZIONE, {5, 55, 80, 20}},
        {T_POSIZIONE, {90, 55, 335, 200}},           {T_ETICHETTA_MAT_BASE, {5, 105, 330, 20}},
        {T_ETICHETTA_MAT_SALDATO, {340, 105, 280, 20}},
        {T_ETICHETTA_FORMA1, {5, 130, 80, 20}},      {T_FORMA1, {90, 130, 200, 200}},
        {T_ETICHETTA_FORMA2, {340, 130, 80, 20}},    {T_FORMA2, {425, 130, 200, 200}},
        {T_ETICHETTA_MATERIALI1, {5, 155, 80, 20}},  {T_MATERIALI1, {90, 155, 175, 20}},
        {T_PIU_MATERIALI1, {270, 155, 20, 20}},      {T_ETICHETTA_MATERIALI2, {340, 155, 80, 20}},
        {T_MATERIALI2, {425, 155, 175, 20}},         {T_PIU_MATERIALI2, {605, 155, 20, 20}},
        {T_ETICHETTA_SPESSORE1, {5, 180, 185, 20}},  {T_SPESSORE1_MIN, {195, 180, 45, 20}},
        {T_SPESSORE1_MAX, {245, 180, 45, 20}},       {T_ETICHETTA_SPESSORE2, {340, 180, 185, 20}},
        {T_SPESSORE2_MIN, {530, 180, 45, 20}},       {T_SPESSORE2_MAX, {580, 180, 45, 20}},
        {T_ETICHETTA_DIAMETRO1, {5, 205, 185, 20}},  {T_DIAMETRO1_MIN, {195, 205, 45, 20}},
        {T_DIAMETRO1_MAX, {245, 205, 45, 20}},       {T_ETICHETTA_DIAMETRO2, {340, 205, 185, 20}},
        {T_DIAMETRO2_MIN, {530, 205, 45, 20}},       {T_DIAMETRO2_MAX, {580, 205, 45, 20}},
        {T_ETICHETTA_PREPARAZIONE, {5, 275, 165, 20}}, {T_PREPARAZIONE, {175, 275, 450, 20}},
        {T_ETICHETTA_PORTATA_GAS, {5, 300, 100, 20}}, {T_PORTATA_GAS, {110, 300, 160, 20}},
        {T_ETICHETTA_MODO_TRASFER, {340, 300, 120, 20}}, {T_MODO_TRASFER, {465, 300, 160, 20}},
        {T_ETICHETTA_PRERISCALDO, {5, 325, 100, 20}}, {T_PRERISCALDO, {110, 325, 160, 20}},
        {T_ETICHETTA_INTERPASS, {340, 325, 120, 20}}, {T_INTERPASS, {465, 325, 160, 20}},
        {T_ETICHETTA_STICK_OUT, {5, 350, 100, 20}},  {T_STICK_OUT, {110, 350, 80, 20}},
        {T_ETICHETTA_UGELLO, {220, 350, 100, 20}},   {T_UGELLO, {325, 350, 80, 20}},
        {T_ETICHETTA_CORDONE, {435, 350, 100, 20}},  {T_CORDONE, {540, 350, 85, 20}},
    };
    // The rightmost cells end at 625, for example 425 + 200 or 580 + 45, and the border brings
    // that to 630.
    verifica(disponiRighe(righeTecnica(), 630, bordoTecnica, T_NUMERO), attesi, T_NUMERO);
}

TEST(DisposizioneWPS, PaginaPassateCellaPerCella) {
    // The widgets of the pass row have their own numbering from zero. Adding P_RIGA moves them
    // behind the page's own widgets, so both groups share one result vector.
    auto r = [](int widget) { return P_RIGA + widget; };
    // The border here is 2, so x goes 2, 104 and y steps by 22. The description really is 40 high
    // and moves the next row to 2 + 40 + 2 = 44, while the 202 of the cell below it does not
    // count. The captions sit a little to the right of their fields: 9 against 2 in the first pair
    // of rows, 59 against 54 in the second.
    const std::vector<Atteso> attesi = {
        {P_ETICHETTA_DESCRIZIONE, {2, 2, 100, 20}},  {P_DESCRIZIONE, {104, 2, 555, 40}},
        {P_ETICHETTA_SING_MULT, {2, 44, 100, 20}},   {P_SING_MULT, {104, 44, 200, 202}},
        {r(R_TITOLO), {2, 88, 500, 20}},
        {r(R_ETICHETTA_NUMERO), {9, 110, 50, 20}},   {r(R_ETICHETTA_PROCESSO), {61, 110, 80, 20}},
        {r(R_ETICHETTA_MODO), {143, 110, 120, 20}},  {r(R_ETICHETTA_FILO), {265, 110, 200, 20}},
        {r(R_ETICHETTA_GAS), {467, 110, 200, 20}},
        {r(R_NUMERO_PASSATA), {2, 132, 50, 20}},     {r(R_PROCESSO), {54, 132, 80, 250}},
        {r(R_MODO), {136, 132, 120, 250}},           {r(R_FILO), {258, 132, 200, 250}},
        {r(R_GAS), {460, 132, 200, 250}},
        {r(R_ETICHETTA_CORRENTE), {59, 154, 80, 20}}, {r(R_ETICHETTA_AMPER), {141, 154, 105, 20}},
        {r(R_ETICHETTA_VOLT), {248, 154, 105, 20}},  {r(R_ETICHETTA_SPEED), {355, 154, 105, 20}},
        {r(R_ETICHETTA_APPORTO), {462, 154, 105, 20}},
        {r(R_CORRENTE), {54, 176, 80, 250}},         {r(R_AMPER), {136, 176, 105, 20}},
        {r(R_VOLT), {243, 176, 105, 20}},            {r(R_SPEED), {350, 176, 105, 20}},
        {r(R_APPORTO), {457, 176, 105, 20}},         {r(R_AGGIUNGI), {564, 176, 95, 20}},
        {r(R_GRIGLIA), {2, 198, 658, 140}},          {r(R_SUGGERIMENTO), {2, 340, 400, 20}},
    };
    // The caption of the gas column decides the width: 467 + 200 + 2 = 669.
    verifica(disponiRighe(righePassateWps(), 669, bordoPassate, numeroWidgetPassateWps()), attesi,
             numeroWidgetPassateWps());
    // A column is as wide as its input field plus the border of 2, so 50 gives 52 and 105 gives
    // 107. Changing a field's width therefore changes its column too.
    EXPECT_EQ(larghezzeColonnePassate(), (std::vector<int>{52, 82, 122, 202, 202, 82, 107, 107, 107, 107}));
}

TEST(DisposizioneWPS, PaginaPianiCNDCellaPerCellaEStretta) {
    // A widget is addressed by execution class, 1 to 4, and by its part within that class. Four
    // classes of four parts and the caption make the 17 cells listed.
    auto w = [](int classe, PartePianoCND parte) { return widgetPianoCND(classe, parte); };
    // A grid is as wide as the three controls above it: 150 + 5 + 50 + 5 + 20 = 230. The lower
    // half starts at 185, which is 55 + 100 + 5 plus a further gap of 25.
    const std::vector<Atteso> larga = {
        {N_ETICHETTA, {5, 5, 500, 20}},
        {w(1, N_TIPO), {5, 30, 150, 200}},        {w(1, N_PERCENTUALE), {160, 30, 50, 20}},
        {w(1, N_AGGIUNGI), {215, 30, 20, 20}},    {w(2, N_TIPO), {295, 30, 150, 200}},
        {w(2, N_PERCENTUALE), {450, 30, 50, 20}}, {w(2, N_AGGIUNGI), {505, 30, 20, 20}},
        {w(1, N_GRIGLIA), {5, 55, 230, 100}},     {w(2, N_GRIGLIA), {295, 55, 230, 100}},
        {w(3, N_TIPO), {5, 185, 150, 200}},       {w(3, N_PERCENTUALE), {160, 185, 50, 20}},
        {w(3, N_AGGIUNGI), {215, 185, 20, 20}},   {w(4, N_TIPO), {295, 185, 150, 200}},
        {w(4, N_PERCENTUALE), {450, 185, 50, 20}}, {w(4, N_AGGIUNGI), {505, 185, 20, 20}},
        {w(3, N_GRIGLIA), {5, 210, 230, 100}},    {w(4, N_GRIGLIA), {295, 210, 230, 100}},
    };
    // Both the second "+" button, 505 + 20, and the second grid, 295 + 230, end at 525, and the
    // border makes 530.
    verifica(disponiRighe(righePianiCND(), 530, bordoPianiCND, N_NUMERO), larga, N_NUMERO);

    // 525 pixels, narrower than the widest rows: the EXC2 "+" button goes
    // down to (5, 55) on a row of its own, and the EXC2 grid, which needs
    // the same 530 pixels, below the EXC1 grid; the lower half wraps alike.
    const std::vector<Atteso> stretta = {
        {N_ETICHETTA, {5, 5, 500, 20}},
        {w(1, N_TIPO), {5, 30, 150, 200}},        {w(1, N_PERCENTUALE), {160, 30, 50, 20}},
        {w(1, N_AGGIUNGI), {215, 30, 20, 20}},    {w(2, N_TIPO), {295, 30, 150, 200}},
        {w(2, N_PERCENTUALE), {450, 30, 50, 20}}, {w(2, N_AGGIUNGI), {5, 55, 20, 20}},
        {w(1, N_GRIGLIA), {5, 80, 230, 100}},     {w(2, N_GRIGLIA), {5, 185, 230, 100}},
        {w(3, N_TIPO), {5, 315, 150, 200}},       {w(3, N_PERCENTUALE), {160, 315, 50, 20}},
        {w(3, N_AGGIUNGI), {215, 315, 20, 20}},   {w(4, N_TIPO), {295, 315, 150, 200}},
        {w(4, N_PERCENTUALE), {450, 315, 50, 20}}, {w(4, N_AGGIUNGI), {5, 340, 20, 20}},
        {w(3, N_GRIGLIA), {5, 365, 230, 100}},    {w(4, N_GRIGLIA), {5, 470, 230, 100}},
    };
    // At 525 the cells would still touch the edge exactly, yet they wrap, because the border on
    // the right counts as part of the needed width. The extra button row adds 25 and the stacked
    // grid 105, so the lower half moves from 185 to 315.
    verifica(disponiRighe(righePianiCND(), 525, bordoPianiCND, N_NUMERO), stretta, N_NUMERO);
}

TEST(DisposizioneWPS, UnaCellaPiuLargaDellAreaScendeComunqueDelBordo) {
    // Even the first cell does not fit: the cursor moves down by the border
    // before placing it.
    const auto r = disponiRighe(righePianiCND(), 300, bordoPianiCND, N_NUMERO);
    EXPECT_EQ(testo(r[N_ETICHETTA]), testo({5, 5, 500, 20})) << "wider than the area: stays";
    const auto stretta = disponiRighe(righeGenerale(), 100, bordoGenerale, G_NUMERO);
    // The cell needs 5 + 100 + 5 = 110 of 100 pixels. Nothing has been placed on the row yet, so
    // the drop is the border alone, from y 5 to y 10, and x stays at 5.
    EXPECT_EQ(testo(stretta[G_ETICHETTA_NOME]), testo({5, 10, 100, 20}));
}

TEST(DisposizioneWPS, AreeDellEditor) {
    // Neither 4 nor 8 divides 550, so this size also pins the rounding.
    const AreeEditor editor = areeEditorWps(701, 550);
    // 550 / 4 is 137 in whole numbers, and 550 * 3 / 4 is 412. Together they cover 549 pixels and
    // leave one row at the bottom.
    EXPECT_EQ(testo(editor.generale), testo({0, 0, 701, 137}));
    EXPECT_EQ(testo(editor.schede), testo({0, 137, 701, 412}));
    // The pages lie inside the tab area with 5 pixels left, right and below and 35 above: 137 + 35
    // = 172, 701 - 10 = 691 and 412 - 40 = 372.
    EXPECT_EQ(testo(editor.pagine), testo({5, 172, 691, 372}));
}

}  // namespace
