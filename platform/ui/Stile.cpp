// The look of the toolkit's own controls, where the default style would
// mislead users used to the classic look the program's windows were drawn
// for.
#include "platform/ui/WidgetInterno.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace ui::interno {

namespace {

// Scroll bars: the default style draws the thumb lighter than its track,
// so beside a white text box the track reads as the thumb and the bar
// seems to move against the text. Here the track is light and the thumb a
// darker block, as on the desktop the program's users know.
class StileFerrolan : public QProxyStyle {
public:
    StileFerrolan() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione, QPainter* p,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(controllo, opzione, p, widget);
        const auto* barra = qstyleoption_cast<const QStyleOptionSlider*>(opzione);
        if (controllo != CC_ScrollBar || !barra)
            return;
        const QRect solco = subControlRect(controllo, barra, SC_ScrollBarGroove, widget);
        const QRect cursore = subControlRect(controllo, barra, SC_ScrollBarSlider, widget);
        p->save();
        p->fillRect(solco, QColor(240, 240, 240));
        const bool attiva = (barra->state & State_Enabled) && barra->maximum > barra->minimum;
        if (attiva && cursore.isValid()) {
            const bool sulCursore = barra->activeSubControls & SC_ScrollBarSlider;
            QColor colore(192, 192, 192);
            if (sulCursore && (barra->state & State_Sunken))
                colore = QColor(96, 96, 96);
            else if (sulCursore && (barra->state & State_MouseOver))
                colore = QColor(160, 160, 160);
            const bool verticale = barra->orientation == Qt::Vertical;
            p->fillRect(verticale ? cursore.adjusted(2, 0, -2, 0) : cursore.adjusted(0, 2, 0, -2), colore);
        }
        p->restore();
    }
};

}  // namespace

QStyle* creaStile() { return new StileFerrolan; }

}  // namespace ui::interno
