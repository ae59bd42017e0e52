#pragma once
// When an instrument's next calibration and maintenance fall due, and the
// urgent-deadline lines they raise: plain functions of the instrument, the
// moment and the warning period, shared by the loading of instruments and
// the deadline report.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class Strumento;
class classTotale;

// The last calibration (Strumento::getUltimaTaratura) plus the calibration
// interval, at the current time of day; -1 when there is no last date. An
// interval of 0 months (a new instrument's) asks for no periodic
// calibration or maintenance: no next date either.
std::time_t prossimaTaratura(const Strumento& strumento);
std::time_t prossimaManutenzione(const Strumento& strumento);

// Whether a next date is owed by the end of the day `fine` falls on: set,
// and not later, a date already past included (the instrument is still
// waiting for it).
bool scadenzaEntro(std::time_t scadenza, std::time_t fine);

// Whether the instrument was disposed of by the day `adesso` falls on: its
// elimination date is set and not later. It owes no calibration and no
// maintenance any more; the register keeps it, with that date.
bool eliminatoEntro(const Strumento& strumento, std::time_t adesso);

// The next calibration and maintenance dates the instrument owes by the end
// of the day `fine` falls on (scadenzaEntro), -1 for one it does not owe;
// both -1 for an instrument disposed of by the day of `adesso`. The urgent
// lines and the deadline report decide by it alike.
struct ScadenzeDovute {
    std::time_t taratura = -1;
    std::time_t manutenzione = -1;
    bool nessuna() const { return taratura == -1 && manutenzione == -1; }
};
ScadenzeDovute scadenzeDovute(const Strumento& strumento, std::time_t adesso, std::time_t fine);

// The warning period in seconds: the setting "periodoEmergenze" in days,
// read like atoi (a text without leading digits is 0 days); 7 days when the
// setting is missing.
std::int64_t periodoEmergenze(const classTotale& totale);

// One line for each next date owed by the day of adesso + periodo
// (scadenzeDovute), calibration first: the date (dd/mm/yyyy), " - ", the
// text of "SCADE_TARAT_STRUM" (or "SCADE_MANUT_STRUM"), a blank, the name in
// double quotes and a trailing blank. A date long past raises its line too.
std::vector<std::string> righeScadenze(const Strumento& strumento, std::time_t adesso,
                                       std::int64_t periodo);
