#include "platform/ui/Applicazione.h"

#include "platform/ui/WidgetInterno.h"

#include "platform/os/Attivita.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <utility>

namespace ui {

namespace {

QtMessageHandler gestoreMessaggiPrecedente = nullptr;

// Qt itself raises a tool window each time it shows one; a platform with no
// window stacking answers every raise or lower with a warning that says
// nothing about the program. Those two lines alone are dropped there.
void filtraMessaggi(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
    if (tipo == QtWarningMsg && (testo == QLatin1String("This plugin does not support raise()") ||
                                 testo == QLatin1String("This plugin does not support lower()")))
        return;
    if (gestoreMessaggiPrecedente)
        gestoreMessaggiPrecedente(tipo, contesto, testo);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(tipo, contesto, testo)));
}

// Texts the toolkit's Italian translations lack (the file lists' type of
// a folder, a drive...).
class TestiMancanti : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contesto, const char* testo, const char*, int) const override {
        if (qstrcmp(contesto, "QAbstractFileIconProvider") != 0)
            return {};
        static const std::pair<const char*, const char*> testi[] = {
            {"Folder", "Cartella"}, {"Drive", "Unit\u00e0"},      {"Shortcut", "Collegamento"},
            {"Unknown", "Sconosciuto"}, {"%1 File", "File %1"},
        };
        for (const auto& [inglese, italiano] : testi)
            if (qstrcmp(testo, inglese) == 0)
                return QString::fromUtf8(italiano);
        return {};
    }
};

// The toolkit's own texts (standard dialogs, the text boxes' context menu,
// dates in the file lists) in Italian, as the program's own. Without the
// translation files installed they stay in English.
void parlaItaliano(QApplication* app) {
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italiano);
    auto* traduttore = new QTranslator(app);
    if (traduttore->load(italiano, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduttore);
    QCoreApplication::installTranslator(new TestiMancanti(app));
}

// A click that lands on a panel the program replaces as the click begins.
// The toolkit moves the focus as the mouse goes down, before the press is
// delivered: the text box losing it commits, and a commit may rebuild the
// very panel under the pointer (a tree showing the name just typed). The
// press would then reach the old panel, hidden and on its way out, and be
// lost. It goes instead to what stands under the pointer now, with the
// focus a click gives, and the rest of that click (moves with the button
// down, the release) follows it there.
class ClicSulPannelloRicostruito : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type tipo = e->type();
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick &&
            tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseMove)
            return false;
        if (!o->isWidgetType() || !e->spontaneous())
            return false;
        auto* w = static_cast<QWidget*>(o);
        auto* m = static_cast<QMouseEvent*>(e);
        // Where the pointer is, as the widget the toolkit picked was told.
        const QPoint globale = w->mapToGlobal(m->position().toPoint());
        if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) {
            destinazione_ = nullptr;
            QWidget* finestra = w->window();
            if (w->isVisible() || !finestra->isVisible())
                return false;
            QWidget* ora = finestra->childAt(finestra->mapFromGlobal(globale));
            if (!ora)
                return false;
            destinazione_ = ora;
            daiFuoco(ora, globale);
            inoltra(w, m);
            return true;
        }
        // The rest of the click: the toolkit keeps sending it to the widget
        // the press was meant for.
        if (!destinazione_ || w == destinazione_ || w->isVisible())
            return false;
        inoltra(w, m);
        if (tipo == QEvent::MouseButtonRelease && m->buttons() == Qt::NoButton)
            destinazione_ = nullptr;
        return true;
    }

