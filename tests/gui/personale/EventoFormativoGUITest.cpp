// The training-event editor with real widgets: what each event and
// qualification kind shows, the event's fields, leaving an unsaved event,
// the layout, and the participants area (the participant list, renewals,
// additions with their checks, the welder designation, removal).

#include "gui/personale/EventiFormativiGUIFixture.h"

#include "core/gestoreLingua.h"
#include "gui/personale/DipendenteGUI.h"
#include "gui/personale/ListaDipendentiGUI.h"
#include "gui/personale/NodoOrganigrammaGUI.h"
#include "gui/personale/OrganigrammaGUI.h"
#include "gui/personale/decisioniEventiFormativi.h"
#include "welding/Qualifica.h"

#include <sys/stat.h>
#include <unistd.h>

using prova::Testi;

namespace {

// Adds to the shared fixture what the tests of this editor repeat: starting an event of a given
// kind, filling the welder's row, and reading which widgets can be seen.
class EventoFormativoGUITest : public prova::ConEventiFormativi {
protected:
    // A new event through the toolbar, of this kind, committed.
    void nuovoEvento(int tipo, int qualifica = -1) {
        // If an unsaved event is open, this command first asks about it, so the caller has to set
        // the answer in dialoghi->risposte beforehand. A failed ASSERT leaves this helper only;
        // the calling test goes on.
        comando(ListaEventiFormativiGUI::AGGIUNGI_EVENTO);
        ASSERT_NE(evento(), nullptr);
        // Event types count from 0 and qualification types from 1, hence the two different checks.
        // With -1 the choice is left as the new event has it.
        if (tipo >= 0) tipoEvento(tipo);
        if (qualifica > 0) tipoQualifica(qualifica);
        // Discards the messages shown so far, so the test that follows sees only its own.
        mostrati();
    }

    // The welder designation row chosen in the order the refills impose.
    void designazione(const std::string& norma, const std::string& forma, const std::string& spessore,
                      const std::string& diametro = "") {
        // The standard comes first because choosing it refills the groups and clears the one
        // chosen. The shape has to come before the diameter, as it decides whether that box can be
        // used.
        scegli(editor->elencoNorma, norma);
        scegli(editor->elencoProcesso, "135");
        scegli(editor->elencoForma, forma);
        scegli(editor->elencoTipoGiunto, "FW");
        // The groups are named differently by each standard: FM1 exists for 9606-1:2013, 1.2 for
        // the 287-1 standards.
        scegli(editor->elencoGruppo, norma == "9606-1:2013" ? "FM1" : "1.2");
        scegli(editor->elencoTipoApporto, "S");
        ui::prova::simulaTesto(editor->casellaSpessore, spessore);
        // With the shape "P" the box is disabled and is left alone. Otherwise it is written even
        // with an empty text, so a diameter from an earlier call does not stay behind.
        if (editor->casellaDiametro->abilitato()) ui::prova::simulaTesto(editor->casellaDiametro, diametro);
        scegli(editor->elencoPosizione, "PB");
        scegli(editor->elencoDettaglio, "ml");
    }

    // Which of the type-dependent widgets are visible, as letters.
    std::string visibili() const {
        // The letters come out in the order of this table, so the expected strings have to follow
        // it: "IDNSd", not "INDSd". Capital D is the designation label, small d the diameter box.
        const std::pair<char, ui::Widget*> widget[] = {
            {'I', editor->casellaIdoneita}, {'R', editor->elencoRinnovo},
            {'D', editor->etichettaDesignazione}, {'N', editor->elencoNorma},
            {'S', editor->casellaSpessore}, {'d', editor->casellaDiametro},
            {'C', editor->elencoTipoControllo}, {'L', editor->elencoLivello},
            {'A', editor->casellaAltraQualifica}};
        std::string s;
        for (const auto& w : widget)
            if (w.second->visibile()) s += w.first;
        return s;
    }
};

}  // namespace

// ------------------------------------------------------------ the event's fields

TEST_F(EventoFormativoGUITest, ANewEventShowsItsNameAndNothingElse) {
    comando(ListaEventiFormativiGUI::AGGIUNGI_EVENTO);
    ASSERT_NE(evento(), nullptr);
    EXPECT_TRUE(editor->visibile());
    EXPECT_EQ(editor->casellaNome->testo(), "NUOVO_EVENTO");
    EXPECT_EQ(editor->elencoTipoEvento->selezionato(), -1);
    EXPECT_EQ(editor->elencoTipoQualifica->selezionato(), -1);
    EXPECT_EQ(editor->casellaDataRilascio->testo(), "");
    // The suitability box can be seen before a type is chosen, but without a caption, since the
    // caption depends on the event type.
    EXPECT_EQ(visibili(), "I");
    EXPECT_EQ(editor->casellaIdoneita->testo(), "");
    // The list stays empty until a qualification type is chosen, as that decides who is offered.
    EXPECT_EQ(editor->elencoPartecipante->numeroVoci(), 0);
    EXPECT_EQ(editor->griglia->numeroRighe(), 0);
    EXPECT_EQ(editor->intestazione->testo(), traduci("SCHEDA_EVENTO_VAL"));
    // The position in this list is the stored event type: 0 training, 1 renewal, 2 medical
    // examination. The helpers and tables of these tests use the same numbers.
    EXPECT_EQ(voci(editor->elencoTipoEvento), (Testi{"Formazione", "Rinnovo", "Visita medica"}));
    EXPECT_EQ(voci(editor->elencoLivello), (Testi{"1", "2", "3"}));
    // The control type is stored as its position, so this item is type 3. The level is stored as
    // its position plus 1.
    EXPECT_EQ(editor->elencoTipoControllo->testoVoce(3), traduci("TIPO_CONTR_ULTRA"));
    EXPECT_EQ(voci(editor->elencoNorma), (Testi{"287-1:2004", "287-1:2011", "9606-1:2013"}));
    EXPECT_EQ(voci(editor->elencoForma), (Testi{"P", "T"}));
}

