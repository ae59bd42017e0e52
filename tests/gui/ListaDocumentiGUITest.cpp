// The document board window: the file a button opens, its buttons by group
// and document, and what a click opens.

#include "support/ConNucleoAvviato.h"
#include "support/NomiNonValidi.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "gui/ListaDocumentiGUI.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"
#include "quality/ListaDocumenti.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the path rule alone, on groups and documents built in memory, and then the window that
// applies it, on a board and files written into the docs folder of a started core. The window test
// loads a ListaDocumenti from that board, builds the window over it and gathers in a vector the
// paths handed to apriFile. The board therefore has to be on disk before the list is built, and
// the vector tells in order which clicks opened something.
const std::string dichiarazione = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

class ListaDocumentiGUITest : public prova::ConNucleoAvviato {
protected:
    // A fatal failure in the base set-up returns only from that function; without the check this
    // one would go on to use a core that may not have started.
    void SetUp() override {
        prova::ConNucleoAvviato::SetUp();
        if (HasFatalFailure()) return;
        t->gestoreMessaggi->svuota();
        docs = t->gestoreCartellaDati->percorsoCartella + "/docs";
    }
    // The body goes in as it is, so a group's markup has to be complete and already escaped.
    void bacheca(const std::string& corpo) {
        prova::scriviFile(docs + "/DocumentiSistema.xml", dichiarazione + "<Documenti>" + corpo + "</Documenti>");
    }
    std::string docs;
};

TEST(PercorsoDocumentoBacheca, OnlyPathsInsideTheDocsFolderOfAnEnabledGroup) {
    struct Caso {
        const char* gruppo;
        const char* file;
        const char* atteso;
    };
    // A refusal is an empty path. A backslash separates folders like a slash and comes out as one,
    // so "sotto\mq.pdf" gives the same path as "sotto/mq.pdf". A ".." part is refused wherever it
    // stands, and so is the empty part in "sotto//x.pdf", though that path would not leave the
    // folder.
    const Caso casi[] = {
        {"Manuale", "mq.pdf", "/d/docs/Manuale/mq.pdf"},
        {"Manuale", "sotto/mq.pdf", "/d/docs/Manuale/sotto/mq.pdf"},
        {"Manuale", "sotto\\mq.pdf", "/d/docs/Manuale/sotto/mq.pdf"},
        {"Manuale", "", ""},
        {"Manuale", "../../impostazioni.itsl", ""},
        {"Manuale", "sotto/../../x.pdf", ""},
        {"Manuale", "..\\x.pdf", ""},
        {"Manuale", "/etc/passwd", ""},
        {"Manuale", "sotto//x.pdf", ""},
        {"..", "x.pdf", ""},
        {"", "x.pdf", ""},
        {"a/b", "x.pdf", ""},
    };
    for (const Caso& c : casi) {
        GruppoDocumenti gruppo;
        gruppo.nome = c.gruppo;
        Documento documento(nullptr);
        documento.setFile(c.file);
        EXPECT_EQ(percorsoDocumentoBacheca("/d", gruppo, documento), c.atteso) << c.gruppo << " " << c.file;
    }
    // The group's name is one folder; the file's may hold subfolders ("a/b"),
    // each part a plain name.
    for (const prova::NomeNonValido& c : prova::nomiNonValidi()) {
        SCOPED_TRACE(c.descrizione);
        GruppoDocumenti gruppo;
        gruppo.nome = c.testo;
        Documento documento(nullptr);
        documento.setFile("x.pdf");
        EXPECT_EQ(percorsoDocumentoBacheca("/d", gruppo, documento), "");
        gruppo.nome = "Manuale";
        documento.setFile(c.testo);
        EXPECT_EQ(percorsoDocumentoBacheca("/d", gruppo, documento),
                  c.testo == "a/b" ? "/d/docs/Manuale/a/b" : "");
        // Behind a good first folder the bad name must still be refused, which a check of the
        // first part alone would miss.
        documento.setFile("sotto/" + c.testo);
        EXPECT_EQ(percorsoDocumentoBacheca("/d", gruppo, documento),
                  c.testo == "a/b" ? "/d/docs/Manuale/sotto/a/b" : "");
    }
    // Bytes that are not UTF-8 are no reason to refuse a name: they come out unchanged, as folder
    // and as file.
    GruppoDocumenti accentato;
    accentato.nome = prova::nomeNonUtf8;
    Documento nonUtf8(nullptr);
    nonUtf8.setFile(prova::nomeNonUtf8);
    EXPECT_EQ(percorsoDocumentoBacheca("/d", accentato, nonUtf8),
              "/d/docs/" + prova::nomeNonUtf8 + "/" + prova::nomeNonUtf8);

    // The same group and file as the first row of the table, so only the switch explains the empty
    // path.
    GruppoDocumenti spento;
    spento.nome = "Manuale";
    spento.setAbilitato(false);
    Documento documento(nullptr);
    documento.setFile("mq.pdf");
    EXPECT_EQ(percorsoDocumentoBacheca("/d", spento, documento), "");
}

