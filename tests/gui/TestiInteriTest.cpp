// Every window of the program, walked as a user opens them, shows each of
// its captions whole: no label, button, check box, group box, column
// header or list item needs more room than the window gives it, with the
// fonts installed here.
//
// The walk is made offscreen and on a desktop with a window manager (the
// one CTest starts, see support/ConDesktop.h), whose frames leave the
// windows less room. It writes a picture of every window it visits when
// FERROLAN_SCHERMATE names a folder (tools/schermate.sh runs it so).
#include "support/ConDesktop.h"
#include "gui/ConFinestraTotale.h"

#include "gui/FinestraCopertina.h"
#include "gui/FinestraEmergenze.h"
#include "gui/FinestraHelp.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/ListaDocumentiGUI.h"
#include "gui/ModuliGUI.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CommessaRiesameGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/commesse/StatoCommessaGUI.h"
#include "gui/commesse/FinestraTraccia.h"
#include "gui/commesse/ListaCommessaGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/comune/ListaRecordGUI.h"
#include "gui/fornitori/ListaFornitoriGUI.h"
#include "gui/materiali/AreaLotti.h"
#include "gui/materiali/ListaGasGUI.h"
#include "gui/materiali/ListaMatAppGUI.h"
#include "gui/materiali/ListaMatBaseGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "gui/materiali/MatAppGUI.h"
#include "gui/personale/EventoFormativoGUI.h"
#include "gui/personale/ListaEventiFormativiGUI.h"
#include "gui/personale/OrganigrammaGUI.h"
#include "gui/personale/decisioniOrganigramma.h"
#include "gui/procedure/ListaWPSGUI.h"
#include "gui/procedure/ListaWpqrGUI.h"
#include "gui/procedure/WPQRGUI.h"
#include "gui/procedure/WPSGUI.h"
#include "gui/procedure/WpsWpqrGUI.h"
#include "gui/procedure/decisioniWPS.h"
#include "gui/qualita/ListaAzioniGUI.h"
#include "gui/qualita/AzioneGUI.h"
#include "gui/qualita/FinestraStorico.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/qualita/NCGUI.h"
#include "gui/report/ReportGUI.h"
#include "gui/strumenti/ListaStrumentiGUI.h"
#include "gui/strumenti/StrumentoGUI.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// The fixture starts the program with its main window shown, and giro() then walks the windows in
// the order a user could reach them. At each stop guarda() checks that the window is visible,
// collects its cut texts and, when asked, saves a picture. Cut texts become failures at the end of
// the walk, so one run names them together instead of stopping at the first. The stops build on
// each other: records added early are the ones whose editors and history windows are opened later,
// so their order matters. The same walk serves two tests, one of them on a desktop.
class TestiInteri : public prova::ConFinestraTotale {
protected:
    void SetUp() override {
        // The check comes before the base SetUp, so that without a ready desktop no program is
        // started. GTEST_SKIP returns from this method and the walk is not run.
        if (sulDesktop() && !prova::desktop().pronto) GTEST_SKIP() << prova::desktop().motivo;
        ConFinestraTotale::SetUp();
        // A fatal assertion in the base SetUp only returns from that method, so it must be looked
        // for here before finestra is used.
        if (HasFatalFailure()) return;
        apri();
        // The qualified name calls the Widget version of mostra directly, whatever the main
        // window's own class declares under that name.
        finestra->ui::Widget::mostra(true);
        ui::elaboraEventi();
        // getenv gives null when the variable is not set; the folder then stays empty and guarda()
        // takes no pictures.
        const char* cartella = std::getenv("FERROLAN_SCHERMATE");
        if (cartella != nullptr) schermate = cartella;
    }

