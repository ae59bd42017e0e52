// The WPQR editor, offscreen with real widgets: the frame and its tabs, the
// general page with the certificate and the drawing, the joint and
// technique page, and the passes page with its entry row.

#include "gui/procedure/ConFinestraWPQR.h"

#include "core/utilitaDate.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "welding/ParametriSaldatura.h"

namespace {

// Drives the WPQR editor through simulated choices, clicks, keys and typed text, and after a step
// compares the record, the widgets and the saved flag of core->listaWpqr. Widgets are reached by
// page array and index, so a test can look them up again after a refresh instead of trusting an
// old pointer. Dialogs are scripted: paths and answers go into dialoghi before the click that
// opens them, and dialoghi->domande is cleared first so that the messages read afterwards belong
// to that step alone. The flag is likewise set to true by hand before a step, since otherwise an
// earlier edit would hide whether this one touched it.
class WPQRGUITest : public prova::ConFinestraWPQR {
protected:
    // The index goes into editor->generale, so it has to be a QG_ value, and the caller names the
    // widget class it expects there.
    template <typename W>
    W* generale(int n) const { return editor->widget<W>(editor->generale, n); }
    // Same lookup in editor->tecnica, with QT_ values. Both helpers take a plain int, so an index
    // of the wrong page compiles and simply reaches another widget.
    template <typename W>
    W* tecnica(int n) const { return editor->widget<W>(editor->tecnica, n); }
    // This list sits in the passes page's own array and not in the entry row, which is why it has
    // a helper apart from riga().
    ui::ElencoDiscesa* singolaMultipla() const {
        return editor->widget<ui::ElencoDiscesa>(editor->passate, QP_SING_MULT);
    }
    // Dereferences without a check, so an editor with its passes page built must exist: tests call
    // it after adding a WPQR.
    RigaPassate& riga() const { return *editor->rigaPassate; }
    // Pending events are run before returning, so the caller can check the visible page at once.
    void scheda(int indice) {
        ui::prova::simulaScelta(editor->schede, indice);
        ui::elaboraEventi();
    }
    // 0 joint and technique, 1 passes.
    int paginaMostrata() const {
        // Equal flags mean both pages are visible or neither is. Either breaks the rule of one
        // page at a time, and -1 then fails a comparison with 0 or 1.
        if (editor->paginaTecnica->visibile() == editor->paginaPassate->visibile()) return -1;
        return editor->paginaTecnica->visibile() ? 0 : 1;
    }
    // The file chosen in the next open-file dialog.
    void sceglieFile(const std::string& percorso) { dialoghi->percorsi = {percorso}; }
    // Returns the full path, ready to hand to sceglieFile. The content is chosen by the caller so
    // that a copy can later be recognised by reading it.
    std::string fileDa(const std::string& nome, const std::string& contenuto) {
        const std::string percorso = tmp.sotto(nome);
        prova::scriviFile(percorso, contenuto);
        return percorso;
    }
    // The row of the process code in the process list.
    int voceProcesso(const std::string& codice) const {
        // The text must match exactly. A code that is not offered gives -1, and callers pass the
        // result straight on as the row to choose, so they count on the code being in the list.
        for (int i = 0; i < riga().processo->numeroVoci(); ++i)
            if (riga().processo->testoVoce(i) == codice) return i;
        return -1;
    }
    // The row is selected before the key is sent because V and Delete act on the selected row.
    // Passing -1 leaves no row selected.
    void tasto(int codice, int rigaScelta) {
        riga().griglia->selezionaRiga(rigaScelta);
        ui::prova::simulaTasto(riga().griglia, codice);
        ui::elaboraEventi();
    }
};

// ---------------------------------------------------------------- frame

TEST_F(WPQRGUITest, AreeSchedeEOgniMostraApreLaTecnica) {
    // Two WPQRs are needed: the edits below go to the one just added, and scegli(0) at the end
    // shows the other, which was never touched.
    aggiungi();
    aggiungi();
    const ui::Rettangolo client = editor->rettangoloClient();
    const AreeEditor aree = areeEditorWpqr(client.larghezza, client.altezza);
    EXPECT_TRUE(editor->paginaGenerale->rettangolo() == aree.generale);
    EXPECT_TRUE(editor->schede->rettangolo() == aree.schede);
    // The comparisons above use areeEditorWpqr for both sides and would accept any layout it
    // returns; these two fix the numbers. The division is in integers: a client height of 605
    // gives 605 * 20 / 100 = 121 for the tabs and 156 for the pages.
    EXPECT_EQ(aree.schede.y, client.altezza * 20 / 100);
    EXPECT_EQ(aree.pagine.y, aree.schede.y + 35);
    // Both pages have the same rectangle, so visibility alone decides which one the user sees.
    for (const ui::Finestra* p : {editor->paginaTecnica, editor->paginaPassate})
        EXPECT_TRUE(p->rettangolo() == aree.pagine);
    EXPECT_EQ(editor->schede->testoScheda(0), traduci("TECNICA_pWPS"));
    EXPECT_EQ(editor->schede->testoScheda(1), traduci("PASSATE_pWPS"));
    EXPECT_EQ(paginaMostrata(), 0);
    EXPECT_TRUE(editor->paginaGenerale->visibile());

    // Widgets other than drop-down lists lie exactly in their cells.
    const std::vector<ui::Rettangolo> celle = disponiRighe(
        righeTecnicaWpqr(), editor->paginaTecnica->rettangoloClient().larghezza, bordoTecnicaWpqr, QT_NUMERO);
    // The cells are indexed by the same QT_ values as the widgets, so one number picks the pair to
    // compare and also names the failing one in the output.
    for (int n : {QT_ETICHETTA_TIPO_GIUNTO, QT_ANGOLO, QT_GOLA, QT_TUTTE_POSIZIONI, QT_DIAMETRO2, QT_CORDONE})
        EXPECT_TRUE(editor->tecnica[n]->rettangolo() == celle[n]) << n;

    scheda(1);
    EXPECT_EQ(paginaMostrata(), 1);
    // An edit refills without rebuilding: the same widgets, the same tab.
    ui::Widget* prima = editor->tecnica[QT_GOLA];
    core->listaWpqr->salvata = true;
    // The record keeps a code and not the row: row 0 stores "sl" and row 1 stores "ml".
    ui::prova::simulaScelta(singolaMultipla(), 0);
    EXPECT_EQ(editor->getWpqr()->singolaMultipla, "sl");
    EXPECT_EQ(paginaMostrata(), 1);
    EXPECT_EQ(editor->tecnica[QT_GOLA], prima);
    EXPECT_FALSE(core->listaWpqr->salvata);
    // Choosing the item already chosen changes nothing.
    core->listaWpqr->salvata = true;
    ui::prova::simulaScelta(singolaMultipla(), 0);
    EXPECT_TRUE(core->listaWpqr->salvata);
    ui::prova::simulaScelta(singolaMultipla(), 1);
    EXPECT_EQ(editor->getWpqr()->singolaMultipla, "ml");

    // The passes tab is open at this point, so the return to page 0 can only come from the new
    // selection.
    scegli(0);
    EXPECT_EQ(paginaMostrata(), 0) << "another WPQR opens the joint and technique page";
    EXPECT_EQ(editor->schede->selezionata(), 0);
    // Nothing was ever chosen for this WPQR, so the list has to be blank instead of still showing
    // the "ml" of the one before.
    EXPECT_EQ(singolaMultipla()->selezionato(), -1);
}

// ---------------------------------------------------------------- general page

TEST_F(WPQRGUITest, DataDiRilascio) {
    WPQR* q = aggiungi();
    auto* data = generale<ui::CasellaTesto>(QG_DATA_RILASCIO);
    EXPECT_EQ(data->testo(), "");
    EXPECT_EQ(generale<ui::Etichetta>(QG_ETICHETTA_NOME)->testo(), traduci("nome"));
    EXPECT_EQ(generale<ui::Etichetta>(QG_ETICHETTA_DATA_RILASCIO)->testo(), traduci("dataRilascio") + ": ");

    // The text is read as day, month, year and written back padded with zeros, so the record and
    // the box agree on "05/03/2021".
    scrivi(data, "5/3/2021");
    EXPECT_EQ(dataInStringa(q->getDataRilascio()), "05/03/2021");
    EXPECT_EQ(data->testo(), "05/03/2021");
    EXPECT_FALSE(core->listaWpqr->salvata);

    core->listaWpqr->salvata = true;
    // Emptied so that the check below speaks of this entry only: no message and no question.
    dialoghi->domande.clear();
    scrivi(data, "05/03/2021");
    EXPECT_TRUE(core->listaWpqr->salvata) << "an unchanged text does nothing";
    EXPECT_TRUE(dialoghi->domande.empty());

    // A day the calendar lacks, written as a date, is named as such.
    const std::pair<const char*, std::string> rifiutati[] = {
        {"32/01/2021", traduci("GIORNO_INESISTENTE") + "\n32/01/2021"}, {"05-03-2021", traduci("DATA_NON_ACCETTABILE")}};
    // The two texts fail in different ways. The first has the form of a date but names day 32, so
    // the message repeats it on a second line; the second has dashes and gets the general message.
    // The saved flag is still true from the step above, so the last check in the loop shows that a
    // refusal leaves it alone.
    for (const auto& [rifiutato, detto] : rifiutati) {
        dialoghi->domande.clear();
        scrivi(data, rifiutato);
        EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{"Errore|" + detto});
        EXPECT_EQ(dataInStringa(q->getDataRilascio()), "05/03/2021");
        EXPECT_EQ(data->testo(), "05/03/2021") << "the box shows the date the WPQR holds";
        EXPECT_TRUE(core->listaWpqr->salvata);
    }
    // An empty text is not a refusal: it removes the date, which the record expresses as -1.
    scrivi(data, "");
    EXPECT_EQ(q->getDataRilascio(), -1);
}

