// The page "WPS_WPQR" and the WPS list window, offscreen with real widgets:
// the two catalogues and their tabs, the tree, the toolbar commands with
// their questions and messages, printing and the closing check.

#include "gui/procedure/ConFinestraWPS.h"

#include "files/gestoreCartella.h"
#include "gui/procedure/ListaWpqrGUI.h"
#include "platform/os/Sistema.h"
#include "platform/ui/SchedaTab.h"
#include "support/LetturaPdf.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

// Drives the WPS catalogue through simulated clicks, keys and toolbar commands, then checks three
// things side by side: the records in core->listaWPS, the widgets of the list and editor, and the
// dialogs recorded in dialoghi. The current WPS is the one the editor holds, and Delete, Duplicate
// and Print follow it, not the tree's selection. The flag salvata ties the steps together: edits
// clear it, a successful save sets it, and the closing check reports it. Tests set it to true by
// hand before an action to prove that the action clears it or leaves it alone. Answers to
// questions have to be queued before the command that asks.
class ListaWPSGUITest : public prova::ConFinestraWPS {};

// Gives position and size as one string, so a single comparison covers all four numbers and a
// failure prints them.
std::string testo(const ui::Rettangolo& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.larghezza) + "," +
           std::to_string(r.altezza);
}

// Asks the toolbar itself, so the tests see the state the user would see and not the rule that
// sets it.
bool abilitato(ListaWPSGUI* l, int pulsante) { return l->toolbar->pulsanteAbilitato(pulsante); }

TEST_F(ListaWPSGUITest, PaginaConIDueCataloghi) {
    ui::SchedaTab* schede = pagina->schede;
    EXPECT_EQ(schede->testoScheda(0), traduci("CATALOGO_WPS"));
    EXPECT_EQ(schede->testoScheda(1), traduci("CATALOGO_WPQR"));
    EXPECT_EQ(schede->selezionata(), 0);
    EXPECT_TRUE(lista->visibile());
    EXPECT_FALSE(pagina->listaWpqrGUI->visibile());
    const ui::Rettangolo client = pagina->rettangoloClient();
    // The margins are 10 left, right and below and 30 above, where the tabs are. A client area of
    // 800 x 600 would give 10, 30, 780, 560.
    const ui::Rettangolo atteso{10, 30, client.larghezza - 20, client.altezza - 40};
    EXPECT_EQ(testo(lista->rettangolo()), testo(atteso));
    // Both catalogues occupy the same rectangle, so switching tabs is a matter of which one is
    // visible.
    EXPECT_EQ(testo(pagina->listaWpqrGUI->rettangolo()), testo(atteso));

    ui::prova::simulaScelta(schede, 1);
    EXPECT_FALSE(lista->visibile());
    EXPECT_TRUE(pagina->listaWpqrGUI->visibile());

    // A refresh shows the WPS catalogue again and leaves the tab alone.
    finestra->aggiornaTutto();
    EXPECT_EQ(schede->selezionata(), 1);
    EXPECT_TRUE(lista->visibile());
    EXPECT_FALSE(pagina->listaWpqrGUI->visibile());
    // Choosing the first tab brings the tab and the catalogue shown back into agreement after the
    // refresh has set them apart.
    ui::prova::simulaScelta(schede, 0);
    EXPECT_TRUE(lista->visibile());
}

