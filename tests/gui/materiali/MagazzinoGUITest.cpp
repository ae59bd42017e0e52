// The warehouse page with real windows offscreen: the tabs and the list
// windows, the gas, filler and base-material editors, the batch area and the
// certificate window, and the teardown. The dialog provider answers; the
// certificates open through a recorder in place of xdg-open.

#include "gui/ConFinestraTotale.h"

#include "files/gestoreCartella.h"
#include "gui/materiali/AreaLotti.h"
#include "gui/materiali/GasGUI.h"
#include "gui/materiali/ListaGasGUI.h"
#include "gui/materiali/ListaMatAppGUI.h"
#include "gui/materiali/ListaMatBaseGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "gui/materiali/MatAppGUI.h"
#include "gui/materiali/MatBaseGUI.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "materials/MatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"
#include "suppliers/ListaFornitori.h"
#include "welding/ParametriSaldatura.h"

#include <string>
#include <vector>

using prova::ConFinestraTotale;
using ui::prova::DomandaRegistrata;

namespace {

// Drives the warehouse page with simulated choices, clicks, keys and typed text, then checks the
// widgets, the records in the core lists and the files on disk. The fixture opens the main window
// on this page; a derived fixture adds a base-material record and its batch area, with a recorder
// in place of the file opener. Dialogs take their answers and paths from queues that a test must
// fill before the click, and are recorded for later checks. Events are processed after most steps
// so that queued work is done before the result is read.
class MagazzinoGUITest : public ConFinestraTotale {
protected:
    // The page is selected before its pointer is taken, and the recorded questions are cleared
    // last, so that whatever was asked while opening does not count in a test.
    void SetUp() override {
        ConFinestraTotale::SetUp();
        apri();
        finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
        pagina = finestra->magazzinoGUI;
        ui::elaboraEventi();
        dialoghi->domande.clear();
    }

    std::string archivio() const { return core->gestoreCartellaDati->percorsoCartella + "/Archivio/"; }
    // Keeps the message boxes alone, as "title|text" in the order shown. File dialogs and yes/no
    // questions are left out, so a test can demand an exact list of messages.
    std::vector<std::string> messaggiMostrati() const {
        std::vector<std::string> testi;
        for (const DomandaRegistrata& d : dialoghi->domande)
            if (d.tipo == DomandaRegistrata::Tipo::Messaggio) testi.push_back(d.titolo + "|" + d.testo);
        return testi;
    }
    // Setting the text is not enough: the editors read a box when it loses the focus, which is
    // also when a refused number raises its message. Events are then processed before the caller
    // looks.
    void scrivi(ui::CasellaTesto* casella, const std::string& testo) {
        ui::prova::simulaTesto(casella, testo);
        ui::prova::simulaFuoco(pagina->schede);  // leaving the box commits it
        ui::elaboraEventi();
    }
    // Two suppliers, the first Id twice, as a hand-edited register may hold.
    void conFornitori() {
        prova::scriviFile(archivio() + "ListaFornitori.xml",
                          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ListaFornitori>"
                          "<fornitore><Id>4</Id><nome>Acciaierie</nome></fornitore>"
                          "<fornitore><Id>7</Id><nome>Gas tecnici</nome></fornitore>"
                          "<fornitore><Id>4</Id><nome>Acciaierie bis</nome></fornitore></ListaFornitori>");
        core->listaFornitori->caricaXML();
    }
    // A new record of the list window, shown in its editor.
    void aggiungi(ListaRecordGUI* lista) {
        ui::prova::simulaComando(lista->toolbar, ListaRecordGUI::AGGIUNGI);
        ui::elaboraEventi();
        // Questions raised while adding are dropped, so the checks that follow see just those of
        // their own steps.
        dialoghi->domande.clear();
    }

