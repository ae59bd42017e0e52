#pragma once
// The logged file manager: the one gateway through which the program tests,
// creates, copies, renames and removes files and folders. Changing operations
// answer false on failure, append a message to `errori` and write a failure
// line to the log whatever the caller's `log` flag; with the flag on they also
// write an operation line. Copies are verified by MD5.

#include <cstddef>
#include <string>
#include <vector>

class gestoreFile {
public:
    gestoreFile() = default;

    // Chooses the log from a base like <folder>/gestoreFile.log:
    // gestoreFile1.log, gestoreFile2.log, ... the first missing or not larger
    // than 1 MiB. The base itself is never written.
    void impostaFileLog(const std::string& base);

    std::size_t numeroErrori() const { return errori.size(); }
    // std::out_of_range for a bad index.
    std::string getErrore(std::size_t i) const { return errori.at(i); }

    // Tests: no log, no error entry; a missing path is none of these.
    bool eCartella(const std::string& percorso) const;
    bool eFile(const std::string& percorso) const;
    bool eSolaLettura(const std::string& percorso) const;
    // True when both files could be read and have the same MD5.
    bool confrontaFile(const std::string& a, const std::string& b) const;

    bool creaCartella(const std::string& percorso, bool log);
    bool eliminaCartellaVuota(const std::string& percorso, bool log);
    // `definitivo` off: renamed aside as <name>_deleted.<ext> (repeated while
    // taken).
    bool eliminaFile(const std::string& percorso, bool definitivo, bool log);
    // Renames or moves a file or folder to a path that is not taken.
    bool rinomina(const std::string& da, const std::string& a, bool log);
    // Flushes to disk what was written on the file system of the path (a
    // folder whose files were written without flushing each).
    bool sincronizza(const std::string& percorso, bool log);
    // True for a bare file name that eliminaFile has set aside: the text
    // before its last '.' (the whole name when it has none) ends in
    // "_deleted". Such a file is rubbish, never a file to move on again.
    static bool eMessoDaParte(const std::string& nome);
    // Sets the last-write time to now.
    bool aggiornaDataFile(const std::string& percorso);
    bool copiaFile(const std::string& sorgente, const std::string& destinazione,
                   bool aggiornaData, bool log);
    // Copies only when the destination is missing or older; Thumbs.db never.
    bool copiaFileSePiuNuovo(const std::string& sorgente, const std::string& destinazione,
                             bool aggiornaData, bool log);
    bool cancellaCartella(const std::string& percorso, bool log);
    bool copiaCartella(const std::string& sorgente, const std::string& destinazione,
                       bool sostituisci, bool aggiornaData);
    bool copiaCartellaSePiuNuova(const std::string& sorgente,
                                 const std::string& destinazione, bool sostituisci,
                                 bool aggiornaData, bool log);

    // Append full paths to `elenco`, skipping names that begin with '.';
    // 0, or the system error code that ended the listing early.
    int elencaCartelle(std::vector<std::string>& elenco, const std::string& cartella) const;
    // `estensione` "*" takes every file; otherwise the text after the last '.'
    // of the name must equal it exactly.
    int elencaFile(std::vector<std::string>& elenco, const std::string& cartella,
                   const std::string& estensione, bool ricorsivo) const;

    std::string percorsoLog;
    std::vector<std::string> errori;

private:
    void scriviLog(const std::string& riga) const;
    void registraOperazione(bool log, const std::string& testo) const;
    bool fallimento(const std::string& messaggio);
    bool copiaVerificata(const std::string& sorgente, const std::string& destinazione,
                         bool aggiornaData);
    bool copiaAlbero(const std::string& sorgente, const std::string& destinazione,
                     bool sostituisci, bool aggiornaData, bool soloPiuNuovi);
};
