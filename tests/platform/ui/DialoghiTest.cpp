// The real dialogs (no scripted provider): the toolkit's own texts in
// Italian, their titles, the folder they open in, message texts that break
// only at blanks, and the focus given back when they close.
#include "platform/ui/Applicazione.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utime.h>
#include <utility>
#include <vector>

using namespace ui;
using namespace ui::prova;

namespace {

bool contiene(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The toolkit's file dialogs keep their state in the user's settings
// folder: each test gives them a home of its own, its temporary folder.
class DialoghiVeri : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* nome : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* valore = std::getenv(nome);
            prima.emplace_back(nome, valore != nullptr ? std::optional<std::string>(valore) : std::nullopt);
        }
        setenv("HOME", casa.percorso().c_str(), 1);
        setenv("XDG_CONFIG_HOME", casa.sotto(".config").c_str(), 1);
        finestra = new Finestra(nullptr, Finestra::Tipo::Principale);
        finestra->posiziona(0, 0, 640, 480);
        elaboraEventi();
    }
    void TearDown() override {
        delete finestra;
        elaboraEventi();
        for (const auto& [nome, valore] : prima) {
            if (valore)
                setenv(nome.c_str(), valore->c_str(), 1);
            else
                unsetenv(nome.c_str());
        }
    }
    // Opens the next dialog, notes what it shows, then closes it.
    void guarda(bool accetta = false, const std::string& percorso = {}, bool attendiElenco = false) {
        quandoSiApreUnDialogo([this, accetta, percorso, attendiElenco] {
            visto = dialogoAperto(attendiElenco);
            if (accetta)
                accettaDialogo(percorso);
            else
                annullaDialogo();
        });
    }

    ::prova::CartellaTemporanea casa;
    std::vector<std::pair<std::string, std::optional<std::string>>> prima;
    Finestra* finestra = nullptr;
    DialogoVisto visto;
};

}  // namespace

TEST_F(DialoghiVeri, IlDialogoDeiFileParlaItalianoEPartaDallaCasa) {
    guarda();
    EXPECT_EQ(apriFile(finestra, "", {"immagini (*.jpg)", "*.jpg"}), "");

    // No title from the program: called as the desktop calls it.
    EXPECT_EQ(visto.titolo, "Apri");
    EXPECT_TRUE(contiene(visto.pulsanti, "Apri")) << testing::PrintToString(visto.pulsanti);
    EXPECT_TRUE(contiene(visto.pulsanti, "Annulla")) << testing::PrintToString(visto.pulsanti);
    EXPECT_TRUE(contiene(visto.etichette, "Cerca in:")) << testing::PrintToString(visto.etichette);
    for (const char* inglese : {"Open", "Cancel", "Look in:", "File name:", "Files of type:"}) {
        EXPECT_FALSE(contiene(visto.pulsanti, inglese)) << inglese;
        EXPECT_FALSE(contiene(visto.etichette, inglese)) << inglese;
    }
    // Not the folder the program was started from.
    EXPECT_EQ(visto.cartella, std::getenv("HOME"));

    // The program's own title stands.
    guarda();
    apriFile(finestra, "Scegli il certificato", {"tutti (*.*)", "*.*"});
    EXPECT_EQ(visto.titolo, "Scegli il certificato");
}

