// The production registers of the job window: page 3 (heat certificates and
// where each position's material came from) and page 7 (the marks' surface
// treatments). The rules are called directly; the pages are driven as a
// user drives them, offscreen, over a real archive with real suppliers and
// a real warehouse in a temporary data folder.

#include "gui/commesse/ConFinestraCommessa.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/FinestraTotale.h"
#include "gui/materiali/ListaMatBaseGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "platform/ui/BarraStrumenti.h"

#include "core/utilitaDate.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/commesse/registriCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatBase.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"
#include "welding/ParametriSaldatura.h"

namespace {

using ui::Risposta;
using ui::prova::DomandaRegistrata;
using Righe = std::vector<std::vector<std::string>>;

// The defaults leave everything but the kind unrecorded. A date of -1 and a certificate of -1 both
// read as empty cells on page 7, so tratt(2) gives a row with only its mark and treatment name
// filled.
Trattamento tratt(int tipo, std::time_t data = -1, std::string esito = "", int cert = -1, std::string fornitore = "") {
    Trattamento t;
    t.tipo = tipo;
    t.data = data;
    t.esito = std::move(esito);
    t.indiceCert = cert;
    t.id_fornitore = std::move(fornitore);
    return t;
}

// One lot as materiale() takes it. The tests fill it with braces by position, so the order code,
// used up, certificates must not change.
struct LottoProva {
    std::string codice;
    bool esaurito;
    std::vector<std::string> certificati;
};

// Every test starts from the same job, and many refer to it by bare index. Flat positions 0 to 2
// belong to mark A (plate, plate, tube) and 3 to mark B (plate); suppliers are offered as Rossi 0,
// Bianchi 1. Adding a record in SetUp or changing the order there shifts those indexes and the
// expected lists.
class RegistriCommessaTest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        // A fatal assertion ends only the function it stands in, so a failed base SetUp would
        // otherwise go on here and use a core that may not be ready. The same check follows the
        // opening of the job.
        if (HasFatalFailure()) return;
        rossi = fornitore("Rossi");
        bianchi = fornitore("Bianchi");
        const std::string verdi = fornitore("Verdi");
        // The supplier is deleted but its id is kept in exVerdi, so that positions and treatments
        // can still refer to a supplier that the choice lists no longer offer.
        ASSERT_TRUE(core->listaFornitori->eliminaFornitoreId(verdi));
        exVerdi = verdi;