    // Borrowed from the main window, so it must not be deleted here nor used once that window is
    // gone.
    MagazzinoGUI* pagina = nullptr;
};

// ---------------------------------------------------------------- page

TEST_F(MagazzinoGUITest, ThreeTabsOneListShownAndEachListInsideThePage) {
    ASSERT_EQ(pagina->schede->numeroSchede(), 3);
    EXPECT_EQ(pagina->schede->testoScheda(0), traduci("ListaMatBase"));
    EXPECT_EQ(pagina->schede->testoScheda(1), traduci("ListaMatApp"));
    EXPECT_EQ(pagina->schede->testoScheda(2), traduci("ListaGas"));
    EXPECT_EQ(pagina->schede->selezionata(), 0);
    EXPECT_TRUE(pagina->listaMatBaseGUI->visibile());
    EXPECT_FALSE(pagina->listaMatAppGUI->visibile());
    EXPECT_FALSE(pagina->listaGasGUI->visibile());
    const ui::Rettangolo client = pagina->rettangoloClient();
    EXPECT_EQ(pagina->schede->rettangolo(), client);
    // The margins are 10 at the left, right and bottom, and 30 at the top for the tab heads. A
    // client area of 800 by 600 would give a list of 780 by 560 at (10, 30).
    const ui::Rettangolo atteso{10, 30, client.larghezza - 20, client.altezza - 40};
    // The two hidden lists are measured as well: they must already have their place when their tab
    // is chosen.
    for (ui::Widget* lista : {static_cast<ui::Widget*>(pagina->listaMatBaseGUI),
                              static_cast<ui::Widget*>(pagina->listaMatAppGUI),
                              static_cast<ui::Widget*>(pagina->listaGasGUI)})
        EXPECT_EQ(lista->rettangolo(), atteso);
    EXPECT_EQ(pagina->listaMatBaseGUI->albero->testoNodo(pagina->listaMatBaseGUI->radice),
              traduci("Lista matBase"));
    EXPECT_EQ(pagina->listaMatAppGUI->albero->testoNodo(pagina->listaMatAppGUI->radice),
              traduci("Lista matApp"));
}

TEST_F(MagazzinoGUITest, ATabChangeShowsAListWithoutRefreshingItARefreshReturnsToTheFirstTab) {
    ui::prova::simulaScelta(pagina->schede, MagazzinoGUI::GAS);
    ui::elaboraEventi();
    EXPECT_FALSE(pagina->listaMatBaseGUI->visibile());
    EXPECT_FALSE(pagina->listaMatAppGUI->visibile());
    EXPECT_TRUE(pagina->listaGasGUI->visibile());

    core->listaGas->nuovoGas();  // not shown until a refresh
    // Leaving the tab and coming back is the step that could have rebuilt the list. The gas added
    // straight to the core must still be absent from it.
    ui::prova::simulaScelta(pagina->schede, MagazzinoGUI::MAT_BASE);
    ui::prova::simulaScelta(pagina->schede, MagazzinoGUI::GAS);
    ui::elaboraEventi();
    EXPECT_TRUE(pagina->listaGasGUI->elementi.empty());

    // The full refresh picks up the new gas even though its list ends up hidden, since the page
    // goes back to the first tab.
    finestra->aggiornaTutto();
    ui::elaboraEventi();
    EXPECT_EQ(pagina->schede->selezionata(), MagazzinoGUI::MAT_BASE);
    EXPECT_TRUE(pagina->listaMatBaseGUI->visibile());
    EXPECT_FALSE(pagina->listaGasGUI->visibile());
    EXPECT_EQ(pagina->listaGasGUI->elementi.size(), 1u);
}

// ---------------------------------------------------------------- gas editor

TEST_F(MagazzinoGUITest, GasEditorStoresTheKindByPositionAndOnlyAChangeMarksUnsaved) {
    // The suppliers are loaded before the editor shows its record, so that its supplier list has
    // the three entries used below.
    conFornitori();
    pagina->selezionaScheda(MagazzinoGUI::GAS);
    ListaGasGUI* lista = pagina->listaGasGUI;
    aggiungi(lista);
    GasGUI* e = lista->editorGas;
    // This pointer is used again after the save and the reselection, so the test also relies on
    // the same record object staying in the list.
    Gas* gas = e->gas;
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(e->casellaNome->testo(), traduci("NUOVO_GAS"));
    // The new record has no supplier, kind or classification yet, which the three lists show as
    // nothing selected instead of as their first item.
    EXPECT_EQ(e->elencoFornitore->selezionato(), -1);
    EXPECT_EQ(e->elencoTipo->selezionato(), -1);
    EXPECT_EQ(e->elencoClassificazione->selezionato(), -1);
    ASSERT_EQ(e->elencoClassificazione->numeroVoci(), 31);
    EXPECT_EQ(e->elencoClassificazione->testoVoce(0), "EN ISO 14175 I1");
    EXPECT_EQ(e->elencoClassificazione->testoVoce(30), "EN ISO 14175 O1");
    ASSERT_EQ(e->elencoTipo->numeroVoci(), 2);
    EXPECT_EQ(e->elencoTipo->testoVoce(1), traduci("attivo"));
    // If the translation were the same as the stored word, an editor that saved the displayed text
    // would pass unnoticed. This inequality gives the next checks their force.
    ASSERT_NE(traduci("attivo"), "attivo");  // the item shows a text of its own

    ui::prova::simulaScelta(e->elencoTipo, 1);
    EXPECT_EQ(gas->getTipo(), "attivo");
    EXPECT_EQ(e->elencoTipo->selezionato(), 1);
    ui::prova::simulaScelta(e->elencoTipo, 0);
    EXPECT_EQ(gas->getTipo(), "inerte");

    // The position is searched by text, so the test does not depend on where the entry stands. If
    // it is not there, -1 stops the test at the assertion.
    int m21 = -1;
    for (int i = 0; i < e->elencoClassificazione->numeroVoci(); ++i)
        if (e->elencoClassificazione->testoVoce(i) == "EN ISO 14175 M21") m21 = i;
    ASSERT_GE(m21, 0);
    ui::prova::simulaScelta(e->elencoClassificazione, m21);
    EXPECT_EQ(gas->getClassificazione14175(), "EN ISO 14175 M21");

    // The supplier is shown by Id, the last one with it; choosing one stores its Id.
    ui::prova::simulaScelta(e->elencoFornitore, 0);
    // Choosing position 0 stores "4". The editor then looks "4" up again and lands on the last
    // supplier that has it, so the selection moves from 0 to 2.
    EXPECT_EQ(gas->getFornitoreId(), "4");
    EXPECT_EQ(e->elencoFornitore->selezionato(), 2);
    ui::prova::simulaScelta(e->elencoFornitore, 1);
    EXPECT_EQ(gas->getFornitoreId(), "7");

    // Saving goes through the toolbar command as a user would do it. The file must hold "inerte",
    // the untranslated word of the last kind chosen, position 0.
    ui::prova::simulaComando(lista->toolbar, ListaRecordGUI::SALVA);
    ui::elaboraEventi();
    ASSERT_TRUE(core->listaGas->salvata);
    const std::string file = prova::leggiFile(archivio() + "Gas.itsl");
    EXPECT_NE(file.find("<classificazione14175>EN ISO 14175 M21</classificazione14175>"), std::string::npos);
    EXPECT_NE(file.find("<tipo>inerte</tipo>"), std::string::npos);

    // Picking the item already chosen, or leaving the name box as it was,
    // changes nothing.
    lista->seleziona(0);
    // Reselecting the record refills the editor from it, and position 0 must come back from the
    // stored word before the same item is picked again.
    ASSERT_EQ(e->elencoTipo->selezionato(), 0);
    ui::prova::simulaScelta(e->elencoTipo, 0);
    ui::prova::simulaScelta(e->elencoClassificazione, m21);
    scrivi(e->casellaNome, e->casellaNome->testo());
    // The three steps above each give the value already stored, so the saved mark must survive
    // them. The real change of kind just below then clears it.
    EXPECT_TRUE(core->listaGas->salvata);
    EXPECT_EQ(gas->getTipo(), "inerte");
    ui::prova::simulaScelta(e->elencoTipo, 1);
    EXPECT_FALSE(core->listaGas->salvata);
    // A name typed moves on to the supplier.
    scrivi(e->casellaNome, "Argon 4.8");
    EXPECT_EQ(gas->getNome(), "Argon 4.8");
    // The helper had put the focus on the tabs, so finding it on the supplier shows that the
    // editor moved it when it took the new name.
    EXPECT_TRUE(e->elencoFornitore->haFuoco());
    // An empty name is accepted and stored, unlike the empty text in a number box.
    scrivi(e->casellaNome, "");
    EXPECT_EQ(gas->getNome(), "");
}

// ---------------------------------------------------------------- filler editor

TEST_F(MagazzinoGUITest, FillerEditorNumbersTypeAndName) {
    pagina->selezionaScheda(MagazzinoGUI::MAT_APP);
    ListaMatAppGUI* lista = pagina->listaMatAppGUI;
    aggiungi(lista);
    MatAppGUI* e = lista->editorMatApp;
    MatApp* m = e->matApp;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(e->casellaDiametro->testo(), "0");
    EXPECT_EQ(e->elencoTipo->selezionato(), -1);
    EXPECT_EQ(e->lotti.grigliaLotti->numeroRighe(), 0);

    struct Caso {
        const char* testo;
        bool accettato;
        float valore;
        const char* mostrato;
    };
    // The rows run in order on one record, so a refused row expects what the last accepted one
    // left: after "-3" the next three keep -3. Moving a row means changing the values expected
    // after it.
    const Caso casi[] = {
        {"2,5", true, 2.5f, "2.5"}, {"2.50", true, 2.5f, "2.5"}, {"-3", true, -3.0f, "-3"},
        {"", false, -3.0f, "-3"},   {"abc", false, -3.0f, "-3"},  {"1.2.3", false, -3.0f, "-3"},
        {"1,2", true, 1.2f, "1.2"},
    };
    for (const Caso& c : casi) {
        dialoghi->domande.clear();
        // The mark is set by hand before each row, so that its state afterwards is due to that row
        // alone. The second row types "2.50" over a stored 2.5 and still expects it cleared: an
        // accepted text counts as an edit even when the number is the same.
        core->listaMatApp->salvata = true;
        scrivi(e->casellaDiametro, c.testo);
        EXPECT_FLOAT_EQ(m->getDiametro(), c.valore) << c.testo;
        // The box is rewritten from the record after either outcome: "2.50" turns into "2.5", and
        // a refused "abc" gives way to "-3".
        EXPECT_EQ(e->casellaDiametro->testo(), c.mostrato) << c.testo;
        EXPECT_EQ(core->listaMatApp->salvata, !c.accettato) << c.testo;
        EXPECT_EQ(messaggiMostrati(), c.accettato ? std::vector<std::string>{}
                                                  : std::vector<std::string>{
                                                        "Errore|" + traduci("DIAM_DEVE_ESSERE_UN_NUMERO")})
            << c.testo;
    }

    const AnagraficaMatApp& catalogo = *core->gestoreAnagrafiche->anagraficaMatApp;
    ASSERT_EQ(e->elencoTipo->numeroVoci(), catalogo.numeroMateriali());
    ui::prova::simulaScelta(e->elencoTipo, 3);
    EXPECT_EQ(m->id_MA_mediatore, catalogo.getId(3));

    scrivi(e->casellaFabbricante, "Trafilerie Riunite");
    EXPECT_EQ(m->getFabbricante(), "Trafilerie Riunite");
    scrivi(e->casellaNome, "Filo SG2 1,0");
    // The row is read from the list after the commit, since a rename rebuilds the tree. The comma
    // stays in the text, because a name is not treated as a number.
    EXPECT_EQ(lista->albero->testoNodo(lista->elementi[0]), "Filo SG2 1,0");
    EXPECT_TRUE(lista->editor->visibile());
    EXPECT_TRUE(e->elencoFornitore->haFuoco());

    // A record whose type left the catalogue shows no type.
    m->id_MA_mediatore = "sparito";
    // The Id was changed behind the editor's back, so the record must be selected again before the
    // type list can show that no entry matches.
    lista->seleziona(0);
    EXPECT_EQ(e->elencoTipo->selezionato(), -1);
}

// ---------------------------------------------------------------- base-material editor

TEST_F(MagazzinoGUITest, BaseEditorRowsFormDiameterThicknessAndQuality) {
    ListaMatBaseGUI* lista = pagina->listaMatBaseGUI;
    aggiungi(lista);
    MatBaseGUI* e = lista->editorMatBase;
    MatBase* m = e->matBase;
    ASSERT_NE(m, nullptr);
    // The batch grid starts at x 15 and is 550 wide, so it ends at 565. A panel narrower than 570
    // would leave no room for the layout checked below.
    ASSERT_GE(e->pannello->rettangoloClient().larghezza, 570);
    struct Posto {
        ui::Widget* widget;
        int x, y;
    };
    // Positions are relative to the parent of each widget. The rows fall on steps of 25 starting
    // from 5, and the grid, 280 high from 230, ends at 510, just above the legend at 515.
    const Posto posti[] = {
        {e->etichettaNome, 15, 5},          {e->casellaNome, 120, 5},
        {e->elencoFornitore, 120, 30},      {e->elencoForma, 120, 80},
        {e->casellaSpessore, 120, 105},     {e->etichettaDiametro, 175, 105},
        {e->casellaDiametro, 320, 105},     {e->elencoQualita, 120, 130},
        {e->intestazioneLotti, 15, 180},    {e->lotti.casellaDDT, 15, 205},
        {e->lotti.casellaCodice, 165, 205}, {e->lotti.pulsanteCertificati, 315, 205},
        {e->lotti.casellaEsaurito, 415, 205}, {e->lotti.pulsanteLotto, 515, 205},
        {e->lotti.grigliaLotti, 15, 230},   {e->lotti.legendaLotti, 15, 515},
    };
    for (const Posto& p : posti) {
        EXPECT_EQ(p.widget->rettangolo().x, p.x) << p.x << "," << p.y;
        EXPECT_EQ(p.widget->rettangolo().y, p.y) << p.x << "," << p.y;
    }
    EXPECT_EQ(e->lotti.grigliaLotti->rettangolo().larghezza, 550);
    EXPECT_EQ(e->lotti.grigliaLotti->rettangolo().altezza, 280);

    // A new record: no form, thickness 0, the diameter box open with 0.
    EXPECT_EQ(e->elencoForma->selezionato(), -1);
    EXPECT_EQ(e->casellaSpessore->testo(), "0");
    EXPECT_EQ(e->casellaDiametro->testo(), "0");
    // With no form chosen the diameter can be typed, so a user may fill it in before choosing the
    // form, as the next step does.
    EXPECT_TRUE(e->casellaDiametro->abilitato());
    ASSERT_EQ(e->elencoForma->testoVoce(0), "P-piastra");

    scrivi(e->casellaDiametro, "60,3");
    EXPECT_FLOAT_EQ(m->parametri->diametro1[ParametriSaldatura::MIN], 60.3f);
    // The plate drops the 60.3 just typed from the record as well as from the box. Going on to the
    // tube shows 0: the earlier diameter is not brought back.
    ui::prova::simulaScelta(e->elencoForma, 0);
    EXPECT_EQ(m->parametri->forma1, "P");
    EXPECT_FLOAT_EQ(m->parametri->diametro1[ParametriSaldatura::MIN], 0.0f);
    EXPECT_EQ(e->casellaDiametro->testo(), "");
    EXPECT_FALSE(e->casellaDiametro->abilitato());
    ui::prova::simulaScelta(e->elencoForma, 1);
    EXPECT_EQ(m->parametri->forma1, "T");
    EXPECT_EQ(e->casellaDiametro->testo(), "0");
    EXPECT_TRUE(e->casellaDiametro->abilitato());

    dialoghi->domande.clear();
    // Setting the mark by hand lets the refused text prove that it leaves the list saved, and the
    // accepted one prove that it does not.
    core->listaMatBase->salvata = true;
    // The number in front of the unit must not be taken on its own: the thickness stays 0 until
    // "12,5" is typed alone.
    scrivi(e->casellaSpessore, "12,5 mm");
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{"Errore|" + traduci("SPESS_DEVE_ESSERE_UN_NUMERO")});
    EXPECT_EQ(e->casellaSpessore->testo(), "0");
    EXPECT_FLOAT_EQ(m->parametri->spessore1[ParametriSaldatura::MIN], 0.0f);
    EXPECT_TRUE(core->listaMatBase->salvata);
    scrivi(e->casellaSpessore, "12,5");
    EXPECT_FLOAT_EQ(m->parametri->spessore1[ParametriSaldatura::MIN], 12.5f);
    EXPECT_EQ(e->casellaSpessore->testo(), "12.5");
    EXPECT_FALSE(core->listaMatBase->salvata);

