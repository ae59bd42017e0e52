// The production registers of the job window (pages 4, 5 and 6) on the
// standard data set's large job (300 marks, 3,000 joints), its joints given
// 20 WPSs of 10 qualified welders each, whose first pass uses one filler of
// 5 lots; a visual control on every other joint and a radiograph on every
// tenth. Measured: the fill of each page, and a whole edit of page 4 (all
// rows selected, Delete, a weld date typed, "+", refill included) and of
// page 5 (a visual control on the 1,500 welded joints), each against a bare
// grid given the same rows. The program runs with its real main window,
// offscreen, and nothing is saved.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"
#include "tools/bench/finestre.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/registriSaldatura.h"
#include "materials/ListaMatApp.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/CasellaTesto.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/ProvaUi.h"
#include "procedures/Controllo.h"
#include "procedures/ListaWPS.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int numeroWps = 20;
constexpr int numeroSaldatori = 10;
constexpr int tastoCanc = 46;
constexpr int tastoA = 65;

struct Stato {
    classTotale* t = nullptr;
    FinestraTotale* finestra = nullptr;
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
    std::vector<WPS*> wps;
    // The rows each page shows, for the bare grid.
    std::vector<std::vector<std::string>> righe;
    int colonne = 0;
    int volta = 0;
} stato;

CommessaGUI& finestraCommessa() { return *stato.finestra->commessaGUI; }
Commessa& commessa() { return *finestraCommessa().getCommessa(); }

// The 20 WPSs: 10 welders, a first pass of the filler, a VT and an RT plan
// for class 2.
void preparaWps() {
    ListaWPS& lista = *stato.t->listaWPS;
    const ListaDipendenti& dipendenti = *stato.t->listaDipendenti;
    if (lista.getNumeroWPS() < numeroWps || dipendenti.getNumero() < numeroSaldatori)
        throw std::runtime_error("the set has too few WPSs or employees");
    auto* filo = new MatApp(stato.t->listaMatApp);
    filo->Id = "banco_registri";
    for (int i = 0; i < 5; ++i) {
        auto* lotto = new Lotto();
        lotto->codice = "L" + std::to_string(i + 1);
        filo->lotti.push_back(lotto);
    }
    stato.t->listaMatApp->materiali.push_back(filo);
    auto saldatori = std::make_shared<ListaDipendenti>(stato.t, false);
    for (int i = 0; i < numeroSaldatori; ++i) saldatori->dipendenti.push_back(dipendenti.getDipendente(i));
    for (int i = 0; i < numeroWps; ++i) {
        WPS* w = lista.getWPS(i);
        if (w->passate.empty()) w->passate.push_back(std::make_unique<Passata>());
        w->passate.front()->id_matApp = filo->Id;
        w->saldatoriQualificati = saldatori;
        for (int tipo : {0, 2}) {
            auto k = std::make_unique<Controllo>();
            k->tipoControllo = tipo;
            k->percentuale = tipo == 0 ? 100 : 10;
            w->piano(2)->push_back(std::move(k));
        }
        stato.wps.push_back(w);
    }
}

// The program started on the set, the large job open in the job window.
void prepara(const std::string& cartella) {
    if (stato.t == nullptr) {
        banco::avviaConFinestre(cartella, stato.t, stato.finestra, stato.dialoghi);
        ui::elaboraEventi();
        preparaWps();
        const ListaCommessa& lista = *stato.t->listaCommessa;
        std::unique_ptr<Commessa> grande;
        for (int y = 0; y < lista.numeroAnni() && !grande; ++y)
            for (int k = 0; k < lista.numeroNomi(y); ++k)
                if (lista.getNomeCommessa(y, k) == banco::nomeCommessaGrande) {
                    grande = stato.t->listaCommessa->caricaCommessa(y, k);
                    break;
                }
        if (!grande || grande->numeroGiunti() < 3000) throw std::runtime_error("the large job was not read");
        grande->setStato(1);
        if (!finestraCommessa().setCommessa(std::move(grande)))
            throw std::runtime_error("the job window refused the job");
    }
    totale = stato.t;
    finestraPrincipale = stato.finestra;
}

