// How handlers fire: from the user only, commits before commands, windows
// closed inside their own handlers, dialogs answered by script.
#include "platform/os/Attivita.h"
#include "platform/ui/Albero.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"
#include "platform/ui/WidgetInterno.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace ui;
using namespace ui::prova;

namespace {

class Semantica : public ::testing::Test {
protected:
    void SetUp() override {
        finestra = new Finestra(nullptr, Finestra::Tipo::Principale);
        finestra->posiziona(0, 0, 640, 480);
        elaboraEventi();
    }
    void TearDown() override {
        delete finestra;
        elaboraEventi();
    }
    Finestra* finestra = nullptr;
    std::vector<std::string> registro;
};

}  // namespace

TEST_F(Semantica, ValoriImpostatiDalCodiceNonScatenanoGestori) {
    auto* casella = new CasellaTesto(finestra);
    auto* multi = new CasellaTestoMultiriga(finestra);
    auto* spunta = new CasellaSpunta(finestra, "x");
    auto* elenco = new ElencoDiscesa(finestra);
    auto* schede = new SchedaTab(finestra);
    int chiamate = 0;
    auto conta = [&] { ++chiamate; };
    casella->onModifica(conta);
    multi->onModifica(conta);
    spunta->onClic(conta);
    elenco->onSelezione(conta);
    elenco->onConferma(conta);
    schede->onCambiata(conta);
    schede->onCambioInCorso([&](int) { ++chiamate; return true; });

    casella->impostaTesto("abc");
    multi->impostaTesto("riga 1\r\nriga 2");
    spunta->spunta(true);
    elenco->aggiungi("uno");
    elenco->aggiungi("due");
    elenco->seleziona(1);
    elenco->seleziona(-1);
    schede->aggiungiScheda("A");
    schede->aggiungiScheda("B");
    schede->seleziona(1);
    elaboraEventi();

    EXPECT_EQ(chiamate, 0);
    EXPECT_EQ(casella->testo(), "abc");
    EXPECT_EQ(multi->testo(), "riga 1\r\nriga 2");
    EXPECT_TRUE(spunta->spuntata());
    EXPECT_EQ(elenco->selezionato(), -1);
    EXPECT_EQ(schede->selezionata(), 1);
}

TEST_F(Semantica, AzioniDellUtenteScatenanoGestori) {
    auto* pulsante = new Pulsante(finestra, "OK");
    auto* spunta = new CasellaSpunta(finestra, "x");
    auto* elenco = new ElencoDiscesa(finestra);
    elenco->aggiungi("uno");
    elenco->aggiungi("due");
    pulsante->onClic([&] { registro.push_back("clic"); });
    spunta->onClic([&] { registro.push_back(spunta->spuntata() ? "spuntata" : "vuota"); });
    elenco->onSelezione([&] { registro.push_back("selezione " + std::to_string(elenco->selezionato())); });
    elenco->onConferma([&] { registro.push_back("conferma " + std::to_string(elenco->selezionato())); });

    simulaClic(pulsante);
    simulaClic(spunta);
    simulaScelta(elenco, 1);
    simulaScelta(elenco, 1);  // the item already chosen: confirmed, not changed
    elenco->seleziona(0);
    simulaScelta(elenco, 1);

    const std::vector<std::string> atteso = {"clic", "spuntata", "selezione 1", "conferma 1",
                                             "conferma 1", "selezione 1", "conferma 1"};
    EXPECT_EQ(registro, atteso);

    pulsante->abilita(false);
    simulaClic(pulsante);
    EXPECT_EQ(registro.size(), atteso.size());
}

TEST_F(Semantica, CambioSchedaSiPuoRifiutare) {
    auto* schede = new SchedaTab(finestra);
    schede->posiziona(0, 0, 600, 400);
    for (const char* t : {"Uno", "Due", "Tre"})
        schede->aggiungiScheda(t);
    bool consenti = false;
    schede->onCambioInCorso([&](int nuova) {
        registro.push_back("chiede " + std::to_string(nuova) + " da " + std::to_string(schede->selezionata()));
        return consenti;
    });
    schede->onCambiata([&] { registro.push_back("cambiata " + std::to_string(schede->selezionata())); });

    simulaScelta(schede, 2);
    EXPECT_EQ(schede->selezionata(), 0);
    consenti = true;
    simulaScelta(schede, 2);
    EXPECT_EQ(schede->selezionata(), 2);
    simulaScelta(schede, 2);  // the tab already selected asks nothing

    const std::vector<std::string> atteso = {"chiede 2 da 0", "chiede 2 da 0", "cambiata 2"};
    EXPECT_EQ(registro, atteso);
}

