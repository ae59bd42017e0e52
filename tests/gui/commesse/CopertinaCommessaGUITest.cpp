// The job's cover page on a started program over a temporary archive: its
// filling with the thirteen checks, the EN 1090 box, the date and text
// boxes, the state change and its question, the enabling by state, the
// icons and the hover panel.

#include "gui/commesse/ConFinestraCommessa.h"
#include "jobs/CommessaDiMolteWps.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/commesse/StatoCommessaGUI.h"
#include "platform/ui/Pulsante.h"
#include "gui/procedure/decisioniProcedure.h"

#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "procedures/Controllo.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"

#include <algorithm>
using ui::Risposta;

namespace {

// The colour of each icon's disc below its symbol, at (16, 27), as
// tools/disegnaImmagini.sh draws them.
const ui::Colore verde{46, 139, 58};
const ui::Colore grigio{207, 216, 220};
const ui::Colore rosso{198, 40, 40};

class CopertinaCommessaGUITest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        if (HasFatalFailure()) return;
        cop = cg->copertina;
        finestra->posiziona(0, 0, 1200, 800);
    }

    // A new job, open in the window on its cover.
    Commessa* apriNuova(bool uso1090 = false) {
        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome("Capannone");
        c->setUso1090(uso1090);
        EXPECT_TRUE(cg->setCommessa(std::move(c)));
        ui::elaboraEventi();
        dialoghi->domande.clear();
        return cg->getCommessa();
    }
    ui::Colore coloreIcona(int c, int r) { return ui::prova::pixel(cop->icone[c][r], {16, 27}); }
    // Focus to a widget outside the form, so the box that had it commits.
    void lascia() { ui::prova::simulaFuoco(cop->sceltaStato); }
    std::vector<ui::prova::DomandaRegistrata> messaggi() const { return dialoghi->domande; }

    CopertinaCommessaGUI* cop = nullptr;
};

TEST_F(CopertinaCommessaGUITest, RiempimentoIconeETestiDelPannello) {
    Commessa* c = apriNuova();
    ASSERT_TRUE(cop->visibile());
    EXPECT_EQ(cop->testoNome->testo(), "Capannone");
    EXPECT_EQ(cop->etichettaNome->testo(), traduci("COMMESSA") + " nr.");
    EXPECT_EQ(cop->casellaUso1090->testo(), traduci("COMM_USO_1090"));
    EXPECT_EQ(cop->sceltaStato->selezionato(), c->getStato());

    // No marks: planning and records have nothing to judge; the job's own
    // data and documents are missing; the standards are always in order.
    const std::vector<std::vector<ui::Colore>> attesi = {{rosso, verde, rosso, rosso, rosso},
                                                         {grigio, grigio},
                                                         {grigio, grigio, grigio, grigio, grigio, grigio}};
    for (int g = 0; g < 3; ++g)
        for (size_t v = 0; v < attesi[g].size(); ++v)
            EXPECT_EQ(coloreIcona(g, v), attesi[g][v]) << g << "," << v;
    EXPECT_EQ(cop->pannelloStato->getTesto(0, 1), "");
    EXPECT_EQ(cop->pannelloStato->getTesto(0, 0), traduci("DATI_COMMESSA_MANCANTI_CONTROLLARE"));
    EXPECT_EQ(cop->pannelloStato->getTesto(1, 0), traduci("commessa_vuota"));

    // The job's data given: the first item is in order, with no text.
    c->setDataInizio(stringaInData("01/03/2014"));
    c->setDataFinePrevista(stringaInData("01/06/2014"));
    c->setCommittente("Rossi");
    c->setLuogo("Verona");
    cop->aggiorna();
    EXPECT_EQ(coloreIcona(0, 0), verde);
    EXPECT_EQ(cop->pannelloStato->getTesto(0, 0), "");

    // Cells outside the table store nothing.
    const std::pair<int, int> fuori[] = {{3, 0}, {1, 2}, {-1, 0}, {0, -1}, {2, 6}};
    for (const auto& [col, riga] : fuori)
        EXPECT_FALSE(cop->pannelloStato->setTesto(col, riga, "x")) << col << "," << riga;
    EXPECT_EQ(cop->pannelloStato->getTesto(1, 0), traduci("commessa_vuota"));
    EXPECT_TRUE(cop->pannelloStato->setTesto(2, 5, "y"));
}

