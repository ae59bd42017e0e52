#pragma once
// The rescheduling history of a planned date in a tool window of its own
// (NC resolution, action resolution and effectiveness check): every entry
// with the day it was recorded, the date entered and a note on why; the
// user picks an entry and writes its note.
//
// The window works on the history it was opened for and on nothing else:
// its editor closes it when it lets that record go, and a window the user
// closed is gone, so no note can reach another record or a closed window.
// A note goes to the picked entry only, even when other entries carry the
// same dates.

#include "platform/ui/Finestra.h"

#include <functional>
#include <string>

class StoricoRipianificazione;

namespace ui {
class CasellaTesto;
class Etichetta;
class Griglia;
class Pulsante;
}  // namespace ui

class FinestraStorico : public ui::Finestra {
public:
    // Shown at once at (400, 300), 400 x 400, captioned `titolo`.
    // `notaData` runs after a note was written into the history;
    // `chiusa` when the user closes the window (it is then destroyed).
    FinestraStorico(ui::Finestra* proprietario, const std::string& titolo, StoricoRipianificazione* storico,
                    std::function<void()> notaData, std::function<void()> chiusa);

    // The grid from the history; the boxes emptied, the two dates locked.
    void riempi();

    ui::Etichetta* etichetta = nullptr;
    ui::CasellaTesto* txtDataRegistrazione = nullptr;
    ui::CasellaTesto* txtDataInserita = nullptr;
    ui::CasellaTesto* txtNota = nullptr;
    ui::Pulsante* btnNota = nullptr;
    ui::Griglia* griglia = nullptr;

private:
    void onSelezione();
    void onAggiungiNota();

    StoricoRipianificazione* storico_;
    std::function<void()> notaData_;
    // The entry whose cells the boxes show; -1 when none.
    int scelta_ = -1;
};
