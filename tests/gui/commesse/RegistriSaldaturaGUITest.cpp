// Pages 4, 5 and 6 of the job window: the welded-joint register, the
// visual-control register and the NDT reports and register, driven through
// their real widgets offscreen over a saved job in a temporary data folder,
// with the dialog provider answering.

#include "gui/commesse/ConFinestraCommessa.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/commesse/GiuntoGUI.h"
#include "gui/commesse/ListaPosizioniGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/PosizioneGUI.h"
#include "gui/procedure/ListaWPSGUI.h"
#include "gui/procedure/WpsWpqrGUI.h"
#include "platform/ui/BarraStrumenti.h"

#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/ListaMatApp.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/Albero.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"
#include "procedures/Controllo.h"
#include "procedures/ListaWPS.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"
#include "welding/Qualifica.h"

#include <algorithm>

namespace {

using ui::Risposta;
using ui::prova::DomandaRegistrata;
namespace sim = ui::prova;

constexpr int CANC = 46;

class RegistriSaldaturaGUITest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        if (HasFatalFailure()) return;
        ListaDipendenti& dipendenti = *core->listaDipendenti;
        // Two employees share a display name; the first one found by name
        // is not the one qualified for W12.
        rossiAltro = persona("Rossi", "Mario");
        rossi = persona("Rossi", "Mario");
        bianchi = persona("Bianchi", "Anna");
        verdi = persona("Verdi", "Luca", {0, 2});
        neri = persona("Neri", "Ugo", {2});
        ASSERT_EQ(dipendenti.trovaPerNome("Rossi Mario"), rossiAltro);

        MatApp* filo = core->listaMatApp->nuovoMatApp();
        ASSERT_NE(filo, nullptr);
        for (const char* codice : {"L1", "L2", "L3"}) {
            auto* lotto = new Lotto();
            lotto->codice = codice;
            lotto->esaurito = std::string(codice) == "L2";
            filo->lotti.push_back(lotto);
        }
        w12 = wps("W12", filo->getId(), {bianchi, rossi});
        w13 = wps("W13", filo->getId(), {rossiAltro, bianchi});
        auto rt = std::make_unique<Controllo>();
        rt->tipoControllo = 2;
        rt->percentuale = 10;
        w12->piano(2)->push_back(std::move(rt));

