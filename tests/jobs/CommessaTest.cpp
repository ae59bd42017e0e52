// The job record: defaults, folders and the year that names its folder; its
// Id test, texts, counters and the removal of its marks; the job file, read
// and written, current and older; what loading and opening do to its tmp
// folder.

#include "jobs/ConCommessa.h"
#include "support/NomiNonValidi.h"

#include "core/gestoreMessaggi.h"
#include "jobs/BackupCommessa.h"
#include "jobs/CommessaRiesame.h"

#include <unistd.h>

namespace {

// Each test runs on a new fixture object, so the core, the lists and the open job "2014_3" are
// built again by SetUp and no change to them carries over to the next test.
class CommessaTest : public prova::ConCommessa {};

TEST_F(CommessaTest, UnaCommessaNuovaEILeSueCartelle) {
    // The expected year folder comes from today's clock, because the job made below has neither a
    // start date nor an Id to take a year from.
    const std::string anno = dataCompatta(std::time(nullptr)).substr(0, 4);
    // A new job in memory makes no folder: its year folder and its report
    // folders come with its first save or its first document.
    ASSERT_FALSE(prova::esiste(archivio() + "/" + anno));
    Commessa c(nullptr);
    EXPECT_FALSE(prova::esiste(archivio() + "/" + anno));

    EXPECT_EQ(c.getId(), "");
    EXPECT_EQ(c.getNome(), "COMMESSA");
    EXPECT_TRUE(c.getUso1090());
    EXPECT_EQ(c.getClasseEsecuzione(), 2);
    EXPECT_EQ(c.getStato(), 0);
    // A date not set reads as -1, the same value a job read from a file without that element must
    // give.
    EXPECT_EQ(c.getDataInizio(), -1);
    EXPECT_EQ(c.getDataFinePrevista(), -1);
    EXPECT_EQ(c.getDataFineEffettiva(), -1);
    EXPECT_TRUE(c.salvata);
    EXPECT_EQ(c.marche->dimensione(), 0u);
    EXPECT_EQ(c.marche->getCommessa(), &c);
    const std::string report = cartellaReport->percorsoCartella;
    // With an empty Id the folders fall back to the name "NuovaCommessa", so unsaved jobs share
    // one report folder and one tmp folder.
    EXPECT_EQ(c.cartellaReport(), report + "/NuovaCommessa/");
    EXPECT_EQ(c.cartellaTmp(), report + "/NuovaCommessa/tmp/");
    EXPECT_FALSE(prova::esiste(report + "/NuovaCommessa"));

    c.setId("2014_3");
    // The new Id reaches the folder paths through this call, and the folders themselves appear on
    // disk only with crea(). The checks between the steps keep the two apart: a path may be known
    // while nothing exists yet.
    c.impostaCartelle();
    EXPECT_EQ(c.cartellaReport(), report + "/2014_3/");
    EXPECT_EQ(c.cartellaTmp(), report + "/2014_3/tmp/");
    EXPECT_FALSE(prova::esiste(report + "/2014_3"));
    c.cartelle.crea();
    // tmp lies inside the report folder, so finding it proves that both were made.
    EXPECT_TRUE(prova::esiste(c.cartellaTmp()));
    // An Id that is no plain name never becomes a path.
    c.setId("../fuori");
    // The same two calls as for "2014_3", now with an Id that would climb out of the report
    // folder. The paths must return to "NuovaCommessa", and crea() must make nothing beside the
    // report folder.
    c.impostaCartelle();
    c.cartelle.crea();
    EXPECT_EQ(c.cartellaReport(), report + "/NuovaCommessa/");
    EXPECT_FALSE(prova::esiste(report + "/../fuori"));
}

// The year is taken from the start date first, then from a well-formed Id, then from today.
// "2014_3" started on 02/01/2015 gives "2015", "2013_5" without a date gives "2013", and "2013_x"
// without a date falls through to the current year because its tail is not a number.
TEST_F(CommessaTest, AnnoDellaCommessa) {
    const std::string anno = dataCompatta(std::time(nullptr)).substr(0, 4);
    const struct {
        const char* id;
        const char* inizio;
        std::string atteso;
    } casi[] = {
        {"", "", anno},
        {"", "31/12/2013", "2013"},
        {"2014_3", "02/01/2015", "2015"},
        // Saved without a start date: its Id keeps it in its year's folder
        // after New Year.
        {"2013_5", "", "2013"},
        {"2013_x", "", anno},
        {"201", "", anno},
        {"../x_1", "", anno},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.id) + " " + c.inizio);
        const auto commessa = apriCommessa(c.id, c.inizio);
        EXPECT_EQ(commessa->getAnno(), c.atteso);
        // The relative folder is built from the year found above, not from the year in the Id:
        // "2014_3" started in 2015 lies in "2015/2014_3".
        EXPECT_EQ(commessa->getCartellaRelativa(), c.atteso + "/" + c.id);
    }
}

}  // namespace

