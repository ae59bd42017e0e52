// The job window on a started program over a small temporary archive: its
// construction, the rebuild, the switch of the open job with its question,
// the save with its versions and the lost-marks question, the delete, the
// new job, the job list and a non-conformity started for the job.

#include "gui/commesse/ConFinestraCommessa.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"

#include "core/utilitaDate.h"
#include "gui/commesse/ListaCommessaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/ControlloChiusura.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/qualita/NCGUI.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "personnel/Organigramma.h"
#include "platform/os/Sistema.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"
#include "procedures/Controllo.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using ui::Risposta;

namespace {

// Each test drives the job window cg of a running program as a user would, by toolbar commands and
// tab choices, and then checks three places that must agree: the window, the job in memory and the
// archive on disk. Jobs are usually made by salvata(), which writes them and reads them back, and
// are handed to cg->setCommessa(), which takes ownership. Questions are answered by filling
// dialoghi->risposte before the action that asks, and read afterwards from the recorded dialogs.
// Injected disk failures are shared state, so they are cancelled after use.
class CommessaGUITest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        // A failed base SetUp may leave no dialogs or window to use, and its fatal assertion does
        // not stop this method by itself.
        if (HasFatalFailure()) return;
        dialoghi->domande.clear();
    }
    void TearDown() override {
        // Failures still armed are cancelled before the base class cleans up, so that they cannot
        // strike its own file work.
        os::guasti::annulla();
        ConFinestraCommessa::TearDown();
    }

    // A job of the archive, saved, with that many marks, as the list reads
    // it back.
    std::unique_ptr<Commessa> salvata(const std::string& nome, int marche = 0) {
        // The start date puts the job in the 2014 folder, which several tests look into. The job
        // returned is a new object read from disk, so only what was really written is in it.
        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome(nome);
        c->setDataInizio(stringaInData("10/03/2014"));
        for (int i = 0; i < marche; ++i) aggiungiMarca(*c);
        EXPECT_TRUE(c->salva());
        return rileggi(c->getId());
    }
    static void aggiungiMarca(Commessa& c) {
        auto* m = new Marca(c.marche.get());
        // The name counts from the size before the mark is added: on an empty list it is M1, then
        // M2.
        m->setNome("M" + std::to_string(c.marche->dimensione() + 1));
        c.marche->aggiungi(m);
    }
    // The job open now, saved, with unsaved edits.
    Commessa* apriModificata(const std::string& nome) {
        // The flag is cleared by hand after the edit, which makes the next switch ask its
        // question. The pointer returned belongs to the window and is good only while this job
        // stays open.
        EXPECT_TRUE(cg->setCommessa(salvata(nome)));
        cg->getCommessa()->setNote("modificata");
        cg->getCommessa()->salvata = false;
        return cg->getCommessa();
    }
    // The questions asked (the messages shown after a command are no
    // questions).
    std::vector<ui::prova::DomandaRegistrata> domande() const {
        // Picks the dialogs with the question icon, so a notice or an error shown by the same
        // command does not upset the counts.
        std::vector<ui::prova::DomandaRegistrata> d;
        for (const auto& q : dialoghi->domande)
            if (q.icona == ui::Icona::Domanda) d.push_back(q);
        return d;
    }
    // The ids of the enabled toolbar buttons, as a set that a test can compare in one go, so a
    // button enabled by mistake shows as well as one missing.
    std::set<int> pulsantiAbilitati() const {
        std::set<int> abilitati;
        for (int id = 0; id < numeroPulsantiCommessa; ++id)
            if (cg->barraStrumenti->pulsanteAbilitato(id)) abilitati.insert(id);
        return abilitati;
    }
    // The windows below the tabs that are shown now.
    std::set<std::string> finestreMostrate() const {
        // Short names stand for the panes, so a failed comparison prints readable words instead of
        // pointers.
        const std::pair<const char*, ui::Widget*> finestre[] = {
            {"copertina", cg->copertina},           {"moduli", cg->finestraModuli},
            {"documenti", cg->finestraDocumenti},   {"nc", cg->finestraNC},
            {"piano", cg->piano},                   {"posizioni", cg->finestraRegPosizioni},
            {"giunti", cg->finestraRegGiunti},      {"vt", cg->finestraControlliVT},
            {"cnd", cg->finestraControlliCND},      {"marche", cg->finestraRegMarche}};
        std::set<std::string> mostrate;
        for (const auto& [nome, w] : finestre)
            if (w->visibile()) mostrate.insert(nome);
        return mostrate;
    }
    std::set<std::string> cartelleAnno(const std::string& anno) const {
        std::set<std::string> nomi;
        // The year folder must exist: this form of directory_iterator throws when it cannot open
        // it. Plain files are left out, so the set holds job folders and their versions.
        for (const auto& v : fs::directory_iterator(core->listaCommessa->cartellaAnno(anno)))
            if (v.is_directory()) nomi.insert(v.path().filename().string());
        return nomi;
    }

};

