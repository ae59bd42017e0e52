// The organisation chart window, offscreen, driven as a user would: the tree
// as drawn, the layout, the toolbar, the commands, the two cards and the
// employee picker, the dialogs answered by script.

#include "gui/ConFinestraTotale.h"

#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/personale/DipendenteGUI.h"
#include "gui/personale/FunzioneGUI.h"
#include "gui/personale/ListaDipendentiGUI.h"
#include "gui/personale/NodoOrganigrammaGUI.h"
#include "gui/personale/OrganigrammaGUI.h"
#include "gui/personale/decisioniOrganigramma.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "jobs/Commessa.h"
#include "welding/Qualifica.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "platform/ui/SchedaTab.h"
#include "platform/xml/XMLNode.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

using prova::ConFinestraTotale;
using ui::Rettangolo;

namespace {

using Elenco = std::vector<Dipendente*>;

// Fixture for the chart tests. SetUp opens the main window, brings its registers tab forward and
// keeps pointers to both sides, the widgets (registri, og) and the model (organigramma,
// aziendale). A test usually builds the chart in the model with funzione() and assumi(), calls
// og->aggiorna() to draw it, then acts through scegli() and comando() and compares widgets, model
// and the recorded dialogs. Dialog answers have to be queued in dialoghi->risposte before the
// action that asks.
class OrganigrammaGUITest : public ConFinestraTotale {
protected:
    // The order matters: the base prepares the environment, apri() opens the window, and only then
    // can the pointers be taken from finestra and core.
    void SetUp() override {
        ConFinestraTotale::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a fixture that is only half built.
        if (HasFatalFailure()) return;
        apri();
        registri = finestra->registrazioneSistemaGUI;
        // Brings the registers to the front, since the chart window lives inside them.
        finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
        og = registri->organigrammaGUI;
        organigramma = core->organigramma;
        aziendale = core->listaDipendenti;
        // Forgets whatever was asked while the window opened, so that tests can count questions
        // from zero.
        dialoghi->domande.clear();
    }

    // Builds one chart node straight in the model, below padre, and returns it so that calls can
    // be nested for deeper levels. Nothing is drawn until og->aggiorna(). Building this way leaves
    // organigramma->salvato true, which the tests of "nothing changed" rely on.
    NodoOrganigramma* funzione(NodoOrganigramma* padre, const std::string& nome, int categoria = 0,
                               const Elenco& dipendenti = {}) {
        NodoOrganigramma* n = padre->nuovoFiglio();
        n->getFunzione()->setNome(nome);
        n->getFunzione()->setCategoria(categoria);
        // Links the employee to the function only. The company list is not touched, so a test that
        // needs him there calls assumi() first.
        for (Dipendente* d : dipendenti) n->getFunzione()->dipendenti->aggiungi(d);
        return n;
    }
    // Creates an employee in the company list without linking him to a function. The names are set
    // separately, so two calls with the same names give two distinct employees.
    Dipendente* assumi(const std::string& cognome, const std::string& nome) {
        Dipendente* d = aziendale->nuovoDipendente();
        d->setCognome(cognome);
        d->setNome(nome);
        return d;
    }
    NodoOrganigramma* radice() const { return organigramma->getRadice(); }

    // The tree's node that carries the value.
    int nodoAlbero(int valore) const {
        // Tree nodes are numbered from 1, while the values they carry start at -1 for the root and
        // go on from 0 in pre-order for the rows below it. With two functions under the root, the
        // second one has value 1.
        for (int n = 1; n <= og->albero->numeroNodi(); ++n)
            if (og->albero->valore(n) == valore) return n;
        // 0 is no node, as the numbering starts at 1. It is also what genitoreDi() gives for the
        // root.
        return 0;
    }
    // The value is looked up at each call because a rebuild replaces the tree, and a node number
    // kept from before would belong to the old one.
    void scegli(int valore) { ui::prova::simulaSelezione(og->albero, nodoAlbero(valore)); }
    // Goes through the toolbar's command, so the window's own handler runs with its commits,
    // dialogs and refreshes.
    void comando(int id) { ui::prova::simulaComando(og->barra, id); }
    // The enabled state of buttons 0 to 6, as "1110000".
    std::string pulsanti() const {
        std::string s;
        // The position in the string is the button id: "1111010" has 0 to 3 and 5 enabled, so back
        // to the function (4) and delete employee (6) are off.
        for (int id = 0; id < NUMERO_PULSANTI_ORGANIGRAMMA; ++id) s += og->barra->pulsanteAbilitato(id) ? '1' : '0';
        return s;
    }
    // The cards are reached through og at each call, never stored by the fixture.
    FunzioneGUI* schedaFunzione() const { return og->nodoGUI->schedaFunzione; }
    DipendenteGUI* schedaDipendente() const { return og->nodoGUI->schedaDipendente; }
    ListaDipendentiGUI* picker() const { return og->listaDipendentiGUI; }
    // Node view, function card, employee card, picker: "1101".
    std::string visibili() const {
        std::string s;
        // The casts give the braces one common type. A list of pointers to different widget
        // classes would not compile in a range for.
        for (const ui::Widget* w : {static_cast<const ui::Widget*>(og->nodoGUI),
                                    static_cast<const ui::Widget*>(schedaFunzione()),
                                    static_cast<const ui::Widget*>(schedaDipendente()),
                                    static_cast<const ui::Widget*>(picker())})
            s += w->visibile() ? '1' : '0';
        return s;
    }
    // The text of column 0 for each row from top to bottom: surname, one space, name. An employee
    // with both names empty therefore reads as a single space.
    std::vector<std::string> righePicker() const {
        std::vector<std::string> r;
        for (int i = 0; i < picker()->griglia->numeroRighe(); ++i) r.push_back(picker()->griglia->cella(i, 0));
        return r;
    }

    // The tree against the chart: one row per node, labels and values as
    // the rows of the chart, every row drawn top to bottom in pre-order and
    // each level indented further than its parent.
    void verificaAlberoAperto() {
        // The expected rows are computed from the model by the function the window's code offers
        // for it, so this check proves that the tree agrees with those rows. Tests that care about
        // a particular label compare it with a literal as well.
        const std::vector<RigaAlberoOrganigramma> righe = righeAlberoOrganigramma(*organigramma);
        ui::Albero* a = og->albero;
        // Both sizes are asserted before the loop because it indexes nodiAlbero by row. A failure
        // here leaves this helper only, and the calling test goes on.
        ASSERT_EQ(a->numeroNodi(), static_cast<int>(righe.size()));
        ASSERT_EQ(og->nodiAlbero.size(), righe.size());
        for (int i = 0; i < static_cast<int>(righe.size()); ++i) {
            // nodiAlbero maps a chart row, counted from 0, to its tree node, counted from 1.
            const int n = og->nodiAlbero[static_cast<std::size_t>(i)];
            const RigaAlberoOrganigramma& riga = righe[static_cast<std::size_t>(i)];
            EXPECT_EQ(a->testoNodo(n), riga.testo) << i;
            EXPECT_EQ(a->valore(n), riga.valore) << i;
            // A negative parent marks the root row, which the tree reports as parent 0. For the
            // others the parent is a row index and has to go through nodiAlbero before it can be
            // compared with a node number.
            EXPECT_EQ(a->genitoreDi(n), riga.genitore < 0 ? 0 : og->nodiAlbero[static_cast<std::size_t>(riga.genitore)]) << i;
            const Rettangolo r = a->rettangoloNodo(n);
            EXPECT_GT(r.altezza, 0) << "row " << i << " not drawn";
            // The root has no row above it and no parent, so the three checks below do not apply
            // to it.
            if (i == 0) continue;
            // Starting at or below the bottom edge of the previous row proves both the pre-order
            // and that no two rows overlap.
            EXPECT_GE(r.y, a->rettangoloNodo(og->nodiAlbero[static_cast<std::size_t>(i - 1)]).basso()) << i;
            EXPECT_GT(r.x, a->rettangoloNodo(a->genitoreDi(n)).x) << i;
            // Asked of the parent, so a leaf is never required to be expanded.
            EXPECT_TRUE(a->espanso(a->genitoreDi(n))) << i;
        }
    }

