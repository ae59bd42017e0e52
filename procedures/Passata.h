#pragma once
// One weld pass of a WPS or a WPQR: process, mode of application, filler and
// gas taken from the warehouse, current type, and the current, voltage and
// travel-speed texts (each a number or two numbers joined by "-"), with the
// heat input derived from them.

#include <initializer_list>
#include <string>

class Passata {
public:
    Passata() { svuota(); }

    void svuota();

    // The heat input follows the four source texts only when this runs: after
    // a pass is read from a file and when an editor stores it.
    void aggiornaAppTermico();
    std::string getAppTermico() const { return appTermico; }

    // Whether the pass's process works under a shielding gas, so that a gas
    // may be chosen for it.
    bool usaGas() const;

    std::string nome;
    std::string tecnologia287;  // ISO 4063 reference number
    std::string tipo;
    std::string id_matApp;      // Id of a filler of the warehouse
    std::string id_gas;         // Id of a gas of the warehouse
    std::string tipoCorrente;
    std::string amperRange;     // A
    std::string voltRange;      // V
    std::string speedRange;     // mm/min
    // kJ/mm: "", one number or "min-max". Never written to a file.
    std::string appTermico;
};

// The heat input k * U * I * 60 / (1000 * v) in kJ/mm, k being the thermal
// efficiency of the process in the process table. Empty when the process has
// no factor or a speed is zero, empty or unreadable; "min-max" (smaller
// first, two decimals) when the texts give ranges.
std::string calcolaAppTermico(const std::string& processo, const std::string& corrente,
                              const std::string& tensione, const std::string& velocita);

// Whether the process code is one of the list, compared whole and exactly.
bool processoTra(const std::string& processo, std::initializer_list<const char*> codici);
