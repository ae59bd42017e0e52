// The help window: layout at the widths that change it, the help text and
// the recount button's messages.
#include "gui/ConFinestraTotale.h"

#include "gui/FinestraHelp.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"

using prova::ConFinestraTotale;

namespace {

class FinestraHelpTest : public ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        apri();
        help = new FinestraHelp(finestra);
        ui::elaboraEventi();
    }
    FinestraHelp* help = nullptr;
};

}  // namespace

TEST_F(FinestraHelpTest, OpensAtTheMainWindowsCornerWithItsCaptionAndTheIntroduction) {
    const ui::Rettangolo principale = finestra->rettangoloSchermo();
    const ui::Rettangolo r = help->rettangoloSchermo();
    EXPECT_EQ(r.x, principale.x);
    EXPECT_EQ(r.y, principale.y);
    EXPECT_EQ(r.larghezza, 800);
    EXPECT_EQ(r.altezza, 600);
    EXPECT_TRUE(help->visibile());
    EXPECT_EQ(help->testo(), traduci("Ricevere assistenza"));
    EXPECT_EQ(help->titolo()->testo(), "Assistenza al software");
    EXPECT_EQ(help->pulsanteAssistenza()->testo(), traduci("EXECUTION"));
    EXPECT_EQ(help->pulsanteRiconta()->testo(), traduci("FORMATWPS"));
    const std::string introduzione = help->casellaTesto()->testo();
    EXPECT_NE(introduzione.find("Ferrolan"), std::string::npos);
    EXPECT_NE(introduzione.find("\r\n"), std::string::npos);
}

TEST_F(FinestraHelpTest, LayoutFollowsTheClientWidth) {
    struct Caso {
        int larghezza;
        ui::Rettangolo titolo, assistenza, riconta;
    };
    const Caso casi[] = {
        {715, {5, 5, 500, 30}, {510, 5, 200, 30}, {510, 40, 200, 30}},
        {900, {5, 5, 500, 30}, {510, 5, 200, 30}, {510, 40, 200, 30}},
        {600, {5, 5, 500, 30}, {5, 40, 200, 30}, {5, 110, 200, 30}},
    };
    for (const Caso& c : casi) {
        help->disponi(c.larghezza, 500);
        EXPECT_EQ(help->titolo()->rettangolo(), c.titolo) << c.larghezza;
        EXPECT_EQ(help->pulsanteAssistenza()->rettangolo(), c.assistenza) << c.larghezza;
        EXPECT_EQ(help->pulsanteRiconta()->rettangolo(), c.riconta) << c.larghezza;
        EXPECT_EQ(help->casellaTesto()->rettangolo(), (ui::Rettangolo{0, 80, c.larghezza, 419})) << c.larghezza;
    }
    // 0.84 as a double lies just below 0.84: the box is 83 high, not 84.
    help->disponi(715, 100);
    EXPECT_EQ(help->casellaTesto()->rettangolo(), (ui::Rettangolo{0, 16, 715, 83}));
}

TEST_F(FinestraHelpTest, ResizingTheWindowLaysItOutAgain) {
    const ui::Rettangolo esterno = help->rettangoloSchermo();
    const ui::Rettangolo client = help->rettangoloClient();
    const int cornice = esterno.larghezza - client.larghezza;
    help->posiziona(esterno.x, esterno.y, 600 + cornice, esterno.altezza);
    ui::elaboraEventi();
    ASSERT_EQ(help->rettangoloClient().larghezza, 600);
    EXPECT_EQ(help->pulsanteAssistenza()->rettangolo(), (ui::Rettangolo{5, 40, 200, 30}));
    EXPECT_EQ(help->pulsanteRiconta()->rettangolo(), (ui::Rettangolo{5, 110, 200, 30}));
}

TEST_F(FinestraHelpTest, TopicFilesShowTheirLineBreaksWhateverTheLineEnds) {
    prova::scriviFile(tmp.sotto("lf.txt"), "prima riga\nseconda riga\n");
    prova::scriviFile(tmp.sotto("crlf.txt"), "prima riga\r\nseconda riga\r\n");
    prova::scriviFile(tmp.sotto("vuoto.txt"), "");

    help->caricaVoce(tmp.sotto("lf.txt"));
    const std::string daLf = help->casellaTesto()->testo();
    help->caricaVoce(tmp.sotto("crlf.txt"));
    EXPECT_EQ(help->casellaTesto()->testo(), daLf);
    EXPECT_EQ(daLf, "prima riga\r\nseconda riga\r\n");

    help->caricaVoce("");  // nothing changes
    EXPECT_EQ(help->casellaTesto()->testo(), daLf);

    help->caricaVoce(tmp.sotto("vuoto.txt"));
    EXPECT_EQ(help->casellaTesto()->testo(), "");

    help->caricaVoce(tmp.sotto("manca.txt"));
    EXPECT_EQ(help->casellaTesto()->testo(),
              traduci("Attenzione, questa voce della guida \xE8 inesistente o rovinata"));
}

TEST_F(FinestraHelpTest, RecountEndsByShowingTheQueueWithItsOwnMessageLast) {
    accoda("gi\xE0 in coda", "Errore");
    ui::prova::simulaClic(help->pulsanteRiconta());
    ui::elaboraEventi();
    ASSERT_EQ(dialoghi->domande.size(), 2u);
    EXPECT_EQ(dialoghi->domande[0].testo, "gi\xE0 in coda");
    EXPECT_EQ(dialoghi->domande[1].testo, traduci("FORMAT_FATTO"));
    EXPECT_EQ(dialoghi->domande[1].titolo, traduci("INFO"));
    EXPECT_EQ(core->gestoreMessaggi->numeroMessaggi(), 0u);
}
