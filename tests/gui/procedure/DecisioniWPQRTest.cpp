// What the WPQR list window and editor decide, without a window: the areas
// and the three layout tables, the fill on its edge cases, the joint-type,
// form and base-material changes, the attachments and the report path, and
// the Italian texts.

#include "gui/procedure/decisioniWPQR.h"

#include "procedures/ConArchivioWPS.h"

#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "files/gestoreFile.h"
#include "reports/reportGenerale.h"
#include "support/LetturaPdf.h"
#include "support/NomiNonValidi.h"
#include "welding/tabelleSaldatura.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Turns a rectangle into one string, so that a single comparison covers all four numbers and a
// failed check prints them readably: {5, 145, 691, 400} becomes "(5, 145, 691 x 400)".
std::string testo(const ui::Rettangolo& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.larghezza) +
           " x " + std::to_string(r.altezza) + ")";
}

// The widget number is the index into the vector of computed rectangles, so the expected cells can
// be listed row by row as they appear on the page, whatever the order of the enumeration.
struct Atteso {
    int widget;
    ui::Rettangolo r;
};

// Looks up each expected cell by widget number. The second check counts the entries and not the
// distinct widgets, so a table must list each widget exactly once for the count to prove that none
// is left out.
void verifica(const std::vector<ui::Rettangolo>& ottenuti, const std::vector<Atteso>& attesi, int numeroWidget) {
    // Fatal, because the lookups below index this vector. It ends only this function: the calling
    // test goes on.
    ASSERT_EQ(static_cast<int>(ottenuti.size()), numeroWidget);
    EXPECT_EQ(static_cast<int>(attesi.size()), numeroWidget) << "every widget has its cell";
    for (const Atteso& a : attesi)
        EXPECT_EQ(testo(ottenuti.at(static_cast<std::size_t>(a.widget))), testo(a.r)) << "widget " << a.widget;
}

// ---------------------------------------------------------------- layout

TEST(DisposizioneWPQR, AreeDellEditor) {
    // 18 % and 20 % of 551 are 99.18 and 110.2; 80 % is 440.8.
    const AreeEditor aree = areeEditorWpqr(701, 551);
    // The fraction is cut off, not carried to the next area: 99.18 gives a height of 99.
    EXPECT_EQ(testo(aree.generale), testo({0, 0, 701, 99}));
    // Top and height are cut separately, 110.2 to 110 and 440.8 to 440, so the tabs end at 550,
    // one pixel short of the window's 551.
    EXPECT_EQ(testo(aree.schede), testo({0, 110, 701, 440}));
    // The pages lie inside the tab area: 5 in from the left, right and bottom and 35 down from its
    // top. So 110 + 35 = 145, 701 - 10 = 691 and 440 - 40 = 400.
    EXPECT_EQ(testo(aree.pagine), testo({5, 145, 691, 400}));
    // With a height of 500 the percentages come out whole (90, 100 and 400), so this size checks
    // the proportions without any cutting: the tabs end exactly at 500.
    const AreeEditor tonda = areeEditorWpqr(600, 500);
    EXPECT_EQ(testo(tonda.generale), testo({0, 0, 600, 90}));
    EXPECT_EQ(testo(tonda.schede), testo({0, 100, 600, 400}));
    EXPECT_EQ(testo(tonda.pagine), testo({5, 135, 590, 360}));
}

// Cells follow each other with a gap of 5: the name box starts at 5 + 100 + 5 = 110 and the date
// label at 110 + 335 + 5 = 450. Rows are 25 apart, the height of 20 plus the same gap.
TEST(DisposizioneWPQR, PaginaGeneraleCellaPerCella) {
    const std::vector<Atteso> attesi = {
        {QG_ETICHETTA_NOME, {5, 5, 100, 20}},          {QG_NOME, {110, 5, 335, 20}},
        {QG_ETICHETTA_DATA_RILASCIO, {450, 5, 100, 20}}, {QG_DATA_RILASCIO, {555, 5, 75, 20}},
        {QG_ETICHETTA_CERTIFICATO, {5, 30, 100, 20}},  {QG_CARICA_CERTIFICATO, {110, 30, 75, 20}},
        {QG_VEDI_CERTIFICATO, {190, 30, 75, 20}},      {QG_CERTIFICATO, {270, 30, 360, 20}},
        {QG_ETICHETTA_DISEGNO, {5, 55, 100, 20}},      {QG_CARICA_DISEGNO, {110, 55, 75, 20}},
        {QG_VEDI_DISEGNO, {190, 55, 75, 20}},
    };
    verifica(disponiRighe(righeGeneraleWpqr(), 640, bordoGeneraleWpqr, QG_NUMERO), attesi, QG_NUMERO);
}

