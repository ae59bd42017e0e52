#pragma once
// The general reports: the PDF documents that belong to no single job (the
// WPS and WPQR documents among them). A caller makes one generator for one
// request, asks it for the path of the file a report kind produces, lets it
// write the report and opens that path only when the report says it was
// written.
//
// The documents themselves are added one by one; until its document exists
// an operation writes nothing and answers false.

#include <string>

class classTotale;
class WPQR;
class WPS;

class reportGenerale {
public:
    // Takes the report folder from the core object's ZuvidiVA folder once.
    explicit reportGenerale(classTotale* totale);

    // The report folder: the ZuvidiVA folder's present path and '/'; empty
    // when the core object has no such folder.
    void inizializzaCartella();
    const std::string& cartella() const { return cartellaReport; }

    // The folder (used unchanged, so it ends with '/'), or the report folder
    // when it is empty, followed by the file name of the kind: "report_wps"
    // gives "ReportWPS.pdf", "report_pwps" "ReportpWPS.pdf"; a kind of no
    // known report gives the kind and ".pdf".
    std::string percorsoReport(const std::string& tipo, const std::string& cartella) const;

    // The kind of a WPS's document: "report_pwps" for a preliminary WPS,
    // "report_wps" otherwise.
    static std::string tipoReportWPS(const WPS& wps);

    // Writes the document of the WPS into its folder, at percorsoReport of
    // tipoReportWPS and the WPS's folder. True only when the file was
    // written whole; the WPS document is not built yet, so it answers false
    // and leaves any earlier file as it was.
    bool creaReportWPS(const WPS* wps);

    // Writes the range of qualification of the WPQR, as held in memory,
    // into its folder, at percorsoReport of "report_wpqr" and the WPQR's
    // folder. True only when the file was written whole; the document is
    // not built yet, so it answers false and leaves any earlier file as it
    // was.
    bool creaReportWPQR(const WPQR* wpqr);

private:
    classTotale* totale;
    std::string cartellaReport;
};
