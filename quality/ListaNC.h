#pragma once
// The register of non-conformities. Each year folder of the archive holds
// the records of that year in NC.xml (root `NC`, one `nc` element each); the
// register keeps only an index of years, Ids and numbers (RegistroAnnuale.h
// says how years, Ids and numbers are kept) and reads a record from its file
// each time one is opened, handing it to the caller, who owns it.
//
// Deleting a record deletes its actions, then its relations, then its
// element, each step only once the one before it was written; when one
// fails, all are put back.

#include "quality/RegistroAnnuale.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LetturaArchivio;
class NC;
class classTotale;

// The job list as the non-conformity side sees it. The job list lies above
// this folder: the start-up composition (app/avvio.cpp) fills these in
// right after it loads the job list. Unset, no job is known (no positions,
// no Ids by position).
struct ElencoCommesse {
    std::function<int(const std::string& anno)> trovaAnno;
    std::function<int(const std::string& id, int anno)> trovaId;
    std::function<std::string(int anno, int indice)> getIdCommessa;
};

class ListaNC {
public:
    // Loads the index.
    explicit ListaNC(classTotale* totale);
    ~ListaNC();
    ListaNC(const ListaNC&) = delete;
    ListaNC& operator=(const ListaNC&) = delete;

    // Rebuilds the index from the year files.
    void caricaXML();
    // The index, to be put back after a save whose files were put back.
    RegistroAnnuale::Indice indice() const { return registro.indice(); }
    void rimettiIndice(const RegistroAnnuale::Indice& indice) { registro.rimettiIndice(indice); }

    int getNumeroAnni() const { return registro.getNumeroAnni(); }
    // "" / 0 / -1 outside the index.
    std::string getAnno(int anno) const { return registro.getAnno(anno); }
    int trovaAnno(const std::string& anno) const { return registro.trovaAnno(anno); }
    int contaNC(int anno) const { return registro.conta(anno); }
    std::string getNumero(int anno, int i) const { return registro.getNumero(anno, i); }
    std::string getId(int anno, int i) const { return registro.getId(anno, i); }
    int trovaId(const std::string& id, int anno) const { return registro.trovaId(id, anno); }
    int trovaNumero(const std::string& numero, int anno) const {
        return registro.trovaNumero(numero, anno);
    }

    // The record of that index entry, read from its year file (found by its
    // Id); null outside the index or when the file no longer holds it.
    std::unique_ptr<NC> caricaNC(int anno, int i);
    // The records with these Ids that the register holds, in the order given,
    // read in one pass (each file parsed once).
    std::vector<std::unique_ptr<NC>> caricaNCPerId(const std::vector<std::string>& idNC);
    // A new record of the current year, entered in the index with an empty Id
    // and marked unsaved. Nothing is written.
    std::unique_ptr<NC> nuovaNC();

    // Writes the record's element into its year's file, giving it its Id when
    // it has none for that year (see RegistroAnnuale::scrivi), then rebuilds
    // the index. NC::salva calls it and sets the record's Id.
    ScritturaRegistro salvaNC(const NC& nc);

    // Deletes the record of that entry: its actions, its relations, its
    // element, all or nothing. A record never saved, or no longer in its
    // file, only leaves the index. False, with an error naming the files
    // queued, when a step could not be written: every file the deletion had
    // written is put back, and both indexes and the entry stay as they were.
    bool eliminaNC(int anno, int i);
    // eliminaNC for every entry with this Id (the empty Id: every record
    // never saved).
    bool eliminaNCId(const std::string& id);

    // The non-conformities raised against a supplier: those ZRelFornitoriNC.xml
    // relates to its Id, in the file's order, leaving out the ones the
    // register no longer holds.
    std::vector<std::unique_ptr<NC>> getNCFornitore(const std::string& idFornitore);

    // The year folder in the archive, made when missing.
    void preparaCartellaAnno(const std::string& anno) const { registro.preparaCartellaAnno(anno); }

    classTotale* totale = nullptr;
    ElencoCommesse commesse;

private:
    std::unique_ptr<NC> leggi(int anno, int i, LetturaArchivio& lettura);

    RegistroAnnuale registro;
};