// A separate job window on which ricostruisci() is not called shows what the constructor alone
// sets up: captions, buttons and their order, with nothing placed and no job.
TEST_F(CommessaGUITest, CostruzioneSenzaNullaDisposto) {
    auto* nuova = new CommessaGUI(finestra);
    ASSERT_EQ(nuova->selettorePagine->numeroSchede(), 8);
    const char* chiavi[] = {"HOME_COPERT", "HOME_DOC_MOD", "HOME_PIANO_SALD", "HOME_REG_POSIZ",
                            "HOME_REG_GS", "HOME_CONTROLLI_VT", "HOME_CONTROLLI_CND", "HOME_REG_MARCHE"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(nuova->selettorePagine->testoScheda(i), traduci(chiavi[i]));
        // A key without a translation would come back as itself and pass the line above, so the
        // two texts must also differ.
        EXPECT_NE(nuova->selettorePagine->testoScheda(i), chiavi[i]) << "no Italian text for " << chiavi[i];
    }

    // Buttons, by id: caption, tooltip, image; separators in runs 15, 3, 3, 15.
    struct Pulsante {
        // What one toolbar button must show. The caption names the group and is shared by its
        // buttons; the tooltip and the image tell the action.
        int id;
        const char* testo;
        const char* suggerimento;
        int immagine;
    };
    // The image follows the action, not the group: 2 for a new item, 4 for deleting, 5 for
    // duplicating.
    const Pulsante pulsanti[] = {
        {0, "Commessa", "Apri commessa", 3},        {1, "Commessa", "Salva commmessa", 1},
        {2, "Commessa", "Nuova commessa", 2},       {3, "Commessa", "Elimina commessa", 4},
        {4, "Marca", "Aggiungi marca", 2},          {5, "Marca", "Elimina marca", 4},
        {6, "Marca", "Duplica marca", 5},           {7, "Posizione", "Aggiungi posizione", 2},
        {8, "Posizione", "Elimina posizione", 4},   {9, "Posizione", "Duplica posizione", 5},
        {10, "Giunto", "Aggiungi giunto", 2},       {11, "Giunto", "Elimina giunto", 4},
        {12, "Giunto", "Duplica giunto", 5},        {13, "Non conf.", "Aggiungi non conformita", 2}};
    for (const Pulsante& p : pulsanti) {
        EXPECT_EQ(nuova->barraStrumenti->testoPulsante(p.id), p.testo) << p.id;
        EXPECT_EQ(nuova->barraStrumenti->suggerimentoPulsante(p.id), p.suggerimento) << p.id;
        EXPECT_EQ(nuova->barraStrumenti->immaginePulsante(p.id), p.immagine) << p.id;
        // Without a job there is nothing to save, delete or extend, so just opening (0) and
        // creating (2) are enabled.
        EXPECT_EQ(nuova->barraStrumenti->pulsanteAbilitato(p.id), p.id == 0 || p.id == 2) << p.id;
    }
    // The toolbar in order, with -1 for a separator: 14 buttons and 15 + 3 + 3 + 15 = 36
    // separators make 50 elements.
    std::vector<int> attesi = {0, 1, 2, 3};
    attesi.insert(attesi.end(), 15, -1);
    attesi.insert(attesi.end(), {4, 5, 6, -1, -1, -1, 7, 8, 9, -1, -1, -1, 10, 11, 12});
    attesi.insert(attesi.end(), 15, -1);
    attesi.push_back(13);
    EXPECT_EQ(nuova->barraStrumenti->elementi(), attesi);

    // Nothing is placed before the first rebuild.
    EXPECT_NE(nuova->selettorePagine->rettangolo().y, 50);
    // 80 is the top that a rebuild gives these panes, so any other value shows that they are not
    // yet placed.
    for (ui::Widget* w : {nuova->finestraModuli, nuova->finestraDocumenti, nuova->finestraNC})
        EXPECT_NE(w->rettangolo().y, 80);
    EXPECT_EQ(nuova->getCommessa(), nullptr);
    EXPECT_FALSE(nuova->copertina->visibile());
    // The extra window is ended through chiudi(), like a window of the program, not with delete.
    nuova->chiudi();
}

// A rebuild keeps the page chosen but drops the document paths and the selections, then lays the
// panes out from the client area. Each of these is given a value first, so that an empty one
// afterwards proves the clearing.
TEST_F(CommessaGUITest, RicostruzioneTienePaginaSvuotaStatoEDisponeLeFinestre) {
    ASSERT_TRUE(cg->setCommessa(salvata("Capannone")));
    cg->mostraPagina(PAGINA_REG_GIUNTI);
    cg->percorsoDocumento = "a.pdf";
    cg->percorsoCertColata = "b.pdf";
    cg->percorsoCertTrattamento = "c.pdf";
    cg->percorsoVerbaleCND = "d.pdf";
    // Null entries are enough, as the test checks only that the lists are emptied; the rebuild
    // must not follow them.
    cg->selezioneGiunti.push_back(nullptr);
    cg->selezionePosizioni.push_back(nullptr);
    cg->selezioneControlliVT.push_back(nullptr);
    cg->selezioneTrattamenti.push_back({});

    cg->ricostruisci();
    EXPECT_EQ(cg->selettorePagine->selezionata(), PAGINA_REG_GIUNTI);
    for (const std::string* p : {&cg->percorsoDocumento, &cg->percorsoCertColata, &cg->percorsoCertTrattamento,
                                 &cg->percorsoVerbaleCND})
        EXPECT_TRUE(p->empty());
    EXPECT_TRUE(cg->selezioneGiunti.empty());
    EXPECT_TRUE(cg->selezionePosizioni.empty());
    EXPECT_TRUE(cg->selezioneControlliVT.empty());
    EXPECT_TRUE(cg->selezioneTrattamenti.empty());

    // The sizes below are worked out from the real client area, so the test does not depend on the
    // size of the main window.
    const ui::Rettangolo client = cg->rettangoloClient();
    const int W = client.larghezza, H = client.altezza;
    EXPECT_EQ(cg->selettorePagine->rettangolo(), (ui::Rettangolo{0, 50, W, H - 55}));
    EXPECT_EQ(cg->finestraModuli->rettangolo(), (ui::Rettangolo{10, 80, 480, 300}));
    // Starting at 490 with a width of W - 500 leaves 10 free on the right: with W = 1000 the pane
    // ends at 990.
    EXPECT_EQ(cg->finestraDocumenti->rettangolo(), (ui::Rettangolo{490, 80, W - 500, 300}));
    // The top follows the pane above it, 80 + 300, plus a gap of 10.
    EXPECT_EQ(cg->finestraNC->rettangolo(), (ui::Rettangolo{490, 390, W - 500, 220}));
    // The whole-page panes keep a margin of 10: with H = 700 they are 610 high and end at 690.
    for (ui::Widget* w : {static_cast<ui::Widget*>(cg->piano), static_cast<ui::Widget*>(cg->finestraRegPosizioni),
                          static_cast<ui::Widget*>(cg->finestraRegGiunti), static_cast<ui::Widget*>(cg->finestraRegMarche),
                          static_cast<ui::Widget*>(cg->finestraControlliVT),
                          static_cast<ui::Widget*>(cg->finestraControlliCND)})
        EXPECT_EQ(w->rettangolo(), (ui::Rettangolo{10, 80, W - 20, H - 90}));
    EXPECT_EQ(cg->barraStrumenti->rettangolo().y, 0);
    EXPECT_EQ(cg->barraStrumenti->rettangolo().larghezza, W);

    // A new size takes effect at the next rebuild only.
    const ui::Rettangolo r = cg->rettangolo();
    // The size is changed without a rebuild; the old rectangle must hold until ricostruisci()
    // runs, and then grow by exactly 100 and 50.
    cg->posiziona(r.x, r.y, r.larghezza + 100, r.altezza + 50);
    EXPECT_EQ(cg->finestraDocumenti->rettangolo(), (ui::Rettangolo{490, 80, W - 500, 300}));
    cg->ricostruisci();
    EXPECT_EQ(cg->finestraDocumenti->rettangolo(), (ui::Rettangolo{490, 80, W + 100 - 500, 300}));
    EXPECT_EQ(cg->selettorePagine->rettangolo(), (ui::Rettangolo{0, 50, W + 100, H + 50 - 55}));
}

