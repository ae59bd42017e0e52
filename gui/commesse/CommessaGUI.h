#pragma once
// The job window, page "Commesse" of the main window: one job at a time,
// the open job, on eight pages chosen with a tab strip, under a toolbar of
// fourteen buttons (open, save, create, delete the job; add, delete,
// duplicate a mark, a position, a joint; a non-conformity for the job).
//
// The window owns the open job. It is rebuilt only by ricostruisci(),
// which closes the eight page panes and makes them anew, with their
// widgets, placed for the window's size at that moment and filled from the
// job; nothing is laid out again when the window changes size. A rebuild
// destroys every widget of the panes, so no handler of such a widget may
// start one: rebuilds come from the toolbar, the cover and other windows.
//
// What other registers hold (suppliers, base materials, WPS and WPQR,
// NCs, employees) the pages show as saved: when one of them saves or
// deletes (core/AvvisiRegistri.h), every page shows it again in place
// (mostraRegistri), keeping what the user prepared and typed in the edit
// rows. A page that shows what another page changes is filled again when
// it is shown (cambioPagina).
//
// The pages plug in here: each pane's creaPagina... makes its widgets on
// its pane window (finestraPannello(p)) and registers every widget that the
// layout places or the job state enables under its key (registra; keys in
// gui/commesse/decisioniCommessa.h); riempiPagina... fills them from the
// open job. The layout and the enabling by state then find them by key.

#include "core/AvvisiRegistri.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/comune/aperturaDocumenti.h"
#include "jobs/registriSaldatura.h"
#include "gui/commesse/registriCommessa.h"
#include "gui/comune/VociConId.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Finestra.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Commessa;
class CommessaRiesameGUI;
class Controllo;
class Dipendente;
class Marca;
class CopertinaCommessaGUI;
class FinestraTotale;
class Giunto;
class NC;
class PianoCommessaGUI;
class Posizione;