        apriCommessaSalvata("Capannone", "10/03/2014", 1);
        if (HasFatalFailure()) return;
        // Certificate indexes count from 0 while the pages number from 1: index 1 is c2.pdf and
        // reads "Num. 2". With two entries here, the first one added by a warehouse registration
        // gets index 2.
        job().certificatiColata = {"c1.pdf", "c2.pdf"};
        job().certificatiTrattamenti = {"t1.pdf"};
        // Mark A: two plates and a tube; mark B: one plate.
        marcaA = marca("A", {{"P", 10.0f}, {"P", 10.0f}, {"T", 10.0f}});
        marcaB = marca("B", {{"P", 10.0f}});
        // The three lots cover the three outcomes: L0 is used up and not offered, L1 can be
        // registered, L2 is offered but refused for want of certificates. As L0 is left out, L1 is
        // lotti[1] yet item 0 of the lot list.
        lamiera = materiale("Lamiera S275", "P",
                            {{"L0", true, {"x.pdf"}}, {"L1", false, {"a.pdf", "b.pdf"}}, {"L2", false, {}}});
        materiale("Senza lotti", "P", {});
        // Like the material without lots above it, this one fits the plates but has no lot left to
        // take, so neither may be offered for a position.
        materiale("Esaurita", "P", {{"E1", true, {"e.pdf"}}});
        tubo = materiale("Tubo", "T", {{"T1", false, {"t.pdf"}}});
        core->gestoreMessaggi->svuota();
    }

    // Returns the id and not the record, because the object made here is destroyed on return; what
    // lasts is what salvaFornitore stored. The tests expect the suppliers in the order of these
    // calls.
    std::string fornitore(const std::string& nome) {
        std::unique_ptr<Fornitore> f = core->listaFornitori->nuovoFornitore();
        f->setNome(nome);
        EXPECT_TRUE(core->listaFornitori->salvaFornitore(*f));
        return f->getId();
    }
    // Positions are named p1, p2 and so on afresh in each mark, so only the name joined with the
    // mark's, such as p1_A and p1_B, tells them apart. The mark and its positions are handed to
    // the job's lists and not deleted here.
    Marca* marca(const std::string& nome, std::vector<std::pair<std::string, float>> posizioni) {
        auto* m = new Marca(job().marche.get());
        m->setNome(nome);
        job().marche->aggiungi(m);
        for (std::size_t i = 0; i < posizioni.size(); ++i) {
            auto* p = new Posizione(m->posizioni.get());
            p->setNome("p" + std::to_string(i + 1));
            p->parametri->forma1 = posizioni[i].first;
            p->parametri->tipoMateriale1 = "1.2";
            p->parametri->spessore1 = {posizioni[i].second, 0.0f};
            m->posizioni->aggiungi(p);
        }
        return m;
    }
    // Type and thickness are the same for every material and agree with what marca() gives the
    // plates and the tube, so in these tests the form alone, P or T, decides whether a material
    // fits. The new material ends up last in the warehouse list, which a later test relies on to
    // move it.
    MatBase* materiale(const std::string& nome, const std::string& forma, std::vector<LottoProva> lotti) {
        MatBase* m = core->listaMatBase->nuovoMatBase();
        m->setNome(nome);
        m->parametri->forma1 = forma;
        m->parametri->tipoMateriale1 = "1.2";
        m->parametri->spessore1 = {10.0f, 99.0f};
        for (const LottoProva& l : lotti) {
            m->lotti.push_back(new Lotto());
            m->lotti.back()->codice = l.codice;
            m->lotti.back()->esaurito = l.esaurito;
            m->lotti.back()->certColata = l.certificati;
        }
        return m;
    }
    // Looks the position up in the job at each call, with marks in order and then their positions.
    // The index is not checked: it must lie between 0 and the number of positions less one.
    Posizione* pos(int flat) { return posizioniDellaCommessa(job())[static_cast<std::size_t>(flat)]; }
    // The window made again for the job as it is now, on that page.
    void sullaPagina(int pagina, int stato = 1) {
        // The state is set before the rebuild so that the pages are made for it. The recorded
        // dialogs are cleared last, so a test counts only those its own actions raise.
        job().setStato(stato);
        cg->ricostruisci();
        cg->mostraPagina(pagina);
        dialoghi->domande.clear();
    }
    // The first row is a plain selection and the others are added to it. The list must not be
    // empty, since front() is called on it; the order given is the order of the clicks.
    void seleziona(ui::Griglia* g, std::vector<int> righe) {
        ui::prova::simulaSelezione(g, righe.front());
        for (std::size_t i = 1; i < righe.size(); ++i) ui::prova::simulaSelezioneAggiunta(g, righe[i]);
    }
    // Keeps only messages with a single Ok button; Yes/No questions are read straight from
    // dialoghi->domande. The list is not emptied, so a test that expects a second message must
    // clear it first or the earlier one is counted again.
    std::vector<std::string> messaggi() const {
        std::vector<std::string> testi;
        for (const DomandaRegistrata& d : dialoghi->domande)
            if (d.tipo == DomandaRegistrata::Tipo::Messaggio && d.pulsanti == ui::Pulsanti::Ok)
                testi.push_back(d.titolo + " | " + d.testo);
        return testi;
    }
    // Builds the text in the same "title | text" form as messaggi(), so the two can be compared
    // whole.
    std::string errore(const std::string& chiave) const { return traduci("ERRORE") + " | " + traduci(chiave); }
    static Righe righe(const ui::Griglia* g) {
        Righe r;
        for (int i = 0; i < g->numeroRighe(); ++i) {
            r.emplace_back();
            for (int c = 0; c < g->numeroColonne(); ++c) r.back().push_back(g->cella(i, c));
        }
        return r;
    }

    std::string rossi, bianchi, exVerdi;
    // Plain pointers to records that sit in the job's and the warehouse's lists. The fixture never
    // deletes them.
    Marca* marcaA = nullptr;
    Marca* marcaB = nullptr;
    MatBase* lamiera = nullptr;
    MatBase* tubo = nullptr;
};

// ---------------------------------------------------------------- rules

TEST_F(RegistriCommessaTest, PositionRowsShowTheSupplyKindAndWhatSuppliedIt) {
    // One case per flat position. Certificate 1 reads "Num. 2" and -1 reads empty. The last case
    // has both a delivery note and a lot, which is neither kind of supply, so all four cells stay
    // empty, its supplier and material included.
    const struct {
        const char* ddt;
        const char* lotto;
        std::string fornitore;
        std::string materiale;
        int certificato;
        std::vector<std::string> riga;  // columns 2 to 5
    } casi[] = {
        {"D1", "", rossi, "", 0, {"a commessa", "Rossi", "D1", "Num. 1"}},
        {"D2", "", exVerdi, "", -1, {"a commessa", "Verdi", "D2", ""}},
        {"", "L1", "", lamiera->getId(), 1, {"dal magazzino", "Lamiera S275", "L1", "Num. 2"}},
        {"D3", "L1", rossi, lamiera->getId(), 5, {"", "", "", ""}},
    };
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        Posizione* p = pos(static_cast<int>(i));
        p->setDdt(casi[i].ddt);
        p->setCodiceLotto(casi[i].lotto);
        p->setIdFornitore(casi[i].fornitore);
        p->setIdMaterialeMagazzino(casi[i].materiale);
        p->setIndiceCertColata(casi[i].certificato);
    }
    // The second case expects "Verdi" although that supplier was deleted in SetUp: the register
    // goes on naming a supplier that can no longer be chosen.
    const Righe r = righePosizioni(job(), NomiFornitori(core->listaFornitori), core->listaMatBase, *core->gestoreLingua);
    ASSERT_EQ(r.size(), 4u);
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(i);
        std::vector<std::string> atteso = casi[i].riga;
        // The table holds the translation key of the supply kind, so it is translated before
        // comparing. An empty kind has no key and must stay empty.
        if (!atteso[0].empty()) atteso[0] = traduci(atteso[0]);
        EXPECT_EQ(std::vector<std::string>(r[i].begin() + 1, r[i].end()), atteso);
    }
    // Marks in order, then their positions.
    EXPECT_EQ(r[0][0], "p1_A");
    EXPECT_EQ(r[3][0], "p1_B");
    EXPECT_EQ(tipoFornitura(*pos(3)), TipoFornitura::nessuna);
}

