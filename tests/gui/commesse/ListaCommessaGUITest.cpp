// The job list window on a started program over a small temporary archive:
// the tree by year, open, new and delete with their questions and
// messages, the open job settled before another is loaded, a deleted open
// job leaving the job window, a first save showing in the tree, the close
// box and the refresh.

#include "gui/commesse/ConFinestraCommessa.h"
#include "gui/commesse/ListaCommessaGUI.h"

#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/decisioniFinestreCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using ui::Risposta;

namespace {

class ListaCommessaGUITest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        if (HasFatalFailure()) return;
        lista = finestra->listaCommessaGUI;
        dialoghi->domande.clear();
    }

    // Saves a job of that name started on that date; answers its Id.
    std::string salva(const std::string& nome, const std::string& data = "10/03/2014") {
        Commessa c(core->listaCommessa);
        c.setNome(nome);
        c.setDataInizio(stringaInData(data));
        EXPECT_TRUE(c.salva());
        core->gestoreMessaggi->svuota();  // the save's own report
        return c.getId();
    }
    // The archive read again and the tree rebuilt, as at start-up.
    void ricarica() {
        core->listaCommessa->carica();
        lista->aggiorna();
    }
    // The tree node carrying this value (0 when none).
    int nodo(int valore) const {
        for (int n = 1; n <= lista->albero->numeroNodi(); ++n)
            if (lista->albero->valore(n) == valore) return n;
        return 0;
    }
    std::vector<std::string> figli(int padre) const {
        std::vector<std::string> testi;
        for (int n = 1; n <= lista->albero->numeroNodi(); ++n)
            if (lista->albero->genitoreDi(n) == padre) testi.push_back(lista->albero->testoNodo(n));
        return testi;
    }
    void scegli(int valore) {
        const int n = nodo(valore);
        ASSERT_NE(n, 0) << valore;
        ui::prova::simulaSelezione(lista->albero, n);
    }
    bool apriEElimina() const {
        const bool apri = lista->toolbar->pulsanteAbilitato(ListaCommessaGUI::APRI);
        EXPECT_EQ(apri, lista->toolbar->pulsanteAbilitato(ListaCommessaGUI::ELIMINA));
        return apri;
    }
    void comando(int id) { ui::prova::simulaComando(lista->toolbar, id); }
    std::vector<ui::prova::DomandaRegistrata> domande(ui::Icona icona) const {
        std::vector<ui::prova::DomandaRegistrata> d;
        for (const auto& q : dialoghi->domande)
            if (q.icona == icona) d.push_back(q);
        return d;
    }
    // The messages shown (boxes with OK only).
    std::vector<ui::prova::DomandaRegistrata> messaggi() const {
        std::vector<ui::prova::DomandaRegistrata> d;
        for (const auto& q : dialoghi->domande)
            if (q.pulsanti == ui::Pulsanti::Ok) d.push_back(q);
        return d;
    }

    ListaCommessaGUI* lista = nullptr;
};

TEST_F(ListaCommessaGUITest, FinestraEBarra) {
    EXPECT_FALSE(lista->visibile());
    EXPECT_EQ(lista->testo(), traduci("Gestione commesse"));
    // Three buttons, ten separators between each two.
    std::vector<int> attesi = {0};
    attesi.insert(attesi.end(), 10, -1);
    attesi.push_back(1);
    attesi.insert(attesi.end(), 10, -1);
    attesi.push_back(2);
    EXPECT_EQ(lista->toolbar->elementi(), attesi);
    const struct {
        int id, immagine;
        const char *testo, *suggerimento;
    } pulsanti[] = {{0, 2, "Crea nuova commessa", "Crea Nuova Commessa"},
                    {1, 3, "Apri commessa", "Apri Commessa Selezionata"},
                    {2, 4, "Elimina commessa", "Elimina Commessa Selezionata"}};
    for (const auto& p : pulsanti) {
        EXPECT_EQ(lista->toolbar->immaginePulsante(p.id), p.immagine);
        EXPECT_EQ(lista->toolbar->testoPulsante(p.id), p.testo);
        EXPECT_EQ(lista->toolbar->suggerimentoPulsante(p.id), p.suggerimento);
    }
    EXPECT_TRUE(lista->toolbar->pulsanteAbilitato(ListaCommessaGUI::NUOVA));
    EXPECT_FALSE(apriEElimina());
    // The panel lies below the 50-pixel band, the tree 5 inside it.
    const ui::Rettangolo client = lista->rettangoloClient();
    EXPECT_EQ(lista->pannello->rettangolo(), (ui::Rettangolo{0, 50, client.larghezza, client.altezza - 50}));
    EXPECT_EQ(lista->albero->rettangolo(), (ui::Rettangolo{5, 5, client.larghezza - 10, client.altezza - 60}));
}

