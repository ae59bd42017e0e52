// The job list and the archive: the rebuild from the year folders, the next
// free Id of a year, storing a job (re-dated ones moving their folders),
// loading and deleting jobs, and the recount of the WPS NDT counters from
// every saved job.

#include "jobs/CommessaDiMolteWps.h"
#include "jobs/ConCommessa.h"

#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "jobs/ContestoLettura.h"
#include "jobs/ListaCommessa.h"
#include "platform/os/RimozioneDifferita.h"
#include "platform/os/Sistema.h"
#include "quality/ListaNC.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

class ListaCommessaTest : public prova::ConCommessa {
protected:
    void SetUp() override {
        ConCommessa::SetUp();
        lista = std::make_unique<ListaCommessa>(&core);
        core.listaCommessa = lista.get();
        report = cartellaReport->percorsoCartella;
        // The tests that count years start without the current year's folder.
        fs::remove(archivio() + "/" + dataCompatta(std::time(nullptr)).substr(0, 4));
    }
    void TearDown() override {
        core.listaCommessa = nullptr;
        core.listaNC = nullptr;
        ConCommessa::TearDown();
    }

    // <archive>/<relativo>/Commessa.xml holding that body.
    void scriviCommessa(const std::string& relativo, const std::string& corpo) {
        creaCartelle(archivio() + "/" + relativo);
        scriviArchivio(relativo + "/Commessa.xml", "<Commessa>" + corpo + "</Commessa>");
    }
    void scriviCommessa(const std::string& anno, const std::string& cartella,
                        const std::string& id, const std::string& nome) {
        scriviCommessa(anno + "/" + cartella, "<Id>" + id + "</Id><nome>" + nome +
                                                  "</nome><statoCommessa>0</statoCommessa>");
    }

    // A new job of the list, saved with its marks as the save road does.
    std::unique_ptr<Commessa> salvata(const std::string& inizio, const std::string& nome) {
        auto c = std::make_unique<Commessa>(lista.get());
        c->setDataInizio(stringaInData(inizio));
        c->setNome(nome);
        salvaTutto(*c);
        return c;
    }
    void salvaTutto(Commessa& c) {
        EXPECT_TRUE(lista->salvaCommessa(&c));
        avvisi.clear();
        EXPECT_TRUE(c.marche->salva(avvisi));
    }

    std::vector<std::string> ids(int anno) const {
        return anno < 0 || anno >= lista->numeroAnni() ? std::vector<std::string>()
                                                       : lista->idCommesse[anno];
    }
    std::vector<std::string> idsDi(const std::string& anno) const {
        return ids(lista->trovaAnno(anno));
    }

    // Every file and folder under the folder, relative, with the files' bytes.
    static std::set<std::string> albero(const std::string& cartella) {
        std::set<std::string> voci;
        for (const auto& v : fs::recursive_directory_iterator(cartella)) {
            std::string voce = fs::relative(v.path(), cartella).generic_string();
            if (v.is_regular_file()) voce += "=" + prova::leggiFile(v.path().string());
            voci.insert(voce);
        }
        return voci;
    }

    std::unique_ptr<ListaCommessa> lista;
    std::string report;
};

// ---------------------------------------------------------------- rebuild

TEST_F(ListaCommessaTest, RicostruzioneDaiFolderDegliAnni) {
    scriviCommessa("2015", "2015_10", "2015_10", "Dieci");
    scriviCommessa("2015/2015_2", "<Id>2015_2</Id><statoCommessa>0</statoCommessa>");
    scriviCommessa("2015/2015_4", "<Id></Id><nome>Senza Id</nome>");
    scriviCommessa("2015", "2015_3_old2", "2015_3", "Versione");
    scriviCommessa("2015", "2015_3_backup", "2015_3", "Copia di salvataggio");
    scriviCommessa("2015", "2015_3 - Copia", "2015_3", "Copia a mano");
    scriviCommessa("2015", "2015_5", "2015_6", "Altro Id");
    creaCartelle(archivio() + "/2015/2015_7");  // no job file: named, none made
    creaCartelle(archivio() + "/2014");
    scriviArchivio("2014/EventiFormativi.xml", "<EventiFormativi/>");
    scriviArchivio("2014/Giunti.xml", "<Giunti/>");
    scriviArchivio("2014/ZRelSaldMat.xml", "<Relazioni/>");
    scriviArchivio("docs/Giunti.xml", "<Giunti/>");
    scriviCommessa("docs", "2015_8", "2015_8", "Documenti");
    scriviCommessa("misc", "2015_9", "2015_9", "Altro");
    scriviCommessa("20155", "2015_11", "2015_11", "Cinque cifre");
    scriviCommessa("2016", "2014_9", "2014_9", "Anno sbagliato");
    lista->carica();

    // Years in listing order; only four-digit folders are years. The backup
    // without a receipt is all that is left of 2015_3: it becomes the job.
    EXPECT_EQ(lista->anni, (std::vector<std::string>{"2014", "2015", "2016"}));
    EXPECT_EQ(lista->numeroId(0), 0);
    EXPECT_EQ(idsDi("2015"), (std::vector<std::string>{"2015_10", "2015_2", "2015_3"}));
    EXPECT_EQ(lista->nomiCommesse[1], (std::vector<std::string>{"Dieci", "COMMESSA", "Copia di salvataggio"}));
    EXPECT_EQ(lista->numeroId(2), 0);
    EXPECT_EQ(lista->numeroCommesse(), 3);
    EXPECT_FALSE(prova::esiste(archivio() + "/2015/2015_7/Commessa.xml"));
    EXPECT_FALSE(prova::esiste(archivio() + "/2015/2015_3_backup"));

    // Folders that are not their file's job are named to the user, once;
    // so is the job folder without its file, as an error.
    ASSERT_EQ(messaggi.numeroMessaggi(), 3u);
    EXPECT_EQ(messaggi.getTesto(0),
              traduci("COMMESSE_RIPRESE_DA_BACKUP") + "\n2015/2015_3_backup -> 2015/2015_3");
    const std::string avviso = messaggi.getTesto(1);
    EXPECT_EQ(avviso.find(traduci("CARTELLE_NON_COMMESSE")), 0u);
    for (const char* c : {"2015/2015_3 - Copia", "2015/2015_5", "2016/2014_9"})
        EXPECT_NE(avviso.find(c), std::string::npos) << c;
    for (const char* c : {"old2", "backup", "2015_4", "2015_7", "docs"})
        EXPECT_EQ(avviso.find(c), std::string::npos) << c;
    EXPECT_EQ(messaggi.getTipo(1), gestoreMessaggi::AVVISO);
    EXPECT_EQ(messaggi.getTesto(2), traduci("COMMESSE_SENZA_FILE") + "\n" + archivio() + "/2015/2015_7/Commessa.xml");
    EXPECT_EQ(messaggi.getTipo(2), gestoreMessaggi::ERRORE);

    // The old joint files of the years go aside, in "docs" too.
    EXPECT_FALSE(prova::esiste(archivio() + "/2014/Giunti.xml"));
    EXPECT_TRUE(prova::esiste(archivio() + "/2014/Giunti_deleted.xml"));
    EXPECT_TRUE(prova::esiste(archivio() + "/2014/ZRelSaldMat_deleted.xml"));
    EXPECT_TRUE(prova::esiste(archivio() + "/docs/Giunti_deleted.xml"));
    EXPECT_TRUE(prova::esiste(archivio() + "/2014/EventiFormativi.xml"));

    // A rebuild replaces the whole content.
    fs::remove_all(archivio() + "/2015/2015_10");
    lista->carica();
    EXPECT_EQ(idsDi("2015"), (std::vector<std::string>{"2015_2", "2015_3"}));
}

