// What the WPS editor decides, without a window: date and number boxes, the
// joint-type, detail and form lists, the technique fill, the base materials,
// the pass entry row, the questions and the drawing.

#include "gui/procedure/decisioniWPS.h"

#include "procedures/ConArchivioWPS.h"

#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "files/gestoreFile.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "platform/os/Sistema.h"
#include "reports/reportGenerale.h"
#include "welding/tabelleSaldatura.h"

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Test bed for free functions that take a WPS, lists and box texts and return a decision. Each
// test starts from a new WPS made after the base set-up has run. The tests write its fields
// directly, so they can reach states that the apply functions would have tidied away, and then
// check the returned state or the changed WPS.
class DecisioniWPS : public prova::ConArchivioWPS {
protected:
    void SetUp() override {
        ConArchivioWPS::SetUp();
        wps = lista->nuovaWPS();
        // A fatal failure here makes the test framework skip the test body, which is why the tests
        // use wps without checking it.
        ASSERT_NE(wps, nullptr);
    }
    const tabelleSaldatura& t() const { return *tabelle; }
    // Works the whole page out from the WPS at the moment of the call. The result is a snapshot:
    // after changing a field, a test must call this again, since an earlier StatoTecnica does not
    // follow the WPS.
    StatoTecnica stato(const SelezioniTecnica& attuali = {}) const {
        return statoTecnica(*wps, t(), vociDettaglio(t()), anagrafiche->anagraficaMatBase.get(), *lingua,
                            attuali);
    }
    // Set again by SetUp for each test; the fixture never deletes it.
    WPS* wps = nullptr;
};

// ---------------------------------------------------------------- boxes

TEST_F(DecisioniWPS, CaselleData) {
    // An arbitrary marker: if it is still there after a call, the function did not write its
    // output argument.
    std::time_t nuova = 12345;
    // A stored date of -1 stands for no date, so an empty box over it is no change.
    EXPECT_EQ(esitoCasellaData(-1, "", nuova), EsitoData::invariata);
    const std::time_t febbraio = stringaInData("01/02/2020");
    EXPECT_EQ(esitoCasellaData(febbraio, "01/02/2020", nuova), EsitoData::invariata);
    EXPECT_EQ(nuova, 12345) << "nothing to store";

    // The same day written another way is stored again and shown padded.
    ASSERT_EQ(esitoCasellaData(febbraio, "1/2/2020", nuova), EsitoData::accettata);
    EXPECT_EQ(testoCasellaData(nuova), "01/02/2020");
    // Clearing a box that held a date is a real change: it is accepted and -1 is written, unlike
    // the empty box over -1 above.
    ASSERT_EQ(esitoCasellaData(febbraio, "", nuova), EsitoData::accettata);
    EXPECT_EQ(nuova, -1);
    EXPECT_EQ(testoCasellaData(-1), "");

    // Refused are a day the month lacks (31/2), another order and separator, a missing year,
    // letters and a day above 31. The marker is set again on each round because the steps above
    // left -1 in it.
    for (const char* rifiutato : {"31/2/2020", "2020-02-01", "1/2", "aa/bb/cccc", "32/01/2021"}) {
        nuova = 12345;
        EXPECT_EQ(esitoCasellaData(febbraio, rifiutato, nuova), EsitoData::rifiutata) << rifiutato;
        EXPECT_EQ(nuova, 12345) << rifiutato;
    }
}

// The three readers differ in what they return: a float, a cleaned text, an int. Text they cannot
// read gives no value, which is distinct from the 0 or empty text that an empty box gives.
TEST_F(DecisioniWPS, CaselleNumeriche) {
    EXPECT_EQ(numeroCasella("12,5"), 12.5f);
    EXPECT_EQ(numeroCasella("12.5"), 12.5f);
    EXPECT_EQ(numeroCasella(""), 0.0f) << "an emptied box: no value given";
    EXPECT_EQ(numeroCasella("-3"), -3.0f);
    // The whole text has to be a number: "12abc" is refused even though it begins with one, and a
    // leading plus is not taken either.
    for (const char* rifiutato : {"abc", "12abc", "45\xB0", "1.2.3", "+5"})
        EXPECT_FALSE(numeroCasella(rifiutato).has_value()) << rifiutato;

    // This reader hands back text, not a number: the decimal comma becomes a point and an empty
    // box stays empty instead of turning into 0.
    EXPECT_EQ(testoNumericoCasella("12,5"), std::string("12.5"));
    EXPECT_EQ(testoNumericoCasella(""), std::string(""));
    EXPECT_EQ(testoNumericoCasella("-5"), std::string("-5"));
    // Spaces around the number are not trimmed but refused, and a sign or a point needs at least
    // one digit with it.
    for (const char* rifiutato : {"abc", "+5", " 5", "5 ", "1.2.3", "-", "."})
        EXPECT_FALSE(testoNumericoCasella(rifiutato).has_value()) << rifiutato;

    EXPECT_EQ(interoCasella("10"), 10);
    EXPECT_EQ(interoCasella("150"), 150);
    EXPECT_EQ(interoCasella("-5"), -5);
    EXPECT_EQ(interoCasella(""), 0);
    // A decimal is refused, not cut: "12,5" does not become 12.
    for (const char* rifiutato : {"abc", "12abc", "12,5"})
        EXPECT_FALSE(interoCasella(rifiutato).has_value()) << rifiutato;
}

