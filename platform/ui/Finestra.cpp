#include "platform/ui/Finestra.h"

#include "platform/ui/Applicazione.h"
#include "platform/ui/Pittore.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/WidgetInterno.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFrame>
#include <QHideEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <optional>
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
    std::function<void()> primaVolta;
    QSize primaMostra{-1, -1};  // the client size the window first went on the screen with

    // Top-level windows. A window manager frames a window only once it is
    // on the screen: till then the platform answers no frame at all.
    bool strumento = false;
    bool incorniciata = false;  // framed since it was last shown
    mutable bool corniceRegistrata = false;
    mutable interno::Cornice corniceNota;  // its frame when last framed
    std::optional<interno::Cornice> corniceProva;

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
        if (primaVolta) {
            // The platform window exists from the first show on.
            primaMostra = size();
            primaVolta();
            primaVolta = nullptr;
        }
        if (geometria && !e->spontaneous())
            geometria(true);
    }
    void hideEvent(QHideEvent* e) override {
        QFrame::hideEvent(e);
        // Withdrawn by the program: framed anew when shown again. (Hidden
        // by the user minimising it, the frame stays.)
        if (!e->spontaneous())
            incorniciata = false;
    }
};

// The last frame a window manager gave a window of each kind: until a new
// window is framed, its frame is taken to be the same, so a window built
// hidden is laid out for the client area it will have.
struct StimaCornice {
    bool nota = false;
    interno::Cornice cornice;
};
StimaCornice stime[2];  // normal windows, tool windows

const StimaCornice* stimaPer(const NativoFinestra* n) {
    if (stime[n->strumento].nota)
        return &stime[n->strumento];
    if (stime[!n->strumento].nota)
        return &stime[!n->strumento];
    return nullptr;
}

interno::Cornice daMargini(const QMargins& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }

// A window just shown is framed by the window manager a moment later. The
// first window of the program waits for it (a few milliseconds; at most
// two seconds with a window manager that never answers): the frame of the
// windows after it is known from it, and so is where the ones placed over
// it go. Platforms with no window manager frame nothing and need no wait.
void attendiCornice(NativoFinestra* n) {
    if (interno::senzaPilaFinestre() || !n->isVisible() || n->incorniciata || n->corniceProva || stimaPer(n))
        return;
    QElapsedTimer tempo;
    tempo.start();
    while (!n->incorniciata && n->isVisible() && !tempo.hasExpired(2000)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (!n->incorniciata)
            QThread::msleep(2);
    }
}

// Watches the platform window of a top-level window: once it is on the
// screen the window manager has framed it, and the frame is known.
class OsservatoreEsposizione : public QObject {
public:
    explicit OsservatoreEsposizione(NativoFinestra* finestra) : QObject(finestra), finestra_(finestra) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Expose)
            return false;
        NativoFinestra* n = finestra_;
        QWindow* w = n->windowHandle();
        const bool prima = w && w->isExposed() && !n->incorniciata && n->isVisible();
        if (prima) {
            n->incorniciata = true;
            interno::cornice(n);  // recorded now, as the estimate for the next windows
        }
        // Later, not inside the platform's expose handling. The first
        // exposure after a show counts as part of the show: whatever
        // geometry the window manager gave before it is not the user's.
        QTimer::singleShot(0, n, [n, prima] {
            if (n->geometria)
                n->geometria(prima);
        });
        return false;
    }

private:
    NativoFinestra* finestra_;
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
    QScrollArea* scorrimento = nullptr;  // a scrolling panel's view of its area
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

// A scrolling panel's view over r, and its area as large as the view leaves
// room for, never smaller than its content: the scroll bars take room only
// where the content is larger. Done here, not left to the view, because a
// hidden panel lays itself out only when shown.
void disponiScorrimento(Finestra::Dati& d, const QRect& r) {
    d.scorrimento->setGeometry(r);
    const QSize minimo = d.area->minimumSize();
    const int barra = d.scorrimento->verticalScrollBar()->sizeHint().width();
    QSize vista = r.size();
    for (int volta = 0; volta < 2; ++volta) {
        const bool orizzontale = minimo.width() > vista.width();
        const bool verticale = minimo.height() > vista.height();
        vista = r.size() - QSize(verticale ? barra : 0, orizzontale ? barra : 0);
    }
    d.area->resize(vista.expandedTo(minimo));
}