// A backup folder no receipt of this program vouches for (an older
// program's, a restore cut short) never hides a job and never replaces one
// that reads: where it is all that is left of the job it becomes the job,
// by a rename, and the user is told; beside a job that reads it stays as it
// is and is named to the user once.
TEST_F(ListaCommessaTest, UnBackupSenzaRicevutaNonNascondeMaiUnaCommessa) {
    const std::string anno = archivio() + "/2015";
    // Beside a job that reads: kept.
    scriviCommessa("2015", "2015_3", "2015_3", "Tre");
    scriviCommessa("2015", "2015_3_backup", "2015_3", "Tre prima");
    // No job folder: the backup becomes the job.
    scriviCommessa("2015", "2015_4_backup", "2015_4", "Quattro");
    prova::scriviFile(anno + "/2015_4_backup/Marche/1/Marca.xml", "marca");
    // A job file that cannot be parsed, and a job folder without one.
    scriviCommessa("2015", "2015_5_backup", "2015_5", "Cinque");
    prova::scriviFile(anno + "/2015_5/Commessa.xml", "<Commessa><Id>2015_5</Id><nome>Cin");
    scriviCommessa("2015", "2015_6_backup", "2015_6", "Sei");
    prova::scriviFile(anno + "/2015_6/Marche/1/Marca.xml", "marca rimasta");
    // A name a save cut short had taken is passed over.
    creaCartelle(anno + "/2015_6_danneggiata");
    // Nothing in the backup reads as its job: kept, whether or not a job
    // folder is there.
    prova::scriviFile(anno + "/2015_7_backup/Marche/1/Marca.xml", "marca");
    scriviCommessa("2015", "2015_8_backup", "2015_9", "Altro Id");
    const auto prima = albero(anno);
    messaggi.svuota();

    lista->carica();
    EXPECT_EQ(idsDi("2015"), (std::vector<std::string>{"2015_3", "2015_4", "2015_5", "2015_6"}));
    EXPECT_EQ(lista->nomiCommesse[0], (std::vector<std::string>{"Tre", "Quattro", "Cinque", "Sei"}));
    // Renames only: every file is where the messages say, byte for byte.
    std::set<std::string> atteso;
    const std::map<std::string, std::string> spostate = {{"2015_4_backup", "2015_4"},
                                                         {"2015_5_backup", "2015_5"},
                                                         {"2015_6_backup", "2015_6"},
                                                         {"2015_5", "2015_5_danneggiata"},
                                                         {"2015_6", "2015_6_danneggiata2"}};
    for (const std::string& voce : prima) {
        const std::string cartella = voce.substr(0, voce.find_first_of("/="));
        const auto nuova = spostate.find(cartella);
        atteso.insert(nuova == spostate.end() ? voce : nuova->second + voce.substr(cartella.size()));
    }
    EXPECT_EQ(albero(anno), atteso);

    ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("COMMESSE_RIPRESE_DA_BACKUP") +
                                        "\n2015/2015_4_backup -> 2015/2015_4"
                                        "\n2015/2015_5_backup -> 2015/2015_5"
                                        "\n2015/2015_5 -> 2015/2015_5_danneggiata"
                                        "\n2015/2015_6_backup -> 2015/2015_6"
                                        "\n2015/2015_6 -> 2015/2015_6_danneggiata2");
    EXPECT_EQ(messaggi.getTesto(1), traduci("BACKUP_SENZA_RICEVUTA_CONSERVATI") +
                                        "\n2015_3: 2015/2015_3_backup"
                                        "\n2015_7: 2015/2015_7_backup"
                                        "\n2015_8: 2015/2015_8_backup");
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(messaggi.getTipo(i), gestoreMessaggi::AVVISO);

    // Once: a later rebuild of the run lists the same and says nothing.
    const auto dopo = albero(anno);
    messaggi.svuota();
    lista->carica();
    EXPECT_EQ(idsDi("2015"), (std::vector<std::string>{"2015_3", "2015_4", "2015_5", "2015_6"}));
    EXPECT_EQ(albero(anno), dopo);
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
    // The set-aside folders take no number that was never given.
    EXPECT_EQ(lista->prossimoId("2015"), "2015_9");
}

// A job's date the calendar lacks (here in the older name of the planned
// end) is read as no date, not as a day of March: the user is told, naming
// the job file and the field, and the file stays as it was.
TEST_F(ListaCommessaTest, UnaDataImpossibileSiLeggeComeNessunaDataEVieneDetta) {
    scriviCommessa("2024/2024_1", "<Id>2024_1</Id><nome>Tettoia</nome><statoCommessa>0</statoCommessa>"
                                  "<dataInizio>12/02/2024</dataInizio>"
                                  "<dataFine>30/02/2024</dataFine><dataFineEffettiva>31/04/2024</dataFineEffettiva>");
    const std::string file = archivio() + "/2024/2024_1/Commessa.xml";
    const std::string prima = prova::leggiFile(file);
    lista->carica();
    messaggi.svuota();
    auto c = lista->caricaCommessa(0, 0);
    ASSERT_TRUE(c);
    EXPECT_EQ(dataInStringa(c->getDataInizio()), "12/02/2024");
    EXPECT_EQ(c->getDataFinePrevista(), -1);
    EXPECT_EQ(c->getDataFineEffettiva(), -1);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("DATA_NON_VALIDA_NEL_FILE") + "\n" + file +
                                        "\ndataFine (Id 2024_1): 30/02/2024\ndataFineEffettiva (Id 2024_1): 31/04/2024");
    EXPECT_EQ(prova::leggiFile(file), prima);
}

TEST_F(ListaCommessaTest, LetturaFuoriIntervallo) {
    scriviCommessa("2015", "2015_1", "2015_1", "Uno");
    lista->carica();
    EXPECT_EQ(lista->numeroAnni(), 1);
    EXPECT_EQ(lista->getAnno(0), "2015");
    EXPECT_EQ(lista->getAnno(-1), "");
    EXPECT_EQ(lista->getAnno(1), "");
    EXPECT_EQ(lista->trovaAnno("2015"), 0);
    EXPECT_EQ(lista->trovaAnno("2016"), -1);
    EXPECT_EQ(lista->numeroId(1), 0);
    EXPECT_EQ(lista->numeroId(-1), 0);
    EXPECT_EQ(lista->numeroNomi(1), 0);
    EXPECT_EQ(lista->getIdCommessa(0, 0), "2015_1");
    EXPECT_EQ(lista->getIdCommessa(0, 1), "");
    EXPECT_EQ(lista->getIdCommessa(1, 0), "");
    EXPECT_EQ(lista->getIdCommessa(0, -1), "");
    EXPECT_EQ(lista->getNomeCommessa(0, 0), "Uno");
    EXPECT_EQ(lista->getNomeCommessa(0, 1), "");
    EXPECT_EQ(lista->trovaId("2015_1", 0), 0);
    EXPECT_EQ(lista->trovaId("2015_1", 1), -1);
    EXPECT_EQ(lista->trovaId("2015_1", -1), -1);
    EXPECT_EQ(lista->trovaNome("Uno", 0), 0);
    EXPECT_EQ(lista->trovaNome("Uno", 1), -1);
    EXPECT_EQ(lista->trovaNome("uno", 0), -1);
    EXPECT_EQ(lista->caricaCommessa(0, 1), nullptr);
    EXPECT_EQ(lista->caricaCommessa(1, 0), nullptr);
    EXPECT_EQ(lista->caricaCommessa(-1, 0), nullptr);
    EXPECT_EQ(lista->caricaCommessa(0, -1), nullptr);
    const auto letta = lista->caricaCommessa(0, 0);
    ASSERT_NE(letta, nullptr);
    EXPECT_EQ(letta->getNome(), "Uno");
    EXPECT_EQ(letta->listaCommesse, lista.get());

    // The file changed since the rebuild: not the job listed there.
    scriviCommessa("2015", "2015_1", "2015_2", "Cambiata");
    messaggi.svuota();
    EXPECT_EQ(lista->caricaCommessa(0, 0), nullptr);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
}