// The certificate passes through two folders. Picking it copies it to cartellaTmp(), and saving
// brings it into cartella(); the view button looks in the second, so it finds nothing until the
// save.
TEST_F(WPQRGUITest, CertificatoInAttesaEApertoDopoIlSalvataggio) {
    WPQR* q = aggiungi();
    q->passate.push_back(passata("1"));
    auto* vedi = generale<ui::Pulsante>(QG_VEDI_CERTIFICATO);
    EXPECT_FALSE(vedi->abilitato());

    // A cancelled dialog changes nothing and shows nothing.
    core->listaWpqr->salvata = true;
    // An empty path stands for a dialog closed without a choice.
    sceglieFile("");
    ui::prova::simulaClic(generale<ui::Pulsante>(QG_CARICA_CERTIFICATO));
    // File dialogs are recorded in domande just as messages are. A size of 1 therefore proves both
    // that the dialog opened and that no message followed the cancel, and the assertion protects
    // the index used next.
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].filtro.descrizione, "tutti (*.*)");
    EXPECT_EQ(dialoghi->domande[0].filtro.modello, "*.*");
    EXPECT_TRUE(core->listaWpqr->salvata);

    sceglieFile(fileDa("certificato.pdf", "pdf"));
    ui::prova::simulaClic(generale<ui::Pulsante>(QG_CARICA_CERTIFICATO));
    EXPECT_EQ(q->getFile(), "certificato.pdf");
    EXPECT_EQ(generale<ui::Etichetta>(QG_CERTIFICATO)->testo(), "certificato.pdf");
    EXPECT_TRUE(prova::esiste(q->cartellaTmp() + "certificato.pdf"));
    EXPECT_FALSE(core->listaWpqr->salvata);

    // It waits in "tmp": viewing it says it is not there yet.
    editor->aggiorna();
    // After a refill the button is enabled because the WPQR has a file name, even though the file
    // is not in its final folder. The click has to find that out.
    ASSERT_TRUE(vedi->abilitato());
    dialoghi->domande.clear();
    ui::prova::simulaClic(vedi);
    EXPECT_TRUE(aperti.empty());
    EXPECT_EQ(messaggiMostrati(),
              std::vector<std::string>{traduci("ERRORE") + "|" + traduci("CERTIFICATO_NON_ESISTE_O_DANEGGIATO")});

    comando(ListaWpqrGUI::SALVA);
    ASSERT_TRUE(core->listaWpqr->salvata);
    scegli(0);
    // Looked up again, so that the step does not depend on the old pointer outliving the save and
    // the new selection.
    ui::prova::simulaClic(generale<ui::Pulsante>(QG_VEDI_CERTIFICATO));
    EXPECT_EQ(aperti, std::vector<std::string>{q->cartella() + "certificato.pdf"});

    // A name another file of the WPQR has, and a copy that fails: their
    // messages, and the certificate stays.
    prova::scriviFile(q->cartella() + "disegno.jpg", "jpeg");
    // The first file exists and clashes with disegno.jpg in the WPQR's folder, although the record
    // does not name that file as its drawing: the folder decides. The second path is never
    // written, so the copy has nothing to read.
    for (const auto& caso : {std::make_pair(fileDa("disegno.jpg", "x"), "ESISTE_GIA_DOC_STR_RINOMINA_RIPROVA"),
                             std::make_pair(tmp.sotto("manca.pdf"), "FILE_NON_COPIA_CORRET")}) {
        dialoghi->domande.clear();
        sceglieFile(caso.first);
        ui::prova::simulaClic(generale<ui::Pulsante>(QG_CARICA_CERTIFICATO));
        EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{traduci("ERRORE") + "|" + traduci(caso.second)});
        EXPECT_EQ(q->getFile(), "certificato.pdf");
        EXPECT_EQ(generale<ui::Etichetta>(QG_CERTIFICATO)->testo(), "certificato.pdf");
        EXPECT_TRUE(prova::esiste(q->cartella() + "certificato.pdf"));
    }

    // A stored name that leads out of the folder is never opened.
    q->setFile("../../../dati/Archivio/WPQR.xml");
    dialoghi->domande.clear();
    ui::prova::simulaClic(generale<ui::Pulsante>(QG_VEDI_CERTIFICATO));
    // One file was opened earlier in the test, so a count still at 1 means this click opened none.
    // The name was set on the record with no refill, which shows that the click reads it from the
    // WPQR and not from the label.
    EXPECT_EQ(aperti.size(), 1u);
    EXPECT_EQ(messaggiMostrati(),
              std::vector<std::string>{traduci("ERRORE") + "|" + traduci("CERTIFICATO_NON_ESISTE_O_DANEGGIATO")});
}

