/*
 * Runs a window with a tree of records, an editor beside it and a toolbar above. A button or a
 * chosen row reaches a handler, which changes the list or the current record through the derived
 * window's hooks and then rebuilds what is shown. aggiorna leaves the editor hidden and the
 * toolbar states untouched, so a handler that wants the editor visible shows it afterwards, and
 * one that changes the current record also calls aggiornaPulsanti.
 */
#include "gui/comune/ListaRecordGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/Dialoghi.h"

std::string domandaEliminazione(const std::string& domanda, const std::string& nome,
                                const std::string& irreversibile) {
    return domanda + " '" + nome + "'?\n " + irreversibile;
}

GeometriaListaGUI geometriaListaGUI(int larghezza, int altezza) {
    GeometriaListaGUI g;
    const int sotto = altezza - 50;
    // Each product is truncated on its own, so the two areas need not fill the width. A client
    // area of 1005 x 600 gives a panel 291 wide and an editor from 301, 703 wide, both 550 high:
    // 10 pixels stay free between them and one at the right edge.
    g.pannello = {0, 50, static_cast<int>(larghezza * 0.29), sotto};
    g.editor = {static_cast<int>((1 - 0.7) * larghezza), 50, static_cast<int>(0.7 * larghezza), sotto};
    return g;
}

// The position in the result is one more than the record index, because the root takes position 0.
// Names A and B give the root (-1, under -1), A (0, under 0) and B (1, under 0).
std::vector<RigaAlbero> righeAlbero(const std::string& radice, const std::vector<std::string>& nomi) {
    std::vector<RigaAlbero> righe;
    righe.reserve(nomi.size() + 1);
    righe.push_back({radice, -1, -1});
    for (std::size_t i = 0; i < nomi.size(); ++i) righe.push_back({nomi[i], static_cast<int>(i), 0});
    return righe;
}

// ---------------------------------------------------------------- window

namespace {

std::string traduci(const std::string& chiave) {
    return totale != nullptr && totale->gestoreLingua != nullptr ? totale->gestoreLingua->traduci(chiave)
                                                                 : chiave;
}

}  // namespace

// Button id and image position part after AGGIUNGI: ELIMINA has id 3 but image 4, DUPLICA id 4 but
// image 5. One cannot stand in for the other.
int ListaRecordGUI::immagineDi(Comando comando) {
    switch (comando) {
    case HOME: return 0;
    case SALVA: return 1;
    case AGGIUNGI: return 2;
    case ELIMINA: return 4;
    case DUPLICA: return 5;
    }
    return 0;
}

ListaRecordGUI::ListaRecordGUI(ui::Finestra* genitore)
    : ui::Finestra(genitore, ui::Finestra::Tipo::Pannello) {
    pannelloLista = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    pannelloLista->mostra();
    // The page places the window again whenever its own client area
    // changes (a late window frame, a resize): the areas follow.
    onDimensione([this] { dimensiona(); });
}

ListaRecordGUI::~ListaRecordGUI() = default;

void ListaRecordGUI::impostaEditor(ui::Finestra* editorCreato) { editor = editorCreato; }

ui::BarraStrumenti* ListaRecordGUI::creaToolbar() {
    toolbar = new ui::BarraStrumenti(this, finestraPrincipale != nullptr ? finestraPrincipale->bitmapToolbar
                                                                         : ui::Bitmap());
    if (finestraPrincipale != nullptr) toolbar->impostaFont(finestraPrincipale->fontPiccolo);
    return toolbar;
}

void ListaRecordGUI::aggiungiPulsante(Comando comando, const std::string& testo) {
    aggiungiPulsante(comando, testo, testo);
}

void ListaRecordGUI::aggiungiPulsante(Comando comando, const std::string& testo,
                                      const std::string& suggerimento) {
    // The handlers call through this window, so an onSalva or onElimina overridden in a derived
    // class is the one that runs. onDuplica is not virtual and varies only through its hooks.
    std::function<void()> gestore;
    switch (comando) {
    case HOME: gestore = [this] { onHome(); }; break;
    case SALVA: gestore = [this] { onSalva(); }; break;
    case AGGIUNGI: gestore = [this] { onAggiungi(); }; break;
    case ELIMINA: gestore = [this] { onElimina(); }; break;
    case DUPLICA: gestore = [this] { onDuplica(); }; break;
    }
    aggiungiPulsante(comando, immagineDi(comando), testo, suggerimento, std::move(gestore),
                     comando == ELIMINA || comando == DUPLICA);
}

