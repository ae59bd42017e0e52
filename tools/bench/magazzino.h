#pragma once
// The warehouse data set of `make bench`: base and filler materials with
// their batches and certificate names, and gases, made through the lists'
// own saves in a data folder prepared from the shipped installation.

#include <string>

namespace banco {

struct DimensioniMagazzino {
    int materialiBase = 500;
    int lottiBase = 5000;       // the first material has `lottiPrimo`, the rest share the others
    int lottiPrimo = 200;
    int certificatiPerLotto = 2;  // names only: the files themselves are not made
    int materialiApporto = 300;
    int lottiApporto = 3000;
    int gas = 50;
};

// Fills `cartella` (it becomes $XDG_DATA_HOME: the data folder is
// <cartella>/Ferrolan) and leaves the program started on it, in `totale`.
// Throws std::runtime_error when a save fails.
void generaMagazzino(const std::string& cartella, const DimensioniMagazzino& d);
// The parameters as text, for a generator's signature.
std::string descrizione(const DimensioniMagazzino& d);

}  // namespace banco
