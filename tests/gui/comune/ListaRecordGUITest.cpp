// The list window every register shares, through the gas list of the
// warehouse page (the smallest of its users): rows, geometry, toolbar
// states, Home, Save, Add, Duplicate, Delete with its question, and a name
// still being typed reaching the record before a command.

#include "gui/ConFinestraTotale.h"

#include "files/gestoreCartella.h"
#include "gui/comune/ListaRecordGUI.h"
#include "gui/materiali/GasGUI.h"
#include "gui/materiali/ListaGasGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using prova::ConFinestraTotale;
using ui::prova::DomandaRegistrata;

namespace {

// Rules that need no window are called directly, so a failure here points at the text, the
// arithmetic or the row order and not at the widgets.
TEST(ListaRecordGUIRegole, DeleteQuestionGeometryAndRows) {
    EXPECT_EQ(domandaEliminazione("Eliminare il gas", "Argon 4.6", "Irreversibile."),
              "Eliminare il gas 'Argon 4.6'?\n Irreversibile.");
    struct Caso {
        int larghezza, altezza;
        ui::Rettangolo pannello, editor;
    };
    // The editor starts at three tenths of the width and takes seven tenths, both truncated: 994
    // gives 298.2 and 695.8, so 298 and 695, one pixel short of the edge. The panel stops 10
    // before the editor, 298 - 10 = 288, but at width 7 it keeps its whole 2 instead of going
    // negative. The height is what the top 50 pixels leave and is not clamped: 40 - 50 = -10.
    const Caso casi[] = {
        {1000, 600, {0, 50, 290, 550}, {300, 50, 700, 550}},
        {994, 623, {0, 50, 288, 573}, {298, 50, 695, 573}},
        {7, 40, {0, 50, 2, -10}, {2, 50, 4, -10}},
    };
    for (const Caso& c : casi) {
        const GeometriaListaGUI g = geometriaListaGUI(c.larghezza, c.altezza);
        EXPECT_EQ(g.pannello, c.pannello) << c.larghezza;
        EXPECT_EQ(g.editor, c.editor) << c.larghezza;
    }
    // Row 0 is the root, with value -1 and no parent; the record at position i becomes row i + 1
    // with value i, so CO2, the third name, is row 3 with value 2. The empty name keeps its row,
    // otherwise the values after it would no longer be positions in the register.
    const std::vector<RigaAlbero> righe = righeAlbero("Lista gas", {"Argon", "", "CO2"});
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(righe[0].testo, "Lista gas");
    EXPECT_EQ(righe[0].valore, -1);
    EXPECT_EQ(righe[2].testo, "");
    EXPECT_EQ(righe[3].valore, 2);
    EXPECT_EQ(righe[0].genitore, -1);
    EXPECT_EQ(righe[3].genitore, 0);
    EXPECT_EQ(righeAlbero("R", {}).size(), 1u);
}

// A list window whose records are grouped under rows of their own, as the
// registers kept by year are: the records of two groups, the second empty.
class ListaRaggruppata : public ListaRecordGUI {
public:
    explicit ListaRaggruppata(ui::Finestra* genitore) : ListaRecordGUI(genitore) {}

protected:
    // Each row is its text, its value and the position of its parent in this same vector, counted
    // from 0: "1/2025" has parent 5, the row "2025". Record rows carry the record's index 0, 1, 2;
    // the groups carry negative values other than the root's -1, so they cannot be taken for
    // records. "2024", at position 4, has no rows under it.
    std::vector<RigaAlbero> righeLista() const override {
        return {{"Registro", -1, -1}, {"2023", -2, 0}, {"1/2023", 0, 1}, {"2/2023", 1, 1},
                {"2024", -3, 0},      {"2025", -4, 0}, {"1/2025", 2, 5}};
    }
    // Must agree with the number of rows above whose value is not negative.
    int numeroRecord() const override { return 3; }
    std::string nomeRecord(int) const override { return ""; }
    // Nothing is ever current here and the commands below change nothing: the test that uses this
    // class only rebuilds the tree and looks at its nodes.
    bool haCorrente() const override { return false; }
    std::string nomeCorrente() const override { return ""; }
    void impostaCorrente(int) override {}
    void aggiornaEditor() override {}
    bool salvaLista() override { return false; }
    bool creaRecord() override { return false; }
    bool duplicaCorrente() override { return false; }
    void eliminaCorrente() override {}
    void segnaSalvata(bool) override {}
};


class ListaRecordGUITest : public ConFinestraTotale {
protected:
    // The pointers are taken after apri(), once the window can be asked for its pages. The pending
    // events run before the recorded questions are cleared, so each test counts its own messages
    // from zero.
    void SetUp() override {
        ConFinestraTotale::SetUp();
        apri();
        finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
        finestra->magazzinoGUI->selezionaScheda(MagazzinoGUI::GAS);
        lista = finestra->magazzinoGUI->listaGasGUI;
        gas = core->listaGas;
        ui::elaboraEventi();
        dialoghi->domande.clear();
    }

