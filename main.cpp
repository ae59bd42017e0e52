// Ferrolan's entry point.

#include "gui/AvvioProgramma.h"
#include "platform/os/Codifica.h"
#include "platform/ui/Applicazione.h"

#include <string>

namespace {

// The command-line text after the program's own name, as one text.
std::string rigaComando(int argc, char** argv) {
    std::string testo;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) testo += ' ';
        testo += codifica::inWindows1252(argv[i]);
    }
    return testo;
}

}  // namespace

int main(int argc, char** argv) {
    switch (avviaProgramma(rigaComando(argc, argv))) {
        case EsitoAvvio::finestra:
            return ui::cicloMessaggi();
        case EsitoAvvio::lanciatore:
            return 0;
        case EsitoAvvio::rifiutato:
            break;
    }
    return 1;
}