    // Plain pointers filled by SetUp and not owned here. The tree is deliberately not among them:
    // refreshes, saves and name edits replace og->albero, so it is read through og each time.
    RegistrazioneSistemaGUI* registri = nullptr;
    OrganigrammaGUI* og = nullptr;
    Organigramma* organigramma = nullptr;
    ListaDipendenti* aziendale = nullptr;
};

// ---------------------------------------------------------------- the chart as drawn

TEST_F(OrganigrammaGUITest, TheRegistersHoldTheChartAsTabZeroShownAfterEveryRefresh) {
    EXPECT_EQ(registri->vista(RegistrazioneSistemaGUI::ORGANIGRAMMA), og);
    // Moves away from the chart first, so that the refresh has to bring tab 0 back instead of
    // finding it already selected.
    registri->selezionaScheda(2);
    registri->aggiorna();
    EXPECT_TRUE(og->visibile());
    EXPECT_EQ(registri->getSchede()->selezionata(), 0);
}

// With no function in the chart the tree still has its root row, whose label is fixed and whose
// value is -1.
TEST_F(OrganigrammaGUITest, AnEmptyChartIsTheRootRowAlone) {
    ASSERT_EQ(og->albero->numeroNodi(), 1);
    EXPECT_EQ(og->albero->testoNodo(1), "organigramma");
    EXPECT_EQ(og->albero->valore(1), -1);
    EXPECT_GT(og->albero->rettangoloNodo(1).altezza, 0);
    const ui::StileAlbero stile = og->albero->stile();
    EXPECT_TRUE(stile.pulsanti && stile.linee && stile.lineeRadice);
    // After a refresh only the toolbar and the tree are visible.
    EXPECT_EQ(visibili().substr(0, 1) + visibili().substr(3), "00");
}

// Nine rows with branches of different depth, so that the check meets a row following a deeper
// one: "Acquisti" comes right after "Saldatori MAG", two levels further in.
TEST_F(OrganigrammaGUITest, AChartOfFourLevelsShowsFullyOpenAfterARefresh) {
    NodoOrganigramma* a = funzione(radice(), "Direzione");
    // The byte E0 is the accented a in ISO-8859-1, the encoding the chart's XML declares, so the
    // label also covers a character outside ASCII.
    NodoOrganigramma* a1 = funzione(a, "Qualit\xE0");
    funzione(funzione(a1, "Saldatura"), "Saldatori MAG");
    funzione(a, "Acquisti");
    funzione(radice(), "Officina");
    funzione(funzione(radice(), "Collaudo"), "Controlli");
    og->aggiorna();
    verificaAlberoAperto();
    // Pre-order by hand: the root is 0, "Direzione" 1, its child 2, "Saldatura" 3 and "Saldatori
    // MAG" 4.
    EXPECT_EQ(og->albero->testoNodo(og->nodiAlbero[4]), "Saldatori MAG");
}

// ---------------------------------------------------------------- layout

TEST_F(OrganigrammaGUITest, PanelsBelowTheToolbarBandAndCardsByTheRowPlacer) {
    // The outer size is set before the refresh, so the window is built at known numbers. Of 1000
    // by 700 the chart gets 980 by 660: 10 pixels are left at each side, 30 above and 10 below.
    registri->posiziona(0, 0, 1000, 700);
    registri->aggiorna();
    ASSERT_EQ(og->rettangolo(), (Rettangolo{10, 30, 980, 660}));
    // The bar chooses its own height, so it is read from the bar and only bounded. It must not
    // exceed 50, where the panels begin, or it would cover them.
    const int altezzaBarra = og->barra->rettangolo().altezza;
    EXPECT_EQ(og->barra->rettangolo(), (Rettangolo{0, 0, 980, altezzaBarra}));
    EXPECT_GT(altezzaBarra, 24);
    EXPECT_LE(altezzaBarra, 50);
    EXPECT_EQ(og->contenitoreAlbero->rettangolo(), (Rettangolo{0, 50, 284, 359}));
    EXPECT_EQ(og->albero->rettangolo(), (Rettangolo{0, 0, 284, 359}));
    // The view starts 10 pixels after the tree's right edge (284 + 10 = 294) and reaches the
    // window's edge (294 + 686 = 980). Its height is what the 50 pixel band leaves: 660 - 50 =
    // 610.
    EXPECT_EQ(og->nodoGUI->rettangolo(), (Rettangolo{294, 50, 686, 610}));
    // The tree ends at 50 + 359 = 409 and the picker starts at 422, 13 pixels lower, ending at 659
    // of 660.
    EXPECT_EQ(picker()->rettangolo(), (Rettangolo{0, 422, 284, 237}));

    // The cards can only be measured once shown, which takes a function to choose and an employee
    // in it to pick.
    Dipendente* rossi = assumi("Rossi", "Mario");
    funzione(radice(), "Saldatura", 3, {rossi});
    og->aggiorna();
    scegli(0);
    FunzioneGUI* f = schedaFunzione();
    EXPECT_EQ(f->rettangolo(), (Rettangolo{0, 0, 686, 610}));
    EXPECT_EQ(f->intestazione->rettangolo(), (Rettangolo{5, 5, 200, 30}));
    // The frame is 20 pixels narrower and 60 lower than the card: 686 - 20 = 666 and 610 - 60 =
    // 550.
    EXPECT_EQ(f->riquadro->rettangolo(), (Rettangolo{5, 40, 666, 550}));
    EXPECT_EQ(f->etichettaNome->rettangolo(), (Rettangolo{15, 85, 120, 20}));
    EXPECT_EQ(f->testoNome->rettangolo(), (Rettangolo{140, 85, 200, 20}));
    EXPECT_EQ(f->etichettaCategoria->rettangolo(), (Rettangolo{15, 110, 120, 20}));
    EXPECT_EQ(f->comboCategoria->rettangolo().x, 140);
    EXPECT_EQ(f->comboCategoria->rettangolo().y, 110);
    // The picker's grid over the whole picker, its column 10 pixels short.
    EXPECT_EQ(picker()->griglia->rettangolo(), (Rettangolo{0, 0, 284, 237}));
    EXPECT_EQ(picker()->griglia->larghezzaColonna(0), 274);

    // Choosing the picker's row swaps the function card for the employee card, which is the one
    // measured from here on.
    ui::prova::simulaSelezione(picker()->griglia, 0);
    DipendenteGUI* d = schedaDipendente();
    EXPECT_EQ(d->rettangolo(), (Rettangolo{0, 0, 686, 610}));
    EXPECT_EQ(d->testoNome->rettangolo(), (Rettangolo{220, 85, 200, 20}));
    EXPECT_EQ(d->testoCognome->rettangolo(), (Rettangolo{220, 110, 200, 20}));
    // The grid keeps its indent of 30 here, because 30 + 500 = 530 fits in a card 686 wide.
    EXPECT_EQ(d->grigliaValide->rettangolo(), (Rettangolo{30, 160, 500, 200}));
    EXPECT_EQ(d->etichettaScadute->rettangolo(), (Rettangolo{15, 365, 200, 20}));
    EXPECT_EQ(d->grigliaScadute->rettangolo(), (Rettangolo{30, 390, 500, 100}));
    // The two columns fill the grid exactly: 300 + 200 = 500.
    EXPECT_EQ(d->grigliaValide->larghezzaColonna(0), 300);
    EXPECT_EQ(d->grigliaValide->larghezzaColonna(1), 200);
    EXPECT_EQ(d->grigliaValide->titoloColonna(0), "nome_qualifica");
    EXPECT_EQ(d->grigliaScadute->titoloColonna(1), "scadenza");

    // A node view 511 pixels wide puts each grid at the start of a row.
    registri->posiziona(0, 0, 750, 700);
    registri->aggiorna();
    // The refresh cleared the choice, so function and employee are chosen again before the card is
    // measured.
    scegli(0);
    ui::prova::simulaSelezione(picker()->griglia, 0);
    EXPECT_EQ(og->nodoGUI->rettangolo().larghezza, 511);
    // With 511 pixels the indented grid no longer fits (30 + 500 = 530), so it wraps to x 5, one
    // row of 25 pixels further down: 160 becomes 185. The second grid wraps too and carries both
    // shifts, 390 + 50 = 440.
    EXPECT_EQ(schedaDipendente()->grigliaValide->rettangolo(), (Rettangolo{5, 185, 500, 200}));
    EXPECT_EQ(schedaDipendente()->grigliaScadute->rettangolo(), (Rettangolo{5, 440, 500, 100}));
}

// The first layout is the wide one, with an employee on show, so the resize has to move widgets
// already placed and keep what they hold.
TEST_F(OrganigrammaGUITest, AChangeOfSizeLaysTheWindowAndItsCardsOutAgain) {
    Dipendente* rossi = assumi("Rossi", "Mario");
    funzione(radice(), "Saldatura", 3, {rossi});
    registri->posiziona(0, 0, 1000, 700);
    registri->aggiorna();
    scegli(0);
    ui::prova::simulaSelezione(picker()->griglia, 0);

    // As when the frame arrives late: the window is smaller, nothing is rebuilt.
    ui::Albero* albero = og->albero;
    // Sizes the chart window directly, without registri->aggiorna(), so only the resize handling
    // is at work.
    og->posiziona(10, 30, 730, 600);
    // The expected panels come from the layout function itself, given the same size. The fixed
    // numbers further down tie the result to real pixels: 600 - 50 = 550 for the height of the
    // view.
    const DisposizioneOrganigramma d = disposizioneOrganigramma(730, 600);
    // The same tree object as before shows that a resize moves the widgets and does not rebuild
    // them.
    EXPECT_EQ(og->albero, albero);
    EXPECT_EQ(og->barra->rettangolo().larghezza, 730);
    EXPECT_EQ(og->contenitoreAlbero->rettangolo(), d.albero);
    EXPECT_EQ(og->albero->rettangolo(), (Rettangolo{0, 0, d.albero.larghezza, d.albero.altezza}));
    EXPECT_EQ(og->nodoGUI->rettangolo(), d.vista);
    EXPECT_EQ(picker()->rettangolo(), d.elenco);
    EXPECT_EQ(picker()->griglia->rettangolo(), (Rettangolo{0, 0, d.elenco.larghezza, d.elenco.altezza}));
    EXPECT_EQ(schedaDipendente()->rettangolo(), (Rettangolo{0, 0, 511, 550}));
    // 511 pixels wide: each grid at the start of a row of its own.
    EXPECT_EQ(schedaDipendente()->grigliaValide->rettangolo(), (Rettangolo{5, 185, 500, 200}));
    EXPECT_EQ(schedaDipendente()->riquadro->rettangolo(), (Rettangolo{5, 40, 491, 490}));
    EXPECT_EQ(schedaFunzione()->riquadro->rettangolo(), (Rettangolo{5, 40, 491, 490}));
    // The card still holds the employee chosen before the resize.
    EXPECT_EQ(schedaDipendente()->dipendente, rossi);
}

// ---------------------------------------------------------------- toolbar

TEST_F(OrganigrammaGUITest, SevenButtonsAsGivenWithFiveSeparatorsBetweenTheGroups) {
    // One button as expected, listed in the order of the ids, so the index in the table is the id.
    struct Atteso {
        const char* testo;
        const char* suggerimento;
        int immagine;
    };
    const Atteso attesi[] = {{"Organ.", "Home organigramma", 0},     {"Organ.", "Salva organigramma", 1},
                             {"Funzione", "Aggiungi funzione", 2},   {"Funzione", "Elimina funzione", 4},
                             {"Funzione", "Torna alla funzione", 6}, {"Addetto", "Aggiungi addetto", 2},
                             {"Addetto", "Elimina addetto", 4}};
    ASSERT_EQ(og->barra->numeroPulsanti(), 7);
    for (int id = 0; id < 7; ++id) {
        EXPECT_EQ(og->barra->testoPulsante(id), attesi[id].testo) << id;
        EXPECT_EQ(og->barra->suggerimentoPulsante(id), attesi[id].suggerimento) << id;
        EXPECT_EQ(og->barra->immaginePulsante(id), attesi[id].immagine) << id;
    }
    // The elements in drawing order: a button's id, or -1 for a separator. Two runs of five
    // separate the groups 0 to 1, 2 to 4 and 5 to 6.
    EXPECT_EQ(og->barra->elementi(),
              (std::vector<int>{0, 1, -1, -1, -1, -1, -1, 2, 3, 4, -1, -1, -1, -1, -1, 5, 6}));
}

// Walks through the three states a user can reach. With no card only home, save and add function
// are on; a function card adds delete function and add employee; an employee card turns on the
// remaining two.
TEST_F(OrganigrammaGUITest, ButtonStatesFollowWhatTheCardsHold) {
    Dipendente* rossi = assumi("Rossi", "Mario");
    funzione(radice(), "Saldatura", 3, {rossi});
    og->aggiorna();
    EXPECT_EQ(pulsanti(), "1110000") << "after start";

    scegli(0);
    EXPECT_EQ(pulsanti(), "1111010") << "on a function";
    EXPECT_EQ(visibili(), "1101");

    scegli(-1);
    EXPECT_EQ(pulsanti(), "1110000") << "on the root";
    EXPECT_EQ(visibili().substr(0, 1) + visibili().substr(3), "00");

    scegli(0);
    ui::prova::simulaSelezione(picker()->griglia, 0);
    EXPECT_EQ(pulsanti(), "1111111") << "on an employee";
    EXPECT_EQ(visibili(), "1011");
    EXPECT_EQ(schedaDipendente()->dipendente, rossi);

    // A new function below the one on show, no employee on show any more.
    comando(PULSANTE_AGGIUNGI_FUNZIONE);
    EXPECT_EQ(pulsanti(), "1111010") << "after adding a function while an employee was shown";
    EXPECT_EQ(visibili(), "1101");
    ASSERT_EQ(radice()->getFiglio(0)->getNumeroFigli(), 1);
    // The new function went below "Saldatura", the function whose employee was on show, and the
    // view has moved on to it.
    EXPECT_EQ(og->nodoGUI->nodo, radice()->getFiglio(0)->getFiglio(0));

    comando(PULSANTE_ELIMINA_FUNZIONE);
    EXPECT_EQ(pulsanti(), "1110000") << "after deleting a function";
    EXPECT_EQ(visibili().substr(0, 1) + visibili().substr(3), "00");
    // After a delete the view holds the root and not the parent of the deleted function, so the
    // next function added would go to the top level.
    EXPECT_EQ(og->nodoGUI->nodo, radice());

    // "Saldatura" is again the only function and keeps value 0, since only its child was deleted.
    scegli(0);
    ui::prova::simulaSelezione(picker()->griglia, 0);
    comando(PULSANTE_TORNA_ALLA_FUNZIONE);
    EXPECT_EQ(pulsanti(), "1111010") << "back to the function";
    EXPECT_EQ(visibili(), "1101");
}

// ---------------------------------------------------------------- commands

TEST_F(OrganigrammaGUITest, AFunctionAddedRightAfterStartGoesBelowTheRoot) {
    // A precondition: if the chart were already marked unsaved, the check after the command would
    // prove nothing.
    ASSERT_TRUE(organigramma->salvato);
    comando(PULSANTE_AGGIUNGI_FUNZIONE);
    ASSERT_EQ(radice()->getNumeroFigli(), 1);
    const Funzione* nuova = radice()->getFiglio(0)->getFunzione();
    EXPECT_EQ(nuova->getNome(), "NUOVA_FUNZIONE");
    EXPECT_EQ(nuova->getCategoria(), 0);
    EXPECT_FALSE(organigramma->salvato);
    // Row 1 is the first row below the root. Node numbers are taken again through og, as the
    // command rebuilt the tree.
    EXPECT_EQ(og->albero->testoNodo(og->nodiAlbero[1]), "NUOVA_FUNZIONE");
    EXPECT_EQ(og->albero->genitoreDi(og->nodiAlbero[1]), og->nodiAlbero[0]);
    EXPECT_EQ(schedaFunzione()->funzione, nuova);
    EXPECT_EQ(schedaFunzione()->testoNome->testo(), "NUOVA_FUNZIONE");
    EXPECT_EQ(pulsanti(), "1111010");
    EXPECT_EQ(visibili(), "1101");
    EXPECT_TRUE(righePicker().empty());
    verificaAlberoAperto();

    // A second one goes below the first, on show.
    comando(PULSANTE_AGGIUNGI_FUNZIONE);
    EXPECT_EQ(radice()->getFiglio(0)->getNumeroFigli(), 1);
    verificaAlberoAperto();
    // Adding asks for no confirmation, unlike deleting.
    EXPECT_TRUE(dialoghi->domande.empty());
}

// One employee is linked only inside the subtree to delete, the other also in "Officina", which
// stays. That tells leaving the chart branch apart from leaving the company.
TEST_F(OrganigrammaGUITest, AFunctionIsDeletedWithItsSubtreeOnlyAfterYes) {
    Dipendente* soloSotto = assumi("Rossi", "Mario");
    Dipendente* condiviso = assumi("Verdi", "Anna");
    NodoOrganigramma* a = funzione(radice(), "Direzione", 1, {condiviso});
    funzione(a, "Qualit\xE0", 2, {soloSotto, condiviso});
    funzione(radice(), "Officina", 3, {condiviso});
    og->aggiorna();
    scegli(0);

    // The answer is queued before the command, because the dialog is asked and answered while the
    // command runs.
    dialoghi->risposte.push_back(ui::Risposta::No);
    comando(PULSANTE_ELIMINA_FUNZIONE);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    // A reference into the recorded questions. It is read before the second command, which records
    // another one.
    const ui::prova::DomandaRegistrata& domanda = dialoghi->domande[0];
    EXPECT_EQ(domanda.titolo, traduci("Conferma eliminazione"));
    EXPECT_EQ(domanda.testo, traduci("CANC_FUNZIONE") + " 'Direzione'?\n " + traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(domanda.pulsanti, ui::Pulsanti::SiNo);
    EXPECT_EQ(domanda.icona, ui::Icona::Domanda);
    // After No the chart, its saved flag and the card on show are as they were.
    EXPECT_EQ(radice()->getNumeroFigli(), 2);
    EXPECT_TRUE(organigramma->salvato);
    EXPECT_EQ(visibili(), "1101");

    dialoghi->risposte.push_back(ui::Risposta::Si);
    comando(PULSANTE_ELIMINA_FUNZIONE);
    ASSERT_EQ(radice()->getNumeroFigli(), 1);
    EXPECT_EQ(radice()->getFiglio(0)->getFunzione()->getNome(), "Officina");
    EXPECT_FALSE(organigramma->salvato);
    // Only the employee linked to the removed subtree alone leaves.
    EXPECT_EQ(aziendale->eliminati, Elenco{soloSotto});
    EXPECT_EQ(aziendale->dipendenti, Elenco{condiviso});
    // Picker and function card must let go of the deleted function, or they would keep pointing at
    // a node that has left the chart.
    EXPECT_EQ(picker()->lista, nullptr);
    EXPECT_EQ(schedaFunzione()->funzione, nullptr);
    verificaAlberoAperto();
}

// An employee belongs to the company list as long as some function links him. The test removes
// three: one never entered in the company, one still linked elsewhere, and one losing his last
// link.
TEST_F(OrganigrammaGUITest, EmployeesAddedAndRemovedLeaveTheCompanyOnlyWithTheirLastLink) {
    Dipendente* rossi = assumi("Rossi", "Mario");
    Dipendente* verdi = assumi("Verdi", "Anna");
    funzione(radice(), "Saldatura", 3, {rossi, verdi});
    funzione(radice(), "Collaudo", 4, {verdi});
    og->aggiorna();
    scegli(0);

    // Added: a blank employee on his card, linked to the function only.
    comando(PULSANTE_AGGIUNGI_ADDETTO);
    ListaDipendenti* saldatura = radice()->getFiglio(0)->getFunzione()->dipendenti.get();
    ASSERT_EQ(saldatura->getNumero(), 3u);
    // The new employee is appended, so after the two given he has index 2.
    Dipendente* nuovo = saldatura->getDipendente(2);
    // The id stays empty until the chart is saved; the save test sees it become "0".
    EXPECT_EQ(nuovo->getId(), "");
    EXPECT_EQ(schedaDipendente()->dipendente, nuovo);
    EXPECT_EQ(schedaDipendente()->testoCognome->testo(), "");
    EXPECT_EQ(visibili(), "1011");
    EXPECT_EQ(pulsanti(), "1111111");
    // Unlike the picker's own button, the toolbar command refreshes the rows at once. The last row
    // is the blank employee: empty surname, a space, empty name.
    EXPECT_EQ(righePicker(), (std::vector<std::string>{"Rossi Mario", "Verdi Anna", " "}));
    EXPECT_EQ(aziendale->getNumero(), 2u);
    EXPECT_FALSE(organigramma->salvato);

    // Removed again, never saved: the company list does not change.
    dialoghi->risposte.push_back(ui::Risposta::Si);
    comando(PULSANTE_ELIMINA_ADDETTO);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo,
              traduci("CANC_DIPENDENTE") + " ' ' ?\n " + traduci("OPERAZIONE_IRREVERS"));
    // The pointer to the function's list is still good here, since only employees were removed and
    // not the function that holds it.
    EXPECT_EQ(saldatura->dipendenti, (Elenco{rossi, verdi}));
    EXPECT_EQ(aziendale->getNumero(), 2u);
    EXPECT_TRUE(aziendale->eliminati.empty());
    EXPECT_EQ(visibili(), "1101");
    EXPECT_EQ(pulsanti(), "1111010");

    // Verdi is still in "Collaudo": he stays in the company.
    ui::prova::simulaSelezione(picker()->griglia, 1);
    dialoghi->risposte.push_back(ui::Risposta::Si);
    comando(PULSANTE_ELIMINA_ADDETTO);
    EXPECT_EQ(dialoghi->domande.back().testo,
              traduci("CANC_DIPENDENTE") + " 'Verdi Anna' ?\n " + traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(saldatura->dipendenti, Elenco{rossi});
    EXPECT_EQ(righePicker(), (std::vector<std::string>{"Rossi Mario"}));
    EXPECT_EQ(aziendale->dipendenti, (Elenco{rossi, verdi}));

    // No leaves nothing changed; Rossi's last link gone, he leaves.
    ui::prova::simulaSelezione(picker()->griglia, 0);
    dialoghi->risposte.push_back(ui::Risposta::No);
    comando(PULSANTE_ELIMINA_ADDETTO);
    EXPECT_EQ(saldatura->dipendenti, Elenco{rossi});
    EXPECT_EQ(schedaDipendente()->dipendente, rossi);
    dialoghi->risposte.push_back(ui::Risposta::Si);
    comando(PULSANTE_ELIMINA_ADDETTO);
    EXPECT_TRUE(saldatura->dipendenti.empty());
    EXPECT_EQ(aziendale->dipendenti, Elenco{verdi});
    // Rossi goes from the company's current employees to its removed ones, the list that gathers
    // those who have left.
    EXPECT_EQ(aziendale->eliminati, Elenco{rossi});
}

// Uses a new employee with a surname typed but not yet committed, so one save has to commit the
// box, give an id, enter him in the company, write the file and rebuild the tree.
TEST_F(OrganigrammaGUITest, SaveWritesConfirmsRebuildsTheTreeAndHidesTheView) {
    funzione(radice(), "Saldatura", 3);
    og->aggiorna();
    scegli(0);
    comando(PULSANTE_AGGIUNGI_ADDETTO);
    Dipendente* nuovo = schedaDipendente()->dipendente;
    // The text is only typed: focus never leaves the box, so the commit has to come from the save
    // command.
    ui::prova::simulaTesto(schedaDipendente()->testoCognome, "Bianchi");
    // Kept only to compare addresses. The save replaces the tree, so it is not to be used as a
    // widget afterwards.
    ui::Albero* prima = og->albero;

    comando(PULSANTE_SALVA);
    EXPECT_TRUE(organigramma->salvato);
    EXPECT_EQ(nuovo->getCognome(), "Bianchi");  // the box committed first
    EXPECT_EQ(nuovo->getId(), "0");
    EXPECT_EQ(aziendale->dipendenti, Elenco{nuovo});
    const std::string file = prova::leggiFile(core->gestoreXML->percorsoCompleto(true, "Organigramma.xml"));
    // The file refers to the employee by the id given during this same save, so the id has to be
    // assigned before the chart is written.
    EXPECT_NE(file.find("<idDip>0</idDip>"), std::string::npos);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("OK"));
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("ORG_SALVATO_CORRETTO"));
    EXPECT_NE(og->albero, prima);
    EXPECT_FALSE(og->nodoGUI->visibile());
    EXPECT_FALSE(picker()->visibile());
    verificaAlberoAperto();
}