TEST_F(ListaWPSGUITest, ListaVuotaAggiungiEDuplica) {
    EXPECT_EQ(nodiAlbero(), std::vector<std::string>{"Lista WPS"});
    for (int p : {ListaWPSGUI::HOME, ListaWPSGUI::SALVA, ListaWPSGUI::AGGIUNGI})
        EXPECT_TRUE(abilitato(lista, p));
    // These three need a current WPS. Print is among them here, while the WPQR window keeps its
    // Print button enabled even with nothing chosen.
    for (int p : {int(ListaWPSGUI::ELIMINA), int(ListaWPSGUI::DUPLICA), int(ListaWPSGUI::STAMPA)})
        EXPECT_FALSE(abilitato(lista, p));
    EXPECT_FALSE(editor->visibile());

    WPS* nuova = aggiungi();
    // Stops the test before the pointer is used if nothing was added.
    ASSERT_NE(nuova, nullptr);
    // Identifiers start at "0" in an empty catalogue, and the duplicate further down receives "1",
    // so a copy does not share the identifier of its source.
    EXPECT_EQ(nuova->getId(), "0");
    EXPECT_EQ(nodiAlbero(), (std::vector<std::string>{"Lista WPS", "NUOVA WPS"}));
    EXPECT_TRUE(editor->visibile());
    EXPECT_EQ(editor->widget<ui::CasellaTesto>(editor->generale, G_NOME)->testo(), "NUOVA WPS");
    EXPECT_FALSE(core->listaWPS->salvata);
    EXPECT_TRUE(abilitato(lista, ListaWPSGUI::DUPLICA));

    // The name is set on the record alone, without touching the tree. The new text appears in the
    // tree because Duplicate rebuilds it, and the copy's name is the current one plus
    // "_duplicato".
    nuova->setNome("Testa");
    comando(ListaWPSGUI::DUPLICA);
    ASSERT_EQ(core->listaWPS->getNumeroWPS(), 2);
    EXPECT_EQ(nodiAlbero(), (std::vector<std::string>{"Lista WPS", "Testa", "Testa_duplicato"}));
    // The copy, not the source, becomes the current WPS, so further edits go to the copy.
    EXPECT_EQ(editor->getWps(), core->listaWPS->getWPS(1));
    EXPECT_EQ(editor->getWps()->getId(), "1");
    EXPECT_TRUE(editor->visibile());

    // The root, and Home, hide the editor and close the WPS commands.
    ui::prova::simulaSelezione(lista->albero, lista->radice);
    EXPECT_FALSE(editor->visibile());
    EXPECT_EQ(editor->getWps(), nullptr);
    EXPECT_FALSE(abilitato(lista, ListaWPSGUI::ELIMINA));
    // The index counts the WPS and not the rows of the tree: 0 is the first WPS, below the root.
    scegli(0);
    EXPECT_EQ(editor->getWps(), core->listaWPS->getWPS(0));
    EXPECT_TRUE(abilitato(lista, ListaWPSGUI::STAMPA));
    comando(ListaWPSGUI::HOME);
    EXPECT_FALSE(editor->visibile());
    EXPECT_FALSE(abilitato(lista, ListaWPSGUI::DUPLICA));
}

TEST_F(ListaWPSGUITest, EliminaChiedePrima) {
    aggiungi();
    WPS* seconda = aggiungi();
    seconda->setNome("B");
    // The record of dialogs is emptied so that the exact comparisons below see nothing left over
    // from adding.
    dialoghi->domande.clear();

    // A message waiting in the queue shows whether the command displays the queue on the way out,
    // even when the user declines.
    accoda("in coda");
    dialoghi->risposte = {ui::Risposta::No};
    comando(ListaWPSGUI::ELIMINA);
    // Dialogs are compared as title, a bar, then text. The name in quotes is that of the current
    // WPS, the second one, since adding makes the new WPS current.
    const std::string domanda = traduci("Conferma eliminazione") + "|" + traduci("CANC_WPS") + " 'B'?\n " +
                                traduci("OPERAZIONE_IRREVERS");
    EXPECT_EQ(domandeFatte(), std::vector<std::string>{domanda});
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{"T|in coda"}) << "shown after a No too";
    EXPECT_EQ(core->listaWPS->getNumeroWPS(), 2);
    EXPECT_EQ(editor->getWps(), seconda);

    dialoghi->risposte = {ui::Risposta::Si};
    // Set to true so that the false expected after the deletion can come from the deletion alone.
    core->listaWPS->salvata = true;
    comando(ListaWPSGUI::ELIMINA);
    EXPECT_EQ(core->listaWPS->getNumeroWPS(), 1);
    // Deleting moves the record out of the catalogue but keeps the same object reachable by its
    // identifier. That is also why seconda can still be used here after the command.
    EXPECT_EQ(core->listaWPS->trovaWPSEliminata(seconda->getId()), seconda);
    EXPECT_FALSE(core->listaWPS->salvata);
    // The editor must let go of the deleted WPS, otherwise the commands would go on working on a
    // record outside the catalogue.
    EXPECT_EQ(editor->getWps(), nullptr);
    EXPECT_FALSE(editor->visibile());
    EXPECT_EQ(nodiAlbero(), (std::vector<std::string>{"Lista WPS", "NUOVA WPS"}));
    EXPECT_FALSE(abilitato(lista, ListaWPSGUI::ELIMINA));
}

