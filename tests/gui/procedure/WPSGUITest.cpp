// The WPS editor, offscreen with real widgets: the frame and its pages, the
// general area, the technique page with the materials pop-up, the passes
// page with its entry row, and the NDT plan page.

#include "gui/procedure/ConFinestraWPS.h"

#include "core/utilitaDate.h"
#include "gui/materiali/ListaMatAppGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "gui/procedure/ListaWpqrGUI.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/CasellaTestoMultiriga.h"
#include "platform/ui/CodiciTasto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/SchedaTab.h"
#include "procedures/Controllo.h"
#include "procedures/ListaWpqr.h"
#include "procedures/WPQR.h"
#include "welding/ParametriSaldatura.h"

namespace {

// Drives the WPS editor with simulated input and compares the WPS, the widgets and the saved flag
// of core->listaWPS after a step. Most tests follow one pattern: set the flag to true, clear the
// recorded dialogs, act, then read all three. Some values are put directly on the record, and then
// editor->aggiorna() has to run before the widgets can be judged. WPQRs, base materials and
// fillers come from other registers through core, and the last tests check that a save made in
// another window reaches the editor with no refresh asked for here.
class WPSGUITest : public prova::ConFinestraWPS {
protected:
    // Takes G_ values, which index the widgets of the general area.
    template <typename W>
    W* generale(int n) const { return editor->widget<W>(editor->generale, n); }
    // Takes T_ values. As with the other lookups, the caller has to name the right widget class
    // for the index.
    template <typename W>
    W* tecnica(int n) const { return editor->widget<W>(editor->tecnica, n); }
    // The four execution classes share one flat array. widgetPianoCND turns the class, counted
    // from 1 to 4, and the part into the single index there.
    template <typename W>
    W* piano(int classe, PartePianoCND parte) const {
        return editor->widget<W>(editor->pianiCND, widgetPianoCND(classe, parte));
    }
    RigaPassate& riga() const { return *editor->rigaPassate; }
    // 0 is the technique page, 1 the passes and 2 the NDT plans, the same numbers that
    // paginaMostrata returns.
    void pagina(int scheda) {
        ui::prova::simulaScelta(editor->selettorePagine, scheda);
        ui::elaboraEventi();
    }
    int paginaMostrata() const {
        const ui::Finestra* pagine[] = {editor->paginaTecnica, editor->paginaPassate, editor->paginaPianiCND};
        // -1 means no page is visible and 99 more than one. With pages 0 and 2 visible the value
        // goes from -1 to 0 and then to 99, so neither fault can pass for a page number.
        int mostrata = -1;
        for (int i = 0; i < 3; ++i)
            if (pagine[i]->visibile()) mostrata = mostrata == -1 ? i : 99;
        return mostrata;
    }
    // A live WPQR that covers the WPS as it stands: its range, passes and
    // first materials.
    WPQR* wpqrCheCopre(const WPS& w, const std::string& nome) {
        // From here the WPQR is in core->listaWpqr, but nothing tells the editor: a test has to
        // follow with a refill or with a save in the WPQR window.
        WPQR* q = core->listaWpqr->nuovaWpqr();
        q->setNome(nome);
        q->parametri->copiaDa(w.parametri);
        // The passes are copied one by one, not shared, so a later change to a pass of the WPS
        // leaves the WPQR as it was.
        for (const auto& p : w.passate) q->passate.push_back(std::make_shared<Passata>(*p));
        q->singolaMultipla = w.singolaMultipla;
        return q;
    }
    // Catalogue ids of a material group, in catalogue order.
    std::vector<std::string> materialiDelGruppo(const std::string& gruppo) const {
        // The group code is compared exactly, and a group absent from the catalogue gives an empty
        // list, so callers assert the size before indexing.
        const AnagraficaMatBase& c = *core->gestoreAnagrafiche->anagraficaMatBase;
        std::vector<std::string> id;
        for (int i = 0; i < c.numeroMateriali(); ++i)
            if (c.getRelazioneCodice287(i) == gruppo) id.push_back(c.getId(i));
        return id;
    }
    // The catalogue index is also the row in the materials pop-up, which lets a test tick a
    // material by its id.
    int rigaCatalogo(const std::string& id) const {
        return core->gestoreAnagrafiche->anagraficaMatBase->indiceDi(id);
    }
};

// ---------------------------------------------------------------- frame

TEST_F(WPSGUITest, OgniMostraApreTecnicaUnAggiornamentoTieneLaScheda) {
    aggiungi();
    aggiungi();
    EXPECT_EQ(paginaMostrata(), 0);
    EXPECT_EQ(editor->selettorePagine->testoScheda(0), traduci("TECNICA"));
    EXPECT_EQ(editor->selettorePagine->testoScheda(2), traduci("PIANI_CND"));

    // A page other than the first is needed: an edit made on page 0 could not show whether the
    // refresh keeps the page or goes back to the start.
    pagina(2);
    EXPECT_EQ(paginaMostrata(), 2);
    ui::prova::simulaClic(piano<ui::Pulsante>(3, N_AGGIUNGI));
    EXPECT_EQ(paginaMostrata(), 2) << "an edit's refresh keeps the page";
    EXPECT_EQ(editor->selettorePagine->selezionata(), 2);

    // The other WPS is chosen while page 2 is open, so the return to page 0 comes from the
    // selection.
    scegli(0);
    EXPECT_EQ(paginaMostrata(), 0);
    // The tab selector and the pages are separate widgets, so one could move without the other.
    EXPECT_EQ(editor->selettorePagine->selezionata(), 0);

    // The areas of the editor, and its place in the list window.
    const ui::Rettangolo client = editor->rettangoloClient();
    const AreeEditor aree = areeEditorWps(client.larghezza, client.altezza);
    EXPECT_TRUE(editor->finestraGenerale->rettangolo() == aree.generale);
    EXPECT_TRUE(editor->selettorePagine->rettangolo() == aree.schede);
    for (const ui::Finestra* p : {editor->paginaTecnica, editor->paginaPassate, editor->paginaPianiCND})
        EXPECT_TRUE(p->rettangolo() == aree.pagine);
    const ui::Rettangolo finestraLista = lista->rettangoloClient();
    EXPECT_TRUE(editor->rettangolo() == geometriaListaGUI(finestraLista.larghezza, finestraLista.altezza).editor);

    // Widgets other than drop-down lists lie exactly in their cells.
    const std::vector<ui::Rettangolo> celle =
        disponiRighe(righeTecnica(), editor->paginaTecnica->rettangoloClient().larghezza, bordoTecnica, T_NUMERO);
    // A sample of labels, boxes and buttons; the index printed on failure tells which one is out
    // of place.
    for (int n : {T_ETICHETTA_TIPO_GIUNTO, T_ANGOLO_MAX, T_MATERIALI2, T_PIU_MATERIALI2, T_DIAMETRO2_MAX,
                  T_PREPARAZIONE, T_CORDONE})
        EXPECT_TRUE(editor->tecnica[n]->rettangolo() == celle[n]) << n;
    const ui::Rettangolo tipo = editor->tecnica[T_TIPO_GIUNTO]->rettangolo();
    // A drop-down list is not compared with its cell, so its place and width are fixed by number.
    // Its height is left out.
    EXPECT_EQ(tipo.x, 90);
    EXPECT_EQ(tipo.y, 5);
    EXPECT_EQ(tipo.larghezza, 335);
}

// ---------------------------------------------------------------- general area

TEST_F(WPSGUITest, CaselleDataDellaWPS) {
    WPS* w = aggiungi();
    auto* rilascio = generale<ui::CasellaTesto>(G_DATA_RILASCIO);
    // Set by hand because the check after the next entry is that the flag does not change.
    core->listaWPS->salvata = true;
    dialoghi->domande.clear();

    scrivi(rilascio, "");
    EXPECT_TRUE(core->listaWPS->salvata) << "an unchanged text does nothing";
    EXPECT_TRUE(dialoghi->domande.empty());

    // Read as day first: 1 February, not 2 January. Both the stored date and the box come out
    // padded.
    scrivi(rilascio, "1/2/2020");
    EXPECT_EQ(dataInStringa(w->getDataRilascio()), "01/02/2020");
    EXPECT_EQ(rilascio->testo(), "01/02/2020");
    EXPECT_FALSE(core->listaWPS->salvata);

    // A day the calendar lacks, written as a date, is named as such.
    const std::pair<const char*, std::string> rifiutati[] = {
        {"31/2/2020", traduci("GIORNO_INESISTENTE") + "\n31/2/2020"}, {"2020-02-01", traduci("DATA_NON_ACCETTABILE")}};
    // The first text has the form of a date, but February never has 31 days, so the message quotes
    // it. The second names the very day already stored and is still refused, because its form is
    // not the accepted one.
    for (const auto& [rifiutato, detto] : rifiutati) {
        dialoghi->domande.clear();
        // Set again in each round, since the accepted date before the loop left the list unsaved.
        core->listaWPS->salvata = true;
        scrivi(rilascio, rifiutato);
        EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{"Errore|" + detto});
        EXPECT_EQ(dataInStringa(w->getDataRilascio()), "01/02/2020");
        EXPECT_TRUE(core->listaWPS->salvata);
    }

