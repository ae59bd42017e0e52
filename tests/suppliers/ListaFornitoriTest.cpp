#include "support/ConNucleo.h"
#include "support/Limiti.h"
#include "support/NomiNonValidi.h"
#include "core/utilitaDate.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"
#include "platform/os/Sistema.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ListaFornitoriTest : public prova::ConNucleo {
protected:
    // The two supplier files, each a list of (Id, name) pairs; an empty Id
    // writes an element without one.
    void scriviFornitori(const std::vector<std::pair<std::string, std::string>>& vivi,
                         const std::vector<std::pair<std::string, std::string>>& eliminati = {}) {
        scriviArchivio("ListaFornitori.xml", "<ListaFornitori>" + elementi(vivi) + "</ListaFornitori>");
        scriviArchivio("ListaFornitoriEliminati.xml",
                       "<ListaFornitoriEliminati>" + elementi(eliminati) + "</ListaFornitoriEliminati>");
    }
    static std::string elementi(const std::vector<std::pair<std::string, std::string>>& fornitori) {
        std::string testo;
        for (const auto& [id, nome] : fornitori)
            testo += "<fornitore>" + (id.empty() ? "" : "<Id>" + id + "</Id>") + "<nome>" + nome +
                     "</nome></fornitore>";
        return testo;
    }
    std::string fileVivi() const { return prova::leggiFile(archivio() + "/ListaFornitori.xml"); }
    std::string fileEliminati() const {
        return prova::leggiFile(archivio() + "/ListaFornitoriEliminati.xml");
    }
    XMLNode radice(const std::string& file, const std::string& nome) const {
        return XMLNode::openFileHelper(archivio() + "/" + file, nome);
    }
    std::string cartella() const { return zuvidiVA() + "/Fornitori/NuovoFornitore/"; }
    std::string tmpFornitori() const { return cartella() + "tmp/"; }

    // A saved supplier with these documents, read back from the list.
    std::unique_ptr<Fornitore> salvato(ListaFornitori& lista, const std::string& nome,
                                       const std::vector<std::string>& documenti) {
        auto f = lista.nuovoFornitore();
        f->setNome(nome);
        f->documentiScansionati = documenti;
        for (const std::string& d : documenti) prova::scriviFile(f->cartellaTmp() + d, nome);
        EXPECT_TRUE(f->salva());
        return f;
    }
};

TEST_F(ListaFornitoriTest, NextIdCountsLiveAndDeletedSuppliers) {
    const struct {
        std::vector<std::pair<std::string, std::string>> vivi, eliminati;
        std::string atteso;
    } casi[] = {
        {{}, {}, "0"},
        {{{"3", "A"}, {"7", "B"}}, {{"12", "C"}}, "13"},
        {{{"3", "A"}, {"7", "B"}}, {{"2", "C"}}, "8"},
        {{{"abc", "A"}}, {}, "1"},
    };
    for (const auto& c : casi) {
        scriviFornitori(c.vivi, c.eliminati);
        ListaFornitori lista(&core);
        EXPECT_EQ(lista.prossimoId(), c.atteso) << c.atteso;
    }

    // Two new suppliers in a row, unsaved, get consecutive Ids and are
    // listed at the end.
    scriviFornitori({{"3", "A"}}, {{"12", "C"}});
    ListaFornitori lista(&core);
    auto primo = lista.nuovoFornitore();
    auto secondo = lista.nuovoFornitore();
    EXPECT_EQ(primo->getId(), "13");
    EXPECT_EQ(secondo->getId(), "14");
    ASSERT_EQ(lista.getNumeroFornitori(), 3);
    EXPECT_EQ(lista.getNomeFornitore(2), "NUOVO_FORNITORE");
    EXPECT_EQ(lista.getNomeFornitore(3), "");
    EXPECT_EQ(lista.getIdFornitore(-1), "");
    EXPECT_EQ(lista.getNomeEliminato(0), "C");
    // Not in the file yet: nothing to read.
    EXPECT_EQ(lista.caricaFornitore(1), nullptr);
}

