#pragma once
// The windows of days the deadline and welder-use reports count in. They
// count whole days: a window runs from 00:00 of its first day to 23:59:59 of
// its last, both included, so the clock time stored with a date never
// decides whether it falls inside. -1 (no date) is never inside.

#include <ctime>
#include <limits>
#include <string>

struct FinestraGiorni {
    std::time_t inizio = -1;  // 00:00:00 of the first day
    std::time_t fine = -1;    // 23:59:59 of the last day
    // A window that could not be worked out (-1 at either end) holds nothing.
    bool contiene(std::time_t data) const {
        return data != -1 && inizio != -1 && fine != -1 && inizio <= data && data <= fine;
    }
};

// The months of a period item: the number its first two characters make
// ("1  mese" 1, "12 mesi" 12); 0 for a text that does not begin with a
// number, the empty text included.
int mesiPeriodo(const std::string& periodo);

// From today to the day `mesi` months later (the day capped to the length of
// that month: 31/01 + 1 gives 28/02, or 29/02 in a leap year).
FinestraGiorni finestraPeriodo(std::time_t adesso, int mesi);

// From the same day two years back (29/02 gives 01/03) on, without end.
FinestraGiorni finestraBiennio(std::time_t adesso);
