#pragma once
// The fuzz targets: one entry point per reader of a file the program finds on
// disk. Each entry point writes the input bytes as that file in the data
// folder of a program started once per process, runs the program's own
// reader over it, and puts back what it wrote. The same entry points serve
// the fuzzers (libFuzzer.cpp, built with clang) and the replay of the kept
// inputs that `make test` runs (RiproduzioneTest.cpp, the normal build).
//
// Kept inputs, one folder per target:
//   tests/fuzz/corpus/<target>/       seeds from the files the tests write,
//                                     and what the fuzzers added worth keeping
//   tests/fuzz/regressioni/<target>/  every input that once crashed, hung or
//                                     raised a sanitizer report

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

using Funzione = void (*)(const std::string& dati);

struct Bersaglio {
    std::string nome;
    Funzione funzione = nullptr;
};

// Registration at static initialisation (BERSAGLIO_FUZZ); answers true.
bool registra(const char* nome, Funzione funzione);
// Every target, sorted by name.
std::vector<Bersaglio> bersagli();
// Null when no target has that name.
const Bersaglio* trova(const std::string& nome);

// Starts the program once for the process: a data folder of its own under
// the temporary folder (removed at exit), the program folder of the
// executable, the whole start-up sequence, the small archive the job
// targets read around their input (a job with one mark) and two saved WPSs
// with NDT plans and their control history, which the history target applies
// to. Later calls do nothing.
void avviaProgramma();
// Runs one target over one input, then puts back every file the target
// wrote through scrivi() or guarded with proteggi(), removes what it asked
// removed, and empties the message queue and the urgent-deadline lines.
// Aborts, as a crash the fuzzer keeps, when anything beside the data folder
// changed: a reader that builds paths from what it reads must stay inside.
void esegui(const Bersaglio& bersaglio, const std::uint8_t* dati, std::size_t dimensione);

// A target of a record reader tells how many records the reader made of the
// input (records of every kind the file holds, summed); letti() answers it
// for the last input esegui() ran, nothing when the target told nothing.
// The replay test checks by it that the kept seeds reach the record readers.
void contaLetti(std::size_t numero);
std::optional<std::size_t> letti();

// The data folder and its archive folder (no trailing '/').
std::string cartellaDati();
std::string cartellaArchivio();
// A folder of the process's own that stands for the program folder, where a
// target may place installation files (translations, manifests).
std::string cartellaProgrammaProva();
// Writes the bytes as the file (folders created), keeping what it held so
// esegui() puts it back (or removes the file when it was not there).
void scrivi(const std::string& percorso, const std::string& dati);
// Keeps a file as it is now, so esegui() puts it back after the target,
// whatever the reader did to it.
void proteggi(const std::string& percorso);
// Removes the file or folder, with what it holds, after the target.
void rimuoviDopo(const std::string& percorso);
// Removes after the target whatever the folder holds then that it does not
// hold now.
void rimuoviNuovi(const std::string& cartella);

// The fixture's job 2014_1: its folder, and its one mark's folder relative
// to it ("Marche/<mark Id>"). A target that loses the job gets it back
// before the next input.
std::string cartellaCommessaDiProva();
std::string marcaDiProva();

}  // namespace fuzz

#define BERSAGLIO_FUZZ(nome)                                                          \
    static void bersaglio_##nome(const std::string& dati);                            \
    [[maybe_unused]] static const bool registrato_##nome =                            \
        ::fuzz::registra(#nome, bersaglio_##nome);                                    \
    static void bersaglio_##nome(const std::string& dati)
