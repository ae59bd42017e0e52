// EN ISO 15614-1 rules on the welding ranges: preheat, interpass, gas flow,
// positions, weld details, joint type, outside diameter, thickness and throat,
// with their range texts byte for byte (0xB0 degree sign, 0xA7 "§lb" breaks).

#include "support/ConNucleo.h"

#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "procedures/regole15614.h"
#include "welding/ParametriSaldatura.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Intervallo = ParametriSaldatura::Intervallo;

// Compares the welding data of a WPS, or of a single joint, with those of a WPQR, and checks the
// range texts that go with them. Neither document needs a catalogue or stock list here, as these
// rules read plain texts, flags and number pairs. A test sets the tested side through q() and the
// candidate through w(), then calls the rule. Values stay set from row to row within a test, so a
// loop has to assign each field its rule depends on.
class Regole15614Test : public prova::ConNucleo {
protected:
    void SetUp() override {
        ConNucleo::SetUp();
        wps = std::make_unique<WPS>(nullptr);
        wpqr = std::make_unique<WPQR>(nullptr);
    }

    ParametriSaldatura& w() { return wps->parametri; }
    // The WPQR holds its parameters by pointer, unlike the WPS, so this relies on the constructor
    // having created them.
    ParametriSaldatura& q() { return *wpqr->parametri; }

    regole15614 regole;
    std::unique_ptr<WPS> wps;
    std::unique_ptr<WPQR> wpqr;
};

// ---- Preheat, interpass temperature, gas flow ----

struct CasoTemperatura {
    const char* wps;
    const char* wpqr;
    bool coperto;
};

// The WPS must preheat at least as much as the test: 150 against 100 passes and 80 fails. An empty
// WPS value passes. An empty test value acts as 0, which is why "0" passes and "-10" does not.
TEST_F(Regole15614Test, PreriscaldoELimiteInferiore) {
    const std::vector<CasoTemperatura> casi = {
        {"150", "100", true}, {"100", "100", true}, {"80", "100", false},
        {"", "100", true},    {"0", "", true},      {"-10", "", false},
    };
    for (const auto& c : casi) {
        wps->preriscaldo = c.wps;
        wpqr->preriscaldo = c.wpqr;
        EXPECT_EQ(regole.coperturaPreriscaldo(*wps, *wpqr), c.coperto)
            << "WPS '" << c.wps << "' WPQR '" << c.wpqr << "'";
    }
}

// The tested value is the ceiling. Values compare as numbers, so "250.0" equals "250". An empty
// WPS value passes even against 300, while an empty test value acts as 0 and refuses 20.
TEST_F(Regole15614Test, InterpassEPortataGasSonoLimitiSuperiori) {
    const std::vector<CasoTemperatura> casi = {
        {"250", "250", true}, {"250.0", "250", true}, {"240", "250", true},
        {"260", "250", false}, {"20", "", false},     {"", "300", true},
        {"abc", "abc", true},
    };
    // Interpass and gas flow share the table, so a change to one rule alone shows up here as a
    // difference between them.
    for (const auto& c : casi) {
        wps->interpass = c.wps;
        wpqr->interpass = c.wpqr;
        wps->portataGas = c.wps;
        wpqr->portataGas = c.wpqr;
        EXPECT_EQ(regole.coperturaInterpass(*wps, *wpqr), c.coperto) << c.wps << " / " << c.wpqr;
        EXPECT_EQ(regole.coperturaPortataGas(*wps, *wpqr), c.coperto) << c.wps << " / " << c.wpqr;
    }
}

// A preheat not given reads "non definito", an interpass temperature
// "non definita", as the WPS says them; one typed as a word takes no unit,
// a number takes it once, before the words typed after it.
TEST_F(Regole15614Test, TestiDiPreriscaldoEInterpass) {
    EXPECT_EQ(regole.testoPreriscaldo(*wpqr), traduci("NON_DEFINITO"));
    EXPECT_EQ(regole.testoInterpass(*wpqr), traduci("NON_DEFINITA"));
    // Pins the wording itself, since the other expectations take it from traduci and would follow
    // a changed translation.
    EXPECT_EQ(traduci("NON_DEFINITA"), "non definita");
    // The literals are split after \xB0 because C is a hex digit: written in one piece, the escape
    // would swallow it. The unit goes right after the number, so "250 max" becomes 250, degree
    // sign and C, then "max", and a text that already has the unit is left alone.
    const struct {
        const char* testo;
        std::string preriscaldo, interpass;
    } casi[] = {
        {"  ", traduci("NON_DEFINITO"), traduci("NON_DEFINITA")},
        {"nessuno", "nessuno", "nessuno"},
        {"100", "100 \xB0" "C", "100 \xB0" "C"},
        {"250 max", "250 \xB0" "C max", "250 \xB0" "C max"},
        {"250 \xB0" "C", "250 \xB0" "C", "250 \xB0" "C"},
    };
    // The same text goes into both fields. The results differ only for the blank one, where the
    // translated words have different endings.
    for (const auto& c : casi) {
        wpqr->preriscaldo = c.testo;
        wpqr->interpass = c.testo;
        EXPECT_EQ(regole.testoPreriscaldo(*wpqr), c.preriscaldo) << c.testo;
        EXPECT_EQ(regole.testoInterpass(*wpqr), c.interpass) << c.testo;
    }
}

