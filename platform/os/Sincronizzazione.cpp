#include "platform/os/Sincronizzazione.h"

#include "platform/os/Attivita.h"
#include "platform/os/Errori.h"
#include "platform/os/Guasti.h"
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

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace os {

using namespace interno;

// What a RinvioSincronizzazione holds for its flush.
struct RinvioSincronizzazione::Registro {
    Registro* esterno = nullptr;  // the object around this one
    std::set<std::string> file;      // native paths
    std::set<std::string> cartelle;  // native paths
    // The folders held so far, by identity: each one's path is asked of the
    // kernel once.
    std::map<std::pair<dev_t, ino_t>, std::string> percorsi;

    void unisci(Registro& altro) {
        file.insert(altro.file.begin(), altro.file.end());
        cartelle.insert(altro.cartelle.begin(), altro.cartelle.end());
        altro.file.clear();
        altro.cartelle.clear();
    }
    // What was flushed since is no longer this object's to flush.
    void togli(const std::vector<std::pair<std::string, bool>>& fatte) {
        for (const auto& [percorso, cartella] : fatte) (cartella ? cartelle : file).erase(percorso);
    }
};

namespace {

// The innermost RinvioSincronizzazione of this thread; null while none
// lives: the writes of this layer then flush as they go.
thread_local RinvioSincronizzazione::Registro* g_registro = nullptr;
// What the journal open on this thread left to a RinvioSincronizzazione,
// for its closing (RinviatiDelDiario); null while none is open, and while
// the journal does its own work.
thread_local RinvioSincronizzazione::Registro* g_registroDiario = nullptr;

// The mount table montaggiDentro reads ("" for the kernel's own) and the
// folders the walk of sincronizzaAlbero listed: see os::guasti.
std::string g_tabellaMontaggi;
int g_cartellePercorse = 0;

// What the flushes did, while a test counts them, and what a test has done
// at a flush: see os::guasti. Every flush of the layer, on any thread, asks
// chiediSincronizzazione first.
std::mutex g_mutexConteggio;
std::atomic<bool> g_contati{false};
std::vector<std::string> g_sincronizzati;
int g_fileSystemSincronizzati = 0;
std::atomic<int> g_chieste{0};
std::atomic<int> g_agisciAlla{0};
std::function<void()> g_azioneAllaSincronizzazione;
std::atomic<bool> g_senzaDisco{false};

// A flush to disk is about to be asked for: counted, and the test's action
// run first when this is the flush it waits for.
void chiediSincronizzazione() {
    const int n = ++g_chieste;
    if (g_agisciAlla.load() != n) return;
    std::function<void()> azione;
    {
        std::lock_guard<std::mutex> guardia(g_mutexConteggio);
        if (g_agisciAlla.load() != n) return;
        g_agisciAlla = 0;
        azione = std::move(g_azioneAllaSincronizzazione);
        g_azioneAllaSincronizzazione = nullptr;
    }
    // The action may ask for another one.
    if (azione) azione();
}

// The path the kernel knows for what is open as `fd`; "" where it cannot say.
std::string percorsoAperto(int fd) {
    std::string percorso(PATH_MAX, '\0');
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), percorso.data(), percorso.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= percorso.size() || percorso[0] != '/') return "";
    percorso.resize(static_cast<std::size_t>(n));
    return percorso;
}

// Flushes the file or folder open as `fd`: 0, or the error met. Every flush
// of one file or folder of this layer is made here, counted under the name
// `nome()` answers (asked only while a test counts). A file system that
// cannot flush it (EINVAL) has nothing to do.
template <typename Nome>
int sincronizzaDescrittore(int fd, Nome nome) {
    chiediSincronizzazione();
    int e = 0;
    if (!g_senzaDisco.load(std::memory_order_relaxed) && fsync(fd) != 0 && errno != EINVAL) e = errno;
    if (e == 0 && g_contati.load()) {
        const std::string nativo = nome();
        std::lock_guard<std::mutex> guardia(g_mutexConteggio);
        if (g_contati) g_sincronizzati.push_back(nativo);
    }
    return e;
}

