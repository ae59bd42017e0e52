// Welding procedures: the WPQR catalogue, the WPS list and the WPSs'
// control history.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"

BERSAGLIO_FUZZ(wpqr) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/WPQR.xml", dati);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/WPQREliminate.xml", dati);
    totale->listaWpqr->caricaXML();
    // The WPSs hold the WPQRs that cover them: they follow the new list.
    totale->listaWPS->caricaXML();
}

BERSAGLIO_FUZZ(wps) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/WPS.xml", dati);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/WPSEliminate.xml", dati);
    totale->listaWPS->caricaXML();
}

BERSAGLIO_FUZZ(storicoControlli) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/storicoControlliWPS.xml", dati);
    totale->listaWPS->leggiStoricoControlli();
}
