#include "platform/xml/XMLNode.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kDich = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

std::string tuttiGliAlti() {
    std::string s;
    for (int b = 0x80; b <= 0xFF; ++b) s += static_cast<char>(b);
    return s;
}

std::vector<std::string> fileNellaCartella(const std::string& cartella) {
    std::vector<std::string> nomi;
    if (DIR* d = opendir(cartella.c_str())) {
        while (const dirent* voce = readdir(d))
            if (std::string(voce->d_name) != "." && std::string(voce->d_name) != "..") nomi.push_back(voce->d_name);
        closedir(d);
    }
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

TEST(XMLNodeTest, FormattedLayoutByteForByte) {
    XMLNode radice = XMLNode::createXMLTopNode("Relazioni");
    XMLNode rel = radice.addChild("relazione");
    rel.addChild("azione").addText("12");
    rel.addChild("nc").addText("a&b<c>\"d'");
    XMLNode vuoto = radice.addChild("vuoto");
    vuoto.addAttribute("id", "3");
    vuoto.addAttribute("nota", "x&y\"z'<>");
    radice.addChild("testoVuoto").addText("");

    EXPECT_EQ(radice.createXMLString(true),
              "<Relazioni>\n"
              "\t<relazione>\n"
              "\t\t<azione>12</azione>\n"
              "\t\t<nc>a&amp;b&lt;c&gt;&quot;d&apos;</nc>\n"
              "\t</relazione>\n"
              "\t<vuoto id=\"3\" nota=\"x&amp;y&quot;z&apos;&lt;&gt;\"/>\n"
              "\t<testoVuoto></testoVuoto>\n"
              "</Relazioni>\n");
    // A subtree is written from the first column, whatever its depth.
    EXPECT_EQ(rel.createXMLString(true), "<relazione>\n\t<azione>12</azione>\n\t<nc>a&amp;b&lt;c&gt;&quot;d&apos;</nc>\n</relazione>\n");
    EXPECT_EQ(rel.createXMLString(false), "<relazione><azione>12</azione><nc>a&amp;b&lt;c&gt;&quot;d&apos;</nc></relazione>");
    EXPECT_EQ(XMLNode().createXMLString(true), "");
    EXPECT_EQ(XMLNode::createXMLTopNode("Relazioni").createXMLString(), "<Relazioni/>\n");
}

TEST(XMLNodeTest, WriteToFileGivesDeclarationAndCrLf) {
    prova::CartellaTemporanea tmp;
    XMLNode radice = XMLNode::createXMLTopNode("Relazioni");
    ASSERT_TRUE(radice.writeToFile(tmp.sotto("vuoto.xml")));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("vuoto.xml")), kDich + "\r\n<Relazioni/>\r\n");
    EXPECT_EQ(kDich.size(), 43u);

    radice.addChild("relazione").addChild("azione").addText("1");
    ASSERT_TRUE(radice.writeToFile(tmp.sotto("vuoto.xml")));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("vuoto.xml")),
              kDich + "\r\n<Relazioni>\r\n\t<relazione>\r\n\t\t<azione>1</azione>\r\n\t</relazione>\r\n</Relazioni>\r\n");

    ASSERT_TRUE(XMLNode().writeToFile(tmp.sotto("nodoVuoto.xml")));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("nodoVuoto.xml")), kDich + "\r\n");

    // A failed save reports it and leaves no temporary file behind.
    EXPECT_FALSE(radice.writeToFile(tmp.sotto("manca/file.xml")));
    EXPECT_FALSE(radice.writeToFile(tmp.percorso()));  // a folder: the rename fails
    EXPECT_FALSE(prova::esiste(tmp.sotto("manca")));

    // A read-only file is not replaced, as the system refuses to write it.
    prova::scriviFile(tmp.sotto("protetto.xml"), "vecchio");
    chmod(tmp.sotto("protetto.xml").c_str(), 0444);
    EXPECT_FALSE(radice.writeToFile(tmp.sotto("protetto.xml")));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("protetto.xml")), "vecchio");

    // Nothing but the files written is left in the folder.
    EXPECT_EQ(prova::leggiFile(tmp.sotto("vuoto.xml")).substr(0, 43), kDich);
    EXPECT_EQ(fileNellaCartella(tmp.percorso()),
              (std::vector<std::string>{"nodoVuoto.xml", "protetto.xml", "vuoto.xml"}));
}

TEST(XMLNodeTest, Windows1252BytesSurviveLoadAndSave) {
    prova::CartellaTemporanea tmp;
    const std::string alti = tuttiGliAlti();
    // The path is a Windows-1252 text too: byte 0xE8 is 'è' on disk.
    const std::string nome = tmp.sotto("perizia\xE8.xml");
    const std::string contenuto = kDich + "\r\n<Archivio c=\"" + alti + "\">\r\n\t<t\xE0g>" + alti +
                                  "</t\xE0g>\r\n\t<riga>a\tb\r\nc</riga>\r\n</Archivio>\r\n";
    prova::scriviFile(tmp.sotto("perizia\xC3\xA8.xml"), contenuto);

    XMLNode r = XMLNode::openFileHelper(nome, "archivio");
    EXPECT_EQ(r.getAttribute("c"), alti);
    EXPECT_EQ(r.getChildNode("T\xE0G").getText(), alti);
    EXPECT_EQ(r.getChildNode("riga").getText(), "a\tb\nc");  // CR LF read as LF
    ASSERT_TRUE(r.writeToFile(nome));
    EXPECT_EQ(prova::leggiFile(tmp.sotto("perizia\xC3\xA8.xml")), contenuto);
}