TEST_F(ListaCommessaTest, UnPercorsoDeiDatiConOldNonNascondeNulla) {
    const std::string dati = tmp.sotto("Leopoldo_old/dati");
    creaCartelle(dati + "/Archivio");
    gestoreXML altro(&core, dati + "/Archivio/");
    core.gestoreXML = &altro;
    prova::scriviFile(dati + "/Archivio/2015/2015_1/Commessa.xml",
                      "<Commessa><Id>2015_1</Id><nome>Una</nome></Commessa>");
    lista->carica();
    EXPECT_EQ(idsDi("2015"), (std::vector<std::string>{"2015_1"}));
    core.gestoreXML = xml.get();
}

TEST_F(ListaCommessaTest, ArchivioNelFormatoAnnualeTieneIFileDeiGiunti) {
    // A yearly file that cannot be converted at this start (it is damaged):
    // the year keeps waiting in the older layout.
    scriviArchivio("2013/Commesse.xml", "<Commesse><commessa><Id>2013_1</Id>");
    scriviArchivio("2013/Giunti.xml", "<Giunti/>");
    scriviArchivio("2013/ZRelSaldMat.xml", "<Relazioni/>");
    scriviCommessa("2015", "2015_1", "2015_1", "Una");
    lista->carica();
    EXPECT_TRUE(prova::esiste(archivio() + "/2013/Giunti.xml"));
    EXPECT_TRUE(prova::esiste(archivio() + "/2013/ZRelSaldMat.xml"));
    EXPECT_EQ(idsDi("2015"), (std::vector<std::string>{"2015_1"}));
}

// The job files are read on several threads; what the rebuild gives and
// says, and leaves on disk, is the same as with one: many jobs, some
// damaged, unreadable, missing their file or in folders that are not
// theirs, over more files in one year than are read in one batch.
TEST_F(ListaCommessaTest, LaLetturaSuPiuFiliDaLaStessaListaEGliStessiMessaggi) {
    struct Esito {
        std::vector<std::string> anni;
        std::vector<std::vector<std::string>> ids, nomi;
        std::vector<std::string> messaggi;  // title, type and text
        std::set<std::string> albero;
    };
    const std::vector<std::pair<std::string, int>> anni = {{"2013", 40}, {"2014", 3}, {"2015", 530}};
    const auto costruisci = [&]() {
        for (const auto& anno : anni) {
            fs::remove_all(archivio() + "/" + anno.first);
            for (int n = 1; n <= anno.second; ++n) {
                const std::string id = anno.first + "_" + std::to_string(n);
                const std::string cartella = anno.first + "/" + id;
                if (n % 9 == 0)
                    scriviCommessa(cartella, "<Id>" + id + "</Id><nome>Rotta");  // damaged
                else if (n % 101 == 0)
                    creaCartelle(archivio() + "/" + cartella);  // no job file: named, none made
                else if (n % 13 == 0)
                    scriviCommessa(anno.first, id, anno.first + "_9999", "Altra");
                else if (n % 17 == 0)
                    creaCartelle(archivio() + "/" + cartella + "/Commessa.xml");  // unreadable
                else
                    scriviCommessa(anno.first, id, id, "Commessa \xE8 " + std::to_string(n));
            }
            scriviCommessa(anno.first, anno.first + "_2 - Copia", anno.first + "_2", "Copia");
            scriviCommessa(anno.first, anno.first + "_1_old1", anno.first + "_1", "Versione");
            creaCartelle(archivio() + "/" + anno.first + "/varie");
        }
    };
    const auto ricostruisci = [&](unsigned fili) {
        costruisci();
        // A service of its own, so the damaged files it records are this
        // rebuild's alone.
        gestoreXML servizio(&core);
        core.gestoreXML = &servizio;
        messaggi.svuota();
        ListaCommessa l(&core);
        l.filiLettura = fili;
        l.carica();
        Esito e{l.anni, l.idCommesse, l.nomiCommesse, {}, {}};
        for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
            e.messaggi.push_back(messaggi.getTitolo(i) + "|" + std::to_string(messaggi.getTipo(i)) +
                                 "|" + messaggi.getTesto(i));
        // A damaged file recorded by the rebuild is kept aside at a save.
        EXPECT_TRUE(servizio.salvaXML(true, "2015/2015_9/Commessa.xml",
                                      XMLNode::createXMLTopNode("Commessa")));
        core.gestoreXML = xml.get();
        e.albero = albero(archivio());
        return e;
    };

    const Esito uno = ricostruisci(1);
    // What one thread gives is the rebuild as it stands.
    EXPECT_EQ(uno.anni, (std::vector<std::string>{"2013", "2014", "2015"}));
    ASSERT_EQ(uno.ids.size(), 3u);
    EXPECT_EQ(uno.ids[1], (std::vector<std::string>{"2014_1", "2014_2", "2014_3"}));
    EXPECT_EQ(uno.nomi[1][2], "Commessa \xE8 3");
    EXPECT_EQ(uno.ids[2].size(), uno.nomi[2].size());
    EXPECT_EQ(std::count(uno.ids[2].begin(), uno.ids[2].end(), "2015_1"), 1);
    EXPECT_EQ(std::count(uno.ids[2].begin(), uno.ids[2].end(), "2015_9"), 0);
    // Each damaged or unreadable file is reported in listing order, then
    // the folders not listed and the job files missing, once each.
    std::size_t rotti = 0, illeggibili = 0;
    std::vector<std::pair<std::string, std::string>> segnalati;  // year, folder
    const std::string radice = "File " + archivio() + "/";
    for (const std::string& m : uno.messaggi) {
        const auto inizio = m.find(radice);
        if (inizio == std::string::npos) continue;
        if (m.find(" \xE8 danneggiato") != std::string::npos) ++rotti;
        if (m.find(" non trovato") != std::string::npos || m.find(" non \xE8 un file") != std::string::npos)
            ++illeggibili;
        const std::string relativo = m.substr(inizio + radice.size(), m.find("/Commessa.xml") - inizio - radice.size());
        segnalati.emplace_back(relativo.substr(0, 4), relativo.substr(5));
    }
    EXPECT_EQ(rotti, 4u + 58u);        // n % 9 == 0
    EXPECT_EQ(illeggibili, 2u + 26u);  // n % 17 == 0, not taken by the cases before
    EXPECT_EQ(segnalati.size() + 2, uno.messaggi.size());
    for (std::size_t i = 1; i < segnalati.size(); ++i)
        EXPECT_TRUE(segnalati[i - 1].first < segnalati[i].first ||
                    (segnalati[i - 1].first == segnalati[i].first &&
                     os::nomePrima(segnalati[i - 1].second, segnalati[i].second)))
            << segnalati[i].second;
    const std::string& nonElencate = uno.messaggi[uno.messaggi.size() - 2];
    EXPECT_EQ(nonElencate.find(traduci("ATTENZIONE") + "|"), 0u);
    for (const char* c : {"2015/2015_2 - Copia", "2013/2013_13", "2015/2015_507", "2013/varie"})
        EXPECT_NE(nonElencate.find(c), std::string::npos) << c;
    // A missing job file is named, and none is made; a damaged one is kept
    // aside at the save.
    std::string mancanti;
    for (const char* id : {"2015_101", "2015_202", "2015_303", "2015_404", "2015_505"})
        mancanti += "\n" + archivio() + "/2015/" + id + "/Commessa.xml";
    EXPECT_EQ(uno.messaggi.back(), traduci("ERRORE") + "|" + std::to_string(gestoreMessaggi::ERRORE) + "|" +
                                       traduci("COMMESSE_SENZA_FILE") + mancanti);
    EXPECT_EQ(uno.albero.count("2015/2015_101"), 1u);
    const auto dentro = uno.albero.upper_bound("2015/2015_101/");
    EXPECT_TRUE(dentro == uno.albero.end() || dentro->rfind("2015/2015_101/", 0) != 0) << *dentro;
    EXPECT_EQ(uno.albero.count("2015/2015_9/Commessa.xml.danneggiato=<?xml version=\"1.0\" "
                               "encoding=\"ISO-8859-1\"?>\n<Commessa><Id>2015_9</Id><nome>Rotta</Commessa>"),
              1u);

    for (const unsigned fili : {2u, 4u, 64u}) {
        const Esito e = ricostruisci(fili);
        EXPECT_EQ(e.anni, uno.anni) << fili;
        EXPECT_EQ(e.ids, uno.ids) << fili;
        EXPECT_EQ(e.nomi, uno.nomi) << fili;
        EXPECT_EQ(e.messaggi, uno.messaggi) << fili;
        EXPECT_EQ(e.albero, uno.albero) << fili;
    }
}

