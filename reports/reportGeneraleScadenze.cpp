// The instrument register and its calibrations, the deadlines of a period
// (instruments, welder qualifications) and the welders' use of their
// qualifications over two years.

#include "reports/reportGenerale.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "instruments/scadenzeStrumenti.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/giuntiRecenti.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/Organigramma.h"
#include "procedures/WPS.h"
#include "reports/documentoPdf.h"
#include "reports/orologioReport.h"
#include "reports/periodoReport.h"
#include "reports/tabellaPdf.h"
#include "welding/Qualifica.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::string data(std::time_t t) { return dataInStringa(t, false, true); }

// The width left between the margins, less the fixed columns.
float resto(const documentoPdf& d, float fisse) {
    // The caller passes the sum of its own fixed columns: five of 80 give 400. A column added or
    // resized there needs that number changed too, or the table no longer ends at the right
    // margin.
    return d.larghezzaPagina - d.margineSinistro - d.margineDestro - fisse;
}

// The welder qualifications of a person whose effective expiry lies in the
// window, in stored order.
std::vector<const Qualifica*> patentiniNelPeriodo(const Dipendente& dipendente,
                                                  const FinestraGiorni& finestra) {
    // The pointers lead into the person's own `qualifiche`, so they hold only while that person
    // lives and the container is left unchanged.
    std::vector<const Qualifica*> scelte;
    for (const Qualifica& q : dipendente.qualifiche)
        if (q.tipoQualifica == Qualifica::SALDATORE && finestra.contiene(q.scadenzaEffettiva()))
            scelte.push_back(&q);
    return scelte;
}

}  // namespace

// Each instrument is loaded, handed to `azione` and destroyed before the next one, so `azione`
// must copy what it wants to keep and never store the reference. Without a register `azione` is
// not called at all, and a report then goes on with no instruments.
void reportGenerale::perOgniStrumento(const std::function<void(const Strumento&)>& azione) {
    ListaStrumenti* strumenti = totale->listaStrumenti;
    if (strumenti == nullptr) return;
    // The list reads the file once and keeps its tree while the file stays
    // as it was; reading an instrument leaves its waiting uploads alone.
    const int numero = strumenti->getNumeroStrumenti();
    for (int i = 0; i < numero; ++i) {
        std::unique_ptr<Strumento> strumento = strumenti->caricaStrumento(i);
        // An index whose instrument does not load is passed over, and the loop goes on with the
        // next.
        if (strumento) azione(*strumento);
    }
}

// ---------------------------------------------------------------- instruments

bool reportGenerale::creaListaStrumenti() {
    // The frame is complete before `scriviReport` receives it together with the callback that
    // writes the body; what `scriviReport` returns is the result of the report.
    Cornice c;
    c.tipo = "listaStrumenti";
    c.riga1 = traduci("LISTA_STRUMENTI");
    c.riga3 = rigaStampa(adessoReport());
    c.codici = {"MOD_STRUM", "Rev. 1.0", "del 28/01/2013"};
    return scriviReport(c, [this](documentoPdf& d) {
        auto mesi = [this](int n) { return conteggio(n, "mesi"); };
        const std::string nonNecessaria = traduci("NON_NECESS");
        // The table splits a cell into lines when its row is added, but takes the row heights from
        // the document's size when it is drawn. The rows are therefore added at 12 points and
        // drawn at 8, where a one-line row is 8 + 2 + 4 = 14 points high.
        d.impostaDimensioneCarattere(12);
        std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
        tabella->impostaColonne({resto(d, 400), 80, 80, 80, 80, 80},
                                {traduci("Denominazione strumento"), traduci("ACQUISTO"),
                                 traduci("ELIMIN"), traduci("UBICAZ"), traduci("FREQ_TARAT"),
                                 traduci("FREQ_MANUT")});
        perOgniStrumento([&](const Strumento& s) {
            // Text from a record goes through `letteraleSuUnaRiga`, which swaps a typed \xA7 or $
            // for a substitute byte, turned back at printing. Without it the table would read such
            // a character as one of its own marks. A frequency is printed just for an instrument
            // that needs that service.
            tabella->aggiungiRiga(
                {tabellaPdf::letteraleSuUnaRiga(s.getNome()), data(s.getDataAcquisto()), data(s.getDataEliminazione()),
                 tabellaPdf::letteraleSuUnaRiga(s.getUbicazione()),
                 s.getTaraturaNecessaria() ? mesi(s.getFrequenzaTaratura()) : nonNecessaria,
                 s.getManutenzioneNecessaria() ? mesi(s.getFrequenzaManutenzione())
                                               : nonNecessaria},
                {});
        });
        // The size must change before `disegna`, which reads it for the row heights, and after the
        // last row is added, since the cells are split at the size in force then.
        d.impostaDimensioneCarattere(8);
        tabella->disegna();
        d.distacco(1);
    });
}

