#pragma once
// The data folder as the tests of operations cut short compare it and put
// it back between two runs.

#include "files/bloccoCartelle.h"
#include "platform/os/Temporanei.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <map>
#include <string>

namespace prova {

// Left out: the file managers' logs (they grow with every start), the lock
// files (they name the process), the backup log, and the temporary files,
// marked as the program's, that a write killed as its file took the
// target's place leaves beside it (no reader takes them for a record). A
// link reads "<collegamento>", whatever it points at.
inline std::map<std::string, std::string> alberoDati(const std::string& cartella) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> voci;
    for (const auto& v : fs::recursive_directory_iterator(cartella)) {
        const std::string nome = v.path().filename().string();
        if (nome.rfind("gestoreFile", 0) == 0 && v.path().extension() == ".log") continue;
        if (nome == bloccoCartelle::nomeFile || nome == "logBackup.txt") continue;
        if (os::haNomeTemporaneo(nome) && os::eTemporaneoProprio(v.path().string())) continue;
        const std::string voce = fs::relative(v.path(), cartella).generic_string();
        voci[voce] = v.is_symlink()        ? "<collegamento>"
                     : v.is_regular_file() ? leggiFile(v.path().string())
                     : v.is_directory()    ? "<cartella>"
                                           : "<altro>";
    }
    return voci;
}

// The folder put back as the copy `copia` holds it, the files' times
// included (a journal acts only on files it finds as it left them).
inline void rimettiCartella(const std::string& copia, const std::string& cartella) {
    namespace fs = std::filesystem;
    fs::remove_all(cartella);
    fs::copy(copia, cartella, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    for (const auto& v : fs::recursive_directory_iterator(copia)) {
        if (!v.is_regular_file() || v.is_symlink()) continue;
        fs::last_write_time(fs::path(cartella) / fs::relative(v.path(), copia), fs::last_write_time(v.path()));
    }
}

}  // namespace prova
