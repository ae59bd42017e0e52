/*
 * Copies one document record between its fields and the children of an XML element. Reading also
 * takes in the position and size of the button, while writing covers the text fields and the date.
 */
#include "quality/Documento.h"

#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"

namespace {

using listaRecord::leggiData;

void leggiIntero(const XMLNode& elemento, const std::string& nome, int& valore) {
    std::string testo;
    if (elemento.getChildText(nome, testo)) valore = stringaInIntero(testo);
}

void scriviTesto(XMLNode elemento, const std::string& nome, const std::string& valore) {
    // Reusing an existing child keeps repeated saves from adding a second one of the same name.
    XMLNode figlio = elemento.nChildNode(nome) > 0 ? elemento.getChildNode(nome, 0)
                                                   : elemento.addChild(nome);
    figlio.updateText(valore, 0);
}

}  // namespace

Documento::Documento(ListaDocumenti* lista) : lista(lista) { inizializza(); }

void Documento::inizializza() {
    posx = posy = sizex = sizey = 0;
    nome.clear();
    descrizione.clear();
    file.clear();
    release.clear();
    data = -1;
    Id.clear();
}

// Nothing is reset here: an object used for a second element keeps the first one's values wherever
// a child is missing, unless inizializza() is called in between.
void Documento::caricaXML(XMLNode elemento) {
    elemento.getChildText("Id", Id);
    elemento.getChildText("nome", nome);
    elemento.getChildText("descrizione", descrizione);
    elemento.getChildText("file", file);
    elemento.getChildText("release", release);
    leggiData(elemento, "data", data);
    leggiIntero(elemento, "posx", posx);
    leggiIntero(elemento, "posy", posy);
    leggiIntero(elemento, "sizex", sizex);
    leggiIntero(elemento, "sizey", sizey);
}

void Documento::salvaXML(XMLNode elemento) const {
    scriviTesto(elemento, "Id", Id);
    scriviTesto(elemento, "nome", nome);
    scriviTesto(elemento, "descrizione", descrizione);
    scriviTesto(elemento, "file", file);
    scriviTesto(elemento, "release", release);
    scriviTesto(elemento, "data", dataInStringa(data, false, true));
}
