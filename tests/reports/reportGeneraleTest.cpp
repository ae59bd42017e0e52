#include "reports/reportGenerale.h"

#include "procedures/ConArchivioWPS.h"

namespace {

class ReportGenerale : public prova::ConArchivioWPS {};

TEST_F(ReportGenerale, PercorsoDelReportPerTipoECartella) {
    reportGenerale report(&core);
    EXPECT_EQ(report.cartella(), zuvidiVA() + "/");
    struct Caso {
        const char* tipo;
        const char* cartella;
        std::string atteso;
    };
    const Caso casi[] = {
        {"report_wps", "/x/WPS/3/", "/x/WPS/3/ReportWPS.pdf"},
        {"report_pwps", "/x/WPS/3/", "/x/WPS/3/ReportpWPS.pdf"},
        {"report_wpqr", "/x/WPQR/1/", "/x/WPQR/1/ReportWPQR.pdf"},
        // The folder is taken as it stands.
        {"listaTarature", "/x", "/xlistaTarature.pdf"},
        {"magazzinoGas", "", zuvidiVA() + "/magazzinoGas.pdf"},
        {"prelav", "", zuvidiVA() + "/prelav.pdf"},
        // Kinds compare with their capitals.
        {"Organigramma", "", zuvidiVA() + "/Organigramma.pdf"},
        {"Report_wps", "", zuvidiVA() + "/Report_wps.pdf"},
    };
    for (const Caso& c : casi) EXPECT_EQ(report.percorsoReport(c.tipo, c.cartella), c.atteso) << c.tipo;
}

TEST_F(ReportGenerale, IlDocumentoDellaWpsNonScrittoLasciaIlFileDiPrima) {
    WPS* wps = lista->nuovaWPS();
    ASSERT_NE(wps, nullptr);
    EXPECT_EQ(reportGenerale::tipoReportWPS(*wps), "report_wps");
    wps->preliminare = true;
    EXPECT_EQ(reportGenerale::tipoReportWPS(*wps), "report_pwps");

    reportGenerale report(&core);
    const std::string percorso = report.percorsoReport(reportGenerale::tipoReportWPS(*wps), wps->cartella);
    EXPECT_EQ(percorso, cartellaWps("0/ReportpWPS.pdf"));
    prova::scriviFile(percorso, "vecchio");
    EXPECT_FALSE(report.creaReportWPS(wps));
    EXPECT_EQ(prova::leggiFile(percorso), "vecchio");
}

}  // namespace
