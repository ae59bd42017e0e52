#pragma once
// What the readers of one job's marks, positions and joints share while the
// job is read: the WPS and employees found by Id (indexed once for the whole
// job instead of searched for every joint and control), and the answers of
// the file tests every mark and joint repeats (whether a year folder still
// holds the relation files of the old layout). A reader given no context
// makes one for itself alone, which searches the lists directly.

#include <string>
#include <unordered_map>

class Dipendente;
class WPS;

class ContestoLettura {
public:
    // indicizza: build the Id indexes at the first lookup (worth it for a
    // whole job); otherwise every lookup searches the lists.
    explicit ContestoLettura(bool indicizza = false) : indicizza(indicizza) {}

    // gestoreFile::eFile, each path tested once.
    bool esisteFile(const std::string& percorso);
    // The live WPS with that Id; when there is none and `ancheEliminate`, the
    // deleted one. Null when none.
    WPS* wps(const std::string& id, bool ancheEliminate);
    // The live employee with that Id; when there is none and
    // `ancheEliminati`, the deleted one. Null when none.
    Dipendente* dipendente(const std::string& id, bool ancheEliminati);

private:
    void indicizzaWps();
    void indicizzaDipendenti();

    // Deleted records are sought only for welded joints whose live record is
    // gone, so they are searched, never indexed.

    bool indicizza = false;
    std::unordered_map<std::string, bool> file;
    bool wpsIndicizzate = false;
    std::unordered_map<std::string, WPS*> wpsVive;
    bool dipendentiIndicizzati = false;
    std::unordered_map<std::string, Dipendente*> dipendentiVivi;
};
