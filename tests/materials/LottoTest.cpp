/*
 * Checks material batches and the certificate files that belong to them. Batches are written to
 * and read from XML, filtered by whether they are used up, and their certificate names are
 * screened before they can be joined to a folder. Certificate files start in a record's tmp
 * folder, are moved to its main folder when the list is saved, and are sorted out again when a
 * list is loaded. Several tests therefore destroy one list and build another over the same
 * folders. Both kinds of material are covered.
 */
#include "support/ConNucleo.h"
#include "support/NomiNonValidi.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "materials/MatBase.h"
#include "materials/cartelleMateriale.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class LottoTest : public prova::ConNucleo {};

TEST_F(LottoTest, XmlFormRoundTrip) {
    XMLNode materiale = XMLNode::createXMLTopNode("materiale");
    // A batch already in the element must disappear, since writing replaces the whole set and a
    // leftover would come back as an extra batch at the next reading.
    materiale.addChild("lotto").addAttribute("codice", "da togliere");
    Lotto aperto;
    aperto.codice = "L1";
    aperto.ddt = "DDT 12";
    aperto.certColata = {"c1.pdf", "c2.pdf"};
    Lotto finito;
    finito.codice = "L2";
    finito.esaurito = true;
    finito.indiceLegacy = 3;
    // The pointers refer to local objects, so writing must only read them and never take
    // ownership.
    std::vector<Lotto*> lotti = {&aperto, &finito};
    magazzino::scriviLotti(materiale, lotti);
    // An unset esaurito is left out entirely, while ddt is written even when empty and
    // indiceLegacy even at -1. Each certificate becomes a child element, in order.
    EXPECT_EQ(materiale.createXMLString(true),
              "<materiale>\n"
              "\t<lotto codice=\"L1\" ddt=\"DDT 12\" indiceLegacy=\"-1\">\n"
              "\t\t<certColata>c1.pdf</certColata>\n\t\t<certColata>c2.pdf</certColata>\n"
              "\t</lotto>\n"
              "\t<lotto codice=\"L2\" ddt=\"\" indiceLegacy=\"3\" esaurito=\"1\"/>\n"
              "</materiale>\n");
}

TEST_F(LottoTest, ReadingTakesPresenceOfUsedUpAndDropsEmptyOrUnsafeCertificates) {
    // The first batch mixes one good name with an empty one and three that contain a path; the
    // other two batches show what missing and malformed attributes give.
    const XMLNode materiale = XMLNode::parseString(
        "<materiale>"
        "<lotto codice=\"A\" ddt=\"1\" esaurito=\"0\"><certColata>ok.pdf</certColata>"
        "<certColata></certColata><certColata>../../segreto</certColata>"
        "<certColata>..</certColata><certColata>sotto/file.pdf</certColata></lotto>"
        "<lotto indiceLegacy=\"x\"/>"
        "<lotto/>"
        "</materiale>",
        "materiale");
    std::vector<Lotto*> lotti;
    std::vector<std::string> rifiutati;
    magazzino::leggiLotti(materiale, lotti, &rifiutati);
    ASSERT_EQ(lotti.size(), 3u);
    // The attribute counts by being present, so even "0" means used up. That is why the writer
    // omits it for open batches.
    EXPECT_TRUE(lotti[0]->esaurito);
    EXPECT_EQ(lotti[0]->codice, "A");
    EXPECT_EQ(lotti[0]->indiceLegacy, -1);
    EXPECT_EQ(lotti[0]->certColata, std::vector<std::string>{"ok.pdf"});
    // Refused names are handed back in reading order so the caller can report them. The empty one
    // is dropped silently.
    EXPECT_EQ(rifiutati, (std::vector<std::string>{"../../segreto", "..", "sotto/file.pdf"}));
    // Text that is not a number gives 0, which differs from the -1 of a missing attribute seen
    // above.
    EXPECT_EQ(lotti[1]->indiceLegacy, 0);
    EXPECT_FALSE(lotti[2]->esaurito);
    // Reading allocates the batches and leaves them to the caller. Here no record takes them over,
    // so the test frees them.
    for (Lotto* l : lotti) delete l;
}

