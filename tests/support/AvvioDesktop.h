#pragma once
// Starting and stopping a desktop for the tests of the windows: an X server
// (Xvfb) on a display it finds free, with the openbox window manager on it.
// Used by CTest's desktop fixture (DesktopDiProva.cpp), which starts one for
// the whole run, and by a test program run by hand with no display, which
// starts one of its own (ConDesktop.h).

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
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

// Starts a program with its output discarded. `legato`: it ends with this
// process; otherwise it outlives it and is stopped by its process id.
// `casa`: its home and XDG folders, where it keeps its settings and logs
// (the desktop's own folder, never the user's home nor the tests').
inline pid_t avvia(const std::vector<std::string>& argomenti, bool legato, const std::string& casa,
                   int tieniAperto = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (legato) prctl(PR_SET_PDEATHSIG, SIGTERM);
    setenv("HOME", casa.c_str(), 1);
    for (const auto& [nome, sotto] : {std::make_pair("XDG_CONFIG_HOME", "/.config"),
                                      std::make_pair("XDG_CACHE_HOME", "/.cache"),
                                      std::make_pair("XDG_DATA_HOME", "/.local/share"),
                                      std::make_pair("XDG_STATE_HOME", "/.local/state")})
        setenv(nome, (casa + sotto).c_str(), 1);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != tieniAperto) close(fd);
    // Their own notices (a menu file missing, the server gone at the end)
    // are no test output; nor may they hold the output of whoever started
    // them open (CTest reads a test's output until its end).
    const int nulla = open("/dev/null", O_RDWR);
    dup2(nulla, STDIN_FILENO);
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

// One program of a desktop: its process id and the path it was started by.
struct ProcessoDesktop {
    pid_t pid = -1;
    std::string programma;
};

struct AvvioDesktop {
    std::string display;  // ":N", empty when it did not start
    std::string motivo;   // why not
    std::vector<ProcessoDesktop> processi;
};

// The screen the window tests are written for.
inline const char* const schermoDiProva = "1280x1024x24";

// Starts Xvfb, then openbox, and waits until openbox is ready (10 s at
// most). `cartella` takes openbox's sign that it is ready, and is the home
// of both.
inline AvvioDesktop avviaDesktop(const std::string& cartella, bool legati) {
    AvvioDesktop a;
    const std::string xvfb = nelPercorso("Xvfb");
    const std::string openbox = nelPercorso("openbox");
    if (xvfb.empty() || openbox.empty()) {
        a.motivo = "Xvfb or openbox is not installed (bash tools/install-deps.sh installs them)";
        return a;
    }
    int tubo[2];
    if (pipe(tubo) != 0) {
        a.motivo = "no pipe for Xvfb";
        return a;
    }
    const pid_t server = avvia({xvfb, "-displayfd", std::to_string(tubo[1]), "-screen", "0", schermoDiProva,
                                "-nolisten", "tcp"},
                               legati, cartella, tubo[1]);
    close(tubo[1]);
    a.processi.push_back({server, xvfb});
    std::string numero;
    char c;
    while (read(tubo[0], &c, 1) == 1 && c != '\n') numero += c;
    close(tubo[0]);
    if (numero.empty()) {
        a.motivo = "Xvfb did not start";
        return a;
    }
    const std::string display = ":" + numero;
    setenv("DISPLAY", display.c_str(), 1);
    const std::string segnale = cartella + "/openbox-pronto";
    unlink(segnale.c_str());
    a.processi.push_back(
        {avvia({openbox, "--sm-disable", "--startup", "/usr/bin/touch " + segnale}, legati, cartella), openbox});
    struct stat s;
    if (!attendi([&] { return stat(segnale.c_str(), &s) == 0; }, 10000)) {
        a.motivo = "openbox did not start on display " + display;
        return a;
    }
    a.display = display;
    return a;
}

// Whether the process is still the program started by that path (a process
// id is given again once its process has ended).
inline bool eAncora(const ProcessoDesktop& p) {
    std::ifstream f("/proc/" + std::to_string(p.pid) + "/cmdline", std::ios::binary);
    std::string primo;
    std::getline(f, primo, '\0');
    return f && primo == p.programma;
}

// Stops the program (asked first, forced after two seconds), only when it
// is still the one that was started.
inline void ferma(const ProcessoDesktop& p) {
    if (p.pid <= 0 || !eAncora(p)) return;
    kill(p.pid, SIGTERM);
    if (!attendi([&] { return !eAncora(p); }, 2000)) kill(p.pid, SIGKILL);
}

}  // namespace prova
