// Windows that show what another window saved: the restart notice after a
// restore shown alone whatever window tries to save, the Italian texts that
// agree with the count or the record they speak of, and the report page's
// welder list following the chart. Real windows offscreen over a started
// program; the dialog provider answers and records.

#include "gui/ConFinestraTotale.h"

#include "files/gestoreCartella.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/RegistrazioneSistemaGUI.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/ListaCommessaGUI.h"
#include "gui/comune/ListaRecordGUI.h"
#include "gui/comune/decisioniRegistri.h"
#include "gui/fornitori/ListaFornitoriGUI.h"
#include "gui/materiali/ListaGasGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "gui/personale/OrganigrammaGUI.h"
#include "gui/personale/decisioniOrganigramma.h"
#include "gui/qualita/ListaNCGUI.h"
#include "gui/report/ReportGUI.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "materials/ListaGas.h"
#include "personnel/Dipendente.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"
#include "suppliers/ListaFornitori.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Albero.h"
#include "platform/ui/BarraStrumenti.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Testi = std::vector<std::string>;
using ui::prova::DomandaRegistrata;
namespace sim = ui::prova;

class FinestreCorrentiTest : public prova::ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        dialoghi->domande.clear();
    }

    // The message boxes shown since the last call, as "title|text".
    Testi mostrati() {
        Testi t;
        for (const DomandaRegistrata& d : dialoghi->domande)
            if (d.tipo == DomandaRegistrata::Tipo::Messaggio && d.pulsanti == ui::Pulsanti::Ok)
                t.push_back(d.titolo + "|" + d.testo);
        dialoghi->domande.clear();
        return t;
    }
    void comando(ui::BarraStrumenti* barra, int id) {
        sim::simulaComando(barra, id);
        ui::elaboraEventi();
    }
    RegistrazioneSistemaGUI* registri() const { return finestra->registrazioneSistemaGUI; }
    // A function of that category on the chart, with these employees.
    void funzione(int categoria, const std::vector<Dipendente*>& dipendenti) {
        NodoOrganigramma* nodo = core->organigramma->getRadice()->nuovoFiglio();
        nodo->getFunzione()->setCategoria(categoria);
        for (Dipendente* d : dipendenti) nodo->getFunzione()->dipendenti->aggiungi(d);
    }
    Dipendente* assumi(const std::string& cognome, const std::string& nome) {
        Dipendente* d = core->listaDipendenti->nuovoDipendente();
        d->setCognome(cognome);
        d->setNome(nome);
        return d;
    }
};

// After a restore every save is refused until the restart: whichever window
// tries first shows the restart notice alone, never an error that would
// suggest a disk fault, and what it held stays unsaved (a refused save marks
// nothing unsaved either: BloccoSalvataggi in CommessaGUITest).
TEST_F(FinestreCorrentiTest, AfterARestoreTheFirstSaveOfAnyWindowShowsOnlyTheRestartNotice) {
    const std::string chiavetta = tmp.sotto("chiavetta");
    ASSERT_TRUE(os::creaCartella(chiavetta));
    ASSERT_TRUE(gestoreCartella::esportaTutti(core, chiavetta));
    FinestraImpostazioni* impostazioni = finestra->finestraImpostazioni;
    impostazioni->mostra();
    dialoghi->percorsi.push_back(gestoreCartella::cartellaBackup(chiavetta));
    dialoghi->risposte.push_back(ui::Risposta::Si);
    sim::simulaClic(impostazioni->btnRestore);
    ui::elaboraEventi();
    ASSERT_TRUE(core->salvataggiBloccati());
    impostazioni->nascondi();
    mostrati();

    const struct {
        const char* finestra;
        std::function<void()> salva;
        std::function<bool()> salvato;
    } casi[] = {
        {"gas list",
         [this] {
             finestra->selezionaScheda(FinestraTotale::MAGAZZINO);
             finestra->magazzinoGUI->selezionaScheda(MagazzinoGUI::GAS);
             comando(finestra->magazzinoGUI->listaGasGUI->toolbar, ListaRecordGUI::AGGIUNGI);
             mostrati();
             comando(finestra->magazzinoGUI->listaGasGUI->toolbar, ListaRecordGUI::SALVA);
         },
         [this] { return core->listaGas->salvata; }},
        {"supplier register",
         [this] {
             finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
             registri()->selezionaScheda(RegistrazioneSistemaGUI::FORNITORI);
             comando(registri()->listaFornitoriGUI->toolbar, ListaRecordGUI::AGGIUNGI);
             mostrati();
             comando(registri()->listaFornitoriGUI->toolbar, ListaRecordGUI::SALVA);
         },
         [this] {
             const ListaFornitori& fornitori = *core->listaFornitori;
             return fornitori.getNumeroFornitori() > 0 && fornitori.scrittoInArchivio(fornitori.getIdFornitore(0));
         }},
        {"NC register",
         [this] {
             registri()->selezionaScheda(RegistrazioneSistemaGUI::NON_CONFORMITA);
             comando(registri()->listaNCGUI->toolbar, ListaRecordGUI::AGGIUNGI);
             mostrati();
             comando(registri()->listaNCGUI->toolbar, ListaRecordGUI::SALVA);
         },
         [this] { return !finestra->ncNonSalvata(); }},
        {"chart",
         [this] {
             registri()->selezionaScheda(RegistrazioneSistemaGUI::ORGANIGRAMMA);
             core->organigramma->salvato = false;  // as an edit leaves it
             comando(registri()->organigrammaGUI->barra, PULSANTE_SALVA);
         },
         [this] { return core->organigramma->salvato; }},
        {"job window",
         [this] {
             CommessaGUI* cg = finestra->commessaGUI;
             ASSERT_TRUE(cg->setCommessa(std::make_unique<Commessa>(core->listaCommessa)));
             cg->getCommessa()->setNome("Tettoia");
             cg->getCommessa()->salvata = false;
             mostrati();
             comando(cg->barraStrumenti, 1);
         },
         [this] { return !finestra->commessaNonSalvata(); }},
    };
    std::set<std::string> avvisi;
    for (const auto& c : casi) {
        c.salva();
        const Testi visti = mostrati();
        ASSERT_EQ(visti.size(), 1u) << c.finestra << ": " << (visti.empty() ? "" : visti.back());
        avvisi.insert(visti[0]);
        EXPECT_FALSE(c.salvato()) << c.finestra;
    }
    // The same notice each time, a warning.
    ASSERT_EQ(avvisi.size(), 1u);
    EXPECT_EQ(avvisi.begin()->rfind("Attenzione|", 0), 0u) << *avvisi.begin();
}

