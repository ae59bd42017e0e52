// What a start shows, through the program's own start (avviaProgramma, the
// one function main.cpp calls) on a real desktop: each start runs in a
// process of its own over the data folder, as the user's starts do, its
// message boxes real ones on the screen. Each box is noted as the program
// asked for it (title, text, kind) and as the screen shows it (over the
// main window, its button on top), with what the main window had by then
// (on the screen, its menu, its pages), and answered with its button.

#include "support/CommessaDiProva.h"
#include "support/ConDesktop.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/utilitaDate.h"
#include "gui/AvvioProgramma.h"
#include "gui/FinestraTotale.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "platform/os/Codifica.h"
#include "platform/os/Guasti.h"
#include "platform/ui/Dialoghi.h"
#include "platform/ui/ProvaUi.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Fine { riuscita, fallita, uccisa };

// Runs `lavoro` in a child process; nothing of it stays in this one (which
// never makes the toolkit's application object: each child makes its own).
Fine inFiglio(const std::function<bool()>& lavoro) {
    std::cout.flush();
    std::cerr.flush();
    const pid_t figlio = fork();
    if (figlio == 0) _exit(lavoro() ? 0 : 1);
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL) return Fine::uccisa;
    return WIFEXITED(stato) && WEXITSTATUS(stato) == 0 ? Fine::riuscita : Fine::fallita;
}

// The start-up alone, without windows (the core object is never freed, like
// the program's), then `lavoro` on it.
bool avviato(const std::function<bool(classTotale&)>& lavoro) {
    classTotale* t = new classTotale();
    totale = t;
    return t->inizializza() && lavoro(*t);
}

// A message box as the start showed it.
struct Scatola {
    std::string titolo;  // Windows-1252, as the program gave them
    std::string testo;
    int icona = 0;
    bool dellaFinestra = false;   // its owner is the main window
    bool finestraMostrata = false;  // the main window was on the screen
    bool conMenu = false;
    bool conPagine = false;
    bool sulloSchermo = false;  // the box was seen open, its title as given
    bool sopraLaFinestra = false;  // its middle over the main window
    bool inCima = false;  // its button is what the screen shows at its middle
};

// The fields one a line, the texts with their length first.
void scrivi(std::ostream& f, const Scatola& s) {
    f << s.titolo.size() << '\n' << s.titolo << '\n' << s.testo.size() << '\n' << s.testo << '\n';
    f << s.icona << ' ' << s.dellaFinestra << ' ' << s.finestraMostrata << ' ' << s.conMenu << ' ' << s.conPagine
      << ' ' << s.sulloSchermo << ' ' << s.sopraLaFinestra << ' ' << s.inCima << '\n';
}

bool leggi(std::istream& f, Scatola& s) {
    const auto testo = [&f](std::string& t) {
        std::size_t n = 0;
        if (!(f >> n)) return false;
        f.get();
        t.assign(n, '\0');
        f.read(&t[0], static_cast<std::streamsize>(n));
        return static_cast<bool>(f);
    };
    return testo(s.titolo) && testo(s.testo) &&
           static_cast<bool>(f >> s.icona >> s.dellaFinestra >> s.finestraMostrata >> s.conMenu >> s.conPagine >>
                             s.sulloSchermo >> s.sopraLaFinestra >> s.inCima);
}

// The dialog provider of a start under test: each message box is noted,
// then shown for real and looked at once it is on the screen, and answered
// with its default button.
class ScatoleNotate : public ui::FornitoreDialoghi {
public:
    explicit ScatoleNotate(const std::string& uscita) : uscita_(uscita) { ui::impostaFornitoreDialoghi(this); }
    ~ScatoleNotate() override { ui::impostaFornitoreDialoghi(nullptr); }

