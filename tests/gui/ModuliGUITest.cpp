// The forms page: dated copies of the templates, refusals, and the lists of
// forms made so far.

#include "support/ConNucleoAvviato.h"
#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "files/gestoreCartella.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/ModuliGUI.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"
#include "platform/ui/Riquadro.h"

#include <string>
#include <vector>

namespace {

// Tests the dated forms at two levels: preparaModulo alone, asked for its error key and
// destination, and the page, which reads the date in an area's box, copies that area's template
// and lists the result. One index, 0 to 2, picks the area's box, button, list and folder alike.
// The fixture keeps the path of the forms folder; apri builds the page and makes apriFile record
// paths in aperti instead of opening them. Files that the first listing must show are written
// before apri, and tests of the templates or of preparaModulo do without the page.
class ModuliGUITest : public prova::ConNucleoAvviato {
protected:
    void SetUp() override {
        prova::ConNucleoAvviato::SetUp();
        if (HasFatalFailure()) return;
        // Drops what the start may have queued, so that the counts in the tests speak only of the
        // page.
        t->gestoreMessaggi->svuota();
        moduli = t->gestoreCartellaModuli->percorsoCartella;
    }
    // The windows go before the base class takes the core down. In a test that never called apri,
    // genitore is still null and the delete does nothing.
    void TearDown() override {
        delete genitore;
        ui::elaboraEventi();
        prova::ConNucleoAvviato::TearDown();
    }
    void apri() {
        ui::inizializza();
        genitore = new ui::Finestra(nullptr, ui::Finestra::Tipo::Principale);
        genitore->posiziona(0, 0, 1024, 768);
        pagina = new ModuliGUI(genitore);
        pagina->posiziona(5, 35, 1014, 708);
        // Set before the first refresh and before any click, so no form is handed to an outside
        // program.
        pagina->apriFile = [this](const std::string& p) { aperti.push_back(p); };
        pagina->aggiorna();
        ui::elaboraEventi();
    }
    // Reads the first column from top to bottom as the list shows it, so a comparison with the
    // result checks the order too.
    std::vector<std::string> righe(int area) {
        std::vector<std::string> v;
        for (int r = 0; r < pagina->elenchi[area]->numeroRighe(); ++r)
            v.push_back(pagina->elenchi[area]->cella(r, 0));
        return v;
    }
    std::string traduci(const std::string& chiave) { return t->gestoreLingua->traduci(chiave); }