// ---- Positions ----

TEST_F(Regole15614Test, TuttePosizioniTrannePGeJL045) {
    // With this flag set the answer depends on the exclusions alone: PG and J-L045 fail, and an
    // empty WPS position passes.
    wpqr->perTuttePosizioni = true;
    q().posizione = "PA";  // not read for an all-positions test
    EXPECT_EQ(regole.testoPosizioni(*wpqr), "tutte le posizioni di saldatura tranne PG e J-L045");
    const std::vector<std::pair<const char*, bool>> casi = {
        {"PA", true}, {"PF", true}, {"PH", true}, {"H-L045", true},
        {"PG", false}, {"J-L045", false}, {"", true},
    };
    for (const auto& [posizione, coperta] : casi) {
        w().posizione = posizione;
        EXPECT_EQ(regole.coperturaPosizione(w(), *wpqr), coperta) << posizione;
    }
}

// Without the flag the tested position has to match exactly, letter case included, so "pa" fails
// against "PA". An empty WPS position is again open.
TEST_F(Regole15614Test, PosizioneSingolaCopreSoloSeStessa) {
    q().posizione = "PA";
    EXPECT_EQ(regole.testoPosizioni(*wpqr), "PA");
    const std::vector<std::pair<const char*, bool>> casi = {
        {"PA", true}, {"", true}, {"PF", false}, {"PG", false}, {"pa", false}};
    for (const auto& [posizione, coperta] : casi) {
        w().posizione = posizione;
        EXPECT_EQ(regole.coperturaPosizione(w(), *wpqr), coperta) << posizione;
    }
}

// ---- Weld details ----

TEST_F(Regole15614Test, DettagliEPassataUnicaOMultipla) {
    // The detail and the kind of run must both agree. The kind is "sl" or "ml", and the two do not
    // cover each other.
    struct Caso {
        const char* prova;
        const char* wps;
        const char* corsaProva;
        const char* corsaWps;
        bool coperto;
    };
    // The details are ranked: "ss nb" covers itself, "ss mb" and "bs"; "ss mb" covers "bs" but not
    // "ss nb"; "bs" does not cover "ss mb". A longer text counts for some pairs too, as "bs-da
    // ambedue i lati" under "ss nb" shows. An empty run kind on the WPS fails once a detail is
    // given.
    const std::vector<Caso> casi = {
        {"ss nb", "bs", "ml", "ml", true},
        {"ss nb", "ss mb", "ml", "ml", true},
        {"ss nb", "ss nb", "ml", "ml", true},
        {"ss nb", "bs-da ambedue i lati", "ml", "ml", true},
        {"ss nb-da un solo lato senza supporto", "ss mb", "ml", "ml", true},
        {"ss mb", "bs", "sl", "sl", true},
        {"ss mb", "ss nb", "sl", "sl", false},
        {"bs", "bs", "sl", "sl", true},
        {"bs", "ss mb", "sl", "sl", false},
        // Neither equal nor a listed pair.
        {"ss nb-da un solo lato senza supporto", "ss nb", "sl", "sl", false},
        {"bs", "bs", "sl", "ml", false},
        {"bs", "bs", "sl", "", false},
        {"", "", "", "", true},
        // No detail on the WPS: nothing to check, not even the run kind.
        {"bs", "", "sl", "ml", true},
    };
    for (const auto& c : casi) {
        q().dettaglio = c.prova;
        w().dettaglio = c.wps;
        wpqr->singolaMultipla = c.corsaProva;
        wps->singolaMultipla = c.corsaWps;
        EXPECT_EQ(regole.coperturaDettagli(*wps, *wpqr), c.coperto)
            << "WPQR '" << c.prova << "' " << c.corsaProva << ", WPS '" << c.wps << "' "
            << c.corsaWps;
    }
}

