// The home page: its widgets and where each button leads.
#include "gui/ConFinestraTotale.h"

#include "gui/FinestraCopertina.h"
#include "gui/FinestraEmergenze.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/commesse/ListaCommessaGUI.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"

#include <sys/stat.h>

using prova::ConFinestraTotale;

namespace {

// Drives the home page of a fully built main window: buttons are looked up by their text key,
// clicked through the simulated input, and the outcome is read from the main window's tabs, its
// secondary windows and the recorded dialogs. SetUp starts the core and then opens the window, so
// tests begin with both ready. The last test replaces that window to see how it is built without
// pictures.
class FinestraCopertinaTest : public ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        apri();
    }
    FinestraCopertina& copertina() { return *finestra->copertina; }
    // The event loop is turned after the click so that queued work is done before the caller
    // checks anything. A missing button fails the test but returns only from this helper, so the
    // caller's next lines still run.
    void clic(const std::string& chiave) {
        ui::Pulsante* p = copertina().pulsante(chiave);
        ASSERT_NE(p, nullptr) << chiave;
        ui::prova::simulaClic(p);
        ui::elaboraEventi();
    }
    // Gives the index of the one visible page, -1 when none is and -2 when several are, so
    // comparing it with a page number also proves that the others are hidden.
    int paginaVisibile() const {
        int trovata = -1;
        for (int n = 0; n < FinestraTotale::NUMERO_PAGINE; ++n) {
            if (!finestra->pagina(n)->visibile()) continue;
            if (trovata != -1) return -2;  // more than one
            trovata = n;
        }
        return trovata;
    }
    // Same results as paginaVisibile, for the views inside the register page.
    int vistaVisibile() const {
        int trovata = -1;
        for (int n = 0; n < RegistrazioneSistemaGUI::NUMERO_SCHEDE; ++n) {
            if (!finestra->registrazioneSistemaGUI->vista(n)->visibile()) continue;
            if (trovata != -1) return -2;
            trovata = n;
        }
        return trovata;
    }
};

}  // namespace

TEST_F(FinestraCopertinaTest, WidgetsStandWhereTheHomePageShowsThem) {
    struct Atteso {
        const char* chiave;
        ui::Rettangolo r;
    };
    const Atteso attesi[] = {
        {"btn_Credits", {870, 50, 80, 35}},   {"Help", {870, 95, 80, 35}},
        {"btn_Emergenze", {870, 140, 80, 35}}, {"btn_Impostazioni", {870, 185, 80, 35}},
        {"GEST_COMM", {70, 450, 300, 40}},    {"COP_WPS", {70, 500, 300, 40}},
        {"QUALIF_PERS", {70, 550, 300, 40}},  {"MANUT_STR", {70, 600, 300, 40}},
        {"COP_REPORT", {440, 520, 100, 70}},  {"MAGAZZINO", {620, 450, 300, 40}},
        {"COP_DOC_SIS", {620, 500, 300, 40}}, {"COP_REGISTR_SIS", {620, 550, 300, 40}},
        {"COP_NC", {620, 600, 300, 40}},
    };
    for (const Atteso& a : attesi) {
        ui::Pulsante* p = copertina().pulsante(a.chiave);
        ASSERT_NE(p, nullptr) << a.chiave;
        EXPECT_EQ(p->rettangolo(), a.r) << a.chiave;
        // "Help" reads the same in every language.
        EXPECT_EQ(p->testo(), std::string(a.chiave) == "Help" ? "Help" : traduci(a.chiave)) << a.chiave;
    }
    EXPECT_EQ(copertina().etichettaVersione()->testo(), traduci("Versione") + " 1.0sp1");
    EXPECT_EQ(copertina().etichettaVersione()->rettangolo(), (ui::Rettangolo{870, 230, 100, 20}));
    EXPECT_EQ(copertina().immagine()->rettangolo(), (ui::Rettangolo{70, 0, 699, 458}));
}

