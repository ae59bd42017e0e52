// The organisation chart: its file with nesting, employees created inside a
// function, the collectors, containment and deleting a subtree.

#include "support/ConNucleo.h"
#include "support/Limiti.h"
#include "files/ListaRecord.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "platform/os/Sistema.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace {

using Elenco = std::vector<Dipendente*>;

// Gives each test a company list of four employees, which the core points at, and an empty chart
// on the same core. Tests build functions over those employees, save, and either compare the files
// or read them back into a second chart. Employees are compared by pointer throughout, so a
// passing check means the very same object was found, not an equal one.
class OrganigrammaTest : public prova::ConNucleo {
protected:
    void SetUp() override {
        ConNucleo::SetUp();
        aziendale = std::make_unique<ListaDipendenti>(&core, true);
        // The core holds a plain pointer, while the fixture keeps ownership. It must be set before
        // a chart is read or saved, since ids in the chart file are resolved against this list.
        core.listaDipendenti = aziendale.get();
        // Ids follow the order of creation from 0, so persone[2] has id 2. The tests rely on this
        // when they write or look for idDip values.
        for (const char* cognome : {"Rossi", "Verdi", "Neri", "Gialli"}) {
            Dipendente* d = aziendale->nuovoDipendente();
            d->setCognome(cognome);
            d->setNome("N");
            persone.push_back(d);
        }
        organigramma = std::make_unique<Organigramma>(&core);
    }
    void TearDown() override {
        // Cleared while the list still exists, so the core is not left pointing at a list that is
        // destroyed along with the fixture.
        core.listaDipendenti = nullptr;
        ConNucleo::TearDown();
    }

    // Adds a child under padre and fills its function. The returned node belongs to the chart, and
    // the same employee may be passed twice, as the list keeps duplicates in the order given.
    NodoOrganigramma* funzione(NodoOrganigramma* padre, const std::string& nome, int categoria,
                               const Elenco& dipendenti) {
        NodoOrganigramma* nodo = padre->nuovoFiglio();
        nodo->getFunzione()->setNome(nome);
        nodo->getFunzione()->setCategoria(categoria);
        for (Dipendente* d : dipendenti) nodo->getFunzione()->dipendenti->aggiungi(d);
        return nodo;
    }

    // Reads the saved file into a second chart on the same core, so its functions link to the same
    // Dipendente objects as the first. Callers that keep node pointers must also keep the returned
    // chart alive.
    std::unique_ptr<Organigramma> rileggi() {
        auto letto = std::make_unique<Organigramma>(&core);
        letto->carica();
        return letto;
    }

    // Declared before the chart, so it is destroyed after it: the functions refer to employees
    // owned here.
    std::unique_ptr<ListaDipendenti> aziendale;
    std::unique_ptr<Organigramma> organigramma;
    // Borrowed from aziendale, in order of creation; removing one from that list does not shift
    // the indexes here.
    Elenco persone;
};

TEST_F(OrganigrammaTest, AnEmptyChartIsARootWithEmptyChildren) {
    organigramma->carica();
    // The test has written no chart, yet after loading the file is expected to be there.
    EXPECT_TRUE(prova::esiste(archivio() + "/Organigramma.xml"));
    EXPECT_EQ(organigramma->getRadice()->getFunzione(), nullptr);
    EXPECT_TRUE(organigramma->getRadice()->eRadice());
    EXPECT_TRUE(organigramma->salvato);
    // Drops whatever loading reported, because the next check compares the whole list of messages
    // with the single one from the save.
    messaggi.svuota();
    ASSERT_TRUE(organigramma->salva());
    EXPECT_EQ(testiMessaggi(), std::vector<std::string>{traduci("ORG_SALVATO_CORRETTO")});
    const std::string testo = prova::leggiFile(archivio() + "/Organigramma.xml");
    // The root has no function, so no funzione element is written for it, and an empty set of
    // children is a self-closed element.
    EXPECT_NE(testo.find("<radice>\r\n\t<figli/>\r\n</radice>"), std::string::npos) << testo;
    EXPECT_EQ(rileggi()->getRadice()->getNumeroFigli(), 0);
}

