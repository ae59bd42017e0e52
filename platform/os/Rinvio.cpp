// The flushes put off: which changes of this layer flush at once and which
// wait for the group of sincronizzaInsieme, or for the closing of the
// journal open on the thread; what each of those holds, followed through
// renames, until it flushes it.

#include "platform/os/Sincronizzazione.h"

#include "platform/os/Errori.h"
#include "platform/os/Interno.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace os {
namespace interno {

// What a group, or the journal's closing, holds for its flush.
struct Registro {
    Registro* esterno = nullptr;     // the group around this one
    // A group guarded by its caller's own record, or inside one: the groups
    // inside it hand it what they hold.
    bool protetto = false;
    std::set<std::string> file;      // native paths
    std::set<std::string> cartelle;  // native paths
    // The folders held so far, by identity: each one's path is asked of the
    // kernel once.
    std::map<std::pair<dev_t, ino_t>, std::string> percorsi;

    // Takes out what it holds, as a list of (path, whether a folder).
    std::vector<std::pair<std::string, bool>> estrai() {
        std::vector<std::pair<std::string, bool>> voci;
        voci.reserve(file.size() + cartelle.size());
        for (const std::string& f : file) voci.emplace_back(f, false);
        for (const std::string& c : cartelle) voci.emplace_back(c, true);
        file.clear();
        cartelle.clear();
        return voci;
    }
    // What reached the disk since is no longer this one's to flush.
    void togli(const std::vector<std::pair<std::string, bool>>& fatte) {
        for (const auto& [percorso, cartella] : fatte) (cartella ? cartelle : file).erase(percorso);
    }
    // Takes over what `altro` holds.
    void unisci(Registro& altro) {
        file.insert(altro.file.begin(), altro.file.end());
        cartelle.insert(altro.cartelle.begin(), altro.cartelle.end());
        altro.file.clear();
        altro.cartelle.clear();
    }
};

}  // namespace interno

using namespace interno;

namespace {

// The innermost group of this thread; null while none lives.
thread_local Registro* g_gruppo = nullptr;
// What the changes made under the journal open on this thread left to its
// closing (RinviatiDelDiario); null while none is open, and while the
// journal does its own work. While neither lives, changes flush as they go.
thread_local Registro* g_registroDiario = nullptr;

// Whether a change is left to a flush put off.
bool rinviato() { return g_gruppo != nullptr || g_registroDiario != nullptr; }

// The path of a folder held open, as the kernel knows it now; "" where it
// cannot say.
std::string percorsoDellaCartella(Registro& r, int cartella) {
    struct stat st;
    if (fstat(cartella, &st) != 0) return "";
    const auto chiave = std::make_pair(st.st_dev, st.st_ino);
    const auto trovato = r.percorsi.find(chiave);
    if (trovato != r.percorsi.end()) return trovato->second;
    std::string percorso = percorsoAperto(cartella);
    if (!percorso.empty()) r.percorsi.emplace(chiave, percorso);
    return percorso;
}

// What reached the disk is no longer any other registry's of the thread to
// flush (the groups around, the open journal's).
void dimenticaAltrove(const Registro& r, const std::vector<std::pair<std::string, bool>>& fatte) {
    for (Registro* altro = g_gruppo; altro != nullptr; altro = altro->esterno)
        if (altro != &r) altro->togli(fatte);
    if (g_registroDiario != nullptr && g_registroDiario != &r) g_registroDiario->togli(fatte);
}

// Flushes what the registry holds, several at a time, and forgets it. True
// when all of it reached the disk, else false with the error set.
bool sincronizzaRegistro(Registro& r) {
    const std::vector<std::pair<std::string, bool>> voci = r.estrai();
    std::string fallita;
    int errore = 0;
    if (!sincronizzaTutti(voci, fallita, errore)) return fallito(scritturaFallita(errore, fallita));
    dimenticaAltrove(r, voci);
    return riuscito();
}

// Each registry a change is left to: the innermost group and the open
// journal's.
template <typename Fai>
bool perOgniRegistro(Fai fai) {
    for (Registro* r : {g_gruppo, g_registroDiario})
        if (r != nullptr && !fai(*r)) return false;
    return true;
}

// Starts the write-back of the files a group writes on a thread of its
// own, so that the thread writing them goes on meanwhile: each file comes
// as a second descriptor of its own, closed once its write-back is started.
// Only the thread that made it hands it files.
class AvvioScritture {
public:
    AvvioScritture() : filo_([this] { lavora(); }) {}
    // Waits for the files handed over.
    ~AvvioScritture() {
        {
            std::lock_guard<std::mutex> guardia(mutex_);
            fine_ = true;
        }
        pronto_.notify_one();
        filo_.join();
    }
    AvvioScritture(const AvvioScritture&) = delete;
    AvvioScritture& operator=(const AvvioScritture&) = delete;

