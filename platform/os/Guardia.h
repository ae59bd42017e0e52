#pragma once
// The guard of the program's own folders: the one rule of where the
// program may change anything.
//
// The program creates, writes, renames and deletes only inside its data
// folder and its managed folders ("its folders"), wherever their location
// files put them; those places themselves may be symbolic links, as the user
// chose them. Inside them it acts only on plain files and folders. Every
// call of this layer that changes the file system (File.h, the journal of
// Diario.h) asks the guard first, and the guard refuses:
//
//  - a path inside one of the folders with a symbolic link at any part below
//    the folder (ERRORE_COLLEGAMENTO); so is the path itself when it is a
//    link and the call would act through it (a write, a copy over it, a new
//    time or permission). A link itself may be removed or renamed: that acts
//    on the name in the folder, never on what the link leads to;
//  - a path with a ".." part below one of the folders, and, while a journal
//    is open on the thread (a save of several files), any path outside the
//    folders (ERRORE_FUORI_DALLE_CARTELLE): a save acts only on the
//    program's own files. Outside a journal the program also writes where
//    the user chose (a backup, a folder's new place, the preparation of a
//    data folder), and the guard lets it.
//
// Each refusal is told, naming the path, to whoever made the folders known;
// the call then fails with that error and changes nothing.
//
// The check and the change are one step: a path inside the folders is
// resolved from its folder one part at a time without following a link
// (the folder's own place is opened following its link once, as the user
// chose it), and the change acts on the folder so held, by the name of its
// last part. A part swapped for a link between two calls is refused by the
// next one; one swapped while a call runs cannot redirect it.
//
// A folder the user chose for one operation (a move's old and new place, a
// backup's destination, the backup a restore reads), and each managed
// folder such an operation copies from or into, is held for the length of
// it (CartellaTenuta): its path is opened once, and from then on every call
// of this layer that reads (a file, a listing) or changes anything at or
// below that path works from the handle, one part at a time, never from the
// path as it stands. A change never acts through a link there; a read
// follows one only while it leads to a place below the held folder (as the
// copies take a link inside a folder for what it shows), so that a folder
// swapped for a link to another place while the operation runs is refused
// by the next call, told and named, and the operation undone whole. Only a
// path in none of the folders and none held is opened as it stands.

#include "platform/os/Errori.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace os {

// One of the program's folders.
struct CartellaPropria {
    // "" for the data folder itself; a managed folder's name otherwise
    // ("dati", "ReportCommesse", ...), by which a journal names it.
    std::string nome;
    std::string percorso;  // where it is now (Windows-1252, no trailing '/')
};

// What the guard, or a journal put right at a start, refused.
struct Rifiuto {
    enum class Tipo {
        collegamento,  // a symbolic link inside the folders: `percorso` names it
        // Below a folder held for an operation (CartellaTenuta), a link
        // that a change would act through, or that leads elsewhere than
        // below that folder: `percorso` names it.
        collegamentoInUnaScelta,
        // A held folder's path no longer leads to the folder held (moved
        // away, replaced by a link or by another folder): `percorso` names it.
        sceltaSostituita,
        fuori,         // a path outside the folders, or with a ".." part
        diario         // a journal that names anything else than plain files
                       // and folders inside the folders, or is not one itself:
                       // nothing of it was done, and it was set aside
    };
    Tipo tipo = Tipo::collegamento;
    std::string percorso;
    // The journal's new name (diario); "" when it could not be moved.
    std::string messoDaParte;
};

// While an object lives, the guard asks `elenco` for the program's folders
// at each use (they move while the program runs) and tells `segnala` of
// each refusal. The object made last is the one in force; when it goes, the
// one before it is again. With none, nothing is guarded and no journal can
// record anything.
class CartelleProprie {
public:
    CartelleProprie(std::function<std::vector<CartellaPropria>()> elenco,
                    std::function<void(const Rifiuto&)> segnala);
    ~CartelleProprie();
    CartelleProprie(const CartelleProprie&) = delete;
    CartelleProprie& operator=(const CartelleProprie&) = delete;

    struct Voce;

private:
    Voce* voce_;
};

// While an object lives, the folder at `percorso` (Windows-1252) is held
// as the comment at the top says. Objects may hold folders inside one
// another; the innermost that holds a path resolves it, before one of the
// program's own folders that lies further out (at the same place, the held
// one). Nothing is held when the folder cannot be opened (it is not there):
// the operation then fails on its own at its first change there.
class CartellaTenuta {
public:
    explicit CartellaTenuta(const std::string& percorso);
    ~CartellaTenuta();
    CartellaTenuta(const CartellaTenuta&) = delete;
    CartellaTenuta& operator=(const CartellaTenuta&) = delete;

    bool tenuta() const { return voce_ != nullptr; }
    // True while the path still leads to the folder held (also when it was
    // never held); false when it no longer does, which is told (to whoever
    // made the program's folders known), naming the path, and set as the
    // error (ERRORE_COLLEGAMENTO). An operation asks before it makes its
    // work the user's, so that what it did from the handle is never left
    // where the path no longer leads.
    bool alSuoPosto() const;

    struct Voce;

private:
    std::shared_ptr<Voce> voce_;
};

// The path a journal writes for `percorso`: relative to the data folder, a
// managed folder named by its name wherever it lies ("dati/Archivio/Gas.itsl",
// "ReportCommesse/2024_3/report.pdf"); "" for a path in none of the folders,
// or one a journal could not name again (a folder of the data folder that
// bears a managed folder's name while that folder lies elsewhere).
std::string nomeNelleCartelle(const std::string& percorso);
// The full path a journal's name stands for at the folders' current
// places; "" for a name that is not one
// (absolute, empty, with an empty, "." or ".." part, or naming no folder).
std::string percorsoDaNome(const std::string& nome);

}  // namespace os
