// Personnel: loading and saving the employee files (with the urgent-deadline
// test), opening a training event and saving one into a year of many events,
// on staff data made through the program's own saves, each against pugixml
// reading (and writing) the same files.

#include "tools/bench/personale.h"

#include "tools/bench/Banco.h"

#include "core/classTotale.h"
#include "core/utilitaDate.h"
#include "personnel/Dipendente.h"
#include "personnel/EventoFormativo.h"
#include "personnel/Funzione.h"
#include "personnel/ListaDipendenti.h"
#include "personnel/ListaEventiFormativi.h"
#include "personnel/NodoOrganigramma.h"
#include "personnel/Organigramma.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ------------------------------------------------------------ the data

// A small fixed generator: the same seed gives the same staff everywhere.
class Casuale {
public:
    explicit Casuale(unsigned seme) : stato(seme * 2654435761ULL + 1) {}
    // Both bounds are included: tra(0, 3) keeps the remainder of a division by 4. The state wraps
    // at 64 bits, and only bits 33 and up are used, because the low bits of such a generator
    // repeat after short cycles. The upper bound must not be below the lower one; one less would
    // make the divisor zero.
    int tra(int minimo, int massimo) {
        stato = stato * 6364136223846793005ULL + 1442695040888963407ULL;
        return minimo + static_cast<int>((stato >> 33) % static_cast<unsigned long long>(massimo - minimo + 1));
    }

private:
    // Each draw depends on those before it, so adding, removing or reordering a call to tra
    // changes the rest of the staff.
    unsigned long long stato;
};

// Must stay the surname and name that generaPersonale sets, joined by one space: the events are
// given this text to say which employee they mean.
std::string nomeVisualizzato(int i) {
    return "Cognome" + std::to_string(i) + " Nome" + std::to_string(i);
}

// Today plus `k` days, as typed.
std::string giorno(int k) {
    const std::time_t adesso = std::time(nullptr);
    std::tm t{};
    localtime_r(&adesso, &t);
    // mktime brings an out-of-range day into the right month: 20 January with k = 15 becomes day
    // 35 and then 4 February, and a negative k works the same way. Midday keeps a clock change
    // from moving the date.
    t.tm_mday += k;
    t.tm_hour = 12;
    t.tm_min = t.tm_sec = 0;
    t.tm_isdst = -1;
    return dataInStringa(std::mktime(&t));
}

// designazione uses the sizes of these tables as fixed numbers: draws up to 3 for processes and 4
// for positions, a remainder by 6 for methods. A change of size needs its number changed too.
const char* const processi[] = {"111", "135", "136", "141"};
const char* const posizioni[] = {"PA", "PB", "PF", "PC", "H-L045"};
const char* const metodi[] = {"VT", "PT", "RT", "UT", "ET", "MT"};

// The j-th qualification of an employee: mostly welders, one NDT and one
// other kind in ten; the thickness keeps every welder designation of an
// employee apart, so that a renewal renews exactly one.
std::string designazione(int j, Casuale& c) {
    // The method moves on once in ten qualifications: j = 8 gives VT, j = 18 gives PT, and j = 68
    // comes back to VT.
    if (j % 10 == 8) return std::string("UNI EN ISO 9712 ") + metodi[(j / 10) % 6] + " 2";
    if (j % 10 == 9) return "Q Patente " + std::to_string(j);
    const bool tubo = c.tra(0, 3) == 0;
    return std::string("EN 9606-1:2013 ") + processi[c.tra(0, 3)] + (tubo ? " T BW" : " P FW") +
           " FM1 S t" + std::to_string(j + 1) + (tubo ? " D60 " : "  ") + posizioni[c.tra(0, 4)] + " ml";
}

void richiedi(bool condizione, const std::string& cosa) {
    if (!condizione) throw std::runtime_error("staff generator: " + cosa);
}

// The order matters twice: the values index the array of events by kind and are also what setTipo
// receives.
enum { FORMATIVI, RINNOVI, MEDICI };

