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

    // Move, backup and restore are added with their own code.
};