// On a job of many WPSs and classes, the cover shows for each item what
// the job's check says when it runs alone (the NDT controls owed, which two
// items show, are worked out once for the whole refresh).
TEST_F(CopertinaCommessaGUITest, OgniVoceDiceCioCheDiceIlControlloDaSolo) {
    Commessa* c = apriNuova(true);
    std::vector<WPS*> wps;
    for (int i = 0; i < 13; ++i) wps.push_back(core->listaWPS->nuovaWPS());
    prova::riempiDiMolteWpsEClassi(*c, wps, 40);
    ASSERT_GT(c->numeroControlliCNDRichiesti(), 0);
    cop->aggiorna();
    using Controllo = int (Commessa::*)(std::string&) const;
    const std::vector<std::vector<Controllo>> daSoli = {
        {&Commessa::controllaDatiCommessa, &Commessa::controllaNormeCoinvolte, &Commessa::controllaRiesame,
         &Commessa::controllaOfferta, &Commessa::controllaSpecificheComponente},
        {&Commessa::controllaPianificazioneGiunti, &Commessa::controllaAltriCND},
        {&Commessa::controllaGiuntiRegistrati, &Commessa::controllaControlliVTeCND,
         &Commessa::controllaPosizioniRegistrate, &Commessa::controllaRegistroPosizioni,
         &Commessa::controllaTrattamenti, &Commessa::controllaNC}};
    const auto esiti = controlliCopertina(*c);
    ASSERT_EQ(esiti.size(), daSoli.size());
    for (std::size_t col = 0; col < daSoli.size(); ++col) {
        ASSERT_EQ(esiti[col].size(), daSoli[col].size());
        for (std::size_t riga = 0; riga < daSoli[col].size(); ++riga) {
            SCOPED_TRACE(std::to_string(col) + "," + std::to_string(riga));
            std::string testo;
            const int esito = (c->*daSoli[col][riga])(testo);
            EXPECT_EQ(esiti[col][riga].esito, esito);
            EXPECT_EQ(esiti[col][riga].testo, testo);
            EXPECT_EQ(cop->pannelloStato->getTesto(static_cast<int>(col), static_cast<int>(riga)), testo);
        }
    }
}

TEST_F(CopertinaCommessaGUITest, IconeMancantiRestanoVuoteSenzaMessaggi) {
    const std::string programma = core->percorsoProgramma;
    core->percorsoProgramma = tmp.sotto("senzaImmagini");
    auto* altra = new CopertinaCommessaGUI(cg);
    core->percorsoProgramma = programma;
    EXPECT_FALSE(altra->bitmapOk.valida());
    EXPECT_FALSE(altra->bitmapVuoto.valida());
    EXPECT_FALSE(altra->bitmapProblema.valida());
    EXPECT_TRUE(cop->bitmapOk.valida());
    EXPECT_EQ(cop->bitmapOk.dimensione().larghezza, 32);
    EXPECT_TRUE(dialoghi->domande.empty());
    altra->chiudi();
}

// The EN 1090 box rebuilds the job window: in state 2 the CE marking and
// the declaration follow it at once.
TEST_F(CopertinaCommessaGUITest, En1090RicostruisceLaFinestraDellaCommessa) {
    Commessa* c = apriNuova(false);
    c->setStato(2);
    cg->ricostruisci();
    ASSERT_FALSE(cg->pulsanteMarcaturaCE->abilitato());
    ASSERT_FALSE(cg->pulsanteDichiarazione->abilitato());
    ui::prova::simulaClic(cop->casellaUso1090);
    ui::elaboraEventi();
    ASSERT_TRUE(c->getUso1090());
    EXPECT_TRUE(cg->pulsanteMarcaturaCE->abilitato());
    EXPECT_TRUE(cg->pulsanteDichiarazione->abilitato());
}