    const AnagraficaMatBase& catalogo = *core->gestoreAnagrafiche->anagraficaMatBase;
    ASSERT_GT(catalogo.numeroMateriali(), 4);
    ui::prova::simulaScelta(e->elencoQualita, 4);
    EXPECT_EQ(m->id_MB_mediatore, catalogo.getId(4));
    // The material type has to follow the Id from the same catalogue row. Checking the Id alone
    // would miss a record that kept its former type.
    EXPECT_EQ(m->parametri->tipoMateriale1, catalogo.getRelazioneCodice287(4));
    EXPECT_EQ(e->elencoQualita->testo(), catalogo.descrizione(4));
}

// ---------------------------------------------------------------- batches and certificates

class LottiGUITest : public MagazzinoGUITest {
protected:
    // The order matters: the page must exist before a record is added, and the editor has its
    // record only after that. The opener is replaced before any key is pressed, so viewing a
    // certificate stores its path and starts no program.
    void SetUp() override {
        MagazzinoGUITest::SetUp();
        lista = pagina->listaMatBaseGUI;
        aggiungi(lista);
        editor = lista->editorMatBase;
        area = &editor->lotti;
        area->apriFile = [this](const std::string& percorso) { aperti.push_back(percorso); };
        materiale = editor->matBase;
    }
    // The content of the file is its own name, so a copy found elsewhere can be recognised by
    // reading it.
    std::string fileUtente(const std::string& nome) {
        const std::string percorso = tmp.sotto(nome);
        prova::scriviFile(percorso, nome);
        return percorso;
    }
    // "CERT_COL", then "CARICA" answered with the file, then the window's "+".
    void allega(const std::string& nome) {
        // The window is opened only when there is none, so several certificates can be attached in
        // a row. Its pointer is taken after the click because before it there may be nothing to
        // point to.
        if (area->certificati() == nullptr) ui::prova::simulaClic(area->pulsanteCertificati);
        FinestraCertificati* c = area->certificati();
        ASSERT_NE(c, nullptr);
        // The path must be queued before the click, as the file dialog takes its answer at that
        // moment. A failed assertion here ends this helper alone, not the test that called it.
        dialoghi->percorsi.push_back(fileUtente(nome));
        ui::prova::simulaClic(c->pulsanteCarica);
        ASSERT_EQ(c->etichettaFile->testo(), nome);
        ui::prova::simulaClic(c->pulsanteAggiungi);
        ui::elaboraEventi();
    }
    void nuovoLotto(const std::string& ddt, const std::string& codice, const std::string& certificato) {
        // This opens the window, so the helper that attaches the certificate finds it ready. The
        // certificate goes on a batch still being prepared, and the last click puts that batch in
        // the record with its two texts.
        ui::prova::simulaClic(area->pulsanteCertificati);
        allega(certificato);
        ui::prova::simulaTesto(area->casellaDDT, ddt);
        ui::prova::simulaTesto(area->casellaCodice, codice);
        ui::prova::simulaClic(area->pulsanteLotto);
        ui::elaboraEventi();
    }
    std::vector<std::string> riga(ui::Griglia* g, int r) {
        std::vector<std::string> celle;
        for (int c = 0; c < g->numeroColonne(); ++c) celle.push_back(g->cella(r, c));
        return celle;
    }
    bool tasto(ui::Griglia* g, int r, int codice) {
        // The key acts on the selected row, so the row has to be selected first.
        ui::prova::simulaSelezione(g, r);
        ui::prova::simulaTasto(g, codice);
        ui::elaboraEventi();
        return true;
    }

