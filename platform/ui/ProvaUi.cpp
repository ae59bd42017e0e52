/*
 * Drives the toolkit's widgets as a user would and reads back what they show, so that tests can
 * check the interface from outside. A call takes a widget of the layer, asks interno for the
 * toolkit widget behind it, and sends events to that or reads its text, geometry or pixels. Real
 * modal dialogs block their caller, so a timer armed beforehand runs the test's action inside
 * their loop. DialoghiRegistrati instead replaces the dialog provider while it lives, records the
 * questions and answers from queues.
 */
#include "platform/ui/ProvaUi.h"

#include "platform/ui/Applicazione.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Riquadro.h"
#include "platform/ui/SchedaTab.h"
#include "platform/ui/WidgetInterno.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace ui::prova {

namespace {

// The window of the widget takes the input, as the user's click gives it.
void attivaFinestra(QWidget* finestra) {
    if (QApplication::activeWindow() == finestra)
        return;
    finestra->activateWindow();
    QApplication::processEvents();
    // A platform that still counts the window as active from before it was
    // hidden ignores the request: a click would activate it anyway.
    if (QApplication::activeWindow() != finestra && finestra->isVisible())
        QApplication::setActiveWindow(finestra);
}

}  // namespace

void sogliaCursoreAttesa(int millisecondi) { interno::impostaSogliaAttesa(millisecondi); }

void simulaFuoco(Widget* w) {
    QWidget* n = interno::nativo(w);
    if (!n)
        return;
    // Activation goes before setFocus(): in a window that is not active, setFocus() only notes
    // which widget is to get the focus later, and no focus event would arrive now.
    attivaFinestra(n->window());
    n->setFocus(Qt::MouseFocusReason);
}

