// What the job's cover page decides without a window: the icon of each
// check's result, the question before a change of state, the place of every
// widget, the icon under the pointer and the hover panel's place and size.

#include "gui/commesse/decisioniCopertina.h"

#include "core/gestoreLingua.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Titles and items are parallel lists: index 0, 1 or 2 picks the same column in both, and the
// layout test further down uses the same column numbers for its icons and labels.
TEST(CopertinaStato, VociEIconaPerEsito) {
    const auto& voci = vociColonneCopertina();
    ASSERT_EQ(titoliColonneCopertina(), (std::vector<std::string>{"REQUISITI", "PIANIFICAZIONE", "REGISTRAZIONI"}));
    // An ASSERT, because the lines below index voci[0] to voci[2] and a shorter list would be read
    // out of bounds.
    ASSERT_EQ(voci.size(), 3u);
    EXPECT_EQ(voci[0].size(), 5u);
    EXPECT_EQ(voci[1].size(), 2u);
    EXPECT_EQ(voci[2].size(), 6u);
    EXPECT_EQ(voci[2][1], "CND");
    EXPECT_EQ(voci[2][5], "non conformita");

    // Only 0 and 1 have icons of their own. Any other result tried here, below or above the range,
    // falls to the problem icon, so an unexpected value never looks like a pass.
    const std::pair<int, IconaCopertina> casi[] = {{0, IconaCopertina::ok},       {1, IconaCopertina::vuoto},
                                                  {2, IconaCopertina::problema}, {-1, IconaCopertina::problema},
                                                  {3, IconaCopertina::problema}};
    for (const auto& [esito, icona] : casi) EXPECT_EQ(iconaPerEsito(esito), icona) << esito;
}

TEST(CopertinaStato, DomandaPerLoStatoLasciato) {
    // No translations: every key reads as itself.
    const gestoreLingua lingua("/inesistente", "/inesistente", nullptr, "IT");
    // P0 belongs to leaving state 0 and P1 to leaving state 1. Both end in a comma and a line
    // break, which the question replaces with a single line break.
    const std::string P0 = "NON_TROV_RRE_IN_DOC_SCANS\n\n2 POSIZ_NON_SALDATE,\n";
    const std::string P1 = "NON_TROV_REG_POS_CARICATO; \n3 GS_NON_REGISTR,\n";
    const std::string fine = "SICURO_PROS?\n ";
    const std::string emissione = "ABBANDONO_STATO_COMM_2 ";
    struct Caso {
        int lasciato, scelto;
        std::string p0, p1;
        std::string attesa;
    };
    // The expected texts fit a cut of the last two characters: ",\n" goes from P0, "\n\n" from the
    // lone review line, and the one-character "x" leaves nothing. Rows leaving 2 or 3 pass P0 and
    // P1 to show that neither appears. Choosing the state already held still asks, and the chosen
    // state changes the wording only from 2 to 3.
    const Caso casi[] = {
        {0, 1, P0, P1, "ABBANDONO_STATO_COMM_0\nNON_TROV_RRE_IN_DOC_SCANS\n\n2 POSIZ_NON_SALDATE\n" + fine},
        // Only the missing review: its two line breaks go.
        {0, 2, "NON_TROV_RRE_IN_DOC_SCANS\n\n", "", "ABBANDONO_STATO_COMM_0\nNON_TROV_RRE_IN_DOC_SCANS\n" + fine},
        {0, 0, "", "", "ABBANDONO_STATO_COMM_0\n\n" + fine},
        {0, 3, "x", "", "ABBANDONO_STATO_COMM_0\n\n" + fine},
        {1, 2, P0, P1, "ABBANDONO_STATO_COMM_1\nNON_TROV_REG_POS_CARICATO; \n3 GS_NON_REGISTR\n" + fine},
        {1, 1, "", "", "ABBANDONO_STATO_COMM_1\n\n" + fine},
        {2, 0, P0, P1, emissione + "ATENZ_ABBAND_EMISS_DOC_in_caso_ult_modifche_STAMPE_NON_VALIDE\n" + fine},
        {2, 2, "", "", emissione + "ATENZ_ABBAND_EMISS_DOC_in_caso_ult_modifche_STAMPE_NON_VALIDE\n" + fine},
        {2, 3, "", "", emissione + "ATENZ_ABBAND_NON_ULT_MODIF\n" + fine},
        {3, 0, P0, P1,
         "ABBANDONO_STATO_COMM_3 \nATENZ_ABBAND_ARCHIV_PERDITA_DATI_EMMESSI_CLIENTE \n" + fine},
    };
    for (const Caso& c : casi) {
        const auto domanda = domandaCambioStato(lingua, c.lasciato, c.scelto, c.p0, c.p1);
        // The optional must hold a text before the next line dereferences it.
        ASSERT_TRUE(domanda) << c.lasciato << "->" << c.scelto;
        EXPECT_EQ(*domanda, c.attesa) << c.lasciato << "->" << c.scelto;
    }
    // A stored state outside 0 to 3 asks nothing.
    EXPECT_FALSE(domandaCambioStato(lingua, 4, 0, P0, P1));
    EXPECT_FALSE(domandaCambioStato(lingua, -1, 0, P0, P1));
}

