/*
 * Checks how filler material records are read from XML, written back, duplicated, deleted and
 * saved through their list. Each test puts archive files on disk first and then builds the list,
 * which loads them in its constructor; a second list built after a save shows what really reached
 * the disk. Older forms of the data are fed in as well: catalogue references by index or filler
 * name, an older supplier field, and a global batch file. Messages collected by the fixture show
 * what the user would be told.
 */
#include "support/ConNucleo.h"
#include "materials/ListaMatApp.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"

#include <cstdio>
#include <memory>

namespace {

// The tests share one core from the base fixture, so the lists built in a test work on the same
// archive folder and the same message collector.
class ListaMatAppTest : public prova::ConNucleo {
protected:
    // Archives must be written before this call, because the new list takes its records from disk
    // as it is built. Calling it again gives an independent reread.
    std::unique_ptr<ListaMatApp> carica() { return std::make_unique<ListaMatApp>(&core); }

    // A filler catalogue in which two entries share a filler name.
    void preparaCatalogo() {
        const std::string cartella = dati() + "/anagrafiche/MaterialiDApporto";
        creaCartelle(cartella);
        prova::scriviFile(cartella + "/MaterialiDApportoEN_X.xml",
                          "<MaterialiDApporto>"
                          "<materiale id=\"P1\" relazioneCodice287=\"S\" nomeFilo=\"G3Si1\"/>"
                          "<materiale id=\"P2\" relazioneCodice287=\"S\" nomeFilo=\"G3Si1\"/>"
                          "</MaterialiDApporto>");
        anagrafiche = std::make_unique<gestoreAnagrafiche>(&core);
        // The core gets a plain pointer, so the fixture has to keep the manager alive while any
        // record may look up a filler name.
        core.gestoreAnagrafiche = anagrafiche.get();
    }

    // The record is tied to the list by pointer but not added to it: the caller owns it, the
    // list's counts stay unchanged, and the list must outlive it.
    std::unique_ptr<MatApp> leggi(ListaMatApp& lista, const std::string& figli) {
        auto m = std::make_unique<MatApp>(&lista);
        m->caricaXML(XMLNode::parseString("<materiale>" + figli + "</materiale>", "materiale"));
        return m;
    }

