/*
 * Turns clicks on the chart tree and the toolbar into changes of the organisation chart and of
 * what the page shows. A tree row carries a number that onSelezione hands to mostraSelezione,
 * which finds the chart node and points the node view, the two cards and the employee picker at
 * it. Those widgets hold plain pointers into the chart, so they have to be redirected before the
 * object behind them goes. Whether a function or an employee counts as being on show is worked out
 * from pointers and visibility together, and the button states follow from that, so
 * aggiornaPulsanti runs after both have been set.
 */
#include "gui/personale/OrganigrammaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/personale/DipendenteGUI.h"
#include "gui/personale/FunzioneGUI.h"
#include "gui/personale/ListaDipendentiGUI.h"
#include "gui/personale/NodoOrganigrammaGUI.h"
#include "gui/personale/decisioniOrganigramma.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/Dialoghi.h"

namespace {

// One toolbar button. Its row in the table below is its command id, while the image is chosen
// separately: rows 2 and 5 both use image 2.
struct DescrizionePulsante {
    int immagine;
    const char* testo;
    const char* suggerimento;
    void (OrganigrammaGUI::*gestore)();
};

// By id; captions and tooltips are shown as they stand.
const DescrizionePulsante pulsanti[NUMERO_PULSANTI_ORGANIGRAMMA] = {
    {0, "Organ.", "Home organigramma", &OrganigrammaGUI::onHome},
    {1, "Organ.", "Salva organigramma", &OrganigrammaGUI::onSalva},
    {2, "Funzione", "Aggiungi funzione", &OrganigrammaGUI::onAggiungiFunzione},
    {4, "Funzione", "Elimina funzione", &OrganigrammaGUI::onEliminaFunzione},
    {6, "Funzione", "Torna alla funzione", &OrganigrammaGUI::onTornaAllaFunzione},
    {2, "Addetto", "Aggiungi addetto", &OrganigrammaGUI::onAggiungiAddetto},
    {4, "Addetto", "Elimina addetto", &OrganigrammaGUI::onEliminaAddetto},
};

// The toolbar's groups: home and save, the function's commands, the
// employee's; five separators apart.
const int separatoriDopo[] = {PULSANTE_SALVA, PULSANTE_TORNA_ALLA_FUNZIONE};
const int separatoriPerGruppo = 5;

}  // namespace

OrganigrammaGUI::OrganigrammaGUI(RegistrazioneSistemaGUI* registrazioneSistemaGUI)
    : ui::Finestra(registrazioneSistemaGUI, ui::Finestra::Tipo::Pannello),
      registrazioneSistemaGUI(registrazioneSistemaGUI),
      organigramma(registrazioneSistemaGUI->finestraTotale->getTotale()->organigramma) {
    // Stands in until the first ridisegnaAlbero, which closes it and puts a new container in its
    // place; disponi uses the pointer without a null test.
    contenitoreAlbero = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    // The node view's constructor reads this window's organigramma for the root, so that member
    // must already be set, as the initialiser list does.
    nodoGUI = new NodoOrganigrammaGUI(this);
    listaDipendentiGUI = new ListaDipendentiGUI(this);
    creaBarra();
    // Needs both the toolbar and the node view, whose visibility and cards decide the states.
    aggiornaPulsanti();
    // Laid out again for the client area it really has, whenever that changes.
    onDimensione([this] { disponi(); });
    // Refills the employee card alone; the tree and the picker are left as they are.
    ascoltoRegistri_ = getFinestraTotale()->getTotale()->avvisiRegistri.ascolta(
        {TipoRegistro::dipendenti, TipoRegistro::eventiFormativi},
        [this](TipoRegistro) { nodoGUI->schedaDipendente->riempi(); });
}

FinestraTotale* OrganigrammaGUI::getFinestraTotale() const { return registrazioneSistemaGUI->finestraTotale; }

void OrganigrammaGUI::creaBarra() {
    FinestraTotale* principale = getFinestraTotale();
    barra = new ui::BarraStrumenti(this, principale->bitmapToolbar);
    barra->impostaFont(principale->fontPiccolo);
    for (int id = 0; id < NUMERO_PULSANTI_ORGANIGRAMMA; ++id) {
        const DescrizionePulsante& p = pulsanti[id];
        // The button keeps the lambda after this pass of the loop, so the lambda holds its own
        // copy of the member pointer and calls it on this window.
        auto gestore = p.gestore;
        barra->aggiungiPulsante(id, p.immagine, p.testo, p.suggerimento, [this, gestore] { (this->*gestore)(); });
        for (int dopo : separatoriDopo)
            if (id == dopo)
                for (int s = 0; s < separatoriPerGruppo; ++s) barra->aggiungiSeparatore();
    }
    barra->adatta();
}

