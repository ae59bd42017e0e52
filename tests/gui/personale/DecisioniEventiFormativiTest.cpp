// What the training-event windows decide, without a window: what the editor
// shows per event and qualification kind, the participants offered, the
// renewals, the grid rows, composing and checking a designation, the
// questions, and the numbering of the register tree.

#include "support/ConNucleoAvviato.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "gui/personale/decisioniEventiFormativi.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "platform/xml/XMLNode.h"
#include "welding/Qualifica.h"
#include "welding/tabelleSaldatura.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace decisioniEventiFormativi;
using Testi = std::vector<std::string>;

namespace {

// Checks the free functions behind the training-event windows by feeding them data from a started
// core. Employees and functions in the organisation chart lead to the participants offered, typed
// choices lead to a designation, and saved events lead to grid rows and tree entries. Composed
// designations are also read back through Qualifica, because the recorded text has to give the
// same kind and values later. The fixture hires four employees before each test, and its helpers
// add functions, welder data and saved events to the same core. Tests that need none of this stand
// outside the fixture.
class DecisioniEventiFormativiTest : public prova::ConNucleoAvviato {
protected:
    void SetUp() override {
        ConNucleoAvviato::SetUp();
        // A fatal failure in the base SetUp returns only from that method, so without this check
        // the hiring below would go on with a core that may not have started.
        if (HasFatalFailure()) return;
        // The order of hiring matters: kinds that offer the whole register list people in this
        // order.
        rossi = assumi("Rossi", "Mario");
        verdi = assumi("Verdi", "Ada");
        neri = assumi("Neri", "Ugo");
        bianchi = assumi("Bianchi", "Eva");
    }

    // Always adds a new person, even when the name is already in the register; the namesake case
    // relies on this.
    Dipendente* assumi(const std::string& cognome, const std::string& nome) {
        Dipendente* d = t->listaDipendenti->nuovoDipendente();
        d->setCognome(cognome);
        d->setNome(nome);
        return d;
    }

    // Each call adds a new node under the root, so two calls with the same category give two
    // separate functions. Membership is kept in the function itself, which is why a person removed
    // from the register can still stand in it.
    Funzione* funzione(int categoria, std::vector<Dipendente*> persone) {
        NodoOrganigramma* nodo = t->organigramma->getRadice()->nuovoFiglio();
        nodo->getFunzione()->setCategoria(categoria);
        for (Dipendente* d : persone) nodo->getFunzione()->dipendenti->aggiungi(d);
        return nodo->getFunzione();
    }

    // A welder designation of the fixture with the given thickness and diameter.
    DatiQualifica saldatore(const std::string& forma, const std::string& spessore, const std::string& diametro) {
        DatiQualifica d;
        d.tipoQualifica = Qualifica::SALDATORE;
        d.idoneo = true;
        // Filled by position: standard, process, form, joint, group, filler, thickness, diameter,
        // position, detail. That is also their order in the composed text, where the standard gets
        // its "EN " in front.
        d.saldatore = {"9606-1:2013", "135", forma, "FW", "FM1", "S", spessore, diametro, "PB", "ml"};
        return d;
    }

    Designazione componi(const DatiQualifica& d) { return designazioneFormativa(d, *t->tabelleSaldatura); }

    // Saving enters the event in the register, so a caller may drop the returned object and still
    // find the event there, as the tree test does. The date is given as day/month/year.
    std::unique_ptr<EventoFormativo> salvato(int tipo, const std::string& nome, const std::string& data) {
        auto evento = t->listaEventiFormativi->nuovoEvento();
        evento->setTipo(tipo);
        evento->setNome(nome);
        evento->setDataRilascio(stringaInData(data));
        EXPECT_TRUE(evento->salva());
        // Whatever the save reported is dropped, so it cannot mix with messages from the step
        // under test.
        t->gestoreMessaggi->svuota();
        return evento;
    }

    Dipendente* rossi = nullptr;
    Dipendente* verdi = nullptr;
    Dipendente* neri = nullptr;
    Dipendente* bianchi = nullptr;
};

}  // namespace