// Texts that take a count agree with it, and questions about a record with
// its gender: switching away from an unsaved job in the job list window
// asks to save "it" as a job ("Salvarla"), a supplier is "Salvarlo".
TEST_F(FinestreCorrentiTest, CountsAndRecordsAgreeInItalian) {
    std::vector<std::string> id;
    for (const char* nome : {"Capannone", "Tettoia"}) {
        Commessa c(core->listaCommessa);
        c.setNome(nome);
        ASSERT_TRUE(c.salva());
        id.push_back(c.getId());
    }
    mostrati();
    finestra->apriCommessa(id[0]);
    CommessaGUI* cg = finestra->commessaGUI;
    ASSERT_NE(cg->getCommessa(), nullptr);
    cg->getCommessa()->salvata = false;

    ListaCommessaGUI* elenco = finestra->listaCommessaGUI;
    elenco->mostra();
    elenco->aggiorna();
    int nodo = 0;
    for (int n = 1; n <= elenco->albero->numeroNodi(); ++n)
        if (elenco->albero->testoNodo(n).find("Tettoia") != std::string::npos) nodo = n;
    ASSERT_NE(nodo, 0);
    sim::simulaSelezione(elenco->albero, nodo);
    dialoghi->risposte = {ui::Risposta::Annulla};
    comando(elenco->toolbar, ListaCommessaGUI::APRI);
    ASSERT_FALSE(dialoghi->domande.empty());
    EXPECT_EQ(dialoghi->domande[0].testo,
              "Commessa 'Capannone' non \xE8 stata salvata.\n Senza salvare, le modifiche andranno perse.\n "
              "Salvarla ora?");
    EXPECT_EQ(cg->getCommessa()->getId(), id[0]);
    EXPECT_EQ(testoDomandaNonSalvato(*core->gestoreLingua, "FORNIT", "Acciai"),
              "Il fornitore 'Acciai' non \xE8 stato salvato.\n Senza salvare, le modifiche andranno perse.\n "
              "Salvarlo ora?");

    const struct {
        long long n;
        const char* chiave;
        const char* testo;
    } conteggi[] = {
        {1, "GS_NON_POS_ASSEGNATI", "1 giunto saldato senza entrambe le posizioni assegnate"},
        {2, "GS_NON_POS_ASSEGNATI", "2 giunti saldati senza entrambe le posizioni assegnate"},
        {0, "marche", "0 marche"},
        {1, "marche", "1 marca"},
        {1, "NC_NON_chiuse", "1 non conformit\xE0 non ancora chiusa"},
        {1, "altri CND", "1 altro CND da eseguire"},
        {1, "CANC_DATA_ESEC_GS",
         "1 giunto perder\xE0 la data di esecuzione e non sar\xE0 pi\xF9 contato come saldato. Continuare"},
        {1, "mesi", "1 mese"},
        {12, "mesi", "12 mesi"},
    };
    for (const auto& c : conteggi) EXPECT_EQ(core->gestoreLingua->conteggio(c.n, c.chiave), c.testo);
}

// The report page's welder list follows the chart as saved, and keeps the
// welder chosen for the biennial report.
TEST_F(FinestreCorrentiTest, TheReportPagesWelderListFollowsAChartSave) {
    Dipendente* rossi = assumi("Rossi", "Mario");
    Dipendente* verdi = assumi("Verdi", "Ada");
    funzione(Funzione::SALDATORE, {rossi});
    ASSERT_TRUE(core->organigramma->salva());
    ReportGUI* report = finestra->reportGUI;
    report->aggiorna();
    ui::ElencoDiscesa* saldatori = report->elenchi[0];
    ASSERT_EQ(voci(saldatori), (Testi{traduci("TUTTI"), "Rossi Mario"}));
    sim::simulaScelta(saldatori, 1);

    core->organigramma->getRadice()->getFiglio(0)->getFunzione()->dipendenti->aggiungi(verdi);
    finestra->selezionaScheda(FinestraTotale::REGISTRAZIONI_SISTEMA);
    registri()->selezionaScheda(RegistrazioneSistemaGUI::ORGANIGRAMMA);
    comando(registri()->organigrammaGUI->barra, PULSANTE_SALVA);
    ASSERT_TRUE(core->organigramma->salvato);

    EXPECT_EQ(voci(saldatori), (Testi{traduci("TUTTI"), "Rossi Mario", "Verdi Ada"}));
    EXPECT_EQ(saldatori->testo(), "Rossi Mario");
}

}  // namespace
