// The non-conformity and action register windows, with real windows
// offscreen, and what they decide without a window: the trees by year, the
// toolbars' states, the causes, the planned dates and their histories, the
// editors' layouts.

#include "gui/ConFinestraTotale.h"

#include "core/utilitaDate.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/comune/decisioniRegistri.h"
#include "gui/fornitori/FornitoreGUI.h"
#include "gui/fornitori/ListaFornitoriGUI.h"
#include "gui/qualita/AzioneGUI.h"
#include "gui/qualita/FinestraStorico.h"
#include "gui/qualita/ListaAzioniGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/qualita/NCGUI.h"
#include "gui/qualita/decisioniQualita.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"
#include "quality/Azione.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "quality/StoricoRipianificazione.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"

#include <ctime>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Testi = std::vector<std::string>;
using ui::Rettangolo;
using ui::Risposta;

// ---------------------------------------------------------------- without a window

TEST(DecisioniQualita, TreeRowsByYearCarryRunningIndexesAndYearValues) {
    // The leaves are numbered through all the years without starting again, so a leaf's value is
    // its position in the whole register: C, the first record of 2024, gets 2 because A and B took
    // 0 and 1. The root takes -1 and the years count down from -2, so a value of zero or more is
    // enough to tell a record row from the others.
    const std::vector<RigaAlbero> righe = righeAnni("Radice", "ANNO", {{"2023", {"A", "B"}}, {"2024", {"C"}}, {"2025", {}}});
    struct Attesa {
        const char* testo;
        int valore;
        int genitore;
    };
    // The third figure is the position of the parent in the returned list, counted from 0, and not
    // the parent's value. C hangs from 4 because the row "ANNO 2024" is the fifth one. The year
    // 2025 has no records and still gets its row.
    const Attesa attese[] = {{"Radice", -1, -1}, {"ANNO 2023", -2, 0}, {"A", 0, 1},         {"B", 1, 1},
                             {"ANNO 2024", -3, 0}, {"C", 2, 4},        {"ANNO 2025", -4, 0}};
    // A wrong size has to stop the test here, because the loop runs over the rows returned and
    // would read past the end of the expected ones.
    ASSERT_EQ(righe.size(), std::size(attese));
    for (std::size_t i = 0; i < righe.size(); ++i) {
        EXPECT_EQ(righe[i].testo, attese[i].testo) << i;
        EXPECT_EQ(righe[i].valore, attese[i].valore) << i;
        EXPECT_EQ(righe[i].genitore, attese[i].genitore) << i;
    }
    // With no years at all the root row is still there, so the tree is not left empty.
    EXPECT_EQ(righeAnni("R", "ANNO", {}).size(), 1u);
}

TEST(DecisioniQualita, ToolbarStatesFollowTheRecordAndItsLink) {
    struct Caso {
        bool conRecord, conLink;
        bool salva, elimina, torna, azione;
    };
    // The columns are record, link, then save, delete, back to the job and add action. The second
    // row matters most: a link with no record enables nothing, so the link counts together with
    // the record and not alone.
    const Caso casi[] = {{false, false, false, false, false, false},
                         {false, true, false, false, false, false},
                         {true, false, true, true, false, true},
                         {true, true, true, true, true, true}};
    for (const Caso& c : casi) {
        const StatoPulsantiNC nc = statoPulsantiNC(c.conRecord, c.conLink);
        EXPECT_TRUE(nc.home && nc.aggiungi);
        EXPECT_EQ(nc.salva, c.salva);
        EXPECT_EQ(nc.elimina, c.elimina);
        EXPECT_EQ(nc.tornaCommessa, c.torna);
        EXPECT_EQ(nc.aggiungiAzione, c.azione);
        // The action toolbar differs from the NC one on one button: save stays enabled even with
        // no record, while the NC toolbar's save follows the record. Delete and the way back obey
        // the same rule in both.
        const StatoPulsantiAzione az = statoPulsantiAzione(c.conRecord, c.conLink);
        EXPECT_TRUE(az.home && az.salva && az.aggiungi);
        EXPECT_EQ(az.elimina, c.conRecord);
        EXPECT_EQ(az.tornaNC, c.torna);
    }
}

TEST(DecisioniQualita, ATypeChangeDropsTheCauseOnlyAcrossSupplierAndOtherTypes) {
    struct Caso {
        int prima, dopo;
        bool azzera;
    };
    // Types 4 and 5 take their cause from the suppliers, the others from a fixed list, so the same
    // cause number means different things on the two sides. A type of -1, none chosen, counts with
    // the others: -1 to 4 and 5 to -1 both drop the cause, -1 to 3 keeps it.
    const Caso casi[] = {{4, 2, true}, {2, 5, true}, {-1, 4, true}, {4, 5, false},
                         {0, 6, false}, {-1, 3, false}, {5, -1, true}};
    for (const Caso& c : casi) EXPECT_EQ(causaDaAzzerare(c.prima, c.dopo), c.azzera) << c.prima << "->" << c.dopo;
}

TEST(DecisioniQualita, APlannedDateIsRecordedOnlyWhenItsTextChanges) {
    StoricoRipianificazione s;
    // With no history even the empty box records one entry without a date.
    EXPECT_EQ(esitoDataPianificata(s, ""), EsitoDataPianificata::NUOVA);
    EXPECT_EQ(testoDataPianificata(s), "");
    // A planned date of -1 stands for no date. Once such an entry is the last one, the empty box
    // matches it and is no longer a change, unlike the case above where the history had nothing to
    // compare with.
    s.aggiungi(stringaInData("10/01/2024"), -1);
    EXPECT_EQ(esitoDataPianificata(s, ""), EsitoDataPianificata::INVARIATA);
    // The arguments are the day of recording, the planned date and the note. From here on the
    // comparison is with 05/03/2024, the planned date of the last entry, and not with the day it
    // was recorded.
    s.aggiungi(stringaInData("11/01/2024"), stringaInData("05/03/2024"), "fornitore in ritardo");
    struct Caso {
        const char* testo;
        EsitoDataPianificata esito;
    };
    // The outcome is only computed and nothing is added to the history, so all the cases are
    // judged against the same last entry. Text is compared before meaning: 5/3/2024 is the day
    // already planned and still counts as new. The last two are refused, one for its form and one
    // because February has no 31st.
    const Caso casi[] = {{"05/03/2024", EsitoDataPianificata::INVARIATA},
                         {"5/3/2024", EsitoDataPianificata::NUOVA},  // same day, another text
                         {"", EsitoDataPianificata::NUOVA},
                         {"20/4/2024", EsitoDataPianificata::NUOVA},
                         {"2024-04-20", EsitoDataPianificata::RIFIUTATA},
                         {"31/2/2024", EsitoDataPianificata::RIFIUTATA}};
    for (const Caso& c : casi) EXPECT_EQ(esitoDataPianificata(s, c.testo), c.esito) << c.testo;
    EXPECT_EQ(testoDataPianificata(s), "05/03/2024");
    // The rows keep the order of entry and hold the recording date, the planned date and the note.
    // The -1 of the first entry comes out as an empty text, not as a date.
    EXPECT_EQ(righeStorico(s), (std::vector<Testi>{{"10/01/2024", "", ""},
                                                   {"11/01/2024", "05/03/2024", "fornitore in ritardo"}}));
}

