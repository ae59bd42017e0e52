// The attachment folders of a record: a key or a file name that cannot be
// one plain name never becomes a path, whether it comes from a record file or
// from a file the user picked.

#include "files/cartelleAllegati.h"

#include "support/ConNucleoFile.h"
#include "support/Limiti.h"
#include "support/NomiNonValidi.h"
#include "platform/os/Sistema.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CartelleAllegatiTest : public prova::ConNucleoFile {
protected:
    void SetUp() override {
        ConNucleoFile::SetUp();
        const CartelleRecord cartelle = cartelleAllegati(&core, "Tipo", "7", "Nuovo");
        cartella = cartelle.cartella();
        cartellaTmp = cartelle.cartellaTmp();
        ASSERT_EQ(cartella, zuvidiVA() + "/Tipo/7/");
        // What a name cut at its NUL, or read as a path, would reach.
        for (const std::string& nome : {std::string("x"), std::string("a/b")}) {
            prova::scriviFile(cartella + nome, "archiviato");
            prova::scriviFile(cartellaTmp + nome, "in attesa");
        }
        prova::scriviFile(zuvidiVA() + "/Tipo/x", "del tipo");
    }

    std::string cartella;
    std::string cartellaTmp;
};

TEST_F(CartelleAllegatiTest, ANameThatIsNoFileNameNamesNoAttachmentAndMovesNothing) {
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    const std::vector<std::string> dentro = prova::fuoriDa(zuvidiVA(), zuvidiVA() + "/Tipo/Nuovo");
    std::vector<prova::NomeNonValido> casi = prova::nomiNonValidi();
    casi.push_back({"../x", "sale di una cartella"});
    for (const prova::NomeNonValido& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // No key yet is a new record, whose files wait in the fixed folder;
        // any other key that is no plain name gives no folder at all.
        const CartelleRecord altra = cartelleAllegati(&core, "Tipo", c.testo, "Nuovo");
        EXPECT_EQ(altra.cartella(), c.testo.empty() ? zuvidiVA() + "/Tipo/Nuovo/" : "");
        EXPECT_EQ(altra.cartellaTmp(), c.testo.empty() ? zuvidiVA() + "/Tipo/Nuovo/tmp/" : "");

        EXPECT_EQ(percorsoAllegato(&core, cartella, cartellaTmp, c.testo), "");
        EXPECT_FALSE(esisteAllegato(cartella, cartellaTmp, c.testo));
        confermaAllegatiNominati(&core, cartella, cartellaTmp, {c.testo});
        scartaAllegatiNominati(&core, cartellaTmp, {c.testo});
        std::vector<std::string> tolti = {c.testo};
        scartaAllegatiTolti(&core, cartella, tolti, {});
        EXPECT_TRUE(tolti.empty());
    }
    EXPECT_EQ(prova::fuoriDa(zuvidiVA(), zuvidiVA() + "/Tipo/Nuovo"), dentro);
    for (const std::string& nome : {std::string("x"), std::string("a/b")}) {
        EXPECT_EQ(prova::leggiFile(cartella + nome), "archiviato");
        EXPECT_EQ(prova::leggiFile(cartellaTmp + nome), "in attesa");
    }
    EXPECT_EQ(prova::leggiFile(zuvidiVA() + "/Tipo/x"), "del tipo");
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);
}

// A record holds only the names of its folders: their paths follow the
// documents folder wherever it is now, and a data folder that is not there
// is never made by a record.
TEST_F(CartelleAllegatiTest, TheFoldersFollowTheDataFolderAndAMissingOneIsNeverMade) {
    const CartelleRecord cartelle = cartelleAllegati(&core, "Tipo", "9", "Nuovo");
    EXPECT_EQ(cartelle.relativa(), "Tipo/9");
    const std::string spostata = tmp.sotto("disco/ZuvidiVA");
    core.gestoreCartellaZuvidiVA->percorsoCartella = spostata;
    EXPECT_EQ(cartelle.cartella(), spostata + "/Tipo/9/");
    EXPECT_EQ(cartelle.cartellaTmp(), spostata + "/Tipo/9/tmp/");
    cartelle.crea();
    EXPECT_FALSE(prova::esiste(tmp.sotto("disco")));

    creaCartelle(spostata);
    cartelle.crea();
    EXPECT_TRUE(os::eCartella(spostata + "/Tipo/9/tmp"));

    core.gestoreCartellaZuvidiVA = nullptr;
    EXPECT_EQ(cartelle.cartella(), "");
    EXPECT_EQ(cartelle.cartellaTmp(), "");
    EXPECT_EQ(CartelleRecord().cartella(), "");
}