TEST_F(Semantica, LaCasellaConfermaAOgniPerditaDelFuoco) {
    auto* a = new CasellaTesto(finestra);
    auto* b = new CasellaTesto(finestra);
    b->posiziona(0, 30, 100, 20);
    a->onPerditaFuoco([&] { registro.push_back("a:" + a->testo()); });

    simulaTesto(a, "nuovo");
    simulaFuoco(b);
    simulaFuoco(a);  // no change this time: still committed
    simulaFuoco(b);

    const std::vector<std::string> atteso = {"a:nuovo", "a:nuovo"};
    EXPECT_EQ(registro, atteso);
}

TEST_F(Semantica, LaCasellaConfermaPrimaDiOgniComando) {
    auto* casella = new CasellaTesto(finestra);
    casella->onPerditaFuoco([&] { registro.push_back("conferma " + casella->testo()); });
    Menu* file = finestra->barraMenu()->aggiungiSottomenu("&File");
    int salva = file->aggiungiVoce("&Salva", [&] { registro.push_back("salva"); });

    simulaTesto(casella, "12/03/2026");
    simulaVoce(file, salva);
    EXPECT_TRUE(casella->haFuoco());

    const std::vector<std::string> atteso = {"conferma 12/03/2026", "salva"};
    EXPECT_EQ(registro, atteso);
}

// A drop-down list commits as a text box does: each time it loses the
// focus, chosen item changed or not, and before a menu, toolbar or button
// command while it holds the focus; never twice for one loss. Opening its
// own drop-down (each simulated pick does) is no loss.
TEST_F(Semantica, LElencoConfermaAllaPerditaDelFuocoEPrimaDiOgniComando) {
    auto* elenco = new ElencoDiscesa(finestra);
    auto* casella = new CasellaTesto(finestra);
    auto* pulsante = new Pulsante(finestra, "Aggiungi");
    auto* barra = new BarraStrumenti(finestra, Bitmap());
    elenco->posiziona(0, 0, 100, 200);
    casella->posiziona(0, 30, 100, 20);
    pulsante->posiziona(0, 60, 100, 20);
    for (const char* voce : {"Formazione", "Rinnovo", "Visita medica"})
        elenco->aggiungi(voce);
    elenco->onPerditaFuoco([&] { registro.push_back("conferma " + std::to_string(elenco->selezionato())); });
    Menu* file = finestra->barraMenu()->aggiungiSottomenu("&File");
    int salva = file->aggiungiVoce("&Salva", [&] { registro.push_back("menu"); });
    barra->aggiungiPulsante(7, 0, "Evento", "Salva evento", [&] { registro.push_back("barra"); });
    pulsante->onClic([&] { registro.push_back("pulsante"); });

    simulaScelta(elenco, 1);
    simulaFuoco(casella);
    simulaFuoco(elenco);  // nothing chosen this time: still committed
    simulaFuoco(casella);
    simulaFuoco(elenco);
    simulaVoce(file, salva);
    simulaComando(barra, 7);
    EXPECT_TRUE(elenco->haFuoco());
    simulaScelta(elenco, 2);
    simulaClic(pulsante);  // the button takes the focus: one commit only
    elaboraEventi();

    const std::vector<std::string> atteso = {"conferma 1", "conferma 1", "conferma 1", "menu",
                                             "conferma 1", "barra", "conferma 2", "pulsante"};
    EXPECT_EQ(registro, atteso);

    // Choosing from code, or the list losing the focus to a message box,
    // commits nothing.
    registro.clear();
    DialoghiRegistrati dialoghi;
    dialoghi.mentreAperto = [&] { simulaFuoco(casella); };
    simulaFuoco(elenco);
    elenco->seleziona(0);
    messaggio(finestra, "Errore", "x", Pulsanti::Ok, Icona::Errore);
    EXPECT_TRUE(registro.empty());
}

