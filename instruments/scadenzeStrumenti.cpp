/*
 * Works out when an instrument's next calibration and maintenance fall due and turns the owed ones
 * into text lines. righeScadenze asks scadenzeDovute, which drops disposed instruments and tests
 * each next date against the end of the warning window. Throughout, -1 means no date.
 */
#include "instruments/scadenzeStrumenti.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "instruments/Strumento.h"

namespace {

const std::int64_t secondiGiorno = 86400;

void aggiungiRiga(std::vector<std::string>& righe, const Strumento& strumento, std::time_t scadenza,
                  const char* chiave) {
    // Lets righeScadenze pass on both dates unchecked: one that is not owed adds no line.
    if (scadenza == -1) return;
    righe.push_back(dataInStringa(scadenza, false, true) + " - " +
                    listaRecord::traduci(strumento.totale(), chiave) + " \"" + strumento.nome +
                    "\" ");
}

}  // namespace

std::time_t prossimaTaratura(const Strumento& strumento) {
    if (strumento.frequenzaTaratura <= 0) return -1;
    return aggiungiMesi(strumento.getUltimaTaratura(), strumento.frequenzaTaratura);
}

std::time_t prossimaManutenzione(const Strumento& strumento) {
    if (strumento.frequenzaManutenzione <= 0) return -1;
    return aggiungiMesi(strumento.getUltimaManutenzione(), strumento.frequenzaManutenzione);
}

bool scadenzaEntro(std::time_t scadenza, std::time_t fine) {
    // Both moments may fall on the same day at different hours: a deadline at 15:00 still counts
    // when fine is 09:00 that day. An unset end makes nothing due.
    return scadenza > 0 && fine != -1 && scadenza <= fineGiorno(fine);
}

bool eliminatoEntro(const Strumento& strumento, std::time_t adesso) {
    const std::time_t eliminazione = strumento.getDataEliminazione();
    return eliminazione != -1 && adesso != -1 && eliminazione <= fineGiorno(adesso);
}

ScadenzeDovute scadenzeDovute(const Strumento& strumento, std::time_t adesso, std::time_t fine) {
    ScadenzeDovute dovute;
    // Disposal is judged by today, not by the end of the window, so an instrument to be disposed
    // of next week still owes its dates.
    if (eliminatoEntro(strumento, adesso)) return dovute;
    const std::time_t taratura = prossimaTaratura(strumento);
    const std::time_t manutenzione = prossimaManutenzione(strumento);
    if (scadenzaEntro(taratura, fine)) dovute.taratura = taratura;
    if (scadenzaEntro(manutenzione, fine)) dovute.manutenzione = manutenzione;
    return dovute;
}

std::int64_t periodoEmergenze(const classTotale& totale) {
    if (!totale.esisteImpostazione("periodoEmergenze")) return 7 * secondiGiorno;
    // A setting of "10" gives 864000 seconds; the 64-bit constant keeps the product from being
    // computed in int.
    return stringaInIntero(totale.getImpostazione("periodoEmergenze").valore) * secondiGiorno;
}

std::vector<std::string> righeScadenze(const Strumento& strumento, std::time_t adesso,
                                       std::int64_t periodo) {
    std::vector<std::string> righe;
    const ScadenzeDovute dovute = scadenzeDovute(strumento, adesso, static_cast<std::time_t>(adesso + periodo));
    aggiungiRiga(righe, strumento, dovute.taratura, "SCADE_TARAT_STRUM");
    aggiungiRiga(righe, strumento, dovute.manutenzione, "SCADE_MANUT_STRUM");
    return righe;
}