// A base material renamed in the warehouse and saved there shows under its
// new name on page 3 at once.
TEST_F(RegistriCommessaTest, AWarehouseSaveRebuildsTheJobPages) {
    // With a material and a lot but no delivery note the position counts as supplied from the
    // warehouse, which is what makes column 2 show the material's name.
    pos(0)->setIdMaterialeMagazzino(lamiera->getId());
    pos(0)->setCodiceLotto("L1");
    sullaPagina(PAGINA_REG_POSIZIONI);
    ASSERT_EQ(cg->grigliaPosizioni->cella(0, 2), "Lamiera S275");
    lamiera->setNome("Lamiera S355");
    ListaMatBaseGUI* magazzino = finestra->magazzinoGUI->listaMatBaseGUI;
    ui::prova::simulaComando(magazzino->toolbar, ListaRecordGUI::SALVA);
    // Lets pending interface events run before the grid is read. The assertion after it makes sure
    // that the save took place, without which the grid check would prove nothing.
    ui::elaboraEventi();
    ASSERT_TRUE(core->listaMatBase->salvata);
    EXPECT_EQ(cg->grigliaPosizioni->cella(0, 2), "Lamiera S355");
}

// Rows are turned into records through the job, not by the order of the clicks: 3, 0, 3, 99, -1, 2
// gives positions 0, 2 and 3, with the repeat and the two rows outside the job dropped.
TEST_F(RegistriCommessaTest, GridRowsNameTheirRecordsInFlatOrder) {
    // Rows out of order, repeated or outside the job.
    const std::vector<int> scelte = {3, 0, 3, 99, -1, 2};
    EXPECT_EQ(posizioniAlleRighe(job(), scelte), (std::vector<Posizione*>{pos(0), pos(2), pos(3)}));

    Marca* vuota = marca("Vuota", {});
    job().marche->rimuovi(vuota);
    marcaA->trattamenti = {tratt(0), tratt(3)};
    marcaB->trattamenti = {tratt(2)};
    // Treatments are numbered across marks: rows 0 and 1 are mark A's, row 2 is mark B's. So 2, 0,
    // 7 gives A's first and B's first, in that order, and row 7 is dropped.
    const auto trattamenti = trattamentiAlleRighe(job(), {2, 0, 7});
    ASSERT_EQ(trattamenti.size(), 2u);
    EXPECT_EQ(trattamentoScelto(job(), trattamenti[0]), &marcaA->trattamenti[0]);
    EXPECT_EQ(trattamentoScelto(job(), trattamenti[1]), &marcaB->trattamenti[0]);
    // A mark renamed or a treatment gone since: the selection names nothing.
    marcaB->setNome("B2");
    EXPECT_EQ(trattamentoScelto(job(), trattamenti[1]), nullptr);
    marcaA->trattamenti.erase(marcaA->trattamenti.begin());
    // After the erase, index 0 of mark A holds the treatment of kind 3. A lookup by mark and index
    // alone would return that other record, so the expected null shows that the kind must match as
    // well.
    EXPECT_EQ(trattamentoScelto(job(), trattamenti[0]), nullptr);
}

