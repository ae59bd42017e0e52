// Employees and the company employee list: the two files, Ids, removal by
// identity, lookups, NDT inspectors, the urgent-deadline lines, and taking a
// deleted event's references back.

#include "support/ConNucleo.h"
#include "core/utilitaDate.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The calendar day `k` days from today, as the files write it.
std::string giorno(int k) {
    const std::time_t adesso = std::time(nullptr);
    std::tm t{};
    localtime_r(&adesso, &t);
    // mktime normalises a day outside the month, so 28 plus 7 rolls into the next month and a
    // negative k goes back.
    t.tm_mday += k;
    t.tm_hour = 12;
    // Noon, with tm_isdst left for mktime to settle, keeps a clock change from pushing the time
    // onto a neighbouring date.
    t.tm_min = t.tm_sec = 0;
    t.tm_isdst = -1;
    return dataInStringa(std::mktime(&t));
}

// Holds one company list for the whole test and keeps core pointing at the company list in use.
// Link lists, built with false in the tests, refer to the same Dipendente objects.
class DipendentiTest : public prova::ConNucleo {
protected:
    void SetUp() override {
        ConNucleo::SetUp();
        aziendale = nuovaLista();
    }
    void TearDown() override {
        // After a reload the pointer names a list local to the test, which is gone by now, so it
        // is cleared before the base class tears down.
        core.listaDipendenti = nullptr;
        ConNucleo::TearDown();
    }

    // A company list that the core object holds, as at start-up.
    std::unique_ptr<ListaDipendenti> nuovaLista() {
        auto lista = std::make_unique<ListaDipendenti>(&core, true);
        // core gets a bare pointer: the caller owns the list and has to keep it alive while core's
        // pointer is in use.
        core.listaDipendenti = lista.get();
        return lista;
    }

    // Reads the files into a second list and leaves aziendale as it is, so a test can compare the
    // two. Tests that drop the result look only at core.emergenze.
    std::unique_ptr<ListaDipendenti> ricarica() {
        auto lista = nuovaLista();
        lista->carica();
        return lista;
    }

    // The pointer stays valid after rimuoviDipendente, which moves the object to the deleted ones
    // instead of destroying it.
    Dipendente* assumi(const std::string& cognome, const std::string& nome) {
        Dipendente* d = aziendale->nuovoDipendente();
        d->setCognome(cognome);
        d->setNome(nome);
        return d;
    }

    // The designation is written with spaces here, while the files hold it with underscores. An
    // empty scadenza stands for no date, which is -1.
    static Qualifica qualifica(const std::string& designazione, const std::string& idEvento,
                               const std::string& scadenza) {
        Qualifica q;
        q.daCodice(designazione, false);
        q.idEvento = idEvento;
        q.scadenza = stringaInData(scadenza);
        return q;
    }

    // Both files are written every time, so without a second argument the deleted list is a
    // well-formed file with nobody in it.
    void scriviDipendenti(const std::string& vivi, const std::string& eliminati = "") {
        scriviArchivio("Dipendenti.xml", "<Dipendenti>" + vivi + "</Dipendenti>");
        scriviArchivio("DipendentiEliminati.xml",
                       "<DipendentiEliminati>" + eliminati + "</DipendentiEliminati>");
    }

    std::unique_ptr<ListaDipendenti> aziendale;
};

// The double space before PB is deliberate: it becomes two underscores in the file and has to come
// back as two spaces.
const char* const saldatore = "EN 9606-1:2013 135 P FW FM1 S t10  PB ml";

// ------------------------------------------------------------ the files

