/*
 * Answers questions about paths by converting the Windows-1252 text to its native form and asking
 * the file system, without changing anything there. The helpers in `interno` take paths already in
 * native form, while the public functions take program text and convert it first. Results travel
 * on two channels: the return value, and an error code set through fallito, falliscoErrno,
 * riuscito or impostaErrore. Where false or -1 may have more than one cause, that code tells the
 * caller which it was. Most of the metadata queries go through statoDi, which follows links; those
 * concerned with the name itself use lstat.
 */
#include "platform/os/Percorsi.h"

#include "platform/os/Codifica.h"
#include "platform/os/Errori.h"
#include "platform/os/Interno.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

namespace os {

using namespace interno;

namespace interno {

// Works on the text alone: "a/b" gives "a", "/a" gives "/" and a bare "a" gives ".", so the result
// is never empty and can be opened as a folder.
std::string cartellaDi(const std::string& nativo) {
    const std::string::size_type p = nativo.find_last_of('/');
    if (p == std::string::npos) return ".";
    if (p == 0) return "/";
    return nativo.substr(0, p);
}

std::string nomeDi(const std::string& nativo) {
    const std::string::size_type p = nativo.find_last_of('/');
    return p == std::string::npos ? nativo : nativo.substr(p + 1);
}

// Uses lstat, so a link counts even if its target is gone. On false, errno still holds the reason,
// which esisteNome reads straight afterwards.
bool esisteNativo(const std::string& nativo) {
    struct stat st;
    return lstat(nativo.c_str(), &st) == 0;
}

bool cartellaNativa(const std::string& nativo) {
    struct stat st;
    return stat(nativo.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Looks at the mode bits only, not at who is asking: 0444 is read-only, 0644 is not.
bool solaLettura(const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool haCaratteriDiControllo(const std::string& testo) {
    return std::any_of(testo.begin(), testo.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace interno

std::string percorsoNativo(const std::string& percorso) {
    // The system reads a path up to its first NUL: "a/x\0y" would be "a/x",
    // another file than the one named. Such a path names none.
    if (percorso.find('\0') != std::string::npos) return std::string();
    return codifica::daWindows1252(percorso);
}

namespace {

// The status of a path the program names; when it cannot be read the error
// is set as for every other call and false is returned.
bool statoDi(const std::string& percorso, struct stat& st) {
    const std::string nativo = percorsoNativo(percorso);
    // falliscoErrno must follow the failed call directly, before anything else can overwrite
    // errno.
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    return true;
}

}  // namespace

bool eFile(const std::string& percorso) {
    struct stat st;
    if (!statoDi(percorso, st)) return false;
    if (S_ISDIR(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);
    return riuscito();
}

bool eCartella(const std::string& percorso) {
    struct stat st;
    if (!statoDi(percorso, st)) return false;
    if (!S_ISDIR(st.st_mode)) return fallito(ERRORE_NON_CARTELLA);
    return riuscito();
}

bool eFileOrdinario(const std::string& percorso) {
    struct stat st;
    if (!statoDi(percorso, st)) return false;
    if (!S_ISREG(st.st_mode)) return fallito(ERRORE_ACCESSO_NEGATO);
    return riuscito();
}

bool eSolaLettura(const std::string& percorso) {
    struct stat st;
    if (!statoDi(percorso, st)) return false;
    // False is also an ordinary answer here, so the error is cleared to tell "writable" from
    // "could not be examined".
    impostaErrore(ERRORE_NESSUNO);
    return solaLettura(st);
}

bool stessoFile(const std::string& a, const std::string& b) {
    struct stat stA;
    struct stat stB;
    if (!statoDi(a, stA) || !statoDi(b, stB)) return false;
    impostaErrore(ERRORE_NESSUNO);
    // Inode numbers are unique only within one device, so both fields must match.
    return stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
}

bool esisteNome(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    if (!esisteNativo(nativo)) return falliscoErrno(nativo);
    return riuscito();
}

bool cartellaLeggibile(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (stat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    if (!S_ISDIR(st.st_mode)) return fallito(ERRORE_NON_CARTELLA);
    // opendir needs only read permission; without this check a folder lacking the search
    // permission would pass although nothing in it could be opened.
    if (!cartellaAccessibile(percorso)) return false;
    DIR* d = opendir(nativo.c_str());
    if (!d) return falliscoErrno(nativo);
    int errore = 0;
    for (;;) {
        // readdir returns null both at the end and on failure, and leaves errno alone at the end.
        // Clearing it before each call is what tells the two apart.
        errno = 0;
        if (readdir(d) != nullptr) continue;
        errore = errno;
        break;
    }
    // The reading error was saved in `errore` because closedir may change errno.
    closedir(d);
    return errore == 0 ? riuscito() : fallito(daErrno(errore, nativo));
}

bool cartellaAccessibile(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    // As the program's own calls will be checked: by the effective user.
    if (faccessat(AT_FDCWD, nativo.c_str(), R_OK | X_OK, AT_EACCESS) != 0) return falliscoErrno(nativo);
    return riuscito();
}

bool cartellaScrivibile(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    // W_OK also fails with EROFS on a file system mounted read-only, even where the mode bits
    // would allow writing.
    if (faccessat(AT_FDCWD, nativo.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return falliscoErrno(nativo);
    return riuscito();
}

namespace {

// True when exactly one entry of the native folder reads as `parte`, and
// that entry is `parte` byte for byte.
bool unicaVoceFedele(const std::string& cartellaNativa, const std::string& parte) {
    DIR* d = opendir(cartellaNativa.c_str());
    if (!d) return falliscoErrno(cartellaNativa);
    const std::string nativa = codifica::daWindows1252(parte);
    int simili = 0;
    bool stessa = false;
    while (const struct dirent* voce = readdir(d)) {
        // Compares in Windows-1252, where different native names can read alike: with "Łx" and
        // "?x" side by side, both read "?x" and `simili` reaches 2. With "Łx" alone it is 1, but
        // `stessa` stays false, so the name is still refused.
        if (codifica::inWindows1252(voce->d_name) != parte) continue;
        ++simili;
        stessa = stessa || nativa == voce->d_name;
    }
    closedir(d);
    return simili == 1 && stessa ? riuscito() : fallito(ERRORE_NOME_NON_VALIDO);
}

}  // namespace

bool percorsoFedele(const std::string& percorso) {
    if (haCaratteriDiControllo(percorso)) return fallito(ERRORE_NOME_NON_VALIDO);
    // Walks the parts between slashes. For "/a/b?" they are "", "a" and "b?", starting at 0, 1 and
    // 3; only the last holds '?', so only "/a" is listed.
    for (std::string::size_type inizio = 0; inizio < percorso.size();) {
        std::string::size_type fine = percorso.find('/', inizio);
        if (fine == std::string::npos) fine = percorso.size();
        const std::string parte = percorso.substr(inizio, fine - inizio);
        if (parte.find('?') != std::string::npos) {
            // The folder holding this part: the current one for a first part, the root when the
            // part follows a leading '/', otherwise the text before the separating slash.
            const std::string cartella = inizio == 0 ? "." : inizio == 1 ? "/" : percorso.substr(0, inizio - 1);
            if (!unicaVoceFedele(percorsoNativo(cartella), parte)) return false;
        }
        inizio = fine + 1;
    }
    return riuscito();
}

bool eCollegamento(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    struct stat st;
    if (lstat(nativo.c_str(), &st) != 0) return falliscoErrno(nativo);
    impostaErrore(ERRORE_NESSUNO);
    return S_ISLNK(st.st_mode);
}

bool eDentro(const std::string& percorso, const std::string& cartella) {
    struct stat stCartella;
    const std::string nativoCartella = percorsoNativo(cartella);
    if (stat(nativoCartella.c_str(), &stCartella) != 0) return falliscoErrno(nativoCartella);
    const std::string nativo = percorsoNativo(percorso);
    // O_PATH gives a handle for identity and ".." without needing read permission on the folder.
    // O_DIRECTORY makes a path naming a file fail here.
    int fd = ::open(nativo.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return falliscoErrno(nativo);
    // Up the physical parents: ".." of a folder reached through a link is
    // the parent of the link's target, not of the link.
    bool dentro = false;
    // Compares before climbing, so the folder itself counts as inside: for "/a/b" against "/a",
    // the first round compares b and the second matches a. The bound keeps the climb finite.
    for (int livello = 0; livello < 4096; ++livello) {
        struct stat st;
        if (fstat(fd, &st) != 0) break;
        if (st.st_dev == stCartella.st_dev && st.st_ino == stCartella.st_ino) {
            dentro = true;
            break;
        }
        // The parent is opened relative to `fd`, so `fd` can be closed only afterwards. Every way
        // out of the loop leaves exactly one descriptor open, closed after it.
        const int sopra = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (sopra < 0) break;
        struct stat stSopra;
        // The parent of the root is the root itself, so an unchanged identity means the top was
        // reached; it has already been compared in this round.
        const bool radice = fstat(sopra, &stSopra) != 0 ||
                            (stSopra.st_dev == st.st_dev && stSopra.st_ino == st.st_ino);
        ::close(fd);
        fd = sopra;
        if (radice) break;
    }
    ::close(fd);
    impostaErrore(ERRORE_NESSUNO);
    return dentro;
}

std::string percorsoRisolto(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    // With a null buffer realpath allocates the result, which must be freed here once its text has
    // been converted.
    char* risolto = realpath(nativo.c_str(), nullptr);
    if (!risolto) {
        falliscoErrno(nativo);
        return "";
    }
    const std::string testo = codifica::inWindows1252(risolto);
    std::free(risolto);
    riuscito();
    return testo;
}

bool identita(const std::string& percorso, Identita& risultato) {
    struct stat st;
    // On failure `risultato` keeps whatever it held before.
    if (!statoDi(percorso, st)) return false;
    risultato.dispositivo = static_cast<unsigned long long>(st.st_dev);
    risultato.inode = static_cast<unsigned long long>(st.st_ino);
    return riuscito();
}

long long dimensioneFile(const std::string& percorso) {
    struct stat st;
    if (!statoDi(percorso, st)) return -1;
    if (S_ISDIR(st.st_mode)) {
        fallito(ERRORE_ACCESSO_NEGATO);
        return -1;
    }
    riuscito();
    return static_cast<long long>(st.st_size);
}

std::time_t dataModifica(const std::string& percorso) {
    struct stat st;
    if (!statoDi(percorso, st)) return -1;
    riuscito();
    return st.st_mtim.tv_sec;
}

long long dataModificaNs(const std::string& percorso) {
    struct stat st;
    if (!statoDi(percorso, st)) return -1;
    riuscito();
    // Widened before multiplying, so the product is computed in long long whatever the width of
    // time_t: 2 s and 5 ns give 2000000005.
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace os