    // Emptying the box removes the date, held as -1 in the record.
    scrivi(rilascio, "");
    EXPECT_EQ(w->getDataRilascio(), -1);
    scrivi(generale<ui::CasellaTesto>(G_DATA_REVISIONE), "05/03/2024");
    EXPECT_EQ(dataInStringa(w->getDataRevisione()), "05/03/2024");
    scrivi(generale<ui::CasellaTesto>(G_NUM_REVISIONE), "2");
    EXPECT_EQ(w->getNumRevisione(), "2");
}

TEST_F(WPSGUITest, PreliminareEWpqrDiSupporto) {
    WPS* w = aggiungiConPassata();
    // Made from the WPS itself, so it covers it exactly; a WPQR that did not cover it would not
    // appear in the grid.
    WPQR* q = wpqrCheCopre(*w, "Q 135");
    q->preparazioni = "V 60";
    q->portataGas = "18";
    q->diametroUgello = "14";
    q->cordone = "largo";
    q->stickOut = "15";
    q->interpass = "250";
    q->preriscaldo = "20";
    q->modoTrasfer = "spray";
    // Both records get the same value, keeping the match that wpqrCheCopre set up between them.
    q->singolaMultipla = w->singolaMultipla = "ml";
    // The WPQR was added and changed directly on the records, so the grid needs this refill to
    // offer it.
    editor->aggiorna();
    auto* griglia = generale<ui::Griglia>(G_GRIGLIA_WPQR);
    ASSERT_EQ(griglia->numeroRighe(), 1);
    EXPECT_EQ(griglia->cella(0, 0), "Q 135");
    EXPECT_EQ(generale<ui::Etichetta>(G_WPQR_SUPPORTO)->testo(), traduci("WPQR_supporto") + ":  ");

    // A selection event without a row does nothing.
    core->listaWPS->salvata = true;
    ui::prova::simulaSelezione(griglia, -1);
    EXPECT_EQ(w->getWpqr(), nullptr);
    EXPECT_TRUE(core->listaWPS->salvata);

    // Picking a row does two things: it links the WPQR and copies its technical texts into the
    // WPS.
    ui::prova::simulaSelezione(griglia, 0);
    EXPECT_EQ(w->getWpqr(), q);
    // Pointers to the members let one loop confirm that the eight texts set on q above have
    // arrived. The two checks after it compare actual values.
    for (const std::string* campo : {&w->preparazioni, &w->portataGas, &w->diametroUgello, &w->cordone,
                                     &w->stickOut, &w->interpass, &w->preriscaldo, &w->modoTrasfer})
        EXPECT_FALSE(campo->empty());
    EXPECT_EQ(w->preparazioni, "V 60");
    EXPECT_EQ(w->modoTrasfer, "spray");
    EXPECT_EQ(generale<ui::Etichetta>(G_WPQR_SUPPORTO)->testo(), traduci("WPQR_supporto") + ":  Q 135");
    EXPECT_EQ(tecnica<ui::CasellaTesto>(T_PREPARAZIONE)->testo(), "V 60");
    EXPECT_FALSE(core->listaWPS->salvata);

    // The flag empties and disables the grid, but it does not cut the link to the WPQR.
    ui::prova::simulaClic(generale<ui::CasellaSpunta>(G_PRELIMINARE));
    EXPECT_TRUE(w->preliminare);
    EXPECT_EQ(griglia->numeroRighe(), 0);
    EXPECT_FALSE(griglia->abilitato());
    EXPECT_EQ(w->getWpqr(), q) << "the flag leaves the link";
    // A second click undoes the first. Since the link was kept, the grid comes back with no need
    // to pick the WPQR again.
    ui::prova::simulaClic(generale<ui::CasellaSpunta>(G_PRELIMINARE));
    EXPECT_FALSE(w->preliminare);
    EXPECT_EQ(griglia->numeroRighe(), 1);
    EXPECT_TRUE(griglia->abilitato());
}