// After a save no card is on show: nothing acts on the card last shown, a
// new function goes below the root, and boxes left unchanged or questions
// answered No leave the chart saved.
TEST_F(OrganigrammaGUITest, AfterASaveNoCardIsOnShowAndOnlyARealChangeMarksTheChart) {
    Dipendente* rossi = assumi("Rossi", "Mario");
    funzione(radice(), "Saldatura", 3, {rossi});
    og->aggiorna();
    scegli(0);
    ui::prova::simulaSelezione(picker()->griglia, 0);
    EXPECT_EQ(pulsanti(), "1111111");

    comando(PULSANTE_SALVA);
    ASSERT_TRUE(organigramma->salvato);
    EXPECT_EQ(visibili().substr(0, 1) + visibili().substr(3), "00");
    EXPECT_EQ(pulsanti(), "1110000");
    // Drops the save's own confirmation, so that the emptiness check below speaks only of the four
    // commands.
    dialoghi->domande.clear();
    for (int id : {PULSANTE_ELIMINA_FUNZIONE, PULSANTE_AGGIUNGI_ADDETTO, PULSANTE_ELIMINA_ADDETTO,
                   PULSANTE_TORNA_ALLA_FUNZIONE}) {
        // The buttons are disabled after a save, so they are switched on by hand to reach the
        // handlers, which have to check for themselves that a card is on show.
        og->barra->abilitaPulsante(id, true);  // as if a click came from elsewhere
        comando(id);
    }
    EXPECT_TRUE(dialoghi->domande.empty());
    EXPECT_TRUE(organigramma->salvato);
    EXPECT_EQ(radice()->getFiglio(0)->getFunzione()->dipendenti->dipendenti, Elenco{rossi});
    comando(PULSANTE_AGGIUNGI_FUNZIONE);
    // The chart had one function, so two children of the root and none below the first show where
    // the new one went.
    EXPECT_EQ(radice()->getNumeroFigli(), 2) << "below the root, not below the card last shown";
    EXPECT_EQ(radice()->getFiglio(0)->getNumeroFigli(), 0);

    comando(PULSANTE_SALVA);
    ASSERT_TRUE(organigramma->salvato);
    dialoghi->domande.clear();
    // The tree was rebuilt without a choice, so the function is chosen again. Value 0 is still
    // "Saldatura", the first child of the root.
    scegli(0);
    // Puts the focus in the name box, so that the command takes it away and runs the commit with
    // an unchanged text. That commit must not mark the chart.
    ui::prova::simulaFuoco(schedaFunzione()->testoNome);
    // Assigning replaces the whole script, so no answer left from an earlier step can be used by
    // mistake.
    dialoghi->risposte = {ui::Risposta::No};
    comando(PULSANTE_ELIMINA_FUNZIONE);
    ui::prova::simulaSelezione(picker()->griglia, 0);
    ui::prova::simulaFuoco(schedaDipendente()->testoCognome);
    dialoghi->risposte = {ui::Risposta::No};
    comando(PULSANTE_ELIMINA_ADDETTO);
    // Exactly one question for each delete; the size is asserted before the second is read.
    ASSERT_EQ(dialoghi->domande.size(), 2u);
    EXPECT_EQ(dialoghi->domande[1].testo,
              traduci("CANC_DIPENDENTE") + " 'Rossi Mario' ?\n " + traduci("OPERAZIONE_IRREVERS"));
    EXPECT_TRUE(organigramma->salvato);
}

