#pragma once
// A new WPS of a started program with the one pass it needs to be saved.

#include "core/classTotale.h"
#include "procedures/ListaWPS.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"

#include <memory>
#include <string>

namespace prova {

// A WPS is saved only with at least one pass; null when the list gives none.
inline WPS* nuovaWPSConPassata(classTotale* t, const std::string& nome) {
    WPS* w = t->listaWPS->nuovaWPS();
    if (!w) return nullptr;
    w->setNome(nome);
    auto p = std::make_unique<Passata>();
    p->nome = "1";
    p->tecnologia287 = "135";
    p->tipo = "MA";
    w->passate.push_back(std::move(p));
    return w;
}

}  // namespace prova
