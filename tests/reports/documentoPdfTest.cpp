// The page writer: pages, headers, line flow, splitting, texts, images and
// saving, read back from the written files with poppler-utils and qpdf.

#include "reports/documentoPdf.h"

#include "reports/tabellaPdf.h"

#include "core/gestoreMessaggi.h"
#include "platform/os/Sistema.h"
#include "support/ConNucleoFile.h"
#include "support/LetturaPdf.h"

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace {

using Righe = std::vector<std::string>;

class DocumentoPdfTest : public prova::ConNucleoFile {
protected:
    std::string fixture(const std::string& nome) const {
        return prova::cartellaFixture() + "/immagini/" + nome;
    }
    std::string percorso(const std::string& nome) const { return tmp.sotto(nome); }

    // A started writer with the given header and three header lines.
    std::unique_ptr<documentoPdf> nuovo(bool orizzontale, int tipo, const std::string& logo = "",
                                        const std::string& logoProgramma = "") {
        auto d = std::make_unique<documentoPdf>(orizzontale);
        d->impostaIntestazione(tipo, logo, logoProgramma,
                               {"Riassunto commessa", "Carpenteria Rossi", "COMMESSA nr. 12"},
                               {"MOD_RIA_COM", "Rev. 1.1", "del 05/09/2011"});
        d->impostaPiePagina("Stampato con Ferrolan");
        d->inizia();
        return d;
    }

    // Saves and checks the file with qpdf.
    std::string salva(documentoPdf& d, const std::string& nome) {
        const std::string p = percorso(nome);
        d.salva(p);
        std::string rapporto;
        EXPECT_TRUE(prova::pdfValido(p, &rapporto)) << rapporto;
        return p;
    }
};

// ---- Pages and line flow ----

TEST_F(DocumentoPdfTest, PrimaRigaDelCorpoSecondoLIntestazione) {
    struct Caso {
        bool orizzontale;
        int tipo;
        int altezzaIntestazione;
        float primaRiga;
    };
    const Caso casi[] = {
        {false, 1, 100, 723.89f},
        {true, 2, 130, 447.276f},
        {false, 0, 30, 793.89f},
        {false, 7, 30, 793.89f},  // an unknown type keeps the height and draws nothing
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        auto d = nuovo(c.orizzontale, c.tipo);
        EXPECT_EQ(d->altezzaIntestazione, c.altezzaIntestazione);
        EXPECT_NEAR(d->y, c.primaRiga, 0.001);
        EXPECT_FLOAT_EQ(d->x, d->margineSinistro);
        EXPECT_FLOAT_EQ(d->larghezzaPagina, c.orizzontale ? 841.89f : 595.276f);
        EXPECT_FLOAT_EQ(d->altezzaPagina, c.orizzontale ? 595.276f : 841.89f);
    }
}

// A step from above the limit moves down a line; from the foot of the page
// it waits there, and the next page is started by what is written next, at
// its top. (A step used to start the page at once, so a document whose last
// line ended a page had a page of header and footer alone after it.)
TEST_F(DocumentoPdfTest, UnPassoSiFaSopraIlLimiteAltrimentiNuovaPagina) {
    auto d = nuovo(false, 1);
    HPDF_Page prima = d->pagina;
    d->y = 92.5f;
    d->nuovaRiga();
    EXPECT_FLOAT_EQ(d->y, 74.5f);
    EXPECT_EQ(d->pagina, prima);
    EXPECT_FALSE(d->paginaPiena);

    // From the foot the step waits there, on the same page: a document
    // that ends so has one page.
    const auto alPiede = [this] {
        auto n = nuovo(false, 1);
        n->y = 92;
        n->nuovaRiga();
        return n;
    };
    auto finito = alPiede();
    EXPECT_TRUE(finito->paginaPiena);
    EXPECT_FLOAT_EQ(finito->y, 92);
    EXPECT_EQ(prova::paginePdf(salva(*finito, "fine.pdf")).size(), 1u);

    // What is written next starts the page. A page begun by the flow has its
    // first line 18 points above the document's first line: no step is
    // taken on it.
    d = alPiede();
    prima = d->pagina;
    d->scrivi("Dopo");
    EXPECT_NE(d->pagina, prima);
    EXPECT_FALSE(d->paginaPiena);
    EXPECT_NEAR(d->y, 741.89, 0.001);
    const std::string p = salva(*d, "passo.pdf");
    EXPECT_EQ(prova::paginePdf(p).size(), 2u);
    EXPECT_EQ(prova::trovaParola(prova::parolePdf(p), "Dopo").pagina, 2);
}

TEST_F(DocumentoPdfTest, DimensioniDellePagine) {
    struct Caso {
        bool orizzontale;
        bool a3;
        double larghezza, altezza;
    };
    const Caso casi[] = {
        {false, false, 595.276, 841.89},
        {true, false, 841.89, 595.276},
        {true, true, 1190.552, 841.89},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.larghezza);
        auto d = std::make_unique<documentoPdf>(c.orizzontale);
        if (c.a3) {
            d->larghezzaPagina = 1190.552f;
            d->altezzaPagina = 841.89f;
        }
        d->impostaIntestazione(2, "", "", {"Piano di saldatura"}, {"MOD_PS_COM"});
        d->inizia();
        d->nuovaPagina();
        const auto pagine = prova::paginePdf(salva(*d, "pagine.pdf"));
        ASSERT_EQ(pagine.size(), 2u);
        for (const prova::PaginaPdf& p : pagine) {
            EXPECT_NEAR(p.larghezza, c.larghezza, 0.01);
            EXPECT_NEAR(p.altezza, c.altezza, 0.01);
        }
    }
}

// ---- Headers and footer ----

