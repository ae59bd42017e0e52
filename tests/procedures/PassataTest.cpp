// Heat input of a pass and the process tests of passes and WPSs.

#include "procedures/Passata.h"
#include "procedures/WPS.h"

#include <gtest/gtest.h>

namespace {

// Inputs are texts as a user may type them: a single value, a range with a dash, or something
// unusable. An empty expected text means no heat input.
struct CasoApporto {
    const char* processo;
    const char* corrente;
    const char* tensione;
    const char* velocita;
    const char* atteso;
};

class ApportoTermico : public ::testing::TestWithParam<CasoApporto> {};

TEST_P(ApportoTermico, TestoDaProcessoCorrenteTensioneVelocita) {
    const CasoApporto& c = GetParam();
    EXPECT_EQ(calcolaAppTermico(c.processo, c.corrente, c.tensione, c.velocita), c.atteso)
        << c.processo << " " << c.corrente << " A, " << c.tensione << " V, " << c.velocita
        << " mm/min";
}

// The lower end takes the lowest current and voltage with the highest speed, the upper end the
// opposite. For 180-220 A, 24-26 V and 280-320 mm/min, 0.8 * 24 * 180 * 60 / (1000 * 320) is
// 0.648, written 0.65, and 0.8 * 26 * 220 * 60 / (1000 * 280) is 0.98. Results round to two
// decimals without trailing zeros, so 0.80 is written 0.8.
INSTANTIATE_TEST_SUITE_P(
    Casi, ApportoTermico,
    ::testing::Values(
        // k * U * I * 60 / (1000 * v), k = 0.8 for MAG.
        CasoApporto{"135", "150-180", "24", "300", "0.58-0.69"},
        CasoApporto{"135", "200", "25", "300", "0.8"},
        CasoApporto{"135", "180-220", "24-26", "280-320", "0.65-0.98"},
        // Ranges written high to low give the same text.
        CasoApporto{"135", "200", "25", "300-250", "0.8-0.96"},
        CasoApporto{"135", "200", "25", "250-300", "0.8-0.96"},
        CasoApporto{"135", "220-180", "26-24", "320-280", "0.65-0.98"},
        // Different before rounding, equal after: still a range.
        CasoApporto{"135", "200-201", "25", "300", "0.8-0.8"},
        // A zero or empty lower current gives the upper value alone.
        CasoApporto{"135", "0-200", "25", "300", "0.8"},
        CasoApporto{"135", "200-", "25", "300", "0.8"},
        // No usable speed, no heat input.
        CasoApporto{"135", "200", "25", "0", ""},
        CasoApporto{"135", "200", "25", "", ""},
        CasoApporto{"135", "200", "25", "0-300", ""},
        CasoApporto{"135", "200", "25", "300-0", ""},
        CasoApporto{"135", "200", "25", "300-", ""},
        CasoApporto{"135", "200", "25", "1-2-3", ""},
        CasoApporto{"135", "abc", "25", "300", ""},
        // Other factors: TIG 0.6, submerged arc 1.0, plasma 0.6.
        CasoApporto{"141", "120", "12", "100", "0.52"},
        CasoApporto{"121", "500", "30", "400", "2.25"},
        CasoApporto{"15", "100", "20", "120", "0.6"},
        // A process without a factor has no heat input.
        CasoApporto{"999", "200", "25", "300", ""},
        CasoApporto{"", "200", "25", "300", ""},
        CasoApporto{" 135", "200", "25", "300", ""},
        CasoApporto{"135 ", "200", "25", "300", ""}));

TEST(Passata, NuovaPassataVuotaESvuota) {
    Passata p;
    // Joining the texts checks them together: a single one left non-empty makes the sum differ
    // from "".
    EXPECT_EQ(p.nome + p.tecnologia287 + p.tipo + p.id_matApp + p.id_gas + p.tipoCorrente +
                  p.amperRange + p.voltRange + p.speedRange + p.appTermico,
              "");
    p.nome = "1";
    p.tecnologia287 = "135";
    p.appTermico = "0.8";
    p.svuota();
    EXPECT_EQ(p.nome, "");
    EXPECT_EQ(p.tecnologia287, "");
    EXPECT_EQ(p.getAppTermico(), "");
}

// The heat input is a stored text, not worked out on reading. After changing process, current,
// voltage or speed, aggiornaAppTermico must be called, or getAppTermico goes on giving the old
// value.
TEST(Passata, ApportoSegueITestiSoloQuandoRicalcolato) {
    Passata p;
    p.tecnologia287 = "135";
    p.amperRange = "150-180";
    p.voltRange = "24";
    p.speedRange = "300";
    p.aggiornaAppTermico();
    EXPECT_EQ(p.getAppTermico(), "0.58-0.69");
    p.tecnologia287 = "999";
    EXPECT_EQ(p.getAppTermico(), "0.58-0.69");
    // Process 999 has no factor, so recalculating clears the old text instead of keeping it.
    p.aggiornaAppTermico();
    EXPECT_EQ(p.getAppTermico(), "");
}

TEST(Passata, UsaGasSoloConProcessiAProtezioneGassosa) {
    for (const char* codice : {"121", "125", "131", "135", "136", "138", "141", "142", "143", "145"}) {
        Passata p;
        p.tecnologia287 = codice;
        EXPECT_TRUE(p.usaGas()) << codice;
    }
    // Codes are compared whole, without trimming, so a space before or after 135 makes it unknown.
    // Process 15 has a heat input factor but does not count as using gas here.
    for (const char* codice : {"111", "114", "15", "311", "", " 135", "135 "}) {
        Passata p;
        p.tecnologia287 = codice;
        EXPECT_FALSE(p.usaGas()) << "'" << codice << "'";
    }
}

// The processes of the passes, one pass each, and whether the WPS then requires transfer mode,
// stick-out, nozzle diameter and gas flow.
struct CasoRichieste {
    std::vector<const char*> processi;
    bool modo, stickOut, ugello, portata;
};

// A field is required as soon as one pass needs it: 111 alone asks for nothing, but 111 with 131
// asks for all four because of the 131. A WPS without passes requires everything, while one whose
// only process is unknown, such as " 135", requires nothing.
TEST(WPSProcessi, CampiRichiestiDaiProcessiDellePassate) {
    const CasoRichieste casi[] = {
        {{}, true, true, true, true},
        {{"111"}, false, false, false, false},
        {{"111", "111"}, false, false, false, false},
        {{"141"}, false, false, true, true},
        {{"135"}, true, true, true, true},
        {{"121"}, false, true, true, true},
        {{"111", "131"}, true, true, true, true},
        {{"311", "145"}, false, false, true, true},
        {{" 135"}, false, false, false, false},
    };
    for (const CasoRichieste& c : casi) {
        // A new WPS for each case, so passes do not pile up from one row to the next; the null
        // argument is enough, as the answers checked here come from the passes.
        WPS w(nullptr);
        for (const char* processo : c.processi) {
            auto p = std::make_unique<Passata>();
            p->tecnologia287 = processo;
            // A unique_ptr cannot be copied, so the pass is moved into the WPS and p is null
            // afterwards.
            w.passate.push_back(std::move(p));
        }
        // Calling front on an empty vector is undefined, hence the fixed word. Only the first
        // process is shown, so a failure of 111 with 131 is labelled 111, like the rows with 111
        // alone.
        const std::string nome = c.processi.empty() ? "nessuna" : c.processi.front();
        EXPECT_EQ(w.richiedeModoTrasferimento(), c.modo) << nome;
        EXPECT_EQ(w.richiedeStickOut(), c.stickOut) << nome;
        EXPECT_EQ(w.richiedeDiametroUgello(), c.ugello) << nome;
        EXPECT_EQ(w.richiedePortataGas(), c.portata) << nome;
    }
}

}  // namespace
