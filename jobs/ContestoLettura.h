#pragma once
// What the readers of one job's marks, positions and joints share while the
// job is read: the WPS and employees found by Id (indexed once for the whole
// job instead of searched for every joint and control), and the answers of
// the file tests every mark and joint repeats (whether a year folder still
// holds the relation files of the old layout). A reader given no context
// makes one for itself alone, which searches the lists directly.
//
// A context for the counters reads of each job only what the WPS counters
// count (ListaWPS::ricontaControlli): its marks' joints with their weld
// date, class, WPS and the type and date of their controls. Positions,
// the marks' own files, the joints' other fields and names are left
// unread. One such context can serve every job of a recount: nothing it
// keeps changes while the jobs are read.

#include "core/LettureAnticipate.h"
#include "platform/xml/XMLNode.h"

#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

class Dipendente;
class ListaPosizioni;
class Posizione;
class WPS;

class ContestoLettura {
public:
    // indicizza: build the Id indexes at the first lookup (worth it for a
    // whole job); otherwise every lookup searches the lists.
    explicit ContestoLettura(bool indicizza = false) : indicizza(indicizza) {}
    // An indexed context that reads only what the WPS counters count.
    static ContestoLettura perContatori() {
        ContestoLettura c(true);
        c.contatori = true;
        return c;
    }
    bool soloContatori() const { return contatori; }

    // gestoreFile::eFile of a path relative to the archive folder, each path
    // tested once; false without an archive folder.
    bool esisteInArchivio(const std::string& relativo);
    // The listings of folders made ahead for the mark about to be read
    // (LettureAnticipate), in place of any left from the last mark.
    void consegnaElenchi(std::vector<LettureAnticipate::Elenco> elenchi);
    // elencaFile(file, cartella, "xml", false) as the listing made ahead
    // found it, answering its code; false (nothing changed) when the folder
    // was not listed ahead.
    bool elencoAnticipato(const std::string& cartella, std::vector<std::string>& file, int& codice);
    // The translation of a key, asked of the table once.
    const std::string& traduci(const std::string& chiave);
    // The current year, taken once.
    const std::string& annoCorrente();
    // The year of a calendar time (the current one for -1), each time
    // converted once.
    const std::string& annoDi(std::time_t data);
    // dataDaFile of a date text of the field `campo` of `elemento`, each
    // calendar day converted once: a job's joints and controls share a few
    // hundred days, and every conversion asks the system for the time zone
    // again. The time of day is that of the first conversion of the text in
    // this reading.
    std::time_t data(const XMLNode& elemento, const std::string& campo, const std::string& testo);
    // The live WPS with that Id; when there is none and `ancheEliminate`, the
    // deleted one. Null when none.
    WPS* wps(const std::string& id, bool ancheEliminate);
    // The live employee with that Id; when there is none and
    // `ancheEliminati`, the deleted one. Null when none.
    Dipendente* dipendente(const std::string& id, bool ancheEliminati);
    // The last position of the list with that Id (the older layout names a
    // joint's positions by Id in a relation file), null when none. Each list
    // is indexed at its first lookup, and again when its size changed: the
    // lists of the job being read, which live while it is read.
    Posizione* posizione(const ListaPosizioni& lista, const std::string& id);

private:
    void indicizzaWps();
    void indicizzaDipendenti();

    // Deleted records are sought only for welded joints whose live record is
    // gone, so they are searched, never indexed.

    bool indicizza = false;
    bool contatori = false;
    std::unordered_map<std::string, bool> file;
    std::vector<LettureAnticipate::Elenco> elenchi;
    std::string anno;
    std::unordered_map<std::string, std::time_t> date;
    std::unordered_map<std::time_t, std::string> anni;
    std::unordered_map<std::string, std::string> traduzioni;
    bool wpsIndicizzate = false;
    std::unordered_map<std::string, WPS*> wpsVive;
    bool dipendentiIndicizzati = false;
    std::unordered_map<std::string, Dipendente*> dipendentiVivi;
    struct PosizioniIndicizzate {
        int dimensione = -1;
        std::unordered_map<std::string, Posizione*> perId;
    };
    std::unordered_map<const ListaPosizioni*, PosizioniIndicizzate> posizioni;
};
