/*
 * Ties the lines a register keeps in memory to the record elements of its XML file, and saves a
 * record together with its attachments. A line is found by position and then checked by
 * identifier, so positions have to be shifted whenever elements leave the file. The lines are held
 * by raw pointer, so a snapshot copies them by value and putting it back makes new objects. A save
 * goes in a fixed order: write, file the waiting attachments, conclude, then drop the names taken
 * off.
 */
#include "files/VoceRegistro.h"

#include "files/ListaRecord.h"
#include "files/cartelleAllegati.h"

#include <algorithm>

namespace registro {

std::string idElemento(const XMLNode& elemento) {
    std::string id;
    elemento.getChildText("Id", id);
    return id;
}

XMLNode elementoDellaVoce(const XMLNode& radice, const std::string& nomeElemento,
                          const VoceRegistro& voce) {
    // An empty Id has to stop here: idElemento gives "" for an element without one, so the
    // comparison below would accept it.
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
        // Counted against the old position, which changes only after the loop. With 1 and 3
        // removed, a line at 4 moves to 2, one at 2 moves to 1, and one at -1 stays.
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
    // Frees the current lines, so a pointer to one of them kept elsewhere dangles from here on.
    liberaVoci(voci);
    for (const VoceRegistro& v : copia) voci.push_back(new VoceRegistro(v));
}

bool salvaConAllegati(classTotale* totale, const SalvataggioRegistro& s, std::vector<std::string>& salvati) {
    os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale));
    if (!s.scrivi()) return listaRecord::esitoSalvataggio(totale, {s.file}, s.chiaveSalvato, s.chiaveErrore);
    // The attachments move only once the file names them.
    const std::vector<std::string> nonArchiviati =
        confermaAllegatiNominati(totale, s.cartella, s.cartellaTmp, s.nominati);
    if (!nonArchiviati.empty()) {
        listaRecord::annullaSalvataggio(totale, insieme);
        s.rimettiVoci();
        return listaRecord::esitoSalvataggio(totale, nonArchiviati, s.chiaveSalvato,
                                             listaRecord::chiaveAllegatiNonArchiviati);
    }
    // Those taken off go only once the file no longer names them, and the
    // save stands.
    if (!listaRecord::concludiSalvataggio(totale, insieme, s.chiaveSalvato, s.chiaveErrore)) {
        s.rimettiVoci();
        return false;
    }
    // With a and b in `salvati` and b and c in `nominati`, only a is taken off.
    std::vector<std::string> tolti;
    for (const std::string& nome : salvati)
        if (std::find(s.nominati.begin(), s.nominati.end(), nome) == s.nominati.end()) tolti.push_back(nome);
    scartaAllegatiTolti(totale, s.cartella, tolti, s.nominati);
    // Replaced only once the save stands: after a failure it still holds the earlier names, and
    // the next save compares against those.
    salvati = s.nominati;
    return true;
}

}  // namespace registro