// The path of a folder held open, as the kernel knows it now; "" where it
// cannot say.
std::string percorsoDellaCartella(RinvioSincronizzazione::Registro& r, int cartella) {
    struct stat st;
    if (fstat(cartella, &st) != 0) return "";
    const auto chiave = std::make_pair(st.st_dev, st.st_ino);
    const auto trovato = r.percorsi.find(chiave);
    if (trovato != r.percorsi.end()) return trovato->second;
    std::string percorso = percorsoAperto(cartella);
    if (!percorso.empty()) r.percorsi.emplace(chiave, percorso);
    return percorso;
}

// Flushes the file or folder at the native path: 0, or the error met. One
// gone since (or replaced by a link, or by a file where a folder was) has
// nothing of this program's left to flush.
int sincronizzaVoce(const std::string& nativo, bool cartella) {
    const int fd = ::open(nativo.c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (cartella ? O_DIRECTORY : 0));
    if (fd < 0) return errno == ENOENT || errno == ELOOP || errno == ENOTDIR ? 0 : errno;
    const int e = sincronizzaDescrittore(fd, [&] { return nativo; });
    ::close(fd);
    return e;
}

// Flushes every file and folder of the lists, several at a time: the
// system then gathers the waits of many into a few flushes of the disk's
// cache. False with the first path that failed and its error.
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

// Flushes what the registry holds, several at a time, and forgets it; what
// reached the disk is no longer any other registry's of the thread to flush
// (the objects around, the open journal's). True when all did, else false
// with the error set.
bool sincronizzaRegistro(RinvioSincronizzazione::Registro& r) {
    std::vector<std::pair<std::string, bool>> voci;
    voci.reserve(r.file.size() + r.cartelle.size());
    for (const std::string& f : r.file) voci.emplace_back(f, false);
    for (const std::string& c : r.cartelle) voci.emplace_back(c, true);
    r.file.clear();
    r.cartelle.clear();
    std::string fallita;
    int errore = 0;
    if (!sincronizzaTutti(voci, fallita, errore)) return fallito(scritturaFallita(errore, fallita));
    for (RinvioSincronizzazione::Registro* altro = g_registro; altro != nullptr; altro = altro->esterno)
        if (altro != &r) altro->togli(voci);
    if (g_registroDiario != nullptr && g_registroDiario != &r) g_registroDiario->togli(voci);
    return riuscito();
}

// Each registry a change is left to: the innermost RinvioSincronizzazione
// and the open journal's.
template <typename Fai>
bool perOgniRegistro(Fai fai) {
    for (RinvioSincronizzazione::Registro* r : {g_registro, g_registroDiario})
        if (r != nullptr && !fai(*r)) return false;
    return true;
}

// The `nome` of the folder held open, as its flush names it.
std::string nellaCartella(int cartella, const std::string& nome) {
    const std::string percorso = percorsoAperto(cartella);
    return (percorso.empty() ? "?" : percorso) + "/" + nome;
}

}  // namespace