// ---------------------------------------------------------------- technique page

TEST_F(DecisioniWPS, TipiDiGiuntoEQuelloCheAzzerano) {
    // One list item with the type and penetration it sets, and whether the detail and the angles
    // already stored survive the choice.
    struct Caso {
        int voce;
        const char* tipo;
        bool piena;
        bool tieneDettaglio;
        bool tieneAngoli;
    };
    // Items go in pairs by type, the even one with full penetration and the odd one without. Only
    // BW keeps the detail and only BCW keeps the angles, so item 2 turns "ss nb" with 30 and 60
    // into FW with an empty detail and 0 and 0.
    const Caso casi[] = {{0, "BW", true, true, false},   {1, "BW", false, true, false},
                         {2, "FW", true, false, false},  {3, "FW", false, false, false},
                         {4, "BCW", true, false, true},  {5, "BCW", false, false, true}};
    // Every round fills a new object with both a detail and angles, so an empty or zero value
    // afterwards can only come from applicaTipoGiunto.
    for (const Caso& c : casi) {
        ParametriSaldatura p;
        p.dettaglio = "ss nb";
        p.angoloBCW = {30.0f, 60.0f};
        applicaTipoGiunto(p, c.voce, t());
        EXPECT_EQ(p.tipo, c.tipo) << c.voce;
        EXPECT_EQ(p.piena_pen, c.piena) << c.voce;
        EXPECT_EQ(p.dettaglio, c.tieneDettaglio ? "ss nb" : "") << c.voce;
        EXPECT_EQ(p.angoloBCW[0], c.tieneAngoli ? 30.0f : 0.0f) << c.voce;
        EXPECT_EQ(p.angoloBCW[1], c.tieneAngoli ? 60.0f : 0.0f) << c.voce;
        // The way back: type and penetration together must lead to the item that was applied, or
        // the list would show another choice than the one made.
        EXPECT_EQ(voceTipoGiunto(p, t()), c.voce);
        EXPECT_NE(std::string(chiaveVoceTipoGiunto(c.voce)), "");
    }
    // The last item is 5, so 6 is the first number past the end. An unknown type has no item and
    // gives -1.
    ParametriSaldatura ignoto;
    ignoto.tipo = "XX";
    EXPECT_EQ(voceTipoGiunto(ignoto, t()), -1);
    applicaTipoGiunto(ignoto, 6, t());
    EXPECT_EQ(ignoto.tipo, "XX") << "no such item: nothing changes";
}

TEST_F(DecisioniWPS, DettaglioScelto) {
    const std::vector<std::string> voci = vociDettaglio(t());
    // Fatal on purpose, because voci[1] is read just below.
    ASSERT_EQ(voci.size(), 3u);
    // An item begins with its code and a dash; codiceDettaglio, further down, gets the code back
    // from the whole item text.
    EXPECT_EQ(voci[1].substr(0, 6), "ss nb-");

    wps->parametri.tipo = "BW";
    wps->parametri.dettaglio = "ss nb";
    StatoTecnica s = stato();
    EXPECT_TRUE(s.dettaglioAbilitato);
    EXPECT_EQ(s.dettaglio, 1);
    wps->parametri.dettaglio = "bs";
    EXPECT_EQ(stato().dettaglio, 0) << "first two characters";
    wps->parametri.dettaglio = "ml";
    EXPECT_EQ(stato().dettaglio, -1) << "not offered";
    // The type is written directly, without applicaTipoGiunto, so "ss nb" stays stored under FW.
    // The page must still close the list and select nothing: the rule holds when showing as well
    // as when choosing.
    wps->parametri.tipo = "FW";
    wps->parametri.dettaglio = "ss nb";
    s = stato();
    EXPECT_FALSE(s.dettaglioAbilitato);
    EXPECT_EQ(s.dettaglio, -1);

    EXPECT_EQ(codiceDettaglio(voci[1], t()), std::string("ss nb"));
    // An item text that matches no detail gives no value, so a caller can tell it from a code.
    EXPECT_FALSE(codiceDettaglio("zz-nothing", t()).has_value());
}

