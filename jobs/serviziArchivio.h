#pragma once
// What the job records ask of the core object, in one place: the archive
// folder, the file manager, the translation table and the current year.
// Records built without a core object (tools, some tests) get empty answers
// and the keys themselves.

#include <ctime>
#include <string>
#include <vector>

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

// Removes the tree at the path (gestoreFile::cancellaCartella), its
// removals flushed to disk together, once, after the last: true when the
// tree is gone (or was not there) and that is on disk; false, with the
// reason in the file manager's errors, otherwise.
bool rimuoviAlbero(const std::string& cartella);
// A work folder of the saves that one cut short left behind (a mark folder
// being built, old marks set aside, a job folder on its way out): removed as
// rimuoviAlbero removes it. Where it cannot go whole (a file in it is not the
// program's to remove: another program's, or a temporary file an earlier
// version left without marking it), what is left of it is set aside under
// the first free name <folder>.lasciata, <folder>.lasciata2, ..., named in
// `avvisi`, so that it never stands in the next save's way. False when it is
// still there under its name. Anything but a folder by that name (a file, a
// link) is left alone, for the step that needs the name to meet it.
bool sgombraCartellaDiLavoro(const std::string& cartella, std::vector<std::string>& avvisi);

}  // namespace archivio
