// Pop-up tool windows and top-level windows: placed while hidden, outer
// size as asked, focus after being hidden and shown again, no toolkit
// noise when brought to the top.
#include "platform/ui/Applicazione.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ui {
void PrintTo(const Rettangolo& r, std::ostream* os) {
    *os << '{' << r.x << ", " << r.y << ", " << r.larghezza << ", " << r.altezza << '}';
}
}  // namespace ui

using namespace ui;
using namespace ui::prova;

namespace {

class Strumento : public ::testing::Test {
protected:
    void SetUp() override {
        principale = new Finestra(nullptr, Finestra::Tipo::Principale);
        principale->posiziona(0, 0, 800, 600);
        elaboraEventi();
    }
    void TearDown() override {
        delete principale;
        elaboraEventi();
    }
    Finestra* principale = nullptr;
    std::vector<std::string> registro;
};

}  // namespace

TEST_F(Strumento, PosizionataDaNascostaMantieneIlRettangolo) {
    // Hidden right after it is made, as windows opened on demand are, and
    // placed before any event processing.
    auto* f = new Finestra(principale, Finestra::Tipo::Strumento);
    Rettangolo vistoDalGestore;
    f->onDimensione([&] { vistoDalGestore = f->rettangoloClient(); });
    f->nascondi();
    const Rettangolo chiesto{110, 90, 500, 320};
    f->posiziona(chiesto);
    elaboraEventi();
    EXPECT_EQ(f->rettangoloSchermo(), chiesto);
    const Rettangolo clientDaNascosta = f->rettangoloClient();
    EXPECT_EQ(vistoDalGestore, clientDaNascosta);
    f->mostra();
    elaboraEventi();
    EXPECT_EQ(f->rettangoloSchermo(), chiesto);
    EXPECT_EQ(f->rettangoloClient(), clientDaNascosta);
    EXPECT_EQ(vistoDalGestore, clientDaNascosta);

    // Placed again while hidden after having been shown.
    f->nascondi();
    const Rettangolo secondo{40, 30, 300, 200};
    f->posiziona(secondo);
    elaboraEventi();
    f->mostra();
    elaboraEventi();
    EXPECT_EQ(f->rettangoloSchermo(), secondo);
}

TEST_F(Strumento, IlRettangoloEsternoEQuelloChiesto) {
    struct Caso {
        const char* nome;
        Finestra::Tipo tipo;
        bool nascosta;
        bool conMenu;
    };
    const Caso casi[] = {
        {"strumento mostrata", Finestra::Tipo::Strumento, false, false},
        {"strumento nascosta", Finestra::Tipo::Strumento, true, false},
        {"strumento nascosta con menu", Finestra::Tipo::Strumento, true, true},
        {"principale nascosta", Finestra::Tipo::Principale, true, false},
    };
    const Rettangolo chiesto{60, 50, 420, 260};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Finestra* genitore = caso.tipo == Finestra::Tipo::Strumento ? principale : nullptr;
        auto* f = new Finestra(genitore, caso.tipo);
        if (caso.nascosta)
            f->nascondi();
        if (caso.conMenu)
            f->barraMenu()->aggiungiSottomenu("&File");
        f->posiziona(chiesto);
        EXPECT_EQ(f->rettangoloSchermo(), chiesto);
        EXPECT_EQ(f->rettangolo(), chiesto);
        f->mostra();
        elaboraEventi();
        Rettangolo esterno = f->rettangoloSchermo();
        EXPECT_EQ(esterno, chiesto);
        // The client area lies inside the outer rectangle, and the window's
        // own rectangle placed again changes nothing.
        Rettangolo client = f->rettangoloClient();
        EXPECT_LE(client.larghezza, chiesto.larghezza);
        EXPECT_LE(client.altezza, chiesto.altezza);
        f->posiziona(f->rettangolo());
        elaboraEventi();
        EXPECT_EQ(f->rettangoloSchermo(), chiesto);
        EXPECT_EQ(f->rettangoloClient(), client);
        delete f;
        elaboraEventi();
    }
}

