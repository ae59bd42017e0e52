#pragma once
// The safety net of a job's save from the job window, in the job's year
// folder of the archive:
//
//   <Id>_backup/       a verified copy of the job folder as it was before the
//                      save; after an accepted save it becomes the newest old
//                      version <Id>_old<n>
//   <Id>_backup.xml    the save's receipt: what state the copy is in and what
//                      the save does to the job's folders (PianoSalvataggio)
//   <Id>_scartata/     a job folder that its backup has replaced, on its way
//                      out
//   <Id>_eliminata_old<n>/
//                      an old version trimmed away: renamed so in one step,
//                      out of the versions' sight, and removed off the
//                      save's path (os::rimuoviInDisparte); what a crash
//                      leaves of it is removed from the next start on
//
// The receipt is written before the copy begins ("incompleto"), rewritten
// once every file was copied, compared and flushed to disk ("completo"), and
// removed once the save stands. It names the job as it was being saved
// (attribute "nome"), and a save that failed and could not settle its net
// marks it (attribute "rifiutato"), so that the next start tells a save cut
// short from one refused while the program ran. Each step is a single rename or a whole-file
// write, so whatever moment a crash strikes, the next start finds either the
// job folder as before the save, or as after it, or a complete copy that it
// puts back: a copy is put back only when its receipt says it is complete,
// and by renames, never by deleting a folder and copying another in its
// place. A first save, which has nothing to copy, leaves a receipt "nuova":
// until it stands, the folder it makes is removed if it is cut short.
//
// A folder named <Id>_backup without a receipt was not made by this program
// (an older one's, a restore cut short, or a copy whose save had stood when a
// crash kept it from going): nothing tells whether it is whole, so it never
// replaces a job that reads. Where it is all that is left of the job (no job
// folder, or one whose Commessa.xml cannot be read) and its own Commessa.xml
// reads as the job, it becomes the job folder by a rename, the unreadable
// folder kept as <Id>_danneggiata; otherwise it stays as it is, named to the
// user, and the job's next save keeps it as the newest old version before
// taking a backup of its own.

#include "jobs/PianoSalvataggio.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace os {
struct VoceCartella;
}

class BackupCommessa {
public:
    enum class Stato {
        nessuno,      // no receipt
        incompleto,   // the copy was being made: the job folder is untouched
        completo,     // the copy is whole: the save has not stood yet
        nuova,        // a first save has not stood yet
        illeggibile   // a receipt that cannot be read
    };

    // The net of the job with this Id (year "_" number), in its year folder;
    // `nome`, the job's name in the save, goes into the receipts it writes.
    explicit BackupCommessa(const std::string& id, const std::string& nome = "");

    Stato stato() const;

    // Before a save: settles what an earlier save left, then copies the job
    // folder (when there is one) to a complete backup, with `piano` in its
    // receipt. A backup without receipt or a discarded folder an earlier save
    // left goes first; what of it cannot go is set aside, named in `avvisi`.
    // False, with the reasons in `errori`, when the backup could not be
    // made: then nothing of the job was touched and the save must not run.
    bool prepara(const PianoSalvataggio& piano, std::vector<std::string>& errori,
                 std::vector<std::string>& avvisi);
    // After a save that stands: the backup becomes the newest old version of
    // the job under its Id now, `idAttuale`, and the receipt goes, each step
    // on disk when it answers. A problem that leaves the save standing is
    // added to `avvisi`. False when the receipt stays and would have the
    // next start undo the save (a first save's, or a change's with its copy
    // still there: a folder on their way refused, say), so the save does
    // not stand.
    bool conferma(const std::string& idAttuale, std::vector<std::string>& avvisi);
    // After a failed save, and at start-up after one cut short: a complete
    // backup goes back in place of the job folder (the folders and links the
    // save moved go back too); an incomplete one is removed; the folder of a
    // first save is removed (and the year's folder, when prepara made it and
    // nothing is left in it). True when nothing is left to settle; false,
    // with the reasons in `errori`, when the receipt stays for the next try.
    bool ripristina(std::vector<std::string>& errori);
    // After a failed save whose every change was put back (its journal, and
    // the plan undone), so that the job folder is as before: the copy is
    // not needed and goes, with its receipt. False, with the reasons in
    // `errori`, when the receipt stays.
    bool scarta(std::vector<std::string>& errori);
    // After a failed save that leaves its receipt (a copy it could not put
    // back or remove): the receipt says so, for the next start to settle it
    // with words that fit. Nothing when there is no receipt.
    void segnaRifiutato();

