// Corrective and preventive actions: the `azione` element and its histories,
// the link to a non-conformity and to employees through the relation files,
// saving (with moves between years) and deleting.

#include "quality/ConRegistriQualita.h"
#include "support/Limiti.h"

#include "core/gestoreMessaggi.h"
#include "platform/os/Sistema.h"
#include "quality/Azione.h"
#include "quality/NC.h"
#include "quality/StoricoRipianificazione.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace {

using prova::Testi;

// Checks corrective and preventive actions from their XML element up to saving, moving and
// deleting them in the yearly archive. Most tests write the year and relation files by hand, open
// an action through the register, change and save it, then compare files, index and messages. The
// Id starts with the year of the file that holds the action; when the opening date falls in
// another year, a save gives a new Id and carries the links along. Tests share the fixture's
// registers, employees and message queue, so the queue is emptied before a step whose messages are
// counted.
class AzioniTest : public prova::ConRegistriQualita {
protected:
    // The action of the register with this Id, read from its file.
    std::unique_ptr<Azione> apri(const std::string& id) {
        // The register addresses an action by two positions, the year and the place within it. The
        // first four characters of the Id give the year, so "2012_3" is looked up under 2012.
        ListaAzioni& l = registroAzioni();
        const int anno = l.trovaAnno(id.substr(0, 4));
        return l.caricaAzione(anno, l.trovaId(id, anno));
    }
    // The opening date decides the year and the save gives the Id, so two calls with 2024 dates on
    // an empty register give 2024_1 and 2024_2. The save is checked with EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    std::unique_ptr<NC> ncSalvata(const std::string& data) {
        auto nc = registroNC().nuovaNC();
        nc->setDataApertura(stringaInData(data));
        EXPECT_TRUE(nc->salva());
        return nc;
    }
    std::unique_ptr<Azione> azioneSalvata(const std::string& data) {
        auto a = registroAzioni().nuovaAzione();
        a->setDataApertura(stringaInData(data));
        EXPECT_TRUE(a->salva());
        return a;
    }
    // Searches the whole queue for the success text. The failing saves use it to show that no
    // confirmation slipped in beside the error.
    bool confermato() const {
        for (const std::string& t : testiMessaggi())
            if (t == traduci("AZIONE_SALV_CORETTAMENTE")) return true;
        return false;
    }
};

// ------------------------------------------------------------ the element

