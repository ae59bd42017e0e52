// The job's registers on paper: the factory production control plan and
// register, and the report of the job's non-conformities with their actions.

#include "reports/reportCommessa.h"

#include "jobs/ConCommessa.h"
#include "support/LetturaPdf.h"

#include "core/gestoreMessaggi.h"
#include "procedures/Controllo.h"
#include "quality/Azione.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "welding/Qualifica.h"
#include "welding/tipiControllo.h"

#include <cctype>
#include <map>
#include <regex>
#include <sstream>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::string normalizzato(const std::string& testo) {
    std::string esito;
    for (char c : testo) {
        const bool spazio = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (spazio && (esito.empty() || esito.back() == ' ')) continue;
        esito += spazio ? ' ' : c;
    }
    return esito;
}

std::size_t conta(const std::string& testo, const std::string& parte) {
    std::size_t n = 0;
    for (std::size_t p = testo.find(parte); p != std::string::npos; p = testo.find(parte, p + 1)) ++n;
    return n;
}

class RegistriCommessaTest : public prova::ConCommessa {
protected:
    void SetUp() override {
        ConCommessa::SetUp();
        commessa->setNome("Capannone");
        core.setImpostazione("Intestazione2", "Carpenteria Rossi");
    }

    std::string percorso(const std::string& nome) const {
        return cartellaReport->percorsoCartella + "/" + commessa->getId() + "/" + nome;
    }
    std::string valido(const std::string& nome) const {
        const std::string p = percorso(nome);
        std::string rapporto;
        EXPECT_TRUE(prova::pdfValido(p, &rapporto)) << rapporto;
        return p;
    }
    Marca* marca(const std::string& id, const std::string& nome) {
        Marca* m = nuovaMarca(nome);
        m->setId(id);
        return m;
    }
    Giunto* giunto(Marca* m, const std::string& nome, WPS* w, int classe) {
        Giunto* g = nuovoGiunto(m, nome);
        g->wpsUsata = w;
        g->clasEXC = classe;
        return g;
    }
    Controllo* controllo(Giunto* g, int tipo, const std::string& esito) {
        g->controlli.push_back(std::make_unique<Controllo>());
        Controllo* k = g->controlli.back().get();
        k->tipoControllo = tipo;
        k->esito = esito;
        return k;
    }
    Dipendente* ispettore(const std::string& cognome, int metodo) {
        Dipendente* d = nuovoDipendente();
        d->setCognome(cognome);
        d->setNome("Ugo");
        Qualifica q;
        q.tipoQualifica = Qualifica::CONTROLLORE;
        q.tipoControllo = metodo;
        d->qualifiche.push_back(q);
        return d;
    }
    // WPS P12 with the plan for EXC2: VT 100 %, PT 10 % with its counters.
    WPS* p12(int giuntiFatti, int controlliFatti) {
        WPS* w = nuovaWps("12");
        w->setNome("P12");
        contatore(w, 2, 0)->percentuale = 100;
        Controllo* pt = contatore(w, 2, 1);
        pt->giuntiFatti = giuntiFatti;
        pt->controlliFatti = controlliFatti;
        return w;
    }
};

// ---- Factory production control ----

TEST_F(RegistriCommessaTest, PaginaA3ColonneEFile) {
    Marca* m = marca("1", "Trave");
    giunto(m, "G1", nullptr, -1);
    for (const bool bianco : {false, true}) {
        SCOPED_TRACE(bianco);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaPianoControlliFabbricazione(bianco));
        const std::string p = valido(bianco ? "report_pianoContrFabbrBlanc.pdf" : "report_PCF.pdf");
        const auto pagine = prova::paginePdf(p);
        ASSERT_EQ(pagine.size(), 1u);
        EXPECT_NEAR(pagine[0].larghezza, 1190.552, 0.01);
        EXPECT_NEAR(pagine[0].altezza, 841.89, 0.01);
        const auto parole = prova::parolePdf(p);
        // The NOTE column is what the other nine leave: 220.552 points.
        const auto note = prova::trovaParola(parole, traduci("NOTE"));
        ASSERT_NE(note.pagina, 0);
        EXPECT_NEAR(note.xMin, 35 + 30 + 140 + 100 + 110 + 120 + 100 + 100 + 2, 1.5);
        double dataRiparazione = 0;
        for (const auto& w : parole)
            if (w.testo == "Data" && w.xMin > note.xMin) dataRiparazione = w.xMin;
        EXPECT_NEAR(dataRiparazione - note.xMin, 220.552, 0.5);
        const std::string testo = prova::testoPdf(p);
        EXPECT_NE(testo.find(bianco ? "MOD_PCF_COM_BLANC" : "MOD_PCF_COM"), std::string::npos);
        EXPECT_NE(testo.find(traduci(bianco ? "Comm_PianoContrFabbric" : "REGISTROContrFabbric")),
                  std::string::npos);
    }
    const reportCommessa r(commessa.get());
    EXPECT_EQ(r.percorsoReport("pianoContrFabbr"), percorso("report_PCF.pdf"));
    EXPECT_EQ(r.percorsoReport("pianoContrFabbrBlanc"), percorso("report_pianoContrFabbrBlanc.pdf"));
}

