// The supplier and instrument registers.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"

BERSAGLIO_FUZZ(fornitori) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/" + ListaFornitori::fileVivi, dati);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/" + ListaFornitori::fileEliminati, dati);
    ListaFornitori& fornitori = *totale->listaFornitori;
    fornitori.caricaXML();
    for (int i = 0; i < fornitori.getNumeroFornitori(); ++i) fornitori.caricaFornitore(i);
    for (int i = 0; i < fornitori.getNumeroEliminati(); ++i) fornitori.caricaEliminato(i);
}

BERSAGLIO_FUZZ(strumenti) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/" + ListaStrumenti::file, dati);
    ListaStrumenti& strumenti = *totale->listaStrumenti;
    strumenti.caricaXML();
    for (int i = 0; i < strumenti.getNumeroStrumenti(); ++i) strumenti.caricaStrumento(i);
}
