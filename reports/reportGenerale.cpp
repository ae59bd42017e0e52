/*
 * Maps a report kind to its file path and runs the frame in which a report body is drawn and
 * saved. The report folder is read at construction and then reused; scriviReport resolves the
 * path, prepares the writer, starts it, calls the body it was given and saves, in that order. An
 * exception from the writer or the body ends as one queued error and a false answer. The helpers
 * after it supply the texts, settings and supplier names.
 */
#include "reports/reportGenerale.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "procedures/WPS.h"
#include "reports/documentoPdf.h"
#include "reports/serviziReport.h"
#include "reports/orologioReport.h"
#include "suppliers/ListaFornitori.h"

#include <memory>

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
    // Cleared first, so a repeated call that finds no folder leaves the path empty instead of
    // keeping the old one.
    cartellaReport.clear();
    if (totale && totale->gestoreCartellaZuvidiVA)
        cartellaReport = totale->gestoreCartellaZuvidiVA->percorsoCartella + "/";
}

std::string reportGenerale::percorsoReport(const std::string& tipo, const std::string& cartella) const {
    // Joined without adding a separator: "/r/" with "organigramma" gives "/r/Organigramma.pdf",
    // while "/r" would give "/rOrganigramma.pdf".
    const std::string base = cartella.empty() ? cartellaReport : cartella;
    for (const FileReport& f : fileReport)
        if (tipo == f.tipo) return base + f.file;
    // A kind absent from the table is not an error: "abc" in "/r/" becomes "/r/abc.pdf".
    return base + tipo + ".pdf";
}

std::string reportGenerale::tipoReportWPS(const WPS& wps) {
    return wps.preliminare ? "report_pwps" : "report_wps";
}

// ---------------------------------------------------------------- the frame

bool reportGenerale::scriviReport(const Cornice& cornice,
                                  const std::function<void(documentoPdf&)>& corpo) {
    const std::string percorso = percorsoReport(cornice.tipo, cornice.cartella);
    try {
        // Without a folder the name alone would land wherever the program
        // happens to run.
        if (percorso.empty() || percorso.front() != '/') throw erroreDocumentoPdf();
        // Held by a unique_ptr so the writer is released even when the body throws.
        auto documento = std::make_unique<documentoPdf>(false);
        documentoPdf& d = *documento;
        d.margineSinistro = cornice.margineSinistro;
        d.margineDestro = cornice.margineDestro;
        const std::string logo =
            totale->gestoreCartellaDati ? totale->gestoreCartellaDati->percorsoCartella + "/logo.jpg" : "";
        d.impostaIntestazione(1, logo, totale->percorsoProgramma + "/dati/logo_programma.jpg",
                              {cornice.riga1, impostazione("Intestazione2"), cornice.riga3},
                              {cornice.codici[0], cornice.codici[1], cornice.codici[2]});
        d.impostaPiePagina(piePagina());
        d.inizia();
        corpo(d);
        // Reached only once the body has returned, so a body that throws never gets as far as
        // replacing an earlier file.
        d.salva(percorso);
        return true;
    } catch (const erroreDocumentoPdf& e) {
        // The writer's own exception carries a path and an error, which go into the message; the
        // refused path above arrives here too, with a default-built exception.
        totale->gestoreMessaggi->aggiungiMessaggio(serviziReport::testoStampaFallita(totale, e.percorso, e.errore),
                                                   traduci("Errore"), gestoreMessaggi::ERRORE);
        return false;
    } catch (...) {
        // Anything else thrown, such as a standard exception from the body, gets the general text
        // and does not reach the caller.
        totale->gestoreMessaggi->aggiungiMessaggio(traduci("DE_IMP_PDF"), traduci("Errore"),
                                                   gestoreMessaggi::ERRORE);
        return false;
    }
}

std::string reportGenerale::traduci(const std::string& chiave) const {
    return totale->gestoreLingua ? totale->gestoreLingua->traduci(chiave) : chiave;
}

std::string reportGenerale::conteggio(long long n, const std::string& chiave) const {
    // Without a language manager the key is printed unchanged, with no singular form: 1 and "X"
    // give "1 X".
    return totale->gestoreLingua ? totale->gestoreLingua->conteggio(n, chiave) : std::to_string(n) + " " + chiave;
}

std::string reportGenerale::impostazione(const std::string& nome) const {
    return totale->esisteImpostazione(nome) ? totale->getImpostazione(nome).valore : "";
}

std::string reportGenerale::rigaStampa(std::time_t adesso) const {
    return traduci("STAMPA_DEL_GIORNO") + " " + dataInStringa(adesso, false, true);
}

std::string reportGenerale::piePagina() const {
    return traduci("CF_INT") + " " + impostazione("Intestazione2");
}

std::string reportGenerale::nomeFornitore(const std::string& id) const {
    std::string nome;
    const ListaFornitori* fornitori = totale->listaFornitori;
    if (fornitori == nullptr) return nome;
    // Runs to the end without stopping at a match, which is what lets the last duplicate win: for
    // Ids A, B, A, asking for A gives the third name.
    for (int i = 0; i < fornitori->getNumeroFornitori(); ++i)
        if (fornitori->getIdFornitore(i) == id) nome = fornitori->getNomeFornitore(i);
    return nome;
}