    // Stays null in tests that never call preparaCatalogo, which therefore run without this
    // catalogue.
    std::unique_ptr<gestoreAnagrafiche> anagrafiche;
};

TEST_F(ListaMatAppTest, CatalogueReferenceOfOlderAndCurrentForms) {
    preparaCatalogo();
    auto lista = carica();
    // An index becomes "MA1_" plus the index plus one, so 3 gives MA1_4, -1 gives MA1_0 and an
    // empty element counts as 0. The twenty-digit case exceeds 64 bits, so the sum cannot go
    // through a built-in integer. A filler name gives the identifier of the last matching entry,
    // P2 rather than P1, and an unknown name gives none. When both forms are present,
    // id_MA_mediatore wins over "tipo".
    const struct {
        const char* figli;
        const char* atteso;
    } casi[] = {
        // A record saved without a catalogue entry stays without one.
        {"<Id>1</Id><id_MA_mediatore/>", ""},
        {"<Id>1</Id>", ""},
        {"<id_MA_mediatore>P9</id_MA_mediatore>", "P9"},
        // Older files: "tipo" by index or by filler name.
        {"<tipo>3</tipo>", "MA1_4"},
        {"<tipo>0</tipo>", "MA1_1"},
        {"<tipo>-1</tipo>", "MA1_0"},
        // The largest int plus one, not a wrapped negative index.
        {"<tipo>2147483647</tipo>", "MA1_2147483648"},
        {"<tipo>99999999999999999999</tipo>", "MA1_100000000000000000000"},
        {"<tipo/>", "MA1_1"},
        {"<tipo>G3Si1</tipo>", "P2"},
        {"<tipo>Sconosciuto</tipo>", ""},
        {"<tipo>3</tipo><id_MA_mediatore>P1</id_MA_mediatore>", "P1"},
    };
    // The XML fragment is printed on failure, because the expected value alone would not tell
    // which case broke.
    for (const auto& c : casi) EXPECT_EQ(leggi(*lista, c.figli)->id_MA_mediatore, c.atteso) << c.figli;
}

TEST_F(ListaMatAppTest, RecordReadWriteAndOlderSupplier) {
    auto lista = carica();
    // Three fallbacks meet here: an empty name becomes the translated default, the older fornitore
    // (7) wins over fornitoreId (8), and the diameter is read from the leading number of "1.2mm".
    auto m = leggi(*lista,
                   "<Id>4</Id><nome></nome><fornitore>7</fornitore><fornitoreId>8</fornitoreId>"
                   "<fabbricante>Acme</fabbricante><diametro>1.2mm</diametro><tipo>0</tipo>");
    EXPECT_EQ(m->getId(), "4");
    EXPECT_EQ(m->getNome(), traduci("NUOVO_MATERIALE_D_APPORTO"));
    EXPECT_EQ(m->getFornitoreId(), "7");
    EXPECT_FLOAT_EQ(m->getDiametro(), 1.2f);
    EXPECT_EQ(m->cartella(), zuvidiVA() + "/MaterialiDApporto/4/");

    // The target element already holds older fields, to show that saving updates an element
    // instead of only filling an empty one.
    XMLNode elemento = XMLNode::parseString(
        "<materiale><nome>vecchio</nome><tipo>0</tipo><fornitore>7</fornitore></materiale>",
        "materiale");
    m->setNome("Filo");
    m->salvaXML(elemento);
    // The name is replaced where it stood, the older tipo and fornitore are gone, and the
    // remaining fields are appended in a fixed order. The diameter loses its unit, and the
    // catalogue reference derived from index 0 is now stored as MA1_1.
    EXPECT_EQ(elemento.createXMLString(true),
              "<materiale>\n\t<nome>Filo</nome>\n\t<Id>4</Id>\n"
              "\t<id_MA_mediatore>MA1_1</id_MA_mediatore>\n\t<fornitoreId>7</fornitoreId>\n"
              "\t<fabbricante>Acme</fabbricante>\n\t<diametro>1.2</diametro>\n</materiale>\n");

    MatApp copia(lista.get());
    copia.setId("9");
    // The source gets a batch just before the copy, so the empty batch list checked below proves
    // that batches are left out rather than absent from the start.
    m->lotti.push_back(new Lotto());
    copia.copiaDa(*m);
    EXPECT_EQ(copia.getNome(), "Filo_duplicato");
    // The identifier set before the copy survives it; otherwise two records would share one
    // identifier and one folder.
    EXPECT_EQ(copia.getId(), "9");
    EXPECT_EQ(copia.id_MA_mediatore, "MA1_1");
    EXPECT_EQ(copia.getFabbricante(), "Acme");
    EXPECT_TRUE(copia.lotti.empty());
}

// An identifier that cannot name a folder stays the filler's (the WPS
// passes that cite it find it, and the next save writes it back), but gives
// it no folder at all, never the one new fillers share; a certificate name
// that would lead out is refused. Both are told.
TEST_F(ListaMatAppTest, UnsafeIdentifierIsKeptWithoutAFolderAndReported) {
    scriviArchivio("MaterialiDApporto.itsl",
                   "<Materiali><materiale><Id>../../fuori</Id><nome>Cattivo</nome>"
                   "<lotto codice=\"L\"><certColata>../x.pdf</certColata></lotto></materiale>"
                   "</Materiali>");
    auto lista = carica();
    ASSERT_EQ(lista->getNumero(), 1);
    EXPECT_EQ(lista->getMatApp(0)->getId(), "../../fuori");
    EXPECT_EQ(lista->getMatApp(0)->cartella(), "");
    EXPECT_EQ(lista->getMatApp(0)->cartellaTmp(), "");
    EXPECT_TRUE(lista->getMatApp(0)->lotti.at(0)->certColata.empty());
    // The refused certificate is reported before the identifier, and the checks below depend on
    // that order.
    ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(messaggi.getTipo(i), gestoreMessaggi::AVVISO);
        EXPECT_EQ(messaggi.getTitolo(i), traduci("Attenzione"));
    }
    EXPECT_NE(messaggi.getTesto(0).find("'../x.pdf'"), std::string::npos);
    // The text names the archive file, the record's name in brackets and the identifier in quotes,
    // so the user can find the record.
    EXPECT_EQ(messaggi.getTesto(1),
              traduci("ID_SENZA_CARTELLA") + " MaterialiDApporto.itsl (Cattivo): '../../fuori'");
    EXPECT_FALSE(prova::esiste(core.percorsoDati + "/fuori"));
    ASSERT_TRUE(lista->salva());
    EXPECT_NE(prova::leggiFile(archivio() + "/MaterialiDApporto.itsl").find("<Id>../../fuori</Id>"),
              std::string::npos);
}

