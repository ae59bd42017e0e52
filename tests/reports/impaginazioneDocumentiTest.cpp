// The documents as an auditor reads them on paper, printed from realistic
// data: a job name of about a hundred characters, a 2:1 company logo, a
// signature image, a mark painted and zinc-coated, a note citing "§ 7.3",
// fourteen marks, a WPS and a WPQR with long names. Each PDF is read back
// (word boxes, drawn lines, images): no text is crossed by a line or a frame
// edge, overprinted, hidden under an image or past the right rule; each
// declaration keeps its signature on its own page. The first page of every
// document is kept as a picture in <build>/impaginazione/ for a person to
// look at.

#include "support/ConNucleoAvviato.h"
#include "support/LetturaPdf.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/os/Sistema.h"
#include "procedures/Controllo.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "reports/reportCommessa.h"
#include "reports/reportGenerale.h"
#include "welding/ParametriSaldatura.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A document to read back: its file, the right rule no text may pass, and
// how it is written.
struct Documento {
    std::string nome;
    double destra;
    std::function<bool()> genera;
    std::string percorso;
};

class ImpaginazioneDocumenti : public prova::ConNucleoAvviato {
protected:
    void SetUp() override {
        ConNucleoAvviato::SetUp();
        if (HasFatalFailure()) return;
        impostazioni();
        const std::string dati = t->gestoreCartellaDati->percorsoCartella;
        const std::string logo = prova::leggiFile(immagine("logo_300x150.jpg"));
        prova::scriviFile(dati + "/logo.jpg", logo);
        prova::scriviFile(dati + "/firma.jpg", logo);
        procedure();
        lavoro();
        t->gestoreMessaggi->svuota();
    }
    void TearDown() override {
        commessa.reset();
        ConNucleoAvviato::TearDown();
    }

    static std::string immagine(const std::string& nome) {
        return prova::cartellaFixture() + "/immagini/" + nome;
    }
    std::string T(const std::string& chiave) const { return t->gestoreLingua->traduci(chiave); }

    void impostazioni() {
        const std::pair<const char*, const char*> valori[] = {
            {"Intestazione2", "Carpenteria Metallica Rossi & Figli S.r.l."},
            {"Certificazione", "1234-CPR-0567"},
            {"EnteNotificato", "1234"},
            {"NomeEnteNotificato", "Istituto di Certificazione Industriale"},
            {"IndirizzoAzienda", "Via dell'Industria 12, 25100 Brescia (BS)"},
            {"AltriDatiAzienda", "P.IVA 01234567890 - Tel. 030 1234567"},
            {"ComuneAzienda", "Brescia"},
            {"nomeLegaleRappresentante", "Mario Rossi"},
            {"usaDataFirmaDC", "1"},
            {"misuraFirma", "40"},
            {"composizioneEtichettaCE", "2"},
        };
        for (const auto& v : valori) t->setImpostazione(v.first, v.second);
    }

    // A WPQR and the WPS it supports, named as a workshop names them.
    void procedure() {
        wpqr = t->listaWpqr->nuovaWpqr();
        wpqr->setNome("WPQR-2019-135-BW-P-FW-S355J2-t10-40-ML-T");
        wpqr->setDataRilascio(stringaInData("12/01/2020"));
        wpqr->singolaMultipla = "ml";
        wpqr->setDisegno("disegno.jpg");
        prova::scriviFile(wpqr->cartella() + "disegno.jpg", prova::leggiFile(immagine("disegno_400x100.jpg")));

        wps = t->listaWPS->nuovaWPS();
        wps->setNome("WPS-135-BW-FW-S355J2-t10-40-PA-PB-PF-R3");
        wps->setDataRilascio(stringaInData("20/01/2020"));
        wps->setNumRevisione("3");
        wps->setDataRevisione(stringaInData("03/02/2020"));
        wps->setDescrizione("Giunti testa a testa e d'angolo di travi e colonne in S355J2, con "
                            "ripresa al rovescio e controllo visivo al cento per cento");
        wps->wpqr = wpqr;
        for (const char* nome : {"1", "2", "3"}) {
            auto p = std::make_unique<Passata>();
            p->nome = nome;
            p->tecnologia287 = "135";
            p->tipo = nome[0] == '1' ? "R" : "F";
            p->tipoCorrente = "DC+";
            p->amperRange = "150-220";
            p->voltRange = "22-28";
            p->speedRange = "250-350";
            p->aggiornaAppTermico();
            wps->passate.push_back(std::move(p));
        }
        ParametriSaldatura& p = wps->parametri;
        p.tipo = "BW";
        p.posizione = "PA";
        p.spessore1 = {10, 40};
        p.spessore2 = {10, 40};
        p.spessoreGola = {3, 12};
        const AnagraficaMatBase& catalogo = *t->gestoreAnagrafiche->anagraficaMatBase;
        if (!catalogo.id.empty()) {
            wps->id_MB_mediatore_1 = {catalogo.id.front()};
            wps->id_MB_mediatore_2 = {catalogo.id.back()};
        }
        wps->setDisegno("disegno.jpg");
        prova::scriviFile(wps->cartella() + "disegno.jpg", prova::leggiFile(immagine("disegno_120x120.jpg")));
    }

