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
        // The toolkit's own dialog: it matches names without regard to case
        // and shows the filter by its description alone, as the program's
        // users know it; the platform's dialogs may do neither.
        QString scelto = QFileDialog::getOpenFileName(
            finestraDi(proprietario), interno::qs(titolo), interno::qs(cartellaIniziale),
            interno::qs(interno::filtroNativo(filtro)), nullptr,
            QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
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