    ui::Finestra* genitore = nullptr;
    ModuliGUI* pagina = nullptr;
    std::string moduli;
    std::vector<std::string> aperti;
};

TEST_F(ModuliGUITest, TheInstallationBringsTheThreeTemplates) {
    for (int area = 0; area < numeroAreeModuli; ++area) {
        const std::string modello = moduli + "/" + areaModuli(area).modello;
        ASSERT_TRUE(os::eFile(modello)) << modello;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the templates are named .doc but hold RTF text.
        EXPECT_EQ(prova::leggiFile(modello).rfind("{\\rtf1", 0), 0u) << modello;
    }
}

TEST_F(ModuliGUITest, DatedNamesAndRefusedDates) {
    struct Caso {
        int area;
        const char* data;
        const char* chiave;
        const char* nome;  // under the Moduli folder
    };
    // An empty key means an accepted date. Day and month may come with or without the leading
    // zero: "5/3/2024" and "05/03/2024" both end in 20240305, year first. The third area puts no
    // underscore before the date. 29 February passes in 2024, a leap year, and not in 2023; a year
    // of two digits and the order year-month-day are refused.
    const Caso casi[] = {
        {0, "5/3/2024", "", "RiesameDirezione/riesameDirezione_20240305.doc"},
        {1, "05/03/2024", "", "AuditInterno/auditInterno_20240305.doc"},
        {2, "5/3/2024", "", "SoddisfazioneCliente/soddisfazioneCliente20240305.doc"},
        {0, "29/2/2024", "", "RiesameDirezione/riesameDirezione_20240229.doc"},
        {0, "31/4/2024", "DATA_NON_ACCETT_modulo_oggi", ""},
        {0, "29/2/2023", "DATA_NON_ACCETT_modulo_oggi", ""},
        {0, "1/1/1950", "DATA_NON_ACCETT_modulo_oggi", ""},  // no calendar time for it
        {0, "", "DATA_NON_ACCETT_modulo_oggi", ""},
        {0, "5/3/24", "DATA_NON_ACCETT_modulo_oggi", ""},
        {0, "2024-03-05", "DATA_NON_ACCETT_modulo_oggi", ""},
    };
    for (const Caso& c : casi) {
        const EsitoModulo e = preparaModulo(moduli, c.area, c.data);
        EXPECT_EQ(e.chiaveErrore, c.chiave) << c.data;
        // A refused date must leave the destination empty as well, not a path half made.
        EXPECT_EQ(e.destinazione, *c.nome ? moduli + "/" + c.nome : "") << c.data;
    }
    // Removed only after the table, whose second row needs this template to be there.
    std::remove((moduli + "/auditInterno_modulo.doc").c_str());
    EXPECT_EQ(preparaModulo(moduli, 1, "5/3/2024").chiaveErrore, "NON_ESISTE_MODULO_PROCEDERE_PER_CREARLO");
    // The date is checked first.
    EXPECT_EQ(preparaModulo(moduli, 1, "31/4/2024").chiaveErrore, "DATA_NON_ACCETT_modulo_oggi");
}

TEST_F(ModuliGUITest, MakingAFormCopiesTheTemplateOnceAndOpensIt) {
    apri();
    ui::prova::simulaTesto(pagina->caselleData[2], "05/03/2024");
    // A date in a box whose button is not pressed: it must make no form, yet it is cleared with
    // the others.
    ui::prova::simulaTesto(pagina->caselleData[0], "01/01/2025");
    ui::prova::simulaClic(pagina->pulsantiCrea[2]);
    const std::string copia = moduli + "/SoddisfazioneCliente/soddisfazioneCliente20240305.doc";
    EXPECT_EQ(prova::leggiFile(copia), prova::leggiFile(moduli + "/soddisfazioneCliente_modulo.doc"));
    EXPECT_EQ(aperti, std::vector<std::string>{copia});
    EXPECT_EQ(righe(2), std::vector<std::string>{"soddisfazioneCliente20240305.doc"});
    // Every date box is emptied.
    EXPECT_EQ(pagina->caselleData[0]->testo(), "");
    EXPECT_EQ(pagina->caselleData[2]->testo(), "");
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);

    // The same date again: refused, the first copy untouched and not opened.
    prova::scriviFile(copia, "compilato");
    // Written without zeros, the date still leads to the same file name, so it is the file that is
    // found to exist and not the text typed.
    ui::prova::simulaTesto(pagina->caselleData[2], "5/3/2024");
    ui::prova::simulaClic(pagina->pulsantiCrea[2]);
    EXPECT_EQ(prova::leggiFile(copia), "compilato");
    EXPECT_EQ(aperti.size(), 1u);
    ASSERT_EQ(t->gestoreMessaggi->numeroMessaggi(), 1u);
    EXPECT_EQ(t->gestoreMessaggi->getTesto(0), traduci("ESISTE_GIA_FILE_DATA_APRIRE_GRID"));
    EXPECT_EQ(t->gestoreMessaggi->getTitolo(0), "Errore");
    EXPECT_EQ(t->gestoreMessaggi->getTipo(0), gestoreMessaggi::ERRORE);

