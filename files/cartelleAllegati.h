#pragma once
// The attachment store of a record (a material's certificates, a WPS's or a
// WPQR's documents): an item folder <ZuvidiVA>/<tipo>/<key>/ and a staging
// folder <item>/tmp/ where newly attached files wait until the record's list
// is saved. Files the file manager has set aside in the staging folder are
// rubbish and never move again. What is set aside is told by the name
// ("_deleted" before the extension) only for a file the record does not
// list: a file the user attached is filed whatever its name.

#include "files/CartelleRecord.h"

#include <string>
#include <vector>

class classTotale;

// The folders of the record `chiave` under <ZuvidiVA>/<tipo>. A record
// without a key yet (a new one) stages its files in the folders of
// `chiaveFissa`; a key that is not a plain name (read from a damaged file)
// gives the record no folder at all (CartelleRecord()): it must not lead
// outside the folder, nor into the one new records share. Nothing is made: a
// record's folders are made (CartelleRecord::crea) when a file is first put
// in them, so that a record never saved, its save refused included, leaves
// none behind, and a load writes nothing. The paths follow the ZuvidiVA
// folder wherever it is moved (CartelleRecord).
CartelleRecord cartelleAllegati(classTotale* totale, const std::string& tipo, const std::string& chiave,
                                const std::string& chiaveFissa);

// Every list whose records' identifiers also name their folders (WPS, WPQR,
// filler and base materials) checks here each identifier it has read from
// `file`. The record keeps the text as it stands, whatever it holds, never an
// empty one in its place: the records that refer to it still find it, and
// its next save writes it back as it was. When the text cannot name a folder
// (not a plain name), the record has none (cartelleAllegati): its documents
// cannot be attached until the identifier is mended in the file, and the
// user is told so, with the file, the record's name and the identifier.
// Answers whether the identifier names a folder.
bool idNominaCartella(classTotale* totale, const std::string& file, const std::string& record,
                      const std::string& id);

// What a staging folder holds, from one listing of it: not there, nothing
// at all, or something to look at as haAllegatiInAttesa does (a folder that
// cannot be listed is looked at too, so nothing is taken for empty).
enum class Attesa { mancante, vuota, daVedere };
// The state of each staging folder, in their order, looked at on a few
// threads side by side; the lists read hundreds at each start.
std::vector<Attesa> statiAttesa(const std::vector<std::string>& cartelleTmp);

// True when a file of exactly this bare name lies below the item folder or
// the staging folder, subfolders included.
bool esisteAllegato(const std::string& cartella, const std::string& cartellaTmp,
                    const std::string& nome);

// Where an attachment is now: the item folder first, then the staging one;
// "" when the name is not a plain name or the file lies directly in neither.
std::string percorsoAllegato(classTotale* totale, const std::string& cartella,
                             const std::string& cartellaTmp, const std::string& nome);

// True when a file waits in the staging folder or below it, as
// confermaAllegati sees one: any but those set aside, and a name in
// `nominati` whatever it looks like.
bool haAllegatiInAttesa(const std::string& cartellaTmp, const std::vector<std::string>& nominati);

// Moves every waiting file of the staging folder into the item folder: a
// verified copy, then the staged file is removed. A failed copy leaves the
// file waiting for the next save. Only files lying directly in the staging
// folder move: one in a subfolder is looked for there by its bare name and
// not found. `nominati`, the names the saved record lists, move whatever
// their names look like. Then what an older version set aside in the
// staging folder goes, and the folder too once nothing is left in it: a save
// leaves it clean. Answers the staged files that could not be filed (full
// paths), for the save to report.
std::vector<std::string> confermaAllegati(classTotale* totale, const std::string& cartella,
                                          const std::string& cartellaTmp,
                                          const std::vector<std::string>& nominati);

// Removes every waiting file of the staging folder (attached but never
// saved), and the folder once nothing is left in it. With `nominati`, every
// name the saved records of the folder list, given where no upload of this
// run can wait (a start), what an older version set aside there goes too,
// unless a record names it: a folder several records share is cleaned by
// none of their saves.
void scartaAllegati(classTotale* totale, const std::string& cartellaTmp,
                    const std::vector<std::string>* nominati = nullptr);

// The same two steps for the named files only, for records whose staging
// folder other records share or whose uploads must outlive the reading of
// another record: a name that is not a plain name, or that waits nowhere, is
// passed over. A named file is the user's, whatever its name looks like.
// Nothing else of the folder is touched; the folder itself goes once it
// holds nothing. The first answers the staged files it could not file (full
// paths).
std::vector<std::string> confermaAllegatiNominati(classTotale* totale, const std::string& cartella,
                                                  const std::string& cartellaTmp,
                                                  const std::vector<std::string>& nomi);
void scartaAllegatiNominati(classTotale* totale, const std::string& cartellaTmp,
                            const std::vector<std::string>& nomi);

// A staging folder other programs use too (the suppliers' one, which
// another program shares when it uses the same ZuvidiVA folder): the
// program takes from it only what it staged there itself. Each file it
// stages there is noted, by name, size and time, in a ledger of its own
// data folder (`registro`, a small file, os::leggiFilePiccolo); a file the
// ledger does not note as it stands there is another's. A ledger that is
// there but cannot be read (not a small regular file of the lines written
// here) is never rewritten nor removed: the start names it, and what it
// noted stays until it can be read.
// Notes the file just staged as cartellaTmp + nome.
void annotaInAttesa(const std::string& registro, const std::string& cartellaTmp, const std::string& nome);
// At the start, where no upload of this run can wait: removes each file the
// ledger notes that still waits as it was staged and that no saved record
// names (`nominati`), and keeps in the ledger only what still waits so.
// Nothing else of the folder is touched; the folder goes once it is empty.
void scartaInAttesaPropri(classTotale* totale, const std::string& registro, const std::string& cartellaTmp,
                          const std::vector<std::string>& nominati);

// Removes, with all it holds, the folder of a record that no save ever
// wrote, as its list's unsaved edits are dropped: whatever was put in it (a
// drawing goes straight there) belongs to no record, and must not wait for
// the next record that takes the same number. Nothing when there is none.
void scartaCartellaMaiSalvata(classTotale* totale, const std::string& cartella);

// Removes a staging folder that a save or a discard is through with, when
// it holds nothing at all; the next file put in makes it again.
void togliCartellaVuota(classTotale* totale, const std::string& cartella);

// Sets aside, in the item folder, each file of `tolti` (names taken off the
// record since its last save) that `nominati`, the names the record has just
// been saved with, no longer lists; then empties `tolti`. A file taken off is
// kept until the saved record stops naming it, so the archive never names a
// file that is gone.
void scartaAllegatiTolti(classTotale* totale, const std::string& cartella,
                         std::vector<std::string>& tolti,
                         const std::vector<std::string>& nominati);

// Moves into the item folder the waiting files whose names the saved record
// lists and the item folder lacks: their move failed at that save, and
// setting them aside would leave the record naming a file it no longer has.
void recuperaAllegatiSalvati(classTotale* totale, const std::string& cartella,
                             const std::string& cartellaTmp,
                             const std::vector<std::string>& nomiSalvati);