// Some boxes are 200 or 300 high, yet the next row still starts 25 lower: the rows are spaced by
// the line height of 20 plus the gap of 5, not by the tallest cell.
TEST(DisposizioneWPQR, PaginaTecnicaCellaPerCella) {
    const std::vector<Atteso> attesi = {
        {QT_ETICHETTA_TIPO_GIUNTO, {5, 5, 80, 20}},     {QT_TIPO_GIUNTO, {90, 5, 200, 200}},
        {QT_ETICHETTA_ANGOLO, {340, 5, 100, 20}},       {QT_ANGOLO, {445, 5, 180, 20}},
        {QT_ETICHETTA_DETTAGLIO, {5, 30, 80, 20}},      {QT_DETTAGLIO, {90, 30, 200, 200}},
        {QT_ETICHETTA_GOLA, {340, 30, 100, 20}},        {QT_GOLA, {445, 30, 180, 20}},
        {QT_ETICHETTA_POSIZIONE, {5, 55, 80, 20}},      {QT_POSIZIONE, {90, 55, 270, 200}},
        {QT_TUTTE_POSIZIONI, {365, 55, 255, 20}},
        {QT_ETICHETTA_MAT_BASE, {20, 80, 330, 20}},     {QT_ETICHETTA_MAT_SALDATO, {355, 80, 280, 20}},
        {QT_ETICHETTA_FORMA1, {5, 105, 80, 20}},        {QT_FORMA1, {90, 105, 200, 200}},
        {QT_ETICHETTA_FORMA2, {340, 105, 80, 20}},      {QT_FORMA2, {425, 105, 200, 200}},
        {QT_ETICHETTA_MATERIALE1, {5, 130, 80, 20}},    {QT_MATERIALE1, {90, 130, 200, 300}},
        {QT_ETICHETTA_MATERIALE2, {340, 130, 80, 20}},  {QT_MATERIALE2, {425, 130, 200, 300}},
        {QT_ETICHETTA_SPESSORE1, {5, 155, 80, 20}},     {QT_SPESSORE1, {90, 155, 45, 20}},
        {QT_ETICHETTA_SPESSORE2, {340, 155, 80, 20}},   {QT_SPESSORE2, {425, 155, 45, 20}},
        {QT_ETICHETTA_DIAMETRO1, {5, 180, 80, 20}},     {QT_DIAMETRO1, {90, 180, 45, 20}},
        {QT_ETICHETTA_DIAMETRO2, {340, 180, 80, 20}},   {QT_DIAMETRO2, {425, 180, 45, 20}},
        {QT_ETICHETTA_PREPARAZIONE, {40, 205, 165, 20}}, {QT_PREPARAZIONE, {210, 205, 450, 20}},
        {QT_ETICHETTA_PORTATA_GAS, {5, 230, 100, 20}},  {QT_PORTATA_GAS, {110, 230, 160, 20}},
        {QT_ETICHETTA_MODO_TRASFER, {340, 230, 120, 20}}, {QT_MODO_TRASFER, {465, 230, 160, 20}},
        {QT_ETICHETTA_PRERISCALDO, {5, 255, 100, 20}},  {QT_PRERISCALDO, {110, 255, 160, 20}},
        {QT_ETICHETTA_INTERPASS, {340, 255, 120, 20}},  {QT_INTERPASS, {465, 255, 160, 20}},
        {QT_ETICHETTA_STICK_OUT, {5, 280, 100, 20}},    {QT_STICK_OUT, {110, 280, 80, 20}},
        {QT_ETICHETTA_UGELLO, {220, 280, 100, 20}},     {QT_UGELLO, {325, 280, 80, 20}},
        {QT_ETICHETTA_CORDONE, {435, 280, 100, 20}},    {QT_CORDONE, {540, 280, 85, 20}},
    };
    verifica(disponiRighe(righeTecnicaWpqr(), 670, bordoTecnicaWpqr, QT_NUMERO), attesi, QT_NUMERO);
}

