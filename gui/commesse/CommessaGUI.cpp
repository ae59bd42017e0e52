/*
 * Shows one job, owned by commessa, on pages behind a tab strip, and runs the toolbar commands
 * that change it. cambioPagina shows the panes, the plan or the cover that belong to the selected
 * tab. ricostruisci replaces the panes and fills them from the job: widgets are created and
 * registered under a pane and a key, placed by that key, then filled, in that order. A job is
 * replaced through setCommessa, which settles unsaved edits before apri swaps it. Plan commands
 * change the job's lists and end in dopoModificaPiano, which rebuilds the pages and marks the job
 * unsaved.
 */
#include "gui/commesse/CommessaGUI.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaRiesameGUI.h"
#include "gui/commesse/ListaCommessaGUI.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/decisioniPiano.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "platform/os/Attivita.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Riquadro.h"
#include "platform/ui/SchedaTab.h"
#include "procedures/ListaWPS.h"
#include "quality/NC.h"
#include "welding/tipiControllo.h"

namespace {

// The position here is the tab's index, which cambioPagina compares with the PAGINA_ constants, so
// the order of the keys decides which contents a tab shows.
const char* const chiaviPagine[NUMERO_PAGINE_COMMESSA] = {
    "HOME_COPERT",  "HOME_DOC_MOD",      "HOME_PIANO_SALD",    "HOME_REG_POSIZ",
    "HOME_REG_GS",  "HOME_CONTROLLI_VT", "HOME_CONTROLLI_CND", "HOME_REG_MARCHE"};

// The toolbar, left to right; texts are the same in every language.
struct VocePulsante {
    int id;  // -n: a run of n separators
    int immagine;
    const char* testo;
    const char* suggerimento;
    void (CommessaGUI::*gestore)();
};
// The ids from 0 up also index the answer of pulsantiAbilitati, so a new button needs its place
// there and in numeroPulsantiCommessa. A row with id -15 adds fifteen separators and has no
// handler.
const VocePulsante pulsanti[] = {
    {0, 3, "Commessa", "Apri commessa", &CommessaGUI::onApri},
    {1, 1, "Commessa", "Salva commmessa", &CommessaGUI::onSalva},
    {2, 2, "Commessa", "Nuova commessa", &CommessaGUI::onNuova},
    {3, 4, "Commessa", "Elimina commessa", &CommessaGUI::onElimina},
    {-15, 0, nullptr, nullptr, nullptr},
    {4, 2, "Marca", "Aggiungi marca", &CommessaGUI::onAggiungiMarca},
    {5, 4, "Marca", "Elimina marca", &CommessaGUI::onEliminaMarca},
    {6, 5, "Marca", "Duplica marca", &CommessaGUI::onDuplicaMarca},
    {-3, 0, nullptr, nullptr, nullptr},
    {7, 2, "Posizione", "Aggiungi posizione", &CommessaGUI::onAggiungiPosizione},
    {8, 4, "Posizione", "Elimina posizione", &CommessaGUI::onEliminaPosizione},
    {9, 5, "Posizione", "Duplica posizione", &CommessaGUI::onDuplicaPosizione},
    {-3, 0, nullptr, nullptr, nullptr},
    {10, 2, "Giunto", "Aggiungi giunto", &CommessaGUI::onAggiungiGiunto},
    {11, 4, "Giunto", "Elimina giunto", &CommessaGUI::onEliminaGiunto},
    {12, 5, "Giunto", "Duplica giunto", &CommessaGUI::onDuplicaGiunto},
    {-15, 0, nullptr, nullptr, nullptr},
    {13, 2, "Non conf.", "Aggiungi non conformita", &CommessaGUI::onAggiungiNC},
};

}  // namespace

