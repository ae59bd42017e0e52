/*
 * Ties each Widget to its native QWidget and routes the toolkit's events to the program's
 * handlers. The constructor gives the wrapper an id and a context object; aggancia then links the
 * native, whose property carries the id, so that an event finds its wrapper through the map of
 * live ones. Handlers run through esegui and eseguiGestore, which hold back silenced or dying
 * wrappers, catch exceptions and count the nesting. That count, with those of open dialogs and
 * working loops, is shared by the whole program and decides when natives may be deleted and when
 * the wait cursor shows.
 */
#include "platform/ui/Widget.h"

#include "platform/os/Codifica.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Font.h"
#include "platform/ui/WidgetInterno.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ui {

struct Widget::Impl {
    Widget* genitore = nullptr;
    QWidget* nativo = nullptr;
    // Parent for child controls and source of mouse moves; the same widget as nativo unless
    // aggancia was given another.
    QWidget* area = nullptr;
    // Receiver of the connections and parent of the event filters, so that they end with the
    // wrapper even when the native lives on until deleteLater.
    QObject* contesto = nullptr;
    unsigned long long id = 0;
    // Set on the wrapper and its descendants by chiudi or the destructor; from then on attivo
    // answers false and esegui refuses their handlers.
    bool morente = false;
    bool staccato = false;  // the native goes with its parent: not ours to delete
    // Stops a focus-loss handler that itself moves the focus from being entered again.
    bool inPerditaFuoco = false;
    // A show is queued for a later turn of the event loop: visibile already answers true, and
    // mostra or chiudi cancels the queued show.
    bool mostraInAttesa = false;
    // A count, not a flag, so that Silenzio objects can nest: handlers run again when the last one
    // is gone.
    int silenzio = 0;
};

namespace {

const char* const kProprieta = "ferrolan.widget";

// Live wrappers by a never-reused number, so a deferred deletion can tell a
// wrapper that is already gone from a new one at the same address.
std::unordered_map<unsigned long long, Widget*>& vivi() {
    static std::unordered_map<unsigned long long, Widget*> mappa;
    return mappa;
}
unsigned long long prossimoId = 1;
// Handlers now on the call stack. Above 0, chiudi and the destructor put off deleting natives.
int profonditaGestori = 0;
// Dialogs now open. Above 0, a loss of focus commits nothing and the wait cursor stays away.
int dialoghi = 0;
// The user's action now running (the outermost handler), since when, and
// whether the wait cursor shows for it.
std::chrono::steady_clock::time_point inizioAzione;
std::chrono::milliseconds sogliaAttesa(500);
// Keeps the calls that set and restore the cursor paired, since Qt stacks override cursors.
bool attesaMostrata = false;
int volteAttesa = 0;
// The event loop turning inside long work (Avanzamento.cpp).
int giriLavoro = 0;

void togliAttesa() {
    if (!attesaMostrata) return;
    QGuiApplication::restoreOverrideCursor();
    attesaMostrata = false;
}
// Modifiers of the key press being handled, or -1 outside one; 0 is a real value, a key pressed
// with no modifier.
int modificatoriTasto = -1;

// Answers null once the wrapper is gone. Code that runs a handler keeps the id and looks it up
// again afterwards, because the handler may have deleted the wrapper.
Widget* trova(unsigned long long id) {
    auto it = vivi().find(id);
    return it == vivi().end() ? nullptr : it->second;
}

class OsservatoreMouse : public QObject {
public:
    explicit OsservatoreMouse(std::function<void(QPoint)> f) : f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove)
            f_(static_cast<QMouseEvent*>(e)->position().toPoint());
        // The move is only observed; the native still gets it.
        return false;
    }

private:
    std::function<void(QPoint)> f_;
};

// Holds pointers to the handlers, not copies, so one set later is found at the next event. The
// functions pointed to must outlive this object.
class OsservatoreInput : public QObject {
public:
    OsservatoreInput(Widget* w, interno::GestoriInput g) : w_(w), g_(g) {}
    bool eventFilter(QObject*, QEvent* e) override;

private:
    Widget* w_;
    interno::GestoriInput g_;
};

}  // namespace