    ListaMatBaseGUI* lista = nullptr;
    MatBaseGUI* editor = nullptr;
    // Tests may point this at the filler editor's area. The helpers for batches and certificates
    // then work there without any change.
    AreaLotti* area = nullptr;
    // Stays on the record added during set-up even when the editor goes on to show another one,
    // which lets a test check that the first was left alone.
    MatBase* materiale = nullptr;
    // Filled by the replaced opener, one path for each file opened and in that order.
    std::vector<std::string> aperti;
};

TEST_F(LottiGUITest, ANewBatchWithItsCertificateGoesFirstAndOpensFromWhereItLies) {
    ui::prova::simulaClic(area->pulsanteLotto);  // nothing begun
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{traduci("ERRORE") + "|" +
                                                           traduci("QUESTO_LOTTO_FORM_ERRATTO")});
    nuovoLotto("DDT 1", "L1", "primo.pdf");
    nuovoLotto("DDT 2", "L2", "secondo.pdf");
    ASSERT_EQ(materiale->lotti.size(), 2u);
    // The newest batch takes row 0, so "L1" moves down to row 1, where the later steps look for
    // it. The third cell reads 1 with one certificate attached, and the last is empty while the
    // batch is not used up.
    EXPECT_EQ(riga(area->grigliaLotti, 0), (std::vector<std::string>{"DDT 2", "L2", "1", ""}));
    EXPECT_EQ(area->casellaDDT->testo(), "");
    EXPECT_FALSE(core->listaMatBase->salvata);
    // Before a save the copy waits in the record's staging folder, so an unsaved batch already has
    // its file under the application's control.
    EXPECT_TRUE(prova::esiste(materiale->cartellaTmp() + "secondo.pdf"));

    // V opens from the staging folder now, from the item folder after a save.
    tasto(area->grigliaLotti, 1, 'V');
    EXPECT_EQ(aperti, std::vector<std::string>{materiale->cartellaTmp() + "primo.pdf"});
    ui::prova::simulaComando(lista->toolbar, ListaRecordGUI::SALVA);
    ui::elaboraEventi();
    lista->seleziona(0);
    // Emptying the recorder makes the second check exact. The same row must now open from the item
    // folder, as the save has moved the certificate out of staging.
    aperti.clear();
    tasto(area->grigliaLotti, 1, 'V');
    EXPECT_EQ(aperti, std::vector<std::string>{materiale->cartella() + "primo.pdf"});
    EXPECT_EQ(area->casellaDDT->testo(), "");  // V does not load the row

    // Delete loads a batch; ticking used-up and "+" change it in place.
    tasto(area->grigliaLotti, 1, ui::tasto::Canc);
    // In this grid the key does not remove the row: it brings the batch back into the boxes. The
    // record still has two batches after the change, and the edited one keeps row 1 instead of
    // going to the top.
    EXPECT_EQ(area->casellaDDT->testo(), "DDT 1");
    EXPECT_EQ(area->casellaCodice->testo(), "L1");
    ui::prova::simulaClic(area->casellaEsaurito);
    ui::prova::simulaClic(area->pulsanteLotto);
    ASSERT_EQ(materiale->lotti.size(), 2u);
    EXPECT_EQ(riga(area->grigliaLotti, 1), (std::vector<std::string>{"DDT 1", "L1", "1", "esaurito"}));
    EXPECT_TRUE(materiale->lotti[1]->esaurito);
}

