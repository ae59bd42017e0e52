// The road of a general report from the button to the viewer: the messages
// shown at the end of the press, and the file opened only when it was
// written by this run.

#include "gui/ConFinestraTotale.h"

#include "files/gestoreCartella.h"
#include "gui/report/stampaReportGenerale.h"
#include "platform/os/Sistema.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "reports/reportGenerale.h"
#include "support/LetturaPdf.h"
#include "support/SenzaLettorePdf.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class StampaReportGenerale : public prova::ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        dialoghi->domande.clear();
        apriPrima = apriReportGenerale;
        // What the viewer is handed, and how many boxes were shown by then;
        // the file must be whole when it is.
        apriReportGenerale = [this](const std::string& percorso) {
            aperti.push_back(percorso);
            boxPrimaDiAprire.push_back(dialoghi->domande.size());
            EXPECT_TRUE(prova::pdfValido(percorso)) << percorso;
        };
    }
    void TearDown() override {
        apriReportGenerale = apriPrima;
        ConFinestraTotale::TearDown();
    }

    std::string nellaCartellaReport(const std::string& tipo) const {
        return reportGenerale(core).percorsoReport(tipo, "");
    }

    std::function<void(const std::string&)> apriPrima;
    std::vector<std::string> aperti;
    std::vector<std::size_t> boxPrimaDiAprire;
};

TEST_F(StampaReportGenerale, OgniTipoSenzaSceltaScriveEApreIlSuoFile) {
    for (const char* tipo : {"organigramma", "organicoQualifiche", "magazzinoGas", "magazzinoMatApp",
                             "magazzinoMatBase", "listaInfoWPS", "listaInfoWPQR"}) {
        SCOPED_TRACE(tipo);
        aperti.clear();
        EXPECT_TRUE(stampaReportGenerale(tipo));
        EXPECT_EQ(aperti, std::vector<std::string>{nellaCartellaReport(tipo)});
    }
    EXPECT_TRUE(dialoghi->domande.empty());
}

// With no program for PDF files, a general report, and a WPS's document
// (its list window hands it to the same opener), says that it was made,
// where it is and why it did not open: one warning each.
TEST_F(StampaReportGenerale, SenzaUnLettoreDiPdfDiceCheIlDocumentoEFattoEDovE) {
    apriReportGenerale = apriPrima;  // the program's own: xdg-open
    prova::SenzaLettorePdf senzaLettore;
    WPS* wps = core->listaWPS->nuovaWPS();
    ASSERT_TRUE(wps != nullptr);
    const std::vector<std::pair<std::string, std::function<bool()>>> stampe = {
        {nellaCartellaReport("organigramma"), [] { return stampaReportGenerale("organigramma"); }},
        {wps->cartella() + "ReportWPS.pdf", [wps] { return stampaReportWPS(wps); }},
    };
    for (const auto& [documento, stampa] : stampe) {
        SCOPED_TRACE(documento);
        dialoghi->domande.clear();
        EXPECT_TRUE(stampa());
        EXPECT_TRUE(prova::pdfValido(documento)) << documento;
        ASSERT_TRUE(attendiAperture());
        ASSERT_EQ(dialoghi->domande.size(), 1u);
        EXPECT_EQ(dialoghi->domande[0].titolo, traduci("ATTENZIONE"));
        EXPECT_EQ(dialoghi->domande[0].testo, traduci("DOCUMENTO_CREATO") + "\n" + documento + "\n" +
                                                  traduci("NESSUN_PROGRAMMA_APRE") + " PDF: " +
                                                  traduci("NESSUN_PROGRAMMA_COSA_FARE"));
    }
}

TEST_F(StampaReportGenerale, IMessaggiSiVedonoPrimaDiAprireIlFile) {
    // A company logo that is no JPEG: the report is written with a warning.
    prova::scriviFile(core->gestoreCartellaDati->percorsoCartella + "/logo.jpg",
                      prova::leggiFile(prova::cartellaFixture() + "/immagini/logo.png"));
    EXPECT_TRUE(stampaReportGenerale("magazzinoGas"));
    ASSERT_EQ(aperti, std::vector<std::string>{nellaCartellaReport("magazzinoGas")});
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(boxPrimaDiAprire, std::vector<std::size_t>{1u});
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Attenzione"));
    EXPECT_EQ(core->gestoreMessaggi->numeroMessaggi(), 0u);
}

TEST_F(StampaReportGenerale, UnFileNonScrittoNonSiApre) {
    const std::string percorso = nellaCartellaReport("organigramma");
    prova::scriviFile(percorso, "vecchio");
    ASSERT_TRUE(os::impostaSolaLettura(percorso, true));
    const struct {
        std::string tipo;
        GeneratoreReportGenerale genera;
        std::string detto;
    } casi[] = {
        // The file named, and why it could not be written.
        {"organigramma", generatoreReportGenerale("organigramma"),
         traduci("DE_IMP_PDF_FILE") + "\n" + percorso + ": " + traduci("MOTIVO_PERMESSO")},
        // A kind no report writes.
        {"prelav", generatoreReportGenerale("prelav"), traduci("DE_IMP_PDF")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        dialoghi->domande.clear();
        EXPECT_FALSE(stampaReportGenerale(c.tipo, "", c.genera));
        EXPECT_TRUE(aperti.empty());
        ASSERT_EQ(dialoghi->domande.size(), 1u);
        EXPECT_EQ(dialoghi->domande[0].testo, c.detto);
        EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Errore"));
    }
    EXPECT_EQ(prova::leggiFile(percorso), "vecchio");
}

TEST_F(StampaReportGenerale, IDocumentiDiWpsEWpqrNellaLoroCartella) {
    EXPECT_FALSE(stampaReportWPS(nullptr));
    EXPECT_FALSE(stampaReportWPQR(nullptr));
    EXPECT_TRUE(aperti.empty());
    EXPECT_TRUE(dialoghi->domande.empty());

    WPS* wps = core->listaWPS->nuovaWPS();
    WPQR* wpqr = core->listaWpqr->nuovaWpqr();
    ASSERT_TRUE(wps && wpqr);
    EXPECT_TRUE(stampaReportWPS(wps));
    wps->preliminare = true;
    EXPECT_TRUE(stampaReportWPS(wps));
    EXPECT_TRUE(stampaReportWPQR(wpqr));
    EXPECT_EQ(aperti, (std::vector<std::string>{wps->cartella() + "ReportWPS.pdf",
                                                wps->cartella() + "ReportpWPS.pdf",
                                                wpqr->cartella() + "ReportWPQR.pdf"}));
    EXPECT_TRUE(dialoghi->domande.empty());
}

}  // namespace
