// Every long action of the program, driven from its window as the user
// drives it: while it works the progress window says what is being done and
// how far it got, the windows keep painting, and what the user clicks
// meanwhile runs nothing. The thresholds are nil, so that every sign of the
// work gives the windows a turn, and a small window of the test's own
// stands for the windows the user sees.

#include "gui/ConFinestraTotale.h"

#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "gui/FinestraHelp.h"
#include "gui/FinestraImpostazioni.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/ListaCommessaGUI.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/commesse/stampaReportCommessa.h"
#include "gui/report/ReportGUI.h"
#include "jobs/BackupCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "jobs/PianoSalvataggio.h"
#include "platform/os/Codifica.h"
#include "platform/os/Sistema.h"
#include "platform/ui/Albero.h"
#include "platform/ui/Avanzamento.h"
#include "platform/ui/BarraStrumenti.h"
#include "platform/ui/CasellaSpunta.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Riquadro.h"
#include "procedures/ListaWPS.h"
#include "reports/reportGenerale.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using ui::prova::GiroLavoro;

class LavoriLunghiTest : public prova::ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        sonda = new ui::Finestra(nullptr, ui::Finestra::Tipo::Principale);
        sonda->posiziona(700, 0, 200, 100);
        sonda->onDisegno([this](ui::Pittore&) { ++dipintiSonda; });
        pulsanteSonda = new ui::Pulsante(sonda, "Sonda");
        pulsanteSonda->posiziona(10, 10, 80, 24);
        pulsanteSonda->onClic([this] { ++clicSonda; });
        spuntaSonda = new ui::CasellaSpunta(sonda, "Spunta");
        spuntaSonda->posiziona(10, 50, 80, 24);
        ui::elaboraEventi();
        ui::prova::sogliaCursoreAttesa(0);
        ui::prova::intervalloGiriLavoro(0);
        ui::prova::osservaGiriLavoro([this](const GiroLavoro& g) {
            giri.push_back(g);
            dipintiNeiGiri.push_back(dipintiSonda);
            // The user moves a window away from over the program's, and
            // clicks in it, once.
            sonda->ridisegna();
            if (giri.size() != 1) return;
            ui::prova::simulaClicMouse(pulsanteSonda, {5, 5});
            ui::prova::simulaClicMouse(spuntaSonda, {5, 5});
        });
        apriReportPrecedente = apriReportCommessa;
        apriReportCommessa = [](const std::string&) {};
    }
    void TearDown() override {
        apriReportCommessa = apriReportPrecedente;
        ui::prova::osservaGiriLavoro(nullptr);
        ui::prova::intervalloGiriLavoro(40);
        ui::prova::sogliaCursoreAttesa(500);
        delete sonda;
        ConFinestraTotale::TearDown();
    }

    // A saved job of `marche` marks of two joints each, open in the job
    // window.
    void commessaAperta(int marche) {
        auto c = std::make_unique<Commessa>(core->listaCommessa);
        c->setNome("Capannone");
        c->setDataInizio(stringaInData("10/03/2014"));
        for (int i = 0; i < marche; ++i) {
            auto* marca = new Marca(c->marche.get());
            c->marche->aggiungi(marca);
            for (int g = 0; g < 2; ++g) marca->giunti->aggiungi(new Giunto(marca->giunti.get()));
        }
        ASSERT_TRUE(c->salva());
        ListaCommessa& lista = *core->listaCommessa;
        const int anno = lista.trovaAnno("2014");
        ASSERT_TRUE(finestra->commessaGUI->setCommessa(lista.caricaCommessa(anno, lista.trovaId(c->getId(), anno))));
        core->gestoreMessaggi->svuota();
    }

    // A year of the older layout in the archive: two jobs of one mark of
    // one joint each.
    void annoVecchio() {
        const std::string archivio = core->gestoreXML->getCartellaArchivio() + "2013/";
        std::string commesse, marche, relMarche, giunti, relGiunti;
        for (int i = 1; i <= 2; ++i) {
            const std::string n = std::to_string(i);
            commesse += "<commessa><Id>2013_" + n + "</Id><nome>Vecchia " + n +
                        "</nome><dataInizio>10/03/2013</dataInizio><statoCommessa>1</statoCommessa></commessa>";
            marche += "<marca><Id>2013_5" + n + "</Id><nome>Marca " + n + "</nome></marca>";
            relMarche += "<relazione><commessa>2013_" + n + "</commessa><marca>2013_5" + n + "</marca></relazione>";
            giunti += "<giunto><Id>2013_9" + n + "</Id><nome>Cordone</nome><data>03/04/2013</data></giunto>";
            relGiunti += "<relazione><marca>2013_5" + n + "</marca><giunto>2013_9" + n + "</giunto></relazione>";
        }
        const std::string dichiarazione = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
        prova::scriviFile(archivio + "Commesse.xml", dichiarazione + "<Commesse>" + commesse + "</Commesse>");
        prova::scriviFile(archivio + "Marche.xml", dichiarazione + "<Marche>" + marche + "</Marche>");
        prova::scriviFile(archivio + "ZRelComComp.xml", dichiarazione + "<Relazioni>" + relMarche + "</Relazioni>");
        prova::scriviFile(archivio + "Posizioni.xml", dichiarazione + "<Posizioni/>");
        prova::scriviFile(archivio + "ZRelCompMat.xml", dichiarazione + "<Relazioni/>");
        prova::scriviFile(archivio + "Giunti.xml", dichiarazione + "<Giunti>" + giunti + "</Giunti>");
        prova::scriviFile(archivio + "ZRelCompSald.xml", dichiarazione + "<Relazioni>" + relGiunti + "</Relazioni>");
    }

    ui::Finestra* sonda = nullptr;
    ui::Pulsante* pulsanteSonda = nullptr;
    ui::CasellaSpunta* spuntaSonda = nullptr;
    int dipintiSonda = 0;
    int clicSonda = 0;
    std::vector<GiroLavoro> giri;
    std::vector<int> dipintiNeiGiri;
    std::function<void(const std::string&)> apriReportPrecedente;
};

