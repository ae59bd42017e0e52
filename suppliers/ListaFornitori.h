#pragma once
// The supplier register: the only reader and writer of ListaFornitori.xml
// (live suppliers) and ListaFornitoriEliminati.xml (deleted ones) in the
// archive folder. In memory it keeps only the Id and the name of each
// supplier, in file order; a supplier is read from its file when asked for
// and belongs to the caller. Deleting moves a supplier's element to the
// second file, so its name stays known and its Id is never given again.
//
// Every operation that changes a file writes it at once; the list has no
// unsaved state of its own.

#include "files/ListaRecord.h"
#include "files/VoceRegistro.h"

#include <memory>
#include <string>
#include <vector>

class Fornitore;
class classTotale;

class ListaFornitori {
public:
    static const char* const fileVivi;       // "ListaFornitori.xml"
    static const char* const fileEliminati;  // "ListaFornitoriEliminati.xml"

    // Loads both files, then settles the uploads the last run left waiting:
    // one that a saved supplier names and the document folder lacks is
    // filed, every other one is set aside.
    explicit ListaFornitori(classTotale* totale);
    ~ListaFornitori();
    ListaFornitori(const ListaFornitori&) = delete;
    ListaFornitori& operator=(const ListaFornitori&) = delete;

    // Rebuilds the lines from both files. An element without an Id is not
    // listed; one without a name is listed as "NUOVO_FORNITORE".
    void caricaXML();
    // The live lines, and those lines put back after a save whose file was
    // put back as it was.
    std::vector<VoceRegistro> righe() const { return registro::copiaVoci(voci); }
    void rimettiRighe(const std::vector<VoceRegistro>& righe) { registro::rimettiVoci(voci, righe); }

    int getNumeroFornitori() const { return static_cast<int>(voci.size()); }
    int getNumeroEliminati() const { return static_cast<int>(vociEliminate.size()); }
    // "" out of range.
    std::string getIdFornitore(int i) const;
    std::string getNomeFornitore(int i) const;
    std::string getIdEliminato(int i) const;
    std::string getNomeEliminato(int i) const;
    // True when the live line with that Id stands for a supplier written in
    // the file; false for one never saved, or no such line.
    bool scrittoInArchivio(const std::string& id) const;

    // Reads supplier i from its file; null out of range, for a supplier never
    // saved, or when the file no longer holds it where the line says. Names
    // refused as paths are reported.
    std::unique_ptr<Fornitore> caricaFornitore(int i);
    std::unique_ptr<Fornitore> caricaEliminato(int i);

    // 1 + the largest number a live or deleted Id begins with; "0" for the
    // first supplier; "" when that number cannot be increased.
    std::string prossimoId() const;
    // A new unsaved supplier with the next Id, listed at the end. Nothing is
    // written. Null, with the error queued, when no Id can be given.
    std::unique_ptr<Fornitore> nuovoFornitore();

    // Writes the supplier into every element with its Id, or appends one,
    // saves the file and reloads the lines. False when the file was not
    // written; the lines are then left as they were.
    bool salvaFornitore(const Fornitore& fornitore);

    // Moves live supplier i to the deleted suppliers: its element, whole, is
    // appended to the deleted file, and only once that file is written is it
    // removed from the live file. A supplier never saved only leaves the
    // list. False, with nothing changed in the list, when a file was not
    // written; nothing happens out of range.
    bool eliminaFornitore(int i);
    // The same for the live supplier with exactly that Id (none: nothing).
    bool eliminaFornitoreId(const std::string& id);
    // Appends the supplier's element, written from the record, to the
    // deleted file. True when the file was written.
    bool aggiungiEliminato(const Fornitore& fornitore);

    classTotale* totale = nullptr;

private:
    void carica(std::vector<std::string>* documentiNominati);
    std::unique_ptr<Fornitore> leggi(const VoceRegistro* voce, const char* file,
                                     const char* radice);
    void sistemaDocumentiInAttesa(const std::vector<std::string>& documentiNominati);

    std::vector<VoceRegistro*> voci;           // owned
    std::vector<VoceRegistro*> vociEliminate;  // owned
    ListaRecord<VoceRegistro> elenco;
};
