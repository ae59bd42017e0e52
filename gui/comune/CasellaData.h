#pragma once
// Every date box of the program reads what the user left in it here, so
// that a box always shows the date its record holds: an accepted date is
// shown again as the program writes dates ("05/03/2024"), and a refused text
// never stays on show: the box shows the record's date again and the user
// is told why. A save therefore never reports success while a box shows a
// date the record lacks.
//
// The edit rows above the job's register grids, an instrument's
// registration row and a training event's expiry box read their dates here
// too: their "record" is the one the row was filled from (the date of the
// single record chosen), or none (-1).

#include <ctime>
#include <string>

class classTotale;
namespace ui {
class CasellaTesto;
}

// How a date box shows a date: day/month/year with two-digit day and month,
// "" for no date (-1).
std::string testoCasellaData(std::time_t data);

enum class EsitoData {
    invariata,  // the box shows the stored date: nothing to do
    accettata,  // store `nuova` (-1 for the emptied box)
    rifiutata   // nothing stored
};
// A date box left with `testo` while the record holds `memorizzata`. A real
// calendar day (31/2 is none) is accepted at the present time of day; the
// same day written another way is stored again.
EsitoData esitoCasellaData(std::time_t memorizzata, const std::string& testo, std::time_t& nuova);

// True for a text written as a date should be (day and month of one or two
// digits, a year of four from 1900, joined by '/') that is no day of the
// calendar: "31/02/2024", "00/01/2024", "12/13/2024".
bool giornoInesistente(const std::string& testo);

struct DataLetta {
    EsitoData esito = EsitoData::invariata;
    // The date the box stands for now: the new one when accepted, else
    // `registrata`.
    std::time_t data = -1;
};
// The date box `casella`, left by the user, against `registrata`, the date
// its record holds. Accepted: the box shows the new date as the program
// writes it, for the caller to store. Refused: rifiutaCasellaData. Nothing
// is stored here.
DataLetta leggiCasellaData(ui::CasellaTesto& casella, std::time_t registrata, classTotale& totale,
                           const std::string& chiaveErrore = "DATA_NON_ACCETTABILE");
// A text refused by a date box (by leggiCasellaData, or by a box's own rule):
// the box shows `registrata` again and the error `chiaveErrore`, titled
// "Errore", is queued, once however many boxes of one action refuse. A text
// written as a date but no day of the calendar (giornoInesistente) is told
// so instead, naming it: its form is not what to correct.
void rifiutaCasellaData(ui::CasellaTesto& casella, std::time_t registrata, classTotale& totale,
                        const std::string& chiaveErrore = "DATA_NON_ACCETTABILE");
