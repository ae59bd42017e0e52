/*
 * Queues messages in parallel lists, where one index describes one message, so additions and
 * removals touch all the lists together. News added before the main window is ready waits in a
 * separate list and joins the queue when finestraPronta runs.
 */
#include "core/gestoreMessaggi.h"

#include <cstddef>

void gestoreMessaggi::aggiungiMessaggio(const std::string& testo, const std::string& titolo, int tipo,
                                        const std::vector<std::string>& chiavi) {
    testi.push_back(testo);
    titoli.push_back(titolo);
    tipi.push_back(tipo);
    gruppi.emplace_back();
    avvisi.push_back(chiavi);
}

// Once a group's message is waiting, only `riga` is used: "b" and then "c" under the text "A" give
// one message of three lines. An empty group matches nothing and starts a new message.
void gestoreMessaggi::aggiungiAlGruppo(const std::string& gruppo, const std::string& testo,
                                       const std::string& riga, const std::string& titolo, int tipo) {
    for (std::size_t i = 0; !gruppo.empty() && i < gruppi.size(); ++i) {
        if (gruppi[i] != gruppo) continue;
        testi[i] += "\n" + riga;
        return;
    }
    aggiungiMessaggio(testo + "\n" + riga, titolo, tipo);
    // aggiungiMessaggio has just appended an empty group name, which is replaced here.
    gruppi.back() = gruppo;
}

void gestoreMessaggi::svuota() {
    testi.clear();
    titoli.clear();
    tipi.clear();
    gruppi.clear();
    avvisi.clear();
}

void gestoreMessaggi::mostrati() {
    std::vector<std::string> chiavi;
    for (const std::vector<std::string>& delMessaggio : avvisi)
        chiavi.insert(chiavi.end(), delMessaggio.begin(), delMessaggio.end());
    // The keys are copied out first because this clears them, and the callback runs last, so a
    // message it queues is not lost.
    svuota();
    if (!chiavi.empty() && avvisiMostrati) avvisiMostrati(chiavi);
}

void gestoreMessaggi::aggiungiDopoAvvio(const std::string& testo, const std::string& titolo, int tipo) {
    if (finestraSu) aggiungiMessaggio(testo, titolo, tipo);
    else dopoAvvio.push_back({testo, titolo, tipo, {}});
}

void gestoreMessaggi::finestraPronta() {
    finestraSu = true;
    for (const Messaggio& m : dopoAvvio) aggiungiMessaggio(m.testo, m.titolo, m.tipo, m.avvisi);
    dopoAvvio.clear();
}

std::vector<gestoreMessaggi::Messaggio> gestoreMessaggi::togliDa(std::size_t da) {
    std::vector<Messaggio> tolti;
    for (std::size_t i = da; i < testi.size(); ++i) tolti.push_back({testi[i], titoli[i], tipi[i], avvisi[i]});
    // Past this point `da` is a valid position, as the iterator arithmetic below requires.
    if (da >= testi.size()) return tolti;
    const auto inizio = static_cast<std::ptrdiff_t>(da);
    testi.erase(testi.begin() + inizio, testi.end());
    titoli.erase(titoli.begin() + inizio, titoli.end());
    tipi.erase(tipi.begin() + inizio, tipi.end());
    gruppi.erase(gruppi.begin() + inizio, gruppi.end());
    avvisi.erase(avvisi.begin() + inizio, avvisi.end());
    return tolti;
}
