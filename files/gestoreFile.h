#pragma once
// The logged file manager: the one gateway through which the program tests,
// creates, copies, renames and removes files and folders. Changing operations
// answer false on failure, append a message to `errori` and write a failure
// line to the log whatever the caller's `log` flag; with the flag on they also
// write an operation line. A message says the cause in the user's words ("il
// disco è pieno"); the system's error number goes to the log alone. Copies
// are verified by MD5.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace os {
class Fase;
struct Identita;
struct VoceCartella;
}

class gestoreLingua;

class gestoreFile {
public:
    gestoreFile() = default;

    // Chooses the log from a base like <folder>/gestoreFile.log:
    // gestoreFile1.log, gestoreFile2.log, ... the first missing or not larger
    // than 1 MiB. The base itself is never written. A log is written in
    // place, so only a plain file of this folder's own is chosen: a link, a
    // folder, or a file with another name too (a copy of the data folder
    // made with hard links shares its files with the original) is passed
    // over; one found so between lines starts a new log the same way.
    void impostaFileLog(const std::string& base);

    std::size_t numeroErrori() const { return errori.size(); }
    // Records a failure of the system layer's call, `errore` its error
    // (os::ultimoErrore): `testo` with the cause in the user's words
    // (core/motivoErrore.h) goes to `errori`, and to the log with the error
    // number too, which no message shows. Answers false.
    bool registraFallimento(const std::string& testo, int errore);
    // std::out_of_range for a bad index.
    std::string getErrore(std::size_t i) const { return errori.at(i); }

    // Tests: no log, no error entry; a missing path is none of these.
    bool eCartella(const std::string& percorso) const;
    bool eFile(const std::string& percorso) const;
    bool eSolaLettura(const std::string& percorso) const;
    // True when both files could be read and have the same MD5.
    bool confrontaFile(const std::string& a, const std::string& b) const;

    bool creaCartella(const std::string& percorso, bool log);
    bool eliminaCartellaVuota(const std::string& percorso, bool log);
    // `definitivo` off: renamed aside as <name>_deleted.<ext> (repeated while
    // taken).
    bool eliminaFile(const std::string& percorso, bool definitivo, bool log);
    // True for a bare file name that eliminaFile has set aside: the text
    // before its last '.' (the whole name when it has none) ends in
    // "_deleted". Such a file is rubbish, never a file to move on again.
    static bool eMessoDaParte(const std::string& nome);
    // The name eliminaFile tries first for the file at `percorso`: "_deleted"
    // before the extension of the file's own name, or after the name when it
    // has none (the dot is looked for only in the name, never in the folders
    // above it). Applied again while the name is taken.
    static std::string nomeMessoDaParte(const std::string& percorso);
    // Sets the last-write time to now.
    bool aggiornaDataFile(const std::string& percorso);
    bool copiaFile(const std::string& sorgente, const std::string& destinazione,
                   bool aggiornaData, bool log);
    // Copies only when the destination is missing or older, or of the same
    // time but another size (a copy cut short); Thumbs.db never.
    bool copiaFileSePiuNuovo(const std::string& sorgente, const std::string& destinazione,
                             bool aggiornaData, bool log);
    // Removes the tree bottom-up. Links are removed, never followed: what a
    // link points to stays as it is, inside the tree or outside. A folder
    // that cannot be listed is a failure, never taken for an empty one.
    bool cancellaCartella(const std::string& percorso, bool log);
    // Tree copies. Only regular files and folders are copied: anything else
    // (a FIFO, a device, a link whose target is missing), a folder that
    // cannot be listed, or a link back to a folder above it stops the copy
    // with a failure naming it. A missing source gives an empty destination.
    bool copiaCartella(const std::string& sorgente, const std::string& destinazione,
                       bool sostituisci, bool aggiornaData);
    bool copiaCartellaSePiuNuova(const std::string& sorgente,
                                 const std::string& destinazione, bool sostituisci,
                                 bool aggiornaData, bool log);
    // Renames a file or a folder; never replaces an existing target.
    bool rinomina(const std::string& da, const std::string& a, bool log);
    // Flushes every file and folder of the tree to disk (with all the rest
    // of its file system: see os::sincronizzaAlbero).
    bool sincronizzaCartella(const std::string& percorso, bool log);
    // Runs `lavoro` with the flushes of what it changes put off, then
    // flushes to disk every file and folder it changed, and nothing else
    // (os::sincronizzaInsieme): true when the work succeeded and all of it
    // reached the disk. `cosa` names what those changes make up (a folder,
    // for the failure's message).
    bool sincronizzaInsieme(const std::string& cosa, bool log, const std::function<bool()>& lavoro);
    // The same for changes a record of the caller guards, written and on disk
    // before: the groups inside leave their flushes to its end
    // (os::sincronizzaInsiemeProtetto).
    bool sincronizzaInsiemeProtetto(const std::string& cosa, bool log, const std::function<bool()>& lavoro);
    // The same for work that builds the tree `albero`, flushed at the end
    // with the rest of its file system (os::sincronizzaInsiemeAlbero).
    bool sincronizzaInsiemeAlbero(const std::string& albero, bool log, const std::function<bool()>& lavoro);
    // Flushes to disk, in one step, all that was written on the file system
    // of the path: a folder of many files written without flushing each.
    bool sincronizzaFileSystem(const std::string& percorso, bool log);

