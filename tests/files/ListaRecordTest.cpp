#include "support/ConNucleoFile.h"
#include "support/Limiti.h"
#include "files/ListaRecord.h"
#include "platform/os/Sistema.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The smallest record a list can hold.
struct Voce {
    std::string id;
    std::string nome;
    bool confermata = false;
    const std::string& getId() const { return id; }
};

// A list as the areas write them: its own vectors, the shared steps bound
// to them.
struct ListaVoci {
    ListaVoci(classTotale* totale, DescrizioneLista d)
        : elenco(totale, std::move(d), voci, vociEliminate) {
        elenco.carica([](const XMLNode& nodo, const std::string&, bool) {
            Voce* v = new Voce();
            nodo.getChildText("Id", v->id);
            nodo.getChildText("nome", v->nome);
            return v->nome == "scartata" ? (delete v, nullptr) : v;
        });
    }
    ~ListaVoci() {
        for (Voce* v : voci) delete v;
        for (Voce* v : vociEliminate) delete v;
    }
    Voce* nuova(const std::vector<std::string>& altri = {}) {
        std::string id;
        if (!elenco.nuovoId(id, altri, "cartella Commesse")) return nullptr;
        voci.push_back(new Voce{id, "nuova"});
        return voci.back();
    }
    bool salva() {
        return elenco.salva(
            [](const Voce& v, XMLNode nodo) {
                nodo.addChild("Id").addText(v.id);
                nodo.addChild("nome").addText(v.nome);
            },
            [this](Voce& v) {
                v.confermata = true;
                // An attachment that could not be filed.
                return v.nome == nonArchiviata ? std::vector<std::string>{"/tmp/" + v.nome + ".pdf"}
                                               : std::vector<std::string>();
            });
    }
    std::string nonArchiviata;

    std::vector<Voce*> voci;
    std::vector<Voce*> vociEliminate;
    ListaRecord<Voce> elenco;
};

class ListaRecordTest : public prova::ConNucleoFile {
protected:
    static DescrizioneLista conEliminate() {
        DescrizioneLista d;
        d.fileVivi = "Voci.itsl";
        d.radiceVivi = "Voci";
        d.fileEliminati = "VociEliminate.itsl";
        d.radiceEliminati = "VociEliminate";
        d.elemento = "voce";
        d.chiaveSalvata = "gas_salvati_CORRETTO";
        d.chiaveErrore = "SALVA_GAS_FALLITO";
        return d;
    }
    static DescrizioneLista conUltimoId() {
        DescrizioneLista d = conEliminate();
        d.fileEliminati.clear();
        d.radiceEliminati.clear();
        d.attributoUltimoId = "ultimoId";
        return d;
    }
    static std::string voci(const std::vector<std::string>& ids) {
        std::string corpo;
        for (const std::string& id : ids) corpo += "<voce><Id>" + id + "</Id></voce>";
        return corpo;
    }
    void scriviVoci(const std::vector<std::string>& vive,
                    const std::vector<std::string>& eliminate) {
        scriviArchivio("Voci.itsl", "<Voci>" + voci(vive) + "</Voci>");
        scriviArchivio("VociEliminate.itsl", "<VociEliminate>" + voci(eliminate) + "</VociEliminate>");
    }
};

TEST_F(ListaRecordTest, NextIdentifierFromLiveAndDeletedFilesNeverWrapsOrRepeats) {
    const struct {
        std::vector<std::string> vive;
        std::vector<std::string> eliminate;
        const char* atteso;       // "" when no new record may be made
        const char* fileNominato;  // the file the error names
    } casi[] = {
        {{}, {}, "0", ""},
        {{"0", "1"}, {"7"}, "8", ""},
        {{"3333333333"}, {}, "3333333334", ""},
        {{"12"}, {"9999999991"}, "9999999992", ""},
        {{"2147483647"}, {"2147483646"}, "2147483648", ""},
        {{"-5", "abc"}, {}, "1", ""},
        {{"4"}, {"9223372036854775807"}, "", "VociEliminate.itsl"},
        {{"99999999999999999999"}, {"3"}, "", "Voci.itsl"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.atteso);
        scriviVoci(c.vive, c.eliminate);
        messaggi.svuota();
        ListaVoci lista(&core, conEliminate());
        ASSERT_EQ(lista.voci.size(), c.vive.size());
        ASSERT_EQ(lista.vociEliminate.size(), c.eliminate.size());
        EXPECT_EQ(lista.elenco.prossimoId(), c.atteso);
        EXPECT_EQ(messaggi.numeroMessaggi(), 0u);

        Voce* nuova = lista.nuova();
        if (*c.atteso) {
            ASSERT_NE(nuova, nullptr);
            EXPECT_EQ(nuova->id, c.atteso);
            EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
            continue;
        }
        // Refused, and the identifier is named with its file.
        EXPECT_EQ(nuova, nullptr);
        EXPECT_EQ(lista.voci.size(), c.vive.size());
        ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
        EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
        const std::string testo = messaggi.getTesto(0);
        EXPECT_EQ(testo.find(traduci("ID_TROPPO_GRANDE")), 0u) << testo;
        EXPECT_NE(testo.find(std::string(" ") + c.fileNominato + ": '"), std::string::npos) << testo;
        const std::string& troppo = c.vive[0].size() > 10 ? c.vive[0] : c.eliminate[0];
        EXPECT_NE(testo.find("'" + troppo + "'"), std::string::npos) << testo;
    }
}