// Here the gap is 2, so rows are 22 apart; the title at 46 is two steps below the first row. Only
// the grid pushes what follows by its own height: 156 + 140 + 2 = 298. The headings start a little
// to the right of their boxes, 7 in the first pair of rows and 5 in the second.
TEST(DisposizioneWPQR, PaginaPassateCellaPerCella) {
    // The widgets of the pass row are numbered from zero on their own and sit in the page's vector
    // from QP_RIGA on, so each of their numbers needs that offset.
    auto r = [](int widget) { return QP_RIGA + widget; };
    const std::vector<Atteso> attesi = {
        {QP_ETICHETTA_SING_MULT, {2, 2, 100, 20}},   {QP_SING_MULT, {104, 2, 200, 202}},
        {r(R_TITOLO), {2, 46, 500, 20}},
        {r(R_ETICHETTA_NUMERO), {9, 68, 50, 20}},    {r(R_ETICHETTA_PROCESSO), {61, 68, 80, 20}},
        {r(R_ETICHETTA_MODO), {143, 68, 120, 20}},   {r(R_ETICHETTA_FILO), {265, 68, 200, 20}},
        {r(R_ETICHETTA_GAS), {467, 68, 200, 20}},
        {r(R_NUMERO_PASSATA), {2, 90, 50, 20}},      {r(R_PROCESSO), {54, 90, 80, 250}},
        {r(R_MODO), {136, 90, 120, 250}},            {r(R_FILO), {258, 90, 200, 250}},
        {r(R_GAS), {460, 90, 200, 250}},
        {r(R_ETICHETTA_CORRENTE), {59, 112, 80, 20}}, {r(R_ETICHETTA_AMPER), {141, 112, 105, 20}},
        {r(R_ETICHETTA_VOLT), {248, 112, 105, 20}},  {r(R_ETICHETTA_SPEED), {355, 112, 105, 20}},
        {r(R_ETICHETTA_APPORTO), {462, 112, 105, 20}},
        {r(R_CORRENTE), {54, 134, 80, 250}},         {r(R_AMPER), {136, 134, 105, 20}},
        {r(R_VOLT), {243, 134, 105, 20}},            {r(R_SPEED), {350, 134, 105, 20}},
        {r(R_APPORTO), {457, 134, 105, 20}},         {r(R_AGGIUNGI), {564, 134, 95, 20}},
        {r(R_GRIGLIA), {2, 156, 658, 140}},          {r(R_SUGGERIMENTO), {2, 298, 400, 20}},
    };
    verifica(disponiRighe(righePassateWpqr(), 669, bordoPassateWpqr, numeroWidgetPassateWpqr()), attesi,
             numeroWidgetPassateWpqr());
}

// ---------------------------------------------------------------- fill and changes

class DecisioniWPQR : public prova::ConArchivioWPS {
protected:
    // The base comes first: the list, the tables and the catalogue used by this class are reached
    // through its members.
    void SetUp() override {
        ConArchivioWPS::SetUp();
        // The order of these two calls fixes the item numbers the tests expect: S235 is item 0 and
        // S355 item 1.
        materialeBase("S235", "1.1", "EN 10025-2", "S235JR");
        materialeBase("S355", "1.2", "EN 10025-2", "S355J2");
        q = listaWpqr->nuovaWpqr();
        ASSERT_NE(q, nullptr);
    }
    // Computes the fill anew on each call, so a test changes the WPQR and calls again. The
    // selections stand for what the lists show at that moment and are given by position: the first
    // is form 1, the third the joint type and the fifth material 2. A new field in between would
    // shift the tests' braces.
    StatoWpqr stato(const SelezioniWpqr& attuali = {}) const {
        return statoWpqr(*q, *tabelle, vociDettaglio(*tabelle), anagrafiche->anagraficaMatBase.get(), attuali);
    }
    // Gives the WPQR's own parameters, not a copy: what a test writes here is what the next
    // stato() reads.
    ParametriSaldatura& p() { return *q->parametri; }
    WPQR* q = nullptr;
};

TEST_F(DecisioniWPQR, UnaWpqrNuova) {
    const StatoWpqr s = stato();
    EXPECT_EQ(s.nome, "NUOVA WPQR");
    EXPECT_EQ(s.dataRilascio, "");
    EXPECT_EQ(s.certificato, "");
    EXPECT_FALSE(s.vediCertificato);
    EXPECT_FALSE(s.vediDisegno);
    // With nothing stored that matches an item and no earlier selection to keep, each list stays
    // at -1, no item selected.
    for (int sel : {s.tipoGiunto, s.forma1, s.forma2, s.materiale1, s.materiale2, s.posizione, s.dettaglio,
                    s.singolaMultipla})
        EXPECT_EQ(sel, -1);
    // A number never entered is shown as "0". A blank box is kept for the diameter of a plate.
    for (const StatoCasella& c : {s.gola, s.angolo, s.spessore1, s.spessore2, s.diametro1, s.diametro2})
        EXPECT_EQ(c.testo, "0");
    // An empty joint type is neither a butt weld nor a branch connection.
    EXPECT_FALSE(s.dettaglioAbilitato);
    EXPECT_FALSE(s.angolo.abilitata);
    EXPECT_TRUE(s.gola.abilitata);
    // The empty form is not a plate, so both diameters stay open.
    EXPECT_TRUE(s.diametro1.abilitata);
    EXPECT_TRUE(s.diametro2.abilitata);
    EXPECT_FALSE(s.tutteLePosizioni);
}

