/*
 * Checks a review checklist whose items, grouped in categories, each carry a numeric answer and a
 * note. The tests cover the built-in list and its index limits, the answers the setter accepts,
 * the XML layout written, and which stored items a load takes over. Small builders put together
 * stored markup, which is parsed and handed to caricaXML, and the result is read back through the
 * getters by category and item index. Each test makes its own objects with a null constructor
 * argument, so the tests share nothing but constant strings.
 */
#include "jobs/CommessaRiesame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Differs from UNO_SPAZIO by a single blank before "doc", which is enough to make a lookup fail.
// The accented letter is the single Latin-1 byte E0, so these texts do not depend on the encoding
// of the source file.
const std::string DUE_SPAZI = "identificazione (n. di copie, lingua, ecc.)  doc qualit\xE0";
const std::string UNO_SPAZIO = "identificazione (n. di copie, lingua, ecc.) doc qualit\xE0";
const std::string ENTE = "Ente terzo di ispezione";
const std::string QUALITA_MATERIALI = "qualit\xE0 dei materiali base e di apporto";

// The second argument names the element the parser is to return, so the body must have Riesame as
// its root.
XMLNode leggi(const std::string& corpo) { return XMLNode::parseString(corpo, "Riesame"); }

// A null nota leaves the note element out, while "" writes an empty one; the loading cases depend
// on that difference. Texts are pasted in unescaped, so they must already be valid markup.
std::string voce(const std::string& nome, const std::string& spunta, const char* nota) {
    std::string v = "<voce><nome>" + nome + "</nome><spunta>" + spunta + "</spunta>";
    if (nota != nullptr) v += std::string("<note>") + nota + "</note>";
    return v + "</voce>";
}

// The items in voci are markup already, usually several results of voce() joined together, and go
// in as they are.
std::string categoria(const std::string& chiave, const std::string& voci) {
    return "<categoria><nome>" + chiave + "</nome>" + voci + "</categoria>";
}

TEST(CommessaRiesameTest, DefaultListHasThreeCategoriesOfSixTwelveAndSevenUnansweredItems) {
    CommessaRiesame r(nullptr);
    ASSERT_EQ(r.numeroCategorie(), 3);
    EXPECT_EQ(r.getCategoria(0), "VERIF_CONTR");
    EXPECT_EQ(r.getCategoria(1), "VERIF_TECNICHE");
    EXPECT_EQ(r.getCategoria(2), "VERIF_VARIE");
    EXPECT_EQ(r.numeroVoci(0), 6);
    EXPECT_EQ(r.numeroVoci(1), 12);
    EXPECT_EQ(r.numeroVoci(2), 7);
    EXPECT_EQ(r.getVoce(0, 2), "Idoneit\xE0 strutture, macchinari, attrezzature");
    EXPECT_EQ(r.getVoce(2, 5), DUE_SPAZI);
    EXPECT_EQ(r.getVoce(2, 6), "requisiti particolari diversi");
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < r.numeroVoci(c); ++v) {
            EXPECT_EQ(r.getRisposta(c, v), -1);
            EXPECT_EQ(r.getNota(c, v), "");
        }
    EXPECT_FALSE(r.completo());

    // Out of range: neutral results, nothing stored.
    EXPECT_EQ(r.numeroVoci(3), 0);
    EXPECT_EQ(r.numeroVoci(-1), 0);
    EXPECT_EQ(r.getCategoria(3), "");
    EXPECT_EQ(r.getVoce(0, 6), "");
    EXPECT_EQ(r.getVoce(-1, 0), "");
    EXPECT_EQ(r.getRisposta(1, 12), -1);
    EXPECT_EQ(r.getRisposta(0, -1), -1);
    EXPECT_EQ(r.getNota(3, 0), "");
    EXPECT_FALSE(r.setNota(2, 7, "x"));
    EXPECT_FALSE(r.setRisposta(-1, 0, 0));
    // Both start at 5, so the -1 found afterwards proves that a failed search overwrites its
    // output arguments.
    int c = 5, v = 5;
    EXPECT_FALSE(r.trovaCategoria("verif_contr", c));
    EXPECT_EQ(c, -1);
    EXPECT_FALSE(r.trovaVoce(UNO_SPAZIO, c, v));
    EXPECT_EQ(c, -1);
    EXPECT_EQ(v, -1);
    // The search is given no category and reports where the text was found: item 0 of category 1.
    EXPECT_TRUE(r.trovaVoce(QUALITA_MATERIALI, c, v));
    EXPECT_EQ(c, 1);
    EXPECT_EQ(v, 0);
}