TEST_F(DecisioniWPS, FormeEDiametri) {
    // In the form list "T" is item 1 and "P" item 0; the diameter boxes are open for the first and
    // closed for the second.
    wps->parametri.forma2 = "T";
    wps->parametri.diametro2 = {60.0f, 120.0f};
    StatoTecnica s = stato();
    EXPECT_EQ(s.forma2, 1);
    EXPECT_EQ(s.diametro2Min.testo, "60");
    EXPECT_TRUE(s.diametro2Max.abilitata);

    // Arguments are the side, then the item. Choosing "P" sets both diameters of that side to 0,
    // so the box that showed "60" is empty and closed afterwards.
    applicaForma(wps->parametri, 2, 0, t());
    EXPECT_EQ(wps->parametri.forma2, "P");
    EXPECT_EQ(wps->parametri.diametro2[0], 0.0f);
    EXPECT_EQ(wps->parametri.diametro2[1], 0.0f);
    s = stato();
    EXPECT_EQ(s.forma2, 0);
    EXPECT_EQ(s.diametro2Min.testo, "");
    EXPECT_FALSE(s.diametro2Min.abilitata);
    EXPECT_FALSE(s.diametro2Max.abilitata);

    // Side 1 keeps its pipe diameter when its form is chosen again as pipe.
    wps->parametri.diametro1 = {30.0f, 40.0f};
    applicaForma(wps->parametri, 1, 1, t());
    EXPECT_EQ(wps->parametri.diametro1[1], 40.0f);

    // A form no entry has keeps the list's present choice (and its rule).
    wps->parametri.forma1 = "";
    // The first number is the present choice for form 1. With no form stored, item 0 stays
    // selected and its rule closes the diameter box, although 30 and 40 are still stored.
    s = stato({0, 1, -1, -1});
    EXPECT_EQ(s.forma1, 0);
    EXPECT_FALSE(s.diametro1Min.abilitata);
    // With the default selections there is no present choice to keep: the form is -1 and the
    // diameter box is open.
    EXPECT_EQ(stato().forma1, -1);
    EXPECT_TRUE(stato().diametro1Min.abilitata);
}

TEST_F(DecisioniWPS, RiempimentoDellaTecnica) {
    ParametriSaldatura& p = wps->parametri;
    p.tipo = "BCW";
    p.piena_pen = false;
    p.angoloBCW = {30.0f, 90.0f};
    // Numbers are shown with up to six significant digits and no trailing zeros: 12.5 stays "12.5"
    // and 0.1234567 is rounded to "0.123457".
    p.spessore1 = {12.5f, 0.1234567f};
    p.posizione = "PF";
    wps->modoTrasfer = "spray";
    wps->portataGas = "18";
    wps->diametroUgello = "14";
    wps->stickOut = "15";
    wps->preparazioni = "V 60";
    StatoTecnica s = stato();
    EXPECT_EQ(s.tipoGiunto, 5);
    EXPECT_EQ(s.angoloMin.testo, "30");
    EXPECT_TRUE(s.angoloMax.abilitata);
    EXPECT_EQ(s.spessore1Min.testo, "12.5");
    EXPECT_EQ(s.spessore1Max.testo, "0.123457");
    // A thickness nobody has set shows "0", whereas the diameter of a form without one shows an
    // empty box.
    EXPECT_EQ(s.spessore2Min.testo, "0");
    EXPECT_EQ(s.posizione, 5);
    EXPECT_EQ(s.preparazioni, "V 60");
    // Without passes every process-dependent box is open.
    for (const StatoCasella& c : {s.modoTrasfer, s.portataGas, s.diametroUgello, s.stickOut})
        EXPECT_TRUE(c.abilitata);
    EXPECT_EQ(s.portataGas.testo, "18");

    // Passes of process 111 only: the four boxes are empty and closed, the
    // WPS keeps its texts.
    wps->passate.push_back(passata("1", "111"));
    s = stato();
    for (const StatoCasella& c : {s.modoTrasfer, s.portataGas, s.diametroUgello, s.stickOut}) {
        EXPECT_FALSE(c.abilitata);
        EXPECT_EQ(c.testo, "");
    }
    // Only the shown state was emptied. Storing those empty boxes back would lose the texts, which
    // must reappear once a pass that uses gas is added.
    EXPECT_EQ(wps->portataGas, "18");
    wps->passate.push_back(passata("2", "135"));
    // One pass of process 135 is enough to open the box again, even with the 111 pass still there.
    EXPECT_EQ(stato().portataGas.testo, "18");

    // The angles 30 and 90 remain stored, but FW closes their box. piena_pen is still false, so
    // the item is 3 and not 2.
    p.tipo = "FW";
    s = stato();
    EXPECT_FALSE(s.angoloMin.abilitata);
    EXPECT_EQ(s.tipoGiunto, 3);
}