// Calls registraPosizioni directly. The first number of the data is the supply kind: 0 bought for
// the job, 1 from the warehouse, -1 not chosen. Each kind asks for its own fields, and a refusal
// must leave both the positions and the job's certificate list as they were.
TEST_F(RegistriCommessaTest, RegistrationWritesOnlyCompleteDataAndSharesEqualWarehouseEntries) {
    // Materials with a lot not used up that fit every position.
    EXPECT_EQ(materialiPerPosizioni(core->listaMatBase, {pos(0), pos(1)}), std::vector<MatBase*>{lamiera});
    EXPECT_TRUE(materialiPerPosizioni(core->listaMatBase, {pos(0), pos(2)}).empty());
    // L2 is listed though it has no certificates: being used up is the only thing that hides a lot
    // here, and the missing certificates are found at registration.
    EXPECT_EQ(codiciLottiDisponibili(*lamiera), (std::vector<std::string>{"L1", "L2"}));

    // The text that a warehouse registration adds to the job's certificates: the material's id in
    // brackets, then the lot's certificates in their order. Equal text means the same entry.
    const std::string voce = "Magazzino->(" + lamiera->getId() + ") a.pdf, b.pdf";
    // The cases run in order on one job and must stay so. The refused ones expect two
    // certificates; the first accepted one adds a third, and the last repeats it and must find it
    // there instead of adding a fourth.
    const struct {
        const char* nome;
        DatiPosizioni dati;
        EsitoPosizioni esito;
        std::vector<std::string> certificati;
    } casi[] = {
        {"no supplier", {0, "", "D", 0, "", "", -1}, EsitoPosizioni::incompleti, {"c1.pdf", "c2.pdf"}},
        {"no certificate", {0, rossi, "D", -1, "", "", -1}, EsitoPosizioni::incompleti, {"c1.pdf", "c2.pdf"}},
        {"no delivery note", {0, rossi, "", 1, "", "", -1}, EsitoPosizioni::incompleti, {"c1.pdf", "c2.pdf"}},
        {"no material", {1, "", "", -1, "", "L1", 0}, EsitoPosizioni::incompleti, {"c1.pdf", "c2.pdf"}},
        {"no lot", {1, "", "", -1, lamiera->getId(), "", -1}, EsitoPosizioni::incompleti, {"c1.pdf", "c2.pdf"}},
        {"lot without certificates", {1, "", "", -1, lamiera->getId(), "L2", 1}, EsitoPosizioni::lottoNonValido,
         {"c1.pdf", "c2.pdf"}},
        {"material that does not fit", {1, "", "", -1, tubo->getId(), "T1", 0}, EsitoPosizioni::lottoNonValido,
         {"c1.pdf", "c2.pdf"}},
        {"no kind", {-1, rossi, "D", 0, "", "", -1}, EsitoPosizioni::niente, {"c1.pdf", "c2.pdf"}},
        {"warehouse", {1, "", "", -1, lamiera->getId(), "L1", 0}, EsitoPosizioni::registrate,
         {"c1.pdf", "c2.pdf", voce}},
        {"same entry again", {1, "", "", -1, lamiera->getId(), "L1", 0}, EsitoPosizioni::registrate,
         {"c1.pdf", "c2.pdf", voce}},
    };
    const std::vector<Posizione*> scelte = {pos(0), pos(1)};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A marker put back before each case: a refused registration must leave it in place, while
        // an accepted warehouse one empties the delivery note.
        pos(0)->setDdt("prima");
        EXPECT_EQ(registraPosizioni(job(), scelte, caso.dati, core->listaMatBase), caso.esito);
        EXPECT_EQ(job().certificatiColata, caso.certificati);
        if (caso.esito != EsitoPosizioni::registrate) {
            EXPECT_EQ(pos(0)->getDdt(), "prima");
        }
    }
    // The old delivery note and supplier must go when a lot is written, since a position holding
    // both a note and a lot counts as having no supply kind. Index 2 is the entry added after
    // c1.pdf and c2.pdf.
    for (Posizione* p : scelte) {
        EXPECT_EQ(p->getDdt(), "");
        EXPECT_EQ(p->getIdFornitore(), "");
        EXPECT_EQ(p->getIdMaterialeMagazzino(), lamiera->getId());
        EXPECT_EQ(p->getCodiceLotto(), "L1");
        EXPECT_EQ(p->getIndiceCertColata(), 2);
    }
    // Other certificates in another order make another entry.
    lamiera->lotti[1]->certColata = {"b.pdf", "a.pdf"};
    EXPECT_EQ(registraPosizioni(job(), {pos(3)}, {1, "", "", -1, lamiera->getId(), "L1", 0}, core->listaMatBase),
              EsitoPosizioni::registrate);
    EXPECT_EQ(job().certificatiColata.back(), "Magazzino->(" + lamiera->getId() + ") b.pdf, a.pdf");
    // The reordered certificates make a fourth entry, index 3. The earlier one stays at index 2,
    // so positions 0 and 1 still point to what they were registered with.
    EXPECT_EQ(pos(3)->getIndiceCertColata(), 3);
}

// Counts treatments that would lose something, not the values lost. With everything empty the
// dated and the complete one lose data, so 2. Giving a date saves the dated one, and the complete
// one still counts until outcome, supplier and certificate are all given. Replacing a value with
// another is no loss.
TEST_F(RegistriCommessaTest, TreatmentValuesAnEmptyBoxWouldWipe) {
    Trattamento vuoto;
    Trattamento datato;
    datato.data = stringaInData("01/02/2020");
    Trattamento completo = tratt(1, stringaInData("01/02/2020"), "ok", 0, rossi);
    const std::vector<Trattamento*> tre = {&vuoto, &datato, &completo};
    const struct {
        DatiTrattamenti dati;
        int perdono;
    } casi[] = {
        {{"", "", "", -1}, 2},
        {{"02/02/2020", "", "", -1}, 1},
        {{"02/02/2020", "ok", rossi, -1}, 1},
        {{"02/02/2020", "ok", rossi, 0}, 0},
    };
    for (const auto& caso : casi) EXPECT_EQ(trattamentiCheperdonoDati(tre, caso.dati), caso.perdono);
    // The write itself asks nothing and puts empty values over recorded ones, so a caller has to
    // count the losses and ask the user beforehand.
    scriviTrattamenti(tre, {"", "", "", -1});
    EXPECT_EQ(completo.data, -1);
    EXPECT_EQ(completo.esito, "");
    EXPECT_EQ(completo.indiceCert, -1);
    EXPECT_EQ(completo.id_fornitore, "");
}

// ---------------------------------------------------------------- page 3