TEST_F(LottoTest, AvailableBatchesAreTheRecordsOwn) {
    ListaMatApp lista(&core);
    MatApp* m = lista.nuovoMatApp();
    EXPECT_TRUE(m->getLottiDisponibili().empty());
    for (bool esaurito : {true, false, true, false}) {
        m->lotti.push_back(new Lotto());
        m->lotti.back()->esaurito = esaurito;
    }
    std::vector<Lotto*> disponibili = m->getLottiDisponibili();
    ASSERT_EQ(disponibili.size(), 2u);
    // The result holds pointers to the record's own batches in their original order, not copies.
    EXPECT_EQ(disponibili[0], m->lotti[1]);
    EXPECT_EQ(disponibili[1], m->lotti[3]);
    disponibili[0]->esaurito = true;
    // Marking a batch through the earlier result changes the record, so a fresh query returns one
    // batch instead of two.
    EXPECT_EQ(m->getLottiDisponibili().size(), 1u);
}

TEST_F(LottoTest, FoldersOfFixedKeyThenOfIdentifier) {
    ListaMatApp listaApp(&core);
    ListaMatBase listaBase(&core);
    MatApp app(&listaApp);
    MatBase base(&listaBase);
    // A record without an identifier uses a fixed folder per kind, which new records share until
    // they receive one.
    EXPECT_EQ(app.cartella(), zuvidiVA() + "/MaterialiDApporto/NuovoMatDApp/");
    EXPECT_EQ(app.cartellaTmp(), zuvidiVA() + "/MaterialiDApporto/NuovoMatDApp/tmp/");
    EXPECT_EQ(base.cartellaTmp(), zuvidiVA() + "/MaterialiBase/NuovoMatBase/tmp/");
    app.setId("7");
    // The path follows the identifier at once, with no need to rebuild the record or its folder
    // object.
    EXPECT_EQ(app.cartella(), zuvidiVA() + "/MaterialiDApporto/7/");
    // The folders come with the first file, not with the record.
    EXPECT_FALSE(prova::esiste(zuvidiVA() + "/MaterialiBase/NuovoMatBase"));
    EXPECT_FALSE(prova::esiste(zuvidiVA() + "/MaterialiDApporto/7"));
    EXPECT_FALSE(prova::esiste(zuvidiVA() + "/MaterialiDApporto/NuovoMatDApp"));
    // Creating folders is a separate, explicit step, and it makes the tmp folder along with the
    // record's own.
    app.cartelle.crea();
    EXPECT_TRUE(prova::esiste(zuvidiVA() + "/MaterialiDApporto/7/tmp"));
    // An identifier that would leave the kind folder never becomes a path.
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    std::vector<prova::NomeNonValido> casi = prova::nomiNonValidi();
    casi.push_back({"../fuori", "sale di una cartella"});
    for (const prova::NomeNonValido& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // No identifier is a new record's; any other gives no folder.
        app.setId(c.testo);
        // An empty path is the refusal signal. Falling back to the new record's folder would mix
        // this record's files with those of new ones.
        EXPECT_EQ(app.cartella(), c.testo.empty() ? zuvidiVA() + "/MaterialiDApporto/NuovoMatDApp/" : "");
        base.setId(c.testo);
        EXPECT_EQ(base.cartella(), c.testo.empty() ? zuvidiVA() + "/MaterialiBase/NuovoMatBase/" : "");
    }
    EXPECT_FALSE(prova::esiste(zuvidiVA() + "/fuori"));
    EXPECT_FALSE(prova::esiste(zuvidiVA() + "/MaterialiDApporto/x"));
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);
    app.setId(prova::nomeNonUtf8);
    // A name that is not UTF-8 is still a valid folder name: the path keeps its bytes, while the
    // folder on disk is looked for under its native form.
    EXPECT_EQ(app.cartella(), zuvidiVA() + "/MaterialiDApporto/" + prova::nomeNonUtf8 + "/");
    app.cartelle.crea();
    EXPECT_TRUE(prova::esiste(zuvidiVA() + "/MaterialiDApporto/" + prova::nomeNonUtf8Nativo + "/tmp"));
}