TEST_F(RegistriCommessaTest, NumeriContinuiPerLaCommessaDaUnoPerOgniMarca) {
    for (int i = 1; i <= 2; ++i) {
        Marca* m = marca(std::to_string(i), "Marca" + std::to_string(i));
        for (int k = 1; k <= 3; ++k) giunto(m, "G" + std::to_string(k), nullptr, -1);
    }
    struct Caso {
        const char* valore;  // nullptr: no setting
        bool perMarca;
    };
    // Any value but a missing setting or "0" prints one section per mark.
    const Caso casi[] = {{nullptr, false}, {"0", false}, {"no", true}, {"", true}, {"1", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore != nullptr ? c.valore : "(mancante)");
        if (c.valore != nullptr) core.setImpostazione("gestionePianoControlliFabbricazione", c.valore);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaPianoControlliFabbricazione(false));
        const std::string p = valido("report_PCF.pdf");
        const auto pagine = prova::testoPagine(p);
        const auto parole = prova::parolePdf(p);
        // The numbers of the visual-test table, in the first column.
        std::vector<std::string> numeri;
        for (const auto& w : parole)
            if (w.xMin < 35 + 30 && w.testo.size() == 1 && std::isdigit(static_cast<unsigned char>(w.testo[0])))
                numeri.push_back(std::to_string(w.pagina) + ":" + w.testo);
        if (c.perMarca) {
            ASSERT_EQ(pagine.size(), 2u);
            EXPECT_EQ(numeri, (std::vector<std::string>{"1:1", "1:2", "1:3", "2:1", "2:2", "2:3"}));
            for (int i = 0; i < 2; ++i) {
                const std::string titolo = traduci("REG_CONTR_MARCA") + "Marca" + std::to_string(i + 1);
                EXPECT_NE(pagine[i].find(titolo), std::string::npos) << pagine[i];
                // The heading comes before the table.
                EXPECT_LT(pagine[i].find(titolo), pagine[i].find("G1_Marca"));
            }
        } else {
            ASSERT_EQ(pagine.size(), 1u);
            EXPECT_EQ(numeri, (std::vector<std::string>{"1:1", "1:2", "1:3", "1:4", "1:5", "1:6"}));
            EXPECT_EQ(pagine[0].find(traduci("REG_CONTR_MARCA")), std::string::npos);
        }
    }
}

TEST_F(RegistriCommessaTest, ControlliDovutiDelGruppoNellIntestazioneENellePigheBianche) {
    ispettore("Verdi", 1);
    ispettore("Neri", 0);
    struct Caso {
        int controlliFatti;
        int dovuti;
    };
    // 8 unwelded joints, 20 welded elsewhere: ceil(10 * 28 / 100 - done).
    const Caso casi[] = {{2, 1}, {0, 3}, {5, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.controlliFatti);
        commessa->rimuoviMarche();
        Marca* m = marca("1", "Trave");
        WPS* w = p12(20, c.controlliFatti);
        for (int k = 1; k <= 8; ++k) giunto(m, "G" + std::to_string(k), w, 2);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaPianoControlliFabbricazione(true));
        const std::string p = valido("report_pianoContrFabbrBlanc.pdf");
        const std::string testo = normalizzato(prova::testoPdf(p));
        const std::string intestazione = traduci("MINIMI_SU_GRUPPO") + " P12 EXC2: " + nomeTipoControllo(1) +
                                         " 10% (" + std::to_string(c.dovuti) + " " + traduci("CONTR") + ")";
        EXPECT_NE(testo.find(intestazione), std::string::npos) << testo;
        // One blank PT row per control due, each with the PT inspector's box;
        // the visual tests list the VT inspector on every joint.
        EXPECT_EQ(conta(testo, "Verdi Ugo"), static_cast<std::size_t>(c.dovuti));
        EXPECT_EQ(conta(testo, "Neri Ugo"), 8u);
        EXPECT_EQ(conta(testo, "(PT)"), static_cast<std::size_t>(c.dovuti));
    }
}