TEST_F(DecisioniWPQR, TipoDiGiuntoDettaglioEGolaNelRiempimento) {
    struct Caso {
        const char* tipo;
        bool piena;
        const char* dettaglio;
        // Each joint type takes two items, full penetration first and partial second, in the order
        // BW, FW, BCW. FW with partial penetration is therefore 1 * 2 + 1 = 3.
        int voce;
        // The detail counts for butt welds alone: FW with "ss nb" stored still selects nothing.
        int voceDettaglio;
        // Whether the box is open, not its value: the throat is closed for a butt weld, and the
        // angle is open for BCW alone.
        bool gola, angolo;
    };
    // The three offered details are "bs", "ss nb", "ss mb": "ss nb" is item 1.
    const Caso casi[] = {
        {"BW", false, "ss nb", 1, 1, false, false},
        {"BW", true, "bs", 0, 0, false, false},
        {"FW", true, "ss nb", 2, -1, true, false},
        {"FW", false, "", 3, -1, true, false},
        {"BCW", false, "", 5, -1, true, true},
    };
    for (const Caso& c : casi) {
        p().tipo = c.tipo;
        p().piena_pen = c.piena;
        p().dettaglio = c.dettaglio;
        p().spessoreGola[0] = 4.0f;
        // The list is said to stand on item 3, so the cases that expect another item prove that a
        // known stored type wins over the current selection.
        const StatoWpqr s = stato({-1, -1, 3, -1, -1, -1});
        EXPECT_EQ(s.tipoGiunto, c.voce) << c.tipo << c.piena;
        EXPECT_EQ(s.dettaglio, c.voceDettaglio) << c.tipo;
        // The type is a plain character pointer, so it is wrapped in a string to compare the text
        // and not the address.
        EXPECT_EQ(s.dettaglioAbilitato, std::string(c.tipo) == "BW") << c.tipo;
        EXPECT_EQ(s.gola.abilitata, c.gola) << c.tipo;
        EXPECT_EQ(s.gola.testo, "4") << "a closed box still shows its value";
        EXPECT_EQ(s.angolo.abilitata, c.angolo) << c.tipo;
    }
    // A joint type none of the table's keeps the list's selection.
    p().tipo = "XX";
    EXPECT_EQ(stato({-1, -1, 3, -1, -1, -1}).tipoGiunto, 3);
}

TEST_F(DecisioniWPQR, FormeDiametriEMaterialiNelRiempimento) {
    p().forma1 = "P";
    p().diametro1[0] = 60.0f;
    p().forma2 = "T";
    p().diametro2[0] = 60.0f;
    // Both sides hold a diameter of 60 and differ only in form: "P" blanks and closes the box, "T"
    // shows "60" and leaves it open.
    StatoWpqr s = stato();
    EXPECT_EQ(s.forma1, 0);
    EXPECT_EQ(s.diametro1.testo, "");
    EXPECT_FALSE(s.diametro1.abilitata);
    EXPECT_EQ(p().diametro1[0], 60.0f) << "the fill writes nothing";
    EXPECT_EQ(s.forma2, 1);
    EXPECT_EQ(s.diametro2.testo, "60");
    EXPECT_TRUE(s.diametro2.abilitata);

    // An unknown form keeps the list's selection, and the plate rule follows
    // the list.
    p().forma1 = "";
    s = stato({1, -1, -1, -1, -1, -1});
    EXPECT_EQ(s.forma1, 1);
    // The stored form is empty, but the list stands on item 1, which is not the plate, so the
    // stored 60 is shown again.
    EXPECT_EQ(s.diametro1.testo, "60");

    q->id_MB_mediatore_1 = "S355";
    q->id_MB_mediatore_2 = "non in catalogo";
    s = stato();
    // The WPQR stores the material's identifier and the fill looks up its place in the catalogue:
    // S355 was added second, hence 1. An identifier not in the catalogue gives -1, or the list's
    // own selection if there is one, as the last check shows.
    EXPECT_EQ(s.materiale1, 1);
    EXPECT_EQ(s.materiale2, -1);
    EXPECT_EQ(stato({-1, -1, -1, -1, 0, -1}).materiale2, 0);
}