TEST_F(AzioniTest, ElementIsWrittenInOrderFreshAndRewrittenAndReadBack) {
    auto a = registroAzioni().nuovaAzione();
    EXPECT_EQ(a->getNumero(), "NUOVA_AZIONE");
    EXPECT_FALSE(a->salvato);
    a->setId("2012_7");
    a->setNumero("AC 7/12");
    a->setTipo(0);
    // The ampersand is there to check escaping: it must appear as an entity in the text and come
    // back as a plain character.
    a->setDescrizione("Saldature & riprese");
    a->setFirma("M. Rossi");
    a->setAnalisi("Elettrodi umidi");
    a->setDataApertura(stringaInData("5/3/2012"));
    a->setRisoluzioneCosa("Forno");
    a->setEfficaciaCosa("Controllo VT");
    a->setEsitoEfficacia(true);
    a->risoluzione_quando->aggiungi(stringaInData("5/3/2012"), stringaInData("30/4/2012"));
    // A date of -1 means none. This entry records a postponement without a new date, written as an
    // empty "dataInserita".
    a->risoluzione_quando->aggiungi(stringaInData("20/4/2012"), -1, "rinviata");
    a->efficacia_quando->aggiungi(stringaInData("6/3/2012"), stringaInData("1/6/2012"), "");

    XMLNode elemento = XMLNode::createXMLTopNode("azione");
    a->salvaXML(elemento);
    const std::string storiaRisoluzione =
        "<risoluzione_quando><dataRegistrazione>05/03/2012</dataRegistrazione>"
        "<dataInserita>30/04/2012</dataInserita><nota/></risoluzione_quando>"
        "<risoluzione_quando><dataRegistrazione>20/04/2012</dataRegistrazione><dataInserita/>"
        "<nota>rinviata</nota></risoluzione_quando>";
    const std::string storiaEfficacia =
        "<efficacia_quando><dataRegistrazione>06/03/2012</dataRegistrazione>"
        "<dataInserita>01/06/2012</dataInserita><nota/></efficacia_quando>";
    // On a fresh element each history stands among the single children, next to the field it
    // belongs to. Dates come out with leading zeros whatever the input, 5/3/2012 as 05/03/2012.
    EXPECT_EQ(elemento.createXMLString(false),
              "<azione><Id>2012_7</Id><numero>AC 7/12</numero><tipo>0</tipo>"
              "<descrizione>Saldature &amp; riprese</descrizione><firma>M. Rossi</firma>"
              "<analisi>Elettrodi umidi</analisi><dataApertura>05/03/2012</dataApertura>"
              "<risoluzione_cosa>Forno</risoluzione_cosa>" + storiaRisoluzione +
                  "<risoluzione_chiusura/><dataChiusura/><efficacia_cosa>Controllo VT</efficacia_cosa>" +
                  storiaEfficacia + "<efficacia_dettaglio/><efficacia_esito>true</efficacia_esito></azione>");
    // Rewritten in place: the single children stay, the histories follow them.
    a->salvaXML(elemento);
    // The old history entries are taken out before the current ones are added at the end, so a
    // second save moves them but does not double them.
    EXPECT_EQ(elemento.createXMLString(false),
              "<azione><Id>2012_7</Id><numero>AC 7/12</numero><tipo>0</tipo>"
              "<descrizione>Saldature &amp; riprese</descrizione><firma>M. Rossi</firma>"
              "<analisi>Elettrodi umidi</analisi><dataApertura>05/03/2012</dataApertura>"
              "<risoluzione_cosa>Forno</risoluzione_cosa><risoluzione_chiusura/><dataChiusura/>"
              "<efficacia_cosa>Controllo VT</efficacia_cosa><efficacia_dettaglio/>"
              "<efficacia_esito>true</efficacia_esito>" + storiaRisoluzione + storiaEfficacia + "</azione>");

    auto letta = registroAzioni().nuovaAzione();
    letta->caricaXML(elemento);
    EXPECT_TRUE(letta->salvato);
    EXPECT_EQ(letta->getId(), "2012_7");
    EXPECT_EQ(letta->getDescrizione(), "Saldature & riprese");
    EXPECT_EQ(dataInStringa(letta->getDataApertura()), "05/03/2012");
    EXPECT_EQ(letta->getDataChiusura(), -1);
    EXPECT_TRUE(letta->getEsitoEfficacia());
    ASSERT_EQ(letta->risoluzione_quando->numeroVoci(), 2u);
    EXPECT_EQ(dataInStringa(letta->risoluzione_quando->dataRegistrazione[1]), "20/04/2012");
    EXPECT_EQ(letta->risoluzione_quando->dataInserita[1], -1);
    EXPECT_EQ(letta->risoluzione_quando->nota[1], "rinviata");
    // The current date is that of the last entry, even when it has none: the earlier 30/04/2012
    // does not show through.
    EXPECT_EQ(letta->risoluzione_quando->dataCorrente(), -1);
    EXPECT_EQ(dataInStringa(letta->efficacia_quando->dataCorrente()), "01/06/2012");
    XMLNode riscritto = XMLNode::createXMLTopNode("azione");
    // Saved twice because the element it is compared with was also written twice; after a single
    // save the histories would still stand among the other children.
    letta->salvaXML(riscritto);
    letta->salvaXML(riscritto);
    EXPECT_EQ(riscritto.createXMLString(false), elemento.createXMLString(false));

    // Names in any case; odd texts read as the defaults say.
    letta->caricaXML(XMLNode::parseString(
        "<AZIONE><ID>2012_8</ID><TIPO>x</TIPO><efficacia_esito>True</efficacia_esito>"
        "<dataApertura>1/13/2012</dataApertura><dataChiusura></dataChiusura>"
        "<risoluzione_quando/><altro>?</altro></AZIONE>",
        "azione"));
    EXPECT_EQ(letta->getId(), "2012_8");
    EXPECT_EQ(letta->getNumero(), "NUOVA_AZIONE");
    EXPECT_EQ(letta->getTipo(), 0);
    EXPECT_FALSE(letta->getEsitoEfficacia());
    EXPECT_EQ(letta->getDataApertura(), -1);
    // An empty history element still counts as an entry, with no dates in it.
    ASSERT_EQ(letta->risoluzione_quando->numeroVoci(), 1u);
    EXPECT_EQ(letta->risoluzione_quando->dataRegistrazione[0], -1);
    EXPECT_EQ(letta->efficacia_quando->numeroVoci(), 0u);
}

