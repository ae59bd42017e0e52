#include "procedures/Controllo.h"

#include <cmath>

int Controllo::controlliRichiesti(int n) const {
    // Double precision: the quotient is a multiple of 1/100, so the ceiling
    // of the exact value is found.
    const double dovuti = static_cast<double>(percentuale) *
                              (static_cast<double>(n) + static_cast<double>(giuntiFatti)) / 100.0 -
                          static_cast<double>(controlliFatti);
    return static_cast<int>(std::ceil(dovuti));
}

std::string Controllo::getNomeTipo() const {
    return nomeTipoControllo(tipoControllo);
}
