// Queued messages shown as boxes, in order, once each, also when something
// calls in while a box is open.
#include "gui/ConFinestraTotale.h"

#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Pulsante.h"

#include <vector>

using prova::ConFinestraTotale;
using ui::prova::DomandaRegistrata;

namespace {

class FinestraGestoreMessaggiTest : public ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        apri();
        dialoghi->domande.clear();
    }
    FinestraGestoreMessaggi& display() { return *finestra->getGestoreMessaggi(); }
    std::vector<std::string> testiMostrati() const {
        std::vector<std::string> testi;
        for (const DomandaRegistrata& d : dialoghi->domande) testi.push_back(d.testo);
        return testi;
    }
};

}  // namespace

TEST_F(FinestraGestoreMessaggiTest, EmptyQueueShowsNothing) {
    display().mostraMessaggi();
    EXPECT_TRUE(dialoghi->domande.empty());
    EXPECT_EQ(core->gestoreMessaggi->numeroMessaggi(), 0u);
}

// A box titled "Errore" shows the error icon, a warning the warning icon.
TEST_F(FinestraGestoreMessaggiTest, EveryKindShownAsAnOkBoxWithTheIconOfItsKindInQueueOrder) {
    core->gestoreMessaggi->aggiungiMessaggio("primo", "Errore", gestoreMessaggi::ERRORE);
    core->gestoreMessaggi->aggiungiMessaggio("secondo\nsu due righe", "", gestoreMessaggi::AVVISO);
    core->gestoreMessaggi->aggiungiMessaggio("primo", "Errore", gestoreMessaggi::ERRORE);
    core->gestoreMessaggi->aggiungiMessaggio("terzo", "OK", gestoreMessaggi::INFORMAZIONE);

    display().mostraMessaggi();

    ASSERT_EQ(dialoghi->domande.size(), 4u);
    EXPECT_EQ(testiMostrati(), (std::vector<std::string>{"primo", "secondo\nsu due righe", "primo", "terzo"}));
    const char* titoli[] = {"Errore", "", "Errore", "OK"};
    const ui::Icona icone[] = {ui::Icona::Errore, ui::Icona::Avviso, ui::Icona::Errore, ui::Icona::Informazione};
    for (std::size_t i = 0; i < 4; ++i) {
        const DomandaRegistrata& d = dialoghi->domande[i];
        EXPECT_EQ(d.tipo, DomandaRegistrata::Tipo::Messaggio);
        EXPECT_EQ(d.titolo, titoli[i]);
        EXPECT_EQ(d.pulsanti, ui::Pulsanti::Ok);
        EXPECT_EQ(d.icona, icone[i]) << i;
    }
    EXPECT_EQ(core->gestoreMessaggi->numeroMessaggi(), 0u);
}

// Every queued message goes through the boxes that stay inside the screen:
// a message of 3,000 lines (the list of files of a cut save, of missing
// files) shows its OK button in sight and all its lines in an area that
// scrolls.
TEST_F(FinestraGestoreMessaggiTest, AQueuedMessageTallerThanTheScreenKeepsItsButtonInSight) {
    dialoghi.reset();  // the real boxes
    std::string testo = "File mancanti:";
    for (int i = 1; i <= 3000; ++i) testo += "\ndati/Archivio/2024/2024_3/Marche/" + std::to_string(i) + "/Marca.xml";
    core->gestoreMessaggi->aggiungiMessaggio(testo, "Errore", gestoreMessaggi::ERRORE);
    ui::prova::DialogoVisto visto;
    ui::prova::quandoSiApreUnDialogo([&] {
        visto = ui::prova::dialogoAperto();
        ui::prova::accettaDialogo();
    });

    display().mostraMessaggi();

    EXPECT_EQ(visto.titolo, "Errore");
    ASSERT_EQ(visto.rettangoliPulsanti.size(), 1u);
    const ui::Rettangolo& ok = visto.rettangoliPulsanti[0];
    EXPECT_GE(ok.y, visto.schermo.y);
    EXPECT_LE(ok.basso(), visto.schermo.basso());
    EXPECT_LE(visto.rettangolo.basso(), visto.schermo.basso());
    EXPECT_TRUE(visto.testoScorre);
    EXPECT_EQ(visto.righe.size(), 3001u);
    EXPECT_EQ(core->gestoreMessaggi->numeroMessaggi(), 0u);
}