void simulaTasto(Widget* w, int codice, bool ctrl) {
    QWidget* n = interno::nativo(w);
    if (!n)
        return;
    int k = interno::tastoQt(codice);
    Qt::KeyboardModifiers m = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    QString testo;
    // The text is lower case because no Shift is sent: key 0x41 gives "a". With Ctrl down a
    // printable key carries no text, so a text box sees a shortcut and not a letter; Return and
    // Tab keep theirs.
    if (!ctrl && k >= 0x20 && k < 0x7f)
        testo = QString(QChar(k)).toLower();
    else if (k == Qt::Key_Return)
        testo = QStringLiteral("\r");
    else if (k == Qt::Key_Tab)
        testo = QStringLiteral("\t");
    QKeyEvent premuto(QEvent::KeyPress, k, m, testo);
    QApplication::sendEvent(n, &premuto);
    // The press may have closed the widget.
    if ((n = interno::nativo(w)) != nullptr) {
        QKeyEvent rilasciato(QEvent::KeyRelease, k, m, testo);
        QApplication::sendEvent(n, &rilasciato);
        // The key is released first and Ctrl after it, with no modifier left, for widgets that act
        // when Ctrl goes up.
        if (ctrl) {
            QKeyEvent ctrlRilasciato(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
            QApplication::sendEvent(n, &ctrlRilasciato);
        }
    }
}

void simulaDigitazione(const std::string& testo) {
    const QString caratteri = interno::qs(testo);
    for (const QChar c : caratteri) {
        // The focus is looked up again for each press and each release, because a handler may move
        // it halfway: the rest of the text then follows it, and typing stops when nothing holds
        // it.
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return;
        // The key code is 0 and the character travels as the event's text, which text boxes
        // insert; a handler that compares key codes will not recognise it.
        QKeyEvent premuto(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(f, &premuto);
        if ((f = QApplication::focusWidget()) != nullptr) {
            QKeyEvent rilasciato(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f, &rilasciato);
        }
    }
}

void simulaMovimentoMouse(Widget* w, Punto p) {
    QWidget* a = interno::area(w);
    if (!a)
        return;
    // As the platform does: the move goes to the widget under the pointer
    // (see-through ones skipped), and is dropped there unless it tracks
    // the mouse.
    QPoint punto(p.x, p.y);
    QWidget* sotto = a->childAt(punto);
    if (!sotto)
        sotto = a;
    // The event must carry the receiver's own coordinates: for a child whose corner is at (10, 20)
    // in the area, the point (15, 25) becomes (5, 5).
    QPointF locale = sotto->mapFrom(a, punto);
    QMouseEvent mosso(QEvent::MouseMove, locale, a->mapToGlobal(QPointF(punto)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(sotto, &mosso);
}

}  // namespace ui::prova

// The platform's own entry for mouse input (QtGui exports it for tests):
// the event then takes the road a real click takes, through the window
// system's queue, the focus change and the mouse grab included.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace ui::prova {

void simulaClicMouse(Widget* w, Punto p) {
    QWidget* n = interno::nativo(w);
    if (!n)
        return;
    QWidget* finestra = n->window();
    attivaFinestra(finestra);
    QWindow* nativa = finestra->windowHandle();
    if (!nativa)
        return;
    // The event is given to the window and not to the widget, so the point has to be relative to
    // the window; the toolkit then works out which widget lies there.
    const QPoint locale = n->mapTo(finestra, QPoint(p.x, p.y));
    const QPoint globale = finestra->mapToGlobal(locale);
    // Far enough apart that the toolkit never takes two clicks for a double.
    static int istante = 0;
    istante += 10000;
    // Handlers may run inside each of these calls and destroy the window; the guard then turns
    // null and the remaining events are not sent through a dangling pointer.
    const QPointer<QWindow> guardia(nativa);
    // The pointer gets there first, as a real one does.
    qt_handleMouseEvent(nativa, locale, globale, Qt::NoButton, Qt::NoButton, QEvent::MouseMove, Qt::NoModifier,
                        istante);
    // The state argument tells which buttons are down after the event: the left one for the press,
    // none for the release. The button argument names the one that changed.
    if (guardia)
        qt_handleMouseEvent(nativa, locale, globale, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, istante + 1);
    // The press may have closed the window.
    if (guardia)
        qt_handleMouseEvent(nativa, locale, globale, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, istante + 2);
}

bool simulaChiusura(Finestra* f) {
    // Only a window on the screen has a close box to click.
    if (interno::mostraInAttesa(f))
        f->mostra(true);
    QWidget* n = interno::nativo(f);
    // close() sends a close event that a handler may refuse, so the answer is read from the state
    // afterwards and not assumed. The order of the two tests counts: visibile() is called only
    // while attivo() holds.
    n->close();
    return !interno::attivo(f) || !f->visibile();
}

namespace {

// The caption of a widget as the toolkit holds it, mnemonic marks included.
QString didascaliaNativa(const Widget* w) {
    QWidget* n = interno::nativo(w);
    if (auto* b = qobject_cast<QAbstractButton*>(n))
        return b->text();
    return {};
}

QTabBar* barraDi(const SchedaTab* s) {
    QWidget* n = interno::nativo(s);
    return n ? n->findChild<QTabBar*>() : nullptr;
}

char lettera(const QString& didascalia) {
    // For "&File" the key sequence is Alt+F, its portable text "Alt+F" and the last character 'F',
    // so letters come back in upper case. A caption without a mnemonic gives an empty sequence and
    // the answer 0.
    const QKeySequence k = QKeySequence::mnemonic(didascalia);
    if (k.isEmpty())
        return 0;
    const QString testo = k.toString(QKeySequence::PortableText);
    return static_cast<char>(testo.back().toLatin1());
}

}  // namespace

std::string testoNativo(const Widget* w) {
    // The order of the tests decides: a widget's own text comes first, then a caption kept in a
    // property, and the window title is the last resort. The casts accept a null widget.
    QWidget* n = interno::nativo(w);
    if (auto* l = qobject_cast<QLabel*>(n))
        return interno::togliGiunzioni(l->text()).toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(n))
        return interno::senzaMnemonici(b->text()).toStdString();
    if (auto* e = qobject_cast<QLineEdit*>(n))
        return e->text().toStdString();
    if (n && n->property(interno::kProprietaDidascalia).isValid())
        return n->property(interno::kProprietaDidascalia).toString().toStdString();
    return n ? n->windowTitle().toStdString() : std::string();
}

std::string testoNativo(const SchedaTab* s, int scheda) {
    QTabBar* b = barraDi(s);
    return b ? interno::senzaMnemonici(b->tabText(scheda)).toStdString() : std::string();
}

char mnemonico(const Widget* w) { return lettera(didascaliaNativa(w)); }

char mnemonico(const SchedaTab* s, int scheda) {
    QTabBar* b = barraDi(s);
    return b ? lettera(b->tabText(scheda)) : 0;
}

std::vector<std::string> vociMenuContestuale(Widget* casella) {
    QWidget* n = interno::nativo(casella);
    std::unique_ptr<QMenu> menu;
    if (auto* e = qobject_cast<QLineEdit*>(n))
        menu.reset(e->createStandardContextMenu());
    else if (auto* t = qobject_cast<QTextEdit*>(n))
        menu.reset(t->createStandardContextMenu());
    std::vector<std::string> voci;
    if (!menu)
        return voci;
    // An item's text may carry its shortcut after a tab, as in "Copy\tCtrl+C"; only the part
    // before the tab is kept, here "Copy".
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            voci.push_back(interno::senzaMnemonici(a->text().section(QLatin1Char('\t'), 0, 0)).toStdString());
    return voci;
}

std::string selezione(const Widget* casella) {
    QWidget* n = interno::nativo(casella);
    if (auto* e = qobject_cast<QLineEdit*>(n))
        return e->selectedText().toStdString();
    // Where the selection spans several paragraphs, selectedText() separates them with U+2029 and
    // not with '\n'.
    if (auto* t = qobject_cast<QTextEdit*>(n))
        return t->textCursor().selectedText().toStdString();
    return {};
}

namespace {

// The lines of a word-wrapped label, laid out as it lays them out.
std::vector<std::string> righeDi(const QLabel* l) {
    std::vector<std::string> righe;
    const int larghezza = std::max(1, l->contentsRect().width());
    // QTextLayout lays out a single paragraph and does not break at '\n', so the text is split
    // there first.
    for (const QString& paragrafo : l->text().split(QLatin1Char('\n'))) {
        QTextLayout impaginato(paragrafo, l->font());
        QTextOption opzioni;
        opzioni.setWrapMode(l->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
        impaginato.setTextOption(opzioni);
        impaginato.beginLayout();
        for (QTextLine riga = impaginato.createLine(); riga.isValid(); riga = impaginato.createLine()) {
            // The width must be set before the next createLine(), since it decides how much text
            // this line takes and so where the following one starts.
            riga.setLineWidth(larghezza);
            righe.push_back(interno::togliGiunzioni(paragrafo.mid(riga.textStart(), riga.textLength()))
                                .trimmed()
                                .toStdString());
        }
        impaginato.endLayout();
    }
    return righe;
}

}  // namespace

namespace {

std::string tagliato(const char* cosa, const QString& testo, const QSize& spazio) {
    return std::string(cosa) + " \"" + interno::togliGiunzioni(testo).toStdString() + "\" does not fit its " +
           std::to_string(spazio.width()) + " x " + std::to_string(spazio.height());
}

// A check box is also a QAbstractButton, so it has to be tested before the general button case, or
// it would be measured by the button's rule. A group box is recognised by its wrapper.
void misura(QWidget* w, std::vector<std::string>& tagliati) {
    const QFont& f = w->font();
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (!interno::etichettaEntra(l, f))
            tagliati.push_back(tagliato("label", l->text(), l->contentsRect().size()));
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        if (!interno::spuntaEntra(b, f))
            tagliati.push_back(tagliato("check box", b->text(), b->size()));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (!interno::pulsanteEntra(b, f))
            tagliati.push_back(tagliato("button", interno::senzaMnemonici(b->text()), b->size()));
    } else if (auto* t = qobject_cast<QTableView*>(w)) {
        QHeaderView* h = t->horizontalHeader();
        for (int c = 0; !h->isHidden() && c < h->count(); ++c)
            if (!interno::intestazioneEntra(t, c, interno::fontIntestazione(t, c)))
                tagliati.push_back(tagliato("column header", t->model()->headerData(c, Qt::Horizontal).toString(),
                                            QSize(h->sectionSize(c), h->height())));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // The item shown, and any other the user may choose: each shows
        // alone in the closed box once chosen.
        if (!interno::elencoEntra(c, f))
            tagliati.push_back(tagliato("drop-down list's item", c->currentText(), c->size()));
        // The current item was already measured above, so it is left out here, by its text, and is
        // not reported twice.
        for (const QString& voce : interno::vociCheNonEntrano(c))
            if (voce != c->currentText())
                tagliati.push_back(tagliato("drop-down list's item, once chosen,", voce, c->size()));
    } else if (dynamic_cast<Riquadro*>(interno::wrapperDi(w)) != nullptr) {
        if (!interno::riquadroEntra(w, f))
            tagliati.push_back(tagliato("group box", w->property(interno::kProprietaDidascalia).toString(), w->size()));
    }
}

// The caption a widget shows, empty when it shows none.
QString didascalia(const QWidget* w) {
    // A label that holds a picture or has the kProprietaDisegnata property set counts as having no
    // caption, and misuraPosto() then skips it.
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->pixmap().isNull() && !l->property(interno::kProprietaDisegnata).toBool() ? l->text() : QString();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return interno::senzaMnemonici(b->text());
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (dynamic_cast<Riquadro*>(interno::wrapperDi(w)) != nullptr)
        return w->property(interno::kProprietaDidascalia).toString();
    return {};
}

// A widget with a caption that its panels or its window cut: part of it
// lies outside one of them.
void misuraPosto(QWidget* w, std::vector<std::string>& tagliati) {
    const QString testo = didascalia(w);
    if (testo.isEmpty())
        return;
    // Each ancestor's rectangle is brought into the widget's coordinates and intersected with its
    // own. A widget 100 wide at x = 50 in a panel 120 wide keeps 0 to 69, so 70 of its 100 pixels,
    // and is reported.
    QRect dentro = w->rect();
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        dentro &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
        // A window is not clipped by its owner, so the climb ends there.
        if (p->isWindow())
            break;
    }
    if (dentro != w->rect())
        tagliati.push_back(tagliato("caption cut by its window", testo, dentro.size()));
}

}  // namespace

std::vector<std::string> testiTagliati(const Widget* finestra) {
    std::vector<std::string> tagliati;
    QWidget* n = interno::nativo(finestra);
    if (!n || !n->isVisible())
        return tagliati;
    // The search goes down through the whole tree but leaves out the window itself. One widget can
    // give two lines: its text may need more room than it has, and the widget itself may be cut
    // off by a panel.
    for (QWidget* w : n->findChildren<QWidget*>()) {
        // Only what is on the screen, and in this window (tool windows
        // owned by it are looked at on their own).
        if (!w->isVisible() || w->window() != n->window() || w->width() <= 0 || w->height() <= 0)
            continue;
        misura(w, tagliati);
        misuraPosto(w, tagliati);
    }
    return tagliati;
}

Rettangolo parteVisibile(const Widget* w) {
    QWidget* n = interno::nativo(w);
    if (!n || !n->isVisible())
        return {};
    const QRect r = n->visibleRegion().boundingRect();
    if (r.isEmpty())
        return {};
    const QPoint p = n->mapToGlobal(r.topLeft());
    return {p.x(), p.y(), r.width(), r.height()};
}

void scorriFinoA(const Widget* w, const Rettangolo& parte) {
    QWidget* n = interno::nativo(w);
    const QPoint centro(parte.x + parte.larghezza / 2, parte.y + parte.altezza / 2);
    // The climb goes from the innermost area outwards, and each step maps the point anew: an inner
    // area that has just scrolled has moved the widget, and the outer one must aim at the new
    // place.
    for (QWidget* p = n ? n->parentWidget() : nullptr; p; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || !area->widget())
            continue;
        const QPoint dove = n->mapTo(area->widget(), centro);
        // ensureVisible() takes a point and the margins around it, so the part is given as its
        // centre and half its size: a part at (10, 20) of 100 x 40 becomes (60, 40) with margins
        // 50 and 20.
        area->ensureVisible(dove.x(), dove.y(), parte.larghezza / 2, parte.altezza / 2);
    }
    QCoreApplication::processEvents();
}