    // Fourteen marks of positions and welded joints with their controls;
    // the third painted and zinc-coated.
    void lavoro() {
        commessa = std::make_unique<Commessa>(nullptr);
        commessa->setId("2020_7");
        commessa->setNome("Ampliamento capannone industriale con soppalco, scala di emergenza e "
                          "pensilina di carico - lotto 2");
        commessa->setDataInizio(stringaInData("13/01/2020"));
        commessa->setDataFinePrevista(stringaInData("30/06/2020"));
        commessa->setDataFineEffettiva(stringaInData("26/06/2020"));
        commessa->setClasseEsecuzione(2);
        Dipendente* saldatore = t->listaDipendenti->nuovoDipendente();
        saldatore->setCognome("Bianchi");
        saldatore->setNome("Luca");
        const AnagraficaMatBase& catalogo = *t->gestoreAnagrafiche->anagraficaMatBase;
        for (int m = 1; m <= 14; ++m) {
            Marca* marca = new Marca(commessa->marche.get());
            marca->setId(std::to_string(m));
            marca->setNome("Trave principale di copertura TR" + std::to_string(m));
            marca->setCondizioniUtilizzo("Uso strutturale in ambiente interno, classe C2");
            marca->setSpecificheComponente("SC-" + std::to_string(m));
            if (m == 3) {
                marca->setGrado(2);
                for (int tipo : {3, 2}) {
                    Trattamento trattamento;
                    trattamento.tipo = tipo;
                    marca->trattamenti.push_back(trattamento);
                }
            }
            commessa->marche->aggiungi(marca);
            std::vector<Posizione*> posizioni;
            for (int p = 1; p <= 3; ++p) {
                Posizione* posizione = new Posizione(marca->posizioni.get());
                posizione->setNome("P" + std::to_string(p));
                if (!catalogo.id.empty())
                    posizione->id_MB_mediatore = catalogo.id[(p - 1) % catalogo.id.size()];
                posizione->setResistenzaImpatto("27J a -20 \xB0" "C");
                marca->posizioni->aggiungi(posizione);
                posizioni.push_back(posizione);
            }
            for (int g = 1; g <= 2; ++g) {
                Giunto* giunto = new Giunto(marca->giunti.get());
                giunto->setNome("G" + std::to_string(g));
                giunto->posizione1 = posizioni[0];
                giunto->posizione2 = posizioni[g];
                giunto->setWps(wps);
                giunto->setClasseEsecuzione(2);
                giunto->setAddetto(saldatore);
                giunto->setData(stringaInData("10/02/2020"));
                marca->giunti->aggiungi(giunto);
                auto vt = std::make_unique<Controllo>();
                vt->tipoControllo = 0;
                vt->controllore = saldatore;
                vt->dataControllo = stringaInData("11/02/2020");
                vt->esito = "Positivo";
                vt->note = "Difetto di allineamento entro i limiti, vedi \xA7 7.3 della procedura PQ-05";
                giunto->controlli.push_back(std::move(vt));
            }
        }
    }

