// The training-event register window with real widgets: the tree of years
// and events and its numbers, opening and leaving events, the toolbar's
// commands and states, the layout, and the closing check's line.

#include "gui/personale/EventiFormativiGUIFixture.h"

#include "gui/commesse/CommessaGUI.h"
#include "gui/personale/decisioniEventiFormativi.h"
#include "jobs/Commessa.h"

#include <algorithm>

using prova::Testi;

namespace {

// Drives the training-event window through its tree and toolbar, then checks the widgets, the
// register behind them and what was shown to the user. The tests put saved events in the register,
// choose rows by number or send commands, and queue in dialoghi->risposte the answers that the
// coming questions will get. Such a queue must be filled before the command that asks. mostrati()
// hands over what was shown since its previous call, so some calls ignore the result and just
// clear it for the next check. The helpers here turn the tree into comparable text and read the
// delete button.
class ListaEventiFormativiGUITest : public prova::ConEventiFormativi {
protected:
    // The tree as "parent > text = number" lines, parents by their text.
    Testi albero() const {
        // Asked for again on each call, because the window replaces its tree object when it
        // rebuilds it and a kept pointer would go stale.
        ui::Albero* a = lista->getAlbero();
        Testi righe;
        // Nodes are numbered from 1, which leaves 0 free to mean "no parent": the root's line
        // therefore has no "parent > " part.
        for (int n = 1; n <= a->numeroNodi(); ++n) {
            const int g = a->genitoreDi(n);
            righe.push_back((g ? a->testoNodo(g) + " > " : std::string()) + a->testoNodo(n) + " = " +
                            std::to_string(a->valore(n)));
        }
        return righe;
    }
    bool eliminaAbilitato() const { return lista->getBarra()->pulsanteAbilitato(ListaEventiFormativiGUI::ELIMINA_EVENTO); }
    // A new event is listed under today's year, so the expected row has to be computed at run
    // time. The compact date starts with the four digits of the year.
    std::string annoCorrente() const { return dataCompatta(std::time(nullptr)).substr(0, 4); }
};

}  // namespace

TEST_F(ListaEventiFormativiGUITest, AnEmptyRegisterShowsTheRootAlone) {
    EXPECT_EQ(albero(), Testi{"Eventi formativi = -1"});
    EXPECT_FALSE(editor->visibile());
    EXPECT_FALSE(eliminaAbilitato());
    // Choosing the root with nothing open must be harmless: no event, no editor, delete still off.
    scegliNelAlbero(-1);
    EXPECT_EQ(evento(), nullptr);
    EXPECT_FALSE(editor->visibile());
    EXPECT_FALSE(eliminaAbilitato());
    ASSERT_EQ(lista->getBarra()->numeroPulsanti(), 4);
    // Delete is the fourth button and the one left disabled, as it needs an open event.
    for (int id : {0, 1, 2}) EXPECT_TRUE(lista->getBarra()->pulsanteAbilitato(id)) << id;
}

