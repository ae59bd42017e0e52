#pragma once
// Every filler material of the warehouse, live and deleted, read from
// MaterialiDApporto.itsl and MaterialiDApportoEliminati.itsl in the archive
// folder and written back whole. Deleted materials stay so that their
// identifiers are never given again. The batches of the older global batch
// file (Lotti.itsl) are carried into the materials until the first save.

#include "files/ListaRecord.h"

#include <string>
#include <vector>

class classTotale;
class Lotto;
class MatApp;

class ListaMatApp {
public:
    // Loads the files at once; the material catalogues must exist already.
    explicit ListaMatApp(classTotale* totale);
    ~ListaMatApp();
    ListaMatApp(const ListaMatApp&) = delete;
    ListaMatApp& operator=(const ListaMatApp&) = delete;

    void caricaLottiVecchi();
    // Writes both files, then moves each record's waiting certificates into
    // its folder. True when both files were written (the confirmation is
    // queued, and only then is the older batch file retired); otherwise an
    // error naming the file is queued and false comes back.
    bool salva();

    // 1 + the largest number any live or deleted Id begins with; "0" for the
    // first material; "" when that number is too large to be followed.
    std::string prossimoId() const;
    int getNumero() const { return static_cast<int>(materiali.size()); }
    int getNumeroEliminati() const { return static_cast<int>(materialiEliminati.size()); }
    MatApp* getMatApp(int i) const;
    MatApp* trovaPerId(const std::string& id) const;

    // Null, with the error queued, when no identifier can be given.
    MatApp* nuovoMatApp();
    MatApp* duplicaMatApp(const MatApp* sorgente);
    void aggiungi(MatApp* nuovo);
    void rimuoviIndice(int i);
    void rimuovi(const MatApp* daRimuovere);
    void rimuoviPerId(const std::string& id);

    // <dati>/Archivio/Lotti.itsl
    std::string percorsoLottiVecchi() const;

    std::vector<MatApp*> materiali;
    std::vector<MatApp*> materialiEliminati;
    std::vector<Lotto*> lottiVecchi;
    bool salvata = false;
    classTotale* totale = nullptr;

private:
    // Reads both files; only the constructor does, once. The list windows
    // and editors hold the records read, so a second reading could neither
    // free them nor keep them without growing: a fresh list reads again.
    void carica();

    ListaRecord<MatApp> elenco;
};
