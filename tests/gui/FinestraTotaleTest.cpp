// The main window: size and place, the nine pages and the page switch, the
// pages inside the client area once the menu is attached, the menu's items,
// the urgent deadlines at start and the check on closing.
#include "gui/ConFinestraTotale.h"

#include "gui/FinestraCopertina.h"
#include "gui/FinestraEmergenze.h"
#include "gui/FinestraHelp.h"
#include "gui/FinestraImpostazioni.h"
#include "platform/ui/CasellaTesto.h"
#include "gui/ModuliGUI.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/FinestraTraccia.h"
#include "gui/commesse/ListaCommessaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "platform/ui/Albero.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/Pulsante.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "files/gestoreCartella.h"
#include "platform/ui/SchedaTab.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

using prova::ConFinestraTotale;
using ui::prova::DomandaRegistrata;

namespace {

// The tests share the inherited members finestra, core and dialoghi. Visibility of the pages is
// compared as one whole string, so a single check proves both that the wanted page shows and that
// no other page shows with it.
class FinestraTotaleTest : public ConFinestraTotale {
protected:
    // Which pages are visible, as a string of '0' and '1' by tab index.
    std::string pagineVisibili() const {
        // The character at position n stands for tab n, so a failed comparison prints which pages
        // were wrongly shown or hidden.
        std::string s;
        for (int n = 0; n < FinestraTotale::NUMERO_PAGINE; ++n) s += finestra->pagina(n)->visibile() ? '1' : '0';
        return s;
    }
    // Gives the pattern expected when only page n shows: soloPagina(4) with nine pages is
    // "000010000". The index is not checked, so n must be from 0 to NUMERO_PAGINE - 1.
    static std::string soloPagina(int n) {
        std::string s(FinestraTotale::NUMERO_PAGINE, '0');
        s[n] = '1';
        return s;
    }
};

}  // namespace

TEST_F(FinestraTotaleTest, OpensCentredAt1024By768WithNineTabsAndTheHomePageOnTop) {
    apri();
    const ui::Rettangolo r = finestra->rettangoloSchermo();
    const ui::Rettangolo desktop = ui::rettangoloDesktop();
    EXPECT_EQ(r.larghezza, 1024);
    EXPECT_EQ(r.altezza, 768);
    // On a desktop 1920 wide the offset is (1920 - 1024) / 2 = 448. On one 800 wide the half
    // difference is -112, and the max turns it into 0, so the window's left edge stays on the
    // desktop. The height follows the same rule.
    EXPECT_EQ(r.x, desktop.x + std::max(0, (desktop.larghezza - 1024) / 2));
    EXPECT_EQ(r.y, desktop.y + std::max(0, (desktop.altezza - 768) / 2));
    EXPECT_EQ(finestra->testo(), traduci("Ferrolan"));

    // The keys stand in tab order, because the position in this array is the tab index. They go
    // through traduci, so the check holds for whatever text the catalogue gives.
    const char* chiavi[] = {"Copertina", "Documenti di sistema", "Procedure", "Moduli", "Commesse",
                            "Registrazioni di sistema", "WPS_WPQR", "MAGAZZINO", "Report"};
    ui::SchedaTab* schede = finestra->getSchede();
    // Fatal on purpose: the loop below asks for tabs 0 to 8, which must exist.
    ASSERT_EQ(schede->numeroSchede(), 9);
    for (int n = 0; n < 9; ++n) EXPECT_EQ(schede->testoScheda(n), traduci(chiavi[n])) << n;
    EXPECT_EQ(schede->selezionata(), 0);
    EXPECT_EQ(pagineVisibili(), soloPagina(0));
    EXPECT_TRUE(finestra->bitmapToolbar.valida());
    // The bitmap is one strip of nine images, each 24 by 24, side by side: 216 by 24.
    EXPECT_EQ(finestra->bitmapToolbar.dimensione().larghezza, 9 * 24);
    EXPECT_EQ(finestra->bitmapToolbar.dimensione().altezza, 24);
}

