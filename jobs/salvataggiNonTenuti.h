#pragma once
// What a start tells of the saves and deletions a dead process left half
// done and that it did not keep: one message, naming each record by what
// the user knows it as (a job by its number and its name as it stands now,
// a register by its name), and saying that its last save stands. Two nets
// put such saves back: the journal of the archive, which names the files
// it put back relative to the data folder ("dati/Archivio/Gas.itsl",
// "dati/Archivio/2024/2024_3/Marche.nuove/1/Marca.xml"), and the jobs' own
// backups, which name their jobs; a job's save uses both, and is told once.
// A job's save that failed while the program ran was told then; what the
// start does with the backup it left is told in words of its own.

#include <map>
#include <string>
#include <vector>

class classTotale;

namespace salvataggiNonTenuti {

// The line of the message for what a journal's name belongs to: a register
// by its name ("registro dei gas"), a yearly register with its year, a year
// folder and its file of job numbers by the year; a name inside a job's
// folder (in the archive or among
// the job reports) gives "" and the job's Id in `idCommessa`; any other name
// stands for itself.
std::string voce(classTotale* totale, const std::string& nome, std::string& idCommessa);

// The lines of the message: one a record, in the order first named, each
// once; a job as "commessa <Id> "<name>"", its name read from the job as it
// stands now ("commessa <Id>" when none can be read). A job named by the
// journal that has no folder now (one a cut save was moving to a new
// number) is left out when another job of that save is named; so is a year
// folder the save made, or the number it kept there, when anything else is
// named. `nomiNoti` gives the name of a job that has no folder to read it
// from (a first save, named by its receipt).
std::vector<std::string> righe(classTotale* totale, const std::vector<std::string>& nomiDiario,
                               const std::vector<std::string>& idCommesse,
                               const std::map<std::string, std::string>& nomiNoti = {});

// Queues the one warning for what the start put back, from the notes the
// start wrote before it put them back (classTotale::avvisi): the journal's
// names (listaRecord::notaSalvataggiNonTenuti) and the jobs whose save did
// not stand (BackupCommessa::notaNonTenuta), the message carrying their
// keys. Nothing when there is neither, or they were queued already.
void segnala(classTotale* totale);

// Queues the warning for the jobs whose save had failed while the program
// ran (and was told then) and had left its backup in place of the job: the
// start put the backup back, so each job is as before that save
// (BackupCommessa::notaRifiutataRimessa). Nothing for none.
void segnalaRifiutati(classTotale* totale);

}  // namespace salvataggiNonTenuti