TEST_F(WPSGUITest, DisegnoCaricatoEVisto) {
    WPS* w = aggiungi();
    auto* vedi = generale<ui::Pulsante>(G_VEDI_DISEGNO);
    EXPECT_FALSE(vedi->abilitato());
    const std::string immagine = tmp.sotto("pianta.jpg");
    prova::scriviFile(immagine, "jpeg");

    // The empty path plays the cancelled dialog, after which the WPS must still have no drawing.
    dialoghi->percorsi = {""};
    ui::prova::simulaClic(generale<ui::Pulsante>(G_CARICA_DISEGNO));
    EXPECT_EQ(w->getDisegno(), "");
    dialoghi->percorsi = {immagine};
    ui::prova::simulaClic(generale<ui::Pulsante>(G_CARICA_DISEGNO));
    ASSERT_EQ(w->getDisegno(), "pianta.jpg");
    EXPECT_EQ(dialoghi->domande.back().filtro.modello, "*.jpg");
    EXPECT_TRUE(vedi->abilitato());
    // No save comes before this: the drawing is already in the WPS's folder once it is picked.
    ui::prova::simulaClic(vedi);
    EXPECT_EQ(aperti, std::vector<std::string>{w->cartella() + "pianta.jpg"});

    // A stored name that leads out of the folder is never opened.
    w->setDisegno("../../dati/impostazioni.itsl");
    dialoghi->domande.clear();
    // The name was changed on the record with no refill, so the click reads it from the WPS at
    // that moment. The message is the one for a missing or damaged drawing, and the count stays at
    // 1 from the earlier view.
    ui::prova::simulaClic(vedi);
    EXPECT_EQ(aperti.size(), 1u);
    EXPECT_EQ(messaggiMostrati(),
              std::vector<std::string>{traduci("ERRORE") + "|" + traduci("FILE_DISEGNO_NON_ESISTE_O_DANEGGIATO")});
}

// The documents folder moved from the settings window while the WPS is in
// the editor: the drawing opens, the report prints, a new drawing is taken
// and the save files it, all at the new place; the old one is left as the
// move left it.
TEST_F(WPSGUITest, AfterTheDocumentsFolderMovesTheWpsWorksAtTheNewPlaceOnly) {
    WPS* w = aggiungiConPassata();
    const std::string pianta = tmp.sotto("pianta.jpg");
    prova::scriviFile(pianta, "pianta");
    dialoghi->percorsi = {pianta};
    ui::prova::simulaClic(generale<ui::Pulsante>(G_CARICA_DISEGNO));
    // Saved before the move, so what travels to the new folder is a filed WPS with its drawing.
    comando(ListaWPSGUI::SALVA);
    const std::string sottocartella = "/WPS/" + w->getId() + "/";
    // The snapshot in the result is taken after the move; the end of the test compares the old
    // folder with it.
    const Spostata s = spostaInAltrove(&FinestraImpostazioni::btnCartellaDoc, core->gestoreCartellaZuvidiVA);
    ASSERT_TRUE(s.riuscita);
    // Built by hand from the new root, so that a WPS still using the old path could not pass
    // unnoticed.
    const std::string nuova = s.nuova + sottocartella;
    EXPECT_EQ(prova::leggiFile(nuova + "pianta.jpg"), "pianta");
    aperti.clear();
    scegli(0);
    ASSERT_EQ(editor->getWps(), w);

    ui::prova::simulaClic(generale<ui::Pulsante>(G_VEDI_DISEGNO));
    comando(ListaWPSGUI::STAMPA);
    // Viewing comes before printing, and the list keeps that order. It was cleared above, so
    // nothing opened earlier can slip in.
    EXPECT_EQ(aperti, (std::vector<std::string>{nuova + "pianta.jpg", nuova + "ReportWPS.pdf"}));
    EXPECT_TRUE(prova::esiste(nuova + "ReportWPS.pdf"));

    const std::string sezione = tmp.sotto("sezione.jpg");
    prova::scriviFile(sezione, "sezione");
    dialoghi->percorsi = {sezione};
    ui::prova::simulaClic(generale<ui::Pulsante>(G_CARICA_DISEGNO));
    EXPECT_EQ(w->getDisegno(), "sezione.jpg");
    comando(ListaWPSGUI::SALVA);
    EXPECT_EQ(prova::leggiFile(nuova + "sezione.jpg"), "sezione");
    // The replaced drawing is not lost: after the save it is found beside the new one, with
    // "_deleted" put before the extension.
    EXPECT_EQ(prova::leggiFile(nuova + "pianta_deleted.jpg"), "pianta");
    // Equality with the snapshot means that neither the new drawing nor the report nor the save
    // left anything in the old folder.
    EXPECT_EQ(prova::istantaneaCartella(s.vecchia, true), s.vecchiaDopo);
    EXPECT_FALSE(prova::esiste(s.vecchia + "/WPS"));
}

