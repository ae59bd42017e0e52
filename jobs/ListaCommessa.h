#pragma once
// The index of every job kept in the archive: for each year folder its year
// and, for each job stored under it, the job's Id and name. It has no file of
// its own: carica() rebuilds it by walking the archive's folders. It holds no
// job objects: a job is read from its file only when asked, as a new
// Commessa that the caller owns.
//
// The list also decides where a job is stored: salvaCommessa gives a new job,
// or one whose start date has moved into another year, the next free number
// of its year and moves its folders to match.
//
// Archive layout, relative to <dati>/Archivio/:
//   <year>/<Id>/Commessa.xml and Marche/   the job (Id = year "_" number)
//   <year>/<Id>_old<n>/                    earlier versions of the job folder
//   <year>/<Id>_backup/, <Id>_backup.xml   the copy taken during a save and
//                                          its receipt (BackupCommessa.h)
// and the documents and reports of a job in <ReportCommesse>/<Id>/.
//
// An archive of the older layout kept the jobs of a year in one file,
// <year>/Commesse.xml, with their marks, positions and joints in other
// yearly files beside it. The first rebuild of a run converts it, a year
// as one operation: what every job's save will do is recorded first
// (<year>/ConversioneInCorso.xml), then each job is saved into a folder of
// its own, and setting the jobs' file aside makes the year stand; then its
// other yearly files go aside too, and the record goes. A conversion cut
// before that point is taken back whole and done again by the next start;
// one cut after it is finished.
//
// Indexes are counted from 0; one out of range is never an error: it gives
// an empty text, 0, -1, null or nothing.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace os {
struct VoceCartella;
}

class classTotale;
class Commessa;
class XMLNode;
class ContestoLettura;
struct PianoSalvataggio;

class ListaCommessa {
public:
    explicit ListaCommessa(classTotale* totale);

    int numeroAnni() const;
    std::string getAnno(int anno) const;
    int trovaAnno(const std::string& anno) const;
    int numeroId(int anno) const;
    std::string getIdCommessa(int anno, int commessa) const;
    int trovaId(const std::string& id, int anno) const;
    int numeroNomi(int anno) const;
    std::string getNomeCommessa(int anno, int commessa) const;
    int trovaNome(const std::string& nome, int anno) const;
    // The number of jobs over every year.
    int numeroCommesse() const;

    // The job at these indexes, read from its file; null when an index is out
    // of range, or when the file cannot be read or no longer holds the job
    // listed there (the reason is queued).
    // `contesto` (may be null) serves several jobs read in a row
    // (ContestoLettura::perContatori for a recount).
    std::unique_ptr<Commessa> caricaCommessa(int anno, int commessa, ContestoLettura* contesto = nullptr);
    // The job with the Id listed at these indexes, read from the year's
    // older yearly file (the "commessa" element with that Id); null when an
    // index is out of range or the file holds no such job.
    std::unique_ptr<Commessa> caricaCommessaVecchia(int anno, int commessa);

    // Rebuilds the list from the archive's year folders (four-digit names)
    // and their job folders; it writes no job file: a job folder without its
    // Commessa.xml is named to the user and left out, keeping its number. First every save cut short is put right
    // (BackupCommessa::sistemaAnno), and a backup without a receipt that is
    // all that is left of its job becomes the job (told to the user); one
    // beside a job that reads is named to the user once per run and left as
    // it is (BackupCommessa::sistemaCopieSenzaRicevuta). Version and backup folders are not
    // jobs; a folder whose name is not the Id in its Commessa.xml is left
    // out and reported. Old "Giunti.xml" and "ZRelSaldMat.xml" files of a
    // year folder are set aside once no year keeps its jobs in a yearly
    // file. The first rebuild of a run converts such years (see above); a
    // year that could not be converted whole is listed without jobs.
    // While saves are blocked (listaRecord::salvataggiBloccati) the rebuild
    // reads the archive as it is and changes nothing of it: saves cut short,
    // backups, conversion and old files wait for a start that may write.
    void carica();

    // Gives the job the next free number of its year when its Id is not
    // valid for its year (a new job, or one whose start date moved into
    // another year), moving its job folder, versions and report folder to
    // the new Id, and keeps the new number, and the old one when the job
    // leaves its year, as given (prossimoId); then writes its Commessa.xml.
    // True when that file was written. A folder that could not be moved is
    // reported; when the job
    // folder itself could not be moved the job keeps its old Id and nothing
    // is written. The list follows: the job's entry is added or brought up to
    // date.
    bool salvaCommessa(Commessa* commessa);
    // The same by a plan decided beforehand (pianoSalvataggio).
    bool salvaCommessa(Commessa* commessa, const PianoSalvataggio& piano);
    // What saving the job now does: the Id it keeps or gets, and the folders
    // that follow a new Id. No Id (nuovoId "") when none can be given
    // (reported).
    PianoSalvataggio pianoSalvataggio(const Commessa& commessa);

    // The next free Id of a year: 1 + the largest number given in it, counted
    // over the number the year keeps as given (<year>/NumeriCommesse.xml,
    // root attribute "ultimoNumero": a save that gives a number, moves a job
    // out of the year or deletes one keeps it there) and, for archives older
    // than that file, the year's job, version and backup folders and the
    // report folders; so a number once given is never given again, whatever
    // folders are missing. "" when that number is too large to follow, or
    // the year's file of numbers cannot be read (reported).
    std::string prossimoId(const std::string& anno);