TEST_F(FinestraCopertinaTest, AreaButtonsLeadToTheirPageAndRegisterTab) {
    struct Caso {
        const char* chiave;
        int pagina;
        int registro;  // -1: none
    };
    // Four buttons share page 5 and differ only in the register tab: QUALIF_PERS opens 1,
    // MANUT_STR 5, COP_REGISTR_SIS 0 and COP_NC 2.
    const Caso casi[] = {
        {"GEST_COMM", 4, -1},      {"COP_WPS", 6, -1},        {"QUALIF_PERS", 5, 1},
        {"COP_REPORT", 8, -1},     {"MANUT_STR", 5, 5},       {"MAGAZZINO", 7, -1},
        {"COP_DOC_SIS", 1, -1},    {"COP_REGISTR_SIS", 5, 0}, {"COP_NC", 5, 2},
    };
    for (const Caso& c : casi) {
        // Back to the home page before each click: COP_REGISTR_SIS and COP_NC both lead to page 5,
        // so without this the second would find its page already selected.
        finestra->selezionaScheda(0);
        clic(c.chiave);
        EXPECT_EQ(finestra->getSchede()->selezionata(), c.pagina) << c.chiave;
        // The selected tab and the page actually shown are separate states, so both are checked.
        EXPECT_EQ(paginaVisibile(), c.pagina) << c.chiave;
        if (c.registro >= 0) {
            EXPECT_EQ(finestra->registrazioneSistemaGUI->getSchede()->selezionata(), c.registro) << c.chiave;
            EXPECT_EQ(vistaVisibile(), c.registro) << c.chiave;
        }
    }
}

TEST_F(FinestraCopertinaTest, JobsAndWarehouseShowWhatWasQueuedOnTheWay) {
    accoda("primo");
    clic("GEST_COMM");
    EXPECT_TRUE(finestra->listaCommessaGUI->visibile());
    accoda("secondo");
    finestra->selezionaScheda(0);
    clic("MAGAZZINO");
    // Counts the boxes of both clicks together: exactly two means that neither message was shown
    // twice and that opening the window showed none.
    ASSERT_EQ(dialoghi->domande.size(), 2u);
    EXPECT_EQ(dialoghi->domande[0].testo, "primo");
    EXPECT_EQ(dialoghi->domande[1].testo, "secondo");
}

TEST_F(FinestraCopertinaTest, SmallButtonsOpenCreditsDeadlinesAndSettings) {
    clic("btn_Credits");
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].titolo, "Credits");
    EXPECT_EQ(dialoghi->domande[0].testo, core->credits);

    // Hidden beforehand, so its appearance below is due to the click.
    EXPECT_FALSE(finestra->finestraEmergenze->visibile());
    clic("btn_Emergenze");
    EXPECT_TRUE(finestra->finestraEmergenze->visibile());
    EXPECT_EQ(finestra->getSchede()->selezionata(), 0);  // only the window, no page change

    // Always on page Generale, wherever it was left.
    finestra->finestraImpostazioni->selezionaScheda(1);
    clic("btn_Impostazioni");
    EXPECT_TRUE(finestra->finestraImpostazioni->visibile());
    EXPECT_EQ(finestra->finestraImpostazioni->schede->selezionata(), 0);
}

TEST_F(FinestraCopertinaTest, OpensWithAnEmptyPictureWhenTheImageFolderIsMissing) {
    // SetUp has already built a window with the normal program folder; it has to go, and the path
    // has to change, before apri builds another.
    delete finestra;
    finestra = nullptr;
    core->percorsoProgramma = tmp.sotto("senzaImmagini");
    // The program folder itself exists but is empty, so only its contents are missing.
    mkdir(core->percorsoProgramma.c_str(), 0755);
    apri();
    ASSERT_NE(finestra->copertina, nullptr);
    // Same rectangle as with the picture present: the layout does not depend on the image being
    // loaded.
    EXPECT_EQ(copertina().immagine()->rettangolo(), (ui::Rettangolo{70, 0, 699, 458}));
    EXPECT_FALSE(finestra->bitmapToolbar.valida());
    EXPECT_TRUE(dialoghi->domande.empty());
}
