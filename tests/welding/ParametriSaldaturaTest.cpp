// The welding range: its "parametri" element for each kind of owner, reading
// old and odd elements, copying, and the descriptions of its codes.

#include "support/ConNucleo.h"
#include "welding/ParametriSaldatura.h"

#include "platform/xml/XMLNode.h"

#include <string>
#include <vector>

namespace {

// Names come in document order with repeats kept, so comparing the list checks order and doubled
// children as well as presence.
std::vector<std::string> nomiFigli(const XMLNode& elemento) {
    std::vector<std::string> nomi;
    for (int i = 0; i < elemento.nChildNode(); ++i) nomi.push_back(elemento.getChildNode(i).getName());
    return nomi;
}

std::string testoDi(const XMLNode& elemento, const std::string& nome) {
    return elemento.getChildNode(nome).getText();
}

ParametriSaldatura rangeCompleto() {
    ParametriSaldatura p;
    p.tecnologia = "135";
    p.forma1 = "P";
    p.forma2 = "T";
    p.tipoMateriale1 = "1.2";
    p.tipoMateriale2 = "8.1";
    p.spessoreGola = {3.0f, 12.345678f};
    p.angoloBCW = {60.0f, 90.0f};
    p.spessore1 = {2.5f, 20.0f};
    p.spessore2 = {4.0f, 0.0f};
    p.diametro1 = {0.0f, 0.0f};
    p.diametro2 = {168.3f, 1000000.0f};
    p.tipo = "FW";
    p.filo = "B";
    p.gruppoMaterialeApporto = "FM1";
    p.posizione = "H-L045";
    p.dettaglio = "ss nb";
    p.piena_pen = true;
    return p;
}

// The four lists hold 5, 6, 6 and 5 names, in the order salvaXML gives the children of an empty
// element. The counts 16, 22 and 23 in the tests below follow from them, so a new field changes
// both.
const std::vector<std::string> comuniPrima = {"tecnologia", "spessoreGola_min", "spessoreGola_max",
                                              "angoloBCW_min", "angoloBCW_max"};
const std::vector<std::string> lato1 = {"forma1", "tipoMateriale1", "spessore1_min",
                                        "spessore1_max", "diametro1_min", "diametro1_max"};
const std::vector<std::string> lato2 = {"forma2", "tipoMateriale2", "spessore2_min",
                                        "spessore2_max", "diametro2_min", "diametro2_max"};
const std::vector<std::string> comuniDopo = {"tipo", "filo", "gruppoMaterialeApporto", "posizione",
                                             "dettaglio"};

std::vector<std::string> concatena(std::initializer_list<std::vector<std::string>> parti) {
    std::vector<std::string> tutto;
    for (const auto& parte : parti) tutto.insert(tutto.end(), parte.begin(), parte.end());
    return tutto;
}

// lato1 and lato2 are the two switches handed to salvaXML and caricaXML; figli is what an empty
// element must then contain: 10 names with no side, 16 with one, 22 with both.
struct Proprietario {
    const char* nome;
    bool lato1;
    bool lato2;
    std::vector<std::string> figli;
};

// Built at start-up from the lists above. Objects of one source file are initialised in the order
// they are defined, so this table must stay below them.
const std::vector<Proprietario> proprietari = {
    {"Giunto", false, false, concatena({comuniPrima, comuniDopo})},
    {"Posizione e MatBase", true, false, concatena({comuniPrima, lato1, comuniDopo})},
    {"WPS e WPQR", true, true, concatena({comuniPrima, lato1, lato2, comuniDopo})},
};

// The tests take tmp and traduci from the base fixture.
class ParametriSaldaturaTest : public prova::ConNucleo {};

TEST_F(ParametriSaldaturaTest, UnRangeNuovoScriveSoloIFigliDelSuoProprietario) {
    for (const Proprietario& prop : proprietari) {
        SCOPED_TRACE(prop.nome);
        XMLNode radice = XMLNode::createXMLTopNode("giunto");
        XMLNode parametri = radice.addChild("parametri");
        ParametriSaldatura().salvaXML(parametri, prop.lato1, prop.lato2);
        EXPECT_EQ(nomiFigli(parametri), prop.figli);
        for (const std::string& nome : prop.figli) {
            // Numbers are told from texts by name: "_m" occurs in "spessore1_min" and
            // "spessore1_max" but not in "tipoMateriale1", which has no underscore. A text field
            // with "_m" in its name would be expected to hold "0" here.
            const bool numero = nome.find("_m") != std::string::npos;
            EXPECT_EQ(testoDi(parametri, nome), numero ? "0" : "") << nome;
        }
    }
}

TEST_F(ParametriSaldaturaTest, LaPienaPenetrazioneEUnFiglioVuotoInFondo) {
    XMLNode parametri = XMLNode::createXMLTopNode("parametri");
    ParametriSaldatura p;
    p.piena_pen = true;
    p.salvaXML(parametri, true, true);
    // 22 children for both sides plus the flag make 23, so the flag is at index 22. The assertion
    // stops the test before that index is read from a shorter element.
    ASSERT_EQ(parametri.nChildNode(), 23);
    const XMLNode ultimo = parametri.getChildNode(22);
    EXPECT_EQ(ultimo.getName(), "piena_pen");
    EXPECT_EQ(ultimo.nText(), 0);
    EXPECT_EQ(ultimo.nChildNode(), 0);

    // Written again, the flag is not doubled, nor anything else changed;
    // cleared, the child goes.
    const std::string primaVolta = parametri.createXMLString();
    p.salvaXML(parametri, true, true);
    EXPECT_EQ(parametri.nChildNode("piena_pen"), 1);
    EXPECT_EQ(parametri.createXMLString(), primaVolta);
    p.piena_pen = false;
    p.salvaXML(parametri, true, true);
    EXPECT_EQ(parametri.nChildNode("piena_pen"), 0);
    EXPECT_EQ(parametri.nChildNode(), 22);
}

TEST_F(ParametriSaldaturaTest, ScrittoSuFileERilettoPerOgniProprietario) {
    const ParametriSaldatura originale = rangeCompleto();
    for (const Proprietario& prop : proprietari) {
        SCOPED_TRACE(prop.nome);
        XMLNode radice = XMLNode::createXMLTopNode("WPS");
        originale.salvaXML(radice.addChild("parametri"), prop.lato1, prop.lato2);
        const std::string file = tmp.sotto("range.xml");
        // Goes through a real file, since the digits lost in writing and the parsing of the text
        // are part of what is checked.
        ASSERT_TRUE(radice.writeToFile(file));
        const XMLNode letto = XMLNode::openFileHelper(file, "WPS").getChildNode("parametri");
        EXPECT_EQ(nomiFigli(letto).front(), "tecnologia");
        // Six significant digits: 12.345678 is rounded to 12.3457, while 3 gets no decimals.
        // Below, 1000000 has seven digits and so turns into 1e+06.
        EXPECT_EQ(testoDi(letto, "spessoreGola_max"), "12.3457");
        EXPECT_EQ(testoDi(letto, "spessoreGola_min"), "3");
        if (prop.lato1) {
            EXPECT_EQ(testoDi(letto, "spessore1_min"), "2.5");
        }
        if (prop.lato2) {
            EXPECT_EQ(testoDi(letto, "diametro2_min"), "168.3");
            EXPECT_EQ(testoDi(letto, "diametro2_max"), "1e+06");
        }

        ParametriSaldatura r;
        r.caricaXML(letto, prop.lato1, prop.lato2);
        EXPECT_EQ(r.tecnologia, "135");
        EXPECT_FLOAT_EQ(r.spessoreGola[0], 3.0f);
        // Compared exactly with the float nearest to the written text, not with the original
        // 12.345678f: the rounding happens once, on writing.
        EXPECT_EQ(r.spessoreGola[1], 12.3457f);  // six significant digits
        EXPECT_EQ(r.angoloBCW, originale.angoloBCW);
        EXPECT_EQ(r.tipo, "FW");
        EXPECT_EQ(r.filo, "B");
        EXPECT_EQ(r.gruppoMaterialeApporto, "FM1");
        EXPECT_EQ(r.posizione, "H-L045");
        EXPECT_EQ(r.dettaglio, "ss nb");
        EXPECT_TRUE(r.piena_pen);
        // An untouched range gives the expected values of a side that was not read, so the test
        // does not repeat the defaults.
        const ParametriSaldatura nuovo;
        EXPECT_EQ(r.forma1, prop.lato1 ? "P" : "");
        EXPECT_EQ(r.tipoMateriale1, prop.lato1 ? "1.2" : "");
        EXPECT_EQ(r.spessore1, prop.lato1 ? originale.spessore1 : nuovo.spessore1);
        // The original's diametro1 is {0, 0}, the same as in a new range, so one expectation
        // serves whether side 1 was read or not.
        EXPECT_EQ(r.diametro1, nuovo.diametro1);
        EXPECT_EQ(r.forma2, prop.lato2 ? "T" : "");
        EXPECT_EQ(r.tipoMateriale2, prop.lato2 ? "8.1" : "");
        EXPECT_EQ(r.spessore2, prop.lato2 ? originale.spessore2 : nuovo.spessore2);
        const ParametriSaldatura::Intervallo diametro2Atteso = {168.3f, 1000000.0f};
        EXPECT_EQ(r.diametro2, prop.lato2 ? diametro2Atteso : nuovo.diametro2);
    }
}

TEST_F(ParametriSaldaturaTest, UnFiloVuotoTornaComeFiloSolido) {
    // Two fields are emptied because they are read back differently: an empty filo becomes "S", an
    // empty tecnologia leaves the field alone.
    ParametriSaldatura p = rangeCompleto();
    p.filo.clear();
    p.tecnologia.clear();
    XMLNode radice = XMLNode::createXMLTopNode("WPQR");
    p.salvaXML(radice.addChild("parametri"), true, true);
    const std::string file = tmp.sotto("vuoto.xml");
    ASSERT_TRUE(radice.writeToFile(file));
    const XMLNode letto = XMLNode::openFileHelper(file, "WPQR").getChildNode("parametri");
    ParametriSaldatura r;
    // A value set beforehand shows that the field is kept; in a new range a kept text and an empty
    // one would look the same.
    r.tecnologia = "111";
    r.caricaXML(letto, true, true);
    EXPECT_EQ(r.filo, "S");
    // An empty element has no text: the field keeps what it had.
    EXPECT_EQ(r.tecnologia, "111");

    // In memory, before any file, the same.
    ParametriSaldatura m;
    m.tecnologia = "111";
    m.caricaXML(radice.getChildNode("parametri"), true, true);
    EXPECT_EQ(m.filo, "S");
    EXPECT_EQ(m.tecnologia, "111");
}

TEST_F(ParametriSaldaturaTest, LetturaDiElementiMancantiOStrani) {
    // Each child is odd in its own way: a number with a unit after it, a text that is no number,
    // leading blanks with an exponent, a name in capitals, and a flag whose text says false.
    const XMLNode parametri = XMLNode::parseString(
        "<parametri>"
        "<spessore1_min>7.5mm</spessore1_min><spessore1_max>abc</spessore1_max>"
        "<diametro1_min>  -1e2</diametro1_min>"
        "<FORMA2>T</FORMA2><spessore2_min>9</spessore2_min>"
        "<piena_pen>false</piena_pen>"
        "</parametri>",
        "parametri");
    ParametriSaldatura p;
    p.tecnologia = "141";
    p.filo = "B";
    p.gruppoMaterialeApporto = "FM5";
    p.forma2 = "P";
    p.spessore2 = {1.0f, 2.0f};
    p.spessore1 = {5.0f, 6.0f};
    // Side 2 is switched off although the element has its children, so the values given to forma2
    // and spessore2 above must survive.
    p.caricaXML(parametri, true, false);
    EXPECT_EQ(p.tecnologia, "141");             // no element: kept
    EXPECT_EQ(p.filo, "S");                     // no element: solid wire
    EXPECT_EQ(p.gruppoMaterialeApporto, "");    // no element: none
    EXPECT_EQ(p.spessore1[0], 7.5f);
    // A text that is no number overwrites the former 6 with 0, unlike a missing tecnologia, which
    // is kept. "7.5mm" gives 7.5 because reading stops at the first character that cannot belong
    // to the number.
    EXPECT_EQ(p.spessore1[1], 0.0f);
    EXPECT_EQ(p.diametro1[0], -100.0f);
    EXPECT_TRUE(p.piena_pen);                   // presence is the value
    EXPECT_EQ(p.forma2, "P");                   // side 2 not read
    EXPECT_EQ(p.spessore2, (ParametriSaldatura::Intervallo{1.0f, 2.0f}));

    // The same element is read into the same object with the sides exchanged: now forma2 goes from
    // P to T and the minimum of spessore2 from 1 to 9.
    p.caricaXML(parametri, false, true);
    EXPECT_EQ(p.forma2, "T");                   // names match whatever their case
    EXPECT_EQ(p.spessore2[0], 9.0f);

    // The flag was true from the reads before; an element without the child must clear it. An
    // empty filo counts like a missing one.
    p.caricaXML(XMLNode::parseString("<parametri><filo></filo></parametri>", "parametri"), false,
                false);
    EXPECT_EQ(p.filo, "S");
    EXPECT_FALSE(p.piena_pen);
}

TEST_F(ParametriSaldaturaTest, RiscriveNelPostoEIgnoraIFigliDelLatoSpento) {
    // An element already filled, in an order other than salvaXML's, with one child of the side
    // that is off and one that is no field of the range.
    XMLNode parametri = XMLNode::parseString(
        "<parametri><dettaglio>ml</dettaglio><forma2>T</forma2><altro>x</altro>"
        "<tecnologia>111</tecnologia></parametri>",
        "parametri");
    ParametriSaldatura p;
    p.tecnologia = "135";
    p.dettaglio = "bs";
    p.salvaXML(parametri, true, false);
    EXPECT_EQ(parametri.nChildNode("tecnologia"), 1);
    EXPECT_EQ(testoDi(parametri, "tecnologia"), "135");
    EXPECT_EQ(testoDi(parametri, "dettaglio"), "bs");
    EXPECT_EQ(testoDi(parametri, "forma2"), "T");
    // salvaXML starts a new element with tecnologia; dettaglio still being first shows that an
    // existing child gets its new text where it stands.
    EXPECT_EQ(parametri.getChildNode(0).getName(), "dettaglio");
    // 4 children to start with, plus 16 for the common fields and side 1, less dettaglio and
    // tecnologia which were reused: 18. forma2 and altro are among the 4 and stay.
    EXPECT_EQ(parametri.nChildNode(), 4 + 16 - 2);  // two rows were there already
}

TEST_F(ParametriSaldaturaTest, LaCopiaEIndipendente) {
    const ParametriSaldatura sorgente = rangeCompleto();
    ParametriSaldatura copia;
    copia.copiaDa(sorgente);
    EXPECT_EQ(copia.tecnologia, sorgente.tecnologia);
    EXPECT_EQ(copia.diametro2, sorgente.diametro2);
    EXPECT_EQ(copia.dettaglio, sorgente.dettaglio);
    EXPECT_TRUE(copia.piena_pen);
    // One array element and one string are changed in the copy; the source must still have 2.5 and
    // P, so neither kind of field is shared.
    copia.spessore1[0] = 99.0f;
    copia.forma1 = "T";
    EXPECT_EQ(sorgente.spessore1[0], 2.5f);
    EXPECT_EQ(sorgente.forma1, "P");
}

TEST_F(ParametriSaldaturaTest, DescrizioniDeiCodici) {
    const std::string nonDefinito = traduci("non_definito");
    ParametriSaldatura p;
    struct Caso {
        std::string forma;
        std::string attesa;
    };
    // Codes match exactly: a small "t" or a blank after the "T" is already an unknown code. Both
    // sides are given the same code and must answer alike.
    for (const Caso& c : std::vector<Caso>{
             {"T", "tubo"}, {"P", "piastra"}, {"t", nonDefinito}, {"T ", nonDefinito}, {"", nonDefinito}}) {
        p.forma1 = c.forma;
        p.forma2 = c.forma;
        EXPECT_EQ(p.descrizioneForma1(), c.attesa) << "'" << c.forma << "'";
        EXPECT_EQ(p.descrizioneForma2(), c.attesa) << "'" << c.forma << "'";
    }

    p.tipoMateriale1 = "1.1";
    // The description uses Windows-1252, where \xB2 is the superscript two in a single byte. The
    // first check ties the leading word to the translation table, the next one fixes the Italian
    // text itself.
    EXPECT_EQ(p.descrizioneGruppoMateriale1(), traduci("GRUPPO") + " 1.1 R(eH) fino 275 N/mm\xB2");
    EXPECT_EQ(p.descrizioneGruppoMateriale1(), "Gruppo 1.1 R(eH) fino 275 N/mm\xB2");
    p.tipoMateriale1 = "12";
    EXPECT_EQ(p.descrizioneGruppoMateriale1(), nonDefinito);

    p.dettaglio = "ss nb";
    EXPECT_EQ(p.descrizioneDettaglio(), "da un solo lato senza supporto");
    // The whole text must be one known code. A code followed by its description, or two codes
    // joined by a hyphen, is not defined, even though a qualification may hold two joined details.
    p.dettaglio = "ss nb-da un solo lato senza supporto";
    EXPECT_EQ(p.descrizioneDettaglio(), nonDefinito);
    p.dettaglio = "bs-ml";
    EXPECT_EQ(p.descrizioneDettaglio(), nonDefinito);
}

}  // namespace
