#include "platform/ui/Etichetta.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/Pittore.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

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

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!disegno) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        disegno(p);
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
    l->setText(interno::qsRighe(testo));
    // A static label is see-through for the mouse, as on Windows: moves over
    // an icon reach the window beneath it, whose mouse handler looks up
    // which icon the pointer is on. A label that takes clicks stops this.
    l->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    testo_ = testo;
    interno::aggancia(this, l);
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
    nat(this)->setText(interno::qsRighe(testo));
}

std::string Etichetta::testo() const { return testo_; }

void Etichetta::impostaAllineamento(Allineamento a) {
    Qt::Alignment h = a == Allineamento::Centro   ? Qt::AlignHCenter
                      : a == Allineamento::Destra ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    nat(this)->setAlignment(h | Qt::AlignTop);
}

void Etichetta::impostaBordo(bool bordo) {
    nat(this)->setFrameStyle(bordo ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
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
    QLabel* l = nat(this);
    if (!bitmap.valida()) {
        l->setPixmap(QPixmap());
        return;
    }
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setPixmap(QPixmap::fromImage(interno::immagineQt(bitmap)));
}

void Etichetta::onDisegno(std::function<void(Pittore&)> gestore) {
    disegno_ = std::move(gestore);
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

void prova::simulaClic(Etichetta* e) {
    auto* l = nat(e);
    if (l->clic && l->isEnabled())
        l->clic();
}

}  // namespace ui