TEST_F(ListaWPSGUITest, SalvataggioRifiutatoFallitoERiuscito) {
    const std::string file = core->gestoreCartellaDati->percorsoCartella + "/Archivio/WPS.xml";
    // The content before the refused save is kept, to prove that the refusal happens before
    // anything is written.
    const std::string prima = prova::leggiFile(file);
    // A new WPS has no pass, and that is what makes the first save refuse the whole list.
    WPS* w = aggiungi();
    dialoghi->domande.clear();

    comando(ListaWPSGUI::SALVA);
    EXPECT_EQ(messaggiMostrati(),
              std::vector<std::string>{traduci("ERRORE") + "|" + traduci("LISTA_WPS_CONTIENE_PROC_NON_COMPL_PASSATE")});
    EXPECT_EQ(prova::leggiFile(file), prima);
    EXPECT_FALSE(core->listaWPS->salvata);
    EXPECT_TRUE(editor->visibile()) << "a refusal leaves tree and editor";

    // A write that fails shows the list's own error.
    w->passate.push_back(std::make_unique<Passata>());
    // A directory takes the place of the file, so the path cannot be written as a file. This does
    // not depend on the permissions of whoever runs the tests.
    std::remove(file.c_str());
    mkdir(file.c_str(), 0755);
    dialoghi->domande.clear();
    comando(ListaWPSGUI::SALVA);
    // The count is asserted first because the next line reads element 0.
    ASSERT_EQ(messaggiMostrati().size(), 1u);
    // A position of 0 means the message begins with this text. What follows it is left open.
    EXPECT_EQ(messaggiMostrati()[0].find(traduci("Errore") + "|" + traduci("SALVA_WPS_FALLITO")), 0u);
    EXPECT_FALSE(core->listaWPS->salvata);

    // With the empty directory gone the path is free again, and the same command can succeed.
    rmdir(file.c_str());
    // Noted before saving, to show that hiding the editor does not change the current WPS.
    WPS* corrente = editor->getWps();
    comando(ListaWPSGUI::SALVA);
    EXPECT_TRUE(core->listaWPS->salvata);
    EXPECT_FALSE(editor->visibile());
    EXPECT_EQ(editor->getWps(), corrente) << "the WPS stays current";
    EXPECT_EQ(lista->albero->selezionato(), 0);
    // Unlike Home, a save hides the editor without clearing the current WPS, so Delete stays
    // available although the tree's selection reads 0.
    EXPECT_TRUE(abilitato(lista, ListaWPSGUI::ELIMINA));
    EXPECT_NE(prova::leggiFile(file).find("NUOVA WPS"), std::string::npos);
}