// Every joint on a WPS of the 20, class 2; welded on 1/1/2000 when
// `tuttiSaldati` or its index is even, else not; a dated VT control on
// every other joint and an RT on every tenth, both of 2010. Then the pages
// filled again.
void impostaGiunti(bool tuttiSaldati) {
    const std::vector<Giunto*> giunti = giuntiDellaCommessa(commessa());
    for (std::size_t i = 0; i < giunti.size(); ++i) {
        Giunto& g = *giunti[i];
        g.controlli.clear();
        g.saldato = false;
        g.setWps(stato.wps[i % stato.wps.size()]);
        g.setClasseEsecuzione(2);
        const bool saldato = tuttiSaldati || i % 2 == 0;
        g.setData(saldato ? stringaInData("01/01/2000") : -1);
        g.aggiornaContatoriSaldatura();
        if (!saldato) continue;
        for (int tipo : {0, 2}) {
            if (i % (tipo == 0 ? 2 : 10) != 0) continue;
            Controllo c;
            c.tipoControllo = tipo;
            c.dataControllo = stringaInData("01/01/2010");
            c.esito = "Positivo";
            registraControllo(g, c);
        }
    }
    finestraCommessa().riempiPagine();
    stato.t->gestoreMessaggi->svuota();
}

void ricordaRighe(const ui::Griglia* griglia) {
    stato.righe.clear();
    stato.colonne = griglia->numeroColonne();
    for (int r = 0; r < griglia->numeroRighe(); ++r) {
        stato.righe.emplace_back();
        for (int c = 0; c < stato.colonne; ++c) stato.righe.back().push_back(griglia->cella(r, c));
    }
}

// The baseline: a bare grid on a pane given the same rows.
void grigliaNuda() {
    auto* pannello = new ui::Finestra(finestraCommessa().finestraRegGiunti, ui::Finestra::Tipo::Pannello);
    pannello->posiziona(0, 0, 900, 500);
    auto* griglia = new ui::Griglia(pannello);
    griglia->impostaRigaIntera(true);
    griglia->impostaLineeGriglia(true);
    for (int c = 0; c < stato.colonne; ++c) griglia->aggiungiColonna("c", 80);
    griglia->posiziona(0, 0, 900, 500);
    for (const auto& riga : stato.righe) griglia->aggiungiRiga(riga);
    pannello->chiudi();
    ui::elaboraEventi();
}

// Selects every row of the shown page's grid, as Ctrl+A does, and presses
// Delete on it.
void preparaTutti(ui::Griglia* griglia) {
    ui::prova::simulaSelezione(griglia, 0);
    ui::prova::simulaTasto(griglia, tastoA, true);
    if (griglia->righeSelezionate().size() != static_cast<std::size_t>(griglia->numeroRighe()))
        throw std::runtime_error("Ctrl+A did not select every row");
    ui::prova::simulaTasto(griglia, tastoCanc);
}

std::string giuntiDelGrande(const banco::Ambiente&, const std::string&) {
    return std::to_string(commessa().numeroGiunti()) + " joints, " +
           std::to_string(righeControlliCND(commessa()).size()) + " NDT controls";
}

banco::Misura riempimento(const std::string& nome, int pagina, ui::Griglia* CommessaGUI::*griglia,
                          void (CommessaGUI::*riempi)()) {
    banco::Misura m;
    m.nome = nome;
    m.insieme = banco::insiemeStandard;
    m.prepara = [=](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        impostaGiunti(false);
        finestraCommessa().mostraPagina(pagina);
        ricordaRighe(finestraCommessa().*griglia);
    };
    m.dimensione = giuntiDelGrande;
    m.prova = [=](const banco::Ambiente&, const std::string&) {
        (finestraCommessa().*riempi)();
        ui::elaboraEventi();
    };
    m.descrizioneRiferimento = "a bare grid given the same rows";
    m.riferimento = [](const banco::Ambiente&, const std::string&) { grigliaNuda(); };
    m.millisecondiMassimi = 500;
    return m;
}

}  // namespace

