#pragma once
// What every button that prints a general report does: the road from the
// press to the PDF in the viewer. The report page runs its reports with the
// report folder; the print buttons of the WPS and WPQR list windows run the
// record's document into the record's own folder.
//
// The generator is made for the one press, the path is taken before the
// report runs (the same path the report writes), the messages queued on the
// way are shown at the end, and the file is opened only when the report
// answered that it wrote it: a run that failed never shows an older file of
// the same name as if it were new.

#include <functional>
#include <string>

class reportGenerale;
class WPQR;
class WPS;

// One general report run on the generator: true when it wrote the file.
using GeneratoreReportGenerale = std::function<bool(reportGenerale&)>;

// Opens a written report: the desktop's viewer (xdg-open), telling the user
// where the document is when none opens it (apriDocumentoOSpiega), unless
// replaced, as tests do.
extern std::function<void(const std::string& percorso)> apriReportGenerale;

// The report of a kind that needs no choice: "organigramma",
// "organicoQualifiche", "magazzinoGas", "magazzinoMatApp",
// "magazzinoMatBase", "listaInfoWPS", "listaInfoWPQR", "listaStrumenti",
// "listaTarature"; empty for any other kind.
GeneratoreReportGenerale generatoreReportGenerale(const std::string& tipo);

// Opens a written file; a window that keeps an opener of its own passes it.
using ApriReport = std::function<void(const std::string& percorso)>;

// Runs `genera` for the file of `tipo` in `cartella` ("" for the report
// folder), shows the queued messages and, only when the file was written,
// hands its path to `apri` (apriReportGenerale when none is given). A kind
// without a generator writes nothing and says so. True when the file was
// written.
bool stampaReportGenerale(const std::string& tipo, const std::string& cartella,
                          const GeneratoreReportGenerale& genera, const ApriReport& apri = {});
// The same with the kind's own generator, in the report folder.
bool stampaReportGenerale(const std::string& tipo);

// The print buttons of the list windows: the document of the record into its
// own folder. Nothing happens without a record.
bool stampaReportWPS(const WPS* wps, const ApriReport& apri = {});
bool stampaReportWPQR(const WPQR* wpqr, const ApriReport& apri = {});
