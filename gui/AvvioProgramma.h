#pragma once
// The program's start as the user meets it: the core object and its
// start-up, then the main window with every message the start queued.
// main.cpp calls it, and so do the tests of what a start shows, so that
// both meet the same steps in the same order.

#include <string>

enum class EsitoAvvio {
    // The main window is up (finestraPrincipale) with every message of the
    // start shown: the event loop may run.
    finestra,
    // The launcher has taken over: the program ends at once, showing nothing.
    lanciatore,
    // Refused before anything was loaded; the user was told why.
    rifiutato,
};

// Makes the core object (the global `totale`, which lives until the process
// ends), reads the command line (`rigaComando`: the text after the
// program's own name), starts it and opens the main window.
EsitoAvvio avviaProgramma(const std::string& rigaComando);
