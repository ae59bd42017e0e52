#include "platform/os/Temporanei.h"

#include "platform/os/Codifica.h"
#include "platform/os/Elenco.h"
#include "platform/os/Errori.h"
#include "platform/os/File.h"
#include "platform/os/Guardia.h"
#include "platform/os/Guasti.h"
#include "platform/os/Interno.h"
#include "platform/os/Percorsi.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace os {

using namespace interno;

const char* const cartellaTemporanei = ".ferrolan.temporanei";
const char* const attributoTemporaneo = "user.ferrolan.temporaneo";

namespace {

std::atomic<bool> g_senzaAnonimi{false};
std::atomic<bool> g_senzaAttributi{false};

// The record's entries are read as small files: a path in the folders.
constexpr std::size_t massimoVoce = 8192;

// A name for an entry of the record, drawn afresh at each call.
std::string nomeVoce() {
    // The temporary names' own letters, with a fixed neighbour: only their
    // last six letters are kept.
    std::string nome;
    for (int i = 0; i < 2; ++i) {
        const std::string t = nomeTemporaneo("v");
        nome += t.substr(t.size() - 6);
    }
    return nome;
}

// The record's folder in the data folder, made when `crea` and missing
// (and then flushed with the data folder at once), held open: -1 when there
// is none (errno set).
int apriRegistro(const std::string& registro, bool crea, bool& fatta) {
    fatta = false;
    Luogo luogo;
    if (!risolvi(registro, false, luogo)) {
        errno = EACCES;
        return -1;
    }
    if (crea && mkdirat(luogo.cartella, luogo.nome.c_str(), 0700) == 0) fatta = true;
    else if (crea && errno != EEXIST) return -1;
    const int fd = openat(luogo.cartella, luogo.nome.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && fatta && !sincronizzaCartellaAperta(luogo.cartella)) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

}  // namespace

namespace guasti {

void senzaFileAnonimi(bool attivo) { g_senzaAnonimi = attivo; }
void senzaAttributi(bool attivo) { g_senzaAttributi = attivo; }

}  // namespace guasti

namespace interno {

bool fileAnonimiDisponibili() { return !g_senzaAnonimi.load(std::memory_order_relaxed); }
bool attributiDisponibili() { return !g_senzaAttributi.load(std::memory_order_relaxed); }

int registraTemporaneo(const std::string& nativoTemporaneo, std::string& voce) {
    voce.clear();
    const std::string percorso = codifica::inWindows1252(nativoTemporaneo);
    if (percorsoNativo(percorso) != nativoTemporaneo) return 0;
    const std::string nome = nomeNelleCartelle(percorso);
    const std::string registro = percorsoDaNome(cartellaTemporanei);
    if (nome.empty() || registro.empty() || haCaratteriDiControllo(nome)) return 0;
    bool fatta = false;
    const int cartella = apriRegistro(registro, true, fatta);
    if (cartella < 0) return -1;
    int fd = -1;
    std::string nomeDellaVoce;
    for (int tentativo = 0; tentativo < 100 && fd < 0; ++tentativo) {
        nomeDellaVoce = nomeVoce();
        fd = openat(cartella, nomeDellaVoce.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int e = errno;
        ::close(cartella);
        errno = e;
        return -1;
    }
    // Written in place: an entry cut short names no file, and the file it
    // would name is made only after it. The entry guards that name: it is
    // on disk, with its folder, before the name is given, whatever flushes
    // the caller put off.
    const std::string riga = nome + "\n";
    bool ok = scriviTutto(fd, riga.data(), riga.size()) && sincronizzaFileAperto(fd, cartella, nomeDellaVoce);
    int e = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && !sincronizzaCartellaAperta(cartella)) ok = false;
    if (!ok) {
        e = errno;
        ::unlinkat(cartella, nomeDellaVoce.c_str(), 0);
    }
    ::close(cartella);
    if (!ok) {
        errno = e;
        return -1;
    }
    voce = registro + "/" + nomeDellaVoce;
    // The entry made, its file not yet: a kill leaves an entry naming nothing.
    passoInterno();
    return 1;
}

// The entry goes unflushed: one that comes back after a crash names a file
// that is in place under its target's name, or gone, and the start drops it.
void dimenticaTemporaneo(const std::string& voce) {
    if (voce.empty()) return;
    Luogo luogo;
    if (risolvi(voce, false, luogo)) ::unlinkat(luogo.cartella, luogo.nome.c_str(), 0);
}

}  // namespace interno

bool haNomeTemporaneo(const std::string& nome) {
    if (nome.size() < 9 || nome[0] != '.' || nome[nome.size() - 7] != '~') return false;
    for (std::size_t i = nome.size() - 6; i < nome.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(nome[i]))) return false;
    return true;
}

bool eTemporaneoProprio(const std::string& percorso) {
    const std::string nativo = percorsoNativo(percorso);
    const std::string nome = nomeDi(nativo);
    if (nativo.empty() || !haNomeTemporaneo(codifica::inWindows1252(nome))) return false;
    char marca[NAME_MAX + 1];
    const ssize_t n = lgetxattr(nativo.c_str(), attributoTemporaneo, marca, sizeof marca);
    if (n < 0 || static_cast<std::size_t>(n) != nome.size() || std::memcmp(marca, nome.data(), nome.size()) != 0)
        return false;
    struct stat st;
    return lstat(nativo.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool togliTemporaneiLasciati(const std::string& cartella, const std::vector<VoceCartella>& voci) {
    bool tolti = false;
    for (const VoceCartella& v : voci) {
        const std::string percorso = cartella + "/" + v.nome;
        if (!v.cartella && !v.collegamento && !v.speciale && haNomeTemporaneo(v.nome) && eTemporaneoProprio(percorso))
            tolti = eliminaFile(percorso) || tolti;
    }
    return tolti;
}

bool togliTemporaneiLasciati(const std::string& cartella) {
    std::vector<VoceCartella> voci;
    elencaCartella(cartella, voci, QualiVoci::soloFile);
    return togliTemporaneiLasciati(cartella, voci);
}

void sistemaTemporaneiRegistrati(const std::vector<std::string>& escluse) {
    const std::string registro = percorsoDaNome(cartellaTemporanei);
    if (registro.empty()) return;
    std::vector<VoceCartella> voci;
    bool aperta = false;
    elencaCartella(registro, voci, QualiVoci::tutte, &aperta);
    if (!aperta) return;
    bool resta = false;
    for (const VoceCartella& v : voci) {
        const std::string voce = registro + "/" + v.nome;
        std::string testo;
        if (v.cartella || v.collegamento || v.speciale ||
            leggiFilePiccolo(voce, testo, massimoVoce) != FilePiccolo::letto) {
            resta = true;
            continue;
        }
        // An entry cut short (no line feed yet) names nothing: its file was
        // never made.
        const std::size_t fine = testo.find('\n');
        const std::string nome = fine == std::string::npos ? std::string() : testo.substr(0, fine);
        if (!nome.empty() && std::find(escluse.begin(), escluse.end(), nome.substr(0, nome.find('/'))) != escluse.end()) {
            resta = true;
            continue;
        }
        const std::string percorso = nome.empty() ? std::string() : percorsoDaNome(nome);
        bool via = true;
        if (!percorso.empty() && haNomeTemporaneo(percorso.substr(percorso.rfind('/') + 1)) && esisteNome(percorso) &&
            !eCollegamento(percorso) && eFileOrdinario(percorso))
            via = eliminaFile(percorso);
        if (!via || !eliminaFile(voce)) resta = true;
    }
    if (!resta) rimuoviCartella(registro);
}

}  // namespace os
