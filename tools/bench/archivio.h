#pragma once
// The standard data set of `make bench`: a realistic ten-year job archive
// over the WPS, WPQR, staff, supplier and instrument sets of the earlier
// generators, written through the program's own lists and saves, so that
// its files are the program's. Every benchmark that needs jobs uses it.
//
// A smaller set is asked for with FERROLAN_BANCO_ARCHIVIO, for instance
// FERROLAN_BANCO_ARCHIVIO="anni=2 commesse=20" (also marche, posizioni,
// giunti, grande=0|1); the set is made again whenever the sizes change.

#include <string>

class classTotale;

namespace banco {

struct DimensioniArchivio {
    int anni = 10;        // the last one is the current year
    int commesse = 200;   // per year
    int marche = 10;      // per job on average (from half to one and a half times)
    int posizioni = 4;    // per mark
    int giunti = 10;      // per mark; half welded with a dated visual control,
                          // a tenth with an NDT control
    bool grande = true;   // one more job: the large job of the marks benchmarks
    unsigned seme = 1;

    std::string testo() const;
    // The default sizes, changed by FERROLAN_BANCO_ARCHIVIO.
    static DimensioniArchivio daAmbiente();
};

// The name of the data set (its folder under the runner's data folder).
extern const char* const insiemeStandard;
// The name of the large job in it.
extern const char* const nomeCommessaGrande;

// Fills the jobs of the archive of a started core object whose WPS and
// employee lists are filled; every tenth job keeps two old versions. The
// WPS counters are counted from the joints written and the control history
// saved. Throws std::runtime_error when a save fails.
void generaCommesse(classTotale* totale, const DimensioniArchivio& d);

// The whole set in `cartella` (it becomes $XDG_DATA_HOME: the data folder is
// <cartella>/Ferrolan): procedures and staff, suppliers and instruments, the
// jobs. Leaves the program started on it, in `totale`, and prints what it
// wrote.
void generaStandard(const std::string& cartella, const DimensioniArchivio& d);

}  // namespace banco
