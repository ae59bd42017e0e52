// Non-conformities: the `nc` element, saving with every relation file, moves
// between years, links to jobs, suppliers, employees and actions held by Id,
// deleting with the actions, and the non-conformities of a supplier.

#include "quality/ConRegistriQualita.h"
#include "support/Limiti.h"
#include "support/NomiNonValidi.h"

#include "core/gestoreMessaggi.h"
#include "platform/os/Sistema.h"
#include "quality/Azione.h"
#include "quality/NC.h"
#include "quality/StoricoRipianificazione.h"
#include "suppliers/Fornitore.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using prova::Testi;

// Gives each test three suppliers and three jobs on top of the base registers. Positions and Ids
// differ on purpose: supplier positions 0, 1, 2 hold Ids 4, 7, 9, so a test can tell whether a
// link was kept by position or by Id.
class NCTest : public prova::ConRegistriQualita {
protected:
    void SetUp() override {
        ConRegistriQualita::SetUp();
        // The file has to be there before fornitori() first builds the register, which reads it at
        // that moment.
        scriviArchivio("ListaFornitori.xml",
                       "<ListaFornitori><fornitore><Id>4</Id><nome>Acciaierie</nome></fornitore>"
                       "<fornitore><Id>7</Id><nome>Bulloneria</nome></fornitore>"
                       "<fornitore><Id>9</Id><nome>Gas tecnici</nome></fornitore></ListaFornitori>");
        fornitori();
        // Gives two job years: index 0 is 2023 with two jobs, index 1 is 2024 with one. So year 0,
        // position 1 is job 2023_2.
        commesse = {"2023_1", "2023_2", "2024_1"};
    }

    // The non-conformity of the register with this Id, read from its file.
    std::unique_ptr<NC> apri(const std::string& id) {
        // The register is built on first use and reads the archive then. A test that writes year
        // files afterwards has to call caricaXML() before opening a record from them.
        ListaNC& l = registroNC();
        const int anno = l.trovaAnno(id.substr(0, 4));
        return l.caricaNC(anno, l.trovaId(id, anno));
    }
    std::unique_ptr<NC> nuova(const std::string& data) {
        auto nc = registroNC().nuovaNC();
        // The opening date decides the year, and with it the folder and the Id the first save
        // gives.
        nc->setDataApertura(stringaInData(data));
        return nc;
    }
    // The non-conformity must have been saved before, since the action is linked through its Id
    // and an unsaved record has an empty one. Saving the action writes its relation too.
    std::unique_ptr<Azione> azioneDi(const NC& nc, const std::string& data) {
        auto a = registroAzioni().nuovaAzione();
        a->setDataApertura(stringaInData(data));
        a->setIdNC(nc.getId());
        EXPECT_TRUE(a->salva());
        return a;
    }
    // Looks through the messages still queued, so a test has to empty the queue before the save it
    // asks about; otherwise an earlier confirmation would count.
    bool confermato() const {
        for (const std::string& t : testiMessaggi())
            if (t == traduci("NC_SALV_CORETTAMENTE")) return true;
        return false;
    }
};

// ------------------------------------------------------------ the element

TEST_F(NCTest, ElementIsWrittenInOrderFreshAndRewrittenAndReadBack) {
    auto nc = nuova("5/3/2024");
    EXPECT_EQ(nc->getNumero(), "NUOVA_NC");
    EXPECT_FALSE(nc->salvato);
    nc->setId("2024_3");
    nc->setNumero("NC 3/24");
    nc->setTipo(2);
    nc->setCausa(1);
    nc->setDescrizione("Cricca <a> piede");
    nc->setFirma("M. Rossi");
    nc->setRisoluzioneCosa("Molatura");
    nc->storico->aggiungi(stringaInData("5/3/2024"), stringaInData("30/3/2024"));
    // An entry without a new date, here -1, is kept with its note and written with an empty
    // `dataInserita`.
    nc->storico->aggiungi(stringaInData("6/3/2024"), -1, "sospesa");

    XMLNode elemento = XMLNode::createXMLTopNode("nc");
    nc->salvaXML(elemento);
    const std::string storia =
        "<risoluzione_quando><dataRegistrazione>05/03/2024</dataRegistrazione>"
        "<dataInserita>30/03/2024</dataInserita><nota/></risoluzione_quando>"
        "<risoluzione_quando><dataRegistrazione>06/03/2024</dataRegistrazione><dataInserita/>"
        "<nota>sospesa</nota></risoluzione_quando>";
    const std::string campi =
        "<Id>2024_3</Id><numero>NC 3/24</numero><tipo>2</tipo><causa>1</causa>"
        "<descrizione>Cricca &lt;a&gt; piede</descrizione><analisi/><firma>M. Rossi</firma>"
        "<dataApertura>05/03/2024</dataApertura><risoluzione_cosa>Molatura</risoluzione_cosa>";
    // In a fresh element the history entries stand between `risoluzione_cosa` and
    // `risoluzione_chiusura`.
    EXPECT_EQ(elemento.createXMLString(false),
              "<nc>" + campi + storia + "<risoluzione_chiusura/><dataRisoluzione/></nc>");
    // On a second save into the same element the single fields keep their places, while the
    // history entries are replaced and come last. Their number stays two, so saving again does not
    // double the history.
    nc->salvaXML(elemento);
    EXPECT_EQ(elemento.createXMLString(false),
              "<nc>" + campi + "<risoluzione_chiusura/><dataRisoluzione/>" + storia + "</nc>");

    // The register stores the element as rewritten.
    nc->setId("");
    // The empty Id makes this a record never saved, so the register numbers it itself. The archive
    // has no 2024 record yet, hence 2024_1 and not the 2024_3 set by hand above.
    ASSERT_TRUE(nc->salva());
    EXPECT_EQ(nc->getId(), "2024_1");
    EXPECT_NE(leggi("2024/NC.xml").find("<dataRisoluzione/>\r\n\t\t<risoluzione_quando>"), std::string::npos);

    auto letta = apri("2024_1");
    ASSERT_TRUE(letta);
    EXPECT_TRUE(letta->salvato);
    EXPECT_EQ(letta->getNumero(), "NC 3/24");
    EXPECT_EQ(letta->getDescrizione(), "Cricca <a> piede");
    EXPECT_EQ(letta->getCausa(), 1);
    EXPECT_EQ(letta->getAnalisi(), "");
    EXPECT_EQ(letta->getDataRisoluzione(), -1);
    ASSERT_EQ(letta->storico->numeroVoci(), 2u);
    EXPECT_EQ(dataInStringa(letta->storico->dataRegistrazione[0]), "05/03/2024");
    EXPECT_EQ(dataInStringa(letta->storico->dataInserita[0]), "30/03/2024");
    EXPECT_EQ(letta->storico->dataInserita[1], -1);
    EXPECT_EQ(letta->storico->nota[1], "sospesa");

    // Loads over a record that is already filled. What the element leaves out goes back to its
    // default, so the number is NUOVA_NC again, and the two old history entries give way to the
    // single empty one. Tags match in either case, `abc` reads as type 0, and month 13 gives no
    // date.
    letta->caricaXML(XMLNode::parseString(
        "<NC><ID>2024_9</ID><TIPO>abc</TIPO><causa>-1</causa><risoluzione_quando/>"
        "<DataApertura>1/13/2024</DataApertura></NC>",
        "nc"));
    EXPECT_EQ(letta->getNumero(), "NUOVA_NC");
    EXPECT_EQ(letta->getTipo(), 0);
    EXPECT_EQ(letta->getCausa(), -1);
    EXPECT_EQ(letta->getDataApertura(), -1);
    ASSERT_EQ(letta->storico->numeroVoci(), 1u);
    EXPECT_EQ(letta->storico->dataInserita[0], -1);
}

