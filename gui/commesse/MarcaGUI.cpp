/*
 * Edits the current mark in a form that is rebuilt whenever the editor is shown, and hosts the
 * joint and position editors as sibling panes of that form. Showing runs in a fixed order: close
 * the old pane, create the widgets, lay them out, fill them from the mark. A committed field goes
 * straight into the mark in memory, then the job is flagged unsaved and pending messages are
 * displayed. The title pointer doubles as the sign that the form exists: layout, refresh and the
 * handlers that change the mark do nothing while it is null.
 */
#include "gui/commesse/MarcaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/GiuntoGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/PosizioneGUI.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/commesse/decisioniPiano.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/Marca.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Riquadro.h"

namespace {

// The treatment boxes in the order the form shows them.
const int ordineTrattamenti[5] = {0, 4, 1, 2, 3};

}  // namespace

MarcaGUI::MarcaGUI(PianoCommessaGUI* pianoCommessaGUI)
    : ui::Finestra(pianoCommessaGUI, ui::Finestra::Tipo::Pannello), pianoCommessaGUI(pianoCommessaGUI) {
    pannelloScheda = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    giuntoGUI = new GiuntoGUI(this);
    posizioneGUI = new PosizioneGUI(this);
}

MarcaGUI::~MarcaGUI() = default;

// The job is asked of the plan at each call and not stored here, so a change of job cannot leave
// an old pointer in this class.
Commessa* MarcaGUI::getCommessa() const { return pianoCommessaGUI->getCommessa(); }

FinestraTotale* MarcaGUI::finestraTotale() const { return pianoCommessaGUI->commessaGUI->finestraTotale; }

// Needs the window's final size, because the pane and both sub-editors are stretched over the
// client area as it is now.
void MarcaGUI::mostra() {
    if (pannelloScheda != nullptr) pannelloScheda->chiudi();
    titolo = nullptr;  // the widgets went with their pane
    pannelloScheda = new ui::Finestra(this, ui::Finestra::Tipo::PannelloBordato);
    const ui::Rettangolo client = rettangoloClient();
    pannelloScheda->posiziona(0, 0, client.larghezza, client.altezza);
    // The sub-editors are sized before being shown, since the joint editor builds its panel over
    // whatever client area it has at that moment.
    giuntoGUI->posiziona(0, 0, client.larghezza, client.altezza);
    posizioneGUI->posiziona(0, 0, client.larghezza, client.altezza);
    giuntoGUI->mostra();
    posizioneGUI->mostra();
    // The three steps depend on this order: layout needs the widgets, and both layout and refresh
    // return early without a title.
    creaScheda();
    disponiScheda();
    aggiorna();
}

// Creates the widgets on the current pane without placing them; disponiScheda does that. The local
// helpers give fields of the same kind the same font and wiring.
void MarcaGUI::creaScheda() {
    FinestraTotale* principale = finestraTotale();
    const gestoreLingua& lingua = *principale->getTotale()->gestoreLingua;
    auto etichetta = [&](const std::string& testo) {
        auto* e = new ui::Etichetta(pannelloScheda, testo);
        e->impostaFont(principale->fontNormale);
        return e;
    };
    // Takes the handler as a member pointer, so the three text boxes share one construction. The
    // inner lambda copies that pointer because it outlives this call.
    auto casella = [&](void (MarcaGUI::*gestore)()) {
        auto* c = new ui::CasellaTestoMultiriga(pannelloScheda);
        c->impostaFont(principale->fontNormale);
        c->onCambioConfermato([this, gestore] { (this->*gestore)(); });
        return c;
    };
    // The box is stored under its treatment type, not its place on the form, so aggiorna and
    // onTrattamento can index by type directly. The type is captured by value for the same reason
    // of lifetime.
    auto trattamento = [&](int tipo) {
        auto* c = new ui::CasellaSpunta(pannelloScheda, nomeTrattamento(tipo));
        c->impostaFont(principale->fontNormale);
        c->onClic([this, tipo] { onTrattamento(tipo); });
        caselleTrattamento[tipo] = c;
    };

    titolo = new ui::Etichetta(pannelloScheda);
    titolo->impostaFont(principale->fontGrande);
    riquadro = new ui::Riquadro(pannelloScheda, lingua.traduci("SCHEDA_MARCA"));
    riquadro->impostaFont(principale->fontGrande);
    etichettaNome = etichetta(lingua.traduci("nome_marca"));
    casellaNome = casella(&MarcaGUI::onModificaNome);
    casellaNome->onTasto([this](int tasto) { return onTastoNome(tasto); });
    etichettaSpecifiche = etichetta(lingua.traduci("SPEC_COMPONENTE"));
    casellaSpecifiche = casella(&MarcaGUI::onModificaSpecifiche);
    etichettaGrado = etichetta(lingua.traduci("grado_prepar_superficiale"));
    elencoGrado = new ui::ElencoDiscesa(pannelloScheda);
    elencoGrado->impostaFont(principale->fontNormale);
    for (const std::string& voce : vociGrado()) elencoGrado->aggiungi(voce);
    elencoGrado->onSelezione([this] { onSceltaGrado(); });
    // Types are created in form order, 0 and 4 above the label for later work and 1, 2 and 3 below
    // it.
    trattamento(0);
    trattamento(4);
    etichettaLavorazioni = etichetta(lingua.traduci("LAV_SUCC_TRAT_SUPERF"));
    trattamento(1);
    trattamento(2);
    trattamento(3);
    etichettaCondizioni = etichetta(lingua.traduci("CondizioniUtilizzo") + ":");
    casellaCondizioni = casella(&MarcaGUI::onModificaCondizioni);
}