TEST_F(FinestraTotaleTest, SelezionaSchedaShowsExactlyThatPageAsAClickOnTheTabDoes) {
    apri();
    finestra->listaCommessaGUI->mostra();  // a job list the user opened stays open
    // The first nine values visit each page once, jumping back and forth. The closing 3, 3 selects
    // a page already selected, which must leave it visible. No events are run before the checks,
    // so the switch has to be complete when selezionaScheda returns.
    for (int n : {4, 0, 8, 5, 1, 7, 2, 6, 3, 3}) {
        finestra->selezionaScheda(n);
        EXPECT_EQ(finestra->getSchede()->selezionata(), n);
        EXPECT_EQ(pagineVisibili(), soloPagina(n)) << "selezionaScheda " << n;
    }
    // Here the change starts from the tab control, and the pages are checked once the events have
    // been run. The sequence leaves page 3 and passes through the home page to show that this
    // route hides the previous page too.
    for (int n : {6, 0, 4}) {
        ui::prova::simulaScelta(finestra->getSchede(), n);
        ui::elaboraEventi();
        EXPECT_EQ(pagineVisibili(), soloPagina(n)) << "clic " << n;
    }
    EXPECT_TRUE(finestra->listaCommessaGUI->visibile());
}

TEST_F(FinestraTotaleTest, RefreshingEveryPageLeavesTheSelectedTab) {
    apri();
    // A tab other than 0 is chosen, so that a refresh falling back to the first page would be
    // noticed.
    finestra->selezionaScheda(7);
    finestra->aggiornaTutto();
    EXPECT_EQ(finestra->getSchede()->selezionata(), 7);
    EXPECT_EQ(pagineVisibili(), soloPagina(7));
}

TEST_F(FinestraTotaleTest, PagesAndWhatTheyHoldEndInsideTheClientAreaTheMenuBarLeaves) {
    // The window is put together step by step instead of with apri(), because the client height
    // has to be read between construction and creaMenu().
    finestra = new FinestraTotale(core);
    finestraPrincipale = finestra;
    const int altezzaSenzaMenu = finestra->rettangoloClient().altezza;
    finestra->creaMenu();
    finestra->creaPagine();
    ui::elaboraEventi();
    const ui::Rettangolo client = finestra->rettangoloClient();
    // If the menu took no height, pages sized before and after it would be equal and the checks
    // below would prove nothing, so the test stops here.
    ASSERT_LT(client.altezza, altezzaSenzaMenu);  // the menu bar took its share

    // The page starts at 35 and is 60 shorter than the client area, so it ends 25 above the
    // bottom. With a client height of 700 it runs from 35 to 675, while the tab control checked
    // below ends at 680, leaving 5 between them.
    const ui::Rettangolo atteso{5, 35, client.larghezza - 10, client.altezza - 60};
    for (int n = 0; n < FinestraTotale::NUMERO_PAGINE; ++n) {
        EXPECT_EQ(finestra->pagina(n)->rettangolo(), atteso) << n;
        EXPECT_LE(finestra->pagina(n)->rettangolo().basso(), client.altezza) << n;
    }
    EXPECT_EQ(finestra->getSchede()->rettangolo(),
              (ui::Rettangolo{0, 0, client.larghezza, client.altezza - 20}));

    // The pages laid their contents out for the area they really have: the
    // register views keep their margin under the tabs, the forms areas are
    // quarters of the page.
    RegistrazioneSistemaGUI* registri = finestra->registrazioneSistemaGUI;
    // The height is reduced by 40, which is 30 above and 10 below, so each view ends 10 before the
    // bottom of its page, the same margin as at the sides.
    const ui::Rettangolo r = registri->rettangoloClient();
    for (int n = 0; n < RegistrazioneSistemaGUI::NUMERO_SCHEDE; ++n)
        EXPECT_EQ(registri->vista(n)->rettangolo(),
                  (ui::Rettangolo{10, 30, r.larghezza - 20, r.altezza - 40})) << n;
    // Area 2 is the lower left quarter. The halves are integer divisions: in a page 601 high it
    // starts at 300 and ends at 600, leaving one pixel over.
    const ui::Rettangolo m = finestra->moduliGUI->rettangoloClient();
    EXPECT_EQ(finestra->moduliGUI->finestreArea[2]->rettangolo(),
              (ui::Rettangolo{0, m.altezza / 2, m.larghezza / 2, m.altezza / 2}));

    // A window made in the old order is still placed inside what is left.
    delete finestra;
    // The pointer is cleared together with the deletion, so nothing can reach the old window
    // before apri() sets the pointer again.
    finestra = nullptr;
    // With false the menu is left to the test, so the pages already exist when creaMenu() shrinks
    // the client area. Only the bottom edges are checked for this order, not the exact rectangles.
    apri(false);
    finestra->creaMenu();
    ui::elaboraEventi();
    const ui::Rettangolo dopo = finestra->rettangoloClient();
    for (int n = 0; n < FinestraTotale::NUMERO_PAGINE; ++n)
        EXPECT_LE(finestra->pagina(n)->rettangolo().basso(), dopo.altezza) << n;
}

