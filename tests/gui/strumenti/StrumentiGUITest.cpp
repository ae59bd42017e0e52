// The instrument register window and editor, with real windows offscreen,
// and what they decide without a window: the areas and the panels' layout,
// the grid rows, the entries that make a record and those a withdrawn
// record gives back.

#include "gui/ConFinestraTotale.h"

#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/comune/decisioniRegistri.h"
#include "gui/strumenti/ListaStrumentiGUI.h"
#include "gui/strumenti/StrumentoGUI.h"
#include "gui/strumenti/decisioniStrumenti.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/RegistrazioneStrumento.h"
#include "instruments/Strumento.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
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

#include <memory>
#include <string>
#include <vector>

namespace {

using Testi = std::vector<std::string>;
using ui::Risposta;

// ---------------------------------------------------------------- without a window

TEST(DecisioniStrumenti, AreasAndPanelsLieWhereTheEditorSays) {
    const GeometriaEditorStrumento g = geometriaEditorStrumento(700, 600);
    EXPECT_EQ(g.areaDati, (ui::Rettangolo{0, 0, 700, 114}));
    // (1 - 0.81) x 600 is a hair below 114 in binary, truncated.
    EXPECT_EQ(g.schede, (ui::Rettangolo{0, 113, 700, 486}));
    // The panels lie inside the tabs by 5 at the sides and the bottom and by 35 at the top: 113 +
    // 35 = 148 and 486 - 35 - 5 = 446.
    EXPECT_EQ(g.pannelli, (ui::Rettangolo{5, 148, 690, 446}));

    // 635 is the narrowest width that keeps the first two rows whole. The name box ends at 90 +
    // 540 = 630 and the disposal date at 530 + 100 = 630, and both need 5 more for the margin.
    const DisposizioneAreaDatiStrumento d = disposizioneAreaDatiStrumento(635);
    EXPECT_EQ(d.titolo, (ui::Rettangolo{5, 5, 500, 30}));
    EXPECT_EQ(d.casellaNome, (ui::Rettangolo{90, 40, 540, 20}));
    EXPECT_EQ(d.casellaAcquisto, (ui::Rettangolo{90, 65, 100, 20}));
    EXPECT_EQ(d.casellaUbicazione, (ui::Rettangolo{280, 65, 160, 20}));
    EXPECT_EQ(d.casellaEliminazione, (ui::Rettangolo{530, 65, 100, 20}));
    // One pixel less and the name box and the disposal date wrap.
    EXPECT_EQ(disposizioneAreaDatiStrumento(634).casellaNome, (ui::Rettangolo{5, 65, 540, 20}));
    // Rows are 25 apart and two wraps add up here: the name box pushes what follows from 65 to 90,
    // then the date drops a row of its own, to 115.
    EXPECT_EQ(disposizioneAreaDatiStrumento(634).casellaEliminazione, (ui::Rettangolo{5, 115, 100, 20}));

    // 645 is the narrowest width at which the tolerance box stays in the row of the frequency: 540
    // + 100 + 5 = 645. The second argument says whether the panel has that box, as the calibration
    // panel does and the maintenance panel does not.
    const DisposizionePannelloStrumento t = disposizionePannelloStrumento(645, true);
    const std::pair<ui::Rettangolo, ui::Rettangolo> attesi[] = {
        {t.necessaria, {5, 5, 400, 20}},          {t.interna, {5, 30, 165, 20}},
        {t.casellaFrequenza, {330, 30, 50, 20}},  {t.casellaToleranza, {540, 30, 100, 20}},
        {t.casellaData, {90, 80, 100, 20}},       {t.elencoOperatore, {280, 80, 340, 200}},
        {t.elencoEsito, {90, 105, 100, 50}},      {t.casellaNote, {280, 105, 340, 20}},
        {t.carica, {90, 130, 100, 20}},           {t.etichettaDocumento, {195, 130, 425, 20}},
        {t.registra, {5, 155, 150, 20}},          {t.griglia, {5, 205, 635, 180}},
        {t.suggerimento, {5, 390, 635, 20}},
    };
    // Compared side by side rather than as whole rectangles, so a failure tells which of the four
    // numbers is off. The expected corner in the message identifies the widget.
    for (const auto& a : attesi) {
        EXPECT_EQ(a.first.x, a.second.x);
        EXPECT_EQ(a.first.y, a.second.y) << a.second.x << "," << a.second.y;
        EXPECT_EQ(a.first.larghezza, a.second.larghezza);
        EXPECT_EQ(a.first.altezza, a.second.altezza);
    }
    const DisposizionePannelloStrumento m = disposizionePannelloStrumento(645, false);
    // Without the tolerance its rectangle stays empty and the grid does not move, because at this
    // width the box shares a row that exists anyway.
    EXPECT_EQ(m.casellaToleranza, ui::Rettangolo{});
    EXPECT_EQ(m.griglia, t.griglia);
    // Narrower, the tolerance moves to a row of its own.
    EXPECT_EQ(disposizionePannelloStrumento(644, true).casellaToleranza.y, 55);
}

TEST(DecisioniStrumenti, GridRowsEntriesAndFrequencies) {
    // The employee list is built without a core. The unique_ptr below stays the owner while the
    // list holds the raw pointer, so rossi is valid until the end of the test.
    ListaDipendenti dipendenti(nullptr, false);
    auto persona = std::make_unique<Dipendente>(&dipendenti);
    Dipendente* rossi = persona.get();
    rossi->setCognome("Rossi");
    rossi->setNome("Mario");
    dipendenti.dipendenti.push_back(rossi);

    Strumento::Registrazioni registrazioni;
    auto r = std::make_unique<RegistrazioneStrumento>();
    r->data = stringaInData("3/4/2021");
    r->operatore = rossi;
    r->note = "Controllo";
    r->verbale = "v1.pdf";
    registrazioni.push_back(std::move(r));
    // A record with neither date nor operator must give empty cells, not a failure. The first
    // record leaves its result untouched and reads as positive, so a new record counts as positive
    // unless told otherwise.
    auto s = std::make_unique<RegistrazioneStrumento>();
    s->esito = false;
    registrazioni.push_back(std::move(s));
    EXPECT_EQ(righeRegistrazioni(registrazioni),
              (std::vector<Testi>{{"03/04/2021", "Rossi Mario", "positivo", "Controllo", "v1.pdf"},
                                  {"", "", "negativo", "", ""}}));

    // The third value is the position in the result list: 0 is positive, 1 negative and -1 nothing
    // chosen. The 1 here therefore becomes a false esito in the record.
    const VociRegistrazione completa{"3/4/2021", "Rossi Mario", 1, "Nota", "v2.pdf"};
    std::unique_ptr<RegistrazioneStrumento> fatta = registrazioneDaVoci(completa, &dipendenti);
    ASSERT_NE(fatta, nullptr);
    EXPECT_EQ(dataInStringa(fatta->data), "03/04/2021");
    // The operator is found by surname and name, and the record points to that same employee
    // rather than to a copy.
    EXPECT_EQ(fatta->operatore, rossi);
    EXPECT_FALSE(fatta->esito);
    EXPECT_EQ(fatta->note, "Nota");
    EXPECT_EQ(fatta->verbale, "v2.pdf");

    struct Caso {
        const char* perche;
        VociRegistrazione voci;
    };
    // Each row spoils a single entry and leaves the other required ones good, so a null result can
    // have one cause. The note is empty in all of them because it is not required.
    const Caso incomplete[] = {
        {"no date", {"", "Rossi Mario", 0, "", "v.pdf"}},
        {"not a date", {"abc", "Rossi Mario", 0, "", "v.pdf"}},
        {"no operator", {"3/4/2021", "", 0, "", "v.pdf"}},
        {"an operator no longer employed", {"3/4/2021", "Verdi Ada", 0, "", "v.pdf"}},
        {"no result", {"3/4/2021", "Rossi Mario", -1, "", "v.pdf"}},
        {"no report", {"3/4/2021", "Rossi Mario", 0, "", ""}},
    };
    for (const Caso& c : incomplete) EXPECT_EQ(registrazioneDaVoci(c.voci, &dipendenti), nullptr) << c.perche;

    // The way back, from the texts of a grid row to the entries. The result word becomes a list
    // position again, so a withdrawn record can be put back into the boxes as it was.
    const VociRegistrazione ridate = vociDaRiga({"03/04/2021", "Rossi Mario", "positivo", "N", "v.pdf"});
    EXPECT_EQ(ridate.data, "03/04/2021");
    EXPECT_EQ(ridate.esito, 0);
    EXPECT_EQ(ridate.verbale, "v.pdf");
    // The result word is compared exactly: with a capital it is not the positive one and gives 1.
    // The row has three cells instead of five, and the missing ones must not be read.
    EXPECT_EQ(vociDaRiga({"", "", "Positivo"}).esito, 1);
    // Of two people with the same name the last one is taken, position 2 and not 0. A name that is
    // not in the list gives -1, which leaves nothing selected.
    EXPECT_EQ(voceOperatore({"Rossi Mario", "Verdi Ada", "Rossi Mario"}, "Rossi Mario"), 2);
    EXPECT_EQ(voceOperatore({"Rossi Mario"}, "Neri Ugo"), -1);

    // Empty and negative texts pass. A decimal point or comma, trailing letters and a lone minus
    // sign do not, and 99999999999 is refused because it does not fit in a 32-bit int.
    const std::pair<const char*, bool> frequenze[] = {{"", true},     {"12", true}, {"-3", true},
                                                      {"1.5", false}, {"12a", false}, {"1,5", false},
                                                      {"-", false},   {"99999999999", false}};
    for (const auto& f : frequenze) EXPECT_EQ(frequenzaAccettabile(f.first), f.second) << f.first;
}

// ---------------------------------------------------------------- windows

class StrumentiGUITest : public prova::ConFinestraTotale {
protected:
    // The employees are saved before apri(), so the operator lists are filled from them: Rossi is
    // entry 0 and Verdi entry 1, the numbers the tests pass to registra. The boxes and messages of
    // the start are dropped at the end, so a test sees its own alone.
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        for (const auto& nome : {std::pair<const char*, const char*>{"Rossi", "Mario"}, {"Verdi", "Ada"}}) {
            Dipendente* d = core->listaDipendenti->nuovoDipendente();
            d->setCognome(nome.first);
            d->setNome(nome.second);
        }
        ASSERT_TRUE(core->listaDipendenti->salva());
        apri();
        // The register is a tab within a tab, so the outer one is chosen first and the inner one
        // after it.
        finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
        finestra->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::STRUMENTI);
        lista = finestra->registrazioneSistemaGUI->listaStrumentiGUI;
        editor = lista->editorStrumento;
        registro = core->listaStrumenti;
        ui::elaboraEventi();
        core->gestoreMessaggi->svuota();
        dialoghi->domande.clear();
        // Records the path instead of opening the report in an outside program.
        editor->apriFile = [this](const std::string& percorso) { aperti.push_back(percorso); };
    }

    // Instruments written through the register, then the window refreshed.
    void conStrumenti(const Testi& nomi) {
        // The frequency of 12 is the value the tests on refused text expect to find again. Saving
        // directly leaves the window unaware of the new instruments until aggiorna() rebuilds the
        // tree.
        for (const std::string& nome : nomi) {
            auto s = registro->nuovoStrumento();
            s->setNome(nome);
            s->setFrequenzaTaratura(12);
            ASSERT_TRUE(s->salva());
        }
        core->gestoreMessaggi->svuota();
        lista->aggiorna();
    }

    // Null when the editor shows no instrument, for example after a save or a deletion. A test
    // that needs a folder or an id afterwards has to read it before.
    Strumento* strumento() const { return editor->getStrumento(); }
    // Writes each node as text=value. Nodes count from 1. The root carries -1 and an instrument
    // its position in the register from 0, so a wrong link between row and instrument shows in the
    // comparison.
    Testi righe() const {
        Testi r;
        for (int n = 1; n <= lista->albero->numeroNodi(); ++n)
            r.push_back(lista->albero->testoNodo(n) + "=" + std::to_string(lista->albero->valore(n)));
        return r;
    }
    // The event queue is emptied after the press, so work that the window put off is done before
    // the test looks at the result. The other helpers do the same.
    void comando(int id) {
        ui::prova::simulaComando(lista->toolbar, id);
        ui::elaboraEventi();
    }
    // A negative index means the root, which leaves the instrument on show.
    void scegliRiga(int indice) {
        const int nodo = indice < 0 ? lista->radice : lista->elementi[static_cast<std::size_t>(indice)];
        // Choosing a row that is highlighted already would be no change of selection, and the test
        // would go on without having exercised anything.
        EXPECT_NE(lista->albero->selezionato(), nodo) << "row " << indice << " is highlighted already";
        ui::prova::simulaSelezione(lista->albero, nodo);
        ui::elaboraEventi();
    }
    // The boxes commit their text when they lose the focus, so moving it to the grid is what makes
    // the editor check and store what was typed.
    void lasciaFuoco() {
        ui::prova::simulaFuoco(editor->tarature.griglia);
        ui::elaboraEventi();
    }
    void scrivi(ui::CasellaTesto* casella, const std::string& testo) {
        ui::prova::simulaTesto(casella, testo);
        lasciaFuoco();
    }
    void clic(ui::Pulsante* p) {
        ui::prova::simulaClic(p);
        ui::elaboraEventi();
    }
    void clic(ui::CasellaSpunta* c) {
        ui::prova::simulaClic(c);
        ui::elaboraEventi();
    }
    // The page of that panel, chosen as the user does when it is not shown.
    void pagina(const StrumentoGUI::Pannello& p) {
        // A page on show is left alone, so no second choice of the same tab is simulated. The
        // panel is recognised by its address, so p must be the editor's own member and not a copy.
        if (p.area->visibile()) return;
        ui::prova::simulaScelta(editor->schede, &p == &editor->tarature ? StrumentoGUI::TARATURE
                                                                        : StrumentoGUI::MANUTENZIONI);
        ui::elaboraEventi();
        ASSERT_TRUE(p.area->visibile());
    }
    // The grid has to be one of the editor's two, and its page is brought forward before the key
    // is sent. A negative row leaves the selection as it is, for the case of a key pressed with no
    // row chosen.
    void tasto(ui::Griglia* griglia, int riga, int codice) {
        pagina(griglia == editor->tarature.griglia ? editor->tarature : editor->manutenzioni);
        if (riga >= 0) ui::prova::simulaSelezione(griglia, riga);
        ui::prova::simulaTasto(griglia, codice);
        ui::elaboraEventi();
    }
    // A report file on disk chosen with the panel's "Carica".
    void carica(StrumentoGUI::Pannello& p, const std::string& nome, const std::string& contenuto = "pdf") {
        const std::string sorgente = tmp.sotto(nome);
        prova::scriviFile(sorgente, contenuto);
        // Queued before the click, because the file dialog takes its answer from here while the
        // click is being handled.
        dialoghi->percorsi.push_back(sorgente);
        pagina(p);
        clic(p.pulsanteCarica);
    }
    // The entries filled as a user does, then "Aggiungi registraione".
    void registra(StrumentoGUI::Pannello& p, const std::string& data, int operatore, int esito,
                  const std::string& verbale, const std::string& note = "") {
        // The upload comes first and the other entries after it. An empty report name skips the
        // upload, and a negative operator or result leaves that list as it stands, which is how
        // the tests build incomplete entries.
        pagina(p);
        if (!verbale.empty()) carica(p, verbale);
        ui::prova::simulaTesto(p.casellaData, data);
        ui::prova::simulaTesto(p.casellaNote, note);
        if (operatore >= 0) ui::prova::simulaScelta(p.elencoOperatore, operatore);
        if (esito >= 0) ui::prova::simulaScelta(p.elencoEsito, esito);
        clic(p.pulsanteRegistra);
    }
    Testi colonna(const ui::Griglia* g, int c) const {
        Testi t;
        for (int r = 0; r < g->numeroRighe(); ++r) t.push_back(g->cella(r, c));
        return t;
    }
    // Returns the message boxes shown since the last call, as "title: text". letti remembers how
    // far the record has been read, so a test calls this once to discard old boxes and again to
    // see the new ones. Clearing domande in between would require letti to go back to 0.
    Testi mostrati() {
        Testi t;
        for (std::size_t i = letti; i < dialoghi->domande.size(); ++i)
            if (dialoghi->domande[i].tipo == ui::prova::DomandaRegistrata::Tipo::Messaggio)
                t.push_back(dialoghi->domande[i].titolo + ": " + dialoghi->domande[i].testo);
        // Moves past the file and folder dialogs too, though they are not returned.
        letti = dialoghi->domande.size();
        return t;
    }
    std::string errore(const std::string& chiave) const { return "Errore: " + traduci(chiave); }
    // Reads the register from disk, so a test can tell what was really saved from what is still in
    // memory.
    std::string fileStrumenti() const {
        return prova::leggiFile(core->gestoreXML->getCartellaArchivio() + "/ListaStrumenti.xml");
    }
    bool haLinea(const std::string& chiave) const {
        for (const VoceChiusura& v : finestra->statoSalvataggi())
            if (v.chiave == chiave) return v.nonSalvato;
        // A missing line is reported as a failure, so a false answer cannot pass for a saved
        // instrument. ADD_FAILURE is used because the fatal macros need a function that returns
        // void.
        ADD_FAILURE() << "no line " << chiave;
        return false;
    }
    // The widgets that disappear when the activity is not required. The box that says so is left
    // out because it stays on show, and the tolerance because the maintenance panel has none and
    // its pointer is null.
    std::vector<ui::Widget*> widgetPannello(const StrumentoGUI::Pannello& p) const {
        return {p.interna,          p.etichettaFrequenza, p.casellaFrequenza, p.etichettaData,
                p.casellaData,      p.elencoOperatore,    p.elencoEsito,      p.casellaNote,
                p.pulsanteCarica,   p.etichettaDocumento, p.pulsanteRegistra, p.griglia,
                p.suggerimento};
    }

    ListaStrumentiGUI* lista = nullptr;
    StrumentoGUI* editor = nullptr;
    ListaStrumenti* registro = nullptr;
    Testi aperti;
    std::size_t letti = 0;
};

