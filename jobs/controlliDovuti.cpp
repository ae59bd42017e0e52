#include "jobs/controlliDovuti.h"

#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "procedures/Controllo.h"
#include "procedures/WPS.h"

#include <algorithm>

namespace {

const int tipoVisivo = 0;

}  // namespace

const std::vector<std::unique_ptr<Controllo>>* pianoDelGruppo(const ListaGiunti& gruppo) {
    const Giunto* primo = gruppo.elemento(0);
    if (primo == nullptr || primo->getWps() == nullptr) return nullptr;
    return primo->getWps()->piano(primo->getClasseEsecuzione());
}

int giuntiDaContare(const Controllo& voce, const ListaGiunti& gruppo) {
    const int totale = static_cast<int>(gruppo.dimensione());
    const int saldati = totale - static_cast<int>(gruppo.contaNonSaldati());
    return totale - std::max(0, std::min(saldati, voce.giuntiFatti));
}

int controlliRichiestiPerVoce(const Controllo& voce, const ListaGiunti& gruppo) {
    return voce.controlliRichiesti(giuntiDaContare(voce, gruppo));
}

int controlliCNDRichiesti(const ListaGiunti& gruppo) {
    const auto* piano = pianoDelGruppo(gruppo);
    if (piano == nullptr) return 0;
    int dovuti = 0;
    for (const auto& voce : *piano)
        if (voce->tipoControllo != tipoVisivo) dovuti += controlliRichiestiPerVoce(*voce, gruppo);
    return dovuti;
}
