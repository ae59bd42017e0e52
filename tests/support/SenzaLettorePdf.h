#pragma once
// The desktop's answer to opening a document, as xdg-open gives it: while
// an object lives, the xdg-open found first on the PATH is a script of the
// test's.
//
// SenzaLettorePdf: a computer where no program opens PDF files. xdg-open
// answers 3 ("no method available"), as the real one does on a desktop
// without a viewer; on a busy computer it answers only after some seconds.
// LettorePdfAperto: a desktop xdg-open does not know, where it runs the
// viewer itself and answers (0) only once the viewer closes, some seconds
// later.

#include "support/TestSupport.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace prova {

class XdgOpenFinto {
public:
    // `corpo`: the script's body after "#!/bin/sh".
    explicit XdgOpenFinto(const std::string& corpo) {
        const char* prima = std::getenv("PATH");
        aveva_ = prima != nullptr;
        if (aveva_) prima_ = prima;
        const std::string programma = cartella_.sotto("xdg-open");
        scriviFile(programma, "#!/bin/sh\n" + corpo);
        chmod(programma.c_str(), 0755);
        setenv("PATH", (cartella_.percorso() + (aveva_ ? ":" + prima_ : std::string())).c_str(), 1);
    }
    ~XdgOpenFinto() {
        if (aveva_) setenv("PATH", prima_.c_str(), 1);
        else unsetenv("PATH");
    }
    XdgOpenFinto(const XdgOpenFinto&) = delete;
    XdgOpenFinto& operator=(const XdgOpenFinto&) = delete;

private:
    CartellaTemporanea cartella_;
    bool aveva_ = false;
    std::string prima_;
};

class SenzaLettorePdf : public XdgOpenFinto {
public:
    explicit SenzaLettorePdf(int secondiPrimaDiRispondere = 0)
        : XdgOpenFinto(attesa(secondiPrimaDiRispondere) +
                       "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n") {}

private:
    static std::string attesa(int secondi) {
        return secondi > 0 ? "sleep " + std::to_string(secondi) + "\n" : std::string();
    }
};

class LettorePdfAperto : public XdgOpenFinto {
public:
    explicit LettorePdfAperto(int secondiAperto) : XdgOpenFinto("sleep " + std::to_string(secondiAperto) + "\nexit 0\n") {}
};

}  // namespace prova
