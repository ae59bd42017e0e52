#include "files/verificaCartelle.h"

#include "platform/os/Sistema.h"

#include <vector>

namespace verificaCartelle {

std::string primaNonUsabile(const std::string& cartella) {
    if (!os::percorsoFedele(cartella) || !os::cartellaLeggibile(cartella)) return cartella;
    std::vector<os::VoceCartella> voci;
    bool aperta = false;
    if (os::elencaCartella(cartella, voci, os::QualiVoci::soloCartelle, &aperta) != 0 || !aperta) return cartella;
    // One level down is where the lists read their files (dati/Archivio,
    // ZuvidiVA/WPS, ...); deeper folders are each read by the list that
    // owns them, which tells a missing file from one it cannot reach.
    // A name the program's texts cannot hold reads as missing: the program
    // never reaches such a folder, and it stops nothing.
    for (const os::VoceCartella& voce : voci) {
        const std::string sotto = cartella + "/" + voce.nome;
        if (!os::cartellaLeggibile(sotto) && !os::eMancante(os::ultimoErrore())) return sotto;
    }
    return "";
}

}  // namespace verificaCartelle