    // The events run before returning, so whatever the command left in the queue has happened by
    // the time the test checks.
    void comando(int id) {
        ui::prova::simulaComando(lista->toolbar, id);
        ui::elaboraEventi();
    }
    bool abilitato(int id) const { return lista->toolbar->pulsanteAbilitato(id); }
    // Hides the free function of the same name inside the fixture: this one reads the tree as
    // shown, as "text=value". Nodes count from 1, and node 1 is the root.
    std::vector<std::string> righeAlbero() const {
        std::vector<std::string> righe;
        for (int nodo = 1; nodo <= lista->albero->numeroNodi(); ++nodo)
            righe.push_back(lista->albero->testoNodo(nodo) + "=" + std::to_string(lista->albero->valore(nodo)));
        return righe;
    }
    // Takes a record's index, not a node: elementi maps the one to the other, and a negative index
    // means the root.
    void scegliRiga(int indice) {
        ui::prova::simulaSelezione(lista->albero, indice < 0 ? lista->radice
                                                             : lista->elementi[static_cast<std::size_t>(indice)]);
        ui::elaboraEventi();
    }
    // Gases made through the list, saved.
    void conGas(const std::vector<std::string>& nomi) {
        // The gases are made in the register, behind the window's back, so the window has to be
        // refreshed at the end to list them.
        for (const std::string& nome : nomi) gas->nuovoGas()->setNome(nome);
        ASSERT_TRUE(gas->salva());
        // Drops the messages the save left queued; otherwise the next command would show them
        // among its own.
        core->gestoreMessaggi->svuota();
        lista->aggiorna();
    }
    std::vector<std::string> messaggiMostrati() const {
        std::vector<std::string> testi;
        for (const DomandaRegistrata& d : dialoghi->domande) testi.push_back(d.testo);
        return testi;
    }
    std::string fileGas() const {
        return prova::leggiFile(core->gestoreCartellaDati->percorsoCartella + "/Archivio/Gas.itsl");
    }

    ListaGasGUI* lista = nullptr;
    ListaGas* gas = nullptr;
};

TEST_F(ListaRecordGUITest, AnEmptyListShowsTheRootAloneAndAddMakesTheFirstRecord) {
    ASSERT_EQ(gas->getNumero(), 0);
    EXPECT_EQ(righeAlbero(), std::vector<std::string>{"Lista gas=-1"});
    EXPECT_FALSE(lista->editor->visibile());
    EXPECT_TRUE(abilitato(ListaRecordGUI::HOME));
    EXPECT_TRUE(abilitato(ListaRecordGUI::SALVA));
    EXPECT_TRUE(abilitato(ListaRecordGUI::AGGIUNGI));
    EXPECT_FALSE(abilitato(ListaRecordGUI::ELIMINA));
    EXPECT_FALSE(abilitato(ListaRecordGUI::DUPLICA));
    // Ids 0 to 4 are the five buttons; the entries of -1 between Save and Add carry no command.
    // Delete comes before Duplicate.
    EXPECT_EQ(lista->toolbar->elementi(), (std::vector<int>{0, 1, -1, -1, -1, -1, -1, 2, 3, 4}));
    const char* chiavi[] = {"Home", "Salva gas", "Aggiungi gas", "Elimina gas", "Duplica gas"};
    // The picture is not the id: picture 3 is skipped, so Delete, id 3, shows 4 and Duplicate, id
    // 4, shows 5.
    const int immagini[] = {0, 1, 2, 4, 5};
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(lista->toolbar->testoPulsante(id), traduci(chiavi[id]));
        EXPECT_EQ(lista->toolbar->suggerimentoPulsante(id), traduci(chiavi[id]));
        EXPECT_EQ(lista->toolbar->immaginePulsante(id), immagini[id]);
    }