// ---------------------------------------------------------------- technique page

TEST_F(WPSGUITest, TipoDiGiuntoDettaglioEForme) {
    WPS* w = aggiungi();
    // A reference into the WPS, so the edits below can be read from it with no further lookup.
    ParametriSaldatura& p = w->parametri;
    auto* tipo = tecnica<ui::ElencoDiscesa>(T_TIPO_GIUNTO);
    EXPECT_EQ(tipo->testoVoce(5), traduci("t.tr. parz. p. (BCW)"));
    EXPECT_EQ(tipo->selezionato(), -1);
    EXPECT_FALSE(tecnica<ui::ElencoDiscesa>(T_DETTAGLIO)->abilitato());

    // Put on the record directly, while the list is closed, so that choosing a branch connection
    // has a detail to clear.
    p.dettaglio = "ss nb";
    ui::prova::simulaScelta(tipo, 5);
    EXPECT_EQ(p.tipo, "BCW");
    EXPECT_FALSE(p.piena_pen);
    EXPECT_EQ(p.dettaglio, "");
    EXPECT_TRUE(tecnica<ui::CasellaTesto>(T_ANGOLO_MIN)->abilitato());
    scrivi(tecnica<ui::CasellaTesto>(T_ANGOLO_MIN), "30");
    // Index 0 holds the lower end of the range. The diameter further down shows index 1 as the
    // upper end.
    EXPECT_EQ(p.angoloBCW[0], 30.0f);
    // Any type but the branch connection would leave an angle without meaning, and the fillet
    // chosen here sets it to 0 and closes the box.
    ui::prova::simulaScelta(tipo, 2);
    EXPECT_EQ(p.angoloBCW[0], 0.0f);
    EXPECT_FALSE(tecnica<ui::CasellaTesto>(T_ANGOLO_MIN)->abilitato());

    // The detail list opens for the butt weld, so this choice must come before the one in the
    // list.
    ui::prova::simulaScelta(tipo, 1);
    auto* dettaglio = tecnica<ui::ElencoDiscesa>(T_DETTAGLIO);
    EXPECT_TRUE(dettaglio->abilitato());
    ui::prova::simulaScelta(dettaglio, 1);
    EXPECT_EQ(p.dettaglio, "ss nb");
    EXPECT_EQ(dettaglio->selezionato(), 1);
    ui::prova::simulaScelta(tecnica<ui::ElencoDiscesa>(T_POSIZIONE), 5);
    EXPECT_EQ(p.posizione, "PF");

    // Form 1 goes first because form 0, the plate, has no diameter and closes the boxes.
    ui::prova::simulaScelta(tecnica<ui::ElencoDiscesa>(T_FORMA2), 1);
    scrivi(tecnica<ui::CasellaTesto>(T_DIAMETRO2_MAX), "114,3");
    // Compared with a float literal on purpose: 114.3 is not exact in binary, and the double value
    // would differ from the stored float.
    EXPECT_EQ(p.diametro2[1], 114.3f);
    ui::prova::simulaScelta(tecnica<ui::ElencoDiscesa>(T_FORMA2), 0);
    EXPECT_EQ(p.forma2, "P");
    EXPECT_EQ(p.diametro2[1], 0.0f);
    EXPECT_EQ(tecnica<ui::CasellaTesto>(T_DIAMETRO2_MAX)->testo(), "");
    // The clearing is checked on the upper box and the closing on the lower one, so the choice of
    // the plate is seen to act on both ends of the range.
    EXPECT_FALSE(tecnica<ui::CasellaTesto>(T_DIAMETRO2_MIN)->abilitato());
}

