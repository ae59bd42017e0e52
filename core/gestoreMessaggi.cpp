#include "core/gestoreMessaggi.h"

void gestoreMessaggi::aggiungiMessaggio(const std::string& testo, const std::string& titolo,
                                        int tipo) {
    testi.push_back(testo);
    titoli.push_back(titolo);
    tipi.push_back(tipo);
    gruppi.emplace_back();
}

void gestoreMessaggi::aggiungiAlGruppo(const std::string& gruppo, const std::string& testo,
                                       const std::string& riga, const std::string& titolo, int tipo) {
    for (std::size_t i = 0; !gruppo.empty() && i < gruppi.size(); ++i) {
        if (gruppi[i] != gruppo) continue;
        testi[i] += "\n" + riga;
        return;
    }
    aggiungiMessaggio(testo + "\n" + riga, titolo, tipo);
    gruppi.back() = gruppo;
}

void gestoreMessaggi::svuota() {
    testi.clear();
    titoli.clear();
    tipi.clear();
    gruppi.clear();
}