// ---- Joint type ----

struct CasoTipo {
    // The fields starting with tipoProva, forma1, forma2 and angoloProva describe the test, the
    // next three the candidate. "T" and "P" are the pipe and plate forms, as the range text prints
    // them.
    const char* tipoProva;
    const char* forma1;
    const char* forma2;
    float angoloProva;
    const char* tipoWps;
    // For a WPS the angle is checked only if both ends are given. A 0 at either end leaves it
    // open, so 45 with 0 passes where 45 with 90 fails.
    float angoloMin;
    float angoloMax;
    bool coperto;
};

// A BW test also covers FW, but not the reverse. It covers BCW only with pipe on both sides and an
// angle from 60 degrees: 60-90 passes and 45-90 fails. A BCW test at 45 covers 45 to 90, so 40-90
// and 50-95 fail, one at each end.
TEST_F(Regole15614Test, TipoGiuntoDellaWps) {
    const std::vector<CasoTipo> casi = {
        {"", "", "", 0, "", 0, 0, true},
        {"FW", "", "", 0, "", 0, 0, true},
        {"BW", "P", "P", 0, "BW", 0, 0, true},
        {"BW", "P", "P", 0, "FW", 0, 0, true},
        {"BW", "P", "P", 0, "BCW", 75, 75, false},
        {"BW", "P", "T", 0, "BCW", 75, 75, false},
        {"BW", "T", "T", 0, "BCW", 75, 75, true},
        {"BW", "T", "T", 0, "BCW", 60, 90, true},
        {"BW", "T", "T", 0, "BCW", 45, 90, false},
        {"BW", "T", "T", 0, "BCW", 0, 30, true},
        {"BW", "T", "T", 0, "BCW", 45, 0, true},
        {"FW", "", "", 0, "FW", 0, 0, true},
        {"FW", "", "", 0, "BW", 0, 0, false},
        {"FW", "T", "T", 0, "BCW", 75, 75, false},
        {"BCW", "", "", 45, "BCW", 45, 90, true},
        {"BCW", "", "", 45, "BCW", 40, 90, false},
        {"BCW", "", "", 45, "BCW", 50, 95, false},
        {"BCW", "", "", 45, "BCW", 0, 30, true},
        {"BCW", "", "", 0, "BCW", 0, 30, false},
        {"BCW", "", "", 45, "BW", 0, 0, false},
    };
    for (const auto& c : casi) {
        q().tipo = c.tipoProva;
        q().forma1 = c.forma1;
        q().forma2 = c.forma2;
        // The tested angle is a single value, held in the first element; the second stays 0.
        q().angoloBCW = Intervallo{c.angoloProva, 0};
        w().tipo = c.tipoWps;
        w().angoloBCW = Intervallo{c.angoloMin, c.angoloMax};
        EXPECT_EQ(regole.coperturaTipoGiunto(*wps, *wpqr), c.coperto)
            << c.tipoProva << " " << c.forma1 << c.forma2 << " " << c.angoloProva << " vs "
            << c.tipoWps << " " << c.angoloMin << "-" << c.angoloMax;
    }
}

// A joint has one angle, so the second element must not influence the answer: 60 with 10 passes.
// The limits are those of the WPS check, from 60 under a pipe BW test and from 45 to 90 under a
// BCW test at 45, and 0 still means not given.
TEST_F(Regole15614Test, TipoGiuntoDelGiuntoLeggeSoloIlPrimoAngolo) {
    const std::vector<CasoTipo> casi = {
        {"BW", "T", "T", 0, "BCW", 60, 10, true},
        {"BW", "T", "T", 0, "BCW", 59.9f, 90, false},
        {"BW", "T", "T", 0, "BCW", 0, 10, true},
        {"BW", "P", "T", 0, "BCW", 75, 0, false},
        {"BCW", "", "", 45, "BCW", 90, 0, true},
        {"BCW", "", "", 45, "BCW", 90.5f, 0, false},
        {"BCW", "", "", 45, "BCW", 44, 90, false},
        {"BCW", "", "", 45, "BCW", 0, 10, true},
        {"BW", "", "", 0, "FW", 0, 0, true},
        {"FW", "", "", 0, "BW", 0, 0, false},
        {"FW", "", "", 0, "", 0, 0, true},
    };
    for (const auto& c : casi) {
        q().tipo = c.tipoProva;
        q().forma1 = c.forma1;
        q().forma2 = c.forma2;
        q().angoloBCW = Intervallo{c.angoloProva, 0};
        // A new joint for each row, so only the type and angle assigned below can differ from the
        // defaults.
        ParametriSaldatura giunto;
        giunto.tipo = c.tipoWps;
        giunto.angoloBCW = Intervallo{c.angoloMin, c.angoloMax};
        EXPECT_EQ(regole.coperturaTipoGiuntoGiunto(giunto, *wpqr), c.coperto)
            << c.tipoProva << " vs joint " << c.tipoWps << " " << c.angoloMin;
    }
}