// One table: each long action, how it is started (what it needs put in
// place first), and the title and text its progress shows; a bar counted
// to its end where the work knows its number of steps, one that only moves
// where it does not (a document, whose pages are not known beforehand).
TEST_F(LavoriLunghiTest, OgniAzioneLungaMostraIlSuoAvanzamentoETieneVivaLaFinestra) {
    struct Caso {
        std::string nome;
        std::function<void()> prepara;
        std::function<void()> azione;
        std::string titolo;
        std::string testo;
        bool contato;
        std::function<void()> verifica;  // the action's own effect
    };
    FinestraHelp* help = nullptr;
    const Commessa* apertaPrima = nullptr;
    const std::string chiavetta = tmp.sotto("chiavetta");
    const std::string altrove = tmp.sotto("altrove");
    const std::vector<Caso> casi = {
        {"riconta giunti e controlli WPS",
         [&] {
             commessaAperta(3);
             help = new FinestraHelp(finestra);
         },
         [&] { ui::prova::simulaClic(help->pulsanteRiconta()); }, traduci("FASE_RICONTA"), traduci("FASE_RICONTA"),
         true, [&] { EXPECT_TRUE(prova::esiste(core->listaWPS->percorsoStorico())); }},
        {"salvataggio di una commessa di molte marche", [&] { commessaAperta(40); },
         [&] {
             finestra->commessaGUI->getCommessa()->setNome("Capannone grande");
             ui::prova::simulaComando(finestra->commessaGUI->barraStrumenti, 1);
         },
         traduci("FASE_SALVA_COMMESSA") + " Capannone grande", traduci("FASE_SALVA_MARCHE"), true,
         [&] { EXPECT_TRUE(finestra->commessaGUI->getCommessa()->salvata); }},
        {"documento della commessa",
         [&] {
             commessaAperta(5);
             // The filled forms are printed while the work is recorded.
             finestra->commessaGUI->getCommessa()->setStato(2);
             finestra->commessaGUI->ricostruisci();
             finestra->commessaGUI->mostraPagina(PAGINA_DOCUMENTI_MODULI);
         },
         [&] { ui::prova::simulaClic(finestra->commessaGUI->pulsantePianoSaldatura); },
         traduci("FASE_DOCUMENTO") + " " + traduci("PIANO_Saldatura"),
         traduci("FASE_DOCUMENTO") + " " + traduci("PIANO_Saldatura"), false,
         [&] {
             EXPECT_TRUE(prova::esiste(finestra->commessaGUI->getCommessa()->cartellaReport() + "report_PSald.pdf"));
         }},
        {"report generale",
         [&] {
             finestra->selezionaScheda(FinestraTotale::REPORT);
             finestra->reportGUI->apriFile = [](const std::string&) {};
         },
         [&] { ui::prova::simulaClic(finestra->reportGUI->pulsanti[3]); },
         traduci("FASE_DOCUMENTO") + " " + traduci("BTN_ORGAN"), traduci("FASE_DOCUMENTO") + " " + traduci("BTN_ORGAN"),
         false,
         [&] { EXPECT_TRUE(prova::esiste(reportGenerale(core).percorsoReport("organigramma", ""))); }},
        // A job of many marks opened from the job list: it is read, its
        // marks counted, and shown in the job window.
        {"apertura di una commessa dalla lista",
         [&] {
             commessaAperta(40);
             apertaPrima = finestra->commessaGUI->getCommessa();
             ListaCommessaGUI* lista = finestra->listaCommessaGUI;
             core->listaCommessa->carica();
             lista->aggiorna();
             lista->mostra();
             for (int n = 1; n <= lista->albero->numeroNodi(); ++n)
                 if (lista->albero->testoNodo(n) == "Capannone") ui::prova::simulaSelezione(lista->albero, n);
             ASSERT_TRUE(lista->toolbar->pulsanteAbilitato(ListaCommessaGUI::APRI));
         },
         [&] { ui::prova::simulaComando(finestra->listaCommessaGUI->toolbar, ListaCommessaGUI::APRI); },
         traduci("FASE_APRI_COMMESSA") + " Capannone", traduci("FASE_LEGGI_MARCHE"), true,
         [&] {
             const Commessa* aperta = finestra->commessaGUI->getCommessa();
             ASSERT_NE(aperta, nullptr);
             EXPECT_NE(aperta, apertaPrima);
             EXPECT_EQ(aperta->getNome(), "Capannone");
             EXPECT_EQ(aperta->numeroMarche(), 40);
             EXPECT_FALSE(finestra->listaCommessaGUI->visibile());
         }},
        // At the start-up, before any window: the rebuild of the job list
        // that finds a year of the older layout converts it.
        {"conversione dell'archivio", [&] { annoVecchio(); }, [&] { core->listaCommessa->carica(); },
         traduci("FASE_CONVERSIONE_ARCHIVIO"), traduci("FASE_CONVERSIONE_ANNO") + " 2013", true,
         [&] { EXPECT_EQ(core->listaCommessa->numeroId(core->listaCommessa->trovaAnno("2013")), 2); }},
        {"backup", [&] { dialoghi->percorsi.push_back(chiavetta); },
         [&] { ui::prova::simulaClic(finestra->finestraImpostazioni->btnBackup); }, traduci("FASE_BACKUP"),
         traduci("FASE_BACKUP"), true,
         [&] { EXPECT_TRUE(os::eCartella(gestoreCartella::cartellaBackup(chiavetta) + "/dati")); }},
        {"spostamento di una cartella dei dati", [&] { dialoghi->percorsi.push_back(altrove); },
         [&] { ui::prova::simulaClic(finestra->finestraImpostazioni->btnCartellaReport); },
         traduci("FASE_SPOSTAMENTO_CARTELLA") + " ReportCommesse",
         traduci("FASE_SPOSTAMENTO_CARTELLA") + " ReportCommesse", true,
         [&] { EXPECT_EQ(core->gestoreCartellaReportCommesse->percorsoCartella, altrove + "/ReportCommesse"); }},
        // Last: a restore blocks every save until the restart.
        {"ripristino",
         [&] {
             dialoghi->percorsi.push_back(gestoreCartella::cartellaBackup(chiavetta));
             dialoghi->risposte.push_back(ui::Risposta::Si);
         },
         [&] { ui::prova::simulaClic(finestra->finestraImpostazioni->btnRestore); }, traduci("FASE_RIPRISTINO"),
         traduci("FASE_RIPRISTINO"), true, [&] { EXPECT_TRUE(core->salvataggiBloccati()); }},
    };
    ASSERT_TRUE(os::creaCartella(chiavetta));
    ASSERT_TRUE(os::creaCartella(altrove));
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        caso.prepara();
        ui::elaboraEventi();
        giri.clear();
        dipintiNeiGiri.clear();
        clicSonda = 0;
        const int volte = ui::volteAvanzamento();
        caso.azione();
        ui::elaboraEventi();
        caso.verifica();

        ASSERT_GE(giri.size(), 2u);
        EXPECT_EQ(ui::volteAvanzamento(), volte + 1);
        for (const GiroLavoro& g : giri) {
            EXPECT_TRUE(g.avanzamento.mostrato);
            EXPECT_EQ(g.avanzamento.titolo, caso.titolo);
        }
        // The turns that showed the counted phase: its steps go forward
        // to the last.
        std::vector<ui::Avanzamento> contate;
        for (const GiroLavoro& g : giri)
            if (g.avanzamento.testo == caso.testo) contate.push_back(g.avanzamento);
        ASSERT_FALSE(contate.empty());
        if (caso.contato) {
            EXPECT_GT(contate.back().massimo, 0);
            EXPECT_EQ(contate.back().valore, contate.back().massimo);
            for (std::size_t i = 1; i < contate.size(); ++i) {
                EXPECT_EQ(contate[i].massimo, contate.back().massimo);
                EXPECT_GE(contate[i].valore, contate[i - 1].valore) << i;
            }
        } else {
            for (const ui::Avanzamento& a : contate) EXPECT_EQ(a.massimo, 0);
        }
        // The window painted while the work went on, each time it was
        // asked to; the click given it meanwhile ran nothing.
        EXPECT_GT(dipintiNeiGiri.back(), dipintiNeiGiri.front());
        EXPECT_EQ(clicSonda, 0);
        EXPECT_FALSE(spuntaSonda->spuntata());
        EXPECT_FALSE(ui::avanzamento().mostrato);
        core->gestoreMessaggi->svuota();
    }
    delete help;
}

}  // namespace

