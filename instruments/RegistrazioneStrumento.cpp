/*
 * Finds the employee behind an operator Id, preferring live employees to deleted ones.
 * trovaOperatore searches the lists for a single Id, while IndiceOperatori gathers both lists once
 * for many lookups. The index holds plain pointers and does not follow later changes to the lists,
 * so it should not outlive the work it was built for.
 */
#include "instruments/RegistrazioneStrumento.h"

#include "core/classTotale.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"

// The linked employee's Id wins; the stored idOperatore answers only when there is no link.
std::string RegistrazioneStrumento::getIdOperatore() const {
    return operatore != nullptr ? operatore->getId() : idOperatore;
}

Dipendente* trovaOperatore(classTotale* totale, const std::string& id) {
    if (totale == nullptr || totale->listaDipendenti == nullptr) return nullptr;
    Dipendente* vivo = totale->listaDipendenti->trovaPerId(id);
    return vivo != nullptr ? vivo : totale->listaDipendenti->trovaEliminatoPerId(id);
}

IndiceOperatori::IndiceOperatori(classTotale* totale) {
    if (totale == nullptr || totale->listaDipendenti == nullptr) return;
    const ListaDipendenti& lista = *totale->listaDipendenti;
    // The first entry of an Id wins, and a live employee before a deleted one.
    for (Dipendente* d : lista.dipendenti) perId.emplace(d->getId(), d);
    for (Dipendente* d : lista.eliminati) perId.emplace(d->getId(), d);
}

Dipendente* IndiceOperatori::trova(const std::string& id) const {
    const auto trovato = perId.find(id);
    return trovato != perId.end() ? trovato->second : nullptr;
}
