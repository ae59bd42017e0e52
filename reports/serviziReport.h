#pragma once
// What the job documents share: the translated text of a key, the queued
// messages, and the marks the page and table writers read in a text.

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/motivoErrore.h"

#include <string>

namespace serviziReport {

// Cell and paragraph conventions of the writers: a forced line break, the
// separator of the pieces of a cell line, an empty check box.
const std::string A_CAPO = "\xA7lb";
const std::string PEZZO = "\xA7";
const std::string CASELLA = "$c";

// The key's text in the current language; the key itself without a table.
inline std::string T(const std::string& chiave) {
    if (totale == nullptr || totale->gestoreLingua == nullptr) return chiave;
    return totale->gestoreLingua->traduci(chiave);
}

inline void accoda(const std::string& testo, const std::string& titolo, int tipo) {
    if (totale == nullptr || totale->gestoreMessaggi == nullptr) return;
    totale->gestoreMessaggi->aggiungiMessaggio(testo, titolo, tipo);
}

// The one error of a document that could not be written; where its file
// could not be written (`errore`, the system layer's), the file and why,
// in words.
inline std::string testoStampaFallita(const classTotale* t, const std::string& percorso, int errore) {
    if (errore == 0 || t == nullptr || t->gestoreLingua == nullptr) return T("DE_IMP_PDF");
    return t->gestoreLingua->traduci("DE_IMP_PDF_FILE") + "\n" + conMotivo(t, percorso, errore);
}
inline void erroreStampa(const std::string& percorso = std::string(), int errore = 0) {
    accoda(testoStampaFallita(totale, percorso, errore), T("Errore"), gestoreMessaggi::ERRORE);
}

}  // namespace serviziReport
