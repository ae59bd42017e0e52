// The test hooks of the flushes (os::guasti): what the flushes did, an
// action run at a chosen flush, flushes kept off the disk, and the mount
// table sincronizzaAlbero reads. The flushes themselves are in
// Sincronizzazione.cpp, which asks these at each one.

#include "platform/os/Guasti.h"

#include "platform/os/Interno.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace os {

namespace {

// The mount table montaggiDentro reads ("" for the kernel's own) and the
// folders the walk of sincronizzaAlbero listed.
std::string g_tabellaMontaggi;
int g_cartellePercorse = 0;

// What the flushes did, while a test counts them, and what a test does at
// a flush. Every flush of the layer, on any thread, passes here first.
std::mutex g_mutexConteggio;
std::atomic<bool> g_contati{false};
std::vector<std::string> g_sincronizzati;
int g_fileSystemSincronizzati = 0;
std::atomic<int> g_chieste{0};
std::atomic<int> g_agisciAlla{0};
std::function<void()> g_azioneAllaSincronizzazione;
std::atomic<bool> g_senzaDisco{false};

}  // namespace

namespace interno {

// The action goes with the first flush counted at or past its number: a
// flush of another thread counted while an action was being armed (the
// count reset, the number not yet set) may have taken its number, and the
// action must not be lost for it.
void primaDellaSincronizzazione() {
    const int n = ++g_chieste;
    const auto dovuta = [n] {
        const int alla = g_agisciAlla.load();
        return alla > 0 && n >= alla;
    };
    if (!dovuta()) return;
    std::function<void()> azione;
    {
        std::lock_guard<std::mutex> guardia(g_mutexConteggio);
        if (!dovuta()) return;
        g_agisciAlla = 0;
        azione = std::move(g_azioneAllaSincronizzazione);
        g_azioneAllaSincronizzazione = nullptr;
    }
    // The action may ask for another one.
    if (azione) azione();
}

bool sincronizzazioniFuoriDalDisco() { return g_senzaDisco.load(std::memory_order_relaxed); }

bool sincronizzazioniContate() { return g_contati.load(); }

void contaSincronizzato(const std::string& nativo) {
    std::lock_guard<std::mutex> guardia(g_mutexConteggio);
    if (g_contati) g_sincronizzati.push_back(nativo);
}

void contaFileSystemSincronizzato() {
    std::lock_guard<std::mutex> guardia(g_mutexConteggio);
    if (g_contati) ++g_fileSystemSincronizzati;
}

std::string tabellaMontaggi() { return g_tabellaMontaggi.empty() ? "/proc/self/mountinfo" : g_tabellaMontaggi; }

void contaCartellaPercorsa() { ++g_cartellePercorse; }

}  // namespace interno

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