TEST(XMLNodeTest, ReferencesDecodeToWindows1252Bytes) {
    struct Caso { const char* scritto; std::string atteso; };
    const Caso casi[] = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&#8364;", "\x80"},
        {"&#x20AC;&#x20ac;", "\x80\x80"},
        {"&#233;&#xE9;", "\xE9\xE9"},
        {"&#x4E2D;", "?"},   // no Windows-1252 byte
        {"&#65;&#x41;", "AA"},
        {"&nbsp;", "&nbsp;"},  // unknown names stay as written
    };
    for (const Caso& c : casi) {
        XMLNode r = XMLNode::parseString(std::string("<r a=\"") + c.scritto + "\">" + c.scritto + "</r>", "r");
        EXPECT_EQ(r.getText(), c.atteso) << c.scritto;
        EXPECT_EQ(r.getAttribute("a"), c.atteso) << c.scritto;
    }
}

TEST(XMLNodeTest, ControlCharactersAndMixedContentRoundTrip) {
    XMLNode r = XMLNode::createXMLTopNode("r");
    r.addAttribute("a", "uno\tdue\r\ntre");
    r.addChild("t").addText("riga1\r\nriga2 ");
    r.addChild("spazio").addText(" ");
    XMLNode m = r.addChild("misto");
    m.addText(" prima ");
    m.addChild("figlio").addText("f");
    m.addText("dopo\n");
    EXPECT_EQ(r.createXMLString(),
              "<r a=\"uno&#9;due&#13;&#10;tre\">\n"
              "\t<t>riga1&#13;\nriga2 </t>\n"
              "\t<spazio> </spazio>\n"
              "\t<misto>\n"
              "\t\t prima \n"
              "\t\t<figlio>f</figlio>\n"
              "\t\tdopo\n\n"
              "\t</misto>\n"
              "</r>\n");
    XMLNode letto = XMLNode::parseString(r.createXMLString(), "r");
    EXPECT_EQ(letto.getAttribute("a"), "uno\tdue\r\ntre");
    EXPECT_EQ(letto.getChildNode("t").getText(), "riga1\r\nriga2 ");
    EXPECT_EQ(letto.getChildNode("spazio").getText(), " ");
    XMLNode lm = letto.getChildNode("misto");
    ASSERT_EQ(lm.nText(), 2);
    EXPECT_EQ(lm.getText(0), " prima ");
    EXPECT_EQ(lm.getText(1), "dopo\n");
    EXPECT_EQ(letto.createXMLString(), r.createXMLString());
}

TEST(XMLNodeTest, NamesMatchIgnoringAsciiCase) {
    XMLNode r = XMLNode::parseString(
        "<Commessa Numero=\"7\"><Marca>A</Marca><MARCA>B</MARCA><posizione/><marca>C</marca></Commessa>", "COMMESSA");
    EXPECT_EQ(r.nChildNode(), 4);
    EXPECT_EQ(r.nChildNode("marca"), 3);
    EXPECT_EQ(r.getChildNode("mArCa", 1).getText(), "B");
    EXPECT_EQ(r.getChildNode("marca", 2).getText(), "C");
    EXPECT_TRUE(r.getChildNode("marca", 3).isEmpty());
    EXPECT_EQ(r.getChildNode("POSIZIONE").getName(), "posizione");
    EXPECT_TRUE(r.isAttributeSet("numero"));
    EXPECT_EQ(r.getAttribute("NUMERO"), "7");
    r.updateAttribute("numero", "8");
    EXPECT_EQ(r.nAttribute(), 1);
    EXPECT_EQ(r.getAttributeName(0), "Numero");
    EXPECT_EQ(r.getAttributeValue(0), "8");
    r.deleteAttribute("NuMeRo");
    EXPECT_FALSE(r.isAttributeSet("Numero"));
    // Walking the children of one name: other names and texts are passed over.
    std::string marche;
    for (XMLNode m = r.getChildNode("MARCA"); !m.isEmpty(); m = m.getNextSibling("marca"))
        marche += m.getText();
    EXPECT_EQ(marche, "ABC");
    EXPECT_TRUE(r.getChildNode("marca", 2).getNextSibling("marca").isEmpty());
    EXPECT_EQ(r.getChildNode("marca").getNextSibling("Posizione").getName(), "posizione");
    EXPECT_TRUE(r.getNextSibling("marca").isEmpty());
    EXPECT_TRUE(XMLNode().getNextSibling("marca").isEmpty());
    // Only ASCII letters fold: 0xC8 and 0xE8 are different names.
    XMLNode s = XMLNode::parseString("<r><\xC8/></r>", "R");
    EXPECT_EQ(s.nChildNode("\xC8"), 1);
    EXPECT_EQ(s.nChildNode("\xE8"), 0);
}

