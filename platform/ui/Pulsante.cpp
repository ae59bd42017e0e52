#include "platform/ui/Pulsante.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QPushButton>

namespace ui {

Pulsante::Pulsante(Finestra* genitore, const std::string& testo) : Widget(genitore) {
    auto* b = new QPushButton(interno::qsDidascalia(testo), interno::area(genitore));
    interno::aggancia(this, b);
    QObject::connect(b, &QPushButton::clicked, interno::contesto(this),
                     [this] { interno::eseguiComando(this, clic_); });
    b->show();
}

void Pulsante::impostaTesto(const std::string& testo) {
    static_cast<QPushButton*>(interno::nativo(this))->setText(interno::qsDidascalia(testo));
}

std::string Pulsante::testo() const {
    return interno::dsDidascalia(static_cast<QPushButton*>(interno::nativo(this))->text());
}

void Pulsante::onClic(std::function<void()> gestore) { clic_ = std::move(gestore); }

void prova::simulaClic(Pulsante* p) {
    auto* b = static_cast<QPushButton*>(interno::nativo(p));
    if (!b->isEnabled() || !b->isVisibleTo(b->window()))
        return;
    b->setFocus(Qt::MouseFocusReason);
    b->click();
}

}  // namespace ui
