#pragma once
// Toolbar: buttons with a 24 x 24 image cut from a shared strip bitmap (image
// i is the square at x = 24 i), the text under the image (in the bar's font)
// and a tooltip, with a thin edge as the classic toolbar has.
// Buttons are known by the program's own id. A button's command runs after
// the text box holding the focus has committed (toolbar buttons take no
// focus, so the layer commits explicitly).

#include "platform/ui/Bitmap.h"
#include "platform/ui/Widget.h"

#include <vector>

namespace ui {

class Finestra;
class BarraStrumenti;

namespace prova {
void simulaComando(BarraStrumenti* b, int id);
}

class BarraStrumenti : public Widget {
public:
    BarraStrumenti(Finestra* genitore, const Bitmap& striscia);
    ~BarraStrumenti() override;

    void aggiungiPulsante(int id, int immagine, const std::string& testo, const std::string& suggerimento,
                          std::function<void()> gestore);
    void aggiungiSeparatore();

    void abilitaPulsante(int id, bool abilitato);
    bool pulsanteAbilitato(int id) const;  // false for an unknown id
    int numeroPulsanti() const;

    // What a button shows: "" and -1 for an unknown id.
    std::string testoPulsante(int id) const;
    std::string suggerimentoPulsante(int id) const;
    int immaginePulsante(int id) const;  // its square in the strip
    // The items from left to right: each button's id, -1 for a separator.
    std::vector<int> elementi() const;

    // Sizes itself along the top edge of the parent's client area: the
    // parent's width, its own height. Answers that height.
    int adatta();

    struct Dati;

private:
    friend void prova::simulaComando(BarraStrumenti* b, int id);
    std::unique_ptr<Dati> d_;
};

}  // namespace ui
