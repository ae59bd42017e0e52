#pragma once
// Long work says now and then that it is still going: reading or writing a
// file, a page of a document, a job of the WPS recount. A listener (the
// toolkit layer, which shows the wait cursor once a user's action has run
// for about half a second) is told on the thread that runs the program's
// windows only; work on any other thread, or with no listener, costs a
// check and nothing more.

namespace os {

// Long work is still going, on the calling thread.
void lavoroInCorso();

// The listener, called by lavoroInCorso on the thread that set it; null
// removes it.
void impostaAscoltoLavoro(void (*ascolto)());

}  // namespace os
