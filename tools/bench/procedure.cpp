// Welding procedures: loading and saving the WPS list, and the refresh of
// every WPS's qualified welders that an employee save starts, on 1,000 WPSs,
// 100 WPQRs and 300 welders.

#include "tools/bench/procedure.h"

#include "tools/bench/Banco.h"
#include "tools/bench/personale.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/MatApp.h"
#include "materials/Gas.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/ListaWPS.h"
#include "procedures/ListaWpqr.h"
#include "procedures/Passata.h"
#include "procedures/WPQR.h"
#include "procedures/WPS.h"
#include "welding/Qualifica.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace banco {
namespace {

void verifica(bool riuscito, const std::string& cosa) {
    if (!riuscito) throw std::runtime_error(cosa);
}

classTotale* avvia(const std::string& cartella) {
    // Set before the constructor runs, so that the core works in this folder; the last argument
    // replaces a value already there.
    setenv("XDG_DATA_HOME", cartella.c_str(), 1);
    classTotale* t = new classTotale();  // never freed, as in the program
    totale = t;
    verifica(t->inizializza(), "the start-up handed over to the launcher");
    return t;
}

// The catalogue entries of a group, in catalogue order.
std::vector<std::string> materialiDelGruppo(const AnagraficaMatBase& c, const std::string& gruppo) {
    std::vector<std::string> id;
    // The group is compared as a whole text, so 1.1 does not pick up 11.1. An unknown group gives
    // an empty list, which generaProcedure checks for.
    for (int i = 0; i < c.numeroMateriali(); ++i)
        if (c.getRelazioneCodice287(i) == gruppo) id.push_back(c.getId(i));
    return id;
}

// The processes of the three passes and of the two qualifications, in turn.
const char* const coppieProcessi[][2] = {{"135", "111"}, {"135", "141"}, {"111", "135"},
                                         {"141", "111"}, {"136", "135"}};

std::unique_ptr<Passata> passata(int n, const std::string& processo, const std::string& filo,
                                 const std::string& gas) {
    auto p = std::make_unique<Passata>();
    p->nome = std::to_string(n);
    p->tecnologia287 = processo;
    p->tipo = "MA";
    p->id_matApp = filo;
    p->id_gas = processo == "111" ? "" : gas;
    p->tipoCorrente = "DC+";
    p->amperRange = std::to_string(150 + 10 * n) + "-" + std::to_string(190 + 10 * n);
    p->voltRange = "22-26";
    p->speedRange = "250-300";
    // Takes no arguments, so it works from what the pass already holds; it must follow the
    // current, voltage and speed ranges.
    p->aggiornaAppTermico();
    return p;
}

void riempiWpqr(WPQR& q, int i, const std::vector<std::string>& fili, const std::string& gas,
                const std::string& materiale1, const std::string& materiale2) {
    q.setNome("WPQR " + std::to_string(i));
    ParametriSaldatura& p = *q.parametri;
    p.tipo = "BW";
    p.forma1 = p.forma2 = "P";
    // Both ends are equal, since this is one test piece, 10 thick on each side. riempiWps later
    // widens the range to 5-15 for the WPS.
    p.spessore1 = {10.0f, 10.0f};
    p.spessore2 = {10.0f, 10.0f};
    p.posizione = "PA";
    p.dettaglio = "ss nb";
    p.filo = "S";
    q.singolaMultipla = "ml";
    q.id_MB_mediatore_1 = materiale1;
    q.id_MB_mediatore_2 = materiale2;
    q.preriscaldo = "20";
    q.interpass = "250";
    q.portataGas = "18";
    q.diametroUgello = "14";
    q.preparazioni = "V 60";
    const auto& coppia = coppieProcessi[i % 5];
    // The first process of the pair makes two passes and the second makes the last one: i = 0
    // gives 135, 135, 111.
    const std::string processi[] = {coppia[0], coppia[0], coppia[1]};
    // The filler moves on by one with each pass and each WPQR, and starts over at the end of the
    // list, which must not be empty. WPQR 7 with 5 fillers takes positions 2, 3 and 4.
    for (int n = 0; n < 3; ++n)
        q.passate.push_back(passata(n + 1, processi[n], fili[(i + n) % fili.size()], gas));
}

// A WPS made from its WPQR: the same range, passes and technique, two base
// materials of the WPQR's groups on each side, thinner and thicker than the
// test piece, and one more control in every class's plan.
void riempiWps(WPS& w, int i, WPQR& q, const std::vector<std::string>& lato1,
               const std::vector<std::string>& lato2) {
    w.setNome("WPS " + std::to_string(i));
    w.descrizione = "Saldatura di testa, generata";
    w.numRevisione = std::to_string(i % 4);
    // Release dates go back one day for each WPS and start again after 700: WPS 701 is one day
    // old.
    w.dataRilascio = std::time(nullptr) - 86400L * (i % 700);
    // The copy has to come before the thicknesses, or it would overwrite the wider ranges with the
    // test piece's.
    w.parametri.copiaDa(*q.parametri);
    w.parametri.spessore1 = {5.0f, 15.0f};
    w.parametri.spessore2 = {5.0f, 15.0f};
    for (const std::string& id : lato1) w.aggiungiMaterialeBase(1, id);
    for (const std::string& id : lato2) w.aggiungiMaterialeBase(2, id);
    // Each pass is duplicated, because the WPQR goes on owning its own and a change to one WPS
    // must not reach the others.
    for (const auto& p : q.passate) w.passate.push_back(std::make_unique<Passata>(*p));
    w.setWpqr(&q);
    for (int classe = 1; classe <= 4; ++classe) {
        auto rt = std::make_unique<Controllo>();
        rt->tipoControllo = 2;
        rt->percentuale = 5 * classe;
        w.piano(classe)->push_back(std::move(rt));
    }
}

}  // namespace

