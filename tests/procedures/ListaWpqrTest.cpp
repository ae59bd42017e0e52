// The WPQR catalogue: its two files, identifiers never given twice, lookups,
// deleting and replacing, and the save that refuses a WPQR without passes or
// reports the files it could not write, moving staged files only after both
// were written.

#include "procedures/ListaWpqr.h"

#include "core/gestoreMessaggi.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "support/ConNucleo.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture owns the list under test, while the core only borrows a raw pointer to it. A test
// that replaces lista must also set core.listaWpqr again, or the core keeps pointing at a
// destroyed list. SetUp reads no files, so each test prepares the archive first and then calls
// caricaXML itself.
class ListaWpqrTest : public prova::ConNucleo {
protected:
    void SetUp() override {
        // An override replaces the base SetUp, so it has to be called by hand, before the list
        // takes the address of core.
        ConNucleo::SetUp();
        lista = std::make_unique<ListaWpqr>(&core);
        core.listaWpqr = lista.get();
    }

    // The relative path starts with the identifier: "0/tmp/a.pdf" is a file still staged for WPQR
    // 0, and "0/a.pdf" is the same file after a save has moved it.
    std::string cartellaWpqr(const std::string& relativo) const {
        return zuvidiVA() + "/WPQR/" + relativo;
    }

    // An element with an identifier, a name and, when asked, one pass.
    static std::string elemento(const std::string& id, const std::string& nome, bool conPassata) {
        // The texts go in unescaped, so they must hold no XML markup. Without the pass the element
        // still loads, but as a live WPQR it makes salvaXML refuse.
        return "<WPQR><Id>" + id + "</Id><nome>" + nome + "</nome>" +
               (conPassata ? "<passata><nome>1</nome><tecnologia287>135</tecnologia287></passata>"
                           : "") +
               "</WPQR>";
    }

    void scriviCatalogo(const std::string& vive, const std::string& eliminate) const {
        // Both files hold WPQR elements and differ only in their root, which in the live file has
        // the same tag as its children.
        scriviArchivio("WPQR.xml", "<WPQR>" + vive + "</WPQR>");
        scriviArchivio("WPQREliminate.xml", "<WPQREliminate>" + eliminate + "</WPQREliminate>");
    }

    // Names in list order, so that two lists holding different objects, such as a saved one and
    // the one read back, can be compared.
    static std::vector<std::string> nomi(const std::vector<WPQR*>& wpqr) {
        std::vector<std::string> n;
        for (const WPQR* w : wpqr) n.push_back(w->getNome());
        return n;
    }

    std::unique_ptr<ListaWpqr> lista;
};

TEST_F(ListaWpqrTest, AllaPrimaPartenzaCreaEntrambiIFileConLaRadiceVuota) {
    lista->caricaXML();
    EXPECT_EQ(lista->getNumeroWpqr(), 0);
    EXPECT_EQ(lista->getNumeroWpqrEliminate(), 0);
    // Creating the missing files does not leave the list marked as having changes to save.
    EXPECT_TRUE(lista->salvata);
    EXPECT_EQ(lista->nuovoId(), "0");
    for (const auto& [file, radice] :
         std::vector<std::pair<std::string, std::string>>{{"WPQR.xml", "WPQR"},
                                                          {"WPQREliminate.xml", "WPQREliminate"}}) {
        const XMLNode letta = XMLNode::openFileHelper(archivio() + "/" + file, radice);
        EXPECT_EQ(letta.nChildNode(), 0) << file;
    }
    // Missing files are normal at a first start, so nothing is reported to the user.
    EXPECT_TRUE(messaggi.numeroMessaggi() == 0);
}

