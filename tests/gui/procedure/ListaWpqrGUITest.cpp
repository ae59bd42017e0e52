// The WPQR list window on the page "WPS_WPQR", offscreen with real widgets:
// the tab that shows it, the tree, the toolbar commands with their
// questions and messages, printing and the closing check.

#include "gui/procedure/ConFinestraWPQR.h"

#include "files/gestoreCartella.h"
#include "gui/FinestraGestoreMessaggi.h"
#include "gui/procedure/ListaWPSGUI.h"
#include "gui/procedure/decisioniWPQR.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Pulsante.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"
#include "support/LetturaPdf.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

// Exercises the WPQR catalogue the way a user would and compares the records in core->listaWpqr,
// the tree, the editor and the recorded dialogs after every step. The fixture starts with the WPQR
// tab already chosen. Control runs from a toolbar command or an edit to the list, which changes
// the record, rebuilds the tree and updates the editor; the editor's WPQR is what Delete and
// Duplicate act on. Most rules match those of the WPS catalogue, but Print stays enabled without a
// WPQR, and one test loads both catalogues from files to follow a link between them. Prepared
// answers and file paths must be set before the command that uses them.
class ListaWpqrGUITest : public prova::ConFinestraWPQR {};

// Turns a rectangle into "x,y,width,height", so one comparison covers all four values and prints
// them on failure.
std::string testo(const ui::Rettangolo& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.larghezza) + "," +
           std::to_string(r.altezza);
}

TEST_F(ListaWpqrGUITest, LaSchedaMostraIlCatalogoEDisponeLaFinestra) {
    EXPECT_TRUE(lista->visibile());
    EXPECT_FALSE(pagina->listaWPSGUI->visibile());
    const ui::Rettangolo client = pagina->rettangoloClient();
    // Same margins as the WPS catalogue, 10 at the sides and below and 30 above, because the two
    // windows take turns in one place.
    EXPECT_EQ(testo(lista->rettangolo()), testo({10, 30, client.larghezza - 20, client.altezza - 40}));
    const ui::Rettangolo proprio = lista->rettangoloClient();
    // The areas inside come from the window's own client size, not the page's, since the child
    // widgets are placed relative to it.
    const GeometriaListaGUI aree = geometriaListaGUI(proprio.larghezza, proprio.altezza);
    EXPECT_EQ(testo(lista->pannelloLista->rettangolo()), testo(aree.pannello));
    EXPECT_EQ(testo(editor->rettangolo()), testo(aree.editor));

    // The toolbar: the five commands, five separators, Print.
    EXPECT_EQ(lista->toolbar->elementi(), (std::vector<int>{0, 1, 2, 3, 4, -1, -1, -1, -1, -1, 5}));
    // Indexed by button identifier. The same key supplies both the caption and the tooltip, so the
    // loop checks the two against one entry.
    const char* const chiavi[] = {"Home", "Salva lista WPQR", "Aggiungi WPQR", "Elimina WPQR", "Duplica WPQR",
                                  "STAMPA_RANGE_QUALIFICATION"};
    // Image numbers are not button identifiers: Delete is button 3 with image 4, Duplicate is 4
    // with image 5, and Print is 5 with image 8. Inserting an image in the strip shifts these
    // numbers.
    const int immagini[] = {0, 1, 2, 4, 5, 8};
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(lista->toolbar->testoPulsante(id), traduci(chiavi[id]));
        EXPECT_EQ(lista->toolbar->suggerimentoPulsante(id), traduci(chiavi[id]));
        EXPECT_EQ(lista->toolbar->immaginePulsante(id), immagini[id]);
    }

    // The page's refresh shows the WPS catalogue again.
    finestra->aggiornaTutto();
    EXPECT_FALSE(lista->visibile());
    // The refresh leaves the second tab selected while the WPS catalogue is showing, so the test
    // goes to the first tab and back to make a real change of choice.
    ui::prova::simulaScelta(pagina->schede, 0);
    ui::prova::simulaScelta(pagina->schede, 1);
    EXPECT_TRUE(lista->visibile());
    EXPECT_FALSE(pagina->listaWPSGUI->visibile());
}

