#pragma once
// The large job of `make bench`: a job's marks, positions and welded joints
// over the WPS, WPQR and staff of the procedure set, made through the
// program's own records and the mark list's save. The job benchmarks of this
// area use it, and the standard data set adds it as one more job.

#include "tools/bench/procedure.h"

#include <string>

class Commessa;
class classTotale;

namespace banco {

struct DimensioniMarche {
    int marche = 300;
    int posizioni = 1500;  // spread evenly over the marks
    int giunti = 3000;     // spread evenly over the marks, each joining two of its positions
    // One more mark whose joints are written without names (they read back
    // with the new-joint names).
    int giuntiSenzaNome = 1000;
    unsigned seme = 1;

    // The sizes as text, for a generator's parameters.
    std::string testo() const;
};

// Fills the job's marks in memory over the WPSs, WPQR-cited WPSs and
// employees of the started core object `t`, and saves them with the job's
// mark list (the job's year and Id name its folder). Half of the joints are
// welded by a qualified welder with a dated visual control, a tenth with a
// radiography too. Throws std::runtime_error when the save fails.
void generaMarche(classTotale* t, Commessa& commessa, const DimensioniMarche& d);

}  // namespace banco
