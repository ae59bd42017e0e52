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
// waiting for it). The urgent lines and the deadline report decide so
// alike.
bool scadenzaEntro(std::time_t scadenza, std::time_t fine);

// The warning period in seconds: the setting "periodoEmergenze" in days,
// read like atoi (a text without leading digits is 0 days); 7 days when the
// setting is missing.
std::int64_t periodoEmergenze(const classTotale& totale);

// One line for each next date owed by the day of adesso + periodo
// (scadenzaEntro), calibration first: the date (dd/mm/yyyy), " - ", the
// text of "SCADE_TARAT_STRUM" (or "SCADE_MANUT_STRUM"), a blank, the name in
// double quotes and a trailing blank. A date long past raises its line too.
std::vector<std::string> righeScadenze(const Strumento& strumento, std::time_t adesso,
                                       std::int64_t periodo);
