#pragma once
// The read-only catalogue of filler materials: one entry per "materiale"
// element of every catalogue file, kept as parallel lists in load order.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class gestoreAnagrafiche;

class AnagraficaMatApp {
public:
    // Loads every catalogue file of <dati>/anagrafiche/MaterialiDApporto and
    // records each file's name and data version in the owner's lists.
    explicit AnagraficaMatApp(gestoreAnagrafiche* proprietario);

    int numeroMateriali() const { return static_cast<int>(id.size()); }

    // i from 0 to numeroMateriali() - 1; "" outside that range.
    std::string getGruppoFM(int i) const;
    std::string getRelazioneCodice287(int i) const;
    std::string getNomeFilo(int i) const;
    std::string getId(int i) const;

    // Exact, case-sensitive, whole-text matches; among equal entries the one
    // loaded last wins; -1 when none matches.
    int indiceDi(const std::string& idCercato) const;
    int indiceDiNomeFilo(const std::string& nome) const;

    // The filler-material group a catalogue without explicit groups implies.
    static std::string gruppoDaCatalogo(const std::string& nomeCatalogo);

    gestoreAnagrafiche* proprietario = nullptr;
    std::vector<std::string> gruppoFM;
    std::vector<std::string> relazioneCodice287;
    std::vector<std::string> nomeFilo;
    std::vector<std::string> id;

private:
    void carica();

    // Where the last entry of each id stands: made at the first lookup, and
    // again when entries were added since (the coverage rules look fillers
    // and materials up for every welder of every WPS).
    mutable std::unordered_map<std::string, int> ultimaVoce_;
    mutable std::size_t vociIndicizzate_ = 0;
};
