/*
 * Turns an error number into words in two steps: os::causa reduces the number to a cause, chiave
 * names the key of that cause, and the translation table supplies the text. The real work is in
 * the two overloads taking a gestoreLingua; the others only find the table, passing null when
 * there is no core object.
 */
#include "core/motivoErrore.h"

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "platform/os/Errori.h"

namespace {

// The empty key is kept for "no error". Values that match no case share the generic key after the
// switch.
const char* chiave(os::Causa causa) {
    switch (causa) {
    case os::Causa::nessuna: return "";
    case os::Causa::discoPieno: return "MOTIVO_DISCO_PIENO";
    case os::Causa::permessoNegato: return "MOTIVO_PERMESSO";
    case os::Causa::soloLettura: return "MOTIVO_SOLA_LETTURA";
    case os::Causa::mancante: return "MOTIVO_MANCANTE";
    case os::Causa::inUso: return "MOTIVO_IN_USO";
    case os::Causa::nomeTroppoLungo: return "MOTIVO_NOME_TROPPO_LUNGO";
    case os::Causa::collegamento: return "MOTIVO_COLLEGAMENTO";
    case os::Causa::fuoriDalleCartelle: return "MOTIVO_FUORI_DALLE_CARTELLE";
    case os::Causa::giaEsistente: return "MOTIVO_GIA_ESISTENTE";
    case os::Causa::cartellaNonVuota: return "MOTIVO_CARTELLA_NON_VUOTA";
    case os::Causa::nonCartella: return "MOTIVO_NON_CARTELLA";
    case os::Causa::erroreDelDisco: return "MOTIVO_ERRORE_DISCO";
    case os::Causa::nomeNonValido: return "MOTIVO_NOME_NON_VALIDO";
    case os::Causa::altra: break;
    }
    return "MOTIVO_ERRORE_SISTEMA";
}

}  // namespace

std::string motivoErrore(const gestoreLingua* lingua, int errore) {
    const std::string k = chiave(os::causa(errore));
    // The empty key skips the table, so conMotivo can still tell "no error" by it.
    return k.empty() || lingua == nullptr ? k : lingua->traduci(k);
}

std::string motivoErrore(const classTotale* totale, int errore) {
    return motivoErrore(totale != nullptr ? totale->gestoreLingua : nullptr, errore);
}

std::string motivoErrore(int errore) { return motivoErrore(totale, errore); }

std::string conMotivo(const gestoreLingua* lingua, const std::string& testo, int errore) {
    const std::string motivo = motivoErrore(lingua, errore);
    // With a null table and a full disk, "Copia" becomes "Copia: MOTIVO_DISCO_PIENO".
    return motivo.empty() ? testo : testo + ": " + motivo;
}

std::string conMotivo(const classTotale* totale, const std::string& testo, int errore) {
    return conMotivo(totale != nullptr ? totale->gestoreLingua : nullptr, testo, errore);
}

std::string conMotivo(const std::string& testo, int errore) { return conMotivo(totale, testo, errore); }
