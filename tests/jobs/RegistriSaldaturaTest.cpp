// The rules of the production registers without a window: rows and their
// joints and controls, the welders common to several joints, the weld-date
// and control-date tests, and the writes with the WPS counters they move.

#include "jobs/ConCommessa.h"

#include "jobs/registriSaldatura.h"
#include "procedures/Controllo.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using prova::ConCommessa;

// Gives the tests three joints in two marks, all on one WPS and in execution class 2. Joint "1"
// exists in both marks, so a lookup by joint name alone would confuse a1 with b1.
class RegistriSaldaturaTest : public ConCommessa {
protected:
    void SetUp() override {
        // The base goes first, because the helpers that build the WPS, marks and joints below come
        // from it.
        ConCommessa::SetUp();
        w12 = nuovaWps("12");
        w12->nome = "W12";
        // Class 2 gets counter records for control types 0 (VT) and 2 (RT), and none for 3 (UT).
        // The tests rely on this gap to show that a UT control moves no counter.
        contatore(w12, 2, 0);
        contatore(w12, 2, 2);
        a = nuovaMarca("A");
        b = nuovaMarca("B");
        a1 = nuovoGiunto(a, "1");
        a2 = nuovoGiunto(a, "2");
        b1 = nuovoGiunto(b, "1");
        for (Giunto* g : {a1, a2, b1}) {
            g->setWps(w12);
            g->setClasseEsecuzione(2);
        }
    }
    // The joint welded on that day, counted.
    void salda(Giunto* g, const std::string& giorno) {
        // Goes through registraSaldatura rather than setData, so the WPS counters move along with
        // the date.
        registraSaldatura({g}, {nullptr, stringaInData(giorno), "", ""});
    }
    Controllo controllo(int tipo, const std::string& giorno, const std::string& esito = "Positivo") {
        Controllo c;
        c.tipoControllo = tipo;
        // An empty day becomes -1, the value that stands for no date in controls and joints alike.
        c.dataControllo = giorno.empty() ? -1 : stringaInData(giorno);
        c.esito = esito;
        return c;
    }
    // giuntiFatti and controlliFatti of the VT and RT records of class 2.
    std::vector<int> contatori() const {
        std::vector<int> v;
        // The plan is dereferenced unchecked, which holds because SetUp created records for class
        // 2. The result is flat, two numbers per record with VT before RT, so {2, 1, 2, 0} means
        // two joints done for both and one VT control.
        for (const auto& k : *w12->piano(2)) {
            v.push_back(k->giuntiFatti);
            v.push_back(k->controlliFatti);
        }
        return v;
    }

    WPS* w12 = nullptr;
    Marca* a = nullptr;
    Marca* b = nullptr;
    Giunto *a1 = nullptr, *a2 = nullptr, *b1 = nullptr;
};