TEST_F(RegistriCommessaTest, PageThreeFillsCertificatesPositionsAndTheRegisterFile) {
    pos(0)->setDdt("D1");
    pos(0)->setIdFornitore(rossi);
    pos(0)->setIndiceCertColata(1);
    job().percorsoRegPos = "registro.pdf";
    // State 2 instead of the usual 1: the page must be filled, and take the deletion of a
    // certificate further down, in this state too.
    sullaPagina(PAGINA_REG_POSIZIONI, 2);
    EXPECT_EQ(righe(cg->grigliaCertColata), (Righe{{"Num. 1", "c1.pdf"}, {"Num. 2", "c2.pdf"}}));
    EXPECT_EQ(voci(cg->sceltaCertColata), (std::vector<std::string>{"Num. 1", "Num. 2"}));
    EXPECT_EQ(voci(cg->sceltaFornitorePosizioni), (std::vector<std::string>{"Rossi", "Bianchi"}));
    const Righe r = righe(cg->grigliaPosizioni);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], (std::vector<std::string>{"p1_A", traduci("a commessa"), "Rossi", "D1", "Num. 2"}));
    EXPECT_EQ(cg->etichettaRegPos->testo(), "registro.pdf");
    EXPECT_TRUE(cg->pulsanteVediRegPos->abilitato());
    EXPECT_FALSE(cg->casellaPosizioniScelte->abilitato());
    // Until a supply kind is chosen only the kind list shows; the supplier and material fields
    // belong to one kind each and stay hidden.
    EXPECT_TRUE(cg->sceltaTipoFornitura->visibile());
    EXPECT_FALSE(cg->sceltaFornitorePosizioni->visibile());
    EXPECT_FALSE(cg->sceltaMaterialeBase->visibile());

    // "VEDI" follows the register file when the page is filled on its own,
    // here after a certificate is deleted (Yes), the positions renumbered.
    job().percorsoRegPos.clear();
    ui::prova::simulaSelezione(cg->grigliaCertColata, 0);
    ui::prova::simulaTasto(cg->grigliaCertColata, 46);
    EXPECT_EQ(righe(cg->grigliaCertColata), (Righe{{"Num. 1", "c2.pdf"}}));
    // The position pointed to c2.pdf by index 1. With c1.pdf gone the index must drop to 0, or the
    // position would point past the end of the list; the number shown changes but the certificate
    // is the same.
    EXPECT_EQ(cg->grigliaPosizioni->cella(0, 4), "Num. 1");
    EXPECT_EQ(cg->etichettaRegPos->testo(), "");
    EXPECT_FALSE(cg->pulsanteVediRegPos->abilitato());
}

// Each pass makes three attempts: an arrow key, Delete, and the handler of "+" called directly.
// Each must give exactly one refusal and change nothing, hence the three equal messages.
TEST_F(RegistriCommessaTest, BothRegistersRefuseEveryKeyAndPlusInPlanningAndArchivedStates) {
    for (int stato : {0, 3}) {
        for (int pagina : {PAGINA_REG_POSIZIONI, PAGINA_REG_MARCHE}) {
            SCOPED_TRACE(std::to_string(stato) + "/" + std::to_string(pagina));
            marcaA->trattamenti = {tratt(0)};
            sullaPagina(pagina, stato);
            const bool posizioni = pagina == PAGINA_REG_POSIZIONI;
            ui::Griglia* g = posizioni ? cg->grigliaPosizioni : cg->grigliaTrattamenti;
            ui::prova::simulaSelezione(g, 0);
            ui::prova::simulaTasto(g, 40);  // an arrow key
            ui::prova::simulaTasto(g, 46);
            EXPECT_TRUE(cg->selezionePosizioni.empty());
            EXPECT_TRUE(cg->selezioneTrattamenti.empty());
            // "+" too, were it reached.
            if (posizioni) {
                // The selection is filled by hand because the refused Delete never prepares one.
                // Without it the handler would have nothing to write, and the test could not tell
                // a refusal by state from an empty selection.
                cg->selezionePosizioni = {pos(0)};
                cg->onRegistraPosizioni();
            } else {
                cg->selezioneTrattamenti = trattamentiAlleRighe(job(), {0});
                cg->onRegistraTrattamenti();
            }
            // Their keys and "+" are taken while recording and issuing documents.
            const std::string rifiuto = rifiutoPerStato("0110");
            EXPECT_EQ(messaggi(), (std::vector<std::string>{rifiuto, rifiuto, rifiuto}));
            EXPECT_EQ(dialoghi->domande.front().titolo, "Errore");
            EXPECT_EQ(pos(0)->getDdt(), "");
            // What was put in by hand must not reach the next pass, which expects both selections
            // to be empty after the refused keys.
            cg->selezionePosizioni.clear();
            cg->selezioneTrattamenti.clear();
        }
    }
}

