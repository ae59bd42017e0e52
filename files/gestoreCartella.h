#pragma once
// One of the four movable data folders ("dati", "ReportCommesse", "ZuvidiVA",
// "Moduli"): where it is now, which items make it up, and the journal of the
// moves, backups and restores done on it. Each operation is defined in a
// file of its own beside what the start does about it when it was cut
// (gestoreCartellaSpostamento.cpp, gestoreCartellaBackup.cpp,
// gestoreCartellaRipristino.cpp); the items they copy in
// gestoreCartellaVoci.cpp, the manager itself in gestoreCartella.cpp.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class classTotale;
class gestoreFile;

namespace os {
class BloccoFile;
class Fase;
class ModificaCongiunta;
}

namespace gestoreCartellaInterno {
struct FileMessoDaParte;
}

class gestoreCartella {
public:
    // Reads the location file and the manifest, checks the folder and takes
    // its lock. `aggiorna` false is the start-up's: the constructor writes
    // nothing (nor makes a missing folder, nor the location file) and leaves
    // that and the refresh from the installation to the caller
    // (aggiornaAllAvvio), so that a start-up can first check every folder
    // and write nothing when one of them is not usable; it also requires the
    // data folder to hold the folder at its default place (`mancante`). The
    // folders the lists read inside it are the start's to check
    // (richiestaMancante), once every operation cut short is put right: a
    // restore cut short may have set one aside.
    gestoreCartella(classTotale* totale, const std::string& nome, bool aggiorna = true);
    // Frees the file manager it made for itself.
    ~gestoreCartella();
    gestoreCartella(const gestoreCartella&) = delete;
    gestoreCartella& operator=(const gestoreCartella&) = delete;

    std::string nome;
    // The items that make up the folder, from its manifest: paths relative
    // to the folder; a trailing '/' names a folder. A last part "*" stands
    // for every file of that folder and "*/" for every subfolder, hidden
    // names included (but the program's work files, eFileDiLavoro, and at
    // the top level the manager's own percorsoCartella.itsl with its kept
    // damaged copies, logBackup.txt and GestoreCartellaDati.itsl). Entries
    // that would reach outside the folder (absolute, or with a "." or ".."
    // part) are left out.
    std::vector<std::string> fileDaSpostare;
    ::gestoreFile* gestoreFile = nullptr;  // owned
    std::string percorsoCartella;  // current full path, no trailing '/'
    classTotale* totale = nullptr;
    // The folder's own lock, wherever it lies (inside the data folder too:
    // another data folder's location file may name it); it moves with the
    // folder. Empty while the folder is not there yet, or on a disk without
    // locks.
    std::unique_ptr<os::BloccoFile> blocco;
    // True when the folder's lock could not be taken (another program holds
    // it, or its lock file cannot be held): the constructor stopped before
    // its refresh copied anything in, and the start-up stops too.
    bool inUso = false;
    // The folder the location file names when it is not there, or this
    // folder (or one directly in it) when it cannot be read, or its path
    // would not name it again: the constructor stopped before it made or
    // copied anything, and the start-up stops too. "" otherwise.
    std::string nonUsabile;
    // At the start-up only: the folder's default place when the data folder
    // lacks it. The constructor stopped before it wrote anything, and the
    // start-up stops too. "" otherwise.
    std::string mancante;
    // The first folder a prepared folder must hold (dati/Archivio,
    // dati/anagrafiche, dati/docs) that it lacks; "" when none.
    std::string richiestaMancante() const;