TEST_F(EventoFormativoGUITest, WhatEachEventAndQualificationKindShows) {
    // `visibili` uses the letters of visibili() above. `chiave` is null for renewals, where the
    // suitability box is hidden and has no caption to check.
    const struct {
        int tipo, qualifica;
        const char* visibili;
        const char* chiave;
    } casi[] = {
        {0, 1, "I", "IDONEO_QUALIF_CON_DATA_SCAD_IL"},  {0, 2, "ICL", "IDONEO_QUALIF_CON_DATA_SCAD_IL"},
        {0, 3, "IDNSd", "IDONEO_QUALIF_CON_DATA_SCAD_IL"}, {0, 4, "I", "IDONEO_QUALIF_CON_DATA_SCAD_IL"},
        {0, 5, "IA", "IDONEO_QUALIF_CON_DATA_SCAD_IL"}, {1, 3, "R", nullptr},
        {1, 2, "R", nullptr},                           {2, 3, "I", "IDONEO_CONTR_MEDICO_CON_DATA_SCAD_IL"},
        {2, -1, "I", "IDONEO_CONTR_MEDICO_CON_DATA_SCAD_IL"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.tipo) + "/" + std::to_string(c.qualifica));
        // Shown when opened from the register, and after changes in the editor.
        const std::string id = eventoSalvato(c.tipo, "Evento", "03/02/2025", c.qualifica);
        // The event open from the previous round is still saved, so moving to this one raises no
        // question.
        apriEvento(id);
        EXPECT_EQ(visibili(), c.visibili);
        if (c.chiave) {
            EXPECT_EQ(editor->casellaIdoneita->testo(), traduci(c.chiave));
        }
        // Compares the decision function with the real widget, so the two cannot drift apart
        // unnoticed.
        EXPECT_EQ(decisioniEventiFormativi::visibilita(c.tipo, c.qualifica).casellaIdoneita,
                  editor->casellaIdoneita->visibile());
    }

    // Switching an open event from renewal to training shows the check box
    // again with the training text; to NDT shows control type and level.
    const std::string id = eventoSalvato(1, "Rinnovo", "03/02/2025", 2);
    apriEvento(id);
    EXPECT_EQ(visibili(), "R");
    // The qualification type 2 outlives the change of event type, which is why control type and
    // level appear without being chosen again.
    tipoEvento(0);
    EXPECT_EQ(visibili(), "ICL");
    EXPECT_EQ(editor->casellaIdoneita->testo(), traduci("IDONEO_QUALIF_CON_DATA_SCAD_IL"));
    tipoQualifica(5);
    EXPECT_EQ(visibili(), "IA");
    // A medical examination hides the other-name box, although type 5 is still chosen.
    tipoEvento(2);
    EXPECT_EQ(visibili(), "I");
    EXPECT_EQ(editor->casellaIdoneita->testo(), traduci("IDONEO_CONTR_MEDICO_CON_DATA_SCAD_IL"));
}

TEST_F(EventoFormativoGUITest, FieldsGoIntoTheEventAndEveryChangeMarksItUnsaved) {
    const std::string id = eventoSalvato(0, "Corso", "03/02/2025", 2);
    apriEvento(id);
    EXPECT_TRUE(evento()->salvato);

    // An unchanged name, issuer or event type changes nothing.
    scrivi(editor->casellaNome, "Corso");
    scrivi(editor->casellaEnte, "");
    // Entering and leaving the list without a choice runs the same commit as a real change. It has
    // to notice that the type is the same and leave the event marked as saved.
    ui::prova::simulaFuoco(editor->elencoTipoEvento);
    lasciaFuoco();
    EXPECT_TRUE(evento()->salvato);
    EXPECT_EQ(evento()->getTipo(), 0);

    // Each field, alone, marks the event unsaved.
    struct Passo {
        // `fai` acts on the widget, and `memorizzato` is asked afterwards whether the event took
        // the value. Both read evento() when called, not when the table is built.
        const char* cosa;
        std::function<void()> fai;
        std::function<bool()> memorizzato;
    };
    // The order matters: the other name can be typed only while type 5 is shown, control type and
    // level only with type 2. That is why the qualification type is changed twice.
    const Passo passi[] = {
        {"name", [&] { scrivi(editor->casellaNome, "Corso UT"); }, [&] { return evento()->getNome() == "Corso UT"; }},
        {"issuer", [&] { scrivi(editor->casellaEnte, "IIS"); }, [&] { return evento()->getEnte() == "IIS"; }},
        {"qualification type", [&] { tipoQualifica(5); }, [&] { return evento()->tipoQualifica == 5; }},
        {"other name",
         [&] { scrivi(editor->casellaAltraQualifica, "Patente gru"); },
         [&] { return evento()->nomeAltraQualifica == "Patente gru"; }},
        {"qualification type again", [&] { tipoQualifica(2); }, [&] { return evento()->tipoQualifica == 2; }},
        {"control type", [&] { scegli(editor->elencoTipoControllo, traduci("TIPO_CONTR_ULTRA")); },
         [&] { return evento()->tipoControllo == 3; }},
        {"level", [&] { scegli(editor->elencoLivello, "2"); }, [&] { return evento()->livello == 2; }},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.cosa);
        // Set back before each step, or the first change would leave the flag false and the later
        // steps would pass without doing anything.
        evento()->salvato = true;
        p.fai();
        EXPECT_TRUE(p.memorizzato());
        EXPECT_FALSE(evento()->salvato);
    }
    // Control type 3 is item 3, but level 2 is item 1, because the levels start at 1.
    EXPECT_EQ(editor->elencoTipoControllo->selezionato(), 3);
    EXPECT_EQ(editor->elencoLivello->selezionato(), 1);
    EXPECT_TRUE(mostrati().empty());

    // The other name is kept only for another qualification.
    tipoQualifica(5);
    scrivi(editor->casellaAltraQualifica, "Patente gru");
    tipoQualifica(4);
    // Moving to type 4 empties and hides the box, while the event itself still holds the text
    // typed under type 5.
    EXPECT_EQ(evento()->nomeAltraQualifica, "Patente gru");
    EXPECT_FALSE(editor->casellaAltraQualifica->visibile());
    EXPECT_EQ(editor->casellaAltraQualifica->testo(), "");
}

