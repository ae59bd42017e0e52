#pragma once
// One program per data folder. A running program holds a lock file in the
// data folder, and in each of the four managed folders wherever it lies,
// until it ends; a second program (started twice, from another computer on
// a shared drive, or on another data folder whose location file names one
// of these folders) cannot take it and stops before it loads or writes
// anything, so two programs never save whole lists over each other.

#include <memory>
#include <string>

class classTotale;

namespace os {
class BloccoFile;
}

namespace bloccoCartelle {

// The lock file's name, hidden, in the folder it guards. It is no record:
// moves, backups and restores neither carry nor replace it.
extern const char* const nomeFile;

// Takes the lock of `cartella` into `blocco`. False when another program
// holds it (an error names the folder and, where its lock file tells, the
// computer and the process), or when the lock file cannot be held: it is
// not a regular file (a link, a folder) or cannot be made or opened (an
// error names it, with the reason). Only a file system that has no locks at
// all is named in a warning (unless `avvisaSenzaBlocchi` is false, for a
// folder inside one already named), and the answer is true with `blocco`
// empty: the program goes on.
bool prendi(classTotale* totale, const std::string& cartella, std::unique_ptr<os::BloccoFile>& blocco,
            bool avvisaSenzaBlocchi = true);

// Removes the lock file a folder that is going away was left with, unless
// another program holds it. True when none is left.
bool rimuoviLasciato(const std::string& cartella);

}  // namespace bloccoCartelle
