/*
 * Checks the instrument list and its records against real files: each test puts XML and report
 * files in the fixture's data folder, loads a list from them, changes or saves instruments, then
 * looks at the objects, at the XML read again from disk and at the instrument folders. Instruments
 * are built on a raw pointer to their list, so the list is kept in a local for as long as they are
 * used. The core comes from the base fixture and is shared by what a test creates; a test that
 * points it at a local employee list sets that pointer back to null before it ends.
 */
#include "support/ConNucleo.h"
#include "support/NomiNonValidi.h"
#include "core/utilitaDate.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/os/Sistema.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The helpers write input as plain text and read results straight from disk, without going through
// the list, so a test can tell what was stored from what the list merely holds in memory.
class ListaStrumentiTest : public prova::ConNucleo {
protected:
    // ListaStrumenti.xml with these elements inside its root.
    void scriviStrumenti(const std::string& corpo, const std::string& attributi = "") {
        // Both arguments are pasted in unescaped. Attributes must begin with a space, as in "
        // ultimoId=\"9\"", or they would run into the tag name; a bare "<" or "&" in the body
        // would be taken as markup.
        scriviArchivio("ListaStrumenti.xml",
                       "<ListaStrumenti" + attributi + ">" + corpo + "</ListaStrumenti>");
    }
    // An empty id leaves the Id element out altogether instead of writing an empty one, which is
    // how the tests make an instrument without Id. elemento("4", "A") gives
    // <strumento><Id>4</Id><nome>A</nome></strumento>; resto is placed after the name and must be
    // XML already.
    static std::string elemento(const std::string& id, const std::string& nome,
                                const std::string& resto = "") {
        return "<strumento>" + (id.empty() ? "" : "<Id>" + id + "</Id>") + "<nome>" + nome +
               "</nome>" + resto + "</strumento>";
    }
    // Each call makes a new list and loads it once, which is how the tests play a program start.
    // The caller owns the list and has to keep it alive while it uses instruments made from it.
    std::unique_ptr<ListaStrumenti> carica() {
        auto lista = std::make_unique<ListaStrumenti>(&core);
        lista->caricaXML();
        return lista;
    }
    // Parses the file again at every call, so a node obtained before a save or a delete does not
    // show it; call this again after each change.
    XMLNode radice() const {
        return XMLNode::openFileHelper(archivio() + "/ListaStrumenti.xml", "ListaStrumenti");
    }
    std::string fileStrumenti() const { return prova::leggiFile(archivio() + "/ListaStrumenti.xml"); }
    // The path ends with a slash, so file names and "tmp/" are appended to it directly. The key is
    // an Id or "NuovoStrumento".
    std::string cartella(const std::string& chiave) const {
        return zuvidiVA() + "/Strumenti/" + chiave + "/";
    }
    // Fields other than date and report keep the defaults of the constructor. Tests lean on the
    // outcome being positive by default: the second maintenance in the writing test is expected to
    // have its "esito" element though nobody sets it.
    static std::unique_ptr<RegistrazioneStrumento> registrazione(const std::string& data,
                                                                 const std::string& verbale = "") {
        auto r = std::make_unique<RegistrazioneStrumento>();
        r->data = stringaInData(data);
        r->verbale = verbale;
        return r;
    }
    // Turns dates back into text in the order the records are held, so one comparison checks both
    // the content and the sorting, and a failure prints readable dates.
    static std::vector<std::string> date(const Strumento::Registrazioni& registrazioni) {
        std::vector<std::string> testi;
        for (const auto& r : registrazioni) testi.push_back(dataInStringa(r->data));
        return testi;
    }
    // Names come in document order with repeats kept, so comparing the result checks the order and
    // the number of the elements written, not just their presence.
    static std::vector<std::string> nomiFigli(const XMLNode& nodo) {
        std::vector<std::string> nomi;
        for (int i = 0; i < nodo.nChildNode(); ++i) nomi.push_back(nodo.getChildNode(i).getName());
        return nomi;
    }
};

TEST_F(ListaStrumentiTest, FoldersOfTheNewInstrumentThenOfItsId) {
    auto lista = carica();
    Strumento s(lista.get());
    EXPECT_EQ(s.cartella(), cartella("NuovoStrumento"));
    EXPECT_EQ(s.cartellaTmp(), cartella("NuovoStrumento") + "tmp/");
    s.setId("7");
    EXPECT_EQ(s.cartella(), cartella("7"));
    // They come with the first file, not with the record.
    EXPECT_FALSE(prova::esiste(cartella("NuovoStrumento")));
    EXPECT_FALSE(prova::esiste(cartella("7")));
    // Only decimal digits name a folder; no identifier is a new instrument's,
    // any other gives none.
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    // Each identifier is tried on the same instrument, so the folder has to follow the current Id
    // and not one remembered from an earlier setId. The 300 sevens are all digits yet still
    // refused: common file systems limit a single name to 255 bytes.
    std::vector<prova::NomeNonValido> casi = prova::nomiNonValidi();
    casi.push_back({"../fuori", "sale di una cartella"});
    casi.push_back({"7a", "non solo cifre"});
    casi.push_back({std::string(300, '7'), "300 cifre"});
    for (const prova::NomeNonValido& c : casi) {
        SCOPED_TRACE(c.descrizione);
        s.setId(c.testo);
        EXPECT_EQ(s.cartella(), c.testo.empty() ? cartella("NuovoStrumento") : "");
    }
    // Puts the instrument back in the state of a new one, so that the document checks below look
    // in the "NuovoStrumento" folder.
    s.setId("");
    EXPECT_FALSE(prova::esiste(zuvidiVA() + "/fuori"));
    EXPECT_FALSE(prova::esiste("/assoluto"));
    // Comparing the listing taken before the loop with the one after it catches an entry created
    // anywhere outside the data folder, also at places the two checks above do not name.
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);

    prova::scriviFile(cartella("NuovoStrumento") + "report.pdf", "x");
    EXPECT_TRUE(s.esisteDocumento("report.pdf"));
    EXPECT_FALSE(s.esisteDocumento("Report.pdf"));
}

