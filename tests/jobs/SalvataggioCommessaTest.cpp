// Saving a job: the road of the job window's save (the question before
// anything is written, the verified backup, the save, the versions and their
// trimming, the backup put back when the save fails), the save on its own,
// and the rebuild of the job list after a save cut short at any step.

#include "jobs/ConCommessa.h"

#include "core/gestoreMessaggi.h"
#include "files/ListaRecord.h"
#include "jobs/BackupCommessa.h"
#include "jobs/ListaCommessa.h"
#include "platform/os/RimozioneDifferita.h"
#include "platform/os/Sistema.h"
#include "quality/ListaNC.h"
#include "support/Limiti.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <regex>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

using Albero = std::map<std::string, std::string>;
using Testi = std::vector<std::string>;

class SalvataggioCommessaTest : public prova::ConCommessa {
protected:
    void SetUp() override {
        ConCommessa::SetUp();
        lista = std::make_unique<ListaCommessa>(&core);
        core.listaCommessa = lista.get();
        report = cartellaReport->percorsoCartella;
        // The fixture's open job is not one of the list: its report folder
        // would take a number.
        commessa.reset();
        fs::remove_all(report + "/2014_3");
    }
    void TearDown() override {
        os::guasti::annulla();
        os::attendiRimozioni();
        core.listaCommessa = nullptr;
        core.listaNC = nullptr;
        ConCommessa::TearDown();
    }

    // A new job of the list, started on 10/03/2014, with that many marks,
    // saved through the road.
    std::unique_ptr<Commessa> salvataConMarche(int quante, const std::string& nome = "Prima") {
        auto c = std::make_unique<Commessa>(lista.get());
        c->setDataInizio(stringaInData("10/03/2014"));
        c->setNome(nome);
        for (int i = 0; i < quante; ++i) nuovaMarca(*c, "Marca " + std::to_string(i));
        EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
        return c;
    }
    // A callback that fails the test when it is asked anything.
    static std::function<bool(const std::string&)> nessunaDomanda() {
        return [](const std::string& domanda) {
            ADD_FAILURE() << "unexpected question: " << domanda;
            return true;
        };
    }

    std::string anno(const std::string& a) const { return archivio() + "/" + a; }
    // Every file and folder under the folder, relative, with the files'
    // bytes; "" for a folder that is not there.
    static Albero albero(const std::string& cartella) {
        Albero voci;
        if (!fs::exists(cartella)) return voci;
        for (const auto& v : fs::recursive_directory_iterator(cartella)) {
            const std::string voce = fs::relative(v.path(), cartella).generic_string();
            voci[voce] = v.is_regular_file() ? prova::leggiFile(v.path().string())
                         : v.is_directory()  ? "<cartella>"
                                             : "<altro>";
        }
        return voci;
    }
    // The names in a folder, sorted.
    static std::set<std::string> nomi(const std::string& cartella) {
        std::set<std::string> n;
        if (!fs::exists(cartella)) return n;
        for (const auto& v : fs::directory_iterator(cartella)) n.insert(v.path().filename().string());
        return n;
    }
    // The job of the list with that Id, read from its files.
    std::unique_ptr<Commessa> riapri(const std::string& id) {
        const int y = lista->trovaAnno(id.substr(0, 4));
        return lista->caricaCommessa(y, lista->trovaId(id, y));
    }
    Testi idsDi(const std::string& a) const {
        const int y = lista->trovaAnno(a);
        return y < 0 ? Testi() : lista->idCommesse[static_cast<std::size_t>(y)];
    }
    // The relation pairs of a file, as "commessa=nc", in file order.
    Testi legami(const std::string& file) const {
        Testi coppie;
        const XMLNode radice = XMLNode::openFileHelper(archivio() + "/" + file, "Relazioni");
        for (int i = 0; i < radice.nChildNode("relazione"); ++i) {
            const XMLNode r = radice.getChildNode("relazione", i);
            coppie.push_back(r.getChildNode("commessa").getText() + "=" + r.getChildNode("nc").getText());
        }
        return coppie;
    }
    std::string testoSalvata(int marche, int giunti) const {
        return traduci("COMM_SALVATA.") + ". " + traduci("COMM_COMP_DA_TOT_MARCHE") + " " +
               std::to_string(marche) + " " + traduci("TOT_GIUNTI") + " " + std::to_string(giunti);
    }

    std::unique_ptr<ListaCommessa> lista;
    std::string report;
};

// ---------------------------------------------------------------- the road

TEST_F(SalvataggioCommessaTest, IlPrimoSalvataggioNonFaCopieNeDomande) {
    auto c = std::make_unique<Commessa>(lista.get());
    c->setDataInizio(stringaInData("10/03/2014"));
    c->setNome("Capannone");
    for (int i = 0; i < 3; ++i) nuovaMarca(*c);
    messaggi.svuota();
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);

    EXPECT_EQ(c->getId(), "2014_1");
    EXPECT_TRUE(c->salvata);
    EXPECT_EQ(nomi(anno("2014")), (std::set<std::string>{"2014_1", "NumeriCommesse.xml"}));
    EXPECT_EQ(nomi(anno("2014/2014_1/Marche")), (std::set<std::string>{"1", "2", "3"}));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), testoSalvata(3, 0));
    EXPECT_EQ(messaggi.getTitolo(0), traduci("SALVAT_COMMESSA"));
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::INFORMAZIONE);
    // The list holds it under its year, Id and name.
    EXPECT_EQ(idsDi("2014"), Testi{"2014_1"});
    EXPECT_EQ(lista->getNomeCommessa(lista->trovaAnno("2014"), 0), "Capannone");
}

TEST_F(SalvataggioCommessaTest, LaDomandaVieneFattaPrimaDiScrivereQualcosa) {
    // 10 -> 8 marks: nothing is asked.
    auto c = salvataConMarche(10);
    c->marche->rimuoviIndice(0);
    c->marche->rimuoviIndice(0);
    EXPECT_EQ(c->confrontaConVersionePrecedente(), "");
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    EXPECT_EQ(nomi(anno("2014/2014_1/Marche")).size(), 8u);

    // 10 -> 7: asked, with 3. No writes nothing, backup included.
    auto d = salvataConMarche(10, "Seconda");
    for (int i = 0; i < 3; ++i) d->marche->rimuoviIndice(0);
    d->setNome("Rinominata");
    d->salvata = false;
    const std::string domandaAttesa = "La commessa ha 3 marche meno della sua versione precedente.\nProseguire?";
    EXPECT_EQ(d->confrontaConVersionePrecedente(), domandaAttesa);
    const Albero prima = albero(archivio());
    const Testi nomiPrima = lista->nomiCommesse[0];
    messaggi.svuota();
    std::vector<std::string> domande;
    const auto rispondi = [&domande](bool risposta) {
        return [&domande, risposta](const std::string& domanda) {
            domande.push_back(domanda);
            return risposta;
        };
    };
    EXPECT_EQ(d->salvaConVersioni(rispondi(false)), EsitoSalvataggio::rifiutata);
    EXPECT_EQ(domande, Testi{domandaAttesa});
    EXPECT_EQ(albero(archivio()), prima);
    EXPECT_FALSE(d->salvata);
    EXPECT_EQ(lista->nomiCommesse[0], nomiPrima);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    // Without anyone to answer, the answer is No.
    EXPECT_EQ(d->salvaConVersioni(nullptr), EsitoSalvataggio::rifiutata);
    EXPECT_EQ(albero(archivio()), prima);

    EXPECT_EQ(d->salvaConVersioni(rispondi(true)), EsitoSalvataggio::salvata);
    EXPECT_EQ(domande.size(), 2u);
    EXPECT_TRUE(d->salvata);
    EXPECT_EQ(nomi(anno("2014/2014_2/Marche")).size(), 7u);
    EXPECT_EQ(nomi(anno("2014/2014_2_old1/Marche")).size(), 10u);
    EXPECT_EQ(lista->getNomeCommessa(0, lista->trovaId("2014_2", 0)), "Rinominata");
}

TEST_F(SalvataggioCommessaTest, VersioniNumerateSopraLaPiuAltaESoloDellaStessaCommessa) {
    auto c = salvataConMarche(1);
    EXPECT_EQ(nomi(anno("2014")), (std::set<std::string>{"2014_1", "NumeriCommesse.xml"}));
    for (const char* v : {"2014_1_old1", "2014_1_old2", "2014_1_old7", "2014_10_old9", "2014_10_old12"})
        creaCartelle(anno("2014/") + v);
    const Albero primaDelSalvataggio = albero(anno("2014/2014_1"));
    c->setNome("Seconda versione");
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    EXPECT_EQ(nomi(anno("2014")),
              (std::set<std::string>{"2014_1", "2014_1_old1", "2014_1_old2", "2014_1_old7", "2014_1_old8",
                                     "2014_10_old9", "2014_10_old12", "NumeriCommesse.xml"}));
    // The new version is the job as it was before the save.
    EXPECT_EQ(albero(anno("2014/2014_1_old8")), primaDelSalvataggio);
}