// Three kinds of row share one number: the root is -1, years go down from -2, events go up from 0
// without restarting at a new year. With three events in 2023, the first of 2024 is 3. The sign
// alone tells an event from the rest.
TEST_F(ListaEventiFormativiGUITest, YearsAndEventsNumberedAcrossYears) {
    const std::string a1 = eventoSalvato(0, "Corso TIG", "10/01/2023");
    eventoSalvato(1, "Rinnovi", "11/01/2023");
    eventoSalvato(2, "Visite", "12/01/2023");
    const std::string b1 = eventoSalvato(0, "Corso MAG", "10/01/2024");
    eventoSalvato(0, "Corso UT", "11/01/2024");

    EXPECT_EQ(albero(), (Testi{"Eventi formativi = -1", "Eventi formativi > Anno 2023 = -2",
                               "Anno 2023 > Corso TIG = 0", "Anno 2023 > Rinnovi = 1", "Anno 2023 > Visite = 2",
                               "Eventi formativi > Anno 2024 = -3", "Anno 2024 > Corso MAG = 3",
                               "Anno 2024 > Corso UT = 4"}));
    EXPECT_EQ(lista->nodiAnni.size(), 2u);
    EXPECT_EQ(lista->nodiEventi[1].size(), 2u);

    // Number 3 is the first event of the second year.
    scegliNelAlbero(3);
    ASSERT_NE(evento(), nullptr);
    EXPECT_EQ(evento()->getId(), b1);
    EXPECT_EQ(editor->casellaNome->testo(), "Corso MAG");
    EXPECT_TRUE(editor->visibile());
    EXPECT_TRUE(eliminaAbilitato());

    // The root or a year leaves the event.
    for (int numero : {-2, 0, -1, 0, -3}) {
        scegliNelAlbero(numero);
        EXPECT_EQ(evento() != nullptr, numero >= 0) << numero;
        EXPECT_EQ(editor->visibile(), numero >= 0) << numero;
        EXPECT_EQ(eliminaAbilitato(), numero >= 0) << numero;
    }
    scegliNelAlbero(0);
    EXPECT_EQ(evento()->getId(), a1);
    comando(ListaEventiFormativiGUI::HOME);
    EXPECT_EQ(evento(), nullptr);
    EXPECT_FALSE(editor->visibile());
    // None of the events was edited, so opening and leaving them asked nothing.
    EXPECT_TRUE(mostrati().empty());
}

TEST_F(ListaEventiFormativiGUITest, AddSaveAndTheTreeFollowingTheRegister) {
    eventoSalvato(0, "Corso TIG", "10/01/2023");
    comando(ListaEventiFormativiGUI::AGGIUNGI_EVENTO);
    ASSERT_NE(evento(), nullptr);
    EXPECT_TRUE(editor->visibile());
    EXPECT_TRUE(eliminaAbilitato());
    // Corso TIG holds number 0, so the unsaved event gets 1. It already has a row, under the
    // current year, before it is ever saved.
    EXPECT_EQ(albero().back(), "Anno " + annoCorrente() + " > NUOVO_EVENTO = 1");

    // Saved: the editor leaves it and the tree lists it under its year.
    scrivi(editor->casellaNome, "Visite 2023");
    // The release date decides the year: with 2023 typed in, the row moves from the current year
    // to 2023 on saving, and the current year's node goes away.
    scrivi(editor->casellaDataRilascio, "20/05/2023");
    tipoEvento(2);
    comando(ListaEventiFormativiGUI::SALVA_EVENTO);
    EXPECT_EQ(mostrati(), Testi{traduci("OK") + ": " + traduci("EF_SALV_CORETTAMENTE")});
    EXPECT_EQ(evento(), nullptr);
    EXPECT_FALSE(editor->visibile());
    EXPECT_FALSE(eliminaAbilitato());
    EXPECT_EQ(albero(), (Testi{"Eventi formativi = -1", "Eventi formativi > Anno 2023 = -2",
                               "Anno 2023 > Corso TIG = 0", "Anno 2023 > Visite 2023 = 1"}));

    // Its date moved to another year: listed under the new year.
    scegliNelAlbero(1);
    scrivi(editor->casellaDataRilascio, "03/03/2022");
    comando(ListaEventiFormativiGUI::SALVA_EVENTO);
    EXPECT_EQ(evento(), nullptr);
    // 2022 sorts before 2023, so the numbers shift: the moved event goes from 1 to 0 and Corso TIG
    // from 0 to 1. A row number is good only until the next rebuild.
    EXPECT_EQ(albero(), (Testi{"Eventi formativi = -1", "Eventi formativi > Anno 2022 = -2",
                               "Anno 2022 > Visite 2023 = 0", "Eventi formativi > Anno 2023 = -3",
                               "Anno 2023 > Corso TIG = 1"}));
    scegliNelAlbero(0);
    // The id begins with the year, so moving the event to 2022 also gave it a new id there. An id
    // kept from before such a save no longer finds the event.
    EXPECT_EQ(evento()->getId(), "2022_1");

    // Save without an event does nothing.
    comando(ListaEventiFormativiGUI::HOME);
    // Clears the messages left by the second save, so that the check below sees the last command
    // alone.
    mostrati();
    comando(ListaEventiFormativiGUI::SALVA_EVENTO);
    EXPECT_TRUE(mostrati().empty());
}