// A record without a date counts as one of the current year. Its year is never "unchanged" while
// it has no Id, because there is no earlier year to compare with.
TEST_F(NCTest, TypeTextYearAndWhetherTheIdBelongsToIt) {
    auto nc = registroNC().nuovaNC();
    EXPECT_EQ(nc->getTipoTesto(), traduci("non definito"));
    EXPECT_EQ(nc->getAnno(), annoCorrente());
    EXPECT_FALSE(nc->annoInvariato());
    const char* const chiavi[] = {"TIPO_NC_prodotto_reclamo",  "TIPO_NC_servizio_reclamo",
                                  "TIPO_NC_prodotto_interno",  "TIPO_NC_servizio_interno",
                                  "TIPO_NC_prodotto_fornitore", "TIPO_NC_servizio_fornitore",
                                  "TIPO_NC_sistema",           "non definito"};
    // Types 0 to 6 have their own text; 7 lies past the last one and must fall back to the
    // undefined text instead of reading beyond the table.
    for (int tipo = 0; tipo <= 7; ++tipo) {
        nc->setTipo(tipo);
        EXPECT_EQ(nc->getTipoTesto(), traduci(chiavi[tipo])) << tipo;
    }
    // The year in the Id is compared with the opening date's: 2023_4 fits 31/12/2023 but not the
    // next day. `202` is too short to hold a year and so never fits.
    const struct {
        const char* id;
        const char* data;
        bool invariato;
    } casi[] = {{"2023_4", "31/12/2023", true}, {"2023_4", "1/1/2024", false}, {"202", "1/1/2024", false}};
    for (const auto& c : casi) {
        nc->setId(c.id);
        nc->setDataApertura(stringaInData(c.data));
        EXPECT_EQ(nc->annoInvariato(), c.invariato) << c.id << " " << c.data;
    }
    // The current year's folder is made by every record.
    EXPECT_TRUE(prova::esiste(percorso(annoCorrente())));
}

// ------------------------------------------------------------ saving