// Checks the panes of each page without a job, after a tab choice with a job and after a rebuild,
// since both the choice and the rebuild must come to the same set.
TEST_F(CommessaGUITest, OgniVoceMostraLeSueFinestre) {
    struct Caso {
        int pagina;
        std::set<std::string> conCommessa;
        std::set<std::string> senzaCommessa;
    };
    // The cover is the one page that differs: it needs a job to show, while the other panes appear
    // even without one.
    const Caso casi[] = {
        {0, {"copertina"}, {}},
        {1, {"moduli", "documenti", "nc"}, {"moduli", "documenti", "nc"}},
        {2, {"piano"}, {"piano"}},
        {3, {"posizioni"}, {"posizioni"}},
        {4, {"giunti"}, {"giunti"}},
        {5, {"vt"}, {"vt"}},
        {6, {"cnd"}, {"cnd"}},
        {7, {"marche"}, {"marche"}},
    };
    for (const Caso& c : casi) {
        cg->mostraPagina(c.pagina);
        cg->ricostruisci();
        EXPECT_EQ(finestreMostrate(), c.senzaCommessa) << "no job, entry " << c.pagina;
    }
    ASSERT_TRUE(cg->setCommessa(salvata("Capannone")));
    for (const Caso& c : casi) {
        // The choice alone must switch the panes; the rebuild after it must not bring back those
        // of another page.
        ui::prova::simulaScelta(cg->selettorePagine, c.pagina);
        EXPECT_EQ(finestreMostrate(), c.conCommessa) << "entry " << c.pagina;
        cg->ricostruisci();
        EXPECT_EQ(finestreMostrate(), c.conCommessa) << "rebuilt, entry " << c.pagina;
    }
    // The cover lies above the job window's other children.
    cg->mostraPagina(PAGINA_COPERTINA);
    EXPECT_EQ(cg->copertina->rettangolo(), cg->rettangoloPagina());
}

// The enabled buttons depend on two things at once. A job adds saving, deleting and the
// nonconformity (1, 3, 13), and the plan page adds the new mark (4), but only with a job open.
TEST_F(CommessaGUITest, PulsantiSecondoCommessaEPagina) {
    cg->mostraPagina(PAGINA_PIANO);
    cg->ricostruisci();
    EXPECT_EQ(pulsantiAbilitati(), (std::set<int>{0, 2}));
    ASSERT_TRUE(cg->setCommessa(salvata("Capannone")));
    // Button 4 is absent although the plan was chosen before: opening a job goes back to the
    // cover.
    EXPECT_EQ(pulsantiAbilitati(), (std::set<int>{0, 1, 2, 3, 13}));
    ui::prova::simulaScelta(cg->selettorePagine, PAGINA_PIANO);
    EXPECT_EQ(pulsantiAbilitati(), (std::set<int>{0, 1, 2, 3, 4, 13}));
    ui::prova::simulaScelta(cg->selettorePagine, PAGINA_REG_POSIZIONI);
    EXPECT_EQ(pulsantiAbilitati(), (std::set<int>{0, 1, 2, 3, 13}));
}

