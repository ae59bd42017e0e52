// The documents of a welding procedure: the WPQR's range of qualification
// and the WPS (or pWPS) document, each written into the record's own folder
// and read back from the PDF; and the decimal comma of the numbers these
// documents and the job summary work out.

#include "reports/ConReportGenerale.h"
#include "support/TestiDigitati.h"

#include "jobs/Commessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "procedures/regole15614.h"
#include "reports/reportCommessa.h"
#include "welding/ParametriSaldatura.h"
#include "welding/tabelleSaldatura.h"

#include <sys/stat.h>

#include <cctype>
#include <map>
#include <set>

namespace {

using prova::RigaPdf;
using Righe = std::vector<std::string>;

class ReportProcedure : public prova::ConReportGenerale {
protected:
    void SetUp() override {
        ConReportGenerale::SetUp();
        if (HasFatalFailure()) return;
        gradoDelCatalogo("mb1", "1.2", "S355JR", "355");
        const AnagraficaMatApp& fili = *t->gestoreAnagrafiche->anagraficaMatApp;
        ASSERT_FALSE(fili.id.empty());
        voceFilo = fili.nomeFilo.front();
        filo = t->listaMatApp->nuovoMatApp();
        filo->setNome("Filo G3Si1");
        filo->setFabbricante("Saldafil");
        filo->id_MA_mediatore = fili.id.front();
        gas = t->listaGas->nuovoGas();
        gas->setNome("Argon Mix");
        gas->setClassificazione14175("EN ISO 14175 M21");
    }

    // A base-material catalogue entry of EN 10025-2: its group, name and R(eH).
    void gradoDelCatalogo(const std::string& id, const std::string& gruppo, const std::string& nome,
                          const std::string& snervamento) {
        AnagraficaMatBase& basi = *t->gestoreAnagrafiche->anagraficaMatBase;
        basi.id.push_back(id);
        basi.relazioneCodice287.push_back(gruppo);
        basi.normaMateriale.push_back("EN 10025-2");
        basi.nomeMateriale.push_back(nome);
        basi.resRottura.push_back("");
        basi.resilienza.push_back(snervamento);
    }

    std::unique_ptr<Passata> passata(const std::string& nome, const std::string& processo,
                                     const std::string& tipo) const {
        auto p = std::make_unique<Passata>();
        p->nome = nome;
        p->tecnologia287 = processo;
        p->tipo = tipo;
        p->id_matApp = filo->getId();
        p->id_gas = gas->getId();
        p->tipoCorrente = "DC+";
        p->amperRange = "150-180";
        p->voltRange = "22-25";
        p->speedRange = "250";
        p->aggiornaAppTermico();
        return p;
    }

    // A WPS of three passes (1 and 2: 135 R, 3: 136 F), a butt weld in PA,
    // one base material on side 1, none on side 2.
    WPS* wpsCompleta() {
        WPS* w = t->listaWPS->nuovaWPS();
        w->setNome("W-1");
        w->setDataRilascio(giorno(5, 3, 2013));
        w->passate.push_back(passata("1", "135", "R"));
        w->passate.push_back(passata("2", "135", "R"));
        w->passate.push_back(passata("3", "136", "F"));
        ParametriSaldatura& p = w->parametri;
        p.tipo = "BW";
        p.dettaglio = "ss nb";
        p.posizione = "PA";
        p.forma1 = "P";
        p.forma2 = "T";
        p.spessore1 = {5, 15};
        p.diametro2 = {0, 60};
        p.spessoreGola = {3, 6};
        p.angoloBCW = {60, 90};
        w->id_MB_mediatore_1 = {"mb1"};
        return w;
    }

    // Paolo Verdi, the chart's welding coordinator, who approves the WPSs.
    Dipendente* coordinatore() {
        Dipendente* verdi = t->listaDipendenti->nuovoDipendente();
        verdi->setCognome("Verdi");
        verdi->setNome("Paolo");
        NodoOrganigramma* nodo = t->organigramma->getRadice()->nuovoFiglio();
        nodo->getFunzione()->setCategoria(Funzione::COORDINATORE);
        nodo->getFunzione()->dipendenti->aggiungi(verdi);
        return verdi;
    }

    void disegno(const std::string& cartella, const std::string& immagine) {
        prova::scriviFile(cartella + "disegno.jpg", prova::leggiFile(fixture(immagine)));
    }

    // The image drawn with its left edge at x (none: a zero size).
    Disegnata disegnataA(const std::string& percorso, double x) {
        for (const Disegnata& d : immaginiDisegnate(percorso))
            if (std::fabs(d.x - x) < 0.01) return d;
        ADD_FAILURE() << "no image at x " << x;
        return {0, 0, 0, 0};
    }

    // The words printed from the line that begins with `inizio` to the foot of
    // its page, above the footer, whose left edge lies in [da, a): one column
    // of the page read top down, joined by blanks.
    static std::string colonna(const std::string& percorso, const std::string& inizio, double da, double a) {
        const std::vector<RigaPdf> lette = righeConPosizione(percorso);
        const auto prima = std::find_if(lette.begin(), lette.end(),
                                        [&](const RigaPdf& r) { return r.testo.rfind(inizio, 0) == 0; });
        std::string testo;
        for (auto r = prima; r != lette.end() && r->pagina == prima->pagina && r->basso > 40; ++r)
            for (const prova::ParolaPdf& p : r->parole)
                if (p.xMin >= da && p.xMin < a) testo += (testo.empty() ? "" : " ") + p.testo;
        return testo;
    }

