// The job window's production registers on the standard data set's large
// job (300 marks, 1,500 positions), its positions given one welding range
// and its marks 600 treatments, beside a warehouse of 200 base materials
// that fit that range: the positions page and the treatments page filled,
// and all 1,500 positions selected, prepared and registered from one
// warehouse lot with the page filled again. Baselines: bare grids given the
// same rows, and the register's rules alone. The program runs with its real
// main window, offscreen.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"
#include "tools/bench/finestre.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/decisioniCommessa.h"
#include "gui/commesse/registriCommessa.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/ListaMatBase.h"
#include "materials/Lotto.h"
#include "materials/MatBase.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/ElencoDiscesa.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/ProvaUi.h"
#include "welding/ParametriSaldatura.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Times two register pages and a mass registration in the real job window. The started program,
// its main window and the dialog recorder sit in `stato`: the first call of prepara fills it, and
// later measurements reuse it along with the job left open in the window. Each prova drives the
// window and then processes the pending events, so the work they trigger counts in the time. The
// baselines fill a plain grid or call the register functions directly on the same open job, so
// registrations made by one run are still there for the next.
struct Stato {
    classTotale* t = nullptr;
    FinestraTotale* finestra = nullptr;
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
} stato;

// Valid only once prepara has started the program, since it goes through the main window held in
// `stato`.
CommessaGUI& finestraCommessa() { return *stato.finestra->commessaGUI; }

// Given to the positions and to the added materials alike; that match is what lets the warehouse
// materials be offered for the positions.
void intervallo(ParametriSaldatura& p) {
    p.forma1 = "P";
    p.tipoMateriale1 = "1.2";
    p.spessore1 = {10.0f, 0.0f};
    p.diametro1 = {0.0f, 0.0f};
}

// The program started on the set; the large job open in the job window as
// the measurements want it; 200 base materials in the warehouse. Never
// freed, as in the program.
void prepara(const std::string& cartella) {
    // The program is started once for all measurements here, so `cartella` counts only on the
    // first call.
    if (stato.t == nullptr) {
        banco::avviaConFinestre(cartella, stato.t, stato.finestra, stato.dialoghi);
        ui::elaboraEventi();
    }
    // Set again on every call because other measurements in the same process, such as the quality
    // ones, point `totale` at programs of their own.
    totale = stato.t;
    finestraPrincipale = stato.finestra;
    const Commessa* aperta = finestraCommessa().getCommessa();
    // With the large job already open, the loading and the additions below are skipped and the job
    // stays as the last run left it.
    if (aperta == nullptr || aperta->getNome() != banco::nomeCommessaGrande) {
        ListaCommessa& lista = *stato.t->listaCommessa;
        std::unique_ptr<Commessa> c;
        // Both loops stop as soon as a job is loaded, so the first one with that name wins.
        for (int y = 0; y < lista.numeroAnni() && !c; ++y)
            for (int k = 0; k < lista.numeroNomi(y) && !c; ++k)
                if (lista.getNomeCommessa(y, k) == banco::nomeCommessaGrande) c = lista.caricaCommessa(y, k);
        if (!c || c->numeroPosizioni() < 1500) throw std::runtime_error("the large job was not read");
        c->setStato(1);
        for (Posizione* p : posizioniDellaCommessa(*c)) intervallo(*p->parametri);
        // Assigning replaces the mark's treatments instead of adding to them, so a reload cannot
        // pile them up: 300 marks with two each give 600 rows.
        for (int m = 0; m < static_cast<int>(c->marche->dimensione()); ++m)
            c->marche->elemento(m)->trattamenti = {Trattamento{1, -1, "", -1, ""}, Trattamento{3, -1, "", -1, ""}};
        ListaMatBase& materiali = *stato.t->listaMatBase;
        // Tops the warehouse up to 200 instead of adding 200: with 12 materials present it adds
        // numbers 12 to 199, and on a later pass none.
        for (int i = static_cast<int>(materiali.materiali.size()); i < 200; ++i) {
            auto* m = new MatBase(&materiali);
            m->Id = std::to_string(900000 + i);
            m->nome = "Lamiera " + std::to_string(i);
            intervallo(*m->parametri);
            for (int l = 0; l < 3; ++l) {
                m->lotti.push_back(new Lotto());
                m->lotti.back()->codice = "L" + std::to_string(i) + "_" + std::to_string(l);
                // Only the first of the three lots is used up: for material 199, L199_0 is
                // exhausted while L199_1 and L199_2 can still be drawn from.
                m->lotti.back()->esaurito = l == 0;
                m->lotti.back()->certColata = {"c" + std::to_string(l) + ".pdf", "d.pdf"};
            }
            materiali.aggiungi(m);
        }
        // The window takes the job over here and `c` is empty afterwards, so all changes to the
        // job are made before this call.
        if (!finestraCommessa().setCommessa(std::move(c))) throw std::runtime_error("the job window refused the job");
    }
    finestraCommessa().mostraPagina(PAGINA_REG_POSIZIONI);
    // Lets the page finish its pending work now, so that it is not charged to the first timed run.
    ui::elaboraEventi();
    stato.t->gestoreMessaggi->svuota();
}