        // Marks A (joints 1, 2, 3: W12, W12, none) and B (joint 1: W13).
        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome("Capannone");
        c->setDataInizio(stringaInData("10/03/2014"));
        c->setStato(1);
        c->verbaliCND = {"rt1.pdf", "rt2.pdf"};
        for (const char* nomeMarca : {"A", "B"}) {
            auto* marca = new Marca(c->marche.get());
            marca->setNome(nomeMarca);
            c->marche->aggiungi(marca);
        }
        const struct {
            int marca;
            const char* nome;
            WPS* wps;
        } giunti[] = {{0, "1", w12}, {0, "2", w12}, {0, "3", nullptr}, {1, "1", w13}};
        for (const auto& g : giunti) {
            Marca* marca = c->marche->elemento(g.marca);
            auto* giunto = new Giunto(marca->giunti.get());
            giunto->setNome(g.nome);
            giunto->setWps(g.wps);
            giunto->setClasseEsecuzione(2);
            marca->giunti->aggiungi(giunto);
        }
        ASSERT_TRUE(c->salva());
        ASSERT_TRUE(cg->setCommessa(rileggi(c->getId())));
        core->gestoreMessaggi->svuota();
        dialoghi->domande.clear();
    }

    Dipendente* persona(const std::string& cognome, const std::string& nome, std::vector<int> metodi = {}) {
        Dipendente* d = core->listaDipendenti->nuovoDipendente();
        d->setCognome(cognome);
        d->setNome(nome);
        for (int metodo : metodi) {
            Qualifica q;
            q.tipoQualifica = Qualifica::CONTROLLORE;
            q.tipoControllo = metodo;
            d->qualifiche.push_back(q);
        }
        return d;
    }
    WPS* wps(const std::string& nome, const std::string& filler, std::vector<Dipendente*> saldatori) {
        WPS* w = core->listaWPS->nuovaWPS();
        w->nome = nome;
        auto passata = std::make_unique<Passata>();
        passata->id_matApp = filler;
        w->passate.push_back(std::move(passata));
        w->saldatoriQualificati = std::make_shared<ListaDipendenti>(core, false);
        w->saldatoriQualificati->dipendenti = std::move(saldatori);
        return w;
    }

    Giunto* giunto(int marca, int i) { return job().marche->elemento(marca)->giunti->elemento(i); }
    // The open job in that state, the window rebuilt for it.
    void inStato(int stato) {
        job().setStato(stato);
        cg->ricostruisci();
    }
    // A click on the first row, Ctrl-clicks on the others, then Delete.
    // The page is shown first: only a shown widget takes a click.
    void prepara(ui::Griglia* griglia, const std::vector<int>& righe) {
        cg->mostraPagina(griglia == cg->grigliaGiunti        ? PAGINA_REG_GIUNTI
                         : griglia == cg->grigliaControlliVT ? PAGINA_CONTROLLI_VT
                                                             : PAGINA_CONTROLLI_CND);
        sim::simulaSelezione(griglia, righe.front());
        for (std::size_t i = 1; i < righe.size(); ++i) sim::simulaSelezioneAggiunta(griglia, righe[i]);
        sim::simulaTasto(griglia, CANC);
    }
    std::vector<std::string> riga(const ui::Griglia* g, int r) const {
        std::vector<std::string> celle;
        for (int c = 0; c < g->numeroColonne(); ++c) celle.push_back(g->cella(r, c));
        return celle;
    }
    // The messages shown, as title | text; the list is emptied.
    std::vector<std::string> messaggi() {
        std::vector<std::string> testi;
        for (const DomandaRegistrata& d : dialoghi->domande)
            if (d.pulsanti == ui::Pulsanti::Ok) testi.push_back(d.titolo + " | " + d.testo);
        dialoghi->domande.clear();
        return testi;
    }
    std::string errore(const std::string& chiave, const std::string& seguito = "") const {
        return "Errore | " + traduci(chiave) + seguito;
    }
    // The warning of an inspector list that can offer nobody for the method.
    std::string senzaControllori(const std::string& metodo) const {
        return traduci("ATTENZIONE") + " | " + traduci("NESSUN_CONTROLLORE_QUALIFICATO") + " " + metodo + ".\n" +
               traduci("QUALIFICA_CONTROLLORE_DA_EVENTO");
    }
    // Welds the joints through page 4 on that day.
    void salda(const std::vector<int>& righe, const std::string& data) {
        prepara(cg->grigliaGiunti, righe);
        sim::simulaTesto(cg->casellaDataGS, data);
        sim::simulaClic(cg->pulsanteRegistraGS);
    }
    // Every counter of every plan of the live WPSs.
    std::vector<int> contatori() const {
        std::vector<int> v;
        for (WPS* w : core->listaWPS->wps)
            for (int classe = 1; classe <= 4; ++classe)
                for (const auto& k : *w->piano(classe)) {
                    v.push_back(k->giuntiFatti);
                    v.push_back(k->controlliFatti);
                }
        return v;
    }
    // giuntiFatti and controlliFatti of W12's class-2 VT and RT records.
    std::vector<int> contatoriW12() const {
        std::vector<int> v;
        for (const auto& k : *w12->piano(2)) {
            v.push_back(k->giuntiFatti);
            v.push_back(k->controlliFatti);
        }
        return v;
    }

    // A click on the tab of the page.
    void pagina(int n) {
        sim::simulaScelta(cg->selettorePagine, n);
        ui::elaboraEventi();
    }
    PianoCommessaGUI* piano() const { return cg->piano; }
    // On the plan, a click on mark m's row, or on its joint g.
    void apriNelPiano(int m, int g = -1) {
        pagina(PAGINA_PIANO);
        sim::simulaSelezione(piano()->albero, g < 0 ? piano()->vociMarche[static_cast<std::size_t>(m)]
                                                    : piano()->vociGiunti[static_cast<std::size_t>(m)]
                                                                         [static_cast<std::size_t>(g)]);
        ui::elaboraEventi();
    }
    // Positions 1 and 2 of mark A, joined by its joint 2; the window rebuilt.
    void conPosizioni() {
        Marca* a = job().marche->elemento(0);
        for (const char* nome : {"1", "2"}) {
            auto* p = new Posizione(a->posizioni.get());
            p->setNome(nome);
            a->posizioni->aggiungi(p);
        }
        giunto(0, 1)->posizione1 = a->posizioni->elemento(0);
        giunto(0, 1)->posizione2 = a->posizioni->elemento(1);
        cg->ricostruisci();
    }
    // The job's state chosen on the cover, the question answered Yes.
    void statoDallaCopertina(int stato) {
        pagina(PAGINA_COPERTINA);
        dialoghi->risposte = {Risposta::Si};
        sim::simulaScelta(cg->copertina->sceltaStato, stato);
        ui::elaboraEventi();
        dialoghi->domande.clear();
    }
    // The row of the grid whose first cell is `testo`, -1 when none.
    static int rigaDi(const ui::Griglia* g, const std::string& testo) {
        for (int r = 0; r < g->numeroRighe(); ++r)
            if (g->cella(r, 0) == testo) return r;
        return -1;
    }

    Dipendente *rossi = nullptr, *rossiAltro = nullptr, *bianchi = nullptr, *verdi = nullptr, *neri = nullptr;
    WPS* w12 = nullptr;
    WPS* w13 = nullptr;
};

