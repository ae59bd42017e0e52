#include "platform/os/Blocchi.h"

#include "platform/os/Codifica.h"
#include "platform/os/Errori.h"
#include "platform/os/File.h"
#include "platform/os/Interno.h"
#include "platform/os/Percorsi.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <sys/file.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace os {

using namespace interno;

namespace {

// os::guasti::blocchiNonSupportati.
bool g_blocchiNonSupportati = false;

}  // namespace

struct BloccoFile::Voce {
    int fd = -1;
    std::string nativo;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    ~Voce() {
        if (fd >= 0) ::close(fd);
    }
};

namespace {

// The lock files this process holds, by identity. Another open file of one
// of them must never be made and closed here: on a network file system the
// lock is a POSIX lock, which the first close of any of the process's open
// files of it would drop.
std::mutex g_mutexBlocchi;
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<BloccoFile::Voce>> g_blocchi;

// Errors of flock that mean the file system keeps no locks.
bool senzaBlocchi(int e) {
    return e == ENOLCK || e == EOPNOTSUPP || e == ENOTSUP || e == ENOSYS || e == EINVAL || e == EBADF;
}

// The two lines of a lock file: the computer, then the process. A lock
// file is small: what lies past its first bytes is not read, and text that
// is not two lines of printable characters names nobody.
Occupante leggiOccupante(int fd) {
    char buffer[512];
    ssize_t letti;
    while ((letti = ::pread(fd, buffer, sizeof buffer, 0)) < 0 && errno == EINTR) {
    }
    Occupante occupante;
    if (letti <= 0) return occupante;
    std::vector<std::string> righe;
    if (!righeStampabili(std::string(buffer, static_cast<size_t>(letti)), righe) || righe.size() != 2)
        return occupante;
    occupante.computer = codifica::inWindows1252(righe[0]);
    occupante.processo = codifica::inWindows1252(righe[1]);
    return occupante;
}

void scriviOccupante(int fd) {
    // A lock file that has another name too (a copy of the data folder made
    // with hard links) is never written in place: the other folder's file
    // would change with it.
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_nlink != 1) return;
    char computer[256] = {};
    if (gethostname(computer, sizeof computer - 1) != 0) computer[0] = '\0';
    const std::string testo = std::string(computer) + "\n" + std::to_string(getpid()) + "\n";
    // A lock file opened read-only keeps what it says; the lock holds all the same.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t scritti = ::pwrite(fd, testo.data(), testo.size(), 0);
        (void)scritti;
    }
}

// Puts a new empty file in place of the lock file at `nativo` while that
// name has others (a copy of the data folder made with hard links): the
// other names keep the old file as it was, and this folder's lock is its
// own. Two programs started at once on the copy replace it once between
// them: the swap is made under a lock on the folder (where the file system
// has such locks), after a fresh look. True when the name now has no other.
bool fileProprio(const std::string& nativo) {
    const int cartella = ::open(cartellaDi(nativo).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella >= 0) {
        int esito;
        while ((esito = flock(cartella, LOCK_EX)) != 0 && errno == EINTR) {
        }
    }
    bool ok = true;
    struct stat st;
    if (lstat(nativo.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1) {
        // A new file of the program's own, named only to take the place.
        FileNascente nuovo;
        const int fd = cartella >= 0 ? nuovo.apri(cartella, cartellaDi(nativo), nomeDi(nativo), 0600, true) : -1;
        ok = fd >= 0 && fchmod(fd, st.st_mode & 07777) == 0 && nuovo.nomina() &&
             ::renameat(cartella, nuovo.nome().c_str(), cartella, nomeDi(nativo).c_str()) == 0;
        const int e = errno;
        if (ok) nuovo.messo();
        ok = nuovo.chiudi() == 0 && ok;
        errno = e;
    }
    const int e = errno;
    if (cartella >= 0) ::close(cartella);
    errno = e;
    return ok;
}

}  // namespace

BloccoFile::BloccoFile(std::shared_ptr<Voce> voce) : voce_(std::move(voce)) {}

BloccoFile::~BloccoFile() {
    std::lock_guard<std::mutex> guardia(g_mutexBlocchi);
    voce_.reset();
}