namespace interno {

void osservaInput(Widget* w, QWidget* n, GestoriInput gestori) {
    auto* o = new OsservatoreInput(w, gestori);
    o->setParent(contesto(w));  // goes, and stops filtering, with the wrapper
    n->installEventFilter(o);
}

struct Accesso {
    static Widget::Impl& impl(const Widget* w) { return *w->impl_; }
    static void conferma(Widget* w) { w->confermaPerComando(); }
    static void confermato(Widget* w) { w->dopoConferma(); }
    static std::function<void(Punto)>& mouse(Widget* w) { return w->movimentoMouse_; }
};

QString qs(const std::string& testo) {
    return QString::fromStdString(codifica::daWindows1252(testo));
}

// Turns each CR LF pair into the single line feed Qt uses; a lone CR stays.
QString qsRighe(const std::string& testo) {
    return qs(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string ds(const QString& testo) {
    return codifica::inWindows1252(testo.toStdString());
}

// Qt takes a single ampersand in a caption as the mark of a shortcut letter; doubled, it is shown
// as one. "Rossi & C." becomes "Rossi && C.".
QString qsDidascalia(const std::string& testo) {
    return qs(testo).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::string dsDidascalia(const QString& testo) {
    return ds(QString(testo).replace(QStringLiteral("&&"), QStringLiteral("&")));
}

// Gives the text as Qt paints it: an ampersand is dropped and the character after it kept,
// whatever it is. "Sal&va" gives "Salva", "R&&D" gives "R&D", and a lone ampersand at the end
// stays.
QString senzaMnemonici(const QString& testo) {
    QString mostrato;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] == QLatin1Char('&') && i + 1 < testo.size())
            ++i;
        mostrato += testo[i];
    }
    return mostrato;
}

namespace {
const QChar kGiunzione(0x2060);  // WORD JOINER: no line break on either side
}

// Walks the places where Qt could break a line and puts a joiner at those that follow no space and
// are not forced breaks. In "nord-est qui" the break after the hyphen is closed, the one after the
// space stays.
QString spezzaSoloAgliSpazi(const QString& testo) {
    QTextBoundaryFinder confini(QTextBoundaryFinder::Line, testo);
    QString risultato;
    qsizetype inizio = 0;
    // The end of the text counts as a boundary too, but needs no joiner; after it toNextBoundary
    // answers -1.
    for (qsizetype p = confini.toNextBoundary(); p > 0 && p < testo.size(); p = confini.toNextBoundary()) {
        const QChar prima = testo[p - 1];
        if (prima.isSpace() || (confini.boundaryReasons() & QTextBoundaryFinder::MandatoryBreak))
            continue;
        risultato += QStringView(testo).mid(inizio, p - inizio);
        risultato += kGiunzione;
        inizio = p;
    }
    risultato += QStringView(testo).mid(inizio);
    return risultato;
}

QString togliGiunzioni(const QString& testo) { return QString(testo).remove(kGiunzione); }

// Must run before the wrapper is used. Both widgets are tagged with the id, so wrapperDi finds the
// wrapper from either; without a separate area the native serves as both.
void aggancia(Widget* w, QWidget* n, QWidget* a) {
    auto& d = Accesso::impl(w);
    d.nativo = n;
    d.area = a ? a : n;
    n->setProperty(kProprieta, QVariant::fromValue<qulonglong>(d.id));
    if (d.area != n)
        d.area->setProperty(kProprieta, QVariant::fromValue<qulonglong>(d.id));
    // Fallback for natives destroyed by the toolkit itself (application
    // teardown): the wrapper goes with them.
    unsigned long long id = d.id;
    QObject::connect(n, &QObject::destroyed, d.contesto, [id] {
        if (Widget* vivo = trova(id)) {
            auto& dv = Accesso::impl(vivo);
            // With the pointers cleared, the destructor does not touch or delete a native that is
            // already being destroyed.
            dv.nativo = nullptr;
            dv.area = nullptr;
            dv.staccato = true;
            delete vivo;
        }
    });
}

QWidget* nativo(const Widget* w) { return w ? Accesso::impl(w).nativo : nullptr; }
QWidget* area(const Widget* w) { return w ? Accesso::impl(w).area : nullptr; }
QObject* contesto(const Widget* w) { return Accesso::impl(w).contesto; }

// Answers null for an untagged widget, such as an inner part of a composite control, and for a tag
// whose wrapper is gone.
Widget* wrapperDi(const QObject* q) {
    if (!q)
        return nullptr;
    QVariant v = q->property(kProprieta);
    if (!v.isValid())
        return nullptr;
    return trova(v.toULongLong());
}

bool attivo(const Widget* w) {
    if (!w)
        return false;
    const auto& d = Accesso::impl(w);
    return !d.morente && d.nativo;
}

// Sets the flag and tries on the next turn of the event loop. If mostra or chiudi cleared the flag
// meanwhile, the timer does nothing; while work is turning the loop, it queues itself again.
void mostraAlProssimoGiro(Widget* w) {
    auto& d = Accesso::impl(w);
    d.mostraInAttesa = true;
    const unsigned long long id = d.id;
    QTimer::singleShot(0, d.contesto, [id] {
        Widget* vivo = trova(id);
        if (!vivo || !Accesso::impl(vivo).mostraInAttesa)
            return;
        // The code that made it is still at work: the window waits for it.
        if (giriLavoro > 0)
            mostraAlProssimoGiro(vivo);
        else
            vivo->mostra(true);
    });
}

bool mostraInAttesa(const Widget* w) { return w && Accesso::impl(w).mostraInAttesa; }

// Must not outlive the wrapper, whose count the destructor lowers.
Silenzio::Silenzio(const Widget* w) : w_(w) { ++Accesso::impl(w_).silenzio; }
Silenzio::~Silenzio() { --Accesso::impl(w_).silenzio; }

// Answers whether the handler was started, even if it threw. The handler is taken by value, so it
// stays alive while it runs even if it replaces itself or deletes its wrapper. While long work
// turns the event loop, only callers passing ancheNelGiro get through.
bool esegui(Widget* w, std::function<void()> gestore, bool ancheNelGiro) {
    if (!gestore || !attivo(w) || Accesso::impl(w).silenzio > 0 || (giriLavoro > 0 && !ancheNelGiro))
        return false;
    eseguiGestore(gestore);
    return true;
}

bool traLeAzioni() { return profonditaGestori == 0 && dialoghi == 0 && giriLavoro == 0; }

void eseguiGestore(const std::function<void()>& gestore) {
    // Only the outermost handler starts the clock; nested ones belong to the same user action.
    if (profonditaGestori == 0) inizioAzione = std::chrono::steady_clock::now();
    ++profonditaGestori;
    try {
        gestore();
    } catch (const std::exception& e) {
        std::cerr << "Ferrolan: eccezione in un gestore di eventi: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Ferrolan: eccezione in un gestore di eventi\n";
    }
    --profonditaGestori;
    if (profonditaGestori == 0) togliAttesa();
}

// Shows the cursor once per stretch of work. At the default threshold a call 300 ms into the
// action returns at once, and one at 600 ms shows it.
void lavoroInCorso() {
    if (attesaMostrata || profonditaGestori == 0 || dialoghi > 0 ||
        std::chrono::steady_clock::now() - inizioAzione < sogliaAttesa)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The window is frozen until the action ends: the cursor must reach the
    // screen now.
    QGuiApplication::sync();
    attesaMostrata = true;
    ++volteAttesa;
}

void impostaSogliaAttesa(int millisecondi) { sogliaAttesa = std::chrono::milliseconds(millisecondi); }

bool lavoroOltreSoglia(std::chrono::steady_clock::time_point inizioFase) {
    std::chrono::steady_clock::time_point inizio = inizioFase;
    // The user has been waiting since the action began, not since this phase: a phase 100 ms old
    // in an action 600 ms old is over a threshold of 500. With a dialog open only the phase
    // counts.
    if (profonditaGestori > 0 && dialoghi == 0) inizio = std::min(inizio, inizioAzione);
    return std::chrono::steady_clock::now() - inizio >= sogliaAttesa;
}

// Each call needs its fineGiroLavoro: while the count is above 0, esegui refuses ordinary
// handlers.
void inizioGiroLavoro() { ++giriLavoro; }
void fineGiroLavoro() { --giriLavoro; }

bool eseguiBool(Widget* w, std::function<bool()> gestore, bool assente) {
    if (!gestore || !attivo(w) || Accesso::impl(w).silenzio > 0)
        return assente;
    // assente also remains the answer when esegui refuses the call or the handler throws.
    bool risposta = assente;
    esegui(w, [&] { risposta = gestore(); });
    return risposta;
}

// Runs the focus-loss handler and then, if it ran and the wrapper is still active, dopoConferma.
// With a dialog open the focus has gone to the dialog, which is no reason to commit.
void eseguiPerditaFuoco(Widget* w, std::function<void()> gestore) {
    if (dialoghi > 0 || !attivo(w) || Accesso::impl(w).inPerditaFuoco)
        return;
    unsigned long long id = Accesso::impl(w).id;
    Accesso::impl(w).inPerditaFuoco = true;
    const bool corre = esegui(w, std::move(gestore));
    if (Widget* ancora = trova(id)) {
        Accesso::impl(ancora).inPerditaFuoco = false;
        if (corre && attivo(ancora))
            Accesso::confermato(ancora);
    }
}

void confermaFuoco() {
    if (dialoghi > 0)
        return;
    // The focus may be on an inner part of a control, so the search climbs to the nearest tagged
    // widget. It stops there even if that wrapper is dying, and does not commit an outer one
    // instead.
    for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget()) {
        if (Widget* w = wrapperDi(f)) {
            if (attivo(w))
                Accesso::conferma(w);
            return;
        }
    }
}

