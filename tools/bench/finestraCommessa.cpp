// The job window on the standard data set: its large job (300 marks, 1,500
// positions, 3,000 joints) read from the archive and made the open job of
// the job window (the switch and the rebuild of its pages), against reading
// the job alone; and the refresh of its cover page (the thirteen checks, the
// icons and the hover texts) against running the checks alone. The program
// runs with its real main window, offscreen.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"
#include "tools/bench/finestre.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/CopertinaCommessaGUI.h"
#include "gui/commesse/decisioniCopertina.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "platform/ui/Albero.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ProvaUi.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Both registrations below work on this one object, so whichever measurement prepares first starts
// the program and the others find it running. The year and index are positions in the job list,
// not a calendar year, and -1 means not found yet.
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
    // Starting the program and searching the list happen once; a later call skips straight to the
    // assignments after this block.
    if (stato.t == nullptr) {
        banco::avviaConFinestre(cartella, stato.t, stato.finestra, stato.dialoghi);
        ui::elaboraEventi();
        const ListaCommessa& lista = *stato.t->listaCommessa;
        // The break below leaves only the inner loop, so the outer condition also tests the year
        // found: with the job at year 2, index 5, the search ends before year 3 is looked at.
        for (int y = 0; y < lista.numeroAnni() && stato.anno < 0; ++y)
            for (int k = 0; k < lista.numeroNomi(y); ++k)
                if (lista.getNomeCommessa(y, k) == banco::nomeCommessaGrande) {
                    stato.anno = y;
                    stato.indice = k;
                    break;
                }
        if (stato.anno < 0) throw std::runtime_error("the large job is not in the set");
    }
    // The globals are set again at every call, because another measurement that starts its own
    // program in the same run points them at that one.
    totale = stato.t;
    finestraPrincipale = stato.finestra;
    stato.t->gestoreMessaggi->svuota();
    stato.t->emergenze.clear();
}

// Each call reads the archive anew and hands the caller a job of its own, so the job open in the
// window is not touched. The joint count rejects a job read only in part, which would otherwise
// pass as a fast reading.
std::unique_ptr<Commessa> leggiGrande() {
    std::unique_ptr<Commessa> c = stato.t->listaCommessa->caricaCommessa(stato.anno, stato.indice);
    if (!c || c->numeroGiunti() < 3000) throw std::runtime_error("the large job was not read");
    return c;
}

// The large job open in the job window, its marks opened in the tree.
void preparaPiano(const std::string& cartella) {
    prepara(cartella);
    // The setting goes in before the page is shown and refreshed, so that the tree is built with
    // its marks opened.
    stato.t->setImpostazione("alberiCommessaAperte", "1");
    CommessaGUI& finestra = *stato.finestra->commessaGUI;
    const Commessa* c = finestra.getCommessa();
    // A large job left open by an earlier measurement is kept, which saves a second reading; the
    // null test comes first because the window may have no job yet.
    if (c == nullptr || c->getNome() != banco::nomeCommessaGrande) {
        if (!finestra.setCommessa(leggiGrande())) throw std::runtime_error("the job window refused the job");
    }
    finestra.mostraPagina(2);
    // Events left by the opening are run here, outside the measured part.
    ui::elaboraEventi();
    stato.t->gestoreMessaggi->svuota();
}

// The baseline: a bare tree view on a pane of the plan's tree size, given
// the same nodes (the root, each mark, each mark's joints) with the same
// marks opened, straight from the job.
void alberoNudo() {
    PianoCommessaGUI& piano = *stato.finestra->commessaGUI->piano;
    const Commessa& c = *stato.finestra->commessaGUI->getCommessa();
    auto* pannello = new ui::Finestra(&piano, ui::Finestra::Tipo::Pannello);
    pannello->posiziona(piano.pannelloAlbero->rettangolo());
    auto* albero = new ui::Albero(pannello);
    // The values keep the three kinds of node apart: the root is -1, marks count down from -2 (the
    // third mark is -4), and joints count up from 0 across the whole job, so if the first mark has
    // 10 joints the second begins at 10.
    const int radice = albero->aggiungi(0, "Commessa", -1);
    int contatore = 0;
    for (int i = 0; i < static_cast<int>(c.marche->dimensione()); ++i) {
        const Marca& m = *c.marche->elemento(i);
        const int nodo = albero->aggiungi(radice, m.getNome(), -2 - i);
        for (int g = 0; g < static_cast<int>(m.giunti->dimensione()); ++g) {
            const int n = albero->aggiungi(nodo, m.giunti->elemento(g)->getNome(), contatore++);
            // Showing the first joint opens its mark, so one call for each mark is enough; a mark
            // without joints stays as it is.
            if (g == 0) albero->rendiVisibile(n);
        }
    }
    const ui::Rettangolo r = pannello->rettangoloClient();
    albero->posiziona(0, 0, r.larghezza, r.altezza);
    // The panel is closed within the call, so that repeated runs do not pile open panes over the
    // plan.
    pannello->chiudi();
    ui::elaboraEventi();
}

}  // namespace