TEST_F(CopertinaCommessaGUITest, En1090SpuntaEDomandaPerToglierlo) {
    Commessa* c = apriNuova(false);
    Marca* m = new Marca(c->marche.get());
    c->marche->aggiungi(m);
    for (int i = 0; i < 2; ++i) m->giunti->aggiungi(new Giunto(m->giunti.get()));
    cg->ricostruisci();
    c->salvata = true;
    EXPECT_FALSE(cop->etichettaClasse->visibile());
    EXPECT_FALSE(cop->sceltaClasse->visibile());

    ui::prova::simulaClic(cop->casellaUso1090);
    EXPECT_TRUE(dialoghi->domande.empty());
    EXPECT_TRUE(c->getUso1090());
    EXPECT_EQ(c->getClasseEsecuzione(), 2);
    for (size_t i = 0; i < m->giunti->dimensione(); ++i) EXPECT_EQ(m->giunti->elemento(i)->getClasseEsecuzione(), 2);
    EXPECT_TRUE(cop->sceltaClasse->visibile());
    EXPECT_EQ(cop->sceltaClasse->testo(), traduci("EXC2"));
    EXPECT_FALSE(c->salvata);

    // Unticking asks; No leaves everything, the saved flag too.
    c->salvata = true;
    dialoghi->risposte = {Risposta::No};
    ui::prova::simulaClic(cop->casellaUso1090);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Conferma modifica"));
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("SEI_SICURO_TOGLIERE_1090_CONSEGUENZE") + "'?\n ");
    EXPECT_EQ(dialoghi->domande[0].pulsanti, ui::Pulsanti::SiNo);
    EXPECT_TRUE(c->getUso1090());
    EXPECT_TRUE(c->salvata);
    EXPECT_TRUE(cop->casellaUso1090->spuntata());

    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaClic(cop->casellaUso1090);
    EXPECT_FALSE(c->getUso1090());
    EXPECT_EQ(c->getClasseEsecuzione(), -1);
    EXPECT_EQ(m->giunti->elemento(0)->getClasseEsecuzione(), -1);
    EXPECT_FALSE(cop->sceltaClasse->visibile());
    EXPECT_FALSE(c->salvata);

    // The class list acts on a confirmed choice.
    ui::prova::simulaClic(cop->casellaUso1090);
    c->salvata = true;
    ui::prova::simulaScelta(cop->sceltaClasse, 3);
    EXPECT_EQ(c->getClasseEsecuzione(), 4);
    EXPECT_FALSE(c->salvata);
}

// A welded joint's share of its WPS counters moves with the class the EN
// 1090 box gives it, so that a recount from the saved jobs changes nothing.
TEST_F(CopertinaCommessaGUITest, En1090SpostaIContatoriDeiGiuntiSaldati) {
    ListaWPS& lw = *core->listaWPS;
    auto wps = std::make_unique<WPS>(&lw);
    wps->Id = "1";
    WPS* w = wps.get();
    lw.wps.push_back(w);
    auto contatore = [&](int classe, int tipo) {
        auto k = std::make_unique<Controllo>();
        k->tipoControllo = tipo;
        k->percentuale = 10;
        w->piano(classe)->push_back(std::move(k));
        return w->piano(classe)->back().get();
    };
    Controllo* vt2 = contatore(2, 0);
    Controllo* rt2 = contatore(2, 2);

    Commessa* c = apriNuova(true);
    c->setDataInizio(stringaInData("10/03/2014"));
    Marca* m = new Marca(c->marche.get());
    c->marche->aggiungi(m);
    Giunto* g = new Giunto(m->giunti.get());
    m->giunti->aggiungi(g);
    g->setWps(w);
    g->setClasseEsecuzione(2);
    g->setData(stringaInData("01/02/2014"));
    g->aggiornaContatoriSaldatura();
    auto visivo = std::make_unique<Controllo>();
    visivo->tipoControllo = 0;
    g->controlli.push_back(std::move(visivo));
    ASSERT_TRUE(g->setDataControllo(0, "02/02/2014"));
    g->aggiornaContatoriControllo(0);
    ASSERT_TRUE(c->salva());
    ASSERT_TRUE(lw.ricontaControlli());
    ASSERT_EQ(vt2->giuntiFatti, 1);
    ASSERT_EQ(vt2->controlliFatti, 1);
    ASSERT_EQ(rt2->giuntiFatti, 1);
    cg->ricostruisci();

    struct Passo {
        bool spunta;
        int giunti;
        int controlli;
    };
    for (const Passo& p : {Passo{false, 0, 0}, Passo{true, 1, 1}}) {
        dialoghi->risposte = {Risposta::Si};
        ui::prova::simulaClic(cop->casellaUso1090);
        ASSERT_EQ(c->getUso1090(), p.spunta);
        EXPECT_EQ(vt2->giuntiFatti, p.giunti) << p.spunta;
        EXPECT_EQ(rt2->giuntiFatti, p.giunti) << p.spunta;
        EXPECT_EQ(vt2->controlliFatti, p.controlli) << p.spunta;
        ASSERT_TRUE(c->salva());
        dialoghi->risposte.clear();
        ASSERT_TRUE(lw.ricontaControlli());
        EXPECT_EQ(vt2->giuntiFatti, p.giunti) << "recount " << p.spunta;
        EXPECT_EQ(rt2->giuntiFatti, p.giunti) << "recount " << p.spunta;
        EXPECT_EQ(vt2->controlliFatti, p.controlli) << "recount " << p.spunta;
    }
    cg->setCommessa(nullptr);
    lw.wps.erase(std::find(lw.wps.begin(), lw.wps.end(), w));
}

