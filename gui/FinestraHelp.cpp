#include "gui/FinestraHelp.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "procedures/ListaWPS.h"
#include "platform/os/Sistema.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/PosizionatoreRighe.h"
#include "platform/ui/Pulsante.h"

FinestraHelp::FinestraHelp(FinestraTotale* finestraTotale)
    : ui::Finestra(finestraTotale, ui::Finestra::Tipo::Strumento), finestraTotale_(finestraTotale) {
    const ui::Rettangolo principale = finestraTotale_->rettangoloSchermo();
    posiziona(principale.x, principale.y, 800, 600);
    impostaTesto(finestraTotale_->getTotale()->gestoreLingua->traduci("Ricevere assistenza"));
    inizializza();
    creaWidget();
    onDimensione([this] { disponi(); });
}

void FinestraHelp::inizializza() {
    testoTitolo_ = "Assistenza al software";
    voceIniziale_ = "/help/intro.txt";
}

void FinestraHelp::creaWidget() {
    const classTotale& totale = *finestraTotale_->getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    font_ = ui::Font("Arial", 16, 6, 1);

    titolo_ = new ui::Etichetta(this);
    testo_ = new ui::CasellaTestoMultiriga(this);
    testo_->impostaFont(font_);
    caricaVoce(totale.percorsoProgramma + voceIniziale_);
    titolo_->impostaTesto(testoTitolo_);

    assistenza_ = new ui::Pulsante(this, lingua.traduci("EXECUTION"));
    assistenza_->impostaFont(font_);
    assistenza_->onClic([this] { avviaAssistenza(); });

    riconta_ = new ui::Pulsante(this, lingua.traduci("FORMATWPS"));
    riconta_->impostaFont(font_);
    riconta_->onClic([this] { ricontaControlli(); });

    disponi();
}

void FinestraHelp::caricaVoce(const std::string& percorso) {
    if (percorso.empty()) return;
    std::string contenuto;
    if (!os::leggiFile(percorso, contenuto)) {
        testo_->impostaTesto(finestraTotale_->getTotale()->gestoreLingua->traduci(
            "Attenzione, questa voce della guida \xE8 inesistente o rovinata"));
        return;
    }
    // CR LF and LF-only files show the same line breaks.
    std::string testo;
    testo.reserve(contenuto.size() + contenuto.size() / 16);
    for (std::size_t i = 0; i < contenuto.size(); ++i) {
        const char c = contenuto[i];
        if (c == '\r' && i + 1 < contenuto.size() && contenuto[i + 1] == '\n') continue;
        if (c == '\n') testo += '\r';
        testo += c;
    }
    testo_->impostaTesto(testo);
}

void FinestraHelp::disponi() {
    const ui::Rettangolo client = rettangoloClient();
    disponi(client.larghezza, client.altezza);
}

void FinestraHelp::disponi(int larghezza, int altezza) {
    // Worked out in extended precision, where 0.84 stays just below 0.84:
    // a client 100 high gives a box 83 high under a band of 16.
    const long double parte = 0.84;
    const int altezzaTesto = static_cast<int>(parte * altezza);
    testo_->posiziona(0, static_cast<int>((1 - parte) * altezza), larghezza, altezzaTesto);

    ui::PosizionatoreRighe righe({0, 0, larghezza, static_cast<int>(0.15 * altezza)}, 5);
    righe.piazza(titolo_, 500, 30);
    righe.piazza(assistenza_, 200, 30);
    righe.nuovaRiga();
    righe.piazza(500, 30);
    righe.piazza(riconta_, 200, 30);
}

void FinestraHelp::avviaAssistenza() {
    // The maker's program beside ours; when it is not there the user is told.
    finestraTotale_->avviaProgrammaEsterno(finestraTotale_->getTotale()->percorsoProgramma + "/supporto_zelvor.exe", {});
}

void FinestraHelp::ricontaControlli() {
    classTotale& totale = *finestraTotale_->getTotale();
    if (totale.listaWPS == nullptr) return;
    const gestoreLingua& lingua = *totale.gestoreLingua;
    // The counters are read back into the records the WPS windows show, so
    // those keep their WPS and its unsaved edits.
    const CommessaGUI* finestraCommessa = finestraTotale_->commessaGUI;
    const Commessa* aperta = finestraCommessa != nullptr ? finestraCommessa->getCommessa() : nullptr;
    if (totale.listaWPS->ricontaControlli(aperta)) {
        totale.gestoreMessaggi->aggiungiMessaggio(lingua.traduci("FORMAT_FATTO"), lingua.traduci("INFO"),
                                                  gestoreMessaggi::INFORMAZIONE);
    } else {
        // Nothing was repaired on disk: the user is told so, never "done".
        totale.gestoreMessaggi->aggiungiMessaggio(
            lingua.traduci("STORICO_CONTROLLI_NON_SALVATO") + "\n" +
                totale.listaWPS->percorsoStorico(),
            lingua.traduci("ERRORE"), gestoreMessaggi::ERRORE);
    }
    // The cover of the open job counts the controls still owed from them.
    if (aperta != nullptr) finestraCommessa->copertina->aggiorna();
    finestraTotale_->getGestoreMessaggi()->mostraMessaggi();
}