TEST_F(OrganigrammaTest, ChartRoundTripsWithNestingAndGivesNewEmployeesTheirIds) {
    NodoOrganigramma* radice = organigramma->getRadice();
    NodoOrganigramma* a = funzione(radice, "Direzione", Funzione::DIRETTORE, {persone[0]});
    // persone[1] is listed twice on purpose: both the repeat and its position must survive the
    // file.
    funzione(a, "Saldatura", Funzione::SALDATORE, {persone[1], persone[2], persone[1]});
    radice->nuovoFiglio();  // left untouched
    // Created inside the function rather than in the company list, so it has no id until the chart
    // is saved.
    Dipendente* nuovo = a->getFiglio(0)->getFunzione()->dipendenti->nuovoDipendente();
    nuovo->setCognome("Bianchi");
    EXPECT_EQ(nuovo->getId(), "");
    organigramma->salvato = false;

    ASSERT_TRUE(organigramma->salva());
    EXPECT_TRUE(organigramma->salvato);
    EXPECT_EQ(nuovo->getId(), "4");
    // Saving moves no copy into the company list: the object made in the function is itself found
    // under the new id, 4, the first after 0 to 3.
    EXPECT_EQ(aziendale->trovaPerId("4"), nuovo);
    EXPECT_NE(prova::leggiFile(archivio() + "/Dipendenti.xml").find("<cognome>Bianchi</cognome>"),
              std::string::npos);
    const std::string testo = prova::leggiFile(archivio() + "/Organigramma.xml");
    // Seven tabs match the depth of idDip: radice 0, figli 1, figlio 2, figli 3, figlio 4,
    // funzione 5, dipendenti 6.
    EXPECT_NE(testo.find("<dipendenti>\r\n\t\t\t\t\t\t\t<idDip>1</idDip>\r\n"
                         "\t\t\t\t\t\t\t<idDip>2</idDip>\r\n\t\t\t\t\t\t\t<idDip>1</idDip>\r\n"
                         "\t\t\t\t\t\t\t<idDip>4</idDip>\r\n"),
              std::string::npos)
        << testo;

    auto letto = rileggi();
    NodoOrganigramma* r = letto->getRadice();
    ASSERT_EQ(r->getNumeroFigli(), 2);
    // With two children the valid indexes are 0 and 1; one past the end gives null.
    EXPECT_EQ(r->getFiglio(2), nullptr);
    const Funzione* direzione = r->getFiglio(0)->getFunzione();
    EXPECT_EQ(direzione->getNome(), "Direzione");
    EXPECT_EQ(direzione->getCategoria(), Funzione::DIRETTORE);
    EXPECT_EQ(direzione->getNomeCategoria(), traduci("CF_DIRETTORE"));
    ASSERT_EQ(r->getFiglio(0)->getNumeroFigli(), 1);
    NodoOrganigramma* saldatura = r->getFiglio(0)->getFiglio(0);
    EXPECT_EQ(saldatura->getPadre(), r->getFiglio(0));
    EXPECT_EQ(saldatura->getFunzione()->dipendenti->dipendenti,
              (Elenco{persone[1], persone[2], persone[1], nuovo}));
    EXPECT_EQ(r->getFiglio(1)->getFunzione()->getNome(), "NUOVA_FUNZIONE");
    EXPECT_EQ(r->getFiglio(1)->getFunzione()->getCategoria(), Funzione::ALTRO);
    EXPECT_EQ(r->getFiglio(1)->getNumeroFigli(), 0);
}

