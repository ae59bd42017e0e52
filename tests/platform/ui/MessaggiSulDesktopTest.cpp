// Message boxes on a real desktop (an X server with the openbox window
// manager, support/ConDesktop.h), looked at as the user sees them once the
// event loop has turned after they opened: the box keeps the size it was
// given, its title bar on the screen; a long text scrolls inside a box as
// tall as the screen's free area allows; every button lies in sight, on top
// of whatever else is there, and takes a click of the X server's own
// pointer; for every button set. And a box is wide enough for its title.
#include "support/ConDesktop.h"

#include "platform/os/Attivita.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Avanzamento.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace ui;

namespace {

struct Caso {
    const char* nome;
    Pulsanti pulsanti;
    bool lungo;           // a text taller than the screen
    const char* premuto;  // the button clicked
    Risposta risposta;    // its answer
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

std::vector<std::string> didascalie(Pulsanti pulsanti) {
    switch (pulsanti) {
    case Pulsanti::Ok: return {"OK"};
    case Pulsanti::SiNo: return {"No", "S\xC3\xAC"};
    case Pulsanti::SiNoAnnulla: return {"Annulla", "No", "S\xC3\xAC"};
    }
    return {};
}

// A job save's summary: a line for each joint left without a welder.
std::string riepilogoLungo() {
    std::string testo = "Commessa 2024_3 salvata.";
    for (int i = 1; i <= 200; ++i)
        testo += "\nGiunto " + std::to_string(i) + " della marca M" + std::to_string(i / 10 + 1) +
                 ": nessun saldatore qualificato";
    return testo;
}

class MessaggiSulDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!::prova::desktop().pronto) GTEST_SKIP() << ::prova::desktop().motivo;
        finestra = new Finestra(nullptr, Finestra::Tipo::Principale);
        finestra->impostaTesto("Ferrolan");
        finestra->centraSulDesktop(800, 600);
        finestra->mostra();
        ::prova::asciuga();
    }
    void TearDown() override {
        delete finestra;
        elaboraEventi();
    }

    // Shows the box; once it has been on the screen a moment, notes what it
    // shows, clicks `premuto` with the pointer and notes whether that
    // closed it. Answers the box's answer.
    Risposta mostra(const std::string& titolo, const std::string& testo, Pulsanti pulsanti,
                    const std::string& premuto) {
        chiusoDalClic = false;
        ui::prova::DialogoVisto* visto = &this->visto;
        bool* chiuso = &chiusoDalClic;
        ui::prova::quandoSiApreUnDialogo([visto, chiuso, premuto] {
            ::prova::asciuga(500);
            *visto = ui::prova::dialogoAperto();
            const auto i = std::find(visto->pulsanti.begin(), visto->pulsanti.end(), premuto);
            if (i == visto->pulsanti.end()) return;
            const Rettangolo& r = visto->rettangoliPulsanti[static_cast<std::size_t>(i - visto->pulsanti.begin())];
            if (!::prova::clicVero(r.x + r.larghezza / 2, r.y + r.altezza / 2)) return;
            ::prova::asciuga(300);
            *chiuso = ui::prova::dialogoAperto().titolo.empty();
        });
        return messaggio(finestra, titolo, testo, pulsanti, Icona::Informazione);
    }

    Finestra* finestra = nullptr;
    ui::prova::DialogoVisto visto;
    bool chiusoDalClic = false;
    int barraTitolo = 0;
};

class OgniInsiemeDiPulsanti : public MessaggiSulDesktop, public ::testing::WithParamInterface<Caso> {};

}  // namespace

