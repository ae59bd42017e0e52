// Marks, positions and joints: loading and saving the large job's marks
// against pugixml parsing the same files and a plain copy of the same folder,
// and the WPS search of one joint over the 1,000 WPSs.

#include "tools/bench/marche.h"

#include "tools/bench/Banco.h"

#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"
#include "jobs/Commessa.h"
#include "jobs/Giunto.h"
#include "jobs/ListaGiunti.h"
#include "jobs/ListaMarche.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Marca.h"
#include "jobs/Posizione.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/gestoreAnagrafiche.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/Controllo.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"
#include "welding/ParametriSaldatura.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace banco {
namespace {

// The same seed gives the same job everywhere.
class Casuale {
public:
    // The arithmetic is 64-bit unsigned, so it wraps without undefined behaviour. The added 7
    // keeps seed 0 from starting at state 0.
    explicit Casuale(unsigned seme) : stato(seme * 2654435761ULL + 7) {}
    // Returns a whole number from `minimo` to `massimo`, both included: tra(6, 14) takes a
    // remainder of 9 (0 to 8) and adds 6. `massimo` must not be below `minimo`, or the divisor can
    // become zero. Each call advances the shared state, so one more draw anywhere changes every
    // value drawn after it.
    int tra(int minimo, int massimo) {
        // One step of a linear congruential generator modulo 2^64. Its low bits repeat with short
        // periods, so the result is taken from the top 31 bits by the shift of 33.
        stato = stato * 6364136223846793005ULL + 1442695040888963407ULL;
        return minimo +
               static_cast<int>((stato >> 33) % static_cast<unsigned long long>(massimo - minimo + 1));
    }

private:
    unsigned long long stato;
};

// The callers index these two arrays with m % 5 and i % 6, so a name added or removed here needs
// the same change there.
const char* const nomiMarca[] = {"Trave", "Colonna", "Controvento", "Arcareccio", "Piastra"};
const char* const nomiPosizione[] = {"Anima", "Ala", "Piatto", "Costola", "Flangia", "Tubo"};

// Builds a day/month/year text such as "14/05/2014". Days start at 10 and months stay below 10, so
// the fixed "/0" always gives two digits to each; days stop at 28, which every month has. The
// earliest result, 10/03/2014, is the start date of the benchmark's job, so nothing is dated
// before it.
std::string data2014(Casuale& c) {
    return std::to_string(c.tra(10, 28)) + "/0" + std::to_string(c.tra(3, 9)) + "/2014";
}

// The base materials of the procedure set's two groups: every WPS joins a
// plate of group 1.1 to one of group 1.2, 5 to 15 mm.
struct Materiali {
    std::vector<std::string> gruppo11;
    std::vector<std::string> gruppo12;
};

// Positions alternate between the two groups, so that the two positions of
// each joint fit its WPS.
void riempiPosizione(Posizione& p, int k, const Materiali& materiali, Casuale& c) {
    // `k` is the position's number within its mark and decides everything here except the
    // thickness, which is drawn from `c`.
    p.setDdt("DDT " + std::to_string(1000 + k));
    p.setIdFornitore(std::to_string(k % 7));
    // The remainder matches the twelve certificate names that generaMarche puts in the job; the
    // two numbers must change together.
    p.setIndiceCertColata(k % 12);
    p.setResistenzaImpatto("27J a -20");
    const std::vector<std::string>& gruppo = k % 2 == 0 ? materiali.gruppo11 : materiali.gruppo12;
    // Even and odd `k` each walk their own group: k = 0 takes the first of 1.1, k = 1 the first of
    // 1.2, k = 2 the second of 1.1, starting again at the end of the group. An empty group would
    // divide by zero, which generaMarche rules out before it calls this.
    p.id_MB_mediatore = gruppo[static_cast<std::size_t>(k / 2) % gruppo.size()];
    ParametriSaldatura& r = *p.parametri;
    r.forma1 = "P";
    r.tipoMateriale1 = k % 2 == 0 ? "1.1" : "1.2";
    // 6 to 14 mm stays inside the 5 to 15 mm of the WPSs.
    const float spessore = static_cast<float>(c.tra(6, 14));
    r.spessore1 = {spessore, spessore};
}

// `k` is the running number of the joint over the whole job, not within its mark. Its remainders
// choose the WPS, place, requirements, lot, welder and controls, so two runs with the same sizes
// agree on them.
void riempiGiunto(Giunto& g, Posizione* a, Posizione* b, classTotale* t, int k, Casuale& c) {
    g.posizione1 = a;
    g.posizione2 = b;
    // Joints take the WPSs in turn. The list must not be empty, as generaMarche checks first.
    WPS* w = t->listaWPS->getWPS(k % t->listaWPS->getNumeroWPS());
    g.setWps(w);
    g.setLuogoSaldatura(k % 3 == 0 ? "Cantiere" : "Officina");
    g.setRichieste(k % 4 == 0 ? "Piena penetrazione" : "");
    g.setCodiceLotto("L" + std::to_string(k % 40));
    // Odd joints stop here and stay without date, welder or controls. The search benchmark needs
    // one of these.
    if (k % 2 == 1) return;
    // Welded, by a welder qualified for its WPS when there is one.
    g.setData(stringaInData(data2014(c)));
    // A WPS with no qualified welders falls back on the whole staff, which must then hold at least
    // one employee.
    const ListaDipendenti& saldatori = *w->saldatoriQualificati;
    g.setAddetto(saldatori.getNumero() > 0
                     ? saldatori.getDipendente(k % static_cast<int>(saldatori.getNumero()))
                     : t->listaDipendenti->getDipendente(k % static_cast<int>(t->listaDipendenti->getNumero())));
    g.aggiornaContatoriSaldatura();
    auto vt = std::make_unique<Controllo>();
    vt->tipoControllo = 0;
    // Spreads the visual controls over the first 17 employees.
    vt->controllore = t->listaDipendenti->getDipendente(k % 17);
    vt->dataControllo = g.getData();
    vt->esito = "Conforme";
    g.controlli.push_back(std::move(vt));
    // One joint in ten, which is one in five of the welded ones, since only even `k` get this far.
    if (k % 10 == 0) {
        auto rt = std::make_unique<Controllo>();
        rt->tipoControllo = 2;
        rt->dataControllo = g.getData();
        rt->esito = "Conforme";
        rt->indiceVerbale = k % 5;
        g.controlli.push_back(std::move(rt));
    }
    // The counters are brought up to date only after the controls are in the list, once for each
    // of the two types added above.
    g.aggiornaContatoriControllo(0);
    g.aggiornaContatoriControllo(2);
}

}  // namespace