TEST_F(DecisioniWPQR, NumeriDataTestiEAllegatiNelRiempimento) {
    struct Caso {
        float valore;
        const char* atteso;
    };
    // Numbers are shown with at most six significant digits and no trailing zeros: 0.1234567 is
    // rounded to "0.123457" and 10.0 loses its decimals.
    for (const Caso& c : {Caso{12.5f, "12.5"}, Caso{10.0f, "10"}, Caso{0.1234567f, "0.123457"}}) {
        p().spessore1[0] = c.valore;
        EXPECT_EQ(stato().spessore1.testo, c.atteso);
    }
    // Day and month may be read with one digit but are shown with two.
    q->setDataRilascio(stringaInData("5/3/2014"));
    q->setFile("certificato.pdf");
    q->perTuttePosizioni = true;
    // These values are kept as text and pass through the fill unchanged, sign included.
    q->preriscaldo = "-5";
    q->portataGas = "18";
    q->singolaMultipla = "ml";
    p().posizione = "PF";
    const StatoWpqr s = stato();
    EXPECT_EQ(s.dataRilascio, "05/03/2014");
    EXPECT_EQ(s.certificato, "certificato.pdf");
    // The button follows the stored name alone: this test writes no such file.
    EXPECT_TRUE(s.vediCertificato);
    EXPECT_FALSE(s.vediDisegno);
    EXPECT_TRUE(s.tutteLePosizioni);
    EXPECT_EQ(s.preriscaldo, "-5");
    EXPECT_EQ(s.portataGas, "18");
    EXPECT_EQ(s.singolaMultipla, 1);
    EXPECT_EQ(s.posizione, 5);
}

TEST_F(DecisioniWPQR, CambiDelTipoDiGiuntoSoloSuiMinimi) {
    struct Caso {
        int voce;
        const char* tipo;
        bool piena;
        const char* dettaglio;
        float gola, angolo;
    };
    // Item 2 (FW) keeps the throat of 4 but clears the detail and the angle; item 1 (BW) keeps the
    // detail and clears both numbers; item 4 (BCW) clears only the detail.
    const Caso casi[] = {
        {2, "FW", true, "", 4.0f, 0.0f},
        {1, "BW", false, "ss nb", 0.0f, 0.0f},
        {4, "BCW", true, "", 4.0f, 30.0f},
    };
    for (const Caso& c : casi) {
        // Set again in each round, because the change clears whatever the new type does not use
        // and the next case would start from those zeros.
        p().dettaglio = "ss nb";
        p().spessoreGola = {4.0f, 8.0f};
        p().angoloBCW = {30.0f, 60.0f};
        applicaTipoGiuntoWpqr(p(), c.voce, *tabelle);
        EXPECT_EQ(p().tipo, c.tipo) << c.voce;
        EXPECT_EQ(p().piena_pen, c.piena) << c.voce;
        EXPECT_EQ(p().dettaglio, c.dettaglio) << c.voce;
        EXPECT_EQ(p().spessoreGola[0], c.gola) << c.voce;
        EXPECT_EQ(p().angoloBCW[0], c.angolo) << c.voce;
        EXPECT_EQ(p().spessoreGola[1], 8.0f) << "maxima are left alone";
        EXPECT_EQ(p().angoloBCW[1], 60.0f);
    }

    p().diametro2 = {60.0f, 90.0f};
    // The second argument is the side, 1 or 2, and the third the item in the form list. Form "T"
    // keeps the diameter, while "P" below sets the minimum to 0 and leaves the maximum of 90.
    applicaFormaWpqr(p(), 2, 1, *tabelle);
    EXPECT_EQ(p().forma2, "T");
    EXPECT_EQ(p().diametro2[0], 60.0f);
    applicaFormaWpqr(p(), 2, 0, *tabelle);
    EXPECT_EQ(p().forma2, "P");
    EXPECT_EQ(p().diametro2[0], 0.0f);
    EXPECT_EQ(p().diametro2[1], 90.0f);
}