void ListaRecordGUI::aggiungiPulsante(int id, int immagine, const std::string& testo,
                                      std::function<void()> gestore, bool conCorrente) {
    aggiungiPulsante(id, immagine, testo, testo, std::move(gestore), conCorrente);
}

void ListaRecordGUI::aggiungiPulsante(int id, int immagine, const std::string& testo,
                                      const std::string& suggerimento, std::function<void()> gestore,
                                      bool conCorrente) {
    // The first button or separator makes the toolbar, so an explicit creaToolbar() beforehand is
    // optional.
    if (toolbar == nullptr) creaToolbar();
    toolbar->aggiungiPulsante(id, immagine, testo, suggerimento, std::move(gestore));
    if (!conCorrente) return;
    // The id is remembered for aggiornaPulsanti, which enables the button once there is a current
    // record; until that call it stays disabled.
    pulsantiConCorrente_.push_back(id);
    toolbar->abilitaPulsante(id, false);
}

void ListaRecordGUI::aggiungiSeparatori(int numero) {
    if (toolbar == nullptr) creaToolbar();
    for (int i = 0; i < numero; ++i) toolbar->aggiungiSeparatore();
}

void ListaRecordGUI::mostraMessaggi() {
    if (finestraPrincipale != nullptr && finestraPrincipale->getGestoreMessaggi() != nullptr)
        finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

// ---------------------------------------------------------------- rebuilding

std::vector<RigaAlbero> ListaRecordGUI::righeLista() const {
    std::vector<std::string> nomi;
    const int n = numeroRecord();
    nomi.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) nomi.push_back(nomeRecord(i));
    return righeAlbero(etichettaRadice_, nomi);
}

// Fills a new tree in the present panel. nodi turns a row's position into its tree node, and
// aperto marks the parents whose first child was already brought into view. With rows root, a
// group valued -2 under 0, and records 0 and 1 under position 1, both records hang from nodi[1]
// and only the first is brought into view.
void ListaRecordGUI::riempiLista() {
    albero = new ui::Albero(pannelloLista);
    albero->onSelezione([this] { onSelezione(); });
    if (finestraPrincipale != nullptr) albero->impostaFont(finestraPrincipale->fontNormale);
    if (conStile_) albero->impostaStile(stileAlbero_);
    elementi.clear();
    radice = 0;
    const std::vector<RigaAlbero> righe = righeLista();
    std::vector<int> nodi(righe.size(), 0);
    std::vector<bool> aperto(righe.size(), false);
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const RigaAlbero& riga = righe[i];
        // A parent must stand earlier in the list, since its node has to exist already. A row that
        // names itself, a later position or -1 is added with parent 0, at the top.
        const bool sotto = riga.genitore >= 0 && static_cast<std::size_t>(riga.genitore) < i;
        const int genitore = sotto ? nodi[static_cast<std::size_t>(riga.genitore)] : 0;
        nodi[i] = albero->aggiungi(genitore, riga.testo, riga.valore);
        // Only the first row valued -1 counts as the root. That is also the default value of a
        // RigaAlbero, so a later row left at it does not take the root's place.
        if (radice == 0 && riga.valore == -1) radice = nodi[i];
        // Nodes are added in row order, not placed by value: elementi[i] is record i only while
        // righeLista gives the values 0, 1, 2 and so on in that order.
        if (riga.valore >= 0) elementi.push_back(nodi[i]);
        // The first row under each row is brought into view.
        if (sotto && !aperto[static_cast<std::size_t>(riga.genitore)]) {
            aperto[static_cast<std::size_t>(riga.genitore)] = true;
            albero->rendiVisibile(nodi[i]);
        }
    }
}

void ListaRecordGUI::ricreaLista() {
    if (pannelloLista != nullptr) pannelloLista->chiudi();
    // The old tree belonged to the panel just closed. Clearing the pointer keeps onSelezione and
    // dimensionaAlbero, which test it, off that tree until riempiLista sets the new one.
    albero = nullptr;
    pannelloLista = new ui::Finestra(this, ui::Finestra::Tipo::Pannello);
    const ui::Rettangolo client = rettangoloClient();
    pannelloLista->posiziona(geometriaListaGUI(client.larghezza, client.altezza).pannello);
    pannelloLista->mostra();
    riempiLista();
    dimensionaToolbar();
    dimensionaAlbero();
}

void ListaRecordGUI::dimensionaToolbar() {
    if (toolbar != nullptr) toolbar->adatta();
}

