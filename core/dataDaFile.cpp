#include "core/dataDaFile.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "core/utilitaDate.h"

#include <mutex>
#include <set>

namespace {

// Records of a list may be read on several threads.
std::mutex& guardia() {
    static std::mutex m;
    return m;
}

void segnala(const XMLNode& elemento, const std::string& campo, const std::string& testo) {
    if (totale == nullptr || totale->gestoreMessaggi == nullptr) return;
    const std::string file = elemento.file();
    // The record the field belongs to: the nearest element up the tree that
    // has an Id (an employee's, for a renewal of one of his qualifications).
    std::string id;
    for (XMLNode e = elemento; !e.isEmpty() && !e.getChildText("Id", id);) e = e.getParentNode();
    const std::string riga = campo + (id.empty() ? "" : " (Id " + id + ")") + ": " + testo;
    std::lock_guard<std::mutex> chiave(guardia());
    static std::set<std::string> detti;
    if (!detti.insert(file + '\n' + riga).second) return;
    const auto traduci = [](const char* chiave) {
        return totale->gestoreLingua != nullptr ? totale->gestoreLingua->traduci(chiave) : std::string(chiave);
    };
    totale->gestoreMessaggi->aggiungiAlGruppo("DATA_NON_VALIDA_NEL_FILE\n" + file,
                                              traduci("DATA_NON_VALIDA_NEL_FILE") + "\n" + file, riga,
                                              traduci("ATTENZIONE"), gestoreMessaggi::AVVISO);
}

}  // namespace

std::time_t dataDaFile(const XMLNode& elemento, const std::string& campo, const std::string& testo) {
    if (testo.empty()) return -1;
    // stringaInData alone would roll a day the month lacks into the next
    // month.
    const std::time_t data = eDataValida(testo) ? stringaInData(testo) : -1;
    if (data == -1) segnala(elemento, campo, testo);
    return data;
}

std::time_t leggiDataDaFile(const XMLNode& elemento, const std::string& campo, std::time_t seManca) {
    std::string testo;
    if (!elemento.getChildText(campo, testo)) return seManca;
    return dataDaFile(elemento, campo, testo);
}
