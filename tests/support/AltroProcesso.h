#pragma once
// A second process for the tests of what one process may hold against
// another (a folder's lock). It is made by fork when the object is built, so
// it shares only what this process held by then: built first, before the
// test takes anything, it is truly another program. It runs its steps one at
// a time, at the test's word, and answers each with one character.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace prova {

// This computer's name, as a lock file records who holds it.
inline std::string nomeComputer() {
    char nome[256] = {};
    gethostname(nome, sizeof nome - 1);
    return nome;
}

class AltroProcesso {
public:
    // `passo` runs in the child, called with 1, 2, ... once per avanti().
    explicit AltroProcesso(std::function<char(int passo)> passo) {
        int versoFiglio[2];
        int versoPadre[2];
        if (pipe2(versoFiglio, O_CLOEXEC) != 0 || pipe2(versoPadre, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            ::close(versoFiglio[1]);
            ::close(versoPadre[0]);
            char comando = 0;
            for (int n = 1; ::read(versoFiglio[0], &comando, 1) == 1 && comando == 'v'; ++n) {
                const char esito = passo(n);
                if (::write(versoPadre[1], &esito, 1) != 1) break;
            }
            _exit(0);
        }
        ::close(versoFiglio[0]);
        ::close(versoPadre[1]);
        scrivi_ = versoFiglio[1];
        leggi_ = versoPadre[0];
    }
    ~AltroProcesso() { attendi(); }
    AltroProcesso(const AltroProcesso&) = delete;
    AltroProcesso& operator=(const AltroProcesso&) = delete;

    // Runs the next step and answers its character; '\0' when the child is
    // gone.
    char avanti() {
        const char comando = 'v';
        char esito = 0;
        if (pid_ <= 0 || ::write(scrivi_, &comando, 1) != 1) return 0;
        if (::read(leggi_, &esito, 1) != 1) return 0;
        return esito;
    }
    // Ends it at once, as a kill or a power cut would.
    void uccidi() {
        if (pid_ > 0) kill(pid_, SIGKILL);
        attendi();
    }
    // Lets it end, and waits for it.
    void attendi() {
        if (scrivi_ >= 0) ::close(scrivi_);
        scrivi_ = -1;
        if (pid_ > 0) {
            int stato = 0;
            while (waitpid(pid_, &stato, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
        if (leggi_ >= 0) ::close(leggi_);
        leggi_ = -1;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int scrivi_ = -1;
    int leggi_ = -1;
};

}  // namespace prova