TEST_F(NCTest, ASaveWritesTheRecordAndEveryRelationUnderItsId) {
    auto nc = nuova("10/3/2024");
    nc->setTipo(4);
    // The cause of a supplier type is a position in the supplier list: position 1 is Id 7, and the
    // Id is what the relation file must hold.
    nc->setCausa(1);  // Bulloneria
    nc->setAnnoCommessa(0);
    nc->setIndiceCommessa(1);
    EXPECT_EQ(nc->getIdCommessa(), "2023_2");
    // Added out of register order, so the relation file shows whether the order of adding is kept:
    // Verdi has Id 1 and Rossi Id 0.
    nc->dipendenti->aggiungi(verdi);
    nc->dipendenti->aggiungi(rossi);
    messaggi.svuota();
    ASSERT_TRUE(nc->salva());
    EXPECT_TRUE(nc->salvato);
    EXPECT_EQ(nc->getId(), "2024_1");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("NC_SALV_CORETTAMENTE"));
    EXPECT_EQ(messaggi.getTitolo(0), traduci("OK"));
    EXPECT_EQ(coppie("2024/ZRelNCComm.xml"), Testi{"nc=2024_1 commessa=2023_2"});
    EXPECT_EQ(coppie("2024/ZRelNCDipendenti.xml"),
              (Testi{"nc=2024_1 dipendente=1", "nc=2024_1 dipendente=0"}));
    // The supplier relation lies at the root of the archive, one file for the years together,
    // unlike the job and employee relations in the year's folder.
    EXPECT_EQ(coppie("ZRelFornitoriNC.xml"), Testi{"nc=2024_1 fornitore=7"});

    // Two actions, written by the action side; the next save writes the
    // pairs from this side, one per action, in each action's year.
    auto a1 = azioneDi(*nc, "1/4/2024");
    auto a2 = azioneDi(*nc, "1/2/2025");
    // The order of the children tells who wrote a pair: the action side puts `azione` first, this
    // side `nc`. The expectations below therefore hold only after this second save.
    ASSERT_TRUE(nc->salva());
    EXPECT_EQ(nc->getAzioni(), (Testi{"2024_1", "2025_1"}));
    EXPECT_EQ(coppie("2024/ZRelAzioniNC.xml"), Testi{"nc=2024_1 azione=2024_1"});
    EXPECT_EQ(coppie("2025/ZRelAzioniNC.xml"), Testi{"nc=2024_1 azione=2025_1"});
    // Still one pair after two saves: a save replaces the record's relations instead of adding to
    // them.
    EXPECT_EQ(coppie("2024/ZRelNCComm.xml"), Testi{"nc=2024_1 commessa=2023_2"});

    // Read back: the same links.
    auto letta = apri("2024_1");
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->getIdCommessa(), "2023_2");
    EXPECT_EQ(letta->getAnnoCommessa(), 0);
    EXPECT_EQ(letta->getIndiceCommessa(), 1);
    EXPECT_EQ(letta->getIdFornitore(), "7");
    EXPECT_EQ(letta->getCausa(), 1);
    // The pointers must be the register's own employees, in saved order.
    EXPECT_EQ(letta->dipendenti->dipendenti, (std::vector<Dipendente*>{verdi, rossi}));

    // Another type: the supplier relation goes; a supplier type without a
    // cause writes none; half a job link is none.
    letta->setTipo(2);
    ASSERT_TRUE(letta->salva());
    EXPECT_EQ(coppie("ZRelFornitoriNC.xml"), Testi{});
    letta->setTipo(5);
    letta->setCausa(-1);
    letta->setAnnoCommessa(-1);
    // Clearing the year leaves the position at 1, so the position alone must not be taken for a
    // job link: the save below writes no pair.
    EXPECT_EQ(letta->getIndiceCommessa(), 1);
    ASSERT_TRUE(letta->salva());
    EXPECT_EQ(coppie("ZRelFornitoriNC.xml"), Testi{});
    EXPECT_EQ(coppie("2024/ZRelNCComm.xml"), Testi{});
}

TEST_F(NCTest, AMoveToAnotherYearTakesTheElementAndEveryRelationToTheNewId) {
    // The 2023 file holds a second record, 2023_4, which has to come through the move untouched
    // together with its own job relation.
    scrivi("2023/NC.xml", "<NC><nc><Id>2023_4</Id></nc><nc><Id>2023_5</Id><numero>Sposta</numero>"
                          "<tipo>5</tipo><causa>2</causa><dataApertura>1/12/2023</dataApertura></nc></NC>");
    // `ultimoNumero` is 6 although the highest Id present is 2024_2. The next number follows the
    // counter, so the moved record becomes 2024_7 and no number once given out is used again.
    scrivi("2024/NC.xml", "<NC ultimoNumero=\"6\"><nc><Id>2024_2</Id></nc></NC>");
    scrivi("2023/ZRelNCComm.xml",
           "<Relazioni><relazione><commessa>2023_1</commessa><nc>2023_5</nc></relazione>"
           "<relazione><nc>2023_4</nc><commessa>2023_2</commessa></relazione></Relazioni>");
    scrivi("2023/ZRelNCDipendenti.xml",
           "<Relazioni><relazione><nc>2023_5</nc><dipendente>2</dipendente></relazione></Relazioni>");
    scrivi("ZRelFornitoriNC.xml",
           "<Relazioni><relazione><nc>2023_5</nc><fornitore>9</fornitore></relazione></Relazioni>");
    scrivi("2023/ListaAzioni.xml", "<ListaAzioni><azione><Id>2023_8</Id><dataApertura>2/12/2023"
                                   "</dataApertura></azione></ListaAzioni>");
    scrivi("2023/ZRelAzioniNC.xml",
           "<Relazioni><relazione><azione>2023_8</azione><nc>2023_5</nc></relazione></Relazioni>");
    // The action register is built once its files exist and before the record is opened and saved,
    // so the core already points to it when the action links are needed.
    registroAzioni();

    auto nc = apri("2023_5");
    ASSERT_TRUE(nc);
    EXPECT_EQ(nc->getIdCommessa(), "2023_1");
    EXPECT_EQ(nc->getIdFornitore(), "9");
    // A date in another year is what triggers the move; the save then gives a new Id, while the
    // user's own number `Sposta` stays.
    nc->setDataApertura(stringaInData("15/1/2024"));
    ASSERT_TRUE(nc->salva());
    EXPECT_EQ(nc->getId(), "2024_7");
    EXPECT_EQ(nc->getNumero(), "Sposta");
    EXPECT_EQ(ncNelFile("2023"), Testi{"2023_4"});
    EXPECT_EQ(ncNelFile("2024"), (Testi{"2024_2", "2024_7"}));
    // Only the pairs of the moved record leave the old year's files; the one of 2023_4 stays.
    EXPECT_EQ(coppie("2023/ZRelNCComm.xml"), Testi{"nc=2023_4 commessa=2023_2"});
    EXPECT_EQ(coppie("2023/ZRelNCDipendenti.xml"), Testi{});
    // The job keeps its own Id, 2023_1. The relation file follows the year of the non-conformity,
    // not that of the job.
    EXPECT_EQ(coppie("2024/ZRelNCComm.xml"), Testi{"nc=2024_7 commessa=2023_1"});
    EXPECT_EQ(coppie("2024/ZRelNCDipendenti.xml"), Testi{"nc=2024_7 dipendente=2"});
    EXPECT_EQ(coppie("ZRelFornitoriNC.xml"), Testi{"nc=2024_7 fornitore=9"});
    // This file follows the year of the action, which did not move. So the pair stays in 2023 and
    // only its `nc` side changes to the new Id.
    EXPECT_EQ(coppie("2023/ZRelAzioniNC.xml"), Testi{"nc=2024_7 azione=2023_8"});
    // The action finds its moved non-conformity.
    auto azione = registroAzioni().caricaAzione(0, 0);
    ASSERT_TRUE(azione);
    EXPECT_EQ(azione->getIdNC(), "2024_7");
    EXPECT_EQ(indiceNC(), (Testi{"2023: 2023_4 NUOVA_NC", "2024: 2024_2 NUOVA_NC, 2024_7 Sposta"}));
}

