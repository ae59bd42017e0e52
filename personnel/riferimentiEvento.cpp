/*
 * Builds provisional Ids from a run-wide counter and recognises them by their first byte alone.
 */
#include "personnel/riferimentiEvento.h"

#include "core/utilitaNumeri.h"

namespace {
const char marcaProvvisoria = '\x01';
}

std::string nuovoRiferimentoProvvisorio() {
    static int contatore = 0;
    // Counts before use, so the first Id takes number 1.
    return std::string(1, marcaProvvisoria) + "evento" + interoInStringa(++contatore);
}

bool eRiferimentoProvvisorio(const std::string& id) {
    return !id.empty() && id[0] == marcaProvvisoria;
}
