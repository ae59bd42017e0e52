#pragma once
// The six control types of welds: 0 VT visual, 1 PT penetrant liquids,
// 2 RT radiography, 3 UT ultrasound, 4 ET eddy currents, 5 MT magnetic
// particles. Files store the index; documents and qualification designations
// show the code; windows show the translated name. Kept here, beside the
// welding tables, because the NDT qualifications name their method by it.

#include <string>

enum { TIPI_CONTROLLO = 6 };

// The code of a type, empty for any index outside 0-5.
std::string codiceTipoControllo(int tipo);
// The translated name of a type; the translated "non definito" for any index
// outside 0-5.
std::string nomeTipoControllo(int tipo);
// The index whose code, or old name such as "CONTR VISIVO", equals the text
// exactly; -1 when none.
int tipoControlloDaCodice(const std::string& testo);
