#include "welding/ParametriSaldatura.h"

#include "core/utilitaNumeri.h"
#include "welding/tabelleSaldatura.h"
#include "welding/testiSaldatura.h"

#include <utility>

namespace {

enum Lato { COMUNE, LATO1, LATO2 };

// One child of the "parametri" element: either a text field or one end of a
// pair of floats.
struct Campo {
    const char* nome;
    Lato lato;
    std::string ParametriSaldatura::*testo;
    ParametriSaldatura::Intervallo ParametriSaldatura::*coppia;
    int estremo;
};

using P = ParametriSaldatura;

// The order of the children in the files.
const Campo campi[] = {
    {"tecnologia", COMUNE, &P::tecnologia, nullptr, 0},
    {"spessoreGola_min", COMUNE, nullptr, &P::spessoreGola, P::MIN},
    {"spessoreGola_max", COMUNE, nullptr, &P::spessoreGola, P::MAX},
    {"angoloBCW_min", COMUNE, nullptr, &P::angoloBCW, P::MIN},
    {"angoloBCW_max", COMUNE, nullptr, &P::angoloBCW, P::MAX},
    {"forma1", LATO1, &P::forma1, nullptr, 0},
    {"tipoMateriale1", LATO1, &P::tipoMateriale1, nullptr, 0},
    {"spessore1_min", LATO1, nullptr, &P::spessore1, P::MIN},
    {"spessore1_max", LATO1, nullptr, &P::spessore1, P::MAX},
    {"diametro1_min", LATO1, nullptr, &P::diametro1, P::MIN},
    {"diametro1_max", LATO1, nullptr, &P::diametro1, P::MAX},
    {"forma2", LATO2, &P::forma2, nullptr, 0},
    {"tipoMateriale2", LATO2, &P::tipoMateriale2, nullptr, 0},
    {"spessore2_min", LATO2, nullptr, &P::spessore2, P::MIN},
    {"spessore2_max", LATO2, nullptr, &P::spessore2, P::MAX},
    {"diametro2_min", LATO2, nullptr, &P::diametro2, P::MIN},
    {"diametro2_max", LATO2, nullptr, &P::diametro2, P::MAX},
    {"tipo", COMUNE, &P::tipo, nullptr, 0},
    {"filo", COMUNE, &P::filo, nullptr, 0},
    {"gruppoMaterialeApporto", COMUNE, &P::gruppoMaterialeApporto, nullptr, 0},
    {"posizione", COMUNE, &P::posizione, nullptr, 0},
    {"dettaglio", COMUNE, &P::dettaglio, nullptr, 0},
};

const char* const PIENA_PENETRAZIONE = "piena_pen";

bool latoAttivo(Lato lato, bool lato1, bool lato2) {
    return lato == COMUNE || (lato == LATO1 && lato1) || (lato == LATO2 && lato2);
}

}  // namespace

void ParametriSaldatura::salvaXML(XMLNode parametri, bool lato1, bool lato2) const {
    for (const Campo& campo : campi) {
        if (!latoAttivo(campo.lato, lato1, lato2)) continue;
        const std::string valore = campo.testo != nullptr
                                       ? this->*campo.testo
                                       : realeInStringa((this->*campo.coppia)[campo.estremo]);
        // An empty value leaves the child without text, so that a record
        // read back from memory behaves as one read back from a file.
        parametri.updateChildText(campo.nome, valore);
    }
    const bool presente = parametri.nChildNode(PIENA_PENETRAZIONE) > 0;
    if (piena_pen && !presente) parametri.addChild(PIENA_PENETRAZIONE);
    if (!piena_pen && presente) parametri.deleteChildNode(PIENA_PENETRAZIONE);
}

void ParametriSaldatura::caricaXML(XMLNode parametri, bool lato1, bool lato2) {
    // Read in one pass: joints and positions are read by the thousand.
    const FigliXML figli(parametri);
    for (const Campo& campo : campi) {
        if (!latoAttivo(campo.lato, lato1, lato2)) continue;
        std::string valore;
        if (!figli.getChildText(campo.nome, valore)) {
            // A range stored without a filler type reads as solid wire; one
            // without a filler group has none, whatever the record held.
            if (campo.testo == &P::filo) filo = "S";
            if (campo.testo == &P::gruppoMaterialeApporto) gruppoMaterialeApporto.clear();
            continue;
        }
        if (campo.testo != nullptr) {
            this->*campo.testo = std::move(valore);
        } else {
            (this->*campo.coppia)[campo.estremo] = stringaInReale(valore);
        }
    }
    piena_pen = figli.hasChild(PIENA_PENETRAZIONE);
}

void ParametriSaldatura::copiaDa(const ParametriSaldatura& altro) {
    *this = altro;
}

std::string ParametriSaldatura::descrizioneForma1() const {
    return tabelleCorrenti().forme.descrizioneDi(forma1);
}

std::string ParametriSaldatura::descrizioneForma2() const {
    return tabelleCorrenti().forme.descrizioneDi(forma2);
}

std::string ParametriSaldatura::descrizioneGruppoMateriale1() const {
    const TabellaGruppi15608& gruppi = tabelleCorrenti().gruppi15608;
    const int i = gruppi.posizione(tipoMateriale1);
    if (i < 0) return traduciChiave("non_definito");
    return traduciChiave("GRUPPO") + " " + gruppi.codice(i) + " " + gruppi.descrizione(i);
}

std::string ParametriSaldatura::descrizioneDettaglio() const {
    return tabelleCorrenti().dettagli.descrizioneDi(dettaglio);
}