    // False when the file is not taken (too many wait already, no
    // descriptor to spare): the caller starts it.
    bool affida(int fd) {
        const int copia = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copia < 0) return false;
        {
            std::lock_guard<std::mutex> guardia(mutex_);
            if (coda_.size() < massimoInAttesa) {
                coda_.push_back(copia);
                pronto_.notify_one();
                return true;
            }
        }
        ::close(copia);
        return false;
    }

private:
    void lavora() {
        std::unique_lock<std::mutex> guardia(mutex_);
        for (;;) {
            pronto_.wait(guardia, [this] { return fine_ || !coda_.empty(); });
            if (coda_.empty()) return;
            const int fd = coda_.front();
            coda_.pop_front();
            guardia.unlock();
            sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(fd);
            guardia.lock();
        }
    }

    // Descriptors held at most: a writer faster than the disk starts the
    // rest itself.
    static constexpr std::size_t massimoInAttesa = 64;
    std::mutex mutex_;
    std::condition_variable pronto_;
    std::deque<int> coda_;
    bool fine_ = false;
    std::thread filo_;  // last: it starts once the rest is there
};

// The thread's own, from the first files a group of it writes beyond the
// few it starts itself, to the end of its outermost group; null otherwise.
// A child made by fork has none: the thread it would wait for stayed with
// its parent.
thread_local AvvioScritture* g_avvio = nullptr;
// The files the groups of the thread started themselves since its
// outermost group began: a group of a few files makes no thread.
thread_local int g_avviateQui = 0;
constexpr int avviateSenzaFilo = 8;

void dimenticaAvvioNelFiglio() {
    g_avvio = nullptr;
    g_avviateQui = 0;
}

AvvioScritture* avvioDelFilo() {
    if (g_avvio != nullptr) return g_avvio;
    static std::once_flag registrato;
    std::call_once(registrato, [] { pthread_atfork(nullptr, nullptr, dimenticaAvvioNelFiglio); });
    try {
        g_avvio = new AvvioScritture();
    } catch (const std::exception&) {
        return nullptr;  // no thread or memory to spare: the writer starts its own
    }
    return g_avvio;
}

// Starts the write-back to disk of what was written to the open file, so
// that its flush later waits for less: in a group, on the thread that does
// it for the group.
void avviaScrittura(int fd) {
    if (sincronizzazioniFuoriDalDisco()) return;
    const bool daAffidare = g_gruppo != nullptr && (g_avvio != nullptr || ++g_avviateQui > avviateSenzaFilo);
    AvvioScritture* avvio = daAffidare ? avvioDelFilo() : nullptr;
    if (avvio == nullptr || !avvio->affida(fd)) sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

}  // namespace