    MatApp* filo = nullptr;
    Gas* gas = nullptr;
    std::string voceFilo;
};

// ---- The WPQR's range of qualification ----

TEST_F(ReportProcedure, IntervalloDiQualificaConTutteLeTrediciRighe) {
    WPQR* vuota = t->listaWpqr->nuovaWpqr();
    vuota->setNome("Q-1");
    WPQR* piena = t->listaWpqr->nuovaWpqr();
    piena->setNome("Q-2");
    piena->setDataRilascio(giorno(14, 2, 2012));
    piena->singolaMultipla = "ml";
    piena->preriscaldo = "80";
    piena->passate.push_back(passata("1", "135", "R"));
    const char* chiavi[] = {"PROCESSI_QUALIF", "TIPI_GIUNZ_QUALIF",
                            "QUALITA_MATER_BASE_GRUPPO_CR_ISO_15608", "SPESSORI_MATER_BASE_E_GOLA_mm",
                            "PASSATA_UNICA_MULTIPLA", "DIAM_MATER_BASE_mm", "MAT_D_APPORTO", "GAS",
                            "TIPO_CORR_POLAR", "APP_TERMICO", "POSIZ_SALD", "PRERISCALDO", "INTERPASS"};
    const struct {
        WPQR* wpqr;
        std::string riga1;
    } casi[] = {
        {vuota, T("WPQR_N") + " Q-1 del"},
        {piena, T("WPQR_N") + " Q-2 del 14/02/2012"},
    };
    t->setImpostazione("Intestazione2", "Carpenteria Rossi");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga1);
        reportGenerale report(t);
        EXPECT_EQ(report.percorsoReport("report_wpqr", c.wpqr->cartella()), c.wpqr->cartella() + "ReportWPQR.pdf");
        ASSERT_TRUE(report.creaReportWPQR(c.wpqr));
        const std::vector<RigaPdf> lette = righeConPosizione(c.wpqr->cartella() + "ReportWPQR.pdf");
        Righe intestazione;
        for (const RigaPdf& r : lette)
            if (r.pagina == 1 && r.basso > 841.89 - 75) intestazione.push_back(r.testo);
        EXPECT_EQ(intestazione,
                  (Righe{c.riga1, "Carpenteria Rossi", T("REPORT_RANGE_SECONDO_15614_1")}));
        // Every row, in order, whatever the record holds: each label begins a line.
        std::size_t da = 0;
        for (const char* chiave : chiavi) {
            const std::string inizio = T(chiave).substr(0, 12);
            std::size_t i = da;
            while (i < lette.size() && lette[i].testo.rfind(inizio, 0) != 0) ++i;
            EXPECT_LT(i, lette.size()) << chiave;
            da = i + 1;
        }
    }
    const Righe piene = righe(piena->cartella() + "ReportWPQR.pdf");
    EXPECT_TRUE(contiene(piene, T("PASSATA_UNICA_MULTIPLA") + ": ml"));
    EXPECT_TRUE(contiene(piene, T("PRERISCALDO") + ": 80 \xB0" "C"));
    EXPECT_TRUE(contieneTesto(piene, "1) 135( R );"));
    EXPECT_FALSE(contieneTesto(piene, T("STAMPA_DEL_GIORNO")));
    EXPECT_TRUE(messaggi().empty());
}

TEST_F(ReportProcedure, IlDisegnoDellaWpqrInScala) {
    const struct {
        const char* immagine;
        double larghezza, altezza;
    } casi[] = {
        {"disegno_120x120.jpg", 150, 150},
        {"logo_300x150.jpg", 300, 150},
        {"disegno_400x100.jpg", 400, 100},
    };
    WPQR* q = t->listaWpqr->nuovaWpqr();
    q->setNome("Q-1");
    q->setDisegno("disegno.jpg");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.immagine);
        disegno(q->cartella(), c.immagine);
        ASSERT_TRUE(reportGenerale(t).creaReportWPQR(q));
        const Disegnata d = disegnataA(q->cartella() + "ReportWPQR.pdf", 60);
        EXPECT_NEAR(d.larghezza, c.larghezza, 0.01);
        EXPECT_NEAR(d.altezza, c.altezza, 0.01);
    }
}

TEST_F(ReportProcedure, UnaWpqrSenzaDisegnoHaIlSegnaposto) {
    WPQR* q = t->listaWpqr->nuovaWpqr();
    q->setNome("Q-1");
    mkdir((q->cartella() + "sottocartella").c_str(), 0755);
    const struct {
        const char* nome;
    } casi[] = {{""}, {"manca.jpg"}, {"sottocartella"}};
    const std::string segnaposto = t->percorsoProgramma + "/img/non_disp.jpg";
    ASSERT_TRUE(prova::esiste(segnaposto));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        q->setDisegno(c.nome);
        t->gestoreMessaggi->svuota();
        ASSERT_TRUE(reportGenerale(t).creaReportWPQR(q));
        const std::string percorso = q->cartella() + "ReportWPQR.pdf";
        const Disegnata d = disegnataA(percorso, 60);
        EXPECT_GT(d.larghezza, 0);
        EXPECT_LE(d.altezza, 150);
        // Drawn without a word: a record without a drawing is no fault.
        EXPECT_TRUE(messaggi().empty());
    }
}

// ---- The WPS document ----

TEST_F(ReportProcedure, DettagliDellaSaldaturaPerGruppiDiPassate) {
    WPS* w = wpsCompleta();
    ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
    const Righe lette = righe(w->cartella() + "ReportWPS.pdf");
    const std::string posizione = "PA - " + t->tabelleSaldatura->posizioni.descrizioneDi("PA");
    EXPECT_EQ(dopo(lette, T("PROCESSO_DI_SALDATURA") + ": 1), 2) 135( R );", 2),
              (Righe{T("PROCESSO_DI_SALDATURA") + ": 1), 2) 135( R );", "3) 136( F );"}));
    EXPECT_TRUE(contiene(lette, T("TIPO_GIUNTO_DETTAGLIO") + ": BW: ss nb - " +
                                    w->parametri.descrizioneDettaglio()));
    EXPECT_EQ(dopo(lette, T("ALTRI_DATI") + ": Spessore gola: 3-6mm;", 2),
              (Righe{T("ALTRI_DATI") + ": Spessore gola: 3-6mm;", "Angolo branch: 60\xB0 - 90\xB0"}));
    EXPECT_TRUE(contiene(lette, T("mater_d'app") + ": 1), 2), 3) Filo G3Si1; fabbricato da Saldafil; " +
                                    T("CLASSIF") + " " + voceFilo + ";"));
    EXPECT_TRUE(contiene(lette, T("gas") + ": 1), 2), 3) Argon Mix; " + T("CLASSIF") +
                                    " EN ISO 14175 M21;"));
    EXPECT_TRUE(contiene(lette, T("POSIZ_SALDATURA") + ": " + posizione));
    EXPECT_TRUE(messaggi().empty());
}