// A certificate's name comes from the record file and is joined to the
// material's folders.
TEST_F(LottoTest, CertificateNamesThatCannotBeAFileNameAreRefusedWhenRead) {
    for (const prova::NomeNonValido& c : prova::nomiNonValidi()) {
        SCOPED_TRACE(c.descrizione);
        // An XML text ends at a NUL: the file can only hand over "x".
        if (c.testo.find('\0') != std::string::npos) continue;
        XMLNode materiale = XMLNode::createXMLTopNode("materiale");
        XMLNode lotto = materiale.addChild("lotto");
        lotto.addChild("certColata").addText(c.testo);
        // A valid name follows the bad one in the same batch, to show that a refusal drops that
        // single certificate and not the batch or the names after it.
        lotto.addChild("certColata").addText(prova::nomeNonUtf8);
        std::vector<Lotto*> lotti;
        std::vector<std::string> rifiutati;
        magazzino::leggiLotti(materiale, lotti, &rifiutati);
        ASSERT_EQ(lotti.size(), 1u);
        EXPECT_EQ(lotti[0]->certColata, std::vector<std::string>{prova::nomeNonUtf8});
        // No name at all is no certificate, not a refused one.
        EXPECT_EQ(rifiutati, c.testo.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{c.testo});
        for (Lotto* l : lotti) delete l;
    }
}

TEST_F(LottoTest, CertificatesWaitInTmpMoveOnSaveAndUnsavedOnesAreDiscarded) {
    {
        // The inner scope destroys this list before the next one is built, as closing and
        // restarting the program would.
        ListaMatBase lista(&core);
        MatBase* m = lista.nuovoMatBase();
        m->lotti.push_back(new Lotto());
        m->lotti.back()->codice = "C1";
        m->lotti.back()->certColata = {"Cert.pdf"};
        prova::scriviFile(m->cartellaTmp() + "Cert.pdf", "certificato");
        // A waiting certificate already counts as existing, so it can be opened before the first
        // save. The name must match in case.
        EXPECT_TRUE(m->esisteFile("Cert.pdf"));
        EXPECT_FALSE(m->esisteFile("cert.pdf"));
        EXPECT_EQ(m->percorsoFile("Cert.pdf"), m->cartellaTmp() + "Cert.pdf");
        // Joined to the tmp folder, this name would lead back to the existing file, so the empty
        // result shows that the name itself is refused rather than the file not being found.
        EXPECT_EQ(m->percorsoFile("../tmp/Cert.pdf"), "");

        ASSERT_TRUE(lista.salva());
        EXPECT_EQ(prova::leggiFile(m->cartella() + "Cert.pdf"), "certificato");
        // Filed, it leaves nothing of itself in the staging folder, which
        // goes too.
        EXPECT_FALSE(prova::esiste(m->cartellaTmp()));
        // The same call now gives the main folder, so callers need not know whether a certificate
        // has been filed.
        EXPECT_EQ(m->percorsoFile("Cert.pdf"), m->cartella() + "Cert.pdf");

        // Attached after the save and never saved.
        prova::scriviFile(m->cartellaTmp() + "Nuovo.pdf", "mai salvato");
    }
    ListaMatBase riletta(&core);
    ASSERT_EQ(riletta.getNumero(), 1);
    MatBase* m = riletta.getMatBase(0);
    // The batch and its certificate name came back from the archive, so clearing the tmp folder
    // did not touch what was saved.
    EXPECT_EQ(m->lotti.at(0)->certColata, std::vector<std::string>{"Cert.pdf"});
    // What waited for no save is gone, and nothing is left of the staging
    // folder.
    EXPECT_FALSE(prova::esiste(m->cartellaTmp()));
    EXPECT_TRUE(prova::esiste(m->cartella() + "Cert.pdf"));
    ASSERT_TRUE(riletta.salva());
    // Saving again with nothing waiting must leave the filed certificate alone, neither renamed
    // nor set aside.
    EXPECT_FALSE(prova::esiste(m->cartella() + "Cert_deleted.pdf"));
}

