#pragma once
// A core object over a temporary data folder with what the job records use:
// the report folder, the company employees, the WPS and WPQR lists (empty:
// each test adds what it needs), a base-material catalogue (empty likewise),
// the EN ISO 15614-1 rules, and an open job "2014_3" started on 10/03/2014.

#include "support/ConNucleo.h"

#include "core/utilitaDate.h"
#include "core/utilitaFile.h"
#include "files/gestoreCartella.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "jobs/nomiNuovi.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/ListaMatApp.h"
#include "materials/Lotto.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"
#include "procedures/regole15614.h"

#include <memory>
#include <string>
#include <vector>

namespace prova {

class ConCommessa : public ConNucleo {
protected:
    void SetUp() override {
        ConNucleo::SetUp();
        cartellaReport = std::make_unique<gestoreCartella>(&core, "ReportCommesse");
        core.gestoreCartellaReportCommesse = cartellaReport.get();
        anagrafiche = std::make_unique<gestoreAnagrafiche>(&core);
        core.gestoreAnagrafiche = anagrafiche.get();
        core.regole15614 = &regole;
        dipendenti = std::make_unique<ListaDipendenti>(&core, true);
        core.listaDipendenti = dipendenti.get();
        listaWps = std::make_unique<ListaWPS>(&core);
        core.listaWPS = listaWps.get();
        listaWpqr = std::make_unique<ListaWpqr>(&core);
        core.listaWpqr = listaWpqr.get();
        commessa = apriCommessa("2014_3", "10/03/2014");
        messaggi.svuota();
    }
    void TearDown() override {
        commessa.reset();
        ConNucleo::TearDown();
    }

    // A job with that Id and start date ("" for none), its marks not read.
    std::unique_ptr<Commessa> apriCommessa(const std::string& id, const std::string& inizio) {
        auto c = std::make_unique<Commessa>(nullptr);
        c->setId(id);
        c->setDataInizio(stringaInData(inizio));
        return c;
    }
    // The open job's twin, its marks read back from disk.
    std::unique_ptr<Commessa> rileggi() {
        auto c = std::make_unique<Commessa>(nullptr);
        c->setId(commessa->getId());
        c->setDataInizio(commessa->getDataInizio());
        c->marche->caricaXML();
        return c;
    }
    bool salva() {
        avvisi.clear();
        return commessa->marche->salva(avvisi);
    }

    Marca* nuovaMarca(Commessa& c, const std::string& nome = "") {
        Marca* m = new Marca(c.marche.get());
        if (!nome.empty()) m->setNome(nome);
        c.marche->aggiungi(m);
        return m;
    }
    Marca* nuovaMarca(const std::string& nome = "") { return nuovaMarca(*commessa, nome); }
    Posizione* nuovaPosizione(Marca* m, const std::string& nome = "") {
        Posizione* p = new Posizione(m->posizioni.get());
        if (!nome.empty()) p->setNome(nome);
        m->posizioni->aggiungi(p);
        return p;
    }
    Giunto* nuovoGiunto(Marca* m, const std::string& nome = "") {
        Giunto* g = new Giunto(m->giunti.get());
        if (!nome.empty()) g->setNome(nome);
        m->giunti->aggiungi(g);
        return g;
    }
    // A joint that joins two positions and has a WPS with a welder.
    Giunto* giuntoCompleto(Marca* m, Posizione* a, Posizione* b, WPS* w) {
        Giunto* g = nuovoGiunto(m);
        g->posizione1 = a;
        g->posizione2 = b;
        g->setWps(w);
        return g;
    }

    // A live WPS with one pass of the process, appended to the WPS list.
    WPS* nuovaWps(const std::string& id, const std::string& processo = "135") {
        auto w = std::make_unique<WPS>(listaWps.get());
        w->Id = id;
        auto passata = std::make_unique<Passata>();
        passata->tecnologia287 = processo;
        w->passate.push_back(std::move(passata));
        w->saldatoriQualificati = std::make_shared<ListaDipendenti>(&core, false);
        listaWps->wps.push_back(w.get());
        wpsCreate.push_back(std::move(w));
        return listaWps->wps.back();
    }
    // A plan record of the class's plan of the WPS.
    Controllo* contatore(WPS* w, int classe, int tipo) {
        auto k = std::make_unique<Controllo>();
        k->tipoControllo = tipo;
        k->percentuale = 10;
        w->piano(classe)->push_back(std::move(k));
        return w->piano(classe)->back().get();
    }
    Dipendente* nuovoDipendente() { return dipendenti->nuovoDipendente(); }

    // A catalogue base material of that ISO/TR 15608 group and R(eH).
    std::string materiale(const std::string& id, const std::string& gruppo,
                          const std::string& limite) {
        AnagraficaMatBase& catalogo = *anagrafiche->anagraficaMatBase;
        catalogo.id.push_back(id);
        catalogo.relazioneCodice287.push_back(gruppo);
        catalogo.resilienza.push_back(limite);
        catalogo.normaMateriale.push_back("EN 10025");
        catalogo.nomeMateriale.push_back(id);
        catalogo.resRottura.push_back("");
        return id;
    }

    std::string cartellaMarche(const Commessa& c) const {
        return archivio() + "/" + c.getCartellaRelativa() + "/Marche";
    }
    std::string cartellaMarche() const { return cartellaMarche(*commessa); }

    std::unique_ptr<gestoreCartella> cartellaReport;
    std::unique_ptr<gestoreAnagrafiche> anagrafiche;
    regole15614 regole;
    std::unique_ptr<ListaDipendenti> dipendenti;
    std::unique_ptr<ListaWPS> listaWps;
    std::unique_ptr<ListaWpqr> listaWpqr;
    std::vector<std::unique_ptr<WPS>> wpsCreate;
    std::unique_ptr<Commessa> commessa;
    std::vector<std::string> avvisi;
};

// The names of an element's children, in order.
inline std::vector<std::string> nomiFigli(const XMLNode& nodo) {
    std::vector<std::string> nomi;
    for (int i = 0; i < nodo.nChildNode(); ++i) nomi.push_back(nodo.getChildNode(i).getName());
    return nomi;
}

}  // namespace prova
