/*
 * Runs the main window: a tab strip with nine page windows laid over it as siblings, the menu bar,
 * the auxiliary windows and the check on closing. The constructor makes the fonts, the images, the
 * message display and the strip; the menu is meant to come next and the pages last, so that they
 * measure the client area the menu bar leaves. A tab change, by click or through selezionaScheda,
 * ends in schedaCambiata, which shows the window that pagina() gives for the selected index and
 * hides the others. On closing, the unsaved state is gathered first; records are dropped and
 * auxiliary windows destroyed only once nothing stands against it or the user has answered Yes.
 */
#include "gui/FinestraTotale.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaNumeri.h"
#include "files/gestoreAggiornamenti.h"
#include "gui/FinestraCopertina.h"
#include "gui/FinestraEmergenze.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraHelp.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/ListaDocumentiGUI.h"
#include "gui/ModuliGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CommessaRiesameGUI.h"
#include "gui/commesse/FinestraTraccia.h"
#include "gui/commesse/ListaCommessaGUI.h"
#include "gui/fornitori/FornitoreGUI.h"
#include "gui/fornitori/ListaFornitoriGUI.h"
#include "gui/procedure/WpsWpqrGUI.h"
#include "gui/qualita/AzioneGUI.h"
#include "gui/qualita/ListaAzioniGUI.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/qualita/NCGUI.h"
#include "gui/report/ReportGUI.h"
#include "gui/personale/EventoFormativoGUI.h"
#include "gui/personale/ListaEventiFormativiGUI.h"
#include "gui/strumenti/ListaStrumentiGUI.h"
#include "gui/strumenti/StrumentoGUI.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "personnel/EventoFormativo.h"
#include "personnel/Organigramma.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/SchedaTab.h"

// Null until the program's start sets it. It has to be set before creaPagine(), because the
// document pages built there take their fonts through this pointer and go without them while it is
// null.
FinestraTotale* finestraPrincipale = nullptr;

namespace {

// Caption keys of the tabs, by page index.
const char* const chiaviSchede[FinestraTotale::NUMERO_PAGINE] = {
    "Copertina", "Documenti di sistema", "Procedure", "Moduli", "Commesse",
    "Registrazioni di sistema", "WPS_WPQR", "MAGAZZINO", "Report"};

}  // namespace

FinestraTotale::FinestraTotale(classTotale* totale)
    : ui::Finestra(nullptr, ui::Finestra::Tipo::Principale), totale_(totale) {
    // A false from the handler keeps the window open.
    onChiusura([this] { return controllaChiusura(); });
    centraSulDesktop(1024, 768);

    // The fonts and the toolbar strip are made before any child window, since the children read
    // them from here.
    fontNormale = ui::Font("Tahoma", 13, 5, 1);
    fontGrande = ui::Font("Tahoma", 18, 8, 2);
    fontMedio = ui::Font("Tahoma", 16, 6, 5);
    fontPiccolo = ui::Font("Tahoma", 11, 4, 1);

    // The images are kept in one folder for each Windows version number: a version 10 would read
    // from <program>/img/10.
    const std::string cartellaImmagini = totale_->percorsoProgramma + "/img/" +
                                         interoInStringa(classTotale::versioneWindows());
    bitmapToolbar = ui::Bitmap::daFile(cartellaImmagini + "/toolbar.bmp");
    impostaIcona(ui::Bitmap::daFile(cartellaImmagini + "/icona.bmp"));

    impostaTesto(totale_->gestoreLingua->traduci("Ferrolan"));

    gestoreMessaggi_ = std::make_unique<FinestraGestoreMessaggi>(this);

    schede_ = new ui::SchedaTab(this);
    schede_->impostaFont(fontNormale);
    for (const char* chiave : chiaviSchede) schede_->aggiungiScheda(totale_->gestoreLingua->traduci(chiave));
    // Two hooks on the strip: the first is asked with the new index before the change, the second
    // runs after it and switches the visible page.
    schede_->onCambioInCorso([this](int nuova) { return schedaInCambio(nuova); });
    schede_->onCambiata([this] { schedaCambiata(); });
    const ui::Rettangolo client = rettangoloClient();
    // The same sizes as in disponiPagine(), which takes over from here at each change of size.
    schede_->posiziona(0, 0, client.larghezza, client.altezza - 20);
    // The client area can change after this first layout: the window
    // manager's frame arrives once the window is on the screen, the user
    // resizes it. The strip and the pages follow it.
    onDimensione([this] { disponiPagine(); });
}

