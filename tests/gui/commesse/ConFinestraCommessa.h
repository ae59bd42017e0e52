#pragma once
// The started program with its main window, and the job window the window
// holds: the fixture of every test that drives a job's pages.

#include "gui/ConFinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"

namespace prova {

class ConFinestraCommessa : public ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        cg = finestra->commessaGUI;
    }

    CommessaGUI* cg = nullptr;
};

}  // namespace prova