TEST_F(FinestraGestoreMessaggiTest, MessagesQueuedWhileABoxIsOpenAreShownOnceAfterIt) {
    accoda("uno");
    accoda("due");
    int aperture = 0;
    dialoghi->mentreAperto = [&] {
        // Something that runs while the first box is open queues a message
        // and asks for the display, as a handler would.
        if (++aperture == 1) {
            accoda("nato durante il primo");
            display().mostraMessaggi();
        }
    };

    display().mostraMessaggi();

    EXPECT_EQ(testiMostrati(), (std::vector<std::string>{"uno", "due", "nato durante il primo"}));
    EXPECT_EQ(core->gestoreMessaggi->numeroMessaggi(), 0u);
}

TEST_F(FinestraGestoreMessaggiTest, FocusLeavingABoxForTheMessageBoxDoesNotCommitAgain) {
    auto* pagina = new ui::Finestra(finestra, ui::Finestra::Tipo::Pannello);
    pagina->posiziona(finestra->rettangoloPagine());
    auto* casella = new ui::CasellaTesto(pagina);
    auto* altra = new ui::CasellaTesto(pagina);
    auto* pulsante = new ui::Pulsante(pagina, "Salva");
    casella->posiziona(5, 5, 100, 20);
    altra->posiziona(5, 30, 100, 20);
    pulsante->posiziona(5, 60, 100, 20);
    int commit = 0;
    casella->onPerditaFuoco([&] {
        ++commit;
        accoda("valore registrato");
        display().mostraMessaggi();
    });
    int clic = 0;
    pulsante->onClic([&] {
        ++clic;
        accoda("salvato");
        display().mostraMessaggi();
    });
    // A real box takes the focus when it opens.
    dialoghi->mentreAperto = [&] { ui::prova::simulaFuoco(altra); };

    ui::prova::simulaTesto(casella, "12");
    ui::prova::simulaClic(pulsante);
    ui::elaboraEventi();

    EXPECT_EQ(commit, 1);
    EXPECT_EQ(clic, 1);
    EXPECT_EQ(testiMostrati(), (std::vector<std::string>{"valore registrato", "salvato"}));
}

TEST_F(FinestraGestoreMessaggiTest, AHandlerThatRebuildsItsOwnPanelThenShowsMessagesRunsOnce) {
    struct Pannello {
        ui::Finestra* finestra = nullptr;
        ui::Pulsante* pulsante = nullptr;
    } pannello;
    int clic = 0;
    std::function<void()> costruisci;
    costruisci = [&] {
        pannello.finestra = new ui::Finestra(finestra, ui::Finestra::Tipo::Pannello);
        pannello.finestra->posiziona(finestra->rettangoloPagine());
        pannello.pulsante = new ui::Pulsante(pannello.finestra, "Ricostruisci");
        pannello.pulsante->posiziona(5, 5, 100, 25);
        pannello.pulsante->onClic([&] {
            ++clic;
            pannello.finestra->chiudi();  // its own panel, from inside its handler
            costruisci();
            accoda("ricostruito");
            display().mostraMessaggi();
        });
    };
    costruisci();
    ui::Pulsante* primo = pannello.pulsante;

    ui::prova::simulaClic(primo);
    ui::elaboraEventi();

    EXPECT_EQ(clic, 1);
    EXPECT_EQ(testiMostrati(), std::vector<std::string>{"ricostruito"});
    ASSERT_NE(pannello.pulsante, primo);
    ui::prova::simulaClic(pannello.pulsante);  // the new panel works
    ui::elaboraEventi();
    EXPECT_EQ(clic, 2);
}

// A start refused before any window exists (here: a data folder whose path
// the program cannot hold) shows why, with no main window, and then the
// program ends.
class AvvioRifiutato : public prova::ConDatiTemporanei {};

TEST_F(AvvioRifiutato, ItsMessagesAreShownWithoutAMainWindow) {
    ui::inizializza();
    const std::string utente = tmp.sotto("\xC5\x81\xC3\xB3" "d\xC5\xBA_\xE7\x94\xA8\xE6\x88\xB7");
    setenv("XDG_DATA_HOME", utente.c_str(), 1);  // put back by the fixture
    classTotale* t = prova::finoAllUscita(new classTotale());
    totale = t;
    ASSERT_FALSE(t->inizializza());
    ASSERT_TRUE(t->avvioRifiutato);
    ASSERT_EQ(t->gestoreMessaggi->numeroMessaggi(), 1u);
    const std::string testo = t->gestoreMessaggi->getTesto(0);

    ui::prova::DialoghiRegistrati dialoghi;
    mostraMessaggiAvvioRifiutato(t->gestoreMessaggi);
    ASSERT_EQ(dialoghi.domande.size(), 1u);
    EXPECT_EQ(dialoghi.domande[0].testo, testo);
    EXPECT_EQ(dialoghi.domande[0].titolo, "Errore");
    EXPECT_EQ(dialoghi.domande[0].proprietario, nullptr);
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);
}