TEST_F(ListaEventiFormativiGUITest, ChoosingTheNeverEditedNewEventDropsIt) {
    eventoSalvato(0, "Corso TIG", "10/01/2023");
    comando(ListaEventiFormativiGUI::AGGIUNGI_EVENTO);
    const int righePrima = lista->getAlbero()->numeroNodi();
    int selezioni = 0;
    ui::Albero* vecchio = lista->getAlbero();
    // Replaces the tree's handler with one that counts and then calls the window's own, to show
    // that rebuilding the tree inside the handler doesn't set off a second selection.
    vecchio->onSelezione([&] {
        ++selezioni;
        lista->onSelezioneAlbero();
    });

    // Inside the tree's own handler the event is dropped and the tree rebuilt.
    scegliNelAlbero(1);
    EXPECT_EQ(selezioni, 1);
    EXPECT_TRUE(mostrati().empty());
    EXPECT_EQ(evento(), nullptr);
    EXPECT_FALSE(editor->visibile());
    EXPECT_FALSE(eliminaAbilitato());
    EXPECT_NE(lista->getAlbero(), vecchio);
    // The index keeps the emptied year until it is read again.
    EXPECT_EQ(lista->getAlbero()->numeroNodi(), righePrima - 1);
    EXPECT_EQ(registro().getNumeroEventi(1), 0);

    // The new tree works.
    scegliNelAlbero(0);
    ASSERT_NE(evento(), nullptr);
    EXPECT_EQ(evento()->getNome(), "Corso TIG");
}

TEST_F(ListaEventiFormativiGUITest, AnEditedNewEventAsksWhenItsRowIsChosen) {
    // Yes comes last because it alone writes to the register. The counts after the loop can then
    // show that Cancel and No left nothing behind.
    for (ui::Risposta risposta : {ui::Risposta::Annulla, ui::Risposta::No, ui::Risposta::Si}) {
        SCOPED_TRACE(static_cast<int>(risposta));
        comando(ListaEventiFormativiGUI::AGGIUNGI_EVENTO);
        scrivi(editor->casellaNome, "Corso nuovo");
        dialoghi->risposte = {risposta};
        // An event that was never saved has an empty id, which is how its row is found here.
        // numeroDi gives -1 when there is no such row.
        scegliNelAlbero(numeroDi(""));
        const Testi visti = mostrati();
        ASSERT_FALSE(visti.empty());
        // A position of 0 means the shown text starts with the question about leaving unsaved
        // work; other text may follow it.
        EXPECT_EQ(visti[0].find(traduci("EF_SALV_AN_SERR")), 0u);
        if (risposta == ui::Risposta::Annulla) {
            ASSERT_NE(evento(), nullptr);
            EXPECT_TRUE(editor->visibile());
            // Left without saving, for the next round.
            dialoghi->risposte = {ui::Risposta::No};
            comando(ListaEventiFormativiGUI::HOME);
            mostrati();
        } else {
            EXPECT_EQ(evento(), nullptr);
        }
        // Holds after all three answers: the unsaved row is gone, either dropped or, after Yes,
        // replaced by a row with a real id.
        EXPECT_EQ(numeroDi(""), -1);
    }
    // Only Yes wrote it.
    ASSERT_EQ(registro().getNumeroAnni(), 1);
    EXPECT_EQ(registro().getNumeroEventi(0), 1);
    EXPECT_EQ(registro().getNomeEvento(0, 0), "Corso nuovo");
}

