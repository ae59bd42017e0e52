#pragma once
// One line of a register that keeps in memory only the identifier and the
// name of each record and reads a record from its file when it is asked for
// (suppliers, instruments). The line remembers which record element of its
// file it stands for: an element without an identifier, which is not listed,
// then cannot make a line address the element of another record.
//
// The lines live in the vectors of a ListaRecord<VoceRegistro>; the register
// owns them.

#include "platform/xml/XMLNode.h"

#include <functional>
#include <string>
#include <vector>

class classTotale;

struct VoceRegistro {
    std::string Id;
    std::string nome;
    // Position among the record elements of its file; -1 for a record that
    // was never written there.
    int elemento = -1;

    const std::string& getId() const { return Id; }
};

namespace registro {

// The text of the element's Id child; "" when it has none.
std::string idElemento(const XMLNode& elemento);

// The element the line stands for: the record element at its position,
// provided its Id is the line's. The empty node otherwise (a record never
// written, a file changed behind the register's back).
XMLNode elementoDellaVoce(const XMLNode& radice, const std::string& nomeElemento,
                          const VoceRegistro& voce);

// The positions, among the record elements, of every element whose Id is
// exactly `id`, in file order. An empty Id matches none.
std::vector<int> posizioniConId(const XMLNode& radice, const std::string& nomeElemento,
                                const std::string& id);

// After the record elements at `rimossi` (ascending) left the file, the
// lines after them stand one place earlier for each.
void scalaPosizioni(std::vector<VoceRegistro*>& voci, const std::vector<int>& rimossi);

// The root of an archive file to write into: the loaded one, or a fresh one
// when the file could not be read (the XML service keeps a damaged file
// aside before it is replaced, and says so).
XMLNode radiceDaScrivere(classTotale* totale, const std::string& file, const std::string& radice);

// Frees the lines and empties the vector.
void liberaVoci(std::vector<VoceRegistro*>& voci);

// The lines as they stand, and those lines put back in place of the current
// ones: after a save whose files were put back as they were, the register
// lists what it listed before (a record never saved included).
std::vector<VoceRegistro> copiaVoci(const std::vector<VoceRegistro*>& voci);
void rimettiVoci(std::vector<VoceRegistro*>& voci, const std::vector<VoceRegistro>& copia);

// The save of a record of a register that names attachments (a supplier's
// documents, an instrument's reports).
struct SalvataggioRegistro {
    std::function<bool()> scrivi;         // writes the record into the file
    std::function<void()> rimettiVoci;    // puts the register's lines back
    std::string file;                     // named when it was not written
    std::string cartella;                 // the attachments' folder
    std::string cartellaTmp;              // where new ones wait
    std::vector<std::string> nominati;    // the names the record lists
    std::string chiaveSalvato;
    std::string chiaveErrore;
};
// Writes the record and files the named attachments waiting, all or
// nothing: when the file cannot be written, or an attachment filed, every
// file is put back, and the lines with them. Then the attachments the
// stored record named (`salvati`) and this one no longer does go aside, and
// `salvati` takes the names now listed. Queues the confirmation or the
// error naming what failed; true when the save stands.
bool salvaConAllegati(classTotale* totale, const SalvataggioRegistro& salvataggio,
                      std::vector<std::string>& salvati);

}  // namespace registro
