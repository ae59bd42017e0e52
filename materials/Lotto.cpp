/*
 * Stores a batch as the attributes and certificate children of one element, and on reading keeps
 * only the certificate names that are plain file names.
 */
#include "materials/Lotto.h"

#include "core/utilitaFile.h"
#include "core/utilitaNumeri.h"
#include "materials/cartelleMateriale.h"

using namespace magazzino;

void Lotto::salvaXML(XMLNode lotto) const {
    lotto.addAttribute("codice", codice);
    lotto.addAttribute("ddt", ddt);
    lotto.addAttribute("indiceLegacy", interoInStringa(indiceLegacy));
    // Written only when true, because caricaXML looks at the attribute's presence alone: even "0"
    // would be read back as used up.
    if (esaurito) lotto.addAttribute("esaurito", "1");
    for (const std::string& nome : certColata) lotto.addChild("certColata").addText(nome);
}

void Lotto::caricaXML(const XMLNode& lotto, std::vector<std::string>* rifiutati) {
    if (lotto.isAttributeSet("ddt")) ddt = lotto.getAttribute("ddt");
    if (lotto.isAttributeSet("codice")) codice = lotto.getAttribute("codice");
    if (lotto.isAttributeSet("indiceLegacy"))
        indiceLegacy = stringaInIntero(lotto.getAttribute("indiceLegacy"));
    // Only its presence counts: older files wrote other values than "1".
    if (lotto.isAttributeSet("esaurito")) esaurito = true;
    const int n = lotto.nChildNode("certColata");
    for (int i = 0; i < n; ++i) {
        const XMLNode cert = lotto.getChildNode("certColata", i);
        if (cert.nText() == 0) continue;
        const std::string nome = cert.getText();
        if (nome.empty()) continue;
        // The name is joined to the material's folders: a name that could
        // leave them is not accepted.
        if (!eNomeSemplice(nome)) {
            // The rejected name is reported but does not enter certColata, so the next save no
            // longer writes it.
            if (rifiutati != nullptr) rifiutati->push_back(nome);
            continue;
        }
        certColata.push_back(nome);
    }
}
