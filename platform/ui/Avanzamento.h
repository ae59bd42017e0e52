#pragma once
// The progress window of long work. Work that runs in phases (os::Fase:
// what is being done, how many steps, each step done) shows, once it has
// run as long as the wait cursor's threshold (counted from the start of the
// user's action, or of the phase when no action runs, as at the start-up),
// a small window over the active one: the outermost phase's text as its
// title, and above a bar the text and steps of the phase that tells how far
// the work got (os::statoLavoro; a bar that only moves when no phase knows
// its number of steps). It has no button: work that stopped half-way could
// leave half a result.
//
// While that window shows, each sign of the work (a step, a file read) lets
// the event loop turn, at most every few hundredths of a second, so that
// the windows repaint and follow the window manager; but the user's input
// (mouse, keys, wheel, the close box) is dropped there, as a modal window
// drops what is given to the windows under it, and no handler of the
// program runs but those that paint a window or lay it out for its new
// size: nothing the user does can run inside the work. The window goes when
// the last phase ends, or while a dialog of the work is open. It is at least
// as wide as its title needs for the window manager to show it whole.

#include "platform/ui/Geometria.h"

#include <functional>
#include <string>

namespace ui {

// What the progress window shows now, UTF-8: whether it is on the screen,
// its title, its text, its bar (`massimo` 0: a bar that only moves), and
// where it is on the screen, frame included, and its client area.
struct Avanzamento {
    bool mostrato = false;
    std::string titolo;
    std::string testo;
    long valore = 0;
    long massimo = 0;
    Rettangolo rettangolo;
    Rettangolo client;
};
Avanzamento avanzamento();
// How many times the progress window has been shown so far.
int volteAvanzamento();

namespace prova {

// One turn of the event loop given to the windows during long work: what
// the progress window showed, how many events were handled in it (and in
// the observer's call before it), how many of them were paints, and how
// many were the user's input, dropped.
struct GiroLavoro {
    Avanzamento avanzamento;
    int eventi = 0;
    int dipinti = 0;
    int inputScartati = 0;
};
// Runs after each such turn, while the work is still going (input given to
// the windows from here is dropped like the user's); null stops it.
void osservaGiriLavoro(std::function<void(const GiroLavoro&)> osserva);
// The least time between two turns (40 ms; 0: a turn at every sign of the
// work, so that a test sees one for each step).
void intervalloGiriLavoro(int millisecondi);

}  // namespace prova
}  // namespace ui