// Delete on a position does not remove anything: it prepares the selected rows for "+" and fills
// the fields from them. The three records differ on purpose: bought from a listed supplier, taken
// from the warehouse, bought from a deleted supplier.
TEST_F(RegistriCommessaTest, DeletePresetsOnePositionByItsKindAndCountsSeveral) {
    pos(0)->setDdt("D1");
    pos(0)->setIdFornitore(bianchi);
    pos(0)->setIndiceCertColata(1);
    pos(1)->setCodiceLotto("L2");
    pos(1)->setIdMaterialeMagazzino(lamiera->getId());
    pos(1)->setIndiceCertColata(0);
    pos(2)->setDdt("D9");
    pos(2)->setIdFornitore(exVerdi);
    sullaPagina(PAGINA_REG_POSIZIONI);
    const std::vector<std::string> dueTipi = {traduci("a commessa"), traduci("dal magazzino")};

    // Bought for the job.
    seleziona(cg->grigliaPosizioni, {0});
    ui::prova::simulaTasto(cg->grigliaPosizioni, 46);
    EXPECT_EQ(cg->casellaPosizioniScelte->testo(), "p1_A");
    EXPECT_EQ(voci(cg->sceltaTipoFornitura), dueTipi);
    EXPECT_EQ(cg->sceltaTipoFornitura->selezionato(), 0);
    EXPECT_EQ(cg->sceltaFornitorePosizioni->selezionato(), 1);
    EXPECT_EQ(cg->casellaDdt->testo(), "D1");
    EXPECT_EQ(cg->sceltaCertColata->selezionato(), 1);
    EXPECT_TRUE(cg->sceltaFornitorePosizioni->visibile());
    EXPECT_FALSE(cg->sceltaLotto->visibile());
    EXPECT_TRUE(cg->sceltaTipoFornitura->haFuoco());

    // From the warehouse: its material and, among the lots not used up, its lot.
    seleziona(cg->grigliaPosizioni, {1});
    ui::prova::simulaTasto(cg->grigliaPosizioni, 46);
    EXPECT_EQ(cg->sceltaTipoFornitura->selezionato(), 1);
    EXPECT_EQ(voci(cg->sceltaMaterialeBase), std::vector<std::string>{"Lamiera S275"});
    EXPECT_EQ(cg->sceltaMaterialeBase->selezionato(), 0);
    EXPECT_EQ(voci(cg->sceltaLotto), (std::vector<std::string>{"L1", "L2"}));
    // The list index is not the index in the material's lots: L2 is lotti[2], but item 1 here
    // because the used-up L0 is left out.
    EXPECT_EQ(cg->sceltaLotto->selezionato(), 1);
    EXPECT_EQ(cg->sceltaCertColata->selezionato(), 0);
    EXPECT_TRUE(cg->sceltaLotto->visibile());
    EXPECT_FALSE(cg->casellaDdt->visibile());

    // A deleted supplier is not offered: nothing selected.
    seleziona(cg->grigliaPosizioni, {2});
    ui::prova::simulaTasto(cg->grigliaPosizioni, 46);
    EXPECT_EQ(cg->sceltaFornitorePosizioni->selezionato(), -1);

    // Several: the count, nothing preset; the warehouse only when a material
    // fits all (none fits a plate and the tube together).
    seleziona(cg->grigliaPosizioni, {0, 1, 3});
    ui::prova::simulaTasto(cg->grigliaPosizioni, 46);
    EXPECT_EQ(cg->selezionePosizioni, (std::vector<Posizione*>{pos(0), pos(1), pos(3)}));
    EXPECT_EQ(cg->casellaPosizioniScelte->testo(), "3 " + traduci("Pos_SCELTI"));
    EXPECT_EQ(cg->sceltaTipoFornitura->selezionato(), -1);
    EXPECT_EQ(voci(cg->sceltaTipoFornitura), dueTipi);
    seleziona(cg->grigliaPosizioni, {0, 2});
    ui::prova::simulaTasto(cg->grigliaPosizioni, 46);
    EXPECT_EQ(voci(cg->sceltaTipoFornitura), std::vector<std::string>{traduci("a commessa")});
    // Ctrl+A takes every row.
    ui::prova::simulaTasto(cg->grigliaPosizioni, 65, true);
    ui::prova::simulaTasto(cg->grigliaPosizioni, 46);
    EXPECT_EQ(cg->selezionePosizioni.size(), 4u);
}