// The failure is forced from outside, by making the path of the chart's file impossible to write.
TEST_F(OrganigrammaGUITest, ASaveThatWritesNothingShowsTheErrorAndLeavesTheChartUnsaved) {
    funzione(radice(), "Saldatura", 3);
    og->aggiorna();
    // Makes the chart unsaved first, so that a flag still false after the failed save means it was
    // left alone.
    comando(PULSANTE_AGGIUNGI_FUNZIONE);
    const std::string percorso = core->gestoreXML->percorsoCompleto(true, "Organigramma.xml");
    // mkdir fails when something already has that name, so an existing file is removed first. The
    // result is not checked, since there may be no file; the assertion on mkdir covers both cases.
    std::remove(percorso.c_str());
    // A directory in the file's place cannot be opened for writing, so the save has nowhere to
    // write.
    ASSERT_EQ(mkdir(percorso.c_str(), 0755), 0);
    ui::Albero* prima = og->albero;

    comando(PULSANTE_SALVA);
    EXPECT_FALSE(organigramma->salvato);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Errore"));
    // Position 0: the message opens with the translated text. The next line asks that the path
    // appears in it too.
    EXPECT_EQ(dialoghi->domande[0].testo.find(traduci("ORG_SALVATAGGIO_FALLITO")), 0u);
    EXPECT_NE(dialoghi->domande[0].testo.find(percorso), std::string::npos);
    // The tree is rebuilt after a failed save as well, and still shows the whole chart, the
    // unsaved function included.
    EXPECT_NE(og->albero, prima);
    verificaAlberoAperto();
    // The closing check still names the chart.
    EXPECT_NE(testoDomandaChiusura(finestra->statoSalvataggi(), *core->gestoreLingua)
                  .find(traduci("CHIUS_PR_ORG_NO_SALV")),
              std::string::npos);
}

