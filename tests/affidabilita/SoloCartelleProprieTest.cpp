// The program acts only on its own files: a symbolic link inside the data
// folders, or a journal found at a start that names anything else, never
// makes it write, move or delete anywhere else. Each case starts the
// program over a data folder and a folder elsewhere ("fuori"), makes a link
// at one place, and then saves or starts again: the folder elsewhere stays
// byte for byte and time for time as it was, what was refused is named in
// a message, and a record that could not be saved stays unsaved.

#include "support/ConNucleoAvviato.h"
#include "support/GasSalvati.h"
#include "support/WPSConPassata.h"

#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatBase.h"
#include "platform/os/Guasti.h"
#include "platform/os/Sistema.h"
#include "procedures/ListaWPS.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SoloCartelleProprieTest : public prova::ConAvvioDelProgramma {
protected:
    void SetUp() override {
        ConAvvioDelProgramma::SetUp();
        prova::scriviFile(fuori("bersaglio.txt"), "di altri");
        prova::scriviFile(fuori("cartella/dentro.txt"), "di altri");
        prova::scriviFile(fuori("WPS/giunto.jpg"), "disegno scelto");
        prova::scriviFile(fuori("WPS/tmp/giunto.jpg"), "disegno scelto");
        foto = prova::istantaneaCartella(altrove.percorso(), true);
        t = avvia();
        ASSERT_TRUE(t->inizializza());
        t->gestoreMessaggi->svuota();
    }
    std::string fuori(const std::string& relativo) const { return altrove.sotto(relativo); }
    std::string archivio() const { return dati() + "/dati/Archivio"; }
    static void collega(const std::string& destinazione, const std::string& nome) {
        fs::remove_all(nome);
        fs::create_directories(fs::path(nome).parent_path());
        ASSERT_EQ(symlink(destinazione.c_str(), nome.c_str()), 0) << nome;
    }
    void fuoriIntatto() const {
        EXPECT_EQ(prova::differenze(foto, prova::istantaneaCartella(altrove.percorso(), true)),
                  std::vector<std::string>{});
    }
    // True when a message of the start or the save names `percorso` after
    // the text of `chiave`.
    bool detto(const classTotale* c, const char* chiave, const std::string& percorso) const {
        const std::string atteso = c->gestoreLingua->traduci(chiave) + "\n" + percorso;
        for (const std::string& testo : testi(c))
            if (testo.compare(0, atteso.size(), atteso) == 0) return true;
        return false;
    }

    prova::CartellaTemporanea altrove;
    std::map<std::string, std::string> foto;
    classTotale* t = nullptr;
};