// A report's name is read from the instruments file and joined to the
// instrument's folders.
TEST_F(ListaStrumentiTest, ReportNamesThatCannotBeAFileNameAreRefusedWhenRead) {
    auto lista = carica();
    for (const prova::NomeNonValido& c : prova::nomiNonValidi()) {
        SCOPED_TRACE(c.descrizione);
        // An XML text ends at a NUL; an empty report element names none.
        if (c.testo.empty() || c.testo.find('\0') != std::string::npos) continue;
        XMLNode elemento = XMLNode::createXMLTopNode("strumento");
        elemento.addChild("Id").addText("3");
        elemento.addChild("registrazioniTarature").addChild("verbale").addText(c.testo);
        // This name is not valid UTF-8 but must be accepted. It shares the element with the
        // refused one, so a bad name in one record is shown not to affect the others.
        elemento.addChild("registrazioniManutenzioni").addChild("verbale").addText(prova::nomeNonUtf8);
        Strumento s(lista.get());
        std::vector<std::string> rifiutati;
        s.caricaXML(elemento, &rifiutati);
        // The record with the refused name is kept and only its report is emptied; the rejected
        // text goes to the caller's list exactly as read, so it can be reported.
        ASSERT_EQ(s.registrazioniTarature.size(), 1u);
        ASSERT_EQ(s.registrazioniManutenzioni.size(), 1u);
        EXPECT_EQ(s.registrazioniTarature[0]->verbale, "");
        EXPECT_EQ(s.registrazioniManutenzioni[0]->verbale, prova::nomeNonUtf8);
        EXPECT_EQ(rifiutati, std::vector<std::string>{c.testo});
    }
}

TEST_F(ListaStrumentiTest, RecordsAreKeptInDateOrder) {
    // The third date lands in the middle, at the front and at the end in turn. "01/01/2014" would
    // come first if dates were compared as text, so that case also shows that the order is by
    // date.
    const struct {
        const char* data;
        std::vector<std::string> attese;
    } casi[] = {
        {"03/03/2012", {"01/02/2012", "03/03/2012", "05/06/2012"}},
        {"01/01/2011", {"01/01/2011", "01/02/2012", "05/06/2012"}},
        {"01/01/2014", {"01/02/2012", "05/06/2012", "01/01/2014"}},
    };
    auto lista = carica();
    for (const auto& c : casi) {
        Strumento s(lista.get());
        s.aggiungiTaratura(registrazione("05/06/2012"));
        s.aggiungiTaratura(registrazione("01/02/2012"));
        s.aggiungiTaratura(registrazione(c.data));
        EXPECT_EQ(date(s.registrazioniTarature), c.attese) << c.data;
        s.aggiungiManutenzione(registrazione(c.data));
        s.aggiungiManutenzione(registrazione("01/02/2012"));
        EXPECT_EQ(date(s.registrazioniManutenzioni).size(), 2u);
    }
    // A record dated like one already there comes after it.
    Strumento s(lista.get());
    s.aggiungiTaratura(registrazione("01/02/2012", "primo"));
    s.aggiungiTaratura(registrazione("05/06/2012"));
    s.aggiungiTaratura(registrazione("01/02/2012", "secondo"));
    EXPECT_EQ(date(s.registrazioniTarature),
              (std::vector<std::string>{"01/02/2012", "01/02/2012", "05/06/2012"}));
    EXPECT_EQ(s.registrazioniTarature[1]->verbale, "secondo");

    // The last date counts the purchase date when the activity is required.
    s.setDataAcquisto(stringaInData("01/01/2013"));
    // The purchase on 01/01/2013 is later than the last calibration on 05/06/2012, so it wins
    // while calibration is required. With the requirement off only the records count, and the
    // answer falls back to 05/06/2012.
    EXPECT_EQ(dataInStringa(s.getUltimaTaratura()), "01/01/2013");
    s.setTaraturaNecessaria(false);
    EXPECT_EQ(dataInStringa(s.getUltimaTaratura()), "05/06/2012");
    s.setManutenzioneNecessaria(false);
    // With no maintenance recorded and none required there is no date to give, and -1 stands for
    // that, the same value an empty date element is read as.
    EXPECT_EQ(s.getUltimaManutenzione(), -1);
}