bool reportGenerale::creaListaTarature() {
    Cornice c;
    c.tipo = "listaTarature";
    c.riga1 = traduci("LISTA_STRUMENTI_TARAT");
    c.riga3 = rigaStampa(adessoReport());
    c.codici = {"MOD_TARAT", "Rev. 1.0", "del 28/01/2013"};
    return scriviReport(c, [this](documentoPdf& d) {
        // Set once before any table exists, so here the cells are split and drawn at the same
        // size, and the instrument's lines are written at it too.
        d.impostaDimensioneCarattere(8);
        // The fixed columns are 80 + 80 + 80 + 100 = 340; the notes take what is left, being the
        // text most likely to need several lines.
        const std::vector<float> larghezze = {80, 80, 80, resto(d, 340), 100};
        const std::vector<std::string> titoli = {traduci("data_taratura"), traduci("Operatore"),
                                                 traduci("esito"), traduci("Note"), traduci("Verbale")};
        const std::string nome = traduci("Denominazione strumento") + ": ";
        const std::string frequenza = traduci("Frequenza (mesi)") + ": ";
        const std::string tolleranza = traduci("Toleranza") + ": ";
        const std::string prossima = traduci("Data prossima Taratura") + ": ";
        const std::string segue = " " + traduci("SEGUE");
        perOgniStrumento([&](const Strumento& s) {
            // Records kept on an instrument that needs no calibration are
            // history, not a calibration plan.
            if (!s.getTaraturaNecessaria()) return;
            // Each instrument has its own table, drawn before the callback returns. It is filled
            // before the instrument's lines are written, because `altezzaInizio` needs the height
            // of the first row. An instrument without records still gets its lines and a table of
            // just the header row.
            std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
            tabella->impostaColonne(larghezze, titoli);
            for (const auto& r : s.registrazioniTarature)
                tabella->aggiungiRiga(
                    {data(r->data),
                     r->operatore ? tabellaPdf::letteraleSuUnaRiga(r->operatore->getNomeVisualizzato()) : "",
                     r->esito ? "positivo" : "negativo", tabellaPdf::letterale(r->note),
                     tabellaPdf::letteraleSuUnaRiga(r->verbale)},
                    {});
            // The instrument's lines stand on the page where its table
            // starts, and a page its table goes on to names it.
            d.scriviTitolo({nome + s.getNome(), frequenza + interoInStringa(s.getFrequenzaTaratura()),
                            tolleranza + s.getToleranzaTaratura(), prossima + data(prossimaTaratura(s))},
                           tabella->altezzaInizio());
            d.nuovaRiga();
            // This has to come before `disegna`, which writes the name at the top of each page it
            // moves on to and counts its height when it judges whether a row fits on a new page.
            tabella->nominaSeguito(nome + s.getNome() + segue);
            tabella->disegna();
            d.distacco(1);
        });
    });
}

// ---------------------------------------------------------------- deadlines of a period

bool reportGenerale::creaScadenzeTaraturePeriodo(const std::string& periodo) {
    // The clock is read once, so that the print line and the window of the deadlines start from
    // the same instant.
    const std::time_t adesso = adessoReport();
    Cornice c;
    c.tipo = "scadenzeTaraturePeriodo";
    c.riga1 = traduci("SCADENZIARIO_LISTA_STRUMENTI");
    c.riga3 = rigaStampa(adesso);
    c.codici = {"MOD_SCAD_TARAT_MANUT", "Rev. 1.1", "del 12/09/2012"};
    // `periodo` is captured by reference, so the body has to run before this method returns;
    // `adesso` is copied.
    return scriviReport(c, [this, adesso, &periodo](documentoPdf& d) {
        const FinestraGiorni finestra = finestraPeriodo(adesso, mesiPeriodo(periodo));
        d.impostaDimensioneCarattere(12);
        d.scrivi(traduci("SCADENZE_TARATURE_manutenz_STRUMENTI") + " ( " + data(finestra.inizio) + " - " +
                 data(finestra.fine) + " )");
        d.nuovaRiga();
        std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
        tabella->impostaColonne({resto(d, 320), 80, 80, 80, 80},
                                {traduci("Denominazione strumento"), traduci("Frequenza_tarature"),
                                 traduci("SCAD_tar"), traduci("Frequenza_manutenz."), traduci("SCAD_man")});
        auto mesi = [this](int n) { return conteggio(n, "mesi"); };
        const std::string nonNecessaria = traduci("NON_NECESS");
        const std::string nonDefinita = traduci("NON_DEFINITA");
        // A date already past is listed with the others and marked under
        // it, so that it is never read as one still to come.
        const std::string scaduto = "\xA7lb(" + traduci("SCADUTO") + ")";
        // The value -1 stands for no date. It is tested first because, being smaller than any
        // window start, it would otherwise be marked as overdue. A date equal to the window's
        // start is not marked.
        const auto scadenza = [&](std::time_t quando) {
            return quando != -1 && quando < finestra.inizio ? data(quando) + scaduto : data(quando);
        };
        perOgniStrumento([&](const Strumento& s) {
            const std::time_t taratura = prossimaTaratura(s);
            const std::time_t manutenzione = prossimaManutenzione(s);
            // What the urgent deadlines list, overdue dates included and
            // disposed instruments left out.
            if (scadenzeDovute(s, adesso, finestra.fine).nessuna()) return;
            std::vector<std::string> celle = {tabellaPdf::letteraleSuUnaRiga(s.getNome())};
            // Either branch adds exactly two cells, as the maintenance branches below do: 1 + 2 +
            // 2 makes the five columns. A branch adding fewer would shift the later cells under
            // the wrong titles.
            if (s.getTaraturaNecessaria())
                celle.insert(celle.end(), {mesi(s.getFrequenzaTaratura()), scadenza(taratura)});
            else
                celle.insert(celle.end(), {nonNecessaria, nonDefinita});
            if (s.getManutenzioneNecessaria())
                celle.insert(celle.end(),
                             {mesi(s.getFrequenzaManutenzione()), scadenza(manutenzione)});
            else
                celle.insert(celle.end(), {nonNecessaria, nonDefinita});
            tabella->aggiungiRiga(celle, {});
        });
        d.impostaDimensioneCarattere(8);
        tabella->disegna();
        d.distacco(1);
    });
}