TEST_F(RegistriSaldaturaGUITest, RegistersRefuseEveryKeyAndChangeInPlanningAndArchivedStates) {
    for (int stato : {0, 3}) {
        inStato(stato);
        giunto(0, 0)->setData(stringaInData("05/03/2014"));
        giunto(0, 0)->aggiornaContatoriSaldatura();
        for (ui::Griglia* griglia : {cg->grigliaGiunti, cg->grigliaControlliVT, cg->grigliaControlliCND}) {
            for (int tasto : {CANC, 86}) {
                sim::simulaSelezione(griglia, 0);
                sim::simulaTasto(griglia, tasto);
                EXPECT_EQ(messaggi(), std::vector<std::string>{rifiutoPerStato("0110")})
                    << stato << " " << tasto;
            }
        }
        EXPECT_TRUE(cg->selezioneGiunti.empty());
        EXPECT_TRUE(cg->selezioneControlliVT.empty());
        // The applies refuse too, whatever reaches them.
        cg->selezioneGiunti = {giunto(0, 1)};
        cg->casellaDataGS->impostaTesto("06/03/2014");
        cg->onRegistraGiunti();
        cg->selezioneControlliVT = {giunto(0, 0)};
        cg->casellaDataVT->impostaTesto("06/03/2014");
        cg->onRegistraControlliVT();
        sim::simulaScelta(cg->sceltaMarcaCND, 0);
        sim::simulaScelta(cg->sceltaGiuntoCND, 0);
        sim::simulaScelta(cg->sceltaMetodoCND, 1);
        cg->casellaDataCND->impostaTesto("06/03/2014");
        cg->onRegistraControlloCND();
        EXPECT_EQ(messaggi().size(), 3u);
        EXPECT_EQ(giunto(0, 1)->getData(), -1);
        EXPECT_TRUE(giunto(0, 0)->controlli.empty());
    }
}

TEST_F(RegistriSaldaturaGUITest, DeletePreparesJointsWithTheWeldersAndLotsTheyShare) {
    ui::Griglia* g = cg->grigliaGiunti;
    ASSERT_EQ(g->numeroRighe(), 4);
    EXPECT_EQ(riga(g, 3), (std::vector<std::string>{"1_B", "", "", "", ""}));
    const struct {
        std::vector<int> righe;
        std::string giunto;
        std::vector<std::string> saldatori;
        std::vector<std::string> lotti;
    } casi[] = {
        {{0}, "1_A", {"Bianchi Anna", "Rossi Mario"}, {"L1", "L3"}},
        {{1, 0}, "2 " + traduci("GS_SCELTI"), {"Bianchi Anna", "Rossi Mario"}, {"L1", "L3"}},
        // Rossi Mario of W13 is another employee than Rossi Mario of W12.
        {{3, 0}, "2 " + traduci("GS_SCELTI"), {"Bianchi Anna"}, {"L1", "L3"}},
        // The joint without a WPS: the first one has none, the choices stay.
        {{2, 3}, "2 " + traduci("GS_SCELTI"), {"Bianchi Anna"}, {"L1", "L3"}},
        {{0, 2}, "2 " + traduci("GS_SCELTI"), {}, {"L1", "L3"}},
    };
    for (const auto& c : casi) {
        prepara(g, c.righe);
        EXPECT_EQ(cg->casellaGiuntoGS->testo(), c.giunto);
        EXPECT_EQ(voci(cg->sceltaSaldatoreGS), c.saldatori);
        EXPECT_EQ(voci(cg->sceltaLottoGS), c.lotti);
        EXPECT_EQ(cg->selezioneGiunti.size(), c.righe.size());
    }

    // One joint presets its values; its welder is matched as an employee.
    Giunto* a1 = giunto(0, 0);
    a1->setAddetto(rossi);
    a1->setData(stringaInData("05/03/2014"));
    a1->setCodiceLotto("L3");
    a1->setNotaEsecuzione("radice ripresa");
    prepara(g, {0});
    EXPECT_EQ(cg->casellaDataGS->testo(), "05/03/2014");
    EXPECT_EQ(cg->sceltaSaldatoreGS->selezionato(), 1);
    EXPECT_EQ(cg->sceltaLottoGS->testo(), "L3");
    EXPECT_EQ(cg->casellaNotaGS->testo(), "radice ripresa");
    EXPECT_TRUE(messaggi().empty());
}