TEST_F(ListaStrumentiTest, ElementWrittenWithFlagsByPresenceAndRecordsAtTheEnd) {
    auto lista = carica();
    Strumento s(lista.get());
    s.setId("3");
    s.setNome("Calibro 1");
    s.setFrequenzaTaratura(12);
    s.setManutenzioneInterna(false);
    s.setToleranzaTaratura("0,02 mm");
    auto t = registrazione("01/02/2012", "t.pdf");
    t->esito = false;
    t->note = "fuori tolleranza";
    t->idOperatore = "4";
    s.aggiungiTaratura(std::move(t));
    auto m = registrazione("");
    m->esito = false;
    s.aggiungiManutenzione(std::move(m));
    s.aggiungiManutenzione(registrazione("02/02/2012"));

    XMLNode nuovo = XMLNode::createXMLTopNode("strumento");
    s.salvaXML(nuovo);
    // "manutenzioneInterna" is the one flag set to false above and the one flag missing here.
    // Values that were never set, such as the location and the dates, are still written, as empty
    // elements.
    EXPECT_EQ(nomiFigli(nuovo),
              (std::vector<std::string>{"Id", "nome", "ubicazione", "dataAcquisto",
                                        "dataEliminazione", "frequenzaTaratura",
                                        "frequenzaManutenzione", "taraturaInterna",
                                        "taraturaNecessaria", "manutenzioneNecessaria",
                                        "toleranzaTaratura", "registrazioniTarature",
                                        "registrazioniManutenzioni", "registrazioniManutenzioni"}));
    EXPECT_EQ(nuovo.getChildNode("dataAcquisto").getText(), "");
    EXPECT_EQ(nuovo.getChildNode("frequenzaTaratura").getText(), "12");
    const XMLNode taratura = nuovo.getChildNode("registrazioniTarature");
    EXPECT_EQ(nomiFigli(taratura),
              (std::vector<std::string>{"data", "esito", "note", "operatore", "verbale"}));
    // A negative calibration is written as an element with the text "false", because a reader
    // looks at the text there; the maintenance below has no such text and relies on presence
    // alone.
    EXPECT_EQ(taratura.getChildNode("esito").getText(), "false");
    EXPECT_EQ(taratura.getChildNode("operatore").getText(), "4");
    // A maintenance's negative outcome is the absence of its element.
    EXPECT_EQ(nomiFigli(nuovo.getChildNode("registrazioniManutenzioni", 0)),
              (std::vector<std::string>{"data", "note", "operatore", "verbale"}));
    EXPECT_EQ(nomiFigli(nuovo.getChildNode("registrazioniManutenzioni", 1)),
              (std::vector<std::string>{"data", "esito", "note", "operatore", "verbale"}));

    // Reading back what was just written closes the circle: each kind of record has its own way to
    // store a negative outcome, and both must come back as false.
    Strumento letto(lista.get());
    letto.caricaXML(nuovo);
    EXPECT_EQ(letto.getId(), "3");
    EXPECT_EQ(letto.cartella(), cartella("3"));
    EXPECT_EQ(letto.getDataAcquisto(), -1);
    EXPECT_TRUE(letto.getTaraturaInterna());
    EXPECT_FALSE(letto.getManutenzioneInterna());
    EXPECT_EQ(letto.getToleranzaTaratura(), "0,02 mm");
    ASSERT_EQ(letto.registrazioniTarature.size(), 1u);
    EXPECT_FALSE(letto.registrazioniTarature[0]->esito);
    EXPECT_EQ(letto.registrazioniTarature[0]->note, "fuori tolleranza");
    EXPECT_EQ(letto.registrazioniTarature[0]->verbale, "t.pdf");
    ASSERT_EQ(letto.registrazioniManutenzioni.size(), 2u);
    EXPECT_FALSE(letto.registrazioniManutenzioni[0]->esito);
    // The undated record was written with an empty date and returns as -1. It also stays ahead of
    // the one dated 02/02/2012.
    EXPECT_EQ(letto.registrazioniManutenzioni[0]->data, -1);
    EXPECT_TRUE(letto.registrazioniManutenzioni[1]->esito);
}

TEST_F(ListaStrumentiTest, FlagsAreReadByPresence) {
    auto lista = carica();
    // A flag without an element reads as false. Text matters for "taraturaInterna", where nothing
    // or "true" sets it but "True" does not, while "manutenzioneNecessaria" is set even by the
    // text "false". Changing one rule into the other would alter how existing files are read.
    const struct {
        const char* flag;
        bool taraturaInterna, manutenzioneInterna, taraturaNecessaria, manutenzioneNecessaria;
    } casi[] = {
        {"<taraturaNecessaria/><manutenzioneInterna/>", false, true, true, false},
        {"<taraturaInterna/>", true, false, false, false},
        {"<taraturaInterna>true</taraturaInterna>", true, false, false, false},
        {"<taraturaInterna>True</taraturaInterna>", false, false, false, false},
        {"<manutenzioneNecessaria>false</manutenzioneNecessaria>", false, false, false, true},
        // A calibration makes calibration required.
        {"<registrazioniTarature><data>1/1/2012</data></registrazioniTarature>", false, false, true,
         false},
    };
    for (const auto& c : casi) {
        Strumento s(lista.get());
        s.caricaXML(XMLNode::parseString(std::string("<strumento>") + c.flag + "</strumento>",
                                         "strumento"));
        EXPECT_EQ(s.getTaraturaInterna(), c.taraturaInterna) << c.flag;
        EXPECT_EQ(s.getManutenzioneInterna(), c.manutenzioneInterna) << c.flag;
        EXPECT_EQ(s.getTaraturaNecessaria(), c.taraturaNecessaria) << c.flag;
        EXPECT_EQ(s.getManutenzioneNecessaria(), c.manutenzioneNecessaria) << c.flag;
    }
}

