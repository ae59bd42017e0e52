/*
 * A single table, indexed by control type, serves the conversions in both directions: index to
 * code or translated name, and text back to index. Row order therefore defines the index, and
 * moving a row would change the meaning of stored values.
 */
#include "welding/tipiControllo.h"

#include "welding/testiSaldatura.h"

namespace {

struct TipoControllo {
    const char* codice;
    const char* nomeVecchio;  // how older files name the type; null when never
    const char* chiaveNome;
};

const TipoControllo tipi[TIPI_CONTROLLO] = {
    {"VT", "CONTR VISIVO", "TIPO_CONTR_VISIVO"},
    {"PT", "CONTR LIQUIDI", "TIPO_CONTR_LIQUIDI"},
    {"RT", "CONTR RAGGIX", "TIPO_CONTR_RAGGIX"},
    {"UT", "CONTR ULTRA", "TIPO_CONTR_ULTRA"},
    {"ET", nullptr, "TIPO_CONTR_CORR_IND"},
    {"MT", nullptr, "TIPO_CONTR_PART_MAGN"},
};

bool valido(int tipo) { return tipo >= 0 && tipo < TIPI_CONTROLLO; }

}  // namespace

std::string codiceTipoControllo(int tipo) {
    if (!valido(tipo)) return "";
    return tipi[tipo].codice;
}

std::string nomeTipoControllo(int tipo) {
    if (!valido(tipo)) return traduciChiave("non definito");
    return traduciChiave(tipi[tipo].chiaveNome);
}

int tipoControlloDaCodice(const std::string& testo) {
    for (int i = 0; i < TIPI_CONTROLLO; ++i) {
        if (testo == tipi[i].codice) return i;
        // The null test must come first, since a std::string cannot be compared with a null
        // pointer; ET and MT have no old name.
        if (tipi[i].nomeVecchio != nullptr && testo == tipi[i].nomeVecchio) return i;
    }
    return -1;
}