// A date the calendar lacks is read as no date, never as another day: the
// user is told once, naming the file and the field, and the file stays as
// it was.
TEST_F(NCTest, AnImpossibleDateIsReadAsNoDateAndToldOnce) {
    // 2024 is a leap year, so 29/02 is a real day and 31/02 is not. The good date next to the bad
    // one shows that one wrong field does not spoil the others.
    scrivi("2024/NC.xml", "<NC><nc><Id>2024_1</Id><dataApertura>31/02/2024</dataApertura>"
                          "<dataRisoluzione>29/02/2024</dataRisoluzione></nc></NC>");
    const std::string prima = leggi("2024/NC.xml");
    messaggi.svuota();
    // Reloading the register and then opening the record both go through the same bad date, yet
    // only one message may come of it.
    ricarica();
    auto nc = apri("2024_1");
    ASSERT_TRUE(nc);
    EXPECT_EQ(nc->getDataApertura(), -1);
    EXPECT_EQ(dataInStringa(nc->getDataRisoluzione()), "29/02/2024");
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("DATA_NON_VALIDA_NEL_FILE") + "\n" + percorso("2024/NC.xml") +
                                        "\ndataApertura (Id 2024_1): 31/02/2024");
    EXPECT_EQ(leggi("2024/NC.xml"), prima);
    messaggi.svuota();
    // Opening the record again stays silent, or the user would be told at each opening of a record
    // that has not changed.
    EXPECT_TRUE(apri("2024_1"));
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

TEST_F(NCTest, AMoveWritesTheNewElementBeforeTheOldOneGoes) {
    scrivi("2023/NC.xml", "<NC><nc><Id>2023_5</Id><dataApertura>1/12/2023</dataApertura></nc></NC>");
    scrivi("2024/NC.xml", "<NC><nc><Id>2024_1</Id></nc></NC>");
    scrivi("2023/ZRelNCDipendenti.xml",
           "<Relazioni><relazione><nc>2023_5</nc><dipendente>2</dipendente></relazione></Relazioni>");
    auto nc = apri("2023_5");
    ASSERT_TRUE(nc);
    nc->setDataApertura(stringaInData("15/1/2024"));

    // The target file refuses the write, so the move must stop before it touches the old year: the
    // element, its relation and the Id remain those of 2023.
    solaLettura("2024/NC.xml");
    messaggi.svuota();
    EXPECT_FALSE(nc->salva());
    EXPECT_FALSE(nc->salvato);
    EXPECT_EQ(nc->getId(), "2023_5");
    EXPECT_FALSE(confermato());
    EXPECT_EQ(ncNelFile("2023"), Testi{"2023_5"});
    EXPECT_EQ(coppie("2023/ZRelNCDipendenti.xml"), Testi{"nc=2023_5 dipendente=2"});
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("NC_SALV_FALLITO") + "\n" + percorso("2024/NC.xml") + ": " + traduci("MOTIVO_PERMESSO"));

    // The old year's file cannot lose the element: the new year's file and
    // the relations written meanwhile are put back, so the record is listed
    // once, under its old Id, and a later save moves it once.
    chmod(percorso("2024/NC.xml").c_str(), 0644);
    // Taken before the second attempt, to compare byte for byte. This time the new year's file
    // accepts the write and the failure comes later, at the old year's file, so there is something
    // to undo.
    const std::string nuovoAnno = leggi("2024/NC.xml");
    solaLettura("2023/NC.xml");
    messaggi.svuota();
    EXPECT_FALSE(nc->salva());
    EXPECT_EQ(nc->getId(), "2023_5");
    EXPECT_EQ(leggi("2024/NC.xml"), nuovoAnno);
    EXPECT_EQ(ncNelFile("2023"), Testi{"2023_5"});
    // The 2024 relation file did not exist before the attempt, so undoing means removing it, not
    // leaving an empty one behind.
    EXPECT_FALSE(prova::esiste(percorso("2024/ZRelNCDipendenti.xml")));
    EXPECT_EQ(coppie("2023/ZRelNCDipendenti.xml"), Testi{"nc=2023_5 dipendente=2"});
    EXPECT_EQ(indiceNC(), (Testi{"2023: 2023_5 NUOVA_NC", "2024: 2024_1 NUOVA_NC"}));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("NC_SALV_FALLITO") + "\n" + percorso("2023/NC.xml") + ": " + traduci("MOTIVO_PERMESSO"));

    chmod(percorso("2023/NC.xml").c_str(), 0644);
    EXPECT_TRUE(nc->salva());
    // The two failed attempts use up no number: 2024_1 exists, so the move gets 2024_2. With its
    // only record gone, 2023 also leaves the index.
    EXPECT_EQ(nc->getId(), "2024_2");
    EXPECT_EQ(indiceNC(), Testi{"2024: 2024_1 NUOVA_NC, 2024_2 NUOVA_NC"});
}

