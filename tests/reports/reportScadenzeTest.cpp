// The instrument register and its calibrations, the deadlines of a period
// and the welders' use of their qualifications over two years, each read
// back from the PDF it writes, with the reports' clock fixed.

#include "reports/ConReportGenerale.h"

#include "core/utilitaDate.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "instruments/scadenzeStrumenti.h"
#include "jobs/ListaCommessa.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"
#include "reports/periodoReport.h"
#include "welding/Qualifica.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

using Righe = std::vector<std::string>;

// That moment, local time.
std::time_t istante(int g, int m, int a, int ora = 12, int minuti = 0) {
    // mktime reads these fields as local time. The month counts from 0 and the year from 1900, so
    // 31/01/2015 is stored as 31, 0 and 115.
    std::tm tm{};
    tm.tm_mday = g;
    tm.tm_mon = m - 1;
    tm.tm_year = a - 1900;
    tm.tm_hour = ora;
    tm.tm_min = minuti;
    // With -1, mktime works out for itself whether daylight saving applies on that day. A fixed 0
    // or 1 would shift the moment by an hour for part of the year, and the cases a few minutes
    // from midnight could land on another day.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// The day alone, without the clock time that the same call gives when its second argument is true.
std::string gg(std::time_t t) { return dataInStringa(t, false, true); }

// The designation as a reader sees it: runs of blanks are one.
std::string codice(const Qualifica& q) {
    std::string testo;
    // A blank is kept only after a character that is not a blank, so leading blanks vanish and a
    // run leaves one. At most one blank can remain at the end, and the last step drops it: "  A  B
    // " becomes "A B".
    for (char c : q.codice(false))
        if (c != ' ' || (!testo.empty() && testo.back() != ' ')) testo += c;
    if (!testo.empty() && testo.back() == ' ') testo.pop_back();
    return testo;
}

// The rows that begin with one of the names, in order (wrapped column
// titles left aside).
std::vector<std::string> righeDi(const std::vector<std::string>& righe, const std::vector<std::string>& nomi) {
    std::vector<std::string> scelte;
    // The blank after the name is part of the match, so "Metro" does not pick up a row starting
    // with "Metrotext". The outer loop runs over the rows, so the result follows the order of the
    // page and not that of the names.
    for (const std::string& r : righe)
        for (const std::string& n : nomi)
            if (r.compare(0, n.size() + 1, n + " ") == 0) scelte.push_back(r);
    return scelte;
}

// Shared ground of the tests below. They fix the clock, fill the archive through these helpers,
// run one report and compare the text lines of the PDF found at percorso with rows written out by
// hand.
class ReportScadenze : public prova::ConReportGenerale {
protected:
    void fissaOrologio(std::time_t adesso) {
        // The old clock has to go first. In a plain assignment make_unique would build the new
        // clock while the old one still lives, and the destructor of the old one would then run
        // after the constructor of the new one.
        orologio.reset();
        orologio = std::make_unique<OrologioReportFisso>(adesso);
    }

    // The path is asked of a report object made just for this call. It depends on the report type
    // alone, so a second run of the same type has to be read back before a third one.
    std::string percorso(const std::string& tipo) const { return reportGenerale(t).percorsoReport(tipo, ""); }

    // Everyone is called Mario, so people differ in the rows by surname alone: "Rossi Mario",
    // "Verdi Mario". The id is what the joint files name as the welder.
    Dipendente* dipendente(const std::string& id, const std::string& cognome) {
        Dipendente* d = t->listaDipendenti->nuovoDipendente();
        d->setId(id);
        d->setCognome(cognome);
        d->setNome("Mario");
        return d;
    }
    // A qualification of that kind; a welder's designation names `processo`.
    static Qualifica qualifica(int tipo, std::time_t scadenza, const std::string& processo = "135",
                               std::vector<std::time_t> rinnovi = {}) {
        Qualifica q;
        q.tipoQualifica = tipo;
        q.scadenza = scadenza;
        q.scadenzeRinnovi = std::move(rinnovi);
        // Each renewal date gets an id of its own, so the two lists keep the same length and can
        // be read side by side.
        q.idRinnovi.assign(q.scadenzeRinnovi.size(), "1");
        q.parametri.tecnologia = processo;
        if (tipo == Qualifica::ALTRA) q.nomeAltraQualifica = "Carrellista";
        return q;
    }
    // Each call adds another function under the root of the chart. Category 3 is the one whose
    // people the two-year report lists: the last test sets other categories and the sections
    // disappear. The same person may be put in several functions.
    void funzioneSaldatori(const std::vector<Dipendente*>& persone) {
        NodoOrganigramma* nodo = t->organigramma->getRadice()->nuovoFiglio();
        nodo->getFunzione()->setNome("Saldatura");
        nodo->getFunzione()->setCategoria(3);
        for (Dipendente* d : persone) nodo->getFunzione()->dipendenti->aggiungi(d);
    }

    // A saved instrument built by `imposta`.
    void strumento(const std::function<void(Strumento&)>& imposta) {
        // The instrument lives only for this call: it is created, filled and saved, and later
        // steps read it back through the list. A failed ASSERT here leaves this helper but not the
        // calling test.
        std::unique_ptr<Strumento> s = t->listaStrumenti->nuovoStrumento();
        ASSERT_NE(s, nullptr);
        imposta(*s);
        ASSERT_TRUE(t->listaStrumenti->salvaStrumento(*s));
    }
    // Adds one record to the calibrations or to the maintenances of the instrument, which takes
    // ownership of it. The date is the moment the work was done; the next deadline comes from it
    // and the matching frequency. The instrument still has to be saved afterwards, which strumento
    // does.
    static void registra(Strumento& s, bool taratura, std::time_t data, bool esito = true,
                         Dipendente* operatore = nullptr, const std::string& note = "",
                         const std::string& verbale = "") {
        auto r = std::make_unique<RegistrazioneStrumento>();
        r->data = data;
        r->esito = esito;
        r->operatore = operatore;
        r->note = note;
        r->verbale = verbale;
        if (taratura)
            s.aggiungiTaratura(std::move(r));
        else
            s.aggiungiManutenzione(std::move(r));
    }

    // The lines of the body: below the header, above the footer.
    Righe corpo(const std::string& file) {
        Righe testi;
        // 841.89 is the height of an A4 page in points and positions grow upwards from its foot. A
        // line is kept when its base lies between 50 and 766.89, which leaves out the page header
        // and footer, so the expected rows need not mention them.
        for (const prova::RigaPdf& r : righeConPosizione(file))
            if (r.basso <= 841.89 - 75 && r.basso >= 50) testi.push_back(r.testo);
        return testi;
    }
};

// ---- Periods ----

TEST_F(ReportScadenze, MesiEFinestraDelPeriodo) {
    // The number at the start of the text counts, whatever follows it. Text with no leading
    // number, such as "mesi" or the empty one, gives 0 months and so a window of a single day.
    const struct {
        const char* voce;
        int mesi;
    } voci[] = {{"1  mese", 1}, {"2  mesi", 2}, {"6  mesi", 6}, {"12 mesi", 12}, {"", 0}, {"mesi", 0}, {"7", 7}};
    for (const auto& v : voci) EXPECT_EQ(mesiPeriodo(v.voce), v.mesi) << v.voce;

    // The end falls on the same day of the month, or on the last day if that month is shorter:
    // 31/01 plus one month gives 28/02 in 2015 and 29/02 in the leap year 2016. The clock time of
    // the start has no effect, since the window takes whole days.
    const struct {
        std::time_t adesso;
        int mesi;
        const char *inizio, *fine;
    } finestre[] = {
        {istante(31, 1, 2015, 15), 1, "31/01/2015", "28/02/2015"},
        {istante(31, 1, 2016, 15), 1, "31/01/2016", "29/02/2016"},
        {istante(30, 11, 2016, 9), 2, "30/11/2016", "30/01/2017"},
        {istante(15, 6, 2020, 0, 1), 0, "15/06/2020", "15/06/2020"},
    };
    for (const auto& f : finestre) {
        const FinestraGiorni w = finestraPeriodo(f.adesso, f.mesi);
        EXPECT_EQ(dataInStringa(w.inizio, true, true), std::string(f.inizio) + " 0:00");
        EXPECT_EQ(dataInStringa(w.fine, true, true), std::string(f.fine) + " 23:59");
        // The text above stops at the minutes, so this checks the seconds: the window reaches
        // 23:59:59, and a deadline in the last minute of the end day is still inside.
        EXPECT_EQ(w.fine % 60, 59);
    }
    // Two years back; 29 February has no twin and gives 1 March.
    EXPECT_EQ(dataInStringa(finestraBiennio(istante(29, 2, 2016, 15)).inizio, true, true), "01/03/2014 0:00");
    EXPECT_EQ(dataInStringa(finestraBiennio(istante(5, 3, 2013, 8)).inizio, true, true), "05/03/2011 0:00");
    // -1 stands for a missing date. It lies in no window, and a window built from a missing clock
    // contains no day either.
    EXPECT_FALSE(finestraBiennio(istante(5, 3, 2013)).contiene(-1));
    EXPECT_FALSE(finestraPeriodo(-1, 1).contiene(istante(5, 3, 2013)));
}

// The period line is the first line of the body and shows the window as the report computed it.
// Each case pairs a clock and a chosen period with the dates expected there, so the month-end
// rules are checked through the PDF as well.
TEST_F(ReportScadenze, LaRigaDelPeriodoConLeDateDellaFinestra) {
    const struct {
        std::time_t adesso;
        std::string periodo;
        std::string tipo;
        std::function<bool(reportGenerale&, const std::string&)> crea;
        std::string riga;
    } casi[] = {
        {istante(31, 1, 2015, 15), "1  mese", "scadenzeQualifichePeriodo",
         [](reportGenerale& r, const std::string& p) { return r.creaScadenzeQualifichePeriodo(p); },
         T("REPORT_SCADENZE_QUALIFICHE_Saldatori") + " ( 31/01/2015 - 28/02/2015 )"},
        {istante(31, 1, 2016, 15), "1  mese", "scadenzeTaraturePeriodo",
         [](reportGenerale& r, const std::string& p) { return r.creaScadenzeTaraturePeriodo(p); },
         T("SCADENZE_TARATURE_manutenz_STRUMENTI") + " ( 31/01/2016 - 29/02/2016 )"},
        {istante(31, 1, 2016, 15), "12 mesi", "scadenzeTaraturePeriodo",
         [](reportGenerale& r, const std::string& p) { return r.creaScadenzeTaraturePeriodo(p); },
         T("SCADENZE_TARATURE_manutenz_STRUMENTI") + " ( 31/01/2016 - 31/01/2017 )"},
        {istante(31, 1, 2016, 15), "", "scadenzeQualifichePeriodo",
         [](reportGenerale& r, const std::string& p) { return r.creaScadenzeQualifichePeriodo(p); },
         T("REPORT_SCADENZE_QUALIFICHE_Saldatori") + " ( 31/01/2016 - 31/01/2016 )"},
        {istante(29, 2, 2016, 15), "TUTTI", "qualificheBiennio",
         [](reportGenerale& r, const std::string& p) { return r.creaQualificheBiennio(p); },
         T("REPORT_PATENTINI_Biennale") + " ( 01/03/2014 - 29/02/2016 )"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga);
        // The clock is set before the report object is built and run, because the window is
        // counted from it.
        fissaOrologio(c.adesso);
        reportGenerale report(t);
        ASSERT_TRUE(c.crea(report, c.periodo));
        const Righe testi = corpo(percorso(c.tipo));
        ASSERT_FALSE(testi.empty());
        EXPECT_EQ(testi.front(), c.riga);
    }
    EXPECT_TRUE(messaggi().empty());
}

// ---- Qualification deadlines ----

TEST_F(ReportScadenze, PatentiniInScadenzaAGiorniInteri) {
    // One month from here gives the window 10/06/2020 to 10/07/2020. The cases sit on both sides
    // of each edge, at clock times that would give the wrong answer if moments were compared
    // instead of days.
    fissaOrologio(istante(10, 6, 2020, 15));
    Dipendente* rossi = dipendente("1", "Rossi");
    Dipendente* verdi = dipendente("2", "Verdi");
    const struct {
        Dipendente* chi;
        Qualifica q;
        bool elencata;
    } casi[] = {
        // Today, stored at a clock time before the report's.
        {rossi, qualifica(Qualifica::SALDATORE, istante(10, 6, 2020, 8), "111"), true},
        // The end day, late.
        {rossi, qualifica(Qualifica::SALDATORE, istante(10, 7, 2020, 23, 30), "114"), true},
        // The day after the end day, early.
        {rossi, qualifica(Qualifica::SALDATORE, istante(11, 7, 2020, 0, 5), "121"), false},
        // Overdue since yesterday.
        {rossi, qualifica(Qualifica::SALDATORE, istante(9, 6, 2020, 23, 59), "131"), false},
        // Only welder qualifications count.
        {verdi, qualifica(Qualifica::CONTROLLORE, istante(20, 6, 2020)), false},
        {verdi, qualifica(Qualifica::COORDINATORE, istante(20, 6, 2020)), false},
        {verdi, qualifica(Qualifica::ALTRA, istante(20, 6, 2020)), false},
        // Expired three years ago, renewed into the window: listed by the renewal.
        {verdi, qualifica(Qualifica::SALDATORE, istante(1, 6, 2017), "141", {istante(1, 6, 2018), istante(1, 7, 2020)}),
         true},
        // Renewed past the window.
        {verdi, qualifica(Qualifica::SALDATORE, istante(20, 6, 2020), "311", {istante(1, 1, 2021)}), false},
        {verdi, qualifica(Qualifica::SALDATORE, -1, "136"), false},
    };
    // The column titles come first, then the listed qualifications in the order in which they were
    // added, Rossi before Verdi.
    Righe attese = {T("NomeCognome") + " " + T("PATENTINO") + " " + T("SCADENZA")};
    for (const auto& c : casi) {
        // Qualifications that must not be listed are stored too, so the exact comparison below
        // fails if one of them slips into the report.
        c.chi->qualifiche.push_back(c.q);
        if (c.elencata)
            attese.push_back(c.chi->getNomeVisualizzato() + " " + codice(c.q) + " " +
                             gg(c.q.scadenzaEffettiva()));
    }
    ASSERT_TRUE(reportGenerale(t).creaScadenzeQualifichePeriodo("1  mese"));
    const Righe testi = corpo(percorso("scadenzeQualifichePeriodo"));
    // The first line is the period, checked in the test above, so the comparison starts from the
    // second.
    EXPECT_EQ(Righe(testi.begin() + 1, testi.end()), attese);
    // The expected rows take their date from scadenzaEffettiva, the code's own answer. This
    // literal date shows that the last renewal counts, 01/07/2020, and not the original expiry of
    // 01/06/2017.
    EXPECT_TRUE(contiene(attese, "Verdi Mario " + codice(qualifica(3, 0, "141")) + " 01/07/2020"));
}

// ---- Instruments ----

class ReportStrumenti : public ReportScadenze {
protected:
    void SetUp() override {
        ReportScadenze::SetUp();
        // An ASSERT that fails in the parent SetUp only returns from that function. Without this
        // check the lines below would go on with an archive that may not be set up.
        if (HasFatalFailure()) return;
        fissaOrologio(istante(10, 6, 2020, 15));
        operatore = dipendente("7", "Bianchi");
    }
    // Person named in calibration and maintenance records that need an operator; made again by
    // SetUp for each test.
    Dipendente* operatore = nullptr;
};

TEST_F(ReportStrumenti, ScadenzeDiTaratureEManutenzioniDelPeriodo) {
    const std::string mesi = " " + T("mesi");
    // Frequencies of 1 take the singular word, so the rows for Metro and Pinza mix it with the
    // plural form.
    const std::string mese = " " + T("mesi_SINGOLARE");  // a single month is "1 mese"
    const std::string nonNecessaria = T("NON_NECESS") + " " + T("NON_DEFINITA");
    // name, setup, listed row (empty: not listed), the line under it that
    // marks its overdue dates (empty: none)
    const std::string scaduto = "(" + T("SCADUTO") + ")";
    // A row holds the name, then frequency and next date of the calibration, then the same for the
    // maintenance. One deadline overdue or inside 10/06/2020 to 10/07/2020 is enough to list the
    // instrument, and the row then shows both dates, even one that lies beyond the window.
    const struct {
        const char* nome;
        std::function<void(Strumento&)> imposta;
        std::string riga;
        std::string scadute;
    } casi[] = {
        {"Calibro", [](Strumento& s) {
             s.setFrequenzaTaratura(12);
             s.setFrequenzaManutenzione(6);
             registra(s, true, istante(20, 6, 2019, 9));   // due 20/06/2020: inside
             registra(s, false, istante(1, 1, 2019, 9));   // due 01/07/2019: overdue, still shown
         },
         "Calibro 12" + mesi + " 20/06/2020 6" + mesi + " 01/07/2019", scaduto},
        {"Metro", [](Strumento& s) {
             s.setFrequenzaTaratura(12);
             s.setFrequenzaManutenzione(1);
             registra(s, true, istante(1, 1, 2020, 9));    // due 01/01/2021: beyond
             registra(s, false, istante(10, 6, 2020, 7));  // due 10/07/2020, the end day
         },
         "Metro 12" + mesi + " 01/01/2021 1" + mese + " 10/07/2020", ""},
        {"Pinza", [](Strumento& s) {
             // Both overdue: still owed, listed as the urgent deadlines list them.
             s.setFrequenzaTaratura(1);
             s.setFrequenzaManutenzione(1);
             // One month after each record gives 01/02/2020 and 01/03/2020, both before the
             // clock's 10/06/2020, so the line under the row carries the mark twice.
             registra(s, true, istante(1, 1, 2020));
             registra(s, false, istante(1, 2, 2020));
         },
         "Pinza 1" + mese + " 01/02/2020 1" + mese + " 01/03/2020", scaduto + " " + scaduto},
        {"Bilancia", [](Strumento& s) {
             // Due the day after the end day.
             s.setFrequenzaTaratura(1);
             s.setManutenzioneNecessaria(false);
             // 11/06/2020 plus one month is 11/07/2020, one day past the end. With maintenance
             // switched off nothing else can bring the instrument into the list.
             registra(s, true, istante(11, 6, 2020, 1));
         },
         "", ""},
        {"Termometro", [](Strumento& s) {
             // Calibration not required: both its cells say so.
             s.setTaraturaNecessaria(false);
             s.setFrequenzaManutenzione(3);
             // Three months on is 15/06/2020, inside the window, so the maintenance alone lists
             // the instrument.
             registra(s, false, istante(15, 3, 2020, 18));
         },
         "Termometro " + T("NON_NECESS") + " " + T("NON_DEFINITA") + " 3" + mesi + " 15/06/2020", ""},
        {"Manometro", [](Strumento& s) {
             // A frequency of 0 asks for no periodic calibration: no deadline.
             s.setFrequenzaTaratura(0);
             s.setManutenzioneNecessaria(false);
             // Done today, so if a frequency of 0 were taken as "due at once" the deadline would
             // fall on today and the instrument would be listed.
             registra(s, true, istante(10, 6, 2020, 6));
         },
         "", ""},
        {"Livella", [](Strumento& s) {
             // Due today, by a date stored early today.
             s.setFrequenzaTaratura(12);
             s.setManutenzioneNecessaria(false);
             // Twelve months on is 10/06/2020 at 6:00, nine hours before the clock. Days are
             // compared, not moments, so it is due today and carries no overdue mark.
             registra(s, true, istante(10, 6, 2019, 6));
         },
         "Livella 12" + mesi + " 10/06/2020 " + nonNecessaria, ""},
    };
    // Two lists kept in step: entry i of scadute is the mark expected under row i of attese. Both
    // skip the unlisted instruments, otherwise the comparison at the end would pair marks with the
    // wrong rows.
    Righe attese, scadute;
    for (const auto& c : casi) {
        strumento([&](Strumento& s) {
            s.setNome(c.nome);
            c.imposta(s);
        });
        if (!c.riga.empty()) attese.push_back(c.riga);
        if (!c.riga.empty()) scadute.push_back(c.scadute);
    }
    ASSERT_TRUE(reportGenerale(t).creaScadenzeTaraturePeriodo("1  mese"));
    const Righe testi = corpo(percorso("scadenzeTaraturePeriodo"));
    EXPECT_EQ(righeDi(testi, {"Calibro", "Metro", "Pinza", "Bilancia", "Termometro", "Manometro", "Livella"}),
              attese);
    // An overdue date is marked on the line under it, an auditor reads
    // which: the calibro's maintenance, both of the pinza's dates.
    Righe sotto;
    // Each expected row is looked up in the full body, since righeDi has dropped the lines between
    // the rows. The line after it counts as a mark only if it holds the overdue word; otherwise an
    // empty text is stored, so a mark under the wrong row shows up as a difference.
    for (const std::string& riga : attese) {
        const auto dove = std::find(testi.begin(), testi.end(), riga);
        ASSERT_NE(dove, testi.end());
        // The test for the end comes first, so the last line of the body is never followed by a
        // read past the list.
        const bool segnata = dove + 1 != testi.end() && dove[1].find(scaduto) != std::string::npos;
        sotto.push_back(segnata ? dove[1] : "");
    }
    EXPECT_EQ(sotto, scadute);
    EXPECT_TRUE(messaggi().empty());
}

// The urgent deadlines of the start and the deadline report name the same
// instruments for the same instrument file and the same days: overdue ones
// in both, one with no interval (as a new one is made) in neither.
TEST_F(ReportStrumenti, LeScadenzeUrgentiEIlReportConcordano) {
    // One instrument for each outcome: due on 20/06/2020 inside the window, overdue since
    // 01/03/2020, due on 01/01/2021 beyond it, and without any interval.
    const struct {
        const char* nome;
        std::function<void(Strumento&)> imposta;
    } casi[] = {
        {"Calibro", [](Strumento& s) {
             s.setFrequenzaTaratura(12);
             s.setManutenzioneNecessaria(false);
             registra(s, true, istante(20, 6, 2019, 9));  // due within
         }},
        {"Pinza", [](Strumento& s) {
             s.setTaraturaNecessaria(false);
             s.setFrequenzaManutenzione(1);
             registra(s, false, istante(1, 2, 2020));  // overdue
         }},
        {"Bilancia", [](Strumento& s) {
             s.setFrequenzaTaratura(12);
             s.setManutenzioneNecessaria(false);
             registra(s, true, istante(1, 1, 2020));  // beyond
         }},
        {"Nuovo", [](Strumento& s) {
             // Both activities needed, no interval, bought two years ago.
             s.setDataAcquisto(istante(10, 3, 2018));
         }},
    };
    for (const auto& c : casi)
        strumento([&](Strumento& s) {
            s.setNome(c.nome);
            c.imposta(s);
        });
    // "1  mese" from 10/06/2020 ends on 10/07/2020: thirty days on.
    const std::time_t adesso = istante(10, 6, 2020, 15);
    std::set<std::string> urgenti;
    for (int i = 0; i < t->listaStrumenti->getNumeroStrumenti(); ++i) {
        // The instruments are loaded from the file again, so both sides of the comparison start
        // from what was saved and not from the objects built above.
        std::unique_ptr<Strumento> s = t->listaStrumenti->caricaStrumento(i);
        ASSERT_NE(s, nullptr);
        if (!righeScadenze(*s, adesso, 30 * 86400).empty()) urgenti.insert(s->getNome());
    }
    ASSERT_TRUE(reportGenerale(t).creaScadenzeTaraturePeriodo("1  mese"));
    std::set<std::string> elencati;
    // The name is the text up to the first blank, which works because none of these names contains
    // one.
    for (const std::string& riga : righeDi(corpo(percorso("scadenzeTaraturePeriodo")),
                                          {"Calibro", "Pinza", "Bilancia", "Nuovo"}))
        elencati.insert(riga.substr(0, riga.find(' ')));
    // The expected names are written out here. Comparing the two sets with each other alone would
    // also pass if both were empty.
    EXPECT_EQ(urgenti, (std::set<std::string>{"Calibro", "Pinza"}));
    EXPECT_EQ(elencati, urgenti);
}

// An instrument disposed of on or before today raises no calibration or
// maintenance deadline, overdue as it may be: it is neither among the urgent
// deadlines of the start (read from the instrument file) nor in the deadline
// report. One disposed of from tomorrow still is. The register keeps every
// instrument with its elimination date.
TEST_F(ReportStrumenti, UnoStrumentoEliminatoNonHaPiuScadenze) {
    // The real time is used here because caricaXML is given no moment to count from, unlike
    // righeScadenze. The report clock is fixed to the same moment, so both sides agree on which
    // day is today.
    const std::time_t adesso = std::time(nullptr);
    fissaOrologio(adesso);
    // The moment is turned into a day text and back, which drops the clock time, so an elimination
    // date falls on a whole day.
    const auto giorno = [adesso](int giorni) { return stringaInData(gg(adesso + giorni * 86400)); };
    // Records this old are overdue with either frequency: with 12 months the deadline passed a
    // year ago, with 1 month 23 months ago. Only the elimination date can then keep an instrument
    // out.
    const std::time_t dueAnniFa = aggiungiMesi(adesso, -24);
    // An elimination date of -1 means still in use. The cases run through tomorrow, today,
    // yesterday and two years ago, so the change between today and tomorrow is pinned down.
    const struct {
        const char* nome;
        std::time_t eliminazione;
        bool taratura;  // overdue calibration, or else overdue maintenance
        bool scadenze;  // among the urgent deadlines and in the report
    } casi[] = {
        {"InUso", -1, true, true},
        {"EliminatoDomani", giorno(1), true, true},
        {"EliminatoOggi", giorno(0), true, false},
        {"EliminatoIeri", giorno(-1), true, false},
        {"EliminatoDaAnni", dueAnniFa, false, false},
        {"ManutenzioneInUso", -1, false, true},
    };
    std::set<std::string> attesi;
    for (const auto& c : casi) {
        strumento([&](Strumento& s) {
            s.setNome(c.nome);
            s.setDataEliminazione(c.eliminazione);
            if (c.taratura) {
                s.setFrequenzaTaratura(12);
                s.setManutenzioneNecessaria(false);
            } else {
                s.setTaraturaNecessaria(false);
                s.setFrequenzaManutenzione(1);
            }
            registra(s, c.taratura, dueAnniFa);
        });
        if (c.scadenze) attesi.insert(c.nome);
    }

    // The urgent deadlines as the start reads them from the file.
    t->emergenze.clear();
    t->listaStrumenti->caricaXML();
    std::set<std::string> urgenti;
    for (const std::string& riga : t->emergenze)
        for (const auto& c : casi)
            if (riga.find("\"" + std::string(c.nome) + "\"") != std::string::npos) urgenti.insert(c.nome);
    // The names were searched with their quotes. Without them "InUso" would also be found in the
    // line about "ManutenzioneInUso", and a missing deadline would go unnoticed.
    EXPECT_EQ(urgenti, attesi);

    ASSERT_TRUE(reportGenerale(t).creaScadenzeTaraturePeriodo("1  mese"));
    std::vector<std::string> nomi;
    for (const auto& c : casi) nomi.push_back(c.nome);
    std::set<std::string> elencati;
    for (const std::string& riga : righeDi(corpo(percorso("scadenzeTaraturePeriodo")), nomi))
        elencati.insert(riga.substr(0, riga.find(' ')));
    EXPECT_EQ(elencati, attesi);

    // The count must hold before the loop, which pairs the instrument at index i with case i in
    // the order they were saved.
    ASSERT_EQ(t->listaStrumenti->getNumeroStrumenti(), 6);
    for (int i = 0; i < 6; ++i) {
        const std::unique_ptr<Strumento> s = t->listaStrumenti->caricaStrumento(i);
        ASSERT_NE(s, nullptr);
        // Compared as days, because one of the dates carries a clock time; the text also lets the
        // cases without an elimination date be compared in the same way.
        EXPECT_EQ(gg(s->getDataEliminazione()), gg(casi[i].eliminazione)) << s->getNome();
    }
}

TEST_F(ReportStrumenti, ElencoStrumentiEDelleTarature) {
    const std::string mesi = " " + T("mesi");
    strumento([&](Strumento& s) {
        s.setNome("Calibro");
        s.setUbicazione("Officina");
        s.setDataAcquisto(istante(3, 2, 2018));
        s.setFrequenzaTaratura(12);
        s.setFrequenzaManutenzione(6);
        s.setToleranzaTaratura("0,05");
        // Twelve months after this one would be 01/03/2020. The report is expected to show
        // 01/04/2021 instead, counted from the later record.
        registra(s, true, istante(1, 3, 2019), true, operatore, "ok", "v1.pdf");
        // A negative result still moves the next calibration.
        registra(s, true, istante(1, 4, 2020), false, nullptr, "fuori", "v2.pdf");
    });
    strumento([&](Strumento& s) {
        // Needs no calibration: out of the calibration list. (Reading an
        // instrument that holds calibrations makes it need calibration.)
        s.setNome("Termometro");
        s.setTaraturaNecessaria(false);
        s.setManutenzioneNecessaria(false);
        s.setDataEliminazione(istante(5, 5, 2020));
        registra(s, false, istante(1, 3, 2019), true, operatore, "storica", "v3.pdf");
    });
    strumento([&](Strumento& s) {
        s.setNome("Metro");
        // No calibration was ever recorded, so its section in the calibration list has an empty
        // tolerance, an empty next date and the column titles with no row below. The maintenance
        // frequency is not set and shows as 0.
        s.setFrequenzaTaratura(24);
    });

    ASSERT_TRUE(reportGenerale(t).creaListaStrumenti());
    const Righe strumenti = corpo(percorso("listaStrumenti"));
    // Empty cells leave no text in a row. The single date of Termometro is therefore its
    // elimination, with no purchase date or location before it.
    EXPECT_EQ(righeDi(strumenti, {"Calibro", "Termometro", "Metro"}),
              (Righe{"Calibro 03/02/2018 Officina 12" + mesi + " 6" + mesi,
                     "Termometro 05/05/2020 " + T("NON_NECESS") + " " + T("NON_NECESS"),
                     "Metro 24" + mesi + " 0" + mesi}));

    ASSERT_TRUE(reportGenerale(t).creaListaTarature());
    const Righe tarature = corpo(percorso("listaTarature"));
    const std::string titoli =
        T("data_taratura") + " " + T("Operatore") + " " + T("esito") + " " + T("Note") + " " + T("Verbale");
    // The whole body is compared, so an extra section or row fails too. The second record has no
    // operator and its row goes straight from the date to the outcome.
    EXPECT_EQ(tarature, (Righe{T("Denominazione strumento") + ": Calibro", T("Frequenza (mesi)") + ": 12",
                               T("Toleranza") + ": 0,05", T("Data prossima Taratura") + ": 01/04/2021", titoli,
                               "01/03/2019 Bianchi Mario positivo ok v1.pdf", "01/04/2020 negativo fuori v2.pdf",
                               T("Denominazione strumento") + ": Metro", T("Frequenza (mesi)") + ": 24",
                               T("Toleranza") + ":", T("Data prossima Taratura") + ":", titoli}));
    EXPECT_FALSE(contieneTesto(tarature, "Termometro"));
    EXPECT_TRUE(messaggi().empty());
}

// An index whose instrument the file no longer holds is skipped; the reads
// leave an instrument's waiting uploads in its temporary folder.
TEST_F(ReportStrumenti, StrumentoIlleggibileSaltatoECartellaTemporaneaIntatta) {
    for (const char* nome : {"Alfa", "Beta", "Gamma"})
        strumento([&](Strumento& s) {
            s.setNome(nome);
            s.setFrequenzaTaratura(1);
            // Due on 20/06/2020, inside the window, so the three instruments belong in the
            // deadline report as well and one missing there can only be the unreadable one.
            registra(s, true, istante(20, 5, 2020));
        });
    const std::string file = archivio() + "/ListaStrumenti.xml";
    std::string testo = prova::leggiFile(file);
    // The ids are given from 0 in order of creation, so this is the one of Beta. The replaced text
    // is exactly 10 characters long. The list is not loaded again, so it still counts three
    // instruments while the file no longer has one with id 1.
    const std::size_t id = testo.find("<Id>1</Id>");
    ASSERT_NE(id, std::string::npos);
    testo.replace(id, 10, "<Id>77</Id>");
    prova::scriviFile(file, testo);
    // Folder 0 belongs to Alfa, an instrument that each of the three reports does read.
    const std::string attesa = zuvidiVA() + "/Strumenti/0/tmp/verbale_in_attesa.pdf";
    prova::scriviFile(attesa, "caricato dall'editor");

    const struct {
        const char* tipo;
        std::function<bool(reportGenerale&)> crea;
    } casi[] = {
        {"listaStrumenti", [](reportGenerale& r) { return r.creaListaStrumenti(); }},
        {"listaTarature", [](reportGenerale& r) { return r.creaListaTarature(); }},
        {"scadenzeTaraturePeriodo", [](reportGenerale& r) { return r.creaScadenzeTaraturePeriodo("1  mese"); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        reportGenerale report(t);
        ASSERT_TRUE(c.crea(report));
        const Righe testi = righe(percorso(c.tipo));
        EXPECT_TRUE(contieneTesto(testi, "Alfa"));
        EXPECT_FALSE(contieneTesto(testi, "Beta"));
        EXPECT_TRUE(contieneTesto(testi, "Gamma"));
        // Checked after every report, so a failure names the one whose reading emptied the folder.
        EXPECT_TRUE(prova::esiste(attesa));
    }
}

// ---- Two years of welding ----

class ReportBiennio : public ReportScadenze {
protected:
    void SetUp() override {
        ReportScadenze::SetUp();
        if (HasFatalFailure()) return;
        // Two years back from here gives the window 10/06/2018 to 10/06/2020, on which the dates
        // of qualifications and joints below are placed.
        fissaOrologio(istante(10, 6, 2020, 15));
        rossi = dipendente("1", "Rossi");
        verdi = dipendente("2", "Verdi");
        neri = dipendente("3", "Neri");  // no welder of the chart
        // Verdi comes before Rossi and also belongs to a second function. This differs from the
        // order in which the people were created, so the sections show that the report follows the
        // chart and repeats a person for each function.
        funzioneSaldatori({verdi, rossi});
        funzioneSaldatori({verdi});
        rossi->qualifiche.push_back(qualifica(Qualifica::SALDATORE, istante(1, 1, 2021), "111"));
        // Expired an hour before the first day of the window, so it is left out. The renewal of
        // Verdi, one hour into that first day, is kept.
        rossi->qualifiche.push_back(qualifica(Qualifica::SALDATORE, istante(9, 6, 2018, 23), "114"));
        rossi->qualifiche.push_back(qualifica(Qualifica::CONTROLLORE, istante(1, 1, 2021)));
        verdi->qualifiche.push_back(qualifica(Qualifica::SALDATORE, istante(1, 1, 2017), "141", {istante(10, 6, 2018, 1)}));
        wps = t->listaWPS->nuovaWPS();
        wps->setNome("WPS-07");
        // The jobs of 2016 and 2020; the joint files by year of weld.
        commessa("2016", "2016_1", {{"M1", "2018", {giunto("G1", "10/06/2018", "1", wps->getId()),
                                                     giunto("G0", "09/06/2018", "1", wps->getId())}},
                                    {"M2", "2020", {giunto("G2", "01/02/2020", "1", ""),
                                                     giunto("G3", "", "1", wps->getId()),
                                                     giunto("G4", "02/02/2020", "2", "999")}}});
        commessa("2020", "2020_4", {{"M1", "2020", {giunto("G5", "03/03/2020", "1", wps->getId())}}});
        // The jobs are loaded after their files are written, since the list takes them from the
        // folders.
        t->listaCommessa->carica();
    }

    // An empty date or WPS leaves its element out altogether, as for G3 and G2. That is not the
    // same as an id that matches no WPS, which G4 has with 999.
    static std::string giunto(const std::string& nome, const std::string& data, const std::string& addetto,
                              const std::string& wps) {
        return "<giunto><nome>" + nome + "</nome>" + (data.empty() ? "" : "<data>" + data + "</data>") +
               "<addetto>" + addetto + "</addetto>" + (wps.empty() ? "" : "<wpsUsata>" + wps + "</wpsUsata>") +
               "</giunto>";
    }
    struct FileGiunti {
        std::string marca, anno;
        std::vector<std::string> giunti;
    };
    // Writes a job straight to the archive: its own file under year and id, then one joint file
    // for each mark and year of weld. The year of the job and that of the weld may differ, as in
    // job 2016_1, whose joints are from 2018 and 2020.
    void commessa(const std::string& anno, const std::string& id, const std::vector<FileGiunti>& file) {
        const std::string cartella = archivio() + "/" + anno + "/" + id;
        prova::scriviFile(cartella + "/Commessa.xml",
                          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Commessa><Id>" + id +
                              "</Id><nome>Commessa " + id + "</nome></Commessa>");
        for (const FileGiunti& f : file) {
            std::string corpo;
            for (const std::string& g : f.giunti) corpo += g;
            prova::scriviFile(cartella + "/Marche/" + f.marca + "/Giunti/" + f.anno + ".xml",
                              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Giunti>" + corpo + "</Giunti>");
        }
    }

    // Section of a person: name line, qualification table, joint table.
    Righe sezione(const Dipendente* d, const Righe& qualifiche, const std::string& titoloGiunti,
                  const Righe& giunti) const {
        // Both title rows are there even when a table is empty. The title of the joint table is
        // passed in because it changes: name and WPS when everyone is listed, WPS alone for one
        // person.
        Righe r = {d->getNomeVisualizzato(), T("N") + " " + T("PATENTINO") + " " + T("SCADENZA")};
        r.insert(r.end(), qualifiche.begin(), qualifiche.end());
        r.push_back(T("N") + " " + titoloGiunti + " " + T("DataEsecuzione"));
        r.insert(r.end(), giunti.begin(), giunti.end());
        return r;
    }

    // Plain pointers to objects handed out by the lists of people and WPS; nothing here deletes
    // them.
    Dipendente *rossi = nullptr, *verdi = nullptr, *neri = nullptr;
    WPS* wps = nullptr;
};

TEST_F(ReportBiennio, TuttiISaldatoriOUnaPersona) {
    const std::string tutti = T("nome - WPS_DEL_GIUNTO");
    // The qualification is made only to get its designation, so its expiry of 0 does not matter;
    // the date expected in the row is written out.
    const Righe qualificheRossi = {"1 " + codice(qualifica(3, 0, "111")) + " 01/01/2021"};
    const Righe qualificheVerdi = {"1 " + codice(qualifica(3, 0, "141")) + " 10/06/2018"};
    // Window from 10/06/2018: G0 is a day early, G3 has no weld date.
    const Righe giuntiRossi = {"1 G1 - WPS-07 10/06/2018", "2 G2 - 01/02/2020", "3 G5 - WPS-07 03/03/2020"};
    const Righe giuntiVerdi = {"1 G4 - 02/02/2020"};
    Righe ognuno = {T("REPORT_PATENTINI_Biennale") + " ( 10/06/2018 - 10/06/2020 )"};
    // Chart order, Verdi twice.
    for (const Righe& s : {sezione(verdi, qualificheVerdi, tutti, giuntiVerdi),
                           sezione(rossi, qualificheRossi, tutti, giuntiRossi),
                           sezione(verdi, qualificheVerdi, tutti, giuntiVerdi)})
        ognuno.insert(ognuno.end(), s.begin(), s.end());

    Righe soloRossi = {ognuno.front()};
    for (const std::string& r : sezione(rossi, qualificheRossi, T("WPS_DEL_GIUNTO"),
                                        {"1 WPS-07 10/06/2018", "2 01/02/2020", "3 WPS-07 03/03/2020"}))
        soloRossi.push_back(r);
    // Neri is in no welding function, yet asking for him by name gives his section, with both
    // tables empty.
    Righe soloNeri = {ognuno.front()};
    for (const std::string& r : sezione(neri, {}, T("WPS_DEL_GIUNTO"), {})) soloNeri.push_back(r);

    // The name is taken before the person is removed. Having just been created, the person is the
    // last in the list, hence the index of the count less one.
    const std::string cancellato = dipendente("9", "Gialli")->getNomeVisualizzato();
    t->listaDipendenti->rimuovi(static_cast<int>(t->listaDipendenti->getNumero()) - 1);

    // A text that matches nobody in the list, whether empty, unknown or the name of a removed
    // person, gives the report on everyone, just as the word for all does.
    const struct {
        std::string persona;
        Righe attese;
    } casi[] = {
        {T("TUTTI"), ognuno}, {"", ognuno}, {cancellato, ognuno}, {"Nessuno Tale", ognuno},
        {"Rossi Mario", soloRossi}, {"Neri Mario", soloNeri},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.persona);
        // Each run writes to the same path, so the PDF is read back before the next case starts.
        ASSERT_TRUE(reportGenerale(t).creaQualificheBiennio(c.persona));
        EXPECT_EQ(corpo(percorso("qualificheBiennio")), c.attese);
    }
    EXPECT_TRUE(messaggi().empty());
}

TEST_F(ReportBiennio, SenzaSaldatoriSoloLaRigaDelPeriodoENessunaCartella) {
    // A year with no job folder yet: the report creates none.
    fissaOrologio(istante(10, 6, 2022, 15));
    // Neither function is left with category 3, so the chart has no welders although its people
    // and their qualifications are still there.
    t->organigramma->getRadice()->getFiglio(0)->getFunzione()->setCategoria(2);
    t->organigramma->getRadice()->getFiglio(1)->getFunzione()->setCategoria(0);
    ASSERT_TRUE(reportGenerale(t).creaQualificheBiennio(T("TUTTI")));
    EXPECT_EQ(corpo(percorso("qualificheBiennio")),
              Righe{T("REPORT_PATENTINI_Biennale") + " ( 10/06/2020 - 10/06/2022 )"});
    ASSERT_TRUE(reportGenerale(t).creaQualificheBiennio("Rossi Mario"));
    // Asked for by name, Rossi gets his section whatever the chart says. It ends with the titles
    // of the joint table because his latest weld, of 03/03/2020, is before the window opens on
    // 10/06/2020.
    EXPECT_EQ(corpo(percorso("qualificheBiennio")).back(), T("N") + " " + T("WPS_DEL_GIUNTO") + " " + T("DataEsecuzione"));
    // The window reaches into 2022, so looking for that year's jobs must not create its folder.
    EXPECT_FALSE(prova::esiste(archivio() + "/2022"));
}

}  // namespace
