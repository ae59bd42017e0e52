// The supplier register window and card, with real windows offscreen, and
// what they decide without a window: the questions, the toolbar's states,
// the dates a box takes and the card's layout.

#include "gui/ConFinestraTotale.h"

#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/comune/decisioniRegistri.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/fornitori/FornitoreGUI.h"
#include "gui/fornitori/ListaFornitoriGUI.h"
#include "gui/fornitori/decisioniFornitori.h"
#include "gui/materiali/GasGUI.h"
#include "gui/materiali/ListaGasGUI.h"
#include "gui/materiali/ListaMatAppGUI.h"
#include "gui/materiali/ListaMatBaseGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "gui/materiali/MatAppGUI.h"
#include "gui/materiali/MatBaseGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/qualita/NCGUI.h"
#include "jobs/Commessa.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/MatApp.h"
#include "materials/MatBase.h"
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
#include "platform/ui/Riquadro.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"
#include "support/Limiti.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"

#include <cstdio>
#include <sys/stat.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Testi = std::vector<std::string>;
using ui::Risposta;

// ---------------------------------------------------------------- without a window

TEST(DecisioniRegistri, QuestionsDatesAndToolbarStates) {
    // The name goes in quotes after the subject, each following part starts a new line with one
    // space, and the question mark is added here, so the texts passed in must not end with one.
    EXPECT_EQ(testoDomandaNonSalvato("Il fornitore", "Acciai Srl", "non salvato.", "Perse.", "Salvarlo"),
              "Il fornitore 'Acciai Srl' non salvato.\n Perse.\n Salvarlo?");
    // A row of a grid is asked about without a name, unlike a whole record.
    EXPECT_EQ(domandaEliminazioneRiga("Eliminare la specifica", "Irreversibile."),
              "Eliminare la specifica?\n Irreversibile.");

    struct Caso {
        const char* testo;
        bool presa;
    };
    // An empty box is accepted and means no date, but a single space is not empty and is refused.
    // One-digit days and months pass. "31/02/2015" has the right form but is no day of the
    // calendar, and "1/2/1899" is a real day refused for its year.
    const Caso date[] = {{"", true},           {"1/2/2015", true},   {"01/02/2015", true}, {"2015-02-01", false},
                         {"31/02/2015", false}, {"1/2/1899", false}, {"abc", false},      {" ", false}};
    for (const Caso& c : date) EXPECT_EQ(dataAccettabile(c.testo), c.presa) << c.testo;

    // Only Delete depends on there being a record; Home, Save and Add stay enabled with an empty
    // card.
    for (bool conRecord : {false, true}) {
        const StatoPulsantiRegistro s = statoPulsantiRegistro(conRecord);
        EXPECT_TRUE(s.home && s.salva && s.aggiungi);
        EXPECT_EQ(s.elimina, conRecord);
    }
    // What follows the last slash is kept, spaces included; a path without a folder comes back
    // unchanged.
    EXPECT_EQ(nomeDaPercorso("/home/qualita/Offerta 2015.pdf"), "Offerta 2015.pdf");
    EXPECT_EQ(nomeDaPercorso("solo.pdf"), "solo.pdf");
}

TEST(DecisioniFornitori, TheCardsRowsOnAWidePanelAndWrappingOnANarrowOne) {
    // At 700 the card has two columns, x 5 to 285 and x 345 to 625, which the two upper grids fill
    // exactly.
    const DisposizioneSchedaFornitore d = disposizioneSchedaFornitore(700);
    EXPECT_EQ(d.titolo, (ui::Rettangolo{5, 5, 500, 30}));
    EXPECT_EQ(d.casellaNome, (ui::Rettangolo{110, 40, 510, 20}));
    EXPECT_EQ(d.casellaDataFine, (ui::Rettangolo{420, 65, 200, 20}));
    EXPECT_EQ(d.casellaDescrizione, (ui::Rettangolo{110, 90, 510, 40}));
    EXPECT_EQ(d.etichettaSpecifiche, (ui::Rettangolo{5, 150, 280, 20}));
    EXPECT_EQ(d.etichettaDocumenti, (ui::Rettangolo{345, 150, 280, 20}));
    // Each entry row ends flush with the grid under it: 5 + 255 + 5 + 20 = 285 on the left, and
    // 345 + 80 + 5 + 170 + 5 + 20 = 625 on the right.
    EXPECT_EQ(d.casellaSpecifica, (ui::Rettangolo{5, 175, 255, 20}));
    EXPECT_EQ(d.aggiungiSpecifica, (ui::Rettangolo{265, 175, 20, 20}));
    EXPECT_EQ(d.carica, (ui::Rettangolo{345, 175, 80, 20}));
    EXPECT_EQ(d.etichettaFile, (ui::Rettangolo{430, 175, 170, 20}));
    EXPECT_EQ(d.aggiungiDocumento, (ui::Rettangolo{605, 175, 20, 20}));
    EXPECT_EQ(d.grigliaSpecifiche, (ui::Rettangolo{5, 200, 280, 150}));
    EXPECT_EQ(d.grigliaDocumenti, (ui::Rettangolo{345, 200, 280, 150}));
    EXPECT_EQ(d.suggerimento, (ui::Rettangolo{345, 355, 280, 20}));
    EXPECT_EQ(d.riquadro, (ui::Rettangolo{5, 380, 650, 170}));
    EXPECT_EQ(d.casellaAttivo, (ui::Rettangolo{20, 405, 500, 20}));
    EXPECT_EQ(d.grigliaNC, (ui::Rettangolo{20, 430, 280, 100}));
    EXPECT_EQ(d.grigliaDdt, (ui::Rettangolo{340, 430, 280, 100}));
    // The group box frames the flag and both lower grids.
    EXPECT_GE(d.riquadro.basso(), d.grigliaNC.basso());
    // The widest item is the group box, ending at 5 + 650 = 655, so 660 is still wide enough for
    // the same layout as 700.
    EXPECT_EQ(disposizioneSchedaFornitore(660).grigliaDdt, d.grigliaDdt);

    // Narrower, the cells that do not fit start rows of their own.
    const DisposizioneSchedaFornitore n = disposizioneSchedaFornitore(400);
    // On the first layout the box of the end date would end at 420 + 200 = 620, beyond 400, so it
    // drops 25 pixels to y 90 and restarts at x 110, under the name box.
    EXPECT_EQ(n.casellaDataFine, (ui::Rettangolo{110, 90, 200, 20}));
    EXPECT_EQ(n.casellaNome, (ui::Rettangolo{110, 40, 510, 20}));  // wider than the panel: left where it is
    // The right column, ending at 625, does not fit either: it moves to the left margin and below
    // the specifications.
    EXPECT_EQ(n.etichettaDocumenti.x, 5);
    EXPECT_GT(n.etichettaDocumenti.y, n.etichettaSpecifiche.y);
}

// ---------------------------------------------------------------- windows

