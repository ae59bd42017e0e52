// Page 3's edit row while positions are prepared for a supply from the
// warehouse: its base-material and lot lists follow what the warehouse
// saves, keeping the material and lot chosen by their identity, so "+"
// never writes a material or a lot the warehouse no longer holds.

#include "gui/commesse/ConFinestraCommessa.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/materiali/ListaMatBaseGUI.h"
#include "gui/materiali/MagazzinoGUI.h"
#include "platform/ui/BarraStrumenti.h"

#include "core/utilitaDate.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/commesse/registriCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatBase.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/Pulsante.h"
#include "welding/ParametriSaldatura.h"

namespace {

using ui::prova::DomandaRegistrata;

class SceltaMaterialiPosizioniTest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        if (HasFatalFailure()) return;
        apriCommessaSalvata("Capannone", "10/03/2014", 1);
        if (HasFatalFailure()) return;
        // One mark of two plates; two plates in the warehouse fit them.
        auto* marca = new Marca(job().marche.get());
        marca->setNome("A");
        job().marche->aggiungi(marca);
        for (const char* nome : {"p1", "p2"}) {
            auto* p = new Posizione(marca->posizioni.get());
            p->setNome(nome);
            p->parametri->forma1 = "P";
            p->parametri->tipoMateriale1 = "1.2";
            p->parametri->spessore1 = {10.0f, 0.0f};
            marca->posizioni->aggiungi(p);
        }
        lamiera = materiale("Lamiera S275", {"L1", "L2"});
        piatto = materiale("Piatto", {"Q1"});
        job().setStato(1);
        cg->ricostruisci();
        cg->mostraPagina(PAGINA_REG_POSIZIONI);
        core->gestoreMessaggi->svuota();
        dialoghi->domande.clear();
    }

    Commessa& job() { return *cg->getCommessa(); }
    Posizione* pos(int flat) { return posizioniDellaCommessa(job())[static_cast<std::size_t>(flat)]; }
    MatBase* materiale(const std::string& nome, const std::vector<std::string>& lotti) {
        MatBase* m = core->listaMatBase->nuovoMatBase();
        m->setNome(nome);
        m->parametri->forma1 = "P";
        m->parametri->tipoMateriale1 = "1.2";
        m->parametri->spessore1 = {10.0f, 99.0f};
        for (const std::string& codice : lotti) {
            m->lotti.push_back(new Lotto());
            m->lotti.back()->codice = codice;
            m->lotti.back()->certColata = {codice + ".pdf"};
        }
        return m;
    }
    // The position at that row prepared for a supply of that material and lot.
    void preparaDalMagazzino(int riga, int materiale, int lotto) {
        ui::prova::simulaSelezione(cg->grigliaPosizioni, riga);
        ui::prova::simulaTasto(cg->grigliaPosizioni, 46);
        ui::prova::simulaScelta(cg->sceltaTipoFornitura, 1);
        ui::prova::simulaScelta(cg->sceltaMaterialeBase, materiale);
        ui::prova::simulaScelta(cg->sceltaLotto, lotto);
    }
    // The warehouse saved from its own window.
    void salvaMagazzino() {
        ui::prova::simulaComando(finestra->magazzinoGUI->listaMatBaseGUI->toolbar, ListaRecordGUI::SALVA);
        ui::elaboraEventi();
        ASSERT_TRUE(core->listaMatBase->salvata);
        dialoghi->domande.clear();
    }
    std::vector<std::string> messaggi() const {
        std::vector<std::string> testi;
        for (const DomandaRegistrata& d : dialoghi->domande)
            if (d.tipo == DomandaRegistrata::Tipo::Messaggio) testi.push_back(d.testo);
        return testi;
    }

    MatBase* lamiera = nullptr;
    MatBase* piatto = nullptr;
};

TEST_F(SceltaMaterialiPosizioniTest, AWarehouseSaveRefillsThePreparedMaterialAndLotKeepingTheChoice) {
    preparaDalMagazzino(0, 0, 1);
    ASSERT_EQ(voci(cg->sceltaMaterialeBase), (std::vector<std::string>{"Lamiera S275", "Piatto"}));
    ASSERT_EQ(cg->sceltaLotto->testo(), "L2");

    // Renamed, its first lot used up, the other plate deleted: the chosen
    // material under its new name, and its lot, still chosen.
    lamiera->setNome("Lamiera S355");
    lamiera->lotti.front()->esaurito = true;
    core->listaMatBase->rimuovi(piatto);
    salvaMagazzino();
    EXPECT_EQ(voci(cg->sceltaMaterialeBase), std::vector<std::string>{"Lamiera S355"});
    EXPECT_EQ(cg->sceltaMaterialeBase->testo(), "Lamiera S355");
    EXPECT_EQ(voci(cg->sceltaLotto), std::vector<std::string>{"L2"});
    EXPECT_EQ(cg->sceltaLotto->testo(), "L2");
    ui::prova::simulaClic(cg->pulsanteRegistraPosizioni);
    EXPECT_TRUE(messaggi().empty());
    EXPECT_EQ(pos(0)->getIdMaterialeMagazzino(), lamiera->getId());
    EXPECT_EQ(pos(0)->getCodiceLotto(), "L2");
    EXPECT_EQ(cg->grigliaPosizioni->cella(0, 2), "Lamiera S355");

    // The chosen material deleted: no longer offered, nothing chosen, no
    // lots; "+" asks for the missing data and writes nothing.
    MatBase* nuova = materiale("Nuova", {"N1"});
    preparaDalMagazzino(1, 1, 0);
    ASSERT_EQ(cg->sceltaMaterialeBase->testo(), "Nuova");
    core->listaMatBase->rimuovi(nuova);
    salvaMagazzino();
    EXPECT_EQ(voci(cg->sceltaMaterialeBase), std::vector<std::string>{"Lamiera S355"});
    EXPECT_EQ(cg->sceltaMaterialeBase->selezionato(), -1);
    EXPECT_TRUE(voci(cg->sceltaLotto).empty());
    ui::prova::simulaClic(cg->pulsanteRegistraPosizioni);
    EXPECT_EQ(messaggi(), std::vector<std::string>{traduci("Dati non completi per registrazione")});
    EXPECT_EQ(pos(1)->getIdMaterialeMagazzino(), "");
    EXPECT_EQ(pos(1)->getCodiceLotto(), "");
}

}  // namespace
