// The urgent-deadlines window: its lines, size and place, and closing that
// only hides it.
#include "gui/ConFinestraTotale.h"

#include "gui/FinestraEmergenze.h"
#include "gui/FinestraTotale.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Font.h"

using prova::ConFinestraTotale;

namespace {

class FinestraEmergenzeTest : public ConFinestraTotale {
protected:
    FinestraEmergenze& emergenze() { return *finestra->finestraEmergenze; }
};

}  // namespace

TEST_F(FinestraEmergenzeTest, WithoutDeadlinesOneLineSaysSoAndTheWindowStaysHidden) {
    apri();
    EXPECT_FALSE(emergenze().visibile());
    EXPECT_EQ(emergenze().testo(), traduci("Scadenze_urgente"));
    ASSERT_EQ(emergenze().etichette().size(), 1u);
    const ui::Etichetta* e = emergenze().etichette()[0];
    EXPECT_EQ(e->testo(), traduci("NO_SCAD_EMERG"));
    EXPECT_EQ(e->rettangolo(), (ui::Rettangolo{5, 30, emergenze().rettangoloClient().larghezza - 10, 20}));
}

TEST_F(FinestraEmergenzeTest, OneLabelPerLineInListOrderTextAsItStands) {
    core->emergenze = {"03/01/2027 - Scade la qualifica \"135 P FW\" di Rossi Mario",
                       "05/01/2027 - Scade la taratura \"Calibro A&B\" ",
                       "09/01/2027 - Scade la visita oculistica di Bianchi & Figli"};
    apri();
    EXPECT_TRUE(emergenze().visibile());
    ASSERT_EQ(emergenze().etichette().size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const ui::Etichetta* e = emergenze().etichette()[k];
        // The '&' belongs to the text: no mnemonic, nothing swallowed.
        EXPECT_EQ(e->testo(), core->emergenze[k]);
        EXPECT_EQ(e->rettangolo().y, 30 + 30 * k);
        EXPECT_EQ(e->rettangolo().altezza, 20);
    }
    // Lines reaching the list later wait for the next start.
    core->emergenze.push_back("dopo");
    EXPECT_EQ(emergenze().etichette().size(), 3u);
}

// A line longer than the window and lines below its edge, as many
// deadlines give: each line shows its text whole, and scrolling brings the
// end of the long one and the last one into view.
TEST_F(FinestraEmergenzeTest, LongLinesShowWholeAndLinesBelowTheEdgeAreReachedByScrolling) {
    core->emergenze.push_back("03/01/2027 - Scade la qualifica \"135 P BW FM1 S t10 D168 PA ml\" di "
                              "Bianchi Nome172 con rinnovo del certificato di saldatura e della visita");
    for (int k = 1; k <= 30; ++k)
        core->emergenze.push_back("05/01/2027 - Scade la visita oculistica di Rossi Nome" + std::to_string(k));
    apri();
    ASSERT_TRUE(emergenze().visibile());
    const std::vector<ui::Etichetta*>& righe = emergenze().etichette();
    ASSERT_EQ(righe.size(), 31u);
    const ui::Rettangolo client = emergenze().rettangoloSchermo();
    for (std::size_t k = 0; k < righe.size(); ++k) {
        const int testo = finestra->fontNormale.misuraBlocco(core->emergenze[k]).larghezza;
        EXPECT_GE(righe[k]->rettangolo().larghezza, testo) << core->emergenze[k];
    }

    const ui::Etichetta* lunga = righe.front();
    const int fineTesto = finestra->fontNormale.misuraBlocco(lunga->testo()).larghezza;
    ASSERT_GT(fineTesto, client.larghezza) << "the line should be longer than the window";
    EXPECT_LT(ui::prova::parteVisibile(lunga).destra(), lunga->rettangoloSchermo().x + fineTesto);
    ui::prova::scorriFinoA(lunga, {fineTesto - 100, 0, 100, 20});
    EXPECT_GE(ui::prova::parteVisibile(lunga).destra(), lunga->rettangoloSchermo().x + fineTesto);

    const ui::Etichetta* ultima = righe.back();
    EXPECT_EQ(ui::prova::parteVisibile(ultima).altezza, 0) << "the last line should start below the edge";
    ui::prova::scorriFinoA(ultima, {0, 0, 100, 20});
    EXPECT_EQ(ui::prova::parteVisibile(ultima).altezza, 20);
}

TEST_F(FinestraEmergenzeTest, CentredOnTheMainWindowAtHalfItsClientSize) {
    apri();
    const ui::Rettangolo client = finestra->rettangoloClient();
    const ui::Rettangolo esterno = finestra->rettangoloSchermo();
    const ui::Rettangolo r = emergenze().rettangoloSchermo();
    // The platform may add a frame of its own once the window is shown:
    // the centre stays where it was asked for.
    EXPECT_NEAR(r.larghezza, client.larghezza / 2, 12);
    EXPECT_NEAR(r.altezza, client.altezza / 2, 12);
    EXPECT_NEAR(r.x + r.larghezza / 2, esterno.x + esterno.larghezza / 2, 2);
    EXPECT_NEAR(r.y + r.altezza / 2, esterno.y + esterno.altezza / 2, 2);
}

TEST_F(FinestraEmergenzeTest, ClosingOnlyHidesAndTheSameLinesComeBack) {
    core->emergenze = {"uno", "due"};
    apri();
    FinestraEmergenze* prima = finestra->finestraEmergenze;
    EXPECT_TRUE(ui::prova::simulaChiusura(prima));
    ui::elaboraEventi();
    EXPECT_FALSE(prima->visibile());
    EXPECT_EQ(finestra->finestraEmergenze, prima);

    prima->mostra();
    ASSERT_EQ(prima->etichette().size(), 2u);
    EXPECT_EQ(prima->etichette()[1]->testo(), "due");
}