void eseguiComando(Widget* w, std::function<void()> gestore) {
    // Checked before the commit, so a control without a handler, or a silenced one, does not
    // commit another control's edit.
    if (!gestore || !attivo(w) || Accesso::impl(w).silenzio > 0)
        return;
    unsigned long long id = Accesso::impl(w).id;
    confermaFuoco();
    // The commit may have closed the command's own window.
    if (Widget* ancora = trova(id))
        esegui(ancora, std::move(gestore));
}

int profondita() { return profonditaGestori; }
// A dialog waits for the user, not the user for the program: the wait
// cursor goes while it is open, and the action's time starts again after.
void dialogoAperto(bool aperto) {
    // Calls must come in pairs. With two nested dialogs, closing the inner one leaves the count at
    // 1 and the clock as it was.
    dialoghi += aperto ? 1 : -1;
    if (aperto) {
        togliAttesa();
        nascondiAvanzamento();
    }
    else if (dialoghi == 0) inizioAzione = std::chrono::steady_clock::now();
}
int dialoghiAperti() { return dialoghi; }

void impostaModificatoriTasto(int m) { modificatoriTasto = m; }

// Letters and digits have the same value in Qt and as Windows virtual-key codes; F5 gives 116. An
// unmapped key gives 0, which the key filter takes as not for the program.
int codiceWindows(int k) {
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

// Not an exact inverse of codiceWindows: 9 gives Tab even if it came from Backtab, and 13 gives
// Return even if it came from Enter.
int tastoQt(int c) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return c;
    if (c >= 112 && c <= 135)
        return Qt::Key_F1 + (c - 112);
    switch (c) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 16: return Qt::Key_Shift;
    case 17: return Qt::Key_Control;
    case 18: return Qt::Key_Alt;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    case 33: return Qt::Key_PageUp;
    case 34: return Qt::Key_PageDown;
    case 35: return Qt::Key_End;
    case 36: return Qt::Key_Home;
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    case 45: return Qt::Key_Insert;
    case 46: return Qt::Key_Delete;
    default: return 0;
    }
}