    // Reads the location file and the manifest; writes nothing. A location
    // file that is there but cannot be read is named to the user with the
    // folder used instead (the default one), and kept as it is. One that
    // names the default place of another data folder (a copy of a whole data
    // folder carries the original's) counts as never moved: the default
    // folder is used, and aggiornaAllAvvio tells the user and removes it.
    // Without a location file, the manifest's place (when it names one) is
    // the folder's, and aggiornaAllAvvio records it.
    void caricaPercorso();
    // The folder and those of it the lists read that this user cannot write
    // in (the saves into them will fail), full paths.
    std::vector<std::string> nonScrivibili() const;
    // The damaged location file of caricaPercorso is kept beside as
    // percorsoCartella.itsl.danneggiato when this replaces it, and the user
    // told.
    bool salvaPercorso();
    std::string percorsoLogBackup() const;
    // The location file: <data folder>/<nome>/percorsoCartella.itsl.
    std::string percorsoFilePercorso() const;
    // Adds a line to the folder's journal of operations (percorsoLogBackup),
    // which is read with a bound (massimoFileDelGestore): one larger, or one
    // that cannot be read, is never read nor trusted; it is named to the
    // user, and a regular file kept beside (logBackup.txt.danneggiato) as a
    // new journal begins with the line.
    void registraOperazione(const std::string& operazione, const std::string& percorso);
    // The journal's lines; none when it cannot be read whole within the
    // bound.
    std::vector<std::string> leggiLogBackup() const;
    bool copiaFileDaSpostare(const std::string& sorgente, const std::string& destinazione,
                             bool soloPiuNuovi, bool aggiornaData);
    // Removes the listed items at `base`, a folder whole, a file set aside
    // (as eliminaFile sets one aside: <name>_deleted.<ext>, the first name
    // free) and recorded there so (fileMessiDaParte) before it goes; one not
    // there, or set aside already, is left as it is. True when every one
    // went.
    bool cancellaFileDaSpostare(const std::string& base);
    void aggiornaDaCartellaProgramma();
    // What the constructor read calls for: makes the folder when it was
    // never prepared, writes or removes the location file (see
    // caricaPercorso), takes the lock of a folder just made, then the
    // refresh: aggiornaDaCartellaProgramma, unless the system keeps the
    // folder at its default place untouched, or saves are blocked (an
    // operation cut short that could not be undone). False, with nothing
    // refreshed, when the lock could not be taken (inUso).
    // Also, for a folder the user moved away from the data folder, what
    // registraUltimoUso does.
    bool aggiornaAllAvvio();
    // A folder the user moved lies outside the data folder, where another
    // data folder may use it too (a copy of the whole data folder keeps its
    // location files): it records which data folder, on which computer,
    // used it last (fileUltimoUso). A start from another one tells the user
    // once, naming the folder and the data folder that used it before, and
    // goes on there (a data folder moved to a new computer keeps its moved
    // folders); then it records itself. A folder at its default place is
    // this data folder's alone and records nothing. The record is read by
    // leggiUltimoUso, unless the start read it already at this place.
    void registraUltimoUso();
    // Reads, once, which data folder used the folder last: the start does
    // so for every folder before any journal acts, and records itself only
    // afterwards. The record is a small file (os::leggiFilePiccolo): one
    // that is not two lines of printable text in a regular file (a huge
    // file, a FIFO, a folder, a link) is named to the user, once, and not
    // trusted; a regular one is replaced by this data folder's record, the
    // others are not the program's to replace.
    void leggiUltimoUso();
    // True when, as leggiUltimoUso found, another data folder (or this one
    // from another computer) used the folder last, or no one can tell: a
    // journal left before this start may have been overtaken there, and
    // none may act in it.
    bool usataDaAltri() const { return ultimoUsoAltrui || ultimoUsoInaffidabile; }
    // The managed folders of the program, by name, that usataDaAltri: what
    // the start hands every journal it puts back (ModificaCongiunta::ripristina).
    static std::vector<std::string> cartelleUsateDaAltri(classTotale* totale);
    // The folder and who used it before, for a message: the data folder and
    // its computer, or that its record could not be trusted.
    std::string descrizioneUsoAltrui() const;
    void aggiornaCartella(const std::string& base);

