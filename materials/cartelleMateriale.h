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
// Appends the batches of a "materiale" element to `lotti`.
void leggiLotti(const XMLNode& materiale, std::vector<Lotto*>& lotti,
                std::vector<std::string>* rifiutati);

// "put": the first child of that name gets the text, or a new child is
// appended with it.
void scriviFiglio(XMLNode elemento, const std::string& nome, const std::string& testo);
// True when the child exists and has a non-empty first text, which goes to
// `testo`.
bool leggiFiglio(const XMLNode& elemento, const std::string& nome, std::string& testo);
// Removes the first child of that name, if any.
void rimuoviFiglio(XMLNode elemento, const std::string& nome);

}  // namespace magazzino