TEST(DecisioniQualita, TheNCEditorsRowsOnAWidePanelAndWrappingOnANarrowOne) {
    // The argument is the width of the panel and the rectangles read x, y, width, height. At 700
    // the second column, which ends at 420 + 200 = 620, fits beside the first.
    const DisposizioneNC d = disposizioneNC(700);
    struct Caso {
        Rettangolo trovato, atteso;
        const char* nome;
    };
    // Rows go down by 25, and the 200 height of a drop-down list does not count in that step:
    // cmbTipo is at 55 and the group after it at 80. Inside a group the first row is 25 below its
    // top, so 80 gives 105. The small controls add up to the column edges: 215 + 95 = 310 for the
    // history button, 600 + 20 = 620 for the add button.
    const Caso casi[] = {
        {d.titolo, {5, 5, 500, 20}, "titolo"},
        {d.txtNumero, {110, 30, 200, 20}, "txtNumero"},
        {d.txtDataApertura, {420, 30, 200, 20}, "txtDataApertura"},
        {d.cmbTipo, {110, 55, 200, 200}, "cmbTipo"},
        {d.cmbCausa, {420, 55, 200, 200}, "cmbCausa"},
        {d.gruppoCommessa, {5, 80, 650, 60}, "gruppoCommessa"},
        {d.etiAnnoCommessa, {20, 105, 85, 20}, "etiAnnoCommessa"},
        {d.cmbNumeroCommessa, {420, 105, 200, 200}, "cmbNumeroCommessa"},
        {d.rtfDescrizione, {110, 155, 200, 80}, "rtfDescrizione"},
        {d.rtfAnalisi, {420, 155, 200, 80}, "rtfAnalisi"},
        {d.gruppoRisoluzione, {5, 240, 650, 145}, "gruppoRisoluzione"},
        {d.txtQuando, {110, 265, 100, 20}, "txtQuando"},
        {d.btnStorico, {215, 265, 95, 20}, "btnStorico"},
        {d.cmbDipendenti, {350, 265, 245, 200}, "cmbDipendenti"},
        {d.btnAggiungiDipendente, {600, 265, 20, 20}, "btnAggiungiDipendente"},
        {d.rtfCosa, {110, 290, 200, 60}, "rtfCosa"},
        {d.grigliaDipendenti, {350, 290, 270, 60}, "grigliaDipendenti"},
        {d.rtfChiusura, {110, 355, 510, 20}, "rtfChiusura"},
        {d.etiFirma, {5, 405, 100, 25}, "etiFirma"},
        {d.txtDataRisoluzione, {420, 405, 200, 20}, "txtDataRisoluzione"},
        {d.etiAzioni, {5, 460, 200, 20}, "etiAzioni"},
        {d.grigliaAzioni, {5, 485, 400, 60}, "grigliaAzioni"},
    };
    for (const Caso& c : casi) EXPECT_EQ(c.trovato, c.atteso) << c.nome;
    // At 660 the lowest grid has not moved, so no row above it has wrapped. Together with the 600
    // case below this places the change of layout somewhere between the two widths.
    EXPECT_EQ(disposizioneNC(660).grigliaAzioni, d.grigliaAzioni);

    // 600 wide: the opening date wraps under the number, and everything
    // below moves down a row.
    const DisposizioneNC n = disposizioneNC(600);
    // The second column would end at 620, beyond a panel of 600, so the date goes back to the left
    // margin at x 5 and one row down, from 30 to 55.
    EXPECT_EQ(n.txtDataApertura, (Rettangolo{5, 55, 200, 20}));
    EXPECT_GT(n.cmbTipo.y, d.cmbTipo.y);
    EXPECT_GT(n.grigliaAzioni.y, d.grigliaAzioni.y);
}

TEST(DecisioniQualita, TheActionCardsRowsOnAWidePanelAndWrappingOnANarrowOne) {
    const DisposizioneAzione d = disposizioneAzione(700);
    struct Caso {
        Rettangolo trovato, atteso;
        const char* nome;
    };
    // The description is 60 high here against 80 in the NC editor, so the group below it starts at
    // 155 + 60 + 5 = 220 instead of 240, and the rows of the resolution and the signature sit 20
    // higher than there. The effectiveness group at 430 again puts its first row 25 lower, at 455.
    const Caso casi[] = {
        {d.txtDataApertura, {420, 30, 200, 20}, "txtDataApertura"},
        {d.cmbTipo, {110, 55, 200, 200}, "cmbTipo"},
        {d.gruppoNC, {5, 80, 650, 60}, "gruppoNC"},
        {d.cmbAnnoNC, {110, 105, 200, 200}, "cmbAnnoNC"},
        {d.cmbNumeroNC, {420, 105, 200, 200}, "cmbNumeroNC"},
        {d.rtfDescrizione, {110, 155, 200, 60}, "rtfDescrizione"},
        {d.gruppoRisoluzione, {5, 220, 650, 145}, "gruppoRisoluzione"},
        {d.txtQuandoRisoluzione, {110, 245, 100, 20}, "txtQuandoRisoluzione"},
        {d.cmbDipendenti, {350, 245, 245, 200}, "cmbDipendenti"},
        {d.grigliaDipendenti, {350, 270, 270, 60}, "grigliaDipendenti"},
        {d.rtfChiusura, {110, 335, 510, 20}, "rtfChiusura"},
        {d.cmbFirma, {110, 385, 200, 200}, "cmbFirma"},
        {d.txtDataChiusura, {420, 385, 200, 20}, "txtDataChiusura"},
        {d.gruppoEfficacia, {5, 430, 650, 120}, "gruppoEfficacia"},
        {d.btnStoricoEfficacia, {215, 455, 95, 20}, "btnStoricoEfficacia"},
        {d.chkEsito, {350, 455, 285, 20}, "chkEsito"},
        {d.rtfCosaEfficacia, {110, 480, 200, 60}, "rtfCosaEfficacia"},
        {d.etiNote, {350, 480, 65, 20}, "etiNote"},
        {d.rtfNote, {420, 480, 200, 60}, "rtfNote"},
    };
    for (const Caso& c : casi) EXPECT_EQ(c.trovato, c.atteso) << c.nome;
    const DisposizioneAzione n = disposizioneAzione(600);
    EXPECT_EQ(n.txtDataApertura, (Rettangolo{5, 55, 200, 20}));
    // The notes are in the last row of the card, so their moving down shows that the wrapped date
    // pushes the whole card and not just the row after it.
    EXPECT_GT(n.rtfNote.y, d.rtfNote.y);
}

// ---------------------------------------------------------------- windows