TEST_F(EventoFormativoGUITest, IssueDate) {
    const std::string id = eventoSalvato(0, "Corso", "03/02/2025");
    apriEvento(id);
    EXPECT_EQ(editor->casellaDataRilascio->testo(), "03/02/2025");

    // A valid date is stored and shown two-digit.
    scrivi(editor->casellaDataRilascio, "7/3/2025");
    // The typed "7/3/2025" is read as day, then month, and comes back padded to two digits in both
    // the event and the box.
    EXPECT_EQ(dataInStringa(evento()->getDataRilascio()), "07/03/2025");
    EXPECT_EQ(editor->casellaDataRilascio->testo(), "07/03/2025");
    EXPECT_FALSE(evento()->salvato);

    // An impossible one: the error, the event keeps its date, the box shows it.
    // A day the calendar lacks, written as a date, is named as such.
    const std::string inesistente = errore("GIORNO_INESISTENTE") + "\n";
    // The first two are written as dates but have month 13 and day 32, so the message names the
    // day and repeats the text after a line break. The other two are not in the form of a date and
    // get the general message alone.
    const std::pair<const char*, std::string> rifiutate[] = {{"07/13/2025", inesistente + "07/13/2025"},
                                                             {"32/01/2025", inesistente + "32/01/2025"},
                                                             {"7-3-2025", errore("DATA_NON_ACCETTABILE")},
                                                             {"ieri", errore("DATA_NON_ACCETTABILE")}};
    for (const auto& [testo, detto] : rifiutate) {
        SCOPED_TRACE(testo);
        scrivi(editor->casellaDataRilascio, testo);
        EXPECT_EQ(mostrati(), Testi{detto});
        // A refused text must not stay in the box, or it would show a date the event does not
        // have. Both go back to the last one accepted, also after several refusals in a row.
        EXPECT_EQ(dataInStringa(evento()->getDataRilascio()), "07/03/2025");
        EXPECT_EQ(editor->casellaDataRilascio->testo(), "07/03/2025");
    }

    // Empty clears it without a message.
    scrivi(editor->casellaDataRilascio, "");
    // -1 is the value for no date, so an empty box is a valid entry and not an error.
    EXPECT_EQ(evento()->getDataRilascio(), -1);
    EXPECT_TRUE(mostrati().empty());
}

// ------------------------------------------------------------ leaving an event

TEST_F(EventoFormativoGUITest, LeavingAnUnsavedEventAsks) {
    const std::string primo = eventoSalvato(0, "Corso TIG", "03/02/2025", 4);
    const std::string secondo = eventoSalvato(0, "Corso MAG", "04/02/2025", 4);
    apriEvento(primo);
    scrivi(editor->casellaEnte, "IIS");
    aggiungi("Verdi Ada", "01/01/2027");
    // The qualification reaches the employee as soon as the participant is added, before the event
    // is saved. This is what No has to take back further down.
    ASSERT_EQ(verdi->qualifiche.size(), 1u);
    // Brings `letti` up to date, so that the count of dialogs below starts from here.
    mostrati();

    // Cancel: nothing changes, though the tree shows the other item.
    dialoghi->risposte = {ui::Risposta::Annulla};
    scegliNelAlbero(numeroDi(secondo));
    // Exactly one new dialog. This has to be an ASSERT, because the next line takes the last
    // element.
    ASSERT_EQ(dialoghi->domande.size(), letti + 1);
    // A copy, not a reference: later dialogs are added to the same vector and could move its
    // elements. The text is needed again in the Yes step.
    const ui::prova::DomandaRegistrata domanda = dialoghi->domande.back();
    EXPECT_EQ(domanda.titolo, traduci("EF_SALV_AN_SERR"));
    EXPECT_EQ(domanda.testo, "L'evento formativo 'Corso TIG' non \xe8 stato salvato.\n Senza salvare, le modifiche "
                             "andranno perse.\n Salvarlo ora?");
    EXPECT_EQ(domanda.pulsanti, ui::Pulsanti::SiNoAnnulla);
    EXPECT_EQ(domanda.icona, ui::Icona::Domanda);
    mostrati();
    EXPECT_EQ(evento()->getId(), primo);
    EXPECT_TRUE(editor->visibile());
    // After Cancel the tree and the editor disagree: the tree is on the second event, the editor
    // still on the first. The next click on the first event is therefore a real change of
    // selection and asks again.
    EXPECT_EQ(lista->getAlbero()->valore(lista->getAlbero()->selezionato()), numeroDi(secondo));
    EXPECT_EQ(verdi->qualifiche.size(), 1u);

    // No: everything the event did is taken back, in memory and on disk.
    dialoghi->risposte = {ui::Risposta::No};
    scegliNelAlbero(numeroDi(primo));
    EXPECT_EQ(evento()->getId(), primo);
    // The event is shown again as it was last saved: the issuer typed before is gone, and so is
    // the participant with the qualification.
    EXPECT_EQ(evento()->getEnte(), "");
    EXPECT_TRUE(verdi->qualifiche.empty());
    EXPECT_TRUE(righe().empty());
    mostrati();

    // Yes: saved (with its confirmation) before the other opens.
    aggiungi("Verdi Ada", "01/01/2027");
    dialoghi->risposte = {ui::Risposta::Si};
    scegliNelAlbero(numeroDi(secondo));
    // The order shows that the save happened after the answer: first the question, then the
    // confirmation.
    EXPECT_EQ(mostrati(), (Testi{traduci("EF_SALV_AN_SERR") + ": " + domanda.testo,
                                 traduci("OK") + ": " + traduci("EF_SALV_CORETTAMENTE")}));
    EXPECT_EQ(evento()->getId(), secondo);
    ASSERT_EQ(verdi->qualifiche.size(), 1u);
    // The qualification carries the Id of the event that gave it, which is how the two are linked.
    EXPECT_EQ(verdi->qualifiche[0].idEvento, primo);
    // Saving the event also writes the employees' file. Looking for the Id there checks the disk
    // and not just the memory.
    EXPECT_NE(prova::leggiFile(archivio() + "Dipendenti.xml").find(primo), std::string::npos);

    // A saved event leaves without a question.
    scegliNelAlbero(numeroDi(primo));
    EXPECT_TRUE(mostrati().empty());
    EXPECT_EQ(evento()->getId(), primo);
}

