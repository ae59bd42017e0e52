#include "platform/os/Diario.h"

#include "platform/os/Elenco.h"
#include "platform/os/Errori.h"
#include "platform/os/File.h"
#include "platform/os/Guasti.h"
#include "platform/os/Interno.h"
#include "platform/os/Percorsi.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace os {

using namespace interno;

namespace {

// The journal of ModificaCongiunta on this thread; null while none is open
// or while the journal writes its own files.
struct Diario {
    std::string cartella;
    std::string righe;                  // the index as written
    std::set<std::string> registrati;   // paths recorded already
    int copie = 0;
    bool aperto = false;                // the folder exists
    int indice = -1;                    // the index, open for appending
    // A put-back that failed left the journal for the next start: nothing
    // more may be changed under it.
    bool lasciato = false;
};
thread_local Diario* g_diario = nullptr;
thread_local int g_modificheAperte = 0;
// Name of the index in the journal folder: while it exists, the journal holds.
const char* const indiceDiario = "indice";

// Gives the file at `nativo` (through links) the second name `copia`, in the
// journal: as long as the first name is only ever replaced (as every write
// of this layer does), the second keeps its bytes, and costs none. Where the
// file system cannot, the bytes are copied. Counted as one change.
bool conservaNelDiario(const std::string& percorso, const std::string& copia) {
    if (guastoQui()) return false;
    const std::string nativoCopia = percorsoNativo(copia);
    if (linkat(AT_FDCWD, percorsoNativo(percorso).c_str(), AT_FDCWD, nativoCopia.c_str(),
               AT_SYMLINK_FOLLOW) == 0) {
        if (flushImmediato() && !sincronizzaCartella(cartellaDi(nativoCopia)))
            return fallito(scritturaFallita(errno, nativoCopia));
        return riuscito();
    }
    if (!senzaSecondoNome(errno)) return falliscoErrno(nativoCopia);
    return copiaNativa(percorsoNativo(percorso), nativoCopia, true, true);
}

// Appends one line to the journal's index, whole and flushed before the
// change it records is made. A line cut short (a full disk) is taken off
// again; one a kill cut short ends without its line feed, and is not read.
bool aggiungiAlIndice(Diario& d, const std::string& riga) {
    if (guastoQui()) return false;
    const std::string nativo = percorsoNativo(d.cartella + "/" + indiceDiario);
    const bool nuovo = d.indice < 0;
    if (nuovo) {
        d.indice = ::open(nativo.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (d.indice < 0) return falliscoErrno(nativo);
    }
    if (!scriviTutto(d.indice, riga.data(), riga.size()) ||
        (flushImmediato() && fsync(d.indice) != 0)) {
        const int e = errno;
        if (::ftruncate(d.indice, static_cast<off_t>(d.righe.size())) != 0) {
            // The line cannot be taken off: the journal must not grow past it.
            d.lasciato = true;
        }
        return fallito(scritturaFallita(e, nativo));
    }
    if (nuovo && flushImmediato()) sincronizzaCartella(cartellaDi(nativo));
    d.righe += riga;
    return riuscito();
}

// Opens the journal for its first record: a journal left by a dead process
// (or by a put-back that failed) is put right before a new one starts in
// its place. Runs with g_diario off.
bool apriDiario(Diario& d) {
    if (d.lasciato) return fallito(ERRORE_IN_USO);
    if (d.aperto) return true;
    d.aperto = ModificaCongiunta::ripristina(d.cartella) && creaCartella(d.cartella);
    return d.aperto;
}

// Whether the journal may take a record naming `nomi`: none once it was
// given up on, nor one naming a path with a separator of the index's lines
// in it, which could not be read back.
bool registrabile(const Diario& d, const std::string& nomi) {
    if (d.lasciato) return fallito(ERRORE_IN_USO);
    if (nomi.find_first_of("\t\r\n") != std::string::npos) return fallito(ERRORE_NOME_NON_VALIDO);
    return true;
}

// Adds to the journal (opened first where this is its first record) the
// record `registra` writes, its index line last. The journal's own changes
// are kept out of it: g_diario is off meanwhile.
template <typename Registra>
bool aggiungiRecord(Diario& d, Registra registra) {
    g_diario = nullptr;
    const bool ok = apriDiario(d) && registra();
    g_diario = &d;
    return ok;
}

}  // namespace

namespace interno {

// Records the file at `percorso` in the open journal, once: a second name
// or a copy of its bytes (or a line saying it was not there), then the
// index line that names it, each on disk before the caller may change the
// file. A folder is not recorded here. The journal's own changes go through
// the same layer, so they fail and stop where a test asks, as any other.
bool registraNelDiario(const std::string& percorso) {
    Diario* d = g_diario;
    if (d == nullptr || d->registrati.count(percorso) != 0) return true;
    if (!registrabile(*d, percorso)) return false;
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    const bool presente = stat(nativo.c_str(), &st) == 0;
    if (presente && S_ISDIR(st.st_mode)) return riuscito();
    if (!presente && errno != ENOENT && errno != ENOTDIR) return falliscoErrno(nativo);
    if (presente && !S_ISREG(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);

    const bool ok = aggiungiRecord(*d, [&] {
        if (!presente) return aggiungiAlIndice(*d, "assente\t\t" + percorso + "\n");
        const std::string copia = std::to_string(++d->copie);
        return conservaNelDiario(percorso, d->cartella + "/" + copia) &&
               aggiungiAlIndice(*d, "copia\t" + copia + "\t" + percorso + "\n");
    });
    if (!ok) return false;
    d->registrati.insert(percorso);
    return riuscito();
}

bool registraCartella(const std::string& percorso, bool fatta) {
    Diario* d = g_diario;
    const std::string chiave = (fatta ? "+" : "-") + percorso;
    if (d == nullptr || d->registrati.count(chiave) != 0) return true;
    if (!registrabile(*d, percorso)) return false;
    // A folder that is there is not made here, nor is one that is not there
    // removed: the call fails on its own.
    if (eCartella(percorso) == fatta) return riuscito();
    const bool ok = aggiungiRecord(
        *d, [&] { return aggiungiAlIndice(*d, (fatta ? "cartella\t\t" : "rimossa\t\t") + percorso + "\n"); });
    if (!ok) return false;
    d->registrati.insert(chiave);
    return riuscito();
}

bool registraSpostamento(const std::string& da, const std::string& a) {
    Diario* d = g_diario;
    if (d == nullptr) return true;
    struct stat st;
    // Only a folder: a file is recorded by its bytes under both names.
    if (lstat(percorsoNativo(da).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return true;
    if (!registrabile(*d, da + a)) return false;
    const bool ok = aggiungiRecord(*d, [&] { return aggiungiAlIndice(*d, "spostata\t" + a + "\t" + da + "\n"); });
    return ok ? riuscito() : false;
}

}  // namespace interno

namespace {

// A journal whose changes stood, while its files are being removed.
std::string diarioChiuso(const std::string& cartella) { return cartella + ".chiuso"; }

// A journal whose changes were all put back, while its files are being
// removed: a start that finds it must not say the changes stood.
std::string diarioAnnullato(const std::string& cartella) { return cartella + ".annullato"; }

// Removes the files of a journal folder, and the folder.
void svuotaDiario(const std::string& cartella) {
    std::vector<VoceCartella> voci;
    elencaCartella(cartella, voci, QualiVoci::soloFile);
    for (const VoceCartella& v : voci) eliminaFile(cartella + "/" + v.nome);
    rimuoviCartella(cartella);
}

// Removes the journal: first it takes its closed name, which makes the
// changes stand (and tells a start that finds it so that they had stood),
// or, once they were all put back (`rimesse`), the name that tells a start
// so; then its files go and the folder. Where it cannot be renamed its
// index goes, or is emptied: no later put-back may undo changes that stood.
// True when the changes stand.
bool chiudiDiario(const std::string& cartella, bool rimesse = false) {
    const std::string chiuso = rimesse ? diarioAnnullato(cartella) : diarioChiuso(cartella);
    if (esisteNome(chiuso)) svuotaDiario(chiuso);
    if (rinomina(cartella, chiuso)) {
        svuotaDiario(chiuso);
        return true;
    }
    const std::string indice = cartella + "/" + indiceDiario;
    if (esisteNome(indice) && !eliminaFile(indice) && ::truncate(percorsoNativo(indice).c_str(), 0) != 0)
        return false;
    svuotaDiario(cartella);
    return true;
}

// Puts the bytes the journal kept at `copia` back at `percorso`: the kept
// file itself takes its place by one rename, under a second name made
// beside it (so the journal keeps it for a put-back cut short), and no byte
// is written, which a full disk would refuse. Where the file system cannot
// give it a second name there, the bytes are copied, time and permissions
// with them.
bool rimettiCopia(const std::string& copia, const std::string& percorso) {
    const std::string nativoCopia = percorsoNativo(copia);
    const std::string nativo = attraversoCollegamenti(percorsoNativo(percorso));
    struct stat stCopia;
    struct stat st;
    if (stat(nativoCopia.c_str(), &stCopia) != 0) return falliscoErrno(nativoCopia);
    // Never changed since it was recorded: there is nothing to put back.
    if (stat(nativo.c_str(), &st) == 0 && st.st_dev == stCopia.st_dev && st.st_ino == stCopia.st_ino)
        return riuscito();
    if (guastoQui()) return false;
    std::string temporaneo;
    int e = 0;
    for (int tentativo = 0; tentativo < 10; ++tentativo) {
        const int fd = creaTemporaneo(nativo, temporaneo);
        if (fd < 0) {
            e = errno;
            break;
        }
        ::close(fd);
        ::unlink(temporaneo.c_str());
        if (linkat(AT_FDCWD, nativoCopia.c_str(), AT_FDCWD, temporaneo.c_str(), 0) == 0) {
            e = 0;
            break;
        }
        e = errno;
        if (e != EEXIST) break;
    }
    if (e == 0) {
        if (::rename(temporaneo.c_str(), nativo.c_str()) != 0) {
            e = errno;
            ::unlink(temporaneo.c_str());
            return fallito(daErrno(e, nativo));
        }
        if (flushImmediato()) sincronizzaCartella(cartellaDi(nativo));
        return riuscito();
    }
    if (!senzaSecondoNome(e)) return fallito(e == ENOENT ? mancante(nativo) : daErrno(e, nativo));
    return copiaNativa(nativoCopia, nativo, false, true);
}

// A folder the changes made goes again, with what a write killed in it
// left; one that holds anything else stays.
bool togliCartellaFatta(const std::string& percorso) {
    if (!eCartella(percorso)) return riuscito();
    std::vector<VoceCartella> voci;
    if (elencaCartella(percorso, voci) != ERRORE_NESSUNO) return false;
    for (const VoceCartella& v : voci)
        if (!os::eTemporaneoLasciato(v.nome) || v.cartella) return riuscito();
    for (const VoceCartella& v : voci)
        if (!eliminaFile(percorso + "/" + v.nome)) return false;
    return rimuoviCartella(percorso);
}

// Puts back, last recorded first, everything the index lines name. Each
// line is put right on its own, so that what can be put back is, and a
// put-back run again after a kill finds nothing left to do where it was
// done. Only lines whole (ended by their line feed) are read.
bool rimettiDaIndice(const std::string& cartellaDiario, const std::string& righe) {
    std::vector<std::string> elenco;
    for (std::size_t inizio = 0; inizio < righe.size();) {
        const std::size_t fine = righe.find('\n', inizio);
        if (fine == std::string::npos) break;
        elenco.push_back(righe.substr(inizio, fine - inizio));
        inizio = fine + 1;
    }
    // A file recorded twice (under two spellings) ends with the bytes it
    // had before the first change.
    bool ok = true;
    for (auto it = elenco.rbegin(); it != elenco.rend(); ++it) {
        const std::string& riga = *it;
        const std::size_t t1 = riga.find('\t');
        const std::size_t t2 = t1 == std::string::npos ? t1 : riga.find('\t', t1 + 1);
        if (t2 == std::string::npos) continue;
        const std::string tipo = riga.substr(0, t1);
        const std::string copia = riga.substr(t1 + 1, t2 - t1 - 1);
        const std::string percorso = riga.substr(t2 + 1);
        if (tipo == "copia") {
            ok = rimettiCopia(cartellaDiario + "/" + copia, percorso) && ok;
        } else if (tipo == "assente") {
            if (esisteNome(percorso) && !eCartella(percorso)) ok = eliminaFile(percorso) && ok;
        } else if (tipo == "cartella") {
            ok = togliCartellaFatta(percorso) && ok;
        } else if (tipo == "rimossa") {
            if (!eCartella(percorso)) ok = creaCartella(percorso) && ok;
        } else if (tipo == "spostata") {
            // The folder goes back under its old name, where it still is
            // under the new one and the old one is free.
            if (eCartella(copia) && !esisteNome(percorso)) ok = rinomina(copia, percorso) && ok;
        }
    }
    return ok;
}

void chiudiIndice(Diario& d) {
    if (d.indice >= 0) ::close(d.indice);
    d.indice = -1;
}

}  // namespace

ModificaCongiunta::ModificaCongiunta(const std::string& cartellaDiario) {
    if (cartellaDiario.empty() || g_modificheAperte++ > 0) return;
    esterna_ = true;
    g_diario = new Diario();
    g_diario->cartella = cartellaDiario;
}

ModificaCongiunta::~ModificaCongiunta() {
    if (g_modificheAperte > 0) --g_modificheAperte;
    if (!esterna_) return;
    std::unique_ptr<Diario> d(g_diario);
    g_diario = nullptr;
    const int errore = ultimoErrore();
    chiudiIndice(*d);
    if (d->aperto && !d->lasciato) chiudiDiario(d->cartella);
    impostaErrore(errore);
}

bool ModificaCongiunta::annulla() {
    Diario* d = g_diario;
    if (d == nullptr || !d->aperto) return riuscito();
    g_diario = nullptr;
    chiudiIndice(*d);
    const bool ok = rimettiDaIndice(d->cartella, d->righe) && chiudiDiario(d->cartella, true);
    const int errore = ultimoErrore();
    if (ok) {
        d->aperto = false;
        d->righe.clear();
        d->registrati.clear();
        d->copie = 0;
    } else {
        d->lasciato = true;
    }
    g_diario = d;
    return ok ? riuscito() : fallito(errore == ERRORE_NESSUNO ? ERRORE_GENERICO : errore);
}

bool ModificaCongiunta::ripristina(const std::string& cartellaDiario, Trovato* trovato) {
    if (trovato != nullptr) *trovato = Trovato::nessuno;
    if (cartellaDiario.empty()) return riuscito();
    const std::string chiuso = diarioChiuso(cartellaDiario);
    if (eCartella(chiuso)) {
        svuotaDiario(chiuso);
        if (trovato != nullptr) *trovato = Trovato::concluse;
    }
    const std::string annullato = diarioAnnullato(cartellaDiario);
    if (eCartella(annullato)) {
        svuotaDiario(annullato);
        if (trovato != nullptr) *trovato = Trovato::annullate;
    }
    if (!eCartella(cartellaDiario)) return riuscito();
    const std::string indice = cartellaDiario + "/" + indiceDiario;
    std::string righe;
    if (esisteNome(indice) && !leggiFile(indice, righe)) return false;
    // Only a whole line records a change; none means the process died
    // before its first change.
    if (trovato != nullptr && righe.find('\n') != std::string::npos) *trovato = Trovato::annullate;
    if (!rimettiDaIndice(cartellaDiario, righe)) return false;
    return chiudiDiario(cartellaDiario, true) ? riuscito() : false;
}

}  // namespace os