TEST_F(StrumentiGUITest, AnEmptyRegisterShowsItsRootAndTheToolbarIsTranslated) {
    EXPECT_EQ(righe(), Testi{traduci("ListaStrumenti") + "=-1"});
    EXPECT_FALSE(editor->visibile());
    // With the root highlighted there is no instrument to delete, so the button is off until one
    // is shown.
    EXPECT_FALSE(lista->toolbar->pulsanteAbilitato(ListaRecordGUI::ELIMINA));
    const char* suggerimenti[] = {"Home Strumento", "Salva Strumento", "Aggiungi Strumento", "Elimina Strumento"};
    // The buttons share one caption and differ in their tips, so the order of the tips must follow
    // the command numbers 0 to 3.
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(lista->toolbar->testoPulsante(id), traduci("Strumento"));
        EXPECT_EQ(lista->toolbar->suggerimentoPulsante(id), traduci(suggerimenti[id]));
    }
    EXPECT_EQ(editor->schede->numeroSchede(), 2);
    EXPECT_EQ(editor->schede->testoScheda(1), traduci("Registrazione manutenzioni"));

    comando(ListaRecordGUI::AGGIUNGI);
    ASSERT_NE(strumento(), nullptr);
    // The new instrument gets its row at once, before it has been saved, and is the one shown in
    // the editor.
    EXPECT_EQ(righe().back(), strumento()->getNome() + "=0");
    EXPECT_TRUE(editor->visibile());
    EXPECT_TRUE(lista->toolbar->pulsanteAbilitato(ListaRecordGUI::ELIMINA));
    EXPECT_EQ(editor->tarature.elencoOperatore->numeroVoci(), 2);
    EXPECT_EQ(editor->tarature.elencoOperatore->testoVoce(1), "Verdi Ada");
    EXPECT_EQ(editor->tarature.elencoEsito->testoVoce(0), traduci("positivo"));
}

