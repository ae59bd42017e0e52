// Welding procedures: the WPQR catalogue, the WPS list and the WPSs'
// control history.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"

namespace {

// The lists keep every record they ever read, for the windows and joints
// that still point at them: each input is read by lists of the target's own,
// freed with all they read.

// The WPSs read, with their passes and the records of their NDT plans.
std::size_t wpsLette(const ListaWPS& lista) {
    std::size_t n = 0;
    for (const auto* elenco : {&lista.wps, &lista.wpsEliminate})
        for (const WPS* w : *elenco) {
            n += 1 + w->passate.size();
            for (int classe = 1; classe <= 4; ++classe) n += w->piano(classe)->size();
        }
    return n;
}

// The program's WPQR list replaced by another while it lives.
class ConListaWpqr {
public:
    explicit ConListaWpqr(ListaWpqr& propria) : vera(totale->listaWpqr) { totale->listaWpqr = &propria; }
    ~ConListaWpqr() { totale->listaWpqr = vera; }
    ConListaWpqr(const ConListaWpqr&) = delete;
    ConListaWpqr& operator=(const ConListaWpqr&) = delete;

private:
    ListaWpqr* vera;
};

}  // namespace

BERSAGLIO_FUZZ(wpqr) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/WPQR.xml", dati);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/WPQREliminate.xml", dati);
    ListaWpqr wpqr(totale);
    wpqr.caricaXML();
    std::size_t lette = 0;
    for (const auto* elenco : {&wpqr.wpqr, &wpqr.wpqrEliminate})
        for (const WPQR* w : *elenco) lette += 1 + w->passate.size();
    fuzz::contaLetti(lette);
    // The WPSs cite the WPQRs that cover them: the fixture's WPSs are read
    // against the new list.
    const ConListaWpqr conPropria(wpqr);
    ListaWPS wps(totale);
    wps.caricaXML();
}

BERSAGLIO_FUZZ(wps) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/WPS.xml", dati);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/WPSEliminate.xml", dati);
    ListaWPS lista(totale);
    lista.caricaXML();
    fuzz::contaLetti(wpsLette(lista));
}

BERSAGLIO_FUZZ(storicoControlli) {
    // Applied to the fixture's WPSs; read again from their history after
    // each input (the target restores the file).
    fuzz::scrivi(fuzz::cartellaArchivio() + "/storicoControlliWPS.xml", dati);
    ListaWPS& lista = *totale->listaWPS;
    lista.leggiStoricoControlli();
    std::size_t contati = 0;
    for (const WPS* w : lista.wps)
        for (int classe = 1; classe <= 4; ++classe)
            for (const auto& c : *w->piano(classe))
                if (c->giuntiFatti != 0 || c->controlliFatti != 0) ++contati;
    fuzz::contaLetti(contati);
}
