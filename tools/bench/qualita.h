#pragma once
// Non-conformities and actions for the benchmarks, written through the
// records' own writers into the archive of a started core object: one NC.xml
// and one ListaAzioni.xml per year and every relation file, each written in
// one save. The employees and suppliers they name must exist already. The
// standard data set (tools/bench/archivio.h) holds them, naming its jobs.

#include <string>
#include <vector>

class classTotale;

namespace banco {

struct DimensioniQualita {
    int nc = 2000;         // spread evenly over the years
    int azioni = 1000;     // likewise; each linked to a non-conformity of its year
    int anni = 8;          // the years before and up to `ultimoAnno`
    int ultimoAnno = 2024;
    int ncFornitore = 200; // supplier non-conformities of the supplier with Id "0"

    std::string testo() const;
    // The sizes of the standard data set: the defaults, ending this year.
    static DimensioniQualita standard();
};

// The hash of the generator's source, for the parameters of a data set that
// uses it: a change to the generator makes the set again.
extern const char* const firmaGeneratoreQualita;

// Non-conformity k of a year (from 1) is of type k % 7; the supplier types
// (4, 5) are raised against supplier "0" until it has `ncFornitore`, then
// against the others in turn. Each names 3 live employees, a job of its
// year among `commesse` (Ids year_n; none when the year has no job) and
// has a rescheduled resolution date. Action j of a year belongs to
// non-conformity (j + 1) / 2 of that year, so the first ones have two
// actions each, and names 2 employees.
void generaQualita(classTotale& totale, const DimensioniQualita& dimensioni,
                   const std::vector<std::string>& commesse);

}  // namespace banco