TEST_F(DecisioniWPQR, MaterialeBaseESingolaMultipla) {
    const AnagraficaMatBase* catalogo = anagrafiche->anagraficaMatBase.get();
    // An item's text is the standard, a space and the designation, in catalogue order, so its
    // position can be passed back as the item number.
    EXPECT_EQ(vociMaterialeBase(catalogo), (std::vector<std::string>{"EN 10025-2 S235JR", "EN 10025-2 S355J2"}));
    // One choice sets two fields that belong together: the identifier in the WPQR and the material
    // group in its parameters.
    ASSERT_TRUE(applicaMaterialeBaseWpqr(*q, 2, 1, catalogo));
    EXPECT_EQ(q->id_MB_mediatore_2, "S355");
    EXPECT_EQ(p().tipoMateriale2, "1.2");
    // No selection, and the first number past the two materials. Both are refused before anything
    // is written, as the empty fields of side 1 show.
    for (int voce : {-1, 2})
        EXPECT_FALSE(applicaMaterialeBaseWpqr(*q, 1, voce, catalogo)) << voce;
    EXPECT_TRUE(q->id_MB_mediatore_1.empty());
    EXPECT_TRUE(p().tipoMateriale1.empty());
    EXPECT_FALSE(applicaMaterialeBaseWpqr(*q, 1, 0, nullptr));

    EXPECT_EQ(voceSingolaMultipla("sl"), 0);
    EXPECT_EQ(voceSingolaMultipla("ml"), 1);
    // The codes are compared with case, so "SL" is unknown and selects nothing.
    EXPECT_EQ(voceSingolaMultipla("SL"), -1);
    EXPECT_EQ(codiceSingolaMultipla(0), "sl");
    EXPECT_EQ(codiceSingolaMultipla(1), "ml");
}

// ---------------------------------------------------------------- attachments

TEST_F(DecisioniWPQR, CertificatoInAttesaFinoAlSalvataggio) {
    const std::string sorgenti = tmp.sotto("documenti");
    creaCartelle(sorgenti);
    prova::scriviFile(sorgenti + "/cert.pdf", "primo");
    prova::scriviFile(sorgenti + "/altro.pdf", "secondo");

    // An empty path counts as a cancelled choice, not as an error.
    EXPECT_EQ(caricaCertificato(*q, "", file), EsitoAllegato::annullato);
    ASSERT_EQ(caricaCertificato(*q, sorgenti + "/cert.pdf", file), EsitoAllegato::caricato);
    EXPECT_EQ(q->getFile(), "cert.pdf");
    EXPECT_EQ(prova::leggiFile(q->cartellaTmp() + "cert.pdf"), "primo");
    // Until the save the certificate is found only in the staging folder.
    EXPECT_FALSE(prova::esiste(q->cartella() + "cert.pdf"));

    // Saved: it moves into the folder. The same name again replaces it: the
    // new copy waits, the saved one is set aside.
    q->salvaFile();
    EXPECT_EQ(prova::leggiFile(q->cartella() + "cert.pdf"), "primo");
    prova::scriviFile(sorgenti + "/cert.pdf", "rifatto");
    ASSERT_EQ(caricaCertificato(*q, sorgenti + "/cert.pdf", file), EsitoAllegato::caricato);
    EXPECT_EQ(prova::leggiFile(q->cartellaTmp() + "cert.pdf"), "rifatto");
    EXPECT_EQ(prova::leggiFile(q->cartella() + "cert_deleted.pdf"), "primo");

    // A name another file of the WPQR has is refused, and so is a copy that
    // fails: the certificate and its file stay.
    prova::scriviFile(q->cartella() + "altro.pdf", "disegno");
    // The source exists and could be copied; it is refused because the WPQR's folder already has
    // an altro.pdf that is not its certificate.
    EXPECT_EQ(caricaCertificato(*q, sorgenti + "/altro.pdf", file), EsitoAllegato::nomeEsistente);
    EXPECT_EQ(caricaCertificato(*q, sorgenti + "/manca.pdf", file), EsitoAllegato::copiaFallita);
    EXPECT_EQ(q->getFile(), "cert.pdf");
    EXPECT_EQ(prova::leggiFile(q->cartellaTmp() + "cert.pdf"), "rifatto");

    // Another name: the waiting one, never saved, goes for good, leaving
    // nothing aside where it waited; the next save files the new one only,
    // and leaves nothing in the staging folder.
    prova::scriviFile(sorgenti + "/nuovo.pdf", "terzo");
    ASSERT_EQ(caricaCertificato(*q, sorgenti + "/nuovo.pdf", file), EsitoAllegato::caricato);
    EXPECT_EQ(q->getFile(), "nuovo.pdf");
    // The whole content of the folder is compared, so a leftover cert.pdf or a set-aside copy of
    // it would fail here.
    EXPECT_EQ(prova::contenutoCartella(q->cartellaTmp()),
              (std::map<std::string, std::string>{{"nuovo.pdf", "terzo"}}));
    q->salvaFile();
    EXPECT_EQ(prova::leggiFile(q->cartella() + "nuovo.pdf"), "terzo");
    EXPECT_FALSE(prova::esiste(q->cartella() + "cert.pdf")) << "a set-aside file never moves";
    EXPECT_EQ(prova::leggiFile(q->cartella() + "cert_deleted.pdf"), "primo");
    // The save also removes the staging folder once its file has moved.
    EXPECT_FALSE(prova::esiste(q->cartellaTmp()));
}