void disponiInterno(Finestra::Dati& d) {
    QRect r = d.nativo->contentsRect();
    if (d.barra) {
        QMenuBar* mb = d.barra->dati().barra;
        int h = mb->sizeHint().height();
        mb->setGeometry(r.x(), r.y(), r.width(), h);
        r.setTop(r.top() + h);
    }
    if (d.scorrimento)
        disponiScorrimento(d, r);
    else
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
    if (mostrando || !d.nativo->isVisible() || !d.nativo->incorniciata || c != d.corniceUsata)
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
        n->strumento = true;
        break;
    case Tipo::Pannello:
        break;
    case Tipo::PannelloBordato:
        n->setFrameStyle(QFrame::Panel | QFrame::Raised);
        n->setLineWidth(2);
        break;
    case Tipo::PannelloScorrevole:
        break;
    }
    auto* a = new NativoArea(n);
    if (tipo == Tipo::PannelloScorrevole) {
        // The area fills the view, never smaller than the content asked for.
        f_->scorrimento = new QScrollArea(n);
        f_->scorrimento->setFrameShape(QFrame::NoFrame);
        f_->scorrimento->setWidgetResizable(true);
        f_->scorrimento->setWidget(a);
    }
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
                ui::Widget::mostra(false);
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
        interno::esegui(this, f_->dimensione, true);
    };
    disponiInterno(*f_);
    if (n->isWindow()) {
        // Through the native's hook: it is cleared when this object goes.
        n->primaVolta = [n] {
            if (n->windowHandle())
                n->windowHandle()->installEventFilter(new OsservatoreEsposizione(n));
        };
        // On the screen once placed: a window manager shown a window at the
        // toolkit's default size may keep it so (a 100 x 30 box). Where
        // there is none, nothing can size it but the program: it shows at
        // once, and its frame is known from then on.
        if (interno::senzaPilaFinestre())
            n->show();
        else
            interno::mostraAlProssimoGiro(this);
    } else {
        n->show();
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
        attendiCornice(n);
        f_->esterno = r;
        f_->esternoChiesto = true;
        applicaEsterno(*f_);
        // The program's first window goes on the screen at once, at its
        // size, and waits for its frame: the windows after it are placed
        // and laid out with that frame.
        if (interno::mostraInAttesa(this) && !interno::senzaPilaFinestre() && !stimaPer(n)) {
            mostra(true);
            attendiCornice(n);
            applicaEsterno(*f_);
        }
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
    if (f_->scorrimento)
        f_->scorrimento->viewport()->setPalette(p);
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

void Finestra::impostaDimensioneContenuto(Dimensione contenuto) {
    if (!f_->scorrimento)
        return;
    f_->area->setMinimumSize(contenuto.larghezza, contenuto.altezza);
    disponiInterno(*f_);
    f_->area->ridimensionato();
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

namespace interno {

Cornice cornice(const QWidget* finestra) {
    QWindow* w = finestra->windowHandle();
    const bool nativa = w && w->handle();
    const auto* n = dynamic_cast<const NativoFinestra*>(finestra);
    if (!n) {
        // A window not of this layer (a dialog): as the platform says.
        QMargins m;
        if (nativa) {
            m = w->frameMargins();
        } else {
            QRect esterno = finestra->frameGeometry();
            QRect g = finestra->geometry();
            m = QMargins(g.left() - esterno.left(), g.top() - esterno.top(), esterno.right() - g.right(),
                         esterno.bottom() - g.bottom());
        }
        return daMargini(m);
    }
    if (n->corniceProva)
        return *n->corniceProva;
    // Known: framed since shown, or a platform that draws no frames of a
    // window manager's and knows its own at once.
    if (nativa && (n->incorniciata || senzaPilaFinestre())) {
        const Cornice c = daMargini(w->frameMargins());
        n->corniceNota = c;
        n->corniceRegistrata = true;
        if (n->incorniciata)
            stime[n->strumento] = {true, c};
        return c;
    }
    if (n->corniceRegistrata)
        return n->corniceNota;
    if (const StimaCornice* s = stimaPer(n))
        return s->cornice;
    return nativa ? daMargini(w->frameMargins()) : Cornice{};
}

Cornice corniceAttesa() {
    if (senzaPilaFinestre())
        return {};
    for (const StimaCornice& s : stime)
        if (s.nota)
            return s.cornice;
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    return {4, QFontMetrics(grassetto).height() + 12, 4, 4};
}

}  // namespace interno

Dimensione prova::dimensioneAllaPrimaMostra(const Finestra* f) {
    auto* n = static_cast<NativoFinestra*>(interno::nativo(f));
    if (!n || !n->isWindow() || n->primaMostra.width() < 0)
        return {-1, -1};
    return {n->primaMostra.width(), n->primaMostra.height()};
}

void prova::simulaCornice(Finestra* f, int sinistra, int sopra, int destra, int sotto) {
    auto* n = static_cast<NativoFinestra*>(interno::nativo(f));
    if (!n || !n->isWindow())
        return;
    n->corniceProva = interno::Cornice{sinistra, sopra, destra, sotto};
    // As when the window manager's frame arrives with the window's exposure.
    n->incorniciata = n->isVisible();
    if (n->geometria)
        n->geometria(true);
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
