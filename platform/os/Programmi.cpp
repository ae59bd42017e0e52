#include "platform/os/Programmi.h"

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
    enum Tipo : int { esecuzioneFallita = 1, uscito = 2 };
    int tipo;
    int valore;  // the errno of the failed exec, or the exit status
};

// Starts the program argv[0] (searched along the PATH when `cercaNelPath`)
// in a grandchild, in a session of its own, so that nothing of it is ever
// left to reap. Through the pipe whose reading end goes to `tubo` the
// grandchild tells that its exec failed (the pipe is closed by a
// successful exec), and, with `attendiFine`, the middle process waits for
// the program to end, however long it runs, and tells how it ended before
// going; without, it goes at once. The middle process (`figlio`) is the
// caller's to reap. False only when the start could not be tried.
bool avviaNipote(std::vector<std::string> nativi, bool cercaNelPath, bool attendiFine, pid_t& figlio,
                 int& tubo) {
    std::vector<char*> argv;
    for (std::string& a : nativi) argv.push_back(a.data());
    argv.push_back(nullptr);

    int estremi[2];
    if (pipe2(estremi, O_CLOEXEC) != 0) return falliscoErrno(nativi[0]);
    figlio = fork();
    if (figlio < 0) {
        const int e = errno;
        ::close(estremi[0]);
        ::close(estremi[1]);
        return fallito(daErrno(e, nativi[0]));
    }
    if (figlio == 0) {
        // Only async-signal-safe calls from here on.
        ::close(estremi[0]);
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
            (void)!::write(estremi[1], &n, sizeof n);
            _exit(127);
        }
        if (nipote < 0) {
            const Notizia n{Notizia::esecuzioneFallita, errno};
            (void)!::write(estremi[1], &n, sizeof n);
            _exit(1);
        }
        if (attendiFine) {
            int stato = 0;
            while (waitpid(nipote, &stato, 0) < 0 && errno == EINTR) {
            }
            const Notizia n{Notizia::uscito, stato};
            (void)!::write(estremi[1], &n, sizeof n);
        }
        _exit(0);
    }
    ::close(estremi[1]);
    tubo = estremi[0];
    return true;
}

// The next notice on the pipe: 1 read into `n`, 0 none yet (a pipe that
// does not block), -1 every writing end closed.
int leggiNotizia(int tubo, Notizia& n) {
    for (;;) {
        const ssize_t letti = ::read(tubo, &n, sizeof n);
        if (letti == static_cast<ssize_t>(sizeof n)) return 1;
        if (letti < 0 && errno == EINTR) continue;
        if (letti < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        return -1;
    }
}

void raccogli(pid_t figlio) {
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
}

// Starts a program without waiting for it: true when it really started.
bool avvia(const std::string& programma, const std::vector<std::string>& argomenti) {
    std::vector<std::string> nativi = {programma};
    for (const std::string& a : argomenti) nativi.push_back(codifica::daWindows1252(a));
    pid_t figlio = -1;
    int tubo = -1;
    if (!avviaNipote(nativi, false, false, figlio, tubo)) return false;
    // The pipe closes once the exec is done, or after it told why it failed.
    Notizia esecuzione{0, 0}, n{0, 0};
    while (leggiNotizia(tubo, n) == 1) esecuzione = n;
    ::close(tubo);
    raccogli(figlio);
    if (esecuzione.tipo == Notizia::esecuzioneFallita) return fallito(daErrno(esecuzione.valore, programma));
    return riuscito();
}

// What xdg-open's answer means for the opening (AperturaDocumento::errore).
int esitoDiXdgOpen(int erroreEsecuzione, bool uscito, int stato) {
    if (erroreEsecuzione != 0) {
        // No xdg-open: nothing on this computer opens documents for us.
        if (erroreEsecuzione == ENOENT) return ERRORE_NESSUN_PROGRAMMA;
        return daErrno(erroreEsecuzione, "xdg-open");
    }
    if (!uscito || !WIFEXITED(stato)) return ERRORE_GENERICO;
    switch (WEXITSTATUS(stato)) {
    case 0: return ERRORE_NESSUNO;
    case 2: return ERRORE_FILE_NON_TROVATO;
    case 3: return ERRORE_NESSUN_PROGRAMMA;  // "no method available"
    default: return ERRORE_GENERICO;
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

AperturaDocumento::~AperturaDocumento() {
    if (figlio_ < 0) return;
    // No one waits for the answer any more: the middle process goes, the
    // program xdg-open started stays open.
    kill(figlio_, SIGKILL);
    ::close(tubo_);
    raccogli(figlio_);
}

bool AperturaDocumento::avvia(const std::string& percorso) {
    if (figlio_ >= 0 || concluso_) return fallito(ERRORE_PARAMETRO);
    const std::string nativo = percorsoNativo(percorso);
    if (!esisteNativo(nativo)) {
        falliscoErrno(nativo);
        concludi(ultimoErrore());
        return false;
    }
    // A name that begins with '-' must not be taken for an option.
    const std::string argomento = percorso.empty() || percorso[0] != '-' ? percorso : "./" + percorso;
    if (!avviaNipote({"xdg-open", codifica::daWindows1252(argomento)}, true, true, figlio_, tubo_)) {
        figlio_ = -1;
        concludi(ultimoErrore());
        return false;
    }
    fcntl(tubo_, F_SETFL, fcntl(tubo_, F_GETFL) | O_NONBLOCK);
    return riuscito();
}

bool AperturaDocumento::conclusa() {
    if (figlio_ < 0) return concluso_;
    Notizia n{0, 0};
    int letta = 0;
    while ((letta = leggiNotizia(tubo_, n)) == 1) {
        if (n.tipo == Notizia::esecuzioneFallita) erroreEsecuzione_ = n.valore;
        if (n.tipo == Notizia::uscito) break;
    }
    if (letta == 0) return false;
    // xdg-open answered (or the middle process is gone without a word).
    const bool uscito = letta == 1 && n.tipo == Notizia::uscito;
    ::close(tubo_);
    raccogli(figlio_);
    figlio_ = tubo_ = -1;
    concludi(esitoDiXdgOpen(erroreEsecuzione_, uscito, uscito ? n.valore : 0));
    return true;
}

void AperturaDocumento::concludi(int errore) {
    concluso_ = true;
    errore_ = errore;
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