// Adding first has to leave the open event. Cancel at that question stops the whole command: the
// edit stays in the editor and no new row appears.
TEST_F(ListaEventiFormativiGUITest, AddKeepsAnEventTheUserKeeps) {
    const std::string id = eventoSalvato(0, "Corso TIG", "10/01/2023");
    apriEvento(id);
    scrivi(editor->casellaEnte, "IIS");
    dialoghi->risposte = {ui::Risposta::Annulla};
    comando(ListaEventiFormativiGUI::AGGIUNGI_EVENTO);
    EXPECT_EQ(mostrati().size(), 1u);
    EXPECT_EQ(evento()->getId(), id);
    EXPECT_EQ(evento()->getEnte(), "IIS");
    EXPECT_TRUE(editor->visibile());
    EXPECT_EQ(numeroDi(""), -1);
}

TEST_F(ListaEventiFormativiGUITest, DeleteAsksThenRemovesTheEventAndWhatItGave) {
    const std::string id = eventoSalvato(0, "Corso TIG", "10/01/2023", 4);
    eventoSalvato(0, "Corso MAG", "11/01/2023");
    apriEvento(id);
    aggiungi("Verdi Ada", "01/01/2027");
    // Saved directly on the event, because the save command would also close it, and the next
    // steps need it still open.
    ASSERT_TRUE(evento()->salva());
    core->gestoreMessaggi->svuota();
    aggiungi("Neri Ugo", "01/01/2027");  // not saved
    mostrati();

    dialoghi->risposte = {ui::Risposta::No};
    comando(ListaEventiFormativiGUI::ELIMINA_EVENTO);
    // letti is how many questions had been read at the last mostrati(), so this asks for exactly
    // one new question. It must be checked before mostrati() is called again.
    ASSERT_EQ(dialoghi->domande.size(), letti + 1);
    const ui::prova::DomandaRegistrata domanda = dialoghi->domande.back();
    EXPECT_EQ(domanda.titolo, traduci("Conferma eliminazione"));
    // \xf2 is "ò" as a single Latin-1 byte, not UTF-8. The space after it also ends the escape,
    // since a hex digit there would be read as part of it.
    EXPECT_EQ(domanda.testo, "Eliminare l'evento formativo 'Corso TIG'?\n L'operazione non pu\xf2 essere annullata.");
    EXPECT_EQ(domanda.pulsanti, ui::Pulsanti::SiNo);
    EXPECT_EQ(domanda.icona, ui::Icona::Domanda);
    mostrati();
    EXPECT_EQ(evento()->getId(), id);
    EXPECT_EQ(albero().size(), 4u);

    dialoghi->risposte = {ui::Risposta::Si};
    comando(ListaEventiFormativiGUI::ELIMINA_EVENTO);
    EXPECT_EQ(evento(), nullptr);
    EXPECT_FALSE(editor->visibile());
    EXPECT_FALSE(eliminaAbilitato());
    EXPECT_EQ(albero(), (Testi{"Eventi formativi = -1", "Eventi formativi > Anno 2023 = -2",
                               "Anno 2023 > Corso MAG = 0"}));
    // The "<" of the closing tag makes this match the whole id: a bare 2023_1 would also be found
    // inside 2023_10.
    EXPECT_EQ(prova::leggiFile(archivio() + "2023/EventiFormativi.xml").find(id + "<"), std::string::npos);
    // Both must be empty: Verdi's qualification had been saved with the event, Neri's existed in
    // memory alone.
    EXPECT_TRUE(verdi->qualifiche.empty());
    EXPECT_TRUE(neri->qualifiche.empty());
    EXPECT_EQ(prova::leggiFile(archivio() + "Dipendenti.xml").find(id), std::string::npos);
}

