#pragma once
// A desktop for the tests of the windows: an X server (Xvfb) with its window
// manager (openbox), for the whole test process, found or made before the
// toolkit connects to a display.
//
// Under CTest a test program that includes this header needs the fixture
// "desktop" (tests/CMakeLists.txt): with no display set, the fixture starts
// one for the whole run and leaves its name in the folder that
// FERROLAN_DESKTOP_PROVE names; with a display set, the tests use that one.
// Run by hand with no display, a test program starts a desktop of its own,
// which ends with it. Only where none can be had are the tests that need it
// skipped, saying why.

#include "platform/ui/Applicazione.h"
#include "support/AvvioDesktop.h"
#include "support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace prova {

struct Desktop {
    bool pronto = false;
    std::string motivo;
    prova::CartellaTemporanea cartella;

    Desktop() {
        std::string display = displayDellaFixture();
        if (display.empty()) {
            const char* impostato = std::getenv("DISPLAY");
            if (impostato != nullptr) display = impostato;
        }
        if (display.empty()) {
            const AvvioDesktop avviato = avviaDesktop(cartella.percorso(), true);
            display = avviato.display;
            motivo = avviato.motivo;
        }
        if (display.empty()) return;
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        pronto = true;
    }

    // The display CTest's fixture started for this run, if any.
    static std::string displayDellaFixture() {
        const char* cartella = std::getenv("FERROLAN_DESKTOP_PROVE");
        if (cartella == nullptr || *cartella == '\0') return {};
        std::ifstream f(std::string(cartella) + "/display");
        std::string display;
        std::getline(f, display);
        return display;
    }
};

inline Desktop& desktop() {
    static Desktop d;
    return d;
}

// Lets the window manager and the toolkit settle: the event loop turns for
// that long.
inline void asciuga(int millisecondi = 300) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(millisecondi);
    while (std::chrono::steady_clock::now() < limite) {
        ui::elaboraEventi();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A click of the X server's own pointer at a point of the screen, as a user
// makes it (xdotool); the program's event loop handles it when it next
// turns. Answers whether xdotool made it.
inline bool clicVero(int x, int y) {
    const std::string comando =
        "xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1";
    return std::system(comando.c_str()) == 0;
}

}  // namespace prova