namespace interno {

bool sincronizzaFileScritto(int cartella, const std::string& nome, int fd, bool sostituisce) {
    if (g_gruppo == nullptr || sostituisce || g_registroDiario != nullptr)
        return sincronizzaFileAperto(fd, cartella, nome);
    return sincronizzaFileCambiato(cartella, nome, fd);
}

bool sincronizzaFileCambiato(int cartella, const std::string& nome, int fd) {
    const auto adesso = [&] {
        return fd >= 0 ? sincronizzaFileAperto(fd, cartella, nome) : sincronizzaNome(cartella, nome);
    };
    if (!rinviato()) return adesso();
    if (fd >= 0) avviaScrittura(fd);
    return perOgniRegistro([&](Registro& r) {
        const std::string percorso = percorsoDellaCartella(r, cartella);
        if (!percorso.empty()) {
            r.file.insert(percorso + "/" + nome);
            return true;
        }
        // Nothing to find it by later: flushed now.
        return adesso();
    });
}

bool sincronizzaCartellaCambiata(int cartella) {
    if (!rinviato()) return sincronizzaCartellaAperta(cartella);
    return perOgniRegistro([&](Registro& r) {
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

void rinominaIn(Registro& r, int cartellaDa, const std::string& nomeDa, int cartellaA, const std::string& nomeA) {
    const std::string da = percorsoDellaCartella(r, cartellaDa);
    const std::string a = percorsoDellaCartella(r, cartellaA);
    // A folder moved: the paths known under it are no longer.
    r.percorsi.clear();
    if (da.empty() || a.empty()) return;
    rinomina(r.file, da + "/" + nomeDa, a + "/" + nomeA);
    rinomina(r.cartelle, da + "/" + nomeDa, a + "/" + nomeA);
}

}  // namespace

void rinominaRinviati(int cartellaDa, const std::string& nomeDa, int cartellaA, const std::string& nomeA) {
    for (Registro* r = g_gruppo; r != nullptr; r = r->esterno) rinominaIn(*r, cartellaDa, nomeDa, cartellaA, nomeA);
    if (g_registroDiario != nullptr) rinominaIn(*g_registroDiario, cartellaDa, nomeDa, cartellaA, nomeA);
}

GruppoRinviato::GruppoRinviato(bool protetto) : registro_(std::make_unique<Registro>()) {
    registro_->esterno = g_gruppo;
    registro_->protetto = protetto || (g_gruppo != nullptr && g_gruppo->protetto);
    g_gruppo = registro_.get();
}

namespace {

// A group that ends while a journal is open on the thread hands what it
// holds to the journal's closing, which flushes it before the changes
// stand: until then a cut puts them all back whatever reached the disk.
bool passaAlDiario(Registro& r) {
    if (g_registroDiario == nullptr) return false;
    g_registroDiario->unisci(r);
    return true;
}

// A group that ends inside a group guarded by its caller's record hands
// what it holds to the group around it, which flushes it at its end, before
// anything the record guards may stand.
bool passaAlGruppo(Registro& r) {
    if (r.esterno == nullptr || !r.esterno->protetto) return false;
    r.esterno->unisci(r);
    return true;
}

// Whether what the group holds goes to another's flush rather than its own.
bool passaOltre(Registro& r) { return passaAlDiario(r) || passaAlGruppo(r); }

}  // namespace

GruppoRinviato::~GruppoRinviato() {
    // What a caller left unasked (one that gave up half-way) is flushed all
    // the same: only what reached the disk is forgotten.
    if (!passaOltre(*registro_)) {
        const int errore = ultimoErrore();
        sincronizzaRegistro(*registro_);
        impostaErrore(errore);
    }
    g_gruppo = registro_->esterno;
    // The outermost group ended: its write-backs are all started.
    if (g_gruppo == nullptr) {
        delete g_avvio;
        g_avvio = nullptr;
        g_avviateQui = 0;
    }
}

bool GruppoRinviato::sincronizza() {
    if (guastoQui()) return false;
    return passaOltre(*registro_) ? riuscito() : sincronizzaRegistro(*registro_);
}

bool GruppoRinviato::sincronizzaConAlbero(const std::string& albero) {
    std::string reale;
    if (guastoQui() || !sincronizzaAlberoIntero(albero, reale)) return false;
    // What lies in the tree reached the disk with it; the rest is flushed
    // one by one.
    std::vector<std::pair<std::string, bool>> dentro;
    const std::string prefisso = reale + "/";
    if (!reale.empty()) {
        for (auto* voci : {&registro_->file, &registro_->cartelle})
            for (auto it = voci->begin(); it != voci->end();) {
                if (*it != reale && it->compare(0, prefisso.size(), prefisso) != 0) {
                    ++it;
                    continue;
                }
                dentro.emplace_back(*it, voci == &registro_->cartelle);
                it = voci->erase(it);
            }
    }
    dimenticaAltrove(*registro_, dentro);
    return sincronizzaRegistro(*registro_);
}

SenzaRinvio::SenzaRinvio() : gruppo_(g_gruppo), diario_(g_registroDiario) {
    g_gruppo = nullptr;
    g_registroDiario = nullptr;
}

SenzaRinvio::~SenzaRinvio() {
    g_gruppo = gruppo_;
    g_registroDiario = diario_;
}

RinviatiDelDiario::RinviatiDelDiario() : registro_(std::make_unique<Registro>()), prima_(g_registroDiario) {
    g_registroDiario = registro_.get();
}

RinviatiDelDiario::~RinviatiDelDiario() {
    if (g_registroDiario == registro_.get()) g_registroDiario = prima_;
}

bool RinviatiDelDiario::sincronizza() { return sincronizzaRegistro(*registro_); }

void RinviatiDelDiario::dimentica() { registro_->estrai(); }

}  // namespace interno

namespace {

// Runs `lavoro` in a group ended by `fine` (its flush): the group's answer.
template <typename Fine>
bool inGruppo(const std::function<bool()>& lavoro, bool* sulDisco, Fine fine, bool protetto = false) {
    GruppoRinviato gruppo(protetto);
    const bool fatto = lavoro();
    const int errore = ultimoErrore();
    const bool flush = fine(gruppo);
    if (sulDisco != nullptr) *sulDisco = flush;
    if (!fatto) return fallito(errore == ERRORE_NESSUNO ? static_cast<int>(ERRORE_GENERICO) : errore);
    return flush && riuscito();
}

}  // namespace

bool sincronizzaInsieme(const std::function<bool()>& lavoro, bool* sulDisco) {
    return inGruppo(lavoro, sulDisco, [](GruppoRinviato& g) { return g.sincronizza(); });
}

bool sincronizzaInsiemeProtetto(const std::function<bool()>& lavoro, bool* sulDisco) {
    return inGruppo(lavoro, sulDisco, [](GruppoRinviato& g) { return g.sincronizza(); }, true);
}

bool sincronizzaInsiemeAlbero(const std::string& albero, const std::function<bool()>& lavoro, bool* sulDisco) {
    return inGruppo(lavoro, sulDisco, [&](GruppoRinviato& g) { return g.sincronizzaConAlbero(albero); });
}

}  // namespace os
