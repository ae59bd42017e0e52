// The quality-registers container: captions, layout and the tab switch.
#include "gui/ConFinestraTotale.h"

#include "gui/RegistrazioneSistemaGUI.h"
#include "platform/ui/SchedaTab.h"

using prova::ConFinestraTotale;

namespace {

// The fixture opens the main window on its quality-registers page, so that each test starts with
// the six register views laid out and one tab chosen. Tests change tab or size through the
// container or a simulated click, then compare which views are visible with what solo() expects.
class RegistrazioneSistemaGUITest : public ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        apri();
        registri = finestra->registrazioneSistemaGUI;
        finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    }
    // One character per tab, in tab order, '1' where the view is visible: with only the third view
    // shown the result is 001000.
    std::string visibili() const {
        std::string s;
        for (int n = 0; n < RegistrazioneSistemaGUI::NUMERO_SCHEDE; ++n) s += registri->vista(n)->visibile() ? '1' : '0';
        return s;
    }
    // The pattern for one visible view, in the form visibili() gives. The index n must lie in 0 to
    // NUMERO_SCHEDE - 1.
    static std::string solo(int n) {
        std::string s(RegistrazioneSistemaGUI::NUMERO_SCHEDE, '0');
        s[n] = '1';
        return s;
    }
    RegistrazioneSistemaGUI* registri = nullptr;
};

}  // namespace

TEST_F(RegistrazioneSistemaGUITest, SixTabsWithTheirTranslatedCaptions) {
    const char* chiavi[] = {"Organigramma", "EventiFormativi", "Non Conformita",
                            "ListaAzioni Preventive e Corretive", "Qualifiche fornitori",
                            "Taratura strumenti"};
    ASSERT_EQ(registri->getSchede()->numeroSchede(), 6);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(registri->getSchede()->testoScheda(n), traduci(chiavi[n]));
}

TEST_F(RegistrazioneSistemaGUITest, RefreshLaysEveryViewOverThePageAreaAndShowsTheChart) {
    // Leaving tab 0 first makes the return to the chart, checked below, a real change.
    registri->selezionaScheda(3);
    registri->posiziona(0, 0, 1000, 700);
    registri->aggiorna();
    EXPECT_EQ(registri->getSchede()->rettangolo(), (ui::Rettangolo{0, 0, 1000, 700}));
    // The area is inset by 10 at the sides and 30 at the top: 1000 - 20 = 980 and 700 - 40 = 660.
    for (int n = 0; n < 6; ++n) EXPECT_EQ(registri->vista(n)->rettangolo(), (ui::Rettangolo{10, 30, 980, 660})) << n;
    EXPECT_EQ(visibili(), solo(0));
    EXPECT_EQ(registri->getSchede()->selezionata(), 0);

    // Resizing alone moves nothing.
    registri->posiziona(0, 0, 800, 500);
    EXPECT_EQ(registri->vista(2)->rettangolo(), (ui::Rettangolo{10, 30, 980, 660}));
}

TEST_F(RegistrazioneSistemaGUITest, SelectingATabFromCodeOrByClickShowsExactlyItsView) {
    // The repeated 4 checks that choosing the tab already open keeps its view shown.
    for (int n : {2, 5, 0, 4, 4, 1, 3}) {
        registri->selezionaScheda(n);
        EXPECT_EQ(registri->getSchede()->selezionata(), n);
        EXPECT_EQ(visibili(), solo(n)) << "selezionaScheda " << n;
    }
    for (int n : {5, 2, 0}) {
        ui::prova::simulaScelta(registri->getSchede(), n);
        ui::elaboraEventi();
        EXPECT_EQ(visibili(), solo(n)) << "clic " << n;
    }
}