std::vector<std::string> righeMostrate(const Widget* etichetta) {
    auto* l = qobject_cast<QLabel*>(interno::nativo(etichetta));
    return l ? righeDi(l) : std::vector<std::string>{};
}

void quandoSiApreUnDialogo(std::function<void()> azione) {
    inizializza();
    auto* orologio = new QTimer(qApp);
    auto tentativi = std::make_shared<int>(0);
    // Polls every 10 ms, also inside the dialog's modal loop, since that loop serves timers too.
    // After 500 rounds, about 5 seconds, it stops waiting; when there is no dialog by then, azione
    // is not run. The count sits behind a shared pointer because the captures are constant here.
    QObject::connect(orologio, &QTimer::timeout, orologio, [orologio, azione, tentativi] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if ((!dialogo || !dialogo->isVisible()) && ++*tentativi < 500)
            return;
        // Stopped before azione runs: the action may itself process events, and a timer still
        // running could start it a second time.
        orologio->stop();
        orologio->deleteLater();
        if (!dialogo)
            return;
        QPointer<QWidget> gestito(dialogo);
        azione();
        // A test must not hang on a dialog its script left open (or on one
        // that dialog opened in turn): after a while they are cancelled.
        auto* guardia = new QTimer(qApp);
        QObject::connect(guardia, &QTimer::timeout, guardia, [guardia, gestito] {
            if (gestito && gestito->isVisible()) {
                if (auto* aperto = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    std::fprintf(stderr, "Dialog left open by the test, cancelled: %s\n",
                                 qPrintable(aperto->windowTitle()));
                    // The guard keeps running after a cancellation, so nested dialogs are
                    // cancelled one at a time, the active one first, every 3 seconds until the
                    // watched dialog is gone.
                    aperto->reject();
                    return;
                }
            }
            guardia->stop();
            guardia->deleteLater();
        });
        guardia->start(3000);
    });
    orologio->start(10);
}