TEST_F(ListaWpqrTest, IdentificativoSuccessivoContaViveEdEliminate) {
    struct Caso {
        std::vector<std::string> vive;
        std::vector<std::string> eliminate;
        const char* atteso;
    };
    // The next identifier is one more than the highest number in either file. Live 2 and 0 with
    // deleted 7 give 8; "abc" counts as 0 and gives 1; "12x" counts as 12 and gives 13, the
    // negative one having no effect.
    const std::vector<Caso> casi = {
        {{}, {}, "0"},
        {{"2", "0"}, {"7"}, "8"},
        {{"abc"}, {}, "1"},
        {{"12x"}, {"-4"}, "13"},
        {{"3"}, {"3"}, "4"},
    };
    for (const Caso& caso : casi) {
        std::string vive;
        std::string eliminate;
        for (const auto& id : caso.vive) vive += elemento(id, "v" + id, true);
        for (const auto& id : caso.eliminate) eliminate += elemento(id, "e" + id, true);
        scriviCatalogo(vive, eliminate);
        // Each set of files read by a list of its own, as at a start: a list
        // never gives again a number it gave in this run.
        lista = std::make_unique<ListaWpqr>(&core);
        core.listaWpqr = lista.get();
        lista->caricaXML();
        // Asking for the number does not use it up: nuovaWpqr, called next, gets the same one.
        EXPECT_EQ(lista->nuovoId(), caso.atteso);
        WPQR* nuova = lista->nuovaWpqr();
        ASSERT_NE(nuova, nullptr);
        EXPECT_EQ(nuova->getId(), caso.atteso);
        EXPECT_EQ(lista->getWpqr(lista->getNumeroWpqr() - 1), nuova);
        EXPECT_EQ(nuova->cartella(), cartellaWpqr(std::string(caso.atteso) + "/"));
    }
}

// Lookups compare identifiers as text, so "07" and "7" are different keys, and the first of two
// equal ones is found. For the next number they count by value: the highest here is 7, hence 8.
TEST_F(ListaWpqrTest, RicercheEsattePerIdentificativoEPerPosizione) {
    scriviCatalogo(elemento("07", "A", true) + elemento("3", "B", true) + elemento("3", "B2", true),
                   elemento("7", "E", true));
    lista->caricaXML();
    // Identifiers are taken as read: the repeated 3 stays.
    EXPECT_EQ(nomi(lista->wpqr), (std::vector<std::string>{"A", "B", "B2"}));
    EXPECT_EQ(lista->trovaWpqr("7"), nullptr);
    EXPECT_EQ(lista->trovaWpqr("07")->getNome(), "A");
    EXPECT_EQ(lista->trovaWpqr("3")->getNome(), "B");
    EXPECT_EQ(lista->trovaWpqrEliminata("7")->getNome(), "E");
    EXPECT_EQ(lista->trovaWpqrEliminata("07"), nullptr);
    EXPECT_EQ(lista->trovaWpqrEliminata("3"), nullptr);
    // The positions tried are the ones just outside each end: three live WPQRs make 3 the first
    // invalid index, and one deleted makes it 1.
    for (int fuori : {-1, 3}) EXPECT_EQ(lista->getWpqr(fuori), nullptr) << fuori;
    for (int fuori : {-1, 1}) EXPECT_EQ(lista->getWpqrEliminata(fuori), nullptr) << fuori;
    EXPECT_EQ(lista->getWpqr(2)->getNome(), "B2");
    EXPECT_EQ(lista->getWpqrEliminata(0)->getNome(), "E");
    EXPECT_EQ(lista->nuovoId(), "8");
}

