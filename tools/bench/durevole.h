#pragma once
// The baselines of durable work: the same files made durable as a plain
// program makes them so, each file and folder flushed on its own, several
// at a time, with nothing of the program's (no journal, no record, no
// second copy).

#include <string>
#include <utility>
#include <vector>

namespace banco {

// Flushes every file and folder under `cartella`, the folder itself and the
// one holding it, sixteen at a time. Throws std::runtime_error when one
// could not be flushed.
void sincronizzaOgniVoce(const std::string& cartella);

// A plain copy of the folder `da` as the new folder `a`, then each of its
// files and folders flushed (sincronizzaOgniVoce).
void copiaDurevole(const std::string& da, const std::string& a);

// Files held in memory by their paths relative to a folder, to be written
// again elsewhere as a program writes what it made.
struct FileInMemoria {
    std::vector<std::pair<std::string, std::string>> file;  // relative path, bytes

    // Every regular file under `cartella`, at any depth.
    void leggiSotto(const std::string& cartella);
    // The file at `percorso`, to be written as `relativo`.
    void aggiungi(const std::string& percorso, const std::string& relativo);
    // Writes them all under the new folder `cartella`, its folders made as
    // needed, then flushes each file and folder (sincronizzaOgniVoce).
    void scriviDurevoli(const std::string& cartella) const;
};

}  // namespace banco