class QualitaGUITest : public prova::ConFinestraTotale {
protected:
    // Prepares two employees, two suppliers and two jobs, then opens the main window and takes
    // from it the lists and editors the tests drive. The order counts: the records come before the
    // window, so that its drop-down lists can offer them from the start. The tests rely on the
    // positions too: Rossi and Acciai are 0, Verdi and Gas Tecnici are 1.
    void SetUp() override {
        ConFinestraTotale::SetUp();
        // A fatal failure in the base class returns from its own SetUp only, so without this check
        // the lines below would go on with a fixture that is not ready.
        if (HasFatalFailure()) return;
        for (const auto& nome : {std::pair<const char*, const char*>{"Rossi", "Mario"}, {"Verdi", "Ada"}}) {
            Dipendente* d = core->listaDipendenti->nuovoDipendente();
            d->setCognome(nome.first);
            d->setNome(nome.second);
        }
        ASSERT_TRUE(core->listaDipendenti->salva());
        // A supplier is saved one by one, whereas the employees above are all saved together by
        // their list.
        for (const char* nome : {"Acciai Srl", "Gas Tecnici"}) {
            auto f = core->listaFornitori->nuovoFornitore();
            f->setNome(nome);
            ASSERT_TRUE(f->salva());
        }
        for (const char* id : {"2024_1", "2024_2"})
            prova::scriviFile(tmp.sotto(std::string("Ferrolan/dati/Archivio/2024/") + id + "/Commessa.xml"),
                              std::string("<Commessa><Id>") + id + "</Id><nome>Tettoia " + id + "</nome></Commessa>");
        // The jobs were written straight to disk, behind the register's back, so it has to read
        // its folder again before it knows them.
        core->listaCommessa->carica();
        apri();
        registri = finestra->registrazioneSistemaGUI;
        finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
        // Both levels of tabs have to be on the NCs: the main window's tab and the inner one of
        // the system registers. The tests check which view is visible and where the focus is,
        // starting from this state.
        registri->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);
        listaNC = registri->listaNCGUI;
        editorNC = listaNC->ncGUI;
        listaAz = registri->listaAzioniGUI;
        editorAz = listaAz->azioneGUI;
        ui::elaboraEventi();
        // Whatever the opening showed is thrown away, so that a test sees its own messages only.
        // Emptying the list of questions is right while letti is still 0; later on, letti would
        // point past its end.
        core->gestoreMessaggi->svuota();
        dialoghi->domande.clear();
    }

    // Records written through the registers, then the windows refreshed.
    std::string conNC(const std::string& numero, const std::string& apertura, int tipo = 2,
                      const std::string& idCommessa = "", const std::string& idFornitore = "") {
        // The NC lives only as long as this call: it is written to the register and the caller
        // gets its id back. The windows know nothing of it until aggiorna() is called. The default
        // type, 2, is not a supplier one, so idFornitore goes together with type 4 or 5.
        std::unique_ptr<NC> nc = core->listaNC->nuovaNC();
        nc->setNumero(numero);
        nc->setDataApertura(stringaInData(apertura));
        nc->setTipo(tipo);
        if (!idCommessa.empty()) nc->setIdCommessa(idCommessa);
        if (!idFornitore.empty()) nc->setIdFornitore(idFornitore);
        // A fatal assertion returns without a value and so cannot be used in a function that
        // returns the id; a failed save is reported here and the test goes on.
        EXPECT_TRUE(nc->salva());
        return nc->getId();
    }
    std::string conAzione(const std::string& numero, const std::string& apertura, const std::string& idNC = "") {
        std::unique_ptr<Azione> a = core->listaAzioni->nuovaAzione();
        a->setNumero(numero);
        a->setDataApertura(stringaInData(apertura));
        // With no NC given the link is not touched at all, which gives an action that stands by
        // itself.
        if (!idNC.empty()) a->setIdNC(idNC);
        EXPECT_TRUE(a->salva());
        return a->getId();
    }
    // Brings both lists up to date after conNC and conAzione have written behind their backs. The
    // final call to mostrati() moves the reading mark forward, so messages raised by the refresh
    // are not taken for those of the test.
    void aggiorna() {
        core->gestoreMessaggi->svuota();
        listaNC->aggiorna();
        listaAz->aggiorna();
        ui::elaboraEventi();
        mostrati();
    }

    // Writes each node as "text=value", root included, so that one comparison checks order, labels
    // and numbering. Nodes are counted from 1, unlike grid rows and drop-down entries, which start
    // from 0.
    static Testi righe(const ListaRecordGUI* lista) {
        Testi r;
        for (int n = 1; n <= lista->albero->numeroNodi(); ++n)
            r.push_back(lista->albero->testoNodo(n) + "=" + std::to_string(lista->albero->valore(n)));
        return r;
    }
    static void comando(ListaRecordGUI* lista, int id) {
        // The events are worked off before returning, so what the command leaves in the queue is
        // done by the time the test checks the result. The other helpers that simulate the user do
        // the same.
        ui::prova::simulaComando(lista->toolbar, id);
        ui::elaboraEventi();
    }
    static bool abilitato(const ListaRecordGUI* lista, int id) { return lista->toolbar->pulsanteAbilitato(id); }
    static void scegliRiga(ListaRecordGUI* lista, int indice) {
        // The index is the record's position in the register, and elementi turns it into a tree
        // node. With A and B in 2023 and C in 2024, index 2 is node 6: root, year, A, B, year, C.
        // The index has to exist, since nothing checks it here.
        ui::prova::simulaSelezione(lista->albero, lista->elementi[static_cast<std::size_t>(indice)]);
        ui::elaboraEventi();
    }
    // A tree row by its text (a year row, say).
    static void scegliTesto(ListaRecordGUI* lista, const std::string& testo) {
        // Takes the first node with this text, so it suits rows whose text is unique, such as the
        // years. Records may share a number and are better reached through scegliRiga.
        for (int n = 1; n <= lista->albero->numeroNodi(); ++n)
            if (lista->albero->testoNodo(n) == testo) {
                ui::prova::simulaSelezione(lista->albero, n);
                ui::elaboraEventi();
                return;
            }
        ADD_FAILURE() << "no row " << testo;
    }
    static Testi colonna(const ui::Griglia* g, int c = 0) {
        Testi t;
        // Reads one column from top to bottom, the first if none is given. An empty grid gives an
        // empty list, which the tests compare directly.
        for (int r = 0; r < g->numeroRighe(); ++r) t.push_back(g->cella(r, c));
        return t;
    }
    // The focus leaves for a grid, so the box that had it commits.
    void lasciaNC(ui::CasellaTesto* casella, const std::string& testo) {
        ui::prova::simulaTesto(casella, testo);
        // The box handles its text when it loses the focus, so typing alone would not reach the
        // NC. Any check, rewriting or refusal of the text has happened when this returns.
        ui::prova::simulaFuoco(editorNC->grigliaAzioni);
        ui::elaboraEventi();
    }
    void lasciaAz(ui::CasellaTesto* casella, const std::string& testo) {
        ui::prova::simulaTesto(casella, testo);
        // The focus moves to a grid of the action card itself, for the same reason as in lasciaNC.
        ui::prova::simulaFuoco(editorAz->grigliaDipendenti);
        ui::elaboraEventi();
    }
    void scegli(ui::ElencoDiscesa* e, int indice) {
        ui::prova::simulaScelta(e, indice);
        ui::elaboraEventi();
    }
    // The messages and questions since the last call, as "title: text".
    Testi mostrati() {
        // Reading consumes: a second call in a row returns nothing. Some tests call it just to
        // throw away a question they expect but do not want to check, so that it does not turn up
        // in the next comparison.
        Testi t;
        for (std::size_t i = letti; i < dialoghi->domande.size(); ++i)
            if (dialoghi->domande[i].tipo == ui::prova::DomandaRegistrata::Tipo::Messaggio)
                t.push_back(dialoghi->domande[i].titolo + ": " + dialoghi->domande[i].testo);
        // The mark goes to the end of the list, past the entries of other kinds that were left out
        // above, so those are not looked at again.
        letti = dialoghi->domande.size();
        return t;
    }
    std::string domandaLasciaNC(const std::string& numero) const {
        // Builds the question asked when an unsaved NC is about to be left. The number is the one
        // the editor holds at that moment, typed but perhaps not saved yet.
        return traduci("NC_SALV_AN_SERR") + ": " + testoDomandaNonSalvato(*core->gestoreLingua, "NC", numero, "NON_SALVATA",
                                                                               "VUOI_SALVARLA");
    }
    std::string avviso(const std::string& chiave) const { return traduci("Attenzione") + ": " + traduci(chiave); }
    bool visibile(int scheda) const { return registri->vista(scheda)->visibile(); }
    // The date is written as dd/mm/yyyy, so the four characters from position 6 are the year:
    // "12/01/2024" gives "2024". New records are opened today and are therefore listed under this
    // year.
    std::string annoCorrente() const { return dataInStringa(std::time(nullptr)).substr(6, 4); }

    RegistrazioneSistemaGUI* registri = nullptr;
    ListaNCGUI* listaNC = nullptr;
    NCGUI* editorNC = nullptr;
    ListaAzioniGUI* listaAz = nullptr;
    AzioneGUI* editorAz = nullptr;
    // How many entries of dialoghi->domande mostrati() has already gone through, which is also the
    // index of the first one still to read.
    std::size_t letti = 0;
};

// ---------------------------------------------------------------- NC tab