// A save failing at any write of the move (a full disk) leaves every file
// of the archive byte for byte as it was, the record under its old Id and
// the index as it was; it is then saved once, under one Id.
TEST_F(NCTest, AMoveFailingAtAnyWriteLeavesTheArchiveAsItWas) {
    // The record carries an employee, a job and a supplier, so the move has to write several
    // files, and a failure can fall between each pair of writes.
    scrivi("2023/NC.xml", "<NC><nc><Id>2023_5</Id><dataApertura>1/12/2023</dataApertura></nc></NC>");
    scrivi("2023/ZRelNCDipendenti.xml",
           "<Relazioni><relazione><nc>2023_5</nc><dipendente>2</dipendente></relazione></Relazioni>");
    scrivi("2023/ZRelNCComm.xml",
           "<Relazioni><relazione><nc>2023_5</nc><commessa>2023_1</commessa></relazione></Relazioni>");
    scrivi("ZRelFornitoriNC.xml",
           "<Relazioni><relazione><nc>2023_5</nc><fornitore>9</fornitore></relazione></Relazioni>");
    ricarica();
    apri("2023_5");  // a reading may make the current year's folder
    // The whole archive and the index are recorded before the attempts. Each failed one is
    // compared with these, so a leftover file counts as much as a changed one.
    const auto prima = prova::contenutoCartella(archivio(), false);
    const Testi indicePrima = indiceNC();
    std::unique_ptr<NC> nc;
    // The last function prepares an attempt, the first performs the save, and the middle one
    // checks the state after a save that failed. The null test in the first keeps a failed opening
    // from being dereferenced.
    const int falliti = prova::scritturaFallitaAOgniChiamata(
        [&] { return nc && nc->salva(); },
        [&] {
            ASSERT_TRUE(nc);
            EXPECT_FALSE(nc->salvato);
            EXPECT_EQ(nc->getId(), "2023_5");
            EXPECT_EQ(prova::contenutoCartella(archivio(), false), prima);
            EXPECT_EQ(indiceNC(), indicePrima);
            EXPECT_FALSE(confermato());
        },
        [&] {
            // The record is opened afresh for each attempt. Reusing the object would add Verdi
            // again each time and carry memory state over from the failed save.
            nc = apri("2023_5");
            if (!nc) return;
            nc->setDataApertura(stringaInData("15/1/2024"));
            nc->dipendenti->aggiungi(verdi);
            messaggi.svuota();
        });
    // A lower bound on the failures seen, so the test cannot pass merely because few or no writes
    // were made to fail.
    EXPECT_GE(falliti, 8);
    // Read again from disk, so what follows tests the files and not what the register kept in
    // memory. The Id 2024_1 shows that the failed attempts used up no number.
    ricarica();
    EXPECT_EQ(indiceNC(), Testi{"2024: 2024_1 NUOVA_NC"});
    EXPECT_EQ(coppie("2024/ZRelNCDipendenti.xml"), (Testi{"nc=2024_1 dipendente=2", "nc=2024_1 dipendente=1"}));
    EXPECT_EQ(coppie("2024/ZRelNCComm.xml"), Testi{"nc=2024_1 commessa=2023_1"});
    EXPECT_EQ(coppie("2023/ZRelNCComm.xml"), Testi{});
}

TEST_F(NCTest, ASaveThatWritesNothingSaysSoAndLeavesTheRecordUnsaved) {
    scrivi("2022/NC.xml", "<NC><nc><Id>2022_1</Id><dataApertura>1/3/2022</dataApertura></nc></NC>");
    solaLettura("2022/NC.xml");
    auto nc = nuova("4/4/2022");
    nc->dipendenti->aggiungi(rossi);
    messaggi.svuota();
    EXPECT_FALSE(nc->salva());
    EXPECT_FALSE(nc->salvato);
    // The Id stays empty as well. Had the failed save left one, the next save would look for an
    // element that was never written.
    EXPECT_EQ(nc->getId(), "");
    EXPECT_FALSE(confermato());
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("NC_SALV_FALLITO") + "\n" + percorso("2022/NC.xml") + ": " + traduci("MOTIVO_PERMESSO"));
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
    // The employee relation must not be there either, or it would name a non-conformity that does
    // not exist.
    EXPECT_FALSE(prova::esiste(percorso("2022/ZRelNCDipendenti.xml")));

    // A record the file no longer holds.
    chmod(percorso("2022/NC.xml").c_str(), 0644);
    // Opened while its element still exists; the file is then replaced by one without it. The save
    // must refuse, with a message of its own, rather than bring back a record removed in the
    // meantime.
    auto vecchia = apri("2022_1");
    ASSERT_TRUE(vecchia);
    scrivi("2022/NC.xml", "<NC ultimoNumero=\"1\"/>");
    messaggi.svuota();
    EXPECT_FALSE(vecchia->salva());
    EXPECT_FALSE(vecchia->salvato);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("NC_NON_IN_ARCHIVIO") + "\n" + percorso("2022/NC.xml"));

    // A relation file that cannot be written: nothing of the save stays, and
    // it says which file failed.
    scrivi("2022/ZRelNCDipendenti.xml", "<Relazioni/>");
    solaLettura("2022/ZRelNCDipendenti.xml");
    const std::string annoPrima = leggi("2022/NC.xml");
    messaggi.svuota();
    // The year file can be written now, so the element goes in first and has to be taken out again
    // when the relation fails: the file returns to its earlier bytes and the Id to empty.
    EXPECT_FALSE(nc->salva());
    EXPECT_FALSE(nc->salvato);
    EXPECT_EQ(nc->getId(), "");
    EXPECT_EQ(leggi("2022/NC.xml"), annoPrima);
    EXPECT_EQ(messaggi.getTesto(0), traduci("NC_SALV_FALLITO") + "\n" + percorso("2022/ZRelNCDipendenti.xml") + ": " + traduci("MOTIVO_PERMESSO"));
    chmod(percorso("2022/ZRelNCDipendenti.xml").c_str(), 0644);
    EXPECT_TRUE(nc->salva());
    // The counter in the file stood at 1 and the failed save did not advance it, so the record
    // becomes 2022_2.
    EXPECT_EQ(coppie("2022/ZRelNCDipendenti.xml"), Testi{"nc=2022_2 dipendente=0"});
}