TEST_F(Regole15614Test, TestoTipiGiunto) {
    struct Caso {
        const char* tipo;
        const char* forma1;
        const char* forma2;
        const char* dettaglio;
        float angolo;
        std::string atteso;
    };
    // The BW text is put together from three parts. The detail lists what it covers, so "ss mb-da
    // un solo lato con supporto" gives "bs, ss mb" and an unlisted detail gives nothing. A plate
    // on either side widens FW from "tubi" to "piastre e tubi". The BCW part appears only with
    // pipe on both sides. An FW test prints just its name, and an empty type prints nothing.
    const std::vector<Caso> casi = {
        {"BW", "T", "T", "ss nb", 0, "BW: bs, ss mb, ss nb; FW: tubi; BCW: angolo maggiore di 60\xB0 "},
        {"BW", "P", "T", "", 0, "BW: FW: piastre e tubi; "},
        {"BW", "", "", "ml", 0, "BW: FW: tubi; "},
        {"BW", "P", "P", "ss mb-da un solo lato con supporto", 0, "BW: bs, ss mb; FW: piastre e tubi; "},
        {"BW", "T", "", "bs", 0, "BW: bs; FW: tubi; "},
        {"FW", "P", "P", "", 0, "FW"},
        {"BCW", "T", "T", "", 45, "BCW: angolo tra 45\xB0 e 90\xB0"},
        {"BCW", "", "", "", 0, "BCW: angolo tra 0\xB0 e 90\xB0"},
        {"", "P", "P", "bs", 0, ""},
    };
    for (const auto& c : casi) {
        q().tipo = c.tipo;
        q().forma1 = c.forma1;
        q().forma2 = c.forma2;
        q().dettaglio = c.dettaglio;
        q().angoloBCW = Intervallo{c.angolo, 0};
        EXPECT_EQ(regole.testoTipiGiunto(*wpqr), c.atteso) << c.tipo << " " << c.dettaglio;
    }
}

// ---- Outside diameter ----

// The range texts are printed in the WPQR document: decimal comma.
TEST_F(Regole15614Test, TestoDiametro) {
    struct Caso {
        const char* forma1;
        const char* forma2;
        float d1;
        float d2;
        std::string atteso;
    };
    // 0xF9 is the Latin-1 accented u. Two plates give this text whatever diameters are set, 20 and
    // 60 included.
    const std::string piastre =
        "pi\xF9 di 500 mm oppure se saldato in posizione PA o PC pi\xF9 di 150 mm";
    // Up to 25 mm the range runs from half to twice the diameter: 20 gives 10 to 40. Above that it
    // has no upper end and starts at half the diameter but not below 25, so 60 gives 30 while 40
    // gives 25 instead of 20. With two large pipes the smaller one counts: 60 and 114.3 give 30.
    // One small and one large pipe print both ranges, the small one first, whichever side it is
    // on.
    const std::vector<Caso> casi = {
        {"P", "P", 20, 60, piastre},
        {"P", "P", 0, 0, piastre},
        {"", "", 0, 0, "da 0 mm a 0 mm"},
        {"T", "T", 20, 20, "da 10 mm a 40 mm"},
        {"T", "T", 60, 114.3f, "da 30 mm"},
        {"T", "T", 40, 40, "da 25 mm"},
        {"T", "T", 20, 60, "D1 tra 10 mm e 40mm con D2 pi\xF9 di 30 mm"},
        {"T", "T", 60, 20, "D1 tra 10 mm e 40mm con D2 pi\xF9 di 30 mm"},
        {"T", "T", 25, 25, "da 12,5 mm a 50 mm"},
        {"T", "T", 25.5f, 25.5f, "da 25 mm"},
        {"P", "T", 12.7f, 12.7f, "da 6,35 mm a 25,4 mm"},
    };
    for (const auto& c : casi) {
        q().forma1 = c.forma1;
        q().forma2 = c.forma2;
        q().diametro1 = Intervallo{c.d1, 0};
        q().diametro2 = Intervallo{c.d2, 0};
        EXPECT_EQ(regole.testoDiametro(*wpqr), c.atteso) << c.d1 << " / " << c.d2;
    }
}

