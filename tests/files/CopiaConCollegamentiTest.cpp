// A copy of the data folder made with hard links (cp -al, a snapshot tool)
// shares every file with the original until one of the two replaces it.
// Saves replace files whole, so they part from each other; the files the
// program writes in place, the lock files and the log, must part too: a
// program on the copy leaves the original's byte for byte as they were.

#include "support/ConNucleoAvviato.h"
#include "support/GasSalvati.h"
#include "support/Limiti.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "files/gestoreFile.h"
#include "files/bloccoCartelle.h"
#include "files/gestoreCartella.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CopiaConCollegamentiTest : public prova::ConAvvioDelProgramma {};

TEST_F(CopiaConCollegamentiTest, AProgramOnTheCopyLeavesTheOriginalsLocksAndLogUntouched) {
    const std::string uno = tmp.sotto("uno");
    const std::string due = tmp.sotto("due");
    setenv("XDG_DATA_HOME", uno.c_str(), 1);
    // The original, started and saving in a process of its own, which ends.
    bool esito = false;
    ASSERT_FALSE(prova::eseguitoEUcciso(
        [&] {
            classTotale* t = avvia();
            return t->inizializza() && prova::salvaGas(t, "Argon");
        },
        &esito));
    ASSERT_TRUE(esito);
    const std::string originale = uno + "/Ferrolan";
    ASSERT_TRUE(prova::esiste(originale + "/gestoreFile1.log"));
    fs::create_directories(due);
    fs::copy(originale, due + "/Ferrolan", fs::copy_options::recursive | fs::copy_options::create_hard_links);
    const auto foto = prova::istantaneaCartella(originale, true);

    setenv("XDG_DATA_HOME", due.c_str(), 1);
    classTotale* copia = avvia();
    ASSERT_TRUE(copia->inizializza());
    ASSERT_TRUE(prova::salvaGas(copia, "Elio"));

    EXPECT_EQ(prova::differenze(foto, prova::istantaneaCartella(originale, true)), std::vector<std::string>{});
    // Each of the copy's lock files is its own, and so is the log it writes.
    std::vector<std::string> blocchi{due + "/Ferrolan/" + bloccoCartelle::nomeFile};
    for (const char* nome : gestoreCartella::nomiCartelle)
        blocchi.push_back(due + "/Ferrolan/" + nome + "/" + bloccoCartelle::nomeFile);
    for (const std::string& blocco : blocchi) {
        struct stat st;
        ASSERT_EQ(stat(blocco.c_str(), &st), 0) << blocco;
        EXPECT_EQ(st.st_nlink, 1u) << blocco;
    }
    const std::string cartella = due + "/Ferrolan/dati/una cartella";
    ASSERT_TRUE(copia->gestoreFile->creaCartella(cartella, true));
    struct stat log;
    ASSERT_EQ(stat((due + "/Ferrolan/gestoreFile2.log").c_str(), &log), 0);
    EXPECT_EQ(log.st_nlink, 1u);
    EXPECT_NE(prova::leggiFile(due + "/Ferrolan/gestoreFile2.log").find("creaCartella(" + cartella + ")"),
              std::string::npos);
    EXPECT_EQ(prova::differenze(foto, prova::istantaneaCartella(originale, true)), std::vector<std::string>{});
}

}  // namespace