namespace ui {
class BarraStrumenti;
class CasellaTesto;
class ElencoDiscesa;
class Etichetta;
class Griglia;
class Pulsante;
class Riquadro;
class SchedaTab;
}  // namespace ui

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
    // Deletes the job with this Id by `elimina` (the job list's delete,
    // which answers whether the job went). When it is the open one, its
    // unsaved changes to the WPS counters are dropped first (the deletion
    // rolls the saved joints back from them); a deletion that does not
    // stand leaves it open as it was, its edits and the counters with them.
    // True when the job was deleted; the caller then closes it.
    bool eliminaCommessa(const std::string& id, const std::function<bool()>& elimina);
    // After the job with this Id was deleted from the archive: when it is
    // the open one, it is closed without the save question and its unsaved
    // changes to the WPS counters are dropped. True when it was open.
    bool chiudiSeAperta(const std::string& id);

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
    // The same for the widgets of one pane only.
    void abilitaPerStato(PannelloCommessa pannello);

    // The pane windows, by pane; the widgets on them, by key. A widget is
    // registered by its page's creaPagina...; registrations end with the
    // rebuild that closes its pane.
    ui::Finestra* finestraPannello(PannelloCommessa pannello) const;
    void registra(PannelloCommessa pannello, const std::string& chiave, ui::Widget* widget);
    // Registers each widget under its key and gives it the pages' normal font.
    void registra(PannelloCommessa pannello, std::initializer_list<std::pair<const char*, ui::Widget*>> posti);
    std::vector<ui::Widget*> widgetRegistrati(PannelloCommessa pannello, const std::string& chiave) const;

    // Toolbar handlers, by button: 0, 1, 2, 3, 13.
    void onApri();
    void onSalva();
    void onNuova();
    void onElimina();
    void onAggiungiNC();
    // The forms page's review button: the review window rebuilt, filled and
    // shown (nothing without a job).
    void onApriRiesame();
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
    PianoCommessaGUI* piano = nullptr;
    CopertinaCommessaGUI* copertina = nullptr;
    CommessaRiesameGUI* riesame = nullptr;
    FinestraTotale* finestraTotale;

    // ---- Page 1 (forms, documents, NCs) and the job's attached files ----

    // Forms pane: each button prints its document through the job's report
    // road, which opens the file only once it was written.
    void onStampaPrelavorazioniVuoto();
    void onStampaPianoSaldaturaVuoto();
    void onStampaPianoControlliVuoto();
    void onStampaRiesame();
    void onStampaMarcaturaCE();
    void onStampaDichiarazione();
    void onStampaPianoSaldatura();
    void onStampaPianoControlli();
    void onStampaRiassunto();
    void onStampaReportNC();

    // Choosing a file ("CARICA"), adding it ("+"), the compiled registers
    // ("Carica", "VEDI") and the keys of the list grids (Delete, V), one per
    // area; the key handlers answer whether they handled the key.
    void onCaricaDocumento();
    void onAggiungiDocumento();
    bool onTastoDocumenti(ui::Griglia* griglia, int codice);
    void onCaricaCertificatoColata();
    void onAggiungiCertificatoColata();
    bool onTastoCertificatiColata(ui::Griglia* griglia, int codice);
    void onCaricaCertificatoTrattamento();
    void onAggiungiCertificatoTrattamento();
    bool onTastoCertificatiTrattamenti(ui::Griglia* griglia, int codice);
    void onCaricaVerbaleCND();
    void onAggiungiVerbaleCND();
    bool onTastoVerbaliCND(ui::Griglia* griglia, int codice);
    void onCaricaRegistroPos();
    void onVediRegistroPos();
    void onCaricaRegistroGS();
    void onVediRegistroGS();
    void onCaricaRegistroCND();
    void onVediRegistroCND();
    // NC pane: V opens the row's NC in the NC editor.
    bool onTastoNC(ui::Griglia* griglia, int codice);

    // Opens an attached file: the desktop's viewer unless replaced (tests).
    std::function<void(const std::string& percorso)> apriFile = [](const std::string& percorso) {
        apriDocumentoOSpiega(percorso, false);
    };

    // Widgets of page 1, made anew by every rebuild.
    ui::Riquadro* riquadroModuliBianchi = nullptr;
    ui::Riquadro* riquadroModuliCompilati = nullptr;
    ui::Pulsante* pulsanteRiesameBianco = nullptr;
    ui::Pulsante* pulsantePrelavorazioniVuoto = nullptr;
    ui::Pulsante* pulsantePianoSaldaturaVuoto = nullptr;
    ui::Pulsante* pulsantePianoControlliVuoto = nullptr;
    ui::Pulsante* pulsanteRiesame = nullptr;
    ui::Pulsante* pulsanteMarcaturaCE = nullptr;
    ui::Pulsante* pulsanteDichiarazione = nullptr;
    ui::Pulsante* pulsantePianoSaldatura = nullptr;
    ui::Pulsante* pulsantePianoControlli = nullptr;
    ui::Pulsante* pulsanteRiassunto = nullptr;
    ui::Pulsante* pulsanteReportNC = nullptr;
    ui::Pulsante* pulsanteCaricaDocumento = nullptr;
    ui::Etichetta* etichettaDocumento = nullptr;
    ui::ElencoDiscesa* sceltaTipoDocumento = nullptr;
    ui::Pulsante* pulsanteAggiungiDocumento = nullptr;
    ui::Griglia* grigliaDocumenti = nullptr;
    ui::Griglia* grigliaNC = nullptr;
    // The Id of each NC row's non-conformity.
    std::vector<std::string> idNCRighe;
    // The chosen-file labels and "CARICA" buttons of pages 3, 6 and 7 and
    // the compiled-register labels of pages 3, 4 and 5, set by those pages'
    // builders; null while a page has none.
    ui::Etichetta* etichettaCertColata = nullptr;
    ui::Etichetta* etichettaCertTrattamento = nullptr;
    ui::Etichetta* etichettaVerbaleCND = nullptr;
    ui::Pulsante* pulsanteCaricaCertColata = nullptr;
    ui::Pulsante* pulsanteCaricaCertTrattamento = nullptr;
    ui::Pulsante* pulsanteCaricaVerbaleCND = nullptr;
    ui::Etichetta* etichettaRegPos = nullptr;
    ui::Etichetta* etichettaRegGS = nullptr;
    ui::Etichetta* etichettaRegCND = nullptr;

    // ---- Pages 4 to 6: welded joints, visual controls, NDT reports and controls ----

    // Each page's fill from the open job (also after its own changes).
    void riempiPaginaRegistroGiunti();
    void riempiPaginaControlliVT();
    void riempiPaginaControlliCND();
    // Pages 4 and 5 shown: their rows filled again (the plan renames joints
    // and changes their WPS without a rebuild), the preparation and the
    // edit row kept for the prepared joints the job still holds.
    void paginaRegistroGiuntiMostrata();
    void paginaControlliVTMostrata();
    // Page 4. Delete on the grid prepares the selected joints
    // (selezioneGiunti) and presets the edit row; "+" writes it into them.
    void riempiScelteGiunti();
    bool onTastoGiunti(ui::Griglia* griglia, int codice);
    void onRegistraGiunti();
    // Page 5, the same two steps over the welded joints only
    // (selezioneControlliVT).
    bool onTastoControlliVT(ui::Griglia* griglia, int codice);
    void onRegistraControlliVT();
    void onSceltaEsitoVT();
    // Page 6: one control on one chosen joint; Delete removes a row's control.
    void onSceltaMarcaCND();
    void onSceltaGiuntoCND();
    void onSceltaMetodoCND();
    void onSceltaEsitoCND();
    void onRegistraControlloCND();
    bool onTastoControlliCND(ui::Griglia* griglia, int codice);

    ui::CasellaTesto* casellaGiuntoGS = nullptr;
    ui::ElencoDiscesa* sceltaSaldatoreGS = nullptr;
    ui::CasellaTesto* casellaDataGS = nullptr;
    ui::ElencoDiscesa* sceltaLottoGS = nullptr;
    ui::CasellaTesto* casellaNotaGS = nullptr;
    ui::Pulsante* pulsanteRegistraGS = nullptr;
    ui::Griglia* grigliaGiunti = nullptr;
    ui::Pulsante* pulsanteCaricaRegGS = nullptr;
    ui::Pulsante* pulsanteVediRegGS = nullptr;

    ui::CasellaTesto* casellaGiuntoVT = nullptr;
    ui::CasellaTesto* casellaWpsVT = nullptr;
    ui::CasellaTesto* casellaTipoVT = nullptr;
    ui::ElencoDiscesa* sceltaControlloreVT = nullptr;
    ui::CasellaTesto* casellaDataVT = nullptr;
    ui::ElencoDiscesa* sceltaEsitoVT = nullptr;
    ui::CasellaTesto* casellaNotaVT = nullptr;
    ui::CasellaTesto* casellaDataRipVT = nullptr;
    ui::ElencoDiscesa* sceltaEsitoRipVT = nullptr;
    ui::Pulsante* pulsanteRegistraVT = nullptr;
    ui::Griglia* grigliaControlliVT = nullptr;
    ui::Pulsante* pulsanteCaricaRegCND = nullptr;
    ui::Pulsante* pulsanteVediRegCND = nullptr;

    ui::Pulsante* pulsanteAggiungiVerbaleCND = nullptr;
    ui::Griglia* grigliaVerbaliCND = nullptr;
    ui::ElencoDiscesa* sceltaMarcaCND = nullptr;
    ui::ElencoDiscesa* sceltaGiuntoCND = nullptr;
    ui::CasellaTesto* casellaWpsCND = nullptr;
    ui::ElencoDiscesa* sceltaMetodoCND = nullptr;
    ui::ElencoDiscesa* sceltaControlloreCND = nullptr;
    ui::CasellaTesto* casellaDataCND = nullptr;
    ui::ElencoDiscesa* sceltaEsitoCND = nullptr;
    ui::CasellaTesto* casellaNotaCND = nullptr;
    ui::ElencoDiscesa* sceltaVerbaleCND = nullptr;
    ui::CasellaTesto* casellaDataRipCND = nullptr;
    ui::ElencoDiscesa* sceltaEsitoRipCND = nullptr;
    ui::ElencoDiscesa* sceltaVerbaleRipCND = nullptr;
    ui::Pulsante* pulsanteRegistraCND = nullptr;
    ui::Griglia* grigliaControlliCND = nullptr;

    // What each row and each choice item stands for, filled with them: the
    // joint of each row of pages 4 and 5, the employee of each person item,
    // the mark and joint items of page 6 and each NDT row's control.
    std::vector<Giunto*> giuntiRigheGS;
    std::vector<Giunto*> giuntiRigheVT;
    std::vector<Dipendente*> saldatoriSceltaGS;
    std::vector<Dipendente*> controlloriSceltaVT;
    std::vector<Dipendente*> controlloriSceltaCND;
    std::vector<Marca*> marcheSceltaCND;
    std::vector<Giunto*> giuntiSceltaCND;
    std::vector<RigaControlloCND> righeCND;

    // ---- Pages 3 and 7: heat certificates and the positions register, treatment
    // certificates and the marks' treatments register ----

    // Fill the pages from the open job (also after a change of their files).
    void riempiPaginaCertColata();
    void riempiPaginaTrattamenti();
    // Position grid: Delete prepares the selected positions (refused, as
    // any key, in states 0 and 3); the edit row's lists; "+" writes it.
    bool onTastoPosizioni(int codice);
    void riempiSceltePosizioni();
    void onSceltaTipoFornitura();
    void onSceltaMaterialeBase();
    void onRegistraPosizioni();
    // The same on the treatment grid.
    bool onTastoTrattamenti(int codice);
    void onRegistraTrattamenti();
    // Page 7 shown: filled again and its preparation dropped, as the mark
    // editor adds and removes treatments without a rebuild.
    void paginaTrattamentiMostrata();
    // Page 3 shown: the position rows filled again, the preparation and the
    // edit row kept for the prepared positions the job still holds.
    void paginaCertColataMostrata();

    ui::Griglia* grigliaCertColata = nullptr;
    ui::Pulsante* pulsanteAggiungiCertColata = nullptr;
    ui::CasellaTesto* casellaPosizioniScelte = nullptr;
    ui::ElencoDiscesa* sceltaTipoFornitura = nullptr;
    ui::ElencoDiscesa* sceltaFornitorePosizioni = nullptr;
    ui::ElencoDiscesa* sceltaMaterialeBase = nullptr;
    ui::CasellaTesto* casellaDdt = nullptr;
    ui::ElencoDiscesa* sceltaLotto = nullptr;
    ui::ElencoDiscesa* sceltaCertColata = nullptr;
    ui::Pulsante* pulsanteRegistraPosizioni = nullptr;
    ui::Griglia* grigliaPosizioni = nullptr;
    ui::Pulsante* pulsanteCaricaRegPos = nullptr;
    ui::Pulsante* pulsanteVediRegPos = nullptr;
    // What each item of the supplier, material and lot lists stands for
    // (a lot by its code).
    VociConId fornitoriPosizioni;
    VociConId materialiScelta;
    VociConId lottiScelta;

    ui::Griglia* grigliaCertTrattamenti = nullptr;
    ui::Pulsante* pulsanteAggiungiCertTrattamento = nullptr;
    ui::CasellaTesto* casellaMarcaTrattamento = nullptr;
    ui::CasellaTesto* casellaNomeTrattamento = nullptr;
    ui::CasellaTesto* casellaDataTrattamento = nullptr;
    ui::CasellaTesto* casellaEsitoTrattamento = nullptr;
    ui::ElencoDiscesa* sceltaFornitoreTrattamento = nullptr;
    ui::ElencoDiscesa* sceltaCertTrattamento = nullptr;
    ui::Pulsante* pulsanteRegistraTrattamenti = nullptr;
    ui::Griglia* grigliaTrattamenti = nullptr;
    VociConId fornitoriTrattamenti;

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

    void creaPannelli();
    void chiudiPannelli();
    void disponiPannello(PannelloCommessa pannello);
    // The job, or none, becomes the open one; the window is rebuilt on the
    // cover page. The job it replaces is freed only after the rebuild.
    void apri(std::unique_ptr<Commessa> nuova);
    // Drops the open job's unsaved changes to the WPS counters.
    void scartaModifiche();
    StatoToolbarCommessa statoToolbar() const;
    // The plan's current mark: its index in the job's list (-1 when none) and
    // the flat index of its last joint.
    int indiceMarcaCorrente() const;
    int indiceUltimoGiuntoCorrente() const;
    // The plan's delete question on `chiave` and the item's name: Yes?
    bool confermaEliminazione(const std::string& chiave, const std::string& nome);
    // Steps 4 to 7 of every plan button: rebuild, open, unsaved, messages.
    void dopoModificaPiano(int indice, int tipo);
    void mostraMessaggi();

    // The file operations shared by the areas (CommessaGUIFile.cpp).
    struct AreaFile;
    static const AreaFile areaDocumenti, areaCertColata, areaCertTrattamento, areaVerbaliCND;
    struct AreaRegistro;
    static const AreaRegistro registroPos, registroGS, registroCND;
    void scegliFile(const AreaFile& area);
    void aggiungiFile(const AreaFile& area);
    bool tastoLista(const AreaFile& area, ui::Griglia* griglia, int codice);
    void caricaRegistro(const AreaRegistro& registro);
    void vediRegistro(const AreaRegistro& registro);
    void eliminaVoce(const AreaFile& area, int riga);
    void apriVoce(const AreaFile& area, const std::string& voce);
    // A page's row of attached files: its title, "CARICA", the chosen file's
    // label, "+", the grid of the files (number, name) and the keys' hint,
    // each registered under its layout key with the page's font.
    struct RigaFile {
        ui::Pulsante* carica;
        ui::Etichetta* file;
        ui::Pulsante* aggiungi;
        ui::Griglia* griglia;
    };
    RigaFile creaRigaFile(PannelloCommessa pannello, const std::string& titolo, const std::string& colonna,
                          int larghezza, void (CommessaGUI::*carica)(), void (CommessaGUI::*aggiungi)(),
                          bool (CommessaGUI::*tasto)(ui::Griglia*, int));
    // A page's row of its compiled register: its title, "Carica", the
    // register file's label and "VEDI", registered as above.
    struct RigaRegistro {
        ui::Pulsante* carica;
        ui::Etichetta* file;
        ui::Pulsante* vedi;
    };
    RigaRegistro creaRigaRegistro(PannelloCommessa pannello, const std::string& titolo,
                                  void (CommessaGUI::*carica)(), void (CommessaGUI::*vedi)());
    // False, with the refusal shown, when the job's state disables the
    // widget of that key.
    bool consentitoDalloStato(PannelloCommessa pannello, const std::string& chiave);
    // Forgets the page widgets of a closed pane.
    void dimenticaWidgetPagine();
    // The same for pages 4 to 6, with what their rows and items stand for.
    void dimenticaWidgetRegistri();
    // Pages 4 to 6: the error queued with the title "Errore".
    void accodaErroreRegistro(const std::string& testo);
    // Whether the job's state lets a register grid of pages 3 to 7 take a
    // key (not in states 0 and 3); refused with its message.
    bool registroModificabile();
    // Whether the job's state lets the toolbar add, delete or duplicate its
    // marks, positions and joints (not while archived); refused with its
    // message.
    bool pianoModificabile();
    // A person choice and the employee of each of its items: filled with
    // the employees' display names; the item of an employee selected, the
    // employee appended first when `aggiungi` and not listed (no selection
    // for none); the chosen item's employee, null for none.
    static void riempiSceltaPersone(ui::ElencoDiscesa* scelta, std::vector<Dipendente*>& voci,
                                    std::vector<Dipendente*> persone);
    static void selezionaPersona(ui::ElencoDiscesa* scelta, std::vector<Dipendente*>& voci, Dipendente* persona,
                                 bool aggiungi);
    static Dipendente* personaScelta(const ui::ElencoDiscesa* scelta, const std::vector<Dipendente*>& voci);
    // The employees qualified as inspectors for the NDT method (0 VT to 5
    // MT), as the company list gives them.
    std::vector<Dipendente*> controlloriPerMetodo(int metodo) const;
    // An inspector choice filled with them; true when it offers someone.
    bool riempiControllori(ui::ElencoDiscesa* scelta, std::vector<Dipendente*>& voci, int metodo);
    // Why nobody can be chosen for the method, queued as a warning.
    void avvisaSenzaControllori(int metodo);
    void dimenticaWidgetRegistriPosizioniTrattamenti();
    // The rows of the position, welded-joint, visual-control, NDT and
    // treatment grids (and the register file's label), the edit rows left
    // as they are.
    void riempiRighePosizioni();
    void riempiRigheRegistroGiunti();
    void riempiRigheControlliVT();
    void riempiRigheControlliCND();
    void riempiRigheTrattamenti();
    // The grid shows `righe`: with as many rows as it has, the cells change
    // in place and the rows selected stay selected; else the rows anew.
    static void mostraRighe(ui::Griglia* griglia, std::vector<std::vector<std::string>> righe);
    // A supplier choice filled with the live suppliers, `voci` the Id of
    // each item; the supplier chosen before stays chosen, none once deleted.
    void rinnovaFornitori(ui::ElencoDiscesa* scelta, VociConId& voci);
    // The base materials and lots offered to the prepared positions, as the
    // warehouse holds them now: the material chosen stays chosen, and then
    // its lot, none once gone.
    void rinnovaMaterialiPosizioni();
    // A person choice filled with `persone`, the person chosen before kept
    // chosen (joining the items when no longer among them).
    static void rinnovaPersone(ui::ElencoDiscesa* scelta, std::vector<Dipendente*>& voci,
                               std::vector<Dipendente*> persone);
    // Another register saved or deleted: see the comment at the top.
    void mostraRegistri();
    void erroreRegistro(const std::string& chiave);
    // The refusal of a change the job's state does not allow, shown, with
    // the states that allow it (motivoRifiutoPerStato).
    void rifiutaPerStato(const std::vector<int>& stati,
                         const std::string& chiave = "NON_SI_PUO_MODIF_DATI_COMMESSA_STATO_ATTUALE");
    void erroreFile(const std::string& chiave, const std::string& nome);
    void stampa(PannelloCommessa pannello, const std::string& chiave, const std::string& tipo);

    std::unique_ptr<Commessa> commessa;
    std::multimap<std::pair<int, std::string>, ui::Widget*> registrati_;
    // The pages show suppliers, base materials, WPS and WPQR names, NCs and
    // employees (welders, inspectors) as saved.
    AvvisiRegistri::Ascolto ascoltoRegistri_;
};
