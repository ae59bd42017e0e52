#pragma once
// Static label: text (wrapped at word boundaries, '&' shown as it stands),
// or a bitmap, or drawn by the program (owner drawing). The mouse passes
// through a label to the window beneath, unless it has a click handler.

#include "platform/ui/Bitmap.h"
#include "platform/ui/Widget.h"

namespace ui {

class Finestra;
class Pittore;

class Etichetta : public Widget {
public:
    enum class Allineamento { Sinistra, Centro, Destra };

    explicit Etichetta(Finestra* genitore, const std::string& testo = {});
    ~Etichetta() override;

    void impostaTesto(const std::string& testo);
    std::string testo() const;

    void impostaAllineamento(Allineamento allineamento);
    void impostaBordo(bool bordo);  // thin sunken frame
    void impostaColoreSfondo(Colore colore);
    void impostaColoreTesto(Colore colore);

    // Shows the bitmap at its own size from the top-left corner. A file
    // that cannot be read leaves the label empty and answers false.
    bool caricaBitmap(const std::string& percorso);
    void impostaBitmap(const Bitmap& bitmap);

    // Owner drawing: the handler paints the whole label in place of its
    // own drawing.
    void onDisegno(std::function<void(Pittore&)> gestore);
    void onClic(std::function<void()> gestore);

private:
    std::string testo_;  // as given: the label shows "\r\n" as a line break
    std::function<void(Pittore&)> disegno_;
    std::function<void()> clic_;
};

}  // namespace ui