TEST(XMLNodeTest, OpenFileHelperThrowsForEveryFailure) {
    prova::CartellaTemporanea tmp;
    struct Caso { const char* nome; std::string contenuto; };
    const Caso casi[] = {
        {"vuoto.xml", ""},
        {"soloDichiarazione.xml", kDich + "\r\n"},
        {"malformato.xml", kDich + "\r\n<Relazioni><a></b></Relazioni>\r\n"},
        {"senzaFine.xml", kDich + "\r\n<Relazioni>\r\n\t<relazione>\r\n"},
        {"altraRadice.xml", kDich + "\r\n<Commesse/>\r\n"},
        {"dueRadici.xml", "<Relazioni/><Relazioni/>"},
        {"testoFuori.xml", "<Relazioni/>testo"},
        {"testoPrima.xml", kDich + "\r\ntesto<Relazioni/>"},
        {"spazzatura.xml", "\x80\x81 non XML"},
    };
    for (const Caso& c : casi) {
        prova::scriviFile(tmp.sotto(c.nome), c.contenuto);
        EXPECT_THROW(XMLNode::openFileHelper(tmp.sotto(c.nome), "Relazioni"), XMLError) << c.nome;
    }
    EXPECT_THROW(XMLNode::openFileHelper(tmp.sotto("manca.xml"), "Relazioni"), XMLError);
    EXPECT_THROW(XMLNode::openFileHelper(tmp.sotto("manca/x.xml"), "Relazioni"), XMLError);
    EXPECT_THROW(XMLNode::openFileHelper(tmp.percorso(), "Relazioni"), XMLError);  // a folder
    if (geteuid() != 0) {
        prova::scriviFile(tmp.sotto("chiuso.xml"), "<Relazioni/>");
        chmod(tmp.sotto("chiuso.xml").c_str(), 0);
        EXPECT_THROW(XMLNode::openFileHelper(tmp.sotto("chiuso.xml"), "Relazioni"), XMLError);
    }
    // The root name is compared ignoring case; LF-only files read as well.
    prova::scriviFile(tmp.sotto("buono.xml"), kDich + "\n\n<relazioni>\n\t<relazione/>\n</relazioni>\n \n");
    XMLNode r = XMLNode::openFileHelper(tmp.sotto("buono.xml"), "Relazioni");
    EXPECT_EQ(r.getName(), "relazioni");
    EXPECT_EQ(r.nChildNode("relazione"), 1);
    EXPECT_EQ(r.nText(), 0);
}

TEST(XMLNodeTest, CopiesShareTheElementAndEditsWork) {
    XMLNode radice = XMLNode::createXMLTopNode("Relazioni");
    XMLNode copia = radice;
    copia.addChild("relazione").addText("1");
    EXPECT_EQ(radice.nChildNode(), 1);
    XMLNode figlio = radice.getChildNode(0);
    EXPECT_EQ(figlio, copia.getChildNode("relazione"));
    EXPECT_EQ(figlio.getParentNode(), radice);
    EXPECT_TRUE(radice.getParentNode().isEmpty());

    figlio.updateText("2");
    EXPECT_EQ(copia.getChildNode(0).getText(), "2");
    figlio.updateText("3", 1);  // no second text: added
    EXPECT_EQ(figlio.nText(), 2);
    figlio.deleteText(0);
    EXPECT_EQ(figlio.getText(), "3");

    // A handle keeps its tree alive after the others are gone.
    XMLNode nipote;
    {
        XMLNode t = XMLNode::createXMLTopNode("t");
        nipote = t.addChild("a").addChild("b");
    }
    nipote.addText("vivo");
    EXPECT_EQ(nipote.getParentNode().getParentNode().createXMLString(), "<t>\n\t<a>\n\t\t<b>vivo</b>\n\t</a>\n</t>\n");

    // Copy of another tree's element, then of an element into itself.
    radice.addChildCopy(nipote.getParentNode());
    nipote.updateText("cambiato");
    EXPECT_EQ(radice.getChildNode("a").getChildNode("b").getText(), "vivo");
    figlio.addChildCopy(figlio);
    EXPECT_EQ(figlio.createXMLString(), "<relazione>\n\t3\n\t<relazione>3</relazione>\n</relazione>\n");

    XMLNode altraCopia = figlio;
    figlio.deleteNodeContent();
    EXPECT_TRUE(figlio.isEmpty());
    EXPECT_EQ(altraCopia.getText(), "3");  // a stale copy is harmless
    EXPECT_TRUE(altraCopia.getParentNode().isEmpty());
    EXPECT_EQ(radice.nChildNode(), 1);
    EXPECT_EQ(radice.getChildNode(0).getName(), "a");
}

TEST(XMLNodeTest, EmptyNodeAnswersNothing) {
    XMLNode vuoto;
    EXPECT_TRUE(vuoto.isEmpty());
    EXPECT_EQ(vuoto.getName(), "");
    EXPECT_EQ(vuoto.nChildNode(), 0);
    EXPECT_EQ(vuoto.nChildNode("x"), 0);
    EXPECT_TRUE(vuoto.getChildNode("x").isEmpty());
    EXPECT_EQ(vuoto.nText(), 0);
    EXPECT_EQ(vuoto.getText(), "");
    EXPECT_FALSE(vuoto.isAttributeSet("x"));
    EXPECT_EQ(vuoto.nAttribute(), 0);
    EXPECT_TRUE(vuoto.addChild("x").isEmpty());
    vuoto.addText("t");
    vuoto.deleteNodeContent();
    EXPECT_EQ(vuoto.createXMLString(), "");
    EXPECT_EQ(vuoto, XMLNode::emptyNode());
}

TEST(XMLNodeTest, FieldChildrenAreWrittenReadAndRemoved) {
    XMLNode e = XMLNode::parseString("<e><A>1</A><b>x<c/>y</b><a>2</a><z/><z/></e>", "e");
    std::string testo = "prima";

    // The first child of a name, whatever its case, is the field.
    EXPECT_TRUE(e.getChildText("a", testo));
    EXPECT_EQ(testo, "1");
    EXPECT_FALSE(e.getChildText("z", testo));
    EXPECT_FALSE(e.getChildText("manca", testo));
    EXPECT_EQ(testo, "1");
    EXPECT_EQ(e.getChildNodeOrAdd("a"), e.getChildNode("A"));

    e.updateChildText("a", "uno");
    e.updateChildText("nuovo", "n");
    // Mixed content loses every text piece; an empty value leaves <name/>.
    e.updateChildText("b", "");
    e.updateChildText("vuoto", "");
    EXPECT_FALSE(e.getChildText("vuoto", testo));
    EXPECT_EQ(e.createXMLString(false),
              "<e><A>uno</A><b><c/></b><a>2</a><z/><z/><nuovo>n</nuovo><vuoto/></e>");

    e.deleteChildNode("a");
    e.deleteChildNodes("Z");
    e.deleteChildNode("manca");
    EXPECT_EQ(e.createXMLString(false), "<e><b><c/></b><a>2</a><nuovo>n</nuovo><vuoto/></e>");
    e.deleteChildNodes("a");
    EXPECT_EQ(e.nChildNode("a"), 0);

    XMLNode vuoto;
    vuoto.updateChildText("a", "x");
    vuoto.deleteChildNodes("a");
    EXPECT_TRUE(vuoto.getChildNodeOrAdd("a").isEmpty());
    EXPECT_FALSE(vuoto.getChildText("a", testo));
}