// ---------------------------------------------------------------- storing

TEST_F(ListaCommessaTest, ProssimoIdDopoOgniNumeroDatoNellAnno) {
    const struct {
        std::vector<std::string> anno;     // folders in <archive>/2015
        std::vector<std::string> report;   // folders in ReportCommesse
        std::string atteso;
        std::string numeri;                // 2015/NumeriCommesse.xml ("": none)
        std::size_t messaggi;
    } casi[] = {
        // A deleted job's versions, backup and report folder keep its number.
        {{"2015_1", "2015_2", "2015_7_backup", "2015_9_old3", "misc"}, {}, "2015_10", "", 0},
        {{}, {}, "2015_1", "", 0},
        {{"2015_"}, {}, "2015_1", "", 0},
        {{"2015_12"}, {}, "2015_13", "", 0},
        {{"2015_2"}, {"2015_8", "2014_20", "NuovaCommessa"}, "2015_9", "", 0},
        {{"2015_3 - Copia"}, {}, "2015_4", "", 0},
        {{"2014_50", "2015_x"}, {}, "2015_1", "", 0},
        {{"2015_99999999999"}, {}, "2015_100000000000", "", 0},
        {{"2015_99999999999999999999"}, {}, "", "", 1},
        // The number the year keeps as given, whatever folders are left.
        {{"2015_2"}, {}, "2015_8", "<NumeriCommesse ultimoNumero=\"7\"/>", 0},
        {{}, {}, "2015_5", "<NumeriCommesse ultimoNumero=\"4\"/>", 0},
        {{"2015_9"}, {"2015_12"}, "2015_13", "<NumeriCommesse ultimoNumero=\"7\"/>", 0},
        {{"2015_2"}, {}, "2015_3", "<NumeriCommesse/>", 0},
        {{"2015_2"}, {}, "", "<NumeriCommesse ultimoNumero=\"99999999999999999999\"/>", 1},
        // One that cannot be read gives no number: it may keep one above all.
        {{"2015_2"}, {}, "", "<NumeriCommesse ultimoNumero=", 2},
        // Nor one whose number is none, or is given twice: it is named, as
        // a file that cannot be read is, until it is mended.
        {{"2015_2"}, {}, "", "<NumeriCommesse ultimoNumero=\"abc\"/>", 1},
        {{"2015_2"}, {}, "", "<NumeriCommesse ultimoNumero=\"-5\"/>", 1},
        {{"2015_2"}, {}, "", "<NumeriCommesse ultimoNumero=\"\"/>", 1},
        {{"2015_2"}, {}, "", "<NumeriCommesse ultimoNumero=\"3\" ultimoNumero=\"9\"/>", 1},
        {{"2015_2"}, {}, "", "<NumeriCommesse ULTIMONUMERO=\"3\" ultimoNumero=\"9\"/>", 1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.numeri);
        fs::remove_all(archivio() + "/2015");
        fs::remove_all(report);
        creaCartelle(report);
        if (!c.anno.empty() || !c.numeri.empty()) creaCartelle(archivio() + "/2015");
        for (const auto& n : c.anno) creaCartelle(archivio() + "/2015/" + n);
        for (const auto& n : c.report) creaCartelle(report + "/" + n);
        if (!c.numeri.empty()) prova::scriviFile(archivio() + "/2015/NumeriCommesse.xml", c.numeri);
        messaggi.svuota();
        EXPECT_EQ(lista->prossimoId("2015"), c.atteso) << c.atteso;
        EXPECT_EQ(messaggi.numeroMessaggi(), c.messaggi) << c.atteso;
        if (c.messaggi > 0) {
            EXPECT_EQ(messaggi.getTipo(c.messaggi - 1), gestoreMessaggi::ERRORE);
        }
    }
}

TEST_F(ListaCommessaTest, UnaCommessaRidatataPortaConSeCartellaVersioniEReport) {
    // 2014_3 with two versions and a document; the highest job of 2015 is 2015_4.
    auto c = salvata("10/03/2014", "Capannone");
    ASSERT_EQ(c->getId(), "2014_1");
    nuovaPosizione(nuovaMarca(*c, "Trave"), "Piatto");
    lista->salvaCommessa(c.get());
    fs::rename(archivio() + "/2014/2014_1", archivio() + "/2014/2014_3");
    fs::rename(report + "/2014_1", report + "/2014_3");
    c->setId("2014_3");
    c->impostaCartelle();
    salvaTutto(*c);
    const std::string anno2014 = archivio() + "/2014";
    for (const char* v : {"2014_3_old1", "2014_3_old2", "2014_3_old10"})
        fs::copy(anno2014 + "/2014_3", anno2014 + "/" + v, fs::copy_options::recursive);
    prova::scriviFile(anno2014 + "/2014_3_old10/segno", "la pi\xF9 recente");
    prova::scriviFile(report + "/2014_3/offerta.pdf", "offerta");
    scriviCommessa("2015", "2015_4", "2015_4", "Quattro");
    lista->carica();
    messaggi.svuota();

    c->setDataInizio(stringaInData("02/01/2015"));
    ASSERT_FALSE(c->haIdValido());
    ASSERT_TRUE(lista->salvaCommessa(c.get()));
    EXPECT_EQ(c->getId(), "2015_5");
    const std::string anno2015 = archivio() + "/2015";
    EXPECT_TRUE(prova::esiste(anno2015 + "/2015_5/Marche"));
    EXPECT_EQ(XMLNode::openFileHelper(anno2015 + "/2015_5/Commessa.xml", "Commessa")
                  .getChildNode("Id")
                  .getText(),
              "2015_5");
    // The versions are numbered anew in the order of their numbers.
    EXPECT_TRUE(prova::esiste(anno2015 + "/2015_5_old1/Commessa.xml"));
    EXPECT_TRUE(prova::esiste(anno2015 + "/2015_5_old2/Commessa.xml"));
    EXPECT_EQ(prova::leggiFile(anno2015 + "/2015_5_old3/segno"), "la pi\xF9 recente");
    for (const char* v : {"2014_3", "2014_3_old1", "2014_3_old2", "2014_3_old10"})
        EXPECT_FALSE(prova::esiste(anno2014 + "/" + v)) << v;
    EXPECT_EQ(prova::leggiFile(report + "/2015_5/offerta.pdf"), "offerta");
    EXPECT_FALSE(prova::esiste(report + "/2014_3"));
    EXPECT_EQ(c->cartellaReport(), report + "/2015_5/");
    EXPECT_EQ(c->cartellaTmp(), report + "/2015_5/tmp/");
    // A save that files nothing leaves no staging folder.
    EXPECT_FALSE(prova::esiste(c->cartellaTmp()));
    // The list follows at once.
    EXPECT_EQ(idsDi("2014"), std::vector<std::string>());
    EXPECT_EQ(idsDi("2015"), (std::vector<std::string>{"2015_4", "2015_5"}));
    EXPECT_EQ(lista->getNomeCommessa(lista->trovaAnno("2015"), 1), "Capannone");
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);

    // And its marks read back from the new folder.
    lista->carica();
    const auto riletta = lista->caricaCommessa(lista->trovaAnno("2015"), 1);
    ASSERT_NE(riletta, nullptr);
    EXPECT_EQ(riletta->numeroMarche(), 1);
    EXPECT_EQ(riletta->numeroPosizioni(), 1);
}

