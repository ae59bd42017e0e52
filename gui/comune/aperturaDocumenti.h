#pragma once
// Opening a document with the desktop's program (os::AperturaDocumento). A
// document that does not open is never a click that does nothing: the
// user is told where the file is, why it did not open and what to do.

#include <string>

class gestoreLingua;

// The warning for a document at `percorso` that did not open with the
// error `errore` of os::AperturaDocumento: "Il documento è stato creato:" (a
// document the program has just written, `creato`) or "Il documento si
// trova qui:", the path, then why: no program of this computer opens files
// of its type (ERRORE_NESSUN_PROGRAMMA: the type is the file's extension,
// "PDF"), with what to do; or the program that opens them failed.
std::string testoDocumentoNonAperto(const gestoreLingua& lingua, const std::string& percorso, bool creato,
                                    int errore);

// Opens the document with the desktop's program, in the background: the
// windows go on answering while xdg-open decides, however long it takes.
// When it answers that the document did not open (or the document is
// missing, said at once), the warning is queued and the queue shown in the
// main window; a viewer that stays open is no failure and says nothing.
void apriDocumentoOSpiega(const std::string& percorso, bool creato);

// The openings whose answer has not come yet.
int apertureInAttesa();
