// The joint editor on a started program, over a job open in the job window
// with one mark of three positions and its joints, and two WPSs in the WPS
// list: the form filled from the joint, every handler, the angle texts, the
// joint types, a WPS dropped when it no longer fits, a welded joint and an
// archived job.

#include "gui/commesse/ConFinestraCommessa.h"
#include "gui/commesse/GiuntoGUI.h"

#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "procedures/ListaWPS.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

#include <functional>

using ui::Risposta;

namespace {

// Works on one job held by the window and keeps raw pointers into it, so a test can drive a widget
// and then read the joint directly. SetUp builds the WPSs first, because the joint is given one,
// then the job, and opens the joint last. The fixture deletes none of what it points to.
class GiuntoGUITest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the code below would go on and use `cg`, which is still null in that case.
        if (HasFatalFailure()) return;
        // WPS-A agrees with the joint below in process, type and position. WPS-B differs in all
        // three, so it stays out of the grid until a test changes the joint.
        wpsA = nuovaWps("1", "WPS-A", "135", "BW", "PA");
        wpsB = nuovaWps("2", "WPS-B", "141", "FW", "PB");

        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome("Ponte");
        c->setDataInizio(stringaInData("10/03/2014"));
        marca = new Marca(c->marche.get());
        marca->setNome("M1");
        c->marche->aggiungi(marca);
        for (const char* nome : {"P1", "P2", "P3"}) {
            auto* p = new Posizione(marca->posizioni.get());
            p->setNome(nome);
            marca->posizioni->aggiungi(p);
        }
        giunto = new Giunto(marca->giunti.get());
        giunto->setNome("G1");
        giunto->setLuogoSaldatura(traduci("LUOGO_officina"));
        giunto->setRichieste("RT 10%");
        giunto->setClasseEsecuzione(3);
        // First and third position, skipping P2: the two lists then show different items (0 and
        // 2), and a test can pick 1 in the first and 0 in the second as real changes.
        giunto->posizione1 = marca->posizioni->elemento(0);
        giunto->posizione2 = marca->posizioni->elemento(2);
        ParametriSaldatura& p = *giunto->parametri;
        p.tecnologia = "135";
        p.tipo = "BW";
        p.piena_pen = false;
        p.posizione = "PA";
        // Set although the joint is BW and the angle box is hidden. The tests edit the first
        // number through the box and expect the second, 60, to survive.
        p.angoloBCW = {30.0f, 60.0f};
        giunto->setWps(wpsA);
        marca->giunti->aggiungi(giunto);
        ASSERT_TRUE(cg->setCommessa(std::move(c)));
        // `c` is null after the move, so the job is taken back from the window. `marca` and
        // `giunto` stay valid because the job changes owner without being copied.
        commessa = cg->getCommessa();
        // Nothing is written to disk here. The flag is raised by hand so that a later false value
        // can only come from what the test does.
        commessa->salvata = true;
        apriGiunto();
    }

    // The process goes into a pass, while type and position go into the WPS's own parameters, so a
    // WPS needs both parts to be matched with a joint. Its list of qualified welders is new and
    // nobody is added to it.
    WPS* nuovaWps(const std::string& id, const std::string& nome, const std::string& processo,
                  const std::string& tipo, const std::string& posizione) {
        // Kept for the program's life, as the list's own.
        auto* w = new WPS(core->listaWPS);
        w->Id = id;
        w->setNome(nome);
        auto passata = std::make_unique<Passata>();
        passata->tecnologia287 = processo;
        w->passate.push_back(std::move(passata));
        w->parametri.tipo = tipo;
        w->parametri.posizione = posizione;
        w->saldatoriQualificati = std::make_shared<ListaDipendenti>(core, false);
        core->listaWPS->wps.push_back(w);
        return w;
    }

    // The joint opened in the plan: its mark current, the mark editor
    // rebuilt, the joint editor shown.
    // The joint opened on the plan page, as a click on its tree node does.
    void apriGiunto() {
        // The order matters: the page is shown, the joint opened, and only then is the editor's
        // pointer read, since opening rebuilds the mark editor. A test that calls this again gets
        // a new `gg` and must not keep widgets taken from the old one.
        cg->mostraPagina(2);
        piano = cg->piano;
        piano->apri(0, 2);
        gg = piano->marcaGUI->giuntoGUI;
        ui::elaboraEventi();
        // Tests count the messages they cause, so those raised while opening are dropped.
        dialoghi->domande.clear();
    }
    // The focus leaves a box for the class list.
    void lascia() { ui::prova::simulaFuoco(gg->posizione2); }
    // Copies the three columns of the grid as text, so that a test compares the whole grid with
    // one literal. A grid without rows gives an empty vector.
    std::vector<std::vector<std::string>> righe() const {
        std::vector<std::vector<std::string>> r;
        for (int i = 0; i < gg->grigliaWps->numeroRighe(); ++i)
            r.push_back({gg->grigliaWps->cella(i, 0), gg->grigliaWps->cella(i, 1), gg->grigliaWps->cella(i, 2)});
        return r;
    }
    // The text of the label above the grid. An empty `coda` gives the label of a joint without a
    // WPS, which still ends with the colon and two spaces.
    std::string etichettaWps(const std::string& coda) const { return traduci("WPS/WPQR_usata") + ":  " + coda; }
    // The process and position lists hold their items in the table's order, so a code's index in
    // the table is also its item in the list.
    static int indiceCodice(const TabellaSaldatura& t, const std::string& codice) { return t.posizione(codice); }
    // The nine controls that are enabled and disabled together. The angle box and the WPS grid are
    // left out because they stay enabled on a welded joint and in an archived job, and the tests
    // check them separately.
    std::vector<ui::Widget*> campi() const {
        return {gg->nome,       gg->luogo,          gg->tipo,      gg->posizione1, gg->posizione2,
                gg->tecnologia, gg->posizionamento, gg->richieste, gg->classe};
    }

    PianoCommessaGUI* piano = nullptr;
    GiuntoGUI* gg = nullptr;
    Commessa* commessa = nullptr;
    Marca* marca = nullptr;
    Giunto* giunto = nullptr;
    WPS* wpsA = nullptr;
    WPS* wpsB = nullptr;
};

