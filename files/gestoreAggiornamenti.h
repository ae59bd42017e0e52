#pragma once
// Finds and starts the maker's launcher ("zelvorLauncher.exe") and update
// program ("zelvorUpdater.exe"), which live in the folder zelvorUpdater
// beside the program folder, and recognises a run started by the updater.
// Programs are started by path only when the file exists, with an argument
// vector (never through a shell).

#include <string>
#include <vector>

class gestoreAggiornamenti {
public:
    gestoreAggiornamenti(const std::string& percorsoDati, const std::string& percorsoProgramma);

    // Handed to the launcher; composed at start-up.
    std::string parametri;
    // <parent of the program folder>/zelvorUpdater
    std::string percorsoZelvorUpdater;
    // <data folder>/Aggiornamenti: log and trace files of this object.
    std::string cartellaAggiornamenti;
    bool avviatoDaUpdater = false;

    // A command line beginning with exactly "updater" marks a start by the
    // updater; the rest is not used.
    void leggiRigaComando(const std::string& rigaComando);
    // Starts the launcher when it exists and this run was not started by the
    // updater; true when it started.
    bool avviaAggiornamento();
    // Moves a new updater left in zelvorUpdater/nuovaVersione over the old
    // one. The outcome is traced in percorsoTraccia().
    bool aggiornaUpdater();

    std::string percorsoLauncher() const;  // .../zelvorLauncher.exe
    std::string percorsoUpdater() const;   // .../zelvorUpdater.exe
    std::string percorsoTraccia() const;   // <cartellaAggiornamenti>/aggiornaUpdater.log
    // `testo` split at blanks, empty pieces dropped: the launcher receives
    // the parameter text as separate arguments, as a command line would
    // give them.
    static std::vector<std::string> argomenti(const std::string& testo);

private:
    void traccia(const std::string& testo) const;
};