// Unlike the certificate, the drawing goes straight into cartella(), so it can be opened before
// any save.
TEST_F(WPQRGUITest, DisegnoCopiatoEApertoSubito) {
    WPQR* q = aggiungi();
    auto* vedi = generale<ui::Pulsante>(QG_VEDI_DISEGNO);
    EXPECT_FALSE(vedi->abilitato());
    sceglieFile(fileDa("pianta.jpg", "jpeg"));
    ui::prova::simulaClic(generale<ui::Pulsante>(QG_CARICA_DISEGNO));
    ASSERT_EQ(q->getDisegno(), "pianta.jpg");
    EXPECT_EQ(dialoghi->domande.back().filtro.descrizione, "immagini (*.jpg)");
    EXPECT_EQ(dialoghi->domande.back().filtro.modello, "*.jpg");
    EXPECT_TRUE(vedi->abilitato()) << "the editor is filled again";
    EXPECT_FALSE(core->listaWpqr->salvata);
    ui::prova::simulaClic(vedi);
    EXPECT_EQ(aperti, std::vector<std::string>{q->cartella() + "pianta.jpg"});

    // A name taken by the waiting certificate is refused; the drawing
    // stays.
    prova::scriviFile(q->cartellaTmp() + "foto.jpg", "certificato");
    dialoghi->domande.clear();
    // No foto.jpg lies in the final folder, only in "tmp". Accepting the drawing would put two
    // files of one name in the same folder once the save brings the certificate over.
    sceglieFile(fileDa("foto.jpg", "jpeg"));
    ui::prova::simulaClic(generale<ui::Pulsante>(QG_CARICA_DISEGNO));
    EXPECT_EQ(messaggiMostrati(),
              std::vector<std::string>{traduci("ERRORE") + "|" + traduci("ESISTE_GIA_IMG_RINOMINA_RIPROVA")});
    EXPECT_EQ(q->getDisegno(), "pianta.jpg");
    EXPECT_TRUE(prova::esiste(q->cartella() + "pianta.jpg"));

    // An empty drawing file is reported, not opened.
    prova::scriviFile(q->cartella() + "pianta.jpg", "");
    dialoghi->domande.clear();
    // The file exists but has no content, so existence alone is not enough for opening it. The
    // count of opened files stays at the 1 of the earlier view.
    ui::prova::simulaClic(vedi);
    EXPECT_EQ(aperti.size(), 1u);
    EXPECT_EQ(messaggiMostrati(),
              std::vector<std::string>{traduci("ERRORE") + "|" + traduci("FILE_DISEGNO_NON_ESISTE_O_DANEGGIATO")});
}

