#include "instruments/RegistrazioneStrumento.h"

#include "core/classTotale.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"

std::string RegistrazioneStrumento::getIdOperatore() const {
    return operatore != nullptr ? operatore->getId() : idOperatore;
}

Dipendente* trovaOperatore(classTotale* totale, const std::string& id) {
    if (totale == nullptr || totale->listaDipendenti == nullptr) return nullptr;
    Dipendente* vivo = totale->listaDipendenti->trovaPerId(id);
    return vivo != nullptr ? vivo : totale->listaDipendenti->trovaEliminatoPerId(id);
}