// Creates the strip, plan, panes, cover, review form and toolbar once. The page widgets are not
// made here: they come with ricostruisci, when there is a job to show.
CommessaGUI::CommessaGUI(FinestraTotale* finestraTotale_)
    : ui::Finestra(finestraTotale_), finestraTotale(finestraTotale_) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;

    selettorePagine = new ui::SchedaTab(this);
    selettorePagine->impostaFont(finestraTotale->fontNormale);
    for (const char* chiave : chiaviPagine) selettorePagine->aggiungiScheda(lingua.traduci(chiave));
    selettorePagine->onCambioInCorso([this](int nuova) { return paginaInCambio(nuova); });
    selettorePagine->onCambiata([this] { cambioPagina(); });
    // The strip goes to the bottom of the stacking order, so that the panes are seen over its page
    // area.
    selettorePagine->inFondo();

    piano = new PianoCommessaGUI(this);
    piano->nascondi();

    creaPannelli();

    copertina = new CopertinaCommessaGUI(this);
    copertina->nascondi();
    riesame = new CommessaRiesameGUI(this);
    riesame->nascondi();

    barraStrumenti = new ui::BarraStrumenti(this, finestraTotale->bitmapToolbar);
    for (const VocePulsante& p : pulsanti) {
        if (p.id < 0) {
            for (int i = 0; i < -p.id; ++i) barraStrumenti->aggiungiSeparatore();
            continue;
        }
        // The closure gets its own copy of the member pointer, through which one loop can connect
        // every handler of the table.
        auto gestore = p.gestore;
        barraStrumenti->aggiungiPulsante(p.id, p.immagine, p.testo, p.suggerimento,
                                         [this, gestore] { (this->*gestore)(); });
    }
    barraStrumenti->impostaFont(finestraTotale->fontPiccolo);
    // Until a job is open only buttons 0 and 2, open and new, are of use; from then on
    // aggiornaToolbar decides.
    for (int id = 0; id < numeroPulsantiCommessa; ++id)
        barraStrumenti->abilitaPulsante(id, id == 0 || id == 2);

    // The callback ignores which register has changed: each notice refreshes all the lists that
    // show register data.
    ascoltoRegistri_ = finestraTotale->getTotale()->avvisiRegistri.ascolta(
        {TipoRegistro::fornitori, TipoRegistro::materialiBase, TipoRegistro::wps, TipoRegistro::wpqr,
         TipoRegistro::nonConformita, TipoRegistro::dipendenti},
        [this](TipoRegistro) { mostraRegistri(); });
}

// Defined here, where Commessa is a complete type, as the unique_ptr that owns the job needs in
// order to delete it.
CommessaGUI::~CommessaGUI() = default;

// ---------------------------------------------------------------- panes

void CommessaGUI::creaPannelli() {
    // Loops over the addresses of the members, so that the new windows are stored in the members
    // themselves. chiudiPannelli goes through the same eight, and a pane added to one list has to
    // be added to the other.
    for (ui::Finestra** pannello : {&finestraModuli, &finestraDocumenti, &finestraNC, &finestraRegPosizioni,
                                    &finestraRegGiunti, &finestraControlliVT, &finestraControlliCND,
                                    &finestraRegMarche})
        *pannello = new ui::Finestra(this);
}

void CommessaGUI::chiudiPannelli() {
    // The registry holds plain pointers to widgets inside the panes, so it is emptied before the
    // panes are closed.
    registrati_.clear();
    for (ui::Finestra** pannello : {&finestraModuli, &finestraDocumenti, &finestraNC, &finestraRegPosizioni,
                                    &finestraRegGiunti, &finestraControlliVT, &finestraControlliCND,
                                    &finestraRegMarche}) {
        // The pointer is then nulled, and finestraPannello answers null for the pane until
        // creaPannelli runs again.
        if (*pannello) (*pannello)->chiudi();
        *pannello = nullptr;
    }
}

// The pane's constant and its window are not always named alike: PANNELLO_CERT_COLATA is
// finestraRegPosizioni and PANNELLO_TRATTAMENTI is finestraRegMarche.
ui::Finestra* CommessaGUI::finestraPannello(PannelloCommessa pannello) const {
    switch (pannello) {
    case PANNELLO_DOCUMENTI: return finestraDocumenti;
    case PANNELLO_MODULI: return finestraModuli;
    case PANNELLO_NC: return finestraNC;
    case PANNELLO_CERT_COLATA: return finestraRegPosizioni;
    case PANNELLO_REGISTRO_GIUNTI: return finestraRegGiunti;
    case PANNELLO_CONTROLLI_VT: return finestraControlliVT;
    case PANNELLO_CONTROLLI_CND: return finestraControlliCND;
    case PANNELLO_TRATTAMENTI: return finestraRegMarche;
    default: return nullptr;
    }
}

// One key may name several widgets: each call adds an entry and replaces none, and
// widgetRegistrati returns them all. A null widget is not registered.
void CommessaGUI::registra(PannelloCommessa pannello, const std::string& chiave, ui::Widget* widget) {
    if (widget) registrati_.emplace(std::make_pair(static_cast<int>(pannello), chiave), widget);
}

// Registers a group of widgets and gives each the normal font. The widgets must exist already,
// since the font is set on each of them.
void CommessaGUI::registra(PannelloCommessa pannello,
                           std::initializer_list<std::pair<const char*, ui::Widget*>> posti) {
    for (const auto& [chiave, widget] : posti) {
        registra(pannello, chiave, widget);
        widget->impostaFont(finestraTotale->fontNormale);
    }
}

std::vector<ui::Widget*> CommessaGUI::widgetRegistrati(PannelloCommessa pannello,
                                                       const std::string& chiave) const {
    std::vector<ui::Widget*> widget;
    const auto [da, a] = registrati_.equal_range({static_cast<int>(pannello), chiave});
    for (auto i = da; i != a; ++i) widget.push_back(i->second);
    return widget;
}

