#include "platform/ui/Applicazione.h"

#include <QApplication>
#include <QScreen>

#include <clocale>

namespace ui {

void inizializza() {
    if (QApplication::instance())
        return;
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char nome[] = "ferrolan";
    static char* argv[] = {nome, nullptr};
    new QApplication(argc, argv);
    // Qt sets the locale from the environment; number text must keep the
    // point as decimal mark.
    std::setlocale(LC_NUMERIC, "C");
    // The loop ends when the main window goes, not with the last window.
    QApplication::setQuitOnLastWindowClosed(false);
}

int cicloMessaggi() {
    inizializza();
    return QApplication::exec();
}

void esci(int codice) {
    if (QApplication::instance())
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

Rettangolo rettangoloDesktop() {
    inizializza();
    QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo)
        return {0, 0, 1024, 768};
    QRect g = schermo->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

}  // namespace ui
