#include "materials/cartelleMateriale.h"

#include "materials/Lotto.h"

namespace magazzino {

std::vector<Lotto*> lottiDisponibili(const std::vector<Lotto*>& lotti) {
    std::vector<Lotto*> disponibili;
    for (Lotto* lotto : lotti)
        if (!lotto->esaurito) disponibili.push_back(lotto);
    return disponibili;
}

void scriviLotti(XMLNode materiale, const std::vector<Lotto*>& lotti) {
    for (int i = materiale.nChildNode("lotto") - 1; i >= 0; --i)
        materiale.getChildNode("lotto", i).deleteNodeContent();
    for (const Lotto* lotto : lotti) lotto->salvaXML(materiale.addChild("lotto"));
}

void leggiLotti(const XMLNode& materiale, std::vector<Lotto*>& lotti,
                std::vector<std::string>* rifiutati) {
    const int n = materiale.nChildNode("lotto");
    for (int i = 0; i < n; ++i) {
        Lotto* lotto = new Lotto();
        lotto->caricaXML(materiale.getChildNode("lotto", i), rifiutati);
        lotti.push_back(lotto);
    }
}

void scriviFiglio(XMLNode elemento, const std::string& nome, const std::string& testo) {
    XMLNode figlio = elemento.getChildNode(nome);
    if (figlio.isEmpty()) figlio = elemento.addChild(nome);
    // An empty value leaves no empty text piece behind: the element is
    // written as <nome/>.
    if (testo.empty()) {
        while (figlio.nText() > 0) figlio.deleteText(0);
    } else {
        figlio.updateText(testo);
    }
}

bool leggiFiglio(const XMLNode& elemento, const std::string& nome, std::string& testo) {
    const XMLNode figlio = elemento.getChildNode(nome);
    if (figlio.nText() == 0) return false;
    testo = figlio.getText();
    return true;
}

void rimuoviFiglio(XMLNode elemento, const std::string& nome) {
    XMLNode figlio = elemento.getChildNode(nome);
    if (!figlio.isEmpty()) figlio.deleteNodeContent();
}

}  // namespace magazzino