// ---------------------------------------------------------------- rebuild

namespace {

// The cover's checks wait for the end of a rebuild (CopertinaCommessaGUI::rinvia).
class CopertinaRinviata {
public:
    // Tied to a scope, so that riprendi follows rinvia on every way out. Two may be alive at once:
    // apri holds one around ricostruisci, which makes its own.
    explicit CopertinaRinviata(CopertinaCommessaGUI& copertina) : copertina(copertina) { copertina.rinvia(); }
    ~CopertinaRinviata() { copertina.riprendi(); }
    CopertinaRinviata(const CopertinaRinviata&) = delete;
    CopertinaRinviata& operator=(const CopertinaRinviata&) = delete;

private:
    CopertinaCommessaGUI& copertina;
};

}  // namespace

// Replaces the panes and everything in them, then returns to the page that was shown. It is the
// common path after a save, a change to the plan and a change of job, and it also runs with no
// job, leaving the panes empty.
void CommessaGUI::ricostruisci() {
    const CopertinaRinviata rinviata(*copertina);
    // The chosen paths and selections belong to the pages about to be closed; kept, they would
    // point at rows and records the new pages have not selected.
    percorsoDocumento.clear();
    percorsoCertColata.clear();
    percorsoCertTrattamento.clear();
    percorsoVerbaleCND.clear();
    selezioneControlliVT.clear();
    selezionePosizioni.clear();
    selezioneGiunti.clear();
    selezioneTrattamenti.clear();

    // Read before anything is closed, so the user comes back to the same page at the end.
    const int n = paginaCorrente();
    piano->nascondi();

    chiudiPannelli();
    dimenticaWidgetPagine();
    dimenticaWidgetRegistri();
    creaPannelli();
    mostraPagina(n);

    const ui::Rettangolo client = rettangoloClient();
    // The strip, the panes and the plan are all placed from this one calculation, which keeps them
    // aligned.
    const GeometriaCommessa g = geometriaCommessa(client.larghezza, client.altezza);
    selettorePagine->posiziona(g.selettore);
    for (int p = 0; p < NUMERO_PANNELLI; ++p) {
        const auto pannello = static_cast<PannelloCommessa>(p);
        finestraPannello(pannello)->posiziona(rettangoloPannello(g, pannello));
    }
    piano->posiziona(g.pagina);
    // Laid out for the page's size; another job's current records are
    // forgotten first.
    piano->mostra();
    // Hidden again at once: the call above was for its layout, and the last step shows the plan if
    // its page is the current one.
    piano->nascondi();
    dimensionaToolbar();

    copertina->mostra(commessa != nullptr);
    // The order is fixed: placing looks the widgets up in the registry that creation fills, and
    // sets the widths of grid columns that must exist by then.
    if (commessa) {
        creaPagine();
        disponiPagine();
        riempiPagine();
        copertina->ridimensiona();
    }
    ridisegna();
    aggiornaToolbar();
    // Needed a second time. The cover was made visible above whatever the page, and this hides it
    // again unless its page is current; it also refreshes the current page now that its widgets
    // are filled.
    mostraPagina(n);
}

// ---------------------------------------------------------------- pages

bool CommessaGUI::paginaInCambio(int) { return true; }

int CommessaGUI::paginaCorrente() const { return selettorePagine->selezionata(); }

// Calls cambioPagina itself rather than count on the strip to report a selection made from code.
void CommessaGUI::mostraPagina(int n) {
    if (!paginaInCambio(n)) return;
    selettorePagine->seleziona(n);
    cambioPagina();
}

// The one place that decides what is visible. The toolbar is updated even when no valid tab is
// selected, because its buttons depend on the page too.
void CommessaGUI::cambioPagina() {
    const int n = paginaCorrente();
    if (n >= 0 && n < NUMERO_PAGINE_COMMESSA) {
        // Several panes may belong to one page, so each is asked for its page instead of being
        // looked up by tab number.
        for (int p = 0; p < NUMERO_PANNELLI; ++p) {
            const auto pannello = static_cast<PannelloCommessa>(p);
            if (ui::Finestra* f = finestraPannello(pannello)) f->mostra(paginaDelPannello(pannello) == n);
        }
        // The qualified call changes visibility only. The plan's own mostra, which ricostruisci
        // uses, also lays it out and may forget its current records, and a mere change of page
        // must not do that.
        piano->ui::Widget::mostra(n == PAGINA_PIANO);
        copertina->mostra(n == PAGINA_COPERTINA && commessa);
        if (n == PAGINA_COPERTINA && commessa) {
            copertina->ridimensiona();
            copertina->inCima();
        }
        // The pages show what the other pages changed since they were
        // filled: the plan's names and WPSs, the welded joints' locks.
        switch (n) {
        case PAGINA_PIANO: piano->aggiornaEditori(); break;
        case PAGINA_REG_POSIZIONI: paginaCertColataMostrata(); break;
        case PAGINA_REG_GIUNTI: paginaRegistroGiuntiMostrata(); break;
        case PAGINA_CONTROLLI_VT: paginaControlliVTMostrata(); break;
        case PAGINA_REG_MARCHE: paginaTrattamentiMostrata(); break;
        default: break;
        }
    }
    aggiornaToolbar();
}