TEST_F(QualitaGUITest, AnEmptyRegisterShowsOnlyTheRootAndTheToolbarAsItsTableSays) {
    EXPECT_EQ(righe(listaNC), Testi{traduci("Non Conformita") + "=-1"});
    EXPECT_EQ(righe(listaAz), Testi{traduci("Azioni Correttive e Preventive") + "=-1"});
    // The ids 0 to 5 are the buttons, in the order of the arrays below; the -1 entries are places
    // without a button that keep the job and action buttons apart from the first four.
    EXPECT_EQ(listaNC->toolbar->elementi(), (std::vector<int>{0, 1, 2, 3, -1, -1, -1, -1, -1, 4, -1, -1, -1, -1, -1, 5}));
    const char* suggerimenti[] = {"Home NC", "Salva NC", "Aggiungi NC", "Elimina NC", "Torna alla commessa",
                                  "Aggiungi azione"};
    const char* etichette[] = {"Non Conform.", "Non Conform.", "Non Conform.", "Non Conform.", "Commessa", "Azione"};
    const int immagini[] = {0, 1, 2, 4, 6, 2};
    // The same answer statoPulsantiNC gives with neither record nor link: home and add only. Here
    // it is read from the real buttons, so it also shows that the window applies it when it opens.
    const bool abilitati[] = {true, false, true, false, false, false};
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(listaNC->toolbar->suggerimentoPulsante(id), suggerimenti[id]);
        EXPECT_EQ(listaNC->toolbar->testoPulsante(id), etichette[id]);
        EXPECT_EQ(listaNC->toolbar->immaginePulsante(id), immagini[id]);
        EXPECT_EQ(abilitato(listaNC, id), abilitati[id]) << id;
    }
    EXPECT_EQ(listaAz->toolbar->suggerimentoPulsante(ListaAzioniGUI::TORNA_NC), "Torna NC");
    EXPECT_FALSE(abilitato(listaAz, ListaRecordGUI::ELIMINA));
    EXPECT_FALSE(abilitato(listaAz, ListaAzioniGUI::TORNA_NC));
    EXPECT_TRUE(visibile(RegistrazioneSistemaGUI::NON_CONFORMITA));
    EXPECT_FALSE(visibile(RegistrazioneSistemaGUI::AZIONI));
    EXPECT_FALSE(editorNC->visibile());
}

TEST_F(QualitaGUITest, TheTreeListsYearsExpandedAndChoosingRowsOpensOrEmptiesTheEditor) {
    conNC("A", "10/01/2023");
    conNC("B", "11/01/2023");
    conNC("C", "12/01/2024");
    aggiorna();
    EXPECT_EQ(righe(listaNC), (Testi{traduci("Non Conformita") + "=-1", traduci("ANNO") + " 2023=-2", "A=0", "B=1",
                                     traduci("ANNO") + " 2024=-3", "C=2"}));
    for (int n = 2; n <= listaNC->albero->numeroNodi(); ++n) {
        // Values below -1 belong to the years. The records, from 0 up, have nothing beneath them
        // to expand, and the loop starts from 2 to leave out the root.
        if (listaNC->albero->valore(n) < -1) {
            EXPECT_TRUE(listaNC->albero->espanso(n));
        }
    }

    // Index 2 is C although it is the first of its year, because the numbering runs on from 2023.
    scegliRiga(listaNC, 2);
    ASSERT_NE(editorNC->getNC(), nullptr);
    EXPECT_EQ(editorNC->getNC()->getNumero(), "C");
    EXPECT_TRUE(editorNC->visibile());
    EXPECT_EQ(editorNC->txtNumero->testo(), "C");
    EXPECT_EQ(editorNC->txtDataApertura->testo(), "12/01/2024");
    EXPECT_TRUE(abilitato(listaNC, ListaRecordGUI::SALVA));
    EXPECT_FALSE(abilitato(listaNC, ListaNCGUI::TORNA_COMMESSA));

    // An unsaved NC is asked about before a year row empties the editor.
    lasciaNC(editorNC->txtNumero, "C bis");
    dialoghi->risposte = {Risposta::No};
    scegliTesto(listaNC, traduci("ANNO") + " 2023");
    // The question names "C bis", the number just typed, and not the "C" in the register: the
    // change has reached the NC in memory. Answering no drops it and lets the year row empty the
    // editor.
    EXPECT_EQ(mostrati(), Testi{domandaLasciaNC("C bis")});
    EXPECT_EQ(editorNC->getNC(), nullptr);
    EXPECT_FALSE(editorNC->visibile());
    EXPECT_FALSE(abilitato(listaNC, ListaRecordGUI::ELIMINA));
}

TEST_F(QualitaGUITest, AddTwiceAnsweredNoKeepsOneNewNCAndSaveListsItUnderItsNumber) {
    comando(listaNC, ListaRecordGUI::AGGIUNGI);
    // The first new NC is unsaved, so adding another asks about it. With a no it is dropped and
    // replaced, which is why the tree below has one NUOVA_NC row and not two.
    dialoghi->risposte = {Risposta::No};
    comando(listaNC, ListaRecordGUI::AGGIUNGI);
    EXPECT_EQ(mostrati(), Testi{domandaLasciaNC("NUOVA_NC")});
    EXPECT_EQ(righe(listaNC), (Testi{traduci("Non Conformita") + "=-1",
                                     traduci("ANNO") + " " + annoCorrente() + "=-2", "NUOVA_NC=0"}));
    ASSERT_NE(editorNC->getNC(), nullptr);
    EXPECT_TRUE(editorNC->visibile());
    // The row of the new NC the editor holds leaves it as it is.
    scegliRiga(listaNC, 0);
    EXPECT_TRUE(mostrati().empty());
    ASSERT_NE(editorNC->getNC(), nullptr);

    lasciaNC(editorNC->txtNumero, "NC 7/24");
    comando(listaNC, ListaRecordGUI::SALVA);
    // A successful save closes the record: the editor is emptied and hidden. Tests that go on
    // working with a saved NC have to choose its row again.
    EXPECT_EQ(editorNC->getNC(), nullptr);
    EXPECT_FALSE(editorNC->visibile());
    EXPECT_EQ(righe(listaNC), (Testi{traduci("Non Conformita") + "=-1",
                                     traduci("ANNO") + " " + annoCorrente() + "=-2", "NC 7/24=0"}));
    // The id is made of the year and a counter. It ends in 1, so the new NC dropped earlier used
    // up no number.
    EXPECT_EQ(core->listaNC->getId(0, 0), annoCorrente() + "_1");
    EXPECT_EQ(mostrati(), Testi{traduci("OK") + ": " + traduci("NC_SALV_CORETTAMENTE")});
}

TEST_F(QualitaGUITest, DeleteAnsweredYesDropsTheNCWithItsActionsWithoutAskingToSaveIt) {
    const std::string id = conNC("A", "10/01/2023");
    conAzione("AZ1", "15/01/2023", id);
    aggiorna();
    scegliRiga(listaNC, 0);
    // With a change pending, emptying the editor would normally ask whether to save. That makes it
    // visible, further down, that a confirmed deletion skips that question.
    lasciaNC(editorNC->txtNumero, "A modificata");  // unsaved now
    dialoghi->risposte = {Risposta::No};
    comando(listaNC, ListaRecordGUI::ELIMINA);
    EXPECT_EQ(mostrati(), Testi{traduci("Conferma eliminazione") + ": " +
                                domandaEliminazione(traduci("CANC_NC"), "A modificata", traduci("OPERAZIONE_IRREVERS"))});
    // After a no the editor keeps the NC with its change, so the deletion can be tried again
    // without choosing the row.
    ASSERT_NE(editorNC->getNC(), nullptr);

    dialoghi->risposte = {Risposta::Si};
    comando(listaNC, ListaRecordGUI::ELIMINA);
    EXPECT_EQ(mostrati().size(), 1u);  // the delete question only, no save question
    EXPECT_EQ(editorNC->getNC(), nullptr);
    EXPECT_FALSE(editorNC->visibile());
    // The argument is the position of the year: 2023 is still year 0 but has no NCs left. The
    // linked action went with the NC, although only the NC was deleted.
    EXPECT_EQ(core->listaNC->contaNC(0), 0);
    EXPECT_EQ(core->listaAzioni->contaAzioni(0), 0);
    // Its year stays until the register is read again.
    EXPECT_EQ(righe(listaNC), (Testi{traduci("Non Conformita") + "=-1", traduci("ANNO") + " 2023=-2"}));
    EXPECT_TRUE(NC::azioniDi(core, id).empty());
}