TEST_F(StrumentiGUITest, MostraSelectsTheCalibrationPageAndAnActivityNotRequiredShowsOnlyItsBox) {
    conStrumenti({"Calibro", "Micrometro"});
    scegliRiga(0);
    ui::prova::simulaScelta(editor->schede, StrumentoGUI::MANUTENZIONI);
    ui::elaboraEventi();
    EXPECT_TRUE(editor->manutenzioni.area->visibile());
    EXPECT_FALSE(editor->tarature.area->visibile());
    // The maintenance page was on show, yet another instrument opens on the calibrations: the page
    // does not carry over from one to the next.
    scegliRiga(1);
    EXPECT_EQ(editor->schede->selezionata(), StrumentoGUI::TARATURE);
    EXPECT_TRUE(editor->tarature.area->visibile());
    EXPECT_FALSE(editor->manutenzioni.area->visibile());

    registra(editor->tarature, "10/01/2020", 0, 0, "t1.pdf");
    ASSERT_EQ(strumento()->registrazioniTarature.size(), 1u);
    // Clearing the box hides the rest of the panel and marks the instrument unsaved, but the
    // calibration record is kept. Setting it again brings the same row back to the grid.
    clic(editor->tarature.necessaria);
    EXPECT_FALSE(strumento()->getTaraturaNecessaria());
    EXPECT_FALSE(strumento()->salvato);
    EXPECT_TRUE(editor->tarature.necessaria->visibile());
    for (ui::Widget* w : widgetPannello(editor->tarature)) EXPECT_FALSE(w->visibile());
    EXPECT_FALSE(editor->tarature.casellaToleranza->visibile());
    EXPECT_EQ(strumento()->registrazioniTarature.size(), 1u);

    clic(editor->tarature.necessaria);
    for (ui::Widget* w : widgetPannello(editor->tarature)) EXPECT_TRUE(w->visibile());
    EXPECT_EQ(colonna(editor->tarature.griglia, 4), Testi{"t1.pdf"});
}

