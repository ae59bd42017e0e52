#pragma once
// The WPS editor: a child window of the WPS list window that shows the WPS
// chosen there. Above, the general area (name, dates, revision, drawing,
// preliminary flag, supporting WPQR); below, three pages behind a tab
// sheet: technique "TECNICA", passes "PASSATE" and NDT plan "PIANI_CND".
//
// Every edit goes straight into the WPS in memory and marks the WPS list
// unsaved; saving is the list window's business. A handler that changed the
// WPS ends with the same tail: the refill (aggiorna), the list marked
// unsaved, the queued messages shown. A box whose input is refused shows
// its message, changes nothing and shows the stored value again.
//
// Two refreshes: mostra() rebuilds every widget for the WPS shown (and
// opens the technique page), aggiorna() writes the WPS into the existing
// widgets and keeps the page in front. Positions are fixed pixels computed
// from the client size at each rebuild (decisioniWPS.h holds the tables).
//
// A save of the WPQR list fills the general area again at once, so the
// supporting-WPQR grid, whose row a pick reads, offers the WPQRs as saved.
//
// The WPS shown is set only by the list window (impostaWps). Showing
// another WPS, or none, ends the editing of a pass and closes the materials
// pop-up, so nothing of one WPS can reach another.
//
// Where the code lies: the frame in WPSGUI.cpp, the general area in
// WPSGUIGenerale.cpp, the pages in WPSGUITecnica.cpp, WPSGUIPassate.cpp and
// WPSGUIPianiCND.cpp.

#include "core/AvvisiRegistri.h"
#include "gui/procedure/decisioniWPS.h"
#include "platform/ui/Finestra.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class ListaWPSGUI;
class Passata;
class RigaPassate;
class WPS;

namespace ui {
class CasellaSpunta;
class CasellaTesto;
class CasellaTestoMultiriga;
class ElencoDiscesa;
class Etichetta;
class Griglia;
class Pulsante;
class SchedaTab;
}  // namespace ui

class WPSGUI : public ui::Finestra {
public:
    explicit WPSGUI(ListaWPSGUI* proprietario);
    ~WPSGUI() override;

    // ---- The frame ----
    WPS* getWps() const { return wps; }
    // Called by the list window only; another WPS (or none) ends the pass
    // under edit and closes the materials pop-up.
    void impostaWps(WPS* nuova);
    // Rebuilds and fills every widget for the WPS shown; opens "TECNICA".
    // The window's visibility is the list window's: ui::Widget::mostra.
    void mostra();
    // Fills the widgets from the WPS (nothing without one).
    void aggiorna();
    bool paginaInCambio(int nuova);
    void cambioPagina();
    void creaWidget();
    void disponiWidget();
    // Places the areas in the client area as it is now, and the widgets in
    // them when they exist (also when the editor changes size); rebuilds
    // nothing and keeps the page in front.
    void disponiAree();
    void aggiornaPassate();

    // The pass under edit on the passes page (a pass of the WPS shown, or
    // null).
    Passata* getPassataCorrente() const { return passataCorrente; }

    // ---- General area (WPSGUIGenerale.cpp) ----
    void creaGenerale();
    void disponiGenerale();
    void aggiornaGenerale();
    void onNome();
    void onDataRilascio();
    void onDataRevisione();
    void onNumRevisione();
    void onCaricaDisegno();
    void onVediDisegno();
    void onPreliminare();
    void onSceltaWpqr();

    // ---- Technique page (WPSGUITecnica.cpp) ----
    void creaTecnica();
    void disponiTecnica();
    void aggiornaTecnica();
    void aggiornaMateriali();
    void onTipoGiunto();
    void onDettaglio();
    void onPosizione();
    void onForma(int lato);
    // A range or angle box left with its text (WidgetTecnica number).
    void onNumeroTecnica(int widget);
    // A text box of the technique values left (WidgetTecnica number).
    void onTestoTecnica(int widget);
    // The base-material pop-up of side 1 or 2.
    void onMateriali(int lato);
    void creaFinestraMateriali(int lato);
    void impaginaFinestraMateriali();
    void riempiFinestraMateriali(int lato);
    void onConfermaMateriali(int lato);
    void chiudiFinestraMateriali();

    // ---- Passes page (WPSGUIPassate.cpp) ----
    void creaPassate();
    void disponiPassate();
    void onDescrizione();
    bool onTastoDescrizione(int codice);
    void onSingolaMultipla();
    void onAggiungiPassata();
    void onEliminaPassata(int riga);
    void onModificaPassata(int riga);

    // ---- NDT plan page (WPSGUIPianiCND.cpp) ----
    void creaPianiCND();
    void disponiPianiCND();
    void aggiornaPianiCND();
    void onAggiungiControllo(int classe);
    bool onEliminaControllo(int classe, int codice);

    // ---- The widgets ----
    ui::Finestra* finestraGenerale = nullptr;
    ui::Finestra* paginaTecnica = nullptr;
    ui::Finestra* paginaPassate = nullptr;
    ui::Finestra* paginaPianiCND = nullptr;
    ui::SchedaTab* selettorePagine = nullptr;
    // By the numbers of decisioniWPS.h (null before the first mostra()).
    std::vector<ui::Widget*> generale;
    std::vector<ui::Widget*> tecnica;
    std::vector<ui::Widget*> passate;  // the page's own; the entry row apart
    std::vector<ui::Widget*> pianiCND;
    std::unique_ptr<RigaPassate> rigaPassate;
    template <typename W>
    W* widget(const std::vector<ui::Widget*>& pagina, int numero) const {
        return static_cast<W*>(pagina.at(static_cast<std::size_t>(numero)));
    }
    // The materials pop-up while it is open, with its list and OK button.
    ui::Finestra* finestraMateriali = nullptr;
    ui::Griglia* listaMateriali = nullptr;
    ui::Pulsante* okMateriali = nullptr;

    ListaWPSGUI* getListaWPSGUI() const { return listaWPSGUI; }

private:
    // The handler tail: refill, list unsaved, messages shown.
    void fineModifica();
    // A date box left: unchanged does nothing, a refused text shows its
    // message, a good one is stored.
    void onData(int casella, std::time_t (WPS::*leggi)() const, void (WPS::*scrivi)(std::time_t));
    void segnaNonSalvata();
    void mostraMessaggi();
    void errore(const std::string& chiave, const std::string& titolo);

    WPS* wps = nullptr;
    Passata* passataCorrente = nullptr;
    ListaWPSGUI* listaWPSGUI = nullptr;
    // What the open pop-up was opened for: OK acts on nothing else.
    WPS* wpsMateriali = nullptr;
    int latoMateriali = 0;
    std::vector<std::string> idMateriali;
    // The supporting-WPQR grid offers the WPQRs as saved.
    AvvisiRegistri::Ascolto ascoltoWpqr_;
};