class FornitoriGUITest : public prova::ConFinestraTotale {
protected:
    // Opens the register page of the suppliers and keeps the three objects the tests work on: the
    // list window, its card and the register behind them.
    void SetUp() override {
        ConFinestraTotale::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the window is used.
        if (HasFatalFailure()) return;
        apri();
        finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
        finestra->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::FORNITORI);
        lista = finestra->registrazioneSistemaGUI->listaFornitoriGUI;
        scheda = lista->editorFornitore;
        registro = core->listaFornitori;
        ui::elaboraEventi();
        dialoghi->domande.clear();
        // Replaces the opening of a document: the path asked for is recorded in aperti and the
        // answer is desktopApre, so no real viewer starts and a test can play a desktop that
        // fails.
        scheda->apriFile = [this](const std::string& percorso) {
            aperti.push_back(percorso);
            return desktopApre;
        };
    }

    // Suppliers written through the register, then the window refreshed.
    void conFornitori(const Testi& nomi) {
        // The order of the names gives the indexes the tests use later. Each supplier is saved on
        // its own, and a failed ASSERT here leaves this helper but not the test that called it.
        for (const std::string& nome : nomi) {
            auto f = registro->nuovoFornitore();
            f->setNome(nome);
            ASSERT_TRUE(f->salva());
        }
        // The messages of these saves are dropped, or the first command of the test would show
        // them.
        core->gestoreMessaggi->svuota();
        lista->aggiorna();
    }

    // Asked of the card each time and not kept: choosing a row, saving or going Home changes which
    // supplier the card holds, and the result is null when the card is empty.
    Fornitore* fornitore() const { return scheda->getFornitore(); }
    // The tree as shown, one "text=value" for each node, the root first with value -1 and then the
    // suppliers with their index.
    Testi righe() const {
        Testi r;
        for (int n = 1; n <= lista->albero->numeroNodi(); ++n)
            r.push_back(lista->albero->testoNodo(n) + "=" + std::to_string(lista->albero->valore(n)));
        return r;
    }
    void comando(int id) {
        ui::prova::simulaComando(lista->toolbar, id);
        ui::elaboraEventi();
    }
    bool abilitato(int id) const { return lista->toolbar->pulsanteAbilitato(id); }
    // A click on a row (-1: the root) that is not highlighted already: a
    // click there would choose nothing.
    void scegliRiga(int indice) {
        const int nodo = indice < 0 ? lista->radice : lista->elementi[static_cast<std::size_t>(indice)];
        EXPECT_NE(lista->albero->selezionato(), nodo) << "row " << indice << " is highlighted already";
        ui::prova::simulaSelezione(lista->albero, nodo);
        ui::elaboraEventi();
    }
    // The focus leaves for the specification grid, so the box commits.
    void lasciaFuoco() {
        ui::prova::simulaFuoco(scheda->grigliaSpecifiche);
        ui::elaboraEventi();
    }
    // Types and then moves the focus away, so the text is committed. Tests that want text still
    // being typed call simulaTesto alone.
    void scrivi(ui::CasellaTesto* casella, const std::string& testo) {
        ui::prova::simulaTesto(casella, testo);
        lasciaFuoco();
    }
    // With a negative row the key is sent without choosing a row first, which is how a test
    // presses a key on a grid with no selection.
    void tasto(ui::Griglia* griglia, int riga, int codice) {
        if (riga >= 0) ui::prova::simulaSelezione(griglia, riga);
        ui::prova::simulaTasto(griglia, codice);
        ui::elaboraEventi();
    }
    // A file on disk chosen with "CARICA", then added with "+".
    void allega(const std::string& nome, const std::string& contenuto = "pdf") {
        // The source is written in the test's own temporary folder and its path is put in the
        // answers of the file picker, which the click on "CARICA" then takes. A second call with
        // the same name overwrites the source, not the copy already taken by the card.
        const std::string sorgente = tmp.sotto(nome);
        prova::scriviFile(sorgente, contenuto);
        dialoghi->percorsi.push_back(sorgente);
        ui::prova::simulaClic(scheda->pulsanteCarica);
        ui::prova::simulaClic(scheda->pulsanteAggiungiDocumento);
        ui::elaboraEventi();
    }
    // Only the first column is read, which holds the specification text or the document name.
    Testi griglia(const ui::Griglia* g) const {
        Testi t;
        for (int r = 0; r < g->numeroRighe(); ++r) t.push_back(g->cella(r, 0));
        return t;
    }
    // The messages and questions since the last call, as "title: text".
    Testi mostrati() {
        // letti remembers how far the list was read, so each call returns only what is new, and a
        // call whose result is ignored just discards what came before. Entries of another kind,
        // such as the file picker, are passed over. Clearing domande after a call would leave
        // letti beyond the end and hide the next messages.
        Testi t;
        for (std::size_t i = letti; i < dialoghi->domande.size(); ++i)
            if (dialoghi->domande[i].tipo == ui::prova::DomandaRegistrata::Tipo::Messaggio)
                t.push_back(dialoghi->domande[i].titolo + ": " + dialoghi->domande[i].testo);
        letti = dialoghi->domande.size();
        return t;
    }
    // The question asked before leaving unsaved changes, in the form mostrati() gives it: title,
    // colon, text.
    std::string domandaLascia(const std::string& nome) const {
        return traduci("FORNIT_SALV_AN_SERR") + ": " + testoDomandaNonSalvato(*core->gestoreLingua, "FORNIT", nome);
    }
    std::string fileVivi() const { return prova::leggiFile(core->gestoreXML->getCartellaArchivio() + "/ListaFornitori.xml"); }
    std::string fileEliminati() const {
        return prova::leggiFile(core->gestoreXML->getCartellaArchivio() + "/ListaFornitoriEliminati.xml");
    }
    // Tells whether the closing check holds the given line as unsaved.
    bool haLinea(const std::string& chiave) const {
        for (const VoceChiusura& v : finestra->statoSalvataggi())
            if (v.chiave == chiave) return v.nonSalvato;
        // A missing line is reported as a failure of its own; returning false alone would let an
        // EXPECT_FALSE pass on a key that is not there.
        ADD_FAILURE() << "no line " << chiave;
        return false;
    }

    ListaFornitoriGUI* lista = nullptr;
    FornitoreGUI* scheda = nullptr;
    ListaFornitori* registro = nullptr;
    Testi aperti;
    // What the desktop answers when asked to open a document.
    bool desktopApre = true;
    // Index of the first recorded entry that mostrati() has not returned yet.
    std::size_t letti = 0;
};

TEST_F(FornitoriGUITest, AnEmptyRegisterShowsOnlyItsRootWithDeleteDisabled) {
    EXPECT_EQ(righe(), Testi{traduci("ListaFornitori") + "=-1"});
    // With no rows under it the root stays closed.
    EXPECT_FALSE(lista->albero->espanso(lista->radice));
    EXPECT_FALSE(scheda->visibile());
    EXPECT_TRUE(abilitato(ListaRecordGUI::HOME));
    EXPECT_TRUE(abilitato(ListaRecordGUI::SALVA));
    EXPECT_TRUE(abilitato(ListaRecordGUI::AGGIUNGI));
    EXPECT_FALSE(abilitato(ListaRecordGUI::ELIMINA));
    // Four buttons and no other entries: this toolbar has no Duplicate, unlike the one of the
    // gases.
    EXPECT_EQ(lista->toolbar->elementi(), (std::vector<int>{0, 1, 2, 3}));
    const char* suggerimenti[] = {"Home Fornitore", "Salva Fornitore", "Aggiungi Fornitore", "Elimina Fornitore"};
    const int immagini[] = {0, 1, 2, 4};
    for (int id = 0; id < 4; ++id) {
        // The four buttons share one text, so only the hint and the picture tell them apart.
        EXPECT_EQ(lista->toolbar->testoPulsante(id), "Fornitore");
        EXPECT_EQ(lista->toolbar->suggerimentoPulsante(id), suggerimenti[id]);
        EXPECT_EQ(lista->toolbar->immaginePulsante(id), immagini[id]);
    }
    EXPECT_TRUE(lista->albero->stile().lineeRadice);
    // Save and Delete with no supplier do nothing at all.
    comando(ListaRecordGUI::SALVA);
    comando(ListaRecordGUI::ELIMINA);
    EXPECT_TRUE(mostrati().empty());
}

