/*
 * Builds a tab sheet from a QTabBar laid over a QFrame. A user's press or arrow key reaches the
 * strip, which commits the focused edit, asks cambioInCorso_ and lets QTabBar change the tab if
 * the answer is true; the currentChanged signal then runs cambiata_. Changes made by code hold a
 * Silenzio, so the same signal runs nothing. The page area is read from the frame, so the layout
 * is brought up to date first.
 */
#include "platform/ui/SchedaTab.h"

#include "platform/ui/Finestra.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

namespace ui {

namespace {

// The strip asks before a click or a key changes the tab.
class BarraSchede : public QTabBar {
public:
    using QTabBar::QTabBar;
    std::function<bool(int)> consenti;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        int i = tabAt(e->position().toPoint());
        // A press on the current tab or beside the tabs (tabAt answers -1) changes nothing, so it
        // asks nothing. With tab 0 current, a press on tab 2 asks consenti(2), and a false answer
        // swallows the press before QTabBar sees it.
        if (e->button() == Qt::LeftButton && i >= 0 && i != currentIndex() && consenti && !consenti(i)) {
            e->accept();
            return;
        }
        QTabBar::mousePressEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        int i = currentIndex();
        if (e->key() == Qt::Key_Left)
            --i;
        else if (e->key() == Qt::Key_Right)
            ++i;
        // Keys other than the two arrows leave i unchanged and pass straight on; so does Left on
        // tab 0, where i becomes -1.
        if (i != currentIndex() && i >= 0 && i < count() && consenti && !consenti(i)) {
            e->accept();
            return;
        }
        QTabBar::keyPressEvent(e);
    }
    // QTabBar would change the tab on a wheel turn without asking consenti.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

class NativoScheda : public QWidget {
public:
    explicit NativoScheda(QWidget* padre) : QWidget(padre), barra(new BarraSchede(this)), cornice(new QFrame(this)) {
        cornice->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        barra->setDrawBase(false);
        barra->setExpanding(false);
        // A click on a tab takes the focus, so a box being edited commits.
        barra->setFocusPolicy(Qt::StrongFocus);
    }
    BarraSchede* barra;
    QFrame* cornice;

    void disponi() {
        int h = barra->sizeHint().height();
        barra->setGeometry(0, 0, width(), h);
        // The frame overlaps the strip by one pixel row: with a strip 24 high and a sheet 200 high
        // it starts at 23 and is 177 high.
        cornice->setGeometry(0, h - 1, width(), std::max(0, height() - h + 1));
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        disponi();
    }
};

NativoScheda* nat(const Widget* w) { return static_cast<NativoScheda*>(interno::nativo(w)); }

}  // namespace

SchedaTab::SchedaTab(Finestra* genitore) : Widget(genitore) {
    auto* n = new NativoScheda(interno::area(genitore));
    interno::aggancia(this, n);
    // The edit is committed before the question, so the handler sees the new value. With no
    // handler, or while silenced, the answer is true.
    n->barra->consenti = [this](int i) {
        interno::confermaFuoco();
        return interno::eseguiBool(this, [this, i] { return !cambioInCorso_ || cambioInCorso_(i); }, true);
    };
    QObject::connect(n->barra, &QTabBar::currentChanged, interno::contesto(this),
                     [this] { interno::esegui(this, cambiata_); });
    n->show();
}

int SchedaTab::aggiungiScheda(const std::string& testo) {
    // The first tab added to an empty bar becomes current and emits currentChanged, which must not
    // reach cambiata_.
    interno::Silenzio s(this);
    NativoScheda* n = nat(this);
    int i = n->barra->addTab(interno::qsDidascalia(testo));
    n->disponi();
    return i;
}

void SchedaTab::svuota() {
    interno::Silenzio s(this);
    QTabBar* b = nat(this)->barra;
    while (b->count() > 0)
        b->removeTab(b->count() - 1);
}

int SchedaTab::numeroSchede() const { return nat(this)->barra->count(); }

std::string SchedaTab::testoScheda(int indice) const {
    return interno::dsDidascalia(nat(this)->barra->tabText(indice));
}

int SchedaTab::selezionata() const { return nat(this)->barra->currentIndex(); }

void SchedaTab::seleziona(int indice) {
    interno::Silenzio s(this);
    QTabBar* b = nat(this)->barra;
    if (indice >= 0 && indice < b->count())
        b->setCurrentIndex(indice);
}

Rettangolo SchedaTab::rettangoloPagine() const {
    NativoScheda* n = nat(this);
    // A hidden widget gets its resize event late, so the frame could still have its old size here.
    n->disponi();
    QRect r = n->cornice->geometry().translated(n->pos());
    // Moves the frame into the parent's coordinates and steps 2 pixels inside its border: a sheet
    // at (10, 10) with a frame at (0, 23), 300 by 177, answers {12, 35, 296, 173}.
    return {r.x() + 2, r.y() + 2, std::max(0, r.width() - 4), std::max(0, r.height() - 4)};
}

void SchedaTab::onCambioInCorso(std::function<bool(int)> g) { cambioInCorso_ = std::move(g); }
void SchedaTab::onCambiata(std::function<void()> g) { cambiata_ = std::move(g); }

// Unlike seleziona, this sends a real press and release to the strip, so the change can be refused
// and cambiata_ runs.
void prova::simulaScelta(SchedaTab* s, int indice) {
    NativoScheda* n = nat(s);
    if (!n->isEnabled() || indice < 0 || indice >= n->barra->count())
        return;
    n->disponi();
    QPoint centro = n->barra->tabRect(indice).center();
    QMouseEvent premuto(QEvent::MouseButtonPress, centro, n->barra->mapToGlobal(centro), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(n->barra, &premuto);
    QMouseEvent rilasciato(QEvent::MouseButtonRelease, centro, n->barra->mapToGlobal(centro), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(n->barra, &rilasciato);
}

}  // namespace ui