TEST_F(ListaDocumentiGUITest, WindowPlacesButtonsByGroupPlusDocumentAndOpensOnlyWhatIsThere) {
    ui::inizializza();
    bacheca(
        "<gruppo><nome>Manuale</nome><posx>100</posx><posy>50</posy><sizex>300</sizex><sizey>200</sizey>"
        "<documento><nome>Doc</nome><file>uno.pdf</file><posx>10</posx><posy>20</posy>"
        "<sizex>80</sizex><sizey>30</sizey></documento>"
        "<documento><nome>Doc</nome><file>due.pdf</file><posx>10</posx><posy>60</posy>"
        "<sizex>80</sizex><sizey>30</sizey></documento>"
        "<documento><nome>Manca</nome><file>manca.pdf</file></documento>"
        "<documento><nome>Fuga</nome><file>../../impostazioni.itsl</file></documento>"
        "</gruppo>"
        "<gruppo><nome>Spento</nome><documento><nome>S</nome><file>s.pdf</file></documento></gruppo>");
    // s.pdf is really there, so its click can open nothing only because its group is disabled;
    // manca.pdf is the one never written.
    prova::scriviFile(docs + "/Manuale/uno.pdf", "1");
    prova::scriviFile(docs + "/Manuale/due.pdf", "2");
    prova::scriviFile(docs + "/Spento/s.pdf", "s");
    ListaDocumenti lista(t, "DocumentiSistema");
    lista.getGruppo(1)->setAbilitato(false);

    auto* genitore = new ui::Finestra(nullptr, ui::Finestra::Tipo::Principale);
    genitore->posiziona(0, 0, 1024, 768);
    auto* finestra = new ListaDocumentiGUI(genitore, &lista);
    finestra->posiziona(5, 35, 1000, 700);
    std::vector<std::string> aperti;
    finestra->apriFile = [&](const std::string& p) { aperti.push_back(p); };
    finestra->aggiorna();
    ui::elaboraEventi();

    // The disabled group keeps its box and its row of buttons, so the indexes stay those of the
    // board.
    ASSERT_EQ(finestra->boxGruppi.size(), 2u);
    EXPECT_EQ(finestra->boxGruppi[0]->rettangolo(), (ui::Rettangolo{100, 50, 300, 200}));
    EXPECT_EQ(finestra->boxGruppi[0]->testo(), "Manuale");
    ASSERT_EQ(finestra->pulsanti.size(), 2u);
    ASSERT_EQ(finestra->pulsanti[0].size(), 4u);
    // The group's corner plus the document's: 100+10 and 50+20 give 110, 70; the second button, at
    // 50+60, falls at 110. The sizes are the document's own.
    EXPECT_EQ(finestra->pulsanti[0][0]->rettangolo(), (ui::Rettangolo{110, 70, 80, 30}));
    EXPECT_EQ(finestra->pulsanti[0][1]->rettangolo(), (ui::Rettangolo{110, 110, 80, 30}));
    EXPECT_EQ(finestra->pannello->rettangolo(), (ui::Rettangolo{0, 0, 1000, 700}));

    // Same caption, own file.
    ui::prova::simulaClic(finestra->pulsanti[0][1]);
    // Clicked in the opposite order to the board's, so that the paths gathered show which button
    // opened which file.
    ui::prova::simulaClic(finestra->pulsanti[0][0]);
    // Missing file, a path out of docs, a disabled group: nothing.
    ui::prova::simulaClic(finestra->pulsanti[0][2]);
    ui::prova::simulaClic(finestra->pulsanti[0][3]);
    ui::prova::simulaClic(finestra->pulsanti[1][0]);
    EXPECT_EQ(aperti, (std::vector<std::string>{docs + "/Manuale/due.pdf", docs + "/Manuale/uno.pdf"}));
    // The three clicks that opened nothing were silent too.
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);

    // A refresh rebuilds from the board in memory.
    lista.eliminaGruppo(1);
    finestra->aggiorna();
    ui::elaboraEventi();
    EXPECT_EQ(finestra->boxGruppi.size(), 1u);
    // The window was given the address of lista, a local of this test, so the windows go while the
    // list still exists.
    delete genitore;
    ui::elaboraEventi();
}

}  // namespace