DimensioniPersonale personaleDi(const DimensioniProcedure& d) {
    DimensioniPersonale p;
    p.dipendenti = d.dipendenti;
    // Two for each employee means that only j = 0 and j = 1 occur in generaPersonale, so every
    // qualification is a welder's. The visits, events and chart keep their default sizes.
    p.qualifiche = 2 * d.dipendenti;
    return p;
}

std::string descrizione(const DimensioniProcedure& d) {
    return "wps=" + std::to_string(d.wps) + " wpqr=" + std::to_string(d.wpqr) +
           " fili=" + std::to_string(d.fili) + " personale: " + personaleDi(d).testo();
}

// Builds the set in order of reference: fillers and gas, then the staff, the WPQRs that use the
// fillers, the WPSs made from the WPQRs, and last the control counts on the saved WPSs. The number
// of WPQRs must be above zero if any WPS is asked for, as it is a divisor.
void generaProcedure(const std::string& cartella, const DimensioniProcedure& d) {
    classTotale* t = avvia(cartella);
    const AnagraficaMatBase& basi = *t->gestoreAnagrafiche->anagraficaMatBase;
    const AnagraficaMatApp& apporti = *t->gestoreAnagrafiche->anagraficaMatApp;

    std::vector<std::string> fili;
    for (int i = 0; i < d.fili && i < static_cast<int>(apporti.id.size()); ++i) {
        MatApp* m = t->listaMatApp->nuovoMatApp();
        m->setNome("Filo " + std::to_string(i));
        m->id_MA_mediatore = apporti.id[static_cast<std::size_t>(i)];
        fili.push_back(m->getId());
    }
    verifica(!fili.empty() && t->listaMatApp->salva(), "fillers not saved");
    Gas* gas = t->listaGas->nuovoGas();
    gas->setNome("Argon 82% CO2 18%");
    verifica(t->listaGas->salva(), "gases not saved");

    // The staff comes first, so that its saves refresh no WPS yet.
    generaPersonale(t, personaleDi(d));

    const std::vector<std::string> gruppo11 = materialiDelGruppo(basi, "1.1");
    const std::vector<std::string> gruppo12 = materialiDelGruppo(basi, "1.2");
    // The first entry of each group goes to the WPQRs and the others rotate among the WPSs; with
    // just one entry, the size minus one below would be a zero divisor.
    verifica(gruppo11.size() >= 2 && gruppo12.size() >= 2, "too few base materials of 1.1 and 1.2");
    for (int i = 0; i < d.wpqr; ++i) {
        WPQR* q = t->listaWpqr->nuovaWpqr();
        riempiWpqr(*q, i, fili, gas->getId(), gruppo11[0], gruppo12[0]);
    }
    verifica(t->listaWpqr->salvaXML(), "WPQRs not saved");

    int citate = 0;
    for (int i = 0; i < d.wps; ++i) {
        WPS* w = t->listaWPS->nuovaWPS();
        WPQR* q = t->listaWpqr->getWpqr(i % d.wpqr);
        // The second material of each side skips entry 0, which is already there as the first. In
        // a group of 4, WPS 0 takes entry 1, WPS 2 entry 3 and WPS 3 entry 1 again.
        riempiWps(*w, i, *q, {gruppo11[0], gruppo11[1 + i % (gruppo11.size() - 1)]},
                  {gruppo12[0], gruppo12[1 + i % (gruppo12.size() - 1)]});
        // The link set by riempiWps is looked at again after this update, and only the WPSs that
        // still have one are counted. One is enough for the set to be accepted.
        w->aggiornaWpqrCompatibili();
        if (w->getWpqr() != nullptr) ++citate;
    }
    verifica(citate > 0, "no WPS is covered by its WPQR");
    verifica(t->listaWPS->salvaXML(), "WPSs not saved");

    for (int i = 0; i < t->listaWPS->getNumeroWPS(); ++i) {
        WPS* w = t->listaWPS->getWPS(i);
        for (int classe = 1; classe <= 4; ++classe) {
            for (const auto& c : *w->piano(classe)) {
                // Joints done range from 0 to 59. WPS 10 in class 2 gives 72 % 60 = 12, and the
                // control added by riempiWps, at 10 %, then has 12 * 10 / 100 = 1 check done,
                // rounded down. Any other control in the plan gets its counts the same way.
                c->giuntiFatti = (i * 7 + classe) % 60;
                c->controlliFatti = c->giuntiFatti * c->percentuale / 100;
            }
        }
    }
    verifica(t->listaWPS->salvaStoricoControlli(), "control history not saved");
    t->gestoreMessaggi->svuota();
}