TEST_F(FinestraTotaleTest, MenuItemsMadeBeforeThePagesDoNothing) {
    // creaPagine() is left out, so the menu handlers run while the windows they would open have
    // not been made. Getting through the three choices without a crash is half of the test; the
    // absence of any dialog is the other half.
    finestra = new FinestraTotale(core);
    finestraPrincipale = finestra;
    finestra->creaMenu();
    ui::prova::simulaVoce(finestra->menu->sottomenu(0), 0);  // Impostazioni
    ui::prova::simulaVoce(finestra->menu->sottomenu(2), 0);  // traceability
    ui::prova::simulaVoce(finestra->menu->sottomenu(3), 0);  // Commesse > Impostazioni
    ui::elaboraEventi();
    EXPECT_TRUE(dialoghi->domande.empty());
}

TEST_F(FinestraTotaleTest, TheJobListWindowLiesInsideTheMainWindowAndStaysHidden) {
    apri();
    const ui::Rettangolo r = finestra->rettangoloSchermo();
    const ui::Rettangolo l = finestra->listaCommessaGUI->rettangoloSchermo();
    // The offsets leave 100 at the left and top, and the reduced size leaves 300 at the right and
    // 100 at the bottom. In a main window of 1024 by 768 the list is 624 by 568.
    EXPECT_EQ(l.x, r.x + 100);
    EXPECT_EQ(l.y, r.y + 100);
    EXPECT_EQ(l.larghezza, r.larghezza - 400);
    EXPECT_EQ(l.altezza, r.altezza - 200);
    EXPECT_FALSE(finestra->listaCommessaGUI->visibile());
    EXPECT_FALSE(finestra->finestraImpostazioni->visibile());
    EXPECT_FALSE(finestra->finestraTraccia->visibile());
}

TEST_F(FinestraTotaleTest, TheUrgentDeadlinesOpenAtStartOnlyWhenThereAreAny) {
    apri();
    // The deadlines window exists even when there is nothing to show; it is merely hidden.
    EXPECT_FALSE(finestra->finestraEmergenze->visibile());
    delete finestra;
    finestra = nullptr;

    // The deadlines belong to core, which outlives the deleted window, so the second window finds
    // them as it opens.
    core->emergenze = {"01/01/2027 - scade la taratura \"calibro\" "};
    apri();
    EXPECT_TRUE(finestra->finestraEmergenze->visibile());
}

TEST_F(FinestraTotaleTest, TheMenuBarHoldsItsFourMenusWithFixedItalianItems) {
    apri();
    ui::Menu* barra = finestra->menu;
    ASSERT_EQ(barra->numeroVoci(), 4);
    // These texts are compared literally, not through traduci, so they must not change with the
    // language. \xE0 is the accented a in ISO-8859-1, and the space after it ends the escape,
    // which would otherwise take in any hex digit that followed.
    const std::vector<std::pair<std::string, std::vector<std::string>>> attesi = {
        {"&Menu", {"Impostazioni", "Credits", "Manuale", "Help"}},
        {"&ISO 9001", {"Impostazioni moduli", "Qualifiche fornitori"}},
        {"&ISO 1090", {"Tracciabilit\xE0 da etichetta CE"}},
        {"&Commesse", {"Impostazioni"}},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(barra->testoVoce(i), attesi[i].first);
        ui::Menu* sotto = barra->sottomenu(i);
        // Fatal, because the submenu is dereferenced on the next line; the count after it likewise
        // protects the index into the expected items.
        ASSERT_NE(sotto, nullptr);
        ASSERT_EQ(sotto->numeroVoci(), static_cast<int>(attesi[i].second.size()));
        for (int j = 0; j < sotto->numeroVoci(); ++j) EXPECT_EQ(sotto->testoVoce(j), attesi[i].second[j]);
    }
}