// In each 20 events, remainders 0 to 11 are training, 12 to 16 renewals and 17 to 19 medical. The
// first medical event is number 17, so fewer than 18 events leave that kind empty.
int tipoEvento(int e) {
    const int r = e % 20;
    return r < 12 ? FORMATIVI : r < 17 ? RINNOVI : MEDICI;
}

// Saves the events with no one in them and hands them over still open, sorted by kind, so that
// generaPersonale can add people to them.
void creaEventi(classTotale* t, const banco::DimensioniPersonale& d,
                std::vector<std::unique_ptr<EventoFormativo>> (&eventi)[3]) {
    const int ultimoAnno = std::stoi(dataCompatta(std::time(nullptr)).substr(0, 4));
    for (int e = 0; e < d.eventi; ++e) {
        const int meta = d.eventi / 2;
        // The first half falls in the current year, the rest in turn in the earlier ones. With 200
        // events over 3 years ending in Y, event 100 goes to Y - 1, 101 to Y - 2 and 102 to Y - 1
        // again. Fewer than two years would otherwise give a remainder by zero or less.
        const int anno = e < meta || d.anni < 2 ? ultimoAnno : ultimoAnno - 1 - (e - meta) % (d.anni - 1);
        const std::string data = std::to_string(1 + e % 28) + "/" + std::to_string(1 + (e / 28) % 12) +
                                 "/" + std::to_string(anno);
        std::unique_ptr<EventoFormativo> evento = t->listaEventiFormativi->nuovoEvento();
        const int tipo = tipoEvento(e);
        evento->setNome("Evento " + std::to_string(e));
        evento->setTipo(tipo);
        evento->setEnte("Istituto di formazione");
        evento->setDataRilascio(stringaInData(data));
        if (tipo == FORMATIVI) evento->tipoQualifica = 3;
        richiedi(evento->salva(), "event " + std::to_string(e) + " not saved");
        eventi[tipo].push_back(std::move(evento));
    }
    for (const auto& tipo : eventi) richiedi(!tipo.empty(), "too few events for every kind");
}

// Level sizes grow with depth (1, 2, ... parts of the whole); each node hangs
// below a node of the level above.
void creaOrganigramma(classTotale* t, const banco::DimensioniPersonale& d) {
    int pesi = 0;
    for (int l = 1; l <= d.livelli; ++l) pesi += l;
    std::vector<NodoOrganigramma*> sopra{t->organigramma->getRadice()};
    std::vector<NodoOrganigramma*> tutti;
    int fatti = 0;
    for (int l = 1; l <= d.livelli; ++l) {
        // Divisions round down, so the last level takes what is left: 100 functions over five
        // levels give 6, 13, 20, 26 and 35. At least one node in each earlier level keeps sopra
        // from being empty when the next level picks its parents.
        const int quanti = l == d.livelli ? d.funzioni - fatti : std::max(1, d.funzioni * l / pesi);
        std::vector<NodoOrganigramma*> livello;
        for (int k = 0; k < quanti; ++k) {
            NodoOrganigramma* nodo = sopra[static_cast<std::size_t>(k) % sopra.size()]->nuovoFiglio();
            nodo->getFunzione()->setNome("Funzione " + std::to_string(fatti + k));
            nodo->getFunzione()->setCategoria((fatti + k) % 5);
            livello.push_back(nodo);
            tutti.push_back(nodo);
        }
        fatti += quanti;
        sopra = livello;
    }
    ListaDipendenti* dip = t->listaDipendenti;
    for (unsigned i = 0; i < dip->getNumero(); ++i) {
        Dipendente* persona = dip->getDipendente(static_cast<int>(i));
        tutti[i % tutti.size()]->getFunzione()->dipendenti->aggiungi(persona);
        // One in ten also holds a second function.
        if (i % 10 == 0)
            tutti[(i / 10 + 7) % tutti.size()]->getFunzione()->dipendenti->aggiungi(persona);
    }
    richiedi(t->organigramma->salva(), "chart not saved");
}

}  // namespace

