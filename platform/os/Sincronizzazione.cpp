// The flushes to disk themselves: of one file or folder, of many at a time,
// of a whole file system, of a tree. Each one is counted, and may be acted
// on, by the test hooks (GuastiSincronizzazione.cpp). Which changes flush
// now and which are put off is the business of Rinvio.cpp; how a change
// becomes durable is told in Sincronizzazione.h.

#include "platform/os/Sincronizzazione.h"

#include "platform/os/Attivita.h"
#include "platform/os/Errori.h"
#include "platform/os/Interno.h"
#include "platform/os/Percorsi.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace os {

using namespace interno;

namespace {

// Flushes the file or folder open as `fd`: 0, or the error met. Every flush
// of one file or folder of this layer is made here, counted under the name
// `nome()` answers (asked only while a test counts). A file system that
// cannot flush it (EINVAL) has nothing to do.
template <typename Nome>
int sincronizzaDescrittore(int fd, Nome nome) {
    primaDellaSincronizzazione();
    int e = 0;
    if (!sincronizzazioniFuoriDalDisco() && fsync(fd) != 0 && errno != EINVAL) e = errno;
    if (e == 0 && sincronizzazioniContate()) contaSincronizzato(nome());
    return e;
}

// The `nome` of the folder held open, as its flush names it.
std::string nellaCartella(int cartella, const std::string& nome) {
    const std::string percorso = percorsoAperto(cartella);
    return (percorso.empty() ? "?" : percorso) + "/" + nome;
}

}  // namespace

namespace interno {

std::string percorsoAperto(int fd) {
    std::string percorso(PATH_MAX, '\0');
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), percorso.data(), percorso.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= percorso.size() || percorso[0] != '/') return "";
    percorso.resize(static_cast<std::size_t>(n));
    return percorso;
}

int sincronizzaVoce(const std::string& nativo, bool cartella) {
    const int fd = ::open(nativo.c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (cartella ? O_DIRECTORY : 0));
    if (fd < 0) return errno == ENOENT || errno == ELOOP || errno == ENOTDIR ? 0 : errno;
    const int e = sincronizzaDescrittore(fd, [&] { return nativo; });
    ::close(fd);
    return e;
}

bool sincronizzaTutti(const std::vector<std::pair<std::string, bool>>& voci, std::string& fallita, int& errore) {
    std::atomic<std::size_t> prossima{0};
    std::mutex mutex;
    const auto lavora = [&] {
        for (;;) {
            // The windows stay painted meanwhile (on their own thread only).
            lavoroInCorso();
            const std::size_t i = prossima++;
            if (i >= voci.size()) return;
            const int e = sincronizzaVoce(voci[i].first, voci[i].second);
            if (e == 0) continue;
            std::lock_guard<std::mutex> guardia(mutex);
            if (errore == 0) {
                errore = e;
                fallita = voci[i].first;
            }
        }
    };
    constexpr std::size_t perFilo = 4;
    constexpr std::size_t filiMassimi = 16;
    const std::size_t fili = std::min(filiMassimi, (voci.size() + perFilo - 1) / perFilo);
    std::vector<std::thread> altri;
    for (std::size_t k = 1; k < fili; ++k) {
        try {
            altri.emplace_back(lavora);
        } catch (const std::system_error&) {
            break;  // those there are do the work
        }
    }
    lavora();
    for (std::thread& t : altri) t.join();
    return errore == 0;
}

bool sincronizzaFileAperto(int fd, int cartella, const std::string& nome) {
    const int e = sincronizzaDescrittore(fd, [&] { return nellaCartella(cartella, nome); });
    errno = e;
    return e == 0;
}