    // A day April does not have: nothing made, the box emptied, and the day
    // named as one the calendar lacks; a text that is no date at all gets
    // the form's own message.
    const std::pair<const char*, std::string> rifiutate[] = {
        {"31/4/2024", traduci("GIORNO_INESISTENTE") + "\n31/4/2024"}, {"aprile", traduci("DATA_NON_ACCETT_modulo_oggi")}};
    for (const auto& [testo, detto] : rifiutate) {
        // Emptied at each turn, so that the count of one and the message at index 0 belong to this
        // date.
        t->gestoreMessaggi->svuota();
        ui::prova::simulaTesto(pagina->caselleData[0], testo);
        ui::prova::simulaClic(pagina->pulsantiCrea[0]);
        EXPECT_TRUE(righe(0).empty());
        EXPECT_EQ(pagina->caselleData[0]->testo(), "");
        ASSERT_EQ(t->gestoreMessaggi->numeroMessaggi(), 1u);
        EXPECT_EQ(t->gestoreMessaggi->getTesto(0), detto);
    }

    // A missing template.
    t->gestoreMessaggi->svuota();
    std::remove((moduli + "/auditInterno_modulo.doc").c_str());
    ui::prova::simulaTesto(pagina->caselleData[1], "5/3/2024");
    ui::prova::simulaClic(pagina->pulsantiCrea[1]);
    ASSERT_EQ(t->gestoreMessaggi->numeroMessaggi(), 1u);
    EXPECT_EQ(t->gestoreMessaggi->getTesto(0), traduci("NON_ESISTE_MODULO_PROCEDERE_PER_CREARLO"));
    // Still the single path of the first form: none of the refusals opened anything.
    EXPECT_EQ(aperti.size(), 1u);
}

TEST_F(ModuliGUITest, ListsShowTheTopLevelDocFilesAndAClickOpensOne) {
    // The names try the edges of the filter. "doc", without a dot, is listed; "c.DOC" and "d.docx"
    // are not, and neither is e.doc, which lies in a subfolder. b.doc is written before a.doc,
    // while the rows are expected in name order.
    const std::string audit = moduli + "/AuditInterno";
    for (const char* nome : {"b.doc", "a.doc", "doc", "c.DOC", "d.docx"})
        prova::scriviFile(audit + "/" + nome, "x");
    prova::scriviFile(audit + "/vecchi/e.doc", "x");
    apri();
    // The constructor made the area folders.
    EXPECT_TRUE(os::eCartella(moduli + "/RiesameDirezione"));
    EXPECT_TRUE(os::eCartella(moduli + "/SoddisfazioneCliente"));
    EXPECT_EQ(righe(1), (std::vector<std::string>{"a.doc", "b.doc", "doc"}));
    EXPECT_TRUE(righe(0).empty());
    EXPECT_EQ(pagina->elenchi[1]->titoloColonna(0), traduci("ELENCO_DOC_ESISTENTI"));

    // Rows count from 0, so row 1 is b.doc; selecting a row is what opens it.
    ui::prova::simulaSelezione(pagina->elenchi[1], 1);
    EXPECT_EQ(aperti, std::vector<std::string>{audit + "/b.doc"});
    // The list was rebuilt, so the same name opens again at the next click.
    EXPECT_EQ(pagina->elenchi[1]->rigaSelezionata(), -1);
    ui::prova::simulaSelezione(pagina->elenchi[1], 1);
    EXPECT_EQ(aperti.size(), 2u);
}