// The list's sizes and dates read as Italian ones do, whatever the
// session's language.
TEST_F(DialoghiVeri, LElencoDeiFileMostraDateEDimensioniItaliane) {
    ::prova::CartellaTemporanea tmp;
    const std::string file = tmp.sotto("colata.jpg");
    ::prova::scriviFile(file, "jpg");
    ::prova::scriviFile(tmp.sotto("certificati/3.1.pdf"), "pdf");
    std::tm quando{};
    quando.tm_year = 2024 - 1900;
    quando.tm_mon = 2;
    quando.tm_mday = 5;
    quando.tm_hour = 10;
    quando.tm_min = 30;
    quando.tm_isdst = -1;
    const utimbuf tempi{std::mktime(&quando), std::mktime(&quando)};
    ASSERT_EQ(utime(file.c_str(), &tempi), 0);

    guarda(false, {}, true);
    apriFile(finestra, "", {"immagini (*.jpg)", "*.jpg"}, tmp.percorso());
    ASSERT_EQ(visto.elenco.size(), 2u) << testing::PrintToString(visto.elenco);
    const std::string& cartella = visto.elenco[0];
    EXPECT_NE(cartella.find("certificati | "), std::string::npos) << cartella;
    EXPECT_NE(cartella.find("Cartella"), std::string::npos) << cartella;
    EXPECT_EQ(cartella.find("Folder"), std::string::npos) << cartella;
    const std::string& riga = visto.elenco[1];
    EXPECT_NE(riga.find("colata.jpg"), std::string::npos) << riga;
    EXPECT_NE(riga.find("3 byte"), std::string::npos) << riga;
    EXPECT_EQ(riga.find("bytes"), std::string::npos) << riga;
    EXPECT_NE(riga.find("05/03/24 10:30"), std::string::npos) << riga;
}

TEST_F(DialoghiVeri, IlSelettoreDiCartelleHaUnTitoloEParlaItaliano) {
    guarda();
    EXPECT_EQ(scegliCartella(nullptr, ""), "");
    EXPECT_EQ(visto.titolo, "Cerca cartella");
    EXPECT_TRUE(contiene(visto.pulsanti, "Scegli")) << testing::PrintToString(visto.pulsanti);
    EXPECT_TRUE(contiene(visto.pulsanti, "Annulla")) << testing::PrintToString(visto.pulsanti);
    EXPECT_FALSE(contiene(visto.pulsanti, "Choose"));
    EXPECT_EQ(visto.cartella, std::getenv("HOME"));
}

TEST_F(DialoghiVeri, UnDialogoSenzaCartellaRiapreLUltimaUsata) {
    ::prova::CartellaTemporanea tmp;
    const std::string cartella = tmp.sotto("certificati");
    ::prova::scriviFile(cartella + "/colata.jpg", "jpg");

    guarda(true, cartella + "/colata.jpg");
    EXPECT_EQ(apriFile(finestra, "", {"immagini (*.jpg)", "*.jpg"}), cartella + "/colata.jpg");

    guarda();
    apriFile(finestra, "", {"immagini (*.jpg)", "*.jpg"});
    EXPECT_EQ(visto.cartella, cartella);
    guarda();
    scegliCartella(nullptr, "");
    EXPECT_EQ(visto.cartella, cartella);
    // A folder the program names comes first.
    guarda();
    apriFile(finestra, "", {"tutti (*.*)", "*.*"}, tmp.percorso());
    EXPECT_EQ(visto.cartella, tmp.percorso());
}

TEST_F(DialoghiVeri, IlMenuDelTastoDestroDelleCaselleParlaItaliano) {
    auto* casella = new CasellaTesto(finestra);
    auto* area = new CasellaTestoMultiriga(finestra);
    for (Widget* w : std::vector<Widget*>{casella, area}) {
        const std::vector<std::string> voci = vociMenuContestuale(w);
        for (const char* voce : {"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Seleziona tutto"})
            EXPECT_TRUE(contiene(voci, voce)) << voce << " in " << testing::PrintToString(voci);
        for (const char* inglese : {"Undo", "Redo", "Cut", "Copy", "Paste", "Select All"})
            EXPECT_FALSE(contiene(voci, inglese)) << inglese;
    }
}

// A date format in a message stays on one line, wherever the box's width
// falls: the text breaks at blanks only.
TEST_F(DialoghiVeri, IlTestoDiUnMessaggioVaACapoSoloAgliSpazi) {
    const std::string testo =
        "Data non accettabile: scrivere un giorno del calendario nella forma gg/mm/aaaa, per esempio "
        "05/03/2024, oppure lasciare la casella vuota per annullare l'operazione in corso di "
        "registrazione-modulo/area-qualit\xE0.";
    guarda(true);
    messaggio(finestra, "Errore", testo, Pulsanti::Ok, Icona::Errore);
    ASSERT_GT(visto.righe.size(), 1u) << "the text should need several lines";
    std::string riunito;
    for (const std::string& riga : visto.righe) {
        EXPECT_NE(riga.back(), '/') << riga;
        EXPECT_NE(riga.back(), '-') << riga;
        riunito += (riunito.empty() ? "" : " ") + riga;
    }
    EXPECT_NE(riunito.find("gg/mm/aaaa,"), std::string::npos) << riunito;
    EXPECT_NE(riunito.find("registrazione-modulo/area-qualit\xC3\xA0."), std::string::npos) << riunito;
}