TEST_F(Regole15614Test, CoperturaDiametroPerLato) {
    struct Caso {
        const char* formaProva;
        float d;
        Intervallo candidato;
        const char* posizione;
        bool coperto;
    };
    // For a plate test the smallest diameter must exceed 500, or 150 in PA or PC. The limit is
    // strict, so 500-800 in PB fails. For a pipe test the ends are included: 25 allows 12.5 to 50,
    // and 30 starts at 25 because half of it is below that. A pipe candidate with upper value 0 is
    // judged on its lower value alone.
    const std::vector<Caso> casi = {
        {"", 0, {0, 0}, "", true},
        {"P", 0, {600, 800}, "PB", true},
        {"P", 0, {200, 300}, "PA", true},
        {"P", 0, {200, 300}, "PC", true},
        {"P", 0, {200, 300}, "PB", false},
        {"P", 0, {500, 800}, "PB", false},
        {"P", 0, {600, 0}, "PB", false},
        {"T", 30, {25, 0}, "", true},
        {"T", 30, {20, 40}, "", false},
        {"T", 30, {25, 25}, "", true},
        {"T", 25, {12.5f, 50}, "", true},
        {"T", 25, {12.4f, 50}, "", false},
        {"T", 25, {12.5f, 50.5f}, "", false},
        {"T", 25, {12.5f, 0}, "", true},
        {"T", 25.5f, {25, 1000}, "", true},
        {"T", 25.5f, {24.9f, 1000}, "", false},
    };
    for (const auto& c : casi) {
        // Both sides alike, so that the pairing does not matter here.
        q().forma1 = q().forma2 = c.formaProva;
        q().diametro1 = q().diametro2 = Intervallo{c.d, 0};
        w().forma1 = w().forma2 = "T";
        w().diametro1 = w().diametro2 = c.candidato;
        w().posizione = c.posizione;
        // With equal sides, swapping them must not change the answer, so the same expectation
        // holds for both orders.
        for (bool stessoOrdine : {true, false})
            EXPECT_EQ(regole.coperturaDiametro(w(), *wpqr, stessoOrdine), c.coperto)
                << c.formaProva << " " << c.d << " vs [" << c.candidato[0] << ", "
                << c.candidato[1] << "] " << c.posizione;
    }
}

// The tested pipes of 20 and 60 allow 10 to 40 on one side and 30 upwards on the other, which
// makes the order of the sides matter.
TEST_F(Regole15614Test, CoperturaDiametroLatoNonDatoEAccoppiamento) {
    q().forma1 = q().forma2 = "T";
    q().diametro1 = Intervallo{20, 0};
    q().diametro2 = Intervallo{60, 0};
    // Side 1 without form and diameter leaves the check open.
    w().forma2 = "T";
    w().diametro2 = Intervallo{1000, 2000};
    EXPECT_TRUE(regole.coperturaDiametro(w(), *wpqr, true));
    // The big pipe on the candidate's first side: only the crossed pairing fits.
    w().forma1 = "T";
    // In order, 40-80 goes beyond the 40 allowed for the small pipe. Crossed, it lies above 30 and
    // the 10-40 side fits 10 to 40 exactly.
    w().diametro1 = Intervallo{40, 80};
    w().diametro2 = Intervallo{10, 40};
    EXPECT_FALSE(regole.coperturaDiametro(w(), *wpqr, true));
    EXPECT_TRUE(regole.coperturaDiametro(w(), *wpqr, false));
}

// ---- Thickness and throat ----

struct CasoTestoSpessori {
    const char* tipo;
    const char* forme;  // forma1 and forma2, one character each
    float t1;
    float t2;
    float gola;
    // "sl" for a single run, "ml" for several. Another value, even "SL", yields "N.A" for the
    // whole text.
    const char* corsa;
    std::string atteso;
};

