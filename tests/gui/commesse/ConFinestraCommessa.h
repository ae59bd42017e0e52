#pragma once
// The started program with its main window, and the job window the window
// holds: the fixture of every test that drives a job's pages.

#include "gui/ConFinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"

#include <memory>
#include <string>

namespace prova {

class ConFinestraCommessa : public ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        cg = finestra->commessaGUI;
    }

    // Saves a new job of that name, start date and state and opens it in
    // the window.
    void apriCommessaSalvata(const std::string& nome, const std::string& inizio, int stato) {
        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome(nome);
        c->setDataInizio(stringaInData(inizio));
        c->setStato(stato);
        ASSERT_TRUE(c->salva());
        ASSERT_TRUE(cg->setCommessa(std::move(c)));
    }
    // The job open in the window.
    Commessa& job() { return *cg->getCommessa(); }
    // The saved job of that Id, as the list reads it from its files.
    std::unique_ptr<Commessa> rileggi(const std::string& id) {
        ListaCommessa& lista = *core->listaCommessa;
        const int anno = lista.trovaAnno(id.substr(0, 4));
        return lista.caricaCommessa(anno, lista.trovaId(id, anno));
    }

    CommessaGUI* cg = nullptr;
};

}  // namespace prova
