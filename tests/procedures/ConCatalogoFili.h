#pragma once
// A core object in memory (over the test's own data folder, which it leaves
// as it finds it) with the welding tables, a filler catalogue and the
// fillers in stock, for the coverage rules that follow a pass's filler to its
// catalogue entry. Fixtures add the entries they need in their SetUp.

#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "welding/tabelleSaldatura.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace prova {

class ConCatalogoFili : public ConDatiTemporanei {
protected:
    void SetUp() override {
        ConDatiTemporanei::SetUp();
        nucleo.tabelleSaldatura = &tabelle;
        anagrafiche = std::make_unique<gestoreAnagrafiche>(&nucleo);
        nucleo.gestoreAnagrafiche = anagrafiche.get();
        fili = std::make_unique<ListaMatApp>(&nucleo);
        nucleo.listaMatApp = fili.get();
        totale = &nucleo;
    }
    void TearDown() override {
        totale = nullptr;
        ConDatiTemporanei::TearDown();
    }

    // A catalogue entry of that filler type and filler-metal group.
    void voce(const std::string& id, const std::string& tipo, const std::string& gruppo) {
        AnagraficaMatApp& c = *anagrafiche->anagraficaMatApp;
        c.id.push_back(id);
        c.relazioneCodice287.push_back(tipo);
        c.gruppoFM.push_back(gruppo);
        c.nomeFilo.push_back(id);
    }
    // A filler in stock, pointing at a catalogue entry.
    void filo(const std::string& id, const std::string& voceCatalogo) {
        MatApp* m = new MatApp(fili.get());
        m->Id = id;
        m->id_MA_mediatore = voceCatalogo;
        fili->materiali.push_back(m);
    }

    tabelleSaldatura tabelle;
    // Before the core object, whose constructor prepares the data folder it
    // finds: the test's own, found prepared, so it touches nothing.
    DatiGiaPreparati preparati;
    classTotale nucleo;
    std::unique_ptr<gestoreAnagrafiche> anagrafiche;
    std::unique_ptr<ListaMatApp> fili;
};

}  // namespace prova
