/*
 * Draws shapes, texts and bitmaps on a QPainter lent for one run of a paint handler.
 * interno::dipingi wraps the painter and the widget's area in Dati and passes a Pittore to the
 * handler, whose calls are turned into Qt ones. The text colour is kept apart from the pen, so the
 * text methods put it in place and then restore the painter.
 */
#include "platform/ui/Pittore.h"

#include "platform/ui/WidgetInterno.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace ui {

struct Pittore::Dati {
    // A reference to the caller's painter: a Pittore must not be kept after the handler returns.
    QPainter& p;
    QRect area;
    QColor coloreTesto = Qt::black;
};

namespace {

QColor qc(Colore c) { return QColor(c.r, c.g, c.b); }
QRect qr(const Rettangolo& r) { return QRect(r.x, r.y, r.larghezza, r.altezza); }

// When both are given, Centro wins over Destra and MezzoVerticale over Basso; with none, text goes
// to the top left.
int flagsQt(int f) {
    int q = 0;
    if (f & formato::Centro)
        q |= Qt::AlignHCenter;
    else if (f & formato::Destra)
        q |= Qt::AlignRight;
    else
        q |= Qt::AlignLeft;
    if (f & formato::MezzoVerticale)
        q |= Qt::AlignVCenter;
    else if (f & formato::Basso)
        q |= Qt::AlignBottom;
    else
        q |= Qt::AlignTop;
    if (f & formato::ACapo)
        q |= Qt::TextWordWrap;
    return q;
}

}  // namespace

Rettangolo Pittore::area() const {
    return {d_.area.x(), d_.area.y(), d_.area.width(), d_.area.height()};
}

void Pittore::impostaPenna(Colore colore, int spessore) { d_.p.setPen(QPen(qc(colore), spessore)); }
void Pittore::nessunaPenna() { d_.p.setPen(Qt::NoPen); }
void Pittore::impostaPennello(Colore colore) { d_.p.setBrush(qc(colore)); }
void Pittore::nessunPennello() { d_.p.setBrush(Qt::NoBrush); }

void Pittore::rettangolo(const Rettangolo& r) {
    // Win32 rectangles include the top-left edge and exclude the bottom-right.
    d_.p.drawRect(QRect(r.x, r.y, r.larghezza - 1, r.altezza - 1));
}

void Pittore::riempi(const Rettangolo& r, Colore colore) { d_.p.fillRect(qr(r), qc(colore)); }

void Pittore::cornice(const Rettangolo& r, Colore colore) {
    d_.p.save();
    d_.p.setPen(qc(colore));
    d_.p.setBrush(Qt::NoBrush);
    d_.p.drawRect(QRect(r.x, r.y, r.larghezza - 1, r.altezza - 1));
    d_.p.restore();
}

void Pittore::linea(Punto da, Punto a) { d_.p.drawLine(da.x, da.y, a.x, a.y); }

void Pittore::impostaFont(const Font& font) {
    // A Font without data leaves the painter's font as it is.
    if (font.valido())
        d_.p.setFont(interno::fontQt(font));
}

void Pittore::impostaColoreTesto(Colore colore) { d_.coloreTesto = qc(colore); }

void Pittore::testo(Punto origine, const std::string& t) {
    d_.p.save();
    d_.p.setPen(d_.coloreTesto);
    QFontMetrics m(d_.p.font());
    // Qt places text by its baseline and origine is the top: with y 20 and an ascent of 12, it
    // draws at 32.
    d_.p.drawText(QPoint(origine.x, origine.y + m.ascent()), interno::qs(t));
    d_.p.restore();
}

void Pittore::testo(const Rettangolo& r, const std::string& t, int f) {
    d_.p.save();
    d_.p.setPen(d_.coloreTesto);
    d_.p.drawText(qr(r), flagsQt(f), interno::qsRighe(t));
    d_.p.restore();
}

Dimensione Pittore::misura(const std::string& t) const {
    QFontMetrics m(d_.p.font());
    return {m.horizontalAdvance(interno::qs(t)), m.height()};
}

Dimensione Pittore::misura(int larghezza, const std::string& t, int f) const {
    QFontMetrics m(d_.p.font());
    // The tall box is only room for the layout; the result is the text's own size. larghezza makes
    // lines wrap only with ACapo.
    QRect r = m.boundingRect(QRect(0, 0, larghezza, 100000), flagsQt(f), interno::qsRighe(t));
    return {r.width(), r.height()};
}

void Pittore::bitmap(Punto origine, const Bitmap& b) {
    if (b.valida())
        d_.p.drawImage(QPoint(origine.x, origine.y), interno::immagineQt(b));
}

namespace interno {

void dipingi(Widget* w, QPainter& painter, const std::function<void(Pittore&)>& gestore) {
    QWidget* a = area(w);
    Pittore::Dati dati{painter, a ? a->rect() : QRect()};
    if (a)
        painter.setFont(a->font());
    Pittore pittore(dati);
    // The copy keeps the function alive if the handler is replaced while it paints.
    auto copia = gestore;
    esegui(w, [&] { copia(pittore); }, true);
}

}  // namespace interno

}  // namespace ui
