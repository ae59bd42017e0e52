/*
 * Keeps the frame of the WPQR editor: one general panel above, and two panels that a tab sheet
 * shows in turn. mostra() throws the panels away and makes new ones, has their widgets created,
 * then places and fills them; aggiorna() only refills what exists. An empty generale vector is the
 * sign that no widgets have been built yet, and both placing and filling test it.
 */
#include "gui/procedure/WPQRGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/procedure/ListaWpqrGUI.h"
#include "gui/procedure/RigaPassate.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/SchedaTab.h"
#include "welding/tabelleSaldatura.h"

WPQRGUI::WPQRGUI(ListaWpqrGUI* finestraLista)
    : ui::Finestra(finestraLista, ui::Finestra::Tipo::Pannello), finestraLista(finestraLista) {
    paginaGenerale = new ui::Finestra(this);
    paginaTecnica = new ui::Finestra(this);
    paginaPassate = new ui::Finestra(this);
    schede = new ui::SchedaTab(this);
    if (finestraPrincipale) schede->impostaFont(finestraPrincipale->fontNormale);
    const gestoreLingua& lingua = *totale->gestoreLingua;
    schede->aggiungiScheda(lingua.traduci("TECNICA_pWPS"));
    schede->aggiungiScheda(lingua.traduci("PASSATE_pWPS"));
    schede->onCambioInCorso([this](int nuova) { return schedaInCambio(nuova); });
    schede->onCambiata([this] { schedaCambiata(); });
    // The pages, its siblings, are drawn over its page area.
    schede->inFondo();
    // A resize may come before the first mostra(); disponiAree() then places the panels alone.
    onDimensione([this] { disponiAree(); });
}

// The pages and their widgets are children: they go with the window.
WPQRGUI::~WPQRGUI() = default;

void WPQRGUI::mostra() {
    // A pass put under edit belongs to the WPQR shown until now.
    passataInModifica = nullptr;
    // The entry row goes first, and the vectors are cleared, because they hold plain pointers to
    // widgets on the panels closed just below.
    rigaPassate.reset();
    generale.clear();
    tecnica.clear();
    passate.clear();
    // The loop runs over the addresses of the members, so each member itself ends up pointing to
    // its new panel.
    for (ui::Finestra** pagina : {&paginaGenerale, &paginaTecnica, &paginaPassate}) {
        (*pagina)->chiudi();
        *pagina = new ui::Finestra(this);
    }

    // generale is still empty here, so this places only the new panels; their widgets are placed
    // by disponi() once they have been created.
    disponiAree();

    if (schedaInCambio(0)) {
        schede->seleziona(0);
        // Called directly, so the new panels get their visibility without relying on the tab sheet
        // to report a change.
        schedaCambiata();
    }
    creaPaginaGenerale();
    disponi();
    aggiorna();
    ridisegna();
}

void WPQRGUI::disponiAree() {
    const ui::Rettangolo client = rettangoloClient();
    const AreeEditor aree = areeEditorWpqr(client.larghezza, client.altezza);
    paginaGenerale->posiziona(aree.generale);
    schede->posiziona(aree.schede);
    for (ui::Finestra* pagina : {paginaTecnica, paginaPassate}) pagina->posiziona(aree.pagine);
    if (!generale.empty()) disponi();
}

void WPQRGUI::disponi() {
    disponiGenerale();
    disponiPaginaTecnica();
    disponiPaginaPassate();
}

bool WPQRGUI::schedaInCambio(int) { return true; }

void WPQRGUI::schedaCambiata() {
    const int scelta = schede->selezionata();
    // Any index other than the two tabs, such as a negative one for no selection, leaves both
    // panels as they are.
    if (scelta < 0 || scelta > 1) return;
    paginaTecnica->ui::Widget::mostra(scelta == 0);
    paginaPassate->ui::Widget::mostra(scelta == 1);
}

// Takes the choices from the lists as they stand now, so it must run before aggiornaTecnica()
// writes to them; statoWpqr() receives them with the record.
SelezioniWpqr WPQRGUI::selezioniAttuali() const {
    auto elenco = [this](int n) { return widget<ui::ElencoDiscesa>(tecnica, n)->selezionato(); };
    SelezioniWpqr s;
    s.forma1 = elenco(QT_FORMA1);
    s.forma2 = elenco(QT_FORMA2);
    s.tipoGiunto = elenco(QT_TIPO_GIUNTO);
    s.materiale1 = elenco(QT_MATERIALE1);
    s.materiale2 = elenco(QT_MATERIALE2);
    s.posizione = elenco(QT_POSIZIONE);
    return s;
}

void WPQRGUI::aggiorna() {
    // Without built widgets selezioniAttuali() would fail, since widget() reads the vector with
    // at(), which throws when out of range.
    if (!wpqr || generale.empty()) return;
    const tabelleSaldatura& tabelle = tabelleCorrenti();
    // The base material catalogue may be absent; statoWpqr() then gets a null pointer.
    const AnagraficaMatBase* catalogo =
        totale->gestoreAnagrafiche ? totale->gestoreAnagrafiche->anagraficaMatBase.get() : nullptr;
    const StatoWpqr s = statoWpqr(*wpqr, tabelle, vociDettaglio(tabelle), catalogo, selezioniAttuali());
    aggiornaGenerale(s);
    aggiornaTecnica(s);
    riempiPassate();
}

// ---------------------------------------------------------------- handler tail

void WPQRGUI::fineModifica() {
    aggiorna();
    segnaNonSalvata();
    mostraMessaggi();
}

void WPQRGUI::segnaNonSalvata() { finestraLista->segnaNonSalvata(); }

void WPQRGUI::mostraMessaggi() {
    // Without a main window the messages remain queued.
    if (finestraPrincipale) finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

void WPQRGUI::errore(const std::string& chiave, const std::string& titolo) {
    totale->gestoreMessaggi->aggiungiMessaggio(totale->gestoreLingua->traduci(chiave), titolo,
                                               gestoreMessaggi::ERRORE);
}
