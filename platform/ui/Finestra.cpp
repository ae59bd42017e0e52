#include "platform/ui/Finestra.h"

#include "platform/ui/Applicazione.h"
#include "platform/ui/Pittore.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace ui {

namespace {

// The outer widget: frame, menu bar, client area, closing.
class NativoFinestra : public QFrame {
public:
    using QFrame::QFrame;
    std::function<void(QCloseEvent*)> chiusura;
    std::function<void()> ridimensionato;
    // Geometry changed or the window is being shown (true).
    std::function<void(bool)> geometria;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (chiusura)
            chiusura(e);
        else
            e->accept();
    }
    void resizeEvent(QResizeEvent* e) override {
        QFrame::resizeEvent(e);
        if (ridimensionato)
            ridimensionato();
        if (geometria)
            geometria(false);
    }
    void moveEvent(QMoveEvent* e) override {
        QFrame::moveEvent(e);
        if (geometria)
            geometria(false);
    }
    void showEvent(QShowEvent* e) override {
        QFrame::showEvent(e);
        if (geometria && !e->spontaneous())
            geometria(true);
    }
};

// Watches the platform window of a top-level window: once it is on the
// screen the window manager has framed it, and the frame is known.
class OsservatoreEsposizione : public QObject {
public:
    OsservatoreEsposizione(QWidget* finestra, std::function<void()> esposta)
        : QObject(finestra), finestra_(finestra), esposta_(std::move(esposta)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // Later, not inside the platform's expose handling.
        if (e->type() == QEvent::Expose)
            QTimer::singleShot(0, finestra_, esposta_);
        return false;
    }

private:
    QWidget* finestra_;
    std::function<void()> esposta_;
};

// The client area: painting and the resize notice.
class NativoArea : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> disegno;
    std::function<void()> ridimensionato;

protected:
    void paintEvent(QPaintEvent* e) override {
        QWidget::paintEvent(e);
        if (!disegno)
            return;
        QPainter p(this);
        disegno(p);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (ridimensionato)
            ridimensionato();
    }
};

}  // namespace

struct Menu::Dati {
    Widget* finestra = nullptr;  // commands run on behalf of this window
    QMenu* menu = nullptr;       // null for the menu bar itself
    QMenuBar* barra = nullptr;
    std::vector<std::unique_ptr<Menu>> sottomenu;  // by item index, null for plain items
    std::vector<std::function<void()>> gestori;
    std::function<void()> cambiata;  // the menu bar re-lays out its window

    QWidget* contenitore() const { return menu ? static_cast<QWidget*>(menu) : barra; }
    QList<QAction*> azioni() const { return contenitore()->actions(); }
};

struct Finestra::Dati {
    Tipo tipo = Tipo::Pannello;
    NativoFinestra* nativo = nullptr;
    NativoArea* area = nullptr;
    std::unique_ptr<Menu> barra;
    std::function<bool()> chiusura;
    std::function<void()> dimensione;
    std::function<void(Pittore&)> disegno;
    bool nascondiAllaChiusura = false;
    QSize ultimaDimensione{-1, -1};
    // Top-level windows: the outer rectangle the program asked for, and the
    // frame it was turned into a client rectangle with. Kept until the user
    // (or the window manager) moves the shown window elsewhere.
    bool esternoChiesto = false;
    Rettangolo esterno;
    interno::Cornice corniceUsata;
    bool applicando = false;
};

namespace {

void disponiInterno(Finestra::Dati& d) {
    QRect r = d.nativo->contentsRect();
    if (d.barra) {
        QMenuBar* mb = d.barra->dati().barra;
        int h = mb->sizeHint().height();
        mb->setGeometry(r.x(), r.y(), r.width(), h);
        r.setTop(r.top() + h);
    }
    d.area->setGeometry(r);
}

QRect clientDi(const Rettangolo& esterno, const interno::Cornice& c) {
    return QRect(esterno.x + c.sinistra, esterno.y + c.sopra,
                 std::max(0, esterno.larghezza - c.sinistra - c.destra),
                 std::max(0, esterno.altezza - c.sopra - c.sotto));
}

void applicaEsterno(Finestra::Dati& d) {
    d.corniceUsata = interno::cornice(d.nativo);
    QRect client = clientDi(d.esterno, d.corniceUsata);
    if (d.nativo->geometry() == client)
        return;
    d.applicando = true;
    d.nativo->setGeometry(client);
    d.applicando = false;
    // Hidden widgets get their resize events only when shown: lay out and
    // notify now, as native windows do.
    disponiInterno(d);
    d.area->ridimensionato();
}

// The platform may report a geometry of its own after the program placed
// the window: a notice queued before the placement (the offscreen platform
// reports the first show's geometry late, and would undo a placement made
// while the window is hidden), or the frame becoming known once the window
// appears. Either way the asked outer rectangle is put back. A change
// while the window is shown, with the frame unchanged, is the user's.
void controllaGeometria(Finestra::Dati& d, bool mostrando) {
    if (!d.esternoChiesto || d.applicando || !d.nativo->isWindow())
        return;
    interno::Cornice c = interno::cornice(d.nativo);
    if (d.nativo->geometry() == clientDi(d.esterno, c))
        return;
    if (mostrando || !d.nativo->isVisible() || c != d.corniceUsata)
        applicaEsterno(d);
    else
        d.esternoChiesto = false;
}

}  // namespace

