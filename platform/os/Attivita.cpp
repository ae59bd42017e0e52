#include "platform/os/Attivita.h"

#include <atomic>
#include <thread>
#include <vector>

namespace os {

namespace {

std::atomic<void (*)()> ascoltoLavoro{nullptr};
std::thread::id filoAscolto;

struct VoceFase {
    std::string testo;
    long fatti = 0;
    long totale = 0;
};

// The phases open on this thread, the outermost first.
thread_local std::vector<VoceFase> fasi;

void avvisa() {
    void (*ascolto)() = ascoltoLavoro.load(std::memory_order_acquire);
    if (ascolto != nullptr && std::this_thread::get_id() == filoAscolto) ascolto();
}

}  // namespace

void lavoroInCorso() { avvisa(); }

Fase::Fase(const std::string& testo, long totale) : livello(fasi.size()) {
    fasi.push_back({testo, 0, totale < 0 ? 0 : totale});
    avvisa();
}

Fase::~Fase() {
    // The phases of a thread end in the reverse order of their start; one
    // left open by an inner phase that was never ended goes with this one.
    if (fasi.size() > livello) fasi.resize(livello);
    avvisa();
}

void Fase::passo() {
    if (livello < fasi.size()) ++fasi[livello].fatti;
    avvisa();
}

void Fase::impostaTotale(long totale) {
    if (livello < fasi.size()) fasi[livello].totale = totale < 0 ? 0 : totale;
    avvisa();
}

StatoLavoro statoLavoro() {
    StatoLavoro stato;
    if (fasi.empty()) return stato;
    stato.fasi = static_cast<int>(fasi.size());
    stato.principale = fasi.front().testo;
    const VoceFase* misura = &fasi.back();
    for (const VoceFase& f : fasi)
        if (f.totale > 0) {
            misura = &f;
            break;
        }
    stato.testo = misura->testo;
    stato.fatti = misura->fatti;
    stato.totale = misura->totale;
    return stato;
}

int fasiAperte() { return static_cast<int>(fasi.size()); }

void impostaAscoltoLavoro(void (*ascolto)()) {
    filoAscolto = std::this_thread::get_id();
    ascoltoLavoro.store(ascolto, std::memory_order_release);
}

}  // namespace os
