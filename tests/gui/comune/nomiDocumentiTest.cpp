// While a document is made, the progress window names it as the user knows
// it: by the caption of the button pressed, or, under a button that only
// says "Stampa", by its group's title; never by its file's name.
#include "gui/ConFinestraTotale.h"

#include "core/utilitaDate.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/commesse/stampaReportCommessa.h"
#include "gui/comune/nomiDocumenti.h"
#include "gui/report/ReportGUI.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "platform/os/Codifica.h"
#include "platform/ui/Avanzamento.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"

#include <set>
#include <string>
#include <vector>

namespace {

class NomiDocumentiTest : public prova::ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        ui::prova::sogliaCursoreAttesa(0);
        ui::prova::intervalloGiriLavoro(0);
        ui::prova::osservaGiriLavoro(
            [this](const ui::prova::GiroLavoro& g) { testi.insert(codifica::inWindows1252(g.avanzamento.testo)); });
        apriReportPrecedente = apriReportCommessa;
        apriReportCommessa = [](const std::string&) {};
    }
    void TearDown() override {
        apriReportCommessa = apriReportPrecedente;
        ui::prova::osservaGiriLavoro(nullptr);
        ui::prova::intervalloGiriLavoro(40);
        ui::prova::sogliaCursoreAttesa(500);
        ConFinestraTotale::TearDown();
    }

    // What the progress window said (Windows-1252) while the button's
    // document was made.
    std::set<std::string> testiDelClic(ui::Pulsante* pulsante) {
        EXPECT_TRUE(pulsante->abilitato());
        testi.clear();
        ui::prova::simulaClic(pulsante);
        ui::elaboraEventi();
        EXPECT_TRUE(dialoghi->domande.empty()) << dialoghi->domande.front().testo;
        dialoghi->domande.clear();
        return testi;
    }

    std::set<std::string> testi;
    std::function<void(const std::string&)> apriReportPrecedente;
};

}  // namespace

TEST_F(NomiDocumentiTest, IDocumentiDellaCommessaPortanoIlNomeDelLoroPulsante) {
    auto c = std::make_unique<Commessa>(core->listaCommessa);
    c->setNome("Capannone");
    c->setDataInizio(stringaInData("10/03/2014"));
    auto* marca = new Marca(c->marche.get());
    c->marche->aggiungi(marca);
    marca->giunti->aggiungi(new Giunto(marca->giunti.get()));
    ASSERT_TRUE(c->salva());
    ListaCommessa& lista = *core->listaCommessa;
    const int anno = lista.trovaAnno("2014");
    ASSERT_TRUE(finestra->commessaGUI->setCommessa(lista.caricaCommessa(anno, lista.trovaId(c->getId(), anno))));
    CommessaGUI& g = *finestra->commessaGUI;
    // The blank forms while the work is recorded, the filled ones once the
    // documents are issued (the page is made again for each state).
    using Pulsante = ui::Pulsante* CommessaGUI::*;
    const struct {
        int stato;
        std::vector<Pulsante> pulsanti;
    } fasi[] = {
        {1,
         {&CommessaGUI::pulsantePrelavorazioniVuoto, &CommessaGUI::pulsantePianoSaldaturaVuoto,
          &CommessaGUI::pulsantePianoControlliVuoto}},
        {2, {&CommessaGUI::pulsantePianoSaldatura, &CommessaGUI::pulsantePianoControlli, &CommessaGUI::pulsanteRiassunto}},
    };
    for (const auto& fase : fasi) {
        g.getCommessa()->setStato(fase.stato);
        g.ricostruisci();
        g.mostraPagina(PAGINA_DOCUMENTI_MODULI);
        core->gestoreMessaggi->svuota();
        for (Pulsante membro : fase.pulsanti) {
            ui::Pulsante* p = g.*membro;
            SCOPED_TRACE(p->testo());
            EXPECT_EQ(testiDelClic(p), std::set<std::string>{traduci("FASE_DOCUMENTO") + " " + p->testo()});
        }
    }
}

TEST_F(NomiDocumentiTest, IReportGeneraliPortanoIlNomeDelLoroPulsanteODelLoroGruppo) {
    finestra->selezionaScheda(FinestraTotale::REPORT);
    ReportGUI& pagina = *finestra->reportGUI;
    pagina.apriFile = [](const std::string&) {};
    for (std::size_t i = 0; i < pagina.pulsanti.size(); ++i) {
        // The three "Stampa" buttons of the left groups, by their group.
        const std::string nome = i < pagina.riquadri.size() - 1 ? pagina.riquadri[i]->testo() : pagina.pulsanti[i]->testo();
        SCOPED_TRACE(nome);
        EXPECT_EQ(testiDelClic(pagina.pulsanti[i]), std::set<std::string>{traduci("FASE_DOCUMENTO") + " " + nome});
    }
}

// The WPS and WPQR documents by what they are; a kind no button prints, by
// its file.
TEST_F(NomiDocumentiTest, AltriDocumenti) {
    EXPECT_EQ(nomeDocumento("report_wps", "/dati/WPS/3/ReportWPS.pdf"), traduci("WPS"));
    EXPECT_EQ(nomeDocumento("report_pwps", "/dati/WPS/3/ReportpWPS.pdf"), traduci("WPS"));
    EXPECT_EQ(nomeDocumento("report_wpqr", "/dati/WPQR/2/ReportWPQR.pdf"), traduci("WPQR"));
    EXPECT_EQ(nomeDocumento("altro", "/dati/report_altro.pdf"), "report_altro.pdf");
}