// The documents folder moved from the settings window while the WPQR is in
// the editor: the certificate opens, the range report prints, a new
// certificate waits and the save files it, all at the new place; the old
// one is left as the move left it.
TEST_F(WPQRGUITest, AfterTheDocumentsFolderMovesTheWpqrWorksAtTheNewPlaceOnly) {
    WPQR* q = aggiungiConPassata();
    sceglieFile(fileDa("certificato.pdf", "primo"));
    ui::prova::simulaClic(generale<ui::Pulsante>(QG_CARICA_CERTIFICATO));
    comando(ListaWpqrGUI::SALVA);
    // The member pointer names the settings button that moves the folder. The result carries the
    // old and new paths and a snapshot of the old folder taken after the move, which the end of
    // the test compares against.
    const Spostata s = spostaInAltrove(&FinestraImpostazioni::btnCartellaDoc, core->gestoreCartellaZuvidiVA);
    ASSERT_TRUE(s.riuscita);
    // Spelled out from the new root instead of asked of q->cartella(), so a WPQR still tied to the
    // old folder would be caught.
    const std::string nuova = s.nuova + "/WPQR/" + q->getId() + "/";
    EXPECT_EQ(prova::leggiFile(nuova + "certificato.pdf"), "primo");
    aperti.clear();
    scegli(0);
    // The same object must still be shown after the move, since the rest of the test goes on
    // reading q.
    ASSERT_EQ(editor->getWpqr(), q);

    ui::prova::simulaClic(generale<ui::Pulsante>(QG_VEDI_CERTIFICATO));
    comando(ListaWpqrGUI::STAMPA);
    // The order is that of the two actions: the certificate is viewed first, then the report is
    // printed and opened.
    EXPECT_EQ(aperti, (std::vector<std::string>{nuova + "certificato.pdf", nuova + "ReportWPQR.pdf"}));
    EXPECT_TRUE(prova::esiste(nuova + "ReportWPQR.pdf"));

    // A different name and content let the renewed certificate be told from "primo" both while it
    // waits in "tmp" and once it is saved.
    sceglieFile(fileDa("rinnovo.pdf", "secondo"));
    ui::prova::simulaClic(generale<ui::Pulsante>(QG_CARICA_CERTIFICATO));
    EXPECT_EQ(q->getFile(), "rinnovo.pdf");
    EXPECT_EQ(prova::leggiFile(nuova + "tmp/rinnovo.pdf"), "secondo");
    comando(ListaWpqrGUI::SALVA);
    EXPECT_EQ(prova::leggiFile(nuova + "rinnovo.pdf"), "secondo");
    // Viewing, printing, loading and saving came after the snapshot, so equality means none of
    // them wrote to the old place.
    EXPECT_EQ(prova::istantaneaCartella(s.vecchia, true), s.vecchiaDopo);
    // The snapshot alone would also match if the move had left the WPQR folder behind, so its
    // absence is checked separately.
    EXPECT_FALSE(prova::esiste(s.vecchia + "/WPQR"));
}

