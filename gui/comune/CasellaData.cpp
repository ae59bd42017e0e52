/*
 * Compares the text of a date box with the date its record holds and decides whether to keep,
 * replace, clear or refuse it. leggiCasellaData takes that decision from esitoCasellaData and
 * rewrites the box to match. Refusals go through rifiutaCasellaData, which restores the recorded
 * date and uses giornoInesistente to choose the message.
 */
#include "gui/comune/CasellaData.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "platform/ui/CasellaTesto.h"

std::string testoCasellaData(std::time_t data) { return dataInStringa(data, false, true); }

EsitoData esitoCasellaData(std::time_t memorizzata, const std::string& testo, std::time_t& nuova) {
    // Comparing text first keeps the stored time of day: for 5 March 2024, "05/03/2024" changes
    // nothing, while "5/3/2024" goes on to be parsed.
    if (testo == testoCasellaData(memorizzata)) return EsitoData::invariata;
    if (testo.empty()) {
        nuova = -1;
        return EsitoData::accettata;
    }
    if (!eDataValida(testo)) return EsitoData::rifiutata;
    const std::time_t data = stringaInData(testo);
    // -1 means no date, so accepting a failed conversion would erase the recorded one.
    if (data == -1) return EsitoData::rifiutata;
    nuova = data;
    return EsitoData::accettata;
}

bool giornoInesistente(const std::string& testo) {
    std::size_t inizio = 0;
    int valori[3] = {0, 0, 0};
    const std::size_t cifreMassime[3] = {2, 2, 4};
    for (int parte = 0; parte < 3; ++parte) {
        // The last part runs to the end of the text, so a third '/' falls inside it and fails the
        // digit test.
        const std::size_t fine = parte < 2 ? testo.find('/', inizio) : testo.size();
        // The length limit also keeps each number small, at most 9999, so the sum below cannot
        // overflow.
        if (fine == std::string::npos || fine == inizio || fine - inizio > cifreMassime[parte]) return false;
        for (std::size_t i = inizio; i < fine; ++i) {
            if (testo[i] < '0' || testo[i] > '9') return false;
            valori[parte] = valori[parte] * 10 + (testo[i] - '0');
        }
        inizio = fine + 1;
    }
    // A four-digit year the program takes: only the day and month are wrong.
    if (valori[2] < 1900) return false;
    return !eDataValida(testo);
}

namespace {

std::string traduci(const classTotale& totale, const std::string& chiave) {
    return totale.gestoreLingua != nullptr ? totale.gestoreLingua->traduci(chiave) : chiave;
}

}  // namespace

DataLetta leggiCasellaData(ui::CasellaTesto& casella, std::time_t registrata, classTotale& totale,
                           const std::string& chiaveErrore) {
    DataLetta letta;
    // esitoCasellaData writes its output only on acceptance; this start value covers the other two
    // outcomes.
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
    // Written as asked, but no day of the calendar: the form is not what
    // to correct.
    const std::string scritto = casella.testo();
    const std::string testo = giornoInesistente(scritto)
                                  ? traduci(totale, "GIORNO_INESISTENTE") + "\n" + scritto
                                  : traduci(totale, chiaveErrore);
    // Precedes the queue test, so the box is restored even when no message can be queued.
    casella.impostaTesto(testoCasellaData(registrata));
    if (totale.gestoreMessaggi == nullptr) return;
    gestoreMessaggi& coda = *totale.gestoreMessaggi;
    // Two boxes of one row refused by one command say it once.
    for (std::size_t i = 0; i < coda.numeroMessaggi(); ++i)
        if (coda.getTesto(i) == testo && coda.getTipo(i) == gestoreMessaggi::ERRORE) return;
    coda.aggiungiMessaggio(testo, "Errore", gestoreMessaggi::ERRORE);
}