void riattivaDopoMostra(QWidget* finestra) {
    QWindow* w = finestra->windowHandle();
    // Acts only when the platform gives the input to this window while QApplication holds another,
    // or none, as active.
    if (!w || QGuiApplication::focusWindow() != w || QApplication::activeWindow() == finestra)
        return;
    QPointer<QWidget> guardia(finestra);
    QTimer::singleShot(0, finestra, [guardia] {
        if (!guardia || !guardia->isVisible())
            return;
        // Only while the platform's view is still the stale one: if the
        // input went elsewhere meanwhile, that stands.
        if (QGuiApplication::focusWindow() == guardia->windowHandle() &&
            QApplication::activeWindow() != guardia)
            QApplication::setActiveWindow(guardia);
    });
}

}  // namespace interno

bool cursoreAttesa() { return attesaMostrata; }
int volteCursoreAttesa() { return volteAttesa; }

bool ctrlPremuto() {
    // Inside a key handler the answer is for the key being handled, otherwise for the keyboard as
    // Qt last saw it.
    int m = modificatoriTasto >= 0 ? modificatoriTasto : int(QGuiApplication::keyboardModifiers());
    return m & Qt::ControlModifier;
}

bool maiuscPremuto() {
    int m = modificatoriTasto >= 0 ? modificatoriTasto : int(QGuiApplication::keyboardModifiers());
    return m & Qt::ShiftModifier;
}