TEST_F(RegistriCommessaTest, IlRegistroMostraLUltimoVisivoEIControlliRegistrati) {
    Marca* m = marca("1", "Trave");
    WPS* w = p12(0, 0);
    Dipendente* verdi = ispettore("Verdi", 0);
    Giunto* g1 = giunto(m, "G1", w, 2);
    controllo(g1, 0, "PrimoVisivo");
    controllo(g1, 1, "PenetrantiUno");
    Controllo* ultimo = controllo(g1, 0, "UltimoVisivo");
    ultimo->controllore = verdi;
    ultimo->dataControllo = stringaInData("12/03/2014");
    ultimo->note = "NotaUltimo";
    controllo(g1, 1, "PenetrantiDue");
    Giunto* g2 = giunto(m, "G2", w, 2);
    controllo(g2, 1, "PenetrantiTre");
    giunto(m, "G3", nullptr, -1);
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaPianoControlliFabbricazione(false));
    const std::string p = valido("report_PCF.pdf");
    const std::string testo = prova::testoPdf(p);
    EXPECT_EQ(testo.find("PrimoVisivo"), std::string::npos);
    for (const char* atteso : {"UltimoVisivo", "NotaUltimo", "12/03/2014", "Verdi Ugo", "PenetrantiUno",
                               "PenetrantiDue", "PenetrantiTre", "G3_Trave"})
        EXPECT_NE(testo.find(atteso), std::string::npos) << atteso;
    // Each joint's NDT controls are numbered from 1: 1, 2 for G1, 1 for G2.
    const auto parole = prova::parolePdf(p);
    const auto due = prova::trovaParola(parole, "PenetrantiDue");
    const auto tre = prova::trovaParola(parole, "PenetrantiTre");
    std::vector<std::string> numeri;
    for (const auto& parola : parole)
        if (parola.xMin < 35 + 30 && (std::abs(parola.basso() - due.basso()) < 1 ||
                                      std::abs(parola.basso() - tre.basso()) < 1))
            numeri.push_back(parola.testo);
    EXPECT_EQ(numeri, (std::vector<std::string>{"2", "1"}));
}

// What the user typed prints whole in the register's cells, "\xA7" and "$"
// included, while the plan's own boxes and line breaks keep working.
TEST_F(RegistriCommessaTest, ISegniScrittiDallUtenteSiStampano) {
    Marca* m = marca("1", "Trave");
    WPS* w = p12(0, 0);
    ispettore("Dal \xA7 Pozzo", 0);
    Giunto* g = giunto(m, "G\xA7" "1", w, 2);
    Controllo* vt = controllo(g, 0, "Positivo $c");
    vt->note = "vedi \xA7 7.3 della procedura PQ-05";
    controllo(g, 1, "Da ripetere")->note = "\xA7lb non va a capo";
    for (const bool bianco : {false, true}) {
        SCOPED_TRACE(bianco);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaPianoControlliFabbricazione(bianco));
        const std::string p = valido(bianco ? "report_pianoContrFabbrBlanc.pdf" : "report_PCF.pdf");
        const std::string testo = normalizzato(prova::testoPdf(p));
        EXPECT_NE(testo.find("G\xA7" "1_Trave"), std::string::npos) << testo;
        if (!bianco) {
            for (const char* atteso : {"vedi \xA7 7.3 della procedura PQ-05", "Positivo $c", "\xA7lb non va a capo"})
                EXPECT_NE(testo.find(atteso), std::string::npos) << atteso;
            continue;
        }
        // The inspector after the plan's empty box: drawn, not printed as "$c".
        EXPECT_NE(testo.find("Dal \xA7 Pozzo Ugo"), std::string::npos) << testo;
        EXPECT_EQ(testo.find("$c"), std::string::npos);
        const auto parole = prova::parolePdf(p);
        EXPECT_NEAR(prova::trovaParola(parole, "Dal").xMin, 35 + 30 + 140 + 100 + 110 + 2 + 16, 0.5);
    }
}