TEST_F(ListaFornitoriTest, ListingSkipsElementsWithoutIdAndNamesUnnamedOnes) {
    scriviArchivio("ListaFornitori.xml",
                   "<ListaFornitori><fornitore><nome>Senza Id</nome></fornitore>"
                   "<fornitore><Id>4</Id><nome></nome></fornitore></ListaFornitori>");
    scriviArchivio("ListaFornitoriEliminati.xml",
                   "<ListaFornitoriEliminati><fornitore><Id>1</Id></fornitore>"
                   "<fornitore><Id>2</Id><nome>B</nome></fornitore></ListaFornitoriEliminati>");
    ListaFornitori lista(&core);
    ASSERT_EQ(lista.getNumeroFornitori(), 1);
    EXPECT_EQ(lista.getIdFornitore(0), "4");
    EXPECT_EQ(lista.getNomeFornitore(0), "NUOVO_FORNITORE");
    ASSERT_EQ(lista.getNumeroEliminati(), 2);
    EXPECT_EQ(lista.getNomeEliminato(0), "NUOVO_FORNITORE");
    EXPECT_EQ(lista.getIdEliminato(1), "2");
    // The element after the one without an Id is the one read.
    auto f = lista.caricaFornitore(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getId(), "4");
    auto e = lista.caricaEliminato(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getNome(), "B");
}

TEST_F(ListaFornitoriTest, MissingFilesAreCreatedEmpty) {
    ListaFornitori lista(&core);
    EXPECT_EQ(lista.getNumeroFornitori(), 0);
    EXPECT_EQ(lista.getNumeroEliminati(), 0);
    EXPECT_EQ(radice("ListaFornitori.xml", "ListaFornitori").nChildNode(), 0);
    EXPECT_EQ(radice("ListaFornitoriEliminati.xml", "ListaFornitoriEliminati").nChildNode(), 0);
    EXPECT_TRUE(testiMessaggi().empty());
}