TEST_F(CopertinaCommessaGUITest, CaselleDiData) {
    Commessa* c = apriNuova();
    c->setDataInizio(stringaInData("05/03/2014"));
    c->setDataFinePrevista(stringaInData("30/06/2014"));
    cop->aggiorna();
    c->salvata = true;
    ASSERT_EQ(cop->testoDataInizio->testo(), "05/03/2014");

    struct Caso {
        const char* testo;
        const char* memorizzata;  // as the box shows it again; nullptr: refused
        bool inesistente = false;  // refused as a day the calendar lacks
    };
    const Caso casi[] = {
        {"05/03/2014", "05/03/2014"},  // unchanged: nothing happens
        {"", ""},
        {"7/4/2015", "07/04/2015"},
        {"29/2/2024", "29/02/2024"},
        {"a/1/2014", nullptr},
        {"1/1", nullptr},
        {"1/1/1899", nullptr},
        {"31/2/2014", nullptr, true},   // no such day: never rolled into March
        {"29/2/2100", nullptr, true},
        {"32/1/2014", nullptr, true},
    };
    for (ui::CasellaTesto* casella : {cop->testoDataInizio, cop->testoDataFineEffettiva}) {
        for (const Caso& k : casi) {
            const std::string prima = casella->testo();
            const std::time_t primaData =
                casella == cop->testoDataInizio ? c->getDataInizio() : c->getDataFineEffettiva();
            c->salvata = true;
            dialoghi->domande.clear();
            ui::prova::simulaTesto(casella, k.testo);
            lascia();
            const std::time_t ora = casella == cop->testoDataInizio ? c->getDataInizio() : c->getDataFineEffettiva();
            if (k.memorizzata == nullptr) {
                ASSERT_EQ(dialoghi->domande.size(), 1u) << k.testo;
                EXPECT_EQ(dialoghi->domande[0].titolo, "Errore");
                // Written as a date, but no day of the calendar: said so.
                EXPECT_EQ(dialoghi->domande[0].testo, k.inesistente ? traduci("GIORNO_INESISTENTE") + "\n" + k.testo
                                                                    : traduci("DATA_NON_ACCETTABILE"));
                EXPECT_EQ(ora, primaData) << k.testo;
                EXPECT_EQ(casella->testo(), testoCasellaData(primaData)) << "the date the job holds";
                EXPECT_TRUE(c->salvata) << k.testo;
                continue;
            }
            EXPECT_TRUE(dialoghi->domande.empty()) << k.testo;
            EXPECT_EQ(testoCasellaData(ora), k.memorizzata) << k.testo;
            EXPECT_EQ(casella->testo(), k.memorizzata);
            EXPECT_EQ(c->salvata, prima == k.testo) << k.testo;
        }
    }
}

TEST_F(CopertinaCommessaGUITest, FinePrevistaSvuotataRiapplicaLAbilitazione) {
    Commessa* c = apriNuova();
    c->setDataInizio(stringaInData("01/03/2014"));
    c->setDataFinePrevista(stringaInData("30/06/2014"));
    cop->aggiorna();
    ASSERT_TRUE(cop->testoNome->abilitato());
    // The state changed behind the window's back shows at the next enabling
    // by state, which only the planned end's box runs.
    c->setStato(3);
    ui::prova::simulaTesto(cop->testoDataInizio, "");
    lascia();
    EXPECT_EQ(c->getDataInizio(), -1);
    EXPECT_TRUE(cop->testoNome->abilitato());
    ui::prova::simulaTesto(cop->testoDataFinePrevista, "");
    lascia();
    EXPECT_EQ(c->getDataFinePrevista(), -1);
    EXPECT_FALSE(cop->testoNome->abilitato());
    EXPECT_FALSE(cop->testoDataFinePrevista->abilitato());
    EXPECT_TRUE(cop->sceltaStato->abilitato());
}