TEST_F(Strumento, IlFuocoFunzionaDopoNascostaEMostrata) {
    auto* f = new Finestra(principale, Finestra::Tipo::Strumento);
    f->posiziona(100, 100, 300, 200);
    auto* a = new CasellaTesto(f);
    auto* b = new CasellaTesto(f);
    a->posiziona(10, 10, 100, 20);
    b->posiziona(10, 40, 100, 20);
    a->onPerditaFuoco([&] { registro.push_back(a->testo()); });
    elaboraEventi();

    simulaTesto(a, "uno");
    EXPECT_TRUE(a->haFuoco());
    simulaFuoco(b);

    // Shown again and used at once, then shown again and used after the
    // events settled.
    for (bool attendi : {false, true}) {
        SCOPED_TRACE(attendi ? "dopo gli eventi" : "subito");
        f->nascondi();
        elaboraEventi();
        f->mostra();
        if (attendi)
            elaboraEventi();
        simulaTesto(a, attendi ? "tre" : "due");
        EXPECT_TRUE(a->haFuoco());
        simulaFuoco(b);
        EXPECT_TRUE(b->haFuoco());
    }

    const std::vector<std::string> atteso = {"uno", "due", "tre"};
    EXPECT_EQ(registro, atteso);
}

TEST_F(Strumento, MostrataDiNuovoMentreLaPrincipaleHaIlFuocoLoRiprende) {
    auto* nellaPrincipale = new CasellaTesto(principale);
    auto* f = new Finestra(principale, Finestra::Tipo::Strumento);
    auto* casella = new CasellaTesto(f);
    elaboraEventi();
    simulaFuoco(casella);
    f->nascondi();
    elaboraEventi();
    simulaFuoco(nellaPrincipale);
    EXPECT_TRUE(nellaPrincipale->haFuoco());
    f->mostra();
    elaboraEventi();
    simulaFuoco(casella);
    EXPECT_TRUE(casella->haFuoco());
    EXPECT_FALSE(nellaPrincipale->haFuoco());
}

TEST_F(Strumento, InCimaSenzaMessaggiDelToolkit) {
    auto* nellaPrincipale = new CasellaTesto(principale);
    testing::internal::CaptureStderr();
    auto* f = new Finestra(principale, Finestra::Tipo::Strumento);
    auto* casella = new CasellaTesto(f);
    f->posiziona(20, 20, 200, 100);
    elaboraEventi();
    simulaFuoco(casella);
    simulaFuoco(nellaPrincipale);
    f->nascondi();
    f->mostra();
    f->inCima();
    elaboraEventi();
    f->inFondo();
    elaboraEventi();
    const std::string stampato = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stampato, "");
    // Brought to the top, the window takes the input back.
    f->inCima();
    elaboraEventi();
    EXPECT_TRUE(casella->haFuoco());
}

// A window manager frames a window only once it is on the screen, after
// the program laid it out for a frameless client area. The outer rectangle
// stays the one asked for; the client area shrinks and the window is laid
// out again, so what its layout puts at the bottom-right corner ("Salva")
// is still inside. Windows placed after it know its real frame.
TEST_F(Strumento, LaCorniceCheArrivaTardiRidisponeLaFinestra) {
    struct Caso {
        const char* nome;
        Finestra::Tipo tipo;
        bool conMenu;
    };
    const Caso casi[] = {
        {"principale con menu", Finestra::Tipo::Principale, true},
        {"strumento", Finestra::Tipo::Strumento, false},
    };
    const Rettangolo chiesto{128, 128, 1024, 768};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto* f = new Finestra(caso.tipo == Finestra::Tipo::Strumento ? principale : nullptr, caso.tipo);
        if (caso.conMenu)
            f->barraMenu()->aggiungiSottomenu("&Menu");
        f->posiziona(chiesto);
        auto* salva = new Pulsante(f, "Salva");
        int disposizioni = 0;
        auto disponi = [&] {
            ++disposizioni;
            const Rettangolo c = f->rettangoloClient();
            salva->posiziona(c.larghezza - 115, c.altezza - 35, 100, 25);
        };
        disponi();
        f->onDimensione(disponi);
        elaboraEventi();
        const Rettangolo prima = f->rettangoloClient();
        disposizioni = 0;

        simulaCornice(f, 1, 20, 1, 5);
        elaboraEventi();

        EXPECT_EQ(f->rettangoloSchermo(), chiesto);
        const Rettangolo dopo = f->rettangoloClient();
        EXPECT_EQ(dopo.larghezza, chiesto.larghezza - 2);
        EXPECT_LT(dopo.altezza, prima.altezza);
        EXPECT_GE(disposizioni, 1);
        const Rettangolo r = salva->rettangolo();
        EXPECT_EQ(r, (Rettangolo{dopo.larghezza - 115, dopo.altezza - 35, 100, 25}));
        EXPECT_LE(r.y + r.altezza, dopo.altezza);

        // Placed again, the window uses the frame it now has.
        f->posiziona(chiesto);
        elaboraEventi();
        EXPECT_EQ(f->rettangoloClient(), dopo);
        delete f;
        elaboraEventi();
    }
}
