// The control record: controls still owed by a plan entry, and the control
// types by index, code, old name and translated name.

#include "procedures/Controllo.h"

#include "support/ConNucleo.h"

#include <string>
#include <vector>

namespace {

// Checks how many controls a plan entry still owes, and how control types convert between index,
// code, old name and translated name. The arithmetic and the code lookup run as plain tests, while
// the tests that call traduci use this fixture and the core object its base sets up. Indices and
// codes are checked in both directions, with -1 standing for an unknown type.
class ControlloTest : public prova::ConNucleo {};

// The expected value is the ceiling of p percent of n + g, less c: the argument is added to
// giuntiFatti before the percentage applies. For p=100, n=3, g=2, c=1 that is 5 - 1 = 4.
TEST(ControlliRichiesti, TabellaDiCasi) {
    struct Caso {
        int p, n, g, c, atteso;
    };
    const std::vector<Caso> casi = {
        {10, 5, 0, 0, 1},      // ceiling of 0.5
        {10, 10, 0, 0, 1},     // exactly 1
        {10, 10, 0, 1, 0},
        {10, 5, 0, 2, -1},     // ceiling of -1.5: not clamped
        {100, 3, 2, 1, 4},
        {0, 7, 3, 5, -5},      // no percentage: minus the controls done
        {25, 0, 4, 0, 1},
        {5, 21, 0, 0, 2},      // 1.05
        {7, 100, 0, 7, 0},     // 7.00 whole despite binary fractions
        {33, 3, 0, 0, 1},      // 0.99
        {10, 0, 0, 0, 0},
    };
    for (const Caso& caso : casi) {
        Controllo piano;
        piano.percentuale = caso.p;
        piano.giuntiFatti = caso.g;
        piano.controlliFatti = caso.c;
        EXPECT_EQ(piano.controlliRichiesti(caso.n), caso.atteso)
            << "p=" << caso.p << " n=" << caso.n << " g=" << caso.g << " c=" << caso.c;
    }
}

// Index 0 is a real type (VT), so a new record must use -1, not 0, to mean that no type is set.
TEST_F(ControlloTest, UnRecordNuovo) {
    const Controllo c;
    EXPECT_EQ(c.tipoControllo, -1);
    EXPECT_EQ(c.controllore, nullptr);
    EXPECT_EQ(c.dataControllo, -1);
    EXPECT_EQ(c.dataRiparazione, -1);
    EXPECT_EQ(c.indiceVerbale, -1);
    EXPECT_EQ(c.indiceVerbaleRiparazione, -1);
    EXPECT_TRUE(c.esito.empty() && c.note.empty() && c.esitoRiparazione.empty());
    EXPECT_EQ(c.percentuale, 0);
    EXPECT_EQ(c.giuntiFatti, 0);
    EXPECT_EQ(c.controlliFatti, 0);
    EXPECT_FALSE(c.eseguito);
    EXPECT_EQ(c.getNomeTipo(), traduci("non definito"));
    EXPECT_EQ(c.getNomeTipo(), "non definito");
}

TEST_F(ControlloTest, TipiPerIndiceCodiceENome) {
    struct Tipo {
        int indice;
        std::string codice;
        std::string chiave;
    };
    const std::vector<Tipo> tipi = {
        {0, "VT", "TIPO_CONTR_VISIVO"},   {1, "PT", "TIPO_CONTR_LIQUIDI"},
        {2, "RT", "TIPO_CONTR_RAGGIX"},   {3, "UT", "TIPO_CONTR_ULTRA"},
        {4, "ET", "TIPO_CONTR_CORR_IND"}, {5, "MT", "TIPO_CONTR_PART_MAGN"},
        {-1, "", "non definito"},         {6, "", "non definito"},
        {-7, "", "non definito"},
    };
    for (const Tipo& t : tipi) {
        SCOPED_TRACE(t.indice);
        EXPECT_EQ(codiceTipoControllo(t.indice), t.codice);
        EXPECT_EQ(nomeTipoControllo(t.indice), traduci(t.chiave));
        if (!t.codice.empty()) {
            // If traduci handed the key back unchanged, the comparison with traduci above could
            // still pass; this one would not.
            EXPECT_NE(nomeTipoControllo(t.indice), t.chiave);  // the Italian text, not the key
        }
        Controllo c;
        c.tipoControllo = t.indice;
        EXPECT_EQ(c.getNomeTipo(), nomeTipoControllo(t.indice));
        // The unknown indices share the empty code, so only a type with a code can be mapped back
        // to its index.
        if (!t.codice.empty()) {
            EXPECT_EQ(tipoControlloDaCodice(t.codice), t.indice);
        }
    }
}

// Matching is exact: lower case, a leading or trailing space, a partial name and the translation
// key all give -1.
TEST(TipoControlloDaCodice, CodiciENomiVecchi) {
    const std::vector<std::pair<std::string, int>> casi = {
        {"VT", 0},           {"CONTR VISIVO", 0}, {"PT", 1},  {"CONTR LIQUIDI", 1},
        {"RT", 2},           {"CONTR RAGGIX", 2}, {"UT", 3},  {"CONTR ULTRA", 3},
        {"ET", 4},           {"MT", 5},           {"vt", -1}, {" VT", -1},
        {"VT ", -1},         {"", -1},            {"CONTR", -1}, {"contr visivo", -1},
        {"TIPO_CONTR_VISIVO", -1}, {"CONTR_VISIVO", -1},
    };
    for (const auto& [testo, atteso] : casi) {
        EXPECT_EQ(tipoControlloDaCodice(testo), atteso) << "'" << testo << "'";
    }
}

}  // namespace
