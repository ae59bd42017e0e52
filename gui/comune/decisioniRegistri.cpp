/*
 * Holds the small decisions of the register windows as plain functions of their arguments, with no
 * window involved.
 */
#include "gui/comune/decisioniRegistri.h"

#include "core/gestoreLingua.h"
#include "core/utilitaDate.h"

std::string testoDomandaNonSalvato(const std::string& parola, const std::string& nome,
                                   const std::string& nonSalvato, const std::string& perdita,
                                   const std::string& vuoiSalvare) {
    // Word "Fornitore" and name "Rossi" begin the text as "Fornitore 'Rossi' "; the question mark
    // is added here, so the translations must not carry one.
    return parola + " '" + nome + "' " + nonSalvato + "\n " + perdita + "\n " + vuoiSalvare + "?";
}

std::string testoDomandaNonSalvato(const gestoreLingua& lingua, const std::string& chiaveParola,
                                   const std::string& nome, const std::string& chiaveNonSalvato,
                                   const std::string& chiaveVuoiSalvare) {
    return testoDomandaNonSalvato(lingua.traduci(chiaveParola), nome, lingua.traduci(chiaveNonSalvato),
                                  lingua.traduci("PERD_MODIF"), lingua.traduci(chiaveVuoiSalvare));
}

std::string domandaEliminazioneRiga(const std::string& domanda, const std::string& irreversibile) {
    return domanda + "?\n " + irreversibile;
}

// An empty box passes without reaching eDataValida.
bool dataAccettabile(const std::string& testo) { return testo.empty() || eDataValida(testo); }

StatoPulsantiRegistro statoPulsantiRegistro(bool conRecord) {
    StatoPulsantiRegistro stato;
    // The other three buttons keep the defaults of the struct.
    stato.elimina = conRecord;
    return stato;
}