// ------------------------------------------------------------ links

TEST_F(NCTest, RelationsReadAlikeInEitherChildOrder) {
    scrivi("2024/NC.xml", "<NC><nc><Id>2024_1</Id><dataApertura>1/3/2024</dataApertura></nc></NC>");
    // The job and the non-conformity share the Id 2024_1, so only the names of the children can
    // tell them apart; reading by position or by value would not show a mix-up.
    scrivi("2024/ZRelNCComm.xml",
           "<Relazioni><relazione><commessa>2024_1</commessa><nc>2024_1</nc></relazione>"
           "<relazione><nc>2024_1</nc><commessa>2023_1</commessa></relazione></Relazioni>");
    scrivi("2023/ListaAzioni.xml", "<ListaAzioni><azione><Id>2023_2</Id><numero>A</numero></azione>"
                                   "</ListaAzioni>");
    scrivi("2024/ListaAzioni.xml", "<ListaAzioni><azione><Id>2024_3</Id><numero>B</numero></azione>"
                                   "</ListaAzioni>");
    scrivi("2023/ZRelAzioniNC.xml",
           "<Relazioni><relazione><azione>2023_2</azione><nc>2024_1</nc></relazione></Relazioni>");
    // 2024_9 is in no action file. It stands before 2024_3 to show that a missing action does not
    // stop the reading of those after it.
    scrivi("2024/ZRelAzioniNC.xml",
           "<Relazioni><relazione><nc>2024_1</nc><azione>2024_9</azione></relazione>"
           "<relazione><nc>2024_1</nc><azione>2024_3</azione></relazione></Relazioni>");
    registroAzioni();
    auto nc = apri("2024_1");
    ASSERT_TRUE(nc);
    // The first job in file order counts.
    EXPECT_EQ(nc->getIdCommessa(), "2024_1");
    EXPECT_EQ(nc->getAnnoCommessa(), 1);
    // The years are read in order and each file from top to bottom, hence 2023_2 first. The Id of
    // the missing action is kept, so a link is not lost only because its action cannot be found.
    EXPECT_EQ(nc->getAzioni(), (Testi{"2023_2", "2024_9", "2024_3"}));
    // An action the register does not hold has no number.
    EXPECT_EQ(nc->getNumeriAzioni(), (Testi{"A", "B"}));
    // A record never saved has none.
    EXPECT_EQ(registroNC().nuovaNC()->getAzioni(), Testi{});
}

TEST_F(NCTest, LinksHoldTheirJobAndSupplierWhenEarlierOnesAreDeleted) {
    auto nc = nuova("1/6/2024");
    nc->setTipo(4);
    nc->setCausa(2);  // Gas tecnici, Id 9
    nc->setIdCommessa("2023_2");
    ASSERT_TRUE(nc->salva());

    // The first supplier and the first job go.
    ASSERT_TRUE(fornitori().eliminaFornitore(0));
    commesse = {"2023_2", "2024_1"};
    auto letta = apri(nc->getId());
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->getIdFornitore(), "9");
    EXPECT_EQ(letta->getCausa(), 1);
    EXPECT_EQ(letta->getIdCommessa(), "2023_2");
    // With 2023_1 gone, job 2023_2 moves from position 1 to position 0, while its Id stays the
    // same.
    EXPECT_EQ(letta->getIndiceCommessa(), 0);
    ASSERT_TRUE(letta->salva());
    EXPECT_EQ(coppie("ZRelFornitoriNC.xml"), Testi{"nc=2024_1 fornitore=9"});
    EXPECT_EQ(coppie("2024/ZRelNCComm.xml"), Testi{"nc=2024_1 commessa=2023_2"});
    // The element keeps the position at save time, as other readers expect.
    EXPECT_NE(leggi("2024/NC.xml").find("<causa>1</causa>"), std::string::npos);

    // Its own supplier deleted: the link stays, with no position to show.
    ASSERT_TRUE(fornitori().eliminaFornitoreId("9"));
    // The cause is worked out from the supplier list as it is now, without reopening the record.
    // The Id is still held, so the save below writes the pair again instead of dropping it.
    EXPECT_EQ(letta->getCausa(), -1);
    ASSERT_TRUE(letta->salva());
    EXPECT_EQ(coppie("ZRelFornitoriNC.xml"), Testi{"nc=2024_1 fornitore=9"});

    // A record written before, whose relation is missing: its cause's
    // position names the supplier, as it always did.
    scrivi("2021/NC.xml", "<NC><nc><Id>2021_1</Id><tipo>5</tipo><causa>0</causa>"
                          "<dataApertura>1/1/2021</dataApertura></nc></NC>");
    // The 2021 file was written behind the register's back, so the index has to be read again
    // before the record can be found.
    registroNC().caricaXML();
    auto vecchia = apri("2021_1");
    ASSERT_TRUE(vecchia);
    // Ids 4 and 9 have been deleted, so position 0 is now Bulloneria, Id 7.
    EXPECT_EQ(vecchia->getIdFornitore(), "7");
}

