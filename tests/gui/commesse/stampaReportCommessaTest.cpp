// The road of a job's document buttons: refusals, the messages shown, and
// the file opened only after its generator wrote it.

#include "gui/ConFinestraTotale.h"
#include "gui/commesse/stampaReportCommessa.h"
#include "support/LetturaPdf.h"
#include "support/SenzaLettorePdf.h"

#include "core/utilitaDate.h"
#include "files/gestoreCartella.h"
#include "jobs/Commessa.h"
#include "jobs/CommessaRiesame.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "platform/os/Sistema.h"
#include "platform/ui/ProvaUi.h"
#include "platform/ui/Pulsante.h"
#include "reports/reportCommessa.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using ui::prova::DomandaRegistrata;

namespace {

class StampaReportCommessaTest : public prova::ConFinestraTotale {
protected:
    void SetUp() override {
        ConFinestraTotale::SetUp();
        if (HasFatalFailure()) return;
        apri();
        dialoghi->domande.clear();
        apriPrecedente = apriReportCommessa;
        apriReportCommessa = [this](const std::string& p) { aperti.push_back(p); };
        commessa = std::make_unique<Commessa>(core->listaCommessa);
        commessa->setId("2014_3");
        commessa->setNome("Capannone");
    }
    void TearDown() override {
        apriReportCommessa = apriPrecedente;
        commessa.reset();
        ConFinestraTotale::TearDown();
    }

    std::string cartellaReport() const { return core->gestoreCartellaReportCommesse->percorsoCartella; }
    std::string percorso(const std::string& nome) const { return cartellaReport() + "/2014_3/" + nome; }
    void rispondiATutto(int risposta) {
        CommessaRiesame& r = *commessa->riesame;
        for (int k = 0; k < r.numeroCategorie(); ++k)
            for (int v = 0; v < r.numeroVoci(k); ++v) r.setRisposta(k, v, risposta);
    }
    std::vector<std::string> contenutoReport() const {
        std::vector<std::string> voci;
        for (const auto& v : std::filesystem::recursive_directory_iterator(cartellaReport()))
            voci.push_back(v.path().string());
        std::sort(voci.begin(), voci.end());
        return voci;
    }

    std::function<void(const std::string&)> apriPrecedente;
    std::vector<std::string> aperti;
    std::unique_ptr<Commessa> commessa;
};

TEST_F(StampaReportCommessaTest, OgniTipoScriveEApreIlSuoFile) {
    rispondiATutto(CommessaRiesame::FATTIBILE);
    const std::pair<const char*, const char*> casi[] = {
        {"pianoSaldBlanc", "report_PSaldBlanc.pdf"}, {"pianoSald", "report_PSald.pdf"},
        {"prelavBlanc", "report_PrelavBlanc.pdf"},   {"prelav", "report_prelav.pdf"},
        {"riass", "report_Riass.pdf"},               {"riesame", "report_Riesame.pdf"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.first);
        aperti.clear();
        EXPECT_TRUE(stampaReportCommessa(commessa.get(), c.first));
        EXPECT_EQ(aperti, std::vector<std::string>{percorso(c.second)});
        std::string rapporto;
        EXPECT_TRUE(prova::pdfValido(percorso(c.second), &rapporto)) << rapporto;
    }
    EXPECT_TRUE(dialoghi->domande.empty());
}

// The EN 1090 documents, the NC report and the production control forms:
// written and opened; the CE documents without the company's CE data
// refused, and an older file of theirs never opened.
TEST_F(StampaReportCommessaTest, IDocumentiEN1090SiApronoSoloSeScritti) {
    const std::pair<const char*, const char*> casi[] = {
        {"dichConf", "report_DichConf.pdf"},
        {"dichPrest", "report_DichPrest.pdf"},
        {"marcCE", "report_marcCE.pdf"},
        {"nonConf", "report_NC.pdf"},
        {"pianoContrFabbr", "report_PCF.pdf"},
        {"pianoContrFabbrBlanc", "report_pianoContrFabbrBlanc.pdf"},
    };
    const std::vector<std::string> ce = {"Certificazione", "NomeEnteNotificato", "EnteNotificato",
                                         "Intestazione2"};
    for (const std::string& nome : ce) core->setImpostazione(nome, "dato " + nome);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.first);
        aperti.clear();
        EXPECT_TRUE(stampaReportCommessa(commessa.get(), c.first));
        EXPECT_EQ(aperti, std::vector<std::string>{percorso(c.second)});
        std::string rapporto;
        EXPECT_TRUE(prova::pdfValido(percorso(c.second), &rapporto)) << rapporto;
    }
    EXPECT_TRUE(dialoghi->domande.empty());

    core->setImpostazione("EnteNotificato", "");
    for (const char* tipo : {"dichConf", "dichPrest", "marcCE"}) {
        SCOPED_TRACE(tipo);
        aperti.clear();
        dialoghi->domande.clear();
        EXPECT_FALSE(stampaReportCommessa(commessa.get(), tipo));
        ASSERT_EQ(dialoghi->domande.size(), 1u);
        EXPECT_EQ(dialoghi->domande[0].testo, traduci("NO_MARC_CE_DATI_IMPOSTAZIONI"));
        EXPECT_TRUE(aperti.empty());
    }
}

