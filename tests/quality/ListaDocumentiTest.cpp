// Document boards: reading the board file and the board's operations (the
// board window is tested in tests/gui/ListaDocumentiGUITest.cpp).

#include "support/ConNucleoAvviato.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "platform/os/Sistema.h"
#include "quality/ListaDocumenti.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string dichiarazione = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

// Runs each test on a started core whose data folder holds the boards under `docs`. The board file
// has to be written with bacheca() before a ListaDocumenti is built, because the constructor does
// the reading.
class ListaDocumentiTest : public prova::ConNucleoAvviato {
protected:
    void SetUp() override {
        prova::ConNucleoAvviato::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would go on with a core that may not be ready.
        if (HasFatalFailure()) return;
        // Messages left by the start are dropped, so the counts in the tests cover the board
        // alone.
        t->gestoreMessaggi->svuota();
        docs = t->gestoreCartellaDati->percorsoCartella + "/docs";
    }
    void bacheca(const std::string& corpo) {
        prova::scriviFile(docs + "/DocumentiSistema.xml", dichiarazione + "<Documenti>" + corpo + "</Documenti>");
    }
    std::string docs;
};

TEST_F(ListaDocumentiTest, BoardFileIsReadByTheReadingRules) {
    // Mixes upper and lower case tags, a repeated name, an unknown child and a document outside
    // the groups, so one file exercises several reading rules.
    bacheca(
        "<documento><nome>Vagante</nome></documento>"
        "<GRUPPO><NOME>Manuale</NOME><nome>Secondo</nome><posx>12px</posx><posy>abc</posy>"
        "<sizex> -5</sizex><sizey></sizey>"
        "<documento><Nome>MQ</Nome><file>mq.pdf</file><data>5/3/2024</data><posx>10</posx>"
        "<posy>20</posy><sizex>80</sizex><sizey>30</sizey><Id>MQ-01</Id></documento>"
        "<altro>ignorato</altro>"
        "<documento><nome>Politica</nome></documento></GRUPPO>"
        "<gruppo><nome>Vuoto</nome></gruppo>");
    ListaDocumenti lista(t, "DocumentiSistema");
    ASSERT_EQ(lista.numeroGruppi(), 2);
    const auto manuale = lista.getGruppo(0);
    EXPECT_EQ(manuale->nome, "Manuale");
    // Numbers keep their leading digits and fall back to 0: `12px` gives 12, `abc` and an empty
    // element give 0, and ` -5` keeps its sign.
    EXPECT_EQ(manuale->posx, 12);
    EXPECT_EQ(manuale->posy, 0);
    EXPECT_EQ(manuale->sizex, -5);
    EXPECT_EQ(manuale->sizey, 0);
    EXPECT_TRUE(manuale->isAbilitato());
    ASSERT_EQ(lista.numeroDocumenti(0), 2);
    const Documento* mq = lista.getDocumento(0, 0);
    EXPECT_EQ(mq->getNome(), "MQ");
    EXPECT_EQ(mq->getFile(), "mq.pdf");
    EXPECT_EQ(mq->getId(), "MQ-01");
    EXPECT_NE(mq->getData(), -1);
    EXPECT_EQ(mq->getLista(), &lista);
    EXPECT_EQ(lista.getDocumento(0, 1)->getNome(), "Politica");
    EXPECT_EQ(lista.numeroDocumenti(1), 0);
    // The stray document under Documenti belongs to no group.
    EXPECT_EQ(lista.trovaDocumento("Vagante"), nullptr);
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);
}

TEST_F(ListaDocumentiTest, MissingOrDamagedFilesGiveEmptyBoards) {
    // Missing: created empty, no message.
    ListaDocumenti nuova(t, "Procedure");
    EXPECT_EQ(nuova.numeroGruppi(), 0);
    EXPECT_TRUE(os::eFile(docs + "/Procedure.xml"));
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);

    // Damaged: reported by name and left as it was.
    prova::scriviFile(docs + "/DocumentiSistema.xml", "<Documenti><gruppo>");
    // The file lacks its closing tags. The board comes up empty, and the bytes on disk must stay,
    // since rewriting them as an empty board would lose what could still be recovered by hand.
    ListaDocumenti danneggiata(t, "DocumentiSistema");
    EXPECT_EQ(danneggiata.numeroGruppi(), 0);
    ASSERT_EQ(t->gestoreMessaggi->numeroMessaggi(), 1u);
    EXPECT_NE(t->gestoreMessaggi->getTesto(0).find("DocumentiSistema.xml"), std::string::npos);
    EXPECT_EQ(prova::leggiFile(docs + "/DocumentiSistema.xml"), "<Documenti><gruppo>");
}

TEST_F(ListaDocumentiTest, IndicesOutsideTheBoardAndNameOperations) {
    bacheca("<gruppo><nome>A</nome><documento><nome>X</nome><file>a</file></documento></gruppo>"
            "<gruppo><nome>B</nome><documento><nome>X</nome><file>b1</file></documento>"
            "<documento><nome>X</nome><file>b2</file></documento>"
            "<documento><nome>Y</nome></documento></gruppo>");
    ListaDocumenti lista(t, "DocumentiSistema");
    // An index outside the board gives an empty group rather than null, and asking for it adds
    // nothing: the count stays 2. Documents differ, as getDocumento gives null.
    const auto fuori = lista.getGruppo(-1);
    EXPECT_EQ(fuori->nome, "");
    EXPECT_TRUE(fuori->documenti.empty());
    EXPECT_EQ(lista.numeroGruppi(), 2);
    EXPECT_EQ(lista.numeroDocumenti(-1), 0);
    EXPECT_EQ(lista.getDocumento(1, 3), nullptr);
    EXPECT_EQ(lista.getDocumento(2, 0), nullptr);

    // The search goes by board order, so the X of group A is found before the two in B.
    EXPECT_EQ(lista.trovaDocumento("X")->getFile(), "a");
    // Deleting by name takes the name out of both groups: A goes from one document to none, B from
    // three to one, leaving Y.
    lista.eliminaDocumento("X");
    EXPECT_EQ(lista.numeroDocumenti(0), 0);
    ASSERT_EQ(lista.numeroDocumenti(1), 1);
    EXPECT_EQ(lista.getDocumento(1, 0)->getNome(), "Y");

    // Group 5 does not exist, so only the second call adds a document.
    lista.aggiungiDocumento(5);
    lista.aggiungiDocumento(0);
    EXPECT_EQ(lista.numeroDocumenti(0), 1);
    EXPECT_EQ(lista.getDocumento(0, 0)->getLista(), &lista);
    lista.eliminaGruppo(7);
    lista.eliminaGruppo(0);
    EXPECT_EQ(lista.numeroGruppi(), 1);
    EXPECT_EQ(lista.getGruppo(0)->nome, "B");
}

}  // namespace
