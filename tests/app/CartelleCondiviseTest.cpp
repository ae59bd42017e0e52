// A folder the user moved out of the data folder (here `dati` and the
// documents, `ZuvidiVA`) can be reached from another data folder too: a
// copy of the whole data folder keeps the original's location files, and a
// data folder moved or brought to another computer keeps them as well. The
// folder records which data folder used it last; a start from another one
// goes on there but tells the user once, naming the folder and the data
// folder (and computer) that used it before.

#include "support/AltroProcesso.h"
#include "support/ConNucleoAvviato.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CartelleCondiviseTest : public prova::ConAvvioDelProgramma {
protected:
    // The first start, a gas saved, and `dati` and `ZuvidiVA` moved to a
    // folder outside the data folder, as from the settings window.
    void SetUp() override {
        ConAvvioDelProgramma::SetUp();
        originale = dati();
        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza());
        t->listaGas->nuovoGas()->setNome("Argon");
        ASSERT_TRUE(t->listaGas->salva());
        ASSERT_TRUE(fs::create_directories(condivisa()));
        ASSERT_TRUE(t->gestoreCartellaZuvidiVA->spostaCartella(condivisa()));
        ASSERT_TRUE(t->gestoreCartellaDati->spostaCartella(condivisa()));
        // The next start of the same data folder has nothing to say.
        avvioSenzaAvvisi();
    }
    std::string condivisa() const { return tmp.sotto("condivisa"); }
    // Starts the program on the data folder XDG_DATA_HOME gives now: the
    // moved folders are used, with the gas in them, and the start says
    // `attesi`.
    void avvioCon(const std::vector<std::string>& attesi) {
        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza());
        EXPECT_EQ(testi(t), attesi);
        EXPECT_EQ(t->gestoreCartellaDati->percorsoCartella, condivisa() + "/dati");
        EXPECT_EQ(t->gestoreCartellaZuvidiVA->percorsoCartella, condivisa() + "/ZuvidiVA");
        ASSERT_EQ(t->listaGas->gas.size(), 1u);
        EXPECT_EQ(t->listaGas->gas[0]->getNome(), "Argon");
        if (!testi(t).empty()) {
            EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::AVVISO);
        }
    }
    void avvioSenzaAvvisi() { avvioCon({}); }
    // What the start says of the moved folder `nome` last used by the data
    // folder `prima` on `computer`.
    std::string avviso(const std::string& nome, const std::string& prima,
                       const std::string& computer = prova::nomeComputer()) const {
        const auto traduci = [this](const char* chiave) {
            return lingua != nullptr ? lingua->traduci(chiave) : std::string(chiave);
        };
        return traduci("CARTELLA_USATA_DA_ALTRA_CARTELLA_DATI") + "\n" + condivisa() + "/" + nome + "\n" +
               traduci("CARTELLA_DATI_PRECEDENTE") + "\n" + prima + " (" + traduci("SUL_COMPUTER") + " " + computer +
               ")";
    }
    // Both moved folders last used by `prima`, in the order the start
    // takes the folders.
    std::vector<std::string> avvisi(const std::string& prima) const {
        return {avviso("dati", prima), avviso("ZuvidiVA", prima)};
    }

    std::string originale;
    const gestoreLingua* lingua = nullptr;
};

// A copy of the whole data folder shares the original's moved folders: its
// first start tells of both, naming the original, and its next one says
// nothing; the original's next start tells in turn, naming the copy, since
// the copy used them last.
TEST_F(CartelleCondiviseTest, ACopyOfTheDataFolderIsToldOnceThatItSharesTheMovedFolders) {
    const std::string copia = tmp.sotto("copia");
    fs::create_directories(copia);
    fs::copy(originale, copia + "/Ferrolan", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    setenv("XDG_DATA_HOME", copia.c_str(), 1);
    {
        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza());
        lingua = t->gestoreLingua;
        EXPECT_NE(lingua->traduci("CARTELLA_USATA_DA_ALTRA_CARTELLA_DATI"), "CARTELLA_USATA_DA_ALTRA_CARTELLA_DATI");
        EXPECT_EQ(testi(t), avvisi(originale));
    }
    avvioSenzaAvvisi();

    setenv("XDG_DATA_HOME", tmp.percorso().c_str(), 1);
    avvioCon(avvisi(copia + "/Ferrolan"));
    avvioSenzaAvvisi();
}

// A data folder moved (renamed) keeps its moved folders and is told once;
// so is the same data folder brought to another computer, whose name the
// folders record with the data folder's path.
TEST_F(CartelleCondiviseTest, ADataFolderMovedOrBroughtToAnotherComputerKeepsItsFoldersAndIsToldOnce) {
    const std::string nuova = tmp.sotto("nuova");
    fs::create_directories(nuova);
    fs::rename(originale, nuova + "/Ferrolan");
    setenv("XDG_DATA_HOME", nuova.c_str(), 1);
    {
        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza());
        lingua = t->gestoreLingua;
        EXPECT_EQ(testi(t), avvisi(originale));
    }
    avvioSenzaAvvisi();

    // The record as another computer of the same path left it.
    const std::string questa = nuova + "/Ferrolan";
    prova::scriviFile(condivisa() + "/ZuvidiVA/" + gestoreCartella::fileUltimoUso, questa + "\r\nofficina-2\r\n");
    avvioCon({avviso("ZuvidiVA", questa, "officina-2")});
    avvioSenzaAvvisi();
}

// The record belongs to the folder's place, not to its content: a backup
// does not carry it (nor a restore, then, put back another's), and a
// folder at its default place, which no other data folder reaches, has
// none.
TEST_F(CartelleCondiviseTest, TheRecordStaysWithTheFolderAndOnlyAMovedFolderHasOne) {
    EXPECT_TRUE(fs::is_regular_file(condivisa() + "/dati/" + gestoreCartella::fileUltimoUso));
    EXPECT_TRUE(fs::is_regular_file(condivisa() + "/ZuvidiVA/" + gestoreCartella::fileUltimoUso));
    for (const char* nome : {"ReportCommesse", "Moduli"})
        EXPECT_FALSE(prova::esiste(originale + "/" + nome + "/" + gestoreCartella::fileUltimoUso)) << nome;
    EXPECT_TRUE(gestoreCartella::eFileDiLavoro(gestoreCartella::fileUltimoUso));

    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    ASSERT_TRUE(fs::create_directories(tmp.sotto("backup")));
    ASSERT_TRUE(gestoreCartella::esportaTutti(t, tmp.sotto("backup")));
    for (const auto& voce : fs::recursive_directory_iterator(tmp.sotto("backup")))
        EXPECT_NE(voce.path().filename().string(), gestoreCartella::fileUltimoUso) << voce.path();
}

}  // namespace
