// The quality registers: non-conformities and actions by year.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "quality/Azione.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "quality/StoricoRipianificazione.h"

BERSAGLIO_FUZZ(nonConformita) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/2014/NC.xml", dati);
    ListaNC& registro = *totale->listaNC;
    registro.caricaXML();
    std::vector<std::string> ids;
    std::size_t letti = 0;
    // Walks each year the register lists, not just the 2014 file written above.
    for (int anno = 0; anno < registro.getNumeroAnni(); ++anno)
        for (int i = 0; i < registro.contaNC(anno); ++i) {
            // A record that loads counts one plus its history: two entries give 3. One that fails
            // to load adds nothing, yet its Id is still collected.
            if (const auto nc = registro.caricaNC(anno, i)) letti += 1 + nc->storico->numeroVoci();
            ids.push_back(registro.getId(anno, i));
        }
    // Asks for the same records again, this time by Id in one call, with repeated Ids left in.
    registro.caricaNCPerId(ids);
    fuzz::contaLetti(letti);
}

BERSAGLIO_FUZZ(azioni) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/2014/ListaAzioni.xml", dati);
    ListaAzioni& registro = *totale->listaAzioni;
    registro.caricaXML();
    std::size_t letti = 0;
    // An action counts one plus both of its histories: with 1 and 2 entries it gives 4.
    for (int anno = 0; anno < registro.getNumeroAnni(); ++anno)
        for (int i = 0; i < registro.contaAzioni(anno); ++i)
            if (const auto azione = registro.caricaAzione(anno, i))
                letti += 1 + azione->risoluzione_quando->numeroVoci() + azione->efficacia_quando->numeroVoci();
    fuzz::contaLetti(letti);
}
