#include "files/verificaCartelle.h"

#include "core/utilitaFili.h"
#include "platform/os/Sistema.h"

#include <algorithm>
#include <vector>

namespace verificaCartelle {

std::string primaNonUsabile(const std::string& cartella) {
    // The rights first, then one listing, which tells a folder that is
    // missing, is no folder, or cannot be read to its end.
    if (!os::percorsoFedele(cartella) || !os::cartellaAccessibile(cartella)) return cartella;
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    if (os::elencaCartella(cartella, voci, os::QualiVoci::soloCartelle, &aperta) != 0 || !aperta) return cartella;
    // One level down is where the lists read their files (dati/Archivio,
    // ZuvidiVA/WPS, ...); deeper folders are each read by the list that
    // owns them, which tells a missing file from one it cannot reach.
    // A name the program's texts cannot hold reads as missing: the program
    // never reaches such a folder, and it stops nothing.
    // The folder of every job lies one level down in ReportCommesse: each
    // is asked once, for the rights to list it and enter it, and looked at
    // in full only when they are missing.
    std::vector<char> negata(voci.size(), 0);
    perOgniInParallelo(voci.size(), 4, 256, [&](std::size_t i) {
        negata[i] = !os::cartellaAccessibile(cartella + "/" + voci[i].nome);
    });
    for (std::size_t i = 0; i < voci.size(); ++i) {
        if (!negata[i]) continue;
        const std::string sotto = cartella + "/" + voci[i].nome;
        if (!os::cartellaLeggibile(sotto) && !os::eMancante(os::ultimoErrore())) return sotto;
    }
    return "";
}

std::vector<std::string> anniNonCartelle(const std::string& archivio) {
    std::vector<os::VoceCartella> voci;
    os::elencaCartella(archivio, voci);
    std::vector<std::string> anni;
    for (const os::VoceCartella& v : voci)
        if (!v.cartella && v.nome.size() == 4 &&
            std::all_of(v.nome.begin(), v.nome.end(), [](char c) { return c >= '0' && c <= '9'; }))
            anni.push_back(archivio + "/" + v.nome);
    return anni;
}

}  // namespace verificaCartelle