TEST_F(AzioniTest, TypeTextYearAndWhetherTheIdBelongsToIt) {
    auto a = registroAzioni().nuovaAzione();
    // Types 0 and 1 have a text of their own; the values just outside, -1 and 2, must fall back to
    // the undefined one instead of reaching past the known types.
    const struct {
        int tipo;
        const char* chiave;
    } tipi[] = {{0, "azione_corr"}, {1, "azione_prev"}, {-1, "non definito"}, {2, "non definito"}};
    for (const auto& c : tipi) {
        a->setTipo(c.tipo);
        EXPECT_EQ(a->getTipoTesto(), traduci(c.chiave)) << c.tipo;
    }
    // Without an opening date the action counts as belonging to the current year, and without an
    // Id it has no year to match.
    EXPECT_EQ(a->getAnno(), annoCorrente());
    EXPECT_FALSE(a->annoInvariato());
    EXPECT_EQ(a->getAnnoRelazioni(), annoCorrente());

    // Half past eleven at night on 31 December, local time: a year worked out in UTC would already
    // be 2024 in zones west of Greenwich. Years count from 1900 and months from 0, so 11 is
    // December, and -1 leaves daylight saving to mktime.
    std::tm tardi = {};
    tardi.tm_year = 2023 - 1900;
    tardi.tm_mon = 11;
    tardi.tm_mday = 31;
    tardi.tm_hour = 23;
    tardi.tm_min = 30;
    tardi.tm_isdst = -1;
    a->setDataApertura(std::mktime(&tardi));
    EXPECT_EQ(a->getAnno(), "2023");
    // The first four characters of the Id are set against the year of the opening date. When they
    // differ, as for 2023_4 dated 2024, the relations are still looked for in 2023, where the
    // pairs were written. "202" is too short to hold a year, so the date decides; what follows the
    // year is not looked at, so "2023_x" matches.
    const struct {
        const char* id;
        const char* data;
        bool invariato;
        const char* annoRelazioni;
    } casi[] = {
        {"2023_4", "31/12/2023", true, "2023"}, {"2023_4", "1/1/2024", false, "2023"},
        {"202", "1/1/2024", false, "2024"},      {"2023_x", "1/1/2023", true, "2023"},
    };
    for (const auto& c : casi) {
        a->setId(c.id);
        a->setDataApertura(stringaInData(c.data));
        EXPECT_EQ(a->annoInvariato(), c.invariato) << c.id << " " << c.data;
        EXPECT_EQ(a->getAnnoRelazioni(), c.annoRelazioni) << c.id << " " << c.data;
    }
}

// ------------------------------------------------------------ links

TEST_F(AzioniTest, PairsAreReadInEitherOrderAndASaveLeavesOnePairPerLink) {
    scrivi("2024/NC.xml", "<NC><nc><Id>2024_1</Id></nc><nc><Id>2024_2</Id></nc></NC>");
    scrivi("2024/ListaAzioni.xml",
           "<ListaAzioni><azione><Id>2024_2</Id><numero>A2</numero><dataApertura>1/2/2024</dataApertura>"
           "</azione></ListaAzioni>");
    // Action 2024_2 has two pairs, written with the children in opposite orders, and a pair of
    // action 2024_3 stands between them. The employee file below also names a number 99 that
    // belongs to nobody, so that pair is dropped on reading.
    scrivi("2024/ZRelAzioniNC.xml",
           "<Relazioni><relazione><nc>2024_2</nc><azione>2024_2</azione></relazione>"
           "<relazione><azione>2024_3</azione><nc>2024_1</nc></relazione>"
           "<relazione><azione>2024_2</azione><nc>2024_1</nc></relazione></Relazioni>");
    scrivi("2024/ZRelAzioniDipendenti.xml",
           "<Relazioni><relazione><dipendente>2</dipendente><azione>2024_2</azione></relazione>"
           "<relazione><azione>2024_2</azione><dipendente>99</dipendente></relazione></Relazioni>");
    registroNC();
    auto a = apri("2024_2");
    ASSERT_TRUE(a);
    // The first pair in file order counts, whichever side wrote it.
    EXPECT_EQ(a->getIdNC(), "2024_2");
    // The positions are worked out from the linked Id: the first listed year, and the second
    // non-conformity in it.
    EXPECT_EQ(a->getAnnoNC(), 0);
    EXPECT_EQ(a->getIndiceNC(), 1);
    EXPECT_EQ(a->dipendenti->dipendenti, std::vector<Dipendente*>{neri});

    a->dipendenti->aggiungi(rossi);
    ASSERT_TRUE(a->salva());
    EXPECT_TRUE(a->salvato);
    // A save removes the pairs of this action and appends the current one, action first. The
    // surplus link to 2024_1 goes, while the pair of 2024_3 is left alone and so comes first.
    EXPECT_EQ(coppie("2024/ZRelAzioniNC.xml"),
              (Testi{"azione=2024_3 nc=2024_1", "azione=2024_2 nc=2024_2"}));
    // Numbers 2 and 0 are neri and rossi, in the order they were linked; the pair with 99 is not
    // written back.
    EXPECT_EQ(coppie("2024/ZRelAzioniDipendenti.xml"),
              (Testi{"azione=2024_2 dipendente=2", "azione=2024_2 dipendente=0"}));
    // The non-conformity side reads the action's own pair alike.
    auto nc = registroNC().caricaNC(0, 1);
    ASSERT_TRUE(nc);
    EXPECT_EQ(nc->getAzioni(), Testi{"2024_2"});
    EXPECT_EQ(nc->getNumeriAzioni(), Testi{"A2"});

    // Unlinked: the pair goes; saved again, nothing is added.
    a->setAnnoNC(-1);
    EXPECT_EQ(a->getIdNC(), "");
    // The first save takes the pair out, and the second must cope with finding none to remove.
    ASSERT_TRUE(a->salva());
    ASSERT_TRUE(a->salva());
    EXPECT_EQ(coppie("2024/ZRelAzioniNC.xml"), Testi{"azione=2024_3 nc=2024_1"});
}

