#pragma once
// One node of the organisation chart: a function and the sub-functions below
// it. The root holds no function. A node owns its children and its function.

#include "platform/xml/XMLNode.h"

#include <memory>
#include <vector>

class Funzione;
class Organigramma;

class NodoOrganigramma {
public:
    // No children, no parent, a new default function.
    explicit NodoOrganigramma(Organigramma* organigramma);
    ~NodoOrganigramma();
    NodoOrganigramma(const NodoOrganigramma&) = delete;
    NodoOrganigramma& operator=(const NodoOrganigramma&) = delete;

    bool eRadice() const;
    // Null for the root and for a node read without a "funzione" element.
    Funzione* getFunzione() const { return funzione.get(); }
    NodoOrganigramma* getPadre() const { return padre; }
    Organigramma* getOrganigramma() const { return organigramma; }
    int getNumeroFigli() const { return static_cast<int>(figli.size()); }
    // Null outside 0 .. getNumeroFigli() - 1.
    NodoOrganigramma* getFiglio(int i) const;

    // Takes the node as the last child.
    void aggiungiFiglio(std::unique_ptr<NodoOrganigramma> figlio);
    // A new child with a default function, appended last.
    NodoOrganigramma* nuovoFiglio();
    // Deletes this node with its subtree: the sub-functions first, then this
    // one; every employee of a deleted function whom no function left in the
    // chart holds moves to the company's deleted employees. Never on the
    // root. The node is destroyed: the caller must not use it afterwards.
    void elimina();
    // Takes the child out and discards it with its subtree.
    void rimuoviFiglio(NodoOrganigramma* figlio);
    void eliminaFiglio(int i);

    // Writes the node's function (not the root's) and its children, replacing
    // what the element held. False when an employee could not be given an Id.
    bool salvaXML(XMLNode elemento);
    void caricaXML(const XMLNode& elemento);

private:
    // Takes the child out of `figli` and hands it to the caller.
    std::unique_ptr<NodoOrganigramma> stacca(NodoOrganigramma* figlio);

    // First: the function reaches the core object through it.
    Organigramma* organigramma = nullptr;
    std::vector<std::unique_ptr<NodoOrganigramma>> figli;
    NodoOrganigramma* padre = nullptr;
    std::unique_ptr<Funzione> funzione;
};
