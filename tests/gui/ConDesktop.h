#pragma once
// A desktop for the tests of the windows: one X server (Xvfb) with its
// window manager (openbox) for the whole test process, made before the
// toolkit connects to a display. Where either is not installed the tests
// that need it are skipped, saying why (tools/install-deps.sh --desktop
// installs them).

#include "support/TestSupport.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace prova {

inline std::string nelPercorso(const std::string& programma) {
    const char* path = std::getenv("PATH");
    std::string cartelle = path ? path : "/usr/bin:/bin";
    std::size_t inizio = 0;
    while (inizio <= cartelle.size()) {
        std::size_t fine = cartelle.find(':', inizio);
        if (fine == std::string::npos) fine = cartelle.size();
        const std::string candidato = cartelle.substr(inizio, fine - inizio) + "/" + programma;
        if (access(candidato.c_str(), X_OK) == 0) return candidato;
        inizio = fine + 1;
    }
    return {};
}

// Starts a program of ours; it ends with this test process.
inline pid_t avvia(const std::vector<std::string>& argomenti, int tieniAperto = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != tieniAperto) close(fd);
    // Their own notices (a menu file missing, the server gone at the end)
    // are no test output.
    const int nulla = open("/dev/null", O_WRONLY);
    dup2(nulla, STDOUT_FILENO);
    dup2(nulla, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

inline bool attendi(const std::function<bool()>& fatto, int millisecondi) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(millisecondi);
    while (!fatto()) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// One X server with its window manager for the whole test process, made
// before the toolkit connects to a display.
struct Desktop {
    bool pronto = false;
    std::string motivo;
    prova::CartellaTemporanea cartella;

    Desktop() {
        const std::string xvfb = nelPercorso("Xvfb");
        const std::string openbox = nelPercorso("openbox");
        if (xvfb.empty() || openbox.empty()) {
            motivo = "Xvfb or openbox is not installed (bash tools/install-deps.sh --desktop installs them)";
            return;
        }
        int tubo[2];
        if (pipe(tubo) != 0) {
            motivo = "no pipe for Xvfb";
            return;
        }
        avvia({xvfb, "-displayfd", std::to_string(tubo[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
              tubo[1]);
        close(tubo[1]);
        std::string numero;
        char c;
        while (read(tubo[0], &c, 1) == 1 && c != '\n') numero += c;
        close(tubo[0]);
        if (numero.empty()) {
            motivo = "Xvfb did not start";
            return;
        }
        setenv("DISPLAY", (":" + numero).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        const std::string segnale = cartella.sotto("openbox-pronto");
        avvia({openbox, "--sm-disable", "--startup", "/usr/bin/touch " + segnale});
        struct stat s;
        if (!attendi([&] { return stat(segnale.c_str(), &s) == 0; }, 10000)) {
            motivo = "openbox did not start on display :" + numero;
            return;
        }
        pronto = true;
    }
};

inline Desktop& desktop() {
    static Desktop d;
    return d;
}

}  // namespace prova
