#pragma once
// One job of the workshop: what its cover page records (customer, place,
// dates, whether it is made under EN 1090, its execution class, its state),
// the names of the documents filed with it, its folders, and its marks, which
// hold the positions and the welded joints.
//
// The job's folder is <archive>/<year>/<Id>, the year being getAnno(), and
// holds the job file "Commessa.xml" and the marks folder; its documents and
// reports lie in <ReportCommesse>/<Id>/, with a "tmp" subfolder for documents
// added since the last save ("NuovaCommessa" while the job has no Id yet).
// Only an Id of the form year, "_", digits is ever used in a path.

#include "files/CartelleRecord.h"
#include "platform/xml/XMLNode.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CommessaRiesame;
class ContestoLettura;
class ListaCommessa;
class ListaGiunti;
class ListaMarche;
class NC;
struct MancanzeSalvataggio;
struct PianoSalvataggio;

// How a save from the job window ended.
enum class EsitoSalvataggio {
    salvata,    // written whole: the job is saved
    rifiutata,  // the user answered No to the question: nothing was written
    fallita     // something could not be written: the disk holds the job as before
};

class Commessa {
public:
    // A job with the defaults of a new one; makes sure the folder of its year
    // exists and creates its report and tmp folders.
    explicit Commessa(ListaCommessa* listaCommesse);
    ~Commessa();
    Commessa(const Commessa&) = delete;
    Commessa& operator=(const Commessa&) = delete;

    // Every field back to the defaults of a new job, with a new empty mark
    // list and a new requirements review; `salvata` true.
    void inizializza();
    // Names the report and tmp folders after the current Id, and creates
    // each when missing. An Id that is not of the form year "_" digits is not used: the
    // folders of a new job stand in.
    void impostaCartelle();

    std::time_t getDataInizio() const { return dataInizio; }
    void setDataInizio(std::time_t valore) { dataInizio = valore; }
    std::time_t getDataFinePrevista() const { return dataFinePrevista; }
    void setDataFinePrevista(std::time_t valore) { dataFinePrevista = valore; }
    std::time_t getDataFineEffettiva() const { return dataFineEffettiva; }
    void setDataFineEffettiva(std::time_t valore) { dataFineEffettiva = valore; }
    int getClasseEsecuzione() const { return clasEXC; }
    void setClasseEsecuzione(int valore) { clasEXC = valore; }
    int getStato() const { return statoCommessa; }
    void setStato(int valore) { statoCommessa = valore; }
    bool getUso1090() const { return uso1090; }
    // On: class 2 for the job and every joint; off: -1 for all.
    void setUso1090(bool valore);
    std::string getNome() const { return nome; }
    void setNome(const std::string& valore) { nome = valore; }
    std::string getId() const { return Id; }
    void setId(const std::string& valore) { Id = valore; }
    std::string getPenali() const { return penali; }
    void setPenali(const std::string& valore) { penali = valore; }
    std::string getNote() const { return note; }
    void setNote(const std::string& valore) { note = valore; }
    std::string getLuogo() const { return luogo; }
    void setLuogo(const std::string& valore) { luogo = valore; }
    std::string getCommittente() const { return committente; }
    void setCommittente(const std::string& valore) { committente = valore; }

    // The four-digit year that names the job's year folder: that of the start
    // date; for a job without one, that of its Id (a saved job keeps its
    // folder, and its marks, across New Year); the current year for a job
    // with neither.
    std::string getAnno() const;
    // <year>/<Id>, relative to the archive folder.
    std::string getCartellaRelativa() const;
    // True when the Id is of the form year "_" digits and its year is
    // getAnno(); a save gives any other job (a new one, or one whose start
    // date moved into another year) the next free number of its year.
    bool haIdValido() const;

    // " EXC2"; "" for -1.
    std::string getTestoClasseEsecuzione() const;
    // The translated name of a document type; "" for an unknown type.
    std::string getNomeTipoDocumento(int tipo) const;
    bool riesameCompleto() const;