TEST_F(SalvataggioCommessaTest, VersioniTenuteSecondoLImpostazione) {
    auto c = salvataConMarche(1);
    const struct {
        const char* valore;  // nullptr: no setting
        std::set<int> restano;
    } casi[] = {
        {nullptr, {4, 5, 6, 7, 8}}, {"", {4, 5, 6, 7, 8}},    {"0", {4, 5, 6, 7, 8}},
        {"abc", {4, 5, 6, 7, 8}},   {"2x", {4, 5, 6, 7, 8}},  {"3", {6, 7, 8}},
        {"1", {8}},                 {"-1", {1, 2, 3, 4, 5, 6, 7, 8}}, {"99999999999", {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.valore == nullptr ? "no setting" : caso.valore);
        os::attendiRimozioni();
        for (const std::string& n : nomi(anno("2014")))
            if (n.find("_old") != std::string::npos) fs::remove_all(anno("2014/" + n));
        for (int v = 1; v <= 7; ++v) creaCartelle(anno("2014/2014_1_old" + std::to_string(v)));
        core.impostazioni.clear();
        if (caso.valore != nullptr) core.setImpostazione("versioniCommesse", caso.valore);
        c->salvata = false;
        EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
        std::set<int> restano;
        for (const std::string& n : nomi(anno("2014")))
            if (n.compare(0, 10, "2014_1_old") == 0) restano.insert(std::stoi(n.substr(10)));
        EXPECT_EQ(restano, caso.restano);
        // The trimmed ones are gone at once for the versions, their files
        // off the save's path.
        os::attendiRimozioni();
        for (const std::string& n : nomi(anno("2014"))) EXPECT_EQ(n.find("eliminata"), std::string::npos) << n;
    }
}

// A trimmed version is renamed aside in one step, its files removed after
// the save: a crash before they are all gone leaves it, in part, under a
// name that no listing takes for a job or a version, and the next start
// removes it.
TEST_F(SalvataggioCommessaTest, UnaVersioneTagliataNonTornaMaiEVaViaAllAvvio) {
    auto c = salvataConMarche(1);
    for (int v = 1; v <= 5; ++v) creaCartelle(anno("2014/2014_1_old" + std::to_string(v)));
    // What a kill left of two earlier trims, one of them half removed, and
    // a version whose number an aside folder once had.
    prova::scriviFile(anno("2014/2014_1_eliminata_old9/Commessa.xml"), "<Commessa><Id>2014_1</Id></Commessa>");
    prova::scriviFile(anno("2014/2014_1_eliminata_old9/Marche/1/Marca.xml"), "<Marca/>");
    creaCartelle(anno("2014/2014_1_eliminata_old3_2/Marche"));
    messaggi.svuota();
    lista->carica();
    EXPECT_EQ(idsDi("2014"), Testi{"2014_1"});
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    os::attendiRimozioni();
    EXPECT_EQ(nomi(anno("2014")), (std::set<std::string>{"2014_1", "2014_1_old1", "2014_1_old2", "2014_1_old3",
                                                          "2014_1_old4", "2014_1_old5", "NumeriCommesse.xml"}));

    // A save: the new version is numbered over the versions alone, the
    // oldest is trimmed, and an aside name still taken is passed over.
    creaCartelle(anno("2014/2014_1_eliminata_old1/Marche"));
    const Albero primaDelSalvataggio = albero(anno("2014/2014_1"));
    c->setNome("Dopo");
    messaggi.svuota();
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    EXPECT_EQ(albero(anno("2014/2014_1_old6")), primaDelSalvataggio);
    EXPECT_FALSE(prova::esiste(anno("2014/2014_1_old1")));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), testoSalvata(1, 0));
    os::attendiRimozioni();
    // The old aside folder was nobody's to remove until a start found it.
    EXPECT_EQ(nomi(anno("2014")), (std::set<std::string>{"2014_1", "2014_1_eliminata_old1", "2014_1_old2",
                                                          "2014_1_old3", "2014_1_old4", "2014_1_old5",
                                                          "2014_1_old6", "NumeriCommesse.xml"}));
    lista->carica();
    os::attendiRimozioni();
    EXPECT_FALSE(prova::esiste(anno("2014/2014_1_eliminata_old1")));
    EXPECT_EQ(idsDi("2014"), Testi{"2014_1"});

    // Another year's aside folder is not this year's to settle.
    creaCartelle(anno("2014/2015_4_eliminata_old1"));
    messaggi.svuota();
    lista->carica();
    os::attendiRimozioni();
    EXPECT_TRUE(prova::esiste(anno("2014/2015_4_eliminata_old1")));
    EXPECT_EQ(idsDi("2014"), Testi{"2014_1"});
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(SalvataggioCommessaTest, UnSalvataggioFallitoRimetteLaCommessaComEra) {
    auto c = salvataConMarche(2);
    c->setNome("Dopo");
    nuovaMarca(*c, "Nuova");
    c->salvata = false;
    // The marks cannot be written: a file stands where their new folder goes.
    prova::scriviFile(anno("2014/2014_1/Marche.nuove"), "ostacolo");
    const Albero prima = albero(anno("2014"));
    messaggi.svuota();
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::fallita);

    EXPECT_EQ(albero(anno("2014")), prima);
    EXPECT_FALSE(c->salvata);
    EXPECT_EQ(c->getId(), "2014_1");
    EXPECT_EQ(lista->getNomeCommessa(0, 0), "Prima");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    const std::string testo = messaggi.getTesto(0);
    EXPECT_EQ(testo.find(traduci("COMMESSA_NON_SALVATA") + "\n"), 0u) << testo;
    EXPECT_NE(testo.find("Marche.nuove"), std::string::npos) << testo;
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
    EXPECT_EQ(messaggi.getTitolo(0), traduci("ERRORE"));

    // The obstacle gone, the same job saves.
    fs::remove(anno("2014/2014_1/Marche.nuove"));
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    EXPECT_EQ(nomi(anno("2014/2014_1/Marche")).size(), 3u);
}

// A save that meets a full disk, at whichever of its writes, says so in the
// user's words ("il disco è pieno"), naming what it could not write; never a
// number or the English "error" of the system layer, which stay in the log.
TEST_F(SalvataggioCommessaTest, UnDiscoPienoAQualunquePassoVieneDettoInParole) {
    salvataConMarche(3);
    std::unique_ptr<Commessa> c;
    const int falliti = prova::scritturaFallitaAOgniChiamata(
        [&] { return c->salvaConVersioni(nessunaDomanda()) == EsitoSalvataggio::salvata; },
        [&] {
            const Testi testi = testiMessaggi();
            ASSERT_FALSE(testi.empty());
            EXPECT_NE(testi[0].find(": " + traduci("MOTIVO_DISCO_PIENO")), std::string::npos) << testi[0];
            for (const std::string& testo : testi) {
                EXPECT_FALSE(std::regex_search(testo, std::regex("\\berror\\b", std::regex::icase))) << testo;
                EXPECT_EQ(testo.find("->"), std::string::npos) << testo;
            }
        },
        [&] {
            c = riapri("2014_1");
            c->marche->elemento(1)->setNome("Cambiata");
            c->salvata = false;
            messaggi.svuota();
        });
    EXPECT_GT(falliti, 10);
}

