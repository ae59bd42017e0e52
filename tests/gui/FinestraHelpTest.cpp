// The help window: layout at the widths that change it, the help text and
// the recount button: the counters it writes, the history file, the open
// job's cover, and its messages.
#include "gui/ConFinestraTotale.h"

#include "core/utilitaDate.h"
#include "gui/FinestraHelp.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/commesse/StatoCommessaGUI.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"
#include "procedures/Controllo.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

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

// The support button starts the maker's support program beside ours; where
// it is not installed the user is told so, naming it and what to do.
TEST_F(FinestraHelpTest, TheSupportButtonStartsTheSupportProgramOrSaysItIsNotInstalled) {
    core->percorsoProgramma = tmp.sotto("programma");
    ASSERT_TRUE(os::creaCartella(core->percorsoProgramma));
    const std::string programma = core->percorsoProgramma + "/supporto_zelvor.exe";
    dialoghi->domande.clear();
    ui::prova::simulaClic(help->pulsanteAssistenza());
    ui::elaboraEventi();
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("PROGRAMMA_ESTERNO_MANCANTE") + "\n" + programma + "\n" +
                                              traduci("PROGRAMMA_ESTERNO_COSA_FARE"));
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("ATTENZIONE"));
    EXPECT_EQ(dialoghi->domande[0].icona, ui::Icona::Avviso);

    const std::string avviato = tmp.sotto("avviato");
    prova::scriviFile(programma, "#!/bin/sh\ntouch '" + avviato + "'\n");
    chmod(programma.c_str(), 0755);
    dialoghi->domande.clear();
    ui::prova::simulaClic(help->pulsanteAssistenza());
    ui::elaboraEventi();
    EXPECT_TRUE(dialoghi->domande.empty());
    for (int i = 0; i < 100 && !prova::esiste(avviato); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(prova::esiste(avviato));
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

// ---------------------------------------------------------------- recount

namespace {

// A WPS whose EXC2 plan holds VT and RT, and a saved job of two welded EXC2
// joints under it (one with a done RT control, one with a done VT control)
// and one joint not welded, open in the job window.
class RecountButtonTest : public FinestraHelpTest {
protected:
    void SetUp() override {
        FinestraHelpTest::SetUp();
        if (HasFatalFailure()) return;
        w = core->listaWPS->nuovaWPS();
        ASSERT_NE(w, nullptr);
        auto rt = std::make_unique<Controllo>();
        rt->tipoControllo = 2;
        rt->percentuale = 50;
        w->piano(2)->push_back(std::move(rt));
        vt = w->piano(2)->front().get();
        this->rt = w->piano(2)->back().get();

        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome("Capannone");
        c->setDataInizio(stringaInData("10/03/2014"));
        auto* marca = new Marca(c->marche.get());
        c->marche->aggiungi(marca);
        for (int tipo : {2, 0, -1}) {
            auto* g = new Giunto(marca->giunti.get());
            marca->giunti->aggiungi(g);
            g->setWps(w);
            g->setClasseEsecuzione(2);
            if (tipo == -1) continue;  // not welded
            g->setData(stringaInData("01/02/2014"));
            g->aggiornaContatoriSaldatura();
            auto k = std::make_unique<Controllo>();
            k->tipoControllo = tipo;
            g->controlli.push_back(std::move(k));
            ASSERT_TRUE(g->setDataControllo(tipo, "02/02/2014"));
            g->aggiornaContatoriControllo(tipo);
        }
        ASSERT_TRUE(c->salva());
        ListaCommessa& lista = *core->listaCommessa;
        const int anno = lista.trovaAnno("2014");
        ASSERT_TRUE(finestra->commessaGUI->setCommessa(lista.caricaCommessa(anno, lista.trovaId(c->getId(), anno))));
        core->gestoreMessaggi->svuota();
        dialoghi->domande.clear();
    }

    std::string storico() const {
        std::string testo;
        os::leggiFile(core->listaWPS->percorsoStorico(), testo);
        return testo;
    }
    // The hover text of the cover's NDT cell (records, row 1).
    std::string testoCND() const { return finestra->commessaGUI->copertina->pannelloStato->getTesto(2, 1); }
    void guasta() {
        for (Controllo* k : {vt, rt}) {
            k->giuntiFatti = 99;
            k->controlliFatti = 42;
        }
        ASSERT_TRUE(core->listaWPS->salvaStoricoControlli());
        finestra->commessaGUI->copertina->aggiorna();
    }
    void riconta() {
        ui::prova::simulaClic(help->pulsanteRiconta());
        ui::elaboraEventi();
    }

    WPS* w = nullptr;
    Controllo* vt = nullptr;
    Controllo* rt = nullptr;
};

}  // namespace

TEST_F(RecountButtonTest, CountersFromTheSavedJobsHistoryRewrittenCoverRefreshed) {
    guasta();
    const std::string coperturaGuasta = testoCND();
    ASSERT_NE(storico().find("<giuntiFatti>99</giuntiFatti>"), std::string::npos);

    riconta();
    EXPECT_EQ(vt->giuntiFatti, 2);
    EXPECT_EQ(vt->controlliFatti, 1);
    EXPECT_EQ(rt->giuntiFatti, 2);
    EXPECT_EQ(rt->controlliFatti, 1);
    // The file holds the counts, not the damage; the WPS list window keeps
    // the very records it shows.
    const std::string scritto = storico();
    EXPECT_EQ(scritto.find("99"), std::string::npos);
    EXPECT_NE(scritto.find("<giuntiFatti>2</giuntiFatti>"), std::string::npos);
    EXPECT_EQ(core->listaWPS->trovaWPS(w->getId()), w);
    // The open job's cover owes RT controls again from the new counters.
    EXPECT_NE(testoCND(), coperturaGuasta);
    std::string atteso;
    finestra->commessaGUI->getCommessa()->controllaControlliVTeCND(atteso);
    EXPECT_EQ(testoCND(), atteso);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("FORMAT_FATTO"));
}

