#pragma once
// Names of new and duplicated marks, positions and joints. A new record is
// called by a translated prefix followed by the first number from 1 that no
// sibling bears; a duplicate takes the trailing number of its source's name
// and raises it until the name is free among the siblings.

#include <cstdint>
#include <string>
#include <unordered_map>

// Splits a name into the text before its trailing run of digits and minus
// signs, and that run: "Trave-5" gives "Trave" and "-5", "Trave" gives
// "Trave" and "".
void dividiNomeNumero(const std::string& nome, std::string& base, std::string& numero);

// The names the siblings of a new record bear. Built once and then asked;
// names may be added (a list being read grows) and taken away again (a
// sibling renamed or removed), each sibling's name once for every sibling
// that bears it.
class NomiOccupati {
public:
    void aggiungi(const std::string& nome) { ++nomi[nome]; }
    // One sibling bearing the name no longer does.
    void togli(const std::string& nome);
    bool occupato(const std::string& nome) const { return nomi.count(nome) > 0; }

    // prefisso + n for the first n from 1 that no sibling bears. Asked again
    // with the same prefix it resumes where it stopped, back where a name of
    // that prefix was taken away: a list of a thousand unnamed records is
    // named in linear time.
    std::string nuovo(const std::string& prefisso);
    // The name of a duplicate of a record called `sorgente`: base + k for the
    // first k from the source's trailing number that no sibling bears
    // ("Trave 12" -> "Trave 14" when 12 and 13 are taken, "Trave 007" ->
    // "Trave 7", "Trave" -> "Trave0", "Trave-5" -> "Trave-4").
    std::string copia(const std::string& sorgente) const;

private:
    std::unordered_map<std::string, int> nomi;
    std::string prefissoRipresa;
    std::int64_t ripresa = 1;
};

// Tag of the constructors the lists use when they read a record from a file:
// the record's reader sets its name (and seeks a free one only when the
// element has none), so the constructor does not look for one.
struct DaFile {};