// A save that fails on a full disk and whose undo cannot finish either (the
// disk still full as it puts back the marks it had exchanged): its journal
// waits on disk, the failure says so, and every save is refused from then
// on with that reason, the job still unsaved, as after a restore that could
// not be undone. The start with room puts the journal back: the job is as
// before the save. Every earlier point of failure leaves the job as before
// and saves free.
TEST_F(SalvataggioCommessaTest, UnAnnullamentoCheNonFinisceBloccaISalvataggiFinoAUnAvvioConSpazio) {
    salvataConMarche(3);
    const Albero prima = albero(anno("2014"));
    const std::string diario = listaRecord::cartellaDiario(&core);
    std::unique_ptr<Commessa> c;
    std::optional<prova::DiscoPieno> pieno;
    for (int chiamata = 1; !prova::esiste(diario); ++chiamata) {
        SCOPED_TRACE("the disk full from call " + std::to_string(chiamata));
        c = riapri("2014_1");
        ASSERT_TRUE(c);
        c->marche->elemento(1)->setNome("Cambiata");
        c->salvata = false;
        messaggi.svuota();
        os::guasti::agisciAllaChiamata(chiamata, [&pieno] { pieno.emplace(0); });
        const EsitoSalvataggio esito = c->salvaConVersioni(nessunaDomanda());
        pieno.reset();
        os::guasti::annulla();
        ASSERT_EQ(esito, EsitoSalvataggio::fallita) << "no point of failure left the journal waiting";
        EXPECT_FALSE(c->salvata);
        if (prova::esiste(diario)) break;
        EXPECT_FALSE(listaRecord::salvataggiBloccati(&core));
        EXPECT_EQ(albero(anno("2014")), prima);
        if (HasFailure()) return;
    }
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0).find(traduci("COMMESSA_NON_SALVATA") + "\n"), 0u) << messaggi.getTesto(0);
    EXPECT_NE(messaggi.getTesto(0).find(traduci("SALVATAGGIO_NON_ANNULLATO")), std::string::npos)
        << messaggi.getTesto(0);
    EXPECT_TRUE(listaRecord::salvataggiBloccati(&core));

    // Refused, with the reason alone, the job still unsaved.
    messaggi.svuota();
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::fallita);
    EXPECT_FALSE(c->salvata);
    EXPECT_EQ(testiMessaggi(), Testi{traduci("SALVATAGGI_BLOCCATI_NON_ANNULLATO")});
    EXPECT_TRUE(prova::esiste(diario));

    // The start with room.
    messaggi.svuota();
    EXPECT_TRUE(listaRecord::sistemaSalvataggioInterrotto(&core));
    EXPECT_FALSE(prova::esiste(diario));
    EXPECT_EQ(albero(anno("2014")), prima);
}

// A job whose "Marche.nuove" holds a temporary file an earlier version left
// there without marking it as its own (a file of the user's, by the rule of
// temporary files): the save goes on, sets that folder aside whole, with the
// file, and names it in its message; the next save finds nothing in its way.
TEST_F(SalvataggioCommessaTest, UnaCartellaDiLavoroLasciataNonFermaIlSalvataggio) {
    auto c = salvataConMarche(2);
    const std::string nuove = anno("2014/2014_1/Marche.nuove");
    prova::scriviFile(nuove + "/2/.Marca.xml~Ab12Cd", "mezzo scritto");
    c->setNome("Dopo");
    c->salvata = false;
    messaggi.svuota();
    ASSERT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata) << messaggi.getTesto(0);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), testoSalvata(2, 0) + "\n" + traduci("CARTELLA_DI_LAVORO_MESSA_DA_PARTE") + "\n" +
                                        nuove + ".lasciata");
    EXPECT_EQ(prova::leggiFile(nuove + ".lasciata/2/.Marca.xml~Ab12Cd"), "mezzo scritto");
    EXPECT_FALSE(fs::exists(nuove));
    EXPECT_EQ(riapri("2014_1")->getNome(), "Dopo");

    c->setNome("Ancora");
    c->salvata = false;
    messaggi.svuota();
    ASSERT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    EXPECT_EQ(testiMessaggi(), Testi{testoSalvata(2, 0)});
    EXPECT_EQ(nomi(anno("2014/2014_1")), (std::set<std::string>{"Commessa.xml", "Marche", "Marche.nuove.lasciata"}));
}

// A mark's folder nobody may write in, whose mark the save keeps as it is,
// does not stop the save of the job's other marks, nor is it touched; the
// same folder refuses the save that changes that mark, naming it.
TEST_F(SalvataggioCommessaTest, UnaCartellaDiMarcaInSolaLetturaNonFermaIlSalvataggioCheNonLaCambia) {
    auto c = salvataConMarche(3);
    const std::string chiusa = anno("2014/2014_1/Marche/2");
    const Albero primaDellaChiusa = albero(chiusa);
    {
        prova::SenzaPrivilegi senza;
        if (!senza.riuscito()) GTEST_SKIP() << senza.motivo();
        ASSERT_EQ(chmod(chiusa.c_str(), 0555), 0);
        c->marche->elemento(0)->setNome("Cambiata");
        c->salvata = false;
        messaggi.svuota();
        EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
        for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
            EXPECT_NE(messaggi.getTipo(i), gestoreMessaggi::ERRORE) << messaggi.getTesto(i);
        EXPECT_EQ(albero(chiusa), primaDellaChiusa);

        c->marche->elemento(1)->setNome("Anche questa");
        c->salvata = false;
        messaggi.svuota();
        EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::fallita);
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_NE(messaggi.getTesto(0).find("Marche/2"), std::string::npos) << messaggi.getTesto(0);
        EXPECT_EQ(albero(chiusa), primaDellaChiusa);
    }
    chmod(chiusa.c_str(), 0755);
    const auto letta = riapri("2014_1");
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->marche->elemento(0)->getNome(), "Cambiata");
    EXPECT_EQ(letta->marche->elemento(1)->getNome(), "Marca 1");
}

TEST_F(SalvataggioCommessaTest, SenzaUnaCopiaVerificataIlSalvataggioNonParte) {
    auto c = salvataConMarche(1);
    c->setNome("Dopo");
    c->salvata = false;
    // Something no copy can take: the backup cannot be made whole.
    ASSERT_EQ(mkfifo(anno("2014/2014_1/tubo").c_str(), 0644), 0);
    const Albero prima = albero(anno("2014"));
    messaggi.svuota();
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::fallita);
    EXPECT_EQ(albero(anno("2014")), prima);
    EXPECT_FALSE(c->salvata);
    EXPECT_EQ(lista->getNomeCommessa(0, 0), "Prima");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0).find(traduci("COMMESSA_NON_SALVATA") + "\n" + traduci("BACKUP_NON_RIUSCITO")),
              0u);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
}

// A backup no receipt vouches for is never completed nor deleted by a save:
// it becomes the newest old version, and the save's own copy the next one.
TEST_F(SalvataggioCommessaTest, UnaCopiaVecchiaDiventaUnaVersioneMaiCompletata) {
    auto c = salvataConMarche(1);
    const Albero commessaPrima = albero(anno("2014/2014_1"));
    prova::scriviFile(anno("2014/2014_1_backup/Commessa.xml"), "<Commessa><Id>2014_1</Id></Commessa>");
    prova::scriviFile(anno("2014/2014_1_backup/estraneo.txt"), "resto");
    const Albero copiaVecchia = albero(anno("2014/2014_1_backup"));
    c->setNome("Dopo");
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    EXPECT_EQ(nomi(anno("2014")), (std::set<std::string>{"2014_1", "2014_1_old1", "2014_1_old2", "NumeriCommesse.xml"}));
    EXPECT_EQ(albero(anno("2014/2014_1_old1")), copiaVecchia);
    EXPECT_EQ(albero(anno("2014/2014_1_old2")), commessaPrima);

    // Re-dated, the job takes it along with its other versions.
    prova::scriviFile(anno("2014/2014_1_backup/Commessa.xml"), "<Commessa><Id>2014_1</Id></Commessa>");
    const Albero altraCopia = albero(anno("2014/2014_1_backup"));
    c->setDataInizio(stringaInData("10/01/2015"));
    c->salvata = false;
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    EXPECT_EQ(c->getId(), "2015_1");
    EXPECT_FALSE(fs::exists(anno("2014/2014_1_backup")));
    EXPECT_EQ(albero(anno("2015/2015_1_old1")), copiaVecchia);
    EXPECT_EQ(albero(anno("2015/2015_1_old3")), altraCopia);
}