TEST_F(ListaStrumentiTest, OlderNamesAreReadAndReplacedAndOtherChildrenKept) {
    auto lista = carica();
    // The element holds two "registrazioni" and one "registrazioniTarature". Two outnumber one, so
    // the calibrations read are those of March and September 2012, and the one of 01/01/2000 is
    // left out.
    XMLNode e = XMLNode::parseString(
        "<strumento><Id>2</Id><Extra>tenuto</Extra><frequenza>6</frequenza>"
        "<toleranza>0,1</toleranza><taraturaNecessaria/>"
        "<registrazioni><data>01/03/2012</data><esito/></registrazioni>"
        "<registrazioni><data>01/09/2012</data><esito>no</esito></registrazioni>"
        "<registrazioniTarature><data>01/01/2000</data></registrazioniTarature>"
        "<registrazioniManutenzioni><data>02/03/2012</data><esito>false</esito>"
        "<operatore>99</operatore></registrazioniManutenzioni></strumento>",
        "strumento");
    Strumento s(lista.get());
    s.caricaXML(e);
    EXPECT_EQ(s.getFrequenzaTaratura(), 6);
    EXPECT_EQ(s.getToleranzaTaratura(), "0,1");
    // The more numerous kind of calibration elements is read.
    EXPECT_EQ(date(s.registrazioniTarature),
              (std::vector<std::string>{"01/03/2012", "01/09/2012"}));
    EXPECT_TRUE(s.registrazioniTarature[0]->esito);
    // For a calibration the text of the outcome counts: an empty element is positive, as in the
    // first record, while "no" is negative.
    EXPECT_FALSE(s.registrazioniTarature[1]->esito);
    // A maintenance's outcome is its element's presence, whatever its text.
    ASSERT_EQ(s.registrazioniManutenzioni.size(), 1u);
    EXPECT_TRUE(s.registrazioniManutenzioni[0]->esito);
    // No employee has the Id: it is kept and written back.
    EXPECT_EQ(s.registrazioniManutenzioni[0]->operatore, nullptr);
    EXPECT_EQ(s.registrazioniManutenzioni[0]->getIdOperatore(), "99");

    // Saves into the very element that was read, not into an empty one. This is what shows which
    // old children are replaced, which are removed and which are carried over.
    s.salvaXML(e);
    EXPECT_EQ(e.nChildNode("frequenza"), 1);  // not a name the writer knows
    EXPECT_EQ(e.getChildNode("frequenzaTaratura").getText(), "6");
    EXPECT_EQ(e.nChildNode("toleranza"), 0);
    EXPECT_EQ(e.getChildNode("toleranzaTaratura").getText(), "0,1");
    EXPECT_EQ(e.nChildNode("registrazioni"), 0);
    // Both calibrations read from the older element name are now under the current one, and the
    // unread element of 2000 is gone, otherwise there would be three.
    EXPECT_EQ(e.nChildNode("registrazioniTarature"), 2);
    EXPECT_EQ(e.getChildNode("Extra").getText(), "tenuto");
    EXPECT_EQ(e.getChildNode("registrazioniManutenzioni").getChildNode("operatore").getText(), "99");
    EXPECT_EQ(e.getChildNode(0).getName(), "Id");
    EXPECT_EQ(e.getChildNode(1).getName(), "Extra");
}

TEST_F(ListaStrumentiTest, OperatorsAreFoundAmongLiveThenDeletedEmployees) {
    ListaDipendenti dipendenti(&core, true);
    core.listaDipendenti = &dipendenti;
    Dipendente* rossi = dipendenti.nuovoDipendente();
    Dipendente* bianchi = dipendenti.nuovoDipendente();
    rossi->setCognome("Rossi");
    bianchi->setCognome("Bianchi");
    // Removes Bianchi, the employee at position 1, from the live ones. The pointer stays usable
    // afterwards and the Id stays "1", so old records can still be resolved to that person.
    dipendenti.rimuovi(1);
    ASSERT_EQ(rossi->getId(), "0");
    ASSERT_EQ(bianchi->getId(), "1");

    auto lista = carica();
    XMLNode e = XMLNode::parseString(
        "<strumento><registrazioniTarature><operatore>0</operatore></registrazioniTarature>"
        "<registrazioniTarature><operatore>1</operatore></registrazioniTarature>"
        "<registrazioniTarature><operatore>7</operatore></registrazioniTarature>"
        "<registrazioniManutenzioni><operatore>1</operatore></registrazioniManutenzioni>"
        "</strumento>",
        "strumento");
    Strumento s(lista.get());
    s.caricaXML(e);
    ASSERT_EQ(s.registrazioniTarature.size(), 3u);
    EXPECT_EQ(s.registrazioniTarature[0]->operatore, rossi);
    EXPECT_EQ(s.registrazioniTarature[1]->operatore, bianchi);
    EXPECT_EQ(s.registrazioniTarature[2]->operatore, nullptr);
    EXPECT_EQ(s.registrazioniManutenzioni.at(0)->operatore, bianchi);

    // The record names the employee chosen, or keeps the Id no employee has.
    s.registrazioniTarature[0]->operatore = bianchi;
    XMLNode scritto = XMLNode::createXMLTopNode("strumento");
    s.salvaXML(scritto);
    // The first record was read with Id "0" and then given Bianchi, so it writes "1"; the second
    // had Bianchi all along; the third matched nobody and writes back the "7" it was read with. An
    // operator that is set therefore takes precedence over the Id read from the file.
    const char* attesi[] = {"1", "1", "7"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scritto.getChildNode("registrazioniTarature", i).getChildNode("operatore").getText(),
                  attesi[i]);
    // The employee list is a local of this test while the core belongs to the fixture and lives
    // longer, so the pointer must not be left on it.
    core.listaDipendenti = nullptr;
}

// The index a load of many instruments looks operators up in answers as the
// lookup of a single record does, for Ids given twice in a hand-edited file.
TEST_F(ListaStrumentiTest, TheLoadIndexFindsTheOperatorsTheSingleLookupFinds) {
    ListaDipendenti dipendenti(&core, false);
    core.listaDipendenti = &dipendenti;
    const struct {
        std::string id, cognome;
        bool eliminato;
    } persone[] = {
        {"0", "Rossi", false}, {"0", "Verdi", false}, {"1", "Bianchi", true},
        {"1", "Gialli", true}, {"2", "Neri", true},   {"2", "Blu", false},
    };
    // Owns the employees, while the two vectors of the list only get raw pointers. They are filled
    // by hand because the Ids have to repeat, which adding employees the normal way would not be
    // expected to give.
    std::vector<std::unique_ptr<Dipendente>> tenuti;
    for (const auto& p : persone) {
        tenuti.push_back(std::make_unique<Dipendente>(&dipendenti));
        tenuti.back()->setId(p.id);
        tenuti.back()->setCognome(p.cognome);
        (p.eliminato ? dipendenti.eliminati : dipendenti.dipendenti).push_back(tenuti.back().get());
    }
    const IndiceOperatori indice(&core);
    // Between two live employees with Id "0" the first, Rossi, is taken, and likewise Bianchi
    // between two deleted ones with "1". For "2" the live Blu wins over the deleted Neri although
    // Neri was entered earlier. An unknown or empty Id finds nobody.
    const struct {
        std::string id;
        const char* atteso;
    } casi[] = {{"0", "Rossi"}, {"1", "Bianchi"}, {"2", "Blu"}, {"3", nullptr}, {"", nullptr}};
    for (const auto& c : casi) {
        SCOPED_TRACE("Id \"" + c.id + "\"");
        Dipendente* trovato = indice.trova(c.id);
        // Compares the pointers, not the surnames: both lookups must arrive at the same object,
        // since records hold the pointer.
        EXPECT_EQ(trovato, trovaOperatore(&core, c.id));
        if (c.atteso == nullptr)
            EXPECT_EQ(trovato, nullptr);
        else if (trovato != nullptr)
            EXPECT_EQ(trovato->getCognome(), c.atteso);
        else
            ADD_FAILURE() << "no operator";
    }
    EXPECT_EQ(IndiceOperatori(nullptr).trova("0"), nullptr);
    // Locals are destroyed in reverse order, so the employees in "tenuti" go before the list does.
    // Emptying the vectors first keeps the list from being left with pointers to objects that no
    // longer exist.
    dipendenti.dipendenti.clear();
    dipendenti.eliminati.clear();
    core.listaDipendenti = nullptr;
}