// Layout and enabling work on widgets found by panel and key, so plain buttons registered under
// known keys are enough to test both rules without the real pages.
TEST_F(CommessaGUITest, WidgetRegistratiDispostiEAbilitatiPerStato) {
    ASSERT_TRUE(cg->setCommessa(salvata("Capannone")));
    Commessa& c = *cg->getCommessa();
    // Widgets as a page makes them, registered under their keys.
    auto* marcatura = new ui::Pulsante(cg->finestraModuli, "MARC_CE");
    auto* carica = new ui::Pulsante(cg->finestraRegGiunti, "Carica");
    auto* vedi = new ui::Pulsante(cg->finestraRegGiunti, "VEDI");
    auto* piu = new ui::Pulsante(cg->finestraRegGiunti, "+");
    // A key for which no state rule is expected: this button must stay enabled in each case below.
    auto* libero = new ui::Pulsante(cg->finestraRegGiunti, "libero");
    auto* griglia = new ui::Griglia(cg->finestraRegGiunti);
    // The columns start at width 10, so the 240 found later can come only from the layout.
    for (const char* t : {"giunto", "addetto", "data_esecuzione", "lottoMatDapp", "note"}) griglia->aggiungiColonna(t, 10);
    cg->registra(PANNELLO_MODULI, "MARC_CE", marcatura);
    cg->registra(PANNELLO_REGISTRO_GIUNTI, "Carica", carica);
    cg->registra(PANNELLO_REGISTRO_GIUNTI, "VEDI", vedi);
    // The key is what counts, not the caption: the button shows "+" but is registered as
    // "registro:+".
    cg->registra(PANNELLO_REGISTRO_GIUNTI, "registro:+", piu);
    cg->registra(PANNELLO_REGISTRO_GIUNTI, "libero", libero);
    cg->registra(PANNELLO_REGISTRO_GIUNTI, "registro:griglia", griglia);

    cg->disponiPagine();
    EXPECT_EQ(marcatura->rettangolo(), (ui::Rettangolo{250, 70, 190, 20}));
    EXPECT_EQ(griglia->rettangolo().altezza, 430);
    EXPECT_EQ(griglia->larghezzaColonna(4), 240);

    // A job state and the 1090 flag, with the enabling they must give to the four buttons.
    struct Caso {
        int stato;
        bool uso1090;
        bool marcatura, carica, vedi, piu;
    };
    // Loading and adding are possible in states 1 and 2, viewing from 1 on, and in these rows
    // MARC_CE follows the 1090 flag. State 3 appears with both values to show that the flag moves
    // MARC_CE alone.
    const Caso casi[] = {
        {0, false, false, false, false, false},
        {1, false, false, true, true, true},
        {2, true, true, true, true, true},
        {3, true, true, false, true, false},
        {3, false, false, false, true, false},
    };
    for (const Caso& k : casi) {
        c.setStato(k.stato);
        if (c.getUso1090() != k.uso1090) c.setUso1090(k.uso1090);
        cg->abilitaPerStato();
        EXPECT_EQ(marcatura->abilitato(), k.marcatura) << k.stato;
        EXPECT_EQ(carica->abilitato(), k.carica) << k.stato;
        EXPECT_EQ(vedi->abilitato(), k.vedi) << k.stato;
        EXPECT_EQ(piu->abilitato(), k.piu) << k.stato;
        EXPECT_TRUE(libero->abilitato()) << k.stato;
    }
    // A state outside 0 to 3 changes nothing.
    c.setStato(7);
    // The last case was state 3, so loading stays off and viewing stays on, as that state left
    // them.
    cg->abilitaPerStato();
    EXPECT_FALSE(carica->abilitato());
    EXPECT_TRUE(vedi->abilitato());

    // The next rebuild ends the registrations with the panes: only the
    // page's own widgets are registered again.
    cg->ricostruisci();
    // The locals made above are not touched again from here, because their panes went with the
    // rebuild.
    EXPECT_TRUE(cg->widgetRegistrati(PANNELLO_REGISTRO_GIUNTI, "libero").empty());
    EXPECT_EQ(cg->widgetRegistrati(PANNELLO_REGISTRO_GIUNTI, "VEDI"),
              std::vector<ui::Widget*>{cg->pulsanteVediRegGS});
}

// ---- Switching ----

TEST_F(CommessaGUITest, CambioDaCommessaSalvataNonChiedeNulla) {
    ASSERT_TRUE(cg->setCommessa(salvata("Prima")));
    // Another main tab and another job page are chosen first, so that the return to the jobs tab
    // and the cover can be seen.
    finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
    cg->mostraPagina(PAGINA_REG_POSIZIONI);
    ASSERT_TRUE(cg->setCommessa(salvata("Seconda")));
    EXPECT_TRUE(domande().empty());
    EXPECT_EQ(cg->getCommessa()->getNome(), "Seconda");
    EXPECT_EQ(cg->selettorePagine->selezionata(), PAGINA_COPERTINA);
    EXPECT_EQ(finestra->getSchede()->selezionata(), FinestraTotale::COMMESSE);

    // Null closes it: no job, cover entry, buttons 0 and 2.
    ASSERT_TRUE(cg->setCommessa(nullptr));
    EXPECT_EQ(cg->getCommessa(), nullptr);
    EXPECT_FALSE(cg->copertina->visibile());
    EXPECT_EQ(pulsantiAbilitati(), (std::set<int>{0, 2}));
}

// Leaving an unsaved job asks once, and the answer decides: Yes goes on only if the save succeeds,
// No goes on without writing, Cancel stays. When the switch is refused, the job, its unsaved flag
// and both tabs must be as before.
TEST_F(CommessaGUITest, CambioDaCommessaNonSalvata) {
    struct Caso {
        const char* nome;
        Risposta risposta;
        bool guasto;  // the save fails
        bool cambiata;
        bool salvataSuDisco;
    };
    // The second row is the important one: a Yes whose save fails must act like a refusal, or the
    // edits would be lost.
    const Caso casi[] = {
        {"Si salva", Risposta::Si, false, true, true},
        {"Si con salvataggio che fallisce", Risposta::Si, true, false, false},
        {"No scarta", Risposta::No, false, true, false},
        {"Annulla", Risposta::Annulla, false, false, false},
    };
    for (const Caso& c : casi) {
        // The case name is also the job name, so the question's text shows which job it was about.
        Commessa* aperta = apriModificata(c.nome);
        const std::string id = aperta->getId();
        // Neither tab is where a completed switch ends, so moving and staying give different
        // results below.
        cg->mostraPagina(PAGINA_REG_GIUNTI);
        finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
        dialoghi->domande.clear();
        dialoghi->risposte = {c.risposta};
        // The first file operation that can be made to fail does so as if the disk were full,
        // which stops the save begun by the Yes.
        if (c.guasto) os::guasti::fallisciAllaChiamata(1, os::ERRORE_DISCO_PIENO);

        EXPECT_EQ(cg->setCommessa(nullptr), c.cambiata) << c.nome;
        // Cancelled at once, because the check further down reads the job from disk.
        os::guasti::annulla();
        ASSERT_EQ(domande().size(), 1u) << c.nome;
        EXPECT_EQ(domande()[0].titolo, traduci("COMM_SALV_AN_SERR"));
        // The question quotes the job's name and joins translated parts, so a changed order or
        // line break fails here.
        EXPECT_EQ(domande()[0].testo, traduci("COMMESSA") + " '" + c.nome + "' " + traduci("NON_SALVATA") +
                                                  "\n " + traduci("PERD_MODIF") + "\n " +
                                                  traduci("VUOI_SALVARLA") + "?");
        EXPECT_EQ(domande()[0].pulsanti, ui::Pulsanti::SiNoAnnulla);
        if (c.cambiata) {
            EXPECT_EQ(cg->getCommessa(), nullptr) << c.nome;
            EXPECT_EQ(cg->selettorePagine->selezionata(), PAGINA_COPERTINA) << c.nome;
            EXPECT_EQ(finestra->getSchede()->selezionata(), FinestraTotale::COMMESSE) << c.nome;
        } else {
            // The same pointer, not merely the same job: the open object with its edits must not
            // be replaced by a copy read from disk.
            EXPECT_EQ(cg->getCommessa(), aperta) << c.nome;
            EXPECT_FALSE(aperta->salvata) << c.nome;
            EXPECT_EQ(cg->selettorePagine->selezionata(), PAGINA_REG_GIUNTI) << c.nome;
            EXPECT_EQ(finestra->getSchede()->selezionata(), FinestraTotale::MAGAZZINO) << c.nome;
        }
        // The note tells the two states apart: it is on disk only if the edit was saved.
        EXPECT_EQ(rileggi(id)->getNote() == "modificata", c.salvataSuDisco) << c.nome;
        // Leave the job for the next case without a question.
        if (cg->getCommessa()) cg->getCommessa()->salvata = true;
        // Closing now asks nothing, as the job is marked as saved, and the next case starts with
        // no job.
        ASSERT_TRUE(cg->setCommessa(nullptr));
    }
}

