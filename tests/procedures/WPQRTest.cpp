// The WPQR record: defaults, folders named by a plain identifier only, the
// "WPQR" element written and read back, duplicate, passes shared with
// duplicates, attached files.

#include "procedures/WPQR.h"

#include "core/utilitaDate.h"
#include "procedures/Passata.h"
#include "support/ConNucleo.h"
#include "support/NomiNonValidi.h"
#include "welding/ParametriSaldatura.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture adds path and record helpers on top of ConNucleo, which supplies zuvidiVA(), core,
// file and tmp. Expected paths are built here by hand rather than asked of WPQR, so a change in
// how WPQR builds its folders shows up as a failed comparison.
class WPQRConCartelle : public prova::ConNucleo {
protected:
    // The argument is appended as it stands. Pass "3/" to compare with cartella(), whose result
    // ends in a slash, and "3" to ask whether the folder exists.
    std::string wpqr(const std::string& relativo) const { return zuvidiVA() + "/WPQR/" + relativo; }

    // Fills the nine fields that salvaXML writes for a pass. The amperes, volts and speed matter
    // beyond the round trip: the heat input expected after reading is worked out from the pass, so
    // changing them here can change that figure.
    static std::shared_ptr<Passata> passata(const std::string& nome, const std::string& processo) {
        auto p = std::make_shared<Passata>();
        p->nome = nome;
        p->tecnologia287 = processo;
        p->tipo = "MA";
        p->id_matApp = "3";
        p->id_gas = "1";
        p->tipoCorrente = "DC+";
        p->amperRange = "200";
        p->voltRange = "25";
        p->speedRange = "300";
        return p;
    }

    // Keeps document order and repeated names, so comparing the result with a list checks the
    // order, the absence of extra elements and the number of passes at once.
    static std::vector<std::string> nomiFigli(const XMLNode& elemento) {
        std::vector<std::string> nomi;
        for (int i = 0; i < elemento.nChildNode(); ++i) nomi.push_back(elemento.getChildNode(i).getName());
        return nomi;
    }
};

TEST_F(WPQRConCartelle, NuovaWPQRHaIValoriPredefinitiELaCartellaNuovaWPQR) {
    WPQR w(nullptr);
    EXPECT_EQ(w.getNome(), "NUOVA WPQR");
    EXPECT_EQ(w.getId(), "");
    // -1 stands for "no date" throughout these tests; it is also what an empty or an invalid date
    // in the file turns into.
    EXPECT_EQ(w.getDataRilascio(), -1);
    EXPECT_FALSE(w.perTuttePosizioni);
    EXPECT_TRUE(w.passate.empty());
    // Stops the test here if there is no parameter object, because the next line dereferences it.
    ASSERT_NE(w.parametri, nullptr);
    EXPECT_EQ(w.parametri->tipo, "");
    EXPECT_EQ(w.cartella(), wpqr("NuovaWPQR/"));
    EXPECT_EQ(w.cartellaTmp(), wpqr("NuovaWPQR/tmp/"));
    // The folders come with the first file.
    EXPECT_FALSE(prova::esiste(wpqr("NuovaWPQR")));
    // One call has to make the whole chain: neither NuovaWPQR nor its tmp folder exists before it.
    w.cartelle.crea();
    EXPECT_TRUE(file.eCartella(wpqr("NuovaWPQR/tmp")));
}

// setId only redirects the paths. Neither the folder of the new identifier nor the default one
// appears on disk as a result.
TEST_F(WPQRConCartelle, LIdentificativoDaLaCartella) {
    WPQR w(nullptr);
    EXPECT_TRUE(w.setId("3"));
    EXPECT_EQ(w.getId(), "3");
    EXPECT_EQ(w.cartella(), wpqr("3/"));
    EXPECT_EQ(w.cartellaTmp(), wpqr("3/tmp/"));
    EXPECT_FALSE(prova::esiste(wpqr("3")));
    EXPECT_FALSE(prova::esiste(wpqr("NuovaWPQR")));
}