void ListaRecordGUI::dimensionaAlbero() {
    if (albero != nullptr && pannelloLista != nullptr) albero->posiziona(pannelloLista->rettangoloClient());
}

void ListaRecordGUI::dimensiona() {
    const ui::Rettangolo client = rettangoloClient();
    const GeometriaListaGUI g = geometriaListaGUI(client.larghezza, client.altezza);
    // The panel is placed before dimensionaAlbero runs, because the tree takes its size from the
    // panel's client area.
    if (pannelloLista != nullptr) pannelloLista->posiziona(g.pannello);
    if (editor != nullptr) editor->posiziona(g.editor);
    dimensionaToolbar();
    dimensionaAlbero();
}

void ListaRecordGUI::aggiorna() {
    ricreaLista();
    if (editor == nullptr) return;
    const ui::Rettangolo client = rettangoloClient();
    editor->posiziona(geometriaListaGUI(client.larghezza, client.altezza).editor);
    aggiornaEditor();
    // Hidden even when a record is current; mostraUltimo shows the editor again after this call.
    editor->nascondi();
}

void ListaRecordGUI::aggiornaPulsanti() {
    if (toolbar == nullptr) return;
    // Only the buttons added with conCorrente are switched here; the states of the others are left
    // alone.
    const bool conRecord = haCorrente();
    for (int id : pulsantiConCorrente_) toolbar->abilitaPulsante(id, conRecord);
}

void ListaRecordGUI::seleziona(int indice) {
    // The record goes first: an edit the hiding would commit then finds none.
    impostaCorrente(indice);
    aggiornaEditor();
    if (editor != nullptr) editor->mostra(indice != -1);
    aggiornaPulsanti();
}

// ---------------------------------------------------------------- handlers

void ListaRecordGUI::onSelezione() {
    if (albero == nullptr) return;
    const int nodo = albero->selezionato();
    if (nodo == 0) return;
    const int valore = albero->valore(nodo);
    // A box of the editor still being typed in commits now; its handler may
    // rebuild the tree, but the chosen row's value is already known.
    fuoco();
    seleziona(valore);
}

void ListaRecordGUI::onHome() {
    seleziona(-1);
    mostraMessaggi();
}

void ListaRecordGUI::onSalva() {
    // A refused or failed save keeps the list unsaved and the editor as it
    // is; the list has queued why.
    if (salvaLista()) {
        segnaSalvata(true);
        // Reached only after a successful save. The rebuild also hides the editor, while the
        // current record is not cleared here.
        aggiorna();
        aggiornaPulsanti();
    }
    mostraMessaggi();
}

void ListaRecordGUI::onAggiungi() {
    // The current record is cleared before the new one is made, so a failed creaRecord leaves no
    // record current, and the aggiorna below rebuilds the list with the editor hidden.
    impostaCorrente(-1);
    const bool fatto = creaRecord();
    if (fatto) {
        segnaSalvata(false);
        mostraUltimo();
    } else {
        aggiorna();
    }
    aggiornaPulsanti();
    mostraMessaggi();
}

void ListaRecordGUI::onDuplica() {
    // Unlike onAggiungi, this keeps the current record, which is the source of the copy. If no
    // copy is made, the list and the editor stay as they are.
    if (!haCorrente()) return;
    if (duplicaCorrente()) {
        segnaSalvata(false);
        mostraUltimo();
    }
    aggiornaPulsanti();
    mostraMessaggi();
}

void ListaRecordGUI::mostraUltimo() {
    // Relies on creaRecord and duplicaCorrente appending at the end: with three records before,
    // the new one has index 3. It is made current before aggiorna, so the editor is refreshed for
    // it.
    impostaCorrente(numeroRecord() - 1);
    aggiorna();
    if (editor != nullptr) editor->mostra();
}

void ListaRecordGUI::onElimina() {
    if (!haCorrente()) return;
    const std::string testo =
        domandaEliminazione(domanda_, nomeCorrente(), traduci("OPERAZIONE_IRREVERS"));
    const ui::Risposta risposta = ui::messaggio(this, traduci("Conferma eliminazione"), testo,
                                                ui::Pulsanti::SiNo, ui::Icona::Domanda);
    if (risposta == ui::Risposta::Si) {
        segnaSalvata(false);
        eliminaCorrente();
        // Cleared after the deletion, which needs the current record, and before aggiorna, which
        // refreshes the editor from whatever record is current.
        impostaCorrente(-1);
        aggiorna();
        aggiornaPulsanti();
    }
    mostraMessaggi();
}
