/*
 * Keeps one chart function in step with its XML element and with the company list, which is
 * reached through node, chart and core object. Saving stores employees as Ids only, so loading
 * searches the company list to turn them back into pointers, and that list has to be filled first.
 * The function's own list only links and gives no Ids.
 */
#include "personnel/Funzione.h"

#include "core/classTotale.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"

namespace {
// Indexed by the category value, so the order must follow the Categoria enum: 3 gives
// CF_SALDATORE.
const char* const chiaviCategoria[] = {"CF_ALTRO", "CF_DIRETTORE", "CF_COORDINATORE",
                                       "CF_SALDATORE", "CF_COLLAUDATORE"};
}

Funzione::Funzione(NodoOrganigramma* nodo) : nodo(nodo) {
    classTotale* totale = nullptr;
    if (nodo != nullptr && nodo->getOrganigramma() != nullptr) totale = nodo->getOrganigramma()->totale;
    dipendenti = std::make_unique<ListaDipendenti>(totale, false);
}

Funzione::~Funzione() = default;

ListaDipendenti* Funzione::listaAziendale() const {
    if (nodo == nullptr || nodo->getOrganigramma() == nullptr) return nullptr;
    classTotale* totale = nodo->getOrganigramma()->totale;
    return totale != nullptr ? totale->listaDipendenti : nullptr;
}

std::string Funzione::getNomeCategoria() const {
    // The setter and the file can bring in any number; -1 or 5 would index outside the array.
    if (categoria < ALTRO || categoria > COLLAUDATORE) return "";
    classTotale* totale = nodo != nullptr && nodo->getOrganigramma() != nullptr
                              ? nodo->getOrganigramma()->totale
                              : nullptr;
    return listaRecord::traduci(totale, chiaviCategoria[categoria]);
}

bool Funzione::salvaXML(XMLNode funzione) {
    funzione.updateChildText("nome", nome);
    funzione.updateChildText("categoria", interoInStringa(categoria));
    // Rebuilt from nothing, so employees since removed from the function do not linger in a reused
    // element.
    funzione.deleteChildNode("dipendenti");
    XMLNode elenco = funzione.addChild("dipendenti");
    ListaDipendenti* aziendale = listaAziendale();
    bool riuscito = true;
    for (Dipendente* d : dipendenti->dipendenti) {
        // The Id is set on the shared object, so another function linking the same employee finds
        // it filled and does not add him again.
        if (d->getId().empty() && (aziendale == nullptr || !aziendale->aggiungi(d))) {
            riuscito = false;
            continue;
        }
        elenco.addChild("idDip").addText(d->getId());
    }
    return riuscito;
}

void Funzione::caricaXML(const XMLNode& funzione) {
    funzione.getChildText("nome", nome);
    std::string testo;
    if (funzione.getChildText("categoria", testo)) categoria = stringaInIntero(testo);
    const XMLNode elenco = funzione.getChildNode("dipendenti");
    ListaDipendenti* aziendale = listaAziendale();
    if (aziendale == nullptr) return;
    const int n = elenco.nChildNode("idDip");
    for (int i = 0; i < n; ++i) {
        // An empty Id would match any live employee still without one.
        const std::string id = elenco.getChildNode("idDip", i).getText();
        if (id.empty()) continue;
        // Only live employees: one moved to the deleted ones is linked no more.
        for (Dipendente* d : aziendale->dipendenti)
            if (d->getId() == id) dipendenti->aggiungi(d);
    }
}
