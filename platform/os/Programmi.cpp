#include "platform/os/Programmi.h"

#include "platform/os/Attivita.h"
#include "platform/os/Codifica.h"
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
#include <poll.h>
#include <time.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <dlfcn.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace os {

using namespace interno;

namespace {

// What the processes of a start tell through their pipe.
struct Notizia {
    enum Tipo : int { esecuzioneFallita = 1, uscito = 2, ancoraInCorso = 3 };
    int tipo;
    int valore;  // the errno of the failed exec, or the exit status
};

// Starts the program argv[0] (searched along the PATH when `cercaNelPath`)
// in a grandchild, so nothing is left to reap, and learns through a pipe
// closed by exec whether it really started (`esecuzione` then holds the
// errno) and, waiting at most `attesaMs`, how it ended (`fine`: uscito with
// its exit status, or ancoraInCorso). The caller is told that work is going
// on while it waits. False only when the start could not be tried.
bool lancia(std::vector<std::string> nativi, bool cercaNelPath, long attesaMs, Notizia& esecuzione,
            Notizia& fine) {
    std::vector<char*> argv;
    for (std::string& a : nativi) argv.push_back(a.data());
    argv.push_back(nullptr);
    esecuzione = fine = Notizia{0, 0};

    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0) return falliscoErrno(nativi[0]);
    const pid_t figlio = fork();
    if (figlio < 0) {
        const int e = errno;
        ::close(tubo[0]);
        ::close(tubo[1]);
        return fallito(daErrno(e, nativi[0]));
    }
    if (figlio == 0) {
        // Only async-signal-safe calls from here on.
        ::close(tubo[0]);
        setsid();
        const pid_t nipote = fork();
        if (nipote == 0) {
            sigset_t vuoto;
            sigemptyset(&vuoto);
            sigprocmask(SIG_SETMASK, &vuoto, nullptr);
            signal(SIGPIPE, SIG_DFL);
            if (cercaNelPath)
                execvp(argv[0], argv.data());
            else
                execv(argv[0], argv.data());
            const Notizia n{Notizia::esecuzioneFallita, errno};
            (void)!::write(tubo[1], &n, sizeof n);
            _exit(127);
        }
        if (nipote < 0) {
            const Notizia n{Notizia::esecuzioneFallita, errno};
            (void)!::write(tubo[1], &n, sizeof n);
            _exit(1);
        }
        timespec inizio{}, ora{};
        clock_gettime(CLOCK_MONOTONIC, &inizio);
        Notizia n{Notizia::ancoraInCorso, 0};
        for (;;) {
            int stato = 0;
            if (attesaMs > 0 && waitpid(nipote, &stato, WNOHANG) == nipote) {
                n = {Notizia::uscito, stato};
                break;
            }
            clock_gettime(CLOCK_MONOTONIC, &ora);
            const long trascorsi = (ora.tv_sec - inizio.tv_sec) * 1000 + (ora.tv_nsec - inizio.tv_nsec) / 1000000;
            if (trascorsi >= attesaMs) break;
            const timespec pausa{0, 10 * 1000 * 1000};
            nanosleep(&pausa, nullptr);
        }
        (void)!::write(tubo[1], &n, sizeof n);
        _exit(0);
    }

    ::close(tubo[1]);
    for (;;) {
        pollfd attesa{tubo[0], POLLIN, 0};
        const int pronti = ::poll(&attesa, 1, 50);
        if (attesaMs > 0) lavoroInCorso();
        if (pronti < 0 && errno != EINTR) break;
        if (pronti <= 0) continue;
        Notizia n{0, 0};
        const ssize_t letti = ::read(tubo[0], &n, sizeof n);
        if (letti < 0 && errno == EINTR) continue;
        if (letti != static_cast<ssize_t>(sizeof n)) break;  // both ends closed
        (n.tipo == Notizia::esecuzioneFallita ? esecuzione : fine) = n;
    }
    ::close(tubo[0]);
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    return true;
}

// Starts a program without waiting for it: true when it really started.
bool avvia(const std::string& programma, const std::vector<std::string>& argomenti) {
    std::vector<std::string> nativi = {programma};
    for (const std::string& a : argomenti) nativi.push_back(codifica::daWindows1252(a));
    Notizia esecuzione{0, 0}, fine{0, 0};
    if (!lancia(nativi, false, 0, esecuzione, fine)) return false;
    if (esecuzione.tipo != 0) return fallito(daErrno(esecuzione.valore, programma));
    return riuscito();
}

// How long xdg-open is given to answer. One that finds no program says so
// at once; one that runs the program itself (a desktop it does not know)
// stays until that program closes, and counts as done when the time is up.
const long attesaApertura = 2000;  // ms

// Runs xdg-open on one argument and answers as it did (apriDocumento).
bool apriConXdgOpen(const std::string& argomento) {
    const std::string programma = "xdg-open";
    Notizia esecuzione{0, 0}, fine{0, 0};
    if (!lancia({programma, codifica::daWindows1252(argomento)}, true, attesaApertura, esecuzione, fine))
        return false;
    if (esecuzione.tipo != 0) {
        // No xdg-open: nothing on this computer opens documents for us.
        if (esecuzione.valore == ENOENT) return fallito(ERRORE_NESSUN_PROGRAMMA);
        return fallito(daErrno(esecuzione.valore, programma));
    }
    if (fine.tipo == Notizia::ancoraInCorso) return riuscito();
    if (fine.tipo != Notizia::uscito || !WIFEXITED(fine.valore)) return fallito(ERRORE_GENERICO);
    switch (WEXITSTATUS(fine.valore)) {
    case 0: return riuscito();
    case 2: return fallito(ERRORE_FILE_NON_TROVATO);
    case 3: return fallito(ERRORE_NESSUN_PROGRAMMA);  // "no method available"
    default: return fallito(ERRORE_GENERICO);
    }
}

}  // namespace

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

    // Created on the way, as the desktop expects of its data folder; each
    // folder made is on disk in the one holding it before anything is made
    // in it.
    for (std::string::size_type p = 1; p != std::string::npos;) {
        p = nativa.find('/', p + 1);
        const std::string parziale = nativa.substr(0, p);
        if (mkdir(parziale.c_str(), 0700) == 0) {
            if (!sincronizzaCartella(cartellaDi(parziale))) return fallito(scritturaFallita(errno, parziale));
            continue;
        }
        // 123 stays the answer for a name the program cannot hold alone.
        if (errno != EEXIST) return fallito(errno == ELOOP ? ERRORE_PERCORSO_NON_TROVATO : daErrno(errno, parziale));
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
    return avvia(nativo, argomenti);
}

bool apriDocumento(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    if (!esisteNativo(nativo)) return falliscoErrno(nativo);
    // A name that begins with '-' must not be taken for an option.
    const std::string argomento = percorso.empty() || percorso[0] != '-' ? percorso : "./" + percorso;
    return apriConXdgOpen(argomento);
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

std::string nomeComputer() {
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0) return std::string();
    return codifica::inWindows1252(nome);
}

}  // namespace os