TEST_F(DecisioniWPS, MaterialiDeiDueLati) {
    // The first two materials share group 1.1 and the third is in 1.2; the group refusals below
    // depend on this.
    materialeBase("MB1", "1.1", "EN 10025", "S235");
    materialeBase("MB2", "1.1", "EN 10025", "S275");
    materialeBase("MB3", "1.2", "EN 10025", "S355");
    const AnagraficaMatBase* catalogo = anagrafiche->anagraficaMatBase.get();
    struct Caso {
        std::vector<std::string> ids;
        std::string atteso;
    };
    // The first id gives the name and the others are only counted, known or not: MB1, MB2, XX
    // gives the name of MB1 and "+2". If the first id is unknown, the unknown text takes the place
    // of the name even when a known one follows.
    const Caso casi[] = {
        {{}, traduci("Nessun materiale selezionato")},
        {{"MB2"}, "EN 10025 S275"},
        {{"MB1", "MB2"}, "EN 10025 S235 +1"},
        {{"MB1", "MB2", "XX"}, "EN 10025 S235 +2"},
        {{"XX"}, traduci("Materiale sconosciuto")},
        {{"XX", "MB1"}, traduci("Materiale sconosciuto") + " +1"},
    };
    for (const Caso& c : casi) EXPECT_EQ(testoMaterialiLato(c.ids, catalogo, *lingua), c.atteso);

    wps->id_MB_mediatore_1 = {"MB2", "XX"};
    std::vector<RigaMateriale> righe = righeMateriali(catalogo, wps->id_MB_mediatore_1);
    // One row for each catalogue material. XX is on the side but has no row, so it cannot be
    // ticked or unticked here.
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].testo, "EN 10025 S235");
    EXPECT_FALSE(righe[0].spuntata);
    EXPECT_TRUE(righe[1].spuntata);

    // OK, in catalogue order: S235 joins S275's group; S275 goes, which
    // leaves the unknown id first, and S355 is refused with its message
    // (the side's first material decides the group). The id the catalogue
    // lacks stays.
    applicaMateriali(*wps, 1, {"MB1", "MB2", "MB3"}, {true, false, true});
    EXPECT_EQ(wps->id_MB_mediatore_1, (std::vector<std::string>{"XX", "MB1"}));
    EXPECT_EQ(messaggi.numeroMessaggi(), 1u);
    // Emptied so that the count after the next call covers that call alone.
    messaggi.svuota();
    wps->id_MB_mediatore_1 = {"MB1"};
    applicaMateriali(*wps, 1, {"MB1", "MB2", "MB3"}, {true, true, true});
    // MB1 was already on the side and stays there once; a ticked row that is already present is
    // not added again.
    EXPECT_EQ(wps->id_MB_mediatore_1, (std::vector<std::string>{"MB1", "MB2"}));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_NE(messaggi.getTesto(0).find(traduci("APPARTIENE_GRUPPO_DIVERSO")), std::string::npos);

    // Unticking every row empties the side; the group test of a later row
    // sees the removals before it.
    applicaMateriali(*wps, 1, {"MB1", "MB2", "MB3"}, {false, false, true});
    EXPECT_EQ(wps->id_MB_mediatore_1, (std::vector<std::string>{"MB3"}));
    // MB3 was accepted because MB1 had gone before its row was handled, and the side then takes
    // its group.
    EXPECT_EQ(wps->parametri.tipoMateriale1, "1.2");
    EXPECT_TRUE(wps->id_MB_mediatore_2.empty()) << "the other side is untouched";
}

