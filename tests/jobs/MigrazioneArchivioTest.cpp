// The conversion of an archive of the older layout (one file of jobs per
// year, with the marks, positions and joints of the year in files beside
// it) into one folder per job, at the rebuild of the job list.

#include "jobs/ConCommessa.h"
#include "support/NomiNonValidi.h"

#include "core/gestoreMessaggi.h"
#include "jobs/ListaCommessa.h"
#include "platform/os/Codifica.h"
#include "platform/os/Guasti.h"
#include "quality/ListaNC.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace fs = std::filesystem;

namespace {

using Testi = std::vector<std::string>;

const char* const fileVecchi[] = {"Commesse.xml",    "Marche.xml",      "Posizioni.xml",
                                  "ZRelComComp.xml", "ZRelCompMat.xml", "ZRelCompSald.xml"};

class MigrazioneArchivioTest : public prova::ConCommessa {
protected:
    void SetUp() override {
        ConCommessa::SetUp();
        // The fixture's open job is not one of the archive's.
        commessa.reset();
        fs::remove_all(cartellaReport->percorsoCartella + "/2014_3");
        lista = std::make_unique<ListaCommessa>(&core);
        core.listaCommessa = lista.get();
    }
    void TearDown() override {
        core.listaCommessa = nullptr;
        ConCommessa::TearDown();
    }

    // The bodies of a year's files of the older layout, each inside its root.
    struct FileAnnuali {
        std::string commesse, marche, relMarche, posizioni, relPosizioni, giunti, relGiunti, relSald;
    };
    void scriviAnno(const std::string& anno, const FileAnnuali& f) {
        scriviArchivio(anno + "/Commesse.xml", "<Commesse>" + f.commesse + "</Commesse>");
        scriviArchivio(anno + "/Marche.xml", "<Marche>" + f.marche + "</Marche>");
        scriviArchivio(anno + "/ZRelComComp.xml", "<Relazioni>" + f.relMarche + "</Relazioni>");
        scriviArchivio(anno + "/Posizioni.xml", "<Posizioni>" + f.posizioni + "</Posizioni>");
        scriviArchivio(anno + "/ZRelCompMat.xml", "<Relazioni>" + f.relPosizioni + "</Relazioni>");
        scriviArchivio(anno + "/Giunti.xml", "<Giunti>" + f.giunti + "</Giunti>");
        scriviArchivio(anno + "/ZRelCompSald.xml", "<Relazioni>" + f.relGiunti + "</Relazioni>");
        scriviArchivio(anno + "/ZRelSaldMat.xml", "<Relazioni>" + f.relSald + "</Relazioni>");
    }

    // A year of the older layout: its jobs (each "<commessa>...</commessa>")
    // and one mark per job with one position and one welded joint, the mark
    // of job i being <year>_<50+i>.
    void annoVecchio(const std::string& anno, const Testi& commesse, const Testi& idCommesse) {
        FileAnnuali f;
        for (const std::string& c : commesse) f.commesse += c;
        for (std::size_t i = 0; i < idCommesse.size(); ++i) {
            const std::string n = std::to_string(50 + i);
            const std::string marca = anno + "_" + n;
            f.marche += "<marca><Id>" + marca + "</Id><nome>Marca " + idCommesse[i] + "</nome></marca>";
            f.relMarche += "<relazione><commessa>" + idCommesse[i] + "</commessa><marca>" + marca +
                           "</marca></relazione>";
            f.posizioni += "<posizione><Id>" + anno + "_7" + n + "</Id><nome>Ala</nome></posizione>";
            f.relPosizioni += "<relazione><marca>" + marca + "</marca><posizione>" + anno + "_7" + n +
                              "</posizione></relazione>";
            f.giunti += "<giunto><Id>" + anno + "_9" + n + "</Id><nome>Cordone</nome><data>03/04/" + anno +
                        "</data></giunto>";
            f.relGiunti += "<relazione><marca>" + marca + "</marca><giunto>" + anno + "_9" + n +
                           "</giunto></relazione>";
            f.relSald += "<relazione><giunto>" + anno + "_9" + n + "</giunto><posizione>" + anno + "_7" + n +
                         "</posizione></relazione>";
        }
        scriviAnno(anno, f);
    }
    static std::string commessaVecchia(const std::string& id, const std::string& nome,
                                       const std::string& inizio) {
        return "<commessa><Id>" + id + "</Id><nome>" + nome + "</nome><dataInizio>" + inizio +
               "</dataInizio><statoCommessa>1</statoCommessa></commessa>";
    }

    std::set<std::string> nomi(const std::string& cartella) const {
        std::set<std::string> n;
        if (!fs::exists(archivio() + "/" + cartella)) return n;
        for (const auto& v : fs::directory_iterator(archivio() + "/" + cartella))
            n.insert(v.path().filename().string());
        return n;
    }
    Testi idsDi(const ListaCommessa& l, const std::string& anno) const {
        const int y = l.trovaAnno(anno);
        return y < 0 ? Testi() : l.idCommesse[static_cast<std::size_t>(y)];
    }
    bool haErrore(const std::string& chiave) const {
        for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
            if (messaggi.getTesto(i).find(traduci(chiave)) == 0 && messaggi.getTipo(i) == gestoreMessaggi::ERRORE)
                return true;
        return false;
    }

    // The files with a conversion's whole list, beside the archive.
    Testi fileElenco() const {
        Testi trovati;
        for (const auto& v : fs::directory_iterator(dati()))
            if (v.path().filename().string().rfind("ConversioneArchivio_", 0) == 0) trovati.push_back(v.path().string());
        std::sort(trovati.begin(), trovati.end());
        return trovati;
    }

