// The mount table, read for sincronizzaAlbero: whether another file system
// is mounted inside a tree, whose flush must then walk it.

#include "platform/os/Interno.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <string>

namespace os {
namespace interno {

namespace {

// A mount point as the kernel's table writes it: space, tab, newline and
// backslash as three octal digits after a backslash.
std::string puntoDiMontaggio(const std::string& scritto) {
    std::string punto;
    for (std::size_t i = 0; i < scritto.size(); ++i) {
        if (scritto[i] == '\\' && i + 3 < scritto.size() &&
            std::isdigit(static_cast<unsigned char>(scritto[i + 1])) != 0) {
            punto += static_cast<char>(std::strtol(scritto.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            punto += scritto[i];
        }
    }
    return punto;
}

}  // namespace

bool montaggiDentro(int cartella, const std::string& nativo) {
    std::string radice = percorsoAperto(cartella);
    if (radice.empty()) {
        char* reale = realpath(nativo.c_str(), nullptr);
        if (reale == nullptr) return true;
        radice = reale;
        std::free(reale);
    }
    if (radice.empty() || radice.back() != '/') radice += '/';
    FILE* file = std::fopen(tabellaMontaggi().c_str(), "re");
    if (file == nullptr) return true;
    bool dentro = false;
    bool letta = false;
    char* riga = nullptr;
    std::size_t spazio = 0;
    ssize_t lunghezzaRiga;
    while (!dentro && (lunghezzaRiga = getline(&riga, &spazio, file)) >= 0) {
        letta = true;
        std::string testo(riga, static_cast<std::size_t>(lunghezzaRiga));
        if (!testo.empty() && testo.back() == '\n') testo.pop_back();
        // "id parent major:minor root mountpoint options [optional...] -
        // type source superoptions": the fifth field, with the separator
        // after it.
        std::size_t inizio = 0;
        for (int campo = 0; campo < 4 && inizio != std::string::npos; ++campo) {
            inizio = testo.find(' ', inizio);
            if (inizio != std::string::npos) ++inizio;
        }
        const std::size_t fine = inizio == std::string::npos ? inizio : testo.find(' ', inizio);
        if (fine == std::string::npos || fine == inizio || testo.find(" - ", fine) == std::string::npos) {
            dentro = true;  // a line not understood: walk
            break;
        }
        const std::string punto = puntoDiMontaggio(testo.substr(inizio, fine - inizio)) + "/";
        dentro = punto.size() > radice.size() && punto.compare(0, radice.size(), radice) == 0;
    }
    const bool errore = std::ferror(file) != 0;
    std::free(riga);
    std::fclose(file);
    return dentro || !letta || errore;
}

}  // namespace interno
}  // namespace os