// ------------------------------------------------------------ the editor

TEST(DecisioniEventiFormativi, WhatEachEventAndQualificationKindShows) {
    struct Caso {
        int tipoEvento, tipoQualifica;
        bool idoneita;
        const char* chiave;
        bool rinnovi, designazione, controllo, altra;
    };
    const char* qualif = "IDONEO_QUALIF_CON_DATA_SCAD_IL";
    const char* medico = "IDONEO_CONTR_MEDICO_CON_DATA_SCAD_IL";
    // The qualification kind counts only for event kind 0, where 2 shows the control and level, 3
    // the designation row and 5 the free name. For the other events a kind left selected must
    // bring up none of these. Event 1 shows only the renewals, event 2 the suitability box with
    // its medical text, and -1 the box without a text.
    const Caso casi[] = {
        {0, -1, true, qualif, false, false, false, false}, {0, 1, true, qualif, false, false, false, false},
        {0, 2, true, qualif, false, false, true, false},   {0, 3, true, qualif, false, true, false, false},
        {0, 4, true, qualif, false, false, false, false},  {0, 5, true, qualif, false, false, false, true},
        {1, -1, false, "", true, false, false, false},     {1, 2, false, "", true, false, false, false},
        {1, 3, false, "", true, false, false, false},      {1, 5, false, "", true, false, false, false},
        {2, -1, true, medico, false, false, false, false}, {2, 3, true, medico, false, false, false, false},
        {2, 5, true, medico, false, false, false, false},  {-1, -1, true, "", false, false, false, false},
        {-1, 3, true, "", false, false, false, false},     {-1, 2, true, "", false, false, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.tipoEvento) + "/" + std::to_string(c.tipoQualifica));
        const Visibilita v = visibilita(c.tipoEvento, c.tipoQualifica);
        EXPECT_EQ(v.casellaIdoneita, c.idoneita);
        EXPECT_EQ(v.chiaveIdoneita, c.chiave);
        EXPECT_EQ(v.elencoRinnovi, c.rinnovi);
        EXPECT_EQ(v.rigaDesignazione, c.designazione);
        EXPECT_EQ(v.controlloELivello, c.controllo);
        EXPECT_EQ(v.altraQualifica, c.altra);
    }
}