    // What the user sees now in the window, under the name of the visit.
    void guarda(const std::string& nome, ui::Finestra* f) {
        // Pending events are handled first, so the texts are measured after any change the last
        // command left in the queue.
        ui::elaboraEventi();
        // A missing window ends this visit only: the assertion returns from guarda(), and giro()
        // goes on to the next stop.
        ASSERT_NE(f, nullptr) << nome;
        EXPECT_TRUE(f->visibile()) << nome;
        // Each cut text is kept with the name of its visit, since the same caption may appear in
        // several windows.
        for (const std::string& t : ui::prova::testiTagliati(f)) tagliati.push_back(nome + ": " + t);
        if (!schermate.empty()) {
            // On a desktop the window manager frames and draws the window
            // a moment after it is shown.
            const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
            // Events are handled about every 20 ms until the 400 ms are over; one long sleep would
            // leave the frame and repaint events waiting.
            while (std::chrono::steady_clock::now() < fine) {
                ui::elaboraEventi();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // The number gives the order of the visits and has a leading zero below 10, so that
            // files sort as walked: the third picture is 03-procedure.png.
            ++numero;
            const std::string file = schermate + "/" + (numero < 10 ? "0" : "") + std::to_string(numero) + "-" + nome +
                                     ".png";
            EXPECT_TRUE(ui::prova::salvaSchermata(f, file)) << file;
        }
    }
    // Choosing a tab goes through a simulated user choice, so the window's own handlers run, and
    // the events that follow are handled before the next step.
    void scheda(ui::SchedaTab* s, int n) {
        ui::prova::simulaScelta(s, n);
        ui::elaboraEventi();
    }
    // The dialogs recorded during the command are forgotten afterwards, because this walk looks at
    // windows and not at what was asked.
    void comando(ui::BarraStrumenti* b, int id) {
        ui::prova::simulaComando(b, id);
        ui::elaboraEventi();
        dialoghi->domande.clear();
    }
    void pagina(int n) {
        finestra->selezionaScheda(n);
        ui::elaboraEventi();
    }

    // SetUp() asks this, not the constructor, so the answer of the derived fixture is the one
    // used.
    virtual bool sulDesktop() const { return false; }
    void giro();

    // Filled by guarda() and turned into failures at the end of giro().
    std::vector<std::string> tagliati;
    std::string schermate;
    // Counts the pictures, not the visits: it stays 0 when no folder is given.
    int numero = 0;
};

// The same walk with another answer to sulDesktop(), which makes SetUp() require a ready desktop.
class TestiInteriSulDesktop : public TestiInteri {
protected:
    bool sulDesktop() const override { return true; }
};

TEST_F(TestiInteri, OgniFinestraMostraITestiInteri) { giro(); }

TEST_F(TestiInteriSulDesktop, OgniFinestraMostraITestiInteri) { giro(); }

// The walk shared by both tests. Modal-like side windows are closed before the next stop, and
// after a loop over tabs the wanted tab is chosen again, because the loop leaves its last one
// open.
void TestiInteri::giro() {
    pagina(FinestraTotale::COPERTINA);
    guarda("copertina", finestra);
    pagina(FinestraTotale::DOCUMENTI_SISTEMA);
    guarda("documenti-sistema", finestra);
    pagina(FinestraTotale::PROCEDURE);
    guarda("procedure", finestra);
    pagina(FinestraTotale::MODULI);
    guarda("moduli", finestra);

    // The job window with a new job, a mark, a position and a joint.
    pagina(FinestraTotale::COMMESSE);
    CommessaGUI* cg = finestra->commessaGUI;
    // Each level needs the one above it: the job comes first, then the mark, its position and,
    // with the plan opened, the joint.
    comando(cg->barraStrumenti, 2);
    cg->mostraPagina(PAGINA_PIANO);
    comando(cg->barraStrumenti, 4);   // a mark
    comando(cg->barraStrumenti, 7);   // its position
    cg->piano->apri(0, 0);
    comando(cg->barraStrumenti, 10);  // its joint
    // The visits that follow need the mark just added, so its absence ends the walk here.
    ASSERT_NE(cg->piano->marcaCorrente(), nullptr);
    for (int p = 0; p < NUMERO_PAGINE_COMMESSA; ++p) {
        cg->mostraPagina(p);
        guarda("commessa-pagina-" + std::to_string(p), finestra);
    }
    // The hover panel of a status icon on the cover.
    cg->mostraPagina(PAGINA_COPERTINA);
    const ui::Rettangolo icona = cg->copertina->icone[0][0]->rettangolo();
    // The mouse goes to the middle of the icon: an icon at x 100 that is 20 wide is hovered at
    // 110.
    ui::prova::simulaMovimentoMouse(cg->copertina, {icona.x + icona.larghezza / 2, icona.y + icona.altezza / 2});
    EXPECT_TRUE(cg->copertina->pannelloStato->visibile());
    guarda("commessa-stato", finestra);
    cg->mostraPagina(PAGINA_PIANO);
    // The plan is opened on the same first index with each of the three kinds, and the kind goes
    // into the picture's name.
    for (int tipo : {0, 1, 2}) {
        cg->piano->apri(0, tipo);
        guarda("piano-" + std::to_string(tipo), finestra);
    }
    cg->onApriRiesame();
    guarda("riesame", cg->riesame);
    // The review window is closed so that the toolbar of the job window is used next without it in
    // front.
    ui::prova::simulaChiusura(cg->riesame);
    comando(cg->barraStrumenti, 0);  // the job list
    guarda("lista-commesse", finestra->listaCommessaGUI);
    ui::prova::simulaChiusura(finestra->listaCommessaGUI);

    pagina(FinestraTotale::REGISTRAZIONI_SISTEMA);
    RegistrazioneSistemaGUI* registri = finestra->registrazioneSistemaGUI;
    scheda(registri->getSchede(), RegistrazioneSistemaGUI::ORGANIGRAMMA);
    comando(registri->organigrammaGUI->barra, PULSANTE_AGGIUNGI_FUNZIONE);
    guarda("organigramma-funzione", finestra);
    comando(registri->organigrammaGUI->barra, PULSANTE_AGGIUNGI_ADDETTO);
    guarda("organigramma-addetto", finestra);
    scheda(registri->getSchede(), RegistrazioneSistemaGUI::EVENTI_FORMATIVI);
    // The handler is called directly; the editor fetched below then has a new event to show.
    registri->listaEventiFormativiGUI->onAggiungiEvento();
    guarda("eventi-formativi", finestra);
    // The rows each kind of qualification shows: an inspector's, a
    // welder's, another; then a renewal's.
    EventoFormativoGUI* evento = registri->listaEventiFormativiGUI->getEditor();
    ui::prova::simulaScelta(evento->elencoTipoEvento, 0);
    // Moving the focus to the tabs leaves the combo box, as a user does after choosing, before the
    // rows are looked at.
    ui::prova::simulaFuoco(registri->getSchede());
    for (int tipo : {1, 2, 4}) {
        ui::prova::simulaScelta(evento->elencoTipoQualifica, tipo);
        // The welder's standard chosen shows whole: 2004 and 2011 apart.
        if (tipo == 2) ui::prova::simulaScelta(evento->elencoNorma, 1);
        guarda("evento-qualifica-" + std::to_string(tipo), finestra);
    }
    ui::prova::simulaScelta(evento->elencoTipoEvento, 1);
    ui::prova::simulaFuoco(registri->getSchede());
    guarda("evento-rinnovo", finestra);
    // The four lists share ListaRecordGUI and its toolbar, so one loop can add a record to each.
    // The nonconformity, the action and the instrument added here are used by the visits below.
    const std::pair<int, ListaRecordGUI*> registriConLista[] = {
        {RegistrazioneSistemaGUI::NON_CONFORMITA, registri->listaNCGUI},
        {RegistrazioneSistemaGUI::AZIONI, registri->listaAzioniGUI},
        {RegistrazioneSistemaGUI::FORNITORI, registri->listaFornitoriGUI},
        {RegistrazioneSistemaGUI::STRUMENTI, registri->listaStrumentiGUI},
    };
    for (const auto& [n, lista] : registriConLista) {
        scheda(registri->getSchede(), n);
        comando(lista->toolbar, ListaRecordGUI::AGGIUNGI);
        guarda("registri-" + std::to_string(n), finestra);
    }
    scheda(registri->getSchede(), RegistrazioneSistemaGUI::NON_CONFORMITA);
    // The history belongs to the nonconformity added in the loop above.
    ui::prova::simulaClic(registri->listaNCGUI->ncGUI->btnStorico);
    guarda("nc-storico", registri->listaNCGUI->ncGUI->finestraStorico);
    ui::prova::simulaChiusura(registri->listaNCGUI->ncGUI->finestraStorico);
    scheda(registri->getSchede(), RegistrazioneSistemaGUI::AZIONI);
    ui::prova::simulaClic(registri->listaAzioniGUI->azioneGUI->btnStoricoEfficacia);
    guarda("azione-storico", registri->listaAzioniGUI->azioneGUI->storicoEfficacia);
    ui::prova::simulaChiusura(registri->listaAzioniGUI->azioneGUI->storicoEfficacia);
    scheda(registri->getSchede(), RegistrazioneSistemaGUI::STRUMENTI);
    StrumentoGUI* strumento = registri->listaStrumentiGUI->editorStrumento;
    scheda(strumento->schede, 1);
    guarda("strumento-manutenzioni", finestra);

    pagina(FinestraTotale::WPS_WPQR);
    WpsWpqrGUI* procedure = finestra->wpsWpqrGUI;
    // The new record gives the WPS editor something to show on each of its pages.
    comando(procedure->listaWPSGUI->toolbar, ListaRecordGUI::AGGIUNGI);
    WPSGUI* wps = procedure->listaWPSGUI->editorWps;
    for (int n = 0; n < wps->selettorePagine->numeroSchede(); ++n) {
        scheda(wps->selettorePagine, n);
        guarda("wps-" + std::to_string(n), finestra);
    }
    // Back to the first page before the button is clicked, since the loop above ended on the last
    // one.
    scheda(wps->selettorePagine, 0);
    // The entries of tecnica are held under a more general type; the cast relies on this entry
    // being a button.
    ui::prova::simulaClic(static_cast<ui::Pulsante*>(wps->tecnica[T_PIU_MATERIALI1]));
    ui::elaboraEventi();
    guarda("wps-materiali", wps->finestraMateriali);
    ui::prova::simulaChiusura(wps->finestraMateriali);
    scheda(procedure->schede, 1);
    comando(procedure->listaWpqrGUI->toolbar, ListaRecordGUI::AGGIUNGI);
    WPQRGUI* wpqr = procedure->listaWpqrGUI->editorWpqr;
    for (int n = 0; n < wpqr->schede->numeroSchede(); ++n) {
        scheda(wpqr->schede, n);
        guarda("wpqr-" + std::to_string(n), finestra);
    }

    pagina(FinestraTotale::MAGAZZINO);
    MagazzinoGUI* magazzino = finestra->magazzinoGUI;
    const std::pair<int, ListaRecordGUI*> liste[] = {
        {MagazzinoGUI::MAT_BASE, magazzino->listaMatBaseGUI},
        {MagazzinoGUI::MAT_APP, magazzino->listaMatAppGUI},
        {MagazzinoGUI::GAS, magazzino->listaGasGUI},
    };
    // Each store tab is shown before its toolbar is used, so the new record opens in the window
    // being looked at.
    for (const auto& [n, lista] : liste) {
        magazzino->selezionaScheda(n);
        comando(lista->toolbar, ListaRecordGUI::AGGIUNGI);
        guarda("magazzino-" + std::to_string(n), finestra);
    }
    AreaLotti& lotti = magazzino->listaMatAppGUI->editorMatApp->lotti;
    // The loop ended on the gas tab, while the certificates button is in the filler-material
    // editor.
    magazzino->selezionaScheda(MagazzinoGUI::MAT_APP);
    ui::prova::simulaClic(lotti.pulsanteCertificati);
    ui::elaboraEventi();
    // The certificates window is asked for only after the click that opens it.
    guarda("certificati-colata", lotti.certificati()->finestra);
    ui::prova::simulaChiusura(lotti.certificati()->finestra);

    pagina(FinestraTotale::REPORT);
    guarda("report", finestra);

    // The tool windows: the settings from the menu, on both pages.
    ui::prova::simulaVoce(finestra->menu->sottomenu(0), 0);
    guarda("impostazioni-generale", finestra->finestraImpostazioni);
    scheda(finestra->finestraImpostazioni->schede, 1);
    guarda("impostazioni-commesse", finestra->finestraImpostazioni);
    ui::prova::simulaChiusura(finestra->finestraImpostazioni);
    ui::prova::simulaVoce(finestra->menu->sottomenu(2), 0);
    guarda("tracciabilita", finestra->finestraTraccia);
    ui::prova::simulaChiusura(finestra->finestraTraccia);
    ui::prova::simulaVoce(finestra->menu->sottomenu(0), 2);
    guarda("manuale", finestra->finestraHelp);
    ui::prova::simulaChiusura(finestra->finestraHelp);
    // The urgent-deadlines button is on the cover, so the cover must be the page shown.
    pagina(FinestraTotale::COPERTINA);
    ui::prova::simulaClic(finestra->copertina->pulsante("btn_Emergenze"));
    guarda("scadenze-urgenti", finestra->finestraEmergenze);

    // ADD_FAILURE does not stop the test, so each cut text gets its own line in the report.
    for (const std::string& t : tagliati) ADD_FAILURE() << t;
}

}  // namespace
