// The report page: where its widgets lie for the size of its panels, what
// its lists offer, and what each of its twelve buttons writes and opens.

#include "gui/ConFinestraTotale.h"

#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "gui/report/ReportGUI.h"
#include "gui/report/decisioniReport.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "platform/os/Sistema.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "reports/orologioReport.h"
#include "reports/reportGenerale.h"
#include "support/LetturaPdf.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ui::Rettangolo;

// ---- Placement, without a window ----

TEST(DisposizioneReport, PosizioniPerLaLarghezzaDeiPannelli) {
    // Wide panels: nothing wraps.
    const DisposizioneReport larga = disponiReport({0, 0, 600, 500}, {0, 0, 500, 500});
    // Each frame is 100 high with a gap of 5, so the next one starts 105 lower: 5, 110, 215.
    // Inside it the widgets follow one another with the same gap: the label ends at 30 + 100 =
    // 130, the list starts at 135 and ends at 285, the button starts at 290.
    const int y[] = {5, 110, 215};
    for (int g = 0; g < 3; ++g) {
        const auto& gruppo = larga.gruppi[static_cast<std::size_t>(g)];
        SCOPED_TRACE(g);
        EXPECT_EQ(gruppo.riquadro, (Rettangolo{5, y[g], 450, 100}));
        EXPECT_EQ(gruppo.etichetta, (Rettangolo{30, y[g] + 35, 100, 20}));
        EXPECT_EQ(gruppo.elenco, (Rettangolo{135, y[g] + 35, 150, 200}));
        EXPECT_EQ(gruppo.pulsante, (Rettangolo{290, y[g] + 35, 120, 20}));
    }
    EXPECT_EQ(larga.riquadroDestro, (Rettangolo{5, 5, 400, 310}));
    // The right-hand buttons are 30 apart, so the ninth lies at 45 + 8 x 30 = 285 and ends at 305,
    // still inside the frame, whose bottom edge is at 5 + 310 = 315.
    for (std::size_t i = 0; i < larga.pulsantiDestri.size(); ++i)
        EXPECT_EQ(larga.pulsantiDestri[i], (Rettangolo{110, 45 + 30 * static_cast<int>(i), 200, 20})) << i;

    // A row holds the widths of the two panels and the positions expected for them. The two panels
    // wrap independently, which is why the first three rows vary the left width and the last two
    // the right one. passo is the distance from one right-hand button to the next.
    const struct {
        int sinistro, destro;
        int yRiquadri[3];
        int yRiquadroDestro, xPulsante, yPrimoPulsante, passo;
    } casi[] = {
        {600, 500, {5, 110, 215}, 5, 110, 45, 30},
        // 450 to 459: each 450-wide cell opens a row first.
        {455, 500, {10, 125, 240}, 5, 110, 45, 30},
        // 415 to 449: no extra row, the frames reach past the edge.
        {420, 500, {5, 110, 215}, 5, 110, 45, 30},
        // 400 to 409: the right frame one row lower, the buttons with it.
        {600, 405, {5, 110, 215}, 15, 110, 55, 30},
        // 200 to 314: each button on a row of its own below its spacer.
        {600, 300, {5, 110, 215}, 5, 5, 75, 60},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.sinistro) + " " + std::to_string(c.destro));
        // The panels are 400 high here and 500 above, yet the pair 600 and 500 gives the same
        // positions: the height plays no part in the wrapping.
        const DisposizioneReport d = disponiReport({0, 0, c.sinistro, 400}, {0, 0, c.destro, 400});
        for (std::size_t g = 0; g < 3; ++g) {
            EXPECT_EQ(d.gruppi[g].riquadro.y, c.yRiquadri[g]);
            EXPECT_EQ(d.gruppi[g].pulsante.y, c.yRiquadri[g] + 35);
        }
        EXPECT_EQ(d.riquadroDestro.y, c.yRiquadroDestro);
        EXPECT_EQ(d.pulsantiDestri[0], (Rettangolo{c.xPulsante, c.yPrimoPulsante, 200, 20}));
        // Checking the first and the ninth button is enough to fix the step. In the narrowest case
        // the ninth lies at 75 + 8 x 60 = 555, below the 400 of the panel, and it is placed there
        // all the same.
        EXPECT_EQ(d.pulsantiDestri[8].y, c.yPrimoPulsante + 8 * c.passo);
    }

    // The split is 55 to 45 per cent with fractions cut off: 550.55 becomes 550 and 450.45 becomes
    // 450. The right panel starts where the left one ends, so an odd pixel is left over at the
    // right edge.
    EXPECT_EQ(pannelloSinistroReport(1001, 300), (Rettangolo{0, 0, 550, 300}));
    EXPECT_EQ(pannelloDestroReport(1001, 300), (Rettangolo{550, 0, 450, 300}));
}