    std::unique_ptr<ListaCommessa> lista;
};

TEST_F(MigrazioneArchivioTest, OgniCommessaDelFileAnnualeHaLaSuaCartella) {
    // An element without an Id is no job; it shifts nothing.
    annoVecchio("2013",
                {"<commessa><nome>Senza Id</nome></commessa>",
                 commessaVecchia("2013_1", "Tettoia", "10/03/2013"),
                 commessaVecchia("2012_4", "Soppalco", "05/05/2013")},
                {"2013_1", "2012_4"});
    scriviArchivio("2013/ZRelNCComm.xml",
                   "<Relazioni><relazione><commessa>2012_4</commessa><nc>2013_9</nc></relazione></Relazioni>");
    creaCartelle(archivio() + "/2014/2014_1");
    scriviArchivio("2014/2014_1/Commessa.xml",
                   "<Commessa><Id>2014_1</Id><nome>Recente</nome><statoCommessa>0</statoCommessa></Commessa>");
    scriviArchivio("2014/Giunti.xml", "<Giunti/>");
    scriviArchivio("2014/ZRelSaldMat.xml", "<Relazioni/>");
    scriviArchivio("docs/Giunti.xml", "<Giunti/>");
    lista->carica();

    // The job whose Id is not of its year takes the next number of it.
    EXPECT_EQ(idsDi(*lista, "2013"), (Testi{"2013_1", "2013_2"}));
    EXPECT_EQ(lista->nomiCommesse[0], (Testi{"Tettoia", "Soppalco"}));
    EXPECT_EQ(idsDi(*lista, "2014"), Testi{"2014_1"});
    EXPECT_EQ(lista->trovaAnno("docs"), -1);
    // The yearly files are set aside; the joints' ones of every year too,
    // by the rebuild that follows the conversion.
    for (const char* f : fileVecchi) {
        EXPECT_FALSE(prova::esiste(archivio() + "/2013/" + f)) << f;
        const std::string nome = f;
        EXPECT_TRUE(prova::esiste(archivio() + "/2013/" + nome.substr(0, nome.size() - 4) + "_deleted.xml"))
            << f;
    }
    for (const char* a : {"2013", "2014", "docs"}) {
        EXPECT_TRUE(prova::esiste(archivio() + "/" + a + "/Giunti_deleted.xml")) << a;
        EXPECT_FALSE(prova::esiste(archivio() + "/" + a + "/Giunti.xml")) << a;
    }
    EXPECT_TRUE(prova::esiste(archivio() + "/2013/ZRelSaldMat_deleted.xml"));
    // The links of the renumbered job follow it.
    const std::string legami = prova::leggiFile(archivio() + "/2013/ZRelNCComm.xml");
    EXPECT_NE(legami.find("<commessa>2013_2</commessa>"), std::string::npos) << legami;
    EXPECT_EQ(legami.find("2012_4"), std::string::npos) << legami;
    EXPECT_FALSE(haErrore("ARCHIVIO_NON_CONVERTITO"));

    // Each job holds its own mark, position and joint, now in its folder.
    const auto tettoia = lista->caricaCommessa(0, 0);
    ASSERT_TRUE(tettoia != nullptr);
    ASSERT_EQ(tettoia->numeroMarche(), 1);
    EXPECT_EQ(tettoia->marche->elemento(0)->getNome(), "Marca 2013_1");
    EXPECT_EQ(tettoia->numeroPosizioni(), 1);
    EXPECT_EQ(tettoia->numeroGiunti(), 1);
    EXPECT_EQ(tettoia->getStato(), 1);
    const auto soppalco = lista->caricaCommessa(0, 1);
    ASSERT_TRUE(soppalco != nullptr);
    EXPECT_EQ(soppalco->getId(), "2013_2");
    ASSERT_EQ(soppalco->numeroMarche(), 1);
    EXPECT_EQ(soppalco->marche->elemento(0)->getNome(), "Marca 2012_4");

    // A later start finds the current layout: nothing is converted again.
    ListaCommessa dopo(&core);
    dopo.carica();
    EXPECT_EQ(idsDi(dopo, "2013"), (Testi{"2013_1", "2013_2"}));
    EXPECT_EQ(nomi("2013").count("2013_3"), 0u);
}

// A year's conversion flushes each file and folder it made or changed once,
// all the jobs' together: the saves, each of which writes a job's marks
// then renames them into place, leave their flushes to the end of the
// year's saves, which the year's record guards, so that no job's file is
// flushed before the last job is written. Only the year's folder is flushed
// at each of the steps that must reach the disk one after the other: the
// record before the first save, the saves before the jobs' file is set
// aside, that before the other yearly files, those before the record goes;
// and once more by the rebuild that follows, which sets aside the joints'
// files.
TEST_F(MigrazioneArchivioTest, UnaConversioneScriveSuDiscoOgniCartellaUnaVoltaETutteInsieme) {
    annoVecchio("2013",
                {commessaVecchia("2013_1", "Tettoia", "10/03/2013"), commessaVecchia("2013_2", "Soppalco", "05/05/2013"),
                 commessaVecchia("2013_3", "Scala", "07/07/2013")},
                {"2013_1", "2013_2", "2013_3"});
    const std::string anno = fs::canonical(archivio() + "/2013").string();
    const auto diUnaCommessa = [&](const std::string& percorso) { return percorso.rfind(anno + "/2013_", 0) == 0; };
    // Before each flush (on whichever thread asks for it): whether the last
    // job was written yet, and whether a job's file was flushed already.
    std::mutex mutex;
    bool primaDellUltima = false;
    std::function<void()> osserva = [&] {
        const bool ultima = fs::exists(archivio() + "/2013/2013_3/Marche");
        const std::vector<std::string> fatti = os::guasti::sincronizzatiUnoAUno();
        {
            std::lock_guard<std::mutex> guardia(mutex);
            if (!ultima && std::any_of(fatti.begin(), fatti.end(), diUnaCommessa)) primaDellUltima = true;
        }
        os::guasti::agisciAllaSincronizzazione(1, osserva);
    };
    os::guasti::contaSincronizzazioni(true);
    os::guasti::agisciAllaSincronizzazione(1, osserva);
    lista->carica();
    os::guasti::agisciAllaSincronizzazione(0, nullptr);
    const std::vector<std::string> fatti = os::guasti::sincronizzatiUnoAUno();
    os::guasti::contaSincronizzazioni(false);
    ASSERT_EQ(idsDi(*lista, "2013"), (Testi{"2013_1", "2013_2", "2013_3"}));
    EXPECT_FALSE(primaDellUltima);

    std::map<std::string, int> volte;
    for (const std::string& f : fatti) ++volte[f];
    int delleCommesse = 0;
    for (const auto& [percorso, n] : volte) {
        if (percorso != anno) {
            EXPECT_EQ(n, 1) << percorso;
        }
        if (diUnaCommessa(percorso)) ++delleCommesse;
    }
    EXPECT_EQ(volte[anno], 6);
    // Each job's folder and file, its marks folder, and its mark's folder,
    // file, file of positions, joints' folder and file.
    EXPECT_GE(delleCommesse, 3 * 8);
}

// A year of twenty jobs converted at the start is told once: no message for
// each job's save, but one summary, which waits for the main window (the
// start shows the queue before the window has its menu). It says how many
// jobs of which year were converted; the joints that lack the same thing
// are one line, counted, with the first names; every other warning comes
// once, with the jobs it concerns: five jobs linked to the same
// non-conformity, which the register cannot read, and one with a link of
// its own, then four more such, each with a link of its own, and three
// more counted. The whole list is in the file the summary names.
TEST_F(MigrazioneArchivioTest, UnAnnoDiVentiCommesseHaUnSoloRiepilogoDopoLaFinestra) {
    Testi commesse, ids;
    for (int i = 1; i <= 20; ++i) {
        ids.push_back("2012_" + std::to_string(i));
        commesse.push_back(commessaVecchia(ids.back(), "Commessa " + std::to_string(i), "10/03/2012"));
    }
    annoVecchio("2012", commesse, ids);
    std::string legami;
    for (int i = 1; i <= 5; ++i)
        legami += "<relazione><commessa>2012_" + std::to_string(i) + "</commessa><nc>2012_90</nc></relazione>";
    legami += "<relazione><commessa>2012_7</commessa><nc>2012_91</nc></relazione>";
    for (int i = 10; i <= 16; ++i)
        legami += "<relazione><commessa>2012_" + std::to_string(i) + "</commessa><nc>2012_1" + std::to_string(i) +
                  "</nc></relazione>";
    scriviArchivio("2012/ZRelNCComm.xml", "<Relazioni>" + legami + "</Relazioni>");
    scriviArchivio("2012/NC.xml", "<NC><nc><Id>2012_80</Id></nc></NC>");
    ListaNC registro(&core);
    core.listaNC = &registro;
    messaggi.svuota();
    lista->carica();
    core.listaNC = nullptr;

    const Testi elencate = idsDi(*lista, "2012");
    EXPECT_EQ(std::set<std::string>(elencate.begin(), elencate.end()), std::set<std::string>(ids.begin(), ids.end()));
    EXPECT_FALSE(prova::esiste(archivio() + "/2012/Commesse.xml"));
    // Nothing before the main window is up, and emptying the queue drops
    // nothing of what waits for it.
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u) << messaggi.getTesto(0);
    messaggi.svuota();
    messaggi.finestraPronta();
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    const Testi elenchi = fileElenco();
    ASSERT_EQ(elenchi.size(), 1u);
    const auto giunti = [&](const char* chiave) {
        return "\n- 20 " + traduci(chiave) + ": Cordone_Marca 2012_1, Cordone_Marca 2012_2, Cordone_Marca 2012_3 " +
               traduci("CONVERSIONE_E_ALTRI") + " 17";
    };
    const std::string nonLetta = traduci("NC_COLLEGATA_NON_LETTA");
    std::string proprie;
    for (int i = 10; i <= 13; ++i)
        proprie += "\n- " + nonLetta + " 2012_1" + std::to_string(i) + " (" + traduci("CONVERSIONE_COMMESSA") +
                   " 2012_" + std::to_string(i) + ")";
    EXPECT_EQ(messaggi.getTesto(0),
              traduci("CONVERSIONE_RIEPILOGO") + "\n- 2012: 20 " + traduci("CONVERSIONE_COMMESSE_CONVERTITE") + "\n" +
                  traduci("CONVERSIONE_AVVISI") + giunti("CONVERSIONE_GIUNTI_SENZA_POSIZIONI") +
                  giunti("CONVERSIONE_GIUNTI_SENZA_WPS") + "\n- " + nonLetta + " 2012_90 (" +
                  traduci("CONVERSIONE_COMMESSE") + " 2012_1, 2012_2, 2012_3, 2012_4, 2012_5)\n- " + nonLetta +
                  " 2012_91 (" + traduci("CONVERSIONE_COMMESSA") + " 2012_7)" + proprie + "\n- 3 " +
                  traduci("CONVERSIONE_ALTRI_AVVISI") + "\n\n" + traduci("CONVERSIONE_ELENCO") + "\n" + elenchi[0]);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
    EXPECT_EQ(messaggi.getTitolo(0), traduci("ATTENZIONE"));
    // The file names every joint with its job.
    const std::string elenco = prova::leggiFile(elenchi[0]);
    for (int i = 1; i <= 20; ++i) {
        const std::string riga = "- " + traduci("CONVERSIONE_COMMESSA") + " 2012_" + std::to_string(i) +
                                 ": Cordone_Marca 2012_" + std::to_string(i) + "\n";
        std::size_t volte = 0;
        for (std::size_t da = elenco.find(riga); da != std::string::npos; da = elenco.find(riga, da + 1)) ++volte;
        EXPECT_EQ(volte, 2u) << riga;
    }
    for (int i = 10; i <= 16; ++i)
        EXPECT_NE(elenco.find(codifica::daWindows1252(nonLetta) + " 2012_1" + std::to_string(i) + " (" +
                              traduci("CONVERSIONE_COMMESSA") + " 2012_" + std::to_string(i) + ")\n"),
                  std::string::npos)
            << i;

