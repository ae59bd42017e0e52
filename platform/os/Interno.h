#pragma once
// What the files of this layer share among themselves and nobody else
// includes: the error of the last call, the native forms of paths, the
// points where a change is counted for os::guasti, recorded in the journal
// of os::ModificaCongiunta or flushed, and the steps of a safe write.
// Paths here are native (UTF-8) unless a name says otherwise.

#include "platform/os/Guardia.h"

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace os {
namespace interno {

// ---- The error of the last call (Errori.cpp)
void impostaErrore(int codice);
// Sets no error and answers true.
bool riuscito();
// Sets the error and answers false.
bool fallito(int codice);
// The one translation of errno into the numbers the program reports.
int daErrno(int e, const std::string& nativo);
bool falliscoErrno(const std::string& nativo);
// Windows tells a missing file (2) from a missing folder on its way (3).
int mancante(const std::string& nativo);

// ---- Native paths (Percorsi.cpp)
std::string cartellaDi(const std::string& nativo);
std::string nomeDi(const std::string& nativo);
// Something bears the name (lstat: a dangling link too).
bool esisteNativo(const std::string& nativo);
bool cartellaNativa(const std::string& nativo);
bool solaLettura(const struct stat& st);
// A tab, a newline or another control character.
bool haCaratteriDiControllo(const std::string& testo);

// ---- Failures on purpose (Guasti.cpp)
// Called first by every operation that changes the file system: true when
// this call is the one a test asked to fail (the error is then set).
bool guastoQui();
// A step inside a call that changes the file system, where a kill leaves a
// state of its own (a finished temporary file not yet in place, a file with
// its kept name and its new content not yet in place): counted, and a kill
// point, only under interrompiAlPasso.
void passoInterno();

// ---- Flushing (Sincronizzazione.cpp)
// False while a RinvioSincronizzazione lives on this thread: the writes of
// this layer then leave their flushing to the caller.
bool flushImmediato();
// Flushes a folder, so that a name just given or taken in it survives a
// crash. File systems that cannot flush a folder (EINVAL) have nothing to do.
bool sincronizzaCartella(const std::string& nativo);

// ---- The guard (Guardia.cpp)
// Whether a change may act on `percorso` (Windows-1252): inside the
// program's folders, no link below them, the last part included when the
// change acts `attraverso` it; with `soloDentro`, inside them too. False
// with what is refused in `rifiuto`, nothing told.
bool esamina(const std::string& percorso, bool attraverso, bool soloDentro, Rifiuto& rifiuto);
// Called by every call that renames or removes `percorso`: the folder, and
// every folder below it, is looked at again by the next esamina of the
// operation (UnoSguardoPerCartella); "" (a path in no folder) forgets all.
void dimenticaCartella(const std::string& percorso);
// Tells a refusal to whoever made the folders known.
void segnalaRifiuto(const Rifiuto& rifiuto);
// The guard of every call that changes the file system: esamina, inside
// the folders only while a journal is open on this thread. A refusal is
// told and set as the error.
bool ammesso(const std::string& percorso, bool attraverso);

// ---- The journal (Diario.cpp)
// True while a journal is open on this thread.
bool diarioAperto();
// What a file will hold once the change about to be made on it is done.
struct Atteso {
    enum class Tipo {
        assente,   // nothing: it is removed, or renamed away
        byte,      // these bytes (`byte`)
        primaDi,   // what the file `altro` held before the change just
                   // recorded for it (a rename's target, a kept old file)
        comeFile   // what the file `altro` holds now (a copy's target)
    };
    Tipo tipo = Tipo::assente;
    const std::string* byte = nullptr;
    std::string altro;
};
// A file about to be written, replaced or removed, for the journal open on
// this thread (none: nothing to do), with what the change will leave there.
bool registraNelDiario(const std::string& percorso, const Atteso& dopo);
// A folder about to be made (fatta) or removed, for the journal.
bool registraCartella(const std::string& percorso, bool fatta);
// A folder about to be renamed, for the journal; `stDa`: what lstat found
// at `da`.
bool registraSpostamento(const std::string& da, const std::string& a, const struct stat& stDa);

// ---- Safe writes (File.cpp)
// Where a write to `nativo` lands: the target of a symbolic link (of a chain
// of them), so that the file is replaced and the link stays a link.
std::string attraversoCollegamenti(const std::string& nativo);
// Opens a file for reading without waiting on a FIFO or a device, and only
// when it is a regular file; -1 otherwise, with the error set.
int apriFileOrdinario(const std::string& nativo, struct stat& st);
int scritturaFallita(int e, const std::string& nativo);
bool scriviTutto(int fd, const char* dati, std::size_t n);
// A hidden temporary file beside the target (".<name>~XXXXXX"), open for
// writing; -1 with errno set when it cannot be made.
int creaTemporaneo(const std::string& nativoDestinazione, std::string& temporaneo);
// The copy behind copiaFile and the cross-device rename; sets the error.
// `durevole`: the copy and its name are flushed to disk before the call
// answers, because the caller removes the original next.
bool copiaNativa(const std::string& da, const std::string& destinazioneData, bool falliSeEsiste,
                 bool durevole);
// Errors of link() that mean only that this file system, or this pair of
// folders, cannot give a file a second name: the bytes are copied instead.
bool senzaSecondoNome(int e);

}  // namespace interno
}  // namespace os
