/*
 * Turns a moment and a span into a window of whole days, or a period text into months.
 */
#include "reports/periodoReport.h"

#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"

int mesiPeriodo(const std::string& periodo) { return stringaInIntero(periodo.substr(0, 2)); }

FinestraGiorni finestraPeriodo(std::time_t adesso, int mesi) {
    FinestraGiorni finestra;
    finestra.inizio = inizioGiorno(adesso);
    // Only the day of the sum counts, not the clock time it carries.
    finestra.fine = fineGiorno(aggiungiMesi(adesso, mesi));
    return finestra;
}

FinestraGiorni finestraBiennio(std::time_t adesso) {
    FinestraGiorni finestra;
    finestra.inizio = inizioGiorno(aggiungiAnni(adesso, -2));
    // A start of -1 is carried over to the end, so a failed window cannot look open-ended.
    finestra.fine = finestra.inizio == -1 ? -1 : std::numeric_limits<std::time_t>::max();
    return finestra;
}