// Gathers plain facts only; the rules that turn them into enabled buttons are in
// pulsantiAbilitati, which needs no window.
StatoToolbarCommessa CommessaGUI::statoToolbar() const {
    StatoToolbarCommessa stato;
    stato.commessaAperta = commessa != nullptr;
    stato.pagina = paginaCorrente();
    stato.marcaCorrente = piano->marcaCorrente() != nullptr;
    stato.posizioneCorrente = piano->posizioneCorrente() != nullptr;
    stato.giuntoCorrente = piano->giuntoCorrente() != nullptr;
    stato.archiviata = commessa != nullptr && commessa->getStato() == statoArchiviata;
    return stato;
}

void CommessaGUI::aggiornaToolbar() {
    const auto abilitati = pulsantiAbilitati(statoToolbar());
    for (int id = 0; id < numeroPulsantiCommessa; ++id) barraStrumenti->abilitaPulsante(id, abilitati[id]);
}

ui::Rettangolo CommessaGUI::rettangoloPagina() const {
    const ui::Rettangolo client = rettangoloClient();
    return geometriaCommessa(client.larghezza, client.altezza).pagina;
}

void CommessaGUI::dimensionaToolbar() { barraStrumenti->adatta(); }

void CommessaGUI::creaPagine() {
    creaPaginaDocumenti();
    creaPaginaModuli();
    creaPaginaNC();
    creaPaginaCertColata();
    creaPaginaRegistroGiunti();
    creaPaginaControlliVT();
    creaPaginaControlliCND();
    creaPaginaTrattamenti();
}

void CommessaGUI::disponiPagine() {
    for (PannelloCommessa p : {PANNELLO_MODULI, PANNELLO_DOCUMENTI, PANNELLO_NC, PANNELLO_CERT_COLATA,
                               PANNELLO_REGISTRO_GIUNTI, PANNELLO_TRATTAMENTI, PANNELLO_CONTROLLI_VT,
                               PANNELLO_CONTROLLI_CND})
        disponiPannello(p);
}

void CommessaGUI::disponiPannello(PannelloCommessa pannello) {
    const ui::Rettangolo client = finestraPannello(pannello)->rettangoloClient();
    // The leading :: picks the free function that computes the cells from the pane's size; the
    // bare name would find this method.
    for (const PostoWidget& posto : ::disponiPannello(pannello, {client.larghezza, client.altezza})) {
        for (const std::string& chiave : posto.chiavi) {
            for (ui::Widget* w : widgetRegistrati(pannello, chiave)) {
                ui::Rettangolo r = posto.cella;
                // Only drop-down lists and frames take the taller height. Any other widget
                // registered under the same key keeps the height of the cell.
                const bool alto = dynamic_cast<ui::ElencoDiscesa*>(w) || dynamic_cast<ui::Riquadro*>(w);
                if (alto && posto.altezzaWidget > 0) r.altezza = posto.altezzaWidget;
                w->posiziona(r);
                if (auto* griglia = dynamic_cast<ui::Griglia*>(w)) {
                    // Takes the smaller of the two counts: a grid of five columns with three
                    // widths given has its first three set and the other two left alone.
                    const int colonne = std::min<int>(griglia->numeroColonne(), posto.colonne.size());
                    for (int c = 0; c < colonne; ++c) griglia->impostaLarghezzaColonna(c, posto.colonne[c]);
                }
            }
        }
    }
}

// The enabling comes last, so that the job's state has the final word over widgets that were just
// filled.
void CommessaGUI::riempiPagine() {
    impostaTestoDichiarazione();
    riempiPaginaDocumenti();
    riempiPaginaNC();
    riempiPaginaCertColata();
    riempiPaginaRegistroGiunti();
    riempiPaginaTrattamenti();
    riempiPaginaControlliVT();
    riempiPaginaControlliCND();
    abilitaPerStato();
}

void CommessaGUI::abilitaPerStato() {
    if (!commessa) return;
    for (int p = 0; p < NUMERO_PANNELLI; ++p) abilitaPerStato(static_cast<PannelloCommessa>(p));
    copertina->abilitaPerStato();
    // The plan's editors lock an archived job's fields themselves.
    piano->aggiornaEditori();
    // The toolbar's mark, position and joint commands follow the state too.
    aggiornaToolbar();
}