TEST_F(ReportProcedure, LaPassataDi111NonHaGas) {
    WPS* w = t->listaWPS->nuovaWPS();
    w->setNome("W-2");
    w->passate.push_back(passata("1", "135", "R"));
    w->passate.push_back(passata("2", "111", "R"));
    ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
    const Righe lette = righe(w->cartella() + "ReportWPS.pdf");
    // The heat input the pass worked out, printed with the decimal comma.
    ASSERT_EQ(w->passate[0]->getAppTermico(), "0.63-0.86");
    EXPECT_TRUE(contiene(lette, "1 135 R Filo G3Si1 Argon Mix DC+ 150-180 22-25 250 0,63-0,86"));
    EXPECT_TRUE(contiene(lette, "2 111 R Filo G3Si1 DC+ 150-180 22-25 250 0,63-0,86"));
    EXPECT_TRUE(contiene(lette, T("gas") + ": 1) Argon Mix; " + T("CLASSIF") + " EN ISO 14175 M21;"));
}

// Every number a document prints that the program holds as a measurement or
// worked out (thicknesses, diameters, throats, heat inputs, the ranges of a
// WPQR) has the decimal comma; codes that only look like numbers (a
// material group, a standard) print as they are, and the records keep the
// point. One table over the WPS and WPQR documents and the job summary,
// read back with pdftotext.
TEST_F(ReportProcedure, INumeriCalcolatiSiStampanoConLaVirgola) {
    WPQR* q = t->listaWpqr->nuovaWpqr();
    q->setNome("Q-7");
    q->singolaMultipla = "sl";
    ParametriSaldatura& pq = *q->parametri;
    pq.tipo = "BW";
    pq.forma1 = "P";
    pq.forma2 = "T";
    pq.spessore1 = {12, 0};
    pq.spessore2 = {12.5f, 0};
    pq.diametro1 = {12.7f, 0};
    pq.diametro2 = {12.7f, 0};
    pq.spessoreGola = {5, 0};
    auto provino = passata("1", "135", "R");
    provino->appTermico = "0.4-0.8";
    q->passate.push_back(std::move(provino));

    WPS* w = wpsCompleta();
    w->wpqr = q;
    w->parametri.spessore1 = {7.5f, 30};
    w->parametri.diametro2 = {30.15f, 60.3f};
    w->parametri.spessoreGola = {2.5f, 7.5f};
    w->parametri.angoloBCW = {45.5f, 90};
    for (const auto& p : w->passate) {
        p->amperRange = "150-220";
        p->voltRange = "22-28";
        p->speedRange = "250-350";
        p->aggiornaAppTermico();
    }

    Commessa commessa(nullptr);
    commessa.setId("2013_1");
    commessa.setNome("Capannone");
    Marca* marca = new Marca(commessa.marche.get());
    marca->setId("1");
    marca->setNome("Trave");
    commessa.marche->aggiungi(marca);
    const auto posizione = [&](const std::string& nome, const char* forma, float spessore, float diametro) {
        Posizione* p = new Posizione(marca->posizioni.get());
        p->setNome(nome);
        p->parametri->forma1 = forma;
        p->parametri->spessore1[0] = spessore;
        p->parametri->diametro1[0] = diametro;
        marca->posizioni->aggiungi(p);
    };
    posizione("Tubo", "T", 12.5f, 60.3f);
    posizione("Piatto", "P", 0, 0);

    ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
    ASSERT_TRUE(reportGenerale(t).creaReportWPQR(q));
    ASSERT_TRUE(reportCommessa(&commessa).creaRiassunto());
    const std::string riassunto = t->gestoreCartellaReportCommesse->percorsoCartella + "/2013_1/report_Riass.pdf";
    const std::string nd = T("non_definito");
    struct Caso {
        std::string documento;  // the file
        std::string testo;      // a part of one line
    };
    const Caso casi[] = {
        // The WPS: its passes' heat input, the ranges of its joint and materials.
        {w->cartella() + "ReportWPS.pdf", " 250-350 0,45-1,18"},
        {w->cartella() + "ReportWPS.pdf", "Spessore gola: 2,5-7,5mm;"},
        {w->cartella() + "ReportWPS.pdf", "Angolo branch: 45,5\xB0 - 90\xB0"},
        {w->cartella() + "ReportWPS.pdf", T("SPESSORE_range") + ": 7,5-30 mm"},
        {w->cartella() + "ReportWPS.pdf", T("DIAM_range") + ": 30,15-60,3 mm"},
        {w->cartella() + "ReportWPS.pdf", T("GRUPPO_CR_ISO_15608") + ": 1.2 "},
        // The WPQR's range of qualification.
        {q->cartella() + "ReportWPQR.pdf", "BW: con t1 6-15,6mm e t2 6,25-13,75mm"},
        {q->cartella() + "ReportWPQR.pdf", "FW: con t1 6-24mm e t2 6,25-25mm"},
        {q->cartella() + "ReportWPQR.pdf", "da 6,35 mm a 25,4 mm"},
        {q->cartella() + "ReportWPQR.pdf", "passata 1 con 135: 0,3-1kJ/mm"},
        // The job summary: a thickness and a diameter, and a thickness
        // never given.
        {riassunto, T("POSIZ_spess") + " - 12,5 mm, " + T("POSIZ_diam") + " - 60,3 mm, "},
        {riassunto, T("POSIZ_spess") + " - " + nd + ", " + T("POSIZ_Qualita")},
    };
    std::map<std::string, Righe> letti;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        if (letti.count(c.documento) == 0) letti[c.documento] = righe(c.documento);
        EXPECT_TRUE(contieneTesto(letti[c.documento], c.testo)) << prova::testoPdf(c.documento);
    }
    // No thickness printed as a measurement of 0, and the records keep the point.
    EXPECT_FALSE(contieneTesto(letti[riassunto], T("POSIZ_spess") + " - 0 mm"));
    EXPECT_EQ(w->passate[0]->getAppTermico(), "0.45-1.18");
}

