#pragma once
// A year of the archive in the older layout, as the tests of its
// conversion need it: all its jobs in one yearly file, their marks in
// another, linked by a relation file, the yearly files of positions and
// joints empty. Nothing in it lacks anything a conversion would name, so
// that the conversion's summary says only what it converted.

#include "support/TestSupport.h"

#include <filesystem>
#include <string>
#include <utility>

namespace prova {

// Writes <archivio>/<anno>/ with `commesse` jobs (<anno>_1, ...) of
// `marche` marks each.
inline void scriviAnnoVecchio(const std::string& archivio, const std::string& anno, int commesse, int marche) {
    std::string elencoCommesse, elencoMarche, relazioni;
    for (int c = 1; c <= commesse; ++c) {
        const std::string id = anno + "_" + std::to_string(c);
        elencoCommesse += "<commessa><Id>" + id + "</Id><nome>Commessa " + std::to_string(c) + "</nome><dataInizio>10/03/" +
                          anno + "</dataInizio><statoCommessa>1</statoCommessa></commessa>";
        for (int m = 1; m <= marche; ++m) {
            const std::string marca = anno + "_" + std::to_string(100 * c + m);
            elencoMarche += "<marca><Id>" + marca + "</Id><nome>M" + marca + "</nome></marca>";
            relazioni += "<relazione><commessa>" + id + "</commessa><marca>" + marca + "</marca></relazione>";
        }
    }
    const std::pair<const char*, std::string> file[] = {
        {"Commesse.xml", "<Commesse>" + elencoCommesse + "</Commesse>"},
        {"Marche.xml", "<Marche>" + elencoMarche + "</Marche>"},
        {"ZRelComComp.xml", "<Relazioni>" + relazioni + "</Relazioni>"},
        {"Posizioni.xml", "<Posizioni/>"},
        {"ZRelCompMat.xml", "<Relazioni/>"},
        {"ZRelCompSald.xml", "<Relazioni/>"},
        {"Giunti.xml", "<Giunti/>"},
        {"ZRelSaldMat.xml", "<Relazioni/>"}};
    const std::string cartella = archivio + "/" + anno;
    std::filesystem::create_directories(cartella);
    for (const auto& [nome, corpo] : file)
        scriviFile(cartella + "/" + nome, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + corpo);
}

}  // namespace prova
