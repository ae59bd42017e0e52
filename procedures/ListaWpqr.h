#pragma once
// The workshop's catalogue of WPQRs, live and deleted, read from WPQR.xml and
// WPQREliminate.xml in the archive folder and written back whole. A deleted
// WPQR leaves the catalogue but stays on file, so that its identifier is never
// given again and a WPS that cites it still finds it.
//
// The list owns every WPQR it has made and frees none before it goes itself:
// WPSs and windows keep plain pointers to them, also across a reload.

#include "files/ListaRecord.h"

#include <memory>
#include <string>
#include <vector>

class classTotale;
class WPQR;

class ListaWpqr {
public:
    explicit ListaWpqr(classTotale* totale);
    ~ListaWpqr();
    ListaWpqr(const ListaWpqr&) = delete;
    ListaWpqr& operator=(const ListaWpqr&) = delete;

    // Replaces both lists with the two files (a missing file is created with
    // an empty root); salvata = true.
    void caricaXML();
    // Writes both files, then moves each WPQR's staged files into its folder.
    // False, with nothing written or moved and no message, when a live WPQR
    // has no pass (primaSenzaPassate tells that refusal apart); false, with an
    // error naming the files not written, when a write failed: the staged
    // files then stay where they are and salvata keeps its value. True, with
    // the confirmation queued and salvata set, when both were written.
    bool salvaXML();
    // The first live WPQR without a pass, which refuses the save; null when
    // none.
    WPQR* primaSenzaPassate() const;
    // The list's unsaved edits are dropped (the program closes without
    // saving them): each WPQR made since the files were last read or
    // written, which no file holds, takes its folder with it, and what was
    // put there meanwhile (a drawing goes straight in) is gone too.
    void scartaNonSalvate();

    // 1 + the largest number any live or deleted identifier begins with; "0"
    // for the first WPQR; "" when that number is too large to be followed.
    std::string nuovoId() const;
    // The first live (deleted) WPQR whose identifier is exactly the text, or
    // null.
    WPQR* trovaWpqr(const std::string& id) const;
    WPQR* trovaWpqrEliminata(const std::string& id) const;
    int getNumeroWpqr() const { return static_cast<int>(wpqr.size()); }
    int getNumeroWpqrEliminate() const { return static_cast<int>(wpqrEliminate.size()); }
    // Null when the index is negative or not below the count.
    WPQR* getWpqr(int i) const;
    WPQR* getWpqrEliminata(int i) const;

    // Every occurrence of `vecchia` among the live WPQRs becomes `nuova`.
    void sostituisci(const WPQR* vecchia, WPQR* nuova);
    // Gives the WPQR the next identifier and appends it to the live list.
    // False, with the error queued and nothing appended, when no identifier
    // can be given.
    bool aggiungiWpqr(WPQR* nuova);
    // A new WPQR with its defaults, appended as the last live one; null when
    // no identifier can be given.
    WPQR* nuovaWpqr();
    // A copy of `sorgente` under the next identifier, appended as the last
    // live one; null when no identifier can be given.
    WPQR* duplicaWpqr(const WPQR* sorgente);
    // Moves live WPQR i (a valid index) to the deleted ones; one never
    // saved takes its folder with it, and all put there.
    void eliminaWpqr(int i);
    // Moves the WPQR, when it is live, to the deleted ones.
    void elimina(const WPQR* daEliminare);

    std::vector<WPQR*> wpqr;           // live, in file order
    std::vector<WPQR*> wpqrEliminate;  // deleted, in file order
    bool salvata = false;
    classTotale* totale = nullptr;

private:
    WPQR* crea();

    std::vector<std::unique_ptr<WPQR>> posseduti;
    ListaRecord<WPQR> elenco;
};