// Follows the flag through a full round: saved at the start, unsaved after an addition, saved
// again.
TEST_F(OrganigrammaGUITest, TheClosingCheckNamesTheChartWhileItIsUnsaved) {
    // Computes the question afresh at each call. Position 0 asks for the chart's line to be the
    // first of the text, with its line end.
    const auto linea = [&] {
        return testoDomandaChiusura(finestra->statoSalvataggi(), *core->gestoreLingua)
                   .find(traduci("CHIUS_PR_ORG_NO_SALV") + "\n") == 0;
    };
    EXPECT_FALSE(linea());
    comando(PULSANTE_AGGIUNGI_FUNZIONE);
    EXPECT_TRUE(linea());
    comando(PULSANTE_SALVA);
    EXPECT_FALSE(linea());
}

TEST_F(OrganigrammaGUITest, ARowWithoutAFunctionCountsAsTheRoot) {
    const std::string percorso = core->gestoreXML->percorsoCompleto(true, "Organigramma.xml");
    // The outer figlio has children but no funzione element, which the window's commands never
    // produce, so the file is written by hand and loaded. In pre-order that row has value 0 and
    // "Sotto", inside it, value 1.
    prova::scriviFile(percorso,
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<radice><figli>"
                      "<figlio><figli><figlio><funzione><nome>Sotto</nome><categoria>3</categoria>"
                      "<dipendenti/></funzione><figli/></figlio></figli></figlio>"
                      "</figli></radice>");
    organigramma->carica();
    // Loading changes the model only. The refresh makes the tree follow before rows are chosen by
    // value.
    og->aggiorna();
    // A real function is chosen first, so there is a card and a picker list for the next choice to
    // clear.
    scegli(1);
    EXPECT_EQ(visibili(), "1101");
    scegli(0);
    EXPECT_EQ(visibili().substr(0, 1) + visibili().substr(3), "00");
    EXPECT_EQ(picker()->lista, nullptr);
    EXPECT_EQ(schedaFunzione()->funzione, nullptr);
    EXPECT_EQ(pulsanti(), "1110000");
    // A function added now goes below the root.
    comando(PULSANTE_AGGIUNGI_FUNZIONE);
    // The loaded row without a function and the new one: nothing was added below the row chosen.
    EXPECT_EQ(radice()->getNumeroFigli(), 2);
}

