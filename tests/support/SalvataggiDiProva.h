#pragma once
// The saves the tests of operations cut short run, one of every register
// and of the jobs: the records before, the change and its save, and the
// records as the program reads them back. A kill at every step runs them
// (tests/affidabilita/SalvataggiInterrottiTest.cpp), and so does a power
// cut at every flush (tests/affidabilita/InterruzioniDiCorrenteTest.cpp).

#include "support/CommessaDiProva.h"
#include "support/WPSConPassata.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "instruments/ListaStrumenti.h"
#include "instruments/Strumento.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"
#include "materials/Gas.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "platform/os/RimozioneDifferita.h"
#include "procedures/ListaWPS.h"
#include "procedures/Passata.h"
#include "procedures/WPS.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace prova {

// Called by a save right before the call that writes: from there on the
// file layer's steps are counted (or its flushes), and the chosen one cuts
// the process short.
using Arma = std::function<void()>;

// One save: the records as they are before it (written by a clean run),
// the change and the save, and the records as the program reads them.
struct Caso {
    const char* nome;
    std::function<bool(classTotale&)> prepara;
    std::function<bool(classTotale&, const Arma&)> salva;
    std::function<std::string(classTotale&)> vista;
    // A save of one file is one rename: a kill leaves it before or after,
    // with nothing put back and nothing to tell.
    bool unFile = false;
    // What the start's message calls the record of a save it did not keep
    // (a line of its list): one of these.
    std::vector<std::string> nominati;
    // A job's save through its window: the Id its backup is kept under.
    // Each kill point is then taken by the stage the save had reached, and
    // the start after it says what the stage's row of fasiSalvataggio says.
    const char* commessa = nullptr;
};


// ---------------------------------------------------------------- records

inline Dipendente* assumi(classTotale& t, const std::string& cognome, const std::string& nome) {
    Dipendente* d = t.listaDipendenti->nuovoDipendente();
    d->setCognome(cognome);
    d->setNome(nome);
    return d;
}

inline Dipendente* dipendente(classTotale& t, const std::string& cognome) {
    for (Dipendente* d : t.listaDipendenti->dipendenti)
        if (d->getCognome() == cognome) return d;
    return nullptr;
}

inline std::string vistaDipendenti(classTotale& t) {
    std::ostringstream v;
    for (const Dipendente* d : t.listaDipendenti->dipendenti) {
        v << "dipendente " << d->getId() << " " << d->getNomeVisualizzato() << ":";
        for (const Qualifica& q : d->qualifiche) v << " [" << q.codice(true) << " " << q.idEvento << "]";
        v << "\n";
    }
    for (const Dipendente* d : t.listaDipendenti->eliminati)
        v << "eliminato " << d->getId() << " " << d->getNomeVisualizzato() << "\n";
    return v.str();
}

inline std::string vistaFornitori(classTotale& t) {
    std::ostringstream v;
    ListaFornitori& l = *t.listaFornitori;
    for (int i = 0; i < l.getNumeroFornitori(); ++i) {
        auto f = l.caricaFornitore(i);
        v << "fornitore " << l.getIdFornitore(i) << " " << l.getNomeFornitore(i) << " "
          << (f ? f->getDescrizione() : "<illeggibile>") << "\n";
    }
    for (int i = 0; i < l.getNumeroEliminati(); ++i)
        v << "eliminato " << l.getIdEliminato(i) << " " << l.getNomeEliminato(i) << "\n";
    return v.str();
}

inline std::string vistaCommesse(classTotale& t) {
    std::ostringstream v;
    ListaCommessa& l = *t.listaCommessa;
    for (int a = 0; a < l.numeroAnni(); ++a)
        for (int i = 0; i < l.numeroId(a); ++i) {
            auto c = l.caricaCommessa(a, i);
            v << "commessa " << l.getIdCommessa(a, i) << " " << l.getNomeCommessa(a, i);
            if (!c) {
                v << " <illeggibile>\n";
                continue;
            }
            v << " " << c->getNome() << ":";
            for (unsigned m = 0; m < c->marche->dimensione(); ++m)
                v << " " << c->marche->elemento(static_cast<int>(m))->getNome();
            v << "\n";
        }
    // The non-conformities that name a job follow it to its new Id.
    ListaNC& nc = *t.listaNC;
    for (int a = 0; a < nc.getNumeroAnni(); ++a)
        for (int i = 0; i < nc.contaNC(a); ++i) {
            auto letta = nc.caricaNC(a, i);
            v << "nc " << nc.getId(a, i) << " commessa " << (letta ? letta->getIdCommessa() : "<illeggibile>")
              << "\n";
        }
    return v.str();
}