TEST_F(SalvataggioCommessaTest, UnaCommessaRidatataTornaIntera) {
    auto c = salvataConMarche(1);
    c->salvata = false;
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    prova::scriviFile(report + "/2014_1/offerta.pdf", "offerta");
    scriviArchivio("2014/NC.xml", "<NC><nc><Id>2014_5</Id></nc></NC>");
    scriviArchivio("2014/ZRelNCComm.xml",
                   "<Relazioni><relazione><commessa>2014_1</commessa><nc>2014_5</nc></relazione>"
                   "<relazione><commessa>2014_2</commessa><nc>2014_5</nc></relazione>"
                   "<relazione><commessa>2014_1</commessa><nc>2014_77</nc></relazione></Relazioni>");
    ListaNC registro(&core);
    core.listaNC = &registro;

    // The start date moves into 2015: the save gives 2015_1. It fails.
    c->setDataInizio(stringaInData("10/01/2015"));
    prova::scriviFile(anno("2014/2014_1/Marche.nuove"), "ostacolo");
    const Albero annoPrima = albero(anno("2014"));
    const Albero reportPrima = albero(report);
    messaggi.svuota();
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::fallita);
    EXPECT_EQ(albero(anno("2014")), annoPrima);
    EXPECT_TRUE(albero(anno("2015")).empty());
    EXPECT_EQ(albero(report), reportPrima);
    EXPECT_EQ(c->getId(), "2014_1");
    EXPECT_EQ(c->cartellaReport(), report + "/2014_1/");
    EXPECT_EQ(c->cartellaTmp(), report + "/2014_1/tmp/");
    EXPECT_FALSE(c->salvata);
    EXPECT_EQ(idsDi("2014"), Testi{"2014_1"});
    EXPECT_EQ(lista->trovaAnno("2015"), -1);

    // The same with the control history that cannot be written, after the
    // links have followed the new Id: they come back.
    fs::remove(anno("2014/2014_1/Marche.nuove"));
    const std::string storico = archivio() + "/storicoControlliWPS.xml";
    ASSERT_TRUE(prova::esiste(storico));
    chmod(storico.c_str(), 0444);
    const Albero annoSenzaOstacolo = albero(anno("2014"));
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::fallita);
    EXPECT_EQ(albero(anno("2014")).count("2014_1/Commessa.xml"), 1u);
    EXPECT_EQ(albero(anno("2014/2014_1")), [&] {
        Albero a;
        for (const auto& v : annoSenzaOstacolo)
            if (v.first.compare(0, 7, "2014_1/") == 0) a[v.first.substr(7)] = v.second;
        return a;
    }());
    const Testi legamiPrima = legami("2014/ZRelNCComm.xml");
    EXPECT_EQ(std::multiset<std::string>(legamiPrima.begin(), legamiPrima.end()),
              (std::multiset<std::string>{"2014_1=2014_5", "2014_2=2014_5", "2014_1=2014_77"}));
    EXPECT_EQ(c->getId(), "2014_1");
    EXPECT_TRUE(albero(anno("2015")).empty());

    // Nothing in the way: the job, its versions, its report folder and its
    // links move to 2015_1; a link the register cannot read is kept, and
    // named.
    chmod(storico.c_str(), 0644);
    const Albero commessaPrima = albero(anno("2014/2014_1"));
    messaggi.svuota();
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    EXPECT_EQ(c->getId(), "2015_1");
    EXPECT_EQ(nomi(anno("2015")), (std::set<std::string>{"2015_1", "2015_1_old1", "2015_1_old2", "2015_1_old3", "NumeriCommesse.xml"}));
    EXPECT_EQ(albero(anno("2015/2015_1_old3")), commessaPrima);
    for (const std::string& n : nomi(anno("2014"))) EXPECT_EQ(n.find("2014_1"), std::string::npos) << n;
    EXPECT_EQ(prova::leggiFile(report + "/2015_1/offerta.pdf"), "offerta");
    EXPECT_FALSE(prova::esiste(report + "/2014_1"));
    const Testi legamiDopo = legami("2014/ZRelNCComm.xml");
    EXPECT_EQ(std::multiset<std::string>(legamiDopo.begin(), legamiDopo.end()),
              (std::multiset<std::string>{"2015_1=2014_5", "2014_2=2014_5", "2015_1=2014_77"}));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), testoSalvata(1, 0) + "\n" + traduci("NC_COLLEGATA_NON_LETTA") + " 2014_77");
    EXPECT_EQ(idsDi("2015"), Testi{"2015_1"});
    EXPECT_EQ(idsDi("2014"), Testi{});
}

// A year whose folder was replaced by a file takes no job: either save of
// a new job of that year says so as the start does, naming the year's
// place, never a backup of a job that never existed, and writes nothing.
TEST_F(SalvataggioCommessaTest, UnAnnoCheEUnFileRifiutaLaCommessaComeLoDiceLAvvio) {
    prova::scriviFile(anno("2014"), "un file al posto della cartella");
    const Albero archivioPrima = albero(archivio());
    const Albero reportPrima = albero(report);
    for (const bool conVersioni : {true, false}) {
        SCOPED_TRACE(conVersioni ? "salvaConVersioni" : "salva");
        Commessa c(lista.get());
        c.setNome("Nuova");
        c.setDataInizio(stringaInData("10/03/2014"));
        messaggi.svuota();
        if (conVersioni)
            EXPECT_EQ(c.salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::fallita);
        else
            EXPECT_FALSE(c.salva());
        EXPECT_EQ(c.getId(), "");
        EXPECT_FALSE(c.salvata);
        EXPECT_EQ(albero(archivio()), archivioPrima);
        EXPECT_EQ(albero(report), reportPrima);
        ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
        EXPECT_EQ(messaggi.getTesto(0), traduci("ANNI_NON_CARTELLE") + "\n" + anno("2014"));
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
        EXPECT_EQ(messaggi.getTesto(1), traduci("COMMESSA_NON_SALVATA"));
        for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
            EXPECT_EQ(messaggi.getTesto(i).find("_backup"), std::string::npos) << messaggi.getTesto(i);
    }
}

TEST_F(SalvataggioCommessaTest, DocumentiSpostatiSoloDopoUnaCopiaVerificata) {
    auto c = salvataConMarche(1);
    prova::scriviFile(c->cartellaTmp() + "verbale.pdf", "verbale");
    prova::scriviFile(c->cartellaTmp() + "disegno.pdf", "disegno");
    EXPECT_TRUE(c->esisteDocumento("verbale.pdf"));
    EXPECT_FALSE(c->esisteDocumento("Verbale.pdf"));
    EXPECT_FALSE(c->esisteDocumento("offerta.pdf"));
    // A folder of that name in the report folder: the copy cannot be made.
    creaCartelle(c->cartellaReport() + "disegno.pdf");
    c->documentiScansionati = {"verbale.pdf", "disegno.pdf"};
    c->tipiDocumento = {3, 3};
    c->salvata = false;
    messaggi.svuota();
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    EXPECT_EQ(prova::leggiFile(c->cartellaReport() + "verbale.pdf"), "verbale");
    EXPECT_FALSE(prova::esiste(c->cartellaTmp() + "verbale.pdf"));
    EXPECT_EQ(prova::leggiFile(c->cartellaTmp() + "disegno.pdf"), "disegno");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0),
              testoSalvata(1, 0) + "\n" + traduci("DOCUMENTO_NON_ARCHIVIATO") + " " + c->cartellaTmp() + "disegno.pdf");
    EXPECT_TRUE(c->esisteDocumento("verbale.pdf"));
}

TEST_F(SalvataggioCommessaTest, IlSalvataggioDaSoloFallitoNonLasciaNullaSottoIlNuovoId) {
    auto c = std::make_unique<Commessa>(lista.get());
    c->setDataInizio(stringaInData("10/03/2014"));
    nuovaMarca(*c);
    prova::scriviFile(c->cartellaTmp() + "offerta.pdf", "offerta");
    const std::string tmpNuova = c->cartellaTmp();
    // The folder of the Id it would get cannot be made.
    prova::scriviFile(anno("2014/2014_1"), "ostacolo");
    messaggi.svuota();
    EXPECT_FALSE(c->salva());
    EXPECT_EQ(c->getId(), "");
    EXPECT_EQ(c->cartellaTmp(), tmpNuova);
    EXPECT_EQ(prova::leggiFile(tmpNuova + "offerta.pdf"), "offerta");
    EXPECT_FALSE(prova::esiste(report + "/2014_1"));
    EXPECT_FALSE(c->salvata);
    EXPECT_EQ(lista->numeroCommesse(), 0);
    EXPECT_GE(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(messaggi.numeroMessaggi() - 1), traduci("COMMESSA_NON_SALVATA"));

    // The same through the road: nothing of its safety net stays behind.
    EXPECT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::fallita);
    EXPECT_EQ(nomi(anno("2014")), (std::set<std::string>{"2014_1"}));
    EXPECT_EQ(c->getId(), "");

    fs::remove(anno("2014/2014_1"));
    EXPECT_TRUE(c->salva());
    EXPECT_EQ(c->getId(), "2014_1");
    EXPECT_EQ(prova::leggiFile(report + "/2014_1/offerta.pdf"), "offerta");
    EXPECT_EQ(idsDi("2014"), Testi{"2014_1"});
}