TEST_F(FornitoriGUITest, AddListsTheNewSupplierLastAndSaveWritesItAndEmptiesTheCard) {
    conFornitori({"Acciai Srl"});
    // Add lists the supplier at once, before any save, under the default name and with the next
    // index.
    comando(ListaRecordGUI::AGGIUNGI);
    EXPECT_EQ(righe(), (Testi{traduci("ListaFornitori") + "=-1", "Acciai Srl=0", "NUOVO_FORNITORE=1"}));
    ASSERT_NE(fornitore(), nullptr);
    // The supplier written before holds Id 0, so the new one gets 1.
    EXPECT_EQ(fornitore()->getId(), "1");
    EXPECT_TRUE(scheda->visibile());
    EXPECT_TRUE(abilitato(ListaRecordGUI::ELIMINA));
    EXPECT_EQ(scheda->casellaNome->testo(), "NUOVO_FORNITORE");
    EXPECT_EQ(scheda->titolo->testo(), traduci("SCHEDA_Fornitore"));
    EXPECT_EQ(scheda->etichettaNome->testo(), traduci("nome_Fornit") + ":");
    EXPECT_EQ(scheda->grigliaNC->numeroColonne(), 2);
    EXPECT_EQ(scheda->grigliaNC->numeroRighe(), 0);
    EXPECT_EQ(scheda->grigliaDdt->numeroRighe(), 0);

    // The name being typed reaches the supplier before the save.
    ui::prova::simulaTesto(scheda->casellaNome, "Bulloneria Rossi");
    // No focus change comes before the command, so Save has to take the text from the box itself.
    comando(ListaRecordGUI::SALVA);
    // Here a save empties the card, so a test that goes on with the same supplier has to choose
    // its row again.
    EXPECT_EQ(fornitore(), nullptr);
    EXPECT_FALSE(scheda->visibile());
    EXPECT_FALSE(abilitato(ListaRecordGUI::ELIMINA));
    EXPECT_EQ(righe(), (Testi{traduci("ListaFornitori") + "=-1", "Acciai Srl=0", "Bulloneria Rossi=1"}));
    EXPECT_NE(fileVivi().find("<nome>Bulloneria Rossi</nome>"), std::string::npos);
    EXPECT_EQ(mostrati(), Testi{traduci("OK") + ": " + traduci("Fornitore_SALV_CORETTAMENTE")});
}

TEST_F(FornitoriGUITest, DeleteAsksByNameNoChangesNothingYesDropsTheSupplierWithoutAnotherQuestion) {
    conFornitori({"Acciai Srl", "Gas Tecnici"});
    scegliRiga(0);
    // A message already queued has to appear after the question even when the answer is No, hence
    // the two entries expected below.
    accoda("in coda");
    dialoghi->risposte = {Risposta::No};
    comando(ListaRecordGUI::ELIMINA);
    const Testi visti = mostrati();
    ASSERT_EQ(visti.size(), 2u);
    EXPECT_EQ(visti[0], traduci("Conferma eliminazione") + ": " + traduci("CANC_FORNITORE") + " 'Acciai Srl'?\n " +
                            traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(visti[1], "T: in coda");
    EXPECT_EQ(registro->getNumeroFornitori(), 2);
    EXPECT_EQ(fornitore()->getNome(), "Acciai Srl");

    // Unsaved changes do not bring the leave question after a delete, and
    // nothing is written back.
    scrivi(scheda->casellaNome, "Acciai Nuovi");
    dialoghi->risposte = {Risposta::Si};
    comando(ListaRecordGUI::ELIMINA);
    // One entry only, the delete question: the changed name typed just before brings no question
    // about unsaved changes.
    EXPECT_EQ(mostrati().size(), 1u);
    EXPECT_EQ(fornitore(), nullptr);
    EXPECT_EQ(righe(), (Testi{traduci("ListaFornitori") + "=-1", "Gas Tecnici=0"}));
    EXPECT_EQ(fileVivi().find("Acciai"), std::string::npos);
    // The deleted supplier goes to the file of the deleted ones as it was last saved, so the name
    // typed but not saved appears in neither file.
    EXPECT_NE(fileEliminati().find("<nome>Acciai Srl</nome>"), std::string::npos);
    EXPECT_EQ(fileEliminati().find("Acciai Nuovi"), std::string::npos);
    EXPECT_FALSE(abilitato(ListaRecordGUI::ELIMINA));
}

// The open job's pages and the NC editor offer the live suppliers: a
// supplier saved or deleted here is offered, or no longer, at once.
TEST_F(FornitoriGUITest, SavingOrDeletingASupplierRebuildsTheJobWindowAndTheNCEditor) {
    // The supplier has to exist before the job and the NC are opened, as the checks below take a
    // list with it alone as their starting point.
    conFornitori({"Acciai Srl"});
    CommessaGUI* cg = finestra->commessaGUI;
    // A new job is opened so that the boxes of its pages are filled and can be compared after each
    // change of the register.
    ASSERT_TRUE(cg->setCommessa(std::make_unique<Commessa>(core->listaCommessa)));
    finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    NCGUI* editorNC = finestra->registrazioneSistemaGUI->listaNCGUI->ncGUI;
    std::unique_ptr<NC> nc = core->listaNC->nuovaNC();
    nc->setTipo(4);  // a supplier's product: the cause is a supplier
    finestra->registrazioneSistemaGUI->listaNCGUI->apriNuova(nc);
    // The starting point: if these lists were wrong already, the checks after the save would show
    // nothing.
    ASSERT_EQ(voci(cg->sceltaFornitorePosizioni), Testi{"Acciai Srl"});
    ASSERT_EQ(voci(editorNC->cmbCausa), Testi{"Acciai Srl"});

    comando(ListaRecordGUI::AGGIUNGI);
    scrivi(scheda->casellaNome, "Bulloneria Rossi");
    comando(ListaRecordGUI::SALVA);
    const Testi entrambi{"Acciai Srl", "Bulloneria Rossi"};
    EXPECT_EQ(voci(cg->sceltaFornitorePosizioni), entrambi);
    EXPECT_EQ(voci(cg->sceltaFornitoreTrattamento), entrambi);
    // Neither the job nor the NC was opened again since the save; their lists changed while they
    // stayed open.
    EXPECT_EQ(voci(editorNC->cmbCausa), entrambi);

    scegliRiga(0);
    dialoghi->risposte = {Risposta::Si};
    comando(ListaRecordGUI::ELIMINA);
    EXPECT_EQ(voci(cg->sceltaFornitorePosizioni), Testi{"Bulloneria Rossi"});
    EXPECT_EQ(voci(cg->sceltaFornitoreTrattamento), Testi{"Bulloneria Rossi"});
    EXPECT_EQ(voci(editorNC->cmbCausa), Testi{"Bulloneria Rossi"});
}

// The warehouse editors offer the suppliers as the register saved them and
// a pick stores the supplier it shows: after C is added and A deleted here,
// the editors, left as they were, list B and C; each item stores its own
// supplier, and a gas whose supplier was A shows none chosen.
TEST_F(FornitoriGUITest, WarehouseEditorsOfferTheSuppliersAsSavedAndAPickStoresTheOneShown) {
    // A is index 0 and B index 1: the gas takes A, which is deleted later, while the wire and the
    // sheet take B, which stays but moves to another position.
    conFornitori({"Acciai A", "Bulloni B"});
    Gas* gas = core->listaGas->nuovoGas();
    gas->setFornitoreId(registro->getIdFornitore(0));
    MatApp* filo = core->listaMatApp->nuovoMatApp();
    filo->setFornitoreId(registro->getIdFornitore(1));
    MatBase* lamiera = core->listaMatBase->nuovoMatBase();
    lamiera->setFornitoreId(registro->getIdFornitore(1));
    // Ids are kept and not indexes, because deleting A moves B from 1 to 0.
    const std::string idB = registro->getIdFornitore(1);
    finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
    MagazzinoGUI* magazzino = finestra->magazzinoGUI;
    // The three materials were made directly in their registers, so the page must be refreshed
    // before it can list them.
    magazzino->aggiorna();
    // Indexed by the page constants in the loop below, so the order must be that of MAT_BASE,
    // MAT_APP and GAS.
    ListaRecordGUI* liste[] = {magazzino->listaMatBaseGUI, magazzino->listaMatAppGUI, magazzino->listaGasGUI};
    // Opens each editor on its first record, so that all three have their supplier lists filled
    // before the register changes.
    for (int scheda : {MagazzinoGUI::MAT_BASE, MagazzinoGUI::MAT_APP, MagazzinoGUI::GAS}) {
        magazzino->selezionaScheda(scheda);
        ui::prova::simulaSelezione(liste[scheda]->albero, liste[scheda]->elementi.at(0));
        ui::elaboraEventi();
    }
    ASSERT_EQ(magazzino->listaGasGUI->editorGas->elencoFornitore->testo(), "Acciai A");

    finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    comando(ListaRecordGUI::AGGIUNGI);
    scrivi(scheda->casellaNome, "Cavi C");
    comando(ListaRecordGUI::SALVA);
    scegliRiga(0);
    dialoghi->risposte = {Risposta::Si};
    comando(ListaRecordGUI::ELIMINA);
    ASSERT_EQ(registro->getNumeroFornitori(), 2);
    // Read after the deletion: with A gone, index 1 is C.
    const std::string idC = registro->getIdFornitore(1);
    ASSERT_EQ(registro->getNomeFornitore(1), "Cavi C");

    finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
    const Testi offerti{"Bulloni B", "Cavi C"};
    magazzino->selezionaScheda(MagazzinoGUI::GAS);
    ui::ElencoDiscesa* sceltaGas = magazzino->listaGasGUI->editorGas->elencoFornitore;
    EXPECT_EQ(voci(sceltaGas), offerti);
    // The gas still holds the Id of A, which no item stands for any more, so the box shows no
    // choice instead of the supplier now in A's place.
    EXPECT_EQ(sceltaGas->selezionato(), -1);
    // Item 1 of the list on show is C; in the earlier list, A and B, the same item was B. The
    // stored Id tells which list the pick was read from.
    ui::prova::simulaScelta(sceltaGas, 1);
    EXPECT_EQ(gas->getFornitoreId(), idC);

    // Each entry joins a page, its supplier box and a way to read the Id back. The Id is read
    // through a function because it has to be taken after each pick.
    const struct {
        int scheda;
        ui::ElencoDiscesa* scelta;
        std::function<std::string()> fornitore;
    } editori[] = {
        {MagazzinoGUI::MAT_APP, magazzino->listaMatAppGUI->editorMatApp->elencoFornitore,
         [filo] { return filo->getFornitoreId(); }},
        {MagazzinoGUI::MAT_BASE, magazzino->listaMatBaseGUI->editorMatBase->elencoFornitore,
         [lamiera] { return lamiera->getFornitoreId(); }},
    };
    for (const auto& e : editori) {
        magazzino->selezionaScheda(e.scheda);
        EXPECT_EQ(voci(e.scelta), offerti);
        // B was item 1 and is now item 0, so the right text shows that the choice followed the Id
        // and not the position.
        EXPECT_EQ(e.scelta->testo(), "Bulloni B");
        // Both items are picked in turn, since a shifted list could still be right for one of
        // them.
        ui::prova::simulaScelta(e.scelta, 1);
        EXPECT_EQ(e.fornitore(), idC);
        ui::prova::simulaScelta(e.scelta, 0);
        EXPECT_EQ(e.fornitore(), idB);
    }
}

// The card's NC grid follows the NC register: an NC of the supplier saved
// there is listed at once, and its row opens that NC.
TEST_F(FornitoriGUITest, TheCardListsTheNCsOfTheSupplierAsSavedAndARowOpensTheNCItShows) {
    conFornitori({"Acciai Srl"});
    scegliRiga(0);
    // The grid starts empty, so the row found later is the NC made in between.
    ASSERT_EQ(scheda->grigliaNC->numeroRighe(), 0);
    RegistrazioneSistemaGUI* registri = finestra->registrazioneSistemaGUI;
    registri->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);
    ListaNCGUI* listaNC = registri->listaNCGUI;
    ui::prova::simulaComando(listaNC->toolbar, ListaRecordGUI::AGGIUNGI);
    ui::prova::simulaScelta(listaNC->ncGUI->cmbTipo, 4);  // a supplier's product
    // The only supplier is item 0 of the causes, which links the NC to the card left open on the
    // other page.
    ui::prova::simulaScelta(listaNC->ncGUI->cmbCausa, 0);
    ui::prova::simulaComando(listaNC->toolbar, ListaRecordGUI::SALVA);
    ui::elaboraEventi();
    ASSERT_EQ(core->listaNC->contaNC(0), 1);
    const std::string id = core->listaNC->getId(0, 0);

    // The card was not chosen again since the NC was saved: the grid followed the register on its
    // own.
    ASSERT_EQ(scheda->grigliaNC->numeroRighe(), 1);
    EXPECT_EQ(scheda->grigliaNC->cella(0, 0), core->listaNC->getNumero(0, 0));
    registri->selezionaScheda(RegistrazioneSistemaGUI::FORNITORI);
    // Chosen without scegliRiga, whose check on the highlighted row is not wanted here.
    ui::prova::simulaSelezione(lista->albero, lista->elementi.at(0));
    // Choosing a row of the NC grid is what opens the NC; its Id is then compared with the one
    // read from the register.
    ui::prova::simulaSelezione(scheda->grigliaNC, 0);
    ui::elaboraEventi();
    ASSERT_NE(listaNC->ncGUI->getNC(), nullptr);
    EXPECT_EQ(listaNC->ncGUI->getNC()->getId(), id);
}