    ui::Risposta messaggio(ui::Finestra* proprietario, const std::string& titolo, const std::string& testo,
                           ui::Pulsanti pulsanti, ui::Icona icona) override {
        Scatola s;
        s.titolo = titolo;
        s.testo = testo;
        s.icona = static_cast<int>(icona);
        FinestraTotale* f = finestraPrincipale;
        s.dellaFinestra = f != nullptr && proprietario == f;
        s.finestraMostrata = f != nullptr && f->visibile();
        s.conMenu = f != nullptr && f->menu != nullptr;
        s.conPagine = f != nullptr && f->copertina != nullptr && f->pagina(FinestraTotale::COMMESSE) != nullptr;
        ui::prova::quandoSiApreUnDialogo([&s, f, titolo] {
            ::prova::asciuga(300);
            const ui::prova::DialogoVisto v = ui::prova::dialogoAperto();
            s.sulloSchermo = v.titolo == codifica::daWindows1252(titolo);
            s.inCima = !v.pulsanti.empty() && v.sottoAlCentro.size() == v.pulsanti.size() &&
                       v.sottoAlCentro[0] == v.pulsanti[0];
            if (f != nullptr) {
                const ui::Rettangolo r = f->rettangoloSchermo();
                const int x = v.rettangolo.x + v.rettangolo.larghezza / 2;
                const int y = v.rettangolo.y + v.rettangolo.altezza / 2;
                s.sopraLaFinestra = x >= r.x && x < r.x + r.larghezza && y >= r.y && y < r.y + r.altezza;
            }
            ui::prova::accettaDialogo();
        });
        // The real box: this provider steps aside while it shows.
        ui::impostaFornitoreDialoghi(nullptr);
        const ui::Risposta risposta = ui::messaggio(proprietario, titolo, testo, pulsanti, icona);
        ui::impostaFornitoreDialoghi(this);
        std::ofstream f2(uscita_, std::ios::binary | std::ios::app);
        scrivi(f2, s);
        return risposta;
    }
    std::string apriFile(ui::Finestra*, const std::string&, const ui::FiltroFile&, const std::string&) override {
        return {};
    }
    std::string scegliCartella(ui::Finestra*, const std::string&, const std::string&) override { return {}; }

private:
    std::string uscita_;
};

class AvvioProgrammaTest : public prova::ConDatiTemporanei {
protected:
    void SetUp() override {
        if (!prova::desktop().pronto) GTEST_SKIP() << prova::desktop().motivo;
        ConDatiTemporanei::SetUp();
        ASSERT_EQ(inFiglio([] { return avviato([](classTotale&) { return true; }); }), Fine::riuscita)
            << "the first start";
    }

    std::string dati() const { return tmp.sotto("Ferrolan"); }
    std::string archivio() const { return dati() + "/dati/Archivio"; }

    // The program's start as main.cpp makes it, in a process of its own: the
    // boxes it showed, in order. The start must leave the main window up.
    std::vector<Scatola> avvia() {
        const std::string uscita = tmp.sotto("scatole");
        fs::remove(uscita);
        const Fine fine = inFiglio([&uscita] {
            ScatoleNotate scatole(uscita);
            return avviaProgramma("") == EsitoAvvio::finestra && finestraPrincipale != nullptr &&
                   finestraPrincipale->visibile();
        });
        EXPECT_EQ(fine, Fine::riuscita) << "the start did not leave its main window up";
        std::vector<Scatola> viste;
        std::ifstream f(uscita, std::ios::binary);
        for (Scatola s; leggi(f, s);) viste.push_back(s);
        return viste;
    }

    // The texts of the installation, as the program reads them.
    std::string traduci(const std::string& chiave) {
        if (!lingua) lingua = std::make_unique<gestoreLingua>(prova::cartellaEseguibile(), dati(), nullptr, "IT");
        return lingua->traduci(chiave);
    }

    std::unique_ptr<gestoreLingua> lingua;
};

// The box over the ready main window: on the screen over it, its button on
// top, the window with its menu and pages.
void sopraLaFinestraPronta(const Scatola& s) {
    EXPECT_TRUE(s.sulloSchermo);
    EXPECT_TRUE(s.dellaFinestra);
    EXPECT_TRUE(s.finestraMostrata);
    EXPECT_TRUE(s.sopraLaFinestra);
    EXPECT_TRUE(s.inCima);
    EXPECT_TRUE(s.conMenu);
    EXPECT_TRUE(s.conPagine);
}

}  // namespace