TEST_F(DecisioniWPQR, DisegnoNellaCartellaEPercorsoDelReport) {
    const std::string sorgenti = tmp.sotto("immagini");
    creaCartelle(sorgenti);
    prova::scriviFile(sorgenti + "/a.jpg", "primo");
    prova::scriviFile(sorgenti + "/b.jpg", "secondo");
    // Unlike a certificate, a drawing goes straight into the WPQR's folder, with no save in
    // between.
    ASSERT_EQ(caricaDisegnoWpqr(*q, sorgenti + "/a.jpg", file), EsitoAllegato::caricato);
    EXPECT_EQ(q->getDisegno(), "a.jpg");
    EXPECT_EQ(prova::leggiFile(q->cartella() + "a.jpg"), "primo");
    EXPECT_EQ(allegatoDaAprire(q->cartella(), q->getDisegno()), q->cartella() + "a.jpg");

    // A waiting certificate's name is taken too.
    prova::scriviFile(q->cartellaTmp() + "b.jpg", "in attesa");
    EXPECT_EQ(caricaDisegnoWpqr(*q, sorgenti + "/b.jpg", file), EsitoAllegato::nomeEsistente);
    EXPECT_EQ(q->getDisegno(), "a.jpg");
    EXPECT_EQ(prova::leggiFile(q->cartella() + "a.jpg"), "primo");
    for (const char* rifiutato : {"../../dati/Archivio/WPQR.xml", "tmp", ""})
        EXPECT_EQ(allegatoDaAprire(q->cartella(), rifiutato), "") << rifiutato;
    // b.jpg does exist, but in the staging folder, where this lookup does not go.
    EXPECT_EQ(allegatoDaAprire(q->cartella(), "b.jpg"), "") << "only the WPQR's folder itself";

    const reportGenerale report(&core);
    EXPECT_EQ(percorsoReportWpqr(*q, report), zuvidiVA() + "/WPQR/" + q->getId() + "/ReportWPQR.pdf");
    // The range of qualification is written at that path.
    EXPECT_TRUE(reportGenerale(&core).creaReportWPQR(q));
    EXPECT_TRUE(prova::pdfValido(percorsoReportWpqr(*q, report)));
}

// The name of a chosen file becomes the attachment's name in the WPQR's
// folders: a choice whose last part is no plain name loads nothing.
TEST_F(DecisioniWPQR, UnFileSceltoSenzaUnNomeDiFileNonVieneCaricato) {
    const std::string sorgenti = tmp.sotto("scelti");
    creaCartelle(sorgenti);
    // What a name cut at its NUL would copy.
    prova::scriviFile(sorgenti + "/x", "altro file");
    // Both snapshots are taken before any choice is tried and compared after the last one, so a
    // file written under an unexpected name shows up too.
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    const std::vector<std::string> dentro = prova::fuoriDa(zuvidiVA(), "");
    for (const prova::NomeNonValido& c : prova::nomiNonValidi()) {
        SCOPED_TRACE(c.descrizione);
        // Chosen as a whole path, and as the name of a file in a folder.
        EXPECT_EQ(caricaCertificato(*q, c.testo, file),
                  c.testo.empty() ? EsitoAllegato::annullato : EsitoAllegato::copiaFallita);
        EXPECT_EQ(caricaDisegnoWpqr(*q, c.testo, file),
                  c.testo.empty() ? EsitoAllegato::annullato : EsitoAllegato::copiaFallita);
        // Behind a folder even the empty name is no longer a cancelled choice: the path ends in a
        // slash, names no file and fails as a copy.
        EXPECT_EQ(caricaCertificato(*q, sorgenti + "/" + c.testo, file), EsitoAllegato::copiaFallita);
        EXPECT_EQ(caricaDisegnoWpqr(*q, sorgenti + "/" + c.testo, file), EsitoAllegato::copiaFallita);
        EXPECT_EQ(allegatoDaAprire(q->cartella(), c.testo), "");
    }
    EXPECT_EQ(q->getFile(), "");
    EXPECT_EQ(q->getDisegno(), "");
    EXPECT_EQ(prova::fuoriDa(zuvidiVA(), ""), dentro);
    // Checked on its own, because the root of the file system is outside both snapshots.
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);

    // Windows-1252 text that is no UTF-8 is a name like any other.
    prova::scriviFile(sorgenti + "/" + prova::nomeNonUtf8Nativo, "certificato");
    ASSERT_EQ(caricaCertificato(*q, sorgenti + "/" + prova::nomeNonUtf8, file), EsitoAllegato::caricato);
    // The file on disk was written under its native name, but the WPQR keeps the name exactly as
    // it was chosen.
    EXPECT_EQ(q->getFile(), prova::nomeNonUtf8);
}