// ---------------------------------------------------------------- passes

TEST_F(DecisioniWPS, ControlloDeiRange) {
    struct Caso {
        const char* testo;
        bool passa;
    };
    // With a dash, one readable side is enough, as in "10-x" and "x-10", and "abc-" passes with
    // nothing after the dash. Without a dash the whole text must be a number or empty.
    const Caso casi[] = {{"150", true},   {"150-200", true}, {"", true},     {"-5", true},
                         {"10-x", true},   {"x-10", true},    {"abc-", true}, {"abc", false},
                         {"12,5", true},   {"1 2", false},    {"a-b", false},  {"1.2.3", false},
                         {"1.5.2-3", true}};
    for (const Caso& c : casi) EXPECT_EQ(rangeAccettabile(c.testo), c.passa) << c.testo;
    // A number past single precision is refused wherever it stands.
    const std::string nove41(41, '9');
    // Forty-one nines lie far above the largest float, about 3.4e38. Here the one-side rule does
    // not help: "10-" followed by them is refused although 10 is readable.
    for (const std::string& testo : {nove41, "-" + nove41, "10-" + nove41, nove41 + "-10", "x-" + nove41})
        EXPECT_FALSE(rangeAccettabile(testo)) << testo;
    // This is the largest finite float written out in full, so the limit itself is still accepted.
    EXPECT_TRUE(rangeAccettabile("150-340282346638528859811704183484516925440"));
    // The result is the position of the first wrong text among the three, counted from 0, or -1 if
    // none is wrong. With "150", "x", "y" it is 1, and the third is not reported.
    EXPECT_EQ(primoRangeErrato("150", "25", "300"), -1);
    EXPECT_EQ(primoRangeErrato("abc", "x", "y"), 0);
    EXPECT_EQ(primoRangeErrato("150", "x", "y"), 1);
    EXPECT_EQ(primoRangeErrato("150", "25", "y"), 2);
}

TEST_F(DecisioniWPS, PassataComposta) {
    VociPassata voci;
    voci.nome = "1";
    voci.processo = "135";
    voci.modo = traduci("manual");
    voci.idFilo = "7";
    voci.idGas = "3";
    voci.corrente = traduci("DC_EP");
    voci.amper = "150-200";
    voci.volt = "25-28";
    voci.speed = "300";
    const Passata p = componiPassata(voci);
    EXPECT_EQ(p.tecnologia287, "135");
    EXPECT_EQ(p.id_matApp, "7");
    // The expected value comes from the same calculation, so this checks which texts are passed on
    // and in what order, not the formula.
    EXPECT_EQ(p.appTermico, calcolaAppTermico("135", "150-200", "25-28", "300"));
    // Without this, two empty results would satisfy the comparison above.
    EXPECT_FALSE(p.appTermico.empty());

    voci.amper = "150,5-200";
    voci.volt = "24,5";
    const Passata virgola = componiPassata(voci);
    // Commas become points in the stored ranges, and the heat input must equal the one worked out
    // from the converted texts.
    EXPECT_EQ(virgola.amperRange, "150.5-200");
    EXPECT_EQ(virgola.voltRange, "24.5");
    EXPECT_EQ(virgola.appTermico, calcolaAppTermico("135", "150.5-200", "24.5", "300"));
}