TEST_F(DecisioniEventiFormativiTest, ParticipantsOfferedPerQualificationKind) {
    // Rossi coordinates in two functions: one entry. Bianchi leaves the
    // register but still stands in a welders' function.
    funzione(Funzione::COORDINATORE, {rossi, verdi});
    funzione(Funzione::SALDATORE, {neri, bianchi});
    funzione(Funzione::COLLAUDATORE, {verdi});
    funzione(Funzione::COORDINATORE, {rossi});
    funzione(Funzione::ALTRO, {neri});
    // Removed after joining the function, which makes the two sources differ: Bianchi is still
    // offered for kind 3, taken from the chart, but not for kinds 4 and 5, taken from the
    // register.
    t->listaDipendenti->rimuoviDipendente(bianchi);

    // Kinds 1, 2 and 3 collect people from the matching functions, in chart order and once per
    // person. Kinds 4 and 5 offer the whole register, and -1 and 0 offer nobody. Neri's ALTRO
    // function adds him to neither 1 nor 2.
    const struct {
        int tipo;
        Testi attesi;
    } casi[] = {
        {1, {"Rossi Mario", "Verdi Ada"}},
        {2, {"Verdi Ada"}},
        {3, {"Neri Ugo", "Bianchi Eva"}},
        {4, {"Rossi Mario", "Verdi Ada", "Neri Ugo"}},
        {5, {"Rossi Mario", "Verdi Ada", "Neri Ugo"}},
        {-1, {}},
        {0, {}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(partecipantiOfferti(c.tipo, t->organigramma, t->listaDipendenti), c.attesi) << c.tipo;
    // A missing source gives an empty list: the chart for a kind that goes by function, the
    // register for a kind that offers everyone.
    EXPECT_TRUE(partecipantiOfferti(1, nullptr, t->listaDipendenti).empty());
    EXPECT_TRUE(partecipantiOfferti(4, t->organigramma, nullptr).empty());

    // Namesakes are two people and both are offered.
    Dipendente* omonimo = assumi("Verdi", "Ada");
    funzione(Funzione::COLLAUDATORE, {omonimo});
    // Repeats are recognised by person and not by name, so the two functions give two equal texts.
    // Comparing texts would lose one of the two people.
    EXPECT_EQ(partecipantiOfferti(2, t->organigramma, t->listaDipendenti), (Testi{"Verdi Ada", "Verdi Ada"}));
}

TEST_F(DecisioniEventiFormativiTest, RenewalsOfferedAreTheEmployeesDesignationsOfTheEventsKind) {
    // Two welder designations under different standards, one control qualification and one free
    // one, so each query has something to take and something to leave.
    for (const char* codice : {"EN 9606-1:2013 135 P FW FM1 S t10  PB ml", "UNI EN ISO 9712 UT 2",
                               "EN 287-1:2011 111 T BW 1.1 B t5 D60 PF ss nb", "Q Patente gru"}) {
        Qualifica q;
        q.daCodice(codice, false);
        rossi->qualifiche.push_back(q);
    }
    // Having no kind, it must not turn up in any of the lists below.
    rossi->qualifiche.push_back(Qualifica());  // a participant without qualification

    // Both standards count as kind 3, and the texts come back in the employee's order. The double
    // blank after t10 is the empty diameter and has to survive.
    EXPECT_EQ(qualificheRinnovabili(rossi, 3), (Testi{"EN 9606-1:2013 135 P FW FM1 S t10  PB ml",
                                                      "EN 287-1:2011 111 T BW 1.1 B t5 D60 PF ss nb"}));
    EXPECT_EQ(qualificheRinnovabili(rossi, 2), (Testi{"UNI EN ISO 9712 UT 2"}));
    EXPECT_EQ(qualificheRinnovabili(rossi, 5), (Testi{"Q Patente gru"}));
    // No coordinator qualification was given, and "Q Patente gru" must not pass for one merely
    // because it also starts with "Q".
    EXPECT_TRUE(qualificheRinnovabili(rossi, 1).empty());
    EXPECT_TRUE(qualificheRinnovabili(verdi, 3).empty());
    EXPECT_TRUE(qualificheRinnovabili(nullptr, 3).empty());
}

TEST_F(DecisioniEventiFormativiTest, GridRowsPerEventKind) {
    auto corso = salvato(EventoFormativo::FORMATIVO, "Corso", "10/02/2025");
    ASSERT_TRUE(corso->aggiungiQualifica("Rossi Mario", "Q COOR", "05/03/2027"));
    // A participant without a qualification is still a participant and keeps a row with two empty
    // texts.
    ASSERT_TRUE(corso->aggiungiQualifica("Verdi Ada", "", ""));
    ASSERT_TRUE(corso->aggiungiQualifica("Rossi Mario", "Q AUDIT", "01/12/2026"));
    EXPECT_EQ(righeGriglia(*corso).size(), 3u);
    // Rows are grouped by participant and not by time of entry: Rossi's second qualification was
    // added after Verdi but is listed before her.
    const std::vector<RigaGriglia> righe = righeGriglia(*corso);
    const Testi attese[] = {{"Rossi Mario", "Q COOR", "05/03/2027"},
                            {"Rossi Mario", "Q AUDIT", "01/12/2026"},
                            {"Verdi Ada", "", ""}};
    for (std::size_t i = 0; i < righe.size(); ++i)
        EXPECT_EQ((Testi{righe[i].partecipante, righe[i].qualificazione, righe[i].scadenza}), attese[i]) << i;

    auto rinnovo = salvato(EventoFormativo::RINNOVO, "Rinnovo", "11/02/2025");
    ASSERT_TRUE(rinnovo->aggiungiRinnovo("Rossi Mario", "Q COOR", "07/03/2029"));
    const std::vector<RigaGriglia> rinnovi = righeGriglia(*rinnovo);
    ASSERT_EQ(rinnovi.size(), 1u);
    EXPECT_EQ((Testi{rinnovi[0].partecipante, rinnovi[0].qualificazione, rinnovi[0].scadenza}),
              (Testi{"Rossi Mario", "Q COOR", "07/03/2029"}));

    // A visit has no designation, so the middle column stays empty, and a visit without an expiry
    // date still has its row.
    auto visita = salvato(EventoFormativo::MEDICO, "Visite", "12/02/2025");
    ASSERT_TRUE(visita->aggiungiVisitaOculistica("Neri Ugo", "09/09/2026"));
    ASSERT_TRUE(visita->aggiungiVisitaOculistica("Verdi Ada", ""));
    const std::vector<RigaGriglia> visite = righeGriglia(*visita);
    ASSERT_EQ(visite.size(), 2u);
    EXPECT_EQ((Testi{visite[0].partecipante, visite[0].qualificazione, visite[0].scadenza}),
              (Testi{"Neri Ugo", "", "09/09/2026"}));
    EXPECT_EQ(visite[1].scadenza, "");

    // An event whose kind was never set has no rows to show, and asking for them must still work.
    auto senzaTipo = t->listaEventiFormativi->nuovoEvento();
    EXPECT_TRUE(righeGriglia(*senzaTipo).empty());
}

TEST_F(DecisioniEventiFormativiTest, GroupsFollowTheStandard) {
    const tabelleSaldatura& tab = *t->tabelleSaldatura;
    // This is the order offered to the user and not text order, which would put "10" and "11"
    // before "2". Both editions of the standard share it.
    const Testi gruppi287 = {"1.1", "1.2", "1.3", "1.4", "2", "3", "4", "5",
                             "6",   "7",   "8",   "9.1", "9.2", "9.3", "10", "11"};
    EXPECT_EQ(gruppiOfferti(tab, "287-1:2004"), gruppi287);
    EXPECT_EQ(gruppiOfferti(tab, "287-1:2011"), gruppi287);
    EXPECT_EQ(gruppiOfferti(tab, "9606-1:2013"), (Testi{"FM1", "FM2", "FM3", "FM4", "FM5", "FM6"}));
    // Before a standard is chosen there are no groups to offer.
    EXPECT_TRUE(gruppiOfferti(tab, "").empty());
}

// ------------------------------------------------------------ designations

TEST_F(DecisioniEventiFormativiTest, DesignationOfEachQualificationKind) {
    // An accepted case with an empty text records the person as not suitable. An error key means a
    // refusal, and the last row neither writes nor reports because no kind was chosen. The choices
    // are checked before suitability, so a control without a level is refused even for someone not
    // suitable. For free names the first whole word decides: "AUDIT interno" is refused, while
    // "COORDINAMENTO cantiere" passes because COORDINAMENTO is not COOR.
    const struct {
        int tipo, controllo, livello;
        std::string altra;
        bool idoneo;
        bool scrivere;
        std::string testo, errore;
    } casi[] = {
        {1, -1, -1, "", true, true, "Q COOR", ""},
        {1, -1, -1, "", false, true, "", ""},
        {2, 3, 2, "", true, true, "UNI EN ISO 9712 UT 2", ""},
        {2, 0, 1, "", true, true, "UNI EN ISO 9712 VT 1", ""},
        {2, 5, 3, "", false, true, "", ""},
        {2, -1, 2, "", true, false, "", "QUALIFICA_RILASC_ERRATTA"},
        {2, 3, -1, "", true, false, "", "QUALIFICA_RILASC_ERRATTA"},
        {2, 3, -1, "", false, false, "", "QUALIFICA_RILASC_ERRATTA"},
        {4, -1, -1, "", true, true, "Q AUDIT", ""},
        {4, -1, -1, "", false, true, "", ""},
        {5, -1, -1, "Patente gru", true, true, "Q Patente gru", ""},
        {5, -1, -1, "Patente gru", false, true, "", ""},
        {5, -1, -1, "COORDINAMENTO cantiere", true, true, "Q COORDINAMENTO cantiere", ""},
        {5, -1, -1, "", true, false, "", "QUALIFICA_RILASC_ERRATTA"},
        // Would read back as another kind, or with a blank for the "_".
        {5, -1, -1, "Patente_gru", true, false, "", "QUALIFICA_RILASC_ERRATTA"},
        {5, -1, -1, "COOR", true, false, "", "QUALIFICA_RILASC_ERRATTA"},
        {5, -1, -1, "AUDIT interno", true, false, "", "QUALIFICA_RILASC_ERRATTA"},
        {5, -1, -1, "CONTR VISIVO", false, false, "", "QUALIFICA_RILASC_ERRATTA"},
        {-1, -1, -1, "", true, false, "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.altra);
        // A new object for each case, so no choice carries over from the row before.
        DatiQualifica d;
        d.tipoQualifica = c.tipo;
        d.tipoControllo = c.controllo;
        d.livello = c.livello;
        d.nomeAltraQualifica = c.altra;
        d.idoneo = c.idoneo;
        const Designazione esito = componi(d);
        EXPECT_EQ(esito.scrivere, c.scrivere);
        EXPECT_EQ(esito.testo, c.testo);
        EXPECT_EQ(esito.errore, c.errore);
        // Refusals and unsuitable results have no designation to read back.
        if (esito.testo.empty()) continue;
        // What is recorded reads back as the same kind and the same text.
        Qualifica q;
        q.daCodice(esito.testo, false);
        // The kind is recovered from the text alone, so a free name that imitated another kind
        // would change meaning here.
        EXPECT_EQ(q.tipoQualifica, c.tipo);
        Qualifica archiviata;
        // The true flag selects the archive form and has to match on both sides: writing with
        // codice(true), reading with daCodice(..., true). The final comparison shows that nothing
        // was lost on the way.
        archiviata.daCodice(q.codice(true), true);
        EXPECT_EQ(archiviata.codice(false), esito.testo);
    }
}

TEST_F(DecisioniEventiFormativiTest, WelderDesignationOfElevenPartsWithItsChecks) {
    // A thickness is t or T and a number, a diameter D or d and a number, and blanks around the
    // thickness are dropped. A single bare digit gets its letter, so "5" becomes "t5" and "6"
    // becomes "D6", while "10" and "60" are refused. An empty thickness counts as a missing choice
    // and gets the general error, but an empty diameter is accepted even for a tube. The values of
    // 41 nines are near 1e41, beyond the roughly 3.4e38 a float can hold.
    const struct {
        std::string forma, spessore, diametro;
        std::string testo, errore;
        float spessoreLetto, diametroLetto;
    } casi[] = {
        {"P", "t10", "", "EN 9606-1:2013 135 P FW FM1 S t10  PB ml", "", 10, 0},
        {"P", " t10 ", "", "EN 9606-1:2013 135 P FW FM1 S t10  PB ml", "", 10, 0},
        {"P", "T2.5", "", "EN 9606-1:2013 135 P FW FM1 S T2.5  PB ml", "", 2.5f, 0},
        // The decimal comma is read as the point.
        {"P", "t2,5", "", "EN 9606-1:2013 135 P FW FM1 S t2.5  PB ml", "", 2.5f, 0},
        // One digit gets its letter, so it does not read back as 0.
        {"P", "5", "", "EN 9606-1:2013 135 P FW FM1 S t5  PB ml", "", 5, 0},
        {"P", "t", "", "", "SPESS_INSER_ERRATTO", 0, 0},
        {"P", "x", "", "", "SPESS_INSER_ERRATTO", 0, 0},
        {"P", "10", "", "", "SPESS_INSER_ERRATTO", 0, 0},
        {"P", "s10", "", "", "SPESS_INSER_ERRATTO", 0, 0},
        {"P", "t1O", "", "", "SPESS_INSER_ERRATTO", 0, 0},
        {"P", "t.", "", "", "SPESS_INSER_ERRATTO", 0, 0},
        {"P", "t1.2.3", "", "", "SPESS_INSER_ERRATTO", 0, 0},
        {"P", "t-", "", "", "SPESS_INSER_ERRATTO", 0, 0},
        // Past what the qualification's field holds: no one means it.
        {"P", "t" + std::string(41, '9'), "", "", "SPESS_INSER_ERRATTO", 0, 0},
        {"P", "", "", "", "QUALIFICA_RILASC_ERRATTA", 0, 0},
        // A plate has no diameter, whatever the box held.
        {"P", "t10", "D60", "EN 9606-1:2013 135 P FW FM1 S t10  PB ml", "", 10, 0},
        {"T", "t10", "D60", "EN 9606-1:2013 135 T FW FM1 S t10 D60 PB ml", "", 10, 60},
        {"T", "t10", "d12,5", "EN 9606-1:2013 135 T FW FM1 S t10 d12.5 PB ml", "", 10, 12.5f},
        {"T", "t10", "6", "EN 9606-1:2013 135 T FW FM1 S t10 D6 PB ml", "", 10, 6},
        {"T", "t10", "", "EN 9606-1:2013 135 T FW FM1 S t10  PB ml", "", 10, 0},
        {"T", "t10", "60", "", "DIAM_INSER_ERRATTO", 0, 0},
        {"T", "t10", "x", "", "DIAM_INSER_ERRATTO", 0, 0},
        {"T", "t10", "t60", "", "DIAM_INSER_ERRATTO", 0, 0},
        {"T", "t10", "D" + std::string(41, '9'), "", "DIAM_INSER_ERRATTO", 0, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.forma + " '" + c.spessore + "' '" + c.diametro + "'");
        const Designazione esito = componi(saldatore(c.forma, c.spessore, c.diametro));
        EXPECT_EQ(esito.testo, c.testo);
        EXPECT_EQ(esito.errore, c.errore);
        // For welders the two always go together: either there is an error and nothing is written,
        // or there is none and the text is recorded.
        EXPECT_EQ(esito.scrivere, c.errore.empty());
        if (!c.errore.empty()) continue;
        Qualifica q;
        q.daCodice(esito.testo, false);
        EXPECT_EQ(q.tipoQualifica, Qualifica::SALDATORE);
        EXPECT_FLOAT_EQ(q.parametri.spessore1[ParametriSaldatura::MIN], c.spessoreLetto);
        // An empty diameter reads back as 0, but only because its place is kept in the text.
        EXPECT_FLOAT_EQ(q.parametri.diametro1[ParametriSaldatura::MIN], c.diametroLetto);
        // In "t10  PB ml" the two blanks hold the place of the empty diameter. If they were merged
        // into one, PB would be read as the diameter and the later parts would shift, which this
        // check and the next would catch.
        EXPECT_EQ(q.parametri.posizione, "PB");
        EXPECT_EQ(q.parametri.dettaglio, "ml");
    }

    // Always composed, whatever the suitability box says.
    DatiQualifica nonIdoneo = saldatore("P", "t10", "");
    nonIdoneo.idoneo = false;
    // Unlike the other kinds, a welder's designation does not become empty when the person is not
    // suitable.
    EXPECT_EQ(componi(nonIdoneo).testo, "EN 9606-1:2013 135 P FW FM1 S t10  PB ml");

    // Every list needs its choice; a detail may hold a blank.
    for (int i = 0; i < 10; ++i) {
        // These two are typed and not chosen. The table above covers them, and an empty diameter
        // is not an error, so clearing it here would not give the expected key.
        if (i == 6 || i == 7) continue;  // the two boxes
        DatiQualifica d = saldatore("P", "t10", "");
        // The pointers lead into this pass's d, so the array has to be built after it. Its order
        // gives the indexes 6 and 7 their meaning.
        std::string* campi[] = {&d.saldatore.norma,     &d.saldatore.processo,    &d.saldatore.forma,
                                &d.saldatore.tipoGiunto, &d.saldatore.gruppo,      &d.saldatore.tipoApporto,
                                &d.saldatore.spessore,  &d.saldatore.diametro,    &d.saldatore.posizione,
                                &d.saldatore.dettaglio};
        campi[i]->clear();
        EXPECT_EQ(componi(d).errore, "QUALIFICA_RILASC_ERRATTA") << i;
    }
    // Changes standard, group and detail together, since "1.2" belongs to the groups of 287-1 and
    // not to those of 9606-1.
    DatiQualifica dettaglio = saldatore("T", "t3", "D114.3");
    dettaglio.saldatore.norma = "287-1:2004";
    dettaglio.saldatore.gruppo = "1.2";
    dettaglio.saldatore.dettaglio = "ss nb";
    const std::string testo = componi(dettaglio).testo;
    // The detail comes last, so its inner blank can be kept: all that follows the position belongs
    // to it. Reading the text back and writing it again confirms this.
    EXPECT_EQ(testo, "EN 287-1:2004 135 T FW 1.2 S t3 D114.3 PB ss nb");
    Qualifica q;
    q.daCodice(testo, false);
    EXPECT_EQ(q.codice(false), testo);
}

// ------------------------------------------------------------ questions

TEST_F(DecisioniEventiFormativiTest, QuestionsInItalian) {
    const gestoreLingua& lingua = *t->gestoreLingua;
    // \xe8 and \xf2 are single Latin-1 bytes for the accented letters, so the texts are compared
    // in that encoding; in UTF-8 each would take two bytes. The blank after each escape also ends
    // it, since a following hex digit would be read as part of it.
    EXPECT_EQ(testoDomandaSalvataggio(lingua, "Corso TIG"),
              "L'evento formativo 'Corso TIG' non \xe8 stato salvato.\n Senza salvare, le modifiche andranno "
              "perse.\n Salvarlo ora?");
    EXPECT_EQ(testoDomandaEliminazione(lingua, "Corso TIG"),
              "Eliminare l'evento formativo 'Corso TIG'?\n L'operazione non pu\xf2 essere annullata.");
    EXPECT_EQ(testoDomandaEliminaPartecipante(lingua),
              "Eliminare il partecipante selezionato?\n L'operazione non pu\xf2 essere annullata.");
}

// ------------------------------------------------------------ the tree

TEST_F(DecisioniEventiFormativiTest, TreeNumbersAndPositions) {
    ListaEventiFormativi& registro = *t->listaEventiFormativi;
    // An empty register still gives the root entry, which has no parent and is not an event, hence
    // -1 for both.
    std::vector<VoceAlbero> voci = vociAlbero(registro, "Eventi formativi", "Anno");
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].numero, -1);
    EXPECT_EQ(voci[0].genitore, -1);
    EXPECT_EQ(posizioneEvento(registro, 0).anno, -1);

    // Three events in one year and two in the next, so that the running number and the position
    // within the year differ from the fourth event on.
    for (const char* data : {"01/03/2023", "02/03/2023", "03/03/2023"}) salvato(0, std::string("A") + data, data);
    for (const char* data : {"01/03/2024", "02/03/2024"}) salvato(1, std::string("B") + data, data);
    voci = vociAlbero(registro, "Eventi formativi", "Anno");

    struct Atteso {
        int genitore;
        std::string testo;
        int numero;
    };
    // The parent is an index into this same list: the 2024 events name 5, where "Anno 2024"
    // stands. Events are numbered from 0 straight across the years, and years count down from -2,
    // so a number of 0 or more means an event and a negative one a heading.
    const Atteso attesi[] = {{-1, "Eventi formativi", -1}, {0, "Anno 2023", -2}, {1, "A01/03/2023", 0},
                             {1, "A02/03/2023", 1},        {1, "A03/03/2023", 2}, {0, "Anno 2024", -3},
                             {5, "B01/03/2024", 3},        {5, "B02/03/2024", 4}};
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(voci.size(), std::size(attesi));
    for (std::size_t i = 0; i < voci.size(); ++i) {
        EXPECT_EQ(voci[i].genitore, attesi[i].genitore) << i;
        EXPECT_EQ(voci[i].testo, attesi[i].testo) << i;
        EXPECT_EQ(voci[i].numero, attesi[i].numero) << i;
    }

    // Turns a running number back into year and place within it: 2023 holds 0 to 2, so 3 is event
    // 0 of year 1. A number past the last event, the root's -1 and a year's -3 all give -1 for
    // both.
    const struct {
        int numero, anno, evento;
    } posizioni[] = {{0, 0, 0}, {2, 0, 2}, {3, 1, 0}, {4, 1, 1}, {5, -1, -1}, {-1, -1, -1}, {-3, -1, -1}};
    for (const auto& p : posizioni) {
        const PosizioneEvento trovata = posizioneEvento(registro, p.numero);
        EXPECT_EQ(trovata.anno, p.anno) << p.numero;
        EXPECT_EQ(trovata.evento, p.evento) << p.numero;
    }
    // The pair found for number 3 is what the register's own calls take, and it leads to the same
    // name as the tree shows.
    EXPECT_EQ(registro.getNomeEvento(1, 0), "B01/03/2024");
}

// ------------------------------------------------------------ texts

TEST_F(DecisioniEventiFormativiTest, EveryKeyOfTheWindowsHasItsItalianText) {
    // Reads the language file itself, so a missing key is seen as missing whatever traduci would
    // return for it.
    const XMLNode file =
        XMLNode::openFileHelper(prova::cartellaEseguibile() + "/lingue/IT/personale.ltsl", "Traduzione");
    Testi chiavi;
    for (int i = 0; i < file.nChildNode("voce"); ++i) {
        const XMLNode voce = file.getChildNode("voce", i);
        // A key that is present with no text would leave a blank in the window, so each entry of
        // the file is checked and not only those listed below.
        EXPECT_FALSE(voce.getText().empty()) << voce.getAttribute("codice");
        chiavi.push_back(voce.getAttribute("codice"));
    }
    // Keys are compared exactly, with their blanks, digits and capitals: "Tipo qualifica" and
    // "Q_ALTRO 5" are whole keys.
    for (const char* chiave :
         {"SCHEDA_EVENTO_VAL", "nome_evento", "tipo_evento", "ente", "dataRilascio", "Tipo qualifica",
          "Q_COORDINATORE 1", "Q_CONTROLLORE 2", "Q_SALD_WPS 3", "Q_AUDIT 4", "Q_ALTRO 5", "Nome altra qualifica",
          "Livello qualifica", "Tipo controllo", "COD_PATENT", "IDONEO_QUALIF_CON_DATA_SCAD_IL",
          "IDONEO_CONTR_MEDICO_CON_DATA_SCAD_IL", "Partecipante", "Qualificazione", "DataScad",
          "_*_CANC per cancellare partecipante", "EF_SALV_AN_SERR", "EF", "NON_SALVATO", "PERD_MODIF",
          "VUOI_SALVARE", "DATA_NON_ACCETTABILE", "DATA_SCAD_NON_ACCETTABILE", "QUALIFICA_RILASC_ERRATTA",
          "SPESS_INSER_ERRATTO", "DIAM_INSER_ERRATTO", "PARTECIP_NON_IN_ELENCO", "CANC_PARTECIP", "CANC_EF",
          "Conferma eliminazione", "OPERAZIONE_IRREVERS", "ANNO", "TIPO_EV_FORMATIVO", "TIPO_EV_RINNOVO",
          "TIPO_EV_MEDICO"})
        EXPECT_NE(std::find(chiavi.begin(), chiavi.end(), chiave), chiavi.end()) << chiave;
    // The same texts are now asked of the running program, which shows that it has loaded them and
    // returns the accented letter as a single byte.
    const gestoreLingua& lingua = *t->gestoreLingua;
    EXPECT_EQ(lingua.traduci("EventiFormativi"), "Eventi formativi");
    EXPECT_EQ(lingua.traduci("CHIUS_PR_EvForm_NO_SALV"), "L'evento formativo aperto non \xe8 stato salvato.");
    EXPECT_EQ(lingua.traduci("ANNO"), "Anno");
}
