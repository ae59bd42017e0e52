#pragma once
// Every shielding gas of the warehouse, live and deleted, read from
// Gas.itsl and GasEliminati.itsl in the archive folder and written back whole.
// Deleted gases stay so that their identifiers are never given again.

#include "files/ListaRecord.h"

#include <string>
#include <vector>

class classTotale;
class Gas;

class ListaGas {
public:
    // Loads both files at once.
    explicit ListaGas(classTotale* totale);
    ~ListaGas();
    ListaGas(const ListaGas&) = delete;
    ListaGas& operator=(const ListaGas&) = delete;

    // Writes both files. True when both were written (the confirmation is
    // queued); otherwise an error naming the file is queued and false comes
    // back, and the caller keeps the list marked unsaved.
    bool salva();

    // 1 + the largest number any live or deleted Id begins with; "0" for the
    // first gas; "" when that number is too large to be followed.
    std::string prossimoId() const;
    int getNumero() const { return static_cast<int>(gas.size()); }
    int getNumeroEliminati() const { return static_cast<int>(gasEliminati.size()); }
    // Null outside 0 .. getNumero() - 1.
    Gas* getGas(int i) const;
    // The first live gas with exactly this Id, or null.
    Gas* trovaPerId(const std::string& id) const;

    // Null, with the error queued, when no identifier can be given.
    Gas* nuovoGas();
    Gas* duplicaGas(const Gas* sorgente);
    void aggiungi(Gas* nuovo);
    // Moves live gas i to the deleted gases; i must be a valid position.
    void rimuoviIndice(int i);
    void rimuovi(const Gas* daRimuovere);
    void rimuoviPerId(const std::string& id);

    std::vector<Gas*> gas;
    std::vector<Gas*> gasEliminati;
    std::vector<std::string> classificazioni;
    bool salvata = false;
    classTotale* totale = nullptr;

private:
    // Reads both files; only the constructor does, once. The list windows
    // and editors hold the records read, so a second reading could neither
    // free them nor keep them without growing: a fresh list reads again.
    void carica();

    ListaRecord<Gas> elenco;
};