    // What keeps an item from being copied as a whole, found before anything
    // is touched.
    enum class Ostacolo {
        nessuno,
        illeggibile,           // a folder that cannot be listed
        nonOrdinario,          // neither a regular file nor a folder
        collegamentoEsterno,   // a link to something outside `radice`
        collegamentoCircolare, // a link to a folder that holds it
        nomeNonCopiabile,      // a name with letters the program's texts cannot hold
        percorsoTroppoLungo    // a path the copy would make too long for the system
    };
    // Walks the file or folder `percorso` (an item inside the folder
    // `radice`) as a copy would and answers false at the first obstacle,
    // with its kind and path in `ostacolo` and `dove` and a failure entry.
    // Links are accepted where they lead to a regular file or a folder
    // inside `radice`: a copy then takes what the user sees there. Every
    // name is tried as the copy will use it: one that does not name the
    // file again once read as the program's text (a letter Windows-1252
    // lacks) is refused, and so, with `destinazione` (where the item will be
    // copied to), is every path that would grow past the system's limit
    // there, temporary name included.
    // `file`, when given, grows by the number of files the copy will take.
    bool verificaCopia(const std::string& percorso, const std::string& radice, Ostacolo& ostacolo,
                       std::string& dove, const std::string& destinazione = std::string(),
                       long* file = nullptr);

    // Append full paths to `elenco`, skipping names that begin with '.';
    // 0, or the system error code that ended the listing early. A folder
    // that is not there adds nothing and answers 0; one that is there but
    // cannot be listed answers its error code.
    int elencaCartelle(std::vector<std::string>& elenco, const std::string& cartella) const;
    // The same entries as they were listed, names only, each telling
    // whether it is a symbolic link.
    int elencaCartelle(std::vector<os::VoceCartella>& voci, const std::string& cartella) const;
    // `estensione` "*" takes every file; otherwise the text after the last '.'
    // of the name must equal it exactly.
    int elencaFile(std::vector<std::string>& elenco, const std::string& cartella,
                   const std::string& estensione, bool ricorsivo) const;

    // Moves on to a new log when the one chosen turns out not to be this
    // folder's own (see impostaFileLog), also while a const call logs.
    mutable std::string percorsoLog;
    std::vector<std::string> errori;
    // Names that begin with '.' are left alone by the tree operations (copy,
    // check before a copy, removal) unless this is set: they are then taken
    // like any other name, but for those it answers true for (work files of
    // the program, which no copy carries) and the temporary files the
    // program recorded as its own (os::eTemporaneoProprio), which a removal
    // takes with the folder.
    bool (*nascostiTranne)(const std::string& nome) = nullptr;
    // True for a temporary file of the program's own at cartella/nome
    // (os::eTemporaneoProprio, asked only of a name of that form).
    static bool proprioTemporaneo(const std::string& cartella, const std::string& nome);
    // While set, each file a copy takes (copied, or found up to date) is a
    // step of this phase of long work: a backup's, a restore's, a move's.
    os::Fase* faseCopie = nullptr;
    // The table whose words say the causes of failures; when none, the
    // global core object's. Given where the core object has none yet (the
    // first start's preparation).
    const gestoreLingua* lingua = nullptr;

private:
    // The log stays open between lines (a save renames hundreds of files):
    // opened at the first line, again when percorsoLog names another file
    // or the open one was removed or replaced. A copy of the manager opens
    // its own.
    class FlussoLog {
    public:
        FlussoLog() = default;
        FlussoLog(const FlussoLog&) {}
        FlussoLog& operator=(const FlussoLog&);
        ~FlussoLog();
        enum class Esito {
            scritto,
            fallito,     // it cannot be opened or written
            nonProprio   // a link, not a regular file, or a file with another
                         // name: nothing was written
        };
        // Appends the bytes to the file at the native path.
        Esito aggiungi(const std::string& nativo, const std::string& byte);

    private:
        void chiudi();
        int fd_ = -1;
        std::string nativo_;
    };
    mutable FlussoLog flussoLog;
    // The base impostaFileLog was given: a new log is chosen from it.
    std::string baseLog;
    // Sets percorsoLog to the first log of baseLog that may be written.
    void scegliLog() const;
    // sincronizzaInsieme, guarded by the caller's record or not.
    bool inGruppo(const std::string& cosa, bool log, const std::function<bool()>& lavoro, bool protetto);

    // True for a name of `cartella` the tree operations leave alone (see
    // nascostiTranne).
    bool lasciato(const std::string& cartella, const std::string& nome) const;

    void scriviLog(const std::string& riga) const;
    void registraOperazione(bool log, const std::string& testo) const;
    bool fallimento(const std::string& messaggio);
    bool copiaVerificata(const std::string& sorgente, const std::string& destinazione,
                         bool aggiornaData);
    // A file taken by a copy: a step of faseCopie, or a sign of long work.
    void contaCopia();
    bool copiaAlbero(const std::string& sorgente, const std::string& destinazione,
                     bool sostituisci, bool aggiornaData, bool soloPiuNuovi,
                     std::vector<os::Identita>& antenati);
    // The entries of a folder for the tree operations; false (with a failure
    // entry) when it is there but cannot be listed. `mancante`: not there.
    bool elencaAlbero(const std::string& cartella, std::vector<os::VoceCartella>& voci,
                      bool& mancante);
    bool verificaAlbero(const std::string& cartella, const std::string& radice, long long margine,
                        std::vector<os::Identita>& antenati, Ostacolo& ostacolo, std::string& dove,
                        long* file);
    // The obstacles of a name: nomeNonCopiabile, percorsoTroppoLungo (the
    // path grown by `margine` bytes in the copy) or nessuno.
    static Ostacolo ostacoloDelNome(const std::string& percorso, long long margine);
    bool ostacolo(Ostacolo tipo, const std::string& percorso, const std::string& radice,
                  Ostacolo& ostacolo, std::string& dove);
};
