// Training, renewal and medical events and their register: the `evento`
// element, participants found on the employees, the operations that add and
// take back references, saving with Ids never given twice, re-dating, deleting
// and the index of the year folders.

#include "support/ConNucleo.h"
#include "support/Limiti.h"
#include "support/NomiNonValidi.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "platform/os/Sistema.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace {

using Righe = std::vector<std::string>;

// Three live employees, with Ids 0, 1 and 2, are ready in the company list before any event
// exists, because events find their participants there. Events and employees share those objects:
// what an event adds shows at once on rossi, verdi or neri.
class EventiFormativiTest : public prova::ConNucleo {
protected:
    void SetUp() override {
        ConNucleo::SetUp();
        // This text goes into the versione attribute of the year files, where the tests look for
        // 1.1.
        core.versioneEventiFormativi = "1.1";
        aziendale = std::make_unique<ListaDipendenti>(&core, true);
        core.listaDipendenti = aziendale.get();
        rossi = assumi("Rossi", "Mario");
        verdi = assumi("Verdi", "Ada");
        neri = assumi("Neri", "Ugo");
    }
    void TearDown() override {
        // core holds bare pointers to both lists. They are cleared before the base class tears
        // down; the lists are members and are destroyed later.
        core.listaDipendenti = nullptr;
        core.listaEventiFormativi = nullptr;
        ConNucleo::TearDown();
    }

    Dipendente* assumi(const std::string& cognome, const std::string& nome) {
        Dipendente* d = aziendale->nuovoDipendente();
        d->setCognome(cognome);
        d->setNome(nome);
        return d;
    }

    // Created at the first call, so a test can write its year files before that and find them in
    // the index. Resetting registro_ makes the next call read the archive anew.
    ListaEventiFormativi& registro() {
        if (!registro_) {
            registro_ = std::make_unique<ListaEventiFormativi>(&core);
            core.listaEventiFormativi = registro_.get();
        }
        return *registro_;
    }

    std::string fileAnno(const std::string& anno) const {
        return archivio() + "/" + anno + "/EventiFormativi.xml";
    }
    void scriviAnno(const std::string& anno, const std::string& corpo) {
        creaCartelle(archivio() + "/" + anno);
        scriviArchivio(anno + "/EventiFormativi.xml", corpo);
    }

    // A new event of the given kind, dated, saved once.
    std::unique_ptr<EventoFormativo> eventoSalvato(int tipo, const std::string& data) {
        auto evento = registro().nuovoEvento();
        evento->setTipo(tipo);
        // The date decides the year file and the Id, so it is set before the save: the first event
        // of 10/4/2024 in an empty archive becomes 2024_1.
        evento->setDataRilascio(stringaInData(data));
        EXPECT_TRUE(evento->salva());
        return evento;
    }

    // A training event of 10/4/2024 that gave Rossi a qualification, saved.
    std::unique_ptr<EventoFormativo> eventoConQualifica() {
        auto evento = eventoSalvato(EventoFormativo::FORMATIVO, "10/4/2024");
        EXPECT_TRUE(evento->aggiungiQualifica("Rossi Mario", "Q COOR", "1/1/2029"));
        // The first save gave the Id; this second one writes the qualification to the employees'
        // file under it.
        EXPECT_TRUE(evento->salva());
        return evento;
    }

    // Walks the index and loads a new object, whose participants are rebuilt from the employees.
    // That makes it the way to see what was really recorded. Gives null if the Id is not in the
    // index.
    std::unique_ptr<EventoFormativo> apri(const std::string& id) {
        for (int a = 0; a < registro().getNumeroAnni(); ++a)
            for (int e = 0; e < registro().getNumeroEventi(a); ++e)
                if (registro().getIdEvento(a, e) == id) return registro().caricaEvento(a, e);
        return nullptr;
    }

    // The index as lines of year, Id and name, such as "2024 2024_1 B", so one comparison covers
    // content, order and number of entries.
    Righe indice() {
        Righe righe;
        for (int a = 0; a < registro().getNumeroAnni(); ++a)
            for (int e = 0; e < registro().getNumeroEventi(a); ++e)
                righe.push_back(registro().getAnno(a) + " " + registro().getIdEvento(a, e) + " " +
                                registro().getNomeEvento(a, e));
        return righe;
    }

    static Qualifica qualifica(const std::string& designazione, const std::string& idEvento) {
        Qualifica q;
        q.daCodice(designazione, false);
        q.idEvento = idEvento;
        return q;
    }

    std::unique_ptr<ListaDipendenti> aziendale;
    std::unique_ptr<ListaEventiFormativi> registro_;
    Dipendente* rossi = nullptr;
    Dipendente* verdi = nullptr;
    Dipendente* neri = nullptr;
};

// ------------------------------------------------------------ the element

