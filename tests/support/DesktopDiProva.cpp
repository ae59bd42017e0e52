// CTest's desktop fixture: the X server and the window manager the window
// tests run under, started once for the whole run and stopped after the last
// test that needs them.
//
//   desktop_di_prova avvia <cartella>   with no display set, starts Xvfb and
//       openbox and writes the display's name to <cartella>/display and
//       their process ids to <cartella>/processi; with a display set,
//       starts nothing and the tests use that display
//   desktop_di_prova ferma <cartella>   stops the processes it started, by
//       their ids, and removes those files
#include "support/AvvioDesktop.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

int avviaPerLaProva(const std::string& cartella) {
    const std::string display = cartella + "/display";
    const std::string processi = cartella + "/processi";
    // A run cut short may have left the names of a desktop long gone.
    std::remove(display.c_str());
    std::remove(processi.c_str());
    const char* impostato = std::getenv("DISPLAY");
    if (impostato != nullptr && *impostato != '\0') {
        std::printf("DISPLAY is set (%s): the window tests run on that display\n", impostato);
        return 0;
    }
    mkdir(cartella.c_str(), 0700);
    const prova::AvvioDesktop avviato = prova::avviaDesktop(cartella, false);
    {
        std::ofstream f(processi, std::ios::trunc);
        for (const prova::ProcessoDesktop& p : avviato.processi) f << p.pid << ' ' << p.programma << '\n';
    }
    if (avviato.display.empty()) {
        std::fprintf(stderr, "No desktop for the window tests: %s\n", avviato.motivo.c_str());
        for (const prova::ProcessoDesktop& p : avviato.processi) prova::ferma(p);
        std::remove(processi.c_str());
        return 1;
    }
    // Written last: the tests take the desktop once its name is there.
    const std::string temporaneo = display + ".tmp";
    {
        std::ofstream f(temporaneo, std::ios::trunc);
        f << avviato.display << '\n';
    }
    std::rename(temporaneo.c_str(), display.c_str());
    std::printf("Xvfb and openbox started on display %s (process ids %d and %d)\n", avviato.display.c_str(),
                static_cast<int>(avviato.processi[0].pid), static_cast<int>(avviato.processi[1].pid));
    return 0;
}

int fermaDopoLaProva(const std::string& cartella) {
    const std::string processi = cartella + "/processi";
    std::ifstream f(processi);
    prova::ProcessoDesktop p;
    // The window manager first, then its server.
    std::vector<prova::ProcessoDesktop> avviati;
    while (f >> p.pid && std::getline(f >> std::ws, p.programma)) avviati.push_back(p);
    for (auto i = avviati.rbegin(); i != avviati.rend(); ++i) {
        prova::ferma(*i);
        std::printf("Stopped %s (process id %d)\n", i->programma.c_str(), static_cast<int>(i->pid));
    }
    std::remove((cartella + "/display").c_str());
    std::remove(processi.c_str());
    std::remove((cartella + "/openbox-pronto").c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string comando = argc == 3 ? argv[1] : "";
    if (comando == "avvia") return avviaPerLaProva(argv[2]);
    if (comando == "ferma") return fermaDopoLaProva(argv[2]);
    std::fprintf(stderr, "usage: %s avvia|ferma <folder>\n", argv[0]);
    return 2;
}