TEST_F(WPSGUITest, CaselleNumericheConLaVirgolaERifiuti) {
    WPS* w = aggiungi();
    auto* spessore = tecnica<ui::CasellaTesto>(T_SPESSORE1_MIN);
    scrivi(spessore, "12,5");
    EXPECT_EQ(w->parametri.spessore1[0], 12.5f);
    EXPECT_EQ(spessore->testo(), "12.5");

    // Set to true here so that the last check of this step can show that a refused text leaves the
    // list saved.
    core->listaWPS->salvata = true;
    dialoghi->domande.clear();
    scrivi(spessore, "abc");
    EXPECT_EQ(w->parametri.spessore1[0], 12.5f);
    EXPECT_EQ(spessore->testo(), "12.5") << "the box shows the stored value again";
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{"Errore|" + traduci("QUESTO_DATO_UN NUMERO")});
    EXPECT_TRUE(core->listaWPS->salvata);

    // The angle box is open for a branch connection only after a refill, because the type is set
    // on the record and not chosen in the list.
    w->parametri.tipo = "BCW";
    editor->aggiorna();
    dialoghi->domande.clear();
    scrivi(tecnica<ui::CasellaTesto>(T_ANGOLO_MAX), "45\xB0");
    EXPECT_EQ(messaggiMostrati(),
              std::vector<std::string>{"Errore|" + traduci("DATO_ERRATTO_ANGOLO_BCW_UN_NUMERO")});

    // A good value goes in first, so the refusal after it has something to restore. The
    // temperature is stored as text but still has to read as a number.
    scrivi(tecnica<ui::CasellaTesto>(T_INTERPASS), "250");
    dialoghi->domande.clear();
    scrivi(tecnica<ui::CasellaTesto>(T_INTERPASS), "abc");
    EXPECT_EQ(w->interpass, "250");
    EXPECT_EQ(tecnica<ui::CasellaTesto>(T_INTERPASS)->testo(), "250");
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{"Errore|" + traduci("QUESTO_DATO_UN NUMERO")});
    scrivi(tecnica<ui::CasellaTesto>(T_PRERISCALDO), "12,5");
    EXPECT_EQ(w->preriscaldo, "12.5");
    // This box takes free text, so words are accepted where the temperature boxes would refuse
    // them.
    scrivi(tecnica<ui::CasellaTesto>(T_CORDONE), "a passate larghe");
    EXPECT_EQ(w->cordone, "a passate larghe");
}

TEST_F(WPSGUITest, CaselleSecondoIProcessiDellePassate) {
    // Process 111 welds with covered electrodes, so nozzle, stick-out, gas flow and transfer mode
    // do not apply to it.
    WPS* w = aggiungiConPassata("111");
    w->portataGas = "18";
    w->stickOut = "15";
    w->diametroUgello = "14";
    w->modoTrasfer = "spray";
    // The boxes follow the processes of the passes only at a refill, and both passes and texts
    // were set on the record.
    editor->aggiorna();
    for (int n : {T_UGELLO, T_STICK_OUT, T_PORTATA_GAS, T_MODO_TRASFER}) {
        EXPECT_FALSE(tecnica<ui::CasellaTesto>(n)->abilitato()) << n;
        EXPECT_EQ(tecnica<ui::CasellaTesto>(n)->testo(), "") << n;
    }
    EXPECT_EQ(w->portataGas, "18") << "the WPS keeps its texts";
    // Only the process changes. The gas flow comes back because the blank box was mere display;
    // had the blank been written to the WPS, there would be nothing left to show.
    w->passate[0]->tecnologia287 = "135";
    editor->aggiorna();
    EXPECT_TRUE(tecnica<ui::CasellaTesto>(T_PORTATA_GAS)->abilitato());
    EXPECT_EQ(tecnica<ui::CasellaTesto>(T_PORTATA_GAS)->testo(), "18");
}

TEST_F(WPSGUITest, MaterialiBaseNelPopUp) {
    const std::vector<std::string> gruppo11 = materialiDelGruppo("1.1");
    const std::vector<std::string> gruppo12 = materialiDelGruppo("1.2");
    // The test stores one 1.1 material and ticks another, so the group needs two of them.
    ASSERT_GE(gruppo11.size(), 2u);
    ASSERT_GE(gruppo12.size(), 1u);
    WPS* w = aggiungi();
    EXPECT_EQ(tecnica<ui::Etichetta>(T_MATERIALI1)->testo(), traduci("Nessun materiale selezionato"));
    // The second of the group is stored, leaving an earlier row free to be ticked in the pop-up.
    w->aggiungiMaterialeBase(1, gruppo11[1]);
    editor->aggiorna();

    ui::prova::simulaClic(tecnica<ui::Pulsante>(T_PIU_MATERIALI1));
    ASSERT_NE(editor->finestraMateriali, nullptr);
    EXPECT_EQ(editor->finestraMateriali->testo(), traduci("MATERIALI_POSIZIONE") + " 1");
    // Valid only while the pop-up is open; it must not be used after the OK click below.
    ui::Griglia* righe = editor->listaMateriali;
    // One row for each material of the catalogue, in the same order, which is what makes
    // rigaCatalogo usable as a row number. The ticks show what the WPS already holds.
    EXPECT_EQ(righe->numeroRighe(), core->gestoreAnagrafiche->anagraficaMatBase->numeroMateriali());
    EXPECT_TRUE(righe->spuntata(rigaCatalogo(gruppo11[1])));
    EXPECT_FALSE(righe->spuntata(rigaCatalogo(gruppo11[0])));

    // Tick a second 1.1 and a 1.2 (refused), untick the first: in
    // catalogue order.
    righe->spunta(rigaCatalogo(gruppo11[0]), true);
    // The materials of one side share a group. With a 1.1 material held, the 1.2 one does not
    // enter the WPS when OK is clicked.
    righe->spunta(rigaCatalogo(gruppo12[0]), true);
    righe->spunta(rigaCatalogo(gruppo11[1]), false);
    dialoghi->domande.clear();
    core->listaWPS->salvata = true;
    ui::prova::simulaClic(editor->okMateriali);
    // Lets whatever the click left in the event queue finish before the pop-up pointer is checked.
    ui::elaboraEventi();
    EXPECT_EQ(editor->finestraMateriali, nullptr);
    const bool primoPrima = rigaCatalogo(gruppo11[0]) < rigaCatalogo(gruppo12[0]);
    EXPECT_EQ(w->id_MB_mediatore_1, std::vector<std::string>{gruppo11[0]});
    EXPECT_EQ(messaggiMostrati().size(), primoPrima ? 1u : 0u);
    EXPECT_FALSE(core->listaWPS->salvata);
    EXPECT_EQ(tecnica<ui::Etichetta>(T_MATERIALI1)->testo(),
              core->gestoreAnagrafiche->anagraficaMatBase->descrizione(rigaCatalogo(gruppo11[0])));

    // A pop-up goes when another WPS is shown, and its OK never reaches it.
    ui::prova::simulaClic(tecnica<ui::Pulsante>(T_PIU_MATERIALI2));
    ASSERT_NE(editor->finestraMateriali, nullptr);
    aggiungi();
    ui::elaboraEventi();
    EXPECT_EQ(editor->finestraMateriali, nullptr);
    // Side 2 of the first WPS never received a material, neither from the open pop-up nor from its
    // closing.
    EXPECT_TRUE(w->id_MB_mediatore_2.empty());
}

