#include "platform/ui/Avanzamento.h"

#include "platform/ui/WidgetInterno.h"

#include "platform/os/Attivita.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <climits>

namespace ui {

namespace {

using Orologio = std::chrono::steady_clock;

// The windows get a turn of the event loop at most this often: often
// enough to follow a window dragged over them, seldom enough to cost the
// work nothing that shows.
std::chrono::milliseconds intervalloGiri(40);

class FinestraAvanzamento : public QWidget {
public:
    explicit FinestraAvanzamento(QWidget* sopra)
        : QWidget(sopra, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        // It informs, and takes neither the input nor the focus from the
        // window the user was working in.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        auto* colonna = new QVBoxLayout(this);
        testo = new QLabel(this);
        testo->setWordWrap(true);
        testo->setMinimumWidth(360);
        barra = new QProgressBar(this);
        colonna->addWidget(testo);
        colonna->addWidget(barra);
    }

    QLabel* testo;
    QProgressBar* barra;
};

struct Stato {
    bool faseAperta = false;
    Orologio::time_point inizioFase;
    Orologio::time_point ultimoGiro;
    QPointer<FinestraAvanzamento> finestra;
    int volte = 0;
    // The event loop turning inside the work, and what it handled.
    int giri = 0;
    int eventi = 0;
    int dipinti = 0;
    int scartati = 0;
    std::function<void(const prova::GiroLavoro&)> osservatore;
} stato;

bool eInputUtente(QEvent::Type tipo) {
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Installed on the application for its whole life; it acts only while the
// event loop turns inside long work.
class FiltroLavoro : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (stato.giri == 0)
            return false;
        ++stato.eventi;
        if (e->type() == QEvent::Paint)
            ++stato.dipinti;
        if (!eInputUtente(e->type()))
            return false;
        // A window's close box asks the window to close: refused, as every
        // other request of the user now.
        if (e->type() == QEvent::Close && !e->spontaneous())
            return false;
        ++stato.scartati;
        e->ignore();
        return true;
    }
};

int intero(long n) { return static_cast<int>(std::clamp<long>(n, 0, INT_MAX)); }

Avanzamento mostrato() {
    Avanzamento a;
    FinestraAvanzamento* f = stato.finestra;
    if (!f)
        return a;
    a.mostrato = f->isVisible();
    a.titolo = f->windowTitle().toStdString();
    const QRect esterno = f->frameGeometry();
    const QRect dentro = f->geometry();
    a.rettangolo = {esterno.x(), esterno.y(), esterno.width(), esterno.height()};
    a.client = {dentro.x(), dentro.y(), dentro.width(), dentro.height()};
    a.testo = f->testo->text().toStdString();
    a.valore = f->barra->maximum() > 0 ? f->barra->value() : 0;
    a.massimo = f->barra->maximum();
    return a;
}

// At least as wide as its title needs for the window manager to show it
// whole (the frame of the window it stands over, the one expected before
// any is known), within the screen.
void allargaPerTitolo(FinestraAvanzamento* f) {
    const QWidget* sotto = f->parentWidget();
    const interno::Cornice c = sotto ? interno::cornice(sotto->window()) : interno::corniceAttesa();
    const QScreen* schermo = sotto ? sotto->screen() : QGuiApplication::primaryScreen();
    const int massima = schermo ? schermo->availableGeometry().width() - c.sinistra - c.destra : INT_MAX;
    f->setMinimumWidth(std::max(0, std::min(interno::larghezzaPerTitolo(f->windowTitle(), c), massima)));
}

void aggiornaFinestra(const os::StatoLavoro& lavoro) {
    FinestraAvanzamento* f = stato.finestra;
    const QString titolo = interno::qs(lavoro.principale);
    const QString testo = interno::qs(lavoro.testo);
    if (f->windowTitle() != titolo) {
        f->setWindowTitle(titolo);
        allargaPerTitolo(f);
    }
    if (f->testo->text() != testo)
        f->testo->setText(testo);
    const int massimo = intero(lavoro.totale);
    if (f->barra->maximum() != massimo)
        f->barra->setRange(0, massimo);
    if (massimo > 0)
        f->barra->setValue(std::min(intero(lavoro.fatti), massimo));
}

void mostraFinestra(const os::StatoLavoro& lavoro) {
    if (!stato.finestra) {
        // Over the window the user was working in, which it stays with.
        stato.finestra = new FinestraAvanzamento(QApplication::activeWindow());
    }
    aggiornaFinestra(lavoro);
    if (!stato.finestra->isVisible()) {
        FinestraAvanzamento* f = stato.finestra;
        f->adjustSize();
        // In the middle of the window it stands over, or of the screen.
        QWidget* sotto = f->parentWidget();
        const QScreen* schermo = QGuiApplication::primaryScreen();
        const QRect area = sotto ? sotto->frameGeometry() : schermo ? schermo->availableGeometry() : QRect();
        if (area.isValid())
            f->move(area.center() - QPoint(f->width() / 2, f->height() / 2));
        f->show();
        ++stato.volte;
        stato.eventi = 0;
        stato.dipinti = 0;
        stato.scartati = 0;
    }
}

void chiudiFinestra() {
    if (stato.finestra)
        delete stato.finestra;
}

// One turn of the event loop for the windows, the user's input dropped and
// no handler but painting and laying out running.
void giro() {
    ++stato.giri;
    interno::inizioGiroLavoro();
    QApplication::processEvents(QEventLoop::AllEvents);
    // What the observer gives the windows counts with the next turn.
    const prova::GiroLavoro visto{mostrato(), stato.eventi, stato.dipinti, stato.scartati};
    stato.eventi = 0;
    stato.dipinti = 0;
    stato.scartati = 0;
    if (stato.osservatore) {
        auto osserva = stato.osservatore;
        osserva(visto);
    }
    interno::fineGiroLavoro();
    --stato.giri;
    stato.ultimoGiro = Orologio::now();
}

}  // namespace

Avanzamento avanzamento() { return mostrato(); }
int volteAvanzamento() { return stato.volte; }

namespace prova {
void osservaGiriLavoro(std::function<void(const GiroLavoro&)> osserva) { stato.osservatore = std::move(osserva); }
void intervalloGiriLavoro(int millisecondi) { intervalloGiri = std::chrono::milliseconds(millisecondi); }
}  // namespace prova

namespace interno {

void installaFiltroLavoro(QObject* applicazione) { applicazione->installEventFilter(new FiltroLavoro(applicazione)); }

void nascondiAvanzamento() {
    if (stato.finestra)
        stato.finestra->hide();
}

void ascoltaLavoro() {
    lavoroInCorso();
    // Nothing turns inside a turn: a handler that paints may read a file.
    if (stato.giri > 0)
        return;
    if (os::fasiAperte() == 0) {
        if (!stato.faseAperta)
            return;
        stato.faseAperta = false;
        if (stato.finestra) {
            // What the user gave the windows since the last turn is dropped
            // with the rest, before the window goes.
            giro();
            chiudiFinestra();
        }
        return;
    }
    const Orologio::time_point adesso = Orologio::now();
    if (!stato.faseAperta) {
        stato.faseAperta = true;
        stato.inizioFase = adesso;
    }
    if (dialoghiAperti() > 0)
        return;
    const bool visibile = stato.finestra && stato.finestra->isVisible();
    if (!visibile && !lavoroOltreSoglia(stato.inizioFase))
        return;
    if (!visibile || adesso - stato.ultimoGiro >= intervalloGiri) {
        mostraFinestra(os::statoLavoro());
        giro();
    }
}

}  // namespace interno
}  // namespace ui
