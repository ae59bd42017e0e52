// The table writer: row heights, page breaks with the header repeated, check
// boxes and pieces, joined cells, rows taller than a page, read back from the
// written files.

#include "reports/tabellaPdf.h"

#include "reports/documentoPdf.h"

#include "core/gestoreMessaggi.h"
#include "support/ConNucleoFile.h"
#include "support/LetturaPdf.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <regex>

namespace {

using Righe = std::vector<std::string>;

class TabellaPdfTest : public prova::ConNucleoFile {
protected:
    void SetUp() override {
        ConNucleoFile::SetUp();
        nuovoDocumento();
    }

    // A started portrait writer with the page header.
    void nuovoDocumento() {
        d = std::make_unique<documentoPdf>(false);
        d->impostaIntestazione(1, "", "", {"Piano"}, {});
        d->impostaPiePagina("Stampato con Ferrolan");
        d->inizia();
    }

    // Draws, saves, checks the file with qpdf.
    std::string salva(const std::string& nome) {
        const std::string p = tmp.sotto(nome);
        d->salva(p);
        std::string rapporto;
        EXPECT_TRUE(prova::pdfValido(p, &rapporto)) << rapporto;
        return p;
    }

    std::unique_ptr<documentoPdf> d;
};

TEST_F(TabellaPdfTest, AltezzaDiUnaRiga) {
    struct Caso {
        int dimensione;
        Righe celle;
        float altezza;
    };
    const Caso casi[] = {
        {8, {"uno"}, 14},
        {8, {"uno\xA7lb" "due"}, 24},
        {8, {"uno", "uno\xA7lb" "due"}, 24},
        {12, {"uno"}, 18},
        {12, {""}, 18},
        {12, {"\xA7lb"}, 18},                     // no lines, still one line high
        {12, {"a\xA7lb\xA7lb" "b"}, 32},          // the empty line between is dropped
        {12, {"a", "b", "c\xA7lb" "d\xA7lb" "e"}, 18},  // a cell past the columns counts for nothing
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.celle.back());
        d->impostaDimensioneCarattere(c.dimensione);
        auto t = d->creaTabella();
        t->impostaColonne({100, 100}, {"A", "B"});
        t->aggiungiRiga(c.celle, {});
        EXPECT_FLOAT_EQ(t->altezzaRiga(0), c.altezza);
    }
}

TEST_F(TabellaPdfTest, UnaRigaCheNonStaIniziaUnaPaginaConLIntestazione) {
    // At 12 points the header row and each row are 18 high, the table's top
    // lies 14 above the cursor: below the header row the cursor is y0 - 4,
    // and a row fits while y0 - 4 > 18 + 55. A table whose first row does not
    // fit starts on the next page whole: its header row (or top rule) is not
    // left behind at the foot of the page.
    struct Caso {
        bool intestazione;
        float y0;
        std::size_t pagine;
        float yFinale;
    };
    const float cima = 841.89f - 100;
    const Caso casi[] = {
        {true, 77.5f, 1, 77.5f - 4 - 18},
        {true, 77, 2, cima - 18 - 18},
        {false, 59.5f, 1, 59.5f + 14 - 18},
        {false, 59, 2, cima - 18},  // the top rule, not the header row, opens the page
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.y0);
        nuovoDocumento();
        auto t = d->creaTabella();
        t->impostaColonne({100, 200}, {"Numero", "Giunto"});
        t->mostraIntestazione(c.intestazione);
        t->aggiungiRiga({"1", "G1_M1"}, {'l', 'l'});
        d->posiziona(d->margineSinistro, c.y0);
        t->disegna();
        EXPECT_NEAR(d->y, c.yFinale, 0.001);
        EXPECT_FLOAT_EQ(d->x, d->margineSinistro);
        const std::string p = salva("tabella.pdf");
        const auto pagine = prova::testoPagine(p);
        ASSERT_EQ(pagine.size(), c.pagine);
        EXPECT_EQ(pagine.back().find("Giunto") != std::string::npos, c.intestazione);
        EXPECT_NE(pagine.back().find("G1_M1"), std::string::npos);
        // Nothing of the table on the page it left: no caption, no rule
        // above the footer's.
        for (std::size_t i = 0; i + 1 < pagine.size(); ++i) EXPECT_EQ(pagine[i].find("Giunto"), std::string::npos);
        for (const prova::SegmentoPdf& s : prova::disegnoPdf(p).linee)
            EXPECT_FALSE(s.pagina < static_cast<int>(c.pagine) && s.y1 > 51 && s.y1 < 700) << s.y1;
    }
}

