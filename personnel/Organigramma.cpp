/*
 * Loads, saves and searches the organisation chart, whose nodes read and write themselves
 * recursively from the root. The searches share one walk over the tree that hands each function to
 * a callback. Saving covers two files, the chart and then the employee list, as one change that is
 * undone if either cannot be written.
 */
#include "personnel/Organigramma.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "files/ListaRecord.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"

#include <functional>

namespace {

const char* const nomeFile = "Organigramma.xml";

// Pre-order: a node before its children.
void visita(const NodoOrganigramma* nodo, const std::function<void(const Funzione&)>& fai) {
    // The root, or a node read without a function, is passed over, but its children are still
    // visited.
    if (nodo->getFunzione() != nullptr) fai(*nodo->getFunzione());
    for (int i = 0; i < nodo->getNumeroFigli(); ++i) visita(nodo->getFiglio(i), fai);
}

}  // namespace

// `totale` is declared before `radice`, so it is already set when the root is built with a pointer
// to this chart.
Organigramma::Organigramma(classTotale* totale)
    : totale(totale), radice(std::make_unique<NodoOrganigramma>(this)) {}

Organigramma::~Organigramma() = default;

void Organigramma::carica() {
    if (totale == nullptr || totale->gestoreXML == nullptr) return;
    // Loads into the existing root, so a pointer from getRadice stays valid, while pointers to the
    // nodes below it do not.
    radice->caricaXML(totale->gestoreXML->caricaXML(true, nomeFile, "radice"));
}

bool Organigramma::salva() {
    // Before the chart gives Ids to the employees it made: nothing changes.
    if (listaRecord::salvataggioRifiutatoDalBlocco(totale)) return false;
    XMLNode elemento = XMLNode::createXMLTopNode("radice");
    // Employees created inside functions join the company list here. One
    // who cannot be given an Id has had his error queued already.
    const bool tuttiConId = radice->salvaXML(elemento);
    // The chart and the employees it made change together, or neither.
    os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale));
    std::vector<std::string> nonScritti;
    // The employee list is saved only after the chart has been written; otherwise the chart is the
    // one file named.
    if (!listaRecord::salvaArchivio(totale, nomeFile, elemento))
        nonScritti.push_back(totale != nullptr && totale->gestoreXML != nullptr
                                 ? totale->gestoreXML->percorsoCompleto(true, nomeFile)
                                 : nomeFile);
    else if (totale != nullptr && totale->listaDipendenti != nullptr)
        totale->listaDipendenti->salva(&nonScritti);
    if (!nonScritti.empty()) listaRecord::annullaSalvataggio(totale, insieme);

    // concludiSalvataggio is reached only when every employee has an Id and both files were
    // written. A missing Id alone gives false with no further message.
    salvato = tuttiConId && nonScritti.empty() &&
              listaRecord::concludiSalvataggio(totale, insieme, "ORG_SALVATO_CORRETTO", "ORG_SALVATAGGIO_FALLITO");
    if (salvato) {
        avvisaRegistro(totale, TipoRegistro::organigramma);
    } else if (!nonScritti.empty()) {
        listaRecord::segnalaNonScritti(totale, "ORG_SALVATAGGIO_FALLITO", nonScritti);
    }
    return salvato;
}

// Compares addresses, not Ids: another object for the same person does not count.
bool Organigramma::contieneDipendente(const Dipendente* dipendente) const {
    bool trovato = false;
    visita(radice.get(), [&](const Funzione& f) {
        for (const Dipendente* d : f.dipendenti->dipendenti)
            if (d == dipendente) trovato = true;
    });
    return trovato;
}

std::vector<Dipendente*> Organigramma::raccogli(int categoria) const {
    std::vector<Dipendente*> raccolti;
    visita(radice.get(), [&](const Funzione& f) {
        // Leaves only the callback, so functions of the category below one of another category are
        // still found.
        if (f.getCategoria() != categoria) return;
        raccolti.insert(raccolti.end(), f.dipendenti->dipendenti.begin(),
                        f.dipendenti->dipendenti.end());
    });
    return raccolti;
}

std::vector<Dipendente*> Organigramma::getCoordinatori() const { return raccogli(Funzione::COORDINATORE); }
std::vector<Dipendente*> Organigramma::getSaldatori() const { return raccogli(Funzione::SALDATORE); }
std::vector<Dipendente*> Organigramma::getCollaudatori() const { return raccogli(Funzione::COLLAUDATORE); }
