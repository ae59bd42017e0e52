#pragma once
// The general reports: the PDF documents that belong to no single job (the
// organisation chart, the staff and their qualifications, the stock of the
// warehouse, the WPS and WPQR documents and their registers).
//
// A caller makes one generator for one request, asks it for the path of the
// file a report kind produces, lets it write the report and opens that path
// only when the report answers that it wrote the file (gui/report/
// eseguiReport.h is that road).
//
// Every report follows one frame: a portrait A4 document with margins of 40
// points, the portrait header (company logo, program logo, three lines), the
// footer, the body, and a save that replaces the file of the same name. A
// report that cannot be written (the writer fails, the file cannot be saved)
// answers false, queues one error T("DE_IMP_PDF") under T("Errore") and
// leaves any earlier file of that name as it was. The dates printed come
// from the reports' clock (orologioReport.h).
//
// The operations live in five files by theme: the frame and the paths in
// reportGenerale.cpp; the chart and the staff in reportGeneralePersonale.cpp;
// the stock in reportGeneraleMagazzino.cpp; the WPS and WPQR documents and
// registers in reportGeneraleProcedure.cpp; the instruments, the deadlines of
// a period and the welders' use of their qualifications in
// reportGeneraleScadenze.cpp.

#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

class classTotale;
class documentoPdf;
class NodoOrganigramma;
class Strumento;
class WPQR;
class WPS;
class tabellaPdf;

class reportGenerale {
public:
    // Takes the report folder from the core object's ZuvidiVA folder once:
    // a generator made before that folder moves keeps the old path.
    explicit reportGenerale(classTotale* totale);

    // The report folder: the ZuvidiVA folder's present path and '/'; empty
    // when the core object has no such folder.
    void inizializzaCartella();
    const std::string& cartella() const { return cartellaReport; }

    // The folder (used exactly as given, so it should end with '/'), or the
    // report folder when it is empty, followed by the file name of the kind:
    // "report_wps" gives "ReportWPS.pdf", "organigramma" "Organigramma.pdf"
    // and so on; a kind of no known report (compared exactly, capitals
    // included) gives the kind and ".pdf".
    std::string percorsoReport(const std::string& tipo, const std::string& cartella) const;

    // The kind of a WPS's document: "report_pwps" for a preliminary WPS,
    // "report_wps" otherwise.
    static std::string tipoReportWPS(const WPS& wps);

    // ---- The reports: each answers whether it wrote its file ----
    // The organisation chart as a numbered outline: "Organigramma.pdf".
    bool creaOrganigramma();
    // Every employee with qualifications, renewals and eye tests:
    // "organicoQualifiche.pdf".
    bool creaOrganicoQualifiche();
    // The live gases, fillers and base materials with their batches in
    // stock: "magazzinoGas.pdf", "magazzinoMatApp.pdf", "magazzinoMatBase.pdf".
    bool creaMagazzinoGas();
    bool creaMagazzinoMatApp();
    bool creaMagazzinoMatBase();
    // The EN ISO 15614-1 range of qualification of a WPQR, with its drawing,
    // into the WPQR's own folder: "ReportWPQR.pdf".
    bool creaReportWPQR(const WPQR* wpqr);
    // The EN ISO 15609-1 document of a WPS (or pWPS), into the WPS's own
    // folder: "ReportWPS.pdf" or "ReportpWPS.pdf".
    bool creaReportWPS(const WPS* wps);
    // The registers, one block per live record: "listaInfoWPQR.pdf",
    // "listaInfoWPS.pdf".
    bool creaListaInfoWPQR();
    bool creaListaInfoWPS();
    // The instrument register, one row per instrument: "listaStrumenti.pdf".
    bool creaListaStrumenti();
    // Each instrument that needs calibration with its calibrations:
    // "listaTarature.pdf".
    bool creaListaTarature();
    // What falls due from today to the end of a period item ("1  mese",
    // "2  mesi", "6  mesi", "12 mesi"; its first two characters give the
    // months): the instruments whose next calibration or maintenance does,
    // as the urgent deadlines list them, overdue ones included with each
    // past date marked "(scaduto)" under it, "ScadenzeTaraturePeriodo.pdf";
    // the welder qualifications whose effective expiry does,
    // "ScadenzeQualifichePeriodo.pdf", what is overdue left out. Whole days
    // count.
    bool creaScadenzeTaraturePeriodo(const std::string& periodo);
    bool creaScadenzeQualifichePeriodo(const std::string& periodo);
    // The welder qualifications in force and the joints welded over the last
    // two years, for the live employee of that display name, or for every
    // welder of the chart in chart order (a name of no live employee, the
    // text of "TUTTI" or ""): "QualificheBiennale.pdf". The joint files are
    // walked once for all the welders printed.
    bool creaQualificheBiennio(const std::string& persona);

    // One node of the chart and everything below it, 20 points further in
    // at each level; `numero` is the node's outline number ("" for the root).
    void scriviNodoOrganigramma(documentoPdf& documento, const NodoOrganigramma* nodo,
                                const std::string& numero);

private:
    // What one report sets in the frame.
    struct Cornice {
        std::string tipo;          // the report kind: the file name
        std::string cartella;      // "" for the report folder
        std::string riga1, riga3;  // header lines 1 and 3; line 2 is "Intestazione2"
        std::array<std::string, 3> codici;  // form code, revision, issue date
        float margineSinistro = 40;
        float margineDestro = 40;
    };
    // Runs the frame around `corpo`, which writes the body from the first
    // line of the first page. True when the file was written; otherwise the
    // error is queued and any earlier file stays.
    bool scriviReport(const Cornice& cornice, const std::function<void(documentoPdf&)>& corpo);

    // The texts of the frame.
    std::string traduci(const std::string& chiave) const;
    // "<n> <text>", in the singular for one (gestoreLingua::conteggio).
    std::string conteggio(long long n, const std::string& chiave) const;
    // The value of a setting; "" when there is none of that name.
    std::string impostazione(const std::string& nome) const;
    // T("STAMPA_DEL_GIORNO") and the day of `adesso`.
    std::string rigaStampa(std::time_t adesso) const;
    // T("CF_INT"), a blank and the company's name (the job documents'
    // footer too).
    std::string piePagina() const;
    // The name of the live supplier with that Id (the last one when several
    // have it); "" when none has it.
    std::string nomeFornitore(const std::string& id) const;

    // Each instrument of the register in file order, read once from one
    // reading of the instrument file; an index whose instrument cannot be
    // read is skipped.
    void perOgniStrumento(const std::function<void(const Strumento&)>& azione);

    // The stock report of fillers (false) or base materials (true).
    bool creaMagazzinoMateriali(bool base);

    // The parts of the WPS document, top to bottom: the drawing with the
    // identification lines beside it, the welding details, the passes, the
    // base materials, the technique values (their last line kept on the
    // page of the `seguito` points below it: the approval that closes the
    // document). The tables are made with their rows at the writer's size
    // of the call, for their heading to be kept with their start, and drawn
    // by the caller.
    void scriviTestaWPS(documentoPdf& documento, const WPS& wps);
    std::unique_ptr<tabellaPdf> tabellaDettagliWPS(documentoPdf& documento, const WPS& wps);
    std::unique_ptr<tabellaPdf> tabellaPassateWPS(documentoPdf& documento, const WPS& wps);
    std::unique_ptr<tabellaPdf> tabellaMaterialiWPS(documentoPdf& documento, const WPS& wps);
    void scriviParametriWPS(documentoPdf& documento, const WPS& wps, float seguito);

    classTotale* totale;
    std::string cartellaReport;
};
