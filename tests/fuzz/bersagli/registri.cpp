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
    std::size_t letti = 0;
    const auto conta = [&letti](const std::unique_ptr<Fornitore>& f) {
        if (f) letti += 1 + f->wpsForniti.size() + f->specifiche.size() + f->documentiScansionati.size();
    };
    for (int i = 0; i < fornitori.getNumeroFornitori(); ++i) conta(fornitori.caricaFornitore(i));
    for (int i = 0; i < fornitori.getNumeroEliminati(); ++i) conta(fornitori.caricaEliminato(i));
    fuzz::contaLetti(letti);
}

BERSAGLIO_FUZZ(strumenti) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/" + ListaStrumenti::file, dati);
    ListaStrumenti& strumenti = *totale->listaStrumenti;
    strumenti.caricaXML();
    std::size_t letti = 0;
    for (int i = 0; i < strumenti.getNumeroStrumenti(); ++i)
        if (const auto s = strumenti.caricaStrumento(i))
            letti += 1 + s->registrazioniTarature.size() + s->registrazioniManutenzioni.size();
    fuzz::contaLetti(letti);
}