TEST_F(RegistriSaldaturaTest, RowsMapToJointsAndControlsInJobOrder) {
    const std::vector<Giunto*> tutti = giuntiDellaCommessa(*commessa);
    ASSERT_EQ(tutti, (std::vector<Giunto*>{a1, a2, b1}));
    // Selected rows come back in job order, not click order: {2, 0} gives a1 then b1. A repeated
    // row counts once, and rows outside the list, such as 7 and -1 here, are dropped.
    const struct {
        std::vector<int> righe;
        std::vector<Giunto*> attesi;
    } casi[] = {
        {{2, 0}, {a1, b1}},
        {{1, 1, 7, -1}, {a2}},
        {{}, {}},
    };
    for (const auto& c : casi) EXPECT_EQ(giuntiDelleRighe(tutti, c.righe), c.attesi);

    // Namesakes in two marks ("1"): each row keeps its own joint.
    salda(a1, "05/03/2014");
    salda(b1, "06/03/2014");
    registraControllo(*a1, controllo(2, "07/03/2014"));
    // The index is zero-based and shown plus one, so 1 becomes "Num. 2". It has to be set before
    // the next registration, which would make back() the VT control.
    a1->controlli.back()->indiceVerbale = 1;
    // A visual control does not belong in this register: four controls exist at the end, but three
    // rows are expected.
    registraControllo(*a1, controllo(0, "07/03/2014"));
    registraControllo(*b1, controllo(3, "08/03/2014"));
    // With 2 passed to celleControlloCND below, index 5 is past the end and its cell stays blank,
    // while repair index 0 still shows "Num. 1".
    b1->controlli.back()->indiceVerbale = 5;
    b1->controlli.back()->indiceVerbaleRiparazione = 0;
    // A control without a method still gets a row, with the joint and WPS cells filled and the
    // rest blank.
    b1->controlli.push_back(std::make_unique<Controllo>());  // no method
    const std::vector<RigaControlloCND> righe = righeControlliCND(*commessa);
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].giunto, a1);
    EXPECT_EQ(righe[1].giunto, b1);
    EXPECT_EQ(righe[2].controllo, b1->controlli.back().get());
    const std::vector<std::vector<std::string>> celle = {
        {"1_A", "W12 EXC2", "RT", "", "07/03/2014", "Positivo", "", "Num. 2", "", "", ""},
        {"1_B", "W12 EXC2", "UT", "", "08/03/2014", "Positivo", "", "", "", "", "Num. 1"},
        {"1_B", "W12 EXC2", "", "", "", "", "", "", "", "", ""},
    };
    for (std::size_t i = 0; i < righe.size(); ++i) EXPECT_EQ(celleControlloCND(righe[i], 2), celle[i]) << i;
}

TEST_F(RegistriSaldaturaTest, TheVisualControlShownIsTheOneReplaced) {
    salda(a1, "05/03/2014");
    auto primo = std::make_unique<Controllo>(controllo(0, "06/03/2014", "Negativo"));
    auto secondo = std::make_unique<Controllo>(controllo(0, "09/03/2014", "Positivo"));
    // Taken before the move; moving a unique_ptr hands over ownership but leaves the object at the
    // same address, so the pointer stays good for the comparisons.
    Controllo* vecchio = primo.get();
    // Pushed directly, since registraControllo would replace the first visual control instead of
    // leaving two. With two present, the first is the one shown, even though the second has a
    // later date.
    a1->controlli.push_back(std::move(primo));
    a1->controlli.push_back(std::move(secondo));
    EXPECT_EQ(controlloVisivo(*a1), vecchio);
    EXPECT_EQ(rigaControlloVT(*a1)[5], "Negativo");

    registraControllo(*a1, controllo(0, "10/03/2014", "Positivo"));
    // Same address with a new date: the replacement overwrites the existing object, so pointers to
    // it remain usable.
    EXPECT_EQ(controlloVisivo(*a1), vecchio);
    EXPECT_EQ(rigaControlloVT(*a1)[4], "10/03/2014");
    // A joint without a visual control still has its row, with the method filled in and the
    // control's own cells blank.
    EXPECT_EQ(rigaControlloVT(*a2), (std::vector<std::string>{"2_A", "W12 EXC2", "VT", "", "", "", "", "", ""}));
}