// The recount reads every saved job, the window frozen meanwhile: once it
// has run past the wait threshold it shows the wait cursor, which goes
// when it ends (here the threshold is nil, so it shows at once).
TEST_F(RecountButtonTest, TheWaitCursorShowsWhileTheRecountRuns) {
    const int prima = ui::volteCursoreAttesa();
    ui::prova::sogliaCursoreAttesa(0);
    riconta();
    ui::prova::sogliaCursoreAttesa(500);
    EXPECT_EQ(ui::volteCursoreAttesa(), prima + 1);
    EXPECT_FALSE(ui::cursoreAttesa());
    EXPECT_EQ(rt->giuntiFatti, 2);
}

// The open job's unsaved weld is not on file; it stays counted in memory, so
// saving the job then writes it and dropping it takes it away.
TEST_F(RecountButtonTest, TheOpenJobsUnsavedEditsStayCountedInMemory) {
    for (const bool salva : {true, false}) {
        SCOPED_TRACE(salva ? "saved" : "dropped");
        Commessa& aperta = *finestra->commessaGUI->getCommessa();
        Giunto* nuovo = aperta.marche->elemento(0)->giunti->elemento(2);
        nuovo->setData(stringaInData("03/02/2014"));
        nuovo->aggiornaContatoriSaldatura();
        aperta.salvata = false;
        guasta();

        riconta();
        EXPECT_EQ(vt->giuntiFatti, 3);
        EXPECT_NE(storico().find("<giuntiFatti>2</giuntiFatti>"), std::string::npos);
        if (salva) {
            ASSERT_TRUE(aperta.salva());
            EXPECT_NE(storico().find("<giuntiFatti>3</giuntiFatti>"), std::string::npos);
            // Back as it was for the next case.
            nuovo->setData(-1);
            nuovo->aggiornaContatoriSaldatura();
            ASSERT_TRUE(aperta.salva());
        } else {
            dialoghi->risposte = {ui::Risposta::No};
            ASSERT_TRUE(finestra->commessaGUI->setCommessa(nullptr));
            EXPECT_EQ(vt->giuntiFatti, 2);
            EXPECT_EQ(rt->giuntiFatti, 2);
        }
        EXPECT_EQ(rt->controlliFatti, 1);
    }
}

TEST_F(RecountButtonTest, AHistoryThatCannotBeWrittenIsReportedNotClaimedDone) {
    guasta();
    const std::string file = core->listaWPS->percorsoStorico();
    chmod(file.c_str(), 0444);
    riconta();
    chmod(file.c_str(), 0644);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo,
              traduci("STORICO_CONTROLLI_NON_SALVATO") + "\n" + core->listaWPS->percorsoStorico());
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("ERRORE"));
    EXPECT_NE(storico().find("<giuntiFatti>99</giuntiFatti>"), std::string::npos);
    // The counts stay in memory for the next job save to write.
    EXPECT_EQ(vt->giuntiFatti, 2);
    EXPECT_EQ(rt->controlliFatti, 1);
}
