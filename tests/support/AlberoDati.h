#pragma once
// The data folder as the tests of operations cut short compare it and put
// it back between two runs.

#include "files/bloccoCartelle.h"
#include "platform/os/Temporanei.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

// The names whose bytes in `ora` are neither those `prima` nor those `dopo`
// holds (a name that is not there counts as one more value): what an
// operation cut short left that is neither before nor after it.
inline std::vector<std::string> ibridi(const std::map<std::string, std::string>& ora,
                                       const std::map<std::string, std::string>& prima,
                                       const std::map<std::string, std::string>& dopo) {
    std::map<std::string, bool> nomi;
    for (const auto* a : {&ora, &prima, &dopo})
        for (const auto& voce : *a) nomi[voce.first] = true;
    const auto valore = [](const std::map<std::string, std::string>& a, const std::string& n) {
        const auto it = a.find(n);
        return it == a.end() ? std::string("<assente>") : it->second;
    };
    std::vector<std::string> diversi;
    for (const auto& n : nomi) {
        const std::string v = valore(ora, n.first);
        if (v != valore(prima, n.first) && v != valore(dopo, n.first))
            diversi.push_back(n.first + (ora.count(n.first) ? "" : " (mancante)"));
    }
    return diversi;
}

}  // namespace prova
