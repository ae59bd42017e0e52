#include "platform/os/Guasti.h"

#include "platform/os/Errori.h"
#include "platform/os/Interno.h"

#include <signal.h>

namespace os {

using namespace interno;

namespace {

// The failures on purpose of os::guasti: off while g_guastoAlla is 0.
enum class ModoGuasto { fallisci, interrompi };
int g_guastoAlla = 0;
int g_chiamate = 0;
int g_erroreGuasto = ERRORE_GENERICO;
ModoGuasto g_modoGuasto = ModoGuasto::fallisci;
// interrompiAlPasso: the steps inside a call count too (passoInterno).
bool g_passiInterni = false;

}  // namespace

namespace interno {

// Called first by every operation that changes the file system: true when
// this call is the one a test asked to fail (the error is then set).
bool guastoQui() {
    if (g_guastoAlla == 0) return false;
    if (++g_chiamate != g_guastoAlla) return false;
    if (g_modoGuasto == ModoGuasto::interrompi) raise(SIGKILL);
    g_guastoAlla = 0;
    fallito(g_erroreGuasto);
    return true;
}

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

void annulla() { g_guastoAlla = 0; }

int chiamateContate() { return g_chiamate; }

}  // namespace guasti

}  // namespace os