// A link at each place a save writes: the archive itself, the gas list's
// file leading to a file elsewhere or to none, the WPS attachments' folder or
// one WPS's own folder leading elsewhere, a material's folder where its
// certificate is to be filed. The save is refused, naming the link; nothing is
// written through it, and the list stays unsaved.
TEST_F(SoloCartelleProprieTest, UnSalvataggioNonScriveAttraversoUnCollegamento) {
    struct Caso {
        const char* nome;
        std::function<std::string()> collega;  // makes the link, answers it
        std::function<bool()> salva;
        std::function<bool()> salvata;
    };
    const auto salvaGas = [&] {
        Gas* g = t->listaGas->nuovoGas();
        g->setNome("Argon");
        t->listaGas->aggiungi(g);
        t->listaGas->salvata = false;
        return t->listaGas->salva();
    };
    WPS* wps = nullptr;
    const auto salvaWPS = [&] {
        wps->setNome("WPS con disegno");
        auto p = std::make_unique<Passata>();
        p->nome = "1";
        p->tecnologia287 = "135";
        p->tipo = "MA";
        wps->passate.push_back(std::move(p));
        wps->disegno = "giunto.jpg";
        t->listaWPS->salvata = false;
        return t->listaWPS->salvaXML();
    };
    MatBase* base = nullptr;
    const auto salvaMateriale = [&] {
        auto lotto = std::make_unique<Lotto>();
        lotto->codice = "C1";
        lotto->certColata.push_back("colata.pdf");
        base->lotti.push_back(lotto.release());
        t->listaMatBase->salvata = false;
        return t->listaMatBase->salva();
    };
    const std::string zuvidiVA = t->gestoreCartellaZuvidiVA->percorsoCartella;
    const std::vector<Caso> casi = {
        {"the archive a link",
         [&] {
             fs::create_directories(fuori("Archivio"));
             fs::rename(archivio(), fuori("Archivio/vero"));
             foto = prova::istantaneaCartella(altrove.percorso(), true);
             collega(fuori("Archivio/vero"), archivio());
             return archivio();
         },
         salvaGas, [&] { return t->listaGas->salvata; }},
        {"Gas.itsl a link to a file elsewhere",
         [&] {
             collega(fuori("bersaglio.txt"), archivio() + "/Gas.itsl");
             return archivio() + "/Gas.itsl";
         },
         salvaGas, [&] { return t->listaGas->salvata; }},
        {"Gas.itsl a dangling link",
         [&] {
             collega(fuori("creato.itsl"), archivio() + "/Gas.itsl");
             return archivio() + "/Gas.itsl";
         },
         salvaGas, [&] { return t->listaGas->salvata; }},
        {"ZuvidiVA/WPS a link",
         [&] {
             wps = t->listaWPS->nuovaWPS();
             const std::string id = wps->getId();
             fs::remove_all(fuori("WPS/" + id));
             fs::create_directories(fuori("WPS/" + id + "/tmp"));
             fs::copy_file(fuori("WPS/tmp/giunto.jpg"), fuori("WPS/" + id + "/tmp/giunto.jpg"));
             foto = prova::istantaneaCartella(altrove.percorso(), true);
             collega(fuori("WPS"), zuvidiVA + "/WPS");
             return zuvidiVA + "/WPS";
         },
         salvaWPS, [&] { return t->listaWPS->salvata; }},
        {"a WPS's own folder a link",
         [&] {
             wps = t->listaWPS->nuovaWPS();
             const std::string cartella = wps->cartella().substr(0, wps->cartella().size() - 1);
             collega(fuori("WPS"), cartella);
             return cartella;
         },
         salvaWPS, [&] { return t->listaWPS->salvata; }},
        {"a material's folder a link, a certificate waiting",
         [&] {
             base = t->listaMatBase->nuovoMatBase();
             base->cartelle.crea();
             prova::scriviFile(base->cartellaTmp() + "colata.pdf", "certificato");
             const std::string cartella = base->cartella().substr(0, base->cartella().size() - 1);
             fs::rename(cartella, fuori("materiale"));
             foto = prova::istantaneaCartella(altrove.percorso(), true);
             collega(fuori("materiale"), cartella);
             return cartella;
         },
         salvaMateriale, [&] { return t->listaMatBase->salvata; }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        t = avvia();
        ASSERT_TRUE(t->inizializza());
        t->gestoreMessaggi->svuota();
        foto = prova::istantaneaCartella(altrove.percorso(), true);
        const std::string link = caso.collega();
        EXPECT_FALSE(caso.salva());
        EXPECT_FALSE(caso.salvata());
        EXPECT_TRUE(detto(t, "COLLEGAMENTO_NELLE_CARTELLE", link)) << ::testing::PrintToString(testi(t));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_FALSE(prova::esiste(fuori("creato.itsl")));
        fuoriIntatto();
        fs::remove(link);
        if (fs::exists(fuori("Archivio/vero"))) fs::rename(fuori("Archivio/vero"), archivio());
        if (HasFailure()) break;
    }
}

// A journal of a save cut short, whole, and then the file it would put back
// made a link to a file elsewhere: the start refuses the journal whole,
// names it, and writes nothing through the link.
TEST_F(SoloCartelleProprieTest, UnAvvioNonRimetteUnFileAttraversoUnCollegamento) {
    const std::string diario = archivio() + "/.salvataggioInCorso";
    prova::scriviFile(diario + "/1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Gas/>\r\n");
    prova::scriviFile(diario + "/indice", "copia\t1\tdati/Archivio/Gas.itsl\n");
    collega(fuori("bersaglio.txt"), archivio() + "/Gas.itsl");
    classTotale* c = avvia();
    ASSERT_TRUE(c->inizializza());
    EXPECT_TRUE(detto(c, "REGISTRO_RIFIUTATO", diario)) << ::testing::PrintToString(testi(c));
    EXPECT_TRUE(fs::is_symlink(archivio() + "/Gas.itsl"));
    EXPECT_FALSE(prova::esiste(diario));
    EXPECT_TRUE(prova::esiste(diario + ".rifiutato/indice"));
    fuoriIntatto();
}

// Each name of a journal, of a save or of a restore, open or closed, a link
// to a folder elsewhere: the start sets the link aside, names it, and
// neither removes nor writes anything in the folder it leads to.
TEST_F(SoloCartelleProprieTest, UnDiarioCheEUnCollegamentoNonToccaNulla) {
    const std::vector<std::string> nomi = {
        archivio() + "/.salvataggioInCorso",
        archivio() + "/.salvataggioInCorso.chiuso",
        archivio() + "/.salvataggioInCorso.annullato",
        dati() + "/.ripristinoInCorso",
        dati() + "/.ripristinoInCorso.chiuso",
    };
    for (const std::string& nome : nomi) {
        SCOPED_TRACE(nome);
        collega(fuori("cartella"), nome);
        classTotale* c = avvia();
        ASSERT_TRUE(c->inizializza());
        EXPECT_TRUE(detto(c, "REGISTRO_RIFIUTATO", nome)) << ::testing::PrintToString(testi(c));
        EXPECT_FALSE(fs::is_symlink(nome));
        EXPECT_TRUE(fs::is_symlink(nome + ".rifiutato"));
        fs::remove(nome + ".rifiutato");
        fuoriIntatto();
        if (HasFailure()) break;
    }
}

// Another program moves a folder a save writes in away and leaves a link to
// it in its place while the save runs: at the n-th call of the save that
// changes the file system, for every n the save makes; the job's year
// folder during a job save, the archive (its journal's folder, closing
// last) during a plain job save, the folder of the WPS attachments during the
// save of the WPS list with a drawing, the archive itself (where the
// save's journal lies) during a gas list save. Whatever the moment,
// nothing is written through the link, not even a line of the journal: the
// folder elsewhere stays as it was when the link was made. A save that
// reports failure says so (never "saved"), its record stays unsaved, and,
// the folder put back, the next start reads the records as they were
// before it (what the failed save could not put back through the link, its
// journal kept for that start); one that reports success stands whole, and
// the next start reads it.
TEST_F(SoloCartelleProprieTest, UnoScambioDuranteIlSalvataggioNonScriveAttraversoIlCollegamento) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;    // the records saved before
        std::function<std::string()> cartella;  // the folder swapped
        std::function<bool()> salva;      // changes a record and saves it
        std::function<bool()> salvata;
        std::string salvataggioRiuscito;  // the text a success shows ("" for none)
        std::function<std::string()> vista;  // the records as a start reads them
    };
    const auto nuovaWPS = [&](const char* nome) { return prova::nuovaWPSConPassata(t, nome); };
    std::unique_ptr<Commessa> commessa;
    bool gasSalvato = false;
    const auto caricaCommessa = [&] {
        commessa = t->listaCommessa->caricaCommessa(0, 0);
        return commessa != nullptr;
    };
    const auto preparaCommessa = [&] {
        auto c = std::make_unique<Commessa>(t->listaCommessa);
        c->setDataInizio(stringaInData("10/03/2024"));
        c->setNome("Capannone");
        for (const char* nome : {"Pilastro", "Trave"}) {
            Marca* m = new Marca(c->marche.get());
            m->setNome(nome);
            c->marche->aggiungi(m);
        }
        ASSERT_EQ(c->salvaConVersioni([](const std::string&) { return true; }), EsitoSalvataggio::salvata);
    };
    // Changes the job and saves it, its versions kept or plainly.
    const auto salvaCommessa = [&](bool conVersioni) {
        return std::function<bool()>([&, conVersioni] {
            if (!caricaCommessa()) return false;
            commessa->setNome("Capannone B");
            for (const char* nome : {"Arcareccio", "Tirante", "Controvento"}) {
                Marca* m = new Marca(commessa->marche.get());
                m->setNome(nome);
                commessa->marche->aggiungi(m);
            }
            commessa->salvata = false;
            if (!conVersioni) return commessa->salva();
            return commessa->salvaConVersioni([](const std::string&) { return true; }) ==
                   EsitoSalvataggio::salvata;
        });
    };
    const auto commessaSalvata = [&] { return commessa != nullptr && commessa->salvata; };
    const auto vistaCommessa = [&] {
        if (!caricaCommessa()) return std::string("<illeggibile>");
        return commessa->getNome() + " " + std::to_string(commessa->numeroMarche());
    };
    const std::vector<Caso> casi = {
        {"a job save, its year folder swapped", preparaCommessa, [&] { return archivio() + "/2024"; },
         salvaCommessa(true), commessaSalvata, "COMM_SALVATA.", vistaCommessa},
        // Among the moments: as the journal closes, once all is written,
        // with nothing left for the save to do but tell its outcome.
        {"a plain job save, the archive itself swapped (the journal's own folder with it)", preparaCommessa,
         [&] { return archivio(); }, salvaCommessa(false), commessaSalvata, "COMM_SALVATA.", vistaCommessa},
        {"a list save with an attachment, the WPS attachments' folder swapped",
         [&] {
             nuovaWPS("WPS 1");
             t->listaWPS->salvata = false;
             ASSERT_TRUE(t->listaWPS->salvaXML()) << ::testing::PrintToString(testi(t));
         },
         [&] { return t->gestoreCartellaZuvidiVA->percorsoCartella + "/WPS"; },
         [&] {
             WPS* w = nuovaWPS("WPS con disegno");
             prova::scriviFile(w->cartellaTmp() + "giunto.jpg", "disegno scelto");
             w->disegno = "giunto.jpg";
             t->listaWPS->salvata = false;
             return t->listaWPS->salvaXML();
         },
         [&] { return t->listaWPS->salvata; }, "",
         [&] {
             std::string nomi;
             for (const WPS* w : t->listaWPS->wps) nomi += w->getNome() + " ";
             return nomi;
         }},
        {"a list save, the archive itself swapped (the journal's own folder with it)",
         [&] { ASSERT_TRUE(prova::salvaGas(t, "Argon")) << ::testing::PrintToString(testi(t)); },
         [&] { return archivio(); },
         [&] { return gasSalvato = prova::salvaGas(t, "Elio"); },
         // The gas list keeps no mark of its own: the save's answer is it.
         [&] { return gasSalvato; }, "gas_salvati_CORRETTO",
         [&] {
             std::string nomi;
             for (const std::string& nome : prova::nomiGas(t)) nomi += nome + " ";
             return nomi;
         }},
    };
    prova::CartellaTemporanea daParte;
    const std::string copia = daParte.sotto("dati");
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The data folder with the records saved before, kept aside so that
        // each moment starts from it again.
        caso.prepara();
        ASSERT_FALSE(HasFailure());
        fs::remove_all(copia);
        fs::copy(dati(), copia, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        const auto daCapo = [&] {
            commessa.reset();
            fs::remove_all(dati());
            fs::copy(copia, dati(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            fs::remove_all(fuori("spostata"));
            t = avvia();
            ASSERT_TRUE(t->inizializza());
            t->gestoreMessaggi->svuota();
        };
        const auto riavvia = [&] {
            commessa.reset();
            t = avvia();
            EXPECT_TRUE(t->inizializza());
            return caso.vista();
        };
        // How many calls the whole save makes, and what it leaves.
        daCapo();
        const std::string prima = riavvia();
        os::guasti::agisciAllaChiamata(1000000, [] {});
        ASSERT_TRUE(caso.salva());
        const int chiamate = os::guasti::chiamateContate();
        os::guasti::annulla();
        ASSERT_GT(chiamate, 3);
        const std::string dopo = riavvia();
        ASSERT_NE(prima, dopo);

        int rifiutati = 0;
        for (int n = 1; n <= chiamate; ++n) {
            SCOPED_TRACE("swapped at call " + std::to_string(n) + " of " + std::to_string(chiamate));
            daCapo();
            const std::string cartella = caso.cartella();
            bool scambiata = false;
            os::guasti::agisciAllaChiamata(n, [&] {
                fs::rename(cartella, fuori("spostata"));
                ASSERT_EQ(symlink(fuori("spostata").c_str(), cartella.c_str()), 0);
                foto = prova::istantaneaCartella(altrove.percorso(), true);
                scambiata = true;
            });
            const bool riuscito = caso.salva();
            os::guasti::annulla();
            ASSERT_TRUE(scambiata);
            fuoriIntatto();
            EXPECT_TRUE(fs::is_symlink(cartella));
            EXPECT_EQ(caso.salvata(), riuscito);
            if (!riuscito) {
                EXPECT_TRUE(detto(t, "COLLEGAMENTO_NELLE_CARTELLE", cartella)) << ::testing::PrintToString(testi(t));
                if (!caso.salvataggioRiuscito.empty()) {
                    const std::string salvata = t->gestoreLingua->traduci(caso.salvataggioRiuscito.c_str());
                    for (const std::string& testo : testi(t)) EXPECT_EQ(testo.find(salvata), std::string::npos) << testo;
                }
            }
            rifiutati += riuscito ? 0 : 1;
            // The folder put back where it was: the next start finds the
            // save whole, or not at all.
            fs::remove(cartella);
            fs::rename(fuori("spostata"), cartella);
            const std::string letti = riavvia();
            EXPECT_EQ(letti, riuscito ? dopo : prima);
            if (HasFailure()) break;
        }
        // The table holds moments the swap met the save at.
        EXPECT_GT(rifiutati, 0);
        if (HasFailure()) break;
    }
}

}  // namespace
