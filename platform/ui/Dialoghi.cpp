#include "platform/ui/Dialoghi.h"

#include "platform/ui/Applicazione.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/WidgetInterno.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

QWidget* finestraDi(Finestra* proprietario) {
    QWidget* n = interno::nativo(proprietario);
    return n ? n->window() : nullptr;
}

class FornitoreQt : public FornitoreDialoghi {
public:
    Risposta messaggio(Finestra* proprietario, const std::string& titolo, const std::string& testo,
                       Pulsanti pulsanti, Icona icona) override {
        QMessageBox box(finestraDi(proprietario));
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowTitle(interno::qs(titolo));
        box.setText(interno::qs(testo));
        box.setTextFormat(Qt::PlainText);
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
        QString modelli = interno::qs(filtro.modello).replace(';', ' ');
        QString filtroQt = interno::qs(filtro.descrizione) + QStringLiteral(" (") + modelli + QStringLiteral(")");
        QString scelto = QFileDialog::getOpenFileName(finestraDi(proprietario), interno::qs(titolo),
                                                      interno::qs(cartellaIniziale), filtroQt);
        return interno::ds(scelto);
    }

    std::string scegliCartella(Finestra* proprietario, const std::string& titolo,
                               const std::string& cartellaIniziale) override {
        QString scelta = QFileDialog::getExistingDirectory(finestraDi(proprietario), interno::qs(titolo),
                                                           interno::qs(cartellaIniziale));
        return interno::ds(scelta);
    }
};

FornitoreQt& fornitoreQt() {
    static FornitoreQt f;
    return f;
}

FornitoreDialoghi* installato = nullptr;

FornitoreDialoghi& fornitore() { return installato ? *installato : fornitoreQt(); }

// Marks a dialog open for its whole life, so focus changes it causes do not
// run focus-loss handlers.
struct DialogoAperto {
    DialogoAperto() {
        inizializza();
        interno::dialogoAperto(true);
    }
    ~DialogoAperto() { interno::dialogoAperto(false); }
};

}  // namespace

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