TEST_F(ListaCommessaTest, UnIdValidoRiscriveSoloCommessaXml) {
    auto c = salvata("10/03/2014", "Uno");
    nuovaMarca(*c, "Trave");
    salvaTutto(*c);
    fs::copy(archivio() + "/2014/2014_1", archivio() + "/2014/2014_1_old1",
             fs::copy_options::recursive);
    prova::scriviFile(c->cartellaReport() + "offerta.pdf", "offerta");
    const std::set<std::string> archivioPrima = albero(archivio());
    const std::set<std::string> reportPrima = albero(report);

    c->setNome("Uno bis");
    ASSERT_TRUE(lista->salvaCommessa(c.get()));
    EXPECT_EQ(c->getId(), "2014_1");
    std::set<std::string> archivioDopo = albero(archivio());
    EXPECT_EQ(albero(report), reportPrima);
    std::set<std::string> cambiati;
    for (const auto& v : archivioDopo)
        if (archivioPrima.count(v) == 0) cambiati.insert(v.substr(0, v.find('=')));
    EXPECT_EQ(cambiati, (std::set<std::string>{"2014/2014_1/Commessa.xml"}));
    EXPECT_EQ(archivioDopo.size(), archivioPrima.size());
    EXPECT_EQ(lista->getNomeCommessa(lista->trovaAnno("2014"), 0), "Uno bis");
}

TEST_F(ListaCommessaTest, UnaCommessaNuovaPrendeICaricamentiDiNuovaCommessa) {
    const std::string anno = dataCompatta(std::time(nullptr)).substr(0, 4);
    scriviCommessa("2013", "2013_1", "2013_1", "Vecchia");
    lista->carica();
    Commessa c(lista.get());
    prova::scriviFile(c.cartellaTmp() + "disegno.pdf", "d");
    c.documentiScansionati.push_back("disegno.pdf");
    c.tipiDocumento.push_back(1);
    ASSERT_TRUE(lista->salvaCommessa(&c));
    EXPECT_EQ(c.getId(), anno + "_1");
    EXPECT_EQ(prova::leggiFile(report + "/" + anno + "_1/tmp/disegno.pdf"), "d");
    EXPECT_EQ(c.cartellaTmp(), report + "/" + anno + "_1/tmp/");
    // A year new to the list takes its place in listing order.
    EXPECT_EQ(lista->anni, (std::vector<std::string>{"2013", anno}));
    EXPECT_EQ(idsDi(anno), (std::vector<std::string>{anno + "_1"}));
    const auto letta = lista->caricaCommessa(1, 0);
    ASSERT_NE(letta, nullptr);
    EXPECT_EQ(letta->documentiScansionati, (std::vector<std::string>{"disegno.pdf"}));
    EXPECT_EQ(letta->tipiDocumento, (std::vector<int>{1}));
}

TEST_F(ListaCommessaTest, SalvataggiCheFallisconoLoDicono) {
    // The job file cannot be replaced.
    auto c = salvata("10/03/2014", "Uno");
    const std::string file = archivio() + "/2014/2014_1/Commessa.xml";
    const std::string prima = prova::leggiFile(file);
    chmod(file.c_str(), 0444);
    messaggi.svuota();
    c->setNome("Due");
    EXPECT_FALSE(lista->salvaCommessa(c.get()));
    EXPECT_EQ(prova::leggiFile(file), prima);
    ASSERT_GE(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTipo(messaggi.numeroMessaggi() - 1), gestoreMessaggi::ERRORE);
    chmod(file.c_str(), 0644);

    // The year's file of numbers cannot be written: a new job of the year
    // takes no number, and nothing of it is written.
    const std::string numeri = archivio() + "/2014/NumeriCommesse.xml";
    const std::string numeriPrima = prova::leggiFile(numeri);
    chmod(numeri.c_str(), 0444);
    const std::set<std::string> annoPrima = albero(archivio() + "/2014");
    messaggi.svuota();
    Commessa nuova(lista.get());
    nuova.setDataInizio(stringaInData("11/03/2014"));
    EXPECT_FALSE(lista->salvaCommessa(&nuova));
    chmod(numeri.c_str(), 0644);
    EXPECT_EQ(albero(archivio() + "/2014"), annoPrima);
    EXPECT_EQ(prova::leggiFile(numeri), numeriPrima);
    EXPECT_FALSE(prova::esiste(report + "/2014_2"));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("NUMERI_COMMESSE_NON_SCRITTI") + "\n" + numeri);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);

    // The new year's folder is a file: the job stays where it was, under its
    // Id, whole, and the refusal says so as the start does.
    nuovaMarca(*c, "Trave");
    salvaTutto(*c);
    const std::set<std::string> cartellaPrima = albero(archivio() + "/2014/2014_1");
    prova::scriviFile(archivio() + "/2015", "un file al posto della cartella");
    messaggi.svuota();
    c->setDataInizio(stringaInData("02/01/2015"));
    EXPECT_FALSE(lista->salvaCommessa(c.get()));
    EXPECT_EQ(c->getId(), "2014_1");
    EXPECT_EQ(albero(archivio() + "/2014/2014_1"), cartellaPrima);
    EXPECT_TRUE(prova::esiste(report + "/2014_1"));
    ASSERT_GE(messaggi.numeroMessaggi(), 1u);
    bool segnalato = false;
    for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
        segnalato = segnalato || messaggi.getTesto(i) == traduci("ANNI_NON_CARTELLE") + "\n" + archivio() + "/2015";
    EXPECT_TRUE(segnalato);
}

// ---------------------------------------------------------------- deleting

class EliminaCommessaTest : public ListaCommessaTest {
protected:
    void SetUp() override {
        ListaCommessaTest::SetUp();
        w = nuovaWps("1");
        vt = contatore(w, 2, 0);
    }
    // A saved job of that year with one welded joint under the WPS, counted.
    std::unique_ptr<Commessa> conGiunto(const std::string& inizio, const std::string& nome) {
        auto c = salvata(inizio, nome);
        Giunto* g = nuovoGiunto(nuovaMarca(*c, "Trave"));
        g->setWps(w);
        g->setClasseEsecuzione(2);
        g->setData(c->getDataInizio());
        g->aggiornaContatoriSaldatura();
        salvaTutto(*c);
        EXPECT_TRUE(listaWps->salvaStoricoControlli());
        return c;
    }
    std::string storico() const { return prova::leggiFile(archivio() + "/storicoControlliWPS.xml"); }

