#pragma once
// One delivery (batch) of a filler or base material: its transport document,
// its code, whether it is used up, and the bare file names of its heat
// certificates. A batch lives inside the material that owns it.

#include "platform/xml/XMLNode.h"

#include <cstdint>
#include <string>
#include <vector>

class Lotto {
public:
    Lotto() = default;

    // Writes the attributes and the "certColata" children into a fresh "lotto"
    // element.
    void salvaXML(XMLNode lotto) const;
    // Reads a "lotto" element into this (new) batch. Certificate names that
    // could not stand as a plain file name are not kept; they are appended to
    // `rifiutati` when given.
    void caricaXML(const XMLNode& lotto, std::vector<std::string>* rifiutati = nullptr);

    std::string ddt;
    std::string codice;
    bool esaurito = false;
    // Position in the older global batch file for a batch carried over from
    // it, -1 for every other batch; old job data finds its batch by it.
    std::int32_t indiceLegacy = -1;
    std::vector<std::string> certColata;
};
