#include "platform/os/Guasti.h"

#include "platform/os/Errori.h"
#include "platform/os/Interno.h"

#include <signal.h>

#include <functional>
#include <utility>

namespace os {

using namespace interno;

namespace {

// The failures on purpose of os::guasti: off while g_guastoAlla is 0.
enum class ModoGuasto { fallisci, interrompi, agisci };
int g_guastoAlla = 0;
int g_chiamate = 0;
int g_erroreGuasto = ERRORE_GENERICO;
ModoGuasto g_modoGuasto = ModoGuasto::fallisci;
// interrompiAlPasso: the steps inside a call count too (passoInterno).
bool g_passiInterni = false;
// Every call counted by guastoQui on this thread, failures on or off.
thread_local unsigned long g_fatte = 0;
// agisciAllaChiamata: what is done at the call.
std::function<void()> g_azione;

}  // namespace

namespace interno {

// Called first by every operation that changes the file system: true when
// this call is the one a test asked to fail (the error is then set).
bool guastoQui() {
    ++g_fatte;
    if (g_guastoAlla == 0) return false;
    if (++g_chiamate != g_guastoAlla) return false;
    if (g_modoGuasto == ModoGuasto::interrompi) raise(SIGKILL);
    g_guastoAlla = 0;
    if (g_modoGuasto == ModoGuasto::agisci) {
        // The action may call this layer itself: it is no longer counted.
        const std::function<void()> azione = std::move(g_azione);
        g_azione = nullptr;
        if (azione) azione();
        return false;
    }
    fallito(g_erroreGuasto);
    return true;
}

unsigned long chiamateFatte() { return g_fatte; }

// A step inside a call that changes the file system, where a kill leaves a
// state of its own (a finished temporary file not yet in place, a file with
// its kept name and its new content not yet in place): counted, and a kill
// point, only under interrompiAlPasso.
void passoInterno() {
    if (g_guastoAlla == 0 || !g_passiInterni) return;
    if (++g_chiamate == g_guastoAlla) raise(SIGKILL);
}

}  // namespace interno

namespace guasti {

void fallisciAllaChiamata(int n, int errore) {
    g_passiInterni = false;
    g_guastoAlla = n;
    g_chiamate = 0;
    g_erroreGuasto = errore;
    g_modoGuasto = ModoGuasto::fallisci;
}

void interrompiAllaChiamata(int n) {
    g_passiInterni = false;
    g_guastoAlla = n;
    g_chiamate = 0;
    g_modoGuasto = ModoGuasto::interrompi;
}

void interrompiAlPasso(int n) {
    interrompiAllaChiamata(n);
    g_passiInterni = true;
}

void agisciAllaChiamata(int n, std::function<void()> azione) {
    g_passiInterni = false;
    g_guastoAlla = n;
    g_chiamate = 0;
    g_modoGuasto = ModoGuasto::agisci;
    g_azione = std::move(azione);
}

void annulla() {
    g_guastoAlla = 0;
    g_azione = nullptr;
}

int chiamateContate() { return g_chiamate; }

}  // namespace guasti

}  // namespace os