// A label that cannot hold its text: the one warning that names the label
// and what it lost is shown before the file is opened.
TEST_F(StampaReportCommessaTest, LAvvisoDeiTestiTagliatiPrimaDiAprireIlFile) {
    for (const char* nome : {"Certificazione", "NomeEnteNotificato", "EnteNotificato", "Intestazione2"})
        core->setImpostazione(nome, std::string("dato ") + nome);
    Marca* trave = new Marca(commessa->marche.get());
    trave->setId("1");
    trave->setNome("Trave");
    trave->setSpecificheComponente("specifica " + std::string(4000, 'x'));
    commessa->marche->aggiungi(trave);
    // Finished: the labels print its year, and the cut is the one warning.
    commessa->setDataFineEffettiva(stringaInData("28/02/2014"));
    std::vector<std::size_t> mostratePrimaDiAprire;
    apriReportCommessa = [this, &mostratePrimaDiAprire](const std::string& p) {
        aperti.push_back(p);
        mostratePrimaDiAprire.push_back(dialoghi->domande.size());
    };
    EXPECT_TRUE(stampaReportCommessa(commessa.get(), "marcCE"));
    EXPECT_EQ(aperti, std::vector<std::string>{percorso("report_marcCE.pdf")});
    EXPECT_EQ(mostratePrimaDiAprire, std::vector<std::size_t>{1});
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Attenzione"));
    EXPECT_NE(dialoghi->domande[0].testo.find(traduci("ETICHETTA_CE_MARCA") + " Trave (M2014_3_1): \"xxx"),
              std::string::npos)
        << dialoghi->domande[0].testo;
}

// On a computer where no program opens PDF files, the press is never a
// click that does nothing: the document is written whole, and one warning
// says it was made, where it is, and that no program here opens PDF files.
TEST_F(StampaReportCommessaTest, SenzaUnLettoreDiPdfDiceCheIlDocumentoEFattoEDovE) {
    apriReportCommessa = apriPrecedente;  // the program's own: xdg-open
    prova::SenzaLettorePdf senzaLettore;
    EXPECT_TRUE(stampaReportCommessa(commessa.get(), "riass"));
    std::string rapporto;
    EXPECT_TRUE(prova::pdfValido(percorso("report_Riass.pdf"), &rapporto)) << rapporto;
    ASSERT_TRUE(attendiAperture());
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("ATTENZIONE"));
    EXPECT_EQ(dialoghi->domande[0].icona, ui::Icona::Avviso);
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("DOCUMENTO_CREATO") + "\n" + percorso("report_Riass.pdf") + "\n" +
                                              traduci("NESSUN_PROGRAMMA_APRE") + " PDF: " +
                                              traduci("NESSUN_PROGRAMMA_COSA_FARE"));
    EXPECT_EQ(core->gestoreMessaggi->numeroMessaggi(), 0u);
}

// On a busy computer xdg-open answers late, here after 3 s: the press is
// over at once, the window goes on answering the user meanwhile, and the
// answer is heard whenever it comes. No program for PDF files: one warning
// says where the document is. A viewer that stays open until the user
// closes it: nothing to say.
TEST_F(StampaReportCommessaTest, LaRispostaTardivaDelDesktopArrivaMentreLaFinestraRisponde) {
    apriReportCommessa = apriPrecedente;  // the program's own: xdg-open
    const std::string documento = percorso("report_Riass.pdf");
    // The job page's button, and another the user goes on to press.
    auto* stampa = new ui::Pulsante(finestra, "Stampa");
    stampa->onClic([this] { stampaReportCommessa(commessa.get(), "riass"); });
    int altriClic = 0;
    auto* altro = new ui::Pulsante(finestra, "Altro");
    altro->onClic([&altriClic] { ++altriClic; });
    ui::elaboraEventi();
    const struct {
        const char* nome;
        bool lettore;  // a viewer opens it; else no program opens PDF files
    } casi[] = {{"no program for PDF files", false}, {"a viewer that stays open", true}};
    const int ritardo = 3;  // seconds
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<prova::XdgOpenFinto> desktop;
        if (c.lettore) desktop = std::make_unique<prova::LettorePdfAperto>(ritardo);
        else desktop = std::make_unique<prova::SenzaLettorePdf>(ritardo);
        dialoghi->domande.clear();
        altriClic = 0;
        const auto inizio = std::chrono::steady_clock::now();
        ui::prova::simulaClic(stampa);
        // The press is over: the document written, the answer still to come.
        std::string rapporto;
        EXPECT_TRUE(prova::pdfValido(documento, &rapporto)) << rapporto;
        EXPECT_EQ(apertureInAttesa(), 1);
        EXPECT_TRUE(dialoghi->domande.empty());
        // The window answers while the desktop thinks.
        ui::elaboraEventi();
        ui::prova::simulaClic(altro);
        EXPECT_EQ(altriClic, 1);
        EXPECT_EQ(apertureInAttesa(), 1) << "the click came before the answer";
        EXPECT_TRUE(dialoghi->domande.empty());

        ASSERT_TRUE(attendiAperture());
        EXPECT_GE(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(ritardo));
        if (c.lettore) {
            EXPECT_TRUE(dialoghi->domande.empty());
            continue;
        }
        ASSERT_EQ(dialoghi->domande.size(), 1u);
        EXPECT_EQ(dialoghi->domande[0].titolo, traduci("ATTENZIONE"));
        EXPECT_EQ(dialoghi->domande[0].testo, traduci("DOCUMENTO_CREATO") + "\n" + documento + "\n" +
                                                  traduci("NESSUN_PROGRAMMA_APRE") + " PDF: " +
                                                  traduci("NESSUN_PROGRAMMA_COSA_FARE"));
        EXPECT_EQ(core->gestoreMessaggi->numeroMessaggi(), 0u);
    }
}

