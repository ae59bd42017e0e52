/*
 * Starts the external launcher that updates the program, and installs a new version of the updater
 * itself from its nuovaVersione subfolder. The constructor fixes the two folders the other methods
 * build their paths on: the updater's and the data folder's Aggiornamenti, which takes the log and
 * the trace. leggiRigaComando has to run before avviaAggiornamento, because the flag it sets keeps
 * a program started by the updater from starting the launcher again.
 */
#include "files/gestoreAggiornamenti.h"

#include "files/gestoreFile.h"
#include "platform/os/Sistema.h"

#include <chrono>
#include <thread>

gestoreAggiornamenti::gestoreAggiornamenti(const std::string& percorsoDati,
                                           const std::string& percorsoProgramma) {
    // Cuts the last path component, so C:/App/prog gives C:/App/zelvorUpdater. The program folder
    // must come without a trailing slash, or the updater would be looked for inside it.
    percorsoZelvorUpdater = percorsoProgramma.substr(0, percorsoProgramma.rfind('/')) +
                            "/zelvorUpdater";
    cartellaAggiornamenti = percorsoDati + "/Aggiornamenti";
}

std::string gestoreAggiornamenti::percorsoLauncher() const {
    return percorsoZelvorUpdater + "/zelvorLauncher.exe";
}

std::string gestoreAggiornamenti::percorsoUpdater() const {
    return percorsoZelvorUpdater + "/zelvorUpdater.exe";
}

std::string gestoreAggiornamenti::percorsoTraccia() const {
    return cartellaAggiornamenti + "/aggiornaUpdater.log";
}

void gestoreAggiornamenti::leggiRigaComando(const std::string& rigaComando) {
    // Only the first seven characters count: "updater /x" sets the flag, "/x updater" clears it.
    avviatoDaUpdater = rigaComando.size() > 6 && rigaComando.compare(0, 7, "updater") == 0;
}

// Runs of spaces yield no empty arguments: "a  b" gives "a" and "b". Quotes are ordinary
// characters, so no argument can contain a space.
std::vector<std::string> gestoreAggiornamenti::argomenti(const std::string& testo) {
    std::vector<std::string> parti;
    std::string parte;
    for (char c : testo) {
        if (c != ' ') {
            parte += c;
            continue;
        }
        if (!parte.empty()) parti.push_back(parte);
        parte.clear();
    }
    if (!parte.empty()) parti.push_back(parte);
    return parti;
}

bool gestoreAggiornamenti::avviaAggiornamento() {
    ::gestoreFile gf;
    gf.impostaFileLog(cartellaAggiornamenti + "/gestoreFile.log");
    const std::string launcher = percorsoLauncher();
    if (!gf.eFile(launcher) || avviatoDaUpdater) return false;
    // Started directly, never through a shell; a launcher the system refuses
    // to start leaves the program running.
    return os::avviaProgramma(launcher, argomenti(parametri));
}

void gestoreAggiornamenti::traccia(const std::string& testo) const {
    if (!os::eCartella(cartellaAggiornamenti)) os::creaCartella(cartellaAggiornamenti);
    os::scriviFile(percorsoTraccia(), testo);
}

bool gestoreAggiornamenti::aggiornaUpdater() {
    ::gestoreFile gf;
    gf.impostaFileLog(cartellaAggiornamenti + "/gestoreFile.log");
    const std::string nuova = percorsoZelvorUpdater + "/nuovaVersione/";
    // Having nothing to install counts as success.
    if (!gf.eCartella(nuova)) {
        traccia("gestoreFile::eCartella(" + nuova + ") falso");
        return true;
    }
    if (!gf.copiaCartella(percorsoZelvorUpdater + "/nuovaVersione", percorsoZelvorUpdater, false,
                          false)) {
        std::string testo = "gestoreFile::copiaCartella(" + nuova + "," + percorsoZelvorUpdater +
                            ",false,false) fallito\r\n";
        for (const std::string& errore : gf.errori) testo += errore + "\r\n";
        traccia(testo);
        // The pause the update program relies on before it goes on.
        std::this_thread::sleep_for(std::chrono::seconds(20));
        return false;
    }
    // Removed only after a complete copy, so a failed one can be repeated from the same folder. If
    // the removal fails the answer is false, although the new files are already in place.
    if (gf.cancellaCartella(nuova, true)) {
        traccia("ok");
        return true;
    }
    traccia("gestoreFile::cancellaCartella(" + nuova + ",true) fallito");
    return false;
}