namespace {

// A start that finds a job's save cut short puts the job back as it was
// before the save: a complete copy back in place of the job the save had
// begun to change, or an unfinished copy removed. With a job of thousands
// of marks that takes long, and the start shows it in the progress window,
// before the main window exists.
TEST_F(LavoriLunghiTest, LAvvioMostraIlRipristinoDiUnSalvataggioInterrottoPrimaDellaFinestraPrincipale) {
    commessaAperta(30);
    const std::string id = finestra->commessaGUI->getCommessa()->getId();
    const std::string cartellaJob =
        core->gestoreXML->getCartellaArchivio() + finestra->commessaGUI->getCommessa()->getCartellaRelativa();
    const std::string annoJob = core->gestoreXML->getCartellaArchivio() + "2014/";
    // A start has no main window yet.
    delete finestra;
    finestra = nullptr;
    finestraPrincipale = nullptr;
    ui::elaboraEventi();
    std::vector<bool> senzaPrincipale;
    // The turns given while the job list put the job back (the archive's
    // journal, before it, has its own).
    int giriDelleCommesse = 0;
    ui::prova::osservaGiriLavoro([&](const GiroLavoro& g) {
        giri.push_back(g);
        senzaPrincipale.push_back(finestraPrincipale == nullptr);
        if (totale->listaCommessa != nullptr) ++giriDelleCommesse;
        dipintiNeiGiri.push_back(dipintiSonda);
        sonda->ridisegna();
    });
    const auto marcheSalvate = [&] {
        std::vector<os::VoceCartella> voci;
        os::elencaCartella(cartellaJob + "/Marche", voci, os::QualiVoci::soloCartelle);
        return voci.size();
    };
    ASSERT_EQ(marcheSalvate(), 30u);

    for (const bool copiaFinita : {true, false}) {
        SCOPED_TRACE(copiaFinita ? "the complete copy goes back" : "the unfinished copy goes");
        // The save's safety net, as a save cut short leaves it.
        PianoSalvataggio piano;
        piano.vecchioId = piano.nuovoId = id;
        std::vector<std::string> errori;
        std::vector<std::string> avvisi;
        ASSERT_TRUE(BackupCommessa(id).prepara(piano, errori, avvisi));
        const std::string ricevuta = annoJob + id + "_backup.xml";
        if (copiaFinita) {
            // The save had begun: a mark's folder is gone from the job.
            std::vector<os::VoceCartella> voci;
            os::elencaCartella(cartellaJob + "/Marche", voci, os::QualiVoci::soloCartelle);
            ASSERT_FALSE(voci.empty());
            std::filesystem::remove_all(cartellaJob + "/Marche/" + voci.front().nome);
        } else {
            std::string testo = prova::leggiFile(ricevuta);
            const std::string completo = "stato=\"completo\"";
            ASSERT_NE(testo.find(completo), std::string::npos);
            testo.replace(testo.find(completo), completo.size(), "stato=\"incompleto\"");
            prova::scriviFile(ricevuta, testo);
        }
        giri.clear();
        senzaPrincipale.clear();
        dipintiNeiGiri.clear();
        giriDelleCommesse = 0;

        core = prova::finoAllUscita(new classTotale());  // the next start, never freed like the program's
        totale = core;
        ASSERT_TRUE(core->inizializza());
        ui::elaboraEventi();

        // The job as before the save, and nothing of its net left.
        EXPECT_EQ(marcheSalvate(), 30u);
        EXPECT_FALSE(os::esisteNome(ricevuta));
        EXPECT_FALSE(os::esisteNome(annoJob + id + "_backup"));
        EXPECT_FALSE(os::esisteNome(annoJob + id + "_scartata"));
        // Shown while the start worked, with no main window yet; the
        // windows on the screen painted meanwhile.
        EXPECT_GE(giriDelleCommesse, 2);
        ASSERT_GE(giri.size(), 2u);
        for (std::size_t i = 0; i < giri.size(); ++i) {
            EXPECT_TRUE(giri[i].avanzamento.mostrato) << i;
            EXPECT_EQ(giri[i].avanzamento.titolo, traduci("FASE_SALVATAGGI_INTERROTTI")) << i;
            EXPECT_TRUE(senzaPrincipale[i]) << i;
        }
        EXPECT_GT(dipintiNeiGiri.back(), dipintiNeiGiri.front());
        EXPECT_FALSE(ui::avanzamento().mostrato);
    }
}

}  // namespace

