#pragma once
// The CE-label trace: the user types the code printed on a mark's CE label
// ("M", the job's Id, "_", the mark's Id, as M2013_5_7) and the job opens
// in the job window with that mark on the plan page.

#include "platform/ui/Finestra.h"

class FinestraTotale;

namespace ui {
class CasellaTesto;
class Etichetta;
class Pulsante;
}  // namespace ui

class FinestraTraccia : public ui::Finestra {
public:
    // A tool window of the main window, hidden; closing it only hides it.
    explicit FinestraTraccia(FinestraTotale* finestraTotale);

    // An empty code and result, half the main window's client size, centred
    // on it, shown.
    void apri();
    // Hides the window.
    void chiudi();
    // The button: a well-formed code is looked for and the window hidden;
    // another shows "CodiceErratto!" and the window stays.
    void cerca();
    // Lets the next close destroy the window (the program is ending).
    void consentiChiusura();

    FinestraTotale* finestraTotale;
    ui::Etichetta* etichettaCodice = nullptr;
    ui::Etichetta* etichettaRisultato = nullptr;
    ui::CasellaTesto* casellaCodice = nullptr;
    ui::Pulsante* bottoneCerca = nullptr;
};
