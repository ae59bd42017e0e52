#pragma once
// The marks of one job and their folder: "Marche" in the job's folder holds
// one folder per mark, named by the mark's Id, with "Marca.xml",
// "Posizioni.xml" and the "Giunti" folder. A save writes anew, from memory,
// the folders of the marks that changed, numbering the marks that have no
// valid Id yet, into a folder beside the marks folder; they take their
// places only once every file of them was written, and the folders of the
// marks that did not change are never touched. The list also reads the older layout, in which the
// marks of all jobs of a year lay in one file "Marche.xml" of the year folder.
//
// A mark number is never given twice in a job: a new mark gets 1 + the
// largest number the job ever gave, a deleted mark's included (its CE code
// M<job>_<n> may already be printed on a piece). The job file keeps that
// largest number (Commessa::salvaXML); the folders a mark leaves behind, in
// the job's marks folder and in its old versions, count too.
//
// The list owns its marks; one taken out of it stays alive, with the list,
// for the windows that may still show it.

#include "core/utilitaIdentificativi.h"
#include "jobs/FileDaScrivere.h"
#include "platform/os/Elenco.h"

#include <memory>
#include <string>
#include <vector>

class Commessa;
class ContestoLettura;
class LettureAnticipate;
class Marca;

class ListaMarche {
public:
    explicit ListaMarche(Commessa* commessa);
    ~ListaMarche();
    ListaMarche(const ListaMarche&) = delete;
    ListaMarche& operator=(const ListaMarche&) = delete;

    unsigned dimensione() const { return static_cast<unsigned>(marche.size()); }
    // Null for an index out of range.
    Marca* elemento(int i) const;
    // The first mark whose Id equals the text exactly, or null.
    Marca* trovaPerId(const std::string& id) const;
    Commessa* getCommessa() const { return commessa; }
    // <year>/<job Id>/Marche, relative to the archive folder.
    std::string getCartellaRelativa() const;

    // Takes ownership and appends.
    void aggiungi(Marca* marca);

    // The name of a new mark of the list: prefisso + the first number from 1
    // that no mark of the list bears (NomiOccupati::nuovo); and that of a
    // duplicate of a mark named `sorgente` (NomiOccupati::copia). The marks'
    // names are gathered at the first such question and then followed as
    // marks are added, removed and renamed, so a job of many marks is named
    // in linear time.
    std::string nomeNuovo(const std::string& prefisso);
    std::string nomeCopia(const std::string& sorgente);
    // A mark's name was `vecchio` and is now its own (Marca tells its list;
    // nothing happens for a mark the list does not hold).
    void nomeCambiato(const Marca& marca, const std::string& vecchio);
    // Empties the mark (its joints' counters rolled back), then takes it out.
    void rimuovi(Marca* marca);
    // i must be a valid index.
    void rimuoviIndice(int i);

    // Appends the marks of every folder of the job's "Marche" folder, in the
    // numeric order of the folder names. A mark's Id is its folder's name,
    // whatever its file says or whether it could be read. It writes nothing.
    // A folder that is a symbolic link, or whose Marca.xml or Posizioni.xml
    // is not there, is left out (lasciate), never shown as a new mark: one
    // message names them all. `contesto` (may be null: the list makes one)
    // serves the lookups of the whole job; one for the counters leaves the
    // marks' own files unread.
    void caricaXML(ContestoLettura* contesto = nullptr);
    // The mark folders the last caricaXML left out. A save leaves each one
    // as it is, so that what is left of the mark is never dropped nor
    // turned into a record, and its number is never given again; a link
    // among them makes the save refuse, naming it (nothing is written
    // through a link).
    struct Lasciata {
        std::string nome;
        bool collegamento = false;
    };
    const std::vector<Lasciata>& getLasciate() const { return lasciate; }
    // Appends the marks with these Ids found in the old yearly files
    // "<year>/Marche.xml" of the archive.
    void caricaXMLVecchio(const std::vector<std::string>& ids, ContestoLettura* contesto = nullptr);