// The lists on the page are filled once, and the supplier list or the warehouse may change before
// "+" is clicked. What is written must be the record the user saw chosen, not whatever now stands
// at the same index.
TEST_F(RegistriCommessaTest, PlusWritesTheSupplierAndLotShownEvenWhenTheListsChangedMeanwhile) {
    sullaPagina(PAGINA_REG_POSIZIONI);
    // Bought for the job, two positions of two marks.
    seleziona(cg->grigliaPosizioni, {3, 0});
    ui::prova::simulaTasto(cg->grigliaPosizioni, 46);
    ui::prova::simulaScelta(cg->sceltaTipoFornitura, 0);
    ui::prova::simulaScelta(cg->sceltaFornitorePosizioni, 1);  // Bianchi
    ui::prova::simulaTesto(cg->casellaDdt, "DDT 7");
    ui::prova::simulaClic(cg->pulsanteRegistraPosizioni);
    // The certificate is not chosen yet, so nothing is written. The preparation survives the
    // refusal: choosing the certificate and clicking again completes it, with no new Delete.
    EXPECT_EQ(messaggi(), std::vector<std::string>{errore("Dati non completi per registrazione")});
    EXPECT_EQ(pos(0)->getDdt(), "");
    ui::prova::simulaScelta(cg->sceltaCertColata, 0);
    // Rossi leaves the supplier list: the second item still stands for Bianchi.
    ASSERT_TRUE(core->listaFornitori->eliminaFornitoreId(rossi));
    // Set to true by hand so that the later check proves that the registration marks the job as
    // changed.
    job().salvata = true;
    ui::prova::simulaClic(cg->pulsanteRegistraPosizioni);
    for (int i : {0, 3}) {
        EXPECT_EQ(pos(i)->getIdFornitore(), bianchi);
        EXPECT_EQ(pos(i)->getDdt(), "DDT 7");
        EXPECT_EQ(pos(i)->getIndiceCertColata(), 0);
    }
    EXPECT_FALSE(job().salvata);
    EXPECT_TRUE(cg->selezionePosizioni.empty());
    // Rows 3 and 0 were clicked in that order, yet row 3 alone stays selected: the last in the
    // job's order, not the last one clicked.
    EXPECT_EQ(cg->grigliaPosizioni->righeSelezionate(), std::vector<int>{3});
    EXPECT_EQ(cg->grigliaPosizioni->cella(3, 2), "Bianchi");
    EXPECT_EQ(cg->casellaPosizioniScelte->testo(), "");
    // A second "+" without a new Delete writes nothing.
    pos(0)->setDdt("altro");
    ui::prova::simulaClic(cg->pulsanteRegistraPosizioni);
    EXPECT_EQ(pos(0)->getDdt(), "altro");

    // From the warehouse; a material listed before it goes in between.
    MatBase* prima = materiale("Prima", "P", {{"P1", false, {"p.pdf"}}});
    // Moves the new material from the end to the front. The list holds plain pointers, so the
    // erase drops the entry and not the record, which is then inserted again.
    core->listaMatBase->materiali.erase(core->listaMatBase->materiali.end() - 1);
    core->listaMatBase->materiali.insert(core->listaMatBase->materiali.begin(), prima);
    cg->ricostruisci();
    seleziona(cg->grigliaPosizioni, {1});
    ui::prova::simulaTasto(cg->grigliaPosizioni, 46);
    ui::prova::simulaScelta(cg->sceltaTipoFornitura, 1);
    ASSERT_EQ(voci(cg->sceltaMaterialeBase), (std::vector<std::string>{"Prima", "Lamiera S275"}));
    ui::prova::simulaScelta(cg->sceltaMaterialeBase, 1);
    ui::prova::simulaScelta(cg->sceltaLotto, 0);
    // "Lamiera S275" was chosen as item 1. With "Prima" gone it is the only fitting material, at
    // index 0, so reading the list afresh with the old index would miss it.
    core->listaMatBase->rimuovi(prima);
    // Drops the refusal from the first part of the test, which would otherwise make the check for
    // no messages fail.
    dialoghi->domande.clear();
    ui::prova::simulaClic(cg->pulsanteRegistraPosizioni);
    EXPECT_TRUE(messaggi().empty());
    EXPECT_EQ(pos(1)->getIdMaterialeMagazzino(), lamiera->getId());
    EXPECT_EQ(pos(1)->getCodiceLotto(), "L1");
    EXPECT_EQ(job().certificatiColata.back(), "Magazzino->(" + lamiera->getId() + ") a.pdf, b.pdf");
    EXPECT_EQ(righe(cg->grigliaCertColata).size(), 3u);

    // A lot without certificates adds no entry.
    seleziona(cg->grigliaPosizioni, {1});
    ui::prova::simulaTasto(cg->grigliaPosizioni, 46);
    // Position 1 was just registered, so Delete has already preset the kind and "Lamiera S275";
    // changing the lot to L2 is enough to reach the refusal.
    ui::prova::simulaScelta(cg->sceltaLotto, 1);
    ui::prova::simulaClic(cg->pulsanteRegistraPosizioni);
    EXPECT_EQ(messaggi(), std::vector<std::string>{
                              errore("Dati del lotto utilizzato non completi o non validi per registrazione")});
    EXPECT_EQ(job().certificatiColata.size(), 3u);
    EXPECT_EQ(pos(1)->getCodiceLotto(), "L1");
}

// ---------------------------------------------------------------- page 7

