#pragma once
// One qualification of a person: welding coordinator, NDT inspector to
// EN ISO 9712, welder to EN 287-1 or EN ISO 9606-1, auditor, or another kind
// with a free name. It has no element of its own: it is stored, shown and
// exchanged as its designation, one line of text (codice / daCodice).

#include "welding/ParametriSaldatura.h"

#include <ctime>
#include <string>
#include <vector>

class Qualifica {
public:
    // Kinds of qualification, numbered as the training events grant them.
    enum Tipo { COORDINATORE = 1, CONTROLLORE = 2, SALDATORE = 3, AUDITOR = 4, ALTRA = 5 };

    Qualifica() = default;

    // The latest of the expiry granted with the qualification and of those
    // granted by its renewals; -1 when none is set.
    std::time_t scadenzaEffettiva() const;

    // The designation, such as "EN 9606-1:2013 135 P FW FM1 S t10  PB ml".
    // For the files (perArchivio) every blank is written as "_".
    std::string codice(bool perArchivio) const;
    // Sets the fields the designation names; the others keep their values. A
    // text that is no designation changes nothing.
    void daCodice(const std::string& testo, bool perArchivio);

    std::string idEvento;
    std::vector<std::string> idRinnovi;
    std::time_t scadenza = -1;
    // Entry i was granted by the renewal idRinnovi[i].
    std::vector<std::time_t> scadenzeRinnovi;
    int tipoQualifica = -1;
    std::string nomeAltraQualifica;  // kind 5
    int livello = -1;                // kind 2
    int tipoControllo = -1;          // kind 2: control type 0-5 (tipiControllo.h)
    // Kind 3: the test piece. The designation carries process, form, joint
    // type, group, filler, minimum thickness and diameter, position and
    // details; reading one sets both sides alike.
    ParametriSaldatura parametri;
    std::string norma = "9606-1:2013";  // kind 3: "9606-1:2013", "287-1:2011", "287-1:2004"
};
