#pragma once
// The application object and the message loop.
//
// The Qt application object is created on first need (the first window,
// font or bitmap, or an explicit inizializza()), never while static objects
// are being initialised. Right after creating it the layer sets LC_NUMERIC
// back to "C", so number text stays with the point whatever the locale.

#include "platform/ui/Geometria.h"

#include <functional>

namespace ui {

// Creates the application object once; later calls do nothing.
void inizializza();

// Runs the message loop until esci() or until the main window
// (Finestra::Tipo::Principale) is destroyed. Answers the exit code.
// esci() outside the loop does nothing.
int cicloMessaggi();
void esci(int codice = 0);

// Handles every pending event, then the deletions deferred by windows closed
// inside their own handlers, and returns. Tests call it in place of the loop.
void elaboraEventi();

// Waiting in the background for something outside the program (another
// program's answer) while the windows go on answering: `passo` runs from
// the message loop about every `intervalloMs` milliseconds, as a handler
// runs, until it answers false. It runs only between the user's actions
// (no handler running, no dialog open, no long work turning the loop), so
// a step may show a message; while it runs the next one waits.
void inSottofondo(int intervalloMs, std::function<bool()> passo);

// The primary screen's rectangle.
Rettangolo rettangoloDesktop();

// Modifier keys held during the key event being handled (or now, outside
// key handlers): lets a key handler tell Ctrl+V (86) from a plain 'V'.
bool ctrlPremuto();
bool maiuscPremuto();

// The wait cursor: a user's action (a handler with everything it runs)
// that goes on longer than about half a second, its work saying so as it
// goes (os::lavoroInCorso: each file read or written, each page of a
// document, each job of a recount, each row of a grid), shows the wait
// cursor until it ends or opens a dialog. Whether it shows now, and how
// many times it has shown.
bool cursoreAttesa();
int volteCursoreAttesa();

}  // namespace ui
