#pragma once
// The urgent deadlines found while the data lists loaded at start: one white
// line per deadline on grey, or one line saying there is none. Made once,
// hidden; closing it only hides it. The lines lie in a panel that scrolls:
// each shows whole, however long, and lines below the window's edge are
// reached with the scroll bar.

#include "platform/ui/Finestra.h"

#include <string>
#include <vector>

class FinestraTotale;
namespace ui {
class Etichetta;
class Pittore;
}  // namespace ui

class FinestraEmergenze : public ui::Finestra {
public:
    // Centred on the main window at half its client size; the lines are
    // those of the core object's list now (later lines wait for the next
    // start).
    explicit FinestraEmergenze(FinestraTotale* finestraTotale);

    // Lets the next close destroy the window (the program is ending).
    void consentiChiusura();

    const std::vector<ui::Etichetta*>& etichette() const { return etichette_; }

private:
    void disegnaSfondo(ui::Pittore& p);
    void disegnaEtichetta(ui::Pittore& p, const std::string& testo);
    void aggiungiEtichetta(const std::string& testo, int y);
    // Each line as wide as the panel's client area, or as its text when
    // that is wider.
    void allargaRighe();

    FinestraTotale* finestraTotale_;
    ui::Finestra* elenco_ = nullptr;
    std::vector<ui::Etichetta*> etichette_;
    std::vector<int> larghezzeTesti_;
};
