#pragma once
// One record in two roles: a visual or non-destructive control carried out on
// a welded joint (inspector, date, result, repair, report indexes), or the
// plan entry of a WPS for one execution class (required control type,
// percentage, running counters of welded joints and of controls done). The
// fields a role does not use keep their defaults.

#include "welding/tipiControllo.h"

#include <ctime>
#include <string>

class Dipendente;

class Controllo {
public:
    Controllo() = default;

    // Controls of this plan's type still owed once n further joints are
    // counted with those already welded: the ceiling of
    // percentuale * (n + giuntiFatti) / 100 - controlliFatti. Not clamped: it
    // is zero or negative when more controls were done than the plan asks.
    int controlliRichiesti(int n) const;
    // The translated name of the record's type.
    std::string getNomeTipo() const;

    // Joint's control.
    Dipendente* controllore = nullptr;  // not owned
    std::time_t dataControllo = -1;
    std::string esito;
    std::string note;
    std::time_t dataRiparazione = -1;
    std::string esitoRiparazione;
    // Zero-based indexes into the job's NDT reports; shown counted from 1.
    int indiceVerbale = -1;
    int indiceVerbaleRiparazione = -1;

    // Both roles: the type done, or the type the plan requires.
    int tipoControllo = -1;

    // WPS plan entry.
    int percentuale = 0;  // 100 = every joint
    int giuntiFatti = 0;
    int controlliFatti = 0;

    // Joint's control: dated, and counted in the controlliFatti of the plan
    // entry of the joint's WPS.
    bool eseguito = false;
};
