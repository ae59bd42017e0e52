// What the organisation chart window decides, without a window: the tree's
// rows, the node of a row, the toolbar, the qualification grids, the outcome
// of a name edit and the layouts.

#include "support/ConNucleoAvviato.h"
#include "support/TestSupport.h"

#include "core/gestoreXML.h"
#include "files/gestoreCartella.h"
#include "gui/personale/decisioniOrganigramma.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using ui::Rettangolo;

// Each test gets its own chart, built on the core `t` of the base fixture and loaded before the
// test body runs. As no chart file is written first, the tests start from a chart with a root and
// no nodes.
class DecisioniOrganigrammaTest : public prova::ConNucleoAvviato {
protected:
    // An ASSERT that fails in the base SetUp leaves that function but not this one, so the check
    // stops the chart from being built on a core that did not start.
    void SetUp() override {
        ConNucleoAvviato::SetUp();
        if (HasFatalFailure()) return;
        organigramma = std::make_unique<Organigramma>(t);
        organigramma->carica();
    }

    // A chart read from the text of its file.
    std::unique_ptr<Organigramma> leggi(const std::string& radice) {
        // The path comes from the same gestoreXML the core uses, so carica() below reads the text
        // just written. The declaration says ISO-8859-1, where an accented letter is one byte.
        prova::scriviFile(t->gestoreXML->percorsoCompleto(true, "Organigramma.xml"),
                          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n" + radice);
        // This is a second chart beside the fixture's own, which stays as it was. The file has to
        // be written before carica() is called.
        auto letto = std::make_unique<Organigramma>(t);
        letto->carica();
        return letto;
    }

    // Relies on nuovoFiglio() giving the new node a function at once. A node read from a file may
    // have none, and naming it this way would then dereference null.
    static NodoOrganigramma* figlio(NodoOrganigramma* padre, const std::string& nome) {
        NodoOrganigramma* n = padre->nuovoFiglio();
        n->getFunzione()->setNome(nome);
        return n;
    }

    // The employee is created in the core's list, the one the name-edit test passes to
    // esitoModificaNome, so persons made here can be found by name.
    Dipendente* persona(const std::string& nome, const std::string& cognome) {
        Dipendente* d = t->listaDipendenti->nuovoDipendente();
        d->setNome(nome);
        d->setCognome(cognome);
        return d;
    }

    std::unique_ptr<Organigramma> organigramma;
};

// A row reduced to what the tests compare. `genitore` is the index of the parent's row in the same
// list, with the root at row 0, while `valore` is the node's number without counting the root. The
// root has -1 for both.
struct Riga {
    int genitore;
    std::string testo;
    int valore;
};

// Copies the rows in the order they are given, so comparing two vectors also checks the order of
// the tree.
std::vector<Riga> righe(const Organigramma& o) {
    std::vector<Riga> r;
    for (const RigaAlberoOrganigramma& riga : righeAlberoOrganigramma(o))
        r.push_back({riga.genitore, riga.testo, riga.valore});
    return r;
}

// Has to stand in the same namespace as Riga: the comparison of two std::vector<Riga> finds it
// through the argument's type.
bool operator==(const Riga& a, const Riga& b) {
    return a.genitore == b.genitore && a.testo == b.testo && a.valore == b.valore;
}

// GoogleTest finds this by the argument's type and uses it when a comparison fails. Without it the
// report would show the raw bytes of the row.
void PrintTo(const Riga& r, std::ostream* os) {
    *os << "{" << r.genitore << ", \"" << r.testo << "\", " << r.valore << "}";
}

// ---------------------------------------------------------------- the tree

TEST_F(DecisioniOrganigrammaTest, TheRowsOfAnEmptyChartAreTheRootAlone) {
    // Even without nodes there is one row, so the tree has something to select and to add under.
    EXPECT_EQ(righe(*organigramma), (std::vector<Riga>{{-1, "organigramma", -1}}));
    // The root's row carries -1 and trovaNodo turns -1 back into the root, so a row's value can be
    // passed on without a special case. 0 would be the first child, which this chart lacks.
    EXPECT_EQ(trovaNodo(*organigramma, -1), organigramma->getRadice());
    EXPECT_EQ(trovaNodo(*organigramma, 0), nullptr);
}

TEST_F(DecisioniOrganigrammaTest, RowsRunInPreOrderUnderTheirParentsRowAndFindTheirNodes) {
    // Sibling branches of unequal depth: four levels under A, one under B.
    NodoOrganigramma* r = organigramma->getRadice();
    // The nodes are created depth first, so the order of creation here is also the order of the
    // rows.
    NodoOrganigramma* a = figlio(r, "Direzione");
    NodoOrganigramma* a1 = figlio(a, "Qualit\xE0");
    NodoOrganigramma* a1x = figlio(a1, "Saldatura");
    NodoOrganigramma* a1x1 = figlio(a1x, "Saldatori MAG");
    NodoOrganigramma* a2 = figlio(a, "Acquisti");
    NodoOrganigramma* b = figlio(r, "Officina");
    NodoOrganigramma* c = figlio(r, "Direzione");  // a namesake stays its own row
    NodoOrganigramma* c1 = figlio(c, "Collaudo");

    // Row i carries the value i - 1, because the root takes row 0 but no number. "Acquisti" comes
    // after the three rows of the "Qualit\xE0" branch, so it is row 5 with value 4, and its parent
    // goes back to row 1. "Collaudo" points to row 7, the second "Direzione", which shows that
    // parents are not looked up by name.
    EXPECT_EQ(righe(*organigramma), (std::vector<Riga>{{-1, "organigramma", -1},
                                                       {0, "Direzione", 0},
                                                       {1, "Qualit\xE0", 1},
                                                       {2, "Saldatura", 2},
                                                       {3, "Saldatori MAG", 3},
                                                       {1, "Acquisti", 4},
                                                       {0, "Officina", 5},
                                                       {0, "Direzione", 6},
                                                       {7, "Collaudo", 7}}));

    const std::vector<NodoOrganigramma*> attesi = {a, a1, a1x, a1x1, a2, b, c, c1};
    for (int i = 0; i < static_cast<int>(attesi.size()); ++i) EXPECT_EQ(trovaNodo(*organigramma, i), attesi[i]) << i;
    EXPECT_EQ(trovaNodo(*organigramma, -1), r);
    // Eight nodes use the numbers 0 to 7, so 8 is the first past the end. Of the negative numbers
    // tried, -1 means the root and -2 finds nothing.
    EXPECT_EQ(trovaNodo(*organigramma, 8), nullptr);
    EXPECT_EQ(trovaNodo(*organigramma, -2), nullptr);
}

TEST_F(DecisioniOrganigrammaTest, ANodeReadWithoutAFunctionHasAnEmptyRowAndKeepsItsChildren) {
    // The first <figlio> has no <funzione> element but does have a child, and a complete sibling
    // follows it.
    auto letto = leggi(
        "<radice><figli>"
        "<figlio><figli><figlio><funzione><nome>Sotto</nome><categoria>3</categoria><dipendenti/>"
        "</funzione><figli/></figlio></figli></figlio>"
        "<figlio><funzione><nome>Dopo</nome><categoria>0</categoria><dipendenti/></funzione><figli/></figlio>"
        "</figli></radice>");
    // The node without a function still takes a row and the number 0. Were it skipped, "Sotto" and
    // "Dopo" would move up by one and their numbers would lead to the wrong nodes.
    EXPECT_EQ(righe(*letto), (std::vector<Riga>{{-1, "organigramma", -1}, {0, "", 0}, {1, "Sotto", 1}, {0, "Dopo", 2}}));
    ASSERT_NE(trovaNodo(*letto, 0), nullptr);
    // The function stays null, so code that takes a node from trovaNodo has to check getFunzione()
    // before asking for a name.
    EXPECT_EQ(trovaNodo(*letto, 0)->getFunzione(), nullptr);
    EXPECT_EQ(trovaNodo(*letto, 1)->getFunzione()->getNome(), "Sotto");
    EXPECT_EQ(trovaNodo(*letto, 2)->getFunzione()->getNome(), "Dopo");
}

// ---------------------------------------------------------------- the toolbar

TEST(StatoPulsantiOrganigramma, TheFirstThreeAlwaysTheOthersByWhatTheCardsHold) {
    struct Caso {
        bool funzione;
        bool dipendente;
        std::array<bool, 7> attesi;
    };
    // All four combinations of the two cards. Positions 0 to 2 are on throughout, 3 and 5 follow
    // the function, and 4 and 6 follow the employee.
    const Caso casi[] = {
        {false, false, {true, true, true, false, false, false, false}},
        {true, false, {true, true, true, true, false, true, false}},
        {true, true, {true, true, true, true, true, true, true}},
        {false, true, {true, true, true, false, true, false, true}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(statoPulsantiOrganigramma(c.funzione, c.dipendente), c.attesi) << c.funzione << c.dipendente;
}

// ---------------------------------------------------------------- qualifications

TEST(GriglieQualifiche, ExpiredBeforeTheSecondValidFromItEachInTheEmployeesOrder) {
    // std::tm counts years from 1900 and months from 0, so this is 5 March 2024 at 10:00 local
    // time. With tm_isdst at -1, mktime works out daylight saving itself. The hour is well away
    // from midnight, so a few seconds more or less stay on the same date.
    std::tm giorno{};
    giorno.tm_year = 2024 - 1900;
    giorno.tm_mon = 2;
    giorno.tm_mday = 5;
    giorno.tm_hour = 10;
    giorno.tm_isdst = -1;
    const std::time_t adesso = std::mktime(&giorno);
    // 365 days from 5 March 2024 end on 5 March 2025, since 29 February 2024 is already past.
    const std::time_t anno = 365 * 24 * 3600;

    auto qualifica = [](const std::string& altra, std::time_t scadenza) {
        Qualifica q;
        q.tipoQualifica = Qualifica::ALTRA;
        q.nomeAltraQualifica = altra;
        q.scadenza = scadenza;
        return q;
    };
    Dipendente d(nullptr);
    d.qualifiche.push_back(qualifica("ieri", adesso - 1));
    d.qualifiche.push_back(qualifica("ora", adesso));
    // -1 stands for no date. It ends up among the expired ones, and its date cell is empty.
    d.qualifiche.push_back(qualifica("senza data", -1));
    Qualifica rinnovata = qualifica("rinnovata", adesso - anno);
    // The two vectors run in parallel: entry i of the dates belongs to entry i of the Ids. The
    // later date is placed first, so taking the last entry, ten seconds past, would wrongly put
    // the record among the expired.
    rinnovata.idRinnovi = {"2023_1", "2024_2"};
    rinnovata.scadenzeRinnovi = {adesso + anno, adesso - 10};
    d.qualifiche.push_back(rinnovata);
    Qualifica coordinatore;
    coordinatore.tipoQualifica = Qualifica::COORDINATORE;
    coordinatore.scadenza = adesso + 1;
    d.qualifiche.push_back(coordinatore);

    // The time is an argument, so the test can stand exactly on the limit: an expiry equal to
    // `adesso` is still valid, one second less is expired.
    const GriglieQualifiche g = griglieQualifiche(d, adesso);
    using Righe = std::vector<std::vector<std::string>>;
    EXPECT_EQ(g.valide, (Righe{{"Q ora", "05/03/2024"},
                               {"Q rinnovata", "05/03/2025"},
                               {"Q COOR", "05/03/2024"}}));
    // One second later "ora" joins these two, while the coordinator's, due at exactly adesso + 1,
    // is still valid. That makes the three expected below.
    EXPECT_EQ(g.scadute, (Righe{{"Q ieri", "05/03/2024"}, {"Q senza data", ""}}));

    // A second later the one due now has expired.
    EXPECT_EQ(griglieQualifiche(d, adesso + 1).scadute.size(), 3u);
    EXPECT_TRUE(griglieQualifiche(Dipendente(nullptr), adesso).valide.empty());
}

// ---------------------------------------------------------------- name edits

TEST_F(DecisioniOrganigrammaTest, ANameEditLinksToALiveNamesakeRenamesOrDoesNothing) {
    // Created before his namesake, so the search through the list has to return this pointer and
    // not the second.
    Dipendente* rossi = persona("Mario", "Rossi");
    persona("Mario", "Rossi");  // a second namesake is never the one found
    Dipendente* bianchi = persona("Luigi", "Bianchi");
    Dipendente* verdi = persona("Anna", "Verdi");
    t->listaDipendenti->rimuoviDipendente(verdi);
    Dipendente nuovo(nullptr);      // added in a function: blank, no Id
    Dipendente soloCognome(nullptr);
    soloCognome.setCognome("Rossi");

    // `cognome` tells which of the two boxes was edited, and the two texts are what both boxes
    // hold at that moment. `trovato` is set only where the outcome is COLLEGA.
    struct Caso {
        const char* nome;
        const Dipendente* dipendente;
        bool cognome;
        std::string testoNome;
        std::string testoCognome;
        EsitoModificaNome::Tipo tipo;
        Dipendente* trovato;
    };
    const Caso casi[] = {
        {"unchanged cognome", bianchi, true, "Luigi", "Bianchi", EsitoModificaNome::NESSUNO, nullptr},
        {"unchanged nome", bianchi, false, "Luigi", "Bianchi", EsitoModificaNome::NESSUNO, nullptr},
        {"blank left blank", &nuovo, true, "", "", EsitoModificaNome::NESSUNO, nullptr},
        {"cognome with nome still empty", &nuovo, true, "", "Rossi", EsitoModificaNome::RINOMINA, nullptr},
        {"nome completing a live name", &soloCognome, false, "Mario", "Rossi", EsitoModificaNome::COLLEGA, rossi},
        {"cognome completing a live name", &nuovo, true, "Mario", "Rossi", EsitoModificaNome::COLLEGA, rossi},
        {"letter case counts", &nuovo, true, "Mario", "rossi", EsitoModificaNome::RINOMINA, nullptr},
        {"a deleted employee is not found", &nuovo, true, "Anna", "Verdi", EsitoModificaNome::RINOMINA, nullptr},
        {"renaming a live one to another's name", bianchi, true, "Luigi", "Rossi", EsitoModificaNome::RINOMINA, nullptr},
        {"a blank typed over a name", bianchi, false, "", "Bianchi", EsitoModificaNome::RINOMINA, nullptr},
    };
    for (const Caso& c : casi) {
        const EsitoModificaNome e =
            esitoModificaNome(*c.dipendente, c.cognome, c.testoNome, c.testoCognome, *t->listaDipendenti);
        EXPECT_EQ(e.tipo, c.tipo) << c.nome;
        EXPECT_EQ(e.trovato, c.trovato) << c.nome;
    }
}

// ---------------------------------------------------------------- layout

TEST(DisposizioneOrganigramma, TreeAndPickerLeftOfTheNodeViewBelowTheToolbarBand) {
    // The three rectangles are the tree, the node view and the picker, each as x, y, width and
    // height.
    struct Caso {
        int w, h;
        Rettangolo albero, vista, elenco;
    };
    // The sizes fit shares of the window, with the 50 pixels of the toolbar taken off the height
    // first. For 1000x650 the height left is 600: the tree gets 59% or 354, and the picker starts
    // at 50 + 61%, 416, with 39% or 234. Each product is cut on its own, so at 997 wide the view
    // starts at 299 and is 697 wide, ending one pixel short.
    const Caso casi[] = {
        {1000, 650, {0, 50, 290, 354}, {300, 50, 700, 600}, {0, 416, 290, 234}},
        // Every product truncated.
        {997, 731, {0, 50, 289, 401}, {299, 50, 697, 681}, {0, 465, 289, 265}},
        {100, 150, {0, 50, 29, 59}, {30, 50, 70, 100}, {0, 111, 29, 39}},
    };
    for (const Caso& c : casi) {
        const DisposizioneOrganigramma d = disposizioneOrganigramma(c.w, c.h);
        EXPECT_EQ(d.albero, c.albero) << c.w << "x" << c.h;
        EXPECT_EQ(d.vista, c.vista) << c.w << "x" << c.h;
        EXPECT_EQ(d.elenco, c.elenco) << c.w << "x" << c.h;
    }
}

TEST(DisposizioneSchede, TheEmployeeCardsGridsWrapOnlyOnCardsFrom500To534Wide) {
    struct Caso {
        int w;
        Rettangolo valide, scadute, etichettaScadute;
    };
    // A grid at x 30 and 500 wide ends at 530, and with a margin of 5 it needs 535. At 534 it
    // moves to x 5 one row of 25 lower, from 160 to 185. The second grid moves by both wraps, from
    // 390 to 440, its label by one, from 365 to 390. Under 500 the grid would not fit on a new row
    // either, so it stays where it was.
    const Caso casi[] = {
        {700, {30, 160, 500, 200}, {30, 390, 500, 100}, {15, 365, 200, 20}},
        {535, {30, 160, 500, 200}, {30, 390, 500, 100}, {15, 365, 200, 20}},
        {534, {5, 185, 500, 200}, {5, 440, 500, 100}, {15, 390, 200, 20}},
        {500, {5, 185, 500, 200}, {5, 440, 500, 100}, {15, 390, 200, 20}},
        {499, {30, 160, 500, 200}, {30, 390, 500, 100}, {15, 365, 200, 20}},
    };
    for (const Caso& c : casi) {
        const DisposizioneSchedaDipendente d = disposizioneSchedaDipendente(c.w, 600);
        EXPECT_EQ(d.grigliaValide, c.valide) << c.w;
        EXPECT_EQ(d.grigliaScadute, c.scadute) << c.w;
        EXPECT_EQ(d.etichettaScadute, c.etichettaScadute) << c.w;
    }

    // The frame leaves 20 pixels of the card's width and 60 of its height: 700x600 gives 680x540.
    const DisposizioneSchedaDipendente d = disposizioneSchedaDipendente(700, 600);
    EXPECT_EQ(d.intestazione, (Rettangolo{5, 5, 200, 30}));
    EXPECT_EQ(d.riquadro, (Rettangolo{5, 40, 680, 540}));
    EXPECT_EQ(d.etichettaNome, (Rettangolo{15, 85, 200, 20}));
    EXPECT_EQ(d.testoNome, (Rettangolo{220, 85, 200, 20}));
    EXPECT_EQ(d.etichettaCognome, (Rettangolo{15, 110, 200, 20}));
    EXPECT_EQ(d.testoCognome, (Rettangolo{220, 110, 200, 20}));
    EXPECT_EQ(d.etichettaValide, (Rettangolo{15, 135, 200, 20}));
}

TEST(DisposizioneSchede, TheFunctionCardFitsFrom345PixelsAndItsListDropsTo200) {
    // The name box starts at 140 and is 200 wide, so with the margin of 5 it needs exactly 345.
    const DisposizioneSchedaFunzione d = disposizioneSchedaFunzione(345, 400);
    EXPECT_EQ(d.intestazione, (Rettangolo{5, 5, 200, 30}));
    // The same margins as on the employee card: 345 - 20 and 400 - 60. For the 100x30 card below,
    // the height would be 30 - 60, and it is held at 0.
    EXPECT_EQ(d.riquadro, (Rettangolo{5, 40, 325, 340}));
    EXPECT_EQ(d.etichettaNome, (Rettangolo{15, 85, 120, 20}));
    EXPECT_EQ(d.testoNome, (Rettangolo{140, 85, 200, 20}));
    EXPECT_EQ(d.etichettaCategoria, (Rettangolo{15, 110, 120, 20}));
    EXPECT_EQ(d.comboCategoria, (Rettangolo{140, 110, 200, 200}));

    // One pixel less and the name box goes to the start of the next row, from y 85 to 110.
    const DisposizioneSchedaFunzione stretta = disposizioneSchedaFunzione(344, 400);
    EXPECT_EQ(stretta.testoNome, (Rettangolo{5, 110, 200, 20}));
    // A card too small for its frame gives the frame no negative size.
    EXPECT_EQ(disposizioneSchedaFunzione(100, 30).riquadro, (Rettangolo{5, 40, 80, 0}));
}

}  // namespace