TEST(CopertinaDisposizione, ModuloEStatoPerUnaDimensione) {
    // Form rows advance by 20 + 10 = 30, and by 60 + 10 = 70 after the tall boxes (190, 260, 330).
    // The drop-downs are 200 high but count as 20 in their row, so the row after y 70 starts at
    // 100.
    const DisposizioneCopertina d = disponiCopertina(1000, 600);
    using R = ui::Rettangolo;
    // The form: gaps 5 across, 10 down, from (5, 10).
    const std::pair<R, R> modulo[] = {
        {d.etichettaNome, R{5, 10, 100, 20}},
        {d.testoNome, R{110, 10, 370, 20}},
        {d.etichettaCommittente, R{5, 40, 100, 20}},
        {d.testoCommittente, R{110, 40, 370, 20}},
        {d.etichettaStato, R{5, 70, 100, 20}},
        {d.sceltaStato, R{110, 70, 200, 200}},
        {d.casellaUso1090, R{5, 100, 200, 20}},
        {d.etichettaClasse, R{210, 100, 130, 20}},
        {d.sceltaClasse, R{345, 100, 135, 200}},
        {d.etichettaDataInizio, R{5, 130, 100, 20}},
        {d.testoDataInizio, R{110, 130, 200, 20}},
        {d.etichettaDataFinePrevista, R{5, 160, 100, 20}},
        {d.testoDataFinePrevista, R{110, 160, 130, 20}},
        {d.etichettaDataFineEffettiva, R{245, 160, 100, 20}},
        {d.testoDataFineEffettiva, R{350, 160, 130, 20}},
        {d.etichettaLuogo, R{5, 190, 100, 20}},
        {d.testoLuogo, R{110, 190, 370, 60}},
        {d.etichettaPenali, R{5, 260, 100, 20}},
        {d.testoPenali, R{110, 260, 370, 60}},
        {d.etichettaNote, R{5, 330, 100, 20}},
        {d.testoNote, R{110, 330, 370, 60}},
    };
    for (size_t i = 0; i < std::size(modulo); ++i) {
        const R& r = modulo[i].first;
        const R& a = modulo[i].second;
        EXPECT_EQ(r, a) << "widget " << i << ": " << r.x << "," << r.y << " " << r.larghezza << "x" << r.altezza;
    }

    // The status list from x0 = 550: gaps 12 across, 3 down; headings on
    // rows of their own, each item a gap of 8, the icon, the label 8 lower.
    ASSERT_EQ(d.titoli.size(), 3u);
    EXPECT_EQ(d.titoli[0], (R{562, 3, 250, 32}));
    // x is 550 + 12 + 8 + 12 = 582, and y is one row of 32 + 3 = 35 below the heading, 3 + 35 =
    // 38.
    EXPECT_EQ(d.icone[0][0], (R{582, 38, 32, 32}));
    EXPECT_EQ(d.etichette[0][0], (R{626, 46, 250, 32}));
    EXPECT_EQ(d.icone[0][1], (R{582, 73, 32, 32}));
    // The first heading and its five items fill rows 0 to 5, so the second heading takes row 6, at
    // y 213.
    EXPECT_EQ(d.titoli[1], (R{562, 3 + 6 * 35, 250, 32}));
    // Heading 6, items 7 and 8, heading 9, then items 10 to 15: the sixth item of the last column
    // is on row 15, at y 528.
    EXPECT_EQ(d.icone[2][5], (R{582, 3 + 15 * 35, 32, 32}));
    ASSERT_EQ(d.icone[1].size(), 2u);
    ASSERT_EQ(d.etichette[2].size(), 6u);
}

TEST(CopertinaPannello, IconaSottoIlPuntatoreEPannello) {
    const std::vector<std::vector<ui::Rettangolo>> icone = {{{10, 10, 32, 32}, {10, 50, 32, 32}},
                                                           {{100, 10, 32, 32}}};
    struct Caso {
        ui::Punto p;
        CellaCopertina attesa;
    };
    // The borders don't count: an icon from 10 to 42 is hit at 11 and 41 but not at 10 or 42. A
    // hit gives column, then item, and a miss gives {-1, -1}.
    const Caso casi[] = {
        {{11, 11}, {0, 0}},   {{41, 41}, {0, 0}},  {{10, 20}, {-1, -1}}, {{20, 10}, {-1, -1}},
        {{42, 20}, {-1, -1}}, {{20, 42}, {-1, -1}}, {{20, 60}, {0, 1}},   {{120, 30}, {1, 0}},
        {{60, 30}, {-1, -1}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(trovaCella(icone, c.p), c.attesa) << c.p.x << "," << c.p.y;

    // The panel's corner lies 20 right of and 20 below the icon's corner.
    const ui::Punto angolo = posizionePannelloStato({582, 38, 32, 32});
    EXPECT_EQ(angolo.x, 602);
    EXPECT_EQ(angolo.y, 58);
    // The panel is the text's size plus 4 each way.
    EXPECT_EQ(rettangoloPannelloStato({602, 58}, {120, 30}, 1000), (ui::Rettangolo{602, 58, 124, 34}));
    // A long text ends at the cover's edge, or starts at its left one.
    EXPECT_EQ(rettangoloPannelloStato({602, 58}, {496, 15}, 1000), (ui::Rettangolo{500, 58, 500, 19}));
    // 1000 - 1204 would be negative, so x stops at 0. The width isn't reduced, and the panel runs
    // past the right edge.
    EXPECT_EQ(rettangoloPannelloStato({602, 58}, {1200, 15}, 1000), (ui::Rettangolo{0, 58, 1204, 19}));
}

}  // namespace
