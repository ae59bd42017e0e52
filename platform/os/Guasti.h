#pragma once
// Failures on purpose, for tests.

#include <functional>
#include <string>
#include <vector>

namespace os {

// For tests only: off unless a test turns them on, and then limited to the
// calls of this layer that change the file system. Counting starts when a
// failure is set; the n-th counted call from then on does nothing, and
// either fails with `errore` or ends the process at once with SIGKILL, as a
// kill or a power cut would.
namespace guasti {
void fallisciAllaChiamata(int n, int errore);
void interrompiAllaChiamata(int n);
// The same, with the steps inside a call counted as kill points too: a
// write or copy whose temporary file is finished but not yet in place, a
// kept old file that has its second name while the new one is not yet in
// place, a file moved across file systems that is copied but not yet
// removed.
void interrompiAlPasso(int n);
// At the n-th counted call, before that call looks at its path, runs
// `azione` (a test's stand-in for another program changing the folders at
// that moment: a folder swapped for a link); the call then goes on as usual.
void agisciAllaChiamata(int n, std::function<void()> azione);
// Turns the failure off; the count of calls stays readable.
void annulla();
// Counted calls since the failure was set, the failing one included.
int chiamateContate();
// The mount table sincronizzaAlbero reads in place of the kernel's own
// ("" gives that back), and the folders its walks listed since it was set.
void usaTabellaMontaggi(const std::string& percorso);
int cartellePercorse();
// While counting is on (it starts empty at each call), what the flushes of
// this layer did, on every thread: each file and folder that reached the
// disk, flushed at once by a change or later by the end of a group of
// sincronizzaInsieme or a journal's closing (its native path, as the kernel names it, once per
// flush, in the order they were made), and how many times a whole file
// system was flushed (sincronizzaAlbero, sincronizzaFileSystem).
void contaSincronizzazioni(bool attivo);
std::vector<std::string> sincronizzatiUnoAUno();
int fileSystemSincronizzati();
// At the n-th flush to disk this layer asks for from this call on (a file's
// or folder's fsync, or a whole file system's syncfs; counted across
// threads; n >= 1), `azione` runs first, in the thread that asks; then the
// flush goes on as usual. n <= 0 turns it off.
void agisciAllaSincronizzazione(int n, std::function<void()> azione);
// How many flushes to disk this layer asked for since the last
// agisciAllaSincronizzazione or contaSincronizzazioni(true) call.
int sincronizzazioniChieste();
// While this is on, flushes are counted and acted on as usual but never
// reach the disk: for tests that kill a process at every step, where what
// a process sees is all that counts, and the flushes would only cost time.
// A child made by fork keeps it.
void senzaDisco(bool attivo);
// senzaDisco while an object lives.
class SenzaDisco {
public:
    SenzaDisco() { senzaDisco(true); }
    ~SenzaDisco() { senzaDisco(false); }
    SenzaDisco(const SenzaDisco&) = delete;
    SenzaDisco& operator=(const SenzaDisco&) = delete;
};
// Paths are resolved as on a kernel without openat2 (one openat a part)
// while this is on.
void senzaOpenat2(bool attivo);
// Every lock answers as on a file system without locks (nonDisponibile, 50)
// while this is on.
void blocchiNonSupportati(bool attivo);
// Writes are made as on a file system without anonymous files (O_TMPFILE:
// every temporary file is named, and recorded, from its start), or without
// extended attributes (a temporary file is recorded in the data folder's
// record instead of on itself), while these are on.
void senzaFileAnonimi(bool attivo);
void senzaAttributi(bool attivo);
}  // namespace guasti

}  // namespace os
