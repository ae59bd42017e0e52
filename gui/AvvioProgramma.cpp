#include "gui/AvvioProgramma.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreAggiornamenti.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "platform/ui/Applicazione.h"

EsitoAvvio avviaProgramma(const std::string& rigaComando) {
    totale = new classTotale();
    totale->gestoreAggiornamenti->leggiRigaComando(rigaComando);
    // Before the start-up: long work in it (the conversion of an archive
    // of the older layout) shows its progress.
    ui::inizializza();
    if (!totale->inizializza()) {
        // The launcher has taken over: end at once, showing nothing.
        if (!totale->avvioRifiutato) return EsitoAvvio::lanciatore;
        // Refused before anything was loaded: the user is told why.
        mostraMessaggiAvvioRifiutato(totale->gestoreMessaggi);
        return EsitoAvvio::rifiutato;
    }

    finestraPrincipale = new FinestraTotale(totale);  // the toolkit frees it when it closes
    // What the start queued; what waits for the whole window (a
    // conversion's summary) is not in the queue yet, and stays.
    finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
    // The menu bar before the pages: they are placed, and lay out their
    // contents, once in the client area it leaves.
    finestraPrincipale->creaMenu();
    finestraPrincipale->creaPagine();
    // Only now the news that waited for a whole window (a conversion's summary).
    totale->gestoreMessaggi->finestraPronta();
    finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
    return EsitoAvvio::finestra;
}
