#pragma once
// A core object with the translation table read from the installed language
// files beside the test executable, so that translated texts are the ones the
// program shows.

#include "support/TestSupport.h"
#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "welding/tabelleSaldatura.h"

#include <memory>

namespace prova {

class ConTraduzioni : public ConDatiTemporanei {
protected:
    void SetUp() override {
        ConDatiTemporanei::SetUp();
        lingua = std::make_unique<gestoreLingua>(cartellaEseguibile(), tmp.percorso(), nullptr, "IT");
        tabelle = std::make_unique<tabelleSaldatura>();
        core.gestoreLingua = lingua.get();
        core.tabelleSaldatura = tabelle.get();
        precedente = totale;
        totale = &core;
    }
    void TearDown() override {
        totale = precedente;
        ConDatiTemporanei::TearDown();
    }

    std::string traduci(const std::string& chiave) const { return lingua->traduci(chiave); }

    classTotale core;
    std::unique_ptr<gestoreLingua> lingua;
    std::unique_ptr<tabelleSaldatura> tabelle;
    classTotale* precedente = nullptr;
};

}  // namespace prova