// Printed in the WPQR document: decimal comma.
TEST_F(Regole15614Test, TestoSpessori) {
    const std::string gola = "\xA7lbSpessore gola: ";
    const std::string multi = "\xA7lbSpessore gola: nessuna restrizione";
    // For a single-run butt weld 10 gives 5 to 13 (0.5 and 1.3 times) and 12.5 gives 6.25 to 13.75
    // (0.5 and 1.1 times); 2 starts at 1.4, which is 0.7 times. With several runs 10 gives 3 to
    // 20. Fillets take half to twice the thickness, 8 giving 4 to 16, but 40 gives 5 upwards. A
    // single-run throat of 5 gives 3.75 to 7.5; it is held to its exact value when both sides are
    // 40, though not with 40 and 20.
    const std::vector<CasoTestoSpessori> casi = {
        {"BW", "PP", 10, 10, 0, "sl",
         "BW e BCW(angolo>=60\xB0): con t1 5-13mm e t2 5-13mm\xA7lbFW: con t1 5-20mm e t2 5-20mm" +
             gola + "N.A."},
        {"BW", "PP", 10, 10, 0, "ml",
         "BW e BCW(angolo>=60\xB0): con t1 3-20mm e t2 3-20mm\xA7lbFW: con t1 5-20mm e t2 5-20mm" +
             multi},
        {"FW", "PP", 8, 8, 5, "sl", "\xA7lbFW: con t1 4-16mm e t2 4-16mm" + gola + "3,75-7,5mm"},
        {"FW", "PP", 40, 40, 10, "sl", "\xA7lbFW: con t1>=5mm e t2>=5mm" + gola + "uguale a 10mm"},
        {"FW", "PP", 40, 20, 10, "sl", "\xA7lbFW: con t1>=5mm e t2 10-40mm" + gola + "7,5-15mm"},
        {"BW", "TT", 120, 10, 0, "sl",
         " e t2 5-13mm\xA7lbFW: con t1>=5mm e t2 5-20mm" + gola + "N.A."},
        {"BW", "TT", 120, 10, 0, "ml",
         "BW: con t1 50-240mm e t2 3-20mm\xA7lbFW: con t1>=5mm e t2 5-20mm" + multi},
        {"BW", "PT", 12, 12.5f, 0, "sl",
         "BW: con t1 6-15,6mm e t2 6,25-13,75mm\xA7lbFW: con t1 6-24mm e t2 6,25-25mm" + gola +
             "N.A."},
        {"BW", "TT", 2, 3, 2, "sl",
         "BW: con t1 1,4-2,6mm e t2 2,1-3,9mm\xA7lbFW: con t1 1,4-4mm e t2 2,1-6mm" + gola +
             "1,5-3mm"},
        {"BW", "TT", 2, 3, 2, "ml",
         "BW: con t1 1,4-4mm e t2 2,1-6mm\xA7lbFW: con t1 1,4-4mm e t2 2,1-6mm" + multi},
        {"BCW", "TT", 10, 10, 0, "sl", "\xA7lbFW: con t1 5-20mm e t2 5-20mm" + gola + "N.A."},
        // A run kind never chosen.
        {"BW", "PP", 10, 10, 0, "", "N.A"},
        {"FW", "PP", 10, 10, 4, "SL", "N.A"},
    };
    for (const auto& c : casi) {
        q().tipo = c.tipo;
        // Takes one character of the pair as a string, so "PT" puts a plate on side 1 and a pipe
        // on side 2.
        q().forma1 = std::string(1, c.forme[0]);
        q().forma2 = std::string(1, c.forme[1]);
        q().spessore1 = Intervallo{c.t1, 0};
        q().spessore2 = Intervallo{c.t2, 0};
        q().spessoreGola = Intervallo{c.gola, 0};
        wpqr->singolaMultipla = c.corsa;
        EXPECT_EQ(regole.testoSpessori(*wpqr), c.atteso)
            << c.tipo << " " << c.t1 << "/" << c.t2 << " '" << c.corsa << "'";
    }
}

// The throat part alone, without the leading break mark. For a single run, 4 gives 3 to 6, and
// several runs lift the restriction.
TEST_F(Regole15614Test, TestoSpessoreGolaWps) {
    q().tipo = "FW";
    q().spessore1 = q().spessore2 = Intervallo{10, 0};
    q().spessoreGola = Intervallo{4, 0};
    const std::vector<std::pair<const char*, std::string>> casi = {
        {"sl", "Spessore gola: 3-6mm"},
        {"ml", "Spessore gola: nessuna restrizione"},
        {"", "N.A"},
    };
    for (const auto& [corsa, atteso] : casi) {
        wpqr->singolaMultipla = corsa;
        EXPECT_EQ(regole.testoSpessoreGolaWps(*wpqr), atteso) << corsa;
    }
    // The loop ends with an empty run kind, so it has to be set again, otherwise the answer would
    // be "N.A" for that reason. With a single run and throat 0 the text keeps its heading and ends
    // in "N.A." with the final point.
    wpqr->singolaMultipla = "sl";
    q().spessoreGola = Intervallo{0, 0};
    EXPECT_EQ(regole.testoSpessoreGolaWps(*wpqr), "Spessore gola: N.A.");
}