// Applies the job's state to one pane's registered widgets; a widget that was never registered is
// not reached from here.
void CommessaGUI::abilitaPerStato(PannelloCommessa pannello) {
    if (!commessa) return;
    const int stato = commessa->getStato();
    const bool uso1090 = commessa->getUso1090();
    // The keys are sorted by pane and then by name, and an empty name sorts before any other. For
    // pane 2 the range therefore runs from the first key of pane 2 up to, but not including, the
    // first key of pane 3.
    const auto da = registrati_.lower_bound({static_cast<int>(pannello), std::string()});
    const auto a = registrati_.lower_bound({static_cast<int>(pannello) + 1, std::string()});
    for (auto voce = da; voce != a; ++voce) {
        // An answer without a value means the state has no say over this key, and the widget stays
        // as it is.
        const auto abilitato = abilitatoPerStato(pannello, voce->first.second, stato, uso1090);
        if (abilitato) voce->second->abilita(*abilitato);
    }
}

// Answers a register change by refilling rows and choice lists in place. The panes are not
// rebuilt, so the selections that ricostruisci would clear remain.
void CommessaGUI::mostraRegistri() {
    // With no job, or before the pages are built, there is no grid to refill.
    if (!commessa || !grigliaPosizioni) return;
    riempiPaginaNC();
    riempiRighePosizioni();
    rinnovaFornitori(sceltaFornitorePosizioni, fornitoriPosizioni);
    rinnovaMaterialiPosizioni();
    riempiRigheRegistroGiunti();
    // The welders of the prepared joints' WPSs, as the employees now qualify.
    if (!selezioneGiunti.empty() && haPassate(*selezioneGiunti.front()))
        rinnovaPersone(sceltaSaldatoreGS, saldatoriSceltaGS, saldatoriComuni(selezioneGiunti));
    riempiRigheControlliVT();
    // Method 0 is the visual one and has its own page; the other page's choice covers methods 1 to
    // 5.
    constexpr int visivo = 0;
    rinnovaPersone(sceltaControlloreVT, controlloriSceltaVT, controlloriPerMetodo(visivo));
    riempiRigheControlliCND();
    // The method is read back from the text in the choice. A text that gives none of 1 to 5 leaves
    // the list of inspectors as it is.
    const int metodo = tipoControlloDaCodice(sceltaMetodoCND->testo());
    if (metodo >= 1 && metodo <= 5)
        rinnovaPersone(sceltaControlloreCND, controlloriSceltaCND, controlloriPerMetodo(metodo));
    riempiRigheTrattamenti();
    rinnovaFornitori(sceltaFornitoreTrattamento, fornitoriTrattamenti);
    copertina->aggiorna();
    piano->aggiornaEditori();
}

// Writes only what differs when the number of rows is unchanged. If one name changed in a grid of
// 10 rows, one cell is set; if the list now has 11 rows, the whole contents are replaced.
void CommessaGUI::mostraRighe(ui::Griglia* griglia, std::vector<std::vector<std::string>> righe) {
    if (griglia->numeroRighe() != static_cast<int>(righe.size())) {
        griglia->impostaRighe(std::move(righe));
        return;
    }
    const int colonne = griglia->numeroColonne();
    for (std::size_t r = 0; r < righe.size(); ++r)
        for (int c = 0; c < colonne; ++c) {
            // A row with fewer texts than the grid has columns is blank in the rest: with five
            // columns and three texts, columns 3 and 4 are compared with "".
            const std::string testo =
                static_cast<std::size_t>(c) < righe[r].size() ? righe[r][static_cast<std::size_t>(c)] : "";
            if (griglia->cella(static_cast<int>(r), c) != testo) griglia->impostaCella(static_cast<int>(r), c, testo);
        }
}

// ---------------------------------------------------------------- switching

bool CommessaGUI::setCommessa(std::unique_ptr<Commessa> nuova) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    // Starts as No, so that without a job, or with a saved one, the switch goes on without asking.
    // scartaModifiche then does nothing, as it acts only on an unsaved job.
    ui::Risposta risposta = ui::Risposta::No;
    if (commessa && !commessa->salvata)
        risposta = ui::messaggio(this, lingua.traduci("COMM_SALV_AN_SERR"),
                                 domandaCambioCommessa(lingua, commessa->getNome()), ui::Pulsanti::SiNoAnnulla,
                                 ui::Icona::Domanda);
    switch (risposta) {
    case ui::Risposta::Si:
        // A failed save stops the change: the current job stays open and the new one is destroyed
        // with the parameter.
        if (!commessa->salva()) return false;
        break;
    case ui::Risposta::No: scartaModifiche(); break;
    // Cancelling keeps the current job and its edits.
    default: return false;
    }
    apri(std::move(nuova));
    return true;
}