TEST_F(DipendentiTest, FilesRoundTripInTheirChildOrder) {
    Dipendente* rossi = assumi("Rossi", "Mario");
    rossi->setNIscrizioneAlbo("MI-1234");
    Qualifica q = qualifica(saldatore, "2023_1", "05/03/2027");
    // The second renewal has neither Id nor date. It must survive in both lists, because a
    // renewal's date is found only by its position.
    q.idRinnovi = {"2024_2", ""};
    q.scadenzeRinnovi = {stringaInData("7/4/2029"), -1};
    rossi->qualifiche.push_back(q);
    rossi->qualifiche.push_back(qualifica("UNI EN ISO 9712 UT 2", "", ""));
    rossi->idVisitaOculistica = {"2024_3", "2025_1"};
    rossi->dataScadenzaOculistica = {stringaInData("1/2/2026"), stringaInData("1/2/2027")};
    // Removed before the save, so it belongs in the other file. The empty first name explains the
    // trailing space in "Bianchi " at the end.
    Dipendente* bianchi = assumi("Bianchi", "");
    aziendale->rimuoviDipendente(bianchi);

    ASSERT_TRUE(aziendale->salva());
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);

    const std::string testo = prova::leggiFile(archivio() + "/Dipendenti.xml");
    const char* const ordine[] = {
        "<Id>0</Id>", "<nome>Mario</nome>", "<cognome>Rossi</cognome>",
        "<nIscrizioneAlbo>MI-1234</nIscrizioneAlbo>", "<qualifica>",
        "<qualifica_id_evento>2023_1</qualifica_id_evento>",
        "<qualifica_codice>EN_9606-1:2013_135_P_FW_FM1_S_t10__PB_ml</qualifica_codice>",
        "<qualifica_scadenza>05/03/2027</qualifica_scadenza>",
        "<qualifica_rinnovo idRinnovo=\"2024_2\" scadenzaRinnovo=\"07/04/2029\"",
        "<qualifica_rinnovo idRinnovo=\"\" scadenzaRinnovo=\"\"",
        "<qualifica_codice>UNI_EN_ISO_9712_UT_2</qualifica_codice>",
        "<visitaOculistica idVisitaOculistica=\"2024_3\" dataScadenzaOculistica=\"01/02/2026\"",
        "<visitaOculistica idVisitaOculistica=\"2025_1\" dataScadenzaOculistica=\"01/02/2027\""};
    // Each search starts where the previous piece was found, so a piece that occurs only earlier
    // in the text fails. This checks the order of the children as well as their presence.
    std::size_t da = 0;
    for (const char* pezzo : ordine) {
        const std::size_t dove = testo.find(pezzo, da);
        ASSERT_NE(dove, std::string::npos) << pezzo << "\n" << testo;
        da = dove;
    }
    EXPECT_NE(prova::leggiFile(archivio() + "/DipendentiEliminati.xml").find("<cognome>Bianchi</cognome>"),
              std::string::npos);

    auto riletta = ricarica();
    ASSERT_EQ(riletta->getNumero(), 1u);
    ASSERT_EQ(riletta->getNumeroEliminati(), 1u);
    const Dipendente* letto = riletta->getDipendente(0);
    // The reload builds new objects, so the values below come from the file and not from memory.
    EXPECT_NE(letto, rossi);
    EXPECT_EQ(letto->getId(), "0");
    EXPECT_EQ(letto->getNomeVisualizzato(), "Rossi Mario");
    EXPECT_EQ(letto->getNIscrizioneAlbo(), "MI-1234");
    ASSERT_EQ(letto->qualifiche.size(), 2u);
    const Qualifica& w = letto->qualifiche[0];
    EXPECT_EQ(w.codice(false), saldatore);
    EXPECT_EQ(w.idEvento, "2023_1");
    EXPECT_EQ(dataInStringa(w.scadenza), "05/03/2027");
    EXPECT_EQ(w.idRinnovi, (std::vector<std::string>{"2024_2", ""}));
    ASSERT_EQ(w.scadenzeRinnovi.size(), 2u);
    EXPECT_EQ(dataInStringa(w.scadenzeRinnovi[0]), "07/04/2029");
    EXPECT_EQ(w.scadenzeRinnovi[1], -1);
    EXPECT_EQ(letto->qualifiche[1].tipoQualifica, Qualifica::CONTROLLORE);
    EXPECT_EQ(letto->qualifiche[1].scadenza, -1);
    EXPECT_EQ(letto->idVisitaOculistica, rossi->idVisitaOculistica);
    EXPECT_EQ(dataInStringa(letto->dataScadenzaOculistica[1]), "01/02/2027");
    EXPECT_EQ(letto->scadenzaVisitaOculistica(), letto->dataScadenzaOculistica[1]);
    EXPECT_EQ(riletta->getEliminato(0)->getNomeVisualizzato(), "Bianchi ");
}