TEST_F(ReportProcedure, ParametriNonPertinentiENonDefiniti) {
    const std::string np = T("NON_PERTINENTE"), nd = T("NON_DEFINITO"), nda = T("NON_DEFINITA");
    const auto coppia = [&](const char* a, const std::string& va, const char* b, const std::string& vb) {
        return T(a) + ": " + va + " " + T(b) + ": " + vb;
    };
    const struct {
        const char* processo;
        bool valori;
        Righe attese;
    } casi[] = {
        // Covered electrodes: no gas, nozzle, stick-out or transfer mode.
        {"111", false,
         {coppia("PREPAR_LEMBI", nda, "DIAM_UGELLO", np), coppia("CORDONE", nd, "STICK_OUT", np),
          coppia("PORTATA_GAS", np, "MODO_TRASTER", np), coppia("PRERISCALDO", nd, "INTERPASS", nda)}},
        {"135", false,
         {coppia("PREPAR_LEMBI", nda, "DIAM_UGELLO", nd), coppia("CORDONE", nd, "STICK_OUT", nd),
          coppia("PORTATA_GAS", nda, "MODO_TRASTER", nd), coppia("PRERISCALDO", nd, "INTERPASS", nda)}},
        {"135", true,
         {coppia("PREPAR_LEMBI", "V 60", "DIAM_UGELLO", "14 mm"),
          coppia("CORDONE", "pendolato", "STICK_OUT", "12 mm"),
          coppia("PORTATA_GAS", "15 l/min", "MODO_TRASTER", "spray"),
          coppia("PRERISCALDO", "80 \xB0" "C", "INTERPASS", "250 \xB0" "C")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.processo) + (c.valori ? " con valori" : ""));
        WPS* w = t->listaWPS->nuovaWPS();
        w->passate.push_back(passata("1", c.processo, "R"));
        if (c.valori) {
            w->preparazioni = "V 60";
            w->diametroUgello = "14";
            w->cordone = "pendolato";
            w->stickOut = "12";
            w->portataGas = "15";
            w->modoTrasfer = "spray";
            w->preriscaldo = "80";
            w->interpass = "250";
        }
        ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
        EXPECT_EQ(dopo(righe(w->cartella() + "ReportWPS.pdf"), c.attese.front(), 4), c.attese);
    }
}

TEST_F(ReportProcedure, MaterialiBaseConUnitaEDatiMancanti) {
    WPS* w = wpsCompleta();
    ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
    const Righe lette = righe(w->cartella() + "ReportWPS.pdf");
    const ParametriSaldatura& p = w->parametri;
    const std::string nd = T("NON_DEFINITO");
    EXPECT_EQ(dopo(lette, T("MAT_BASE_1") + ": " + T("MAT_BASE_2") + ":", 6),
              (Righe{T("MAT_BASE_1") + ": " + T("MAT_BASE_2") + ":",
                     T("FORMA") + ": P - " + p.descrizioneForma1() + " " + T("FORMA") + ": T - " +
                         p.descrizioneForma2(),
                     T("GRUPPO_CR_ISO_15608") + ": 1.2 " + T("GRUPPO_CR_ISO_15608") + ": " + nd,
                     T("SNERVAMENTO") + ": 355 N/mm\xB2 " + T("SNERVAMENTO") + ": " + nd,
                     T("SPESSORE_range") + ": 5-15 mm " + T("SPESSORE_range") + ": " + nd,
                     T("DIAM_range") + ": " + T("DIAM_range") + ": 0-60 mm"}));
}