TEST_F(NCTest, ADeletedEmployeeStaysLinkedWithANoteWhileTheRecordIsUnresolved) {
    // Employee 2 leaves the active list, but `neri` must stay a valid pointer, as the record is
    // expected to give back this very object.
    aziendale->rimuoviDipendente(neri);
    const struct {
        const char* risoluzione;
        // The number of messages expected: one for an open record, none once it has a resolution
        // date, when nobody needs to replace the employee any more.
        std::size_t note;
    } casi[] = {{"", 1}, {"<dataRisoluzione>1/4/2024</dataRisoluzione>", 0}};
    for (const auto& c : casi) {
        scrivi("2024/NC.xml", std::string("<NC><nc><Id>2024_1</Id><dataApertura>1/3/2024</dataApertura>") +
                                  c.risoluzione + "</nc></NC>");
        // Three cases in one file: 2 was deleted, 5 never existed, and 1 is present with the
        // children swapped. The first and the last are kept in file order, and the unknown one is
        // left out without a message.
        scrivi("2024/ZRelNCDipendenti.xml",
               "<Relazioni><relazione><nc>2024_1</nc><dipendente>2</dipendente></relazione>"
               "<relazione><nc>2024_1</nc><dipendente>5</dipendente></relazione>"
               "<relazione><dipendente>1</dipendente><nc>2024_1</nc></relazione></Relazioni>");
        registroNC().caricaXML();
        messaggi.svuota();
        auto nc = apri("2024_1");
        ASSERT_TRUE(nc);
        EXPECT_EQ(nc->dipendenti->dipendenti, (std::vector<Dipendente*>{neri, verdi}));
        ASSERT_EQ(messaggi.numeroMessaggi(), c.note) << c.risoluzione;
        if (c.note) {
            EXPECT_EQ(messaggi.getTesto(0), traduci("NC_DIPEND_ELIMINATO"));
            EXPECT_EQ(messaggi.getTitolo(0), traduci("INFO"));
        }
    }
}

// ------------------------------------------------------------ deleting

TEST_F(NCTest, DeletingTakesTheActionsThenTheRelationsThenTheElement) {
    auto prima = nuova("1/3/2024");
    ASSERT_TRUE(prima->salva());
    auto nc = nuova("2/3/2024");
    nc->setTipo(4);
    nc->setCausa(0);
    nc->setIdCommessa("2024_1");
    nc->dipendenti->aggiungi(rossi);
    ASSERT_TRUE(nc->salva());
    // The actions get 2024_1 and 2025_1 for this record and 2024_2 for the other one, so the
    // delete has to work in two years and pass over an action of the same year that is not its
    // own.
    auto a1 = azioneDi(*nc, "3/3/2024");
    auto a2 = azioneDi(*nc, "3/3/2025");
    auto altra = azioneDi(*prima, "4/3/2024");
    ASSERT_TRUE(nc->salva());
    ASSERT_EQ(nc->getId(), "2024_2");

    // A relation file that cannot be written stops the delete after the
    // actions: the actions are put back, and the record stays, with its
    // element.
    solaLettura("2024/ZRelNCComm.xml");
    const Testi azioniPrima = indiceAzioni();
    messaggi.svuota();
    // Year 0, position 1, which is 2024_2. The write fails after the actions have been removed, so
    // the checks below cover the action files of both years, their relations and the index in
    // memory.
    EXPECT_FALSE(registroNC().eliminaNC(0, 1));
    EXPECT_EQ(azioniNelFile("2024"), (Testi{"2024_1", "2024_2"}));
    EXPECT_EQ(azioniNelFile("2025"), Testi{"2025_1"});
    EXPECT_EQ(coppie("2025/ZRelAzioniNC.xml"), Testi{"nc=2024_2 azione=2025_1"});
    EXPECT_EQ(indiceAzioni(), azioniPrima);
    EXPECT_EQ(ncNelFile("2024"), (Testi{"2024_1", "2024_2"}));
    EXPECT_EQ(coppie("2024/ZRelNCComm.xml"), Testi{"nc=2024_2 commessa=2024_1"});
    EXPECT_EQ(registroNC().contaNC(0), 2);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("NC_ELIMINAZIONE_FALLITA") + "\n" + percorso("2024/ZRelNCComm.xml") + ": " + traduci("MOTIVO_PERMESSO"));

    chmod(percorso("2024/ZRelNCComm.xml").c_str(), 0644);
    // With the file writable again the same record goes, this time by Id. That it succeeds shows
    // the failed attempt left nothing half done.
    EXPECT_TRUE(registroNC().eliminaNCId("2024_2"));
    EXPECT_EQ(ncNelFile("2024"), Testi{"2024_1"});
    EXPECT_EQ(coppie("2024/ZRelNCComm.xml"), Testi{});
    EXPECT_EQ(coppie("2024/ZRelNCDipendenti.xml"), Testi{});
    EXPECT_EQ(coppie("ZRelFornitoriNC.xml"), Testi{});
    // The other record's pair remains. It still has `azione` first because that record was not
    // saved again after the action was made.
    EXPECT_EQ(coppie("2024/ZRelAzioniNC.xml"), Testi{"azione=2024_2 nc=2024_1"});
    EXPECT_EQ(coppie("2025/ZRelAzioniNC.xml"), Testi{});
    EXPECT_EQ(indiceNC(), Testi{"2024: 2024_1 NUOVA_NC"});

    // The next record of the year does not take the deleted number.
    auto dopo = nuova("5/3/2024");
    ASSERT_TRUE(dopo->salva());
    // 2024_2 is free again but not reused; a relation or a paper still naming it would otherwise
    // point to a different record.
    EXPECT_EQ(dopo->getId(), "2024_3");
}

