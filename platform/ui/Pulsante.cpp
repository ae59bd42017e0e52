/*
 * Wraps a QPushButton so that a click first commits the control holding the focus and then runs
 * clic_, through eseguiComando. Captions have their ampersands doubled on the way in and reduced
 * on the way out, and a new caption makes the font fit again.
 */
#include "platform/ui/Pulsante.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QFontMetrics>
#include <QPushButton>

namespace ui {

Pulsante::Pulsante(Finestra* genitore, const std::string& testo) : Widget(genitore) {
    auto* b = new QPushButton(interno::qsDidascalia(testo), interno::area(genitore));
    interno::aggancia(this, b);
    interno::adattaFont(b, [b](const QFont& f) { return interno::pulsanteEntra(b, f); });
    QObject::connect(b, &QPushButton::clicked, interno::contesto(this),
                     [this] { interno::eseguiComando(this, clic_); });
    b->show();
}

void Pulsante::impostaTesto(const std::string& testo) {
    static_cast<QPushButton*>(interno::nativo(this))->setText(interno::qsDidascalia(testo));
    interno::riadattaFont(interno::nativo(this));
}

bool interno::pulsanteEntra(const QWidget* w, const QFont& font) {
    auto* b = static_cast<const QAbstractButton*>(w);
    // Measures the caption as it is painted and keeps 4 pixels back: a 75-pixel button takes
    // captions up to 71 pixels wide.
    return QFontMetrics(font).horizontalAdvance(senzaMnemonici(b->text())) <= b->width() - 4;
}

std::string Pulsante::testo() const {
    return interno::dsDidascalia(static_cast<QPushButton*>(interno::nativo(this))->text());
}

void Pulsante::onClic(std::function<void()> gestore) { clic_ = std::move(gestore); }

void prova::simulaClic(Pulsante* p) {
    auto* b = static_cast<QPushButton*>(interno::nativo(p));
    // isVisibleTo judges the button relative to its window, so the click also works while the
    // window itself is not shown.
    if (!b->isEnabled() || !b->isVisibleTo(b->window()))
        return;
    b->setFocus(Qt::MouseFocusReason);
    b->click();
}

}  // namespace ui