TEST_F(Semantica, UnGestoreCheRicostruisceIlProprioPannello) {
    Finestra* pannello = nullptr;
    Pulsante* pulsante = nullptr;
    int ricostruzioni = 0;
    std::function<void()> costruisci = [&] {
        pannello = new Finestra(finestra, Finestra::Tipo::Pannello);
        pannello->posiziona(0, 0, 300, 200);
        pulsante = new Pulsante(pannello, "Ricostruisci");
        pulsante->posiziona(0, 30, 100, 20);
        pulsante->onClic([&] {
            ++ricostruzioni;
            Finestra* vecchio = pannello;
            vecchio->chiudi();
            EXPECT_FALSE(vecchio->visibile());  // hidden at once
            costruisci();
        });
    };
    costruisci();
    Finestra* primo = pannello;

    simulaClic(pulsante);  // the new panel's button
    elaboraEventi();
    simulaClic(pulsante);
    elaboraEventi();

    EXPECT_EQ(ricostruzioni, 2);
    EXPECT_NE(pannello, primo);
    EXPECT_TRUE(pannello->visibile());
}

TEST_F(Semantica, IlPulsanteDelPannelloChiudeIlSuoPannello) {
    auto* pannello = new Finestra(finestra, Finestra::Tipo::Pannello);
    auto* casella = new CasellaTesto(pannello);
    auto* pulsante = new Pulsante(pannello, "Chiudi");
    pulsante->posiziona(0, 30, 100, 20);
    int clic = 0;
    int conferme = 0;
    casella->onPerditaFuoco([&] { ++conferme; });
    pulsante->onClic([&] {
        ++clic;
        pannello->chiudi();
        pannello = nullptr;
    });

    simulaTesto(casella, "x");
    simulaClic(pulsante);  // the box commits as the button takes the focus
    simulaClic(pulsante);  // gone: nothing
    elaboraEventi();

    EXPECT_EQ(clic, 1);
    EXPECT_EQ(conferme, 1);
}

TEST_F(Semantica, LaChiusuraDelPannelloConLaCasellaAttivaNonRientra) {
    auto* pannello = new Finestra(finestra, Finestra::Tipo::Pannello);
    auto* casella = new CasellaTesto(pannello);
    auto* fuori = new CasellaTesto(finestra);
    fuori->posiziona(0, 300, 100, 20);
    int conferme = 0;
    casella->onPerditaFuoco([&] { ++conferme; });
    Menu* m = finestra->barraMenu()->aggiungiSottomenu("Pannello");
    int voce = m->aggiungiVoce("Chiudi", [&] { pannello->chiudi(); });

    simulaTesto(casella, "x");
    simulaVoce(m, voce);  // commits once, then the box goes with its panel
    elaboraEventi();
    simulaFuoco(fuori);

    EXPECT_EQ(conferme, 1);
}

TEST_F(Semantica, IlFuocoCheCambiaMentreSiApreUnMessaggioNonRientra) {
    auto* a = new CasellaTesto(finestra);
    auto* b = new CasellaTesto(finestra);
    auto* c = new CasellaTesto(finestra);
    b->posiziona(0, 30, 100, 20);
    c->posiziona(0, 60, 100, 20);
    DialoghiRegistrati dialoghi;
    // A real box takes the focus from whoever holds it.
    dialoghi.mentreAperto = [&] { simulaFuoco(c); };
    int daA = 0;
    int daB = 0;
    a->onPerditaFuoco([&] {
        ++daA;
        messaggio(finestra, "Errore", "Data non accettabile", Pulsanti::Ok, Icona::Errore);
    });
    b->onPerditaFuoco([&] {
        ++daB;
        messaggio(finestra, "Errore", "altro", Pulsanti::Ok, Icona::Errore);
    });

    simulaTesto(a, "32/13/2026");
    simulaFuoco(b);

    EXPECT_EQ(daA, 1);
    EXPECT_EQ(daB, 0);
    ASSERT_EQ(dialoghi.domande.size(), 1u);
    EXPECT_EQ(dialoghi.domande[0].testo, "Data non accettabile");
}