// ---------------------------------------------------------------- refresh

void OrganigrammaGUI::aggiorna() {
    // Draws with the pointers as they stand, before they are cleared below. A caller that deletes
    // part of the chart must therefore clear them itself first, as onEliminaFunzione does.
    ricostruisci();
    impostaVisibile(nodoGUI, false);
    impostaVisibile(listaDipendentiGUI, false);
    nodoGUI->schedaDipendente->dipendente = nullptr;
    listaDipendentiGUI->lista = nullptr;
    nodoGUI->setNodo(organigramma->getRadice());
    // Comes after the hiding: with the node view hidden, neither a function nor an employee counts
    // as on show.
    aggiornaPulsanti();
}

void OrganigrammaGUI::ricostruisci() {
    ridisegnaAlbero();
    // Before the node view is shown, because its mostra() sizes both cards from the client area it
    // has at that moment.
    disponiPannelli();
    nodoGUI->mostra();
    listaDipendentiGUI->aggiorna();
}

void OrganigrammaGUI::disponiPannelli() {
    const ui::Rettangolo client = rettangoloClient();
    const DisposizioneOrganigramma d = disposizioneOrganigramma(client.larghezza, client.altezza);
    nodoGUI->posiziona(d.vista);
    listaDipendentiGUI->posiziona(d.elenco);
}

void OrganigrammaGUI::disponi() {
    barra->adatta();
    const ui::Rettangolo client = rettangoloClient();
    contenitoreAlbero->posiziona(disposizioneOrganigramma(client.larghezza, client.altezza).albero);
    // There is no tree until the first ridisegnaAlbero, yet a change of size can come earlier.
    if (albero) albero->posiziona(contenitoreAlbero->rettangoloClient());
    disponiPannelli();
}

void OrganigrammaGUI::ridisegnaAlbero() {
    if (contenitoreAlbero) contenitoreAlbero->chiudi();
    // The old tree sat in the container just closed, so the pointer is dropped until the new tree
    // exists.
    albero = nullptr;
    contenitoreAlbero = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    const ui::Rettangolo client = rettangoloClient();
    contenitoreAlbero->posiziona(disposizioneOrganigramma(client.larghezza, client.altezza).albero);
    contenitoreAlbero->mostra();
    barra->adatta();

    albero = new ui::Albero(contenitoreAlbero);
    albero->impostaStile({true, true, true});
    albero->impostaFont(getFinestraTotale()->fontNormale);
    albero->onSelezione([this] { onSelezione(); });
    riempiAlbero();
    albero->posiziona(contenitoreAlbero->rettangoloClient());
    // The whole chart open, in the order the rows were added.
    for (int nodo : nodiAlbero) albero->rendiVisibile(nodo);
}

void OrganigrammaGUI::riempiAlbero() {
    nodiAlbero.clear();
    // A row names its parent by position among the rows, and one item is stored per row, so
    // nodiAlbero[k] is the item of row k. A row with parent 1 goes below nodiAlbero[1]; a negative
    // parent gives 0, the top level. Parents must come before their children.
    for (const RigaAlberoOrganigramma& riga : righeAlberoOrganigramma(*organigramma)) {
        const int genitore = riga.genitore >= 0 ? nodiAlbero[static_cast<std::size_t>(riga.genitore)] : 0;
        nodiAlbero.push_back(albero->aggiungi(genitore, riga.testo, riga.valore));
    }
}

// The leading :: reaches the free function; without it the lookup would stop at this member, which
// takes one argument, and the call would not compile.
NodoOrganigramma* OrganigrammaGUI::trovaNodo(int indice) const { return ::trovaNodo(*organigramma, indice); }

// ---------------------------------------------------------------- what is on show