TEST_F(DocumentoPdfTest, SoloLIntestazioneDeiModuliMostraCodiceRevisioneEData) {
    struct Caso {
        bool orizzontale;
        int tipo;
        bool righe, codici, piede;
    };
    const Caso casi[] = {
        {false, 1, true, false, true},
        {true, 2, true, true, true},
        {false, 0, false, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        auto d = nuovo(c.orizzontale, c.tipo);
        d->scrivi("Corpo");
        d->nuovaPagina();
        const auto pagine = prova::testoPagine(salva(*d, "intestazione.pdf"));
        ASSERT_EQ(pagine.size(), 2u);
        for (const std::string& testo : pagine) {
            EXPECT_EQ(testo.find("Riassunto commessa") != std::string::npos, c.righe);
            EXPECT_EQ(testo.find("Carpenteria Rossi") != std::string::npos, c.righe);
            EXPECT_EQ(testo.find("COMMESSA nr. 12") != std::string::npos, c.righe);
            EXPECT_EQ(testo.find("MOD_RIA_COM") != std::string::npos, c.codici);
            EXPECT_EQ(testo.find("Rev. 1.1") != std::string::npos, c.codici);
            EXPECT_EQ(testo.find("del 05/09/2011") != std::string::npos, c.codici);
            EXPECT_EQ(testo.find("Stampato con Ferrolan") != std::string::npos, c.piede);
        }
    }
}

// The portrait header's lines run from the right of the company logo to
// 5 points before the program logo (or the rule): the room is measured from
// where they start. The first line wraps onto a second rather than losing
// its end, smaller when two lines at 16 points are not enough, and is cut
// only past that; the landscape form header writes its lines whole.
TEST_F(DocumentoPdfTest, LeRigheDellIntestazioneVerticaleNonPassanoLoghiERegola) {
    const double W = 595.276;
    struct Caso {
        std::string prima;
        std::string logoProgramma;
        std::vector<std::string> lette;  // words that must be there ("" none)
        std::string tagliata;            // a word that must not be ("" none)
        bool divisa;
    };
    const std::string lunga = "Commessa nr. " + std::string(90, 'x') + " CODA";
    const Caso casi[] = {
        {"WPS n. WPS-135-BW-FW-S355J2-t10-40-PA-PB-PF-R3 del 20/01/2020", "logo_100x70.jpg",
         {"WPS-135-BW-FW-S355J2-t10-40-PA-PB-PF-R3", "del", "20/01/2020"}, "", true},
        {"WPQR n. WPQR-2019-135-BW-P-FW-S355J2-t10-40-ML-T del 12/01/2020", "",
         {"WPQR-2019-135-BW-P-FW-S355J2-t10-40-ML-T", "12/01/2020"}, "", true},
        {"Titolo breve", "logo_100x70.jpg", {"Titolo", "breve"}, "", false},
        {"WPS n. " + std::string(120, 'M') + " del 20/01/2020", "logo_100x70.jpg", {"WPS"},
         "20/01/2020", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.prima);
        auto d = std::make_unique<documentoPdf>(false);
        d->margineSinistro = 40;
        d->margineDestro = 40;
        d->impostaIntestazione(1, fixture("logo_300x150.jpg"),
                               c.logoProgramma.empty() ? "" : fixture(c.logoProgramma),
                               {c.prima, "Carpenteria Rossi", lunga}, {});
        d->inizia();
        const std::string p = salva(*d, "intestazione.pdf");
        const auto parole = prova::paroleImpaginate(p);
        for (const std::string& parola : c.lette) EXPECT_EQ(prova::trovaParola(parole, parola).pagina, 1) << parola;
        if (!c.tagliata.empty()) {
            EXPECT_EQ(prova::trovaParola(parole, c.tagliata).pagina, 0);
        }
        EXPECT_EQ(prova::trovaParola(parole, "CODA").pagina, 0) << "the third line is cut";
        // Nothing past the program logo's left edge (or the rule), nothing on a logo.
        const double fine = W - 40 - (c.logoProgramma.empty() ? 0 : 38) - 5;
        EXPECT_TRUE(prova::paroleOltre(parole, fine, 0.01).empty()) << prova::paroleOltre(parole, fine, 0.01)[0];
        const prova::DisegnoPdf disegno = prova::disegnoPdf(p);
        EXPECT_TRUE(prova::copertiDaImmagini(parole, disegno).empty());
        EXPECT_TRUE(prova::paroleAttraversate(parole, disegno).empty());
        EXPECT_TRUE(prova::paroleSovrapposte(parole).empty());
        // The first line's words on one line, or on two, above the second line.
        const auto inizio = prova::trovaParola(parole, c.lette.front());
        const auto fineRiga = prova::trovaParola(parole, c.lette.back());
        const auto societa = prova::trovaParola(parole, "Carpenteria");
        EXPECT_GT(fineRiga.basso(), societa.alto());
        EXPECT_EQ(inizio.riga == fineRiga.riga, !c.divisa || c.lette.size() == 1);
        if (c.divisa && c.lette.size() > 1) {
            EXPECT_LT(fineRiga.alto(), inizio.basso());
        }
    }
    // The form header writes the same first line whole.
    const std::string titolo = "Titolo " + std::string(25, 'M') + " FINE";
    auto d = std::make_unique<documentoPdf>(true);
    d->impostaIntestazione(2, "", "", {titolo}, {});
    d->inizia();
    EXPECT_NE(prova::testoPdf(salva(*d, "orizzontale.pdf")).find("FINE"), std::string::npos);
}

// The form header's lines stop 5 points before the column of the form code:
// a long job line is set smaller (not below 7 points) and, past that, cut
// with an ellipsis and the warning that names the header.
TEST_F(DocumentoPdfTest, LeRigheDellIntestazioneDeiModuliSiFermanoPrimaDelCodice) {
    const double W = 1190.552, destra = W - 35;
    std::string parole175;
    for (int k = 0; parole175.size() < 175; ++k) parole175 += "Capannone" + std::to_string(k) + " ";
    parole175 += "FINE";
    const std::string lunga700 = parole175 + " " + std::string(520, 'x') + " CODA";
    for (const std::string& nome : {parole175, lunga700}) {
        SCOPED_TRACE(nome.size());
        messaggi.svuota();
        auto d = std::make_unique<documentoPdf>(true);
        d->larghezzaPagina = static_cast<float>(W);
        d->altezzaPagina = 841.89f;
        d->margineSinistro = 35;
        d->margineDestro = 35;
        d->impostaIntestazione(2, fixture("logo_300x150.jpg"), "",
                               {"Piano di saldatura", "Carpenteria Rossi", "Commessa nr. " + nome},
                               {"MOD_PS_COM", "Rev. 1.1", "del 05/09/2011"});
        d->inizia();
        d->nuovaPagina();
        const std::string p = salva(*d, "modulo.pdf");
        const auto parole = prova::paroleImpaginate(p);
        const prova::DisegnoPdf disegno = prova::disegnoPdf(p);
        EXPECT_TRUE(prova::paroleAttraversate(parole, disegno).empty());
        EXPECT_TRUE(prova::paroleSovrapposte(parole).empty());
        for (const prova::ParolaPdf& w : parole) {
            if (w.basso() > 841.89 - 95 && w.xMin < destra - 150) {
                EXPECT_LT(w.xMax, destra - 150 - 4.9) << w.testo;
            }
        }
        for (const prova::TestoDisegnatoPdf& t : disegno.testi) {
            if (t.y > 841.89 - 95) {
                EXPECT_GE(t.dimensione, 6.99) << t.testo;
            }
        }
        const bool tagliata = nome.size() > 300;
        EXPECT_EQ(prova::trovaParola(parole, "FINE").pagina, 1);
        EXPECT_EQ(prova::trovaParola(parole, "CODA").pagina, 0);
        EXPECT_EQ(prova::testoPdf(p).find("\x85") != std::string::npos, tagliata);
        ASSERT_EQ(messaggi.numeroMessaggi(), tagliata ? 1u : 0u);
        if (tagliata) {
            EXPECT_NE(messaggi.getTesto(0).find("\n" + traduci("TAGLIO_INTESTAZIONE") + ": \"x"), std::string::npos)
                << messaggi.getTesto(0);
        }
    }
}

// What a header or a centred line loses to fit is never lost in silence:
// the written file brings one warning for the whole document, each cut
// named once however many pages repeat it; nothing cut, no warning.
TEST_F(DocumentoPdfTest, UnTaglioNonPassaMaiInSilenzio) {
    const std::string lungo = "Commessa " + std::string(120, 'M') + " FINE";
    for (const bool taglio : {false, true}) {
        SCOPED_TRACE(taglio);
        messaggi.svuota();
        auto d = std::make_unique<documentoPdf>(false);
        d->impostaIntestazione(1, "", "", {"Riassunto", "Carpenteria Rossi", taglio ? lungo : "Commessa 12"}, {});
        d->inizia();
        for (int k = 0; k < 2; ++k) d->nuovaPagina();  // three pages, three headers
        d->impostaDimensioneCarattere(12);
        if (taglio)
            d->testoInRettangolo(std::string(1000, 'W') + "CODA", 100, 500, 105, 510);
        else
            d->scriviCentrato("Centrata");
        ASSERT_TRUE(messaggi.numeroMessaggi() == 0);  // not before the file is written
        salva(*d, "tagli.pdf");
        if (!taglio) {
            EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
            continue;
        }
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
        EXPECT_EQ(messaggi.getTitolo(0), traduci("Attenzione"));
        const std::string testo = messaggi.getTesto(0);
        EXPECT_EQ(testo.rfind(traduci("TESTI_TAGLIATI") + "\n", 0), 0u) << testo;
        const std::size_t intestazione = testo.find("\n" + traduci("TAGLIO_INTESTAZIONE") + ": \"");
        ASSERT_NE(intestazione, std::string::npos) << testo;
        EXPECT_NE(testo.find("M FINE\"", intestazione), std::string::npos) << testo;
        EXPECT_EQ(testo.find(traduci("TAGLIO_INTESTAZIONE"), intestazione + 2), std::string::npos);
        // The rectangle's text was cut on page 3; a long part is quoted from
        // its start, with its length.
        const std::size_t pagina = testo.find("\n" + traduci("TAGLIO_PAGINA") + " 3: \"W");
        ASSERT_NE(pagina, std::string::npos) << testo;
        EXPECT_NE(testo.find("\x85\" (", pagina), std::string::npos) << testo;
        EXPECT_NE(testo.find(" " + traduci("CARATTERI") + ")", pagina), std::string::npos) << testo;
    }
}

// A document that cuts many texts lists the first ten and counts the rest.
TEST_F(DocumentoPdfTest, UnAvvisoElencaDieciTagliEContaGliAltri) {
    auto d = nuovo(false, 1);
    for (int k = 0; k < 14; ++k) d->registraTaglio("Etichetta " + std::to_string(k), "parte");
    d->registraTaglio("Etichetta 3", "parte");  // the same cut twice counts once
    salva(*d, "dieci.pdf");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    const std::string testo = messaggi.getTesto(0);
    EXPECT_NE(testo.find("\nEtichetta 9: \"parte\""), std::string::npos);
    EXPECT_EQ(testo.find("Etichetta 10"), std::string::npos);
    EXPECT_NE(testo.find("\n" + traduci("ALTRI_TAGLI") + " 4"), std::string::npos) << testo;
}

TEST_F(DocumentoPdfTest, IlTestoDellIntestazioneSegueIlLogo) {
    struct Caso {
        std::string logo;
        int larghezzaLogo;
    };
    const Caso casi[] = {
        {"logo_300x150.jpg", 120},
        {"logo_100x70.jpg", 85},  // whole points: 6000 / 70
        {"manca.jpg", 0},
    };
    for (int tipo : {1, 2}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.logo + " tipo " + std::to_string(tipo));
            auto d = std::make_unique<documentoPdf>(tipo == 2);
            d->margineSinistro = 40;
            d->margineDestro = 40;
            d->impostaIntestazione(tipo, fixture(c.logo), "", {"Titolo"}, {});
            d->inizia();
            EXPECT_EQ(d->larghezzaLogo, c.larghezzaLogo);
            const auto parole = prova::parolePdf(salva(*d, "logo.pdf"));
            const prova::ParolaPdf titolo = prova::trovaParola(parole, "Titolo");
            ASSERT_EQ(titolo.pagina, 1);
            EXPECT_NEAR(titolo.xMin, 40 + c.larghezzaLogo + 10, 0.01);
        }
        EXPECT_EQ(messaggi.numeroMessaggi(), 0u);  // a missing logo is left out in silence
    }
}