    // Set by hand so that the false expected further down can only come from the Add.
    gas->salvata = true;
    comando(ListaRecordGUI::AGGIUNGI);
    ASSERT_EQ(gas->getNumero(), 1);
    EXPECT_EQ(gas->getGas(0)->getId(), "0");
    EXPECT_EQ(righeAlbero(), (std::vector<std::string>{"Lista gas=-1", traduci("NUOVO_GAS") + "=0"}));
    EXPECT_EQ(lista->editorGas->gas, gas->getGas(0));
    EXPECT_TRUE(lista->editor->visibile());
    EXPECT_EQ(lista->editorGas->casellaNome->testo(), traduci("NUOVO_GAS"));
    EXPECT_FALSE(gas->salvata);
    // The states follow the new current record.
    EXPECT_TRUE(abilitato(ListaRecordGUI::ELIMINA));
    EXPECT_TRUE(abilitato(ListaRecordGUI::DUPLICA));
    // Nodes count from 1, so 0 means that no row is highlighted: the new record is current in the
    // editor although the rebuilt tree points at none.
    EXPECT_EQ(lista->albero->selezionato(), 0);
}

TEST_F(ListaRecordGUITest, TreePanelAndEditorLieWhereTheLayoutSays) {
    conGas({"Argon"});
    const ui::Rettangolo pagina = finestra->magazzinoGUI->rettangoloClient();
    // Margins of 10 at the left, right and bottom and 30 at the top: 10 + 10 off the width, 30 +
    // 10 off the height.
    EXPECT_EQ(lista->rettangolo(), (ui::Rettangolo{10, 30, pagina.larghezza - 20, pagina.altezza - 40}));
    const ui::Rettangolo client = lista->rettangoloClient();
    const GeometriaListaGUI g = geometriaListaGUI(client.larghezza, client.altezza);
    EXPECT_EQ(lista->pannelloLista->rettangolo(), g.pannello);
    EXPECT_EQ(lista->albero->rettangolo(), lista->pannelloLista->rettangoloClient());
    EXPECT_EQ(lista->editor->rettangolo(), g.editor);
    // The panel and the editor start at y 50, so a taller toolbar would cover them.
    EXPECT_LE(lista->toolbar->rettangolo().basso(), 50);
    EXPECT_EQ(lista->toolbar->rettangolo().larghezza, client.larghezza);
}

TEST_F(ListaRecordGUITest, RootRowAndHomeClearTheRecordHomeKeepsTheHighlightedRow) {
    conGas({"Argon", "CO2"});
    scegliRiga(1);
    EXPECT_EQ(lista->editorGas->gas, gas->getGas(1));
    EXPECT_TRUE(lista->editor->visibile());
    EXPECT_TRUE(abilitato(ListaRecordGUI::ELIMINA));
    EXPECT_TRUE(dialoghi->domande.empty());  // choosing a row shows no messages

    scegliRiga(-1);
    EXPECT_EQ(lista->editorGas->gas, nullptr);
    EXPECT_FALSE(lista->editor->visibile());
    EXPECT_FALSE(abilitato(ListaRecordGUI::ELIMINA));
    EXPECT_FALSE(abilitato(ListaRecordGUI::DUPLICA));

    scegliRiga(0);
    comando(ListaRecordGUI::HOME);
    EXPECT_EQ(lista->editorGas->gas, nullptr);
    EXPECT_FALSE(lista->editor->visibile());
    EXPECT_FALSE(abilitato(ListaRecordGUI::DUPLICA));
    // Home leaves the highlight where it was, unlike the root row, which takes it. The highlighted
    // row therefore does not tell whether a record is current.
    EXPECT_EQ(lista->albero->selezionato(), lista->elementi[0]);
    // Delete and Duplicate without a record do nothing at all.
    comando(ListaRecordGUI::ELIMINA);
    comando(ListaRecordGUI::DUPLICA);
    EXPECT_EQ(gas->getNumero(), 2);
    EXPECT_TRUE(dialoghi->domande.empty());
}

