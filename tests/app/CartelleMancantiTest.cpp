// A start on data folders that are not all there: a moved folder on a drive
// that is not plugged in, a folder a prepared data folder holds gone, a
// folder that cannot be read, a location file that names a path the program
// cannot hold. The start stops before any list is
// loaded, with one message naming the folder, and writes nothing; when the
// folder is back, the next start finds every record as it was.

#include "support/ConNucleoAvviato.h"
#include "support/Limiti.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "platform/os/Sistema.h"

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class CartelleMancantiTest : public prova::ConAvvioDelProgramma {
protected:
    // A first start with a gas, an employee and the company's name saved.
    void conDati() {
        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza());
        t->listaGas->nuovoGas()->setNome("Argon");
        ASSERT_TRUE(t->listaGas->salva());
        Dipendente* d = t->listaDipendenti->nuovoDipendente();
        d->setCognome("Rossi");
        ASSERT_TRUE(t->listaDipendenti->salva());
        t->setImpostazione("Intestazione2", "Carpenteria Rossi");
        ASSERT_TRUE(t->salvaImpostazioni());
        primo = t;
    }
    // The refusal of a start on `cartella`, whose location file is that of
    // the folder `nome`.
    std::string rifiuto(const classTotale* t, const std::string& cartella, const std::string& nome) const {
        return t->gestoreLingua->traduci("CARTELLA_NON_USABILE_AVVIO") + "\n" + cartella + "\n" +
               t->gestoreLingua->traduci("FILE_POSIZIONE") + "\n" + dati() + "/" + nome + "/percorsoCartella.itsl";
    }
    // A start that finds the records of conDati.
    void avvioCompleto() {
        classTotale* t = avvia();
        ASSERT_TRUE(t->inizializza()) << (testi(t).empty() ? "" : testi(t).front());
        ASSERT_EQ(t->listaGas->gas.size(), 1u);
        EXPECT_EQ(t->listaGas->gas[0]->getNome(), "Argon");
        ASSERT_EQ(t->listaDipendenti->dipendenti.size(), 1u);
        EXPECT_EQ(t->listaDipendenti->dipendenti[0]->getCognome(), "Rossi");
        EXPECT_EQ(t->getImpostazione("Intestazione2").valore, "Carpenteria Rossi");
    }
    // A start while `cartella` cannot be read, run without the privileges
    // that would read it anyway: refused with the one message `atteso`, no
    // list loaded, no file changed; once the folder can be read again, the
    // next start finds every record.
    void avvioConCartellaChiusa(const std::string& cartella,
                                const std::function<std::string(const classTotale*)>& atteso) {
        const auto prima = prova::istantaneaCartella(tmp.percorso(), true);
        ASSERT_EQ(chmod(cartella.c_str(), 0), 0);
        classTotale* t = nullptr;
        bool avviato = true;
        {
            prova::SenzaPrivilegi senzaPrivilegi;
            if (!senzaPrivilegi.riuscito()) {
                chmod(cartella.c_str(), 0755);
                GTEST_SKIP() << prova::SenzaPrivilegi::motivo();
            }
            t = avvia();
            avviato = t->inizializza();
        }
        ASSERT_EQ(chmod(cartella.c_str(), 0755), 0);
        EXPECT_FALSE(avviato);
        EXPECT_TRUE(t->avvioRifiutato);
        EXPECT_EQ(testi(t), std::vector<std::string>{atteso(t)});
        EXPECT_EQ(t->listaDipendenti, nullptr);
        EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(tmp.percorso(), true)),
                  std::vector<std::string>{});
        avvioCompleto();
    }
    // A start whose ZuvidiVA location file names `percorso` by hand stops on
    // it, loads no list and changes no file; the location file is then put
    // back as it was.
    void avvioRifiutatoSu(const std::string& percorso) {
        const std::string filePosizione = dati() + "/ZuvidiVA/percorsoCartella.itsl";
        const std::string vecchio = prova::leggiFile(filePosizione);
        prova::scriviFile(filePosizione, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Impostazioni>\r\n"
                                         "\t<percorsoCartella>" + percorso + "</percorsoCartella>\r\n</Impostazioni>\r\n");
        const auto prima = prova::istantaneaCartella(tmp.percorso(), true);
        classTotale* t = avvia();
        EXPECT_FALSE(t->inizializza());
        EXPECT_EQ(testi(t), std::vector<std::string>{rifiuto(t, percorso, "ZuvidiVA")});
        EXPECT_EQ(t->listaGas, nullptr);
        EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(tmp.percorso(), true)),
                  std::vector<std::string>{});
        prova::scriviFile(filePosizione, vecchio);
    }
    static gestoreCartella* gestore(classTotale* t, const std::string& nome) {
        for (gestoreCartella* g : gestoreCartella::gestoriInOrdine(t))
            if (g->nome == nome) return g;
        return nullptr;
    }

    classTotale* primo = nullptr;
};