// The index is what ties a button to its report. The first three share the key BTN_STAMPA, so a
// swap among them shows up in the report kind alone.
TEST(DisposizioneReport, OgniPulsanteIlSuoReport) {
    const char* const attesi[][2] = {
        {"BTN_STAMPA", "qualificheBiennio"},   {"BTN_STAMPA", "scadenzeQualifichePeriodo"},
        {"BTN_STAMPA", "scadenzeTaraturePeriodo"}, {"BTN_ORGAN", "organigramma"},
        {"BTN_ORGAN_QUALIF", "organicoQualifiche"}, {"BTN_LISTA_STRUM", "listaStrumenti"},
        {"BTN_LISTA_Tarature", "listaTarature"}, {"BTN_LISTA_WPS", "listaInfoWPS"},
        {"BTN_LISTA_WPQR", "listaInfoWPQR"},    {"BTN_Magazzino_matBase", "magazzinoMatBase"},
        {"BTN_Magazzino_matApp", "magazzinoMatApp"}, {"BTN_Magazzino_gas", "magazzinoGas"},
    };
    // The table is read with the button's index up to numeroPulsantiReport, so a new button needs
    // its row here, in the same position.
    for (int i = 0; i < numeroPulsantiReport; ++i) {
        EXPECT_STREQ(pulsanteReport(i).chiave, attesi[i][0]);
        EXPECT_STREQ(pulsanteReport(i).tipo, attesi[i][1]);
        EXPECT_TRUE(generatorePulsanteReport(i, "") != nullptr) << i;
    }
    // The indexes just outside both ends give an empty function, which the caller can test before
    // calling it.
    EXPECT_FALSE(generatorePulsanteReport(-1, ""));
    EXPECT_FALSE(generatorePulsanteReport(numeroPulsantiReport, ""));
}

// ---- The page ----

class ReportGUITest : public prova::ConFinestraTotale {
protected:
    // The people and the chart are made before apri(), so the window finds them when it is built.
    // The page is then given a known size, and its opener is replaced before a test can press a
    // button.
    void SetUp() override {
        ConFinestraTotale::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the lines below would go on with members that may not have been set.
        if (HasFatalFailure()) return;
        rossi = dipendente("Rossi");
        verdi = dipendente("Verdi");
        // Rossi is put in two functions on purpose: the welders' list must then show him twice.
        funzione({rossi, verdi});
        funzione({rossi});
        apri();
        finestra->selezionaScheda(FinestraTotale::REPORT);
        pagina = finestra->reportGUI;
        pagina->posiziona(5, 35, 1100, 600);
        pagina->aggiorna();
        // Records the path instead of starting a viewer. The PDF is checked at the moment it is
        // handed over, so a report opened before it is completely written fails here.
        pagina->apriFile = [this](const std::string& percorso) {
            aperti.push_back(percorso);
            EXPECT_TRUE(prova::pdfValido(percorso)) << percorso;
        };
        dialoghi->domande.clear();
    }

    Dipendente* dipendente(const std::string& cognome) {
        Dipendente* d = core->listaDipendenti->nuovoDipendente();
        d->setCognome(cognome);
        d->setNome("Mario");
        return d;
    }
    // Adds a function under the root of the chart. Category 3 is what brings its people into the
    // welders' list; a test below sets the categories to 0 and the list loses them.
    void funzione(const std::vector<Dipendente*>& persone) {
        NodoOrganigramma* nodo = core->organigramma->getRadice()->nuovoFiglio();
        nodo->getFunzione()->setNome("Saldatura");
        nodo->getFunzione()->setCategoria(3);
        for (Dipendente* d : persone) nodo->getFunzione()->dipendenti->aggiungi(d);
    }
    // Asks the report code itself for the path, so the tests do not depend on how the file is
    // named.
    std::string nelReport(const std::string& tipo) const { return reportGenerale(core).percorsoReport(tipo, ""); }

