#pragma once
// Tab sheet: the strip of tabs over a framed page area. The pages are
// sibling windows the program lays over the sheet (put the sheet itself
// at the bottom with inFondo()) and shows or hides on a change.
//
// A user's click first asks onCambioInCorso (answer false to stay), then
// changes the tab and runs onCambiata. seleziona() from code fires neither.

#include "platform/ui/Widget.h"

namespace ui {

class Finestra;

class SchedaTab : public Widget {
public:
    explicit SchedaTab(Finestra* genitore);

    int aggiungiScheda(const std::string& testo);  // answers its index
    void svuota();
    int numeroSchede() const;
    std::string testoScheda(int indice) const;

    int selezionata() const;  // -1 with no tabs
    void seleziona(int indice);

    // The page area inside the sheet, in the parent's client coordinates.
    Rettangolo rettangoloPagine() const;

    // The new tab's index; the current one is still selezionata().
    void onCambioInCorso(std::function<bool(int nuova)> gestore);
    void onCambiata(std::function<void()> gestore);

private:
    std::function<bool(int)> cambioInCorso_;
    std::function<void()> cambiata_;
};

}  // namespace ui