TEST_F(GiuntoGUITest, ModuloRiempitoDalGiunto) {
    const tabelleSaldatura& t = tabelleCorrenti();
    EXPECT_EQ(gg->titolo->testo(), traduci("COMMESSA") + " Ponte -> " + traduci("MARCA") + " M1");
    EXPECT_EQ(gg->nome->testo(), "G1");
    EXPECT_EQ(gg->luogo->selezionato(), 0);
    EXPECT_EQ(gg->tipo->selezionato(), 1);  // BW, partial
    EXPECT_EQ(gg->tipo->testoVoce(1), traduci("t-t parziale p. (BW)"));
    EXPECT_FALSE(gg->angolo->visibile());
    // The box is filled even while hidden, with the first of the two angles (30, not 60).
    EXPECT_EQ(gg->angolo->testo(), "30");
    EXPECT_EQ(gg->posizione1->selezionato(), 0);
    EXPECT_EQ(gg->posizione2->selezionato(), 2);
    EXPECT_EQ(gg->posizione2->testoVoce(1), "P2");
    EXPECT_EQ(gg->tecnologia->selezionato(), indiceCodice(t.processi, "135"));
    EXPECT_EQ(gg->tecnologia->testoVoce(0), t.processi.codice(0) + "-" + t.processi.descrizione(0));
    EXPECT_EQ(gg->posizionamento->selezionato(), indiceCodice(t.posizioni, "PA"));
    EXPECT_EQ(gg->richieste->testo(), "RT 10%");
    // Class n is item n - 1: the joint's class 3 is item 2.
    EXPECT_EQ(gg->classe->selezionato(), 2);
    EXPECT_EQ(gg->etichettaWps->testo(), etichettaWps("WPS-A"));
    EXPECT_EQ(righe(), (std::vector<std::vector<std::string>>{{"WPS-A", "", "0"}}));
    for (ui::Widget* w : campi()) EXPECT_TRUE(w->abilitato());
    // Labels end with ": ".
    EXPECT_EQ(gg->etichettaNome->testo(), traduci("nome") + ": ");
    // Where the rows put them on a wide pane.
    EXPECT_EQ(gg->nome->rettangolo(), (ui::Rettangolo{120, 85, 350, 20}));
    // Right edges line up in two groups: 120 + 350 and 400 + 70 both give 470 for name and angle,
    // while 120 + 485 and 15 + 590 both give 605 for requests, label and grid.
    EXPECT_EQ(gg->angolo->rettangolo(), (ui::Rettangolo{400, 135, 70, 20}));
    EXPECT_EQ(gg->richieste->rettangolo(), (ui::Rettangolo{120, 260, 485, 50}));
    EXPECT_EQ(gg->etichettaWps->rettangolo(), (ui::Rettangolo{15, 330, 590, 20}));
    EXPECT_EQ(gg->grigliaWps->rettangolo(), (ui::Rettangolo{15, 355, 590, 180}));

    // Places: empty chooses nothing, another language's text the second.
    for (const auto& [luogo, voce] : std::vector<std::pair<std::string, int>>{{"", -1}, {"Taller", 1}}) {
        giunto->setLuogoSaldatura(luogo);
        gg->aggiorna();
        EXPECT_EQ(gg->luogo->selezionato(), voce) << luogo;
    }
    // A job not under EN 1090: no class shown, the list disabled.
    commessa->setUso1090(false);
    gg->aggiorna();
    EXPECT_EQ(gg->classe->selezionato(), -1);
    EXPECT_FALSE(gg->classe->abilitato());
}

