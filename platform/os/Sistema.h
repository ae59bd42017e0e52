#pragma once
// Files, folders, processes and libraries of the operating system.
//
// Every path given to or answered by these functions is a Windows-1252
// text with '/' separators, as the rest of the program keeps it; the
// conversion to the file system's UTF-8 happens here and nowhere else.
// No function throws. Each one answers success or failure and leaves the
// reason in ultimoErrore(), as a Windows error number, because the log
// lines and the listings of the program report those numbers.

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace os {

// Error numbers answered by ultimoErrore() (the Windows numbering).
enum Errore : int {
    ERRORE_NESSUNO = 0,
    ERRORE_FILE_NON_TROVATO = 2,       // the file (last part of the path) is missing
    ERRORE_PERCORSO_NON_TROVATO = 3,   // a folder of the path is missing
    ERRORE_TROPPI_FILE_APERTI = 4,
    ERRORE_ACCESSO_NEGATO = 5,         // no permission, or the target is read-only
    ERRORE_MEMORIA = 8,
    ERRORE_DISPOSITIVO_DIVERSO = 17,
    ERRORE_NESSUN_ALTRO_FILE = 18,     // the end of a listing
    ERRORE_PROTETTO_IN_SCRITTURA = 19,
    ERRORE_SCRITTURA = 29,
    ERRORE_LETTURA = 30,
    ERRORE_GENERICO = 31,
    ERRORE_IN_USO = 32,
    ERRORE_NON_SUPPORTATO = 50,        // the file system cannot do it (a lock)
    ERRORE_FILE_ESISTENTE = 80,        // a copy that must not overwrite
    ERRORE_PARAMETRO = 87,
    ERRORE_DISCO_PIENO = 112,
    ERRORE_NOME_NON_VALIDO = 123,
    ERRORE_MODULO_NON_TROVATO = 126,   // a library that cannot be loaded
    ERRORE_PROCEDURA_NON_TROVATA = 127,// a symbol missing from a library
    ERRORE_CARTELLA_NON_VUOTA = 145,
    ERRORE_GIA_ESISTENTE = 183,        // folder creation, rename onto an existing name
    ERRORE_FORMATO_ESEGUIBILE = 193,   // a library or program of the wrong format
    ERRORE_NOME_TROPPO_LUNGO = 206,
    ERRORE_NON_CARTELLA = 267,         // a folder was expected
};

// The error number of the last call of this layer on this thread
// (ERRORE_NESSUNO after a success).
int ultimoErrore();

// The file system's own form of a path (UTF-8), for code that must open a
// file with the standard library (streams, fopen). A path holding a NUL
// names no file: its form is "", so every call of this layer fails on it
// (missing file) and nothing is written.
std::string percorsoNativo(const std::string& percorso);

// ---- Tests (false when the path cannot be examined) ----
bool eFile(const std::string& percorso);       // exists and is not a folder
bool eCartella(const std::string& percorso);   // exists and is a folder
// A regular file (through links): not a folder, a FIFO, a device or a socket.
bool eFileOrdinario(const std::string& percorso);
// A file or folder with no write permission for anyone: the program treats
// it as read-only even where the system would let it be written (as root).
bool eSolaLettura(const std::string& percorso);

// True when both paths name one and the same file (a link or another
// spelling of the path included).
bool stessoFile(const std::string& a, const std::string& b);
// True when something bears that name, a symbolic link whose target is
// missing included (eFile and eCartella look through links and say no).
bool esisteNome(const std::string& percorso);
// True when the folder can be entered and listed to its end: it is there,
// it is a folder (through links), and this user may read it and open what
// is in it. False, with the reason, otherwise: a folder that cannot be read
// must never be taken for an empty one.
bool cartellaLeggibile(const std::string& percorso);
// The permission half of cartellaLeggibile, in one look at the file system:
// true when this user may list the folder and open what is in it. For the
// many folders of a folder already known to hold them, where a full
// listing of each would cost several calls.
bool cartellaAccessibile(const std::string& percorso);
// True when the path names, byte for byte, the file or folder the user
// meant: it holds no control character (a tab or a newline would not
// survive the location files and the save journal), and each part holding
// '?' is the only entry of its folder that reads so, and reads so byte for
// byte. A '?' is what a name turns into for each character Windows-1252
// lacks (Ł, ź, ...), so such a name and a sibling really called with '?'
// cannot be told apart and both are refused. False with 123, or with the
// reason a folder on the way could not be listed.
bool percorsoFedele(const std::string& percorso);
// True when the name itself is a symbolic link.
bool eCollegamento(const std::string& percorso);
// True when the folder `percorso` is the folder `cartella` or lies anywhere
// below it, however either is spelled: the device and inode of `percorso`
// and of each of its parents are compared with those of `cartella`, so ".."
// and links cannot hide it. False when either cannot be examined.
bool eDentro(const std::string& percorso, const std::string& cartella);
// The path with every link, "." and ".." resolved; "" when it does not exist.
std::string percorsoRisolto(const std::string& percorso);
// What the path names (through links), as the file system knows it: one
// file or folder has one identity however it is reached.
struct Identita {
    unsigned long long dispositivo = 0;
    unsigned long long inode = 0;
    bool operator==(const Identita& altra) const {
        return dispositivo == altra.dispositivo && inode == altra.inode;
    }
};
bool identita(const std::string& percorso, Identita& risultato);
// True for the error numbers that mean "there is nothing by that name" (2,
// 3), as opposed to something there that could not be read.
bool eMancante(int errore);

// Size in bytes, -1 when the path is not a readable file.
long long dimensioneFile(const std::string& percorso);

// Last modification time, -1 when it cannot be read.
std::time_t dataModifica(const std::string& percorso);
// The same in nanoseconds since 1970, so two times of the same second
// still compare as the file system keeps them; -1 when it cannot be read.
long long dataModificaNs(const std::string& percorso);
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
// Every call below that changes the file system counts for the failures on
// purpose of os::guasti (see the end of this file).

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
// Copies a file's bytes and permissions and keeps the source's modification
// time. With falliSeEsiste an existing target is left alone and the copy
// fails with 80; otherwise it is overwritten (5 when read-only). The target
// is written beside and renamed into place, so a failed copy never leaves a
// half-written target; a target that is a link has its target written, and
// stays a link. Only a regular file is copied: a FIFO, a device or a socket
// is refused (5) without being opened for reading in a way that could wait.
bool copiaFile(const std::string& da, const std::string& a, bool falliSeEsiste);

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
// Flushes to disk every regular file and every folder of the tree; links
// are not followed. Needed before the originals of a copy may go, so that
// a power cut cannot leave neither. The tree's own file system is flushed
// in one go (with whatever else was written on it), what of the tree lies
// on another one file by file: only when the mount table shows another file
// system mounted inside the tree (or cannot be read) is the tree walked.
bool sincronizzaAlbero(const std::string& cartella);
// Flushes to disk everything written so far on the file system that holds
// the path, in one step: a folder of many files written without flushing
// each costs one flush instead of one per file.
bool sincronizzaFileSystem(const std::string& percorso);

// While an object of this class lives, the calls of this layer made by the
// same thread that write or rename files (scriviFile, rinomina, copiaFile)
// leave out their own flushes to disk: a tree of many files is written at
// the speed of the page cache and then flushed once with sincronizzaAlbero,
// before anything that depends on it (a rename that makes it visible, the
// removal of an older copy). What is written meanwhile is exactly as safe
// against a crash of the program; only a power cut before that flush may
// lose it. Objects may nest.
class RinvioSincronizzazione {
public:
    RinvioSincronizzazione();
    ~RinvioSincronizzazione();
    RinvioSincronizzazione(const RinvioSincronizzazione&) = delete;
    RinvioSincronizzazione& operator=(const RinvioSincronizzazione&) = delete;
};

// ---- Changes of several files that stand or fall together ----
// While an object of this class lives, every file that the calls of this
// layer made by the same thread are about to write, copy over, remove or
// rename (scriviFile, copiaFile, eliminaFile, rinomina) is first recorded in
// a journal folder: its bytes as they were (a second name of the very file
// where the file system allows, else a copy), or that it was not there; so
// is every folder made (creaCartella), removed (rimuoviCartella) or renamed
// (rinomina). The
// change waits until that record is safely written; a change whose record
// cannot be written fails. When the object goes the journal goes too and the
// changes stand. When a change fails while the process lives, annulla puts
// everything back at once; a process that dies meanwhile leaves the journal
// behind, and ripristina, at the next start, puts every recorded file back
// as it was: the files are then all as before the changes or all as after
// them, never some of each. Objects may nest: the outermost keeps the
// journal.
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
        concluse    // changes that had stood: only the journal's files went
    };
    // Puts back every file recorded in a journal a dead process left, then
    // removes the journal. True when there was none or all was put back;
    // false leaves it for the next try.
    static bool ripristina(const std::string& cartellaDiario, Trovato* trovato = nullptr);