void OrganigrammaGUI::mostraSelezione(int indice, int tipo) {
    FunzioneGUI* schedaFunzione = nodoGUI->schedaFunzione;
    DipendenteGUI* schedaDipendente = nodoGUI->schedaDipendente;
    if (tipo == SELEZIONE_FUNZIONE) {
        NodoOrganigramma* nodo = indice == -1 ? nullptr : trovaNodo(indice);
        // A node without a function (only a hand-edited file has one) has
        // nothing to show or to list: it counts as the root.
        if (nodo == nullptr || nodo->eRadice() || nodo->getFunzione() == nullptr) {
            impostaVisibile(nodoGUI, false);
            impostaVisibile(schedaFunzione, false);
            impostaVisibile(listaDipendentiGUI, false);
            impostaVisibile(schedaDipendente, false);
            schedaFunzione->funzione = nullptr;
            listaDipendentiGUI->lista = nullptr;
            schedaDipendente->dipendente = nullptr;
            nodoGUI->setNodo(organigramma->getRadice());
            // Makes the function card visible again but not the node view around it, so
            // funzioneMostrata still returns null here.
            nodoGUI->mostra();
        } else {
            impostaVisibile(nodoGUI, true);
            impostaVisibile(schedaFunzione, true);
            impostaVisibile(listaDipendentiGUI, true);
            impostaVisibile(schedaDipendente, false);
            nodoGUI->setNodo(nodo);
            // The function owns the list and the picker only borrows it, so the pointer must be
            // cleared before the function is deleted.
            listaDipendentiGUI->lista = nodo->getFunzione()->dipendenti.get();
            schedaDipendente->dipendente = nullptr;
            nodoGUI->mostra();
            listaDipendentiGUI->aggiorna();
        }
    } else if (tipo == SELEZIONE_DIPENDENTE) {
        impostaVisibile(nodoGUI, true);
        // The index counts within the current node's function, so that node must have been chosen
        // by an earlier call.
        Funzione* funzione = nodoGUI->nodo != nullptr ? nodoGUI->nodo->getFunzione() : nullptr;
        schedaDipendente->dipendente = funzione != nullptr ? funzione->dipendenti->getDipendente(indice) : nullptr;
        impostaVisibile(schedaFunzione, false);
        impostaVisibile(listaDipendentiGUI, true);
        impostaVisibile(schedaDipendente, true);
        // Rebuilds the card for the employee set above, so the pointer has to be assigned first.
        // The tree and the picker are not rebuilt.
        schedaDipendente->mostra();
    }
    aggiornaPulsanti();
}

Funzione* OrganigrammaGUI::funzioneMostrata() const {
    // The function card's own visibility is not tested: its function stays set while the employee
    // card is in front, so the function's commands keep working then.
    return nodoGUI->visibile() ? nodoGUI->schedaFunzione->funzione : nullptr;
}

Dipendente* OrganigrammaGUI::dipendenteMostrato() const {
    return nodoGUI->visibile() && nodoGUI->schedaDipendente->visibile() ? nodoGUI->schedaDipendente->dipendente
                                                                         : nullptr;
}

void OrganigrammaGUI::aggiornaPulsanti() {
    const auto stato = statoPulsantiOrganigramma(funzioneMostrata() != nullptr, dipendenteMostrato() != nullptr);
    // Starts at "Elimina funzione": the buttons with lower ids do not depend on what is on show
    // and are left alone.
    for (int id = PULSANTE_ELIMINA_FUNZIONE; id < NUMERO_PULSANTI_ORGANIGRAMMA; ++id)
        barra->abilitaPulsante(id, stato[static_cast<std::size_t>(id)]);
}

void OrganigrammaGUI::modificato() { organigramma->salvato = false; }

void OrganigrammaGUI::mostraMessaggi() {
    if (FinestraGestoreMessaggi* messaggi = getFinestraTotale()->getGestoreMessaggi()) messaggi->mostraMessaggi();
}

bool OrganigrammaGUI::conferma(const std::string& testo) {
    const gestoreLingua& lingua = *getFinestraTotale()->getTotale()->gestoreLingua;
    // Any answer other than Yes counts as a refusal.
    return ui::messaggio(this, lingua.traduci("Conferma eliminazione"),
                         testo + "?\n " + lingua.traduci("OPERAZIONE_IRREVERS"), ui::Pulsanti::SiNo,
                         ui::Icona::Domanda) == ui::Risposta::Si;
}

// ---------------------------------------------------------------- commands

void OrganigrammaGUI::onHome() {
    // Taking the focus away from a field lets a card commit a pending edit before the command
    // acts; the other toolbar commands start the same way.
    nodoGUI->fuoco();
    mostraSelezione(-1, SELEZIONE_FUNZIONE);
    mostraMessaggi();
}

void OrganigrammaGUI::onSalva() {
    nodoGUI->fuoco();
    // A failed save has queued its error in place of the confirmation and
    // left the chart unsaved; the tree is rebuilt either way.
    organigramma->salva();
    // Refreshes through the parent window, not just this page.
    registrazioneSistemaGUI->aggiorna();
    mostraMessaggi();
}