namespace banco {

std::string DimensioniPersonale::testo() const {
    return "dipendenti=" + std::to_string(dipendenti) + " qualifiche=" + std::to_string(qualifiche) +
           " visite=" + std::to_string(visite) + " eventi=" + std::to_string(eventi) +
           " anni=" + std::to_string(anni) + " funzioni=" + std::to_string(funzioni) +
           " livelli=" + std::to_string(livelli) + " seme=" + std::to_string(seme);
}

// The employees must exist before the events name them, and a qualification before its renewal;
// the chart comes last because it spreads the finished list over its functions. The number of
// employees must be above zero whenever qualifications or visits are asked for, as it is a
// divisor.
void generaPersonale(classTotale* t, const DimensioniPersonale& d) {
    richiedi(t != nullptr && t->listaDipendenti != nullptr && t->listaEventiFormativi != nullptr &&
                 t->organigramma != nullptr,
             "the core object is not started");
    Casuale c(d.seme);
    ListaDipendenti* dip = t->listaDipendenti;
    const int primo = static_cast<int>(dip->getNumero());
    for (int i = 0; i < d.dipendenti; ++i) {
        Dipendente* nuovo = dip->nuovoDipendente();
        richiedi(nuovo != nullptr, "no Id for a new employee");
        nuovo->setCognome("Cognome" + std::to_string(primo + i));
        nuovo->setNome("Nome" + std::to_string(primo + i));
        nuovo->setNIscrizioneAlbo(std::to_string(10000 + i));
    }

    std::vector<std::unique_ptr<EventoFormativo>> eventi[3];
    creaEventi(t, d, eventi);
    for (int q = 0; q < d.qualifiche; ++q) {
        // Goes round the staff once for each j. With 300 employees, q = 301 is the second
        // qualification of the new employee 1. At 3,000, each gets eight welder designations, one
        // NDT and one of the other kind.
        const int i = primo + q % d.dipendenti;
        const int j = q / d.dipendenti;
        const std::string codice = designazione(j, c);
        // Each employee's qualifications come from different events.
        const auto k = static_cast<std::size_t>(q + j);
        // Adding j shifts the choice at each round. By default there are 50 renewal events and a
        // round is 300 steps, a multiple of 50, so q alone would put all of an employee's renewals
        // in one event.
        const auto& formativo = eventi[FORMATIVI][k % eventi[FORMATIVI].size()];
        richiedi(formativo->aggiungiQualifica(nomeVisualizzato(i), codice, giorno(c.tra(-600, 900))),
                 "qualification not added");
        // With an even number of employees, q is odd for the same people in each round: new
        // employee 1 gets every qualification renewed, new employee 0 none.
        if (q % 2 == 0) continue;
        const auto& rinnovo = eventi[RINNOVI][k % eventi[RINNOVI].size()];
        richiedi(rinnovo->aggiungiRinnovo(nomeVisualizzato(i), codice, giorno(c.tra(-100, 1400))),
                 "renewal not added");
    }
    for (int v = 0; v < d.visite; ++v) {
        const auto& medico = eventi[MEDICI][static_cast<std::size_t>(v) % eventi[MEDICI].size()];
        richiedi(medico->aggiungiVisitaOculistica(nomeVisualizzato(primo + v % d.dipendenti),
                                                  giorno(c.tra(-300, 700))),
                 "eye test not added");
    }
    richiedi(dip->salva(), "employees not saved");
    creaOrganigramma(t, d);
}

}  // namespace banco