TEST_F(DecisioniWPS, RigaEGrigliaDellePassate) {
    MatApp* m = filo("7", "MA1");
    m->setNome("G3Si1");
    core.listaGas = nullptr;
    ListaGas gas(&core);
    Gas* argon = new Gas(&gas);
    argon->Id = "3";
    argon->setNome("Argon");
    gas.gas.push_back(argon);

    std::unique_ptr<Passata> elettrodo = passata("1", "111");
    elettrodo->id_matApp = "7";
    elettrodo->id_gas = "3";
    // Cell 3 is the filler's name and cell 4 the gas's name, both looked up from the ids in the
    // pass. The last argument decides whether the process may hide the gas; the pass keeps its gas
    // id either way.
    std::vector<std::string> celle = cellePassata(*elettrodo, fili.get(), &gas, true);
    ASSERT_EQ(celle.size(), 10u);
    EXPECT_EQ(celle[3], "G3Si1");
    EXPECT_EQ(celle[4], "") << "process 111 works without gas";
    EXPECT_EQ(cellePassata(*elettrodo, fili.get(), &gas, false)[4], "Argon") << "the WPQR shows it";
    elettrodo->id_matApp = "99";
    EXPECT_EQ(cellePassata(*elettrodo, fili.get(), &gas, true)[3], "") << "no live filler of that Id";

    const std::vector<std::string> processi = tabelle->processi.codici();
    const std::vector<std::string> modi = {traduci("manual"), traduci("parz_mecan"), "MA"};
    // The id "7" is there twice so that the test can tell a first match from a last one.
    const std::vector<std::string> fili_ = {"5", "7", "7"};
    const std::vector<std::string> gas_ = {"3"};
    const std::vector<std::string> correnti = {"DC+"};
    elettrodo->id_matApp = "7";
    StatoRigaPassata s = statoRigaPassata(elettrodo.get(), processi, modi, fili_, gas_, correnti, true);
    EXPECT_EQ(s.processo, 0);
    EXPECT_EQ(s.modo, 2);
    EXPECT_EQ(s.filo, 2) << "the last item that matches";
    // An optional bool, so this checks both that there is an answer and that it is false. With the
    // last argument false, as further down, there is no answer at all.
    EXPECT_EQ(s.gasAbilitato, false);
    EXPECT_EQ(s.gas, -1);
    EXPECT_EQ(s.corrente, 0);
    EXPECT_EQ(s.apporto, elettrodo->getAppTermico());

    std::unique_ptr<Passata> mag = passata("2", "135");
    mag->id_gas = "3";
    mag->tipo = "altra lingua";
    s = statoRigaPassata(mag.get(), processi, modi, fili_, gas_, correnti, true);
    EXPECT_EQ(s.gasAbilitato, true);
    EXPECT_EQ(s.gas, 0);
    EXPECT_EQ(s.modo, -1) << "a mode stored under another language";

    // No pass means the empty row for a new one: nothing selected, empty texts, gas open.
    s = statoRigaPassata(nullptr, processi, modi, fili_, gas_, correnti, true);
    EXPECT_EQ(s.processo, -1);
    EXPECT_EQ(s.amper, "");
    EXPECT_EQ(s.gasAbilitato, true) << "a new pass may use gas";
    EXPECT_FALSE(statoRigaPassata(elettrodo.get(), processi, modi, fili_, gas_, correnti, false)
                     .gasAbilitato.has_value());
    // No process chosen yet counts as one that may use gas, which agrees with the empty row above.
    EXPECT_TRUE(gasPerProcesso(""));
    EXPECT_TRUE(gasPerProcesso("135"));
    EXPECT_FALSE(gasPerProcesso("111"));
}

// ---------------------------------------------------------------- questions, report, plan

TEST_F(DecisioniWPS, DomandeEReport) {
    EXPECT_EQ(domandaEliminaPassata(*lingua).titolo, traduci("Conferma eliminazione"));
    EXPECT_EQ(domandaEliminaPassata(*lingua).testo,
              traduci("CANC_PASSATA") + "?\n " + traduci("OPERAZIONE_IRREVERS"));
    EXPECT_EQ(domandaEliminaControllo(*lingua).testo,
              traduci("CANC_CONTROLLO") + "?\n " + traduci("OPERAZIONE_IRREVERS"));

    reportGenerale report(&core);
    // The file name is appended directly, so cartella() has to end with its separator. The
    // preliminary flag is read at the time of the call and changes only the file name.
    EXPECT_EQ(percorsoReportWps(*wps, report), wps->cartella() + "ReportWPS.pdf");
    wps->preliminare = true;
    EXPECT_EQ(percorsoReportWps(*wps, report), wps->cartella() + "ReportpWPS.pdf");
}

TEST_F(DecisioniWPS, RigheDelPianoCND) {
    // A new WPS: one visual control at 100 % in each class.
    for (int classe = 1; classe <= 4; ++classe)
        EXPECT_EQ(righePianoCND(*wps->piano(classe)),
                  (std::vector<std::vector<std::string>>{{traduci("TIPO_CONTR_VISIVO"), "100"}}));
    // No type is set on this control, so its row shows the "non definito" text. The percentage is
    // shown as stored, even when negative.
    auto c = std::make_unique<Controllo>();
    c->percentuale = -5;
    wps->controlliEXC3.push_back(std::move(c));
    // The new control comes after the one already in the plan, hence back().
    EXPECT_EQ(righePianoCND(wps->controlliEXC3).back(),
              (std::vector<std::string>{traduci("non definito"), "-5"}));
    const std::vector<std::string> voci = vociTipoControllo();
    ASSERT_EQ(voci.size(), 6u);
    EXPECT_EQ(voci[2], traduci("TIPO_CONTR_RAGGIX"));
}