// The Ids of a damaged year file: one that is no Id of a year (and so could
// lead the relation files elsewhere) keeps its record out of the register,
// and the user is told, naming the file.
TEST_F(NCTest, AnIdThatIsNoYearlyIdIsReportedAndLeftOutOfTheRegister) {
    std::vector<prova::NomeNonValido> casi = prova::nomiNonValidi();
    casi.push_back({"../x_1", "sale di una cartella"});
    casi.push_back({"2023_1/../..", "anno e poi fuori"});
    // What lies outside the 2023 folder before the first case. Compared again at the end, it shows
    // whether a refused Id made a file or folder elsewhere.
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), percorso("2023"));
    for (const prova::NomeNonValido& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // No Id is a record never saved; an XML text ends at a NUL.
        if (c.testo.empty() || c.testo.find('\0') != std::string::npos) continue;
        // A good record stands beside the refused one in both registers, to show that only the bad
        // element is left out and not its whole year.
        scrivi("2023/NC.xml", "<NC><nc><Id>2023_1</Id></nc><nc><Id>" + c.testo + "</Id></nc></NC>");
        scrivi("2023/ListaAzioni.xml", "<ListaAzioni><azione><Id>2023_2</Id></azione><azione><Id>" +
                                           c.testo + "</Id></azione></ListaAzioni>");
        messaggi.svuota();
        ricarica();
        EXPECT_EQ(indiceNC(), Testi{"2023: 2023_1 NUOVA_NC"});
        ASSERT_EQ(registroAzioni().getNumeroAnni(), 1);
        ASSERT_EQ(registroAzioni().contaAzioni(0), 1);
        EXPECT_EQ(registroAzioni().getId(0, 0), "2023_2");
        ASSERT_EQ(messaggi.numeroMessaggi(), 2u);
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
        // ricarica() reads the non-conformities before the actions, which fixes the order of the
        // two messages. Each quotes the Id as it stands in the file, so the user can find it.
        EXPECT_EQ(messaggi.getTesto(0),
                  traduci("NC_ID_NON_VALIDI") + " " + percorso("2023/NC.xml") + ": '" + c.testo + "'");
        EXPECT_EQ(messaggi.getTesto(1), traduci("AZIONE_ID_NON_VALIDI") + " " +
                                            percorso("2023/ListaAzioni.xml") + ": '" + c.testo + "'");
        // The others are deleted as ever, the refused elements stay.
        EXPECT_TRUE(registroNC().eliminaNC(0, 0));
        EXPECT_TRUE(registroAzioni().eliminaAzione(0, 0));
        // Deleting the good record rewrites the year file, and the refused element must come
        // through that rewrite: being left out of the register is no reason to lose the user's
        // data.
        EXPECT_EQ(ncNelFile("2023"), Testi{c.testo});
        EXPECT_EQ(azioniNelFile("2023"), Testi{c.testo});
    }
    // Only the relation file of suppliers lies outside the years.
    std::vector<std::string> dopo = prova::fuoriDa(tmp.percorso(), percorso("2023"));
    dopo.erase(std::remove(dopo.begin(), dopo.end(), "Ferrolan/dati/Archivio/ZRelFornitoriNC.xml"),
               dopo.end());
    EXPECT_EQ(dopo, fuori);
    EXPECT_FALSE(prova::esiste("/assoluto"));
}

TEST_F(NCTest, RecordsNeverSavedLeaveOnlyTheIndex) {
    scrivi("2014/NC.xml", "<NC><nc><Id>2014_1</Id></nc></NC>");
    auto a = registroNC().nuovaNC();
    auto b = registroNC().nuovaNC();
    // A record never saved has an empty Id, hence the two spaces before its number. The two
    // entries stand under the current year, though no file holds them.
    EXPECT_EQ(indiceNC(), (Testi{"2014: 2014_1 NUOVA_NC", annoCorrente() + ":  NUOVA_NC,  NUOVA_NC"}));
    // The empty Id stands for both unsaved records, and one call drops both. The year stays in the
    // index with nothing under it, and no year file is made.
    EXPECT_TRUE(registroNC().eliminaNCId(""));
    EXPECT_EQ(indiceNC(), (Testi{"2014: 2014_1 NUOVA_NC", annoCorrente() + ":"}));
    EXPECT_FALSE(prova::esiste(percorso(annoCorrente() + "/NC.xml")));
    // Out of range: nothing.
    EXPECT_TRUE(registroNC().eliminaNC(0, 5));
    EXPECT_TRUE(registroNC().eliminaNC(-1, 0));
    EXPECT_EQ(registroNC().contaNC(0), 1);
}

// ------------------------------------------------------------ a supplier's records

TEST_F(NCTest, ASuppliersRecordsComeOnceInRelationOrderLeavingOutThoseNoLongerHeld) {
    scrivi("2013/NC.xml", "<NC><nc><Id>2013_1</Id></nc><nc><Id>2013_4</Id><numero>Lotto</numero>"
                          "<tipo>4</tipo><causa>1</causa></nc></NC>");
    scrivi("2014/NC.xml", "<NC><nc><Id>2014_1</Id><numero>Consegna</numero><tipo>5</tipo></nc></NC>");
    // Supplier 7 has four pairs: 2014_1, then 2012_9, which no year file holds, then 2013_4, then
    // 2014_1 again. That leaves two records, in relation order and not by year.
    scrivi("ZRelFornitoriNC.xml",
           "<Relazioni><relazione><nc>2014_1</nc><fornitore>7</fornitore></relazione>"
           "<relazione><fornitore>4</fornitore><nc>2013_1</nc></relazione>"
           "<relazione><fornitore>7</fornitore><nc>2012_9</nc></relazione>"
           "<relazione><nc>2013_4</nc><fornitore>7</fornitore></relazione>"
           // The same pair again, as another copy of the program may write it.
           "<relazione><fornitore>7</fornitore><nc>2014_1</nc></relazione></Relazioni>");
    // The supplier finds its records through the core, so the non-conformity register has to exist
    // before getNC() is called.
    registroNC();
    auto bulloneria = fornitori().caricaFornitore(1);
    ASSERT_TRUE(bulloneria);
    const auto elenco = bulloneria->getNC();
    ASSERT_EQ(elenco.size(), 2u);
    EXPECT_EQ(elenco[0]->getNumero(), "Consegna");
    EXPECT_EQ(elenco[1]->getNumero(), "Lotto");
    EXPECT_EQ(elenco[1]->getIdFornitore(), "7");
    // Position 2 is Gas tecnici, Id 9, which no pair names: the result is an empty list.
    EXPECT_TRUE(fornitori().caricaFornitore(2)->getNC().empty());
}

}  // namespace
