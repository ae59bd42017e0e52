#pragma once
// Every base material of the warehouse, live and deleted, read from
// MaterialiBase.itsl and MaterialiBaseEliminati.itsl in the archive folder and
// written back whole. Deleted materials stay so that their identifiers are
// never given again.

#include "files/ListaRecord.h"

#include <string>
#include <vector>

class classTotale;
class MatBase;
class ParametriSaldatura;

class ListaMatBase {
public:
    // Loads both files at once.
    explicit ListaMatBase(classTotale* totale);
    ~ListaMatBase();
    ListaMatBase(const ListaMatBase&) = delete;
    ListaMatBase& operator=(const ListaMatBase&) = delete;

    // Writes both files, then moves each record's waiting certificates into
    // its folder. True when both were written (the confirmation is queued);
    // otherwise an error naming the file is queued and false comes back.
    bool salva();

    // 1 + the largest number any live or deleted Id begins with; "0" for the
    // first material; "" when that number is too large to be followed.
    std::string prossimoId() const;
    int getNumero() const { return static_cast<int>(materiali.size()); }
    int getNumeroEliminati() const { return static_cast<int>(materialiEliminati.size()); }
    MatBase* getMatBase(int i) const;
    MatBase* trovaPerId(const std::string& id) const;

    // Null, with the error queued, when no identifier can be given.
    MatBase* nuovoMatBase();
    MatBase* duplicaMatBase(const MatBase* sorgente);
    void aggiungi(MatBase* nuovo);
    void rimuoviIndice(int i);
    void rimuovi(const MatBase* daRimuovere);
    void rimuoviPerId(const std::string& id);

    // The live base materials whose form, group, minimum thickness and
    // minimum diameter equal those of every given range (side 1, exact), and
    // that have no batch or at least one not used up. The caller owns the
    // list, not the records.
    std::vector<MatBase*> trovaCompatibiliDisponibili(
        const std::vector<const ParametriSaldatura*>& intervalli) const;
    // The same for the positions of a mark, through their ranges.
    template <class Posizione>
    std::vector<MatBase*> trovaCompatibiliDisponibili(
        const std::vector<Posizione*>& posizioni) const {
        std::vector<const ParametriSaldatura*> intervalli;
        for (const Posizione* p : posizioni) intervalli.push_back(intervalloDi(p->parametri));
        return trovaCompatibiliDisponibili(intervalli);
    }

    std::vector<MatBase*> materiali;
    std::vector<MatBase*> materialiEliminati;
    bool salvata = false;
    classTotale* totale = nullptr;

private:
    // Reads both files; only the constructor does, once. The list windows
    // and editors hold the records read, so a second reading could neither
    // free them nor keep them without growing: a fresh list reads again.
    void carica();

    ListaRecord<MatBase> elenco;

    static const ParametriSaldatura* intervalloDi(const ParametriSaldatura* p) { return p; }
    static const ParametriSaldatura* intervalloDi(const ParametriSaldatura& p) { return &p; }
};