TEST_F(DipendentiTest, EntriesLackingAnAttributeAreDroppedAndMissingFieldsKeepDefaults) {
    // Tags are spelled in other cases than the writer uses and must still be read. A renewal or
    // eye test lacking one of its two attributes is dropped whole, which keeps the Id and date
    // lists in step; of three renewals only 2024_2 stays. An attribute that is present but empty
    // counts, so the third eye test is kept with an empty Id and -1.
    scriviDipendenti(
        "<DIPENDENTE><id>4</id><nome></nome>"
        "<qualifica><QUALIFICA_CODICE>Q_COOR</QUALIFICA_CODICE>"
        "<qualifica_scadenza>31/2/20x</qualifica_scadenza>"
        "<qualifica_rinnovo idRinnovo=\"2024_1\"/>"
        "<qualifica_rinnovo scadenzaRinnovo=\"01/01/2030\"/>"
        "<qualifica_rinnovo idRinnovo=\"2024_2\" scadenzaRinnovo=\"01/01/2030\"/></qualifica>"
        "<qualifica/>"
        "<visitaOculistica idVisitaOculistica=\"2024_5\"/>"
        "<visitaOculistica dataScadenzaOculistica=\"01/01/2030\"/>"
        "<visitaOculistica idVisitaOculistica=\"\" dataScadenzaOculistica=\"\"/></DIPENDENTE>");
    auto lista = ricarica();
    ASSERT_EQ(lista->getNumero(), 1u);
    const Dipendente* d = lista->getDipendente(0);
    EXPECT_EQ(d->getId(), "4");
    EXPECT_EQ(d->getNome(), "");
    ASSERT_EQ(d->qualifiche.size(), 2u);
    EXPECT_EQ(d->qualifiche[0].tipoQualifica, Qualifica::COORDINATORE);
    // 31/2/20x is no date and must give -1, not a partly parsed day.
    EXPECT_EQ(d->qualifiche[0].scadenza, -1);
    EXPECT_EQ(d->qualifiche[0].idRinnovi, std::vector<std::string>{"2024_2"});
    // The empty qualifica element still makes an entry, with type -1 and the default norm.
    EXPECT_EQ(d->qualifiche[1].tipoQualifica, -1);
    EXPECT_EQ(d->qualifiche[1].norma, "9606-1:2013");
    EXPECT_EQ(d->idVisitaOculistica, std::vector<std::string>{""});
    EXPECT_EQ(d->dataScadenzaOculistica, std::vector<std::time_t>{-1});
    EXPECT_EQ(d->scadenzaVisitaOculistica(), -1);
}

TEST_F(DipendentiTest, DamagedFileIsReportedAndNotOverwrittenByAnEmptyOne) {
    scriviArchivio("Dipendenti.xml", "<Dipendenti><dipendente>");
    auto lista = ricarica();
    EXPECT_EQ(lista->getNumero(), 0u);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    EXPECT_NE(messaggi.getTesto(0).find("Dipendenti.xml"), std::string::npos);
    // Adding someone before the save makes it replace the unreadable file, whose old content must
    // then survive beside it under the .danneggiato name.
    lista->nuovoDipendente();
    messaggi.svuota();
    EXPECT_TRUE(lista->salva());
    EXPECT_TRUE(prova::esiste(archivio() + "/Dipendenti.xml.danneggiato"));
}