// This text goes into the generator's parameters, so it names every field of the struct. A new
// field has to be added here too, or two different jobs would be described alike.
std::string DimensioniMarche::testo() const {
    return "marche=" + std::to_string(marche) + " posizioni=" + std::to_string(posizioni) +
           " giunti=" + std::to_string(giunti) + " senzaNome=" + std::to_string(giuntiSenzaNome) +
           " seme=" + std::to_string(seme);
}

// Sorts the catalogue's materials into the two groups, builds the evenly filled marks, then the
// one mark of unnamed joints, and saves once at the end. `t` must already be started, with its
// WPSs and staff loaded.
void generaMarche(classTotale* t, Commessa& commessa, const DimensioniMarche& d) {
    Casuale c(d.seme);
    Materiali materiali;
    const AnagraficaMatBase& catalogo = *t->gestoreAnagrafiche->anagraficaMatBase;
    for (int i = 0; i < catalogo.numeroMateriali(); ++i) {
        if (catalogo.getRelazioneCodice287(i) == "1.1") materiali.gruppo11.push_back(catalogo.getId(i));
        if (catalogo.getRelazioneCodice287(i) == "1.2") materiali.gruppo12.push_back(catalogo.getId(i));
    }
    // The functions that fill positions and joints take remainders by these three sizes, so an
    // empty one must stop the work here.
    if (materiali.gruppo11.empty() || materiali.gruppo12.empty() || t->listaWPS->getNumeroWPS() == 0)
        throw std::runtime_error("the procedure set has no WPS or no base materials of 1.1 and 1.2");
    commessa.certificatiColata.clear();
    for (int i = 0; i < 12; ++i) commessa.certificatiColata.push_back("colata " + std::to_string(i) + ".pdf");

    ListaMarche& marche = *commessa.marche;
    // Runs on across the marks, so the second mark continues the cycle of WPSs and welders where
    // the first left off.
    int giunto = 0;
    for (int m = 0; m < d.marche; ++m) {
        Marca* marca = new Marca(&marche);
        marche.aggiungi(marca);
        marca->setNome(std::string(nomiMarca[m % 5]) + " " + std::to_string(m + 1));
        marca->setGrado(m % 4);
        marca->trattamenti.push_back({m % 5, stringaInData(data2014(c)), "Conforme", -1, ""});
        // The difference of two running totals, so the shares add up exactly to the total even
        // when it does not divide evenly: 10 positions over 3 marks give 3, 3 and 4. The product
        // must fit an int; the default sizes reach 450,000 here and 900,000 for the joints.
        const int quantePosizioni = (d.posizioni * (m + 1)) / d.marche - (d.posizioni * m) / d.marche;
        for (int i = 0; i < quantePosizioni; ++i) {
            Posizione* p = new Posizione(marca->posizioni.get());
            marca->posizioni->aggiungi(p);
            p->setNome(std::string(nomiPosizione[i % 6]) + " " + std::to_string(i + 1));
            riempiPosizione(*p, i, materiali, c);
        }
        const int n = marca->posizioni->dimensione();
        const int quantiGiunti = (d.giunti * (m + 1)) / d.marche - (d.giunti * m) / d.marche;
        // A joint needs two different positions, so a mark with fewer than two gets none and the
        // running number does not advance for it.
        for (int i = 0; i < quantiGiunti && n > 1; ++i, ++giunto) {
            Giunto* g = new Giunto(marca->giunti.get());
            marca->giunti->aggiungi(g);
            g->setNome("GS " + std::to_string(i + 1));
            // Each joint takes neighbouring positions and wraps at the end: with 5 positions,
            // joint 0 joins 0 and 1, and joint 4 joins 4 and 0.
            riempiGiunto(*g, marca->posizioni->elemento(i % n), marca->posizioni->elemento((i + 1) % n),
                         t, giunto, c);
        }
    }
    // This mark must stay the last one added, because the search benchmark looks for its joint in
    // the last mark of the list.
    if (d.giuntiSenzaNome > 0) {
        Marca* marca = new Marca(&marche);
        marche.aggiungi(marca);
        marca->setNome("Reticolare");
        Posizione* a = new Posizione(marca->posizioni.get());
        Posizione* b = new Posizione(marca->posizioni.get());
        marca->posizioni->aggiungi(a);
        marca->posizioni->aggiungi(b);
        // Numbers 0 and 1 give one position of group 1.1 and one of 1.2, shared by all the joints
        // of this mark.
        riempiPosizione(*a, 0, materiali, c);
        riempiPosizione(*b, 1, materiali, c);
        for (int i = 0; i < d.giuntiSenzaNome; ++i, ++giunto) {
            Giunto* g = new Giunto(marca->giunti.get());
            marca->giunti->aggiungi(g);
            riempiGiunto(*g, a, b, t, giunto, c);
            g->setNome("");
        }
    }
    std::vector<std::string> avvisi;
    // The warnings are dropped; only a false result counts as a failure.
    if (!marche.salva(avvisi)) throw std::runtime_error("the marks were not saved");
}