TEST_F(RegistriSaldaturaGUITest, PlusWritesThePreparedJointsAndKeepsTheirCountsInStep) {
    ui::Griglia* g = cg->grigliaGiunti;
    const std::vector<int> zero = contatoriW12();
    prepara(g, {0, 1});
    sim::simulaScelta(cg->sceltaSaldatoreGS, 1);
    sim::simulaTesto(cg->casellaDataGS, "05/03/2014");
    sim::simulaScelta(cg->sceltaLottoGS, 1);
    sim::simulaTesto(cg->casellaNotaGS, "ok");
    job().salvata = true;
    sim::simulaClic(cg->pulsanteRegistraGS);
    for (int i : {0, 1}) {
        EXPECT_EQ(giunto(0, i)->getAddetto(), rossi) << i;
        EXPECT_EQ(riga(g, i), (std::vector<std::string>{giunto(0, i)->getNomeCompleto(), "Rossi Mario",
                                                        "05/03/2014", "L3", "ok"}));
        EXPECT_TRUE(giunto(0, i)->saldato);
    }
    EXPECT_EQ(contatoriW12(), (std::vector<int>{zero[0] + 2, 0, zero[2] + 2, 0}));
    EXPECT_EQ(g->righeSelezionate(), std::vector<int>{1});
    EXPECT_TRUE(cg->selezioneGiunti.empty());
    EXPECT_FALSE(job().salvata);

    // Another date moves no count; a bad one writes nothing.
    salda({0}, "06/03/2014");
    EXPECT_EQ(riga(g, 0)[2], "06/03/2014");
    EXPECT_EQ(contatoriW12()[0], zero[0] + 2);
    salda({0}, "06/13/2014");
    EXPECT_EQ(messaggi(), std::vector<std::string>{errore("GIORNO_INESISTENTE", "\n06/13/2014")});
    EXPECT_EQ(riga(g, 0)[2], "06/03/2014");
    EXPECT_EQ(cg->casellaDataGS->testo(), "06/03/2014") << "the date of the joint prepared, not the refused text";
    EXPECT_EQ(cg->selezioneGiunti.size(), 1u);

    // A dated control keeps the weld date of its joint, and no weld may
    // follow its control.
    registraControllo(*giunto(0, 0), [] {
        Controllo c;
        c.tipoControllo = 0;
        c.dataControllo = stringaInData("08/03/2014");
        return c;
    }());
    for (const char* data : {"", "09/03/2014"}) {
        salda({0, 1}, data);
        const char* chiave = *data ? "DATA_INSER_ERR_DATA_ESEC_POSTER_DATA_CONTROLLO" : "GS_CON_CONTROLLI_DATA_NON_CANC";
        EXPECT_EQ(messaggi(), std::vector<std::string>{errore(chiave, ": \n1_A")}) << data;
        EXPECT_EQ(riga(g, 0)[2], "06/03/2014");
        EXPECT_EQ(riga(g, 1)[2], "05/03/2014");
    }

    // Clearing dates asks first, with the count; No writes nothing.
    for (Risposta risposta : {Risposta::No, Risposta::Si}) {
        dialoghi->risposte = {risposta};
        salda({1, 2}, "");
        std::vector<DomandaRegistrata> domande = dialoghi->domande;
        ASSERT_EQ(domande.size(), 1u);
        EXPECT_EQ(domande[0].pulsanti, ui::Pulsanti::SiNo);
        EXPECT_EQ(domande[0].testo, "1 " + traduci("CANC_DATA_ESEC_GS_SINGOLARE") + "?\n " + traduci("OPERAZIONE_IRREVERS"));
        dialoghi->domande.clear();
        EXPECT_EQ(giunto(0, 1)->saldato, risposta == Risposta::No);
    }
    EXPECT_EQ(riga(g, 1)[2], "");
    EXPECT_EQ(contatoriW12(), (std::vector<int>{zero[0] + 1, 1, zero[2] + 1, 0}));
}

