// The job plan on a started program: the tree and what opening a mark, a
// position or a joint shows, the mark editor, the position editor, the
// position list, the nine plan buttons of the job toolbar and the CE-label
// trace from the main window's menu.

#include "gui/commesse/ConFinestraCommessa.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/commesse/FinestraTraccia.h"
#include "gui/commesse/GiuntoGUI.h"
#include "gui/commesse/ListaPosizioniGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/PosizioneGUI.h"
#include "gui/commesse/decisioniPiano.h"

#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"
#include "welding/ParametriSaldatura.h"

#include <algorithm>
#include <set>

using ui::Risposta;

namespace {

// Drives the plan page through its widgets and compares both the screen and the records behind it.
// Tests open a job built by apriPiccola and marca, act through apri, simulated input or toolbar
// commands, then read back whole sets and lists, so one comparison also catches extras. The type
// given to apri decides its index: 0 a mark, 1 a position of the current mark, 2 a joint counted
// across the job. Tree values are -1 for the job, -2 - i for mark i, and that joint count from 0.
// Answers must be in dialoghi->risposte before the action that asks.
class PianoCommessaGUITest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would go on through pointers that may never have been set.
        if (HasFatalFailure()) return;
        piano = cg->piano;
        mg = piano->marcaGUI;
        pg = mg->posizioneGUI;
        gg = mg->giuntoGUI;
        lp = piano->listaPosizioniGUI;
    }

    // A job in memory: mark A with positions A1 A2 A3 and joints a1 (A1+A2)
    // a2 (A2+A3) a3; mark B with positions B1 B2 and joints b1 (B1+B2) b2.
    Commessa* apriPiccola(int stato = 1) {
        // The job is built complete before the window gets it; after the move c is empty, which is
        // why the pointer handed back is read again from cg.
        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome("Pensilina");
        c->setStato(stato);
        marca(*c, "A", {"A1", "A2", "A3"}, {{"a1", 0, 1}, {"a2", 1, 2}, {"a3", -1, -1}});
        marca(*c, "B", {"B1", "B2"}, {{"b1", 0, 1}, {"b2", -1, -1}});
        // Set once the marks are in, so that a test can take a later false as the result of the
        // step it drives.
        c->salvata = true;
        EXPECT_TRUE(cg->setCommessa(std::move(c)));
        cg->mostraPagina(PAGINA_PIANO);
        // Whatever was shown while the job opened is forgotten here, so the tests can count
        // dialogs from zero.
        dialoghi->domande.clear();
        return cg->getCommessa();
    }
    struct G {
        const char* nome;
        // Indexes from 0 into the positions of the same mark: {0, 1} on mark A joins A1 and A2. A
        // joint without positions has -1 in both.
        int p1, p2;
    };
    // Builds one mark with its positions and joints and adds it at the end of the job's list, so
    // the order of the calls decides the mark's index and the flat indexes of its joints.
    static Marca* marca(Commessa& c, const std::string& nome, std::vector<std::string> posizioni,
                        std::vector<G> giunti) {
        auto* m = new Marca(c.marche.get());
        m->setNome(nome);
        c.marche->aggiungi(m);
        // Positions come before joints because a joint looks up its two positions by index in this
        // list.
        for (const std::string& p : posizioni) {
            auto* pos = new Posizione(m->posizioni.get());
            pos->setNome(p);
            m->posizioni->aggiungi(pos);
        }
        for (const G& g : giunti) {
            auto* giunto = new Giunto(m->giunti.get());
            giunto->setNome(g.nome);
            // The index goes to elemento unchecked, -1 included, so the joints without positions
            // count on the list accepting an index outside its range.
            giunto->posizione1 = m->posizioni->elemento(g.p1);
            giunto->posizione2 = m->posizioni->elemento(g.p2);
            m->giunti->aggiungi(giunto);
        }
        return m;
    }
    // Looks the mark up in the job open at the moment of the call, so it follows a change of job;
    // it needs a job to be open.
    Marca* marcaDi(int i) const { return cg->getCommessa()->marche->elemento(i); }

    // Collects the enabled ones among the nine plan buttons: 4 to 6 add, delete and duplicate a
    // mark, 7 to 9 do the same for a position and 10 to 12 for a joint. A current mark alone gives
    // {4, 5, 6, 7, 10}.
    std::set<int> pulsantiPiano() const {
        std::set<int> abilitati;
        for (int id = 4; id <= 12; ++id)
            if (cg->barraStrumenti->pulsanteAbilitato(id)) abilitati.insert(id);
        return abilitati;
    }
    // Tells which panes are visible, by short names. "marca" is the whole mark pane, while
    // "scheda", "posizione" and "giunto" are what it shows inside, so an open position gives
    // "marca" and "posizione" without "scheda".
    std::set<std::string> riquadriMostrati() const {
        const std::pair<const char*, ui::Widget*> riquadri[] = {
            {"albero", piano->pannelloAlbero}, {"lista", lp},       {"marca", mg},
            {"scheda", mg->pannelloScheda},    {"posizione", pg},  {"giunto", gg}};
        std::set<std::string> mostrati;
        for (const auto& [nome, w] : riquadri)
            if (w->visibile()) mostrati.insert(nome);
        return mostrati;
    }
    // The tree's nodes as (label, value), in order.
    std::vector<std::pair<std::string, int>> nodi() const {
        std::vector<std::pair<std::string, int>> n;
        // Tree nodes count from 1 up to and including numeroNodi, unlike the grid rows and the
        // record lists, which count from 0.
        for (int i = 1; i <= piano->albero->numeroNodi(); ++i)
            n.emplace_back(piano->albero->testoNodo(i), piano->albero->valore(i));
        return n;
    }
    // Turns a tree value into the number of the first node carrying it. The number holds only
    // until the tree is built again, so the tests ask for it right before use.
    int nodoConValore(int valore) const {
        for (int i = 1; i <= piano->albero->numeroNodi(); ++i)
            if (piano->albero->valore(i) == valore) return i;
        // Nodes start at 1, so 0 can stand for a value that no node has.
        return 0;
    }
    // Reads the position list as the user sees it, from the first column of the grid and not from
    // the records, so a test can tell a stale row from a wrong record.
    std::vector<std::string> righeLista() const {
        std::vector<std::string> r;
        for (int i = 0; i < lp->grigliaPosizioni->numeroRighe(); ++i) r.push_back(lp->grigliaPosizioni->cella(i, 0));
        return r;
    }
    std::vector<std::string> nomiPosizioni(const Marca* m) const {
        std::vector<std::string> r;
        for (int i = 0; i < m->posizioni->dimensione(); ++i) r.push_back(m->posizioni->elemento(i)->getNome());
        return r;
    }
    std::vector<std::string> nomiGiunti(const Marca* m) const {
        std::vector<std::string> r;
        // This list gives an unsigned size, so the cast keeps the comparison with the signed
        // counter signed; the positions' list above gives an int and needs none.
        for (int i = 0; i < static_cast<int>(m->giunti->dimensione()); ++i)
            r.push_back(m->giunti->elemento(i)->getNome());
        return r;
    }
    // Gives title and text of the dialogs that only inform. Confirmation questions are left out by
    // their icon, so a scripted Yes or No does not disturb the count of errors.
    std::vector<std::pair<std::string, std::string>> messaggiMostrati() const {
        std::vector<std::pair<std::string, std::string>> m;
        for (const auto& d : dialoghi->domande)
            if (d.icona != ui::Icona::Domanda) m.emplace_back(d.titolo, d.testo);
        return m;
    }

    // Borrowed from the window in SetUp and not owned. The tree is not among them on purpose: a
    // rebuild puts a new object in piano->albero, so it has to be read through piano each time.
    PianoCommessaGUI* piano = nullptr;
    MarcaGUI* mg = nullptr;
    PosizioneGUI* pg = nullptr;
    GiuntoGUI* gg = nullptr;
    ListaPosizioniGUI* lp = nullptr;
};

// ---------------------------------------------------------------- tree, apri