TEST_F(FornitoriGUITest, TheLeaveQuestionYesSavesNoDropsCancelKeeps) {
    conFornitori({"Acciai Srl", "Gas Tecnici"});
    scegliRiga(0);
    scrivi(scheda->casellaNome, "Acciai Spa");
    mostrati();

    // Cancel: the supplier stays, changes and all.
    dialoghi->risposte = {Risposta::Annulla};
    // The click moves the highlight to row 1 although the supplier of row 0 stays in the card, so
    // from here the highlight and the card disagree.
    scegliRiga(1);
    EXPECT_EQ(mostrati(), Testi{domandaLascia("Acciai Spa")});
    EXPECT_EQ(dialoghi->domande.back().pulsanti, ui::Pulsanti::SiNoAnnulla);
    EXPECT_EQ(dialoghi->domande.back().icona, ui::Icona::Domanda);
    EXPECT_EQ(fornitore()->getNome(), "Acciai Spa");
    EXPECT_TRUE(scheda->visibile());

    // No: the changes go, the chosen supplier comes. (The tree still
    // highlights the row chosen before: the user clicks elsewhere first.)
    scegliRiga(0);
    // Row 0 is the supplier already in the card, so nothing is being left and no question comes.
    EXPECT_TRUE(mostrati().empty());
    dialoghi->risposte = {Risposta::No};
    scegliRiga(1);
    EXPECT_EQ(fornitore()->getNome(), "Gas Tecnici");
    // The register gives the last saved name again, so the one typed and refused is gone from the
    // list too.
    EXPECT_EQ(registro->getNomeFornitore(0), "Acciai Srl");
    EXPECT_EQ(fileVivi().find("Acciai Spa"), std::string::npos);

    // Yes: written first, then the chosen one read, the tree rebuilt.
    scrivi(scheda->casellaNome, "Gas Tecnici Spa");
    dialoghi->risposte = {Risposta::Si};
    // The supplier being left is written before the chosen one is read; the other way round the
    // rebuilt tree would still show its old name.
    scegliRiga(0);
    EXPECT_EQ(fornitore()->getNome(), "Acciai Srl");
    EXPECT_NE(fileVivi().find("<nome>Gas Tecnici Spa</nome>"), std::string::npos);
    EXPECT_EQ(righe().back(), "Gas Tecnici Spa=1");

    // The row of the supplier already shown keeps it as it is, unasked.
    scrivi(scheda->casellaNome, "Acciai e Metalli");
    mostrati();
    // The same row chosen again neither asks nor reads the supplier afresh, so the name not yet
    // saved survives.
    scegliRiga(0);
    EXPECT_TRUE(mostrati().empty());
    EXPECT_EQ(fornitore()->getNome(), "Acciai e Metalli");

    // The root row asks too, and empties and hides the card.
    dialoghi->risposte = {Risposta::No};
    // The highlight is on row 0 now, so the root can be chosen as a new selection.
    scegliRiga(-1);
    EXPECT_EQ(mostrati(), Testi{domandaLascia("Acciai e Metalli")});
    EXPECT_EQ(fornitore(), nullptr);
    EXPECT_FALSE(scheda->visibile());
}