// A start that finds a year of the older layout converts it and tells so
// once, over the ready main window, in one box: the jobs converted, the
// error met on the way (two jobs' joints named a year whose folder is
// gone), which keeps its kind and makes the box an error box, the joints
// that lack a WPS grouped in one line, and the file with the whole list.
// The next start says nothing of it.
TEST_F(AvvioProgrammaTest, IlRiepilogoDellaConversioneCompareUnaVoltaSopraLaFinestraPronta) {
    std::string commesse, marche, relMarche, giunti, relGiunti;
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        commesse += "<commessa><Id>2012_" + n + "</Id><nome>Commessa " + n +
                    "</nome><dataInizio>10/03/2012</dataInizio><statoCommessa>1</statoCommessa></commessa>";
        marche += "<marca><Id>2012_5" + n + "</Id><nome>M" + n + "</nome></marca>";
        relMarche += "<relazione><commessa>2012_" + n + "</commessa><marca>2012_5" + n + "</marca></relazione>";
        for (int g = 1; g <= 2; ++g) {
            const std::string id = "2012_9" + n + std::to_string(g);
            giunti += "<giunto><Id>" + id + "</Id><nome>G" + std::to_string(g) + "</nome><data>03/04/2012</data></giunto>";
            relGiunti += "<relazione><marca>2012_5" + n + "</marca><giunto>" + id + "</giunto></relazione>";
        }
        // A joint of a year whose folder is gone.
        if (i < 3) relGiunti += "<relazione><marca>2012_5" + n + "</marca><giunto>2009_9" + n + "</giunto></relazione>";
    }
    const auto scrivi = [&](const std::string& nome, const std::string& corpo) {
        fs::create_directories(archivio() + "/2012");
        prova::scriviFile(archivio() + "/2012/" + nome, corpo);
    };
    scrivi("Commesse.xml", "<Commesse>" + commesse + "</Commesse>");
    scrivi("Marche.xml", "<Marche>" + marche + "</Marche>");
    scrivi("ZRelComComp.xml", "<Relazioni>" + relMarche + "</Relazioni>");
    scrivi("Posizioni.xml", "<Posizioni/>");
    scrivi("ZRelCompMat.xml", "<Relazioni/>");
    scrivi("Giunti.xml", "<Giunti>" + giunti + "</Giunti>");
    scrivi("ZRelCompSald.xml", "<Relazioni>" + relGiunti + "</Relazioni>");
    scrivi("ZRelSaldMat.xml", "<Relazioni/>");

    const std::vector<Scatola> scatole = avvia();
    std::vector<Scatola> riepiloghi;
    for (const Scatola& s : scatole)
        if (s.testo.rfind(traduci("CONVERSIONE_RIEPILOGO"), 0) == 0) riepiloghi.push_back(s);
    ASSERT_EQ(riepiloghi.size(), 1u) << "boxes shown: " << scatole.size();
    const Scatola& r = riepiloghi[0];
    sopraLaFinestraPronta(r);
    EXPECT_EQ(r.icona, static_cast<int>(ui::Icona::Errore));
    EXPECT_EQ(r.titolo, traduci("ERRORE"));
    const std::string perso = traduci("DATI_COMM_PERSI.FILE") + " 2009/Giunti.xml " + traduci("DANNEG");
    EXPECT_NE(r.testo.find("\n" + traduci("CONVERSIONE_ERRORI") + "\n- " + perso + " (2 " +
                           traduci("CONVERSIONE_VOLTE") + ")\n"),
              std::string::npos)
        << r.testo;
    EXPECT_NE(r.testo.find("\n" + traduci("CONVERSIONE_AVVISI") + "\n"), std::string::npos) << r.testo;
    EXPECT_NE(r.testo.find("\n- 6 " + traduci("CONVERSIONE_GIUNTI_SENZA_WPS") +
                           ": G1_M1, G2_M1, G1_M2 " + traduci("CONVERSIONE_E_ALTRI") + " 3\n"),
              std::string::npos)
        << r.testo;
    const std::size_t file = r.testo.rfind('\n');
    ASSERT_NE(file, std::string::npos);
    EXPECT_TRUE(prova::esiste(r.testo.substr(file + 1))) << r.testo;
    // Every joint of the list with its job.
    const std::string elenco = prova::leggiFile(r.testo.substr(file + 1));
    for (const char* giunto : {"2012_1: G1_M1", "2012_2: G2_M2", "2012_3: G2_M3"})
        EXPECT_NE(elenco.find("- " + traduci("CONVERSIONE_COMMESSA") + " " + giunto + "\n"), std::string::npos)
            << elenco;

    // Told once.
    for (const Scatola& s : avvia()) EXPECT_NE(s.testo.rfind(traduci("CONVERSIONE_RIEPILOGO"), 0), 0u) << s.testo;
}

