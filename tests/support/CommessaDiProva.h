#pragma once
// A job as the tests that start the program make one: a new job of the job
// list, its marks given by name.

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace prova {

// Appends a new mark of each name to the job's marks.
inline void aggiungiMarche(Commessa& commessa, std::initializer_list<const char*> nomi) {
    for (const char* nome : nomi) {
        Marca* m = new Marca(commessa.marche.get());
        m->setNome(nome);
        commessa.marche->aggiungi(m);
    }
}

// A new job of the program's job list, not saved yet: its name, its marks
// and the day it starts (its year's archive folder takes it).
inline std::unique_ptr<Commessa> nuovaCommessa(classTotale& t, const std::string& nome,
                                               std::initializer_list<const char*> marche,
                                               const std::string& inizio = "10/03/2014") {
    auto c = std::make_unique<Commessa>(t.listaCommessa);
    c->setDataInizio(stringaInData(inizio));
    c->setNome(nome);
    aggiungiMarche(*c, marche);
    return c;
}

}  // namespace prova
