// The EN 1090 documents of a job: declaration of conformity, CE labels and
// declaration of performance, each read back from the written PDF.

#include "reports/reportCommessa.h"

#include "jobs/ConCommessa.h"
#include "support/LetturaPdf.h"
#include "support/TestiDigitati.h"

#include "core/gestoreMessaggi.h"
#include "platform/os/Sistema.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::size_t conta(const std::string& testo, const std::string& parte) {
    std::size_t n = 0;
    for (std::size_t p = testo.find(parte); p != std::string::npos; p = testo.find(parte, p + 1)) ++n;
    return n;
}

// Whitespace runs as one blank.
std::string normalizzato(const std::string& testo) {
    std::string esito;
    for (char c : testo) {
        const bool spazio = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (spazio && (esito.empty() || esito.back() == ' ')) continue;
        esito += spazio ? ' ' : c;
    }
    return esito;
}

class DocumentiCETest : public prova::ConCommessa {
protected:
    void SetUp() override {
        ConCommessa::SetUp();
        commessa->setNome("Capannone");
        // Finished, as a job whose CE documents are printed is.
        commessa->setDataFineEffettiva(stringaInData("28/02/2014"));
        core.setImpostazione("Intestazione2", "Carpenteria Rossi");
        core.setImpostazione("Certificazione", "1234-CPR-0001");
        core.setImpostazione("EnteNotificato", "1234");
        core.setImpostazione("NomeEnteNotificato", "Ente Prove");
        // What a signed declaration prints beside the signature.
        core.setImpostazione("ComuneAzienda", "Brescia");
        core.setImpostazione("nomeLegaleRappresentante", "Mario Rossi");
        creaCartelle(core.percorsoProgramma + "/img");
        prova::scriviFile(core.percorsoProgramma + "/img/ce.jpg",
                          prova::leggiFile(prova::cartellaEseguibile() + "/img/ce.jpg"));
        messaggi.svuota();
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
    void togliImpostazione(const std::string& nome) {
        auto& v = core.impostazioni;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const Impostazione& i) { return i.nome == nome; }),
                v.end());
    }
    void impostaOTogli(const std::string& nome, const char* valore) {
        if (valore == nullptr) togliImpostazione(nome);
        else core.setImpostazione(nome, valore);
    }
    Marca* marca(const std::string& id, const std::string& nome) {
        Marca* m = nuovaMarca(nome);
        m->setId(id);
        return m;
    }
    Giunto* giunto(Marca* m, int classe) {
        Giunto* g = nuovoGiunto(m);
        g->clasEXC = classe;
        return g;
    }
    void firma(const std::string& contenuto) {
        creaCartelle(dati());
        prova::scriviFile(dati() + "/firma.jpg", contenuto);
    }
    static std::string jpeg(const std::string& nome) {
        return prova::leggiFile(prova::cartellaFixture() + "/immagini/" + nome);
    }
    // The catalogues the installation ships, in place of the fixture's empty one.
    void catalogoInstallato() {
        const std::string comando = "cp -r '" + prova::cartellaEseguibile() + "/dati/anagrafiche' '" + dati() + "/'";
        ASSERT_EQ(std::system(comando.c_str()), 0);
        anagrafiche = std::make_unique<gestoreAnagrafiche>(&core);
        core.gestoreAnagrafiche = anagrafiche.get();
    }
    // A position of the catalogue's grade, its toughness copied from the
    // entry as the position editor does when the grade is picked.
    Posizione* posizioneDi(Marca* m, const std::string& id) {
        const AnagraficaMatBase& catalogo = *anagrafiche->anagraficaMatBase;
        const int voce = catalogo.indiceDi(id);
        EXPECT_GE(voce, 0) << id;
        Posizione* p = nuovaPosizione(m);
        p->id_MB_mediatore = id;
        if (voce >= 0) p->setResistenzaImpatto(catalogo.getResRottura(voce));
        return p;
    }
    // n words "uso0 uso1 ...", each followed by a blank.
    static std::string parole(int n, const std::string& radice = "uso") {
        std::string testo;
        for (int k = 0; k < n; ++k) testo += radice + std::to_string(k) + " ";
        return testo;
    }
};

// ---- Refusal without the company's CE data ----

TEST_F(DocumentiCETest, SenzaIDatiCENessunDocumento) {
    marca("1", "Trave");
    const std::pair<const char*, std::function<bool(reportCommessa&)>> generatori[] = {
        {"report_DichConf.pdf", [](reportCommessa& r) { return r.creaDichiarazioneConformita(); }},
        {"report_marcCE.pdf", [](reportCommessa& r) { return r.creaMarcaturaCE(); }},
        {"report_DichPrest.pdf", [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); }},
    };
    for (const char* nome : {"Certificazione", "NomeEnteNotificato", "EnteNotificato", "Intestazione2"}) {
        for (const bool vuota : {true, false}) {
            const std::string prima = reportCommessa::valoreImpostazione(nome);
            if (vuota) core.setImpostazione(nome, "");
            else togliImpostazione(nome);
            for (const auto& g : generatori) {
                SCOPED_TRACE(std::string(nome) + (vuota ? " vuota " : " mancante ") + g.first);
                messaggi.svuota();
                reportCommessa r(commessa.get());
                EXPECT_FALSE(g.second(r));
                ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
                EXPECT_EQ(messaggi.getTesto(0), traduci("NO_MARC_CE_DATI_IMPOSTAZIONI"));
                EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
                EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
                EXPECT_FALSE(os::esisteNome(percorso(g.first)));
            }
            core.setImpostazione(nome, prima);
        }
    }
}

// ---- Declaration of conformity ----

TEST_F(DocumentiCETest, DichiarazioneDiConformitaDueMarchePerPagina) {
    for (int i = 1; i <= 3; ++i) marca(std::to_string(i), "Trave" + std::to_string(i));
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaDichiarazioneConformita());
    const std::string p = valido("report_DichConf.pdf");
    EXPECT_EQ(prova::paginePdf(p).size(), 2u);
    const auto pagine = prova::testoPagine(p);
    ASSERT_EQ(pagine.size(), 2u);
    EXPECT_EQ(conta(pagine[0], traduci("MCE_FIRMA_LEG_RAPPR")), 2u);
    EXPECT_EQ(conta(pagine[1], traduci("MCE_FIRMA_LEG_RAPPR")), 1u);
    // The bullet byte of Windows-1252 comes back as the bullet.
    EXPECT_EQ(conta(pagine[0], "\x95"), 4u);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(DocumentiCETest, LaParteDellaEN3834SegueLaClasseDellaMarcaODellaCommessa) {
    struct Caso {
        std::vector<int> classi;
        int classeCommessa;
        const char* atteso;  // "" for no standard
    };
    const Caso casi[] = {
        {{1}, 2, "UNI_EN_ISO_3834-4_Requisiti_di_qualita"},
        {{2}, 1, "UNI_EN_ISO_3834-3_Requisiti_di_qualita"},
        {{3}, 1, "UNI_EN_ISO_3834-2_Requisiti_di_qualita"},
        {{4}, 1, "UNI_EN_ISO_3834-2_Requisiti_di_qualita"},
        {{1, 3, -1}, 1, "UNI_EN_ISO_3834-2_Requisiti_di_qualita"},
        {{}, 1, "UNI_EN_ISO_3834-4_Requisiti_di_qualita"},
        {{-1}, 2, "UNI_EN_ISO_3834-3_Requisiti_di_qualita"},
        {{}, 3, "UNI_EN_ISO_3834-2_Requisiti_di_qualita"},
        {{}, -1, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.atteso) + " classe commessa " + std::to_string(c.classeCommessa));
        commessa->rimuoviMarche();
        commessa->setClasseEsecuzione(c.classeCommessa);
        Marca* m = marca("1", "Trave");
        for (int classe : c.classi) giunto(m, classe);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaDichiarazioneConformita());
        const std::string testo = normalizzato(prova::testoPdf(valido("report_DichConf.pdf")));
        // Each part's text is told apart by its number.
        for (const char* parte : {"3834-2 ", "3834-3 ", "3834-4 "})
            EXPECT_EQ(testo.find(parte) != std::string::npos,
                      std::string(c.atteso).find(std::string(parte).substr(0, 6)) != std::string::npos)
                << parte << testo;
    }
}