private:
    bool esterna_ = false;
};

// ---- Listing ----
struct VoceCartella {
    std::string nome;     // Windows-1252; a byte it cannot hold becomes '?'
    bool cartella = false;      // a folder, or a link to one
    bool collegamento = false;  // the entry itself is a symbolic link
    // Neither a regular file nor a folder, through a link too: a FIFO, a
    // device, a socket, or a link whose target is missing.
    bool speciale = false;
};

enum class QualiVoci { tutte, soloFile, soloCartelle };

// Appends the entries of a folder ("." and ".." left out; other names that
// begin with a dot are listed) sorted by name, case-insensitively and then
// byte-wise, so the order is the same on every run and machine.
// Answers 0 when the folder was read to its end, else the error number.
// When the folder cannot be opened at all (missing, not a folder, no
// access) nothing is appended and *aperta (when given) is set to false:
// an empty folder answers 0 with *aperta true, one that could not be
// listed never looks like it.
int elencaCartella(const std::string& cartella, std::vector<VoceCartella>& voci,
                   QualiVoci quali = QualiVoci::tutte, bool* aperta = nullptr);
// True for the name of a temporary file this layer writes beside a target
// (".<name>~XXXXXX"): one a process killed half-way through a write or copy
// left behind. It never holds a record; whoever removes a folder removes it.
bool eTemporaneoLasciato(const std::string& nome);
// The ordering elencaCartella uses: true when a comes before b.
bool nomePrima(const std::string& a, const std::string& b);

