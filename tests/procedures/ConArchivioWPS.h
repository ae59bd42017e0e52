#pragma once
// A core object over a temporary data folder with what the WPS records and
// lists read: the base-material catalogue (empty, each test adds its
// entries), the fillers in stock, the WPQR catalogue, the EN ISO 15614-1
// rules and the WPS list, each in its place in the core object.

#include "support/ConNucleo.h"

#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/gestoreAnagrafiche.h"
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

class ConArchivioWPS : public ConNucleo {
protected:
    void SetUp() override {
        ConNucleo::SetUp();
        // No catalogue folder: the catalogue starts empty.
        anagrafiche = std::make_unique<gestoreAnagrafiche>(&core);
        core.gestoreAnagrafiche = anagrafiche.get();
        core.regole15614 = &regole;
        fili = std::make_unique<ListaMatApp>(&core);
        core.listaMatApp = fili.get();
        listaWpqr = std::make_unique<ListaWpqr>(&core);
        core.listaWpqr = listaWpqr.get();
        listaWpqr->caricaXML();
        lista = std::make_unique<ListaWPS>(&core);
        core.listaWPS = lista.get();
        core.versioneWPS = "1.1";
        messaggi.svuota();
    }

    std::string cartellaWps(const std::string& relativo) const {
        return zuvidiVA() + "/WPS/" + relativo;
    }

    // A base-material catalogue entry.
    void materialeBase(const std::string& id, const std::string& gruppo,
                       const std::string& norma = "EN 10025", const std::string& nome = "") {
        AnagraficaMatBase& c = *anagrafiche->anagraficaMatBase;
        c.id.push_back(id);
        c.relazioneCodice287.push_back(gruppo);
        c.normaMateriale.push_back(norma);
        c.nomeMateriale.push_back(nome.empty() ? id : nome);
        c.resRottura.push_back("");
        c.resilienza.push_back("275");
    }

    // A filler catalogue entry of that filler type and filler-metal group.
    void voceFilo(const std::string& id, const std::string& tipo, const std::string& gruppo) {
        AnagraficaMatApp& c = *anagrafiche->anagraficaMatApp;
        c.id.push_back(id);
        c.relazioneCodice287.push_back(tipo);
        c.gruppoFM.push_back(gruppo);
        c.nomeFilo.push_back(id);
    }

    // A filler in stock that points at a catalogue entry.
    MatApp* filo(const std::string& id, const std::string& voceCatalogo) {
        MatApp* m = new MatApp(fili.get());
        m->Id = id;
        m->id_MA_mediatore = voceCatalogo;
        fili->materiali.push_back(m);
        return m;
    }

    static std::unique_ptr<Passata> passata(const std::string& nome, const std::string& processo,
                                            const std::string& corrente = "200") {
        auto p = std::make_unique<Passata>();
        p->nome = nome;
        p->tecnologia287 = processo;
        p->tipo = "MA";
        p->tipoCorrente = "DC+";
        p->amperRange = corrente;
        p->voltRange = "25";
        p->speedRange = "300";
        p->aggiornaAppTermico();
        return p;
    }

    // A live WPQR of the catalogue that covers the WPS: the same range,
    // passes, technique and first material of each side.
    WPQR* wpqrCheCopre(const WPS& w, const std::string& nome = "Q") {
        WPQR* q = listaWpqr->nuovaWpqr();
        q->setNome(nome);
        q->parametri->copiaDa(w.parametri);
        for (const auto& p : w.passate) q->passate.push_back(std::make_shared<Passata>(*p));
        if (!w.id_MB_mediatore_1.empty()) q->id_MB_mediatore_1 = w.id_MB_mediatore_1.front();
        if (!w.id_MB_mediatore_2.empty()) q->id_MB_mediatore_2 = w.id_MB_mediatore_2.front();
        q->singolaMultipla = w.singolaMultipla;
        q->preriscaldo = w.preriscaldo;
        q->interpass = w.interpass;
        q->portataGas = w.portataGas;
        return q;
    }

    static std::vector<std::string> nomiFigli(const XMLNode& elemento) {
        std::vector<std::string> nomi;
        for (int i = 0; i < elemento.nChildNode(); ++i)
            nomi.push_back(elemento.getChildNode(i).getName());
        return nomi;
    }

    static std::vector<std::string> nomiWps(const std::vector<WPS*>& elenco) {
        std::vector<std::string> nomi;
        for (const WPS* w : elenco) nomi.push_back(w->getNome());
        return nomi;
    }

    regole15614 regole;
    std::unique_ptr<gestoreAnagrafiche> anagrafiche;
    std::unique_ptr<ListaMatApp> fili;
    std::unique_ptr<ListaWpqr> listaWpqr;
    std::unique_ptr<ListaWPS> lista;
};

}  // namespace prova
