#pragma once
// The WPQR editor: a child window of the WPQR list window that shows the
// WPQR chosen there. Above, the general page (name, issue date, the
// certificate and the drawing); below, two pages behind a tab sheet: joint
// and technique "TECNICA_pWPS" and passes "PASSATE_pWPS".
//
// Every edit goes straight into the WPQR in memory and marks the WPQR list
// unsaved; saving is the list window's business. A handler that changed the
// WPQR ends with the same tail: the refill (aggiorna), the list marked
// unsaved, the queued messages shown. The passes page refills only itself
// after a pass is added, replaced, deleted or put under edit, so the rest of
// the editor keeps what it shows. A number box whose input is refused shows
// its message, changes nothing and shows the stored value again.
//
// Two refreshes: mostra() rebuilds every widget for the WPQR shown (and
// opens the joint and technique page), aggiorna() writes the WPQR into the
// existing widgets and keeps the page in front. Positions are fixed pixels
// computed from the client size at each rebuild (decisioniWPQR.h holds the
// tables).
//
// The WPQR shown is set only by the list window (impostaWpqr). Every
// mostra() ends the editing of a pass, so nothing of one WPQR can reach
// another.
//
// Where the code lies: the frame in WPQRGUI.cpp, the general page in
// WPQRGUIGenerale.cpp, the pages in WPQRGUITecnica.cpp and
// WPQRGUIPassate.cpp.

#include "gui/procedure/decisioniWPQR.h"
#include "platform/ui/Finestra.h"

#include <memory>
#include <string>
#include <vector>

class ListaWpqrGUI;
class Passata;
class RigaPassate;
class WPQR;

namespace ui {
class SchedaTab;
}  // namespace ui

class WPQRGUI : public ui::Finestra {
public:
    explicit WPQRGUI(ListaWpqrGUI* finestraLista);
    ~WPQRGUI() override;

    // ---- The frame ----
    WPQR* getWpqr() const { return wpqr; }
    // Called by the list window only.
    void impostaWpqr(WPQR* nuova) { wpqr = nuova; }
    // Rebuilds and fills every widget for the WPQR shown (none: built
    // empty); opens "TECNICA_pWPS" and ends the editing of a pass. The
    // window's visibility is the list window's: ui::Widget::mostra.
    void mostra();
    // Fills the widgets from the WPQR (nothing without one).
    void aggiorna();
    bool schedaInCambio(int nuova);
    void schedaCambiata();
    // Places the areas in the client area as it is now, and the widgets in
    // them when they exist (also when the editor changes size); rebuilds
    // nothing and keeps the page in front.
    void disponiAree();
    void disponi();

    // The pass under edit on the passes page (a pass of the WPQR shown, or
    // null).
    Passata* getPassataInModifica() const { return passataInModifica; }

    // ---- General page (WPQRGUIGenerale.cpp) ----
    void creaPaginaGenerale();
    void disponiGenerale();
    void onNome();
    void onDataRilascio();
    void onCaricaCertificato();
    void onVediCertificato();
    void onCaricaDisegno();
    void onVediDisegno();

    // ---- Joint and technique page (WPQRGUITecnica.cpp) ----
    void creaPaginaTecnica();
    void disponiPaginaTecnica();
    void onTipoGiunto();
    void onDettaglio();
    void onPosizione();
    void onPerTuttePosizioni();
    void onForma(int lato);
    void onMaterialeBase(int lato);
    // A number box left (WidgetTecnicaWpqr number): throat, angle,
    // thicknesses, diameters.
    void onNumeroTecnica(int widget);
    // A technique text box left (WidgetTecnicaWpqr number).
    void onTestoTecnica(int widget);

    // ---- Passes page (WPQRGUIPassate.cpp) ----
    void creaPaginaPassate();
    void disponiPaginaPassate();
    void riempiPassate();
    void onSingolaMultipla();
    void onAggiungiPassata();
    void onEliminaPassata(int riga);
    void onModificaPassata(int riga);

    // ---- The widgets ----
    ui::Finestra* paginaGenerale = nullptr;
    ui::Finestra* paginaTecnica = nullptr;
    ui::Finestra* paginaPassate = nullptr;
    ui::SchedaTab* schede = nullptr;
    // By the numbers of decisioniWPQR.h (empty before the first mostra()).
    std::vector<ui::Widget*> generale;
    std::vector<ui::Widget*> tecnica;
    std::vector<ui::Widget*> passate;  // the page's own; the entry row apart
    std::unique_ptr<RigaPassate> rigaPassate;
    template <typename W>
    W* widget(const std::vector<ui::Widget*>& pagina, int numero) const {
        return static_cast<W*>(pagina.at(static_cast<std::size_t>(numero)));
    }

    ListaWpqrGUI* getFinestraLista() const { return finestraLista; }

private:
    void aggiornaGenerale(const StatoWpqr& s);
    void aggiornaTecnica(const StatoWpqr& s);
    SelezioniWpqr selezioniAttuali() const;
    // The handler tail: refill, list unsaved, messages shown.
    void fineModifica();
    void segnaNonSalvata();
    void mostraMessaggi();
    void errore(const std::string& chiave, const std::string& titolo);
    // A load of the certificate or the drawing: the outcome's message.
    void esitoCaricamento(EsitoAllegato esito, const std::string& chiaveNomeEsistente);
    // Opens an attachment of the WPQR's folder, or says it is missing.
    void vediAllegato(const std::string& nome, const std::string& chiaveMancante);

    WPQR* wpqr = nullptr;
    Passata* passataInModifica = nullptr;
    ListaWpqrGUI* finestraLista = nullptr;
};
