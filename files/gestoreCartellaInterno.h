#pragma once
// What the files of gestoreCartella (see gestoreCartella.h) share among
// themselves, and nothing else includes.

#include "core/utilitaFile.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gestoreCartellaInterno {

inline const char* const titoloMessaggi = "GESTORE_CARTELLE_MESS";

// While it lives, each file the managers' copies take is a step of the
// phase: how far a move, a backup or a restore got.
class CopieContate {
public:
    CopieContate(const std::vector<gestoreCartella*>& gestori, os::Fase& fase) : gestori(gestori) {
        for (gestoreCartella* g : gestori) g->gestoreFile->faseCopie = &fase;
    }
    ~CopieContate() {
        for (gestoreCartella* g : gestori) g->gestoreFile->faseCopie = nullptr;
    }
    CopieContate(const CopieContate&) = delete;
    CopieContate& operator=(const CopieContate&) = delete;

private:
    std::vector<gestoreCartella*> gestori;
};

// The folders an operation reads from and writes into, held while it lives
// (os::CartellaTenuta): each path is opened once, and whatever is swapped
// in below it meanwhile is never read, written or removed through.
class CartelleTenute {
public:
    void tieni(const std::string& percorso) { tenute.push_back(std::make_unique<os::CartellaTenuta>(percorso)); }
    // Whether each still lies where its path leads; each that does not is
    // told, naming it. Asked before the operation's work becomes the user's.
    bool alPosto() const {
        bool ok = true;
        for (const std::unique_ptr<os::CartellaTenuta>& t : tenute) ok = t->alSuoPosto() && ok;
        return ok;
    }

private:
    std::vector<std::unique_ptr<os::CartellaTenuta>> tenute;
};

// What the marker of unfinished work says to whoever opens it.
inline const char* const testoMarca =
    "Cartella di lavoro di Ferrolan: lo spostamento o il backup che la stava "
    "creando non \xE8 terminato. Non \xE8 un backup valido; il programma la "
    "cancella al prossimo tentativo.\r\n";

inline bool eVoceCartella(const std::string& voce) { return !voce.empty() && voce.back() == '/'; }
// The item's path without the '/' that marks a folder.
inline std::string senzaBarra(const std::string& voce) {
    return eVoceCartella(voce) ? voce.substr(0, voce.size() - 1) : voce;
}

// An item must lie inside the managed folder: the move deletes the listed
// items from the old place, so an entry reaching above the folder would
// delete what the folder does not own.
// Each part is a plain name (eNomeSemplice); only a trailing '/', which
// marks a folder, leaves an empty last part.
inline bool voceInterna(const std::string& voce) {
    if (voce.empty() || voce[0] == '/') return false;
    std::size_t inizio = 0;
    while (inizio < voce.size()) {
        std::size_t fine = voce.find('/', inizio);
        if (fine == std::string::npos) fine = voce.size();
        if (!eNomeSemplice(voce.substr(inizio, fine - inizio))) return false;
        inizio = fine + 1;
    }
    return true;
}

// The manager's own files: they describe where and what the folder is, so a
// whole-folder entry of the manifest neither carries nor removes them. A
// damaged location file kept aside (percorsoCartella.itsl.danneggiato) stays
// beside the location file too, and so does a journal of operations that
// could not be read (logBackup.txt.danneggiato).
inline bool eFileDelGestore(const std::string& nome) {
    return nome.rfind("percorsoCartella.itsl", 0) == 0 || nome == "logBackup.txt" ||
           nome.rfind("logBackup.txt.danneggiato", 0) == 0 || nome == "GestoreCartellaDati.itsl";
}

// A whole number written by std::to_string, and nothing else.
bool leggiLungo(const std::string& testo, long long& valore);

// The folder's journal of operations at `posto`.
inline std::string logBackupIn(const std::string& posto) { return posto + "/logBackup.txt"; }

// The most the manager reads of a file of its own that grows with use (the
// journal of operations, the record of what the moves set aside): far above
// what the program writes there in a lifetime of daily operations, far below
// what would exhaust the memory. One larger is never read.
constexpr std::size_t massimoFileDelGestore = std::size_t{16} << 20;

// Runs `lavoro` with the flushes of what it changes put off, then flushes
// all of it, several files at a time, before it answers: true when the work
// succeeded and every file and folder it changed reached the disk
// (gestoreFile::sincronizzaInsieme).
template <class Lavoro>
bool suDisco(::gestoreFile& gf, const std::string& cosa, Lavoro&& lavoro) {
    return gf.sincronizzaInsieme(cosa, true, std::forward<Lavoro>(lavoro));
}

// ---- What the moves set aside
// A move removes the folder's files from the place it leaves by setting them
// aside there (gestoreFile::eliminaFile: <name>_deleted.<ext>), and records
// which in a hidden file of that place (fileMessiDaParte): a file the user
// named so is no set-aside, and a set-aside is never an item of the folder
// when it comes back there. Each is recorded with what tells it from any
// other file of that name (its size and time, which setting it aside keeps):
// a name recorded whose file has gone or changed since is not trusted.
struct FileMessoDaParte {
    long long dimensione = -1;
    long long data = -1;  // modification time, ns
    bool operator==(const FileMessoDaParte& altro) const {
        return dimensione == altro.dimensione && data == altro.data;
    }
};
// By path relative to the place.
using MessiDaParte = std::map<std::string, FileMessoDaParte>;
// What tells the file at the path; false when it is not there.
bool rilevaMessoDaParte(const std::string& percorso, FileMessoDaParte& rilevato);
// The set-asides recorded at `base` that are still there as recorded.
MessiDaParte leggiMessiDaParte(const std::string& base);
// Writes the record of `base` (safely, flushed); false when it cannot.
bool scriviMessiDaParte(const std::string& base, const MessiDaParte& messi);
// The first name the file at `base`/`relativo` may go aside under: free at
// `base` and not among `presi`.
std::string nomeLiberoDaParte(const std::string& base, const std::string& relativo, const MessiDaParte& presi);

}  // namespace gestoreCartellaInterno
