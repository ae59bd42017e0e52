#pragma once
// ConNucleo: the core object of ConNucleoFile with the welding tables too,
// for the tests of welding and of the areas above it.

#include "support/ConNucleoFile.h"
#include "welding/tabelleSaldatura.h"

#include <memory>

namespace prova {

class ConNucleo : public ConNucleoFile {
protected:
    void SetUp() override {
        ConNucleoFile::SetUp();
        tabelle = std::make_unique<tabelleSaldatura>();
        core.tabelleSaldatura = tabelle.get();
    }

    std::unique_ptr<tabelleSaldatura> tabelle;
};

}  // namespace prova