    // Counts over the marks, their positions and their joints.
    int numeroMarche() const;
    int numeroPosizioni() const;
    int numeroGiunti() const;
    int numeroGiuntiNonSaldati() const;
    // Joints without a dated visual control.
    int numeroGiuntiSenzaVT() const;
    int numeroPosizioniSenzaCertColata() const;

    // Takes every mark out of the job, each joint rolled back first (the
    // NDT counters of its WPS).
    void rimuoviMarche();
    // Takes the job folder with all it holds out of sight in one rename
    // (BackupCommessa::mettiDaParteCommessa); its versions, backup and
    // report folder stay. True when there was nothing to delete (no valid
    // Id, no folder) or it is gone from its name; `inDisparte` names the
    // folder set aside, for the caller to hand over to be removed once the
    // deletion stands ("" when there was none).
    bool eliminaCartella(std::string& inDisparte);

    // Writes the job into its element in place: single-valued children keep
    // their position, the repeated ones and "Riesame" are written anew at
    // the end, and the older "dataFine" and "clasSis" are removed. The
    // element's attribute "ultimaMarca" keeps the largest mark number the
    // job gave (ListaMarche::ultimoNumeroDato), so that no number is given
    // twice; older readers ignore it.
    void salvaXML(XMLNode commessa) const;
    // Rebuilds the whole job from its element (current and older files),
    // then reads its marks and sets its folders. Deletes nothing: documents
    // left in the tmp folder stay there until svuotaTmp. `contesto` (may be
    // null) serves the reading of the marks.
    void caricaXML(const XMLNode& commessa, ContestoLettura* contesto = nullptr);
    // Discards the documents added since the last save: every file of the
    // tmp folder (for a job never saved, every file of "NuovaCommessa"). A
    // tmp file that the job names and its report folder lacks (a move that
    // failed during a save) is filed in the report folder instead. Run when
    // the job becomes the open one.
    void svuotaTmp();

    // ---- Saving (salvataggioCommessa.cpp) ----
    // The save of the job window. First the question, before anything is
    // written: when the marks in memory are at least three fewer than the
    // mark folders of the saved job, `conferma` is asked
    // confrontaConVersionePrecedente()'s text and No (or no callback) ends
    // the save there, the job still unsaved. Then a verified copy of the job
    // folder (<Id>_backup) is taken, the job is written whole (salva), and
    // the copy becomes the newest old version (<Id>_old<n>), of which the
    // newest "versioniCommesse" remain. A backup that cannot be made stops
    // the save before it starts; a save that fails puts the copy back and
    // undoes a change of Id, so the disk holds the job as before. A save cut
    // short by a crash is put right when the job list is next rebuilt. One
    // message is queued: what was saved, or why nothing was.
    EsitoSalvataggio salvaConVersioni(const std::function<bool(const std::string&)>& conferma);
    // Writes the job whole, without backup, versions or question: the job
    // file through the job list (which gives a new job, or a job whose start
    // date moved into another year, its Id and moves its folders), the
    // marks, the links of its non-conformities, the control history of the
    // WPSs, then the documents waiting in the tmp folder. Queues one message
    // (saved, with the counts and the warnings; or an error with the reasons)
    // and answers `salvata`. A failed save undoes a change of Id, on disk and
    // in memory, and leaves the job unsaved. A folder it may not write in
    // refuses it as it refuses salvaConVersioni, before anything is written.
    bool salva();
    // The same by a plan decided beforehand (ListaCommessa::pianoSalvataggio),
    // for a caller that records it before the save begins. With `esito`
    // the save queues no message of its own: the warnings of a save that
    // stood, or the reasons of one that failed, are added to it, for a
    // caller that tells many saves at once (a conversion).
    bool salva(const PianoSalvataggio& piano, std::vector<std::string>* esito = nullptr);
    // The journal a save of the job and its marks keeps its changes in
    // (ListaCommessa::diarioSalvataggi).
    std::string cartellaDiario() const;
    // The question of a save that loses marks: "La commessa ha <n> marche
    // meno della sua versione precedente.\nProseguire?" when the marks in
    // memory are at least three fewer than the saved job's mark folders;
    // empty otherwise, and for a job never saved.
    std::string confrontaConVersionePrecedente() const;
    // True when a file of that name (exactly) lies in the report folder or
    // in the tmp folder.
    bool esisteDocumento(const std::string& nomeFile) const;