// ---------------------------------------------------------------- drawing

TEST_F(DecisioniWPS, DisegnoDaAprire) {
    prova::scriviFile(wps->cartella() + "a.jpg", "jpeg");
    prova::scriviFile(wps->cartella() + "vuoto.jpg", "");
    prova::scriviFile(zuvidiVA() + "/fuori.jpg", "jpeg");
    // The link stands inside the WPS folder but leads outside it. Fatal if it cannot be made,
    // since a missing link would be refused for the wrong reason and the test would still pass.
    ASSERT_EQ(symlink((zuvidiVA() + "/fuori.jpg").c_str(), (wps->cartella() + "link.jpg").c_str()), 0);
    EXPECT_EQ(disegnoDaAprire(wps->cartella(), "a.jpg"), wps->cartella() + "a.jpg");
    // Every refusal is the same empty path, whether the name is empty, the file is missing or has
    // no content, or the path leads out of the folder.
    for (const char* rifiutato : {"", "vuoto.jpg", "manca.jpg", "../fuori.jpg", "..", "tmp", "link.jpg"})
        EXPECT_EQ(disegnoDaAprire(wps->cartella(), rifiutato), "") << rifiutato;
}

TEST_F(DecisioniWPS, CaricaDisegno) {
    const std::string sorgenti = tmp.sotto("immagini");
    creaCartelle(sorgenti);
    prova::scriviFile(sorgenti + "/a.jpg", "primo");
    prova::scriviFile(sorgenti + "/b.jpg", "secondo");

    // An empty source path means that no file was chosen; it has a result of its own, apart from
    // the failures.
    EXPECT_EQ(caricaDisegno(*wps, "", file), EsitoDisegno::annullato);
    ASSERT_EQ(caricaDisegno(*wps, sorgenti + "/a.jpg", file), EsitoDisegno::caricato);
    EXPECT_EQ(wps->getDisegno(), "a.jpg");
    EXPECT_EQ(prova::leggiFile(wps->cartella() + "a.jpg"), "primo");

    // The same name again replaces it; the first copy is set aside.
    prova::scriviFile(sorgenti + "/a.jpg", "primo, rifatto");
    // A clash with the drawing in use is a replacement, not a refusal, so nomeEsistente is kept
    // for names held by other files.
    ASSERT_EQ(caricaDisegno(*wps, sorgenti + "/a.jpg", file), EsitoDisegno::caricato);
    EXPECT_EQ(prova::leggiFile(wps->cartella() + "a.jpg"), "primo, rifatto");
    EXPECT_EQ(prova::leggiFile(wps->cartella() + "a_deleted.jpg"), "primo");

    // A name another file of the WPS already has is refused: the drawing in
    // use stays where it is.
    prova::scriviFile(wps->cartellaTmp() + "b.jpg", "in attesa");
    // b.jpg exists only in the temporary folder of the WPS, so the search for a clash has to cover
    // that folder as well as the main one.
    EXPECT_EQ(caricaDisegno(*wps, sorgenti + "/b.jpg", file), EsitoDisegno::nomeEsistente);
    EXPECT_EQ(wps->getDisegno(), "a.jpg");
    EXPECT_EQ(prova::leggiFile(wps->cartella() + "a.jpg"), "primo, rifatto");

    // A copy that fails leaves the drawing in use too.
    EXPECT_EQ(caricaDisegno(*wps, sorgenti + "/manca.jpg", file), EsitoDisegno::copiaFallita);
    // The source manca.jpg was never written, which is what makes the copy fail. The stored name
    // may change only after a good copy, or the WPS would point to a file it does not have.
    EXPECT_EQ(wps->getDisegno(), "a.jpg");
    EXPECT_EQ(prova::leggiFile(wps->cartella() + "a.jpg"), "primo, rifatto");

    // Another name: copied in, and only then the old one goes aside.
    prova::scriviFile(sorgenti + "/c.jpg", "terzo");
    ASSERT_EQ(caricaDisegno(*wps, sorgenti + "/c.jpg", file), EsitoDisegno::caricato);
    EXPECT_EQ(wps->getDisegno(), "c.jpg");
    EXPECT_EQ(prova::leggiFile(wps->cartella() + "c.jpg"), "terzo");
    // The name a_deleted.jpg is already taken by the earlier replacement, so the test asks only
    // that the old drawing is gone from its own name, not where it went.
    EXPECT_FALSE(prova::esiste(wps->cartella() + "a.jpg"));
}