// ---------------------------------------------------------------- passes page

TEST_F(WPSGUITest, RigaDellePassate) {
    WPS* w = aggiungi();
    pagina(1);
    EXPECT_EQ(riga().griglia->numeroRighe(), 0);
    EXPECT_EQ(editor->widget<ui::ElencoDiscesa>(editor->passate, P_SING_MULT)->selezionato(), -1);

    ui::prova::simulaTesto(riga().numero, "1");
    // The fallback to 0 merely keeps the choice inside a shorter list; the assertion that follows
    // then stops the test if the row is not process 135.
    ui::prova::simulaScelta(riga().processo, riga().processo->numeroVoci() > 5 ? 5 : 0);
    ASSERT_EQ(riga().processo->testo(), "135");
    scrivi(riga().amper, "150-200");
    ui::prova::simulaTesto(riga().volt, "25-28");
    scrivi(riga().speed, "300");
    // The expected value comes from calcolaAppTermico itself, so this checks that the editor hands
    // over the four texts and shows the result, not the arithmetic.
    EXPECT_EQ(riga().apporto->testo(), calcolaAppTermico("135", "150-200", "25-28", "300"));
    EXPECT_FALSE(riga().apporto->abilitato());

    dialoghi->domande.clear();
    scrivi(riga().amper, "abc");
    EXPECT_EQ(messaggiMostrati(),
              std::vector<std::string>{"Errore|" + traduci("wps_passata_DATO_INSER_ERRATO_ESEMPIO_a_v_s_RANGE")});
    // Restores the good range after the refused text, so the pass added below has the heat input
    // expected in column 9.
    scrivi(riga().amper, "150-200");

    core->listaWPS->salvata = true;
    ui::prova::simulaClic(riga().aggiungi);
    ASSERT_EQ(w->passate.size(), 1u);
    EXPECT_EQ(riga().griglia->numeroRighe(), 1);
    EXPECT_EQ(riga().griglia->cella(0, 9), calcolaAppTermico("135", "150-200", "25-28", "300"));
    EXPECT_EQ(riga().numero->testo(), "") << "the entry row is emptied";
    EXPECT_FALSE(core->listaWPS->salvata);
    ui::prova::simulaTesto(riga().numero, "2");
    ui::prova::simulaClic(riga().aggiungi);
    ASSERT_EQ(w->passate.size(), 2u);

    // V loads the second pass; "Agg Passata" puts the change in its place.
    Passata* prima = w->passate[0].get();
    // V acts on the selected row, so the selection has to come first.
    riga().griglia->selezionaRiga(1);
    ui::prova::simulaTasto(riga().griglia, 'V');
    EXPECT_EQ(editor->getPassataCorrente(), w->passate[1].get());
    EXPECT_EQ(riga().numero->testo(), "2");
    ui::prova::simulaTesto(riga().volt, "30");
    // One button serves both cases. With a pass under edit it replaces that pass and the count
    // stays at 2; with none it appends, as it did above.
    ui::prova::simulaClic(riga().aggiungi);
    ASSERT_EQ(w->passate.size(), 2u);
    EXPECT_EQ(w->passate[0].get(), prima);
    EXPECT_EQ(w->passate[1]->voltRange, "30");
    // The end of editing matters for the next click, which would otherwise overwrite this pass
    // again.
    EXPECT_EQ(editor->getPassataCorrente(), nullptr);

    // Delete asks first; deleting the pass under edit ends its editing.
    riga().griglia->selezionaRiga(1);
    ui::prova::simulaTasto(riga().griglia, 'V');
    // Selected again so that the step does not depend on V leaving the selection in place.
    riga().griglia->selezionaRiga(1);
    dialoghi->domande.clear();
    dialoghi->risposte = {ui::Risposta::No};
    // With the answer "no" the question must be asked and nothing removed.
    ui::prova::simulaTasto(riga().griglia, ui::tasto::Canc);
    EXPECT_EQ(domandeFatte(), std::vector<std::string>{traduci("Conferma eliminazione") + "|" +
                                                       traduci("CANC_PASSATA") + "?\n " +
                                                       traduci("OPERAZIONE_IRREVERS")});
    EXPECT_EQ(w->passate.size(), 2u);
    dialoghi->risposte = {ui::Risposta::Si};
    // Selected once more before the key, since the refused attempt came in between and Delete
    // needs a row.
    riga().griglia->selezionaRiga(1);
    ui::prova::simulaTasto(riga().griglia, ui::tasto::Canc);
    EXPECT_EQ(w->passate.size(), 1u);
    EXPECT_EQ(editor->getPassataCorrente(), nullptr);

    // With no row selected, V and Delete do nothing.
    riga().griglia->selezionaRiga(-1);
    dialoghi->domande.clear();
    ui::prova::simulaTasto(riga().griglia, 'V');
    ui::prova::simulaTasto(riga().griglia, ui::tasto::Canc);
    EXPECT_TRUE(dialoghi->domande.empty());
    EXPECT_EQ(editor->getPassataCorrente(), nullptr);

    ui::prova::simulaScelta(editor->widget<ui::ElencoDiscesa>(editor->passate, P_SING_MULT), 1);
    EXPECT_EQ(w->singolaMultipla, "ml");
}

