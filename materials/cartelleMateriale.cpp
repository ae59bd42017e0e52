#include "materials/cartelleMateriale.h"

#include "core/classTotale.h"
#include "core/utilitaFile.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"
#include "materials/Lotto.h"

namespace magazzino {

namespace {

bool contieneNome(const std::string& cartella, const std::string& nome) {
    for (const std::string& percorso : fileSotto(cartella))
        if (nomeNudo(percorso) == nome) return true;
    return false;
}

// The waiting files of the temporary folder, by bare name.
std::vector<std::string> fileInAttesa(const std::string& cartellaTmp) {
    std::vector<std::string> nomi;
    for (const std::string& percorso : fileSotto(cartellaTmp)) {
        const std::string nome = nomeNudo(percorso);
        if (!gestoreFile::eMessoDaParte(nome)) nomi.push_back(nome);
    }
    return nomi;
}

gestoreFile* fileManager(classTotale* totale) {
    return totale == nullptr ? nullptr : totale->gestoreFile;
}

}  // namespace

void impostaCartelleMateriale(classTotale* totale, const std::string& tipo,
                              const std::string& chiave, const std::string& chiaveFissa,
                              std::string& cartella, std::string& cartellaTmp) {
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || totale->gestoreCartellaZuvidiVA == nullptr) return;
    const std::string cartellaTipo = totale->gestoreCartellaZuvidiVA->percorsoCartella + "/" + tipo;
    const std::string elemento = cartellaTipo + "/" + (eNomeSemplice(chiave) ? chiave : chiaveFissa);
    const std::string tmp = elemento + "/tmp";
    if (!gf->eCartella(cartellaTipo)) gf->creaCartella(cartellaTipo, true);
    if (!gf->eCartella(elemento)) gf->creaCartella(elemento, true);
    cartella = elemento + "/";
    if (!gf->eCartella(tmp)) gf->creaCartella(tmp, true);
    cartellaTmp = tmp + "/";
}

bool esisteFileMateriale(const std::string& cartella, const std::string& cartellaTmp,
                         const std::string& nome) {
    return contieneNome(cartella, nome) || contieneNome(cartellaTmp, nome);
}

std::string percorsoFileMateriale(classTotale* totale, const std::string& cartella,
                                  const std::string& cartellaTmp, const std::string& nome) {
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || !eNomeSemplice(nome)) return "";
    if (!cartella.empty() && gf->eFile(cartella + nome)) return cartella + nome;
    if (!cartellaTmp.empty() && gf->eFile(cartellaTmp + nome)) return cartellaTmp + nome;
    return "";
}

void confermaFileMateriale(classTotale* totale, const std::string& cartella,
                           const std::string& cartellaTmp) {
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr || cartella.empty()) return;
    for (const std::string& nome : fileInAttesa(cartellaTmp)) {
        if (gf->copiaFile(cartellaTmp + nome, cartella + nome, false, true))
            gf->eliminaFile(cartellaTmp + nome, false, true);
    }
}

void scartaFileTemporanei(classTotale* totale, const std::string& cartellaTmp) {
    gestoreFile* gf = fileManager(totale);
    if (gf == nullptr) return;
    for (const std::string& nome : fileInAttesa(cartellaTmp))
        gf->eliminaFile(cartellaTmp + nome, false, true);
}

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