TEST_F(PianoCommessaGUITest, AlberoDellaCommessaEMarcheAperteDaImpostazione) {
    // Has to be set before the job opens, because the tree takes its open or closed marks from it
    // while it is built.
    core->setImpostazione("alberiCommessaAperte", "1");
    apriPiccola();
    // Joint values run on from one mark to the next: A has three joints, 0 to 2, so b1 is 3 and b2
    // is 4. Mark values go down from -2, so B at index 1 is -3.
    const std::vector<std::pair<std::string, int>> attesi = {
        {traduci("Commessa"), -1}, {"A", -2}, {"a1", 0}, {"a2", 1}, {"a3", 2}, {"B", -3}, {"b1", 3}, {"b2", 4}};
    EXPECT_EQ(nodi(), attesi);
    EXPECT_TRUE(piano->albero->espanso(nodoConValore(-1)));
    EXPECT_TRUE(piano->albero->espanso(nodoConValore(-2)));
    EXPECT_TRUE(piano->albero->espanso(nodoConValore(-3)));

    // Only the marks depend on the setting: "1" opened them, the text "true" leaves them closed,
    // and the job's own node is open in both cases.
    core->setImpostazione("alberiCommessaAperte", "true");
    // The tree on screen was built under the old setting, so it has to be built again before the
    // new one shows.
    piano->aggiorna();
    EXPECT_TRUE(piano->albero->espanso(nodoConValore(-1)));
    EXPECT_FALSE(piano->albero->espanso(nodoConValore(-2)));
    EXPECT_FALSE(piano->albero->espanso(nodoConValore(-3)));
    // The tree fills its pane, which lies where the plan's layout puts it.
    const ui::Rettangolo client = piano->rettangoloClient();
    EXPECT_EQ(piano->pannelloAlbero->rettangolo(), geometriaPiano(client.larghezza, client.altezza).albero);
    EXPECT_EQ(piano->albero->rettangolo().larghezza, piano->pannelloAlbero->rettangoloClient().larghezza);
}

TEST_F(PianoCommessaGUITest, ApriPerTipoEPulsanti) {
    apriPiccola();
    Marca* A = marcaDi(0);
    Marca* B = marcaDi(1);
    struct Caso {
        const char* nome;
        // For tipo 0 an index into the marks, for 1 into the positions of the mark already
        // current, for 2 the flat joint count over the job.
        int indice, tipo;
        Marca* marca;
        Posizione* posizione;
        Giunto* giunto;
        std::set<std::string> mostrati;
        std::set<int> pulsanti;
    };
    const std::set<std::string> schedaMarca = {"albero", "lista", "marca", "scheda"};
    // The rows run in order on one window, and several depend on the row before. Index 1 of type 1
    // is B2 because the first row left B current; joint 5 is past the five joints 0 to 4, so a1
    // stays open from the row above; the last row finds no mark because the one before it cleared
    // it.
    const Caso casi[] = {
        {"second mark", 1, 0, B, nullptr, nullptr, schedaMarca, {4, 5, 6, 7, 10}},
        {"its second position", 1, 1, B, B->posizioni->elemento(1), nullptr,
         {"albero", "lista", "marca", "posizione"}, {4, 5, 6, 7, 8, 9, 10}},
        {"flat joint 4: b2 of the second mark", 4, 2, B, nullptr, B->giunti->elemento(1),
         {"albero", "lista", "marca", "giunto"}, {4, 5, 6, 7, 10, 11, 12}},
        {"flat joint 0: a1", 0, 2, A, nullptr, A->giunti->elemento(0), {"albero", "lista", "marca", "giunto"},
         {4, 5, 6, 7, 10, 11, 12}},
        {"past the last joint: nothing changes", 5, 2, A, nullptr, A->giunti->elemento(0),
         {"albero", "lista", "marca", "giunto"}, {4, 5, 6, 7, 10, 11, 12}},
        {"a position clears the joint", 2, 1, A, A->posizioni->elemento(2), nullptr,
         {"albero", "lista", "marca", "posizione"}, {4, 5, 6, 7, 8, 9, 10}},
        {"a position past the end", 9, 1, A, nullptr, nullptr, {"albero", "lista", "marca", "posizione"},
         {4, 5, 6, 7, 10}},
        {"no mark", -2, 0, nullptr, nullptr, nullptr, {"albero"}, {4}},
        {"a position without a mark", 0, 1, nullptr, nullptr, nullptr, {"albero"}, {4}},
    };
    for (const Caso& c : casi) {
        piano->apri(c.indice, c.tipo);
        EXPECT_EQ(piano->marcaCorrente(), c.marca) << c.nome;
        EXPECT_EQ(piano->posizioneCorrente(), c.posizione) << c.nome;
        EXPECT_EQ(piano->giuntoCorrente(), c.giunto) << c.nome;
        EXPECT_EQ(riquadriMostrati(), c.mostrati) << c.nome;
        EXPECT_EQ(pulsantiPiano(), c.pulsanti) << c.nome;
        // The list's source is compared only where a mark is expected, since without one there is
        // no position list to name.
        if (c.marca) {
            EXPECT_EQ(lp->listaCorrente, c.marca->posizioni.get()) << c.nome;
        }
    }
}

TEST_F(PianoCommessaGUITest, SceltaNellAlbero) {
    apriPiccola();
    struct Caso {
        int valore;
        const char* marca;
        const char* giunto;
    };
    // Value 4 lies past A's three joints, so it is joint 4 - 3 = 1 of B, which is b2, and choosing
    // it makes B the current mark as well. The job's node, -1, leaves neither mark nor joint
    // current.
    const Caso casi[] = {{-3, "B", ""}, {4, "B", "b2"}, {0, "A", "a1"}, {-1, "", ""}};
    for (const Caso& c : casi) {
        // The value is turned into a node number in each round, as the selection works on node
        // numbers and the table on values.
        ui::prova::simulaSelezione(piano->albero, nodoConValore(c.valore));
        EXPECT_EQ(piano->marcaCorrente() ? piano->marcaCorrente()->getNome() : "", c.marca) << c.valore;
        EXPECT_EQ(piano->giuntoCorrente() ? piano->giuntoCorrente()->getNome() : "", c.giunto) << c.valore;
    }
}

TEST_F(PianoCommessaGUITest, UnAltraCommessaNonLasciaRecordCorrenti) {
    apriPiccola();
    // A flat joint index needs no mark opened first: 4 finds B by itself.
    piano->apri(4, 2);
    // Makes sure something is current before the switch; otherwise the checks for null below would
    // hold without proving anything.
    ASSERT_NE(piano->giuntoCorrente(), nullptr);
    // Switch, new job, delete: each leaves nothing of the job before.
    apriPiccola();
    EXPECT_EQ(piano->marcaCorrente(), nullptr);
    EXPECT_EQ(piano->giuntoCorrente(), nullptr);
    // Both a mark and one of its positions are made current, so that the new job has both to
    // clear, and the position list's source with them.
    piano->apri(1, 0);
    piano->apri(0, 1);
    ASSERT_TRUE(cg->nuovaCommessa());
    EXPECT_EQ(piano->marcaCorrente(), nullptr);
    EXPECT_EQ(piano->posizioneCorrente(), nullptr);
    EXPECT_EQ(lp->listaCorrente, nullptr);
    apriPiccola();
    piano->apri(0, 0);
    // The answer to the deletion's question, which has to be waiting before onElimina runs.
    dialoghi->risposte = {Risposta::Si};
    cg->onElimina();
    EXPECT_EQ(cg->getCommessa(), nullptr);
    EXPECT_EQ(piano->marcaCorrente(), nullptr);
    cg->mostraPagina(PAGINA_PIANO);
    // With no job at all even button 4 is off, whereas an open job without a current mark still
    // allows adding one.
    EXPECT_EQ(pulsantiPiano(), (std::set<int>{}));
}

// ---------------------------------------------------------------- mark editor

