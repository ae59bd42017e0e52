#pragma once
// The standard data set of `make bench`: a realistic ten-year job archive
// over the WPS, WPQR, staff, supplier and instrument sets of the earlier
// generators, written through the program's own lists and saves, so that
// its files are the program's. Every benchmark that needs jobs uses it.
//
// A smaller set is asked for with FERROLAN_BANCO_ARCHIVIO, for instance
// FERROLAN_BANCO_ARCHIVIO="anni=2 commesse=20" (also marche, posizioni,
// giunti, grande=0|1); the set is made again whenever the sizes change.

#include <cstdint>
#include <string>
#include <vector>

class Commessa;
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

// A large job of `marche` marks (5 positions and 10 joints each, half of
// them welded with a visual control, a tenth with an NDT control too) over
// the WPS and employees of the started core object, started on the first
// day of the year `anniFa` years before this one, called `nome`, saved with
// its marks and the control history. Answers its Id. Throws
// std::runtime_error when a save fails.
std::string generaCommessaGrande(classTotale* totale, int marche, const std::string& nome, int anniFa = 0);
// The same marks, positions and joints added to a job in memory, which
// gets the large job's documents; nothing is saved.
void riempiCommessaGrande(classTotale* totale, Commessa& commessa, int marche);

// A set of files and their size, for a baseline that parses them.
struct InsiemeFile {
    std::vector<std::string> percorsi;
    std::uintmax_t byte = 0;

    void aggiungi(const std::string& file);
    // Every ".xml" file under the folder, at any depth.
    void aggiungiSotto(const std::string& cartella);
    // "<n> files, <k> KB".
    std::string descrizione() const;
    // pugixml parses each; throws std::runtime_error for one it cannot.
    void analizza() const;
};

// A working copy of the set in `insieme`, made afresh in `copia`, for
// measurements that change the data: its location file names the copy's
// own data folder. With `soloAnnoCorrente` the job and version folders of
// the years before the current one are left out (their years' own files
// are copied). Throws std::runtime_error when the set's location file does
// not name its data folder.
void copiaDiLavoro(const std::string& insieme, const std::string& copia, bool soloAnnoCorrente);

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
