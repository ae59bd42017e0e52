// Long work keeps the windows painted and shows how far it got, and the
// user's input meanwhile runs nothing: real windows, offscreen, the
// thresholds at nil so that every sign of the work gives the windows a
// turn.

#include "platform/os/Attivita.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Avanzamento.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace ui;
using namespace ui::prova;

namespace {

class AvanzamentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        finestra = new Finestra(nullptr, Finestra::Tipo::Principale);
        finestra->posiziona(0, 0, 640, 480);
        finestra->onDisegno([this](Pittore&) { ++dipinti; });
        lavora = new Pulsante(finestra, "Lavora");
        lavora->posiziona(10, 10, 100, 24);
        altro = new Pulsante(finestra, "Altro");
        altro->posiziona(10, 50, 100, 24);
        altro->onClic([this] { ++clicAltro; });
        casella = new CasellaTesto(finestra);
        casella->posiziona(10, 90, 200, 24);
        casella->onPerditaFuoco([this] { ++perditeFuoco; });
        elaboraEventi();
        sogliaCursoreAttesa(0);
        intervalloGiriLavoro(0);
        osservaGiriLavoro([this](const GiroLavoro& g) {
            giri.push_back(g);
            // What the window manager asks when a window is moved away
            // from over this one.
            finestra->ridisegna();
        });
    }
    void TearDown() override {
        osservaGiriLavoro(nullptr);
        intervalloGiriLavoro(40);
        sogliaCursoreAttesa(500);
        delete finestra;
        elaboraEventi();
    }

    std::vector<long> valori() const {
        std::vector<long> v;
        for (const GiroLavoro& g : giri) v.push_back(g.avanzamento.valore);
        return v;
    }

    Finestra* finestra = nullptr;
    Pulsante* lavora = nullptr;
    Pulsante* altro = nullptr;
    CasellaTesto* casella = nullptr;
    int dipinti = 0;
    int clicAltro = 0;
    int perditeFuoco = 0;
    std::vector<GiroLavoro> giri;
};

// A phase of four steps: the progress window shows its text and each step,
// the window under it repaints at every turn, and all goes when the work
// ends.
TEST_F(AvanzamentoTest, UnLavoroLungoMostraQuantoEAvantiEDipingeLeFinestre) {
    int dipintiDurante = -1;
    lavora->onClic([&] {
        dipinti = 0;
        os::Fase fase("Riconteggio dei giunti", 4);
        for (int i = 0; i < 4; ++i) fase.passo();
        dipintiDurante = dipinti;
    });
    const int volte = volteAvanzamento();
    simulaClic(lavora);

    // The start, each step, and the last turn as the work ends.
    ASSERT_EQ(giri.size(), 6u);
    EXPECT_EQ(valori(), (std::vector<long>{0, 1, 2, 3, 4, 4}));
    int dipintiNeiGiri = 0;
    for (const GiroLavoro& g : giri) {
        EXPECT_TRUE(g.avanzamento.mostrato);
        EXPECT_EQ(g.avanzamento.titolo, "Riconteggio dei giunti");
        EXPECT_EQ(g.avanzamento.testo, "Riconteggio dei giunti");
        EXPECT_EQ(g.avanzamento.massimo, 4);
        dipintiNeiGiri += g.dipinti;
    }
    EXPECT_GT(dipintiNeiGiri, 0);
    EXPECT_GE(dipintiDurante, 4);
    EXPECT_EQ(volteAvanzamento(), volte + 1);
    EXPECT_FALSE(avanzamento().mostrato);
}