// ---------------------------------------------------------------- joint and technique page

TEST_F(WPQRGUITest, TipoDiGiuntoFormeDettaglioPosizioneEMateriali) {
    WPQR* q = aggiungi();
    // A reference into the WPQR: it shows the edits only as long as the editor writes into this
    // same object and does not replace it.
    ParametriSaldatura& p = *q->parametri;
    auto* tipo = tecnica<ui::ElencoDiscesa>(QT_TIPO_GIUNTO);
    ASSERT_EQ(tipo->numeroVoci(), 6);
    EXPECT_EQ(tipo->testoVoce(1), traduci("t-t parziale p. (BW)"));
    auto* dettaglio = tecnica<ui::ElencoDiscesa>(QT_DETTAGLIO);
    ASSERT_EQ(dettaglio->numeroVoci(), 3) << "three weld details are offered";
    // The entry starts with the code that p.dettaglio stores and may go on with a description, so
    // only its first five characters are compared.
    EXPECT_EQ(dettaglio->testoVoce(1).substr(0, 5), "ss nb");
    EXPECT_FALSE(dettaglio->abilitato());

    // Entry 1: butt weld, partial; the throat goes to 0 and closes.
    p.spessoreGola[0] = 5.0f;
    // Throat and angle are given values on the record so that the choice has something to clear;
    // starting from 0 the checks would prove nothing.
    p.angoloBCW[0] = 30.0f;
    ui::prova::simulaScelta(tipo, 1);
    EXPECT_EQ(p.tipo, "BW");
    EXPECT_FALSE(p.piena_pen);
    EXPECT_EQ(p.spessoreGola[0], 0.0f);
    EXPECT_EQ(p.angoloBCW[0], 0.0f);
    EXPECT_TRUE(dettaglio->abilitato());
    EXPECT_FALSE(tecnica<ui::CasellaTesto>(QT_GOLA)->abilitato());
    ui::prova::simulaScelta(dettaglio, 1);
    EXPECT_EQ(p.dettaglio, "ss nb");
    EXPECT_EQ(dettaglio->selezionato(), 1);

    // Entry 2: fillet, full; the detail goes, the throat opens.
    ui::prova::simulaScelta(tipo, 2);
    EXPECT_EQ(p.tipo, "FW");
    EXPECT_TRUE(p.piena_pen);
    EXPECT_EQ(p.dettaglio, "");
    EXPECT_FALSE(dettaglio->abilitato());
    EXPECT_EQ(dettaglio->selezionato(), -1);
    // The comma is taken as the decimal point, and the box then shows the stored number written
    // with a point.
    scrivi(tecnica<ui::CasellaTesto>(QT_GOLA), "12,5");
    EXPECT_EQ(p.spessoreGola[0], 12.5f);
    EXPECT_EQ(tecnica<ui::CasellaTesto>(QT_GOLA)->testo(), "12.5");

    // Entry 4: branch connection, full; the throat stays, the angle opens.
    ui::prova::simulaScelta(tipo, 4);
    EXPECT_EQ(p.tipo, "BCW");
    // A butt weld cleared the throat, a branch connection keeps the 12.5 entered for the fillet.
    // The clearing thus depends on the type chosen and not on the mere change of type.
    EXPECT_EQ(p.spessoreGola[0], 12.5f);
    EXPECT_TRUE(tecnica<ui::CasellaTesto>(QT_ANGOLO)->abilitato());
    scrivi(tecnica<ui::CasellaTesto>(QT_ANGOLO), "45");
    EXPECT_EQ(p.angoloBCW[0], 45.0f);

    ui::prova::simulaScelta(tecnica<ui::ElencoDiscesa>(QT_POSIZIONE), 5);
    // Ties row 5 to "PF" first, so a reordered list fails here and not in the check of the record.
    ASSERT_EQ(tecnica<ui::ElencoDiscesa>(QT_POSIZIONE)->testo().substr(0, 2), "PF");
    EXPECT_EQ(p.posizione, "PF");
    ui::prova::simulaClic(tecnica<ui::CasellaSpunta>(QT_TUTTE_POSIZIONI));
    EXPECT_TRUE(q->perTuttePosizioni);

    // Side 2 as plate: its diameter goes to 0 and the box closes.
    ui::prova::simulaScelta(tecnica<ui::ElencoDiscesa>(QT_FORMA2), 1);
    // The diameter is typed while side 2 has the other form, because choosing the plate closes
    // this box.
    scrivi(tecnica<ui::CasellaTesto>(QT_DIAMETRO2), "114,3");
    // 114.3 has no exact binary form. The check holds because both sides are rounded to float;
    // against the double 114.3 it would fail.
    EXPECT_EQ(p.diametro2[0], 114.3f);
    ui::prova::simulaScelta(tecnica<ui::ElencoDiscesa>(QT_FORMA2), 0);
    EXPECT_EQ(p.forma2, "P");
    EXPECT_EQ(p.diametro2[0], 0.0f);
    EXPECT_EQ(tecnica<ui::CasellaTesto>(QT_DIAMETRO2)->testo(), "");
    EXPECT_FALSE(tecnica<ui::CasellaTesto>(QT_DIAMETRO2)->abilitato());

    // A base material: its id and group.
    const AnagraficaMatBase& catalogo = *core->gestoreAnagrafiche->anagraficaMatBase;
    // Row 1 is used below, so the catalogue must have at least two materials.
    ASSERT_GE(catalogo.numeroMateriali(), 2);
    auto* materiale = tecnica<ui::ElencoDiscesa>(QT_MATERIALE1);
    EXPECT_EQ(materiale->numeroVoci(), catalogo.numeroMateriali());
    EXPECT_EQ(materiale->testoVoce(1), catalogo.descrizione(1));
    // The row in the list is the index in the catalogue, with no translation between them. The
    // WPQR takes the id at that index and the parameters take the group code.
    ui::prova::simulaScelta(materiale, 1);
    EXPECT_EQ(q->id_MB_mediatore_1, catalogo.getId(1));
    EXPECT_EQ(p.tipoMateriale1, catalogo.getRelazioneCodice287(1));
    EXPECT_EQ(materiale->selezionato(), 1);
}

