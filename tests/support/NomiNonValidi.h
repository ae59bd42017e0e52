#pragma once
// The texts a record file or a user can hand the program where one plain
// file or folder name is wanted. Each of them must be refused with a clear
// message: it names no file, the folder itself or its parent, a file
// somewhere else, a file other than the one shown (a NUL cuts the path
// short), or one the file system cannot hold (over 255 bytes).

#include <string>
#include <vector>

namespace prova {

struct NomeNonValido {
    std::string testo;
    const char* descrizione;  // for SCOPED_TRACE, as the text may hold a NUL
};

inline std::vector<NomeNonValido> nomiNonValidi() {
    return {
        {"", "vuoto"},
        {".", "punto"},
        {"..", "punto punto"},
        {"a/b", "con una barra"},
        {"/assoluto", "assoluto"},
        {std::string("x\0y", 3), "con un NUL"},
        {std::string(300, 'n'), "di 300 caratteri"},
    };
}

// Bytes that are no UTF-8 ("\xC3(" is a broken sequence, "\xFF" never
// occurs in it) are Windows-1252 text inside the program, as every accented
// name is ("Per\xF2" is "Però"): such a name is accepted, and what is written
// under it lands inside its folder, named by the UTF-8 form of the same
// characters.
inline const std::string nomeNonUtf8 = "Per\xF2\xC3(\xFF";
// The same name as the file system shows it.
inline const std::string nomeNonUtf8Nativo = "Per\xC3\xB2\xC3\x83(\xC3\xBF";

// Every file and folder below `cartella` but outside `esclusa` (a folder
// below it, left out with all it holds), as paths relative to `cartella`,
// sorted. Taken before and after a refused operation, it shows that nothing
// was written outside the data folder.
std::vector<std::string> fuoriDa(const std::string& cartella, const std::string& esclusa);

}  // namespace prova