TEST_F(StrumentiGUITest, BoxesCommitCheckTheirTextAndMarkTheInstrumentUnsaved) {
    conStrumenti({"Calibro"});
    scegliRiga(0);
    // After a refused text the instrument keeps its 12, the box shows 12 again and nothing counts
    // as modified, so a typing error does not lead to a question about saving.
    for (const char* testo : {"1.5", "12a"}) {
        scrivi(editor->tarature.casellaFrequenza, testo);
        EXPECT_EQ(mostrati(), Testi{errore("DEVE ESSERE INT")}) << testo;
        EXPECT_EQ(strumento()->getFrequenzaTaratura(), 12);
        EXPECT_EQ(editor->tarature.casellaFrequenza->testo(), "12");
        EXPECT_TRUE(strumento()->salvato);
    }
    // A negative number is an integer and is stored as it is, while an empty box is stored as 0
    // and then shows 0.
    scrivi(editor->manutenzioni.casellaFrequenza, "-3");
    EXPECT_EQ(strumento()->getFrequenzaManutenzione(), -3);
    scrivi(editor->tarature.casellaFrequenza, "");
    EXPECT_EQ(strumento()->getFrequenzaTaratura(), 0);
    EXPECT_EQ(editor->tarature.casellaFrequenza->testo(), "0");

    // Dates: a refused text gives way to the date held, an accepted one is
    // shown again in full.
    ASSERT_TRUE(strumento()->salva());
    // The save leaves its own messages behind. They are removed so that the next check sees the
    // refused date alone.
    core->gestoreMessaggi->svuota();
    // The date is read as day/month/year, so the year-first form is refused. The instrument has no
    // purchase date yet, which is why the box goes back to empty.
    scrivi(editor->casellaAcquisto, "2015-02-01");
    EXPECT_EQ(mostrati(), Testi{errore("DATA_NON_ACCETTABILE")});
    EXPECT_EQ(editor->casellaAcquisto->testo(), "");
    EXPECT_TRUE(strumento()->salvato);
    scrivi(editor->casellaAcquisto, "1/2/2015");
    EXPECT_EQ(editor->casellaAcquisto->testo(), "01/02/2015");
    EXPECT_FALSE(strumento()->salvato);

    // A box left as it was changes nothing; a new text in any box marks
    // the instrument unsaved, the tolerance too.
    const char* nuovi[] = {"Calibro 2", "Officina", "03/04/2030", "0,1 mm", "12"};
    // The instrument is saved at the start of each turn so that the flag begins as true. Entering
    // and leaving the box must keep it so, and the new text must then clear it. The maintenance
    // frequency was set to -3 above, so 12 is a change there.
    for (int n = 0; n < 5; ++n) {
        ASSERT_TRUE(strumento()->salva());
        core->gestoreMessaggi->svuota();
        ui::CasellaTesto* caselle[] = {editor->casellaNome, editor->casellaUbicazione, editor->casellaEliminazione,
                                       editor->tarature.casellaToleranza, editor->manutenzioni.casellaFrequenza};
        ui::prova::simulaFuoco(caselle[n]);
        lasciaFuoco();
        EXPECT_TRUE(strumento()->salvato) << n;
        scrivi(caselle[n], nuovi[n]);
        EXPECT_FALSE(strumento()->salvato) << n;
    }
    scrivi(editor->tarature.casellaToleranza, "0,02 mm");
    EXPECT_EQ(strumento()->getToleranzaTaratura(), "0,02 mm");
}