// Discarding a job must undo what its edits counted in the WPS controls, yet leave other unsaved
// work on the WPS list alone.
TEST_F(CommessaGUITest, NoRileggeSoloIContatoriDelleWPS) {
    WPS* wps = core->listaWPS->nuovaWPS();
    ASSERT_NE(wps, nullptr);
    wps->piano(1)->push_back(std::make_unique<Controllo>());
    // The list holds pointers to its controls, so this reference stays good while the control
    // itself is in the plan.
    Controllo& controllo = *wps->piano(1)->back();
    core->listaWPS->salvata = false;
    apriModificata("Capannone");
    // The job's edits counted a joint and a control in memory.
    controllo.giuntiFatti = 7;
    controllo.controlliFatti = 2;
    // No discards the edits, and with them the 7 and 2 counted in memory; the saved history holds
    // nothing for this control, so both go back to 0.
    dialoghi->risposte = {Risposta::No};
    ASSERT_TRUE(cg->setCommessa(nullptr));
    EXPECT_EQ(controllo.giuntiFatti, 0);
    EXPECT_EQ(controllo.controlliFatti, 0);
    // The WPS list itself is not read again: the unsaved WPS stays in it.
    EXPECT_EQ(core->listaWPS->getWPS(core->listaWPS->getNumeroWPS() - 1), wps);
    EXPECT_FALSE(core->listaWPS->salvata);
}

TEST_F(CommessaGUITest, NuovaCommessaMaiSalvataScartataNonToccaIlDisco) {
    // The saved job makes the 2014 folder exist and gives the list its one entry, the state that
    // must be found unchanged.
    auto prima = salvata("Esistente");
    const auto cartellePrima = cartelleAnno("2014");
    ui::prova::simulaComando(cg->barraStrumenti, 2);
    ASSERT_NE(cg->getCommessa(), nullptr);
    // A job gets its id with the first save; until then it has no folder of its own.
    EXPECT_TRUE(cg->getCommessa()->getId().empty());
    EXPECT_EQ(cg->selettorePagine->selezionata(), PAGINA_COPERTINA);
    EXPECT_EQ(pulsantiAbilitati(), (std::set<int>{0, 1, 2, 3, 13}));
    // Marked as unsaved so that closing it asks, and the No answered next is really used.
    cg->getCommessa()->salvata = false;
    dialoghi->risposte = {Risposta::No};
    ASSERT_TRUE(cg->setCommessa(nullptr));
    EXPECT_EQ(cartelleAnno("2014"), cartellePrima);
    // The discarded job was never in the list: only the one saved at the start is counted.
    EXPECT_EQ(core->listaCommessa->numeroCommesse(), 1);
}

// Opening a job clears uploads left from earlier work, so that files never confirmed do not end up
// in it.
TEST_F(CommessaGUITest, LaCommessaApertaSvuotaITemporanei) {
    auto c = salvata("Capannone");
    // The path is copied now because the job is moved into the window below and c is null
    // afterwards.
    const std::string tmp = c->cartellaTmp();
    // Made, as an upload makes it, with the first file put in.
    c->cartelle.crea();
    ASSERT_TRUE(os::scriviFile(tmp + "caricato.pdf", "x"));
    ASSERT_TRUE(cg->setCommessa(std::move(c)));
    EXPECT_FALSE(fs::exists(tmp + "caricato.pdf"));
    // Nothing is left of the staging folder either.
    EXPECT_FALSE(fs::exists(tmp));
}

TEST_F(CommessaGUITest, ChiusuraChiedeDellaCommessaNonSalvata) {
    apriModificata("Capannone");
    // The No refuses to close the program: controllaChiusura() returns false and the job stays
    // open.
    dialoghi->risposte = {Risposta::No};
    EXPECT_FALSE(finestra->controllaChiusura());
    ASSERT_EQ(domande().size(), 1u);
    // The closing question may speak of several unsaved things, so the test looks for the job's
    // part inside the text.
    EXPECT_NE(domande()[0].testo.find(traduci("CHIUS_PR_COMMESSA_NO_SALV")), std::string::npos);
    // Nothing unsaved is left open when the test ends.
    cg->getCommessa()->salvata = true;
}

