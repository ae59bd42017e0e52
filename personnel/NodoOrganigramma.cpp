/*
 * Builds, edits, loads and saves the organisation chart as a recursive tree. Ownership runs
 * downwards through unique_ptr, while `padre` and `organigramma` are plain pointers back up. A
 * child leaves the tree through stacca, whose result is either dropped at once or, in elimina,
 * kept alive until its employees have been checked.
 */
#include "personnel/NodoOrganigramma.h"

#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/Organigramma.h"
#include "core/classTotale.h"

#include <algorithm>

NodoOrganigramma::NodoOrganigramma(Organigramma* organigramma)
    : organigramma(organigramma), funzione(std::make_unique<Funzione>(this)) {}

NodoOrganigramma::~NodoOrganigramma() = default;

bool NodoOrganigramma::eRadice() const {
    return organigramma != nullptr && organigramma->getRadice() == this;
}

NodoOrganigramma* NodoOrganigramma::getFiglio(int i) const {
    if (i < 0 || i >= getNumeroFigli()) return nullptr;
    return figli[static_cast<std::size_t>(i)].get();
}

void NodoOrganigramma::aggiungiFiglio(std::unique_ptr<NodoOrganigramma> figlio) {
    if (!figlio) return;
    figlio->padre = this;
    figli.push_back(std::move(figlio));
}

NodoOrganigramma* NodoOrganigramma::nuovoFiglio() {
    auto figlio = std::make_unique<NodoOrganigramma>(organigramma);
    NodoOrganigramma* nuovo = figlio.get();
    aggiungiFiglio(std::move(figlio));
    return nuovo;
}

// Matches by address and gives null when the node is not a child here. The detached node keeps its
// old `padre`; elimina clears it itself.
std::unique_ptr<NodoOrganigramma> NodoOrganigramma::stacca(NodoOrganigramma* figlio) {
    std::unique_ptr<NodoOrganigramma> staccato;
    for (auto it = figli.begin(); it != figli.end();) {
        if (it->get() != figlio) {
            ++it;
            continue;
        }
        staccato = std::move(*it);
        it = figli.erase(it);
    }
    return staccato;
}

// The detached node is destroyed as soon as the call returns. Unlike elimina, this leaves the
// company's employee list alone.
void NodoOrganigramma::rimuoviFiglio(NodoOrganigramma* figlio) { stacca(figlio); }

// Outside the range getFiglio gives null, which matches no child, so nothing happens.
void NodoOrganigramma::eliminaFiglio(int i) { rimuoviFiglio(getFiglio(i)); }

void NodoOrganigramma::elimina() {
    if (padre == nullptr) return;
    while (!figli.empty()) figli.front()->elimina();
    // Out of the chart but still alive, so that its employees can be checked
    // against what remains.
    std::unique_ptr<NodoOrganigramma> questo = padre->stacca(this);
    padre = nullptr;
    if (!funzione || organigramma == nullptr || organigramma->totale == nullptr) return;
    ListaDipendenti* aziendale = organigramma->totale->listaDipendenti;
    if (aziendale == nullptr) return;
    // The sub-functions were checked while this function was still in the chart. An employee held
    // by both was therefore kept then, and is moved only now.
    for (Dipendente* d : funzione->dipendenti->dipendenti)
        if (!organigramma->contieneDipendente(d)) aziendale->rimuoviDipendente(d);
}

bool NodoOrganigramma::salvaXML(XMLNode elemento) {
    bool riuscito = true;
    if (!eRadice()) {
        elemento.deleteChildNodes("funzione");
        if (funzione) riuscito = funzione->salvaXML(elemento.addChild("funzione"));
    }
    // Removed first, so that saving into the same element twice does not double the children.
    elemento.deleteChildNodes("figli");
    XMLNode elencoFigli = elemento.addChild("figli");
    // The call stands to the left of &&, so the remaining children are still written after one has
    // failed.
    for (const auto& figlio : figli)
        riuscito = figlio->salvaXML(elencoFigli.addChild("figlio")) && riuscito;
    return riuscito;
}

void NodoOrganigramma::caricaXML(const XMLNode& elemento) {
    // Drops the default function made by the constructor; without a "funzione" element the node is
    // left with none.
    funzione.reset();
    if (elemento.nChildNode("funzione") > 0) {
        funzione = std::make_unique<Funzione>(this);
        funzione->caricaXML(elemento.getChildNode("funzione"));
    }
    figli.clear();
    const XMLNode elencoFigli = elemento.getChildNode("figli");
    const int n = elencoFigli.nChildNode("figlio");
    // Each child gets its parent before it loads its own subtree. The recursion ends at an element
    // with no "figlio".
    for (int i = 0; i < n; ++i) {
        auto figlio = std::make_unique<NodoOrganigramma>(organigramma);
        figlio->padre = this;
        figlio->caricaXML(elencoFigli.getChildNode("figlio", i));
        figli.push_back(std::move(figlio));
    }
}