TEST_P(OgniInsiemeDiPulsanti, LaScatolaTieneLaSuaMisuraEIPulsantiPrendonoIlClic) {
    const Caso& c = GetParam();
    const std::string testo = c.lungo ? riepilogoLungo() : "Commessa 2024_3 salvata.";

    EXPECT_EQ(mostra("Salvataggio", testo, c.pulsanti, c.premuto), c.risposta);

    EXPECT_EQ(visto.titolo, "Salvataggio");
    std::vector<std::string> mostrati = visto.pulsanti;
    std::sort(mostrati.begin(), mostrati.end());
    EXPECT_EQ(mostrati, didascalie(c.pulsanti));
    // What lies under each button's centre is that button.
    EXPECT_EQ(visto.sottoAlCentro, visto.pulsanti);
    EXPECT_TRUE(chiusoDalClic) << "the click on " << c.premuto << " did not close the box";

    // Framed by the window manager, title bar and all inside the screen's
    // free area.
    const Rettangolo& box = visto.rettangolo;
    const Rettangolo& schermo = visto.schermo;
    ASSERT_GT(schermo.altezza, 0);
    EXPECT_GT(visto.client.y, box.y) << "no title bar";
    EXPECT_GE(box.y, schermo.y);
    EXPECT_GE(box.x, schermo.x);
    EXPECT_LE(box.destra(), schermo.destra());
    EXPECT_LE(box.basso(), schermo.basso());
    for (const Rettangolo& p : visto.rettangoliPulsanti) {
        EXPECT_GE(p.y, visto.client.y);
        EXPECT_LE(p.basso(), visto.client.basso());
    }
    if (c.lungo) {
        // As tall as the free area allows, the text scrolling inside it.
        EXPECT_GE(box.altezza, schermo.altezza - 10);
        EXPECT_GT(box.larghezza, 300);
        EXPECT_TRUE(visto.testoScorre);
        EXPECT_EQ(visto.righe.size(), 201u);
    } else {
        EXPECT_LT(box.altezza, schermo.altezza / 3);
        EXPECT_FALSE(visto.testoScorre);
        EXPECT_EQ(visto.righe, std::vector<std::string>{"Commessa 2024_3 salvata."});
    }
}