// A save refused by the restart notice changes no unsaved flag: the job
// saved before the data folder moved stays saved, and closing the program
// asks nothing about it; an edit made since is still asked about. The chart,
// whose save gives Ids before it writes, stays as saved as it was too.
TEST_F(CommessaGUITest, BloccoSalvataggi) {
    ASSERT_TRUE(cg->setCommessa(salvata("Capannone")));
    // Moving the data folder is what blocks the saves until a restart; the next line makes sure of
    // it, or the checks below would prove nothing.
    ASSERT_TRUE(spostaInAltrove(&FinestraImpostazioni::btnCartellaDati, core->gestoreCartellaDati).riuscita);
    ASSERT_TRUE(core->salvataggiBloccati());
    dialoghi->domande.clear();

    ui::prova::simulaComando(cg->barraStrumenti, 1);  // Salva
    // All recorded dialogs are counted here, since the notice has the warning icon and domande()
    // would leave it out.
    ASSERT_EQ(dialoghi->domande.size(), 1u) << "the restart notice alone";
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Attenzione"));
    EXPECT_EQ(dialoghi->domande[0].icona, ui::Icona::Avviso);
    EXPECT_TRUE(cg->getCommessa()->salvata);
    ASSERT_TRUE(core->organigramma->salvato);
    // The save is refused, and the flag that was true before must still be true after it.
    EXPECT_FALSE(core->organigramma->salva());
    EXPECT_TRUE(core->organigramma->salvato);
    dialoghi->domande.clear();
    // The refusals left messages behind; they are cleared so that they are not mistaken for
    // something the next steps report.
    core->gestoreMessaggi->svuota();
    // An empty text means that closing would have nothing to ask.
    EXPECT_TRUE(testoDomandaChiusura(finestra->statoSalvataggi(), *core->gestoreLingua).empty());

    cg->getCommessa()->setNote("modificata");
    cg->getCommessa()->salvata = false;
    ui::prova::simulaComando(cg->barraStrumenti, 1);
    // The other direction: a refused save must not mark an edited job as saved either.
    EXPECT_FALSE(cg->getCommessa()->salvata);
    dialoghi->domande.clear();
    dialoghi->risposte = {Risposta::No};
    EXPECT_FALSE(finestra->controllaChiusura());
    ASSERT_EQ(domande().size(), 1u);
    EXPECT_NE(domande()[0].testo.find(traduci("CHIUS_PR_COMMESSA_NO_SALV")), std::string::npos);
    cg->getCommessa()->salvata = true;
}

// ---- Saving ----

TEST_F(CommessaGUITest, SalvaVersioniEDomandaSulleMarchePerse) {
    // A first save: no backup, no version, nothing asked.
    ui::prova::simulaComando(cg->barraStrumenti, 2);
    // Saving keeps the same object open, so this reference serves for the whole test.
    Commessa& c = *cg->getCommessa();
    c.setNome("Capannone");
    c.setDataInizio(stringaInData("10/03/2014"));
    for (int i = 0; i < 6; ++i) aggiungiMarca(c);
    c.salvata = false;
    // A page other than the cover, to check that saving does not change it.
    cg->mostraPagina(PAGINA_REG_POSIZIONI);
    ui::prova::simulaComando(cg->barraStrumenti, 1);
    EXPECT_TRUE(domande().empty());
    ASSERT_TRUE(c.salvata);
    const std::string id = c.getId();
    // One folder, named after the new id, and no version beside it, because there was nothing
    // older to keep.
    EXPECT_EQ(cartelleAnno("2014"), (std::set<std::string>{id}));
    EXPECT_EQ(cg->selettorePagine->selezionata(), PAGINA_REG_POSIZIONI);

    // How many marks to take away before saving, the answer given if asked, whether the question
    // must come, and how many marks the disk holds afterwards.
    struct Caso {
        int tolte;
        Risposta risposta;
        bool domanda;
        int marcheSuDisco;
    };
    // Starting from 6 saved marks, taking 2 leaves 4, which is written. Taking 3 more leaves 1 in
    // memory, and No keeps 4 on disk. The last case takes none, but 1 is still compared with the 4
    // on disk, so the question comes again and Yes writes 1.
    const Caso casi[] = {
        {2, Risposta::Si, false, 4},  // two lost: nothing asked
        {3, Risposta::No, true, 4},   // three lost: asked, No writes nothing
        {0, Risposta::Si, true, 1},   // asked again, Yes saves
    };
    for (const Caso& k : casi) {
        // Removing at index 0 takes the first mark each time, as the others move up.
        for (int i = 0; i < k.tolte; ++i) c.marche->rimuoviIndice(0);
        c.salvata = false;
        dialoghi->domande.clear();
        dialoghi->risposte = {k.risposta};
        ui::prova::simulaComando(cg->barraStrumenti, 1);
        ASSERT_EQ(domande().size(), k.domanda ? 1u : 0u) << k.tolte;
        if (k.domanda) {
            EXPECT_EQ(domande()[0].titolo, traduci("Conferma salvataggio"));
            EXPECT_EQ(domande()[0].testo,
                      "La commessa ha 3 marche meno della sua versione precedente.\nProseguire?");
        }
        // After a No the job must still count as unsaved, or closing it later would lose the
        // change without asking.
        EXPECT_EQ(c.salvata, k.risposta == Risposta::Si) << k.tolte;
        EXPECT_EQ(static_cast<int>(rileggi(id)->marche->dimensione()), k.marcheSuDisco) << k.tolte;
    }

    // Versions so far: 1 (two marks lost) and 2 (the Yes); three more saves
    // make 3 to 5, of which "versioniCommesse" keep the newest.
    core->setImpostazione("versioniCommesse", "2");
    for (int i = 0; i < 3; ++i) {
        c.salvata = false;
        ui::prova::simulaComando(cg->barraStrumenti, 1);
    }
    // Versions 1 to 3 are gone and 4 and 5 remain: the numbers go on rising and are not given out
    // again after the older ones are removed.
    EXPECT_EQ(cartelleAnno("2014"), (std::set<std::string>{id, id + "_old4", id + "_old5"}));
}

// ---- Delete, open, new, NC ----

