/*
 * Starts the whole program offscreen on a data set, and builds bare trees to compare its windows
 * with. The order of the start matters: environment, toolkit, program, then the main window with
 * its menu and pages.
 */
#include "tools/bench/finestre.h"

#include "core/classTotale.h"
#include "gui/FinestraTotale.h"
#include "platform/ui/Albero.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"

#include <cstdlib>
#include <stdexcept>

namespace banco {

void avviaConFinestre(const std::string& cartella, classTotale*& t, FinestraTotale*& finestra,
                      std::unique_ptr<ui::prova::DialoghiRegistrati>& dialoghi) {
    // The data folder replaces a value already set (last argument 1), while a display platform
    // chosen outside is kept (0); both must be in place before the toolkit starts.
    setenv("XDG_DATA_HOME", cartella.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::inizializza();
    t = new classTotale();
    totale = t;
    if (!t->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    dialoghi = std::make_unique<ui::prova::DialoghiRegistrati>();
    finestra = new FinestraTotale(t);
    finestraPrincipale = finestra;
    finestra->creaMenu();
    finestra->creaPagine();
}

void alberoDiRiferimento(ui::Finestra* genitore, int righe, const std::string& testo) {
    auto* pannello = new ui::Finestra(genitore, ui::Finestra::Tipo::Pannello);
    auto* albero = new ui::Albero(pannello);
    const int radice = albero->aggiungi(0, "Lista", -1);
    for (int i = 0; i < righe; ++i) albero->aggiungi(radice, testo + " " + std::to_string(i), i);
    pannello->chiudi();
    ui::elaboraEventi();
}

}  // namespace banco
