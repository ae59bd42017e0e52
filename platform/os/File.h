#pragma once
// Files and folders changed, and files read whole: every change is a safe
// one (written beside, flushed, renamed into place), counted for the
// failures on purpose of os::guasti and recorded in the journal of an open
// os::ModificaCongiunta (Diario.h).

#include "platform/os/Errori.h"

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>

namespace os {

// Sets the last modification time (the access time is left as it is).
bool impostaDataModifica(const std::string& percorso, std::time_t data);

// Clears every write permission (attivo) or gives the owner back the right
// to write (not attivo).
bool impostaSolaLettura(const std::string& percorso, bool attivo);
// Takes every execute permission off the regular file at the path, so a
// file taken in from outside never runs when opened. A symbolic link is not
// followed (5), nor is anything but a regular file changed.
bool togliEsecuzione(const std::string& percorso);

// ---- Changes ----
// Every call of this file that changes the file system counts for the
// failures on purpose of os::guasti (Guasti.h).

// Creates one folder; fails when it exists (183) or its parent is missing (3).
bool creaCartella(const std::string& percorso);
// Removes an empty folder: 145 when it holds anything, 5 when read-only.
bool rimuoviCartella(const std::string& percorso);
// Deletes a file for good; a read-only file is refused with 5, a folder too.
bool eliminaFile(const std::string& percorso);
// Renames or moves a file or folder. An existing target makes it fail with
// 183 unless sostituisci is on; even then a folder is never replaced, nor
// a read-only file, nor anything by a folder (5). A file moves across file
// systems as a copy, flushed to disk, followed by a delete.
bool rinomina(const std::string& da, const std::string& a, bool sostituisci = false);
// Gives what `da` names (a file, or a link, a FIFO or a socket itself,
// never followed; a folder is refused with 5) the second name `a`, which
// must be free (183 otherwise): one file under two names, no byte copied.
// Where the file system cannot give it a second name there (across file
// systems, or one without such names) nothing is made and the call fails
// with 50.
bool secondoNome(const std::string& da, const std::string& a);
// Copies a file's bytes and permissions and keeps the source's modification
// time. With falliSeEsiste an existing target is left alone and the copy
// fails with 80; otherwise it is overwritten (5 when read-only). The target
// is written beside and renamed into place, so a failed copy never leaves a
// half-written target; a target that is a link has its target written, and
// stays a link. Only a regular file is copied: a FIFO, a device or a socket
// is refused (5) without being opened for reading in a way that could wait.
bool copiaFile(const std::string& da, const std::string& a, bool falliSeEsiste);

// Opens the regular file at the path for reading, as every read of this
// layer opens it (below a folder held for an operation, from its handle:
// Guardia.h), without waiting on a FIFO or a device (anything else is
// refused with 5): a descriptor the caller reads and closes, or -1 with the
// error set.
int apriInLettura(const std::string& percorso);
// Reads a whole regular file (anything else is refused with 5, at once).
bool leggiFile(const std::string& percorso, std::string& contenuto);
// The same into a buffer of its own, which is not cleared before the read:
// `lunghezza` bytes of the file followed by a '\0'.
bool leggiFile(const std::string& percorso, std::unique_ptr<char[]>& contenuto,
               std::size_t& lunghezza);
// True when the regular file at the path holds exactly these bytes. Its
// size is compared first, from the open file, and only a file of the right
// size is read; false too when it cannot be read (a folder, a FIFO, a
// missing file), with the error number set as leggiFile sets it.
bool contenutoUguale(const std::string& percorso, const std::string& atteso);
// Writes a whole file safely: a temporary file in the same folder, flushed
// to disk, then renamed over the target, and the folder flushed too. A
// read-only target is refused (5). A target that is a symbolic link has its
// target written; the link stays a link.
// With `conservaCome`, an existing target is kept under that name (which
// must be free: 183 otherwise) in the same step as the new file takes its
// place, never before the new content is safely on disk: when anything
// fails, the old file keeps its name and nothing else has changed.
// With `sincronizza` off nothing is flushed: for the many files of a folder
// being built beside the one it will replace, which is flushed once, with
// sincronizzaFileSystem, before it takes that place.
bool scriviFile(const std::string& percorso, const std::string& contenuto,
                const std::string& conservaCome = std::string(), bool sincronizza = true);

}  // namespace os