void MarcaGUI::disponiScheda() {
    if (titolo == nullptr) return;
    const ui::Rettangolo client = pannelloScheda->rettangoloClient();
    const std::vector<ui::Rettangolo> r = disposizioneMarca(client.larghezza, client.altezza);
    // The order must match the rectangles of disposizioneMarca one for one. A widget added here
    // needs its rectangle and a larger NUMERO_WIDGET_MARCA: a count above the number of entries
    // would leave null pointers for the loop to use.
    ui::Widget* widget[NUMERO_WIDGET_MARCA] = {
        titolo, riquadro, etichettaNome, casellaNome, etichettaSpecifiche, casellaSpecifiche, etichettaGrado,
        elencoGrado, caselleTrattamento[0], caselleTrattamento[4], etichettaLavorazioni,
        caselleTrattamento[1], caselleTrattamento[2], caselleTrattamento[3], etichettaCondizioni,
        casellaCondizioni};
    for (int i = 0; i < NUMERO_WIDGET_MARCA; ++i) widget[i]->posiziona(r[i]);
    elencoGrado->altezzaDiscesa(r[MARCA_GRADO].altezza);
    // The frame surrounds the other widgets, so it goes to the back and does not cover them.
    riquadro->inFondo();
}

// Copies the mark into the form and decides what may be edited. Without a mark, a job or a form it
// returns and leaves the widgets as they were.
void MarcaGUI::aggiorna() {
    Commessa* commessa = getCommessa();
    if (marcaCorrente == nullptr || commessa == nullptr || titolo == nullptr) return;
    const gestoreLingua& lingua = *finestraTotale()->getTotale()->gestoreLingua;
    const Marca& marca = *marcaCorrente;
    titolo->impostaTesto(lingua.traduci("COMMESSA") + " " + commessa->getNome());
    casellaNome->impostaTesto(marca.getNome());
    casellaSpecifiche->impostaTesto(marca.getSpecificheComponente());
    bool saldato = false;
    // One welded joint is enough to lock the name, so the loop stops there: with the second of
    // three welded, the third is not read.
    for (int i = 0; i < static_cast<int>(marca.giunti->dimensione()) && !saldato; ++i)
        saldato = marca.giunti->elemento(i)->saldato;
    // An archived job changes nothing: its marks' boxes are locked too.
    const bool modificabile = commessa->getStato() != statoArchiviata;
    // Welding locks the name alone; the other fields depend only on the job not being archived.
    casellaNome->abilita(!saldato && modificabile);
    casellaSpecifiche->abilita(modificabile);
    const int grado = marca.getGrado();
    // A grade outside the list clears the selection: with four entries, grade 3 selects the last
    // one and grade 4 gives -1.
    elencoGrado->seleziona(grado >= 0 && grado < elencoGrado->numeroVoci() ? grado : -1);
    // All boxes are cleared first, because the mark lists only the treatments it has and ticks
    // from the mark shown before would remain.
    for (ui::CasellaSpunta* c : caselleTrattamento) c->spunta(false);
    for (const Trattamento& t : marca.trattamenti)
        if (t.tipo >= 0 && t.tipo < 5) caselleTrattamento[t.tipo]->spunta(true);
    casellaCondizioni->impostaTesto(marca.getCondizioniUtilizzo());
    elencoGrado->abilita(modificabile);
    for (ui::CasellaSpunta* c : caselleTrattamento) c->abilita(modificabile);
    casellaCondizioni->abilita(modificabile);
}