TEST_F(DocumentiCETest, DataNomeEFirmaSoloConUsaDataFirma) {
    Marca* m = marca("1", "Trave");
    giunto(m, 2);
    commessa->setDataFineEffettiva(stringaInData("15/05/2013"));
    core.setImpostazione("nomeLegaleRappresentante", "Mario Bianchi");
    firma(jpeg("logo_300x150.jpg"));
    const std::pair<const char*, bool> casi[] = {
        {nullptr, false}, {"0", false}, {"si", false}, {"1", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.first != nullptr ? c.first : "(mancante)");
        impostaOTogli("usaDataFirmaDC", c.first);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaDichiarazioneConformita());
        const std::string p = valido("report_DichConf.pdf");
        const std::string testo = prova::testoPdf(p);
        EXPECT_EQ(testo.find("15/05/2013") != std::string::npos, c.second);
        EXPECT_EQ(testo.find("Mario Bianchi") != std::string::npos, c.second);
        EXPECT_NE(testo.find(traduci("MCE_FIRMA_LEG_RAPPR")), std::string::npos);
        // The CE mark in the header, and the signature only when asked for.
        EXPECT_EQ(prova::immaginiPdf(p).size(), c.second ? 2u : 1u);
    }
}

TEST_F(DocumentiCETest, AltezzaDellaFirmaDaMisuraFirma) {
    marca("1", "Trave");
    core.setImpostazione("usaDataFirmaDC", "1");
    firma(jpeg("logo_300x150.jpg"));
    const std::pair<const char*, double> casi[] = {{"25.5", 25.5}, {nullptr, 40}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.first != nullptr ? c.first : "(mancante)");
        impostaOTogli("misuraFirma", c.first);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaDichiarazioneConformita());
        const auto immagini = prova::disegnoPdf(valido("report_DichConf.pdf")).immagini;
        ASSERT_EQ(immagini.size(), 2u);  // the CE mark, then the signature
        EXPECT_NEAR(immagini[1].altezza, c.second, 0.01);
        EXPECT_NEAR(immagini[1].larghezza, c.second * 2, 0.01);
    }
}

TEST_F(DocumentiCETest, UnaFirmaCheNonEJpegVieneLasciataFuoriConUnAvviso) {
    marca("1", "Trave");
    marca("2", "Colonna");
    core.setImpostazione("usaDataFirmaDC", "1");
    firma(jpeg("logo.png"));
    const std::pair<const char*, std::function<bool(reportCommessa&)>> generatori[] = {
        {"report_DichConf.pdf", [](reportCommessa& r) { return r.creaDichiarazioneConformita(); }},
        {"report_DichPrest.pdf", [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); }},
    };
    for (const auto& g : generatori) {
        SCOPED_TRACE(g.first);
        messaggi.svuota();
        reportCommessa r(commessa.get());
        ASSERT_TRUE(g.second(r));
        const std::string p = valido(g.first);
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
        EXPECT_EQ(messaggi.getTesto(0), traduci("IMMAGINE_NON_VALIDA") + "\n" + dati() + "/firma.jpg");
        for (const auto& i : prova::immaginiPdf(p)) EXPECT_EQ(i.larghezza, 300) << "only the CE mark";
    }
}

// ---- CE marking ----

TEST_F(DocumentiCETest, EtichetteQuattroPerPaginaNellOrdineDeiPosti) {
    for (int i = 1; i <= 5; ++i) marca(std::to_string(i), "Trave" + std::to_string(i));
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaMarcaturaCE());
    const std::string p = valido("report_marcCE.pdf");
    const auto pagine = prova::paginePdf(p);
    ASSERT_EQ(pagine.size(), 2u);
    const double W = pagine[0].larghezza, H = pagine[0].altezza;
    EXPECT_NEAR(W, 595.276, 0.01);
    struct Posto {
        int pagina;
        bool sinistra, sopra;
    };
    const Posto posti[] = {{1, true, true}, {1, false, true}, {1, true, false}, {1, false, false},
                           {2, true, true}};
    const auto parole = prova::parolePdf(p);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const auto parola = prova::trovaParola(parole, "M2014_3_" + std::to_string(i));
        const Posto& atteso = posti[i - 1];
        EXPECT_EQ(parola.pagina, atteso.pagina);
        EXPECT_EQ(parola.xMax < W / 2, atteso.sinistra);
        EXPECT_EQ(parola.basso() > H / 2, atteso.sopra);
    }
    // The CE mark is stored once and drawn on every label.
    const auto immagini = prova::immaginiPdf(p);
    ASSERT_EQ(immagini.size(), 5u);
    for (const auto& i : immagini) EXPECT_EQ(i.oggetto, immagini[0].oggetto);
}

TEST_F(DocumentiCETest, TestoDellEtichettaSecondoComposizione) {
    commessa->setId("2013_4");
    marca("2", "Trave");
    const std::string codice = "M2013_4_2";
    const std::pair<const char*, std::string> casi[] = {
        {"2", "Capannone-Trave-" + traduci("COD") + " " + codice},
        {"1", "Trave-" + traduci("COD") + " " + codice},
        {"0", codice},
        {"3", codice},
        {nullptr, codice},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.first != nullptr ? c.first : "(mancante)");
        impostaOTogli("composizioneEtichettaCE", c.first);
        EXPECT_EQ(reportCommessa::testoEtichettaCE("Capannone", "Trave", codice), c.second);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaMarcaturaCE());
        const std::string testo = prova::testoPdf(valido("report_marcCE.pdf"));
        EXPECT_NE(testo.find(c.second), std::string::npos) << testo;
        EXPECT_EQ(testo.find("Capannone") != std::string::npos, std::string(c.first ? c.first : "") == "2");
    }
}

// Names too long for the label at 6 points give way, the job's first and
// then the mark's, each cut with an ellipsis: the label code the
// traceability reads back stands whole at the text's end, after the text of
// "COD". The warning names what each label lost.
TEST_F(DocumentiCETest, NomiTroppoLunghiCedonoIlCodiceDellEtichettaResta) {
    commessa->setId("2013_4");
    std::string parole;
    for (int k = 1; parole.size() < 700; ++k) parole += "Capannone" + std::to_string(k) + " ";
    commessa->setNome(parole + "FINECOMMESSA");
    marca("2", "Trave di copertura");
    marca("3", std::string(300, 'T') + " FINEMARCA");
    const std::string etichetta = traduci("ETICHETTA_CE_MARCA") + " ";
    for (const std::string composizione : {"2", "1"}) {
        SCOPED_TRACE(composizione);
        core.setImpostazione("composizioneEtichettaCE", composizione);
        messaggi.svuota();
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaMarcaturaCE());
        const std::string p = valido("report_marcCE.pdf");
        const std::string testo = normalizzato(prova::testoPdf(p));
        for (const char* codice : {"M2013_4_2", "M2013_4_3"})
            EXPECT_NE(testo.find(traduci("COD") + " " + codice), std::string::npos) << testo;
        EXPECT_EQ(testo.find("FINECOMMESSA"), std::string::npos);
        EXPECT_EQ(testo.find("FINEMARCA"), std::string::npos);
        EXPECT_NE(testo.find("Trave di copertura-" + traduci("COD")), std::string::npos) << testo;
        EXPECT_NE(testo.find("\x85-"), std::string::npos) << testo;
        const auto parole = prova::parolePdf(p);
        EXPECT_NE(prova::trovaParola(parole, "M2013_4_2").pagina, 0);
        EXPECT_NE(prova::trovaParola(parole, "M2013_4_3").pagina, 0);
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        // The short mark's label lost the job's name (only where it holds
        // it), the long mark's label its own name too.
        const std::string avviso = messaggi.getTesto(0);
        EXPECT_EQ(avviso.find(etichetta + "Trave di copertura (M2013_4_2): \"Capannone") != std::string::npos,
                  composizione == "2")
            << avviso;
        EXPECT_EQ(avviso.find("M2013_4_2") != std::string::npos, composizione == "2") << avviso;
        EXPECT_NE(avviso.find(etichetta + std::string(300, 'T') + " FINEMARCA (M2013_4_3): \""), std::string::npos)
            << avviso;
    }
}

TEST_F(DocumentiCETest, AnnoDellaDataDiFineEffettiva) {
    marca("1", "Trave");
    for (const char* data : {"20/11/2019", ""}) {
        SCOPED_TRACE(data);
        commessa->setDataFineEffettiva(*data ? stringaInData(data) : -1);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaMarcaturaCE());
        const auto parole = prova::parolePdf(valido("report_marcCE.pdf"));
        EXPECT_EQ(prova::trovaParola(parole, "19").pagina, *data ? 1 : 0);
    }
}

