/*
 * Carries a press on a print button through to a written and opened report. Each entry point
 * settles a kind, a folder and a generator and ends in the four-argument stampaReportGenerale,
 * which builds the report object, runs the generator, shows the messages and opens the file.
 * Generators are callbacks on that object, so the shared path knows nothing of what a report
 * contains. The report, the translations and the message queue all hang on the program object,
 * totale.
 */
#include "gui/report/stampaReportGenerale.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/aperturaDocumenti.h"
#include "gui/comune/nomiDocumenti.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "reports/reportGenerale.h"

namespace {

// Falls back to the key itself when the program object or its language manager is not there, so
// the caller still gets a text to show.
std::string traduci(const std::string& chiave) {
    return totale && totale->gestoreLingua ? totale->gestoreLingua->traduci(chiave) : chiave;
}

void mostraMessaggi() {
    if (finestraPrincipale && finestraPrincipale->getGestoreMessaggi())
        finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

}  // namespace

std::function<void(const std::string&)> apriReportGenerale = [](const std::string& percorso) {
    apriDocumentoOSpiega(percorso, true);
};

GeneratoreReportGenerale generatoreReportGenerale(const std::string& tipo) {
    if (tipo == "organigramma") return [](reportGenerale& r) { return r.creaOrganigramma(); };
    if (tipo == "organicoQualifiche") return [](reportGenerale& r) { return r.creaOrganicoQualifiche(); };
    if (tipo == "magazzinoGas") return [](reportGenerale& r) { return r.creaMagazzinoGas(); };
    if (tipo == "magazzinoMatApp") return [](reportGenerale& r) { return r.creaMagazzinoMatApp(); };
    if (tipo == "magazzinoMatBase") return [](reportGenerale& r) { return r.creaMagazzinoMatBase(); };
    if (tipo == "listaInfoWPS") return [](reportGenerale& r) { return r.creaListaInfoWPS(); };
    if (tipo == "listaInfoWPQR") return [](reportGenerale& r) { return r.creaListaInfoWPQR(); };
    if (tipo == "listaStrumenti") return [](reportGenerale& r) { return r.creaListaStrumenti(); };
    if (tipo == "listaTarature") return [](reportGenerale& r) { return r.creaListaTarature(); };
    return {};
}

bool stampaReportGenerale(const std::string& tipo, const std::string& cartella,
                          const GeneratoreReportGenerale& genera, const ApriReport& apri) {
    reportGenerale report(totale);
    const std::string percorso = report.percorsoReport(tipo, cartella);
    bool scritto = false;
    if (genera) {
        // Lives for this block alone: it is destroyed once the generator has answered, before
        // mostraMessaggi() runs below.
        const os::Fase fase(traduci("FASE_DOCUMENTO") + " " + nomeDocumento(tipo, percorso));
        scritto = genera(report);
    } else if (totale && totale->gestoreMessaggi) {
        totale->gestoreMessaggi->aggiungiMessaggio(traduci("DE_IMP_PDF"), traduci("Errore"),
                                                   gestoreMessaggi::ERRORE);
    }
    mostraMessaggi();
    // Looked up at each print, so an opener put in apriReportGenerale later is the one used. That
    // variable may also hold nothing, hence the second test: calling an empty std::function
    // throws.
    const ApriReport& apertura = apri ? apri : apriReportGenerale;
    if (scritto && apertura) apertura(percorso);
    return scritto;
}

bool stampaReportGenerale(const std::string& tipo) {
    return stampaReportGenerale(tipo, "", generatoreReportGenerale(tipo));
}

bool stampaReportWPS(const WPS* wps, const ApriReport& apri) {
    if (wps == nullptr) return false;
    // The lambda keeps just the bare pointer. That is enough because the generator runs before
    // this call returns, so the record need not live longer.
    return stampaReportGenerale(reportGenerale::tipoReportWPS(*wps), wps->cartella(),
                                [wps](reportGenerale& r) { return r.creaReportWPS(wps); }, apri);
}

bool stampaReportWPQR(const WPQR* wpqr, const ApriReport& apri) {
    if (wpqr == nullptr) return false;
    return stampaReportGenerale("report_wpqr", wpqr->cartella(),
                                [wpqr](reportGenerale& r) { return r.creaReportWPQR(wpqr); }, apri);
}
