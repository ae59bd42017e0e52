#pragma once
// Work run in a child process of the test, which sends back a report (text)
// through a pipe: the program started over the data folder as another
// process would, sharing nothing of the test's own state but what it held
// when the child was made.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <iostream>
#include <string>

namespace prova {

struct FineFiglio {
    std::string rapporto;  // "" when the child wrote none
    bool ucciso = false;   // it ended by SIGKILL
};

inline FineFiglio nelFiglio(const std::function<std::string()>& lavoro) {
    FineFiglio fine;
    int tubo[2];
    if (pipe(tubo) != 0) return fine;
    std::cout.flush();
    std::cerr.flush();
    const pid_t figlio = fork();
    if (figlio == 0) {
        ::close(tubo[0]);
        const std::string rapporto = lavoro();
        std::size_t scritti = 0;
        while (scritti < rapporto.size()) {
            const ssize_t n = ::write(tubo[1], rapporto.data() + scritti, rapporto.size() - scritti);
            if (n <= 0) break;
            scritti += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    ::close(tubo[1]);
    char buffer[4096];
    ssize_t letti;
    while ((letti = ::read(tubo[0], buffer, sizeof buffer)) > 0 || (letti < 0 && errno == EINTR))
        if (letti > 0) fine.rapporto.append(buffer, static_cast<std::size_t>(letti));
    ::close(tubo[0]);
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    fine.ucciso = WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
    return fine;
}

}  // namespace prova