// At 8 points a row is 14 high, a line step 14 and the lowest baseline 82.
// A heading keeps the start of the table it heads (a line step, the header
// row and the first row) on its page: from a baseline of 96 or less it goes
// to the next page with them. A table keeps with its last row what the
// report keeps with it: the signature table after a line step, which needs
// the last row's bottom above 96.
TEST_F(TabellaPdfTest, UnTitoloEUnaFirmaRestanoConLaLoroTabella) {
    const auto tabella = [this](const std::vector<std::string>& testi) {
        auto t = d->creaTabella();
        t->impostaColonne({150, 150}, {"Voce", "Note"});
        for (const std::string& testo : testi) t->aggiungiRiga({testo, ""}, {});
        return t;
    };
    struct Titolo {
        float y;
        std::size_t pagina;  // of the heading and of the table
    };
    for (const Titolo c : {Titolo{97, 1}, Titolo{96, 2}}) {
        SCOPED_TRACE(c.y);
        nuovoDocumento();
        d->impostaDimensioneCarattere(8);
        auto t = tabella({"Prima"});
        d->posiziona(d->margineSinistro, c.y);
        d->scriviTitolo("Controlli minimi", t->altezzaInizio());
        d->nuovaRiga();
        t->disegna();
        const auto parole = prova::parolePdf(salva("titolo.pdf"));
        EXPECT_EQ(prova::trovaParola(parole, "Controlli").pagina, static_cast<int>(c.pagina));
        EXPECT_EQ(prova::trovaParola(parole, "Prima").pagina, static_cast<int>(c.pagina));
    }
    // The check-list's last row ends at 74 where it stands: with the
    // signature kept, that row goes on to the next page beside it.
    for (const bool tieni : {false, true}) {
        SCOPED_TRACE(tieni);
        nuovoDocumento();
        d->impostaDimensioneCarattere(8);
        auto lista = tabella({"Uno", "Due", "Tre"});
        auto firma = d->creaTabella();
        firma->impostaColonne({150, 150}, {"Data", "Firma"});
        firma->aggiungiRiga({"", ""}, {});
        if (tieni) lista->tieniConSeguito(firma->altezzaInizio());
        d->posiziona(d->margineSinistro, 120);
        lista->disegna();
        d->nuovaRiga();
        firma->disegna();
        const auto parole = prova::parolePdf(salva("firma.pdf"));
        EXPECT_EQ(prova::trovaParola(parole, "Due").pagina, 1);
        EXPECT_EQ(prova::trovaParola(parole, "Tre").pagina, tieni ? 2 : 1);
        EXPECT_EQ(prova::trovaParola(parole, "Firma").pagina, 2);
    }
}

// A table of one item names it at the top of every page it goes on to,
// above the repeated header row, a long name on as many lines as it takes;
// the rows still stay clear of the footer, and nothing overlaps. Without a
// name the header row starts the page as before.
TEST_F(TabellaPdfTest, UnaTabellaCheProsegueNominaLaSuaVoce) {
    for (const std::string& nome : {std::string(), std::string("Lamiera S355J2 10 mm (segue)"),
                                   "Lamiera " + std::string(60, 'x') + " " + std::string(60, 'y') + " (segue)"}) {
        SCOPED_TRACE(nome);
        nuovoDocumento();
        d->impostaDimensioneCarattere(8);
        auto t = d->creaTabella();
        t->impostaColonne({150, 150}, {"Lotto", "DDT"});
        for (int r = 1; r <= 120; ++r) t->aggiungiRiga({"L" + std::to_string(r), "riga§lb" "doppia"}, {});
        t->nominaSeguito(nome);
        d->posiziona(d->margineSinistro, 300);
        t->disegna();
        const std::string p = salva("seguito.pdf");
        const auto parole = prova::paroleImpaginate(p);
        EXPECT_TRUE(prova::paroleSovrapposte(parole).empty());
        EXPECT_TRUE(prova::paroleAttraversate(parole, prova::disegnoPdf(p)).empty());
        const auto righe = prova::righePdf(parole);
        std::map<int, std::vector<std::string>> perPagina;
        for (const prova::RigaPdf& r : righe)
            if (r.basso > 50 && r.basso < 841.89 - 75) perPagina[r.pagina].push_back(r.testo);
        ASSERT_GE(perPagina.size(), 3u);
        int seguito = 0;
        for (const auto& [pagina, testi] : perPagina) {
            SCOPED_TRACE(pagina);
            if (pagina == 1) {
                EXPECT_EQ(testi.front(), "Lotto DDT");
                continue;
            }
            std::string inizio;
            std::size_t k = 0;
            for (; k < testi.size() && testi[k] != "Lotto DDT"; ++k) inizio += (inizio.empty() ? "" : " ") + testi[k];
            EXPECT_EQ(inizio, nome);
            ++seguito;
        }
        EXPECT_EQ(prova::trovaParola(parole, "L120").pagina, static_cast<int>(perPagina.size()));
        for (const prova::ParolaPdf& w : parole) {
            if (w.testo.rfind("L", 0) == 0) {
                EXPECT_GT(w.basso(), 55) << w.testo;
            }
        }
    }
}