TEST_F(EventoFormativoGUITest, NoForANewEventDropsItAndOnlyWhatItAdded) {
    // An old record with an empty event Id is not the new event's.
    Qualifica vecchia;
    // This record has an empty event Id. Undoing the new event by comparing Ids alone could match
    // it and delete a qualification the event never gave.
    vecchia.daCodice("Q AUDIT", false);
    verdi->qualifiche.push_back(vecchia);
    const std::string altro = eventoSalvato(0, "Altro", "04/02/2025");

    nuovoEvento(0, 4);
    aggiungi("Verdi Ada", "01/01/2027");
    aggiungi("Rossi Mario", "01/01/2027");
    // Verdi now has two qualifications, but the event lists just the two participants added to it,
    // so the old record is not taken for one of its own.
    EXPECT_EQ(righe().size(), 2u);
    EXPECT_EQ(verdi->qualifiche.size(), 2u);
    dialoghi->risposte = {ui::Risposta::No};
    scegliNelAlbero(numeroDi(altro));

    EXPECT_EQ(evento()->getId(), altro);
    // The old record is the one that must be left, as its empty Id and its designation confirm.
    ASSERT_EQ(verdi->qualifiche.size(), 1u);
    EXPECT_EQ(verdi->qualifiche[0].idEvento, "");
    EXPECT_EQ(verdi->qualifiche[0].codice(false), "Q AUDIT");
    EXPECT_TRUE(rossi->qualifiche.empty());
    // Tree nodes count from 1. The dropped event must not leave its node behind.
    for (int n = 1; n <= lista->getAlbero()->numeroNodi(); ++n)
        EXPECT_NE(lista->getAlbero()->testoNodo(n), "NUOVO_EVENTO");
}

TEST_F(EventoFormativoGUITest, AFailedSaveKeepsTheEventUnsavedAndShowsTheError) {
    const std::string primo = eventoSalvato(0, "Corso", "03/02/2025", 4);
    const std::string secondo = eventoSalvato(0, "Altro", "04/02/2025", 4);
    apriEvento(primo);
    aggiungi("Verdi Ada", "01/01/2027");
    mostrati();
    // The employee file cannot be written.
    const std::string dipendenti = archivio() + "Dipendenti.xml";
    // A directory now stands where the file was, so opening it for writing fails. Taking away
    // write permission would not do, as root can write all the same.
    ASSERT_EQ(unlink(dipendenti.c_str()), 0);
    ASSERT_EQ(mkdir(dipendenti.c_str(), 0755), 0);

    // Yes to the question, a failed save: as Cancel.
    dialoghi->risposte = {ui::Risposta::Si};
    scegliNelAlbero(numeroDi(secondo));
    const Testi visti = mostrati();
    ASSERT_EQ(visti.size(), 2u);
    // find() returning 0 means the message begins with the error. What follows has to contain the
    // path, so the user can tell which file failed.
    EXPECT_EQ(visti[1].find(errore("EF_SALVATAGGIO_FALLITO")), 0u) << visti[1];
    EXPECT_NE(visti[1].find(dipendenti), std::string::npos);
    EXPECT_EQ(evento()->getId(), primo);
    EXPECT_FALSE(evento()->salvato);
    EXPECT_TRUE(editor->visibile());
    // The participant stays in the grid, so the work is not lost and the save can be tried again.
    EXPECT_EQ(righe().size(), 1u);

    // The toolbar's Save: the same.
    comando(ListaEventiFormativiGUI::SALVA_EVENTO);
    // Save from the toolbar asks nothing, so there is one message here against two above.
    ASSERT_EQ(mostrati().size(), 1u);
    EXPECT_EQ(evento()->getId(), primo);
    EXPECT_FALSE(evento()->salvato);
    EXPECT_TRUE(editor->visibile());

    // Once the file can be written, the event saves and leaves.
    rmdir(dipendenti.c_str());
    // With the directory removed the path is free again, and the same event saves without having
    // been entered anew.
    comando(ListaEventiFormativiGUI::SALVA_EVENTO);
    EXPECT_EQ(mostrati(), Testi{traduci("OK") + ": " + traduci("EF_SALV_CORETTAMENTE")});
    // A successful Save from the toolbar also closes the event, unlike salva() called on the event
    // itself.
    EXPECT_EQ(evento(), nullptr);
    EXPECT_NE(prova::leggiFile(dipendenti).find(primo), std::string::npos);
}

// ------------------------------------------------------------ layout

