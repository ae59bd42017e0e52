#include "platform/ui/Riquadro.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/WidgetInterno.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// Drawn as the program's windows were made for: an etched frame whose top
// line runs through the middle of the caption, the caption on a gap of
// background near the left corner. (The toolkit's own style puts the
// caption above the frame, so a frame line ends up where the first row of
// widgets was placed.) Only a frame: the focus never stops here, and the
// mouse passes through to the window beneath.
class NativoRiquadro : public QWidget {
public:
    using QWidget::QWidget;

    void impostaTitolo(const QString& t) {
        titolo = t;
        setProperty(interno::kProprietaDidascalia, titolo);
        update();
    }
    QString titolo;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics m(font());
        const int mezzo = titolo.isEmpty() ? 0 : m.height() / 2;
        const QRect cornice = rect().adjusted(0, mezzo, -1, -1);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cornice.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(cornice.adjusted(1, 1, 0, 0));
        if (titolo.isEmpty())
            return;
        const QRect spazio(6, 0, std::min(m.horizontalAdvance(titolo) + 4, std::max(0, width() - 12)), m.height());
        p.fillRect(spazio, palette().color(QPalette::Window));
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(spazio.adjusted(2, 0, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                   titolo);
    }
};

NativoRiquadro* nat(const Widget* w) { return static_cast<NativoRiquadro*>(interno::nativo(w)); }

}  // namespace

Riquadro::Riquadro(Finestra* genitore, const std::string& titolo) : Widget(genitore) {
    auto* g = new NativoRiquadro(interno::area(genitore));
    g->setFocusPolicy(Qt::NoFocus);
    g->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    g->impostaTitolo(interno::qs(titolo));
    interno::aggancia(this, g);
    interno::adattaFont(g, [g](const QFont& f) { return interno::riquadroEntra(g, f); });
    g->show();
}

void Riquadro::impostaTesto(const std::string& titolo) {
    nat(this)->impostaTitolo(interno::qs(titolo));
    interno::riadattaFont(nat(this));
}

bool interno::riquadroEntra(const QWidget* w, const QFont& font) {
    const QString titolo = static_cast<const NativoRiquadro*>(w)->titolo;
    return titolo.isEmpty() || QFontMetrics(font).horizontalAdvance(titolo) + 4 <= w->width() - 12;
}

std::string Riquadro::testo() const { return interno::ds(nat(this)->titolo); }

}  // namespace ui