// Records built field by field (each field looked for, and added when
// missing) answer every lookup as a walk over their children does: with many
// built in turn, names in another case, more names than the lookups keep
// apart, and children copied in, added twice or removed in between.
TEST(XMLNodeTest, RecordsBuiltFieldByFieldAnswerAsAWalk) {
    XMLNode radice = XMLNode::createXMLTopNode("Lista");
    std::vector<XMLNode> record;
    for (int r = 0; r < 7; ++r) record.push_back(radice.addChild("record"));
    std::vector<std::string> nomi = {"Id", "nome", "NOME", "data", "parametri", "z", "", "\xE8lto", "\xC8LTO"};
    const auto controlla = [&](const XMLNode& e) {
        for (const std::string& n : nomi) {
            const std::vector<XMLNode> tutti = e.getChildNodes(n);
            EXPECT_EQ(e.nChildNode(n), static_cast<int>(tutti.size())) << n;
            EXPECT_EQ(e.getChildNode(n), tutti.empty() ? XMLNode() : tutti[0]) << n;
            EXPECT_EQ(e.getChildNode(n, 1), tutti.size() < 2 ? XMLNode() : tutti[1]) << n;
        }
    };
    for (int giro = 0; giro < 3; ++giro) {
        for (int r = 0; r < 7; ++r) {
            for (int k = 0; k <= r; ++k) {
                const std::string& nome = nomi[static_cast<std::size_t>(k + r + giro) % nomi.size()];
                record[static_cast<std::size_t>(r)].updateChildText(nome, std::to_string(giro));
            }
            controlla(record[static_cast<std::size_t>(r)]);
        }
    }
    for (const XMLNode& e : record) controlla(e);
    EXPECT_EQ(record[6].nChildNode("nome"), 1);

    // More names than bits to tell them apart.
    XMLNode molti = radice.addChild("molti");
    for (int k = 0; k < 300; ++k) {
        nomi.push_back("campo" + std::to_string(k));
        molti.updateChildText(nomi.back(), std::to_string(k));
    }
    controlla(molti);
    EXPECT_EQ(molti.getChildNode("CAMPO299").getText(), "299");

    // A copy taken in, a second child of a name, a child removed.
    XMLNode costruito = radice.addChild("costruito");
    costruito.updateChildText("x", "1");
    costruito.addChildCopy(XMLNode::parseString("<nuovo>n</nuovo>", "nuovo"));
    costruito.addChild("X").addText("2");
    costruito.updateChildText("x", "uno");
    nomi = {"x", "nuovo", "y"};
    controlla(costruito);
    EXPECT_EQ(costruito.getChildNode("NUOVO").getText(), "n");
    EXPECT_EQ(costruito.getChildNode("x", 1).getText(), "2");
    costruito.getChildNode("x").deleteNodeContent();
    costruito.updateChildText("y", "y");
    controlla(costruito);
    EXPECT_EQ(costruito.createXMLString(false),
              "<costruito><nuovo>n</nuovo><X>2</X><y>y</y></costruito>");
}

// A document nested `livelli` deep: <a><a>...</a></a> under the root.
std::string annidato(int livelli, const std::string& radice = "Impostazioni") {
    std::string testo = kDich + "\r\n<" + radice + ">";
    testo.reserve(testo.size() + static_cast<size_t>(livelli) * 7);
    for (int i = 1; i < livelli; ++i) testo += "<a>";
    testo += "x";
    for (int i = 1; i < livelli; ++i) testo += "</a>";
    return testo + "</" + radice + ">\r\n";
}

// A damaged or crafted file nested thousands of levels deep is refused as
// damaged, from a file and from memory alike, without a deep recursion.
TEST(XMLNodeTest, NestingPastTheLimitIsDamagedNotACrash) {
    prova::CartellaTemporanea tmp;
    struct Caso {
        int livelli;
        bool letto;
    };
    const Caso casi[] = {{1, true}, {XMLNode::maxDepth(), true}, {XMLNode::maxDepth() + 1, false},
                         {30000, false}, {200000, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.livelli);
        const std::string testo = annidato(c.livelli);
        prova::scriviFile(tmp.sotto("annidato.xml"), testo);
        if (c.letto) {
            XMLNode radice = XMLNode::openFileHelper(tmp.sotto("annidato.xml"), "Impostazioni");
            int profondita = 1;
            for (XMLNode n = radice; n.nChildNode() > 0; n = n.getChildNode(0)) ++profondita;
            EXPECT_EQ(profondita, c.livelli);
            EXPECT_FALSE(XMLNode::parseString(testo, "Impostazioni").isEmpty());
        } else {
            EXPECT_THROW(XMLNode::openFileHelper(tmp.sotto("annidato.xml"), "Impostazioni"), XMLError);
            EXPECT_THROW(XMLNode::parseString(testo, "Impostazioni"), XMLError);
        }
    }
}