TEST_F(ListaCommessaGUITest, AlberoPerAnni) {
    // An empty archive: the root alone; choosing it enables nothing.
    EXPECT_EQ(lista->albero->numeroNodi(), 1);
    EXPECT_EQ(lista->albero->testoNodo(1), traduci("Tutte le commesse salvate"));
    EXPECT_EQ(lista->albero->valore(1), -1);
    scegli(-1);
    EXPECT_FALSE(apriEElimina());

    // A year whose jobs are all gone, then one with two jobs.
    fs::create_directories(core->listaCommessa->cartellaAnno("2012"));
    salva("Ponte", "02/05/2014");
    salva("Capannone", "03/05/2014");
    ricarica();
    // The years of the list, in its order (the start-up made the current
    // year's folder too).
    const ListaCommessa& lc = *core->listaCommessa;
    EXPECT_EQ(figli(nodo(-1)), lc.anni);
    const int anno2012 = valoreAnno(lc.trovaAnno("2012"));
    const int anno2014 = valoreAnno(lc.trovaAnno("2014"));
    EXPECT_TRUE(figli(nodo(anno2012)).empty());
    EXPECT_EQ(figli(nodo(anno2014)), (std::vector<std::string>{"Ponte", "Capannone"}));
    // The root open, the years closed.
    EXPECT_TRUE(lista->albero->espanso(nodo(-1)));
    EXPECT_FALSE(lista->albero->espanso(nodo(anno2014)));

    for (int valore : {anno2012, 1, -1, 0, anno2014}) {
        scegli(valore);
        EXPECT_EQ(apriEElimina(), valore >= 0) << valore;
    }
    // A refresh chooses nothing and disables both.
    scegli(1);
    lista->aggiorna();
    EXPECT_EQ(lista->albero->selezionato(), 0);
    EXPECT_FALSE(apriEElimina());
}

TEST_F(ListaCommessaGUITest, ApreLaCommessaDelNodo) {
    // Three jobs in 2013, two in 2014 of which the second is wanted; two
    // jobs share a name in 2013.
    salva("Ponte", "01/02/2013");
    salva("Ponte", "02/02/2013");
    salva("Tettoia", "03/02/2013");
    salva("Scala", "01/02/2014");
    const std::string cercata = salva("Soppalco", "02/02/2014");
    ricarica();
    const ListaCommessa& lc = *core->listaCommessa;
    const struct {
        int valore;
        std::string id;
    } casi[] = {{0, lc.getIdCommessa(0, 0)}, {1, lc.getIdCommessa(0, 1)}, {4, cercata}};
    for (const auto& c : casi) {
        lista->mostra();
        scegli(c.valore);
        comando(ListaCommessaGUI::APRI);
        ASSERT_NE(cg->getCommessa(), nullptr) << c.valore;
        EXPECT_EQ(cg->getCommessa()->getId(), c.id) << c.valore;
        EXPECT_FALSE(lista->visibile()) << c.valore;
    }
    EXPECT_NE(casi[0].id, casi[1].id);
    EXPECT_TRUE(messaggi().empty());
}

TEST_F(ListaCommessaGUITest, ApriSenzaCommessaScelta) {
    salva("Ponte");
    ricarica();
    lista->mostra();
    for (int valore : {0, -1, -2}) {
        dialoghi->domande.clear();
        if (valore == 0) {
            lista->aggiorna();  // nothing chosen
        } else {
            scegli(valore);
        }
        // (The disabled button cannot be pressed: the handler is called.)
        EXPECT_FALSE(apriEElimina());
        lista->onApri();
        ASSERT_EQ(messaggi().size(), 1u) << valore;
        EXPECT_EQ(messaggi()[0].titolo, "Errore");
        EXPECT_EQ(messaggi()[0].testo, traduci("NESSUNA_COMMESSA_SELEZIONATA"));
        EXPECT_NE(messaggi()[0].testo, "NESSUNA_COMMESSA_SELEZIONATA");
        EXPECT_TRUE(lista->visibile());
        EXPECT_EQ(cg->getCommessa(), nullptr);
    }
}