TEST_F(EventoFormativoGUITest, RowsByTheRowPlacerAndTheGridColumns) {
    // The positions do not depend on what is shown: the table also lists widgets this kind hides,
    // such as level, control type and renewal.
    nuovoEvento(0, 3);
    struct Posto {
        const char* cosa;
        ui::Widget* w;
        int x, y, larghezza;
    };
    // Rows are 25 apart: 20 for the widget and 5 of gap. Columns follow the same gap: 5 + 100 + 5
    // gives 110, then 110 + 200 + 5 gives 315 and 315 + 100 + 5 gives 420. Suitability and renewal
    // have the same place on purpose, as one is shown where the other is hidden.
    const Posto posti[] = {
        {"header", editor->intestazione, 5, 5, 400},
        {"name label", editor->etichettaNome, 5, 30, 100},
        {"name", editor->casellaNome, 110, 30, 510},
        {"event type", editor->elencoTipoEvento, 110, 55, 510},
        {"issuer", editor->casellaEnte, 110, 80, 200},
        {"issue date", editor->casellaDataRilascio, 110, 105, 200},
        {"qualification type", editor->elencoTipoQualifica, 110, 130, 200},
        {"other name label", editor->etichettaAltraQualifica, 315, 130, 100},
        {"other name", editor->casellaAltraQualifica, 420, 130, 200},
        {"level", editor->elencoLivello, 110, 155, 200},
        {"control type", editor->elencoTipoControllo, 420, 155, 200},
        {"thickness hint", editor->suggerimentoSpessore, 450, 200, 45},
        {"diameter hint", editor->suggerimentoDiametro, 500, 200, 45},
        {"designation label", editor->etichettaDesignazione, 5, 220, 90},
        {"standard", editor->elencoNorma, 100, 220, 65},
        {"process", editor->elencoProcesso, 170, 220, 50},
        {"group", editor->elencoGruppo, 335, 220, 50},
        {"thickness", editor->casellaSpessore, 445, 220, 45},
        {"diameter", editor->casellaDiametro, 495, 220, 45},
        {"detail", editor->elencoDettaglio, 600, 220, 50},
        {"participant", editor->elencoPartecipante, 5, 245, 160},
        {"suitability", editor->casellaIdoneita, 170, 245, 350},
        {"renewal", editor->elencoRinnovo, 170, 245, 350},
        {"expiry", editor->casellaScadenza, 525, 245, 100},
        {"add", editor->pulsanteAggiungi, 630, 245, 20},
        {"grid", editor->griglia, 5, 270, 645},
        {"delete hint", editor->suggerimentoCancella, 5, 505, 400},
    };
    for (const Posto& p : posti) {
        const ui::Rettangolo r = p.w->rettangolo();
        EXPECT_EQ((std::vector<int>{r.x, r.y, r.larghezza}), (std::vector<int>{p.x, p.y, p.larghezza})) << p.cosa;
    }
    // 270 + 230 + 5 gives 505, where the delete hint begins. Changing the height moves the hint.
    EXPECT_EQ(editor->griglia->rettangolo().altezza, 230);
    // The three columns, 160 + 360 + 125, fill the grid's 645 exactly.
    EXPECT_EQ(editor->griglia->larghezzaColonna(0), 160);
    EXPECT_EQ(editor->griglia->larghezzaColonna(1), 360);
    EXPECT_EQ(editor->griglia->larghezzaColonna(2), 125);
    EXPECT_EQ(editor->griglia->titoloColonna(0), traduci("Partecipante"));
    EXPECT_EQ(editor->griglia->titoloColonna(1), traduci("Qualificazione"));
    EXPECT_EQ(editor->griglia->titoloColonna(2), traduci("DataScad"));
    // The inner panel covers the editor.
    EXPECT_EQ(editor->pannello->rettangolo().larghezza, editor->rettangoloClient().larghezza);
}

// ------------------------------------------------------------ participants

TEST_F(EventoFormativoGUITest, ParticipantsOfferedPerQualificationKind) {
    // Types 1 to 3 offer the people the chart has under coordinator, inspector and welder, in the
    // order each function lists them. Types 4 and 5 offer all employees in the order they were
    // created, so Bianchi, who has no function, appears there alone.
    nuovoEvento(0);
    const struct {
        int tipo;
        Testi attesi;
    } casi[] = {
        {1, {"Rossi Mario"}},
        {2, {"Verdi Ada", "Rossi Mario"}},
        {3, {"Neri Ugo", "Rossi Mario"}},
        {4, {"Rossi Mario", "Verdi Ada", "Neri Ugo", "Bianchi Eva"}},
        {5, {"Rossi Mario", "Verdi Ada", "Neri Ugo", "Bianchi Eva"}},
    };
    for (const auto& c : casi) {
        tipoQualifica(c.tipo);
        EXPECT_EQ(voci(editor->elencoPartecipante), c.attesi) << c.tipo;
    }
    // Whatever the event's kind.
    tipoEvento(2);
    // Type 5 is still chosen, so changing the event to a medical examination leaves the full list
    // in place.
    EXPECT_EQ(voci(editor->elencoPartecipante), casi[4].attesi);
}

