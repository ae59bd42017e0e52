// The names of the documents no button of the job window or of the report
// page prints (those are covered where they are printed, LavoriLunghiTest):
// the WPS and WPQR documents by what they are, a kind of no button by its
// file.
#include "gui/ConFinestraTotale.h"

#include "gui/comune/nomiDocumenti.h"

namespace {

class NomiDocumentiTest : public prova::ConFinestraTotale {};

}  // namespace

TEST_F(NomiDocumentiTest, IDocumentiSenzaPulsanteNellaPagina) {
    EXPECT_EQ(nomeDocumento("report_wps", "/dati/WPS/3/ReportWPS.pdf"), traduci("WPS"));
    EXPECT_EQ(nomeDocumento("report_pwps", "/dati/WPS/3/ReportpWPS.pdf"), traduci("WPS"));
    EXPECT_EQ(nomeDocumento("report_wpqr", "/dati/WPQR/2/ReportWPQR.pdf"), traduci("WPQR"));
    EXPECT_EQ(nomeDocumento("altro", "/dati/report_altro.pdf"), "report_altro.pdf");
}
