#pragma once
// What every document button of a job does: the road from the press to the
// PDF in the viewer. The job's forms page calls it with the kind of its
// button; the documents of each kind are written by reportCommessa.
//
// A job that was never saved is refused before anything is written (it has
// no report folder yet), and so is the filled requirements review while an
// item of its check-list has no answer. The messages queued on the way are
// shown at the end of the press; the file is opened only when its generator
// answered that it wrote it, so a failed run never shows an older file of
// the same name as if it were new.

#include <functional>
#include <string>

class Commessa;
class reportCommessa;

// The generator of a kind of job document: true when it wrote the file.
using GeneratoreReport = std::function<bool(reportCommessa&)>;

// Opens a written report: the desktop's viewer (xdg-open), telling the user
// where the document is when none opens it (apriDocumentoOSpiega), unless
// replaced, as tests do.
extern std::function<void(const std::string& percorso)> apriReportCommessa;

// The generator of a kind: "pianoSaldBlanc" and "pianoSald" (welding plan,
// blank and filled), "prelavBlanc" and "prelav" (material pre-processing
// form), "riass" (job summary), "riesame" (requirements review), "nonConf"
// (the job's NCs), "dichConf" and "dichPrest" (declarations of conformity
// and of performance: the declaration button takes the kind
// reportCommessa::tipoDichiarazione gives for the job), "marcCE" (CE
// labels), "pianoContrFabbr" and "pianoContrFabbrBlanc" (factory production
// control register and blank plan); empty for any other kind.
GeneratoreReport generatoreReport(const std::string& tipo);

// Prints the job's document of that kind with its own generator; a kind
// without one writes nothing and says so. True when the file was written
// and handed to apriReportCommessa.
bool stampaReportCommessa(Commessa* commessa, const std::string& tipo);
// The same with the caller's generator for the kind.
bool stampaReportCommessa(Commessa* commessa, const std::string& tipo,
                          const GeneratoreReport& genera);