// A new job's first save makes its report folder, though no document waits
// for it. Failing at each changing call in turn, the job's own save and the
// road leave the report folders as they found them: the folder the save made
// goes again, still empty, rather than staying as a staging folder the new
// job never had.
TEST_F(SalvataggioCommessaTest, UnaNuovaCommessaSenzaDocumentiNonLasciaLaCartellaDeiReport) {
    os::guasti::SenzaDisco senzaFlush;
    const std::string fatta = report + "/2014_1";
    for (const bool conVersioni : {false, true}) {
        SCOPED_TRACE(conVersioni ? "the road" : "the job's own save");
        int falliteConLaCartella = 0;
        for (int passo = 1;; ++passo) {
            SCOPED_TRACE("call " + std::to_string(passo + 1) + " fails");
            const Albero archivioPrima = albero(archivio());
            const Albero reportPrima = albero(report);
            auto c = std::make_unique<Commessa>(lista.get());
            c->setDataInizio(stringaInData("10/03/2014"));
            c->setNome("Nuova");
            nuovaMarca(*c, "Pilastro");
            // The call after this one fails; whether the save had made the
            // report folder by then is noted.
            bool cera = false;
            bool armata = false;
            os::guasti::agisciAllaChiamata(passo, [&] {
                cera = fs::is_directory(fatta);
                armata = true;
                os::guasti::fallisciAllaChiamata(1, os::ERRORE_DISCO_PIENO);
            });
            const bool salvata = conVersioni ? c->salvaConVersioni(nessunaDomanda()) == EsitoSalvataggio::salvata
                                             : c->salva();
            const bool colpita = armata && os::guasti::chiamateContate() >= 1;
            os::guasti::annulla();
            os::attendiRimozioni();
            messaggi.svuota();
            if (salvata) {
                // A failure the save passes over, or none: it stands, and
                // the next turn starts from no job again.
                fs::remove_all(anno("2014"));
                fs::remove_all(fatta);
                lista = std::make_unique<ListaCommessa>(&core);
                core.listaCommessa = lista.get();
                lista->carica();
                if (!colpita) break;
                continue;
            }
            if (cera) ++falliteConLaCartella;
            EXPECT_EQ(c->getId(), "");
            EXPECT_EQ(albero(report), reportPrima);
            // A failure once the save's journal had closed (its receipt that
            // cannot go) leaves the number it gave kept as given, as a save
            // cut there does: never given again.
            Albero archivioOra = albero(archivio());
            if (archivioPrima.count("2014") == 0 && archivioOra.count("2014/NumeriCommesse.xml") == 1 &&
                archivioOra.size() == archivioPrima.size() + 2) {
                archivioOra.erase("2014");
                archivioOra.erase("2014/NumeriCommesse.xml");
            }
            EXPECT_EQ(archivioOra, archivioPrima);
            if (HasFailure()) break;
        }
        EXPECT_GT(falliteConLaCartella, 3);
    }
}

// A save makes durable what it wrote and the names it changed, and nothing
// else: never the whole file system, which on a busy disk means waiting for
// every other program's data. Each file of the road's backup copy and of the
// mark written anew is flushed one by one, with its folder, and everything
// flushed lies where the save wrote: the job's folder, its year, the journal
// (and the archive, which holds the journal's name).
TEST_F(SalvataggioCommessaTest, IlSalvataggioScriveSuDiscoSoloCioCheHaScritto) {
    auto c = salvataConMarche(3);
    c->marche->elemento(1)->setNome("Cambiata");
    c->salvata = false;
    messaggi.svuota();
    os::guasti::contaSincronizzazioni(true);
    ASSERT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    const std::vector<std::string> fatti = os::guasti::sincronizzatiUnoAUno();
    EXPECT_EQ(os::guasti::fileSystemSincronizzati(), 0);
    os::guasti::contaSincronizzazioni(false);
    const std::set<std::string> insieme(fatti.begin(), fatti.end());
    const std::string radice = fs::canonical(archivio()).string();
    for (const std::string& f : fatti) EXPECT_TRUE(f == radice || f.rfind(radice + "/", 0) == 0) << f;
    // The backup became the newest old version: each of its files and
    // folders was flushed under the backup's name, before its receipt.
    const std::string versione = anno("2014/2014_1_old1");
    ASSERT_TRUE(fs::is_directory(versione));
    int copiati = 0;
    for (const auto& v : fs::recursive_directory_iterator(versione)) {
        const std::string relativo = fs::relative(v.path(), versione).generic_string();
        EXPECT_EQ(insieme.count(radice + "/2014/2014_1_backup/" + relativo), 1u) << relativo;
        ++copiati;
    }
    EXPECT_GT(copiati, 10);
    // The mark written anew: its file in the folder it was written in, before
    // it took its name there; its folder once, where it went, when the
    // save's journal closed. The marks that did not change are not written,
    // nor flushed.
    const std::string nuove = radice + "/2014/2014_1/Marche.nuove/";
    const std::string marche = radice + "/2014/2014_1/Marche/";
    EXPECT_EQ(insieme.count(nuove + "2/Marca.xml"), 1u);
    EXPECT_EQ(std::count(fatti.begin(), fatti.end(), marche + "2"), 1);
    EXPECT_EQ(insieme.count(nuove + "2"), 0u);
    for (const char* tenuta : {"1", "3"}) {
        EXPECT_EQ(insieme.count(nuove + tenuta), 0u) << tenuta;
        EXPECT_EQ(insieme.count(marche + tenuta), 0u) << tenuta;
    }
}

// A job whose marks folder, or a mark's joints folder, is there but cannot
// be listed does not open: read so it would have no marks (or joints), and
// its next save would drop them. The message names the folder; once it can
// be read again the job opens whole.
TEST_F(SalvataggioCommessaTest, UnaCartellaCheNonSiPuoElencareNonPassaPerVuota) {
    auto c = salvataConMarche(3);
    nuovoGiunto(c->marche->elemento(1));
    c->salvata = false;
    ASSERT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
    const std::string marche = anno("2014/2014_1/Marche");
    const std::string giunti = marche + "/" + c->marche->elemento(1)->getId() + "/Giunti";
    ASSERT_TRUE(fs::is_directory(giunti));
    const Albero prima = albero(anno("2014"));
    for (const std::string& chiusa : {marche, giunti}) {
        SCOPED_TRACE(chiusa);
        prova::SenzaPrivilegi senza;
        if (!senza.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
        chmod(chiusa.c_str(), 0);
        messaggi.svuota();
        EXPECT_EQ(lista->caricaCommessa(0, 0), nullptr);
        chmod(chiusa.c_str(), 0755);
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTesto(0), traduci("CARTELLA_COMMESSA_NON_LEGGIBILE") + "\n" + chiusa);
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
    }
    EXPECT_EQ(albero(anno("2014")), prima);
    auto letta = lista->caricaCommessa(0, 0);
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->numeroMarche(), 3);
    EXPECT_EQ(letta->numeroGiunti(), 1);
}

// ---------------------------------------------------------------- mark numbers

