#pragma once
// Conditions a careful user meets and a test has to make on purpose: a
// folder this process has no right to read, a file protected from changes,
// a disk that fills up (at a given size, or at any write), and a child
// process killed half-way.
//
// Permissions do not bind the superuser (CI runs tests as root). There,
// SenzaPrivilegi takes from this thread the capabilities that pass over file
// permissions, for as long as it lives, so the same case runs everywhere;
// where that cannot be done, riuscito() says so and the test skips with
// motivo().

#include "platform/os/Sistema.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <cerrno>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace prova {

class SenzaPrivilegi {
public:
    SenzaPrivilegi() {
        if (geteuid() != 0) {
            riuscito_ = true;
            return;
        }
        intestazione_.version = _LINUX_CAPABILITY_VERSION_3;
        intestazione_.pid = 0;
        if (syscall(SYS_capget, &intestazione_, salvati_) != 0) return;
        __user_cap_data_struct ridotti[2] = {salvati_[0], salvati_[1]};
        ridotti[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) |
                                  (1u << CAP_FOWNER));
        riuscito_ = syscall(SYS_capset, &intestazione_, ridotti) == 0;
        ridotto_ = riuscito_;
    }
    ~SenzaPrivilegi() {
        if (ridotto_) syscall(SYS_capset, &intestazione_, salvati_);
    }
    SenzaPrivilegi(const SenzaPrivilegi&) = delete;
    SenzaPrivilegi& operator=(const SenzaPrivilegi&) = delete;

    bool riuscito() const { return riuscito_; }
    static const char* motivo() {
        return "file permissions cannot be made to bind here (running as the superuser and the "
               "capabilities that pass over them cannot be dropped)";
    }

private:
    bool riuscito_ = false;
    bool ridotto_ = false;
    __user_cap_header_struct intestazione_{};
    __user_cap_data_struct salvati_[2]{};
};

// Sets or clears the immutable flag of a file or a folder, as chattr +i
// and -i do: no one, the superuser included, may then change, rename or
// remove it, nor add or remove a folder's entries. False where the file
// system or this process cannot set it.
inline bool impostaImmutabile(const std::string& percorso, bool immutabile) {
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    int flag = 0;
    bool fatto = ioctl(fd, FS_IOC_GETFLAGS, &flag) == 0;
    flag = immutabile ? flag | FS_IMMUTABLE_FL : flag & ~FS_IMMUTABLE_FL;
    fatto = fatto && ioctl(fd, FS_IOC_SETFLAGS, &flag) == 0;
    ::close(fd);
    return fatto;
}

// A file or folder kept immutable while this lives: the flag is cleared
// however the test leaves the scope, so nothing it protected outlives it.
class Immutabile {
public:
    explicit Immutabile(std::string percorso)
        : percorso_(std::move(percorso)), riuscito_(impostaImmutabile(percorso_, true)) {}
    ~Immutabile() {
        if (riuscito_) impostaImmutabile(percorso_, false);
    }
    Immutabile(const Immutabile&) = delete;
    Immutabile& operator=(const Immutabile&) = delete;
    bool riuscito() const { return riuscito_; }

private:
    std::string percorso_;
    bool riuscito_;
};

// Files this process writes cannot grow past `byte` bytes while it lives:
// a write past it fails as on a full disk (EFBIG; the signal that would end
// the process is ignored meanwhile).
class DiscoPieno {
public:
    explicit DiscoPieno(rlim_t byte) {
        getrlimit(RLIMIT_FSIZE, &prima_);
        segnalePrima_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limite = prima_;
        limite.rlim_cur = byte;
        riuscito_ = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~DiscoPieno() {
        setrlimit(RLIMIT_FSIZE, &prima_);
        signal(SIGXFSZ, segnalePrima_);
    }
    DiscoPieno(const DiscoPieno&) = delete;
    DiscoPieno& operator=(const DiscoPieno&) = delete;

    bool riuscito() const { return riuscito_; }

private:
    rlimit prima_{};
    sighandler_t segnalePrima_ = SIG_DFL;
    bool riuscito_ = false;
};

// A full disk at any write: runs `operazione` with the n-th call of the file
// layer that changes the file system failing as a full disk fails, for n =
// 1, 2, ... until a run succeeds. `prima` (when given) prepares each run,
// `dopoUnFallimento` checks what a failed run left. Answers how many runs
// failed; a test failure ends the runs.
inline int scritturaFallitaAOgniChiamata(const std::function<bool()>& operazione,
                                         const std::function<void()>& dopoUnFallimento,
                                         const std::function<void()>& prima = nullptr) {
    int falliti = 0;
    for (int chiamata = 1;; ++chiamata) {
        SCOPED_TRACE("write failing at call " + std::to_string(chiamata));
        if (prima) prima();
        os::guasti::fallisciAllaChiamata(chiamata, os::ERRORE_DISCO_PIENO);
        const bool riuscita = operazione();
        os::guasti::annulla();
        if (riuscita) break;
        ++falliti;
        dopoUnFallimento();
        if (::testing::Test::HasFailure()) break;
    }
    return falliti;
}

// Runs `lavoro` in a child process and answers how it ended: true when it
// was killed by SIGKILL, false when it returned (its result in *esito).
inline bool eseguitoEUcciso(const std::function<bool()>& lavoro, bool* esito = nullptr) {
    const pid_t figlio = fork();
    if (figlio == 0) _exit(lavoro() ? 0 : 1);
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(stato)) return WTERMSIG(stato) == SIGKILL;
    if (esito) *esito = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    return false;
}

// A clean-up killed at every step, then, from each state that kill left, the
// next clean-up killed at every step of its own. `conserva(nome)` keeps the
// places as they are under that name and `rimetti(nome)` puts them back
// ("tagliato" must hold the state before the first clean-up); `uccisoAl`
// runs a try killed at the step given and answers whether the kill came
// while the clean-up still went on (false ends that run of kills); `terza`
// is the try after two kills, and `dopoLeSeconde`, when given, runs once
// all the second kills after one first kill were tried. Stops at the first
// failure. Answers the count of first kills and of second ones.
struct UccisioniNellaPulizia {
    int prime = 0;
    int seconde = 0;
};
inline UccisioniNellaPulizia uccisoDueVolteNellaPulizia(const std::function<void(const std::string&)>& conserva,
                                                        const std::function<void(const std::string&)>& rimetti,
                                                        const std::function<bool(int)>& uccisoAl,
                                                        const std::function<void()>& terza,
                                                        const std::function<void()>& dopoLeSeconde = nullptr) {
    UccisioniNellaPulizia conti;
    for (int i = 1;; ++i) {
        SCOPED_TRACE("first try killed at step " + std::to_string(i));
        rimetti("tagliato");
        if (!uccisoAl(i)) break;
        ++conti.prime;
        conserva("primo");
        for (int j = 1;; ++j) {
            SCOPED_TRACE("second try killed at step " + std::to_string(j));
            rimetti("primo");
            if (!uccisoAl(j)) break;
            ++conti.seconde;
            terza();
            if (::testing::Test::HasFailure()) return conti;
        }
        if (dopoLeSeconde) dopoLeSeconde();
        if (::testing::Test::HasFailure()) break;
    }
    return conti;
}

}  // namespace prova
