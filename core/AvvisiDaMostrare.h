#pragma once
// What the program owes the user's eyes: a note on disk for each thing a
// start will tell about an operation it put right (a save not kept, a
// deletion finished, a move undone or concluded, a restore undone), or an
// operation will tell about what it did (a restore that stood), written
// before the change it tells of stands and removed only once the user was
// shown it. A start cut at any moment, even right after it put everything
// right, leaves its notes for the next start, which tells them: nothing is
// ever lost, and nothing is told more than once more.
//
// The notes are files of their own, one per note, in a hidden folder of
// the data folder (<data folder>/.ferrolan.avvisi): never in one of the
// managed folders, so no backup, restore or move carries them, and a
// restore that replaces the data leaves them where they are. One file per
// note keeps each independent of the others: an operation's journal that
// records its own note (a restore's) finds it as it left it, whatever
// other notes came and went meanwhile. A note is named by a key that says
// what it tells and of what ("commessa.eliminata.2014_5"), so that an
// operation put right twice (a start cut, and the next one doing it again)
// writes the same note again, never a second one.
//
// Each note is a small file the program trusts: read with a bound, never
// through a link, lines of printable text. One that is not is named once
// (and goes once that was shown, when it is a file); anything else there
// (a link, a folder) is named at each start and left alone.
//
// Who tells what: a note whose key begins with "messaggio." holds a whole
// message (its kind, its title, its text) and is queued as it stands by the
// start (accodaMessaggi); any other holds what a later step of the start
// composes its message from (the job list tells the saves it did not keep
// in one message). Either way the message carries the keys of the notes it
// tells, and gestoreMessaggi::mostrati hands them back here once the user
// was shown it.

#include "platform/os/File.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class gestoreMessaggi;

class AvvisiDaMostrare {
public:
    // A note: its key and its lines.
    struct Nota {
        std::string chiave;
        std::vector<std::string> righe;
    };
    // What stands in the notes' folder and is not a note the program can
    // trust: its path, what it is, and, when it is a damaged file of the
    // program's own that may go once it was named, its key ("" otherwise).
    struct NonLetta {
        std::string percorso;
        os::FilePiccolo esito = os::FilePiccolo::letto;  // letto: text the program did not write
        std::string chiave;
    };

    // The notes' folder of a data folder.
    static std::string cartellaDi(const std::string& percorsoDati);
    // The prefix of the notes that hold a whole message.
    static const char* const prefissoMessaggi;

    // Without a folder (a core object made by hand) notes live in memory only.
    void imposta(const std::string& cartella);
    const std::string& cartella() const { return cartella_; }

    // Reads the notes left on disk, once, before anything is put right:
    // answers what cannot be trusted there (the folder itself too, when it
    // is no folder), and reads none of it.
    std::vector<NonLetta> leggi();

    // Sets the note `chiave`: on disk, whole and flushed with its folder,
    // before it answers true; false when it could not be written (a full
    // disk), the note then held in memory only, for this run to tell. A note
    // already holding these lines is not written again.
    bool annota(const std::string& chiave, const std::vector<std::string>& righe);
    // The same for a note of whole message (prefissoMessaggi + `nome`).
    bool annotaMessaggio(const std::string& nome, int tipo, const std::string& titolo, const std::string& testo);
    // Adds to the note the lines it lacks, each once.
    bool aggiungi(const std::string& chiave, const std::vector<std::string>& righe);
    // Takes a note back (the change it told of did not happen after all).
    void togli(const std::string& chiave);
    bool ha(const std::string& chiave) const { return note_.count(chiave) != 0; }

    // The notes whose key begins with `prefisso` that this run has not
    // handed out yet, in the order of their keys; handed out now, for the
    // caller to queue their message with their keys.
    std::vector<Nota> daDire(const std::string& prefisso);
    // Queues every note of whole message not handed out yet, each with its key.
    void accodaMessaggi(gestoreMessaggi& coda);

    // The user was shown the messages of these notes: they go, from memory
    // and from disk, their removals flushed.
    void mostrate(const std::vector<std::string>& chiavi);

private:
    std::string percorso(const std::string& chiave) const { return cartella_ + "/" + chiave; }
    bool scrivi(const std::string& chiave);
    // Whether the note read or written on disk is still there (always, for
    // notes in memory only).
    bool ancoraSuDisco(const std::string& chiave) const;

    std::string cartella_;
    std::map<std::string, std::vector<std::string>> note_;
    // The notes handed out this run, and those read or written on disk.
    std::set<std::string> date_;
    std::set<std::string> suDisco_;
};