    // ---- Move, backup and restore ----
    // Each carries every file and folder of the listed items, hidden names
    // included, but for the program's own work files (eFileDiLavoro).
    // Every one of them first checks what it is to copy and refuses, naming
    // the folder or file, before it touches anything: a current folder that
    // is not there, a folder that cannot be listed, an item that is neither
    // a regular file nor a folder, a link leading outside the folder or back
    // into itself. Paths are compared as the file system resolves them.
    // The folders the user chose for it (a move's old and new place, a
    // backup's destination, the backup restored) and the managed folders it
    // copies from or into are held while it runs (os::CartellaTenuta): read,
    // written and removed from the handle each was opened with, so that one
    // swapped for a link meanwhile is never worked through; a link met that
    // way refuses the operation, which is undone whole and names it, and so
    // does a folder no longer where its path leads when the work is about to
    // become the user's.
    //
    // Moves the listed items under <nuovoPercorso>/<nome>; true when the
    // folder now lives there (also when it already did). Its journal
    // (diarioSpostamento) is written first. The copy is built as
    // <nome>_incompleto beside the target, flushed to disk and renamed
    // into place; its lock is taken there and the location file written
    // next, and only then are the originals removed (the files set aside,
    // cancellaFileDaSpostare), all of it flushed, the journal closed and
    // the old place's lock let go: a move killed at any step loses nothing,
    // and the next start undoes it (before the location file) or finishes
    // it (after), telling the user once. Into a place the folder left (its
    // default place, which the moves away left holding only its location
    // file and what they set aside, or a place it was moved away from,
    // holding only what that move set aside and the program's own files:
    // restiDiUnoSpostamento), the items are copied straight in, what was
    // set aside and stands where one comes going further aside first
    // (sgombra); a move cut short there takes back only the items it
    // brought in. A folder goes home, and back where it was, as often as it
    // is moved, each file of the user's under its own name, one named as a
    // set-aside too.
    // A move whose originals cannot be removed (a read-only medium)
    // stands, and the user is told that they are all still at the old
    // place, and where. Refused when the target lies inside the folder
    // itself or inside another manager's folder, or when the folder holds
    // another manager's folder. Moving `dati` blocks saves until restart.
    bool spostaCartella(const std::string& nuovoPercorso);
    // The journal of a move under way, hidden beside the location file:
    // two lines, the old place and the new one, and, for a move straight
    // into a place the folder left, a third: the size of the journal of
    // operations there when the move began (-1 for none), by which the
    // start knows whether the move added its line. A move of this folder
    // is unfinished while it is there.
    static const char* const diarioSpostamento;
    std::string percorsoDiarioSpostamento() const;
    // At start-up, before the managed folders are read: for each of the
    // four, a move the program was killed in is undone or finished
    // (concludiSpostamentoInterrotto).
    static void sistemaSpostamentiInterrotti(classTotale* totale);
    // Backs this folder up alone into today's backup folder, as esportaTutti.
    bool esportaDati(const std::string& destinazione);
    // Restores this folder alone from <sorgente>/<nome>, as importaTutti
    // restores the four.
    bool importaDati(const std::string& sorgente);

