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
#include <vector>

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
    // A refusal by the job's state, as "title | text": the text of `chiave`
    // and the states that allow the change, those marked '1' in `stati`
    // (planning, recording, documents, archived), by the names the state
    // list shows.
    std::string rifiutoPerStato(const std::string& chiave, const std::string& stati) const {
        const char* nomi[] = {"STATO_PIANIF", "STATO_REGIS_LAV", "STATO_EMIS_DOC", "STATO_ARCHIV"};
        std::vector<std::string> consentiti;
        for (std::size_t s = 0; s < 4; ++s)
            if (stati[s] == '1') consentiti.push_back(traduci(nomi[s]));
        std::string testo = traduci("ERRORE") + " | " + traduci(chiave) + "\n" + traduci("STATI_CHE_CONSENTONO") + " ";
        for (std::size_t i = 0; i < consentiti.size(); ++i)
            testo += (i == 0 ? "" : i + 1 < consentiti.size() ? ", " : " " + traduci("O_STATO") + " ") + consentiti[i];
        return testo + ".";
    }
    std::string rifiutoPerStato(const std::string& stati) const {
        return rifiutoPerStato("NON_SI_PUO_MODIF_DATI_COMMESSA_STATO_ATTUALE", stati);
    }
    // The saved job of that Id, as the list reads it from its files.
    std::unique_ptr<Commessa> rileggi(const std::string& id) {
        ListaCommessa& lista = *core->listaCommessa;
        const int anno = lista.trovaAnno(id.substr(0, 4));
        return lista.caricaCommessa(anno, lista.trovaId(id, anno));
    }

    CommessaGUI* cg = nullptr;
};

}  // namespace prova