// The job window offers the VT inspectors the employees' qualifications
// give: a training event saved, or deleted, in this window changes them at
// once, with the open job and its unsaved edits left as they were.
TEST_F(ListaEventiFormativiGUITest, SavingOrDeletingAnEventRebuildsTheOpenJobWindow) {
    CommessaGUI* cg = finestra->commessaGUI;
    ASSERT_TRUE(cg->setCommessa(std::make_unique<Commessa>(core->listaCommessa)));
    // Kept to compare addresses later: the same pointer means the job window was refreshed without
    // its job being reloaded or replaced.
    Commessa* aperta = cg->getCommessa();
    aperta->setNome("Capannone");
    // Marks the job as having unsaved edits; a refresh that saved or reloaded it would turn the
    // flag back.
    aperta->salvata = false;
    finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    // Reads the list afresh at each call, so the checks see its present entries and not a copy
    // from before the event was saved.
    const auto ispettoriVT = [&] { return voci(cg->sceltaControlloreVT); };
    ASSERT_EQ(ispettoriVT(), Testi{});

    const std::string id = eventoSalvato(0, "Corso VT", "10/01/2023", 2);
    apriEvento(id);
    scegli(editor->elencoTipoControllo, traduci("TIPO_CONTR_VISIVO"));
    scegli(editor->elencoLivello, "2");
    aggiungi("Verdi Ada", "01/01/2040");
    comando(ListaEventiFormativiGUI::SALVA_EVENTO);
    EXPECT_EQ(ispettoriVT(), Testi{"Verdi Ada"});
    EXPECT_EQ(cg->getCommessa(), aperta);
    EXPECT_FALSE(aperta->salvata);

    // Saved through the question on leaving it, the same.
    apriEvento(id);
    aggiungi("Rossi Mario", "01/01/2040");
    dialoghi->risposte = {ui::Risposta::Si};
    comando(ListaEventiFormativiGUI::HOME);
    // Rossi was added second but is listed first, so the entries don't follow the order of adding.
    EXPECT_EQ(ispettoriVT(), (Testi{"Rossi Mario", "Verdi Ada"}));

    apriEvento(id);
    dialoghi->risposte = {ui::Risposta::Si};
    comando(ListaEventiFormativiGUI::ELIMINA_EVENTO);
    EXPECT_EQ(ispettoriVT(), Testi{});
    EXPECT_EQ(cg->getCommessa(), aperta);
}

TEST_F(ListaEventiFormativiGUITest, DeleteEnabledWhileTheEditorHoldsAnEventAlsoAfterARefresh) {
    const std::string id = eventoSalvato(0, "Corso TIG", "10/01/2023");
    EXPECT_FALSE(eliminaAbilitato());
    apriEvento(id);
    EXPECT_TRUE(eliminaAbilitato());

    // The quality registers refresh: the editor hides, keeps its event.
    finestra->registrazioneSistemaGUI->aggiorna();
    finestra->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::EVENTI_FORMATIVI);
    EXPECT_FALSE(editor->visibile());
    ASSERT_NE(evento(), nullptr);
    EXPECT_TRUE(eliminaAbilitato());

    // Deleting acts on that event.
    dialoghi->risposte = {ui::Risposta::Si};
    comando(ListaEventiFormativiGUI::ELIMINA_EVENTO);
    EXPECT_EQ(registro().getNumeroEventi(0), 0);
    EXPECT_FALSE(eliminaAbilitato());
    comando(ListaEventiFormativiGUI::ELIMINA_EVENTO);  // disabled: nothing
    // One question for two delete commands: the second, with the button disabled, didn't even ask.
    EXPECT_EQ(mostrati().size(), 1u);
}