TEST_F(OrganigrammaTest, ReadingLinksOnlyLiveEmployeesAndKeepsNodesWithoutFunction) {
    // Id 3 now names a removed employee, so the file below refers to someone no longer in the
    // list.
    aziendale->rimuoviDipendente(persone[3]);
    // Of the four ids only 0 is live: 3 was removed, 99 was never given and the last is empty. The
    // category 4x is read by its leading digit, the outer node has no function, and the second one
    // lacks both name and children.
    scriviArchivio("Organigramma.xml",
                   "<radice><figli>"
                   "<figlio><figli><figlio><funzione><nome>Interna</nome><categoria>4x</categoria>"
                   "<dipendenti><idDip>3</idDip><idDip>0</idDip><idDip>99</idDip><idDip/>"
                   "</dipendenti></funzione><figli/></figlio></figli></figlio>"
                   "<figlio><funzione><categoria>9</categoria></funzione></figlio>"
                   "</figli></radice>");
    organigramma->carica();
    NodoOrganigramma* senzaFunzione = organigramma->getRadice()->getFiglio(0);
    EXPECT_EQ(senzaFunzione->getFunzione(), nullptr);
    const Funzione* interna = senzaFunzione->getFiglio(0)->getFunzione();
    EXPECT_EQ(interna->getCategoria(), Funzione::COLLAUDATORE);
    EXPECT_EQ(interna->dipendenti->dipendenti, Elenco{persone[0]});
    const Funzione* fuoriScala = organigramma->getRadice()->getFiglio(1)->getFunzione();
    EXPECT_EQ(fuoriScala->getNome(), "NUOVA_FUNZIONE");
    // A category outside the known ones is kept as read, with an empty name, instead of falling
    // back to ALTRO.
    EXPECT_EQ(fuoriScala->getCategoria(), 9);
    EXPECT_EQ(fuoriScala->getNomeCategoria(), "");
    // The collector has to pass through the node without a function to reach the one beneath it.
    EXPECT_EQ(organigramma->getCollaudatori(), Elenco{persone[0]});

    ASSERT_TRUE(organigramma->salva());
    const std::string testo = prova::leggiFile(archivio() + "/Organigramma.xml");
    // The first funzione in the file must be the one that encloses Interna. Had saving invented
    // one for the outer node, it would come earlier and the two positions would differ.
    EXPECT_EQ(testo.find("<funzione>"), testo.rfind("<funzione>", testo.find("Interna")));
}

TEST_F(OrganigrammaTest, CollectorsWalkInPreOrderAndKeepDuplicates) {
    NodoOrganigramma* radice = organigramma->getRadice();
    NodoOrganigramma* a = funzione(radice, "A", Funzione::SALDATORE, {persone[0], persone[1]});
    funzione(a, "A1", Funzione::SALDATORE, {persone[2], persone[0]});
    funzione(a, "A2", Funzione::COORDINATORE, {persone[3]});
    funzione(radice, "B", Funzione::SALDATORE, {persone[3]});
    funzione(radice, "C", Funzione::COLLAUDATORE, {persone[1], persone[1]});

    // A gives 0 and 1, its child A1 gives 2 and 0, then B gives 3. A2 is skipped for its category,
    // and persone[0] appears twice because two functions hold it.
    EXPECT_EQ(organigramma->getSaldatori(), (Elenco{persone[0], persone[1], persone[2], persone[0], persone[3]}));
    EXPECT_EQ(organigramma->getCoordinatori(), Elenco{persone[3]});
    EXPECT_EQ(organigramma->getCollaudatori(), (Elenco{persone[1], persone[1]}));
    EXPECT_TRUE(organigramma->contieneDipendente(persone[2]));
    EXPECT_TRUE(organigramma->contieneDipendente(persone[1]));
    // Built on the company list but put in no function, so the chart must not claim it.
    Dipendente estraneo(aziendale.get());
    EXPECT_FALSE(organigramma->contieneDipendente(&estraneo));
}