void CommessaGUI::scartaModifiche() {
    // A job never saved has no entry in the job list and nothing on disk
    // but its uploads, which the next new job discards: nothing to delete.
    // Its edits moved the WPS counters in memory: they are read again from
    // their history, and nothing else of the WPS list changes.
    classTotale& totale = *finestraTotale->getTotale();
    if (commessa && !commessa->salvata && totale.listaWPS) totale.listaWPS->leggiStoricoControlli();
}

void CommessaGUI::apri(std::unique_ptr<Commessa> nuova) {
    // The old job is kept alive until the function ends, because the old pages still point into
    // its records while they are being replaced.
    std::unique_ptr<Commessa> sostituita = std::move(commessa);
    // The plan drops its current mark, position and joint before the job they belong to is
    // exchanged, so the rebuild finds no record of the old job in it.
    piano->dimenticaCorrenti();
    commessa = std::move(nuova);
    // A review form left open belongs to the job that goes.
    riesame->nascondi();
    if (commessa) commessa->svuotaTmp();
    {
        // Held over the page change too, which comes after ricostruisci has released its own.
        const CopertinaRinviata rinviata(*copertina);
        ricostruisci();
        mostraPagina(PAGINA_COPERTINA);
    }
    finestraTotale->selezionaScheda(FinestraTotale::COMMESSE);
    // Nothing refers to the replaced job any more: the pages were rebuilt.
}

// Runs the caller's delete with the WPS counters free of the open job's unsaved edits, and puts
// the edits back if the delete fails. When id names another job, the counters are left alone.
// Closing the job after a success is up to the caller.
bool CommessaGUI::eliminaCommessa(const std::string& id, const std::function<bool()>& elimina) {
    const bool aperta = commessa && commessa->getId() == id;
    ListaWPS* wps = finestraTotale->getTotale()->listaWPS;
    // Taken before scartaModifiche, which reads the counters again from their history. If unsaved
    // edits had moved a counter from 10 to 12, prima keeps 12, the delete works from 10, and a
    // failure restores 12.
    const ListaWPS::Contatori prima = aperta && wps ? wps->contatori() : ListaWPS::Contatori();
    if (aperta) scartaModifiche();
    if (elimina()) return true;
    // The job stays open, and its unsaved edits count again.
    if (aperta && wps) wps->rimettiContatori(prima);
    return false;
}

bool CommessaGUI::chiudiSeAperta(const std::string& id) {
    // A job never saved has an empty Id, so an empty id is refused first: it would otherwise match
    // and close such a job.
    if (!commessa || id.empty() || commessa->getId() != id) return false;
    // Counters first: the delete rolls the saved joints back from them.
    scartaModifiche();
    apri(nullptr);
    return true;
}

// Closes the open job before the new one is constructed. The question about unsaved edits can come
// only from the first call, since the second finds no job open; a refusal there leaves everything
// as it was.
bool CommessaGUI::nuovaCommessa() {
    if (!setCommessa(nullptr)) return false;
    return setCommessa(std::make_unique<Commessa>(finestraTotale->getTotale()->listaCommessa));
}

// ---------------------------------------------------------------- toolbar

void CommessaGUI::mostraMessaggi() { finestraTotale->getGestoreMessaggi()->mostraMessaggi(); }

void CommessaGUI::onApri() {
    fuoco();
    if (finestraTotale->listaCommessaGUI) {
        finestraTotale->listaCommessaGUI->mostra();
        finestraTotale->listaCommessaGUI->inCima();
    }
    mostraMessaggi();
}

void CommessaGUI::onSalva() {
    // Taking the focus first makes a field still being edited lose it before the command reads the
    // job.
    fuoco();
    if (!commessa) return;
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    {
        // The save and the window shown again after it are one wait for the
        // user; the summary comes once both are done.
        os::Fase fase(lingua.traduci("FASE_SALVA_COMMESSA") + " " + commessa->getNome());
        // The save puts its questions through this callback, and only an explicit yes counts as
        // consent.
        const EsitoSalvataggio esito = commessa->salvaConVersioni([&](const std::string& domanda) {
            return ui::messaggio(this, lingua.traduci("Conferma salvataggio"), domanda, ui::Pulsanti::SiNo,
                                 ui::Icona::Domanda) == ui::Risposta::Si;
        });
        // Only a completed save rebuilds the pages; after any other outcome they stay as the user
        // left them.
        if (esito == EsitoSalvataggio::salvata) {
            ricostruisci();
            mostraPagina(paginaCorrente());
        }
    }
    mostraMessaggi();
}

void CommessaGUI::onNuova() {
    fuoco();
    // Goes through the job list window when there is one, otherwise straight to this window's own
    // nuovaCommessa.
    if (finestraTotale->listaCommessaGUI) finestraTotale->listaCommessaGUI->nuovaCommessa();
    else nuovaCommessa();
    aggiornaToolbar();
    mostraMessaggi();
}

