// The job's non-conformities, each with the corrective and preventive
// actions it produced. The report only reads the registers.

#include "reports/reportCommessa.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaTesto.h"
#include "jobs/Commessa.h"
#include "quality/Azione.h"
#include "quality/ListaAzioni.h"
#include "quality/NC.h"
#include "reports/documentoPdf.h"
#include "reports/serviziReport.h"

namespace {

using serviziReport::T;

// "Name: value": a text of lines (a description, an analysis) as typed.
void riga(documentoPdf& d, const char* chiave, const std::string& valore) {
    d.scrivi(T(chiave) + ": " + valore);
    d.nuovaRiga();
}

// The same for a value that is one line (a number, a name).
void rigaSingola(documentoPdf& d, const char* chiave, const std::string& valore) {
    riga(d, chiave, suUnaRiga(valore));
}

}  // namespace

bool reportCommessa::creaReportNC() {
    const Cornice c = corniceA4("nonConf", "Comm_NC", {"MOD_NC_COM", "Rev. 1.1", "del 05/09/2011"});
    return genera(c, [this](documentoPdf& d) { corpoReportNC(d); });
}

void reportCommessa::corpoReportNC(documentoPdf& d) const {
    ListaAzioni* azioni = totale != nullptr ? totale->listaAzioni : nullptr;
    // The heading of the first NC stands out at 18 points, the later ones at 12.
    d.impostaDimensioneCarattere(18);
    // A heading stands on the page of its first line.
    for (const std::unique_ptr<NC>& nc : commessa->getNC()) {
        d.scriviTitolo(T("LA_COMMESSA_HA_RILEV_SEG_NC") + ": ", d.passoRiga());
        d.nuovaRiga();
        d.impostaDimensioneCarattere(12);
        rigaSingola(d, "NUMERO_NC", nc->getNumero());
        d.spostaDestra(10);
        riga(d, "TIPO_NC", nc->getTipoTesto());
        riga(d, "DESCR_NC", nc->getDescrizione());
        riga(d, "ANALISI_NC", nc->getAnalisi());
        rigaSingola(d, "FIRMA_NC", nc->getFirma());
        riga(d, "DATA_NC", dataInStringa(nc->getDataApertura()));

        const std::vector<std::string> idAzioni = nc->getAzioni();
        if (!idAzioni.empty()) {
            d.scriviTitolo(T("LA_NC_HA_PRODOTTO_SEG_AZ_CORR_PREV") + ": ", d.passoRiga());
            d.nuovaRiga();
        }
        for (const std::string& id : idAzioni) {
            d.impostaDimensioneCarattere(10);
            // An action gone from the register leaves no trace.
            if (azioni == nullptr) continue;
            const int anno = azioni->trovaAnno(id.substr(0, 4));
            const int k = anno == -1 ? -1 : azioni->trovaId(id, anno);
            if (k == -1) continue;
            const std::unique_ptr<Azione> azione = azioni->caricaAzione(anno, k);
            if (azione == nullptr) continue;
            rigaSingola(d, "num_Azione", azione->getNumero());
            d.spostaDestra(10);
            riga(d, "Tipo azione", azione->getTipoTesto());
            riga(d, "Descrizione_Azione", azione->getDescrizione());
            riga(d, "Esito_azione_positivo", azione->getEsitoEfficacia() ? "si" : "no");
            rigaSingola(d, "FIRMA_NC", azione->getFirma());
            riga(d, "DATA_NC", dataInStringa(azione->getDataApertura()));
            d.spostaSinistra(10);
        }
        d.spostaSinistra(10);
        d.impostaDimensioneCarattere(12);
        d.distacco(1);
    }
}
