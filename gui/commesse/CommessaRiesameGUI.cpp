/*
 * Shows the requirements review of the open job as a form, with an answer list and a note box for
 * each item, and writes every change back to the review at once. aggiorna throws the old pane
 * away, builds a new one from the current review and remembers that review in riesameMostrato;
 * creaWidget, disponi and riempi are its steps and run in that order. The widgets sit in nested
 * vectors indexed by category and item, the same two indexes the review uses. Handlers go through
 * riesameDelModulo, so a form left over from another review writes nothing.
 */
#include "gui/commesse/CommessaRiesameGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/decisioniFinestreCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/CommessaRiesame.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"

namespace {
// The order is part of the stored data: an answer is saved as its position here, so "Non
// fattibile" is 1. Moving an entry would change the meaning of reviews already filled in.
const char* const chiaviRisposte[] = {"Fattibile", "Non fattibile", "Non applicabile"};
constexpr int ALTEZZA_ELENCO_APERTO = 100;
}  // namespace

CommessaRiesameGUI::CommessaRiesameGUI(CommessaGUI* commessaGUI_)
    : ui::Finestra(commessaGUI_, ui::Finestra::Tipo::Strumento), commessaGUI(commessaGUI_) {
    pannello = new ui::Finestra(this);
    nascondiAllaChiusura(true);
    // Returning false refuses the close, so the window is merely hidden and can be shown again by
    // the forms page. consentiChiusura replaces this handler when the window really has to go.
    onChiusura([this] {
        nascondi();
        return false;
    });
    onDimensione([this] { onRidimensiona(); });

    // Over the main window's client area.
    FinestraTotale& principale = *commessaGUI->finestraTotale;
    const ui::Rettangolo esterno = principale.rettangoloSchermo();
    const ui::Rettangolo client = principale.rettangoloClient();
    // Half the difference between outer and client size is taken as the frame on each side: with
    // an outer width of 1016 and a client width of 1000 the window starts 8 to the right of the
    // main window's edge.
    posiziona(esterno.x + (esterno.larghezza - client.larghezza) / 2,
              esterno.y + (esterno.altezza - client.altezza) / 2, client.larghezza, client.altezza + 15);
    impostaTesto("Riesame dei Requisiti");
    aggiorna();
}

// Null when no job is open or the job has no review. The job keeps ownership, so the pointer
// should not be held beyond the job.
CommessaRiesame* CommessaRiesameGUI::getRiesame() const {
    Commessa* commessa = commessaGUI->getCommessa();
    return commessa ? commessa->riesame.get() : nullptr;
}

// Gives the review only if it is the one the widgets were built from. After another job has been
// opened the form may still show the previous review until aggiorna runs, and null here keeps its
// answers from landing in the wrong job. The remembered pointer is just compared, not followed.
CommessaRiesame* CommessaRiesameGUI::riesameDelModulo() const {
    CommessaRiesame* aperto = getRiesame();
    return aperto != nullptr && aperto == riesameMostrato ? aperto : nullptr;
}

void CommessaRiesameGUI::segnaNonSalvata() {
    if (Commessa* commessa = commessaGUI->getCommessa()) commessa->salvata = false;
}

// ---------------------------------------------------------------- rebuild

void CommessaRiesameGUI::aggiorna() {
    CommessaRiesame* riesame = getRiesame();
    // With no review the old pane stays in place, but riesameDelModulo then returns null and its
    // handlers write nothing.
    if (!riesame) return;
    if (pannello) pannello->chiudi();
    // The widgets in these lists are children of the pane just closed, so the pointers are dropped
    // with it before new ones are added.
    titoliCategorie.clear();
    etichetteVoci.clear();
    risposte.clear();
    note.clear();
    // disponi takes a null heading to mean that there is nothing to lay out.
    intestazione = nullptr;
    pulsanteFatto = nullptr;

    const ui::Rettangolo client = rettangoloClient();
    pannello = new ui::Finestra(this);
    pannello->posiziona(10, 5, client.larghezza - 20, client.altezza - 10);
    pannello->mostra();
    // Must be set before the calls below: creaWidget builds from it, and riempi does nothing
    // unless it matches the job's review.
    riesameMostrato = riesame;
    creaWidget();
    disponi();
    riempi();
}

