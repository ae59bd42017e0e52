// The organisation chart and the staff with their qualifications.

#include "reports/reportGenerale.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "core/utilitaTesto.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "reports/documentoPdf.h"
#include "reports/tabellaPdf.h"
#include "welding/Qualifica.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Prints two PDF reports, the organisation chart and the staff's qualifications with their expiry
// dates. Each public method fills a Cornice with the report's type, heading lines and form codes,
// then hands scriviReport a lambda that writes the body, and returns its result. The chart is
// written by a method that calls itself for each child node. Those calls share one documentoPdf,
// so each node must put the line spacing and indentation back before it returns.
std::string data(std::time_t t) { return dataInStringa(t, false, true); }

}  // namespace

// ---------------------------------------------------------------- the chart

bool reportGenerale::creaOrganigramma() {
    Cornice c;
    c.tipo = "organigramma";
    c.riga1 = traduci("REPORT_ORGANIGR");
    c.riga3 = impostazione("Intestazione3");
    c.codici = {"MOD_ORGAN", "Rev. 1.0", "del 19/07/2012"};
    return scriviReport(c, [this](documentoPdf& d) {
        d.impostaDimensioneCarattere(12);
        d.scrivi(traduci("ORGANIGRAMMA_AZIEND"));
        d.nuovaRiga();
        d.nuovaRiga();
        d.impostaDimensioneCarattere(8);
        // The empty number marks the root, so its children become "1", "2" and so on. With no
        // chart the report holds just its title.
        if (totale->organigramma) scriviNodoOrganigramma(d, totale->organigramma->getRadice(), "");
    });
}

void reportGenerale::scriviNodoOrganigramma(documentoPdf& d, const NodoOrganigramma* nodo,
                                            const std::string& numero) {
    if (nodo == nullptr) return;
    // The root carries no function and prints nothing of its own.
    if (const Funzione* funzione = nodo->getFunzione()) {
        const ListaDipendenti& persone = *funzione->dipendenti;
        // The heading stands on the page of the line after it (its first
        // person, or the heading of the function below it): one line step
        // of the people's size, which keeps that line above their own
        // lowest baseline.
        float seguito = 0;
        // A function with neither people nor child nodes has no following line to keep with, so
        // seguito stays 0.
        if (persone.getNumero() > 0 || nodo->getNumeroFigli() > 0) {
            d.impostaDimensioneCarattere(10);
            const float limiteTitolo = d.basePiuBassa();
            d.impostaDimensioneCarattere(8);
            d.impostaInterlinea(4);
            // The lowest baseline differs between the two sizes, so limiteTitolo has to be read
            // while size 10 is still set. With a step of 12 and lowest baselines of 52 at size 10
            // and 50 at size 8, seguito would be 12 + 50 - 52 = 10.
            seguito = d.passoRiga() + d.basePiuBassa() - limiteTitolo;
            d.impostaInterlinea(6);
        }
        d.impostaDimensioneCarattere(10);
        d.scriviTitolo(numero + " " + funzione->getNome() + " - " + funzione->getNomeCategoria(), seguito);
        d.impostaDimensioneCarattere(8);
        // Set before the line break, so that the step down from the heading is the same one
        // seguito was worked out with.
        d.impostaInterlinea(4);
        d.nuovaRiga();
        for (unsigned i = 0; i < persone.getNumero(); ++i) {
            d.scrivi(" * " + suUnaRiga(persone.getDipendente(static_cast<int>(i))->getNomeVisualizzato()));
            d.nuovaRiga();
        }
        d.impostaInterlinea(6);
    }
    // Applied even to a node without a function, and undone after the children, so siblings start
    // at the same indentation.
    d.spostaDestra(20);
    for (int i = 0; i < nodo->getNumeroFigli(); ++i) {
        const std::string figlio = interoInStringa(i + 1);
        // The second child of node "2.1" gets "2.1.2".
        scriviNodoOrganigramma(d, nodo->getFiglio(i), numero.empty() ? figlio : numero + "." + figlio);
    }
    d.spostaSinistra(20);
}

// ---------------------------------------------------------------- the staff

bool reportGenerale::creaOrganicoQualifiche() {
    Cornice c;
    c.tipo = "organicoQualifiche";
    c.riga1 = traduci("REPORT_ORGANICO_QUALIFICHE");
    c.riga3 = impostazione("Intestazione3");
    c.codici = {"MOD_QUALIF", "Rev. 1.0", "del 28/01/2013"};
    return scriviReport(c, [this](documentoPdf& d) {
        // The widths add up to the space between the margins: with 500 available they are 20, 380
        // and 100.
        const std::vector<float> larghezze = {
            20, d.larghezzaPagina - d.margineSinistro - d.margineDestro - 120, 100};
        const std::vector<std::string> titoli = {traduci("N"), traduci("QUALIFICA"),
                                                 traduci("DataScad")};
        const std::string rinnovo = traduci("TIPO_EV_RINNOVO");
        const std::string visita = traduci("TIPO_EV_MEDICO");
        d.impostaDimensioneCarattere(8);
        const std::string segue = " " + traduci("SEGUE");
        const ListaDipendenti* personale = totale->listaDipendenti;
        // A missing staff list counts as empty, and the report then has no tables.
        const int numero = personale ? static_cast<int>(personale->getNumero()) : 0;
        for (int i = 0; i < numero; ++i) {
            const Dipendente& dipendente = *personale->getDipendente(i);
            // The table is filled before the name is written, because the name's placement depends
            // on the table's starting height.
            std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
            tabella->impostaColonne(larghezze, titoli);
            // Restarts for each person and counts qualifications alone: one with two renewals
            // followed by another gives "1", "", "", "2".
            int n = 0;
            for (const Qualifica& q : dipendente.qualifiche) {
                tabella->aggiungiRiga(
                    {interoInStringa(++n), tabellaPdf::letteraleSuUnaRiga(q.codice(false)), data(q.scadenza)}, {});
                for (std::time_t scadenza : q.scadenzeRinnovi)
                    tabella->aggiungiRiga({"", rinnovo, data(scadenza)}, {});
            }
            for (std::time_t scadenza : dipendente.dataScadenzaOculistica)
                tabella->aggiungiRiga({"", visita, data(scadenza)}, {});
            // The name stands on the page where the person's table starts,
            // and a page the table goes on to names the person.
            d.scriviTitolo(dipendente.getNomeVisualizzato(), tabella->altezzaInizio());
            d.nuovaRiga();
            tabella->nominaSeguito(dipendente.getNomeVisualizzato() + segue);
            tabella->disegna();
            d.distacco(1);
        }
    });
}
