#pragma once
// The batches and the certificate store that filler and base materials
// share: each material has an item folder under the ZuvidiVA data folder,
// <ZuvidiVA>/<tipo>/<key>/, and a temporary folder <item>/tmp/ where attached
// certificates wait until the material list is saved.

#include "platform/xml/XMLNode.h"

#include <string>
#include <vector>

class classTotale;
class Lotto;

namespace magazzino {

// Computes the two folders for `chiave` (the record's Id) under
// <ZuvidiVA>/<tipo>, falling back to `chiaveFissa` when the Id is empty or
// not a plain name, and creates the missing ones through the file manager.
// Both answers end with '/'; both stay empty without a ZuvidiVA folder.
void impostaCartelleMateriale(classTotale* totale, const std::string& tipo,
                              const std::string& chiave, const std::string& chiaveFissa,
                              std::string& cartella, std::string& cartellaTmp);

// True when a file of exactly this bare name lies below the item folder or
// the temporary folder.
bool esisteFileMateriale(const std::string& cartella, const std::string& cartellaTmp,
                         const std::string& nome);

// Where a certificate is now: the item folder first, then the temporary one;
// "" when the name is not a plain name or the file is in neither.
std::string percorsoFileMateriale(classTotale* totale, const std::string& cartella,
                                  const std::string& cartellaTmp, const std::string& nome);

// Moves every waiting file of the temporary folder into the item folder: a
// verified copy, then the temporary file is set aside. A failed copy leaves
// the file waiting.
void confermaFileMateriale(classTotale* totale, const std::string& cartella,
                           const std::string& cartellaTmp);

// Sets aside every waiting file of the temporary folder (certificates
// attached but never saved).
void scartaFileTemporanei(classTotale* totale, const std::string& cartellaTmp);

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