bool reportGenerale::creaScadenzeQualifichePeriodo(const std::string& periodo) {
    const std::time_t adesso = adessoReport();
    Cornice c;
    c.tipo = "scadenzeQualifichePeriodo";
    c.riga1 = traduci("REPORT_SCADENZE_QUALIFICHE");
    c.riga3 = rigaStampa(adesso);
    c.codici = {"MOD_SCAD_QUAL_PERIODO", "Rev. 1.1", "del 04/10/2012"};
    return scriviReport(c, [this, adesso, &periodo](documentoPdf& d) {
        const FinestraGiorni finestra = finestraPeriodo(adesso, mesiPeriodo(periodo));
        d.impostaDimensioneCarattere(12);
        d.scrivi(traduci("REPORT_SCADENZE_QUALIFICHE_Saldatori") + " ( " + data(finestra.inizio) + " - " +
                 data(finestra.fine) + " )");
        d.nuovaRiga();
        std::unique_ptr<tabellaPdf> tabella = d.creaTabella();
        tabella->impostaColonne({150, 250, resto(d, 400)},
                                {traduci("NomeCognome"), traduci("PATENTINO"), traduci("SCADENZA")});
        const ListaDipendenti* personale = totale->listaDipendenti;
        // Without a personnel list the count is 0 and the table is drawn with its header row
        // alone.
        const int numero = personale ? static_cast<int>(personale->getNumero()) : 0;
        for (int i = 0; i < numero; ++i) {
            const Dipendente& dipendente = *personale->getDipendente(i);
            // A person gets one row for each qualification in the window and none without any.
            // Unlike the instruments' deadlines, nothing from before the window is added or marked
            // as overdue.
            for (const Qualifica* q : patentiniNelPeriodo(dipendente, finestra))
                tabella->aggiungiRiga(
                    {tabellaPdf::letteraleSuUnaRiga(dipendente.getNomeVisualizzato()),
                     tabellaPdf::letteraleSuUnaRiga(q->codice(false)), data(q->scadenzaEffettiva())},
                    {});
        }
        d.impostaDimensioneCarattere(8);
        tabella->disegna();
        d.distacco(1);
    });
}

// ---------------------------------------------------------------- two years of welding