bool sincronizzaNome(int cartella, const std::string& nome) {
    const int fd = openat(cartella, nome.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // A link, a socket: nothing of it to flush but its name, in the folder.
    if (fd < 0 && (errno == ELOOP || errno == ENXIO || errno == ENOENT)) return true;
    // A file this user may not read: the folder's flush carries it.
    if (fd < 0 && errno == EACCES) return sincronizzaCartellaAperta(cartella);
    if (fd < 0) return false;
    const int e = sincronizzaDescrittore(fd, [&] { return nellaCartella(cartella, nome); });
    ::close(fd);
    errno = e;
    return e == 0;
}

bool sincronizzaCartellaAperta(int cartella) {
    // One held only as a place (O_PATH) is opened again for the flush.
    const int modo = fcntl(cartella, F_GETFL);
    const int fd =
        modo >= 0 && (modo & O_PATH) == 0 ? cartella : openat(cartella, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const int e = sincronizzaDescrittore(fd, [&] { return percorsoAperto(fd); });
    if (fd != cartella) ::close(fd);
    errno = e;
    return e == 0;
}

bool sincronizzaCartella(const std::string& nativo) {
    const int fd = ::open(nativo.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const int e = sincronizzaDescrittore(fd, [&] { return nativo; });
    ::close(fd);
    errno = e;
    return e == 0;
}

}  // namespace interno

namespace {

// Flushes what of the tree lies on another file system than `dispositivo`
// (the tree's own, which the caller flushes whole): each such file with
// fsync, and each folder of the tree, whose names the caller's flush
// covers only on its own file system.
bool sincronizzaAlberoNativo(const std::string& nativo, dev_t dispositivo) {
    contaCartellaPercorsa();
    DIR* d = opendir(nativo.c_str());
    if (!d) return falliscoErrno(nativo);
    std::vector<std::string> cartelle;
    std::vector<std::string> files;
    for (;;) {
        errno = 0;
        const struct dirent* voce = readdir(d);
        if (!voce) {
            if (errno != 0) {
                const int e = errno;
                closedir(d);
                return fallito(daErrno(e, nativo));
            }
            break;
        }
        const std::string nome = voce->d_name;
        if (nome == "." || nome == "..") continue;
        struct stat st;
        if (fstatat(dirfd(d), nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) cartelle.push_back(nativo + "/" + nome);
        else if (S_ISREG(st.st_mode) && st.st_dev != dispositivo) files.push_back(nativo + "/" + nome);
    }
    closedir(d);
    for (const std::string& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return falliscoErrno(file);
        const int e = sincronizzaDescrittore(fd, [&] { return file; });
        ::close(fd);
        if (e != 0) return fallito(scritturaFallita(e, file));
    }
    for (const std::string& cartella : cartelle)
        if (!sincronizzaAlberoNativo(cartella, dispositivo)) return false;
    struct stat st;
    if (stat(nativo.c_str(), &st) == 0 && st.st_dev != dispositivo && !sincronizzaCartella(nativo))
        return fallito(scritturaFallita(errno, nativo));
    return true;
}

// One flush of the whole file system of `fd`, which it closes: every file
// and name written on it so far reaches the disk. Far cheaper than a flush
// per file when a tree of many small files was just written.
bool sincronizzaFileSystemAperto(int fd, const std::string& nativo) {
    primaDellaSincronizzazione();
    contaFileSystemSincronizzato();
    const bool ok = sincronizzazioniFuoriDalDisco() || syncfs(fd) == 0;
    const int e = errno;
    ::close(fd);
    if (!ok) return fallito(scritturaFallita(e, nativo));
    return true;
}

}  // namespace

bool sincronizzaFileSystem(const std::string& percorso) {
    if (guastoQui()) return false;
    int codice = ERRORE_NESSUNO;
    const int fd = apriDaLeggere(percorso, O_RDONLY | O_NONBLOCK, codice);
    if (fd < 0) return fallito(codice);
    if (!sincronizzaFileSystemAperto(fd, percorsoNativo(percorso))) return false;
    return riuscito();
}

bool sincronizzaAlbero(const std::string& cartella) {
    std::string reale;
    return !guastoQui() && sincronizzaAlberoIntero(cartella, reale);
}

namespace interno {

bool sincronizzaAlberoIntero(const std::string& cartella, std::string& reale) {
    reale.clear();
    const std::string nativo = percorsoNativo(cartella);
    // The folder is held once, for its status, its real place and the flush.
    int codice = ERRORE_NESSUNO;
    const int fd = apriDaLeggere(cartella, O_RDONLY | O_DIRECTORY, codice);
    struct stat st;
    if (fd < 0) {
        if (codice == ERRORE_COLLEGAMENTO || codice == ERRORE_FUORI_DALLE_CARTELLE) return fallito(codice);
        if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
        if (!S_ISDIR(st.st_mode)) return fallito(ERRORE_NON_CARTELLA);
        return fallito(codice);
    }
    if (fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return fallito(daErrno(e, nativo));
    }
    // One flush of the tree's own file system covers every file and name in
    // it. Only a tree with other file systems mounted inside it is walked,
    // to flush what lies on those one by one: the walk costs a listing of
    // every folder, which on a job of hundreds of marks is most of the flush.
    if (montaggiDentro(fd, nativo) && !sincronizzaAlberoNativo(nativo, st.st_dev)) {
        ::close(fd);
        return false;
    }
    reale = percorsoAperto(fd);
    if (!sincronizzaFileSystemAperto(fd, nativo)) return false;
    return riuscito();
}

}  // namespace interno

}  // namespace os
