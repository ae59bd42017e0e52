#pragma once
// What the two yearly registers of the quality system share: the
// non-conformities (NC.xml) and the corrective and preventive actions
// (ListaAzioni.xml). Each year folder of the archive holds one file of each
// register, one element per record; a record's Id is its year, "_" and a
// number within the year.
//
// In memory a register keeps only an index: the years, and per year the Id
// and the number (as the user wrote it) of each record, in file order.
// Records are read from their file on demand, found by their Id.
//
// - Only a folder named by four digits is a year, and it is listed only when
//   its file holds records. Scanning reads files and creates none.
// - Only an Id of the form yyyy_n names a record (and, through its year, the
//   folder of its relation files). An element with another Id is left out
//   and reported, once per run.
// - A number given in a year is never given again there: the year file's
//   root keeps the largest number ever given in the attribute
//   `ultimoNumero` (other readers ignore it); the next number is 1 + the
//   larger of it and the largest present.
// - A record that moves to another year is written into its new year's file
//   before its element leaves the old one.

#include "platform/xml/XMLNode.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class LetturaArchivio;
class classTotale;

struct DescrizioneRegistro {
    std::string file;              // in each year folder, e.g. "NC.xml"
    std::string radice;            // its root element, e.g. "NC"
    std::string elemento;          // one per record, e.g. "nc"
    std::string numeroNuovo;       // number listed for an element without one
    std::string chiaveIdNonValidi; // warning naming the file and the Ids left out
};

// The outcome of writing a record into its year file.
struct ScritturaRegistro {
    enum Esito {
        SCRITTO,      // written; `id` is the record's Id now
        MANCANTE,     // the year file no longer holds the record: nothing written
        NON_SCRITTO,  // the year file could not be read or written
    };
    Esito esito = NON_SCRITTO;
    std::string id;
    std::string file;  // full path of the year file written into
    // Full paths of the files that could not be written (the old year's,
    // when a moved record could not leave it, even after SCRITTO).
    std::vector<std::string> nonScritti;
};

// True for yyyy_n: four digits, "_", at least one digit, nothing else.
bool eIdAnnuale(const std::string& id);

class RegistroAnnuale {
public:
    RegistroAnnuale(classTotale* totale, DescrizioneRegistro descrizione);
    RegistroAnnuale(const RegistroAnnuale&) = delete;
    RegistroAnnuale& operator=(const RegistroAnnuale&) = delete;

    // Rebuilds the index from the year files, years in folder-listing order.
    void carica();

    // The index as it stands, and that index put back: when the files a save
    // or a deletion wrote are put back as they were, so is the index (with
    // the entries of records never saved, which no file holds).
    struct Indice {
        std::vector<std::string> anni;
        std::vector<std::vector<std::string>> ids;
        std::vector<std::vector<std::string>> numeri;
    };
    Indice indice() const { return {anni, ids, numeri}; }
    void rimettiIndice(const Indice& indice);

    int getNumeroAnni() const { return static_cast<int>(anni.size()); }
    // "" / 0 / -1 outside the index; texts compared byte for byte.
    std::string getAnno(int anno) const;
    int trovaAnno(const std::string& anno) const;
    int conta(int anno) const;
    std::string getId(int anno, int i) const;
    std::string getNumero(int anno, int i) const;
    int trovaId(const std::string& id, int anno) const;
    int trovaNumero(const std::string& numero, int anno) const;

    // The element of index entry (anno, i), found by its Id in the year's
    // file; the empty node outside the index, for a record never saved, or
    // when the file no longer holds it.
    XMLNode elemento(int anno, int i, LetturaArchivio& lettura) const;

    // A new record's entry (empty Id) under its year, the year appended last
    // when the index lacks it.
    void aggiungiNuovo(const std::string& anno, const std::string& numero);
    // Removes index entry i of the year; the year stays listed.
    void togliVoce(int anno, int i);

    // Writes a record into the file of `anno`. A record whose Id does not
    // belong to that year (never saved, or re-dated) gets the year's next
    // number in a new element, and leaves its old year's file once the new
    // one is written; otherwise every element with its Id is rewritten.
    // `scrivi(elemento, id)` fills one element with the record under that Id.
    // The index is rebuilt after a write.
    ScritturaRegistro scrivi(const std::string& anno, const std::string& id,
                             const std::function<void(XMLNode, const std::string&)>& scrivi);
    // Removes the element with this Id from the file of `anno`, keeping its
    // number taken. True when there was nothing to remove or the file was
    // written; otherwise its path goes to `nonScritti`.
    bool togliElemento(const std::string& anno, const std::string& id,
                       std::vector<std::string>& nonScritti);

    // The year folder in the archive, made when missing (with a log line).
    void preparaCartellaAnno(const std::string& anno) const;
    // "2024/NC.xml", relative to the archive folder, and its full path.
    std::string fileAnno(const std::string& anno) const;
    std::string percorsoAnno(const std::string& anno) const;

    const DescrizioneRegistro& descrizione() const { return descrizione_; }

private:
    bool indiceValido(int anno, int i) const;
    void segnalaIdNonValidi(const std::string& file, const std::vector<std::string>& ids);

    classTotale* totale;
    DescrizioneRegistro descrizione_;
    std::vector<std::string> anni;
    std::vector<std::vector<std::string>> ids;
    std::vector<std::vector<std::string>> numeri;
    // "<file>\n<Id>" of every Id already reported in this run.
    std::set<std::string> segnalati;
};