TEST_F(TabellaPdfTest, UnaTabellaSenzaRigheDisegnaSoloLIntestazione) {
    for (bool intestazione : {true, false}) {
        SCOPED_TRACE(intestazione);
        nuovoDocumento();
        auto t = d->creaTabella();
        t->impostaColonne({100}, {"Titolo"});
        t->mostraIntestazione(intestazione);
        d->posiziona(d->margineSinistro + 30, 500);
        t->disegna();
        // Under the header row at the margin; with the top rule only, the
        // cursor keeps its x and stands on the rule, one line above.
        EXPECT_FLOAT_EQ(d->y, intestazione ? 500 + 14 - 18 : 500 + 14);
        EXPECT_FLOAT_EQ(d->x, d->margineSinistro + (intestazione ? 0 : 30));
        EXPECT_EQ(prova::testoPdf(salva("vuota.pdf")).find("Titolo") != std::string::npos,
                  intestazione);
    }
}

TEST_F(TabellaPdfTest, CaselleEPezziDiUnaRiga) {
    auto t = d->creaTabella();
    t->impostaColonne({100, 100, 100}, {"Esito", "Casella", "Importo"});
    t->aggiungiRiga({"$cx\xA7" "Fatto", "$c", "$5 prezzo"}, {'l', 'c', 'r'});
    d->posiziona(60, 600);
    t->disegna();  // top edge 614, header row to 596, first baseline 581
    const std::string p = salva("caselle.pdf");

    const std::string pdf = prova::leggiFile(p);
    EXPECT_NE(pdf.find("62 581 12 12 re"), std::string::npos);   // crossed box, 2 in from the edge
    EXPECT_NE(pdf.find("62 581 m\n74 593 l"), std::string::npos); // one of its diagonals
    EXPECT_NE(pdf.find("202 581 12 12 re"), std::string::npos);  // empty box, centred
    const std::string testo = prova::testoPdf(p);
    EXPECT_EQ(testo.find("$c"), std::string::npos);
    EXPECT_NE(testo.find("$5"), std::string::npos);  // a "$" piece that is no box is text

    const auto parole = prova::parolePdf(p);
    // The piece after a box starts s + 4 (rounded up) to the right of it.
    const prova::ParolaPdf fatto = prova::trovaParola(parole, "Fatto");
    EXPECT_NEAR(fatto.xMin, 62 + 16, 0.01);
    EXPECT_GT(fatto.alto(), 581);
    EXPECT_LT(fatto.alto(), 596);
    // Right alignment ends the text 2 points before the cell's right edge.
    EXPECT_NEAR(prova::trovaParola(parole, "prezzo").xMax, 360 - 2, 0.01);
}

TEST_F(TabellaPdfTest, UnaCellaUnitaOccupaLeSueColonne) {
    const std::string testo = "Testo oltre cento punti";
    ASSERT_GT(d->larghezzaTesto(testo), 96);
    ASSERT_LT(d->larghezzaTesto(testo), 196);
    auto t = d->creaTabella();
    t->impostaColonneUnite({100, 100, 100}, {"Unita", "nascosta", "Terza"}, {false, true, false});
    t->aggiungiRigaUnita({testo, "ignorata", "c"}, {'l', 'l', 'l'}, {false, true});
    t->aggiungiRiga({testo, "b", "c"}, {'l', 'l', 'l'});
    EXPECT_FLOAT_EQ(t->larghezzaCella(-1, 0), 200);
    EXPECT_FLOAT_EQ(t->larghezzaCella(0, 0), 200);
    EXPECT_FLOAT_EQ(t->larghezzaCella(1, 0), 100);
    EXPECT_FLOAT_EQ(t->larghezzaTotale(), 300);
    EXPECT_FLOAT_EQ(t->altezzaRiga(0), 18);
    EXPECT_FLOAT_EQ(t->altezzaRiga(1), 32);
    d->posiziona(60, 600);
    t->disegna();
    const std::string p = salva("unite.pdf");
    const std::string scritto = prova::testoPdf(p);
    EXPECT_EQ(scritto.find("nascosta"), std::string::npos);
    EXPECT_EQ(scritto.find("ignorata"), std::string::npos);
    EXPECT_NE(scritto.find(testo), std::string::npos);
    // The joined row has no rule between its first two columns; the plain
    // row below it does (row 1 spans y 578 to 546).
    const std::string pdf = prova::leggiFile(p);
    EXPECT_EQ(pdf.find("160 578 m\n160 596 l"), std::string::npos);
    EXPECT_NE(pdf.find("160 546 m\n160 578 l"), std::string::npos);
}