// t is the tested thickness on both sides, and lato the candidate's lower and upper value, also
// used on both. An upper value of 0 means not given, so 5 with 0 passes where 5 with 13.1 would
// fail.
struct CasoSpessori {
    const char* tipo;
    float t;
    const char* corsaWps;
    Intervallo lato;
    bool coperto;
};

TEST_F(Regole15614Test, CoperturaSpessoriAiBordiDelleBande) {
    // The rows sit on the ends of the ranges and just outside them. For a single run, 100 gives 50
    // to 110, while 100.5 has no range and fails even for 60-100; with several runs it gives 50 to
    // 201. At 3 the lower end is 2.1, so 2.5 passes and 2 fails. A butt weld without a run kind
    // fails, but a fillet does not need one.
    const std::vector<CasoSpessori> casi = {
        // Butt weld, single run, t = 10: 5 to 13.
        {"BW", 10, "sl", {5, 13}, true},
        {"BW", 10, "sl", {5, 0}, true},
        {"BW", 10, "sl", {4.9f, 13}, false},
        {"BW", 10, "sl", {5, 13.1f}, false},
        // Single-run WPS on a range only the multi-run column gives.
        {"BW", 10, "sl", {3, 20}, false},
        {"BW", 10, "ml", {3, 20}, true},
        {"BW", 10, "ml", {2.9f, 20}, false},
        {"BW", 10, "ml", {3, 20.1f}, false},
        {"BW", 10, "", {5, 13}, false},
        {"BW", 12.5f, "sl", {6.25f, 13.75f}, true},
        {"BW", 12.5f, "sl", {6.2f, 13.75f}, false},
        {"BW", 100, "sl", {50, 110}, true},
        {"BW", 100.5f, "sl", {60, 100}, false},
        {"BW", 100.5f, "ml", {50, 201}, true},
        {"BW", 100.5f, "ml", {49.9f, 100}, false},
        {"BW", 3, "sl", {2.5f, 3.5f}, true},
        {"BW", 3, "sl", {2, 3.5f}, false},
        // Fillet weld.
        {"FW", 40, "sl", {5, 0}, true},
        {"FW", 40, "sl", {6, 200}, true},
        {"FW", 40, "sl", {4, 10}, false},
        {"FW", 20, "", {10, 40}, true},
        {"FW", 20, "", {9.9f, 40}, false},
        {"FW", 20, "", {10, 0}, true},
    };
    for (const auto& c : casi) {
        q().tipo = c.tipo;
        w().tipo = c.tipo;
        q().spessore1 = q().spessore2 = Intervallo{c.t, 0};
        w().spessore1 = w().spessore2 = c.lato;
        // A side counts as given only if it has form or thickness; the forms make sure that both
        // are really checked.
        w().forma1 = w().forma2 = "P";
        // The run kind is read from the WPS, as the choice of range depends on how the WPS welds;
        // the WPQR's own is left unset here.
        wps->singolaMultipla = c.corsaWps;
        for (bool stessoOrdine : {true, false})
            EXPECT_EQ(regole.coperturaSpessori(*wps, *wpqr, stessoOrdine), c.coperto)
                << c.tipo << " t " << c.t << " '" << c.corsaWps << "' [" << c.lato[0] << ", "
                << c.lato[1] << "]";
    }
}

// A tested throat of 4 allows 3 to 6, ends included, and only for a single-run WPS. Throat 0 means
// not given and passes, and with "ml" or no run kind the throat is not compared.
TEST_F(Regole15614Test, CoperturaSpessoriGolaDiPassataUnica) {
    q().tipo = w().tipo = "FW";
    q().spessore1 = q().spessore2 = Intervallo{10, 0};
    // Well inside the fillet range of 5 to 20 that 10 allows, so the throat alone decides the
    // result.
    w().spessore1 = w().spessore2 = Intervallo{10, 10};
    q().spessoreGola = Intervallo{4, 0};
    const std::vector<std::tuple<const char*, float, bool>> casi = {
        {"sl", 3, true}, {"sl", 6, true}, {"sl", 2.9f, false}, {"sl", 6.1f, false},
        {"sl", 0, true}, {"ml", 2, true}, {"", 10, true},
    };
    for (const auto& [corsa, gola, coperto] : casi) {
        wps->singolaMultipla = corsa;
        w().spessoreGola = Intervallo{gola, 0};
        EXPECT_EQ(regole.coperturaSpessori(*wps, *wpqr, true), coperto) << corsa << " " << gola;
    }
}