TEST_F(EventiFormativiTest, ElementIsWrittenInPlaceAndReadWithItsOlderForms) {
    auto evento = registro().nuovoEvento();
    // An event starts with this name and kind -1; reading an element without a kind gives 0
    // instead, as checked further down.
    EXPECT_EQ(evento->getNome(), "NUOVO_EVENTO");
    EXPECT_EQ(evento->getTipo(), -1);
    evento->setId("2024_3");
    evento->setNome("Corso");
    evento->setTipo(EventoFormativo::FORMATIVO);
    evento->setEnte("Ente & C.");
    evento->setDataRilascio(stringaInData("5/3/2024"));
    evento->tipoQualifica = 2;
    evento->livello = 2;
    evento->tipoControllo = 3;

    XMLNode nuovo = XMLNode::createXMLTopNode("evento");
    evento->salvaXML(nuovo);
    // The children come in a fixed order, text is escaped, and a field without a value is still
    // written as an empty element.
    EXPECT_EQ(nuovo.createXMLString(false),
              "<evento><Id>2024_3</Id><nome>Corso</nome><tipo>0</tipo><ente>Ente &amp; C.</ente>"
              "<dataRilascio>05/03/2024</dataRilascio><tipoQualifica>2</tipoQualifica>"
              "<tipoControllo>3</tipoControllo><livello>2</livello><nomeAltraQualifica/></evento>");

    // An older element keeps its order and its dataFine.
    XMLNode vecchio = XMLNode::parseString(
        "<evento><nome>x</nome><dataFine>01/02/2020</dataFine><Id>2020_1</Id></evento>", "evento");
    evento->salvaXML(vecchio);
    // Children that exist are changed where they stand and the missing ones follow at the end, so
    // tipo comes after Id here.
    EXPECT_EQ(vecchio.createXMLString(false).find(
                  "<evento><nome>Corso</nome><dataFine>01/02/2020</dataFine><Id>2024_3</Id><tipo>"),
              0u);

    auto letto = registro().nuovoEvento();
    // Tags are matched ignoring case. The empty dataRilascio gives way to the older dataFine, from
    // which the year 2020 follows. A number that cannot be read becomes 0, while the absent
    // livello keeps its -1.
    letto->caricaXML(XMLNode::parseString(
        "<EVENTO><id>2020_1</id><dataRilascio></dataRilascio><DATAFINE>01/02/2020</DATAFINE>"
        "<tipoQualifica>x</tipoQualifica></EVENTO>",
        "evento"));
    EXPECT_EQ(letto->getId(), "2020_1");
    EXPECT_EQ(letto->getNome(), "NUOVO_EVENTO");
    EXPECT_EQ(letto->getTipo(), 0);
    EXPECT_EQ(dataInStringa(letto->getDataRilascio()), "01/02/2020");
    EXPECT_EQ(letto->getAnno(), "2020");
    EXPECT_EQ(letto->tipoQualifica, 0);
    EXPECT_EQ(letto->livello, -1);
    EXPECT_TRUE(letto->salvato);
    EXPECT_TRUE(letto->idNellAnno());
    // With the year changed to 2021, Id 2020_1 no longer belongs to the event's year; this is the
    // condition under which a save gives a new Id.
    letto->setDataRilascio(stringaInData("1/1/2021"));
    EXPECT_FALSE(letto->idNellAnno());
}

TEST_F(EventiFormativiTest, ParticipantsAreRebuiltFromTheLiveEmployeesByKind) {
    // Two qualifications from the same event must still make Rossi one participant, not two; the
    // same goes for Verdi's two renewals below.
    rossi->qualifiche = {qualifica("Q COOR", "2024_1"), qualifica("Q AUDIT", "2024_1")};
    rossi->qualifiche[1].idRinnovi = {"2024_2"};
    rossi->qualifiche[1].scadenzeRinnovi = {-1};
    verdi->qualifiche = {qualifica("Q COOR", ""), qualifica("Q AUDIT", "")};
    verdi->qualifiche[0].idRinnovi = {"2024_2"};
    verdi->qualifiche[1].idRinnovi = {"2024_2"};
    verdi->qualifiche[0].scadenzeRinnovi = verdi->qualifiche[1].scadenzeRinnovi = {-1};
    verdi->idVisitaOculistica = {"2024_3", "2024_1"};
    verdi->dataScadenzaOculistica = {-1, -1};
    // Neri's reference matches as well, but he is deleted, and participants come from the live
    // employees only.
    neri->qualifiche = {qualifica("Q COOR", "2024_1")};
    aziendale->rimuoviDipendente(neri);

    // The kind decides where the Id is looked for: training in idEvento, renewal in idRinnovi,
    // medical in idVisitaOculistica. So 2024_1 finds Rossi as a training and Verdi as a medical
    // event. Kinds 5 and -1 look nowhere and find nobody.
    const struct {
        const char* id;
        const char* tipo;  // nullptr: no `tipo` child, a training
        std::vector<Dipendente*> attesi;
    } casi[] = {
        {"2024_1", nullptr, {rossi}},       {"2024_1", "0", {rossi}},
        {"2024_2", "1", {rossi, verdi}},    {"2024_3", "2", {verdi}},
        {"2024_1", "2", {verdi}},           {"2024_1", "5", {}},
        {"2024_1", "-1", {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.id) + " " + (c.tipo ? c.tipo : "-"));
        auto evento = registro().nuovoEvento();
        evento->caricaXML(XMLNode::parseString(
            std::string("<evento><Id>") + c.id + "</Id>" +
                (c.tipo ? std::string("<tipo>") + c.tipo + "</tipo>" : "") + "</evento>",
            "evento"));
        EXPECT_EQ(evento->partecipanti->dipendenti, c.attesi);
    }

    // An event without Id finds nobody, not the owners of empty references.
    auto senzaId = registro().nuovoEvento();
    // Verdi has two qualifications with an empty idEvento; comparing empty with empty would make
    // her a participant.
    senzaId->caricaXML(XMLNode::parseString("<evento><tipo>0</tipo></evento>", "evento"));
    EXPECT_EQ(senzaId->partecipanti->getNumero(), 0u);
}

// ------------------------------------------------------------ adding and taking back

