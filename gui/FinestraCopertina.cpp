/*
 * Builds the home page once, with fixed pixel positions, and turns clicks into calls on the main
 * window. The buttons are made through one helper, which also files them under a key for later
 * lookup. A click runs long after the constructor has ended, so the actions carry the main
 * window's pointer or this one and look up the other windows only then.
 */
#include "gui/FinestraCopertina.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaNumeri.h"
#include "gui/FinestraEmergenze.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/ListaCommessaGUI.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"

FinestraCopertina::FinestraCopertina(FinestraTotale* finestraTotale)
    : ui::Finestra(finestraTotale, ui::Finestra::Tipo::Pannello), finestraTotale_(finestraTotale) {
    classTotale& totale = *finestraTotale_->getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    FinestraTotale* f = finestraTotale_;

    immagine_ = new ui::Etichetta(this);
    immagine_->posiziona(5, 5, 400, 200);
    // The picture is chosen by Windows version: a version number of 10, for example, reads
    // /img/10/copertina_big.bmp under the program folder.
    immagine_->caricaBitmap(totale.percorsoProgramma + "/img/" +
                            interoInStringa(classTotale::versioneWindows()) + "/copertina_big.bmp");
    // This placement, made after the bitmap is loaded, replaces the first one and is the one that
    // stands.
    immagine_->posiziona(70, 0, 699, 458);

    // The actions copy the pointer f: captured by reference, it would dangle once the constructor
    // returns.
    aggiungiPulsante("btn_Credits", lingua.traduci("btn_Credits"), 870, 50, 80, 35,
                     [f] { f->mostraCredits(); });
    aggiungiPulsante("Help", "Help", 870, 95, 80, 35, [f] { f->avviaAggiornatore(); });
    aggiungiPulsante("btn_Emergenze", lingua.traduci("btn_Emergenze"), 870, 140, 80, 35, [f] {
        f->finestraEmergenze->mostra();
        f->finestraEmergenze->inCima();
    });
    aggiungiPulsante("btn_Impostazioni", lingua.traduci("btn_Impostazioni"), 870, 185, 80, 35, [f] {
        f->finestraImpostazioni->mostra();
        f->finestraImpostazioni->inCima();
        // The window may have been left on its other tab, so the first one is chosen again at each
        // opening.
        f->finestraImpostazioni->selezionaScheda(0);
    });

    versione_ = new ui::Etichetta(this, lingua.traduci("Versione") + " " + totale.versione);
    versione_->impostaFont(finestraTotale_->fontMedio);
    versione_->posiziona(870, 230, 100, 20);

    aggiungiPulsante("GEST_COMM", lingua.traduci("GEST_COMM"), 70, 450, 300, 40, [this, f] {
        vaiA(FinestraTotale::COMMESSE);
        f->listaCommessaGUI->mostra();
        f->listaCommessaGUI->inCima();
        // Comes last, so that messages queued while the page opened appear over the page already
        // in place.
        mostraMessaggi();
    });
    aggiungiPulsante("COP_WPS", lingua.traduci("COP_WPS"), 70, 500, 300, 40,
                     [this] { vaiA(FinestraTotale::WPS_WPQR); });
    aggiungiPulsante("QUALIF_PERS", lingua.traduci("QUALIF_PERS"), 70, 550, 300, 40,
                     [this] { vaiARegistro(RegistrazioneSistemaGUI::EVENTI_FORMATIVI); });
    aggiungiPulsante("MANUT_STR", lingua.traduci("MANUT_STR"), 70, 600, 300, 40,
                     [this] { vaiARegistro(RegistrazioneSistemaGUI::STRUMENTI); });
    aggiungiPulsante("COP_REPORT", lingua.traduci("COP_REPORT"), 440, 520, 100, 70,
                     [this] { vaiA(FinestraTotale::REPORT); });
    aggiungiPulsante("MAGAZZINO", lingua.traduci("MAGAZZINO"), 620, 450, 300, 40, [this] {
        vaiA(FinestraTotale::MAGAZZINO);
        mostraMessaggi();
    });
    aggiungiPulsante("COP_DOC_SIS", lingua.traduci("COP_DOC_SIS"), 620, 500, 300, 40,
                     [this] { vaiA(FinestraTotale::DOCUMENTI_SISTEMA); });
    aggiungiPulsante("COP_REGISTR_SIS", lingua.traduci("COP_REGISTR_SIS"), 620, 550, 300, 40,
                     [this] { vaiARegistro(RegistrazioneSistemaGUI::ORGANIGRAMMA); });
    aggiungiPulsante("COP_NC", lingua.traduci("COP_NC"), 620, 600, 300, 40,
                     [this] { vaiARegistro(RegistrazioneSistemaGUI::NON_CONFORMITA); });
}

// Makes, places and registers one button. The key should be new: pulsante() returns the first
// match, so a second button under the same key could not be found.
void FinestraCopertina::aggiungiPulsante(const std::string& chiave, const std::string& testo, int x,
                                         int y, int larghezza, int altezza,
                                         std::function<void()> azione) {
    auto* p = new ui::Pulsante(this, testo);
    p->impostaFont(finestraTotale_->fontMedio);
    p->posiziona(x, y, larghezza, altezza);
    p->onClic(std::move(azione));
    pulsanti_.emplace_back(chiave, p);
}

ui::Pulsante* FinestraCopertina::pulsante(const std::string& chiave) const {
    for (const auto& [c, p] : pulsanti_)
        if (c == chiave) return p;
    return nullptr;
}

void FinestraCopertina::vaiA(int pagina) { finestraTotale_->selezionaScheda(pagina); }

// Two tabs are chosen in turn: the page in the main window, then the register inside that page.
void FinestraCopertina::vaiARegistro(int scheda) {
    vaiA(FinestraTotale::REGISTRAZIONI_SISTEMA);
    finestraTotale_->registrazioneSistemaGUI->selezionaScheda(scheda);
}

void FinestraCopertina::mostraMessaggi() { finestraTotale_->getGestoreMessaggi()->mostraMessaggi(); }
