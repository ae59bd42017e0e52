/*
 * Reads a typed mark code and has the main window open that mark. The window is built once: apri
 * clears and shows it, cerca hides it after a well-formed code, and it stays alive between uses
 * until consentiChiusura.
 */
#include "gui/commesse/FinestraTraccia.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/decisioniPiano.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"

FinestraTraccia::FinestraTraccia(FinestraTotale* finestraTotale_)
    : ui::Finestra(finestraTotale_, ui::Finestra::Tipo::Strumento), finestraTotale(finestraTotale_) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    impostaTesto(lingua.traduci("Traccia_comp"));
    nascondiAllaChiusura(true);
    etichettaCodice = new ui::Etichetta(this, lingua.traduci("INSERISCI_CODICE") + ": ");
    etichettaRisultato = new ui::Etichetta(this);
    casellaCodice = new ui::CasellaTesto(this);
    bottoneCerca = new ui::Pulsante(this, lingua.traduci("BTN_CERCA"));
    bottoneCerca->onClic([this] { cerca(); });
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{etichettaCodice, etichettaRisultato, casellaCodice,
                                                            bottoneCerca})
        w->impostaFont(finestraTotale->fontNormale);
    etichettaCodice->posiziona(5, 30, 300, 30);
    casellaCodice->posiziona(5, 70, 300, 20);
    bottoneCerca->posiziona(310, 70, 100, 20);
    etichettaRisultato->posiziona(5, 100, 300, 60);
}

void FinestraTraccia::apri() {
    casellaCodice->impostaTesto("");
    etichettaRisultato->impostaTesto("");
    // The size comes from the main window's client area, the centre from its screen rectangle.
    // With a client width of 1200 and a screen rectangle at x 100, 1220 wide, the window is 600
    // wide at 100 + (1220 - 600) / 2 = 410.
    const ui::Rettangolo client = finestraTotale->rettangoloClient();
    const ui::Rettangolo esterno = finestraTotale->rettangoloSchermo();
    const int larghezza = client.larghezza / 2;
    const int altezza = client.altezza / 2;
    posiziona(esterno.x + (esterno.larghezza - larghezza) / 2, esterno.y + (esterno.altezza - altezza) / 2,
              larghezza, altezza);
    ui::Widget::mostra(true);
    inCima();
}

void FinestraTraccia::chiudi() { nascondi(); }

void FinestraTraccia::consentiChiusura() { nascondiAllaChiusura(false); }

void FinestraTraccia::cerca() {
    CodiceTraccia codice;
    if (leggiCodiceTraccia(casellaCodice->testo(), codice)) {
        // Wipes the error left by an earlier attempt.
        etichettaRisultato->impostaTesto("");
        finestraTotale->apriMarcaDaCodice(codice.prefisso, codice.idCommessa, codice.idMarca);
        chiudi();
    } else {
        etichettaRisultato->impostaTesto(finestraTotale->getTotale()->gestoreLingua->traduci("CodiceErratto!"));
    }
    // Reached from both branches, so messages queued while the mark was being opened are shown
    // after this window is hidden.
    finestraTotale->getGestoreMessaggi()->mostraMessaggi();
}
