// The windows around the open job on the standard data set, the program
// running with its real main window, offscreen:
//  - the job list window's tree of every saved job (about 2,000), against
//    filling a bare tree with the same nodes;
//  - a refresh of the joint editor over 500 WPSs and 200 WPQRs, none of
//    which applies to the joint, against the joint's own search for them.

#include "tools/bench/Banco.h"
#include "tools/bench/archivio.h"
#include "tools/bench/finestre.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/GiuntoGUI.h"
#include "gui/commesse/ListaCommessaGUI.h"
#include "gui/commesse/MarcaGUI.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "gui/commesse/decisioniFinestreCommessa.h"
#include "jobs/Commessa.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "jobs/Giunto.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "personnel/ListaDipendenti.h"
#include "platform/ui/Albero.h"
#include "platform/ui/Applicazione.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/ProvaUi.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct Stato {
    classTotale* t = nullptr;
    FinestraTotale* finestra = nullptr;
    std::unique_ptr<ui::prova::DialoghiRegistrati> dialoghi;
    ui::Finestra* finestraNuda = nullptr;
    PianoCommessaGUI* piano = nullptr;
    Giunto* giunto = nullptr;
} stato;

// The program started on the set with its main window. Never freed, as in
// the program.
void avvia(const std::string& cartella) {
    if (stato.t == nullptr) {
        banco::avviaConFinestre(cartella, stato.t, stato.finestra, stato.dialoghi);
        ui::elaboraEventi();
    }
    totale = stato.t;
    finestraPrincipale = stato.finestra;
    stato.t->gestoreMessaggi->svuota();
}

// A bare tree with the nodes the job list window shows.
void alberoNudo() {
    if (stato.finestraNuda == nullptr) stato.finestraNuda = new ui::Finestra(stato.finestra);
    auto* albero = new ui::Albero(stato.finestraNuda);
    const ListaCommessa& lista = *stato.t->listaCommessa;
    std::vector<int> creati;
    for (const NodoAlberoCommesse& n : alberoCommesse("Tutte", lista.anni, lista.nomiCommesse))
        creati.push_back(albero->aggiungi(n.genitore < 0 ? 0 : creati[n.genitore], n.testo, n.valore));
    albero->rendiVisibile(creati.size() > 1 ? creati[1] : 0);
    ui::elaboraEventi();
    delete albero;
}

