// The "wps" element: children in the file's order, read back equal, optional
// children left out, the older layout of version "1.0" converted, and the
// staging folder swept on reading.

#include "ConArchivioWPS.h"

#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks how a WPS record is turned into its XML element and back. The tests build a record in
// memory or hand a piece of XML to the reading helper, then compare child names, texts, field
// values and the messages left in the shared queue. The fixture supplies the list, the material
// and filler catalogues, the WPQR list and the archive folder, so catalogue entries must be in
// place before an element that cites them is read. The version set on the list decides whether the
// current layout or the "1.0" conversion applies, and reading also touches the files in the
// record's folder.
class WPSXMLTest : public prova::ConArchivioWPS {
protected:
    // Reads an element as the list reads one of WPS.xml of that version.
    std::unique_ptr<WPS> leggi(const std::string& xml, const std::string& versione = "1.1") {
        // The layout version belongs to the list, not to the element, so it must be set before
        // caricaXML runs. It stays set on the shared list afterwards, which is why each call sets
        // it again.
        lista->versione = versione;
        auto w = std::make_unique<WPS>(lista.get());
        w->caricaXML(XMLNode::parseString(xml, "wps"));
        return w;
    }
    // Writes into a fresh element each time, so two records can be compared as whole strings
    // without children left from an earlier save.
    static std::string scritto(const WPS& w) {
        XMLNode e = XMLNode::createXMLTopNode("wps");
        w.salvaXML(e);
        return e.createXMLString();
    }
};

