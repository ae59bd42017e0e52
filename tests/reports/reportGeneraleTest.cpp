// The general reports' frame (paths, header, footer, a run that cannot
// write), the organisation chart, the staff with their qualifications, the
// stock of the warehouse and the registers of WPSs and WPQRs, each read back
// from the PDF it writes.

#include "reports/ConReportGenerale.h"

#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "materials/MatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "platform/os/Sistema.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "procedures/regole15614.h"
#include "suppliers/ListaFornitori.h"
#include "welding/ParametriSaldatura.h"
#include "welding/Qualifica.h"

#include <functional>
#include <set>

namespace {

using prova::RigaPdf;
using Righe = std::vector<std::string>;

// Drives reportGenerale from the records it prints to the finished file. The helpers fill the
// lists reached through t; a test then runs one crea... method, asks percorsoReport where the PDF
// went and compares the lines read back, as text or with their position. Records must be in place
// before the run, since the file is compared as that run left it. Expected labels go through T(),
// so these tests fix the order and layout of the lines rather than the wording of the labels.
class ReportGenerale : public prova::ConReportGenerale {
protected:
    // The employee is created by the list itself, so the staff report meets it without further
    // registration. The returned pointer is for filling in qualifications and visits, or for
    // naming the person in the chart, and may be ignored when a bare name is enough.
    Dipendente* dipendente(const std::string& cognome, const std::string& nome) {
        Dipendente* d = t->listaDipendenti->nuovoDipendente();
        d->setCognome(cognome);
        d->setNome(nome);
        return d;
    }

    // Builds a qualification that is known by a free name instead of welding parameters. A
    // scadenza of -1 stands for no expiry: the staff report then prints the row without a date, as
    // in "2 Q Carrellista".
    static Qualifica altra(const std::string& nome, std::time_t scadenza) {
        Qualifica q;
        q.tipoQualifica = Qualifica::ALTRA;
        q.nomeAltraQualifica = nome;
        q.scadenza = scadenza;
        return q;
    }

    // Hangs a new function under padre. The order of the calls matters: the chart numbers siblings
    // in the order they were added, and prints persone in the order given. The same employee may
    // be passed to several functions.
    NodoOrganigramma* funzione(NodoOrganigramma* padre, const std::string& nome, int categoria,
                               const std::vector<Dipendente*>& persone = {}) {
        NodoOrganigramma* nodo = padre->nuovoFiglio();
        nodo->getFunzione()->setNome(nome);
        nodo->getFunzione()->setCategoria(categoria);
        for (Dipendente* d : persone) nodo->getFunzione()->dipendenti->aggiungi(d);
        return nodo;
    }

    // The live suppliers, (Id, name), read from their file.
    void fornitori(const std::vector<std::pair<std::string, std::string>>& vivi) {
        // Ids and names are pasted into the XML as they are, so callers must pass text without
        // markup characters such as & or <. Repeated Ids are kept, in the order given.
        std::string elementi;
        for (const auto& [id, nome] : vivi)
            elementi += "<fornitore><Id>" + id + "</Id><nome>" + nome + "</nome></fornitore>";
        // The file has to be written before caricaXML runs, because the list takes its suppliers
        // from it.
        prova::scriviFile(archivio() + "/ListaFornitori.xml",
                          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ListaFornitori>" +
                              elementi + "</ListaFornitori>");
        t->listaFornitori->caricaXML();
    }

    // The batch is allocated here and not released here; callers put it straight into an item's
    // lotti. Several certificates may be given for one batch, and a batch counts as still in stock
    // unless esaurito is passed.
    static Lotto* lotto(const std::string& codice, const std::string& ddt,
                        const std::vector<std::string>& certificati, bool esaurito = false) {
        Lotto* l = new Lotto();
        l->codice = codice;
        l->ddt = ddt;
        l->certColata = certificati;
        l->esaurito = esaurito;
        return l;
    }