TEST_F(ListaWpqrGUITest, CatalogoVuotoAggiungiDuplicaRadiceEHome) {
    EXPECT_EQ(nodiAlbero(), std::vector<std::string>{"Lista WPQR"});
    EXPECT_FALSE(abilitato(ListaWpqrGUI::ELIMINA));
    EXPECT_FALSE(abilitato(ListaWpqrGUI::DUPLICA));
    EXPECT_TRUE(abilitato(ListaWpqrGUI::STAMPA)) << "Print is always enabled";
    EXPECT_FALSE(editor->visibile());

    // Print, Delete and Duplicate without a WPQR do nothing at all.
    for (int pulsante : {int(ListaWpqrGUI::STAMPA), int(ListaWpqrGUI::ELIMINA), int(ListaWpqrGUI::DUPLICA)}) {
        // The command is sent straight to the toolbar, even for the two disabled buttons. The
        // handlers themselves must therefore cope with having no current WPQR.
        ui::prova::simulaComando(lista->toolbar, pulsante);
        ui::elaboraEventi();
    }
    // An empty record means no question, no message and no error for any of the three commands.
    EXPECT_TRUE(dialoghi->domande.empty());
    EXPECT_EQ(core->listaWpqr->getNumeroWpqr(), 0);

    WPQR* nuova = aggiungi();
    // Without a WPQR the following lines would use a null pointer, so the test stops here.
    ASSERT_NE(nuova, nullptr);
    EXPECT_EQ(nuova->getId(), "0");
    EXPECT_EQ(nodiAlbero(), (std::vector<std::string>{"Lista WPQR", "NUOVA WPQR"}));
    EXPECT_TRUE(editor->visibile());
    EXPECT_EQ(editor->widget<ui::CasellaTesto>(editor->generale, QG_NOME)->testo(), "NUOVA WPQR");
    // Adding alone makes the list unsaved, before any field has been edited.
    EXPECT_FALSE(core->listaWpqr->salvata);
    EXPECT_TRUE(abilitato(ListaWpqrGUI::ELIMINA)) << "the states follow the WPQR shown";
    EXPECT_TRUE(abilitato(ListaWpqrGUI::DUPLICA));

    // Changes the record behind the tree's back. Duplicate rebuilds the tree, so the new name "A"
    // shows up together with "A_duplicato".
    nuova->setNome("A");
    comando(ListaWpqrGUI::DUPLICA);
    ASSERT_EQ(core->listaWpqr->getNumeroWpqr(), 2);
    EXPECT_EQ(nodiAlbero(), (std::vector<std::string>{"Lista WPQR", "A", "A_duplicato"}));
    // The copy is appended at index 1 and becomes the current WPQR in place of its source.
    EXPECT_EQ(editor->getWpqr(), core->listaWpqr->getWpqr(1));
    EXPECT_TRUE(editor->visibile());

    // The root row, and Home, hide the editor and close Delete and
    // Duplicate.
    ui::prova::simulaSelezione(lista->albero, lista->radice);
    EXPECT_FALSE(editor->visibile());
    EXPECT_EQ(editor->getWpqr(), nullptr);
    EXPECT_FALSE(abilitato(ListaWpqrGUI::ELIMINA));
    EXPECT_FALSE(abilitato(ListaWpqrGUI::DUPLICA));
    scegli(0);
    // Choosing the first row brings back the very same record, not a copy of it.
    EXPECT_EQ(editor->getWpqr(), nuova);
    EXPECT_TRUE(editor->visibile());
    comando(ListaWpqrGUI::HOME);
    EXPECT_FALSE(editor->visibile());
    EXPECT_EQ(editor->getWpqr(), nullptr);
    EXPECT_FALSE(abilitato(ListaWpqrGUI::ELIMINA));
    EXPECT_FALSE(abilitato(ListaWpqrGUI::DUPLICA));
}