TEST_F(WPSGUITest, GasSoloPerIProcessiCheLoUsanoETabDallaDescrizione) {
    WPS* w = aggiungiConPassata("111");
    // The pass is given the first gas on offer, or "0" if there is none, so that an empty gas cell
    // cannot be put down to a pass without a gas id.
    w->passate[0]->id_gas = riga().idGas().empty() ? "0" : riga().idGas()[0];
    editor->aggiorna();
    pagina(1);
    EXPECT_EQ(riga().griglia->cella(0, 4), "");
    riga().griglia->selezionaRiga(0);
    // Loads the pass into the entry row. Its process 111 uses no gas, so the list stays closed and
    // blank even though the pass carries an id.
    ui::prova::simulaTasto(riga().griglia, 'V');
    EXPECT_FALSE(riga().gas->abilitato());
    EXPECT_EQ(riga().gas->selezionato(), -1);

    // Choosing a process with gas opens the list again, one without closes
    // it.
    ui::prova::simulaScelta(riga().processo, 5);
    EXPECT_TRUE(riga().gas->abilitato());
    ui::prova::simulaScelta(riga().processo, 0);
    EXPECT_FALSE(riga().gas->abilitato());

    // Another WPS shown: the pass under edit goes with the old one.
    aggiungi();
    EXPECT_EQ(editor->getPassataCorrente(), nullptr);
    // The emptied entry row has no process chosen, and with none chosen the gas list is open.
    EXPECT_TRUE(riga().gas->abilitato());

    // The WPS just added opened on the technique page, and the focus checked below has to land on
    // a box of the passes page.
    pagina(1);
    auto* descrizione = editor->widget<ui::CasellaTestoMultiriga>(editor->passate, P_DESCRIZIONE);
    ui::prova::simulaTesto(descrizione, "Travi HEA");
    // In a multi-line box Tab could insert a character; here it moves on to the pass number, and
    // leaving the box stores the description.
    ui::prova::simulaTasto(descrizione, ui::tasto::Tab);
    ui::elaboraEventi();
    EXPECT_TRUE(riga().numero->haFuoco());
    EXPECT_EQ(editor->getWps()->getDescrizione(), "Travi HEA");
}

// ---------------------------------------------------------------- NDT plan page

TEST_F(WPSGUITest, PianiCND) {
    WPS* w = aggiungi();
    pagina(2);
    // A new WPS starts with one visual test at 100 per cent in each of the four classes. The
    // assertion on the row count protects the cell reads after it.
    for (int classe = 1; classe <= 4; ++classe) {
        auto* g = piano<ui::Griglia>(classe, N_GRIGLIA);
        ASSERT_EQ(g->numeroRighe(), 1);
        EXPECT_EQ(g->cella(0, 0), traduci("TIPO_CONTR_VISIVO"));
        EXPECT_EQ(g->cella(0, 1), "100");
        EXPECT_EQ(g->titoloColonna(1), "%");
    }

    ui::prova::simulaScelta(piano<ui::ElencoDiscesa>(3, N_TIPO), 2);
    ui::prova::simulaTesto(piano<ui::CasellaTesto>(3, N_PERCENTUALE), "10");
    // Chosen in class 1 but never added. It is there so that the loop below can show that adding
    // to class 3 empties the entry widgets of the other classes too.
    ui::prova::simulaScelta(piano<ui::ElencoDiscesa>(1, N_TIPO), 1);
    core->listaWPS->salvata = true;
    ui::prova::simulaClic(piano<ui::Pulsante>(3, N_AGGIUNGI));
    ASSERT_EQ(w->controlliEXC3.size(), 2u);
    // The type is stored as its row in the list, and the grid translates it back into a name: 2 is
    // shown as the radiographic test.
    EXPECT_EQ(w->controlliEXC3[1]->tipoControllo, 2);
    EXPECT_EQ(w->controlliEXC3[1]->percentuale, 10);
    EXPECT_EQ(piano<ui::Griglia>(3, N_GRIGLIA)->cella(1, 0), traduci("TIPO_CONTR_RAGGIX"));
    EXPECT_FALSE(core->listaWPS->salvata);
    for (int classe = 1; classe <= 4; ++classe) {
        EXPECT_EQ(piano<ui::ElencoDiscesa>(classe, N_TIPO)->selezionato(), -1) << classe;
        EXPECT_EQ(piano<ui::CasellaTesto>(classe, N_PERCENTUALE)->testo(), "") << classe;
    }

    // A percentage that is not a number adds nothing.
    ui::prova::simulaTesto(piano<ui::CasellaTesto>(2, N_PERCENTUALE), "abc");
    dialoghi->domande.clear();
    ui::prova::simulaClic(piano<ui::Pulsante>(2, N_AGGIUNGI));
    EXPECT_EQ(w->controlliEXC2.size(), 1u);
    EXPECT_EQ(messaggiMostrati(), std::vector<std::string>{"Errore|" + traduci("QUESTO_DATO_UN NUMERO")});
    // The text has to be a number, and 150 is stored as typed. No type was chosen, so the record
    // holds -1 and the grid shows it as not defined.
    ui::prova::simulaTesto(piano<ui::CasellaTesto>(2, N_PERCENTUALE), "150");
    ui::prova::simulaClic(piano<ui::Pulsante>(2, N_AGGIUNGI));
    ASSERT_EQ(w->controlliEXC2.size(), 2u);
    EXPECT_EQ(w->controlliEXC2[1]->percentuale, 150);
    EXPECT_EQ(w->controlliEXC2[1]->tipoControllo, -1);
    EXPECT_EQ(piano<ui::Griglia>(2, N_GRIGLIA)->cella(1, 0), traduci("non definito"));

    // Class 1 still has just its starting visual test, so row 0 is the only one to delete.
    auto* g1 = piano<ui::Griglia>(1, N_GRIGLIA);
    g1->selezionaRiga(0);
    dialoghi->domande.clear();
    dialoghi->risposte = {ui::Risposta::No};
    ui::prova::simulaTasto(g1, ui::tasto::Canc);
    EXPECT_EQ(domandeFatte(), std::vector<std::string>{traduci("Conferma eliminazione") + "|" +
                                                       traduci("CANC_CONTROLLO") + "?\n " +
                                                       traduci("OPERAZIONE_IRREVERS")});
    EXPECT_EQ(w->controlliEXC1.size(), 1u);
    dialoghi->risposte = {ui::Risposta::Si};
    g1->selezionaRiga(0);
    ui::prova::simulaTasto(g1, ui::tasto::Canc);
    // The starting test can be removed like one added by the user, leaving the class with no
    // tests.
    EXPECT_TRUE(w->controlliEXC1.empty());
    EXPECT_EQ(g1->numeroRighe(), 0);
}