// Every key the WPQR windows show has its Italian text.
TEST_F(DecisioniWPQR, TestiItalianiDelleFinestre) {
    // The keys must match the language files character for character, with their spaces, case and
    // punctuation.
    const char* const chiavi[] = {
        "CATALOGO_WPQR", "Home", "Salva lista WPQR", "Aggiungi WPQR", "Elimina WPQR", "Duplica WPQR",
        "STAMPA_RANGE_QUALIFICATION", "ERRORE", "LISTA_WPQR_CONTIENE_PROC_NON_COMPL_PASSATE",
        "Conferma eliminazione", "CANC_WPS", "OPERAZIONE_IRREVERS", "DE_IMP_PDF", "Errore", "TECNICA_pWPS",
        "PASSATE_pWPS", "nome", "dataRilascio", "file wpqr", "file disegno", "CARICA", "VEDI",
        "DATA_NON_ACCETTABILE", "ESISTE_GIA_DOC_STR_RINOMINA_RIPROVA", "ESISTE_GIA_IMG_RINOMINA_RIPROVA",
        "FILE_NON_COPIA_CORRET", "CERTIFICATO_NON_ESISTE_O_DANEGGIATO", "FILE_DISEGNO_NON_ESISTE_O_DANEGGIATO",
        "Tipo giunto", "spess.gola", "dettaglio", "Posizione", "angolo_BCW", "ESEG_PROVA_TUTTI_POSIZIONI",
        "preparazione: ", "QUAL_MAT_BASE", "QUAL_MAT_SALDATO", "Tipo", "Qualita", "SPES", "DIAM",
        "DIAM_UGELLO", "CORDONE", "ST_OUT_RANGE", "portataGas(l/min)", "modo_trasfer", "TEMP_PRERISC",
        "TEMP_INTERPASS", "QUESTO_DATO_UN NUMERO", "DATO_ERRATTO_ANGOLO_BCW_UN_NUMERO", "PASS_SING_MULT",
        "UNICA", "MULTIPLA", "DATI_PASSATE", "Npass", "Processo", "tipo", "MatApp", "Gas", "tipoCorr",
        "A(range)", "V(range)", "Speed(mm/min)", "appTermico(kJ/mm)", "Agg Passata",
        "_*_CANC-cancellare,v-modificare", "wps_passata_DATO_INSER_ERRATO_ESEMPIO_a_v_s_RANGE",
        "CANC_PASSATA"};
    std::vector<std::string> tutte(std::begin(chiavi), std::end(chiavi));
    // The items of the three choice lists take their keys from the same functions that the tables
    // offer, so an item added there is checked without touching this test.
    for (int i = 0; i < numeroVociTipoGiunto; ++i) tutte.push_back(chiaveVoceTipoGiunto(i));
    for (int i = 0; i < numeroVociModo; ++i) tutte.push_back(chiaveVoceModo(i));
    for (int i = 0; i < numeroVociCorrente; ++i) tutte.push_back(chiaveVoceCorrente(i));
    std::string voci;
    // The two files are joined, so a key may be in either of them.
    for (const char* file : {"wps.ltsl", "report.ltsl"})
        voci += prova::leggiFile(prova::cartellaEseguibile() + "/lingue/IT/" + file);
    for (const std::string& chiave : tutte) {
        // The quotes are part of the search: without them "nome" or "tipo" would also be found
        // inside a longer key.
        EXPECT_NE(voci.find("codice=\"" + chiave + "\""), std::string::npos) << chiave;
        // Asks the translation itself as well: a key present in the file still fails if it yields
        // an empty text.
        EXPECT_FALSE(traduci(chiave).empty()) << chiave;
    }
}

}  // namespace
