/*
 * Replaces the links of given records in a relation file and builds the record-to-employee links
 * to put there. Old links are removed and new ones added in the same loaded tree, then saved once,
 * so a failed load leaves the file unwritten. The void overload turns a failure into a path for
 * the caller's list.
 */
#include "quality/relazioni.h"

#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"

#include <algorithm>

bool sostituisciRelazioni(classTotale* totale, const std::string& file, const std::string& elemento,
                          const std::vector<std::string>& ids, const std::vector<Relazione>& nuove) {
    if (totale == nullptr || totale->gestoreXML == nullptr) return false;
    gestoreXML& xml = *totale->gestoreXML;
    XMLNode radice = xml.caricaXML(true, file, "Relazioni");
    if (radice.isEmpty()) return false;

    XMLNode rel = radice.getChildNode("relazione");
    while (!rel.isEmpty()) {
        // The next sibling is fetched first, because the current node may be deleted below.
        XMLNode successiva = rel.getNextSibling("relazione");
        std::string proprio;
        if (rel.getChildText(elemento, proprio) &&
            std::find(ids.begin(), ids.end(), proprio) != ids.end())
            rel.deleteNodeContent();
        rel = successiva;
    }
    // With an empty list this adds nothing, so the call simply removes the links of the given Ids.
    for (const Relazione& r : nuove) {
        XMLNode nuova = radice.addChild("relazione");
        nuova.addChild(r.primo).addText(r.idPrimo);
        nuova.addChild(r.secondo).addText(r.idSecondo);
    }
    return xml.salvaXML(true, file, radice);
}

void sostituisciRelazioni(classTotale* totale, const std::string& file, const std::string& elemento,
                          const std::vector<std::string>& ids, const std::vector<Relazione>& nuove,
                          std::vector<std::string>& nonScritti) {
    if (sostituisciRelazioni(totale, file, elemento, ids, nuove)) return;
    // Without the XML manager no full path can be built, so the relative one is reported.
    nonScritti.push_back(totale != nullptr && totale->gestoreXML != nullptr
                             ? totale->gestoreXML->percorsoCompleto(true, file)
                             : file);
}

// Null entries are skipped, and the links follow the order of the list.
std::vector<Relazione> relazioniDipendenti(const std::string& elemento, const std::string& id,
                                           const ListaDipendenti& dipendenti) {
    std::vector<Relazione> persone;
    for (const Dipendente* d : dipendenti.dipendenti)
        if (d != nullptr) persone.push_back({elemento, id, "dipendente", d->getId()});
    return persone;
}