void CommessaGUI::onElimina() {
    fuoco();
    if (!commessa) return;
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    const ui::Risposta risposta =
        ui::messaggio(this, lingua.traduci("Conferma eliminazione"),
                      domandaEliminaCommessa(lingua, commessa->getNome()), ui::Pulsanti::SiNo, ui::Icona::Domanda);
    if (risposta == ui::Risposta::Si) {
        // A copy, because the job itself is moved out of commessa further down.
        const std::string id = commessa->getId();
        ListaCommessa* lista = finestraTotale->getTotale()->listaCommessa;
        // A job never saved has nothing on disk: no Id can name it.
        if (!eliminaCommessa(id, [&] { return id.empty() || lista->eliminaCommessaPerId(id); })) {
            mostraMessaggi();
            return;
        }
        // From here commessa is null, so the refresh below finds no job open, while the deleted
        // job's records live on until the block ends for whatever still points at them.
        std::unique_ptr<Commessa> eliminata = std::move(commessa);
        piano->dimenticaCorrenti();
        riesame->nascondi();
        finestraTotale->aggiornaTutto();
        aggiornaToolbar();
    }
    mostraMessaggi();
}

void CommessaGUI::onAggiungiNC() {
    fuoco();
    if (!commessa) return;
    classTotale& totale = *finestraTotale->getTotale();
    // The page and its tab are brought up before the NC is handed over, so that the editor and any
    // question it asks appear in view.
    finestraTotale->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    if (finestraTotale->registrazioneSistemaGUI)
        finestraTotale->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);
    if (totale.listaNC && totale.listaCommessa)
        ncNuova = nuovaNCDellaCommessa(*totale.listaNC, *totale.listaCommessa, *commessa);
    // The NC editor takes it (asking first about its own unsaved NC).
    if (ncNuova && finestraTotale->registrazioneSistemaGUI)
        finestraTotale->registrazioneSistemaGUI->listaNCGUI->apriNuova(ncNuova);
    mostraMessaggi();
}

// ---------------------------------------------------------------- plan

int CommessaGUI::indiceMarcaCorrente() const {
    // Compares addresses, not names, so two marks with the same name are told apart. Gives -1 when
    // no job is open, no mark is current or the mark is no longer in the list.
    const Marca* corrente = piano->marcaCorrente();
    if (!commessa || corrente == nullptr) return -1;
    for (int i = 0; i < static_cast<int>(commessa->marche->dimensione()); ++i)
        if (commessa->marche->elemento(i) == corrente) return i;
    return -1;
}

// A joint's index is worked out from the joint counts of all the marks together with the current
// mark's index, whereas a position is numbered within its own mark. Needs an open job.
int CommessaGUI::indiceUltimoGiuntoCorrente() const {
    std::vector<int> giuntiPerMarca;
    for (int i = 0; i < static_cast<int>(commessa->marche->dimensione()); ++i)
        giuntiPerMarca.push_back(static_cast<int>(commessa->marche->elemento(i)->giunti->dimensione()));
    return indiceUltimoGiunto(giuntiPerMarca, indiceMarcaCorrente());
}

bool CommessaGUI::confermaEliminazione(const std::string& chiave, const std::string& nome) {
    const gestoreLingua& lingua = *finestraTotale->getTotale()->gestoreLingua;
    return ui::messaggio(this, lingua.traduci("Conferma eliminazione"), domandaEliminaPiano(lingua, chiave, nome),
                         ui::Pulsanti::SiNo, ui::Icona::Domanda) == ui::Risposta::Si;
}

// The common end of the plan commands: tipo is 0 to open a mark, 1 a position, 2 a joint. The
// rebuild comes first, as it replaces the pages around the record that is then opened. Callers
// compute indice after changing the list, so that it fits the new contents.
void CommessaGUI::dopoModificaPiano(int indice, int tipo) {
    ricostruisci();
    piano->apri(indice, tipo);
    commessa->salvata = false;
    mostraMessaggi();
}

// More than a test: for an archived job it also files the refusal, which the callers then show
// with mostraMessaggi. They call it after their null checks, since it reads the job, and before
// any confirmation, so that nobody is asked to confirm what will be refused.
bool CommessaGUI::pianoModificabile() {
    if (commessa->getStato() != statoArchiviata) return true;
    rifiutaPerStato({0, 1, 2});
    return false;
}

// The buttons are enabled only with what each needs (pulsantiAbilitati); the
// handlers check it again, as a click can come from elsewhere: an archived
// job is refused with the state's message and changes nothing. A removed
// record stays alive in its list's keeping, so nothing the rebuild still
// reaches has been freed.
void CommessaGUI::onAggiungiMarca() {
    fuoco();
    if (!commessa || !pianoModificabile()) return mostraMessaggi();
    commessa->marche->aggiungi(new Marca(commessa->marche.get()));
    // The new mark is the last one: with three marks before, the list now has four and index 3 is
    // opened.
    dopoModificaPiano(static_cast<int>(commessa->marche->dimensione()) - 1, 0);
}

