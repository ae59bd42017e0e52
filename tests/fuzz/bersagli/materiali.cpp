// The warehouse: gases, filler and base materials with their batches, and
// the reference catalogues.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/gestoreAnagrafiche.h"

namespace {

// A list's live and deleted files both get the input: the root name decides
// which of the two readers takes it further.
void scriviViviEliminati(const std::string& vivi, const std::string& eliminati,
                         const std::string& dati) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/" + vivi, dati);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/" + eliminati, dati);
}

}  // namespace

BERSAGLIO_FUZZ(gas) {
    scriviViviEliminati("Gas.itsl", "GasEliminati.itsl", dati);
    totale->listaGas->carica();
    totale->listaGas->prossimoId();
}

BERSAGLIO_FUZZ(materialiApporto) {
    scriviViviEliminati("MaterialiDApporto.itsl", "MaterialiDApportoEliminati.itsl", dati);
    totale->listaMatApp->carica();
    totale->listaMatApp->prossimoId();
}

BERSAGLIO_FUZZ(lottiVecchi) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/Lotti.itsl", dati);
    totale->listaMatApp->caricaLottiVecchi();
}

BERSAGLIO_FUZZ(materialiBase) {
    scriviViviEliminati("MaterialiBase.itsl", "MaterialiBaseEliminati.itsl", dati);
    totale->listaMatBase->carica();
    totale->listaMatBase->prossimoId();
}

BERSAGLIO_FUZZ(cataloghi) {
    const gestoreAnagrafiche& installati = *totale->gestoreAnagrafiche;
    fuzz::scrivi(installati.cartellaMatBase() + "/MaterialiBaseFUZZ.xml", dati);
    fuzz::scrivi(installati.cartellaMatApp() + "/MaterialiDApportoFUZZ.xml", dati);
    gestoreAnagrafiche letto(totale);
}