// One section per mark asks for exactly what the whole job asks for, per
// WPS and class group: each control falls to one mark, not to every mark.
TEST_F(RegistriCommessaTest, IlPianoPerMarcaChiedeQuantoQuelloDellaCommessa) {
    ispettore("Verdi", 1);
    ispettore("Bianchi", 3);
    WPS* w12 = p12(10, 0);  // EXC2: PT 10%, 10 joints counted elsewhere
    WPS* w13 = nuovaWps("13");
    w13->setNome("P13");
    contatore(w13, 3, 0)->percentuale = 100;
    Controllo* pt = contatore(w13, 3, 1);
    pt->percentuale = 20;
    pt->giuntiFatti = 5;
    pt->controlliFatti = 1;
    contatore(w13, 3, 3);  // UT 10%
    for (int i = 1; i <= 9; ++i) {
        Marca* m = marca(std::to_string(i), "M" + std::to_string(i));
        for (int k = 1; k <= 2; ++k) giunto(m, "A" + std::to_string(k), w12, 2);
        if (i % 3 == 1)
            for (int k = 1; k <= 3; ++k) giunto(m, "B" + std::to_string(k), w13, 3);
        giunto(m, "C", nullptr, -1);
    }
    // The controls each heading owes, per group and method ("P12 EXC2
    // Liquidi penetranti"), added up over the document, and the blank rows.
    struct Dovuti {
        std::map<std::string, int> perGruppo;
        std::size_t righe = 0;
    };
    const std::string titolo = traduci("MINIMI_SU_GRUPPO") + " ";
    const std::regex voce("\\s*([^,(]+?) (\\d+)% \\((\\d+) " + traduci("CONTR") + "\\)");
    const auto dovutiDelPiano = [&](const std::string& pdf) {
        Dovuti d;
        std::istringstream righe(prova::testoPdf(pdf));
        for (std::string riga; std::getline(righe, riga);) {
            for (const int tipo : {1, 3}) d.righe += conta(riga, "(" + codiceTipoControllo(tipo) + ")");
            if (riga.rfind(titolo, 0) != 0) continue;
            const std::size_t duePunti = riga.find(": ", titolo.size());
            const std::string gruppo = riga.substr(titolo.size(), duePunti - titolo.size());
            const std::string resto = riga.substr(duePunti + 2);
            for (auto it = std::sregex_iterator(resto.begin(), resto.end(), voce); it != std::sregex_iterator(); ++it)
                d.perGruppo[gruppo + " " + (*it)[1].str()] += std::stoi((*it)[3].str());
        }
        return d;
    };
    std::map<std::string, Dovuti> piani;
    for (const char* valore : {"0", "1"}) {
        core.setImpostazione("gestionePianoControlliFabbricazione", valore);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaPianoControlliFabbricazione(true));
        piani[valore] = dovutiDelPiano(valido("report_pianoContrFabbrBlanc.pdf"));
    }
    const std::string pt12 = "P12 EXC2 " + nomeTipoControllo(1);
    const std::string pt13 = "P13 EXC3 " + nomeTipoControllo(1);
    const std::string ut13 = "P13 EXC3 " + nomeTipoControllo(3);
    // The whole job: 18 joints of P12 and 10 counted, 10% -> 3 (each mark
    // alone would say 2); 9 joints of P13 and 5 counted, 20% less 1 done ->
    // 2; UT 10% of 9 -> 1.
    EXPECT_EQ(piani["0"].perGruppo, (std::map<std::string, int>{{pt12, 3}, {pt13, 2}, {ut13, 1}}));
    EXPECT_EQ(piani["1"].perGruppo, piani["0"].perGruppo);
    EXPECT_EQ(piani["0"].righe, 6u);
    EXPECT_EQ(piani["1"].righe, piani["0"].righe);
}

// ---- Non-conformities of the job ----

class ReportNCTest : public RegistriCommessaTest {
protected:
    void SetUp() override {
        RegistriCommessaTest::SetUp();
        listaNC = std::make_unique<ListaNC>(&core);
        core.listaNC = listaNC.get();
        listaAzioni = std::make_unique<ListaAzioni>(&core);
        core.listaAzioni = listaAzioni.get();
    }
    void TearDown() override {
        core.listaNC = nullptr;
        core.listaAzioni = nullptr;
        RegistriCommessaTest::TearDown();
    }
    std::string nuovaNC(const std::string& descrizione) {
        std::unique_ptr<NC> nc = listaNC->nuovaNC();
        nc->setDescrizione(descrizione);
        nc->setIdCommessa(commessa->getId());
        EXPECT_TRUE(nc->salva());
        return nc->getId();
    }
    std::string nuovaAzione(const std::string& idNC, const std::string& descrizione, bool efficace) {
        std::unique_ptr<Azione> a = listaAzioni->nuovaAzione();
        a->setDescrizione(descrizione);
        a->setEsitoEfficacia(efficace);
        a->setIdNC(idNC);
        EXPECT_TRUE(a->salva());
        return a->getId();
    }
    std::unique_ptr<ListaNC> listaNC;
    std::unique_ptr<ListaAzioni> listaAzioni;
};