namespace {

// ------------------------------------------------------------ the measurements

void usaCartellaDati(const std::string& insieme) { setenv("XDG_DATA_HOME", insieme.c_str(), 1); }

// Starts the program without windows on the set. Never freed, as in the program.
classTotale* avvia(const std::string& insieme) {
    // Has to come before the core object is made, so that it works in the set's folder and not in
    // the user's own.
    usaCartellaDati(insieme);
    classTotale* t = new classTotale();
    totale = t;
    if (!t->inizializza()) throw std::runtime_error("the start-up handed over to the launcher");
    return t;
}

std::string archivio(const std::string& insieme) { return insieme + "/Ferrolan/dati/Archivio/"; }

void leggi(pugi::xml_document& documento, const std::string& file) {
    if (!documento.load_file(file.c_str())) throw std::runtime_error("cannot parse " + file);
}

void scrivi(const pugi::xml_document& documento, const std::string& file) {
    if (!documento.save_file(file.c_str(), "\t", pugi::format_default, pugi::encoding_latin1))
        throw std::runtime_error("cannot write " + file);
}

// The started program and what the measurements look at.
struct Stato {
    // Set by prepara and then read by the size texts, the runs and the references, so prepara has
    // to come before them.
    classTotale* t = nullptr;
    int anno = -1;  // position of the year with most events
    int evento = -1;
    std::unique_ptr<EventoFormativo> aperto;
    std::string fileAnno;
} stato;

// Starts the core on the set and picks the fullest year, the first one if several tie, then the
// event halfway through it: position 50 out of 100.
void prepara(const std::string& insieme) {
    stato.t = avvia(insieme);
    ListaEventiFormativi* registro = stato.t->listaEventiFormativi;
    for (int a = 0; a < registro->getNumeroAnni(); ++a)
        if (stato.anno < 0 || registro->getNumeroEventi(a) > registro->getNumeroEventi(stato.anno))
            stato.anno = a;
    if (stato.anno < 0) throw std::runtime_error("no training events in the set");
    stato.evento = registro->getNumeroEventi(stato.anno) / 2;
    stato.fileAnno = archivio(insieme) + registro->getAnno(stato.anno) + "/EventiFormativi.xml";
}

std::string dimensioneDipendenti(const banco::Ambiente&, const std::string&) {
    const ListaDipendenti* l = stato.t->listaDipendenti;
    std::size_t qualifiche = 0;
    std::size_t rinnovi = 0;
    std::size_t visite = 0;
    for (const Dipendente* d : l->dipendenti) {
        qualifiche += d->qualifiche.size();
        for (const Qualifica& q : d->qualifiche) rinnovi += q.idRinnovi.size();
        visite += d->idVisitaOculistica.size();
    }
    return std::to_string(l->getNumero()) + " employees, " + std::to_string(qualifiche) +
           " qualifications, " + std::to_string(rinnovi) + " renewals, " + std::to_string(visite) +
           " eye tests";
}

std::string dimensioneAnno(const banco::Ambiente&, const std::string&) {
    ListaEventiFormativi* registro = stato.t->listaEventiFormativi;
    return std::to_string(registro->getNumeroEventi(stato.anno)) + " events in " +
           registro->getAnno(stato.anno) + ", " + std::to_string(registro->getNumeroAnni()) + " years";
}

}  // namespace