    // Once the window is up, a summary is queued at once.
    annoVecchio("2011", {commessaVecchia("2011_1", "Sola", "10/03/2011")}, {"2011_1"});
    messaggi.svuota();
    ListaCommessa dopo(&core);
    dopo.carica();
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0).rfind(traduci("CONVERSIONE_RIEPILOGO") + "\n- 2011: 1 " +
                                             traduci("CONVERSIONE_COMMESSE_CONVERTITE_SINGOLARE") + "\n",
                                         0),
              0u)
        << messaggi.getTesto(0);
    // Its own list, beside the first one.
    EXPECT_EQ(fileElenco().size(), 2u);
}

// What the saves of a conversion find lacking in the records, grouped by
// kind: one line each, with the count (grouped by thousands), the first
// three names and how many others (all four named when there are four),
// whatever the jobs and marks they lie in; the whole list, every record
// with its job, in the file the summary names. Joints without both
// positions and without a WPS, joints whose WPS no qualified welder covers
// (nobody is employed), positions no joint joins.
TEST_F(MigrazioneArchivioTest, GliAvvisiRipetutiSonoRaggruppatiPerTipoConConteggioENomi) {
    const std::string wps = nuovaWps("7")->getId();
    struct GiuntoVecchio {
        std::string nome;
        int posizioni;  // of its mark's first two
        bool conWps;
    };
    struct MarcaVecchia {
        std::string commessa, nome;
        std::vector<std::string> posizioni;
        std::vector<GiuntoVecchio> giunti;
    };
    std::vector<MarcaVecchia> marche = {
        {"2012_1", "M1", {"P1", "P2"}, {{"A1", 2, false}}},
        {"2012_2", "M2", {"P1", "P2"}, {}},
        {"2012_3", "M3", {"P1", "P2", "Q1", "Q2", "Q3"}, {}},
    };
    for (int i = 1; i <= 4; ++i) marche[0].giunti.push_back({"C" + std::to_string(i), i % 2, true});
    for (int i = 1; i <= 1200; ++i) marche[i <= 600 ? 1 : 2].giunti.push_back({"B" + std::to_string(i), 2, true});

    FileAnnuali f;
    f.commesse = commessaVecchia("2012_1", "Uno", "10/03/2012") + commessaVecchia("2012_2", "Due", "11/03/2012") +
                 commessaVecchia("2012_3", "Tre", "12/03/2012");
    int numero = 0;
    for (const MarcaVecchia& m : marche) {
        const std::string idMarca = "2012_5" + std::to_string(++numero);
        f.marche += "<marca><Id>" + idMarca + "</Id><nome>" + m.nome + "</nome></marca>";
        f.relMarche += "<relazione><commessa>" + m.commessa + "</commessa><marca>" + idMarca + "</marca></relazione>";
        std::vector<std::string> idPosizioni;
        for (const std::string& p : m.posizioni) {
            idPosizioni.push_back("2012_7" + std::to_string(1000 + ++numero));
            f.posizioni += "<posizione><Id>" + idPosizioni.back() + "</Id><nome>" + p + "</nome></posizione>";
            f.relPosizioni += "<relazione><marca>" + idMarca + "</marca><posizione>" + idPosizioni.back() +
                              "</posizione></relazione>";
        }
        for (const GiuntoVecchio& g : m.giunti) {
            const std::string id = "2012_9" + std::to_string(10000 + ++numero);
            f.giunti += "<giunto><Id>" + id + "</Id><nome>" + g.nome + "</nome><data>03/04/2012</data>" +
                        (g.conWps ? "<wpsUsata>" + wps + "</wpsUsata>" : std::string()) + "</giunto>";
            f.relGiunti += "<relazione><marca>" + idMarca + "</marca><giunto>" + id + "</giunto></relazione>";
            for (int k = 0; k < g.posizioni; ++k)
                f.relSald += "<relazione><giunto>" + id + "</giunto><posizione>" +
                             idPosizioni[static_cast<std::size_t>(k)] + "</posizione></relazione>";
        }
    }
    scriviAnno("2012", f);
    messaggi.svuota();
    lista->carica();
    messaggi.finestraPronta();
    ASSERT_FALSE(haErrore("ARCHIVIO_NON_CONVERTITO"));
    ASSERT_EQ(idsDi(*lista, "2012"), (Testi{"2012_1", "2012_2", "2012_3"}));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    const std::string riepilogo = messaggi.getTesto(0);
    const Testi elenchi = fileElenco();
    ASSERT_EQ(elenchi.size(), 1u);
    const std::string elenco = prova::leggiFile(elenchi[0]);

    using Nominati = std::vector<std::pair<std::string, std::string>>;  // job, record
    const auto giuntiDove = [&](const std::function<bool(const GiuntoVecchio&)>& manca) {
        Nominati n;
        for (const MarcaVecchia& m : marche)
            for (const GiuntoVecchio& g : m.giunti)
                if (manca(g)) n.emplace_back(m.commessa, g.nome + "_" + m.nome);
        return n;
    };
    struct Riga {
        const char* chiave;
        Nominati nominati;
        std::string nelRiepilogo;  // after the count and the text
    };
    const std::string altri = traduci("CONVERSIONE_E_ALTRI");
    const Riga righe[] = {
        {"CONVERSIONE_GIUNTI_SENZA_POSIZIONI", giuntiDove([](const GiuntoVecchio& g) { return g.posizioni < 2; }),
         ": C1_M1, C2_M1, C3_M1, C4_M1"},
        {"CONVERSIONE_GIUNTI_SENZA_WPS", giuntiDove([](const GiuntoVecchio& g) { return !g.conWps; }), ": A1_M1"},
        {"CONVERSIONE_GIUNTI_SENZA_SALDATORI", giuntiDove([](const GiuntoVecchio& g) { return g.conWps; }),
         ": C1_M1, C2_M1, C3_M1 " + altri + " 1.201"},
        {"CONVERSIONE_POSIZIONI_NON_SALDATE", {{"2012_3", "Q1_M3"}, {"2012_3", "Q2_M3"}, {"2012_3", "Q3_M3"}},
         ": Q1_M3, Q2_M3, Q3_M3"},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.chiave);
        const long long n = static_cast<long long>(r.nominati.size());
        const std::string conteggio =
            (n == 1204 ? std::string("1.204") : std::to_string(n)) + " " +
            traduci(n == 1 ? std::string(r.chiave) + "_SINGOLARE" : std::string(r.chiave));
        EXPECT_NE(riepilogo.find("\n- " + conteggio + r.nelRiepilogo + "\n"), std::string::npos) << riepilogo;
        // The file: the count, then every record with its job, in order.
        std::string attese = "\n" + conteggio + ":\n";
        for (const auto& [commessa, nome] : r.nominati)
            attese += "- " + traduci("CONVERSIONE_COMMESSA") + " " + commessa + ": " + nome + "\n";
        EXPECT_NE(elenco.find(attese), std::string::npos) << elenco.substr(0, 2000);
    }
    EXPECT_EQ(righe[2].nominati.size(), 1204u);
    // A few lines, whatever the number of records.
    EXPECT_LE(std::count(riepilogo.begin(), riepilogo.end(), '\n'), 12) << riepilogo;
}

