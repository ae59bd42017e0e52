#pragma once
// A page, register view or auxiliary window whose own contents are not
// built yet: it stands in its place with its caption, so the main window's
// layout, navigation and closing sequence already work around it.

#include "platform/ui/Finestra.h"

#include <string>

class PaginaVuota : public ui::Finestra {
public:
    // A child panel, or (tipo Strumento) a pop-up window of `genitore` that
    // hides when the user closes it, as the auxiliary windows do.
    PaginaVuota(ui::Finestra* genitore, const std::string& titolo,
                ui::Finestra::Tipo tipo = ui::Finestra::Tipo::Pannello);

    // Lets the next close destroy the window (the program is ending).
    void consentiChiusura();

    // Refresh of the page's contents: nothing to refresh yet.
    void aggiorna() {}
};