TEST_F(ListaWPSGUITest, RinominareRicostruisceLAlberoELasciaLEditor) {
    aggiungi();
    WPS* w = aggiungi();
    core->listaWPS->salvata = true;
    // Here the edit is completed: the record has the new name straight after the call. The steps
    // further down use simulaTesto, which leaves the focus in the box until a click takes it away.
    scrivi(editor->widget<ui::CasellaTesto>(editor->generale, G_NOME), "WPS 135 testa-testa");
    EXPECT_EQ(w->getNome(), "WPS 135 testa-testa");
    EXPECT_EQ(nodiAlbero(), (std::vector<std::string>{"Lista WPS", "NUOVA WPS", "WPS 135 testa-testa"}));
    EXPECT_TRUE(editor->visibile());
    EXPECT_EQ(editor->getWps(), w);
    EXPECT_FALSE(core->listaWPS->salvata);

    // Stays false both when the entry is absent and when it reports the list as saved, so either
    // case fails the check.
    bool nominata = false;
    for (const VoceChiusura& voce : finestra->statoSalvataggi())
        if (voce.chiave == "CHIUS_PR_WPS_NO_SALV") nominata = voce.nonSalvato;
    EXPECT_TRUE(nominata) << "the closing check names the WPS list";

    // Leaving the box with the name it had changes nothing; the click on
    // the tree that takes the focus away chooses its WPS.
    core->listaWPS->salvata = true;
    ui::prova::simulaTesto(editor->widget<ui::CasellaTesto>(editor->generale, G_NOME), "WPS 135 testa-testa");
    scegli(0);
    EXPECT_TRUE(core->listaWPS->salvata);
    EXPECT_EQ(editor->getWps(), core->listaWPS->getWPS(0));
    EXPECT_TRUE(editor->visibile());

    // A new name: a real click on the other WPS in the tree the edit
    // rebuilds chooses it at once.
    ui::prova::simulaTesto(editor->widget<ui::CasellaTesto>(editor->generale, G_NOME), "WPS 111");
    // The row is measured before the click, while the present tree still exists, because the click
    // causes it to be rebuilt. The elements leave out the root, so element 1 is the second WPS, w.
    const ui::Rettangolo riga = lista->albero->rettangoloNodo(lista->elementi[1]);
    // The point is 5 pixels in from the row's left edge and halfway down, so a row at y 40 with
    // height 18 is hit at y 49.
    ui::prova::simulaClicMouse(lista->albero, {riga.x + 5, riga.y + riga.altezza / 2});
    // Pending events are run before the checks, so that work the click has put off is finished.
    ui::elaboraEventi();
    EXPECT_EQ(core->listaWPS->getWPS(0)->getNome(), "WPS 111");
    EXPECT_EQ(editor->getWps(), w);
    EXPECT_FALSE(core->listaWPS->salvata);
}

TEST_F(ListaWPSGUITest, StampaApreSoloIlDocumentoScrittoOra) {
    WPS* w = aggiungi();
    // The flag selects the document printed: for a preliminary WPS it is ReportpWPS.pdf.
    w->preliminare = true;
    // The viewer holds the older document: it cannot be replaced.
    prova::scriviFile(w->cartella() + "ReportpWPS.pdf", "vecchio");
    // The read-only flag stands in for a viewer that blocks the file, and makes the replacement
    // fail in a repeatable way.
    ASSERT_TRUE(os::impostaSolaLettura(w->cartella() + "ReportpWPS.pdf", true));
    dialoghi->domande.clear();
    comando(ListaWPSGUI::STAMPA);
    EXPECT_TRUE(aperti.empty()) << "an old report is never opened";
    // The file named, and why it could not be written.
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{traduci("Errore") + "|" + traduci("DE_IMP_PDF_FILE") + "\n" +
                                                           w->cartella() + "ReportpWPS.pdf: " +
                                                           traduci("MOTIVO_PERMESSO")});
    // The failed attempt must leave the older document whole, not emptied or half written.
    EXPECT_EQ(prova::leggiFile(w->cartella() + "ReportpWPS.pdf"), "vecchio");

    // Once it is free, the document is written and only then opened.
    ASSERT_TRUE(os::impostaSolaLettura(w->cartella() + "ReportpWPS.pdf", false));
    dialoghi->domande.clear();
    comando(ListaWPSGUI::STAMPA);
    // The list of opened documents was empty after the failed attempt, so an exact match proves a
    // single opening.
    EXPECT_EQ(aperti, std::vector<std::string>{w->cartella() + "ReportpWPS.pdf"});
    EXPECT_TRUE(messaggiMostrati().empty());
    // The file held the text "vecchio" until now, so a valid PDF proves that it was really written
    // again.
    EXPECT_TRUE(prova::pdfValido(w->cartella() + "ReportpWPS.pdf"));
}

