// The XML node layer: every record file goes through it.

#include "Bersagli.h"

#include "platform/xml/XMLNode.h"

namespace {

// Walks the whole tree the way the record readers do, and writes it back.
void percorri(const XMLNode& nodo) {
    std::vector<XMLNode> daVedere{nodo};
    while (!daVedere.empty()) {
        const XMLNode n = daVedere.back();
        daVedere.pop_back();
        for (int i = 0; i < n.nAttribute(); ++i) n.getAttribute(n.getAttributeName(i));
        for (int i = 0; i < n.nText(); ++i) n.getText(i);
        FigliXML figli(n);
        for (int i = 0; i < n.nChildNode(); ++i) {
            const XMLNode figlio = n.getChildNode(i);
            std::string testo;
            figli.getChildText(figlio.getName(), testo);
            n.getChildNodes(figlio.getName());
            figlio.getNextSibling(figlio.getName());
            daVedere.push_back(figlio);
        }
    }
    std::string scritto;
    if (nodo.fileContent(scritto)) XMLNode::parseString(scritto, nodo.getName());
}

}  // namespace

BERSAGLIO_FUZZ(nodoXML) {
    const std::string percorso = fuzz::cartellaDati() + "/fuzz.xml";
    fuzz::scrivi(percorso, dati);
    try {
        percorri(XMLNode::openFileHelper(percorso, "Impostazioni"));
    } catch (const XMLError&) {
    }
}