// Runs a table of cases in order on one joint that is never reset. The last two cases rely on the
// name and class stored by earlier ones, so moving them would turn them into real changes.
TEST_F(GiuntoGUITest, OgniGestoreCambiaIlGiuntoESoloUnCambioSegnaNonSalvata) {
    const tabelleSaldatura& t = tabelleCorrenti();
    struct Caso {
        const char* nome;
        std::function<void()> azione;
        std::function<bool()> fatto;
        bool cambia = true;
    };
    const int pc = indiceCodice(t.posizioni, "PC");
    const std::vector<Caso> casi = {
        {"nome", [&] { ui::prova::simulaTesto(gg->nome, "G-nuovo"); lascia(); },
         [&] { return giunto->getNome() == "G-nuovo"; }},
        {"luogo", [&] { ui::prova::simulaScelta(gg->luogo, 1); },
         [&] { return giunto->getLuogoSaldatura() == traduci("LUOGO_cantiere"); }},
        {"tipo", [&] { ui::prova::simulaScelta(gg->tipo, 4); },
         [&] { return giunto->parametri->tipo == "BCW" && giunto->parametri->piena_pen; }},
        {"posizione 1", [&] { ui::prova::simulaScelta(gg->posizione1, 1); },
         [&] { return giunto->posizione1 == marca->posizioni->elemento(1); }},
        {"posizione 2", [&] { ui::prova::simulaScelta(gg->posizione2, 0); },
         [&] { return giunto->posizione2 == marca->posizioni->elemento(0); }},
        {"procedimento", [&] { ui::prova::simulaScelta(gg->tecnologia, 0); },
         [&] { return giunto->parametri->tecnologia == t.processi.codice(0); }},
        {"posizione di saldatura", [&] { ui::prova::simulaScelta(gg->posizionamento, pc); },
         [&] { return giunto->parametri->posizione == "PC"; }},
        {"classe", [&] { ui::prova::simulaScelta(gg->classe, 0); },
         [&] { return giunto->getClasseEsecuzione() == 1; }},
        {"richieste", [&] { ui::prova::simulaTesto(gg->richieste, "UT 100%"); lascia(); },
         [&] { return giunto->getRichieste() == "UT 100%"; }},
        // Nothing changed: the job stays saved.
        {"nome lasciato com'era", [&] { ui::prova::simulaFuoco(gg->nome); lascia(); },
         [&] { return giunto->getNome() == "G-nuovo"; }, false},
        {"la stessa classe di nuovo", [&] { ui::prova::simulaScelta(gg->classe, 0); },
         [&] { return giunto->getClasseEsecuzione() == 1; }, false},
    };
    for (const Caso& c : casi) {
        // Raised again before each case, so the flag read afterwards speaks for this action alone.
        commessa->salvata = true;
        c.azione();
        EXPECT_TRUE(c.fatto()) << c.nome;
        EXPECT_EQ(commessa->salvata, !c.cambia) << c.nome;
    }
    // The form shows what the handlers stored.
    EXPECT_EQ(gg->nome->testo(), "G-nuovo");
    EXPECT_EQ(gg->tipo->selezionato(), 4);
    EXPECT_TRUE(gg->angolo->visibile());

    // A position list built before the mark lost a position: the pick past
    // the list leaves the joint without that position.
    Posizione* tolta = marca->posizioni->elemento(2);
    // The joint no longer refers to this position: an earlier case moved its second position from
    // item 2 to item 0. The mark now has two positions while the form's list still offers three,
    // so item 2 has no counterpart.
    marca->posizioni->rimuovi(tolta);
    commessa->salvata = true;
    ui::prova::simulaScelta(gg->posizione1, 2);
    EXPECT_EQ(giunto->posizione1, nullptr);
    EXPECT_FALSE(commessa->salvata);
}