// A tree built in memory deeper than any file may be is written without
// recursion and with indentation that stops growing, so the text grows with
// the tree, not with the square of its depth; it is never saved as a file
// the program could not read back.
TEST(XMLNodeTest, WritingADeepTreeIsLinearAndNeverMakesAnUnreadableFile) {
    prova::CartellaTemporanea tmp;
    struct Caso {
        int livelli;
        bool salvato;
    };
    const Caso casi[] = {{XMLNode::maxDepth(), true}, {XMLNode::maxDepth() + 1, false}, {30000, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.livelli);
        XMLNode radice = XMLNode::createXMLTopNode("Impostazioni");
        XMLNode n = radice;
        for (int i = 1; i < c.livelli; ++i) n = n.addChild("a");
        n.addText("x");
        const std::string testo = radice.createXMLString(true);
        const size_t perRiga = static_cast<size_t>(XMLNode::maxDepth()) + 16;
        EXPECT_LE(testo.size(), static_cast<size_t>(c.livelli) * 2 * perRiga);
        EXPECT_EQ(testo.substr(testo.size() - 16), "</Impostazioni>\n");
        EXPECT_EQ(radice.writeToFile(tmp.sotto("albero.xml")), c.salvato);
        EXPECT_EQ(prova::esiste(tmp.sotto("albero.xml")), c.salvato);
        if (c.salvato) {
            const XMLNode letto = XMLNode::openFileHelper(tmp.sotto("albero.xml"), "Impostazioni");
            EXPECT_EQ(letto.createXMLString(true), testo);
            unlink(tmp.sotto("albero.xml").c_str());
        }
    }
}

// Mixed content, comments and nested subtrees come out of the walk as they
// came out of the one-call-per-level writer.
TEST(XMLNodeTest, TheWalkWritesMixedContentAsBefore) {
    const XMLNode radice = XMLNode::parseString(
        "<r a=\"1\">testo<b><c/><!-- nota --><d>t</d>coda</b><e/>fine<f><g><h>x</h></g></f></r>", "r");
    EXPECT_EQ(radice.createXMLString(true),
              "<r a=\"1\">\n"
              "\ttesto\n"
              "\t<b>\n"
              "\t\t<c/>\n"
              "\t\t<d>t</d>\n"
              "\t\tcoda\n"
              "\t</b>\n"
              "\t<e/>\n"
              "\tfine\n"
              "\t<f>\n"
              "\t\t<g>\n"
              "\t\t\t<h>x</h>\n"
              "\t\t</g>\n"
              "\t</f>\n"
              "</r>\n");
    EXPECT_EQ(radice.getChildNode("b").createXMLString(false), "<b><c/><d>t</d>coda</b>");
    EXPECT_EQ(XMLNode::parseString(radice.createXMLString(true), "r").createXMLString(true),
              radice.createXMLString(true));
}

// Files without mixed content are read without a second walk of the tree,
// only the elements holding references decoded: mixed content without
// comments, a '>' or '/>' inside a quoted value, references at any depth and
// an empty element past the depth limit must still be read as before.
TEST(XMLNodeTest, FilesReadWithoutAWalkReadAsBefore) {
    struct Caso { const char* testo; const char* atteso; };
    const Caso casi[] = {
        {"<r>\n\t<a>x</a>\n\t<b/>\n</r>", "<r><a>x</a><b/></r>"},
        {"<r>\n\ttesto\n\t<b/>\n</r>", "<r>testo<b/></r>"},
        {"<r>\n\t<b/>\n\tcoda\n</r>", "<r><b/>coda</r>"},
        {"<r>\n\t<b>x</b>\n\tcoda\n</r>", "<r><b>x</b>coda</r>"},
        {"<r a=\"x>y\" c='/>'>\n\t<b>t</b>\n\tcoda\n</r>", "<r a=\"x&gt;y\" c=\"/&gt;\"><b>t</b>coda</r>"},
        {"<?xml version=\"1.0\"?>\r\n<r>\r\n\t<b> </b>\r\n</r>", "<r><b> </b></r>"},
        {"<r k=\"&#8364;\">\n\t<a/>\n\t<b k=\"1&amp;2\" j=\"&#233;\"/>\n\t<c><d/><d>x&gt;&#x41;</d></c>\n"
         "\t<e><f><g>&amp;lt;</g></f></e>\n\t<h>&#65;</h>\n</r>",
         "<r k=\"\x80\"><a/><b k=\"1&amp;2\" j=\"\xE9\"/><c><d/><d>x&gt;A</d></c>"
         "<e><f><g>&amp;lt;</g></f></e><h>A</h></r>"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(XMLNode::parseString(c.testo, "r").createXMLString(false), c.atteso);
    }
    // The root and 254 levels: an empty element is the 256th level, the last
    // one allowed.
    std::string profondo = "<r>";
    std::string chiusure;
    for (int i = 2; i < XMLNode::maxDepth(); ++i) {
        profondo += "<a>";
        chiusure += "</a>";
    }
    EXPECT_FALSE(XMLNode::parseString(profondo + "<b/>" + chiusure + "</r>", "r").isEmpty());
    EXPECT_THROW(XMLNode::parseString(profondo + "<a><b/></a>" + chiusure + "</r>", "r"), XMLError);
}

// The scan that tells whether a file needs the walk goes through blanks,
// tags, quoted values and texts many bytes at a time and byte by byte near
// the end of the buffer: runs of every length up to past two such steps,
// references at their last byte and text after the root near the end must
// read (or be refused) as before.
TEST(XMLNodeTest, RunsOfEveryLengthReadAsBefore) {
    for (int n = 0; n <= 40; ++n) {
        const std::string x(static_cast<size_t>(n), 'x');
        const std::string bianchi = std::string(static_cast<size_t>(n / 2), ' ') + "\r\n" +
                                    std::string(static_cast<size_t>(n - n / 2), '\t');
        const std::string nome = "n" + std::string(static_cast<size_t>(n), 'm');
        const auto scritto = [](const std::string& e, const std::string& dentro) {
            return dentro.empty() ? "<" + e + "/>" : "<" + e + ">" + dentro + "</" + e + ">";
        };
        struct Caso { std::string testo, atteso; };
        const Caso casi[] = {
            {"<r>" + bianchi + "<a>" + x + "</a>" + bianchi + "</r>" + bianchi, "<r>" + scritto("a", x) + "</r>"},
            {"<r><a>" + x + "&amp;</a><b v=\"" + x + "&#65;\"/><c>" + x + "</c></r>",
             "<r><a>" + x + "&amp;</a><b v=\"" + x + "A\"/>" + scritto("c", x) + "</r>"},
            {"<r><" + nome + " v='" + x + ">'/><" + nome + ">" + x + "</" + nome + " ></r>",
             "<r><" + nome + " v=\"" + x + "&gt;\"/>" + scritto(nome, x) + "</r>"},
            {"<r>\n\t" + x + "&lt;\n\t<b/>\n</r>", "<r>" + x + "&lt;<b/></r>"},
            {"<r><a>" + x + "</a>" + bianchi + "<b>&gt;" + x + "</b></r>", "<r>" + scritto("a", x) + "<b>&gt;" + x + "</b></r>"},
        };
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.testo);
            EXPECT_EQ(XMLNode::parseString(c.testo, "r").createXMLString(false), c.atteso);
        }
        SCOPED_TRACE(n);
        EXPECT_THROW(XMLNode::parseString("<r/>" + bianchi + "y" + x, "r"), XMLError);
        EXPECT_THROW(XMLNode::parseString("<r a=\"&amp;\"/>" + bianchi + "&amp;" + x, "r"), XMLError);
        EXPECT_THROW(XMLNode::parseString("<r><a v=\"" + x, "r"), XMLError);
    }
}