TEST_F(PianoCommessaGUITest, SchedaMarcaDisposizioneEGradi) {
    apriPiccola();
    // The grade is used directly as the index of the entry in the drop-down list: 3 selects the
    // fourth entry, and -1 selects none.
    marcaDi(0)->setGrado(3);
    marcaDi(1)->setGrado(-1);
    piano->apri(0, 0);
    const ui::Rettangolo client = mg->pannelloScheda->rettangoloClient();
    // The rectangles checked below are fixed numbers that reach x = 420 (15 + 405), so in a
    // narrower pane they could differ without the layout being wrong.
    ASSERT_GE(client.larghezza, 430) << "the pane is wide enough for the form's rows";
    const std::vector<ui::Rettangolo> r = disposizioneMarca(client.larghezza, client.altezza);
    EXPECT_EQ(mg->titolo->rettangolo(), r[MARCA_TITOLO]);
    EXPECT_EQ(mg->casellaNome->rettangolo(), (ui::Rettangolo{220, 85, 200, 20}));
    EXPECT_EQ(mg->caselleTrattamento[0]->rettangolo(), (ui::Rettangolo{120, 185, 200, 20}));
    EXPECT_EQ(mg->caselleTrattamento[3]->rettangolo(), (ui::Rettangolo{160, 310, 200, 20}));
    EXPECT_EQ(mg->casellaCondizioni->rettangolo(), (ui::Rettangolo{15, 385, 405, 100}));
    EXPECT_EQ(mg->titolo->testo(), traduci("COMMESSA") + " Pensilina");

    ASSERT_EQ(mg->elencoGrado->numeroVoci(), 4);
    EXPECT_EQ(mg->elencoGrado->testoVoce(0), "non definito");
    // The space after each hex escape belongs to the text and also ends the escape: the letter C
    // is a hex digit and would otherwise be read into it.
    EXPECT_EQ(mg->elencoGrado->testoVoce(3), "P3 (classe di corrosivit\xE0 C5I \x96 C5M - Im)");
    EXPECT_EQ(mg->elencoGrado->selezionato(), 3);
    piano->apri(1, 0);
    EXPECT_EQ(mg->elencoGrado->selezionato(), -1);
    // The choice goes straight into the record, with no other box to leave first, and marks the
    // job as changed.
    ui::prova::simulaScelta(mg->elencoGrado, 2);
    EXPECT_EQ(marcaDi(1)->getGrado(), 2);
    EXPECT_FALSE(cg->getCommessa()->salvata);
}

TEST_F(PianoCommessaGUITest, SchedaMarcaAbilitazioni) {
    struct Caso {
        const char* nome;
        int stato;
        bool saldato;
        // What is expected of the name box, of the specifications box, and of the grade,
        // conditions and treatment boxes together. The underscore keeps the flag apart from the
        // case's label, nome.
        bool nome_, specifiche, resto;
    };
    // A welded joint locks the name alone, while the archived state locks everything, welded or
    // not.
    const Caso casi[] = {
        {"state 1", 1, false, true, true, true},
        {"one joint welded", 1, true, false, true, true},
        // An archived job changes nothing: its marks' boxes are locked too.
        {"archived", 3, false, false, false, false},
        {"archived and welded", 3, true, false, false, false},
    };
    for (const Caso& c : casi) {
        // A fresh job for each row, so that the welded flag of one case cannot reach the next.
        apriPiccola(c.stato);
        // The joint is a3, which joins no positions, so a single welded joint anywhere in the mark
        // is enough to lock its name. The flag is set before apri because the boxes take their
        // state when the mark opens.
        marcaDi(0)->giunti->elemento(2)->saldato = c.saldato;
        piano->apri(0, 0);
        EXPECT_EQ(mg->casellaNome->abilitato(), c.nome_) << c.nome;
        EXPECT_EQ(mg->casellaSpecifiche->abilitato(), c.specifiche) << c.nome;
        EXPECT_EQ(mg->elencoGrado->abilitato(), c.resto) << c.nome;
        EXPECT_EQ(mg->casellaCondizioni->abilitato(), c.resto) << c.nome;
        for (ui::CasellaSpunta* t : mg->caselleTrattamento) EXPECT_EQ(t->abilitato(), c.resto) << c.nome;
    }
}

TEST_F(PianoCommessaGUITest, SchedaMarcaTrattamenti) {
    apriPiccola();
    Marca* A = marcaDi(0);
    // Two kinds of treatment are needed: one with a result, which must not vanish without a
    // question, and one with only its type, which may.
    Trattamento conDati;
    conDati.tipo = 0;
    conDati.esito = "Positivo";
    Trattamento zinco;
    zinco.tipo = 2;
    // Type 2 is there twice, on both sides of type 0, so that clearing its box shows both copies
    // going and the rest keeping its order.
    A->trattamenti = {zinco, conDati, zinco};
    piano->apri(0, 0);
    // The boxes are indexed by treatment type: types 2 and 0 are in the list and ticked, type 3 is
    // not.
    EXPECT_TRUE(mg->caselleTrattamento[2]->spuntata());
    EXPECT_TRUE(mg->caselleTrattamento[0]->spuntata());
    EXPECT_FALSE(mg->caselleTrattamento[3]->spuntata());
    EXPECT_EQ(mg->caselleTrattamento[0]->testo(), traduci("TRAT_TERM"));
    // Reads the types from the mark at each call, so the same lambda shows the list before and
    // after a click.
    auto tipi = [&] {
        std::vector<int> v;
        for (const Trattamento& t : A->trattamenti) v.push_back(t.tipo);
        return v;
    };

    // Ticking appends one; clearing removes every one of its type.
    ui::prova::simulaClic(mg->caselleTrattamento[3]);
    // The new one goes to the end: {2, 0, 2} becomes {2, 0, 2, 3}, and clearing type 2 further
    // down leaves {0, 3}.
    EXPECT_EQ(tipi(), (std::vector<int>{2, 0, 2, 3}));
    EXPECT_FALSE(cg->getCommessa()->salvata);
    // Put back to true so that the next false can come only from the click that follows.
    cg->getCommessa()->salvata = true;
    ui::prova::simulaClic(mg->caselleTrattamento[2]);
    EXPECT_EQ(tipi(), (std::vector<int>{0, 3}));
    EXPECT_FALSE(cg->getCommessa()->salvata);
    EXPECT_TRUE(dialoghi->domande.empty()) << "nothing to lose, nothing asked";

    // A treatment with a result: asked first; No ticks the box again.
    cg->getCommessa()->salvata = true;
    // The click has already cleared the box when the question comes, so a No has to tick it again
    // as well as leave the record and the saved flag alone.
    dialoghi->risposte = {Risposta::No};
    ui::prova::simulaClic(mg->caselleTrattamento[0]);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].pulsanti, ui::Pulsanti::SiNo);
    EXPECT_NE(dialoghi->domande[0].testo.find(traduci("OPERAZIONE_IRREVERS")), std::string::npos);
    EXPECT_TRUE(mg->caselleTrattamento[0]->spuntata());
    EXPECT_EQ(tipi(), (std::vector<int>{0, 3}));
    EXPECT_TRUE(cg->getCommessa()->salvata);
    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaClic(mg->caselleTrattamento[0]);
    EXPECT_EQ(tipi(), (std::vector<int>{3}));
    EXPECT_FALSE(cg->getCommessa()->salvata);
}

TEST_F(PianoCommessaGUITest, SchedaMarcaNomeConInvioETab) {
    apriPiccola();
    piano->apri(0, 0);
    ui::prova::simulaTesto(mg->casellaNome, "Trave");
    ui::prova::simulaTasto(mg->casellaNome, ui::tasto::Invio);
    // Lets the pending events run before the tree is read, since the new name reaches it by a
    // rebuild.
    ui::elaboraEventi();
    EXPECT_EQ(marcaDi(0)->getNome(), "Trave");
    // Node 0 of the vector is the job, so 1 is the first mark. Its value stays -2 after the
    // renaming because it comes from the mark's place and not from its name.
    EXPECT_EQ(nodi()[1], (std::pair<std::string, int>{"Trave", -2}));
    EXPECT_FALSE(cg->getCommessa()->salvata);
    EXPECT_TRUE(piano->pannelloAlbero->visibile());

    // The focus is put back on the box first, so the check shows that Tab moved it on to the first
    // treatment.
    ui::prova::simulaFuoco(mg->casellaNome);
    ui::prova::simulaTasto(mg->casellaNome, ui::tasto::Tab);
    EXPECT_TRUE(mg->caselleTrattamento[0]->haFuoco());
    EXPECT_EQ(mg->casellaNome->testo(), "Trave") << "Tab types nothing";
}

// ---------------------------------------------------------------- positions