TEST_F(DipendentiTest, SaveReportsEveryFileNotWrittenAndStillRefreshesTheWelders) {
    int aggiornamenti = 0;
    // The hook runs once per save, also when a file could not be written, so the count goes from 1
    // to 2 below.
    aziendale->aggiornaSaldatori = [&] { ++aggiornamenti; };
    assumi("Rossi", "Mario");
    EXPECT_TRUE(aziendale->salva());
    EXPECT_EQ(aggiornamenti, 1);

    std::remove((archivio() + "/Dipendenti.xml").c_str());
    // A directory in the file's place makes the write fail whatever the user's permissions are.
    // The file has to go first, or mkdir would fail.
    mkdir((archivio() + "/Dipendenti.xml").c_str(), 0755);
    std::vector<std::string> nonScritti;
    EXPECT_FALSE(aziendale->salva(&nonScritti));
    // Only the file that failed is named; the one for deleted employees could still be written.
    EXPECT_EQ(nonScritti, std::vector<std::string>{archivio() + "/Dipendenti.xml"});
    EXPECT_EQ(aggiornamenti, 2);
    // The list queues nothing: its callers word the error.
    EXPECT_EQ(messaggi.numeroMessaggi(), 0u);
}

// ------------------------------------------------------------ Ids

TEST_F(DipendentiTest, IdsAreNeverGivenTwice) {
    // Asking for the next Id does not use it up: the first hire still gets 0.
    EXPECT_EQ(aziendale->prossimoId(), "0");
    EXPECT_EQ(assumi("A", "a")->getId(), "0");
    Dipendente* b = assumi("B", "b");
    EXPECT_EQ(b->getId(), "1");

    // The next Id is one above the highest number among live and deleted employees: 0 and 1 live
    // with 7 deleted give 8. Text counts by its leading digits, so 007 gives 8, 12x gives 13 and
    // abc, read as 0, gives 1. A negative Id does not pull the result below 0.
    const struct {
        std::vector<std::string> vivi;
        std::vector<std::string> eliminati;
        const char* atteso;
    } casi[] = {
        {{"0", "1"}, {"7"}, "8"}, {{"3"}, {}, "4"},   {{"abc"}, {}, "1"},
        {{"-4"}, {}, "0"},        {{"007"}, {"2"}, "8"}, {{}, {"12x"}, "13"},
    };
    for (const auto& c : casi) {
        // A link list leaves new employees without an Id, so the ones set here are the only ones
        // that count.
        ListaDipendenti lista(&core, false);
        for (const auto& id : c.vivi) lista.nuovoDipendente()->setId(id);
        for (const auto& id : c.eliminati) {
            Dipendente* d = lista.nuovoDipendente();
            d->setId(id);
            lista.rimuoviDipendente(d);
        }
        EXPECT_EQ(lista.prossimoId(), c.atteso) << c.atteso;
    }

    // Joining the company list again gives a new Id; a link list keeps it.
    aziendale->aggiungi(b);
    // Id 1 was the highest in use, so joining again gives 2. b now stands in the company list
    // twice, which is why it counts three entries at the end.
    EXPECT_EQ(b->getId(), "2");
    ListaDipendenti collegamenti(&core, false);
    collegamenti.aggiungi(b);
    EXPECT_EQ(b->getId(), "2");
    Dipendente* nuovo = collegamenti.nuovoDipendente();
    EXPECT_EQ(nuovo->getId(), "");
    EXPECT_EQ(collegamenti.getNumero(), 2u);
    EXPECT_EQ(aziendale->getNumero(), 3u);
}

TEST_F(DipendentiTest, AnEmployeeCreatedByALinkListOutlivesIt) {
    Dipendente* nuovo = nullptr;
    {
        ListaDipendenti funzione(&core, false);
        nuovo = funzione.nuovoDipendente();
        // The link list gave no Id; joining the company list gives the first free one, 0, under
        // which he is found below.
        aziendale->aggiungi(nuovo);
    }
    // The link list is destroyed by now, so this write is valid only if the list did not take its
    // employee with it.
    nuovo->setNome("Ugo");
    EXPECT_EQ(aziendale->trovaPerId("0")->getNome(), "Ugo");
}

// ------------------------------------------------------------ removal and lookups