// A job's save killed half-way (as a power cut or a kill ends it) is told
// at the next start, in one box over the main window that names the job;
// the start after that says nothing of it.
TEST_F(AvvioProgrammaTest, UnSalvataggioInterrottoSiDiceAlProssimoAvvio) {
    const auto nessunaDomanda = [](const std::string&) { return true; };
    ASSERT_EQ(inFiglio([&] {
                  return avviato([&](classTotale& t) {
                      auto c = prova::nuovaCommessa(t, "Capannone", {"Pilastro", "Trave", "Controvento"});
                      return c->salvaConVersioni(nessunaDomanda) == EsitoSalvataggio::salvata;
                  });
              }),
              Fine::riuscita);
    // The save of a change, killed at step `punto` of the file layer (none
    // for 0): answers how many steps it counted.
    const std::string conta = tmp.sotto("passi");
    const auto salva = [&](int punto) {
        return [&, punto] {
            return avviato([&](classTotale& t) {
                auto c = t.listaCommessa->caricaCommessa(0, 0);
                if (!c) return false;
                c->setNome("Capannone B");
                prova::aggiungiMarche(*c, {"Tirante"});
                c->salvata = false;
                os::guasti::SenzaDisco senzaFlush;  // a process sees the same without the flushes
                os::guasti::interrompiAlPasso(punto > 0 ? punto : INT_MAX);
                const bool salvata = c->salvaConVersioni(nessunaDomanda) == EsitoSalvataggio::salvata;
                prova::scriviFile(conta, std::to_string(os::guasti::chiamateContate()));
                return salvata;
            });
        };
    };
    const std::string prima = tmp.sotto("prima");
    fs::copy(dati(), prima, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    ASSERT_EQ(inFiglio(salva(0)), Fine::riuscita) << "the save itself";
    const int passi = std::stoi(prova::leggiFile(conta));
    ASSERT_GT(passi, 4);
    fs::remove_all(dati());
    fs::copy(prima, dati(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    ASSERT_EQ(inFiglio(salva(passi / 2)), Fine::uccisa) << "killed at step " << passi / 2 << " of " << passi;

    std::vector<Scatola> detti;
    for (const Scatola& s : avvia())
        if (s.testo.find("non \xE8 stato tenuto") != std::string::npos) detti.push_back(s);
    ASSERT_EQ(detti.size(), 1u);
    EXPECT_NE(detti[0].testo.find("- commessa 2014_1 \"Capannone\""), std::string::npos) << detti[0].testo;
    EXPECT_TRUE(detti[0].sulloSchermo);
    EXPECT_TRUE(detti[0].dellaFinestra);
    EXPECT_TRUE(detti[0].finestraMostrata);
    EXPECT_TRUE(detti[0].sopraLaFinestra);
    EXPECT_TRUE(detti[0].inCima);

    for (const Scatola& s : avvia()) EXPECT_EQ(s.testo.find("non \xE8 stato tenuto"), std::string::npos) << s.testo;
}