TEST_F(FinestraTotaleTest, MenuItemsOpenTheirWindowsAndTheCreditsBox) {
    apri();
    ui::Menu* generale = finestra->menu->sottomenu(0);

    ui::prova::simulaVoce(generale, 1);  // Credits
    ui::elaboraEventi();
    // Fatal, since the checks below read the first recorded question.
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].titolo, "Credits");
    EXPECT_EQ(dialoghi->domande[0].testo, core->credits);
    EXPECT_EQ(dialoghi->domande[0].pulsanti, ui::Pulsanti::Ok);
    EXPECT_EQ(dialoghi->domande[0].icona, ui::Icona::Informazione);
    EXPECT_EQ(dialoghi->domande[0].proprietario, finestra);

    FinestraImpostazioni* impostazioni = finestra->finestraImpostazioni;
    ui::prova::simulaVoce(generale, 0);  // Impostazioni
    ui::elaboraEventi();
    EXPECT_TRUE(impostazioni->visibile());
    EXPECT_EQ(impostazioni->schede->selezionata(), 0);
    // This value is put in the window but not saved. It serves as a marker: if the second opening
    // loaded the settings again, it would be lost.
    impostazioni->impostaValore("ragioneSociale", "Carpenteria Rossi & C.");
    // The same settings window serves both menus. While it is already open, this item only has to
    // bring its second tab forward.
    ui::prova::simulaVoce(finestra->menu->sottomenu(3), 0);  // Commesse > Impostazioni
    ui::elaboraEventi();
    EXPECT_TRUE(impostazioni->visibile());
    EXPECT_EQ(impostazioni->schede->selezionata(), 1);
    EXPECT_TRUE(impostazioni->paginaCommesse->visibile());
    EXPECT_FALSE(impostazioni->paginaGenerale->visibile());
    EXPECT_EQ(impostazioni->valore("ragioneSociale").valore, "Carpenteria Rossi & C.");  // nothing reloaded

    ui::prova::simulaVoce(finestra->menu->sottomenu(2), 0);  // traceability
    ui::elaboraEventi();
    EXPECT_TRUE(finestra->finestraTraccia->visibile());

    ui::prova::simulaVoce(generale, 2);  // Manuale: the help window
    ui::elaboraEventi();
    ASSERT_NE(finestra->finestraHelp, nullptr);
    EXPECT_TRUE(finestra->finestraHelp->visibile());

    // The placeholders do nothing and say nothing; no page changes.
    ui::prova::simulaVoce(finestra->menu->sottomenu(1), 0);
    ui::prova::simulaVoce(finestra->menu->sottomenu(1), 1);
    ui::elaboraEventi();
    // The one question is still the Credits box from the start of the test, so neither the
    // placeholders nor the window openings added another.
    EXPECT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(finestra->getSchede()->selezionata(), 0);
}