TEST_F(RegistriSaldaturaTest, CommonWeldersAreEmployeesNotNames) {
    Dipendente* rossi1 = nuovoDipendente();
    Dipendente* rossi2 = nuovoDipendente();
    Dipendente* bianchi = nuovoDipendente();
    for (Dipendente* d : {rossi1, rossi2}) {
        d->setCognome("Rossi");
        d->setNome("Mario");
    }
    bianchi->setCognome("Bianchi");
    WPS* w13 = nuovaWps("13");
    // The two lists share bianchi alone. Comparing names would also match rossi1 with rossi2, who
    // are both Mario Rossi.
    for (Dipendente* d : {bianchi, rossi1}) w12->saldatoriQualificati->dipendenti.push_back(d);
    for (Dipendente* d : {rossi2, bianchi}) w13->saldatoriQualificati->dipendenti.push_back(d);
    // A joint without a WPS has no qualified welders, so it empties the common list whether it
    // comes first or last.
    Giunto* senzaWps = nuovoGiunto(b, "3");
    b1->setWps(w13);

    const struct {
        std::vector<Giunto*> giunti;
        std::vector<Dipendente*> attesi;
    } casi[] = {
        {{a1}, {bianchi, rossi1}},
        {{a1, a2}, {bianchi, rossi1}},
        // The namesake qualified for the other WPS is another employee.
        {{a1, b1}, {bianchi}},
        {{b1, a1}, {bianchi}},
        {{a1, senzaWps}, {}},
        {{senzaWps, a1}, {}},
        {{}, {}},
    };
    for (const auto& c : casi) EXPECT_EQ(saldatoriComuni(c.giunti), c.attesi);
}

TEST_F(RegistriSaldaturaTest, TheWeldDateBoxIsCheckedBeforeAnythingIsWritten) {
    // Sets up the three situations the cases need: a1 welded with a dated control, a2 welded
    // without controls, b1 not welded.
    salda(a1, "05/03/2014");
    registraControllo(*a1, controllo(0, "08/03/2014"));
    salda(a2, "05/03/2014");
    using V = VerificaSaldatura;
    const struct {
        std::string testo;
        std::vector<Giunto*> giunti;
        V::Esito esito;
        // Joints in the list that already have a weld date. It stays 0 when the text is no valid
        // date, even though a2 has one.
        int conData;
        // The joints whose controls stand in the way: dated before the new weld day, or dated at
        // all when the box is emptied. An emptied box asks for confirmation if there are weld
        // dates but no such controls.
        std::vector<Giunto*> rifiutati;
    } casi[] = {
        {"07/03/2014", {a1, b1}, V::valida, 1, {}},
        // The day of the control itself passes, the day after does not.
        {"08/03/2014", {a1}, V::valida, 1, {}},
        {"09/03/2014", {a2, a1}, V::controlliPrecedenti, 2, {a1}},
        {"", {b1}, V::vuota, 0, {}},
        {"", {a2, b1}, V::daConfermare, 1, {}},
        {"", {a2, a1}, V::controlliDatati, 2, {a1}},
        {"31/02/2014", {a2}, V::nonValida, 0, {}},
        {"5/3", {a2}, V::nonValida, 0, {}},
        {"oggi", {a2}, V::nonValida, 0, {}},
    };
    for (const auto& c : casi) {
        const V v = verificaDataSaldatura(c.testo, c.giunti);
        EXPECT_EQ(v.esito, c.esito) << c.testo;
        EXPECT_EQ(v.conData, c.conData) << c.testo;
        EXPECT_EQ(v.rifiutati, c.rifiutati) << c.testo;
        // The parsed date is compared for accepted text alone; the round trip back to a string
        // shows that day and month were not swapped.
        if (c.esito == V::valida) {
            EXPECT_EQ(dataInStringa(v.data), c.testo);
        }
    }
}

