#pragma once
// Staff data for the benchmarks: employees with qualifications, renewals and
// eye tests, training, renewal and medical events over several years, and an
// organisation chart, made through the program's own records and saves. Other
// benchmarks that need employees (the WPS welders, say) call generaPersonale
// on their own started core object.

#include <string>

class classTotale;

namespace banco {

struct DimensioniPersonale {
    int dipendenti = 300;
    int qualifiche = 3000;  // spread evenly over the employees; every other one renewed
    int visite = 600;       // eye tests
    int eventi = 200;       // 60 % training, 25 % renewal, 15 % medical
    int anni = 3;           // the latest year holds half of the events
    int funzioni = 100;
    int livelli = 5;        // depth of the chart below its root
    unsigned seme = 1;

    // The sizes as text, for a generator's parameters.
    std::string testo() const;
};

// Fills the data folder of a started core object (its company employee list,
// event register and chart) and saves everything. Names are unique: employee
// i is "Cognome<i> Nome<i>".
void generaPersonale(classTotale* totale, const DimensioniPersonale& dimensioni);

}  // namespace banco
