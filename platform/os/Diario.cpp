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
        d.indice = ::open(nativo.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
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

// The name the journal writes for `percorso` (nomeNelleCartelle), in
// `nome`: none once the journal was given up on, nor for a path it could
// not name (outside the program's folders), nor one holding a separator of
// the index's lines, which could not be read back.
bool registrabile(const Diario& d, const std::string& percorso, std::string& nome) {
    if (d.lasciato) return fallito(ERRORE_IN_USO);
    if (percorso.find_first_of("\t\r\n") != std::string::npos) return fallito(ERRORE_NOME_NON_VALIDO);
    nome = nomeNelleCartelle(percorso);
    if (nome.empty()) return fallito(ERRORE_FUORI_DALLE_CARTELLE);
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

bool diarioAperto() { return g_diario != nullptr; }

// Records the file at `percorso` in the open journal, once: a second name
// or a copy of its bytes (or a line saying it was not there), then the
// index line that names it, each on disk before the caller may change the
// file. A folder is not recorded here. The journal's own changes go through
// the same layer, so they fail and stop where a test asks, as any other.
bool registraNelDiario(const std::string& percorso) {
    Diario* d = g_diario;
    if (d == nullptr || d->registrati.count(percorso) != 0) return true;
    std::string nome;
    if (!registrabile(*d, percorso, nome)) return false;
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    const bool presente = stat(nativo.c_str(), &st) == 0;
    if (presente && S_ISDIR(st.st_mode)) return riuscito();
    if (!presente && errno != ENOENT && errno != ENOTDIR) return falliscoErrno(nativo);
    if (presente && !S_ISREG(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);

    const bool ok = aggiungiRecord(*d, [&] {
        if (!presente) return aggiungiAlIndice(*d, "assente\t\t" + nome + "\n");
        const std::string copia = std::to_string(++d->copie);
        return conservaNelDiario(percorso, d->cartella + "/" + copia) &&
               aggiungiAlIndice(*d, "copia\t" + copia + "\t" + nome + "\n");
    });
    if (!ok) return false;
    d->registrati.insert(percorso);
    return riuscito();
}

bool registraCartella(const std::string& percorso, bool fatta) {
    Diario* d = g_diario;
    const std::string chiave = (fatta ? "+" : "-") + percorso;
    if (d == nullptr || d->registrati.count(chiave) != 0) return true;
    std::string nome;
    if (!registrabile(*d, percorso, nome)) return false;
    // A folder that is there is not made here, nor is one that is not there
    // removed: the call fails on its own.
    if (eCartella(percorso) == fatta) return riuscito();
    const bool ok = aggiungiRecord(
        *d, [&] { return aggiungiAlIndice(*d, (fatta ? "cartella\t\t" : "rimossa\t\t") + nome + "\n"); });
    if (!ok) return false;
    d->registrati.insert(chiave);
    return riuscito();
}

bool registraSpostamento(const std::string& da, const std::string& a, const struct stat& stDa) {
    Diario* d = g_diario;
    if (d == nullptr) return true;
    // Only a folder: a file is recorded by its bytes under both names.
    if (!S_ISDIR(stDa.st_mode)) return true;
    std::string nomeDa;
    std::string nomeA;
    if (!registrabile(*d, da, nomeDa) || !registrabile(*d, a, nomeA)) return false;
    const bool ok =
        aggiungiRecord(*d, [&] { return aggiungiAlIndice(*d, "spostata\t" + nomeA + "\t" + nomeDa + "\n"); });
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
    if (esisteNome(indice) && !eliminaFile(indice) &&
        (eCollegamento(indice) || ::truncate(percorsoNativo(indice).c_str(), 0) != 0))
        return false;
    svuotaDiario(cartella);
    return true;
}

// Sets the journal folder (or the name of a closed one) at `cartella` aside
// under the first free name <cartella><coda>, <cartella><coda>2, ...: the
// name itself moves, whatever it is, and nothing in or behind it is
// touched. The new name, "" when it could not move.
std::string mettiDaParteCome(const std::string& cartella, const std::string& coda) {
    std::string nuovo = cartella + coda;
    for (int n = 2; esisteNome(nuovo) && n < 1000; ++n) nuovo = cartella + coda + std::to_string(n);
    return rinomina(cartella, nuovo) ? nuovo : std::string();
}

// Refuses the journal (or closed journal) at `cartella`: it is set aside as
// refused, and the refusal told once, naming it.
void rifiuta(const std::string& cartella) {
    segnalaRifiuto(Rifiuto{Rifiuto::Tipo::diario, cartella, mettiDaParteCome(cartella, ".rifiutato")});
}

// One line of the index, as a put-back reads it.
struct Riga {
    std::string tipo;      // copia, assente, cartella, rimossa, spostata
    std::string copia;     // copia: the kept file in the journal; spostata:
                           // the folder's new path
    std::string percorso;  // the path named, where it is now
    std::string nome;      // as the journal names it
};

bool soloCifre(const std::string& testo) {
    return !testo.empty() && std::all_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `percorso` is a place a journal at `cartella` may act on: inside
// the program's folders, no link at any part below them, the last part
// included, and neither the journal itself, nor a folder holding it, nor
// anything in it.
bool luogoAmmesso(const std::string& cartella, const std::string& percorso) {
    if (percorso.empty() || percorso == cartella || cartella.compare(0, percorso.size() + 1, percorso + "/") == 0 ||
        percorso.compare(0, cartella.size() + 1, cartella + "/") == 0)
        return false;
    Rifiuto rifiuto;
    return esamina(percorso, true, true, rifiuto);
}

// Whether `cartella` is itself a plain folder a journal may keep: inside
// the program's folders with no link at any part below them, holding only
// regular files (`nomi` answers which names it may hold). `voci` gets its
// entries.
template <typename Nomi>
bool cartellaDiSoliFile(const std::string& cartella, Nomi nomi, std::vector<VoceCartella>& voci) {
    Rifiuto rifiuto;
    if (!esamina(cartella, true, true, rifiuto) || eCollegamento(cartella) || !eCartella(cartella)) return false;
    bool aperta = false;
    if (elencaCartella(cartella, voci, QualiVoci::tutte, &aperta) != ERRORE_NESSUNO || !aperta) return false;
    return std::all_of(voci.begin(), voci.end(), [&](const VoceCartella& v) {
        return !v.cartella && !v.collegamento && !v.speciale && nomi(v.nome);
    });
}

// Reads the journal at `cartella` whole, for a put-back: only whole lines
// (ended by their line feed) count. False when it must be refused: it is no
// plain folder of the journal's own files, its index is no regular file, a
// line is not one the journal writes, names a path it would not name, or
// names a place outside the program's folders or through a link, or a kept
// file it does not hold. Nothing is changed either way.
bool leggiDiario(const std::string& cartella, std::vector<Riga>& righe) {
    std::vector<VoceCartella> voci;
    const auto nomeDelDiario = [](const std::string& nome) {
        return nome == indiceDiario || soloCifre(nome) || eTemporaneoLasciato(nome);
    };
    if (!cartellaDiSoliFile(cartella, nomeDelDiario, voci)) return false;
    std::set<std::string> copie;
    bool conIndice = false;
    for (const VoceCartella& v : voci) {
        if (soloCifre(v.nome)) copie.insert(v.nome);
        conIndice = conIndice || v.nome == indiceDiario;
    }
    std::string testo;
    if (conIndice && !leggiFile(cartella + "/" + indiceDiario, testo)) return false;
    for (std::size_t inizio = 0; inizio < testo.size();) {
        const std::size_t fine = testo.find('\n', inizio);
        if (fine == std::string::npos) break;
        const std::string riga = testo.substr(inizio, fine - inizio);
        inizio = fine + 1;
        const std::size_t t1 = riga.find('\t');
        const std::size_t t2 = t1 == std::string::npos ? t1 : riga.find('\t', t1 + 1);
        if (t2 == std::string::npos || riga.find('\t', t2 + 1) != std::string::npos) return false;
        Riga r;
        r.tipo = riga.substr(0, t1);
        const std::string secondo = riga.substr(t1 + 1, t2 - t1 - 1);
        r.nome = riga.substr(t2 + 1);
        r.percorso = percorsoDaNome(r.nome);
        if (!luogoAmmesso(cartella, r.percorso)) return false;
        if (r.tipo == "copia") {
            if (copie.count(secondo) == 0) return false;
            r.copia = cartella + "/" + secondo;
        } else if (r.tipo == "spostata") {
            r.copia = percorsoDaNome(secondo);
            if (!luogoAmmesso(cartella, r.copia)) return false;
        } else if (r.tipo != "assente" && r.tipo != "cartella" && r.tipo != "rimossa") {
            return false;
        } else if (!secondo.empty()) {
            return false;
        }
        righe.push_back(r);
    }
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
    const std::string nativo = percorsoNativo(percorso);
    struct stat stCopia;
    struct stat st;
    if (stat(nativoCopia.c_str(), &stCopia) != 0) return falliscoErrno(nativoCopia);
    // Never changed since it was recorded: there is nothing to put back.
    if (lstat(nativo.c_str(), &st) == 0 && st.st_dev == stCopia.st_dev && st.st_ino == stCopia.st_ino)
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

// The temporary files a write of `percorso` killed half-way left beside it
// (".<name>~XXXXXX", the name shortened as a long one is): they go.
void togliTemporanei(const std::string& percorso) {
    const std::size_t barra = percorso.find_last_of('/');
    if (barra == std::string::npos) return;
    const std::string cartella = percorso.substr(0, barra);
    const std::string nome = percorso.substr(barra + 1);
    std::vector<VoceCartella> voci;
    elencaCartella(cartella, voci, QualiVoci::soloFile);
    for (const VoceCartella& v : voci) {
        if (v.collegamento || v.speciale || !eTemporaneoLasciato(v.nome)) continue;
        const std::string di = v.nome.substr(1, v.nome.size() - 8);
        if (di == nome || (di.size() >= 200 && nome.compare(0, di.size(), di) == 0))
            eliminaFile(cartella + "/" + v.nome);
    }
}

// Puts back, last recorded first, everything the lines name. Each line is
// put right on its own, so that what can be put back is, and a put-back run
// again after a kill finds nothing left to do where it was done.
bool rimettiRighe(const std::vector<Riga>& righe) {
    // A file recorded twice (under two spellings) ends with the bytes it
    // had before the first change.
    bool ok = true;
    for (auto it = righe.rbegin(); it != righe.rend(); ++it) {
        const Riga& r = *it;
        if (r.tipo == "copia") {
            ok = rimettiCopia(r.copia, r.percorso) && ok;
        } else if (r.tipo == "assente") {
            if (esisteNome(r.percorso) && !eCartella(r.percorso)) ok = eliminaFile(r.percorso) && ok;
        } else if (r.tipo == "cartella") {
            ok = togliCartellaFatta(r.percorso) && ok;
        } else if (r.tipo == "rimossa") {
            if (!eCartella(r.percorso)) ok = creaCartella(r.percorso) && ok;
        } else if (r.tipo == "spostata") {
            // The folder goes back under its old name, where it still is
            // under the new one and the old one is free.
            if (eCartella(r.copia) && !esisteNome(r.percorso)) ok = rinomina(r.copia, r.percorso) && ok;
        }
    }
    for (const Riga& r : righe)
        if (r.tipo == "copia" || r.tipo == "assente") togliTemporanei(r.percorso);
    return ok;
}

// Every path the lines name, once each, in the order recorded.
std::vector<std::string> nomiDi(const std::vector<Riga>& righe) {
    std::vector<std::string> nomi;
    std::set<std::string> visti;
    for (const Riga& r : righe)
        if (visti.insert(r.nome).second) nomi.push_back(r.nome);
    return nomi;
}

// Puts the journal at `cartella` back and closes it as annulled; a journal
// that must be refused is refused. False when something could not be put
// back (the journal stays) or it was refused (`rifiutato`).
bool rimettiDiario(const std::string& cartella, ModificaCongiunta::Ripristino& esito, bool& rifiutato) {
    std::vector<Riga> righe;
    rifiutato = !leggiDiario(cartella, righe);
    if (rifiutato) {
        rifiuta(cartella);
        return false;
    }
    esito.nomi = nomiDi(righe);
    // Only a whole line records a change; none means the process died
    // before its first change.
    if (!righe.empty()) esito.trovato = ModificaCongiunta::Trovato::annullate;
    return rimettiRighe(righe) && chiudiDiario(cartella, true);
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
    Ripristino esito;
    bool rifiutato = false;
    const bool ok = rimettiDiario(d->cartella, esito, rifiutato);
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

bool ModificaCongiunta::ripristina(const std::string& cartellaDiario, Ripristino* esito) {
    Ripristino proprio;
    Ripristino& e = esito != nullptr ? *esito : proprio;
    e = Ripristino();
    if (cartellaDiario.empty()) return riuscito();
    // A closed journal's files go; one that is not a plain folder of plain
    // files is set aside as it is.
    const auto soloFile = [](const std::string&) { return true; };
    for (const auto& [cartella, trovato] : {std::make_pair(diarioChiuso(cartellaDiario), Trovato::concluse),
                                           std::make_pair(diarioAnnullato(cartellaDiario), Trovato::annullate)}) {
        if (!esisteNome(cartella)) continue;
        std::vector<VoceCartella> voci;
        if (cartellaDiSoliFile(cartella, soloFile, voci)) {
            svuotaDiario(cartella);
            e.trovato = trovato;
        } else {
            rifiuta(cartella);
            e.trovato = Trovato::rifiutato;
        }
    }
    if (!esisteNome(cartellaDiario)) return riuscito();
    bool rifiutato = false;
    if (rimettiDiario(cartellaDiario, e, rifiutato)) return riuscito();
    if (!rifiutato) return false;
    e.trovato = Trovato::rifiutato;
    e.nomi.clear();
    return riuscito();
}

std::string ModificaCongiunta::mettiDaParte(const std::string& cartellaDiario) {
    return mettiDaParteCome(cartellaDiario, ".nonRipristinato");
}

}  // namespace os
