// The job window on the standard data set: its large job (300 marks, 1,500
// positions, 3,000 joints) read from the archive and made the open job of
// the job window (the switch and the rebuild of its pages), against reading
// the job alone; and the refresh of its cover page (the thirteen checks, the
// icons and the hover texts) against running the checks alone. The program
// runs with its real main window, offscreen.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/commesse/decisioniCopertina.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ProvaUi.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct Stato {
    classTotale* t = nullptr;
    FinestraTotale* finestra = nullptr;
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
    int anno = -1;
    int indice = -1;
} stato;

// The program started on the set with its main window; the large job
// found in the job list. Never freed, as in the program.
void prepara(const std::string& cartella) {
    if (stato.t == nullptr) {
        setenv("XDG_DATA_HOME", cartella.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ui::inizializza();
        stato.t = new classTotale();
        totale = stato.t;
        if (!stato.t->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
        // Nothing may wait for a user.
        stato.dialoghi = std::make_unique<ui::prova::DialoghiRegistrati>();
        stato.finestra = new FinestraTotale(stato.t);
        finestraPrincipale = stato.finestra;
        stato.finestra->creaMenu();
        stato.finestra->creaPagine();
        ui::elaboraEventi();
        const ListaCommessa& lista = *stato.t->listaCommessa;
        for (int y = 0; y < lista.numeroAnni() && stato.anno < 0; ++y)
            for (int k = 0; k < lista.numeroNomi(y); ++k)
                if (lista.getNomeCommessa(y, k) == banco::nomeCommessaGrande) {
                    stato.anno = y;
                    stato.indice = k;
                    break;
                }
        if (stato.anno < 0) throw std::runtime_error("the large job is not in the set");
    }
    totale = stato.t;
    finestraPrincipale = stato.finestra;
    stato.t->gestoreMessaggi->svuota();
    stato.t->emergenze.clear();
}

std::unique_ptr<Commessa> leggiGrande() {
    std::unique_ptr<Commessa> c = stato.t->listaCommessa->caricaCommessa(stato.anno, stato.indice);
    if (!c || c->numeroGiunti() < 3000) throw std::runtime_error("the large job was not read");
    return c;
}

}  // namespace

BANCO_REGISTRA(finestraCommessa) {
    banco::Misura apertura;
    apertura.nome = "jobs: the large job opened in the job window (read, switch, rebuild)";
    apertura.insieme = banco::insiemeStandard;
    apertura.prepara = [](const banco::Ambiente&, const std::string& cartella) { prepara(cartella); };
    apertura.dimensione = [](const banco::Ambiente&, const std::string&) {
        const std::unique_ptr<Commessa> c = leggiGrande();
        return std::to_string(c->numeroMarche()) + " marks, " + std::to_string(c->numeroPosizioni()) +
               " positions, " + std::to_string(c->numeroGiunti()) + " joints";
    };
    apertura.prova = [](const banco::Ambiente&, const std::string&) {
        CommessaGUI& finestra = *stato.finestra->commessaGUI;
        if (!finestra.setCommessa(leggiGrande())) throw std::runtime_error("the job window refused the job");
        ui::elaboraEventi();
        stato.t->gestoreMessaggi->svuota();
    };
    apertura.descrizioneRiferimento = "reading the large job alone";
    apertura.riferimento = [](const banco::Ambiente&, const std::string&) { leggiGrande(); };
    apertura.millisecondiMassimi = 1500;
    banco::aggiungi(apertura);

    banco::Misura copertina;
    copertina.nome = "jobs: the large job's cover page refreshed (13 checks, icons, texts)";
    copertina.insieme = banco::insiemeStandard;
    copertina.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        CommessaGUI& finestra = *stato.finestra->commessaGUI;
        if (!finestra.getCommessa() || finestra.getCommessa()->numeroGiunti() < 3000) {
            if (!finestra.setCommessa(leggiGrande())) throw std::runtime_error("the job window refused the job");
            ui::elaboraEventi();
        }
        stato.t->gestoreMessaggi->svuota();
    };
    copertina.dimensione = [](const banco::Ambiente&, const std::string&) {
        const Commessa& c = *stato.finestra->commessaGUI->getCommessa();
        return std::to_string(c.numeroGiunti()) + " joints, " + std::to_string(c.numeroNC()) + " linked NCs";
    };
    copertina.prova = [](const banco::Ambiente&, const std::string&) {
        stato.finestra->commessaGUI->copertina->aggiorna();
    };
    copertina.descrizioneRiferimento = "the thirteen checks alone";
    copertina.riferimento = [](const banco::Ambiente&, const std::string&) {
        controlliCopertina(*stato.finestra->commessaGUI->getCommessa());
    };
    copertina.millisecondiMassimi = 300;
    banco::aggiungi(copertina);
}