    ReportGUI* pagina = nullptr;
    Dipendente *rossi = nullptr, *verdi = nullptr;
    std::vector<std::string> aperti;
};

TEST_F(ReportGUITest, WidgetAlloroPostoEIlTestoDellePagine) {
    EXPECT_EQ(finestra->pagina(FinestraTotale::REPORT), pagina);
    // 1100 splits into 605 and 495. Both are wide enough for nothing to wrap, so the positions are
    // those of the wide case above.
    EXPECT_EQ(pagina->pannelloSinistro->rettangolo(), (Rettangolo{0, 0, 605, 600}));
    EXPECT_EQ(pagina->pannelloDestro->rettangolo(), (Rettangolo{605, 0, 495, 600}));
    const int y[] = {5, 110, 215};
    const char* const titoli[] = {"Uso_Patentini_Biennale", "Scadenze Qualifiche del Periodo",
                                  "Scadenze Tarature del Periodo", "Report_sw"};
    for (std::size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(pagina->riquadri[g]->rettangolo(), (Rettangolo{5, y[g], 450, 100}));
        EXPECT_EQ(pagina->pulsanti[g]->rettangolo(), (Rettangolo{290, y[g] + 35, 120, 20}));
        EXPECT_EQ(pagina->elenchi[g]->rettangolo().x, 135);
        EXPECT_EQ(pagina->elenchi[g]->rettangolo().y, y[g] + 35);
        EXPECT_EQ(ui::prova::testoNativo(pagina->pulsanti[g]), traduci("BTN_STAMPA"));
    }
    for (std::size_t g = 0; g < 4; ++g) EXPECT_EQ(ui::prova::testoNativo(pagina->riquadri[g]), traduci(titoli[g]));
    EXPECT_EQ(pagina->riquadri[3]->rettangolo(), (Rettangolo{5, 5, 400, 310}));
    // Buttons 3 to 11 belong to the right panel, so their place is counted from i - 3: button 11
    // lies at 45 + 30 x 8 = 285.
    for (int i = 3; i < numeroPulsantiReport; ++i) {
        EXPECT_EQ(pagina->pulsanti[static_cast<std::size_t>(i)]->rettangolo(),
                  (Rettangolo{110, 45 + 30 * (i - 3), 200, 20}));
        EXPECT_EQ(ui::prova::testoNativo(pagina->pulsanti[static_cast<std::size_t>(i)]),
                  traduci(pulsanteReport(i).chiave));
    }
}

TEST_F(ReportGUITest, ElenchiAllaPrimaVoceEAggiornaRileggeISaldatori) {
    const std::vector<std::string> periodi = {"1  mese", "2  mesi", "6  mesi", "12 mesi"};
    // There is one entry for each assignment in the chart, in chart order, and a person with two
    // functions is not merged into one entry.
    EXPECT_EQ(voci(pagina->elenchi[0]),
              (std::vector<std::string>{traduci("TUTTI"), "Rossi Mario", "Verdi Mario", "Rossi Mario"}));
    EXPECT_EQ(voci(pagina->elenchi[1]), periodi);
    EXPECT_EQ(voci(pagina->elenchi[2]), periodi);
    for (ui::ElencoDiscesa* e : pagina->elenchi) EXPECT_EQ(e->selezionato(), 0);

    // Moves two lists off their first entry, so that the return to 0 checked after aggiorna() is a
    // real change.
    ui::prova::simulaScelta(pagina->elenchi[0], 2);
    ui::prova::simulaScelta(pagina->elenchi[2], 3);
    funzione({dipendente("Neri")});
    pagina->aggiorna();
    ui::elaboraEventi();
    EXPECT_EQ(voci(pagina->elenchi[0]), (std::vector<std::string>{traduci("TUTTI"), "Rossi Mario", "Verdi Mario",
                                                                  "Rossi Mario", "Neri Mario"}));
    for (ui::ElencoDiscesa* e : pagina->elenchi) EXPECT_EQ(e->selezionato(), 0);

    // Without welders in the chart, only "TUTTI".
    for (int i = 0; i < core->organigramma->getRadice()->getNumeroFigli(); ++i)
        core->organigramma->getRadice()->getFiglio(i)->getFunzione()->setCategoria(0);
    // The employees still exist in the register, but no function has the welders' category any
    // more, so nobody is listed.
    pagina->aggiorna();
    EXPECT_EQ(voci(pagina->elenchi[0]), std::vector<std::string>{traduci("TUTTI")});
}