TEST_F(WPSXMLTest, UnaWPSCompletaScriveIFigliNellOrdineERileggeUguale) {
    materialeBase("MB_A", "1.1");
    materialeBase("MB_B", "1.1");
    materialeBase("MB_C", "1.2");
    WPS w(lista.get());
    w.setId("4");
    w.nome = "WPS 135 travi";
    w.descrizione = "saldature d'angolo";
    w.disegno = "giunto.jpg";
    w.dataRilascio = stringaInData("05/03/2024");
    w.dataRevisione = stringaInData("17/11/2025");
    w.numRevisione = "2";
    w.preliminare = true;
    w.parametri.tecnologia = "135";
    w.parametri.tipo = "FW";
    w.parametri.posizione = "PB";
    w.parametri.filo = "S";
    // MB_A and MB_B share group "1.1", so both fit on side 1. MB_C is of group "1.2" and goes on
    // side 2; on side 1 it would be refused with a message, and the test ends by expecting none.
    w.aggiungiMaterialeBase(1, "MB_A");
    w.aggiungiMaterialeBase(1, "MB_B");
    w.aggiungiMaterialeBase(2, "MB_C");
    w.preparazioni = "V";
    w.portataGas = "15";
    w.diametroUgello = "12";
    w.cordone = "pendolato";
    w.stickOut = "15";
    w.preriscaldo = "20";
    w.interpass = "250";
    w.modoTrasfer = "spray";
    w.singolaMultipla = "ml";
    w.passate.push_back(passata("1", "135", "180-220"));
    w.passate.push_back(passata("2", "135"));
    w.passate[0]->id_matApp = "3";
    w.passate[0]->id_gas = "1";
    // Class n gets type n + 1 and percentage 10 * n, so each plan is recognisable later: class 3
    // must write 30 and class 4 must read back type 5.
    for (int classe = 1; classe <= 4; ++classe) {
        auto c = std::make_unique<Controllo>();
        c->tipoControllo = classe + 1;
        c->percentuale = 10 * classe;
        c->giuntiFatti = 9;  // the counters live in the control history
        w.piano(classe)->push_back(std::move(c));
    }
    // With no WPQR that covers the record the list comes out empty. The covering one is derived
    // from w, so it is made after the fields are filled, and the list sees it once it is computed
    // again.
    w.aggiornaWpqrCompatibili();
    ASSERT_EQ(w.wpqrCompatibili.size(), 0u);
    WPQR* q = wpqrCheCopre(w);
    w.aggiornaWpqrCompatibili();
    ASSERT_EQ(w.wpqrCompatibili, std::vector<WPQR*>{q});
    w.wpqr = q;

    XMLNode e = XMLNode::createXMLTopNode("wps");
    w.salvaXML(e);
    // The order comes from salvaXML, not from the order of the assignments above. Lists give one
    // child per entry under a repeated name: two side 1 materials and two passes appear twice,
    // while each class has a single plan.
    const std::vector<std::string> ordine = {
        "Id", "nome", "descrizione", "dataRilascio", "disegno", "dataRevisione", "numRevisione",
        "wpqr", "preliminare", "parametri", "id_MB_mediatore_1", "id_MB_mediatore_1",
        "id_MB_mediatore_2", "preparazioni", "portataGas", "diametroUgello", "cordone", "stickOut",
        "preriscaldo", "interpass", "modoTrasfer", "singolaMultipla", "passata", "passata",
        "controlliEXC1", "controlliEXC2", "controlliEXC3", "controlliEXC4"};
    EXPECT_EQ(nomiFigli(e), ordine);
    EXPECT_EQ(e.getChildNode("dataRilascio").getText(), "05/03/2024");
    EXPECT_EQ(e.getChildNode("wpqr").getText(), q->getId());
    EXPECT_EQ(e.getChildNode("preliminare").getText(), "1");
    // The heat input of a pass is not among its children, because it is worked out again on
    // reading.
    EXPECT_EQ(nomiFigli(e.getChildNode("passata")),
              (std::vector<std::string>{"nome", "tecnologia287", "tipo", "id_matApp", "id_gas",
                                        "tipoCorrente", "amperRange", "voltRange", "speedRange"}));
    EXPECT_EQ(nomiFigli(e.getChildNode("controlliEXC3")),
              (std::vector<std::string>{"tipoControllo", "percentuale"}));
    EXPECT_EQ(e.getChildNode("controlliEXC3").getChildNode("percentuale").getText(), "30");

    // Read through the same list, so the Id written in "wpqr" leads back to the same object q and
    // pointers can be compared. The string comparison covers the written children; the checks
    // after it cover what the text does not show.
    auto letta = leggi(e.createXMLString());
    EXPECT_EQ(scritto(*letta), e.createXMLString());
    EXPECT_EQ(letta->getWpqr(), q);
    EXPECT_TRUE(letta->preliminare);
    // Read back at the time of day of the reading: compared as dates.
    EXPECT_EQ(dataInStringa(letta->dataRilascio), "05/03/2024");
    EXPECT_EQ(dataInStringa(letta->dataRevisione), "17/11/2025");
    // The test never sets the two material types: they follow from the groups of the catalogue
    // entries, "1.1" for MB_A and MB_B and "1.2" for MB_C.
    EXPECT_EQ(letta->parametri.tipoMateriale1, "1.1");
    EXPECT_EQ(letta->parametri.tipoMateriale2, "1.2");
    ASSERT_EQ(letta->passate.size(), 2u);
    // Each end of the current range gives one end of the heat input, in the same proportion: 180 /
    // 0.72 and 220 / 0.88 are both 250.
    EXPECT_EQ(letta->passate[0]->getAppTermico(), "0.72-0.88");
    EXPECT_EQ(letta->controlliEXC4[0]->tipoControllo, 5);
    // The 9 set before saving was not written, so the counter starts again from 0.
    EXPECT_EQ(letta->controlliEXC4[0]->giuntiFatti, 0);
    EXPECT_EQ(letta->cartella(), cartellaWps("4/"));
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

// A record without a list can still be written. Against the full record, "wpqr", "preliminare",
// the materials, passes and plans are missing, while empty text fields and unset dates keep their
// empty child.
TEST_F(WPSXMLTest, UnaWPSVuotaOmetteSoloIFigliFacoltativi) {
    WPS w(nullptr);
    XMLNode e = XMLNode::createXMLTopNode("wps");
    w.salvaXML(e);
    EXPECT_EQ(nomiFigli(e),
              (std::vector<std::string>{"Id", "nome", "descrizione", "dataRilascio", "disegno",
                                        "dataRevisione", "numRevisione", "parametri",
                                        "preparazioni", "portataGas", "diametroUgello", "cordone",
                                        "stickOut", "preriscaldo", "interpass", "modoTrasfer",
                                        "singolaMultipla"}));
    EXPECT_EQ(e.getChildNode("dataRilascio").getText(), "");
    EXPECT_EQ(e.getChildNode("nome").getText(), "NUOVA WPS");
}

TEST_F(WPSXMLTest, ValoriLettiCampoPerCampo) {
    struct Caso {
        const char* figli;
        bool preliminare;
        const char* nome;
        const char* rilascio;
    };
    // The flag is true for "1" and not for "true". Tag names match in any case. An empty name
    // keeps the default, and with two names the first counts even when empty, so "B" is ignored.
    // Dates need slashes and must exist: 31/02/2024 reads as no date, while 5/3/2024 is accepted
    // and shown with leading zeros.
    const std::vector<Caso> casi = {
        {"<preliminare>1</preliminare>", true, "NUOVA WPS", ""},
        {"<preliminare>true</preliminare>", false, "NUOVA WPS", ""},
        {"<preliminare>0</preliminare><nome/>", false, "NUOVA WPS", ""},
        {"<PRELIMINARE>1</PRELIMINARE><Nome>A</Nome>", true, "A", ""},
        {"<nome></nome><nome>B</nome>", false, "NUOVA WPS", ""},
        {"<dataRilascio>05-03-2024</dataRilascio>", false, "NUOVA WPS", ""},
        {"<dataRilascio>31/02/2024</dataRilascio>", false, "NUOVA WPS", ""},
        {"<dataRilascio>5/3/2024</dataRilascio>", false, "NUOVA WPS", "05/03/2024"},
    };
    for (const Caso& c : casi) {
        auto w = leggi(std::string("<wps>") + c.figli + "</wps>");
        EXPECT_EQ(w->preliminare, c.preliminare) << c.figli;
        EXPECT_EQ(w->getNome(), c.nome) << c.figli;
        EXPECT_EQ(dataInStringa(w->dataRilascio), c.rilascio) << c.figli;
    }
}

TEST_F(WPSXMLTest, LaWPQRCitataSiCercaTraLeViveEPoiTraLeEliminate) {
    // Id 1 stands in both files and must give the live one. Id 2 is found among the deleted ones,
    // and Id 9 in neither, which leaves a null WPQR and no message.
    scriviArchivio("WPQR.xml", "<WPQR><WPQR><Id>1</Id><nome>viva</nome></WPQR></WPQR>");
    scriviArchivio("WPQREliminate.xml",
                   "<WPQREliminate><WPQR><Id>1</Id><nome>vecchia</nome></WPQR>"
                   "<WPQR><Id>2</Id><nome>eliminata</nome></WPQR></WPQREliminate>");
    listaWpqr->caricaXML();
    struct Caso {
        const char* id;
        const char* trovata;
    };
    for (const Caso& c : std::vector<Caso>{{"1", "viva"}, {"2", "eliminata"}, {"9", ""}}) {
        // Read as a deleted WPS, which keeps its citation whether or not it
        // is covered.
        lista->versione = "1.1";
        WPS w(lista.get());
        w.caricaXML(XMLNode::parseString(std::string("<wps><wpqr>") + c.id + "</wpqr></wps>", "wps"),
                    true);
        EXPECT_EQ(w.getWpqr() ? w.getWpqr()->getNome() : "", c.trovata) << c.id;
    }
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(WPSXMLTest, LApportoTermicoSiRicalcolaSempre) {
    // The stored 9.9 is ignored in favour of the value worked out from 200, 25 and 300. The second
    // pass has none of these, so its heat input is empty rather than zero.
    auto w = leggi(
        "<wps><passata><nome>1</nome><tecnologia287>135</tecnologia287><amperRange>200</amperRange>"
        "<voltRange>25</voltRange><speedRange>300</speedRange><appTermico>9.9</appTermico>"
        "</passata><passata><tecnologia287>999</tecnologia287></passata></wps>");
    ASSERT_EQ(w->passate.size(), 2u);
    EXPECT_EQ(w->passate[0]->getAppTermico(), "0.8");
    EXPECT_EQ(w->passate[1]->getAppTermico(), "");
    EXPECT_EQ(w->passate[1]->nome, "");
}

TEST_F(WPSXMLTest, PianiSenzaTipoONumeriNonValidi) {
    auto w = leggi(
        "<wps><controlliEXC2><tipoControllo>2</tipoControllo><percentuale>10</percentuale>"
        "</controlliEXC2><controlliEXC2><percentuale>x</percentuale></controlliEXC2>"
        "<controlliEXC2><tipoControllo>RT</tipoControllo></controlliEXC2></wps>");
    // Each element makes an entry, however poor. A missing type reads as -1 but an unreadable one,
    // "RT", as 0, so the two stay distinct; an unreadable percentage also reads as 0.
    ASSERT_EQ(w->controlliEXC2.size(), 3u);
    EXPECT_EQ(w->controlliEXC2[0]->tipoControllo, 2);
    EXPECT_EQ(w->controlliEXC2[0]->percentuale, 10);
    EXPECT_EQ(w->controlliEXC2[1]->tipoControllo, -1);
    EXPECT_EQ(w->controlliEXC2[1]->percentuale, 0);
    EXPECT_EQ(w->controlliEXC2[2]->tipoControllo, 0);
    EXPECT_TRUE(w->controlliEXC1.empty());
}

TEST_F(WPSXMLTest, MaterialiBaseDelFileConIlControlloDelGruppo) {
    materialeBase("MB_A", "1.1");
    materialeBase("MB_B", "1.1");
    materialeBase("MB_C", "1.2", "EN 10025-2", "S355");
    auto w = leggi(
        "<wps><id_MB_mediatore_1>MB_A</id_MB_mediatore_1><id_MB_mediatore_1>MB_B"
        "</id_MB_mediatore_1><id_MB_mediatore_1>MB_A</id_MB_mediatore_1><id_MB_mediatore_1/>"
        "<id_MB_mediatore_1>MB_C</id_MB_mediatore_1><id_MB_mediatore_2>MB_C</id_MB_mediatore_2>"
        "<tipoAcciaio1>4</tipoAcciaio1></wps>");
    // The second MB_A is dropped as a duplicate and the empty child is skipped, both silently.
    // MB_C is refused because side 1 already has group "1.1"; side 2 is still empty and takes it.
    EXPECT_EQ(w->id_MB_mediatore_1, (std::vector<std::string>{"MB_A", "MB_B"}));
    EXPECT_EQ(w->id_MB_mediatore_2, (std::vector<std::string>{"MB_C"}));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_NE(messaggi.getTesto(0).find("EN 10025-2 - S355"), std::string::npos);
    // The older children count only in files of version "1.0".
    EXPECT_TRUE(w->passate.empty());
}

TEST_F(WPSXMLTest, LaVersione10SiConverte) {
    filo("F0", "");
    // F1 and F2 share a mediator on purpose: the conversion must take the first filler that
    // matches.
    filo("F1", "MA1_1");
    filo("F2", "MA1_1");
    filo("F3", "MA_X");
    struct Caso {
        const char* figli;
        std::vector<std::string> lato1;
        std::vector<std::string> lato2;
        const char* filo;
    };
    // An old number n becomes n + 1 in the new name: steel 4 gives "MB1_5", and 2147483647 gives
    // "MB1_2147483648" without wrapping round. Filler type 0 gives "MA1_1", found at F1, and wins
    // over MA_X in the same record. Without a type the mediator itself is looked up, MA_X giving
    // F3. A mediator with no filler, such as MA_Y or "MA1_8", is kept as it stands.
    const std::vector<Caso> casi = {
        {"<tipoAcciaio1>4</tipoAcciaio1><tipoAcciaio1>0</tipoAcciaio1><tipoAcciaio2>2</tipoAcciaio2>"
         "<tipoFilo>0</tipoFilo><id_MA_mediatore>MA_X</id_MA_mediatore>",
         {"MB1_5", "MB1_1"}, {"MB1_3"}, "F1"},
        {"<id_MA_mediatore>MA_X</id_MA_mediatore>", {}, {}, "F3"},
        {"<id_MA_mediatore>MA_Y</id_MA_mediatore>", {}, {}, "MA_Y"},
        {"", {}, {}, "F0"},
        {"<tipoFilo>7</tipoFilo><tipoAcciaio1>2147483647</tipoAcciaio1>", {"MB1_2147483648"}, {},
         "MA1_8"},
        // Passes and catalogue ids of the current layout are not read here.
        {"<passata><nome>9</nome></passata><passata/><id_MB_mediatore_1>MB_A</id_MB_mediatore_1>",
         {}, {}, "F0"},
    };
    for (const Caso& c : casi) {
        auto w = leggi(std::string("<wps><parametri><tecnologia>135</tecnologia><filo>vecchio</filo>"
                                   "</parametri>") +
                           c.figli + "</wps>",
                       "1.0");
        EXPECT_EQ(w->id_MB_mediatore_1, c.lato1) << c.figli;
        EXPECT_EQ(w->id_MB_mediatore_2, c.lato2) << c.figli;
        // The conversion makes exactly one pass, named "1", which takes over the process from the
        // old parameters; the file's own "passata" children add nothing.
        ASSERT_EQ(w->passate.size(), 1u) << c.figli;
        const Passata& p = *w->passate[0];
        EXPECT_EQ(p.nome, "1");
        EXPECT_EQ(p.tecnologia287, "135");
        EXPECT_EQ(p.id_matApp, c.filo) << c.figli;
        // The joined string is empty just when each of its parts is, so one check covers the whole
        // rest of the pass.
        EXPECT_EQ(p.tipo + p.id_gas + p.tipoCorrente + p.amperRange + p.voltRange + p.speedRange +
                      p.getAppTermico(),
                  "");
        EXPECT_EQ(w->parametri.tecnologia, "");
        EXPECT_EQ(w->parametri.filo, "");
    }
    // Materials converted from the older layout are not checked for groups.
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(WPSXMLTest, RileggendoIFileInAttesaVannoViaUnaVoltaSola) {
    const std::string tmp = cartellaWps("6/tmp/");
    creaCartelle(tmp);
    prova::scriviFile(tmp + "bozza.pdf", "mai salvato");
    prova::scriviFile(tmp + "gia_deleted.pdf", "messo da parte prima");
    // The drawing the saved record names, whose move failed at that save.
    prova::scriviFile(tmp + "giunto.jpg", "disegno");

    const std::string xml = "<wps><Id>6</Id><disegno>giunto.jpg</disegno></wps>";
    // Reading is what sweeps the folder. The draft is removed outright, not renamed, and the
    // drawing named by the record is moved up into the record's own folder with its content
    // intact.
    auto w = leggi(xml);
    EXPECT_FALSE(prova::esiste(tmp + "bozza.pdf"));
    EXPECT_FALSE(prova::esiste(tmp + "bozza_deleted.pdf"));
    // What an older version set aside is left to the next save.
    EXPECT_TRUE(prova::esiste(tmp + "gia_deleted.pdf"));
    EXPECT_EQ(prova::leggiFile(cartellaWps("6/giunto.jpg")), "disegno");
    EXPECT_FALSE(prova::esiste(tmp + "giunto.jpg"));

    // A second reload renames nothing.
    auto ancora = leggi(xml);
    EXPECT_TRUE(prova::esiste(tmp + "gia_deleted.pdf"));
    // A name that already carries the suffix must not gain a second one, however often the record
    // is read.
    EXPECT_FALSE(prova::esiste(tmp + "gia_deleted_deleted.pdf"));
}

}  // namespace