TEST(CommessaRiesameTest, OnlyTheThreeAnswersAreAcceptedAndEveryItemMustBeAnswered) {
    CommessaRiesame r(nullptr);
    const struct {
        int valore;
        bool accettato;
    } casi[] = {{-1, false}, {3, false}, {-2, false}, {0, true}, {1, true}, {2, true}};
    for (const auto& caso : casi) {
        // Puts back a known answer before each case, so a refused value must leave 1 in place:
        // after trying 3 the item still reads 1.
        r.setRisposta(0, 0, 1);
        EXPECT_EQ(r.setRisposta(0, 0, caso.valore), caso.accettato) << caso.valore;
        EXPECT_EQ(r.getRisposta(0, 0), caso.accettato ? caso.valore : 1) << caso.valore;
    }
    // The sum modulo 3 spreads all three valid answers over the items, so a complete review does
    // not depend on which answer was given.
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < r.numeroVoci(c); ++v) ASSERT_TRUE(r.setRisposta(c, v, (c + v) % 3));
    EXPECT_TRUE(r.completo());
    CommessaRiesame unaMancante(nullptr);
    // Leaves out just the last item of the last category, which a check that stops one item early
    // would miss.
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < unaMancante.numeroVoci(c); ++v)
            if (c != 2 || v != 6) unaMancante.setRisposta(c, v, 2);
    EXPECT_FALSE(unaMancante.completo());
}

TEST(CommessaRiesameTest, WrittenReviewReadsBackTheSameAnswersAndNotes) {
    CommessaRiesame r(nullptr);
    r.setRisposta(0, 1, 0);
    // The ampersand and angle brackets are markup characters, so this note survives the round trip
    // only if they are escaped on writing.
    r.setNota(0, 1, "Ente notificato n\xB0 1234 & <altro>");
    r.setRisposta(1, 11, 1);
    // Item 5 gets an answer without a note and item 6 a note without an answer, so each must
    // survive without the other.
    r.setRisposta(2, 5, 2);
    r.setNota(2, 6, "solo nota");
    XMLNode radice = XMLNode::createXMLTopNode("Riesame");
    r.salvaXML(radice);

    // Written layout: categoria (nome, voce (nome, spunta, note)...), no attributes.
    ASSERT_EQ(radice.nChildNode(), 3);
    const XMLNode prima = radice.getChildNode(0);
    EXPECT_EQ(prima.getName(), "categoria");
    // Seven children are the category's nome followed by its six items, so item i is child i + 1
    // and child 2 below is item 1.
    ASSERT_EQ(prima.nChildNode(), 7);
    EXPECT_EQ(prima.getChildNode(0).getText(), "VERIF_CONTR");
    const XMLNode v = prima.getChildNode(2);
    ASSERT_EQ(v.nChildNode(), 3);
    EXPECT_EQ(v.getChildNode(0).getName(), "nome");
    EXPECT_EQ(v.getChildNode(0).getText(), ENTE);
    EXPECT_EQ(v.getChildNode(1).getName(), "spunta");
    EXPECT_EQ(v.getChildNode(1).getText(), "0");
    EXPECT_EQ(v.getChildNode(2).getName(), "note");
    // Unanswered items are written too, with -1 as their spunta.
    EXPECT_EQ(prima.getChildNode(1).getChildNode("spunta").getText(), "-1");

    CommessaRiesame letto(nullptr);
    letto.setRisposta(0, 0, 2);  // whatever it held is replaced
    letto.caricaXML(XMLNode::parseString(radice.createXMLString(), "Riesame"));
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < r.numeroVoci(c); ++i) {
            EXPECT_EQ(letto.getRisposta(c, i), r.getRisposta(c, i)) << c << "," << i;
            EXPECT_EQ(letto.getNota(c, i), r.getNota(c, i)) << c << "," << i;
        }
}

