#pragma once
// The welding-procedure data set of `make bench`, for the measurements of
// this area and of those that build on it (joints, reports): a data folder
// made from the shipped installation, then filled through the lists' own
// saves.

#include "tools/bench/personale.h"

#include <string>

namespace banco {

struct DimensioniProcedure {
    int wps = 1000;        // 3 passes, 2 base materials per side, a plan in every class
    int wpqr = 100;        // 3 passes each; every WPS cites the one it was made from
    int dipendenti = 300;  // the staff generator's, with 2 welder qualifications each
    int fili = 6;          // fillers in stock, from the shipped catalogue
};

// Fills `cartella` (it becomes $XDG_DATA_HOME: the data folder is
// <cartella>/Ferrolan) and leaves the program started on it, in `totale`.
// Throws std::runtime_error when a save fails or the set came out wrong.
void generaProcedure(const std::string& cartella, const DimensioniProcedure& d);

// The staff part of the set: the staff generator's own sizes, with two
// welder qualifications per employee.
DimensioniPersonale personaleDi(const DimensioniProcedure& d);
// The parameters as text, for a generator's signature.
std::string descrizione(const DimensioniProcedure& d);

}  // namespace banco