TEST_F(CommessaGUITest, EliminaCommessa) {
    // No comes first, so the same job is still open for the Yes and is made only once.
    for (Risposta risposta : {Risposta::No, Risposta::Si}) {
        if (!cg->getCommessa()) {
            ASSERT_TRUE(cg->setCommessa(salvata("Capannone", 2)));
        }
        const std::string id = cg->getCommessa()->getId();
        cg->mostraPagina(PAGINA_REG_GIUNTI);
        dialoghi->domande.clear();
        dialoghi->risposte = {risposta};
        ui::prova::simulaComando(cg->barraStrumenti, 3);
        ASSERT_EQ(domande().size(), 1u);
        EXPECT_EQ(domande()[0].titolo, traduci("Conferma eliminazione"));
        EXPECT_EQ(domande()[0].testo,
                  traduci("CANC_COMMESSA") + " 'Capannone'?\n " + traduci("OPERAZIONE_IRREVERS"));
        const bool eliminata = risposta == Risposta::Si;
        EXPECT_EQ(cg->getCommessa() == nullptr, eliminata);
        // The folder and the entry in the list must go together or stay together.
        EXPECT_EQ(fs::exists(core->listaCommessa->cartellaAnno("2014") + "/" + id), !eliminata);
        EXPECT_EQ(core->listaCommessa->trovaId(id, core->listaCommessa->trovaAnno("2014")) >= 0, !eliminata);
        const std::set<int> attesi = eliminata ? std::set<int>{0, 2} : std::set<int>{0, 1, 2, 3, 13};
        EXPECT_EQ(pulsantiAbilitati(), attesi);
        // Unlike opening or closing a job, deleting one leaves the page where it was.
        EXPECT_EQ(cg->selettorePagine->selezionata(), PAGINA_REG_GIUNTI);
    }
}

// A deletion that cannot write the control history does not stand: the job
// stays open with its unsaved edits, listed and on disk, the counters as
// they were and the history unchanged; the user is told, as an error, that
// it was not deleted. Once the history can be written it goes.
TEST_F(CommessaGUITest, UnaCommessaCheNonSiPuoEliminareRestaApertaComEra) {
    WPS* wps = core->listaWPS->nuovaWPS();
    ASSERT_NE(wps, nullptr);
    // The joint below has execution class 2, so its weld is counted in plan 2; this first control
    // of the plan is the counter followed to the end.
    Controllo& vt = *wps->piano(2)->front();
    auto c = std::make_unique<Commessa>(core->listaCommessa);
    c->setNome("Capannone");
    c->setDataInizio(stringaInData("10/03/2014"));
    aggiungiMarca(*c);
    Marca* m = c->marche->elemento(0);
    auto* g = new Giunto(m->giunti.get());
    m->giunti->aggiungi(g);
    g->setWps(wps);
    g->setClasseEsecuzione(2);
    g->setData(stringaInData("01/02/2014"));
    // The joint is counted before the save, so the history on disk holds the 1 that the check
    // below finds.
    g->aggiornaContatoriSaldatura();
    ASSERT_TRUE(c->salva());
    const std::string id = c->getId();
    ASSERT_TRUE(cg->setCommessa(rileggi(id)));
    ASSERT_EQ(vt.giuntiFatti, 1);
    // Unsaved edits, one of which counted in memory.
    Commessa* aperta = cg->getCommessa();
    aperta->setNote("modificata");
    aperta->salvata = false;
    // Now memory says 2 and the history 1. A failed deletion must keep the 2, which tells it apart
    // from a reading back.
    vt.giuntiFatti = 2;

    const std::string storico = core->listaWPS->percorsoStorico();
    const std::string cartella = core->listaCommessa->cartellaAnno("2014") + "/" + id;
    const std::string storicoPrima = prova::leggiFile(storico);
    // Made read-only so that the deletion cannot update the history, while the rest of the archive
    // can still be written.
    chmod(storico.c_str(), 0444);
    core->gestoreMessaggi->svuota();  // the save's own report
    dialoghi->domande.clear();
    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaComando(cg->barraStrumenti, 3);
    // The permission is given back before the checks, so a failed assertion does not leave the
    // file locked, and the second attempt below can succeed.
    chmod(storico.c_str(), 0644);
    EXPECT_EQ(cg->getCommessa(), aperta);
    EXPECT_EQ(aperta->getNote(), "modificata");
    EXPECT_FALSE(aperta->salvata);
    EXPECT_EQ(vt.giuntiFatti, 2);
    EXPECT_EQ(prova::leggiFile(storico), storicoPrima);
    EXPECT_TRUE(fs::exists(cartella + "/Commessa.xml"));
    EXPECT_GE(core->listaCommessa->trovaId(id, core->listaCommessa->trovaAnno("2014")), 0);
    // Dialogs with a single Ok are messages; this leaves out the Yes or No question that came
    // before the deletion.
    std::vector<ui::prova::DomandaRegistrata> mostrati;
    for (const auto& d : dialoghi->domande)
        if (d.pulsanti == ui::Pulsanti::Ok) mostrati.push_back(d);
    ASSERT_EQ(mostrati.size(), 1u);
    EXPECT_EQ(mostrati[0].titolo, traduci("ERRORE"));
    // Position 0 means that the message begins with this text; the path of the file at fault comes
    // after it.
    EXPECT_EQ(mostrati[0].testo.find(traduci("COMMESSA_NON_ELIMINATA_FILE")), 0u);
    EXPECT_NE(mostrati[0].testo.find(storico), std::string::npos);

    // The same command, now with a writable history: the folder goes, and both the saved count and
    // the unsaved one go with it, leaving 0.
    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaComando(cg->barraStrumenti, 3);
    EXPECT_EQ(cg->getCommessa(), nullptr);
    EXPECT_FALSE(fs::exists(cartella));
    EXPECT_EQ(vt.giuntiFatti, 0);
}