TEST_F(EventiFormativiTest, AddingFindsTheParticipantAndRecordsOnTheEmployee) {
    auto evento = eventoSalvato(EventoFormativo::FORMATIVO, "10/4/2024");
    const std::string id = evento->getId();
    ASSERT_EQ(id, "2024_1");

    EXPECT_TRUE(evento->aggiungiQualifica("Rossi Mario", "UNI EN ISO 9712 UT 2", "1/1/2029"));
    // An empty designation, or an empty date as for Verdi below, still records an entry, but an
    // undefined one: its type is -1 and the date passed here is not kept.
    EXPECT_TRUE(evento->aggiungiQualifica("Rossi Mario", "", "1/1/2029"));
    EXPECT_TRUE(evento->aggiungiQualifica("Verdi Ada", "Q COOR", ""));
    // No live employee has this name, so the call fails and the list of participants stays as it
    // was.
    EXPECT_FALSE(evento->aggiungiQualifica("Bianchi Leo", "Q COOR", "1/1/2029"));
    EXPECT_EQ(evento->partecipanti->dipendenti, (std::vector<Dipendente*>{rossi, verdi}));
    ASSERT_EQ(rossi->qualifiche.size(), 2u);
    EXPECT_EQ(rossi->qualifiche[0].idEvento, id);
    EXPECT_EQ(rossi->qualifiche[0].tipoControllo, 3);
    EXPECT_EQ(dataInStringa(rossi->qualifiche[0].scadenza), "01/01/2029");
    EXPECT_EQ(rossi->qualifiche[1].tipoQualifica, -1);
    EXPECT_EQ(rossi->qualifiche[1].scadenza, -1);
    EXPECT_EQ(verdi->qualifiche[0].tipoQualifica, -1);

    // One row per qualification, not per person: Rossi has two rows although he is one
    // participant.
    const auto righe = evento->righePartecipanti();
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].dipendente, rossi);
    EXPECT_EQ(righe[0].qualificazione, "UNI EN ISO 9712 UT 2");
    EXPECT_EQ(righe[2].dipendente, verdi);
    EXPECT_EQ(righe[2].qualificazione, "");

    // Renewals: an entry of this event takes the new date; otherwise one is
    // added; a designation he does not hold records nothing.
    auto rinnovo = eventoSalvato(EventoFormativo::RINNOVO, "11/4/2024");
    EXPECT_TRUE(rinnovo->aggiungiRinnovo("Rossi Mario", "UNI EN ISO 9712 UT 2", "1/1/2031"));
    // The second call finds this event's own renewal and changes only its date, so one Id remains,
    // with 02/02/2032.
    EXPECT_TRUE(rinnovo->aggiungiRinnovo("Rossi Mario", "UNI EN ISO 9712 UT 2", "2/2/2032"));
    // She does not hold Q AUDIT, yet the call succeeds and makes her a participant. That lasts
    // only in this object: the event opened again below finds Rossi alone, because no reference
    // was recorded on her.
    EXPECT_TRUE(rinnovo->aggiungiRinnovo("Verdi Ada", "Q AUDIT", "1/1/2031"));
    EXPECT_EQ(rossi->qualifiche[0].idRinnovi, Righe{rinnovo->getId()});
    EXPECT_EQ(dataInStringa(rossi->qualifiche[0].scadenzeRinnovi[0]), "02/02/2032");
    EXPECT_TRUE(verdi->qualifiche[0].idRinnovi.empty());
    EXPECT_EQ(rinnovo->partecipanti->dipendenti, (std::vector<Dipendente*>{rossi, verdi}));
    ASSERT_TRUE(rinnovo->salva());
    auto riletto = apri(rinnovo->getId());
    ASSERT_TRUE(riletto);
    EXPECT_EQ(riletto->partecipanti->dipendenti, std::vector<Dipendente*>{rossi});

    auto visita = eventoSalvato(EventoFormativo::MEDICO, "12/4/2024");
    EXPECT_TRUE(visita->aggiungiVisitaOculistica("Neri Ugo", "1/1/2026"));
    // Eye tests are not merged as renewals are: a second one adds an entry with the same Id, and
    // the later date is the one that counts.
    EXPECT_TRUE(visita->aggiungiVisitaOculistica("Neri Ugo", "1/1/2027"));
    EXPECT_EQ(neri->idVisitaOculistica, (Righe{visita->getId(), visita->getId()}));
    EXPECT_EQ(dataInStringa(neri->scadenzaVisitaOculistica()), "01/01/2027");
    EXPECT_EQ(visita->partecipanti->dipendenti, std::vector<Dipendente*>{neri});
}

TEST_F(EventiFormativiTest, RemovingKeepsAParticipantWhileSomethingOfTheEventRemains) {
    auto corso = eventoSalvato(EventoFormativo::FORMATIVO, "10/4/2024");
    corso->aggiungiQualifica("Rossi Mario", "Q COOR", "1/1/2029");
    corso->aggiungiQualifica("Rossi Mario", "Q COOR", "1/1/2030");
    // The same designation given by another event; it must outlast both removals below.
    rossi->qualifiche.push_back(qualifica("Q COOR", "2023_9"));
    // One call takes one entry, the last that this event gave under the designation: 2030 goes and
    // 2029 stays.
    corso->rimuoviPartecipante(rossi, "Q COOR");
    ASSERT_EQ(rossi->qualifiche.size(), 2u);
    EXPECT_EQ(dataInStringa(rossi->qualifiche[0].scadenza), "01/01/2029");
    EXPECT_EQ(corso->partecipanti->dipendenti, std::vector<Dipendente*>{rossi});
    // Nothing matches this designation, so nothing is taken and Rossi stays a participant.
    corso->rimuoviPartecipante(rossi, "Q AUDIT");
    EXPECT_EQ(rossi->qualifiche.size(), 2u);
    corso->rimuoviPartecipante(rossi, "Q COOR");
    EXPECT_EQ(rossi->qualifiche.size(), 1u);
    EXPECT_EQ(rossi->qualifiche[0].idEvento, "2023_9");
    // With the event's last entry gone he leaves the participants, although he still holds Q COOR
    // from 2023_9.
    EXPECT_EQ(corso->partecipanti->getNumero(), 0u);
    // A null employee has to be accepted without effect.
    corso->rimuoviPartecipante(nullptr, "Q COOR");

    verdi->qualifiche = {qualifica("Q COOR", ""), qualifica("Q AUDIT", "")};
    auto rinnovo = eventoSalvato(EventoFormativo::RINNOVO, "11/4/2024");
    rinnovo->aggiungiRinnovo("Verdi Ada", "Q COOR", "1/1/2031");
    rinnovo->aggiungiRinnovo("Verdi Ada", "Q AUDIT", "1/1/2031");
    rinnovo->rimuoviPartecipante(verdi, "Q COOR");
    // A renewal taken back is blanked, not erased: the entry stays with an empty Id and -1 as its
    // date.
    EXPECT_EQ(verdi->qualifiche[0].idRinnovi, Righe{""});
    EXPECT_EQ(verdi->qualifiche[0].scadenzeRinnovi, std::vector<std::time_t>{-1});
    // Verdi still has Q AUDIT renewed by this event, so she stays until that is taken back too.
    EXPECT_EQ(rinnovo->partecipanti->getNumero(), 1u);
    rinnovo->rimuoviPartecipante(verdi, "Q AUDIT");
    EXPECT_EQ(rinnovo->partecipanti->getNumero(), 0u);

    auto visita = eventoSalvato(EventoFormativo::MEDICO, "12/4/2024");
    neri->idVisitaOculistica = {"2020_1"};
    neri->dataScadenzaOculistica = {-1};
    visita->aggiungiVisitaOculistica("Neri Ugo", "1/1/2026");
    visita->aggiungiVisitaOculistica("Neri Ugo", "1/1/2027");
    // For a medical event the designation does not matter: both eye tests it gave go in one call,
    // and the older 2020_1 stays.
    visita->rimuoviPartecipante(neri, "qualsiasi");
    EXPECT_EQ(neri->idVisitaOculistica, Righe{"2020_1"});
    EXPECT_EQ(neri->dataScadenzaOculistica.size(), 1u);
    EXPECT_EQ(visita->partecipanti->getNumero(), 0u);

    // Another kind changes nothing on him but takes him out.
    auto altro = eventoSalvato(5, "13/4/2024");
    altro->partecipanti->aggiungi(neri);
    altro->rimuoviPartecipante(neri, "");
    EXPECT_EQ(neri->idVisitaOculistica, Righe{"2020_1"});
    EXPECT_EQ(altro->partecipanti->getNumero(), 0u);
}