// ---------------------------------------------------------------- other registers

// A WPQR saved in its list window is offered at once by the supporting-WPQR
// grid of the WPS shown, and the row picked is the WPQR it shows.
TEST_F(WPSGUITest, AWpqrListSaveFillsTheSupportingGridOfTheWpsShown) {
    WPS* w = aggiungiConPassata();
    auto* griglia = generale<ui::Griglia>(G_GRIGLIA_WPQR);
    // Confirms the starting point: with no WPQR that covers the WPS, the row found later can only
    // come from the one created next.
    ASSERT_EQ(griglia->numeroRighe(), 0);
    WPQR* q = wpqrCheCopre(*w, "Q 135");
    // The save is given in the WPQR window and the test never refills the WPS editor itself, so
    // the new row has to arrive through the save.
    ui::prova::simulaComando(finestra->wpsWpqrGUI->listaWpqrGUI->toolbar, ListaRecordGUI::SALVA);
    ui::elaboraEventi();
    ASSERT_TRUE(core->listaWpqr->salvata);
    ASSERT_EQ(griglia->numeroRighe(), 1);
    EXPECT_EQ(griglia->cella(0, 0), "Q 135");
    // The row leads to the very object created above, which shows that the save did not put a copy
    // in its place.
    ui::prova::simulaSelezione(griglia, 0);
    EXPECT_EQ(w->getWpqr(), q);
}

// The filler list of the pass entry row offers the fillers the warehouse
// saved, and keeps the one the user chose: a filler deleted and saved in
// the warehouse leaves the list, and the pass still gets the one chosen.
TEST_F(WPSGUITest, TheEntryRowOffersTheFillersAsSavedAndKeepsTheOneChosen) {
    ListaMatApp& fili = *core->listaMatApp;
    for (const char* nome : {"G3Si1", "G4Si1"}) fili.nuovoMatApp()->setNome(nome);
    ASSERT_TRUE(fili.salva());
    // The id is taken before anything is deleted: G4Si1 is at index 1 now and will move to 0.
    const std::string g4 = fili.getMatApp(1)->getId();
    // The WPS is added after the fillers are saved, so its entry row can offer them from the
    // start.
    aggiungiConPassata();
    RigaPassate& riga = *editor->rigaPassate;
    ASSERT_EQ(voci(riga.filo), (std::vector<std::string>{"G3Si1", "G4Si1"}));
    // Chooses G4Si1, the one that stays, while the other filler will be deleted.
    ui::prova::simulaScelta(riga.filo, 1);

    finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
    MagazzinoGUI* magazzino = finestra->magazzinoGUI;
    magazzino->selezionaScheda(MagazzinoGUI::MAT_APP);
    ListaMatAppGUI* listaFili = magazzino->listaMatAppGUI;
    // Fills the tree before an element is taken from it; at(0) throws if the list is empty instead
    // of reading past its end.
    listaFili->aggiorna();
    ui::prova::simulaSelezione(listaFili->albero, listaFili->elementi.at(0));
    // The answer has to be ready before the delete command, which asks for confirmation.
    dialoghi->risposte = {ui::Risposta::Si};
    ui::prova::simulaComando(listaFili->toolbar, ListaRecordGUI::ELIMINA);
    // A new filler takes the freed place, so the list has two entries again and a selection kept
    // by row would now point at the wrong one.
    ui::prova::simulaComando(listaFili->toolbar, ListaRecordGUI::AGGIUNGI);
    ui::prova::simulaComando(listaFili->toolbar, ListaRecordGUI::SALVA);
    ui::elaboraEventi();
    ASSERT_TRUE(fili.salvata);

    EXPECT_EQ(voci(riga.filo), (std::vector<std::string>{"G4Si1", traduci("NUOVO_MATERIALE_D_APPORTO")}));
    // The selection follows the filler and not the row: G4Si1 went from row 1 to row 0, and row 1
    // is now the new filler.
    EXPECT_EQ(riga.filo->selezionato(), 0);
    // Builds a pass from the entry row without adding it, to confirm that the id it would store is
    // still that of G4Si1.
    EXPECT_EQ(riga.componi().id_matApp, g4);
}

}  // namespace