BANCO_REGISTRA(finestraCommessa) {
    banco::Misura apertura;
    apertura.nome = "jobs: the large job opened in the job window (read, switch, rebuild)";
    apertura.insieme = banco::insiemeStandard;
    apertura.prepara = [](const banco::Ambiente&, const std::string& cartella) { prepara(cartella); };
    apertura.dimensione = [](const banco::Ambiente&, const std::string&) {
        // A separate copy is read for the counts, since the preparation only finds the job and
        // does not open it in the window.
        const std::unique_ptr<Commessa> c = leggiGrande();
        return std::to_string(c->numeroMarche()) + " marks, " + std::to_string(c->numeroPosizioni()) +
               " positions, " + std::to_string(c->numeroGiunti()) + " joints";
    };
    apertura.prova = [](const banco::Ambiente&, const std::string&) {
        CommessaGUI& finestra = *stato.finestra->commessaGUI;
        // The reading is part of the measured time, and the window takes over the job read. A
        // refusal throws, so a switch that did not happen is never timed as a quick one.
        if (!finestra.setCommessa(leggiGrande())) throw std::runtime_error("the job window refused the job");
        ui::elaboraEventi();
        stato.t->gestoreMessaggi->svuota();
    };
    apertura.descrizioneRiferimento = "reading the large job alone";
    // The job returned is dropped at once, so the baseline includes freeing it as well as reading
    // it.
    apertura.riferimento = [](const banco::Ambiente&, const std::string&) { leggiGrande(); };
    apertura.millisecondiMassimi = 1500;
    banco::aggiungi(apertura);

    banco::Misura copertina;
    copertina.nome = "jobs: the large job's cover page refreshed (13 checks, icons, texts)";
    copertina.insieme = banco::insiemeStandard;
    copertina.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        CommessaGUI& finestra = *stato.finestra->commessaGUI;
        // The joint count tells the large job from a smaller one left open; it is read only when
        // the measurement finds no such job.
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
        // No events are run after the refresh, unlike in the opening above, so work it leaves in
        // the queue is not counted.
        stato.finestra->commessaGUI->copertina->aggiorna();
    };
    copertina.descrizioneRiferimento = "the thirteen checks alone";
    copertina.riferimento = [](const banco::Ambiente&, const std::string&) {
        controlliCopertina(*stato.finestra->commessaGUI->getCommessa());
    };
    copertina.millisecondiMassimi = 300;
    banco::aggiungi(copertina);
}

BANCO_REGISTRA(pianoCommessa) {
    banco::Misura albero;
    albero.nome = "jobs: the plan's tree of the large job, marks opened (tree pane and tree rebuilt)";
    albero.insieme = banco::insiemeStandard;
    albero.prepara = [](const banco::Ambiente&, const std::string& cartella) { preparaPiano(cartella); };
    albero.dimensione = [](const banco::Ambiente&, const std::string&) {
        return std::to_string(stato.finestra->commessaGUI->piano->albero->numeroNodi()) + " tree nodes";
    };
    albero.prova = [](const banco::Ambiente&, const std::string&) {
        stato.finestra->commessaGUI->piano->aggiorna();
        // The baseline also ends by running events, so both sides include the work their trees put
        // in the queue.
        ui::elaboraEventi();
    };
    albero.descrizioneRiferimento = "a bare tree view given the same nodes";
    albero.riferimento = [](const banco::Ambiente&, const std::string&) { alberoNudo(); };
    albero.millisecondiMassimi = 200;
    banco::aggiungi(albero);

    banco::Misura piano;
    piano.nome = "jobs: the whole plan shown for the large job (tree, mark editor, position list)";
    piano.insieme = banco::insiemeStandard;
    piano.prepara = [](const banco::Ambiente&, const std::string& cartella) { preparaPiano(cartella); };
    piano.prova = [](const banco::Ambiente&, const std::string&) {
        // Showing the plan is set against the same bare tree as the refresh above, so the
        // difference here also holds the mark editor and the position list.
        stato.finestra->commessaGUI->piano->mostra();
        ui::elaboraEventi();
    };
    piano.descrizioneRiferimento = "a bare tree view given the same nodes";
    piano.riferimento = [](const banco::Ambiente&, const std::string&) { alberoNudo(); };
    piano.millisecondiMassimi = 400;
    banco::aggiungi(piano);
}