TEST_F(AzioniTest, TheLinkHoldsTheNonConformityWhenAnEarlierOneIsDeleted) {
    ncSalvata("1/3/2024");
    ncSalvata("2/3/2024");
    auto a = registroAzioni().nuovaAzione();
    a->setDataApertura(stringaInData("5/3/2024"));
    // As the non-conformity window links a new action: by positions.
    a->setAnnoNC(0);
    a->setIndiceNC(1);
    EXPECT_EQ(a->getIdNC(), "2024_2");

    // Deleting 2024_1 moves 2024_2 from position 1 to 0. The link follows the Id, so the position
    // is worked out again and the save still writes 2024_2. Had the action kept the position, it
    // would now point past the end.
    ASSERT_TRUE(registroNC().eliminaNCId("2024_1"));
    EXPECT_EQ(a->getIndiceNC(), 0);
    ASSERT_TRUE(a->salva());
    EXPECT_EQ(coppie("2024/ZRelAzioniNC.xml"), Testi{"azione=" + a->getId() + " nc=2024_2"});

    // Positions that name no non-conformity link none.
    a->setIndiceNC(5);
    EXPECT_EQ(a->getIdNC(), "");
    EXPECT_EQ(a->getIndiceNC(), 5);
}

TEST_F(AzioniTest, AMovedActionTakesItsPairsToItsNewId) {
    scrivi("2012/NC.xml", "<NC><nc><Id>2012_1</Id></nc></NC>");
    scrivi("2012/ListaAzioni.xml",
           "<ListaAzioni><azione><Id>2012_3</Id><numero>Sposta</numero><dataApertura>3/3/2012"
           "</dataApertura></azione><azione><Id>2012_4</Id></azione></ListaAzioni>");
    scrivi("2012/ZRelAzioniNC.xml",
           "<Relazioni><relazione><nc>2012_1</nc><azione>2012_3</azione></relazione>"
           "<relazione><azione>2012_4</azione><nc>2012_1</nc></relazione></Relazioni>");
    scrivi("2012/ZRelAzioniDipendenti.xml",
           "<Relazioni><relazione><azione>2012_3</azione><dipendente>1</dipendente></relazione></Relazioni>");
    auto a = apri("2012_3");
    ASSERT_TRUE(a);
    // Changing the opening date to another year is what makes the next save a move; nothing
    // happens in the files until then.
    a->setDataApertura(stringaInData("10/1/2013"));
    ASSERT_TRUE(a->salva());
    // Numbers run per year, so the first action of 2013 gets 1, whatever number it had in 2012.
    // Its title is kept.
    EXPECT_EQ(a->getId(), "2013_1");
    EXPECT_EQ(a->getNumero(), "Sposta");
    EXPECT_EQ(azioniNelFile("2012"), Testi{"2012_4"});
    EXPECT_EQ(azioniNelFile("2013"), Testi{"2013_1"});
    // Just the pairs of the moved action leave the old year; 2012_4 keeps its own, although it is
    // linked to the same non-conformity.
    EXPECT_EQ(coppie("2012/ZRelAzioniNC.xml"), Testi{"azione=2012_4 nc=2012_1"});
    EXPECT_EQ(coppie("2012/ZRelAzioniDipendenti.xml"), Testi{});
    // A pair is filed under the year of the action, not of the non-conformity, so 2012_1 is now
    // named in the 2013 file.
    EXPECT_EQ(coppie("2013/ZRelAzioniNC.xml"), Testi{"azione=2013_1 nc=2012_1"});
    EXPECT_EQ(coppie("2013/ZRelAzioniDipendenti.xml"), Testi{"azione=2013_1 dipendente=1"});
    EXPECT_EQ(indiceAzioni(), (Testi{"2012: 2012_4 NUOVA_AZIONE", "2013: 2013_1 Sposta"}));
    // Read from the other side, the non-conformity must gather its actions from the relation files
    // of both years.
    auto nc = registroNC().caricaNC(0, 0);
    ASSERT_TRUE(nc);
    EXPECT_EQ(nc->getAzioni(), (Testi{"2012_4", "2013_1"}));
}

