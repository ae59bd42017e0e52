// The supplier and instrument registers.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"

BERSAGLIO_FUZZ(fornitori) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/" + ListaFornitori::fileVivi, dati);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/" + ListaFornitori::fileEliminati, dati);
    // The register reads one supplier at a time, from the file as it is
    // then; reading every one in turn here keeps the two files parsed once,
    // with the list, or a large input would be parsed once for each
    // supplier it holds.
    const LettureConservate unaLettura(*totale->gestoreXML,
                                       {ListaFornitori::fileVivi, ListaFornitori::fileEliminati});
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