// Defaulted here and not in the header, where FinestraGestoreMessaggi is just declared: the
// unique_ptr needs the complete type to delete it.
FinestraTotale::~FinestraTotale() = default;

// ---------------------------------------------------------------- pages

void FinestraTotale::creaPagine() {
    // Nothing here is deleted by hand, because each window is a child of this one and the toolkit
    // owns it. Running this twice would leave the first set alive beside the second, with no
    // pointer to it.
    finestraTraccia = new FinestraTraccia(this);
    finestraTraccia->nascondi();
    finestraImpostazioni = new FinestraImpostazioni(this);
    finestraImpostazioni->nascondi();

    copertina = new FinestraCopertina(this);
    commessaGUI = new CommessaGUI(this);
    documentiSistemaGUI = new ListaDocumentiGUI(this, totale_->documentiSistema);
    procedureGUI = new ListaDocumentiGUI(this, totale_->procedure);
    registrazioneSistemaGUI = new RegistrazioneSistemaGUI(this);

    // Placed at once: it lays its areas out from its own size.
    const ui::Rettangolo client = rettangoloClient();
    // The same rectangle as rettangoloPagine(); a change to one has to be made in the other.
    moduliGUI = new ModuliGUI(this);
    moduliGUI->posiziona(5, 35, client.larghezza - 10, client.altezza - 60);

    listaCommessaGUI = new ListaCommessaGUI(this);
    // Placed from this window's screen rectangle, not from its client area. With this window at
    // 200,100 and 1024 by 768, the list opens at 300,200 and measures 624 by 568.
    const ui::Rettangolo esterno = rettangoloSchermo();
    listaCommessaGUI->posiziona(esterno.x + 100, esterno.y + 100, esterno.larghezza - 400,
                                esterno.altezza - 200);
    listaCommessaGUI->nascondi();
    magazzinoGUI = new MagazzinoGUI(this);
    wpsWpqrGUI = new WpsWpqrGUI(this);
    reportGUI = new ReportGUI(this);

    // Comes before the refresh because a page may size its contents from its own client area while
    // refreshing, as ListaDocumentiGUI::aggiorna does; in the other order it would measure a page
    // not yet placed.
    disponiPagine();

    aggiornaTutto();

    // The pages are siblings of the strip, laid over its page area.
    schede_->inFondo();
    // Also hides the other eight pages, which all lie on the same rectangle.
    selezionaScheda(COPERTINA);

    finestraEmergenze = new FinestraEmergenze(this);
    // The window is made even with no deadlines to show, so the pointer is valid from here until
    // the closing.
    finestraEmergenze->mostra(!totale_->emergenze.empty());
}

// Can run at any stage of the start: pages not yet made come back null from pagina() and are
// skipped, so a resize before creaPagine() moves the strip alone.
void FinestraTotale::disponiPagine() {
    const ui::Rettangolo client = rettangoloClient();
    schede_->posiziona(0, 0, client.larghezza, client.altezza - 20);
    const ui::Rettangolo r = rettangoloPagine();
    for (int n = 0; n < NUMERO_PAGINE; ++n)
        if (ui::Widget* w = pagina(n)) w->posiziona(r);
}

// The margins keep the pages inside the strip's frame, which ends 20 above the bottom of the
// client area. For a client area of 1000 by 700 the strip is 1000 by 680, while the pages span 5
// to 995 across and 35 to 675 down, which leaves 5 free at the sides and at the bottom.
ui::Rettangolo FinestraTotale::rettangoloPagine() const {
    const ui::Rettangolo client = rettangoloClient();
    return {5, 35, client.larghezza - 10, client.altezza - 60};
}

// The one place that ties a tab index to its window. A new page needs a value in the enum, a
// caption at the same position in chiaviSchede and a case here; without the case its tab would
// hide the other pages and show nothing.
ui::Widget* FinestraTotale::pagina(int n) const {
    switch (n) {
    case COPERTINA: return copertina;
    case DOCUMENTI_SISTEMA: return documentiSistemaGUI;
    case PROCEDURE: return procedureGUI;
    case MODULI: return moduliGUI;
    case COMMESSE: return commessaGUI;
    case REGISTRAZIONI_SISTEMA: return registrazioneSistemaGUI;
    case WPS_WPQR: return wpsWpqrGUI;
    case MAGAZZINO: return magazzinoGUI;
    case REPORT: return reportGUI;
    default: return nullptr;
    }
}