TEST_F(AzioniTest, AMoveWritesTheNewElementBeforeTheOldOneGoes) {
    scrivi("2012/ListaAzioni.xml",
           "<ListaAzioni><azione><Id>2012_3</Id><dataApertura>3/3/2012</dataApertura></azione></ListaAzioni>");
    scrivi("2013/ListaAzioni.xml", "<ListaAzioni><azione><Id>2013_1</Id></azione></ListaAzioni>");
    scrivi("2012/ZRelAzioniDipendenti.xml",
           "<Relazioni><relazione><azione>2012_3</azione><dipendente>1</dipendente></relazione></Relazioni>");

    // The new year cannot be written: nothing moves.
    solaLettura("2013/ListaAzioni.xml");
    auto a = apri("2012_3");
    ASSERT_TRUE(a);
    a->setDataApertura(stringaInData("10/1/2013"));
    // Loading marks the action as saved, so the mark is cleared by hand; otherwise the check after
    // the failed save could not tell whether it had been set.
    a->salvato = false;
    messaggi.svuota();
    EXPECT_FALSE(a->salva());
    EXPECT_FALSE(a->salvato);
    EXPECT_EQ(a->getId(), "2012_3");
    EXPECT_FALSE(confermato());
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("AZIONE_SALV_FALLITO") + "\n" + percorso("2013/ListaAzioni.xml") + ": " + traduci("MOTIVO_PERMESSO"));
    EXPECT_EQ(azioniNelFile("2012"), Testi{"2012_3"});
    EXPECT_EQ(coppie("2012/ZRelAzioniDipendenti.xml"), Testi{"azione=2012_3 dipendente=1"});

    // The old year cannot be written: what the save wrote in the new year
    // is put back, so the action is in its old year only, once.
    chmod(percorso("2013/ListaAzioni.xml").c_str(), 0644);
    // Taken before the second attempt. This time the new element can be written and the old one
    // cannot be removed, so the file must be brought back to exactly this text.
    const std::string nuovoAnno = leggi("2013/ListaAzioni.xml");
    solaLettura("2012/ListaAzioni.xml");
    messaggi.svuota();
    EXPECT_FALSE(a->salva());
    EXPECT_FALSE(a->salvato);
    EXPECT_EQ(a->getId(), "2012_3");
    EXPECT_EQ(leggi("2013/ListaAzioni.xml"), nuovoAnno);
    EXPECT_EQ(azioniNelFile("2012"), Testi{"2012_3"});
    // The relation file of the new year did not exist before the save, so undoing must leave no
    // file at all, not an empty one.
    EXPECT_FALSE(prova::esiste(percorso("2013/ZRelAzioniDipendenti.xml")));
    EXPECT_EQ(coppie("2012/ZRelAzioniDipendenti.xml"), Testi{"azione=2012_3 dipendente=1"});
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("AZIONE_SALV_FALLITO") + "\n" + percorso("2012/ListaAzioni.xml") + ": " + traduci("MOTIVO_PERMESSO"));

    chmod(percorso("2012/ListaAzioni.xml").c_str(), 0644);
    // The same object can be saved once the files allow it, which shows that the failures left its
    // state usable. Number 1 is taken in 2013, so it becomes 2013_2.
    EXPECT_TRUE(a->salva());
    EXPECT_EQ(a->getId(), "2013_2");
    EXPECT_EQ(azioniNelFile("2012"), Testi{});
    EXPECT_EQ(coppie("2013/ZRelAzioniDipendenti.xml"), Testi{"azione=2013_2 dipendente=1"});
}