bool reportGenerale::creaQualificheBiennio(const std::string& persona) {
    const std::time_t adesso = adessoReport();
    Cornice c;
    c.tipo = "qualificheBiennio";
    c.riga1 = traduci("REPORT_PATENTINI_Biennale");
    c.riga3 = rigaStampa(adesso);
    c.codici = {"MOD_QUAL", "Rev. 1.1", "del 04/10/2012"};
    return scriviReport(c, [this, adesso, &persona](documentoPdf& d) {
        const FinestraGiorni finestra = finestraBiennio(adesso);
        d.impostaDimensioneCarattere(12);
        // The heading closes with the print date, not with `finestra.fine`, while the rows below
        // are chosen by the window itself.
        d.scrivi(traduci("REPORT_PATENTINI_Biennale") + " ( " + data(finestra.inizio) + " - " + data(adesso) +
                 " )");
        d.nuovaRiga();

        // One person when the text names a live employee, else every welder.
        Dipendente* unico = totale->listaDipendenti ? totale->listaDipendenti->trovaPerNome(persona) : nullptr;
        // A person found by name is taken as is, whether or not the organisation chart counts them
        // among the welders. With no match and no chart the list stays empty.
        std::vector<Dipendente*> persone;
        if (unico != nullptr)
            persone.push_back(unico);
        else if (totale->organigramma)
            persone = totale->organigramma->getSaldatori();
        // With nobody to report on, the body ends after the heading.
        if (persone.empty()) return;

        // The ids of all the persons are gathered first, so that the joints are asked for once and
        // then looked up person by person.
        std::set<std::string> ids;
        for (const Dipendente* p : persone) ids.insert(p->getId());
        const auto giunti = giuntiRecenti(totale, ids, adesso);

        // Both tables of a person share these widths, so their columns line up; 20 + 400 is the
        // 420 taken off.
        const std::vector<float> larghezze = {20, 400, resto(d, 420)};
        const std::vector<std::string> titoliQualifiche = {traduci("N"), traduci("PATENTINO"),
                                                           traduci("SCADENZA")};
        const std::vector<std::string> titoliGiunti = {
            traduci("N"), traduci(unico ? "WPS_DEL_GIUNTO" : "nome - WPS_DEL_GIUNTO"),
            traduci("DataEsecuzione")};
        const std::string segue = " " + traduci("SEGUE");
        for (const Dipendente* p : persone) {
            std::unique_ptr<tabellaPdf> qualifiche = d.creaTabella();
            qualifiche->impostaColonne(larghezze, titoliQualifiche);
            std::unique_ptr<tabellaPdf> tabellaGiunti;
            // `impostaColonne` splits the titles at once, at the size then in force. For one
            // person that is still the 12 points of the heading; for a list of welders the table
            // is made further down, at 8.
            if (unico) {
                tabellaGiunti = d.creaTabella();
                tabellaGiunti->impostaColonne(larghezze, titoliGiunti);
            }
            // The qualification rows are split at 12 points and the joint rows, after the change
            // below, at 8; both tables are drawn at 8.
            d.impostaDimensioneCarattere(12);
            int n = 0;
            for (const Qualifica* q : patentiniNelPeriodo(*p, finestra))
                qualifiche->aggiungiRiga({interoInStringa(++n), tabellaPdf::letteraleSuUnaRiga(q->codice(false)),
                                          data(q->scadenzaEffettiva())},
                                         {});
            d.impostaDimensioneCarattere(8);
            if (!tabellaGiunti) {
                tabellaGiunti = d.creaTabella();
                tabellaGiunti->impostaColonne(larghezze, titoliGiunti);
            }
            n = 0;
            // A person with no entry in the map counts as having 0 joints, and their table shows
            // just its header row.
            auto lista = giunti.find(p->getId());
            const unsigned numero = lista != giunti.end() ? lista->second->dimensione() : 0;
            for (unsigned j = 0; j < numero; ++j) {
                const Giunto* g = lista->second->elemento(static_cast<int>(j));
                // The window is checked before `n` goes up, so the printed numbers run without
                // gaps: if the second of three joints is outside, the others are 1 and 2.
                if (!finestra.contiene(g->getData())) continue;
                // A joint without a WPS keeps its row: the text is empty for one person, and the
                // joint's name followed by " - " in the list of welders.
                const std::string wps = g->getWps() ? g->getWps()->getNome() : "";
                tabellaGiunti->aggiungiRiga({interoInStringa(++n),
                                             tabellaPdf::letteraleSuUnaRiga(unico ? wps : g->getNome() + " - " + wps),
                                             data(g->getData())},
                                            {});
            }
            // The name stands on the page where the person's qualifications
            // start (drawn at 8 points), the joints start on the page of the
            // qualifications' last row, and every page the person's tables go
            // on to names the person.
            qualifiche->tieniConSeguito(tabellaGiunti->altezzaInizio());
            qualifiche->nominaSeguito(p->getNomeVisualizzato() + segue);
            tabellaGiunti->nominaSeguito(p->getNomeVisualizzato() + segue);
            d.impostaDimensioneCarattere(12);
            // The document is at 12 points here but the rows will be drawn at 8, so the size is
            // passed in. With a one-line header and first row the table needs 14 + 14 - 10 = 18
            // points below its baseline; measured at 12 it would be 18 + 18 - 14 = 22.
            d.scriviTitolo(p->getNomeVisualizzato(), qualifiche->altezzaInizio(8));
            d.nuovaRiga();
            // Back to 8 before either table is drawn, in step with the heights measured above for
            // keeping name, qualifications and joints together.
            d.impostaDimensioneCarattere(8);
            qualifiche->disegna();
            d.nuovaRiga();
            tabellaGiunti->disegna();
            d.distacco(1);
        }
    });
}