bool OsservatoreInput::eventFilter(QObject*, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress: {
        if (!g_.tasto || !*g_.tasto)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        int codice = interno::codiceWindows(k->key());
        if (codice == 0)
            return false;
        interno::impostaModificatoriTasto(int(k->modifiers()));
        // A copy, so the handler may replace itself while it runs.
        auto gestore = *g_.tasto;
        bool gestito = interno::eseguiBool(w_, [gestore, codice] { return gestore(codice); }, false);
        // Without this reset, ctrlPremuto and maiuscPremuto would go on answering for this key. It
        // is reached even if the handler throws, since eseguiBool catches.
        interno::impostaModificatoriTasto(-1);
        return gestito;
    }
    case QEvent::FocusIn:
        // A popup menu opening or closing moves the focus only for a while, so it counts neither
        // as gaining nor as losing it.
        if (g_.fuoco && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            interno::esegui(w_, *g_.fuoco);
        return false;
    case QEvent::FocusOut:
        if (g_.perditaFuoco && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            interno::eseguiPerditaFuoco(w_, *g_.perditaFuoco);
        return false;
    default:
        return false;
    }
}

namespace {

using interno::Accesso;

// Every wrapper under w (w excluded), parents before children.
std::vector<unsigned long long> discendenti(const Widget* w) {
    // Ids, not pointers: callers delete wrappers while going through the list.
    std::vector<unsigned long long> ids;
    QWidget* n = Accesso::impl(w).nativo;
    if (!n)
        return ids;
    // A control with a separate area has two tagged widgets but must be listed once.
    std::unordered_set<unsigned long long> visti;
    for (QWidget* c : n->findChildren<QWidget*>()) {
        Widget* d = interno::wrapperDi(c);
        if (d && d != w && visti.insert(Accesso::impl(d).id).second)
            ids.push_back(Accesso::impl(d).id);
    }
    return ids;
}

// The program disables, hides or closes the control holding the focus.
// The toolkit would pass the focus on to the next control (a text box, as
// like as not, where the next keystroke would change the text); here it
// stays in the same window, on the nearest enclosing area, on no control,
// until the user moves it.
void lasciaFuoco(QWidget* n) {
    // To be called before the native is hidden or disabled, since Qt moves the focus during those
    // calls. Nothing happens when the focus is outside n or n is a whole window.
    QWidget* f = QApplication::focusWidget();
    if (!f || n->isWindow() || (f != n && !n->isAncestorOf(f)))
        return;
    for (QWidget* p = n->parentWidget(); p; p = p->parentWidget()) {
        if (p->isVisible() && p->isEnabled()) {
            p->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (p->isWindow())
            return;
    }
}

void marcaMorente(const Widget* w) {
    Accesso::impl(w).morente = true;
    for (auto id : discendenti(w))
        if (Widget* d = trova(id))
            Accesso::impl(d).morente = true;
}

}  // namespace

// No native exists until aggancia; before that, methods that need one do nothing or answer an
// empty value.
Widget::Widget(Widget* genitore) : impl_(std::make_unique<Impl>()) {
    inizializza();
    impl_->genitore = genitore;
    impl_->id = prossimoId++;
    impl_->contesto = new QObject;
    vivi()[impl_->id] = this;
}

Widget::~Widget() {
    Impl& d = *impl_;
    marcaMorente(this);
    // Out of the map before any native is deleted, so a destroyed signal or a pending deferred
    // deletion no longer finds this wrapper and cannot delete it twice.
    vivi().erase(d.id);
    delete d.contesto;  // cuts every connection to this wrapper
    d.contesto = nullptr;
    if (!d.nativo)
        return;
    if (d.staccato) {
        d.nativo->setProperty(kProprieta, QVariant());
        if (d.area)
            d.area->setProperty(kProprieta, QVariant());
        return;
    }
    // Children's objects go first, parents before children, while their
    // natives still exist; then the native tree goes in one piece.
    for (auto id : discendenti(this)) {
        if (Widget* figlio = trova(id)) {
            // Detached, the child leaves its native alone and does not go through its own
            // children, which this list already holds.
            Accesso::impl(figlio).staccato = true;
            delete figlio;
        }
    }
    d.nativo->setProperty(kProprieta, QVariant());
    if (d.area)
        d.area->setProperty(kProprieta, QVariant());
    if (profonditaGestori > 0) {
        // A handler is running: its native may be on the call stack.
        d.nativo->hide();
        d.nativo->deleteLater();
    } else {
        delete d.nativo;
    }
}

// With no handler running the wrapper is deleted before this returns, so the caller must not use
// it afterwards. Otherwise it is hidden now and deleted later; a second call does nothing.
void Widget::chiudi() {
    Impl& d = *impl_;
    if (d.morente)
        return;
    d.mostraInAttesa = false;
    // Marked before the focus moves and the native is hidden, so the focus events these cause run
    // no handler of the closing controls.
    marcaMorente(this);
    if (d.nativo) {
        lasciaFuoco(d.nativo);
        d.nativo->hide();
    }
    if (profonditaGestori == 0) {
        delete this;
        return;
    }
    // deleteLater keeps the event-loop level: a nested loop (a modal dialog
    // opened by the same handler) does not delete the window under it.
    auto* becchino = new QObject;
    unsigned long long id = d.id;
    // The id is looked up because the wrapper may have gone another way meanwhile, for example
    // with its parent.
    QObject::connect(becchino, &QObject::destroyed, [id] {
        if (Widget* w = trova(id))
            delete w;
    });
    becchino->deleteLater();
}

Widget* Widget::genitore() const { return impl_->genitore; }

void Widget::posiziona(const Rettangolo& r) {
    if (impl_->nativo && !impl_->morente)
        posizionaNativo(r);
}

void Widget::posizionaNativo(const Rettangolo& r) {
    if (impl_->nativo)
        impl_->nativo->setGeometry(r.x, r.y, r.larghezza, r.altezza);
}

Rettangolo Widget::rettangolo() const {
    if (!impl_->nativo)
        return {};
    // Top-level windows are placed by their outer rectangle: answer the
    // same, so that posiziona(rettangolo()) changes nothing.
    if (impl_->nativo->isWindow())
        return rettangoloSchermo();
    QRect g = impl_->nativo->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

void Widget::impostaFermataTab(bool fermata) {
    QWidget* n = impl_->nativo;
    if (!n)
        return;
    const Qt::FocusPolicy p = n->focusPolicy();
    // Changes the Tab bit alone: a control that takes the focus on a click still does.
    n->setFocusPolicy(fermata ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus));
}

bool Widget::fermataTab() const {
    QWidget* n = impl_->nativo;
    return n && (n->focusPolicy() & Qt::TabFocus);
}

Rettangolo Widget::rettangoloClient() const {
    if (!impl_->area)
        return {};
    return {0, 0, impl_->area->width(), impl_->area->height()};
}

Rettangolo Widget::rettangoloSchermo() const {
    QWidget* n = impl_->nativo;
    if (!n)
        return {};
    if (n->isWindow()) {
        // Not frameGeometry(): a window hidden before it was ever measured
        // would answer its client rectangle.
        QRect g = n->geometry();
        interno::Cornice c = interno::cornice(n);
        // Adds the frame around the client area: a client at (108, 131), 400 by 300, with borders
        // of 8 and a top of 31, answers {100, 100, 416, 339}.
        return {g.x() - c.sinistra, g.y() - c.sopra, g.width() + c.sinistra + c.destra,
                g.height() + c.sopra + c.sotto};
    }
    QPoint p = n->mapToGlobal(QPoint(0, 0));
    return {p.x(), p.y(), n->width(), n->height()};
}

void Widget::mostra(bool visibile) {
    if (!impl_->nativo || impl_->morente)
        return;
    // An explicit call overrides the queued show, so a window hidden now does not appear on the
    // next turn.
    impl_->mostraInAttesa = false;
    if (!visibile)
        lasciaFuoco(impl_->nativo);
    impl_->nativo->setVisible(visibile);
}

bool Widget::visibile() const {
    // isHidden tells whether this widget itself was hidden, so a control in a window not yet shown
    // still counts as visible.
    return impl_->nativo && (impl_->mostraInAttesa || !impl_->nativo->isHidden());
}

void Widget::abilita(bool abilitato) {
    if (!impl_->nativo)
        return;
    if (!abilitato)
        lasciaFuoco(impl_->nativo);
    impl_->nativo->setEnabled(abilitato);
}

bool Widget::abilitato() const { return impl_->nativo && impl_->nativo->isEnabled(); }

void Widget::inCima() {
    QWidget* n = impl_->nativo;
    if (!n)
        return;
    // A queued show is done now, since the activation below needs a visible window.
    if (impl_->mostraInAttesa)
        mostra(true);
    // Where senzaPilaFinestre answers true, top-level windows are not restacked; child controls
    // still are.
    if (!n->isWindow() || !interno::senzaPilaFinestre())
        n->raise();
    // A top-level window brought to the top also takes the input.
    if (n->isWindow() && n->isVisible())
        n->activateWindow();
}

void Widget::inFondo() {
    QWidget* n = impl_->nativo;
    if (n && (!n->isWindow() || !interno::senzaPilaFinestre()))
        n->lower();
}

void Widget::ridisegna() {
    if (impl_->area)
        impl_->area->update();
    if (impl_->nativo)
        impl_->nativo->update();
}

void Widget::fuoco() {
    if (impl_->nativo)
        impl_->nativo->setFocus(Qt::OtherFocusReason);
}

bool Widget::haFuoco() const { return impl_->nativo && impl_->nativo->hasFocus(); }

void Widget::impostaFont(const Font& font) {
    if (impl_->nativo && font.valido())
        impl_->nativo->setFont(interno::fontQt(font));
}

void Widget::impostaSuggerimento(const std::string& suggerimento) {
    if (impl_->nativo)
        impl_->nativo->setToolTip(interno::qs(suggerimento));
}

void Widget::onMovimentoMouse(std::function<void(Punto)> gestore) {
    bool primo = !movimentoMouse_;
    movimentoMouse_ = std::move(gestore);
    QWidget* a = impl_->area;
    // Replacing one handler with another needs no second filter: the installed one reads
    // movimentoMouse_ at each move.
    if (!a || !primo)
        return;
    // Without tracking, Qt reports moves only while a button is held down.
    a->setMouseTracking(true);
    auto* osservatore = new OsservatoreMouse([this](QPoint p) {
        interno::esegui(this, [this, p] {
            // The copy keeps the function alive if the handler sets a new one while running.
            auto g = movimentoMouse_;
            if (g)
                g(Punto{p.x(), p.y()});
        });
    });
    // The filter captures this, so it must go with the wrapper and not with the area.
    osservatore->setParent(impl_->contesto);
    a->installEventFilter(osservatore);
}

}  // namespace ui