TEST_F(ListaWpqrGUITest, EliminaChiedeConLaDomandaDelleWps) {
    aggiungi();
    WPQR* seconda = aggiungi();
    seconda->setNome("B");
    // Empties what adding may have recorded, so the lists compared below hold the dialogs of this
    // command alone.
    dialoghi->domande.clear();

    accoda("in coda");
    dialoghi->risposte = {ui::Risposta::No};
    // Set before the No, to show that a declined deletion leaves the list counted as saved. It is
    // still true when the Yes follows, so the false after that comes from the deletion.
    core->listaWpqr->salvata = true;
    comando(ListaWpqrGUI::ELIMINA);
    // The question uses the key CANC_WPS, shared with the WPS catalogue, so changing that
    // translation changes both windows.
    const std::string domanda = traduci("Conferma eliminazione") + "|" + traduci("CANC_WPS") + " 'B'?\n " +
                                traduci("OPERAZIONE_IRREVERS");
    EXPECT_EQ(domandeFatte(), std::vector<std::string>{domanda});
    // The question is the first dialog recorded and the queued message comes after it.
    EXPECT_EQ(dialoghi->domande.front().icona, ui::Icona::Domanda);
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{"T|in coda"}) << "shown after a No too";
    EXPECT_EQ(core->listaWpqr->getNumeroWpqr(), 2);
    EXPECT_TRUE(core->listaWpqr->salvata);
    EXPECT_EQ(editor->getWpqr(), seconda);

    dialoghi->risposte = {ui::Risposta::Si};
    comando(ListaWpqrGUI::ELIMINA);
    EXPECT_EQ(core->listaWpqr->getNumeroWpqr(), 1);
    // The deleted record stays alive and can be found by its identifier, so the pointer seconda is
    // still valid after the command.
    EXPECT_EQ(core->listaWpqr->trovaWpqrEliminata(seconda->getId()), seconda);
    EXPECT_FALSE(core->listaWpqr->salvata);
    EXPECT_EQ(editor->getWpqr(), nullptr);
    EXPECT_FALSE(editor->visibile());
    EXPECT_EQ(nodiAlbero(), (std::vector<std::string>{"Lista WPQR", "NUOVA WPQR"}));
    EXPECT_FALSE(abilitato(ListaWpqrGUI::ELIMINA));
}

TEST_F(ListaWpqrGUITest, SalvataggioRifiutatoFallitoERiuscito) {
    const std::string file = core->gestoreCartellaDati->percorsoCartella + "/Archivio/WPQR.xml";
    // Kept to compare with the file after the refusal, which has to come before any writing.
    const std::string prima = prova::leggiFile(file);
    WPQR* q = aggiungi();
    // The name serves two later checks: it must appear in the saved file and in the question that
    // Delete asks.
    q->setNome("Q 135");
    dialoghi->domande.clear();

    comando(ListaWpqrGUI::SALVA);
    // The refusal is titled with the key "ERRORE", while the failed write below uses "Errore".
    // They are two separate translation keys, so the checks tell the two paths apart.
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{traduci("ERRORE") + "|" +
                                                           traduci("LISTA_WPQR_CONTIENE_PROC_NON_COMPL_PASSATE")});
    EXPECT_EQ(dialoghi->domande.front().titolo, traduci("ERRORE"));
    EXPECT_EQ(prova::leggiFile(file), prima) << "no file changed";
    EXPECT_FALSE(core->listaWpqr->salvata);
    EXPECT_TRUE(editor->visibile()) << "a refusal leaves tree and editor";

    // A write that fails shows the list's own error.
    q->passate.push_back(passata("1"));
    std::remove(file.c_str());
    // A directory under the file's name makes the write fail whatever rights the tests run with.
    // It stays empty, so rmdir can remove it afterwards.
    mkdir(file.c_str(), 0755);
    dialoghi->domande.clear();
    comando(ListaWpqrGUI::SALVA);
    ASSERT_EQ(messaggiMostrati().size(), 1u);
    // Position 0 asks for a message that starts with this text, leaving the rest of it unchecked.
    EXPECT_EQ(messaggiMostrati()[0].find(traduci("Errore") + "|" + traduci("SALVA_WPQR_FALLITO")), 0u);
    EXPECT_FALSE(core->listaWpqr->salvata);

    rmdir(file.c_str());
    comando(ListaWpqrGUI::SALVA);
    EXPECT_TRUE(core->listaWpqr->salvata);
    EXPECT_FALSE(editor->visibile());
    EXPECT_EQ(editor->getWpqr(), q) << "the WPQR last shown stays current";
    EXPECT_EQ(lista->albero->selezionato(), 0);
    // The commands follow the editor's WPQR, which a save keeps, and not the tree, whose selection
    // now reads 0.
    EXPECT_TRUE(abilitato(ListaWpqrGUI::ELIMINA));
    EXPECT_NE(prova::leggiFile(file).find("Q 135"), std::string::npos);

    // Delete asks about it by name.
    dialoghi->domande.clear();
    // No is prepared so that the question can be read without losing the WPQR.
    dialoghi->risposte = {ui::Risposta::No};
    comando(ListaWpqrGUI::ELIMINA);
    ASSERT_EQ(domandeFatte().size(), 1u);
    // The closing quote and question mark make the match cover the end of the name too.
    EXPECT_NE(domandeFatte()[0].find("'Q 135'?"), std::string::npos);
}