// Saved settings reach every page at once: the open job's window is built
// again with them (here its plan tree opens the marks).
TEST_F(FinestraTotaleTest, SavedSettingsRebuildTheOpenJobWindowWithThem) {
    apri();
    // The job is filled while the test still owns it, then moved into the job window. The mark
    // gets a joint so that there is something beneath its node to expand.
    auto commessa = std::make_unique<Commessa>(core->listaCommessa);
    auto* marca = new Marca(commessa->marche.get());
    marca->setNome("A");
    commessa->marche->aggiungi(marca);
    marca->giunti->aggiungi(new Giunto(marca->giunti.get()));
    ASSERT_TRUE(finestra->commessaGUI->setCommessa(std::move(commessa)));
    // The tree is looked up again at each call because saving the settings rebuilds the job
    // window, and a pointer kept from before would refer to the old tree. Nodes are numbered from
    // 1, and the search stops at the first whose value is -2.
    const auto marcheAperte = [this] {
        ui::Albero* albero = finestra->commessaGUI->piano->albero;
        for (int n = 1; n <= albero->numeroNodi(); ++n)
            if (albero->valore(n) == -2) return albero->espanso(n);
        // ADD_FAILURE records the failure but does not leave the lambda, so a value must still be
        // returned. Without it, a missing node would look like a closed one and satisfy the first
        // check below.
        ADD_FAILURE() << "no mark in the plan tree";
        return false;
    };
    // The node must start closed, otherwise finding it open at the end would not show that the
    // setting had any effect.
    ASSERT_FALSE(marcheAperte());

    FinestraImpostazioni* impostazioni = finestra->finestraImpostazioni;
    ui::prova::simulaVoce(finestra->menu->sottomenu(3), 0);  // Commesse > Impostazioni
    ui::elaboraEventi();
    ui::prova::simulaClic(impostazioni->chkAlberiAperti);
    ui::prova::simulaClic(impostazioni->btnSalva);
    ui::elaboraEventi();
    // Checked before the tree, so a failure tells a setting that was not stored from a window that
    // was not rebuilt.
    ASSERT_EQ(core->getImpostazione("alberiCommessaAperte").valore, "1");
    EXPECT_TRUE(marcheAperte());
}