TEST_F(EventiFormativiTest, TheFirstSaveRenamesExactlyWhatTheEventAdded) {
    // An old entry without event, and a renewal entry another event blanked.
    rossi->qualifiche = {qualifica("Q COOR", ""), qualifica("Q AUDIT", "")};
    // Empty is also what getId gives for an event not yet saved, so matching on the Id alone would
    // claim these old entries.
    rossi->qualifiche[1].idRinnovi = {""};
    rossi->qualifiche[1].scadenzeRinnovi = {-1};
    verdi->idVisitaOculistica = {""};
    verdi->dataScadenzaOculistica = {-1};

    auto corso = registro().nuovoEvento();
    corso->setTipo(EventoFormativo::FORMATIVO);
    corso->setDataRilascio(stringaInData("10/4/2024"));
    corso->aggiungiQualifica("Rossi Mario", "Q COOR", "1/1/2029");
    corso->aggiungiQualifica("Rossi Mario", "Q COOR", "1/1/2030");
    // Taking back removes what this event added, not the old entry.
    corso->rimuoviPartecipante(rossi, "Q COOR");
    // Left are the old Q COOR at 0, Q AUDIT at 1 and the new Q COOR of 2029 at 2; the one of 2030
    // was taken back.
    ASSERT_EQ(rossi->qualifiche.size(), 3u);
    EXPECT_EQ(corso->righePartecipanti().size(), 1u);
    EXPECT_EQ(corso->getId(), "");

    // A save of the employees meanwhile leaves the unsaved event's entries out.
    ASSERT_TRUE(aziendale->salva());
    // Until the event is saved no file may mention what it gave, or a qualification could remain
    // that no event accounts for.
    EXPECT_EQ(prova::leggiFile(archivio() + "/Dipendenti.xml").find("01/01/2029"), std::string::npos);

    ASSERT_TRUE(corso->salva());
    EXPECT_EQ(corso->getId(), "2024_1");
    EXPECT_EQ(rossi->qualifiche[0].idEvento, "");
    EXPECT_EQ(rossi->qualifiche[1].idRinnovi, Righe{""});
    EXPECT_EQ(rossi->qualifiche[2].idEvento, "2024_1");
    EXPECT_EQ(dataInStringa(rossi->qualifiche[2].scadenza), "01/01/2029");
    EXPECT_EQ(verdi->idVisitaOculistica, Righe{""});
    EXPECT_NE(prova::leggiFile(archivio() + "/Dipendenti.xml").find("<qualifica_id_evento>2024_1<"),
              std::string::npos);

    auto rinnovo = registro().nuovoEvento();
    rinnovo->setTipo(EventoFormativo::RINNOVO);
    rinnovo->aggiungiRinnovo("Rossi Mario", "Q AUDIT", "1/1/2031");
    ASSERT_TRUE(rinnovo->salva());
    // The new renewal is added after the blank entry instead of filling it. No date was set, so
    // the Id is read from the event and not written out here.
    EXPECT_EQ(rossi->qualifiche[1].idRinnovi, (Righe{"", rinnovo->getId()}));
    auto riletto = apri(rinnovo->getId());
    ASSERT_TRUE(riletto);
    // The event read from disk finds Rossi again, so the reference on him and the Id in the year
    // file agree.
    EXPECT_EQ(riletto->partecipanti->dipendenti, std::vector<Dipendente*>{rossi});
}

TEST_F(EventiFormativiTest, OneOperationTakesBackEverythingSinceReadOrSaved) {
    auto corso = eventoSalvato(EventoFormativo::FORMATIVO, "10/4/2024");
    corso->aggiungiQualifica("Rossi Mario", "Q COOR", "1/1/2029");
    corso->aggiungiQualifica("Verdi Ada", "Q AUDIT", "1/1/2029");
    ASSERT_TRUE(corso->salva());
    // Rossi's qualifications as of the last save, the state that annullaModifiche has to bring
    // back.
    const std::vector<Qualifica> primaRossi = rossi->qualifiche;

    // Two additions and one removal on three different people, all undone by the single call
    // below.
    corso->aggiungiQualifica("Rossi Mario", "Q AUDIT", "1/1/2030");
    corso->aggiungiQualifica("Neri Ugo", "Q COOR", "1/1/2030");
    corso->rimuoviPartecipante(verdi, "Q AUDIT");
    EXPECT_EQ(corso->partecipanti->dipendenti, (std::vector<Dipendente*>{rossi, neri}));
    corso->annullaModifiche();
    ASSERT_EQ(rossi->qualifiche.size(), primaRossi.size());
    EXPECT_EQ(rossi->qualifiche[0].codice(false), "Q COOR");
    EXPECT_EQ(verdi->qualifiche.size(), 1u);
    // The qualification that was taken from Verdi returns with its event Id, not just with its
    // designation.
    EXPECT_EQ(verdi->qualifiche[0].idEvento, corso->getId());
    EXPECT_TRUE(neri->qualifiche.empty());
    // The participants are those of the last save, in the same order.
    EXPECT_EQ(corso->partecipanti->dipendenti, (std::vector<Dipendente*>{rossi, verdi}));

    // A new event: everything it gave goes, old empty entries stay.
    neri->idVisitaOculistica = {""};
    neri->dataScadenzaOculistica = {-1};
    auto visita = registro().nuovoEvento();
    visita->setTipo(EventoFormativo::MEDICO);
    visita->aggiungiVisitaOculistica("Neri Ugo", "1/1/2026");
    visita->annullaModifiche();
    EXPECT_EQ(neri->idVisitaOculistica, Righe{""});
    EXPECT_EQ(visita->partecipanti->getNumero(), 0u);
    // Its index entry goes without touching any employee or file.
    EXPECT_TRUE(registro().eliminaEventoPerId(""));
    EXPECT_EQ(neri->idVisitaOculistica, Righe{""});
    // Only the event that was never saved has left the index; the saved course is still there.
    EXPECT_EQ(indice(), Righe{"2024 2024_1 NUOVO_EVENTO"});
}