// A WPQR whose identifier cannot name a folder ("a/b", from a file edited
// by hand) keeps it in the window too: the user is told with a warning, the
// WPQR shows and saves under it, the WPS that cites it keeps the link, and
// no folder is made or used for it, not even the one new WPQRs share (its
// certificate cannot be attached until the file is mended, and is refused).
TEST_F(ListaWpqrGUITest, UnaWpqrConUnIdentificativoRifiutatoComeCartellaLoTieneEResta) {
    // Two separate roots: the catalogues are XML files in the data folder, while the WPQR
    // documents live below another folder. The test watches both.
    const std::string archivio = core->gestoreCartellaDati->percorsoCartella + "/Archivio";
    const std::string cartellaWpqr = core->gestoreCartellaZuvidiVA->percorsoCartella + "/WPQR";
    // Both records get a pass, because a list with an incomplete WPQR is refused on saving, as the
    // test above shows.
    const std::string passata = "<passata><nome>1</nome><tecnologia287>135</tecnologia287></passata>";
    prova::scriviFile(archivio + "/WPQR.xml",
                      "<WPQR><WPQR><Id>a/b</Id><nome>Q barra</nome>" + passata + "</WPQR></WPQR>");
    prova::scriviFile(archivio + "/WPS.xml", "<WPS versione=\"1.1\"><wps><Id>4</Id><nome>W4</nome><wpqr>a/b</wpqr>" +
                                                 passata + "</wps></WPS>");
    // Clears the queue first, so the single warning expected below can come from the loading
    // alone.
    core->gestoreMessaggi->svuota();
    // The WPQR catalogue is loaded first, so the record "a/b" is already there when the WPS that
    // cites it is read.
    core->listaWpqr->caricaXML();
    core->listaWPS->caricaXML();
    finestra->getGestoreMessaggi()->mostraMessaggi();
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{traduci("Attenzione") + "|" + traduci("ID_SENZA_CARTELLA") +
                                                           " WPQR.xml (Q barra): 'a/b'"});
    // Checked before back() is called, which must not be done on an empty vector.
    ASSERT_FALSE(dialoghi->domande.empty());
    EXPECT_EQ(dialoghi->domande.back().icona, ui::Icona::Avviso);

    // The records were loaded directly, without the window, so the tree must be rebuilt before a
    // row can be chosen.
    lista->aggiorna();
    scegli(0);
    WPQR* q = editor->getWpqr();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getId(), "a/b");
    EXPECT_EQ(q->cartella(), "");
    // The rename gives the save something new to write, so finding the new name in the file proves
    // that it was rewritten and not just left as it was.
    scrivi(editor->widget<ui::CasellaTesto>(editor->generale, QG_NOME), "Q rinominata");
    dialoghi->domande.clear();
    comando(ListaWpqrGUI::SALVA);
    // Saved, and said so: no error.
    ASSERT_EQ(messaggiMostrati().size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].icona, ui::Icona::Informazione) << messaggiMostrati()[0];
    EXPECT_TRUE(core->listaWpqr->salvata);
    const std::string fileWpqr = prova::leggiFile(archivio + "/WPQR.xml");
    // The identifier has to survive the round trip unchanged: it must be neither replaced by a new
    // one nor written as an empty element.
    EXPECT_NE(fileWpqr.find("<Id>a/b</Id>"), std::string::npos) << fileWpqr;
    EXPECT_NE(fileWpqr.find("<nome>Q rinominata</nome>"), std::string::npos) << fileWpqr;
    EXPECT_EQ(fileWpqr.find("<Id/>"), std::string::npos) << fileWpqr;
    EXPECT_NE(prova::leggiFile(archivio + "/WPS.xml").find("<wpqr>a/b</wpqr>"), std::string::npos);
    ASSERT_EQ(core->listaWPS->getNumeroWPS(), 1);
    // The link is compared as a pointer: the WPS refers to the very record shown in the editor.
    EXPECT_EQ(core->listaWPS->getWPS(0)->getWpqr(), q);

    // The certificate: refused, nothing copied anywhere.
    const std::string certificato = tmp.sotto("cert.pdf");
    prova::scriviFile(certificato, "pdf");
    // The successful save has hidden the editor, so the WPQR is chosen again before its button is
    // clicked.
    scegli(0);
    // The path is the prepared reply to the file selection that the button opens.
    dialoghi->percorsi = {certificato};
    dialoghi->domande.clear();
    ui::prova::simulaClic(editor->widget<ui::Pulsante>(editor->generale, QG_CARICA_CERTIFICATO));
    ui::elaboraEventi();
    EXPECT_EQ(messaggiMostrati(),
              std::vector<std::string>{traduci("ERRORE") + "|" + traduci("FILE_NON_COPIA_CORRET")});
    // A refused copy must not leave the certificate's name on the record, which would then refer
    // to a file that was not stored.
    EXPECT_EQ(q->getFile(), "");
    // The first two places are in the folder shared by new WPQRs. The third is what would appear
    // if "a/b" were joined to the path, since the slash would make "a" a folder of its own.
    for (const std::string& dove : {cartellaWpqr + "/NuovaWPQR/tmp/cert.pdf", cartellaWpqr + "/NuovaWPQR/cert.pdf",
                                    cartellaWpqr + "/a"})
        EXPECT_FALSE(prova::esiste(dove)) << dove;
}

