#include "reports/periodoReport.h"

#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"

namespace {

std::time_t allOra(std::time_t istante, int ore, int minuti, int secondi) {
    if (istante == -1) return -1;
    std::tm t{};
    if (localtime_r(&istante, &t) == nullptr) return -1;
    t.tm_hour = ore;
    t.tm_min = minuti;
    t.tm_sec = secondi;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace

std::time_t inizioGiorno(std::time_t istante) { return allOra(istante, 0, 0, 0); }

std::time_t fineGiorno(std::time_t istante) { return allOra(istante, 23, 59, 59); }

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
    finestra.fine = finestra.inizio == -1 ? -1 : std::numeric_limits<std::time_t>::max();
    return finestra;
}