TEST_F(ListaRecordGUITest, SaveWritesWhatIsBeingTypedAndKeepsTheRecordCurrent) {
    conGas({"Argon"});
    scegliRiga(0);
    // The focus is not moved away after the typing, so the command itself has to commit the box
    // before it saves.
    ui::prova::simulaTesto(lista->editorGas->casellaNome, "Argon 5.0");
    comando(ListaRecordGUI::SALVA);
    EXPECT_EQ(gas->getGas(0)->getNome(), "Argon 5.0");
    EXPECT_NE(fileGas().find("<nome>Argon 5.0</nome>"), std::string::npos);
    EXPECT_TRUE(gas->salvata);
    // A good save hides the editor and rebuilds the tree without a highlight, yet the gas stays
    // current, which is why Delete still works on it below.
    EXPECT_FALSE(lista->editor->visibile());
    EXPECT_EQ(lista->albero->selezionato(), 0);
    EXPECT_EQ(lista->editorGas->gas, gas->getGas(0));
    EXPECT_TRUE(abilitato(ListaRecordGUI::ELIMINA));
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{traduci("gas_salvati_CORRETTO")});

    // Delete asks about the record last shown, by name.
    dialoghi->risposte = {ui::Risposta::No};
    accoda("coda");
    comando(ListaRecordGUI::ELIMINA);
    // The first entry is the message of the save above, the second the question, the third the
    // queued message.
    ASSERT_EQ(dialoghi->domande.size(), 3u);
    const DomandaRegistrata& d = dialoghi->domande[1];
    EXPECT_EQ(d.titolo, traduci("Conferma eliminazione"));
    EXPECT_EQ(d.testo, traduci("CANC_Gas") + " 'Argon 5.0'?\n " + traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(d.pulsanti, ui::Pulsanti::SiNo);
    EXPECT_EQ(d.icona, ui::Icona::Domanda);
    EXPECT_EQ(d.proprietario, lista);
    EXPECT_EQ(dialoghi->domande[2].testo, "coda");  // shown after a No too
    EXPECT_EQ(gas->getNumero(), 1);
    EXPECT_TRUE(gas->salvata);
    EXPECT_EQ(lista->editorGas->gas, gas->getGas(0));

    dialoghi->risposte = {ui::Risposta::Si};
    comando(ListaRecordGUI::ELIMINA);
    EXPECT_EQ(gas->getNumero(), 0);
    // The deleted gas moves to the count of the deleted ones and the list becomes unsaved:
    // deleting does not save by itself.
    EXPECT_EQ(gas->getNumeroEliminati(), 1);
    EXPECT_FALSE(gas->salvata);
    EXPECT_EQ(lista->editorGas->gas, nullptr);
    EXPECT_EQ(righeAlbero(), std::vector<std::string>{"Lista gas=-1"});
    EXPECT_FALSE(abilitato(ListaRecordGUI::ELIMINA));
    EXPECT_FALSE(abilitato(ListaRecordGUI::DUPLICA));
}

TEST_F(ListaRecordGUITest, AFailedSaveLeavesTheListUnsavedAndShowsWhy) {
    conGas({"Argon"});
    scegliRiga(0);
    gas->salvata = false;
    // The archive file cannot be replaced: a folder stands in its place.
    const std::string file = core->gestoreCartellaDati->percorsoCartella + "/Archivio/Gas.itsl";
    // The file exists because conGas saved it, and it has to go before a folder can take its name.
    // A folder in the way stops the write even for a user whom file permissions do not stop.
    ASSERT_EQ(unlink(file.c_str()), 0);
    ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
    comando(ListaRecordGUI::SALVA);
    EXPECT_FALSE(gas->salvata);
    // The editor stays open after a failed save, where a good one hides it.
    EXPECT_TRUE(lista->editor->visibile());
    EXPECT_EQ(lista->editorGas->gas, gas->getGas(0));
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_NE(dialoghi->domande[0].testo.find(traduci("SALVA_GAS_FALLITO")), std::string::npos);
    EXPECT_NE(dialoghi->domande[0].testo.find("Gas.itsl"), std::string::npos);
}