// Asked both by the strip before a change and by selezionaScheda, so a refusal returned here would
// hold for clicks and for calls from the code alike. As it stands, each change goes through.
bool FinestraTotale::schedaInCambio(int) { return true; }

void FinestraTotale::schedaCambiata() {
    // The index is read back from the strip, so the visible page follows what the strip really has
    // selected. With an index outside the pages, such as a negative one, the visible page stays.
    const int scelta = schede_->selezionata();
    if (scelta < 0 || scelta >= NUMERO_PAGINE) return;
    for (int n = 0; n < NUMERO_PAGINE; ++n)
        if (ui::Widget* w = pagina(n)) w->mostra(n == scelta);
}

void FinestraTotale::selezionaScheda(int n) {
    if (!schedaInCambio(n)) return;
    schede_->seleziona(n);
    // Called directly so that the page is switched whether or not seleziona() runs the strip's own
    // handler. A second run does no harm, as it shows and hides the same windows.
    schedaCambiata();
}

// The pointers are used unchecked, so this may run only between creaPagine() and the closing,
// which sets listaCommessaGUI to null. The job list is refreshed too, although it is an auxiliary
// window and not a page.
void FinestraTotale::aggiornaTutto() {
    commessaGUI->ricostruisci();
    documentiSistemaGUI->aggiorna();
    procedureGUI->aggiorna();
    wpsWpqrGUI->aggiorna();
    moduliGUI->aggiorna();
    reportGUI->aggiorna();
    registrazioneSistemaGUI->aggiorna();
    magazzinoGUI->aggiorna();
    listaCommessaGUI->aggiorna();
}

// ---------------------------------------------------------------- menu

void FinestraTotale::creaMenu() {
    // Attaching the bar shortens the client area, which is why the layout is done again at the
    // end.
    menu = barraMenu();

    ui::Menu* generale = menu->aggiungiSottomenu("&Menu");
    // This entry and the one under "Commesse" open the same settings window, on its page 0 and on
    // its page 1.
    generale->aggiungiVoce("Impostazioni", [this] { onImpostazioni(0); });
    generale->aggiungiVoce("Credits", [this] { mostraCredits(); });
    generale->aggiungiVoce("Manuale", [this] { mostraHelp(); });
    generale->aggiungiVoce("Help", [this] { avviaAggiornatore(); });

    ui::Menu* iso9001 = menu->aggiungiSottomenu("&ISO 9001");
    iso9001->aggiungiVoce("Impostazioni moduli", [] {});
    iso9001->aggiungiVoce("Qualifiche fornitori", [] {});

    ui::Menu* iso1090 = menu->aggiungiSottomenu("&ISO 1090");
    // \xE0 is the accented "a" as a single Latin-1 byte. The space after it ends the escape; a hex
    // digit right behind it would be read as part of the number.
    iso1090->aggiungiVoce("Tracciabilit\xE0 da etichetta CE", [this] { onTracciabilita(); });

    ui::Menu* commesse = menu->aggiungiSottomenu("&Commesse");
    commesse->aggiungiVoce("Impostazioni", [this] { onImpostazioni(1); });

    // The menu bar took its height from the client area; pages made before
    // it would hang below the window's bottom edge, and their contents were
    // laid out for the taller area.
    disponiPagine();
}

void FinestraTotale::onImpostazioni(int pagina) {
    // Null before creaPagine() and again after chiudiFinestreAusiliarie(), while the menu entry
    // can still be reached.
    if (!finestraImpostazioni) return;
    // The pending edits stay: only the page changes.
    finestraImpostazioni->mostra();
    finestraImpostazioni->inCima();
    finestraImpostazioni->selezionaScheda(pagina);
}

void FinestraTotale::mostraCredits() {
    ui::messaggio(this, "Credits", totale_->credits, ui::Pulsanti::Ok, ui::Icona::Informazione);
}