    // <destinazione>/<yyyymmdd>_backupFerrolan for today.
    static std::string cartellaBackup(const std::string& destinazione);
    // The four managers in backup and restore order: dati, ZuvidiVA,
    // ReportCommesse, Moduli.
    static std::vector<gestoreCartella*> gestoriInOrdine(classTotale* totale);
    // Backup of all four into today's backup folder. It is built as
    // <yyyymmdd>_backupFerrolan_incompleto, marked incomplete until every
    // copy is flushed to disk and it has its dated name; a failure removes
    // it (or names it when it cannot), and a later backup, on any day,
    // clears what a killed backup left. A name the restore could not put
    // back (verificaNomiPerIlRipristino) refuses it before anything is
    // copied.
    static bool esportaTutti(classTotale* totale, const std::string& destinazione);
    // Restore of all four, all or nothing: nothing is touched unless the
    // backup is complete (the folders of all four, not marked incomplete)
    // and every item can be copied. The listed items the backup holds are
    // copied back over the current ones, merged with them (a file of the
    // same name is the backup's, and nothing of the current data is
    // deleted); each copied file gets the time of the restore. Each item
    // is built from the backup in the folder's work folder
    // (cartellaRipristino), with what the data hold and the backup does not
    // carried in by second names; then, under the restore's journal, it
    // takes its place by one rename, the current one set aside whole: a
    // failure or a kill puts the places back. The marker that says the
    // restore stood (statoRipristino) is written under the journal, and a
    // failure to write it fails the restore. Once the journal is closed,
    // what was set aside is removed, as the last steps shown; what cannot
    // go is named, and the restore still stands. Saves stay blocked from the
    // first copy until restart, and the notice a refused save shows says
    // what the restore came to. A restore that stands says so (its message
    // queued last), and until the user was shown that, a note on disk,
    // written under its journal, has the next start tell that the data are
    // the backup's (classTotale::avvisi).
    static bool importaTutti(classTotale* totale, const std::string& sorgente);
    // The journal of a restore under way, hidden in the data folder: while
    // it is there the restore has not finished. It records the renames of
    // whole items, by the managed folders they lie in.
    static std::string diarioRipristino(classTotale* totale);
    // The marker, hidden in the data folder, that a restore's work folders
    // are this data folder's: while the restore builds them, and from when
    // it stood until they are removed ("in corso" or "concluso"). It is no
    // journal's work file: a journal open around a restore records it like
    // the rest.
    static std::string statoRipristino(classTotale* totale);
    // A restore's work folder in each managed folder (hidden, never carried
    // by a move, a backup or a restore): "nuovi" holds the items built from
    // the backup, "vecchi" the current ones set aside.
    static const char* const cartellaRipristino;
    // At start-up, before the managed folders are read or checked: a restore
    // the program was killed in is undone, every item as before it, or,
    // killed once it stood (closing its journal, or removing what it had set
    // aside), found complete; the user is told which. Then what it built or
    // set aside goes, as its marker vouches. One the journal refuses or
    // finds stale keeps what it set aside, named. False when it cannot be
    // undone (a full disk): it stays for the next start, with what it set
    // aside, the user is told what to do, and the caller blocks every save
    // meanwhile. Nothing when no restore was cut short.
    static bool sistemaRipristinoInterrotto(classTotale* totale);
    // True when `sorgente` is a backup that importaTutti would restore: the
    // folders of all four, not marked incomplete. Asks nothing, says nothing.
    static bool backupCompleto(classTotale* totale, const std::string& sorgente);

    // The four folders' names, in the order the start-up makes their
    // managers.
    static const char* const nomiCartelle[4];

