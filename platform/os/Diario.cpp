#include "platform/os/Diario.h"

#include "platform/os/DiarioRighe.h"
#include "platform/os/Elenco.h"
#include "platform/os/Errori.h"
#include "platform/os/File.h"
#include "platform/os/Guasti.h"
#include "platform/os/Impronta.h"
#include "platform/os/Interno.h"
#include "platform/os/Percorsi.h"
#include "platform/os/Temporanei.h"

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
#include <sys/xattr.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace os {

using namespace interno;
using namespace righeDiario;

namespace righeDiario {

// "-", "=<kept file>" or "<size>:<checksum in hex>".
std::string testoStato(const Stato& s) {
    switch (s.tipo) {
    case Stato::Tipo::assente: return "-";
    case Stato::Tipo::copia: return "=" + s.copia;
    case Stato::Tipo::impronta: break;
    }
    char somma[17];
    std::snprintf(somma, sizeof somma, "%016llx", static_cast<unsigned long long>(s.impronta.somma));
    return std::to_string(s.impronta.dimensione) + ":" + somma;
}

}  // namespace righeDiario

namespace {

// A file the journal recorded, while it is open.
struct FileRegistrato {
    std::string nome;            // as the index names it
    Stato prima;                 // before the changes
    Stato ora;                   // as the last change recorded leaves it
    Stato primaDellUltima;       // before that change
    std::set<std::string> detti; // the states the index gives for it
};

// The journal of ModificaCongiunta on this thread; null while none is open
// or while the journal writes its own files.
struct Diario {
    std::string cartella;
    std::string righe;                          // the index as written
    std::map<std::string, FileRegistrato> file;  // files recorded, by path
    std::set<std::string> cartelle;              // folders recorded ("+" made, "-" removed)
    int copie = 0;
    bool aperto = false;                // the folder exists
    int indice = -1;                    // the index, open for appending
    std::pair<dev_t, ino_t> identitaIndice{};  // which file that is
    // A put-back that failed left the journal for the next start: nothing
    // more may be changed under it.
    bool lasciato = false;
    // What the changes under it left to a flush put off: flushed before it
    // closes.
    RinviatiDelDiario rinviati;
};
thread_local Diario* g_diario = nullptr;
thread_local int g_modificheAperte = 0;

void chiudiIndice(Diario& d) {
    if (d.indice >= 0) ::close(d.indice);
    d.indice = -1;
}

// Name of the index in the journal folder: while it exists, the journal holds.
const char* const indiceDiario = "indice";
// Name of the file, in the journal folder, that tells how many of the
// index's first lines a put-back under way has still to put back.
const char* const avanzamento = "rimesse";
// The first line of an index that gives, for each change of a file, what it
// leaves there. An index without it is of the earlier form, which did not.
const char* const intestazione = "diario\t2";

// Gives the file at `percorso` the second name `copia`, in the journal: as
// long as the first name is only ever replaced (as every write of this
// layer does), the second keeps its bytes, and costs none. Where the file
// system cannot, the bytes are copied, and flushed. Both places are
// resolved by the guard after the call is counted, from their folders, so
// that a folder swapped for a link meanwhile is refused, not followed.
// Counted as one change. `collegato`: a second name was given, which the
// caller flushes, with the journal's folder (`a`), before the change it
// guards.
bool conservaNelDiario(const std::string& percorso, const std::string& copia, Luogo& a, bool& collegato) {
    collegato = false;
    if (guastoQui()) return false;
    Luogo da;
    if (!risolvi(percorso, true, da) || !risolvi(copia, false, a)) return false;
    if (linkat(da.cartella, da.nome.c_str(), a.cartella, a.nome.c_str(), 0) == 0) {
        collegato = true;
        return riuscito();
    }
    if (!senzaSecondoNome(errno)) return falliscoErrno(a.nativo);
    return copiaVerso(da.nativo, a, true, true);
}

// The same, the kept file and the journal's folder flushed at once,
// whatever the caller put off: the change they guard comes after.
bool conservaNelDiario(const std::string& percorso, const std::string& copia) {
    Luogo a;
    bool collegato;
    if (!conservaNelDiario(percorso, copia, a, collegato)) return false;
    if (collegato && (!sincronizzaNome(a.cartella, a.nome) || !sincronizzaCartellaAperta(a.cartella)))
        return fallito(scritturaFallita(errno, a.nativo));
    return riuscito();
}

// Appends one line to the journal's index, whole and flushed (with the
// journal's folder, for a new index) before the change it records is made,
// whatever the caller put off. A line cut short (a full disk), or one that
// could not be flushed, is taken off again; one a kill cut short ends
// without its line feed, and is not read.
// The index is found again by the guard at each line, so that a folder on
// its way swapped for a link is refused; it stays open between lines only
// while it is the very file found there, and a journal whose index went
// from its place takes no line more (a new index would hold only the last
// ones).
bool aggiungiAlIndice(Diario& d, const std::string& riga) {
    if (guastoQui()) return false;
    Luogo luogo;
    if (!risolvi(d.cartella + "/" + indiceDiario, true, luogo)) return false;
    const bool nuovo = d.indice < 0;
    if (nuovo) {
        d.indice = openat(luogo.cartella, luogo.nome.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          0666);
        if (d.indice < 0) return falliscoErrno(luogo.nativo);
        struct stat st;
        if (fstat(d.indice, &st) != 0) return falliscoErrno(luogo.nativo);
        d.identitaIndice = {st.st_dev, st.st_ino};
    } else if (!luogo.esiste || std::make_pair(luogo.st.st_dev, luogo.st.st_ino) != d.identitaIndice) {
        d.lasciato = true;
        return fallito(ERRORE_PERCORSO_NON_TROVATO);
    }
    // The form of the index goes with its first line, in the same write.
    const std::string testo = d.righe.empty() ? std::string(intestazione) + "\n" + riga : riga;
    if (!scriviTutto(d.indice, testo.data(), testo.size()) ||
        !sincronizzaFileAperto(d.indice, luogo.cartella, luogo.nome) ||
        (nuovo && !sincronizzaCartellaAperta(luogo.cartella))) {
        const int e = errno;
        if (::ftruncate(d.indice, static_cast<off_t>(d.righe.size())) != 0) {
            // The line cannot be taken off: the journal must not grow past it.
            d.lasciato = true;
        }
        // A new index whose folder was not flushed is new again next time.
        if (nuovo) chiudiIndice(d);
        return fallito(scritturaFallita(e, luogo.nativo));
    }
    d.righe += testo;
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
// are kept out of it: g_diario is off meanwhile; and they flush as they go,
// whatever the caller put off.
template <typename Registra>
bool aggiungiRecord(Diario& d, Registra registra) {
    SenzaRinvio subito;
    g_diario = nullptr;
    const bool ok = apriDiario(d) && registra();
    g_diario = &d;
    return ok;
}

}  // namespace

namespace interno {

bool diarioAperto() { return g_diario != nullptr; }

namespace {

// What the change described by `dopo` will leave in a file, as the index
// writes it. A file the journal holds is known by what its changes left; any
// other (a copy's source from elsewhere) is read.
bool statoAtteso(const Diario& d, const Atteso& dopo, Stato& stato) {
    stato = Stato();
    if (dopo.tipo == Atteso::Tipo::assente) return true;
    if (dopo.tipo == Atteso::Tipo::byte) {
        stato = statoImpronta(improntaDi(*dopo.byte));
        return true;
    }
    const auto registrato = d.file.find(dopo.altro);
    if (registrato != d.file.end()) {
        stato = dopo.tipo == Atteso::Tipo::primaDi ? registrato->second.primaDellUltima : registrato->second.ora;
        return true;
    }
    Impronta impronta;
    if (!improntaFile(dopo.altro, impronta)) return false;
    stato = statoImpronta(impronta);
    return true;
}

// A further change of a file recorded already: a line says what it will
// leave there, unless the index already gives that state for the file.
bool annuncia(Diario& d, FileRegistrato& voce, const Stato& atteso) {
    if (d.lasciato) return fallito(ERRORE_IN_USO);
    const std::string testo = testoStato(atteso);
    if (voce.detti.count(testo) == 0) {
        if (!aggiungiRecord(d, [&] { return aggiungiAlIndice(d, "poi\t\t" + testo + "\t" + voce.nome + "\n"); }))
            return false;
        voce.detti.insert(testo);
    }
    voce.primaDellUltima = voce.ora;
    voce.ora = atteso;
    return riuscito();
}

}  // namespace

// Records the file at `percorso` in the open journal, once: a second name
// or a copy of its bytes (or that it was not there), then the index line
// that names it with what the change will leave there, each on disk before
// the caller may change the file; a later change of it adds what that one
// will leave. A folder is not recorded here. The journal's own changes go
// through the same layer, so they fail and stop where a test asks, as any
// other.
bool registraNelDiario(const std::string& percorso, const Atteso& dopo, const Luogo* trovato) {
    Diario* d = g_diario;
    if (d == nullptr) return true;
    Stato atteso;
    if (!statoAtteso(*d, dopo, atteso)) return false;
    const auto registrato = d->file.find(percorso);
    if (registrato != d->file.end()) return annuncia(*d, registrato->second, atteso);
    std::string nome;
    if (!registrabile(*d, percorso, nome)) return false;
    // Under a journal the guard has refused a last part that is a link:
    // what it read there is what stat would say.
    struct stat st;
    bool presente;
    if (trovato != nullptr && trovato->letto) {
        presente = trovato->esiste;
        st = trovato->st;
    } else {
        const std::string nativo = percorsoNativo(percorso);
        presente = stat(nativo.c_str(), &st) == 0;
        if (!presente && errno != ENOENT && errno != ENOTDIR) return falliscoErrno(nativo);
    }
    if (presente && S_ISDIR(st.st_mode)) return riuscito();
    if (presente && !S_ISREG(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);

    FileRegistrato voce;
    voce.nome = nome;
    const std::string testo = testoStato(atteso);
    const bool ok = aggiungiRecord(*d, [&] {
        if (!presente) return aggiungiAlIndice(*d, "assente\t\t" + testo + "\t" + nome + "\n");
        const std::string copia = std::to_string(++d->copie);
        voce.prima = statoCopia(copia);
        return conservaNelDiario(percorso, d->cartella + "/" + copia) &&
               aggiungiAlIndice(*d, "copia\t" + copia + "\t" + testo + "\t" + nome + "\n");
    });
    if (!ok) return false;
    voce.primaDellUltima = voce.prima;
    voce.ora = atteso;
    voce.detti.insert(testo);
    d->file.emplace(percorso, std::move(voce));
    return riuscito();
}

bool registraCartella(const std::string& percorso, bool fatta, const Luogo* trovato) {
    Diario* d = g_diario;
    if (d == nullptr) return true;
    const std::string chiave = (fatta ? "+" : "-") + percorso;
    if (d->cartelle.count(chiave) != 0) return true;
    std::string nome;
    if (!registrabile(*d, percorso, nome)) return false;
    // A folder that is there is not made here, nor is one that is not there
    // removed: the call fails on its own.
    const bool cartella = trovato != nullptr && trovato->letto ? trovato->esiste && S_ISDIR(trovato->st.st_mode)
                                                               : eCartella(percorso);
    if (cartella == fatta) return riuscito();
    const bool ok = aggiungiRecord(
        *d, [&] { return aggiungiAlIndice(*d, (fatta ? "cartella\t\t\t" : "rimossa\t\t\t") + nome + "\n"); });
    if (!ok) return false;
    d->cartelle.insert(chiave);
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
        aggiungiRecord(*d, [&] { return aggiungiAlIndice(*d, "spostata\t" + nomeA + "\t\t" + nomeDa + "\n"); });
    return ok ? riuscito() : false;
}

}  // namespace interno

bool annunciaRimozioni(const std::vector<DaRimuovere>& voci) {
    Diario* d = g_diario;
    if (d == nullptr || d->lasciato) return true;
    // What the journal does not hold yet, and finds there as named.
    struct Nuova {
        const DaRimuovere* voce;
        std::string nome;
        std::string copia;
    };
    std::vector<Nuova> nuove;
    std::set<std::string> viste;
    for (const DaRimuovere& v : voci) {
        if (v.cartella ? d->cartelle.count("-" + v.percorso) != 0 : d->file.count(v.percorso) != 0) continue;
        if (!viste.insert((v.cartella ? "-" : "") + v.percorso).second) continue;
        if (v.percorso.find_first_of("\t\r\n") != std::string::npos) continue;
        std::string nome = nomeNelleCartelle(v.percorso);
        if (nome.empty()) continue;
        struct stat st;
        if (lstat(percorsoNativo(v.percorso).c_str(), &st) != 0) continue;
        if (v.cartella ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) continue;
        nuove.push_back({&v, std::move(nome), std::string()});
    }
    if (nuove.empty()) return true;
    std::string righe;
    const bool ok = aggiungiRecord(*d, [&] {
        // Every second name first; a file system without them copies the
        // bytes, each copy flushed on its own.
        std::vector<const Nuova*> collegate;
        for (Nuova& n : nuove) {
            if (n.voce->cartella) {
                righe += "rimossa\t\t\t" + n.nome + "\n";
                continue;
            }
            n.copia = std::to_string(++d->copie);
            Luogo a;
            bool collegato;
            if (!conservaNelDiario(n.voce->percorso, d->cartella + "/" + n.copia, a, collegato)) return false;
            if (collegato) collegate.push_back(&n);
            righe += "copia\t" + n.copia + "\t-\t" + n.nome + "\n";
        }
        // Then the kept files and the journal's folder, each flushed once,
        // before the lines that name them.
        if (!collegate.empty()) {
            Luogo cartella;
            if (!risolvi(d->cartella + "/" + indiceDiario, false, cartella)) return false;
            for (const Nuova* n : collegate)
                if (!sincronizzaNome(cartella.cartella, n->copia))
                    return fallito(scritturaFallita(errno, cartella.nativo));
            if (!sincronizzaCartellaAperta(cartella.cartella)) return fallito(scritturaFallita(errno, cartella.nativo));
        }
        return aggiungiAlIndice(*d, righe);
    });
    if (!ok) return false;
    for (Nuova& n : nuove) {
        if (n.voce->cartella) {
            d->cartelle.insert("-" + n.voce->percorso);
            continue;
        }
        FileRegistrato voce;
        voce.nome = n.nome;
        voce.prima = statoCopia(n.copia);
        voce.primaDellUltima = voce.prima;
        voce.ora = Stato();
        voce.detti.insert(testoStato(voce.ora));
        d->file.emplace(n.voce->percorso, std::move(voce));
    }
    return riuscito();
}

namespace {

// The work files of the objects alive, the one in force last.
std::mutex g_mutexLavoro;
std::vector<FileDiLavoro::Voce*> g_lavoro;

}  // namespace

struct FileDiLavoro::Voce {
    std::function<std::vector<std::string>()> elenco;
};

FileDiLavoro::FileDiLavoro(std::function<std::vector<std::string>()> elenco)
    : voce_(new Voce{std::move(elenco)}) {
    std::lock_guard<std::mutex> guardia(g_mutexLavoro);
    g_lavoro.push_back(voce_);
}

FileDiLavoro::~FileDiLavoro() {
    {
        std::lock_guard<std::mutex> guardia(g_mutexLavoro);
        g_lavoro.erase(std::remove(g_lavoro.begin(), g_lavoro.end(), voce_), g_lavoro.end());
    }
    delete voce_;
}

namespace {

// A journal whose changes stood, while its files are being removed.
std::string diarioChiuso(const std::string& cartella) { return cartella + ".chiuso"; }

// A journal whose changes were all put back, while its files are being
// removed: a start that finds it must not say the changes stood.
std::string diarioAnnullato(const std::string& cartella) { return cartella + ".annullato"; }

// Removes a file (or, `cartella`, the emptied folder) of the journal's
// own, whatever its permissions say: a kept file shares them with the file
// it kept, and a record the user may not write (or read) must not keep the
// journal alive across starts. A place the guard would refuse (a folder on
// the way swapped for a link) is left as it is, and not told: the journal's
// owner names what was left, once.
bool togliDelDiario(const std::string& percorso, bool cartella) {
    Rifiuto rifiuto;
    Luogo luogo;
    if (guastoQui() || !esamina(percorso, false, false, rifiuto) || !risolvi(percorso, false, luogo)) return false;
    struct stat st;
    if (fstatat(luogo.cartella, luogo.nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return falliscoErrno(luogo.nativo);
    if (S_ISDIR(st.st_mode) != cartella) return fallito(ERRORE_ACCESSO_NEGATO);
    if (unlinkat(luogo.cartella, luogo.nome.c_str(), cartella ? AT_REMOVEDIR : 0) != 0)
        return falliscoErrno(luogo.nativo);
    return riuscito();
}

// Removes the files of a journal folder, and the folder; true when it went.
bool svuotaDiario(const std::string& cartella) {
    std::vector<VoceCartella> voci;
    elencaCartella(cartella, voci, QualiVoci::soloFile);
    for (const VoceCartella& v : voci) togliDelDiario(cartella + "/" + v.nome, false);
    return togliDelDiario(cartella, true) || !esisteNome(cartella);
}

// Empties the index at `indice` in place, found by the guard, and flushes
// it: only a regular file with no other name, which would belong to
// someone else too.
bool svuotaIndice(const std::string& indice) {
    Luogo luogo;
    if (!risolvi(indice, true, luogo)) return false;
    const int fd = openat(luogo.cartella, luogo.nome.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && ::ftruncate(fd, 0) == 0 &&
                    sincronizzaFileAperto(fd, luogo.cartella, luogo.nome);
    ::close(fd);
    return ok;
}

// Removes the journal: first it takes its closed name, which makes the
// changes stand (and tells a start that finds it so that they had stood),
// or, once they were all put back (`rimesse`), the name that tells a start
// so; then its files go and the folder. Where it cannot be renamed its
// index goes, or is emptied (never through another name of it, which would
// empty another journal): no later put-back may undo changes that stood.
// True when the changes stand; `rimasto` then names the journal's folder
// where it could not go ("" when it went). The closing is on disk before
// the call answers true; its files' removal need not be: a closed journal
// that comes back after a crash only goes again.
bool chiudiDiario(const std::string& cartella, bool rimesse = false, std::string* rimasto = nullptr) {
    SenzaRinvio subito;
    std::string proprio;
    std::string& resto = rimasto != nullptr ? *rimasto : proprio;
    resto.clear();
    const std::string chiuso = rimesse ? diarioAnnullato(cartella) : diarioChiuso(cartella);
    if (esisteNome(chiuso)) svuotaDiario(chiuso);
    if (rinomina(cartella, chiuso)) {
        if (!svuotaDiario(chiuso)) resto = chiuso;
        return true;
    }
    // Renamed, but its folder could not be flushed: the journal takes its
    // name back, and holds.
    const int errore = ultimoErrore();
    if (!esisteNome(cartella) && esisteNome(chiuso)) {
        rinomina(chiuso, cartella);
        return fallito(errore);
    }
    const std::string indice = cartella + "/" + indiceDiario;
    if (esisteNome(indice) && !eliminaFile(indice) && !svuotaIndice(indice)) return false;
    if (!svuotaDiario(cartella)) resto = cartella;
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

// The index as a put-back reads it.
struct Indice {
    std::vector<Riga> righe;
    // The lines give what each change of a file left (the present form).
    bool conStati = false;
    // The first lines still to put back: a put-back cut short had put back
    // those after them.
    std::size_t daRimettere = 0;
};

bool soloCifre(const std::string& testo) {
    return !testo.empty() && std::all_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool soloEsadecimali(const std::string& testo) {
    return !testo.empty() && std::all_of(testo.begin(), testo.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// A state as testoStato writes it; a kept file must be one the journal holds.
bool leggiStato(const std::string& testo, const std::set<std::string>& copie, Stato& stato) {
    stato = Stato();
    if (testo == "-") return true;
    if (testo.size() > 1 && testo[0] == '=') {
        stato = statoCopia(testo.substr(1));
        return copie.count(stato.copia) != 0;
    }
    const std::size_t due = testo.find(':');
    if (due == std::string::npos || due > 20 || !soloCifre(testo.substr(0, due)) || testo.size() - due - 1 != 16 ||
        !soloEsadecimali(testo.substr(due + 1)))
        return false;
    stato.tipo = Stato::Tipo::impronta;
    stato.impronta.dimensione = std::strtoull(testo.substr(0, due).c_str(), nullptr, 10);
    stato.impronta.somma = std::strtoull(testo.substr(due + 1).c_str(), nullptr, 16);
    return true;
}

// Whether `percorso` is `nome`, anything in it, a folder holding it, or a
// name made from it (its text followed by more: a closed journal's name).
bool tocca(const std::string& percorso, const std::string& nome) {
    return percorso.compare(0, nome.size(), nome) == 0 || nome.compare(0, percorso.size() + 1, percorso + "/") == 0;
}

// The paths no journal may name: the work files of the object in force
// (each as given, and its identity where it is there), and the journal
// being put back.
struct Riservati {
    std::vector<std::string> nomi;
    std::vector<std::pair<dev_t, ino_t>> identita;
};

Riservati riservati(const std::string& cartella) {
    std::function<std::vector<std::string>()> elenco;
    {
        std::lock_guard<std::mutex> guardia(g_mutexLavoro);
        if (!g_lavoro.empty()) elenco = g_lavoro.back()->elenco;
    }
    Riservati r;
    r.nomi.push_back(cartella);
    if (elenco)
        for (std::string nome : elenco()) {
            while (nome.size() > 1 && nome.back() == '/') nome.pop_back();
            if (!nome.empty()) r.nomi.push_back(nome);
        }
    for (const std::string& nome : r.nomi) {
        struct stat st;
        if (lstat(percorsoNativo(nome).c_str(), &st) == 0) r.identita.emplace_back(st.st_dev, st.st_ino);
    }
    return r;
}

// Whether `percorso` is a place a journal may act on: inside the program's
// folders, no link at any part below them, the last part included, and
// none of the reserved paths (the journal itself, a lock file, another
// journal), nor anything in one, nor a folder holding one, nor the same
// file under another spelling. `dietroCollegamento`, where given, is set
// when the one thing against it is a link on its way.
bool luogoAmmesso(const Riservati& riservati, const std::string& percorso, bool* dietroCollegamento = nullptr) {
    if (percorso.empty()) return false;
    for (const std::string& nome : riservati.nomi)
        if (tocca(percorso, nome)) return false;
    struct stat st;
    if (lstat(percorsoNativo(percorso).c_str(), &st) == 0 &&
        std::find(riservati.identita.begin(), riservati.identita.end(), std::make_pair(st.st_dev, st.st_ino)) !=
            riservati.identita.end())
        return false;
    Rifiuto rifiuto;
    if (esamina(percorso, true, true, rifiuto)) return true;
    if (dietroCollegamento != nullptr) *dietroCollegamento = rifiuto.tipo == Rifiuto::Tipo::collegamento;
    return false;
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

// A name of the index, in `nome`. The earlier form named full paths: one
// that lies in the program's folders is read as this form names it; any
// other full path is not a name.
bool nomeDellIndice(const Indice& indice, std::string& nome) {
    if (indice.conStati || nome.empty() || nome[0] != '/') return true;
    nome = nomeNelleCartelle(nome);
    return !nome.empty();
}

// The fields of a line, split at its tabs.
std::vector<std::string> campi(const std::string& riga) {
    std::vector<std::string> risultato;
    for (std::size_t inizio = 0;;) {
        const std::size_t fine = riga.find('\t', inizio);
        risultato.push_back(riga.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio));
        if (fine == std::string::npos) return risultato;
        inizio = fine + 1;
    }
}

// Reads the journal at `cartella` whole, for a put-back: only whole lines
// (ended by their line feed) count. False when it must be refused: it is no
// plain folder of the journal's own files, its index is no regular file, a
// line is not one the journal writes, names a path it would not name, or
// names a place outside the program's folders, through a link, or reserved
// (luogoAmmesso), or a kept file it does not hold. Nothing is changed
// either way. With `dietroCollegamenti` (the put-back of the journal's own
// changes, in the process that made them), a line whose place has a link
// on its way is no refusal: it is marked to be passed over, and named there.
bool leggiDiario(const std::string& cartella, Indice& indice, std::vector<std::string>* dietroCollegamenti) {
    std::vector<VoceCartella> voci;
    const auto nomeDelDiario = [](const std::string& nome) {
        return nome == indiceDiario || nome == avanzamento || soloCifre(nome) || haNomeTemporaneo(nome);
    };
    if (!cartellaDiSoliFile(cartella, nomeDelDiario, voci)) return false;
    std::set<std::string> copie;
    bool conIndice = false;
    bool avviato = false;
    for (const VoceCartella& v : voci) {
        if (soloCifre(v.nome)) copie.insert(v.nome);
        conIndice = conIndice || v.nome == indiceDiario;
        avviato = avviato || v.nome == avanzamento;
    }
    std::string testo;
    if (conIndice && !leggiFile(cartella + "/" + indiceDiario, testo, massimoFileIntero)) return false;
    std::string rimesse;
    if (avviato && (leggiFilePiccolo(cartella + "/" + avanzamento, rimesse, 9) != FilePiccolo::letto ||
                    !soloCifre(rimesse)))
        return false;
    const Riservati vietati = riservati(cartella);
    std::set<std::string> fileNominati;
    bool primaRiga = true;
    for (std::size_t inizio = 0; inizio < testo.size();) {
        const std::size_t fine = testo.find('\n', inizio);
        if (fine == std::string::npos) break;
        const std::string riga = testo.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (primaRiga && riga == intestazione) {
            indice.conStati = true;
            primaRiga = false;
            continue;
        }
        primaRiga = false;
        const std::vector<std::string> c = campi(riga);
        if (c.size() != (indice.conStati ? 4u : 3u)) return false;
        Riga r;
        r.tipo = c[0];
        std::string secondo = c[1];
        const std::string stato = indice.conStati ? c[2] : "";
        r.nome = c.back();
        if (!nomeDellIndice(indice, r.nome)) return false;
        r.percorso = percorsoDaNome(r.nome);
        const auto ammesso = [&](const std::string& percorso) {
            bool collegamento = false;
            if (luogoAmmesso(vietati, percorso, &collegamento)) return true;
            if (!collegamento || dietroCollegamenti == nullptr) return false;
            r.dietroCollegamento = true;
            return true;
        };
        if (!ammesso(r.percorso)) return false;
        const bool diFile = r.tipo == "copia" || r.tipo == "assente" || r.tipo == "poi";
        if (diFile && indice.conStati) {
            if (!leggiStato(stato, copie, r.stato)) return false;
        } else if (!stato.empty()) {
            return false;
        }
        if (r.tipo == "copia") {
            if (copie.count(secondo) == 0) return false;
            r.copia = cartella + "/" + secondo;
        } else if (r.tipo == "spostata") {
            if (!nomeDellIndice(indice, secondo)) return false;
            r.copia = percorsoDaNome(secondo);
            if (!ammesso(r.copia)) return false;
        } else if (r.tipo != "assente" && r.tipo != "poi" && r.tipo != "cartella" && r.tipo != "rimossa") {
            return false;
        } else if (!secondo.empty()) {
            return false;
        }
        // A later change names a file whose first change the index gave.
        if (r.tipo == "poi" && (!indice.conStati || fileNominati.count(r.nome) == 0)) return false;
        if (r.tipo == "copia" || r.tipo == "assente") fileNominati.insert(r.nome);
        if (r.dietroCollegamento &&
            std::find(dietroCollegamenti->begin(), dietroCollegamenti->end(), r.nome) == dietroCollegamenti->end())
            dietroCollegamenti->push_back(r.nome);
        indice.righe.push_back(r);
    }
    indice.daRimettere = indice.righe.size();
    if (avviato) {
        const std::size_t daRimettere = std::stoul(rimesse);
        if (daRimettere > indice.righe.size()) return false;
        indice.daRimettere = daRimettere;
    }
    return true;
}

// ---------------------------------------------------------------- put-back

// Puts the bytes the journal kept at `copia` back at `percorso`: the kept
// file itself takes its place by one rename, under a second name made
// beside it (so the journal keeps it for a put-back cut short), and no byte
// is written, which a full disk would refuse. Where the file system cannot
// give it a second name there, the bytes are copied, time and permissions
// with them. Both places are resolved by the guard once the call is
// counted, and the change acts on the folders so held.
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
    Luogo da;
    Luogo a;
    // The name is replaced, never followed, wherever it lies.
    if (!risolvi(copia, true, da) || !risolvi(percorso, true, a, false)) return false;
    // The second name is recorded as the program's before it exists: on
    // the kept file itself (the mark holds that name), or in the data
    // folder's record; with neither, the bytes are copied instead.
    const int fdCopia = openat(da.cartella, da.nome.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    std::string temporaneo;
    std::string voce;
    bool marcato = false;
    int e = 0;
    for (int tentativo = 0; tentativo < 10; ++tentativo) {
        temporaneo = nomeTemporaneo(a.nome);
        marcato = fdCopia >= 0 && attributiDisponibili() &&
                  fsetxattr(fdCopia, attributoTemporaneo, temporaneo.data(), temporaneo.size(), 0) == 0;
        if (!marcato && registraTemporaneo(cartellaDi(a.nativo) + "/" + temporaneo, voce) < 0) {
            e = ENOTSUP;
            break;
        }
        if (linkat(da.cartella, da.nome.c_str(), a.cartella, temporaneo.c_str(), 0) == 0) {
            e = 0;
            break;
        }
        e = errno;
        dimenticaTemporaneo(voce);
        voce.clear();
        if (e != EEXIST) break;
    }
    const auto smarca = [&] {
        if (marcato) fremovexattr(fdCopia, attributoTemporaneo);
        if (fdCopia >= 0) ::close(fdCopia);
        dimenticaTemporaneo(voce);
    };
    if (e == 0) {
        if (renameat(a.cartella, temporaneo.c_str(), a.cartella, a.nome.c_str()) != 0) {
            e = errno;
            ::unlinkat(a.cartella, temporaneo.c_str(), 0);
            smarca();
            return fallito(daErrno(e, a.nativo));
        }
        smarca();
        if (!sincronizzaCartellaCambiata(a.cartella)) return fallito(scritturaFallita(errno, a.nativo));
        return riuscito();
    }
    smarca();
    if (!senzaSecondoNome(e)) return fallito(e == ENOENT ? mancante(a.nativo) : daErrno(e, a.nativo));
    return copiaVerso(da.nativo, a, false, true);
}

// A folder the changes made goes again, with what a write killed in it
// left (the program's own temporary files); one that holds anything else
// stays.
bool togliCartellaFatta(const std::string& percorso) {
    if (!eCartella(percorso)) return riuscito();
    std::vector<VoceCartella> voci;
    if (elencaCartella(percorso, voci) != ERRORE_NESSUNO) return false;
    for (const VoceCartella& v : voci)
        if (v.cartella || !eTemporaneoProprio(percorso + "/" + v.nome)) return riuscito();
    for (const VoceCartella& v : voci)
        if (!eliminaFile(percorso + "/" + v.nome)) return false;
    return rimuoviCartella(percorso);
}

// The temporary files a write of `percorso` killed half-way left beside it
// (".<name>~XXXXXX", the name shortened as a long one is, and recorded as
// the program's on itself): they go. A file of anyone else's so named stays.
void togliTemporanei(const std::string& percorso) {
    const std::size_t barra = percorso.find_last_of('/');
    if (barra == std::string::npos) return;
    const std::string cartella = percorso.substr(0, barra);
    const std::string nome = percorso.substr(barra + 1);
    std::vector<VoceCartella> voci;
    elencaCartella(cartella, voci, QualiVoci::soloFile);
    for (const VoceCartella& v : voci) {
        if (v.collegamento || v.speciale || !haNomeTemporaneo(v.nome)) continue;
        const std::string di = v.nome.substr(1, v.nome.size() - 8);
        if ((di == nome || (di.size() >= 200 && nome.compare(0, di.size(), di) == 0)) &&
            eTemporaneoProprio(cartella + "/" + v.nome))
            eliminaFile(cartella + "/" + v.nome);
    }
}


// Puts back, last recorded first, everything the first `daRimettere` lines
// of the journal at `cartella` name. Each line is put right on its own, so
// that what can be put back is, and a line put back again after a kill
// finds nothing left to do. A folder moved back changes what the names of
// the lines before it stand for, so that none of the lines after it may be
// put back again once it is: the lines still to put back are recorded
// first, and the put-back stops where that record cannot be made. What is
// put back is left to `rinvio`, which flushes it before each such record.
bool rimettiRighe(const std::string& cartella, const std::vector<Riga>& righe, std::size_t daRimettere,
                  GruppoRinviato& rinvio) {
    // A file recorded twice (under two spellings) ends with the bytes it
    // had before the first change.
    bool ok = true;
    std::size_t scritto = daRimettere;  // as the record says, or would say
    const auto registra = [&](std::size_t n) {
        if (n == scritto) return true;
        scritto = n;
        if (!rinvio.sincronizza()) return false;
        SenzaRinvio subito;
        return scriviFile(cartella + "/" + avanzamento, std::to_string(n));
    };
    const auto tolta = [](const std::string& cartella) { return !esisteNome(cartella); };
    const CartelleFatte fatte(righe);
    for (std::size_t i = daRimettere; i-- > 0;) {
        const Riga& r = righe[i];
        if (r.dietroCollegamento) {
            ok = false;
        } else if (fatte.inCartellaTolta(i, tolta)) {
            // Gone with a folder the changes made or moved there: as before.
        } else if (r.tipo == "copia") {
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
            if (eCartella(r.copia) && !esisteNome(r.percorso) &&
                (!registra(i + 1) || !rinomina(r.copia, r.percorso) || (i > 0 && !registra(i))))
                return false;
        }
    }
    for (const Riga& r : righe)
        if ((r.tipo == "copia" || r.tipo == "assente") && !r.dietroCollegamento) togliTemporanei(r.percorso);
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

enum class Rimesso { tutto, nonTutto, rifiutato, superato };

// The managed folder a journal's name lies in: its first part.
std::string cartellaDelNome(const std::string& nome) { return nome.substr(0, nome.find('/')); }

// The folders of `altrui` that the lines name, in the order named, and in
// `nomi` what the lines name in them.
std::vector<std::string> cartelleNominate(const std::vector<Riga>& righe, const std::vector<std::string>& altrui,
                                          std::vector<std::string>& nomi) {
    std::vector<std::string> cartelle;
    std::vector<Riga> dentro;
    for (const Riga& r : righe) {
        const std::string cartella = cartellaDelNome(r.nome);
        if (std::find(altrui.begin(), altrui.end(), cartella) == altrui.end()) continue;
        dentro.push_back(r);
        if (std::find(cartelle.begin(), cartelle.end(), cartella) == cartelle.end()) cartelle.push_back(cartella);
    }
    nomi = nomiDi(dentro);
    return cartelle;
}

// How long after its last line an interrupted operation may still have
// changed the files it named: the change that line announced, and those of
// files it had named before, come within moments (a file system that keeps
// times to two seconds included).
const long long marginePropri = 2'000'000'000LL;

// The files the first `daRimettere` lines of an index of the earlier form
// would put back or remove that are newer than the index (a file written
// by anything after the operation was cut short), each once, as the index
// names them. That form records no state to find a file in: its time is
// all there is to tell another's work by.
std::vector<std::string> piuNuoviDellIndice(const std::string& cartella, const std::vector<Riga>& righe,
                                            std::size_t daRimettere) {
    const long long indice = dataModificaNs(cartella + "/" + indiceDiario);
    std::vector<std::string> nuovi;
    for (std::size_t i = 0; i < daRimettere && i < righe.size(); ++i) {
        const Riga& r = righe[i];
        if ((r.tipo != "copia" && r.tipo != "assente") || r.dietroCollegamento) continue;
        struct stat st;
        if (lstat(percorsoNativo(r.percorso).c_str(), &st) != 0) continue;
        const long long data = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
        if ((indice < 0 || data > indice + marginePropri) &&
            std::find(nuovi.begin(), nuovi.end(), r.nome) == nuovi.end())
            nuovi.push_back(r.nome);
    }
    return nuovi;
}

// Puts the journal at `cartella` back and closes it as annulled; a journal
// that must be refused is refused (and set aside), and a stale one touches
// nothing, its changed files in `esito.cambiati`. With `dietroCollegamenti`
// (see leggiDiario) the lines behind a link are passed over and named
// there, and the journal stays for them. A journal naming anything in one
// of `cartelleAltrui` is stale whatever it finds.
Rimesso rimettiDiario(const std::string& cartella, ModificaCongiunta::Ripristino& esito,
                      std::vector<std::string>* dietroCollegamenti = nullptr,
                      const std::vector<std::string>& cartelleAltrui = {},
                      const ModificaCongiunta::PrimaDiChiudere& primaDiChiudere = nullptr) {
    Indice indice;
    if (!leggiDiario(cartella, indice, dietroCollegamenti)) {
        rifiuta(cartella);
        return Rimesso::rifiutato;
    }
    esito.nomi = nomiDi(indice.righe);
    // Only a whole line records a change; none means the process died
    // before its first change.
    if (!indice.righe.empty()) esito.trovato = ModificaCongiunta::Trovato::annullate;
    if (!cartelleAltrui.empty()) {
        esito.cartelleAltrui = cartelleNominate(indice.righe, cartelleAltrui, esito.cambiati);
        if (!esito.cartelleAltrui.empty()) return Rimesso::superato;
    }
    if (!indice.conStati) {
        esito.cambiati = piuNuoviDellIndice(cartella, indice.righe, indice.daRimettere);
        if (!esito.cambiati.empty()) return Rimesso::superato;
    } else {
        // Only the lines to be put back are checked: a place behind a link
        // is not looked at through it.
        std::vector<Riga> daControllare;
        std::size_t daRimettere = 0;
        for (std::size_t i = 0; i < indice.righe.size(); ++i) {
            if (indice.righe[i].dietroCollegamento) continue;
            daControllare.push_back(indice.righe[i]);
            if (i < indice.daRimettere) ++daRimettere;
        }
        esito.cambiati = cambiatiDopo(cartella, daControllare, daRimettere);
        if (!esito.cambiati.empty()) return Rimesso::superato;
    }
    // What is put back is on disk before the journal goes: flushed at the
    // end all at once, whatever the caller put off.
    SenzaRinvio subito;
    bool rimesse = false;
    bool suDisco = false;
    {
        GruppoRinviato rinvio;
        rimesse = rimettiRighe(cartella, indice.righe, indice.daRimettere, rinvio);
        suDisco = rinvio.sincronizza();
    }
    // What the caller will tell of it is on disk before the put-back stands:
    // written alone, outside any group and with no journal's closing to wait
    // for, each write durable as it answers.
    const bool detto = !rimesse || !suDisco || !primaDiChiudere ||
                       esito.trovato != ModificaCongiunta::Trovato::annullate || primaDiChiudere(esito);
    return rimesse && suDisco && detto && chiudiDiario(cartella, true) ? Rimesso::tutto : Rimesso::nonTutto;
}

// Closes the open journal `d` once every file and folder its changes left
// to a flush put off is on disk: true when the changes stand (see
// chiudiDiario); false when a flush failed (the journal holds, nothing
// closed) or it could not be closed.
bool chiudiConcluso(Diario& d, std::string* rimasto) {
    return d.rinviati.sincronizza() && chiudiDiario(d.cartella, false, rimasto);
}

// Ends the open journal `d` by `fine` (its put-back, or its closing), with
// the journal's own changes kept out of it: when that succeeds, what is
// changed afterwards is recorded afresh; when not, nothing more may be
// changed under it. The error is the one `fine` left.
template <typename Fine>
bool finisciDiario(Diario& d, Fine fine) {
    g_diario = nullptr;
    chiudiIndice(d);
    const bool ok = fine();
    const int errore = ultimoErrore();
    if (ok) {
        d.aperto = false;
        d.righe.clear();
        d.file.clear();
        d.cartelle.clear();
        d.copie = 0;
        d.rinviati.dimentica();
    } else {
        d.lasciato = true;
    }
    g_diario = &d;
    return ok ? riuscito() : fallito(errore == ERRORE_NESSUNO ? ERRORE_GENERICO : errore);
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
    // A flush that fails leaves the journal to the next put-back. A journal
    // never opened still flushes what changed under it.
    if (d->aperto && !d->lasciato) chiudiConcluso(*d, nullptr);
    else d->rinviati.sincronizza();
    impostaErrore(errore);
}

bool ModificaCongiunta::annulla(std::vector<std::string>* dietroCollegamenti) {
    std::vector<std::string> propri;
    if (dietroCollegamenti == nullptr) dietroCollegamenti = &propri;
    dietroCollegamenti->clear();
    Diario* d = g_diario;
    if (d == nullptr || !d->aperto) return riuscito();
    // A journal this process finds stale is left as it is for the next
    // start, which sets it aside and says which files changed.
    return finisciDiario(*d, [&] {
        // What waits for the closing is flushed first: a change the journal
        // has no record of (a time set) stays, and is never dropped.
        d->rinviati.sincronizza();
        Ripristino esito;
        return rimettiDiario(d->cartella, esito, dietroCollegamenti) == Rimesso::tutto;
    });
}

bool ModificaCongiunta::concludi(std::string* rimasto) {
    if (rimasto != nullptr) rimasto->clear();
    Diario* d = g_diario;
    if (!esterna_ || d == nullptr) return riuscito();
    // Nothing recorded: what changed under it unrecorded (a time set) is
    // flushed all the same.
    if (!d->aperto) return d->rinviati.sincronizza();
    if (d->lasciato) return fallito(ERRORE_IN_USO);
    // Where its index is still there the changes are the next put-back's.
    return finisciDiario(*d, [&] { return chiudiConcluso(*d, rimasto); });
}

bool ModificaCongiunta::ripristina(const std::string& cartellaDiario, Ripristino* esito,
                                   const std::vector<std::string>& cartelleAltrui,
                                   const PrimaDiChiudere& primaDiChiudere) {
    Ripristino proprio;
    Ripristino& e = esito != nullptr ? *esito : proprio;
    e = Ripristino();
    if (cartellaDiario.empty()) return riuscito();
    // What it does is on disk before it answers.
    SenzaRinvio subito;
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
    switch (rimettiDiario(cartellaDiario, e, nullptr, cartelleAltrui, primaDiChiudere)) {
    case Rimesso::tutto: return riuscito();
    case Rimesso::nonTutto: return false;
    case Rimesso::rifiutato:
        e.trovato = Trovato::rifiutato;
        e.nomi.clear();
        return riuscito();
    case Rimesso::superato: break;
    }
    e.trovato = Trovato::superato;
    e.nomi.clear();
    e.messoDaParte = mettiDaParteCome(cartellaDiario, ".superato");
    return riuscito();
}

std::string ModificaCongiunta::mettiDaParte(const std::string& cartellaDiario) {
    return mettiDaParteCome(cartellaDiario, ".nonRipristinato");
}

}  // namespace os
