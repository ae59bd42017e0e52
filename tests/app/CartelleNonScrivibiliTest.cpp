// A data folder the user cannot write in (its rights taken away, a disk
// mounted read-only): the start says so, naming each folder, and goes on for
// the records to be read; every save then refused names the file it could
// not write.

#include "support/ConNucleoAvviato.h"
#include "support/Limiti.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CartelleNonScrivibiliTest : public prova::ConAvvioDelProgramma {
protected:
    void TearDown() override {
        scrivibili(true);
        prova::ConAvvioDelProgramma::TearDown();
    }
    // Every folder of the data folder, itself included, with or without the
    // right to write in it.
    void scrivibili(bool si) {
        if (!prova::esiste(dati())) return;
        const auto imposta = [si](const fs::path& cartella) {
            fs::permissions(cartella, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            si ? fs::perm_options::add : fs::perm_options::remove);
        };
        imposta(dati());
        for (const auto& voce : fs::recursive_directory_iterator(dati()))
            if (voce.is_directory() && !voce.is_symlink()) imposta(voce.path());
    }
    std::string archivio() const { return dati() + "/dati/Archivio"; }
};

TEST_F(CartelleNonScrivibiliTest, TheStartNamesEachFolderAndEveryRefusedSaveNamesItsFile) {
    // A first start with a gas and a job, then one that reads them.
    {
        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza());
        t->listaGas->nuovoGas()->setNome("Argon");
        ASSERT_TRUE(t->listaGas->salva());
        Commessa c(t->listaCommessa);
        c.setNome("Capannone");
        c.setDataInizio(stringaInData("10/03/2014"));
        ASSERT_TRUE(c.salva());
        ASSERT_TRUE(avvia()->inizializza());
    }
    scrivibili(false);
    prova::SenzaPrivilegi senzaPrivilegi;
    if (!senzaPrivilegi.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();

    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    std::string cartelle;
    for (const char* cartella : {"", "/dati", "/dati/Archivio", "/dati/anagrafiche", "/dati/docs", "/ReportCommesse",
                                 "/ZuvidiVA", "/Moduli"})
        cartelle += "\n" + dati() + cartella;
    EXPECT_EQ(testi(t), std::vector<std::string>{t->gestoreLingua->traduci("CARTELLE_NON_SCRIVIBILI") + cartelle});
    EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::AVVISO);
    EXPECT_NE(t->gestoreLingua->traduci("CARTELLE_NON_SCRIVIBILI"), "CARTELLE_NON_SCRIVIBILI");
    // The records are there to be read.
    ASSERT_EQ(t->listaGas->gas.size(), 1u);
    ASSERT_EQ(t->listaCommessa->numeroCommesse(), 1);

    struct Caso {
        const char* nome;
        std::function<bool()> salva;
        std::string file;
    };
    const std::vector<Caso> casi = {
        {"a list",
         [t] {
             t->listaGas->gas[0]->setNome("Elio");
             return t->listaGas->salva();
         },
         "Gas.itsl"},
        {"a job",
         [t] {
             std::unique_ptr<Commessa> c = t->listaCommessa->caricaCommessa(0, 0);
             if (!c) return true;
             c->setNome("Tettoia");
             return c->salva();
         },
         archivio() + "/2014/2014_1/Commessa.xml"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        t->gestoreMessaggi->svuota();
        EXPECT_FALSE(c.salva());
        bool nominato = false;
        for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
            if (t->gestoreMessaggi->getTipo(i) == gestoreMessaggi::ERRORE &&
                t->gestoreMessaggi->getTesto(i).find(c.file) != std::string::npos)
                nominato = true;
        EXPECT_TRUE(nominato) << ::testing::PrintToString(testi(t));
    }
}

}  // namespace
