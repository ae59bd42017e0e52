/*
 * Wraps a QCheckBox whose caption is kept readable by fitting the font to the room beside the
 * tick. The fit is tested by spuntaEntra, at construction and again through riadattaFont when the
 * caption changes. A user's click reaches clic_ through interno::eseguiComando.
 */
#include "platform/ui/CasellaSpunta.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

namespace ui {

namespace {
QCheckBox* nat(const Widget* w) { return static_cast<QCheckBox*>(interno::nativo(w)); }
}  // namespace

CasellaSpunta::CasellaSpunta(Finestra* genitore, const std::string& testo) : Widget(genitore) {
    auto* c = new QCheckBox(interno::qsDidascalia(testo), interno::area(genitore));
    interno::aggancia(this, c);
    interno::adattaFont(c, [c](const QFont& f) { return interno::spuntaEntra(c, f); });
    // `clicked` comes from the user only, never from setChecked.
    QObject::connect(c, &QCheckBox::clicked, interno::contesto(this),
                     [this] { interno::eseguiComando(this, clic_); });
    c->show();
}

void CasellaSpunta::impostaTesto(const std::string& testo) {
    nat(this)->setText(interno::qsDidascalia(testo));
    interno::riadattaFont(nat(this));
}

// Measures with the font passed in, not the box's own, so a font can be tried before it is set. A
// caption exactly as wide as the room still fits.
bool interno::spuntaEntra(const QWidget* w, const QFont& font) {
    auto* c = static_cast<const QCheckBox*>(w);
    QStyleOptionButton opzioni;
    opzioni.initFrom(c);
    opzioni.text = c->text();
    const int spazio = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opzioni, c).width();
    return QFontMetrics(font).horizontalAdvance(senzaMnemonici(c->text())) <= spazio;
}
std::string CasellaSpunta::testo() const { return interno::dsDidascalia(nat(this)->text()); }

void CasellaSpunta::spunta(bool spuntata) {
    interno::Silenzio s(this);
    nat(this)->setChecked(spuntata);
}

bool CasellaSpunta::spuntata() const { return nat(this)->isChecked(); }

void CasellaSpunta::onClic(std::function<void()> gestore) { clic_ = std::move(gestore); }

void prova::simulaClic(CasellaSpunta* c) {
    QCheckBox* n = nat(c);
    // Visibility is asked relative to the window, so a box in a window not yet shown still takes
    // the click.
    if (!n->isEnabled() || !n->isVisibleTo(n->window()))
        return;
    // Focus moves before the click, so a text box being left loses it first.
    n->setFocus(Qt::MouseFocusReason);
    n->click();
}

}  // namespace ui