// ---------------------------------------------------------------- employee card

TEST_F(OrganigrammaGUITest, TheEmployeeCardSplitsQualificationsByEffectiveExpiry) {
    Dipendente* rossi = assumi("Rossi", "Mario");
    // Taken once, so that the dates set here and the text expected below start from the same
    // instant.
    const std::time_t adesso = std::time(nullptr);
    const std::time_t giorno = 24 * 3600;
    Qualifica scaduta;
    scaduta.tipoQualifica = Qualifica::ALTRA;
    scaduta.nomeAltraQualifica = "Patente";
    scaduta.scadenza = adesso - 30 * giorno;
    // A copy, so its own expiry is still 30 days in the past. Only the renewal, 400 days ahead,
    // can put it among the valid ones.
    Qualifica rinnovata = scaduta;
    rinnovata.nomeAltraQualifica = "Rinnovata";
    rinnovata.idRinnovi = {"2024_1"};
    rinnovata.scadenzeRinnovi = {adesso + 400 * giorno};
    // Its expiry is never set. The card lists it with the expired ones and leaves the date cell
    // empty.
    Qualifica senzaData;
    senzaData.tipoQualifica = Qualifica::COORDINATORE;
    rossi->qualifiche = {scaduta, rinnovata, senzaData};
    funzione(radice(), "Saldatura", 3, {rossi});
    og->aggiorna();
    scegli(0);
    ui::prova::simulaSelezione(picker()->griglia, 0);

    DipendenteGUI* d = schedaDipendente();
    EXPECT_EQ(d->testoNome->testo(), "Mario");
    EXPECT_EQ(d->testoCognome->testo(), "Rossi");
    // Three qualifications in, one valid and two not. Within a grid they keep the order they have
    // on the employee, so "Patente" comes before the one without a date.
    ASSERT_EQ(d->grigliaValide->numeroRighe(), 1);
    EXPECT_EQ(d->grigliaValide->cella(0, 0), "Q Rinnovata");
    // The date shown is that of the renewal, the one that decided the grid, and not the original
    // expiry.
    EXPECT_EQ(d->grigliaValide->cella(0, 1), dataInStringa(adesso + 400 * giorno, false, true));
    ASSERT_EQ(d->grigliaScadute->numeroRighe(), 2);
    EXPECT_EQ(d->grigliaScadute->cella(0, 0), "Q Patente");
    EXPECT_EQ(d->grigliaScadute->cella(0, 1).size(), 10u);  // dd/mm/yyyy
    EXPECT_EQ(d->grigliaScadute->cella(1, 0), "Q COOR");
    EXPECT_EQ(d->grigliaScadute->cella(1, 1), "");
    EXPECT_EQ(d->intestazione->testo(), traduci("ORGAN_AZIENDA"));
    EXPECT_EQ(d->riquadro->testo(), traduci("SCHEDA_ADDETTO"));
    EXPECT_EQ(d->etichettaValide->testo(), traduci("QUALIFICHE VALIDE"));
}