// A bare grid of the same columns on a pane of the page's size, given rows.
void grigliaNuda(const std::vector<std::vector<std::string>>& righe, int colonne) {
    auto* pannello = new ui::Finestra(&finestraCommessa(), ui::Finestra::Tipo::Pannello);
    pannello->posiziona(finestraCommessa().rettangoloPagina());
    auto* griglia = new ui::Griglia(pannello);
    griglia->impostaSelezioneMultipla(true);
    griglia->impostaRigaIntera(true);
    for (int c = 0; c < colonne; ++c) griglia->aggiungiColonna("c", 100);
    griglia->posiziona(0, 0, 840, 210);
    for (const auto& riga : righe) griglia->aggiungiRiga(riga);
    // Closed within the same run, so repetitions do not leave one pane after another on the job
    // window.
    pannello->chiudi();
    ui::elaboraEventi();
}

// Counts what is really open, not the expected sizes. Only the number of treatment rows matters,
// so no supplier list is passed for the names.
std::string dimensione() {
    const Commessa& c = *finestraCommessa().getCommessa();
    return std::to_string(c.numeroPosizioni()) + " positions, " +
           std::to_string(righeTrattamenti(c, NomiFornitori(nullptr)).size()) + " treatments, " +
           std::to_string(stato.t->listaMatBase->getNumero()) + " base materials";
}

}  // namespace

