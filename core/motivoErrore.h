#pragma once
// The cause of a failure of the system layer (os::ultimoErrore, through
// os::causa) in the user's words, from the translation table: "il disco è
// pieno", "il disco è in sola lettura". Never a number and never the
// system's English: the number is for the program's log (gestoreFile*.log).

#include <string>

class classTotale;
class gestoreLingua;

// The words for the error `errore` of the system layer; "" for none
// (ERRORE_NESSUNO). Through the table given, the key where there is none.
std::string motivoErrore(const gestoreLingua* lingua, int errore);
// Through the core object's table; the second through the global one's.
std::string motivoErrore(const classTotale* totale, int errore);
std::string motivoErrore(int errore);
// "<testo>: <motivo>", or `testo` alone when `errore` is none.
std::string conMotivo(const gestoreLingua* lingua, const std::string& testo, int errore);
std::string conMotivo(const classTotale* totale, const std::string& testo, int errore);
std::string conMotivo(const std::string& testo, int errore);