BANCO_REGISTRA(registriSaldatura) {
    banco::aggiungi(riempimento("jobs: welding registers, page 4 filled (welded joints of the large job)", PAGINA_REG_GIUNTI,
                                &CommessaGUI::grigliaGiunti, &CommessaGUI::riempiPaginaRegistroGiunti));
    banco::aggiungi(riempimento("jobs: welding registers, page 5 filled (visual controls of the large job)",
                                PAGINA_CONTROLLI_VT, &CommessaGUI::grigliaControlliVT,
                                &CommessaGUI::riempiPaginaControlliVT));
    banco::aggiungi(riempimento("jobs: welding registers, page 6 filled (NDT reports and controls of the large job)",
                                PAGINA_CONTROLLI_CND, &CommessaGUI::grigliaControlliCND,
                                &CommessaGUI::riempiPaginaControlliCND));

    banco::Misura saldatura;
    saldatura.nome = "jobs: welding registers, weld date given to all 3,000 joints (select, Delete, +, refill)";
    saldatura.insieme = banco::insiemeStandard;
    saldatura.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        impostaGiunti(true);
        finestraCommessa().mostraPagina(PAGINA_REG_GIUNTI);
        ricordaRighe(finestraCommessa().grigliaGiunti);
    };
    saldatura.dimensione = giuntiDelGrande;
    saldatura.prova = [](const banco::Ambiente&, const std::string&) {
        CommessaGUI& f = finestraCommessa();
        preparaTutti(f.grigliaGiunti);
        const std::string data = ++stato.volta % 2 ? "02/01/2000" : "01/01/2000";
        ui::prova::simulaTesto(f.casellaDataGS, data);
        ui::prova::simulaClic(f.pulsanteRegistraGS);
        ui::elaboraEventi();
        if (!f.selezioneGiunti.empty() || f.grigliaGiunti->cella(2999, 2) != data)
            throw std::runtime_error("the weld date was not written");
        stato.t->gestoreMessaggi->svuota();
    };
    saldatura.descrizioneRiferimento = "a bare grid given the same rows";
    saldatura.riferimento = [](const banco::Ambiente&, const std::string&) { grigliaNuda(); };
    saldatura.millisecondiMassimi = 1500;
    banco::aggiungi(saldatura);

    banco::Misura visivo;
    visivo.nome = "jobs: welding registers, visual control given to the 1,500 welded joints (select, Delete, +, refill)";
    visivo.insieme = banco::insiemeStandard;
    visivo.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        impostaGiunti(false);
        finestraCommessa().mostraPagina(PAGINA_CONTROLLI_VT);
        ricordaRighe(finestraCommessa().grigliaControlliVT);
    };
    visivo.dimensione = giuntiDelGrande;
    visivo.prova = [](const banco::Ambiente&, const std::string&) {
        CommessaGUI& f = finestraCommessa();
        preparaTutti(f.grigliaControlliVT);
        if (f.selezioneControlliVT.size() != 1500) throw std::runtime_error("not 1,500 welded joints prepared");
        const std::string data = ++stato.volta % 2 ? "02/01/2010" : "01/01/2010";
        ui::prova::simulaTesto(f.casellaDataVT, data);
        ui::prova::simulaClic(f.pulsanteRegistraVT);
        ui::elaboraEventi();
        if (!f.selezioneControlliVT.empty() || f.grigliaControlliVT->cella(2998, 4) != data)
            throw std::runtime_error("the visual control was not written");
        stato.t->gestoreMessaggi->svuota();
        stato.dialoghi->domande.clear();
    };
    visivo.descrizioneRiferimento = "a bare grid given the same rows";
    visivo.riferimento = [](const banco::Ambiente&, const std::string&) { grigliaNuda(); };
    visivo.millisecondiMassimi = 1500;
    banco::aggiungi(visivo);
}