TEST_F(WPQRConCartelle, UnIdentificativoCheNonPuoEssereUnaCartellaERifiutato) {
    WPQR w(nullptr);
    // A valid identifier goes in first so that a refusal can be told from a reset: after each bad
    // name the record must still answer "7" and its folders, not fall back to NuovaWPQR.
    ASSERT_TRUE(w.setId("7"));
    // Snapshot of what lies in the test's temporary folder outside the data folder. It has to be
    // taken before the bad names are tried, since the same listing is compared with it afterwards.
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    std::vector<prova::NomeNonValido> casi = prova::nomiNonValidi();
    // Joined to the WPQR folder this would give zuvidiVA()/WPQR/../fuori, which is
    // zuvidiVA()/fuori. That place is still inside the data folder, where the snapshot does not
    // look, hence the separate check for it after the loop.
    casi.push_back({"../fuori", "sale di una cartella"});
    for (const prova::NomeNonValido& c : casi) {
        SCOPED_TRACE(c.descrizione);
        EXPECT_FALSE(w.setId(c.testo));
        EXPECT_EQ(w.getId(), "7");
        EXPECT_EQ(w.cartella(), wpqr("7/"));
        EXPECT_EQ(w.cartellaTmp(), wpqr("7/tmp/"));
    }
    EXPECT_FALSE(prova::esiste(zuvidiVA() + "/fuori"));
    EXPECT_FALSE(prova::esiste(wpqr("a")));
    EXPECT_FALSE(prova::esiste(wpqr("x")));
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);

    // Windows-1252 text that is no UTF-8 is a name like any other.
    ASSERT_TRUE(w.setId(prova::nomeNonUtf8));
    // The path held in memory keeps the bytes of the identifier, while the check on disk uses the
    // native spelling of the same name. The two constants are not interchangeable.
    EXPECT_EQ(w.cartella(), wpqr(prova::nomeNonUtf8 + "/"));
    w.cartelle.crea();
    EXPECT_TRUE(prova::esiste(wpqr(prova::nomeNonUtf8Nativo + "/tmp")));

    // The same identifier read from a damaged file: the WPQR keeps it as
    // the file holds it, and has no folder at all, never the one new WPQRs
    // share.
    XMLNode elemento = XMLNode::createXMLTopNode("WPQR");
    elemento.addChild("Id").addText("../fuori");
    elemento.addChild("nome").addText("Letta");
    WPQR letta(nullptr);
    letta.caricaXML(elemento);
    // Reading differs from setId here: setId refuses the text and keeps the earlier identifier,
    // whereas caricaXML keeps the text and leaves both paths empty. The rest of the record, such
    // as the name, still loads.
    EXPECT_EQ(letta.getId(), "../fuori");
    EXPECT_EQ(letta.getNome(), "Letta");
    EXPECT_EQ(letta.cartella(), "");
    EXPECT_EQ(letta.cartellaTmp(), "");
    EXPECT_FALSE(prova::esiste(zuvidiVA() + "/fuori"));
}

