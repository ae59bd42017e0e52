// A new job's save killed at every step, as a power cut would end it. After
// the next start the job is there whole, or it is not there and the job
// reports hold exactly what they held before the save: no folder is left
// under the number the save was giving, nor where a job never saved keeps
// its documents, and a document staged before the save waits there again.

#include "support/TestSupport.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "files/bloccoCartelle.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "platform/os/RimozioneDifferita.h"
#include "platform/os/Sistema.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

enum class Fine { riuscita, fallita, uccisa };

// `lavoro` over a program started afresh in a child process.
Fine inFiglio(const std::function<bool(classTotale&)>& lavoro) {
    const pid_t figlio = fork();
    if (figlio == 0) {
        classTotale* t = new classTotale();  // never freed, like the program's
        totale = t;
        _exit(t->inizializza() && lavoro(*t) ? 0 : 1);
    }
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL) return Fine::uccisa;
    return WIFEXITED(stato) && WEXITSTATUS(stato) == 0 ? Fine::riuscita : Fine::fallita;
}

class NuovaCommessaInterrottaTest : public prova::ConDatiTemporanei {
protected:
    std::string dati() const { return tmp.sotto("Ferrolan"); }
    std::string report() const { return dati() + "/ReportCommesse"; }
    // The job reports, the lock file left out (each start writes its own).
    std::map<std::string, std::string> reportOra() const {
        auto voci = prova::contenutoCartella(report());
        voci.erase(bloccoCartelle::nomeFile);
        return voci;
    }
};

TEST_F(NuovaCommessaInterrottaTest, UnaCommessaNonTenutaNonLasciaCartelleDiReport) {
    for (const bool documento : {false, true}) {
        SCOPED_TRACE(documento ? "a document staged before the save" : "no document");
        fs::remove_all(dati());
        ASSERT_EQ(inFiglio([](classTotale&) { return true; }), Fine::riuscita);
        if (documento) prova::scriviFile(report() + "/NuovaCommessa/tmp/offerta.pdf", "offerta");
        const auto prima = reportOra();
        const std::string copia = tmp.sotto("prima");
        fs::remove_all(copia);
        fs::copy(dati(), copia, fs::copy_options::recursive);
        int punti = 0;
        for (int punto = 1;; ++punto) {
            SCOPED_TRACE("killed at step " + std::to_string(punto));
            fs::remove_all(dati());
            fs::copy(copia, dati(), fs::copy_options::recursive);
            const Fine fine = inFiglio([punto, documento](classTotale& t) {
                os::RinvioSincronizzazione senzaFlush;
                auto c = std::make_unique<Commessa>(t.listaCommessa);
                c->setDataInizio(stringaInData("10/03/2014"));
                c->setNome("Capannone");
                if (documento) c->documentiScansionati.push_back("offerta.pdf");
                Marca* m = new Marca(c->marche.get());
                m->setNome("Trave");
                c->marche->aggiungi(m);
                os::guasti::interrompiAlPasso(punto);
                return c->salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata;
            });
            if (fine != Fine::uccisa) {
                EXPECT_EQ(fine, Fine::riuscita);
                break;
            }
            ++punti;
            const std::string elencate = tmp.sotto("elencate.txt");
            ASSERT_EQ(inFiglio([&](classTotale& t) {
                          os::attendiRimozioni();
                          prova::scriviFile(elencate, std::to_string(t.listaCommessa->numeroCommesse()));
                          return true;
                      }),
                      Fine::riuscita);
            if (prova::leggiFile(elencate) == "0") {
                EXPECT_EQ(prova::differenze(prima, reportOra()), std::vector<std::string>{});
                EXPECT_FALSE(prova::esiste(dati() + "/dati/Archivio/2014/2014_1"));
            }
            if (HasFailure()) return;
        }
        EXPECT_GT(punti, 20);
    }
}

}  // namespace