void CommessaRiesameGUI::creaWidget() {
    CommessaRiesame* riesame = riesameMostrato;
    if (!riesame) return;
    FinestraTotale& principale = *commessaGUI->finestraTotale;
    const gestoreLingua& lingua = *principale.getTotale()->gestoreLingua;

    // The text doubles as the key passed to traduci. The \xe0 is the accented a of "fattibilità"
    // as a single Latin-1 byte, so saving it in another encoding would change the key.
    intestazione = new ui::Etichetta(
        pannello, lingua.traduci("In fase di offerta e ordine ho eseguito la verifica della fattibilit\xe0"
                                 " dell'opera tenendo conto in particolar modo di:"));
    intestazione->impostaFont(principale.fontGrande);
    for (int i = 0; i < riesame->numeroCategorie(); ++i) {
        auto* titolo = new ui::Etichetta(pannello, lingua.traduci(riesame->getCategoria(i)));
        titolo->impostaFont(principale.fontMedio);
        titoliCategorie.push_back(titolo);
        // An empty list is added for each category before its items, so a category without items
        // still takes its place and index i means the same category in every vector.
        etichetteVoci.emplace_back();
        risposte.emplace_back();
        note.emplace_back();
        for (int j = 0; j < riesame->numeroVoci(i); ++j) {
            auto* etichetta = new ui::Etichetta(pannello, lingua.traduci(riesame->getVoce(i, j)));
            etichetta->impostaFont(principale.fontNormale);
            etichetteVoci.back().push_back(etichetta);

            auto* elenco = new ui::ElencoDiscesa(pannello);
            elenco->impostaFont(principale.fontNormale);
            for (const char* chiave : chiaviRisposte) elenco->aggiungi(lingua.traduci(chiave));
            // The indexes are captured by value, as the loop variables are gone by the time the
            // user makes a choice.
            elenco->onSelezione([this, i, j] { onRisposta(i, j); });
            risposte.back().push_back(elenco);

            auto* nota = new ui::CasellaTesto(pannello);
            nota->impostaFont(principale.fontNormale);
            // NOTA_VUOTA stands in the box while there is no note; onFocusNota removes it for
            // typing and onNota puts it back.
            nota->impostaTesto(NOTA_VUOTA);
            nota->onFuoco([this, i, j] { onFocusNota(i, j); });
            nota->onPerditaFuoco([this, i, j] { onNota(i, j); });
            note.back().push_back(nota);
        }
    }
    pulsanteFatto = new ui::Pulsante(pannello, lingua.traduci("Fatto"));
    pulsanteFatto->impostaFont(principale.fontMedio);
    pulsanteFatto->onClic([this] { onChiudi(); });
}

void CommessaRiesameGUI::disponi() {
    if (!intestazione) return;
    // The layout needs just the number of items per category: two categories with 3 and 2 items
    // give {3, 2}. The cells come back under the same indexes as the widgets.
    std::vector<int> voci;
    for (const auto& v : etichetteVoci) voci.push_back(static_cast<int>(v.size()));
    const DisposizioneRiesame d = disponiRiesame(rettangoloClient().larghezza, voci);
    intestazione->posiziona(d.intestazione);
    for (size_t i = 0; i < titoliCategorie.size(); ++i) {
        titoliCategorie[i]->posiziona(d.titoli[i]);
        for (size_t j = 0; j < etichetteVoci[i].size(); ++j) {
            // The three cells of an item are its label, its answer list and its note, in that
            // order.
            const auto& celle = d.voci[i][j];
            etichetteVoci[i][j]->posiziona(celle[0]);
            ui::Rettangolo elenco = celle[1];
            // The cell's height is replaced by the height of the opened list, while its position
            // and width are kept.
            elenco.altezza = ALTEZZA_ELENCO_APERTO;
            risposte[i][j]->posiziona(elenco);
            risposte[i][j]->altezzaDiscesa(ALTEZZA_ELENCO_APERTO);
            note[i][j]->posiziona(celle[2]);
        }
    }
    pulsanteFatto->posiziona(d.pulsante);
}