private:
    // As the toolkit gives the focus on a press: to the nearest widget,
    // from the one under the pointer outwards, that takes it on a click.
    static void daiFuoco(QWidget* sotto, QPoint globale) {
        for (QWidget* w = sotto; w; w = w->parentWidget()) {
            QWidget* delegato = w->focusProxy() ? w->focusProxy() : w;
            const bool prende = (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
                                (delegato->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
            if (w->isEnabled() && prende && w->rect().contains(w->mapFromGlobal(globale))) {
                w->setFocus(Qt::MouseFocusReason);
                return;
            }
            if (w->isWindow() || delegato->hasFocus())
                return;
        }
    }

    void inoltra(QWidget* da, const QMouseEvent* m) {
        QWidget* d = destinazione_;
        const QPointF globale = da->mapToGlobal(m->position());
        QMouseEvent copia(m->type(), d->mapFromGlobal(globale), m->scenePosition(), globale, m->button(),
                          m->buttons(), m->modifiers(), m->pointingDevice());
        copia.setTimestamp(m->timestamp());
        QApplication::sendEvent(d, &copia);
    }

    QPointer<QWidget> destinazione_;
};

}  // namespace

namespace interno {

bool senzaPilaFinestre() {
    const QString nome = QGuiApplication::platformName();
    return nome == QLatin1String("offscreen") || nome == QLatin1String("minimal");
}

}  // namespace interno

void inizializza() {
    if (QApplication::instance())
        return;
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char nome[] = "ferrolan";
    static char* argv[] = {nome, nullptr};
    // The toolkit reads the language of the dates and sizes in its file
    // lists from the environment as it starts: Italian, as every text of
    // the program, whatever the session's. The environment is put back at
    // once, so the programs started later inherit the user's own.
    const char* tutto = std::getenv("LC_ALL");
    const std::string prima = tutto ? tutto : "";
    const bool cera = tutto != nullptr;
    setenv("LC_ALL", "it_IT.UTF-8", 1);
    auto* app = new QApplication(argc, argv);
    (void)QLocale::system();
    if (cera)
        setenv("LC_ALL", prima.c_str(), 1);
    else
        unsetenv("LC_ALL");
    // The C library as the session has it, but number text must keep the
    // point as decimal mark.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setStyle(interno::creaStile());
    os::impostaAscoltoLavoro(&interno::ascoltaLavoro);
    parlaItaliano(app);
    if (interno::senzaPilaFinestre())
        gestoreMessaggiPrecedente = qInstallMessageHandler(filtraMessaggi);
    app->installEventFilter(new ClicSulPannelloRicostruito(app));
    // Last, so that it is asked first.
    interno::installaFiltroLavoro(app);
    // The loop ends when the main window goes, not with the last window.
    QApplication::setQuitOnLastWindowClosed(false);
}

namespace {
bool cicloInCorso = false;
}  // namespace

int cicloMessaggi() {
    inizializza();
    cicloInCorso = true;
    const int codice = QApplication::exec();
    cicloInCorso = false;
    return codice;
}

void esci(int codice) {
    // With no loop running there is nothing to end; the toolkit would
    // remember the request and make every later modal dialog return at
    // once, unseen.
    if (QApplication::instance() && cicloInCorso)
        QApplication::exit(codice);
}

void elaboraEventi() {
    inizializza();
    // Deferred deletions can post further events (and the reverse): a few
    // rounds settle everything a test can have caused.
    for (int giro = 0; giro < 3; ++giro) {
        QApplication::processEvents(QEventLoop::AllEvents);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void inSottofondo(int intervalloMs, std::function<bool()> passo) {
    inizializza();
    auto* orologio = new QTimer(qApp);
    orologio->setInterval(intervalloMs);
    QObject::connect(orologio, &QTimer::timeout, orologio, [orologio, passo = std::move(passo)] {
        // A step that comes while the user's action is going on waits for
        // the next turn.
        if (!interno::traLeAzioni())
            return;
        // Stopped while it runs: a message it shows turns the loop again.
        orologio->stop();
        bool ancora = false;
        interno::eseguiGestore([&] { ancora = passo(); });
        if (ancora)
            orologio->start();
        else
            orologio->deleteLater();
    });
    orologio->start();
}

Rettangolo rettangoloDesktop() {
    inizializza();
    QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo)
        return {0, 0, 1024, 768};
    QRect g = schermo->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

}  // namespace ui