TEST_F(FornitoriGUITest, ASupplierNeverSavedLeavesTheListWhenLeftWithoutSaving) {
    conFornitori({"Acciai Srl"});
    comando(ListaRecordGUI::AGGIUNGI);
    // A supplier just added counts in the register even before its first save.
    ASSERT_EQ(registro->getNumeroFornitori(), 2);
    // Untouched, it asks nothing; its row goes with it.
    comando(ListaRecordGUI::HOME);
    EXPECT_TRUE(mostrati().empty());
    // The count goes back to one: leaving a supplier that was never saved takes it out of the
    // register and not just out of the card.
    EXPECT_EQ(registro->getNumeroFornitori(), 1);
    EXPECT_EQ(righe(), (Testi{traduci("ListaFornitori") + "=-1", "Acciai Srl=0"}));

    comando(ListaRecordGUI::AGGIUNGI);
    scrivi(scheda->casellaNome, "Bozza");
    dialoghi->risposte = {Risposta::No};
    // Add rebuilt the tree without a highlight, so row 0 can be chosen at once.
    scegliRiga(0);
    EXPECT_EQ(mostrati(), Testi{domandaLascia("Bozza")});
    EXPECT_EQ(fornitore()->getNome(), "Acciai Srl");
    EXPECT_EQ(righe(), (Testi{traduci("ListaFornitori") + "=-1", "Acciai Srl=0"}));
    EXPECT_EQ(fileVivi().find("Bozza"), std::string::npos);
    // A supplier that was never written is not recorded as deleted either.
    EXPECT_EQ(fileEliminati().find("Bozza"), std::string::npos);
}

TEST_F(FornitoriGUITest, AddAnsweredCancelAsksTwice) {
    conFornitori({"Acciai Srl"});
    scegliRiga(0);
    scrivi(scheda->casellaNome, "Acciai Spa");
    mostrati();

    // Cancel, then No: the new supplier becomes current, the old changes go.
    dialoghi->risposte = {Risposta::Annulla, Risposta::No};
    comando(ListaRecordGUI::AGGIUNGI);
    EXPECT_EQ(mostrati(), (Testi{domandaLascia("Acciai Spa"), domandaLascia("Acciai Spa")}));
    ASSERT_NE(fornitore(), nullptr);
    EXPECT_EQ(fornitore()->getNome(), "NUOVO_FORNITORE");
    EXPECT_EQ(righe().back(), "NUOVO_FORNITORE=1");
    EXPECT_EQ(registro->getNomeFornitore(0), "Acciai Srl");

    // Cancel twice: the old one stays, and the new one is not listed.
    scegliRiga(0);
    scrivi(scheda->casellaNome, "Acciai Spa");
    mostrati();
    dialoghi->risposte = {Risposta::Annulla, Risposta::Annulla};
    comando(ListaRecordGUI::AGGIUNGI);
    EXPECT_EQ(mostrati().size(), 2u);
    EXPECT_EQ(fornitore()->getNome(), "Acciai Spa");
    EXPECT_TRUE(scheda->visibile());
    // With the second Cancel the new supplier has no card to go to, so it leaves the register as
    // well: one supplier, not two.
    EXPECT_EQ(registro->getNumeroFornitori(), 1);
    EXPECT_EQ(righe(), (Testi{traduci("ListaFornitori") + "=-1", "Acciai Srl=0"}));
}

TEST_F(FornitoriGUITest, AChangedBoxMarksTheSupplierUnsavedALeftOneNotAndDatesAreChecked) {
    conFornitori({"Acciai Srl"});
    // Each choice rebuilds the card: the box is taken afresh every time.
    const char* nuovi[] = {"Acciai Spa", "02/03/2015", "04/05/2016", "Laminati"};
    // Four rounds, one for each box, in the same order as the texts above: name, start date, end
    // date, description.
    for (int n = 0; n < 4; ++n) {
        scegliRiga(0);
        ASSERT_TRUE(fornitore()->salvato);
        // Filled inside the loop, after the row is chosen, so that the pointers are those of the
        // card now on show.
        ui::Widget* caselle[] = {scheda->casellaNome, scheda->casellaDataInizio, scheda->casellaDataFine,
                                 scheda->casellaDescrizione};
        // Entering a box and leaving it without typing must not mark the supplier unsaved.
        ui::prova::simulaFuoco(caselle[n]);
        lasciaFuoco();
        EXPECT_TRUE(fornitore()->salvato) << "left as it was: " << n;
        // The description is a multiline box, a different type from the other three, so the cast
        // used for them cannot be applied to it.
        if (n == 3)
            ui::prova::simulaTesto(scheda->casellaDescrizione, nuovi[n]);
        else
            ui::prova::simulaTesto(static_cast<ui::CasellaTesto*>(caselle[n]), nuovi[n]);
        lasciaFuoco();
        EXPECT_FALSE(fornitore()->salvato) << n;
        dialoghi->risposte = {Risposta::No};
        // Going to the root with No drops the change and takes the highlight off row 0, so the
        // next round starts from the saved supplier and can choose the row again.
        scegliRiga(-1);
    }
    mostrati();

    scegliRiga(0);
    scrivi(scheda->casellaDataInizio, "1/2/2015");
    // The date typed with one-digit day and month is stored as a date and shown again with two
    // digits each.
    EXPECT_EQ(dataInStringa(fornitore()->getDataAperturaRapporto()), "01/02/2015");
    EXPECT_EQ(scheda->casellaDataInizio->testo(), "01/02/2015");  // as the supplier holds it
    // Saved on the supplier itself and not with the toolbar, which would empty the card; salvato
    // is then true for the refused date below.
    ASSERT_TRUE(fornitore()->salva());
    core->gestoreMessaggi->svuota();
    mostrati();

    scrivi(scheda->casellaDataInizio, "2015-02-01");
    EXPECT_EQ(mostrati(), Testi{"Errore: " + traduci("DATA_NON_ACCETTABILE")});
    EXPECT_EQ(dataInStringa(fornitore()->getDataAperturaRapporto()), "01/02/2015");
    EXPECT_EQ(scheda->casellaDataInizio->testo(), "01/02/2015");  // the refused text is not left on show
    // A refused date changes nothing, so the supplier does not become unsaved because of it.
    EXPECT_TRUE(fornitore()->salvato);

    scrivi(scheda->casellaDataFine, "");
    // An emptied box stores -1, which stands for no date.
    EXPECT_EQ(fornitore()->getDataChiusuraRapporto(), -1);
    ui::prova::simulaClic(scheda->casellaAttivo);
    ui::elaboraEventi();
    EXPECT_FALSE(fornitore()->getAttivo());
    // Tab in the description moves on to the specification entry.
    ui::prova::simulaFuoco(scheda->casellaDescrizione);
    ui::prova::simulaTasto(scheda->casellaDescrizione, ui::tasto::Tab);
    ui::elaboraEventi();
    EXPECT_TRUE(scheda->casellaSpecifica->haFuoco());
}