// ------------------------------------------------------------ saving

TEST_F(EventiFormativiTest, SavingWritesTheYearFileAndTheEmployees) {
    auto evento = registro().nuovoEvento();
    // A new event is in the index at once, before its first save.
    EXPECT_EQ(indice().size(), 1u);
    evento->setNome("Corso UT");
    evento->setTipo(EventoFormativo::FORMATIVO);
    evento->setDataRilascio(stringaInData("10/4/2024"));
    evento->aggiungiQualifica("Rossi Mario", "UNI EN ISO 9712 UT 2", "1/1/2029");
    // Set to false by hand, so that the check after the save proves the save itself sets it.
    evento->salvato = false;
    messaggi.svuota();
    ASSERT_TRUE(evento->salva());
    EXPECT_TRUE(evento->salvato);
    EXPECT_EQ(testiMessaggi(), Righe{traduci("EF_SALV_CORETTAMENTE")});
    EXPECT_EQ(messaggi.getTitolo(0), traduci("OK"));
    const std::string testo = prova::leggiFile(fileAnno("2024"));
    // ultimoNumero keeps the highest number given in the year, so a number is not given again once
    // its event is deleted or moved.
    EXPECT_NE(testo.find("<EventiFormativi versione=\"1.1\" ultimoNumero=\"1\">"), std::string::npos)
        << testo;
    EXPECT_NE(testo.find("<Id>2024_1</Id>"), std::string::npos);
    EXPECT_NE(prova::leggiFile(archivio() + "/Dipendenti.xml").find("2024_1"), std::string::npos);
    EXPECT_EQ(indice(), Righe{"2024 2024_1 Corso UT"});

    // Saved again in its year: written in place, same Id.
    evento->setEnte("Istituto");
    ASSERT_TRUE(evento->salva());
    EXPECT_EQ(evento->getId(), "2024_1");
    const std::string dopo = prova::leggiFile(fileAnno("2024"));
    // First and last occurrence coincide, so there is exactly one element: the second save
    // replaced it and did not append another.
    EXPECT_EQ(dopo.find("<evento>"), dopo.rfind("<evento>"));
    EXPECT_NE(dopo.find("<ente>Istituto</ente>"), std::string::npos);
}

TEST_F(EventiFormativiTest, AFailedSaveNamesTheFileAndLeavesTheEventUnsaved) {
    auto evento = registro().nuovoEvento();
    evento->setTipo(EventoFormativo::MEDICO);
    evento->setDataRilascio(stringaInData("10/4/2024"));
    evento->aggiungiVisitaOculistica("Neri Ugo", "1/1/2026");
    evento->salvato = false;
    // The reference as it stands before the attempt. The test does not rely on its form, only on
    // finding it unchanged after the failure.
    const Righe provvisorio = neri->idVisitaOculistica;

    // The employees cannot be written: the event's year file is put back,
    // the event keeps no Id, and the employee's reference is as it was.
    mkdir((archivio() + "/Dipendenti.xml").c_str(), 0755);
    messaggi.svuota();
    EXPECT_FALSE(evento->salva());
    EXPECT_FALSE(evento->salvato);
    EXPECT_EQ(evento->getId(), "");
    EXPECT_EQ(neri->idVisitaOculistica, provvisorio);
    // Two outcomes count as put back: the year file does not exist, or it exists without any event
    // in it.
    EXPECT_FALSE(prova::esiste(fileAnno("2024")) &&
                 prova::leggiFile(fileAnno("2024")).find("<evento>") != std::string::npos);
    // One message in all: the list of employees queues none of its own, and the event words the
    // error with the path of the file.
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u) << testiMessaggi()[0];
    EXPECT_EQ(messaggi.getTesto(0).find(traduci("EF_SALVATAGGIO_FALLITO")), 0u);
    EXPECT_NE(messaggi.getTesto(0).find(archivio() + "/Dipendenti.xml"), std::string::npos);
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::ERRORE);
    rmdir((archivio() + "/Dipendenti.xml").c_str());
    // The same object can be saved once the obstacle is gone. It gets number 1, so the failed
    // attempt used up no number.
    ASSERT_TRUE(evento->salva());
    EXPECT_EQ(evento->getId(), "2024_1");
    EXPECT_EQ(neri->idVisitaOculistica, Righe{"2024_1"});

    // Moved to a year whose file cannot be read: nothing changes, the old
    // year keeps it, and the employees are not written either.
    const std::string dipendenti = prova::leggiFile(archivio() + "/Dipendenti.xml");
    // A folder with the name of the year file makes that file unreadable, while the year folder
    // itself is in order.
    creaCartelle(fileAnno("2025"));
    evento->setDataRilascio(stringaInData("10/4/2025"));
    messaggi.svuota();
    EXPECT_FALSE(evento->salva());
    EXPECT_FALSE(evento->salvato);
    EXPECT_EQ(evento->getId(), "2024_1");
    EXPECT_EQ(neri->idVisitaOculistica, Righe{"2024_1"});
    EXPECT_EQ(prova::leggiFile(archivio() + "/Dipendenti.xml"), dipendenti);
    EXPECT_NE(prova::leggiFile(fileAnno("2024")).find("2024_1"), std::string::npos);
    // The last message is the one that matters, since the failed read may have queued its own
    // before it.
    const std::string errore = messaggi.getTesto(messaggi.numeroMessaggi() - 1);
    EXPECT_EQ(errore.find(traduci("EF_SALVATAGGIO_FALLITO")), 0u);
    EXPECT_NE(errore.find(fileAnno("2025")), std::string::npos);
    rmdir(fileAnno("2025").c_str());

    // Moved, but its old year's file cannot be read to take it out: what
    // the save wrote in the new year and the employees is put back, the
    // damaged file is left alone, and the user is told.
    scriviAnno("2024", "<EventiFormativi><evento>");
    // The event still has its 2025 date, so the next save tries the same move again, this time
    // with the obstacle on the side of the old year.
    const std::string danneggiato = prova::leggiFile(fileAnno("2024"));
    messaggi.svuota();
    EXPECT_FALSE(evento->salva());
    EXPECT_FALSE(evento->salvato);
    EXPECT_EQ(evento->getId(), "2024_1");
    EXPECT_EQ(neri->idVisitaOculistica, Righe{"2024_1"});
    EXPECT_EQ(prova::leggiFile(archivio() + "/Dipendenti.xml"), dipendenti);
    EXPECT_FALSE(prova::esiste(fileAnno("2025")) &&
                 prova::leggiFile(fileAnno("2025")).find("<evento>") != std::string::npos);
    EXPECT_EQ(prova::leggiFile(fileAnno("2024")), danneggiato);
    EXPECT_NE(testiMessaggi().back().find(fileAnno("2024")), std::string::npos);
}

