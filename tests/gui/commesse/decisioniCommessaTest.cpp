// What the job window decides without a window: the toolbar's enabling, the
// enabling of page widgets by job state, the job window's geometry and the
// slots of every pane.

#include "gui/commesse/decisioniCommessa.h"

#include "core/gestoreLingua.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::set<int> abilitati(const StatoToolbarCommessa& stato) {
    std::set<int> pulsanti;
    const auto a = pulsantiAbilitati(stato);
    for (int i = 0; i < numeroPulsantiCommessa; ++i)
        if (a[i]) pulsanti.insert(i);
    return pulsanti;
}

TEST(ToolbarCommessa, PulsantiSecondoCommessaPaginaERecordCorrenti) {
    struct Caso {
        const char* nome;
        StatoToolbarCommessa stato;
        std::set<int> attesi;
    };
    const Caso casi[] = {
        {"nessuna commessa, pagina del piano con marca", {false, 2, true, true, true}, {0, 2}},
        {"commessa, copertina", {true, 0, false, false, false}, {0, 1, 2, 3, 13}},
        {"commessa, pagina 3 con marca corrente", {true, 3, true, false, false}, {0, 1, 2, 3, 13}},
        {"piano senza record correnti", {true, 2, false, false, false}, {0, 1, 2, 3, 4, 13}},
        {"piano con marca", {true, 2, true, false, false}, {0, 1, 2, 3, 4, 5, 6, 7, 10, 13}},
        {"piano con posizione, senza marca", {true, 2, false, true, false}, {0, 1, 2, 3, 4, 8, 9, 13}},
        {"piano con giunto, senza marca", {true, 2, false, false, true}, {0, 1, 2, 3, 4, 11, 12, 13}},
        {"piano con tutto", {true, 2, true, true, true}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const Caso& c : casi) EXPECT_EQ(abilitati(c.stato), c.attesi) << c.nome;
}

TEST(StatiCommessa, TabellaDegliStati) {
    struct Caso {
        PannelloCommessa pannello;
        const char* chiave;
        int stato;
        bool uso1090;
        std::optional<bool> atteso;
    };
    const Caso casi[] = {
        // In states 2 and 3 the CE marking and the declaration follow EN 1090.
        {PANNELLO_MODULI, "MARC_CE", 2, true, true},
        {PANNELLO_MODULI, "MARC_CE", 2, false, false},
        {PANNELLO_MODULI, "BTN_DICH_CONF", 3, true, true},
        {PANNELLO_MODULI, "BTN_DICH_CONF", 3, false, false},
        {PANNELLO_MODULI, "MARC_CE", 1, true, false},
        // Blank forms only while planning and recording.
        {PANNELLO_MODULI, "PIANO_Saldatura_Blanc", 1, false, true},
        {PANNELLO_MODULI, "PIANO_Saldatura_Blanc", 2, false, false},
        {PANNELLO_MODULI, "BLANC_PDF/Riesame_REQUISITI", 2, false, false},
        {PANNELLO_MODULI, "PDF_COMPIL/Riesame_REQUISITI", 3, false, true},
        {PANNELLO_MODULI, "Riassunto_Commessa", 0, false, false},
        // Archived: the three "VEDI" stay, their "Carica" do not.
        {PANNELLO_CERT_COLATA, "VEDI", 3, false, true},
        {PANNELLO_REGISTRO_GIUNTI, "VEDI", 3, false, true},
        {PANNELLO_CONTROLLI_VT, "VEDI", 3, false, true},
        {PANNELLO_CERT_COLATA, "Carica", 3, false, false},
        {PANNELLO_REGISTRO_GIUNTI, "Carica", 3, false, false},
        {PANNELLO_CONTROLLI_VT, "Carica", 3, false, false},
        {PANNELLO_CONTROLLI_VT, "VEDI", 0, false, false},
        // The documents can be loaded until the job is archived.
        {PANNELLO_DOCUMENTI, "CARICA", 0, false, true},
        {PANNELLO_DOCUMENTI, "CARICA", 3, false, false},
        {PANNELLO_CERT_COLATA, "CARICA", 0, false, false},
        // Widgets the table does not name, and unknown states, are left alone.
        {PANNELLO_CERT_COLATA, "NOME_POS", 0, false, std::nullopt},
        {PANNELLO_MODULI, "Nc_Commessa", 3, false, std::nullopt},
        {PANNELLO_DOCUMENTI, "VEDI", 3, false, std::nullopt},
        {PANNELLO_MODULI, "MARC_CE", 4, true, std::nullopt},
        {PANNELLO_REGISTRO_GIUNTI, "registro:+", -1, false, std::nullopt},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(abilitatoPerStato(c.pannello, c.chiave, c.stato, c.uso1090), c.atteso)
            << c.chiave << " stato " << c.stato << " 1090 " << c.uso1090;
}

// A refusal by the job's state names the states that allow the change, by
// the names of the state list, as the table gives them.
TEST(StatiCommessa, IlRifiutoDiceQualiStatiConsentonoLaModifica) {
    EXPECT_EQ(statiCheAbilitano(PANNELLO_DOCUMENTI, "CARICA", false), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(statiCheAbilitano(PANNELLO_MODULI, "MARC_CE", true), (std::vector<int>{2, 3}));
    EXPECT_EQ(statiCheAbilitano(PANNELLO_MODULI, "MARC_CE", false), (std::vector<int>{}));
    EXPECT_EQ(statiCheAbilitano(PANNELLO_REGISTRO_GIUNTI, "registro:+", false), (std::vector<int>{1, 2}));

    // Without the installed texts, the keys stand for their texts.
    const gestoreLingua lingua("/inesistente", "/inesistente", nullptr, "IT");
    const std::string consentono = "CHIAVE\nSTATI_CHE_CONSENTONO ";
    const struct {
        std::vector<int> stati;
        std::string testo;
    } casi[] = {
        {{}, "CHIAVE"},
        {{1}, consentono + "STATO_REGIS_LAV."},
        {{1, 2}, consentono + "STATO_REGIS_LAV O_STATO STATO_EMIS_DOC."},
        {{0, 1, 2}, consentono + "STATO_PIANIF, STATO_REGIS_LAV O_STATO STATO_EMIS_DOC."},
    };
    for (const auto& c : casi) EXPECT_EQ(motivoRifiutoPerStato(lingua, "CHIAVE", c.stati), c.testo);
}

TEST(StatiCommessa, PianificazioneSpegneOgniPiuDeiRegistri) {
    int registri = 0;
    for (const VoceStato& voce : tabellaStati()) {
        if (std::string(voce.chiave) != "registro:+") continue;
        ++registri;
        EXPECT_EQ(abilitatoPerStato(voce.pannello, voce.chiave, 0, true), false) << voce.pannello;
        EXPECT_EQ(abilitatoPerStato(voce.pannello, voce.chiave, 1, true), true) << voce.pannello;
        EXPECT_EQ(abilitatoPerStato(voce.pannello, voce.chiave, 3, true), false) << voce.pannello;
    }
    EXPECT_EQ(registri, 5);  // pages 3 to 7
}

TEST(StatiCommessa, OgniChiaveDellaTabellaHaIlSuoPosto) {
    // A key the layout does not know would name a widget no page registers.
    for (const VoceStato& voce : tabellaStati()) {
        bool trovata = false;
        for (const PostoWidget& posto : disponiPannello(voce.pannello, {1200, 800}))
            for (const std::string& chiave : posto.chiavi) trovata = trovata || chiave == voce.chiave;
        EXPECT_TRUE(trovata) << voce.pannello << " " << voce.chiave;
    }
}

TEST(GeometriaCommessa, FinestreDellaCommessa) {
    const GeometriaCommessa g = geometriaCommessa(1014, 673);
    EXPECT_EQ(g.selettore, (ui::Rettangolo{0, 50, 1014, 618}));
    EXPECT_EQ(g.moduli, (ui::Rettangolo{10, 80, 480, 300}));
    EXPECT_EQ(g.documenti, (ui::Rettangolo{490, 80, 514, 300}));
    EXPECT_EQ(g.nc, (ui::Rettangolo{490, 390, 514, 220}));
    EXPECT_EQ(g.pagina, (ui::Rettangolo{10, 80, 994, 583}));
    EXPECT_EQ(rettangoloPannello(g, PANNELLO_NC), g.nc);
    EXPECT_EQ(rettangoloPannello(g, PANNELLO_TRATTAMENTI), g.pagina);
}

// ---- Slots of the panes ----

const PostoWidget* posto(const std::vector<PostoWidget>& posti, const std::string& chiave) {
    for (const PostoWidget& p : posti)
        for (const std::string& k : p.chiavi)
            if (k == chiave) return &p;
    return nullptr;
}

TEST(DisposizioneCommessa, PannelloModuliDa480Per300) {
    const auto posti = disponiPannello(PANNELLO_MODULI, {480, 300});
    struct Caso {
        const char* chiave;
        ui::Rettangolo cella;
    };
    const Caso casi[] = {
        {"BLANC_PDF", {10, 10, 220, 20}},
        {"PDF_COMPIL", {240, 10, 220, 20}},
        {"BLANC_PDF/Riesame_REQUISITI", {30, 40, 190, 20}},
        {"PDF_COMPIL/Riesame_REQUISITI", {250, 40, 190, 20}},
        {"CONTR_PRELAVOR_MAT_Blanc", {30, 70, 190, 20}},
        {"MARC_CE", {250, 70, 190, 20}},
        {"PIANO_Saldatura_Blanc", {30, 100, 190, 20}},
        {"BTN_DICH_CONF", {250, 100, 190, 20}},
        {"PIANO_CONTR_FABBR_Blanc", {30, 130, 190, 20}},
        {"PIANO_Saldatura", {250, 130, 190, 20}},
        {"PIANO_CONTR_FABBR", {250, 160, 190, 20}},
        {"Riassunto_Commessa", {250, 190, 190, 20}},
        {"Nc_Commessa", {250, 220, 190, 20}},
    };
    for (const Caso& c : casi) {
        const PostoWidget* p = posto(posti, c.chiave);
        ASSERT_NE(p, nullptr) << c.chiave;
        EXPECT_EQ(p->cella, c.cella) << c.chiave;
        // Everything lies inside the pane.
        EXPECT_LE(p->cella.destra(), 480) << c.chiave;
        EXPECT_LE(p->cella.basso(), 300) << c.chiave;
    }
    // The group boxes frame the button columns below them.
    EXPECT_EQ(posto(posti, "BLANC_PDF")->altezzaWidget, 280);
    EXPECT_EQ(posto(posti, "MARC_CE")->altezzaWidget, 0);
}

TEST(DisposizioneCommessa, GriglieDellePagine5e6DopoLaRigaDiModifica) {
    struct Caso {
        PannelloCommessa pannello;
        int larghezzaPannello;
        ui::Rettangolo griglia;
    };
    const Caso casi[] = {
        // At least as wide as the grid, but the edit row leaves no room: the
        // grid starts a new row at the left margin.
        {PANNELLO_CONTROLLI_VT, 940, {5, 55, 925, 430}},
        {PANNELLO_CONTROLLI_VT, 1200, {5, 55, 925, 430}},
        {PANNELLO_CONTROLLI_CND, 1000, {5, 300, 965, 220}},
        // Narrower than the grid: the edit row wraps before its "+", and the
        // grid, which never wraps, stays right of it.
        {PANNELLO_CONTROLLI_VT, 900, {115, 55, 925, 430}},
        {PANNELLO_CONTROLLI_CND, 960, {30, 325, 965, 220}},
    };
    for (const Caso& c : casi) {
        const auto posti = disponiPannello(c.pannello, {c.larghezzaPannello, 600});
        const PostoWidget* g = posto(posti, "registro:griglia");
        ASSERT_NE(g, nullptr);
        const PostoWidget* piu = posto(posti, "registro:+");
        if (c.griglia.y == piu->cella.y) {
            EXPECT_EQ(g->cella.x, piu->cella.destra() + 5);
        }
        EXPECT_EQ(g->cella, c.griglia) << c.pannello << " " << c.larghezzaPannello;
        const PostoWidget* nota = posto(posti, "_*_CANC-modificare piu righe");
        if (c.pannello == PANNELLO_CONTROLLI_VT) {
            EXPECT_EQ(nota->cella.y, g->cella.basso() + 5);
        }
    }
}

TEST(DisposizioneCommessa, PannelloStrettoVaACapoEPoiRispettaLeRighe) {
    // Page 4 in a 500-pixel pane: the edit row wraps after the date box
    // (5 + 150 + 5 + 150 + 5 + 110 + 5 = 430; the lot choice needs 155 more).
    const auto posti = disponiPannello(PANNELLO_REGISTRO_GIUNTI, {500, 700});
    EXPECT_EQ(posto(posti, "giunto")->cella, (ui::Rettangolo{5, 30, 150, 20}));
    EXPECT_EQ(posto(posti, "data_esecuzione")->cella, (ui::Rettangolo{315, 30, 110, 20}));
    EXPECT_EQ(posto(posti, "lottoMatDapp")->cella, (ui::Rettangolo{5, 55, 150, 20}));
    EXPECT_EQ(posto(posti, "note")->cella, (ui::Rettangolo{160, 55, 235, 20}));
    EXPECT_EQ(posto(posti, "registro:+")->cella, (ui::Rettangolo{400, 55, 20, 20}));
    // The line break after the edit row still applies: the grid, wider than
    // the pane, starts its own row and overflows it.
    EXPECT_EQ(posto(posti, "registro:griglia")->cella, (ui::Rettangolo{5, 80, 840, 430}));
    EXPECT_EQ(posto(posti, "_*_CANC-modificare piu righe")->cella, (ui::Rettangolo{5, 515, 600, 20}));
    // A drop-down takes its open list's height; the grid its columns.
    EXPECT_EQ(posto(posti, "addetto")->altezzaWidget, 200);
    EXPECT_EQ(posto(posti, "registro:griglia")->colonne, (std::vector<int>{155, 155, 115, 155, 240}));

    // The same page wide enough keeps the edit row on one line, each slot
    // over its grid column.
    const auto largo = disponiPannello(PANNELLO_REGISTRO_GIUNTI, {1000, 700});
    EXPECT_EQ(posto(largo, "lottoMatDapp")->cella, (ui::Rettangolo{430, 30, 150, 20}));
    EXPECT_EQ(posto(largo, "registro:+")->cella, (ui::Rettangolo{825, 30, 20, 20}));
    EXPECT_EQ(posto(largo, "registro:griglia")->cella.y, 55);
}

TEST(DisposizioneCommessa, DueWidgetInUnPosto) {
    // Page 3: supplier and base-material choices share a slot, as do the DDT
    // box and the lot choice.
    const auto posti = disponiPannello(PANNELLO_CERT_COLATA, {1000, 700});
    const PostoWidget* fornitore = posto(posti, "FORNITORE/mater");
    ASSERT_NE(fornitore, nullptr);
    EXPECT_EQ(fornitore->chiavi, (std::vector<std::string>{"FORNITORE/mater", "FORNITORE/mater:2"}));
    EXPECT_EQ(posto(posti, "DDT/codicelotto:2"), posto(posti, "DDT/codicelotto"));
    // Row 7 lies under the first grid (y 55, 150 high), the gap, the label.
    EXPECT_EQ(posto(posti, "griglia")->cella, (ui::Rettangolo{5, 55, 840, 150}));
    EXPECT_EQ(posto(posti, "REG_POSIZIONI")->cella.y, 250);
    EXPECT_EQ(fornitore->cella, (ui::Rettangolo{380, 275, 160, 20}));
}

}  // namespace