void FinestraTotale::avviaAggiornatore() {
    const ::gestoreAggiornamenti& aggiornamenti = *totale_->gestoreAggiornamenti;
    // The parameters are appended to the fixed first word and argomenti() turns the line into the
    // argument list: with "a b" it is given "nonUpdater a b".
    avviaProgrammaEsterno(aggiornamenti.percorsoUpdater(),
                          gestoreAggiornamenti::argomenti("nonUpdater " + aggiornamenti.parametri));
}

void FinestraTotale::avviaProgrammaEsterno(const std::string& programma, const std::vector<std::string>& argomenti) {
    if (os::avviaProgramma(programma, argomenti)) return;
    const gestoreLingua& lingua = *totale_->gestoreLingua;
    // Tells the two failures apart after the event: the path exists but the system did not start
    // it, or there is nothing at that path.
    const char* chiave = os::esisteNome(programma) ? "PROGRAMMA_ESTERNO_NON_AVVIATO" : "PROGRAMMA_ESTERNO_MANCANTE";
    totale_->gestoreMessaggi->aggiungiMessaggio(
        lingua.traduci(chiave) + "\n" + programma + "\n" + lingua.traduci("PROGRAMMA_ESTERNO_COSA_FARE"),
        lingua.traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
    // Shows the queue at once; otherwise the message would wait until some other action displayed
    // it.
    gestoreMessaggi_->mostraMessaggi();
}

void FinestraTotale::mostraHelp() {
    if (!finestraHelp) {
        finestraHelp = new FinestraHelp(this);
        // Unlike the other auxiliary windows, this one really closes. The pointer is cleared as it
        // does, so the next request builds a new window instead of using a destroyed one.
        finestraHelp->onChiusura([this] {
            finestraHelp = nullptr;
            return true;
        });
    }
    finestraHelp->mostra();
    finestraHelp->inCima();
}

// ---------------------------------------------------------------- closing

bool FinestraTotale::commessaNonSalvata() const {
    // With no job window or no open job the answer is false: nothing is there to lose.
    const Commessa* commessa = commessaGUI ? commessaGUI->getCommessa() : nullptr;
    return commessa && !commessa->salvata;
}

bool FinestraTotale::eventoNonSalvato() const {
    // The register windows may not exist yet; an editor that was never built holds no changes. The
    // checks for the other registers follow the same pattern.
    if (!registrazioneSistemaGUI || !registrazioneSistemaGUI->listaEventiFormativiGUI) return false;
    const EventoFormativo* evento = registrazioneSistemaGUI->listaEventiFormativiGUI->getEditor()->getEvento();
    return evento && !evento->salvato;
}

bool FinestraTotale::ncNonSalvata() const {
    if (!registrazioneSistemaGUI || !registrazioneSistemaGUI->listaNCGUI) return false;
    return registrazioneSistemaGUI->listaNCGUI->ncGUI->nonSalvato();
}

bool FinestraTotale::azioneNonSalvata() const {
    if (!registrazioneSistemaGUI || !registrazioneSistemaGUI->listaAzioniGUI) return false;
    return registrazioneSistemaGUI->listaAzioniGUI->azioneGUI->nonSalvato();
}

void FinestraTotale::apriCommessa(const std::string& idCommessa) {
    // The page is changed before the lookup, so an Id that is not found still leaves the user on
    // the job page.
    selezionaScheda(COMMESSE);
    ListaCommessa* lista = totale_->listaCommessa;
    if (lista == nullptr || commessaGUI == nullptr) return;
    // The first four characters of the Id select the year, and the search for the Id then stays
    // within it. A shorter Id is passed on as it is, since substr cuts at the end of the text.
    const int anno = lista->trovaAnno(idCommessa.substr(0, 4));
    const int indice = lista->trovaId(idCommessa, anno);
    if (indice < 0) return;
    // The job is handed over to the job window. When loading gives null, the job already open
    // there stays, and the toolbar is refreshed in either case.
    if (std::unique_ptr<Commessa> commessa = lista->caricaCommessa(anno, indice))
        commessaGUI->setCommessa(std::move(commessa));
    commessaGUI->aggiornaToolbar();
}

bool FinestraTotale::fornitoreNonSalvato() const {
    if (!registrazioneSistemaGUI || !registrazioneSistemaGUI->listaFornitoriGUI) return false;
    return registrazioneSistemaGUI->listaFornitoriGUI->editorFornitore->nonSalvato();
}

bool FinestraTotale::strumentoNonSalvato() const {
    if (!registrazioneSistemaGUI || !registrazioneSistemaGUI->listaStrumentiGUI) return false;
    return registrazioneSistemaGUI->listaStrumentiGUI->editorStrumento->nonSalvato();
}

// Each entry is present at each call, paired with true when it has unsaved changes; a list that is
// not loaded counts as saved. Nothing is changed here, so it can be called at any time.
std::vector<VoceChiusura> FinestraTotale::statoSalvataggi() const {
    const classTotale& t = *totale_;
    // In this order: the settings window's edits, the lists, the open job of
    // the job window, then the records open in the editors of the registers,
    // the supplier's and the instrument's last.
    return {
        {"CHIUS_PR_IMPOSTAZIONI_NO_SALV", finestraImpostazioni && finestraImpostazioni->nonSalvate()},
        {"CHIUS_PR_ORG_NO_SALV", t.organigramma && !t.organigramma->salvato},
        {"CHIUS_PR_WPS_NO_SALV", t.listaWPS && !t.listaWPS->salvata},
        {"CHIUS_PR_WPQR_NO_SALV", t.listaWpqr && !t.listaWpqr->salvata},
        {"CHIUS_PR_LISTA_MAT_DAPP_NO_SALV", t.listaMatApp && !t.listaMatApp->salvata},
        {"CHIUS_PR_LISTA_MAT_BASE_NO_SALV", t.listaMatBase && !t.listaMatBase->salvata},
        {"CHIUS_PR_LISTA_GAS_NO_SALV", t.listaGas && !t.listaGas->salvata},
        {"CHIUS_PR_COMMESSA_NO_SALV", commessaNonSalvata()},
        {"CHIUS_PR_NonConf_NO_SALV", ncNonSalvata()},
        {"CHIUS_PR_EvForm_NO_SALV", eventoNonSalvato()},
        {"CHIUS_PR_Azioni_NO_SALV", azioneNonSalvata()},
        {"CHIUS_PR_FORNITORI_NO_SALV", fornitoreNonSalvato()},
        {"CHIUS_PR_STRUMENTI_NO_SALV", strumentoNonSalvato()},
    };
}

bool FinestraTotale::controllaChiusura() {
    const gestoreLingua& lingua = *totale_->gestoreLingua;
    // Read before anything is closed: once the settings window is gone its entry would be false
    // and its pending edits would go unmentioned. An empty text means there is nothing to ask.
    const std::string domanda = testoDomandaChiusura(statoSalvataggi(), lingua);
    if (!domanda.empty()) {
        const ui::Risposta risposta = ui::messaggio(this, lingua.traduci("CHIUS_PR_CHIUSURA"), domanda,
                                                    ui::Pulsanti::SiNo, ui::Icona::Domanda);
        // Any answer but Yes stops here, with all records and windows still as they were.
        if (risposta != ui::Risposta::Si) return false;
    }
    // Records never saved leave nothing on disk.
    if (totale_->listaWPS) totale_->listaWPS->scartaNonSalvate();
    if (totale_->listaWpqr) totale_->listaWpqr->scartaNonSalvate();
    chiudiFinestreAusiliarie();
    return true;
}

// These windows normally hide when closed, so each needs consentiChiusura() first; without it
// chiudi() would leave it alive. The pointers are then set to null, which makes a second call
// harmless and turns later uses that check them into no-ops.
void FinestraTotale::chiudiFinestreAusiliarie() {
    if (finestraEmergenze) {
        finestraEmergenze->consentiChiusura();
        finestraEmergenze->chiudi();
        finestraEmergenze = nullptr;
    }
    if (finestraImpostazioni) {
        finestraImpostazioni->consentiChiusura();
        finestraImpostazioni->chiudi();
        finestraImpostazioni = nullptr;
    }
    if (listaCommessaGUI) {
        listaCommessaGUI->consentiChiusura();
        listaCommessaGUI->chiudi();
        listaCommessaGUI = nullptr;
    }
    // Only given leave to close; it is not closed from here and its pointer is kept.
    if (commessaGUI && commessaGUI->riesame) commessaGUI->riesame->consentiChiusura();
    if (finestraTraccia) {
        finestraTraccia->consentiChiusura();
        // The qualified name calls the base class's chiudi() and bypasses any chiudi() that
        // FinestraTraccia has of its own.
        finestraTraccia->ui::Widget::chiudi();
        finestraTraccia = nullptr;
    }
}