    // What a start-up tells of the saves and deletions a crash cut short,
    // noted (classTotale::avvisi) before the change it tells of stands, one
    // note a job, its key the prefix and the job's Id:
    // - notaNonTenuta: a save cut short, at whatever stage (its backup being
    //   made, its files, its closing): the edits it was saving are lost, and
    //   the job is as it was before that save. Lines: the Id, and the name
    //   the job had in the receipt of its save (for one that has no folder
    //   to read it from now: a first save).
    // - notaRifiutataRimessa: a failed save, told when it failed, that had
    //   left its backup in place of the job: it is back as it was before
    //   that save. Line: the Id.
    // - notaEliminata: a deletion that had taken the job out of the list:
    //   its folder's removal is finished now. Line: the Id.
    // - notaRipresa: a backup no receipt vouches for that became its job
    //   (see sistemaCopieSenzaRicevuta). Lines: what went where.
    static const char* const notaNonTenuta;
    static const char* const notaRifiutataRimessa;
    static const char* const notaEliminata;
    static const char* const notaRipresa;
    // At start-up, before the year's jobs are listed: settles every save of
    // the year cut short, removes discarded job folders and hands trimmed
    // versions and deleted jobs left by a crash over to be removed.
    static void sistemaAnno(const std::string& anno, std::vector<std::string>& errori);
    // At start-up, before the temporary files killed writes left are
    // removed (`voci` lists the year folder): a receipt that was being
    // written when a save was cut short is all that tells of that save. Its
    // job is noted (notaNonTenuta).
    static void ricevuteLasciate(const std::string& anno, const std::vector<os::VoceCartella>& voci);
    // The same over the entries of the year folder already listed (every
    // kind, as os::elencaCartella gives them), noting what it will tell
    // when `annota`. True when it changed anything in the year folder: the
    // listing no longer holds.
    static bool sistemaAnno(const std::string& anno, const std::vector<os::VoceCartella>& voci,
                            std::vector<std::string>& errori, bool annota = false);
    // What the start-up did with the backups of a year that no receipt
    // vouches for.
    struct CopieSenzaRicevuta {
        // A backup left as it is: its job's Id and the backup folder.
        std::vector<std::pair<std::string, std::string>> conservate;
    };
    // At start-up, once sistemaAnno has settled the receipts: every
    // <Id>_backup folder of the year without a receipt becomes its job when
    // the job folder is missing or its Commessa.xml cannot be read and the
    // backup's own Commessa.xml reads as the job (noted, notaRipresa:
    // "<year>/<Id>_backup -> <year>/<Id>", and for an unreadable job folder
    // set aside "<year>/<Id> -> <year>/<Id>_danneggiata"); any other stays
    // as it is.
    // `voci` lists the year folder as it stands now. True when it changed
    // anything in the year folder.
    static bool sistemaCopieSenzaRicevuta(const std::string& anno,
                                          const std::vector<os::VoceCartella>& voci,
                                          CopieSenzaRicevuta& esito, std::vector<std::string>& errori);
    // Before a save of the job with this Id, once it was agreed to: a backup
    // without a receipt beside it becomes the newest old version <Id>_old<n>,
    // so that the save's own backup never takes its place. A rename that
    // fails is added to `avvisi`; then the save replaces the backup as
    // before.
    static void conservaCopiaSenzaRicevuta(const std::string& id, std::vector<std::string>& avvisi);
    // True for the name of a folder of the net that is not a job: an
    // <Id>_backup, an <Id>_scartata, an <Id>_eliminata_old<n>, an
    // <Id>_eliminata<n> or an <Id>_danneggiata<n>.
    static bool eCartellaDiServizio(const std::string& nome);
    // Deletes the folder of the job with this Id: one rename takes it whole
    // out of the list's sight, as <Id>_eliminata (a number after it when the
    // name is taken), the name it has only while its files are removed. The
    // caller hands `inDisparte`, that folder, to os::rimuoviInDisparte once
    // the deletion stands; a start that finds one finishes its removal
    // (sistemaAnno). True when the job has no folder left under its Id
    // (`inDisparte` "" when it had none); false, with the reason in the file
    // manager's errors, when it stayed where it was.
    static bool mettiDaParteCommessa(const std::string& id, std::string& inDisparte);
    // Trims the old version at `versione` (a folder <Id>_old<n> of the job
    // `id`): one rename takes it out of the versions, the removal of its
    // files goes on off the caller's path. False, with the reason in the
    // file manager's errors, when it could not be renamed: it stays a
    // version.
    static bool togliVersione(const std::string& id, const std::string& versione);

private:
    std::string relativo(const std::string& coda) const;
    std::string percorso(const std::string& coda) const;
    bool leggiRicevuta(Stato& stato, PianoSalvataggio& piano, std::string* nomeLetto = nullptr,
                       bool* rifiutatoLetto = nullptr, bool* annoFattoLetto = nullptr) const;
    bool scriviRicevuta(const char* stato, const PianoSalvataggio& piano);
    bool rimuoviRicevuta(std::vector<std::string>& errori);
    bool rimuoviCartella(const std::string& coda, std::vector<std::string>& errori);
    bool rimettiCopia(const PianoSalvataggio& piano, std::vector<std::string>& errori);
    void togliAnnoFatto();

    std::string id;
    std::string nome;
    bool rifiutato = false;
    // prepara made the year's folder for a first save's receipt: a failed
    // save that leaves it empty takes it away (ripristina, scarta). The
    // receipt says so too, for the next start to do the same.
    bool annoFatto = false;
};