Finestra::Finestra(Finestra* genitore, Tipo tipo) : Widget(genitore), f_(std::make_unique<Dati>()) {
    f_->tipo = tipo;
    QWidget* padre = nullptr;
    if (genitore)
        padre = (tipo == Tipo::Strumento) ? interno::nativo(genitore) : interno::area(genitore);
    auto* n = new NativoFinestra(padre);
    switch (tipo) {
    case Tipo::Principale:
        n->setWindowFlags(Qt::Window);
        break;
    case Tipo::Strumento:
        n->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        break;
    case Tipo::Pannello:
        break;
    case Tipo::PannelloBordato:
        n->setFrameStyle(QFrame::Panel | QFrame::Raised);
        n->setLineWidth(2);
        break;
    }
    auto* a = new NativoArea(n);
    f_->nativo = n;
    f_->area = a;
    interno::aggancia(this, n, a);

    n->chiusura = [this](QCloseEvent* e) {
        e->ignore();
        // Runs as a handler: the window is not destroyed inside its own
        // close event.
        interno::esegui(this, [this] {
            interno::confermaFuoco();
            auto gestore = f_->chiusura;
            if (gestore && !gestore())
                return;
            if (f_->nascondiAllaChiusura)
                f_->nativo->hide();
            else
                chiudi();
        });
    };
    n->ridimensionato = [this] { disponiInterno(*f_); };
    n->geometria = [this](bool mostrando) {
        controllaGeometria(*f_, mostrando);
        if (mostrando && f_->nativo->isWindow())
            interno::riattivaDopoMostra(f_->nativo);
    };
    a->ridimensionato = [this] {
        QSize s = f_->area->size();
        if (s == f_->ultimaDimensione)
            return;
        f_->ultimaDimensione = s;
        interno::esegui(this, f_->dimensione);
    };
    disponiInterno(*f_);
    n->show();
    if (n->isWindow() && n->windowHandle()) {
        // Through the native's hook: it is cleared when this object goes.
        n->windowHandle()->installEventFilter(new OsservatoreEsposizione(n, [n] {
            if (n->geometria)
                n->geometria(false);
        }));
    }
    // Children live at fixed positions; a page laid over another page must
    // hide what is beneath it, as native child windows do.
    a->setAutoFillBackground(true);
}

Finestra::~Finestra() {
    // The native may outlive this object for a moment (deferred deletion):
    // it must not call back into it.
    if (interno::nativo(this)) {
        f_->nativo->chiusura = nullptr;
        f_->nativo->ridimensionato = nullptr;
        f_->nativo->geometria = nullptr;
        f_->area->disegno = nullptr;
        f_->area->ridimensionato = nullptr;
    }
    if (f_->tipo == Tipo::Principale)
        esci(0);
}

Finestra::Tipo Finestra::tipo() const { return f_->tipo; }

void Finestra::impostaTesto(const std::string& testo) { f_->nativo->setWindowTitle(interno::qs(testo)); }

std::string Finestra::testo() const { return interno::ds(f_->nativo->windowTitle()); }

void Finestra::posizionaNativo(const Rettangolo& r) {
    NativoFinestra* n = f_->nativo;
    if (n->isWindow()) {
        f_->esterno = r;
        f_->esternoChiesto = true;
        applicaEsterno(*f_);
    } else {
        n->setGeometry(r.x, r.y, r.larghezza, r.altezza);
    }
    // Hidden widgets get their resize events only when shown: lay out and
    // notify now, as native windows do.
    disponiInterno(*f_);
    f_->area->ridimensionato();
}

void Finestra::centraSulDesktop(int larghezza, int altezza) {
    Rettangolo desktop = rettangoloDesktop();
    int x = std::max(0, (desktop.larghezza - larghezza) / 2);
    int y = std::max(0, (desktop.altezza - altezza) / 2);
    posiziona(Rettangolo{desktop.x + x, desktop.y + y, larghezza, altezza});
}

