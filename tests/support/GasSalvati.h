#pragma once
// The gas list of a started program, for the tests that need a record
// saved, or read back, through the program's own list.

#include "core/classTotale.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"

#include <string>
#include <vector>

namespace prova {

inline std::vector<std::string> nomiGas(const classTotale* t) {
    std::vector<std::string> nomi;
    for (const Gas* g : t->listaGas->gas) nomi.push_back(g->getNome());
    return nomi;
}

// Adds a gas of that name and saves the list; true when it was saved.
inline bool salvaGas(classTotale* t, const std::string& nome) {
    Gas* gas = t->listaGas->nuovoGas();
    if (!gas) return false;
    gas->setNome(nome);
    return t->listaGas->salva();
}

}  // namespace prova
