#pragma once
// A computer where no program opens PDF files, as xdg-open says it: while
// an object lives, the xdg-open found first on the PATH answers 3 ("no
// method available"), as the real one does on a desktop without a viewer.

#include "support/TestSupport.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace prova {

class SenzaLettorePdf {
public:
    SenzaLettorePdf() {
        const char* prima = std::getenv("PATH");
        aveva_ = prima != nullptr;
        if (aveva_) prima_ = prima;
        const std::string programma = cartella_.sotto("xdg-open");
        scriviFile(programma, "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        chmod(programma.c_str(), 0755);
        setenv("PATH", (cartella_.percorso() + (aveva_ ? ":" + prima_ : std::string())).c_str(), 1);
    }
    ~SenzaLettorePdf() {
        if (aveva_) setenv("PATH", prima_.c_str(), 1);
        else unsetenv("PATH");
    }
    SenzaLettorePdf(const SenzaLettorePdf&) = delete;
    SenzaLettorePdf& operator=(const SenzaLettorePdf&) = delete;

private:
    CartellaTemporanea cartella_;
    bool aveva_ = false;
    std::string prima_;
};

}  // namespace prova
