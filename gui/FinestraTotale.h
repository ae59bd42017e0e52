#pragma once
// The program's one main window: nine pages behind a strip of tabs, the
// menu, the check on closing, and what every window shares (fonts, the
// toolbar image strip, the display of queued messages).

#include "gui/ControlloChiusura.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Font.h"

#include <memory>
#include <string>
#include <vector>

class classTotale;
class CommessaGUI;
class FinestraCopertina;
class FinestraEmergenze;
class FinestraGestoreMessaggi;
class FinestraHelp;
class FinestraImpostazioni;
class FinestraTraccia;
class ListaCommessaGUI;
class ListaDocumentiGUI;
class MagazzinoGUI;
class ModuliGUI;
class RegistrazioneSistemaGUI;
class ReportGUI;
class WpsWpqrGUI;

namespace ui {
class SchedaTab;
class Menu;
}  // namespace ui

class FinestraTotale : public ui::Finestra {
public:
    // The pages, by tab index.
    enum Pagina {
        COPERTINA = 0,
        DOCUMENTI_SISTEMA,
        PROCEDURE,
        MODULI,
        COMMESSE,
        REGISTRAZIONI_SISTEMA,
        WPS_WPQR,
        MAGAZZINO,
        REPORT,
        NUMERO_PAGINE
    };

    // Builds the window, the shared fonts and bitmap, the message display
    // and the tab strip; the pages come with creaPagine().
    explicit FinestraTotale(classTotale* totale);
    ~FinestraTotale() override;

    // Every page window and the hidden auxiliary windows, once; page 0 on
    // top; the urgent deadlines shown when there are any. Run after
    // creaMenu(), so the pages lay their contents out for the client area
    // the menu bar leaves.
    void creaPagine();
    // The menu bar. Its items do nothing until the pages exist. Once it is
    // attached the client area is shorter, so the tab strip (and the pages,
    // when they already exist) are placed again inside it.
    void creaMenu();

    // Shows page n (0 to 8) and hides the others.
    void selezionaScheda(int n);
    // Refreshes every page's contents (not the home page), the selected tab
    // left as it is.
    void aggiornaTutto();

    // The menu entry of the CE-label trace: the trace window, emptied.
    void onTracciabilita();
    // Opens the job `idCommessa` in the job window and its mark `idMarca` on
    // the plan page; the prefix must be "M" or "m". Queues what went wrong.
    void apriMarcaDaCodice(const std::string& prefisso, const std::string& idCommessa,
                           const std::string& idMarca);

    void mostraCredits();
    // "Help": the maker's update program, by path, when it is installed.
    void avviaAggiornatore();
    // Starts one of the maker's programs by path, never through a shell. One
    // that is not installed here, or that the system will not start, is
    // told at once, naming it and what to do.
    void avviaProgrammaEsterno(const std::string& programma, const std::vector<std::string>& argomenti);
    // The help window: opened on first request, brought forward after.
    void mostraHelp();

    // Closing handler: true lets the window close.
    bool controllaChiusura();
    // What the closing check looks at, in the order it names them.
    std::vector<VoceChiusura> statoSalvataggi() const;
    // The job open in the job window has unsaved changes.
    bool commessaNonSalvata() const;
    // The event open in the training-event editor has unsaved changes.
    bool eventoNonSalvato() const;
    // The NC, the action, the supplier, the instrument in its register's
    // editor has unsaved changes.
    bool ncNonSalvata() const;
    bool azioneNonSalvata() const;
    bool fornitoreNonSalvato() const;
    bool strumentoNonSalvato() const;

    // The job of that Id in the job window, on page 4 (the job window asks
    // about its own unsaved job first); an Id the job list does not hold
    // shows the page as it is.
    void apriCommessa(const std::string& idCommessa);
    // Destroys the auxiliary windows, which otherwise only hide on close.
    void chiudiFinestreAusiliarie();

    classTotale* getTotale() const { return totale_; }
    FinestraGestoreMessaggi* getGestoreMessaggi() const { return gestoreMessaggi_.get(); }
    ui::SchedaTab* getSchede() const { return schede_; }
    // The window shown on tab n (null outside 0 to 8).
    ui::Widget* pagina(int n) const;
    // Where the pages lie, in the client area: under the tabs, inside the
    // strip's frame.
    ui::Rettangolo rettangoloPagine() const;

    // Shared with every window of the program.
    ui::Font fontNormale;
    ui::Font fontGrande;
    ui::Font fontMedio;
    ui::Font fontPiccolo;
    ui::Bitmap bitmapToolbar;

    // Pages and auxiliary windows; the toolkit owns them (children of this
    // window).
    FinestraCopertina* copertina = nullptr;
    FinestraEmergenze* finestraEmergenze = nullptr;
    ListaCommessaGUI* listaCommessaGUI = nullptr;
    CommessaGUI* commessaGUI = nullptr;
    WpsWpqrGUI* wpsWpqrGUI = nullptr;
    ModuliGUI* moduliGUI = nullptr;
    ReportGUI* reportGUI = nullptr;
    ListaDocumentiGUI* documentiSistemaGUI = nullptr;
    MagazzinoGUI* magazzinoGUI = nullptr;
    ListaDocumentiGUI* procedureGUI = nullptr;
    RegistrazioneSistemaGUI* registrazioneSistemaGUI = nullptr;
    FinestraImpostazioni* finestraImpostazioni = nullptr;
    FinestraTraccia* finestraTraccia = nullptr;
    FinestraHelp* finestraHelp = nullptr;
    ui::Menu* menu = nullptr;

private:
    bool schedaInCambio(int nuova);
    void schedaCambiata();
    void disponiPagine();
    void onImpostazioni(int pagina);

    classTotale* totale_;
    std::unique_ptr<FinestraGestoreMessaggi> gestoreMessaggi_;
    ui::SchedaTab* schede_ = nullptr;
};

// The one main window, set by the program's start right after it is built.
extern FinestraTotale* finestraPrincipale;
