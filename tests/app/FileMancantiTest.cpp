// What a start and a load do with a record file that is gone, and with
// folders the user cannot write in. A job's or a mark's file, a year folder
// replaced by a file and a mark folder that is a link are named, the record
// is never shown empty or new, and nothing is written (the whole tree's
// picture, what was moved away included, is the same after the start or the
// load as before it). Folders that cannot be written are named by the start,
// which goes on for the records to be read, and every save then refused
// names the file it could not write.

#include "support/ConNucleoAvviato.h"
#include "support/Limiti.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "platform/os/Sistema.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileMancantiTest : public prova::ConAvvioDelProgramma {
protected:
    void TearDown() override {
        scrivibili(true);
        prova::ConAvvioDelProgramma::TearDown();
    }
    // Every folder of the data folder, itself included, with or without the
    // right to write in it.
    void scrivibili(bool si) {
        if (!prova::esiste(dati())) return;
        const auto imposta = [si](const fs::path& cartella) {
            fs::permissions(cartella, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            si ? fs::perm_options::add : fs::perm_options::remove);
        };
        imposta(dati());
        for (const auto& voce : fs::recursive_directory_iterator(dati()))
            if (voce.is_directory() && !voce.is_symlink()) imposta(voce.path());
    }
    // A first start with a gas and the job "2014_1" of three marks saved,
    // then a start that finds them and writes nothing: a year that holds
    // only jobs gets no file of the other registers.
    void conDati() {
        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza());
        t->listaGas->nuovoGas()->setNome("Argon");
        ASSERT_TRUE(t->listaGas->salva());
        Commessa c(t->listaCommessa);
        c.setNome("Capannone");
        c.setDataInizio(stringaInData("10/03/2014"));
        for (const char* nome : {"Trave", "Pilastro", "Scala"}) {
            Marca* m = new Marca(c.marche.get());
            m->setNome(nome);
            c.marche->aggiungi(m);
            Posizione* p = new Posizione(m->posizioni.get());
            p->setNome(std::string("Piastra ") + nome);
            m->posizioni->aggiungi(p);
        }
        ASSERT_TRUE(c.salva());
        ASSERT_EQ(c.getId(), "2014_1");
        const auto salvati = prova::istantaneaCartella(tmp.percorso(), false);
        avvioCompleto();
        EXPECT_EQ(prova::differenze(salvati, prova::istantaneaCartella(tmp.percorso(), false)),
                  std::vector<std::string>{});
    }
    // A start that finds the records of conDati.
    classTotale* avvioCompleto() {
        classTotale* t = avvia();
        EXPECT_TRUE(t->inizializza()) << (testi(t).empty() ? "" : testi(t).front());
        EXPECT_EQ(testi(t), std::vector<std::string>{});
        if (t->listaGas == nullptr) return t;
        EXPECT_EQ(t->listaGas->gas.size(), 1u);
        EXPECT_EQ(t->listaCommessa->getIdCommessa(t->listaCommessa->trovaAnno("2014"), 0), "2014_1");
        return t;
    }
    std::string archivio() const { return dati() + "/dati/Archivio"; }
    std::string commessa() const { return archivio() + "/2014/2014_1"; }
    std::string marca(int n) const { return commessa() + "/Marche/" + std::to_string(n); }
    std::string traduci(const classTotale* t, const std::string& chiave) const {
        return t->gestoreLingua->traduci(chiave);
    }
    static std::vector<std::string> nomiMarche(const Commessa& c) {
        std::vector<std::string> nomi;
        for (unsigned i = 0; i < c.marche->dimensione(); ++i)
            nomi.push_back(c.marche->elemento(static_cast<int>(i))->getNome());
        return nomi;
    }
    static std::unique_ptr<Commessa> apri(classTotale* t) {
        return t->listaCommessa->caricaCommessa(t->listaCommessa->trovaAnno("2014"), 0);
    }
};