// The forms folder moved from the settings window while the page is open:
// a listed form opens, and a new one is made, at the new place; the old one
// is left as the move left it.
TEST_F(ModuliGUITest, AfterTheFormsFolderMovesThePageWorksAtTheNewPlaceOnly) {
    // Written before the page opens, so that its row is already on show when the folder moves.
    prova::scriviFile(moduli + "/AuditInterno/audit2023.doc", "compilato");
    apri();
    ASSERT_EQ(righe(1), std::vector<std::string>{"audit2023.doc"});
    FinestraImpostazioni* impostazioni = new FinestraImpostazioni(genitore);
    ui::prova::DialoghiRegistrati dialoghi;
    const std::string altrove = tmp.sotto("altrove");
    ASSERT_TRUE(os::creaCartella(altrove));
    // The answer waits in the queue before the click, because the folder is asked for while the
    // click is being handled.
    dialoghi.percorsi.push_back(altrove);
    ui::prova::simulaClic(impostazioni->btnCartellaModuli);
    // The folder chosen is the parent: the forms go into a "Moduli" folder under it.
    ASSERT_EQ(t->gestoreCartellaModuli->percorsoCartella, altrove + "/Moduli");
    t->gestoreMessaggi->svuota();
    // Taken after the move, which itself changes the old folder; any later difference would then
    // be the page's doing.
    const auto vecchiaDopo = prova::istantaneaCartella(moduli, true);

    // The test does not refresh the page after the move, so the row is the one listed before it,
    // and the path opened has to follow the folder's present place.
    ui::prova::simulaSelezione(pagina->elenchi[1], 0);
    EXPECT_EQ(aperti, std::vector<std::string>{altrove + "/Moduli/AuditInterno/audit2023.doc"});
    ui::prova::simulaTesto(pagina->caselleData[1], "05/03/2024");
    ui::prova::simulaClic(pagina->pulsantiCrea[1]);
    const std::string copia = altrove + "/Moduli/AuditInterno/auditInterno_20240305.doc";
    EXPECT_EQ(aperti.back(), copia);
    EXPECT_EQ(prova::leggiFile(copia), prova::leggiFile(altrove + "/Moduli/auditInterno_modulo.doc"));
    EXPECT_EQ(righe(1), (std::vector<std::string>{"audit2023.doc", "auditInterno_20240305.doc"}));
    EXPECT_EQ(t->gestoreMessaggi->numeroMessaggi(), 0u);
    EXPECT_EQ(prova::istantaneaCartella(moduli, true), vecchiaDopo);
    // A page still working on the old path would bring this folder back when making the new form.
    EXPECT_FALSE(prova::esiste(moduli + "/AuditInterno"));
}

TEST_F(ModuliGUITest, QuartersAndRowsOfEachArea) {
    apri();
    const ui::Rettangolo client = pagina->rettangoloClient();
    // Whole-number halves, rounded down: a client width of 1015 would give quarters of 507 and
    // leave one pixel over. Three areas fill three quarters, and the one at the lower right stays
    // empty.
    const int w = client.larghezza / 2;
    const int h = client.altezza / 2;
    EXPECT_EQ(pagina->finestreArea[0]->rettangolo(), (ui::Rettangolo{0, 0, w, h}));
    EXPECT_EQ(pagina->finestreArea[1]->rettangolo(), (ui::Rettangolo{w, 0, w, h}));
    EXPECT_EQ(pagina->finestreArea[2]->rettangolo(), (ui::Rettangolo{0, h, w, h}));
    // The same numbers for each area, since positions are relative to the area's own window. Along
    // the row the label ends at 20+120=140, the box runs from 145 to 315 and the button from 320
    // to 420, which is also the right edge of the list, 20+400.
    for (int i = 0; i < numeroAreeModuli; ++i) {
        EXPECT_EQ(pagina->cornici[i]->rettangolo(), (ui::Rettangolo{5, 5, 450, 300}));
        EXPECT_EQ(pagina->etichetteData[i]->rettangolo(), (ui::Rettangolo{20, 35, 120, 20}));
        EXPECT_EQ(pagina->caselleData[i]->rettangolo(), (ui::Rettangolo{145, 35, 170, 20}));
        EXPECT_EQ(pagina->pulsantiCrea[i]->rettangolo(), (ui::Rettangolo{320, 35, 100, 20}));
        EXPECT_EQ(pagina->elenchi[i]->rettangolo(), (ui::Rettangolo{20, 60, 400, 220}));
        EXPECT_EQ(pagina->elenchi[i]->larghezzaColonna(0), 400);
    }
    EXPECT_EQ(pagina->cornici[1]->testo(), traduci("AUDIT INTERNI"));
    EXPECT_EQ(pagina->etichetteData[0]->testo(), traduci("data_documento") + ":");
}

}  // namespace