// The Ids of the yearly file become folder names at the conversion: one that
// cannot is a job numbered anew in its year, like one of another year.
TEST_F(MigrazioneArchivioTest, UnIdCheNonPuoEssereUnaCartellaPrendeUnNumeroNuovo) {
    Testi commesse, ids, nomiAttesi;
    std::vector<prova::NomeNonValido> casi = prova::nomiNonValidi();
    casi.push_back({"2013_1/../..", "anno e poi fuori"});
    for (const prova::NomeNonValido& c : casi) {
        // An XML text ends at a NUL; an empty Id is no job (above).
        if (c.testo.empty() || c.testo.find('\0') != std::string::npos) continue;
        const std::string nome = "Commessa " + std::to_string(commesse.size());
        commesse.push_back(commessaVecchia(c.testo, nome, "10/03/2013"));
        ids.push_back(c.testo);
        nomiAttesi.push_back(nome);
    }
    annoVecchio("2013", commesse, ids);
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    lista->carica();

    EXPECT_FALSE(haErrore("ARCHIVIO_NON_CONVERTITO"));
    Testi attesi;
    for (std::size_t i = 1; i <= ids.size(); ++i) attesi.push_back("2013_" + std::to_string(i));
    EXPECT_EQ(idsDi(*lista, "2013"), attesi);
    EXPECT_EQ(lista->nomiCommesse[0], nomiAttesi);
    for (const std::string& nome : nomi("2013"))
        EXPECT_TRUE(eIdCommessa(nome) || nome.find(".xml") != std::string::npos) << nome;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto letta = lista->caricaCommessa(0, static_cast<int>(i));
        ASSERT_TRUE(letta != nullptr) << i;
        ASSERT_EQ(letta->numeroMarche(), 1);
        EXPECT_EQ(letta->marche->elemento(0)->getNome(), "Marca " + ids[i]);
    }
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);
}