TEST_F(QualitaGUITest, AddActionWantsASavedNCAndLinksTheNewActionByItsId) {
    // Two NCs share the number 7, so a link found by number would land on the first. Choosing the
    // second makes the difference visible.
    conNC("7", "10/01/2023");
    const std::string secondo = conNC("7", "11/01/2023");  // the same number, listed after
    aggiorna();
    comando(listaNC, ListaRecordGUI::AGGIUNGI);
    comando(listaNC, ListaNCGUI::AGGIUNGI_AZIONE);
    // Says why nothing happens: the NC is to be saved first, not left.
    EXPECT_EQ(mostrati(), Testi{traduci("Attenzione") + ": Salvare la non conformit\xE0 prima di aggiungerle un'azione."});
    EXPECT_EQ(editorAz->getAzione(), nullptr);

    dialoghi->risposte = {Risposta::No};
    scegliRiga(listaNC, 1);
    // Leaving the unsaved new NC asked a question, answered no. It is read here and ignored, since
    // the subject is the action added next.
    mostrati();
    ASSERT_EQ(editorNC->getNC()->getId(), secondo);
    // The card holds a new action of its own, which the user drops.
    comando(listaAz, ListaRecordGUI::AGGIUNGI);
    ASSERT_NE(editorAz->getAzione(), nullptr);
    // This answer is for the action card, whose own unsaved action has to go before the new linked
    // one can take its place. The NC being left open is saved and asks nothing.
    dialoghi->risposte = {Risposta::No};
    comando(listaNC, ListaNCGUI::AGGIUNGI_AZIONE);
    EXPECT_TRUE(visibile(RegistrazioneSistemaGUI::AZIONI));
    EXPECT_FALSE(visibile(RegistrazioneSistemaGUI::NON_CONFORMITA));
    EXPECT_EQ(registri->getSchede()->selezionata(), RegistrazioneSistemaGUI::AZIONI);
    ASSERT_NE(editorAz->getAzione(), nullptr);
    EXPECT_TRUE(editorAz->visibile());
    EXPECT_EQ(editorAz->getAzione()->getIdNC(), secondo);
    // The link is the id; this index is where that NC stands among those of its year. Both 7s are
    // of 2023, so the second is at 1, and the drop-down list shows the same position.
    EXPECT_EQ(editorAz->getAzione()->getIndiceNC(), 1);
    EXPECT_EQ(editorAz->cmbNumeroNC->selezionato(), 1);
    EXPECT_TRUE(abilitato(listaAz, ListaAzioniGUI::TORNA_NC));
    EXPECT_EQ(righe(listaAz), (Testi{traduci("Azioni Correttive e Preventive") + "=-1",
                                     traduci("ANNO") + " " + annoCorrente() + "=-2", "NUOVA_AZIONE=0"}));
}

TEST_F(QualitaGUITest, BackToTheJobOpensTheLinkedJobThroughTheMainWindow) {
    conNC("A", "10/01/2024", 2, "2024_2");
    conNC("B", "11/01/2024");
    aggiorna();
    scegliRiga(listaNC, 1);
    EXPECT_FALSE(abilitato(listaNC, ListaNCGUI::TORNA_COMMESSA));
    scegliRiga(listaNC, 0);
    EXPECT_TRUE(abilitato(listaNC, ListaNCGUI::TORNA_COMMESSA));
    EXPECT_EQ(editorNC->cmbAnnoCommessa->selezionato(), 0);
    // The jobs are listed by name for the chosen year, and the linked one, 2024_2, is the second.
    // The position alone says nothing without the year that fills the list.
    EXPECT_EQ(voci(editorNC->cmbNumeroCommessa), (Testi{"Tettoia 2024_1", "Tettoia 2024_2"}));
    EXPECT_EQ(editorNC->cmbNumeroCommessa->selezionato(), 1);

    lasciaNC(editorNC->txtNumero, "A bis");  // unsaved: refused
    comando(listaNC, ListaNCGUI::TORNA_COMMESSA);
    EXPECT_EQ(mostrati(), Testi{avviso("SALVARE_NC_PRIMA_DI_USCIRE")});
    // The refusal comes before anything opens: the job window still has no job. There is no choice
    // to make here, unlike when another row is chosen; the user is told to save first.
    EXPECT_EQ(finestra->commessaGUI->getCommessa(), nullptr);

    // The flag is set by hand because saving through the toolbar would empty the editor, and there
    // would be no NC left to go back from.
    editorNC->getNC()->salvato = true;
    comando(listaNC, ListaNCGUI::TORNA_COMMESSA);
    ASSERT_NE(finestra->commessaGUI->getCommessa(), nullptr);
    EXPECT_EQ(finestra->commessaGUI->getCommessa()->getId(), "2024_2");
    EXPECT_EQ(finestra->getSchede()->selezionata(), FinestraTotale::COMMESSE);
    EXPECT_TRUE(finestra->commessaGUI->visibile());

    // The year already chosen, picked again, keeps the job it names.
    finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    scegli(editorNC->cmbAnnoCommessa, 0);
    EXPECT_EQ(editorNC->getNC()->getIdCommessa(), "2024_2");
    // Picking the same year again is not a change, so the NC does not become unsaved and the link
    // is not lost. A handler that cleared the job whenever the year list reports a choice would
    // fail here.
    EXPECT_TRUE(editorNC->getNC()->salvato);
    EXPECT_TRUE(abilitato(listaNC, ListaNCGUI::TORNA_COMMESSA));
    scegli(editorNC->cmbNumeroCommessa, 0);
    EXPECT_EQ(editorNC->getNC()->getIdCommessa(), "2024_1");
    EXPECT_TRUE(abilitato(listaNC, ListaNCGUI::TORNA_COMMESSA));
}

// The job window lists the job's NCs, the NC editor the NC's actions: an
// NC or an action saved or deleted through its window shows in the other
// at once.
TEST_F(QualitaGUITest, SavingOrDeletingAnNCOrAnActionShowsInTheJobWindowAndTheNCEditor) {
    // The job is opened before any NC exists and its grid is checked to be empty, so a row that
    // appears later can come only from the save, with nobody opening the job again.
    finestra->apriCommessa("2024_2");
    CommessaGUI* cg = finestra->commessaGUI;
    ASSERT_NE(cg->getCommessa(), nullptr);
    ASSERT_EQ(cg->grigliaNC->numeroRighe(), 0);
    finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    registri->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);

    comando(listaNC, ListaRecordGUI::AGGIUNGI);
    lasciaNC(editorNC->txtNumero, "A");
    // The year comes first because it fills the list of jobs; entry 1 of that list is then 2024_2,
    // the job left open in the other window.
    scegli(editorNC->cmbAnnoCommessa, 0);
    scegli(editorNC->cmbNumeroCommessa, 1);
    ASSERT_EQ(editorNC->getNC()->getIdCommessa(), "2024_2");
    comando(listaNC, ListaRecordGUI::SALVA);
    EXPECT_EQ(colonna(cg->grigliaNC), Testi{"A"});

    // The save emptied the NC editor, so the row is chosen again: an action can be added only to a
    // saved NC on show. The editor then keeps it while the action tab is in front, and its grid
    // can be checked from there.
    scegliRiga(listaNC, 0);
    comando(listaNC, ListaNCGUI::AGGIUNGI_AZIONE);
    lasciaAz(editorAz->txtNumero, "AZ1");
    comando(listaAz, ListaRecordGUI::SALVA);
    EXPECT_EQ(colonna(editorNC->grigliaAzioni), Testi{"AZ1"});
    scegliRiga(listaAz, 0);
    dialoghi->risposte = {Risposta::Si};
    comando(listaAz, ListaRecordGUI::ELIMINA);
    EXPECT_TRUE(colonna(editorNC->grigliaAzioni).empty());

    registri->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);
    dialoghi->risposte = {Risposta::Si};
    comando(listaNC, ListaRecordGUI::ELIMINA);
    EXPECT_EQ(cg->grigliaNC->numeroRighe(), 0);
    // Only the grid was refreshed: the job window has not been emptied nor moved to another job.
    EXPECT_EQ(cg->getCommessa()->getId(), "2024_2");
}

// ---------------------------------------------------------------- NC editor