TEST_F(WPQRGUITest, CaselleNumericheETestiTecnici) {
    WPQR* q = aggiungi();
    ParametriSaldatura& p = *q->parametri;
    scrivi(tecnica<ui::CasellaTesto>(QT_SPESSORE1), "12,5");
    EXPECT_EQ(p.spessore1[0], 12.5f);

    // A text that is not a number: its message, nothing stored, the stored
    // value shown again.
    struct Rifiuto {
        // A QT_ index and not a pointer: the loop resolves it to the box in its own round, after
        // the refill.
        int casella;
        const char* testo;
        const char* chiave;
    };
    // A number followed by something else is refused whole, not read up to where it stops making
    // sense: "12,5 mm" does not become 12.5. The angle box has a message of its own.
    const Rifiuto rifiuti[] = {
        {QT_SPESSORE1, "abc", "QUESTO_DATO_UN NUMERO"},
        {QT_GOLA, "12,5 mm", "QUESTO_DATO_UN NUMERO"},
        {QT_DIAMETRO1, "D60", "QUESTO_DATO_UN NUMERO"},
        {QT_ANGOLO, "45\xB0", "DATO_ERRATTO_ANGOLO_BCW_UN_NUMERO"},
    };
    // The last case types into the angle box, which a branch connection opens. The type is set on
    // the record directly, so the refill is needed for the boxes to follow.
    p.tipo = "BCW";
    editor->aggiorna();
    for (const Rifiuto& r : rifiuti) {
        core->listaWpqr->salvata = true;
        dialoghi->domande.clear();
        auto* casella = tecnica<ui::CasellaTesto>(r.casella);
        // Taken before typing because the boxes differ: the thickness shows "12.5" from above,
        // while others may be empty. A refusal has to bring back exactly this text.
        const std::string prima = casella->testo();
        scrivi(casella, r.testo);
        EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{"Errore|" + traduci(r.chiave)}) << r.testo;
        EXPECT_EQ(casella->testo(), prima) << r.testo;
        EXPECT_TRUE(core->listaWpqr->salvata) << r.testo;
    }
    EXPECT_EQ(p.spessore1[0], 12.5f);

    // The preheat box keeps its text as typed, a comma read as the point.
    auto* preriscaldo = tecnica<ui::CasellaTesto>(QT_PRERISCALDO);
    // The value is stored as text, so an empty box stays empty instead of turning into 0, and a
    // negative temperature is kept.
    for (const auto& caso : {std::make_pair("", ""), std::make_pair("-5", "-5"), std::make_pair("12,5", "12.5")}) {
        scrivi(preriscaldo, caso.first);
        EXPECT_EQ(q->preriscaldo, caso.second) << caso.first;
    }
    // A plus sign, a space at either end, a second point and a lone minus are refused. The value
    // expected after them is "12.5", left by the last accepted case above, so the two loops must
    // keep their order.
    for (const char* rifiutato : {"+5", " 5", "5 ", "1.2.3", "-"}) {
        dialoghi->domande.clear();
        scrivi(preriscaldo, rifiutato);
        EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{"Errore|" + traduci("QUESTO_DATO_UN NUMERO")})
            << rifiutato;
        EXPECT_EQ(q->preriscaldo, "12.5");
        EXPECT_EQ(preriscaldo->testo(), "12.5");
    }
    scrivi(tecnica<ui::CasellaTesto>(QT_INTERPASS), "250");
    EXPECT_EQ(q->interpass, "250");
    scrivi(tecnica<ui::CasellaTesto>(QT_UGELLO), "14");
    EXPECT_EQ(q->diametroUgello, "14");
    scrivi(tecnica<ui::CasellaTesto>(QT_MODO_TRASFER), "spray arc");
    EXPECT_EQ(q->modoTrasfer, "spray arc");
    // Free text: the degree sign that the angle box refuses is stored here as it is.
    scrivi(tecnica<ui::CasellaTesto>(QT_PREPARAZIONE), "V 60\xB0");
    EXPECT_EQ(q->preparazioni, "V 60\xB0");

    // Leaving a box unchanged changes nothing; a new text does.
    core->listaWpqr->salvata = true;
    // One box is empty and the next holds a value; in both, the text typed equals the one shown.
    scrivi(tecnica<ui::CasellaTesto>(QT_PORTATA_GAS), "");
    scrivi(tecnica<ui::CasellaTesto>(QT_INTERPASS), "250");
    EXPECT_TRUE(core->listaWpqr->salvata);
    scrivi(tecnica<ui::CasellaTesto>(QT_PORTATA_GAS), "15");
    EXPECT_FALSE(core->listaWpqr->salvata);
}

