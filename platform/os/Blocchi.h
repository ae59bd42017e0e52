#pragma once
// One program per folder: lock files.

#include "platform/os/Errori.h"

#include <memory>
#include <string>

namespace os {

// The outcome of taking a lock file.
enum class EsitoBlocco {
    preso,          // this process holds it
    occupato,       // another process holds it
    nonDisponibile  // it cannot be held here: ultimoErrore() says why (50: the
                    // file system has no locks; 2 or 3: no such folder; 5, 19:
                    // the file cannot be made)
};
// Who holds a lock, as its lock file tells; empty where it does not.
struct Occupante {
    std::string computer;
    std::string processo;
};
// An exclusive advisory lock (flock) on a lock file, held while the object
// lives. The system drops it when the process ends, however it ends, so a
// program that crashed or was killed never leaves it behind; the file itself
// stays, and only its lock counts. Within one process a file is locked once:
// a second take of it (however its path is spelled) shares the first, and
// the lock goes with the last of them. A child made by fork shares it; a
// program started from here does not inherit it.
class BloccoFile {
public:
    // Takes the lock on the file at `percorso`, made when missing, and writes
    // this computer's name and this process's number into it. `occupante`
    // is filled from the file when another process holds it.
    static EsitoBlocco prendi(const std::string& percorso, std::unique_ptr<BloccoFile>& blocco,
                              Occupante& occupante);
    ~BloccoFile();
    BloccoFile(const BloccoFile&) = delete;
    BloccoFile& operator=(const BloccoFile&) = delete;

    // Removes the lock file while the lock is still held: for a folder that
    // goes away with it. The removal is flushed, as every removal of this
    // layer (Sincronizzazione.h); the lock file itself is made and written
    // unflushed, since only the lock counts, which no crash keeps anyway.
    bool rimuoviFile();

    struct Voce;  // the open file, shared by every take of it in the process

private:
    explicit BloccoFile(std::shared_ptr<Voce> voce);
    std::shared_ptr<Voce> voce_;
};
// While an object of this class lives, this process holds none of its locks,
// and another program may take them; they are taken back when it goes
// (those another program still holds then stay with it). For a process that
// lends its folders to a program it started and waits for (the measurements'
// runner and a child of its own).
class PrestitoBlocchi {
public:
    PrestitoBlocchi();
    ~PrestitoBlocchi();
    PrestitoBlocchi(const PrestitoBlocchi&) = delete;
    PrestitoBlocchi& operator=(const PrestitoBlocchi&) = delete;
};

}  // namespace os