// A mark number is never given twice in a job: after marks are deleted, a
// new one gets 1 + the largest number the job ever gave (its CE code
// M<job>_<n> may be on a piece already), across saves and reloads, after a
// program that does not keep the number wrote the job file (the marks of
// its old versions still count), and after a change of Id. The job file's
// root keeps the largest number.
TEST_F(SalvataggioCommessaTest, UnNumeroDiMarcaNonVieneMaiDatoDueVolte) {
    using Passo = std::function<void(std::unique_ptr<Commessa>&)>;
    const auto togli = [](std::vector<int> indici) {
        return [indici](std::unique_ptr<Commessa>& c) {
            for (auto it = indici.rbegin(); it != indici.rend(); ++it) c->marche->rimuoviIndice(*it);
        };
    };
    const auto salvaERiapri = [this](std::unique_ptr<Commessa>& c) {
        c->salvata = false;
        // Three marks fewer: the question is answered Yes.
        ASSERT_EQ(c->salvaConVersioni([](const std::string&) { return true; }), EsitoSalvataggio::salvata);
        c = riapri(c->getId());
    };
    const auto fileCommessa = [this](const Commessa& c) {
        return archivio() + "/" + c.getCartellaRelativa() + "/Commessa.xml";
    };
    // The job file as a program that does not keep the number writes it.
    const auto senzaNumero = [this, fileCommessa](std::unique_ptr<Commessa>& c) {
        XMLNode radice = XMLNode::openFileHelper(fileCommessa(*c), "Commessa");
        radice.deleteAttribute("ultimaMarca");
        ASSERT_TRUE(radice.writeToFile(fileCommessa(*c)));
        c = riapri(c->getId());
    };
    const struct {
        const char* caso;
        std::vector<Passo> passi;  // on a job saved with marks 1, 2 and 3
        std::set<std::string> marche;  // after a new mark, saved and read again
        const char* ultima;
    } casi[] = {
        {"none deleted", {}, {"1", "2", "3", "4"}, "4"},
        {"the middle one deleted", {togli({1})}, {"1", "3", "4"}, "4"},
        {"the last one deleted", {togli({2})}, {"1", "2", "4"}, "4"},
        {"the last deleted, saved, read again", {togli({2}), salvaERiapri}, {"1", "2", "4"}, "4"},
        {"all deleted, saved, read again", {togli({0, 1, 2}), salvaERiapri}, {"4"}, "4"},
        {"the last deleted, the number lost, an old version holds it",
         {togli({2}), salvaERiapri, senzaNumero},
         {"1", "2", "4"},
         "4"},
        {"the file's number above every folder",
         {[this, fileCommessa](std::unique_ptr<Commessa>& c) {
             XMLNode radice = XMLNode::openFileHelper(fileCommessa(*c), "Commessa");
             radice.updateAttribute("ultimaMarca", "9");
             ASSERT_TRUE(radice.writeToFile(fileCommessa(*c)));
             c = riapri(c->getId());
         }},
         {"1", "2", "3", "10"},
         "10"},
        {"the last deleted, the job moved into another year",
         {togli({2}), [](std::unique_ptr<Commessa>& c) { c->setDataInizio(stringaInData("10/01/2015")); }},
         {"1", "2", "4"},
         "4"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        std::unique_ptr<Commessa> c = salvataConMarche(3, k.caso);
        for (const Passo& passo : k.passi) {
            passo(c);
            ASSERT_NE(c, nullptr);
        }
        nuovaMarca(*c, "Nuova");
        c->salvata = false;
        ASSERT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
        EXPECT_EQ(nomi(archivio() + "/" + c->getCartellaRelativa() + "/Marche"), k.marche);
        EXPECT_EQ(XMLNode::openFileHelper(fileCommessa(*c), "Commessa").getAttribute("ultimaMarca"), k.ultima);
        const std::unique_ptr<Commessa> riletta = riapri(c->getId());
        ASSERT_NE(riletta, nullptr);
        std::set<std::string> lette;
        for (unsigned i = 0; i < riletta->marche->dimensione(); ++i)
            lette.insert(riletta->marche->elemento(static_cast<int>(i))->getId());
        EXPECT_EQ(lette, k.marche);
        EXPECT_EQ(riletta->marche->ultimoNumeroDato(), k.ultima);
    }
}

// The save on its own numbers as the road does.
TEST_F(SalvataggioCommessaTest, UnNumeroDiMarcaNonVieneMaiDatoDueVolteAncheSenzaVersioni) {
    auto c = salvataConMarche(3);
    c->marche->rimuoviIndice(2);
    ASSERT_TRUE(c->salva());
    c = riapri(c->getId());
    nuovaMarca(*c, "Nuova");
    ASSERT_TRUE(c->salva());
    EXPECT_EQ(nomi(anno("2014/2014_1/Marche")), (std::set<std::string>{"1", "2", "4"}));
    EXPECT_EQ(XMLNode::openFileHelper(anno("2014/2014_1/Commessa.xml"), "Commessa").getAttribute("ultimaMarca"),
              "4");
}

// ---------------------------------------------------------------- cut short

// A saved job (versions, report document, a non-conformity link), changed
// in memory, is saved again while one step of the road after another fails,
// or the process is killed before it. A rebuild of the job list then finds
// the job whole, as before or as after the save, and nothing of the safety
// net left behind; after a failure it has nothing to tell.
//
// The sweeps run with the layer's flushes kept off the disk (os::guasti::SenzaDisco):
// a flush changes nothing that a process can see, only what a power cut
// would leave, and without them each step costs a fraction of the time.
class SalvataggioInterrottoTest : public SalvataggioCommessaTest {
protected:
    struct Stato {
        std::string id;
        std::string nome;
        Albero cartella;
    };

    // The job folder as it reads: what a marks save could not remove once
    // the new marks had taken their places (the old mark folders set aside,
    // the folder the new ones came from, emptied, the spent record of an
    // earlier form of the save) is passed over by every reader and removed
    // by the next save.
    Albero cartellaDi(const std::string& id) const {
        Albero a = albero(anno(annoDaIdCommessa(id) + "/" + id));
        const auto dentro = a.lower_bound("Marche.nuove/");
        const bool nuoveVuota = a.count("Marche.nuove") == 1 &&
                                (dentro == a.end() || dentro->first.compare(0, 13, "Marche.nuove/") != 0);
        for (auto it = a.begin(); it != a.end();)
            it = it->first.compare(0, 14, "Marche.vecchie") == 0 || it->first == "Marche.spostate.xml" ||
                         (nuoveVuota && it->first == "Marche.nuove")
                     ? a.erase(it)
                     : std::next(it);
        return a;
    }
    static void copia(const std::string& da, const std::string& a) {
        fs::remove_all(a);
        fs::create_directories(a);
        fs::copy(da, a, fs::copy_options::recursive);
    }

    // Once per sweep: the job saved twice as "Prima" with two marks, its
    // report document and its link to a non-conformity; the archive and
    // the report folders kept as they are then.
    void preparaInizio() {
        // One version kept: every road of the sweep trims the older one.
        core.setImpostazione("versioniCommesse", "1");
        auto c = salvataConMarche(2);
        c->salvata = false;
        ASSERT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
        prova::scriviFile(report + "/2014_1/offerta.pdf", "offerta");
        scriviArchivio("2014/ZRelNCComm.xml",
                       "<Relazioni><relazione><commessa>2014_1</commessa><nc>2014_5</nc></relazione></Relazioni>");
        prima = {"2014_1", "Prima", cartellaDi("2014_1")};
        primaVersione = cartellaDi("2014_1_old1");
        copia(archivio(), tmp.sotto("inizio/Archivio"));
        copia(report, tmp.sotto("inizio/Report"));
    }
    // The archive as at the start, and the job read from it and changed in
    // memory (renamed, a mark fewer and two more, and maybe re-dated).
    std::unique_ptr<Commessa> prepara(bool ridatata) {
        copia(tmp.sotto("inizio/Archivio"), archivio());
        copia(tmp.sotto("inizio/Report"), report);
        lista = std::make_unique<ListaCommessa>(&core);
        core.listaCommessa = lista.get();
        lista->carica();
        auto c = lista->caricaCommessa(0, 0);
        EXPECT_TRUE(c != nullptr);
        if (!c) return c;
        c->setNome("Dopo");
        c->marche->rimuoviIndice(0);
        nuovaMarca(*c, "Terza");
        nuovaMarca(*c, "Quarta");
        if (ridatata) c->setDataInizio(stringaInData("10/01/2015"));
        c->salvata = false;
        messaggi.svuota();
        return c;
    }
    // The job the rebuild finds: the only one listed.
    Stato trovata() {
        ListaCommessa ricostruita(&core);
        ricostruita.carica();
        // What a trim handed over, or a start found, is removed meanwhile.
        os::attendiRimozioni();
        EXPECT_EQ(ricostruita.numeroCommesse(), 1);
        for (int y = 0; y < ricostruita.numeroAnni(); ++y) {
            if (ricostruita.numeroId(y) == 0) continue;
            const std::string id = ricostruita.getIdCommessa(y, 0);
            return {id, ricostruita.getNomeCommessa(y, 0), cartellaDi(id)};
        }
        return {};
    }
    void controlla(const Stato& s) {
        const bool comePrima = s.id == prima.id && s.nome == prima.nome;
        const bool comeDopo = s.id == dopo.id && s.nome == dopo.nome;
        EXPECT_TRUE(comePrima || comeDopo) << s.id << " " << s.nome;
        if (comePrima) {
            EXPECT_TRUE(s.cartella == prima.cartella);
        }
        if (comeDopo) {
            EXPECT_TRUE(s.cartella == dopo.cartella);
        }
        for (const char* a : {"2014", "2015"})
            for (const std::string& n : nomi(anno(a)))
                EXPECT_TRUE(n[0] == '.' ||
                            (n.find("_backup") == std::string::npos && n.find("_scartata") == std::string::npos))
                    << n;
        // Every version is whole: the one before, or the job as it was.
        for (const char* a : {"2014", "2015"})
            for (const std::string& n : nomi(anno(a))) {
                EXPECT_EQ(n.find("_eliminata"), std::string::npos) << n;
                if (n.find("_old") == std::string::npos) continue;
                const Albero v = cartellaDi(n);
                EXPECT_TRUE(v == primaVersione || v == prima.cartella) << n;
            }
        EXPECT_EQ(prova::leggiFile(report + "/" + s.id + "/offerta.pdf"), "offerta");
        EXPECT_EQ(legami("2014/ZRelNCComm.xml"), Testi{s.id + "=2014_5"});
    }
    // The job as a road without failures leaves it.
    void riferimento(bool ridatata) {
        preparaInizio();
        auto c = prepara(ridatata);
        ASSERT_EQ(c->salvaConVersioni(nessunaDomanda()), EsitoSalvataggio::salvata);
        dopo = {c->getId(), "Dopo", cartellaDi(c->getId())};
        EXPECT_EQ(dopo.id, ridatata ? "2015_1" : "2014_1");
        EXPECT_EQ(trovata().id, dopo.id);
    }

    void passoPerPassoConGuasti(bool ridatata) {
        os::guasti::SenzaDisco senzaFlush;
        riferimento(ridatata);
        int passo = 1;
        for (;; ++passo) {
            SCOPED_TRACE("call " + std::to_string(passo) + " fails");
            auto c = prepara(ridatata);
            os::guasti::fallisciAllaChiamata(passo, os::ERRORE_DISCO_PIENO);
            const EsitoSalvataggio esito = c->salvaConVersioni(nessunaDomanda());
            const bool colpita = os::guasti::chiamateContate() >= passo;
            os::guasti::annulla();
            // A save that failed leaves the job unsaved, under its old Id,
            // and the list as it was.
            if (esito == EsitoSalvataggio::fallita) {
                EXPECT_FALSE(c->salvata);
                EXPECT_EQ(c->getId(), "2014_1");
                EXPECT_EQ(lista->numeroCommesse(), 1);
                EXPECT_EQ(lista->getNomeCommessa(lista->trovaAnno("2014"), 0), "Prima");
            }
            // The rebuild, as the next start, tells nothing: a save that
            // failed said so then, and settled its backup before it ended.
            const std::size_t detti = messaggi.numeroMessaggi();
            controlla(trovata());
            for (std::size_t i = detti; i < messaggi.numeroMessaggi(); ++i)
                ADD_FAILURE() << "told at the next start: " << messaggi.getTesto(i);
            if (!colpita) break;
        }
        EXPECT_GT(passo, 30);
    }
    // Each save, the job's own or the road, failing at each changing call in
    // turn (a full disk at any write): the archive and the report folders
    // are byte for byte as before it, and the job in memory keeps its Id.
    template <class Salva>
    void ogniScritturaFallita(bool ridatata, Salva salva) {
        os::guasti::SenzaDisco senzaFlush;
        int falliti = 0;
        for (int passo = 1;; ++passo) {
            SCOPED_TRACE("call " + std::to_string(passo) + " fails");
            os::attendiRimozioni();
            auto c = prepara(ridatata);
            const Albero archivioPrima = albero(archivio());
            const Albero reportPrima = albero(report);
            os::guasti::fallisciAllaChiamata(passo, os::ERRORE_DISCO_PIENO);
            const bool salvata = salva(*c);
            const bool colpita = os::guasti::chiamateContate() >= passo;
            os::guasti::annulla();
            os::attendiRimozioni();
            if (!salvata) {
                ++falliti;
                EXPECT_FALSE(c->salvata);
                EXPECT_EQ(c->getId(), "2014_1");
                EXPECT_EQ(albero(archivio()), archivioPrima);
                EXPECT_EQ(albero(report), reportPrima);
            }
            if (!colpita || HasFailure()) break;
        }
        EXPECT_GT(falliti, 20);
    }
    void passoPerPassoInterrotto(bool ridatata) {
        os::guasti::SenzaDisco senzaFlush;
        riferimento(ridatata);
        int passo = 1;
        for (;; ++passo) {
            SCOPED_TRACE("killed at call " + std::to_string(passo));
            auto c = prepara(ridatata);
            bool salvata = false;
            const bool ucciso = prova::eseguitoEUcciso(
                [&] {
                    os::guasti::interrompiAllaChiamata(passo);
                    return c->salvaConVersioni(nessunaDomanda()) == EsitoSalvataggio::salvata;
                },
                &salvata);
            controlla(trovata());
            if (!ucciso) {
                EXPECT_TRUE(salvata);
                break;
            }
        }
        EXPECT_GT(passo, 30);
    }

    Stato prima;
    Stato dopo;
    Albero primaVersione;
};

TEST_F(SalvataggioInterrottoTest, OgniPassoCheFallisceLasciaLaCommessaIntera) {
    passoPerPassoConGuasti(false);
}

TEST_F(SalvataggioInterrottoTest, OgniPassoCheFallisceLasciaLaCommessaRidatataIntera) {
    passoPerPassoConGuasti(true);
}

TEST_F(SalvataggioInterrottoTest, OgniScritturaFallitaLasciaLArchivioComEra) {
    const auto daSola = [](Commessa& c) { return c.salva(); };
    const auto strada = [](Commessa& c) {
        return c.salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata;
    };
    preparaInizio();
    for (const bool ridatata : {false, true}) {
        SCOPED_TRACE(ridatata ? "moved to another year" : "same year");
        ogniScritturaFallita(ridatata, daSola);
        ogniScritturaFallita(ridatata, strada);
    }
}

// A save refused part-way: the rights on the job folder taken away at each
// changing call in turn (by the user, or another program, at that moment),
// in the road and in the job's own save (the one that runs when an unsaved
// job is left for another). The save stands, or fails with the one message
// of a refused save naming the job folder; and what it could not undo is
// told in that message, never dropped with the rest: its journal left for
// the next start (and every save refused until then), its backup not put
// back. Each save runs in a process of its own, as the program it blocks.
TEST_F(SalvataggioInterrottoTest, UnRifiutoAMetaStradaDiceCioCheNonHaPotutoAnnullare) {
    {
        prova::SenzaPrivilegi prova;
        if (!prova.riuscito()) GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
    }
    os::guasti::SenzaDisco senzaFlush;
    preparaInizio();
    const std::string cartella = anno("2014/2014_1");
    const std::string diario = archivio() + "/.salvataggioInCorso";
    const std::string ricevuta = anno("2014/2014_1_backup.xml");
    const std::string rifiuto = traduci("LA_COMMESSA") + " 2014_1 \"Dopo\" " +
                                traduci("NON_SALVATA_CARTELLA_NON_SCRIVIBILE") + "\n" + cartella + "\n";
    for (const bool conVersioni : {true, false}) {
        SCOPED_TRACE(conVersioni ? "the road" : "the job's own save");
        int rifiutate = 0;
        int nonAnnullate = 0;
        for (int passo = 1;; ++passo) {
            SCOPED_TRACE("the job folder closed at call " + std::to_string(passo));
            auto c = prepara(false);
            ASSERT_TRUE(c);
            // The save's outcome, whether saves are blocked after it, and
            // the messages, each after a line of its kind.
            const std::string uscita = tmp.sotto("esito.txt");
            fs::remove(uscita);
            const pid_t figlio = fork();
            if (figlio == 0) {
                bool chiusa = false;
                bool salvata = false;
                {
                    prova::SenzaPrivilegi senza;
                    os::guasti::agisciAllaChiamata(passo, [&] { chiusa = chmod(cartella.c_str(), 0555) == 0; });
                    salvata = conVersioni ? c->salvaConVersioni([](const std::string&) { return true; }) ==
                                                EsitoSalvataggio::salvata
                                          : c->salva();
                    os::guasti::annulla();
                }
                os::attendiRimozioni();
                std::string testo = std::string(chiusa ? "chiusa" : "aperta") + (salvata ? " salvata" : " fallita") +
                                    (listaRecord::salvataggiBloccati(&core) ? " bloccati" : " liberi");
                for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
                    testo += "\n\x1f" + std::to_string(messaggi.getTipo(i)) + "\n" + messaggi.getTesto(i);
                prova::scriviFile(uscita, testo);
                _exit(0);
            }
            int stato = 0;
            while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
            }
            const bool lasciato = fs::exists(diario);
            const bool nonRimessa = fs::exists(ricevuta);
            chmod(cartella.c_str(), 0755);
            const std::string esito = prova::leggiFile(uscita);
            std::vector<std::pair<int, std::string>> detti;
            for (std::size_t dove = esito.find("\n\x1f"); dove != std::string::npos;) {
                const std::size_t testo = esito.find('\n', dove + 2);
                const std::size_t fine = esito.find("\n\x1f", testo);
                detti.emplace_back(std::stoi(esito.substr(dove + 2, testo - dove - 2)),
                                   esito.substr(testo + 1, fine == std::string::npos ? fine : fine - testo - 1));
                dove = fine;
            }
            const std::string riga = esito.substr(0, esito.find('\n'));
            ASSERT_TRUE(WIFEXITED(stato) && !riga.empty()) << esito;
            const bool salvata = riga.find(" salvata") != std::string::npos;
            if (riga.rfind("aperta", 0) == 0) {
                EXPECT_TRUE(salvata) << esito;
                break;
            }
            if (salvata) continue;
            ++rifiutate;
            // Blocked exactly when the journal waits.
            EXPECT_EQ(riga.find(" bloccati") != std::string::npos, lasciato) << esito;
            ASSERT_EQ(detti.size(), 1u) << esito;
            const std::string& m = detti[0].second;
            EXPECT_EQ(detti[0].first, gestoreMessaggi::ERRORE);
            EXPECT_EQ(m.rfind(rifiuto, 0), 0u) << m;
            EXPECT_EQ(m.find(traduci("SALVATAGGIO_NON_ANNULLATO")) != std::string::npos, lasciato) << m;
            EXPECT_EQ(m.find(traduci("BACKUP_NON_RIMESSO")) != std::string::npos, nonRimessa) << m;
            if (lasciato || nonRimessa) ++nonAnnullate;
            if (HasFailure()) break;
        }
        EXPECT_GT(rifiutate, 10);
        EXPECT_GT(nonAnnullate, 0);
    }
}

