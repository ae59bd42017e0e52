#pragma once
// What the job records ask of the core object, in one place: the archive
// folder, the file manager, the translation table and the current year.
// Records built without a core object (tools, some tests) get empty answers
// and the keys themselves.

#include <ctime>
#include <string>

class gestoreFile;
class gestoreXML;

namespace archivio {

// <dati>/Archivio/ (ending with '/'), "" without an XML service.
std::string cartella();
// cartella() + relativo; "" without an archive folder, so that no path is
// taken relative to the working folder.
std::string percorso(const std::string& relativo);
gestoreXML* xml();
gestoreFile* file();
std::string traduci(const std::string& chiave);
// "<n> <translation of the key>", in the singular for one.
std::string conteggio(long long n, const std::string& chiave);
// The same with the digits grouped by thousands ("3.000 giunti ..."), and
// such a number alone.
std::string conteggioRaggruppato(long long n, const std::string& chiave);
std::string numero(long long n);
// The first four characters of today's compact date.
std::string annoCorrente();
// The year of a calendar time, the current year for -1.
std::string annoDi(std::time_t data);
// True when every part of a '/'-separated relative path can stand as a file
// or folder name (eNomeSemplice): a path built from identifiers read from
// files then stays inside the archive.
bool percorsoSicuro(const std::string& relativo);

}  // namespace archivio