TEST_F(MigrazioneArchivioTest, UnAnnoNonConvertitoRiprendeSenzaConvertireDueVolte) {
    annoVecchio("2013",
                {commessaVecchia("2013_1", "Uno", "10/03/2013"), commessaVecchia("2011_9", "Due", "11/03/2013"),
                 commessaVecchia("2013_3", "Tre", "12/03/2013"), commessaVecchia("2013_4", "Quattro", "")},
                {"2013_1", "2011_9", "2013_3", "2013_4"});
    annoVecchio("2014", {commessaVecchia("2014_2", "Altro anno", "01/02/2014")}, {"2014_2"});
    // The third job's folder cannot be made: a file stands in its place.
    prova::scriviFile(archivio() + "/2013/2013_3", "ostacolo");
    messaggi.svuota();
    lista->carica();

    // The year that failed is taken back whole: listed without jobs, it
    // keeps its files and none of its jobs' folders, nor the record of its
    // conversion; the other year is converted; the rebuild ends.
    EXPECT_EQ(idsDi(*lista, "2013"), Testi{});
    EXPECT_EQ(idsDi(*lista, "2014"), Testi{"2014_2"});
    EXPECT_TRUE(prova::esiste(archivio() + "/2013/Commesse.xml"));
    EXPECT_TRUE(prova::esiste(archivio() + "/2013/Giunti.xml"));
    EXPECT_FALSE(prova::esiste(archivio() + "/2014/Commesse.xml"));
    EXPECT_TRUE(haErrore("ARCHIVIO_NON_CONVERTITO"));
    const std::set<std::string> vecchi = {"Commesse.xml",    "Marche.xml",      "Posizioni.xml", "ZRelComComp.xml",
                                          "ZRelCompMat.xml", "ZRelCompSald.xml", "Giunti.xml",    "ZRelSaldMat.xml"};
    std::set<std::string> rimasti = vecchi;
    rimasti.insert("2013_3");
    EXPECT_EQ(nomi("2013"), rimasti);
    EXPECT_EQ(nomi("2014").count(ListaCommessa::fileConversioneInCorso), 0u);
    // One conversion per start, whatever it left.
    lista->carica();
    EXPECT_EQ(nomi("2013"), rimasti);

    // The next start, the obstacle gone: the jobs left are converted, none
    // twice.
    fs::remove(archivio() + "/2013/2013_3");
    ListaCommessa dopo(&core);
    dopo.carica();
    EXPECT_EQ(idsDi(dopo, "2013"), (Testi{"2013_1", "2013_2", "2013_3", "2013_4"}));
    EXPECT_EQ(dopo.nomiCommesse[static_cast<std::size_t>(dopo.trovaAnno("2013"))],
              (Testi{"Uno", "Due", "Tre", "Quattro"}));
    EXPECT_EQ(idsDi(dopo, "2014"), Testi{"2014_2"});
    EXPECT_FALSE(prova::esiste(archivio() + "/2013/Commesse.xml"));
}

TEST_F(MigrazioneArchivioTest, UnFileAnnualeCheNonSiPuoMettereDaParteNonFaRicominciare) {
    annoVecchio("2015", {commessaVecchia("2015_1", "Uno", "10/03/2015")}, {"2015_1"});
    // The name the yearly file would be set aside under is a folder.
    creaCartelle(archivio() + "/2015/Commesse_deleted.xml");
    lista->carica();
    EXPECT_EQ(idsDi(*lista, "2015"), Testi{});
    EXPECT_TRUE(prova::esiste(archivio() + "/2015/Commesse.xml"));
    EXPECT_TRUE(haErrore("ARCHIVIO_NON_CONVERTITO"));
    // The year did not stand: its job went with it.
    EXPECT_EQ(nomi("2015").count("2015_1"), 0u);
    EXPECT_EQ(nomi("2015").count(ListaCommessa::fileConversioneInCorso), 0u);

    // Every start tries again, and converts nothing twice.
    ListaCommessa ancora(&core);
    ancora.carica();
    EXPECT_EQ(nomi("2015").count("2015_1"), 0u);
    EXPECT_EQ(nomi("2015").count("2015_2"), 0u);
    fs::remove_all(archivio() + "/2015/Commesse_deleted.xml");
    ListaCommessa dopo(&core);
    dopo.carica();
    EXPECT_EQ(idsDi(dopo, "2015"), Testi{"2015_1"});
    EXPECT_EQ(nomi("2015").count("2015_2"), 0u);
    EXPECT_FALSE(prova::esiste(archivio() + "/2015/Commesse.xml"));
}