// ---------------------------------------------------------------- job file

namespace {

class CommessaFileTest : public prova::ConCommessa {
protected:
    // A job read from a job element.
    std::unique_ptr<Commessa> leggi(const std::string& corpo) {
        auto c = std::make_unique<Commessa>(nullptr);
        // The text is wrapped in its root element before parsing, so a test passes only the
        // children. It must be escaped XML. The job read is separate from the fixture's own open
        // job, which stays as it was.
        c->caricaXML(XMLNode::parseString("<Commessa>" + corpo + "</Commessa>", "Commessa"));
        return c;
    }
    // A joint of the mark, welded under the WPS and counted.
    Giunto* giuntoSaldato(Marca* m, WPS* w, int classe) {
        Giunto* g = nuovoGiunto(m);
        // The WPS, the class and the date go in before the counters are updated, since the WPS and
        // the class select the plan whose records are counted. A joint of class 3 must raise the
        // class 3 record and leave the class 2 record alone.
        g->setWps(w);
        g->setClasseEsecuzione(classe);
        g->setData(stringaInData("01/02/2014"));
        g->aggiornaContatoriSaldatura();
        return g;
    }
};

TEST_F(CommessaFileTest, NuovaCommessaRiesameTestiETipiDiDocumento) {
    Commessa c(nullptr);
    // An ASSERT, because the lines below dereference the review and a null one has to end the test
    // here.
    ASSERT_NE(c.riesame, nullptr);
    EXPECT_EQ(c.riesame->numeroCategorie(), 3);
    EXPECT_EQ(c.riesame->getCommessa(), &c);
    EXPECT_FALSE(c.riesameCompleto());
    // The text carries its own leading space, so 2 gives " EXC2", while a job without a class (-1)
    // gives an empty text with no stray space.
    EXPECT_EQ(c.getTestoClasseEsecuzione(), " EXC2");
    const struct {
        int classe;
        const char* testo;
    } classi[] = {{1, " EXC1"}, {4, " EXC4"}, {-1, ""}};
    for (const auto& k : classi) {
        c.setClasseEsecuzione(k.classe);
        EXPECT_EQ(c.getTestoClasseEsecuzione(), k.testo) << k.classe;
    }
    const struct {
        int tipo;
        const char* nome;
    } tipi[] = {{0, "Offerta"},         {1, "Progetto/sp. di componente"},
                {2, "Riesame dei requisiti"}, {3, "Altro documento"},
                {4, ""},                {-1, ""}};
    // The types run from 0 to 3. The values just outside, 4 and -1, must give an empty name.
    for (const auto& t : tipi) EXPECT_EQ(c.getNomeTipoDocumento(t.tipo), t.nome) << t.tipo;
    // Every job read anew gets a review of its own, unanswered.
    c.riesame->setRisposta(0, 0, 1);
    c.inizializza();
    // -1 stands for a question not answered, so the answer 1 set before inizializza() must not
    // survive it.
    EXPECT_EQ(c.riesame->getRisposta(0, 0), -1);
}

TEST_F(CommessaFileTest, IdValidoSoloAnnoTrattinoNumeroDellAnnoDellaCommessa) {
    const std::string anno = dataCompatta(std::time(nullptr)).substr(0, 4);
    const struct {
        std::string id;
        const char* inizio;
        bool valido;
    } casi[] = {
        {"201", "", false},
        {"201", "10/03/2014", false},
        {"2014_3", "10/03/2014", true},
        {"2014_3", "02/01/2015", false},  // moved into 2015: numbered anew
        {"2014_3", "", true},             // its year comes from the Id
        {"", "", false},
        {"2014_", "10/03/2014", false},
        {"2014_3a", "10/03/2014", false},
        {"2014_3 - Copia", "10/03/2014", false},
        {"2014/../3", "10/03/2014", false},
        {anno + "_12", "", true},
    };
    // An Id is valid when it is a year, an underscore and digits up to its end, and when that year
    // is also the job's year. "2014_3" started on 02/01/2015 fails only the last condition:
    // getAnno() gives 2015 against 2014. Without a start date the job's year is read from the Id
    // itself, so the two agree.
    for (const auto& c : casi) {
        const auto commessa = apriCommessa(c.id, c.inizio);
        EXPECT_EQ(commessa->haIdValido(), c.valido) << c.id << " " << c.inizio;
    }
}

TEST_F(CommessaFileTest, OrdineDegliElementiAllaPrimaScritturaEAllaRiscrittura) {
    commessa->setNome("Capannone");
    commessa->setCommittente("Rossi & figli");
    commessa->setDataFinePrevista(stringaInData("05/03/2015"));
    commessa->setStato(2);
    commessa->documentiScansionati = {"offerta.pdf", "disegno.pdf"};
    // The types run parallel to the scanned documents: entry i here belongs to document i.
    // "disegno.pdf" therefore has type 1, checked below on the second element's "tipo" attribute.
    commessa->tipiDocumento = {0, 1};
    commessa->certificatiTrattamenti = {"zinc.pdf"};
    // The first entry holds a comma, an arrow and two file names, yet it is one string and must
    // become one element, so two entries give two "certificatiColata".
    commessa->certificatiColata = {"Magazzino->(12) a.pdf, b.pdf", "c.pdf"};
    commessa->verbaliCND = {"rt.pdf"};
    XMLNode radice = XMLNode::createXMLTopNode("Commessa");
    commessa->salvaXML(radice);
    // Single values are written even when empty, as "luogo" and "penali" show, while a list gives
    // one element for each entry. "uso1090" is a flag told by its presence: it appears here
    // because the job has it on.
    EXPECT_EQ(prova::nomiFigli(radice),
              (std::vector<std::string>{"Id", "nome", "uso1090", "committente", "dataInizio",
                                        "dataFinePrevista", "dataFineEffettiva", "luogo", "note",
                                        "statoCommessa", "clasEXC", "penali", "percorsoRegGS",
                                        "percorsoRegPos", "percorsoRegCND", "documentiScansionati",
                                        "documentiScansionati", "certificatiTrattamenti",
                                        "certificatiColata", "certificatiColata", "verbaliCND",
                                        "Riesame"}));
    EXPECT_EQ(radice.getChildNode("dataInizio").getText(), "10/03/2014");
    EXPECT_EQ(radice.getChildNode("dataFinePrevista").getText(), "05/03/2015");
    EXPECT_EQ(radice.getChildNode("dataFineEffettiva").getText(), "");
    EXPECT_EQ(radice.getChildNode("statoCommessa").getText(), "2");
    EXPECT_EQ(radice.getChildNode("clasEXC").getText(), "2");
    EXPECT_EQ(radice.getChildNode("documentiScansionati", 1).getAttribute("tipo"), "1");
    EXPECT_EQ(radice.getChildNode("Riesame").nChildNode("categoria"), 3);

    // Rewriting an older element: single values stay where they stand, the
    // older names go, the rest comes behind them.
    XMLNode vecchio = XMLNode::parseString(
        "<Commessa><Id>2014_3</Id><uso1090/><dataFine>01/01/2015</dataFine><nome>x</nome>"
        "<clasSis>3</clasSis><altro>tenuto</altro><Riesame/><documentiScansionati>v.pdf"
        "</documentiScansionati><dataFine>02/02/2015</dataFine></Commessa>",
        "Commessa");
    commessa->setUso1090(false);
    // Of the old children, "Id", "nome", "altro" and the second "dataFine" keep their order.
    // "uso1090" goes because the flag is now off, and "clasSis" and the first "dataFine" go as
    // older names. The old document and review are taken out and written again at the end, so
    // "v.pdf" gives way to the job's two documents.
    commessa->salvaXML(vecchio);
    EXPECT_EQ(prova::nomiFigli(vecchio),
              (std::vector<std::string>{"Id", "nome", "altro", "dataFine", "committente",
                                        "dataInizio", "dataFinePrevista", "dataFineEffettiva",
                                        "luogo", "note", "statoCommessa", "clasEXC", "penali",
                                        "percorsoRegGS", "percorsoRegPos", "percorsoRegCND",
                                        "documentiScansionati", "documentiScansionati",
                                        "certificatiTrattamenti", "certificatiColata",
                                        "certificatiColata", "verbaliCND", "Riesame"}));
    EXPECT_EQ(vecchio.getChildNode("nome").getText(), "Capannone");
    EXPECT_EQ(vecchio.getChildNode("dataFine").getText(), "02/02/2015");
    // Only the first "dataFine" goes at each write; "uso1090" comes back
    // behind the single values.
    commessa->setUso1090(true);
    commessa->salvaXML(vecchio);
    // The lists are taken out and appended again at each write, which is why the returning
    // "uso1090" lands after "percorsoRegCND" but before the first document.
    EXPECT_EQ(prova::nomiFigli(vecchio),
              (std::vector<std::string>{"Id", "nome", "altro", "committente", "dataInizio",
                                        "dataFinePrevista", "dataFineEffettiva", "luogo", "note",
                                        "statoCommessa", "clasEXC", "penali", "percorsoRegGS",
                                        "percorsoRegPos", "percorsoRegCND", "uso1090",
                                        "documentiScansionati", "documentiScansionati",
                                        "certificatiTrattamenti", "certificatiColata",
                                        "certificatiColata", "verbaliCND", "Riesame"}));
    EXPECT_EQ(vecchio.getChildNode("clasEXC").getText(), "2");
    // A second write replaces the review. If it only appended, the element would gain one review
    // with each save.
    EXPECT_EQ(vecchio.nChildNode("Riesame"), 1);
}

TEST_F(CommessaFileTest, LetturaDiFileAttualiEVecchi) {
    const std::string riesame =
        "<Riesame><categoria><nome>VERIF_CONTR</nome><voce><nome>Ente terzo di ispezione</nome>"
        "<spunta>1</spunta><note>n</note></voce></categoria></Riesame>";
    // The cases fix how older files are understood. "clasSis" counts only beside "uso1090", and
    // "clasEXC" wins over it even with -1 and even when it stands later. A missing or empty state
    // becomes 1 with one warning, while a text such as "x" reads as 0 without any.
    const struct {
        const char* caso;
        std::string corpo;
        bool uso1090;
        int classe;
        int stato;
        const char* finePrevista;
        std::size_t avvisi;
    } casi[] = {
        {"current", "<uso1090/><clasEXC>3</clasEXC><statoCommessa>2</statoCommessa>"
                    "<dataFinePrevista>05/03/2015</dataFinePrevista>",
         true, 3, 2, "05/03/2015", 0},
        {"no uso1090 reads false", "<clasEXC>2</clasEXC><statoCommessa>0</statoCommessa>", false,
         2, 0, "", 0},
        {"dataFine wins", "<statoCommessa>0</statoCommessa><dataFinePrevista>05/03/2015"
                          "</dataFinePrevista><dataFine>06/04/2016</dataFine>",
         false, 2, 0, "06/04/2016", 0},
        {"clasSis with uso1090", "<uso1090/><clasSis>3</clasSis><statoCommessa>1</statoCommessa>",
         true, 3, 1, "", 0},
        {"clasSis without uso1090", "<clasSis>3</clasSis><statoCommessa>1</statoCommessa>", false,
         2, 1, "", 0},
        {"clasEXC before clasSis",
         "<uso1090/><clasSis>3</clasSis><clasEXC>-1</clasEXC><statoCommessa>1</statoCommessa>", true,
         -1, 1, "", 0},
        {"missing state", "<uso1090/>", true, 2, 1, "", 1},
        {"empty state", "<uso1090/><statoCommessa></statoCommessa>", true, 2, 1, "", 1},
        {"state not a number", "<statoCommessa>x</statoCommessa>", false, 2, 0, "", 0},
    };
    for (const auto& c : casi) {
        // The messages are emptied for each case, so the count below holds only what this reading
        // raised.
        messaggi.svuota();
        const auto letta = leggi("<Id>2014_3</Id>" + c.corpo);
        EXPECT_EQ(letta->getUso1090(), c.uso1090) << c.caso;
        EXPECT_EQ(letta->getClasseEsecuzione(), c.classe) << c.caso;
        EXPECT_EQ(letta->getStato(), c.stato) << c.caso;
        EXPECT_EQ(dataInStringa(letta->getDataFinePrevista()), c.finePrevista) << c.caso;
        EXPECT_EQ(messaggi.numeroMessaggi(), c.avvisi) << c.caso;
        if (c.avvisi == 1) {
            EXPECT_EQ(messaggi.getTesto(0), traduci("NUOVO_DATO_COMM_STATO"));
            // The check above would also pass if traduci() gave the bare key back. This one makes
            // sure the key has a real text.
            EXPECT_NE(messaggi.getTesto(0), "NUOVO_DATO_COMM_STATO");
            EXPECT_EQ(messaggi.getTitolo(0), traduci("ATTENZIONE"));
            EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
        }
    }

    // Every field, the documents with their types, and the review.
    const auto letta = leggi(
        "<Id>2014_3</Id><nome>Ponte</nome><committente>Bianchi</committente>"
        "<dataInizio>07/03/2014</dataInizio><dataFineEffettiva>31/12/2014</dataFineEffettiva>"
        "<luogo>Verona</luogo><note>n</note><statoCommessa>3</statoCommessa><penali>p</penali>"
        "<percorsoRegGS>gs.xls</percorsoRegGS><percorsoRegPos>pos.xls</percorsoRegPos>"
        "<percorsoRegCND>cnd.xls</percorsoRegCND>"
        "<documentiScansionati tipo=\"1\">a.pdf</documentiScansionati>"
        "<documentiScansionati>b.pdf</documentiScansionati>"
        "<documentiScansionati tipo=\"2\"></documentiScansionati>"
        "<documentiScansionati tipo=\"x\">c.pdf</documentiScansionati>"
        "<certificatiTrattamenti>t.pdf</certificatiTrattamenti><certificatiTrattamenti/>"
        "<certificatiColata>Magazzino-&gt;(12) a.pdf, b.pdf</certificatiColata>"
        "<verbaliCND>v.pdf</verbaliCND>" +
        riesame);
    EXPECT_EQ(letta->getId(), "2014_3");
    EXPECT_EQ(letta->getNome(), "Ponte");
    EXPECT_EQ(letta->getCommittente(), "Bianchi");
    EXPECT_EQ(dataInStringa(letta->getDataInizio()), "07/03/2014");
    EXPECT_EQ(dataInStringa(letta->getDataFineEffettiva()), "31/12/2014");
    EXPECT_EQ(letta->getDataFinePrevista(), -1);
    EXPECT_EQ(letta->getLuogo(), "Verona");
    EXPECT_EQ(letta->getNote(), "n");
    EXPECT_EQ(letta->getStato(), 3);
    EXPECT_EQ(letta->getPenali(), "p");
    EXPECT_EQ(letta->percorsoRegGS, "gs.xls");
    EXPECT_EQ(letta->percorsoRegPos, "pos.xls");
    EXPECT_EQ(letta->percorsoRegCND, "cnd.xls");
    // An element without text is dropped together with its type, or the two lists would slip
    // apart. Of the four elements three remain: "a.pdf" with 1, "b.pdf" with 3 because it has no
    // "tipo", and "c.pdf" with 0 because "x" is no number.
    EXPECT_EQ(letta->documentiScansionati, (std::vector<std::string>{"a.pdf", "b.pdf", "c.pdf"}));
    EXPECT_EQ(letta->tipiDocumento, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(letta->certificatiTrattamenti, (std::vector<std::string>{"t.pdf"}));
    EXPECT_EQ(letta->certificatiColata, (std::vector<std::string>{"Magazzino->(12) a.pdf, b.pdf"}));
    EXPECT_EQ(letta->verbaliCND, (std::vector<std::string>{"v.pdf"}));
    // The file holds a single item, first in its category, yet the answer is found at index 1.
    // Items are thus matched by their name, not by their position in the file.
    EXPECT_EQ(letta->riesame->getRisposta(0, 1), 1);
    // Nothing here calls impostaCartelle(), so reading the file must itself set the folders from
    // the Id it finds.
    EXPECT_EQ(letta->cartellaReport(), cartellaReport->percorsoCartella + "/2014_3/");

    // Written and read back, nothing changes.
    XMLNode scritto = XMLNode::createXMLTopNode("Commessa");
    letta->salvaXML(scritto);
    auto riletta = std::make_unique<Commessa>(nullptr);
    riletta->caricaXML(XMLNode::parseString(scritto.createXMLString(), "Commessa"));
    XMLNode riscritto = XMLNode::createXMLTopNode("Commessa");
    riletta->salvaXML(riscritto);
    // The two written texts are compared with each other, not with the source, because the first
    // write already fills in what the source left out, such as the empty elements and the type of
    // "b.pdf".
    EXPECT_EQ(riscritto.createXMLString(), scritto.createXMLString());
    EXPECT_EQ(riletta->tipiDocumento, letta->tipiDocumento);
}

TEST_F(CommessaFileTest, MarcheLetteDaiFileAnnualiFincheEsisteLaRelazione) {
    // The older layout: the year's relation file names the job's marks,
    // which lie in the year's own mark file.
    scriviArchivio("2014/ZRelComComp.xml",
                   "<Relazioni><relazione><commessa>2014_3</commessa><marca>2014_7</marca>"
                   "</relazione><relazione><commessa>2014_4</commessa><marca>2014_8</marca>"
                   "</relazione></Relazioni>");
    scriviArchivio("2014/Marche.xml", "<Marche><marca><Id>2014_7</Id><nome>Trave</nome></marca>"
                                      "<marca><Id>2014_8</Id><nome>Altra</nome></marca></Marche>");
    const auto letta =
        leggi("<Id>2014_3</Id><dataInizio>10/03/2014</dataInizio><statoCommessa>1</statoCommessa>");
    // Both marks lie in the same year file, but the relation gives "2014_8" to job "2014_4", so
    // only "Trave" may arrive here. The ASSERT guards the access to element 0.
    ASSERT_EQ(letta->numeroMarche(), 1);
    EXPECT_EQ(letta->marche->elemento(0)->getNome(), "Trave");
}

TEST_F(CommessaFileTest, Uso1090ContatoriERimozioneDelleMarche) {
    WPS* w = nuovaWps("1");
    // One record of control type 0 in the class 2 plan and one in the class 3 plan: together they
    // show which plan a joint was counted in, and whether it moves when its class changes.
    Controllo* vt2 = contatore(w, 2, 0);
    Controllo* vt3 = contatore(w, 3, 0);
    Marca* a = nuovaMarca("A");
    Marca* b = nuovaMarca("B");
    Posizione* p1 = nuovaPosizione(a);
    nuovaPosizione(a)->setIndiceCertColata(0);
    nuovaPosizione(b);
    Giunto* g1 = giuntoSaldato(a, w, 3);
    g1->posizione1 = p1;
    auto visivo = std::make_unique<Controllo>();
    visivo->tipoControllo = 0;
    g1->controlli.push_back(std::move(visivo));
    // The control is put in the joint's list before it is dated and counted, since both calls
    // address it by its index, 0.
    g1->setDataControllo(0, "02/02/2014");
    g1->aggiornaContatoriControllo(0);
    Giunto* g2 = giuntoSaldato(b, w, 2);
    Giunto* g3 = nuovoGiunto(b);
    g3->setClasseEsecuzione(4);
    EXPECT_EQ(commessa->numeroMarche(), 2);
    EXPECT_EQ(commessa->numeroPosizioni(), 3);
    EXPECT_EQ(commessa->numeroGiunti(), 3);
    EXPECT_EQ(commessa->numeroGiuntiNonSaldati(), 1);
    // Only g1 has a dated visual control. g2 is welded but has none, and g3 is not even welded,
    // which makes two.
    EXPECT_EQ(commessa->numeroGiuntiSenzaVT(), 2);
    EXPECT_EQ(commessa->numeroPosizioniSenzaCertColata(), 2);
    EXPECT_EQ(vt3->giuntiFatti, 1);
    EXPECT_EQ(vt3->controlliFatti, 1);

    // Switching the flag off sets the class to -1 on the job and on its joints, and takes their
    // counts out of the plans they were in.
    commessa->setUso1090(false);
    EXPECT_FALSE(commessa->getUso1090());
    EXPECT_EQ(commessa->getClasseEsecuzione(), -1);
    for (const Giunto* g : {g1, g2, g3}) EXPECT_EQ(g->getClasseEsecuzione(), -1);
    EXPECT_EQ(vt2->giuntiFatti + vt3->giuntiFatti + vt3->controlliFatti, 0);
    commessa->setUso1090(true);
    EXPECT_EQ(commessa->getClasseEsecuzione(), 2);
    // The former classes 3, 2 and 4 are not remembered: the joints all come back as 2. The plan of
    // class 2 then counts the two welded joints, g1 and g2, and the visual control that g1 had
    // counted under class 3.
    for (const Giunto* g : {g1, g2, g3}) EXPECT_EQ(g->getClasseEsecuzione(), 2);
    EXPECT_EQ(vt2->giuntiFatti, 2);
    EXPECT_EQ(vt2->controlliFatti, 1);

    // Five marks taken out: every joint rolled back, none left.
    for (int i = 0; i < 3; ++i) giuntoSaldato(nuovaMarca(), w, 2);
    // g1 and g2 were already counted, and the three new welded joints bring the record to 5.
    EXPECT_EQ(vt2->giuntiFatti, 5);
    commessa->rimuoviMarche();
    EXPECT_EQ(commessa->numeroMarche(), 0);
    EXPECT_EQ(commessa->numeroGiunti(), 0);
    EXPECT_EQ(vt2->giuntiFatti, 0);
    EXPECT_EQ(vt2->controlliFatti, 0);
    EXPECT_FALSE(g1->saldato);
}

TEST_F(CommessaFileTest, EliminaCartellaSoloConUnIdValido) {
    const std::string anno = archivio() + "/2014";
    // Beside the job's own folder stand a backup of it and two folders named exactly like the
    // malformed Ids tried below, so a deletion that went by name alone would show.
    for (const char* c : {"2014_3/Marche/1", "2014_3_old1", "201", "2014_"}) creaCartelle(anno + "/" + c);
    prova::scriviFile(anno + "/2014_3/Commessa.xml", "x");
    std::string inDisparte;
    for (const char* id : {"", "201", "2014_"}) {
        commessa->setId(id);
        // Having nothing to delete counts as success: the call returns true and leaves the name
        // empty, which tells the caller that no folder was set aside.
        EXPECT_TRUE(commessa->eliminaCartella(inDisparte)) << id;
        EXPECT_EQ(inDisparte, "") << id;
    }
    EXPECT_TRUE(prova::esiste(anno + "/201"));
    EXPECT_TRUE(prova::esiste(anno + "/2014_"));
    commessa->setId("2014_3");
    commessa->impostaCartelle();
    commessa->cartelle.crea();  // as its save makes them
    // The whole folder goes out of sight in one rename, a name taken by an
    // earlier deletion not yet removed passed over.
    creaCartelle(anno + "/2014_3_eliminata");
    EXPECT_TRUE(commessa->eliminaCartella(inDisparte));
    // "2014_3_eliminata" already exists, so the next free name takes the suffix 2.
    EXPECT_EQ(inDisparte, anno + "/2014_3_eliminata2");
    EXPECT_EQ(prova::leggiFile(inDisparte + "/Commessa.xml"), "x");
    EXPECT_TRUE(BackupCommessa::eCartellaDiServizio("2014_3_eliminata2"));
    EXPECT_FALSE(prova::esiste(anno + "/2014_3"));
    EXPECT_TRUE(prova::esiste(anno + "/2014_3_old1"));
    EXPECT_TRUE(prova::esiste(commessa->cartellaReport()));
    // inDisparte still holds the name from the call before, so this also proves that each call
    // resets it.
    EXPECT_TRUE(commessa->eliminaCartella(inDisparte));  // nothing left to delete
    EXPECT_EQ(inDisparte, "");
}

// A job's Id comes from its file or from the index of its year, and names
// its folders: an Id that cannot is a job never saved, with no folder of its
// own to write or delete.
TEST_F(CommessaFileTest, UnIdCheNonPuoEssereUnaCartellaNonDiventaUnPercorso) {
    const std::string anno = archivio() + "/2014";
    creaCartelle(anno + "/2014_3/Marche/1");
    std::vector<prova::NomeNonValido> casi = prova::nomiNonValidi();
    // The added cases begin with a good year and number, so a check that looked only at the
    // beginning of the Id would let them pass.
    casi.push_back({"2014_3/../..", "anno e poi fuori"});
    // "2014_" has 5 characters, and 295 digits bring it to 300: the form is right and only the
    // length rules it out.
    casi.push_back({"2014_" + std::string(295, '3'), "300 caratteri, anno e cifre"});
    // The NUL is built with an explicit length because a plain literal would end at it. A check
    // that stopped at the NUL would see just "2014_3".
    casi.push_back({"2014_3" + std::string("\0", 1) + "/..", "anno, cifre e un NUL"});
    // What lies outside the data folder is listed before the loop and compared after it, so a
    // folder made or removed there by one of the names is noticed.
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    for (const prova::NomeNonValido& c : casi) {
        SCOPED_TRACE(c.descrizione);
        EXPECT_FALSE(eIdCommessa(c.testo));
        EXPECT_EQ(annoDaIdCommessa(c.testo), "");
        commessa->setId(c.testo);
        commessa->impostaCartelle();
        EXPECT_FALSE(commessa->haIdValido());
        EXPECT_EQ(commessa->cartellaReport(), cartellaReport->percorsoCartella + "/NuovaCommessa/");
        std::string inDisparte;
        EXPECT_TRUE(commessa->eliminaCartella(inDisparte));
        EXPECT_EQ(inDisparte, "");
    }
    // The folder of the real job "2014_3", whose name begins several of the bad Ids, must still be
    // whole.
    EXPECT_TRUE(prova::esiste(anno + "/2014_3/Marche/1"));
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);
}

TEST_F(CommessaFileTest, LaLetturaNonCancellaNullaSvuotaTmpScartaINuovi) {
    commessa->impostaCartelle();
    const std::string report = commessa->cartellaReport();
    // This local hides the fixture's member of the same name within the test: here tmp is the path
    // of the job's own tmp folder.
    const std::string tmp = commessa->cartellaTmp();
    creaCartelle(tmp + "sotto");
    for (const char* f : {"nuovo.pdf", "spostato.pdf", "doppio.pdf", "sotto/x.pdf"})
        prova::scriviFile(tmp + f, f);
    // Each file in tmp contains its own path, so this different content tells later which of the
    // two "doppio.pdf" was kept.
    prova::scriviFile(report + "doppio.pdf", "salvato");
    const std::string altroTmp = cartellaReport->percorsoCartella + "/2014_4/tmp/";
    creaCartelle(altroTmp);
    prova::scriviFile(altroTmp + "suo.pdf", "suo");

    // Reading the job (again, as the recount does) discards nothing.
    const auto letta = leggi(
        "<Id>2014_3</Id><dataInizio>10/03/2014</dataInizio><statoCommessa>1</statoCommessa>"
        "<verbaliCND>spostato.pdf</verbaliCND><verbaliCND>doppio.pdf</verbaliCND>");
    EXPECT_TRUE(prova::esiste(tmp + "nuovo.pdf"));
    EXPECT_TRUE(prova::esiste(tmp + "sotto/x.pdf"));

    // Opened: what the saved job names and its report folder lacks is filed
    // there; the rest goes.
    letta->svuotaTmp();
    // Three files, three outcomes. "spostato.pdf" is named by the job and missing from the report
    // folder, so it moves there. "doppio.pdf" is named but already filed, so the saved copy stays
    // and the one in tmp is dropped. "nuovo.pdf" is named nowhere and is discarded.
    EXPECT_EQ(prova::leggiFile(report + "spostato.pdf"), "spostato.pdf");
    EXPECT_EQ(prova::leggiFile(report + "doppio.pdf"), "salvato");
    for (const char* f : {"nuovo.pdf", "spostato.pdf", "doppio.pdf", "sotto/x.pdf"})
        EXPECT_FALSE(prova::esiste(tmp + f)) << f;
    // The folder is emptied, not removed, and the tmp folder of job "2014_4" is left alone.
    EXPECT_TRUE(prova::esiste(tmp));
    EXPECT_TRUE(prova::esiste(altroTmp + "suo.pdf"));

    // A job never saved takes nothing an abandoned new job left.
    Commessa nuova(nullptr);
    // The files are left through one new job and cleared through another. Both have an empty Id
    // and so the same "NuovaCommessa" folder, which is how leftovers could otherwise reach the
    // next new job.
    prova::scriviFile(nuova.cartellaTmp() + "abbandonato.pdf", "a");
    prova::scriviFile(nuova.cartellaReport() + "vecchio.pdf", "v");
    Commessa altraNuova(nullptr);
    altraNuova.svuotaTmp();
    EXPECT_FALSE(prova::esiste(nuova.cartellaTmp() + "abbandonato.pdf"));
    EXPECT_FALSE(prova::esiste(nuova.cartellaReport() + "vecchio.pdf"));
    // Nor is anything left of the folder new jobs stage their files in.
    EXPECT_FALSE(prova::esiste(altraNuova.cartellaReport()));
    EXPECT_TRUE(prova::esiste(report + "spostato.pdf"));
}

}  // namespace
