/*
 * Lists the employees in a read-only, single-column grid and tells the chart window which one is
 * selected. aggiorna() discards the old panel, then builds, lays out and fills a new one. Rows
 * follow the order of the employee list, so the row number alone tells the chart which employee is
 * meant.
 */
#include "gui/personale/ListaDipendentiGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraTotale.h"
#include "gui/personale/OrganigrammaGUI.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"

ListaDipendentiGUI::ListaDipendentiGUI(OrganigrammaGUI* organigrammaGUI)
    : ui::Finestra(organigrammaGUI, ui::Finestra::Tipo::Pannello), organigrammaGUI(organigrammaGUI) {
    contenitore = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    onDimensione([this] {
        // No grid exists before the first aggiorna(), so there is nothing to lay out.
        if (griglia == nullptr) return;
        const ui::Rettangolo client = rettangoloClient();
        contenitore->posiziona(0, 0, client.larghezza, client.altezza);
        disponi();
    });
}

void ListaDipendentiGUI::aggiorna() {
    creaPannello();
    creaWidget();
    disponi();
    riempi();
}

void ListaDipendentiGUI::creaPannello() {
    if (contenitore) contenitore->chiudi();
    // The resize handler checks this pointer, so it must stay null until creaWidget() makes the
    // new grid.
    griglia = nullptr;  // the widgets went with their container
    pulsanteAggiungi = nullptr;
    contenitore = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    const ui::Rettangolo client = rettangoloClient();
    contenitore->posiziona(0, 0, client.larghezza, client.altezza);
    contenitore->mostra();
}

void ListaDipendentiGUI::creaWidget() {
    FinestraTotale* principale = organigrammaGUI->getFinestraTotale();
    pulsanteAggiungi =
        new ui::Pulsante(contenitore, principale->getTotale()->gestoreLingua->traduci("Aggiungi addetto"));
    pulsanteAggiungi->impostaFont(principale->fontNormale);
    pulsanteAggiungi->onClic([this] { onAggiungi(); });
    // It has no size, so neither the eye nor Tab may land on it.
    pulsanteAggiungi->posiziona(0, 0, 0, 0);
    pulsanteAggiungi->impostaFermataTab(false);

    griglia = new ui::Griglia(contenitore);
    griglia->impostaFont(principale->fontNormale);
    griglia->impostaRigaIntera(true);
    griglia->impostaLineeGriglia(true);
    griglia->impostaSolaLettura(true);
    griglia->impostaSelezioneMultipla(false);
    // Zero is only a starting width; disponi() sets the real one, for example 290 in a client area
    // 300 wide.
    griglia->aggiungiColonna("Dipendente", 0);
    griglia->onSelezione([this] { onSelezione(); });
}

void ListaDipendentiGUI::disponi() {
    const ui::Rettangolo client = rettangoloClient();
    griglia->posiziona(0, 0, client.larghezza, client.altezza);
    griglia->impostaLarghezzaColonna(0, client.larghezza - 10);
}

void ListaDipendentiGUI::riempi() {
    if (lista == nullptr) return;
    // Clearing first keeps a repeated call from doubling the rows.
    griglia->svuota();
    for (const Dipendente* d : lista->dipendenti) griglia->aggiungiRiga({d->getNomeVisualizzato()});
}

void ListaDipendentiGUI::onSelezione() {
    if (lista == nullptr) return;
    organigrammaGUI->mostraSelezione(griglia->rigaSelezionata(), OrganigrammaGUI::SELEZIONE_DIPENDENTE);
}

void ListaDipendentiGUI::onAggiungi() {
    if (lista == nullptr) return;
    // When no employee was made, the selection stays put and the chart is not marked as changed.
    if (lista->nuovoDipendente() == nullptr) return;
    // The new employee is taken to be the last in the list: with 8 after the addition, index 7 is
    // selected.
    organigrammaGUI->mostraSelezione(static_cast<int>(lista->getNumero()) - 1, OrganigrammaGUI::SELEZIONE_DIPENDENTE);
    organigrammaGUI->modificato();
}
