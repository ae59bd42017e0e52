/*
 * Turns a document kind, given as a string, into a written report and then opens it. The kind
 * selects a generator, and one reportCommessa object built for the job serves the checks, the
 * generator and the final path. Errors met on the way are queued and shown before the document
 * opens. The kind string must stay the same throughout, since it selects the generator, the review
 * check and the path.
 */
#include "gui/commesse/stampaReportCommessa.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/comune/aperturaDocumenti.h"
#include "gui/comune/nomiDocumenti.h"
#include "jobs/Commessa.h"
#include "platform/os/Attivita.h"
#include "platform/os/Sistema.h"
#include "reports/reportCommessa.h"

namespace {

// Without the program object or its language manager the key itself is returned, so a message
// still has some text.
std::string traduci(const std::string& chiave) {
    return totale && totale->gestoreLingua ? totale->gestoreLingua->traduci(chiave) : chiave;
}

void accodaErrore(const std::string& chiave, const std::string& chiaveTitolo) {
    if (totale && totale->gestoreMessaggi)
        totale->gestoreMessaggi->aggiungiMessaggio(traduci(chiave), traduci(chiaveTitolo),
                                                   gestoreMessaggi::ERRORE);
}

void mostraMessaggi() {
    if (finestraPrincipale && finestraPrincipale->getGestoreMessaggi())
        finestraPrincipale->getGestoreMessaggi()->mostraMessaggi();
}

// Whether the file of the kind was written.
bool esegui(Commessa* commessa, const std::string& tipo, const GeneratoreReport& genera,
            reportCommessa& report) {
    if (!report.cartellaValida()) return false;
    // This check comes before the generator is looked at, so a caller's own generator cannot print
    // an incomplete review either.
    if (tipo == "riesame" && !commessa->riesameCompleto()) {
        accodaErrore("NON_POSSO_STAMPARE_RRE_MANCANO_RISPOSTE", "ERRORE");
        return false;
    }
    // Calling an empty std::function would throw std::bad_function_call; a kind unknown to
    // generatoreReport ends here with a queued error instead.
    if (!genera) {
        accodaErrore("DE_IMP_PDF", "Errore");
        return false;
    }
    // The object needs a name: it then lives until genera has returned, while an unnamed temporary
    // would be destroyed before the document is produced.
    const os::Fase fase(traduci("FASE_DOCUMENTO") + " " + nomeDocumento(tipo, report.percorsoReport(tipo)));
    return genera(report);
}

}  // namespace

std::function<void(const std::string&)> apriReportCommessa = [](const std::string& percorso) {
    apriDocumentoOSpiega(percorso, true);
};

GeneratoreReport generatoreReport(const std::string& tipo) {
    if (tipo == "pianoSaldBlanc") return [](reportCommessa& r) { return r.creaPianoSaldatura(true); };
    if (tipo == "pianoSald") return [](reportCommessa& r) { return r.creaPianoSaldatura(false); };
    if (tipo == "prelavBlanc") return [](reportCommessa& r) { return r.creaPrelavorazioni(true); };
    if (tipo == "prelav") return [](reportCommessa& r) { return r.creaPrelavorazioni(false); };
    if (tipo == "riass") return [](reportCommessa& r) { return r.creaRiassunto(); };
    if (tipo == "riesame") return [](reportCommessa& r) { return r.creaRiesame(); };
    if (tipo == "nonConf") return [](reportCommessa& r) { return r.creaReportNC(); };
    if (tipo == "dichConf") return [](reportCommessa& r) { return r.creaDichiarazioneConformita(); };
    if (tipo == "dichPrest") return [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); };
    if (tipo == "marcCE") return [](reportCommessa& r) { return r.creaMarcaturaCE(); };
    if (tipo == "pianoContrFabbr")
        return [](reportCommessa& r) { return r.creaPianoControlliFabbricazione(false); };
    if (tipo == "pianoContrFabbrBlanc")
        return [](reportCommessa& r) { return r.creaPianoControlliFabbricazione(true); };
    // An empty function stands for "no generator"; the match is exact, so "Riass" ends here too.
    return {};
}

bool stampaReportCommessa(Commessa* commessa, const std::string& tipo) {
    return stampaReportCommessa(commessa, tipo, generatoreReport(tipo));
}

bool stampaReportCommessa(Commessa* commessa, const std::string& tipo,
                          const GeneratoreReport& genera) {
    // esegui dereferences the job without a test of its own, so null must stop here.
    if (commessa == nullptr) return false;
    reportCommessa report(commessa);
    const bool scritto = esegui(commessa, tipo, genera, report);
    // Runs after failures as well as successes, because esegui only queues its errors.
    mostraMessaggi();
    if (scritto && apriReportCommessa) apriReportCommessa(report.percorsoReport(tipo));
    return scritto;
}