TEST_F(ListaRecordGUITest, ARenameRebuildsTheTreeAndTheEditorStaysOnItsRecord) {
    conGas({"Argon", "CO2"});
    scegliRiga(1);
    gas->salvata = true;
    ui::prova::simulaTesto(lista->editorGas->casellaNome, "Anidride carbonica");
    ui::prova::simulaFuoco(lista->editorGas->elencoTipo);
    ui::elaboraEventi();
    EXPECT_EQ(righeAlbero(), (std::vector<std::string>{"Lista gas=-1", "Argon=0", "Anidride carbonica=1"}));
    // The rename rebuilds the tree and the highlight is lost, but the editor is not hidden as it
    // is after a save or a refresh.
    EXPECT_EQ(lista->albero->selezionato(), 0);
    EXPECT_TRUE(lista->editor->visibile());
    EXPECT_EQ(lista->editorGas->gas, gas->getGas(1));
    EXPECT_FALSE(gas->salvata);
    // The test sent the focus to elencoTipo; once the rename is handled it rests on
    // elencoFornitore.
    EXPECT_TRUE(lista->editorGas->elencoFornitore->haFuoco());
}

TEST_F(ListaRecordGUITest, DuplicateAppendsTheCopyAndShowsIt) {
    conGas({"Argon", "CO2"});
    scegliRiga(0);
    gas->salvata = true;
    comando(ListaRecordGUI::DUPLICA);
    ASSERT_EQ(gas->getNumero(), 3);
    // The copy goes to the end and not beside its original: from index 0 of two gases it lands at
    // index 2, with the next Id.
    EXPECT_EQ(gas->getGas(2)->getNome(), "Argon_duplicato");
    EXPECT_EQ(gas->getGas(2)->getId(), "2");
    EXPECT_EQ(righeAlbero().back(), "Argon_duplicato=2");
    EXPECT_EQ(lista->editorGas->gas, gas->getGas(2));
    EXPECT_TRUE(lista->editor->visibile());
    EXPECT_FALSE(gas->salvata);
    EXPECT_TRUE(abilitato(ListaRecordGUI::DUPLICA));
}

TEST_F(ListaRecordGUITest, ARefreshKeepsTheCurrentRecordWithTheEditorHidden) {
    conGas({"Argon", "CO2"});
    scegliRiga(1);
    finestra->aggiornaTutto();
    ui::elaboraEventi();
    EXPECT_EQ(lista->editorGas->gas, gas->getGas(1));
    EXPECT_FALSE(lista->editor->visibile());
    EXPECT_EQ(lista->albero->selezionato(), 0);
    EXPECT_EQ(lista->elementi.size(), 2u);
    // Refreshed twice to show that elementi is filled afresh and not added to: two records stay
    // two entries, and with the root the tree has three nodes.
    lista->aggiorna();
    lista->aggiorna();
    EXPECT_EQ(lista->elementi.size(), 2u);
    EXPECT_EQ(lista->albero->numeroNodi(), 3);
}

TEST_F(ListaRecordGUITest, GroupedRowsHangUnderTheirGroupsAndEachGroupShowsItsFirstRecord) {
    auto* raggruppata = new ListaRaggruppata(finestra->magazzinoGUI);
    raggruppata->posiziona(0, 0, 600, 400);
    raggruppata->aggiorna();
    ui::Albero* a = raggruppata->albero;
    // A node's number is its row's position plus one, so the parent position 5 of the last row is
    // seen below as node 6.
    ASSERT_EQ(a->numeroNodi(), 7);
    EXPECT_EQ(raggruppata->radice, 1);
    EXPECT_EQ(a->genitoreDi(2), 1);
    EXPECT_EQ(a->genitoreDi(3), 2);
    EXPECT_EQ(a->genitoreDi(4), 2);
    EXPECT_EQ(a->genitoreDi(7), 6);
    // Indexed by record and holding only record rows: record 2 is node 7, and the group nodes 2, 5
    // and 6 are left out.
    EXPECT_EQ(raggruppata->elementi, (std::vector<int>{3, 4, 7}));
    EXPECT_TRUE(a->espanso(1));
    EXPECT_TRUE(a->espanso(2));
    EXPECT_FALSE(a->espanso(5));  // nothing under it
    EXPECT_TRUE(a->espanso(6));
    // The test put this extra list on the warehouse page itself, so it also closes it.
    raggruppata->chiudi();
}

}  // namespace
