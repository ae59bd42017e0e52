// The requirements review window on a started program, over the job open in
// the job window: its form, answers and notes going into the review (and
// marking the job unsaved only when they change), the placeholder note,
// rebuilds by resize, "Fatto" and the close box, and a form that outlived
// its job writing into no other job's review.

#include "gui/commesse/ConFinestraCommessa.h"
#include "gui/commesse/CommessaRiesameGUI.h"

#include "core/utilitaDate.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/decisioniFinestreCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/CommessaRiesame.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Etichetta.h"
#include "platform/ui/Pulsante.h"

namespace {

class CommessaRiesameGUITest : public prova::ConFinestraCommessa {
protected:
    void SetUp() override {
        ConFinestraCommessa::SetUp();
        if (HasFatalFailure()) return;
        rw = cg->riesame;
        ASSERT_TRUE(cg->setCommessa(nuova("Ponte")));
        cg->onApriRiesame();
        dialoghi->domande.clear();
    }
    std::unique_ptr<Commessa> nuova(const std::string& nome) {
        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome(nome);
        c->setDataInizio(stringaInData("10/03/2014"));
        c->salvata = true;
        return c;
    }
    CommessaRiesame& riesame() { return *cg->getCommessa()->riesame; }
    ui::CasellaTesto* nota(int i, int j) { return rw->note.at(i).at(j); }
    // The focus leaves a box for the last answer list ("Fatto" would hide
    // the window).
    void lascia() { ui::prova::simulaFuoco(rw->risposte.at(2).back()); }