TEST_F(ListaStrumentiTest, NextIdNeverGivesAnIdOrAFolderAgain) {
    // The next Id is one above the largest number found among the elements, the "ultimoId"
    // attribute and the folder names. Ids 0, 3 and 1 give 4, so the gap at 2 is not filled; an
    // attribute of 9 gives 10; a folder "12" gives 13, while "NuovoStrumento" and "x20" are no
    // numbers and do not count.
    const struct {
        std::string corpo, attributi;
        std::vector<std::string> cartelle;
        std::string atteso;
    } casi[] = {
        {"", "", {}, "0"},
        {elemento("0", "A") + elemento("3", "B") + elemento("1", "C"), "", {}, "4"},
        {elemento("5", "A") + elemento("2", "B"), "", {}, "6"},
        {elemento("2", "A"), " ultimoId=\"9\"", {}, "10"},
        {elemento("2", "A"), "", {"12", "NuovoStrumento", "x20"}, "13"},
    };
    for (const auto& c : casi) {
        scriviStrumenti(c.corpo, c.attributi);
        // Nothing in the loop removes these folders, so they would also raise the result of later
        // cases. The case that uses them therefore has to stay last.
        for (const std::string& nome : c.cartelle) creaCartelle(cartella(nome));
        auto lista = carica();
        EXPECT_EQ(lista->prossimoId(), c.atteso) << c.atteso;
    }
}

TEST_F(ListaStrumentiTest, NewSaveAndDeleteOfTheLargestId) {
    auto lista = carica();
    auto primo = lista->nuovoStrumento();
    auto secondo = lista->nuovoStrumento();
    EXPECT_EQ(primo->getId(), "0");
    EXPECT_EQ(secondo->getId(), "1");
    EXPECT_FALSE(prova::esiste(cartella("0")));
    ASSERT_EQ(lista->getNumeroStrumenti(), 2);
    // Loading an instrument goes to the file, where neither of the two has been written yet, so
    // there is nothing to return although the list already has a line for each.
    EXPECT_EQ(lista->caricaStrumento(0), nullptr);

    secondo->setNome("Metro");
    ASSERT_TRUE(secondo->salva());
    EXPECT_EQ(radice().getAttribute("ultimoId"), "1");
    // Saving another dropped the unsaved first instrument's line.
    ASSERT_EQ(lista->getNumeroStrumenti(), 1);
    // Metro was at position 1 until the unsaved line before it was dropped. Positions shift with
    // saves and deletes, so code that has to find an instrument again should go by Id.
    EXPECT_EQ(lista->trovaNome("Metro"), 0);
    EXPECT_EQ(lista->trovaId("1"), 0);
    EXPECT_EQ(lista->trovaId("0"), -1);

    ASSERT_TRUE(lista->eliminaStrumentoId("1"));
    EXPECT_EQ(lista->getNumeroStrumenti(), 0);
    EXPECT_EQ(radice().nChildNode("strumento"), 0);
    // The attribute stays at "1" after the element with that Id is gone. This memory is what keeps
    // the next instrument from taking over the Id, and with it the folder and reports, of the
    // deleted one.
    EXPECT_EQ(radice().getAttribute("ultimoId"), "1");
    // The folder and its reports stay; the next instrument gets one of its own.
    prova::scriviFile(cartella("1") + "verbale.pdf", "del vecchio");
    auto terzo = lista->nuovoStrumento();
    EXPECT_EQ(terzo->getId(), "2");
    EXPECT_EQ(terzo->cartella(), cartella("2"));
    EXPECT_FALSE(terzo->esisteDocumento("verbale.pdf"));

    // Also at the next start, and with the old folders gone.
    ASSERT_TRUE(terzo->salva());
    ASSERT_TRUE(lista->eliminaStrumentoId("2"));
    // With element and folders both removed, "ultimoId" is the only trace left of Id 2. A new list
    // must still answer "3".
    ASSERT_EQ(std::system(("rm -rf '" + zuvidiVA() + "/Strumenti'").c_str()), 0);
    EXPECT_EQ(carica()->prossimoId(), "3");
}

