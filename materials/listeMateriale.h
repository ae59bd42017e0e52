#pragma once
// Steps the three warehouse lists (gases, filler and base materials) share.

#include "platform/xml/XMLNode.h"

#include "core/utilitaNumeri.h"

#include <string>
#include <vector>

class classTotale;

namespace magazzino {

// 1 + the largest number that a live or a deleted Id begins with, "0" when
// there is none: identifiers are never given twice.
template <class Record>
std::string prossimoIdDi(const std::vector<Record*>& vivi,
                         const std::vector<Record*>& eliminati) {
    int n = 0;
    for (const auto* elenco : {&vivi, &eliminati})
        for (const Record* r : *elenco) {
            const int v = stringaInIntero(r->getId());
            if (v >= n) n = v + 1;
        }
    return interoInStringa(n);
}

// The first live record with exactly this Id, or null.
template <class Record>
Record* trovaIdIn(const std::vector<Record*>& vivi, const std::string& id) {
    for (Record* r : vivi)
        if (r->getId() == id) return r;
    return nullptr;
}

// Moves live record i to the deleted ones (appended first, then taken out).
template <class Record>
void spostaInEliminati(std::vector<Record*>& vivi, std::vector<Record*>& eliminati, int i) {
    eliminati.push_back(vivi[static_cast<std::size_t>(i)]);
    vivi.erase(vivi.begin() + i);
}

template <class Record>
int posizioneDi(const std::vector<Record*>& vivi, const Record* r) {
    for (std::size_t i = 0; i < vivi.size(); ++i)
        if (vivi[i] == r) return static_cast<int>(i);
    return -1;
}

template <class Record>
int posizioneDiId(const std::vector<Record*>& vivi, const std::string& id) {
    for (std::size_t i = 0; i < vivi.size(); ++i)
        if (vivi[i]->getId() == id) return static_cast<int>(i);
    return -1;
}

// The root element of an archive file ("" root when there is no XML service).
XMLNode caricaArchivio(classTotale* totale, const std::string& nome, const std::string& radice);
// Writes an archive file; false when it was not written.
bool salvaArchivio(classTotale* totale, const std::string& nome, XMLNode radice);
// Translates and queues a message.
void accodaMessaggio(classTotale* totale, const std::string& testo, const std::string& chiaveTitolo,
                     int tipo);
std::string traduci(classTotale* totale, const std::string& chiave);
// Queues the outcome of a list's save: the confirmation when nothing failed,
// else the error key followed by the files that were not written.
bool esitoSalvataggio(classTotale* totale, const std::vector<std::string>& nonScritti,
                      const std::string& chiaveOk, const std::string& chiaveErrore);
// Queues one warning for a record whose file held names that could not
// become part of a path.
void segnalaNomiRifiutati(classTotale* totale, const std::string& file,
                          const std::string& record, const std::vector<std::string>& rifiutati);

}  // namespace magazzino
