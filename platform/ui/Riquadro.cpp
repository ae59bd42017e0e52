#include "platform/ui/Riquadro.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/WidgetInterno.h"

#include <QGroupBox>

namespace ui {

Riquadro::Riquadro(Finestra* genitore, const std::string& titolo) : Widget(genitore) {
    auto* g = new QGroupBox(interno::qs(titolo), interno::area(genitore));
    // Only a frame: the focus never stops here, and the mouse passes
    // through to the window beneath, as on Windows.
    g->setFocusPolicy(Qt::NoFocus);
    g->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    interno::aggancia(this, g);
    g->show();
}

void Riquadro::impostaTesto(const std::string& titolo) {
    static_cast<QGroupBox*>(interno::nativo(this))->setTitle(interno::qs(titolo));
}

std::string Riquadro::testo() const {
    return interno::ds(static_cast<QGroupBox*>(interno::nativo(this))->title());
}

}  // namespace ui