    WPS* w = nullptr;
    Controllo* vt = nullptr;
};

TEST_F(EliminaCommessaTest, EliminareRiportaIndietroIContatoriEScriveLoStorico) {
    auto a = conGiunto("10/03/2014", "A");
    auto b = conGiunto("11/03/2014", "B");
    conGiunto("12/03/2015", "C");
    fs::create_directory(archivio() + "/2014/2014_1_old1");
    lista->carica();
    ASSERT_EQ(vt->giuntiFatti, 3);
    const std::string reportA = a->cartellaReport();
    a.reset();
    b.reset();

    // Out of range: nothing.
    for (auto indici : {std::pair<int, int>{-1, 0}, {0, -1}, {2, 0}, {0, 2}})
        EXPECT_FALSE(lista->eliminaCommessa(indici.first, indici.second));
    EXPECT_FALSE(lista->eliminaCommessaIndice(-1));
    EXPECT_FALSE(lista->eliminaCommessaIndice(3));
    EXPECT_FALSE(lista->eliminaCommessaPerId("2014_9"));
    EXPECT_EQ(lista->numeroCommesse(), 3);
    EXPECT_EQ(vt->giuntiFatti, 3);

    ASSERT_TRUE(lista->eliminaCommessa(0, 0));
    EXPECT_FALSE(prova::esiste(archivio() + "/2014/2014_1"));
    EXPECT_TRUE(prova::esiste(archivio() + "/2014/2014_1_old1"));
    EXPECT_TRUE(prova::esiste(reportA));
    EXPECT_EQ(idsDi("2014"), (std::vector<std::string>{"2014_2"}));
    EXPECT_EQ(vt->giuntiFatti, 2);
    // The rolled-back counters are on file: a new start sees them.
    EXPECT_NE(storico().find("<giuntiFatti>2</giuntiFatti>"), std::string::npos);
    // Its number is not given again.
    EXPECT_EQ(lista->prossimoId("2014"), "2014_3");

    // By flat index (over the years) and by Id; the year stays listed.
    ASSERT_TRUE(lista->eliminaCommessaIndice(1));
    EXPECT_EQ(idsDi("2015"), std::vector<std::string>());
    ASSERT_TRUE(lista->eliminaCommessaPerId("2014_2"));
    EXPECT_NE(lista->trovaAnno("2014"), -1);
    EXPECT_NE(lista->trovaAnno("2015"), -1);
    EXPECT_EQ(lista->numeroCommesse(), 0);
    EXPECT_EQ(vt->giuntiFatti, 0);
    EXPECT_NE(storico().find("<giuntiFatti>0</giuntiFatti>"), std::string::npos);
}

// A deletion changes the job folder, the year's kept number, the links of
// its non-conformities and the control history together: when one of them
// cannot be written, nothing of it stands. The job stays on disk, in the list
// and in the counters, and the user is told that it was not deleted.
TEST_F(EliminaCommessaTest, UnaEliminazioneCheNonPuoScrivereTuttoNonAvvieneAffatto) {
    // The journal's own folder is the journal's to answer for: what it keeps
    // of a file that cannot be written is left out of the comparison.
    const auto fuoriDalDiario = [](std::set<std::string> voci) {
        for (auto v = voci.begin(); v != voci.end();)
            v = v->compare(0, 19, ".salvataggioInCorso") == 0 ? voci.erase(v) : std::next(v);
        return voci;
    };
    conGiunto("10/03/2014", "A");
    scriviArchivio("2014/ZRelNCComm.xml",
                   "<Relazioni><relazione><commessa>2014_1</commessa><nc>2014_5</nc></relazione></Relazioni>");
    const struct {
        std::string file;  // in the archive
        bool danneggiato;  // its bytes spoilt; otherwise it cannot be written
    } casi[] = {
        {"storicoControlliWPS.xml", false},
        {"2014/ZRelNCComm.xml", false},
        {"2014/NumeriCommesse.xml", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        const std::string file = archivio() + "/" + c.file;
        const std::string prima = prova::leggiFile(file);
        if (c.danneggiato)
            prova::scriviFile(file, "<NumeriCommesse");
        else
            chmod(file.c_str(), 0444);
        lista->carica();
        const std::set<std::string> archivioPrima = fuoriDalDiario(albero(archivio()));
        const std::set<std::string> reportPrima = albero(report);
        messaggi.svuota();

        EXPECT_FALSE(lista->eliminaCommessa(0, 0));
        EXPECT_EQ(fuoriDalDiario(albero(archivio())), archivioPrima);
        EXPECT_EQ(albero(report), reportPrima);
        EXPECT_EQ(idsDi("2014"), (std::vector<std::string>{"2014_1"}));
        EXPECT_EQ(vt->giuntiFatti, 1);
        bool detto = false;
        for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i) {
            const std::string testo = messaggi.getTesto(i);
            if (testo.find(traduci("COMMESSA_NON_ELIMINATA_FILE")) != 0) continue;
            detto = messaggi.getTipo(i) == gestoreMessaggi::ERRORE &&
                    testo.find(archivio() + "/2014/2014_1") != std::string::npos &&
                    testo.find(file) != std::string::npos;
        }
        EXPECT_TRUE(detto);

        chmod(file.c_str(), 0644);
        prova::scriviFile(file, prima);
    }

    // With every file in order the same deletion stands.
    lista->carica();
    EXPECT_TRUE(lista->eliminaCommessa(0, 0));
    EXPECT_FALSE(prova::esiste(archivio() + "/2014/2014_1"));
    EXPECT_EQ(vt->giuntiFatti, 0);
}

