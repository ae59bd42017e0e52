#include "platform/ui/Dialoghi.h"

#include "platform/ui/Applicazione.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/WidgetInterno.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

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

// A message box never taller than the screen it opens on. The toolkit's box
// grows with its text (a save that lists thousands of joints would put its
// OK button off the screen); such a text goes into an area that scrolls, as
// tall as the screen leaves room for, beside the icon, with the buttons
// below it always in sight. A text that fits is shown as before.
class ScatolaMessaggio : public QMessageBox {
public:
    explicit ScatolaMessaggio(QWidget* genitore) : QMessageBox(genitore) {}

protected:
    void showEvent(QShowEvent* evento) override {
        // Sizes the box to its text and places it; before it is on the screen.
        QMessageBox::showEvent(evento);
        if (!evento->spontaneous())
            entraNelloSchermo();
    }

private:
    void entraNelloSchermo() {
        QScreen* schermo = screen();
        auto* griglia = qobject_cast<QGridLayout*>(layout());
        auto* etichetta = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!schermo || !griglia || !etichetta || findChild<QScrollArea*>())
            return;
        // The frame the box will get: its owner's, the best guess before
        // the window manager has framed the box itself.
        const interno::Cornice c = interno::cornice(parentWidget() ? parentWidget()->window() : this);
        const int altezzaMassima = schermo->availableGeometry().height() - c.sopra - c.sotto;
        if (height() <= altezzaMassima)
            return;
        griglia->setGeometry(rect());
        const int indice = griglia->indexOf(etichetta);
        if (indice < 0)
            return;
        int riga = 0, colonna = 0, righe = 0, colonne = 0;
        griglia->getItemPosition(indice, &riga, &colonna, &righe, &colonne);
        const int larghezzaTesto = etichetta->width();
        const int resto = height() - etichetta->height();
        griglia->removeWidget(etichetta);
        auto* area = new QScrollArea(this);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setWidgetResizable(true);
        area->setWidget(etichetta);
        const int barra = area->verticalScrollBar()->sizeHint().width();
        const int altezzaArea = std::max(altezzaMassima - resto, 3 * etichetta->fontMetrics().height());
        area->setFixedSize(larghezzaTesto + barra, altezzaArea);
        griglia->addWidget(area, riga, colonna, righe, colonne);
        etichetta->show();
        setFixedSize(width() + barra, resto + altezzaArea);
        griglia->activate();
        // Centred on its owner again, inside the screen.
        adjustPosition(parentWidget());
    }
};

class FornitoreQt : public FornitoreDialoghi {
public:
    Risposta messaggio(Finestra* proprietario, const std::string& titolo, const std::string& testo,
                       Pulsanti pulsanti, Icona icona) override {
        ScatolaMessaggio box(finestraDi(proprietario));
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowTitle(interno::qs(titolo));
        box.setTextFormat(Qt::PlainText);
        box.setText(interno::spezzaSoloAgliSpazi(interno::qsRighe(testo)));
        switch (icona) {
        case Icona::Nessuna: box.setIcon(QMessageBox::NoIcon); break;
        case Icona::Informazione: box.setIcon(QMessageBox::Information); break;
        case Icona::Avviso: box.setIcon(QMessageBox::Warning); break;
        case Icona::Errore: box.setIcon(QMessageBox::Critical); break;
        case Icona::Domanda: box.setIcon(QMessageBox::Question); break;
        }
        QPushButton* ok = nullptr;
        QPushButton* si = nullptr;
        QPushButton* no = nullptr;
        QPushButton* annulla = nullptr;
        if (pulsanti == Pulsanti::Ok) {
            ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            box.setEscapeButton(ok);
        } else {
            si = box.addButton(QStringLiteral("S\u00ec"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
            if (pulsanti == Pulsanti::SiNoAnnulla) {
                annulla = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
                box.setEscapeButton(annulla);
            }
            box.setDefaultButton(si);
        }
        box.exec();
        QAbstractButton* scelto = box.clickedButton();
        if (scelto && scelto == si)
            return Risposta::Si;
        if (scelto && scelto == no)
            return Risposta::No;
        if (scelto && scelto == ok)
            return Risposta::Ok;
        // Closed without a button: what Esc would have answered.
        if (pulsanti == Pulsanti::Ok)
            return Risposta::Ok;
        return pulsanti == Pulsanti::SiNoAnnulla ? Risposta::Annulla : Risposta::No;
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