// A move to another year failing at any write (a full disk) leaves the
// year files and the employees byte for byte as they were, the event under
// its Id and its references in memory unchanged; the next save moves it
// once.
TEST_F(EventiFormativiTest, AMoveFailingAtAnyWriteLeavesTheFilesAsTheyWere) {
    auto evento = eventoConQualifica();
    // Taken after the last good save: every failed attempt must bring the archive back to exactly
    // this content.
    const auto prima = prova::contenutoCartella(archivio(), false);
    const Righe indicePrima = indice();
    // The helper runs the operation with one write failing at a time until an attempt succeeds,
    // and returns the number of failures. The first function is the operation, the second checks
    // the state after a failure, and the third makes the change that the next attempt is to save.
    const int falliti = prova::scritturaFallitaAOgniChiamata(
        [&] { return evento->salva(); },
        [&] {
            EXPECT_FALSE(evento->salvato);
            EXPECT_EQ(evento->getId(), "2024_1");
            EXPECT_EQ(rossi->qualifiche.at(0).idEvento, "2024_1");
            EXPECT_EQ(prova::contenutoCartella(archivio(), false), prima);
            EXPECT_EQ(indice(), indicePrima);
            // Takes Verdi's qualification back; without this the next round would add a second one
            // beside it.
            evento->annullaModifiche();
        },
        [&] {
            evento->setDataRilascio(stringaInData("10/4/2025"));
            EXPECT_TRUE(evento->aggiungiQualifica("Verdi Ada", "Q AUDIT", "1/1/2030"));
        });
    // A lower count would mean that some step of the move was never made to fail.
    EXPECT_GE(falliti, 6);
    EXPECT_EQ(evento->getId(), "2025_1");
    EXPECT_EQ(rossi->qualifiche.at(0).idEvento, "2025_1");
    // A single entry shows that the move left no copy behind in 2024.
    EXPECT_EQ(indice(), Righe{"2025 2025_1 NUOVO_EVENTO"});
}

TEST_F(EventiFormativiTest, NumbersAreNeverGivenTwiceInAYear) {
    auto primo = eventoSalvato(EventoFormativo::FORMATIVO, "1/2/2023");
    auto secondo = eventoSalvato(EventoFormativo::FORMATIVO, "2/2/2023");
    auto terzo = eventoSalvato(EventoFormativo::FORMATIVO, "3/2/2023");
    EXPECT_EQ(primo->getId(), "2023_1");
    EXPECT_EQ(terzo->getId(), "2023_3");

    // The highest, deleted, does not come back.
    EXPECT_TRUE(registro().eliminaEventoPerId("2023_3"));
    // The file now holds only 1 and 2, yet the next number is 4, because ultimoNumero still
    // remembers the deleted 3.
    EXPECT_EQ(eventoSalvato(EventoFormativo::FORMATIVO, "4/2/2023")->getId(), "2023_4");
    // Nor one moved to another year.
    secondo->setDataRilascio(stringaInData("2/2/2022"));
    ASSERT_TRUE(secondo->salva());
    // Each year counts on its own, so the first event of 2022 gets 1 whatever number it had in
    // 2023.
    EXPECT_EQ(secondo->getId(), "2022_1");
    EXPECT_EQ(eventoSalvato(EventoFormativo::FORMATIVO, "5/2/2023")->getId(), "2023_5");
    // A hand-written file without the record counts the numbers it holds.
    scriviAnno("2021", "<EventiFormativi><evento><Id>2021_7</Id></evento>"
                       "<evento><Id>2021_x</Id></evento><evento><Id>21</Id></evento></EventiFormativi>");
    // 7 is the highest number in the file; 2021_x and 21 do not raise it, so the next is 7 + 1 =
    // 8.
    EXPECT_EQ(eventoSalvato(EventoFormativo::FORMATIVO, "5/2/2021")->getId(), "2021_8");
    const std::string testo = prova::leggiFile(fileAnno("2023"));
    EXPECT_NE(testo.find("versione=\"1.1\" ultimoNumero=\"5\""), std::string::npos) << testo;
}

TEST_F(EventiFormativiTest, RedatingMovesTheElementWithANewIdAndRenamesTheReferences) {
    // Number 4 is taken in the target year, so the event moved there must become 2024_5 and cannot
    // keep its 1.
    scriviAnno("2024", "<EventiFormativi versione=\"1.1\"><evento><Id>2024_4</Id></evento></EventiFormativi>");
    auto evento = eventoSalvato(EventoFormativo::RINNOVO, "6/6/2023");
    rossi->qualifiche = {qualifica("Q COOR", "")};
    evento->aggiungiRinnovo("Rossi Mario", "Q COOR", "1/1/2030");
    evento->aggiungiQualifica("Verdi Ada", "Q COOR", "1/1/2030");  // left by a change of kind
    ASSERT_TRUE(evento->salva());
    EXPECT_EQ(rossi->qualifiche[0].idRinnovi, Righe{"2023_1"});

    evento->setDataRilascio(stringaInData("7/1/2024"));
    ASSERT_TRUE(evento->salva());
    EXPECT_EQ(evento->getId(), "2024_5");
    EXPECT_EQ(rossi->qualifiche[0].idRinnovi, Righe{"2024_5"});
    // The event is a renewal and this is a training reference, but it is renamed as well;
    // otherwise Verdi would point at an Id that no longer exists.
    EXPECT_EQ(verdi->qualifiche[0].idEvento, "2024_5");
    EXPECT_EQ(prova::leggiFile(fileAnno("2023")).find("<evento>"), std::string::npos);
    EXPECT_NE(prova::leggiFile(fileAnno("2024")).find("<Id>2024_5</Id>"), std::string::npos);
    // The index shows NUOVO_EVENTO_FORMATIVO for an element without a name, while an event object
    // starts from NUOVO_EVENTO, hence the two texts.
    EXPECT_EQ(indice(), (Righe{"2024 2024_4 NUOVO_EVENTO_FORMATIVO", "2024 2024_5 NUOVO_EVENTO"}));
    auto riletto = apri("2024_5");
    ASSERT_TRUE(riletto);
    // Verdi is missing because a renewal finds its participants through idRinnovi alone.
    EXPECT_EQ(riletto->partecipanti->dipendenti, std::vector<Dipendente*>{rossi});
}

