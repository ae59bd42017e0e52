#pragma once
// The frame of `make bench`: generators that make data sets, and
// measurements that time an operation of the program on a data set against a
// baseline timed in the same run.
//
// Each area adds one file here (avvio.cpp is the model) holding its
// generators and measurements, registered with BANCO_REGISTRA:
//
//     BANCO_REGISTRA(materiali) {
//         banco::Generatore g;
//         g.nome = "materiali-10000";          // data set: <dati>/materiali-10000
//         g.parametri = "gas=10000 seme=1";    // a change makes the set again
//         g.genera = [](const banco::Ambiente& a, const std::string& cartella) {...};
//         banco::aggiungi(g);
//
//         banco::Misura m;
//         m.nome = "materials: load 10000 gases";
//         m.insieme = "materiali-10000";
//         m.prova = [](const banco::Ambiente& a, const std::string& cartella) {...};
//         m.riferimento = ...;                 // e.g. pugixml parsing the same files
//         m.rapportoMassimo = 3;               // or m.millisecondiMassimi
//         banco::aggiungi(m);
//     }
//
// A data set is made again only when its generator's source file or its
// parameters change (the signature is kept in <set>/.firma). The runner
// times every measurement several times, the operation and its baseline in
// turn, and prints one line per measurement. A measurement that throws is
// printed as failed, with the reason, and the runner goes on with the rest.
//
// A growth line times the same operation on a larger input as `prova` and
// on the smaller one as `riferimento`: its ratio is how much the operation
// grew with its input.
//
// The operation and its baseline run in rounds, one of each, in turns (the
// baseline first every other round), and the ratio is the median of the
// rounds' ratios: what slows the machine for a while slows both sides of a
// round. A line whose figure lies within a tenth of its target runs as many
// rounds again, twice at most, and says it is near its target. Durable work
// is judged against a baseline that makes the same files durable; a
// looser baseline (riferimentoMostrato) may be timed in the same rounds and
// shown beside it, not judged.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace banco {

// A step of a measurement that did not hold ends it with `cosa`, which the
// runner prints beside its name.
inline void richiedi(bool condizione, const std::string& cosa) {
    if (!condizione) throw std::runtime_error(cosa);
}

struct Ambiente {
    std::string cartellaProgramma;  // the runner's folder, with the installation data
    std::string cartellaDati;       // where the data sets live, outside the user's data
};

struct Generatore {
    std::string nome;       // also the data set's folder name
    std::string parametri;  // what the set is made from, as text
    // Fills `cartella`, which exists and is empty.
    std::function<void(const Ambiente&, const std::string& cartella)> genera;
    std::string firmaSorgente;  // set by BANCO_REGISTRA: the hash of the source file
    // An optional set (a large one): made, and its measurements run, only
    // when the runner is asked for the optional sets (--facoltativi,
    // `make bench FACOLTATIVI=1`).
    bool facoltativo = false;
};

struct Misura {
    std::string nome;     // what is measured
    std::string insieme;  // the data set it reads, "" for none
    // Untimed, once before the timings (lists the files, say).
    std::function<void(const Ambiente&, const std::string& cartella)> prepara;
    // Timed: the operation, and the baseline it is compared with.
    std::function<void(const Ambiente&, const std::string& cartella)> prova;
    std::function<void(const Ambiente&, const std::string& cartella)> riferimento;
    std::string descrizioneRiferimento;
    // Optional: a second baseline, timed in the same rounds and shown with
    // its ratio, not judged (the older, looser one of a durable operation),
    // with what puts its run in place, untimed.
    std::function<void(const Ambiente&, const std::string& cartella)> riferimentoMostrato;
    std::string descrizioneRiferimentoMostrato;
    std::function<void()> primaRiferimentoMostrato;
    // Untimed, after each run of prova: waits for what the operation left
    // to a thread of its own (a removal off its path), so that neither the
    // baseline nor the next run is timed while that work goes on.
    std::function<void()> quiete;
    // The same after each run of riferimento: what its run put in place
    // before it (another process writing to the disk, say) stops, untimed.
    std::function<void()> quieteRiferimento;
    // Untimed, before each run of prova and of riferimento: puts in place
    // what that run works on (a growth line's larger and smaller input in
    // one window, say).
    std::function<void()> primaProva;
    std::function<void()> primaRiferimento;
    // The data size, as printed (after prepara).
    std::function<std::string(const Ambiente&, const std::string& cartella)> dimensione;
    // The target: the median within this ratio to the baseline's median,
    // and/or within this many milliseconds (0: no such target).
    double rapportoMassimo = 0;
    double millisecondiMassimi = 0;
    // Rounds of a slow operation: fewer than the runner's (0: the runner's).
    // A line near its target runs them again, twice at most.
    int ripetizioni = 0;

    // A figure other than time (resident memory, say), taken once after
    // prepara in place of the timings: it answers the figure as text and sets
    // whether it meets the target, which `obiettivo` names for the line.
    std::function<std::string(const Ambiente&, const std::string& cartella, bool& raggiunto)> figura;
    std::string obiettivo;
};

// Work done in a process of its own (a fresh runner started with
// --figlio <nome> <cartella>), for figures a long-lived runner would blur,
// such as resident memory. What it prints is handed back by eseguiFiglio.
struct Figlio {
    std::string nome;
    std::function<void(const Ambiente&, const std::string& cartella)> esegui;
};

void aggiungi(Generatore g);
void aggiungi(Misura m);
void aggiungi(Figlio f);
// Runs the registered Figlio in a new runner process on the data set folder
// and answers what it printed; throws std::runtime_error when it failed.
std::string eseguiFiglio(const std::string& nome, const std::string& cartella);
// The hash of the registering file, passed by the build.
void impostaFirmaSorgente(const std::string& firma);

}  // namespace banco

#ifndef FIRMA_SORGENTE
#define FIRMA_SORGENTE ""
#endif

#define BANCO_REGISTRA(nome)                                                          \
    static void banco_registra_##nome();                                              \
    static const bool banco_registrato_##nome =                                       \
        (banco::impostaFirmaSorgente(FIRMA_SORGENTE), banco_registra_##nome(), true); \
    static void banco_registra_##nome()