namespace {

const DimensioniProcedure procedure;
const DimensioniMarche dimensioni;
// The year in this Id is also written out in cartellaMarche and must agree with it.
const char* const idCommessa = "2014_1";
const char* const inizioCommessa = "10/03/2014";

classTotale* avviato = nullptr;
std::unique_ptr<Commessa> aperta;
std::vector<std::string> fileMarche;
std::uintmax_t byteMarche = 0;
// Belongs to the job held in `aperta`, so it has to be looked up again whenever apri opens the job
// anew.
Giunto* giuntoProva = nullptr;

// The Id and start date are set before any load or save, because the job's year and Id name the
// folder its marks live in.
std::unique_ptr<Commessa> nuovaCommessa() {
    auto c = std::make_unique<Commessa>(nullptr);
    c->setId(idCommessa);
    c->setDataInizio(stringaInData(inizioCommessa));
    return c;
}

std::string cartellaMarche(const std::string& insieme) {
    return insieme + "/Ferrolan/dati/Archivio/2014/" + idCommessa + "/Marche";
}

// Starts the program on the set and opens the large job.
void apri(const std::string& insieme) {
    // Set before the core object is created, so that the start-up finds its data in this set.
    setenv("XDG_DATA_HOME", insieme.c_str(), 1);
    avviato = new classTotale();  // never freed, as in the program
    totale = avviato;
    if (!avviato->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    aperta = nuovaCommessa();
    aperta->marche->caricaXML();
    avviato->gestoreMessaggi->svuota();
    // Each of the three benchmarks calls apri, so the list and the byte count start afresh or the
    // files would be counted again.
    fileMarche.clear();
    byteMarche = 0;
    for (const auto& voce : fs::recursive_directory_iterator(cartellaMarche(insieme))) {
        if (!voce.is_regular_file() || voce.path().extension() != ".xml") continue;
        fileMarche.push_back(voce.path().string());
        byteMarche += voce.file_size();
    }
}

std::string dimensioneCommessa(const Ambiente&, const std::string&) {
    std::size_t posizioni = 0, giunti = 0;
    for (unsigned i = 0; i < aperta->marche->dimensione(); ++i) {
        const Marca* m = aperta->marche->elemento(static_cast<int>(i));
        posizioni += static_cast<std::size_t>(m->posizioni->dimensione());
        giunti += m->giunti->dimensione();
    }
    // The byte count is the one taken by apri, rounded down to whole KB.
    return std::to_string(aperta->marche->dimensione()) + " marks, " + std::to_string(posizioni) +
           " positions, " + std::to_string(giunti) + " joints, " +
           std::to_string(fileMarche.size()) + " files, " + std::to_string(byteMarche / 1024) + " KB";
}

// A file that does not parse throws, so that the baseline cannot look fast by skipping work.
void analizzaTutti() {
    for (const std::string& f : fileMarche) {
        pugi::xml_document documento;
        if (!documento.load_file(f.c_str())) throw std::runtime_error("cannot parse " + f);
    }
}

}  // namespace
}  // namespace banco