// ---------------------------------------------------------------- passes page

TEST_F(WPQRGUITest, RigaDellePassateEApportoTermico) {
    WPQR* q = aggiungi();
    scheda(1);
    EXPECT_EQ(riga().griglia->numeroRighe(), 0);
    EXPECT_EQ(singolaMultipla()->selezionato(), -1);

    // The heat input needs process, current, voltage and speed. The current is entered last, so
    // its result can be checked as soon as that box is done.
    ui::prova::simulaTesto(riga().numero, "1");
    ui::prova::simulaScelta(riga().processo, voceProcesso("135"));
    ui::prova::simulaTesto(riga().volt, "24");
    ui::prova::simulaTesto(riga().speed, "300");
    scrivi(riga().amper, "150-180");
    // The figures follow amperes times volts times 60, over speed times 1000, with the factor 0.8
    // for process 135. 150 * 24 * 60 / 300000 * 0.8 = 0.576 gives 0.58, and 180 A gives 0.691, so
    // 0.69. A range in one input makes a range in the result.
    EXPECT_EQ(riga().apporto->testo(), "0.58-0.69");
    EXPECT_FALSE(riga().apporto->abilitato());

    dialoghi->domande.clear();
    scrivi(riga().amper, "abc");
    EXPECT_EQ(messaggiMostrati(),
              std::vector<std::string>{"Errore|" + traduci("wps_passata_DATO_INSER_ERRATO_ESEMPIO_a_v_s_RANGE")});
    EXPECT_EQ(riga().apporto->testo(), "0.58-0.69") << "the heat input stays as it was";
    dialoghi->domande.clear();
    // Unlike "abc", this text begins with a number and draws no message, but no heat input can be
    // worked out from it, so the box is emptied.
    scrivi(riga().amper, "150-x");
    EXPECT_TRUE(messaggiMostrati().empty());
    EXPECT_EQ(riga().apporto->testo(), "");
    // Puts the good range back, so the pass added next carries "0.58-0.69".
    scrivi(riga().amper, "150-180");

    // A pass added marks the list unsaved and empties the entry row.
    core->listaWpqr->salvata = true;
    // This is the button of the entry row, not the fixture's aggiungi() that adds a WPQR.
    ui::prova::simulaClic(riga().aggiungi);
    ASSERT_EQ(q->passate.size(), 1u);
    EXPECT_EQ(q->passate[0]->getAppTermico(), "0.58-0.69");
    EXPECT_FALSE(core->listaWpqr->salvata);
    EXPECT_EQ(riga().griglia->numeroRighe(), 1);
    EXPECT_EQ(riga().griglia->cella(0, 9), "0.58-0.69");
    EXPECT_EQ(riga().numero->testo(), "");
    EXPECT_EQ(riga().processo->selezionato(), -1);
    // A number alone is enough to add a pass; the other fields may stay empty.
    for (const char* nome : {"2", "3"}) {
        ui::prova::simulaTesto(riga().numero, nome);
        ui::prova::simulaClic(riga().aggiungi);
    }
    ASSERT_EQ(q->passate.size(), 3u);

    // V on the second pass, a change, "Agg Passata": replaced in place, the
    // list unsaved; only the passes page is filled again.
    const Passata* prima = q->passate[0].get();
    // The neighbours of the second pass are remembered by address. Finding the same addresses
    // later proves that the change replaced one element and did not rebuild the list.
    const Passata* terza = q->passate[2].get();
    tasto('V', 1);
    EXPECT_EQ(editor->getPassataInModifica(), q->passate[1].get());
    EXPECT_EQ(riga().numero->testo(), "2");
    ui::prova::simulaTesto(riga().volt, "30");
    // Changed behind the editor's back. The box on the technique page would show this text after a
    // full refill, so finding it still empty proves that only the passes page was filled.
    q->preparazioni = "scritta altrove";
    core->listaWpqr->salvata = true;
    ui::prova::simulaClic(riga().aggiungi);
    ASSERT_EQ(q->passate.size(), 3u);
    EXPECT_EQ(q->passate[0].get(), prima);
    EXPECT_EQ(q->passate[1]->nome, "2");
    EXPECT_EQ(q->passate[1]->voltRange, "30");
    EXPECT_EQ(q->passate[2].get(), terza);
    // Editing is over, so the next click on the button would append again.
    EXPECT_EQ(editor->getPassataInModifica(), nullptr);
    EXPECT_FALSE(core->listaWpqr->salvata);
    EXPECT_EQ(tecnica<ui::CasellaTesto>(QT_PREPARAZIONE)->testo(), "") << "the other pages are not refilled";

    // Delete asks first; deleting the pass under edit ends its editing.
    tasto('V', 2);
    dialoghi->domande.clear();
    dialoghi->risposte = {ui::Risposta::No};
    // Refused first, with the pass loaded for editing: a "no" has to leave both the list and the
    // editing state as they were.
    tasto(ui::tasto::Canc, 2);
    EXPECT_EQ(domandeFatte(), std::vector<std::string>{traduci("Conferma eliminazione") + "|" +
                                                       traduci("CANC_PASSATA") + "?\n " +
                                                       traduci("OPERAZIONE_IRREVERS")});
    EXPECT_EQ(q->passate.size(), 3u);
    EXPECT_EQ(editor->getPassataInModifica(), terza);
    dialoghi->risposte = {ui::Risposta::Si};
    core->listaWpqr->salvata = true;
    // Once this deletion is confirmed, terza must not be used again, since the WPQR has let go of
    // that pass.
    tasto(ui::tasto::Canc, 2);
    EXPECT_EQ(q->passate.size(), 2u);
    EXPECT_EQ(editor->getPassataInModifica(), nullptr);
    EXPECT_EQ(riga().numero->testo(), "") << "the entry row no longer shows the deleted pass";
    EXPECT_FALSE(core->listaWpqr->salvata);

    // With no row selected, V and Delete do nothing.
    dialoghi->domande.clear();
    tasto('V', -1);
    tasto(ui::tasto::Canc, -1);
    EXPECT_TRUE(dialoghi->domande.empty());
    EXPECT_EQ(editor->getPassataInModifica(), nullptr);
    EXPECT_EQ(q->passate.size(), 2u);
}