DialogoVisto dialogoAperto(bool attendiElenco) {
    DialogoVisto visto;
    QWidget* d = QApplication::activeModalWidget();
    if (!d)
        return visto;
    visto.titolo = d->windowTitle().toStdString();
    const auto rettangolo = [](const QRect& r) { return Rettangolo{r.x(), r.y(), r.width(), r.height()}; };
    visto.rettangolo = rettangolo(d->frameGeometry());
    visto.client = rettangolo(d->geometry());
    if (const QScreen* s = d->screen())
        visto.schermo = rettangolo(s->availableGeometry());
    // Buttons without a caption, such as those that show only an icon, are left out. The three
    // lists grow together, so an index means the same button in each.
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty()) {
            visto.pulsanti.push_back(interno::senzaMnemonici(b->text()).toStdString());
            const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            visto.rettangoliPulsanti.push_back(rettangolo(r));
            auto* sotto = qobject_cast<QAbstractButton*>(QApplication::widgetAt(r.center()));
            visto.sottoAlCentro.push_back(sotto ? interno::senzaMnemonici(sotto->text()).toStdString() : "");
        }
    for (QLabel* l : d->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            visto.etichette.push_back(interno::senzaMnemonici(interno::togliGiunzioni(l->text())).toStdString());
    if (auto* f = qobject_cast<QFileDialog*>(d)) {
        visto.cartella = f->directory().absolutePath().toStdString();
        if (auto* vista = f->findChild<QTreeView*>(QStringLiteral("treeView"))) {
            // The list is read in the background: wait for it when asked.
            QAbstractItemModel* m = vista->model();
            QElapsedTimer tempo;
            tempo.start();
            // The loop ends at the first row or after 2 seconds, and lets events through in slices
            // of up to 20 ms, since the rows cannot arrive while the event queue stands still. An
            // empty folder takes the full 2 seconds.
            while (attendiElenco && m->rowCount(vista->rootIndex()) == 0 && !tempo.hasExpired(2000))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const QModelIndex radice = vista->rootIndex();
            for (int r = 0; r < m->rowCount(radice); ++r) {
                QStringList colonne;
                for (int c = 0; c < m->columnCount(radice); ++c)
                    colonne << m->index(r, c, radice).data().toString();
                visto.elenco.push_back(colonne.join(QStringLiteral(" | ")).toStdString());
            }
        }
    }
    if (auto* testo = d->findChild<QLabel*>(QLatin1String(interno::kNomeTestoMessaggio))) {
        visto.righe = righeDi(testo);
        for (QWidget* p = testo->parentWidget(); p && p != d; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) {
                const QScrollBar* barra = area->verticalScrollBar();
                // The range reaches the end when the furthest scroll position plus the visible
                // height covers the text: a text 500 high in a view of 200 needs a maximum of at
                // least 300.
                visto.testoScorre = area->isVisible() && area->widget() == testo && barra->isVisible() &&
                                    barra->maximum() > 0 &&
                                    barra->maximum() + area->viewport()->height() >= testo->height();
                break;
            }
    }
    return visto;
}