// A value a procedure does not set reads as not defined: never as a
// measurement ("0-0 mm"), a bare unit ("non definito N/mm\xB2", "\xB0" "C"
// alone) or a separator with nothing before it ("Classificazione ;"); a
// preheat typed as a word takes no unit. A WPS and a pWPS whose second side
// has a grade without its yield strength and no thickness, whose gas has no
// classification and whose filler no maker; a WPQR without its preheat and
// with one typed "nessuno".
TEST_F(ReportProcedure, IValoriNonImpostatiNonSonoMisure) {
    const std::string nd = T("NON_DEFINITO"), nda = T("NON_DEFINITA");
    gradoDelCatalogo("mb2", "1.1", "S235JR", "");
    gas->setClassificazione14175("");
    filo->setFabbricante("");
    const auto coppia = [&](const char* a, const std::string& va, const char* b, const std::string& vb) {
        return T(a) + ": " + va + " " + T(b) + ": " + vb;
    };
    // No unit after anything but a number, no separator after nothing.
    const auto senzaMisureVuote = [&](const Righe& lette) {
        for (const std::string& riga : lette) {
            for (const std::string unita : {" N/mm\xB2", "\xB0" "C", " mm", " l/min"}) {
                for (std::size_t p = riga.find(unita); p != std::string::npos; p = riga.find(unita, p + 1)) {
                    const std::size_t prima = riga.find_last_not_of(' ', p == 0 ? 0 : p - 1);
                    EXPECT_TRUE(p > 0 && prima != std::string::npos && std::isdigit(static_cast<unsigned char>(riga[prima])))
                        << "\"" << unita << "\" after no number: " << riga;
                }
            }
            EXPECT_EQ(riga.find("0-0 mm"), std::string::npos) << riga;
            EXPECT_EQ(riga.find(T("CLASSIF") + " ;"), std::string::npos) << riga;
            EXPECT_EQ(riga.find("fabbricato da ;"), std::string::npos) << riga;
        }
    };

    WPS* w = wpsCompleta();
    w->id_MB_mediatore_2 = {"mb2"};
    w->preriscaldo = "nessuno";
    w->interpass = "  ";
    w->parametri.diametro1 = {0, 60};
    for (const bool preliminare : {false, true}) {
        SCOPED_TRACE(preliminare ? "pWPS" : "WPS");
        w->preliminare = preliminare;
        ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
        const Righe lette = righe(w->cartella() + (preliminare ? "ReportpWPS.pdf" : "ReportWPS.pdf"));
        for (const std::string& attesa :
             {T("gas") + ": 1), 2), 3) Argon Mix; " + T("CLASSIF") + " " + nda + ";",
              T("mater_d'app") + ": 1), 2), 3) Filo G3Si1; fabbricato da " + nd + "; " + T("CLASSIF") + " " +
                  voceFilo + ";",
              T("GRUPPO_CR_ISO_15608") + ": 1.2 " + T("GRUPPO_CR_ISO_15608") + ": 1.1",
              T("SNERVAMENTO") + ": 355 N/mm\xB2 " + T("SNERVAMENTO") + ": " + nd,
              T("SPESSORE_range") + ": 5-15 mm " + T("SPESSORE_range") + ": " + nd,
              coppia("PRERISCALDO", "nessuno", "INTERPASS", nda)})
            EXPECT_TRUE(contiene(lette, attesa)) << attesa;
        EXPECT_TRUE(contieneTesto(lette, T("DIAM_range") + ": 0-60 mm"));
        senzaMisureVuote(lette);
    }

    WPQR* q = t->listaWpqr->nuovaWpqr();
    q->setNome("Q-3");
    q->passate.push_back(passata("1", "135", "R"));
    const std::pair<const char*, std::string> preriscaldi[] = {{"", nd}, {"nessuno", "nessuno"}, {"80", "80 \xB0" "C"}};
    for (const auto& [preriscaldo, atteso] : preriscaldi) {
        SCOPED_TRACE(std::string("WPQR preheat \"") + preriscaldo + "\"");
        q->preriscaldo = preriscaldo;
        ASSERT_TRUE(reportGenerale(t).creaReportWPQR(q));
        const Righe lette = righe(q->cartella() + "ReportWPQR.pdf");
        EXPECT_TRUE(contiene(lette, T("PRERISCALDO") + ": " + atteso));
        EXPECT_TRUE(contieneTesto(lette, "1) Argon Mix; " + T("CLASSIF") + " " + nda));
        senzaMisureVuote(lette);
    }
    EXPECT_TRUE(messaggi().empty());
}

// Every value the WPS, the pWPS and the WPQR print with a unit, typed as a
// user types it: the unit once, right after a number or a range, none when
// the value names it already in any common spelling, none after a sentence
// or a word; an empty or blank value reads not defined, in the gender of
// its label, the same words on every sheet.
TEST_F(ReportProcedure, OgniUnitaUnaVoltaComeScritta) {
    const std::string nd = T("NON_DEFINITO"), nda = T("NON_DEFINITA");
    const std::string frase = "100 minimo per spessori oltre 30 mm, misurato a 75 mm dal cianfrino";
    // A value as typed, and as it prints with each unit (nullptr: as typed).
    const struct {
        std::string valore;
        const char *gradi, *millimetri, *litri, *newton;
    } casi[] = {
        {"", nullptr, nullptr, nullptr, nullptr},
        {"  ", nullptr, nullptr, nullptr, nullptr},
        {"nessuno", nullptr, nullptr, nullptr, nullptr},
        {"80", "80 \xB0" "C", "80 mm", "80 l/min", "80 N/mm\xB2"},
        {"100-150", "100-150 \xB0" "C", "100-150 mm", "100-150 l/min", "100-150 N/mm\xB2"},
        {"80\xB0", nullptr, nullptr, nullptr, nullptr},
        {"15 millimetri", nullptr, nullptr, nullptr, nullptr},
        {"15 lt/min", nullptr, nullptr, nullptr, nullptr},
        {"355 MPa", nullptr, nullptr, nullptr, nullptr},
        {"100 min.", "100 \xB0" "C min.", "100 mm min.", "100 l/min min.", "100 N/mm\xB2 min."},
        {"250 max", "250 \xB0" "C max", "250 mm max", "250 l/min max", "250 N/mm\xB2 max"},
        {frase, nullptr, nullptr, nullptr, nullptr},
    };
    WPS* w = wpsCompleta();
    AnagraficaMatBase& basi = *t->gestoreAnagrafiche->anagraficaMatBase;
    const auto mb1 = std::find(basi.id.begin(), basi.id.end(), "mb1");
    ASSERT_NE(mb1, basi.id.end());
    std::string& snervamento = basi.resilienza[static_cast<std::size_t>(mb1 - basi.id.begin())];
    WPQR* q = t->listaWpqr->nuovaWpqr();
    q->setNome("Q-4");
    q->passate.push_back(passata("1", "135", "R"));
    const auto campo = [&](const char* chiave, const std::string& valore) { return T(chiave) + ": " + valore; };
    for (const auto& c : casi) {
        SCOPED_TRACE("\"" + c.valore + "\"");
        const bool vuoto = c.valore.find_first_not_of(' ') == std::string::npos;
        const auto stampato = [&](const char* conUnita, const std::string& mancante) {
            return vuoto ? mancante : conUnita != nullptr ? conUnita : c.valore;
        };
        w->preriscaldo = w->interpass = w->diametroUgello = w->stickOut = w->portataGas = snervamento = c.valore;
        const std::string sinistra = campo("PREPAR_LEMBI", nda) + " " + campo("CORDONE", nd) + " " +
                                     campo("PORTATA_GAS", stampato(c.litri, nda)) + " " +
                                     campo("PRERISCALDO", stampato(c.gradi, nd));
        const std::string destra = campo("DIAM_UGELLO", stampato(c.millimetri, nd)) + " " +
                                   campo("STICK_OUT", stampato(c.millimetri, nd)) + " " + campo("MODO_TRASTER", nd) +
                                   " " + campo("INTERPASS", stampato(c.gradi, nda)) + " " + T("COORD_SALDATURA");
        for (const bool preliminare : {false, true}) {
            SCOPED_TRACE(preliminare ? "pWPS" : "WPS");
            w->preliminare = preliminare;
            ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
            const std::string p = w->cartella() + (preliminare ? "ReportpWPS.pdf" : "ReportWPS.pdf");
            const double meta = 595.276 / 2;
            EXPECT_EQ(colonna(p, T("PREPAR_LEMBI") + ":", 0, meta), sinistra);
            EXPECT_EQ(colonna(p, T("PREPAR_LEMBI") + ":", meta, 1000), destra);
            // The first base material's yield strength, in the left half of
            // the materials' table (from the wider left margin), up to the
            // thickness below it.
            const std::string materiale = colonna(p, T("SNERVAMENTO") + ":", 0, 60 + (595.276 - 80) / 2);
            EXPECT_EQ(materiale.substr(0, materiale.find(" " + T("SPESSORE_range") + ":")),
                      campo("SNERVAMENTO", stampato(c.newton, nd)));
        }
        q->preriscaldo = q->interpass = c.valore;
        ASSERT_TRUE(reportGenerale(t).creaReportWPQR(q));
        // The values' column, right of the labels'.
        EXPECT_EQ(colonna(q->cartella() + "ReportWPQR.pdf", T("PRERISCALDO") + ":", 40 + 200, 1000),
                  stampato(c.gradi, nd) + " " + stampato(c.gradi, nda));
    }
    EXPECT_TRUE(messaggi().empty());
}