TEST_F(TabellaPdfTest, UnaRigaPiuAltaDiUnaPaginaProsegueSulleSeguenti) {
    std::string lunga;
    for (int i = 1; i <= 80; ++i) lunga += "linea" + std::to_string(i) + "\xA7lb";
    auto t = d->creaTabella();
    t->impostaColonne({60, 200}, {"Num", "Descrizione"});
    t->aggiungiRiga({"1", "prima"}, {});
    t->aggiungiRiga({"2", lunga}, {});
    t->aggiungiRiga({"3", "dopo"}, {});
    ASSERT_GT(t->altezzaRiga(1), 841.89);
    t->disegna();
    EXPECT_GT(d->y, 55);
    d->scrivi("fine");
    const std::string p = salva("alta.pdf");

    const auto pagine = prova::testoPagine(p);
    ASSERT_GE(pagine.size(), 2u);
    for (const std::string& pagina : pagine) EXPECT_NE(pagina.find("Descrizione"), std::string::npos);
    // Every line once, in order, and nothing below the footer rule.
    const auto parole = prova::parolePdf(p);
    int attesa = 1;
    for (const prova::ParolaPdf& parola : parole) {
        if (parola.testo.rfind("linea", 0) == 0) {
            EXPECT_EQ(parola.testo, "linea" + std::to_string(attesa++));
        }
        if (parola.testo != "Stampato" && parola.testo != "con" && parola.testo != "Ferrolan") {
            EXPECT_GT(parola.basso(), 50) << parola.testo << " pagina " << parola.pagina;
        }
    }
    EXPECT_EQ(attesa, 81);
    EXPECT_EQ(prova::trovaParola(parole, "linea1").pagina, 1);  // it starts where it is
    EXPECT_EQ(prova::trovaParola(parole, "dopo").pagina, static_cast<int>(pagine.size()));
}

TEST_F(TabellaPdfTest, UnaColonnaPiuStrettaDiUnCarattereFinisce) {
    auto t = d->creaTabella();
    t->impostaColonne({3, 100}, {"", "B"});
    t->aggiungiRiga({"abc", "x"}, {});
    ASSERT_EQ(t->righeDivise[0].size(), 2u);
    EXPECT_EQ(t->righeDivise[0][0], (Righe{"a", "b", "c"}));
    t->disegna();
    salva("stretta.pdf");
}

TEST_F(TabellaPdfTest, ITestiDelleCelleEsconoComeSono) {
    auto t = d->creaTabella();
    t->impostaColonne({200, 200}, {"Cliente", "Penali"});
    t->aggiungiRiga({"Societ\xE0 Acciai", "\x80 1.500 per ritardo"}, {'l', 'r'});
    t->aggiungiRiga({"solo la prima"}, {});  // the missing cells are empty
    t->disegna();
    const std::string testo = prova::testoPdf(salva("testi.pdf"));
    EXPECT_NE(testo.find("Societ\xE0 Acciai"), std::string::npos);
    EXPECT_NE(testo.find("\x80 1.500 per ritardo"), std::string::npos);
    EXPECT_NE(testo.find("solo la prima"), std::string::npos);
}