TEST_F(DipendentiTest, RemovalAndReplacementGoByObjectIdentity) {
    Dipendente* a = assumi("Rossi", "Mario");
    Dipendente* b = assumi("Verdi", "Ada");
    Dipendente* c = assumi("Neri", "Ugo");
    // Same surname and first name as a: any comparison by name would confuse the two.
    Dipendente* omonimo = assumi("Rossi", "Mario");

    ListaDipendenti lista(&core, false);
    for (Dipendente* d : {a, b, c}) lista.aggiungi(d);
    // rimuovi takes a position. Once a is added again it stands last, at 2, and the second removal
    // records it a second time.
    lista.rimuovi(0);
    EXPECT_EQ(lista.dipendenti, (std::vector<Dipendente*>{b, c}));
    EXPECT_EQ(lista.eliminati, std::vector<Dipendente*>{a});
    lista.aggiungi(a);
    lista.rimuovi(2);
    EXPECT_EQ(lista.eliminati, (std::vector<Dipendente*>{a, a}));

    ListaDipendenti doppi(&core, false);
    for (Dipendente* d : {a, omonimo, a, b}) doppi.aggiungi(d);
    // Both entries of a go in one call and both are recorded, while the namesake stays.
    doppi.rimuoviDipendente(a);
    EXPECT_EQ(doppi.dipendenti, (std::vector<Dipendente*>{omonimo, b}));
    EXPECT_EQ(doppi.eliminati, (std::vector<Dipendente*>{a, a}));
    doppi.aggiungi(omonimo);
    // The list is omonimo, b, omonimo here, and every occurrence is replaced.
    doppi.sostituisci(omonimo, c);
    EXPECT_EQ(doppi.dipendenti, (std::vector<Dipendente*>{c, b, c}));
    doppi.sostituisci(a, b);  // a is not live here: nothing changes
    EXPECT_EQ(doppi.dipendenti, (std::vector<Dipendente*>{c, b, c}));
}

TEST_F(DipendentiTest, LookupsAreExactAndTakeTheFirstMatch) {
    Dipendente* a = assumi("Rossi", "Mario");
    Dipendente* b = assumi("Rossi", "Mario");
    Dipendente* senzaNome = assumi("Verdi", "");
    Dipendente* c = assumi("Neri", "Ugo");
    // c has Id 3 and leaves the live list, so from here only the lookups among the deleted find
    // him.
    aziendale->rimuoviDipendente(c);

    EXPECT_EQ(aziendale->getDipendente(-1), nullptr);
    // The number of employees is the first index out of range; it gives null, as -1 does.
    EXPECT_EQ(aziendale->getDipendente(static_cast<int>(aziendale->getNumero())), nullptr);
    EXPECT_EQ(aziendale->getDipendente(1), b);
    EXPECT_EQ(aziendale->getEliminato(0), c);
    EXPECT_EQ(aziendale->getEliminato(1), nullptr);
    EXPECT_EQ(aziendale->trovaPerId("1"), b);
    // Ids are compared as text, so 01 is not 1.
    EXPECT_EQ(aziendale->trovaPerId("01"), nullptr);
    EXPECT_EQ(aziendale->trovaPerId("3"), nullptr);
    EXPECT_EQ(aziendale->trovaEliminatoPerId("3"), c);
    EXPECT_EQ(aziendale->trovaPerNome("Rossi Mario"), a);
    EXPECT_EQ(aziendale->trovaPerNome("rossi mario"), nullptr);
    EXPECT_EQ(aziendale->trovaPerNome("Neri Ugo"), nullptr);
    // The displayed name is surname, space, first name; with an empty first name the caller has to
    // include the trailing space.
    EXPECT_EQ(aziendale->trovaPerNome("Verdi "), senzaNome);
    EXPECT_EQ(aziendale->trovaPerNomeCognome("Rossi", "Mario"), a);
    // Here an empty part finds nobody, even though an employee with exactly this pair exists.
    EXPECT_EQ(aziendale->trovaPerNomeCognome("Verdi", ""), nullptr);
    EXPECT_EQ(aziendale->trovaPerNomeCognome("", "Mario"), nullptr);
}