TEST_F(DocumentoPdfTest, OgniImmagineECaricataUnaVoltaPerDocumento) {
    const std::string logoProgramma = prova::cartellaEseguibile() + "/dati/logo_programma.jpg";
    auto d = nuovo(false, 1, fixture("logo_300x150.jpg"), logoProgramma);
    std::string foto = fixture("foto_400x300.jpg");
    float altezza = 0;
    for (int i = 0; i < 4; ++i) {
        d->nuovaPagina();
        d->immagine(foto, 100, altezza, 100, d->margineSinistro, d->y, {});
    }
    const auto immagini = prova::immaginiPdf(salva(*d, "logo.pdf"));
    // Five pages, each with both logos, four of them with the photo.
    EXPECT_EQ(immagini.size(), 5u * 2 + 4);
    std::set<int> oggetti;
    for (const prova::ImmaginePdf& i : immagini) {
        oggetti.insert(i.oggetto);
        EXPECT_EQ(i.codifica, "jpeg");
    }
    EXPECT_EQ(oggetti.size(), 3u);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(DocumentoPdfTest, UnImmagineInutilizzabileELasciataFuoriConUnSoloAvviso) {
    const std::string cartella = percorso("immagini");
    mkdir(cartella.c_str(), 0755);
    const std::string png = cartella + "/logo.jpg";
    prova::scriviFile(png, prova::leggiFile(fixture("logo.png")));
    const std::string vuoto = cartella + "/vuoto.jpg";
    prova::scriviFile(vuoto, "");
    const std::string testo = cartella + "/testo.jpg";
    prova::scriviFile(testo, "non sono un'immagine");
    const std::string comeCartella = cartella + "/cartella.jpg";
    mkdir(comeCartella.c_str(), 0755);

    for (const std::string& logo : {png, vuoto, testo, comeCartella}) {
        SCOPED_TRACE(logo);
        messaggi.svuota();
        auto d = nuovo(false, 1, logo, logo);
        d->nuovaPagina();
        d->nuovaPagina();
        std::string immagine = logo;
        float altezza = 1, larghezza = 200;
        d->immagine(immagine, 100, altezza, 200, d->margineSinistro, 500, {"didascalia"});
        EXPECT_EQ(altezza, 0);
        d->dimensioniImmagineFile(altezza, 100, larghezza, logo);
        EXPECT_EQ(altezza, 0);
        EXPECT_EQ(larghezza, 200);
        d->scrivi("Il documento si scrive lo stesso");

        const std::string p = percorso("senza_logo.pdf");
        ASSERT_NO_THROW(d->salva(p));
        EXPECT_TRUE(prova::pdfValido(p));
        EXPECT_TRUE(prova::immaginiPdf(p).empty());
        EXPECT_NE(prova::testoPdf(p).find("Il documento si scrive lo stesso"), std::string::npos);
        const prova::ParolaPdf titolo = prova::trovaParola(prova::parolePdf(p), "Riassunto");
        EXPECT_NEAR(titolo.xMin, 60 + 10, 0.01);

        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
        EXPECT_EQ(messaggi.getTitolo(0), traduci("Attenzione"));
        EXPECT_NE(messaggi.getTesto(0).find(logo), std::string::npos);
        EXPECT_NE(messaggi.getTesto(0).find(traduci("IMMAGINE_NON_VALIDA")), std::string::npos);
        EXPECT_NE(traduci("IMMAGINE_NON_VALIDA"), "IMMAGINE_NON_VALIDA");
    }
}

TEST_F(DocumentoPdfTest, LeImmaginiInstallateSonoJpegUtilizzabili) {
    for (const char* nome : {"/img/non_disp.jpg", "/dati/logo_programma.jpg"}) {
        SCOPED_TRACE(nome);
        documentoPdf d(false);
        d.inizia();
        EXPECT_NE(d.caricaImmagine(prova::cartellaEseguibile() + nome), nullptr);
    }
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

// ---- Images ----

TEST_F(DocumentoPdfTest, DimensioniDiUnImmagine) {
    struct Caso {
        float larghezza, altezzaMax;
        float altezzaAttesa, larghezzaAttesa;
    };
    const Caso casi[] = {
        {400, 150, 150, 200},
        {400, 300, 300, 400},
        {200, 300, 150, 200},
    };
    documentoPdf d(false);
    d.inizia();
    for (const Caso& c : casi) {
        float altezza = -1, larghezza = c.larghezza;
        d.dimensioniImmagineFile(altezza, c.altezzaMax, larghezza, fixture("foto_400x300.jpg"));
        EXPECT_FLOAT_EQ(altezza, c.altezzaAttesa);
        EXPECT_FLOAT_EQ(larghezza, c.larghezzaAttesa);
    }
    float altezza = -1, larghezza = 321;
    d.dimensioniImmagineFile(altezza, 100, larghezza, fixture("manca.jpg"));
    EXPECT_EQ(altezza, 0);
    EXPECT_EQ(larghezza, 321);
}

TEST_F(DocumentoPdfTest, UnImmagineCheNonStaNellaPaginaNeIniziaUnAltra) {
    auto d = nuovo(false, 1);
    d->spostaDestra(20);
    std::string foto = fixture("foto_400x300.jpg");
    float altezza = 0;
    d->immagine(foto, 300, altezza, 200, 100, 200, {"Prima", "Seconda"});
    EXPECT_FLOAT_EQ(altezza, 150);
    EXPECT_EQ(foto, fixture("foto_400x300.jpg"));
    EXPECT_NEAR(d->y, 841.89 - 100 - 150, 0.001);
    EXPECT_FLOAT_EQ(d->x, d->margineSinistro);
    EXPECT_EQ(d->rientro, 0);
    d->scrivi("Sotto");

    const std::string p = salva(*d, "immagine.pdf");
    const auto immagini = prova::immaginiPdf(p);
    ASSERT_EQ(immagini.size(), 1u);
    EXPECT_EQ(immagini[0].pagina, 2);
    const auto parole = prova::parolePdf(p);
    const prova::ParolaPdf prima = prova::trovaParola(parole, "Prima");
    EXPECT_EQ(prima.pagina, 2);
    EXPECT_NEAR(prima.xMin, 100 + 200 + 18, 0.01);
    EXPECT_EQ(prova::trovaParola(parole, "Sotto").pagina, 2);
}

TEST_F(DocumentoPdfTest, UnImmagineMancanteLasciaIlPostoAlSegnaposto) {
    auto d = nuovo(false, 1);
    std::string manca = percorso("manca.jpg");
    float altezza = 5;
    d->immagine(manca, 100, altezza, 200, 60, 600, {});
    EXPECT_EQ(altezza, 0);  // no placeholder in this program folder either
    EXPECT_EQ(manca, percorso("manca.jpg"));
    EXPECT_FLOAT_EQ(d->y, 600);
    EXPECT_FLOAT_EQ(d->x, d->margineSinistro);

    const std::string segnaposto = core.percorsoProgramma + "/img/non_disp.jpg";
    prova::scriviFile(segnaposto, prova::leggiFile(prova::cartellaEseguibile() + "/img/non_disp.jpg"));
    documentoPdf altro(false);
    EXPECT_EQ(altro.immagineNonDisponibile, segnaposto);
    altro.inizia();
    altro.immagine(manca, 100, altezza, 200, 60, 600, {});
    EXPECT_EQ(manca, segnaposto);
    EXPECT_FLOAT_EQ(altezza, 100);
    EXPECT_EQ(prova::immaginiPdf(salva(altro, "segnaposto.pdf")).size(), 1u);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

// ---- Splitting and writing ----

TEST_F(DocumentoPdfTest, DividereUnParagrafoInRighe) {
    auto d = nuovo(false, 0);
    const float larghezzaA4 = d->larghezzaTesto("aaaa");
    const std::string lunga(100, 'x');
    struct Caso {
        std::string nome, testo;
        float larghezza, scostamento;
        Righe attese;
    };
    const Caso casi[] = {
        {"righe forzate vuote saltate", "A\xA7lb\xA7lbB", 400, 0, {"A", "B"}},
        {"solo un a capo", "\xA7lb", 400, 0, {}},
        {"testo vuoto", "", 400, 0, {""}},
        {"a capo ai bordi", "\xA7lbA\xA7lb", 400, 100, {"A"}},
        {"lo spazio che non entra spezza", "aaaa bbbb", larghezzaA4 + 0.5f, 0, {"aaaa", "bbbb"}},
        {"la parola entra solo a riga intera", "Acciaierie Lombarde", 400, 380,
         {"", "Acciaierie Lombarde"}},
        {"nemmeno un byte entra", "abc", 0, 0, {"a", "b", "c"}},
        {"nemmeno un byte, con spazi", "ab cd", 3, 0, {"a", "b", "", "c", "d"}},
        {"nemmeno un byte, riga iniziata", "ab", 3, 1, {"", "a", "b"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(d->dividiInRighe(c.testo, c.larghezza, c.scostamento), c.attese);
    }

    // A word wider than the line is cut where the current line ends, then
    // at every full line; nothing is lost.
    const Righe righe = d->dividiInRighe(lunga, 400, 300);
    ASSERT_GE(righe.size(), 3u);
    EXPECT_EQ(righe[0], std::string(16, 'x'));  // 16 x 6 points fit in 100
    std::string unite;
    for (const std::string& r : righe) {
        EXPECT_LE(d->larghezzaTesto(r), 400);
        unite += r;
    }
    EXPECT_EQ(unite, lunga);
}

// A text typed on several lines (a multi-line box keeps CR LF; older files
// and other programs LF or CR alone) gives the lines typed, each wrapped
// only at the width: a blank line typed on purpose stays, a line end typed
// last adds none, a tab is a blank and no control byte reaches a line. A
// place that holds one line takes the lines joined by blanks; a text cut
// to some lines records as cut exactly what it leaves out.
TEST_F(DocumentoPdfTest, UnTestoScrittoSuPiuRigheDaLeRigheScritte) {
    auto d = nuovo(false, 0);
    struct Caso {
        std::string nome, testo;
        Righe attese;
    };
    const Caso casi[] = {
        {"CR LF", "Uso in ambiente interno.\r\nMontaggio in opera.", {"Uso in ambiente interno.", "Montaggio in opera."}},
        {"LF alone", "Uso in ambiente interno.\nMontaggio in opera.", {"Uso in ambiente interno.", "Montaggio in opera."}},
        {"CR alone", "Uso in ambiente interno.\rMontaggio in opera.", {"Uso in ambiente interno.", "Montaggio in opera."}},
        {"a blank line typed", "Uso.\r\n\r\nMontaggio.", {"Uso.", "", "Montaggio."}},
        {"a blank line of blanks typed", "Uso.\r\n  \r\nMontaggio.", {"Uso.", "  ", "Montaggio."}},
        {"line ends typed last", "Uso.\r\nMontaggio.\r\n\r\n", {"Uso.", "Montaggio."}},
        {"a blank line typed first", "\r\nUso.", {"", "Uso."}},
        {"only line ends", "\r\n\r\n", {""}},
        {"a tab and control bytes", "Uso:\tinterno.\x01\x7F", {"Uso: interno."}},
        {"a line end before a forced break", "Uso.\r\n\xA7lbMontaggio.", {"Uso.", "Montaggio."}},
        {"a line end after a forced break", "Uso.\xA7lb\r\nMontaggio.", {"Uso.", "", "Montaggio."}},
        {"the cell substitutes stay", "a\x1A" "b\x1B" "c", {"a\x1A" "b\x1B" "c"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(d->dividiInRighe(c.testo, 400, 0), c.attese);
    }

    // A typed line too long for the width wraps at its last blank that
    // fits, and the next typed line starts a line of its own.
    const std::string parole = "uno due tre quattro cinque sei sette otto nove dieci";
    const Righe divise = d->dividiInRighe(parole, 150, 0);
    ASSERT_GT(divise.size(), 1u);
    Righe attese = divise;
    attese.push_back("Montaggio.");
    EXPECT_EQ(d->dividiInRighe(parole + "\r\nMontaggio.", 150, 0), attese);

    // A centred line is one line.
    EXPECT_EQ(d->misuraCentrata("Trave\r\nprincipale\tA\r\n").righe, Righe{"Trave principale A"});

    // Cut to two lines: what is left out starts at the third typed line.
    d->tagli.clear();
    const Righe tagliate = d->righeTagliate("Uso.\r\n\r\nMontaggio.\r\nCollaudo finale.", 400, 2);
    ASSERT_EQ(tagliate.size(), 2u);
    EXPECT_EQ(tagliate[0], "Uso.");
    ASSERT_EQ(d->tagli.size(), 1u);
    EXPECT_EQ(d->tagli[0].parte, "Montaggio. Collaudo finale.");
}

TEST_F(DocumentoPdfTest, ScrivereContinuaLaRigaEVaACapoSoloTraLeRighe) {
    auto d = nuovo(false, 0);
    const float L = d->margineSinistro;
    const float y = d->y;

    d->scrivi("\xA7lb");
    EXPECT_FLOAT_EQ(d->x, L);
    EXPECT_FLOAT_EQ(d->y, y);

    d->scrivi("Cliente:");
    d->scrivi(" Bianchi");
    EXPECT_FLOAT_EQ(d->x, L + std::ceil(d->larghezzaTesto("Cliente:")) +
                              std::ceil(d->larghezzaTesto(" Bianchi")));
    EXPECT_FLOAT_EQ(d->y, y);

    d->scrivi("uno\xA7lb" "due\xA7lb" "tre");
    EXPECT_FLOAT_EQ(d->y, y - 2 * 18);
    EXPECT_FLOAT_EQ(d->x, L + std::ceil(d->larghezzaTesto("tre")));
    d->nuovaRiga();
    EXPECT_FLOAT_EQ(d->x, L);

    d->scrivi(12);
    d->scrivi(' ');
    d->scrivi(2.5);
    d->scrivi(' ');
    d->scrivi(0.00001);
    const std::string testo = prova::testoPdf(salva(*d, "scrivi.pdf"));
    EXPECT_NE(testo.find("Cliente: Bianchi"), std::string::npos);
    // Numbers on paper with the decimal comma.
    EXPECT_NE(testo.find("12 2,5 1e-05"), std::string::npos);
}

// A heading never ends a page apart from what it heads: at 12 points a line
// step is 18 and the lowest baseline 74, so a heading with one line after it
// stays from a baseline above 92 and moves to the next page from 92. It
// stays where no page could hold it with its content, and on a page with
// nothing above it, so that no page is left empty.
TEST_F(DocumentoPdfTest, UnTitoloStaSullaPaginaDiCioCheIntitola) {
    struct Caso {
        const char* nome;
        float y;          // the heading's baseline; 0: the first line of the page
        float seguito;    // what it heads, below its last line
        std::size_t pagine;
    };
    const Caso casi[] = {
        {"stays", 93, 18, 1},
        {"moves", 92, 18, 2},
        {"two lines after it", 110, 36, 2},
        {"taller than a page", 300, 1000, 1},
        {"first line of a page", 0, 700, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto d = nuovo(false, 1);
        if (c.y > 0) d->posiziona(d->margineSinistro, c.y);
        const float prima = d->y;
        d->scriviTitolo("Titolo", c.seguito);
        const std::string p = salva(*d, "titolo.pdf");
        const auto pagine = prova::testoPagine(p);
        ASSERT_EQ(pagine.size(), c.pagine);
        EXPECT_NE(pagine.back().find("Titolo"), std::string::npos);
        const prova::ParolaPdf titolo = prova::trovaParola(prova::parolePdf(p), "Titolo");
        EXPECT_NEAR(titolo.basso() + 2.2, c.pagine == 1 ? prima : 741.89, 1.0);
    }
}

// Room between two blocks, and the line steps after a block, never open a
// page by themselves: the steps that fit are taken; on a full page the next
// line, heading, centred line, table, image or drawing starts the next
// page, an empty text starts none, and a document that ends there has none.
// What is drawn from the cursor without a text (a rule, a filled box, a text
// in a box or on a base, a move down) lands where the cursor stands: on the
// page it starts, at its first line, never on the full page at the height
// of its last line.
TEST_F(DocumentoPdfTest, LoSpazioTraDueBlocchiNonApreUnaPagina) {
    // Checks a drawing made from the cursor's line: the page it must be on,
    // and the baseline the cursor stood on there.
    using Verifica = std::function<void(const std::string& pdf, int pagina, double riga)>;
    struct Seguito {
        const char* nome;
        std::function<void(documentoPdf&)> scrivi;
        Verifica verifica;  // none: what follows is text, checked by "Dopo"
    };
    // A word drawn once, on that page, its baseline `sotto` points below the line.
    const auto parolaSotto = [](const char* testo, double sotto) -> Verifica {
        return [testo, sotto](const std::string& pdf, int pagina, double riga) {
            const prova::ParolaPdf parola = prova::trovaParola(prova::parolePdf(pdf), testo);
            EXPECT_EQ(parola.pagina, pagina) << testo;
            EXPECT_NEAR(parola.basso() + 2.2, riga - sotto, 1.0) << testo;
        };
    };
    const std::vector<Seguito> seguiti = {
        {"nothing", [](documentoPdf&) {}, nullptr},
        {"an empty text", [](documentoPdf& d) { d.scrivi(""); }, nullptr},
        {"a line", [](documentoPdf& d) { d.scrivi("Dopo"); }, nullptr},
        {"a new line", [](documentoPdf& d) {
             d.nuovaRiga();
             d.scrivi("Dopo");
         }, nullptr},
        {"a heading", [](documentoPdf& d) { d.scriviTitolo("Dopo", d.passoRiga()); }, nullptr},
        {"a centred line", [](documentoPdf& d) { d.scriviCentrato("Dopo"); }, nullptr},
        {"a table", [](documentoPdf& d) {
             auto t = d.creaTabella();
             t->impostaColonne({100}, {"Dopo"});
             t->disegna();
         }, nullptr},
        {"an image", [this](documentoPdf& d) {
             std::string immagine = fixture("logo_300x150.jpg");
             float altezza = 0;
             d.immagine(immagine, 20, altezza, 40, d.margineSinistro, d.y, {});
             d.scrivi("Dopo");
         }, nullptr},
        {"a rule", [](documentoPdf& d) {
             d.linea(0, 0, 0, d.margineSinistro, d.y - 4, d.margineSinistro + 200, d.y - 4);
             d.scrivi("Dopo");
         },
         [](const std::string& pdf, int pagina, double riga) {
             std::vector<prova::SegmentoPdf> regole;
             for (const prova::SegmentoPdf& s : prova::disegnoPdf(pdf).linee)
                 if (std::fabs(std::fabs(s.x2 - s.x1) - 200) < 0.01) regole.push_back(s);
             ASSERT_EQ(regole.size(), 1u);
             EXPECT_EQ(regole[0].pagina, pagina);
             EXPECT_NEAR(regole[0].y1, riga - 4, 0.01);
             EXPECT_NEAR(regole[0].y2, riga - 4, 0.01);
         }},
        {"a filled box", [](documentoPdf& d) {
             d.rettangoloPieno(0, 0, 0, 0.5f, 0.5f, 0.5f, d.margineSinistro, d.y - 20, 200, 10);
             d.scrivi("Dopo");
         },
         [](const std::string& pdf, int pagina, double riga) {
             std::vector<prova::RiempimentoPdf> scatole;
             for (const prova::RiempimentoPdf& r : prova::disegnoPdf(pdf).riempimenti)
                 if (std::fabs(r.rosso - 0.5) < 0.01) scatole.push_back(r);
             ASSERT_EQ(scatole.size(), 1u);
             EXPECT_EQ(scatole[0].pagina, pagina);
             EXPECT_NEAR(scatole[0].y, riga - 20, 0.01);
         }},
        {"a text in a box", [](documentoPdf& d) {
             const int L = static_cast<int>(d.margineSinistro), alto = static_cast<int>(d.y) - 10;
             d.testoInRettangolo("Riquadro", L, alto, L + 200, alto - 20);
             d.scrivi("Dopo");
         },
         [](const std::string& pdf, int pagina, double riga) {
             // Hanging from the box's top, a whole point below the line's 10.
             const prova::ParolaPdf parola = prova::trovaParola(prova::parolePdf(pdf), "Riquadro");
             EXPECT_EQ(parola.pagina, pagina);
             EXPECT_LE(parola.alto(), riga - 10 + 0.5);
             EXPECT_GE(parola.basso(), riga - 10 - 20);
         }},
        {"a text on a base", [](documentoPdf& d) {
             d.testoCentratoSu("Centrato", d.margineSinistro, d.margineSinistro + 200, d.y - 20);
             d.scrivi("Dopo");
         },
         parolaSotto("Centrato", 20)},
        {"a move down", [](documentoPdf& d) {
             d.spostaGiu(30);
             d.scrivi("Dopo");
         },
         parolaSotto("Dopo", 30)},
    };
    const std::pair<const char*, std::function<void(documentoPdf&)>> spazi[] = {
        {"room", [](documentoPdf& d) { d.distacco(2); }},
        {"line steps", [](documentoPdf& d) {
             d.nuovaRiga();
             d.nuovaRiga();
         }},
    };
    for (const auto& [spazio, lascia] : spazi) {
        for (const float y : {200.0f, 80.0f}) {
            for (const Seguito& seguito : seguiti) {
                const std::string nome = seguito.nome;
                SCOPED_TRACE(nome + " after " + spazio + " from " + std::to_string(y));
                auto d = nuovo(false, 1);
                d->posiziona(d->margineSinistro, y);
                d->scrivi("Prima");
                lascia(*d);
                const bool piena = y - 2 * d->passoRiga() <= d->basePiuBassa();
                EXPECT_EQ(d->paginaPiena, piena);
                EXPECT_FLOAT_EQ(d->y, piena ? y : y - 2 * d->passoRiga());
                // The line the next text stands on: the first of a page the
                // flow starts, or the one the steps reached.
                const double riga = piena ? 741.89 : y - 2 * d->passoRiga();
                seguito.scrivi(*d);
                const bool scritto = nome != "nothing" && nome != "an empty text";
                const bool altra = piena && scritto;
                const std::string p = salva(*d, "distacco.pdf");
                EXPECT_EQ(prova::paginePdf(p).size(), altra ? 2u : 1u);
                const prova::ParolaPdf dopo = prova::trovaParola(prova::parolePdf(p), "Dopo");
                if (scritto) {
                    EXPECT_EQ(dopo.pagina, altra ? 2 : 1);
                }
                for (const prova::RiquadroPdf& r : prova::disegnoPdf(p).immagini) EXPECT_EQ(r.pagina, altra ? 2 : 1);
                if (seguito.verifica) seguito.verifica(p, altra ? 2 : 1, riga);
            }
        }
    }
}

// Two texts side by side: each wraps in its own half, the pair is kept on
// one page, and the cursor ends at the start of the lower one's last line.
TEST_F(DocumentoPdfTest, DueTestiAffiancatiNonSiSovrappongono) {
    const std::string sinistra = "Preparazione dei lembi: V 60\xB0, spalla 1,5 mm, luce 2 mm; molatura al rovescio";
    const std::string destra = "Diametro ugello: 16 mm";
    for (const float y0 : {400.0f, 90.0f}) {
        SCOPED_TRACE(y0);
        auto d = nuovo(false, 1);
        d->impostaDimensioneCarattere(12);
        d->posiziona(d->margineSinistro, y0);
        const float meta = d->larghezzaPagina / 2;
        const std::size_t righe = d->dividiInRighe(sinistra, meta - 10 - d->margineSinistro, 0).size();
        ASSERT_GE(righe, 2u);
        d->scriviAffiancati(sinistra, destra, meta);
        const float base = y0 == 400 ? y0 : 741.89f;  // at the foot the pair moves on whole
        EXPECT_NEAR(d->y, base - static_cast<float>(righe - 1) * 18, 0.001);
        EXPECT_FLOAT_EQ(d->x, d->margineSinistro);
        const std::string p = salva(*d, "affiancati.pdf");
        const auto parole = prova::paroleImpaginate(p);
        EXPECT_TRUE(prova::paroleSovrapposte(parole).empty());
        EXPECT_EQ(prova::paginePdf(p).size(), y0 == 400 ? 1u : 2u);
        for (const prova::ParolaPdf& parola : parole) {
            const bool aDestra = destra.find(parola.testo) != std::string::npos && parola.xMin > meta - 0.5;
            if (aDestra) EXPECT_NEAR(parola.basso() + 2.2, base, 1.0) << parola.testo;
            else EXPECT_LE(parola.xMax, meta - 10 + 0.5) << parola.testo;
        }
        EXPECT_NEAR(prova::trovaParola(parole, "Diametro").xMin, meta, 0.01);
    }
}

TEST_F(DocumentoPdfTest, ITestiWindows1252EsconoComeSono) {
    auto d = nuovo(false, 1);
    d->scrivi("Cliente: Societ\xE0 Acciai");
    d->nuovaRiga();
    d->scrivi("Penali: \x80 1.500 per ritardo");
    d->nuovaRiga();
    d->scriviCentrato("Perch\xE9 \xAB qualit\xE0 \xBB");
    const std::string testo = prova::testoPdf(salva(*d, "testi.pdf"));
    EXPECT_NE(testo.find("Cliente: Societ\xE0 Acciai\n"), std::string::npos);
    EXPECT_NE(testo.find("Penali: \x80 1.500 per ritardo\n"), std::string::npos);
    EXPECT_NE(testo.find("Perch\xE9 \xAB qualit\xE0 \xBB"), std::string::npos);
}

TEST_F(DocumentoPdfTest, AdattaCaratereNonScendeSottoUnPunto) {
    auto d = nuovo(false, 0);
    EXPECT_EQ(d->adattaCarattere("Breve", 200), 12);
    EXPECT_EQ(d->adattaCarattere(std::string(400, 'W'), 5), 1);
    EXPECT_FLOAT_EQ(HPDF_Page_GetCurrentFontSize(d->pagina), 12);

    // Too wide even at 1 point: cut to the rectangle, and the file saves.
    d->testoInRettangolo(std::string(400, 'W') + "CODA", 100, 500, 105, 510);
    d->scriviCentrato("Centrato");
    EXPECT_FLOAT_EQ(HPDF_Page_GetCurrentFontSize(d->pagina), 12);
    const std::string testo = prova::testoPdf(salva(*d, "adatta.pdf"));
    EXPECT_EQ(testo.find("CODA"), std::string::npos);
    EXPECT_NE(testo.find("Centrato"), std::string::npos);
}

// A centred line is set smaller to fit, never below 6 points: beyond that
// it goes on over further centred lines at 6 points, whole, clear of one
// another and of the line after them, on the next page when this one is
// full; the measure the declarations lay out by says the same.
TEST_F(DocumentoPdfTest, UnaRigaCentrataNonScendeSottoISeiPuntiEVaACapo) {
    auto d = nuovo(false, 0);
    d->impostaDimensioneCarattere(12);
    const std::string lunga = "Codice " + std::string(40, 'W') + " " + std::string(300, 'x') + " CODA";
    const documentoPdf::Centrata misura = d->misuraCentrata(lunga);
    EXPECT_EQ(misura.dimensione, documentoPdf::DIMENSIONE_MINIMA);
    ASSERT_GE(misura.righe.size(), 3u);
    EXPECT_EQ(misura.discesa,
              documentoPdf::PASSO_CENTRATE_MINIME * static_cast<int>(misura.righe.size() - 1));
    EXPECT_EQ(d->misuraCentrata("Breve").righe.size(), 1u);
    EXPECT_EQ(d->misuraCentrata("Breve").dimensione, 12);
    const float prima = d->y;
    d->scriviCentrato(lunga);
    EXPECT_FLOAT_EQ(d->y, prima - static_cast<float>(misura.discesa) - d->passoRiga());
    EXPECT_FLOAT_EQ(HPDF_Page_GetCurrentFontSize(d->pagina), 12);
    d->scendiSottoCentrate();
    d->scrivi("Dopo");
    // Near the foot of the page the wrapped lines go on to the next.
    d->posiziona(d->margineSinistro, d->basePiuBassa() + 10);
    d->scriviCentrato(lunga);
    const std::string percorso = salva(*d, "centrata.pdf");
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);  // nothing cut
    const auto parole = prova::paroleImpaginate(percorso);
    EXPECT_TRUE(prova::paroleSovrapposte(parole).empty());
    std::vector<int> code;
    for (const prova::ParolaPdf& p : parole)
        if (p.testo == "CODA") code.push_back(p.pagina);
    EXPECT_EQ(code, (std::vector<int>{1, 2}));
    for (const prova::TestoDisegnatoPdf& t : prova::disegnoPdf(percorso).testi)
        EXPECT_GE(t.dimensione, documentoPdf::DIMENSIONE_MINIMA - 0.01) << t.testo;
}

TEST_F(DocumentoPdfTest, MisureDiServizio) {
    auto d = nuovo(false, 0);
    d->y = 155;
    EXPECT_FALSE(d->spazioSufficiente(100));
    d->y = 155.5f;
    EXPECT_TRUE(d->spazioSufficiente(100));

    d->impostaDimensioneCarattere(10);
    EXPECT_FLOAT_EQ(d->larghezzaCasella("$c"), 14);
    EXPECT_FLOAT_EQ(d->larghezzaCasella("$cx"), 14);
    EXPECT_TRUE(std::isnan(d->larghezzaCasella("x")));

    const std::string spazi = d->spaziEquivalenti("Saldatore");
    EXPECT_GE(d->larghezzaTesto(spazi), d->larghezzaTesto("Saldatore"));
    EXPECT_LT(d->larghezzaTesto(spazi.substr(1)), d->larghezzaTesto("Saldatore"));
    EXPECT_EQ(d->spaziEquivalenti(""), "");
}

TEST_F(DocumentoPdfTest, TestoAllineatoADestraEColoriDelTratto) {
    auto d = nuovo(false, 0);
    d->spostaDestra(20);
    d->scriviAllineatoDestra("Importo", 500);
    EXPECT_FLOAT_EQ(d->rientro, 20);
    d->nuovaRiga();
    d->scriviAMargineDestro("Totale");
    EXPECT_FLOAT_EQ(d->rientro, 20);

    HPDF_RGBColor colore;
    d->rettangoloPieno(0.2f, 0.3f, 0.4f, 0.9f, 0.9f, 0.9f, 100, 100, 50, 20);
    colore = HPDF_Page_GetRGBStroke(d->pagina);
    EXPECT_NEAR(colore.r, 0.2, 1e-6);
    EXPECT_NEAR(colore.b, 0.4, 1e-6);
    d->linea(1, 0, 0, 100, 90, 200, 90);
    colore = HPDF_Page_GetRGBStroke(d->pagina);
    EXPECT_NEAR(colore.r, 0.2, 1e-6);
    EXPECT_NEAR(colore.g, 0.3, 1e-6);

    const auto parole = prova::parolePdf(salva(*d, "destra.pdf"));
    EXPECT_NEAR(prova::trovaParola(parole, "Importo").xMax, 499, 1);
    EXPECT_NEAR(prova::trovaParola(parole, "Totale").xMax, 595.276 - 60, 1);
}

// Centred lines on baselines of their own leave the cursor where it was, and
// a fitted text takes the largest size from its top size down at which it
// holds its lines, or is cut at the smallest with the rest recorded.
TEST_F(DocumentoPdfTest, TestiCentratiSuUnaBaseEAdattatiAlleRighe) {
    auto d = nuovo(false, 0);
    d->scrivi("Prima ");
    d->testoCentratoSu("Centro", 100, 300, 500);
    d->scrivi("Dopo");
    const auto una = [](int) { return std::size_t{1}; };
    const auto due = [](int) { return std::size_t{2}; };
    const std::string frase = "Capannone industriale per stoccaggio e logistica";
    d->impostaDimensioneCarattere(10);
    const float larghezza = d->larghezzaTesto(frase) * 0.55f;  // two lines at 10 points
    EXPECT_EQ(d->adattaTesto(frase, larghezza, 10, 6, due).dimensione, 10);
    EXPECT_EQ(d->adattaTesto(frase, larghezza, 10, 6, due).righe.size(), 2u);
    EXPECT_EQ(d->adattaTesto(frase, larghezza * 2, 10, 6, una).dimensione, 10);
    EXPECT_EQ(d->adattaTesto(frase, larghezza * 1.5f, 10, 6, una).dimensione, 8);
    EXPECT_TRUE(d->tagli.empty());
    const auto tagliato = d->adattaTesto(frase, larghezza * 0.5f, 10, 6, una);
    EXPECT_EQ(tagliato.dimensione, 6);
    ASSERT_EQ(tagliato.righe.size(), 1u);
    EXPECT_EQ(tagliato.righe[0].back(), '\x85');
    ASSERT_EQ(d->tagli.size(), 1u);
    // What is cut is the text from where the line stops.
    const std::string tenuto = tagliato.righe[0].substr(0, tagliato.righe[0].size() - 1);
    EXPECT_EQ(tenuto + " " + d->tagli[0].parte, frase);
    EXPECT_FLOAT_EQ(HPDF_Page_GetCurrentFontSize(d->pagina), 10);

    const auto parole = prova::parolePdf(salva(*d, "centrati.pdf"));
    const auto prima = prova::trovaParola(parole, "Prima");
    const auto dopo = prova::trovaParola(parole, "Dopo");
    EXPECT_NEAR(dopo.basso(), prima.basso(), 0.01);
    EXPECT_GT(dopo.xMin, prima.xMax);
    EXPECT_LT(dopo.xMin, prima.xMax + 6);
    const auto centro = prova::trovaParola(parole, "Centro");
    EXPECT_NEAR((centro.xMin + centro.xMax) / 2, 200, 0.5);
}

// A text ending at x after a label on the same line; a centred line hangs
// in its rectangle below the cursor, and what follows it clears it.
TEST_F(DocumentoPdfTest, DopoUnaEtichettaEDopoUnaRigaCentrata) {
    auto d = nuovo(false, 0);
    const float yEtichetta = d->y;
    d->scrivi("Luogo e data");
    d->scriviAllineatoDestra("Brescia, 03/02/2014", 500);
    d->nuovaRiga();
    const float yCentrata = d->y;
    d->scriviCentrato("Titolo centrato");
    EXPECT_FLOAT_EQ(d->y, yCentrata - 18);
    d->scendiSottoCentrate();
    d->scrivi("Riga dopo");
    d->nuovaRiga();
    d->spostaDestra(12);
    d->scriviCentrato("Altro titolo");
    d->scendiSottoCentrate();
    d->scrivi("Rientrata");
    d->nuovaRiga();
    const float lontano = d->y;
    d->scendiSottoCentrate();
    EXPECT_FLOAT_EQ(d->y, lontano) << "the centred line is well above";
    const auto parole = prova::parolePdf(salva(*d, "righe.pdf"));
    const auto etichetta = prova::trovaParola(parole, "Luogo");
    const auto data = prova::trovaParola(parole, "03/02/2014");
    EXPECT_NEAR(data.xMax, 499, 1);
    EXPECT_NEAR(data.basso(), etichetta.basso(), 0.5);
    // The letters of a line reach that far below its baseline.
    const double sottoLaBase = yEtichetta - etichetta.basso();
    // The library hangs the centred line from the rectangle's top (the
    // cursor's y in whole points) by the font's height above its baseline.
    const auto titolo = prova::trovaParola(parole, "Titolo");
    EXPECT_NEAR(titolo.basso(), std::floor(yCentrata) - 0.931 * 12 - sottoLaBase, 0.01);
    EXPECT_LT(titolo.alto(), etichetta.basso());
    EXPECT_NEAR((titolo.xMin + prova::trovaParola(parole, "centrato").xMax) / 2, 595.276 / 2, 1);
    // The next line starts at the margin, its letters 3 points clear of the title's.
    const auto riga = prova::trovaParola(parole, "Riga");
    EXPECT_NEAR(riga.xMin, 60, 0.5);
    EXPECT_LE(riga.alto(), titolo.basso() - 3 + 0.01);
    EXPECT_GT(riga.alto(), titolo.basso() - 4);
    EXPECT_NEAR(prova::trovaParola(parole, "Rientrata").xMin, 72, 0.5);
    EXPECT_TRUE(prova::paroleSovrapposte(prova::paroleImpaginate(percorso("righe.pdf"))).empty());
}

// ---- Saving ----

TEST_F(DocumentoPdfTest, UnSalvataggioFallitoLanciaELasciaIlFilePrecedente) {
    const std::string esistente = percorso("report.pdf");
    prova::scriviFile(esistente, "vecchio");
    ASSERT_TRUE(os::impostaSolaLettura(esistente, true));
    const std::string mancante = percorso("manca/report.pdf");
    for (const std::string& p : {esistente, mancante}) {
        SCOPED_TRACE(p);
        auto d = nuovo(false, 1);
        d->scrivi("nuovo");
        EXPECT_THROW(d->salva(p), erroreDocumentoPdf);
        EXPECT_EQ(d->documento, nullptr);
        EXPECT_EQ(d->percorso, p);
    }
    EXPECT_EQ(prova::leggiFile(esistente), "vecchio");
    EXPECT_FALSE(prova::esiste(mancante));

    ASSERT_TRUE(os::impostaSolaLettura(esistente, false));
    auto d = nuovo(false, 1);
    d->scrivi("nuovo");
    salva(*d, "report.pdf");
    EXPECT_NE(prova::testoPdf(esistente).find("nuovo"), std::string::npos);
}

}  // namespace
