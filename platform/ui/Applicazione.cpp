#include "platform/ui/Applicazione.h"

#include "platform/ui/WidgetInterno.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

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
    parlaItaliano(app);
    if (interno::senzaPilaFinestre())
        gestoreMessaggiPrecedente = qInstallMessageHandler(filtraMessaggi);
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

Rettangolo rettangoloDesktop() {
    inizializza();
    QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo)
        return {0, 0, 1024, 768};
    QRect g = schermo->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

}  // namespace ui
