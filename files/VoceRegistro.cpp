#include "files/VoceRegistro.h"

#include "files/ListaRecord.h"

namespace registro {

std::string idElemento(const XMLNode& elemento) {
    std::string id;
    elemento.getChildText("Id", id);
    return id;
}

XMLNode elementoDellaVoce(const XMLNode& radice, const std::string& nomeElemento,
                          const VoceRegistro& voce) {
    if (voce.elemento < 0 || voce.Id.empty()) return XMLNode();
    const XMLNode elemento = radice.getChildNode(nomeElemento, voce.elemento);
    if (elemento.isEmpty() || idElemento(elemento) != voce.Id) return XMLNode();
    return elemento;
}

std::vector<int> posizioniConId(const XMLNode& radice, const std::string& nomeElemento,
                                const std::string& id) {
    std::vector<int> trovate;
    if (id.empty()) return trovate;
    const int n = radice.nChildNode(nomeElemento);
    for (int i = 0; i < n; ++i)
        if (idElemento(radice.getChildNode(nomeElemento, i)) == id) trovate.push_back(i);
    return trovate;
}

void scalaPosizioni(std::vector<VoceRegistro*>& voci, const std::vector<int>& rimossi) {
    for (VoceRegistro* v : voci) {
        int prima = 0;
        for (int r : rimossi)
            if (r < v->elemento) ++prima;
        v->elemento -= prima;
    }
}

XMLNode radiceDaScrivere(classTotale* totale, const std::string& file, const std::string& radice) {
    XMLNode letta = listaRecord::caricaArchivio(totale, file, radice);
    return letta.isEmpty() ? XMLNode::createXMLTopNode(radice) : letta;
}

void liberaVoci(std::vector<VoceRegistro*>& voci) {
    for (VoceRegistro* v : voci) delete v;
    voci.clear();
}

std::vector<VoceRegistro> copiaVoci(const std::vector<VoceRegistro*>& voci) {
    std::vector<VoceRegistro> copia;
    copia.reserve(voci.size());
    for (const VoceRegistro* v : voci) copia.push_back(*v);
    return copia;
}

void rimettiVoci(std::vector<VoceRegistro*>& voci, const std::vector<VoceRegistro>& copia) {
    liberaVoci(voci);
    for (const VoceRegistro& v : copia) voci.push_back(new VoceRegistro(v));
}

}  // namespace registro
