#include "platform/os/Guardia.h"

#include "platform/os/Codifica.h"
#include "platform/os/Guasti.h"
#include "platform/os/Interno.h"
#include "platform/os/Percorsi.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace os {

using namespace interno;

struct CartelleProprie::Voce {
    std::function<std::vector<CartellaPropria>()> elenco;
    std::function<void(const Rifiuto&)> segnala;
};

struct CartellaTenuta::Voce {
    std::string percorso;  // as the program names it, no trailing '/'
    std::string nativo;    // the same, native
    // Where it really lies, native, when it was opened: a link below it
    // may name a place in it by that path.
    std::string reale;
    int fd = -1;  // open for reading, or as a place where it cannot be read
    dev_t dispositivo = 0;
    ino_t inode = 0;

    Voce() = default;
    Voce(const Voce&) = delete;
    Voce& operator=(const Voce&) = delete;
    ~Voce() {
        if (fd >= 0) ::close(fd);
    }
};

namespace {

std::mutex g_mutexCartelle;
// The objects alive, the one in force last.
std::vector<CartelleProprie::Voce*> g_cartelle;
// The folders held for an operation, and how many (read first, without the
// lock, by every call while none is).
std::vector<std::shared_ptr<CartellaTenuta::Voce>> g_tenute;
std::atomic<int> g_numeroTenute{0};

// The folders of the object in force, each without a trailing '/'; false
// when none is.
bool cartelleInVigore(std::vector<CartellaPropria>& cartelle) {
    std::function<std::vector<CartellaPropria>()> elenco;
    {
        std::lock_guard<std::mutex> guardia(g_mutexCartelle);
        if (g_cartelle.empty()) return false;
        elenco = g_cartelle.back()->elenco;
    }
    cartelle = elenco ? elenco() : std::vector<CartellaPropria>();
    for (CartellaPropria& c : cartelle)
        while (c.percorso.size() > 1 && c.percorso.back() == '/') c.percorso.pop_back();
    return true;
}

// Whether `percorso` is the folder `cartella` (no trailing '/') or lies
// below it; `sotto` then gets the rest of the path ("" for the folder).
bool contiene(const std::string& cartella, const std::string& percorso, std::string& sotto) {
    if (cartella.empty()) return false;
    const bool radice = cartella == "/";
    if (percorso == cartella) {
        sotto.clear();
        return true;
    }
    if (percorso.compare(0, cartella.size(), cartella) != 0 || (!radice && percorso[cartella.size()] != '/'))
        return false;
    sotto = percorso.substr(cartella.size() + (radice ? 0 : 1));
    return true;
}

// The folder `percorso` lies in, the innermost of them (a managed folder at
// its place inside the data folder before the data folder), and the rest of
// the path below it ("" for the folder itself); null for none.
const CartellaPropria* cartellaCheContiene(const std::vector<CartellaPropria>& cartelle, const std::string& percorso,
                                  std::string& sotto) {
    const CartellaPropria* trovata = nullptr;
    for (const CartellaPropria& c : cartelle) {
        if (trovata && trovata->percorso.size() >= c.percorso.size()) continue;
        std::string resto;
        if (!contiene(c.percorso, percorso, resto)) continue;
        trovata = &c;
        sotto = resto;
    }
    return trovata;
}

// The held folder `percorso` lies in, the innermost of them, and the rest
// of the path below it; null for none.
std::shared_ptr<CartellaTenuta::Voce> tenutaCheContiene(const std::string& percorso, std::string& sotto) {
    if (g_numeroTenute.load(std::memory_order_acquire) == 0) return nullptr;
    std::lock_guard<std::mutex> guardia(g_mutexCartelle);
    std::shared_ptr<CartellaTenuta::Voce> trovata;
    for (const std::shared_ptr<CartellaTenuta::Voce>& t : g_tenute) {
        if (trovata && trovata->percorso.size() >= t->percorso.size()) continue;
        std::string resto;
        if (!contiene(t->percorso, percorso, resto)) continue;
        trovata = t;
        sotto = resto;
    }
    return trovata;
}

// The parts of a path below a folder; false when one is "..". Empty and "."
// parts name nothing and are passed over, as the system does.
bool parti(const std::string& sotto, std::vector<std::string>& risultato) {
    for (std::size_t inizio = 0; inizio <= sotto.size();) {
        std::size_t fine = sotto.find('/', inizio);
        if (fine == std::string::npos) fine = sotto.size();
        const std::string parte = sotto.substr(inizio, fine - inizio);
        if (parte == "..") return false;
        if (!parte.empty() && parte != ".") risultato.push_back(parte);
        inizio = fine + 1;
    }
    return true;
}

// Whether the kernel lacks openat2 (learnt from its first answer, or set by
// os::guasti).
std::atomic<bool> g_senzaOpenat2{false};

// A folder held for a change is open for reading, so that it can be
// flushed too; one this user may enter but not list is held as a place.
constexpr int letturaCartella = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
constexpr int soloLuogo = O_PATH | O_DIRECTORY | O_CLOEXEC;

// openat2 following no link at all (and, `sotto`, reaching nothing above
// `base`); -1 with errno, ENOSYS where the kernel has no such call.
int apriSenzaCollegamenti(int base, const std::string& relativo, int flags, bool sotto) {
    if (g_senzaOpenat2.load(std::memory_order_relaxed)) {
        errno = ENOSYS;
        return -1;
    }
    struct open_how come {};
    come.flags = static_cast<unsigned long long>(flags);
    come.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | (sotto ? RESOLVE_BENEATH : 0);
    for (int tentativo = 0;; ++tentativo) {
        const long fd = syscall(SYS_openat2, base, relativo.c_str(), &come, sizeof come);
        if (fd >= 0) return static_cast<int>(fd);
        // EAGAIN: a rename elsewhere raced a resolution beneath a folder.
        if ((errno == EINTR || errno == EAGAIN) && tentativo < 8) continue;
        if (errno == ENOSYS) g_senzaOpenat2 = true;
        return -1;
    }
}

// Opens the folder `nativi` names below the folder `radice` (left open)
// one part at a time, following none that is a link; the last with
// `flags`. On a link: -1 with errno ELOOP, and `collegamento` its index.
int percorri(int radice, const std::vector<std::string>& nativi, int flags, std::size_t& collegamento) {
    int fd = radice;
    for (std::size_t i = 0; i < nativi.size(); ++i) {
        const int prossimo = openat(fd, nativi[i].c_str(), (i + 1 == nativi.size() ? flags : soloLuogo) | O_NOFOLLOW);
        int e = errno;
        struct stat st;
        if (prossimo < 0 && (e == ENOTDIR || e == ELOOP) &&
            fstatat(fd, nativi[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            e = ELOOP;
        else if (prossimo < 0 && e == ELOOP)
            e = ENOTDIR;
        if (fd != radice) ::close(fd);
        if (prossimo < 0) {
            collegamento = i;
            errno = e;
            return -1;
        }
        fd = prossimo;
    }
    return fd == radice ? fcntl(radice, F_DUPFD_CLOEXEC, 0) : fd;
}

// The parts joined into a relative native path.
std::string unite(const std::vector<std::string>& nativi) {
    std::string relativo;
    for (const std::string& parte : nativi) relativo += (relativo.empty() ? "" : "/") + parte;
    return relativo;
}

// Whether an openat2 beneath a folder that failed so may be walked instead:
// a link on the way (which part is it), or a kernel without the call.
bool daPercorrere(int e) { return e == ELOOP || e == ENOSYS || e == EPERM || e == EAGAIN || e == EXDEV; }

// The folder `nativi` names below the folder `base` (left open), following
// no link, open with `flags`. On a link: -1, errno ELOOP, and
// `collegamento` the index of it.
int apriSotto(int base, const std::vector<std::string>& nativi, int flags, std::size_t& collegamento) {
    collegamento = nativi.size();
    if (nativi.empty()) return openat(base, ".", flags);
    const int fd = apriSenzaCollegamenti(base, unite(nativi), flags, true);
    if (fd >= 0 || !daPercorrere(errno)) return fd;
    return percorri(base, nativi, flags, collegamento);
}

// The folder holding the last of `nomi` below `cartella`, open with
// `flags`, in the fewest calls: one openat2 of the whole path where no link
// lies on it (the folder's own place included), else the folder's place
// opened following its link and the rest resolved beneath it. On a link
// below the folder: -1, errno ELOOP, and `collegamento` the index of it.
int apriCartellaDi(const CartellaPropria& cartella, const std::vector<std::string>& nomi, int flags,
                   std::size_t& collegamento) {
    collegamento = nomi.size();
    const std::string radice = percorsoNativo(cartella.percorso);
    if (radice.empty()) {
        errno = ENOENT;
        return -1;
    }
    std::vector<std::string> nativi;
    for (std::size_t i = 0; i + 1 < nomi.size(); ++i) nativi.push_back(percorsoNativo(nomi[i]));
    if (nativi.empty()) return ::open(radice.c_str(), flags);
    int fd = apriSenzaCollegamenti(AT_FDCWD, (radice == "/" ? "" : radice) + "/" + unite(nativi), flags, false);
    if (fd >= 0 || (errno != ELOOP && errno != ENOSYS && errno != EPERM)) return fd;
    const int base = ::open(radice.c_str(), soloLuogo);
    if (base < 0) return -1;
    fd = apriSotto(base, nativi, flags, collegamento);
    const int e = errno;
    ::close(base);
    errno = e;
    return fd;
}

// What a resolution came to.
enum class Esito { risolto, rifiutato, fallito };

// The path as the guard names it: its folder and its first `fino` parts.
std::string nominato(const std::string& cartella, const std::vector<std::string>& nomi, std::size_t fino) {
    std::string nome = cartella == "/" ? "" : cartella;
    for (std::size_t i = 0; i < fino && i < nomi.size(); ++i) nome += "/" + nomi[i];
    return nome;
}

// What the last part is, read in the folder held, without following it.
void leggiUltimo(Luogo& luogo) {
    luogo.esiste = fstatat(luogo.cartella, luogo.nome.c_str(), &luogo.st, AT_SYMLINK_NOFOLLOW) == 0;
    luogo.letto = luogo.esiste || errno == ENOENT;
}

// The change's place below the folder `radice` (as the guard names it):
// the folder holding the last of `nomi` (one at least) opened by `apri`,
// with the flags given and the index of a link met on the way; a link
// there, or at the last part where the change acts through it, is refused
// as `tipo`.
template <typename Apri>
Esito risolviSotto(const std::string& radice, const std::vector<std::string>& nomi, Rifiuto::Tipo tipo,
                   bool attraverso, Apri apri, Luogo& luogo, Rifiuto& rifiuto) {
    std::size_t collegamento = nomi.size();
    luogo.cartella = apri(letturaCartella, collegamento);
    if (luogo.cartella < 0 && errno == EACCES) luogo.cartella = apri(soloLuogo, collegamento);
    if (luogo.cartella < 0) {
        if (errno == ELOOP && collegamento < nomi.size()) {
            rifiuto = Rifiuto{tipo, nominato(radice, nomi, collegamento + 1), ""};
            return Esito::rifiutato;
        }
        if (errno == ENOENT || errno == ENOTDIR) fallito(ERRORE_PERCORSO_NON_TROVATO);
        else falliscoErrno(luogo.nativo);
        return Esito::fallito;
    }
    luogo.nome = percorsoNativo(nomi.back());
    if (!attraverso) return Esito::risolto;
    leggiUltimo(luogo);
    if (luogo.esiste && S_ISLNK(luogo.st.st_mode)) {
        rifiuto = Rifiuto{tipo, nominato(radice, nomi, nomi.size()), ""};
        return Esito::rifiutato;
    }
    return Esito::risolto;
}

Esito risolviPercorso(const std::string& percorso, bool attraverso, bool soloDentro, Luogo& luogo,
                      Rifiuto& rifiuto, bool seguiFuori = true) {
    luogo = Luogo();
    luogo.nativo = percorsoNativo(percorso);
    std::vector<CartellaPropria> cartelle;
    std::string sotto;
    const CartellaPropria* cartella =
        cartelleInVigore(cartelle) ? cartellaCheContiene(cartelle, percorso, sotto) : nullptr;
    // A held folder as far in as the program's own, or further, resolves
    // the path from its handle.
    std::string sottoTenuta;
    const std::shared_ptr<CartellaTenuta::Voce> tenuta = tenutaCheContiene(percorso, sottoTenuta);
    const bool daTenuta = tenuta && (cartella == nullptr || tenuta->percorso.size() >= cartella->percorso.size());
    std::vector<std::string> nomi;
    if ((cartella == nullptr && !daTenuta) || !parti(daTenuta ? sottoTenuta : sotto, nomi) ||
        (soloDentro && cartella == nullptr)) {
        rifiuto = Rifiuto{Rifiuto::Tipo::fuori, percorso, ""};
        if (soloDentro || cartella != nullptr || daTenuta) return Esito::rifiutato;
        const std::string nativo = luogo.nativo;
        if (!apriNativo(nativo, attraverso && seguiFuori, luogo)) return Esito::fallito;
        if (attraverso && !seguiFuori) leggiUltimo(luogo);
        return Esito::risolto;
    }
    // The folder itself: where the user chose it, as it stands.
    if (nomi.empty()) {
        const std::string nativo = luogo.nativo;
        return apriNativo(nativo, false, luogo) ? Esito::risolto : Esito::fallito;
    }
    if (!daTenuta) {
        const auto apri = [&](int flags, std::size_t& collegamento) {
            return apriCartellaDi(*cartella, nomi, flags, collegamento);
        };
        return risolviSotto(cartella->percorso, nomi, Rifiuto::Tipo::collegamento, attraverso, apri, luogo, rifiuto);
    }
    std::vector<std::string> nativi;
    for (std::size_t i = 0; i + 1 < nomi.size(); ++i) nativi.push_back(percorsoNativo(nomi[i]));
    const auto apri = [&](int flags, std::size_t& collegamento) {
        return apriSotto(tenuta->fd, nativi, flags, collegamento);
    };
    // Inside the program's own folders a link is one of theirs.
    const Rifiuto::Tipo tipo = cartella != nullptr ? Rifiuto::Tipo::collegamento : Rifiuto::Tipo::collegamentoInUnaScelta;
    return risolviSotto(tenuta->percorso, nomi, tipo, attraverso, apri, luogo, rifiuto);
}

// The native text of a link, read in the folder `cartella` held open;
// false when it cannot be read.
bool testoCollegamento(int cartella, const std::string& nome, std::string& testo) {
    struct stat st;
    if (fstatat(cartella, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) return false;
    testo.assign(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlinkat(cartella, nome.c_str(), testo.data(), testo.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= testo.size()) return false;
    testo.resize(static_cast<std::size_t>(n));
    return true;
}

// For a read below the held folder `tenuta`: what the native parts `nativi`
// name, opened with `flags`, walked one part at a time from the handle. A
// link met is followed only while what it names lies below the folder: its
// text taken from the folder it lies in (".." going no higher than the held
// folder), or an absolute text naming the held folder's place; at most 40
// of them. -1 with errno otherwise: EXDEV for a link leading elsewhere
// (`nominato` then names it, as the program names paths), ELOOP for too
// many.
int percorriSeguendo(const CartellaTenuta::Voce& tenuta, const std::vector<std::string>& nativi, int flags,
                     std::string& nominato) {
    std::vector<int> aperte;           // the folders entered below the held one, innermost last
    std::vector<std::string> visti;    // their names, for a refusal
    std::deque<std::string> daFare(nativi.begin(), nativi.end());
    const auto chiudi = [&aperte] {
        for (int fd : aperte) ::close(fd);
        aperte.clear();
    };
    const auto fallisci = [&](int e) {
        chiudi();
        errno = e;
        return -1;
    };
    int salti = 0;
    while (!daFare.empty()) {
        const std::string parte = daFare.front();
        daFare.pop_front();
        const int qui = aperte.empty() ? tenuta.fd : aperte.back();
        if (parte.empty() || parte == ".") {
            if (!daFare.empty()) continue;
            const int fd = openat(qui, ".", flags);
            return fd < 0 ? fallisci(errno) : (chiudi(), fd);
        }
        if (parte == "..") {
            if (aperte.empty()) return fallisci(EXDEV);
            ::close(aperte.back());
            aperte.pop_back();
            visti.pop_back();
            if (daFare.empty()) daFare.push_back(".");
            continue;
        }
        const bool ultima = daFare.empty();
        const int fd = openat(qui, parte.c_str(), (ultima ? flags : soloLuogo) | O_NOFOLLOW);
        if (fd >= 0 && !ultima) {
            aperte.push_back(fd);
            visti.push_back(parte);
            continue;
        }
        if (fd >= 0) {
            chiudi();
            return fd;
        }
        const int e = errno;
        std::string testo;
        if ((e != ELOOP && e != ENOTDIR) || !testoCollegamento(qui, parte, testo)) return fallisci(e);
        visti.push_back(parte);
        nominato = tenuta.percorso;
        for (const std::string& v : visti) nominato += "/" + codifica::inWindows1252(v);
        visti.pop_back();
        if (++salti > 40) return fallisci(ELOOP);
        if (testo[0] == '/') {
            std::string resto;
            if (!contiene(tenuta.nativo, testo, resto) && !contiene(tenuta.reale, testo, resto)) return fallisci(EXDEV);
            chiudi();
            visti.clear();
            testo = resto;
        }
        std::vector<std::string> partiTesto;
        for (std::size_t inizio = 0; inizio <= testo.size();) {
            std::size_t fine = testo.find('/', inizio);
            if (fine == std::string::npos) fine = testo.size();
            partiTesto.push_back(testo.substr(inizio, fine - inizio));
            inizio = fine + 1;
        }
        daFare.insert(daFare.begin(), partiTesto.begin(), partiTesto.end());
    }
    // No part at all: the held folder itself.
    const int fd = openat(tenuta.fd, ".", flags);
    return fd < 0 ? fallisci(errno) : (chiudi(), fd);
}

}  // namespace

CartelleProprie::CartelleProprie(std::function<std::vector<CartellaPropria>()> elenco,
                                 std::function<void(const Rifiuto&)> segnala)
    : voce_(new Voce{std::move(elenco), std::move(segnala)}) {
    std::lock_guard<std::mutex> guardia(g_mutexCartelle);
    g_cartelle.push_back(voce_);
}

CartelleProprie::~CartelleProprie() {
    {
        std::lock_guard<std::mutex> guardia(g_mutexCartelle);
        g_cartelle.erase(std::remove(g_cartelle.begin(), g_cartelle.end(), voce_), g_cartelle.end());
    }
    delete voce_;
}

CartellaTenuta::CartellaTenuta(const std::string& percorso) {
    auto voce = std::make_shared<Voce>();
    voce->percorso = percorso;
    while (voce->percorso.size() > 1 && voce->percorso.back() == '/') voce->percorso.pop_back();
    voce->nativo = percorsoNativo(voce->percorso);
    if (voce->nativo.empty()) return;
    // Opened once, following its own link as the user chose it.
    voce->fd = ::open(voce->nativo.c_str(), letturaCartella);
    if (voce->fd < 0 && errno == EACCES) voce->fd = ::open(voce->nativo.c_str(), soloLuogo);
    struct stat st;
    if (voce->fd < 0 || fstat(voce->fd, &st) != 0) return;
    voce->dispositivo = st.st_dev;
    voce->inode = st.st_ino;
    if (char* reale = realpath(voce->nativo.c_str(), nullptr)) {
        voce->reale = reale;
        std::free(reale);
    }
    std::lock_guard<std::mutex> guardia(g_mutexCartelle);
    g_tenute.push_back(voce);
    g_numeroTenute.store(static_cast<int>(g_tenute.size()), std::memory_order_release);
    voce_ = std::move(voce);
}

CartellaTenuta::~CartellaTenuta() {
    if (!voce_) return;
    std::lock_guard<std::mutex> guardia(g_mutexCartelle);
    g_tenute.erase(std::remove(g_tenute.begin(), g_tenute.end(), voce_), g_tenute.end());
    g_numeroTenute.store(static_cast<int>(g_tenute.size()), std::memory_order_release);
}

bool CartellaTenuta::alSuoPosto() const {
    if (!voce_) return riuscito();
    struct stat st;
    if (stat(voce_->nativo.c_str(), &st) == 0 && st.st_dev == voce_->dispositivo && st.st_ino == voce_->inode)
        return riuscito();
    segnalaRifiuto(Rifiuto{Rifiuto::Tipo::sceltaSostituita, voce_->percorso, ""});
    return fallito(ERRORE_COLLEGAMENTO);
}

std::string nomeNelleCartelle(const std::string& percorso) {
    std::vector<CartellaPropria> cartelle;
    if (!cartelleInVigore(cartelle)) return "";
    std::string sotto;
    const CartellaPropria* cartella = cartellaCheContiene(cartelle, percorso, sotto);
    std::vector<std::string> nomi;
    if (cartella == nullptr || !parti(sotto, nomi) || nomi.empty()) return "";
    std::string nome;
    for (const std::string& parte : nomi) nome += (nome.empty() ? "" : "/") + parte;
    if (!cartella->nome.empty()) return cartella->nome + "/" + nome;
    // In the data folder itself: its first part must not read as a managed
    // folder, which the name would then stand for.
    for (const CartellaPropria& c : cartelle)
        if (!c.nome.empty() && c.nome == nomi.front()) return "";
    return nome;
}

std::string percorsoDaNome(const std::string& nome) {
    std::vector<CartellaPropria> cartelle;
    if (nome.empty() || nome[0] == '/' || !cartelleInVigore(cartelle)) return "";
    for (std::size_t inizio = 0; inizio <= nome.size();) {
        std::size_t fine = nome.find('/', inizio);
        if (fine == std::string::npos) fine = nome.size();
        const std::string parte = nome.substr(inizio, fine - inizio);
        if (parte.empty() || parte == "." || parte == "..") return "";
        inizio = fine + 1;
    }
    const std::string primo = nome.substr(0, nome.find('/'));
    const CartellaPropria* dati = nullptr;
    const CartellaPropria* gestita = nullptr;
    for (const CartellaPropria& c : cartelle) {
        if (c.nome.empty()) dati = &c;
        else if (c.nome == primo) gestita = &c;
    }
    if (gestita != nullptr) {
        // A managed folder itself is never a journal's to act on.
        if (primo.size() == nome.size() || gestita->percorso.empty()) return "";
        return gestita->percorso + nome.substr(primo.size());
    }
    if (dati == nullptr || dati->percorso.empty()) return "";
    return (dati->percorso == "/" ? "" : dati->percorso) + "/" + nome;
}

namespace interno {

Luogo::~Luogo() {
    if (cartella >= 0) ::close(cartella);
}

Luogo::Luogo(Luogo&& altro) noexcept
    : cartella(std::exchange(altro.cartella, -1)),
      nome(std::move(altro.nome)),
      nativo(std::move(altro.nativo)),
      letto(altro.letto),
      esiste(altro.esiste),
      st(altro.st) {}

Luogo& Luogo::operator=(Luogo&& altro) noexcept {
    if (this != &altro) {
        if (cartella >= 0) ::close(cartella);
        cartella = std::exchange(altro.cartella, -1);
        nome = std::move(altro.nome);
        nativo = std::move(altro.nativo);
        letto = altro.letto;
        esiste = altro.esiste;
        st = altro.st;
    }
    return *this;
}

bool apriNativo(const std::string& nativo, bool attraverso, Luogo& luogo) {
    std::string percorso = nativo;  // before `luogo`, which may hold it, is emptied
    luogo = Luogo();
    while (percorso.size() > 1 && percorso.back() == '/') percorso.pop_back();
    if (attraverso) percorso = attraversoCollegamenti(percorso);
    luogo.nativo = percorso;
    luogo.nome = nomeDi(percorso);
    if (percorso.empty() || luogo.nome.empty() || luogo.nome == "/") {
        errno = ENOENT;
        return falliscoErrno(percorso);
    }
    const std::string cartella = cartellaDi(percorso);
    luogo.cartella = ::open(cartella.c_str(), letturaCartella);
    if (luogo.cartella < 0 && errno == EACCES) luogo.cartella = ::open(cartella.c_str(), soloLuogo);
    if (luogo.cartella < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return fallito(ERRORE_PERCORSO_NON_TROVATO);
        return falliscoErrno(percorso);
    }
    if (attraverso) leggiUltimo(luogo);
    return true;
}

bool esamina(const std::string& percorso, bool attraverso, bool soloDentro, Rifiuto& rifiuto) {
    Luogo luogo;
    return risolviPercorso(percorso, attraverso, soloDentro, luogo, rifiuto) != Esito::rifiutato;
}

void segnalaRifiuto(const Rifiuto& rifiuto) {
    std::function<void(const Rifiuto&)> segnala;
    {
        std::lock_guard<std::mutex> guardia(g_mutexCartelle);
        if (g_cartelle.empty()) return;
        segnala = g_cartelle.back()->segnala;
    }
    if (segnala) segnala(rifiuto);
}

bool risolvi(const std::string& percorso, bool attraverso, Luogo& luogo, bool seguiFuori) {
    // Under a journal every change must be one it can undo: not even a link
    // itself is removed or renamed.
    const bool diario = diarioAperto();
    Rifiuto rifiuto;
    const Esito esito = risolviPercorso(percorso, attraverso || diario, diario, luogo, rifiuto, seguiFuori);
    if (esito == Esito::risolto) return true;
    if (esito == Esito::fallito) return false;
    luogo = Luogo();
    segnalaRifiuto(rifiuto);
    return fallito(rifiuto.tipo == Rifiuto::Tipo::fuori ? ERRORE_FUORI_DALLE_CARTELLE : ERRORE_COLLEGAMENTO);
}

bool risolviDopoIlDiario(const std::string& percorso, Luogo& luogo) {
    Luogo nuovo;
    if (!risolvi(percorso, false, nuovo)) return false;
    nuovo.letto = luogo.letto;
    nuovo.esiste = luogo.esiste;
    nuovo.st = luogo.st;
    luogo = std::move(nuovo);
    return true;
}

int apriDaLeggere(const std::string& percorso, int flags, int& codice) {
    flags |= O_CLOEXEC;
    const std::string nativo = percorsoNativo(percorso);
    std::string sotto;
    const std::shared_ptr<CartellaTenuta::Voce> tenuta = tenutaCheContiene(percorso, sotto);
    std::vector<std::string> nomi;
    if (!tenuta) {
        const int fd = nativo.empty() ? (errno = ENOENT, -1) : ::open(nativo.c_str(), flags);
        const int e = errno;
        if (fd < 0) codice = daErrno(e, nativo);
        errno = e;
        return fd;
    }
    if (!parti(sotto, nomi)) {
        segnalaRifiuto(Rifiuto{Rifiuto::Tipo::fuori, percorso, ""});
        codice = ERRORE_FUORI_DALLE_CARTELLE;
        errno = EXDEV;
        return -1;
    }
    std::vector<std::string> nativi;
    for (const std::string& nome : nomi) nativi.push_back(percorsoNativo(nome));
    int fd = nativi.empty() ? openat(tenuta->fd, ".", flags) : apriSenzaCollegamenti(tenuta->fd, unite(nativi), flags, true);
    std::string collegamento;
    if (fd < 0 && !nativi.empty() && daPercorrere(errno)) fd = percorriSeguendo(*tenuta, nativi, flags, collegamento);
    if (fd >= 0) return fd;
    const int e = errno;
    if (e == EXDEV && !collegamento.empty()) {
        // Inside the program's own folders a link is one of theirs.
        std::vector<CartellaPropria> cartelle;
        std::string resto;
        const bool propria = cartelleInVigore(cartelle) && cartellaCheContiene(cartelle, collegamento, resto) != nullptr;
        segnalaRifiuto(Rifiuto{propria ? Rifiuto::Tipo::collegamento : Rifiuto::Tipo::collegamentoInUnaScelta,
                               collegamento, ""});
        codice = ERRORE_COLLEGAMENTO;
    } else {
        codice = daErrno(e, nativo);
    }
    errno = e;
    return -1;
}

}  // namespace interno

namespace guasti {

void senzaOpenat2(bool attivo) { g_senzaOpenat2 = attivo; }

}  // namespace guasti

}  // namespace os