TEST_F(FornitoriGUITest, SpecificationsAreAddedAsTypedAndAWithdrawnOneComesBackToTheEntry) {
    conFornitori({"Acciai Srl"});
    scegliRiga(0);
    ui::prova::simulaClic(scheda->pulsanteAggiungiSpecifica);
    ui::elaboraEventi();
    // "+" on an empty entry adds an empty specification and marks the supplier unsaved; the empty
    // text is not refused.
    EXPECT_EQ(fornitore()->specifiche, Testi{""});
    EXPECT_FALSE(fornitore()->salvato);
    ui::prova::simulaTesto(scheda->casellaSpecifica, "Certificati 3.1");
    ui::prova::simulaClic(scheda->pulsanteAggiungiSpecifica);
    ui::elaboraEventi();
    EXPECT_EQ(griglia(scheda->grigliaSpecifiche), (Testi{"", "Certificati 3.1"}));
    // The entry keeps its text after "+", so a second click would add the same text again.
    EXPECT_EQ(scheda->casellaSpecifica->testo(), "Certificati 3.1");
    mostrati();

    dialoghi->risposte = {Risposta::No};
    // Row 1 is "Certificati 3.1"; with No the list keeps both rows.
    tasto(scheda->grigliaSpecifiche, 1, ui::tasto::Canc);
    EXPECT_EQ(mostrati(), Testi{traduci("Conferma eliminazione") + ": " + traduci("CANC_SPECIFICHE") + "?\n " +
                                traduci("OPERAZIONE_IRREVERS")});
    EXPECT_EQ(fornitore()->specifiche.size(), 2u);

    dialoghi->risposte = {Risposta::Si};
    // The entry is emptied first, so the text found in it after the deletion can only be the one
    // withdrawn.
    scrivi(scheda->casellaSpecifica, "");
    tasto(scheda->grigliaSpecifiche, 1, ui::tasto::Canc);
    EXPECT_EQ(fornitore()->specifiche, Testi{""});
    EXPECT_EQ(scheda->casellaSpecifica->testo(), "Certificati 3.1");
    // One click puts the withdrawn text back, at the end of the list.
    ui::prova::simulaClic(scheda->pulsanteAggiungiSpecifica);
    ui::elaboraEventi();
    EXPECT_EQ(fornitore()->specifiche, (Testi{"", "Certificati 3.1"}));
}

TEST_F(FornitoriGUITest, DocumentsWaitInTheWaitingRoomOpenFromWhereTheyAreAndNamesAreNeverTakenTwice) {
    conFornitori({"Acciai Srl"});
    scegliRiga(0);
    allega("offerta.pdf", "di Acciai");
    // Both folders are read while the supplier is in the card: the save further down empties it,
    // and fornitore() would then be null.
    const std::string tmpFornitori = fornitore()->cartellaTmp();
    const std::string cartella = fornitore()->cartella();
    EXPECT_EQ(prova::leggiFile(tmpFornitori + "offerta.pdf"), "di Acciai");
    EXPECT_EQ(fornitore()->documentiScansionati, Testi{"offerta.pdf"});
    // "+" clears the chosen file, so a second click has nothing to add.
    EXPECT_EQ(scheda->etichettaFile->testo(), "");
    EXPECT_EQ(scheda->percorsoScelto(), "");
    EXPECT_FALSE(fornitore()->salvato);

    // Before the save the document is still in the waiting folder, and that is the path opened.
    tasto(scheda->grigliaDocumenti, 0, 'V');
    EXPECT_EQ(aperti, Testi{tmpFornitori + "offerta.pdf"});

    // A name already taken, waiting or filed, is refused.
    allega("offerta.pdf", "altra");
    EXPECT_EQ(mostrati(), Testi{traduci("ERRORE") + ": " + traduci("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA")});
    EXPECT_EQ(fornitore()->documentiScansionati, Testi{"offerta.pdf"});
    // The refused upload must not have overwritten the waiting copy: the content is still the
    // first one.
    EXPECT_EQ(prova::leggiFile(tmpFornitori + "offerta.pdf"), "di Acciai");
    EXPECT_EQ(scheda->etichettaFile->testo(), "");

    comando(ListaRecordGUI::SALVA);
    EXPECT_EQ(prova::leggiFile(cartella + "offerta.pdf"), "di Acciai");
    scegliRiga(0);
    aperti.clear();
    tasto(scheda->grigliaDocumenti, 0, 'V');
    // After the save the same row opens from the supplier's own folder.
    EXPECT_EQ(aperti, Testi{cartella + "offerta.pdf"});
    // V with no row opens nothing.
    scheda->mostra();
    tasto(scheda->grigliaDocumenti, -1, 'V');
    EXPECT_EQ(aperti.size(), 1u);

    // A copy that fails lists nothing.
    const std::string sorgente = tmp.sotto("sparito.pdf");
    prova::scriviFile(sorgente, "x");
    dialoghi->percorsi.push_back(sorgente);
    // allega is not used here because the file has to disappear between the choice and the "+".
    ui::prova::simulaClic(scheda->pulsanteCarica);
    ui::elaboraEventi();
    EXPECT_EQ(scheda->etichettaFile->testo(), "sparito.pdf");
    std::remove(sorgente.c_str());
    mostrati();
    ui::prova::simulaClic(scheda->pulsanteAggiungiDocumento);
    ui::elaboraEventi();
    // Three parts on lines of their own: the copy failed, why, and the full path of the missing
    // source.
    EXPECT_EQ(mostrati(), Testi{traduci("ERRORE") + ": " + traduci("FILE_NON_COPIA_CORRET") + "\n" +
                                traduci("FILE_SCELTO_MANCANTE") + "\n" + sorgente});
    EXPECT_EQ(fornitore()->documentiScansionati, Testi{"offerta.pdf"});
    EXPECT_EQ(griglia(scheda->grigliaDocumenti), Testi{"offerta.pdf"});
    // With nothing chosen, "+" does nothing at all.
    ui::prova::simulaClic(scheda->pulsanteAggiungiDocumento);
    ui::elaboraEventi();
    EXPECT_TRUE(mostrati().empty());
}

// The documents folder moved from the settings window: a saved document
// opens, a new one waits and the save files it, all at the new place; the
// old one is left as the move left it.
TEST_F(FornitoriGUITest, AfterTheDocumentsFolderMovesDocumentsOpenWaitAndAreFiledAtTheNewPlace) {
    conFornitori({"Acciai Srl"});
    scegliRiga(0);
    allega("offerta.pdf", "offerta");
    comando(ListaRecordGUI::SALVA);
    // Counted before the move, so that only the entries it adds are looked at.
    const std::size_t detti = dialoghi->domande.size();
    const Spostata s = spostaInAltrove(&FinestraImpostazioni::btnCartellaDoc, core->gestoreCartellaZuvidiVA);
    ASSERT_TRUE(s.riuscita);
    // The move done is told as information, not as a warning: after the
    // folder picker, one box.
    ASSERT_EQ(dialoghi->domande.size(), detti + 2);
    const ui::prova::DomandaRegistrata& detto = dialoghi->domande[detti + 1];
    EXPECT_EQ(detto.testo, traduci("SPOSTAMENTO_CARTELLA_DOC"));
    EXPECT_EQ(detto.titolo, traduci("CF_INFO"));
    EXPECT_EQ(detto.icona, ui::Icona::Informazione);
    // The supplier's folder is NuovoFornitore and not its name, Acciai Srl.
    const std::string nuova = s.nuova + "/Fornitori/NuovoFornitore/";
    EXPECT_EQ(prova::leggiFile(nuova + "offerta.pdf"), "offerta");
    scegliRiga(0);
    aperti.clear();
    tasto(scheda->grigliaDocumenti, 0, 'V');
    EXPECT_EQ(aperti, Testi{nuova + "offerta.pdf"});

    allega("visura.pdf", "visura");
    // The waiting folder is the tmp inside the supplier's folder, so it has moved together with
    // the documents.
    EXPECT_EQ(prova::leggiFile(nuova + "tmp/visura.pdf"), "visura");
    comando(ListaRecordGUI::SALVA);
    EXPECT_EQ(prova::leggiFile(nuova + "visura.pdf"), "visura");
    EXPECT_NE(fileVivi().find("<documentiScansionati>visura.pdf</documentiScansionati>"), std::string::npos);
    // Compared with a snapshot taken after the move, so anything written to the old place by the
    // steps above would show.
    EXPECT_EQ(prova::istantaneaCartella(s.vecchia, true), s.vecchiaDopo);
    EXPECT_FALSE(prova::esiste(s.vecchia + "/Fornitori"));
}

