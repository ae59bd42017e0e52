#pragma once
// The positions of one mark, in the order the plan, the registers and the
// reports show them, and the mark's file "Posizioni.xml" (root "Posizioni",
// one "posizione" per position). The list owns its positions; one taken out
// of it stays alive, with the list, for the windows that may still show it.

#include "core/LettureAnticipate.h"
#include "jobs/FileDaScrivere.h"

#include <memory>
#include <string>
#include <vector>

class Marca;
class Posizione;

class ListaPosizioni {
public:
    explicit ListaPosizioni(Marca* marca);
    ~ListaPosizioni();
    ListaPosizioni(const ListaPosizioni&) = delete;
    ListaPosizioni& operator=(const ListaPosizioni&) = delete;

    int dimensione() const { return static_cast<int>(elementi.size()); }
    // Null for an index out of range.
    Posizione* elemento(int i) const;
    // The first position whose Id equals the text exactly, or null.
    Posizione* trovaPerId(const std::string& id) const;
    Marca* getMarca() const { return marca; }

    // Takes ownership and appends.
    void aggiungi(Posizione* posizione);
    // Takes the position out of the list; the joints' links to it are the
    // caller's business (ListaGiunti::rimuoviPosizione).
    void rimuovi(Posizione* posizione);
    // i must be a valid index.
    void rimuoviIndice(int i);

    // Gives each position without a valid Id the job's year, "_" and the
    // next number after the largest of the mark's valid Ids, and writes
    // "Posizioni.xml" into the mark's folder: the positions that had an Id
    // first, then the new ones, each in list order. True when the file was
    // written.
    bool salva(std::vector<std::string>& avvisi);
    // The same without writing: the Ids are given and the file is appended
    // to `file`. False when an Id could not be given. `cartellaMarca`
    // (relative to the archive folder) replaces the mark's own folder while
    // the job's marks are rebuilt beside the old ones.
    bool componi(std::vector<std::string>& avvisi, const std::string& cartellaMarca,
                 std::vector<FileDaScrivere>& file);

    // Appends the positions of the mark's "Posizioni.xml". A missing file is
    // not made: it adds nothing and is noted in the mark's fileMancanti. A
    // file that cannot be read is reported by the XML service, adds nothing
    // and is noted in the mark's fileIllegibili.
    void caricaXML();
    // Reads the file caricaXML will read for the mark whose folder (relative
    // to the archive) is `cartellaMarca`, from the archive folder
    // `cartellaArchivio`, into `letti`: touches nothing shared, so another
    // thread may read it ahead (LettureAnticipate).
    static void leggiPrima(const std::string& cartellaArchivio, const std::string& cartellaMarca,
                           LettureAnticipate::Letture& letti);
    // What caricaXML notes of a missing file, without reading it (a job
    // read for the WPS counters counts no position).
    void verificaPresenza();
    // Appends the positions with these Ids found in the old yearly files
    // "<year>/Posizioni.xml" of the archive, each year's file read once for
    // each run of Ids of that year; Ids of four characters or fewer are
    // skipped.
    void caricaXMLVecchio(const std::vector<std::string>& ids);

private:
    std::vector<std::unique_ptr<Posizione>> elementi;
    // Taken out of the list, alive until the list goes.
    std::vector<std::unique_ptr<Posizione>> rimosse;
    Marca* marca = nullptr;  // not owned
};