// Every key the WPS windows show has its Italian text.
TEST_F(DecisioniWPS, TestiItalianiDelleFinestre) {
    // Keys are compared character by character, so their spelling, case and spaces must stay
    // exactly as in the language files: "Tipo" and "tipo" are two keys.
    const char* const chiavi[] = {
        "CATALOGO_WPS", "CATALOGO_WPQR", "Home", "Salva lista WPS", "Aggiungi WPS", "Elimina WPS",
        "Duplica WPS", "STAMPA_REPORT_WPS", "ERRORE", "LISTA_WPS_CONTIENE_PROC_NON_COMPL_PASSATE",
        "Conferma eliminazione", "CANC_WPS", "OPERAZIONE_IRREVERS", "DE_IMP_PDF", "Errore", "TECNICA",
        "PASSATE", "PIANI_CND", "nome", "dataRilascio", "num ult.Revisione", "data ult.Revisione",
        "file disegno", "CARICA", "VEDI", "preliminare", "WPQR_supporto", "nome wpqr",
        "DATA_NON_ACCETTABILE", "ESISTE_GIA_IMG_RINOMINA_RIPROVA", "FILE_NON_COPIA_CORRET",
        "FILE_DISEGNO_NON_ESISTE_O_DANEGGIATO", "Tipo giunto", "dettaglio", "angolo_BCW_range", "Posizione",
        "preparazione: ", "QUAL_MAT_BASE", "QUAL_MAT_SALDATO", "Tipo", "Qualita",
        "Nessun materiale selezionato", "Materiale sconosciuto", "SPES_RANGE", "DIAM_RANGE", "DIAM_UGELLO",
        "CORDONE", "ST_OUT_RANGE", "portataGas(l/min)", "modo_trasfer", "TEMP_PRERISC", "TEMP_INTERPASS",
        "QUESTO_DATO_UN NUMERO", "DATO_ERRATTO_ANGOLO_BCW_UN_NUMERO", "MATERIALI_POSIZIONE", "descrizione",
        "PASS_SING_MULT", "UNICA", "MULTIPLA", "DATI_PASSATE", "Npass", "Processo", "tipo", "MatApp", "Gas",
        "tipoCorr", "A(range)", "V(range)", "Speed(mm/min)", "appTermico(kJ/mm)", "Agg Passata",
        "_*_CANC-cancellare,v-modificare", "wps_passata_DATO_INSER_ERRATO_ESEMPIO_a_v_s_RANGE",
        "CANC_PASSATA", "perc_contr_livelli_exc2,exc3,exc4", "contr_per_EXC1", "contr_per_EXC2",
        "contr_per_EXC3", "contr_per_EXC4", "CANC_CONTROLLO", "non definito"};
    std::vector<std::string> tutte(std::begin(chiavi), std::end(chiavi));
    // The list items supply their own keys by index, so an item added within these counts is
    // checked without touching the table above.
    for (int i = 0; i < numeroVociTipoGiunto; ++i) tutte.push_back(chiaveVoceTipoGiunto(i));
    for (int i = 0; i < numeroVociModo; ++i) tutte.push_back(chiaveVoceModo(i));
    for (int i = 0; i < numeroVociCorrente; ++i) tutte.push_back(chiaveVoceCorrente(i));
    // The entries of the installed Italian files.
    std::string voci;
    // The files are joined as raw text and not parsed; a key may stand in whichever of the three.
    for (const char* file : {"wps.ltsl", "report.ltsl", "saldatura.ltsl"})
        voci += prova::leggiFile(prova::cartellaEseguibile() + "/lingue/IT/" + file);
    for (const std::string& chiave : tutte) {
        // The closing quote is part of the search, so the key "Tipo" is not found merely because
        // "Tipo giunto" exists.
        EXPECT_NE(voci.find("codice=\"" + sostituisciTutto("&amp;", "&", chiave) + "\""), std::string::npos)
            << chiave;
        // A separate check: the key may be in a file and still have an empty text.
        EXPECT_FALSE(traduci(chiave).empty()) << chiave;
    }
}
}  // namespace
