#include "instruments/RegistrazioneStrumento.h"

// Until the personnel register is part of the program no employee can be
// found: every record keeps the Id it was read with.
std::string RegistrazioneStrumento::getIdOperatore() const { return idOperatore; }

Dipendente* trovaOperatore(classTotale*, const std::string&) { return nullptr; }
