#pragma once
// The program's start-up for tests: links the start-up sequence (app/).

#include "support/TestSupport.h"
#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"

#include <string>
#include <vector>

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

// The start-up left to the test, for what a start does to the data folder:
// avvia() makes the core object (never freed, also in the global `totale`)
// for the test to start; dati() is the data folder it takes; testi() the
// texts of the messages it queued.
class ConAvvioDelProgramma : public ConDatiTemporanei {
protected:
    static classTotale* avvia() {
        classTotale* nuovo = prova::finoAllUscita(new classTotale());
        totale = nuovo;
        return nuovo;
    }
    std::string dati() const { return tmp.sotto("Ferrolan"); }
    static std::vector<std::string> testi(const classTotale* t) {
        std::vector<std::string> v;
        for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
            v.push_back(t->gestoreMessaggi->getTesto(i));
        return v;
    }
};

}  // namespace prova