TEST_F(LottiGUITest, TheCertificateWindowIsOnePerEditorReusedForgottenAndClosedWithTheRecord) {
    ui::prova::simulaClic(area->pulsanteCertificati);
    FinestraCertificati* c = area->certificati();
    ASSERT_NE(c, nullptr);
    // Kept to recognise the window later. After it is closed this pointer must not be followed.
    ui::Finestra* prima = c->finestra;
    EXPECT_EQ(prima->tipo(), ui::Finestra::Tipo::Strumento);
    EXPECT_EQ(prima->testo(), traduci("CERT_COLATA"));
    EXPECT_EQ(prima->rettangoloSchermo(), (ui::Rettangolo{400, 300, 550, 200}));
    EXPECT_EQ(c->griglia->numeroColonne(), 1);
    EXPECT_EQ(c->griglia->larghezzaColonna(0), 450);

    ui::prova::simulaClic(area->pulsanteCertificati);
    ASSERT_NE(area->certificati(), nullptr);
    // A second click brings back the window already open. A second one would leave two windows
    // editing the same batch.
    EXPECT_EQ(area->certificati()->finestra, prima);
    // Closing the window by hand makes the area forget it, so the next click builds a new one
    // instead of using a window that is gone.
    EXPECT_TRUE(ui::prova::simulaChiusura(prima));
    ui::elaboraEventi();
    EXPECT_EQ(area->certificati(), nullptr);

    ui::prova::simulaClic(area->pulsanteCertificati);
    ASSERT_NE(area->certificati(), nullptr);
    aggiungi(lista);  // another record shown
    EXPECT_EQ(area->certificati(), nullptr);
    // The batch in preparation goes away with the record it was begun for. The click that follows
    // must add it neither to the record now shown nor to the one left behind.
    EXPECT_EQ(area->modifica.lottoCorrente(), nullptr);
    ui::prova::simulaClic(area->pulsanteLotto);
    EXPECT_EQ(editor->matBase->lotti.size(), 0u);
    EXPECT_EQ(materiale->lotti.size(), 0u);
}