namespace {

// While a document is made, the progress window names it as the user knows
// it: by the caption of the button pressed, or, under a button that only
// says "Stampa", by its group's title; never by its file's name. The blank
// forms while the work is recorded, the filled ones once the documents are
// issued (the page is made again for each state), then the report page.
TEST_F(LavoriLunghiTest, OgniDocumentoSiChiamaComeIlPulsanteCheLoStampa) {
    // What the progress window said (Windows-1252) while the button's
    // document was made.
    const auto testiDelClic = [this](ui::Pulsante* pulsante) {
        EXPECT_TRUE(pulsante->abilitato());
        giri.clear();
        ui::prova::simulaClic(pulsante);
        ui::elaboraEventi();
        EXPECT_TRUE(dialoghi->domande.empty()) << dialoghi->domande.front().testo;
        dialoghi->domande.clear();
        std::set<std::string> testi;
        for (const GiroLavoro& g : giri) testi.insert(codifica::inWindows1252(g.avanzamento.testo));
        return testi;
    };
    const auto nominato = [this](const std::string& nome) {
        return std::set<std::string>{traduci("FASE_DOCUMENTO") + " " + nome};
    };

    commessaAperta(1);
    CommessaGUI& g = *finestra->commessaGUI;
    using Pulsante = ui::Pulsante* CommessaGUI::*;
    const struct {
        int stato;
        std::vector<Pulsante> pulsanti;
    } fasi[] = {
        {1,
         {&CommessaGUI::pulsantePrelavorazioniVuoto, &CommessaGUI::pulsantePianoSaldaturaVuoto,
          &CommessaGUI::pulsantePianoControlliVuoto}},
        {2, {&CommessaGUI::pulsantePianoSaldatura, &CommessaGUI::pulsantePianoControlli, &CommessaGUI::pulsanteRiassunto}},
    };
    for (const auto& fase : fasi) {
        g.getCommessa()->setStato(fase.stato);
        g.ricostruisci();
        g.mostraPagina(PAGINA_DOCUMENTI_MODULI);
        for (Pulsante membro : fase.pulsanti) {
            ui::Pulsante* p = g.*membro;
            SCOPED_TRACE(p->testo());
            EXPECT_EQ(testiDelClic(p), nominato(p->testo()));
        }
    }

    finestra->selezionaScheda(FinestraTotale::REPORT);
    ReportGUI& pagina = *finestra->reportGUI;
    pagina.apriFile = [](const std::string&) {};
    for (std::size_t i = 0; i < pagina.pulsanti.size(); ++i) {
        const bool stampa = i < pagina.riquadri.size() - 1;
        const std::string nome = stampa ? pagina.riquadri[i]->testo() : pagina.pulsanti[i]->testo();
        SCOPED_TRACE(nome);
        EXPECT_EQ(testiDelClic(pagina.pulsanti[i]), nominato(nome));
    }
}

}  // namespace