TEST_F(StrumentiGUITest, RecordsNeedCompleteEntriesAndGoInDateOrder) {
    conStrumenti({"Calibro"});
    scegliRiga(0);
    mostrati();
    // Operator, result and report are all given and the date alone is missing, which is enough to
    // refuse the record.
    registra(editor->tarature, "", 0, 0, "a.pdf");
    EXPECT_EQ(mostrati(), Testi{errore("POCHI_DATI_REGISTRAZIONE_TARATURA")});
    EXPECT_EQ(editor->tarature.etichettaDocumento->testo(), "a.pdf");  // the entries stay as typed
    // With no operator chosen (a refill empties the entries).
    clic(editor->tarature.interna);
    registra(editor->tarature, "5/5/2020", -1, 0, "d.pdf");
    EXPECT_EQ(mostrati(), Testi{errore("POCHI_DATI_REGISTRAZIONE_TARATURA")});
    // A maintenance date is checked as a calibration date is.
    registra(editor->manutenzioni, "abc", 1, 1, "m.pdf");
    // The message is the maintenance panel's own, with a key different from that of the
    // calibrations.
    EXPECT_EQ(mostrati(), Testi{errore("POCHI_DATI_REGISTRAZIONE_MANUT")});
    EXPECT_EQ(editor->manutenzioni.casellaData->testo(), "");  // a date that is none is not left on show
    EXPECT_TRUE(strumento()->registrazioniTarature.empty());
    EXPECT_TRUE(strumento()->registrazioniManutenzioni.empty());

    // The later date goes in first, so the order in the grid must come from the dates and not from
    // the order of entry. The numbers 1, 1 stand for Verdi and negative.
    registra(editor->tarature, "10/03/2021", 1, 1, "b.pdf", "Fuori tolleranza");
    registra(editor->tarature, "1/1/2020", 0, 0, "c.pdf");
    EXPECT_TRUE(mostrati().empty());
    EXPECT_EQ(colonna(editor->tarature.griglia, 0), (Testi{"01/01/2020", "10/03/2021"}));
    EXPECT_EQ(colonna(editor->tarature.griglia, 1), (Testi{"Rossi Mario", "Verdi Ada"}));
    EXPECT_EQ(colonna(editor->tarature.griglia, 2), (Testi{"positivo", "negativo"}));
    EXPECT_EQ(colonna(editor->tarature.griglia, 3), (Testi{"", "Fuori tolleranza"}));
    // A record that was accepted empties the entries, ready for the next one, whereas a refused
    // one left them in place above.
    EXPECT_EQ(editor->tarature.casellaData->testo(), "");
    EXPECT_EQ(editor->tarature.elencoOperatore->selezionato(), -1);
    EXPECT_FALSE(strumento()->salvato);
    // The reports wait in the instrument's waiting room until it is saved.
    EXPECT_TRUE(prova::esiste(strumento()->cartellaTmp() + "b.pdf"));
    // Read now, because the save closes the instrument and strumento() is null afterwards.
    const std::string cartella = strumento()->cartella();
    comando(ListaRecordGUI::SALVA);
    EXPECT_EQ(strumento(), nullptr);
    // The save moves the report out of the waiting folder into the instrument's own.
    EXPECT_TRUE(prova::esiste(cartella + "b.pdf"));
    EXPECT_NE(fileStrumenti().find("Fuori tolleranza"), std::string::npos);
    // The report chosen for the refused entries waited for nothing.
    EXPECT_FALSE(prova::esiste(cartella + "tmp/a.pdf"));
}

