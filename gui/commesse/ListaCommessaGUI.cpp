/*
 * Shows the saved jobs as a tree and turns the selected node into a job to open or delete. A
 * refresh throws away the panel with its tree and builds both again from the job list, then brings
 * the toolbar back in line with the selection. The handlers translate the selected node's value
 * into a year index and a job index, and ask the job window to settle, load or drop the job.
 * Indexes hold only as long as the list stands still, so opening carries the job's id across the
 * step that may change the list. Failures are queued as messages and displayed at the end of the
 * handler.
 */
#include "gui/commesse/ListaCommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/decisioniFinestreCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "platform/os/Attivita.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/Dialoghi.h"

namespace {
// Height of the strip kept free for the toolbar: with a client area 600 high, the panel starts at
// 50 and is 550 high.
constexpr int ALTEZZA_BARRA = 50;
constexpr int SEPARATORI = 10;
}  // namespace

ListaCommessaGUI::ListaCommessaGUI(FinestraTotale* finestraTotale_)
    : ui::Finestra(finestraTotale_, ui::Finestra::Tipo::Strumento),
      finestraTotale(finestraTotale_),
      listaCommessa(finestraTotale_->getTotale()->listaCommessa) {
    impostaTesto(finestraTotale->getTotale()->gestoreLingua->traduci("Gestione commesse"));
    // The close box goes through onChiudi, which hides the window and refuses the close, until
    // consentiChiusura sets another handler.
    onChiusura([this] { return onChiudi(); });
    pannello = new ui::Finestra(this);

    // Texts and tooltips as they stand, untranslated.
    toolbar = new ui::BarraStrumenti(this, finestraTotale->bitmapToolbar);
    toolbar->aggiungiPulsante(NUOVA, 2, "Crea nuova commessa", "Crea Nuova Commessa", [this] { onNuova(); });
    for (int i = 0; i < SEPARATORI; ++i) toolbar->aggiungiSeparatore();
    toolbar->aggiungiPulsante(APRI, 3, "Apri commessa", "Apri Commessa Selezionata", [this] { onApri(); });
    for (int i = 0; i < SEPARATORI; ++i) toolbar->aggiungiSeparatore();
    toolbar->aggiungiPulsante(ELIMINA, 4, "Elimina commessa", "Elimina Commessa Selezionata",
                              [this] { onElimina(); });
    toolbar->impostaFont(finestraTotale->fontPiccolo);
    // No node can be selected before a tree exists, so both buttons that need a job start
    // disabled.
    toolbar->abilitaPulsante(APRI, false);
    toolbar->abilitaPulsante(ELIMINA, false);
    // The subscription is kept in a member, so it lasts beyond the constructor. The callback
    // ignores its argument because the job register is the one kind asked for.
    ascoltoCommesse_ = finestraTotale->getTotale()->avvisiRegistri.ascolta({TipoRegistro::commesse},
                                                                           [this](TipoRegistro) { aggiorna(); });
}

// ---------------------------------------------------------------- refresh

void ListaCommessaGUI::aggiorna() {
    // The tree is a child of the panel and goes with it. The pointer is cleared at once, so that
    // valoreSelezionato answers with the root's value instead of reading a dead widget.
    if (pannello) pannello->chiudi();
    albero = nullptr;
    const ui::Rettangolo client = rettangoloClient();
    pannello = new ui::Finestra(this);
    // The panel needs its size before dimensionaAlbero runs, since the tree is measured from the
    // panel's client area.
    pannello->posiziona(0, ALTEZZA_BARRA, client.larghezza, client.altezza - ALTEZZA_BARRA);
    pannello->mostra();
    dimensionaToolbar();
    riempiAlbero();
    dimensionaAlbero();
    mostraPrimo();
    // Comes last because it reads the selection of the new tree: with nothing selected, open and
    // delete go disabled.
    aggiornaToolbar();
}

void ListaCommessaGUI::dimensionaToolbar() { toolbar->adatta(); }

// Turns the flat list from alberoCommesse into tree nodes and records their handles by year. A
// parent must come before its children in that list, and a year before its jobs, because both are
// looked up among the nodes already added.
void ListaCommessaGUI::riempiAlbero() {
    albero = new ui::Albero(pannello);
    ui::StileAlbero stile;
    stile.pulsanti = stile.linee = stile.lineeRadice = true;
    albero->impostaStile(stile);
    albero->impostaFont(finestraTotale->fontNormale);
    albero->onSelezione([this] { onSelezione(); });

    nodiAnni.clear();
    nodiCommesse.clear();
    const std::vector<NodoAlberoCommesse> nodi =
        alberoCommesse(finestraTotale->getTotale()->gestoreLingua->traduci("Tutte le commesse salvate"),
                       listaCommessa->anni, listaCommessa->nomiCommesse);
    // Tree node of each entry of `nodi`, to find the parents.
    std::vector<int> creati;
    creati.reserve(nodi.size());
    for (const NodoAlberoCommesse& n : nodi) {
        // The parent is an index into `nodi`, not a tree handle, so it is translated through
        // `creati`. A negative one marks the root, which hangs from handle 0.
        const int padre = n.genitore < 0 ? 0 : creati[n.genitore];
        const int nodo = albero->aggiungi(padre, n.testo, n.valore);
        creati.push_back(nodo);
        // Root, year, job, job, year, job gives two entries in nodiAnni and groups of two and one
        // in nodiCommesse. Values below the root's are years and the others are jobs. A job ahead
        // of the first year would call back() on an empty vector.
        if (n.genitore < 0) {
            nodoRadice = nodo;
        } else if (n.valore < VALORE_RADICE_COMMESSE) {
            nodiAnni.push_back(nodo);
            nodiCommesse.emplace_back();
        } else {
            nodiCommesse.back().push_back(nodo);
        }
    }
}

