#pragma once
// The journal: changes of several files that stand or fall together.

#include "platform/os/Errori.h"
#include "platform/os/Guardia.h"

#include <functional>
#include <string>
#include <vector>

namespace os {

// While an object of this class lives, every file that the calls of this
// layer made by the same thread are about to write, copy over, remove or
// rename (scriviFile, copiaFile, eliminaFile, rinomina) is first recorded in
// a journal folder: its bytes as they were (a second name of the very file
// where the file system allows, else a copy), or that it was not there; so
// is every folder made (creaCartella), removed (rimuoviCartella) or renamed
// (rinomina). Each change of a file is recorded with what it will leave
// there (its size and checksum, or nothing), so that the journal always
// knows every state its own changes may have left the file in. The change
// waits until that record is safely written and flushed to disk (its index
// line, the journal's folder, the kept file), also while the caller puts
// its flushes off (sincronizzaInsieme); a change whose record cannot be
// written or flushed fails. The changes' own flushes wait for the journal's
// closing, which makes them all together (Sincronizzazione.h). When the
// object goes the journal goes too and the changes stand. When a change
// fails while the process lives, annulla puts everything back at once; a
// process that dies meanwhile leaves the journal behind, and ripristina, at
// the next start, puts every recorded file back as it was: the files are
// then all as before the changes or all as after them, never some of each.
// Objects may nest: the outermost keeps the journal.
//
// A journal acts only on the program's own folders (Guardia.h): while one
// is open, a change outside them, or on a symbolic link inside them, is
// refused; its index names each path relative to the data folder, as
// nomeNelleCartelle gives it, never by its full path; and a journal found on
// disk is put back only when it names nothing but plain files and folders
// inside the folders, none of them a work file of the program (FileDiLavoro)
// nor the journal itself, and is itself a plain folder of plain files. Any
// other is refused whole: nothing of it is done, it is set aside under a
// name that says so (<journal>.rifiutato), and the refusal is told once,
// naming it. An index of the earlier form, which named full paths, is read
// as this one where every path lies in the folders.
//
// A journal puts a file back only while it finds every file it names as
// its own changes may have left it (as before them, or as one of them left
// it): a file changed since by anything else (another program, another data
// folder sharing a managed folder, the user) makes the whole journal stale.
// It is then set aside as <journal>.superato with nothing touched, and the
// caller told which files had changed. An index of the earlier form records
// no such states: it is put back only where no file it would put back or
// remove is newer than the index itself (beyond the moments its own
// operation went on after its last line), and is stale otherwise.
//
// The caller may name managed folders (by the journal's name for them,
// "dati", "ZuvidiVA") that another data folder used since this one last
// did: a journal that names anything in one of them is stale too, whatever
// it finds there, since the other data folder's work may look exactly like
// what the interrupted operation left.
class ModificaCongiunta {
public:
    // `cartellaDiario`: a folder of the journal's own, made when needed and
    // removed at the end; "" records nothing.
    explicit ModificaCongiunta(const std::string& cartellaDiario);
    ~ModificaCongiunta();
    ModificaCongiunta(const ModificaCongiunta&) = delete;
    ModificaCongiunta& operator=(const ModificaCongiunta&) = delete;

    // Puts back now every file and folder the journal recorded (the whole
    // journal, also when called on a nested object), flushes what it put
    // back, and empties it: what is changed afterwards is recorded afresh. True when there was nothing to
    // put back or all was put back; false leaves the journal on disk, for
    // ripristina at the next start (or before the next journal begins), and
    // no further change is made under this one. A file or folder behind a
    // symbolic link (one swapped in while the changes ran) is never put
    // back through it: everything else is, those are passed over and named
    // in `dietroCollegamenti`, the call answers false and the journal stays
    // for them, to be put back once the link is gone.
    bool annulla(std::vector<std::string>* dietroCollegamenti = nullptr);
    // Ends the journal now, as the end of the outermost object would, so
    // that the caller learns whether the changes stand before it says so.
    // First every file and folder changed under the journal, and not yet
    // flushed (by a tree's flush), is flushed, each once, all together; then
    // the journal takes its closed name, flushed too, which makes the
    // changes stand: true when they do, on disk (`rimasto` then names the journal's
    // folder where it could not be removed, "" when it went, and what is
    // changed afterwards is recorded afresh); false when a flush failed or
    // the journal could not be closed, and it still holds, so that the next
    // put-back will undo the changes (annulla may still be tried). A nested
    // object leaves this to the outermost, and answers true.
    bool concludi(std::string* rimasto = nullptr);
    // True for the outermost object, which keeps the journal. One nested in
    // a larger change may leave putting back to whoever began that change.
    bool esterna() const { return esterna_; }