TEST_F(Semantica, DialoghiRispostiDaCopione) {
    DialoghiRegistrati dialoghi;
    dialoghi.risposte = {Risposta::No, Risposta::Annulla};
    dialoghi.percorsi = {"/tmp/a.pdf", "/tmp/cartella"};

    EXPECT_EQ(messaggio(finestra, "Domanda", "Salvare?", Pulsanti::SiNo, Icona::Domanda), Risposta::No);
    EXPECT_EQ(messaggio(nullptr, "T", "Uscire?", Pulsanti::SiNoAnnulla, Icona::Avviso), Risposta::Annulla);
    EXPECT_EQ(messaggio(nullptr, "T", "Fatto"), Risposta::Ok);
    EXPECT_EQ(messaggio(nullptr, "T", "Sicuro?", Pulsanti::SiNo), Risposta::Si);  // script empty
    EXPECT_EQ(apriFile(finestra, "Apri", {"Documenti PDF", "*.pdf"}, "/tmp"), "/tmp/a.pdf");
    EXPECT_EQ(scegliCartella(finestra, "Cartella"), "/tmp/cartella");
    EXPECT_EQ(apriFile(finestra, "Apri", {"Immagini", "*.jpg;*.bmp"}), "");

    ASSERT_EQ(dialoghi.domande.size(), 7u);
    const auto& d0 = dialoghi.domande[0];
    EXPECT_EQ(d0.proprietario, finestra);
    EXPECT_EQ(d0.titolo, "Domanda");
    EXPECT_EQ(d0.testo, "Salvare?");
    EXPECT_EQ(d0.pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(d0.icona, Icona::Domanda);
    EXPECT_EQ(dialoghi.domande[4].tipo, DomandaRegistrata::Tipo::File);
    EXPECT_EQ(dialoghi.domande[4].filtro.modello, "*.pdf");
    EXPECT_EQ(dialoghi.domande[4].cartellaIniziale, "/tmp");
    EXPECT_EQ(dialoghi.domande[5].tipo, DomandaRegistrata::Tipo::Cartella);
}

// The filters the program passes are Windows ones: "*.*" must offer every
// file, also one without a dot in its name.
// A user's action whose work goes on past the wait threshold shows the wait
// cursor until it ends; a dialog it opens takes it away, and the action's
// time starts again after the dialog. Work outside an action, on another
// thread, or within the threshold shows nothing.
TEST_F(Semantica, UnAzioneLungaMostraIlCursoreDiAttesa) {
    DialoghiRegistrati dialoghi;
    auto* pulsante = new Pulsante(finestra, "Riconta");
    std::vector<bool> visto;
    pulsante->onClic([&] {
        visto.push_back(cursoreAttesa());
        os::lavoroInCorso();
        visto.push_back(cursoreAttesa());
        std::thread([] { os::lavoroInCorso(); }).join();
        messaggio(finestra, "Riconta", "Fatto");
        visto.push_back(cursoreAttesa());
        os::lavoroInCorso();
        visto.push_back(cursoreAttesa());
    });
    const int prima = volteCursoreAttesa();
    sogliaCursoreAttesa(0);
    os::lavoroInCorso();
    EXPECT_FALSE(cursoreAttesa());
    simulaClic(pulsante);
    EXPECT_EQ(visto, (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(cursoreAttesa());
    EXPECT_EQ(volteCursoreAttesa(), prima + 2);

    // An action that ends within the threshold never shows it.
    sogliaCursoreAttesa(3600 * 1000);
    visto.clear();
    simulaClic(pulsante);
    EXPECT_EQ(visto, (std::vector<bool>(4, false)));
    EXPECT_EQ(volteCursoreAttesa(), prima + 2);
    sogliaCursoreAttesa(500);
}

TEST(FiltroFile, ModelliComeSuWindows) {
    struct Caso {
        FiltroFile filtro;
        std::string atteso;
    };
    const std::vector<Caso> casi = {
        {{"tutti (*.*)", "*.*"}, "tutti (*.*) (*)"},
        {{"immagini (*.jpg)", "*.jpg"}, "immagini (*.jpg) (*.jpg)"},
        {{"Immagini", "*.jpg;*.bmp"}, "Immagini (*.jpg *.bmp)"},
        {{"Documenti \xe0", "*.pdf;"}, "Documenti \xe0 (*.pdf)"},
        {{"Qualsiasi", ""}, "Qualsiasi (*)"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(interno::filtroNativo(c.filtro), c.atteso) << c.filtro.modello;
}

TEST_F(Semantica, ChiusuraRifiutataNascostaOVera) {
    auto* strumento = new Finestra(finestra, Finestra::Tipo::Strumento);
    bool consenti = false;
    strumento->onChiusura([&] { return consenti; });

    EXPECT_FALSE(simulaChiusura(strumento));
    EXPECT_TRUE(strumento->visibile());

    consenti = true;
    strumento->nascondiAllaChiusura(true);
    EXPECT_TRUE(simulaChiusura(strumento));
    EXPECT_FALSE(strumento->visibile());

    strumento->mostra();
    strumento->nascondiAllaChiusura(false);
    int distrutti = 0;
    auto* figlio = new Etichetta(strumento, "x");
    figlio->onClic([&] { ++distrutti; });
    EXPECT_TRUE(simulaChiusura(strumento));
    elaboraEventi();
    // The window and its children are gone; nothing of them runs.
    EXPECT_EQ(distrutti, 0);
}

TEST_F(Semantica, TestiWindows1252AndataERitorno) {
    const std::string didascalia = "Qualit\xE0 \x80 \x93" "citato\x94 & \xB0";
    finestra->impostaTesto(didascalia);
    auto* etichetta = new Etichetta(finestra, didascalia);
    auto* casella = new CasellaTesto(finestra);
    casella->impostaTesto(didascalia);
    auto* pulsante = new Pulsante(finestra, didascalia);

    EXPECT_EQ(finestra->testo(), didascalia);
    EXPECT_EQ(etichetta->testo(), didascalia);
    EXPECT_EQ(casella->testo(), didascalia);
    EXPECT_EQ(pulsante->testo(), didascalia);
    for (Widget* w : std::vector<Widget*>{finestra, etichetta, casella, pulsante})
        EXPECT_EQ(testoNativo(w), "Qualit\xC3\xA0 \xE2\x82\xAC \xE2\x80\x9C" "citato\xE2\x80\x9D & \xC2\xB0");
    // Typed text comes back in Windows-1252 too.
    simulaTesto(casella, "perch\xE9 \x80");
    EXPECT_EQ(casella->testo(), "perch\xE9 \x80");
}

TEST_F(Semantica, TastiConCodiciWindows) {
    auto* casella = new CasellaTesto(finestra);
    std::vector<int> codici;
    bool ctrl = false;
    casella->onTasto([&](int codice) {
        codici.push_back(codice);
        if (codice == 'V')
            ctrl = ctrlPremuto();
        return false;
    });
    for (int c : {tasto::Canc, tasto::Tab, tasto::Invio})
        simulaTasto(casella, c);
    simulaTasto(casella, 'V', true);

    const std::vector<int> atteso = {46, 9, 13, 86};
    EXPECT_EQ(codici, atteso);
    EXPECT_TRUE(ctrl);
}

TEST_F(Semantica, IlGestoreDeiTastiPuoInghiottireInvioETab) {
    auto* note = new CasellaTestoMultiriga(finestra);
    auto* dopo = new CasellaTesto(finestra);
    dopo->posiziona(0, 100, 100, 20);
    bool inghiotti = false;
    note->onTasto([&](int codice) {
        if (!inghiotti || (codice != tasto::Tab && codice != tasto::Invio))
            return false;
        if (codice == tasto::Tab)
            dopo->fuoco();
        return true;
    });
    int conferme = 0;
    note->onPerditaFuoco([&] { ++conferme; });

    simulaFuoco(note);
    simulaTasto(note, tasto::Invio);  // a new line
    EXPECT_EQ(note->testo(), "\r\n");
    inghiotti = true;
    simulaTasto(note, tasto::Invio);
    EXPECT_EQ(note->testo(), "\r\n");
    simulaTasto(note, tasto::Tab);
    EXPECT_TRUE(dopo->haFuoco());
    EXPECT_EQ(conferme, 1);
    EXPECT_EQ(note->testo(), "\r\n");
}

TEST_F(Semantica, LaBarraDeiMenuRiduceLAreaClient) {
    Rettangolo prima = finestra->rettangoloClient();
    Menu* m = finestra->barraMenu()->aggiungiSottomenu("&Aiuto");
    m->aggiungiVoce("&Informazioni", [] {});
    Rettangolo dopo = finestra->rettangoloClient();
    EXPECT_EQ(dopo.larghezza, prima.larghezza);
    EXPECT_LT(dopo.altezza, prima.altezza);
    EXPECT_EQ(m->testoVoce(0), "&Informazioni");
}

TEST_F(Semantica, CentraturaSulDesktop) {
    Rettangolo desktop = rettangoloDesktop();
    finestra->centraSulDesktop(400, 300);
    Rettangolo r = finestra->rettangoloSchermo();
    EXPECT_EQ(r.x, (desktop.larghezza - 400) / 2);
    EXPECT_EQ(r.y, (desktop.altezza - 300) / 2);
    EXPECT_EQ(r.larghezza, 400);
    EXPECT_EQ(r.altezza, 300);
    finestra->centraSulDesktop(desktop.larghezza + 200, desktop.altezza + 100);
    EXPECT_EQ(finestra->rettangoloSchermo().x, 0);
    EXPECT_EQ(finestra->rettangoloSchermo().y, 0);
}

// The program disables or hides the control holding the focus (the logo
// was just deleted): the focus does not land in the next text box, where
// one keystroke would replace or change the company's name. A Tab the user
// presses still selects the text of the box it reaches.
TEST_F(Semantica, IlFuocoNonFinisceDaSoloInUnaCasellaConIlTestoSelezionato) {
    auto* carica = new Pulsante(finestra, "Carica");
    auto* elimina = new Pulsante(finestra, "Elimina");
    auto* ragione = new CasellaTesto(finestra);
    carica->posiziona(0, 0, 80, 20);
    elimina->posiziona(90, 0, 80, 20);
    ragione->posiziona(0, 30, 200, 20);
    ragione->impostaTesto("Acciaierie Rossi");
    elimina->onClic([&] { elimina->abilita(false); });
    carica->onClic([&] { carica->nascondi(); });

    for (Pulsante* p : {elimina, carica}) {
        SCOPED_TRACE(p->testo());
        simulaClic(p);
        elaboraEventi();
        EXPECT_FALSE(ragione->haFuoco());
        EXPECT_EQ(selezione(ragione), "");
    }

    elimina->abilita(true);
    simulaFuoco(elimina);
    simulaTasto(elimina, tasto::Tab);
    EXPECT_TRUE(ragione->haFuoco());
    EXPECT_EQ(selezione(ragione), "Acciaierie Rossi");
    EXPECT_EQ(ragione->testo(), "Acciaierie Rossi");
}

// Leaving a box rebuilds the panel a click lands on (a tree showing the
// name just typed, say): the toolkit takes the focus away from the box as
// the mouse goes down, the commit replaces the panel, and the click still
// reaches what the user clicked, in the panel that now stands there, once.
TEST_F(Semantica, UnClicSulPannelloRicostruitoDallaConfermaRaggiungeIlNuovo) {
    auto* casella = new CasellaTesto(finestra);
    casella->posiziona(400, 0, 200, 20);
    Finestra* pannello = nullptr;
    Albero* albero = nullptr;
    Pulsante* pulsante = nullptr;
    std::string nomeMarca = "P1";
    int ricostruzioni = 0;
    std::function<void()> costruisci = [&] {
        if (pannello != nullptr) pannello->chiudi();
        pannello = new Finestra(finestra, Finestra::Tipo::Pannello);
        pannello->posiziona(0, 0, 300, 300);
        albero = new Albero(pannello);
        albero->posiziona(0, 0, 300, 250);
        const int radice = albero->aggiungi(0, "Commessa", -1);
        albero->aggiungi(radice, nomeMarca, -2);
        albero->aggiungi(radice, "T1 - Trave principale", -3);
        albero->rendiVisibile(2);
        albero->onSelezione([&, a = albero] { registro.push_back("scelto " + a->testoNodo(a->selezionato())); });
        pulsante = new Pulsante(pannello, "Posizione +");
        pulsante->posiziona(0, 260, 120, 25);
        pulsante->onClic([&] { registro.push_back("pulsante"); });
        ++ricostruzioni;
    };
    costruisci();
    casella->onPerditaFuoco([&] {
        nomeMarca = casella->testo();
        costruisci();
    });
    elaboraEventi();

    auto centro = [](const Rettangolo& r) { return Punto{r.x + r.larghezza / 2, r.y + r.altezza / 2}; };
    // The tree: the node clicked is chosen in the new tree.
    simulaTesto(casella, "P1 bis");
    const Albero* prima = albero;
    simulaClicMouse(albero, centro(albero->rettangoloNodo(3)));
    elaboraEventi();
    EXPECT_NE(albero, prima);
    EXPECT_EQ(ricostruzioni, 2);
    EXPECT_EQ(albero->testoNodo(albero->selezionato()), "T1 - Trave principale");
    EXPECT_TRUE(albero->haFuoco());
    EXPECT_EQ(registro, (std::vector<std::string>{"scelto T1 - Trave principale"}));

    // A button of the rebuilt panel.
    registro.clear();
    simulaTesto(casella, "P1 ter");
    simulaClicMouse(pulsante, {10, 10});
    elaboraEventi();
    EXPECT_EQ(ricostruzioni, 3);
    EXPECT_EQ(registro, (std::vector<std::string>{"pulsante"}));

    // With nothing rebuilt the click goes where it always went; a click on
    // the box commits nothing.
    registro.clear();
    simulaClicMouse(casella, {5, 5});
    simulaClicMouse(albero, centro(albero->rettangoloNodo(2)));
    elaboraEventi();
    EXPECT_EQ(ricostruzioni, 4);  // the box was left once more
    EXPECT_EQ(albero->testoNodo(albero->selezionato()), "P1 ter");
    EXPECT_EQ(registro, (std::vector<std::string>{"scelto P1 ter"}));
}

// The box still commits each time it is left; the handler tells a real
// edit from a box merely left: the text set by the program, or the one the
// last commit took, is the unchanged one.
TEST_F(Semantica, LaCasellaDiceSeIlTestoEStatoCambiato) {
    auto* casella = new CasellaTesto(finestra);
    auto* multi = new CasellaTestoMultiriga(finestra);
    auto* altra = new CasellaTesto(finestra);
    multi->posiziona(0, 30, 200, 60);
    altra->posiziona(0, 100, 100, 20);
    Menu* file = finestra->barraMenu()->aggiungiSottomenu("&File");
    const int salva = file->aggiungiVoce("&Salva", [] {});
    for (CampoTesto* c : std::initializer_list<CampoTesto*>{casella, multi}) {
        c->onPerditaFuoco([&, c] { registro.push_back(c->modificato() ? "cambiato" : "uguale"); });
        registro.clear();
        auto scrivi = [&](const std::string& t) {
            if (c == casella)
                simulaTesto(casella, t);
            else
                simulaTesto(multi, t);
        };
        if (c == casella)
            casella->impostaTesto("Calibro 1");
        else
            multi->impostaTesto("Calibro 1");
        EXPECT_FALSE(c->modificato());

        simulaFuoco(c);
        simulaFuoco(altra);  // left as it was
        scrivi("Calibro 2");
        EXPECT_TRUE(c->modificato());
        simulaFuoco(altra);
        EXPECT_FALSE(c->modificato()) << "committed";
        simulaFuoco(c);
        simulaFuoco(altra);
        scrivi("Calibro 3");
        scrivi("Calibro 2");  // typed back
        simulaFuoco(altra);
        scrivi("Calibro 4");
        simulaVoce(file, salva);  // the command commits first
        simulaFuoco(altra);       // then nothing more changed
        const std::vector<std::string> atteso = {"uguale", "cambiato", "uguale", "uguale", "cambiato", "uguale"};
        EXPECT_EQ(registro, atteso);
    }
}
