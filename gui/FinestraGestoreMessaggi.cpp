#include "gui/FinestraGestoreMessaggi.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "platform/ui/Dialoghi.h"

FinestraGestoreMessaggi::FinestraGestoreMessaggi(FinestraTotale* genitore)
    : genitore_(genitore), coda_(genitore->getTotale()->gestoreMessaggi) {}

void FinestraGestoreMessaggi::mostraMessaggi() {
    if (!coda_ || inMostra_) return;
    inMostra_ = true;
    // The count is read anew before each box: messages queued while a box
    // is open are shown after it.
    for (std::size_t i = 0; i < coda_->numeroMessaggi(); ++i) {
        const std::string testo = coda_->getTesto(i);
        const std::string titolo = coda_->getTitolo(i);
        ui::messaggio(genitore_, titolo, testo, ui::Pulsanti::Ok, ui::Icona::Informazione);
    }
    coda_->svuota();
    inMostra_ = false;
}

void FinestraGestoreMessaggi::svuotaMessaggi() {
    if (coda_) coda_->svuota();
}
