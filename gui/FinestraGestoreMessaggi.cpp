#include "gui/FinestraGestoreMessaggi.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "platform/ui/Dialoghi.h"

FinestraGestoreMessaggi::FinestraGestoreMessaggi(FinestraTotale* genitore)
    : genitore_(genitore), coda_(genitore->getTotale()->gestoreMessaggi) {}

ui::Icona iconaMessaggio(int tipo) {
    switch (tipo) {
    case gestoreMessaggi::ERRORE: return ui::Icona::Errore;
    case gestoreMessaggi::AVVISO: return ui::Icona::Avviso;
    default: return ui::Icona::Informazione;
    }
}

namespace {

void mostraCoda(gestoreMessaggi& coda, ui::Finestra* proprietario) {
    // The count is read anew before each box: messages queued while a box
    // is open are shown after it.
    for (std::size_t i = 0; i < coda.numeroMessaggi(); ++i) {
        const std::string testo = coda.getTesto(i);
        const std::string titolo = coda.getTitolo(i);
        ui::messaggio(proprietario, titolo, testo, ui::Pulsanti::Ok, iconaMessaggio(coda.getTipo(i)));
    }
    // Shown: the notes they told on disk go.
    coda.mostrati();
}

}  // namespace

void FinestraGestoreMessaggi::mostraMessaggi() {
    if (!coda_ || inMostra_) return;
    inMostra_ = true;
    mostraCoda(*coda_, genitore_);
    inMostra_ = false;
}

void mostraMessaggiAvvioRifiutato(gestoreMessaggi* coda) {
    if (coda) mostraCoda(*coda, nullptr);
}

void FinestraGestoreMessaggi::svuotaMessaggi() {
    if (coda_) coda_->svuota();
}