// An action save failing at any write leaves every file of the archive
// byte for byte as it was, and the action unsaved under its Id.
TEST_F(AzioniTest, ASaveFailingAtAnyWriteLeavesTheArchiveAsItWas) {
    scrivi("2012/ListaAzioni.xml",
           "<ListaAzioni><azione><Id>2012_3</Id><dataApertura>3/3/2012</dataApertura></azione></ListaAzioni>");
    scrivi("2012/ZRelAzioniDipendenti.xml",
           "<Relazioni><relazione><azione>2012_3</azione><dipendente>1</dipendente></relazione></Relazioni>");
    apri("2012_3");  // a reading may make the current year's folder
    const auto prima = prova::contenutoCartella(archivio(), false);
    // Kept outside the three functions because they share it: one prepares the action, one saves
    // it and one checks it after a failure.
    std::unique_ptr<Azione> a;
    const int falliti = prova::scritturaFallitaAOgniChiamata(
        [&] { return a && a->salva(); },
        [&] {
            ASSERT_TRUE(a);
            EXPECT_EQ(a->getId(), "2012_3");
            EXPECT_FALSE(a->salvato);
            EXPECT_EQ(prova::contenutoCartella(archivio(), false), prima);
        },
        [&] {
            // The action is opened afresh for each attempt, so nothing held in memory by a failed
            // save carries over. The 2013 date makes the save a move, which writes in both years.
            // If opening fails, the pointer stays null: the save then returns false and the check
            // reports it.
            a = apri("2012_3");
            if (!a) return;
            a->setDataApertura(stringaInData("10/1/2013"));
            a->salvato = false;
        });
    // Guards against a run in which nothing was made to fail: a move goes through at least six
    // writes that can break.
    EXPECT_GE(falliti, 6);
    // A save did go through in the end, and the failed attempts before it used up no number.
    EXPECT_EQ(azioniNelFile("2013"), Testi{"2013_1"});
}

TEST_F(AzioniTest, AnUndatedActionFindsItsLinksInTheYearOfItsId) {
    scrivi("2012/NC.xml", "<NC><nc><Id>2012_1</Id></nc></NC>");
    scrivi("2012/ListaAzioni.xml", "<ListaAzioni><azione><Id>2012_5</Id></azione></ListaAzioni>");
    scrivi("2012/ZRelAzioniNC.xml",
           "<Relazioni><relazione><azione>2012_5</azione><nc>2012_1</nc></relazione></Relazioni>");
    scrivi("2012/ZRelAzioniDipendenti.xml",
           "<Relazioni><relazione><azione>2012_5</azione><dipendente>0</dipendente></relazione></Relazioni>");
    auto a = apri("2012_5");
    ASSERT_TRUE(a);
    // With no opening date the action counts under the current year, yet its links are found,
    // because the relations are looked up by the year of the Id.
    EXPECT_EQ(a->getAnno(), annoCorrente());
    EXPECT_EQ(a->getIdNC(), "2012_1");
    EXPECT_EQ(a->dipendenti->dipendenti, std::vector<Dipendente*>{rossi});
    // Opening an action must not create relation files for the year it would move to.
    EXPECT_FALSE(prova::esiste(percorso(annoCorrente() + "/ZRelAzioniNC.xml")));

    // Saved undated, it belongs to this year: it moves, its pairs with it.
    ASSERT_TRUE(a->salva());
    EXPECT_EQ(a->getId(), annoCorrente() + "_1");
    EXPECT_EQ(coppie("2012/ZRelAzioniNC.xml"), Testi{});
    EXPECT_EQ(coppie(annoCorrente() + "/ZRelAzioniNC.xml"), Testi{"azione=" + a->getId() + " nc=2012_1"});
}

