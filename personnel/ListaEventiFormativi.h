#pragma once
// The register of training, renewal and medical events. Each year folder of
// the archive holds the events of that year in EventiFormativi.xml; the
// register keeps in memory only an index of years, Ids and names, reads an
// event from its file each time it is opened and hands it out as a new object
// the caller owns.
//
// A number given in a year is never given again there: the year file's root
// keeps the highest number ever given in `ultimoNumero` (after `versione`),
// so a deleted event, or one moved to another year, leaves its number taken.
// Only a folder named by exactly four digits is a year.

#include "platform/xml/XMLNode.h"

#include <memory>
#include <string>
#include <vector>

class EventoFormativo;
class classTotale;

class ListaEventiFormativi {
public:
    // Loads the index.
    explicit ListaEventiFormativi(classTotale* totale);
    ~ListaEventiFormativi();
    ListaEventiFormativi(const ListaEventiFormativi&) = delete;
    ListaEventiFormativi& operator=(const ListaEventiFormativi&) = delete;

    // Rebuilds the index from the year files, years in folder-listing order;
    // a year without events, or without a file, is left out (none is made).
    void carica();
    // The index, and that index put back, after a change whose files were
    // put back as they were (the entries of new events, which no file
    // holds, included).
    struct Indice {
        std::vector<std::string> anni;
        std::vector<std::vector<std::string>> id;
        std::vector<std::vector<std::string>> nomi;
    };
    Indice indice() const { return {anni, idEventi, nomiEventi}; }
    void rimettiIndice(const Indice& indice);

    int getNumeroAnni() const { return static_cast<int>(anni.size()); }
    // "" / 0 outside the index.
    std::string getAnno(int anno) const;
    int getNumeroEventi(int anno) const;
    std::string getNomeEvento(int anno, int evento) const;
    std::string getIdEvento(int anno, int evento) const;

    // The event read from its year file; null outside the index or when the
    // file no longer holds it.
    std::unique_ptr<EventoFormativo> caricaEvento(int anno, int evento);
    // A new event of the current year; the index gains an entry with an empty
    // Id. Nothing is written until its first save.
    std::unique_ptr<EventoFormativo> nuovoEvento();
    // Writes the event into the file of its year, giving a new or re-dated
    // event its Id (year_number) and renaming its references, then rebuilds
    // the index. Called by EventoFormativo::salva, which also saves the
    // employees. True when every file was written; the names of those that
    // were not are appended to `nonScritti`.
    bool salvaEvento(EventoFormativo* evento, std::vector<std::string>* nonScritti = nullptr);
    // Deletes the event of that index entry from its year file (located by
    // its Id) and takes its qualifications, renewal entries and eye tests
    // back from the live employees, all or nothing. An error naming the file
    // is queued when a file could not be written; false then, with the files
    // and the employees as they were.
    bool eliminaEvento(int anno, int evento);
    // Deletes every index entry with this Id (the empty Id: entries of new
    // events never saved, which touch no file and no employee).
    bool eliminaEventoPerId(const std::string& id);

    // The archive folder of a year, made when missing.
    void preparaCartellaAnno(const std::string& anno) const;

    classTotale* totale = nullptr;

private:
    bool indiceValido(int anno, int evento) const;
    std::string fileAnno(const std::string& anno) const;
    // Removes the year's element with this Id from its file, keeping its
    // number taken. True when there was nothing to do or the file was written.
    bool togliDaAnno(const std::string& anno, const std::string& id,
                     std::vector<std::string>& nonScritti);

    std::vector<std::string> anni;
    std::vector<std::vector<std::string>> idEventi;
    std::vector<std::vector<std::string>> nomiEventi;
};

// True for a year text: exactly four digits.
bool eAnnoValido(const std::string& testo);
