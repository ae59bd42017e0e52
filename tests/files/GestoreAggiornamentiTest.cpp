// Recognising a start by the updater, and installing a new updater.

#include "support/TestSupport.h"

#include "files/gestoreAggiornamenti.h"

#include <string>

namespace {

// The updater's folder is a sibling of the program's: the last part of the second path gives way
// to zelvorUpdater, so /opt/programmi/Ferrolan leads to /opt/programmi/zelvorUpdater. Downloads go
// under the first path, the data folder.
TEST(gestoreAggiornamenti, PathsFromTheTwoFolders) {
    gestoreAggiornamenti g("/home/u/.local/share/Ferrolan", "/opt/programmi/Ferrolan");
    EXPECT_EQ(g.percorsoZelvorUpdater, "/opt/programmi/zelvorUpdater");
    EXPECT_EQ(g.cartellaAggiornamenti, "/home/u/.local/share/Ferrolan/Aggiornamenti");
    EXPECT_EQ(g.percorsoLauncher(), "/opt/programmi/zelvorUpdater/zelvorLauncher.exe");
    EXPECT_EQ(g.percorsoUpdater(), "/opt/programmi/zelvorUpdater/zelvorUpdater.exe");
    // Until leggiRigaComando runs, the start counts as the user's own, with no parameters.
    EXPECT_FALSE(g.avviatoDaUpdater);
    EXPECT_EQ(g.parametri, "");
}

// The match is a case-sensitive prefix at the very first character: "updaterX" counts, while
// "Updater" and " updater" do not.
TEST(gestoreAggiornamenti, CommandLineFromTheUpdater) {
    const struct {
        const char* riga;
        bool daUpdater;
    } casi[] = {
        {"updater", true}, {"updaterX", true}, {"updater --x", true},
        {"update", false}, {"Updater", false}, {" updater", false}, {"", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga);
        // A new object for each row, so a true flag from one row cannot carry into the next.
        gestoreAggiornamenti g("/d", "/p/q");
        g.leggiRigaComando(c.riga);
        EXPECT_EQ(g.avviatoDaUpdater, c.daUpdater);
    }
}

// Runs of spaces separate arguments and yield no empty ones: the leading space and the double
// space here still give just two.
TEST(gestoreAggiornamenti, ParametersBecomeSeparateArguments) {
    EXPECT_EQ(gestoreAggiornamenti::argomenti(" cod_programma=Ferrolan.exe  versione=1.0sp1"),
              (std::vector<std::string>{"cod_programma=Ferrolan.exe", "versione=1.0sp1"}));
    EXPECT_TRUE(gestoreAggiornamenti::argomenti("").empty());
}

TEST(gestoreAggiornamenti, LauncherNotStartedWhenStartedByTheUpdater) {
    prova::CartellaTemporanea tmp;
    // The launcher is present beside the program folder, so the refusal below cannot be put down
    // to a missing file.
    prova::scriviFile(tmp.sotto("zelvorUpdater/zelvorLauncher.exe"), "#!/bin/sh\n");
    gestoreAggiornamenti g(tmp.sotto("dati"), tmp.sotto("programma"));
    g.leggiRigaComando("updater");
    EXPECT_FALSE(g.avviaAggiornamento());
}

TEST(gestoreAggiornamenti, NewUpdaterReplacesTheOldOne) {
    prova::CartellaTemporanea tmp;
    prova::scriviFile(tmp.sotto("dati/gia"), "");  // the data folder exists; Aggiornamenti not yet
    gestoreAggiornamenti g(tmp.sotto("dati"), tmp.sotto("programma"));
    const std::string updater = tmp.sotto("zelvorUpdater");

    // Nothing new: only the trace changes.
    prova::scriviFile(updater + "/zelvorUpdater.exe", "vecchio");
    // A missing nuovaVersione is a success, not a failure; the trace still mentions that folder.
    EXPECT_TRUE(g.aggiornaUpdater());
    EXPECT_EQ(prova::leggiFile(updater + "/zelvorUpdater.exe"), "vecchio");
    EXPECT_EQ(g.percorsoTraccia(), tmp.sotto("dati/Aggiornamenti/aggiornaUpdater.log"));
    EXPECT_NE(prova::leggiFile(g.percorsoTraccia()).find("nuovaVersione/"), std::string::npos);

    prova::scriviFile(updater + "/nuovaVersione/zelvorUpdater.exe", "nuovo");
    // lib is not yet in the updater's folder, so the install must create subfolders too.
    prova::scriviFile(updater + "/nuovaVersione/lib/a.dat", "a");
    EXPECT_TRUE(g.aggiornaUpdater());
    EXPECT_EQ(prova::leggiFile(updater + "/zelvorUpdater.exe"), "nuovo");
    EXPECT_EQ(prova::leggiFile(updater + "/lib/a.dat"), "a");
    EXPECT_FALSE(prova::esiste(updater + "/nuovaVersione"));
    // Equality on the whole text shows that each run rewrites the trace: the earlier
    // nuovaVersione/ text is gone.
    EXPECT_EQ(prova::leggiFile(g.percorsoTraccia()), "ok");
}

}  // namespace