TEST_F(ListaMatAppTest, LiveAndDeletedIdentifiersDeleteDuplicateAndSave) {
    // Live identifiers have gaps (0, 1, 5) and the highest one, 9, is in the deleted archive, so a
    // count of records or the live maximum alone would give a wrong next identifier.
    scriviArchivio("MaterialiDApporto.itsl",
                   "<Materiali><materiale><Id>0</Id></materiale><materiale><Id>1</Id></materiale>"
                   "<materiale><Id>5</Id><nome>Filo</nome></materiale></Materiali>");
    scriviArchivio("MaterialiDApportoEliminati.itsl",
                   "<MaterialiEliminati><materiale><Id>9</Id></materiale></MaterialiEliminati>");
    auto lista = carica();
    EXPECT_TRUE(lista->salvata);
    EXPECT_EQ(lista->getNumero(), 3);
    EXPECT_EQ(lista->getNumeroEliminati(), 1);
    // Deleted records count too: the maximum of 0, 1, 5 and 9 is 9, so the next is 10. Reusing 9
    // would make a new record share a deleted one's identifier.
    EXPECT_EQ(lista->prossimoId(), "10");
    EXPECT_EQ(lista->trovaPerId("9"), nullptr);
    // Three records give valid indices 0 to 2; an index past the end returns null.
    EXPECT_EQ(lista->getMatApp(3), nullptr);
    MatApp* uno = lista->getMatApp(1);
    // Removal moves the same object to the deleted list and closes the gap, so later indices shift
    // down by one while pointers to the record stay valid.
    lista->rimuoviIndice(1);
    EXPECT_EQ(lista->getMatApp(1)->getId(), "5");
    EXPECT_EQ(lista->materialiEliminati.back(), uno);
    MatApp* copia = lista->duplicaMatApp(lista->trovaPerId("5"));
    EXPECT_EQ(copia->getId(), "10");
    EXPECT_EQ(copia->getNome(), "Filo_duplicato");
    // The duplicate already holds 10, so identifiers handed out since loading count before any
    // save.
    EXPECT_EQ(lista->nuovoMatApp()->getId(), "11");
    lista->rimuoviPerId("0");

    ASSERT_TRUE(lista->salva());
    EXPECT_EQ(testiMessaggi(), std::vector<std::string>{traduci("matAPP_salvati_CORRETTO")});
    auto riletta = carica();
    // Live records are now 5, 10 and 11, in that order. The deleted archive holds 9, then 1 and 0
    // in the order they were removed.
    ASSERT_EQ(riletta->getNumero(), 3);
    EXPECT_EQ(riletta->getMatApp(0)->getId(), "5");
    EXPECT_EQ(riletta->getMatApp(2)->getId(), "11");
    ASSERT_EQ(riletta->getNumeroEliminati(), 3);
    EXPECT_EQ(riletta->materialiEliminati[2]->getId(), "0");
    EXPECT_EQ(riletta->prossimoId(), "12");
}