// A job without its actual end date: the labels' year and the declarations'
// date stay blank, as the documents lay them out, and one warning under
// "Attenzione" names the job and says why. A job with the date, or
// declarations that print no date ("usaDataFirmaDC" not "1"), or a job
// without marks, get none. So too a signed declaration whose signer's name,
// or, in the declaration of performance, whose place before the date, the
// settings leave blank: it prints as laid out, the gap left, and one warning
// names the job and the settings to fill in. Labels print neither.
TEST_F(DocumentiCETest, SenzaDataDiFineEffettivaInBiancoConUnAvviso) {
    struct Documento {
        const char* file;
        std::function<bool(reportCommessa&)> crea;
        bool soloConFirma;  // prints the date only with "usaDataFirmaDC" "1"
        bool conLuogo;      // prints the company's place before the date
    };
    const Documento documenti[] = {
        {"report_marcCE.pdf", [](reportCommessa& r) { return r.creaMarcaturaCE(); }, false, false},
        {"report_DichConf.pdf", [](reportCommessa& r) { return r.creaDichiarazioneConformita(); }, true, false},
        {"report_DichPrest.pdf", [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); }, true, true},
    };
    struct Firma {
        const char* nome;
        const char* usaDataFirma;  // nullptr: no such setting
        const char* comune;
        const char* legale;
    };
    const Firma firme[] = {
        {"signed, place and signer set", "1", "Brescia", "Mario Rossi"},
        {"place blank", "1", "", "Mario Rossi"},
        {"signer blank", "1", "Brescia", "  "},
        {"place and signer missing", "1", nullptr, nullptr},
        {"unsigned", nullptr, "", ""},
    };
    // A setting that prints something: there, and not blanks only.
    const auto scritta = [](const char* valore) {
        return valore != nullptr && std::string(valore).find_first_not_of(' ') != std::string::npos;
    };
    const std::string commessaNominata = commessa->getId() + " - Capannone";
    const std::string avviso = traduci("DATA_FINE_EFFETTIVA_MANCANTE") + "\n" + commessaNominata;
    const auto impostazione = [this](const char* casella, const char* scheda) {
        return "\n" + traduci(casella) + " (" + traduci("SCHEDA_IMPOSTAZIONI") + " " + traduci(scheda) + ")";
    };
    for (const bool conMarche : {false, true}) {
        if (conMarche) marca("1", "Trave");
        for (const Documento& d : documenti) {
            for (const Firma& f : firme) {
                for (const bool conData : {true, false}) {
                    SCOPED_TRACE(std::string(d.file) + (conMarche ? "" : " senza marche") + " " + f.nome +
                                 (conData ? " con data" : " senza data"));
                    impostaOTogli("usaDataFirmaDC", f.usaDataFirma);
                    impostaOTogli("ComuneAzienda", f.comune);
                    impostaOTogli("nomeLegaleRappresentante", f.legale);
                    commessa->setDataFineEffettiva(conData ? stringaInData("20/11/2019") : -1);
                    messaggi.svuota();
                    reportCommessa r(commessa.get());
                    ASSERT_TRUE(d.crea(r));
                    const std::string p = valido(d.file);
                    const bool firmata = f.usaDataFirma != nullptr;
                    const bool stampaData = conMarche && (!d.soloConFirma || firmata);
                    // The label's year is the date's last two digits.
                    const std::string data = d.soloConFirma ? "20/11/2019" : "19";
                    EXPECT_EQ(prova::trovaParola(prova::parolePdf(p), data).pagina != 0, stampaData && conData);
                    if (stampaData && d.soloConFirma) {
                        // The place, or its gap, before the date; the signer's name, or none.
                        std::vector<std::string> righe;
                        for (const prova::RigaPdf& riga : prova::righePdf(prova::parolePdf(p)))
                            righe.push_back(riga.testo);
                        const auto riga = [&righe](const std::string& inizio) {
                            for (const std::string& r : righe)
                                if (r.rfind(inizio, 0) == 0) return r;
                            return std::string();
                        };
                        if (d.conLuogo) {
                            EXPECT_EQ(riga(traduci("CF_DATA")), traduci("CF_DATA") + (scritta(f.comune) ? " Brescia" : " ") +
                                                                    (conData ? ", 20/11/2019" : ","));
                            EXPECT_EQ(riga(traduci("Firmato a nome e per conto del fabbricante da")),
                                      traduci("Firmato a nome e per conto del fabbricante da") +
                                          (scritta(f.legale) ? " Mario Rossi" : ""));
                        } else {
                            EXPECT_EQ(riga(traduci("CF_DATA")), traduci("CF_DATA") + (conData ? " 20/11/2019" : ""));
                            EXPECT_EQ(riga(traduci("DE_NOME_LEG_RAPPR")),
                                      traduci("DE_NOME_LEG_RAPPR") + (scritta(f.legale) ? " Mario Rossi" : ""));
                        }
                    }
                    std::vector<std::string> attesi;
                    if (stampaData && !conData) attesi.push_back(avviso);
                    std::string mancanti;
                    if (conMarche && firmata && d.conLuogo && !scritta(f.comune))
                        mancanti += impostazione("COMUNE_AZIENDA", "Generale");
                    if (conMarche && firmata && d.soloConFirma && !scritta(f.legale))
                        mancanti += impostazione("NOME_LEG_RAPPR", "Commesse");
                    if (!mancanti.empty())
                        attesi.push_back(traduci("DATI_FIRMA_MANCANTI") + mancanti + "\n" + traduci("COMMESSA") +
                                         ": " + commessaNominata);
                    ASSERT_EQ(messaggi.numeroMessaggi(), attesi.size());
                    for (std::size_t k = 0; k < attesi.size(); ++k) {
                        EXPECT_EQ(messaggi.getTipo(k), gestoreMessaggi::AVVISO);
                        EXPECT_EQ(messaggi.getTitolo(k), traduci("Attenzione"));
                        EXPECT_EQ(messaggi.getTesto(k), attesi[k]);
                    }
                }
            }
        }
    }
}

TEST_F(DocumentiCETest, UnMaterialePerNomeNormaEResistenza) {
    Marca* m = marca("1", "Trave");
    materiale("S275JR", "1.2", "275");
    const char* impatti[] = {"27J -20C", "27J -20C", "27J 0C"};
    for (const char* impatto : impatti) {
        Posizione* p = nuovaPosizione(m);
        p->id_MB_mediatore = "S275JR";
        p->setResistenzaImpatto(impatto);
    }
    nuovaPosizione(m)->id_MB_mediatore = "sconosciuto";
    const auto materiali = reportCommessa::materialiMarca(*m);
    EXPECT_EQ(materiali.nomi, (std::vector<std::string>{"S275JR", "S275JR"}));
    EXPECT_EQ(materiali.norme, (std::vector<std::string>{"EN 10025", "EN 10025"}));
    EXPECT_EQ(materiali.impatti, (std::vector<std::string>{"27J -20C(S275JR)", "27J 0C(S275JR)"}));

    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaMarcaturaCE());
    const std::string testo = normalizzato(prova::testoPdf(valido("report_marcCE.pdf")));
    EXPECT_NE(testo.find(traduci("SALD_10025_2_in") + " EN 10025 S275JR, EN 10025 S275JR"), std::string::npos)
        << testo;
    EXPECT_NE(testo.find("27J -20C(S275JR), 27J 0C(S275JR) " + traduci("RES_ROT_fin")), std::string::npos);
}

// The shipped catalogues declare each grade's fracture toughness as its
// standard gives it, the minimum impact energy: a position takes it from its
// catalogue entry, and a CE label prints it, an S235JR's and an S355J2's
// each its own.
TEST_F(DocumentiCETest, LaTenacitaDelCatalogoInstallatoNellEtichettaCE) {
    catalogoInstallato();
    const std::pair<const char*, const char*> marche[] = {{"MB_10025-2_S235JR", "Trave"},
                                                          {"MB_10025-2_S355J2", "Colonna"}};
    int numero = 0;
    for (const auto& [id, nome] : marche) posizioneDi(marca(std::to_string(++numero), nome), id);
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaMarcaturaCE());
    const std::string testo = normalizzato(prova::testoPdf(valido("report_marcCE.pdf")));
    for (const char* tenacita : {"27 J a +20 \xB0" "C(S235JR)", "27 J a -20 \xB0" "C(S355J2)"})
        EXPECT_NE(testo.find(traduci("RES_ROT_in") + " " + tenacita + " " + traduci("RES_ROT_fin")), std::string::npos)
            << tenacita << "\n" << testo;
}