TEST_F(RegistriSaldaturaGUITest, VisualControlsGoToWeldedJointsNotBeforeTheirWeldDay) {
    salda({0, 1}, "05/03/2014");
    ui::Griglia* g = cg->grigliaControlliVT;
    EXPECT_EQ(riga(g, 0), (std::vector<std::string>{"1_A", "W12 EXC2", "VT", "", "", "", "", "", ""}));
    EXPECT_EQ(voci(cg->sceltaControlloreVT), std::vector<std::string>{"Verdi Luca"});

    prepara(g, {0, 2, 3});
    EXPECT_EQ(cg->casellaGiuntoVT->testo(), "1_A");
    EXPECT_EQ(cg->casellaWpsVT->testo(), "W12 EXC2");
    EXPECT_EQ(cg->casellaTipoVT->testo(), "VT");
    EXPECT_EQ(messaggi(), std::vector<std::string>{errore("SEG_GS_NON_REGISTR_NON_POS_MODIF", ": \n3_A, \n1_B,")});
    prepara(g, {0, 1});
    EXPECT_EQ(cg->casellaGiuntoVT->testo(), "2 " + traduci("GS_SCELTI"));

    // A positive result empties and disables the repair; a negative one
    // enables it again.
    sim::simulaTesto(cg->casellaDataRipVT, "x");
    sim::simulaScelta(cg->sceltaEsitoRipVT, 1);
    sim::simulaScelta(cg->sceltaEsitoVT, 0);
    EXPECT_EQ(cg->casellaDataRipVT->testo(), "");
    EXPECT_EQ(cg->sceltaEsitoRipVT->selezionato(), -1);
    EXPECT_FALSE(cg->casellaDataRipVT->abilitato());
    sim::simulaScelta(cg->sceltaEsitoVT, 1);
    EXPECT_TRUE(cg->casellaDataRipVT->abilitato());
    EXPECT_TRUE(cg->sceltaEsitoRipVT->abilitato());

    const std::vector<int> prima = contatoriW12();
    sim::simulaScelta(cg->sceltaControlloreVT, 0);
    // A refused date gives way to the one the row was filled from: with two
    // joints prepared, none.
    const struct {
        const char* data;
        const char* riparazione;
        std::string messaggio;
        const char* dataMostrata;
        const char* riparazioneMostrata;
    } rifiutati[] = {
        {"04/03/2014", "", errore("DATA_INSER_ERR_DATA_ESEC_POSTER_DATA_CONTROLLO", ": \n1_A, \n2_A"), "04/03/2014",
         ""},
        {"", "", errore("DATA_INSER_ERR_DATA_ESEC_POSTER_DATA_CONTROLLO"), "", ""},
        {"06/03/2014", "7/3", errore("DATA_NON_ACCETTABILE"), "06/03/2014", ""},
        {"x", "07/03/2014", errore("DATA_NON_ACCETTABILE"), "", "07/03/2014"},
        {"1/1/99", "x", errore("DATA_NON_ACCETTABILE"), "", ""},  // said once
    };
    for (const auto& r : rifiutati) {
        sim::simulaTesto(cg->casellaDataVT, r.data);
        sim::simulaTesto(cg->casellaDataRipVT, r.riparazione);
        sim::simulaClic(cg->pulsanteRegistraVT);
        EXPECT_EQ(messaggi(), std::vector<std::string>{r.messaggio}) << r.data;
        EXPECT_EQ(cg->casellaDataVT->testo(), r.dataMostrata) << r.data;
        EXPECT_EQ(cg->casellaDataRipVT->testo(), r.riparazioneMostrata) << r.data;
        EXPECT_TRUE(giunto(0, 0)->controlli.empty());
        EXPECT_EQ(cg->selezioneControlliVT.size(), 2u);
    }
    // The weld day itself passes.
    sim::simulaTesto(cg->casellaDataVT, "05/03/2014");
    sim::simulaTesto(cg->casellaDataRipVT, "07/03/2014");
    sim::simulaTesto(cg->casellaNotaVT, "cricca");
    job().salvata = true;
    sim::simulaClic(cg->pulsanteRegistraVT);
    EXPECT_TRUE(messaggi().empty());
    EXPECT_FALSE(job().salvata);
    for (int i : {0, 1}) {
        ASSERT_EQ(giunto(0, i)->controlli.size(), 1u);
        EXPECT_EQ(giunto(0, i)->controlli[0]->controllore, verdi);
        EXPECT_EQ(riga(g, i), (std::vector<std::string>{giunto(0, i)->getNomeCompleto(), "W12 EXC2", "VT", "Verdi Luca",
                                                        "05/03/2014", traduci("ESITO_NEG_VT"), "cricca",
                                                        "07/03/2014", ""}));
    }
    EXPECT_EQ(contatoriW12(), (std::vector<int>{prima[0], prima[1] + 2, prima[2], prima[3]}));

    // The preset shows the record the apply replaces, even with two.
    auto secondo = std::make_unique<Controllo>();
    secondo->tipoControllo = 0;
    secondo->note = "seconda";
    giunto(0, 0)->controlli.push_back(std::move(secondo));
    prepara(g, {0});
    EXPECT_EQ(cg->casellaNotaVT->testo(), "cricca");
    EXPECT_EQ(cg->sceltaControlloreVT->selezionato(), 0);
    EXPECT_EQ(cg->sceltaEsitoVT->selezionato(), 1);
    sim::simulaTesto(cg->casellaNotaVT, "rifatta");
    sim::simulaClic(cg->pulsanteRegistraVT);
    EXPECT_EQ(giunto(0, 0)->controlli[0]->note, "rifatta");
    EXPECT_EQ(giunto(0, 0)->controlli[1]->note, "seconda");
    EXPECT_EQ(riga(g, 0)[6], "rifatta");
    EXPECT_EQ(contatoriW12()[1], prima[1] + 2);
}