    // Every document of the job and of its procedures.
    std::vector<Documento> documenti() {
        const std::string cartella = t->gestoreCartellaReportCommesse->percorsoCartella + "/" +
                                     commessa->getId() + "/";
        std::vector<Documento> elenco;
        const auto diCommessa = [&](const std::string& nome, double destra,
                                    std::function<bool(reportCommessa&)> crea) {
            Commessa* c = commessa.get();
            elenco.push_back({nome, destra, [c, crea] {
                                  reportCommessa r(c);
                                  return crea(r);
                              },
                              cartella + nome});
        };
        const double A4 = 595.276, A3 = 1190.552;
        diCommessa("report_Riass.pdf", A4 - 40, [](reportCommessa& r) { return r.creaRiassunto(); });
        diCommessa("report_Riesame.pdf", A4 - 40, [](reportCommessa& r) { return r.creaRiesame(); });
        diCommessa("report_NC.pdf", A4 - 40, [](reportCommessa& r) { return r.creaReportNC(); });
        diCommessa("report_PSald.pdf", A3 - 35, [](reportCommessa& r) { return r.creaPianoSaldatura(false); });
        diCommessa("report_PSaldBlanc.pdf", A3 - 35,
                   [](reportCommessa& r) { return r.creaPianoSaldatura(true); });
        diCommessa("report_PrelavBlanc.pdf", A3 - 35,
                   [](reportCommessa& r) { return r.creaPrelavorazioni(true); });
        diCommessa("report_PCF.pdf", A3 - 35,
                   [](reportCommessa& r) { return r.creaPianoControlliFabbricazione(false); });
        diCommessa("report_pianoContrFabbrBlanc.pdf", A3 - 35,
                   [](reportCommessa& r) { return r.creaPianoControlliFabbricazione(true); });
        diCommessa("report_DichConf.pdf", A4 - 40,
                   [](reportCommessa& r) { return r.creaDichiarazioneConformita(); });
        diCommessa("report_DichPrest.pdf", A4 - 50,
                   [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); });
        diCommessa("report_marcCE.pdf", A4 - 30, [](reportCommessa& r) { return r.creaMarcaturaCE(); });
        WPS* w = wps;
        WPQR* q = wpqr;
        classTotale* nucleo = t;
        elenco.push_back({"ReportWPS.pdf", A4 - 20, [nucleo, w] { return reportGenerale(nucleo).creaReportWPS(w); },
                          w->cartella() + "ReportWPS.pdf"});
        elenco.push_back({"ReportWPQR.pdf", A4 - 40,
                          [nucleo, q] { return reportGenerale(nucleo).creaReportWPQR(q); },
                          q->cartella() + "ReportWPQR.pdf"});
        // The registers of the same procedures, and the staff who weld them.
        const std::string generali = t->gestoreCartellaZuvidiVA->percorsoCartella + "/";
        const std::pair<const char*, bool (reportGenerale::*)()> registri[] = {
            {"listaInfoWPS.pdf", &reportGenerale::creaListaInfoWPS},
            {"listaInfoWPQR.pdf", &reportGenerale::creaListaInfoWPQR},
            {"organicoQualifiche.pdf", &reportGenerale::creaOrganicoQualifiche},
        };
        for (const auto& r : registri) {
            const auto crea = r.second;
            elenco.push_back({r.first, A4 - 40, [nucleo, crea] { return (reportGenerale(nucleo).*crea)(); },
                              generali + r.first});
        }
        return elenco;
    }

    // Writes the document and keeps it, with its first page as a picture.
    std::string scrivi(Documento& d) {
        EXPECT_TRUE(d.genera()) << d.nome;
        std::string rapporto;
        EXPECT_TRUE(prova::pdfValido(d.percorso, &rapporto)) << d.nome << "\n" << rapporto;
        const std::string schermate = prova::cartellaEseguibile() + "/../impaginazione";
        os::creaCartella(schermate);
        prova::scriviFile(schermate + "/" + d.nome, prova::leggiFile(d.percorso));
        EXPECT_TRUE(prova::schermataPrimaPagina(d.percorso, schermate + "/" + d.nome + ".png")) << d.nome;
        return d.percorso;
    }
    Documento documento(const std::string& nome) {
        for (Documento& d : documenti())
            if (d.nome == nome) return d;
        ADD_FAILURE() << nome;
        return {};
    }

    std::unique_ptr<Commessa> commessa;
    WPS* wps = nullptr;
    WPQR* wpqr = nullptr;
};

std::string elenco(const std::vector<std::string>& difetti) {
    std::string testo;
    for (std::size_t i = 0; i < difetti.size() && i < 20; ++i) testo += "\n  " + difetti[i];
    if (difetti.size() > 20) testo += "\n  ... " + std::to_string(difetti.size() - 20) + " more";
    return testo;
}

TEST_F(ImpaginazioneDocumenti, NessunTestoAttraversatoSovrappostoCopertoOOltreIlMargine) {
    for (Documento& d : documenti()) {
        SCOPED_TRACE(d.nome);
        const std::string percorso = scrivi(d);
        const auto parole = prova::paroleImpaginate(percorso);
        const prova::DisegnoPdf disegno = prova::disegnoPdf(percorso);
        ASSERT_FALSE(parole.empty());
        ASSERT_FALSE(disegno.linee.empty());
        const auto attraversate = prova::paroleAttraversate(parole, disegno);
        EXPECT_TRUE(attraversate.empty()) << elenco(attraversate);
        const auto sovrapposte = prova::paroleSovrapposte(parole);
        EXPECT_TRUE(sovrapposte.empty()) << elenco(sovrapposte);
        const auto coperte = prova::copertiDaImmagini(parole, disegno);
        EXPECT_TRUE(coperte.empty()) << elenco(coperte);
        const auto oltre = prova::paroleOltre(parole, d.destra);
        EXPECT_TRUE(oltre.empty()) << elenco(oltre);
    }
}

