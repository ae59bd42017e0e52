#pragma once
// A started program over a temporary data folder: the core object through
// its real start-up (installed texts and data), the dialogs answered by
// script, and the main window built as the program's start builds it.

#include "support/TestSupport.h"
#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreAggiornamenti.h"
#include "files/gestoreCartella.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/aperturaDocumenti.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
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
        // No answer of the desktop reaches the next test.
        EXPECT_TRUE(attendiAperture()) << "a document still being opened";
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
    // The event loop turned, as the program's turns, until the desktop has
    // answered every document being opened (a minute at most); false when
    // one is still waiting.
    static bool attendiAperture() {
        const auto fine = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (apertureInAttesa() > 0 && std::chrono::steady_clock::now() < fine) {
            ui::elaboraEventi();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return apertureInAttesa() == 0;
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
    // A data folder moved into `dove` (made when missing) as the user moves
    // it: the settings window's button, the folder picked. True when the
    // move said it was done and the folder's manager names the new place.
    bool spostaDaImpostazioni(ui::Pulsante* FinestraImpostazioni::*pulsante, gestoreCartella* gestore,
                              const std::string& dove) {
        if (!os::eCartella(dove)) os::creaCartella(dove);
        FinestraImpostazioni* impostazioni = finestra->finestraImpostazioni;
        impostazioni->mostra();
        dialoghi->percorsi.push_back(dove);
        const std::size_t prima = dialoghi->domande.size();
        ui::prova::simulaClic(impostazioni->*pulsante);
        ui::elaboraEventi();
        bool detto = false;
        for (std::size_t i = prima; i < dialoghi->domande.size(); ++i)
            for (const char* chiave : {"SPOSTAMENTO_CARTELLA_REPORT", "SPOSTAMENTO_CARTELLA_DATI",
                                       "SPOSTAMENTO_CARTELLA_DOC", "SPOSTAMENTO_CARTELLA_MODULI"})
                detto = detto || dialoghi->domande[i].testo == traduci(chiave);
        impostazioni->nascondi();
        return detto && gestore->percorsoCartella == dove + "/" + gestore->nome;
    }
    // A data folder moved into <tmp>/altrove by spostaDaImpostazioni: where
    // it was and is, and what the place it left held right after the move,
    // for a test to show that nothing more is written there.
    struct Spostata {
        bool riuscita = false;
        std::string vecchia;
        std::string nuova;
        std::map<std::string, std::string> vecchiaDopo;
    };
    Spostata spostaInAltrove(ui::Pulsante* FinestraImpostazioni::*pulsante, gestoreCartella* gestore) {
        Spostata s;
        s.vecchia = gestore->percorsoCartella;
        s.riuscita = spostaDaImpostazioni(pulsante, gestore, tmp.sotto("altrove"));
        s.nuova = gestore->percorsoCartella;
        s.vecchiaDopo = prova::istantaneaCartella(s.vecchia, true);
        return s;
    }
    void accoda(const std::string& testo, const std::string& titolo = "T") {
        core->gestoreMessaggi->aggiungiMessaggio(testo, titolo, gestoreMessaggi::INFORMAZIONE);
    }

    classTotale* core = nullptr;
    FinestraTotale* finestra = nullptr;
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
};

}  // namespace prova
