/*
 * Checks the fields a Documento takes from a `documento` element and those it writes back. The
 * reading tests parse small hand-made elements through documento() and compare fields, with
 * giorno() splitting a date into local calendar parts. The last test goes the other way, saving
 * twice into one element and then loading that element into a fresh record.
 */
#include "support/TestSupport.h"
#include "core/utilitaDate.h"
#include "quality/Documento.h"

#include <ctime>
#include <string>

namespace {

XMLNode documento(const std::string& figli) {
    return XMLNode::parseString("<documento>" + figli + "</documento>", "documento");
}

// Local time, so the day compared is the calendar day whatever the machine's zone.
std::tm giorno(std::time_t data) {
    std::tm t{};
    localtime_r(&data, &t);
    return t;
}

TEST(Documento, OnlyNameGivesDefaultsElsewhere) {
    Documento d(nullptr);
    d.caricaXML(documento("<NOME>Manuale qualit\xE0</NOME>"));
    EXPECT_EQ(d.getNome(), "Manuale qualit\xE0");
    EXPECT_EQ(d.getDescrizione(), "");
    EXPECT_EQ(d.getFile(), "");
    EXPECT_EQ(d.getRelease(), "");
    EXPECT_EQ(d.getId(), "");
    EXPECT_EQ(d.getData(), -1);
    EXPECT_EQ(d.getPosx(), 0);
    EXPECT_EQ(d.getSizey(), 0);
}

// A repeated child counts once, so `primo` wins over `secondo`. Numbers are read up to the first
// character that does not fit: `12px` gives 12, `x12` gives 0.
TEST(Documento, ReadsFirstChildOfEachNameAndItsNumbersAndDate) {
    Documento d(nullptr);
    d.caricaXML(documento("<nome>primo</nome><nome>secondo</nome><file>MQ.pdf</file>"
                          "<release>rev. 3</release><Id>7</Id><descrizione>d</descrizione>"
                          "<data>5/3/2024</data><posx>12px</posx><posy>x12</posy>"
                          "<sizex> -5</sizex><sizey>30</sizey>"));
    EXPECT_EQ(d.getNome(), "primo");
    EXPECT_EQ(d.getFile(), "MQ.pdf");
    EXPECT_EQ(d.getRelease(), "rev. 3");
    EXPECT_EQ(d.getId(), "7");
    EXPECT_EQ(d.getPosx(), 12);
    EXPECT_EQ(d.getPosy(), 0);
    EXPECT_EQ(d.getSizex(), -5);
    EXPECT_EQ(d.getSizey(), 30);
    const std::tm t = giorno(d.getData());
    EXPECT_EQ(t.tm_mday, 5);
    // tm_mon counts from 0 and tm_year from 1900, so March 2024 is 2 and 124.
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_year, 124);

    Documento e(nullptr);
    e.setNome("prima");
    e.caricaXML(documento("<nome/><data>2024-03-05</data>"));
    EXPECT_EQ(e.getNome(), "prima");  // a child without text changes nothing
    EXPECT_EQ(e.getData(), -1);
}

TEST(Documento, WritesSixChildrenInOrderThenUpdatesThemInPlace) {
    Documento d(nullptr);
    d.setNome("Procedura P01");
    d.setId("3");
    d.setPosx(40);
    XMLNode elemento = XMLNode::createXMLTopNode("documento");
    d.salvaXML(elemento);
    // The position set to 40 is not among the children: only these six are written, and an unset
    // date leaves an empty `data`.
    EXPECT_EQ(elemento.createXMLString(true),
              "<documento>\n\t<Id>3</Id>\n\t<nome>Procedura P01</nome>\n"
              "\t<descrizione></descrizione>\n\t<file></file>\n\t<release></release>\n"
              "\t<data></data>\n</documento>\n");

    d.setData(stringaInData("05/03/2024"));
    d.setNome("Procedura P02");
    d.salvaXML(elemento);
    EXPECT_EQ(elemento.nChildNode(), 6);
    EXPECT_EQ(elemento.getChildNode("nome").getText(), "Procedura P02");
    EXPECT_EQ(elemento.getChildNode("data").getText(), "05/03/2024");

    Documento letto(nullptr);
    letto.caricaXML(elemento);
    EXPECT_EQ(letto.getNome(), "Procedura P02");
    EXPECT_EQ(dataInStringa(letto.getData()), "05/03/2024");
}

}  // namespace
