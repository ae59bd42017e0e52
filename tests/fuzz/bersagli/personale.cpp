// Staff: employees, training events by year, the organisation chart.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "personnel/Organigramma.h"

BERSAGLIO_FUZZ(dipendenti) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/Dipendenti.xml", dati);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/DipendentiEliminati.xml", dati);
    totale->listaDipendenti->carica();
}

BERSAGLIO_FUZZ(eventiFormativi) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/2014/EventiFormativi.xml", dati);
    ListaEventiFormativi& eventi = *totale->listaEventiFormativi;
    eventi.carica();
    for (int anno = 0; anno < eventi.getNumeroAnni(); ++anno)
        for (int i = 0; i < eventi.getNumeroEventi(anno); ++i) eventi.caricaEvento(anno, i);
}

BERSAGLIO_FUZZ(organigramma) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/Organigramma.xml", dati);
    totale->organigramma->carica();
}
