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
#include <memory>
#include <string>
#include <vector>

class Commessa;
class ListaGiunti;
class Marca;
class RipartizioneControlli;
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
    // The job's non-conformities, each with the corrective and preventive
    // actions it produced (A4, form MOD_NC_COM).
    bool creaReportNC();

    // ---- EN 1090 documents (documentiCE.cpp) ----
    // They refuse to start without the company's CE data (datiCEPresenti).
    // A job without its actual end date keeps the labels' year and the
    // declarations' printed date blank, and a written document with a mark
    // queues one warning that names the job and says why.
    // Declaration of conformity: two marks to a page when both fit whole,
    // the room between them shrinking from one empty line to a line step
    // when the page needs it (one to a page otherwise), each declared under
    // EN 1090-1 and the part of EN ISO 3834 its execution class requires,
    // with the legal representative's date, name and signature when the
    // setting "usaDataFirmaDC" is "1"; a signature always stands on the
    // page where its declaration ends.
    bool creaDichiarazioneConformita();
    // CE labels, four to an A4 page, one per mark.
    bool creaMarcaturaCE();
    // One mark's label at the next of the four places of the page (a new
    // page, without header, every fourth label but the first): the CE mark,
    // the notified body, the manufacturer's name with its address (when the
    // setting "IndirizzoAzienda" holds one) on the line below, the year, the
    // certificate, the label
    // code and the mark's declared performances, which always stay inside
    // the label: smaller type down to 6 points, more lines, then cut (the
    // lists of materials first), each cut recorded on the writer under the
    // mark's name and code. A mark Id the job does not hold draws nothing
    // and leaves the counter.
    void disegnaEtichettaCE(documentoPdf& d, const std::string& nomeCommessa,
                            const std::string& idCommessa, const std::string& nomeMarca,
                            const std::string& idMarca, int& contatore,
                            bool& primaEtichetta) const;
    // Declaration of performance: one framed page per mark; one that runs
    // over goes on in a frame on the next page, and its closing statement
    // goes with the place, date, name and signature, never parted, on the
    // page of the last line of what it declares.
    bool creaDichiarazionePrestazione();
    // Which declaration the job takes: "dichPrest" (performance) when its
    // planned end date falls on 1 July 2013 or a later calendar day,
    // "dichConf" (conformity) otherwise and without a date.
    static std::string tipoDichiarazione(const Commessa& commessa);
    // The label code of a mark: "M" + job Id + "_" + mark Id.
    static std::string codiceEtichettaCE(const std::string& idCommessa, const std::string& idMarca);
    // How the CE documents name a mark, by the setting
    // "composizioneEtichettaCE": "2" job name-mark name-COD code, "1" mark
    // name-COD code, anything else the code alone.
    static std::string testoEtichettaCE(const std::string& nomeCommessa, const std::string& nomeMarca,
                                        const std::string& codice);

    // The materials a mark declares: for each position, every catalogue
    // entry whose id is the position's, once per name + standard + the
    // toughness the position declares (tenacitaDichiarata).
    struct MaterialiMarca {
        std::vector<std::string> nomi;
        std::vector<std::string> norme;
        std::vector<std::string> impatti;  // toughness + "(" + name + ")"
    };
    // A position's toughness text as the declarations print it: "npd", as
    // every performance not determined, for one that declares none (empty,
    // "npd", or "non definito" as an older catalogue gave it); any other
    // text as the user wrote it.
    static std::string tenacitaDichiarata(const std::string& testo);
    // Whether a toughness text is a bare range of strengths with no J
    // ("550-720", "470-630 N/mm2"): a tensile strength, not an impact
    // energy. Printing a declaration of performance or the CE labels of a
    // job whose positions hold one queues one warning naming the job and,
    // for each mark and grade, the catalogue's value to put in its place.
    static bool eIntervalloDiResistenza(const std::string& testo);
    static MaterialiMarca materialiMarca(const Marca& marca);
    // The highest execution class of the mark's joints; -1 when none has one.
    static int classeMassima(const Marca& marca);

    // ---- Factory production control (controlliFabbricazione.cpp) ----
    // The plan (`bianco`: blank rows with the inspectors' boxes) or the
    // register (the recorded controls), A3: the visual tests of every joint,
    // then per WPS and class group the minimum NDT controls with the
    // controls still due. One section per mark when pianoControlliPerMarca,
    // each owing its share of the job's controls (RipartizioneControlli of
    // jobs/controlliDovuti.h); the whole job otherwise.
    bool creaPianoControlliFabbricazione(bool bianco);
    // True when the setting "gestionePianoControlliFabbricazione" exists
    // with any value but "0": the documents of factory production control
    // go one section per mark.
    static bool pianoControlliPerMarca();
    // The visual-test table: one row per joint of the mark, or of every mark
    // when `marca` is null, numbered from 1. A page it goes on to names it
    // with `seguito` when that is not empty (the mark's section).
    void tabellaRegistroControlli(documentoPdf& d, const std::vector<float>& larghezze,
                                  const std::vector<std::string>& titoli,
                                  const std::vector<char>& allineamenti, const Marca* marca,
                                  bool bianco, const std::string& seguito = "") const;
    // For each group of joints of one WPS and class: a heading with the
    // plan's NDT entries and the controls still due, kept on the page where
    // their table starts, then the table. A group that prints comes after a
    // line step below the table above it, or two below the group before;
    // a group whose plan is the visual test alone prints nothing and takes
    // no room. The groups of one mark in a per-mark print owe the share
    // `ripartizione` gives them, and are counted into it; without it (the
    // whole job) each group owes all it owes. A page a group's table goes
    // on to names the group, after `sezione` (the mark's section) when
    // that is not empty.
    void tabellaPianoControlli(documentoPdf& d, const std::vector<float>& larghezze,
                               const std::vector<std::string>& titoli,
                               const std::vector<char>& allineamenti,
                               const std::vector<std::unique_ptr<ListaGiunti>>& gruppi, bool bianco,
                               RipartizioneControlli* ripartizione = nullptr,
                               const std::string& sezione = "") const;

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
    // A written document that had to cut text to fit queues one warning
    // naming each cut (documentoPdf::salva).
    bool genera(const Cornice& cornice, const std::function<void(documentoPdf&)>& corpo);

    // Images of the header: <dati>/logo.jpg, <program>/img/ce.jpg and
    // <program>/dati/logo_programma.jpg.
    static std::string percorsoLogoAzienda();
    static std::string percorsoMarchioCE();
    static std::string percorsoLogoProgramma();
    // The value of a setting, empty when it is missing.
    static std::string valoreImpostazione(const std::string& nome);
    // True when the divide-by-marks setting of that name is exactly "1": one
    // table per mark; any other value, or none, gives the whole job. For
    // the welding plan and the pre-processing form; the factory production
    // control documents follow pianoControlliPerMarca.
    static bool divisoPerMarche(const std::string& impostazione);

private:
    void corpoPrelavorazioni(documentoPdf& d) const;
    void corpoPianoSaldatura(documentoPdf& d, bool bianco) const;
    void corpoRiassunto(documentoPdf& d) const;
    void corpoRiesame(documentoPdf& d) const;
    void corpoReportNC(documentoPdf& d) const;
    void corpoDichiarazioneConformita(documentoPdf& d) const;
    void corpoMarcaturaCE(documentoPdf& d) const;
    void corpoDichiarazionePrestazione(documentoPdf& d) const;
    // `firma`: the signature image, empty when none is drawn.
    void paginaPrestazione(documentoPdf& d, const Marca& marca, const std::string& firma) const;
    void firmaPrestazione(documentoPdf& d, const Commessa& c, const std::string& firma) const;
    // How far the closing block of firmaPrestazione reaches below the
    // cursor it starts from.
    float altezzaFirmaPrestazione(documentoPdf& d, const std::string& firma) const;
    void tabellaPrestazioni(documentoPdf& d, const Marca& marca) const;
    void corpoPianoControlli(documentoPdf& d, bool bianco) const;
};