TEST_F(AzioniTest, ADeletedEmployeeStaysLinkedWithANoteWhileTheActionIsOpen) {
    // Employee 1 is verdi, who leaves the company before the action is read but must still be
    // found through the pair.
    aziendale->rimuoviDipendente(verdi);
    // The same action is read first open, then with a closing date. The note about the deleted
    // employee appears for the open one and not for the closed one.
    const struct {
        const char* chiusura;
        std::size_t note;
    } casi[] = {{"", 1}, {"<dataChiusura>1/4/2024</dataChiusura>", 0}};
    for (const auto& c : casi) {
        scrivi("2024/ListaAzioni.xml",
               std::string("<ListaAzioni><azione><Id>2024_1</Id><dataApertura>1/3/2024</dataApertura>") +
                   c.chiusura + "</azione></ListaAzioni>");
        scrivi("2024/ZRelAzioniDipendenti.xml",
               "<Relazioni><relazione><azione>2024_1</azione><dipendente>1</dipendente></relazione>"
               "<relazione><azione>2024_1</azione><dipendente>0</dipendente></relazione></Relazioni>");
        // The year file has just been rewritten, so the index is loaded again before the action is
        // looked up. The queue is emptied after that, so that the count covers the opening alone.
        registroAzioni().caricaXML();
        messaggi.svuota();
        auto a = apri("2024_1");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->dipendenti->dipendenti, (std::vector<Dipendente*>{verdi, rossi}));
        ASSERT_EQ(messaggi.numeroMessaggi(), c.note) << c.chiusura;
        if (c.note) {
            EXPECT_EQ(messaggi.getTesto(0), traduci("AZIONE_DIPEND_ELIMINATO"));
            EXPECT_EQ(messaggi.getTitolo(0), traduci("INFO"));
        }
        // The next save writes the deleted employee's pair again.
        ASSERT_TRUE(a->salva());
        EXPECT_EQ(coppie("2024/ZRelAzioniDipendenti.xml"),
                  (Testi{"azione=2024_1 dipendente=1", "azione=2024_1 dipendente=0"}));
    }
}

// ------------------------------------------------------------ saving and deleting

TEST_F(AzioniTest, ASaveThatWritesNothingSaysSoAndLeavesTheActionUnsaved) {
    // An unwritable year file.
    scrivi("2024/ListaAzioni.xml", "<ListaAzioni><azione><Id>2024_1</Id></azione></ListaAzioni>");
    solaLettura("2024/ListaAzioni.xml");
    auto nuova = registroAzioni().nuovaAzione();
    nuova->setDataApertura(stringaInData("1/5/2024"));
    messaggi.svuota();
    EXPECT_FALSE(nuova->salva());
    EXPECT_FALSE(nuova->salvato);
    // The Id is kept only when the save succeeds, so a failed one leaves a new action without an
    // Id and ready for another try.
    EXPECT_EQ(nuova->getId(), "");
    EXPECT_FALSE(confermato());
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("AZIONE_SALV_FALLITO") + "\n" + percorso("2024/ListaAzioni.xml") + ": " + traduci("MOTIVO_PERMESSO"));
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Errore"));
    // The element comes before its pairs, so a failure there leaves no relation file behind.
    EXPECT_FALSE(prova::esiste(percorso("2024/ZRelAzioniNC.xml")));

    // An action its year file no longer holds.
    chmod(percorso("2024/ListaAzioni.xml").c_str(), 0644);
    auto a = apri("2024_1");
    ASSERT_TRUE(a);
    // The action was opened before its element disappears from the file. Saving must not quietly
    // put it back: it fails with a message of its own that names the file, and the file stays
    // without actions.
    scrivi("2024/ListaAzioni.xml", "<ListaAzioni/>");
    a->setDataApertura(stringaInData("2/5/2024"));
    messaggi.svuota();
    EXPECT_FALSE(a->salva());
    EXPECT_FALSE(a->salvato);
    EXPECT_FALSE(confermato());
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0), traduci("AZIONE_NON_IN_ARCHIVIO") + "\n" + percorso("2024/ListaAzioni.xml"));
    EXPECT_EQ(leggi("2024/ListaAzioni.xml").find("<azione"), std::string::npos);

    // A year file that cannot be read is never written over.
    scrivi("2024/ListaAzioni.xml", "<ListaAzioni><azione>");
    const std::string danneggiato = leggi("2024/ListaAzioni.xml");
    messaggi.svuota();
    EXPECT_FALSE(nuova->salva());
    EXPECT_EQ(leggi("2024/ListaAzioni.xml"), danneggiato);
    EXPECT_FALSE(confermato());
}

