// The closing question: the unsaved items' lines in the given order, then
// the warning; nothing to ask when all is saved.
#include "gui/ControlloChiusura.h"

#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks the text testoDomandaChiusura builds from a list of entries, each a text key with its
// unsaved flag. Every case gives the flags and the keys expected as lines; the expected question
// is put together from the same language lookup the function is handed, so the comparison is about
// choice, order and line breaks, not wording. A last step makes sure the keys have real texts.
class ControlloChiusuraTest : public prova::ConDatiTemporanei {
protected:
    gestoreMessaggi coda;
    std::string traduci(const std::string& c) const { return lingua().traduci(c); }
    // Being const, this method sees coda as const, hence the cast to pass its address on.
    const gestoreLingua& lingua() const {
        static gestoreLingua l(prova::cartellaEseguibile(), tmp.percorso(), &const_cast<gestoreMessaggi&>(coda), "IT");
        return l;
    }
};

}  // namespace

TEST_F(ControlloChiusuraTest, ComposesTheQuestionInTheListedOrder) {
    struct Caso {
        std::vector<bool> nonSalvati;
        std::vector<const char*> righe;
    };
    // Paired by index with nonSalvati below: keep both in the same order and length.
    const std::vector<const char*> chiavi = {"CHIUS_PR_ORG_NO_SALV", "CHIUS_PR_WPS_NO_SALV",
                                             "CHIUS_PR_COMMESSA_NO_SALV", "CHIUS_PR_Azioni_NO_SALV"};
    const std::vector<Caso> casi = {
        {{false, false, false, false}, {}},
        {{false, false, true, false}, {"CHIUS_PR_COMMESSA_NO_SALV"}},
        {{true, false, false, true}, {"CHIUS_PR_ORG_NO_SALV", "CHIUS_PR_Azioni_NO_SALV"}},
        {{true, true, true, true}, {"CHIUS_PR_ORG_NO_SALV", "CHIUS_PR_WPS_NO_SALV", "CHIUS_PR_COMMESSA_NO_SALV",
                                    "CHIUS_PR_Azioni_NO_SALV"}},
    };
    for (const Caso& caso : casi) {
        std::vector<VoceChiusura> voci;
        for (std::size_t i = 0; i < chiavi.size(); ++i) voci.push_back({chiavi[i], caso.nonSalvati[i]});
        std::string atteso;
        for (const char* r : caso.righe) atteso += traduci(r) + "\n";
        // With flags 1,0,0,1 the result is the ORG line, the Azioni line and the warning, with no
        // line break after it; with no flag set it stays empty.
        if (!atteso.empty()) atteso += traduci("CHIUS_PR_DATI_PERSI");
        EXPECT_EQ(testoDomandaChiusura(voci, lingua()), atteso);
    }
    // Every line has a text of its own in the installed files.
    for (const char* c : chiavi) EXPECT_NE(traduci(c), c);
    EXPECT_NE(traduci("CHIUS_PR_DATI_PERSI"), "CHIUS_PR_DATI_PERSI");
}
