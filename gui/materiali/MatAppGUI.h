#pragma once
// The editor of one filler material in stock, embedded in the filler list
// window: name, supplier, catalogue type, wire diameter, manufacturer, and
// the batches with their heat certificates (the shared batch area). Every
// change goes into the record at once and marks the filler list unsaved;
// the list window's Save writes the files.

#include "gui/materiali/AreaLotti.h"
#include "gui/materiali/SceltaFornitore.h"
#include "platform/ui/Finestra.h"

class ListaMatAppGUI;
class MatApp;

namespace ui {
class CasellaTesto;
class ElencoDiscesa;
class Etichetta;
}  // namespace ui

class MatAppGUI : public ui::Finestra {
public:
    // An empty panel; no record, no form until aggiorna().
    explicit MatAppGUI(ListaMatAppGUI* finestraLista);

    // Rebuilds the form in a new panel for the record shown (`matApp`); a
    // record other than the last drops the batches begun on that one and
    // closes its certificate window.
    void aggiorna();
    void creaWidget();
    void disponi();
    // Shows the record, the batches included; nothing without one.
    void riempi();

    void onNome();
    void onFornitore();
    void onTipo();
    void onDiametro();
    void onFabbricante();

    ui::Finestra* pannello = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::CasellaTesto* casellaNome = nullptr;
    ui::Etichetta* etichettaFornitore = nullptr;
    ui::ElencoDiscesa* elencoFornitore = nullptr;
    ui::Etichetta* etichettaTipo = nullptr;
    ui::ElencoDiscesa* elencoTipo = nullptr;
    ui::Etichetta* etichettaDiametro = nullptr;
    ui::CasellaTesto* casellaDiametro = nullptr;
    ui::Etichetta* intestazioneLotti = nullptr;
    ui::Etichetta* etichettaFabbricante = nullptr;
    ui::CasellaTesto* casellaFabbricante = nullptr;
    AreaLotti lotti;
    ListaMatAppGUI* finestraLista = nullptr;
    MatApp* matApp = nullptr;  // the list window sets it
    // The supplier list and the Id each of its items names.
    SceltaFornitore sceltaFornitore;

private:
    void modificato();
};