TEST_F(EventiFormativiTest, AnEventWhoseElementVanishedIsWrittenAgain) {
    auto evento = eventoSalvato(EventoFormativo::FORMATIVO, "6/6/2024");
    // Replaces the file behind the register's back, without the event and without ultimoNumero.
    // The event already has an Id of its year, so the save must put it back under 2024_1 and not
    // draw a new one.
    scriviAnno("2024", "<EventiFormativi versione=\"1.1\"/>");
    evento->setNome("Di nuovo");
    ASSERT_TRUE(evento->salva());
    EXPECT_EQ(evento->getId(), "2024_1");
    EXPECT_EQ(indice(), Righe{"2024 2024_1 Di nuovo"});
}

// ------------------------------------------------------------ deleting

TEST_F(EventiFormativiTest, DeletingLocatesByIdAndTakesBackEveryKindOfReference) {
    // The first element has no Id and is not in the index, so positions in the file and in the
    // index differ by one. Index 1 is 2024_2, the third element; deleting by position in the file
    // would hit 2024_1.
    scriviAnno("2024", "<EventiFormativi><evento><nome>senza Id</nome></evento>"
                       "<evento><Id>2024_1</Id><tipo>2</tipo></evento>"
                       "<evento><Id>2024_2</Id><tipo>1</tipo></evento></EventiFormativi>");
    // 2024_2 is a renewal, yet Rossi also has a qualification and an eye test under its Id.
    // Deleting must take all three, whatever the kind.
    rossi->qualifiche = {qualifica("Q COOR", "2024_2"), qualifica("Q AUDIT", "2020_1")};
    rossi->qualifiche[1].idRinnovi = {"2024_2", "2024_1"};
    rossi->qualifiche[1].scadenzeRinnovi = {stringaInData("1/1/2035"), -1};
    rossi->idVisitaOculistica = {"2024_2", "2024_1"};
    rossi->dataScadenzaOculistica = {stringaInData("1/1/2035"), -1};
    neri->qualifiche = {qualifica("Q COOR", "2024_2")};
    aziendale->rimuoviDipendente(neri);
    ASSERT_EQ(indice(), (Righe{"2024 2024_1 NUOVO_EVENTO_FORMATIVO", "2024 2024_2 NUOVO_EVENTO_FORMATIVO"}));

    EXPECT_TRUE(registro().eliminaEvento(0, 1));
    const std::string testo = prova::leggiFile(fileAnno("2024"));
    EXPECT_NE(testo.find("senza Id"), std::string::npos);
    EXPECT_NE(testo.find("2024_1"), std::string::npos);
    EXPECT_EQ(testo.find("2024_2"), std::string::npos);
    // The file had no record of its own; the deletion writes one, so that number 2 is not given
    // again.
    EXPECT_NE(testo.find("ultimoNumero=\"2\""), std::string::npos);
    ASSERT_EQ(rossi->qualifiche.size(), 1u);
    EXPECT_EQ(rossi->qualifiche[0].idRinnovi, Righe{"2024_1"});
    EXPECT_EQ(rossi->idVisitaOculistica, Righe{"2024_1"});
    // Neri is deleted, and references on deleted employees stay as they are.
    EXPECT_EQ(neri->qualifiche.size(), 1u);
    EXPECT_EQ(indice(), Righe{"2024 2024_1 NUOVO_EVENTO_FORMATIVO"});
    EXPECT_EQ(prova::leggiFile(archivio() + "/Dipendenti.xml").find("2024_2"), std::string::npos);

    // One event is left, at index 0, so the call that worked before is now out of range. A wrong
    // year or event gives false when deleting and null when loading.
    EXPECT_FALSE(registro().eliminaEvento(0, 1));
    EXPECT_FALSE(registro().eliminaEvento(-1, 0));
    EXPECT_EQ(registro().caricaEvento(0, 1), nullptr);
    EXPECT_EQ(registro().caricaEvento(1, 0), nullptr);
}

// A deletion failing at any write takes the event from neither its year nor
// the employees: both files, the employees in memory and the index stay as
// they were.
TEST_F(EventiFormativiTest, ADeletionFailingAtAnyWriteLeavesEverythingAsItWas) {
    auto evento = eventoConQualifica();
    const auto prima = prova::contenutoCartella(archivio(), false);
    const Righe indicePrima = indice();
    // No preparation between rounds this time: each failed deletion must itself leave a state from
    // which the next can start.
    const int falliti = prova::scritturaFallitaAOgniChiamata([&] { return registro().eliminaEvento(0, 0); },
                                                             [&] {
                                                                 EXPECT_EQ(prova::contenutoCartella(archivio(), false), prima);
                                                                 EXPECT_EQ(indice(), indicePrima);
                                                                 // Stops here if the qualification is gone, since the
                                                                 // next line reads the first element.
                                                                 ASSERT_EQ(rossi->qualifiche.size(), 1u);
                                                                 EXPECT_EQ(rossi->qualifiche[0].idEvento, "2024_1");
                                                             });
    EXPECT_GE(falliti, 3);
    // The last attempt succeeded, so the qualification has now gone together with the event.
    EXPECT_TRUE(rossi->qualifiche.empty());
    EXPECT_EQ(indice(), Righe{});
}

// After a restore every write is refused until the restart: a deletion
// refused then shows the restart notice alone, never an error that would
// suggest a disk fault, and the event and its qualification stay.
TEST_F(EventiFormativiTest, AfterARestoreADeletionShowsOnlyTheRestartNotice) {
    auto evento = eventoConQualifica();
    const Righe indicePrima = indice();
    // The event is created before the block, because its own saves would be refused afterwards.
    core.bloccaSalvataggi();
    messaggi.svuota();
    EXPECT_FALSE(registro().eliminaEvento(0, 0));
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u) << ::testing::PrintToString(testiMessaggi());
    EXPECT_EQ(messaggi.getTitolo(0), traduci("Attenzione"));
    EXPECT_EQ(messaggi.getTipo(0), gestoreMessaggi::AVVISO);
    // A refused deletion must leave the index entry too, or the list would no longer match the
    // year file.
    EXPECT_EQ(indice(), indicePrima);
    ASSERT_EQ(rossi->qualifiche.size(), 1u);
    EXPECT_EQ(rossi->qualifiche[0].idEvento, "2024_1");
}