// A name typed with line ends (CR LF, LF or CR alone, a trailing Enter, an
// empty line) prints on the WPS, the pWPS and the WPQR as the same name
// typed on one line: in the WPS's head and approval, its tables' cells,
// the "Name: value" lines of its parameters and of the WPQR's range (the
// gas, the filler, the passes' names, processes and current, the
// position); the WPS's description, a text of lines, keeps its lines.
TEST_F(ReportProcedure, UnTestoScrittoSuPiuRigheVaSuUnaRigaNeiDocumentiDiProcedura) {
    WPS* w = wpsCompleta();
    w->setDescrizione("Saldatura di testa.\r\nRipresa al rovescio.");
    WPQR* q = t->listaWpqr->nuovaWpqr();
    q->setDataRilascio(giorno(14, 2, 2012));
    q->singolaMultipla = "ml";
    q->passate.push_back(passata("1", "135", "R"));
    q->passate.push_back(passata("2", "135", "F"));
    w->setWpqr(q);
    Dipendente* verdi = coordinatore();
    using prova::Scrittura;
    const auto stampa = [&](const Scrittura& scrivi) {
        q->setNome(scrivi("Q-5", "rev. A"));
        w->setNumRevisione(scrivi("2", "bis"));
        w->cordone = scrivi("pendolato", "stretto");
        verdi->setCognome(scrivi("Verdi", "Bianchi"));
        gas->setNome(scrivi("Argon", "Mix"));
        filo->setNome(scrivi("Filo", "G3Si1"));
        const auto passate = [&](auto& elenco) {
            for (auto& p : elenco) {
                p->nome = scrivi(p->nome.substr(0, 1), "bis");
                p->tipo = scrivi(p->tipo.substr(0, 1), "ripresa");
                p->tipoCorrente = scrivi("DC", "+");
            }
        };
        passate(w->passate);
        passate(q->passate);
        q->parametri->posizione = scrivi("PA", "PB");
        std::map<std::string, Righe> lette;
        for (const bool preliminare : {false, true}) {
            w->preliminare = preliminare;
            EXPECT_TRUE(reportGenerale(t).creaReportWPS(w));
            const std::string nome = preliminare ? "ReportpWPS.pdf" : "ReportWPS.pdf";
            lette[nome] = righe(w->cartella() + nome);
        }
        EXPECT_TRUE(reportGenerale(t).creaReportWPQR(q));
        lette["ReportWPQR.pdf"] = righe(q->cartella() + "ReportWPQR.pdf");
        return lette;
    };
    const auto suUnaRiga = stampa(prova::scrittaSuUnaRiga);
    // The names each document prints (the pWPS names no WPQR), and the
    // WPS's description on its two lines.
    const std::map<std::string, std::vector<const char*>> nomi = {
        {"ReportWPS.pdf",
         {"Q-5 rev. A", "2 bis", "pendolato stretto", "Argon Mix", "Filo G3Si1", "1 bis", "DC +", "Verdi Bianchi"}},
        {"ReportpWPS.pdf", {"pendolato stretto", "Argon Mix", "Filo G3Si1", "1 bis", "DC +", "Verdi Bianchi"}},
        {"ReportWPQR.pdf", {"Q-5 rev. A", "Argon Mix", "1 bis", "DC +", "PA PB"}},
    };
    for (const auto& [nome, lette] : suUnaRiga) {
        SCOPED_TRACE(nome);
        std::string tutte;
        for (const std::string& riga : lette) tutte += riga + "\n";
        for (const char* testo : nomi.at(nome)) EXPECT_NE(tutte.find(testo), std::string::npos) << testo;
    }
    const Righe& wps = suUnaRiga.at("ReportWPS.pdf");
    const auto descrizione = std::find_if(wps.begin(), wps.end(), [](const std::string& r) {
        return r.find("Saldatura di testa.") != std::string::npos;
    });
    ASSERT_NE(descrizione, wps.end());
    ASSERT_NE(descrizione + 1, wps.end());
    EXPECT_NE(descrizione[1].find("Ripresa al rovescio."), std::string::npos);
    for (const auto& [caso, scrivi] : prova::scrittureSuPiuRighe()) {
        SCOPED_TRACE(caso);
        const auto digitate = stampa(scrivi);
        for (const auto& [nome, lette] : suUnaRiga) EXPECT_EQ(digitate.at(nome), lette) << nome;
    }
    EXPECT_TRUE(messaggi().empty());
}