TEST_F(ListaFornitoriTest, SupplierRoundTripsInItsElement) {
    ListaFornitori lista(&core);
    auto f = lista.nuovoFornitore();
    f->setNome("Acciai Rossi");
    f->setDescrizione("Lamiere & tubi");
    f->setDataAperturaRapporto(stringaInData("5/3/2013"));
    f->setAttivo(false);
    f->specifiche = {"Certificati 3.1", ""};
    f->documentiScansionati = {"visura.pdf"};
    Qualifica q;
    q.tipoQualifica = Qualifica::ALTRA;
    q.nomeAltraQualifica = "ISO 9001";
    f->wpsForniti.push_back(q);

    XMLNode nuovo = XMLNode::createXMLTopNode("fornitore");
    f->salvaXML(nuovo);
    const char* ordine[] = {"Id", "nome", "attivo", "descrizione", "dataAperturaRapporto",
                            "dataChiusuraRapporto", "wpsForniti", "specifiche", "specifiche",
                            "documentiScansionati"};
    ASSERT_EQ(nuovo.nChildNode(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(nuovo.getChildNode(i).getName(), ordine[i]) << i;
    EXPECT_EQ(nuovo.getChildNode("attivo").getText(), "false");
    EXPECT_EQ(nuovo.getChildNode("dataAperturaRapporto").getText(), "05/03/2013");
    EXPECT_EQ(nuovo.getChildNode("dataChiusuraRapporto").getText(), "");
    EXPECT_EQ(nuovo.getChildNode("wpsForniti").getText(), q.codice(true));

    Fornitore letto(&lista);
    letto.caricaXML(nuovo);
    EXPECT_EQ(letto.getId(), f->getId());
    EXPECT_EQ(letto.getNome(), "Acciai Rossi");
    EXPECT_EQ(letto.getDescrizione(), "Lamiere & tubi");
    EXPECT_FALSE(letto.getAttivo());
    EXPECT_EQ(dataInStringa(letto.getDataAperturaRapporto()), "05/03/2013");
    EXPECT_EQ(letto.getDataChiusuraRapporto(), -1);
    EXPECT_EQ(letto.specifiche, f->specifiche);
    EXPECT_EQ(letto.documentiScansionati, f->documentiScansionati);
    ASSERT_EQ(letto.wpsForniti.size(), 1u);
    EXPECT_EQ(letto.wpsForniti[0].codice(false), q.codice(false));

    // Through the files, and past a reload.
    ASSERT_TRUE(f->salva());
    EXPECT_TRUE(f->salvato);
    ASSERT_EQ(lista.getNumeroFornitori(), 1);
    EXPECT_EQ(lista.getNomeFornitore(0), "Acciai Rossi");
    ListaFornitori riletta(&core);
    auto g = riletta.caricaFornitore(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->specifiche, f->specifiche);
    EXPECT_EQ(g->documentiScansionati, f->documentiScansionati);
    EXPECT_EQ(dataInStringa(g->getDataAperturaRapporto()), "05/03/2013");
}

// A scanned document's name is read from the supplier file and joined to the
// shared folders.
TEST_F(ListaFornitoriTest, DocumentNamesThatCannotBeAFileNameAreRefusedWhenRead) {
    ListaFornitori lista(&core);
    for (const prova::NomeNonValido& c : prova::nomiNonValidi()) {
        SCOPED_TRACE(c.descrizione);
        // An XML text ends at a NUL.
        if (c.testo.find('\0') != std::string::npos) continue;
        XMLNode elemento = XMLNode::createXMLTopNode("fornitore");
        elemento.addChild("documentiScansionati").addText(c.testo);
        elemento.addChild("documentiScansionati").addText(prova::nomeNonUtf8);
        Fornitore f(&lista);
        std::vector<std::string> rifiutati;
        f.caricaXML(elemento, &rifiutati);
        EXPECT_EQ(f.documentiScansionati, std::vector<std::string>{prova::nomeNonUtf8});
        // No name names no document: nothing to refuse.
        EXPECT_EQ(rifiutati, c.testo.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{c.testo});
    }
}

TEST_F(ListaFornitoriTest, ReadingTakesFieldsAsStoredAndRewritingKeepsOtherChildren) {
    ListaFornitori lista(&core);
    const struct {
        const char* attivo;
        bool atteso;
    } casi[] = {{"<attivo>true</attivo>", true}, {"<attivo>True</attivo>", false},
                {"<attivo>no</attivo>", false}, {"", true}, {"<attivo/>", true}};
    for (const auto& c : casi) {
        Fornitore f(&lista);
        f.caricaXML(XMLNode::parseString(std::string("<fornitore>") + c.attivo + "</fornitore>",
                                         "fornitore"));
        EXPECT_EQ(f.getAttivo(), c.atteso) << c.attivo;
    }

    XMLNode elemento = XMLNode::parseString(
        "<fornitore><Extra>tenuto</Extra><nome>Vecchio</nome>"
        "<dataAperturaRapporto>31/2/2013</dataAperturaRapporto>"
        "<dataChiusuraRapporto>2013-02-01</dataChiusuraRapporto>"
        "<specifiche>a</specifiche><specifiche/><specifiche>c</specifiche>"
        "<documentiScansionati>ok.pdf</documentiScansionati>"
        "<documentiScansionati>../fuori.pdf</documentiScansionati>"
        "<documentiScansionati/></fornitore>",
        "fornitore");
    Fornitore f(&lista);
    std::vector<std::string> rifiutati;
    f.caricaXML(elemento, &rifiutati);
    EXPECT_EQ(f.specifiche, (std::vector<std::string>{"a", "", "c"}));
    // A document name that would leave the folder is not taken.
    EXPECT_EQ(f.documentiScansionati, std::vector<std::string>{"ok.pdf"});
    EXPECT_EQ(rifiutati, std::vector<std::string>{"../fuori.pdf"});
    // A day the month lacks, like any text that is no date, reads as none:
    // never as a day of March.
    EXPECT_EQ(f.getDataAperturaRapporto(), -1);
    EXPECT_EQ(f.getDataChiusuraRapporto(), -1);

    f.specifiche = {"una"};
    f.setNome("Nuovo");
    f.salvaXML(elemento);
    EXPECT_EQ(elemento.getChildNode(0).getName(), "Extra");
    EXPECT_EQ(elemento.getChildNode(1).getName(), "nome");
    EXPECT_EQ(elemento.getChildNode("nome").getText(), "Nuovo");
    EXPECT_EQ(elemento.nChildNode("specifiche"), 1);
    EXPECT_EQ(elemento.nChildNode("documentiScansionati"), 1);
    // The repeated kinds come after everything else.
    const int n = elemento.nChildNode();
    EXPECT_EQ(elemento.getChildNode(n - 2).getName(), "specifiche");
    EXPECT_EQ(elemento.getChildNode(n - 1).getName(), "documentiScansionati");
}

TEST_F(ListaFornitoriTest, AllSuppliersShareOneDocumentFolder) {
    ListaFornitori lista(&core);
    auto a = lista.nuovoFornitore();
    Fornitore b(&lista);
    b.setId("7");
    EXPECT_EQ(a->cartella(), cartella());
    EXPECT_EQ(a->cartellaTmp(), tmpFornitori());
    EXPECT_EQ(b.cartella(), cartella());
    EXPECT_EQ(b.cartellaTmp(), tmpFornitori());
    prova::scriviFile(cartella() + "offerta.pdf", "A");
    EXPECT_TRUE(b.esisteDocumento("offerta.pdf"));
    prova::scriviFile(tmpFornitori() + "attesa.pdf", "A");
    EXPECT_TRUE(b.esisteDocumento("attesa.pdf"));
    EXPECT_FALSE(b.esisteDocumento("Offerta.pdf"));
}

// Deleting moves the supplier's own element, whole, to the deleted file.
TEST_F(ListaFornitoriTest, DeleteMovesTheElementOfThatSupplierOnly) {
    scriviFornitori({}, {{"0", "Z"}});
    scriviArchivio("ListaFornitori.xml",
                   "<ListaFornitori><fornitore><nome>Senza Id</nome></fornitore>" +
                       elementi({{"1", "A"}, {"2", "B"}, {"3", "C"}}) + "</ListaFornitori>");
    ListaFornitori lista(&core);
    ASSERT_EQ(lista.getNumeroFornitori(), 3);

    ASSERT_TRUE(lista.eliminaFornitore(1));
    const XMLNode vivi = radice("ListaFornitori.xml", "ListaFornitori");
    ASSERT_EQ(vivi.nChildNode("fornitore"), 3);
    EXPECT_EQ(vivi.getChildNode("fornitore", 1).getChildNode("nome").getText(), "A");
    EXPECT_EQ(vivi.getChildNode("fornitore", 2).getChildNode("nome").getText(), "C");
    const XMLNode eliminati = radice("ListaFornitoriEliminati.xml", "ListaFornitoriEliminati");
    ASSERT_EQ(eliminati.nChildNode("fornitore"), 2);
    EXPECT_EQ(eliminati.getChildNode("fornitore", 1).getChildNode("nome").getText(), "B");

    EXPECT_EQ(lista.getNumeroFornitori(), 2);
    EXPECT_EQ(lista.getNomeFornitore(0), "A");
    EXPECT_EQ(lista.getNomeFornitore(1), "C");
    EXPECT_EQ(lista.getNomeEliminato(1), "B");
    // The lines still find their elements, and the deleted supplier its own.
    EXPECT_EQ(lista.caricaFornitore(1)->getNome(), "C");
    EXPECT_EQ(lista.caricaEliminato(1)->getNome(), "B");
    // The largest Id is gone from the live file, but not given again.
    ASSERT_TRUE(lista.eliminaFornitoreId("3"));
    EXPECT_EQ(lista.prossimoId(), "4");
    EXPECT_FALSE(lista.eliminaFornitoreId("3"));
}

// A save and a deletion failing at any write (a full disk, a document that
// cannot be filed) leave both files and the documents byte for byte as they
// were, the lines as they were and the supplier unsaved.
TEST_F(ListaFornitoriTest, ASaveOrADeletionFailingAtAnyWriteLeavesEverythingAsItWas) {
    ListaFornitori lista(&core);
    auto vecchio = salvato(lista, "Vecchio", {"visura.pdf"});
    const auto prima = prova::contenutoCartella(core.percorsoDati, false);
    auto atteso = prima;
    atteso["ZuvidiVA/Fornitori/NuovoFornitore/tmp"] = "<cartella>";
    atteso["ZuvidiVA/Fornitori/NuovoFornitore/tmp/offerta.pdf"] = "offerta";
    std::unique_ptr<Fornitore> f;
    int falliti = prova::scritturaFallitaAOgniChiamata(
        [&] { return f && f->salva(); },
        [&] {
            ASSERT_TRUE(f);
            EXPECT_FALSE(f->salvato);
            EXPECT_EQ(prova::contenutoCartella(core.percorsoDati, false), atteso);
            EXPECT_EQ(lista.getNomeFornitore(0), "Vecchio");
            std::remove((tmpFornitori() + "offerta.pdf").c_str());
        },
        [&] {
            f = lista.caricaFornitore(0);
            if (!f) return;
            f->setNome("Nuovo nome");
            f->salvato = false;
            f->documentiScansionati.push_back("offerta.pdf");
            prova::scriviFile(tmpFornitori() + "offerta.pdf", "offerta");
        });
    EXPECT_GE(falliti, 3);
    EXPECT_EQ(prova::leggiFile(cartella() + "offerta.pdf"), "offerta");

    const std::string vivi = fileVivi();
    const std::string eliminati = fileEliminati();
    falliti = prova::scritturaFallitaAOgniChiamata([&] { return lista.eliminaFornitore(0); },
                                                   [&] {
                                                       EXPECT_EQ(fileVivi(), vivi);
                                                       EXPECT_EQ(fileEliminati(), eliminati);
                                                       EXPECT_EQ(lista.getNumeroFornitori(), 1);
                                                   });
    EXPECT_GE(falliti, 2);
    EXPECT_EQ(lista.getNumeroEliminati(), 1);
}

TEST_F(ListaFornitoriTest, DeleteKeepsChildrenOfOtherNamesAndNeverSavedChangesNoFile) {
    scriviArchivio("ListaFornitori.xml",
                   "<ListaFornitori><fornitore><Id>5</Id><nome>A</nome><Extra>x</Extra>"
                   "</fornitore></ListaFornitori>");
    ListaFornitori lista(&core);
    auto nuovo = lista.nuovoFornitore();
    const std::string vivi = fileVivi();
    const std::string eliminati = fileEliminati();
    ASSERT_TRUE(lista.eliminaFornitoreId(nuovo->getId()));
    EXPECT_EQ(fileVivi(), vivi);
    EXPECT_EQ(fileEliminati(), eliminati);
    EXPECT_EQ(lista.getNumeroFornitori(), 1);
    EXPECT_EQ(lista.getNumeroEliminati(), 0);

    ASSERT_TRUE(lista.eliminaFornitore(0));
    const XMLNode spostato =
        radice("ListaFornitoriEliminati.xml", "ListaFornitoriEliminati").getChildNode("fornitore");
    EXPECT_EQ(spostato.getChildNode("Extra").getText(), "x");
    EXPECT_EQ(radice("ListaFornitori.xml", "ListaFornitori").nChildNode("fornitore"), 0);
    EXPECT_FALSE(lista.eliminaFornitore(0));
}

TEST_F(ListaFornitoriTest, NewSupplierIsDroppedFromTheLinesBySavingAnotherAndAppendedAtItsSave) {
    ListaFornitori lista(&core);
    auto primo = lista.nuovoFornitore();
    primo->setNome("Primo");
    auto secondo = lista.nuovoFornitore();
    secondo->setNome("Secondo");
    ASSERT_TRUE(primo->salva());
    ASSERT_EQ(lista.getNumeroFornitori(), 1);
    ASSERT_TRUE(secondo->salva());
    const XMLNode vivi = radice("ListaFornitori.xml", "ListaFornitori");
    ASSERT_EQ(vivi.nChildNode("fornitore"), 2);
    EXPECT_EQ(vivi.getChildNode("fornitore", 1).getChildNode("nome").getText(), "Secondo");
    // Saved again: its element is rewritten, not appended.
    secondo->setNome("Secondo bis");
    ASSERT_TRUE(secondo->salva());
    EXPECT_EQ(radice("ListaFornitori.xml", "ListaFornitori").nChildNode("fornitore"), 2);
    EXPECT_EQ(lista.getNomeFornitore(1), "Secondo bis");
}

// The waiting room is shared: reading or saving one supplier leaves the
// uploads of another where they are.
TEST_F(ListaFornitoriTest, UploadsWaitUntilTheirOwnSupplierIsSaved) {
    ListaFornitori lista(&core);
    auto esistente = salvato(lista, "Esistente", {"vecchio.pdf"});
    auto a = lista.nuovoFornitore();
    a->documentiScansionati = {"offerta.pdf"};
    prova::scriviFile(tmpFornitori() + "offerta.pdf", "di A");
    auto b = lista.caricaFornitore(0);
    ASSERT_NE(b, nullptr);
    b->documentiScansionati.push_back("visura.pdf");
    prova::scriviFile(tmpFornitori() + "visura.pdf", "di B");

    // Reading another supplier touches nothing.
    auto c = lista.caricaFornitore(0);
    EXPECT_TRUE(prova::esiste(tmpFornitori() + "offerta.pdf"));
    EXPECT_TRUE(prova::esiste(tmpFornitori() + "visura.pdf"));

    // Saving B moves B's upload only.
    ASSERT_TRUE(b->salva());
    EXPECT_EQ(prova::leggiFile(cartella() + "visura.pdf"), "di B");
    EXPECT_FALSE(prova::esiste(tmpFornitori() + "visura.pdf"));
    EXPECT_FALSE(prova::esiste(tmpFornitori() + "visura_deleted.pdf"));
    EXPECT_TRUE(prova::esiste(tmpFornitori() + "offerta.pdf"));
    EXPECT_FALSE(prova::esiste(cartella() + "offerta.pdf"));

    // A discards its changes: its upload goes, nothing else.
    a->documentiScansionati.push_back("vecchio.pdf");
    a->scartaDocumentiAggiunti();
    EXPECT_FALSE(prova::esiste(tmpFornitori() + "offerta.pdf"));
    EXPECT_FALSE(prova::esiste(tmpFornitori() + "offerta_deleted.pdf"));
    EXPECT_TRUE(prova::esiste(cartella() + "vecchio.pdf"));
    // A saved supplier discarding changes keeps the documents it had.
    prova::scriviFile(tmpFornitori() + "aggiunto.pdf", "di B");
    b->documentiScansionati.push_back("aggiunto.pdf");
    b->scartaDocumentiAggiunti();
    EXPECT_TRUE(prova::esiste(cartella() + "visura.pdf"));
    EXPECT_FALSE(prova::esiste(tmpFornitori() + "aggiunto.pdf"));
    EXPECT_FALSE(prova::esiste(tmpFornitori() + "aggiunto_deleted.pdf"));
    // Nothing waits any more: nothing is left of the staging folder.
    EXPECT_FALSE(prova::esiste(tmpFornitori()));
}

// A document taken off a supplier: a new upload goes at once; a saved one
// stays filed until the supplier is saved without it (then it goes aside),
// so the stored supplier never names a missing file, and a failed save
// moves nothing.
TEST_F(ListaFornitoriTest, WithdrawnDocumentsGoAsideOnlyWhenNoStoredSupplierNamesThem) {
    ListaFornitori lista(&core);
    auto f = salvato(lista, "Acciai", {"visura.pdf", "offerta.pdf"});
    EXPECT_TRUE(lista.scrittoInArchivio(f->getId()));
    f->documentiScansionati.push_back("bozza.pdf");
    prova::scriviFile(tmpFornitori() + "bozza.pdf", "nuova");

    f->ritiraDocumento(2);
    EXPECT_EQ(f->documentiScansionati, (std::vector<std::string>{"visura.pdf", "offerta.pdf"}));
    EXPECT_FALSE(prova::esiste(tmpFornitori() + "bozza.pdf"));
    EXPECT_FALSE(prova::esiste(tmpFornitori() + "bozza_deleted.pdf"));
    f->ritiraDocumento(1);
    f->ritiraDocumento(7);  // out of range: nothing
    EXPECT_EQ(f->documentiScansionati, std::vector<std::string>{"visura.pdf"});
    EXPECT_TRUE(prova::esiste(cartella() + "offerta.pdf"));
    ASSERT_TRUE(f->salva());
    EXPECT_FALSE(prova::esiste(cartella() + "offerta.pdf"));
    EXPECT_TRUE(prova::esiste(cartella() + "offerta_deleted.pdf"));
    EXPECT_TRUE(prova::esiste(cartella() + "visura.pdf"));

    // A new supplier's line stands for nothing in the file until it is saved.
    auto nuovo = lista.nuovoFornitore();
    EXPECT_FALSE(lista.scrittoInArchivio(nuovo->getId()));
    EXPECT_FALSE(lista.scrittoInArchivio("99"));

    // A save that fails sets nothing aside.
    f->ritiraDocumento(0);
    core.bloccaSalvataggi();
    EXPECT_FALSE(f->salva());
    EXPECT_TRUE(prova::esiste(cartella() + "visura.pdf"));
}

// The start files what the saved suppliers name. The folder they all share
// is shared with other programs too (another program that uses the same
// ZuvidiVA folder): of the rest, only what this program staged there and no
// supplier was saved with goes; what it did not stage (another program's
// upload, what an older version or another program set aside there, a file
// put in place of one it staged) stays as it is.
TEST_F(ListaFornitoriTest, AtStartWaitingDocumentsOfSavedSuppliersAreFiledOnlyOwnOthersGo) {
    creaCartelle(tmpFornitori());
    prova::scriviFile(tmpFornitori() + "vecchio_deleted.pdf", "messo da parte da un altro programma");
    prova::scriviFile(tmpFornitori() + "salvato.pdf", "salvato");
    prova::scriviFile(tmpFornitori() + "eliminato.pdf", "di un eliminato");
    prova::scriviFile(tmpFornitori() + "altrui.pdf", "caricato da un altro programma");
    prova::scriviFile(tmpFornitori() + "doppio.pdf", "in attesa");
    prova::scriviFile(cartella() + "doppio.pdf", "archiviato");
    // Staged by this program for suppliers never saved: one as it was
    // staged, one replaced since by another program's file of that name.
    {
        ListaFornitori prima(&core);
        auto f = prima.nuovoFornitore();
        for (const char* nome : {"mai.pdf", "sostituito.pdf", "salvato.pdf"}) {
            if (std::string(nome) != "salvato.pdf") prova::scriviFile(tmpFornitori() + nome, "mai salvato");
            f->documentoCaricato(nome);
        }
    }
    prova::scriviFile(tmpFornitori() + "sostituito.pdf", "caricato da un altro programma, ora");
    scriviArchivio("ListaFornitori.xml",
                   "<ListaFornitori><fornitore><Id>1</Id>"
                   "<documentiScansionati>salvato.pdf</documentiScansionati>"
                   "<documentiScansionati>doppio.pdf</documentiScansionati>"
                   "<documentiScansionati>manca.pdf</documentiScansionati>"
                   "<documentiScansionati>cartella.pdf</documentiScansionati>"
                   "</fornitore></ListaFornitori>");
    creaCartelle(tmpFornitori() + "cartella.pdf");
    scriviArchivio("ListaFornitoriEliminati.xml",
                   "<ListaFornitoriEliminati><fornitore><Id>0</Id>"
                   "<documentiScansionati>eliminato.pdf</documentiScansionati>"
                   "</fornitore></ListaFornitoriEliminati>");
    ListaFornitori lista(&core);
    EXPECT_EQ(prova::leggiFile(cartella() + "salvato.pdf"), "salvato");
    EXPECT_EQ(prova::leggiFile(cartella() + "eliminato.pdf"), "di un eliminato");
    EXPECT_FALSE(prova::esiste(tmpFornitori() + "mai.pdf"));
    EXPECT_FALSE(prova::esiste(tmpFornitori() + "mai_deleted.pdf"));
    EXPECT_FALSE(prova::esiste(cartella() + "mai.pdf"));
    // A filed document is never replaced by a waiting one, which stays.
    EXPECT_EQ(prova::leggiFile(cartella() + "doppio.pdf"), "archiviato");
    EXPECT_EQ(prova::leggiFile(tmpFornitori() + "doppio.pdf"), "in attesa");
    // A name with no file waiting, or with a folder of that name, files
    // nothing.
    EXPECT_FALSE(prova::esiste(cartella() + "manca.pdf"));
    EXPECT_FALSE(prova::esiste(cartella() + "cartella.pdf"));
    EXPECT_TRUE(prova::esiste(tmpFornitori() + "cartella.pdf"));
    // Not this program's: left as they are.
    EXPECT_EQ(prova::leggiFile(tmpFornitori() + "vecchio_deleted.pdf"), "messo da parte da un altro programma");
    EXPECT_EQ(prova::leggiFile(tmpFornitori() + "altrui.pdf"), "caricato da un altro programma");
    EXPECT_EQ(prova::leggiFile(tmpFornitori() + "sostituito.pdf"), "caricato da un altro programma, ora");

    // With nothing left in it, the next start takes the folder away.
    for (const char* nome : {"cartella.pdf", "vecchio_deleted.pdf", "altrui.pdf", "sostituito.pdf", "doppio.pdf"})
        fs::remove_all(tmpFornitori() + nome);
    ListaFornitori ancora(&core);
    EXPECT_FALSE(prova::esiste(tmpFornitori()));
    EXPECT_FALSE(prova::esiste(registroFornitoriInAttesa(&core)));
}

// A file the user attached is filed at the save whatever its name: one
// named like a file the program set aside ("offerta_deleted.pdf") too. At
// the next start such an upload a saved supplier names, left waiting by an
// older program, is filed. Nothing is left in the staging folder.
TEST_F(ListaFornitoriTest, AnUploadNamedLikeASetAsideFileIsFiledAtTheSave) {
    {
        ListaFornitori lista(&core);
        auto f = lista.nuovoFornitore();
        f->setNome("NuovoFornitore");
        f->documentiScansionati = {"offerta_deleted.pdf", "visura.pdf"};
        prova::scriviFile(tmpFornitori() + "offerta_deleted.pdf", "offerta");
        prova::scriviFile(tmpFornitori() + "visura.pdf", "visura");
        ASSERT_TRUE(f->salva());
    }
    const std::map<std::string, std::string> dopoSalvataggio = {
        {"offerta_deleted.pdf", "offerta"},
        {"visura.pdf", "visura"},
    };
    EXPECT_EQ(prova::contenutoCartella(cartella()), dopoSalvataggio);
    ListaFornitori riletta(&core);
    EXPECT_EQ(prova::contenutoCartella(cartella()), dopoSalvataggio);

    // What an older program left: a saved supplier's upload still waiting.
    scriviArchivio("ListaFornitori.xml",
                   "<ListaFornitori><fornitore><Id>1</Id><nome>Vecchio</nome>"
                   "<documentiScansionati>perizia_deleted.pdf</documentiScansionati>"
                   "</fornitore></ListaFornitori>");
    prova::scriviFile(tmpFornitori() + "perizia_deleted.pdf", "perizia");
    ListaFornitori dopoRiavvio(&core);
    auto atteso = dopoSalvataggio;
    atteso["perizia_deleted.pdf"] = "perizia";
    EXPECT_EQ(prova::contenutoCartella(cartella()), atteso);
}

TEST_F(ListaFornitoriTest, FailedSaveIsReportedAndLeavesTheSupplierUnsaved) {
    ListaFornitori lista(&core);
    auto f = lista.nuovoFornitore();
    f->documentiScansionati = {"offerta.pdf"};
    prova::scriviFile(f->cartellaTmp() + "offerta.pdf", "x");
    f->salvato = false;
    // A folder where the file should go: the write cannot replace it.
    const std::string vivi = archivio() + "/ListaFornitori.xml";
    std::remove(vivi.c_str());
    mkdir(vivi.c_str(), 0755);
    messaggi.svuota();
    EXPECT_FALSE(f->salva());
    EXPECT_FALSE(f->salvato);
    const auto testi = testiMessaggi();
    for (const auto& t : testi) EXPECT_NE(t, traduci("Fornitore_SALV_CORETTAMENTE"));
    ASSERT_FALSE(testi.empty());
    EXPECT_EQ(testi.back(), traduci("Fornitore_SALV_FALLITO") + "\nListaFornitori.xml");
    EXPECT_EQ(messaggi.getTitolo(messaggi.numeroMessaggi() - 1), traduci("Errore"));
    // The upload waits for the next try.
    EXPECT_TRUE(prova::esiste(f->cartellaTmp() + "offerta.pdf"));
    EXPECT_FALSE(prova::esiste(f->cartella() + "offerta.pdf"));
    // A failed delete leaves the line where it was.
    rmdir(vivi.c_str());
    core.bloccaSalvataggi();
    scriviFornitori({{"3", "A"}});
    lista.caricaXML();
    EXPECT_FALSE(lista.eliminaFornitore(0));
    EXPECT_EQ(lista.getNumeroFornitori(), 1);
    EXPECT_EQ(lista.getNumeroEliminati(), 0);
}

TEST_F(ListaFornitoriTest, DamagedFileIsReportedAndKeptAsideBeforeItIsReplaced) {
    scriviArchivio("ListaFornitori.xml", "<ListaFornitori><fornitore><Id>1</Id>");
    const std::string danneggiato = fileVivi();
    ListaFornitori lista(&core);
    EXPECT_EQ(lista.getNumeroFornitori(), 0);
    ASSERT_FALSE(testiMessaggi().empty());
    EXPECT_NE(testiMessaggi()[0].find("ListaFornitori.xml"), std::string::npos);
    EXPECT_EQ(fileVivi(), danneggiato);

    auto f = lista.nuovoFornitore();
    ASSERT_TRUE(f->salva());
    EXPECT_EQ(prova::leggiFile(archivio() + "/ListaFornitori.xml.danneggiato"), danneggiato);
    EXPECT_EQ(lista.getNumeroFornitori(), 1);
}

TEST_F(ListaFornitoriTest, RefusedDocumentNamesAreReportedWhenTheSupplierIsRead) {
    scriviArchivio("ListaFornitori.xml",
                   "<ListaFornitori><fornitore><Id>1</Id><nome>A</nome>"
                   "<documentiScansionati>..</documentiScansionati>"
                   "<documentiScansionati>buono.pdf</documentiScansionati>"
                   "</fornitore></ListaFornitori>");
    ListaFornitori lista(&core);
    EXPECT_TRUE(testiMessaggi().empty());
    auto f = lista.caricaFornitore(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->documentiScansionati, std::vector<std::string>{"buono.pdf"});
    ASSERT_EQ(testiMessaggi().size(), 1u);
    EXPECT_NE(testiMessaggi()[0].find("ListaFornitori.xml (A)"), std::string::npos);
    EXPECT_NE(testiMessaggi()[0].find("'..'"), std::string::npos);
}

// The area's translation file holds the Italian text of every key its code
// passes to the translation table (the first text of a key wins across the
// files, so no area relies on another's file).
TEST_F(ListaFornitoriTest, EveryKeyOfTheAreaHasItsItalianText) {
    const XMLNode file = XMLNode::openFileHelper(
        prova::cartellaEseguibile() + "/lingue/IT/fornitori.ltsl", "Traduzione");
    for (const char* chiave : {"Fornitore_SALV_CORETTAMENTE", "Fornitore_SALV_FALLITO", "OK", "Errore",
                               "Attenzione"}) {
        bool trovata = false;
        for (int i = 0; i < file.nChildNode("voce"); ++i) {
            const XMLNode voce = file.getChildNode("voce", i);
            if (voce.getAttribute("codice") == chiave && !voce.getText().empty()) trovata = true;
        }
        EXPECT_TRUE(trovata) << chiave;
    }
}

}  // namespace