TEST_F(PianoCommessaGUITest, SchedaPosizioneFormaENumeri) {
    apriPiccola();
    piano->apri(0, 0);
    // A position is looked up in the current mark, so the mark had to be opened on the line
    // before.
    piano->apri(0, 1);
    Posizione* p = piano->posizioneCorrente();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(pg->elencoForma->numeroVoci(), 2);
    EXPECT_EQ(pg->elencoForma->testoVoce(0), "P-piastra");
    EXPECT_EQ(pg->elencoForma->testoVoce(1), "T-tubo");
    EXPECT_EQ(pg->titolo->testo(), traduci("COMMESSA") + " Pensilina -> " + traduci("MARCA") + " A");

    // The form list commits nothing when it takes or loses the focus.
    ui::prova::simulaScelta(pg->elencoForma, 1);
    // The tube was chosen just above because the diameter box is disabled for a plate. A decimal
    // comma is accepted, and the stored number comes back with a point.
    ui::prova::simulaTesto(pg->casellaDiametro, "48,3");
    // Moving the focus away is what commits the box. The form list serves as the place to go
    // because taking the focus changes nothing there.
    ui::prova::simulaFuoco(pg->elencoForma);
    EXPECT_FLOAT_EQ(p->parametri->diametro1[0], 48.3f);
    EXPECT_EQ(pg->casellaDiametro->testo(), "48.3");

    struct Caso {
        const char* testo;
        // After a refused text this is the value from the row before: "2.5e1" leaves the 0 stored
        // for the empty box, and the last four rows leave the 8. Changing the order of the rows
        // changes these numbers.
        float memorizzato;
        const char* mostrato;
        bool errore;
    };
    const Caso casi[] = {{"12,5", 12.5f, "12.5", false},
                         {"", 0.0f, "0", false},
                         {"2.5e1", 0.0f, "0", true},
                         {"8", 8.0f, "8", false},
                         {"otto", 8.0f, "8", true},
                         {"1.5.2", 8.0f, "8", true},
                         {"-", 8.0f, "8", true},
                         {".", 8.0f, "8", true}};
    for (const Caso& c : casi) {
        dialoghi->domande.clear();
        // Set in each round, so that the flag tells whether this row alone changed the record.
        cg->getCommessa()->salvata = true;
        ui::prova::simulaTesto(pg->casellaSpessore, c.testo);
        ui::prova::simulaFuoco(pg->elencoForma);
        EXPECT_FLOAT_EQ(p->parametri->spessore1[0], c.memorizzato) << c.testo;
        EXPECT_EQ(pg->casellaSpessore->testo(), c.mostrato) << c.testo;
        // The flag is compared with errore itself: a refused text leaves the job saved, true with
        // true, and an accepted one makes it unsaved, false with false. This holds because each
        // accepted row stores a value other than the one before.
        EXPECT_EQ(cg->getCommessa()->salvata, c.errore) << c.testo;
        if (c.errore) {
            // Stops the test when the count is wrong, because the next line reads the first
            // message without checking.
            ASSERT_EQ(messaggiMostrati().size(), 1u) << c.testo;
            EXPECT_EQ(messaggiMostrati()[0], (std::pair<std::string, std::string>{
                                                  "Errore", traduci("QUESTO_DATO_UN NUMERO")}));
        } else {
            EXPECT_TRUE(messaggiMostrati().empty()) << c.testo;
        }
    }
    // The diameter refuses the same way and shows the stored value back.
    ui::prova::simulaTesto(pg->casellaDiametro, "48,3 mm");
    ui::prova::simulaFuoco(pg->elencoForma);
    EXPECT_FLOAT_EQ(p->parametri->diametro1[0], 48.3f);
    EXPECT_EQ(pg->casellaDiametro->testo(), "48.3");

    // The plate: the diameter 0, its box empty and disabled; the tube back.
    ui::prova::simulaScelta(pg->elencoForma, 0);
    EXPECT_EQ(p->parametri->forma1, "P");
    // Choosing the plate overwrites the stored diameter, so going back to the tube shows 0 and not
    // the earlier 48.3.
    EXPECT_FLOAT_EQ(p->parametri->diametro1[0], 0.0f);
    EXPECT_EQ(pg->casellaDiametro->testo(), "");
    EXPECT_FALSE(pg->casellaDiametro->abilitato());
    ui::prova::simulaScelta(pg->elencoForma, 1);
    EXPECT_EQ(pg->casellaDiametro->testo(), "0");
    EXPECT_TRUE(pg->casellaDiametro->abilitato());
}

TEST_F(PianoCommessaGUITest, SchedaPosizioneMaterialeDalCatalogo) {
    // A reference to the program's own catalogue and not a copy, so the reordering further down is
    // what the position editor sees when it opens again.
    AnagraficaMatBase& catalogo = *core->gestoreAnagrafiche->anagraficaMatBase;
    // The test picks entry 2, which needs at least three materials.
    ASSERT_GE(catalogo.numeroMateriali(), 3);
    apriPiccola();
    piano->apri(0, 0);
    piano->apri(1, 1);
    Posizione* p = piano->posizioneCorrente();
    ASSERT_EQ(pg->elencoMateriale->numeroVoci(), catalogo.numeroMateriali());
    EXPECT_EQ(pg->elencoMateriale->testoVoce(2), catalogo.getNormaMateriale(2) + " " + catalogo.getNomeMateriale(2));
    ui::prova::simulaScelta(pg->elencoMateriale, 2);
    // One choice fills several fields of the position from the same catalogue row: its id, the
    // material type in the parameters and the impact strength, which also shows in its box.
    EXPECT_EQ(p->id_MB_mediatore, catalogo.getId(2));
    EXPECT_EQ(p->parametri->tipoMateriale1, catalogo.getRelazioneCodice287(2));
    EXPECT_EQ(p->getResistenzaImpatto(), catalogo.getResRottura(2));
    EXPECT_EQ(pg->casellaResistenza->testo(), catalogo.getResRottura(2));
    // Copied before the lists are turned round, since getId(2) will then name another material.
    const std::string id = catalogo.getId(2);

    // The catalogue in another order: the position finds its entry by id.
    for (auto* lista : {&catalogo.id, &catalogo.relazioneCodice287, &catalogo.normaMateriale,
                        &catalogo.nomeMateriale, &catalogo.resRottura, &catalogo.resilienza})
        std::reverse(lista->begin(), lista->end());
    // Opening the position again is what makes the editor look its material up in the new order.
    piano->apri(1, 1);
    // Turning n entries round moves index 2 to n - 1 - 2, which is n - 3: with 10 materials, entry
    // 2 becomes entry 7. The six lists are turned together so that one index still means one
    // material in all of them.
    const int atteso = catalogo.numeroMateriali() - 3;
    EXPECT_EQ(pg->elencoMateriale->selezionato(), atteso);
    EXPECT_EQ(catalogo.getId(atteso), id);
}

TEST_F(PianoCommessaGUITest, SchedaPosizioneBloccata) {
    // A2 is used by a1 and a2, A3 by a2; A1 is freed of a1 and a fourth
    // position added, so that no joint uses either.
    struct Caso {
        const char* nome;
        int stato;
        // Welds a2, the joint that uses both A2 and A3.
        bool saldatoA2;
        // Index in mark A after the addition below: 0 is A1, 1 is A2 and 3 is the added position.
        int posizione;
        bool abilitata;
    };
    // The last row separates position from mark: a2 is welded in A, but A1 belongs to no joint by
    // then, so it stays editable. The welded joint locks the positions it uses and not the whole
    // mark.
    const Caso casi[] = {
        {"unused position, archived job", 3, false, 3, false},  // an archived job changes nothing
        {"used, none welded, state 2", 2, false, 1, true},
        {"used, archived", 3, false, 1, false},
        {"used by a welded joint, state 0", 0, true, 1, false},
        {"another position of the mark, welded joint elsewhere", 0, true, 0, true},
    };
    for (const Caso& c : casi) {
        apriPiccola(c.stato);
        Marca* A = marcaDi(0);
        auto* libera = new Posizione(A->posizioni.get());
        A->posizioni->aggiungi(libera);
        A->giunti->elemento(1)->saldato = c.saldatoA2;
        // A1 was used by a1 alone, so dropping it there leaves it without any joint.
        A->giunti->elemento(0)->posizione1 = nullptr;
        piano->apri(0, 0);
        piano->apri(c.posizione, 1);
        // The element type is written out because the boxes and lists are of different classes and
        // the compiler cannot deduce a common one from them. The diameter box is among them, so
        // the rows expecting true also need a new position not to start as a plate, which would
        // disable it.
        for (ui::Widget* w : std::initializer_list<ui::Widget*>{pg->casellaNome, pg->casellaResistenza,
                                                                pg->elencoForma, pg->elencoMateriale,
                                                                pg->casellaSpessore, pg->casellaDiametro})
            EXPECT_EQ(w->abilitato(), c.abilitata) << c.nome;
    }
}

