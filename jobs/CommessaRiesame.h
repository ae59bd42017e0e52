#pragma once
// The requirements review of one job: a fixed check-list in three categories
// on which the welding coordinator records, item by item, whether the work
// is feasible, with a note. The list itself is built here and is the same for
// every job; only the answers and notes are stored, in the job file's
// "Riesame" element, and on reading they are matched back onto the built-in
// items by their exact text.
//
// Indexes count from 0; an index out of range never fails: it gives the
// neutral result each accessor names.

#include "platform/xml/XMLNode.h"

#include <string>
#include <vector>

class Commessa;

class CommessaRiesame {
public:
    // Answers.
    static constexpr int NESSUNA_RISPOSTA = -1;
    static constexpr int FATTIBILE = 0;
    static constexpr int NON_FATTIBILE = 1;
    static constexpr int NON_APPLICABILE = 2;

    explicit CommessaRiesame(Commessa* commessa);

    // The built-in check-list, every answer -1, every note empty.
    void inizializza();

    int numeroCategorie() const;
    // 0 when out of range.
    int numeroVoci(int categoria) const;
    // The category's message key; "" when out of range.
    std::string getCategoria(int categoria) const;
    // "" when out of range.
    std::string getVoce(int categoria, int voce) const;
    // -1 when out of range.
    int getRisposta(int categoria, int voce) const;
    // Only 0, 1 and 2 on valid indexes are stored (true); anything else
    // changes nothing (false), so an answer cannot be taken back to -1.
    bool setRisposta(int categoria, int voce, int valore);
    // "" when out of range.
    std::string getNota(int categoria, int voce) const;
    bool setNota(int categoria, int voce, const std::string& testo);

    // Exact byte comparison; -1 (and -1, -1) when not found.
    bool trovaCategoria(const std::string& chiave, int& categoria) const;
    bool trovaVoce(const std::string& testo, int& categoria, int& voce) const;

    // True when no item is left at -1; any other stored value counts.
    bool completo() const;

    // Appends to the "Riesame" element one "categoria" per category, with
    // its "nome" and one "voce" (nome, spunta, note) per item.
    void salvaXML(XMLNode riesame) const;
    // The built-in list again, then the stored answers and notes of every
    // item that can be matched by its category key and its text; the rest
    // is skipped.
    void caricaXML(const XMLNode& riesame);

    Commessa* getCommessa() const { return commessa; }

private:
    bool inIntervallo(int categoria, int voce) const;
    void leggiVoce(const XMLNode& voce);

    std::vector<std::string> categorie;
    std::vector<std::vector<std::string>> voci;
    std::vector<std::vector<int>> risposte;
    std::vector<std::vector<std::string>> note;
    Commessa* commessa = nullptr;  // not owned
};