// A job number once given is never given again, whatever folders are
// missing: a job deleted after its report folder went (cleaned by hand, data
// brought in without it), one moved into another year, and one moved and
// then deleted so; each in an archive that keeps its years' numbers, and in
// one an older version wrote without them. The deleted job's links to its
// non-conformities, in every year, go with it: the next job of the year
// shows none of them.
TEST_F(EliminaCommessaTest, UnNumeroDatoNonVieneMaiDatoDiNuovo) {
    const struct {
        const char* caso;
        bool sposta;   // moved into 2015 first
        bool elimina;  // then its report folder goes, and it is deleted
    } casi[] = {
        {"report tolto, eliminata", false, true},
        {"spostata in un altro anno", true, false},
        {"spostata, report tolto, eliminata", true, true},
    };
    const auto legami = [this](const std::string& file, const std::string& id) {
        return core.gestoreXML->leggiRelazioni(true, file, "commessa", id, "nc");
    };
    for (const auto& c : casi)
        for (const bool versionePrecedente : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (versionePrecedente ? ", archivio senza numeri" : ""));
            for (const char* anno : {"/2014", "/2015"}) fs::remove_all(archivio() + anno);
            fs::remove_all(report);
            creaCartelle(report);
            auto prima = salvata("10/03/2014", "A");
            auto seconda = salvata("11/03/2014", "B");
            ASSERT_EQ(seconda->getId(), "2014_2");
            scriviArchivio("2014/NC.xml", "<NC><nc><Id>2014_5</Id></nc><nc><Id>2014_6</Id></nc></NC>");
            scriviArchivio("2015/NC.xml", "<NC><nc><Id>2015_3</Id></nc></NC>");
            scriviArchivio("2014/ZRelNCComm.xml",
                           "<Relazioni><relazione><commessa>2014_1</commessa><nc>2014_5</nc></relazione>"
                           "<relazione><commessa>2014_2</commessa><nc>2014_6</nc></relazione></Relazioni>");
            scriviArchivio("2015/ZRelNCComm.xml",
                           "<Relazioni><relazione><commessa>2014_2</commessa><nc>2015_3</nc></relazione></Relazioni>");
            if (versionePrecedente)
                for (const char* anno : {"/2014", "/2015"}) fs::remove(archivio() + anno + "/NumeriCommesse.xml");
            ListaNC registro(&core);
            core.listaNC = &registro;

            std::string id = seconda->getId();
            if (c.sposta) {
                seconda->setDataInizio(stringaInData("10/01/2015"));
                ASSERT_TRUE(seconda->salva());
                id = seconda->getId();
                ASSERT_EQ(id, "2015_1");
            }
            if (c.elimina) {
                fs::remove_all(report + "/" + id);
                lista->carica();
                ASSERT_TRUE(lista->eliminaCommessaPerId(id));
                // Its folder set aside is gone too, as after a restart.
                os::attendiRimozioni();
                ASSERT_FALSE(prova::esiste(archivio() + "/" + annoDaIdCommessa(id) + "/" + id + "_eliminata"));
                for (const char* file : {"2014/ZRelNCComm.xml", "2015/ZRelNCComm.xml"})
                    EXPECT_TRUE(legami(file, id).empty()) << file;
            }
            lista->carica();
            EXPECT_EQ(lista->prossimoId("2015"), c.sposta ? "2015_2" : "2015_1");

            auto nuova = salvata("12/03/2014", "C");
            EXPECT_EQ(nuova->getId(), "2014_3");
            EXPECT_EQ(nuova->numeroNC(), 0);
            EXPECT_EQ(prima->numeroNC(), 1);
            EXPECT_EQ(legami("2014/ZRelNCComm.xml", "2014_1"), std::vector<std::string>{"2014_5"});
            // A job moved keeps its links under its new number.
            if (!c.elimina) {
                EXPECT_EQ(seconda->numeroNC(), 2);
            }
            core.listaNC = nullptr;
        }
}

TEST_F(EliminaCommessaTest, UnFileCambiatoNonVieneEliminato) {
    conGiunto("10/03/2014", "A");
    lista->carica();
    scriviCommessa("2014", "2014_1", "2014_7", "Altra");
    EXPECT_FALSE(lista->eliminaCommessa(0, 0));
    EXPECT_TRUE(prova::esiste(archivio() + "/2014/2014_1/Marche"));
    EXPECT_EQ(lista->numeroCommesse(), 1);
    EXPECT_EQ(vt->giuntiFatti, 1);
}

// ---------------------------------------------------------------- recount

class RicontaControlliTest : public ListaCommessaTest {
protected:
    // A joint of the mark under the WPS, of that class, welded or not, with
    // done controls of these types.
    Giunto* giunto(Marca* m, WPS* wps, int classe, bool saldato, std::vector<int> controlli = {}) {
        Giunto* g = nuovoGiunto(m);
        g->setWps(wps);
        g->setClasseEsecuzione(classe);
        if (saldato) g->setData(stringaInData("01/02/2014"));
        for (int tipo : controlli) {
            auto c = std::make_unique<Controllo>();
            c->tipoControllo = tipo;
            c->dataControllo = stringaInData("02/02/2014");
            g->controlli.push_back(std::move(c));
        }
        return g;
    }
};

// Reading a job, making one in memory and recounting from every job make
// no folder: a job's report folders come with its save.
TEST_F(RicontaControlliTest, LeggereUnaCommessaNonCreaCartelle) {
    WPS* w = nuovaWps("1");
    contatore(w, 2, 0);
    auto a = salvata("10/03/2014", "A");
    giunto(nuovaMarca(*a, "Trave"), w, 2, true, {0});
    salvaTutto(*a);
    a.reset();
    fs::remove_all(report + "/2014_1");
    const std::string annoCorrente = archivio() + "/" + dataCompatta(std::time(nullptr)).substr(0, 4);
    fs::remove(annoCorrente);  // made by the joint made in memory
    const std::set<std::string> reportPrima = albero(report);
    const std::set<std::string> archivioPrima = albero(archivio() + "/2014");

    lista->carica();
    std::unique_ptr<Commessa> letta = lista->caricaCommessa(0, 0);
    ASSERT_TRUE(letta);
    { const Commessa nuova(lista.get()); }
    ASSERT_TRUE(listaWps->ricontaControlli());
    EXPECT_EQ(albero(report), reportPrima);
    EXPECT_EQ(albero(archivio() + "/2014"), archivioPrima);
    EXPECT_FALSE(prova::esiste(annoCorrente));

    // The save makes the report folder; its staging folder comes with the
    // first document put in it.
    EXPECT_TRUE(lista->salvaCommessa(letta.get()));
    EXPECT_TRUE(prova::esiste(letta->cartellaReport()));
    EXPECT_FALSE(prova::esiste(letta->cartellaTmp()));
}

TEST_F(RicontaControlliTest, ContatoriRicontatiDaOgniCommessaSalvata) {
    WPS* w = nuovaWps("1");
    Controllo* vt = contatore(w, 2, 0);
    Controllo* rt = contatore(w, 2, 2);
    Controllo* rtBis = contatore(w, 2, 2);
    Controllo* vt3 = contatore(w, 3, 0);
    WPS* altra = nuovaWps("2");
    Controllo* altraVt = contatore(altra, 2, 0);
    WPS* eliminata = nuovaWps("3");
    Controllo* eliminataVt = contatore(eliminata, 2, 0);
    listaWps->wps.pop_back();
    listaWps->wpsEliminate.push_back(eliminata);

    auto a = salvata("10/03/2014", "A");
    Marca* m = nuovaMarca(*a, "Trave");
    giunto(m, w, 2, true, {2});
    giunto(m, w, 2, true, {2, 2});  // two done RT controls
    giunto(m, w, 2, true, {0});
    giunto(m, w, 2, false, {2});    // not welded
    giunto(m, w, -1, true, {0});    // no class
    giunto(m, eliminata, 2, true);  // welded under a WPS deleted since
    salvaTutto(*a);
    auto b = salvata("10/03/2015", "B");
    Marca* mb = nuovaMarca(*b, "Colonna");
    giunto(mb, w, 3, true, {0});
    giunto(mb, altra, 2, true);
    giunto(mb, nullptr, 2, true, {0});  // no WPS
    salvaTutto(*b);
    // Unsaved changes of an open job do not count.
    giunto(mb, w, 2, true, {0, 2});
    lista->carica();

    for (Controllo* k : {vt, rt, rtBis, vt3, altraVt}) k->giuntiFatti = k->controlliFatti = 77;
    eliminataVt->giuntiFatti = 5;
    ASSERT_TRUE(listaWps->ricontaControlli());
    EXPECT_EQ(vt->giuntiFatti, 3);
    EXPECT_EQ(vt->controlliFatti, 1);
    EXPECT_EQ(rt->giuntiFatti, 3);
    EXPECT_EQ(rt->controlliFatti, 3);
    // Two records of one type get the same counts.
    EXPECT_EQ(rtBis->giuntiFatti, 3);
    EXPECT_EQ(rtBis->controlliFatti, 3);
    EXPECT_EQ(vt3->giuntiFatti, 1);
    EXPECT_EQ(vt3->controlliFatti, 1);
    EXPECT_EQ(altraVt->giuntiFatti, 1);
    EXPECT_EQ(altraVt->controlliFatti, 0);
    EXPECT_EQ(eliminataVt->giuntiFatti, 0);
    // The same records, read back from the history just written.
    EXPECT_EQ(listaWps->trovaWPS("1"), w);
    for (Controllo* k : {vt, rt}) k->giuntiFatti = k->controlliFatti = 0;
    listaWps->leggiStoricoControlli();
    EXPECT_EQ(vt->giuntiFatti, 3);
    EXPECT_EQ(rt->controlliFatti, 3);
    EXPECT_EQ(rtBis->controlliFatti, 3);
    EXPECT_EQ(lista->numeroCommesse(), 2);
}

