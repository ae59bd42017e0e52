#include "platform/os/RimozioneDifferita.h"

#include "platform/os/Interno.h"
#include "platform/os/Sistema.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace os {
namespace {

// What the thread shares with the callers. A child of fork() gets a fresh
// one: the parent's, copied with the fork, names a thread the child has not
// and may hold a lock nobody in the child will ever release; it is left as
// it is, never used or destroyed again.
struct Coda {
    std::mutex blocco;
    std::condition_variable lavoro;  // a tree handed over, or the exit
    std::condition_variable fatto;   // a tree removed
    // A tree handed over: its folder, held open, and its name there.
    struct Albero {
        std::string nativo;
        int cartella = -1;
        std::string nome;
    };
    std::deque<Albero> attesa;
    std::string corrente;  // the tree being removed (native), "" when idle
    std::thread* filo = nullptr;
    bool uscita = false;
};

std::atomic<Coda*> g_coda{nullptr};
std::once_flag g_inizio;

// ---- the removal (native paths, no failures on purpose)

// Empties the folder open as `fd` (which it closes): false when anything
// in it stays.
bool svuota(int fd) {
    struct stat st;
    // A folder without write permission keeps its entries even from its
    // owner: it gets it back, as the program's own removal does.
    if (fstat(fd, &st) == 0 && (st.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR))
        fchmod(fd, (st.st_mode & 07777) | S_IWUSR | S_IXUSR);
    DIR* d = fdopendir(fd);
    if (d == nullptr) {
        ::close(fd);
        return false;
    }
    struct Voce {
        std::string nome;
        bool cartella;
    };
    std::vector<Voce> voci;
    for (;;) {
        errno = 0;
        const struct dirent* v = readdir(d);
        if (v == nullptr) break;
        const std::string nome = v->d_name;
        if (nome == "." || nome == "..") continue;
        bool cartella = v->d_type == DT_DIR;
        if (v->d_type == DT_UNKNOWN) {
            struct stat sv;
            cartella = fstatat(dirfd(d), nome.c_str(), &sv, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(sv.st_mode);
        }
        voci.push_back({nome, cartella});
    }
    bool tutto = errno == 0;
    for (const Voce& v : voci) {
        if (v.cartella) {
            const int sotto = openat(dirfd(d), v.nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sotto >= 0 && !svuota(sotto)) tutto = false;
            if (unlinkat(dirfd(d), v.nome.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) tutto = false;
        } else if (unlinkat(dirfd(d), v.nome.c_str(), 0) != 0 && errno != ENOENT) {
            tutto = false;
        }
    }
    closedir(d);
    return tutto;
}

// Removes the tree `nome` of the folder held as `cartella` (closed here):
// a swap of any folder on its way since it was handed over cannot send the
// removal elsewhere.
void rimuoviAlbero(int cartella, const std::string& nome) {
    struct stat st;
    if (fstatat(cartella, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            ::unlinkat(cartella, nome.c_str(), 0);
        } else {
            const int fd = openat(cartella, nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0 && svuota(fd)) ::unlinkat(cartella, nome.c_str(), AT_REMOVEDIR);
        }
    }
    ::close(cartella);
}

// ---- the thread

void lavora(Coda* coda) {
    std::unique_lock<std::mutex> b(coda->blocco);
    for (;;) {
        coda->lavoro.wait(b, [coda] { return !coda->attesa.empty() || coda->uscita; });
        if (coda->attesa.empty()) return;
        const Coda::Albero albero = coda->attesa.front();
        coda->attesa.pop_front();
        coda->corrente = albero.nativo;
        b.unlock();
        rimuoviAlbero(albero.cartella, albero.nome);
        b.lock();
        coda->corrente.clear();
        coda->fatto.notify_all();
    }
}

// Before exit() returns control to the system: the trees handed over are
// removed first.
void allUscita() {
    Coda* coda = g_coda.load();
    std::thread* filo = nullptr;
    {
        std::lock_guard<std::mutex> b(coda->blocco);
        coda->uscita = true;
        filo = coda->filo;
        coda->filo = nullptr;
    }
    coda->lavoro.notify_all();
    if (filo != nullptr) {
        filo->join();
        delete filo;
    }
}

void primaDelFork() { g_coda.load()->blocco.lock(); }
void dopoIlForkNelGenitore() { g_coda.load()->blocco.unlock(); }
void dopoIlForkNelFiglio() { g_coda = new Coda; }

Coda& coda() {
    std::call_once(g_inizio, [] {
        g_coda = new Coda;
        pthread_atfork(primaDelFork, dopoIlForkNelGenitore, dopoIlForkNelFiglio);
        std::atexit(allUscita);
    });
    return *g_coda.load();
}

bool presente(const Coda& c, const std::string& nativo) {
    return c.corrente == nativo || std::any_of(c.attesa.begin(), c.attesa.end(),
                                               [&](const Coda::Albero& a) { return a.nativo == nativo; });
}

}  // namespace

void rimuoviInDisparte(const std::string& cartella) {
    const std::string nativo = percorsoNativo(cartella);
    Coda& c = coda();
    {
        std::lock_guard<std::mutex> b(c.blocco);
        if (presente(c, nativo)) return;
    }
    // Resolved here, by the guard, on the caller's thread; removed there.
    interno::Luogo luogo;
    if (!interno::risolvi(cartella, false, luogo)) return;
    {
        std::lock_guard<std::mutex> b(c.blocco);
        if (presente(c, nativo)) return;
        c.attesa.push_back({nativo, std::exchange(luogo.cartella, -1), luogo.nome});
        if (c.filo == nullptr && !c.uscita) c.filo = new std::thread(lavora, &c);
    }
    c.lavoro.notify_one();
}

void attendiRimozioni() {
    if (g_coda.load() == nullptr) return;  // nothing was ever handed over
    Coda& c = coda();
    std::unique_lock<std::mutex> b(c.blocco);
    if (c.filo == nullptr) {
        // After the exit began nothing removes them any more: they wait for
        // the next start.
        for (const Coda::Albero& albero : c.attesa) ::close(albero.cartella);
        c.attesa.clear();
        return;
    }
    c.fatto.wait(b, [&c] { return c.attesa.empty() && c.corrente.empty(); });
}

bool inRimozione(const std::string& cartella) {
    if (g_coda.load() == nullptr) return false;
    const std::string nativo = percorsoNativo(cartella);
    Coda& c = coda();
    std::lock_guard<std::mutex> b(c.blocco);
    return presente(c, nativo);
}

}  // namespace os
