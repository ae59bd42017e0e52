#pragma once
// The batches that filler and base materials share. Their certificates live
// in the attachment store of files/cartelleAllegati.h.

#include "platform/xml/XMLNode.h"

#include <string>
#include <vector>

class Lotto;

namespace magazzino {

// The batches that are not used up, in order (the record's own pointers).
std::vector<Lotto*> lottiDisponibili(const std::vector<Lotto*>& lotti);

// Replaces the "lotto" children of a "materiale" element with the batches.
void scriviLotti(XMLNode materiale, const std::vector<Lotto*>& lotti);
// Every certificate name of the batches, in order.
std::vector<std::string> nomiCertificati(const std::vector<Lotto*>& lotti);

// Appends the batches of a "materiale" element to `lotti`.
void leggiLotti(const XMLNode& materiale, std::vector<Lotto*>& lotti,
                std::vector<std::string>* rifiutati);

}  // namespace magazzino