// Leaving either name box commits both names. If they match an employee in the company list, the
// function links that one in place of the one on the card; otherwise the employee on the card is
// renamed.
TEST_F(OrganigrammaGUITest, ANameEditRenamesLinksToALiveNamesakeOrDoesNothing) {
    Dipendente* rossi = assumi("Rossi", "Mario");
    funzione(radice(), "Saldatura", 3);
    og->aggiorna();
    scegli(0);
    ListaDipendenti* saldatura = radice()->getFiglio(0)->getFunzione()->dipendenti.get();
    comando(PULSANTE_AGGIUNGI_ADDETTO);
    Dipendente* nuovo = schedaDipendente()->dipendente;
    // Adding the employee marked the chart as changed. The flag is put back by hand so that the
    // next steps show which edit marks it.
    organigramma->salvato = true;
    DipendenteGUI* d = schedaDipendente();

    // Unchanged: nothing changes, nothing is shown.
    ui::prova::simulaFuoco(d->testoCognome);
    ui::prova::simulaFuoco(d->testoNome);
    EXPECT_TRUE(organigramma->salvato);
    EXPECT_TRUE(dialoghi->domande.empty());

    // A cognome while the nome is empty: a rename.
    ui::prova::simulaTesto(d->testoCognome, "Rossi");
    ui::prova::simulaFuoco(d->testoNome);
    EXPECT_EQ(nuovo->getCognome(), "Rossi");
    EXPECT_FALSE(organigramma->salvato);
    // "Rossi" with an empty name does not match Rossi Mario, so the link stays on the new
    // employee.
    EXPECT_EQ(saldatura->dipendenti, Elenco{nuovo});

    // Lower case finds nobody.
    ui::prova::simulaTesto(d->testoNome, "mario");
    // The comparison is case sensitive: "mario" is not "Mario", so this is one more rename.
    ui::prova::simulaFuoco(d->testoCognome);
    EXPECT_EQ(nuovo->getNome(), "mario");
    EXPECT_EQ(saldatura->dipendenti, Elenco{nuovo});

    // Both names of a live employee: the function links him instead.
    ui::prova::simulaTesto(d->testoNome, "Mario");
    ui::prova::simulaFuoco(d->testoCognome);
    // The link is replaced, not added: the function still has one employee, now the one from the
    // company.
    EXPECT_EQ(saldatura->dipendenti, Elenco{rossi});
    EXPECT_EQ(d->dipendente, rossi);
    // The employee no longer linked is still read here, so replacing the link must not destroy
    // him.
    EXPECT_EQ(nuovo->getNome(), "mario");  // the one left behind keeps his names
    EXPECT_EQ(d->testoNome->testo(), "Mario");
    EXPECT_EQ(pulsanti(), "1111111");
}

// ---------------------------------------------------------------- function card

TEST_F(OrganigrammaGUITest, AFunctionNameEditRebuildsTheTreeAndMovesToTheCategory) {
    funzione(radice(), "Saldatura", 3);
    funzione(radice(), "Collaudo", 4);
    og->aggiorna();
    scegli(0);
    FunzioneGUI* f = schedaFunzione();
    EXPECT_EQ(f->testoNome->testo(), "Saldatura");
    // The item index is the category itself, so "Saldatura", created with 3, selects item 3.
    EXPECT_EQ(f->comboCategoria->selezionato(), 3);
    ASSERT_EQ(f->comboCategoria->numeroVoci(), 5);
    const char* chiavi[] = {"Altro", "Direttore stabilimento", "Coordinatore giunto", "Saldatore",
                            "Collaudatore giunti"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f->comboCategoria->testoVoce(i), traduci(chiavi[i])) << i;
    EXPECT_EQ(f->riquadro->testo(), traduci("SCHEDA_FUNZIONE"));

    // Left as it was: nothing changes, the tree stays.
    ui::Albero* prima = og->albero;
    ui::prova::simulaFuoco(f->testoNome);
    // Moving the focus to the view makes the name box lose it, which is what triggers the commit.
    ui::prova::simulaFuoco(og->nodoGUI);
    EXPECT_TRUE(organigramma->salvato);
    EXPECT_EQ(og->albero, prima);

    ui::prova::simulaTesto(f->testoNome, "Saldatura MAG");
    ui::prova::simulaFuoco(og->nodoGUI);
    EXPECT_FALSE(organigramma->salvato);
    EXPECT_NE(og->albero, prima);
    // The focus was sent to the view, yet it ends on the category: a changed name moves it there
    // after the rebuild.
    EXPECT_TRUE(f->comboCategoria->haFuoco());
    EXPECT_EQ(radice()->getFiglio(0)->getFunzione()->getNome(), "Saldatura MAG");
    EXPECT_EQ(og->albero->testoNodo(og->nodiAlbero[1]), "Saldatura MAG");
    verificaAlberoAperto();

    // Leaving the box by a click on another row: the edit is kept, the
    // tree rebuilt under the click, and the row clicked is chosen.
    ui::prova::simulaTesto(f->testoNome, "Saldatura TIG");
    // Measured on the tree as it is before the click. The commit replaces that tree, and since the
    // rows keep their places the same point falls on the same function.
    const Rettangolo riga = og->albero->rettangoloNodo(nodoAlbero(1));
    ui::prova::simulaClicMouse(og->albero, {riga.x + 5, riga.y + riga.altezza / 2});
    // Lets the events still queued run before the outcome is read, so that the choice of the
    // clicked row has been carried out.
    ui::elaboraEventi();
    EXPECT_EQ(radice()->getFiglio(0)->getFunzione()->getNome(), "Saldatura TIG");
    EXPECT_EQ(og->albero->testoNodo(og->nodiAlbero[1]), "Saldatura TIG");
    EXPECT_EQ(og->albero->valore(og->albero->selezionato()), 1);
    // The card is the same widget as before, now holding the second function; the edit made to the
    // first was stored before the switch.
    EXPECT_EQ(schedaFunzione()->funzione, radice()->getFiglio(1)->getFunzione());
    EXPECT_EQ(f->testoNome->testo(), "Collaudo");
    EXPECT_TRUE(dialoghi->domande.empty());
}