// The one-pass readers answer exactly as the per-field lookups do.
TEST(XMLNodeTest, OnePassReadersAnswerAsTheLookups) {
    const XMLNode e = XMLNode::parseString(
        "<e><A>1</A><b>x<c/>y</b><a>2</a><z/><Z>3</Z><\xC8>4</\xC8><giunto>g1</giunto>"
        "<x/><GIUNTO>g2</GIUNTO><giunto/></e>",
        "e");
    const FigliXML figli(e);
    for (const char* nome : {"a", "A", "b", "z", "\xC8", "\xE8", "giunto", "x", "manca", ""}) {
        SCOPED_TRACE(nome);
        std::string daNodo = "prima", daFigli = "prima";
        EXPECT_EQ(figli.getChildText(nome, daFigli), e.getChildText(nome, daNodo));
        EXPECT_EQ(daFigli, daNodo);
        EXPECT_EQ(figli.hasChild(nome), e.nChildNode(nome) > 0);
        EXPECT_EQ(figli.getChildNode(nome), e.getChildNode(nome));
        const std::vector<XMLNode> tutti = e.getChildNodes(nome);
        EXPECT_EQ(figli.getChildNodes(nome), tutti);
        ASSERT_EQ(static_cast<int>(tutti.size()), e.nChildNode(nome));
        for (std::size_t i = 0; i < tutti.size(); ++i)
            EXPECT_EQ(tutti[i], e.getChildNode(nome, static_cast<int>(i)));
    }
    std::string testo;
    EXPECT_FALSE(FigliXML(XMLNode()).getChildText("a", testo));
    EXPECT_TRUE(XMLNode().getChildNodes("a").empty());
}

// Readers made one after another, and inside one another, share the lists
// they give back: each answers about its own element only, a small one read
// after a large one included.
TEST(XMLNodeTest, OnePassReadersInTurnAnswerForTheirOwnElement) {
    std::string testo = "<lista><grande>";
    for (int i = 0; i < 100; ++i) testo += "<f" + std::to_string(i) + ">" + std::to_string(i) + "</f" + std::to_string(i) + ">";
    for (int i = 0; i < 3; ++i) testo += "<voce><n>" + std::to_string(i) + "</n><x/></voce>";
    testo += "</grande><piccolo><n>p</n></piccolo></lista>";
    const XMLNode lista = XMLNode::parseString(testo, "lista");
    for (int giro = 0; giro < 2; ++giro) {
        SCOPED_TRACE(giro);
        const FigliXML grande(lista.getChildNode("grande"));
        std::string valore;
        const std::vector<XMLNode> voci = grande.getChildNodes("VOCE");
        ASSERT_EQ(voci.size(), 3u);
        for (std::size_t i = 0; i < voci.size(); ++i) {
            const FigliXML voce(voci[i]);
            EXPECT_TRUE(voce.getChildText("n", valore));
            EXPECT_EQ(valore, std::to_string(i));
            EXPECT_TRUE(voce.hasChild("X"));
            EXPECT_FALSE(voce.hasChild("f0"));
        }
        for (int i : {99, 0, 50}) {
            EXPECT_TRUE(grande.getChildText("F" + std::to_string(i), valore));
            EXPECT_EQ(valore, std::to_string(i));
        }
        const FigliXML piccolo(lista.getChildNode("piccolo"));
        EXPECT_TRUE(piccolo.getChildText("n", valore));
        EXPECT_EQ(valore, "p");
        EXPECT_FALSE(piccolo.hasChild("f1"));
        EXPECT_FALSE(piccolo.hasChild("voce"));
        EXPECT_TRUE(piccolo.getChildNodes("voce").empty());
    }
}

}  // namespace