// The inspector lists of pages 5 and 6 offer who is qualified for the
// method now (page 6 reads them at each choice of method), and a list that
// can offer nobody says why as the user comes to choose from it.
TEST_F(RegistriSaldaturaGUITest, InspectorListsOfferTheQualifiedAndSayWhyNobodyIsThere) {
    auto& qualificheVerdi = verdi->qualifiche;
    qualificheVerdi.erase(std::remove_if(qualificheVerdi.begin(), qualificheVerdi.end(),
                                         [](const Qualifica& q) { return q.tipoControllo == 0; }),
                          qualificheVerdi.end());
    cg->ricostruisci();
    salda({0}, "05/03/2014");
    messaggi();
    EXPECT_TRUE(voci(cg->sceltaControlloreVT).empty());
    prepara(cg->grigliaControlliVT, {0});
    EXPECT_EQ(messaggi(), std::vector<std::string>{senzaControllori("VT")});
    // With an inspector to choose, preparing says nothing.
    persona("Gialli", "Rita", {0});
    cg->ricostruisci();
    EXPECT_EQ(voci(cg->sceltaControlloreVT), std::vector<std::string>{"Gialli Rita"});
    prepara(cg->grigliaControlliVT, {0});
    EXPECT_TRUE(messaggi().empty());

    cg->mostraPagina(PAGINA_CONTROLLI_CND);
    const auto metodo = [&](const char* codice) {
        for (int i = 0; i < cg->sceltaMetodoCND->numeroVoci(); ++i)
            if (cg->sceltaMetodoCND->testoVoce(i) == codice) sim::simulaScelta(cg->sceltaMetodoCND, i);
    };
    metodo("UT");
    EXPECT_TRUE(voci(cg->sceltaControlloreCND).empty());
    EXPECT_EQ(messaggi(), std::vector<std::string>{senzaControllori("UT")});
    metodo("RT");
    EXPECT_EQ(voci(cg->sceltaControlloreCND), (std::vector<std::string>{"Verdi Luca", "Neri Ugo"}));
    EXPECT_TRUE(messaggi().empty());
    // Qualified while the page is open (as a training event's participant
    // is): offered at the next choice of the method, no rebuild needed.
    Qualifica ut;
    ut.tipoQualifica = Qualifica::CONTROLLORE;
    ut.tipoControllo = 3;
    bianchi->qualifiche.push_back(ut);
    metodo("UT");
    EXPECT_EQ(voci(cg->sceltaControlloreCND), std::vector<std::string>{"Bianchi Anna"});
    EXPECT_TRUE(messaggi().empty());
}

// A WPS renamed in its editor and saved there shows under its new name on
// the register pages at once.
TEST_F(RegistriSaldaturaGUITest, AWpsListSaveRebuildsTheRegisterPages) {
    ASSERT_EQ(riga(cg->grigliaControlliVT, 0)[1], "W12 EXC2");
    w12->setNome("W12bis");
    ListaWPSGUI* listaWps = finestra->wpsWpqrGUI->listaWPSGUI;
    sim::simulaComando(listaWps->toolbar, ListaRecordGUI::SALVA);
    ui::elaboraEventi();
    ASSERT_TRUE(core->listaWPS->salvata);
    EXPECT_EQ(riga(cg->grigliaControlliVT, 0)[1], "W12bis EXC2");
}

TEST_F(RegistriSaldaturaGUITest, NdtRegisterAddsReplacesAndRemovesExactlyOneControl) {
    salda({0, 3}, "05/03/2014");
    EXPECT_EQ(riga(cg->grigliaVerbaliCND, 1), (std::vector<std::string>{"Num. 2", "rt2.pdf"}));
    EXPECT_EQ(voci(cg->sceltaVerbaleCND), (std::vector<std::string>{"Num. 1", "Num. 2"}));
    EXPECT_EQ(voci(cg->sceltaVerbaleRipCND), voci(cg->sceltaVerbaleCND));
    EXPECT_EQ(voci(cg->sceltaMarcaCND), (std::vector<std::string>{"A", "B"}));

    cg->mostraPagina(PAGINA_CONTROLLI_CND);
    const auto registra = [&](int marca, int giunto, int metodo, const char* data, int esito = 0) {
        if (marca >= 0) sim::simulaScelta(cg->sceltaMarcaCND, marca);
        if (giunto >= 0) sim::simulaScelta(cg->sceltaGiuntoCND, giunto);
        if (metodo >= 0) sim::simulaScelta(cg->sceltaMetodoCND, metodo);
        if (metodo >= 0 && cg->sceltaControlloreCND->numeroVoci() > 0) sim::simulaScelta(cg->sceltaControlloreCND, 1);
        sim::simulaTesto(cg->casellaDataCND, data);
        sim::simulaScelta(cg->sceltaEsitoCND, esito);
        sim::simulaScelta(cg->sceltaVerbaleCND, 1);
        sim::simulaClic(cg->pulsanteRegistraCND);
        return messaggi();
    };
    sim::simulaScelta(cg->sceltaMarcaCND, 0);
    EXPECT_EQ(voci(cg->sceltaGiuntoCND), (std::vector<std::string>{"1", "2", "3"}));
    sim::simulaScelta(cg->sceltaGiuntoCND, 0);
    EXPECT_EQ(cg->casellaWpsCND->testo(), "W12 EXC2");
    sim::simulaScelta(cg->sceltaMetodoCND, 1);
    EXPECT_EQ(voci(cg->sceltaControlloreCND), (std::vector<std::string>{"Verdi Luca", "Neri Ugo"}));
    cg->riempiPagine();

    const struct {
        int marca, giunto, metodo;
        const char* data;
        std::string messaggio;
    } rifiutati[] = {
        {0, 0, 1, "5/3/14", errore("DATA_NON_ACCETTABILE")},
        {-1, 0, 1, "06/03/2014", errore("NON_ESISTE_GS")},
        {0, 1, 1, "06/03/2014", errore("GS_SCELTO_NON_REGISTR_NON_POS_INSER")},
        {0, 0, 1, "04/03/2014", errore("DATA_INSER_ERR_DATA_ESEC_POSTER_DATA_CONTROLLO")},
        {0, 0, -1, "06/03/2014", errore("Dati non completi per registrazione")},
    };
    for (const auto& r : rifiutati) {
        EXPECT_EQ(registra(r.marca, r.giunto, r.metodo, r.data), std::vector<std::string>{r.messaggio}) << r.data;
        EXPECT_EQ(cg->grigliaControlliCND->numeroRighe(), 0);
        cg->riempiPagine();
    }

    job().salvata = true;
    EXPECT_TRUE(registra(0, 0, 1, "05/03/2014").empty());
    EXPECT_FALSE(job().salvata);
    EXPECT_TRUE(registra(1, 0, 1, "06/03/2014").empty());
    // RT again on 1_A replaces it in place; UT is another record.
    EXPECT_TRUE(registra(0, 0, 1, "07/03/2014", 1).empty());
    // Nobody holds a UT qualification: the list says so as the method is
    // chosen, and the control is recorded without an inspector.
    EXPECT_EQ(registra(0, 0, 2, "07/03/2014"), std::vector<std::string>{senzaControllori("UT")});
    ui::Griglia* g = cg->grigliaControlliCND;
    ASSERT_EQ(g->numeroRighe(), 3);
    EXPECT_EQ(riga(g, 0), (std::vector<std::string>{"1_A", "W12 EXC2", "RT", "Neri Ugo", "07/03/2014",
                                                    traduci("ESITO_NEG_CND"), "", "Num. 2", "", "", ""}));
    EXPECT_EQ(riga(g, 1)[2], "UT");
    EXPECT_EQ(riga(g, 2)[0], "1_B");
    EXPECT_EQ(giunto(0, 0)->controlli[0]->controllore, neri);

    // Two marks of one name: Delete removes the row's own control.
    job().marche->elemento(1)->setNome("A");
    cg->riempiPagine();
    ASSERT_EQ(riga(g, 2)[0], "1_A");
    job().salvata = true;
    sim::simulaSelezione(g, 0);
    sim::simulaTasto(g, CANC);
    EXPECT_FALSE(job().salvata);
    ASSERT_EQ(giunto(0, 0)->controlli.size(), 1u);
    EXPECT_EQ(giunto(0, 0)->controlli[0]->tipoControllo, 3);
    EXPECT_EQ(giunto(1, 0)->controlli.size(), 1u);
    EXPECT_EQ(g->numeroRighe(), 2);
    EXPECT_EQ(contatoriW12()[3], 0);
}

