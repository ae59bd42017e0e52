#pragma once
// Writing the relation files of the non-conformity and action registers.
//
// A record's relations are rewritten whole at each save. Doing it in one
// load and one save per file, rather than a removal followed by additions,
// means a failed write leaves the file as it was: the record's old pairs are
// never lost without its new ones in their place.

#include <string>
#include <vector>

class classTotale;
class ListaDipendenti;

// One pair as it is written: first child, then second child.
struct Relazione {
    std::string primo;
    std::string idPrimo;
    std::string secondo;
    std::string idSecondo;
};

// In the relation file `file` of the archive folder, removes every
// `relazione` whose first `elemento` child has one of the texts `ids`
// (empty texts are ignored), appends `nuove` at the end, and saves the file,
// creating it when missing. A file that exists but cannot be read is never
// written. True when the file was written.
bool sostituisciRelazioni(classTotale* totale, const std::string& file, const std::string& elemento,
                          const std::vector<std::string>& ids, const std::vector<Relazione>& nuove);

// As sostituisciRelazioni; a file that was not written is added, by its full
// path, to `nonScritti`.
void sostituisciRelazioni(classTotale* totale, const std::string& file, const std::string& elemento,
                          const std::vector<std::string>& ids, const std::vector<Relazione>& nuove,
                          std::vector<std::string>& nonScritti);

// One pair (`elemento` `id`, "dipendente" Id) for every employee listed.
std::vector<Relazione> relazioniDipendenti(const std::string& elemento, const std::string& id,
                                           const ListaDipendenti& dipendenti);