// What a conversion cut short leaves, as the next start finds it: its
// record beside the yearly jobs' file (this version's, of the whole year,
// or an earlier version's, of the saves it had begun) takes the year back
// whole and converts it again, told in the summary; once the jobs' file
// went aside the year stood, and the start finishes it: the other yearly
// files go aside, the record goes, and the summary tells it. A record
// naming what no conversion does is refused, and nothing touched.
TEST_F(MigrazioneArchivioTest, UnaConversioneInterrottaVieneAnnullataERifattaOPortataATermine) {
    const std::string inCorso = ListaCommessa::fileConversioneInCorso;
    const auto piano = [](const std::string& vecchio, const std::string& nuovo, const char* sposta = "false",
                          const std::string& stato = "") {
        return "<commessa vecchioId=\"" + vecchio + "\"" + (stato.empty() ? "" : " stato=\"" + stato + "\"") +
               "><salvataggio vecchioId=\"" + vecchio + "\" nuovoId=\"" +
               nuovo + "\" spostaCartella=\"" + sposta +
               "\" cartellaNuova=\"true\" reportDa=\"\" reportA=\"\"/></commessa>";
    };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* nota;  // the summary's note on the cut conversion, "" for no summary
        Testi commesse;    // listed for 2013
        std::set<std::string> cartella;  // what the year folder holds after
    };
    const std::set<std::string> messiDaParte = {"Commesse_deleted.xml",    "Marche_deleted.xml",
                                                "Posizioni_deleted.xml",   "ZRelComComp_deleted.xml",
                                                "ZRelCompMat_deleted.xml", "ZRelCompSald_deleted.xml",
                                                "Giunti_deleted.xml",      "ZRelSaldMat_deleted.xml"};
    std::set<std::string> convertito = messiDaParte;
    convertito.insert({"2013_1", "2013_7", "NumeriCommesse.xml"});
    std::set<std::string> conRegistroPrecedente = convertito;
    conRegistroPrecedente.insert("CommesseConvertite.xml");
    std::set<std::string> vecchio;
    for (const char* f : fileVecchi) vecchio.insert(f);
    vecchio.insert({"Giunti.xml", "ZRelSaldMat.xml", inCorso});
    const auto anno = [&] {
        annoVecchio("2013", {commessaVecchia("2011_9", "Due", "11/03/2013"), commessaVecchia("2013_7", "Sette", "")},
                    {"2011_9", "2013_7"});
    };
    // This version's record of the year: both jobs' plans.
    const auto registroInCorso = [&] {
        scriviArchivio("2013/" + inCorso, "<ConversioneInCorso>" + piano("2011_9", "2013_1") +
                                              piano("2013_7", "2013_7") + "</ConversioneInCorso>");
    };
    const std::vector<Caso> casi = {
        {"an earlier version's record: a save that stood, one begun",
         [&] {
             anno();
             scriviArchivio("2013/CommesseConvertite.xml",
                            "<CommesseConvertite>" + piano("2011_9", "2013_1") + piano("2013_7", "2013_7") +
                                "</CommesseConvertite>");
             scriviArchivio("2013/2013_1/Commessa.xml", "<Commessa><Id>2013_1</Id><nome>Due</nome></Commessa>");
             creaCartelle(archivio() + "/2013/2013_7/Marche");
         },
         "CONVERSIONE_INTERROTTA_RIFATTA", {"2013_1", "2013_7"}, convertito},
        {"this version's record, the jobs' file still there",
         [&] {
             anno();
             registroInCorso();
             creaCartelle(archivio() + "/2013/2013_1/Marche.nuove/2013_50");
         },
         "CONVERSIONE_INTERROTTA_RIFATTA", {"2013_1", "2013_7"}, convertito},
        {"this version's record, the jobs' file set aside",
         [&] {
             // A conversion run whole, then brought back to where a cut
             // right after it stood leaves it.
             anno();
             ListaCommessa(&core).carica();
             fs::rename(archivio() + "/2013/Marche_deleted.xml", archivio() + "/2013/Marche.xml");
             registroInCorso();
             fs::remove(archivio() + "/2013/NumeriCommesse.xml");
         },
         "CONVERSIONE_INTERROTTA_CONCLUSA", {"2013_1", "2013_7"}, convertito},
        {"an earlier version's record, every save stood, the other yearly files set aside",
         [&] {
             anno();
             ListaCommessa(&core).carica();
             fs::rename(archivio() + "/2013/Commesse_deleted.xml", archivio() + "/2013/Commesse.xml");
             scriviArchivio("2013/CommesseConvertite.xml",
                            "<CommesseConvertite>" + piano("2011_9", "2013_1", "false", "fatta") +
                                piano("2013_7", "2013_7", "false", "fatta") + "</CommesseConvertite>");
         },
         "CONVERSIONE_INTERROTTA_CONCLUSA", {"2013_1", "2013_7"}, conRegistroPrecedente},
        {"a record that would move another job's folder",
         [&] {
             anno();
             scriviArchivio("2013/" + inCorso, "<ConversioneInCorso>" + piano("2013_7", "2013_7") +
                                                   piano("2011_9", "2013_1", "true") + "</ConversioneInCorso>");
         },
         "", {}, vecchio},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        fs::remove_all(archivio() + "/2013");
        for (const char* id : {"2013_1", "2013_7"}) fs::remove_all(cartellaReport->percorsoCartella + "/" + id);
        caso.prepara();
        messaggi.svuota();
        ListaCommessa l(&core);
        l.carica();
        EXPECT_EQ(idsDi(l, "2013"), caso.commesse);
        EXPECT_EQ(nomi("2013"), caso.cartella);
        EXPECT_EQ(haErrore("ARCHIVIO_NON_CONVERTITO"), std::string(caso.nota).empty());
        messaggi.finestraPronta();
        std::vector<std::string> riepiloghi;
        for (std::size_t i = 0; i < messaggi.numeroMessaggi(); ++i)
            if (messaggi.getTesto(i).rfind(traduci("CONVERSIONE_RIEPILOGO"), 0) == 0)
                riepiloghi.push_back(messaggi.getTesto(i));
        if (std::string(caso.nota).empty()) {
            EXPECT_EQ(riepiloghi, Testi{});
            continue;
        }
        ASSERT_EQ(riepiloghi.size(), 1u);
        EXPECT_EQ((riepiloghi[0] + "\n").rfind(traduci("CONVERSIONE_RIEPILOGO") + "\n- 2013: 2 " +
                                          traduci("CONVERSIONE_COMMESSE_CONVERTITE") + " (" + traduci(caso.nota) + ")\n",
                                      0),
                  0u)
            << riepiloghi[0];
        if (caso.commesse.empty()) continue;
        const auto c = l.caricaCommessa(0, 0);
        ASSERT_TRUE(c != nullptr);
        EXPECT_EQ(c->getNome(), "Due");
        EXPECT_EQ(c->numeroMarche(), 1);
        // Told once: the next start finds the year converted.
        messaggi.svuota();
        ListaCommessa(&core).carica();
        messaggi.finestraPronta();
        EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
        EXPECT_EQ(nomi("2013"), caso.cartella);
    }
}

