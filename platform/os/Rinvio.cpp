// The flushes put off: which changes of this layer flush at once and which
// wait for a RinvioSincronizzazione, or for the closing of the journal open
// on the thread; what each of those holds, followed through renames, until
// it flushes it.

#include "platform/os/Sincronizzazione.h"

#include "platform/os/Errori.h"
#include "platform/os/Interno.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <set>
#include <string>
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

}  // namespace

namespace interno {

void avviaScrittura(int fd) {
    if (g_registro != nullptr && !sincronizzazioniFuoriDalDisco()) sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool sincronizzaFileScritto(int cartella, const std::string& nome, int fd, bool sostituisce) {
    if (g_registro == nullptr || sostituisce || g_registroDiario != nullptr)
        return sincronizzaFileAperto(fd, cartella, nome);
    return sincronizzaFileCambiato(cartella, nome, fd);
}

bool sincronizzaFileCambiato(int cartella, const std::string& nome, int fd) {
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

bool sincronizzaCartellaCambiata(int cartella) {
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

void rinominaRinviati(int cartellaDa, const std::string& nomeDa, int cartellaA, const std::string& nomeA) {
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

}  // namespace os
