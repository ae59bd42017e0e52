// Loading add-on modules from dll/moduliAggiuntivi of the program folder.

#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/moduloAggiuntivo.h"
#include "platform/os/Sistema.h"

#include <string>
#include <vector>

namespace {

// Builds a throwaway program folder, fills it with prebuilt shared libraries under chosen names,
// and checks which of them caricaModuli turns into modules, and in what order. The fixture points
// a classTotale at that folder, so a test must place its files before it calls caricaModuli, then
// reads the outcome from t->moduli. The last test needs no folder and exercises the base class
// directly.
std::string moduloCompilato(const std::string& nome) {
    return prova::cartellaEseguibile() + "/moduliProva/" + nome + ".so";
}

class ModuliTest : public prova::ConDatiTemporanei {
protected:
    // caricaModuli takes no argument: percorsoProgramma is what steers it to the temporary folder,
    // so it has to be set before any load.
    void SetUp() override {
        prova::ConDatiTemporanei::SetUp();
        t = prova::finoAllUscita(new classTotale());
        programma = tmp.sotto("programma");
        t->percorsoProgramma = programma;
        moduli = programma + "/dll/moduliAggiuntivi";
    }
    // The empty file written first brings the destination's folders into being, "sotto" included;
    // the copy then has to replace it. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void copia(const std::string& nome, const std::string& destinazione) {
        prova::scriviFile(moduli + "/" + destinazione, "");
        ASSERT_TRUE(os::copiaFile(moduloCompilato(nome), moduli + "/" + destinazione, false));
    }
    // Names come from the loaded modules, not their files: b.so answers "secondo".
    std::vector<std::string> nomi() const {
        std::vector<std::string> risultato;
        for (moduloAggiuntivo* m : t->moduli) risultato.push_back(m->getNome());
        return risultato;
    }
    classTotale* t = nullptr;  // never freed, like the program's
    std::string programma;
    std::string moduli;
};

TEST_F(ModuliTest, NoFolderNoModules) {
    t->caricaModuli();
    EXPECT_TRUE(t->moduli.empty());
}

TEST_F(ModuliTest, LoadsInListingOrderDescendingIntoSubfolders) {
    copia("moduloSecondo", "b.so");
    copia("moduloPrimo", "sotto/a.so");
    t->caricaModuli();
    // "b.so" sorts before "sotto".
    EXPECT_EQ(nomi(), (std::vector<std::string>{"secondo", "primo"}));
    // The module from the subfolder, too, holds the classTotale that loaded it.
    EXPECT_EQ(t->moduli[1]->totale, t);
}

TEST_F(ModuliTest, SkipsWhatIsNotAnAddOn) {
    copia("moduloPrimo", "A.SO");               // extension compared exactly
    copia("moduloPrimo", "a.so.bak");           // extension is after the last dot
    copia("moduloSenzaFabbrica", "senza.so");   // no factory exported
    prova::scriviFile(moduli + "/rotto.so", "non una libreria");
    // Sorts after the rejected files, so its presence in the result shows that a bad library does
    // not end the scan.
    copia("moduloSecondo", "z.so");
    t->caricaModuli();
    EXPECT_EQ(nomi(), (std::vector<std::string>{"secondo"}));
}

TEST_F(ModuliTest, BaseClassDefaultsAndOverrides) {
    copia("moduloPrimo", "a.so");
    copia("moduloSecondo", "b.so");
    t->caricaModuli();
    ASSERT_EQ(t->moduli.size(), 2u);
    moduloAggiuntivo* primo = t->moduli[0];
    moduloAggiuntivo* secondo = t->moduli[1];
    primo->initialize();
    EXPECT_EQ(secondo->getDescrizione(), "Modulo aggiuntivo generico");
    EXPECT_EQ(secondo->getVersione(), "1.0");
    EXPECT_TRUE(secondo->getTesti1().empty());
    EXPECT_TRUE(secondo->creaReport("x", 1).empty());
    EXPECT_FALSE(secondo->haVoci1());
    EXPECT_FALSE(secondo->haVoci3());
    EXPECT_FALSE(primo->haVoci1());
    EXPECT_TRUE(primo->haVoci3());
    const std::vector<voceModulo> voci = primo->getVoci3();
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].testo1, "voce");
    // Rows may differ in length: two cells, then one.
    EXPECT_EQ(voci[0].tabella, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
}

TEST(moduloAggiuntivo, DefaultsOfTheBaseClass) {
    struct soloBase : moduloAggiuntivo {
        soloBase() : moduloAggiuntivo(nullptr) {}
    } m;
    EXPECT_EQ(m.getNome(), "moduloAggiuntivo");
    EXPECT_EQ(m.getDescrizione(), "Modulo aggiuntivo generico");
    EXPECT_EQ(m.getVersione(), "1.0");
    EXPECT_FALSE(m.haVoci14());
    // haVoci14 follows the list itself: false while empty, true after one entry.
    m.voci14.push_back(voceModulo());
    EXPECT_TRUE(m.haVoci14());
    EXPECT_EQ(m.getVoci14().size(), 1u);
}

}  // namespace