namespace interno {

bool flushImmediato() { return g_registro == nullptr; }

void avviaScrittura(int fd) {
    if (g_registro != nullptr && !g_senzaDisco.load(std::memory_order_relaxed))
        sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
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

bool fileScritto(int cartella, const std::string& nome, int fd, bool sostituisce) {
    if (g_registro == nullptr || sostituisce || g_registroDiario != nullptr)
        return sincronizzaFileAperto(fd, cartella, nome);
    return fileCambiato(cartella, nome, fd);
}

bool fileCambiato(int cartella, const std::string& nome, int fd) {
    const auto adesso = [&] {
        return fd >= 0 ? sincronizzaFileAperto(fd, cartella, nome) : sincronizzaNome(cartella, nome);
    };
    if (g_registro == nullptr) return adesso();
    if (fd >= 0) avviaScrittura(fd);
    return perOgniRegistro([&](RinvioSincronizzazione::Registro& r) {
        const std::string percorso = percorsoDellaCartella(r, cartella);
        if (!percorso.empty()) {
            r.file.insert(percorso + "/" + nome);
            return true;
        }
        // Nothing to find it by later: flushed now.
        return adesso();
    });
}

bool cartellaCambiata(int cartella) {
    if (g_registro == nullptr) return sincronizzaCartellaAperta(cartella);
    return perOgniRegistro([&](RinvioSincronizzazione::Registro& r) {
        const std::string percorso = percorsoDellaCartella(r, cartella);
        if (percorso.empty()) return sincronizzaCartellaAperta(cartella);
        r.cartelle.insert(percorso);
        return true;
    });
}

namespace {

// `vecchio` and what lay under it, in `voci`, are named from `nuovo` on.
void rinomina(std::set<std::string>& voci, const std::string& vecchio, const std::string& nuovo) {
    std::vector<std::string> spostate;
    if (voci.erase(vecchio) > 0) spostate.push_back(nuovo);
    const std::string prefisso = vecchio + "/";
    for (auto it = voci.lower_bound(prefisso); it != voci.end() && it->compare(0, prefisso.size(), prefisso) == 0;) {
        spostate.push_back(nuovo + it->substr(vecchio.size()));
        it = voci.erase(it);
    }
    voci.insert(spostate.begin(), spostate.end());
}

void rinominaIn(RinvioSincronizzazione::Registro& r, int cartellaDa, const std::string& nomeDa, int cartellaA,
                const std::string& nomeA) {
    const std::string da = percorsoDellaCartella(r, cartellaDa);
    const std::string a = percorsoDellaCartella(r, cartellaA);
    // A folder moved: the paths known under it are no longer.
    r.percorsi.clear();
    if (da.empty() || a.empty()) return;
    rinomina(r.file, da + "/" + nomeDa, a + "/" + nomeA);
    rinomina(r.cartelle, da + "/" + nomeDa, a + "/" + nomeA);
}

}  // namespace

void rinviaSpostamento(int cartellaDa, const std::string& nomeDa, int cartellaA, const std::string& nomeA) {
    for (RinvioSincronizzazione::Registro* r = g_registro; r != nullptr; r = r->esterno)
        rinominaIn(*r, cartellaDa, nomeDa, cartellaA, nomeA);
    if (g_registroDiario != nullptr) rinominaIn(*g_registroDiario, cartellaDa, nomeDa, cartellaA, nomeA);
}

SenzaRinvio::SenzaRinvio() : registro_(g_registro), diario_(g_registroDiario) {
    g_registro = nullptr;
    g_registroDiario = nullptr;
}

SenzaRinvio::~SenzaRinvio() {
    g_registro = registro_;
    g_registroDiario = diario_;
}

RinviatiDelDiario::RinviatiDelDiario()
    : registro_(std::make_unique<RinvioSincronizzazione::Registro>()), prima_(g_registroDiario) {
    g_registroDiario = registro_.get();
}

RinviatiDelDiario::~RinviatiDelDiario() {
    if (g_registroDiario == registro_.get()) g_registroDiario = prima_;
}

bool RinviatiDelDiario::sincronizza() { return sincronizzaRegistro(*registro_); }

void RinviatiDelDiario::dimentica() {
    registro_->file.clear();
    registro_->cartelle.clear();
}

}  // namespace interno

namespace {

// Flushes what of the tree lies on another file system than `dispositivo`
// (the tree's own, which the caller flushes whole): each such file with
// fsync, and each folder of the tree, whose names the caller's flush
// covers only on its own file system.
bool sincronizzaAlberoNativo(const std::string& nativo, dev_t dispositivo) {
    ++g_cartellePercorse;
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
    chiediSincronizzazione();
    {
        std::lock_guard<std::mutex> guardia(g_mutexConteggio);
        if (g_contati) ++g_fileSystemSincronizzati;
    }
    const bool ok = g_senzaDisco.load(std::memory_order_relaxed) || syncfs(fd) == 0;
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

namespace {

// A mount point as the kernel's table writes it: space, tab, newline and
// backslash as three octal digits after a backslash.
std::string puntoDiMontaggio(const std::string& scritto) {
    std::string punto;
    for (std::size_t i = 0; i < scritto.size(); ++i) {
        if (scritto[i] == '\\' && i + 3 < scritto.size() &&
            std::isdigit(static_cast<unsigned char>(scritto[i + 1])) != 0) {
            punto += static_cast<char>(std::strtol(scritto.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            punto += scritto[i];
        }
    }
    return punto;
}

// Whether some file system is mounted inside the tree at `nativo` (a bind
// mount of the same disk included). When the table cannot be read, or holds
// a line not understood, the answer is yes: the caller then walks the tree.
// `cartella`: the tree's folder, held open. Its real place is asked of the
// kernel in one call where /proc is there, else found part by part.
bool montaggiDentro(int cartella, const std::string& nativo) {
    std::string radice(PATH_MAX, '\0');
    const ssize_t n =
        readlink(("/proc/self/fd/" + std::to_string(cartella)).c_str(), radice.data(), radice.size());
    if (n > 0 && static_cast<std::size_t>(n) < radice.size() && radice[0] == '/') {
        radice.resize(static_cast<std::size_t>(n));
    } else {
        char* reale = realpath(nativo.c_str(), nullptr);
        if (reale == nullptr) return true;
        radice = reale;
        std::free(reale);
    }
    if (radice.empty() || radice.back() != '/') radice += '/';
    const std::string tabella = g_tabellaMontaggi.empty() ? "/proc/self/mountinfo" : g_tabellaMontaggi;
    FILE* file = std::fopen(tabella.c_str(), "re");
    if (file == nullptr) return true;
    bool dentro = false;
    bool letta = false;
    char* riga = nullptr;
    std::size_t spazio = 0;
    ssize_t lunghezzaRiga;
    while (!dentro && (lunghezzaRiga = getline(&riga, &spazio, file)) >= 0) {
        letta = true;
        std::string testo(riga, static_cast<std::size_t>(lunghezzaRiga));
        if (!testo.empty() && testo.back() == '\n') testo.pop_back();
        // "id parent major:minor root mountpoint options [optional...] -
        // type source superoptions": the fifth field, with the separator
        // after it.
        std::size_t inizio = 0;
        for (int campo = 0; campo < 4 && inizio != std::string::npos; ++campo) {
            inizio = testo.find(' ', inizio);
            if (inizio != std::string::npos) ++inizio;
        }
        const std::size_t fine = inizio == std::string::npos ? inizio : testo.find(' ', inizio);
        if (fine == std::string::npos || fine == inizio ||
            testo.find(" - ", fine) == std::string::npos) {
            dentro = true;  // a line not understood: walk
            break;
        }
        const std::string punto = puntoDiMontaggio(testo.substr(inizio, fine - inizio)) + "/";
        dentro = punto.size() > radice.size() && punto.compare(0, radice.size(), radice) == 0;
    }
    const bool errore = std::ferror(file) != 0;
    std::free(riga);
    std::fclose(file);
    return dentro || !letta || errore;
}

}  // namespace

bool sincronizzaAlbero(const std::string& cartella) {
    if (guastoQui()) return false;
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
    if (!sincronizzaFileSystemAperto(fd, nativo)) return false;
    return riuscito();
}

RinvioSincronizzazione::RinvioSincronizzazione() : registro_(std::make_unique<Registro>()) {
    registro_->esterno = g_registro;
    g_registro = registro_.get();
}

RinvioSincronizzazione::~RinvioSincronizzazione() {
    g_registro = registro_->esterno;
    if (g_registro != nullptr) g_registro->unisci(*registro_);
}

bool RinvioSincronizzazione::sincronizza() {
    if (guastoQui()) return false;
    Registro& r = *registro_;
    if (r.esterno != nullptr) {
        r.esterno->unisci(r);
        return riuscito();
    }
    return sincronizzaRegistro(r);
}

namespace guasti {

void usaTabellaMontaggi(const std::string& percorso) {
    g_tabellaMontaggi = percorso;
    g_cartellePercorse = 0;
}

int cartellePercorse() { return g_cartellePercorse; }

void contaSincronizzazioni(bool attivo) {
    std::lock_guard<std::mutex> guardia(g_mutexConteggio);
    g_contati = attivo;
    g_sincronizzati.clear();
    g_fileSystemSincronizzati = 0;
    if (attivo) g_chieste = 0;
}

void agisciAllaSincronizzazione(int n, std::function<void()> azione) {
    std::lock_guard<std::mutex> guardia(g_mutexConteggio);
    g_agisciAlla = 0;
    g_chieste = 0;
    g_azioneAllaSincronizzazione = n > 0 ? std::move(azione) : nullptr;
    if (n > 0) g_agisciAlla = n;
}

int sincronizzazioniChieste() { return g_chieste.load(); }

void senzaDisco(bool attivo) { g_senzaDisco = attivo; }

std::vector<std::string> sincronizzatiUnoAUno() {
    std::lock_guard<std::mutex> guardia(g_mutexConteggio);
    return g_sincronizzati;
}

int fileSystemSincronizzati() {
    std::lock_guard<std::mutex> guardia(g_mutexConteggio);
    return g_fileSystemSincronizzati;
}

}  // namespace guasti

}  // namespace os
