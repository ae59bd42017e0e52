/*
 * Tests the list of gases against the two archive files behind it, Gas.itsl for the live gases and
 * GasEliminati.itsl for the deleted ones. A test usually writes or lets the list create these
 * files, loads a list, changes it in memory, and checks the list, the queued messages or the bytes
 * on disk. A second load then shows what really reached the files. Deleted gases matter
 * throughout, because the next Id is worked out from both sets, and so a deletion must survive
 * saving and reloading.
 */
#include "support/ConNucleo.h"
#include "support/Limiti.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "platform/os/Sistema.h"

#include <cstdio>
#include <memory>

namespace {

class ListaGasTest : public prova::ConNucleo {
protected:
    // Building a ListaGas reads both files and creates those missing, so a test must write its
    // archive before calling this. Another call gives an independent list holding what is on disk,
    // without the unsaved changes of earlier lists.
    std::unique_ptr<ListaGas> carica() { return std::make_unique<ListaGas>(&core); }
};

// The first gas has both supplier elements and the older one wins (4, not 9); in the second the
// older one is empty, so fornitoreId is kept (9). Type codes 0 and 1 become words, while 2 stays
// as written.
TEST_F(ListaGasTest, LoadsLiveAndDeletedGasesConvertingOlderForms) {
    scriviArchivio("Gas.itsl",
                   "<Gas>"
                   "<gas><Id>0</Id><nome>Argon</nome><tipo>0</tipo>"
                   "<classificazione14175>EN ISO 14175 I1</classificazione14175>"
                   "<fornitore>4</fornitore><fornitoreId>9</fornitoreId></gas>"
                   "<gas><Id>3</Id><nome></nome><tipo>1</tipo><fornitore></fornitore>"
                   "<fornitoreId>9</fornitoreId></gas>"
                   "<gas><Id>5</Id><nome>Misto</nome><tipo>2</tipo></gas>"
                   "</Gas>");
    scriviArchivio("GasEliminati.itsl",
                   "<GasEliminati><gas><Id>9</Id><nome>Vecchio</nome></gas></GasEliminati>");
    auto lista = carica();
    // Converting older forms during loading does not mark the list as having unsaved changes.
    EXPECT_TRUE(lista->salvata);
    ASSERT_EQ(lista->getNumero(), 3);
    ASSERT_EQ(lista->getNumeroEliminati(), 1);
    const Gas* argon = lista->getGas(0);
    EXPECT_EQ(argon->getNome(), "Argon");
    EXPECT_EQ(argon->getTipo(), "inerte");
    EXPECT_EQ(argon->getClassificazione14175(), "EN ISO 14175 I1");
    EXPECT_EQ(argon->getFornitoreId(), "4");
    // An empty name in the file is replaced by the default one at loading.
    EXPECT_EQ(lista->getGas(1)->getNome(), traduci("NUOVO_GAS"));
    EXPECT_EQ(lista->getGas(1)->getTipo(), "attivo");
    EXPECT_EQ(lista->getGas(1)->getFornitoreId(), "9");
    EXPECT_EQ(lista->getGas(2)->getTipo(), "2");
    // An index outside the list, either negative or equal to the count, gives null instead of
    // failing.
    EXPECT_EQ(lista->getGas(-1), nullptr);
    EXPECT_EQ(lista->getGas(3), nullptr);
    // Deleted identifiers are never given again.
    EXPECT_EQ(lista->prossimoId(), "10");
    EXPECT_EQ(lista->trovaPerId("3"), lista->getGas(1));
    // The lookup covers live gases only, and 9 is deleted. The next one shows that Ids are
    // compared as text: "03" does not find "3".
    EXPECT_EQ(lista->trovaPerId("9"), nullptr);
    EXPECT_EQ(lista->trovaPerId("03"), nullptr);
    EXPECT_EQ(lista->classificazioni.size(), 31u);
    EXPECT_EQ(lista->classificazioni[0], "EN ISO 14175 I1");
    EXPECT_EQ(lista->classificazioni[8], "EN ISO 14175 M21");
    EXPECT_EQ(lista->classificazioni[30], "EN ISO 14175 O1");
}

TEST_F(ListaGasTest, MissingFilesGiveEmptyListAndAreCreated) {
    auto lista = carica();
    EXPECT_EQ(lista->getNumero(), 0);
    EXPECT_EQ(lista->prossimoId(), "0");
    EXPECT_TRUE(prova::esiste(archivio() + "/Gas.itsl"));
    EXPECT_TRUE(prova::esiste(archivio() + "/GasEliminati.itsl"));
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

// The result is one more than the highest number among live and deleted Ids. Text without a number
// counts as 0, so "abc" gives 1, while an empty list gives 0; a negative Id does not lower the
// result, so "-4" also gives 0.
TEST_F(ListaGasTest, NextIdentifierCountsTheLeadingNumberOfLiveAndDeleted) {
    const struct {
        std::vector<std::string> vivi;
        std::vector<std::string> eliminati;
        const char* atteso;
    } casi[] = {
        {{}, {}, "0"},           {{"0", "1"}, {}, "2"}, {{"3"}, {"9"}, "10"},
        {{"abc"}, {}, "1"},      {{"007"}, {}, "8"},    {{"-4"}, {}, "0"},
        // Ten digits and more: no wrap to "-2147483648".
        {{"3333333333"}, {}, "3333333334"}, {{"2"}, {"9999999991"}, "9999999992"},
        {{"2147483647"}, {}, "2147483648"},
    };
    for (const auto& c : casi) {
        // Nothing is saved in this loop, so each case starts from an empty list.
        auto lista = carica();
        for (const auto& id : c.vivi) {
            lista->aggiungi(new Gas(lista.get()));
            lista->gas.back()->setId(id);
        }
        for (const auto& id : c.eliminati) {
            lista->aggiungi(new Gas(lista.get()));
            lista->gas.back()->setId(id);
            // Removing the last index moves just the gas added above to the deleted ones and
            // leaves the live gases of the case in place.
            lista->rimuoviIndice(lista->getNumero() - 1);
        }
        EXPECT_EQ(lista->prossimoId(), c.atteso) << c.atteso;
    }
}

// The Id in the file is the largest signed 64-bit number, so adding one would overflow. An empty
// string stands for "no Id available", and creation then returns null and leaves the list
// unchanged. The message names the file holding the Id, here the one of the deleted gases.
TEST_F(ListaGasTest, AnIdentifierTooLargeToFollowIsNamedAndNoGasIsMade) {
    scriviArchivio("GasEliminati.itsl",
                   "<GasEliminati><gas><Id>9223372036854775807</Id></gas></GasEliminati>");
    auto lista = carica();
    EXPECT_EQ(lista->prossimoId(), "");
    EXPECT_EQ(lista->nuovoGas(), nullptr);
    EXPECT_EQ(lista->duplicaGas(nullptr), nullptr);
    EXPECT_EQ(lista->getNumero(), 0);
    ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
    EXPECT_EQ(messaggi.getTesto(0),
              traduci("ID_TROPPO_GRANDE") + " GasEliminati.itsl: '9223372036854775807'");
}

TEST_F(ListaGasTest, NewDuplicateDeleteAndSaveBothFiles) {
    auto lista = carica();
    Gas* argon = lista->nuovoGas();
    EXPECT_EQ(argon->getId(), "0");
    EXPECT_EQ(argon->getNome(), traduci("NUOVO_GAS"));
    argon->setNome("Argon");
    argon->setTipo("inerte");
    argon->setClassificazione14175("EN ISO 14175 I1");
    argon->setFornitoreId("2");
    Gas* copia = lista->duplicaGas(argon);
    // Copying a copy appends the suffix again; the name is not reduced to its first form.
    Gas* copia2 = lista->duplicaGas(copia);
    EXPECT_EQ(copia->getId(), "1");
    EXPECT_EQ(copia->getNome(), "Argon_duplicato");
    EXPECT_EQ(copia->getTipo(), "inerte");
    EXPECT_EQ(copia->getClassificazione14175(), "EN ISO 14175 I1");
    EXPECT_EQ(copia->getFornitoreId(), "2");
    EXPECT_EQ(copia2->getNome(), "Argon_duplicato_duplicato");

    // Removal moves the same object to gasEliminati, so the pointer copia stays valid, and copia2
    // slides from index 2 to index 1.
    lista->rimuoviIndice(1);
    EXPECT_EQ(lista->getGas(1), copia2);
    EXPECT_EQ(lista->gasEliminati.back(), copia);
    lista->rimuovi(copia);  // not live any more: nothing happens
    EXPECT_EQ(lista->getNumeroEliminati(), 1);
    lista->rimuoviPerId("2");
    EXPECT_EQ(lista->getNumero(), 1);
    // Ids 1 and 2 are both deleted by now and only 0 is live, yet the new gas gets 3.
    EXPECT_EQ(lista->nuovoGas()->getId(), "3");

    ASSERT_TRUE(lista->salva());
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("gas_salvati_CORRETTO"));
    EXPECT_EQ(messaggi.getTitolo(0), traduci("OK"));
    EXPECT_EQ(messaggi.getTipo(0), 2);
    // Every child written, empty ones included, in the file's order.
    EXPECT_EQ(prova::leggiFile(archivio() + "/Gas.itsl"),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
              "<Gas>\r\n"
              "\t<gas>\r\n\t\t<Id>0</Id>\r\n\t\t<nome>Argon</nome>\r\n\t\t<tipo>inerte</tipo>\r\n"
              "\t\t<classificazione14175>EN ISO 14175 I1</classificazione14175>\r\n"
              "\t\t<fornitoreId>2</fornitoreId>\r\n\t</gas>\r\n"
              "\t<gas>\r\n\t\t<Id>3</Id>\r\n\t\t<nome>" + traduci("NUOVO_GAS") + "</nome>\r\n"
              "\t\t<tipo/>\r\n\t\t<classificazione14175/>\r\n\t\t<fornitoreId/>\r\n\t</gas>\r\n"
              "</Gas>\r\n");

    // Reading back gives live Ids 0 and 3 and deleted Ids 1 and 2, in order of deletion, hence 4
    // as the next.
    auto riletta = carica();
    ASSERT_EQ(riletta->getNumero(), 2);
    ASSERT_EQ(riletta->getNumeroEliminati(), 2);
    EXPECT_EQ(riletta->gasEliminati[0]->getNome(), "Argon_duplicato");
    EXPECT_EQ(riletta->gasEliminati[1]->getId(), "2");
    EXPECT_EQ(riletta->prossimoId(), "4");
}

// Saving into the element just read must replace its children, not add to them: the old supplier
// goes, its value moves to fornitoreId, and nome still occurs once.
TEST_F(ListaGasTest, WritingDropsTheOlderSupplierElement) {
    XMLNode elemento = XMLNode::createXMLTopNode("gas");
    elemento.addChild("fornitore").addText("4");
    elemento.addChild("nome").addText("vecchio");
    ListaGas lista(&core);
    // This gas refers to the list but is never added to it, so it stays a local object.
    Gas g(&lista);
    g.caricaXML(elemento);
    g.salvaXML(elemento);
    EXPECT_EQ(elemento.nChildNode("fornitore"), 0);
    EXPECT_EQ(elemento.getChildNode("fornitoreId").getText(), "4");
    EXPECT_EQ(elemento.nChildNode("nome"), 1);
}

TEST_F(ListaGasTest, FailedSaveIsReportedAndNotConfirmed) {
    auto lista = carica();
    lista->nuovoGas();
    // A folder where the file should go: the write cannot replace it.
    std::remove((archivio() + "/GasEliminati.itsl").c_str());
    mkdir((archivio() + "/GasEliminati.itsl").c_str(), 0755);
    EXPECT_FALSE(lista->salva());
    const auto testi = testiMessaggi();
    ASSERT_FALSE(testi.empty());
    // The error must be the last message queued, and no confirmation may appear anywhere among the
    // messages.
    EXPECT_EQ(messaggi.getTitolo(messaggi.numeroMessaggi() - 1), traduci("Errore"));
    EXPECT_NE(testi.back().find("GasEliminati.itsl"), std::string::npos);
    for (const auto& t : testi) EXPECT_NE(t, traduci("gas_salvati_CORRETTO"));
}

// A gas deleted by a save whose second file cannot be written (a full disk
// at any write) stays live in the files, byte for byte as before: read
// again it is still there, and its Id is never given to a new gas.
TEST_F(ListaGasTest, ADeletionWhoseSaveFailsLosesTheGasFromNeitherFile) {
    {
        auto lista = carica();
        lista->nuovoGas()->setNome("Argon");
        lista->nuovoGas()->setNome("Misto");
        ASSERT_TRUE(lista->salva());
    }
    const std::string vivi = prova::leggiFile(archivio() + "/Gas.itsl");
    const std::string eliminati = prova::leggiFile(archivio() + "/GasEliminati.itsl");
    // Shared by the lambdas below: the last one fills it with a fresh list and an unsaved
    // deletion, which the first one then tries to save.
    std::unique_ptr<ListaGas> lista;
    const int falliti = prova::scritturaFallitaAOgniChiamata(
        [&] { return lista->salva(); },
        [&] {
            EXPECT_EQ(prova::leggiFile(archivio() + "/Gas.itsl"), vivi);
            EXPECT_EQ(prova::leggiFile(archivio() + "/GasEliminati.itsl"), eliminati);
            auto riletta = carica();
            // A fatal assertion here leaves only this lambda, not the whole test.
            ASSERT_EQ(riletta->getNumero(), 2);
            EXPECT_EQ(riletta->getGas(1)->getNome(), "Misto");
            // If Misto had dropped out of both files, the highest Id left would be 0 and this
            // would give 1 again. The new gas is not saved, so the files stay as they were for the
            // next attempt.
            EXPECT_EQ(riletta->nuovoGas()->getId(), "2");
        },
        [&] {
            lista = carica();
            lista->rimuoviIndice(1);
        });
    EXPECT_GE(falliti, 4);
    // The last attempt succeeded, so the deletion is now on disk: Misto counts as deleted, and its
    // Id 1 still pushes the next one to 2.
    auto riletta = carica();
    ASSERT_EQ(riletta->getNumero(), 1);
    ASSERT_EQ(riletta->getNumeroEliminati(), 1);
    EXPECT_EQ(riletta->nuovoGas()->getId(), "2");
}

}  // namespace