    // Deletes one job: rolls back every joint of its marks (the NDT
    // counters of their WPSs), deletes its job folder, keeps its number as
    // given in its year, takes its links out of the relation files of the
    // non-conformities, writes the control history and removes its entry;
    // its versions, backup and report folder stay. All of it or nothing: a
    // file that cannot be written leaves the job on disk, in the list and in
    // the counters as it was. The year stays listed, also without jobs. True
    // when the job was deleted; false (reported) when it could not be read
    // or not all of its deletion could be written, and with nothing done for
    // indexes out of range.
    bool eliminaCommessa(int anno, int commessa);
    // By its position over every year, in list order.
    bool eliminaCommessaIndice(int indice);
    // In every year, the job with this Id.
    bool eliminaCommessaPerId(const std::string& id);

    // <dati>/Archivio/<year>, without a trailing '/'.
    std::string cartellaAnno(const std::string& anno) const;

    // Parallel: one entry of idCommesse and nomiCommesse per year of anni,
    // and one name per Id.
    std::vector<std::string> anni;
    std::vector<std::vector<std::string>> idCommesse;
    std::vector<std::vector<std::string>> nomiCommesse;
    classTotale* totale = nullptr;  // not owned
    // While false (during a conversion of the older layout) saves leave the
    // list as it is.
    bool seguiSalvataggi = true;
    // While true (a conversion of the older layout saving the jobs of a
    // year) a job's save keeps no journal of its own, nor the number it
    // gives as given: the conversion's record of the year takes back
    // whatever those saves made, and keeps their numbers once the year
    // stands.
    bool salvataggiDellaConversione = false;
    // The record of a year's conversion of the older layout, in the year's
    // folder while the conversion is under way (migrazioneArchivio.cpp).
    static const char* const fileConversioneInCorso;
    struct RegistroConversione;
    // The journal a job's save keeps its changes in (os::ModificaCongiunta):
    // the archive's save journal, or none while salvataggiDellaConversione.
    std::string diarioSalvataggi() const;
    // The rebuild reads and parses the job files of a year, and a conversion
    // the yearly files of the year it converts, on up to this many threads
    // (never more than the machine's cores); everything else it does, the
    // reports included, stays on the calling thread in the same order. 1
    // reads them all on the calling thread.
    static constexpr unsigned filiLetturaPredefiniti = 4;
    unsigned filiLettura = filiLetturaPredefiniti;
    // filiLettura, within the machine's cores: also how many threads read a
    // job's mark files ahead of the marks built from them (`fili` for a job
    // outside any list).
    unsigned filiPerLeggere() const;
    static unsigned filiPerLeggere(unsigned fili);

private:
    // The year folders listed once by the rebuild, while they still hold.
    using ElenchiAnni = std::map<std::string, std::vector<os::VoceCartella>>;
    // Appends the job folders not listed to `nonElencate`, and the job
    // files missing from their folders to `senzaFile`.
    void leggiAnno(const std::string& anno, const ElenchiAnni& elenchi,
                   std::vector<std::string>& nonElencate, std::vector<std::string>& senzaFile);
    void sistemaSalvataggiInterrotti(const std::vector<std::string>& cartelle,
                                     ElenchiAnni& elenchi);
    // The conversion of the older layout (migrazioneArchivio.cpp), and what
    // it did, told in one summary once it is over.
    // A year is one operation, with one record (RegistroConversione) and
    // its steps below, each false, with the reasons in `errori`, when the
    // year cannot go on.
    struct EsitoConversione;
    void migra(const std::vector<std::string>& cartelle);
    bool migraAnno(int anno, std::vector<std::string>& errori, EsitoConversione& esito);
    // What an earlier conversion of the year, cut short, left: finished
    // where it stood (`finito`), else taken back.
    bool riprendiAnno(int anno, std::vector<std::string>& errori, EsitoConversione& esito, bool& finito);
    // The plan of every job's save, in the record.
    bool pianificaAnno(int anno, RegistroConversione& registro, std::vector<std::string>& errori);
    // Every job saved by its plan.
    bool salvaAnno(int anno, const RegistroConversione& registro, std::vector<std::string>& errori,
                   EsitoConversione& esito);
    // The year whose conversion stood before a cut: its other yearly files
    // set aside, its record removed.
    bool concludiAnno(int anno, std::vector<std::string>& errori, EsitoConversione& esito);
    bool spostaCartella(const std::string& da, const std::string& a);
    bool spostaCartelleCommessa(Commessa& commessa, const PianoSalvataggio& piano);
    // The root of the year's file of numbers (the empty node when there is
    // none); false when it is there but cannot be read (reported).
    bool leggiNumeri(const std::string& anno, XMLNode& radice);
    // Keeps the number of job `id` as given in its year when it is above
    // the one kept there; false when the year's file could not be read or
    // written (reported).
    bool tieniNumero(const std::string& id);
    void aggiornaVoce(const std::string& vecchioId, const Commessa& commessa);
    void rimuoviVoce(int anno, int commessa);
    void avvisa(const std::string& chiave, const std::string& dettaglio, int tipo);
    // The warning of `chiave` over the lines of the notes whose key begins
    // with `prefisso` not told yet, one a line, carrying their keys.
    void avvisaDalleNote(const std::string& chiave, const std::string& prefisso);

    // One conversion of the older layout per run, whatever it left behind.
    bool migrazioneFatta = false;
    // The backups without a receipt left as they are that the user was told
    // about in this run (archive-relative): each is named once.
    std::set<std::string> backupNominati;
    // While a conversion decides the plans of a year's jobs, the Ids they
    // take: none of them is free for the next job (pianoSalvataggio,
    // prossimoId), though its folder is not made yet.
    std::set<std::string> idPianificati;
};
