#include "platform/os/Errori.h"

#include "platform/os/Interno.h"

#include <cerrno>
#include <string>

namespace os {

namespace interno {

namespace {

thread_local int g_errore = ERRORE_NESSUNO;
// A missing path whose number is told only when someone asks for it:
// telling a missing file from a missing folder on its way costs a look at
// the folder above, which the many tests of whether something is there
// (eCartella, esisteNome) seldom want.
thread_local bool g_mancanteDaDire = false;
thread_local std::string g_mancante;

}  // namespace

void impostaErrore(int codice) {
    g_errore = codice;
    g_mancanteDaDire = false;
}

bool riuscito() {
    impostaErrore(ERRORE_NESSUNO);
    return true;
}

bool fallito(int codice) {
    impostaErrore(codice);
    return false;
}

// Windows tells a missing file (2) from a missing folder on its way (3).
int mancante(const std::string& nativo) {
    return cartellaNativa(cartellaDi(nativo)) ? ERRORE_FILE_NON_TROVATO
                                               : ERRORE_PERCORSO_NON_TROVATO;
}

// The one translation of errno into the numbers the program reports.
int daErrno(int e, const std::string& nativo) {
    switch (e) {
    case 0: return ERRORE_GENERICO;
    case ENOENT: return mancante(nativo);
    case ENOTDIR: return ERRORE_PERCORSO_NON_TROVATO;
    case EACCES:
    case EPERM:
    case EISDIR: return ERRORE_ACCESSO_NEGATO;
    case EEXIST: return ERRORE_GIA_ESISTENTE;
    case ENOTEMPTY: return ERRORE_CARTELLA_NON_VUOTA;
    case EMFILE:
    case ENFILE: return ERRORE_TROPPI_FILE_APERTI;
    case ENOMEM: return ERRORE_MEMORIA;
    case EXDEV: return ERRORE_DISPOSITIVO_DIVERSO;
    case EROFS: return ERRORE_PROTETTO_IN_SCRITTURA;
    case EBUSY:
    case ETXTBSY: return ERRORE_IN_USO;
    case EINVAL: return ERRORE_PARAMETRO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERRORE_DISCO_PIENO;
    case ENAMETOOLONG: return ERRORE_NOME_TROPPO_LUNGO;
    // Every path is opened without following a link where the program
    // acts (O_NOFOLLOW, the guard): a loop means a link refused.
    case ELOOP: return ERRORE_COLLEGAMENTO;
    case ENOEXEC: return ERRORE_FORMATO_ESEGUIBILE;
    case EIO: return ERRORE_LETTURA;
    default: return ERRORE_GENERICO;
    }
}

bool falliscoErrno(const std::string& nativo) {
    if (errno != ENOENT) return fallito(daErrno(errno, nativo));
    g_mancante = nativo;
    g_mancanteDaDire = true;
    return false;
}

}  // namespace interno

int ultimoErrore() {
    using namespace interno;
    if (g_mancanteDaDire) {
        const int e = errno;
        impostaErrore(mancante(g_mancante));
        errno = e;
    }
    return g_errore;
}

bool eMancante(int errore) {
    return errore == ERRORE_FILE_NON_TROVATO || errore == ERRORE_PERCORSO_NON_TROVATO;
}

Causa causa(int errore) {
    switch (errore) {
    case ERRORE_NESSUNO: return Causa::nessuna;
    case ERRORE_DISCO_PIENO: return Causa::discoPieno;
    case ERRORE_ACCESSO_NEGATO: return Causa::permessoNegato;
    case ERRORE_PROTETTO_IN_SCRITTURA: return Causa::soloLettura;
    case ERRORE_FILE_NON_TROVATO:
    case ERRORE_PERCORSO_NON_TROVATO: return Causa::mancante;
    case ERRORE_IN_USO: return Causa::inUso;
    case ERRORE_NOME_TROPPO_LUNGO: return Causa::nomeTroppoLungo;
    case ERRORE_COLLEGAMENTO: return Causa::collegamento;
    case ERRORE_FUORI_DALLE_CARTELLE: return Causa::fuoriDalleCartelle;
    case ERRORE_GIA_ESISTENTE:
    case ERRORE_FILE_ESISTENTE: return Causa::giaEsistente;
    case ERRORE_CARTELLA_NON_VUOTA: return Causa::cartellaNonVuota;
    case ERRORE_NON_CARTELLA: return Causa::nonCartella;
    case ERRORE_LETTURA:
    case ERRORE_SCRITTURA: return Causa::erroreDelDisco;
    case ERRORE_NOME_NON_VALIDO: return Causa::nomeNonValido;
    default: return Causa::altra;
    }
}

}  // namespace os
