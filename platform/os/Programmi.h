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
// Opens a document with the desktop's program for it (xdg-open, the path
// passed as one argument), waiting a moment for xdg-open's answer while
// telling that work is going on (lavoroInCorso). True when it opened the
// document, or is still at it when the moment is over (on a desktop it
// does not know, xdg-open runs the program itself until it closes). False
// with ERRORE_NESSUN_PROGRAMMA when no program of this computer opens
// documents of that type (xdg-open answers 3, or is not installed), 2 when
// the document is missing, ERRORE_GENERICO when the program it chose failed.
bool apriDocumento(const std::string& percorso);

// ---- Shared libraries ----
// Loads a library by its path; nullptr on failure (126 when missing, 193
// when it is not a loadable library). Libraries stay loaded until the end.
void* caricaLibreria(const std::string& percorso);
// An exported symbol; nullptr (127) when the library does not export it.
void* trovaSimbolo(void* libreria, const std::string& nome);

}  // namespace os