// A record file gone from inside a job or a mark, a year folder replaced by
// a file, a mark folder replaced by a link: each is named in one message, no
// record is shown empty or as a new one, and the start and the job's load
// write nothing, outside the data folder included.
TEST_F(FileMancantiTest, ARecordFileThatIsGoneIsNamedAndNothingIsWritten) {
    conDati();
    const std::string fuori = tmp.sotto("fuori");
    struct Caso {
        std::string nome;
        std::function<void()> togli;
        std::function<void()> rimetti;
        // The message of the start, or of the job's load; its text key.
        bool allAvvio;
        std::string chiave;
        std::string nominato;
        std::vector<std::string> marche;  // the job's marks as loaded
    };
    const auto sposta = [](const std::string& da, const std::string& a) {
        return [da, a] { fs::rename(da, a); };
    };
    const std::string anno = archivio() + "/2014";
    const std::string tutteLeMarche[] = {"Trave", "Pilastro", "Scala"};
    const std::vector<Caso> casi = {
        {"a job's file", sposta(commessa() + "/Commessa.xml", fuori), sposta(fuori, commessa() + "/Commessa.xml"),
         true, "COMMESSE_SENZA_FILE", commessa() + "/Commessa.xml", {}},
        {"a year folder replaced by a file",
         [&] {
             fs::rename(anno, fuori);
             prova::scriviFile(anno, "non una cartella");
         },
         [&] {
             fs::remove(anno);
             fs::rename(fuori, anno);
         },
         true, "ANNI_NON_CARTELLE", anno, {}},
        {"a mark's file", sposta(marca(2) + "/Marca.xml", fuori), sposta(fuori, marca(2) + "/Marca.xml"), false,
         "MARCHE_NON_LETTE", marca(2) + "/Marca.xml", {"Trave", "Scala"}},
        {"a mark's positions", sposta(marca(3) + "/Posizioni.xml", fuori),
         sposta(fuori, marca(3) + "/Posizioni.xml"), false, "MARCHE_NON_LETTE", marca(3) + "/Posizioni.xml",
         {"Trave", "Pilastro"}},
        {"a mark folder that is a link",
         [&] {
             fs::rename(marca(1), fuori);
             fs::create_directory_symlink(fuori, marca(1));
         },
         [&] {
             fs::remove(marca(1));
             fs::rename(fuori, marca(1));
         },
         false, "MARCHE_NON_LETTE", marca(1), {"Pilastro", "Scala"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.togli();
        // The file managers' logs aside: every start that goes on records
        // its refresh from the installation there.
        const auto prima = prova::istantaneaCartella(tmp.percorso(), false);

        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza());
        const std::vector<std::string> allAvvio = testi(t);
        t->gestoreMessaggi->svuota();
        const std::unique_ptr<Commessa> letta = c.allAvvio ? nullptr : apri(t);
        const std::string atteso = traduci(t, c.chiave) + "\n" + c.nominato;
        EXPECT_EQ(c.allAvvio ? allAvvio : testi(t), std::vector<std::string>{atteso});
        if (c.allAvvio) {
            EXPECT_EQ(t->listaCommessa->numeroCommesse(), 0);
            EXPECT_EQ(t->listaGas->gas.size(), 1u);
        } else {
            EXPECT_TRUE(allAvvio.empty()) << allAvvio.front();
            ASSERT_NE(letta, nullptr);
            EXPECT_EQ(nomiMarche(*letta), c.marche);
        }
        EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(tmp.percorso(), false)),
                  std::vector<std::string>{});
        c.rimetti();
        classTotale* dopo = avvioCompleto();
        if (dopo->listaCommessa == nullptr) return;
        const std::unique_ptr<Commessa> intera = apri(dopo);
        ASSERT_NE(intera, nullptr);
        EXPECT_EQ(nomiMarche(*intera), std::vector<std::string>(std::begin(tutteLeMarche), std::end(tutteLeMarche)));
    }
}

// A job whose file is gone keeps its number: the next job of its year takes
// the following one, and the gone job's folder is left as it was.
TEST_F(FileMancantiTest, AJobWhoseFileIsGoneNeverGivesItsNumberAgain) {
    conDati();
    fs::remove(commessa() + "/Commessa.xml");
    const auto cartella = prova::istantaneaCartella(commessa(), true);
    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    Commessa nuova(t->listaCommessa);
    nuova.setNome("Tettoia");
    nuova.setDataInizio(stringaInData("02/05/2014"));
    ASSERT_TRUE(nuova.salva());
    EXPECT_EQ(nuova.getId(), "2014_2");
    EXPECT_EQ(prova::istantaneaCartella(commessa(), true), cartella);
}