TEST_F(EventoFormativoGUITest, TrainingAdditionsOfEachKind) {
    nuovoEvento(0, 1);
    aggiungi("Rossi Mario", "01/01/2027");
    // A participant chosen is no longer chosen after the refill.
    EXPECT_EQ(editor->elencoPartecipante->selezionato(), -1);
    // A clear suitability box: a participant without qualification.
    aggiungi("Rossi Mario", "01/01/2027", false);
    // A ticked box with no expiry: the same.
    aggiungi("Rossi Mario", "", true);
    // The same person may appear more than once. The rows without a qualification have the last
    // two cells empty, even where an expiry was typed, as in the second addition.
    EXPECT_EQ(righe(), (std::vector<Testi>{{"Rossi Mario", "Q COOR", "01/01/2027"},
                                           {"Rossi Mario", "", ""},
                                           {"Rossi Mario", "", ""}}));
    EXPECT_FALSE(evento()->salvato);

    tipoQualifica(2);
    // Control type and level are needed, also for a participant without qualification.
    aggiungi("Verdi Ada", "02/02/2027");
    // An incomplete qualification is refused before anything is written, so the employee has none
    // afterwards.
    EXPECT_EQ(mostrati(), Testi{errore("QUALIFICA_RILASC_ERRATTA")});
    EXPECT_EQ(verdi->qualifiche.size(), 0u);
    scegli(editor->elencoTipoControllo, traduci("TIPO_CONTR_ULTRA"));
    scegli(editor->elencoLivello, "2");
    aggiungi("Verdi Ada", "02/02/2027");
    // The designation is built from the two choices: UT from the control type, 2 from the level.
    EXPECT_EQ(righe().back(), (Testi{"Verdi Ada", "UNI EN ISO 9712 UT 2", "02/02/2027"}));
    ASSERT_EQ(verdi->qualifiche.size(), 1u);
    EXPECT_EQ(verdi->qualifiche[0].tipoControllo, 3);
    EXPECT_EQ(verdi->qualifiche[0].livello, 2);

    tipoQualifica(4);
    aggiungi("Bianchi Eva", "03/03/2027");
    EXPECT_EQ(righe().back(), (Testi{"Bianchi Eva", "Q AUDIT", "03/03/2027"}));

    tipoQualifica(5);
    // The designation is "Q " plus this name, so "AUDIT" would read exactly like the record of
    // type 4, and "COOR gru" would begin like a coordinator's. The empty name is refused as well.
    for (const char* nome : {"", "Patente_gru", "COOR gru", "AUDIT", "CONTR VISIVO"}) {
        scrivi(editor->casellaAltraQualifica, nome);
        aggiungi("Neri Ugo", "04/04/2027");
        EXPECT_EQ(mostrati(), Testi{errore("QUALIFICA_RILASC_ERRATTA")}) << nome;
    }
    EXPECT_TRUE(neri->qualifiche.empty());
    scrivi(editor->casellaAltraQualifica, "Patente gru");
    aggiungi("Neri Ugo", "04/04/2027");
    EXPECT_EQ(righe().back(), (Testi{"Neri Ugo", "Q Patente gru", "04/04/2027"}));
    ASSERT_EQ(neri->qualifiche.size(), 1u);
    EXPECT_EQ(neri->qualifiche[0].nomeAltraQualifica, "Patente gru");

    // The expiry must be a date, or empty: a day the calendar lacks is
    // named as such.
    aggiungi("Neri Ugo", "31/31/2027");
    // 31/31/2027 has the form of a date but month 31, so the message is the one that names the
    // day, as for the issue date.
    EXPECT_EQ(mostrati(), Testi{errore("GIORNO_INESISTENTE") + "\n31/31/2027"});
    EXPECT_EQ(neri->qualifiche.size(), 1u);
    // The participant must be chosen again after an error.
    EXPECT_EQ(editor->elencoPartecipante->selezionato(), -1);
    EXPECT_TRUE(mostrati().empty());
}

TEST_F(EventoFormativoGUITest, WelderDesignation) {
    nuovoEvento(0, 3);
    // The groups follow the standard; a plate has no diameter.
    scegli(editor->elencoNorma, "9606-1:2013");
    // Six groups here against sixteen for 287-1:2011. The list is refilled at each change of
    // standard, so a position in it means nothing without the standard.
    EXPECT_EQ(voci(editor->elencoGruppo), (Testi{"FM1", "FM2", "FM3", "FM4", "FM5", "FM6"}));
    scegli(editor->elencoNorma, "287-1:2011");
    EXPECT_EQ(editor->elencoGruppo->numeroVoci(), 16);
    EXPECT_EQ(editor->elencoGruppo->testoVoce(0), "1.1");
    scegli(editor->elencoForma, "T");
    EXPECT_TRUE(editor->casellaDiametro->abilitato());
    EXPECT_TRUE(editor->suggerimentoDiametro->visibile());
    // Choosing the shape also moves the focus on to the joint type, ready for the next choice.
    EXPECT_TRUE(editor->elencoTipoGiunto->haFuoco());
    // The diameter is typed while the shape is "T" and then the shape changes to "P". The box has
    // to be emptied as well as disabled, or the old D60 could end up in a plate's designation.
    ui::prova::simulaTesto(editor->casellaDiametro, "D60");
    scegli(editor->elencoForma, "P");
    EXPECT_FALSE(editor->casellaDiametro->abilitato());
    EXPECT_EQ(editor->casellaDiametro->testo(), "");
    EXPECT_FALSE(editor->suggerimentoDiametro->visibile());

    designazione("9606-1:2013", "P", "t2,5");
    aggiungi("Neri Ugo", "05/05/2027");
    EXPECT_EQ(mostrati(), Testi{});
    // The comma typed in "t2,5" is read as a decimal separator and written as a point. The two
    // spaces before PB are the place of the missing diameter.
    EXPECT_EQ(righe().back(), (Testi{"Neri Ugo", "EN 9606-1:2013 135 P FW FM1 S t2.5  PB ml", "05/05/2027"}));
    ASSERT_EQ(neri->qualifiche.size(), 1u);
    EXPECT_FLOAT_EQ(neri->qualifiche[0].parametri.spessore1[ParametriSaldatura::MIN], 2.5f);
    // The refill kept the row but the group.
    EXPECT_EQ(editor->elencoNorma->testo(), "9606-1:2013");
    // The box keeps the text as typed, while the record has the rewritten form.
    EXPECT_EQ(editor->casellaSpessore->testo(), "t2,5");
    // After an addition the group has to be chosen again, which is why the loop below fills in the
    // whole row each time.
    EXPECT_EQ(editor->elencoGruppo->selezionato(), -1);

    // Letters may be large or small. "T2.5" with "d60" passes, and so does "5" with "6", both
    // bare. A bare "10" without a diameter is refused, as is "t10" with a bare "60", where the
    // message blames the diameter. An empty thickness gets the general message, not the one for a
    // wrong thickness.
    const struct {
        std::string forma, spessore, diametro, atteso;
    } casi[] = {
        // The grid shows the record's own designation.
        {"T", "T2.5", "d60", "EN 287-1:2011 135 T FW 1.2 S t2.5 D60 PB ml"},
        {"T", "5", "6", "EN 287-1:2011 135 T FW 1.2 S t5 D6 PB ml"},
        {"T", "t10", "", "EN 287-1:2011 135 T FW 1.2 S t10  PB ml"},
        {"T", "t", "", "Errore: " + traduci("SPESS_INSER_ERRATTO")},
        {"T", "10", "", "Errore: " + traduci("SPESS_INSER_ERRATTO")},
        {"T", "t10", "60", "Errore: " + traduci("DIAM_INSER_ERRATTO")},
        {"T", "t10", "x", "Errore: " + traduci("DIAM_INSER_ERRATTO")},
        {"T", "", "", "Errore: " + traduci("QUALIFICA_RILASC_ERRATTA")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.spessore + " " + c.diametro);
        // Counted anew in each round, because the accepted cases before it have added records to
        // the same employee.
        const std::size_t prima = neri->qualifiche.size();
        designazione("287-1:2011", c.forma, c.spessore, c.diametro);
        aggiungi("Neri Ugo", "06/06/2027");
        // rfind with position 0 looks at the start of the text only. An expected text beginning
        // with "Errore" is a refusal, and the others are the designation wanted in the last row.
        if (c.atteso.rfind("Errore", 0) == 0) {
            EXPECT_EQ(mostrati(), Testi{c.atteso});
            EXPECT_EQ(neri->qualifiche.size(), prima);
        } else {
            EXPECT_TRUE(mostrati().empty());
            EXPECT_EQ(righe().back()[1], c.atteso);
        }
    }

    // The standard chosen after the group clears it.
    designazione("287-1:2011", "T", "t10");
    // Both are 287-1 standards, yet the group is cleared all the same. The addition then fails for
    // the missing group, though the rest of the row is filled in.
    scegli(editor->elencoNorma, "287-1:2004");
    aggiungi("Neri Ugo", "06/06/2027");
    EXPECT_EQ(mostrati(), Testi{errore("QUALIFICA_RILASC_ERRATTA")});

    // Without the suitability box the designation is kept, the expiry not.
    designazione("9606-1:2013", "P", "t8");
    aggiungi("Rossi Mario", "06/06/2027", false);
    EXPECT_EQ(righe().back(), (Testi{"Rossi Mario", "", ""}));
}