TEST_F(GiuntoGUITest, TestiDellAngolo) {
    struct Caso {
        const char* testo;
        bool accettato;
        float minimo;
    };
    // `minimo` is the first angle expected after the case, and it carries over. "45,5" is taken
    // with the comma as decimal sign and stores 45.5, which the refused texts after it must leave
    // in place. An empty text is accepted as 0.
    const Caso casi[] = {
        {"45", true, 45.0f},     {"", true, 0.0f},      {"45,5", true, 45.5f},  {"-", false, 45.5f},
        {"1.5.2", false, 45.5f}, {" 45", false, 45.5f}, {"4a", false, 45.5f},   {"4-5", false, 45.5f},
    };
    ui::prova::simulaScelta(gg->tipo, 5);  // BCW: the box is shown
    ASSERT_TRUE(gg->angolo->visibile());
    for (const Caso& c : casi) {
        commessa->salvata = true;
        dialoghi->domande.clear();
        ui::prova::simulaTesto(gg->angolo, c.testo);
        lascia();
        EXPECT_FLOAT_EQ(giunto->parametri->angoloBCW[0], c.minimo) << c.testo;
        EXPECT_FLOAT_EQ(giunto->parametri->angoloBCW[1], 60.0f) << c.testo;
        EXPECT_EQ(commessa->salvata, !c.accettato) << c.testo;
        if (c.accettato) {
            EXPECT_TRUE(dialoghi->domande.empty()) << c.testo;
            continue;
        }
        ASSERT_EQ(dialoghi->domande.size(), 1u) << c.testo;
        EXPECT_EQ(dialoghi->domande[0].titolo, "Errore");
        EXPECT_EQ(dialoghi->domande[0].testo, traduci("DATO_ERRATTO_ANGOLO_BCW_UN_NUMERO"));
        // The box shows the last good value again.
        EXPECT_EQ(gg->angolo->testo(), "45.5") << c.testo;
    }
}

TEST_F(GiuntoGUITest, TipoParzialeNascondeLAngolo) {
    ui::prova::simulaScelta(gg->tipo, 4);
    // A non-zero angle is stored first, so that the 0 expected after choosing the partial type
    // proves a reset. Leaving the box is what commits the text.
    ui::prova::simulaTesto(gg->angolo, "40");
    lascia();
    ui::prova::simulaScelta(gg->tipo, 1);  // "t-t parziale p. (BW)"
    EXPECT_EQ(giunto->parametri->tipo, "BW");
    EXPECT_FALSE(giunto->parametri->piena_pen);
    EXPECT_FLOAT_EQ(giunto->parametri->angoloBCW[0], 0.0f);
    EXPECT_FLOAT_EQ(giunto->parametri->angoloBCW[1], 60.0f);
    EXPECT_FALSE(gg->angolo->visibile());
    EXPECT_FALSE(gg->etichettaAngolo->visibile());
    // Either BCW item shows the box again with the range's angle.
    giunto->parametri->angoloBCW[0] = 25.0f;
    // The 25 was written straight into the joint, so finding it in the box shows that choosing a
    // type refills the box from the joint.
    ui::prova::simulaScelta(gg->tipo, 5);
    EXPECT_TRUE(gg->angolo->visibile());
    EXPECT_TRUE(gg->etichettaAngolo->visibile());
    EXPECT_EQ(gg->angolo->testo(), "25");
    // A code the table lacks keeps the list's selection.
    giunto->parametri->tipo = "XX";
    gg->aggiorna();
    EXPECT_EQ(gg->tipo->selezionato(), 5);
}

TEST_F(GiuntoGUITest, WpsCheNonSiAdattaPiuCade) {
    // Joint type FW, process 141, position PB: only WPS-B fits, and it is
    // chosen from the grid.
    ui::prova::simulaScelta(gg->tipo, 2);
    // Item 2 makes the joint FW while WPS-A is BW, so the change of type alone is enough to drop
    // it.
    EXPECT_EQ(giunto->getWps(), nullptr);
    EXPECT_EQ(gg->etichettaWps->testo(), etichettaWps(""));
    const tabelleSaldatura& t = tabelleCorrenti();
    ui::prova::simulaScelta(gg->tecnologia, indiceCodice(t.processi, "141"));
    ui::prova::simulaScelta(gg->posizionamento, indiceCodice(t.posizioni, "PB"));
    ASSERT_EQ(righe(), (std::vector<std::vector<std::string>>{{"WPS-B", "", "0"}}));
    commessa->salvata = true;
    ui::prova::simulaSelezione(gg->grigliaWps, 0);
    EXPECT_EQ(giunto->getWps(), wpsB);
    EXPECT_FALSE(commessa->salvata);
    EXPECT_EQ(gg->etichettaWps->testo(), etichettaWps("WPS-B"));

    // The process changes: WPS-B no longer fits and is dropped.
    ui::prova::simulaScelta(gg->tecnologia, indiceCodice(t.processi, "135"));
    EXPECT_EQ(giunto->getWps(), nullptr);
    EXPECT_EQ(gg->etichettaWps->testo(), etichettaWps(""));
    // Neither WPS fits now: WPS-A has process 135 but type BW, WPS-B has type FW but process 141.
    EXPECT_TRUE(righe().empty());
}