TEST_F(RegistriSaldaturaGUITest, TheCountersMatchARecountAfterWorkOnEveryPage) {
    salda({0, 1, 3}, "05/03/2014");
    prepara(cg->grigliaControlliVT, {0, 1});
    sim::simulaTesto(cg->casellaDataVT, "06/03/2014");
    sim::simulaClic(cg->pulsanteRegistraVT);
    cg->mostraPagina(PAGINA_CONTROLLI_CND);
    for (int metodo : {1, 1, 2}) {
        sim::simulaScelta(cg->sceltaMarcaCND, 0);
        sim::simulaScelta(cg->sceltaGiuntoCND, 0);
        sim::simulaScelta(cg->sceltaMetodoCND, metodo);
        sim::simulaTesto(cg->casellaDataCND, "07/03/2014");
        sim::simulaClic(cg->pulsanteRegistraCND);
    }
    sim::simulaSelezione(cg->grigliaControlliCND, 1);
    sim::simulaTasto(cg->grigliaControlliCND, CANC);
    salda({3}, "");
    // UT (the third method) has no inspector to offer.
    EXPECT_EQ(messaggi(), std::vector<std::string>{senzaControllori("UT")});
    EXPECT_EQ(contatoriW12(), (std::vector<int>{2, 2, 2, 1}));

    ASSERT_TRUE(job().salva());
    const std::vector<int> prima = contatori();
    ASSERT_TRUE(core->listaWPS->ricontaControlli());
    EXPECT_EQ(contatori(), prima);
}

