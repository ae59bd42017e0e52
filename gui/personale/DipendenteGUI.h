#pragma once
// The employee card of the organisation chart: an employee of the function
// on show, his names (typing those of a company employee links the function
// to him instead of renaming) and his qualifications, valid and expired.

#include "platform/ui/Finestra.h"

class Dipendente;
class NodoOrganigrammaGUI;

namespace ui {
class CasellaTesto;
class Etichetta;
class Griglia;
class Riquadro;
}  // namespace ui

class DipendenteGUI : public ui::Finestra {
public:
    explicit DipendenteGUI(NodoOrganigrammaGUI* nodoGUI);

    // Rebuilds the card for `dipendente` over its whole client area.
    void mostra();
    void creaWidget();
    void disponi();
    // The names and the two grids as of now; nothing before the card is
    // built or without an employee.
    void riempi();

    void onNome();
    void onCognome();

    ui::Finestra* contenitore = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::Etichetta* intestazione = nullptr;
    ui::Riquadro* riquadro = nullptr;
    ui::CasellaTesto* testoNome = nullptr;
    ui::Etichetta* etichettaCognome = nullptr;
    ui::CasellaTesto* testoCognome = nullptr;
    ui::Etichetta* etichettaValide = nullptr;
    ui::Etichetta* etichettaScadute = nullptr;
    ui::Griglia* grigliaValide = nullptr;
    ui::Griglia* grigliaScadute = nullptr;
    Dipendente* dipendente = nullptr;
    NodoOrganigrammaGUI* nodoGUI = nullptr;

private:
    void modificaNome(bool casellaCognome);
};
