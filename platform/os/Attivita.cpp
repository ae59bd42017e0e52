#include "platform/os/Attivita.h"

#include <atomic>
#include <thread>

namespace os {

namespace {

std::atomic<void (*)()> ascoltoLavoro{nullptr};
std::thread::id filoAscolto;

}  // namespace

void lavoroInCorso() {
    void (*ascolto)() = ascoltoLavoro.load(std::memory_order_acquire);
    if (ascolto != nullptr && std::this_thread::get_id() == filoAscolto) ascolto();
}

void impostaAscoltoLavoro(void (*ascolto)()) {
    filoAscolto = std::this_thread::get_id();
    ascoltoLavoro.store(ascolto, std::memory_order_release);
}

}  // namespace os