TEST_F(LottiGUITest, ChoosingDeletingAndViewingCertificates) {
    ui::prova::simulaClic(area->pulsanteCertificati);
    allega("uno.pdf");
    allega("due.pdf");
    FinestraCertificati* c = area->certificati();
    ASSERT_EQ(c->griglia->numeroRighe(), 2);
    // Certificates are appended, so the second one is at row 1, the reverse of the batch grid,
    // where the newest comes first.
    EXPECT_EQ(c->griglia->cella(1, 0), "due.pdf");
    EXPECT_EQ(c->etichettaFile->testo(), "");
    EXPECT_TRUE(c->pulsanteCarica->haFuoco());
    // Points into the recorded questions, so it is good only until they are cleared a few lines
    // below. The loop ends on the last file dialog asked.
    const DomandaRegistrata* dialogo = nullptr;
    for (const DomandaRegistrata& d : dialoghi->domande)
        if (d.tipo == DomandaRegistrata::Tipo::File) dialogo = &d;
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->filtro.descrizione, "tutti (*.*)");
    EXPECT_EQ(dialogo->filtro.modello, "*.*");

    // A name the record has is refused; a cancelled dialog keeps the label.
    dialoghi->domande.clear();
    // The file comes from another folder but has a name already on the batch. The name alone
    // decides, because certificates are filed by name in one folder.
    dialoghi->percorsi.push_back(tmp.sotto("altra/uno.pdf"));
    prova::scriviFile(tmp.sotto("altra/uno.pdf"), "x");
    ui::prova::simulaClic(c->pulsanteCarica);
    EXPECT_EQ(c->etichettaFile->testo(), "");
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{traduci("ERRORE") + "|" +
                                                           traduci("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA")});
    dialoghi->percorsi.push_back(fileUtente("tre.pdf"));
    ui::prova::simulaClic(c->pulsanteCarica);
    // A single path was queued and the click before used it up, so this dialog ends with no file.
    ui::prova::simulaClic(c->pulsanteCarica);  // cancelled
    EXPECT_EQ(c->etichettaFile->testo(), "tre.pdf");
    dialoghi->domande.clear();
    ui::prova::simulaClic(c->pulsanteAggiungi);
    // After the cancelled dialog the label still reads "tre.pdf", but adding reports a failed copy
    // and the grid stays at two rows.
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{traduci("ERRORE") + "|" +
                                                           traduci("FILE_NON_COPIA_CORRET")});
    EXPECT_EQ(c->griglia->numeroRighe(), 2);

    // Deletion asks first.
    dialoghi->domande.clear();
    // Answers are queued before the key is pressed. With No, one question is asked and both rows
    // stay; with Yes, row 0 goes and "due.pdf" takes its place.
    dialoghi->risposte = {ui::Risposta::No};
    tasto(c->griglia, 0, ui::tasto::Canc);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Conferma eliminazione"));
    EXPECT_EQ(dialoghi->domande[0].testo,
              traduci("CANC_CERT_COLATA") + "?\n " + traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(dialoghi->domande[0].icona, ui::Icona::Domanda);
    EXPECT_EQ(c->griglia->numeroRighe(), 2);
    dialoghi->risposte = {ui::Risposta::Si};
    tasto(c->griglia, 0, ui::tasto::Canc);
    ASSERT_EQ(c->griglia->numeroRighe(), 1);
    EXPECT_EQ(c->griglia->cella(0, 0), "due.pdf");

    // V opens the file; one found nowhere opens nothing and says so.
    tasto(c->griglia, 0, 'V');
    EXPECT_EQ(aperti, std::vector<std::string>{materiale->cartellaTmp() + "due.pdf"});
    // The name is put straight into the batch with no file behind it, and the grid must be
    // refilled by hand to show it as row 1.
    area->modifica.lottoCorrente()->certColata.push_back("perso.pdf");
    area->riempiCertificati();
    dialoghi->domande.clear();
    tasto(c->griglia, 1, 'V');
    // The recorder still holds just the earlier path, which proves that nothing was opened. The
    // message adds the name of the file on a second line.
    EXPECT_EQ(aperti.size(), 1u);
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{traduci("ERRORE") + "|" +
                                                           traduci("CERTIFICATO_NON_ESISTE_O_DANEGGIATO") +
                                                           "\nperso.pdf"});
}

