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
#include <vector>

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
// failures on purpose of os::guasti (Guasti.h), and is on disk when it
// answers true: the file it wrote or changed and every folder whose entries
// it changed are flushed, unless the group of sincronizzaInsieme it is made
// in puts that off to its end (Sincronizzazione.h); a flush that fails
// fails the call.

// Creates one folder; fails when it exists (183) or its parent is missing (3).
bool creaCartella(const std::string& percorso);
// Removes an empty folder: 145 when it holds anything, 5 when read-only.
bool rimuoviCartella(const std::string& percorso);
// Deletes a file for good; a read-only file is refused with 5 (unless
// `ancheSolaLettura`: a file of the program's own work, whose rights are
// never changed to remove it, since a file with other names would change
// under all of them), a folder too.
bool eliminaFile(const std::string& percorso, bool ancheSolaLettura = false);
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
// One larger than `massimo` bytes is refused with 223 before anything of it
// is read (a sparse file of many GiB costs nothing), as is one that grows
// past it while it is read.
bool leggiFile(const std::string& percorso, std::string& contenuto,
               std::size_t massimo = static_cast<std::size_t>(-1));
// The same into a buffer of its own, which is not cleared before the read:
// `lunghezza` bytes of the file followed by a '\0'.
bool leggiFile(const std::string& percorso, std::unique_ptr<char[]>& contenuto, std::size_t& lunghezza,
               std::size_t massimo = static_cast<std::size_t>(-1));
// The most a record file of the program, or anything else read whole at the
// start (settings, translations, a journal's index), may hold: far above
// any the program writes, far below what would exhaust the memory.
constexpr std::size_t massimoFileIntero = std::size_t{512} << 20;
// ---- Small files the program keeps for itself ----
// A lock file's holder, a moved folder's last user, a location file, the
// progress of a journal's put-back: files of a line or two that the program
// trusts only as far as it reads them. Anyone may have put anything in
// their place (a huge or sparse file, a FIFO, a folder, a link), so they are
// read by one rule, here.

// What leggiFilePiccolo found at the path.
enum class FilePiccolo {
    letto,         // a regular file, read whole
    mancante,      // nothing by that name (ultimoErrore(): 2 or 3)
    collegamento,  // a symbolic link: never read through
    nonOrdinario,  // a folder, a FIFO, a socket or a device: never waited on
    troppoGrande,  // a regular file larger than the limit: not read at all
    illeggibile    // there, but the system refuses to read it (ultimoErrore())
};
// The most such a file may hold: a path and a computer's name, with room.
constexpr std::size_t massimoFilePiccolo = 8192;
// Reads the small file at the path: a regular file only, opened without
// following a link at its last part and without waiting, and never more
// than `massimo` bytes of it, so that whatever stands there the read costs
// no more than that.
FilePiccolo leggiFilePiccolo(const std::string& percorso, std::string& contenuto,
                             std::size_t massimo = massimoFilePiccolo);
// Splits the text of such a file into its lines (ended by CR LF or LF, the
// last one maybe without): true when every line is made of printable
// characters only, with no control character (a NUL, an escape, a lone CR)
// that a message showing it would pass on raw.
bool righeStampabili(const std::string& testo, std::vector<std::string>& righe);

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
bool scriviFile(const std::string& percorso, const std::string& contenuto,
                const std::string& conservaCome = std::string());

// Makes the new file at the path holding `contenuto`, written in place
// with no temporary file, and flushed; fails with 183 when the name is
// taken. A process killed half-way, or a write that fails, leaves the file
// with part of its bytes (or none): only for a file whose being there is
// what counts, such as the marker of unfinished work.
bool creaFileInPosto(const std::string& percorso, const std::string& contenuto);

}  // namespace os
