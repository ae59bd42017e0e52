#pragma once
// What the journal (Diario.cpp) and its check for staleness (DiarioSuperato.cpp)
// share, and nobody else includes: the states a file may be in, as the
// index writes them, and the lines of an index as a put-back reads them.

#include "platform/os/Impronta.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace os {
namespace righeDiario {

// What a file holds, as the index tells it: nothing, the bytes of a file
// the journal kept, or bytes of a size and checksum.
struct Stato {
    enum class Tipo { assente, copia, impronta };
    Tipo tipo = Tipo::assente;
    std::string copia;  // the kept file's name in the journal
    Impronta impronta;
};

inline Stato statoCopia(const std::string& copia) {
    Stato s;
    s.tipo = Stato::Tipo::copia;
    s.copia = copia;
    return s;
}

inline Stato statoImpronta(const Impronta& impronta) {
    Stato s;
    s.tipo = Stato::Tipo::impronta;
    s.impronta = impronta;
    return s;
}

// "-", "=<kept file>" or "<size>:<checksum in hex>".
std::string testoStato(const Stato& s);

// One line of the index, as a put-back reads it.
struct Riga {
    std::string tipo;      // copia, assente, poi, cartella, rimossa, spostata
    std::string copia;     // copia: the kept file in the journal; spostata:
                           // the folder's new path
    std::string percorso;  // the path named, where it is now
    std::string nome;      // as the journal names it
    Stato stato;           // copia, assente, poi: what the change left
    // Its place has a link on its way: a put-back of the journal's own
    // changes passes it over.
    bool dietroCollegamento = false;
};

// The folders the lines of a journal made, or moved there, each with the
// first line that did, found once for all the lines.
class CartelleFatte {
public:
    explicit CartelleFatte(const std::vector<Riga>& righe);
    // Whether the place line `i` names lies inside a folder that a line
    // before it made, or moved there, and that is gone (`tolta`, asked of
    // such a folder, says so as the put-back finds the disk). Before the
    // journal's changes that folder was not there, nor anything in it:
    // taken away whole (the save's other undo puts a job's backup back in
    // place of the folder its save made, or moved), it left what the line
    // would put back as it was before, and the line has nothing to do.
    bool inCartellaTolta(std::size_t i, const std::function<bool(const std::string&)>& tolta) const;

private:
    const std::vector<Riga>& righe_;
    std::unordered_map<std::string, std::size_t> prima_;
};

// The files a put-back of the journal at `cartella` (whose first
// `daRimettere` lines are still to put back) would find changed since by
// something else than the journal's own changes, each once, in the order
// recorded, as the journal names them: none means it may be put back.
std::vector<std::string> cambiatiDopo(const std::string& cartella, const std::vector<Riga>& righe,
                                      std::size_t daRimettere);

}  // namespace righeDiario
}  // namespace os
