#pragma once
// What a save of a job does to its folders, decided before anything is
// written so that it can be undone whole: after a failed save, and after a
// save cut short, at the next start (the plan then comes from the save's
// receipt, BackupCommessa).
//
// A save keeps the job's Id when it is valid for the job's year. Otherwise
// (a new job, a job whose start date moved into another year, a job of an
// older yearly file) it gives the next free Id of the year, and the job
// folder, its old versions and its report folder follow the new Id, and so
// do the links of its non-conformities.

#include "platform/xml/XMLNode.h"

#include <string>
#include <utility>
#include <vector>

struct PianoSalvataggio {
    // The Id before the save ("" for a job never saved) and after it ("":
    // no Id can be given, and the save cannot run).
    std::string vecchioId;
    std::string nuovoId;
    // The job folder of the old Id and its versions move to the new Id.
    bool spostaCartella = false;
    // The save makes the job folder from nothing: there is no folder of the
    // job to copy before it, and undoing the save removes the folder.
    bool cartellaNuova = false;
    // Report folders (names inside ReportCommesse): the old one moves to
    // the new one; "" when none moves.
    std::string reportDa;
    std::string reportA;
    // Version folders that move, relative to the archive: old -> new.
    std::vector<std::pair<std::string, std::string>> versioni;

    bool cambiaId() const { return vecchioId != nuovoId; }

    void salvaXML(XMLNode nodo) const;
    void caricaXML(const XMLNode& nodo);
    // True when the plan has the shape a save gives it: Ids of jobs (or
    // none), report folders that are plain names, and versions that are
    // "<year>/<Id>_old<n>" folders of its two Ids. A plan read from a file
    // is followed only then: its names become folder moves and deletions,
    // which must stay inside the archive and the report folder.
    bool valido() const;
};

// Puts back on disk what the save changed by the plan, step by step, each
// step only where it is still to be done (so it may run again after a crash
// half-way through): the links of the non-conformities, the report folder,
// the versions, and the job folder under the new Id, which is removed when
// the save made it, or when `cartellaDaBackup` (a backup of the old folder
// takes its place), and otherwise moved back under the old Id. False, with
// the reasons in `errori`, when a step could not be done.
bool annullaPiano(const PianoSalvataggio& piano, bool cartellaDaBackup,
                  std::vector<std::string>& errori);

// In the relation file of non-conformities and jobs of every year of the
// archive, the links of job `da` become links of job `a`. False (the files
// named in `errori`) when one could not be written.
bool spostaLegamiNC(const std::string& da, const std::string& a, std::vector<std::string>& errori);
// The same files lose every link of job `id`: the job is deleted.
bool togliLegamiNC(const std::string& id, std::vector<std::string>& errori);

// Moves a folder of the data: a rename where one can be done, else a
// verified copy, flushed to disk, then the removal of the source. A copy
// that fails removes what it made and leaves the source whole. Never onto an
// existing folder.
bool spostaCartella(const std::string& da, const std::string& a);

// The Id's year folder inside the archive, and its job folder (relative).
std::string cartellaRelativaDi(const std::string& id);

// The old versions of the job with this Id in its year folder: the folders
// whose names begin with Id + "_old", with the number that follows (0 when
// none does), sorted by number. Full paths.
std::vector<std::pair<long long, std::string>> versioniDi(const std::string& id);
