#pragma once
// The journal: changes of several files that stand or fall together.

#include "platform/os/Errori.h"
#include "platform/os/Guardia.h"

#include <string>
#include <vector>

namespace os {

// While an object of this class lives, every file that the calls of this
// layer made by the same thread are about to write, copy over, remove or
// rename (scriviFile, copiaFile, eliminaFile, rinomina) is first recorded in
// a journal folder: its bytes as they were (a second name of the very file
// where the file system allows, else a copy), or that it was not there; so
// is every folder made (creaCartella), removed (rimuoviCartella) or renamed
// (rinomina). The change waits until that record is safely written; a
// change whose record cannot be written fails. When the object goes the
// journal goes too and the changes stand. When a change fails while the
// process lives, annulla puts everything back at once; a process that dies
// meanwhile leaves the journal behind, and ripristina, at the next start,
// puts every recorded file back as it was: the files are then all as before
// the changes or all as after them, never some of each. Objects may nest:
// the outermost keeps the journal.
//
// A journal acts only on the program's own folders (Guardia.h): while one
// is open, a change outside them, or on a symbolic link inside them, is
// refused; its index names each path relative to the data folder, as
// nomeNelleCartelle gives it, never by its full path; and a journal found on
// disk is put back only when it names nothing but plain files and folders
// inside the folders, and is itself a plain folder of plain files. Any
// other is refused whole: nothing of it is done, it is set aside under a
// name that says so (<journal>.rifiutato), and the refusal is told once,
// naming it.
class ModificaCongiunta {
public:
    // `cartellaDiario`: a folder of the journal's own, made when needed and
    // removed at the end; "" records nothing.
    explicit ModificaCongiunta(const std::string& cartellaDiario);
    ~ModificaCongiunta();
    ModificaCongiunta(const ModificaCongiunta&) = delete;
    ModificaCongiunta& operator=(const ModificaCongiunta&) = delete;

    // Puts back now every file and folder the journal recorded (the whole
    // journal, also when called on a nested object), and empties it: what is
    // changed afterwards is recorded afresh. True when there was nothing to
    // put back or all was put back; false leaves the journal on disk, for
    // ripristina at the next start (or before the next journal begins), and
    // no further change is made under this one.
    bool annulla();
    // True for the outermost object, which keeps the journal. One nested in
    // a larger change may leave putting back to whoever began that change.
    bool esterna() const { return esterna_; }

    // What ripristina found a dead process had left.
    enum class Trovato {
        nessuno,    // no journal, or one that recorded no change yet
        annullate,  // changes under way: they were put back
        concluse,   // changes that had stood: only the journal's files went
        rifiutato   // a journal refused (see above): set aside, nothing done
    };
    struct Ripristino {
        Trovato trovato = Trovato::nessuno;
        // What the journal put back (or failed to), each once, in the order
        // recorded, as the journal names them (nomeNelleCartelle).
        std::vector<std::string> nomi;
    };
    // Puts back every file recorded in a journal a dead process left, also
    // removing the temporary files a write it recorded left beside each
    // file, then removes the journal. True when there was none, all was put
    // back, or it was refused (and set aside); false leaves it for the next
    // try, or for mettiDaParte.
    static bool ripristina(const std::string& cartellaDiario, Ripristino* esito = nullptr);
    // Sets aside, as <journal>.nonRipristinato (numbered when taken), a
    // journal that could not be put back, so that it blocks no later change;
    // its kept files stay in it. The new name, "" when it could not move.
    static std::string mettiDaParte(const std::string& cartellaDiario);

private:
    bool esterna_ = false;
};

}  // namespace os
