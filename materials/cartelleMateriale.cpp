/*
 * Holds the batch handling that material records share: choosing the batches still in stock,
 * collecting their certificate names, and turning the list into XML children and back.
 */
#include "materials/cartelleMateriale.h"

#include "materials/Lotto.h"

namespace magazzino {

std::vector<Lotto*> lottiDisponibili(const std::vector<Lotto*>& lotti) {
    std::vector<Lotto*> disponibili;
    for (Lotto* lotto : lotti)
        if (!lotto->esaurito) disponibili.push_back(lotto);
    return disponibili;
}

std::vector<std::string> nomiCertificati(const std::vector<Lotto*>& lotti) {
    std::vector<std::string> nomi;
    for (const Lotto* lotto : lotti)
        nomi.insert(nomi.end(), lotto->certColata.begin(), lotto->certColata.end());
    return nomi;
}

void scriviLotti(XMLNode materiale, const std::vector<Lotto*>& lotti) {
    // The old children go first, otherwise each save would add the batches once more.
    materiale.deleteChildNodes("lotto");
    for (const Lotto* lotto : lotti) lotto->salvaXML(materiale.addChild("lotto"));
}

void leggiLotti(const XMLNode& materiale, std::vector<Lotto*>& lotti,
                std::vector<std::string>* rifiutati) {
    const int n = materiale.nChildNode("lotto");
    for (int i = 0; i < n; ++i) {
        // Ownership passes to the caller's list, which is appended to, so a reload has to free and
        // clear it beforehand.
        Lotto* lotto = new Lotto();
        lotto->caricaXML(materiale.getChildNode("lotto", i), rifiutati);
        lotti.push_back(lotto);
    }
}

}  // namespace magazzino
