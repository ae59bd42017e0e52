// Staff: employees, training events by year, the organisation chart.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"

namespace {

// The functions of the chart under the node, and the employees they link.
std::size_t nodiELegami(const NodoOrganigramma& nodo) {
    std::size_t n = 0;
    if (const Funzione* funzione = nodo.getFunzione())
        n += 1 + funzione->dipendenti->getNumero();
    for (int i = 0; i < nodo.getNumeroFigli(); ++i) n += nodiELegami(*nodo.getFiglio(i));
    return n;
}

}  // namespace

BERSAGLIO_FUZZ(dipendenti) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/Dipendenti.xml", dati);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/DipendentiEliminati.xml", dati);
    // The company list keeps every employee it ever read, for the records
    // that point at them: the input is read by a list of the target's own.
    ListaDipendenti lista(totale, true);
    lista.carica();
    std::size_t letti = 0;
    for (const auto* elenco : {&lista.dipendenti, &lista.eliminati})
        for (const Dipendente* d : *elenco)
            letti += 1 + d->qualifiche.size() + d->idVisitaOculistica.size();
    fuzz::contaLetti(letti);
}

BERSAGLIO_FUZZ(eventiFormativi) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/2014/EventiFormativi.xml", dati);
    ListaEventiFormativi& eventi = *totale->listaEventiFormativi;
    eventi.carica();
    std::size_t letti = 0;
    for (int anno = 0; anno < eventi.getNumeroAnni(); ++anno)
        for (int i = 0; i < eventi.getNumeroEventi(anno); ++i)
            if (const auto evento = eventi.caricaEvento(anno, i))
                letti += 1 + evento->partecipanti->getNumero();
    fuzz::contaLetti(letti);
}

BERSAGLIO_FUZZ(organigramma) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/Organigramma.xml", dati);
    totale->organigramma->carica();
    fuzz::contaLetti(nodiELegami(*totale->organigramma->getRadice()));
}
