#include "platform/os/File.h"

#include "platform/os/Attivita.h"
#include "platform/os/Errori.h"
#include "platform/os/Interno.h"
#include "platform/os/Percorsi.h"
#include "platform/os/Temporanei.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

namespace os {

using namespace interno;

namespace {

// A hidden temporary file beside the target, so the program's listings
// (which skip names that begin with a dot) never see it. The name adds 8
// bytes to the target's: a name near the file system's limit is shortened
// in it (on a character boundary), so that any file the target's folder
// can hold can be written and copied.
std::string modelloTemporaneo(const std::string& nativoDestinazione) {
    std::string nome = nomeDi(nativoDestinazione);
    const std::size_t massimo = NAME_MAX - 8;
    if (nome.size() > massimo) {
        std::size_t n = massimo;
        while (n > 0 && (static_cast<unsigned char>(nome[n]) & 0xC0) == 0x80) --n;
        nome.resize(n);
    }
    return cartellaDi(nativoDestinazione) + "/." + nome + "~XXXXXX";
}

// The file just opened as `fd` (its status in `st`) when it is a regular
// file; else it is closed, and -1 answered with the error set.
int soloOrdinario(int fd, const std::string& nativo, struct stat& st) {
    if (fd < 0) {
        falliscoErrno(nativo);
        return -1;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fallito(ERRORE_ACCESSO_NEGATO);
        return -1;
    }
    return fd;
}

// Puts the finished temporary file `temporaneo` of the folder held by `a`
// in place of the target: over it, or only when the name is still free.
bool mettiAlPosto(int cartella, const std::string& temporaneo, const Luogo& a, bool sostituisci) {
    if (sostituisci) return ::renameat(cartella, temporaneo.c_str(), a.cartella, a.nome.c_str()) == 0;
    if (renameat2(cartella, temporaneo.c_str(), a.cartella, a.nome.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the atomic form.
    struct stat st;
    if (fstatat(a.cartella, a.nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(cartella, temporaneo.c_str(), a.cartella, a.nome.c_str()) == 0;
}

// Opens the regular file named `nome` in the folder held, for reading,
// following no link and waiting on nothing; -1 with the error set.
int apriFileOrdinarioIn(const Luogo& luogo, struct stat& st) {
    return soloOrdinario(openat(luogo.cartella, luogo.nome.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC),
                         luogo.nativo, st);
}

}  // namespace

namespace interno {

// Where a write to `nativo` lands: the target of a symbolic link (of a chain
// of them), so that the file is replaced and the link stays a link.
std::string attraversoCollegamenti(const std::string& nativo) {
    std::string percorso = nativo;
    for (int salti = 0; salti < 40; ++salti) {
        struct stat st;
        if (lstat(percorso.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return percorso;
        std::string destinazione(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(percorso.c_str(), destinazione.data(), destinazione.size());
        if (n < 0 || static_cast<size_t>(n) >= destinazione.size()) return percorso;
        destinazione.resize(static_cast<size_t>(n));
        percorso = !destinazione.empty() && destinazione[0] == '/'
                       ? destinazione
                       : cartellaDi(percorso) + "/" + destinazione;
    }
    return percorso;
}

// O_NONBLOCK changes nothing on a regular file: it stays set.
int apriFileOrdinario(const std::string& percorso, struct stat& st) {
    int codice = ERRORE_NESSUNO;
    const int fd = apriDaLeggere(percorso, O_RDONLY | O_NONBLOCK, codice);
    if (fd < 0) {
        fallito(codice);
        return -1;
    }
    return soloOrdinario(fd, percorso, st);
}

int apriFileOrdinarioNativo(const std::string& nativo, struct stat& st) {
    return soloOrdinario(::open(nativo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), nativo, st);
}

int scritturaFallita(int e, const std::string& nativo) {
    return e == EIO ? static_cast<int>(ERRORE_SCRITTURA) : daErrno(e, nativo);
}

bool scriviTutto(int fd, const char* dati, size_t n) {
    while (n > 0) {
        const ssize_t scritti = ::write(fd, dati, n);
        if (scritti < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        dati += scritti;
        n -= static_cast<size_t>(scritti);
    }
    return true;
}

std::string nomeTemporaneo(const std::string& accanto) {
    static const char lettere[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local unsigned long long stato = 0;
    if (stato == 0) {
        struct timespec ora;
        clock_gettime(CLOCK_MONOTONIC, &ora);
        stato = (static_cast<unsigned long long>(ora.tv_nsec) << 20) ^ static_cast<unsigned long long>(getpid()) ^
                reinterpret_cast<std::uintptr_t>(&stato) ^ 0x9E3779B97F4A7C15ULL;
    }
    std::string modello = nomeDi(modelloTemporaneo(accanto));
    modello.resize(modello.size() - 6);
    for (int i = 0; i < 6; ++i) {
        // xorshift: enough to keep two writers of one folder apart.
        stato ^= stato << 13;
        stato ^= stato >> 7;
        stato ^= stato << 17;
        modello += lettere[stato % (sizeof lettere - 1)];
    }
    return modello;
}

int creaTemporaneoIn(int cartella, const std::string& accanto, std::string& temporaneo, mode_t modo) {
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        temporaneo = nomeTemporaneo(accanto);
        const int fd =
            openat(cartella, temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// ------------------------------------------------------- a file being written

namespace {

// Errors of an O_TMPFILE open that mean only that this kernel or file
// system makes no anonymous files.
bool senzaFileAnonimi(int e) { return e == EOPNOTSUPP || e == EISDIR || e == EINVAL || e == ENOENT; }

// Links the anonymous file open as `fd` under `nome` in the folder held.
bool collegaAnonimo(int fd, int cartella, const std::string& nome) {
    const std::string proprio = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, proprio.c_str(), cartella, nome.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    // Without /proc, the file itself (where the kernel lets a process do so).
    if (errno != ENOENT || access("/proc/self/fd", F_OK) == 0) return false;
    return linkat(fd, "", cartella, nome.c_str(), AT_EMPTY_PATH) == 0;
}

}  // namespace

FileNascente::~FileNascente() {
    if (nominato_) {
        ::unlinkat(cartella_, nome_.c_str(), 0);
        nominato_ = false;
    }
    dimentica();
    chiudi();
}

int FileNascente::apri(int cartella, const std::string& nativoCartella, const std::string& accanto, mode_t modo,
                       bool perSostituire) {
    cartella_ = cartella;
    nativoCartella_ = nativoCartella;
    accanto_ = accanto;
    if (fileAnonimiDisponibili()) {
        fd_ = openat(cartella, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, modo);
        if (fd_ >= 0) {
            anonimo_ = true;
            // Marked while nothing stands in the way (a copy gives it the
            // source's permissions, a read-only one too, before its name).
            if (perSostituire) {
                nome_ = nomeTemporaneo(accanto);
                marca();
            }
            return fd_;
        }
        if (!senzaFileAnonimi(errno)) return -1;
    }
    // A named file from the start, recorded before it bears the name.
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        nome_ = nomeTemporaneo(accanto);
        if (registraTemporaneo(nativoCartella_ + "/" + nome_, voceRegistro_) < 0) return -1;
        fd_ = openat(cartella, nome_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
        if (fd_ >= 0) {
            nominato_ = true;
            return fd_;
        }
        const int e = errno;
        dimentica();
        errno = e;
        if (e != EEXIST) return -1;
    }
    return -1;
}

bool FileNascente::marca() {
    marcato_ = attributiDisponibili() &&
               fsetxattr(fd_, attributoTemporaneo, nome_.data(), nome_.size(), 0) == 0;
    return marcato_;
}

void FileNascente::dimentica() {
    dimenticaTemporaneo(voceRegistro_);
    voceRegistro_.clear();
}

bool FileNascente::nomina() {
    if (nominato_) return true;
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        if (nome_.empty()) nome_ = nomeTemporaneo(accanto_);
        // Recorded as the program's before it bears the name: on itself, or
        // in the data folder's record. A file in none of the program's
        // folders (a work folder of a backup) is recorded nowhere.
        if (!marcato_ && voceRegistro_.empty() && !marca() &&
            registraTemporaneo(nativoCartella_ + "/" + nome_, voceRegistro_) < 0)
            return false;
        if (collegaAnonimo(fd_, cartella_, nome_)) {
            nominato_ = true;
            return true;
        }
        if (errno != EEXIST) {
            const int e = errno;
            dimentica();
            errno = e;
            return false;
        }
        // That name is another's: the next one, marked again.
        dimentica();
        nome_.clear();
        marcato_ = false;
    }
    return false;
}

bool FileNascente::collega(const std::string& nome) {
    if (!nominato_) return collegaAnonimo(fd_, cartella_, nome);
    if (renameat2(cartella_, nome_.c_str(), cartella_, nome.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return false;
        // A file system without the atomic form.
        struct stat st;
        if (fstatat(cartella_, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return false;
        }
        if (::renameat(cartella_, nome_.c_str(), cartella_, nome.c_str()) != 0) return false;
    }
    nominato_ = false;
    return true;
}

void FileNascente::messo() {
    nominato_ = false;
    // The mark named the temporary file; the target keeps nothing of it.
    if (marcato_ && fd_ >= 0) fremovexattr(fd_, attributoTemporaneo);
    marcato_ = false;
    dimentica();
}

int FileNascente::chiudi() {
    if (fd_ < 0) return 0;
    const int esito = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return esito;
}

namespace {

// Puts the finished file `nuovo` in place of the target `a`: only where
// its name is free, or (`sostituisci`) over what bears it, by a rename of a
// name of its own. `esiste`: the target was there when it was looked at.
// 0, or the error.
int mettiNascente(FileNascente& nuovo, const Luogo& a, bool sostituisci, bool esiste) {
    if (!sostituisci || !esiste) {
        if (nuovo.collega(a.nome)) {
            nuovo.messo();
            return 0;
        }
        // Made meanwhile by someone else: replaced as found.
        if (!sostituisci || errno != EEXIST) return errno;
    }
    if (!nuovo.nomina()) return errno;
    // Its own name given, the target not yet replaced.
    passoInterno();
    if (::renameat(a.cartella, nuovo.nome().c_str(), a.cartella, a.nome.c_str()) != 0) return errno;
    nuovo.messo();
    return 0;
}

// The copy of the open regular file `sorgente` (closed here) to `a`.
bool copiaDa(int sorgente, const struct stat& st, const std::string& da, const Luogo& a, bool falliSeEsiste,
             bool durevole) {
    struct stat stDest {};
    const bool esisteDest = a.letto ? a.esiste && (stDest = a.st, true)
                                    : fstatat(a.cartella, a.nome.c_str(), &stDest, 0) == 0;
    if (esisteDest) {
        int codice = ERRORE_NESSUNO;
        if (falliSeEsiste) codice = ERRORE_FILE_ESISTENTE;
        else if (S_ISDIR(stDest.st_mode) || solaLettura(stDest)) codice = ERRORE_ACCESSO_NEGATO;
        if (codice != ERRORE_NESSUNO) {
            ::close(sorgente);
            return fallito(codice);
        }
    }

    FileNascente nuovo;
    const int destinazione = nuovo.apri(a.cartella, cartellaDi(a.nativo), a.nome, 0600, esisteDest);
    if (destinazione < 0) {
        const int e = errno;
        ::close(sorgente);
        return fallito(e == ENOENT || e == ENOTDIR ? static_cast<int>(ERRORE_PERCORSO_NON_TROVATO)
                                                   : daErrno(e, a.nativo));
    }

    int codice = ERRORE_NESSUNO;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t letti = ::read(sorgente, buffer, sizeof buffer);
        if (letti < 0) {
            if (errno == EINTR) continue;
            codice = errno == EIO ? static_cast<int>(ERRORE_LETTURA) : daErrno(errno, da);
            break;
        }
        if (letti == 0) break;
        if (!scriviTutto(destinazione, buffer, static_cast<size_t>(letti))) {
            codice = scritturaFallita(errno, a.nativo);
            break;
        }
    }
    ::close(sorgente);

    if (codice == ERRORE_NESSUNO) {
        const struct timespec tempi[2] = {st.st_atim, st.st_mtim};
        if (fchmod(destinazione, st.st_mode & 07777) != 0 || futimens(destinazione, tempi) != 0)
            codice = daErrno(errno, a.nativo);
    }
    // A copy the caller's next step relies on is flushed now, whatever was
    // put off.
    std::optional<SenzaRinvio> subito;
    if (durevole) subito.emplace();
    // The bytes reach the disk before the name does: a replaced file must
    // not turn into an empty one after a crash.
    if (codice == ERRORE_NESSUNO && !sincronizzaFileScritto(a.cartella, a.nome, destinazione, esisteDest))
        codice = scritturaFallita(errno, a.nativo);
    if (codice == ERRORE_NESSUNO) {
        passoInterno();
        const int e = mettiNascente(nuovo, a, !falliSeEsiste, esisteDest);
        if (e != 0) codice = e == EEXIST ? static_cast<int>(ERRORE_FILE_ESISTENTE) : daErrno(e, a.nativo);
    }
    if (const int e = nuovo.chiudi(); e != 0 && codice == ERRORE_NESSUNO) codice = scritturaFallita(e, a.nativo);
    if (codice == ERRORE_NESSUNO && !sincronizzaCartellaCambiata(a.cartella))
        codice = scritturaFallita(errno, a.nativo);

    if (codice != ERRORE_NESSUNO) return fallito(codice);
    return riuscito();
}

}  // namespace

bool copiaVerso(const std::string& da, const Luogo& a, bool falliSeEsiste, bool durevole) {
    lavoroInCorso();
    struct stat st;
    const int sorgente = apriFileOrdinarioNativo(da, st);
    if (sorgente < 0) return false;
    return copiaDa(sorgente, st, da, a, falliSeEsiste, durevole);
}

// Errors of link() that mean only that this file system, or this pair of
// folders, cannot give a file a second name: the bytes are copied instead.
bool senzaSecondoNome(int e) {
    return e == EXDEV || e == EPERM || e == EMLINK || e == ENOTSUP || e == EOPNOTSUPP || e == ENOSYS;
}

}  // namespace interno

namespace {

// Has the journal open on this thread record a change of `percorso` before
// it is made (`registra`); when that took work of its own, the path
// resolved in `luogo` is resolved again, so that the change acts on what
// the guard finds right before it.
template <typename Registra>
bool registraInDiario(const std::string& percorso, Luogo& luogo, Registra registra) {
    const unsigned long prima = chiamateFatte();
    if (!registra()) return false;
    return chiamateFatte() == prima || risolviDopoIlDiario(percorso, luogo);
}

}  // namespace

bool impostaDataModifica(const std::string& percorso, std::time_t data) {
    Luogo luogo;
    if (guastoQui() || !risolvi(percorso, true, luogo)) return false;
    struct timespec tempi[2];
    tempi[0].tv_sec = 0;
    tempi[0].tv_nsec = UTIME_OMIT;
    tempi[1].tv_sec = data;
    tempi[1].tv_nsec = 0;
    if (utimensat(luogo.cartella, luogo.nome.c_str(), tempi, AT_SYMLINK_NOFOLLOW) != 0)
        return falliscoErrno(luogo.nativo);
    if (!sincronizzaFileCambiato(luogo.cartella, luogo.nome)) return fallito(scritturaFallita(errno, luogo.nativo));
    return riuscito();
}

namespace {

// Opens what the last part names, never through a link and without waiting
// on a FIFO, so that the file checked is the file changed; -1 with errno.
int apriSenzaSeguire(const Luogo& luogo) {
    return openat(luogo.cartella, luogo.nome.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

bool impostaSolaLettura(const std::string& percorso, bool attivo) {
    Luogo luogo;
    if (guastoQui() || !risolvi(percorso, true, luogo)) return false;
    const auto modoNuovo = [attivo](const struct stat& st) {
        const mode_t modo = st.st_mode & 07777;
        return attivo ? (modo & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (modo | S_IWUSR);
    };
    struct stat st;
    const int fd = apriSenzaSeguire(luogo);
    if (fd >= 0) {
        const bool fatto = fstat(fd, &st) == 0 && fchmod(fd, modoNuovo(st)) == 0;
        const int e = errno;
        if (!fatto) {
            ::close(fd);
            return fallito(daErrno(e, luogo.nativo));
        }
        const bool flush = sincronizzaFileCambiato(luogo.cartella, luogo.nome, fd);
        const int errore = errno;
        ::close(fd);
        return flush ? riuscito() : fallito(scritturaFallita(errore, luogo.nativo));
    }
    // A file this user may not read: changed by its name in the folder held
    // (and flushed with it: the file cannot be opened).
    if (errno != EACCES) return falliscoErrno(luogo.nativo);
    if (fstatat(luogo.cartella, luogo.nome.c_str(), &st, 0) != 0 ||
        fchmodat(luogo.cartella, luogo.nome.c_str(), modoNuovo(st), 0) != 0)
        return falliscoErrno(luogo.nativo);
    if (!sincronizzaCartellaCambiata(luogo.cartella)) return fallito(scritturaFallita(errno, luogo.nativo));
    return riuscito();
}

bool togliEsecuzione(const std::string& percorso) {
    Luogo luogo;
    if (guastoQui() || !risolvi(percorso, true, luogo, false)) return false;
    const int fd = apriSenzaSeguire(luogo);
    if (fd < 0) return errno == ELOOP ? fallito(ERRORE_ACCESSO_NEGATO) : falliscoErrno(luogo.nativo);
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fallito(ERRORE_ACCESSO_NEGATO);
    }
    const mode_t modo = st.st_mode & 07777 & ~static_cast<mode_t>(S_IXUSR | S_IXGRP | S_IXOTH);
    const bool gia = modo == (st.st_mode & 07777);
    const bool fatto = gia || fchmod(fd, modo) == 0;
    int errore = errno;
    const bool flush = !fatto || gia || sincronizzaFileCambiato(luogo.cartella, luogo.nome, fd);
    if (!flush) errore = errno;
    ::close(fd);
    if (!fatto) return fallito(daErrno(errore, luogo.nativo));
    if (!flush) return fallito(scritturaFallita(errore, luogo.nativo));
    return riuscito();
}

bool creaCartella(const std::string& percorso) {
    Luogo luogo;
    if (guastoQui() || !risolvi(percorso, false, luogo) || !registraInDiario(percorso, luogo, [&] {
            return registraCartella(percorso, true, &luogo);
        }))
        return false;
    if (mkdirat(luogo.cartella, luogo.nome.c_str(), 0777) != 0) {
        if (errno == ENOENT) return fallito(ERRORE_PERCORSO_NON_TROVATO);
        return falliscoErrno(luogo.nativo);
    }
    if (!sincronizzaCartellaCambiata(luogo.cartella)) return fallito(scritturaFallita(errno, luogo.nativo));
    return riuscito();
}

bool rimuoviCartella(const std::string& percorso) {
    Luogo luogo;
    if (guastoQui() || !risolvi(percorso, false, luogo)) return false;
    struct stat st;
    if (fstatat(luogo.cartella, luogo.nome.c_str(), &st, 0) != 0) return falliscoErrno(luogo.nativo);
    if (!S_ISDIR(st.st_mode)) return fallito(ERRORE_NON_CARTELLA);
    if (solaLettura(st)) return fallito(ERRORE_ACCESSO_NEGATO);
    if (!registraInDiario(percorso, luogo, [&] { return registraCartella(percorso, false, &luogo); })) return false;
    if (unlinkat(luogo.cartella, luogo.nome.c_str(), AT_REMOVEDIR) != 0) {
        if (errno == EEXIST || errno == ENOTEMPTY) return fallito(ERRORE_CARTELLA_NON_VUOTA);
        return falliscoErrno(luogo.nativo);
    }
    if (!sincronizzaCartellaCambiata(luogo.cartella)) return fallito(scritturaFallita(errno, luogo.nativo));
    return riuscito();
}

bool eliminaFile(const std::string& percorso, bool ancheSolaLettura) {
    // Thousands of them (a folder put back at the start) are long work.
    lavoroInCorso();
    Luogo luogo;
    if (guastoQui() || !risolvi(percorso, false, luogo) ||
        !registraInDiario(percorso, luogo, [&] { return registraNelDiario(percorso, Atteso{}, &luogo); }))
        return false;
    struct stat st;
    if (fstatat(luogo.cartella, luogo.nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return falliscoErrno(luogo.nativo);
    if (S_ISDIR(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);
    if (!S_ISLNK(st.st_mode) && solaLettura(st) && !ancheSolaLettura) return fallito(ERRORE_ACCESSO_NEGATO);
    if (unlinkat(luogo.cartella, luogo.nome.c_str(), 0) != 0) return falliscoErrno(luogo.nativo);
    if (!sincronizzaCartellaCambiata(luogo.cartella)) return fallito(scritturaFallita(errno, luogo.nativo));
    return riuscito();
}

bool rinomina(const std::string& da, const std::string& a, bool sostituisci) {
    lavoroInCorso();
    Luogo luogoDa;
    Luogo luogoA;
    if (guastoQui() || !risolvi(da, false, luogoDa) || !risolvi(a, true, luogoA, false)) return false;
    struct stat stDa;
    if (fstatat(luogoDa.cartella, luogoDa.nome.c_str(), &stDa, AT_SYMLINK_NOFOLLOW) != 0)
        return falliscoErrno(luogoDa.nativo);
    // A folder is recorded by its move (it never replaces anything at `a`);
    // a file by its bytes under both names, `a` to hold what `da` held.
    // Under a journal nothing renamed is a link (the guard).
    const unsigned long prima = chiamateFatte();
    const auto trovato = [&](const Luogo& luogo) { return chiamateFatte() == prima ? &luogo : nullptr; };
    if (!registraSpostamento(da, a, stDa) ||
        (!S_ISDIR(stDa.st_mode) && (!registraNelDiario(da, Atteso{}, trovato(luogoDa)) ||
                                    !registraNelDiario(a, Atteso{Atteso::Tipo::primaDi, nullptr, da}, trovato(luogoA)))))
        return false;
    if (chiamateFatte() != prima && (!risolviDopoIlDiario(da, luogoDa) || !risolviDopoIlDiario(a, luogoA)))
        return false;

    struct stat stA;
    if (sostituisci && fstatat(luogoA.cartella, luogoA.nome.c_str(), &stA, 0) == 0) {
        if (S_ISDIR(stA.st_mode) || solaLettura(stA)) return fallito(ERRORE_ACCESSO_NEGATO);
        if (S_ISDIR(stDa.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);
    }

    // Without sostituisci the rename itself never takes an existing name;
    // only when it fails is the target looked at, so that an existing one
    // is reported as such whatever else the system had to say.
    const bool fatto = mettiAlPosto(luogoDa.cartella, luogoDa.nome, luogoA, sostituisci);
    if (!fatto && !sostituisci) {
        const int e = errno;
        if (fstatat(luogoA.cartella, luogoA.nome.c_str(), &stA, 0) == 0) return fallito(ERRORE_GIA_ESISTENTE);
        errno = e;
    }
    const bool stessaCartella = cartellaDi(luogoA.nativo) == cartellaDi(luogoDa.nativo);
    if (fatto) {
        // The new name, and the old one gone, must survive a crash.
        rinominaRinviati(luogoDa.cartella, luogoDa.nome, luogoA.cartella, luogoA.nome);
        if (!sincronizzaCartellaCambiata(luogoA.cartella)) return fallito(scritturaFallita(errno, luogoA.nativo));
        if (!stessaCartella && !sincronizzaCartellaCambiata(luogoDa.cartella))
            return fallito(scritturaFallita(errno, luogoDa.nativo));
        return riuscito();
    }

    if (errno == EXDEV && S_ISREG(stDa.st_mode)) {
        struct stat st;
        const int sorgente = apriFileOrdinarioIn(luogoDa, st);
        if (sorgente < 0 || !copiaDa(sorgente, st, luogoDa.nativo, luogoA, !sostituisci, true)) return false;
        passoInterno();
        if (unlinkat(luogoDa.cartella, luogoDa.nome.c_str(), 0) != 0) {
            const int e = errno;
            ::unlinkat(luogoA.cartella, luogoA.nome.c_str(), 0);
            return fallito(daErrno(e, luogoDa.nativo));
        }
        if (!sincronizzaCartellaCambiata(luogoDa.cartella)) return fallito(scritturaFallita(errno, luogoDa.nativo));
        return riuscito();
    }
    if (errno == ENOENT) return fallito(ERRORE_PERCORSO_NON_TROVATO);
    return falliscoErrno(luogoA.nativo);
}

bool secondoNome(const std::string& da, const std::string& a) {
    Luogo luogoDa;
    Luogo luogoA;
    if (guastoQui() || !risolvi(da, false, luogoDa) || !risolvi(a, true, luogoA, false) ||
        !registraInDiario(a, luogoA, [&] {
            return registraNelDiario(a, Atteso{Atteso::Tipo::comeFile, nullptr, da}, &luogoA);
        }))
        return false;
    struct stat st;
    if (fstatat(luogoDa.cartella, luogoDa.nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return falliscoErrno(luogoDa.nativo);
    if (S_ISDIR(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);
    if (linkat(luogoDa.cartella, luogoDa.nome.c_str(), luogoA.cartella, luogoA.nome.c_str(), 0) != 0) {
        if (errno == EEXIST) return fallito(ERRORE_GIA_ESISTENTE);
        if (senzaSecondoNome(errno)) return fallito(ERRORE_NON_SUPPORTATO);
        return falliscoErrno(luogoA.nativo);
    }
    // The file (its count of names) and the folder with the new one.
    if (!sincronizzaFileCambiato(luogoA.cartella, luogoA.nome) || !sincronizzaCartellaCambiata(luogoA.cartella))
        return fallito(scritturaFallita(errno, luogoA.nativo));
    return riuscito();
}

bool copiaFile(const std::string& da, const std::string& a, bool falliSeEsiste) {
    Luogo luogo;
    if (guastoQui() || !risolvi(a, true, luogo) ||
        !registraInDiario(a, luogo, [&] {
            return registraNelDiario(a, Atteso{Atteso::Tipo::comeFile, nullptr, da}, &luogo);
        }))
        return false;
    struct stat st;
    const int sorgente = apriFileOrdinario(da, st);
    if (sorgente < 0) return false;
    return copiaDa(sorgente, st, percorsoNativo(da), luogo, falliSeEsiste, false);
}

namespace {

// Reads the open file to its end into the buffer `cresci(n)` answers, which
// holds at least n bytes and keeps those read so far; closes it. One byte
// more than the size found is asked for: a short read is the end of the
// file, so a file that did not change is read in one call; one that grew
// meanwhile is read to its new end. Never more than `massimo` bytes: a
// file larger, found so before or while it is read, is refused (223).
template <class Cresci>
bool leggiFinoInFondo(int fd, const std::string& nativo, const struct stat& st, Cresci cresci,
                      std::size_t& usati, std::size_t massimo) {
    usati = 0;
    const std::size_t dimensione = static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0);
    if (dimensione > massimo) {
        ::close(fd);
        return fallito(ERRORE_FILE_TROPPO_GRANDE);
    }
    std::size_t spazio = dimensione + 1;
    for (;;) {
        if (usati > massimo) {
            ::close(fd);
            return fallito(ERRORE_FILE_TROPPO_GRANDE);
        }
        // One byte past the most is asked for, to tell a file that grew
        // past it from one that ends there.
        if (massimo - usati < spazio - 1) spazio = massimo - usati + 1;
        char* buffer = cresci(usati + spazio);
        const ssize_t n = ::read(fd, buffer + usati, spazio);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return fallito(e == EIO ? static_cast<int>(ERRORE_LETTURA) : daErrno(e, nativo));
        }
        usati += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < spazio) break;
        spazio = std::max<std::size_t>(spazio, 1 << 16);
    }
    ::close(fd);
    return riuscito();
}

}  // namespace

int apriInLettura(const std::string& percorso) {
    struct stat st;
    return apriFileOrdinario(percorso, st);
}

bool leggiFile(const std::string& percorso, std::string& contenuto, std::size_t massimo) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    const int fd = apriFileOrdinario(percorso, st);
    if (fd < 0) return false;
    std::string letto;
    std::size_t usati = 0;
    const auto cresci = [&letto](std::size_t n) {
        if (letto.size() < n) letto.resize(n);
        return &letto[0];
    };
    if (!leggiFinoInFondo(fd, nativo, st, cresci, usati, massimo)) return false;
    letto.resize(usati);
    contenuto.swap(letto);
    return true;
}

bool leggiFile(const std::string& percorso, std::unique_ptr<char[]>& contenuto, std::size_t& lunghezza,
               std::size_t massimo) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    const int fd = apriFileOrdinario(percorso, st);
    if (fd < 0) return false;
    std::unique_ptr<char[]> letto;
    std::size_t capienza = 0;  // without the byte kept for the '\0'
    std::size_t usati = 0;
    const auto cresci = [&](std::size_t n) {
        if (capienza < n) {
            std::unique_ptr<char[]> maggiore(new char[n + 1]);
            if (usati > 0) std::memcpy(maggiore.get(), letto.get(), usati);
            letto = std::move(maggiore);
            capienza = n;
        }
        return letto.get();
    };
    if (!leggiFinoInFondo(fd, nativo, st, cresci, usati, massimo)) return false;
    letto[usati] = '\0';
    contenuto = std::move(letto);
    lunghezza = usati;
    return true;
}

FilePiccolo leggiFilePiccolo(const std::string& percorso, std::string& contenuto, std::size_t massimo) {
    contenuto.clear();
    const std::string nativo = percorsoNativo(percorso);
    const int fd = ::open(nativo.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd < 0) {
        const int e = errno;
        // What the name is tells a link, a FIFO nobody may read or a file
        // the system refuses from one that is not there.
        if (lstat(nativo.c_str(), &st) != 0) {
            falliscoErrno(nativo);
            return eMancante(ultimoErrore()) ? FilePiccolo::mancante : FilePiccolo::illeggibile;
        }
        if (S_ISLNK(st.st_mode)) {
            fallito(ERRORE_ACCESSO_NEGATO);
            return FilePiccolo::collegamento;
        }
        fallito(daErrno(e, nativo));
        return S_ISREG(st.st_mode) ? FilePiccolo::illeggibile : FilePiccolo::nonOrdinario;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fallito(ERRORE_ACCESSO_NEGATO);
        return FilePiccolo::nonOrdinario;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > massimo) {
        ::close(fd);
        riuscito();
        return FilePiccolo::troppoGrande;
    }
    // One byte more than the limit is asked for: a file that grew past it
    // since its size was read is too large all the same.
    std::string letto(massimo + 1, '\0');
    std::size_t usati = 0;
    while (usati < letto.size()) {
        const ssize_t n = ::read(fd, &letto[usati], letto.size() - usati);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            fallito(e == EIO ? static_cast<int>(ERRORE_LETTURA) : daErrno(e, nativo));
            return FilePiccolo::illeggibile;
        }
        if (n == 0) break;
        usati += static_cast<std::size_t>(n);
    }
    ::close(fd);
    riuscito();
    if (usati > massimo) return FilePiccolo::troppoGrande;
    letto.resize(usati);
    contenuto.swap(letto);
    return FilePiccolo::letto;
}

bool righeStampabili(const std::string& testo, std::vector<std::string>& righe) {
    righe.clear();
    for (std::size_t inizio = 0; inizio < testo.size();) {
        std::size_t fine = testo.find('\n', inizio);
        const std::size_t dopo = fine == std::string::npos ? testo.size() : fine + 1;
        if (fine == std::string::npos) fine = testo.size();
        if (fine > inizio && testo[fine - 1] == '\r' && fine < testo.size()) --fine;
        righe.push_back(testo.substr(inizio, fine - inizio));
        if (haCaratteriDiControllo(righe.back())) return false;
        inizio = dopo;
    }
    return true;
}

bool contenutoUguale(const std::string& percorso, const std::string& atteso) {
    struct stat st;
    const int fd = apriFileOrdinario(percorso, st);
    if (fd < 0) return false;
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) != atteso.size()) {
        ::close(fd);
        riuscito();
        return false;
    }
    // One byte more than expected is asked for: a file that grew since the
    // size was read shows it by a longer read; a short read is the end, so
    // a file of the right size is read in one call.
    static thread_local std::string letto;
    letto.resize(atteso.size() + 1);
    std::size_t usati = 0;
    while (usati < letto.size()) {
        const std::size_t chiesti = letto.size() - usati;
        const ssize_t n = ::read(fd, &letto[usati], chiesti);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return fallito(e == EIO ? static_cast<int>(ERRORE_LETTURA) : daErrno(e, percorsoNativo(percorso)));
        }
        usati += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < chiesti) break;
    }
    ::close(fd);
    riuscito();
    return usati == atteso.size() && std::memcmp(letto.data(), atteso.data(), usati) == 0;
}

namespace {

// Puts the finished temporary file `temporaneo` in place of the target,
// while the old file takes the name `conserva` in the same step: a second
// name is linked to it first and dropped again if the new file cannot take
// its place; on a file system without hard links it is renamed aside and
// renamed back on failure.
int sostituisci(const std::string& temporaneo, const Luogo& reale, const Luogo* conserva) {
    const int cartella = reale.cartella;
    const char* nome = reale.nome.c_str();
    if (linkat(cartella, nome, conserva->cartella, conserva->nome.c_str(), 0) == 0) {
        passoInterno();
        if (::renameat(cartella, temporaneo.c_str(), cartella, nome) == 0) return 0;
        const int e = errno;
        ::unlinkat(conserva->cartella, conserva->nome.c_str(), 0);
        return e;
    }
    if (!senzaSecondoNome(errno) || errno == EXDEV) return errno;
    if (renameat2(cartella, nome, conserva->cartella, conserva->nome.c_str(), RENAME_NOREPLACE) != 0) return errno;
    if (::renameat(cartella, temporaneo.c_str(), cartella, nome) == 0) return 0;
    const int e = errno;
    ::renameat(conserva->cartella, conserva->nome.c_str(), cartella, nome);
    return e;
}

}  // namespace

bool scriviFile(const std::string& percorso, const std::string& contenuto, const std::string& conservaCome) {
    Luogo luogo;
    Luogo conserva;
    const bool conservata = !conservaCome.empty();
    if (guastoQui() || !risolvi(percorso, true, luogo) || (conservata && !risolvi(conservaCome, false, conserva)))
        return false;
    const unsigned long prima = chiamateFatte();
    if (!registraNelDiario(percorso, Atteso{Atteso::Tipo::byte, &contenuto, ""}, &luogo) ||
        (conservata && !registraNelDiario(conservaCome, Atteso{Atteso::Tipo::primaDi, nullptr, percorso},
                                          chiamateFatte() == prima ? &conserva : nullptr)))
        return false;
    if (chiamateFatte() != prima &&
        (!risolviDopoIlDiario(percorso, luogo) || (conservata && !risolviDopoIlDiario(conservaCome, conserva))))
        return false;
    const bool esiste = luogo.letto && luogo.esiste;
    const struct stat& st = luogo.st;
    if (esiste && (S_ISDIR(st.st_mode) || solaLettura(st))) return fallito(ERRORE_ACCESSO_NEGATO);
    const bool conservaVecchio = esiste && conservata;
    struct stat stConserva;
    if (conservaVecchio && fstatat(conserva.cartella, conserva.nome.c_str(), &stConserva, AT_SYMLINK_NOFOLLOW) == 0)
        return fallito(ERRORE_GIA_ESISTENTE);

    // A new file is made with the permissions the process gives new files;
    // a replaced one keeps its own.
    FileNascente nuovo;
    const int fd = nuovo.apri(luogo.cartella, cartellaDi(luogo.nativo), luogo.nome, esiste ? 0600 : 0666, esiste);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return fallito(ERRORE_PERCORSO_NON_TROVATO);
        return falliscoErrno(luogo.nativo);
    }
    int codice = ERRORE_NESSUNO;
    if (!scriviTutto(fd, contenuto.data(), contenuto.size()) || (esiste && fchmod(fd, st.st_mode & 07777) != 0))
        codice = scritturaFallita(errno, luogo.nativo);
    // The bytes reach the disk before the name does.
    if (codice == ERRORE_NESSUNO && !sincronizzaFileScritto(luogo.cartella, luogo.nome, fd, esiste))
        codice = scritturaFallita(errno, luogo.nativo);
    if (codice == ERRORE_NESSUNO) {
        passoInterno();
        int e = 0;
        if (!conservaVecchio) {
            e = mettiNascente(nuovo, luogo, true, esiste);
        } else if (!nuovo.nomina()) {
            e = errno;
        } else {
            passoInterno();
            e = sostituisci(nuovo.nome(), luogo, &conserva);
            if (e == 0) nuovo.messo();
        }
        if (e != 0) codice = e == EEXIST ? static_cast<int>(ERRORE_GIA_ESISTENTE) : daErrno(e, luogo.nativo);
    }
    if (const int e = nuovo.chiudi(); e != 0 && codice == ERRORE_NESSUNO) codice = scritturaFallita(e, luogo.nativo);
    if (codice != ERRORE_NESSUNO) return fallito(codice);
    // The new name must survive a crash too, and the old file under the
    // name it keeps.
    const bool altraCartella = conservaVecchio && cartellaDi(conserva.nativo) != cartellaDi(luogo.nativo);
    if ((conservaVecchio && !sincronizzaFileCambiato(conserva.cartella, conserva.nome)) ||
        !sincronizzaCartellaCambiata(luogo.cartella) ||
        (altraCartella && !sincronizzaCartellaCambiata(conserva.cartella)))
        return fallito(scritturaFallita(errno, luogo.nativo));
    return riuscito();
}

bool creaFileInPosto(const std::string& percorso, const std::string& contenuto) {
    Luogo luogo;
    if (guastoQui() || !risolvi(percorso, false, luogo) || !registraInDiario(percorso, luogo, [&] {
            return registraNelDiario(percorso, Atteso{Atteso::Tipo::byte, &contenuto, ""}, &luogo);
        }))
        return false;
    const int fd =
        openat(luogo.cartella, luogo.nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return fallito(ERRORE_GIA_ESISTENTE);
        if (errno == ENOENT || errno == ENOTDIR) return fallito(ERRORE_PERCORSO_NON_TROVATO);
        return falliscoErrno(luogo.nativo);
    }
    // Made, nothing in it yet: it is there all the same.
    passoInterno();
    int codice = ERRORE_NESSUNO;
    if (!scriviTutto(fd, contenuto.data(), contenuto.size()) ||
        !sincronizzaFileScritto(luogo.cartella, luogo.nome, fd, false))
        codice = scritturaFallita(errno, luogo.nativo);
    if (::close(fd) != 0 && codice == ERRORE_NESSUNO) codice = scritturaFallita(errno, luogo.nativo);
    if (codice == ERRORE_NESSUNO && !sincronizzaCartellaCambiata(luogo.cartella))
        codice = scritturaFallita(errno, luogo.nativo);
    return codice == ERRORE_NESSUNO ? riuscito() : fallito(codice);
}

}  // namespace os