// Gives every field a value different from its default, so a field that is skipped on writing or
// on reading cannot pass unnoticed where it is compared below.
TEST_F(WPQRConCartelle, ElementoScrittoNellOrdineDelFileERiletto) {
    WPQR w(nullptr);
    w.setId("4");
    w.setNome("Prova 135");
    w.setFile("cert.pdf");
    w.setDisegno("giunto.jpg");
    w.setDataRilascio(stringaInData("05/03/2024"));
    w.parametri->tipo = "BW";
    w.parametri->forma1 = "P";
    w.parametri->forma2 = "T";
    w.parametri->spessore1 = {10, 0};
    // The value is compared exactly after the round trip, so the text in the file must carry
    // enough digits to give back the same float as the literal 60.3f.
    w.parametri->diametro2 = {60.3f, 0};
    w.parametri->posizione = "PA";
    w.perTuttePosizioni = true;
    w.id_MB_mediatore_1 = "S275";
    w.id_MB_mediatore_2 = "S355";
    // \xB0 is the degree sign in Windows-1252, a single byte that is not valid UTF-8 by itself. It
    // must come back from the XML text as that same byte.
    w.preparazioni = "V 60\xB0";
    w.portataGas = "15";
    w.diametroUgello = "16";
    w.cordone = "filo";
    w.stickOut = "12";
    w.preriscaldo = "100";
    w.interpass = "250";
    w.modoTrasfer = "spray";
    w.singolaMultipla = "ml";
    w.passate.push_back(passata("1", "135"));
    w.passate.push_back(passata("2", "111"));

    XMLNode elemento = XMLNode::createXMLTopNode("WPQR");
    w.salvaXML(elemento);
    // The order is part of the expectation, not just the set of names. The joint values all sit
    // under the one "parametri" child, "perTuttePosizioni" is there because the flag is true, and
    // the passes close the element, one child each.
    const std::vector<std::string> ordine = {
        "Id", "nome", "dataRilascio", "file", "disegno", "parametri", "perTuttePosizioni",
        "id_MB_mediatore_1", "id_MB_mediatore_2", "preparazioni", "portataGas",
        "diametroUgello", "cordone", "stickOut", "preriscaldo", "interpass", "modoTrasfer",
        "singolaMultipla", "passata", "passata"};
    EXPECT_EQ(nomiFigli(elemento), ordine);
    EXPECT_EQ(elemento.getChildNode("dataRilascio").getText(), "05/03/2024");
    const std::vector<std::string> campiPassata = {"nome", "tecnologia287", "tipo", "id_matApp",
                                                   "id_gas", "tipoCorrente", "amperRange",
                                                   "voltRange", "speedRange"};
    // The index counts from zero among children of the same name, so this is the pass named "2".
    // The heat input is not among its nine fields.
    EXPECT_EQ(nomiFigli(elemento.getChildNode("passata", 1)), campiPassata);

    // Through the text of a file, as the list reads it.
    const XMLNode riletto = XMLNode::parseString(elemento.createXMLString(), "WPQR");
    WPQR r(nullptr);
    r.caricaXML(riletto);
    EXPECT_EQ(r.getId(), "4");
    EXPECT_EQ(r.cartella(), wpqr("4/"));
    EXPECT_EQ(r.getNome(), "Prova 135");
    EXPECT_EQ(r.getFile(), "cert.pdf");
    EXPECT_EQ(r.getDisegno(), "giunto.jpg");
    EXPECT_EQ(dataInStringa(r.getDataRilascio()), "05/03/2024");
    EXPECT_EQ(r.parametri->tipo, "BW");
    EXPECT_EQ(r.parametri->forma2, "T");
    EXPECT_EQ(r.parametri->spessore1[0], 10.0f);
    EXPECT_EQ(r.parametri->diametro2[0], 60.3f);
    EXPECT_EQ(r.parametri->posizione, "PA");
    EXPECT_TRUE(r.perTuttePosizioni);
    EXPECT_EQ(r.id_MB_mediatore_1, "S275");
    EXPECT_EQ(r.id_MB_mediatore_2, "S355");
    EXPECT_EQ(r.preparazioni, "V 60\xB0");
    EXPECT_EQ(r.portataGas, "15");
    EXPECT_EQ(r.diametroUgello, "16");
    EXPECT_EQ(r.cordone, "filo");
    EXPECT_EQ(r.stickOut, "12");
    EXPECT_EQ(r.preriscaldo, "100");
    EXPECT_EQ(r.interpass, "250");
    EXPECT_EQ(r.modoTrasfer, "spray");
    EXPECT_EQ(r.singolaMultipla, "ml");
    ASSERT_EQ(r.passate.size(), 2u);
    // Passes keep their order in the file: the one pushed second is at index 1 again, with its own
    // process "111".
    EXPECT_EQ(r.passate[1]->nome, "2");
    EXPECT_EQ(r.passate[1]->tecnologia287, "111");
    EXPECT_EQ(r.passate[0]->tipo, "MA");
    EXPECT_EQ(r.passate[0]->id_matApp, "3");
    EXPECT_EQ(r.passate[0]->id_gas, "1");
    EXPECT_EQ(r.passate[0]->tipoCorrente, "DC+");
    EXPECT_EQ(r.passate[0]->speedRange, "300");
    // The heat input is not in the file: it is computed again on reading.
    EXPECT_EQ(r.passate[0]->getAppTermico(), "0.8");
}

