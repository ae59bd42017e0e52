#pragma once
// What the files of this layer share among themselves and nobody else
// includes: the error of the last call, the native forms of paths, the
// points where a change is counted for os::guasti, recorded in the journal
// of os::ModificaCongiunta or flushed, and the steps of a safe write.
// Paths here are native (UTF-8) unless a name says otherwise.

#include "platform/os/Guardia.h"
#include "platform/os/Sincronizzazione.h"

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace os {
namespace interno {

// ---- The error of the last call (Errori.cpp)
void impostaErrore(int codice);
// Sets no error and answers true.
bool riuscito();
// Sets the error and answers false.
bool fallito(int codice);
// The one translation of errno into the numbers the program reports.
int daErrno(int e, const std::string& nativo);
bool falliscoErrno(const std::string& nativo);
// Windows tells a missing file (2) from a missing folder on its way (3).
int mancante(const std::string& nativo);

// ---- Native paths (Percorsi.cpp)
std::string cartellaDi(const std::string& nativo);
std::string nomeDi(const std::string& nativo);
// Something bears the name (lstat: a dangling link too).
bool esisteNativo(const std::string& nativo);
bool cartellaNativa(const std::string& nativo);
bool solaLettura(const struct stat& st);
// A tab, a newline or another control character.
bool haCaratteriDiControllo(const std::string& testo);

// ---- Failures on purpose (Guasti.cpp)
// Called first by every operation that changes the file system: true when
// this call is the one a test asked to fail (the error is then set).
bool guastoQui();
// How many such calls this thread made: one made meanwhile (by a journal
// recording the change at hand) shows as a new number.
unsigned long chiamateFatte();
// A step inside a call that changes the file system, where a kill leaves a
// state of its own (a finished temporary file not yet in place, a file with
// its kept name and its new content not yet in place): counted, and a kill
// point, only under interrompiAlPasso.
void passoInterno();

// ---- Test hooks of the flushes (GuastiSincronizzazione.cpp)
// A flush to disk is about to be asked for: counted, and the test's action
// run first when this is the flush it waits for.
void primaDellaSincronizzazione();
// True while flushes are counted and acted on but kept off the disk.
bool sincronizzazioniFuoriDalDisco();
// While a test counts them: a file or folder flushed (its native path), a
// whole file system flushed.
bool sincronizzazioniContate();
void contaSincronizzato(const std::string& nativo);
void contaFileSystemSincronizzato();
// The mount table montaggiDentro reads, and a folder the walk of
// sincronizzaAlbero listed.
std::string tabellaMontaggi();
void contaCartellaPercorsa();

// ---- The mount table (Montaggi.cpp)
// Whether some file system is mounted inside the tree at `nativo` (a bind
// mount of the same disk included). When the table cannot be read, or holds
// a line not understood, the answer is yes: the caller then walks the tree.
// `cartella`: the tree's folder, held open. Its real place is asked of the
// kernel in one call where /proc is there, else found part by part.
bool montaggiDentro(int cartella, const std::string& nativo);

// ---- Flushes (Sincronizzazione.cpp)
// The path the kernel knows for what is open as `fd`; "" where it cannot say.
std::string percorsoAperto(int fd);
// Flushes the file or folder at the native path: 0, or the error met. One
// gone since (or replaced by a link, or by a file where a folder was) has
// nothing of this program's left to flush.
int sincronizzaVoce(const std::string& nativo, bool cartella);
// Flushes every file and folder of the list (path, whether a folder),
// several at a time: the system then gathers the waits of many into a few
// flushes of the disk's cache. False with the first path that failed and
// its error.
bool sincronizzaTutti(const std::vector<std::pair<std::string, bool>>& voci, std::string& fallita, int& errore);
// Flushes now the file open as `fd`, whose name is `nome` in the folder
// held open (as the count names it); the file named `nome` there; the
// folder held open (one held only as a place is opened again for it); the
// folder at the native path. False with errno set when the flush failed.
bool sincronizzaFileAperto(int fd, int cartella, const std::string& nome);
bool sincronizzaNome(int cartella, const std::string& nome);
bool sincronizzaCartellaAperta(int cartella);
bool sincronizzaCartella(const std::string& nativo);
// sincronizzaAlbero of `cartella`, not counted as a change, with `reale`
// the path of the tree as the kernel knows it ("" where it cannot say).
bool sincronizzaAlberoIntero(const std::string& cartella, std::string& reale);

// ---- Flushes put off (Rinvio.cpp)
// Every change of this layer flushes what it changed through the first
// three calls here, which flush it now, or leave it to the group of
// sincronizzaInsieme (GruppoRinviato) living on the thread and to the
// closing of the journal open on the thread (RinviatiDelDiario), where
// either is there. A flush made now that fails answers false with errno
// set.

// The file open as `fd`, just written, is about to take the name `nome` in
// the folder held open (`sostituisce`: in place of another file). Its bytes
// are flushed now, before the name is given, outside a group, inside one
// where it replaces a file, and always while a journal is open on the
// thread: any flush of the file system (the journal's next line, another
// program's, the system's own every few seconds) may carry the name to the
// disk, and a power cut would then leave a file of bytes never written
// (zeros) where the old file, or what the journal knows, was. Any other is
// left to the group, its write-back started.
bool sincronizzaFileScritto(int cartella, const std::string& nome, int fd, bool sostituisce);
// The file named `nome` in the folder held open changed otherwise (its
// time, its permissions, a name given to it; `fd`: open on it, else -1):
// flushed now, or left to the group.
bool sincronizzaFileCambiato(int cartella, const std::string& nome, int fd = -1);
// A name was given, taken or changed in the folder held open: the same for
// the folder.
bool sincronizzaCartellaCambiata(int cartella);
// Under every group of the thread, and for the journal's closing: what the
// name `nomeDa` in the folder `cartellaDa` was, or held, is now found under
// `nomeA` in `cartellaA` (a rename just done), and is flushed there.
void rinominaRinviati(int cartellaDa, const std::string& nomeDa, int cartellaA, const std::string& nomeA);

// What a group, or the journal's closing, holds to flush.
struct Registro;
// The group of sincronizzaInsieme: while it lives it is the thread's
// innermost, and takes what the changes of the thread leave to a flush put
// off. A group inside another keeps its own, and flushes them itself; one
// that ends while a journal is open hands them to the journal's closing,
// one that ends inside a group made `protetto` (sincronizzaInsiemeProtetto)
// to the group around it.
class GruppoRinviato {
public:
    explicit GruppoRinviato(bool protetto = false);
    // What it still holds is flushed: nothing put off is ever dropped.
    ~GruppoRinviato();
    GruppoRinviato(const GruppoRinviato&) = delete;
    GruppoRinviato& operator=(const GruppoRinviato&) = delete;

    // Flushes what it holds, several at a time, and forgets it (under a
    // journal, hands it to the journal's closing): false with the error set
    // when a flush failed. Counts as a change for os::guasti.
    bool sincronizza();
    // The same, flushing the tree `albero` with its file system
    // (sincronizzaAlbero), which takes what it holds inside the tree, and
    // what it holds outside one by one.
    bool sincronizzaConAlbero(const std::string& albero);

private:
    std::unique_ptr<Registro> registro_;
};
// While an object lives, the calls of this thread flush as if no group
// lived, and leave nothing to the open journal's closing: for the journal's
// own records, which are on disk before the change they guard, whatever the
// caller put off.
class SenzaRinvio {
public:
    SenzaRinvio();
    ~SenzaRinvio();
    SenzaRinvio(const SenzaRinvio&) = delete;
    SenzaRinvio& operator=(const SenzaRinvio&) = delete;

private:
    Registro* gruppo_;
    Registro* diario_;
};
// What the changes made on this thread while an object lives (a journal is
// open) left to a flush put off, renames followed, and what the groups
// that ended meanwhile handed over: the journal flushes it all together
// before it closes. What a group flushes first is forgotten here, and what
// this flushes is forgotten there.
class RinviatiDelDiario {
public:
    RinviatiDelDiario();
    ~RinviatiDelDiario();
    RinviatiDelDiario(const RinviatiDelDiario&) = delete;
    RinviatiDelDiario& operator=(const RinviatiDelDiario&) = delete;

    // Flushes it all, several at a time, and forgets it: false with the
    // error set when a flush failed.
    bool sincronizza();
    // Forgets it (a put-back flushed what it put back).
    void dimentica();

private:
    std::unique_ptr<Registro> registro_;
    Registro* prima_;
};

// ---- The guard (Guardia.cpp)
// A path resolved for one change: the folder that holds its last part, held
// open, and that part's name. Every change of this layer acts relative to
// it (mkdirat, openat, renameat, unlinkat, linkat, fsync of the folder), so
// nothing swapped on the way after the resolution can redirect the change.
struct Luogo {
    Luogo() = default;
    ~Luogo();
    Luogo(const Luogo&) = delete;
    Luogo& operator=(const Luogo&) = delete;
    Luogo(Luogo&& altro) noexcept;
    Luogo& operator=(Luogo&& altro) noexcept;

    int cartella = -1;   // the folder holding the last part
    std::string nome;    // the last part (native)
    std::string nativo;  // the whole path (native), for errors and messages
    // What the last part is, without following it; filled by a resolution
    // that acts through it (attraverso), else `letto` stays false.
    bool letto = false;
    bool esiste = false;
    struct stat st {};
};
// Resolves `percorso` (Windows-1252) for a change, asking the guard on the
// way: inside the program's folders, no link below them, the last part
// included when the change acts `attraverso` it; inside them only while a
// journal is open on this thread (where even a link itself is neither
// removed nor renamed). Below a folder held for an operation
// (CartellaTenuta) the same, from its handle. A refusal is told and set as
// the error; a part missing on the way fails as the system says. Outside
// them all the path is opened as it stands, and a last part that is a link
// is followed to its target when the change acts through it, unless
// `seguiFuori` is off (a rename, which acts on the name).
bool risolvi(const std::string& percorso, bool attraverso, Luogo& luogo, bool seguiFuori = true);
// Opens `percorso` (Windows-1252) for reading, with `flags` (and
// O_CLOEXEC): below a held folder from its handle, following a link only
// while it leads to a place below that folder (one that leads elsewhere is
// refused and told); elsewhere as it stands. -1 otherwise, with errno kept
// and in `codice` the error to report (ERRORE_COLLEGAMENTO for a refused
// link).
int apriDaLeggere(const std::string& percorso, int flags, int& codice);
// The same again for a change whose journal has just done its own work
// (recorded a file, made its folder): the folder is held afresh, so that a
// swap on the way meanwhile is refused, not followed into a folder moved
// away. `luogo` keeps what was read of its last part.
bool risolviDopoIlDiario(const std::string& percorso, Luogo& luogo);
// Opens the folder of a native path as it stands, for the files this layer
// keeps of its own (the journal's) and for a copy's destination already
// checked by the caller; `attraverso` follows a last part that is a link.
bool apriNativo(const std::string& nativo, bool attraverso, Luogo& luogo);
// Whether a change may act on `percorso` (Windows-1252), as risolvi would
// resolve it, with `soloDentro` as under a journal: false with what is
// refused in `rifiuto`, nothing told; a part missing on the way is no
// refusal (the change fails on its own there).
bool esamina(const std::string& percorso, bool attraverso, bool soloDentro, Rifiuto& rifiuto);
// Tells a refusal to whoever made the folders known.
void segnalaRifiuto(const Rifiuto& rifiuto);

// ---- The journal (Diario.cpp)
// True while a journal is open on this thread.
bool diarioAperto();
// What a file will hold once the change about to be made on it is done.
struct Atteso {
    enum class Tipo {
        assente,   // nothing: it is removed, or renamed away
        byte,      // these bytes (`byte`)
        primaDi,   // what the file `altro` held before the change just
                   // recorded for it (a rename's target, a kept old file)
        comeFile   // what the file `altro` holds now (a copy's target)
    };
    Tipo tipo = Tipo::assente;
    const std::string* byte = nullptr;
    std::string altro;
};
// A file about to be written, replaced or removed, for the journal open on
// this thread (none: nothing to do), with what the change will leave there.
// `trovato`, where given: what the guard found at the path (read, and no
// change counted since), so that it is not looked at again.
bool registraNelDiario(const std::string& percorso, const Atteso& dopo, const Luogo* trovato = nullptr);
// A folder about to be made (fatta) or removed, for the journal; `trovato`
// as above.
bool registraCartella(const std::string& percorso, bool fatta, const Luogo* trovato = nullptr);
// A folder about to be renamed, for the journal; `stDa`: what lstat found
// at `da`.
bool registraSpostamento(const std::string& da, const std::string& a, const struct stat& stDa);

// ---- Safe writes (File.cpp)
// Where a write to `nativo` lands: the target of a symbolic link (of a chain
// of them), so that the file is replaced and the link stays a link.
std::string attraversoCollegamenti(const std::string& nativo);
// Opens a file for reading without waiting on a FIFO or a device, and only
// when it is a regular file; -1 otherwise, with the error set. The path is
// the program's (Windows-1252), read as apriDaLeggere reads it; the native
// form is for the files the journal keeps of its own.
int apriFileOrdinario(const std::string& percorso, struct stat& st);
int apriFileOrdinarioNativo(const std::string& nativo, struct stat& st);
int scritturaFallita(int e, const std::string& nativo);
bool scriviTutto(int fd, const char* dati, std::size_t n);
// A name for a temporary file beside `accanto` (".<name>~XXXXXX", the name
// shortened near the file system's limit), its last six letters drawn
// afresh at each call.
std::string nomeTemporaneo(const std::string& accanto);

// A file being written for a target in a folder held open, until it takes
// the target's name. Where the file system has them it is an anonymous
// file (O_TMPFILE) while it is written, so that a process killed then
// leaves nothing. It bears a name of its own only where it must: to take a
// target's place by a rename (a file replaced), or where the file system
// has no anonymous files. That name is the layer's temporary name
// (".<name>~XXXXXX"), and the file is recorded as the program's before it
// bears it: on the file itself, by an extended attribute holding that very
// name (eTemporaneoProprio), or where the file system keeps no such
// attribute, in the data folder's record of temporaries
// (registraTemporaneo). A file of anyone else's, whatever its name, is
// never taken for one.
class FileNascente {
public:
    FileNascente() = default;
    // Closes it; a name of its own that did not become the target's goes,
    // and so does its record.
    ~FileNascente();
    FileNascente(const FileNascente&) = delete;
    FileNascente& operator=(const FileNascente&) = delete;

    // Opens it for writing in the folder held as `cartella` (its native path
    // `nativoCartella`), beside the name `accanto`, with `modo` as a new
    // file gets it; `perSostituire`: it is to replace what bears the name
    // (its mark is set at once, while nothing, not even a read-only
    // permission given later, stands in the way). -1 with errno set when it
    // cannot be made.
    int apri(int cartella, const std::string& nativoCartella, const std::string& accanto, mode_t modo,
             bool perSostituire);
    int fd() const { return fd_; }
    // Gives it its own temporary name in the folder (recorded as the
    // program's first) when it has none: for a rename over the target.
    // False with errno set when it cannot have one.
    bool nomina();
    // Its own temporary name, "" while it has none.
    const std::string& nome() const { return nome_; }
    // Gives it the name `nome` of the folder it was opened in when that
    // name is free (EEXIST otherwise): an anonymous file is linked there,
    // a named one renamed. False with errno set.
    bool collega(const std::string& nome);
    // It took the target's place (by collega, or by a rename of its own
    // name): nothing of it is to go, and its mark or record is dropped.
    void messo();
    // Closes it, answering the error of the close (0 when none).
    int chiudi();

private:
    bool marca();
    void dimentica();
    int fd_ = -1;
    int cartella_ = -1;
    std::string nativoCartella_;
    std::string accanto_;
    std::string nome_;
    std::string voceRegistro_;  // its record in the data folder's, if any
    bool anonimo_ = false;
    bool marcato_ = false;
    bool nominato_ = false;  // it bears nome_ on disk
};
// Records, before the file exists, that the temporary file at the native
// path is the program's: a file of its own in the data folder's record of
// temporaries (written in place and flushed: a kill half-way leaves an
// entry that names nothing). 1 when recorded, `voce` then naming the entry;
// 0 when the path lies in none of the program's folders (nothing to record:
// no start looks there); -1 when the record cannot be written (errno set).
int registraTemporaneo(const std::string& nativoTemporaneo, std::string& voce);
// Whether anonymous files and the mark on a file are to be tried (a test
// turns them off, as on a file system without them: os::guasti).
bool fileAnonimiDisponibili();
bool attributiDisponibili();
// Drops an entry of registraTemporaneo once its file is gone or in place.
void dimenticaTemporaneo(const std::string& voce);
// A hidden temporary file in the folder held open, beside the name
// `accanto`, made new (never an existing name) with `modo` as a new file
// gets it; -1 with errno set when it cannot be made. Not recorded either.
int creaTemporaneoIn(int cartella, const std::string& accanto, std::string& temporaneo, mode_t modo);
// The copy of the file at the native path `da` into the place `a`; sets
// the error. `durevole`: the copy and its name are flushed to disk before
// the call answers, because the caller removes the original next.
bool copiaVerso(const std::string& da, const Luogo& a, bool falliSeEsiste, bool durevole);
// Errors of link() that mean only that this file system, or this pair of
// folders, cannot give a file a second name: the bytes are copied instead.
bool senzaSecondoNome(int e);

}  // namespace interno
}  // namespace os