namespace {

const DimensioniProcedure dimensioni;
// The core object of the latest preparation. The size text, runs and references all go through it,
// so preparaAvvio must have run first.
classTotale* avviato = nullptr;
std::vector<std::string> fileWps;

std::string archivio(const std::string& cartella) { return cartella + "/Ferrolan/dati/Archivio/"; }

void preparaAvvio(const std::string& cartella) {
    avviato = avvia(cartella);
    avviato->gestoreMessaggi->svuota();
}

std::string dimensioneInsieme(const Ambiente&, const std::string&) {
    const ListaWPS& l = *avviato->listaWPS;
    return std::to_string(l.getNumeroWPS()) + " WPS, " +
           std::to_string(avviato->listaWpqr->getNumeroWpqr()) + " WPQR, " +
           std::to_string(avviato->listaDipendenti->getNumero()) + " employees";
}

void analizza(const std::string& file, pugi::xml_document& documento) {
    if (!documento.load_file(file.c_str())) throw std::runtime_error("cannot parse " + file);
}

}  // namespace
}  // namespace banco

BANCO_REGISTRA(procedure) {
    using namespace banco;
    Generatore g;
    g.nome = "procedure";
    g.parametri = descrizione(dimensioni);
    g.genera = [](const Ambiente&, const std::string& cartella) {
        generaProcedure(cartella, dimensioni);
    };
    aggiungi(g);

    Misura carica;
    carica.nome = "procedures: load the WPS list (ListaWPS::caricaXML)";
    carica.insieme = "procedure";
    carica.prepara = [](const Ambiente&, const std::string& cartella) {
        preparaAvvio(cartella);
        fileWps.clear();
        for (const char* f : {"WPS.xml", "WPSEliminate.xml", "storicoControlliWPS.xml"})
            fileWps.push_back(archivio(cartella) + f);
    };
    carica.dimensione = dimensioneInsieme;
    carica.prova = [](const Ambiente&, const std::string&) {
        // Loads again into the core's own list, not into a new one as the employee benchmark does.
        // Emptying the messages is part of the run, so they do not pile up from one to the next.
        avviato->listaWPS->caricaXML();
        avviato->gestoreMessaggi->svuota();
    };
    carica.descrizioneRiferimento = "pugixml parsing the same three files";
    carica.riferimento = [](const Ambiente&, const std::string&) {
        for (const std::string& f : fileWps) {
            pugi::xml_document documento;
            analizza(f, documento);
        }
    };
    carica.millisecondiMassimi = 2000;
    aggiungi(carica);

    Misura saldatori;
    saldatori.nome = "procedures: qualified welders of every live WPS (after an employee save)";
    saldatori.insieme = "procedure";
    saldatori.prepara = [](const Ambiente&, const std::string& cartella) { preparaAvvio(cartella); };
    saldatori.dimensione = dimensioneInsieme;
    saldatori.prova = [](const Ambiente&, const std::string&) {
        avviato->listaWPS->aggiornaSaldatoriQualificati();
    };
    saldatori.descrizioneRiferimento = "the same walk picking the valid welder qualifications";
    saldatori.riferimento = [](const Ambiente&, const std::string&) {
        const std::time_t adesso = std::time(nullptr);
        std::size_t valide = 0;
        const ListaDipendenti& personale = *avviato->listaDipendenti;
        // With 1,000 WPSs and 300 employees this makes 300,000 rounds of the inner loop. The WPS
        // itself plays no part in the choice; it only sets how often the walk is repeated.
        for (int w = 0; w < avviato->listaWPS->getNumeroWPS(); ++w) {
            for (int i = 0; i < static_cast<int>(personale.getNumero()); ++i) {
                std::vector<Qualifica> scelte;
                for (const Qualifica& q : personale.getDipendente(i)->qualifiche)
                    if (q.tipoQualifica == Qualifica::SALDATORE && adesso < q.scadenzaEffettiva())
                        scelte.push_back(q);
                valide += scelte.size();
            }
        }
        // Using the count keeps the walk from being optimised away, and a staff with no valid
        // welder would leave nothing to compare.
        if (valide == 0) throw std::runtime_error("no valid welder qualification");
    };
    saldatori.millisecondiMassimi = 1000;
    aggiungi(saldatori);

    Misura salva;
    salva.nome = "procedures: save the WPS list (ListaWPS::salvaXML)";
    salva.insieme = "procedure";
    salva.prepara = [](const Ambiente&, const std::string& cartella) {
        preparaAvvio(cartella);
        // Two files, not the three of the load: the control history has its own save,
        // salvaStoricoControlli.
        fileWps = {archivio(cartella) + "WPS.xml", archivio(cartella) + "WPSEliminate.xml"};
    };
    salva.dimensione = dimensioneInsieme;
    salva.prova = [](const Ambiente&, const std::string&) {
        if (!avviato->listaWPS->salvaXML()) throw std::runtime_error("the WPS list was not saved");
        avviato->gestoreMessaggi->svuota();
    };
    salva.descrizioneRiferimento = "pugixml parsing and writing the same two files";
    salva.riferimento = [](const Ambiente&, const std::string& cartella) {
        for (const std::string& f : fileWps) {
            pugi::xml_document documento;
            analizza(f, documento);
            const std::string copia = cartella + "/riferimento.xml";
            if (!documento.save_file(copia.c_str(), "\t", pugi::format_default,
                                     pugi::encoding_latin1))
                throw std::runtime_error("cannot write " + copia);
            // Both copies use the same name, so each is removed before the next is written, and no
            // extra file stays in the set.
            fs::remove(copia);
        }
    };
    salva.millisecondiMassimi = 1500;
    aggiungi(salva);
}