TEST_F(WPQRConCartelle, ValoriVuotiEFlagNelFile) {
    WPQR w(nullptr);
    XMLNode elemento = XMLNode::createXMLTopNode("WPQR");
    w.salvaXML(elemento);
    // The flag is written by presence: false leaves the element out. Text fields and the date work
    // the other way, with an element that is there but empty, which is why the checks below ask
    // for both the element and its empty text.
    EXPECT_TRUE(elemento.getChildNode("perTuttePosizioni").isEmpty());
    EXPECT_EQ(elemento.nChildNode("passata"), 0);
    EXPECT_FALSE(elemento.getChildNode("dataRilascio").isEmpty());
    EXPECT_EQ(elemento.getChildNode("dataRilascio").getText(), "");
    EXPECT_FALSE(elemento.getChildNode("interpass").isEmpty());
    // An empty field is written as the other records write theirs.
    EXPECT_EQ(elemento.getChildNode("interpass").createXMLString(false), "<interpass/>");

    WPQR r(nullptr);
    r.caricaXML(elemento);
    EXPECT_EQ(r.getDataRilascio(), -1);
    EXPECT_FALSE(r.perTuttePosizioni);
    EXPECT_EQ(r.getNome(), "NUOVA WPQR");

    // Any perTuttePosizioni element means true; names in any letter case;
    // an invalid date gives none.
    XMLNode vecchio = XMLNode::createXMLTopNode("WPQR");
    // The text "false" is chosen to contradict the presence of the element, which is what decides:
    // the flag is read as true.
    vecchio.addChild("perTuttePosizioni").addText("false");
    vecchio.addChild("NOME").addText("Maiuscolo");
    vecchio.addChild("dataRilascio").addText("31/02/2024");
    WPQR v(nullptr);
    // Without a date set beforehand, the -1 expected below could be the default left alone. With
    // 12345 in place it shows that reading 31 February clears the date.
    v.setDataRilascio(12345);
    v.caricaXML(vecchio);
    EXPECT_TRUE(v.perTuttePosizioni);
    EXPECT_EQ(v.getNome(), "Maiuscolo");
    EXPECT_EQ(v.getDataRilascio(), -1);

    // A writer that reuses the element keeps one child per field.
    w.perTuttePosizioni = true;
    w.passate.push_back(passata("1", "135"));
    // The element already holds what the first save of this test put in it, and it is now written
    // twice more. Counts of 1 show that salvaXML replaces the earlier children, passes included,
    // instead of adding to them.
    w.salvaXML(elemento);
    w.salvaXML(elemento);
    EXPECT_EQ(elemento.nChildNode("perTuttePosizioni"), 1);
    EXPECT_EQ(elemento.nChildNode("nome"), 1);
    EXPECT_EQ(elemento.nChildNode("passata"), 1);
}

// The source has a value in each field checked below, so an empty field in the copy means that
// duplica left it out, not that there was nothing to copy.
TEST_F(WPQRConCartelle, DuplicaCopiaIlContenutoMaNonGliAllegati) {
    WPQR sorgente(nullptr);
    sorgente.setId("1");
    sorgente.setNome("Prova");
    sorgente.setFile("cert.pdf");
    sorgente.setDisegno("d.jpg");
    sorgente.setDataRilascio(stringaInData("01/02/2025"));
    sorgente.parametri->tipo = "FW";
    sorgente.parametri->spessoreGola = {4, 0};
    sorgente.perTuttePosizioni = true;
    sorgente.id_MB_mediatore_1 = "A";
    sorgente.id_MB_mediatore_2 = "B";
    sorgente.portataGas = "15";
    sorgente.preparazioni = "I";
    sorgente.diametroUgello = "16";
    sorgente.cordone = "c";
    sorgente.stickOut = "10";
    sorgente.preriscaldo = "50";
    sorgente.interpass = "200";
    sorgente.singolaMultipla = "sl";
    sorgente.modoTrasfer = "corto circuito";
    sorgente.passate.push_back(passata("1", "135"));

    WPQR copia(nullptr);
    // The copy gets its identifier before duplica runs, which must leave it and the folder alone.
    // Taking over "1" would make both records use the same folder.
    copia.setId("2");
    copia.duplica(sorgente);
    EXPECT_EQ(copia.getNome(), "Prova_duplicato");
    EXPECT_EQ(copia.getId(), "2");
    EXPECT_EQ(copia.cartella(), wpqr("2/"));
    // The parameters are copied into an object of the copy's own, so editing them in one record
    // does not touch the other. The passes, compared at the end, are treated differently.
    EXPECT_NE(copia.parametri.get(), sorgente.parametri.get());
    EXPECT_EQ(copia.parametri->tipo, "FW");
    EXPECT_EQ(copia.parametri->spessoreGola[0], 4.0f);
    EXPECT_TRUE(copia.perTuttePosizioni);
    EXPECT_EQ(copia.id_MB_mediatore_1, "A");
    EXPECT_EQ(copia.id_MB_mediatore_2, "B");
    EXPECT_EQ(copia.portataGas, "15");
    EXPECT_EQ(copia.preparazioni, "I");
    EXPECT_EQ(copia.diametroUgello, "16");
    EXPECT_EQ(copia.cordone, "c");
    EXPECT_EQ(copia.stickOut, "10");
    EXPECT_EQ(copia.preriscaldo, "50");
    EXPECT_EQ(copia.interpass, "200");
    EXPECT_EQ(copia.singolaMultipla, "sl");
    // "corto circuito" is in the source but is not carried over, unlike the other technique
    // fields. Attachments and release date are dropped as well.
    EXPECT_EQ(copia.modoTrasfer, "");
    EXPECT_EQ(copia.getFile(), "");
    EXPECT_EQ(copia.getDisegno(), "");
    EXPECT_EQ(copia.getDataRilascio(), -1);
    // Comparing vectors of shared_ptr compares the pointers, so this passes only if both records
    // hold the very same Passata objects.
    EXPECT_EQ(copia.passate, sorgente.passate);
}

