#include "platform/ui/Dialoghi.h"

#include "platform/ui/Applicazione.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/WidgetInterno.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

namespace ui {

namespace {

// The dialog's parent: its owner's window, or the window in use, so that a
// dialog with no owner still opens over the program and not in a corner.
QWidget* finestraDi(Finestra* proprietario) {
    QWidget* n = interno::nativo(proprietario);
    if (n)
        return n->window();
    return QApplication::activeWindow();
}

// The folder a file or folder dialog opens in when the program names none:
// the one last chosen in such a dialog, else the user's home (never the
// folder the program happened to be started from).
QString ultimaCartella;

QString cartellaDiPartenza(const std::string& richiesta) {
    if (!richiesta.empty())
        return interno::qs(richiesta);
    if (!ultimaCartella.isEmpty() && QDir(ultimaCartella).exists())
        return ultimaCartella;
    return QDir::homePath();
}

// A message box of the program's own: the icon, the text beside it, the
// buttons below. Its size is worked out once, before it goes on the screen,
// and nothing sizes it again (the toolkit's own box works its size out anew
// at every layout request, and shrank a box that had been fitted to the
// screen to a stub). It never grows past the screen it opens on: a text
// that would make it taller than the screen's free area lies in an area
// that scrolls, as tall as the free area leaves room for, and the buttons
// stay in sight below it. It is at least as wide as its title needs, so
// the window manager shows the title whole.
class ScatolaMessaggio : public QDialog {
public:
    ScatolaMessaggio(QWidget* genitore, const QString& titolo, const QString& testo, Pulsanti pulsanti,
                     Icona icona)
        : QDialog(genitore) {
        setWindowTitle(titolo);
        setWindowModality(Qt::ApplicationModal);
        setSizeGripEnabled(false);
        auto* griglia = new QGridLayout(this);
        const QPixmap immagine = immagineIcona(icona);
        int colonnaTesto = 1;
        if (!immagine.isNull()) {
            auto* simbolo = new QLabel(this);
            simbolo->setPixmap(immagine);
            griglia->addWidget(simbolo, 0, 0, Qt::AlignTop);
            griglia->addItem(new QSpacerItem(7, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 1);
            colonnaTesto = 2;
        } else {
            griglia->addItem(new QSpacerItem(15, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 0);
        }
        testo_ = new QLabel(testo);
        testo_->setObjectName(QLatin1String(interno::kNomeTestoMessaggio));
        testo_->setTextFormat(Qt::PlainText);
        testo_->setWordWrap(true);
        testo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        testo_->setContentsMargins(2, 0, 0, 0);
        testo_->setTextInteractionFlags(
            Qt::TextInteractionFlags(style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
        area_ = new QScrollArea(this);
        area_->setFrameShape(QFrame::NoFrame);
        area_->setWidgetResizable(true);
        area_->setWidget(testo_);
        griglia->addWidget(area_, 0, colonnaTesto, Qt::AlignLeft | Qt::AlignTop);
        auto* fila = new QDialogButtonBox(this);
        fila->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
        griglia->addWidget(fila, 1, 0, 1, colonnaTesto + 1);
        if (pulsanti == Pulsanti::Ok) {
            aggiungi(fila, QStringLiteral("OK"), QDialogButtonBox::AcceptRole, Risposta::Ok, true);
            rispostaEsc_ = Risposta::Ok;
        } else {
            aggiungi(fila, QStringLiteral("S\u00ec"), QDialogButtonBox::YesRole, Risposta::Si, true);
            aggiungi(fila, QStringLiteral("No"), QDialogButtonBox::NoRole, Risposta::No, false);
            rispostaEsc_ = Risposta::No;
            if (pulsanti == Pulsanti::SiNoAnnulla) {
                aggiungi(fila, QStringLiteral("Annulla"), QDialogButtonBox::RejectRole, Risposta::Annulla, false);
                rispostaEsc_ = Risposta::Annulla;
            }
        }
        risposta_ = rispostaEsc_;
        dimensiona();
    }

    Risposta risposta() const { return risposta_; }

    // Esc and the close box: the answer of the button that stands for
    // leaving (OK, No, Annulla).
    void reject() override {
        risposta_ = rispostaEsc_;
        QDialog::reject();
    }

private:
    QPixmap immagineIcona(Icona icona) const {
        QStyle::StandardPixmap simbolo = QStyle::SP_MessageBoxInformation;
        switch (icona) {
        case Icona::Nessuna: return {};
        case Icona::Informazione: simbolo = QStyle::SP_MessageBoxInformation; break;
        case Icona::Avviso: simbolo = QStyle::SP_MessageBoxWarning; break;
        case Icona::Errore: simbolo = QStyle::SP_MessageBoxCritical; break;
        case Icona::Domanda: simbolo = QStyle::SP_MessageBoxQuestion; break;
        }
        const int lato = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        return style()->standardIcon(simbolo, nullptr, this).pixmap(QSize(lato, lato));
    }

    void aggiungi(QDialogButtonBox* fila, const QString& testo, QDialogButtonBox::ButtonRole ruolo,
                  Risposta risposta, bool predefinito) {
        QPushButton* b = fila->addButton(testo, ruolo);
        if (predefinito) {
            b->setDefault(true);
            b->setFocus(Qt::OtherFocusReason);
        }
        connect(b, &QPushButton::clicked, this, [this, risposta] {
            risposta_ = risposta;
            done(QDialog::Accepted);
        });
    }

    // The size and the place, once, before the box goes on the screen.
    void dimensiona() {
        const QRect libero = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        // The frame the box will get: its owner's, the best guess before
        // the window manager has framed the box itself.
        const interno::Cornice c =
            parentWidget() ? interno::cornice(parentWidget()->window()) : interno::corniceAttesa();
        const int larghezzaMassima = libero.width() - c.sinistra - c.destra;
        const int altezzaMassima = libero.height() - c.sopra - c.sotto;

        // The text as wide as its longest line, wrapped at blanks once it
        // is wider than half the screen (500 pixels at most); a word wider
        // than that widens the box, up to a limit past which the text
        // scrolls sideways too.
        const int morbido = std::min(libero.width() / 2, 500);
        const int duro = libero.width() <= 1024 ? larghezzaMassima : std::min(libero.width() - 480, 1000);
        testo_->setWordWrap(false);
        int larghezza = testo_->sizeHint().width();
        testo_->setWordWrap(true);
        bool scorreDiLato = false;
        if (larghezza > morbido) {
            larghezza = std::max(morbido, testo_->minimumSizeHint().width());
            if (larghezza > duro) {
                larghezza = duro;
                scorreDiLato = true;
            }
        }
        const int altezzaTesto = testo_->heightForWidth(larghezza);
        area_->setHorizontalScrollBarPolicy(scorreDiLato ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        const int sotto = scorreDiLato ? area_->horizontalScrollBar()->sizeHint().height() : 0;
        area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area_->setFixedSize(larghezza, altezzaTesto + sotto);
        layout()->activate();
        const int eccesso = sizeHint().height() - altezzaMassima;
        if (eccesso > 0) {
            const int barra = area_->verticalScrollBar()->sizeHint().width();
            const int altezzaArea = std::max(altezzaTesto + sotto - eccesso, 3 * testo_->fontMetrics().height());
            area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            area_->setFixedSize(larghezza + barra, altezzaArea);
            layout()->activate();
        }
        const QSize contenuto = sizeHint();
        const int larghezzaBox = std::min(std::max(contenuto.width(), interno::larghezzaPerTitolo(windowTitle(), c)),
                                          std::max(larghezzaMassima, contenuto.width()));
        setFixedSize(larghezzaBox, contenuto.height());
        posiziona(libero, c);
    }

    // Centred on its owner's window (the screen when it has none), inside
    // the screen's free area, its title bar first.
    void posiziona(const QRect& libero, const interno::Cornice& c) {
        const QRect sopra = parentWidget() ? parentWidget()->window()->frameGeometry() : libero;
        QRect esterno(0, 0, width() + c.sinistra + c.destra, height() + c.sopra + c.sotto);
        esterno.moveCenter(sopra.center());
        esterno.moveLeft(std::max(libero.left(), std::min(esterno.left(), libero.right() + 1 - esterno.width())));
        esterno.moveTop(std::max(libero.top(), std::min(esterno.top(), libero.bottom() + 1 - esterno.height())));
        // A top-level window is moved by its frame's corner.
        move(esterno.topLeft());
    }

    QLabel* testo_ = nullptr;
    QScrollArea* area_ = nullptr;
    Risposta rispostaEsc_ = Risposta::Ok;
    Risposta risposta_ = Risposta::Ok;
};

class FornitoreQt : public FornitoreDialoghi {
public:
    Risposta messaggio(Finestra* proprietario, const std::string& titolo, const std::string& testo,
                       Pulsanti pulsanti, Icona icona) override {
        ScatolaMessaggio box(finestraDi(proprietario), interno::qs(titolo),
                             interno::spezzaSoloAgliSpazi(interno::qsRighe(testo)), pulsanti, icona);
        box.exec();
        return box.risposta();
    }

    std::string apriFile(Finestra* proprietario, const std::string& titolo, const FiltroFile& filtro,
                         const std::string& cartellaIniziale) override {
        // The toolkit's own dialog: it matches names without regard to case
        // and shows the filter by its description alone, as the program's
        // users know it; the platform's dialogs may do neither. With no
        // title it is called as the desktop calls it.
        QFileDialog dialogo(finestraDi(proprietario), titolo.empty() ? QStringLiteral("Apri") : interno::qs(titolo),
                            cartellaDiPartenza(cartellaIniziale), interno::qs(interno::filtroNativo(filtro)));
        dialogo.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        const QString scelto = scelta(dialogo);
        if (!scelto.isEmpty())
            ultimaCartella = QFileInfo(scelto).absolutePath();
        return interno::ds(scelto);
    }

    std::string scegliCartella(Finestra* proprietario, const std::string& titolo,
                               const std::string& cartellaIniziale) override {
        // The same dialog as for files, so both speak the same language.
        QFileDialog dialogo(finestraDi(proprietario),
                            titolo.empty() ? QStringLiteral("Cerca cartella") : interno::qs(titolo),
                            cartellaDiPartenza(cartellaIniziale));
        dialogo.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        dialogo.setFileMode(QFileDialog::Directory);
        const QString scelta = this->scelta(dialogo);
        if (!scelta.isEmpty())
            ultimaCartella = scelta;
        return interno::ds(scelta);
    }

private:
    // Runs the dialog; the chosen path, empty when cancelled.
    static QString scelta(QFileDialog& dialogo) {
        larghezzeColonne(dialogo);
        if (dialogo.exec() != QDialog::Accepted)
            return {};
        const QStringList scelti = dialogo.selectedFiles();
        return scelti.isEmpty() ? QString() : scelti.front();
    }

    // The list's columns as wide as their Italian headings and texts
    // ("Dimensione", "Immagine JPEG"), which are longer than the English
    // ones the dialog was sized for; the dialog wide enough for them all.
    static void larghezzeColonne(QFileDialog& dialogo) {
        dialogo.resize(std::max(dialogo.sizeHint().width(), 780), std::max(dialogo.sizeHint().height(), 460));
        for (QHeaderView* intestazione : dialogo.findChildren<QHeaderView*>())
            for (int i = 1; i < intestazione->count(); ++i)
                intestazione->resizeSection(
                    i, std::max({intestazione->sectionSize(i), intestazione->sectionSizeHint(i) + 8, 120}));
    }
};

FornitoreQt& fornitoreQt() {
    static FornitoreQt f;
    return f;
}

FornitoreDialoghi* installato = nullptr;

FornitoreDialoghi& fornitore() { return installato ? *installato : fornitoreQt(); }

// Marks a dialog open for its whole life, so focus changes it causes do not
// run focus-loss handlers. When it closes, the focus goes back to the
// control that had it (the button that opened the dialog, the box being
// left), in its window, brought forward again: a window manager may leave
// no window active, or activate another. The move back is no user's Tab,
// so a text box keeps its text unselected.
class DialogoAperto {
public:
    DialogoAperto() {
        inizializza();
        fuoco_ = QApplication::focusWidget();
        interno::dialogoAperto(true);
    }
    ~DialogoAperto() {
        restituisciFuoco();
        interno::dialogoAperto(false);
    }
    DialogoAperto(const DialogoAperto&) = delete;
    DialogoAperto& operator=(const DialogoAperto&) = delete;

private:
    void restituisciFuoco() {
        QWidget* f = fuoco_;
        if (!f || !f->isVisible() || !f->isEnabled())
            return;
        // Asked even when the toolkit still counts the window as active:
        // the window manager may be about to give the input to another.
        QWidget* finestra = f->window();
        finestra->activateWindow();
        if (QApplication::focusWidget() != f || finestra->focusWidget() != f)
            f->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> fuoco_;
};

}  // namespace

namespace interno {

std::string filtroNativo(const FiltroFile& filtro) {
    std::string modelli;
    std::size_t inizio = 0;
    while (inizio <= filtro.modello.size()) {
        std::size_t fine = filtro.modello.find(';', inizio);
        if (fine == std::string::npos)
            fine = filtro.modello.size();
        std::string modello = filtro.modello.substr(inizio, fine - inizio);
        // "*.*" takes every file on Windows, names without a dot too.
        if (modello == "*.*")
            modello = "*";
        if (!modello.empty())
            modelli += (modelli.empty() ? "" : " ") + modello;
        inizio = fine + 1;
    }
    return filtro.descrizione + " (" + (modelli.empty() ? std::string("*") : modelli) + ")";
}

// The title, and beside it the frame's icon and buttons, each about as wide
// as the caption is tall; a window manager that centres the title keeps as
// much room on its left as its buttons take on the right, some six caption
// heights in all.
int larghezzaPerTitolo(const QString& titolo, const Cornice& c) {
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    const QFontMetrics misure(grassetto);
    const int didascalia = c.sopra > 0 ? c.sopra : misure.height() + 12;
    return misure.horizontalAdvance(titolo) + 6 * didascalia - c.sinistra - c.destra;
}

}  // namespace interno

FornitoreDialoghi* impostaFornitoreDialoghi(FornitoreDialoghi* f) {
    FornitoreDialoghi* prima = installato;
    installato = f;
    return prima;
}

Risposta messaggio(Finestra* proprietario, const std::string& titolo, const std::string& testo,
                   Pulsanti pulsanti, Icona icona) {
    DialogoAperto aperto;
    return fornitore().messaggio(proprietario, titolo, testo, pulsanti, icona);
}

std::string apriFile(Finestra* proprietario, const std::string& titolo, const FiltroFile& filtro,
                     const std::string& cartellaIniziale) {
    DialogoAperto aperto;
    return fornitore().apriFile(proprietario, titolo, filtro, cartellaIniziale);
}

std::string scegliCartella(Finestra* proprietario, const std::string& titolo,
                           const std::string& cartellaIniziale) {
    DialogoAperto aperto;
    return fornitore().scegliCartella(proprietario, titolo, cartellaIniziale);
}

}  // namespace ui