void OrganigrammaGUI::onAggiungiFunzione() {
    nodoGUI->fuoco();
    modificato();
    // Below the function on show, else at the top.
    NodoOrganigramma* genitore = funzioneMostrata() != nullptr ? nodoGUI->nodo : organigramma->getRadice();
    NodoOrganigramma* nuovo = genitore->nuovoFiglio();
    nodoGUI->setNodo(nuovo);
    listaDipendentiGUI->lista = nuovo->getFunzione()->dipendenti.get();
    nodoGUI->schedaDipendente->dipendente = nullptr;
    // Not aggiorna(), which would go back to the root and hide the function just added. The
    // pointers are set before this so that the rebuild draws the new function.
    ricostruisci();
    // The views may still be hidden if the function was added from the root.
    impostaVisibile(nodoGUI, true);
    impostaVisibile(listaDipendentiGUI, true);
    aggiornaPulsanti();
    mostraMessaggi();
}

void OrganigrammaGUI::onEliminaFunzione() {
    nodoGUI->fuoco();
    NodoOrganigramma* nodo = nodoGUI->nodo;
    const Funzione* funzione = funzioneMostrata();
    if (nodo == nullptr || nodo->eRadice() || funzione == nullptr) return;
    const gestoreLingua& lingua = *getFinestraTotale()->getTotale()->gestoreLingua;
    if (!conferma(lingua.traduci("CANC_FUNZIONE") + " '" + funzione->getNome() + "'")) return;
    modificato();
    // Nothing may keep a pointer into the deleted subtree.
    listaDipendentiGUI->lista = nullptr;
    nodoGUI->schedaDipendente->dipendente = nullptr;
    nodoGUI->setNodo(organigramma->getRadice());
    // The local pointer is needed because the node view already points at the root. From here on
    // funzione must not be used either.
    nodo->elimina();
    aggiorna();
    mostraMessaggi();
}

void OrganigrammaGUI::onTornaAllaFunzione() {
    nodoGUI->fuoco();
    if (dipendenteMostrato() == nullptr) return;
    // The function card kept its function meanwhile, so showing it again is enough and nothing is
    // rebuilt.
    nodoGUI->schedaDipendente->dipendente = nullptr;
    impostaVisibile(nodoGUI->schedaDipendente, false);
    impostaVisibile(nodoGUI->schedaFunzione, true);
    aggiornaPulsanti();
    mostraMessaggi();
}

void OrganigrammaGUI::onAggiungiAddetto() {
    nodoGUI->fuoco();
    ListaDipendenti* lista = listaDipendentiGUI->lista;
    if (lista == nullptr || funzioneMostrata() == nullptr) return;
    modificato();
    // A function's list gives no Id: he gets one when the chart is saved.
    Dipendente* nuovo = lista->nuovoDipendente();
    if (nuovo != nullptr) {
        DipendenteGUI* scheda = nodoGUI->schedaDipendente;
        scheda->dipendente = nuovo;
        scheda->mostra();
        // Gives the new employee a row in the picker.
        listaDipendentiGUI->aggiorna();
        impostaVisibile(scheda, true);
        impostaVisibile(nodoGUI->schedaFunzione, false);
        aggiornaPulsanti();
    }
    mostraMessaggi();
}

void OrganigrammaGUI::onEliminaAddetto() {
    nodoGUI->fuoco();
    Dipendente* dipendente = dipendenteMostrato();
    ListaDipendenti* lista = listaDipendentiGUI->lista;
    if (dipendente == nullptr || lista == nullptr) return;
    const gestoreLingua& lingua = *getFinestraTotale()->getTotale()->gestoreLingua;
    if (!conferma(lingua.traduci("CANC_DIPENDENTE") + " '" + dipendente->getNomeVisualizzato() + "' ")) return;
    modificato();
    lista->rimuoviDipendente(dipendente);
    // His last link gone, he leaves the company: written at the next save.
    ListaDipendenti* aziendale = getFinestraTotale()->getTotale()->listaDipendenti;
    // Asked after the removal, or the link just cut would still be found. Someone listed under two
    // functions stays in the company after the first deletion and leaves it with the second.
    if (!organigramma->contieneDipendente(dipendente) && aziendale != nullptr)
        aziendale->rimuoviDipendente(dipendente);
    nodoGUI->schedaDipendente->dipendente = nullptr;
    impostaVisibile(nodoGUI->schedaDipendente, false);
    impostaVisibile(nodoGUI->schedaFunzione, true);
    listaDipendentiGUI->aggiorna();
    aggiornaPulsanti();
    mostraMessaggi();
}

void OrganigrammaGUI::onSelezione() {
    const int nodo = albero->selezionato();
    // Zero means that no row is selected.
    if (nodo == 0) return;
    // Read before the focus moves: a card committing its edit may rebuild
    // the tree.
    const int valore = albero->valore(nodo);
    fuoco();
    mostraSelezione(valore, SELEZIONE_FUNZIONE);
}
