#pragma once
// What the windows of the registers read record by record (suppliers,
// instruments, non-conformities, actions) decide apart from any window: the
// question before a record with unsaved changes is left, the question before
// a row of an editor's grid is deleted, whether a typed date is taken, and
// the states of the list window's toolbar. The question before a whole
// record is deleted is domandaEliminazione (ListaRecordGUI.h).

#include <string>

class gestoreLingua;

// "<parola> '<nome>' <nonSalvato>\n <perdita>\n <vuoiSalvare>?"
std::string testoDomandaNonSalvato(const std::string& parola, const std::string& nome,
                                   const std::string& nonSalvato, const std::string& perdita,
                                   const std::string& vuoiSalvare);
// The same from the translations: the record word of `chiaveParola`
// ("FORNIT", "STRUMENTO"...), "NON_SALVATO", "PERD_MODIF" and
// "VUOI_SALVARE" ("Salvarlo"); a feminine record (a job, an NC, an action)
// gives "NON_SALVATA" and "VUOI_SALVARLA", so the question agrees with it.
std::string testoDomandaNonSalvato(const gestoreLingua& lingua, const std::string& chiaveParola,
                                   const std::string& nome,
                                   const std::string& chiaveNonSalvato = "NON_SALVATO",
                                   const std::string& chiaveVuoiSalvare = "VUOI_SALVARE");

// "<domanda>?\n <irreversibile>": deleting one row of an editor's grid.
std::string domandaEliminazioneRiga(const std::string& domanda, const std::string& irreversibile);

// A date box takes an empty text (no date) or a real day/month/year.
bool dataAccettabile(const std::string& testo);

// The toolbar of a register's list window: Home, Save and Add always,
// Delete only while the editor holds a record.
struct StatoPulsantiRegistro {
    bool home = true;
    bool salva = true;
    bool aggiungi = true;
    bool elimina = false;
};
StatoPulsantiRegistro statoPulsantiRegistro(bool conRecord);
