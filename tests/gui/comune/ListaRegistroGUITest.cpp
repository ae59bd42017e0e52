// The list windows of the registers read record by record (suppliers,
// instruments) on a started program: identifiers a new record holds.

#include "gui/ConFinestraTotale.h"

#include "core/gestoreXML.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/comune/EditorRegistroGUI.h"
#include "gui/comune/ListaRegistroGUI.h"
#include "gui/fornitori/FornitoreGUI.h"
#include "gui/fornitori/ListaFornitoriGUI.h"
#include "gui/strumenti/ListaStrumentiGUI.h"
#include "gui/strumenti/StrumentoGUI.h"
#include "instruments/ListaStrumenti.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Griglia.h"
#include "suppliers/ListaFornitori.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace sim = ui::prova;
using ui::Risposta;
using Testi = std::vector<std::string>;

class ListaRegistroGUITest : public prova::ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
        ui::elaboraEventi();
        dialoghi->domande.clear();
    }
    void comando(ListaRegistroGUI* lista, int id) {
        sim::simulaComando(lista->toolbar, id);
        ui::elaboraEventi();
        dialoghi->domande.clear();
    }
    // The record in the card named as the user names it: the box, then the
    // focus elsewhere.
    void nomina(ui::CasellaTesto* casella, ui::Widget* altrove, const std::string& nome) {
        sim::simulaTesto(casella, nome);
        sim::simulaFuoco(altrove);
        ui::elaboraEventi();
    }
};

// A new record's Id is never given twice, whatever the order of saves: a
// new one still in the card while another is saved (the register reads its
// file again and no longer lists the unsaved one) keeps an Id that the next
// new record does not get, and saving all of them keeps them all.
TEST_F(ListaRegistroGUITest, AnIdGivenToARecordStillBeingEditedIsNeverGivenAgain) {
    RegistrazioneSistemaGUI* registri = finestra->registrazioneSistemaGUI;
    FornitoreGUI* fornitore = registri->listaFornitoriGUI->editorFornitore;
    StrumentoGUI* strumento = registri->listaStrumentiGUI->editorStrumento;
    const struct {
        const char* nome;
        int scheda;
        ListaRegistroGUI* lista;
        // The card's widgets, which it makes when it first shows a record.
        std::function<ui::CasellaTesto*()> casellaNome;
        std::function<ui::Widget*()> altrove;
        std::string file;
        const char* radice;
        const char* elemento;
    } casi[] = {
        {"suppliers", RegistrazioneSistemaGUI::FORNITORI, registri->listaFornitoriGUI,
         [fornitore] { return fornitore->casellaNome; }, [fornitore] { return fornitore->grigliaSpecifiche; },
         ListaFornitori::fileVivi, "ListaFornitori", "fornitore"},
        {"instruments", RegistrazioneSistemaGUI::STRUMENTI, registri->listaStrumentiGUI,
         [strumento] { return strumento->casellaNome; }, [strumento] { return strumento->casellaUbicazione; },
         ListaStrumenti::file, "ListaStrumenti", "strumento"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        registri->selezionaScheda(c.scheda);
        ui::elaboraEventi();
        EditorRegistroGUI* editor = c.lista->editorRegistro;
        comando(c.lista, ListaRecordGUI::AGGIUNGI);
        nomina(c.casellaNome(), c.altrove(), "Primo");
        // Add, keeping "Primo" at the first question and saving it at the
        // second: the card takes the new one, the file holds "Primo".
        dialoghi->risposte = {Risposta::Annulla, Risposta::Si};
        comando(c.lista, ListaRecordGUI::AGGIUNGI);
        ASSERT_TRUE(editor->haRecord());
        const std::string secondo = editor->idRecord();
        nomina(c.casellaNome(), c.altrove(), "Secondo");
        // The same again: "Secondo" is saved while the third one is made.
        dialoghi->risposte = {Risposta::Annulla, Risposta::Si};
        comando(c.lista, ListaRecordGUI::AGGIUNGI);
        ASSERT_TRUE(editor->haRecord());
        EXPECT_NE(editor->idRecord(), secondo);
        nomina(c.casellaNome(), c.altrove(), "Terzo");
        comando(c.lista, ListaRecordGUI::SALVA);

        // Each of the three in the file under an Id of its own.
        const XMLNode radice =
            XMLNode::openFileHelper(core->gestoreXML->getCartellaArchivio() + "/" + c.file, c.radice);
        std::set<std::string> id;
        Testi nomi;
        for (const XMLNode& e : radice.getChildNodes(c.elemento)) {
            std::string testo;
            e.getChildText("Id", testo);
            id.insert(testo);
            e.getChildText("nome", testo);
            nomi.push_back(testo);
        }
        EXPECT_EQ(nomi, (Testi{"Primo", "Secondo", "Terzo"}));
        EXPECT_EQ(id.size(), 3u);
    }
}

}  // namespace