EsitoBlocco BloccoFile::prendi(const std::string& percorso, std::unique_ptr<BloccoFile>& blocco,
                               Occupante& occupante) {
    blocco.reset();
    occupante = Occupante();
    if (g_blocchiNonSupportati) {
        fallito(ERRORE_NON_SUPPORTATO);
        return EsitoBlocco::nonDisponibile;
    }
    const std::string nativo = percorsoNativo(percorso);
    std::lock_guard<std::mutex> guardia(g_mutexBlocchi);
    // A file removed and made again under the same name between the open
    // and the lock is another file: the lock is taken again on the new one.
    for (int tentativo = 0; tentativo < 5; ++tentativo) {
        struct stat st;
        if (stat(nativo.c_str(), &st) == 0) {
            const auto trovato = g_blocchi.find({st.st_dev, st.st_ino});
            if (trovato != g_blocchi.end()) {
                if (std::shared_ptr<Voce> voce = trovato->second.lock()) {
                    blocco.reset(new BloccoFile(voce));
                    riuscito();
                    return EsitoBlocco::preso;
                }
                g_blocchi.erase(trovato);
            }
        }
        // Never waiting: a FIFO in the lock file's place is refused below,
        // whoever may or may not write it.
        int fd = ::open(nativo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        // Another user's lock file, or a read-only disk: locked as it is.
        if (fd < 0 && (errno == EACCES || errno == EROFS))
            fd = ::open(nativo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            falliscoErrno(nativo);
            return EsitoBlocco::nonDisponibile;
        }
        auto voce = std::make_shared<Voce>();
        voce->fd = fd;
        voce->nativo = nativo;
        struct stat aperto;
        if (fstat(fd, &aperto) != 0 || !S_ISREG(aperto.st_mode)) {
            fallito(ERRORE_ACCESSO_NEGATO);
            return EsitoBlocco::nonDisponibile;
        }
        voce->dispositivo = aperto.st_dev;
        voce->inode = aperto.st_ino;
        // The lock found is tried first, whatever other names its file has:
        // one a running program holds (a copy made with hard links while it
        // ran shares that very file) refuses this start.
        int esito;
        while ((esito = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (esito != 0) {
            const int e = errno;
            if (e == EWOULDBLOCK) {
                occupante = leggiOccupante(fd);
                fallito(ERRORE_IN_USO);
                return EsitoBlocco::occupato;
            }
            if (senzaBlocchi(e)) fallito(ERRORE_NON_SUPPORTATO);
            else fallito(daErrno(e, nativo));
            return EsitoBlocco::nonDisponibile;
        }
        // Nobody holds it, but it has another name: this folder gets a file
        // of its own, made while the old one is still locked here, and the
        // lock is taken on that.
        if (aperto.st_nlink > 1 && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR) {
            if (!fileProprio(nativo)) {
                falliscoErrno(nativo);
                return EsitoBlocco::nonDisponibile;
            }
            continue;
        }
        struct stat adesso;
        if (stat(nativo.c_str(), &adesso) != 0 || adesso.st_dev != aperto.st_dev ||
            adesso.st_ino != aperto.st_ino)
            continue;
        scriviOccupante(fd);
        g_blocchi[{aperto.st_dev, aperto.st_ino}] = voce;
        blocco.reset(new BloccoFile(voce));
        riuscito();
        return EsitoBlocco::preso;
    }
    fallito(ERRORE_IN_USO);
    return EsitoBlocco::nonDisponibile;
}

PrestitoBlocchi::PrestitoBlocchi() {
    std::lock_guard<std::mutex> guardia(g_mutexBlocchi);
    for (const auto& [identita, debole] : g_blocchi)
        if (const std::shared_ptr<BloccoFile::Voce> voce = debole.lock()) flock(voce->fd, LOCK_UN);
}

PrestitoBlocchi::~PrestitoBlocchi() {
    std::lock_guard<std::mutex> guardia(g_mutexBlocchi);
    for (const auto& [identita, debole] : g_blocchi)
        if (const std::shared_ptr<BloccoFile::Voce> voce = debole.lock()) {
            if (flock(voce->fd, LOCK_EX | LOCK_NB) == 0) scriviOccupante(voce->fd);
        }
}

bool BloccoFile::rimuoviFile() {
    // Only the file this object locks: a name that now names another file
    // is left alone.
    struct stat st;
    if (lstat(voce_->nativo.c_str(), &st) != 0) return falliscoErrno(voce_->nativo);
    if (st.st_dev != voce_->dispositivo || st.st_ino != voce_->inode)
        return fallito(ERRORE_FILE_NON_TROVATO);
    const int cartella = ::open(cartellaDi(voce_->nativo).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella < 0) return falliscoErrno(voce_->nativo);
    const bool tolto = ::unlinkat(cartella, nomeDi(voce_->nativo).c_str(), 0) == 0;
    const bool ok = tolto && sincronizzaCartellaCambiata(cartella);
    const int e = errno;
    ::close(cartella);
    if (!tolto) return fallito(daErrno(e, voce_->nativo));
    if (!ok) return fallito(scritturaFallita(e, voce_->nativo));
    return riuscito();
}

namespace guasti {

void blocchiNonSupportati(bool attivo) { g_blocchiNonSupportati = attivo; }

}  // namespace guasti

}  // namespace os
