#pragma once
// The hover panel of the job's cover page: a small light-yellow box that
// shows, beside the status icon under the mouse pointer, the words of that
// icon's check. It keeps one text per cell of the status list, written at
// every refresh of the cover, and is shown, moved and fitted to its text
// only as the pointer goes from icon to icon.

#include "gui/commesse/decisioniCopertina.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Font.h"

#include <string>
#include <vector>

class CopertinaCommessaGUI;

namespace ui {
class Etichetta;
class Pittore;
}  // namespace ui

class StatoCommessaGUI : public ui::Finestra {
public:
    static constexpr ui::Colore giallo{255, 255, 170};
    static constexpr ui::Colore bordo{104, 68, 6};

    // Hidden, every text empty, no cell under the pointer. The texts take
    // the shape of `voci` (per column, its rows); the label is in `font`.
    StatoCommessaGUI(CopertinaCommessaGUI* copertina, const std::vector<std::vector<std::string>>& voci,
                     const ui::Font& font);

    // Stores the text of a cell; false, with nothing stored, for a cell
    // outside the table.
    bool setTesto(int colonna, int riga, const std::string& testo);
    const std::string& getTesto(int colonna, int riga) const;
    // The cell under the pointer (-1, -1 for none); a different cell is
    // fitted again at the next mostra().
    void setCella(int colonna, int riga);
    // Where the panel goes at its next fitting, in the cover.
    void setPosizione(int x, int y);
    bool cellaValida() const;
    // Hidden without a valid cell or with an empty text; otherwise shown,
    // and fitted to the cell's text when the cell has changed.
    void mostra();

    ui::Etichetta* etichetta = nullptr;

private:
    void onDisegno(ui::Pittore& pittore);

    int posizioneX = 0;
    int posizioneY = 0;
    CopertinaCommessaGUI* copertina;  // the parent
    std::vector<std::vector<std::string>> testi;
    ui::Font font;
    bool cellaCambiata = true;
    int colonna = -1;
    int riga = -1;
};