TEST_F(StrumentiGUITest, ASecondUploadForTheSameEntriesTakesTheFirstAway) {
    conStrumenti({"Calibro"});
    scegliRiga(0);
    // Where uploads stay until the instrument is saved. Both panels use this one folder, so their
    // file names can clash.
    const std::string attesa = strumento()->cartellaTmp();
    carica(editor->tarature, "primo.pdf", "1");
    EXPECT_FALSE(strumento()->salvato);
    EXPECT_EQ(editor->tarature.etichettaDocumento->testo(), "primo.pdf");
    carica(editor->tarature, "secondo.pdf", "2");
    // The replaced upload had not been saved with any record, so it is removed outright and not
    // kept aside under a _deleted name.
    EXPECT_FALSE(prova::esiste(attesa + "primo_deleted.pdf"));
    EXPECT_FALSE(prova::esiste(attesa + "primo.pdf"));
    EXPECT_EQ(prova::leggiFile(attesa + "secondo.pdf"), "2");
    EXPECT_EQ(editor->tarature.etichettaDocumento->testo(), "secondo.pdf");

    // A name already there (case counts) is refused.
    mostrati();
    // The file is waiting for the calibration panel, but the name is taken for the maintenance
    // panel too. The refusal leaves the label empty and the waiting file with its first content,
    // 2.
    carica(editor->manutenzioni, "secondo.pdf", "3");
    EXPECT_EQ(mostrati(), Testi{traduci("ERRORE") + ": " + traduci("ESISTE_GIA_DOC_STR_RINOMINA_RIPROVA")});
    EXPECT_EQ(editor->manutenzioni.etichettaDocumento->testo(), "");
    EXPECT_EQ(prova::leggiFile(attesa + "secondo.pdf"), "2");
    carica(editor->manutenzioni, "Secondo.pdf", "4");
    EXPECT_TRUE(mostrati().empty());

    // A cancelled dialog changes nothing; a copy that fails is told.
    clic(editor->manutenzioni.pulsanteCarica);
    EXPECT_EQ(editor->manutenzioni.etichettaDocumento->testo(), "Secondo.pdf");
    // The path is queued by hand because carica() would create the file, and here the copy has to
    // fail for want of a source.
    dialoghi->percorsi.push_back(tmp.sotto("manca.pdf"));
    pagina(editor->tarature);
    clic(editor->tarature.pulsanteCarica);
    EXPECT_EQ(mostrati(), Testi{traduci("ERRORE") + ": " + traduci("FILE_NON_COPIA_CORRET")});
    // The upload it was to replace is already gone: no report is named.
    EXPECT_FALSE(prova::esiste(attesa + "secondo.pdf"));
    // The earlier upload is gone under both names, and the label is emptied with it, so the
    // entries cannot be registered with a report that no longer exists.
    EXPECT_FALSE(prova::esiste(attesa + "secondo_deleted.pdf"));
    EXPECT_EQ(editor->tarature.etichettaDocumento->testo(), "");
}

// The documents folder moved from the settings window: a saved report
// opens, a new one waits and the save files it, all at the new place; the
// old one is left as the move left it.
TEST_F(StrumentiGUITest, AfterTheDocumentsFolderMovesReportsOpenWaitAndAreFiledAtTheNewPlace) {
    conStrumenti({"Calibro"});
    scegliRiga(0);
    registra(editor->tarature, "2/3/2021", 1, 0, "t1.pdf");
    // Taken before the save closes the instrument; the folder at the new place is built from it.
    const std::string id = strumento()->getId();
    comando(ListaRecordGUI::SALVA);
    // The first report is already saved when the folder moves, so the move has to bring it along.
    // What follows checks that the editor does not go on using a path kept from before.
    const Spostata s = spostaInAltrove(&FinestraImpostazioni::btnCartellaDoc, core->gestoreCartellaZuvidiVA);
    ASSERT_TRUE(s.riuscita);
    const std::string nuova = s.nuova + "/Strumenti/" + id + "/";
    EXPECT_TRUE(prova::esiste(nuova + "t1.pdf"));
    // The save closed the instrument, so it is chosen again and its folder is asked for afresh.
    scegliRiga(0);
    aperti.clear();
    tasto(editor->tarature.griglia, 0, 'V');
    EXPECT_EQ(aperti, Testi{nuova + "t1.pdf"});

    registra(editor->manutenzioni, "3/3/2021", 0, 0, "m1.pdf");
    EXPECT_TRUE(prova::esiste(nuova + "tmp/m1.pdf"));
    comando(ListaRecordGUI::SALVA);
    EXPECT_TRUE(prova::esiste(nuova + "m1.pdf"));
    EXPECT_FALSE(prova::esiste(nuova + "tmp/m1.pdf"));
    // The old folder is compared with the picture taken right after the move, so the upload and
    // the save since then have written nothing there.
    EXPECT_EQ(prova::istantaneaCartella(s.vecchia, true), s.vecchiaDopo);
    EXPECT_FALSE(prova::esiste(s.vecchia + "/Strumenti"));
}

