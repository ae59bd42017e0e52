#pragma once
// The job window, page "Commesse" of the main window: one job at a time,
// the open job, on eight pages chosen with a tab strip, under a toolbar of
// fourteen buttons (open, save, create, delete the job; add, delete,
// duplicate a mark, a position, a joint; a non-conformity for the job).
//
// The window owns the open job. It is refreshed only by ricostruisci(),
// which closes the eight page panes and makes them anew, with their
// widgets, placed for the window's size at that moment and filled from the
// job; nothing is laid out again when the window changes size. A rebuild
// destroys every widget of the panes, so no handler of such a widget may
// start one: rebuilds come from the toolbar, the cover and other windows.
//
// The pages plug in here: each pane's creaPagina... makes its widgets on
// its pane window (finestraPannello(p)) and registers every widget that the
// layout places or the job state enables under its key (registra; keys in
// gui/commesse/decisioniCommessa.h); riempiPagina... fills them from the
// open job. The layout and the enabling by state then find them by key.

#include "gui/commesse/decisioniCommessa.h"
#include "platform/ui/Finestra.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Commessa;
class CopertinaCommessaGUI;
class FinestraTotale;
class Giunto;
class NC;
class PaginaVuota;
class Posizione;

namespace ui {
class BarraStrumenti;
class SchedaTab;
}  // namespace ui

// One treatment row chosen in the marks treatment register: three pairs of
// an index and a text.
using SelezioneTrattamento = std::array<std::pair<int, std::string>, 3>;

class CommessaGUI : public ui::Finestra {
public:
    // Builds the selector, the plan, the eight empty panes, the cover, the
    // review window (hidden) and the toolbar; places nothing: the first
    // rebuild does. Only buttons 0 and 2 are enabled.
    explicit CommessaGUI(FinestraTotale* finestraTotale);
    ~CommessaGUI() override;

    // The open job, null when none; the window keeps it.
    Commessa* getCommessa() const { return commessa.get(); }

    // Makes `nuova` (or, null, no job) the open job, first settling the
    // unsaved changes of the open one: Yes saves it (a failed save switches
    // nothing), No drops them (the WPS counters are read again from their
    // history, a never-saved job leaves the list), Cancel switches nothing.
    // After a switch the new job's unsaved uploads are discarded
    // (svuotaTmp), the window is rebuilt on the cover page and the main
    // window shows "Commesse". Answers whether the switch happened; a job
    // not taken is freed. Shows no messages: the caller's event does.
    bool setCommessa(std::unique_ptr<Commessa> nuova);
    // Closes the open job (as setCommessa(nullptr)) and opens a new one.
    // True when the new job is open.
    bool nuovaCommessa();

    // The rebuild: selections and pending paths emptied, the plan brought up
    // to date, the panes made anew and placed, and with a job open their
    // contents created, laid out, filled and enabled by state; the toolbar
    // enabled and the current entry shown again. Asks and queues nothing.
    void ricostruisci();

    // Page selector.
    bool paginaInCambio(int nuova);
    void cambioPagina();
    void mostraPagina(int n);
    int paginaCorrente() const;

    void aggiornaToolbar();
    ui::Rettangolo rettangoloPagina() const;
    void dimensionaToolbar();

    // Page contents (only with a job open).
    void creaPagine();
    void disponiPagine();
    void riempiPagine();
    void abilitaPerStato();

    // The pane windows, by pane; the widgets on them, by key. A widget is
    // registered by its page's creaPagina...; registrations end with the
    // rebuild that closes its pane.
    ui::Finestra* finestraPannello(PannelloCommessa pannello) const;
    void registra(PannelloCommessa pannello, const std::string& chiave, ui::Widget* widget);
    std::vector<ui::Widget*> widgetRegistrati(PannelloCommessa pannello, const std::string& chiave) const;

    // Toolbar handlers, by button: 0, 1, 2, 3, 13.
    void onApri();
    void onSalva();
    void onNuova();
    void onElimina();
    void onAggiungiNC();
    // Buttons 4 to 12: the plan's editing.
    void onAggiungiMarca();
    void onEliminaMarca();
    void onDuplicaMarca();
    void onAggiungiPosizione();
    void onEliminaPosizione();
    void onDuplicaPosizione();
    void onAggiungiGiunto();
    void onEliminaGiunto();
    void onDuplicaGiunto();

    // Pending uploads and grouped selections of the pages; every rebuild
    // empties them.
    std::string percorsoDocumento;
    std::string percorsoCertColata;
    std::string percorsoCertTrattamento;
    std::string percorsoVerbaleCND;
    std::vector<Giunto*> selezioneControlliVT;
    std::vector<Posizione*> selezionePosizioni;
    std::vector<Giunto*> selezioneGiunti;
    std::vector<SelezioneTrattamento> selezioneTrattamenti;

    ui::BarraStrumenti* barraStrumenti = nullptr;
    ui::SchedaTab* selettorePagine = nullptr;
    // The panes, replaced by every rebuild.
    ui::Finestra* finestraModuli = nullptr;
    ui::Finestra* finestraNC = nullptr;
    ui::Finestra* finestraRegPosizioni = nullptr;
    ui::Finestra* finestraRegGiunti = nullptr;
    ui::Finestra* finestraDocumenti = nullptr;
    ui::Finestra* finestraControlliVT = nullptr;
    ui::Finestra* finestraControlliCND = nullptr;
    ui::Finestra* finestraRegMarche = nullptr;
    // Plan (page 2), cover (page 0) and the requirements review window,
    // shown from the forms pane.
    PaginaVuota* piano = nullptr;
    CopertinaCommessaGUI* copertina = nullptr;
    PaginaVuota* riesame = nullptr;
    FinestraTotale* finestraTotale;

    // The non-conformity last started from button 13 while the NC editor
    // has not taken it (the user kept the NC open there); null once taken.
    std::unique_ptr<NC> ncNuova;

private:
    // Each page's builder and filler (one file per page).
    void creaPaginaDocumenti();
    void creaPaginaModuli();
    void creaPaginaNC();
    void creaPaginaCertColata();
    void creaPaginaRegistroGiunti();
    void creaPaginaControlliVT();
    void creaPaginaControlliCND();
    void creaPaginaTrattamenti();
    void impostaTestoDichiarazione();
    void riempiPaginaDocumenti();
    void riempiPaginaNC();
    void riempiPaginaCertColata();
    void riempiPaginaRegistroGiunti();
    void riempiPaginaTrattamenti();
    void riempiPaginaControlliVT();
    void riempiPaginaControlliCND();

    void creaPannelli();
    void chiudiPannelli();
    void disponiPannello(PannelloCommessa pannello);
    // The job, or none, becomes the open one; the window is rebuilt on the
    // cover page. The job it replaces is freed only after the rebuild.
    void apri(std::unique_ptr<Commessa> nuova);
    // Drops the open job's unsaved changes to the WPS counters.
    void scartaModifiche();
    StatoToolbarCommessa statoToolbar() const;
    void mostraMessaggi();

    std::unique_ptr<Commessa> commessa;
    std::multimap<std::pair<int, std::string>, ui::Widget*> registrati_;
};
