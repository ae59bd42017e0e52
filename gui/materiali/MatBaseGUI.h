#pragma once
// The editor of one base material in stock, embedded in the base-material
// list window: name, supplier, product form, thickness, outside diameter,
// quality (a catalogue entry), and the batches with their heat certificates
// (the shared batch area). Every change goes into the record at once and
// marks the base-material list unsaved; the list window's Save writes the
// files. A plate has no outside diameter: its box is empty and disabled.

#include "gui/materiali/AreaLotti.h"
#include "gui/materiali/SceltaFornitore.h"
#include "platform/ui/Finestra.h"

class ListaMatBaseGUI;
class MatBase;

namespace ui {
class CasellaTesto;
class ElencoDiscesa;
class Etichetta;
}  // namespace ui

class MatBaseGUI : public ui::Finestra {
public:
    // An empty panel; no record, no form until aggiorna().
    explicit MatBaseGUI(ListaMatBaseGUI* finestraLista);

    // Rebuilds the form in a new panel for the record shown (`matBase`); a
    // record other than the last drops the batches begun on that one and
    // closes its certificate window.
    void aggiorna();
    void creaWidget();
    void disponi();
    // Shows the record, the batches included; nothing without one.
    void riempi();

    void onNome();
    void onFornitore();
    void onForma();
    void onSpessore();
    void onDiametro();
    void onQualita();

    ui::Finestra* pannello = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::CasellaTesto* casellaNome = nullptr;
    ui::Etichetta* etichettaFornitore = nullptr;
    ui::ElencoDiscesa* elencoFornitore = nullptr;
    ui::Etichetta* etichettaForma = nullptr;
    ui::ElencoDiscesa* elencoForma = nullptr;
    ui::Etichetta* etichettaSpessore = nullptr;
    ui::CasellaTesto* casellaSpessore = nullptr;
    ui::Etichetta* etichettaDiametro = nullptr;
    ui::CasellaTesto* casellaDiametro = nullptr;
    ui::Etichetta* etichettaQualita = nullptr;
    ui::ElencoDiscesa* elencoQualita = nullptr;
    ui::Etichetta* intestazioneLotti = nullptr;
    AreaLotti lotti;
    ListaMatBaseGUI* finestraLista = nullptr;
    MatBase* matBase = nullptr;  // the list window sets it
    // The supplier list and the Id each of its items names.
    SceltaFornitore sceltaFornitore;

private:
    void modificato();
    // Reads a thickness or diameter box into `valore`; a refusal queues
    // `chiaveErrore` titled "Errore" and shows it.
    bool leggiNumero(ui::CasellaTesto* casella, const char* chiaveErrore, float& valore);
};