// The WPS and WPQR lists replaced by 500 WPSs (butt welds, 135, PA) and 200
// WPQRs of the same; the open job's one joint is a fillet weld, so no WPS
// applies and every WPQR is examined. The joint editor shows the joint.
void preparaGiunto(const std::string& cartella) {
    avvia(cartella);
    if (stato.giunto != nullptr) return;
    ListaWPS& wps = *stato.t->listaWPS;
    ListaWpqr& wpqr = *stato.t->listaWpqr;
    wps.wps.clear();
    wpqr.wpqr.clear();
    // A base material of the catalogue on both sides of the joint and of
    // every WPQR, so that each WPQR is examined through its thicknesses.
    std::string materiale;
    if (stato.t->gestoreAnagrafiche && stato.t->gestoreAnagrafiche->anagraficaMatBase &&
        !stato.t->gestoreAnagrafiche->anagraficaMatBase->id.empty())
        materiale = stato.t->gestoreAnagrafiche->anagraficaMatBase->id.front();
    for (int i = 0; i < 200; ++i) {
        auto* q = new WPQR(&wpqr);
        q->setNome("WPQR " + std::to_string(i));
        q->parametri->tipo = "BW";
        q->parametri->forma1 = q->parametri->forma2 = "P";
        q->parametri->spessore1 = q->parametri->spessore2 = {static_cast<float>(5 + i % 20), 0.0f};
        q->parametri->posizione = "PA";
        q->perTuttePosizioni = true;
        q->id_MB_mediatore_1 = q->id_MB_mediatore_2 = materiale;
        auto passata = std::make_shared<Passata>();
        passata->tecnologia287 = "135";
        q->passate.push_back(std::move(passata));
        wpqr.wpqr.push_back(q);
    }
    for (int i = 0; i < 500; ++i) {
        auto* w = new WPS(&wps);
        w->Id = std::to_string(i + 1);
        w->setNome("WPS " + std::to_string(i + 1));
        auto passata = std::make_unique<Passata>();
        passata->tecnologia287 = "135";
        w->passate.push_back(std::move(passata));
        w->parametri.tipo = "BW";
        w->parametri.posizione = "PA";
        w->parametri.forma1 = w->parametri.forma2 = "P";
        w->parametri.spessore1 = w->parametri.spessore2 = {3.0f, 30.0f};
        w->setWpqr(wpqr.wpqr[i % 200]);
        w->saldatoriQualificati = std::make_shared<ListaDipendenti>(stato.t, false);
        wps.wps.push_back(w);
    }

    auto c = std::make_unique<Commessa>(stato.t->listaCommessa);
    c->setNome("Banco");
    auto* marca = new Marca(c->marche.get());
    c->marche->aggiungi(marca);
    for (int i = 0; i < 2; ++i) {
        auto* p = new Posizione(marca->posizioni.get());
        p->parametri->forma1 = "P";
        p->parametri->spessore1 = {10.0f, 10.0f};
        p->id_MB_mediatore = materiale;
        marca->posizioni->aggiungi(p);
    }
    auto* g = new Giunto(marca->giunti.get());
    g->posizione1 = marca->posizioni->elemento(0);
    g->posizione2 = marca->posizioni->elemento(1);
    g->parametri->tecnologia = "135";
    g->parametri->tipo = "FW";
    g->parametri->posizione = "PB";
    marca->giunti->aggiungi(g);
    if (!stato.finestra->commessaGUI->setCommessa(std::move(c)))
        throw std::runtime_error("the job window refused the job");

    stato.piano = new PianoCommessaGUI(stato.finestra->commessaGUI);
    stato.piano->posiziona(0, 0, 900, 700);
    stato.piano->marcaGUI->posiziona(0, 0, 700, 650);
    stato.piano->marcaGUI->marcaCorrente = marca;
    stato.piano->marcaGUI->giuntoGUI->giuntoCorrente = g;
    stato.giunto = g;
    stato.piano->marcaGUI->mostra();
    ui::elaboraEventi();
    g->cercaWpsApplicabili();
    if (!g->wpsApplicabili.empty()) throw std::runtime_error("a WPS applies to the joint");
    GiuntoGUI& editor = *stato.piano->marcaGUI->giuntoGUI;
    editor.aggiorna();
    if (editor.grigliaWps == nullptr) throw std::runtime_error("the joint editor shows no form");
    std::printf("  (the joint editor's grid: %d covering WPQRs, catalogue material \"%s\")\n",
                editor.grigliaWps->numeroRighe(), materiale.c_str());
}

}  // namespace

BANCO_REGISTRA(finestreCommesse) {
    banco::Misura albero;
    albero.nome = "jobs: the job list window's tree of the standard archive";
    albero.insieme = banco::insiemeStandard;
    albero.prepara = [](const banco::Ambiente&, const std::string& cartella) { avvia(cartella); };
    albero.dimensione = [](const banco::Ambiente&, const std::string&) {
        return std::to_string(stato.t->listaCommessa->numeroCommesse()) + " jobs in " +
               std::to_string(stato.t->listaCommessa->numeroAnni()) + " years";
    };
    albero.prova = [](const banco::Ambiente&, const std::string&) {
        stato.finestra->listaCommessaGUI->aggiorna();
        ui::elaboraEventi();
    };
    albero.descrizioneRiferimento = "a bare tree of the same nodes";
    albero.riferimento = [](const banco::Ambiente&, const std::string&) { alberoNudo(); };
    albero.millisecondiMassimi = 150;
    banco::aggiungi(albero);

    banco::Misura giunto;
    giunto.nome = "jobs: a joint editor refresh, 500 WPSs and 200 WPQRs, none applicable";
    giunto.insieme = banco::insiemeStandard;
    giunto.prepara = [](const banco::Ambiente&, const std::string& cartella) { preparaGiunto(cartella); };
    giunto.dimensione = [](const banco::Ambiente&, const std::string&) {
        return std::to_string(stato.t->listaWPS->wps.size()) + " WPSs, " +
               std::to_string(stato.t->listaWpqr->wpqr.size()) + " WPQRs";
    };
    giunto.prova = [](const banco::Ambiente&, const std::string&) {
        stato.piano->marcaGUI->giuntoGUI->aggiorna();
    };
    giunto.descrizioneRiferimento = "the joint's own search for WPSs and WPQRs";
    giunto.riferimento = [](const banco::Ambiente&, const std::string&) { stato.giunto->cercaWpsApplicabili(); };
    giunto.millisecondiMassimi = 100;
    banco::aggiungi(giunto);
}