void CommessaRiesameGUI::riempi() {
    const CommessaRiesame* riesame = riesameDelModulo();
    if (!riesame) return;
    for (size_t i = 0; i < risposte.size(); ++i)
        for (size_t j = 0; j < risposte[i].size(); ++j) {
            // An unanswered item is skipped and its list keeps its state, which after a rebuild is
            // no choice. A stored 1 selects the second entry, while a stored 5 would clear the
            // choice.
            const int risposta = riesame->getRisposta(static_cast<int>(i), static_cast<int>(j));
            // A value outside the three entries shows no choice.
            if (risposta != CommessaRiesame::NESSUNA_RISPOSTA)
                risposte[i][j]->seleziona(risposta >= 0 && risposta <= 2 ? risposta : -1);
            note[i][j]->impostaTesto(testoNota(riesame->getNota(static_cast<int>(i), static_cast<int>(j))));
        }
}

// Undoes both measures of the constructor, hiding on close and the handler that refuses it. With
// either left in place the window would not close for good.
void CommessaRiesameGUI::consentiChiusura() {
    nascondiAllaChiusura(false);
    onChiusura([] { return true; });
}

// ---------------------------------------------------------------- handlers

void CommessaRiesameGUI::onRisposta(int categoria, int voce) {
    CommessaRiesame* riesame = riesameDelModulo();
    if (!riesame) return;
    const int scelta = risposte[categoria][voce]->selezionato();
    // Choosing the same answer again must not mark the job as unsaved.
    if (scelta == riesame->getRisposta(categoria, voce)) return;
    // The job is marked only when the review reports that it took the answer.
    if (riesame->setRisposta(categoria, voce, scelta)) segnaNonSalvata();
}

void CommessaRiesameGUI::onFocusNota(int categoria, int voce) {
    ui::CasellaTesto* box = note[categoria][voce];
    if (box->testo() == NOTA_VUOTA) box->impostaTesto("");
}

void CommessaRiesameGUI::onNota(int categoria, int voce) {
    ui::CasellaTesto* box = note[categoria][voce];
    // Read before the placeholder is put back, so an emptied box is stored as an empty note and
    // not as the placeholder text.
    const std::string testo = box->testo();
    if (testo.empty()) box->impostaTesto(NOTA_VUOTA);
    // Comes after the placeholder is restored, so the box looks right even when the review shown
    // is no longer the job's.
    CommessaRiesame* riesame = riesameDelModulo();
    if (!riesame || testo == riesame->getNota(categoria, voce)) return;
    if (riesame->setNota(categoria, voce, testo)) segnaNonSalvata();
}

// Nothing is saved here, because answers and notes were written as they were entered. The reminder
// is queued and shown, then the window is hidden and kept for the next opening.
void CommessaRiesameGUI::onChiudi() {
    FinestraTotale& principale = *commessaGUI->finestraTotale;
    const gestoreLingua& lingua = *principale.getTotale()->gestoreLingua;
    principale.getTotale()->gestoreMessaggi->aggiungiMessaggio(
        lingua.traduci("Ricordati di stampare il riesame dei requisiti, di firmarlo e di caricarlo fra i "
                       "documenti di commessa"),
        lingua.traduci("Firma del coord. sald. necessaria"), gestoreMessaggi::AVVISO);
    principale.getGestoreMessaggi()->mostraMessaggi();
    nascondi();
}

void CommessaRiesameGUI::onRidimensiona() {
    // A note being typed is kept: the rebuild reads the notes back from the
    // review.
    for (size_t i = 0; i < note.size(); ++i)
        for (size_t j = 0; j < note[i].size(); ++j)
            if (note[i][j]->haFuoco()) onNota(static_cast<int>(i), static_cast<int>(j));
    aggiorna();
}