    // ---- Checks of the cover page (controlliCommessa.cpp) ----
    // Each overwrites `testo` with its finding and answers 0 (in order), 1
    // (nothing to judge yet) or 2 (something is missing).
    int controllaDatiCommessa(std::string& testo) const;
    int controllaNormeCoinvolte(std::string& testo) const;
    int controllaRiesame(std::string& testo) const;
    int controllaOfferta(std::string& testo) const;
    int controllaSpecificheComponente(std::string& testo) const;
    int controllaPianificazioneGiunti(std::string& testo) const;
    int controllaAltriCND(std::string& testo) const;
    int controllaGiuntiRegistrati(std::string& testo) const;
    int controllaControlliVTeCND(std::string& testo) const;
    // The same two given the NDT controls still owed
    // (numeroControlliCNDRichiesti), worked out once for both by a caller
    // that runs them together.
    int controllaAltriCND(std::string& testo, int cndRichiesti) const;
    int controllaControlliVTeCND(std::string& testo, int cndRichiesti) const;
    int controllaPosizioniRegistrate(std::string& testo) const;
    int controllaRegistroPosizioni(std::string& testo) const;
    int controllaTrattamenti(std::string& testo) const;
    int controllaNC(std::string& testo) const;
    // What is still missing before the job leaves planning (state 0) or the
    // recording of the work (state 1); empty when nothing is. A text that
    // is not empty ends with two characters the job window drops.
    std::string problemiStatoPianificazione() const;
    std::string problemiStatoRegistrazione() const;

    // The non-conformities linked to the job, freshly read, each once
    // however many times the pair is linked (the NC years in the list's
    // order); a link to a record the NC list cannot read is left out.
    std::vector<std::unique_ptr<NC>> getNC() const;
    int numeroNC() const;
    int numeroNCAperte() const;
    // Control records of a type other than VT over every joint.
    int numeroControlliCNDEseguiti() const;
    // Treatments of the marks lacking a date or a certificate.
    int numeroTrattamentiNonRegistrati() const;
    // The joints grouped by WPS and execution class, in order of first
    // appearance, then (when it has any) the group of the joints without a
    // WPS or without a class. The groups own no joint.
    std::vector<std::unique_ptr<ListaGiunti>> gruppiGiuntiPerWpsEClasse() const;
    // The NDT controls the plans still ask for, over every group
    // (controlliCNDRichiesti of controlliDovuti.h): zero or less once every
    // control owed was done.
    int numeroControlliCNDRichiesti() const;

    // The job's report folder and its staging folder at the ReportCommesse
    // folder's current place, read afresh at each use by the job window, the
    // checks and the save; both end with '/', "" without that folder.
    std::string cartellaReport() const { return cartelle.cartella(); }
    std::string cartellaTmp() const { return cartelle.cartellaTmp(); }
    CartelleRecord cartelle;
    // Same length: the type of each scanned document (0 offer, 1 design or
    // component specification, 2 requirements review, 3 other).
    std::vector<int> tipiDocumento;
    std::vector<std::string> documentiScansionati;
    std::vector<std::string> certificatiTrattamenti;
    // Positions refer to a heat certificate by its index here.
    std::vector<std::string> certificatiColata;
    std::vector<std::string> verbaliCND;
    std::string percorsoRegGS;
    std::string percorsoRegPos;
    std::string percorsoRegCND;
    std::unique_ptr<ListaMarche> marche;
    std::unique_ptr<CommessaRiesame> riesame;
    bool salvata = true;
    // Files of the report folder that the saved job names and the job in
    // memory no longer does (a deleted entry, a replaced register): each goes
    // aside under a "_deleted" name once a save has written the lists that
    // stop naming it. Until then closing the job unsaved leaves it in place.
    std::vector<std::string> fileDaRitirare;
    ListaCommessa* listaCommesse = nullptr;  // not owned
    // Read from an older yearly file: the folders named by its Id (if any)
    // belong to other jobs, never to this one. Cleared by a save.
    bool daFileAnnuale = false;
    // While set (not owned), a save gathers what its joints and positions
    // lack here, named, in place of its warnings about them.
    MancanzeSalvataggio* mancanzeRaccolte = nullptr;
    // Folders of the job that are there but could not be listed while it
    // was read (its marks folder, a mark's joints): a job read so would
    // have lost what they hold, and is not opened.
    std::vector<std::string> cartelleIlleggibili;

private:
    void leggiMarche(ContestoLettura* contesto);
    bool nominaDocumento(const std::string& nome) const;