// The plan's editors follow what the job and its joints are now, whatever
// they showed before: a joint welded on page 4 locks its editor and its
// positions' editor, an archived job locks the joint and the mark editors,
// and a locked field takes no pick.
TEST_F(RegistriSaldaturaGUITest, ThePlanEditorsLockAWeldedJointAndAnArchivedJobWhateverTheyShowedBefore) {
    conPosizioni();
    GiuntoGUI* editorGiunto = piano()->marcaGUI->giuntoGUI;
    PosizioneGUI* editorPosizione = piano()->marcaGUI->posizioneGUI;
    MarcaGUI* editorMarca = piano()->marcaGUI;

    // Joint 1 of mark A, open while it is not welded.
    apriNelPiano(0, 0);
    ASSERT_EQ(piano()->giuntoCorrente(), giunto(0, 0));
    EXPECT_TRUE(editorGiunto->posizione1->abilitato());
    salda({0}, "05/03/2014");
    ASSERT_TRUE(giunto(0, 0)->saldato);
    pagina(PAGINA_PIANO);
    EXPECT_FALSE(editorGiunto->posizione1->abilitato());
    EXPECT_FALSE(editorGiunto->tecnologia->abilitato());
    EXPECT_TRUE(editorGiunto->grigliaWps->abilitato());
    sim::simulaScelta(editorGiunto->posizione1, 1);
    EXPECT_EQ(giunto(0, 0)->posizione1, nullptr);

    // Position 1, which joint 2 joins, open while joint 2 is not welded.
    sim::simulaSelezione(piano()->listaPosizioniGUI->grigliaPosizioni, 0);
    ui::elaboraEventi();
    Posizione* posizione = job().marche->elemento(0)->posizioni->elemento(0);
    ASSERT_EQ(piano()->posizioneCorrente(), posizione);
    EXPECT_TRUE(editorPosizione->casellaSpessore->abilitato());
    salda({1}, "05/03/2014");
    pagina(PAGINA_PIANO);
    EXPECT_FALSE(editorPosizione->casellaSpessore->abilitato());
    EXPECT_FALSE(editorPosizione->elencoForma->abilitato());

    // Joint 3 open, then the job archived on the cover.
    apriNelPiano(0, 2);
    EXPECT_TRUE(editorGiunto->nome->abilitato());
    statoDallaCopertina(3);
    ASSERT_EQ(job().getStato(), 3);
    pagina(PAGINA_PIANO);
    EXPECT_FALSE(editorGiunto->nome->abilitato());
    EXPECT_FALSE(editorGiunto->tipo->abilitato());

    // Mark A open in job state 1, then archived: a treatment box takes no tick.
    statoDallaCopertina(1);
    ASSERT_EQ(job().getStato(), 1);
    apriNelPiano(0);
    EXPECT_TRUE(editorMarca->caselleTrattamento[2]->abilitato());
    statoDallaCopertina(3);
    pagina(PAGINA_PIANO);
    EXPECT_FALSE(editorMarca->caselleTrattamento[2]->abilitato());
    sim::simulaClic(editorMarca->caselleTrattamento[2]);
    EXPECT_TRUE(job().marche->elemento(0)->trattamenti.empty());
}

// Pages 3, 4 and 5 show the plan as it is when they are shown: a mark
// renamed and a WPS chosen for a joint on page 2 read there at once, and
// what the user prepared and typed on page 4 before stays for "+".
TEST_F(RegistriSaldaturaGUITest, RegisterPagesShownAgainFollowThePlanAndKeepWhatWasPrepared) {
    conPosizioni();
    prepara(cg->grigliaGiunti, {1});
    sim::simulaScelta(cg->sceltaSaldatoreGS, 0);
    Dipendente* saldatore = cg->saldatoriSceltaGS.at(0);
    sim::simulaTesto(cg->casellaNotaGS, "ripresa al vertice");

    apriNelPiano(0);
    sim::simulaTesto(piano()->marcaGUI->casellaNome, "Trave");
    sim::simulaFuoco(piano()->albero);  // leaving the box commits the name
    ui::elaboraEventi();
    ASSERT_EQ(job().marche->elemento(0)->getNome(), "Trave");
    apriNelPiano(0, 2);
    GiuntoGUI* editorGiunto = piano()->marcaGUI->giuntoGUI;
    const int rigaW12 = rigaDi(editorGiunto->grigliaWps, "W12");
    ASSERT_GE(rigaW12, 0);
    sim::simulaSelezione(editorGiunto->grigliaWps, rigaW12);
    ui::elaboraEventi();
    ASSERT_EQ(giunto(0, 2)->getWps(), w12);

    pagina(PAGINA_REG_POSIZIONI);
    EXPECT_GE(rigaDi(cg->grigliaPosizioni, "1_Trave"), 0);
    EXPECT_EQ(rigaDi(cg->grigliaPosizioni, "1_A"), -1);

    pagina(PAGINA_REG_GIUNTI);
    EXPECT_GE(rigaDi(cg->grigliaGiunti, "2_Trave"), 0);
    EXPECT_EQ(cg->casellaGiuntoGS->testo(), "2_Trave");
    EXPECT_EQ(cg->casellaNotaGS->testo(), "ripresa al vertice");
    sim::simulaClic(cg->pulsanteRegistraGS);
    EXPECT_EQ(giunto(0, 1)->getNotaEsecuzione(), "ripresa al vertice");
    EXPECT_EQ(giunto(0, 1)->getAddetto(), saldatore);

    pagina(PAGINA_CONTROLLI_VT);
    const int riga3 = rigaDi(cg->grigliaControlliVT, "3_Trave");
    ASSERT_GE(riga3, 0);
    EXPECT_EQ(riga(cg->grigliaControlliVT, riga3)[1], "W12 EXC2");
}

}  // namespace