TEST_F(ListaWpqrTest, EliminareSostituireEDuplicare) {
    scriviCatalogo(elemento("0", "A", true) + elemento("1", "B", true) + elemento("2", "C", true),
                   "");
    lista->caricaXML();
    WPQR* b = lista->getWpqr(1);
    // The argument is a position, not an identifier. The same object passes to the deleted list,
    // so b stays valid and keeps its identifier and folder.
    lista->eliminaWpqr(1);
    EXPECT_EQ(nomi(lista->wpqr), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(nomi(lista->wpqrEliminate), (std::vector<std::string>{"B"}));
    EXPECT_EQ(b->getId(), "1");
    EXPECT_EQ(b->cartella(), cartellaWpqr("1/"));
    EXPECT_EQ(lista->trovaWpqrEliminata("1"), b);

    // Deleting what is not live changes nothing.
    lista->elimina(b);
    WPQR estranea(nullptr);
    lista->elimina(&estranea);
    EXPECT_EQ(nomi(lista->wpqr), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(lista->getNumeroWpqrEliminate(), 1);

    WPQR* a = lista->getWpqr(0);
    lista->elimina(a);
    EXPECT_EQ(nomi(lista->wpqrEliminate), (std::vector<std::string>{"B", "A"}));

    // With A and B gone, C has moved down to position 0; positions taken before a deletion no
    // longer hold.
    WPQR* c = lista->getWpqr(0);
    WPQR* copia = lista->duplicaWpqr(c);
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(copia->getNome(), "C_duplicato");
    // The numbers 0, 1 and 2 are all taken, two of them by deleted WPQRs, so the copy gets 3.
    EXPECT_EQ(copia->getId(), "3");
    // Shared pointers compare by address, so the copy holds the very same Passata objects as its
    // source, and a change to one of them shows in both.
    EXPECT_EQ(copia->passate, c->passate);
    EXPECT_EQ(lista->wpqr, (std::vector<WPQR*>{c, copia}));

    // Every occurrence of the first becomes the second.
    lista->wpqr.push_back(c);
    lista->sostituisci(c, b);
    EXPECT_EQ(lista->wpqr, (std::vector<WPQR*>{b, copia, b}));
}

TEST_F(ListaWpqrTest, SalvaEntrambiIFileERileggeUgualeSpostandoGliAllegati) {
    lista->caricaXML();
    WPQR* a = lista->nuovaWpqr();
    a->setNome("A");
    // A live WPQR needs at least one pass, or the save below would be refused.
    a->passate.push_back(std::make_shared<Passata>());
    WPQR* b = lista->nuovaWpqr();
    b->setNome("B");  // no pass: deleted ones are not checked
    lista->elimina(b);
    prova::scriviFile(a->cartellaTmp() + "cert.pdf", "certificato");
    lista->salvata = false;

    ASSERT_TRUE(lista->salvaXML());
    EXPECT_TRUE(lista->salvata);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("WPQR_SALVATe_CORRETTO"));
    EXPECT_EQ(messaggi.getTitolo(0), traduci("OK"));
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::INFORMAZIONE);
    // The comparison with traduci above would also pass if it gave back the bare key, so this asks
    // for a real text.
    EXPECT_NE(traduci("WPQR_SALVATe_CORRETTO"), "WPQR_SALVATe_CORRETTO");
    EXPECT_EQ(prova::leggiFile(cartellaWpqr("0/cert.pdf")), "certificato");
    EXPECT_FALSE(prova::esiste(cartellaWpqr("0/tmp/cert.pdf")));

    // A second list knows only what is on disk. Its next number is 2 because the deleted WPQR 1
    // was written too.
    ListaWpqr riletta(&core);
    riletta.caricaXML();
    EXPECT_EQ(nomi(riletta.wpqr), (std::vector<std::string>{"A"}));
    EXPECT_EQ(nomi(riletta.wpqrEliminate), (std::vector<std::string>{"B"}));
    EXPECT_EQ(riletta.getWpqr(0)->passate.size(), 1u);
    EXPECT_EQ(riletta.nuovoId(), "2");
}

// A WPQR no save ever wrote, once deleted, leaves nothing in its folder,
// drawing and staged certificate included; a saved one deleted keeps its
// files, as its deleted record names them.
TEST_F(ListaWpqrTest, UnaWpqrMaiSalvataEliminataNonLasciaFile) {
    lista->caricaXML();
    WPQR* salvata = lista->nuovaWpqr();
    salvata->passate.push_back(std::make_shared<Passata>());
    prova::scriviFile(salvata->cartella() + "disegno.jpg", "salvato");
    ASSERT_TRUE(lista->salvaXML());
    WPQR* nuova = lista->nuovaWpqr();
    prova::scriviFile(nuova->cartella() + "disegno.jpg", "mai salvato");
    prova::scriviFile(nuova->cartellaTmp() + "cert.pdf", "mai salvato");

    lista->elimina(nuova);
    lista->elimina(salvata);
    EXPECT_FALSE(prova::esiste(cartellaWpqr("1")));
    EXPECT_EQ(prova::leggiFile(cartellaWpqr("0/disegno.jpg")), "salvato");
    // Number 1 stays used although its folder is gone, so a later WPQR cannot take it.
    EXPECT_EQ(lista->nuovoId(), "2");
}