TEST_F(ListaWpqrGUITest, UnNomeCambiatoRicostruisceLAlberoSottoIlClic) {
    aggiungi();
    WPQR* q = aggiungi();
    core->listaWpqr->salvata = true;
    // The call completes the edit, so the record, the tree and the unsaved flag are already
    // updated when the checks run.
    scrivi(editor->widget<ui::CasellaTesto>(editor->generale, QG_NOME), "WPQR 135 BW");
    EXPECT_EQ(q->getNome(), "WPQR 135 BW");
    EXPECT_EQ(nodiAlbero(), (std::vector<std::string>{"Lista WPQR", "NUOVA WPQR", "WPQR 135 BW"}));
    // The rebuilt tree has a selection of 0, yet the editor stays open on q: rebuilding must not
    // be taken for the user choosing another row.
    EXPECT_EQ(lista->albero->selezionato(), 0);
    EXPECT_TRUE(editor->visibile());
    EXPECT_EQ(editor->getWpqr(), q);
    EXPECT_FALSE(core->listaWpqr->salvata);

    // Remains false if the entry is missing as well as if it says the list is saved, so both would
    // fail.
    bool nominata = false;
    for (const VoceChiusura& voce : finestra->statoSalvataggi())
        if (voce.chiave == "CHIUS_PR_WPQR_NO_SALV") nominata = voce.nonSalvato;
    EXPECT_TRUE(nominata) << "the closing check names the WPQR list";

    // Unchanged, the name leaves the tree and the list as they were.
    core->listaWpqr->salvata = true;
    // A rebuild creates a new tree widget, so an unchanged address shows that no rebuild took
    // place. The last part of the test uses the same address to show the opposite.
    const ui::Albero* prima = lista->albero;
    scrivi(editor->widget<ui::CasellaTesto>(editor->generale, QG_NOME), "WPQR 135 BW");
    EXPECT_EQ(lista->albero, prima);
    EXPECT_TRUE(core->listaWpqr->salvata);
    EXPECT_TRUE(editor->visibile());

    // A click on the tree while the name is being typed stores the name,
    // the tree is built again under it, and the row clicked is chosen.
    ui::prova::simulaTesto(editor->widget<ui::CasellaTesto>(editor->generale, QG_NOME), "Rinominata");
    // Element 0 is the first WPQR, while the one being edited, q, is the second. The row is
    // measured on the old tree, before the click replaces it.
    const ui::Rettangolo riga = lista->albero->rettangoloNodo(lista->elementi[0]);
    ui::prova::simulaClicMouse(lista->albero, {riga.x + 5, riga.y + riga.altezza / 2});
    ui::elaboraEventi();
    // The name goes to q although the click moves the editor elsewhere: the edit must be stored
    // before the current WPQR changes.
    EXPECT_EQ(q->getNome(), "Rinominata");
    EXPECT_EQ(nodiAlbero(), (std::vector<std::string>{"Lista WPQR", "NUOVA WPQR", "Rinominata"}));
    EXPECT_NE(lista->albero, prima);
    EXPECT_FALSE(core->listaWpqr->salvata);
    // The choice survives the rebuild because it ends up on the record of the clicked row, not on
    // a node of the tree that was replaced.
    EXPECT_EQ(editor->getWpqr(), core->listaWpqr->getWpqr(0));
}

