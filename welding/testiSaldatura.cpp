/*
 * Reaches the translator through the global totale, testing both pointers before the call.
 */
#include "welding/testiSaldatura.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"

std::string traduciChiave(const std::string& chiave) {
    if (totale == nullptr || totale->gestoreLingua == nullptr) return chiave;
    return totale->gestoreLingua->traduci(chiave);
}