TEST_F(ListaRecordTest, LoadsFindsDeletesAndSavesBothFiles) {
    scriviArchivio("Voci.itsl",
                   "<Voci><voce><Id>2</Id><nome>a</nome></voce>"
                   "<voce><Id>5</Id><nome>scartata</nome></voce>"
                   "<voce><Id>3</Id><nome>b</nome></voce><altro/></Voci>");
    ListaVoci lista(&core, conEliminate());
    // The deleted file was missing: it is made, empty.
    EXPECT_TRUE(prova::esiste(archivio() + "/VociEliminate.itsl"));
    ASSERT_EQ(lista.voci.size(), 2u);
    EXPECT_EQ(lista.elenco.trovaPerId("3"), lista.voci[1]);
    EXPECT_EQ(lista.elenco.trovaPerId("03"), nullptr);
    EXPECT_EQ(lista.elenco.posizioneDiId("2"), 0);
    EXPECT_EQ(lista.elenco.posizioneDi(lista.voci[1]), 1);
    EXPECT_EQ(lista.elenco.vivo(2), nullptr);
    EXPECT_EQ(lista.elenco.vivo(-1), nullptr);

    lista.elenco.spostaInEliminati(0);
    ASSERT_EQ(lista.vociEliminate.size(), 1u);
    EXPECT_EQ(lista.vociEliminate[0]->id, "2");
    EXPECT_EQ(lista.elenco.trovaPerId("2"), nullptr);
    // The skipped record's number is not known any more; deleted ones count.
    EXPECT_EQ(lista.elenco.prossimoId(), "4");

    ASSERT_TRUE(lista.salva());
    EXPECT_TRUE(lista.voci[0]->confermata);
    EXPECT_TRUE(lista.vociEliminate[0]->confermata);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("gas_salvati_CORRETTO"));
    EXPECT_EQ(prova::leggiFile(archivio() + "/VociEliminate.itsl"),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
              "<VociEliminate>\r\n\t<voce>\r\n\t\t<Id>2</Id>\r\n\t\t<nome>a</nome>\r\n"
              "\t</voce>\r\n</VociEliminate>\r\n");

    ListaVoci riletta(&core, conEliminate());
    ASSERT_EQ(riletta.voci.size(), 1u);
    ASSERT_EQ(riletta.vociEliminate.size(), 1u);
    EXPECT_EQ(riletta.voci[0]->nome, "b");
}

// A save is all or nothing: a write failing at any step (a full disk, a
// file that cannot be replaced), or an attachment that cannot be filed,
// leaves both files byte for byte as they were, and the error names what
// failed.
TEST_F(ListaRecordTest, ASaveThatFailsAnywhereLeavesBothFilesAsTheyWere) {
    {
        ListaVoci lista(&core, conEliminate());
        for (int i = 0; i < 3; ++i) lista.nuova();
        ASSERT_TRUE(lista.salva());
    }
    const std::string vivi = archivio() + "/Voci.itsl";
    const std::string eliminati = archivio() + "/VociEliminate.itsl";
    const std::string viviPrima = prova::leggiFile(vivi);
    const std::string eliminatiPrima = prova::leggiFile(eliminati);
    const auto cambiata = [&](ListaVoci& lista) {
        lista.elenco.spostaInEliminati(0);
        lista.voci[0]->nome = "cambiata";
    };
    const auto comePrima = [&] {
        EXPECT_EQ(prova::leggiFile(vivi), viviPrima);
        EXPECT_EQ(prova::leggiFile(eliminati), eliminatiPrima);
        EXPECT_FALSE(prova::esiste(archivio() + "/" + listaRecord::nomeDiario));
    };

    std::unique_ptr<ListaVoci> provata;
    const int falliti = prova::scritturaFallitaAOgniChiamata(
        [&] { return provata->salva(); },
        [&] {
            comePrima();
            EXPECT_FALSE(provata->voci[0]->confermata);
            EXPECT_FALSE(provata->vociEliminate[0]->confermata);
            ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
            EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
            const std::string testo = messaggi.getTesto(0);
            EXPECT_TRUE(testo == traduci("SALVA_GAS_FALLITO") + "\nVoci.itsl" ||
                        testo == traduci("SALVA_GAS_FALLITO") + "\nVociEliminate.itsl")
                << testo;
        },
        [&] {
            provata = std::make_unique<ListaVoci>(&core, conEliminate());
            cambiata(*provata);
            messaggi.svuota();
        });
    EXPECT_GE(falliti, 4);
    // Nothing is left for the next start to put back.
    EXPECT_FALSE(prova::esiste(archivio() + "/" + listaRecord::nomeDiario));
    provata.reset();
    prova::scriviFile(vivi, viviPrima);

    // The deleted file replaced by a folder: no write fails on purpose.
    std::remove(eliminati.c_str());
    mkdir(eliminati.c_str(), 0755);
    {
        ListaVoci lista(&core, conEliminate());
        cambiata(lista);
        messaggi.svuota();
        EXPECT_FALSE(lista.salva());
        EXPECT_EQ(prova::leggiFile(vivi), viviPrima);
        // The refusal says what stands there, then the list what it did not write.
        ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
        EXPECT_EQ(messaggi.getTesto(0), "Il file " + eliminati + " " + traduci("FILE_NON_LEGGIBILE") + " (" +
                                            traduci("MOTIVO_CARTELLA") + "): " +
                                            traduci("MODIFICHE_NON_SALVATE_FILE_INTATTO"));
        EXPECT_EQ(messaggi.getTesto(1), traduci("SALVA_GAS_FALLITO") + "\nVociEliminate.itsl");
    }
    rmdir(eliminati.c_str());
    prova::scriviFile(eliminati, eliminatiPrima);

    // An attachment that cannot be filed puts both files back too.
    ListaVoci lista(&core, conEliminate());
    cambiata(lista);
    lista.nonArchiviata = "cambiata";
    messaggi.svuota();
    EXPECT_FALSE(lista.salva());
    comePrima();
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("ALLEGATI_NON_ARCHIVIATI") + "\n/tmp/cambiata.pdf");
}