void annullaDialogo() {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        d->reject();
}

void accettaDialogo(const std::string& percorso) {
    QWidget* d = QApplication::activeModalWidget();
    if (auto* f = qobject_cast<QFileDialog*>(d)) {
        // Typed whole in the name box, then Enter.
        if (auto* nome = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nome->setText(QString::fromStdString(percorso));
        else
            f->selectFile(QString::fromStdString(percorso));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object;
        // the direct connection runs it before invokeMethod() returns.
        QMetaObject::invokeMethod(f, "accept", Qt::DirectConnection);
    } else if (auto* dialogo = qobject_cast<QDialog*>(d)) {
        // A message box: its default button, as Enter presses it.
        for (QPushButton* b : dialogo->findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible()) {
                b->click();
                return;
            }
        dialogo->accept();
    }
}

Colore pixel(Widget* w, Punto p) {
    QWidget* a = interno::area(w);
    if (!a)
        return {};
    // grab() makes the widget paint itself into a picture, whatever covers it on the screen. A
    // point outside that picture gives the default colour.
    QImage img = a->grab().toImage();
    if (!img.valid(p.x, p.y))
        return {};
    QColor c = img.pixelColor(p.x, p.y);
    return {static_cast<unsigned char>(c.red()), static_cast<unsigned char>(c.green()),
            static_cast<unsigned char>(c.blue())};
}

void disegnaOra(Widget* w) {
    if (QWidget* n = interno::nativo(w))
        n->repaint();
}

bool salvaSchermata(const Finestra* f, const std::string& percorso) {
    QWidget* n = interno::nativo(f);
    if (!n)
        return false;
    QPixmap immagine;
    QScreen* schermo = n->screen();
    if (interno::senzaPilaFinestre() || schermo == nullptr) {
        // grab() renders the widget alone, without a frame. The other branch copies the screen,
        // where window 0 stands for the whole of it, so another window lying on top shows in the
        // picture.
        immagine = n->grab();
    } else {
        const Rettangolo r = f->rettangoloSchermo();
        immagine = schermo->grabWindow(0, r.x, r.y, r.larghezza, r.altezza);
    }
    return immagine.save(QString::fromStdString(percorso), "PNG");
}

Immagine schermo(const Rettangolo& r) {
    Immagine immagine;
    QScreen* s = QGuiApplication::primaryScreen();
    if (interno::senzaPilaFinestre() || s == nullptr)
        return immagine;
    const QImage preso = s->grabWindow(0, r.x, r.y, r.larghezza, r.altezza).toImage();
    immagine.larghezza = preso.width();
    immagine.altezza = preso.height();
    immagine.pixel.reserve(static_cast<std::size_t>(preso.width() * preso.height()));
    // Rows are the outer loop because Immagine::a() reads index y * larghezza + x: in a picture 4
    // wide, the pixel (1, 2) is at index 9.
    for (int y = 0; y < preso.height(); ++y)
        for (int x = 0; x < preso.width(); ++x) {
            const QColor c = preso.pixelColor(x, y);
            immagine.pixel.push_back({static_cast<unsigned char>(c.red()), static_cast<unsigned char>(c.green()),
                                      static_cast<unsigned char>(c.blue())});
        }
    return immagine;
}

// Installs itself and keeps the provider it replaced for the destructor to put back. Nested
// recorders must therefore end in the reverse order of their creation, as local variables do.
DialoghiRegistrati::DialoghiRegistrati() : precedente_(impostaFornitoreDialoghi(this)) {}

DialoghiRegistrati::~DialoghiRegistrati() { impostaFornitoreDialoghi(precedente_); }

Risposta DialoghiRegistrati::messaggio(Finestra* proprietario, const std::string& titolo,
                                       const std::string& testo, Pulsanti pulsanti, Icona icona) {
    DomandaRegistrata d;
    d.tipo = DomandaRegistrata::Tipo::Messaggio;
    d.proprietario = proprietario;
    d.titolo = titolo;
    d.testo = testo;
    d.pulsanti = pulsanti;
    d.icona = icona;
    // The question is recorded before mentreAperto runs, so the callback finds it last in domande.
    // The answer is taken afterwards, so the callback can still queue it; a message it opens in
    // turn takes its answer first.
    domande.push_back(d);
    if (mentreAperto)
        mentreAperto();
    if (risposte.empty())
        return pulsanti == Pulsanti::Ok ? Risposta::Ok : Risposta::Si;
    Risposta r = risposte.front();
    risposte.pop_front();
    return r;
}

std::string DialoghiRegistrati::apriFile(Finestra* proprietario, const std::string& titolo,
                                         const FiltroFile& filtro, const std::string& cartellaIniziale) {
    DomandaRegistrata d;
    d.tipo = DomandaRegistrata::Tipo::File;
    d.proprietario = proprietario;
    d.titolo = titolo;
    d.filtro = filtro;
    d.cartellaIniziale = cartellaIniziale;
    domande.push_back(d);
    if (mentreAperto)
        mentreAperto();
    // The queue is shared with scegliCartella(), so a script lists its paths in the order the
    // dialogs open, whichever their kind. An empty string in the queue cancels the dialog at that
    // place.
    if (percorsi.empty())
        return {};
    std::string p = percorsi.front();
    percorsi.pop_front();
    return p;
}

std::string DialoghiRegistrati::scegliCartella(Finestra* proprietario, const std::string& titolo,
                                               const std::string& cartellaIniziale) {
    DomandaRegistrata d;
    d.tipo = DomandaRegistrata::Tipo::Cartella;
    d.proprietario = proprietario;
    d.titolo = titolo;
    d.cartellaIniziale = cartellaIniziale;
    domande.push_back(d);
    if (mentreAperto)
        mentreAperto();
    if (percorsi.empty())
        return {};
    std::string p = percorsi.front();
    percorsi.pop_front();
    return p;
}

}  // namespace ui::prova
