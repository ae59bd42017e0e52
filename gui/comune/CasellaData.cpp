#include "gui/comune/CasellaData.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "platform/ui/CasellaTesto.h"

std::string testoCasellaData(std::time_t data) { return dataInStringa(data, false, true); }

EsitoData esitoCasellaData(std::time_t memorizzata, const std::string& testo, std::time_t& nuova) {
    if (testo == testoCasellaData(memorizzata)) return EsitoData::invariata;
    if (testo.empty()) {
        nuova = -1;
        return EsitoData::accettata;
    }
    if (!eDataValida(testo)) return EsitoData::rifiutata;
    const std::time_t data = stringaInData(testo);
    if (data == -1) return EsitoData::rifiutata;
    nuova = data;
    return EsitoData::accettata;
}

DataLetta leggiCasellaData(ui::CasellaTesto& casella, std::time_t registrata, classTotale& totale,
                           const std::string& chiaveErrore) {
    DataLetta letta;
    letta.data = registrata;
    letta.esito = esitoCasellaData(registrata, casella.testo(), letta.data);
    switch (letta.esito) {
    case EsitoData::invariata: break;
    case EsitoData::accettata: casella.impostaTesto(testoCasellaData(letta.data)); break;
    case EsitoData::rifiutata: rifiutaCasellaData(casella, registrata, totale, chiaveErrore); break;
    }
    return letta;
}

void rifiutaCasellaData(ui::CasellaTesto& casella, std::time_t registrata, classTotale& totale,
                        const std::string& chiaveErrore) {
    casella.impostaTesto(testoCasellaData(registrata));
    if (totale.gestoreMessaggi == nullptr) return;
    const std::string testo = totale.gestoreLingua != nullptr ? totale.gestoreLingua->traduci(chiaveErrore) : chiaveErrore;
    gestoreMessaggi& coda = *totale.gestoreMessaggi;
    // Two boxes of one row refused by one command say it once.
    for (std::size_t i = 0; i < coda.numeroMessaggi(); ++i)
        if (coda.getTesto(i) == testo && coda.getTipo(i) == gestoreMessaggi::ERRORE) return;
    coda.aggiungiMessaggio(testo, "Errore", gestoreMessaggi::ERRORE);
}