TEST_F(QualitaGUITest, TheCauseListFollowsTheTypeAndACrossingTypeChangeDropsTheCause) {
    conNC("F", "10/01/2024", 4, "", core->listaFornitori->getIdFornitore(1));
    aggiorna();
    scegliRiga(listaNC, 0);
    EXPECT_EQ(voci(editorNC->cmbCausa), (Testi{"Acciai Srl", "Gas Tecnici"}));
    EXPECT_EQ(editorNC->cmbCausa->selezionato(), 1);
    EXPECT_EQ(editorNC->cmbTipo->numeroVoci(), 7);

    scegli(editorNC->cmbTipo, 5);  // still a supplier: the supplier stays
    // The cause of a supplier NC is the supplier's position in the list, here 1. Types 4 and 5
    // share that list, so both the number and the choice shown remain valid.
    EXPECT_EQ(editorNC->getNC()->getCausa(), 1);
    EXPECT_EQ(editorNC->cmbCausa->selezionato(), 1);
    scegli(editorNC->cmbTipo, 2);
    Testi cause;
    // The order of these keys is the order of the list, and the position is the cause that gets
    // stored: choosing 3 below means "esterna-commitenti".
    for (const char* chiave : {"interna-progettazione", "interna-produzione", "interna-amministrazione",
                               "esterna-commitenti", "esterna-professionisti/enti"})
        cause.push_back(traduci(chiave));
    EXPECT_EQ(voci(editorNC->cmbCausa), cause);
    EXPECT_EQ(editorNC->cmbCausa->selezionato(), -1);
    EXPECT_EQ(editorNC->getNC()->getCausa(), -1);
    scegli(editorNC->cmbCausa, 3);
    scegli(editorNC->cmbTipo, 4);  // back to a supplier: the fixed cause goes
    // The 3 chosen from the fixed list would mean nothing among two suppliers. The cause goes back
    // to -1 and the supplier id is left empty, so no supplier is linked by accident.
    EXPECT_EQ(editorNC->getNC()->getCausa(), -1);
    EXPECT_EQ(editorNC->getNC()->getIdFornitore(), "");
    EXPECT_FALSE(editorNC->getNC()->salvato);
}

TEST_F(QualitaGUITest, DatesAreCheckedAndAPlannedDateIsRecordedOnlyWhenItChanges) {
    conNC("A", "10/01/2024");
    aggiorna();
    scegliRiga(listaNC, 0);
    NC* nc = editorNC->getNC();

    lasciaNC(editorNC->txtDataApertura, "1/2/2024");
    // The day comes first, and an accepted date is rewritten in full form: 1/2/2024 is the first
    // of February. For the planned date this rewriting matters more, because changes there are
    // told by the text.
    EXPECT_EQ(editorNC->txtDataApertura->testo(), "01/02/2024");
    EXPECT_FALSE(nc->salvato);
    lasciaNC(editorNC->txtDataRisoluzione, "2024-02-01");
    EXPECT_EQ(mostrati(), Testi{"Errore: " + traduci("DATA_NON_ACCETTABILE")});
    EXPECT_EQ(editorNC->txtDataRisoluzione->testo(), "");  // the NC holds no date: none on show
    EXPECT_EQ(nc->getDataRisoluzione(), -1);

    // Set back so that the check below proves the planned date alone marks the NC unsaved; the
    // opening date had already done so.
    nc->salvato = true;
    lasciaNC(editorNC->txtQuando, "5/3/2024");
    ASSERT_EQ(nc->storico->numeroVoci(), 1u);
    EXPECT_EQ(editorNC->txtQuando->testo(), "05/03/2024");
    EXPECT_FALSE(nc->salvato);  // a rescheduling asks before it is lost
    // The box was rewritten as 05/03/2024, the same text as the last entry, so leaving it once
    // more records nothing. Had it kept 5/3/2024, each passage through the box would have added an
    // entry.
    lasciaNC(editorNC->txtQuando, "05/03/2024");
    EXPECT_EQ(nc->storico->numeroVoci(), 1u);
    lasciaNC(editorNC->txtQuando, "xx");
    EXPECT_EQ(nc->storico->numeroVoci(), 1u);
    EXPECT_EQ(mostrati(), Testi{"Errore: " + traduci("DATA_NON_ACCETTABILE")});
    // A refused text adds nothing to the history, and the box goes back to the date last planned
    // instead of keeping what was typed.
    EXPECT_EQ(editorNC->txtQuando->testo(), "05/03/2024");
    lasciaNC(editorNC->txtQuando, "");
    ASSERT_EQ(nc->storico->numeroVoci(), 2u);
    // Emptying the box is a change like any other: a second entry is added with -1 for no date,
    // and the first one stays as it was.
    EXPECT_EQ(nc->storico->dataInserita[1], -1);
}

TEST_F(QualitaGUITest, TheHistoryWindowNotesTheChosenEntryOnlyAndClosesWithItsRecord) {
    conNC("A", "10/01/2024");
    conNC("B", "11/01/2024");
    aggiorna();
    scegliRiga(listaNC, 0);
    NC* nc = editorNC->getNC();
    // Two entries of the same day and date.
    lasciaNC(editorNC->txtQuando, "5/3/2024");
    // The empty text in between is what allows the same date twice: it differs from the last
    // entry, and so does the date typed after it. The history ends up as 05/03, none, 05/03, where
    // the first and third can be told apart only by position.
    lasciaNC(editorNC->txtQuando, "");
    lasciaNC(editorNC->txtQuando, "05/03/2024");
    nc->salvato = true;

    ui::prova::simulaClic(editorNC->btnStorico);
    ui::elaboraEventi();
    FinestraStorico* f = editorNC->finestraStorico;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->testo(), traduci("Data risoluzione azione"));
    EXPECT_EQ(f->griglia->numeroRighe(), 3);
    EXPECT_EQ(colonna(f->griglia, 1), (Testi{"05/03/2024", "", "05/03/2024"}));
    EXPECT_FALSE(f->txtDataRegistrazione->abilitato());

    ui::prova::simulaSelezione(f->griglia, 2);
    EXPECT_EQ(f->txtDataInserita->testo(), "05/03/2024");
    ui::prova::simulaTesto(f->txtNota, "il fornitore ritarda");
    ui::prova::simulaClic(f->btnNota);
    ui::elaboraEventi();
    // The note lands on the third entry and the identical first one stays without, so the entry is
    // found by its row and not by its dates.
    EXPECT_EQ(nc->storico->nota, (Testi{"", "", "il fornitore ritarda"}));
    EXPECT_EQ(f->griglia->cella(2, 2), "il fornitore ritarda");
    EXPECT_FALSE(nc->salvato);
    // "+" with no entry chosen notes nothing.
    ui::prova::simulaTesto(f->txtNota, "altro");
    ui::prova::simulaClic(f->btnNota);
    // Nothing was chosen again after the first note, so adding one also clears the choice. A
    // second click cannot overwrite the note just written.
    EXPECT_EQ(nc->storico->nota, (Testi{"", "", "il fornitore ritarda"}));

    // Another record: the window of the one left goes with it.
    dialoghi->risposte = {Risposta::No};
    scegliRiga(listaNC, 1);
    // The history shown belongs to the NC being left, so the window closes when the editor changes
    // record. The no answers the question raised by the note, and f must not be used from here on.
    EXPECT_EQ(editorNC->finestraStorico, nullptr);
    ui::elaboraEventi();

    // A window the user closes is forgotten.
    ui::prova::simulaClic(editorNC->btnStorico);
    ASSERT_NE(editorNC->finestraStorico, nullptr);
    EXPECT_TRUE(ui::prova::simulaChiusura(editorNC->finestraStorico));
    ui::elaboraEventi();
    // The editor's pointer has to be cleared when the user closes the window; otherwise the editor
    // would go on holding a window that is gone.
    EXPECT_EQ(editorNC->finestraStorico, nullptr);
}