// Each of the four folders moved to a drive that then goes away: the next
// start stops on it, naming it and its location file, loads no list and
// changes no file; with the drive back, everything is there.
TEST_F(CartelleMancantiTest, AMovedFolderThatIsNotThereStopsTheStartAndChangesNoFile) {
    conDati();
    for (const char* nome : {"dati", "ReportCommesse", "ZuvidiVA", "Moduli"}) {
        SCOPED_TRACE(nome);
        const std::string disco = tmp.sotto(std::string("disco_") + nome);
        ASSERT_TRUE(os::creaCartella(disco));
        ASSERT_TRUE(gestore(primo, nome)->spostaCartella(disco));
        ASSERT_TRUE(os::rinomina(disco, disco + "_staccato"));
        const auto prima = prova::istantaneaCartella(tmp.percorso(), true);

        classTotale* t = avvia();
        EXPECT_FALSE(t->inizializza());
        EXPECT_TRUE(t->avvioRifiutato);
        EXPECT_EQ(testi(t), std::vector<std::string>{rifiuto(t, disco + "/" + nome, nome)});
        EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), t->gestoreLingua->traduci("ERRORE"));
        EXPECT_EQ(t->listaGas, nullptr);
        EXPECT_EQ(t->gestoreXML, nullptr);
        EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(tmp.percorso(), true)),
                  std::vector<std::string>{});
        EXPECT_FALSE(prova::esiste(disco));

        ASSERT_TRUE(os::rinomina(disco + "_staccato", disco));
        avvioCompleto();
    }
    for (const char* chiave : {"CARTELLA_NON_USABILE_AVVIO", "FILE_POSIZIONE", "CARTELLA_DATI_NON_LEGGIBILE"})
        EXPECT_NE(primo->gestoreLingua->traduci(chiave), chiave);
}

// Every folder a prepared data folder holds before the lists read from it,
// moved away by hand: the start stops with one message naming it, loads no
// list and writes nothing; put back, every record is there.
TEST_F(CartelleMancantiTest, AFolderThePreparedDataFolderHoldsStopsTheStartWhenItIsGone) {
    conDati();
    for (const char* relativa : {"dati/Archivio", "dati/anagrafiche", "dati/docs", "dati", "ReportCommesse",
                                 "ZuvidiVA", "Moduli"}) {
        SCOPED_TRACE(relativa);
        const std::string cartella = dati() + "/" + relativa;
        const std::string via = tmp.sotto("via");
        ASSERT_TRUE(os::rinomina(cartella, via));
        const auto prima = prova::istantaneaCartella(tmp.percorso(), true);

        classTotale* t = avvia();
        EXPECT_FALSE(t->inizializza());
        EXPECT_TRUE(t->avvioRifiutato);
        EXPECT_EQ(testi(t), std::vector<std::string>{t->gestoreLingua->traduci("CARTELLA_RICHIESTA_MANCANTE") + "\n" +
                                                     cartella});
        EXPECT_EQ(t->listaGas, nullptr);
        EXPECT_EQ(t->gestoreXML, nullptr);
        EXPECT_EQ(prova::differenze(prima, prova::istantaneaCartella(tmp.percorso(), true)),
                  std::vector<std::string>{});

        ASSERT_TRUE(os::rinomina(via, cartella));
        avvioCompleto();
    }
    EXPECT_NE(primo->gestoreLingua->traduci("CARTELLA_RICHIESTA_MANCANTE"), "CARTELLA_RICHIESTA_MANCANTE");
}

// A location file that names, by hand, a folder whose path holds a tab or a
// newline (which would not survive the next save of the location file, nor
// the save journal): the start stops on it before anything is written.
TEST_F(CartelleMancantiTest, ALocationFileNamingAPathThatCannotReadBackStopsTheStart) {
    conDati();
    for (const std::string& strano : {std::string("con\ttab"), std::string("a\ncapo")}) {
        const std::string cartella = tmp.sotto(strano) + "/ZuvidiVA";
        ASSERT_TRUE(os::creaCartella(tmp.sotto(strano)) && os::creaCartella(cartella));
        avvioRifiutatoSu(cartella);
    }
    avvioCompleto();
}

// A location file that names a file in place of a folder, one that may be
// entered as a folder could (its execute rights set) or not: the start stops
// on it, naming it, and writes nothing.
TEST_F(CartelleMancantiTest, ALocationFileNamingAFileStopsTheStart) {
    conDati();
    for (const mode_t permessi : {mode_t{0644}, mode_t{0755}}) {
        SCOPED_TRACE(permessi);
        const std::string file = tmp.sotto("unFile_" + std::to_string(permessi));
        prova::scriviFile(file, "non una cartella");
        ASSERT_EQ(chmod(file.c_str(), permessi), 0);
        avvioRifiutatoSu(file);
    }
    avvioCompleto();
}

// A folder that is there but cannot be read (its permissions taken away) is
// never taken for an empty one: the start stops on it, writes nothing, and
// once it can be read again every record is there.
TEST_F(CartelleMancantiTest, AFolderThatCannotBeReadStopsTheStartAndIsNeverTakenAsEmpty) {
    conDati();
    const std::string archivio = dati() + "/dati/Archivio";
    struct Caso {
        std::string cartella;
        std::string chiave;  // the message: "" for CARTELLA_NON_USABILE_AVVIO of dati
    };
    const Caso casi[] = {{archivio, ""}, {dati() + "/dati", ""}, {dati(), "CARTELLA_DATI_NON_LEGGIBILE"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cartella);
        avvioConCartellaChiusa(c.cartella, [&](const classTotale* t) {
            return c.chiave.empty() ? rifiuto(t, c.cartella, "dati")
                                    : t->gestoreLingua->traduci(c.chiave) + "\n" + c.cartella;
        });
        if (IsSkipped() || HasFatalFailure()) return;
    }
}

// Among the folders of many jobs in the job reports folder, each looked at
// once, the one that cannot be read stops the start, and is named.
TEST_F(CartelleMancantiTest, OneJobReportFolderThatCannotBeReadAmongManyStopsTheStart) {
    conDati();
    const std::string report = dati() + "/ReportCommesse";
    for (int i = 1; i <= 600; ++i) ASSERT_TRUE(os::creaCartella(report + "/2026_" + std::to_string(i)));
    const std::string chiusa = report + "/2026_451";
    avvioConCartellaChiusa(chiusa, [&](const classTotale* t) { return rifiuto(t, chiusa, "ReportCommesse"); });
}

}  // namespace