// The grades for which the installed catalogue declares no toughness, and a
// position that declares none itself (left empty, or holding "non
// definito" as the catalogue once gave the ferritic grades), read "npd" on
// the declaration of performance and on the CE label, as every performance
// not determined does; a grade that declares its energy prints it. No
// warning: nothing there passes for what it is not.
TEST_F(DocumentiCETest, IGradiSenzaTenacitaDichiaranoNpd) {
    catalogoInstallato();
    const AnagraficaMatBase& catalogo = *anagrafiche->anagraficaMatBase;
    struct Caso {
        const char* id;
        const char* testo;  // the position's own text; nullptr: the catalogue's
        std::string stampata;
    };
    const Caso casi[] = {
        {"MB_10088-2_1.4003", nullptr, "npd"},
        {"MB_10088-2_1.4512", nullptr, "npd"},
        {"MB_10088-2_1.4016", nullptr, "npd"},
        {"MB_10088-2_1.4509", nullptr, "npd"},
        {"MB_10088-2_1.4310", nullptr, "npd"},
        {"MB_10088-2_1.4318", nullptr, "npd"},
        {"MB_10088-2_1.4016", "non definito", "npd"},
        {"MB_10088-2_1.4509", "", "npd"},
        {"MB_10088-2_1.4301", nullptr, "100 J a temperatura ambiente"},
    };
    std::vector<std::string> attese;
    int numero = 0;
    for (const Caso& c : casi) {
        ++numero;
        Posizione* p = posizioneDi(marca(std::to_string(numero), "Marca" + std::to_string(numero)), c.id);
        if (c.testo != nullptr) p->setResistenzaImpatto(c.testo);
        attese.push_back(c.stampata + "(" + catalogo.getNomeMateriale(catalogo.indiceDi(c.id)) + ")");
    }
    const std::pair<const char*, std::function<bool(reportCommessa&)>> generatori[] = {
        {"report_marcCE.pdf", [](reportCommessa& r) { return r.creaMarcaturaCE(); }},
        {"report_DichPrest.pdf", [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); }},
    };
    for (const auto& g : generatori) {
        SCOPED_TRACE(g.first);
        messaggi.svuota();
        reportCommessa r(commessa.get());
        ASSERT_TRUE(g.second(r));
        const std::string testo = normalizzato(prova::testoPdf(valido(g.first)));
        for (const std::string& attesa : attese) EXPECT_NE(testo.find(attesa), std::string::npos) << attesa << "\n" << testo;
        EXPECT_EQ(testo.find("non definit"), std::string::npos) << testo;
        EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    }
}

// Jobs made while the catalogue held tensile strengths where the impact
// energy belongs keep them in their positions. Their declaration of
// performance and CE labels print the position's text as the user's own,
// unchanged, and each queues one warning naming the job and, once for each
// mark and grade, the text and the catalogue's value to put in its place
// ("npd" where the catalogue, too, holds no energy); the declaration of
// conformity prints no toughness and says nothing.
TEST_F(DocumentiCETest, UnIntervalloDiResistenzaComeTenacitaUnAvvisoColValoreDelCatalogo) {
    const std::pair<const char*, bool> testi[] = {
        {"550-720", true},        {"520 - 720", true},  {"470-630 N/mm2", true},     {"470-630 N/mm\xB2", true},
        {"360-510 MPa", true},    {"430,5-630", true},  {"27 J a -20 \xB0" "C", false}, {"27J -20C", false},
        {"100 J a temperatura ambiente", false},       {"npd", false},              {"", false},
        {"470", false},           {"-20", false},       {"550-720 J", false},        {"circa 550-720", false},
    };
    for (const auto& [testo, intervallo] : testi)
        EXPECT_EQ(reportCommessa::eIntervalloDiResistenza(testo), intervallo) << testo;

    catalogoInstallato();
    Marca* trave = marca("1", "Trave");
    posizioneDi(trave, "MB_10025-6_S460Q")->setResistenzaImpatto("550-720");
    posizioneDi(trave, "MB_10025-2_S355J2");  // the catalogue's energy: nothing to say
    Marca* colonna = marca("2", "Colonna");
    for (int k = 0; k < 2; ++k) posizioneDi(colonna, "MB_10088-2_1.4301")->setResistenzaImpatto("520-720");
    // A grade whose own catalogue entry, an older one, holds a range too.
    materiale("S275JR", "1.2", "275");
    anagrafiche->anagraficaMatBase->resRottura.back() = "410-560";
    Posizione* vecchia = nuovaPosizione(colonna);
    vecchia->id_MB_mediatore = "S275JR";
    vecchia->setResistenzaImpatto("410-560");

    const std::string avviso =
        traduci("TENACITA_SENZA_ENERGIA") + "\n" + traduci("COMMESSA") + ": 2014_3 - Capannone\n" + traduci("MARCA") +
        " Trave (M2014_3_1), S460Q: \"550-720\"; " + traduci("VALORE_DEL_CATALOGO") + ": 30 J a -20 \xB0" "C\n" +
        traduci("MARCA") + " Colonna (M2014_3_2), X5CrNi18-10 (1.4301): \"520-720\"; " + traduci("VALORE_DEL_CATALOGO") +
        ": 100 J a temperatura ambiente\n" + traduci("MARCA") + " Colonna (M2014_3_2), S275JR: \"410-560\"; " +
        traduci("VALORE_DEL_CATALOGO") + ": npd";
    struct Documento {
        const char* file;
        std::function<bool(reportCommessa&)> crea;
        bool stampaTenacita;
    };
    const Documento documenti[] = {
        {"report_marcCE.pdf", [](reportCommessa& r) { return r.creaMarcaturaCE(); }, true},
        {"report_DichPrest.pdf", [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); }, true},
        {"report_DichConf.pdf", [](reportCommessa& r) { return r.creaDichiarazioneConformita(); }, false},
    };
    for (const Documento& d : documenti) {
        SCOPED_TRACE(d.file);
        messaggi.svuota();
        reportCommessa r(commessa.get());
        ASSERT_TRUE(d.crea(r));
        const std::string testo = normalizzato(prova::testoPdf(valido(d.file)));
        if (!d.stampaTenacita) {
            EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
            continue;
        }
        for (const char* stampata : {"550-720(S460Q)", "520-720(X5CrNi18-10 (1.4301))", "410-560(S275JR)"})
            EXPECT_NE(testo.find(stampata), std::string::npos) << stampata << "\n" << testo;
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
        EXPECT_EQ(messaggi.getTitolo(0), traduci("Attenzione"));
        EXPECT_EQ(messaggi.getTesto(0), avviso);
    }
    // The positions keep what the user wrote.
    EXPECT_EQ(trave->posizioni->elemento(0)->getResistenzaImpatto(), "550-720");
    EXPECT_EQ(vecchia->getResistenzaImpatto(), "410-560");

    // Many marks: the warning names the first ten and counts the others.
    for (int i = 3; i <= 14; ++i) posizioneDi(marca(std::to_string(i), "Trave" + std::to_string(i)), "MB_10025-6_S460Q")
                                      ->setResistenzaImpatto("550-720");
    messaggi.svuota();
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaMarcaturaCE());
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    const std::string lungo = messaggi.getTesto(0);
    EXPECT_EQ(conta(lungo, "\n" + traduci("MARCA") + " "), 10u) << lungo;
    EXPECT_NE(lungo.find("\n" + traduci("ALTRE_TENACITA_SENZA_ENERGIA") + " 5"), std::string::npos) << lungo;
}