// The pages of each word equal to the text, in reading order.
std::vector<int> pagine(const std::vector<prova::ParolaPdf>& parole, const std::string& testo) {
    std::vector<int> trovate;
    for (const prova::ParolaPdf& p : parole)
        if (p.testo == testo) trovate.push_back(p.pagina);
    return trovate;
}

// The pages of the signatures: the 2:1 image drawn 40 points high.
std::vector<int> pagineFirme(const prova::DisegnoPdf& disegno) {
    std::vector<int> trovate;
    for (const prova::RiquadroPdf& r : disegno.immagini)
        if (std::fabs(r.altezza - 40) < 0.01 && std::fabs(r.larghezza - 80) < 0.01) trovate.push_back(r.pagina);
    return trovate;
}

// Each declaration whole on one page with its signature: its code, its
// first words, the signature image and the signer's line together; one
// declaration of performance to a page, the painted and zinc-coated mark's
// too, and two declarations of conformity to every page.
TEST_F(ImpaginazioneDocumenti, OgniDichiarazioneSullaPaginaDellaSuaFirma) {
    struct Caso {
        std::string nome;
        std::size_t pagine;
        std::string inizio, firmatario;  // a word at the start, the signer's line
        int perPagina;
    };
    const Caso casi[] = {
        {"report_DichPrest.pdf", 14, "Codice", "Firmato", 1},
        {"report_DichConf.pdf", 7, "sottoscritto", "Firma", 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Documento d = documento(c.nome);
        const std::string percorso = scrivi(d);
        const auto parole = prova::paroleImpaginate(percorso);
        EXPECT_EQ(prova::paginePdf(percorso).size(), c.pagine);
        const std::vector<int> firme = pagineFirme(prova::disegnoPdf(percorso));
        const std::vector<int> inizi = pagine(parole, c.inizio);
        const std::vector<int> firmatari = pagine(parole, c.firmatario);
        ASSERT_EQ(firme.size(), 14u);
        ASSERT_EQ(inizi.size(), 14u);
        ASSERT_EQ(firmatari.size(), 14u);
        for (int m = 1; m <= 14; ++m) {
            SCOPED_TRACE(m);
            const int pagina = (m + c.perPagina - 1) / c.perPagina;
            EXPECT_EQ(prova::trovaParola(parole, "M2020_7_" + std::to_string(m)).pagina, pagina);
            EXPECT_EQ(inizi[m - 1], pagina);
            EXPECT_EQ(firme[m - 1], pagina);
            EXPECT_EQ(firmatari[m - 1], pagina);
        }
    }
    // The painted and zinc-coated mark declares both treatments.
    Documento d = documento("report_DichPrest.pdf");
    const auto parole = prova::paroleImpaginate(scrivi(d));
    for (const char* chiave : {"secondo_VERN", "secondo_ZINC"}) {
        const std::string testo = T(chiave);
        EXPECT_EQ(pagine(parole, testo.substr(0, testo.find(' '))), std::vector<int>{3}) << chiave;
    }
}

}  // namespace

// What the user typed into a pass or a WPQR prints whole in the WPS and
// WPQR documents' tables, the section sign and the dollar included, beside
// the program's own line breaks.
TEST_F(ImpaginazioneDocumenti, ITestiDelleProcedureSiStampanoComeScritti) {
    wps->passate.front()->tipoCorrente = "DC+ \xA7 4.2";
    wps->passate.back()->speedRange = "250-350 $c";
    wpqr->singolaMultipla = "ml (\xA7 8.4.2)";
    for (Documento& d : documenti()) {
        if (d.nome != "ReportWPS.pdf" && d.nome != "ReportWPQR.pdf") continue;
        SCOPED_TRACE(d.nome);
        const std::string testo = prova::testoPdf(scrivi(d));
        if (d.nome == "ReportWPS.pdf") {
            EXPECT_NE(testo.find("DC+ \xA7"), std::string::npos) << testo;  // the narrow column wraps
            EXPECT_NE(testo.find("$c"), std::string::npos) << testo;
        } else {
            EXPECT_NE(testo.find("ml (\xA7 8.4.2)"), std::string::npos) << testo;
        }
    }
}