TEST_F(Regole15614Test, CoperturaSpessoriLatoNonDatoTipoEAccoppiamento) {
    q().tipo = "FW";
    q().spessore1 = q().spessore2 = Intervallo{10, 0};
    w().tipo = "BW";
    // Outside the 5 to 20 that a fillet test on 10 would allow, and of the wrong type as well. The
    // check still passes because side 1 is not given.
    w().spessore2 = Intervallo{100, 200};
    // A side without form and thickness leaves everything open, type included.
    EXPECT_TRUE(regole.coperturaSpessori(*wps, *wpqr, true));
    w().forma1 = "P";
    w().spessore1 = Intervallo{10, 10};
    w().spessore2 = Intervallo{10, 10};
    EXPECT_FALSE(regole.coperturaSpessori(*wps, *wpqr, true));  // FW never covers BW

    // From here the types agree and only the pairing is in question. With several runs, 10 allows
    // 3 to 20 and 30 allows 15 to 60. The candidate has 15-60 first and 3-20 second, which fits
    // only crossed.
    q().tipo = "BW";
    q().spessore1 = Intervallo{10, 0};
    q().spessore2 = Intervallo{30, 0};
    wps->singolaMultipla = "ml";
    w().spessore1 = Intervallo{15, 60};
    w().spessore2 = Intervallo{3, 20};
    EXPECT_FALSE(regole.coperturaSpessori(*wps, *wpqr, true));
    EXPECT_TRUE(regole.coperturaSpessori(*wps, *wpqr, false));
}

TEST_F(Regole15614Test, CoperturaSpessoriGiunto) {
    struct Caso {
        const char* tipoProva;
        float t;
        const char* tipoGiunto;
        float j1;
        float j2;
        bool coperto;
    };
    // With no run kind the wider of the two ranges applies: 10 is beyond the 7.8 of a single run
    // but within the 12 of several, so it passes, and 13 fails. 120 gives 50 to 240. A fillet test
    // on 40 has no upper end, so 500 passes, while 4 is below its minimum of 5. The type still has
    // to fit, so an FW test refuses a BW joint.
    const std::vector<Caso> casi = {
        // Single run 3 to 7.8, multi run 3 to 12: a joint has no run kind.
        {"BW", 6, "BW", 10, 10, true},
        {"BW", 6, "BW", 7, 12, true},
        {"BW", 6, "BW", 13, 10, false},
        {"BW", 6, "BW", 2.9f, 10, false},
        {"BW", 120, "BW", 50, 240, true},
        {"FW", 40, "FW", 5, 500, true},
        {"FW", 40, "FW", 4, 10, false},
        {"FW", 10, "BW", 10, 10, false},
    };
    for (const auto& c : casi) {
        q().tipo = c.tipoProva;
        q().spessore1 = q().spessore2 = Intervallo{c.t, 0};
        ParametriSaldatura giunto;
        giunto.tipo = c.tipoGiunto;
        giunto.forma1 = giunto.forma2 = "P";
        // The second element of a joint's thickness is not read.
        giunto.spessore1 = Intervallo{c.j1, 999};
        giunto.spessore2 = Intervallo{c.j2, 999};
        EXPECT_EQ(regole.coperturaSpessoriGiunto(giunto, *wpqr, true), c.coperto)
            << c.tipoProva << " " << c.t << " vs " << c.j1 << "/" << c.j2;
    }

    // Pairing, and the open side.
    q().tipo = "BW";
    // The tested 6 allows 3 to 12 and the tested 40 allows 20 to 80, so the two sides are not
    // interchangeable.
    q().spessore1 = Intervallo{6, 0};
    q().spessore2 = Intervallo{40, 0};
    ParametriSaldatura giunto;
    giunto.tipo = "BW";
    // Only side 2 is filled at first, and the joint passes because side 1 has neither form nor
    // thickness.
    giunto.spessore2 = Intervallo{70, 0};
    giunto.forma2 = "P";
    EXPECT_TRUE(regole.coperturaSpessoriGiunto(giunto, *wpqr, true));
    giunto.forma1 = "P";
    // With both sides given the ranges count: in order, 10 is within 3 to 12 and 70 within 20 to
    // 80. Crossed, 10 falls below 20 and 70 goes beyond 12.
    giunto.spessore1 = Intervallo{10, 0};
    EXPECT_TRUE(regole.coperturaSpessoriGiunto(giunto, *wpqr, true));
    EXPECT_FALSE(regole.coperturaSpessoriGiunto(giunto, *wpqr, false));
}

}  // namespace
