#include "platform/os/Sistema.h"

#include "platform/os/Codifica.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace os {

namespace {

thread_local int g_errore = ERRORE_NESSUNO;
// How many RinvioSincronizzazione objects live on this thread: while any
// does, the writes of this layer leave their flushing to the caller.
thread_local int g_rinvii = 0;

bool flushImmediato() { return g_rinvii == 0; }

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

// The failures on purpose of os::guasti: off while g_guastoAlla is 0.
enum class ModoGuasto { fallisci, interrompi };
int g_guastoAlla = 0;
int g_chiamate = 0;
int g_erroreGuasto = ERRORE_GENERICO;
ModoGuasto g_modoGuasto = ModoGuasto::fallisci;
// interrompiAlPasso: the steps inside a call count too (passoInterno).
bool g_passiInterni = false;

// The mount table montaggiDentro reads ("" for the kernel's own) and the
// folders the walk of sincronizzaAlbero listed: see os::guasti.
std::string g_tabellaMontaggi;
int g_cartellePercorse = 0;
// os::guasti::blocchiNonSupportati.
bool g_blocchiNonSupportati = false;

bool riuscito() {
    g_errore = ERRORE_NESSUNO;
    return true;
}

bool fallito(int codice) {
    g_errore = codice;
    return false;
}

std::string cartellaDi(const std::string& nativo) {
    const std::string::size_type p = nativo.find_last_of('/');
    if (p == std::string::npos) return ".";
    if (p == 0) return "/";
    return nativo.substr(0, p);
}

std::string nomeDi(const std::string& nativo) {
    const std::string::size_type p = nativo.find_last_of('/');
    return p == std::string::npos ? nativo : nativo.substr(p + 1);
}

bool esisteNativo(const std::string& nativo) {
    struct stat st;
    return lstat(nativo.c_str(), &st) == 0;
}

bool cartellaNativa(const std::string& nativo) {
    struct stat st;
    return stat(nativo.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool solaLettura(const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Windows tells a missing file (2) from a missing folder on its way (3).
int mancante(const std::string& nativo) {
    return cartellaNativa(cartellaDi(nativo)) ? ERRORE_FILE_NON_TROVATO
                                               : ERRORE_PERCORSO_NON_TROVATO;
}

// The one translation of errno into the numbers the program reports.
int daErrno(int e, const std::string& nativo) {
    switch (e) {
    case 0: return ERRORE_GENERICO;
    case ENOENT: return mancante(nativo);
    case ENOTDIR: return ERRORE_PERCORSO_NON_TROVATO;
    case EACCES:
    case EPERM:
    case EISDIR: return ERRORE_ACCESSO_NEGATO;
    case EEXIST: return ERRORE_GIA_ESISTENTE;
    case ENOTEMPTY: return ERRORE_CARTELLA_NON_VUOTA;
    case EMFILE:
    case ENFILE: return ERRORE_TROPPI_FILE_APERTI;
    case ENOMEM: return ERRORE_MEMORIA;
    case EXDEV: return ERRORE_DISPOSITIVO_DIVERSO;
    case EROFS: return ERRORE_PROTETTO_IN_SCRITTURA;
    case EBUSY:
    case ETXTBSY: return ERRORE_IN_USO;
    case EINVAL: return ERRORE_PARAMETRO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERRORE_DISCO_PIENO;
    case ENAMETOOLONG: return ERRORE_NOME_TROPPO_LUNGO;
    case ELOOP: return ERRORE_NOME_NON_VALIDO;
    case ENOEXEC: return ERRORE_FORMATO_ESEGUIBILE;
    case EIO: return ERRORE_LETTURA;
    default: return ERRORE_GENERICO;
    }
}

bool falliscoErrno(const std::string& nativo) {
    return fallito(daErrno(errno, nativo));
}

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

bool registraNelDiario(const std::string& percorso);
// A folder about to be made (fatta) or removed, for the journal.
bool registraCartella(const std::string& percorso, bool fatta);
// A folder about to be renamed, for the journal.
bool registraSpostamento(const std::string& da, const std::string& a);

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

// Flushes a folder, so that a name just given or taken in it survives a
// crash. File systems that cannot flush a folder (EINVAL) have nothing to do.
bool sincronizzaCartella(const std::string& nativo) {
    const int fd = ::open(nativo.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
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

int creaTemporaneo(const std::string& nativoDestinazione, std::string& temporaneo) {
    temporaneo = modelloTemporaneo(nativoDestinazione);
    return mkostemp(temporaneo.data(), O_CLOEXEC);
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

// Windows-like case folding of a Windows-1252 byte, as a code point.
unsigned int maiuscolo(unsigned char c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 0x20u : c;
    const unsigned int p = codifica::codicePunto(c);
    if (p >= 'a' && p <= 'z') return p - 0x20;
    if (p >= 0xE0 && p <= 0xFE && p != 0xF7) return p - 0x20;
    switch (p) {
    case 0xFF: return 0x178;
    case 0xB5: return 0x39C;
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    case 0x192: return 0x191;
    default: return p;
    }
}

// Starts a program in a grandchild, so nothing is left to reap, and learns
// through a pipe closed by exec whether it really started.
bool avvia(const std::string& programma, const std::vector<std::string>& argomenti, bool cercaNelPath) {
    std::vector<std::string> nativi;
    nativi.reserve(argomenti.size() + 1);
    nativi.push_back(programma);
    for (const std::string& a : argomenti) nativi.push_back(codifica::daWindows1252(a));
    std::vector<char*> argv;
    for (std::string& a : nativi) argv.push_back(a.data());
    argv.push_back(nullptr);

    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0) return falliscoErrno(programma);

    const pid_t figlio = fork();
    if (figlio < 0) {
        const int e = errno;
        ::close(tubo[0]);
        ::close(tubo[1]);
        return fallito(daErrno(e, programma));
    }
    if (figlio == 0) {
        // Only async-signal-safe calls from here on.
        ::close(tubo[0]);
        setsid();
        const pid_t nipote = fork();
        if (nipote < 0) {
            const int e = errno;
            (void)!::write(tubo[1], &e, sizeof e);
            _exit(1);
        }
        if (nipote > 0) _exit(0);
        sigset_t vuoto;
        sigemptyset(&vuoto);
        sigprocmask(SIG_SETMASK, &vuoto, nullptr);
        signal(SIGPIPE, SIG_DFL);
        if (cercaNelPath)
            execvp(argv[0], argv.data());
        else
            execv(argv[0], argv.data());
        const int e = errno;
        (void)!::write(tubo[1], &e, sizeof e);
        _exit(127);
    }

    ::close(tubo[1]);
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    int erroreFiglio = 0;
    ssize_t letti;
    while ((letti = ::read(tubo[0], &erroreFiglio, sizeof erroreFiglio)) < 0 && errno == EINTR) {
    }
    ::close(tubo[0]);
    if (letti > 0) return fallito(daErrno(erroreFiglio, programma));
    return riuscito();
}

}  // namespace

int ultimoErrore() { return g_errore; }

std::string percorsoNativo(const std::string& percorso) {
    // The system reads a path up to its first NUL: "a/x\0y" would be "a/x",
    // another file than the one named. Such a path names none.
    if (percorso.find('\0') != std::string::npos) return std::string();
    return codifica::daWindows1252(percorso);
}

bool eFile(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    if (S_ISDIR(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);
    return riuscito();
}

bool eCartella(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    if (!S_ISDIR(st.st_mode)) return fallito(ERRORE_NON_CARTELLA);
    return riuscito();
}

bool eFileOrdinario(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    if (!S_ISREG(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);
    return riuscito();
}

bool eSolaLettura(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    g_errore = ERRORE_NESSUNO;
    return solaLettura(st);
}

bool stessoFile(const std::string& a, const std::string& b) {
    const std::string nativoA = percorsoNativo(a);
    const std::string nativoB = percorsoNativo(b);
    struct stat stA;
    struct stat stB;
    if (stat(nativoA.c_str(), &stA) != 0) return falliscoErrno(nativoA);
    if (stat(nativoB.c_str(), &stB) != 0) return falliscoErrno(nativoB);
    g_errore = ERRORE_NESSUNO;
    return stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
}

bool esisteNome(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    if (!esisteNativo(nativo)) return falliscoErrno(nativo);
    return riuscito();
}

bool cartellaLeggibile(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    if (!S_ISDIR(st.st_mode)) return fallito(ERRORE_NON_CARTELLA);
    if (!cartellaAccessibile(percorso)) return false;
    DIR* d = opendir(nativo.c_str());
    if (!d) return falliscoErrno(nativo);
    int errore = 0;
    for (;;) {
        errno = 0;
        if (readdir(d) != nullptr) continue;
        errore = errno;
        break;
    }
    closedir(d);
    return errore == 0 ? riuscito() : fallito(daErrno(errore, nativo));
}

bool cartellaAccessibile(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    // As the program's own calls will be checked: by the effective user.
    if (faccessat(AT_FDCWD, nativo.c_str(), R_OK | X_OK, AT_EACCESS) != 0) return falliscoErrno(nativo);
    return riuscito();
}

namespace {

bool haCaratteriDiControllo(const std::string& testo) {
    return std::any_of(testo.begin(), testo.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// True when exactly one entry of the native folder reads as `parte`, and
// that entry is `parte` byte for byte.
bool unicaVoceFedele(const std::string& cartellaNativa, const std::string& parte) {
    DIR* d = opendir(cartellaNativa.c_str());
    if (!d) return falliscoErrno(cartellaNativa);
    const std::string nativa = codifica::daWindows1252(parte);
    int simili = 0;
    bool stessa = false;
    while (const struct dirent* voce = readdir(d)) {
        if (codifica::inWindows1252(voce->d_name) != parte) continue;
        ++simili;
        stessa = stessa || nativa == voce->d_name;
    }
    closedir(d);
    return simili == 1 && stessa ? riuscito() : fallito(ERRORE_NOME_NON_VALIDO);
}

}  // namespace

bool percorsoFedele(const std::string& percorso) {
    if (haCaratteriDiControllo(percorso)) return fallito(ERRORE_NOME_NON_VALIDO);
    for (std::string::size_type inizio = 0; inizio < percorso.size();) {
        std::string::size_type fine = percorso.find('/', inizio);
        if (fine == std::string::npos) fine = percorso.size();
        const std::string parte = percorso.substr(inizio, fine - inizio);
        if (parte.find('?') != std::string::npos) {
            const std::string cartella = inizio == 0 ? "." : inizio == 1 ? "/" : percorso.substr(0, inizio - 1);
            if (!unicaVoceFedele(percorsoNativo(cartella), parte)) return false;
        }
        inizio = fine + 1;
    }
    return riuscito();
}

bool eCollegamento(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (lstat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    g_errore = ERRORE_NESSUNO;
    return S_ISLNK(st.st_mode);
}

bool eDentro(const std::string& percorso, const std::string& cartella) {
    struct stat stCartella;
    const std::string nativoCartella = percorsoNativo(cartella);
    if (stat(nativoCartella.c_str(), &stCartella) != 0) return falliscoErrno(nativoCartella);
    const std::string nativo = percorsoNativo(percorso);
    int fd = ::open(nativo.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return falliscoErrno(nativo);
    // Up the physical parents: ".." of a folder reached through a link is
    // the parent of the link's target, not of the link.
    bool dentro = false;
    for (int livello = 0; livello < 4096; ++livello) {
        struct stat st;
        if (fstat(fd, &st) != 0) break;
        if (st.st_dev == stCartella.st_dev && st.st_ino == stCartella.st_ino) {
            dentro = true;
            break;
        }
        const int sopra = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (sopra < 0) break;
        struct stat stSopra;
        const bool radice = fstat(sopra, &stSopra) != 0 ||
                            (stSopra.st_dev == st.st_dev && stSopra.st_ino == st.st_ino);
        ::close(fd);
        fd = sopra;
        if (radice) break;
    }
    ::close(fd);
    g_errore = ERRORE_NESSUNO;
    return dentro;
}

std::string percorsoRisolto(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    char* risolto = realpath(nativo.c_str(), nullptr);
    if (!risolto) {
        falliscoErrno(nativo);
        return "";
    }
    const std::string testo = codifica::inWindows1252(risolto);
    std::free(risolto);
    riuscito();
    return testo;
}

bool identita(const std::string& percorso, Identita& risultato) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    risultato.dispositivo = static_cast<unsigned long long>(st.st_dev);
    risultato.inode = static_cast<unsigned long long>(st.st_ino);
    return riuscito();
}

bool eMancante(int errore) {
    return errore == ERRORE_FILE_NON_TROVATO || errore == ERRORE_PERCORSO_NON_TROVATO;
}

long long dimensioneFile(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) {
        falliscoErrno(nativo);
        return -1;
    }
    if (S_ISDIR(st.st_mode)) {
        fallito(ERRORE_ACCESSO_NEGATO);
        return -1;
    }
    riuscito();
    return static_cast<long long>(st.st_size);
}

std::time_t dataModifica(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) {
        falliscoErrno(nativo);
        return -1;
    }
    riuscito();
    return st.st_mtim.tv_sec;
}

long long dataModificaNs(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) {
        falliscoErrno(nativo);
        return -1;
    }
    riuscito();
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

bool impostaDataModifica(const std::string& percorso, std::time_t data) {
    if (guastoQui()) return false;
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
    if (guastoQui()) return false;
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    mode_t modo = st.st_mode & 07777;
    modo = attivo ? (modo & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (modo | S_IWUSR);
    if (chmod(nativo.c_str(), modo) != 0) return falliscoErrno(nativo);
    return riuscito();
}

bool togliEsecuzione(const std::string& percorso) {
    if (guastoQui()) return false;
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
    if (guastoQui()) return false;
    if (!registraCartella(percorso, true)) return false;
    const std::string nativo = percorsoNativo(percorso);
    if (mkdir(nativo.c_str(), 0777) != 0) {
        if (errno == ENOENT) return fallito(ERRORE_PERCORSO_NON_TROVATO);
        return falliscoErrno(nativo);
    }
    return riuscito();
}

bool rimuoviCartella(const std::string& percorso) {
    if (guastoQui()) return false;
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
    if (guastoQui()) return false;
    if (!registraNelDiario(percorso)) return false;
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (lstat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    if (S_ISDIR(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);
    if (!S_ISLNK(st.st_mode) && solaLettura(st)) return fallito(ERRORE_ACCESSO_NEGATO);
    if (unlink(nativo.c_str()) != 0) return falliscoErrno(nativo);
    return riuscito();
}

bool rinomina(const std::string& da, const std::string& a, bool sostituisci) {
    if (guastoQui()) return false;
    if (!registraSpostamento(da, a) || !registraNelDiario(da) || !registraNelDiario(a)) return false;
    const std::string nativoDa = percorsoNativo(da);
    const std::string nativoA = percorsoNativo(a);
    struct stat stDa;
    if (lstat(nativoDa.c_str(), &stDa) != 0) return falliscoErrno(nativoDa);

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
    if (guastoQui()) return false;
    if (!registraNelDiario(a)) return false;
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

// Flushes what of the tree lies on another file system than `dispositivo`
// (the tree's own, which the caller flushes whole): each such file with
// fsync, and each folder of the tree, whose names the caller's flush
// covers only on its own file system.
bool sincronizzaAlberoNativo(const std::string& nativo, dev_t dispositivo) {
    ++g_cartellePercorse;
    DIR* d = opendir(nativo.c_str());
    if (!d) return falliscoErrno(nativo);
    std::vector<std::string> cartelle;
    std::vector<std::string> files;
    for (;;) {
        errno = 0;
        const struct dirent* voce = readdir(d);
        if (!voce) {
            if (errno != 0) {
                const int e = errno;
                closedir(d);
                return fallito(daErrno(e, nativo));
            }
            break;
        }
        const std::string nome = voce->d_name;
        if (nome == "." || nome == "..") continue;
        struct stat st;
        if (fstatat(dirfd(d), nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) cartelle.push_back(nativo + "/" + nome);
        else if (S_ISREG(st.st_mode) && st.st_dev != dispositivo) files.push_back(nativo + "/" + nome);
    }
    closedir(d);
    for (const std::string& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return falliscoErrno(file);
        const bool ok = fsync(fd) == 0 || errno == EINVAL;
        const int e = errno;
        ::close(fd);
        if (!ok) return fallito(scritturaFallita(e, file));
    }
    for (const std::string& cartella : cartelle)
        if (!sincronizzaAlberoNativo(cartella, dispositivo)) return false;
    struct stat st;
    if (stat(nativo.c_str(), &st) == 0 && st.st_dev != dispositivo && !sincronizzaCartella(nativo))
        return fallito(scritturaFallita(errno, nativo));
    return true;
}

// One flush of a whole file system: every file and name written on it so
// far reaches the disk. Far cheaper than a flush per file when a tree of
// many small files was just written.
bool sincronizzaFileSystemNativo(const std::string& nativo) {
    const int fd = ::open(nativo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return falliscoErrno(nativo);
    const bool ok = syncfs(fd) == 0;
    const int e = errno;
    ::close(fd);
    if (!ok) return fallito(scritturaFallita(e, nativo));
    return true;
}

}  // namespace

bool scriviFile(const std::string& percorso, const std::string& contenuto,
                const std::string& conservaCome, bool sincronizza) {
    if (guastoQui()) return false;
    if (!registraNelDiario(percorso) || (!conservaCome.empty() && !registraNelDiario(conservaCome)))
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

bool sincronizzaFileSystem(const std::string& percorso) {
    if (guastoQui()) return false;
    if (!sincronizzaFileSystemNativo(percorsoNativo(percorso))) return false;
    return riuscito();
}

namespace {

// A mount point as the kernel's table writes it: space, tab, newline and
// backslash as three octal digits after a backslash.
std::string puntoDiMontaggio(const std::string& scritto) {
    std::string punto;
    for (std::size_t i = 0; i < scritto.size(); ++i) {
        if (scritto[i] == '\\' && i + 3 < scritto.size() &&
            std::isdigit(static_cast<unsigned char>(scritto[i + 1])) != 0) {
            punto += static_cast<char>(std::strtol(scritto.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            punto += scritto[i];
        }
    }
    return punto;
}

// Whether some file system is mounted inside the tree at `nativo` (a bind
// mount of the same disk included). When the table cannot be read, or holds
// a line not understood, the answer is yes: the caller then walks the tree.
bool montaggiDentro(const std::string& nativo) {
    char* reale = realpath(nativo.c_str(), nullptr);
    if (reale == nullptr) return true;
    std::string radice = reale;
    std::free(reale);
    if (radice.empty() || radice.back() != '/') radice += '/';
    const std::string tabella = g_tabellaMontaggi.empty() ? "/proc/self/mountinfo" : g_tabellaMontaggi;
    FILE* file = std::fopen(tabella.c_str(), "re");
    if (file == nullptr) return true;
    bool dentro = false;
    bool letta = false;
    char* riga = nullptr;
    std::size_t spazio = 0;
    ssize_t lunghezzaRiga;
    while (!dentro && (lunghezzaRiga = getline(&riga, &spazio, file)) >= 0) {
        letta = true;
        std::string testo(riga, static_cast<std::size_t>(lunghezzaRiga));
        if (!testo.empty() && testo.back() == '\n') testo.pop_back();
        // "id parent major:minor root mountpoint options [optional...] -
        // type source superoptions": the fifth field, with the separator
        // after it.
        std::size_t inizio = 0;
        for (int campo = 0; campo < 4 && inizio != std::string::npos; ++campo) {
            inizio = testo.find(' ', inizio);
            if (inizio != std::string::npos) ++inizio;
        }
        const std::size_t fine = inizio == std::string::npos ? inizio : testo.find(' ', inizio);
        if (fine == std::string::npos || fine == inizio ||
            testo.find(" - ", fine) == std::string::npos) {
            dentro = true;  // a line not understood: walk
            break;
        }
        const std::string punto = puntoDiMontaggio(testo.substr(inizio, fine - inizio)) + "/";
        dentro = punto.size() > radice.size() && punto.compare(0, radice.size(), radice) == 0;
    }
    const bool errore = std::ferror(file) != 0;
    std::free(riga);
    std::fclose(file);
    return dentro || !letta || errore;
}

}  // namespace

bool sincronizzaAlbero(const std::string& cartella) {
    if (guastoQui()) return false;
    const std::string nativo = percorsoNativo(cartella);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    if (!S_ISDIR(st.st_mode)) return fallito(ERRORE_NON_CARTELLA);
    // One flush of the tree's own file system covers every file and name in
    // it. Only a tree with other file systems mounted inside it is walked,
    // to flush what lies on those one by one: the walk costs a listing of
    // every folder, which on a job of hundreds of marks is most of the flush.
    if (montaggiDentro(nativo) && !sincronizzaAlberoNativo(nativo, st.st_dev)) return false;
    if (!sincronizzaFileSystemNativo(nativo)) return false;
    return riuscito();
}

namespace {

// Errors of link() that mean only that this file system, or this pair of
// folders, cannot give a file a second name: the bytes are copied instead.
bool senzaSecondoNome(int e) {
    return e == EXDEV || e == EPERM || e == EMLINK || e == ENOTSUP || e == EOPNOTSUPP || e == ENOSYS;
}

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
    g_errore = errore;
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

RinvioSincronizzazione::RinvioSincronizzazione() { ++g_rinvii; }

RinvioSincronizzazione::~RinvioSincronizzazione() { --g_rinvii; }

bool eTemporaneoLasciato(const std::string& nome) {
    if (nome.size() < 9 || nome[0] != '.' || nome[nome.size() - 7] != '~') return false;
    for (std::size_t i = nome.size() - 6; i < nome.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(nome[i]))) return false;
    return true;
}

bool nomePrima(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const unsigned int ca = maiuscolo(static_cast<unsigned char>(a[i]));
        const unsigned int cb = maiuscolo(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

int elencaCartella(const std::string& cartella, std::vector<VoceCartella>& voci,
                   QualiVoci quali, bool* aperta) {
    const std::string nativo = percorsoNativo(cartella);
    if (aperta) *aperta = false;
    DIR* d = opendir(nativo.c_str());
    if (!d) {
        const int e = errno;
        struct stat st;
        g_errore = e == ENOTDIR && stat(nativo.c_str(), &st) == 0 ? static_cast<int>(ERRORE_NON_CARTELLA)
                                                                  : daErrno(e, nativo);
        return g_errore;
    }
    if (aperta) *aperta = true;

    std::vector<VoceCartella> trovate;
    int codice = ERRORE_NESSUNO;
    for (;;) {
        errno = 0;
        const struct dirent* voce = readdir(d);
        if (!voce) {
            if (errno != 0) codice = daErrno(errno, nativo);
            break;
        }
        const char* nome = voce->d_name;
        if (std::strcmp(nome, ".") == 0 || std::strcmp(nome, "..") == 0) continue;
        VoceCartella trovata;
        trovata.nome = codifica::inWindows1252(nome);
        unsigned char tipo = voce->d_type;
        if (tipo == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(dirfd(d), nome, &st, AT_SYMLINK_NOFOLLOW) == 0)
                tipo = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR
                                                     : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
        }
        trovata.collegamento = tipo == DT_LNK;
        if (tipo == DT_LNK) {
            // What the link shows; a missing target is neither file nor folder.
            struct stat st;
            const bool raggiunto = fstatat(dirfd(d), nome, &st, 0) == 0;
            trovata.cartella = raggiunto && S_ISDIR(st.st_mode);
            trovata.speciale = !raggiunto || (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode));
        } else {
            trovata.cartella = tipo == DT_DIR;
            trovata.speciale = tipo != DT_DIR && tipo != DT_REG;
        }
        const bool eDir = trovata.cartella;
        if ((quali == QualiVoci::soloFile && eDir) || (quali == QualiVoci::soloCartelle && !eDir))
            continue;
        trovate.push_back(trovata);
    }
    closedir(d);
    if (codice != ERRORE_NESSUNO) {
        g_errore = codice;
        return codice;
    }

    std::sort(trovate.begin(), trovate.end(),
              [](const VoceCartella& x, const VoceCartella& y) { return nomePrima(x.nome, y.nome); });
    voci.insert(voci.end(), trovate.begin(), trovate.end());
    riuscito();
    return ERRORE_NESSUNO;
}

// ------------------------------------------------------------- lock files

struct BloccoFile::Voce {
    int fd = -1;
    std::string nativo;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    ~Voce() {
        if (fd >= 0) ::close(fd);
    }
};

namespace {

// The lock files this process holds, by identity. Another open file of one
// of them must never be made and closed here: on a network file system the
// lock is a POSIX lock, which the first close of any of the process's open
// files of it would drop.
std::mutex g_mutexBlocchi;
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<BloccoFile::Voce>> g_blocchi;

// Errors of flock that mean the file system keeps no locks.
bool senzaBlocchi(int e) {
    return e == ENOLCK || e == EOPNOTSUPP || e == ENOTSUP || e == ENOSYS || e == EINVAL || e == EBADF;
}

// The two lines of a lock file: the computer, then the process.
Occupante leggiOccupante(int fd) {
    char buffer[512];
    ssize_t letti;
    while ((letti = ::pread(fd, buffer, sizeof buffer, 0)) < 0 && errno == EINTR) {
    }
    Occupante occupante;
    if (letti <= 0) return occupante;
    const std::string testo(buffer, static_cast<size_t>(letti));
    const std::string::size_type fine = testo.find('\n');
    if (fine == std::string::npos) return occupante;
    const std::string::size_type fine2 = testo.find('\n', fine + 1);
    if (fine2 == std::string::npos) return occupante;
    occupante.computer = codifica::inWindows1252(testo.substr(0, fine));
    occupante.processo = codifica::inWindows1252(testo.substr(fine + 1, fine2 - fine - 1));
    return occupante;
}

void scriviOccupante(int fd) {
    char computer[256] = {};
    if (gethostname(computer, sizeof computer - 1) != 0) computer[0] = '\0';
    const std::string testo = std::string(computer) + "\n" + std::to_string(getpid()) + "\n";
    // A lock file opened read-only keeps what it says; the lock holds all the same.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t scritti = ::pwrite(fd, testo.data(), testo.size(), 0);
        (void)scritti;
    }
}

}  // namespace

BloccoFile::BloccoFile(std::shared_ptr<Voce> voce) : voce_(std::move(voce)) {}

BloccoFile::~BloccoFile() {
    std::lock_guard<std::mutex> guardia(g_mutexBlocchi);
    voce_.reset();
}

EsitoBlocco BloccoFile::prendi(const std::string& percorso, std::unique_ptr<BloccoFile>& blocco,
                               Occupante& occupante) {
    blocco.reset();
    occupante = Occupante();
    if (g_blocchiNonSupportati) {
        fallito(ERRORE_NON_SUPPORTATO);
        return EsitoBlocco::nonDisponibile;
    }
    const std::string nativo = percorsoNativo(percorso);
    std::lock_guard<std::mutex> guardia(g_mutexBlocchi);
    // A file removed and made again under the same name between the open
    // and the lock is another file: the lock is taken again on the new one.
    for (int tentativo = 0; tentativo < 5; ++tentativo) {
        struct stat st;
        if (stat(nativo.c_str(), &st) == 0) {
            const auto trovato = g_blocchi.find({st.st_dev, st.st_ino});
            if (trovato != g_blocchi.end()) {
                if (std::shared_ptr<Voce> voce = trovato->second.lock()) {
                    blocco.reset(new BloccoFile(voce));
                    riuscito();
                    return EsitoBlocco::preso;
                }
                g_blocchi.erase(trovato);
            }
        }
        int fd = ::open(nativo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        // Another user's lock file, or a read-only disk: locked as it is.
        if (fd < 0 && (errno == EACCES || errno == EROFS))
            fd = ::open(nativo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            falliscoErrno(nativo);
            return EsitoBlocco::nonDisponibile;
        }
        auto voce = std::make_shared<Voce>();
        voce->fd = fd;
        voce->nativo = nativo;
        struct stat aperto;
        if (fstat(fd, &aperto) != 0 || !S_ISREG(aperto.st_mode)) {
            fallito(ERRORE_ACCESSO_NEGATO);
            return EsitoBlocco::nonDisponibile;
        }
        voce->dispositivo = aperto.st_dev;
        voce->inode = aperto.st_ino;
        int esito;
        while ((esito = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (esito != 0) {
            const int e = errno;
            if (e == EWOULDBLOCK) {
                occupante = leggiOccupante(fd);
                fallito(ERRORE_IN_USO);
                return EsitoBlocco::occupato;
            }
            if (senzaBlocchi(e)) fallito(ERRORE_NON_SUPPORTATO);
            else fallito(daErrno(e, nativo));
            return EsitoBlocco::nonDisponibile;
        }
        struct stat adesso;
        if (stat(nativo.c_str(), &adesso) != 0 || adesso.st_dev != aperto.st_dev ||
            adesso.st_ino != aperto.st_ino)
            continue;
        scriviOccupante(fd);
        g_blocchi[{aperto.st_dev, aperto.st_ino}] = voce;
        blocco.reset(new BloccoFile(voce));
        riuscito();
        return EsitoBlocco::preso;
    }
    fallito(ERRORE_IN_USO);
    return EsitoBlocco::nonDisponibile;
}

PrestitoBlocchi::PrestitoBlocchi() {
    std::lock_guard<std::mutex> guardia(g_mutexBlocchi);
    for (const auto& [identita, debole] : g_blocchi)
        if (const std::shared_ptr<BloccoFile::Voce> voce = debole.lock()) flock(voce->fd, LOCK_UN);
}

PrestitoBlocchi::~PrestitoBlocchi() {
    std::lock_guard<std::mutex> guardia(g_mutexBlocchi);
    for (const auto& [identita, debole] : g_blocchi)
        if (const std::shared_ptr<BloccoFile::Voce> voce = debole.lock()) {
            if (flock(voce->fd, LOCK_EX | LOCK_NB) == 0) scriviOccupante(voce->fd);
        }
}

bool BloccoFile::rimuoviFile() {
    // Only the file this object locks: a name that now names another file
    // is left alone.
    struct stat st;
    if (lstat(voce_->nativo.c_str(), &st) != 0) return falliscoErrno(voce_->nativo);
    if (st.st_dev != voce_->dispositivo || st.st_ino != voce_->inode)
        return fallito(ERRORE_FILE_NON_TROVATO);
    if (::unlink(voce_->nativo.c_str()) != 0) return falliscoErrno(voce_->nativo);
    return riuscito();
}

std::string percorsoEseguibile() {
    std::string buffer(1024, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            falliscoErrno("/proc/self/exe");
            return "";
        }
        if (static_cast<size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<size_t>(n));
            riuscito();
            return codifica::inWindows1252(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string cartellaEseguibile() {
    const std::string eseguibile = percorsoEseguibile();
    const std::string::size_type p = eseguibile.find_last_of('/');
    if (p == std::string::npos) return eseguibile;
    return eseguibile.substr(0, p == 0 ? 1 : p);
}

bool cartellaDatiUtente(std::string& cartella) {
    std::string nativa;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        nativa = xdg;
    } else {
        std::string casa;
        if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
            casa = h;
        } else if (const struct passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
            casa = pw->pw_dir;
        } else {
            return fallito(ERRORE_PERCORSO_NON_TROVATO);
        }
        nativa = casa + "/.local/share";
    }
    while (nativa.size() > 1 && nativa.back() == '/') nativa.pop_back();

    // Every path of the program is a Windows-1252 text: a folder whose name
    // it cannot hold would be another folder by the time it reached the
    // file system again. Named, and nothing made.
    cartella = codifica::inWindows1252(nativa);
    if (codifica::daWindows1252(cartella) != nativa || haCaratteriDiControllo(cartella))
        return fallito(ERRORE_NOME_NON_VALIDO);

    // Created on the way, as the desktop expects of its data folder.
    for (std::string::size_type p = 1; p != std::string::npos;) {
        p = nativa.find('/', p + 1);
        const std::string parziale = nativa.substr(0, p);
        // 123 stays the answer for a name the program cannot hold alone.
        if (mkdir(parziale.c_str(), 0700) != 0 && errno != EEXIST)
            return fallito(errno == ELOOP ? ERRORE_PERCORSO_NON_TROVATO : daErrno(errno, parziale));
    }
    if (!cartellaNativa(nativa)) return fallito(ERRORE_NON_CARTELLA);
    return riuscito();
}

bool avviaProgramma(const std::string& programma, const std::vector<std::string>& argomenti) {
    const std::string nativo = percorsoNativo(programma);
    struct stat st;
    if (nativo.find('/') == std::string::npos) return fallito(ERRORE_FILE_NON_TROVATO);
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    if (S_ISDIR(st.st_mode) || access(nativo.c_str(), X_OK) != 0 ||
        (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0)
        return fallito(ERRORE_ACCESSO_NEGATO);
    return avvia(nativo, argomenti, false);
}

bool apriDocumento(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    if (!esisteNativo(nativo)) return falliscoErrno(nativo);
    // A name that begins with '-' must not be taken for an option.
    const std::string argomento = percorso.empty() || percorso[0] != '-' ? percorso : "./" + percorso;
    return avvia("xdg-open", {argomento}, true);
}

void* caricaLibreria(const std::string& percorso) {
    std::string nativo = percorsoNativo(percorso);
    // A bare name would make the loader search the system's folders.
    if (nativo.find('/') == std::string::npos) nativo = "./" + nativo;
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        fallito(ERRORE_MODULO_NON_TROVATO);
        return nullptr;
    }
    void* libreria = dlopen(nativo.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!libreria) {
        fallito(ERRORE_FORMATO_ESEGUIBILE);
        return nullptr;
    }
    riuscito();
    return libreria;
}

void* trovaSimbolo(void* libreria, const std::string& nome) {
    if (!libreria) {
        fallito(ERRORE_PARAMETRO);
        return nullptr;
    }
    dlerror();
    void* simbolo = dlsym(libreria, nome.c_str());
    if (!simbolo) {
        fallito(ERRORE_PROCEDURA_NON_TROVATA);
        return nullptr;
    }
    riuscito();
    return simbolo;
}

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

void usaTabellaMontaggi(const std::string& percorso) {
    g_tabellaMontaggi = percorso;
    g_cartellePercorse = 0;
}

int cartellePercorse() { return g_cartellePercorse; }

void blocchiNonSupportati(bool attivo) { g_blocchiNonSupportati = attivo; }

}  // namespace guasti

}  // namespace os
