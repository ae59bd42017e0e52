#pragma once
// A started program over a temporary data folder: the core object through
// its real start-up (installed texts and data), the dialogs answered by
// script, and the main window built as the program's start builds it.

#include "support/TestSupport.h"
#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreAggiornamenti.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/ProvaUi.h"

#include <memory>
#include <string>
#include <vector>

namespace prova {

class ConFinestraTotale : public ConDatiTemporanei {
protected:
    void SetUp() override {
        ConDatiTemporanei::SetUp();
        ui::inizializza();
        core = prova::finoAllUscita(new classTotale());  // never freed, like the program's
        totale = core;
        ASSERT_TRUE(core->inizializza());
        // Nothing of the maker's is started from the build folder.
        core->gestoreAggiornamenti->percorsoZelvorUpdater = tmp.sotto("zelvorUpdater");
        core->gestoreMessaggi->svuota();
        dialoghi = std::make_unique<ui::prova::DialoghiRegistrati>();
    }
    void TearDown() override {
        delete finestra;
        finestra = nullptr;
        finestraPrincipale = nullptr;
        ui::elaboraEventi();
        dialoghi.reset();
        ConDatiTemporanei::TearDown();
    }

    // The start-up's steps: window, menu, pages.
    FinestraTotale* apri(bool conMenu = true) {
        finestra = new FinestraTotale(core);
        finestraPrincipale = finestra;
        if (conMenu) finestra->creaMenu();
        finestra->creaPagine();
        ui::elaboraEventi();
        return finestra;
    }
    // After the window closed for good (the toolkit deleted it).
    void dimenticaFinestra() {
        ui::elaboraEventi();
        finestra = nullptr;
        finestraPrincipale = nullptr;
    }

    std::string traduci(const std::string& chiave) const { return core->gestoreLingua->traduci(chiave); }
    // The items a drop-down list offers, in its order.
    static std::vector<std::string> voci(const ui::ElencoDiscesa* elenco) {
        std::vector<std::string> v;
        for (int i = 0; i < elenco->numeroVoci(); ++i) v.push_back(elenco->testoVoce(i));
        return v;
    }
    void accoda(const std::string& testo, const std::string& titolo = "T") {
        core->gestoreMessaggi->aggiungiMessaggio(testo, titolo, gestoreMessaggi::INFORMAZIONE);
    }

    classTotale* core = nullptr;
    FinestraTotale* finestra = nullptr;
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
};

}  // namespace prova