INSTANTIATE_TEST_SUITE_P(Scatole, OgniInsiemeDiPulsanti,
                         ::testing::Values(Caso{"OkBreve", Pulsanti::Ok, false, "OK", Risposta::Ok},
                                           Caso{"OkLungo", Pulsanti::Ok, true, "OK", Risposta::Ok},
                                           Caso{"SiNoBreve", Pulsanti::SiNo, false, "S\xC3\xAC", Risposta::Si},
                                           Caso{"SiNoLungo", Pulsanti::SiNo, true, "No", Risposta::No},
                                           Caso{"SiNoAnnullaBreve", Pulsanti::SiNoAnnulla, false, "No",
                                                Risposta::No},
                                           Caso{"SiNoAnnullaLungo", Pulsanti::SiNoAnnulla, true, "Annulla",
                                                Risposta::Annulla}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// The width of a title's text as the window manager drew it in a title
// bar: the widest run of columns holding white pixels (the letters of an
// active window's title) or, for an inactive window, dark ones, the gaps
// between letters and words bridged; the frame's outline left out.
int larghezzaTitoloDisegnato(const ui::prova::Immagine& barra, bool attiva = true) {
    std::vector<bool> bianche(static_cast<std::size_t>(barra.larghezza), false);
    for (int y = 1; y + 1 < barra.altezza; ++y)
        for (int x = 1; x + 1 < barra.larghezza; ++x) {
            const Colore c = barra.a(x, y);
            const bool lettera = attiva ? c.r >= 250 && c.g >= 250 && c.b >= 250 : c.r <= 130 && c.g <= 130 && c.b <= 140;
            if (lettera) bianche[static_cast<std::size_t>(x)] = true;
        }
    int larghezza = 0;
    int inizio = -1;
    int ultima = -1;
    for (int x = 0; x < barra.larghezza; ++x) {
        if (!bianche[static_cast<std::size_t>(x)]) continue;
        if (inizio < 0 || x - ultima > 8) inizio = x;
        ultima = x;
        larghezza = std::max(larghezza, ultima - inizio + 1);
    }
    return larghezza;
}

// A short message under a longer title: the window manager draws the title
// whole in the box's title bar, as wide as in the main window's, which has
// room for it.
TEST_F(MessaggiSulDesktop, LaScatolaMostraIlSuoTitoloIntero) {
    for (const char* titolo : {"Operazione completata", "Salvataggio della commessa non riuscito"}) {
        SCOPED_TRACE(titolo);
        int nellaScatola = 0;
        ui::prova::quandoSiApreUnDialogo([&] {
            ::prova::asciuga(500);
            const ui::prova::DialogoVisto v = ui::prova::dialogoAperto();
            const Rettangolo& r = v.rettangolo;
            nellaScatola = larghezzaTitoloDisegnato(ui::prova::schermo({r.x, r.y, r.larghezza, v.client.y - r.y}));
            barraTitolo = v.client.y - r.y;
            ui::prova::accettaDialogo();
        });
        messaggio(finestra, titolo, "Fatto.", Pulsanti::Ok, Icona::Informazione);
        ASSERT_GT(barraTitolo, 0) << "no title bar";

        // The main window active again, its title drawn as the box's was.
        finestra->impostaTesto(titolo);
        finestra->inCima();
        ::prova::asciuga();
        const Rettangolo f = finestra->rettangoloSchermo();
        const int intero = larghezzaTitoloDisegnato(ui::prova::schermo({f.x, f.y, f.larghezza, barraTitolo}));
        ASSERT_GT(intero, 0) << "no title drawn in the main window";
        EXPECT_NEAR(nellaScatola, intero, 2);
    }
}


// The progress window of long work, under the titles of the program's
// longest work: the window manager shows each title whole (the window
// stands inactive over the one the user worked in), as wide as in the
// main window, inactive too, which has room for it.
TEST_F(MessaggiSulDesktop, LaFinestraDiAvanzamentoMostraIlSuoTitoloIntero) {
    ui::prova::sogliaCursoreAttesa(0);
    ui::prova::intervalloGiriLavoro(0);
    // A window the user works in beside the main one, which leaves the main
    // window's title bar inactive and in sight.
    Finestra* altra = new Finestra(nullptr, Finestra::Tipo::Principale);
    altra->impostaTesto("Altro");
    altra->posiziona(0, ui::rettangoloDesktop().basso() - 120, 200, 100);
    for (const char* titolo :
         {"Conversione dell'archivio delle commesse al formato attuale", "Apertura della commessa di 3000 marche",
          "Salvataggio della commessa di 3000 marche", "Preparazione del documento dei patentini dei saldatori"}) {
        SCOPED_TRACE(titolo);
        finestra->inCima();
        ::prova::asciuga();
        int nellaFinestra = 0;
        int barra = 0;
        {
            os::Fase fase(titolo, 100);
            // The work goes on while the window manager frames and draws it.
            for (int i = 0; i < 50; ++i) {
                fase.passo();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            const ui::Avanzamento a = ui::avanzamento();
            ASSERT_TRUE(a.mostrato);
            barra = a.client.y - a.rettangolo.y;
            ASSERT_GT(barra, 0) << "no title bar";
            nellaFinestra = larghezzaTitoloDisegnato(
                ui::prova::schermo({a.rettangolo.x, a.rettangolo.y, a.rettangolo.larghezza, barra}), false);
        }
        finestra->impostaTesto(titolo);
        altra->mostra();
        altra->inCima();
        ::prova::asciuga();
        const Rettangolo f = finestra->rettangoloSchermo();
        const int intero = larghezzaTitoloDisegnato(ui::prova::schermo({f.x, f.y, f.larghezza, barra}), false);
        altra->mostra(false);
        ASSERT_GT(intero, 0) << "no title drawn in the main window";
        EXPECT_NEAR(nellaFinestra, intero, 2);
    }
    delete altra;
    ui::prova::intervalloGiriLavoro(40);
    ui::prova::sogliaCursoreAttesa(500);
}