TEST_F(ListaMatAppTest, OlderGlobalBatchFileIsConvertedOnce) {
    // The global file has two batches. The live record and deleted record 2 have one of their own,
    // while deleted record 1 has none, which covers the ways old and own batches can meet.
    scriviArchivio("Lotti.itsl",
                   "<Lotti><lotto><ddt>D1</ddt><codice>V1</codice></lotto>"
                   "<lotto><ddt></ddt><codice>V2</codice></lotto></Lotti>");
    scriviArchivio("MaterialiDApporto.itsl",
                   "<Materiali><materiale><Id>0</Id><lotto codice=\"Proprio\"/></materiale></Materiali>");
    scriviArchivio("MaterialiDApportoEliminati.itsl",
                   "<MaterialiEliminati><materiale><Id>1</Id></materiale>"
                   "<materiale><Id>2</Id><lotto codice=\"E\"/></materiale></MaterialiEliminati>");
    {
        auto lista = carica();
        const MatApp* vivo = lista->getMatApp(0);
        // The live record keeps its own batch first and receives both global ones after it.
        ASSERT_EQ(vivo->lotti.size(), 3u);
        EXPECT_EQ(vivo->lotti[0]->codice, "Proprio");
        EXPECT_EQ(vivo->lotti[0]->indiceLegacy, -1);
        EXPECT_EQ(vivo->lotti[1]->codice, "V1");
        EXPECT_EQ(vivo->lotti[1]->ddt, "D1");
        // The legacy index is the batch's position in the global file, starting at 0; a batch that
        // never came from there has -1.
        EXPECT_EQ(vivo->lotti[1]->indiceLegacy, 0);
        EXPECT_EQ(vivo->lotti[2]->indiceLegacy, 1);
        EXPECT_EQ(lista->materialiEliminati[0]->lotti.size(), 2u);
        // A deleted record that already has a batch receives no global ones, unlike the live
        // record above.
        EXPECT_EQ(lista->materialiEliminati[1]->lotti.size(), 1u);
        ASSERT_TRUE(lista->salva());
    }
    // The old file is set aside under another name only with a successful save, when the records
    // hold the batches themselves.
    EXPECT_FALSE(prova::esiste(archivio() + "/Lotti.itsl"));
    EXPECT_TRUE(prova::esiste(archivio() + "/Lotti_deleted.itsl"));
    auto riletta = carica();
    EXPECT_TRUE(riletta->lottiVecchi.empty());
    // Still three batches, not five: the second load finds no global file, so nothing is added
    // again.
    ASSERT_EQ(riletta->getMatApp(0)->lotti.size(), 3u);
    EXPECT_EQ(riletta->getMatApp(0)->lotti[2]->indiceLegacy, 1);
    EXPECT_FALSE(prova::esiste(archivio() + "/Lotti.itsl"));
}

TEST_F(ListaMatAppTest, FailedSaveKeepsTheOlderBatchFileAndReportsIt) {
    scriviArchivio("Lotti.itsl", "<Lotti><lotto><codice>V1</codice></lotto></Lotti>");
    scriviArchivio("MaterialiDApporto.itsl", "<Materiali><materiale><Id>0</Id></materiale></Materiali>");
    auto lista = carica();
    std::remove((archivio() + "/MaterialiDApporto.itsl").c_str());
    // A directory in place of the archive makes writing fail whatever the user's permissions,
    // which a read-only file would not do for an administrator.
    mkdir((archivio() + "/MaterialiDApporto.itsl").c_str(), 0755);
    EXPECT_FALSE(lista->salva());
    // The converted batches exist on disk only in this file until the records are stored, so
    // setting it aside now would lose them.
    EXPECT_TRUE(prova::esiste(archivio() + "/Lotti.itsl"));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
    EXPECT_NE(messaggi.getTesto(0).find("MaterialiDApporto.itsl"), std::string::npos);
}

}  // namespace
