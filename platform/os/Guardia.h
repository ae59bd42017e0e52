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
// next one; one swapped while a call runs cannot redirect it. Outside the
// folders a path is opened as it stands.

#include "platform/os/Errori.h"

#include <functional>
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