    CommessaRiesameGUI* rw = nullptr;
};

TEST_F(CommessaRiesameGUITest, ModuloDelleVenticinqueVoci) {
    EXPECT_TRUE(rw->visibile());
    EXPECT_EQ(rw->testo(), "Riesame dei Requisiti");
    ASSERT_EQ(rw->titoliCategorie.size(), 3u);
    size_t voci = 0;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rw->titoliCategorie[i]->testo(), traduci(riesame().getCategoria(static_cast<int>(i))));
        voci += rw->etichetteVoci[i].size();
        ASSERT_EQ(rw->risposte[i].size(), rw->etichetteVoci[i].size());
        ASSERT_EQ(rw->note[i].size(), rw->etichetteVoci[i].size());
    }
    EXPECT_EQ(voci, 25u);
    EXPECT_EQ(rw->etichetteVoci[1][0]->testo(), riesame().getVoce(1, 0));
    const ui::ElencoDiscesa* elenco = rw->risposte[0][0];
    ASSERT_EQ(elenco->numeroVoci(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(elenco->testoVoce(k), traduci(std::vector<std::string>{"Fattibile", "Non fattibile",
                                                                          "Non applicabile"}[k]));
    EXPECT_EQ(elenco->selezionato(), -1);
    EXPECT_EQ(nota(0, 0)->testo(), "nessuna nota");
    EXPECT_EQ(rw->pulsanteFatto->testo(), traduci("Fatto"));

    // Laid out as the plain layout says for the window's width.
    std::vector<int> perCategoria;
    for (const auto& v : rw->etichetteVoci) perCategoria.push_back(static_cast<int>(v.size()));
    const DisposizioneRiesame d = disponiRiesame(rw->rettangoloClient().larghezza, perCategoria);
    EXPECT_EQ(rw->etichetteVoci[2][3]->rettangolo(), d.voci[2][3][0]);
    EXPECT_EQ(nota(2, 3)->rettangolo(), d.voci[2][3][2]);
    EXPECT_EQ(rw->risposte[2][3]->rettangolo().y, d.voci[2][3][1].y);
    EXPECT_EQ(rw->pulsanteFatto->rettangolo(), d.pulsante);
    EXPECT_EQ(rw->pannello->rettangolo().x, 10);
}

TEST_F(CommessaRiesameGUITest, RispostaScelta) {
    ui::prova::simulaScelta(rw->risposte[0][1], 1);  // "Non fattibile"
    EXPECT_EQ(riesame().getRisposta(0, 1), 1);
    EXPECT_FALSE(cg->getCommessa()->salvata);
    cg->onApriRiesame();
    EXPECT_EQ(rw->risposte[0][1]->selezionato(), 1);

    // The same answer again changes nothing.
    cg->getCommessa()->salvata = true;
    ui::prova::simulaScelta(rw->risposte[0][1], 1);
    EXPECT_TRUE(cg->getCommessa()->salvata);
}

TEST_F(CommessaRiesameGUITest, RispostaFuoriDaiTreValoriNonSiVede) {
    // An answer of 7 read from a job file.
    XMLNode nodo = XMLNode::createXMLTopNode("Riesame");
    riesame().salvaXML(nodo);
    nodo.getChildNode("categoria", 1).getChildNode("voce", 2).getChildNode("spunta").updateText("7");
    riesame().caricaXML(nodo);
    ASSERT_EQ(riesame().getRisposta(1, 2), 7);
    cg->onApriRiesame();
    EXPECT_EQ(rw->risposte[1][2]->selezionato(), -1);
    ui::prova::simulaScelta(rw->risposte[1][2], 2);
    EXPECT_EQ(riesame().getRisposta(1, 2), 2);
    EXPECT_FALSE(cg->getCommessa()->salvata);
}

TEST_F(CommessaRiesameGUITest, NotaSegnapostoETestoScritto) {
    struct Caso {
        const char* nome;
        std::string salvata;    // the note in the review
        std::string scritta;    // typed after the focus came ("" types nothing)
        std::string mostrata;   // the box once left
        std::string memorizzata;
        bool nonSalvata;
    };
    const Caso casi[] = {
        {"vuota e lasciata vuota", "", "", "nessuna nota", "", false},
        {"vuota, poi scritta", "", "controllare il disegno", "controllare il disegno",
         "controllare il disegno", true},
        {"scritta e lasciata com'era", "serve collaudo", "serve collaudo", "serve collaudo", "serve collaudo",
         false},
        {"il segnaposto memorizzato diventa vuoto", "nessuna nota", "", "nessuna nota", "", true},
    };
    for (const Caso& c : casi) {
        riesame().setNota(0, 2, c.salvata);
        cg->onApriRiesame();
        cg->getCommessa()->salvata = true;
        ui::CasellaTesto* box = nota(0, 2);
        EXPECT_EQ(box->testo(), testoNota(c.salvata)) << c.nome;
        ui::prova::simulaFuoco(box);
        // The placeholder goes when the focus comes; a real note stays.
        EXPECT_EQ(box->testo(), c.salvata == "nessuna nota" ? "" : c.salvata) << c.nome;
        if (!c.scritta.empty()) ui::prova::simulaTesto(box, c.scritta);
        lascia();
        EXPECT_EQ(box->testo(), c.mostrata) << c.nome;
        EXPECT_EQ(riesame().getNota(0, 2), c.memorizzata) << c.nome;
        EXPECT_EQ(!cg->getCommessa()->salvata, c.nonSalvata) << c.nome;
    }
}

TEST_F(CommessaRiesameGUITest, LaNotaRestaDopoUnRidimensionamento) {
    ui::prova::simulaTesto(nota(1, 4), "lasciata");
    lascia();
    // One typed and still in its box when the size changes is kept too.
    ui::prova::simulaTesto(nota(2, 0), "ancora nel riquadro");
    const ui::Rettangolo r = rw->rettangoloSchermo();
    rw->posiziona(r.x, r.y, r.larghezza - 300, r.altezza - 50);
    ui::elaboraEventi();
    EXPECT_EQ(nota(1, 4)->testo(), "lasciata");
    EXPECT_EQ(nota(2, 0)->testo(), "ancora nel riquadro");
    EXPECT_EQ(riesame().getNota(2, 0), "ancora nel riquadro");
    // The new width lays the form out again.
    EXPECT_EQ(nota(0, 0)->rettangolo().larghezza, std::max(rw->rettangoloClient().larghezza - 510, 120));
}

TEST_F(CommessaRiesameGUITest, FattoRicordaLaFirmaEChiusuraNo) {
    for (int volta = 0; volta < 2; ++volta) {
        std::vector<int> tipi;
        dialoghi->domande.clear();
        dialoghi->mentreAperto = [&] { tipi.push_back(core->gestoreMessaggi->getTipo(tipi.size())); };
        cg->onApriRiesame();
        ui::prova::simulaClic(rw->pulsanteFatto);
        ASSERT_EQ(dialoghi->domande.size(), 1u);
        EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Firma del coord. sald. necessaria"));
        EXPECT_EQ(dialoghi->domande[0].testo,
                  traduci("Ricordati di stampare il riesame dei requisiti, di firmarlo e di caricarlo fra i "
                          "documenti di commessa"));
        EXPECT_EQ(tipi, std::vector<int>{gestoreMessaggi::AVVISO});
        EXPECT_FALSE(rw->visibile());
    }
    dialoghi->mentreAperto = nullptr;
    dialoghi->domande.clear();
    cg->onApriRiesame();
    EXPECT_TRUE(ui::prova::simulaChiusura(rw));
    EXPECT_FALSE(rw->visibile());
    EXPECT_TRUE(dialoghi->domande.empty());
    EXPECT_EQ(cg->riesame, rw);
}

TEST_F(CommessaRiesameGUITest, UnModuloRimastoNonScriveNellAltraCommessa) {
    ui::CasellaTesto* vecchia = nota(0, 0);
    ui::ElencoDiscesa* vecchio = rw->risposte[0][0];
    ui::prova::simulaFuoco(vecchia);
    ASSERT_TRUE(cg->setCommessa(nuova("Tettoia")));
    // The job changed: the form is hidden, and its widgets write nothing.
    EXPECT_FALSE(rw->visibile());
    ui::prova::simulaScelta(vecchio, 1);
    ui::prova::simulaTesto(vecchia, "della commessa di prima");
    ui::prova::simulaFuoco(rw->risposte[1][0]);
    EXPECT_EQ(riesame().getRisposta(0, 0), -1);
    EXPECT_EQ(riesame().getNota(0, 0), "");
    EXPECT_TRUE(cg->getCommessa()->salvata);

    // Without a job the job window does not show it.
    ASSERT_TRUE(cg->setCommessa(nullptr));
    cg->onApriRiesame();
    EXPECT_FALSE(rw->visibile());
}

TEST_F(CommessaRiesameGUITest, OgniChiaveHaIlSuoTestoItaliano) {
    for (const char* chiave : {"VERIF_CONTR", "VERIF_TECNICHE", "VERIF_VARIE"}) EXPECT_NE(traduci(chiave), chiave);
}

}  // namespace
