/*
 * Holds a date's changes as three parallel vectors and moves them to and from XML. aggiungi is the
 * one place here that extends them, and caricaXML goes through it too, so their lengths stay
 * equal.
 */
#include "quality/StoricoRipianificazione.h"

#include "core/dataDaFile.h"
#include "core/utilitaDate.h"

namespace {

void aggiungiFiglio(XMLNode padre, const std::string& nome, const std::string& testo) {
    XMLNode figlio = padre.addChild(nome);
    // An empty text still leaves its child element in place, just without content.
    if (!testo.empty()) figlio.addText(testo);
}

}  // namespace

void StoricoRipianificazione::aggiungi(std::time_t registrazione, std::time_t inserita,
                                       const std::string& testo) {
    dataRegistrazione.push_back(registrazione);
    dataInserita.push_back(inserita);
    nota.push_back(testo);
}

std::time_t StoricoRipianificazione::dataCorrente() const {
    return dataInserita.empty() ? -1 : dataInserita.back();
}

void StoricoRipianificazione::salvaXML(XMLNode elemento, const std::string& nome) const {
    // Deleting from the last index down keeps the lower indices valid while children disappear.
    for (int i = elemento.nChildNode(nome) - 1; i >= 0; --i)
        elemento.getChildNode(nome, i).deleteNodeContent();
    for (std::size_t i = 0; i < numeroVoci(); ++i) {
        XMLNode voce = elemento.addChild(nome);
        aggiungiFiglio(voce, "dataRegistrazione", dataInStringa(dataRegistrazione[i]));
        aggiungiFiglio(voce, "dataInserita", dataInStringa(dataInserita[i]));
        aggiungiFiglio(voce, "nota", nota[i]);
    }
}

// Existing entries are kept, so loading into a history that already has some adds to them; start
// from an empty one to mirror the file.
void StoricoRipianificazione::caricaXML(const XMLNode& elemento, const std::string& nome) {
    for (XMLNode voce = elemento.getChildNode(nome); !voce.isEmpty(); voce = voce.getNextSibling(nome)) {
        std::string testo;
        voce.getChildText("nota", testo);
        aggiungi(leggiDataDaFile(voce, "dataRegistrazione"), leggiDataDaFile(voce, "dataInserita"), testo);
    }
}
