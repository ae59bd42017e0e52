// Ferrolan's entry point.

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreAggiornamenti.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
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

int avviaProgramma(int argc, char** argv) {
    totale = new classTotale();
    totale->gestoreAggiornamenti->leggiRigaComando(rigaComando(argc, argv));
    // Before the start-up: long work in it (the conversion of an archive
    // of the older layout) shows its progress.
    ui::inizializza();
    if (!totale->inizializza()) {
        // The launcher has taken over: end at once, showing nothing.
        if (!totale->avvioRifiutato) return 0;
        // Refused before anything was loaded: the user is told why.
        mostraMessaggiAvvioRifiutato(totale->gestoreMessaggi);
        return 1;
    }

    finestraPrincipale = new FinestraTotale(totale);  // the toolkit frees it when it closes
    finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
    // The menu bar before the pages: they are placed, and lay out their
    // contents, once in the client area it leaves.
    finestraPrincipale->creaMenu();
    finestraPrincipale->creaPagine();
    // Only now the news that waited for a whole window (a conversion's summary).
    totale->gestoreMessaggi->finestraPronta();
    finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
    return ui::cicloMessaggi();
}

}  // namespace

int main(int argc, char** argv) { return avviaProgramma(argc, argv); }