// Categories with an item go from 0 to 4. 9 has none, so the list shows no selection, and the
// stored value changes only when the user picks an item.
TEST_F(OrganigrammaGUITest, TheCategoryIsTheItemIndexAndAnUnknownOneShowsNoItem) {
    NodoOrganigramma* n = funzione(radice(), "Fuori tabella", 9);
    og->aggiorna();
    scegli(0);
    FunzioneGUI* f = schedaFunzione();
    EXPECT_EQ(f->comboCategoria->selezionato(), -1);
    ui::Albero* prima = og->albero;
    ui::prova::simulaScelta(f->comboCategoria, 4);
    EXPECT_EQ(n->getFunzione()->getCategoria(), 4);
    EXPECT_FALSE(organigramma->salvato);
    // The rows show function names, not categories, so this edit has no reason to rebuild the
    // tree.
    EXPECT_EQ(og->albero, prima);  // the tree stays
    ui::prova::simulaScelta(f->comboCategoria, 2);
    EXPECT_EQ(n->getFunzione()->getCategoria(), 2);
    // No employee is linked to this function, and the list stays empty even now that its category
    // is 2.
    EXPECT_EQ(organigramma->getCoordinatori().size(), 0u);
}

// ---------------------------------------------------------------- picker

// The job window lists employees by name (inspectors, welders): a chart
// save rebuilds it, so the open job shows the names as saved.
TEST_F(OrganigrammaGUITest, SavingTheChartRebuildsTheOpenJobWindow) {
    Dipendente* verdi = assumi("Verdi", "Ada");
    Qualifica vt;
    // This qualification is what puts Verdi among the choices of sceltaControlloreVT; an employee
    // without it would leave the list empty and the test with nothing to see.
    vt.tipoQualifica = Qualifica::CONTROLLORE;
    vt.tipoControllo = 0;
    verdi->qualifiche.push_back(vt);
    CommessaGUI* cg = finestra->commessaGUI;
    ASSERT_TRUE(cg->setCommessa(std::make_unique<Commessa>(core->listaCommessa)));
    const Commessa* aperta = cg->getCommessa();
    // Comes back to the registers after the job has been opened, as the chart's toolbar is there.
    finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    ASSERT_EQ(cg->sceltaControlloreVT->numeroVoci(), 1);
    ASSERT_EQ(cg->sceltaControlloreVT->testoVoce(0), "Verdi Ada");

    // The name is changed in the model, past the card and its commit, so the flag is cleared by
    // hand on the next line.
    verdi->setCognome("Verdini");
    organigramma->salvato = false;
    comando(PULSANTE_SALVA);
    ASSERT_EQ(cg->sceltaControlloreVT->numeroVoci(), 1);
    EXPECT_EQ(cg->sceltaControlloreVT->testoVoce(0), "Verdini Ada");
    // The window was rebuilt around the same job object: the open job is kept, not loaded again.
    EXPECT_EQ(cg->getCommessa(), aperta);
}

// Two employees share both names, so a search by name could not tell them apart. The row index has
// to lead to the right one.
TEST_F(OrganigrammaGUITest, PickerRowsAreTheFunctionsEmployeesNamesakesApart) {
    Dipendente* primo = assumi("Rossi", "Mario");
    Dipendente* secondo = assumi("Rossi", "Mario");
    Dipendente* bianchi = assumi("Bianchi", "Luigi");
    funzione(radice(), "Saldatura", 3, {primo, bianchi, secondo});
    og->aggiorna();
    // Before a function is chosen the picker has its column but no rows.
    EXPECT_EQ(picker()->griglia->numeroRighe(), 0);
    EXPECT_EQ(picker()->griglia->titoloColonna(0), "Dipendente");
    // No function: neither the button nor a selection does anything.
    ui::prova::simulaClic(picker()->pulsanteAggiungi);
    EXPECT_TRUE(organigramma->salvato);

    scegli(0);
    EXPECT_EQ(righePicker(), (std::vector<std::string>{"Rossi Mario", "Bianchi Luigi", "Rossi Mario"}));
    // Rows follow the order of the function's list, so row 2 is the second Rossi and row 0 the
    // first.
    ui::prova::simulaSelezione(picker()->griglia, 2);
    EXPECT_EQ(schedaDipendente()->dipendente, secondo);
    ui::prova::simulaSelezione(picker()->griglia, 0);
    EXPECT_EQ(schedaDipendente()->dipendente, primo);

    // The button adds and opens the new employee's card; the rows follow at
    // the next refresh.
    EXPECT_EQ(picker()->pulsanteAggiungi->testo(), traduci("Aggiungi addetto"));
    // The button has no area and no tab stop, so neither mouse nor keyboard gets to it, but its
    // click handler still works when called.
    EXPECT_EQ(picker()->pulsanteAggiungi->rettangolo(), (Rettangolo{0, 0, 0, 0}));
    EXPECT_FALSE(picker()->pulsanteAggiungi->fermataTab());
    ui::prova::simulaClic(picker()->pulsanteAggiungi);
    ListaDipendenti* saldatura = radice()->getFiglio(0)->getFunzione()->dipendenti.get();
    ASSERT_EQ(saldatura->getNumero(), 4u);
    EXPECT_EQ(schedaDipendente()->dipendente, saldatura->getDipendente(3));
    EXPECT_EQ(visibili(), "1011");
    EXPECT_FALSE(organigramma->salvato);
    // Still the three rows drawn before, although the function now has four employees. The
    // toolbar's command, by contrast, refreshes the rows at once.
    EXPECT_EQ(picker()->griglia->numeroRighe(), 3);
}

// Needs no window: it reads the Italian language file next to the test executable. The other tests
// compare what is shown with traduci(), which proves that the right key is used but not that the
// file has a text for it.
TEST(TestiOrganigramma, EveryKeyOfTheChartWindowHasItsItalianText) {
    const XMLNode file =
        XMLNode::openFileHelper(prova::cartellaEseguibile() + "/lingue/IT/personale.ltsl", "Traduzione");
    std::vector<std::string> chiavi;
    for (int i = 0; i < file.nChildNode("voce"); ++i) {
        const XMLNode voce = file.getChildNode("voce", i);
        // Checks every entry of the file, also those not named in the list below.
        EXPECT_FALSE(voce.getText().empty()) << voce.getAttribute("codice");
        chiavi.push_back(voce.getAttribute("codice"));
    }
    // The list is kept by hand, so a key newly used by the chart window is covered only once it is
    // added here.
    for (const char* chiave :
         {"ORGAN_AZIENDA", "SCHEDA_FUNZIONE", "SCHEDA_ADDETTO", "nome", "cognome", "categoria",
          "QUALIFICHE VALIDE", "QUALIFICHE SCADUTE", "Altro", "Direttore stabilimento", "Coordinatore giunto",
          "Saldatore", "Collaudatore giunti", "Aggiungi addetto", "Conferma eliminazione", "CANC_FUNZIONE",
          "CANC_DIPENDENTE", "OPERAZIONE_IRREVERS", "ORG_SALVATO_CORRETTO", "ORG_SALVATAGGIO_FALLITO",
          "CF_ALTRO", "CF_DIRETTORE", "CF_COORDINATORE", "CF_SALDATORE", "CF_COLLAUDATORE"})
        EXPECT_NE(std::find(chiavi.begin(), chiavi.end(), chiave), chiavi.end()) << chiave;
}

}  // namespace