// A text from the records prints every byte it holds, the section sign
// and "$c" included; the program's own marks in the same cell still work.
TEST_F(TabellaPdfTest, ITestiDeiRecordSiStampanoComeScrittiAccantoAiSegniDelProgramma) {
    const std::string nota = "vedi \xA7 7.3 della procedura PQ-05; \xA7lb e $c restano testo";
    auto t = d->creaTabella();
    t->impostaColonne({120, 300}, {"Addetto", "Note"});
    t->aggiungiRiga({"\xA7$c\xA7" + tabellaPdf::letterale("Rossi $cx"), tabellaPdf::letterale(nota)}, {});
    t->aggiungiRiga({"", "prima\xA7lb" + tabellaPdf::letterale("dopo \x1A")}, {});
    // A record text that is exactly a box code, alone or as a piece.
    t->aggiungiRiga({tabellaPdf::letterale("$c"), "\xA7" + tabellaPdf::letterale("$cx") + "\xA7"}, {});
    d->posiziona(60, 600);
    t->disegna();  // top edge 614, header row to 596, first baseline 581
    const std::string p = salva("letterale.pdf");

    // The note wraps: its lines read as one text.
    std::string testo;
    for (const char c : prova::testoPdf(p))
        if (c != '\n' || (!testo.empty() && testo.back() != ' ')) testo += c == '\n' ? ' ' : c;
    EXPECT_NE(testo.find(nota), std::string::npos) << testo;
    EXPECT_NE(testo.find("Rossi $cx"), std::string::npos) << testo;
    // The program's box before the name, its break between two lines; a
    // substitute byte the record held prints as '?'.
    EXPECT_NE(prova::leggiFile(p).find("62 581 12 12 re"), std::string::npos);
    const auto parole = prova::parolePdf(p);
    EXPECT_NE(prova::trovaParola(parole, "$c").pagina, 0);
    EXPECT_NE(prova::trovaParola(parole, "$cx").pagina, 0);
    const std::string pdf = prova::leggiFile(p);
    const std::regex casella(" 12 12 re\n");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), casella), std::sregex_iterator()), 1)
        << "the program's box only";
    EXPECT_NEAR(prova::trovaParola(parole, "Rossi").xMin, 62 + 16, 0.01);
    EXPECT_GT(prova::trovaParola(parole, "prima").basso(), prova::trovaParola(parole, "dopo").alto());
    EXPECT_NE(testo.find("dopo ?"), std::string::npos);
    EXPECT_EQ(tabellaPdf::stampabile(tabellaPdf::letterale(nota)), nota);
    // Measured as the signs it prints: the wrap is the same as for the signs.
    d = std::make_unique<documentoPdf>(false);
    d->inizia();
    const std::string segni(40, '\xA7');
    EXPECT_EQ(d->dividiInRighe(tabellaPdf::letterale(segni), 100, 0).size(), d->dividiInRighe(segni, 100, 0).size());
}

// A cell never cuts: the only text a table leaves out is one given to a
// joined column or past the last column, and the writer warns of it once,
// naming the column, when the file is written.
TEST_F(TabellaPdfTest, UnTestoSenzaCellaNonSparisceSenzaAvviso) {
    for (const bool perso : {false, true}) {
        SCOPED_TRACE(perso);
        nuovoDocumento();
        messaggi.svuota();
        auto t = d->creaTabella();
        t->impostaColonne({100, 100, 100}, {"Nome", "Descrizione", "Data"});
        for (int k = 0; k < 60; ++k)  // over two pages: the header is drawn twice
            t->aggiungiRigaUnita({"Trave", perso ? "unita e persa" : "", "01/02/2014"}, {}, {false, true});
        t->aggiungiRiga({"Colonna", "", "", perso ? "oltre l'ultima" : ""}, {});
        t->aggiungiRiga({"Lunga " + std::string(300, 'x')}, {});  // wraps, never cut
        t->disegna();
        salva("perso.pdf");
        if (!perso) {
            EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
            continue;
        }
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
        const std::string testo = messaggi.getTesto(0);
        EXPECT_EQ(testo.rfind(traduci("TESTI_TAGLIATI"), 0), 0u) << testo;
        const std::string tabella = traduci("TAGLIO_TABELLA");
        EXPECT_NE(testo.find(tabella + ", " + traduci("TAGLIO_COLONNA") + " \"Nome\": \"unita e persa\""),
                  std::string::npos)
            << testo;
        EXPECT_NE(testo.find(tabella + ": \"oltre l'ultima\""), std::string::npos) << testo;
        EXPECT_EQ(testo.find("xxx"), std::string::npos);
        EXPECT_EQ(std::count(testo.begin(), testo.end(), '\n'), 2);
    }
}

// The warning quotes a text left out as the user typed it, signs included.
TEST_F(TabellaPdfTest, UnTestoSenzaCellaSiCitaComeScritto) {
    nuovoDocumento();
    messaggi.svuota();
    auto t = d->creaTabella();
    t->impostaColonne({100}, {"Nota"});
    t->aggiungiRiga({"Trave", tabellaPdf::letterale("vedi \xA7 7.3, $c")}, {});
    t->disegna();
    salva("segni.pdf");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    const std::string testo = messaggi.getTesto(0);
    EXPECT_NE(testo.find(traduci("TAGLIO_TABELLA") + ": \"vedi \xA7 7.3, $c\""), std::string::npos) << testo;
}

}  // namespace