TEST_F(QualitaGUITest, EmployeesAreAddedAndRemovedAndTheSignatureIsChosen) {
    conNC("A", "10/01/2024");
    aggiorna();
    scegliRiga(listaNC, 0);
    NC* nc = editorNC->getNC();
    EXPECT_EQ(voci(editorNC->cmbDipendenti), (Testi{"Rossi Mario", "Verdi Ada"}));
    EXPECT_EQ(voci(editorNC->cmbFirma), (Testi{"Rossi Mario", "Verdi Ada"}));
    ui::prova::simulaClic(editorNC->btnAggiungiDipendente);  // nobody chosen: nothing
    EXPECT_EQ(nc->dipendenti->getNumero(), 0u);
    scegli(editorNC->cmbDipendenti, 1);
    ui::prova::simulaClic(editorNC->btnAggiungiDipendente);
    ui::elaboraEventi();
    EXPECT_EQ(colonna(editorNC->grigliaDipendenti), Testi{"Verdi Ada"});
    // Whoever is added disappears from the choices, so the same employee cannot be added twice.
    // The signature has a list of its own, which still offers both further down.
    EXPECT_EQ(voci(editorNC->cmbDipendenti), Testi{"Rossi Mario"});
    EXPECT_FALSE(nc->salvato);

    dialoghi->risposte = {Risposta::No};
    ui::prova::simulaSelezione(editorNC->grigliaDipendenti, 0);
    ui::prova::simulaTasto(editorNC->grigliaDipendenti, ui::tasto::Canc);
    EXPECT_EQ(mostrati(), Testi{traduci("Conferma eliminazione") + ": " +
                                domandaEliminazioneRiga(traduci("CANC_ADDETTO"), traduci("OPERAZIONE_IRREVERS"))});
    EXPECT_EQ(nc->dipendenti->getNumero(), 1u);
    dialoghi->risposte = {Risposta::Si};
    // The key is pressed again without choosing the row, so a no leaves the selection in place.
    // With a yes the employee goes back among the choices, in the original order.
    ui::prova::simulaTasto(editorNC->grigliaDipendenti, ui::tasto::Canc);
    ui::elaboraEventi();
    EXPECT_EQ(nc->dipendenti->getNumero(), 0u);
    EXPECT_EQ(voci(editorNC->cmbDipendenti), (Testi{"Rossi Mario", "Verdi Ada"}));

    scegli(editorNC->cmbFirma, 0);
    // The signature is kept as the name itself, surname first, and not as a position in the list.
    EXPECT_EQ(nc->getFirma(), "Rossi Mario");
}

TEST_F(QualitaGUITest, TabInARichTextBoxStoresItsTextAndMovesTheFocusOn) {
    conNC("A", "10/01/2024");
    aggiorna();
    scegliRiga(listaNC, 0);
    NC* nc = editorNC->getNC();
    struct Caso {
        ui::CasellaTestoMultiriga* da;
        ui::Widget* verso;
        // A pointer to the NC's reading method, so that one loop can check four different fields;
        // it is called below on the NC the editor holds.
        std::string (NC::*leggi)() const;
    };
    const Caso casi[] = {{editorNC->rtfDescrizione, editorNC->rtfAnalisi, &NC::getDescrizione},
                         {editorNC->rtfAnalisi, editorNC->txtQuando, &NC::getAnalisi},
                         {editorNC->rtfCosa, editorNC->cmbDipendenti, &NC::getRisoluzioneCosa},
                         {editorNC->rtfChiusura, editorNC->cmbFirma, &NC::getRisoluzioneChiusura}};
    int n = 0;
    for (const Caso& c : casi) {
        // Reset on each turn, otherwise the first box would leave the NC unsaved and the check
        // would hold for the others whatever they did. The text also changes each time, so one
        // stored in the wrong field is noticed.
        nc->salvato = true;
        const std::string testo = "testo " + std::to_string(++n);
        ui::prova::simulaTesto(c.da, testo);
        ui::prova::simulaTasto(c.da, ui::tasto::Tab);
        ui::elaboraEventi();
        EXPECT_TRUE(c.verso->haFuoco()) << n;
        EXPECT_EQ((nc->*c.leggi)(), testo);
        EXPECT_EQ(c.da->testo(), testo);  // the Tab was not typed
        EXPECT_FALSE(nc->salvato);
    }
}

TEST_F(QualitaGUITest, ADoubleClickOnAnActionOpensItOnTheActionTab) {
    const std::string id = conNC("A", "10/01/2024");
    conAzione("AZ1", "11/01/2024", id);
    const std::string seconda = conAzione("AZ2", "12/01/2024", id);
    aggiorna();
    scegliRiga(listaNC, 0);
    EXPECT_EQ(colonna(editorNC->grigliaAzioni), (Testi{"AZ1", "AZ2"}));
    // Row 1 is the second action, so opening the first by default would be noticed. The grid's
    // rows follow the order in which the NC's actions are listed.
    ui::prova::simulaDoppioClic(editorNC->grigliaAzioni, 1);
    ui::elaboraEventi();
    EXPECT_TRUE(visibile(RegistrazioneSistemaGUI::AZIONI));
    ASSERT_NE(editorAz->getAzione(), nullptr);
    EXPECT_EQ(editorAz->getAzione()->getId(), seconda);
    EXPECT_TRUE(editorAz->visibile());
    // The action arrived from another tab and not from its own tree, and still the toolbar of its
    // list has to follow it.
    EXPECT_TRUE(abilitato(listaAz, ListaRecordGUI::ELIMINA));
    ASSERT_NE(editorNC->getNC(), nullptr);  // the NC editor keeps its NC
}

// ---------------------------------------------------------------- action tab

TEST_F(QualitaGUITest, ActionsFormATreeByYearAndBackToTheNCOpensTheLinkedNCById) {
    conNC("X", "10/01/2023");
    const std::string id = conNC("Y", "11/01/2023");
    conAzione("P1", "10/02/2023");
    conAzione("P2", "10/03/2023", id);
    conAzione("P3", "10/02/2024");
    aggiorna();
    registri->selezionaScheda(RegistrazioneSistemaGUI::AZIONI);
    EXPECT_EQ(righe(listaAz), (Testi{traduci("Azioni Correttive e Preventive") + "=-1", traduci("ANNO") + " 2023=-2",
                                     "P1=0", "P2=1", traduci("ANNO") + " 2024=-3", "P3=2"}));
    scegliRiga(listaAz, 0);
    // An action without an NC can be deleted but has nowhere to go back to: the two buttons depend
    // on different things.
    EXPECT_TRUE(abilitato(listaAz, ListaRecordGUI::ELIMINA));
    EXPECT_FALSE(abilitato(listaAz, ListaAzioniGUI::TORNA_NC));
    scegliRiga(listaAz, 1);
    ASSERT_NE(editorAz->getAzione(), nullptr);
    EXPECT_EQ(editorAz->getAzione()->getNumero(), "P2");
    EXPECT_TRUE(abilitato(listaAz, ListaAzioniGUI::TORNA_NC));
    // The years offered are those that have NCs. There is an action in 2024, but no NC, so 2024 is
    // not in the list.
    EXPECT_EQ(voci(editorAz->cmbAnnoNC), Testi{"2023"});
    EXPECT_EQ(voci(editorAz->cmbNumeroNC), (Testi{"X", "Y"}));
    EXPECT_EQ(editorAz->cmbNumeroNC->selezionato(), 1);

    lasciaAz(editorAz->txtNumero, "P2 bis");  // unsaved: refused
    comando(listaAz, ListaAzioniGUI::TORNA_NC);
    // As with the NC and its job, an unsaved record blocks the way back with a message and the tab
    // does not change. Once the flag says it is saved, the same command goes through.
    EXPECT_EQ(mostrati(), Testi{avviso("SALVARE_AZIONE_PRIMA_DI_USCIRE")});
    EXPECT_TRUE(visibile(RegistrazioneSistemaGUI::AZIONI));

    editorAz->getAzione()->salvato = true;
    comando(listaAz, ListaAzioniGUI::TORNA_NC);
    EXPECT_TRUE(visibile(RegistrazioneSistemaGUI::NON_CONFORMITA));
    ASSERT_NE(editorNC->getNC(), nullptr);
    // The NC is found by the id kept in the action. Y is the second of its year, so opening the
    // year's first NC would fail here.
    EXPECT_EQ(editorNC->getNC()->getId(), id);
    EXPECT_TRUE(editorNC->visibile());
    EXPECT_TRUE(abilitato(listaNC, ListaNCGUI::AGGIUNGI_AZIONE));
}

