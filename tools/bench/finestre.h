#pragma once
// The program as the window measurements want it: started on a data set,
// its main window made with its menu and every page, offscreen.

#include <memory>
#include <string>

class classTotale;
class FinestraTotale;
namespace ui {
class Finestra;
}
namespace ui::prova {
class DialoghiRegistrati;
}

namespace banco {

// Starts the program on the data set in `cartella` and makes its main
// window; `dialoghi` answers every box, so nothing waits for a user. The
// program and the window are never freed, as in the program; `totale` and
// `finestraPrincipale` name them. Events are left for the caller to run.
void avviaConFinestre(const std::string& cartella, classTotale*& t, FinestraTotale*& finestra,
                      std::unique_ptr<ui::prova::DialoghiRegistrati>& dialoghi);

// The toolkit's own cost of a window's list: a bare tree of `righe` rows
// ("<testo> 0", "<testo> 1"...) under one root, in a fresh panel of
// `genitore`, closed again once made.
void alberoDiRiferimento(ui::Finestra* genitore, int righe, const std::string& testo);

}  // namespace banco
