#pragma once
// The rescheduling history of a planned date: one entry each time the date
// was changed, with when the change was recorded, the date entered (-1 when
// the field was cleared) and a note on why. Entries are only appended. The
// current planned date is the last entry's; an empty history means no date
// was ever planned.
//
// Actions keep two histories (resolution and effectiveness check), a
// non-conformity one (resolution). In a record's element each entry is one
// child, named by the history (`risoluzione_quando`, `efficacia_quando`),
// holding `dataRegistrazione`, `dataInserita` and `nota`. Dates are written
// as days (dd/mm/yyyy): the time of recording does not survive a save.

#include "platform/xml/XMLNode.h"

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

class StoricoRipianificazione {
public:
    void aggiungi(std::time_t registrazione, std::time_t inserita, const std::string& testo = "");
    std::size_t numeroVoci() const { return dataRegistrazione.size(); }
    // The last entry's date; -1 for an empty history.
    std::time_t dataCorrente() const;

    // Removes every child named `nome` of the element, the last first, then
    // appends one per entry, in entry order, at the element's end.
    void salvaXML(XMLNode elemento, const std::string& nome) const;
    // Appends one entry per child named `nome`, in document order; a missing
    // or empty date reads -1, a missing note empty.
    void caricaXML(const XMLNode& elemento, const std::string& nome);

    // Parallel, always of equal length.
    std::vector<std::time_t> dataRegistrazione;
    std::vector<std::time_t> dataInserita;
    std::vector<std::string> nota;
};