// Reading a list by name and position goes on from where the last walk of
// that parent and name stood: the answers must stay those of counting from
// the first child, whatever is read or changed in between.
TEST(XMLNodeTest, ChildrenByPositionStayRightAcrossWalksAndEdits) {
    XMLNode radice = XMLNode::parseString(
        "<Lista><wps n=\"0\"><p>a</p><x/><p>b</p></wps><altro/><WPS n=\"1\"><p>c</p></WPS>"
        "<wps n=\"2\"/><altro/><wps n=\"3\"><p>d</p><p>e</p><p>f</p></wps></Lista>",
        "Lista");
    // What counting from the first child answers, walked sibling by sibling.
    auto attesi = [](const XMLNode& genitore, const std::string& nome) {
        std::vector<XMLNode> elenco;
        for (XMLNode n = genitore.getChildNode(nome); !n.isEmpty(); n = n.getNextSibling(nome))
            elenco.push_back(n);
        return elenco;
    };
    auto controlla = [&](const XMLNode& genitore, const std::string& nome, std::vector<int> ordine) {
        const std::vector<XMLNode> elenco = attesi(genitore, nome);
        for (int i : ordine) {
            const XMLNode trovato = genitore.getChildNode(nome, i);
            if (i < static_cast<int>(elenco.size()))
                EXPECT_EQ(trovato, elenco[static_cast<std::size_t>(i)]) << nome << " " << i;
            else
                EXPECT_TRUE(trovato.isEmpty()) << nome << " " << i;
        }
    };

    // Forwards, with a walk inside each record and a name in another case.
    ASSERT_EQ(radice.nChildNode("wps"), 4);
    for (int i = 0; i < 4; ++i) {
        const XMLNode w = radice.getChildNode("wps", i);
        EXPECT_EQ(w.getAttribute("n"), std::to_string(i));
        controlla(w, "p", {0, 1, 2, 3});
        controlla(radice, "WPS", {i});
    }
    // Backwards, skipping, repeating, past the end, and a name never seen.
    controlla(radice, "wps", {3, 1, 1, 0, 2, 4, 3, 5, 2});
    controlla(radice, "manca", {1, 0, 1});

    // More walks in between than are remembered.
    XMLNode molti = radice.addChild("molti");
    for (int k = 0; k < 40; ++k) {
        XMLNode m = molti.addChild("m");
        m.addChild("v").addText("x");
        m.addChild("v").addText(std::to_string(k));
    }
    for (int i = 0; i < 4; ++i) {
        controlla(radice, "wps", {i});
        for (int k = 0; k < 40; ++k) {
            EXPECT_EQ(molti.getChildNode("m", k).getChildNode("v", 1).getText(), std::to_string(k));
        }
    }

    // Edits between two steps of a walk.
    EXPECT_EQ(radice.getChildNode("wps", 1).getAttribute("n"), "1");
    XMLNode daTogliere = radice.getChildNode("wps", 1);
    daTogliere.deleteNodeContent();
    EXPECT_EQ(radice.getChildNode("wps", 1).getAttribute("n"), "2");
    EXPECT_EQ(radice.getChildNode("wps", 2).getAttribute("n"), "3");
    radice.addChild("wps").addAttribute("n", "4");
    controlla(radice, "wps", {3, 2, 0, 1, 2, 3, 4});
    EXPECT_EQ(radice.getChildNode("wps", 3).getAttribute("n"), "4");
    XMLNode primo = radice.getChildNode("wps", 0);
    radice.getChildNode("wps", 2);
    radice.addChildCopy(primo);
    controlla(radice, "wps", {2, 3, 4, 5});
    EXPECT_EQ(radice.getChildNode("wps", 4).getAttribute("n"), "0");
    radice.deleteChildNodes("wps");
    EXPECT_TRUE(radice.getChildNode("wps", 1).isEmpty());
    EXPECT_TRUE(radice.getChildNode("wps", 0).isEmpty());
}