void ListaCommessaGUI::dimensionaAlbero() {
    const ui::Rettangolo r = pannello->rettangoloClient();
    // Leaves a margin of 5 on each side, hence the 10 taken off width and height.
    albero->posiziona(5, 5, r.larghezza - 10, r.altezza - 10);
    albero->mostra();
}

void ListaCommessaGUI::mostraPrimo() {
    // Opens the root; the years stay closed.
    if (!nodiAnni.empty()) albero->rendiVisibile(nodiAnni.front());
}

// No tree, no selection and the root itself give the same value, so callers need a single test for
// "not a job".
int ListaCommessaGUI::valoreSelezionato() const {
    if (!albero || albero->selezionato() == 0) return VALORE_RADICE_COMMESSE;
    return albero->valore(albero->selezionato());
}

void ListaCommessaGUI::aggiornaToolbar() {
    // Years and the root are selectable too, but opening and deleting apply to a job alone.
    const bool commessa = valoreDiCommessa(valoreSelezionato());
    toolbar->abilitaPulsante(APRI, commessa);
    toolbar->abilitaPulsante(ELIMINA, commessa);
}

void ListaCommessaGUI::mostraMessaggi() { finestraTotale->getGestoreMessaggi()->mostraMessaggi(); }

// ---------------------------------------------------------------- handlers

void ListaCommessaGUI::onSelezione() {
    fuoco();
    aggiornaToolbar();
}

bool ListaCommessaGUI::nuovaCommessa() {
    const bool aperta = finestraTotale->commessaGUI->nuovaCommessa();
    mostraMessaggi();
    return aperta;
}

// The result is ignored: the window hides even when the job window did not open a new job.
void ListaCommessaGUI::onNuova() {
    nuovaCommessa();
    nascondi();
    mostraMessaggi();
}

void ListaCommessaGUI::onApri() {
    int anno = -1;
    int indice = -1;
    if (!commessaDelValore(listaCommessa->nomiCommesse, valoreSelezionato(), anno, indice)) {
        finestraTotale->getTotale()->gestoreMessaggi->aggiungiMessaggio(
            finestraTotale->getTotale()->gestoreLingua->traduci("NESSUNA_COMMESSA_SELEZIONATA"), "Errore",
            gestoreMessaggi::ERRORE);
        mostraMessaggi();
        return;
    }
    // The job is known by its Id: settling the open job first may save a
    // new job into the list, which moves the indexes. Loading only after it
    // reads the job as that settling left it.
    const std::string annoScelto = listaCommessa->getAnno(anno);
    // Id, name and year text are copied before the open job is settled. If that save puts a job
    // ahead of this one, index 2 becomes 3, while the id still finds it.
    const std::string id = listaCommessa->getIdCommessa(anno, indice);
    const std::string nome = listaCommessa->getNomeCommessa(anno, indice);
    CommessaGUI& cg = *finestraTotale->commessaGUI;
    // False means the open job was not given up. Nothing is loaded then, but this window still
    // hides.
    if (cg.setCommessa(nullptr)) {
        // Reading a job of thousands of marks, and showing it, is a wait
        // the user sees in the progress window.
        const os::Fase fase(finestraTotale->getTotale()->gestoreLingua->traduci("FASE_APRI_COMMESSA") + " " + nome);
        // Year first, then id: the job is searched for within the year index just found, and both
        // are fresh after the settling.
        anno = listaCommessa->trovaAnno(annoScelto);
        std::unique_ptr<Commessa> commessa = listaCommessa->caricaCommessa(anno, listaCommessa->trovaId(id, anno));
        // Ownership of the loaded job passes to the job window. A null result is not handed over.
        if (commessa) cg.setCommessa(std::move(commessa));
    }
    nascondi();
    mostraMessaggi();
}

void ListaCommessaGUI::onElimina() {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    const ui::Risposta risposta =
        ui::messaggio(this, lingua.traduci("Conferma eliminazione"),
                      lingua.traduci("CANC_COMMESSA") + "?\n " + lingua.traduci("OPERAZIONE_IRREVERS"),
                      ui::Pulsanti::SiNo, ui::Icona::Domanda);
    // The selection is read after the answer, so the indexes come from the tree as it stands once
    // the dialog has closed.
    if (risposta == ui::Risposta::Si) {
        int anno = -1;
        int indice = -1;
        if (!commessaDelValore(listaCommessa->nomiCommesse, valoreSelezionato(), anno, indice)) {
            finestraTotale->getTotale()->gestoreMessaggi->aggiungiMessaggio(
                lingua.traduci("NON_SCELTA_COMMESSA"), lingua.traduci("ERRORE"), gestoreMessaggi::ERRORE);
        } else {
            // The job open in the job window goes with it, unasked: a save
            // would bring it back, and its joints would be counted twice. A
            // deletion that does not stand leaves it open.
            CommessaGUI& cg = *finestraTotale->commessaGUI;
            const std::string id = listaCommessa->getIdCommessa(anno, indice);
            // The deletion is passed as a callback, and its captured references to the indexes are
            // valid only during this call. The id is taken beforehand because the job can no
            // longer be looked up by index once it is gone.
            if (cg.eliminaCommessa(id, [&] { return listaCommessa->eliminaCommessa(anno, indice); }))
                cg.chiudiSeAperta(id);
            // Runs whether or not the deletion succeeded.
            finestraTotale->aggiornaTutto();
        }
    }
    mostraMessaggi();
}

bool ListaCommessaGUI::onChiudi() {
    // The window is hidden and kept, so panel, tree and subscription survive for the next showing.
    nascondi();
    return false;
}

void ListaCommessaGUI::consentiChiusura() {
    onChiusura([] { return true; });
}