TEST_F(ListaWpqrTest, UnaWpqrVivaSenzaPassateRifiutaIlSalvataggioSenzaToccareNulla) {
    // The WPQR without passes sits between two complete ones, so a save that moved files while
    // still checking would be caught. The deleted one has no pass either, and that does not count.
    scriviCatalogo(elemento("0", "A", true) + elemento("1", "B", false) + elemento("2", "C", true),
                   elemento("5", "E", false));
    lista->caricaXML();
    const std::string prima = prova::leggiFile(archivio() + "/WPQR.xml");
    const std::string primaEliminate = prova::leggiFile(archivio() + "/WPQREliminate.xml");
    prova::scriviFile(lista->getWpqr(0)->cartellaTmp() + "a.pdf", "a");
    prova::scriviFile(lista->getWpqr(2)->cartellaTmp() + "c.pdf", "c");
    // This change would show in WPQR.xml if the refused save wrote it.
    lista->getWpqr(0)->setNome("A cambiata");
    lista->salvata = false;

    EXPECT_FALSE(lista->salvaXML());
    EXPECT_EQ(lista->primaSenzaPassate(), lista->getWpqr(1));
    EXPECT_FALSE(lista->salvata);
    // The refusal itself gives no message; the caller learns which WPQR is at fault from
    // primaSenzaPassate.
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    EXPECT_EQ(prova::leggiFile(archivio() + "/WPQR.xml"), prima);
    EXPECT_EQ(prova::leggiFile(archivio() + "/WPQREliminate.xml"), primaEliminate);
    // No staged file moved, not even those of the WPQR before the refused one.
    EXPECT_TRUE(prova::esiste(cartellaWpqr("0/tmp/a.pdf")));
    EXPECT_FALSE(prova::esiste(cartellaWpqr("0/a.pdf")));
    EXPECT_TRUE(prova::esiste(cartellaWpqr("2/tmp/c.pdf")));

    // The same list with every live WPQR complete is saved.
    lista->getWpqr(1)->passate.push_back(std::make_shared<Passata>());
    EXPECT_EQ(lista->primaSenzaPassate(), nullptr);
    EXPECT_TRUE(lista->salvaXML());
    EXPECT_TRUE(prova::esiste(cartellaWpqr("0/a.pdf")));
}

TEST_F(ListaWpqrTest, UnaScritturaFallitaESegnalataENonSpostaGliAllegati) {
    lista->caricaXML();
    WPQR* a = lista->nuovaWpqr();
    a->passate.push_back(std::make_shared<Passata>());
    prova::scriviFile(a->cartellaTmp() + "a.pdf", "a");
    lista->salvata = false;
    // A folder where the file should go: the write cannot replace it.
    std::remove((archivio() + "/WPQREliminate.xml").c_str());
    mkdir((archivio() + "/WPQREliminate.xml").c_str(), 0755);

    EXPECT_FALSE(lista->salvaXML());
    // After a false from salvaXML, null here means a failed write, and a WPQR means a refusal.
    EXPECT_EQ(lista->primaSenzaPassate(), nullptr);  // not a refusal
    EXPECT_FALSE(lista->salvata);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
    // Only the file that failed is named, on a line of its own after the text.
    EXPECT_EQ(messaggi.getTesto(0), traduci("SALVA_WPQR_FALLITO") + "\nWPQREliminate.xml");
    EXPECT_NE(traduci("SALVA_WPQR_FALLITO"), "SALVA_WPQR_FALLITO");
    EXPECT_TRUE(prova::esiste(cartellaWpqr("0/tmp/a.pdf")));
    EXPECT_FALSE(prova::esiste(cartellaWpqr("0/a.pdf")));
}

}  // namespace
