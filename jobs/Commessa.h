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

#include "platform/xml/XMLNode.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class CommessaRiesame;
class ListaCommessa;
class ListaMarche;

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
    // cartellaReport and cartellaTmp from the current Id, each created when
    // missing. An Id that is not of the form year "_" digits is not used: the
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
    // Deletes the job folder with all it holds; its versions, backup and
    // report folder stay. True when there was nothing to delete (no valid
    // Id, no folder) or it is gone.
    bool eliminaCartella();

    // Writes the job into its element in place: single-valued children keep
    // their position, the repeated ones and "Riesame" are written anew at
    // the end, and the older "dataFine" and "clasSis" are removed.
    void salvaXML(XMLNode commessa) const;
    // Rebuilds the whole job from its element (current and older files),
    // then reads its marks and sets its folders. Deletes nothing: documents
    // left in the tmp folder stay there until svuotaTmp.
    void caricaXML(const XMLNode& commessa);
    // Discards the documents added since the last save: every file of the
    // tmp folder (for a job never saved, every file of "NuovaCommessa"). A
    // tmp file that the job names and its report folder lacks (a move that
    // failed during a save) is filed in the report folder instead. Run when
    // the job becomes the open one.
    void svuotaTmp();

    // Reached directly by the job window, the checks and the save.
    std::string cartellaReport;  // ends with '/'
    std::string cartellaTmp;     // ends with '/'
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
    ListaCommessa* listaCommesse = nullptr;  // not owned

private:
    void leggiMarche();
    bool nominaDocumento(const std::string& nome) const;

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
// "2014"); empty for any other text.
std::string annoDaIdCommessa(const std::string& id);
// True for a job Id of that form: the only Ids that become folder names.
bool eIdCommessa(const std::string& id);