TEST_F(ReportProcedure, RigheDiIdentificazioneAccantoAlDisegnoECoordinatore) {
    WPQR* q = t->listaWpqr->nuovaWpqr();
    q->setNome("Q-9");
    q->singolaMultipla = "sl";
    q->parametri->spessoreGola = {4, 4};
    q->parametri->spessore1 = {10, 10};
    WPS* w = wpsCompleta();
    w->wpqr = q;
    w->setNumRevisione("2");
    w->setDataRevisione(giorno(2, 1, 2013));
    w->setDescrizione("Giunto testa a testa di lamiere di carpenteria con ripresa al rovescio, "
                      "solcatura meccanica e controllo visivo al cento per cento prima della ripresa");
    w->setDisegno("disegno.jpg");
    disegno(w->cartella(), "disegno_120x120.jpg");
    coordinatore();

    ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
    const std::string percorso = w->cartella() + "ReportWPS.pdf";
    // The drawing, 150 points square, against the right margin of 20.
    const double sinistraDisegno = 595.276 - 20 - 150;
    const Disegnata d = disegnataA(percorso, sinistraDisegno);
    EXPECT_NEAR(d.larghezza, 150, 0.01);
    EXPECT_NEAR(d.altezza, 150, 0.01);

    const std::vector<RigaPdf> lette = righeConPosizione(percorso);
    Righe testi;
    for (const RigaPdf& r : lette) testi.push_back(r.testo);
    EXPECT_EQ(dopo(testi, T("WPQR_SUPPORTO") + ": Q-9", 3),
              (Righe{T("WPQR_SUPPORTO") + ": Q-9", T("n_revisione") + ": 2", T("data_rev") + ": 02/01/2013"}));
    // The description wraps before the drawing, on several lines.
    const auto parole = prova::parolePdf(percorso);
    int righeDescrizione = 0;
    for (const RigaPdf& r : lette) {
        if (r.basso > d.y && r.basso < d.y + d.altezza) ++righeDescrizione;
    }
    EXPECT_GE(righeDescrizione, 5);
    for (const auto& p : parole) {
        if (p.pagina == 1 && p.basso() > d.y && p.alto() < d.y + d.altezza) {
            EXPECT_LT(p.xMax, sinistraDisegno) << p.testo;
        }
    }
    // The welding-details title below the drawing.
    const auto titolo = std::find_if(lette.begin(), lette.end(), [&](const RigaPdf& r) {
        return r.testo == T("DETTAGLI_E_SEQUENZA_DELLA_SALDATURA");
    });
    ASSERT_NE(titolo, lette.end());
    EXPECT_LT(titolo->basso, d.y);
    // The throat range the WPQR qualifies, then the coordinator.
    EXPECT_TRUE(contiene(testi, t->regole15614->testoSpessoreGolaWps(*q)));
    EXPECT_EQ(dopo(testi, T("COORD_SALDATURA"), 2), (Righe{T("COORD_SALDATURA"), "Verdi Paolo"}));
    EXPECT_TRUE(messaggi().empty());
}

