#pragma once
// The editor of one shielding gas, embedded in the gas list window: name,
// supplier, kind (inert or active) and EN ISO 14175 class. Every change goes
// into the record at once and marks the gas list unsaved; the list window's
// Save writes the files. The kind is stored as the untranslated word of the
// chosen item ("inerte" or "attivo"), whatever the item shows.

#include "gui/materiali/SceltaFornitore.h"
#include "platform/ui/Finestra.h"

class Gas;
class ListaGasGUI;

namespace ui {
class CasellaTesto;
class ElencoDiscesa;
class Etichetta;
}  // namespace ui

class GasGUI : public ui::Finestra {
public:
    // An empty panel; no record, no form until aggiorna().
    explicit GasGUI(ListaGasGUI* finestraLista);

    // Rebuilds the form in a new panel for the record shown (`gas`).
    void aggiorna();
    void creaWidget();
    void disponi();
    // Shows the record; nothing without one.
    void riempi();

    void onNome();
    void onFornitore();
    void onTipo();
    void onClassificazione();

    ui::Finestra* pannello = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::Etichetta* etichettaTipo = nullptr;
    ui::Etichetta* etichettaFornitore = nullptr;
    ui::Etichetta* etichettaClassificazione = nullptr;
    ui::CasellaTesto* casellaNome = nullptr;
    ui::ElencoDiscesa* elencoTipo = nullptr;
    ui::ElencoDiscesa* elencoFornitore = nullptr;
    ui::ElencoDiscesa* elencoClassificazione = nullptr;
    ListaGasGUI* finestraLista = nullptr;
    Gas* gas = nullptr;  // the list window sets it
    // The supplier list and the Id each of its items names.
    SceltaFornitore sceltaFornitore;

private:
    // Marks the gas list unsaved.
    void modificato();
};