TEST_F(CopertinaCommessaGUITest, CaselleDiTestoETab) {
    Commessa* c = apriNuova();
    struct Caso {
        ui::Widget* casella;
        std::string (Commessa::*leggi)() const;
        std::string testo;
    };
    const Caso casi[] = {
        {cop->testoNome, &Commessa::getNome, "Tettoia"},
        {cop->testoCommittente, &Commessa::getCommittente, "Bianchi & C."},
        {cop->testoLuogo, &Commessa::getLuogo, "Via Roma 1\r\nVerona"},
        {cop->testoPenali, &Commessa::getPenali, "Consegna entro giugno"},
        {cop->testoNote, &Commessa::getNote, "Ritiro in officina"},
        {cop->testoNote, &Commessa::getNote, ""},
    };
    for (const Caso& k : casi) {
        c->salvata = true;
        if (auto* riga = dynamic_cast<ui::CasellaTesto*>(k.casella)) ui::prova::simulaTesto(riga, k.testo);
        else ui::prova::simulaTesto(static_cast<ui::CasellaTestoMultiriga*>(k.casella), k.testo);
        EXPECT_TRUE(c->salvata) << "nothing stored before the box is left";
        lascia();
        EXPECT_EQ((c->*k.leggi)(), k.testo);
        EXPECT_FALSE(c->salvata) << k.testo;
    }
    // Left as it was, or given back the text it had: nothing changes.
    c->salvata = true;
    ui::prova::simulaFuoco(cop->testoNome);
    lascia();
    ui::prova::simulaTesto(cop->testoCommittente, "Rossi");
    ui::prova::simulaTesto(cop->testoCommittente, "Bianchi & C.");
    lascia();
    EXPECT_TRUE(c->salvata);
    EXPECT_EQ(c->getCommittente(), "Bianchi & C.");

    // Tab goes site -> constraints -> note and is not typed.
    ui::prova::simulaFuoco(cop->testoLuogo);
    ui::prova::simulaTasto(cop->testoLuogo, ui::tasto::Tab);
    EXPECT_TRUE(cop->testoPenali->haFuoco());
    EXPECT_EQ(c->getLuogo(), "Via Roma 1\r\nVerona");
    ui::prova::simulaTasto(cop->testoPenali, ui::tasto::Tab);
    EXPECT_TRUE(cop->testoNote->haFuoco());
    EXPECT_EQ(cop->testoPenali->testo(), "Consegna entro giugno");
    // Other keys reach the box.
    ui::prova::simulaFuoco(cop->testoLuogo);
    ui::prova::simulaTasto(cop->testoLuogo, 'X');
    EXPECT_TRUE(cop->testoLuogo->haFuoco());
    EXPECT_NE(cop->testoLuogo->testo(), "Via Roma 1\r\nVerona");
}

TEST_F(CopertinaCommessaGUITest, CambioDiStato) {
    Commessa* c = apriNuova();
    const std::vector<ui::Widget*> modulo = {cop->sceltaClasse,    cop->casellaUso1090,        cop->testoCommittente,
                                            cop->testoNome,       cop->testoDataInizio,       cop->testoDataFinePrevista,
                                            cop->testoDataFineEffettiva, cop->testoLuogo, cop->testoNote,
                                            cop->testoPenali};
    struct Caso {
        int scelto;
        Risposta risposta;
        int statoDopo;
    };
    // From the planning state of a new job, through every state and back.
    const Caso casi[] = {{1, Risposta::No, 0}, {1, Risposta::Si, 1}, {1, Risposta::Si, 1}, {3, Risposta::Si, 3},
                         {0, Risposta::No, 3}, {2, Risposta::Si, 2}, {3, Risposta::Si, 3}, {0, Risposta::Si, 0}};
    for (const Caso& k : casi) {
        const int prima = c->getStato();
        const std::string p0 = c->problemiStatoPianificazione();
        c->salvata = true;
        dialoghi->domande.clear();
        dialoghi->risposte = {k.risposta};
        ui::prova::simulaScelta(cop->sceltaStato, k.scelto);
        ASSERT_EQ(dialoghi->domande.size(), 1u);
        const auto& d = dialoghi->domande[0];
        EXPECT_EQ(d.titolo, traduci("ATTENZIONE"));
        EXPECT_EQ(d.pulsanti, ui::Pulsanti::SiNo);
        EXPECT_EQ(d.icona, ui::Icona::Domanda);
        EXPECT_EQ(d.testo.rfind(traduci("ABBANDONO_STATO_COMM_" + std::to_string(prima)), 0), 0u) << d.testo;
        if (prima == 0) {
            EXPECT_NE(d.testo.find(p0.substr(0, p0.size() - 2)), std::string::npos);
        }
        EXPECT_EQ(c->getStato(), k.statoDopo);
        EXPECT_EQ(c->salvata, k.risposta == Risposta::No);
        EXPECT_EQ(cop->sceltaStato->selezionato(), k.statoDopo);
        for (ui::Widget* w : modulo) EXPECT_EQ(w->abilitato(), k.statoDopo != 3) << k.statoDopo;
        EXPECT_TRUE(cop->sceltaStato->abilitato());
    }
}

