#include "core/gestoreMessaggi.h"

void gestoreMessaggi::aggiungiMessaggio(const std::string& testo, const std::string& titolo,
                                        int tipo) {
    testi.push_back(testo);
    titoli.push_back(titolo);
    tipi.push_back(tipo);
}

void gestoreMessaggi::svuota() {
    testi.clear();
    titoli.clear();
    tipi.clear();
}
