#pragma once
// What a job's save finds lacking in the records it writes, kind by kind,
// each record named: a welded joint without both its positions, without a
// WPS, or whose WPS no qualified welder covers, and a position that no
// joint of its mark joins. A save tells these as warnings of its own, a few
// a kind; a caller that tells many saves at once (the conversion of an
// older archive) gathers them here instead (Commessa::mancanzeRaccolte) and
// groups them itself.

#include <string>
#include <vector>

struct MancanzeSalvataggio {
    enum Tipo { giuntoSenzaPosizioni, giuntoSenzaWps, giuntoSenzaSaldatori, posizioneNonSaldata, numeroTipi };
    // The records' full names (joint or position, then its mark), by kind,
    // in the order the save met them.
    std::vector<std::string> nomi[numeroTipi];
};