// "Help" (the menu's and the home page's) starts the maker's update
// program with its parameters; where it is not installed, or the system
// will not start it, the user is told so, naming it and what to do.
TEST_F(FinestraTotaleTest, HelpStartsTheUpdaterWithItsParametersOrSaysWhyItCannot) {
    apri();
    ui::Menu* generale = finestra->menu->sottomenu(0);
    const std::string cartella = core->gestoreAggiornamenti->percorsoZelvorUpdater;
    const std::string programma = cartella + "/zelvorUpdater.exe";
    const std::string uscita = tmp.sotto("argomenti.txt");
    // Builds the single message expected, in the same "title|text" form in which the loop below
    // collects the dialogs: the reason, the full path of the program, then the advice.
    const auto detto = [&](const char* chiave) {
        return std::vector<std::string>{traduci("ATTENZIONE") + "|" + traduci(chiave) + "\n" + programma + "\n" +
                                        traduci("PROGRAMMA_ESTERNO_COSA_FARE")};
    };
    // The cases depend on their order, because each leaves its files for the next. The first needs
    // the folder to be absent, the second creates it with a file that cannot run, and the third
    // replaces that file with a working script.
    const struct {
        const char* nome;
        std::function<void()> prepara;
        std::vector<std::string> detti;
    } casi[] = {
        {"not installed", [] {}, detto("PROGRAMMA_ESTERNO_MANCANTE")},
        {"not a program this system runs",
         [&] {
             mkdir(cartella.c_str(), 0755);
             prova::scriviFile(programma, "MZ");
             // Without execute permission the file is present but cannot be started, which
             // separates this message from the one for a missing program.
             chmod(programma.c_str(), 0644);
         },
         detto("PROGRAMMA_ESTERNO_NON_AVVIATO")},
        {"installed",
         [&] {
             // The script writes each argument followed by a bar, so the boundaries between
             // arguments can be seen. It writes to a temporary name and renames it at the end, so
             // the waiting loop below cannot find the output half written.
             prova::scriviFile(programma, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + uscita + ".tmp' && mv '" + uscita +
                                              ".tmp' '" + uscita + "'\n");
             chmod(programma.c_str(), 0755);
             // The space separates two arguments, while the semicolon stays inside the second. The
             // script receives "nonUpdater" before them, which this test does not set, hence the
             // expected "nonUpdater|1.0sp1|anagrafica;1|".
             core->gestoreAggiornamenti->parametri = "1.0sp1 anagrafica;1";
         },
         {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        for (const bool dallaCopertina : {false, true}) {
            SCOPED_TRACE(dallaCopertina ? "the home page's button" : "the menu's item");
            dialoghi->domande.clear();
            // The output of the previous pass must go, otherwise the second route would find it at
            // once and pass without having started anything.
            std::remove(uscita.c_str());
            if (dallaCopertina)
                ui::prova::simulaClic(finestra->copertina->pulsante("Help"));
            else
                ui::prova::simulaVoce(generale, 3);
            ui::elaboraEventi();
            std::vector<std::string> mostrati;
            for (const ui::prova::DomandaRegistrata& d : dialoghi->domande) {
                mostrati.push_back(d.titolo + "|" + d.testo);
                EXPECT_EQ(d.icona, ui::Icona::Avviso);
            }
            EXPECT_EQ(mostrati, c.detti);
            // The cases that expect a message start no program, so there is no output to wait for.
            if (!c.detti.empty()) continue;
            // The script runs as a separate process, so its file is polled for up to 100 times 50
            // ms, five seconds. If it has not appeared by then, the comparison below fails.
            for (int i = 0; i < 100 && !prova::esiste(uscita); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_EQ(prova::leggiFile(uscita), "nonUpdater|1.0sp1|anagrafica;1|");
        }
    }
}

TEST_F(FinestraTotaleTest, ClosingWithEverythingSavedAsksNothingAndClosesTheAuxiliaryWindows) {
    apri();
    // Called directly, the check closes the auxiliary windows and sets their pointers to null but
    // leaves the main window alive, so the test can inspect it and then has to delete it.
    EXPECT_TRUE(finestra->controllaChiusura());
    EXPECT_TRUE(dialoghi->domande.empty());
    EXPECT_EQ(finestra->finestraEmergenze, nullptr);
    EXPECT_EQ(finestra->finestraImpostazioni, nullptr);
    EXPECT_EQ(finestra->listaCommessaGUI, nullptr);
    EXPECT_EQ(finestra->finestraTraccia, nullptr);

    delete finestra;
    finestra = nullptr;
    apri();
    EXPECT_TRUE(ui::prova::simulaChiusura(finestra));  // by the close box
    EXPECT_TRUE(dialoghi->domande.empty());
    // An accepted close by the close box ends the window, so the test lets go of it here. The
    // other tests do the same after each accepted simulaChiusura; after a refused one the window
    // is still in use.
    dimenticaFinestra();
}

TEST_F(FinestraTotaleTest, ClosingNamesTheUnsavedListsInAFixedOrderAndNoKeepsEverything) {
    apri();
    // Changed gas first, base materials after: the question keeps its order.
    core->listaGas->salvata = false;
    core->listaMatBase->salvata = false;
    // The answer has to be queued before the close, because the question is asked and answered
    // inside simulaChiusura.
    dialoghi->risposte = {ui::Risposta::No};

    EXPECT_FALSE(ui::prova::simulaChiusura(finestra));
    ui::elaboraEventi();

    ASSERT_EQ(dialoghi->domande.size(), 1u);
    // This refers to an element of the recorded questions, so it is used only before the second
    // close adds another.
    const DomandaRegistrata& d = dialoghi->domande[0];
    EXPECT_EQ(d.testo, traduci("CHIUS_PR_LISTA_MAT_BASE_NO_SALV") + "\n" +
                           traduci("CHIUS_PR_LISTA_GAS_NO_SALV") + "\n" + traduci("CHIUS_PR_DATI_PERSI"));
    EXPECT_EQ(d.titolo, traduci("CHIUS_PR_CHIUSURA"));
    EXPECT_EQ(d.pulsanti, ui::Pulsanti::SiNo);
    EXPECT_EQ(d.icona, ui::Icona::Domanda);
    EXPECT_EQ(d.proprietario, finestra);
    // Nothing closed or changed.
    EXPECT_TRUE(finestra->visibile());
    // After an accepted check these pointers are null, as the previous test shows; here they must
    // still be set, which proves that the question comes before anything is closed.
    ASSERT_NE(finestra->finestraImpostazioni, nullptr);
    EXPECT_FALSE(finestra->finestraImpostazioni->visibile());
    EXPECT_NE(finestra->finestraEmergenze, nullptr);

    // The other two lists are still unsaved after the refusal, so the next question must name all
    // three, with this one first although it changed last.
    core->listaMatApp->salvata = false;
    dialoghi->risposte = {ui::Risposta::Si};
    EXPECT_TRUE(ui::prova::simulaChiusura(finestra));
    dimenticaFinestra();
    // The recorded questions accumulate across both attempts, so the new one is at index 1.
    ASSERT_EQ(dialoghi->domande.size(), 2u);
    EXPECT_EQ(dialoghi->domande[1].testo,
              traduci("CHIUS_PR_LISTA_MAT_DAPP_NO_SALV") + "\n" + traduci("CHIUS_PR_LISTA_MAT_BASE_NO_SALV") +
                  "\n" + traduci("CHIUS_PR_LISTA_GAS_NO_SALV") + "\n" + traduci("CHIUS_PR_DATI_PERSI"));
}

// A settings file nested 40,000 levels deep (a disk fault, a hand edit) is
// reported by name at start-up, left as it is, and the main window opens.
TEST_F(FinestraTotaleTest, StartsWithASettingsFileNestedFortyThousandLevelsDeep) {
    const std::string percorso = core->percorsoImpostazioni();
    std::string contenuto = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Impostazioni>";
    // None of the tags is closed, so the file is malformed as well as deep. At 23 characters each,
    // they come to 920,000 bytes.
    for (int i = 0; i < 40000; ++i) contenuto += "<impostazione nome=\"a\">";
    prova::scriviFile(percorso, contenuto);

    // The file must be written before this new core is initialised, because the damage has to be
    // met while starting. The global totale is moved to the new object too, so both names refer to
    // the same core.
    core = prova::finoAllUscita(new classTotale());  // the next start, never freed like the program's
    totale = core;
    // Damaged settings must not make the initialisation fail; without a working core the window
    // could not be opened.
    ASSERT_TRUE(core->inizializza());
    // The new core does not carry over the path set on the previous one, so it is pointed at the
    // temporary folder again.
    core->gestoreAggiornamenti->percorsoZelvorUpdater = tmp.sotto("zelvorUpdater");
    apri();
    finestra->getGestoreMessaggi()->mostraMessaggi();
    EXPECT_TRUE(finestra->visibile());
    EXPECT_TRUE(core->impostazioniDanneggiate);
    // Every recorded dialog is searched, because other messages may come before this one. \xE8 is
    // the accented e in ISO-8859-1; the space after it matters, since the d of the next word is
    // itself a hex digit.
    bool segnalato = false;
    for (const DomandaRegistrata& d : dialoghi->domande)
        segnalato = segnalato || d.testo == "File " + percorso + " \xE8 danneggiato";
    EXPECT_TRUE(segnalato);
    // The file is compared in full, so a rewrite with default settings or a repaired copy would
    // fail here.
    EXPECT_EQ(prova::leggiFile(percorso), contenuto);
}

TEST_F(FinestraTotaleTest, ClosingNamesTheUnsavedWpsAndWpqrListsBeforeTheWarehouse) {
    apri();
    // The flags are cleared in the reverse of the order expected in the message, so the text
    // cannot simply follow the order of the changes.
    core->listaGas->salvata = false;
    core->listaWpqr->salvata = false;
    core->listaWPS->salvata = false;
    dialoghi->risposte = {ui::Risposta::No};
    EXPECT_FALSE(ui::prova::simulaChiusura(finestra));
    ui::elaboraEventi();
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo,
              traduci("CHIUS_PR_WPS_NO_SALV") + "\n" + traduci("CHIUS_PR_WPQR_NO_SALV") + "\n" +
                  traduci("CHIUS_PR_LISTA_GAS_NO_SALV") + "\n" + traduci("CHIUS_PR_DATI_PERSI"));

    // Lists marked as saved must drop out of the next question, which leaves the WPQR line and the
    // closing warning.
    core->listaWPS->salvata = true;
    core->listaGas->salvata = true;
    dialoghi->risposte = {ui::Risposta::Si};
    EXPECT_TRUE(ui::prova::simulaChiusura(finestra));
    dimenticaFinestra();
    ASSERT_EQ(dialoghi->domande.size(), 2u);
    EXPECT_EQ(dialoghi->domande[1].testo,
              traduci("CHIUS_PR_WPQR_NO_SALV") + "\n" + traduci("CHIUS_PR_DATI_PERSI"));
}

// Closing without saving the WPS and WPQR lists drops a WPS and a WPQR never
// saved with everything put in their folders (a drawing goes straight
// there); while the program goes on they keep them, and a saved one keeps
// its own.
TEST_F(FinestraTotaleTest, ClosingWithoutSavingLeavesNoFileOfAWpsOrWpqrNeverSaved) {
    apri();
    WPS* nuova = core->listaWPS->nuovaWPS();
    WPQR* nuovaWpqr = core->listaWpqr->nuovaWpqr();
    ASSERT_NE(nuova, nullptr);
    ASSERT_NE(nuovaWpqr, nullptr);
    // The paths are copied before closing because they are needed afterwards, when the objects may
    // be gone. They already end with a separator, as the file names are appended directly.
    const std::string wps = nuova->cartella();
    const std::string wpqr = nuovaWpqr->cartella();
    nuova->cartelle.crea();
    nuovaWpqr->cartelle.crea();
    prova::scriviFile(wps + "pianta.jpg", "disegno");
    prova::scriviFile(wpqr + "pianta.jpg", "disegno");
    // A file in a subfolder makes sure that the whole folder tree is removed, not just the files
    // at its top.
    prova::scriviFile(wpqr + "tmp/certificato.pdf", "certificato");
    // This folder belongs to neither of the two new entries. It stands for a saved WPS and must
    // survive the clean-up, so the removal cannot empty the parent folder.
    const std::string salvata = core->gestoreCartellaZuvidiVA->percorsoCartella + "/WPS/salvata/pianta.jpg";
    prova::scriviFile(salvata, "di un'altra");
    core->listaWPS->salvata = false;
    core->listaWpqr->salvata = false;

    dialoghi->risposte = {ui::Risposta::No};
    // Answering No must leave the folders alone, because the unsaved entries are still open for
    // work.
    EXPECT_FALSE(ui::prova::simulaChiusura(finestra));
    ui::elaboraEventi();
    EXPECT_EQ(prova::leggiFile(wps + "pianta.jpg"), "disegno");

    dialoghi->risposte = {ui::Risposta::Si};
    EXPECT_TRUE(ui::prova::simulaChiusura(finestra));
    dimenticaFinestra();
    // The folders themselves must be gone, not only emptied.
    EXPECT_FALSE(prova::esiste(wps));
    EXPECT_FALSE(prova::esiste(wpqr));
    EXPECT_EQ(prova::leggiFile(salvata), "di un'altra");
}

// Settings edited in their window and not saved are named by the closing
// check, first, and not dropped unasked.
TEST_F(FinestraTotaleTest, ClosingNamesTheSettingsEditedAndNotSaved) {
    apri();
    ui::prova::simulaVoce(finestra->menu->sottomenu(0), 0);  // Impostazioni
    FinestraImpostazioni& impostazioni = *finestra->finestraImpostazioni;
    ui::prova::simulaTesto(impostazioni.txtRagioneSociale, "Carpenteria Rossi");
    // The focus moves to another field, as when a user has finished typing, so the edit is
    // complete before the closing check looks at it.
    ui::prova::simulaFuoco(impostazioni.txtComune);
    // A second unsaved item is needed to show that the settings come first in the message.
    core->listaGas->salvata = false;
    dialoghi->risposte = {ui::Risposta::No};
    EXPECT_FALSE(ui::prova::simulaChiusura(finestra));
    ui::elaboraEventi();
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("CHIUS_PR_IMPOSTAZIONI_NO_SALV") + "\n" +
                                              traduci("CHIUS_PR_LISTA_GAS_NO_SALV") + "\n" +
                                              traduci("CHIUS_PR_DATI_PERSI"));
    // If traduci returned the key unchanged, the comparison above would still pass, as both sides
    // would hold the same key. This proves that the message has a text of its own.
    EXPECT_NE(traduci("CHIUS_PR_IMPOSTAZIONI_NO_SALV"), "CHIUS_PR_IMPOSTAZIONI_NO_SALV");
}