TEST_F(CopertinaCommessaGUITest, PannelloAlPassaggioSulleIcone) {
    Commessa* c = apriNuova();
    StatoCommessaGUI* pannello = cop->pannelloStato;
    ASSERT_TRUE(cop->pannelloStato->setTesto(2, 0, "uno\ndue righe"));
    const ui::Rettangolo dati = cop->icone[0][0]->rettangolo();
    const ui::Rettangolo giunti = cop->icone[2][0]->rettangolo();
    const ui::Rettangolo norme = cop->icone[0][1]->rettangolo();

    // The border pixel is outside.
    ui::prova::simulaMovimentoMouse(cop, {dati.x, dati.y + 5});
    EXPECT_FALSE(pannello->visibile());
    // Inside: shown at the icon + (20, 20), sized to the text + 4, moved
    // left as far as a long text needs to end inside the cover.
    ui::prova::simulaMovimentoMouse(cop, {dati.x + 5, dati.y + 5});
    ASSERT_TRUE(pannello->visibile());
    const ui::Dimensione testo = finestra->fontNormale.misuraBlocco(traduci("DATI_COMMESSA_MANCANTI_CONTROLLARE"));
    const int copertina = cop->rettangoloClient().larghezza;
    ASSERT_GT(dati.x + 20 + testo.larghezza + 4, copertina) << "a text long enough to need the move";
    EXPECT_EQ(pannello->rettangolo(),
              (ui::Rettangolo{copertina - testo.larghezza - 4, dati.y + 20, testo.larghezza + 4, testo.altezza + 4}));
    EXPECT_EQ(pannello->etichetta->testo(), traduci("DATI_COMMESSA_MANCANTI_CONTROLLARE"));
    // Painted light yellow inside a dark-brown frame.
    EXPECT_EQ(ui::prova::pixel(pannello, {0, 0}), (ui::Colore{104, 68, 6}));
    EXPECT_EQ(ui::prova::pixel(pannello, {1, 1}), (ui::Colore{255, 255, 170}));
    const ui::Rettangolo r = pannello->rettangolo();
    EXPECT_EQ(ui::prova::pixel(pannello, {r.larghezza - 1, r.altezza - 1}), (ui::Colore{104, 68, 6}));

    // Within the same icon: neither moved nor refitted, even for a new text.
    cop->pannelloStato->setTesto(0, 0, "altro");
    ui::prova::simulaMovimentoMouse(cop, {dati.x + 10, dati.y + 12});
    EXPECT_EQ(pannello->rettangolo(), r);
    EXPECT_EQ(pannello->etichetta->testo(), traduci("DATI_COMMESSA_MANCANTI_CONTROLLARE"));

    // To another icon: moved there and fitted to its two lines.
    ui::prova::simulaMovimentoMouse(cop, {giunti.x + 3, giunti.y + 3});
    const ui::Dimensione due = finestra->fontNormale.misuraBlocco("uno\ndue righe");
    EXPECT_EQ(pannello->rettangolo(),
              (ui::Rettangolo{giunti.x + 20, giunti.y + 20, due.larghezza + 4, due.altezza + 4}));
    EXPECT_GE(due.altezza, 2 * finestra->fontNormale.altezzaRiga());

    // An empty text, and the space between icons, hide it.
    ui::prova::simulaMovimentoMouse(cop, {norme.x + 5, norme.y + 5});
    EXPECT_FALSE(pannello->visibile());
    ui::prova::simulaMovimentoMouse(cop, {giunti.x + 3, giunti.y + 3});
    EXPECT_TRUE(pannello->visibile());
    ui::prova::simulaMovimentoMouse(cop, {5, 500});
    EXPECT_FALSE(pannello->visibile());
    (void)c;
}

}  // namespace