TEST_F(LottiGUITest, TheFillerEditorSharesTheBatchArea) {
    pagina->selezionaScheda(MagazzinoGUI::MAT_APP);
    ListaMatAppGUI* listaApp = pagina->listaMatAppGUI;
    aggiungi(listaApp);
    AreaLotti& a = listaApp->editorMatApp->lotti;
    // From here on the batch helper works on the filler editor. The recorder is not installed on
    // this area, as the test opens no certificate.
    area = &a;
    nuovoLotto("DDT 9", "F9", "filo.pdf");
    MatApp* m = listaApp->editorMatApp->matApp;
    ASSERT_EQ(m->lotti.size(), 1u);
    // The same steps as for a base material end in the filler's own record, its own staging folder
    // and the unsaved mark of its own list.
    EXPECT_EQ(m->lotti[0]->certColata, std::vector<std::string>{"filo.pdf"});
    EXPECT_TRUE(prova::esiste(m->cartellaTmp() + "filo.pdf"));
    EXPECT_FALSE(core->listaMatApp->salvata);
    EXPECT_EQ(riga(a.grigliaLotti, 0), (std::vector<std::string>{"DDT 9", "F9", "1", ""}));
}

// A base material and a filler with a saved certificate each; the documents
// folder moved from the settings window; then V, a new batch's certificate
// ("CARICA" and "+") and the save work at the new place, and the old one is
// left as the move left it.
TEST_F(LottiGUITest, AfterTheDocumentsFolderMovesCertificatesOpenWaitAndAreFiledAtTheNewPlace) {
    struct Materiale {
        ListaRecordGUI* lista;
        AreaLotti* lotti;
        std::string sottocartella;  // below ZuvidiVA
    };
    nuovoLotto("DDT 1", "L1", "base.pdf");
    ui::prova::simulaComando(lista->toolbar, ListaRecordGUI::SALVA);
    pagina->selezionaScheda(MagazzinoGUI::MAT_APP);
    ListaMatAppGUI* listaApp = pagina->listaMatAppGUI;
    aggiungi(listaApp);
    AreaLotti* areaApp = &listaApp->editorMatApp->lotti;
    // The recorder is shared, so paths opened from either editor end up in the same list.
    areaApp->apriFile = area->apriFile;
    area = areaApp;
    nuovoLotto("DDT 1", "F1", "filo.pdf");
    ui::prova::simulaComando(listaApp->toolbar, ListaRecordGUI::SALVA);
    ui::elaboraEventi();
    // Both records have been saved, each with one certificate in its item folder. Only the part of
    // the path below the documents folder is kept, so that it can be joined to the new place after
    // the move.
    const Materiale materiali[] = {
        {lista, &editor->lotti, "/MaterialiBase/" + materiale->getId() + "/"},
        {listaApp, areaApp, "/MaterialiDApporto/" + listaApp->editorMatApp->matApp->getId() + "/"}};
    // The move goes through the settings window's own button. The result gives the old and new
    // folders and a picture of the old one just after the move, which the end of the test compares
    // with.
    const Spostata s = spostaInAltrove(&FinestraImpostazioni::btnCartellaDoc, core->gestoreCartellaZuvidiVA);
    ASSERT_TRUE(s.riuscita);
    for (const Materiale& m : materiali) {
        SCOPED_TRACE(m.sottocartella);
        const std::string nuova = s.nuova + m.sottocartella;
        pagina->selezionaScheda(m.lista == lista ? MagazzinoGUI::MAT_BASE : MagazzinoGUI::MAT_APP);
        // Selecting the record again shows it in its editor after the move, so the steps that
        // follow start from a path worked out afresh.
        m.lista->seleziona(0);
        area = m.lotti;
        aperti.clear();
        dialoghi->domande.clear();
        tasto(area->grigliaLotti, 0, 'V');
        // The record was saved before the move, so its certificate must open from the item folder
        // at the new place, with no message about a missing file.
        EXPECT_EQ(aperti, std::vector<std::string>{nuova + (m.lista == lista ? "base.pdf" : "filo.pdf")});
        EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{});

        nuovoLotto("DDT 2", "L2", "secondo.pdf");
        // Staging is the "tmp" folder inside the item folder, so it has to move along with it. The
        // content equals the name because the helper wrote it that way.
        EXPECT_EQ(prova::leggiFile(nuova + "tmp/secondo.pdf"), "secondo.pdf");
        ui::prova::simulaComando(m.lista->toolbar, ListaRecordGUI::SALVA);
        ui::elaboraEventi();
        // After the save the certificate has left staging for the item folder itself. A path
        // remembered from before the move would show up here as an empty read.
        EXPECT_EQ(prova::leggiFile(nuova + "secondo.pdf"), "secondo.pdf");
    }
    // Compared after both materials have been worked on, so one late write to the old folder by
    // either of them is caught.
    EXPECT_EQ(prova::istantaneaCartella(s.vecchia, true), s.vecchiaDopo);
    EXPECT_FALSE(prova::esiste(s.vecchia + "/MaterialiBase"));
}