TEST_F(PianoCommessaGUITest, ListaPosizioni) {
    apriPiccola();
    piano->apri(0, 0);
    EXPECT_EQ(righeLista(), (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_EQ(lp->grigliaPosizioni->titoloColonna(0), traduci("POSIZ"));
    // Rows count from 0, so 2 is A3. The choice in the grid does the same as opening the position
    // by its index.
    ui::prova::simulaSelezione(lp->grigliaPosizioni, 2);
    EXPECT_EQ(piano->posizioneCorrente(), marcaDi(0)->posizioni->elemento(2));
    EXPECT_TRUE(pg->visibile());
    EXPECT_EQ(pg->casellaNome->testo(), "A3");

    ui::prova::simulaTesto(pg->casellaNome, "Piastra di base");
    // Leaving the name box stores the text, and the row in the list must follow without the mark
    // being opened again.
    ui::prova::simulaFuoco(pg->casellaSpessore);
    EXPECT_EQ(righeLista(), (std::vector<std::string>{"A1", "A2", "Piastra di base"}));
    EXPECT_FALSE(cg->getCommessa()->salvata);

    // Here -2 is an index outside the marks and therefore opens none; it is not the tree value -2,
    // which is the first mark.
    piano->apri(-2, 0);
    EXPECT_FALSE(lp->visibile());
}

// ---------------------------------------------------------------- toolbar

TEST_F(PianoCommessaGUITest, PulsantiAggiungiEDuplica) {
    apriPiccola();
    Commessa* c = cg->getCommessa();
    Marca* B = marcaDi(1);

    // A joint of the second mark opens by a flat index counting A's three.
    piano->apri(1, 0);
    ui::prova::simulaComando(cg->barraStrumenti, 10);
    // The size is asserted before elemento(2) is read, so that a joint that was not added stops
    // the test here.
    ASSERT_EQ(B->giunti->dimensione(), 3u);
    EXPECT_EQ(piano->giuntoCorrente(), B->giunti->elemento(2));
    EXPECT_TRUE(gg->visibile());
    // The new joint is the last node, with value 3 + 2 = 5: A's three joints, then index 2 in B.
    EXPECT_EQ(nodi().back().second, 5);
    EXPECT_FALSE(c->salvata);

    // The adding left the job unsaved, so the flag is raised again to see what the duplicate does
    // by itself.
    c->salvata = true;
    ui::prova::simulaComando(cg->barraStrumenti, 12);  // duplicate the joint
    ASSERT_EQ(B->giunti->dimensione(), 4u);
    EXPECT_EQ(piano->giuntoCorrente(), B->giunti->elemento(3));
    // The copy must get a name of its own, or the two joints could not be told apart in the tree.
    EXPECT_NE(B->giunti->elemento(3)->getNome(), B->giunti->elemento(2)->getNome());
    EXPECT_FALSE(c->salvata);

    // A position while a joint is current: the joint is no longer current.
    c->salvata = true;
    ui::prova::simulaComando(cg->barraStrumenti, 7);
    ASSERT_EQ(B->posizioni->dimensione(), 3);
    EXPECT_EQ(piano->posizioneCorrente(), B->posizioni->elemento(2));
    EXPECT_EQ(piano->giuntoCorrente(), nullptr);
    EXPECT_EQ(righeLista().size(), 3u);
    EXPECT_FALSE(c->salvata);
    ui::prova::simulaComando(cg->barraStrumenti, 9);  // duplicate the position
    ASSERT_EQ(B->posizioni->dimensione(), 4);
    EXPECT_EQ(piano->posizioneCorrente(), B->posizioni->elemento(3));
    const std::vector<std::string> nomi = nomiPosizioni(B);
    // A set drops repeated names, so four left out of four positions means that no two are equal.
    EXPECT_EQ(std::set<std::string>(nomi.begin(), nomi.end()).size(), 4u) << "names stay unique";

    // Marks: a new one and a copy become current, last in the tree.
    ui::prova::simulaComando(cg->barraStrumenti, 4);
    ASSERT_EQ(c->marche->dimensione(), 3u);
    EXPECT_EQ(piano->marcaCorrente(), marcaDi(2));
    EXPECT_EQ(piano->posizioneCorrente(), nullptr);
    // The copy is made of the current mark, which was the new, empty one; opening A first gives
    // the copy three joints to carry.
    piano->apri(0, 0);
    ui::prova::simulaComando(cg->barraStrumenti, 6);
    ASSERT_EQ(c->marche->dimensione(), 4u);
    EXPECT_EQ(piano->marcaCorrente(), marcaDi(3));
    EXPECT_EQ(marcaDi(3)->giunti->dimensione(), 3u);
    // Four from the end is the copy's own node, before its three joints. It is the mark at index
    // 3, so its value is -2 - 3 = -5.
    EXPECT_EQ(nodi()[nodi().size() - 4].second, -5) << "the copy's node and its three joints close the tree";
    // Adding and duplicating lose nothing, so neither asks for a confirmation.
    EXPECT_TRUE(dialoghi->domande.empty());
}

TEST_F(PianoCommessaGUITest, PulsantiElimina) {
    apriPiccola();
    Commessa* c = cg->getCommessa();
    Marca* A = marcaDi(0);
    Marca* B = marcaDi(1);
    // b1 of the other mark names a position of A too: it is not looked at.
    B->giunti->elemento(1)->posizione1 = A->posizioni->elemento(1);

    struct Caso {
        const char* nome;
        int pulsante;
        const char* chiave;
        const char* oggetto;
    };
    piano->apri(0, 0);
    piano->apri(1, 1);  // A2
    // Kept to compare after the removal, when the mark's list no longer leads to it.
    Posizione* A2 = piano->posizioneCorrente();

    // No changes nothing.
    dialoghi->risposte = {Risposta::No};
    ui::prova::simulaComando(cg->barraStrumenti, 8);
    EXPECT_EQ(A->posizioni->dimensione(), 3);
    EXPECT_EQ(piano->posizioneCorrente(), A2);
    EXPECT_TRUE(c->salvata);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Conferma eliminazione"));
    // The question about a position uses the same key as the one about a joint, and the name in
    // quotes is what tells them apart.
    EXPECT_EQ(dialoghi->domande[0].testo,
              traduci("CANC_GIUNTO") + " 'A2'?\n " + traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(dialoghi->domande[0].icona, ui::Icona::Domanda);

    // Yes: A2 leaves its mark and the joints of that mark only.
    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaComando(cg->barraStrumenti, 8);
    EXPECT_EQ(nomiPosizioni(A), (std::vector<std::string>{"A1", "A3"}));
    // a1 joined A1 and A2 and loses its second position; a2 joined A2 and A3 and loses its first.
    // A3 moves up to index 1 in the mark, yet a2 still points to it, since joints hold pointers
    // and not indexes.
    EXPECT_EQ(A->giunti->elemento(0)->posizione2, nullptr);
    EXPECT_EQ(A->giunti->elemento(1)->posizione1, nullptr);
    EXPECT_EQ(A->giunti->elemento(1)->posizione2, A->posizioni->elemento(1));
    // The joint of B was made to name A2 before the deletion and still does, so the clearing goes
    // through the joints of the position's own mark and no further.
    EXPECT_EQ(B->giunti->elemento(1)->posizione1, A2);
    EXPECT_EQ(A2->getNome(), "A2") << "a removed position stays readable";
    EXPECT_EQ(piano->marcaCorrente(), A);
    EXPECT_EQ(piano->posizioneCorrente(), nullptr);
    EXPECT_FALSE(c->salvata);

    // A joint: asked with its own name; the mark stays current.
    c->salvata = true;
    dialoghi->domande.clear();
    // Flat index 1 is a2, since A's joints come first in the count.
    piano->apri(1, 2);  // a2
    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaComando(cg->barraStrumenti, 11);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("CANC_GIUNTO") + " 'a2'?\n " + traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(nomiGiunti(A), (std::vector<std::string>{"a1", "a3"}));
    EXPECT_EQ(piano->marcaCorrente(), A);
    EXPECT_EQ(piano->giuntoCorrente(), nullptr);
    EXPECT_FALSE(c->salvata);

    // The mark: nothing current, only button 4 of the plan's left.
    c->salvata = true;
    dialoghi->domande.clear();
    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaComando(cg->barraStrumenti, 5);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("CANC_MARCA") + " 'A'?\n " + traduci("OPERAZIONE_IRREVERS"));
    ASSERT_EQ(c->marche->dimensione(), 1u);
    // With A gone, B moves to index 0, so marcaDi(0) now means the other mark.
    EXPECT_EQ(marcaDi(0), B);
    EXPECT_EQ(piano->marcaCorrente(), nullptr);
    EXPECT_EQ(pulsantiPiano(), (std::set<int>{4}));
    EXPECT_FALSE(c->salvata);
    // Four nodes remain: the job, B and its two joints b1 and b2.
    EXPECT_EQ(nodi().size(), 4u);
    // A key without a translation would show up with its underscore, so the check looks for that
    // character in the text.
    for (const std::string& testo : {traduci("CANC_GIUNTO"), traduci("CANC_MARCA")})
        EXPECT_TRUE(testo.find('_') == std::string::npos) << "no Italian text: " << testo;
}

// An archived job changes nothing: on the plan page the toolbar adds,
// deletes and duplicates no mark, position or joint, whatever is current; a
// command that comes anyway is refused with the state's message, and the
// job's Salva writes the job as it was. The state list still moves the job
// back, and the buttons follow it at once.
TEST_F(PianoCommessaGUITest, UnaCommessaArchiviataNonPerdeNullaDallaToolbar) {
    Commessa* c = apriPiccola(3);
    marcaDi(0)->giunti->elemento(1)->saldato = true;  // a2, welded
    ASSERT_TRUE(c->salva());
    // Kept as a copy, because the job is read back by it from what was saved once the commands
    // have run.
    const std::string id = c->getId();
    core->gestoreMessaggi->svuota();
    dialoghi->domande.clear();

    // The order counts: the mark comes first because the position is looked up in it, and the
    // joint last so that the checks after the loop find it current.
    const std::pair<int, int> correnti[] = {{0, 0}, {1, 1}, {1, 2}};  // mark A, position A2, joint a2
    for (const auto& [indice, tipo] : correnti) {
        piano->apri(indice, tipo);
        EXPECT_EQ(pulsantiPiano(), (std::set<int>{})) << tipo;
    }
    // Proves that a mark and a joint are current, so the buttons are off because of the state and
    // not because there is nothing to act on.
    ASSERT_NE(piano->marcaCorrente(), nullptr);
    ASSERT_NE(piano->giuntoCorrente(), nullptr);

    // The refusal says which states allow the change: any but archived.
    const std::string rifiuto = rifiutoPerStato("1110");
    // Each with the record it works on current: the mark, a position, a joint.
    const std::pair<void (CommessaGUI::*)(), int> comandi[] = {
        {&CommessaGUI::onAggiungiMarca, 0},    {&CommessaGUI::onEliminaMarca, 0},
        {&CommessaGUI::onDuplicaMarca, 0},     {&CommessaGUI::onAggiungiPosizione, 0},
        {&CommessaGUI::onEliminaPosizione, 1}, {&CommessaGUI::onDuplicaPosizione, 1},
        {&CommessaGUI::onAggiungiGiunto, 0},   {&CommessaGUI::onEliminaGiunto, 2},
        {&CommessaGUI::onDuplicaGiunto, 2}};
    for (const auto& [comando, tipo] : comandi) {
        piano->apri(0, 0);
        // Index 1 gives A2 for type 1 and a2 for type 2. For type 0 the mark opened on the line
        // before is enough.
        if (tipo > 0) piano->apri(1, tipo);
        // A Yes stands ready so that a deletion that asked instead of refusing would go through,
        // and the counts below would show it.
        dialoghi->risposte = {Risposta::Si};
        // Called through a local pointer: GCC's vptr check, on a member
        // pointer called on a fixture member, checks the wrong address.
        CommessaGUI* finestra = cg;
        (finestra->*comando)();
        // Exactly one dialog: the refusal comes without a confirmation before it.
        ASSERT_EQ(dialoghi->domande.size(), 1u);
        EXPECT_EQ(dialoghi->domande[0].titolo + " | " + dialoghi->domande[0].testo, rifiuto);
        EXPECT_EQ(dialoghi->domande[0].icona, ui::Icona::Errore);
        dialoghi->domande.clear();
        EXPECT_EQ(c->marche->dimensione(), 2u);
        EXPECT_EQ(nomiPosizioni(marcaDi(0)), (std::vector<std::string>{"A1", "A2", "A3"}));
        EXPECT_EQ(nomiGiunti(marcaDi(0)), (std::vector<std::string>{"a1", "a2", "a3"}));
        EXPECT_TRUE(c->salvata);
    }

    ui::prova::simulaComando(cg->barraStrumenti, 1);  // Salva
    // Read back from what was saved and not from the open window, so it shows what the save really
    // wrote.
    const std::unique_ptr<Commessa> letta = rileggi(id);
    ASSERT_NE(letta, nullptr);
    EXPECT_EQ(letta->getStato(), 3);
    ASSERT_EQ(letta->marche->dimensione(), 2u);
    EXPECT_EQ(nomiGiunti(letta->marche->elemento(0)), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(nomiPosizioni(letta->marche->elemento(0)), (std::vector<std::string>{"A1", "A2", "A3"}));

    // Back to recording: the plan's buttons are there again.
    cg->mostraPagina(PAGINA_COPERTINA);
    // The change of state asks for a confirmation, and the Yes has to be there before the choice
    // is made.
    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaScelta(cg->copertina->sceltaStato, 1);
    ui::elaboraEventi();
    ASSERT_EQ(cg->getCommessa()->getStato(), 1);
    cg->mostraPagina(PAGINA_PIANO);
    piano->apri(0, 0);
    // The same buttons as for any current mark, where the archived job had none, not even button
    // 4.
    EXPECT_EQ(pulsantiPiano(), (std::set<int>{4, 5, 6, 7, 10}));
}

// ---------------------------------------------------------------- trace

TEST_F(PianoCommessaGUITest, TracciaDaEtichettaCE) {
    // A saved job with marks 1 and 2.
    auto c = std::make_unique<Commessa>(core->listaCommessa);
    c->setNome("Scala");
    c->setDataInizio(stringaInData("10/03/2014"));
    marca(*c, "Ringhiera", {"R1"}, {});
    marca(*c, "Gradino", {"S1"}, {});
    ASSERT_TRUE(c->salva());
    core->gestoreMessaggi->svuota();  // the save's warnings (positions without joints)
    const std::string id = c->getId();
    // The second mark is the one searched for, so that opening the first by default would not pass
    // for finding it.
    const std::string idMarca = c->marche->elemento(1)->getId();
    ASSERT_FALSE(idMarca.empty());
    // The job in memory is dropped, so the trace can only find it among the saved ones; id and
    // idMarca are copies and outlive it.
    c.reset();

    FinestraTraccia* t = finestra->finestraTraccia;
    // Runs one search from start to end: opens the window from the menu, checks that the code and
    // result of the search before are gone, then types and clicks. The dialogs are cleared after
    // the opening, so those counted later come from the search.
    auto cerca = [&](const std::string& codice) {
        ui::prova::simulaVoce(finestra->menu->sottomenu(2), 0);
        EXPECT_TRUE(t->visibile());
        EXPECT_EQ(t->casellaCodice->testo(), "");
        EXPECT_EQ(t->etichettaRisultato->testo(), "");
        dialoghi->domande.clear();
        ui::prova::simulaTesto(t->casellaCodice, codice);
        ui::prova::simulaClic(t->bottoneCerca);
    };

    struct Caso {
        std::string codice;
        bool resta;             // the window stays with "CodiceErratto!"
        const char* messaggio;  // the error shown, "" for none
        bool trovata;
    };
    // The job's id holds the year in its first four characters and the number from character 5 on;
    // character 4 between them is left out.
    const std::string anno = id.substr(0, 4), numero = id.substr(5);
    // A code without the mark's part keeps the window open, while a well-formed code that finds
    // nothing closes it and shows an error. A zero in front of the mark's id finds no mark, and
    // then the job is not opened either. The last row shows what is forgiven: spaces around the
    // code, a small m and a doubled underscore.
    const Caso casi[] = {
        {"M" + anno + "_" + numero, true, "", false},
        {"", true, "", false},
        {"X" + id + "_" + idMarca, false, "CODICE_NON_ESISTE_NEL_DATABASE", false},
        {"M1999_1_1", false, "NESSUNA_COMMESSA_RINTRAC_COMP", false},
        {"M" + id + "_0" + idMarca, false, "NESSUNA_COMP_RINTRAC_COMMESSA", false},
        {"  m" + anno + "__" + numero + "_" + idMarca + " ", false, "", true},
    };
    for (const Caso& k : casi) {
        // Closes the job left by the row before, so that an open job after the search can only
        // come from the trace.
        cg->setCommessa(nullptr);
        cerca(k.codice);
        EXPECT_EQ(t->visibile(), k.resta) << k.codice;
        EXPECT_EQ(t->etichettaRisultato->testo(), k.resta ? traduci("CodiceErratto!") : "") << k.codice;
        // Looks at the first character of the text, so the branch runs for the rows that name a
        // message key.
        if (*k.messaggio) {
            ASSERT_EQ(messaggiMostrati().size(), 1u) << k.codice;
            EXPECT_EQ(messaggiMostrati()[0],
                      (std::pair<std::string, std::string>{traduci("Errore"), traduci(k.messaggio)}));
        } else {
            EXPECT_TRUE(messaggiMostrati().empty()) << k.codice;
        }
        ASSERT_EQ(cg->getCommessa() != nullptr, k.trovata) << k.codice;
        if (k.trovata) {
            EXPECT_EQ(cg->getCommessa()->getId(), id);
            // "Gradino" is the mark whose id was in the code, and it opens on the plan page
            // without any further step.
            EXPECT_EQ(piano->marcaCorrente()->getNome(), "Gradino");
            EXPECT_EQ(cg->paginaCorrente(), PAGINA_PIANO);
            EXPECT_TRUE(piano->visibile());
            EXPECT_TRUE(mg->visibile());
            EXPECT_TRUE(mg->pannelloScheda->visibile());
        }
    }

    // A wrong prefix keeps the open job; cancelling its save question keeps
    // it too, and no mark of it opens.
    Commessa* aperta = cg->getCommessa();
    // The last row of the table left the job open, which is what the wrong prefix must not
    // disturb.
    cerca("X" + id + "_" + idMarca);
    EXPECT_EQ(cg->getCommessa(), aperta);
    aperta->salvata = false;
    // Leaves no mark current, so that a mark found current after the cancelled search would have
    // been opened by it.
    piano->apri(-2, 0);
    // The job is unsaved, so switching to the traced one asks first, even though it is the same
    // job; Annulla stops there.
    dialoghi->risposte = {Risposta::Annulla};
    cerca("M" + id + "_" + idMarca);
    EXPECT_EQ(cg->getCommessa(), aperta);
    EXPECT_EQ(piano->marcaCorrente(), nullptr);
    EXPECT_FALSE(t->visibile());

    // The close box only hides it.
    ui::prova::simulaVoce(finestra->menu->sottomenu(2), 0);
    // The window object lives on after closing, so t stays valid and the menu shows the same
    // window again.
    ui::prova::simulaChiusura(t);
    EXPECT_FALSE(t->visibile());
    ui::prova::simulaVoce(finestra->menu->sottomenu(2), 0);
    EXPECT_TRUE(t->visibile());
}

}  // namespace

// Leaving a box whose text the tree shows rebuilds the tree as the mouse
// goes down on it: one click on another mark or joint still opens what was
// clicked, the text typed stays with the record it was typed for, and the
// next toolbar command acts on the record clicked.
TEST_F(PianoCommessaGUITest, UnClicNellAlberoDopoUnaModificaApreCioCheSiECliccato) {
    // The case that edits a joint clicks on joint nodes, which have no place on screen while their
    // mark is closed.
    core->setImpostazione("alberiCommessaAperte", "1");  // the joints in view
    apriPiccola();
    // Clicks at a point on the screen instead of selecting the node, because the focus leaving the
    // edited box in the middle of the click is what is being tested. An assertion that fails here
    // returns from the lambda and not from the test.
    auto clicNodo = [&](int valore) {
        const ui::Rettangolo r = piano->albero->rettangoloNodo(nodoConValore(valore));
        ASSERT_GT(r.larghezza, 0) << valore;
        // Eight pixels into the row and at half its height, so that the click falls on the row
        // itself.
        ui::prova::simulaClicMouse(piano->albero, {r.x + 8, r.y + r.altezza / 2});
    };
    struct Caso {
        const char* campo;
        int daAprire;  // tree value first opened
        int daCliccare;
        int marcaAttesa;
        const char* giuntoAtteso;
    };
    // Each row opens one record, edits it and clicks a record of the other mark, so text stored in
    // the wrong place would show. In the last row 0 is a1 of A, and 4 is b2 of B at index 1.
    const Caso casi[] = {
        {"specifiche componente", -2, -3, 1, ""},
        {"nome della marca", -3, -2, 0, ""},
        {"nome del giunto", 0, 4, 1, "b2"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.campo);
        clicNodo(c.daAprire);
        ui::elaboraEventi();
        // The records being edited are kept, because after the click the current ones are others
        // and the typed text must be found in these.
        Marca* aperta = piano->marcaCorrente();
        Giunto* giuntoAperto = piano->giuntoCorrente();
        ASSERT_NE(aperta, nullptr);
        ui::Widget* casella = nullptr;
        const std::string testo = std::string("nuovo ") + c.campo;
        if (giuntoAperto != nullptr) {
            casella = gg->nome;
            // A real click gives the box the focus as a user would, so that the next click takes
            // it away.
            ui::prova::simulaClicMouse(casella, {10, 5});
            ui::prova::simulaTesto(gg->nome, testo);
        } else if (c.daAprire == -2) {
            casella = mg->casellaSpecifiche;
            ui::prova::simulaClicMouse(casella, {10, 5});
            ui::prova::simulaTesto(mg->casellaSpecifiche, testo);
        } else {
            casella = mg->casellaNome;
            ui::prova::simulaClicMouse(casella, {10, 5});
            ui::prova::simulaTesto(mg->casellaNome, testo);
        }
        // Kept only to compare addresses: the edit replaces the tree, so this pointer must not be
        // used once the click is done.
        const ui::Albero* primaDelClic = piano->albero;

        clicNodo(c.daCliccare);  // once
        ui::elaboraEventi();

        EXPECT_NE(piano->albero, primaDelClic) << "the edit rebuilt the tree";
        EXPECT_EQ(piano->marcaCorrente(), marcaDi(c.marcaAttesa));
        EXPECT_EQ(piano->giuntoCorrente() ? piano->giuntoCorrente()->getNome() : "", c.giuntoAtteso);
        // The rebuilt tree must also have the clicked node selected, and not the one that was
        // selected when the edit began.
        EXPECT_EQ(piano->albero->valore(piano->albero->selezionato()), c.daCliccare);
        if (giuntoAperto != nullptr)
            EXPECT_EQ(giuntoAperto->getNome(), testo);
        else if (c.daAprire == -2)
            EXPECT_EQ(aperta->getSpecificheComponente(), testo);
        else
            EXPECT_EQ(aperta->getNome(), testo);
        EXPECT_EQ(mg->casellaNome->testo(), piano->marcaCorrente()->getNome()) << "the card shows the mark clicked";

        // "Posizione +" adds to the mark clicked.
        Marca* cliccata = piano->marcaCorrente();
        const int posizioni = cliccata->posizioni->dimensione();
        ui::prova::simulaComando(cg->barraStrumenti, 7);
        EXPECT_EQ(cliccata->posizioni->dimensione(), posizioni + 1);
        EXPECT_EQ(righeLista().size(), static_cast<std::size_t>(posizioni + 1));
    }
}

// Boxes of the mark and position editors left as they were change nothing:
// the job stays saved and the tree is not built again.
TEST_F(PianoCommessaGUITest, UnaCasellaLasciataComEraNonCambiaNulla) {
    Commessa* c = apriPiccola();
    piano->apri(0, 0);
    // The tree's address tells whether it was built again, as a rebuild puts another object in its
    // place.
    const ui::Albero* albero = piano->albero;
    for (ui::Widget* casella : std::initializer_list<ui::Widget*>{mg->casellaNome, mg->casellaSpecifiche,
                                                                  mg->casellaCondizioni}) {
        // Each box takes the focus and gives it up to the page with its text untouched, which is
        // the moment an edit would be stored.
        ui::prova::simulaFuoco(casella);
        ui::prova::simulaFuoco(piano);
    }
    piano->apri(1, 1);
    ui::prova::simulaFuoco(pg->casellaNome);
    ui::prova::simulaFuoco(piano);
    // A rebuild may still be waiting among the events; without this line it would come after the
    // check and go unseen.
    ui::elaboraEventi();
    EXPECT_TRUE(c->salvata);
    EXPECT_EQ(piano->albero, albero);
}

// Right after a new mark: its name typed, then a click on "Specifiche
// componente" and the text typed for it go each to their own box, and
// a click on the tree while leaving the last one opens what was clicked.
TEST_F(PianoCommessaGUITest, DopoUnaNuovaMarcaIlTestoVaNellaCasellaCliccata) {
    core->setImpostazione("alberiCommessaAperte", "1");
    apriPiccola();
    ui::prova::simulaComando(cg->barraStrumenti, 4);
    // The rebuild that follows the new mark has to be over before the boxes are clicked, or the
    // test would start from a tree about to change.
    ui::elaboraEventi();
    Marca* nuova = piano->marcaCorrente();
    ASSERT_EQ(nuova, marcaDi(2));
    ui::prova::simulaClicMouse(mg->casellaNome, {10, 5});
    ui::prova::simulaTesto(mg->casellaNome, "T1 - Trave principale");
    ui::prova::simulaClicMouse(mg->casellaSpecifiche, {10, 5});
    // Names no box: the keys go to whatever has the focus, so the text proves that the click
    // before really moved it to the specifications.
    ui::prova::simulaDigitazione("HEA 200");
    // Taken after the name was stored, because the row must be measured in the tree now on screen.
    const ui::Rettangolo a = piano->albero->rettangoloNodo(nodoConValore(-2));
    ui::prova::simulaClicMouse(piano->albero, {a.x + 8, a.y + a.altezza / 2});
    ui::elaboraEventi();
    EXPECT_EQ(nuova->getNome(), "T1 - Trave principale");
    EXPECT_EQ(nuova->getSpecificheComponente(), "HEA 200");
    EXPECT_EQ(piano->marcaCorrente(), marcaDi(0));
}

// A job of many marks: the tree lays out only the rows under open marks and
// draws only those in sight, and behaves as a small one. Each mark made
// visible in turn leaves the last one in sight; a click on the row drawn
// there opens that mark; a closed mark opened shows its joints, and a click
// on one opens it; a name edited shows in the tree rebuilt, and the tree
// after a save opens the same records.
TEST_F(PianoCommessaGUITest, UnAlberoDiMoltiNodiApreCioCheMostraDopoModificheESalvataggio) {
    // One position and two joints for each mark give 1 + 3 * 120 = 361 nodes with the job's own,
    // far more than fit in the pane.
    const int numeroMarche = 120;
    auto c = std::make_unique<Commessa>(core->listaCommessa);
    c->setNome("Capannone");
    c->setDataInizio(stringaInData("10/03/2014"));
    for (int i = 0; i < numeroMarche; ++i) {
        const std::string n = std::to_string(i);
        // The strings behind c_str() live until the end of this whole statement, long enough for
        // marca to name the joints from them. A G kept beyond it would point to freed text.
        marca(*c, "M" + n, {"P" + n}, {{("G" + n + "a").c_str(), 0, 0}, {("G" + n + "b").c_str(), 0, 0}});
    }
    ASSERT_TRUE(c->salva());
    const std::string id = c->getId();
    core->setImpostazione("alberiCommessaAperte", "1");
    // The job is opened as read back from storage and not as built, so the nodes come from what
    // was saved.
    ASSERT_TRUE(cg->setCommessa(rileggi(id)));
    cg->mostraPagina(PAGINA_PIANO);
    ui::elaboraEventi();
    ASSERT_EQ(piano->albero->numeroNodi(), 1 + 3 * numeroMarche);

    const int altezza = piano->albero->rettangolo().altezza;
    // A row counts as in sight when it has a height and lies wholly within the tree, so one cut
    // off at the top or bottom does not.
    const auto inVista = [&](int valore) {
        const ui::Rettangolo r = piano->albero->rettangoloNodo(nodoConValore(valore));
        return r.altezza > 0 && r.y >= 0 && r.basso() <= altezza;
    };
    // Refuses to click on a row out of sight, where the point would fall on something else, and
    // lets the events run so the caller can check at once.
    const auto clic = [&](int valore) {
        const ui::Rettangolo r = piano->albero->rettangoloNodo(nodoConValore(valore));
        ASSERT_TRUE(inVista(valore)) << valore;
        ui::prova::simulaClicMouse(piano->albero, {r.x + 8, r.y + r.altezza / 2});
        ui::elaboraEventi();
    };
    // The last mark has index 119, so its value is -2 - 119 = -121.
    const int ultima = -2 - (numeroMarche - 1);
    // 119 marks with two joints each come before the last one, so its first joint has the value
    // 238.
    EXPECT_TRUE(inVista(2 * (numeroMarche - 1))) << "the last mark's first joint, made visible last";
    EXPECT_FALSE(inVista(-2)) << "the first mark lies above the rows in sight";
    for (int m = 0; m < numeroMarche; ++m) EXPECT_TRUE(piano->albero->espanso(nodoConValore(-2 - m))) << m;
    clic(ultima);
    EXPECT_EQ(piano->marcaCorrente(), marcaDi(numeroMarche - 1));
    EXPECT_EQ(piano->albero->valore(piano->albero->selezionato()), ultima);

    // Marks closed: one opened shows its joints, and a click opens one.
    core->setImpostazione("alberiCommessaAperte", "0");
    // The open tree still has its marks expanded under the old setting; building it again closes
    // them.
    piano->aggiorna();
    ui::elaboraEventi();
    EXPECT_FALSE(piano->albero->espanso(nodoConValore(-3)));
    // Joint 2 is the first one of the second mark and has no row in sight while that mark is
    // closed.
    EXPECT_FALSE(inVista(2));
    piano->albero->espandi(nodoConValore(-3));
    ui::elaboraEventi();
    // Two joints belong to the first mark, so 3 is joint 3 - 2 = 1 of the second.
    clic(3);
    EXPECT_EQ(piano->giuntoCorrente(), marcaDi(1)->giunti->elemento(1));

    // The mark's name edited: the tree rebuilt shows it, and still opens
    // what is clicked.
    clic(-3);
    ASSERT_EQ(piano->marcaCorrente(), marcaDi(1));
    ui::prova::simulaClicMouse(mg->casellaNome, {10, 5});
    ui::prova::simulaTesto(mg->casellaNome, "Trave 1");
    // Giving the focus to the tree stores the name and rebuilds the tree, without a click that
    // would also open a record.
    ui::prova::simulaFuoco(piano->albero);
    ui::elaboraEventi();
    EXPECT_EQ(marcaDi(1)->getNome(), "Trave 1");
    EXPECT_EQ(piano->albero->testoNodo(nodoConValore(-3)), "Trave 1");
    clic(-2);
    EXPECT_EQ(piano->marcaCorrente(), marcaDi(0));

    // Saved from the toolbar: the window rebuilt, the tree whole and
    // answering as before.
    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaComando(cg->barraStrumenti, 1);
    ui::elaboraEventi();
    EXPECT_TRUE(cg->getCommessa()->salvata);
    cg->mostraPagina(PAGINA_PIANO);
    ui::elaboraEventi();
    ASSERT_EQ(piano->albero->numeroNodi(), 1 + 3 * numeroMarche);
    EXPECT_EQ(piano->albero->testoNodo(nodoConValore(-3)), "Trave 1");
    // The setting still keeps marks closed, so after the save the mark has to be expanded again
    // before its joint can be clicked.
    piano->albero->espandi(nodoConValore(-3));
    ui::elaboraEventi();
    clic(2);
    EXPECT_EQ(piano->giuntoCorrente(), marcaDi(1)->giunti->elemento(0));
    EXPECT_EQ(piano->giuntoCorrente()->getNome(), "G1a");
    // Read from storage, to show that the new name was written and not just kept in the window.
    EXPECT_EQ(rileggi(id)->marche->elemento(1)->getNome(), "Trave 1");
}
