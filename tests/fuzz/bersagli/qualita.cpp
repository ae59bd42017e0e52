// The quality registers: non-conformities and actions by year.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "quality/Azione.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"

BERSAGLIO_FUZZ(nonConformita) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/2014/NC.xml", dati);
    ListaNC& registro = *totale->listaNC;
    registro.caricaXML();
    std::vector<std::string> ids;
    for (int anno = 0; anno < registro.getNumeroAnni(); ++anno)
        for (int i = 0; i < registro.contaNC(anno); ++i) {
            registro.caricaNC(anno, i);
            ids.push_back(registro.getId(anno, i));
        }
    registro.caricaNCPerId(ids);
}

BERSAGLIO_FUZZ(azioni) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/2014/ListaAzioni.xml", dati);
    ListaAzioni& registro = *totale->listaAzioni;
    registro.caricaXML();
    for (int anno = 0; anno < registro.getNumeroAnni(); ++anno)
        for (int i = 0; i < registro.contaAzioni(anno); ++i) registro.caricaAzione(anno, i);
}