// Read for the counters, a job holds the same joints as read whole, each
// with its weld date, class and WPS (a deleted one for a welded joint) and
// its controls' types and dates; and the recount, which reads every job so,
// counts over many WPSs and classes what the jobs read whole hold.
TEST_F(RicontaControlliTest, LaLetturaPerIContatoriContaCioCheContaLaCommessaIntera) {
    std::vector<WPS*> wps;
    for (int i = 0; i < 13; ++i) wps.push_back(nuovaWps(std::to_string(10 + i)));
    // A mark whose positions' file is gone, and one whose own file is, are
    // left out of either reading.
    const char* const tolti[] = {"Posizioni.xml", "Marca.xml"};
    for (int i = 0; i < 2; ++i) {
        auto c = salvata(i == 0 ? "10/03/2014" : "10/03/2015", "Commessa " + std::to_string(i));
        prova::riempiDiMolteWpsEClassi(*c, wps, 25);
        salvaTutto(*c);
        const std::string marca = cartellaMarche(*c) + "/" + c->marche->elemento(3 + i)->getId();
        ASSERT_TRUE(fs::remove(marca + "/" + tolti[i]));
    }
    WPS* eliminata = wps.back();
    listaWps->wps.pop_back();
    listaWps->wpsEliminate.push_back(eliminata);
    lista->carica();
    ASSERT_EQ(lista->numeroCommesse(), 2);

    std::map<const Controllo*, std::pair<int, int>> attesi;  // joints, controls
    ContestoLettura contesto = ContestoLettura::perContatori();
    int giunti = 0, eliminate = 0;
    for (int y = 0; y < lista->numeroAnni(); ++y)
        for (int k = 0; k < lista->numeroId(y); ++k) {
            const auto intera = lista->caricaCommessa(y, k);
            const auto contata = lista->caricaCommessa(y, k, &contesto);
            ASSERT_TRUE(intera && contata);
            ASSERT_EQ(intera->numeroMarche(), 24);
            ASSERT_EQ(contata->numeroMarche(), intera->numeroMarche());
            for (int m = 0; m < intera->numeroMarche(); ++m) {
                const auto tutti = prova::giuntiDi(*intera->marche->elemento(m)->giunti);
                const auto letti = prova::giuntiDi(*contata->marche->elemento(m)->giunti);
                ASSERT_EQ(letti.size(), tutti.size());
                for (std::size_t j = 0; j < tutti.size(); ++j) {
                    const Giunto& g = *tutti[j];
                    SCOPED_TRACE(g.getNomeCompleto());
                    EXPECT_EQ(letti[j]->getWps(), g.getWps());
                    EXPECT_EQ(letti[j]->getClasseEsecuzione(), g.getClasseEsecuzione());
                    EXPECT_EQ(letti[j]->saldato, g.saldato);
                    ASSERT_EQ(letti[j]->controlli.size(), g.controlli.size());
                    for (std::size_t i = 0; i < g.controlli.size(); ++i) {
                        EXPECT_EQ(letti[j]->controlli[i]->tipoControllo, g.controlli[i]->tipoControllo);
                        // A date on file is a day: read at another second, it
                        // takes that second's time of day.
                        EXPECT_EQ(dataInStringa(letti[j]->controlli[i]->dataControllo),
                                  dataInStringa(g.controlli[i]->dataControllo));
                        EXPECT_EQ(letti[j]->controlli[i]->eseguito, g.controlli[i]->eseguito);
                    }
                    ++giunti;
                    eliminate += g.getWps() == eliminata ? 1 : 0;
                    const auto* piano = g.getWps() != nullptr && g.saldato ? g.getWps()->piano(g.getClasseEsecuzione())
                                                                           : nullptr;
                    if (piano == nullptr) continue;
                    for (const auto& voce : *piano) {
                        ++attesi[voce.get()].first;
                        for (const auto& c : g.controlli)
                            attesi[voce.get()].second += c->eseguito && c->tipoControllo == voce->tipoControllo ? 1 : 0;
                    }
                }
            }
        }
    ASSERT_GT(giunti, 300);
    ASSERT_GT(eliminate, 0);

    ASSERT_TRUE(listaWps->ricontaControlli());
    int contati = 0;
    for (WPS* w : wps)
        for (int classe = 1; classe <= 4; ++classe)
            for (const auto& voce : *w->piano(classe)) {
                const std::pair<int, int> atteso = w == eliminata ? std::make_pair(0, 0) : attesi[voce.get()];
                EXPECT_EQ(voce->giuntiFatti, atteso.first) << w->getId() << " class " << classe;
                EXPECT_EQ(voce->controlliFatti, atteso.second) << w->getId() << " class " << classe;
                contati += voce->giuntiFatti;
            }
    EXPECT_GT(contati, 0);
}

TEST_F(RicontaControlliTest, SenzaCommesseOgniContatoreTornaAZero) {
    WPS* w = nuovaWps("1");
    Controllo* vt = contatore(w, 1, 0);
    vt->giuntiFatti = 4;
    lista->carica();
    ASSERT_TRUE(listaWps->ricontaControlli());
    EXPECT_EQ(vt->giuntiFatti, 0);
    EXPECT_TRUE(prova::esiste(archivio() + "/storicoControlliWPS.xml"));
}

// The area's translation file holds the Italian text of every key the job
// records, the list and the review pass to the translation table.
TEST(TestiDelleCommesse, OgniChiaveHaIlSuoTestoItaliano) {
    const XMLNode file = XMLNode::openFileHelper(
        prova::cartellaEseguibile() + "/lingue/IT/commesse.ltsl", "Traduzione");
    for (const char* chiave :
         {"ERRORE", "ATTENZIONE", "NUOVO_DATO_COMM_STATO", "Offerta", "Progetto/sp. di componente",
          "Riesame dei requisiti", "Altro documento", "VERIF_CONTR", "VERIF_TECNICHE",
          "VERIF_VARIE", "CARTELLE_NON_COMMESSE", "COMMESSA_NON_LETTA",
          "NUMERO_COMMESSA_TROPPO_GRANDE", "CARTELLA_NON_SPOSTATA", "COMMESSA_NON_SCRITTA",
          "COMMESSA_NON_ELIMINATA", "STORICO_CONTROLLI_NON_SALVATO", "COMMESSE_RIPRESE_DA_BACKUP",
          "BACKUP_SENZA_RICEVUTA_CONSERVATI", "COMMESSA_NON_ELIMINATA_FILE", "NUMERI_COMMESSE_NON_LETTI",
          "NUMERI_COMMESSE_NON_SCRITTI"}) {
        bool trovata = false;
        for (int i = 0; i < file.nChildNode("voce"); ++i) {
            const XMLNode voce = file.getChildNode("voce", i);
            if (voce.getAttribute("codice") == chiave && !voce.getText().empty()) trovata = true;
        }
        EXPECT_TRUE(trovata) << chiave;
    }
}

}  // namespace