// ---------------------------------------------------------------- handlers

void MarcaGUI::modificata() {
    if (Commessa* commessa = getCommessa()) commessa->salvata = false;
    finestraTotale()->getGestoreMessaggi()->mostraMessaggi();
}

// The box is refilled from the mark after setNome, so it shows what the mark really holds. The
// plan is refreshed as well, and the job is flagged without comparing old and new text.
void MarcaGUI::onModificaNome() {
    if (marcaCorrente == nullptr || titolo == nullptr) return;
    marcaCorrente->setNome(casellaNome->testo());
    aggiorna();
    pianoCommessaGUI->aggiorna();
    modificata();
}

void MarcaGUI::onModificaSpecifiche() {
    if (marcaCorrente == nullptr || titolo == nullptr) return;
    marcaCorrente->setSpecificheComponente(casellaSpecifiche->testo());
    aggiorna();
    pianoCommessaGUI->aggiorna();
    modificata();
}

// Unlike the name and the specifications, the conditions do not refresh the plan.
void MarcaGUI::onModificaCondizioni() {
    if (marcaCorrente == nullptr || titolo == nullptr) return;
    marcaCorrente->setCondizioniUtilizzo(casellaCondizioni->testo());
    aggiorna();
    modificata();
}

void MarcaGUI::onSceltaGrado() {
    if (marcaCorrente == nullptr || titolo == nullptr) return;
    // The list position is stored as the grade itself, and aggiorna selects by the same number.
    // Reordering vociGrado would therefore change the meaning of grades already stored.
    marcaCorrente->setGrado(elencoGrado->selezionato());
    aggiorna();
    modificata();
}

// Returns true for the two keys dealt with here and false for the rest.
bool MarcaGUI::onTastoNome(int tasto) {
    if (tasto == ui::tasto::Invio) {
        // Leaving the box commits the name.
        fuoco();
        return true;
    }
    if (tasto == ui::tasto::Tab) {
        // Tab goes straight to the box of treatment 0, passing over the specifications and the
        // grade.
        if (caselleTrattamento[0] != nullptr) caselleTrattamento[0]->fuoco();
        return true;
    }
    return false;
}

// Runs after the box has changed, so its tick is the state the user wants and the mark's list is
// brought in line with it. No refresh follows, because the box already shows the result.
void MarcaGUI::onTrattamento(int tipo) {
    if (marcaCorrente == nullptr || titolo == nullptr) return;
    ui::CasellaSpunta* casella = caselleTrattamento[tipo];
    std::vector<Trattamento>& trattamenti = marcaCorrente->trattamenti;
    if (casella->spuntata()) {
        aggiungiTrattamento(trattamenti, tipo);
    } else {
        // Only a treatment with data needs the question; an empty one is removed at once.
        if (trattamentoConDati(trattamenti, tipo)) {
            // Its date, result, supplier or certificate would go with it.
            const gestoreLingua& lingua = *finestraTotale()->getTotale()->gestoreLingua;
            const std::string domanda = nomeTrattamento(tipo) + "?\n " + lingua.traduci("OPERAZIONE_IRREVERS");
            if (ui::messaggio(this, lingua.traduci("Conferma eliminazione"), domanda, ui::Pulsanti::SiNo,
                              ui::Icona::Domanda) != ui::Risposta::Si) {
                // On refusal the click has already removed the tick, so it is put back to agree
                // with the untouched list. Returning here also keeps the job from being flagged
                // unsaved.
                casella->spunta(true);
                finestraTotale()->getGestoreMessaggi()->mostraMessaggi();
                return;
            }
        }
        rimuoviTrattamenti(trattamenti, tipo);
    }
    modificata();
}
