#pragma once
// One of the four movable data folders ("dati", "ReportCommesse", "ZuvidiVA",
// "Moduli"): where it is now, which items make it up, and the journal of the
// moves, backups and restores done on it.

#include <string>
#include <vector>

class classTotale;
class gestoreFile;

class gestoreCartella {
public:
    gestoreCartella(classTotale* totale, const std::string& nome);

    std::string nome;
    // The items that make up the folder, from its manifest: paths relative
    // to the folder; a trailing '/' names a folder. A last part "*" stands
    // for every file of that folder and "*/" for every subfolder (at the top
    // level the manager's own percorsoCartella.itsl, logBackup.txt and
    // GestoreCartellaDati.itsl excepted). Entries that would reach outside
    // the folder (absolute, or with a "." or ".." part) are left out.
    std::vector<std::string> fileDaSpostare;
    ::gestoreFile* gestoreFile = nullptr;
    std::string percorsoCartella;  // current full path, no trailing '/'
    classTotale* totale = nullptr;

    void caricaPercorso();
    bool salvaPercorso();
    std::string percorsoLogBackup() const;
    void registraOperazione(const std::string& operazione, const std::string& percorso);
    std::vector<std::string> leggiLogBackup() const;
    bool copiaFileDaSpostare(const std::string& sorgente, const std::string& destinazione,
                             bool soloPiuNuovi, bool aggiornaData);
    void cancellaFileDaSpostare(const std::string& base);
    void aggiornaDaCartellaProgramma();
    void aggiornaCartella(const std::string& base);

    // ---- Move, backup and restore ----
    // Moves the listed items under <nuovoPercorso>/<nome>; true when the
    // folder now lives there. Moving `dati` blocks saves until restart.
    bool spostaCartella(const std::string& nuovoPercorso);
    // Copies the listed items into <destinazione>/<yyyymmdd>_backupFerrolan/<nome>.
    bool esportaDati(const std::string& destinazione);
    // Copies the listed items back from <sorgente>/<nome>. Saves are blocked
    // from the moment anything may have been copied.
    bool importaDati(const std::string& sorgente);

    // <destinazione>/<yyyymmdd>_backupFerrolan for today.
    static std::string cartellaBackup(const std::string& destinazione);
    // The four managers in backup and restore order: dati, ZuvidiVA,
    // ReportCommesse, Moduli.
    static std::vector<gestoreCartella*> gestoriInOrdine(classTotale* totale);
    // Backup of all four, stopping at the first failure.
    static bool esportaTutti(classTotale* totale, const std::string& destinazione);
    // Restore of all four. Nothing is touched unless the backup holds the
    // folders of all four; saves stay blocked afterwards until restart.
    static bool importaTutti(classTotale* totale, const std::string& sorgente);

private:
    std::vector<std::string> vociEffettive(const std::string& base) const;
    std::string cartellaPredefinita() const;  // <data folder>/<nome>
    std::string percorsoFilePercorso() const; // <data folder>/<nome>/percorsoCartella.itsl
    void segnalaErrori();
    // "Impossibile copiare la cartella dati", then the file manager's messages.
    void segnalaCopiaFallita();
    bool creaDestinazione(const std::string& cartella);
    void segnala(const std::string& testo, const std::string& titolo, int tipo);
    std::string traduci(const std::string& chiave) const;
};