TEST_F(ReportNCTest, NCConLeLoroAzioni) {
    const std::string prima = nuovaNC("PrimaNC");
    nuovaAzione(prima, "AzioneBuona", true);
    const std::string tolta = nuovaAzione(prima, "AzioneTolta", true);
    nuovaAzione(prima, "AzioneVana", false);
    nuovaNC("SecondaNC");
    ASSERT_TRUE(listaAzioni->eliminaAzioneId(tolta));
    messaggi.svuota();

    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaReportNC());
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    const std::string p = valido("report_NC.pdf");
    const std::string testo = normalizzato(prova::testoPdf(p));
    EXPECT_EQ(testo.find("AzioneTolta"), std::string::npos);
    EXPECT_NE(testo.find("AzioneBuona " + traduci("Esito_azione_positivo") + ": si"), std::string::npos)
        << testo;
    EXPECT_NE(testo.find("AzioneVana " + traduci("Esito_azione_positivo") + ": no"), std::string::npos);
    EXPECT_EQ(conta(testo, traduci("LA_NC_HA_PRODOTTO_SEG_AZ_CORR_PREV")), 1u);
    EXPECT_LT(testo.find("PrimaNC"), testo.find("SecondaNC"));

    // The heading at 18 points before the first NC, at 12 before the second.
    std::vector<double> altezze;
    for (const auto& parola : prova::parolePdf(p))
        if (parola.testo == "registrato") altezze.push_back(parola.alto() - parola.basso());
    ASSERT_EQ(altezze.size(), 2u);
    EXPECT_NEAR(altezze[0] / altezze[1], 18.0 / 12.0, 0.05);
}

// A pair linked a second time, the job first (as another copy of the
// program may write it), prints the non-conformity once.
TEST_F(ReportNCTest, UnaNCCollegataDueVolteStampataUnaVolta) {
    const std::string id = nuovaNC("UnicaNC");
    ASSERT_TRUE(core.gestoreXML->aggiungiRelazione(true, id.substr(0, 4) + "/ZRelNCComm.xml", "commessa",
                                                   commessa->getId(), "nc", id));
    messaggi.svuota();

    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaReportNC());
    const std::string testo = normalizzato(prova::testoPdf(valido("report_NC.pdf")));
    EXPECT_EQ(conta(testo, "UnicaNC"), 1u) << testo;
    EXPECT_EQ(conta(testo, traduci("LA_COMMESSA_HA_RILEV_SEG_NC")), 1u) << testo;
}

// Every page of the report holds lines of it. An NC whose description grows
// a few words at a time brings the report's last line onto every line of
// the page in turn, its last one included: the line step after that line
// starts no page of header and footer alone.
TEST_F(ReportNCTest, NessunaPaginaConLaSolaIntestazioneEIlPiePagina) {
    const double altezza = 841.89;
    const std::string id = nuovaNC("");
    int finiteAlPiede = 0;
    // From a few lines above the first page's foot to a few lines onto the second.
    for (int parole = 230; parole <= 300; parole += 5) {
        SCOPED_TRACE(parole);
        std::vector<std::unique_ptr<NC>> lette = listaNC->caricaNCPerId({id});
        ASSERT_EQ(lette.size(), 1u);
        NC& nc = *lette.front();
        std::string descrizione = "Descrizione";
        for (int k = 0; k < parole; ++k) descrizione += " saldatura";
        nc.setDescrizione(descrizione);
        ASSERT_TRUE(nc.salva());
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaReportNC());
        const std::string p = percorso("report_NC.pdf");
        // The lowest word of each page's body, between the footer's rule
        // (50) and the header's.
        std::map<int, double> fondo;
        for (const prova::ParolaPdf& parola : prova::parolePdf(p)) {
            if (parola.basso() <= 50 || parola.alto() >= altezza - 75) continue;
            const auto pagina = fondo.emplace(parola.pagina, parola.basso()).first;
            pagina->second = std::min(pagina->second, parola.basso());
        }
        const std::size_t pagine = prova::paginePdf(p).size();
        EXPECT_EQ(fondo.size(), pagine);
        EXPECT_EQ(fondo.rbegin()->first, static_cast<int>(pagine));
        // The last line within the page's last line step: no step fits below it.
        if (fondo.rbegin()->second < 89) ++finiteAlPiede;
    }
    EXPECT_GE(finiteAlPiede, 1);
}

TEST_F(ReportNCTest, CommessaSenzaNCUnaPagina) {
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaReportNC());
    const std::string p = valido("report_NC.pdf");
    EXPECT_EQ(prova::paginePdf(p).size(), 1u);
    EXPECT_EQ(prova::testoPdf(p).find(traduci("LA_COMMESSA_HA_RILEV_SEG_NC")), std::string::npos);
}

}  // namespace