TEST_F(DipendentiTest, InspectorsByMethodCountEveryNdtQualification) {
    Dipendente* a = assumi("Rossi", "Mario");
    // The first one expired in 2001 and still counts, since the lookup does not look at dates.
    a->qualifiche = {qualifica("UNI EN ISO 9712 UT 2", "", "01/01/2001"),
                     qualifica("UNI EN ISO 9712 UT 3", "", ""),
                     qualifica("UNI EN ISO 9712 VT 2", "", "")};
    Dipendente* b = assumi("Verdi", "Ada");
    b->qualifiche = {qualifica(saldatore, "", ""), qualifica("UNI EN ISO 9712 VT 1", "", "")};
    Dipendente* c = assumi("Neri", "Ugo");
    c->qualifiche = {qualifica("UNI EN ISO 9712 UT 1", "", "")};
    aziendale->rimuoviDipendente(c);

    // 3 selects UT and 0 selects VT. An employee appears once per matching qualification, so a is
    // listed twice for UT; c holds one too but is deleted.
    EXPECT_EQ(aziendale->getControlloriPerMetodo(3), (std::vector<Dipendente*>{a, a}));
    EXPECT_EQ(aziendale->getControlloriPerMetodo(0), (std::vector<Dipendente*>{a, b}));
    EXPECT_TRUE(aziendale->getControlloriPerMetodo(5).empty());
    EXPECT_TRUE(aziendale->getControlloriPerMetodo(-1).empty());
}

// ------------------------------------------------------------ urgent deadlines