TEST_F(GiuntoGUITest, GiuntoSaldatoRifiutaLaWps) {
    giunto->setData(stringaInData("02/04/2014"));
    // The date alone is set above; after this call the joint counts as welded, which the assertion
    // confirms before the form is judged.
    giunto->aggiornaContatoriSaldatura();
    ASSERT_TRUE(giunto->saldato);
    // Opened again so that the form is built for the welded joint and the message count starts
    // from zero.
    apriGiunto();
    for (ui::Widget* w : campi()) EXPECT_FALSE(w->abilitato());
    EXPECT_TRUE(gg->angolo->abilitato());
    // The grid still accepts a selection, so the refusal has to come from its handler, as a
    // message that leaves both the WPS and the saved flag alone.
    EXPECT_TRUE(gg->grigliaWps->abilitato());
    ASSERT_EQ(righe(), (std::vector<std::vector<std::string>>{{"WPS-A", "", "0"}}));
    commessa->salvata = true;
    ui::prova::simulaSelezione(gg->grigliaWps, 0);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Errore"));
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("GS_GIA_REGISTRATO"));
    // A key without a text comes back as itself, and the comparison above would then pass on the
    // bare key.
    EXPECT_NE(dialoghi->domande[0].testo, "GS_GIA_REGISTRATO");
    EXPECT_TRUE(commessa->salvata);
    EXPECT_EQ(giunto->getWps(), wpsA);
}

TEST_F(GiuntoGUITest, CommessaArchiviataLasciaSoloAngoloEGriglia) {
    // The joint without a WPS.
    giunto->wpsUsata = nullptr;
    commessa->setStato(3);
    apriGiunto();
    for (ui::Widget* w : campi()) EXPECT_FALSE(w->abilitato());
    EXPECT_TRUE(gg->angolo->abilitato());
    EXPECT_TRUE(gg->grigliaWps->abilitato());
    // WPS-A is listed because it fits the joint's data, not because the joint uses it. Starting
    // without a WPS makes the selection below a real change.
    ASSERT_EQ(righe(), (std::vector<std::vector<std::string>>{{"WPS-A", "", "0"}}));
    commessa->salvata = true;
    ui::prova::simulaSelezione(gg->grigliaWps, 0);
    EXPECT_EQ(giunto->getWps(), wpsA);
    EXPECT_FALSE(commessa->salvata);
    // States 0 to 2 leave the form editable.
    for (int stato : {0, 1, 2}) {
        commessa->setStato(stato);
        // Refreshing is enough, without reopening the joint. The first pass goes from state 3 to
        // 0, so it also shows that disabled controls are enabled again.
        gg->aggiorna();
        for (ui::Widget* w : campi()) EXPECT_TRUE(w->abilitato()) << stato;
    }
}

TEST_F(GiuntoGUITest, SenzaGiuntoPannelloVuoto) {
    gg->giuntoCorrente = nullptr;
    gg->mostra();
    // SetUp had already shown a joint with its title, so a null pointer here means that showing
    // the pane without a joint also discards the earlier content.
    EXPECT_EQ(gg->titolo, nullptr);
}

TEST_F(GiuntoGUITest, OgniChiaveHaIlSuoTestoItaliano) {
    // A missing translation shows as a text equal to its key. The check is not fatal, so one run
    // reports all the keys that lack a text.
    for (const char* chiave : {"SCHEDA_GIUNTO_SALDATO", "LUOGO_SALD", "LUOGO_officina", "LUOGO_cantiere", "TIPO_GS",
                               "angolo_BCW", "POS_1", "POS_2", "POSIZIONAMENTO", "CLAS.ESEC.", "N_addetti",
                               "WPS/WPQR_usata", "GS_GIA_REGISTRATO", "DATO_ERRATTO_ANGOLO_BCW_UN_NUMERO",
                               "t-t parziale p. (BW)"})
        EXPECT_NE(traduci(chiave), chiave) << chiave;
}

}  // namespace