// The approval at the WPS's foot, the coordinator's title with the name
// under it, is never on a page of its own. WPSs of more and more passes
// bring the last line of the technique values down the page and then onto
// the next: the two empty lines before the approval give way at the page's
// foot (a WPS with room for the approval but not for its empty lines), and
// when the approval cannot share the page of that last line, the line goes
// over with it (a WPS whose last line fills the page).
TEST_F(ReportProcedure, LApprovazioneNonStaMaiSolaSuUnaPagina) {
    coordinatore();
    WPS* w = wpsCompleta();
    const std::string percorso = w->cartella() + "ReportWPS.pdf";
    const auto inizia = [](const RigaPdf& r, const std::string& testo) { return r.testo.rfind(testo, 0) == 0; };

    // Where the approval stood in each WPS: the WPS's last two lines, the
    // title and the name, and whether the last line begins its page.
    struct Esito {
        RigaPdf penultima, ultima, titolo, nome;
        bool ultimaInCima = false;
        double righeVuote = 0;  // between the WPS's last line and the title
    };
    std::vector<Esito> esiti;
    // The lowest line of a page's body met in any WPS: the page's foot.
    double fondo = 1e9;
    const double passo = 14;  // the line step of the technique values and the approval
    const auto senzaRigheVuote = [&](const Esito& e) { return e.righeVuote < 1.99; };
    const auto conLUltimaRiga = [&](const Esito& e) {
        // The last line would have fitted under the one before it.
        return e.penultima.pagina < e.ultima.pagina && e.ultimaInCima && e.penultima.basso - passo > fondo - 0.5;
    };
    for (std::size_t passate = w->passate.size();
         passate <= 40 && !(std::any_of(esiti.begin(), esiti.end(), senzaRigheVuote) &&
                            std::any_of(esiti.begin(), esiti.end(), conLUltimaRiga));
         ++passate) {
        SCOPED_TRACE(std::to_string(passate) + " passes");
        while (w->passate.size() < passate)
            w->passate.push_back(passata(std::to_string(w->passate.size() + 1), "135", "R"));
        ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
        Esito e;
        int trovate = 0;
        std::set<int> pagine;
        for (const RigaPdf& r : righeConPosizione(percorso)) {
            if (r.basso <= 50 || r.basso >= 841.89 - 75) continue;  // header and footer
            fondo = std::min(fondo, r.basso);
            const bool primaDellaPagina = pagine.insert(r.pagina).second;
            const std::pair<bool, RigaPdf*> righe[] = {{inizia(r, T("PORTATA_GAS") + ":"), &e.penultima},
                                                       {inizia(r, T("PRERISCALDO") + ":"), &e.ultima},
                                                       {r.testo == T("COORD_SALDATURA"), &e.titolo},
                                                       {r.testo == "Verdi Paolo", &e.nome}};
            for (const auto& [questa, riga] : righe) {
                if (!questa) continue;
                *riga = r;
                ++trovate;
            }
            if (inizia(r, T("PRERISCALDO") + ":")) e.ultimaInCima = primaDellaPagina;
        }
        ASSERT_EQ(trovate, 4);
        // The name a line step under the title, the approval on the page of
        // the WPS's last line, with two empty lines or fewer between them.
        ASSERT_EQ(e.nome.pagina, e.titolo.pagina);
        EXPECT_NEAR(e.titolo.basso - e.nome.basso, passo, 0.01);
        ASSERT_EQ(e.titolo.pagina, e.ultima.pagina) << "the approval alone on page " << e.titolo.pagina;
        e.righeVuote = (e.ultima.basso - e.titolo.basso) / passo - 1;
        EXPECT_NEAR(e.righeVuote, std::round(e.righeVuote), 0.01);
        EXPECT_GE(e.righeVuote, -0.01);
        EXPECT_LE(e.righeVuote, 2.01);
        esiti.push_back(e);
    }
    // Fewer empty lines only where the page holds no more above the name.
    for (const Esito& e : esiti) {
        if (senzaRigheVuote(e)) {
            EXPECT_LT(e.nome.basso - (2 - e.righeVuote) * passo, fondo - 0.5);
        }
    }
    EXPECT_TRUE(std::any_of(esiti.begin(), esiti.end(), senzaRigheVuote))
        << "no WPS with room for the approval but not for its empty lines";
    EXPECT_TRUE(std::any_of(esiti.begin(), esiti.end(), conLUltimaRiga)) << "no WPS whose last line fills the page";
    EXPECT_TRUE(messaggi().empty());
}

TEST_F(ReportProcedure, UnaPwpsHaLaSuaIntestazioneESoloIlDisegno) {
    WPS* w = wpsCompleta();
    w->preliminare = true;
    w->setDescrizione("Prova preliminare");
    t->setImpostazione("Intestazione2", "Carpenteria Rossi");
    reportGenerale report(t);
    EXPECT_EQ(report.percorsoReport(reportGenerale::tipoReportWPS(*w), w->cartella()),
              w->cartella() + "ReportpWPS.pdf");
    ASSERT_TRUE(report.creaReportWPS(w));
    EXPECT_FALSE(prova::esiste(w->cartella() + "ReportWPS.pdf"));
    const std::string percorso = w->cartella() + "ReportpWPS.pdf";
    const std::vector<RigaPdf> lette = righeConPosizione(percorso);
    Righe intestazione, testi;
    for (const RigaPdf& r : lette) {
        testi.push_back(r.testo);
        if (r.pagina == 1 && r.basso > 841.89 - 75) intestazione.push_back(r.testo);
    }
    EXPECT_EQ(intestazione, (Righe{T("pWPS_N") + " W-1 del 05/03/2013", "Carpenteria Rossi",
                                   T("SPEC_PROC_SALD_PRELIM_EN_ISO_15609_1")}));
    EXPECT_FALSE(contieneTesto(testi, T("WPQR_SUPPORTO")));
    EXPECT_FALSE(contieneTesto(testi, "Prova preliminare"));
    // No drawing: the placeholder stands at the top right, the details below it.
    const Disegnata d = immaginiDisegnate(percorso).back();
    EXPECT_NEAR(d.x + d.larghezza, 595.276 - 20, 0.01);
    const auto titolo = std::find_if(lette.begin(), lette.end(), [&](const RigaPdf& r) {
        return r.testo == T("DETTAGLI_E_SEQUENZA_DELLA_SALDATURA");
    });
    ASSERT_NE(titolo, lette.end());
    EXPECT_LT(titolo->basso, d.y);
    EXPECT_GT(titolo->basso, d.y - 30);
    EXPECT_TRUE(messaggi().empty());

    w->preliminare = false;
    ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
    EXPECT_EQ(righe(w->cartella() + "ReportWPS.pdf").front(), T("WPS_N") + " W-1 del 05/03/2013");
    EXPECT_TRUE(prova::esiste(percorso));
}

TEST_F(ReportProcedure, UnDisegnoIllegibileDellaWpsLasciaIlPostoAlSegnaposto) {
    WPS* w = wpsCompleta();
    w->setDisegno("disegno.jpg");
    disegno(w->cartella(), "logo.png");
    ASSERT_TRUE(reportGenerale(t).creaReportWPS(w));
    const std::string percorso = w->cartella() + "ReportWPS.pdf";
    const Disegnata d = immaginiDisegnate(percorso).back();
    EXPECT_NEAR(d.x + d.larghezza, 595.276 - 20, 0.01);
    EXPECT_GT(d.altezza, 0);
    // One warning names the file; the document is written all the same.
    const auto coda = messaggi();
    ASSERT_EQ(coda.size(), 1u);
    EXPECT_EQ(coda[0].titolo, T("Attenzione"));
    EXPECT_EQ(coda[0].testo, T("IMMAGINE_NON_VALIDA") + "\n" + w->cartella() + "disegno.jpg");
    EXPECT_TRUE(contiene(righe(percorso), T("DETTAGLI_E_SEQUENZA_DELLA_SALDATURA")));
}

}  // namespace
