#include "instruments/scadenzeStrumenti.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "instruments/Strumento.h"

namespace {

const std::int64_t secondiGiorno = 86400;

void aggiungiRiga(std::vector<std::string>& righe, const Strumento& strumento,
                  std::time_t scadenza, std::time_t adesso, std::int64_t periodo,
                  const char* chiave) {
    if (scadenza <= 0 || static_cast<std::int64_t>(scadenza) > adesso + periodo) return;
    righe.push_back(dataInStringa(scadenza, false, true) + " - " +
                    listaRecord::traduci(strumento.totale(), chiave) + " \"" + strumento.nome +
                    "\" ");
}

}  // namespace

std::time_t prossimaTaratura(const Strumento& strumento) {
    return aggiungiMesi(strumento.getUltimaTaratura(), strumento.frequenzaTaratura);
}

std::time_t prossimaManutenzione(const Strumento& strumento) {
    return aggiungiMesi(strumento.getUltimaManutenzione(), strumento.frequenzaManutenzione);
}

std::int64_t periodoEmergenze(const classTotale& totale) {
    if (!totale.esisteImpostazione("periodoEmergenze")) return 7 * secondiGiorno;
    return stringaInIntero(totale.getImpostazione("periodoEmergenze").valore) * secondiGiorno;
}

std::vector<std::string> righeScadenze(const Strumento& strumento, std::time_t adesso,
                                       std::int64_t periodo) {
    std::vector<std::string> righe;
    aggiungiRiga(righe, strumento, prossimaTaratura(strumento), adesso, periodo,
                 "SCADE_TARAT_STRUM");
    aggiungiRiga(righe, strumento, prossimaManutenzione(strumento), adesso, periodo,
                 "SCADE_MANUT_STRUM");
    return righe;
}