TEST_F(ListaCommessaGUITest, ApriSistemaPrimaLaCommessaAperta) {
    // The job open with unsaved changes is chosen again in the list: the
    // question comes first, and the job opened is the one Yes just saved.
    const std::string id = salva("Ponte");
    ricarica();
    scegli(0);
    comando(ListaCommessaGUI::APRI);
    ASSERT_NE(cg->getCommessa(), nullptr);
    cg->getCommessa()->setNote("rivista");
    cg->getCommessa()->salvata = false;

    for (Risposta risposta : {Risposta::Annulla, Risposta::No, Risposta::Si}) {
        cg->getCommessa()->setNote(risposta == Risposta::Si ? "rivista e salvata" : "rivista");
        cg->getCommessa()->salvata = false;
        Commessa* prima = cg->getCommessa();
        lista->mostra();
        scegli(0);
        dialoghi->domande.clear();
        dialoghi->risposte = {risposta};
        comando(ListaCommessaGUI::APRI);
        ASSERT_EQ(domande(ui::Icona::Domanda).size(), 1u);
        EXPECT_FALSE(lista->visibile());
        ASSERT_NE(cg->getCommessa(), nullptr);
        if (risposta == Risposta::Annulla) {
            EXPECT_EQ(cg->getCommessa(), prima);
            EXPECT_FALSE(cg->getCommessa()->salvata);
            continue;
        }
        EXPECT_EQ(cg->getCommessa()->getId(), id);
        EXPECT_TRUE(cg->getCommessa()->salvata);
        EXPECT_EQ(cg->getCommessa()->getNote(), risposta == Risposta::Si ? "rivista e salvata" : "");
    }
}

TEST_F(ListaCommessaGUITest, NuovaCommessa) {
    salva("Ponte");
    ricarica();
    lista->mostra();
    scegli(0);
    comando(ListaCommessaGUI::NUOVA);
    ASSERT_NE(cg->getCommessa(), nullptr);
    EXPECT_TRUE(cg->getCommessa()->getId().empty());
    EXPECT_FALSE(lista->visibile());
    // The new job is not in the list until it is saved.
    EXPECT_EQ(core->listaCommessa->numeroCommesse(), 1);

    // The job window's button goes the same way. A new job named and left
    // unsaved is saved by Yes, and the tree shows it at once.
    cg->getCommessa()->setNome("Pensilina");
    cg->getCommessa()->setDataInizio(stringaInData("05/06/2014"));
    cg->getCommessa()->salvata = false;
    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaComando(cg->barraStrumenti, 2);
    ASSERT_NE(cg->getCommessa(), nullptr);
    EXPECT_TRUE(cg->getCommessa()->getId().empty());
    EXPECT_EQ(figli(nodo(-2)), (std::vector<std::string>{"Ponte", "Pensilina"}));
}