TEST_F(StampaReportCommessaTest, UnaCommessaMaiSalvataVieneRifiutataSenzaCreareCartelle) {
    commessa->setId("");
    const std::vector<std::string> prima = contenutoReport();
    for (const char* tipo : {"riass", "riesame", "pianoSald", "prelavBlanc"}) {
        SCOPED_TRACE(tipo);
        dialoghi->domande.clear();
        EXPECT_FALSE(stampaReportCommessa(commessa.get(), tipo));
        ASSERT_EQ(dialoghi->domande.size(), 1u);
        EXPECT_EQ(dialoghi->domande[0].testo, traduci("NON_POSSO_STAMPARE_COMMESSA_MAI_SALVATA"));
        // Asked to save first: a warning, not an error.
        EXPECT_EQ(dialoghi->domande[0].titolo, traduci("Attenzione"));
        EXPECT_EQ(dialoghi->domande[0].icona, ui::Icona::Avviso);
    }
    EXPECT_TRUE(aperti.empty());
    EXPECT_EQ(contenutoReport(), prima);
    EXPECT_EQ(core->gestoreMessaggi->numeroMessaggi(), 0u);
}

TEST_F(StampaReportCommessaTest, IlRiesameSiStampaSoloCompleto) {
    rispondiATutto(CommessaRiesame::FATTIBILE);
    commessa->riesame->inizializza();  // every answer back to none
    commessa->riesame->setRisposta(0, 0, CommessaRiesame::FATTIBILE);
    EXPECT_FALSE(stampaReportCommessa(commessa.get(), "riesame"));
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("NON_POSSO_STAMPARE_RRE_MANCANO_RISPOSTE"));
    EXPECT_EQ(dialoghi->domande[0].titolo, traduci("ERRORE"));
    EXPECT_FALSE(prova::esiste(percorso("report_Riesame.pdf")));
    EXPECT_TRUE(aperti.empty());

    // Complete, with two not-feasible items and no notes: written and opened
    // after the two warnings.
    dialoghi->domande.clear();
    rispondiATutto(CommessaRiesame::NON_APPLICABILE);
    commessa->riesame->setRisposta(0, 1, CommessaRiesame::NON_FATTIBILE);
    commessa->riesame->setRisposta(1, 0, CommessaRiesame::NON_FATTIBILE);
    EXPECT_TRUE(stampaReportCommessa(commessa.get(), "riesame"));
    ASSERT_EQ(dialoghi->domande.size(), 2u);
    for (const DomandaRegistrata& d : dialoghi->domande) {
        EXPECT_EQ(d.testo, traduci("HAI_UNA_VOCE_NON_FATTIBILE_SENZA_COMMENTI__CONTINUA?"));
        EXPECT_EQ(d.titolo, traduci("Attenzione"));
    }
    EXPECT_EQ(aperti, std::vector<std::string>{percorso("report_Riesame.pdf")});
}

TEST_F(StampaReportCommessaTest, UnGeneratoreCheFallisceNonApreIlFileVecchio) {
    ASSERT_TRUE(stampaReportCommessa(commessa.get(), "riass"));
    aperti.clear();
    ASSERT_TRUE(prova::esiste(percorso("report_Riass.pdf")));

    const GeneratoreReport fallisce = [](reportCommessa&) {
        totale->gestoreMessaggi->aggiungiMessaggio("non scritto", "Errore", gestoreMessaggi::ERRORE);
        return false;
    };
    EXPECT_FALSE(stampaReportCommessa(commessa.get(), "riass", fallisce));
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo, "non scritto");

    // A kind without a generator writes nothing and says so.
    dialoghi->domande.clear();
    EXPECT_FALSE(stampaReportCommessa(commessa.get(), "sconosciuto"));
    ASSERT_EQ(dialoghi->domande.size(), 1u);
    EXPECT_EQ(dialoghi->domande[0].testo, traduci("DE_IMP_PDF"));
    EXPECT_FALSE(generatoreReport("sconosciuto"));
    EXPECT_FALSE(prova::esiste(percorso("report_sconosciuto.pdf")));

    EXPECT_TRUE(aperti.empty());
    EXPECT_EQ(core->gestoreMessaggi->numeroMessaggi(), 0u);
}

}  // namespace
