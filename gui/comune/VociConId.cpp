/*
 * Pairs the names offered in a drop-down with the Ids behind them, so that a choice is read and
 * restored by Id. idScelto turns the selected position into an Id, and voceDiId turns an Id back
 * into a position.
 */
#include "gui/comune/VociConId.h"

#include "platform/ui/ElencoDiscesa.h"
#include "suppliers/ListaFornitori.h"

#include <utility>

VociConId vociFornitori(const ListaFornitori* fornitori) {
    VociConId voci;
    // The null test stands in the loop condition, ahead of the call on the pointer.
    for (int i = 0; fornitori != nullptr && i < fornitori->getNumeroFornitori(); ++i) {
        voci.nomi.push_back(fornitori->getNomeFornitore(i));
        voci.id.push_back(fornitori->getIdFornitore(i));
    }
    return voci;
}

int voceDiId(const VociConId& voci, const std::string& id) {
    int voce = -1;
    if (id.empty()) return voce;
    // The scan runs to the end: with Ids A, B, A, looking for A gives 2.
    for (std::size_t i = 0; i < voci.id.size(); ++i)
        if (voci.id[i] == id) voce = static_cast<int>(i);
    return voce;
}

std::string idDellaVoce(const VociConId& voci, int voce) {
    return voce >= 0 && static_cast<std::size_t>(voce) < voci.id.size() ? voci.id[static_cast<std::size_t>(voce)]
                                                                       : std::string();
}

std::string idScelto(const ui::ElencoDiscesa* elenco, const VociConId& voci) {
    return idDellaVoce(voci, elenco->selezionato());
}

void riempiConId(ui::ElencoDiscesa* elenco, VociConId& voci, VociConId nuove) {
    voci = std::move(nuove);
    elenco->svuota();
    for (const std::string& nome : voci.nomi) elenco->aggiungi(nome);
}

void rinnovaConId(ui::ElencoDiscesa* elenco, VociConId& voci, VociConId nuove) {
    // Read first, since riempiConId overwrites the Ids.
    const std::string scelto = idScelto(elenco, voci);
    riempiConId(elenco, voci, std::move(nuove));
    elenco->seleziona(voceDiId(voci, scelto));
}