TEST_F(AzioniTest, DeletingRemovesThePairsOfBothSidesThenTheElement) {
    auto a = azioneSalvata("1/2/2014");
    auto b = azioneSalvata("2/2/2014");
    // The pairs are written by hand so that 2014_1 appears with its children in either order, as
    // both sides may write them. The pair of 2014_2 must survive the deletion.
    scrivi("2014/ZRelAzioniNC.xml",
           "<Relazioni><relazione><nc>2014_9</nc><azione>2014_1</azione></relazione>"
           "<relazione><azione>2014_1</azione><nc>2014_9</nc></relazione>"
           "<relazione><azione>2014_2</azione><nc>2014_9</nc></relazione></Relazioni>");
    scrivi("2014/ZRelAzioniDipendenti.xml",
           "<Relazioni><relazione><azione>2014_1</azione><dipendente>0</dipendente></relazione></Relazioni>");
    // A new action never saved (listed under the current year) only leaves
    // the index.
    auto nuova = registroAzioni().nuovaAzione();
    // The two spaces surround the empty Id of an action that was never saved.
    EXPECT_EQ(indiceAzioni().back(), annoCorrente() + ":  NUOVA_AZIONE");
    EXPECT_TRUE(registroAzioni().eliminaAzioneId(""));
    EXPECT_EQ(indiceAzioni().back(), annoCorrente() + ":");
    // Loading again drops the current year, which has no action left, so 2014 is at position 0 for
    // the deletions below.
    registroAzioni().caricaXML();
    EXPECT_EQ(registroAzioni().contaAzioni(0), 2);

    solaLettura("2014/ZRelAzioniDipendenti.xml");
    messaggi.svuota();
    // The pairs go before the element, so when a relation file cannot be written the action is
    // still in its year file and in the index, and the deletion can be tried again.
    EXPECT_FALSE(registroAzioni().eliminaAzione(0, 0));
    EXPECT_EQ(azioniNelFile("2014"), (Testi{"2014_1", "2014_2"}));
    EXPECT_EQ(registroAzioni().contaAzioni(0), 2);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_EQ(messaggi.getTesto(0),
              traduci("AZIONE_ELIMINAZIONE_FALLITA") + "\n" + percorso("2014/ZRelAzioniDipendenti.xml") + ": " + traduci("MOTIVO_PERMESSO"));

    chmod(percorso("2014/ZRelAzioniDipendenti.xml").c_str(), 0644);
    EXPECT_TRUE(registroAzioni().eliminaAzione(0, 0));
    EXPECT_EQ(azioniNelFile("2014"), Testi{"2014_2"});
    EXPECT_EQ(coppie("2014/ZRelAzioniNC.xml"), Testi{"azione=2014_2 nc=2014_9"});
    EXPECT_EQ(coppie("2014/ZRelAzioniDipendenti.xml"), Testi{});
    EXPECT_EQ(indiceAzioni(), Testi{"2014: 2014_2 NUOVA_AZIONE"});
    EXPECT_TRUE(registroAzioni().eliminaAzioneId("2014_2"));
    // The year stays listed, empty, until the next load.
    EXPECT_EQ(indiceAzioni(), Testi{"2014:"});
    registroAzioni().caricaXML();
    EXPECT_EQ(indiceAzioni(), Testi{});
    // Deleting from the register does not touch the objects already opened: they keep their old
    // Ids.
    EXPECT_EQ(b->getId(), "2014_2");
    EXPECT_EQ(a->getId(), "2014_1");
}

// After a restore every write is refused until the restart: a deletion
// refused then shows the restart notice alone, never an error that would
// suggest a disk fault, and the record stays.
TEST_F(AzioniTest, AfterARestoreADeletionShowsOnlyTheRestartNotice) {
    auto a = azioneSalvata("1/2/2014");
    auto nc = ncSalvata("1/3/2014");
    // The link is saved before writing is blocked, so deleting the non-conformity also involves
    // its action.
    a->setIdNC(nc->getId());
    ASSERT_TRUE(a->salva());
    core.bloccaSalvataggi();
    // The deletions are wrapped in functions so that each runs after the queue is emptied. They
    // all name the same records, which works because none of them may remove anything.
    const struct {
        const char* caso;
        std::function<bool()> elimina;
    } casi[] = {
        {"action", [&] { return registroAzioni().eliminaAzione(0, 0); }},
        {"action by Id", [&] { return registroAzioni().eliminaAzioneId("2014_1"); }},
        {"non-conformity with its action", [&] { return registroNC().eliminaNC(0, 0); }},
    };
    for (const auto& c : casi) {
        messaggi.svuota();
        EXPECT_FALSE(c.elimina()) << c.caso;
        const Testi visti = testiMessaggi();
        ASSERT_EQ(visti.size(), 1u) << c.caso << ": " << ::testing::PrintToString(visti);
        // Title and type must be those of a warning, not the error shown when a write fails for
        // another reason.
        EXPECT_EQ(messaggi.getTitolo(0), traduci("Attenzione")) << c.caso;
        EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO) << c.caso;
    }
    // After the three refusals the file, the action index and the list of non-conformities still
    // agree on one record each.
    EXPECT_EQ(azioniNelFile("2014"), Testi{"2014_1"});
    EXPECT_EQ(registroAzioni().contaAzioni(0), 1);
    EXPECT_EQ(registroNC().contaNC(0), 1);
}

}  // namespace