// V on a listed document that cannot be opened says what is missing and
// where, or that the desktop could not open it: the file gone, the whole
// documents folder moved away outside the program.
TEST_F(FornitoriGUITest, VOnADocumentThatCannotBeOpenedSaysWhatIsMissingAndWhere) {
    conFornitori({"Acciai Srl"});
    scegliRiga(0);
    allega("offerta.pdf", "offerta");
    comando(ListaRecordGUI::SALVA);
    scegliRiga(0);
    const std::string cartella = fornitore()->cartella();
    const std::string documenti = core->gestoreCartellaZuvidiVA->percorsoCartella;
    const std::string file = cartella + "offerta.pdf";
    const std::string altrove = tmp.sotto("spostata");
    // A way to break things, a way to put them back, the messages expected and the paths the
    // desktop was asked to open.
    struct Caso {
        const char* nome;
        std::function<void()> guasta, ripara;
        Testi detto;
        Testi aperti;
    };
    // In the first two cases nothing reaches the desktop, since what is missing is found
    // beforehand; in the third the path is handed over and only the answer is bad. The folder is
    // named without its final slash.
    const Caso casi[] = {
        {"the file gone", [&] { std::rename(file.c_str(), (file + ".via").c_str()); },
         [&] { std::rename((file + ".via").c_str(), file.c_str()); },
         {traduci("ERRORE") + ": " + traduci("DOCUMENTO_FORNITORE_MANCANTE") + "\nofferta.pdf\n" +
          traduci("NELLA_CARTELLA") + "\n" + cartella.substr(0, cartella.size() - 1)},
         {}},
        {"the documents folder moved away", [&] { std::rename(documenti.c_str(), altrove.c_str()); },
         [&] { std::rename(altrove.c_str(), documenti.c_str()); },
         {traduci("ERRORE") + ": " + traduci("CARTELLA_DOCUMENTI_MANCANTE") + "\n" + documenti},
         {}},
        {"the desktop cannot open it", [&] { desktopApre = false; }, [&] { desktopApre = true; },
         {traduci("ERRORE") + ": " + traduci("DOCUMENTO_NON_APERTO") + "\n" + file},
         {file}},
        {"all there", [] {}, [] {}, {}, {file}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.guasta();
        aperti.clear();
        mostrati();
        tasto(scheda->grigliaDocumenti, 0, 'V');
        EXPECT_EQ(mostrati(), c.detto);
        EXPECT_EQ(aperti, c.aperti);
        // Put back after each case so that the next one starts from a whole folder; the last case,
        // with nothing broken, shows that it does.
        c.ripara();
    }
    // Trying to open a document, well or badly, does not mark the supplier unsaved.
    EXPECT_TRUE(fornitore()->salvato);
}

// An upload into a documents folder the user cannot write names that
// folder and lists nothing.
TEST_F(FornitoriGUITest, AnUploadThatCannotBeWrittenNamesTheFolderAndListsNothing) {
    conFornitori({"Acciai Srl"});
    scegliRiga(0);
    const std::string documenti = core->gestoreCartellaZuvidiVA->percorsoCartella;
    const std::string attesa = fornitore()->cartellaTmp();
    // The mode set below does not stop a privileged user from writing, so the privileges are given
    // up first, and the test is skipped where that cannot be done.
    prova::SenzaPrivilegi senza;
    if (!senza.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    ASSERT_EQ(chmod(documenti.c_str(), 0555), 0);
    mostrati();
    allega("visura.pdf", "visura");
    // The mode is restored before the checks, so the folder can be written again whatever they
    // find.
    chmod(documenti.c_str(), 0755);
    EXPECT_EQ(mostrati(), Testi{traduci("ERRORE") + ": " + traduci("FILE_NON_COPIA_CORRET") + "\n" +
                                traduci("CARTELLA_DOCUMENTI_NON_SCRIVIBILE") + "\n" +
                                attesa.substr(0, attesa.size() - 1)});
    EXPECT_TRUE(fornitore()->documentiScansionati.empty());
    EXPECT_TRUE(griglia(scheda->grigliaDocumenti).empty());
    // The chosen file is cleared after a failed copy as well, so trying again means choosing it
    // again.
    EXPECT_EQ(scheda->etichettaFile->testo(), "");
}

TEST_F(FornitoriGUITest, AWithdrawnSavedDocumentStaysUntilTheSupplierIsSavedWithoutIt) {
    conFornitori({"Acciai Srl"});
    scegliRiga(0);
    allega("visura.pdf", "salvata");
    comando(ListaRecordGUI::SALVA);
    scegliRiga(0);
    const std::string cartella = fornitore()->cartella();
    const std::string attesa = fornitore()->cartellaTmp();
    ASSERT_TRUE(prova::esiste(cartella + "visura.pdf"));

    // Withdrawn, then left without saving: the stored supplier still has it.
    dialoghi->risposte = {Risposta::Si};
    tasto(scheda->grigliaDocumenti, 0, ui::tasto::Canc);
    // Canc takes the document off the list at once, but its file stays where it is until the
    // supplier is saved.
    EXPECT_TRUE(fornitore()->documentiScansionati.empty());
    EXPECT_FALSE(fornitore()->salvato);
    EXPECT_TRUE(prova::esiste(cartella + "visura.pdf"));
    dialoghi->risposte = {Risposta::No};
    scegliRiga(-1);
    // The supplier is read again as stored, so the document withdrawn without saving is back in
    // the list.
    scegliRiga(0);
    ASSERT_NE(fornitore(), nullptr);
    EXPECT_EQ(fornitore()->documentiScansionati, Testi{"visura.pdf"});
    EXPECT_TRUE(prova::esiste(cartella + "visura.pdf"));

    // Withdrawn and saved: set aside now.
    dialoghi->risposte = {Risposta::Si};
    tasto(scheda->grigliaDocumenti, 0, ui::tasto::Canc);
    comando(ListaRecordGUI::SALVA);
    EXPECT_FALSE(prova::esiste(cartella + "visura.pdf"));
    // The file is not erased but renamed, with _deleted added before the extension.
    EXPECT_TRUE(prova::esiste(cartella + "visura_deleted.pdf"));

    // An upload never saved goes as soon as it is withdrawn, and the uploads
    // of a supplier left with No go too: nothing is left of the staging
    // folder.
    scegliRiga(0);
    allega("bozza.pdf");
    allega("preventivo.pdf");
    dialoghi->risposte = {Risposta::Si};
    tasto(scheda->grigliaDocumenti, 0, ui::tasto::Canc);
    // An upload still waiting is really removed, with no _deleted copy left; the other waiting
    // file is not touched.
    EXPECT_FALSE(prova::esiste(attesa + "bozza.pdf"));
    EXPECT_FALSE(prova::esiste(attesa + "bozza_deleted.pdf"));
    EXPECT_TRUE(prova::esiste(attesa + "preventivo.pdf"));
    dialoghi->risposte = {Risposta::No};
    comando(ListaRecordGUI::HOME);
    // Leaving with No clears the remaining upload and the waiting folder itself.
    EXPECT_FALSE(prova::esiste(attesa));
}

TEST_F(FornitoriGUITest, YesOfTheQuestionFilesTheUploadsOfTheSupplierLeft) {
    conFornitori({"Acciai Srl", "Gas Tecnici"});
    scegliRiga(0);
    allega("certificato.pdf", "cert");
    // Read before leaving, because afterwards fornitore() is the other supplier.
    const std::string cartella = fornitore()->cartella();
    dialoghi->risposte = {Risposta::Si};
    scegliRiga(1);
    EXPECT_EQ(fornitore()->getNome(), "Gas Tecnici");
    EXPECT_EQ(prova::leggiFile(cartella + "certificato.pdf"), "cert");
    // The file in its folder is not enough: the saved record must list it too, or the document
    // would not appear when the card is opened again.
    EXPECT_NE(fileVivi().find("<documentiScansionati>certificato.pdf</documentiScansionati>"), std::string::npos);
}

TEST_F(FornitoriGUITest, TheClosingCheckNamesAnUnsavedSupplierLast) {
    conFornitori({"Acciai Srl"});
    // The line is there even with an empty card, marked as saved; haLinea would fail if it were
    // missing.
    EXPECT_FALSE(haLinea("CHIUS_PR_FORNITORI_NO_SALV"));
    scegliRiga(0);
    EXPECT_FALSE(haLinea("CHIUS_PR_FORNITORI_NO_SALV"));
    scrivi(scheda->casellaNome, "Acciai Spa");
    EXPECT_TRUE(haLinea("CHIUS_PR_FORNITORI_NO_SALV"));
    // This local list hides the helper of the same name that reads the items of a box.
    const std::vector<VoceChiusura> voci = finestra->statoSalvataggi();
    // Checked as fatal because the next line subtracts 2 from an unsigned size.
    ASSERT_GE(voci.size(), 2u);
    EXPECT_EQ(voci[voci.size() - 2].chiave, "CHIUS_PR_FORNITORI_NO_SALV");
    EXPECT_EQ(voci.back().chiave, "CHIUS_PR_STRUMENTI_NO_SALV");
    // Only unsaved lines enter the question: the instruments, last in the list but saved, are not
    // named.
    EXPECT_EQ(testoDomandaChiusura(voci, *core->gestoreLingua),
              traduci("CHIUS_PR_FORNITORI_NO_SALV") + "\n" + traduci("CHIUS_PR_DATI_PERSI"));

    dialoghi->risposte = {Risposta::No};
    // No keeps the window open, so the test can go on and save.
    EXPECT_FALSE(ui::prova::simulaChiusura(finestra));
    EXPECT_EQ(dialoghi->domande.back().titolo, traduci("CHIUS_PR_CHIUSURA"));
    comando(ListaRecordGUI::SALVA);
    EXPECT_FALSE(haLinea("CHIUS_PR_FORNITORI_NO_SALV"));
}

TEST_F(FornitoriGUITest, EveryVisitRebuildsTheTreeAndSavesLeaveTheSettingsWindowAlone) {
    conFornitori({"Acciai Srl"});
    // Saved through the register without refreshing the window, so the row can only appear because
    // of the visit.
    auto altro = registro->nuovoFornitore();
    altro->setNome("Vernici Spa");
    ASSERT_TRUE(altro->salva());
    finestra->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::STRUMENTI);
    // The page is changed as a user does, through the tabs, after another page has been shown.
    ui::prova::simulaScelta(finestra->registrazioneSistemaGUI->getSchede(), RegistrazioneSistemaGUI::FORNITORI);
    ui::elaboraEventi();
    EXPECT_EQ(righe().back(), "Vernici Spa=1");
    EXPECT_FALSE(scheda->visibile());

    FinestraImpostazioni* impostazioni = finestra->finestraImpostazioni;
    // A value entered in the settings window and not saved there; a refresh of that window by a
    // supplier's save or deletion would lose it.
    ASSERT_TRUE(impostazioni->impostaValore("nomeAzienda", "Carpenteria in prova"));
    scegliRiga(0);
    scrivi(scheda->casellaNome, "Acciai Spa");
    comando(ListaRecordGUI::SALVA);
    scegliRiga(1);
    dialoghi->risposte = {Risposta::Si};
    comando(ListaRecordGUI::ELIMINA);
    EXPECT_EQ(impostazioni->valore("nomeAzienda").valore, "Carpenteria in prova");
}

TEST_F(FornitoriGUITest, TheCardsWidgetsLieWhereTheLayoutSays) {
    conFornitori({"Acciai Srl"});
    scegliRiga(0);
    // The expected places are computed from the width the panel really has, so the test does not
    // depend on the size of the window.
    const int larghezza = scheda->pannello->rettangoloClient().larghezza;
    const DisposizioneSchedaFornitore d = disposizioneSchedaFornitore(larghezza);
    EXPECT_EQ(scheda->pannello->rettangolo(), scheda->rettangoloClient());
    EXPECT_EQ(scheda->casellaNome->rettangolo(), d.casellaNome);
    EXPECT_EQ(scheda->grigliaDocumenti->rettangolo(), d.grigliaDocumenti);
    EXPECT_EQ(scheda->riquadroQualifica->rettangolo(), d.riquadro);
    EXPECT_EQ(scheda->grigliaDdt->rettangolo(), d.grigliaDdt);
    // The two columns, 100 and 180, add up to the grid's width of 280.
    EXPECT_EQ(scheda->grigliaNC->larghezzaColonna(0), 100);
    EXPECT_EQ(scheda->grigliaNC->larghezzaColonna(1), 180);
    EXPECT_EQ(scheda->grigliaNC->titoloColonna(1), traduci("causale nc"));
}

TEST(TestiFornitori, EveryKeyOfTheSupplierWindowsHasItsItalianText) {
    // Reads the Italian texts from the file beside the executable and checks both ways: no entry
    // of the file may have an empty text, and the keys listed below must all be present.
    const XMLNode file =
        XMLNode::openFileHelper(prova::cartellaEseguibile() + "/lingue/IT/fornitori.ltsl", "Traduzione");
    Testi chiavi;
    for (int i = 0; i < file.nChildNode("voce"); ++i) {
        const XMLNode voce = file.getChildNode("voce", i);
        // The key is printed with the failure, as the empty text alone would not tell which entry
        // it is.
        EXPECT_FALSE(voce.getText().empty()) << voce.getAttribute("codice");
        chiavi.push_back(voce.getAttribute("codice"));
    }
    for (const char* chiave :
         {"ListaFornitori", "CANC_FORNITORE", "FORNIT_SALV_AN_SERR", "FORNIT", "NON_SALVATO", "PERD_MODIF",
          "VUOI_SALVARE", "Conferma eliminazione", "OPERAZIONE_IRREVERS",
          "SCHEDA_Fornitore", "nome_Fornit", "Data inizio rapporto", "Data fine rapporto", "Descrizione",
          "Specifiche rapporto", "Documenti del rapporto", "CARICA", "DOCUM_Rapporto",
          "_*_CANC-canc,v-vedi_FORNITORE", "Qualificazione del fornitore", "Fornit_attivo", "nc rilevate",
          "causale nc", "ddt", "CANC_SPECIFICHE", "CANC_DOCUMENTO", "DATA_NON_ACCETTABILE", "ERRORE",
          "ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA", "FILE_NON_COPIA_CORRET", "Fornitore_SALV_CORETTAMENTE"})
        EXPECT_NE(std::find(chiavi.begin(), chiavi.end(), chiave), chiavi.end()) << chiave;
}

}  // namespace