// The manufacturer on every CE label: its name and, when the settings hold
// its address, the address on the line below, in the name's place between
// the notified body and the year, inside its label; a label without the
// setting, or with a blank one, prints as it always did. An address too
// long for the place is set smaller and cut at 6 points, with the
// warning, never out of its label.
TEST_F(DocumentiCETest, LEtichettaCENominaIlFabbricanteColSuoIndirizzo) {
    for (int i = 1; i <= 4; ++i) marca(std::to_string(i), "Trave" + std::to_string(i));
    const double W = 595.276, H = 841.89;
    const double w = (W - 100) / 2, h = (H - 60) / 2;
    std::string lungo = "Via";
    for (int k = 0; k < 40; ++k) lungo += " Strada" + std::to_string(k);
    struct Caso {
        const char* nome;
        const char* indirizzo;  // nullptr: no such setting
        std::string parolaIndirizzo;
    };
    const Caso casi[] = {
        {"no address", nullptr, ""},
        {"blank address", "  ", ""},
        {"address", "Via dell'Industria 12, 24050 Zanica (BG)", "Zanica"},
        {"long address", lungo.c_str(), "Via"},
    };
    std::vector<prova::ParolaPdf> senza;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        impostaOTogli("IndirizzoAzienda", c.indirizzo);
        messaggi.svuota();
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaMarcaturaCE());
        const std::string p = valido("report_marcCE.pdf");
        const auto parole = prova::paroleImpaginate(p);
        const prova::DisegnoPdf disegno = prova::disegnoPdf(p);
        EXPECT_TRUE(prova::paroleSovrapposte(parole).empty()) << prova::paroleSovrapposte(parole)[0];
        EXPECT_TRUE(prova::paroleAttraversate(parole, disegno).empty());
        for (const auto& parola : parole) EXPECT_GE(parola.yMax - parola.yMin, 6 * 0.925 - 0.01) << parola.testo;
        if (c.parolaIndirizzo.empty()) {
            // As the label always was, word for word and place for place.
            if (senza.empty()) senza = parole;
            ASSERT_EQ(parole.size(), senza.size());
            for (std::size_t k = 0; k < parole.size(); ++k) {
                EXPECT_EQ(parole[k].testo, senza[k].testo);
                EXPECT_NEAR(parole[k].xMin, senza[k].xMin, 0.01) << parole[k].testo;
                EXPECT_NEAR(parole[k].yMin, senza[k].yMin, 0.01) << parole[k].testo;
            }
            EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
            continue;
        }
        // On each of the four labels: the name, under it the address, then
        // the year, all in the band under the notified body.
        for (int posto = 0; posto < 4; ++posto) {
            SCOPED_TRACE(posto);
            const double x0 = posto % 2 == 0 ? 25 : W / 2 + 25;
            const double y0 = posto < 2 ? H / 2 + 15 : 15;
            const double T0 = y0 + h;
            const auto sulla = [&](const std::string& testo) {
                for (const auto& parola : parole)
                    if (parola.testo == testo && parola.xMin >= x0 && parola.xMax <= x0 + w && parola.basso() >= y0 &&
                        parola.alto() <= T0)
                        return parola;
                return prova::ParolaPdf{};
            };
            const auto nome = sulla("Carpenteria"), indirizzo = sulla(c.parolaIndirizzo), anno = sulla("14"),
                       ente = sulla("1234");
            ASSERT_NE(nome.pagina, 0);
            ASSERT_NE(indirizzo.pagina, 0);
            ASSERT_NE(anno.pagina, 0);
            EXPECT_LT(indirizzo.alto(), nome.basso() + 0.5);
            EXPECT_GT(indirizzo.basso(), anno.alto());
            EXPECT_LT(nome.alto(), T0 - 70 + 0.5);  // the band's top edge
            EXPECT_LT(nome.alto(), ente.basso());
        }
        // Every word inside its quarter of the page.
        for (const auto& parola : parole) {
            const bool sinistra = parola.xMax < W / 2;
            const double x0 = sinistra ? 25 : W / 2 + 25;
            const double y0 = parola.basso() > H / 2 ? H / 2 + 15 : 15;
            EXPECT_GE(parola.xMin, x0 - 0.5) << parola.testo;
            EXPECT_LE(parola.xMax, x0 + w + 0.5) << parola.testo;
            EXPECT_GE(parola.basso(), y0 - 0.5) << parola.testo;
            EXPECT_LE(parola.alto(), y0 + h + 0.5) << parola.testo;
        }
        const bool tagliato = c.indirizzo == lungo.c_str();
        ASSERT_EQ(messaggi.numeroMessaggi(), tagliato ? 1u : 0u);
        if (tagliato) {
            EXPECT_NE(messaggi.getTesto(0).find(traduci("ETICHETTA_CE_MARCA") + " Trave1 (M2014_3_1)"), std::string::npos)
                << messaggi.getTesto(0);
        }
    }
}

// A label with far more performance text than it can hold keeps it inside
// its frame: the later labels keep their places, four to a page.
TEST_F(DocumentiCETest, LePrestazioniRestanoDentroLEtichetta) {
    for (int k = 0; k < 60; ++k) materiale("Acciaio" + std::to_string(k), "1.2", "275");
    for (int i = 1; i <= 5; ++i) {
        Marca* m = marca(std::to_string(i), "Trave" + std::to_string(i));
        m->setSpecificheComponente(std::string(400, 'x') + " fine");
        for (int k = 0; k < (i == 1 ? 60 : 2); ++k) {
            Posizione* p = nuovaPosizione(m);
            p->id_MB_mediatore = "Acciaio" + std::to_string(k);
            p->setResistenzaImpatto("27J a -20 gradi");
        }
    }
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaMarcaturaCE());
    const std::string p = valido("report_marcCE.pdf");
    ASSERT_EQ(prova::paginePdf(p).size(), 2u);
    const double W = 595.276, H = 841.89;
    const double w = (W - 100) / 2, h = (H - 60) / 2;
    for (const auto& parola : prova::parolePdf(p)) {
        SCOPED_TRACE(parola.testo + " pagina " + std::to_string(parola.pagina));
        const bool sinistra = parola.xMax < W / 2;
        const double x0 = sinistra ? 25 : W / 2 + 25;
        const double y0 = parola.basso() > H / 2 ? H / 2 + 15 : 15;
        EXPECT_GE(parola.xMin, x0 - 0.5);
        EXPECT_LE(parola.xMax, x0 + w + 0.5);
        EXPECT_GE(parola.basso(), y0 - 0.5);
        EXPECT_LE(parola.alto(), y0 + h + 0.5);
    }
    // The second label still reads in the upper right.
    const auto parole = prova::parolePdf(p);
    const auto seconda = prova::trovaParola(parole, "M2014_3_2");
    EXPECT_EQ(seconda.pagina, 1);
    EXPECT_GT(seconda.xMin, W / 2);
    EXPECT_EQ(prova::trovaParola(parole, "M2014_3_5").pagina, 2);
}

// A job name of 99 characters and a mark of 120 materials: no label text is
// set below 6 points (a word box of Helvetica is 0.925 of its size high),
// the label code and the execution class still print whole, and one
// warning, queued with the file, names the label and what its lists lost.
TEST_F(DocumentiCETest, NessunTestoDellEtichettaSottoSeiPuntiEUnAvvisoPerCioCheNonEntra) {
    core.setImpostazione("composizioneEtichettaCE", "2");
    const std::string nome =
        "Capannone industriale per stoccaggio e logistica con uffici e tettoia di carico lato nord 2B";
    commessa->setNome(nome + std::string(99 - nome.size(), 'X'));
    ASSERT_EQ(commessa->getNome().size(), 99u);
    std::vector<std::string> acciai;
    for (int k = 0; k < 120; ++k) acciai.push_back(materiale("S" + std::to_string(235 + k) + "JR", "1.2", "275"));
    Marca* grande = marca("1", "Trave principale");
    for (const std::string& acciaio : acciai) {
        Posizione* p = nuovaPosizione(grande);
        p->id_MB_mediatore = acciaio;
        p->setResistenzaImpatto("27J a -20\xB0" "C");
    }
    for (const int tipo : {3, 2}) {  // painted and galvanised
        Trattamento t;
        t.tipo = tipo;
        grande->trattamenti.push_back(t);
    }
    grande->setGrado(2);
    giunto(grande, 3);
    Marca* piccola = marca("2", "Colonna");
    nuovaPosizione(piccola)->id_MB_mediatore = acciai[0];
    giunto(piccola, 2);

    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaMarcaturaCE());
    const std::string p = valido("report_marcCE.pdf");
    const auto parole = prova::parolePdf(p);
    const double W = 595.276;
    for (const auto& parola : parole) EXPECT_GE(parola.yMax - parola.yMin, 6 * 0.925 - 0.01) << parola.testo;

    const std::string cod = traduci("COD");
    for (const Marca* m : {grande, piccola}) {
        SCOPED_TRACE(m->getNome());
        const bool sinistra = m == grande;
        // Every word of the label text on its own label.
        std::string testo = commessa->getNome() + "-" + m->getNome() + "-" + cod + " M2014_3_" + m->getId();
        std::vector<std::string> attese;
        for (std::size_t a = 0, b; a < testo.size(); a = b + 1) {
            b = std::min(testo.find(' ', a), testo.size());
            attese.push_back(testo.substr(a, b - a));
        }
        for (const std::string& attesa : attese) {
            const bool trovata = std::any_of(parole.begin(), parole.end(), [&](const prova::ParolaPdf& w) {
                return w.testo == attesa && (w.xMax < W / 2) == sinistra;
            });
            EXPECT_TRUE(trovata) << attesa;
        }
    }
    // The big label keeps its durability and class lines: only its lists gave way.
    const auto classe = prova::trovaParola(parole, "EXC3.");
    ASSERT_NE(classe.pagina, 0);
    EXPECT_LT(classe.xMax, W / 2);
    EXPECT_NE(prova::trovaParola(parole, "P2.").pagina, 0);

    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
    const std::string avviso = messaggi.getTesto(0);
    const std::string etichetta = traduci("ETICHETTA_CE_MARCA") + " Trave principale (M2014_3_1): \"";
    EXPECT_EQ(conta(avviso, etichetta), 2u) << avviso;  // the weldability and toughness lists
    EXPECT_EQ(avviso.find("M2014_3_2"), std::string::npos) << avviso;
    // Each list's cut starts at the first material the label does not show.
    std::size_t primo = 0;
    while (primo < acciai.size() && prova::trovaParola(parole, acciai[primo] + ",").pagina != 0) ++primo;
    ASSERT_LT(primo, acciai.size());
    EXPECT_NE(avviso.find(etichetta + "EN 10025 " + acciai[primo]), std::string::npos) << avviso;
}