// ---- One program per folder ----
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
    // goes away with it.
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

// ---- Program and user folders ----
// Full path of the running executable (from /proc/self/exe), "" when unknown.
std::string percorsoEseguibile();
// Its folder, without a trailing '/'.
std::string cartellaEseguibile();
// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share; created when missing. False when there is none; false
// with 123, and nothing created, when its path holds a character that
// Windows-1252 cannot hold (`cartella` then names it with '?' for each) or a
// control character (a tab, a newline).
bool cartellaDatiUtente(std::string& cartella);

// ---- Other programs ----
// Starts the program at `programma` (a path, never searched for and never
// run through a shell) with these arguments, without waiting for it.
// True when it started; 2 when it is missing, 5 when not executable.
bool avviaProgramma(const std::string& programma, const std::vector<std::string>& argomenti);
// Opens a document with the desktop's program for it (xdg-open, the path
// passed as one argument). True when xdg-open started.
bool apriDocumento(const std::string& percorso);

// ---- Shared libraries ----
// Loads a library by its path; nullptr on failure (126 when missing, 193
// when it is not a loadable library). Libraries stay loaded until the end.
void* caricaLibreria(const std::string& percorso);
// An exported symbol; nullptr (127) when the library does not export it.
void* trovaSimbolo(void* libreria, const std::string& nome);

// ---- Failures on purpose ----
// For tests only: off unless a test turns them on, and then limited to the
// calls that change the file system (see above). Counting starts when a
// failure is set; the n-th counted call from then on does nothing, and
// either fails with `errore` or ends the process at once with SIGKILL, as a
// kill or a power cut would.
namespace guasti {
void fallisciAllaChiamata(int n, int errore);
void interrompiAllaChiamata(int n);
// The same, with the steps inside a call counted as kill points too: a
// write or copy whose temporary file is finished but not yet in place, a
// kept old file that has its second name while the new one is not yet in
// place, a file moved across file systems that is copied but not yet
// removed.
void interrompiAlPasso(int n);
// Turns the failure off; the count of calls stays readable.
void annulla();
// Counted calls since the failure was set, the failing one included.
int chiamateContate();
// The mount table sincronizzaAlbero reads in place of the kernel's own
// ("" gives that back), and the folders its walks listed since it was set.
void usaTabellaMontaggi(const std::string& percorso);
int cartellePercorse();
// Every lock answers as on a file system without locks (nonDisponibile, 50)
// while this is on.
void blocchiNonSupportati(bool attivo);
}  // namespace guasti

}  // namespace os
