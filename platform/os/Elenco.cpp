/*
 * Reads one folder into a sorted list of entries and supplies the name ordering that sorts it. The
 * listing opens the folder, classifies and filters what readdir answers into a local vector, and
 * appends to the caller's vector only after a complete read. The comparison folds Windows-1252
 * bytes to capital code points, so names must be converted before they are compared. The outcome
 * is both returned and left as the thread's last error.
 */
#include "platform/os/Elenco.h"

#include "platform/os/Codifica.h"
#include "platform/os/Errori.h"
#include "platform/os/File.h"
#include "platform/os/Interno.h"
#include "platform/os/Percorsi.h"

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
#include <vector>

namespace os {

using namespace interno;

namespace {

// Windows-like case folding of a Windows-1252 byte, as a code point.
unsigned int maiuscolo(unsigned char c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 0x20u : c;
    const unsigned int p = codifica::codicePunto(c);
    if (p >= 'a' && p <= 'z') return p - 0x20;
    // Here capitals lie 0x20 below: 0xE8 becomes 0xC8. 0xF7 is the division sign, not a letter.
    if (p >= 0xE0 && p <= 0xFE && p != 0xF7) return p - 0x20;
    switch (p) {
    case 0xFF: return 0x178;
    case 0xB5: return 0x39C;
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    case 0x192: return 0x191;
    default: return p;
    }
}

// Starts a program in a grandchild, so nothing is left to reap, and learns

}  // namespace

bool nomePrima(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const unsigned int ca = maiuscolo(static_cast<unsigned char>(a[i]));
        const unsigned int cb = maiuscolo(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Names equal but for case are told apart by bytes, "AB" before "ab"; identical names answer
    // false, as std::sort requires.
    return a < b;
}

int elencaCartella(const std::string& cartella, std::vector<VoceCartella>& voci,
                   QualiVoci quali, bool* aperta) {
    const std::string nativo = percorsoNativo(cartella);
    if (aperta) *aperta = false;
    int codiceApertura = ERRORE_NESSUNO;
    const int fd = apriDaLeggere(cartella, O_RDONLY | O_DIRECTORY | O_NONBLOCK, codiceApertura);
    DIR* d = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!d) {
        // Saved first, since close and stat below may overwrite errno.
        const int e = errno;
        if (fd >= 0) {
            ::close(fd);
            codiceApertura = daErrno(e, nativo);
        }
        struct stat st;
        // ENOTDIR also comes from a file midway in the path; stat succeeds only when the last part
        // itself exists, and only then is 267 answered.
        const int codice = e == ENOTDIR && stat(nativo.c_str(), &st) == 0 ? static_cast<int>(ERRORE_NON_CARTELLA)
                                                                          : codiceApertura;
        impostaErrore(codice);
        return codice;
    }
    if (aperta) *aperta = true;

    std::vector<VoceCartella> trovate;
    int codice = ERRORE_NESSUNO;
    for (;;) {
        // readdir answers null both at the end and on failure; only a cleared errno tells them
        // apart.
        errno = 0;
        const struct dirent* voce = readdir(d);
        if (!voce) {
            if (errno != 0) codice = daErrno(errno, nativo);
            break;
        }
        const char* nome = voce->d_name;
        if (std::strcmp(nome, ".") == 0 || std::strcmp(nome, "..") == 0) continue;
        VoceCartella trovata;
        trovata.nome = codifica::inWindows1252(nome);
        unsigned char tipo = voce->d_type;
        // Some file systems leave the type unknown. If the status cannot be read either, the entry
        // stays unknown and ends up as speciale.
        if (tipo == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(dirfd(d), nome, &st, AT_SYMLINK_NOFOLLOW) == 0)
                tipo = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR
                                                     : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
        }
        trovata.collegamento = tipo == DT_LNK;
        if (tipo == DT_LNK) {
            // What the link shows; a missing target is neither file nor folder.
            struct stat st;
            const bool raggiunto = fstatat(dirfd(d), nome, &st, 0) == 0;
            trovata.cartella = raggiunto && S_ISDIR(st.st_mode);
            // The order matters: st is filled only when the target was reached.
            trovata.speciale = !raggiunto || (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode));
        } else {
            trovata.cartella = tipo == DT_DIR;
            trovata.speciale = tipo != DT_DIR && tipo != DT_REG;
        }
        const bool eDir = trovata.cartella;
        // soloFile drops folders only, so FIFOs, devices and broken links still pass.
        if ((quali == QualiVoci::soloFile && eDir) || (quali == QualiVoci::soloCartelle && !eDir))
            continue;
        trovate.push_back(trovata);
    }
    closedir(d);
    // A read that fails midway leaves voci untouched, though *aperta stays true.
    if (codice != ERRORE_NESSUNO) {
        impostaErrore(codice);
        return codice;
    }

    // Only this call's entries are sorted; those already in voci keep their places ahead of them.
    std::sort(trovate.begin(), trovate.end(),
              [](const VoceCartella& x, const VoceCartella& y) { return nomePrima(x.nome, y.nome); });
    voci.insert(voci.end(), trovate.begin(), trovate.end());
    riuscito();
    return ERRORE_NESSUNO;
}

}  // namespace os