TEST_F(ListaCommessaGUITest, Elimina) {
    const std::string ponte = salva("Ponte");
    const std::string tettoia = salva("Tettoia");
    ricarica();
    lista->mostra();
    const std::string cartella = core->listaCommessa->cartellaAnno("2014");

    // The question, and No.
    scegli(1);
    dialoghi->risposte = {Risposta::No};
    comando(ListaCommessaGUI::ELIMINA);
    ASSERT_EQ(domande(ui::Icona::Domanda).size(), 1u);
    EXPECT_EQ(domande(ui::Icona::Domanda)[0].titolo, traduci("Conferma eliminazione"));
    EXPECT_EQ(domande(ui::Icona::Domanda)[0].testo,
              traduci("CANC_COMMESSA") + "?\n " + traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(domande(ui::Icona::Domanda)[0].pulsanti, ui::Pulsanti::SiNo);
    EXPECT_TRUE(fs::exists(cartella + "/" + tettoia));
    EXPECT_TRUE(messaggi().empty());

    // Yes with a year chosen (the disabled button cannot be pressed).
    scegli(-2);
    dialoghi->domande.clear();
    dialoghi->risposte = {Risposta::Si};
    lista->onElimina();
    ASSERT_EQ(messaggi().size(), 1u);
    EXPECT_EQ(messaggi()[0].titolo, traduci("ERRORE"));
    EXPECT_EQ(messaggi()[0].testo, traduci("NON_SCELTA_COMMESSA"));
    EXPECT_NE(messaggi()[0].testo, "NON_SCELTA_COMMESSA");
    EXPECT_EQ(core->listaCommessa->numeroCommesse(), 2);

    // Yes on the second job: gone from archive and tree; the window stays.
    scegli(1);
    dialoghi->domande.clear();
    dialoghi->risposte = {Risposta::Si};
    comando(ListaCommessaGUI::ELIMINA);
    EXPECT_FALSE(fs::exists(cartella + "/" + tettoia));
    EXPECT_TRUE(fs::exists(cartella + "/" + ponte));
    EXPECT_EQ(figli(nodo(-2)), (std::vector<std::string>{"Ponte"}));
    EXPECT_TRUE(lista->visibile());
    EXPECT_FALSE(apriEElimina());
    EXPECT_TRUE(messaggi().empty());
}

TEST_F(ListaCommessaGUITest, EliminaLaCommessaAperta) {
    const std::string id = salva("Ponte");
    salva("Tettoia");
    ricarica();
    const std::string storico = core->listaCommessa->cartellaAnno("2014") + "/../storicoControlliWPS.xml";
    fs::remove(storico);
    scegli(0);
    comando(ListaCommessaGUI::APRI);
    ASSERT_NE(cg->getCommessa(), nullptr);
    cg->getCommessa()->setNote("modificata");
    cg->getCommessa()->salvata = false;

    // Only the delete question: the open job is closed unasked and does not
    // come back with a save.
    lista->mostra();
    scegli(0);
    dialoghi->domande.clear();
    dialoghi->risposte = {Risposta::Si};
    comando(ListaCommessaGUI::ELIMINA);
    EXPECT_EQ(domande(ui::Icona::Domanda).size(), 1u);
    EXPECT_EQ(cg->getCommessa(), nullptr);
    EXPECT_FALSE(fs::exists(core->listaCommessa->cartellaAnno("2014") + "/" + id));
    EXPECT_TRUE(fs::exists(storico));
    EXPECT_EQ(figli(nodo(-2)), (std::vector<std::string>{"Tettoia"}));

    // Another job open stays open when a different one goes.
    scegli(0);
    comando(ListaCommessaGUI::APRI);
    ASSERT_NE(cg->getCommessa(), nullptr);
    const std::string aperta = cg->getCommessa()->getId();
    salva("Scala");
    ricarica();
    scegli(1);
    dialoghi->risposte = {Risposta::Si};
    comando(ListaCommessaGUI::ELIMINA);
    ASSERT_NE(cg->getCommessa(), nullptr);
    EXPECT_EQ(cg->getCommessa()->getId(), aperta);
}

// A deletion from the list that cannot write the control history leaves the
// job where it was: open in the job window with its unsaved edit, in the
// tree and on disk; the error is shown.
TEST_F(ListaCommessaGUITest, UnaCommessaCheNonSiPuoEliminareRestaApertaENellElenco) {
    const std::string id = salva("Ponte");
    salva("Tettoia");
    ricarica();
    scegli(0);
    comando(ListaCommessaGUI::APRI);
    ASSERT_NE(cg->getCommessa(), nullptr);
    Commessa* aperta = cg->getCommessa();
    aperta->setNote("modificata");
    aperta->salvata = false;

    const std::string storico = core->listaCommessa->cartellaAnno("2014") + "/../storicoControlliWPS.xml";
    ASSERT_TRUE(fs::exists(storico));
    chmod(storico.c_str(), 0444);
    lista->mostra();
    scegli(0);
    dialoghi->domande.clear();
    dialoghi->risposte = {Risposta::Si};
    comando(ListaCommessaGUI::ELIMINA);
    chmod(storico.c_str(), 0644);
    EXPECT_EQ(cg->getCommessa(), aperta);
    EXPECT_EQ(aperta->getNote(), "modificata");
    EXPECT_TRUE(fs::exists(core->listaCommessa->cartellaAnno("2014") + "/" + id));
    EXPECT_EQ(figli(nodo(-2)), (std::vector<std::string>{"Ponte", "Tettoia"}));
    ASSERT_EQ(messaggi().size(), 1u);
    EXPECT_EQ(messaggi()[0].titolo, traduci("ERRORE"));
    EXPECT_EQ(messaggi()[0].testo.find(traduci("COMMESSA_NON_ELIMINATA_FILE")), 0u);
}

TEST_F(ListaCommessaGUITest, ChiusuraNascondeETieneLaScelta) {
    salva("Ponte");
    ricarica();
    lista->mostra();
    scegli(0);
    EXPECT_TRUE(ui::prova::simulaChiusura(lista));
    EXPECT_FALSE(lista->visibile());
    ASSERT_EQ(finestra->listaCommessaGUI, lista);
    lista->mostra();
    EXPECT_EQ(lista->valoreSelezionato(), 0);
    EXPECT_TRUE(apriEElimina());
}

TEST_F(ListaCommessaGUITest, OgniChiaveHaIlSuoTestoItaliano) {
    // (The caption and the root's text read as they stand.)
    for (const char* chiave : {"NESSUNA_COMMESSA_SELEZIONATA", "NON_SCELTA_COMMESSA", "CANC_COMMESSA",
                               "OPERAZIONE_IRREVERS", "ERRORE"})
        EXPECT_NE(traduci(chiave), chiave) << chiave;
}

}  // namespace
