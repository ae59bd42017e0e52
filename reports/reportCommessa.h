#pragma once
// The PDF documents of one job, written into the job's report folder
// <ReportCommesse>/<job Id>/ under one file name per kind of document
// (report_Riass.pdf, report_PSald.pdf, ...), each new one replacing the last.
//
// Every document follows one frame (genera): the page writer with its page
// size and margins, the page header (title, company name, job line, company
// and program logos, form code) and the footer, the first page, the body of
// the document, the save. Any failure on the way ends the document with one
// queued error "DE_IMP_PDF" and writes nothing; the generators answer whether
// the file was written, and only then may a caller open it.
//
// A job that was never saved has no Id and so no report folder: it is refused
// with a message and nothing is created on disk; so is an Id that cannot
// stand as a folder name.
//
// One object serves one button press: its folder is fixed when it is made.

#include <functional>
#include <string>
#include <vector>

class Commessa;
class documentoPdf;

class reportCommessa {
public:
    // Computes the report folder from the job's Id; creates nothing.
    explicit reportCommessa(Commessa* commessa);

    // <ReportCommesse>/<Id> without a trailing '/'; empty when the job has no
    // usable Id or there is no report folder manager.
    std::string cartella;
    Commessa* commessa;  // not owned

    // ---- Paths and marks ----
    // The report folder holds the file of the kind: created (one level,
    // logged) when missing. Known kinds have names of their own ("riass" ->
    // report_Riass.pdf, "nonConf" -> report_NC.pdf, ...; case-sensitive);
    // any other kind gives "report_<kind>.pdf". Empty, creating nothing,
    // when the folder is empty.
    std::string percorsoReport(const std::string& tipo) const;
    // The mark of an answer of the requirements review in a table cell:
    // "$cx" (ticked box) for 0, "N.A." for 2, "$c" (empty box) otherwise.
    static std::string segnoRisposta(int risposta);
    // True when the job can have reports; otherwise queues why (a job never
    // saved, an Id that is no plain name, no report folder) as an error and
    // answers false.
    bool cartellaValida() const;
    // True when the four company settings a CE document prints
    // ("Certificazione", "NomeEnteNotificato", "EnteNotificato",
    // "Intestazione2") all exist with a value; otherwise queues
    // "NO_MARC_CE_DATI_IMPOSTAZIONI" and answers false.
    bool datiCEPresenti() const;

    // ---- Documents: true when the file was written ----
    // Material pre-processing form (A3): every position of the job with the
    // cutting, bending, drilling and chamfering boxes; `bianco` chooses the
    // blank form's code and file name, the body is the same.
    bool creaPrelavorazioni(bool bianco);
    // Welding plan (A3): every joint with WPS, WPQR and welders; the blank
    // form lists the possible welders with boxes, the filled one what was
    // recorded.
    bool creaPianoSaldatura(bool bianco);
    // Job summary: the job's data, then every mark with its positions and
    // joints.
    bool creaRiassunto();
    // Requirements review: the job's planning data and the check-list with
    // answers and notes; one warning per not-feasible item without a note.
    bool creaRiesame();

    // ---- The frame every document is written in ----
    struct Cornice {
        std::string tipo;                // the kind, for percorsoReport
        bool orizzontale = false;        // landscape writer
        bool a3 = false;                 // A3 landscape: 1190.552 x 841.89 points
        int tipoIntestazione = 1;        // 0 none (no header lines, no logos), 1 portrait, 2 form
        float margineSinistro = 40;
        float margineDestro = 40;
        float margineInferiore = 110;
        std::string chiaveTitolo;        // message key of header line 1
        std::vector<std::string> codici; // form code, revision, date, as they are printed
        std::string logo;                // path of the image left of the header lines
        bool controlloDatiCE = false;    // refuse without the company's CE data
        bool piePagina = true;           // "CF_INT" + " " + the company name in the footer
    };
    // The usual frames: A4 portrait with header 1 and margins 40, or A3
    // landscape with the form header 2 and margins 35; company logo.
    static Cornice corniceA4(const std::string& tipo, const std::string& chiaveTitolo,
                             const std::vector<std::string>& codici);
    static Cornice corniceA3(const std::string& tipo, const std::string& chiaveTitolo,
                             const std::vector<std::string>& codici);
    // Writes one document: the CE data check when asked for, the folder
    // check, then the writer set up as the frame says and started (font 12,
    // leading 6), the body, the save at percorsoReport(tipo). Whatever fails
    // from the writer's creation to the save (the body included) queues one
    // "DE_IMP_PDF" and answers false; an older file of the kind stays whole.
    bool genera(const Cornice& cornice, const std::function<void(documentoPdf&)>& corpo);

    // Images of the header: <dati>/logo.jpg, <program>/img/ce.jpg and
    // <program>/dati/logo_programma.jpg.
    static std::string percorsoLogoAzienda();
    static std::string percorsoMarchioCE();
    static std::string percorsoLogoProgramma();
    // The value of a setting, empty when it is missing.
    static std::string valoreImpostazione(const std::string& nome);
    // True when the divide-by-marks setting of that name is exactly "1": one
    // table per mark; any other value, or none, gives the whole job.
    static bool divisoPerMarche(const std::string& impostazione);

private:
    void corpoPrelavorazioni(documentoPdf& d) const;
    void corpoPianoSaldatura(documentoPdf& d, bool bianco) const;
    void corpoRiassunto(documentoPdf& d) const;
    void corpoRiesame(documentoPdf& d) const;
};