TEST_F(DocumentiCETest, CommessaSenzaMarcheUnaPaginaVuota) {
    const std::pair<const char*, std::function<bool(reportCommessa&)>> generatori[] = {
        {"report_DichConf.pdf", [](reportCommessa& r) { return r.creaDichiarazioneConformita(); }},
        {"report_marcCE.pdf", [](reportCommessa& r) { return r.creaMarcaturaCE(); }},
        {"report_DichPrest.pdf", [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); }},
    };
    for (const auto& g : generatori) {
        SCOPED_TRACE(g.first);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(g.second(r));
        EXPECT_EQ(prova::paginePdf(valido(g.first)).size(), 1u);
    }
}

// ---- Declaration of performance ----

TEST_F(DocumentiCETest, DichiarazioneDiPrestazioneUnaPaginaPerMarca) {
    marca("1", "Trave");
    marca("7", "Colonna");
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaDichiarazionePrestazione());
    const auto pagine = prova::testoPagine(valido("report_DichPrest.pdf"));
    ASSERT_EQ(pagine.size(), 2u);
    EXPECT_NE(pagine[0].find(traduci("N.") + " M2014_3_1"), std::string::npos);
    EXPECT_NE(pagine[1].find(traduci("N.") + " M2014_3_7"), std::string::npos);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(DocumentiCETest, RigheDeiTrattamentiSoloPerMarcheVerniciateOZincate) {
    struct Caso {
        std::vector<int> trattamenti;
        int grado;
        std::vector<const char*> righe;  // rows 8 and 9, in order
        std::string durabilita;
    };
    const Caso casi[] = {
        {{}, 0, {}, " npd, " + traduci("NON_RIVESTITO")},
        {{0, 1, 4}, 2, {}, " npd, " + traduci("NON_RIVESTITO")},
        {{2}, 0, {"secondo_ZINC"}, traduci("MCE_GRADO_PREP") + " npd."},
        {{2, 3}, 2, {"secondo_VERN", "secondo_ZINC"}, traduci("MCE_GRADO_PREP") + " P2."},
        {{3}, 1, {"secondo_VERN"}, traduci("MCE_GRADO_PREP") + " P1."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.durabilita);
        commessa->rimuoviMarche();
        Marca* m = marca("1", "Trave");
        m->setGrado(c.grado);
        for (int t : c.trattamenti) {
            Trattamento trattamento;
            trattamento.tipo = t;
            m->trattamenti.push_back(trattamento);
        }
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaDichiarazionePrestazione());
        const std::string testo = normalizzato(prova::testoPdf(valido("report_DichPrest.pdf")));
        EXPECT_EQ(conta(testo, traduci("LAV_SUCC_TRAT_SUPERF")), c.righe.size());
        std::size_t dopo = 0;
        for (const char* riga : c.righe) {
            const std::size_t dove = testo.find(traduci(riga), dopo);
            EXPECT_NE(dove, std::string::npos) << riga;
            dopo = dove;
        }
        EXPECT_NE(testo.find(normalizzato(c.durabilita)), std::string::npos) << testo;
    }
}

TEST_F(DocumentiCETest, LuogoDataNomeEFirmaSoloConUsaDataFirmaUno) {
    Marca* m = marca("1", "Trave");
    giunto(m, 3);
    commessa->setDataFineEffettiva(stringaInData("03/02/2014"));
    core.setImpostazione("ComuneAzienda", "Brescia");
    core.setImpostazione("nomeLegaleRappresentante", "Mario Bianchi");
    core.setImpostazione("misuraFirma", "25");
    firma(jpeg("logo_300x150.jpg"));
    const std::pair<const char*, bool> casi[] = {
        {nullptr, false}, {"0", false}, {"1 ", false}, {"si", false}, {"1", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.first != nullptr ? c.first : "(mancante)");
        impostaOTogli("usaDataFirmaDC", c.first);
        reportCommessa r(commessa.get());
        ASSERT_TRUE(r.creaDichiarazionePrestazione());
        const std::string p = valido("report_DichPrest.pdf");
        const std::string testo = prova::testoPdf(p);
        EXPECT_EQ(testo.find("Brescia, 03/02/2014") != std::string::npos, c.second);
        EXPECT_EQ(testo.find("Mario Bianchi") != std::string::npos, c.second);
        EXPECT_NE(testo.find("EXC3."), std::string::npos);
        const auto immagini = prova::disegnoPdf(p).immagini;
        ASSERT_EQ(immagini.size(), c.second ? 1u : 0u);
        if (!c.second) continue;
        EXPECT_NEAR(immagini[0].altezza, 25, 0.01);
        EXPECT_NEAR(immagini[0].x + immagini[0].larghezza, 500, 0.01);
        // The place and date end at x = 500 too.
        const auto parole = prova::parolePdf(p);
        EXPECT_NEAR(prova::trovaParola(parole, "03/02/2014").xMax, 500, 2);
    }
}

// Conditions of use typed on several lines (the mark window's box keeps CR
// LF) print as the lines typed, on the declaration of conformity and on
// that of performance alike: no typed line broken short, one line step
// apart, a blank line typed on purpose kept, none added by a line end typed
// last, and no control byte on the page (nor from a mark's name typed on
// two lines, which the centred line naming it joins).
TEST_F(DocumentiCETest, LeCondizioniScritteSuPiuRigheSiStampanoComeScritte) {
    const std::vector<std::string> tre = {"Uso strutturale in ambiente interno.", "Verniciatura a cura del cliente.",
                                          "Montaggio in opera."};
    const struct {
        const char* nome;
        std::string condizioni;
        std::vector<std::string> righe;  // "" for an empty line
    } casi[] = {
        {"CR LF", tre[0] + "\r\n" + tre[1] + "\r\n" + tre[2], tre},
        {"LF alone", tre[0] + "\n" + tre[1] + "\n" + tre[2], tre},
        {"a blank line typed on purpose", tre[0] + "\r\n\r\n" + tre[2], {tre[0], "", tre[2]}},
        {"a line end typed last", tre[0] + "\r\n" + tre[2] + "\r\n", {tre[0], tre[2]}},
        {"a tab typed", "Uso strutturale:\tinterno.\r\n" + tre[2], {"Uso strutturale: interno.", tre[2]}},
    };
    const std::pair<const char*, std::function<bool(reportCommessa&)>> documenti[] = {
        {"report_DichConf.pdf", [](reportCommessa& r) { return r.creaDichiarazioneConformita(); }},
        {"report_DichPrest.pdf", [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); }},
    };
    // A name typed on two lines too: its centred line joins them.
    Marca* m = marca("1", "Trave\r\nprincipale");
    for (const auto& [nome, genera] : documenti) {
        // Measured on the first case: the line step, and the room from the
        // conditions' last line to the line after them.
        double passo = 0, dopo = 0;
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(nome) + ", " + c.nome);
            m->setCondizioniUtilizzo(c.condizioni);
            reportCommessa r(commessa.get());
            ASSERT_TRUE(genera(r));
            const std::string p = valido(nome);
            // The declaration of performance names the mark.
            if (std::string(nome) == "report_DichPrest.pdf") {
                EXPECT_NE(normalizzato(prova::testoPdf(p)).find(traduci("MARCA") + ": Trave principale"),
                          std::string::npos);
            }
            for (const prova::TestoDisegnatoPdf& t : prova::disegnoPdf(p).testi)
                for (const char b : t.testo)
                    EXPECT_GE(static_cast<unsigned char>(b), 0x20) << "a control byte in \"" << t.testo << "\"";
            const std::vector<prova::RigaPdf> righe = prova::righePdf(prova::paroleImpaginate(p));
            const auto prima = std::find_if(righe.begin(), righe.end(),
                                            [&](const prova::RigaPdf& r) { return r.testo == c.righe.front(); });
            ASSERT_NE(prima, righe.end());
            std::size_t k = static_cast<std::size_t>(prima - righe.begin());
            int vuote = 0;
            for (std::size_t i = 1; i < c.righe.size(); ++i) {
                if (c.righe[i].empty()) {
                    ++vuote;
                    continue;
                }
                ++k;
                ASSERT_LT(k, righe.size());
                EXPECT_EQ(righe[k].testo, c.righe[i]);
                const double distanza = righe[k - 1].basso - righe[k].basso;
                if (passo == 0) passo = distanza;
                EXPECT_NEAR(distanza, (vuote + 1) * passo, 0.5) << c.righe[i];
                vuote = 0;
            }
            ASSERT_LT(k + 1, righe.size());
            const double distanzaDopo = righe[k].basso - righe[k + 1].basso;
            if (dopo == 0) dopo = distanzaDopo;
            EXPECT_NEAR(distanzaDopo, dopo, 0.5) << "after the conditions: " << righe[k + 1].testo;
        }
        EXPECT_GT(passo, 0);
    }
}

