#pragma once
// Listing a folder, in the one order the whole program uses.

#include "platform/os/Errori.h"

#include <string>
#include <vector>

namespace os {

struct VoceCartella {
    std::string nome;     // Windows-1252; a byte it cannot hold becomes '?'
    bool cartella = false;      // a folder, or a link to one
    bool collegamento = false;  // the entry itself is a symbolic link
    // Neither a regular file nor a folder, through a link too: a FIFO, a
    // device, a socket, or a link whose target is missing.
    bool speciale = false;
};

enum class QualiVoci { tutte, soloFile, soloCartelle };

// Appends the entries of a folder ("." and ".." left out; other names that
// begin with a dot are listed) sorted by name, case-insensitively and then
// byte-wise, so the order is the same on every run and machine.
// Answers 0 when the folder was read to its end, else the error number.
// When the folder cannot be opened at all (missing, not a folder, no
// access) nothing is appended and *aperta (when given) is set to false:
// an empty folder answers 0 with *aperta true, one that could not be
// listed never looks like it.
int elencaCartella(const std::string& cartella, std::vector<VoceCartella>& voci,
                   QualiVoci quali = QualiVoci::tutte, bool* aperta = nullptr);
// The ordering elencaCartella uses: true when a comes before b.
bool nomePrima(const std::string& a, const std::string& b);

}  // namespace os