TEST_F(StrumentiGUITest, DeleteGivesTheRecordsValuesBackAndVOpensItsReport) {
    conStrumenti({"Calibro"});
    scegliRiga(0);
    registra(editor->manutenzioni, "2/3/2021", 1, 1, "m1.pdf", "Pulizia");
    const std::string attesa = strumento()->cartellaTmp();
    // Before the save V must open the report from the waiting folder; after it, the same key on
    // the same record opens it from the instrument's folder.
    tasto(editor->manutenzioni.griglia, 0, 'V');
    EXPECT_EQ(aperti, Testi{attesa + "m1.pdf"});
    comando(ListaRecordGUI::SALVA);
    scegliRiga(0);
    ASSERT_TRUE(strumento()->salvato);
    // No row: Delete does nothing.
    tasto(editor->manutenzioni.griglia, -1, ui::tasto::Canc);
    EXPECT_EQ(strumento()->registrazioniManutenzioni.size(), 1u);
    EXPECT_TRUE(strumento()->salvato);

    const std::string cartella = strumento()->cartella();
    tasto(editor->manutenzioni.griglia, 0, 'V');
    EXPECT_EQ(aperti.back(), cartella + "m1.pdf");

    // Withdrawing the record puts its values back into the entries and marks the instrument
    // unsaved. The report stays on disk, because the saved register still names it.
    tasto(editor->manutenzioni.griglia, 0, ui::tasto::Canc);
    EXPECT_TRUE(strumento()->registrazioniManutenzioni.empty());
    EXPECT_FALSE(strumento()->salvato);
    EXPECT_EQ(editor->manutenzioni.casellaData->testo(), "02/03/2021");
    EXPECT_EQ(editor->manutenzioni.elencoOperatore->testo(), "Verdi Ada");
    EXPECT_EQ(editor->manutenzioni.elencoEsito->selezionato(), 1);
    EXPECT_EQ(editor->manutenzioni.casellaNote->testo(), "Pulizia");
    EXPECT_EQ(editor->manutenzioni.etichettaDocumento->testo(), "m1.pdf");
    EXPECT_TRUE(prova::esiste(cartella + "m1.pdf"));

    // Registered again at once: the same record.
    clic(editor->manutenzioni.pulsanteRegistra);
    // The values given back make a complete set, so one click restores the record without a new
    // upload.
    ASSERT_EQ(strumento()->registrazioniManutenzioni.size(), 1u);
    EXPECT_EQ(colonna(editor->manutenzioni.griglia, 4), Testi{"m1.pdf"});

    // Withdrawn and replaced by another report: the saved one stays until
    // the instrument is saved without it, then goes aside.
    tasto(editor->manutenzioni.griglia, 0, ui::tasto::Canc);
    carica(editor->manutenzioni, "m2.pdf");
    EXPECT_TRUE(prova::esiste(cartella + "m1.pdf"));
    clic(editor->manutenzioni.pulsanteRegistra);
    // Leaving with No drops the changes: the new upload is removed from the waiting folder, while
    // the report of the saved record has not been touched.
    dialoghi->risposte = {Risposta::No};
    scegliRiga(-1);
    EXPECT_TRUE(prova::esiste(cartella + "m1.pdf"));
    EXPECT_FALSE(prova::esiste(attesa + "m2.pdf"));
    EXPECT_FALSE(prova::esiste(attesa + "m2_deleted.pdf"));
    scegliRiga(0);
    // The withdrawn record is back, as it was last saved. The same replacement is now repeated,
    // this time with a save.
    ASSERT_EQ(strumento()->registrazioniManutenzioni.size(), 1u);
    tasto(editor->manutenzioni.griglia, 0, ui::tasto::Canc);
    carica(editor->manutenzioni, "m3.pdf");
    clic(editor->manutenzioni.pulsanteRegistra);
    comando(ListaRecordGUI::SALVA);
    // With the save the register no longer names the old report, which is renamed to
    // m1_deleted.pdf rather than erased, and the new one takes its place in the folder.
    EXPECT_FALSE(prova::esiste(cartella + "m1.pdf"));
    EXPECT_TRUE(prova::esiste(cartella + "m1_deleted.pdf"));
    EXPECT_TRUE(prova::esiste(cartella + "m3.pdf"));
}

TEST_F(StrumentiGUITest, LeavingAsksSavesOrDropsAndANeverSavedInstrumentLeavesTheList) {
    conStrumenti({"Calibro", "Micrometro"});
    scegliRiga(0);
    scrivi(editor->casellaNome, "Calibro 150");
    mostrati();
    // Cancel keeps the first instrument in the editor with its new name unsaved, although another
    // row was chosen.
    dialoghi->risposte = {Risposta::Annulla};
    scegliRiga(1);
    EXPECT_EQ(mostrati(), Testi{traduci("STR_SALV_AN_SERR") + ": " +
                                testoDomandaNonSalvato(*core->gestoreLingua, "STRUMENTO", "Calibro 150")});
    EXPECT_EQ(strumento()->getNome(), "Calibro 150");
    // scegliRiga() expects a row that is not highlighted, so after Cancel the highlight is not on
    // the instrument the editor still shows and choosing it again is a real change.
    scegliRiga(0);
    dialoghi->risposte = {Risposta::Si};
    scegliRiga(1);
    EXPECT_EQ(strumento()->getNome(), "Micrometro");
    // Yes saves before moving on, and the row in the tree takes the new name while keeping its
    // position 0.
    EXPECT_EQ(righe()[1], "Calibro 150=0");

    // A new instrument left with No leaves the list; its uploads go, and
    // nothing is left of its staging folder.
    comando(ListaRecordGUI::AGGIUNGI);
    // Adding puts the instrument into the register straight away, before any save, so refusing to
    // save has to take it out again.
    ASSERT_EQ(registro->getNumeroStrumenti(), 3);
    const std::string attesa = strumento()->cartellaTmp();
    carica(editor->tarature, "nuovo.pdf");
    dialoghi->risposte = {Risposta::No};
    comando(ListaRecordGUI::HOME);
    EXPECT_EQ(registro->getNumeroStrumenti(), 2);
    // The root and the two instruments of the start.
    EXPECT_EQ(righe().size(), 3u);
    EXPECT_FALSE(prova::esiste(attesa));
    EXPECT_EQ(fileStrumenti().find("NUOVO"), std::string::npos);
    // Add answered Cancel asks twice.
    scegliRiga(0);
    scrivi(editor->casellaUbicazione, "Armadio 2");
    mostrati();
    dialoghi->risposte = {Risposta::Annulla, Risposta::Annulla};
    comando(ListaRecordGUI::AGGIUNGI);
    // Both questions are answered with Cancel, so the text typed stays in the editor and no third
    // instrument is created.
    EXPECT_EQ(mostrati().size(), 2u);
    EXPECT_EQ(strumento()->getUbicazione(), "Armadio 2");
    EXPECT_EQ(registro->getNumeroStrumenti(), 2);
}

TEST_F(StrumentiGUITest, DeleteAsksItsOwnQuestionAndDropsTheInstrumentWithoutAnother) {
    conStrumenti({"Calibro", "Micrometro"});
    scegliRiga(1);
    scrivi(editor->casellaNome, "Micrometro 25");
    mostrati();
    // The name in the question is the one just typed, not the saved one. With No the instrument
    // stays in the register.
    dialoghi->risposte = {Risposta::No};
    comando(ListaRecordGUI::ELIMINA);
    EXPECT_EQ(mostrati(), Testi{traduci("Conferma eliminazione") + ": " + traduci("CANC_STRUMENTO") +
                                " 'Micrometro 25'?\n " + traduci("OPERAZIONE_IRREVERS")});
    EXPECT_EQ(registro->getNumeroStrumenti(), 2);
    dialoghi->risposte = {Risposta::Si};
    comando(ListaRecordGUI::ELIMINA);
    // The instrument has unsaved changes, yet the confirmation is the one box shown: the question
    // about saving does not follow it.
    EXPECT_EQ(mostrati().size(), 1u);
    EXPECT_EQ(strumento(), nullptr);
    EXPECT_EQ(righe(), (Testi{traduci("ListaStrumenti") + "=-1", "Calibro=0"}));
    // The deletion reaches the file at once, with no separate save.
    EXPECT_EQ(fileStrumenti().find("Micrometro"), std::string::npos);
}