// The pass under edit belongs to one WPQR. If it survived the selection of another, the button
// would take the new entry as a change to the old pass instead of adding one.
TEST_F(WPQRGUITest, UnaPassataInModificaNonPassaAUnAltraWpqr) {
    WPQR* prima = aggiungi();
    prima->passate.push_back(passata("1"));
    WPQR* seconda = aggiungi();
    seconda->passate.push_back(passata("A"));
    scegli(0);
    scheda(1);
    tasto('V', 0);
    ASSERT_EQ(editor->getPassataInModifica(), prima->passate[0].get());

    scegli(1);
    EXPECT_EQ(editor->getPassataInModifica(), nullptr);
    // Needed again because choosing a WPQR has gone back to the joint and technique page.
    scheda(1);
    EXPECT_EQ(riga().numero->testo(), "");
    ui::prova::simulaTesto(riga().numero, "B");
    ui::prova::simulaClic(riga().aggiungi);
    EXPECT_EQ(seconda->passate.size(), 2u) << "added to the WPQR shown";
    EXPECT_EQ(prima->passate.size(), 1u);
    EXPECT_EQ(prima->passate[0]->nome, "1");
}

TEST_F(WPQRGUITest, FiliEGasConIlLoroIdETuttiIProcessi) {
    ListaGas& gas = *core->listaGas;
    // Both gases are created before the WPQR is added, so they are already there when the page
    // fills its gas list.
    Gas* argon = gas.nuovoGas();
    argon->setNome("Argon");
    Gas* miscela = gas.nuovoGas();
    miscela->setNome("Ar/CO2");
    WPQR* q = aggiungi();
    scheda(1);
    // The two new gases come last in the list, so with n entries Argon is at n - 2. Counting from
    // the end keeps the test independent of gases that were there before, and the assertion below
    // confirms the place.
    const int posizioneArgon = riga().gas->numeroVoci() - 2;
    ASSERT_EQ(riga().gas->testoVoce(posizioneArgon), "Argon");

    // The gas list changes after the page was built: the item keeps the Id
    // of the gas it named.
    gas.rimuovi(argon);
    ui::prova::simulaScelta(riga().processo, voceProcesso("111"));
    EXPECT_TRUE(riga().gas->abilitato()) << "the gas is offered for every process";
    // The removal has shortened the gas list, so a lookup by row in it could now find Ar/CO2 in
    // Argon's place. The Id stored with the item avoids that.
    ui::prova::simulaScelta(riga().gas, posizioneArgon);
    ui::prova::simulaClic(riga().aggiungi);
    ASSERT_EQ(q->passate.size(), 1u);
    EXPECT_EQ(q->passate[0]->id_gas, argon->getId());
    EXPECT_EQ(riga().griglia->cella(0, 4), "") << "a gas no longer live has no name";

    // The pass still has process 111, so a filled cell shows that the name depends on the gas
    // being live and not on the process.
    q->passate[0]->id_gas = miscela->getId();
    editor->aggiorna();
    EXPECT_EQ(riga().griglia->cella(0, 4), "Ar/CO2") << "the gas cell is filled for every process";
}

}  // namespace