TEST_F(RegistriCommessaTest, PageSevenPresetsWritesThePreparedTreatmentsAndAsksBeforeWiping) {
    // The second treatment has certificate index 4 while the job has only t1.pdf, so its
    // certificate cell must read empty. Its supplier is the deleted one, still named in the grid.
    marcaA->trattamenti = {tratt(0, stringaInData("01/02/2020"), "ok", 0, rossi), tratt(3, -1, "da rifare", 4, exVerdi)};
    marcaB->trattamenti = {tratt(2)};
    sullaPagina(PAGINA_REG_MARCHE);
    EXPECT_EQ(righe(cg->grigliaTrattamenti),
              (Righe{{"A", nomeTrattamento(0), "01/02/2020", "ok", "Rossi", "Num. 1"},
                     {"A", nomeTrattamento(3), "", "da rifare", "Verdi", ""},
                     {"B", nomeTrattamento(2), "", "", "", ""}}));
    EXPECT_FALSE(cg->casellaMarcaTrattamento->abilitato());

    // One: everything preset.
    seleziona(cg->grigliaTrattamenti, {0});
    ui::prova::simulaTasto(cg->grigliaTrattamenti, 46);
    EXPECT_EQ(cg->casellaMarcaTrattamento->testo(), traduci("MARCA_SELEZ"));
    EXPECT_EQ(cg->casellaNomeTrattamento->testo(), nomeTrattamento(0));
    EXPECT_EQ(cg->casellaDataTrattamento->testo(), "01/02/2020");
    EXPECT_EQ(cg->casellaEsitoTrattamento->testo(), "ok");
    EXPECT_EQ(cg->sceltaFornitoreTrattamento->selezionato(), 0);
    EXPECT_EQ(cg->sceltaCertTrattamento->selezionato(), 0);
    EXPECT_TRUE(cg->casellaDataTrattamento->haFuoco());

    // Two: the count; then other rows selected before "+".
    seleziona(cg->grigliaTrattamenti, {1, 2});
    ui::prova::simulaTasto(cg->grigliaTrattamenti, 46);
    EXPECT_EQ(cg->casellaMarcaTrattamento->testo(), traduci("UNA_PIU_MARCHE"));
    EXPECT_EQ(cg->casellaNomeTrattamento->testo(), "2 " + traduci("TRAT_SCELTI"));
    EXPECT_EQ(cg->casellaDataTrattamento->testo(), "01/02/2020");  // kept
    ui::prova::simulaTesto(cg->casellaDataTrattamento, "30/02/2021");
    ui::prova::simulaTesto(cg->casellaEsitoTrattamento, "");
    // Supplier 1 is Bianchi. The certificate list is not touched here and still holds the choice
    // preset from the first treatment, which is why certificate 0 is written to both treatments
    // below.
    ui::prova::simulaScelta(cg->sceltaFornitoreTrattamento, 1);
    // Moves the grid selection after Delete, to show that "+" writes the two treatments prepared
    // and not the row selected at the click.
    seleziona(cg->grigliaTrattamenti, {0});
    ui::prova::simulaClic(cg->pulsanteRegistraTrattamenti);
    EXPECT_EQ(messaggi(), std::vector<std::string>{errore("GIORNO_INESISTENTE") + "\n30/02/2021"});
    EXPECT_EQ(marcaA->trattamenti[1].indiceCert, 4);

    // The empty result would wipe the second treatment's: No writes nothing.
    ui::prova::simulaTesto(cg->casellaDataTrattamento, "3/3/2021");
    // Clears the date refusal, so that the single dialog expected next is the question.
    dialoghi->domande.clear();
    job().salvata = true;
    dialoghi->risposte = {Risposta::No};
    ui::prova::simulaClic(cg->pulsanteRegistraTrattamenti);
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].pulsanti, ui::Pulsanti::SiNo);
    // The count is 1: only mark A's second treatment has an outcome to lose. Its supplier and
    // certificate are replaced, not emptied, and mark B's treatment had no data at all.
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("TRAT_PERDONO_DATI") + " 1. " + traduci("SICURO_PROS") + "?\n " +
                                              traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(marcaA->trattamenti[1].esito, "da rifare");
    EXPECT_TRUE(job().salvata);

    dialoghi->risposte = {Risposta::Si};
    ui::prova::simulaClic(cg->pulsanteRegistraTrattamenti);
    for (const Trattamento* t : {&marcaA->trattamenti[1], &marcaB->trattamenti[0]}) {
        // The date typed as 3/3/2021 is stored as a date, so it reads back with two-digit day and
        // month.
        EXPECT_EQ(dataInStringa(t->data), "03/03/2021");
        EXPECT_EQ(t->esito, "");
        EXPECT_EQ(t->id_fornitore, bianchi);
        EXPECT_EQ(t->indiceCert, 0);
    }
    EXPECT_EQ(marcaA->trattamenti[0].esito, "ok");  // selected at the click, not prepared
    EXPECT_FALSE(job().salvata);
    EXPECT_EQ(cg->grigliaTrattamenti->righeSelezionate(), std::vector<int>{0});
    EXPECT_EQ(cg->casellaDataTrattamento->testo(), "");
    // After writing, the date and the certificate are emptied but the supplier stays chosen, so
    // the next treatments can be prepared with the same one.
    EXPECT_EQ(cg->sceltaFornitoreTrattamento->selezionato(), 1);
    EXPECT_EQ(cg->sceltaCertTrattamento->selezionato(), -1);

    // A second "+" without a new Delete writes nothing.
    ui::prova::simulaTesto(cg->casellaEsitoTrattamento, "rifare");
    ui::prova::simulaClic(cg->pulsanteRegistraTrattamenti);
    EXPECT_EQ(marcaB->trattamenti[0].esito, "");
}

// Rows are only positions in a list that other pages can change, so a preparation made on page 7
// must not outlive leaving it and coming back.
TEST_F(RegistriCommessaTest, PageSevenIsFilledAgainAndItsPreparationDroppedWhenShown) {
    marcaA->trattamenti = {tratt(0)};
    marcaB->trattamenti = {tratt(2)};
    sullaPagina(PAGINA_REG_MARCHE);
    seleziona(cg->grigliaTrattamenti, {1});
    ui::prova::simulaTasto(cg->grigliaTrattamenti, 46);
    ASSERT_EQ(cg->selezioneTrattamenti.size(), 1u);

    // The mark editor adds a treatment in front of mark B's row.
    cg->mostraPagina(PAGINA_PIANO);
    // Mark A's new treatment takes row 1, where mark B's was, and pushes that one to row 2. A
    // preparation remembered by row would now mean a different record.
    marcaA->trattamenti.push_back(tratt(4));
    cg->mostraPagina(PAGINA_REG_MARCHE);
    EXPECT_TRUE(cg->selezioneTrattamenti.empty());
    ASSERT_EQ(cg->grigliaTrattamenti->numeroRighe(), 3);
    EXPECT_EQ(cg->grigliaTrattamenti->cella(1, 1), nomeTrattamento(4));
    ui::prova::simulaTesto(cg->casellaEsitoTrattamento, "x");
    ui::prova::simulaClic(cg->pulsanteRegistraTrattamenti);
    // With the preparation dropped, "+" has nothing to write: the text typed must reach neither
    // the treatment now in row 1 nor the one that was prepared.
    EXPECT_EQ(marcaA->trattamenti[1].esito, "");
    EXPECT_EQ(marcaB->trattamenti[0].esito, "");
}

}  // namespace