    // Saves the marks: numbers the marks without a valid Id and writes the
    // folder of each mark whose files would not come out byte for byte as
    // they are into a new folder beside the marks folder ("Marche.nuove",
    // carrying the files that could not be read, as .danneggiato). Only when
    // every file was written, and flushed to disk, do the changed marks take
    // their places: the old folders of the marks written anew, and those of
    // the marks deleted, go aside into "Marche.vecchie", the new ones come
    // in. The folders of the marks that did not change, and of the marks
    // left out at the reading, stay as they are, never touched (they may lie
    // where nobody may write). Where no mark stays, the two folders simply
    // change places. Every change is recorded in the save's journal
    // (os::ModificaCongiunta: the job's save's, or one of the marks' own),
    // which puts it back on a failure, or at the next start after a kill.
    // A "Marche.nuove" or "Marche.vecchie" that a save cut short left goes
    // first; what of it cannot go (a file that is not the program's) is set
    // aside, named in `avvisi`, and the save goes on. Refused, with nothing
    // written, while a mark folder left out is a link; refused, with the
    // marks folder as it was, when a folder the exchange would change (the
    // marks folder, the folders going aside and the folders in them, which
    // are emptied afterwards) may not be written in: nonScrivibile names it.
    // The old folders set aside go last, under the same journal (their
    // removals flushed to disk together), so that once the save stands
    // nothing of its own work is left. Appends the warnings of the
    // positions and joints to `avvisi` (and, on failure, the file manager's
    // texts). False when the marks folder was left as it was.
    bool salva(std::vector<std::string>& avvisi);
    // The folder the last salva found it would change and may not write
    // in, with the reason (os::ultimoErrore); empty when none.
    struct CartellaNonScrivibile {
        std::string cartella;
        int motivo = 0;
    };
    CartellaNonScrivibile nonScrivibile;

    // Gives the marks without a valid Id their numbers: 1 + the largest
    // number given in the job (ultimoNumeroDato), of the marks' folders on
    // disk (the job's marks folder as the last save left it and those of its
    // old versions <Id>_old<n>) and of the marks numbered before them. The
    // disk is read only when a mark needs a number. False, reported, when
    // that number cannot be increased; the save runs it before the job file
    // records the largest number.
    bool numera();
    // A mark number given in the job before, as its file records it (`origine`
    // names the file for a number too large to follow).
    void ricordaNumeroDato(const std::string& numero, const std::string& origine);
    // The largest mark number the job gave, its marks in memory included;
    // "" when it gave none.
    std::string ultimoNumeroDato() const;

private:
    // The threads that read the files of the marks in `voci` (the listing
    // of the marks folder `relativa`) ahead of caricaXML, which builds the
    // marks from them in that order; none for a job of one mark, for a
    // read for the counters, or when the job's list reads on one thread.
    std::unique_ptr<LettureAnticipate> leggiInAnticipo(const std::vector<os::VoceCartella>& voci,
                                                       const std::string& relativa,
                                                       ContestoLettura& contesto) const;
    // Names beside "Marche" while a save changes it: the folder of the marks
    // written anew and the folder of the old ones set aside.
    std::string cartellaNuova() const;
    std::string cartellaVecchia() const;
    // The steps of salva under its journal: the marks written into the new
    // folder, then exchanged.
    bool scrivi(std::vector<std::string>& avvisi);
    // Removes the old folders the exchange set aside; what cannot go is set
    // aside, named in `avvisi` (archivio::sgombraCartellaDiLavoro). False
    // when they are still there.
    bool togliVecchia(std::vector<std::string>& avvisi);
    // The numbers of the mark folders left on disk (see numera).
    void consideraCartelleLasciate(ProssimoNumero& numeri) const;
    bool componiMarca(Marca& marca, std::vector<std::string>& avvisi,
                      std::vector<FileDaScrivere>& file);
    // True when the mark's folder already holds exactly these files.
    bool restaUguale(const Marca& marca, const std::vector<FileDaScrivere>& file) const;
    bool scriviMarca(Marca& marca, const std::vector<FileDaScrivere>& file,
                     std::vector<std::string>& avvisi);
    // The mark's positions that no joint names: gathered in the job's
    // record of what a save lacks, or else added to `avvisi`.
    void segnalaPosizioniNonSaldate(const Marca& marca, std::vector<std::string>& avvisi) const;
    bool conservaFileDanneggiati(const Marca& marca, const std::string& destinazione,
                                 std::vector<std::string>& avvisi);
    // The marks written anew (by Id) take their places, and every folder of
    // the marks folder but `tenute` goes aside (see salva).
    bool scambia(const std::vector<std::string>& scritte, const std::vector<std::string>& tenute);
    // True when the save may write in the marks folder `cartella` and in
    // each folder of `tolte` in it with everything it holds; else false,
    // with nonScrivibile set.
    bool scrivibili(const std::string& cartella, const std::vector<std::string>& tolte);
    bool fallimento(std::vector<std::string>& avvisi);

    // The names of the marks held, once gathered (see nomeNuovo).
    struct IndiceNomi;
    IndiceNomi& indiceNomi();
    void dimenticaNomi();

    std::vector<std::unique_ptr<Marca>> marche;
    std::unique_ptr<IndiceNomi> nomiMarche;
    std::vector<Lasciata> lasciate;
    // Taken out of the list, alive until the list goes.
    std::vector<std::unique_ptr<Marca>> rimosse;
    Commessa* commessa = nullptr;  // not owned
    // Every mark number known to be given: the job file's record, the marks
    // read, those numbered since. Deleting a mark takes nothing from it.
    ProssimoNumero numeriDati;
};