TEST(CommessaRiesameTest, StoredItemsAreMatchedByExactKeyAndText) {
    // Each case gives the stored body, the item to look at and what it must hold after loading. An
    // item is taken over when its category key is known, its text matches exactly, its spunta has
    // text and a note element exists. The number is read from leading digits: " 7x" gives 7 and
    // "si" gives 0.
    const struct {
        const char* caso;
        std::string corpo;
        int categoria, voce;  // the item looked at
        int risposta;
        std::string nota;
    } casi[] = {
        {"a plain answer", categoria("VERIF_CONTR", voce(ENTE, "1", "n")), 0, 1, 1, "n"},
        {"element names in capitals are read",
         "<CATEGORIA><NOME>VERIF_CONTR</NOME><Voce><Nome>" + ENTE +
             "</Nome><SPUNTA>2</SPUNTA><NOTE>x</NOTE></Voce></CATEGORIA>",
         0, 1, 2, "x"},
        {"a key in lower case matches nothing",
         categoria("verif_contr", voce(ENTE, "1", "n")), 0, 1, -1, ""},
        {"an unknown category is skipped with its items",
         categoria("VERIF_ALTRE", voce(ENTE, "1", "n")), 0, 1, -1, ""},
        {"a category without a name is skipped",
         "<categoria>" + voce(ENTE, "1", "n") + "</categoria>", 0, 1, -1, ""},
        {"an item without note is ignored", categoria("VERIF_CONTR", voce(ENTE, "0", nullptr)),
         0, 1, -1, ""},
        {"an empty note element is enough", categoria("VERIF_CONTR", voce(ENTE, "0", "")), 0, 1,
         0, ""},
        {"an item without spunta text is ignored", categoria("VERIF_CONTR", voce(ENTE, "", "n")),
         0, 1, -1, ""},
        {"an item under another category sets its own",
         categoria("VERIF_CONTR", voce(QUALITA_MATERIALI, "1", "m")), 1, 0, 1, "m"},
        {"two blanks before doc", categoria("VERIF_VARIE", voce(DUE_SPAZI, "0", "d")), 2, 5, 0,
         "d"},
        {"one blank less matches nothing", categoria("VERIF_VARIE", voce(UNO_SPAZIO, "0", "d")),
         2, 5, -1, ""},
        {"a different accent matches nothing",
         categoria("VERIF_TECNICHE", voce("qualita' dei materiali base e di apporto", "0", "d")),
         1, 0, -1, ""},
        {"spunta without digits reads 0", categoria("VERIF_CONTR", voce(ENTE, "si", "")), 0, 1,
         0, ""},
        {"spunta 7 is stored as read", categoria("VERIF_CONTR", voce(ENTE, " 7x", "")), 0, 1, 7,
         ""},
        {"the later occurrence wins",
         categoria("VERIF_CONTR", voce(ENTE, "0", "a") + voce(ENTE, "2", "b")), 0, 1, 2, "b"},
        {"no categories at all", "", 0, 1, -1, ""},
    };
    for (const auto& c : casi) {
        CommessaRiesame r(nullptr);
        // Starts from an answer and a note that differ from what the skipped cases expect, so -1
        // and "" there show that loading resets items the file does not set.
        r.setRisposta(c.categoria, c.voce, 2);
        r.setNota(c.categoria, c.voce, "prima");
        r.caricaXML(leggi("<Riesame>" + c.corpo + "</Riesame>"));
        EXPECT_EQ(r.getRisposta(c.categoria, c.voce), c.risposta) << c.caso;
        EXPECT_EQ(r.getNota(c.categoria, c.voce), c.nota) << c.caso;
        // 6 + 12 + 7 items: whatever the file holds, loading neither adds nor removes any.
        EXPECT_EQ(r.numeroVoci(0) + r.numeroVoci(1) + r.numeroVoci(2), 25) << c.caso;
    }

    // Any value other than -1 counts as an answer.
    CommessaRiesame r(nullptr);
    // Builds a file that answers each default item with 7, a value setRisposta would probably
    // refuse but loading keeps, so completeness is not tied to the range 0 to 2.
    std::string corpo;
    for (int c = 0; c < 3; ++c) {
        std::string voci;
        for (int v = 0; v < r.numeroVoci(c); ++v) voci += voce(r.getVoce(c, v), "7", "");
        corpo += categoria(r.getCategoria(c), voci);
    }
    r.caricaXML(leggi("<Riesame>" + corpo + "</Riesame>"));
    EXPECT_TRUE(r.completo());
}

}  // namespace