// A text typed with line ends (a trailing Enter, a name on two lines, CR LF,
// LF or CR alone) prints in every place that holds one line as the same
// text typed on one line: in a sentence (the component's technical sheet on
// the declaration of performance and the CE label), a heading (the job
// summary's mark, position and joint), a label (the CE label's name line),
// a "Name: value" line (the summary's customer) and a cell (the review's
// customer, the plans' joints and positions); the conditions of use, a
// text of lines, keep theirs.
TEST_F(DocumentiCETest, UnTestoScrittoSuPiuRigheVaSuUnaRigaDoveIlPostoNeHaUna) {
    core.setImpostazione("composizioneEtichettaCE", "2");
    Marca* m = marca("1", "");
    Posizione* a = nuovaPosizione(m);
    Posizione* b = nuovaPosizione(m);
    Giunto* g = giunto(m, 2);
    g->posizione1 = a;
    g->posizione2 = b;
    m->setCondizioniUtilizzo("Uso interno.\r\nMontaggio in opera.");
    const std::pair<const char*, std::function<bool(reportCommessa&)>> documenti[] = {
        {"report_DichConf.pdf", [](reportCommessa& r) { return r.creaDichiarazioneConformita(); }},
        {"report_DichPrest.pdf", [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); }},
        {"report_marcCE.pdf", [](reportCommessa& r) { return r.creaMarcaturaCE(); }},
        {"report_Riass.pdf", [](reportCommessa& r) { return r.creaRiassunto(); }},
        {"report_Riesame.pdf", [](reportCommessa& r) { return r.creaRiesame(); }},
        {"report_PSald.pdf", [](reportCommessa& r) { return r.creaPianoSaldatura(false); }},
        {"report_PCF.pdf", [](reportCommessa& r) { return r.creaPianoControlliFabbricazione(false); }},
        {"report_prelav.pdf", [](reportCommessa& r) { return r.creaPrelavorazioni(false); }},
    };
    // Each text as two parts, joined by the line ends of a case.
    using prova::Scrittura;
    const auto stampa = [&](const Scrittura& scrivi) {
        commessa->setNome(scrivi("Ampliamento capannone", "lotto 2"));
        commessa->setCommittente(scrivi("Acciaierie", "Lombarde S.p.A."));
        m->setNome(scrivi("Trave", "TR1"));
        m->setSpecificheComponente(scrivi("SC-1", "rev. B"));
        a->setNome(scrivi("P1", "piatto"));
        b->setNome(scrivi("P2", "anima"));
        g->setNome(scrivi("G1", "testa"));
        std::map<std::string, std::vector<std::string>> righe;
        for (const auto& [nome, genera] : documenti) {
            reportCommessa r(commessa.get());
            EXPECT_TRUE(genera(r)) << nome;
            for (const prova::RigaPdf& riga : prova::righePdf(prova::parolePdf(valido(nome))))
                righe[nome].push_back(riga.testo);
        }
        return righe;
    };
    const auto suUnaRiga = stampa(prova::scrittaSuUnaRiga);
    // The conditions keep their two lines.
    for (const char* nome : {"report_DichConf.pdf", "report_DichPrest.pdf"}) {
        const std::vector<std::string>& righe = suUnaRiga.at(nome);
        const auto uso = std::find(righe.begin(), righe.end(), "Uso interno.");
        ASSERT_NE(uso, righe.end()) << nome;
        ASSERT_NE(uso + 1, righe.end()) << nome;
        EXPECT_EQ(uso[1], "Montaggio in opera.") << nome;
    }
    for (const auto& [caso, scrivi] : prova::scrittureSuPiuRighe()) {
        SCOPED_TRACE(caso);
        const auto digitate = stampa(scrivi);
        for (const auto& [nome, righe] : suUnaRiga) EXPECT_EQ(digitate.at(nome), righe) << nome;
    }
}

// A declaration of performance longer than a page goes on in a frame on the
// next page; its closing statement, place, date, name and signature stay
// together on the page where it ends, and no rule runs through its text.
TEST_F(DocumentiCETest, UnaDichiarazioneDiPrestazioneLungaProsegueIncorniciataConLaFirmaInFondo) {
    core.setImpostazione("usaDataFirmaDC", "1");
    firma(jpeg("logo_300x150.jpg"));
    std::string lunghe;
    for (int k = 0; k < 260; ++k) lunghe += "condizione" + std::to_string(k) + " ";
    marca("1", "Trave")->setCondizioniUtilizzo(lunghe + "FINE");
    marca("2", "Colonna");
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaDichiarazionePrestazione());
    const std::string p = valido("report_DichPrest.pdf");
    ASSERT_EQ(prova::paginePdf(p).size(), 3u);
    const auto parole = prova::paroleImpaginate(p);
    const prova::DisegnoPdf disegno = prova::disegnoPdf(p);
    EXPECT_TRUE(prova::paroleAttraversate(parole, disegno).empty()) << prova::paroleAttraversate(parole, disegno)[0];
    EXPECT_TRUE(prova::paroleSovrapposte(parole).empty());
    EXPECT_TRUE(prova::copertiDaImmagini(parole, disegno).empty());
    // Every page framed: the frame's bottom edge, and no text below it.
    for (int pagina = 1; pagina <= 3; ++pagina) {
        SCOPED_TRACE(pagina);
        EXPECT_TRUE(std::any_of(disegno.linee.begin(), disegno.linee.end(), [&](const prova::SegmentoPdf& s) {
            return s.pagina == pagina && s.y1 == 40 && s.y2 == 40 && std::fabs(s.x2 - s.x1) > 500;
        }));
    }
    for (const auto& parola : parole) EXPECT_GT(parola.basso(), 40) << parola.testo;
    // The first declaration ends on page 2 with its signature.
    std::vector<int> firmate;
    for (const auto& parola : parole)
        if (parola.testo == "Firmato") firmate.push_back(parola.pagina);
    EXPECT_EQ(firmate, (std::vector<int>{2, 3}));
    EXPECT_EQ(prova::trovaParola(parole, "FINE").pagina, 2);
    ASSERT_EQ(disegno.immagini.size(), 2u);
    EXPECT_EQ(disegno.immagini[0].pagina, 2);
    EXPECT_EQ(disegno.immagini[1].pagina, 3);
}

// Two declarations of conformity share a page only when both fit whole; a
// longer one stands alone, and one longer than a page keeps its date, name
// and signature with the end of its text.
TEST_F(DocumentiCETest, DichiarazioniDiConformitaInsiemeSoloSeCiStannoIntere) {
    core.setImpostazione("usaDataFirmaDC", "1");
    core.setImpostazione("nomeLegaleRappresentante", "Mario Bianchi");
    firma(jpeg("logo_300x150.jpg"));
    std::string sei, lunghe;
    for (int k = 0; k < 60; ++k) sei += "uso" + std::to_string(k) + " ";
    for (int k = 0; k < 400; ++k) lunghe += "condizione" + std::to_string(k) + " ";
    const std::string condizioni[] = {"", "", sei, "", "", lunghe + "FINE", ""};
    for (int i = 0; i < 7; ++i)
        marca(std::to_string(i + 1), "Trave" + std::to_string(i + 1))->setCondizioniUtilizzo(condizioni[i]);
    reportCommessa r(commessa.get());
    ASSERT_TRUE(r.creaDichiarazioneConformita());
    const std::string p = valido("report_DichConf.pdf");
    const auto parole = prova::paroleImpaginate(p);
    const prova::DisegnoPdf disegno = prova::disegnoPdf(p);
    EXPECT_TRUE(prova::paroleAttraversate(parole, disegno).empty());
    EXPECT_TRUE(prova::paroleSovrapposte(parole).empty());
    EXPECT_TRUE(prova::copertiDaImmagini(parole, disegno).empty());
    std::vector<int> inizi, etichette, firme;
    for (const auto& parola : parole) {
        if (parola.testo == "sottoscritto") inizi.push_back(parola.pagina);
        if (parola.testo == traduci("MCE_FIRMA_LEG_RAPPR").substr(0, 5)) etichette.push_back(parola.pagina);
    }
    for (const auto& immagine : disegno.immagini)
        if (immagine.larghezza == 80) firme.push_back(immagine.pagina);
    // 1 and 2 together; 3 (some lines more) alone, as 4 would not fit after
    // it; 4 and 5; 6 over three pages, signed on the last with its end, and
    // 7 after it.
    EXPECT_EQ(inizi, (std::vector<int>{1, 1, 2, 3, 3, 4, 6}));
    EXPECT_EQ(etichette, (std::vector<int>{1, 1, 2, 3, 3, 6, 6}));
    EXPECT_EQ(firme, etichette);
    EXPECT_EQ(prova::trovaParola(parole, "FINE").pagina, 6);
}