// The recount reads the counters back into the same records: the WPS under
// edit, its pass and its unsaved edits stay where they are.
TEST_F(ListaWPSGUITest, IlRiconteggioLasciaAllEditorLaSuaWpsELeSueModifiche) {
    WPS* w = aggiungiConPassata();
    // Saved first, so that the name changed below exists in memory alone. Reading the whole record
    // again would bring the old name back.
    ASSERT_TRUE(core->listaWPS->salvaXML());
    ui::prova::simulaScelta(editor->selettorePagine, 1);
    editor->rigaPassate->griglia->selezionaRiga(0);
    // Selecting the row is not enough: the key V on the grid makes its pass the current one, as
    // the next check confirms.
    ui::prova::simulaTasto(editor->rigaPassate->griglia, 'V');
    ASSERT_EQ(editor->getPassataCorrente(), w->passate[0].get());
    w->setNome("Modificata");
    lista->segnaNonSalvata();

    ASSERT_TRUE(core->listaWPS->ricontaControlli());
    // The same address is required, not just equal content, because the editor and the current
    // pass hold pointers into these records.
    EXPECT_EQ(core->listaWPS->getWPS(0), w);
    EXPECT_EQ(editor->getWps(), w);
    EXPECT_EQ(editor->getPassataCorrente(), w->passate[0].get());
    EXPECT_EQ(w->getNome(), "Modificata");
    EXPECT_FALSE(core->listaWPS->salvata);
}

TEST_F(ListaWPSGUITest, UnaNuovaDimensioneRidisponeSenzaAggiornare) {
    WPS* w = aggiungi();
    // A page is chosen beforehand so that a refresh hidden in the resizing would be noticed if it
    // changed the page.
    ui::prova::simulaScelta(editor->selettorePagine, 2);
    const ui::Rettangolo prima = finestra->rettangolo();
    finestra->posiziona(prima.x, prima.y, prima.larghezza - 100, prima.altezza - 60);
    ui::elaboraEventi();

    const ui::Rettangolo client = pagina->rettangoloClient();
    EXPECT_EQ(testo(lista->rettangolo()), testo({10, 30, client.larghezza - 20, client.altezza - 40}));
    EXPECT_EQ(testo(pagina->listaWpqrGUI->rettangolo()), testo(lista->rettangolo()));
    const ui::Rettangolo finestraLista = lista->rettangoloClient();
    // The expected areas are computed from the list's own client area, whose coordinates start at
    // its own corner and not at the page's.
    const GeometriaListaGUI aree = geometriaListaGUI(finestraLista.larghezza, finestraLista.altezza);
    EXPECT_EQ(testo(lista->pannelloLista->rettangolo()), testo(aree.pannello));
    EXPECT_EQ(testo(editor->rettangolo()), testo(aree.editor));
    const ui::Rettangolo e = editor->rettangoloClient();
    // Ties the real window to areeEditorWps, whose numbers the layout tests check without a
    // window.
    EXPECT_EQ(testo(editor->paginaPianiCND->rettangolo()),
              testo(areeEditorWps(e.larghezza, e.altezza).pagine));
    // Nothing was refreshed: the editor still shows the WPS on its page.
    EXPECT_TRUE(editor->visibile());
    EXPECT_EQ(editor->getWps(), w);
    EXPECT_EQ(editor->selettorePagine->selezionata(), 2);
}

}  // namespace
