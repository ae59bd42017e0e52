#include "platform/os/Guardia.h"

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

namespace {

std::mutex g_mutexCartelle;
// The objects alive, the one in force last.
std::vector<CartelleProprie::Voce*> g_cartelle;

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

// The folder `percorso` lies in, the innermost of them (a managed folder at
// its place inside the data folder before the data folder), and the rest of
// the path below it ("" for the folder itself); null for none.
const CartellaPropria* cartellaCheContiene(const std::vector<CartellaPropria>& cartelle, const std::string& percorso,
                                  std::string& sotto) {
    const CartellaPropria* trovata = nullptr;
    for (const CartellaPropria& c : cartelle) {
        if (c.percorso.empty() || (trovata && trovata->percorso.size() >= c.percorso.size())) continue;
        const bool radice = c.percorso == "/";
        if (percorso == c.percorso) {
            trovata = &c;
            sotto.clear();
        } else if (percorso.compare(0, c.percorso.size(), c.percorso) == 0 &&
                   (radice || percorso[c.percorso.size()] == '/')) {
            trovata = &c;
            sotto = percorso.substr(c.percorso.size() + (radice ? 0 : 1));
        }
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
    std::string relativo;
    for (std::size_t i = 0; i + 1 < nomi.size(); ++i) {
        nativi.push_back(percorsoNativo(nomi[i]));
        relativo += (relativo.empty() ? "" : "/") + nativi.back();
    }
    if (nativi.empty()) return ::open(radice.c_str(), flags);
    int fd = apriSenzaCollegamenti(AT_FDCWD, (radice == "/" ? "" : radice) + "/" + relativo, flags, false);
    if (fd >= 0 || (errno != ELOOP && errno != ENOSYS && errno != EPERM)) return fd;
    const int base = ::open(radice.c_str(), soloLuogo);
    if (base < 0) return -1;
    fd = apriSenzaCollegamenti(base, relativo, flags, true);
    // Which part is the link (or a kernel without the call): walked.
    if (fd < 0 && (errno == ELOOP || errno == ENOSYS || errno == EPERM || errno == EAGAIN || errno == EXDEV))
        fd = percorri(base, nativi, flags, collegamento);
    const int e = errno;
    ::close(base);
    errno = e;
    return fd;
}

// What a resolution came to.
enum class Esito { risolto, rifiutato, fallito };

// The path as the guard names it: its folder and its first `fino` parts.
std::string nominato(const CartellaPropria& cartella, const std::vector<std::string>& nomi, std::size_t fino) {
    std::string nome = cartella.percorso == "/" ? "" : cartella.percorso;
    for (std::size_t i = 0; i < fino && i < nomi.size(); ++i) nome += "/" + nomi[i];
    return nome;
}

// What the last part is, read in the folder held, without following it.
void leggiUltimo(Luogo& luogo) {
    luogo.esiste = fstatat(luogo.cartella, luogo.nome.c_str(), &luogo.st, AT_SYMLINK_NOFOLLOW) == 0;
    luogo.letto = luogo.esiste || errno == ENOENT;
}

Esito risolviPercorso(const std::string& percorso, bool attraverso, bool soloDentro, Luogo& luogo,
                      Rifiuto& rifiuto, bool seguiFuori = true) {
    luogo = Luogo();
    luogo.nativo = percorsoNativo(percorso);
    std::vector<CartellaPropria> cartelle;
    std::string sotto;
    const CartellaPropria* cartella =
        cartelleInVigore(cartelle) ? cartellaCheContiene(cartelle, percorso, sotto) : nullptr;
    std::vector<std::string> nomi;
    if (cartella == nullptr || !parti(sotto, nomi)) {
        rifiuto = Rifiuto{Rifiuto::Tipo::fuori, percorso, ""};
        if (soloDentro || cartella != nullptr) return Esito::rifiutato;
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
    std::size_t collegamento = nomi.size();
    luogo.cartella = apriCartellaDi(*cartella, nomi, letturaCartella, collegamento);
    if (luogo.cartella < 0 && errno == EACCES) luogo.cartella = apriCartellaDi(*cartella, nomi, soloLuogo, collegamento);
    if (luogo.cartella < 0) {
        if (errno == ELOOP && collegamento < nomi.size()) {
            rifiuto = Rifiuto{Rifiuto::Tipo::collegamento, nominato(*cartella, nomi, collegamento + 1), ""};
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
        rifiuto = Rifiuto{Rifiuto::Tipo::collegamento, nominato(*cartella, nomi, nomi.size()), ""};
        return Esito::rifiutato;
    }
    return Esito::risolto;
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
    return fallito(rifiuto.tipo == Rifiuto::Tipo::collegamento ? ERRORE_COLLEGAMENTO
                                                                : ERRORE_FUORI_DALLE_CARTELLE);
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

}  // namespace interno

namespace guasti {

void senzaOpenat2(bool attivo) { g_senzaOpenat2 = attivo; }

}  // namespace guasti

}  // namespace os