// The title says what the user asked for; the bar, the phase that knows
// how far it is (the marks of a job's save; the jobs of a conversion, over
// the marks of each); a bar that only moves when none knows.
TEST_F(AvanzamentoTest, IlTitoloELaFaseCheSaQuantoManca) {
    // What the window shows at the turn of the last step.
    struct Atteso {
        bool mostrato;
        std::string titolo;
        std::string testo;
        long valore;
        long massimo;
    };
    struct Caso {
        const char* nome;
        std::function<void()> lavoro;
        Atteso atteso;
    };
    const std::vector<Caso> casi = {
        {"salvataggio",
         [] {
             os::Fase commessa("Salvataggio della commessa Capannone");
             os::Fase marche("Salvataggio delle marche", 3);
             for (int i = 0; i < 3; ++i) marche.passo();
         },
         {true, "Salvataggio della commessa Capannone", "Salvataggio delle marche", 3, 3}},
        {"conversione",
         [] {
             os::Fase conversione("Conversione dell'archivio");
             os::Fase anno("Commesse dell'anno 2013", 2);
             for (int i = 0; i < 2; ++i) {
                 os::Fase marche("Salvataggio delle marche", 9);
                 marche.passo();
                 anno.passo();
             }
         },
         {true, "Conversione dell'archivio", "Commesse dell'anno 2013", 2, 2}},
        {"documento",
         [] {
             os::Fase documento("Preparazione del documento report_Riass.pdf");
             for (int i = 0; i < 3; ++i) os::lavoroInCorso();
         },
         {true, "Preparazione del documento report_Riass.pdf", "Preparazione del documento report_Riass.pdf", 0,
          0}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        giri.clear();
        lavora->onClic(caso.lavoro);
        simulaClic(lavora);
        ASSERT_GE(giri.size(), 3u);
        const auto uguale = [&](const GiroLavoro& g) {
            const Avanzamento& a = g.avanzamento;
            return a.mostrato == caso.atteso.mostrato && a.titolo == caso.atteso.titolo &&
                   a.testo == caso.atteso.testo && a.valore == caso.atteso.valore &&
                   a.massimo == caso.atteso.massimo;
        };
        EXPECT_TRUE(std::any_of(giri.begin(), giri.end(), uguale));
        for (const GiroLavoro& g : giri) EXPECT_EQ(g.avanzamento.titolo, caso.atteso.titolo);
        EXPECT_FALSE(avanzamento().mostrato);
    }
}

// What the user clicks or types while the work goes on is dropped, as a
// modal window drops it: no handler runs, then or after; the close box is
// refused. Once the work is done the same click works.
TEST_F(AvanzamentoTest, LInputDellUtenteDuranteIlLavoroNonEsegueNulla) {
    bool provato = false;
    osservaGiriLavoro([&](const GiroLavoro& g) {
        giri.push_back(g);
        if (provato) return;
        provato = true;
        simulaFuoco(casella);
        simulaDigitazione("abc");
        simulaTasto(casella, 13);
        simulaClicMouse(altro, {5, 5});
        EXPECT_FALSE(simulaChiusura(finestra));
    });
    lavora->onClic([] {
        os::Fase fase("Backup", 3);
        for (int i = 0; i < 3; ++i) fase.passo();
    });
    simulaClic(lavora);
    elaboraEventi();

    ASSERT_TRUE(provato);
    EXPECT_EQ(clicAltro, 0);
    EXPECT_EQ(casella->testo(), "");
    EXPECT_EQ(perditeFuoco, 0);
    EXPECT_TRUE(finestra->visibile());
    int scartati = 0;
    for (const GiroLavoro& g : giri) scartati += g.inputScartati;
    EXPECT_GT(scartati, 0);

    simulaClicMouse(altro, {5, 5});
    elaboraEventi();
    EXPECT_EQ(clicAltro, 1);
}

// A dialog the work opens stands alone: the progress window steps aside
// while it is open and comes back when the work goes on.
TEST_F(AvanzamentoTest, UnDialogoDelLavoroNonHaLAvanzamentoDavanti) {
    DialoghiRegistrati dialoghi;
    bool mostratoColDialogo = true;
    dialoghi.mentreAperto = [&] { mostratoColDialogo = avanzamento().mostrato; };
    lavora->onClic([&] {
        os::Fase fase("Salvataggio", 2);
        fase.passo();
        messaggio(finestra, "Conferma salvataggio", "Proseguire?", Pulsanti::SiNo, Icona::Domanda);
        fase.passo();
    });
    simulaClic(lavora);
    ASSERT_EQ(dialoghi.domande.size(), 1u);
    EXPECT_FALSE(mostratoColDialogo);
    ASSERT_FALSE(giri.empty());
    EXPECT_TRUE(giri.back().avanzamento.mostrato);
    EXPECT_EQ(giri.back().avanzamento.valore, 2);
}

// Work that ends within the threshold shows nothing and gives no turn; work
// outside any action (the start-up) counts from its own phase.
TEST_F(AvanzamentoTest, SoloIlLavoroOltreLaSogliaSiMostra) {
    sogliaCursoreAttesa(3600 * 1000);
    lavora->onClic([] {
        os::Fase fase("Breve", 2);
        fase.passo();
        fase.passo();
    });
    const int volte = volteAvanzamento();
    simulaClic(lavora);
    EXPECT_TRUE(giri.empty());
    EXPECT_EQ(volteAvanzamento(), volte);

    sogliaCursoreAttesa(0);
    {
        os::Fase avvio("Conversione dell'archivio", 1);
        avvio.passo();
    }
    ASSERT_FALSE(giri.empty());
    EXPECT_EQ(giri.front().avanzamento.titolo, "Conversione dell'archivio");
    EXPECT_EQ(volteAvanzamento(), volte + 1);
    EXPECT_FALSE(avanzamento().mostrato);
}

}  // namespace