// A mark left out at the load goes over as it is when the job is saved, and
// its number is never given again; a mark folder that is a link makes the
// save refuse, naming it, with nothing written through it.
TEST_F(FileMancantiTest, AJobSavedWithAMarkLeftOutKeepsItsFolderAndNeverWritesThroughALink) {
    conDati();
    fs::remove(marca(2) + "/Marca.xml");
    const auto due = prova::istantaneaCartella(marca(2), true);
    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    std::unique_ptr<Commessa> letta = apri(t);
    ASSERT_NE(letta, nullptr);
    Marca* nuova = new Marca(letta->marche.get());
    nuova->setNome("Ringhiera");
    letta->marche->aggiungi(nuova);
    ASSERT_TRUE(letta->salva());
    EXPECT_EQ(nuova->getId(), "4");
    EXPECT_EQ(prova::istantaneaCartella(marca(2), true), due);

    const std::string fuori = tmp.sotto("fuori");
    fs::rename(marca(1), fuori);
    fs::create_directory_symlink(fuori, marca(1));
    const auto esterna = prova::istantaneaCartella(fuori, true);
    t->gestoreMessaggi->svuota();
    letta = apri(t);
    ASSERT_NE(letta, nullptr);
    letta->setNome("Capannone grande");
    EXPECT_FALSE(letta->salva());
    EXPECT_FALSE(letta->salvata);
    bool nominata = false;
    for (const std::string& testo : testi(t))
        if (testo.find(traduci(t, "CARTELLA_MARCA_COLLEGAMENTO") + " " + marca(1)) != std::string::npos)
            nominata = true;
    EXPECT_TRUE(nominata);
    EXPECT_EQ(prova::istantaneaCartella(fuori, true), esterna);
    EXPECT_TRUE(fs::is_symlink(marca(1)));
    EXPECT_EQ(prova::istantaneaCartella(marca(2), true), due);
}

TEST_F(FileMancantiTest, FoldersTheUserCannotWriteAreNamedAtTheStartAndEachRefusedSaveNamesItsFile) {
    conDati();
    scrivibili(false);
    prova::SenzaPrivilegi senzaPrivilegi;
    if (!senzaPrivilegi.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();

    classTotale* t = avvia();
    ASSERT_TRUE(t->inizializza());
    std::string cartelle;
    for (const char* cartella : {"", "/dati", "/dati/Archivio", "/dati/anagrafiche", "/dati/docs", "/ReportCommesse",
                                 "/ZuvidiVA", "/Moduli"})
        cartelle += "\n" + dati() + cartella;
    EXPECT_EQ(testi(t), std::vector<std::string>{t->gestoreLingua->traduci("CARTELLE_NON_SCRIVIBILI") + cartelle});
    EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::AVVISO);
    EXPECT_NE(t->gestoreLingua->traduci("CARTELLE_NON_SCRIVIBILI"), "CARTELLE_NON_SCRIVIBILI");
    // The records are there to be read.
    ASSERT_EQ(t->listaGas->gas.size(), 1u);
    ASSERT_EQ(t->listaCommessa->numeroCommesse(), 1);

    struct Caso {
        const char* nome;
        std::function<bool()> salva;
        std::string file;
    };
    const std::vector<Caso> casi = {
        {"a list",
         [t] {
             t->listaGas->gas[0]->setNome("Elio");
             return t->listaGas->salva();
         },
         "Gas.itsl"},
        // A job's save, refused before it writes anything, names the first
        // folder it cannot write in, on a line of its own: the one to mend.
        {"a job",
         [t] {
             std::unique_ptr<Commessa> c = t->listaCommessa->caricaCommessa(0, 0);
             if (!c) return true;
             c->setNome("Tettoia");
             return c->salva();
         },
         "\n" + archivio() + "\n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        t->gestoreMessaggi->svuota();
        EXPECT_FALSE(c.salva());
        bool nominato = false;
        for (std::size_t i = 0; i < t->gestoreMessaggi->numeroMessaggi(); ++i)
            if (t->gestoreMessaggi->getTipo(i) == gestoreMessaggi::ERRORE &&
                t->gestoreMessaggi->getTesto(i).find(c.file) != std::string::npos)
                nominato = true;
        EXPECT_TRUE(nominato) << ::testing::PrintToString(testi(t));
    }
}

}  // namespace