// Every file a conversion writes into a job's folder is, byte for byte, the
// file a save of the converted job writes there afresh: records full of
// fields, texts to escape, empty fields, older forms, joints not welded
// (numbered into the current year) and a mark with nothing in it. Each
// record has its range: one without converts with an empty filler type,
// which reads back, and is saved next, as solid wire.
TEST_F(MigrazioneArchivioTest, UnaCommessaConvertitaHaGliStessiByteDelSuoSalvataggio) {
    const std::string wps = nuovaWps("7")->getId();
    const std::string saldatore = nuovoDipendente()->getId();
    const std::string ispettore = nuovoDipendente()->getId();
    scriviArchivio("2013/Commesse.xml",
                   "<Commesse>" + commessaVecchia("2013_1", "Capannone &amp; tettoia", "10/03/2013") +
                       commessaVecchia("2012_4", "Scala \"A\"", "05/05/2013") + "</Commesse>");
    scriviArchivio("2013/Marche.xml",
                   "<Marche><marca><Id>2013_50</Id><nome>Trave &lt;HEA&gt;</nome>"
                   "<condizioniUtilizzo>Esterno</condizioniUtilizzo><specificheComponente>EN 1090-2"
                   "</specificheComponente><grado>3</grado><trattamento tipo=\"2\" data=\"05/03/2013\" "
                   "esito=\"conforme\" indiceCert=\"1\" id_fornitore=\"12\"/></marca>"
                   "<marca><Id>2013_51</Id><nome>Vuota</nome></marca>"
                   "<marca><Id>2013_52</Id><nome>Pilastro</nome><grado>2</grado></marca></Marche>");
    scriviArchivio("2013/ZRelComComp.xml",
                   "<Relazioni><relazione><commessa>2013_1</commessa><marca>2013_50</marca></relazione>"
                   "<relazione><commessa>2013_1</commessa><marca>2013_51</marca></relazione>"
                   "<relazione><commessa>2012_4</commessa><marca>2013_52</marca></relazione></Relazioni>");
    const std::string parametri =
        "<parametri><tecnologia>135</tecnologia><spessoreGola_min>3.5</spessoreGola_min>"
        "<spessoreGola_max>5</spessoreGola_max><forma1>P</forma1><tipoMateriale1>1.2</tipoMateriale1>"
        "<spessore1_min>10</spessore1_min><spessore1_max>12.25</spessore1_max><tipo>BW</tipo>"
        "<posizione>PA</posizione><piena_pen/></parametri>";
    scriviArchivio("2013/Posizioni.xml",
                   "<Posizioni><posizione><Id>2013_71</Id><nome>Ala 'sup'</nome><id_fornitore>5</id_fornitore>"
                   "<ddt>DDT 77</ddt><resistenzaImpatto>27J a -20</resistenzaImpatto>"
                   "<certColata>cert A.pdf</certColata><baseMateriale>3</baseMateriale>" + parametri +
                   "<id_materialeMagazzino>4</id_materialeMagazzino><codicelotto>L-12</codicelotto></posizione>"
                   "<posizione><Id>2013_72</Id><nome>Anima</nome><parametri/></posizione>"
                   "<posizione><Id>2013_73</Id><parametri/></posizione></Posizioni>");
    scriviArchivio("2013/ZRelCompMat.xml",
                   "<Relazioni><relazione><marca>2013_50</marca><posizione>2013_71</posizione></relazione>"
                   "<relazione><marca>2013_50</marca><posizione>2013_72</posizione></relazione>"
                   "<relazione><marca>2013_52</marca><posizione>2013_73</posizione></relazione></Relazioni>");
    const std::string controllo =
        "<controlli><tipoControllo>2</tipoControllo><controllore>" + ispettore +
        "</controllore><dataControllo>07/03/2013</dataControllo><esito>Conforme</esito><note>RT &amp; VT"
        "</note><dataRiparazione>09/03/2013</dataRiparazione><esitoRiparazione>Riparato</esitoRiparazione>"
        "<indiceVerbale>1</indiceVerbale><indiceVerbaleRiparazione>0</indiceVerbaleRiparazione></controlli>"
        "<controlli><tipoControllo>0</tipoControllo></controlli>";
    scriviArchivio("2013/Giunti.xml",
                   "<Giunti><giunto><Id>2013_91</Id><nome>G &lt;1&gt;</nome><data>05/03/2013</data>"
                   "<luogoSald>Officina</luogoSald><richieste>100% VT</richieste><notaEsecuzione>Nota"
                   "</notaEsecuzione><livello>3</livello><wpsUsata>" + wps + "</wpsUsata>" + parametri +
                   "<codiceLotto>L7</codiceLotto><addetto>" + saldatore + "</addetto>" + controllo +
                   "</giunto><giunto><Id>2013_92</Id><nome>Da saldare</nome><clasEXC>2</clasEXC><parametri/></giunto>"
                   "<giunto><Id>2013_93</Id><data>06/03/2013</data><parametri/></giunto></Giunti>");
    scriviArchivio("2013/ZRelCompSald.xml",
                   "<Relazioni><relazione><marca>2013_50</marca><giunto>2013_91</giunto></relazione>"
                   "<relazione><marca>2013_50</marca><giunto>2013_92</giunto></relazione>"
                   "<relazione><marca>2013_52</marca><giunto>2013_93</giunto></relazione></Relazioni>");
    scriviArchivio("2013/ZRelSaldMat.xml",
                   "<Relazioni><relazione><giunto>2013_91</giunto><posizione>2013_71</posizione></relazione>"
                   "<relazione><giunto>2013_91</giunto><posizione>2013_72</posizione></relazione>"
                   "<relazione><giunto>2013_93</giunto><posizione>2013_73</posizione></relazione></Relazioni>");
    lista->carica();
    ASSERT_FALSE(haErrore("ARCHIVIO_NON_CONVERTITO"));
    ASSERT_EQ(idsDi(*lista, "2013"), (Testi{"2013_1", "2013_2"}));

    // The files under a job's folder, by path, with their bytes.
    const auto contenuti = [&](const std::string& id) {
        std::map<std::string, std::string> file;
        const fs::path cartella = archivio() + "/2013/" + id;
        for (const auto& v : fs::recursive_directory_iterator(cartella))
            if (v.is_regular_file())
                file[v.path().lexically_relative(cartella).string()] = prova::leggiFile(v.path().string());
        return file;
    };
    for (int k = 0; k < 2; ++k) {
        const std::string id = idsDi(*lista, "2013")[static_cast<std::size_t>(k)];
        SCOPED_TRACE(id);
        const auto convertiti = contenuti(id);
        ASSERT_EQ(convertiti.count("Commessa.xml"), 1u);
        ASSERT_GE(convertiti.size(), 4u);
        // The marks' folders go, so the save writes every file anew.
        const auto letta = lista->caricaCommessa(0, k);
        ASSERT_TRUE(letta != nullptr);
        fs::remove_all(archivio() + "/2013/" + id + "/Marche");
        ASSERT_TRUE(letta->salva());
        const auto salvati = contenuti(id);
        EXPECT_EQ(salvati.size(), convertiti.size());
        for (const auto& [nome, byte] : convertiti) {
            const auto salvato = salvati.find(nome);
            ASSERT_TRUE(salvato != salvati.end()) << nome;
            EXPECT_EQ(salvato->second, byte) << nome;
        }
    }
}

