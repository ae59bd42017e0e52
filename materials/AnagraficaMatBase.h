#pragma once
// The read-only catalogue of base materials: one entry per "materiale"
// element of every catalogue file, kept as parallel lists in load order.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class gestoreAnagrafiche;

class AnagraficaMatBase {
public:
    // Loads every catalogue file of <dati>/anagrafiche/MaterialiBase and
    // records each file's name and data version in the owner's lists.
    explicit AnagraficaMatBase(gestoreAnagrafiche* proprietario);

    int numeroMateriali() const { return static_cast<int>(id.size()); }

    // i from 0 to numeroMateriali() - 1; "" outside that range.
    std::string getRelazioneCodice287(int i) const;
    std::string getNormaMateriale(int i) const;
    std::string getNomeMateriale(int i) const;
    std::string getResRottura(int i) const;
    std::string getResilienza(int i) const;
    std::string getId(int i) const;

    // Exact, case-sensitive, whole-text match; among equal ids the entry
    // loaded last wins; -1 when none matches.
    int indiceDi(const std::string& idCercato) const;

    // "<norm> <name>": how an entry is shown wherever one is listed.
    std::string descrizione(int i) const;

    gestoreAnagrafiche* proprietario = nullptr;
    std::vector<std::string> relazioneCodice287;
    std::vector<std::string> normaMateriale;
    std::vector<std::string> nomeMateriale;
    std::vector<std::string> resRottura;
    std::vector<std::string> resilienza;
    std::vector<std::string> id;

private:
    void carica();

    // Where the last entry of each id stands: made at the first lookup, and
    // again when entries were added since (the coverage rules look fillers
    // and materials up for every welder of every WPS).
    mutable std::unordered_map<std::string, int> ultimaVoce_;
    mutable std::size_t vociIndicizzate_ = 0;
};
