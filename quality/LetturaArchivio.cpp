/*
 * Caches parsed files and, built on them, indexes of relation pairs, so that repeated lookups in
 * one pass cost no further parsing.
 */
#include "quality/LetturaArchivio.h"

#include "core/classTotale.h"
#include "core/gestoreXML.h"

XMLNode LetturaArchivio::radice(const std::string& file, const std::string& nomeRadice) {
    const auto trovato = alberi.find(file);
    if (trovato != alberi.end()) return trovato->second;
    XMLNode letto;
    if (totale != nullptr && totale->gestoreXML != nullptr)
        letto = totale->gestoreXML->caricaXML(true, file, nomeRadice);
    // A failed load is stored too, as an empty node, so the file is not tried again in this pass.
    alberi.emplace(file, letto);
    return letto;
}

const std::vector<std::string>& LetturaArchivio::relazioni(const std::string& file,
                                                           const std::string& elemento,
                                                           const std::string& id,
                                                           const std::string& partner) {
    // The direction is part of the key: looking up "nc" by "azione" and "azione" by "nc" in one
    // file builds two indexes.
    const std::string chiave = file + '\n' + elemento + '\n' + partner;
    auto indice = indici.find(chiave);
    if (indice == indici.end()) {
        Indice nuovo;
        const XMLNode r = radice(file, "Relazioni");
        for (XMLNode rel = r.getChildNode("relazione"); !rel.isEmpty();
             rel = rel.getNextSibling("relazione")) {
            std::string proprio, altro;
            if (rel.getChildText(elemento, proprio) && rel.getChildText(partner, altro))
                nuovo[proprio].push_back(altro);
        }
        indice = indici.emplace(chiave, std::move(nuovo)).first;
    }
    const auto voce = indice->second.find(id);
    // The reference stays valid as long as this object, because a finished index is not changed
    // and map entries do not move.
    return voce == indice->second.end() ? nessuna : voce->second;
}