// Whatever the dialog did with the focus (a window manager may leave no
// window active), the control that opened it has it back, and a text box
// the focus passed through keeps its text unselected.
TEST_F(DialoghiVeri, IlFuocoTornaAlControlloCheLHaAperto) {
    auto* casella = new CasellaTesto(finestra);
    auto* carica = new Pulsante(finestra, "Carica");
    casella->posiziona(10, 10, 200, 20);
    carica->posiziona(10, 40, 100, 20);
    casella->impostaTesto("Acciaierie Rossi");
    carica->onClic([&] { apriFile(finestra, "", {"immagini (*.jpg)", "*.jpg"}); });

    guarda();
    simulaClic(carica);
    elaboraEventi();
    EXPECT_TRUE(carica->haFuoco());
    EXPECT_FALSE(casella->haFuoco());
    EXPECT_EQ(selezione(casella), "");
    EXPECT_EQ(casella->testo(), "Acciaierie Rossi");
}

// A message of thousands of lines (a save that names every joint left
// without a qualified welder) never grows past the screen: the box lies
// inside the screen's free area, its buttons in sight inside it, and its
// whole text in an area that scrolls to the last line. A short message is
// shown as it always was.
TEST_F(DialoghiVeri, UnMessaggioPiuAltoDelloSchermoScorreEIPulsantiRestanoInVista) {
    std::string lungo = "Commessa salvata.";
    for (int i = 1; i <= 3000; ++i)
        lungo += "\nGiunto " + std::to_string(i) + " della marca M" + std::to_string(i / 10 + 1) +
                 ": nessun saldatore qualificato";
    struct Caso {
        const char* nome;
        const std::string& testo;
        Pulsanti pulsanti;
        Risposta risposta;  // of the default button
        bool scorre;
    };
    const std::string breve = "Commessa salvata.";
    const Caso casi[] = {
        {"OK, 3,000 lines", lungo, Pulsanti::Ok, Risposta::Ok, true},
        {"Yes/No, 3,000 lines", lungo, Pulsanti::SiNo, Risposta::Si, true},
        {"Yes/No/Cancel, 3,000 lines", lungo, Pulsanti::SiNoAnnulla, Risposta::Si, true},
        {"OK, one line", breve, Pulsanti::Ok, Risposta::Ok, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        guarda(true);
        EXPECT_EQ(messaggio(finestra, "OK", c.testo, c.pulsanti, Icona::Informazione), c.risposta);
        const Rettangolo& box = visto.rettangolo;
        const Rettangolo& schermo = visto.schermo;
        ASSERT_GT(schermo.altezza, 0);
        EXPECT_GE(box.x, schermo.x);
        EXPECT_GE(box.y, schermo.y);
        EXPECT_LE(box.destra(), schermo.destra());
        EXPECT_LE(box.basso(), schermo.basso());
        ASSERT_EQ(visto.rettangoliPulsanti.size(), c.pulsanti == Pulsanti::Ok ? 1u
                                                   : c.pulsanti == Pulsanti::SiNo ? 2u : 3u);
        for (const Rettangolo& p : visto.rettangoliPulsanti) {
            EXPECT_GE(p.y, box.y);
            EXPECT_LE(p.basso(), box.basso());
            EXPECT_GE(p.x, box.x);
            EXPECT_LE(p.destra(), box.destra());
        }
        EXPECT_EQ(visto.testoScorre, c.scorre);
        // Every line of the text is there to read, in order.
        std::string letto;
        for (const std::string& riga : visto.righe) letto += (letto.empty() ? "" : "\n") + riga;
        EXPECT_EQ(letto, c.testo);
    }
}