// A damaged file replaced by a save that was then put back is damaged
// again: the next save keeps it aside once more before replacing it.
TEST_F(ListaRecordTest, ADamagedFilePutBackIsKeptAsideAtTheNextSave) {
    const std::string vivi = archivio() + "/Voci.itsl";
    scriviArchivio("Voci.itsl", "<Voci><voce><Id>3</Id>");
    const std::string danneggiato = prova::leggiFile(vivi);
    ListaVoci lista(&core, conEliminate());
    lista.nuova();
    std::remove((archivio() + "/VociEliminate.itsl").c_str());
    mkdir((archivio() + "/VociEliminate.itsl").c_str(), 0755);
    EXPECT_FALSE(lista.salva());
    EXPECT_EQ(prova::leggiFile(vivi), danneggiato);
    EXPECT_FALSE(prova::esiste(vivi + ".danneggiato"));

    rmdir((archivio() + "/VociEliminate.itsl").c_str());
    EXPECT_TRUE(lista.salva());
    EXPECT_EQ(prova::leggiFile(vivi + ".danneggiato"), danneggiato);
}

// A register without a file of deleted records keeps the largest number it
// gave on its root, so a number deleted with its record is not given again.
TEST_F(ListaRecordTest, WithoutDeletedFileTheLargestNumberGivenIsKeptOnTheRoot) {
    {
        ListaVoci lista(&core, conUltimoId());
        EXPECT_FALSE(prova::esiste(archivio() + "/VociEliminate.itsl"));
        for (int i = 0; i < 3; ++i) lista.nuova();
        // A record made and dropped before the save still counts.
        lista.nuova();
        delete lista.voci.back();
        lista.voci.pop_back();
        delete lista.voci.front();
        lista.voci.erase(lista.voci.begin());
        ASSERT_TRUE(lista.salva());
    }
    EXPECT_NE(prova::leggiFile(archivio() + "/Voci.itsl").find("<Voci ultimoId=\"3\">"),
              std::string::npos);
    ListaVoci lista(&core, conUltimoId());
    EXPECT_EQ(lista.voci.size(), 2u);
    EXPECT_EQ(lista.elenco.prossimoId(), "4");
    // Further sources, such as the names of folders left behind, count too.
    EXPECT_EQ(lista.elenco.prossimoId({"12_vecchia", "x"}), "13");
    Voce* nuova = lista.nuova({"12_vecchia"});
    ASSERT_NE(nuova, nullptr);
    EXPECT_EQ(nuova->id, "13");
    EXPECT_EQ(lista.nuova({"9223372036854775807"}), nullptr);
    EXPECT_NE(testiMessaggi().back().find("cartella Commesse: '9223372036854775807'"),
              std::string::npos);

    // A hand-edited attribute beyond any number refuses new records too.
    scriviArchivio("Voci.itsl", "<Voci ultimoId=\"99999999999999999999\"/>");
    ListaVoci modificata(&core, conUltimoId());
    EXPECT_EQ(modificata.elenco.prossimoId(), "");
    EXPECT_EQ(modificata.nuova(), nullptr);
    EXPECT_NE(testiMessaggi().back().find("Voci.itsl: '99999999999999999999'"), std::string::npos);
}

}  // namespace