TEST_F(LottiGUITest, TeardownLeavesListsRecordsAndBatchesAlone) {
    nuovoLotto("DDT 1", "L1", "uno.pdf");
    ui::prova::simulaClic(area->pulsanteCertificati);  // a pending batch and an open window
    allega("attesa.pdf");
    // Makes sure that the teardown really happens with a new batch half prepared; without one the
    // checks below would prove little.
    ASSERT_NE(area->modifica.lottoNuovo(), nullptr);
    const int materiali = core->listaMatBase->getNumero();
    delete finestra;
    // Both pointers are cleared at once, so that later steps, the fixture's own teardown among
    // them, do not reach the deleted window.
    finestra = nullptr;
    finestraPrincipale = nullptr;
    // Processes whatever the teardown left queued: a late event that touched the deleted page
    // would come out here.
    ui::elaboraEventi();
    EXPECT_EQ(core->listaMatBase->getNumero(), materiali);
    // The record must be the very same object, as it belongs to the core list and not to the
    // editor that showed it.
    ASSERT_EQ(core->listaMatBase->getMatBase(0), materiale);
    // The batch still in preparation, with "attesa.pdf", is dropped. Closing the window must not
    // add it to the record.
    ASSERT_EQ(materiale->lotti.size(), 1u);
    EXPECT_EQ(materiale->lotti[0]->codice, "L1");
    EXPECT_EQ(materiale->lotti[0]->certColata, std::vector<std::string>{"uno.pdf"});
}

}  // namespace

// Renaming a record rebuilds the list's tree as the box is left: a click
// on another row that takes the focus away from the name still chooses
// that row, the first time, on each of the three lists.
TEST_F(MagazzinoGUITest, AClickOnTheTreeRightAfterARenameChoosesTheRowClicked) {
    struct Caso {
        int scheda;
        ListaRecordGUI* lista;
        // A function instead of a pointer, so that the box is read from the editor at the moment
        // of use, before and after the list has been rebuilt.
        std::function<ui::CasellaTesto*()> nome;
    };
    const Caso casi[] = {
        {MagazzinoGUI::MAT_BASE, pagina->listaMatBaseGUI,
         [&] { return pagina->listaMatBaseGUI->editorMatBase->casellaNome; }},
        {MagazzinoGUI::MAT_APP, pagina->listaMatAppGUI,
         [&] { return pagina->listaMatAppGUI->editorMatApp->casellaNome; }},
        {MagazzinoGUI::GAS, pagina->listaGasGUI, [&] { return pagina->listaGasGUI->editorGas->casellaNome; }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scheda);
        pagina->selezionaScheda(c.scheda);
        ui::elaboraEventi();
        aggiungi(c.lista);
        aggiungi(c.lista);  // the second one is on show
        ASSERT_EQ(c.lista->elementi.size(), 2u);
        // The text is typed but not yet committed. The mouse click below takes the focus away, so
        // the rename and the choice of the other row happen in one action.
        ui::prova::simulaTesto(c.nome(), "Rinominato");
        // Kept for comparison alone: the tree it points to is replaced during the click and must
        // not be used afterwards.
        const ui::Albero* prima = c.lista->albero;
        const ui::Rettangolo riga = c.lista->albero->rettangoloNodo(c.lista->elementi[0]);
        // The point lies 5 pixels inside the row and at half its height: for a row at y 20 and 16
        // high, at y 28. It is measured beforehand, because the click itself replaces the tree.
        ui::prova::simulaClicMouse(c.lista->albero, {riga.x + 5, riga.y + riga.altezza / 2});
        ui::elaboraEventi();
        // Confirms that the rebuild took place. Without it the test would pass even if the click
        // had met an unchanged tree.
        EXPECT_NE(c.lista->albero, prima);
        EXPECT_EQ(c.lista->albero->testoNodo(c.lista->elementi[1]), "Rinominato");
        // The second record took the new name while the first, the row clicked, is the one
        // selected. A choice lost in the rebuild would leave the selection elsewhere.
        EXPECT_EQ(c.lista->albero->selezionato(), c.lista->elementi[0]);
        EXPECT_NE(c.nome()->testo(), "Rinominato") << "the first record on show";
    }
}