TEST_F(SalvataggioInterrottoTest, UnaInterruzioneInOgniPuntoLasciaLaCommessaIntera) {
    passoPerPassoInterrotto(false);
}

TEST_F(SalvataggioInterrottoTest, UnaInterruzioneInOgniPuntoLasciaLaCommessaRidatataIntera) {
    passoPerPassoInterrotto(true);
}

// The rebuild puts back a complete backup by renames, discards one that
// was not finished, and leaves alone one whose state nothing records.
TEST_F(SalvataggioCommessaTest, LaRicostruzioneRimetteSoloUnaCopiaCompleta) {
    auto c = salvataConMarche(2);
    const Albero salvata = albero(anno("2014/2014_1"));
    // Complete: the job folder half rewritten by a save cut short.
    fs::copy(anno("2014/2014_1"), anno("2014/2014_1_backup"), fs::copy_options::recursive);
    scriviArchivio("2014/2014_1_backup.xml",
                   "<Backup stato=\"completo\"><salvataggio vecchioId=\"2014_1\" nuovoId=\"2014_1\"/></Backup>");
    prova::scriviFile(anno("2014/2014_1/Commessa.xml"), "<Commessa><Id>2014_1</Id><nome>Mezza</nome></Commessa>");
    fs::remove_all(anno("2014/2014_1/Marche/1"));
    // Incomplete: the job was never touched, but the edits its save was
    // writing are lost.
    auto d = salvataConMarche(1, "Altra");
    const Albero altra = albero(anno("2014/2014_2"));
    creaCartelle(anno("2014/2014_2_backup/Marche"));
    scriviArchivio("2014/2014_2_backup.xml",
                   "<Backup stato=\"incompleto\"><salvataggio vecchioId=\"2014_2\" nuovoId=\"2014_2\"/></Backup>");
    // Unknown: neither put back nor deleted, and named to the user.
    auto e = salvataConMarche(1, "Terza");
    creaCartelle(anno("2014/2014_3_backup/Marche"));
    messaggi.svuota();

    lista->carica();
    EXPECT_EQ(albero(anno("2014/2014_1")), salvata);
    EXPECT_EQ(albero(anno("2014/2014_2")), altra);
    EXPECT_EQ(nomi(anno("2014")), (std::set<std::string>{"2014_1", "2014_2", "2014_3", "2014_3_backup", "NumeriCommesse.xml"}));
    EXPECT_EQ(idsDi("2014"), (Testi{"2014_1", "2014_2", "2014_3"}));
    EXPECT_EQ(lista->getNomeCommessa(0, 0), "Prima");
    // Both saves cut short are told, in one message: neither stood.
    ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("SALVATAGGI_NON_TENUTI") + "\n- " + traduci("NON_TENUTO_COMMESSA") +
                                        " 2014_1 \"Prima\"\n- " + traduci("NON_TENUTO_COMMESSA") + " 2014_2 \"Altra\"");
    EXPECT_EQ(messaggi.getTesto(1), traduci("BACKUP_SENZA_RICEVUTA_CONSERVATI") + "\n2014_3: 2014/2014_3_backup");
}

