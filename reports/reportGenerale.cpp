#include "reports/reportGenerale.h"

#include "core/classTotale.h"
#include "files/gestoreCartella.h"
#include "procedures/WPS.h"

namespace {

struct FileReport {
    const char* tipo;
    const char* file;
};

// Compared exactly, capitals included.
const FileReport fileReport[] = {
    {"qualificheBiennio", "QualificheBiennale.pdf"},
    {"scadenzeQualifichePeriodo", "ScadenzeQualifichePeriodo.pdf"},
    {"scadenzeTaraturePeriodo", "ScadenzeTaraturePeriodo.pdf"},
    {"organigramma", "Organigramma.pdf"},
    {"report_wps", "ReportWPS.pdf"},
    {"report_pwps", "ReportpWPS.pdf"},
    {"report_wpqr", "ReportWPQR.pdf"},
    {"listaStrumenti", "listaStrumenti.pdf"},
    {"listaTarature", "listaTarature.pdf"},
    {"listaInfoWPQR", "listaInfoWPQR.pdf"},
    {"listaInfoWPS", "listaInfoWPS.pdf"},
    {"organicoQualifiche", "organicoQualifiche.pdf"},
    {"magazzinoMatBase", "magazzinoMatBase.pdf"},
    {"magazzinoMatApp", "magazzinoMatApp.pdf"},
    {"magazzinoGas", "magazzinoGas.pdf"},
};

}  // namespace

reportGenerale::reportGenerale(classTotale* totale) : totale(totale) { inizializzaCartella(); }

void reportGenerale::inizializzaCartella() {
    cartellaReport.clear();
    if (totale && totale->gestoreCartellaZuvidiVA)
        cartellaReport = totale->gestoreCartellaZuvidiVA->percorsoCartella + "/";
}

std::string reportGenerale::percorsoReport(const std::string& tipo, const std::string& cartella) const {
    const std::string base = cartella.empty() ? cartellaReport : cartella;
    for (const FileReport& f : fileReport)
        if (tipo == f.tipo) return base + f.file;
    return base + tipo + ".pdf";
}

std::string reportGenerale::tipoReportWPS(const WPS& wps) {
    return wps.preliminare ? "report_pwps" : "report_wps";
}

bool reportGenerale::creaReportWPS(const WPS* wps) {
    (void)wps;
    return false;
}

bool reportGenerale::creaReportWPQR(const WPQR* wpqr) {
    (void)wpqr;
    return false;
}