BANCO_REGISTRA(personale) {
    const banco::DimensioniPersonale dimensioni;

    banco::Generatore g;
    g.nome = "personale";
    g.parametri = dimensioni.testo();
    // The sizes are captured by value because the generator is called after this registration has
    // returned.
    g.genera = [dimensioni](const banco::Ambiente&, const std::string& cartella) {
        banco::generaPersonale(avvia(cartella), dimensioni);
    };
    banco::aggiungi(g);

    const auto preparaInsieme = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
    };

    banco::Misura mCarica;
    mCarica.nome = "personnel: load the employee files, deadline test included";
    mCarica.insieme = "personale";
    mCarica.prepara = preparaInsieme;
    mCarica.dimensione = dimensioneDipendenti;
    mCarica.prova = [](const banco::Ambiente&, const std::string&) {
        // Cleared first so that the urgent deadlines of one run do not pile up in the next.
        stato.t->emergenze.clear();
        ListaDipendenti lista(stato.t, true);
        lista.carica();
    };
    mCarica.descrizioneRiferimento = "pugixml parsing the same two files";
    mCarica.riferimento = [](const banco::Ambiente&, const std::string& cartella) {
        pugi::xml_document vivi, eliminati;
        leggi(vivi, archivio(cartella) + "Dipendenti.xml");
        leggi(eliminati, archivio(cartella) + "DipendentiEliminati.xml");
    };
    mCarica.millisecondiMassimi = 100;
    banco::aggiungi(mCarica);

    banco::Misura mSalva;
    mSalva.nome = "personnel: save the employee files";
    mSalva.insieme = "personale";
    mSalva.prepara = preparaInsieme;
    mSalva.dimensione = dimensioneDipendenti;
    mSalva.prova = [](const banco::Ambiente&, const std::string&) {
        if (!stato.t->listaDipendenti->salva()) throw std::runtime_error("employees not saved");
    };
    mSalva.descrizioneRiferimento = "pugixml parsing and writing the same two files";
    mSalva.riferimento = [](const banco::Ambiente&, const std::string& cartella) {
        for (const char* nome : {"Dipendenti.xml", "DipendentiEliminati.xml"}) {
            pugi::xml_document documento;
            leggi(documento, archivio(cartella) + nome);
            // The copy goes outside the archive folder, so the originals stay as they are for the
            // next run.
            scrivi(documento, cartella + "/riferimento-" + nome);
        }
    };
    mSalva.millisecondiMassimi = 150;
    banco::aggiungi(mSalva);

    banco::Misura mApri;
    mApri.nome = "personnel: open a training event";
    mApri.insieme = "personale";
    mApri.prepara = preparaInsieme;
    mApri.dimensione = dimensioneAnno;
    mApri.prova = [](const banco::Ambiente&, const std::string&) {
        // The opened event is a temporary, freed once it has been tested, so each run opens it
        // again.
        if (!stato.t->listaEventiFormativi->caricaEvento(stato.anno, stato.evento))
            throw std::runtime_error("event not opened");
    };
    mApri.descrizioneRiferimento = "pugixml parsing its year file";
    mApri.riferimento = [](const banco::Ambiente&, const std::string&) {
        pugi::xml_document documento;
        leggi(documento, stato.fileAnno);
    };
    mApri.millisecondiMassimi = 20;
    banco::aggiungi(mApri);

    banco::Misura mSalvaEvento;
    mSalvaEvento.nome = "personnel: save an event into its year, employees included";
    mSalvaEvento.insieme = "personale";
    mSalvaEvento.prepara = [](const banco::Ambiente&, const std::string& cartella) {
        prepara(cartella);
        // Opened here so that the run covers only the save; prepara must come first, as it sets
        // the year and the position. An event kept from an earlier preparation is released at this
        // point, while its core object still exists.
        stato.aperto = stato.t->listaEventiFormativi->caricaEvento(stato.anno, stato.evento);
        if (!stato.aperto) throw std::runtime_error("event not opened");
    };
    mSalvaEvento.dimensione = dimensioneAnno;
    mSalvaEvento.prova = [](const banco::Ambiente&, const std::string&) {
        if (!stato.aperto->salva()) throw std::runtime_error("event not saved");
    };
    mSalvaEvento.descrizioneRiferimento = "pugixml parsing and writing its year file and the employees";
    mSalvaEvento.riferimento = [](const banco::Ambiente&, const std::string& cartella) {
        // Saving the event also saves the employees, so the reference handles both employee files
        // as well as the year's.
        const std::string file[] = {stato.fileAnno, archivio(cartella) + "Dipendenti.xml",
                                    archivio(cartella) + "DipendentiEliminati.xml"};
        for (std::size_t i = 0; i < 3; ++i) {
            pugi::xml_document documento;
            leggi(documento, file[i]);
            scrivi(documento, cartella + "/riferimento-" + std::to_string(i) + ".xml");
        }
    };
    mSalvaEvento.millisecondiMassimi = 300;
    banco::aggiungi(mSalvaEvento);
}