TEST_F(OrganigrammaTest, DeletingASubtreeDeletesExactlyTheEmployeesNoOtherFunctionHolds) {
    NodoOrganigramma* radice = organigramma->getRadice();
    NodoOrganigramma* a = funzione(radice, "A", Funzione::ALTRO, {persone[0], persone[1]});
    NodoOrganigramma* a1 = funzione(a, "A1", Funzione::SALDATORE, {persone[2], persone[2]});
    funzione(a1, "A11", Funzione::SALDATORE, {persone[3]});
    NodoOrganigramma* b = funzione(radice, "B", Funzione::ALTRO, {persone[1]});
    // Never saved, so it has no place in the company list and is not expected among eliminati.
    Dipendente* nonSalvato = a->getFunzione()->dipendenti->nuovoDipendente();

    // Walks A11 (3), then A1 (2, listed twice but deleted once), then A (0). persone[1] is spared
    // because B still holds it, and B moves up to index 0.
    a->elimina();
    EXPECT_EQ(radice->getNumeroFigli(), 1);
    EXPECT_EQ(radice->getFiglio(0), b);
    // Sub-functions first, each employee once, the shared one stays.
    EXPECT_EQ(aziendale->eliminati, (Elenco{persone[3], persone[2], persone[0]}));
    EXPECT_EQ(aziendale->dipendenti, Elenco{persone[1]});
    EXPECT_FALSE(organigramma->contieneDipendente(nonSalvato));

    // B was the last function holding persone[1], so this time the employee goes too.
    b->elimina();
    EXPECT_EQ(radice->getNumeroFigli(), 0);
    EXPECT_EQ(aziendale->eliminati.back(), persone[1]);
    EXPECT_EQ(aziendale->getNumero(), 0u);
}

TEST_F(OrganigrammaTest, AFailedSaveNamesTheFileAndLeavesTheChartUnsaved) {
    funzione(organigramma->getRadice(), "A", Funzione::ALTRO, {persone[0]});
    organigramma->salvato = false;
    // A directory standing at the file's path makes writing the chart fail.
    mkdir((archivio() + "/Organigramma.xml").c_str(), 0755);
    messaggi.svuota();
    EXPECT_FALSE(organigramma->salva());
    EXPECT_FALSE(organigramma->salvato);
    ASSERT_EQ(messaggi.numeroMessaggi(), 1u);
    // Position 0 means the message opens with the translated text; the path comes after it.
    EXPECT_EQ(messaggi.getTesto(0).find(traduci("ORG_SALVATAGGIO_FALLITO")), 0u);
    EXPECT_NE(messaggi.getTesto(0).find(archivio() + "/Organigramma.xml"), std::string::npos);
    // The employees are written only with the chart.
    EXPECT_FALSE(prova::esiste(archivio() + "/Dipendenti.xml"));
}

// The chart and the employees it made are saved all or nothing: failing at
// any write (a full disk), both files are byte for byte as they were.
TEST_F(OrganigrammaTest, ASaveFailingAtAnyWriteLeavesChartAndEmployeesAsTheyWere) {
    funzione(organigramma->getRadice(), "A", Funzione::ALTRO, {persone[0]});
    ASSERT_TRUE(organigramma->salva());
    // Taken after a good save, this is the state both files must return to after each failed
    // attempt.
    const auto prima = prova::contenutoCartella(archivio(), false);
    NodoOrganigramma* b = funzione(organigramma->getRadice(), "B", Funzione::ALTRO, {persone[1]});
    Dipendente* nuovo = b->getFunzione()->dipendenti->nuovoDipendente();
    nuovo->setCognome("Bianchi");
    // Takes the save to attempt, the checks for a failed attempt, and a step that clears the flag
    // so that one attempt's result cannot pass for another's.
    const int falliti = prova::scritturaFallitaAOgniChiamata(
        [&] { return organigramma->salva(); },
        [&] {
            EXPECT_FALSE(organigramma->salvato);
            EXPECT_EQ(prova::contenutoCartella(archivio(), false), prima);
        },
        [&] { organigramma->salvato = false; });
    // A lower bound, so that the test cannot pass without several failures having been tried.
    EXPECT_GE(falliti, 3);
    EXPECT_NE(prova::leggiFile(archivio() + "/Dipendenti.xml").find("Bianchi"), std::string::npos);
}