TEST_F(ListaStrumentiTest, DeleteRemovesOnlyTheElementWithThatId) {
    scriviStrumenti("<strumento><nome>Senza Id</nome></strumento>" + elemento("4", "A") +
                    elemento("5", "B") + elemento("6", "C"));
    auto lista = carica();
    ASSERT_EQ(lista->getNumeroStrumenti(), 3);
    // Position 1 in the list is B, but child 1 in the file is A, because the element without Id
    // takes a place in the file and none in the list. Deleting by list position in the file would
    // remove the wrong instrument.
    ASSERT_TRUE(lista->eliminaStrumento(1));
    const XMLNode r = radice();
    ASSERT_EQ(r.nChildNode("strumento"), 3);
    EXPECT_EQ(r.getChildNode("strumento", 0).getChildNode("nome").getText(), "Senza Id");
    EXPECT_EQ(r.getChildNode("strumento", 1).getChildNode("nome").getText(), "A");
    EXPECT_EQ(r.getChildNode("strumento", 2).getChildNode("nome").getText(), "C");
    EXPECT_EQ(lista->getNomeStrumento(1), "C");
    EXPECT_EQ(lista->caricaStrumento(1)->getNome(), "C");
    EXPECT_EQ(lista->caricaStrumento(0)->getNome(), "A");

    // A new instrument never saved leaves the file as it was.
    auto nuovo = lista->nuovoStrumento();
    const std::string prima = fileStrumenti();
    ASSERT_TRUE(lista->eliminaStrumentoId(nuovo->getId()));
    EXPECT_EQ(fileStrumenti(), prima);
    EXPECT_EQ(lista->getNumeroStrumenti(), 2);
    // Two instruments are left, at positions 0 and 1, so 2 is just past the end. A position out of
    // range and an Id already deleted both give false.
    EXPECT_FALSE(lista->eliminaStrumento(2));
    EXPECT_FALSE(lista->eliminaStrumentoId("5"));
}

TEST_F(ListaStrumentiTest, TwoElementsWithOneIdAreBothWrittenAndEachReadAtItsPlace) {
    scriviStrumenti(elemento("4", "A") + elemento("4", "B") + elemento("", "senza Id"));
    auto lista = carica();
    ASSERT_EQ(lista->getNumeroStrumenti(), 2);
    EXPECT_EQ(lista->getNomeStrumento(1), "B");
    EXPECT_EQ(lista->caricaStrumento(1)->getNome(), "B");
    auto s = lista->caricaStrumento(0);
    s->setNome("Z");
    // The save goes by Id, so it writes both elements that carry "4": B becomes Z as well. The
    // element without Id is not touched and the count remains three.
    ASSERT_TRUE(s->salva());
    EXPECT_EQ(lista->getNomeStrumento(0), "Z");
    EXPECT_EQ(lista->getNomeStrumento(1), "Z");
    EXPECT_EQ(radice().nChildNode("strumento"), 3);
}

// Uploads wait in the instrument's tmp/ folder until that instrument is
// saved; reading instruments touches none of them.
TEST_F(ListaStrumentiTest, ReportsWaitUntilTheirInstrumentIsSaved) {
    auto lista = carica();
    auto s = lista->nuovoStrumento();
    ASSERT_TRUE(s->salva());
    prova::scriviFile(s->cartella() + "report.pdf", "vecchio");
    s->aggiungiTaratura(registrazione("01/02/2012", "report.pdf"));
    // The waiting file has the same name as one already filed, with other content, so the checks
    // can tell which of the two ends up in the instrument's folder. "altro.pdf" is named by no
    // record.
    prova::scriviFile(s->cartellaTmp() + "report.pdf", "nuovo");
    prova::scriviFile(s->cartellaTmp() + "altro.pdf", "non nominato");

    auto stessoLetto = lista->caricaStrumento(0);
    lista->caricaXML();
    EXPECT_TRUE(prova::esiste(s->cartellaTmp() + "report.pdf"));
    EXPECT_TRUE(prova::esiste(s->cartellaTmp() + "altro.pdf"));

    ASSERT_TRUE(s->salva());
    // At a save the waiting copy replaces the filed one of the same name, since it is the newer
    // choice of the user.
    EXPECT_EQ(prova::leggiFile(s->cartella() + "report.pdf"), "nuovo");
    // The filed upload leaves nothing of itself in the staging folder.
    EXPECT_FALSE(prova::esiste(s->cartellaTmp() + "report.pdf"));
    EXPECT_FALSE(prova::esiste(s->cartellaTmp() + "report_deleted.pdf"));
    EXPECT_TRUE(prova::esiste(s->cartellaTmp() + "altro.pdf"));
    EXPECT_FALSE(prova::esiste(s->cartella() + "altro.pdf"));

    // Discarding takes only what was added since the save.
    prova::scriviFile(s->cartellaTmp() + "aggiunto.pdf", "x");
    s->aggiungiManutenzione(registrazione("01/03/2012", "aggiunto.pdf"));
    // "aggiunto.pdf" is named by a record added after the save, so it goes. "report.pdf" is
    // already filed and "altro.pdf" has no record, so both stay.
    s->scartaDocumentiAggiunti();
    EXPECT_FALSE(prova::esiste(s->cartellaTmp() + "aggiunto.pdf"));
    EXPECT_FALSE(prova::esiste(s->cartellaTmp() + "aggiunto_deleted.pdf"));
    EXPECT_TRUE(prova::esiste(s->cartella() + "report.pdf"));
    EXPECT_TRUE(prova::esiste(s->cartellaTmp() + "altro.pdf"));
}

// Reading one instrument reuses the file's tree read before only while the
// file is unchanged: a file rewritten behind the list, or saved by it, is
// read again.
TEST_F(ListaStrumentiTest, ReadingAnInstrumentFollowsTheFileAsItIsNow) {
    scriviStrumenti(elemento("4", "Alfa") + elemento("5", "Beta"));
    auto lista = carica();
    EXPECT_EQ(lista->caricaStrumento(1)->getNome(), "Beta");
    EXPECT_EQ(lista->caricaStrumento(0)->getNome(), "Alfa");
    // Writes the file without the list knowing. Each new name is one letter longer than the old,
    // so the size of the file changes too and not just its time.
    scriviStrumenti(elemento("4", "Gamma") + elemento("5", "Delta"));
    EXPECT_EQ(lista->caricaStrumento(0)->getNome(), "Gamma");
    auto s = lista->caricaStrumento(1);
    s->setNome("Epsilon");
    ASSERT_TRUE(s->salva());
    EXPECT_EQ(lista->caricaStrumento(1)->getNome(), "Epsilon");
    // Saving the instrument with Id 5 must leave the other element as it is in the file now:
    // "Gamma", not the "Alfa" of the first load.
    EXPECT_EQ(lista->caricaStrumento(0)->getNome(), "Gamma");
}