// One listing tells a staging folder with nothing in it from one that is
// missing; anything else, a folder that cannot be listed included, is left
// for the full look, so nothing waiting is ever passed over.
TEST_F(CartelleAllegatiTest, AStagingFolderIsTakenForEmptyOnlyWhenItListsEmpty) {
    const std::string tipo = zuvidiVA() + "/Stati/";
    creaCartelle(tipo + "vuota/tmp");
    prova::scriviFile(tipo + "con-file/tmp/a.pdf", "a");
    prova::scriviFile(tipo + "con-messo-da-parte/tmp/a_deleted.pdf", "a");
    creaCartelle(tipo + "con-cartella/tmp/sotto");
    prova::scriviFile(tipo + "un-file/tmp", "non una cartella");
    creaCartelle(tipo + "chiusa/tmp");
    const struct {
        std::string cartella;
        Attesa attesa;
    } casi[] = {
        {tipo + "vuota/tmp/", Attesa::vuota},
        {tipo + "manca/tmp/", Attesa::mancante},
        {tipo + "con-file/tmp/", Attesa::daVedere},
        {tipo + "con-messo-da-parte/tmp/", Attesa::daVedere},
        {tipo + "con-cartella/tmp/", Attesa::daVedere},
        {tipo + "un-file/tmp/", Attesa::daVedere},
        {"", Attesa::daVedere},
    };
    std::vector<std::string> cartelle;
    for (const auto& c : casi) cartelle.push_back(c.cartella);
    // Enough folders for the look to be shared among threads, in order.
    for (int i = 0; i < 300; ++i) cartelle.push_back(tipo + "vuota/tmp/");
    const std::vector<Attesa> stati = statiAttesa(cartelle);
    ASSERT_EQ(stati.size(), cartelle.size());
    for (std::size_t i = 0; i < std::size(casi); ++i)
        EXPECT_EQ(stati[i], casi[i].attesa) << casi[i].cartella;
    for (std::size_t i = std::size(casi); i < stati.size(); ++i) EXPECT_EQ(stati[i], Attesa::vuota);

    ASSERT_EQ(chmod((tipo + "chiusa/tmp").c_str(), 0), 0);
    std::vector<Attesa> chiusa;
    {
        prova::SenzaPrivilegi senzaPrivilegi;
        if (senzaPrivilegi.riuscito()) chiusa = statiAttesa({tipo + "chiusa/tmp/"});
    }
    ASSERT_EQ(chmod((tipo + "chiusa/tmp").c_str(), 0755), 0);
    if (chiusa.empty()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    EXPECT_EQ(chiusa, std::vector<Attesa>{Attesa::daVedere});
}

// A save files every waiting file the record lists, whatever its name looks
// like, and every other one the program did not set aside; a file it set
// aside is rubbish, and goes with the staging folder it leaves empty.
TEST_F(CartelleAllegatiTest, AListedFileNamedLikeASetAsideOneIsFiled) {
    const CartelleRecord cartelle = cartelleAllegati(&core, "Tipo", "8", "Nuovo");
    const std::string elemento = cartelle.cartella();
    const std::string attesa = cartelle.cartellaTmp();
    prova::scriviFile(attesa + "disegno_deleted.pdf", "disegno");
    prova::scriviFile(attesa + "vecchio_deleted.pdf", "messo da parte");
    prova::scriviFile(attesa + "certificato.pdf", "certificato");
    confermaAllegati(&core, elemento, attesa, {"disegno_deleted.pdf"});
    EXPECT_EQ(prova::contenutoCartella(elemento), (std::map<std::string, std::string>{
                                                      {"certificato.pdf", "certificato"},
                                                      {"disegno_deleted.pdf", "disegno"},
                                                  }));
}

// A save or a discard leaves the staging folder clean: what it filed or
// discarded is gone from it, not set aside there, a save takes what an older
// version set aside too, and the folder goes once nothing is left in it. A
// staging folder other records share loses only the files named, and goes
// only when empty; a file whose copy fails waits there for the next save.
TEST_F(CartelleAllegatiTest, ASaveOrADiscardLeavesTheStagingFolderClean) {
    using Contenuto = std::map<std::string, std::string>;
    using Passo = std::function<void(const std::string& elemento, const std::string& attesa)>;
    const Contenuto conScarto = {{"certificato.pdf", "c"}, {"vecchio_deleted.pdf", "v"}};
    const Contenuto conAltro = {{"certificato.pdf", "c"}, {"altro.pdf", "a"}};
    const std::vector<std::string> nominato = {"certificato.pdf"};
    const struct {
        const char* caso;
        Contenuto inAttesa;  // the staging folder before
        Passo passo;
        Contenuto dopo;      // the item folder after, its staging folder included
    } casi[] = {
        {"save", conScarto,
         [&](const std::string& e, const std::string& a) { EXPECT_TRUE(confermaAllegati(&core, e, a, nominato).empty()); },
         {{"certificato.pdf", "c"}}},
        {"discard", {{"certificato.pdf", "c"}},
         [&](const std::string&, const std::string& a) { scartaAllegati(&core, a); }, {}},
        // A name that looks set aside may be one the saved record lists:
        // only a save, which knows the names, takes it away.
        {"discard beside what an older version set aside", conScarto,
         [&](const std::string&, const std::string& a) { scartaAllegati(&core, a); },
         {{"tmp", "<cartella>"}, {"tmp/vecchio_deleted.pdf", "v"}}},
        {"save of the named", {{"certificato.pdf", "c"}},
         [&](const std::string& e, const std::string& a) { confermaAllegatiNominati(&core, e, a, nominato); },
         {{"certificato.pdf", "c"}}},
        {"save of the named beside another record's file", conAltro,
         [&](const std::string& e, const std::string& a) { confermaAllegatiNominati(&core, e, a, nominato); },
         {{"certificato.pdf", "c"}, {"tmp", "<cartella>"}, {"tmp/altro.pdf", "a"}}},
        {"discard of the named", {{"certificato.pdf", "c"}},
         [&](const std::string&, const std::string& a) { scartaAllegatiNominati(&core, a, nominato); }, {}},
        {"discard of the named beside another record's file", conAltro,
         [&](const std::string&, const std::string& a) { scartaAllegatiNominati(&core, a, nominato); },
         {{"tmp", "<cartella>"}, {"tmp/altro.pdf", "a"}}},
        {"save whose copy fails", conScarto,
         [&](const std::string& e, const std::string& a) {
             prova::scriviFile(e + "certificato.pdf/ostacolo", "una cartella al posto del file");
             EXPECT_EQ(confermaAllegati(&core, e, a, nominato), std::vector<std::string>{a + "certificato.pdf"});
             fs::remove_all(e + "certificato.pdf");
         },
         {{"tmp", "<cartella>"}, {"tmp/certificato.pdf", "c"}}},
    };
    int chiave = 20;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const CartelleRecord cartelle = cartelleAllegati(&core, "Tipo", std::to_string(++chiave), "Nuovo");
        for (const auto& [nome, testo] : c.inAttesa) prova::scriviFile(cartelle.cartellaTmp() + nome, testo);
        c.passo(cartelle.cartella(), cartelle.cartellaTmp());
        EXPECT_EQ(prova::contenutoCartella(cartelle.cartella()), c.dopo);
    }
}

// Windows-1252 text that is no UTF-8 is a name like any other: it moves
// under the UTF-8 form of the same characters.
TEST_F(CartelleAllegatiTest, ANameThatIsNoUtf8IsAttachedMovedAndFoundUnderItsOwnCharacters) {
    prova::scriviFile(cartellaTmp + prova::nomeNonUtf8Nativo, "certificato");
    EXPECT_TRUE(esisteAllegato(cartella, cartellaTmp, prova::nomeNonUtf8));
    EXPECT_EQ(percorsoAllegato(&core, cartella, cartellaTmp, prova::nomeNonUtf8),
              cartellaTmp + prova::nomeNonUtf8);
    confermaAllegatiNominati(&core, cartella, cartellaTmp, {prova::nomeNonUtf8});
    EXPECT_EQ(prova::leggiFile(cartella + prova::nomeNonUtf8Nativo), "certificato");
    EXPECT_EQ(percorsoAllegato(&core, cartella, cartellaTmp, prova::nomeNonUtf8),
              cartella + prova::nomeNonUtf8);
}

}  // namespace
