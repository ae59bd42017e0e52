#pragma once
// One calibration or one maintenance of a measuring instrument: when it was
// done, its outcome, who did it, notes and the file name of its report.

#include <ctime>
#include <string>
#include <unordered_map>

class Dipendente;
class classTotale;

struct RegistrazioneStrumento {
    std::time_t data = -1;
    bool esito = true;  // true: positive
    // The employee who did it, not owned: an employee of the program's list.
    Dipendente* operatore = nullptr;
    std::string note;
    // File name of the report, without folder: in the instrument's folder
    // once saved, in its tmp/ folder before.
    std::string verbale;
    // The operator's Id as the file holds it. Kept when no employee has that
    // Id, so that the record writes it back as it was read.
    std::string idOperatore;

    // The Id written to the file: the operator's, else the Id read.
    std::string getIdOperatore() const;
};

// The employee with that Id among the live employees of the program's list,
// else among the deleted ones; null when none has it.
Dipendente* trovaOperatore(classTotale* totale, const std::string& id);

// The same lookup for reading many records at once: the employees of the
// program's list by Id, taken when it is built. It answers as trovaOperatore
// did then, and only while the list's employees stay as they were.
class IndiceOperatori {
public:
    explicit IndiceOperatori(classTotale* totale);
    Dipendente* trova(const std::string& id) const;

private:
    std::unordered_map<std::string, Dipendente*> perId;
};
