#pragma once
// Long work says now and then that it is still going: reading or writing a
// file, a page of a document, a job of the WPS recount. Work that a user
// waits for also says, in phases, what it is doing and how far it got: the
// jobs of a recount, the marks of a job's save, the files of a backup.
// A listener (the toolkit layer, which shows the wait cursor and the
// progress window once a user's action has run for about half a second) is
// told on the thread that runs the program's windows only; work on any
// other thread, or with no listener, costs a check and nothing more.

#include <cstddef>
#include <string>

namespace os {

// Long work is still going, on the calling thread.
void lavoroInCorso();

// One phase of long work, from its making to its end: what is being done,
// in the user's words (Windows-1252), and how many steps it takes (0 while
// that is not known). Phases nest: the work of a phase may run phases of
// its own (the marks of a job being saved). A phase belongs to the thread that made it and ends with it;
// each of its steps is a sign of work too.
class Fase {
public:
    explicit Fase(const std::string& testo, long totale = 0);
    ~Fase();
    Fase(const Fase&) = delete;
    Fase& operator=(const Fase&) = delete;

    // One step more is done.
    void passo();
    // The number of steps, once counted.
    void impostaTotale(long totale);

private:
    std::size_t livello;
};

// What the phases of the calling thread say now: how many are open, the
// outermost one's text (the work the user asked for), and how far the work
// got: the text and steps of the outermost phase that knows its number of
// steps (the jobs of a conversion, not the marks of each job it saves), or
// of the innermost one when none does. Everything empty and 0 when no
// phase is open.
struct StatoLavoro {
    int fasi = 0;
    std::string principale;
    std::string testo;
    long fatti = 0;
    long totale = 0;
};
StatoLavoro statoLavoro();
// The number of phases open on the calling thread.
int fasiAperte();

// The listener, called on the thread that set it by lavoroInCorso and by
// every phase as it starts, steps and ends; null removes it.
void impostaAscoltoLavoro(void (*ascolto)());

}  // namespace os