// A certificate the user attached is filed whatever its name; what an older
// version set aside in the staging folder goes with the save, and so does
// the folder.
TEST_F(LottoTest, ACertificateNamedLikeASetAsideFileIsFiledAtTheSave) {
    std::string cartella;
    {
        ListaMatBase lista(&core);
        MatBase* m = lista.nuovoMatBase();
        m->lotti.push_back(new Lotto());
        m->lotti.back()->codice = "C1";
        m->lotti.back()->certColata = {"colata_deleted.pdf"};
        // Both waiting files end in "_deleted", but only this one is named by a batch. The
        // reference decides what is filed, not the suffix.
        prova::scriviFile(m->cartellaTmp() + "colata_deleted.pdf", "certificato");
        prova::scriviFile(m->cartellaTmp() + "scartato_deleted.pdf", "messo da parte");
        ASSERT_TRUE(lista.salva());
        // Copied out because the record is destroyed with its list at the end of this block.
        cartella = m->cartella();
    }
    // The comparison covers the folder's whole content, so a leftover file would fail it as surely
    // as a missing certificate.
    const std::map<std::string, std::string> atteso = {{"colata_deleted.pdf", "certificato"}};
    EXPECT_EQ(prova::contenutoCartella(cartella), atteso);
    ListaMatBase riletta(&core);
    EXPECT_EQ(riletta.getMatBase(0)->percorsoFile("colata_deleted.pdf"), cartella + "colata_deleted.pdf");
    // Loading must not treat the suffix as a sign of rubbish either, so the content is unchanged
    // after the restart.
    EXPECT_EQ(prova::contenutoCartella(cartella), atteso);
}

// A certificate whose name was saved but whose file stayed waiting (its move
// failed at the save) is filed at the next start, not discarded; what no
// save named goes.
TEST_F(LottoTest, SavedCertificateStillWaitingIsFiledAtTheNextStart) {
    // Archive name, root element and folder name are listed separately because they do not
    // coincide for filler materials, whose root is "Materiali".
    const struct {
        const char* file;
        const char* radice;
        const char* tipo;
    } casi[] = {{"MaterialiBase.itsl", "MaterialiBase", "MaterialiBase"},
                {"MaterialiDApporto.itsl", "Materiali", "MaterialiDApporto"}};
    // Lays out the state after an interrupted filing: one named file still waiting, one waiting
    // file no batch names, and one named file present in both folders with different contents.
    for (const auto& c : casi) {
        const std::string elemento = zuvidiVA() + "/" + c.tipo + "/4/";
        creaCartelle(elemento + "tmp");
        prova::scriviFile(elemento + "tmp/Salvato.pdf", "salvato");
        prova::scriviFile(elemento + "tmp/MaiSalvato.pdf", "mai salvato");
        prova::scriviFile(elemento + "tmp/Doppio.pdf", "copia in attesa");
        prova::scriviFile(elemento + "Doppio.pdf", "archiviato");
        scriviArchivio(c.file, std::string("<") + c.radice + "><materiale><Id>4</Id>"
                       "<lotto codice=\"L\"><certColata>Salvato.pdf</certColata>"
                       "<certColata>Doppio.pdf</certColata></lotto></materiale></" + c.radice + ">");
    }
    // Building the lists is all that happens here; no save is called, so the results below come
    // from loading alone.
    ListaMatBase base(&core);
    ListaMatApp app(&core);
    for (const auto& c : casi) {
        const std::string elemento = zuvidiVA() + "/" + c.tipo + "/4/";
        EXPECT_EQ(prova::leggiFile(elemento + "Salvato.pdf"), "salvato") << c.tipo;
        EXPECT_FALSE(prova::esiste(elemento + "tmp/Salvato.pdf")) << c.tipo;
        EXPECT_FALSE(prova::esiste(elemento + "MaiSalvato.pdf")) << c.tipo;
        // The filed copy is never replaced by a waiting one.
        EXPECT_EQ(prova::leggiFile(elemento + "Doppio.pdf"), "archiviato") << c.tipo;
        // The folder can go only once it is empty, so this also shows that the waiting copy of
        // Doppio.pdf was discarded after the filed one was kept.
        EXPECT_FALSE(prova::esiste(elemento + "tmp")) << c.tipo;
    }
}

}  // namespace