BANCO_REGISTRA(registriCommessa) {
    banco::Misura pagina3;
    pagina3.nome = "jobs: the large job's positions register filled (page 3)";
    pagina3.insieme = banco::insiemeStandard;
    pagina3.prepara = [](const banco::Ambiente&, const std::string& cartella) { prepara(cartella); };
    pagina3.dimensione = [](const banco::Ambiente&, const std::string&) { return dimensione(); };
    pagina3.prova = [](const banco::Ambiente&, const std::string&) {
        finestraCommessa().riempiPaginaCertColata();
        ui::elaboraEventi();
    };
    pagina3.descrizioneRiferimento = "a bare grid given 1,500 rows of five texts";
    pagina3.riferimento = [](const banco::Ambiente&, const std::string&) {
        grigliaNuda(std::vector<std::vector<std::string>>(1500, {"p_M", "a commessa", "Fornitore", "DDT", "Num. 1"}),
                    5);
    };
    pagina3.millisecondiMassimi = 500;
    banco::aggiungi(pagina3);

    banco::Misura pagina7;
    pagina7.nome = "jobs: the large job's treatments register filled (page 7)";
    pagina7.insieme = banco::insiemeStandard;
    pagina7.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        // prepara ends on the positions page, so the treatments page has to be shown after it.
        finestraCommessa().mostraPagina(PAGINA_REG_MARCHE);
    };
    pagina7.dimensione = [](const banco::Ambiente&, const std::string&) { return dimensione(); };
    pagina7.prova = [](const banco::Ambiente&, const std::string&) {
        finestraCommessa().riempiPaginaTrattamenti();
        ui::elaboraEventi();
    };
    pagina7.descrizioneRiferimento = "a bare grid given 600 rows of six texts";
    pagina7.riferimento = [](const banco::Ambiente&, const std::string&) {
        grigliaNuda(std::vector<std::vector<std::string>>(600, {"M", "Verniciatura", "", "", "", ""}), 6);
    };
    pagina7.millisecondiMassimi = 500;
    banco::aggiungi(pagina7);

    banco::Misura registra;
    registra.nome = "jobs: all 1,500 positions prepared and registered from one warehouse lot (page refilled)";
    registra.insieme = banco::insiemeStandard;
    registra.prepara = [](const banco::Ambiente&, const std::string& cartella) { prepara(cartella); };
    registra.dimensione = [](const banco::Ambiente&, const std::string&) { return dimensione(); };
    registra.prova = [](const banco::Ambiente&, const std::string&) {
        CommessaGUI& f = finestraCommessa();
        // Ctrl+A, Delete, the warehouse, the last material and its first lot, "+".
        ui::prova::simulaTasto(f.grigliaPosizioni, 65, true);
        ui::prova::simulaTasto(f.grigliaPosizioni, 46);
        // The Delete step prepares the positions again, so a repetition does not depend on the
        // registration made by the one before. This check and the empty selection after
        // onRegistraPosizioni prove that both halves took place.
        if (f.selezionePosizioni.size() < 1500) throw std::runtime_error("not every position was prepared");
        ui::prova::simulaScelta(f.sceltaTipoFornitura, 1);
        // The last entry is index numeroVoci() - 1; the baseline takes the last fitting material
        // in the same way.
        ui::prova::simulaScelta(f.sceltaMaterialeBase, f.sceltaMaterialeBase->numeroVoci() - 1);
        ui::prova::simulaScelta(f.sceltaLotto, 0);
        f.onRegistraPosizioni();
        if (!f.selezionePosizioni.empty()) throw std::runtime_error("the positions were not registered");
        ui::elaboraEventi();
        stato.t->gestoreMessaggi->svuota();
    };
    registra.descrizioneRiferimento = "the register's rules alone (rows to records, write, grid rows)";
    registra.riferimento = [](const banco::Ambiente&, const std::string&) {
        Commessa& c = *finestraCommessa().getCommessa();
        std::vector<int> tutte(static_cast<std::size_t>(c.numeroPosizioni()));
        // Row numbers run from 0, so 1,500 positions give 0 to 1499, the same as selecting
        // everything in the grid.
        for (std::size_t i = 0; i < tutte.size(); ++i) tutte[i] = static_cast<int>(i);
        const std::vector<Posizione*> scelte = posizioniAlleRighe(c, tutte);
        const std::vector<MatBase*> materiali = materialiPerPosizioni(stato.t->listaMatBase, scelte);
        // back() and front() need at least one fitting material with an available lot, which the
        // materials added in prepara provide.
        const MatBase& m = *materiali.back();
        DatiPosizioni dati{1, "", "", -1, m.getId(), codiciLottiDisponibili(m).front(), 0};
        registraPosizioni(c, scelte, dati, stato.t->listaMatBase);
        // The rows are built and dropped: the baseline pays for making the texts but not for
        // putting them in a grid.
        righePosizioni(c, NomiFornitori(stato.t->listaFornitori), stato.t->listaMatBase, *stato.t->gestoreLingua);
    };
    registra.millisecondiMassimi = 1000;
    banco::aggiungi(registra);
}
