/*
 * Sets a caption and, for the Strumento kind only, a hide-on-close flag that consentiChiusura
 * turns off.
 */
#include "gui/PaginaVuota.h"

PaginaVuota::PaginaVuota(ui::Finestra* genitore, const std::string& titolo, ui::Finestra::Tipo tipo)
    : ui::Finestra(genitore, tipo) {
    impostaTesto(titolo);
    if (tipo == ui::Finestra::Tipo::Strumento) nascondiAllaChiusura(true);
}

void PaginaVuota::consentiChiusura() { nascondiAllaChiusura(false); }