TEST_F(StrumentiGUITest, TheClosingCheckNamesAnUnsavedInstrument) {
    conStrumenti({"Calibro"});
    // With no instrument open the line is present in the closing check and reports nothing
    // unsaved.
    EXPECT_FALSE(haLinea("CHIUS_PR_STRUMENTI_NO_SALV"));
    scegliRiga(0);
    pagina(editor->manutenzioni);
    clic(editor->manutenzioni.interna);
    EXPECT_TRUE(haLinea("CHIUS_PR_STRUMENTI_NO_SALV"));
    // The question lists the unsaved registers alone, so the whole text is this one line and the
    // closing warning.
    EXPECT_EQ(testoDomandaChiusura(finestra->statoSalvataggi(), *core->gestoreLingua),
              traduci("CHIUS_PR_STRUMENTI_NO_SALV") + "\n" + traduci("CHIUS_PR_DATI_PERSI"));
    dialoghi->risposte = {Risposta::No};
    // False means that the window refused to close, since the question was answered with No. The
    // instrument is still open and can be saved by the next command.
    EXPECT_FALSE(ui::prova::simulaChiusura(finestra));
    comando(ListaRecordGUI::SALVA);
    EXPECT_FALSE(haLinea("CHIUS_PR_STRUMENTI_NO_SALV"));
}

TEST_F(StrumentiGUITest, TheEditorsWidgetsLieWhereTheLayoutSaysAndATabVisitRebuildsNothing) {
    conStrumenti({"Calibro"});
    scegliRiga(0);
    // The expected places come from the same layout functions, fed with the real size of the
    // editor. The numbers are checked in the tests without a window; here it is whether the
    // widgets were put there.
    const ui::Rettangolo client = editor->rettangoloClient();
    const GeometriaEditorStrumento g = geometriaEditorStrumento(client.larghezza, client.altezza);
    EXPECT_EQ(editor->areaDati->rettangolo(), g.areaDati);
    EXPECT_EQ(editor->schede->rettangolo(), g.schede);
    EXPECT_EQ(editor->tarature.area->rettangolo(), g.pannelli);
    EXPECT_EQ(editor->manutenzioni.area->rettangolo(), g.pannelli);
    const DisposizioneAreaDatiStrumento d = disposizioneAreaDatiStrumento(g.areaDati.larghezza);
    EXPECT_EQ(editor->casellaUbicazione->rettangolo(), d.casellaUbicazione);
    const DisposizionePannelloStrumento t = disposizionePannelloStrumento(g.pannelli.larghezza, true);
    EXPECT_EQ(editor->tarature.griglia->rettangolo(), t.griglia);
    EXPECT_EQ(editor->tarature.casellaToleranza->rettangolo(), t.casellaToleranza);
    // The maintenance panel has no tolerance box at all, so code that serves both panels has to
    // allow for a null pointer.
    EXPECT_EQ(editor->manutenzioni.casellaToleranza, nullptr);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(editor->tarature.griglia->larghezzaColonna(c), larghezzeColonneRegistrazioni[c]);

    // Another tab and back: the instrument is still shown, the tree as it was.
    auto altro = registro->nuovoStrumento();
    // Saved through the register without telling the window. If the visit to another tab rebuilt
    // the tree, a third row would appear; the two rows found are the root and Calibro.
    ASSERT_TRUE(altro->salva());
    finestra->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::FORNITORI);
    finestra->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::STRUMENTI);
    EXPECT_EQ(righe().size(), 2u);
    EXPECT_NE(strumento(), nullptr);
    EXPECT_TRUE(editor->visibile());
}

TEST(TestiStrumenti, EveryKeyOfTheInstrumentWindowsHasItsItalianText) {
    const XMLNode file =
        XMLNode::openFileHelper(prova::cartellaEseguibile() + "/lingue/IT/strumenti.ltsl", "Traduzione");
    Testi chiavi;
    // Collects the codes and checks on the way that none has an empty text, which would show as a
    // blank label.
    for (int i = 0; i < file.nChildNode("voce"); ++i) {
        const XMLNode voce = file.getChildNode("voce", i);
        EXPECT_FALSE(voce.getText().empty()) << voce.getAttribute("codice");
        chiavi.push_back(voce.getAttribute("codice"));
    }
    // The codes are compared letter by letter, so odd spellings such as "Toleranza" or "Aggiungi
    // registraione" are part of the key. Correcting one in the code or in the language file alone
    // would break the lookup.
    for (const char* chiave :
         {"ListaStrumenti", "Strumento", "Home Strumento", "Salva Strumento", "Aggiungi Strumento",
          "Elimina Strumento", "CANC_STRUMENTO", "STR_SALV_AN_SERR", "STRUMENTO", "NON_SALVATO", "PERD_MODIF",
          "VUOI_SALVARE", "Conferma eliminazione", "OPERAZIONE_IRREVERS",
          "SCHEDA_Strumento", "num_Strumento", "data acquisto", "Ubicazione", "data elimin.",
          "Registrazione tarature", "Registrazione manutenzioni", "T_obbligatoria", "T_interna", "M_necessaria",
          "M_interna", "Frequenza esecuzione(mesi)", "Toleranza", "Data registr.", "Operatore", "Esito registr.",
          "positivo", "negativo", "Note", "Verbale", "Carica", "Aggiungi registraione", "data", "esito",
          "CANC-cancel,v-verbale", "DATA_NON_ACCETTABILE", "DEVE ESSERE INT", "POCHI_DATI_REGISTRAZIONE_TARATURA",
          "POCHI_DATI_REGISTRAZIONE_MANUT", "ESISTE_GIA_DOC_STR_RINOMINA_RIPROVA", "ERRORE", "FILE_NON_COPIA_CORRET"})
        EXPECT_NE(std::find(chiavi.begin(), chiavi.end(), chiave), chiavi.end()) << chiave;
}

}  // namespace
