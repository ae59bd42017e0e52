#include "platform/os/File.h"

#include "platform/os/Errori.h"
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
#include <string>

namespace os {

using namespace interno;

namespace {

// The permissions a new file gets from the process's umask, read without
// changing it (umask() itself cannot be read without a write).
mode_t permessiNuovoFile() {
    mode_t maschera = 022;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char riga[256];
        while (std::fgets(riga, sizeof riga, f)) {
            if (std::strncmp(riga, "Umask:", 6) == 0) {
                maschera = static_cast<mode_t>(std::strtol(riga + 6, nullptr, 8));
                break;
            }
        }
        std::fclose(f);
    }
    return 0666 & ~maschera;
}

// A hidden temporary file beside the target, so the program's listings
// (which skip names that begin with a dot) never see it.
// Hidden, beside the target, and marked by the '~' so that what a killed
// write leaves is told from anyone's hidden file (eTemporaneoLasciato).
// The name adds 8 bytes to the target's: a name near the file system's
// limit is shortened in it (on a character boundary), so that any file the
// target's folder can hold can be written and copied.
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

// Puts a finished temporary file in place of the target: over it, or only
// when the name is still free.
bool mettiAlPosto(const std::string& temporaneo, const std::string& destinazione, bool sostituisci) {
    if (sostituisci) return ::rename(temporaneo.c_str(), destinazione.c_str()) == 0;
    if (renameat2(AT_FDCWD, temporaneo.c_str(), AT_FDCWD, destinazione.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the atomic form.
    if (esisteNativo(destinazione)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(temporaneo.c_str(), destinazione.c_str()) == 0;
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

// Opens a file for reading without waiting on a FIFO or a device, and only
// when it is a regular file; -1 otherwise, with the error set.
int apriFileOrdinario(const std::string& nativo, struct stat& st) {
    const int fd = ::open(nativo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        falliscoErrno(nativo);
        return -1;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fallito(ERRORE_ACCESSO_NEGATO);
        return -1;
    }
    // O_NONBLOCK changes nothing on a regular file: it stays set.
    return fd;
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

int creaTemporaneo(const std::string& nativoDestinazione, std::string& temporaneo) {
    temporaneo = modelloTemporaneo(nativoDestinazione);
    return mkostemp(temporaneo.data(), O_CLOEXEC);
}

// The copy behind copiaFile and the cross-device rename; sets the error.
// `durevole`: the copy and its name are flushed to disk before the call
// answers, because the caller removes the original next.
bool copiaNativa(const std::string& da, const std::string& destinazioneData, bool falliSeEsiste,
                 bool durevole) {
    struct stat st;
    const int sorgente = apriFileOrdinario(da, st);
    if (sorgente < 0) return false;
    const std::string a = attraversoCollegamenti(destinazioneData);

    struct stat stDest;
    const bool esisteDest = stat(a.c_str(), &stDest) == 0;
    if (esisteDest) {
        int codice = ERRORE_NESSUNO;
        if (falliSeEsiste) codice = ERRORE_FILE_ESISTENTE;
        else if (S_ISDIR(stDest.st_mode) || solaLettura(stDest)) codice = ERRORE_ACCESSO_NEGATO;
        if (codice != ERRORE_NESSUNO) {
            ::close(sorgente);
            return fallito(codice);
        }
    }

    std::string temporaneo;
    const int destinazione = creaTemporaneo(a, temporaneo);
    if (destinazione < 0) {
        const int e = errno;
        ::close(sorgente);
        return fallito(e == ENOENT || e == ENOTDIR ? static_cast<int>(ERRORE_PERCORSO_NON_TROVATO)
                                                   : daErrno(e, a));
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
            codice = scritturaFallita(errno, a);
            break;
        }
    }
    ::close(sorgente);

    if (codice == ERRORE_NESSUNO) {
        const struct timespec tempi[2] = {st.st_atim, st.st_mtim};
        if (fchmod(destinazione, st.st_mode & 07777) != 0 || futimens(destinazione, tempi) != 0)
            codice = daErrno(errno, a);
    }
    // A replaced file must not turn into an empty one after a crash.
    if (codice == ERRORE_NESSUNO && (esisteDest || durevole) && flushImmediato() &&
        fsync(destinazione) != 0)
        codice = scritturaFallita(errno, a);
    if (::close(destinazione) != 0 && codice == ERRORE_NESSUNO) codice = scritturaFallita(errno, a);
    if (codice == ERRORE_NESSUNO) passoInterno();
    if (codice == ERRORE_NESSUNO && !mettiAlPosto(temporaneo, a, !falliSeEsiste))
        codice = errno == EEXIST ? static_cast<int>(ERRORE_FILE_ESISTENTE) : daErrno(errno, a);
    if (codice == ERRORE_NESSUNO && durevole && flushImmediato() && !sincronizzaCartella(cartellaDi(a)))
        codice = scritturaFallita(errno, a);

    if (codice != ERRORE_NESSUNO) {
        ::unlink(temporaneo.c_str());
        return fallito(codice);
    }
    return riuscito();
}

// Errors of link() that mean only that this file system, or this pair of
// folders, cannot give a file a second name: the bytes are copied instead.
bool senzaSecondoNome(int e) {
    return e == EXDEV || e == EPERM || e == EMLINK || e == ENOTSUP || e == EOPNOTSUPP || e == ENOSYS;
}

}  // namespace interno

bool impostaDataModifica(const std::string& percorso, std::time_t data) {
    if (guastoQui() || !ammesso(percorso, true)) return false;
    const std::string nativo = percorsoNativo(percorso);
    struct timespec tempi[2];
    tempi[0].tv_sec = 0;
    tempi[0].tv_nsec = UTIME_OMIT;
    tempi[1].tv_sec = data;
    tempi[1].tv_nsec = 0;
    if (utimensat(AT_FDCWD, nativo.c_str(), tempi, 0) != 0) return falliscoErrno(nativo);
    return riuscito();
}

bool impostaSolaLettura(const std::string& percorso, bool attivo) {
    if (guastoQui() || !ammesso(percorso, true)) return false;
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    mode_t modo = st.st_mode & 07777;
    modo = attivo ? (modo & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (modo | S_IWUSR);
    if (chmod(nativo.c_str(), modo) != 0) return falliscoErrno(nativo);
    return riuscito();
}

bool togliEsecuzione(const std::string& percorso) {
    if (guastoQui() || !ammesso(percorso, true)) return false;
    const std::string nativo = percorsoNativo(percorso);
    // Opened without following a link and without waiting on a FIFO, then
    // changed through the descriptor: the file checked is the file changed.
    const int fd = ::open(nativo.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? fallito(ERRORE_ACCESSO_NEGATO) : falliscoErrno(nativo);
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fallito(ERRORE_ACCESSO_NEGATO);
    }
    const mode_t modo = st.st_mode & 07777 & ~static_cast<mode_t>(S_IXUSR | S_IXGRP | S_IXOTH);
    const bool fatto = modo == (st.st_mode & 07777) || fchmod(fd, modo) == 0;
    const int errore = errno;
    ::close(fd);
    if (!fatto) return fallito(daErrno(errore, nativo));
    return riuscito();
}

bool creaCartella(const std::string& percorso) {
    if (guastoQui() || !ammesso(percorso, false)) return false;
    if (!registraCartella(percorso, true)) return false;
    const std::string nativo = percorsoNativo(percorso);
    if (mkdir(nativo.c_str(), 0777) != 0) {
        if (errno == ENOENT) return fallito(ERRORE_PERCORSO_NON_TROVATO);
        return falliscoErrno(nativo);
    }
    return riuscito();
}

bool rimuoviCartella(const std::string& percorso) {
    if (guastoQui() || !ammesso(percorso, false)) return false;
    dimenticaCartella(percorso);
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    if (!S_ISDIR(st.st_mode)) return fallito(ERRORE_NON_CARTELLA);
    if (solaLettura(st)) return fallito(ERRORE_ACCESSO_NEGATO);
    if (!registraCartella(percorso, false)) return false;
    if (rmdir(nativo.c_str()) != 0) {
        if (errno == EEXIST || errno == ENOTEMPTY) return fallito(ERRORE_CARTELLA_NON_VUOTA);
        return falliscoErrno(nativo);
    }
    return riuscito();
}

bool eliminaFile(const std::string& percorso) {
    if (guastoQui() || !ammesso(percorso, false)) return false;
    if (!registraNelDiario(percorso, Atteso{})) return false;
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (lstat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    if (S_ISDIR(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);
    if (!S_ISLNK(st.st_mode) && solaLettura(st)) return fallito(ERRORE_ACCESSO_NEGATO);
    if (unlink(nativo.c_str()) != 0) return falliscoErrno(nativo);
    return riuscito();
}

bool rinomina(const std::string& da, const std::string& a, bool sostituisci) {
    if (guastoQui() || !ammesso(da, false) || !ammesso(a, true)) return false;
    dimenticaCartella(da);
    dimenticaCartella(a);
    const std::string nativoDa = percorsoNativo(da);
    const std::string nativoA = percorsoNativo(a);
    struct stat stDa;
    if (lstat(nativoDa.c_str(), &stDa) != 0) return falliscoErrno(nativoDa);
    // A folder is recorded by its move (it never replaces anything at `a`);
    // a file by its bytes under both names, `a` to hold what `da` held.
    // Under a journal nothing renamed is a link (the guard).
    if (!registraSpostamento(da, a, stDa) ||
        (!S_ISDIR(stDa.st_mode) &&
         (!registraNelDiario(da, Atteso{}) || !registraNelDiario(a, Atteso{Atteso::Tipo::primaDi, nullptr, da}))))
        return false;

    struct stat stA;
    if (sostituisci && stat(nativoA.c_str(), &stA) == 0) {
        if (S_ISDIR(stA.st_mode) || solaLettura(stA)) return fallito(ERRORE_ACCESSO_NEGATO);
        if (S_ISDIR(stDa.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);
    }

    // Without sostituisci the rename itself never takes an existing name;
    // only when it fails is the target looked at, so that an existing one
    // is reported as such whatever else the system had to say.
    const bool fatto = sostituisci
        ? ::rename(nativoDa.c_str(), nativoA.c_str()) == 0
        : mettiAlPosto(nativoDa, nativoA, false);
    if (!fatto && !sostituisci) {
        const int e = errno;
        if (stat(nativoA.c_str(), &stA) == 0) return fallito(ERRORE_GIA_ESISTENTE);
        errno = e;
    }
    if (fatto) {
        // The new name must survive a crash.
        if (flushImmediato()) {
            sincronizzaCartella(cartellaDi(nativoA));
            if (cartellaDi(nativoA) != cartellaDi(nativoDa)) sincronizzaCartella(cartellaDi(nativoDa));
        }
        return riuscito();
    }

    if (errno == EXDEV && S_ISREG(stDa.st_mode)) {
        if (!copiaNativa(nativoDa, nativoA, !sostituisci, true)) return false;
        passoInterno();
        if (unlink(nativoDa.c_str()) != 0) {
            const int e = errno;
            ::unlink(nativoA.c_str());
            return fallito(daErrno(e, nativoDa));
        }
        return riuscito();
    }
    if (errno == ENOENT) return fallito(ERRORE_PERCORSO_NON_TROVATO);
    return falliscoErrno(nativoA);
}

bool copiaFile(const std::string& da, const std::string& a, bool falliSeEsiste) {
    if (guastoQui() || !ammesso(a, true)) return false;
    if (!registraNelDiario(a, Atteso{Atteso::Tipo::comeFile, nullptr, da})) return false;
    return copiaNativa(percorsoNativo(da), percorsoNativo(a), falliSeEsiste, false);
}

namespace {

// Reads the open file to its end into the buffer `cresci(n)` answers, which
// holds at least n bytes and keeps those read so far; closes it. One byte
// more than the size found is asked for: a short read is the end of the
// file, so a file that did not change is read in one call; one that grew
// meanwhile is read to its new end.
template <class Cresci>
bool leggiFinoInFondo(int fd, const std::string& nativo, const struct stat& st, Cresci cresci,
                      std::size_t& usati) {
    usati = 0;
    std::size_t spazio = static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1;
    for (;;) {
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

bool leggiFile(const std::string& percorso, std::string& contenuto) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    const int fd = apriFileOrdinario(nativo, st);
    if (fd < 0) return false;
    std::string letto;
    std::size_t usati = 0;
    const auto cresci = [&letto](std::size_t n) {
        if (letto.size() < n) letto.resize(n);
        return &letto[0];
    };
    if (!leggiFinoInFondo(fd, nativo, st, cresci, usati)) return false;
    letto.resize(usati);
    contenuto.swap(letto);
    return true;
}

bool leggiFile(const std::string& percorso, std::unique_ptr<char[]>& contenuto,
               std::size_t& lunghezza) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    const int fd = apriFileOrdinario(nativo, st);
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
    if (!leggiFinoInFondo(fd, nativo, st, cresci, usati)) return false;
    letto[usati] = '\0';
    contenuto = std::move(letto);
    lunghezza = usati;
    return true;
}

bool contenutoUguale(const std::string& percorso, const std::string& atteso) {
    struct stat st;
    const int fd = apriFileOrdinario(percorsoNativo(percorso), st);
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

// Puts the finished temporary file in place of `reale`. With `conserva`, the
// old file takes that name in the same step: a second name is linked to it
// first and dropped again if the new file cannot take its place; on a file
// system without hard links it is renamed aside and renamed back on failure.
int sostituisci(const std::string& temporaneo, const std::string& reale, const std::string& conserva) {
    if (conserva.empty()) return ::rename(temporaneo.c_str(), reale.c_str()) == 0 ? 0 : errno;
    if (::link(reale.c_str(), conserva.c_str()) == 0) {
        passoInterno();
        if (::rename(temporaneo.c_str(), reale.c_str()) == 0) return 0;
        const int e = errno;
        ::unlink(conserva.c_str());
        return e;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EMLINK && errno != ENOSYS) return errno;
    if (renameat2(AT_FDCWD, reale.c_str(), AT_FDCWD, conserva.c_str(), RENAME_NOREPLACE) != 0)
        return errno;
    if (::rename(temporaneo.c_str(), reale.c_str()) == 0) return 0;
    const int e = errno;
    ::rename(conserva.c_str(), reale.c_str());
    return e;
}

}  // namespace

bool scriviFile(const std::string& percorso, const std::string& contenuto,
                const std::string& conservaCome, bool sincronizza) {
    if (guastoQui() || !ammesso(percorso, true) || (!conservaCome.empty() && !ammesso(conservaCome, false)))
        return false;
    if (!registraNelDiario(percorso, Atteso{Atteso::Tipo::byte, &contenuto, ""}) ||
        (!conservaCome.empty() && !registraNelDiario(conservaCome, Atteso{Atteso::Tipo::primaDi, nullptr, percorso})))
        return false;
    const std::string nativo = attraversoCollegamenti(percorsoNativo(percorso));
    struct stat st;
    const bool esiste = stat(nativo.c_str(), &st) == 0;
    if (esiste && (S_ISDIR(st.st_mode) || solaLettura(st))) return fallito(ERRORE_ACCESSO_NEGATO);
    const std::string conserva = esiste && !conservaCome.empty() ? percorsoNativo(conservaCome) : "";
    if (!conserva.empty() && esisteNativo(conserva)) return fallito(ERRORE_GIA_ESISTENTE);

    std::string temporaneo;
    const int fd = creaTemporaneo(nativo, temporaneo);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return fallito(ERRORE_PERCORSO_NON_TROVATO);
        return falliscoErrno(nativo);
    }
    int codice = ERRORE_NESSUNO;
    const mode_t modo = esiste ? (st.st_mode & 07777) : permessiNuovoFile();
    if (!scriviTutto(fd, contenuto.data(), contenuto.size()) || fchmod(fd, modo) != 0 ||
        (sincronizza && flushImmediato() && fsync(fd) != 0))
        codice = scritturaFallita(errno, nativo);
    if (::close(fd) != 0 && codice == ERRORE_NESSUNO) codice = scritturaFallita(errno, nativo);
    if (codice == ERRORE_NESSUNO) {
        passoInterno();
        const int e = sostituisci(temporaneo, nativo, conserva);
        if (e != 0) codice = e == EEXIST ? static_cast<int>(ERRORE_GIA_ESISTENTE) : daErrno(e, nativo);
    }
    if (codice != ERRORE_NESSUNO) {
        ::unlink(temporaneo.c_str());
        return fallito(codice);
    }
    // The new name must survive a crash too.
    if (sincronizza && flushImmediato()) {
        sincronizzaCartella(cartellaDi(nativo));
        if (!conserva.empty() && cartellaDi(conserva) != cartellaDi(nativo))
            sincronizzaCartella(cartellaDi(conserva));
    }
    return riuscito();
}

}  // namespace os
