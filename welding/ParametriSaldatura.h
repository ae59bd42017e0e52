#pragma once
// A weld or a range of welds: process, product form and material group of the
// two joined sides, minimum and maximum of throat, branch angle, thickness and
// outside diameter, joint type, filler, position, weld details and full
// penetration. Joints, positions, base materials, WPS, WPQR and personnel
// qualifications each own one; the coverage rules compare them.
//
// The texts are codes of the welding tables (tabelleSaldatura.h), compared
// exactly; the record itself never checks them.

#include "platform/xml/XMLNode.h"

#include <array>
#include <string>

class ParametriSaldatura {
public:
    // Minimum then maximum; 0 stands for a value not given.
    using Intervallo = std::array<float, 2>;
    enum { MIN = 0, MAX = 1 };

    ParametriSaldatura() = default;

    // Reads the fields from the children of a "parametri" element. The fields
    // of a side whose flag is off keep their values.
    void caricaXML(XMLNode parametri, bool lato1, bool lato2);
    // Writes the fields as children of a "parametri" element, in the order the
    // files have always had; the children of a side whose flag is off are left
    // as they are.
    void salvaXML(XMLNode parametri, bool lato1, bool lato2) const;
    void copiaDa(const ParametriSaldatura& altro);

    // Descriptions of the codes from the welding tables, the translated
    // "non_definito" for a code no table knows.
    std::string descrizioneForma1() const;
    std::string descrizioneForma2() const;
    // "Gruppo 1.1 <description>" (the word translated).
    std::string descrizioneGruppoMateriale1() const;
    std::string descrizioneDettaglio() const;

    std::string tecnologia;
    std::string forma1;
    std::string forma2;
    std::string tipoMateriale1;
    std::string tipoMateriale2;
    Intervallo spessoreGola{0.0f, 0.0f};
    Intervallo angoloBCW{0.0f, 0.0f};
    Intervallo spessore1{0.0f, 0.0f};
    Intervallo spessore2{0.0f, 0.0f};
    Intervallo diametro1{0.0f, 0.0f};
    Intervallo diametro2{0.0f, 0.0f};
    std::string tipo;
    std::string filo;
    std::string gruppoMaterialeApporto;
    std::string posizione;
    // Several details are joined with "-"; a code may hold a blank ("ss nb").
    std::string dettaglio;
    bool piena_pen = false;
};