TEST_F(ReportGUITest, OgniPulsanteScriveIlSuoFileEPoiLoApre) {
    // Lives until the end of the test, so the presses and the prints after them all run under the
    // same report clock.
    OrologioReportFisso orologio(std::time(nullptr));
    for (int i = 0; i < numeroPulsantiReport; ++i) {
        SCOPED_TRACE(pulsanteReport(i).tipo);
        aperti.clear();
        const std::string percorso = nelReport(pulsanteReport(i).tipo);
        // rfind with position 0 can match at the start alone, so this checks that the path begins
        // with the documents folder.
        EXPECT_EQ(percorso.rfind(core->gestoreCartellaZuvidiVA->percorsoCartella + "/", 0), 0u);
        ui::prova::simulaClic(pagina->pulsanti[static_cast<std::size_t>(i)]);
        // Comparing the whole vector also catches a report opened twice or not at all.
        EXPECT_EQ(aperti, std::vector<std::string>{percorso});
    }
    EXPECT_TRUE(dialoghi->domande.empty());

    // The lists' choices reach the reports.
    ui::prova::simulaScelta(pagina->elenchi[0], 2);
    // Entry 2 is Verdi, after TUTTI and the first Rossi. Rossi must be missing from the PDF, which
    // shows that the choice filters the report.
    pagina->stampaQualificheBiennio();
    const std::string biennio = prova::testoPdf(nelReport("qualificheBiennio"));
    EXPECT_NE(biennio.find("Verdi Mario"), std::string::npos);
    EXPECT_EQ(biennio.find("Rossi Mario"), std::string::npos);
    ui::prova::simulaScelta(pagina->elenchi[1], 3);
    pagina->stampaScadenzeQualifiche();
    // Entry 3 of the period list is 12 months, so the period must end a year from now. The closing
    // bracket ties the match to the end of the period rather than to the same date elsewhere in
    // the text.
    const std::string fine = dataInStringa(aggiungiMesi(std::time(nullptr), 12), false, true) + " )";
    EXPECT_NE(prova::testoPdf(nelReport("scadenzeQualifichePeriodo")).find(fine), std::string::npos);
}

TEST_F(ReportGUITest, UnReportNonScrittoNonSiApre) {
    const struct {
        const char* tipo;
        std::function<void()> premi;
    } casi[] = {
        {"scadenzeTaraturePeriodo", [this] { pagina->stampaScadenzeTarature(); }},
        {"listaStrumenti", [this] { pagina->stampaListaStrumenti(); }},
        {"qualificheBiennio", [this] { pagina->stampaQualificheBiennio(); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        const std::string percorso = nelReport(c.tipo);
        // An older file stands at the report's path and is read-only. The write fails although a
        // file exists there, so a check for mere existence would open the stale one.
        prova::scriviFile(percorso, "vecchio");
        ASSERT_TRUE(os::impostaSolaLettura(percorso, true));
        dialoghi->domande.clear();
        aperti.clear();
        c.premi();
        EXPECT_TRUE(aperti.empty());
        // Fatal, because the next line reads the first box and there must be one.
        ASSERT_EQ(dialoghi->domande.size(), 1u);
        EXPECT_EQ(dialoghi->domande[0].testo,
                  traduci("DE_IMP_PDF_FILE") + "\n" + percorso + ": " + traduci("MOTIVO_PERMESSO"));
        EXPECT_EQ(prova::leggiFile(percorso), "vecchio");
    }
}

}  // namespace