BANCO_REGISTRA(marche) {
    using namespace banco;
    Generatore g;
    g.nome = "commessa-grande";
    g.parametri = descrizione(procedure) + " " + dimensioni.testo();
    g.genera = [](const Ambiente&, const std::string& cartella) {
        // The procedure set has to come first: generaMarche reads its WPSs, materials and staff
        // through `totale`.
        generaProcedure(cartella, procedure);
        auto commessa = nuovaCommessa();
        generaMarche(totale, *commessa, dimensioni);
    };
    aggiungi(g);

    Misura carica;
    carica.nome = "jobs: load the large job's marks (ListaMarche::caricaXML)";
    carica.insieme = "commessa-grande";
    carica.prepara = [](const Ambiente&, const std::string& cartella) { apri(cartella); };
    carica.dimensione = dimensioneCommessa;
    carica.prova = [](const Ambiente&, const std::string&) {
        // Each run loads into a new job and leaves `aperta` untouched as the count to compare
        // with. Freeing the new job is part of the run.
        auto commessa = nuovaCommessa();
        commessa->marche->caricaXML();
        if (commessa->marche->dimensione() != aperta->marche->dimensione())
            throw std::runtime_error("the marks did not load");
    };
    carica.descrizioneRiferimento = "pugixml parsing the same files";
    carica.riferimento = [](const Ambiente&, const std::string&) { analizzaTutti(); };
    carica.rapportoMassimo = 2;
    aggiungi(carica);

    Misura salva;
    salva.nome = "jobs: save the large job's marks (ListaMarche::salva)";
    salva.insieme = "commessa-grande";
    salva.prepara = [](const Ambiente&, const std::string& cartella) { apri(cartella); };
    salva.dimensione = dimensioneCommessa;
    salva.prova = [](const Ambiente&, const std::string&) {
        std::vector<std::string> avvisi;
        // Saves the job already in memory over its own files, so each run writes the same marks
        // again.
        if (!aperta->marche->salva(avvisi)) throw std::runtime_error("the marks were not saved");
    };
    salva.descrizioneRiferimento = "a plain copy of the marks folder over the previous copy";
    salva.riferimento = [](const Ambiente&, const std::string& cartella) {
        const std::string copia = cartellaMarche(cartella) + ".copia";
        // fs::copy without an overwrite option fails on files that exist, so the previous copy
        // goes first; on the first run there is none and this does nothing. The copy lies beside
        // the marks folder, not in it, so apri never counts its files.
        fs::remove_all(copia);
        fs::copy(cartellaMarche(cartella), copia, fs::copy_options::recursive);
    };
    salva.rapportoMassimo = 2;
    aggiungi(salva);

    Misura cerca;
    cerca.nome = "jobs: the WPS that fit one joint (Giunto::cercaWpsApplicabili)";
    cerca.insieme = "commessa-grande";
    cerca.prepara = [](const Ambiente&, const std::string& cartella) {
        apri(cartella);
        // An unwelded joint of the unnamed mark: the search runs in full.
        const Marca* ultima = aperta->marche->elemento(static_cast<int>(aperta->marche->dimensione()) - 1);
        // With the default sizes the named joints use numbers 0 to 2999, so the second joint here
        // is number 3001: odd, and therefore unwelded.
        giuntoProva = ultima->giunti->elemento(1);
    };
    cerca.dimensione = [](const Ambiente&, const std::string&) {
        return std::to_string(avviato->listaWPS->getNumeroWPS()) + " WPS";
    };
    cerca.prova = [](const Ambiente&, const std::string&) {
        giuntoProva->cercaWpsApplicabili();
        if (giuntoProva->getWps() == nullptr) throw std::runtime_error("the joint lost its WPS");
    };
    cerca.descrizioneRiferimento = "a walk over the WPS list comparing each first pass's process";
    cerca.riferimento = [](const Ambiente&, const std::string&) {
        // The count is checked after the loop, so the walk has a result that is used and a set
        // without a matching process is noticed.
        std::size_t uguali = 0;
        const ListaWPS& l = *avviato->listaWPS;
        for (int i = 0; i < l.getNumeroWPS(); ++i)
            if (!l.getWPS(i)->passate.empty() &&
                l.getWPS(i)->passate.front()->tecnologia287 == giuntoProva->parametri->tecnologia)
                ++uguali;
        if (uguali == 0) throw std::runtime_error("no WPS of the joint's process");
    };
    // A fixed time limit, where the load and the save set a ratio to their baselines.
    cerca.millisecondiMassimi = 5;
    aggiungi(cerca);
}