    // The hidden file of registraUltimoUso: the data folder's path, then the
    // computer's name, one a line.
    static const char* const fileUltimoUso;
    // The hidden file that marks a folder as the unfinished work of a move or
    // a backup, and the suffix of the name such work is built under.
    static const char* const marcaIncompleta;
    static const char* const suffissoIncompleto;
    // The hidden file of a place a move left that records the files it set
    // aside there (their paths, sizes and times): never an item of the
    // folder, never carried, never standing in the way of its return.
    static const char* const fileMessiDaParte;
    // Whether `cartella` holds the marker.
    static bool eIncompleta(const std::string& cartella);
    // Writes the marker, saying `testo`, into `cartella`; a failure is
    // recorded in the errors of `gf`, naming the file.
    static bool scriviMarca(::gestoreFile& gf, const std::string& cartella, const char* testo);
    // A hidden name the program makes for its own work, never a record: the
    // markers above, the lock file, the journal of a save of several files,
    // a move's journal (and one set aside), the record of temporary files,
    // the record of what the moves set aside.
    // A temporary file of a write is told by what it holds, not by its name
    // (os::eTemporaneoProprio): the copies leave out those, wherever they
    // are, and take a file of the user's that merely looks like one.
    static bool eFileDiLavoro(const std::string& nome);

private:
    // The entries to work on in `base` (wildcards expanded). False when a
    // folder a wildcard names is there but cannot be listed (its path in
    // `illeggibile`, and os::ultimoErrore() the listing's error), or, with `nonCopiabile`, when a name it lists does not
    // name its file again (its path there, with '?' for the letters the
    // program's texts cannot hold).
    bool vociEffettive(const std::string& base, std::vector<std::string>& voci,
                       std::string& illeggibile, std::string* nonCopiabile = nullptr) const;
    // Refuses, with a message naming it, the first item of `base` that could
    // not be copied whole into `destinazione`: every name the copy will use
    // is tried before anything is touched.
    // `file`, when given, grows by the number of files the copy will take.
    bool verificaVoci(const std::string& base, const std::string& destinazione, long* file = nullptr);
    // Refuses, with a message naming it, the first item of the folder whose
    // name a restore's journal could not hold (a tab, a line feed, a
    // carriage return or another control character): the items at its top
    // and, in a folder the restore takes entry by entry, its entries. A
    // backup asks before it copies anything, so that it never reports done
    // what no restore can put back.
    bool verificaNomiPerIlRipristino();
    // Clears from the backup destination what backups of other days left
    // (`backup` is today's folder): a work folder ours (marked, or empty),
    // the copies in a dated folder still marked incomplete, its marker, and
    // the folder once empty. What cannot go is named; a folder of the
    // user's of such a name is left alone.
    void pulisciBackupInterrotti(const std::string& destinazione, const std::string& backup);
    // Clears what a backup left in the dated folder `backup`, still marked
    // incomplete: the copies of the folders `nomi`, then its marker, and,
    // with `anchePosto`, the folder itself once nothing else is left in it;
    // all of it on disk before it answers. Cut at any step, it stays marked
    // until its copies are gone. True when all went.
    bool togliBackupIncompleto(const std::string& backup, const std::vector<std::string>& nomi, bool anchePosto);
    // Clears a leftover of an earlier attempt at `cartella` (ours: marked, or
    // empty) and makes it again, marked incomplete.
    // What fails is told under `testa` (segnalaFallimento).
    bool preparaCartellaLavoro(const std::string& cartella, const std::string& testa);
    // Removes the work folder at `cartella` with all it holds, its marker
    // last, and flushes the removal: cut at any step, what is left is still
    // marked, or empty (eLavoroLasciato).
    bool rimuoviCartellaLavoro(const std::string& cartella);
    // The work of a move or a backup at `cartella`: marked, or holding
    // nothing but the half-written marker of one killed as it wrote it.
    static bool eLavoroLasciato(const std::string& cartella);
    bool togliMarca(const std::string& cartella);
    // The message of `chiave`, then the path; with `errore` (the system
    // layer's, os::ultimoErrore) its cause in the user's words.
    void rifiuta(const std::string& chiave, const std::string& percorso, int errore = 0);
    // Ends a restore's journal (`copiati`: every item was copied): true when
    // the restore stands; else it is put back now, or at the next start, and
    // the user told which.
    bool concludiRipristino(os::ModificaCongiunta& ripristino, bool copiati);
    // The restore of importaTutti, of the managers given.
    static bool ripristina(const std::vector<gestoreCartella*>& gestori, const std::string& sorgente);
    // <folder>/<cartellaRipristino>.
    std::string lavoroRipristino() const;
    // The restore's checks of this folder (see importaTutti); `passi` grows
    // by the files it will copy and those of the data it will set aside, and
    // vociRipristino gets the items the backup holds.
    bool verificaRipristino(const std::string& sorgente, long& passi);
    std::vector<std::string> vociRipristino;  // relative, without a trailing '/'
    // The items of `origine` (this folder, or its copy in a backup) that a
    // restore takes by name, relative, into `uscita`: each item, or what it
    // holds where it is a folder holding one of the program's work files,
    // which is never renamed.
    void vociPerNome(const std::string& origine, std::vector<std::string>& uscita);
    void aggiungiVocePerNome(const std::string& origine, const std::string& relativo,
                             const std::vector<std::string>& riservati, std::vector<std::string>& uscita);
    // The files (anything but a folder) at and below `percorso`.
    static long contaVoci(const std::string& percorso);
    // Builds the items of vociRipristino from `origine` in the work folder,
    // with the current folders' entries the backup lacks, and flushes them.
    bool preparaRipristino(const std::string& origine);
    // Carries into the folder `nuova`, built from the backup, what the
    // current folder `vecchia` holds and it lacks: a file (a link, anything)
    // by a second name, or a copy where it cannot have one; a folder made
    // again around what it holds. The backup's file stands where both hold
    // one; a folder against a file is refused.
    bool portaVecchi(const std::string& vecchia, const std::string& nuova);
    // Under the restore's journal: each item takes its place, the current
    // one set aside.
    bool scambiaRipristino();
    // Removes the folder and all it holds, hidden and work names included (a
    // link goes itself, never what it leads to), going on past what cannot
    // go; each file removed is a step of `fase`. The entry `ultimo` of the
    // folder, when given, goes last, once all else went. True when all went.
    bool rimuoviTutto(const std::string& cartella, os::Fase* fase, const char* ultimo = nullptr);
    // Removes the work folders of the managers given, then the marker; what
    // cannot go is named. True when none is left.
    static bool togliLavoriRipristino(const std::vector<gestoreCartella*>& gestori, os::Fase* fase);
    // Work folders a restore left (their journal put right first): removed
    // when the marker vouches for them. One the marker does not vouch for,
    // or holding what a restore that never stood set aside with no journal
    // left to put it back, is left, and named `perUnRipristino` (a new
    // restore is then refused). True when none is left.
    static bool sistemaLavoriRipristino(classTotale* totale, bool perUnRipristino);
    // Other managers of the same program (not this one).
    std::vector<gestoreCartella*> altriGestori() const;
    static bool esporta(const std::vector<gestoreCartella*>& gestori,
                        const std::string& destinazione);
    std::string cartellaPredefinita() const;  // <data folder>/<nome>
    std::string percorsoManifesto() const;    // <program folder>/<nome>/GestoreCartellaDati.itsl
    // The location file existed at the start but could not be read.
    bool filePercorsoDanneggiato = false;
    // The location file was there at the start: the folder it names must be.
    bool filePercorsoPresente = false;
    // The manifest's place, to be recorded in the location file.
    bool posizioneDaScrivere = false;
    // The place a location file left by a copy named, until the user is told.
    std::string posizioneDiUnaCopia;
    // What leggiUltimoUso found: the folder it read it in ("" before it
    // ran), the data folder and the computer the record names (when it is to
    // be trusted and names another), and whether this data folder's record
    // is to be written.
    std::string ultimoUsoLettoIn;
    bool ultimoUsoAltrui = false;
    bool ultimoUsoInaffidabile = false;
    bool ultimoUsoDaScrivere = false;
    std::string cartellaDatiPrecedente;
    std::string computerPrecedente;
    std::string testoUltimoUso() const;  // this data folder's record
    void scriviAllAvvio();
    // The start's part of a move cut short, by its journal: while the
    // location file still names the old place, what the move made at the
    // new one goes (togliCopiaSpostamento); once it names the new place,
    // the originals go from the old one, while that is this data folder's
    // (its default place, or one this data folder used last) and, locked
    // by this program meanwhile, no other program holds it; else they stay,
    // named. The user is told once either way: by a note on disk
    // (classTotale::avvisi) written before the journal is closed. A journal
    // that is not the program's, or names neither place, is set aside
    // untouched and named.
    // A move of an earlier version, killed once it had written the location
    // file, left the folder complete but marked: the mark goes.
    void concludiSpostamentoInterrotto();
    // The lock of the old place, taken before its originals go, is left in
    // `bloccoVecchio` for the caller to let go once the journal is closed.
    // Both answer what the user is to be told; the undo also what of the
    // copy it could not remove, in `rimasta` ("" when nothing).
    std::string finisciSpostamento(const std::string& vecchia, const std::string& nuova,
                                   const std::optional<long long>& registroPrima,
                                   std::unique_ptr<os::BloccoFile>& bloccoVecchio);
    std::string annullaSpostamento(const std::string& vecchia, const std::string& nuova, bool diretto,
                                   std::string& rimasta);
    void rifiutaDiarioSpostamento();
    // Removes the move's journal, and flushes its folder.
    void chiudiDiarioSpostamento();
    // The items of the folder still at `vecchia` once a removal of its
    // originals failed, relative to it: each file (a link, anything but a
    // folder), each folder left empty or that cannot be listed ("name/"),
    // and "./" when the place itself cannot be listed. What was set aside
    // there is no item.
    std::vector<std::string> originaliRimasti(const std::string& vecchia) const;
    void aggiungiRimasti(const std::string& base, const std::string& relativo, std::vector<std::string>& rimasti) const;
    // Tells the user that the folder now at `nuova` left originals at
    // `vecchia`: the message of `chiave`, both places, then what is left,
    // named (up to massimoRimastiNominati), or counted with the whole list
    // in a file beside the data (OriginaliRimasti_<nome>_<date>.txt in the
    // `dati` folder), which the message names; and the first failure the
    // removal met, with its cause. Nothing when no original is left (only
    // the removal's flush failed: its journal stays for the next start).
    // testoOriginaliRimasti answers that message ("" for nothing) for the
    // caller to tell.
    std::string testoOriginaliRimasti(const std::string& chiave, const std::string& nuova, const std::string& vecchia,
                                      const std::string& primoErrore);
    void segnalaOriginaliRimasti(const std::string& chiave, const std::string& nuova, const std::string& vecchia,
                                 const std::string& primoErrore);
    static constexpr std::size_t massimoRimastiNominati = 10;
    // The listed items at `vecchia`, removed as a move removes them, the
    // place held meanwhile, and the program's own temporary files a removal
    // cut short left at its top. True when no item is left.
    bool togliOriginali(const std::string& vecchia);
    // What a move from `vecchia` made at `nuova`: the marked work folder and
    // copy, or, `diretto` (straight into a place the folder left), the items
    // it brought in, and only while that place is still this data folder's
    // (vecchioPostoDiQuesta). False, with what could not go in `rimasta`,
    // when something is left.
    bool togliCopiaSpostamento(const std::string& vecchia, const std::string& nuova, bool diretto,
                               std::string& rimasta);
    // Whether `posto`, where the folder at `vecchia` is to be moved, holds
    // nothing of the folder but what a move away left there. At its default
    // place: no item of the folder but the files the moves set aside (the
    // location file and any file the list does not name may stand there).
    // Elsewhere: a folder of its own (no link) that is this data folder's
    // (vecchioPostoDiQuesta), holding nothing but those files (and folders
    // on the way to them) and, at its top, the program's own files (a lock,
    // the records of the last user and of what was set aside, the journal
    // of operations). The files set aside, with what tells each, go into
    // `resti`: the ones the record vouches for, and those named as a
    // set-aside that an earlier version left without a record.
    bool restiDiUnoSpostamento(const std::string& posto, const std::string& vecchia,
                               std::map<std::string, gestoreCartellaInterno::FileMessoDaParte>& resti) const;
    // Before a move straight into `posto`: each of `resti` that stands
    // where an item of the folder at `vecchia` comes goes further aside, as
    // a file is set aside, and all of them are recorded as set aside
    // (fileMessiDaParte) first. False, with a failure entry, when that
    // cannot be done.
    bool sgombra(const std::string& posto, const std::string& vecchia,
                 const std::map<std::string, gestoreCartellaInterno::FileMessoDaParte>& resti);
    // Whether `vecchia`, the old place of a move to `nuova` (or the place a
    // move from `nuova` goes straight into), is this data folder's to clear:
    // its default place, or a place that records this data folder, on this
    // computer, as the one that used it last; never one that holds or lies
    // in the data folder, the other place or another managed folder.
    bool vecchioPostoDiQuesta(const std::string& vecchia, const std::string& nuova) const;
    // Takes the lock once; later calls answer as the first did.
    bool prendiBlocco();
    bool bloccoProvato = false;
    // True when `percorso` is <another data folder>/<nome>.
    bool ePostoPredefinitoAltrui(const std::string& percorso) const;
    // Each message the file manager collected, a box each; the list is
    // emptied.
    void segnalaErrori();
    // One error box: `testa`, then every message the file manager collected
    // (each with its cause), one a line; the list is emptied.
    void segnalaFallimento(const std::string& testa);
    // The head of the message of a copy of this folder from `sorgente` into
    // `destinazione` that failed, naming the folder and both places; and
    // segnalaFallimento under it.
    std::string testaCopiaFallita(const std::string& sorgente, const std::string& destinazione) const;
    void segnalaCopiaFallita(const std::string& sorgente, const std::string& destinazione);
    void segnala(const std::string& testo, const std::string& titolo, int tipo);
    std::string traduci(const std::string& chiave) const;
};