    ListaCommessa* lista() const;
    // The steps of a save that write the job: its file, its marks, the links
    // of its non-conformities, the control history. False at the first that
    // fails, with the reasons in `errori`; `rimesso` (when given) then tells
    // whether every change it made was put back as it was (by its journal).
    bool scrivi(const PianoSalvataggio& piano, std::vector<std::string>& avvisi,
                std::vector<std::string>& errori, bool* rimesso = nullptr);
    // The first folder a save of the job certainly writes in that this
    // program may not write in now (the archive's, the job's year folders,
    // the job folder), with the reason in `motivo` (os::ERRORE_ACCESSO_NEGATO,
    // or ERRORE_PROTETTO_IN_SCRITTURA for a disk mounted read-only); "" when
    // it may write in all of them. Nothing is listed: the marks folder and
    // the folders of the marks are the marks' save's to look at, once it
    // knows which of them it changes (ListaMarche::nonScrivibile), as a mark
    // it keeps may lie in a folder nobody may write in.
    std::string cartellaNonScrivibile(int& motivo) const;
    // The folder that refused the save that just failed: the one the marks'
    // save found, or else the first of cartellaNonScrivibile; "" when the
    // save failed for another reason.
    std::string cartellaCheHaRifiutato(int& motivo) const;
    // The one message of a save refused by such a folder: the job by its
    // number and name, the folder, why and what to do, then the lines of
    // `rimasti`. Queued, or added to `esito` when given.
    void segnalaCartellaNonScrivibile(const std::string& cartella, int motivo,
                                      const std::vector<std::string>& rimasti = {},
                                      std::vector<std::string>* esito = nullptr);
    // The Id and folders of before a failed save, and `salvata` false.
    void annullaInMemoria(const PianoSalvataggio& piano);
    // The documents waiting in tmp go into the report folder; one that
    // cannot be moved stays there and is named in `avvisi`.
    void archiviaDocumenti(std::vector<std::string>& avvisi);
    // After a save: the files of fileDaRitirare that the job still does not
    // name go aside; one that cannot is named in `avvisi`.
    void ritiraFileTolti(std::vector<std::string>& avvisi);
    void segnalaSalvataggio(bool riuscito, const std::vector<std::string>& testi);
    // The Ids of the non-conformities linked to the job, each once, in the
    // order of their first link.
    std::vector<std::string> idNCCollegate() const;

    std::time_t dataInizio = -1;
    std::time_t dataFinePrevista = -1;
    std::time_t dataFineEffettiva = -1;
    std::string committente;
    std::string luogo;
    std::string note;
    std::string Id;
    std::string nome;
    bool uso1090 = true;
    std::string penali;
    int clasEXC = 2;
    int statoCommessa = 0;
};

// The year of a job Id of the form year, "_", number ("2014_3" gives
// "2014") that can stand as a folder name (eNomeSemplice: not too long);
// empty for any other text.
std::string annoDaIdCommessa(const std::string& id);
// True for a job Id of that form: the only Ids that become folder names.
bool eIdCommessa(const std::string& id);