// What a save that failed while the program ran left of its net (it was
// told then, and marked its receipt): a complete copy goes back in place of
// the job, told in words of its own, not as a save the program was killed
// in; an unfinished copy goes in silence, the job folder never touched. A
// first save cut short is named by its receipt, its job having no folder.
TEST_F(SalvataggioCommessaTest, UnaCopiaLasciataDaUnSalvataggioFallitoTornaConParoleSue) {
    auto c = salvataConMarche(2);
    const Albero salvata = albero(anno("2014/2014_1"));
    fs::copy(anno("2014/2014_1"), anno("2014/2014_1_backup"), fs::copy_options::recursive);
    scriviArchivio("2014/2014_1_backup.xml", "<Backup stato=\"completo\" nome=\"Dopo\" rifiutato=\"1\">"
                                             "<salvataggio vecchioId=\"2014_1\" nuovoId=\"2014_1\"/></Backup>");
    prova::scriviFile(anno("2014/2014_1/Commessa.xml"), "<Commessa><Id>2014_1</Id><nome>Mezza</nome></Commessa>");
    auto d = salvataConMarche(1, "Altra");
    const Albero altra = albero(anno("2014/2014_2"));
    creaCartelle(anno("2014/2014_2_backup/Marche"));
    scriviArchivio("2014/2014_2_backup.xml", "<Backup stato=\"incompleto\" rifiutato=\"1\">"
                                             "<salvataggio vecchioId=\"2014_2\" nuovoId=\"2014_2\"/></Backup>");
    scriviArchivio("2014/2014_3_backup.xml",
                   "<Backup stato=\"nuova\" nome=\"Tettoia\"><salvataggio vecchioId=\"\" nuovoId=\"2014_3\" "
                   "cartellaNuova=\"true\"/></Backup>");
    creaCartelle(anno("2014/2014_3/Marche"));
    messaggi.svuota();

    lista->carica();
    EXPECT_EQ(albero(anno("2014/2014_1")), salvata);
    EXPECT_EQ(albero(anno("2014/2014_2")), altra);
    EXPECT_EQ(nomi(anno("2014")), (std::set<std::string>{"2014_1", "2014_2", "NumeriCommesse.xml"}));
    const std::string commessa = traduci("NON_TENUTO_COMMESSA");
    ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("SALVATAGGI_NON_TENUTI") + "\n- " + commessa + " 2014_3 \"Tettoia\"");
    EXPECT_EQ(messaggi.getTesto(1), traduci("SALVATAGGI_RIFIUTATI_RIMESSI") + "\n- " + commessa + " 2014_1 \"Prima\"");
    EXPECT_EQ(messaggi.getTipo(1), gestoreMessaggi::AVVISO);

    // Settled: the next start has nothing to tell.
    messaggi.svuota();
    ListaCommessa ancora(&core);
    ancora.carica();
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

// A receipt is followed only as this program writes it: one that would move
// folders from or to outside the archive, or those of another job, stays
// where it is, reported, and nothing is moved.
TEST_F(SalvataggioCommessaTest, UnaRicevutaCheNonHaLaFormaDiUnSalvataggioNonVieneSeguita) {
    const std::string fuori = tmp.sotto("fuori");
    creaCartelle(fuori + "/dentro");
    prova::scriviFile(fuori + "/dentro/certificato.pdf", "certificato");
    creaCartelle(anno("2014/2014_9_old1"));
    // Archivio -> dati -> Ferrolan -> the temporary folder.
    const std::string suFuori = "../../../fuori";
    const struct {
        const char* caso;
        std::string salvataggio;
    } casi[] = {
        {"version moved back out of the archive",
         "vecchioId=\"2014_1\" nuovoId=\"2015_1\" cartellaNuova=\"true\"><versione da=\"" + suFuori +
             "/preso\" a=\"2014/2014_9_old1\"/></salvataggio>"},
        {"version taken from outside",
         "vecchioId=\"2014_1\" nuovoId=\"2015_1\" cartellaNuova=\"true\"><versione da=\"2014/preso\" a=\"" +
             suFuori + "/dentro\"/></salvataggio>"},
        {"version of another job",
         "vecchioId=\"2014_1\" nuovoId=\"2015_1\" cartellaNuova=\"true\"><versione da=\"2014/2014_1_old1\" "
         "a=\"2014/2014_9_old1\"/></salvataggio>"},
        {"Id that is a path", "vecchioId=\"2014_1\" nuovoId=\"../2014_1\" cartellaNuova=\"true\"/>"},
        {"report folder outside", "vecchioId=\"2014_1\" nuovoId=\"2015_1\" reportDa=\"..\" reportA=\"2015_1\"/>"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const std::string ricevuta = "2014/2014_1_backup.xml";
        scriviArchivio(ricevuta, "<Backup stato=\"nuova\"><salvataggio " + c.salvataggio + "</Backup>");
        messaggi.svuota();

        lista->carica();
        EXPECT_TRUE(prova::esiste(anno(ricevuta)));
        EXPECT_EQ(albero(fuori), (Albero{{"dentro", "<cartella>"}, {"dentro/certificato.pdf", "certificato"}}));
        EXPECT_TRUE(fs::is_directory(anno("2014/2014_9_old1")));
        EXPECT_FALSE(fs::exists(anno("2014/preso")));
        EXPECT_GE(messaggi.numeroMessaggi(), 1u);
        fs::remove(anno(ricevuta));
    }
}

}  // namespace