TEST_F(EventoFormativoGUITest, RenewalAndMedicalAdditions) {
    Qualifica saldatore;
    // daCodice fills the record from its designation, so the test needs no event to give Rossi his
    // qualifications.
    saldatore.daCodice("EN 9606-1:2013 135 P FW FM1 S t10  PB ml", false);
    Qualifica controllore;
    controllore.daCodice("UNI EN ISO 9712 UT 2", false);
    Qualifica altra;
    altra.daCodice("EN 287-1:2004 141 T BW 1.1 nm t3 D60 PF ss nb", false);
    // The order matters: the checks below use index 2 for the record that is renewed.
    rossi->qualifiche = {saldatore, controllore, altra};

    nuovoEvento(1, 3);
    EXPECT_TRUE(editor->elencoRinnovo->visibile());
    EXPECT_FALSE(editor->casellaIdoneita->visibile());
    scegli(editor->elencoPartecipante, "Rossi Mario");
    // Choosing the person fills this list with his welder qualifications, as type 3 is chosen. The
    // UT record is left out, and the rest keep the employee's order.
    EXPECT_EQ(voci(editor->elencoRinnovo), (Testi{"EN 9606-1:2013 135 P FW FM1 S t10  PB ml",
                                                  "EN 287-1:2004 141 T BW 1.1 nm t3 D60 PF ss nb"}));
    // An empty expiry, no qualification to renew: errors, nothing written.
    ui::prova::simulaTesto(editor->casellaScadenza, "");
    ui::prova::simulaClic(editor->pulsanteAggiungi);
    // Both the expiry and the qualification to renew are missing, and the expiry is the one
    // reported, so it is checked first.
    EXPECT_EQ(mostrati(), Testi{errore("DATA_SCAD_NON_ACCETTABILE")});
    // The participant has to be picked again after each error, and that also refills the renewal
    // list.
    scegli(editor->elencoPartecipante, "Rossi Mario");
    ui::prova::simulaTesto(editor->casellaScadenza, "01/01/2030");
    ui::prova::simulaClic(editor->pulsanteAggiungi);
    EXPECT_EQ(mostrati(), Testi{errore("QUALIFICA_RILASC_ERRATTA")});
    EXPECT_TRUE(rossi->qualifiche[2].idRinnovi.empty());

    scegli(editor->elencoPartecipante, "Rossi Mario");
    scegli(editor->elencoRinnovo, "EN 287-1:2004 141 T BW 1.1 nm t3 D60 PF ss nb");
    // The button is clicked directly because aggiungi() picks the participant last, and that would
    // refill the renewal list and lose the choice. The expiry typed before the error is still in
    // its box.
    ui::prova::simulaClic(editor->pulsanteAggiungi);
    ui::elaboraEventi();
    EXPECT_TRUE(mostrati().empty());
    EXPECT_EQ(righe(), (std::vector<Testi>{{"Rossi Mario", "EN 287-1:2004 141 T BW 1.1 nm t3 D60 PF ss nb",
                                            "01/01/2030"}}));
    // A renewal adds its Id to the existing record and does not create a new qualification.
    EXPECT_EQ(rossi->qualifiche[2].idRinnovi.size(), 1u);
    EXPECT_EQ(editor->elencoRinnovo->selezionato(), -1);

    // Medical: an expiry is needed; the box decides whether it is recorded.
    dialoghi->risposte = {ui::Risposta::No};
    // The renewal event is still unsaved, so starting this one raises the question, answered by
    // the No set above.
    nuovoEvento(2);
    EXPECT_EQ(editor->elencoPartecipante->numeroVoci(), 0);
    ui::prova::simulaClic(editor->pulsanteAggiungi);  // nobody to choose: nothing
    EXPECT_TRUE(mostrati().empty());
    tipoQualifica(4);
    aggiungi("Verdi Ada", "");
    EXPECT_EQ(mostrati(), Testi{errore("DATA_SCAD_NON_ACCETTABILE")});
    aggiungi("Verdi Ada", "09/09/2026");
    aggiungi("Neri Ugo", "09/09/2026", false);
    // The qualification column stays empty for an examination. Neri has the box unticked, so he is
    // listed as a participant but his expiry is not taken.
    EXPECT_EQ(righe(), (std::vector<Testi>{{"Verdi Ada", "", "09/09/2026"}, {"Neri Ugo", "", ""}}));
    EXPECT_EQ(verdi->idVisitaOculistica.size(), 1u);
}