TEST_F(DipendentiTest, UrgentDeadlineLinesFollowTheWindowWithBothEndsIncluded) {
    // The window runs from today to today plus periodoEmergenze days, or 7 without the setting.
    // Renewals replace the original expiry: one 30 days past but renewed to day 3 is listed with
    // day 3, and one at day 2 renewed to day 40 is not listed. A negative window lists nothing,
    // not even today. The huge value does not fit in 32 bits and must not wrap round to a short or
    // negative window.
    const struct {
        const char* caso;
        const char* periodo;  // nullptr: no setting
        std::string scadenza;
        std::vector<std::string> rinnovi;
        bool elencata;
        std::string dataRiga;
    } casi[] = {
        {"today", nullptr, giorno(0), {}, true, giorno(0)},
        {"yesterday", nullptr, giorno(-1), {}, false, ""},
        {"last day of the window", nullptr, giorno(7), {}, true, giorno(7)},
        {"day after the window", nullptr, giorno(8), {}, false, ""},
        {"renewed into the window", nullptr, giorno(-30), {giorno(-400), giorno(3)}, true, giorno(3)},
        {"renewed beyond the window", nullptr, giorno(2), {giorno(40)}, false, ""},
        {"no date", nullptr, "", {}, false, ""},
        {"30 days", "30", giorno(30), {}, true, giorno(30)},
        {"negative window", "-5", giorno(0), {}, false, ""},
        {"zero days", "0", giorno(0), {}, true, giorno(0)},
        {"huge window", "99999999999", giorno(36500), {}, true, giorno(36500)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Settings and lines of the previous case are cleared, so a line left over cannot pass for
        // a new one.
        core.impostazioni.clear();
        if (c.periodo != nullptr) core.setImpostazione("periodoEmergenze", c.periodo);
        core.emergenze.clear();
        std::string rinnovi;
        for (const std::string& r : c.rinnovi)
            rinnovi += "<qualifica_rinnovo idRinnovo=\"x\" scadenzaRinnovo=\"" + r + "\"/>";
        scriviDipendenti("<dipendente><Id>0</Id><nome>Mario</nome><cognome>Rossi</cognome>"
                         "<qualifica><qualifica_codice>Q_COOR</qualifica_codice>"
                         "<qualifica_scadenza>" + c.scadenza + "</qualifica_scadenza>" + rinnovi +
                         "</qualifica></dipendente>");
        // Loading is what fills core.emergenze, so the list itself is not needed.
        ricarica();
        if (!c.elencata) {
            EXPECT_TRUE(core.emergenze.empty());
            continue;
        }
        EXPECT_EQ(core.emergenze,
                  std::vector<std::string>{c.dataRiga + " - Scade la qualifica \"Q COOR\" di Rossi Mario"});
    }
}

TEST_F(DipendentiTest, OneLinePerQualificationAndOneForTheLatestEyeTestOfLiveAndDeleted) {
    // Eye tests at 1, 5 and -20 days: only the latest, day 5, may give a line, though it stands in
    // the middle and day 1 is in the window too.
    const std::string visite = "<visitaOculistica idVisitaOculistica=\"a\" dataScadenzaOculistica=\"" +
                               giorno(1) + "\"/><visitaOculistica idVisitaOculistica=\"b\" "
                               "dataScadenzaOculistica=\"" + giorno(5) + "\"/>"
                               "<visitaOculistica idVisitaOculistica=\"c\" dataScadenzaOculistica=\"" +
                               giorno(-20) + "\"/>";
    // Rossi gets one line for each qualification. Verdi gets none: her latest eye test is at 9
    // days, past the default 7, and the one at 3 is superseded. Neri is in the file of the deleted
    // and is still listed.
    scriviDipendenti(
        "<dipendente><nome>Mario</nome><cognome>Rossi</cognome>"
        "<qualifica><qualifica_codice>EN_9606-1:2013_135_P_FW_FM1_S_t10__PB_ml</qualifica_codice>"
        "<qualifica_scadenza>" + giorno(2) + "</qualifica_scadenza></qualifica>"
        "<qualifica><qualifica_codice>Q_Patente_gru</qualifica_codice>"
        "<qualifica_scadenza>" + giorno(4) + "</qualifica_scadenza></qualifica>" + visite +
        "</dipendente>"
        "<dipendente><nome>Ada</nome><cognome>Verdi</cognome><visitaOculistica "
        "idVisitaOculistica=\"a\" dataScadenzaOculistica=\"" + giorno(3) + "\"/>"
        "<visitaOculistica idVisitaOculistica=\"d\" dataScadenzaOculistica=\"" + giorno(9) +
        "\"/></dipendente>",
        "<dipendente><nome>Ugo</nome><cognome>Neri</cognome>" + visite + "</dipendente>");
    ricarica();
    EXPECT_EQ(core.emergenze,
              (std::vector<std::string>{
                  giorno(2) + " - Scade la qualifica \"" + saldatore + "\" di Rossi Mario",
                  giorno(4) + " - Scade la qualifica \"Q Patente gru\" di Rossi Mario",
                  giorno(5) + " - Scade la visita oculistica di Rossi Mario",
                  giorno(5) + " - Scade la visita oculistica di Neri Ugo"}));
}

// ------------------------------------------------------------ a deleted event

TEST_F(DipendentiTest, TakingBackAnEventsReferencesKeepsEveryEmployeeObject) {
    Dipendente* a = assumi("Rossi", "Mario");
    // Two qualifications come from 2024_1, one comes from another event but was renewed by it, and
    // one names no event.
    a->qualifiche = {qualifica("Q COOR", "2024_1", "1/1/2030"), qualifica("Q AUDIT", "2024_2", ""),
                     qualifica("Q COOR", "2024_1", ""), qualifica("Q altro", "", "")};
    a->qualifiche[1].idRinnovi = {"2024_1", "2024_3", ""};
    a->qualifiche[1].scadenzeRinnovi = {stringaInData("1/1/2031"), -1, -1};
    a->idVisitaOculistica = {"2024_1", "", "2024_4"};
    a->dataScadenzaOculistica = {stringaInData("1/1/2031"), -1, -1};
    // A deleted employee with a reference to the same event; he must keep it.
    Dipendente* eliminato = assumi("Neri", "Ugo");
    eliminato->qualifiche = {qualifica("Q COOR", "2024_1", "")};
    aziendale->rimuoviDipendente(eliminato);
    ASSERT_TRUE(aziendale->salva());
    // Taking back references saves the employees again, and the number of deadline lines must not
    // grow with it.
    const std::size_t righe = core.emergenze.size();
    int aggiornamenti = 0;
    aziendale->aggiornaSaldatori = [&] { ++aggiornamenti; };

    // The empty Id names no event: nothing is touched, nothing written.
    const std::string primaDelVuoto = prova::leggiFile(archivio() + "/Dipendenti.xml");
    // Q altro and the middle eye test have empty Ids, so comparing with the empty text would strip
    // them.
    EXPECT_TRUE(aziendale->rimuoviQualificheEvento(""));
    EXPECT_EQ(a->qualifiche.size(), 4u);
    EXPECT_EQ(a->idVisitaOculistica.size(), 3u);
    EXPECT_EQ(aggiornamenti, 0);

    EXPECT_TRUE(aziendale->rimuoviQualificheEvento("2024_1"));
    // The same object as before, so pointers held by other lists stay valid; a reload from the
    // file would have replaced it.
    EXPECT_EQ(aziendale->getDipendente(0), a);
    ASSERT_EQ(a->qualifiche.size(), 2u);
    EXPECT_EQ(a->qualifiche[0].codice(false), "Q AUDIT");
    // The renewal Id and its date leave together, and the two lists stay parallel.
    EXPECT_EQ(a->qualifiche[0].idRinnovi, (std::vector<std::string>{"2024_3", ""}));
    EXPECT_EQ(a->qualifiche[0].scadenzeRinnovi, (std::vector<std::time_t>{-1, -1}));
    EXPECT_EQ(a->qualifiche[1].codice(false), "Q altro");
    EXPECT_EQ(a->idVisitaOculistica, (std::vector<std::string>{"", "2024_4"}));
    EXPECT_EQ(a->dataScadenzaOculistica.size(), 2u);
    EXPECT_EQ(eliminato->qualifiche.size(), 1u);
    EXPECT_EQ(core.emergenze.size(), righe);
    // One refresh for the whole operation, although qualifications, a renewal and an eye test
    // went.
    EXPECT_EQ(aggiornamenti, 1);
    EXPECT_NE(prova::leggiFile(archivio() + "/Dipendenti.xml"), primaDelVuoto);

    auto riletta = ricarica();
    EXPECT_EQ(riletta->getDipendente(0)->qualifiche.size(), 2u);
}

// ------------------------------------------------------------ texts

TEST_F(DipendentiTest, EveryKeyOfTheAreaHasItsItalianText) {
    // The texts are read from beside the test executable, so the language folder has to be there
    // when the test runs.
    const XMLNode file = XMLNode::openFileHelper(
        prova::cartellaEseguibile() + "/lingue/IT/personale.ltsl", "Traduzione");
    std::vector<std::string> chiavi;
    for (int i = 0; i < file.nChildNode("voce"); ++i) {
        const XMLNode voce = file.getChildNode("voce", i);
        // Any entry with an empty text fails, also one that is not in the list of required keys
        // below.
        EXPECT_FALSE(voce.getText().empty()) << voce.getAttribute("codice");
        chiavi.push_back(voce.getAttribute("codice"));
    }
    for (const char* chiave :
         {"SCADE_QUAL", "DI", "SCADE_VIS_OCUL_DI", "TIPO_EV_FORMATIVO", "TIPO_EV_RINNOVO",
          "TIPO_EV_MEDICO", "EF_SALV_CORETTAMENTE", "EF_SALVATAGGIO_FALLITO", "EF_ELIMINAZIONE_FALLITA",
          "ORG_SALVATO_CORRETTO", "ORG_SALVATAGGIO_FALLITO", "CF_ALTRO", "CF_DIRETTORE",
          "CF_COORDINATORE", "CF_SALDATORE", "CF_COLLAUDATORE", "OK", "Errore"}) {
        EXPECT_NE(std::find(chiavi.begin(), chiavi.end(), chiave), chiavi.end()) << chiave;
    }
    // Two keys also go through traduci, which shows that the texts reach the lookup as well as
    // standing in the file.
    EXPECT_EQ(traduci("SCADE_VIS_OCUL_DI"), "Scade la visita oculistica di");
    EXPECT_EQ(traduci("CF_SALDATORE"), "Saldatore");
}

}  // namespace