    // The header's three lines and the footer as drawn on page 1: the lines
    // above the header's rule, and the last line of the page.
    struct Cornice {
        Righe intestazione;
        std::string piede;
    };
    Cornice cornice(const std::string& percorso) {
        Cornice c;
        for (const RigaPdf& r : righeConPosizione(percorso)) {
            if (r.pagina != 1) continue;
            // PDF heights grow upwards from the foot of the page, and 841.89 points is the height
            // of an A4 sheet. A line belongs to the header when its bottom edge lies above 841.89
            // - 75 = 766.89.
            if (r.basso > 841.89 - 75) c.intestazione.push_back(r.testo);
            // Each line below 50 points overwrites the one before, so the last one read remains.
            // With no line that low piede stays empty, and a comparison with the expected footer
            // fails.
            if (r.basso < 50) c.piede = r.testo;
        }
        return c;
    }
};

// ---- Paths and frame ----

TEST_F(ReportGenerale, PercorsoPerTipoECartella) {
    reportGenerale report(t);
    const std::string base = zuvidiVA() + "/";
    EXPECT_EQ(report.cartella(), base);
    // An empty folder falls back on the general one, while a given folder is simply put before the
    // file name. Known kinds have a file name of their own, as report_pwps gives ReportpWPS.pdf;
    // any other kind here becomes the name itself, so Report_wps with its capital gives
    // Report_wps.pdf.
    const struct {
        const char* tipo;
        const char* cartella;
        std::string atteso;
    } casi[] = {
        {"listaTarature", "/x/", "/x/listaTarature.pdf"},
        // The folder is taken exactly as given.
        {"listaTarature", "/x", "/xlistaTarature.pdf"},
        // Kinds compare with their capitals: this one is no known kind.
        {"Organigramma", "", base + "Organigramma.pdf"},
        {"organigramma", "", base + "Organigramma.pdf"},
        {"report_pwps", "/d/WPS/3/", "/d/WPS/3/ReportpWPS.pdf"},
        {"report_wps", "/d/WPS/3/", "/d/WPS/3/ReportWPS.pdf"},
        {"report_wpqr", "/d/WPQR/1/", "/d/WPQR/1/ReportWPQR.pdf"},
        {"qualificheBiennio", "", base + "QualificheBiennale.pdf"},
        {"scadenzeQualifichePeriodo", "", base + "ScadenzeQualifichePeriodo.pdf"},
        {"scadenzeTaraturePeriodo", "", base + "ScadenzeTaraturePeriodo.pdf"},
        {"magazzinoGas", "", base + "magazzinoGas.pdf"},
        {"listaInfoWPQR", "", base + "listaInfoWPQR.pdf"},
        {"prelav", "", base + "prelav.pdf"},
        {"Report_wps", "", base + "Report_wps.pdf"},
    };
    for (const auto& c : casi) EXPECT_EQ(report.percorsoReport(c.tipo, c.cartella), c.atteso) << c.tipo;

    // A WPS's document: its kind by the preliminary flag, in its own folder.
    WPS* wps = t->listaWPS->nuovaWPS();
    ASSERT_NE(wps, nullptr);
    EXPECT_EQ(reportGenerale::tipoReportWPS(*wps), "report_wps");
    // The flag is changed on the same record, which shows that the kind is worked out at each call
    // from the WPS's present state. The path checked below therefore names the pWPS file inside
    // the unchanged folder.
    wps->preliminare = true;
    EXPECT_EQ(reportGenerale::tipoReportWPS(*wps), "report_pwps");
    EXPECT_EQ(report.percorsoReport(reportGenerale::tipoReportWPS(*wps), wps->cartella()),
              zuvidiVA() + "/WPS/0/ReportpWPS.pdf");
}

TEST_F(ReportGenerale, IntestazioneConDataDiStampaEPiePagina) {
    const std::string percorso = reportGenerale(t).percorsoReport("magazzinoGas", "");
    // A missing setting and an empty one must give the same two header lines, with no blank line
    // between title and date. Only a setting with text adds its line in the middle. The expected
    // date requires the run to see 5 March 2013 as today.
    const struct {
        bool esiste;
        std::string valore;
        Righe intestazione;
    } casi[] = {
        {false, "", {T("LISTA_MatApp_MAGAZZINO"), T("STAMPA_DEL_GIORNO") + " 05/03/2013"}},
        {true, "", {T("LISTA_MatApp_MAGAZZINO"), T("STAMPA_DEL_GIORNO") + " 05/03/2013"}},
        {true, "Carpenteria Rossi",
         {T("LISTA_MatApp_MAGAZZINO"), "Carpenteria Rossi", T("STAMPA_DEL_GIORNO") + " 05/03/2013"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        // Settings outlive a turn of the loop, so they are cleared first; the case without the key
        // then really runs without it.
        t->impostazioni.clear();
        if (c.esiste) t->setImpostazione("Intestazione2", c.valore);
        ASSERT_TRUE(reportGenerale(t).creaMagazzinoGas());
        const Cornice letta = cornice(percorso);
        EXPECT_EQ(letta.intestazione, c.intestazione);
        // The footer repeats the company line after its fixed text, with one blank between them.
        // When the company line is empty the blank must go too.
        EXPECT_EQ(letta.piede, T("CF_INT") + (c.valore.empty() ? "" : " " + c.valore));
        const auto pagine = prova::paginePdf(percorso);
        ASSERT_EQ(pagine.size(), 1u);
        // A4 in points: 210 mm x 72 / 25.4 = 595.276 wide and, in the same way, 297 mm gives
        // 841.89 high.
        EXPECT_NEAR(pagine[0].larghezza, 595.276, 0.01);
        EXPECT_NEAR(pagine[0].altezza, 841.89, 0.01);
    }
    EXPECT_TRUE(messaggi().empty());
}

TEST_F(ReportGenerale, OrganigrammaEOrganicoSenzaDataConLaTerzaRigaDelleImpostazioni) {
    const struct {
        const char* tipo;
        std::function<bool(reportGenerale&)> crea;
        const char* titolo;
    } casi[] = {
        {"organigramma", [](reportGenerale& r) { return r.creaOrganigramma(); }, "REPORT_ORGANIGR"},
        {"organicoQualifiche", [](reportGenerale& r) { return r.creaOrganicoQualifiche(); },
         "REPORT_ORGANICO_QUALIFICHE"},
    };
    dipendente("Rossi", "Mario");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        const std::string percorso = reportGenerale(t).percorsoReport(c.tipo, "");
        // The turn before leaves Intestazione3 set. Without this the second kind would already
        // have its third line in the first comparison, which expects two.
        t->impostazioni.clear();
        t->setImpostazione("Intestazione2", "Carpenteria Rossi");
        // crea takes a non-const reference, which cannot bind to a temporary reportGenerale.
        // Dereferencing the unique_ptr gives an lvalue, and the object lives until the end of the
        // full expression, so it outlasts the call.
        ASSERT_TRUE(c.crea(*std::make_unique<reportGenerale>(t)));
        EXPECT_EQ(cornice(percorso).intestazione, (Righe{T(c.titolo), "Carpenteria Rossi"}));

        t->setImpostazione("Intestazione3", "Stabilimento di Brescia");
        ASSERT_TRUE(c.crea(*std::make_unique<reportGenerale>(t)));
        EXPECT_EQ(cornice(percorso).intestazione,
                  (Righe{T(c.titolo), "Carpenteria Rossi", "Stabilimento di Brescia"}));
        // The date is looked for on the whole document and not just in the header, first by its
        // label and then by the year, so a date printed without its label is found as well.
        EXPECT_FALSE(contieneTesto(righe(percorso), T("STAMPA_DEL_GIORNO")));
        EXPECT_FALSE(contieneTesto(righe(percorso), "2013"));
    }
}

TEST_F(ReportGenerale, UnaCorsaCheNonPuoScrivereRispondeFalsoELasciaIlFileDiPrima) {
    // These two documents are written into the folder of their own record, so the records must
    // exist before the table of paths is built.
    WPS* wps = t->listaWPS->nuovaWPS();
    WPQR* wpqr = t->listaWpqr->nuovaWpqr();
    ASSERT_TRUE(wps && wpqr);
    reportGenerale report(t);
    const struct {
        std::string percorso;
        std::function<bool(reportGenerale&)> crea;
    } casi[] = {
        {report.percorsoReport("organigramma", ""), [](reportGenerale& r) { return r.creaOrganigramma(); }},
        {report.percorsoReport("organicoQualifiche", ""),
         [](reportGenerale& r) { return r.creaOrganicoQualifiche(); }},
        {report.percorsoReport("magazzinoGas", ""), [](reportGenerale& r) { return r.creaMagazzinoGas(); }},
        {report.percorsoReport("magazzinoMatApp", ""),
         [](reportGenerale& r) { return r.creaMagazzinoMatApp(); }},
        {report.percorsoReport("magazzinoMatBase", ""),
         [](reportGenerale& r) { return r.creaMagazzinoMatBase(); }},
        {report.percorsoReport("listaInfoWPS", ""), [](reportGenerale& r) { return r.creaListaInfoWPS(); }},
        {report.percorsoReport("listaInfoWPQR", ""),
         [](reportGenerale& r) { return r.creaListaInfoWPQR(); }},
        {wps->cartella() + "ReportWPS.pdf", [wps](reportGenerale& r) { return r.creaReportWPS(wps); }},
        {wpqr->cartella() + "ReportWPQR.pdf", [wpqr](reportGenerale& r) { return r.creaReportWPQR(wpqr); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.percorso);
        // A file the viewer holds: it cannot be replaced.
        prova::scriviFile(c.percorso, "vecchio");
        ASSERT_TRUE(os::impostaSolaLettura(c.percorso, true));
        // The queue is emptied just before the run so that the single message counted below can
        // come from this run alone.
        t->gestoreMessaggi->svuota();
        // One generator serves both the failed run and the one after it, so a failure must not
        // leave it in a state that spoils the next document.
        reportGenerale generatore(t);
        EXPECT_FALSE(c.crea(generatore));
        // The old content must still be there in full: a run that emptied the file before finding
        // out that it cannot write would fail here.
        EXPECT_EQ(prova::leggiFile(c.percorso), "vecchio");
        const auto coda = messaggi();
        ASSERT_EQ(coda.size(), 1u);
        // The file named, and why it could not be written.
        EXPECT_EQ(coda[0].testo, T("DE_IMP_PDF_FILE") + "\n" + c.percorso + ": " + T("MOTIVO_PERMESSO"));
        EXPECT_EQ(coda[0].titolo, T("Errore"));
        EXPECT_EQ(coda[0].tipo, gestoreMessaggi::ERRORE);

        // Once the file is free the same run writes it.
        ASSERT_TRUE(os::impostaSolaLettura(c.percorso, false));
        // The error of the failed run is still queued and would make the check for no messages
        // fail after the good run.
        t->gestoreMessaggi->svuota();
        EXPECT_TRUE(c.crea(generatore));
        EXPECT_TRUE(prova::pdfValido(c.percorso));
        EXPECT_TRUE(messaggi().empty());
    }
}

TEST_F(ReportGenerale, SenzaCartellaDeiReportNienteFinisceNellaCartellaDiLavoro) {
    gestoreCartella* cartella = t->gestoreCartellaZuvidiVA;
    // The folder is missing only while the constructor runs and is put back at once, so the rest
    // of the fixture finds it again. That cartella() stays empty afterwards shows that the
    // generator fixes its folder when it is built.
    t->gestoreCartellaZuvidiVA = nullptr;
    reportGenerale report(t);
    t->gestoreCartellaZuvidiVA = cartella;
    EXPECT_EQ(report.cartella(), "");
    EXPECT_FALSE(report.creaMagazzinoGas());
    // With an empty folder the path would shrink to the bare file name, which the system resolves
    // against the working directory. The run must refuse before it writes there.
    EXPECT_FALSE(prova::esiste("magazzinoGas.pdf"));
    ASSERT_EQ(messaggi().size(), 1u);
    // With no folder there is no path to name, so the message is the general one, without the file
    // and reason that follow when a known file cannot be written.
    EXPECT_EQ(messaggi()[0].testo, T("DE_IMP_PDF"));
}

// ---- The organisation chart ----

TEST_F(ReportGenerale, OrganigrammaNumeratoERientrato) {
    Dipendente* rossi = dipendente("Rossi", "Mario");
    Dipendente* bianchi = dipendente("Bianchi", "Anna");
    NodoOrganigramma* radice = t->organigramma->getRadice();
    // The root holds no function and is not printed. Numbering and indentation therefore start
    // with its children: Direzione is 1 and Saldatori is 2.
    ASSERT_EQ(radice->getFunzione(), nullptr);
    NodoOrganigramma* direzione = funzione(radice, "Direzione", Funzione::DIRETTORE, {rossi});
    funzione(direzione, "Acquisti", Funzione::ALTRO);
    NodoOrganigramma* produzione = funzione(direzione, "Produzione", Funzione::COORDINATORE);
    funzione(produzione, "Taglio", Funzione::ALTRO);
    funzione(produzione, "Montaggio", Funzione::ALTRO);
    funzione(produzione, "Saldatura", Funzione::SALDATORE, {bianchi, rossi});
    funzione(radice, "Saldatori", Funzione::SALDATORE);

    reportGenerale report(t);
    ASSERT_TRUE(report.creaOrganigramma());
    const std::string percorso = report.percorsoReport("organigramma", "");
    const std::vector<RigaPdf> lette = righeConPosizione(percorso);
    // Returns the first line with exactly this text. Rossi stands under two functions, so his
    // entry in the table refers to the one under Direzione. A missing line is reported and an
    // empty one returned, which lets the remaining cases run.
    const auto riga = [&](const std::string& testo) {
        for (const RigaPdf& r : lette)
            if (r.testo == testo) return r;
        ADD_FAILURE() << "manca: " << testo;
        return RigaPdf{};
    };
    // The positions in this array are local to the test, 0 to 3 in the order written here, and
    // have nothing to do with the values of the Funzione constants.
    const std::string categoria[] = {T("CF_ALTRO"), T("CF_DIRETTORE"), T("CF_COORDINATORE"),
                                     T("CF_SALDATORE")};
    const struct {
        std::string testo;
        double rientro;
    } casi[] = {
        {T("ORGANIGRAMMA_AZIEND"), 0},
        {"1 Direzione - " + categoria[1], 20},
        {"1.1 Acquisti - " + categoria[0], 40},
        {"1.2 Produzione - " + categoria[2], 40},
        {"1.2.1 Taglio - " + categoria[0], 60},
        {"1.2.3 Saldatura - " + categoria[3], 60},
        {"2 Saldatori - " + categoria[3], 20},
        // People lines begin with a blank: a quarter of the 8-point font.
        {"* Rossi Mario", 20 + 2.2},
        {"* Bianchi Anna", 60 + 2.2},
    };
    // The left margin is 40 points and the indentation is added to it: 1.2 Produzione, indented by
    // 40, is expected at x = 80, within the tolerance of 1.5.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        // Words start a little right of where the line does.
        EXPECT_NEAR(riga(c.testo).x, 40 + c.rientro, 1.5);
    }
    Righe testi;
    for (const RigaPdf& r : lette) testi.push_back(r.testo);
    // People follow their function in the order they were added, not by name or by their place in
    // the staff list, where Rossi comes first. The next function follows at once, with no line
    // between.
    EXPECT_EQ(dopo(testi, "1.2.3 Saldatura - " + categoria[3], 4),
              (Righe{"1.2.3 Saldatura - " + categoria[3], "* Bianchi Anna", "* Rossi Mario",
                     "2 Saldatori - " + categoria[3]}));
}

TEST_F(ReportGenerale, UnOrganigrammaVuotoStampaSoloIlTitolo) {
    reportGenerale report(t);
    ASSERT_TRUE(report.creaOrganigramma());
    const Righe lette = righe(report.percorsoReport("organigramma", ""));
    // The footer coming straight after the title proves that nothing is printed for the root, not
    // even an empty number.
    EXPECT_EQ(dopo(lette, T("ORGANIGRAMMA_AZIEND"), 2),
              (Righe{T("ORGANIGRAMMA_AZIEND"), T("CF_INT")}));
}

// ---- Staff and qualifications ----

TEST_F(ReportGenerale, OrganicoQualificheRinnoviEVisiteInOrdine) {
    Dipendente* rossi = dipendente("Rossi", "Mario");
    Qualifica prima = altra("Patente gru", giorno(1, 6, 2014));
    prima.scadenzeRinnovi = {giorno(1, 6, 2016), giorno(1, 6, 2018)};
    rossi->qualifiche = {prima, altra("Carrellista", -1)};
    // The visit's Id and its expiry are kept in two separate lists, which are filled here with one
    // entry each so that they match by position.
    rossi->idVisitaOculistica = {"2013_4"};
    rossi->dataScadenzaOculistica = {giorno(9, 10, 2014)};
    Dipendente* bianchi = dipendente("Bianchi", "Anna");
    Qualifica saldatore;
    saldatore.tipoQualifica = Qualifica::SALDATORE;
    saldatore.parametri.tecnologia = "135";
    saldatore.parametri.forma1 = "P";
    saldatore.parametri.tipo = "FW";
    saldatore.parametri.gruppoMaterialeApporto = "FM1";
    saldatore.parametri.filo = "S";
    saldatore.parametri.spessore1 = {10, 0};
    saldatore.parametri.diametro1 = {60, 0};
    saldatore.parametri.posizione = "PB";
    saldatore.parametri.dettaglio = "ml";
    bianchi->qualifiche = {saldatore};
    dipendente("Verdi", "Luca");

    reportGenerale report(t);
    ASSERT_TRUE(report.creaOrganicoQualifiche());
    const Righe lette = righe(report.percorsoReport("organicoQualifiche", ""));
    const std::string intestazione = T("N") + " " + T("QUALIFICA") + " " + T("DataScad");
    // Renewals come under the qualification they belong to and take no number, so Carrellista is 2
    // although two renewal lines stand before it. The medical visit closes the person's block,
    // after all the qualifications.
    EXPECT_EQ(dopo(lette, "Rossi Mario", 7),
              (Righe{"Rossi Mario", intestazione, "1 Q Patente gru 01/06/2014",
                     T("TIPO_EV_RINNOVO") + " 01/06/2016", T("TIPO_EV_RINNOVO") + " 01/06/2018",
                     "2 Q Carrellista", T("TIPO_EV_MEDICO") + " 09/10/2014"}));
    // A welder designation keeps its blanks.
    const std::string codice = saldatore.codice(false);
    // If the designation held no blank, the comparison below would pass without proving that
    // blanks survive.
    ASSERT_NE(codice.find(' '), std::string::npos);
    EXPECT_EQ(dopo(lette, "Bianchi Anna", 3), (Righe{"Bianchi Anna", intestazione, "1 " + codice}));
    // Nobody's qualifications: the name and the header row alone.
    EXPECT_EQ(dopo(lette, "Verdi Luca", 3), (Righe{"Verdi Luca", intestazione, T("CF_INT")}));
}

TEST_F(ReportGenerale, OrganicoSuPiuPagineConIlLogoUnaVolta) {
    prova::scriviFile(t->gestoreCartellaDati->percorsoCartella + "/logo.jpg",
                      prova::leggiFile(fixture("logo_300x150.jpg")));
    // Forty people with a name, a header row and three qualifications each make 200 lines, enough
    // to push the table beyond the two pages required below.
    for (int i = 0; i < 40; ++i) {
        Dipendente* d = dipendente("Cognome" + std::to_string(i), "Nome");
        for (int q = 0; q < 3; ++q) d->qualifiche.push_back(altra("Q" + std::to_string(q), giorno(1, 1, 2015)));
    }
    reportGenerale report(t);
    ASSERT_TRUE(report.creaOrganicoQualifiche());
    const std::string percorso = report.percorsoReport("organicoQualifiche", "");
    const auto pagine = prova::paginePdf(percorso);
    ASSERT_GT(pagine.size(), 2u);
    const auto immagini = prova::immaginiPdf(percorso);
    // Both logos are drawn on every page, so the drawings number twice the pages. The set below
    // counts the distinct image objects behind them: two in all means each picture is stored once
    // and referred to again, however long the document is.
    EXPECT_EQ(immagini.size(), 2 * pagine.size());
    std::set<int> oggetti;
    for (const auto& i : immagini) oggetti.insert(i.oggetto);
    EXPECT_EQ(oggetti.size(), 2u);  // the company logo and the program's
}

// ---- Stock ----

TEST_F(ReportGenerale, MagazzinoMaterialiDApportoConLottiECertificati) {
    // Id 3 appears twice on purpose. The report is expected to show Acciai Nord Srl, so the later
    // entry prevails over the earlier one.
    fornitori({{"3", "Acciai Srl"}, {"7", "Fili Spa"}, {"3", "Acciai Nord Srl"}});
    AnagraficaMatApp& catalogo = *t->gestoreAnagrafiche->anagraficaMatApp;
    // The catalogue must have entries, because front() on an empty list is undefined; its first
    // entry then supplies both the Id of the wire and the expected quality.
    ASSERT_FALSE(catalogo.id.empty());
    MatApp* filo = t->listaMatApp->nuovoMatApp();
    filo->setNome("Filo SG2 1,2");
    filo->setFornitoreId("3");
    filo->id_MA_mediatore = catalogo.id.front();
    filo->lotti = {lotto("L1", "DDT 10", {"a.pdf", "b.pdf"}), lotto("L2", "DDT 11", {}, true),
                   lotto("L3", "DDT 12", {"c.pdf"})};
    MatApp* elettrodo = t->listaMatApp->nuovoMatApp();
    elettrodo->setNome("Elettrodo");
    // No supplier in the file has Id 9, and this item is given no catalogue entry either.
    elettrodo->setFornitoreId("9");
    MatApp* eliminato = t->listaMatApp->nuovoMatApp();
    eliminato->setNome("Eliminato");
    t->listaMatApp->rimuovi(eliminato);

    reportGenerale report(t);
    ASSERT_TRUE(report.creaMagazzinoMatApp());
    const std::string percorso = report.percorsoReport("magazzinoMatApp", "");
    const Righe lette = righe(percorso);
    const std::string intestazione = T("Codice_lotto") + " " + T("DDT_lotto") + " " + T("CER_COLATA");
    // The two certificates of L1 do not fit on one line of their column, so the cell breaks after
    // the comma and b.pdf makes a line of its own. L3 follows directly, because the used-up L2
    // leaves no empty row.
    EXPECT_EQ(dopo(lette, T("Nome") + ": Filo SG2 1,2", 7),
              (Righe{T("Nome") + ": Filo SG2 1,2", T("fornitore") + ": Acciai Nord Srl",
                     T("qualita") + ": " + catalogo.nomeFilo.front(), intestazione,
                     "L1 DDT 10 a.pdf,", "b.pdf", "L3 DDT 12 c.pdf"}));
    // An unknown supplier and catalogue entry print nothing after the label;
    // a used-up batch and a deleted item are not printed.
    EXPECT_EQ(dopo(lette, T("Nome") + ": Elettrodo", 4),
              (Righe{T("Nome") + ": Elettrodo", T("fornitore") + ":", T("qualita") + ":", intestazione}));
    EXPECT_FALSE(contieneTesto(lette, "L2"));
    EXPECT_FALSE(contieneTesto(lette, "Eliminato"));
    EXPECT_EQ(cornice(percorso).intestazione,
              (Righe{T("LISTA_MatApp_MAGAZZINO"), T("STAMPA_DEL_GIORNO") + " 05/03/2013"}));
}

TEST_F(ReportGenerale, MagazzinoMaterialiBaseConNormaEQualita) {
    fornitori({{"3", "Acciai Srl"}});
    const AnagraficaMatBase& catalogo = *t->gestoreAnagrafiche->anagraficaMatBase;
    ASSERT_FALSE(catalogo.id.empty());
    MatBase* lamiera = t->listaMatBase->nuovoMatBase();
    lamiera->setNome("Lamiera 10 mm");
    lamiera->setFornitoreId("3");
    lamiera->id_MB_mediatore = catalogo.id.back();
    lamiera->lotti = {lotto("C1", "DDT 1", {"colata 1.pdf"})};

    reportGenerale report(t);
    ASSERT_TRUE(report.creaMagazzinoMatBase());
    const std::string percorso = report.percorsoReport("magazzinoMatBase", "");
    // Base materials print the standard and the name, where fillers print one catalogue name. The
    // two texts sit in parallel lists, so back() on both belongs to the entry whose Id was given
    // to the plate.
    const std::string qualita = catalogo.normaMateriale.back() + " " + catalogo.nomeMateriale.back();
    EXPECT_EQ(dopo(righe(percorso), T("Nome") + ": Lamiera 10 mm", 5),
              (Righe{T("Nome") + ": Lamiera 10 mm", T("fornitore") + ": Acciai Srl",
                     T("qualita") + ": " + qualita,
                     T("Codice_lotto") + " " + T("DDT_lotto") + " " + T("CER_COLATA"),
                     "C1 DDT 1 colata 1.pdf"}));
    EXPECT_EQ(cornice(percorso).intestazione.front(), T("LISTA_MatBase_MAGAZZINO"));
}

TEST_F(ReportGenerale, MagazzinoGasUnaRigaPerGas) {
    fornitori({{"3", "Gas Tecnici Srl"}});
    Gas* argon = t->listaGas->nuovoGas();
    argon->setNome("Argon");
    argon->setTipo("inerte");
    argon->setFornitoreId("3");
    Gas* miscela = t->listaGas->nuovoGas();
    miscela->setNome("Ar 82% CO2 18%");
    miscela->setTipo("attivo");
    // An empty supplier Id leaves the last column blank: the row of the mixture ends with its
    // type.
    miscela->setFornitoreId("");

    reportGenerale report(t);
    ASSERT_TRUE(report.creaMagazzinoGas());
    const Righe lette = righe(report.percorsoReport("magazzinoGas", ""));
    // The headers are printed as they stand.
    EXPECT_EQ(dopo(lette, "Nome Tipo Fornitore", 3),
              (Righe{"Nome Tipo Fornitore", "Argon inerte Gas Tecnici Srl", "Ar 82% CO2 18% attivo"}));
}

// ---- The registers of WPSs and WPQRs ----

TEST_F(ReportGenerale, ListaWpsUnBloccoPerWps) {
    AnagraficaMatBase& catalogo = *t->gestoreAnagrafiche->anagraficaMatBase;
    // The catalogue is a set of parallel lists in which one index describes one entry. All six
    // must grow together; leaving one out would shift the fields of every entry added later.
    const auto voce = [&](const std::string& id, const std::string& norma, const std::string& nome) {
        catalogo.id.push_back(id);
        catalogo.relazioneCodice287.push_back("1.1");
        catalogo.normaMateriale.push_back(norma);
        catalogo.nomeMateriale.push_back(nome);
        catalogo.resRottura.push_back("");
        catalogo.resilienza.push_back("275");
    };
    // Id x1 is entered twice, with x2 in between, to tell apart the order of the catalogue and the
    // order the WPS asks for.
    voce("x1", "EN 10025-2", "S275JR");
    voce("x2", "EN 10025-2", "S235JR");
    voce("x1", "EN 10219", "S275J0H");
    WPQR* q = t->listaWpqr->nuovaWpqr();
    q->setNome("Q-12");
    WPS* prima = t->listaWPS->nuovaWPS();
    prima->setNome("W-1");
    prima->wpqr = q;
    prima->setDescrizione("Saldatura di testa a piena penetrazione di lamiere di spessore medio, "
                          "con preparazione a V e ripresa al rovescio dopo la solcatura");
    prima->setDataRevisione(giorno(2, 1, 2013));
    prima->setNumRevisione("3");
    // The materials print in the order of these Ids, each with all its catalogue entries: both
    // grades of x1 first, then x2, although x2 stands second in the catalogue. An Id the catalogue
    // does not know adds no line.
    prima->id_MB_mediatore_1 = {"x1", "x2", "sconosciuto"};
    WPS* seconda = t->listaWPS->nuovaWPS();
    seconda->setNome("W-2");

    reportGenerale report(t);
    ASSERT_TRUE(report.creaListaInfoWPS());
    const std::string percorso = report.percorsoReport("listaInfoWPS", "");
    const std::vector<RigaPdf> lette = righeConPosizione(percorso);
    Righe testi;
    for (const RigaPdf& r : lette) testi.push_back(r.testo);
    EXPECT_EQ(dopo(testi, T("nome") + ": W-1 " + T("wpqr") + ": Q-12", 1).size(), 1u);
    const std::string revisione =
        T("data ult.Revisione") + ": 02/01/2013 " + T("num ult.Revisione") + ": 3";
    const std::string materiali = T("QUAL_MAT_BASE") + ": EN 10025-2 S275JR " + T("QUAL_MAT_SALDATO") + ":";
    // The description wraps over several lines, so the block is not compared as a whole: the
    // comparison starts at the revision line, whose text is known exactly.
    const auto daQui = std::find(testi.begin(), testi.end(), revisione);
    ASSERT_NE(daQui, testi.end());
    // Side 1: one line per catalogue entry, side 2 empty.
    EXPECT_EQ(Righe(daQui, daQui + 4),
              (Righe{revisione, materiali, "EN 10219 S275J0H", "EN 10025-2 S235JR"}));
    // The description is one cell across both columns.
    const auto parole = prova::parolePdf(percorso);
    // Collects the right edge of the words likely to end a line of the description. Each of the
    // two columns is (595.276 - 80) / 2 = 257.638 wide from a margin of 40, so a word reaching
    // beyond 297.638 has crossed into the second column.
    double destra = 0;
    for (const auto& p : parole)
        if (p.testo == "penetrazione" || p.testo == "medio," || p.testo == "solcatura")
            destra = std::max(destra, p.xMax);
    EXPECT_GT(destra, 40 + 257.638);
    // A WPS without WPQR, revision and materials.
    EXPECT_TRUE(contiene(testi, T("nome") + ": W-2 " + T("wpqr") + ":"));
    // The labels are printed even when their values are missing, with nothing after the colon, so
    // a date or number that was not set must not show up as a default.
    EXPECT_TRUE(contiene(testi, T("data ult.Revisione") + ": " + T("num ult.Revisione") + ":"));
    EXPECT_EQ(cornice(percorso).intestazione,
              (Righe{T("LISTA_WPS"), T("STAMPA_DEL_GIORNO") + " 05/03/2013"}));
}

TEST_F(ReportGenerale, ListaWpqrUnBloccoPerWpqr) {
    WPQR* q = t->listaWpqr->nuovaWpqr();
    q->setNome("Q-7");
    q->setDataRilascio(giorno(14, 2, 2012));
    q->parametri->tipo = "BW";
    q->singolaMultipla = "ml";
    WPQR* nuova = t->listaWpqr->nuovaWpqr();
    nuova->setNome("Q-8");

    reportGenerale report(t);
    ASSERT_TRUE(report.creaListaInfoWPQR());
    const std::string percorso = report.percorsoReport("listaInfoWPQR", "");
    const Righe lette = righe(percorso);
    // The expected groups come from the same rules object the program holds. The test therefore
    // fixes where the text stands in the block, not how the rules word it.
    const std::string gruppi = T("QUALITA_MATER_BASE_GRUPPO_CR_ISO_15608") + ": " +
                               t->regole15614->testoGruppiMateriale(*q);
    EXPECT_EQ(dopo(lette, T("nome") + ": Q-7", 4),
              (Righe{T("nome") + ": Q-7", T("dataRilascio") + ": 14/02/2012",
                     T("Tipo giunto") + ": BW " + T("PASSATA_UNICA_MULTIPLA") + ": ml", gruppi}));
    // A new WPQR without release date, joint type and pass kind keeps its rows, and its labels
    // stay on the same lines as those of a filled one.
    EXPECT_EQ(dopo(lette, T("nome") + ": Q-8", 3),
              (Righe{T("nome") + ": Q-8", T("dataRilascio") + ":",
                     T("Tipo giunto") + ": " + T("PASSATA_UNICA_MULTIPLA") + ":"}));
    EXPECT_EQ(cornice(percorso).intestazione.front(), T("LISTA_WPQR"));
}

TEST_F(ReportGenerale, ListeVuoteSoloIntestazioneEPiePagina) {
    for (const char* tipo : {"listaInfoWPS", "listaInfoWPQR"}) {
        SCOPED_TRACE(tipo);
        reportGenerale report(t);
        ASSERT_TRUE(std::string(tipo) == "listaInfoWPS" ? report.creaListaInfoWPS()
                                                         : report.creaListaInfoWPQR());
        const Righe lette = righe(report.percorsoReport(tipo, ""));
        // The three lines are the title, the printing date and the footer: an empty register
        // prints no block and no labels.
        ASSERT_EQ(lette.size(), 3u);
        EXPECT_EQ(lette.back(), T("CF_INT"));
    }
}

// ---- Texts ----

TEST_F(ReportGenerale, OgniChiaveHaIlSuoTestoItaliano) {
    // Keys are matched with their capitals, and some differ in nothing else, such as Nome and nome
    // or GAS, Gas and gas. Each spelling needs its own entry.
    for (const char* chiave :
         {"DE_IMP_PDF", "Errore", "STAMPA_DEL_GIORNO", "CF_INT", "REPORT_ORGANIGR",
          "ORGANIGRAMMA_AZIEND", "REPORT_ORGANICO_QUALIFICHE", "N", "QUALIFICA", "DataScad",
          "TIPO_EV_RINNOVO", "TIPO_EV_MEDICO", "LISTA_MatApp_MAGAZZINO", "LISTA_MatBase_MAGAZZINO",
          "Codice_lotto", "DDT_lotto", "CER_COLATA", "Nome", "fornitore", "qualita", "WPQR_N",
          "REPORT_RANGE_SECONDO_15614_1", "CAMPO_DI_QUALIFICA", "PROCESSI_QUALIF", "TIPI_GIUNZ_QUALIF",
          "QUALITA_MATER_BASE_GRUPPO_CR_ISO_15608", "SPESSORI_MATER_BASE_E_GOLA_mm",
          "PASSATA_UNICA_MULTIPLA", "DIAM_MATER_BASE_mm", "MAT_D_APPORTO", "GAS", "TIPO_CORR_POLAR",
          "APP_TERMICO", "POSIZ_SALD", "PRERISCALDO", "INTERPASS", "WPS_N", "pWPS_N",
          "SPEC_PROC_SALD_EN_ISO_15609_1", "SPEC_PROC_SALD_PRELIM_EN_ISO_15609_1", "WPQR_SUPPORTO",
          "n_revisione", "data_rev", "descrizione", "DETTAGLI_E_SEQUENZA_DELLA_SALDATURA",
          "PROCESSO_DI_SALDATURA", "TIPO_GIUNTO_DETTAGLIO", "ALTRI_DATI", "mater_d'app", "gas",
          "POSIZ_SALDATURA", "CLASSIF", "DESCRIZ_PASSATE", "Npass", "Processo", "tipo", "MatApp",
          "Gas", "tipoCorr", "A(range)", "V(range)", "Speed(mm/min)", "appTermico(kJ/mm)",
          "DESCRIZ_MAT_BASE", "MAT_BASE_1", "MAT_BASE_2", "FORMA", "GRUPPO_CR_ISO_15608",
          "SNERVAMENTO", "SPESSORE_range", "DIAM_range", "NON_DEFINITO", "NON_DEFINITA",
          "NON_PERTINENTE", "PREPAR_LEMBI", "DIAM_UGELLO", "CORDONE", "STICK_OUT", "PORTATA_GAS",
          "MODO_TRASTER", "COORD_SALDATURA", "LISTA_WPS", "LISTA_WPQR", "nome", "wpqr",
          "data ult.Revisione", "num ult.Revisione", "QUAL_MAT_BASE", "QUAL_MAT_SALDATO",
          "dataRilascio", "Tipo giunto"}) {
        EXPECT_TRUE(chiaveTradotta(chiave)) << chiave;
    }
    // Elsewhere in these tests T() usually stands on the expected side, so a wrong translation
    // would match itself. This literal ties one key to its actual Italian text.
    EXPECT_EQ(T("STAMPA_DEL_GIORNO"), "Stampato il");
}

}  // namespace
