#pragma once
// This program's own folders, other programs, and shared libraries.

#include "platform/os/Errori.h"

#include <string>
#include <vector>

namespace os {

// ---- Program and user folders ----
// Full path of the running executable (from /proc/self/exe), "" when unknown.
std::string percorsoEseguibile();
// Its folder, without a trailing '/'.
std::string cartellaEseguibile();
// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share; created when missing. False when there is none; false
// with 123, and nothing created, when its path holds a character that
// Windows-1252 cannot hold (`cartella` then names it with '?' for each) or a
// control character (a tab, a newline).
bool cartellaDatiUtente(std::string& cartella);

// This computer's name as the system gives it (Windows-1252; "" when it
// has none), as a lock file records who holds it.
std::string nomeComputer();

// ---- Other programs ----
// Starts the program at `programma` (a path, never searched for and never
// run through a shell) with these arguments, without waiting for it.
// True when it started; 2 when it is missing, 5 when not executable.
bool avviaProgramma(const std::string& programma, const std::vector<std::string>& argomenti);

// ---- Opening documents ----
// A document opened with the desktop's program for it: xdg-open, the path
// passed as one argument, started in the background. Its answer is awaited
// without a time limit and without ever blocking the caller, who asks
// conclusa() now and then (the windows poll it from their message loop).
// On a desktop it does not know, xdg-open runs the program itself and
// answers only once that program closes: an opening may thus stay pending
// for as long as the viewer is open, which is no failure.
class AperturaDocumento {
public:
    AperturaDocumento() = default;
    // Stops waiting for an answer still to come; the program that xdg-open
    // started is left open.
    ~AperturaDocumento();
    AperturaDocumento(const AperturaDocumento&) = delete;
    AperturaDocumento& operator=(const AperturaDocumento&) = delete;

    // Starts xdg-open (once). False, the opening concluded at once with that
    // error, when the document is missing (2) or no process could be made.
    bool avvia(const std::string& percorso);
    // Whether xdg-open has answered; never waits.
    bool conclusa();
    // Once concluded: ERRORE_NESSUNO when a program opened the document;
    // ERRORE_NESSUN_PROGRAMMA when no program of this computer opens
    // documents of that type (xdg-open answers 3, or is not installed); 2
    // when the document is missing; ERRORE_GENERICO when the program it
    // chose failed.
    int errore() const { return errore_; }

private:
    void concludi(int errore);

    int figlio_ = -1;  // the middle process of the start, ours to reap
    int tubo_ = -1;    // where its processes tell how the start went
    int erroreEsecuzione_ = 0;
    bool concluso_ = false;
    int errore_ = ERRORE_NESSUNO;
};

// ---- Shared libraries ----
// Loads a library by its path; nullptr on failure (126 when missing, 193
// when it is not a loadable library). Libraries stay loaded until the end.
void* caricaLibreria(const std::string& percorso);
// An exported symbol; nullptr (127) when the library does not export it.
void* trovaSimbolo(void* libreria, const std::string& nome);

}  // namespace os