    // What ripristina found a dead process had left.
    enum class Trovato {
        nessuno,    // no journal, or one that recorded no change yet
        annullate,  // changes under way: they were put back
        concluse,   // changes that had stood: only the journal's files went
        rifiutato,  // a journal refused (see above): set aside, nothing done
        superato    // a stale journal (see above): set aside, nothing done
    };
    struct Ripristino {
        Trovato trovato = Trovato::nessuno;
        // What the journal put back (or failed to), each once, in the order
        // recorded, as the journal names them (nomeNelleCartelle).
        std::vector<std::string> nomi;
        // superato: the files found changed since the journal was written,
        // as it names them, and the journal's new name ("" when it could
        // not be moved, and stays where it was).
        std::vector<std::string> cambiati;
        std::string messoDaParte;
        // superato because of the folders another data folder used since
        // (see above): those of them the journal names, in the order it
        // names them; `cambiati` then holds what it names in them.
        std::vector<std::string> cartelleAltrui;
    };
    // Called once a put-back of changes under way is done and on disk,
    // before the journal closes and the put-back stands: it writes what the
    // caller will tell of it (Ripristino::nomi) where a start cut right
    // after finds it. False when that could not be written: the journal
    // then stays, for the next start to put back again and tell.
    using PrimaDiChiudere = std::function<bool(const Ripristino&)>;
    // Puts back every file recorded in a journal a dead process left, also
    // removing the temporary files a write it recorded left beside each
    // file, flushes what it put back, then removes the journal. True when there was none, all was put
    // back, or it was refused or stale (and set aside); false leaves it for
    // the next try, or for mettiDaParte. `cartelleAltrui`: the managed
    // folders, by name, that another data folder used since (see above).
    static bool ripristina(const std::string& cartellaDiario, Ripristino* esito = nullptr,
                           const std::vector<std::string>& cartelleAltrui = {},
                           const PrimaDiChiudere& primaDiChiudere = nullptr);
    // Sets aside, as <journal>.nonRipristinato (numbered when taken), a
    // journal that could not be put back, so that it blocks no later change;
    // its kept files stay in it. The new name, "" when it could not move.
    static std::string mettiDaParte(const std::string& cartellaDiario);

private:
    bool esterna_ = false;
};

// One entry of a removal of many files and folders (annunciaRimozioni).
struct DaRimuovere {
    std::string percorso;
    bool cartella = false;
};

// A removal of many files and folders about to begin, each named in the
// order it will go (a folder after what it holds): for the journal open on
// this thread (none: nothing to do), each file is recorded as its removal
// would record it, and each folder, all at once: the files' second names
// (or copies) are made, then flushed with the journal's folder, then every
// line goes into the index in one write and one flush, rather than three
// flushes for each file. The removals that follow find themselves recorded.
// What is not there as named (a file gone, a link, a folder that is a
// file) is left to its own removal, which records or refuses it as ever.
// False when the records could not be made: nothing may then be removed.
bool annunciaRimozioni(const std::vector<DaRimuovere>& voci);

// While an object lives, the program's own work files it lists (full paths,
// asked for at each use, as the folders holding them move) are never a
// journal's to name: the lock files, the journals. A journal whose line
// names one of them, anything in it, a folder holding it, or a name that
// begins with one of them (a journal's closed and set-aside forms) is
// refused whole, like one naming a place outside. The object made last is
// the one in force; with none, a journal still never names itself.
class FileDiLavoro {
public:
    explicit FileDiLavoro(std::function<std::vector<std::string>()> elenco);
    ~FileDiLavoro();
    FileDiLavoro(const FileDiLavoro&) = delete;
    FileDiLavoro& operator=(const FileDiLavoro&) = delete;

    struct Voce;

private:
    Voce* voce_;
};

}  // namespace os
