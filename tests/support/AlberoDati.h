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

// `ora` with the job numbers an operation gave taken back where it left
// them: each year's file of numbers (dati/Archivio/<year>/NumeriCommesse.xml)
// that holds what `dopo` holds put back as `prima` holds it, and the year's
// folder with it where `prima` has none and nothing else is left in it.
inline std::map<std::string, std::string> numeriComePrima(const std::map<std::string, std::string>& ora,
                                                         const std::map<std::string, std::string>& prima,
                                                         const std::map<std::string, std::string>& dopo) {
    const std::string archivio = "dati/Archivio/";
    const std::string numeri = "/NumeriCommesse.xml";
    std::map<std::string, std::string> a = ora;
    for (const auto& [nome, contenuto] : ora) {
        const bool diUnAnno = nome.size() == archivio.size() + 4 + numeri.size() && nome.rfind(archivio, 0) == 0 &&
                              nome.compare(archivio.size() + 4, std::string::npos, numeri) == 0;
        const auto inDopo = dopo.find(nome);
        if (!diUnAnno || inDopo == dopo.end() || inDopo->second != contenuto) continue;
        const auto inPrima = prima.find(nome);
        if (inPrima != prima.end()) {
            a[nome] = inPrima->second;
            continue;
        }
        a.erase(nome);
        const std::string anno = nome.substr(0, archivio.size() + 4);
        const auto dentro = a.lower_bound(anno + "/");
        if (prima.count(anno) == 0 && (dentro == a.end() || dentro->first.rfind(anno + "/", 0) != 0)) a.erase(anno);
    }
    return a;
}

// What an operation cut short left, compared with the trees before and
// after it: nothing when `ora` is one of them as a whole; else how it
// differs from the nearer of the two ("- ", "~ ", "+ ", as differenze()
// marks them). A tree of files each from before or after, but not all from
// the same, is neither. One exception: a job number once given is never
// given again, even by a save the next start undid, so the tree before
// with the numbers the operation gave still kept counts as before.
inline std::vector<std::string> nePrimaNeDopo(const std::map<std::string, std::string>& ora,
                                              const std::map<std::string, std::string>& prima,
                                              const std::map<std::string, std::string>& dopo) {
    if (ora == prima || ora == dopo || numeriComePrima(ora, prima, dopo) == prima) return {};
    const std::vector<std::string> daPrima = differenze(prima, ora);
    const std::vector<std::string> daDopo = differenze(dopo, ora);
    const bool primaPiuVicino = daPrima.size() <= daDopo.size();
    std::vector<std::string> diversi = {primaPiuVicino ? "as before, but:" : "as after, but:"};
    for (const std::string& d : primaPiuVicino ? daPrima : daDopo) diversi.push_back(d);
    return diversi;
}

// The tree without the work folders an operation cut short may leave
// beside its result, each named by the ending `segno` of its name (a
// backup's "_incompleto" folder, say): such a folder and all below it.
inline std::map<std::string, std::string> senzaLavoro(const std::map<std::string, std::string>& albero,
                                                      const std::string& segno) {
    if (segno.empty()) return albero;
    std::map<std::string, std::string> resto;
    for (const auto& [nome, contenuto] : albero) {
        bool lavoro = false;
        for (std::size_t fine = nome.find(segno); fine != std::string::npos && !lavoro;
             fine = nome.find(segno, fine + 1)) {
            const std::size_t dopo = fine + segno.size();
            lavoro = dopo == nome.size() || nome[dopo] == '/';
        }
        if (!lavoro) resto[nome] = contenuto;
    }
    return resto;
}

}  // namespace prova