// A report no record names any more stays filed until the instrument is
// saved without it; an upload chosen for no record goes on request, unless a
// record or the saved instrument names it.
TEST_F(ListaStrumentiTest, ReportsNoRecordNamesGoAsideAtTheSaveOrOnRequest) {
    auto lista = carica();
    auto s = lista->nuovoStrumento();
    // The instrument has a line in the list from the moment it is created, but this asks about the
    // file, so it is false until the first save succeeds.
    EXPECT_FALSE(lista->scrittoInArchivio(s->getId()));
    for (const char* nome : {"uno.pdf", "due.pdf"}) prova::scriviFile(s->cartellaTmp() + nome, nome);
    s->aggiungiTaratura(registrazione("01/02/2012", "uno.pdf"));
    s->aggiungiTaratura(registrazione("01/03/2012", "due.pdf"));
    s->aggiungiManutenzione(registrazione("01/03/2012", "due.pdf"));
    ASSERT_TRUE(s->salva());
    EXPECT_TRUE(lista->scrittoInArchivio(s->getId()));

    // "due.pdf" is still named by the maintenance; "uno.pdf" by nothing.
    s->registrazioniTarature.clear();
    s->scartaCaricamento("uno.pdf");  // filed, not waiting: untouched
    EXPECT_TRUE(prova::esiste(s->cartella() + "uno.pdf"));
    // The save compares the filed reports with the names still in the records. "uno.pdf" has lost
    // its only record and is renamed to "uno_deleted.pdf", not erased; "due.pdf" lost its
    // calibration but the maintenance keeps it in place.
    ASSERT_TRUE(s->salva());
    EXPECT_FALSE(prova::esiste(s->cartella() + "uno.pdf"));
    EXPECT_TRUE(prova::esiste(s->cartella() + "uno_deleted.pdf"));
    EXPECT_TRUE(prova::esiste(s->cartella() + "due.pdf"));

    prova::scriviFile(s->cartellaTmp() + "scelto.pdf", "x");
    prova::scriviFile(s->cartellaTmp() + "registrato.pdf", "y");
    s->aggiungiManutenzione(registrazione("01/04/2012", "registrato.pdf"));
    // The record naming this upload has not been saved yet, but that is enough to protect it.
    // "scelto.pdf" has no record and is erased outright, without the "_deleted" copy that a filed
    // report leaves.
    s->scartaCaricamento("registrato.pdf");
    s->scartaCaricamento("scelto.pdf");
    EXPECT_TRUE(prova::esiste(s->cartellaTmp() + "registrato.pdf"));
    EXPECT_FALSE(prova::esiste(s->cartellaTmp() + "scelto.pdf"));
    EXPECT_FALSE(prova::esiste(s->cartellaTmp() + "scelto_deleted.pdf"));
}

TEST_F(ListaStrumentiTest, AtStartSavedReportsStillWaitingAreFiledOthersGo) {
    // Three staging folders for three situations: 4 is an instrument in the file, 8 has a folder
    // but no element any more, and "NuovoStrumento" belongs to an instrument that was never saved.
    // Only files named by the saved records of 4 have a claim to be kept.
    creaCartelle(cartella("4") + "tmp");
    creaCartelle(cartella("8") + "tmp");
    creaCartelle(cartella("NuovoStrumento") + "tmp");
    prova::scriviFile(cartella("4") + "tmp/salvato.pdf", "salvato");
    prova::scriviFile(cartella("4") + "tmp/mai.pdf", "mai salvato");
    prova::scriviFile(cartella("4") + "tmp/doppio.pdf", "in attesa");
    prova::scriviFile(cartella("4") + "doppio.pdf", "archiviato");
    prova::scriviFile(cartella("8") + "tmp/eliminato.pdf", "di uno strumento eliminato");
    prova::scriviFile(cartella("NuovoStrumento") + "tmp/nuovo.pdf", "mai salvato");
    scriviStrumenti(elemento("4", "A",
                             "<registrazioniTarature><verbale>salvato.pdf</verbale>"
                             "</registrazioniTarature><registrazioniManutenzioni>"
                             "<verbale>doppio.pdf</verbale></registrazioniManutenzioni>"));
    auto lista = carica();
    EXPECT_EQ(prova::leggiFile(cartella("4") + "salvato.pdf"), "salvato");
    // Unlike at a save, a report already filed wins here over a waiting one with the same name,
    // and the waiting copy is dropped with the rest.
    EXPECT_EQ(prova::leggiFile(cartella("4") + "doppio.pdf"), "archiviato");
    // What waited for no save is gone, and so are the staging folders it
    // leaves empty.
    for (const char* attesa : {"4", "8", "NuovoStrumento"})
        EXPECT_FALSE(prova::esiste(cartella(attesa) + "tmp")) << attesa;

    // Only the first load of a run settles them.
    prova::scriviFile(cartella("4") + "tmp/dopo.pdf", "caricato ora");
    // Loads the same list a second time. An upload made while the program runs may still be
    // waiting for its save, so a reload must not clear it away.
    lista->caricaXML();
    EXPECT_TRUE(prova::esiste(cartella("4") + "tmp/dopo.pdf"));
}

// Reading the file makes no folder (an instrument's folders come with its
// first file); what waits in a folder that is there is settled.
TEST_F(ListaStrumentiTest, TheLoadMakesNoFolder) {
    // Instrument 3 has no folder at all, 4 has one with a file waiting, and 5 has one without
    // tmp/. The load may empty and remove what is there for 4 but must create nothing for the
    // other two.
    creaCartelle(cartella("4") + "tmp");
    prova::scriviFile(cartella("4") + "tmp/mai.pdf", "mai salvato");
    creaCartelle(cartella("5"));
    scriviStrumenti(elemento("3", "A") + elemento("4", "B") + elemento("5", "C") + elemento("", "Senza Id"));
    auto lista = carica();
    EXPECT_FALSE(prova::esiste(cartella("3")));
    EXPECT_FALSE(prova::esiste(cartella("5") + "tmp"));
    EXPECT_FALSE(prova::esiste(cartella("4") + "tmp"));
    EXPECT_FALSE(prova::esiste(cartella("NuovoStrumento")));
    lista->caricaXML();
    // Building an instrument makes no folder either, not even the one for new instruments.
    Strumento nuovo(lista.get());
    EXPECT_FALSE(prova::esiste(cartella("3")));
    EXPECT_FALSE(prova::esiste(cartella("NuovoStrumento")));
}