// The bytes of a file are the formatted text of its element after the
// declaration, every line ending in CR LF, a line feed inside a text or a
// name included, whatever the tree holds; written by writeToFile as
// fileContent gives them, into a string used before or not.
TEST(XMLNodeTest, FileBytesAreTheFormattedTextWithCrLf) {
    struct Caso {
        const char* nome;
        std::function<XMLNode()> albero;
        std::string testo;  // createXMLString(true)
    };
    const std::string alti = tuttiGliAlti();
    const auto profondo = [](int livelli) {
        XMLNode radice = XMLNode::createXMLTopNode("p");
        XMLNode n = radice;
        for (int i = 1; i < livelli; ++i) n = n.addChild("a");
        n.addText("x");
        return radice;
    };
    const auto righeProfonde = [](int livelli) {
        std::string aperte, chiuse;
        for (int i = 0; i < livelli - 1; ++i) {
            aperte += std::string(static_cast<size_t>(i), '\t') + (i == 0 ? "<p>\n" : "<a>\n");
            chiuse = std::string(static_cast<size_t>(i), '\t') + (i == 0 ? "</p>\n" : "</a>\n") + chiuse;
        }
        return aperte + std::string(static_cast<size_t>(livelli - 1), '\t') + "<a>x</a>\n" + chiuse;
    };
    const Caso casi[] = {
        {"empty element", [] { return XMLNode::createXMLTopNode("Vuoto"); }, "<Vuoto/>\n"},
        {"escapes in texts and attributes",
         [] {
             XMLNode r = XMLNode::createXMLTopNode("r");
             r.addAttribute("a", "<&>\"'\tx\r\ny");
             r.updateChildText("t", "a&b<c>d\"e'f\rg\nh\ti");
             r.updateChildText("righe", "uno\r\ndue\n\ntre\n");
             return r;
         },
         "<r a=\"&lt;&amp;&gt;&quot;&apos;&#9;x&#13;&#10;y\">\n"
         "\t<t>a&amp;b&lt;c&gt;d&quot;e&apos;f&#13;g\nh\ti</t>\n"
         "\t<righe>uno&#13;\ndue\n\ntre\n</righe>\n"
         "</r>\n"},
        {"Windows-1252 bytes in names, texts and attributes",
         [alti] {
             XMLNode r = XMLNode::createXMLTopNode("perizia\xE8");
             r.addAttribute("c\xE0", alti);
             r.updateChildText("t\xE0g", alti);
             return r;
         },
         "<perizia\xE8 c\xE0=\"" + alti + "\">\n\t<t\xE0g>" + alti + "</t\xE0g>\n</perizia\xE8>\n"},
        {"empty elements, with attributes, with an empty text",
         [] {
             XMLNode r = XMLNode::createXMLTopNode("r");
             r.updateChildText("vuoto", "");
             r.addChild("conAttributi").addAttribute("id", "3");
             r.addChild("testoVuoto").addText("");
             XMLNode e = r.addChild("e");
             e.addAttribute("x", "");
             e.addChild("f");
             return r;
         },
         "<r>\n"
         "\t<vuoto/>\n"
         "\t<conAttributi id=\"3\"/>\n"
         "\t<testoVuoto></testoVuoto>\n"
         "\t<e x=\"\">\n"
         "\t\t<f/>\n"
         "\t</e>\n"
         "</r>\n"},
        {"nested records and mixed content",
         [] {
             XMLNode r = XMLNode::createXMLTopNode("Giunti");
             for (int g = 1; g <= 2; ++g) {
                 XMLNode giunto = r.addChild("Giunto");
                 giunto.updateChildText("Id", std::to_string(g));
                 XMLNode parametri = giunto.getChildNodeOrAdd("parametri");
                 parametri.updateChildText("spessoreGola_min", "1.5");
                 parametri.addChild("piena_pen");
                 giunto.updateChildText("nome", "G" + std::to_string(g));
             }
             XMLNode m = r.addChild("misto");
             m.addText(" prima\n");
             m.addChild("f").addText("f");
             m.addText("dopo");
             return r;
         },
         "<Giunti>\n"
         "\t<Giunto>\n\t\t<Id>1</Id>\n\t\t<parametri>\n\t\t\t<spessoreGola_min>1.5</spessoreGola_min>\n"
         "\t\t\t<piena_pen/>\n\t\t</parametri>\n\t\t<nome>G1</nome>\n\t</Giunto>\n"
         "\t<Giunto>\n\t\t<Id>2</Id>\n\t\t<parametri>\n\t\t\t<spessoreGola_min>1.5</spessoreGola_min>\n"
         "\t\t\t<piena_pen/>\n\t\t</parametri>\n\t\t<nome>G2</nome>\n\t</Giunto>\n"
         "\t<misto>\n\t\t prima\n\n\t\t<f>f</f>\n\t\tdopo\n\t</misto>\n"
         "</Giunti>\n"},
        {"a line feed in a name",
         [] {
             XMLNode r = XMLNode::createXMLTopNode("r");
             r.addChild("a\nb").addAttribute("c\nd", "v");
             return r;
         },
         "<r>\n\t<a\nb c\nd=\"v\"/>\n</r>\n"},
        {"a tree as deep as a file may be", [profondo] { return profondo(XMLNode::maxDepth()); },
         righeProfonde(XMLNode::maxDepth())},
    };
    prova::CartellaTemporanea tmp;
    std::string usata(100000, 'x');
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const XMLNode albero = c.albero();
        EXPECT_EQ(albero.createXMLString(true), c.testo);
        std::string file = kDich + "\r\n";
        for (char b : c.testo) file += b == '\n' ? std::string("\r\n") : std::string(1, b);
        std::string nuova;
        ASSERT_TRUE(albero.fileContent(nuova));
        EXPECT_EQ(nuova, file);
        // A string that held a longer file, and one that held a shorter.
        ASSERT_TRUE(albero.fileContent(usata));
        EXPECT_EQ(usata, file);
        usata = "corto";
        ASSERT_TRUE(albero.fileContent(usata));
        EXPECT_EQ(usata, file);
        usata.assign(100000, 'x');
        // Written after a larger file and after a smaller one.
        ASSERT_TRUE(profondo(XMLNode::maxDepth()).writeToFile(tmp.sotto("prima.xml")));
        ASSERT_TRUE(albero.writeToFile(tmp.sotto("file.xml")));
        EXPECT_EQ(prova::leggiFile(tmp.sotto("file.xml")), file);
        ASSERT_TRUE(XMLNode::createXMLTopNode("v").writeToFile(tmp.sotto("prima.xml")));
        ASSERT_TRUE(albero.writeToFile(tmp.sotto("file.xml")));
        EXPECT_EQ(prova::leggiFile(tmp.sotto("file.xml")), file);
    }
    // Too deep to be read back: nothing to write, whatever the string held.
    std::string contenuto = "prima";
    EXPECT_FALSE(profondo(XMLNode::maxDepth() + 1).fileContent(contenuto));
    EXPECT_EQ(contenuto, "");
}