// A year whose marks hold many joints, each naming its positions in the
// year's relation file (none, one, two, or three of which the first two
// count, the pairs of a joint apart in the file), and joints of another
// year, welded then, named by that year's files: every joint of the
// converted jobs keeps the positions the older files gave it, in order.
TEST_F(MigrazioneArchivioTest, OgniGiuntoConvertitoTieneLeSuePosizioni) {
    struct MarcaVecchia {
        std::string commessa;
        std::string id;
        int posizioni;
        int giunti;        // of the year
        int giuntiPrima;   // of 2012, welded in 2012
    };
    const std::vector<MarcaVecchia> marche = {{"2013_1", "2013_50", 60, 240, 0},
                                       {"2013_2", "2013_51", 2, 4, 0},
                                       {"2013_2", "2013_52", 3, 5, 0},
                                       {"2013_2", "2013_53", 4, 6, 3}};
    std::string xmlMarche, relMarche, xmlPosizioni, relPosizioni, giunti2013, giunti2012, relGiunti;
    // The pairs of the relation file go in rounds: every joint's first
    // position, then every second one, then the thirds.
    std::map<std::string, std::string> turni[3];
    std::map<std::string, std::string> relSald;  // year -> file body
    // Joint name -> its two positions' names ("" for none), as converted.
    std::map<std::string, std::pair<std::string, std::string>> attese;
    int numeroPosizione = 0, numeroGiunto = 0;
    for (const MarcaVecchia& m : marche) {
        xmlMarche += "<marca><Id>" + m.id + "</Id><nome>Marca " + m.id + "</nome></marca>";
        relMarche += "<relazione><commessa>" + m.commessa + "</commessa><marca>" + m.id + "</marca></relazione>";
        std::vector<std::string> posizioni;
        for (int p = 0; p < m.posizioni; ++p) {
            const std::string id = "2013_7" + std::to_string(1000 + ++numeroPosizione);
            posizioni.push_back(id);
            xmlPosizioni += "<posizione><Id>" + id + "</Id><nome>P" + id + "</nome></posizione>";
            relPosizioni += "<relazione><marca>" + m.id + "</marca><posizione>" + id + "</posizione></relazione>";
        }
        for (int g = 0; g < m.giunti + m.giuntiPrima; ++g) {
            const std::string anno = g < m.giunti ? "2013" : "2012";
            const std::string id = anno + "_9" + std::to_string(1000 + ++numeroGiunto);
            const std::string nome = "G" + id;
            (anno == "2013" ? giunti2013 : giunti2012) +=
                "<giunto><Id>" + id + "</Id><nome>" + nome + "</nome><data>03/04/" + anno + "</data></giunto>";
            relGiunti += "<relazione><marca>" + m.id + "</marca><giunto>" + id + "</giunto></relazione>";
            const int quante = numeroGiunto % 11 == 0 ? 0 : numeroGiunto % 7 == 0 ? 1 : numeroGiunto % 5 == 0 ? 3 : 2;
            std::string nomi[2];
            for (int k = 0; k < quante; ++k) {
                const std::string& p = posizioni[static_cast<std::size_t>(numeroGiunto * 7 + k * 3) % posizioni.size()];
                turni[k][anno] += "<relazione><giunto>" + id + "</giunto><posizione>" + p + "</posizione></relazione>";
                if (k < 2) nomi[k] = "P" + p;
            }
            attese[nome] = {nomi[0], nomi[1]};
        }
    }
    for (const auto& turno : turni)
        for (const auto& [anno, corpo] : turno) relSald[anno] += corpo;
    scriviAnno("2013", {commessaVecchia("2013_1", "Grande", "10/03/2013") +
                            commessaVecchia("2013_2", "Piccola", "11/03/2013"),
                        xmlMarche, relMarche, xmlPosizioni, relPosizioni, giunti2013, relGiunti, relSald["2013"]});
    scriviArchivio("2012/Giunti.xml", "<Giunti>" + giunti2012 + "</Giunti>");
    scriviArchivio("2012/ZRelSaldMat.xml", "<Relazioni>" + relSald["2012"] + "</Relazioni>");
    lista->carica();

    EXPECT_FALSE(haErrore("ARCHIVIO_NON_CONVERTITO"));
    ASSERT_EQ(idsDi(*lista, "2013"), (Testi{"2013_1", "2013_2"}));
    EXPECT_FALSE(prova::esiste(archivio() + "/2013/ZRelSaldMat.xml"));
    std::map<std::string, std::pair<std::string, std::string>> convertite;
    std::vector<std::string> marcheLette;
    for (int k = 0; k < 2; ++k) {
        const auto c = lista->caricaCommessa(lista->trovaAnno("2013"), k);
        ASSERT_TRUE(c != nullptr) << k;
        for (unsigned i = 0; i < c->marche->dimensione(); ++i) {
            const Marca& marca = *c->marche->elemento(static_cast<int>(i));
            marcheLette.push_back(marca.getNome() + ": " + std::to_string(marca.posizioni->dimensione()) + " " +
                                  std::to_string(marca.giunti->dimensione()));
            for (unsigned g = 0; g < marca.giunti->dimensione(); ++g) {
                const Giunto& giunto = *marca.giunti->elemento(static_cast<int>(g));
                convertite[giunto.nome] = {giunto.posizione1 ? giunto.posizione1->getNome() : "",
                                           giunto.posizione2 ? giunto.posizione2->getNome() : ""};
            }
        }
    }
    EXPECT_EQ(marcheLette, (Testi{"Marca 2013_50: 60 240", "Marca 2013_51: 2 4", "Marca 2013_52: 3 5",
                                  "Marca 2013_53: 4 9"}));
    EXPECT_EQ(convertite, attese);
}

}  // namespace
