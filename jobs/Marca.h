#pragma once
// A mark: one fabricated piece of a job, with a name, an identifier within
// the job, the conditions of use, the component specification, the surface
// preparation grade and the surface treatments the piece needs. It owns the
// piece's positions and its welded joints.
//
// A mark's files lie in the folder named by its Id inside the job's "Marche"
// folder: "Marca.xml" (written here), "Posizioni.xml" and the "Giunti"
// folder. The job's mark list reads and writes them all at once.

#include "platform/xml/XMLNode.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class ContestoLettura;
class ListaGiunti;
class ListaMarche;
class ListaPosizioni;
class NomiOccupati;
struct DaFile;

// One surface treatment of a mark.
struct Trattamento {
    int tipo = 0;              // 0-4, see nomeTrattamento; -1 when a file gave none
    std::time_t data = -1;     // -1: no date
    std::string esito;
    int indiceCert = -1;       // index in the job's certificatiTrattamenti; -1 none
    std::string id_fornitore;  // supplier who carried it out; empty: none
};

// The translated name of a treatment type (heat treatment, sand blasting,
// galvanising, painting, mechanical treatment); empty outside 0-4.
std::string nomeTrattamento(int tipo);

// Whether a text is a mark Id of the current layout (Marca::haIdValido).
bool eIdMarca(const std::string& id);

class Marca;
// The full name of a mark's position or joint as lists and documents show
// it: "<name>_<mark's name>", each on one line (suUnaRiga); the name alone
// without a mark.
std::string nomeConMarca(const std::string& nome, const Marca* marca);

class Marca {
public:
    // A new mark of the list, named "NUOVA_MARCA_<n>" (translated) with the
    // first n no mark of the list bears. The caller adds it to the list.
    explicit Marca(ListaMarche* listaMarche);
    // A mark about to be read from its file.
    Marca(ListaMarche* listaMarche, DaFile);
    ~Marca();
    Marca(const Marca&) = delete;
    Marca& operator=(const Marca&) = delete;

    // The values of a new mark, with new empty position and joint lists.
    void inizializza();

    std::string getNome() const { return nome; }
    // Its list, when it holds the mark, follows the new name.
    void setNome(const std::string& valore);
    std::string getId() const { return Id; }
    void setId(const std::string& valore) { Id = valore; }
    std::string getCondizioniUtilizzo() const { return condizioniUtilizzo; }
    void setCondizioniUtilizzo(const std::string& valore) { condizioniUtilizzo = valore; }
    std::string getSpecificheComponente() const { return specificheComponente; }
    void setSpecificheComponente(const std::string& valore) { specificheComponente = valore; }
    int getGrado() const { return grado; }
    void setGrado(int valore) { grado = valore; }

    // The year folder of the mark's job (the current year without a job).
    std::string getAnnoCommessa() const;
    // Whether the Id is a mark number of the current layout: not empty, not
    // the old "year_number" form, and usable as a folder name. The job save
    // numbers every mark without a valid Id.
    bool haIdValido() const;
    // The mark's folder relative to the archive folder:
    // <year>/<job Id>/Marche/<Id>.
    std::string getCartellaRelativa() const;

    // Makes this new mark of the same list a duplicate of `sorgente`: a free
    // name from the source's, its texts, grade and treatments, copies of its
    // positions under their own names and of its joints, each joint joining
    // the copied positions at the same places. The Id stays empty.
    void copiaDa(const Marca& sorgente);
    // Removes every position and then every joint, each joint's share of its
    // WPS's counters rolled back first.
    void svuota();

    // Writes the mark's own fields into a "Marca" element (or "marca").
    void salvaXML(XMLNode nodo) const;
    // Resets the mark, reads its fields, then its positions and joints: from
    // the old yearly files when the relation files of the job's year exist,
    // from its own folder otherwise. `contesto` (may be null) serves the
    // lookups of a whole job being read (one for the counters reads the
    // joints alone, and a mark without a name keeps none); `nomiFratelli`
    // (may be null) holds the names of the marks read before this one.
    void caricaXML(const XMLNode& nodo, ContestoLettura* contesto = nullptr,
                   NomiOccupati* nomiFratelli = nullptr);

    // Groups the joints by WPS and execution class: one list per pair, in the
    // order the pairs first occur, then a list of the joints without WPS or
    // class when there are any. The lists refer to the joints, not own them.
    std::vector<std::unique_ptr<ListaGiunti>> giuntiPerWpsEClasse() const;

    std::string Id;
    std::string condizioniUtilizzo;
    std::string specificheComponente;
    int grado = 0;  // 0 not defined, 1 P1, 2 P2, 3 P3
    std::unique_ptr<ListaPosizioni> posizioni;
    std::unique_ptr<ListaGiunti> giunti;
    std::vector<Trattamento> trattamenti;
    ListaMarche* listaMarche = nullptr;  // not owned

    // The name of the folder the mark was read from ("" for a mark made in
    // this run). Its Id is that name: the folder is what holds its files.
    std::string cartellaOrigine;
    // Files of that folder (relative to it) that exist but could not be
    // read. The save keeps them beside the new files as .danneggiato.
    std::vector<std::string> fileIllegibili;
    // Files of that folder that are not there (Posizioni.xml): the list
    // leaves the mark out (ListaMarche::caricaXML).
    std::vector<std::string> fileMancanti;

private:
    friend std::string nomeConMarca(const std::string& nome, const Marca* marca);
    void impostaDefault();

    std::string nome;
};