inline const std::vector<Caso>& casi() {
    static const std::vector<Caso> elenco = {
        {"impostazioni",
         [](classTotale& t) {
             t.setImpostazione("Intestazione1", "Officina Prima");
             t.setImpostazione("versioniCommesse", "3");
             return t.salvaImpostazioni();
         },
         [](classTotale& t, const Arma& arma) {
             t.setImpostazione("Intestazione1", "Officina Dopo");
             t.setImpostazione("versioniCommesse", "5");
             arma();
             return t.salvaImpostazioni();
         },
         [](classTotale& t) {
             return t.getImpostazione("Intestazione1").valore + " " +
                    t.getImpostazione("versioniCommesse").valore;
         },
         true, {"impostazioni (con il logo e la firma)"}},

        {"gas",
         [](classTotale& t) {
             for (const char* nome : {"Argon", "Argon 18% CO2", "Elio"}) {
                 Gas* g = t.listaGas->nuovoGas();
                 if (!g) return false;
                 g->setNome(nome);
             }
             return t.listaGas->salva();
         },
         [](classTotale& t, const Arma& arma) {
             t.listaGas->getGas(0)->setNome("Argon 4.8");
             t.listaGas->rimuoviIndice(2);
             Gas* g = t.listaGas->nuovoGas();
             if (!g) return false;
             g->setNome("Azoto");
             arma();
             return t.listaGas->salva();
         },
         [](classTotale& t) {
             std::ostringstream v;
             for (int i = 0; i < t.listaGas->getNumero(); ++i)
                 v << "gas " << t.listaGas->getGas(i)->getId() << " " << t.listaGas->getGas(i)->getNome() << "\n";
             v << t.listaGas->getNumeroEliminati() << " eliminati\n";
             return v.str();
         },
         false, {"registro dei gas"}},

        {"magazzino",
         [](classTotale& t) {
             ListaMatApp& l = *t.listaMatApp;
             for (const char* nome : {"Filo G3Si1", "Filo G4Si1", "Bacchetta W2"}) {
                 MatApp* m = l.nuovoMatApp();
                 if (!m) return false;
                 m->setNome(nome);
                 m->setFabbricante("Acme");
             }
             return l.salva();
         },
         [](classTotale& t, const Arma& arma) {
             ListaMatApp& l = *t.listaMatApp;
             l.getMatApp(0)->setNome("Filo G3Si1 1,2");
             l.rimuoviIndice(1);
             MatApp* m = l.nuovoMatApp();
             if (!m) return false;
             m->setNome("Elettrodo E 42");
             arma();
             return l.salva();
         },
         [](classTotale& t) {
             std::ostringstream v;
             for (const MatApp* m : t.listaMatApp->materiali)
                 v << "materiale " << m->getId() << " " << m->getNome() << "\n";
             for (const MatApp* m : t.listaMatApp->materialiEliminati)
                 v << "eliminato " << m->getId() << " " << m->getNome() << "\n";
             return v.str();
         },
         false, {"magazzino dei materiali d'apporto e dei loro lotti"}},

        {"WPS",
         [](classTotale& t) {
             for (const char* nome : {"WPS 135 FW", "WPS 135 BW", "WPS 141 BW"})
                 if (!prova::nuovaWPSConPassata(&t, nome)) return false;
             return t.listaWPS->salvaXML();
         },
         [](classTotale& t, const Arma& arma) {
             t.listaWPS->getWPS(0)->setNome("WPS 135 FW rev 1");
             t.listaWPS->eliminaWPS(1);
             if (!prova::nuovaWPSConPassata(&t, "WPS 111 FW")) return false;
             arma();
             return t.listaWPS->salvaXML();
         },
         [](classTotale& t) {
             std::ostringstream v;
             for (int i = 0; i < t.listaWPS->getNumeroWPS(); ++i)
                 v << "wps " << t.listaWPS->getWPS(i)->getId() << " " << t.listaWPS->getWPS(i)->getNome()
                   << "\n";
             for (int i = 0; i < t.listaWPS->getNumeroWPSEliminate(); ++i)
                 v << "eliminata " << t.listaWPS->getWPSEliminata(i)->getId() << " "
                   << t.listaWPS->getWPSEliminata(i)->getNome() << "\n";
             return v.str();
         },
         false, {"elenco delle WPS"}},

        {"dipendenti",
         [](classTotale& t) {
             assumi(t, "Rossi", "Mario");
             assumi(t, "Verdi", "Ada");
             assumi(t, "Neri", "Ugo");
             return t.listaDipendenti->salva();
         },
         [](classTotale& t, const Arma& arma) {
             dipendente(t, "Rossi")->setNome("Mario Luigi");
             t.listaDipendenti->rimuovi(1);
             assumi(t, "Bianchi", "Eva");
             arma();
             return t.listaDipendenti->salva();
         },
         vistaDipendenti, false, {"elenco dei dipendenti e delle loro qualifiche"}},

        // The event and the employees it qualifies are written by one save.
        {"evento formativo",
         [](classTotale& t) {
             assumi(t, "Rossi", "Mario");
             assumi(t, "Verdi", "Ada");
             if (!t.listaDipendenti->salva()) return false;
             auto e = t.listaEventiFormativi->nuovoEvento();
             e->setNome("Corso coordinatori");
             e->setTipo(EventoFormativo::FORMATIVO);
             e->setDataRilascio(stringaInData("10/4/2024"));
             return e->aggiungiQualifica("Rossi Mario", "Q COOR", "1/1/2029") && e->salva();
         },
         [](classTotale& t, const Arma& arma) {
             auto e = t.listaEventiFormativi->caricaEvento(0, 0);
             if (!e) return false;
             e->setNome("Corso coordinatori e ispettori");
             if (!e->aggiungiQualifica("Verdi Ada", "Q AUDIT", "1/1/2030")) return false;
             arma();
             return e->salva();
         },
         [](classTotale& t) {
             std::ostringstream v;
             ListaEventiFormativi& l = *t.listaEventiFormativi;
             for (int a = 0; a < l.getNumeroAnni(); ++a)
                 for (int i = 0; i < l.getNumeroEventi(a); ++i) {
                     auto e = l.caricaEvento(a, i);
                     v << "evento " << l.getIdEvento(a, i) << " " << l.getNomeEvento(a, i) << " "
                       << (e ? e->getNome() : "<illeggibile>") << "\n";
                 }
             return v.str() + vistaDipendenti(t);
         },
         false, {"eventi formativi del 2024"}},

        {"fornitori",
         [](classTotale& t) {
             for (const char* nome : {"Bulloneria Srl", "Acciai Spa"}) {
                 auto f = t.listaFornitori->nuovoFornitore();
                 if (!f) return false;
                 f->setNome(nome);
                 f->setDescrizione("bulloni");
                 if (!f->salva()) return false;
             }
             return true;
         },
         [](classTotale& t, const Arma& arma) {
             auto f = t.listaFornitori->caricaFornitore(1);
             if (!f) return false;
             f->setNome("Acciai Nord Spa");
             f->setDescrizione("profilati");
             arma();
             return f->salva();
         },
         vistaFornitori, false, {"registro dei fornitori"}},

        // A deleted supplier leaves the live file for the deleted one.
        {"eliminazione fornitore",
         [](classTotale& t) {
             for (const char* nome : {"Bulloneria Srl", "Acciai Spa", "Vernici Snc"}) {
                 auto f = t.listaFornitori->nuovoFornitore();
                 if (!f) return false;
                 f->setNome(nome);
                 if (!f->salva()) return false;
             }
             return true;
         },
         [](classTotale& t, const Arma& arma) {
             arma();
             return t.listaFornitori->eliminaFornitore(1);
         },
         vistaFornitori, false, {"registro dei fornitori"}},

        {"strumenti",
         [](classTotale& t) {
             for (const char* nome : {"Calibro 150", "Pinza amperometrica"}) {
                 auto s = t.listaStrumenti->nuovoStrumento();
                 if (!s) return false;
                 s->setNome(nome);
                 if (!s->salva()) return false;
             }
             return true;
         },
         [](classTotale& t, const Arma& arma) {
             auto s = t.listaStrumenti->caricaStrumento(0);
             if (!s) return false;
             s->setNome("Calibro 150 digitale");
             arma();
             return s->salva();
         },
         [](classTotale& t) {
             std::ostringstream v;
             ListaStrumenti& l = *t.listaStrumenti;
             for (int i = 0; i < l.getNumeroStrumenti(); ++i) {
                 auto s = l.caricaStrumento(i);
                 v << "strumento " << l.getIdStrumento(i) << " " << l.getNomeStrumento(i) << " "
                   << (s ? s->getNome() : "<illeggibile>") << "\n";
             }
             return v.str();
         },
         false, {"registro degli strumenti"}},

        // The record moves to another year: a new Id, its element and every
        // relation (job, supplier, employees) written under it, and the old
        // ones removed.
        {"non conformita",
         [](classTotale& t) {
             assumi(t, "Rossi", "Mario");
             assumi(t, "Verdi", "Ada");
             if (!t.listaDipendenti->salva()) return false;
             auto f = t.listaFornitori->nuovoFornitore();
             if (!f) return false;
             f->setNome("Bulloneria Srl");
             if (!f->salva()) return false;
             auto nc = t.listaNC->nuovaNC();
             nc->setDataApertura(stringaInData("10/3/2024"));
             nc->setTipo(4);
             nc->setIdFornitore(f->getId());
             nc->setDescrizione("Bulloni senza certificato");
             nc->dipendenti->aggiungi(dipendente(t, "Rossi"));
             return nc->salva();
         },
         [](classTotale& t, const Arma& arma) {
             auto nc = t.listaNC->caricaNC(0, 0);
             if (!nc) return false;
             nc->setDataApertura(stringaInData("10/3/2025"));
             nc->setDescrizione("Bulloni senza certificato 3.1");
             nc->dipendenti->aggiungi(dipendente(t, "Verdi"));
             arma();
             return nc->salva();
         },
         [](classTotale& t) {
             std::ostringstream v;
             ListaNC& l = *t.listaNC;
             for (int a = 0; a < l.getNumeroAnni(); ++a)
                 for (int i = 0; i < l.contaNC(a); ++i) {
                     auto nc = l.caricaNC(a, i);
                     v << "nc " << l.getId(a, i) << " " << l.getNumero(a, i);
                     if (!nc) {
                         v << " <illeggibile>\n";
                         continue;
                     }
                     v << " " << nc->getDescrizione() << " fornitore " << nc->getIdFornitore() << " dipendenti";
                     for (const Dipendente* d : nc->dipendenti->dipendenti) v << " " << (d ? d->getId() : "?");
                     v << "\n";
                 }
             return v.str();
         },
         false, {"non conformit\xE0 del 2024", "non conformit\xE0 del 2025"}},

        // A job saved twice (so that it has an older version), changed and
        // moved to the next year by its start date.
        {"commessa",
         [](classTotale& t) {
             t.setImpostazione("versioniCommesse", "2");
             if (!t.salvaImpostazioni()) return false;
             auto c = prova::nuovaCommessa(t, "Capannone", {"Pilastro", "Trave", "Controvento"});
             auto nessunaDomanda = [](const std::string&) { return true; };
             if (c->salvaConVersioni(nessunaDomanda) != EsitoSalvataggio::salvata) return false;
             c->setNome("Capannone A");
             c->salvata = false;
             if (c->salvaConVersioni(nessunaDomanda) != EsitoSalvataggio::salvata) return false;
             auto nc = t.listaNC->nuovaNC();
             nc->setDataApertura(stringaInData("20/3/2014"));
             nc->setIdCommessa(c->getId());
             nc->setDescrizione("Saldatura fuori tolleranza");
             return nc->salva();
         },
         [](classTotale& t, const Arma& arma) {
             auto c = t.listaCommessa->caricaCommessa(0, 0);
             if (!c) return false;
             c->setNome("Capannone B");
             c->marche->rimuoviIndice(0);
             prova::aggiungiMarche(*c, {"Arcareccio", "Tirante"});
             c->setDataInizio(stringaInData("10/01/2015"));
             c->salvata = false;
             arma();
             return c->salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata;
         },
         vistaCommesse, false, {"commessa 2014_1 \"Capannone A\""}, "2014_1"},

        // The first save of a new job, the first of its year: the year's
        // folder comes with it. Named by its receipt, or by its number alone
        // while the receipt was not written yet.
        {"prima commessa", [](classTotale&) { return true; },
         [](classTotale& t, const Arma& arma) {
             auto c = prova::nuovaCommessa(t, "Capannone", {"Pilastro", "Trave"});
             arma();
             return c->salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata;
         },
         vistaCommesse, false, {"commessa 2014_1 \"Capannone\"", "commessa 2014_1"}, "2014_1"},

        // A job of five marks deleted: it goes whole or stays whole, never
        // with some of its marks gone or read as new ones. Its folder's
        // removal, off the deletion's path, is waited for.
        {"eliminazione commessa",
         [](classTotale& t) {
             auto c = prova::nuovaCommessa(t, "Capannone", {"Pilastro", "Trave", "Controvento", "Arcareccio", "Tirante"});
             return c->salvaConVersioni([](const std::string&) { return true; }) == EsitoSalvataggio::salvata;
         },
         [](classTotale& t, const Arma& arma) {
             arma();
             const bool eliminata = t.listaCommessa->eliminaCommessa(0, 0);
             os::attendiRimozioni();
             return eliminata;
         },
         [](classTotale& t) {
             os::attendiRimozioni();
             return vistaCommesse(t);
         },
         false, {"commessa 2014_1 \"Capannone\""}},
    };
    return elenco;
}

}  // namespace prova