void Finestra::impostaIcona(const Bitmap& icona) {
    if (icona.valida())
        f_->nativo->setWindowIcon(QIcon(QPixmap::fromImage(interno::immagineQt(icona))));
}

void Finestra::impostaColoreSfondo(Colore colore) {
    QPalette p = f_->area->palette();
    p.setColor(QPalette::Window, QColor(colore.r, colore.g, colore.b));
    f_->area->setPalette(p);
    f_->area->setAutoFillBackground(true);
}

void Finestra::onChiusura(std::function<bool()> gestore) { f_->chiusura = std::move(gestore); }
void Finestra::nascondiAllaChiusura(bool nascondi) { f_->nascondiAllaChiusura = nascondi; }

Menu* Finestra::barraMenu() {
    if (!f_->barra) {
        auto d = std::make_unique<Menu::Dati>();
        d->finestra = this;
        d->barra = new QMenuBar(f_->nativo);
        d->barra->setNativeMenuBar(false);
        d->barra->show();
        d->cambiata = [this] {
            disponiInterno(*f_);
            f_->area->ridimensionato();
        };
        f_->barra = std::make_unique<Menu>(std::move(d));
        disponiInterno(*f_);
        f_->area->ridimensionato();
    }
    return f_->barra.get();
}

void Finestra::onDimensione(std::function<void()> gestore) {
    f_->dimensione = std::move(gestore);
    f_->ultimaDimensione = f_->area->size();
}

void Finestra::onDisegno(std::function<void(Pittore&)> gestore) {
    f_->disegno = std::move(gestore);
    f_->area->disegno = [this](QPainter& p) {
        if (f_->disegno)
            interno::dipingi(this, p, f_->disegno);
    };
    f_->area->update();
}

// --- Menu ---------------------------------------------------------------

Menu::Menu(std::unique_ptr<Dati> dati) : d_(std::move(dati)) {}
Menu::~Menu() = default;

Menu* Menu::aggiungiSottomenu(const std::string& testo) {
    auto d = std::make_unique<Dati>();
    d->finestra = d_->finestra;
    d->menu = new QMenu(interno::qs(testo), d_->contenitore());
    if (d_->menu)
        d_->menu->addMenu(d->menu);
    else
        d_->barra->addMenu(d->menu);
    d_->sottomenu.push_back(std::make_unique<Menu>(std::move(d)));
    d_->gestori.emplace_back();
    if (d_->cambiata)
        d_->cambiata();
    return d_->sottomenu.back().get();
}

int Menu::aggiungiVoce(const std::string& testo, std::function<void()> gestore) {
    int indice = static_cast<int>(d_->gestori.size());
    QAction* a = d_->menu ? d_->menu->addAction(interno::qs(testo))
                          : d_->barra->addAction(interno::qs(testo));
    d_->sottomenu.push_back(nullptr);
    d_->gestori.push_back(std::move(gestore));
    Widget* finestra = d_->finestra;
    Dati* dati = d_.get();
    QObject::connect(a, &QAction::triggered, interno::contesto(finestra), [finestra, dati, indice] {
        interno::eseguiComando(finestra, dati->gestori[indice]);
    });
    if (d_->cambiata)
        d_->cambiata();
    return indice;
}

void Menu::aggiungiSeparatore() {
    if (d_->menu)
        d_->menu->addSeparator();
    else
        d_->barra->addSeparator();
    d_->sottomenu.push_back(nullptr);
    d_->gestori.emplace_back();
}

void Menu::abilitaVoce(int indice, bool abilitata) {
    auto azioni = d_->azioni();
    if (indice >= 0 && indice < azioni.size())
        azioni[indice]->setEnabled(abilitata);
}

int Menu::numeroVoci() const { return static_cast<int>(d_->gestori.size()); }

std::string Menu::testoVoce(int indice) const {
    auto azioni = d_->azioni();
    if (indice < 0 || indice >= azioni.size())
        return {};
    return interno::ds(azioni[indice]->text());
}

Menu* Menu::sottomenu(int indice) const {
    if (indice < 0 || indice >= static_cast<int>(d_->sottomenu.size()))
        return nullptr;
    return d_->sottomenu[indice].get();
}

void prova::simulaVoce(Menu* m, int indice) {
    auto azioni = m->dati().azioni();
    if (indice < 0 || indice >= azioni.size() || !azioni[indice]->isEnabled())
        return;
    azioni[indice]->trigger();
}

}  // namespace ui