void CommessaGUI::onEliminaMarca() {
    fuoco();
    Marca* marca = piano->marcaCorrente();
    // The order of the tests matters: the name in the question is read from the mark, which must
    // first be known to exist.
    if (!commessa || marca == nullptr || !pianoModificabile() || !confermaEliminazione("CANC_MARCA", marca->getNome()))
        return mostraMessaggi();
    commessa->marche->rimuovi(marca);
    dopoModificaPiano(-2, 0);
}

void CommessaGUI::onDuplicaMarca() {
    fuoco();
    Marca* sorgente = piano->marcaCorrente();
    if (!commessa || sorgente == nullptr || !pianoModificabile()) return mostraMessaggi();
    auto* copia = new Marca(commessa->marche.get());
    // The copy is filled before it joins the list, so it never appears there empty.
    copia->copiaDa(*sorgente);
    commessa->marche->aggiungi(copia);
    dopoModificaPiano(static_cast<int>(commessa->marche->dimensione()) - 1, 0);
}

void CommessaGUI::onAggiungiPosizione() {
    fuoco();
    Marca* marca = piano->marcaCorrente();
    if (!commessa || marca == nullptr || !pianoModificabile()) return mostraMessaggi();
    marca->posizioni->aggiungi(new Posizione(marca->posizioni.get()));
    // The mark stays current through the rebuild, as apri(.., 1) needs.
    dopoModificaPiano(marca->posizioni->dimensione() - 1, 1);
}

void CommessaGUI::onEliminaPosizione() {
    fuoco();
    Marca* marca = piano->marcaCorrente();
    Posizione* posizione = piano->posizioneCorrente();
    if (!commessa || marca == nullptr || posizione == nullptr || !pianoModificabile() ||
        !confermaEliminazione("CANC_GIUNTO", posizione->getNome()))
        return mostraMessaggi();
    marca->posizioni->rimuovi(posizione);
    // The mark's joints can refer to the position as well, so it is taken out of them too and none
    // is left naming a position the mark no longer lists.
    marca->giunti->rimuoviPosizione(posizione);
    // With the position gone, its mark is opened instead.
    dopoModificaPiano(indiceMarcaCorrente(), 0);
}

void CommessaGUI::onDuplicaPosizione() {
    fuoco();
    Marca* marca = piano->marcaCorrente();
    Posizione* sorgente = piano->posizioneCorrente();
    if (!commessa || marca == nullptr || sorgente == nullptr || !pianoModificabile()) return mostraMessaggi();
    auto* copia = new Posizione(marca->posizioni.get());
    copia->copiaDa(*sorgente, true);
    // Appended at the end whatever the place of its source, which is why the last index is opened.
    marca->posizioni->aggiungi(copia);
    dopoModificaPiano(marca->posizioni->dimensione() - 1, 1);
}

void CommessaGUI::onAggiungiGiunto() {
    fuoco();
    Marca* marca = piano->marcaCorrente();
    if (!commessa || marca == nullptr || !pianoModificabile()) return mostraMessaggi();
    marca->giunti->aggiungi(new Giunto(marca->giunti.get()));
    // Computed after the joint was added, so the counts include it and the last joint of the
    // current mark is the new one.
    dopoModificaPiano(indiceUltimoGiuntoCorrente(), 2);
}

void CommessaGUI::onEliminaGiunto() {
    fuoco();
    Marca* marca = piano->marcaCorrente();
    Giunto* giunto = piano->giuntoCorrente();
    if (!commessa || marca == nullptr || giunto == nullptr || !pianoModificabile() ||
        !confermaEliminazione("CANC_GIUNTO", giunto->getNome()))
        return mostraMessaggi();
    marca->giunti->rimuovi(giunto);
    // As after removing a position, the view falls back to the mark, which is still current and
    // found by its address.
    dopoModificaPiano(indiceMarcaCorrente(), 0);
}

void CommessaGUI::onDuplicaGiunto() {
    fuoco();
    Marca* marca = piano->marcaCorrente();
    Giunto* sorgente = piano->giuntoCorrente();
    if (!commessa || marca == nullptr || sorgente == nullptr || !pianoModificabile()) return mostraMessaggi();
    auto* copia = new Giunto(marca->giunti.get());
    copia->copiaDa(*sorgente, true);
    marca->giunti->aggiungi(copia);
    // The copy was appended to the mark's joints, so it is the mark's last one, wherever its
    // source stands.
    dopoModificaPiano(indiceUltimoGiuntoCorrente(), 2);
}