// The employees' file cannot be written and no put-back works either: the
// user is told once where the journal waits for the next start, which puts
// the chart back, not once for the employees and again for the chart; and
// every save is refused meanwhile. Each save runs in a process of its own,
// as the program it blocks.
TEST_F(OrganigrammaTest, APutBackThatFailsIsToldOnce) {
    funzione(organigramma->getRadice(), "A", Funzione::ALTRO, {persone[0]});
    ASSERT_TRUE(organigramma->salva());
    const std::string chart = prova::leggiFile(archivio() + "/Organigramma.xml");
    funzione(organigramma->getRadice(), "B", Funzione::ALTRO, {persone[1]});
    // Replacing the employees' file with a directory makes their write fail even when no fault is
    // injected.
    ASSERT_EQ(std::remove((archivio() + "/Dipendenti.xml").c_str()), 0);
    mkdir((archivio() + "/Dipendenti.xml").c_str(), 0755);
    // The first put-back fails at the call given; once the employees are
    // done, the next fails at its first call.
    int chiamata = 1;
    bool dipendentiFatti = false;
    bool primaScattata = false;
    // Runs during the employees' save. It first notes whether the earlier fault has already fired
    // (with chiamata 3 and only 2 calls counted, it has not), and then arms a new one for the very
    // next call.
    aziendale->aggiornaSaldatori = [&] {
        dipendentiFatti = true;
        primaScattata = os::guasti::chiamateContate() >= chiamata;
        os::guasti::fallisciAllaChiamata(1, os::ERRORE_IN_USO);
    };
    int rimasti = 0;
    const std::string uscita = tmp.sotto("esito.txt");
    // Has no upper limit of its own: it moves the first fault one call later each time until that
    // fault would fall after the employees' save.
    for (;; ++chiamata) {
        SCOPED_TRACE("first failing at call " + std::to_string(chiamata));
        dipendentiFatti = primaScattata = false;
        organigramma->salvato = false;
        messaggi.svuota();
        bool salvato = true;
        // The save runs in another process, so what it changes in these variables is not seen
        // here; the results come back through the file uscita.
        ASSERT_FALSE(prova::eseguitoEUcciso(
            [&] {
                os::guasti::fallisciAllaChiamata(chiamata, os::ERRORE_IN_USO);
                const bool esito = organigramma->salva();
                // Disarmed before the results are written, or the fault could hit that file
                // instead of the save.
                os::guasti::annulla();
                int avvisi = 0;
                for (const std::string& t : testiMessaggi())
                    if (t.find(traduci("SALVATAGGIO_NON_ANNULLATO")) == 0) ++avvisi;
                // Five single digits in fixed order: save result, employees reached, first fault
                // fired, notices, saves blocked. For example, 01111 is a refused save with one
                // notice and a waiting journal.
                prova::scriviFile(uscita, std::to_string(esito) + std::to_string(dipendentiFatti) +
                                              std::to_string(primaScattata) + std::to_string(avvisi) +
                                              std::to_string(listaRecord::salvataggiBloccati(&core)));
                return true;
            },
            &salvato));
        const std::string esito = prova::leggiFile(uscita);
        ASSERT_EQ(esito.size(), 5u);
        EXPECT_EQ(esito[0], '0');
        // Past the employees' save: no later call is of interest.
        if (esito[1] == '1' && esito[2] == '0') break;
        const int avvisi = esito[3] - '0';
        EXPECT_LE(avvisi, 1);
        // Saves are refused exactly while a journal waits.
        EXPECT_EQ(esito[4] == '1', avvisi == 1);
        // Counts the runs that really left a journal behind.
        if (avvisi == 1) ++rimasti;
        // Plays the part of the next start, and also clears the way for the following round, which
        // must begin from the same chart.
        EXPECT_TRUE(os::ModificaCongiunta::ripristina(listaRecord::cartellaDiario(&core)));
        EXPECT_EQ(prova::leggiFile(archivio() + "/Organigramma.xml"), chart);
        // The checks above do not end the test by themselves, so the loop stops at the first call
        // that fails one.
        if (HasFailure()) break;
    }
    // Without at least one waiting journal, the loop would have passed without testing the case it
    // is meant for.
    EXPECT_GE(rimasti, 1);
}

}  // namespace