TEST_F(ListaWpqrGUITest, StampaApreSoloIlDocumentoScrittoOra) {
    WPQR* q = aggiungi();
    // The viewer holds the older document: it cannot be replaced.
    prova::scriviFile(q->cartella() + "ReportWPQR.pdf", "vecchio");
    // Being read-only is what blocks the replacement. The assertion matters because without it the
    // first print would succeed and prove nothing.
    ASSERT_TRUE(os::impostaSolaLettura(q->cartella() + "ReportWPQR.pdf", true));
    dialoghi->domande.clear();
    comando(ListaWpqrGUI::STAMPA);
    EXPECT_TRUE(aperti.empty()) << "an old report is never opened";
    // The file named, and why it could not be written.
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{traduci("Errore") + "|" + traduci("DE_IMP_PDF_FILE") + "\n" +
                                                           q->cartella() + "ReportWPQR.pdf: " +
                                                           traduci("MOTIVO_PERMESSO")});
    EXPECT_EQ(prova::leggiFile(q->cartella() + "ReportWPQR.pdf"), "vecchio");
    // Neither outcome of printing may change the current WPQR, so this is checked here and again
    // after the successful print.
    EXPECT_EQ(editor->getWpqr(), q) << "print changes nothing";
    EXPECT_TRUE(editor->visibile());

    // Once it is free, the document is written and only then opened.
    ASSERT_TRUE(os::impostaSolaLettura(q->cartella() + "ReportWPQR.pdf", false));
    dialoghi->domande.clear();
    comando(ListaWpqrGUI::STAMPA);
    // Nothing was opened by the failed attempt, so this exact list means the new document was
    // opened once.
    EXPECT_EQ(aperti, std::vector<std::string>{q->cartella() + "ReportWPQR.pdf"});
    EXPECT_TRUE(messaggiMostrati().empty());
    EXPECT_TRUE(prova::pdfValido(q->cartella() + "ReportWPQR.pdf"));
    EXPECT_EQ(editor->getWpqr(), q);
}

}  // namespace