// ------------------------------------------------------------ the index

TEST_F(EventiFormativiTest, OnlyFourDigitFoldersWithEventsAreYears) {
    // An ordinary event, one without Id that stays out of the index, and one with an empty name
    // that is listed under the default text.
    scriviAnno("2024", "<EventiFormativi><evento><Id>2024_1</Id><nome>B</nome></evento>"
                       "<evento><nome>senza Id</nome></evento>"
                       "<evento><Id>2024_2</Id><nome></nome></evento></EventiFormativi>");
    scriviAnno("2023", "<EventiFormativi><evento><Id>2023_1</Id><nome>A</nome></evento></EventiFormativi>");
    // A year file without events does not make its year appear in the index.
    scriviAnno("2025", "<EventiFormativi/>");
    creaCartelle(archivio() + "/2022");
    // The names break the rule in different ways: no digits, a letter in front, three digits, five
    // digits, and a dot before four digits.
    for (const char* nome : {"docs", "x2023", "123", "20245", ".2023"})
        scriviAnno(nome, "<EventiFormativi><evento><Id>2023_9</Id></evento></EventiFormativi>");

    EXPECT_EQ(indice(), (Righe{"2023 2023_1 A", "2024 2024_1 B", "2024 2024_2 NUOVO_EVENTO_FORMATIVO"}));
    // A year folder without its file (one holding only jobs) gets none:
    // a load writes nothing.
    EXPECT_FALSE(prova::esiste(fileAnno("2022")));
    // Year 1 is 2024 and event 1 is 2024_2, counted without the element that has no Id.
    auto evento = registro().caricaEvento(1, 1);
    ASSERT_TRUE(evento);
    EXPECT_EQ(evento->getNome(), "NUOVO_EVENTO");
    // Indexes out of range give an empty text or zero.
    EXPECT_EQ(registro().getAnno(5), "");
    EXPECT_EQ(registro().getNumeroEventi(5), 0);
    EXPECT_EQ(registro().getNomeEvento(0, 3), "");

    // A new event of this year comes last until the next load.
    auto nuovo = registro().nuovoEvento();
    // The new event's year depends on the day the test runs, so it is compared with the event's
    // own and not written out.
    EXPECT_EQ(registro().getAnno(registro().getNumeroAnni() - 1), nuovo->getAnno());
}

// An event's Id is read from its year file; only its year, four digits
// checked on their own, ever becomes part of a path. An Id that is no Id of
// the event's year is given a new one at the save, and the event stays one.
TEST_F(EventiFormativiTest, AnIdThatCannotBeAFileNameGetsANewIdAndTheEventStaysOne) {
    std::vector<prova::NomeNonValido> casi = prova::nomiNonValidi();
    // Begins with four proper digits and only then turns away, so a check of the first four
    // characters alone would accept it.
    casi.push_back({"2024/../../x", "anno e poi fuori"});
    casi.push_back({prova::nomeNonUtf8, "non UTF-8"});
    // What lies outside the data folder is recorded before any case runs and compared once all
    // have run.
    const std::vector<std::string> fuori = prova::fuoriDa(tmp.percorso(), core.percorsoDati);
    for (const prova::NomeNonValido& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // No Id is a new event's entry, and an XML text ends at a NUL.
        if (c.testo.empty() || c.testo.find('\0') != std::string::npos) continue;
        // Built as a tree and not as text, so that characters with a meaning in XML are escaped
        // and the Id reaches the file as one value.
        XMLNode radice = XMLNode::createXMLTopNode("EventiFormativi");
        XMLNode elemento = radice.addChild("evento");
        elemento.addChild("Id").addText(c.testo);
        elemento.addChild("nome").addText("Corso");
        elemento.addChild("tipo").addText("0");
        elemento.addChild("dataRilascio").addText("01/03/2024");
        creaCartelle(archivio() + "/2024");
        ASSERT_TRUE(xml->salvaXML(true, "2024/EventiFormativi.xml", radice));
        // Drops the register of the previous case, so that apri reads the file just written.
        registro_.reset();
        auto evento = apri(c.testo);
        ASSERT_TRUE(evento);
        ASSERT_TRUE(evento->salva());
        EXPECT_TRUE(evento->idNellAnno());
        // One line only: the element with the old Id was replaced, not left beside the one with
        // the new Id.
        EXPECT_EQ(indice(), Righe{"2024 " + evento->getId() + " Corso"});
    }
    // A path from the root would not show in the comparison of folders below, so it is looked for
    // separately.
    EXPECT_FALSE(prova::esiste("/assoluto"));
    EXPECT_EQ(prova::fuoriDa(tmp.percorso(), core.percorsoDati), fuori);
}

TEST_F(EventiFormativiTest, AnIdFromTheFileNeverLeadsOutsideTheArchive) {
    // The part of ../x_1 before the underscore, taken as a year, would lead from the archive to
    // this folder. The file placed here even holds an event with the same Id, so a wrong path
    // would find something to change.
    creaCartelle(dati() + "/x");
    prova::scriviFile(dati() + "/x/EventiFormativi.xml",
                      "<EventiFormativi><evento><Id>../x_1</Id></evento></EventiFormativi>");
    const std::string fuori = prova::leggiFile(dati() + "/x/EventiFormativi.xml");
    scriviAnno("2024", "<EventiFormativi><evento><Id>../x_1</Id><tipo>0</tipo>"
                       "<dataRilascio>01/03/2024</dataRilascio></evento></EventiFormativi>");
    auto evento = apri("../x_1");
    ASSERT_TRUE(evento);
    // The Id does not belong to 2024, and this is why the save below gives a new one.
    EXPECT_FALSE(evento->idNellAnno());
    ASSERT_TRUE(evento->salva());
    // The 1 after the underscore still counts as a number used in this file, so the new Id is 2
    // and not 1.
    EXPECT_EQ(evento->getId(), "2024_2");
    EXPECT_EQ(prova::leggiFile(dati() + "/x/EventiFormativi.xml"), fuori);
    // No event has this Id any more. The call still returns true, and the file outside the archive
    // must stay untouched.
    EXPECT_TRUE(registro().eliminaEventoPerId("../x_1"));
    EXPECT_EQ(prova::leggiFile(dati() + "/x/EventiFormativi.xml"), fuori);
}

}  // namespace