TEST_F(ListaEventiFormativiGUITest, Layout) {
    finestra->registrazioneSistemaGUI->aggiorna();
    finestra->registrazioneSistemaGUI->selezionaScheda(RegistrazioneSistemaGUI::EVENTI_FORMATIVI);
    const ui::Rettangolo pagina = finestra->registrazioneSistemaGUI->rettangoloClient();
    // Margins of 10 at the left, right and bottom and 30 at the top, hence 20 off the width and 40
    // off the height.
    EXPECT_EQ(lista->rettangolo(), (ui::Rettangolo{10, 30, pagina.larghezza - 20, pagina.altezza - 40}));
    EXPECT_TRUE(lista->visibile());

    const ui::Rettangolo c = lista->rettangoloClient();
    comando(ListaEventiFormativiGUI::AGGIUNGI_EVENTO);
    // The toolbar along the top; the panes below its band of 50 pixels, or
    // below the toolbar when the font makes it taller.
    const ui::Rettangolo barra = lista->getBarra()->rettangolo();
    EXPECT_EQ((std::vector<int>{barra.x, barra.y, barra.larghezza}), (std::vector<int>{0, 0, c.larghezza}));
    const int y = std::max(50, barra.altezza);
    // The casts cut off the fraction, and the window must do the same to match. For a client width
    // of 805 the tree takes 233, the editor starts at 241 and is 563 wide. The 29% against 30%
    // leaves a narrow gap between the panes.
    EXPECT_EQ(editor->rettangolo(), (ui::Rettangolo{static_cast<int>(0.3 * c.larghezza), y,
                                                    static_cast<int>(0.7 * c.larghezza), c.altezza - y}));
    const ui::Rettangolo pane = lista->getAlbero()->genitore()->rettangolo();
    EXPECT_EQ(pane, (ui::Rettangolo{0, y, static_cast<int>(0.29 * c.larghezza), c.altezza - y}));
    EXPECT_EQ(lista->getAlbero()->rettangolo(), (ui::Rettangolo{0, 0, pane.larghezza, pane.altezza}));

    // Its client area changing size (a window manager's frame arriving), the
    // panes follow, the editor's rows too, and the event stays.
    EventoFormativo* aperto = evento();
    lista->posiziona(10, 30, 900, 600);
    // Lets the pending resize events run before the new rectangles are read.
    ui::elaboraEventi();
    const ui::Rettangolo d = lista->rettangoloClient();
    EXPECT_EQ(lista->getAlbero()->genitore()->rettangolo(),
              (ui::Rettangolo{0, y, static_cast<int>(0.29 * d.larghezza), d.altezza - y}));
    EXPECT_EQ(editor->rettangolo(), (ui::Rettangolo{static_cast<int>(0.3 * d.larghezza), y,
                                                    static_cast<int>(0.7 * d.larghezza), d.altezza - y}));
    EXPECT_EQ(editor->pannello->rettangolo(),
              (ui::Rettangolo{0, 0, editor->rettangoloClient().larghezza, editor->rettangoloClient().altezza}));
    EXPECT_EQ(lista->getBarra()->rettangolo().larghezza, d.larghezza);
    EXPECT_EQ(evento(), aperto);
    // The rows keep their place from the top: resizing must not shift them.
    EXPECT_EQ(editor->casellaNome->rettangolo().y, 30);
}

TEST_F(ListaEventiFormativiGUITest, TheClosingCheckListsTheUnsavedEvent) {
    // Finds the event's line by its key. A missing line fails the test outright, since the false
    // returned alone would look like "nothing unsaved".
    auto voceEvento = [&] {
        for (const VoceChiusura& v : finestra->statoSalvataggi())
            if (v.chiave == "CHIUS_PR_EvForm_NO_SALV") return v.nonSalvato;
        ADD_FAILURE() << "no line for the event";
        return false;
    };
    EXPECT_FALSE(voceEvento());
    comando(ListaEventiFormativiGUI::AGGIUNGI_EVENTO);
    // A new event with nothing typed doesn't count as unsaved; the first edit is what changes the
    // line.
    EXPECT_FALSE(voceEvento());
    scrivi(editor->casellaNome, "Corso");
    EXPECT_TRUE(voceEvento());

    dialoghi->risposte = {ui::Risposta::No};
    // Answering No to the closing question keeps the window open, so the event is still there to
    // be saved below.
    EXPECT_FALSE(ui::prova::simulaChiusura(finestra));
    ASSERT_FALSE(dialoghi->domande.empty());
    EXPECT_NE(dialoghi->domande.back().testo.find(traduci("CHIUS_PR_EvForm_NO_SALV")), std::string::npos);

    comando(ListaEventiFormativiGUI::SALVA_EVENTO);
    EXPECT_FALSE(voceEvento());
}