// A report the user chose is filed whatever its name, and at the next start
// so is one a saved instrument names that an older program left waiting
// under a name like a set-aside file's.
TEST_F(ListaStrumentiTest, AReportNamedLikeASetAsideFileIsFiled) {
    {
        auto lista = carica();
        auto s = lista->nuovoStrumento();
        prova::scriviFile(s->cartellaTmp() + "taratura_deleted.pdf", "verbale");
        s->aggiungiTaratura(registrazione("01/02/2012", "taratura_deleted.pdf"));
        ASSERT_TRUE(s->salva());
        // Comparing the whole content also shows that tmp/ is gone after the save, since a folder
        // left behind would be listed as "<cartella>".
        EXPECT_EQ(prova::contenutoCartella(s->cartella()),
                  (std::map<std::string, std::string>{{"taratura_deleted.pdf", "verbale"}}));
    }
    creaCartelle(cartella("4") + "tmp");
    prova::scriviFile(cartella("4") + "tmp/rapporto_deleted.pdf", "rapporto");
    prova::scriviFile(cartella("4") + "tmp/vecchio_deleted.pdf", "messo da parte");
    scriviStrumenti(elemento("4", "A",
                             "<registrazioniTarature><verbale>rapporto_deleted.pdf</verbale>"
                             "</registrazioniTarature>"));
    // A new list settles the waiting files again at its first load, even though the core is the
    // same one used in the block above. Here tmp/ survives because "vecchio_deleted.pdf" is still
    // in it.
    auto lista = carica();
    // What an older program set aside stays: only a save, which knows the
    // names the instrument lists, takes it.
    EXPECT_EQ(prova::contenutoCartella(cartella("4")),
              (std::map<std::string, std::string>{{"rapporto_deleted.pdf", "rapporto"},
                                                  {"tmp", "<cartella>"},
                                                  {"tmp/vecchio_deleted.pdf", "messo da parte"}}));
}

TEST_F(ListaStrumentiTest, FailedSaveIsReportedAndLeavesTheInstrumentUnsaved) {
    auto lista = carica();
    auto s = lista->nuovoStrumento();
    s->aggiungiTaratura(registrazione("01/02/2012", "report.pdf"));
    prova::scriviFile(s->cartellaTmp() + "report.pdf", "x");
    // Set by hand so that the check after the save means something: a failed save must not turn it
    // to true.
    s->salvato = false;
    // A folder where the file should go: the write cannot replace it.
    const std::string file = archivio() + "/ListaStrumenti.xml";
    // A file already at this path would make mkdir fail and the save succeed, so it is removed
    // first. If there is none, the call fails without consequence.
    std::remove(file.c_str());
    mkdir(file.c_str(), 0755);
    // Drops the messages collected so far, so those examined below come from the save alone.
    messaggi.svuota();
    EXPECT_FALSE(s->salva());
    EXPECT_FALSE(s->salvato);
    const auto testi = testiMessaggi();
    for (const auto& t : testi) EXPECT_NE(t, traduci("Strumento_SALV_CORETTAMENTE"));
    ASSERT_FALSE(testi.empty());
    EXPECT_EQ(testi.back(), traduci("Strumento_SALV_FALLITO") + "\nListaStrumenti.xml");
    // The upload is still waiting and nothing has been filed, so trying the save again can still
    // find the report.
    EXPECT_TRUE(prova::esiste(s->cartellaTmp() + "report.pdf"));
    EXPECT_FALSE(prova::esiste(s->cartella() + "report.pdf"));
    EXPECT_EQ(lista->getNumeroStrumenti(), 1);
}

TEST_F(ListaStrumentiTest, IdsAndReportNamesThatWouldLeaveTheFolderAreRefusedAndReported) {
    // The elements come in the order in which their messages are checked: an Id with a path, an Id
    // that is not all digits, and a good instrument whose report name contains a slash.
    scriviStrumenti(elemento("../x", "Fuori") + elemento("3a", "Misto") +
                    elemento("2", "Buono",
                             "<registrazioniTarature><verbale>a/b.pdf</verbale>"
                             "</registrazioniTarature>"));
    auto lista = carica();
    // A bad Id keeps the whole instrument out of the list, while a bad report name costs the
    // instrument only that name.
    ASSERT_EQ(lista->getNumeroStrumenti(), 1);
    EXPECT_EQ(lista->getNomeStrumento(0), "Buono");
    EXPECT_FALSE(prova::esiste(zuvidiVA() + "/x"));
    const auto testi = testiMessaggi();
    ASSERT_EQ(testi.size(), 3u);
    // A message names the file, the instrument by its name and the refused text in quotes, so the
    // user can find the element to correct.
    EXPECT_NE(testi[0].find("ListaStrumenti.xml (Fuori):\n'../x'"), std::string::npos);
    EXPECT_NE(testi[1].find("'3a'"), std::string::npos);
    EXPECT_NE(testi[2].find("(Buono):\n'a/b.pdf'"), std::string::npos);

    auto s = lista->caricaStrumento(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->registrazioniTarature.at(0)->verbale, "");
    // Refused elements stay in the file as they are.
    ASSERT_TRUE(s->salva());
    EXPECT_EQ(radice().nChildNode("strumento"), 3);
    EXPECT_EQ(radice().getChildNode("strumento", 0).getChildNode("Id").getText(), "../x");
}

}  // namespace