TEST_F(RegistriSaldaturaTest, WeldDatesAndControlsMoveTheCountersOnce) {
    // The steps build on one another, so their order matters and each row gives the totals after
    // all steps so far. A counter moves when a date appears or disappears, not when it changes:
    // re-dating a1 leaves {2, 0, 2, 0}, and dating the undated RT control takes the last number
    // from 0 to 1.
    const struct {
        const char* passo;
        std::function<void()> azione;
        std::vector<int> contatori;  // VT done, VT controls, RT done, RT controls
    } passi[] = {
        {"first dates", [&] { registraSaldatura({a1, a2}, {nullptr, stringaInData("05/03/2014"), "L1", "n"}); },
         {2, 0, 2, 0}},
        {"another date", [&] { registraSaldatura({a1}, {nullptr, stringaInData("06/03/2014"), "", ""}); },
         {2, 0, 2, 0}},
        {"VT dated", [&] { registraControllo(*a1, controllo(0, "07/03/2014")); }, {2, 1, 2, 0}},
        {"VT replaced, still dated", [&] { registraControllo(*a1, controllo(0, "08/03/2014")); }, {2, 1, 2, 0}},
        {"RT undated", [&] { registraControllo(*a2, controllo(2, "")); }, {2, 1, 2, 0}},
        {"RT dated in place", [&] { registraControllo(*a2, controllo(2, "09/03/2014")); }, {2, 1, 2, 1}},
        {"UT appended, no plan", [&] { registraControllo(*a2, controllo(3, "09/03/2014")); }, {2, 1, 2, 1}},
        {"RT removed", [&] { EXPECT_TRUE(rimuoviControllo(*a2, a2->controlli.front().get())); }, {2, 1, 2, 0}},
        {"not its control", [&] { EXPECT_FALSE(rimuoviControllo(*a2, a1->controlli.front().get())); },
         {2, 1, 2, 0}},
        {"date cleared", [&] { registraSaldatura({a2}, {}); }, {1, 1, 1, 0}},
        {"joint removed", [&] { a1->annulla(); }, {0, 0, 0, 0}},
    };
    for (const auto& p : passi) {
        p.azione();
        EXPECT_EQ(contatori(), p.contatori) << p.passo;
    }
    // Clearing the weld date leaves the joint's controls alone: the UT control is still there, and
    // the RT one is gone because an earlier step removed it.
    EXPECT_FALSE(a2->saldato);
    EXPECT_EQ(a2->getData(), -1);
    ASSERT_EQ(a2->controlli.size(), 1u);
    EXPECT_EQ(a2->controlli[0]->tipoControllo, 3);
}

// The day at that hour, local time.
std::time_t alle(const std::string& giorno, int ora) {
    const std::time_t t = stringaInData(giorno);
    std::tm tm{};
    // Breaks the day into local fields so that the hour can change while the date stays.
    localtime_r(&t, &tm);
    tm.tm_hour = ora;
    tm.tm_min = 0;
    // Lets mktime work out whether daylight saving applies at the new hour, instead of keeping the
    // flag of the original time.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST_F(RegistriSaldaturaTest, ControlDaysAreComparedWithoutTheTimeOfDay) {
    // Welded at 17:00, so the control at 08:00 that day has a smaller timestamp yet must not count
    // as earlier. An undated control (-1) does count as earlier, so callers that accept missing
    // dates have to test for them separately.
    a1->setData(alle("05/03/2014", 17));
    const struct {
        std::time_t controllo;
        bool prima;
    } casi[] = {
        {alle("05/03/2014", 8), false},
        {alle("04/03/2014", 23), true},
        {alle("06/03/2014", 0), false},
        {-1, true},
    };
    for (const auto& c : casi) EXPECT_EQ(controlloPrimaDellaSaldatura(c.controllo, *a1), c.prima) << c.controllo;
    EXPECT_FALSE(controlloPrimaDellaSaldatura(-1, *a2));  // not welded: nothing to precede
    // A joint without a weld date is left out, so a2 does not appear.
    EXPECT_EQ(giuntiSaldatiDopo(stringaInData("04/03/2014"), {a1, a2}), std::vector<Giunto*>{a1});
    EXPECT_EQ(elencoNomi({a1, b1}), "1_A, \n1_B");
    const std::string casi2[] = {"", "05/03/2014"};
    // An empty box is acceptable, as it means no date; a day that does not exist is not.
    for (const std::string& t : casi2) EXPECT_TRUE(dataVuotaOValida(t)) << t;
    EXPECT_FALSE(dataVuotaOValida("32/01/2014"));
}

}  // namespace
