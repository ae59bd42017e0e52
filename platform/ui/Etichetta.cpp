#include "platform/ui/Etichetta.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/Pittore.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace ui {

namespace {

class NativoEtichetta : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void(QPainter&)> disegno;
    std::function<void()> clic;
    Qt::Alignment orizzontale = Qt::AlignLeft;
    bool unaRiga = false;

    void impostaTesto(const QString& testo) {
        setText(interno::spezzaSoloAgliSpazi(testo));
        interno::riadattaFont(this);
        allinea();
    }

    // A label with room for one line holds it in the middle of the space
    // inside its border; when the line is taller than that space, its
    // bottom stays inside, so no descender is cut (the top of a line is
    // only the room for accents). That line is drawn here: the toolkit's
    // own drawing does not keep the bottom of a line taller than its box.
    // Taller labels, and a text that wraps, start at the top.
    void allinea() {
        bool riga = false;
        const QRect dentro = contentsRect();
        const QFontMetrics m(font());
        if (pixmap().isNull() && !text().isEmpty() && dentro.height() < 2 * m.lineSpacing()) {
            const QRect bloccoTesto = m.boundingRect(QRect(0, 0, std::max(1, dentro.width()), 1 << 20),
                                                     int(orizzontale | Qt::TextWordWrap), text());
            riga = bloccoTesto.height() < 2 * m.lineSpacing();
        }
        unaRiga = riga;
        if (wordWrap() == riga)
            setWordWrap(!riga);
        // A picture shows from the top-left corner.
        const Qt::Alignment voluto = (pixmap().isNull() ? orizzontale : Qt::AlignLeft) | Qt::AlignTop;
        if (alignment() != voluto)
            setAlignment(voluto);
        update();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        allinea();
    }
    void changeEvent(QEvent* e) override {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            allinea();
    }
    void paintEvent(QPaintEvent* e) override {
        if (disegno) {
            QPainter p(this);
            disegno(p);
            return;
        }
        if (!unaRiga) {
            QLabel::paintEvent(e);
            return;
        }
        // The frame and background as the label draws them, then the line.
        QFrame::paintEvent(e);
        QPainter p(this);
        const QRect dentro = contentsRect();
        const QFontMetrics m(font());
        const int alto = m.height() <= dentro.height() ? dentro.top() + (dentro.height() - m.height()) / 2
                                                       : dentro.bottom() + 1 - m.height();
        const int larghezza = m.horizontalAdvance(text());
        int x = dentro.left();
        if (orizzontale & Qt::AlignHCenter)
            x += (dentro.width() - larghezza) / 2;
        else if (orizzontale & Qt::AlignRight)
            x = dentro.right() + 1 - larghezza;
        p.setClipRect(dentro);
        p.setFont(font());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        p.drawText(QPoint(x, alto + m.ascent()), text());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        if (clic && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            clic();
    }
};

NativoEtichetta* nat(const Widget* w) { return static_cast<NativoEtichetta*>(interno::nativo(w)); }

}  // namespace

Etichetta::Etichetta(Finestra* genitore, const std::string& testo) : Widget(genitore) {
    auto* l = new NativoEtichetta(interno::area(genitore));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->impostaTesto(interno::qsRighe(testo));
    // A static label is see-through for the mouse, as on Windows: moves over
    // an icon reach the window beneath it, whose mouse handler looks up
    // which icon the pointer is on. A label that takes clicks stops this.
    l->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    testo_ = testo;
    interno::aggancia(this, l);
    interno::adattaFont(l, [l](const QFont& f) { return interno::etichettaEntra(l, f); });
    l->show();
}

Etichetta::~Etichetta() {
    if (auto* l = nat(this)) {
        l->disegno = nullptr;
        l->clic = nullptr;
    }
}

void Etichetta::impostaTesto(const std::string& testo) {
    testo_ = testo;
    nat(this)->impostaTesto(interno::qsRighe(testo));
}

std::string Etichetta::testo() const { return testo_; }

void Etichetta::impostaAllineamento(Allineamento a) {
    NativoEtichetta* l = nat(this);
    l->orizzontale = a == Allineamento::Centro   ? Qt::AlignHCenter
                     : a == Allineamento::Destra ? Qt::AlignRight
                                                 : Qt::AlignLeft;
    l->allinea();
}

void Etichetta::impostaBordo(bool bordo) {
    nat(this)->setFrameStyle(bordo ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    interno::riadattaFont(nat(this));
    nat(this)->allinea();
}

void Etichetta::impostaColoreSfondo(Colore c) {
    QLabel* l = nat(this);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(c.r, c.g, c.b));
    l->setPalette(p);
    l->setAutoFillBackground(true);
}

void Etichetta::impostaColoreTesto(Colore c) {
    QLabel* l = nat(this);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(c.r, c.g, c.b));
    l->setPalette(p);
}

bool Etichetta::caricaBitmap(const std::string& percorso) {
    Bitmap b = Bitmap::daFile(percorso);
    impostaBitmap(b);
    return b.valida();
}

void Etichetta::impostaBitmap(const Bitmap& bitmap) {
    NativoEtichetta* l = nat(this);
    if (!bitmap.valida()) {
        l->setPixmap(QPixmap());
        l->allinea();
        return;
    }
    l->setPixmap(QPixmap::fromImage(interno::immagineQt(bitmap)));
    interno::riadattaFont(l);
    l->allinea();  // a picture, from the top-left corner
}

void Etichetta::onDisegno(std::function<void(Pittore&)> gestore) {
    disegno_ = std::move(gestore);
    // Its text is the program's to place: no caption to measure.
    nat(this)->setProperty(interno::kProprietaDisegnata, true);
    nat(this)->disegno = [this](QPainter& p) {
        if (disegno_)
            interno::dipingi(this, p, disegno_);
    };
    nat(this)->update();
}

void Etichetta::onClic(std::function<void()> gestore) {
    clic_ = std::move(gestore);
    nat(this)->setAttribute(Qt::WA_TransparentForMouseEvents, !clic_);
    nat(this)->clic = [this] { interno::eseguiComando(this, clic_); };
}

bool interno::etichettaEntra(const QWidget* w, const QFont& font) {
    auto* l = static_cast<const QLabel*>(w);
    if (!l->pixmap().isNull() || l->text().isEmpty() || l->property(interno::kProprietaDisegnata).toBool())
        return true;
    return testoEntra(l->text(), font, l->contentsRect().size());
}

void prova::simulaClic(Etichetta* e) {
    auto* l = nat(e);
    if (l->clic && l->isEnabled())
        l->clic();
}

}  // namespace ui