// A key with no translation would be shown to the user as it stands, and checks that compare with
// traduci() of the same key would not notice it.
TEST_F(CommessaGUITest, OgniChiaveDellaFinestraHaIlSuoTestoItaliano) {
    // ("Conferma salvataggio" and "Conferma eliminazione" read as they stand.)
    for (const char* chiave : {"COMM_SALV_AN_SERR", "COMMESSA", "NON_SALVATA", "PERD_MODIF", "VUOI_SALVARLA",
                               "CANC_COMMESSA", "OPERAZIONE_IRREVERS", "CHIUS_PR_COMMESSA_NO_SALV",
                               "Riesame_REQUISITI", "NESSUN_CONTROLLORE_QUALIFICATO",
                               "QUALIFICA_CONTROLLORE_DA_EVENTO", "ATTENZIONE"})
        EXPECT_NE(traduci(chiave), chiave);
}

TEST_F(CommessaGUITest, ApriMostraLaListaDelleCommesse) {
    // The list must be hidden at first, or finding it visible later would not show that the button
    // opened it.
    ASSERT_FALSE(finestra->listaCommessaGUI->visibile());
    ui::prova::simulaComando(cg->barraStrumenti, 0);
    EXPECT_TRUE(finestra->listaCommessaGUI->visibile());
}

// With two jobs of the same name, a link made by name could reach the wrong one; the nonconformity
// must carry the id of the job that is open.
TEST_F(CommessaGUITest, NonConformitaLegataPerIdAnchePerNomiUguali) {
    auto prima = salvata("Capannone");
    auto seconda = salvata("Capannone");
    // Copied before the job is moved into the window.
    const std::string id = seconda->getId();
    ASSERT_NE(prima->getId(), id);
    ASSERT_TRUE(cg->setCommessa(std::move(seconda)));
    ui::prova::simulaComando(cg->barraStrumenti, 13);
    // The NC editor of the quality registers holds it now.
    const NCGUI* editorNC = finestra->registrazioneSistemaGUI->listaNCGUI->ncGUI;
    ASSERT_NE(editorNC->getNC(), nullptr);
    // The new nonconformity has been handed over to the editor, so the job window no longer holds
    // it.
    EXPECT_EQ(cg->ncNuova, nullptr);
    EXPECT_EQ(editorNC->getNC()->getIdCommessa(), id);
    EXPECT_TRUE(editorNC->visibile());
    EXPECT_EQ(finestra->getSchede()->selezionata(), FinestraTotale::REGISTRAZIONI_SISTEMA);
    EXPECT_EQ(finestra->registrazioneSistemaGUI->getSchede()->selezionata(), RegistrazioneSistemaGUI::NON_CONFORMITA);

    // A job never saved is in no list: the NC names no job.
    ui::prova::simulaComando(cg->barraStrumenti, 2);
    dialoghi->risposte = {ui::Risposta::No};  // the first new NC is dropped
    ui::prova::simulaComando(cg->barraStrumenti, 13);
    ASSERT_NE(editorNC->getNC(), nullptr);
    // The job has no id yet, so the nonconformity keeps an empty one instead of pointing at the
    // job opened before.
    EXPECT_EQ(editorNC->getNC()->getIdCommessa(), "");
    EXPECT_EQ(core->listaNC->contaNC(0), 1);
}

// A saved job joins the NC editor's lists at once: an NC open there is
// linked to it without a restart, whether the job was saved with the
// toolbar or through the question on leaving it.
TEST_F(CommessaGUITest, UnaCommessaSalvataEntraSubitoNellEditorDelleNC) {
    ListaNCGUI* listaNC = finestra->registrazioneSistemaGUI->listaNCGUI;
    NCGUI* editorNC = listaNC->ncGUI;
    std::unique_ptr<NC> nc = core->listaNC->nuovaNC();
    // The nonconformity stays open in the editor during both cases, so its lists have to be
    // refreshed in place.
    listaNC->apriNuova(nc);
    ASSERT_NE(editorNC->getNC(), nullptr);

    // A start year, a job name and the way of saving: with the toolbar, or with a Yes to the
    // question asked on closing.
    struct Caso {
        const char* anno;
        const char* nome;
        bool conLaDomanda;
    };
    for (const Caso& c : {Caso{"2019", "Tettoia", false}, Caso{"2020", "Soppalco", true}}) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(cg->nuovaCommessa());
        Commessa& nuova = *cg->getCommessa();
        nuova.setNome(c.nome);
        nuova.setDataInizio(stringaInData(std::string("10/03/") + c.anno));
        nuova.salvata = false;
        const std::vector<std::string> prima = voci(editorNC->cmbAnnoCommessa);
        // The year must be new to the list, so that finding it afterwards can come only from this
        // save.
        ASSERT_EQ(std::find(prima.begin(), prima.end(), c.anno), prima.end());
        if (c.conLaDomanda) {
            dialoghi->risposte = {Risposta::Si};
            // The Yes saves the job before closing it, so the editor must be told even though no
            // job is open any more.
            ASSERT_TRUE(cg->setCommessa(nullptr));
        } else {
            ui::prova::simulaComando(cg->barraStrumenti, 1);
        }
        const std::vector<std::string> anni = voci(editorNC->cmbAnnoCommessa);
        const auto anno = std::find(anni.begin(), anni.end(), c.anno);
        ASSERT_NE(anno, anni.end());

        // The choice goes by position in the list, so the distance from its start is used: a year
        // in third place is chosen as 2.
        ui::prova::simulaScelta(editorNC->cmbAnnoCommessa, static_cast<int>(anno - anni.begin()));
        ASSERT_EQ(voci(editorNC->cmbNumeroCommessa), std::vector<std::string>{c.nome});
        ui::prova::simulaScelta(editorNC->cmbNumeroCommessa, 0);
        // The id is the year and a number within it: the first job of 2019 is 2019_1, and 2020
        // starts again from 1.
        EXPECT_EQ(editorNC->getNC()->getIdCommessa(), std::string(c.anno) + "_1");
    }
}

}  // namespace