TEST_F(EventoFormativoGUITest, ANameNoLiveEmployeeBearsWritesNothing) {
    // Bianchi has left, but a welders' function still lists her.
    funzione(Funzione::SALDATORE, {bianchi});
    // The function is given Bianchi before he is removed, and the chart goes on listing him. The
    // test reads `bianchi` again below, so removal must not destroy the object.
    core->listaDipendenti->rimuoviDipendente(bianchi);
    nuovoEvento(0, 3);
    // People come function by function: Neri and Rossi from the first welders' function, then
    // Bianchi from the one added here.
    ASSERT_EQ(voci(editor->elencoPartecipante), (Testi{"Neri Ugo", "Rossi Mario", "Bianchi Eva"}));
    designazione("9606-1:2013", "P", "t10");
    aggiungi("Bianchi Eva", "01/01/2027");
    // The list offers names from the chart, but the addition looks for the name among the
    // employees still in the list, finds none and stops before writing.
    EXPECT_EQ(mostrati(), Testi{errore("PARTECIP_NON_IN_ELENCO")});
    EXPECT_TRUE(bianchi->qualifiche.empty());
    EXPECT_TRUE(righe().empty());
}

TEST_F(EventoFormativoGUITest, DeleteKeyRemovesTheParticipantAfterTheQuestion) {
    const std::string id = eventoSalvato(0, "Corso", "03/02/2025", 1);
    apriEvento(id);
    aggiungi("Rossi Mario", "01/01/2027");
    ASSERT_EQ(righe().size(), 1u);
    // salva() is called on the event and not through the toolbar, which would close it. The event
    // stays open and marked as saved, so the checks on the flag below mean something.
    ASSERT_TRUE(evento()->salva());
    core->gestoreMessaggi->svuota();
    mostrati();
    const std::string testo = "Eliminare il partecipante selezionato?\n L'operazione non pu\xf2 essere annullata.";

    // Other keys do nothing; No keeps the row.
    ui::prova::simulaSelezione(editor->griglia, 0);
    // The grid has the row selected, so it is the key alone that makes the difference here.
    ui::prova::simulaTasto(editor->griglia, 'V');
    EXPECT_TRUE(mostrati().empty());
    dialoghi->risposte = {ui::Risposta::No};
    // 46 is the key code of Delete.
    ui::prova::simulaTasto(editor->griglia, 46);
    EXPECT_EQ(mostrati(), Testi{traduci("Conferma eliminazione") + ": " + testo});
    EXPECT_EQ(dialoghi->domande.back().pulsanti, ui::Pulsanti::SiNo);
    EXPECT_EQ(righe().size(), 1u);
    EXPECT_TRUE(evento()->salvato);

    // No row chosen: asked, nothing removed, marked unsaved all the same.
    ui::prova::simulaFuoco(editor->griglia);
    // Done after the focus has moved, so the key arrives at a grid with the focus but without a
    // row.
    editor->griglia->selezionaRiga(-1);
    ui::prova::simulaTasto(editor->griglia, 46);
    EXPECT_EQ(righe().size(), 1u);
    EXPECT_FALSE(evento()->salvato);

    ui::prova::simulaSelezione(editor->griglia, 0);
    ui::prova::simulaTasto(editor->griglia, 46);
    EXPECT_TRUE(righe().empty());
    // Removing the row also takes back the qualification the event had given, not just the entry
    // in the grid.
    EXPECT_TRUE(rossi->qualifiche.empty());
    EXPECT_FALSE(evento()->salvato);
}

// ------------------------------------------------------------ other windows

// The employee card on the chart shows the qualifications a training event
// gives as soon as the event is saved, without another row being picked.
TEST_F(EventoFormativoGUITest, TheChartsEmployeeCardShowsTheQualificationOfAnEventJustSaved) {
    RegistrazioneSistemaGUI* registri = finestra->registrazioneSistemaGUI;
    registri->selezionaScheda(RegistrazioneSistemaGUI::ORGANIGRAMMA);
    OrganigrammaGUI* og = registri->organigrammaGUI;
    // The chart's window is refreshed first, so its tree shows the functions the fixture added.
    og->aggiorna();
    int nodo = 0;
    // Tree nodes count from 1 and the value 0 is the first node under the root, here the
    // coordinator's function. The loop ends at the first match.
    for (int n = 1; n <= og->albero->numeroNodi() && nodo == 0; ++n)
        if (og->albero->valore(n) == 0) nodo = n;
    ui::prova::simulaSelezione(og->albero, nodo);
    // Rossi is the one person in that function, so row 0 is his.
    ui::prova::simulaSelezione(og->listaDipendentiGUI->griglia, 0);
    ui::elaboraEventi();
    DipendenteGUI* scheda = og->nodoGUI->schedaDipendente;
    // Without these two checks the later row would prove little: the card has to be Rossi's and
    // its grid empty before the event exists.
    ASSERT_EQ(scheda->dipendente, rossi);
    ASSERT_EQ(scheda->grigliaValide->numeroRighe(), 0);

    registri->selezionaScheda(RegistrazioneSistemaGUI::EVENTI_FORMATIVI);
    nuovoEvento(0, 1);
    // The expiry is far ahead, so the qualification belongs in the grid of valid ones.
    aggiungi("Rossi Mario", "01/01/2040");
    comando(ListaEventiFormativiGUI::SALVA_EVENTO);
    ASSERT_EQ(rossi->qualifiche.size(), 1u);

    // Just the tab is changed: no refresh is called and no row is picked, so the new content has
    // to come from the save or from the change of tab.
    registri->selezionaScheda(RegistrazioneSistemaGUI::ORGANIGRAMMA);
    // `scheda` was taken before the event was made, so the card has to be the same object, still
    // on the same employee.
    EXPECT_EQ(scheda->dipendente, rossi);
    ASSERT_EQ(scheda->grigliaValide->numeroRighe(), 1);
    EXPECT_EQ(scheda->grigliaValide->cella(0, 0), "Q COOR");
    EXPECT_EQ(scheda->grigliaValide->cella(0, 1), "01/01/2040");
}
