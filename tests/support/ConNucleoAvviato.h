#pragma once
// The program's start-up for tests: links the start-up sequence (app/).

#include "support/TestSupport.h"
#include "core/classTotale.h"

namespace prova {

// The program's own start-up (classTotale::inizializza) over the temporary
// data folder: `t` is the started core object, also in the global `totale`,
// never freed, like the program's. A fixture that derives from this one
// returns from its SetUp when the start-up failed (HasFatalFailure()).
class ConNucleoAvviato : public ConDatiTemporanei {
protected:
    void SetUp() override {
        ConDatiTemporanei::SetUp();
        t = prova::finoAllUscita(new classTotale());
        totale = t;
        ASSERT_TRUE(t->inizializza());
    }

    classTotale* t = nullptr;
};

}  // namespace prova