// A pass read from the file is shared by the WPQR and its duplicates and goes
// with the last of them that still holds it.
TEST_F(WPQRConCartelle, UnaPassataVaViaConLUltimaWpqrCheLaTiene) {
    XMLNode elemento = XMLNode::createXMLTopNode("WPQR");
    {
        WPQR scritta(nullptr);
        scritta.passate.push_back(passata("1", "135"));
        scritta.passate.push_back(passata("2", "111"));
        scritta.salvaXML(elemento);
    }
    auto sorgente = std::make_unique<WPQR>(nullptr);
    sorgente->caricaXML(elemento);
    ASSERT_EQ(sorgente->passate.size(), 2u);
    // Weak pointers watch the passes without owning them; a shared_ptr here would keep them alive
    // and spoil the expiry checks.
    const std::weak_ptr<Passata> prima = sorgente->passate[0];
    const std::weak_ptr<Passata> seconda = sorgente->passate[1];

    auto copia = std::make_unique<WPQR>(nullptr);
    copia->duplica(*sorgente);
    // An edit of the copy replaces its second pass; the source keeps its own.
    copia->passate[1] = passata("2", "141");
    EXPECT_EQ(sorgente->passate[1]->tecnologia287, "111");
    EXPECT_FALSE(seconda.expired());

    // At this point the first pass has two owners and the old second pass has one, the source.
    // Destroying the source leaves them with one and none.
    sorgente.reset();
    EXPECT_FALSE(prima.expired()) << "the copy still holds the first pass";
    EXPECT_TRUE(seconda.expired()) << "no WPQR holds the source's second pass";
    EXPECT_EQ(copia->passate[0]->nome, "1");
    EXPECT_EQ(copia->passate[1]->tecnologia287, "141");

    // Back to the defaults, the copy lets go of the last shared pass.
    copia->impostaDefault();
    EXPECT_TRUE(copia->passate.empty());
    EXPECT_TRUE(prima.expired());
}

TEST_F(WPQRConCartelle, FileAllegatiCercatiEConfermati) {
    WPQR w(nullptr);
    w.setId("5");
    prova::scriviFile(w.cartella() + "cert.pdf", "vecchio");
    file.creaCartella(w.cartella() + "sotto", false);
    prova::scriviFile(w.cartella() + "sotto/foto.jpg", "x");
    prova::scriviFile(w.cartellaTmp() + "nuovo.pdf", "n");
    // The search takes a bare name and finds it in the folder, in a subfolder or in the staging
    // folder. Letter case and extension must match, and a name with a path in it finds nothing.
    EXPECT_TRUE(w.esisteFile("cert.pdf"));
    EXPECT_TRUE(w.esisteFile("foto.jpg"));
    EXPECT_TRUE(w.esisteFile("nuovo.pdf"));
    EXPECT_FALSE(w.esisteFile("CERT.pdf"));
    EXPECT_FALSE(w.esisteFile("cert"));
    EXPECT_FALSE(w.esisteFile("sotto/foto.jpg"));

    // A staged file with the name of a filed one: salvaFile must put "nuovo" in place of
    // "vecchio".
    prova::scriviFile(w.cartellaTmp() + "cert.pdf", "nuovo");
    w.salvaFile();
    EXPECT_EQ(prova::leggiFile(w.cartella() + "cert.pdf"), "nuovo");
    EXPECT_EQ(prova::leggiFile(w.cartella() + "nuovo.pdf"), "n");
    // Filed, the staged copies leave nothing in the staging folder, which
    // goes too.
    EXPECT_FALSE(prova::esiste(w.cartellaTmp()));

    // A second save finds nothing to file.
    w.salvaFile();
    EXPECT_FALSE(prova::esiste(w.cartella() + "cert_deleted.pdf"));
    EXPECT_EQ(prova::leggiFile(w.cartella() + "cert.pdf"), "nuovo");
}

}  // namespace