// Whatever length of the conditions of use pushes a declaration's end to
// the foot of a page, its date, name and signature stay on the page where
// its text ends: the conditions' last line in the declaration of
// conformity, the closing statement in that of performance.
TEST_F(DocumentiCETest, LaFirmaRestaSullaPaginaDoveFinisceLaDichiarazione) {
    core.setImpostazione("usaDataFirmaDC", "1");
    firma(jpeg("logo_300x150.jpg"));
    Marca* m = marca("1", "Trave");
    struct Generatore {
        const char* file;
        std::function<bool(reportCommessa&)> genera;
        std::string ultima;  // the declaration's last word before the date
    };
    const std::string chiusura = traduci("MCE_SI_RILASCIA_IN_BASE_REG_305");
    const Generatore generatori[] = {
        {"report_DichConf.pdf", [](reportCommessa& r) { return r.creaDichiarazioneConformita(); }, "FINE"},
        {"report_DichPrest.pdf", [](reportCommessa& r) { return r.creaDichiarazionePrestazione(); },
         chiusura.substr(chiusura.rfind(' ') + 1)},
    };
    for (const Generatore& g : generatori) {
        std::set<int> pagine;
        for (int parole = 0; parole <= 420; parole += 12) {
            SCOPED_TRACE(std::string(g.file) + " " + std::to_string(parole));
            std::string condizioni;
            for (int k = 0; k < parole; ++k) condizioni += "uso" + std::to_string(k) + " ";
            m->setCondizioniUtilizzo(condizioni + "FINE");
            reportCommessa r(commessa.get());
            ASSERT_TRUE(g.genera(r));
            const std::string p = valido(g.file);
            const auto lette = prova::paroleImpaginate(p);
            const prova::DisegnoPdf disegno = prova::disegnoPdf(p);
            std::vector<int> firme;
            for (const auto& immagine : disegno.immagini)
                if (immagine.larghezza == 80 && immagine.altezza == 40) firme.push_back(immagine.pagina);
            const int fine = prova::trovaParola(lette, g.ultima).pagina;
            pagine.insert(fine);
            EXPECT_EQ(firme, std::vector<int>{fine});
            EXPECT_EQ(prova::trovaParola(lette, traduci("CF_DATA").substr(0, 5)).pagina, fine);
            EXPECT_TRUE(prova::paroleAttraversate(lette, disegno).empty());
            EXPECT_TRUE(prova::paroleSovrapposte(lette).empty());
        }
        EXPECT_GE(pagine.size(), 2u) << g.file << ": the lengths reach a second page";
    }
}

// A declaration of performance whose end comes to a page's foot: for
// every length around it, of its conditions of use or, without them, of
// its production line, the closing statement, place and date, signer and
// signature share their page with at least the last line of what it
// declares, never alone under the line that names the declaration. Some
// length brings that last line to the top of a page of its own: the one
// that would have left the closing block alone.
TEST_F(DocumentiCETest, LaChiusuraDellaDichiarazioneDiPrestazioneNonStaMaiSola) {
    core.setImpostazione("usaDataFirmaDC", "1");
    firma(jpeg("logo_300x150.jpg"));
    Marca* m = marca("1", "Trave");
    giunto(m, 2);
    const std::string chiusura = traduci("MCE_PRESTAZIONE_PR");
    const std::string primaDellaChiusura = chiusura.substr(0, chiusura.find(' '));
    struct Caso {
        const char* nome;
        bool condizioni;          // the conditions of use grow; else the mark's component text
        std::vector<int> parole;  // the lengths tried, in words: the end a few lines above the
                                  // first page's foot, at it, and over it
        std::string ultima;       // the last word declared
    };
    const Caso casi[] = {
        {"conditions of use", true, {110, 125, 140, 150, 160, 175, 220, 300}, "FINE"},
        {"production line", false, {130, 145, 160, 170, 180, 200, 300, 380}, "EXC2."},
    };
    for (const Caso& c : casi) {
        bool inCima = false;
        std::set<int> pagine;
        for (const int n : c.parole) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(n));
            m->setCondizioniUtilizzo(c.condizioni ? parole(n) + "FINE" : "");
            m->setSpecificheComponente(c.condizioni ? "SC-1" : parole(n, "sc"));
            reportCommessa r(commessa.get());
            ASSERT_TRUE(r.creaDichiarazionePrestazione());
            const std::string p = valido("report_DichPrest.pdf");
            const auto lette = prova::paroleImpaginate(p);
            const prova::DisegnoPdf disegno = prova::disegnoPdf(p);
            const std::vector<prova::RigaPdf> righe = prova::righePdf(lette);
            const auto ultima = std::find_if(righe.begin(), righe.end(), [&](const prova::RigaPdf& r) {
                return r.parole.back().testo == c.ultima;
            });
            const auto chiude = std::find_if(righe.begin(), righe.end(), [&](const prova::RigaPdf& r) {
                return r.parole.front().testo == primaDellaChiusura;
            });
            ASSERT_NE(ultima, righe.end());
            ASSERT_NE(chiude, righe.end());
            pagine.insert(chiude->pagina);
            // The closing block on the page of the last line declared, right under it.
            EXPECT_EQ(chiude->pagina, ultima->pagina);
            EXPECT_GT(ultima->basso, chiude->basso);
            EXPECT_EQ(prova::trovaParola(lette, traduci("CF_DATA").substr(0, 5)).pagina, ultima->pagina);
            EXPECT_EQ(prova::trovaParola(lette, "Firmato").pagina, ultima->pagina);
            ASSERT_EQ(disegno.immagini.size(), 1u);
            EXPECT_EQ(disegno.immagini[0].pagina, ultima->pagina);
            // A page after the first begins with the declaration's name, then
            // what it declares.
            if (ultima->pagina > 1) {
                const auto inizio = std::find_if(righe.begin(), righe.end(), [&](const prova::RigaPdf& r) {
                    return r.pagina == ultima->pagina;
                });
                EXPECT_EQ(inizio->testo, traduci("N.") + " M2014_3_1 " + traduci("SEGUE"));
                ASSERT_NE(inizio + 1, righe.end());
                EXPECT_NE((inizio + 1)->parole.front().testo, primaDellaChiusura);
                if (inizio + 1 == ultima) inCima = true;
            }
            EXPECT_TRUE(prova::paroleAttraversate(lette, disegno).empty());
            EXPECT_TRUE(prova::paroleSovrapposte(lette).empty());
            EXPECT_TRUE(prova::copertiDaImmagini(lette, disegno).empty());
        }
        EXPECT_GE(pagine.size(), 2u) << c.nome << ": the lengths reach a second page";
        EXPECT_TRUE(inCima) << c.nome << ": no length brings the last line declared to the top of a page";
    }
}

// ---- The declaration's kind by the planned end date ----

TEST_F(DocumentiCETest, TipoDiDichiarazioneDallaDataDiFinePrevista) {
    const std::pair<const char*, const char*> casi[] = {
        {"", "dichConf"},
        {"30/06/2013", "dichConf"},
        {"01/07/2013", "dichPrest"},
        {"31/12/2012", "dichConf"},
        {"15/03/2020", "dichPrest"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.first);
        commessa->setDataFinePrevista(*c.first ? stringaInData(c.first) : -1);
        EXPECT_EQ(reportCommessa::tipoDichiarazione(*commessa), c.second);
    }
    // Any time of the first of July counts as that day, none of the 30th of June.
    std::tm primoLuglio{};
    primoLuglio.tm_year = 113;
    primoLuglio.tm_mon = 6;
    primoLuglio.tm_mday = 1;
    primoLuglio.tm_isdst = -1;
    const std::time_t mezzanotte = std::mktime(&primoLuglio);
    commessa->setDataFinePrevista(mezzanotte + 23 * 3600 + 59 * 60);
    EXPECT_EQ(reportCommessa::tipoDichiarazione(*commessa), std::string("dichPrest"));
    commessa->setDataFinePrevista(mezzanotte);
    EXPECT_EQ(reportCommessa::tipoDichiarazione(*commessa), std::string("dichPrest"));
    commessa->setDataFinePrevista(mezzanotte - 1);
    EXPECT_EQ(reportCommessa::tipoDichiarazione(*commessa), std::string("dichConf"));
}

}  // namespace