TEST_F(QualitaGUITest, TheActionCardChoosesItsNCHistoriesEmployeesAndSignature) {
    conNC("X", "10/01/2023");
    conNC("Z", "10/01/2024");
    aggiorna();
    registri->selezionaScheda(RegistrazioneSistemaGUI::AZIONI);
    comando(listaAz, ListaRecordGUI::AGGIUNGI);
    Azione* a = editorAz->getAzione();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(voci(editorAz->cmbAnnoNC), (Testi{"2023", "2024"}));
    EXPECT_EQ(voci(editorAz->cmbTipo), (Testi{traduci("azione_corr"), traduci("azione_prev")}));

    scegli(editorAz->cmbAnnoNC, 1);
    EXPECT_EQ(voci(editorAz->cmbNumeroNC), Testi{"Z"});
    // A year alone is not a link: until a number is chosen there is no NC to go back to, even
    // though the list has just one entry.
    EXPECT_FALSE(abilitato(listaAz, ListaAzioniGUI::TORNA_NC));
    scegli(editorAz->cmbNumeroNC, 0);
    // The arguments are the position of the year and that of the NC within it: 2024 is year 1 and
    // Z its first NC.
    EXPECT_EQ(a->getIdNC(), core->listaNC->getId(1, 0));
    EXPECT_TRUE(abilitato(listaAz, ListaAzioniGUI::TORNA_NC));
    scegli(editorAz->cmbAnnoNC, 0);  // another year: no link until a number
    EXPECT_EQ(a->getIdNC(), "");
    EXPECT_EQ(a->getIndiceNC(), -1);
    EXPECT_FALSE(abilitato(listaAz, ListaAzioniGUI::TORNA_NC));

    a->salvato = true;
    lasciaAz(editorAz->txtQuandoRisoluzione, "1/6/2024");
    lasciaAz(editorAz->txtQuandoEfficacia, "1/9/2024");
    lasciaAz(editorAz->txtQuandoEfficacia, "01/09/2024");
    // The resolution and the effectiveness have separate histories. The effectiveness date was
    // left twice, but the second time with the text already on show, so it counts once.
    EXPECT_EQ(a->risoluzione_quando->numeroVoci(), 1u);
    EXPECT_EQ(a->efficacia_quando->numeroVoci(), 1u);
    EXPECT_FALSE(a->salvato);
    ui::prova::simulaClic(editorAz->btnStoricoEfficacia);
    ASSERT_NE(editorAz->storicoEfficacia, nullptr);
    EXPECT_EQ(editorAz->storicoEfficacia->testo(), traduci("Data misura efficacia"));
    EXPECT_EQ(colonna(editorAz->storicoEfficacia->griglia, 1), Testi{"01/09/2024"});
    // Each of the two histories has its own window and pointer, and opening one must not open or
    // fill the other.
    EXPECT_EQ(editorAz->storicoRisoluzione, nullptr);

    scegli(editorAz->cmbDipendenti, 0);
    ui::prova::simulaClic(editorAz->btnAggiungiDipendente);
    EXPECT_EQ(colonna(editorAz->grigliaDipendenti), Testi{"Rossi Mario"});
    EXPECT_EQ(voci(editorAz->cmbDipendenti), Testi{"Verdi Ada"});
    scegli(editorAz->cmbFirma, 1);
    EXPECT_EQ(a->getFirma(), "Verdi Ada");
    ui::prova::simulaClic(editorAz->chkEsito);
    EXPECT_TRUE(a->getEsitoEfficacia());

    // Tab from the notes goes back to the number.
    ui::prova::simulaTesto(editorAz->rtfNote, "verificata");
    ui::prova::simulaTasto(editorAz->rtfNote, ui::tasto::Tab);
    EXPECT_TRUE(editorAz->txtNumero->haFuoco());
    EXPECT_EQ(a->getEfficaciaDettaglio(), "verificata");

    // The closing check names the unsaved action, and the unsaved NC.
    auto linea = [this](const std::string& chiave) {
        // Looks up one line of the closing check by its key and returns whether it reports
        // something unsaved. A key that is not there fails the test, since a plain false would
        // pass for a saved record.
        for (const VoceChiusura& v : finestra->statoSalvataggi())
            if (v.chiave == chiave) return v.nonSalvato;
        ADD_FAILURE() << "no line " << chiave;
        return false;
    };
    EXPECT_TRUE(linea("CHIUS_PR_Azioni_NO_SALV"));
    // No NC is open in the NC editor at this point, so that line has nothing to report. Adding one
    // below turns it on while the action stays unsaved, so the two are followed separately.
    EXPECT_FALSE(linea("CHIUS_PR_NonConf_NO_SALV"));
    registri->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);
    comando(listaNC, ListaRecordGUI::AGGIUNGI);
    EXPECT_TRUE(linea("CHIUS_PR_NonConf_NO_SALV"));
}

// ---------------------------------------------------------------- supplier card

TEST_F(QualitaGUITest, TheSupplierCardListsItsNCsAndAClickOpensOneOnTheNCTab) {
    const std::string idFornitore = core->listaFornitori->getIdFornitore(0);
    conNC("F1", "10/01/2023", 4, "", idFornitore);
    const std::string seconda = conNC("F2", "10/01/2024", 5, "", idFornitore);
    // The NC of another supplier is there to be left out: the grid below has to list F1 and F2 and
    // not this one.
    conNC("altro", "11/01/2024", 4, "", core->listaFornitori->getIdFornitore(1));
    aggiorna();
    registri->selezionaScheda(RegistrazioneSistemaGUI::FORNITORI);
    ListaFornitoriGUI* fornitori = registri->listaFornitoriGUI;
    fornitori->seleziona(0);
    ui::elaboraEventi();
    FornitoreGUI* scheda = fornitori->editorFornitore;
    EXPECT_EQ(colonna(scheda->grigliaNC, 0), (Testi{"F1", "F2"}));
    // Types 4 and 5, given to F1 and F2, show as the product and the service of a supplier, the
    // two types whose cause is a supplier.
    EXPECT_EQ(colonna(scheda->grigliaNC, 1),
              (Testi{traduci("TIPO_NC_prodotto_fornitore"), traduci("TIPO_NC_servizio_fornitore")}));

    finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
    finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    // One selection is enough here, whereas the actions in the NC editor open on a double click.
    // The main window stays on the system registers and only the inner tab changes.
    ui::prova::simulaSelezione(scheda->grigliaNC, 1);
    ui::elaboraEventi();
    EXPECT_EQ(finestra->getSchede()->selezionata(), FinestraTotale::REGISTRAZIONI_SISTEMA);
    EXPECT_TRUE(visibile(RegistrazioneSistemaGUI::NON_CONFORMITA));
    ASSERT_NE(editorNC->getNC(), nullptr);
    EXPECT_EQ(editorNC->getNC()->getId(), seconda);
    EXPECT_TRUE(editorNC->visibile());
    // The cause shown is the supplier's position: the card was that of supplier 0, and the NC
    // opened from it points back to the same one.
    EXPECT_EQ(editorNC->cmbCausa->selezionato(), 0);

    // Saving a supplier rebuilds the NC editor: its causes show the new name.
    registri->selezionaScheda(RegistrazioneSistemaGUI::FORNITORI);
    fornitori->seleziona(1);
    ui::prova::simulaTesto(scheda->casellaNome, "Gas Speciali");
    comando(fornitori, ListaRecordGUI::SALVA);
    // The NC editor is still holding F2 behind the supplier tab, so its list of causes would keep
    // the old name if the save did not reach it. The order of the suppliers does not change with
    // the new name.
    EXPECT_EQ(voci(editorNC->cmbCausa), (Testi{"Acciai Srl", "Gas Speciali"}));
}

}  // namespace
