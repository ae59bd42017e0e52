#pragma once
// The welded joints of one mark and their files: one per calendar year in the
// mark's "Giunti" folder ("<year>.xml", root "Giunti", one "giunto" per
// joint), each joint in the file of the year of its weld, new joints numbered
// within their own year at the save. It also reads the older layout, where a
// year's joints of every job lay in one file of the archive.
//
// The same class serves as a selection of joints (grouped by WPS and class,
// the joints of a position, a welder's recent joints): a selection refers to
// joints that belong to the lists of their marks and is never loaded or
// saved. A mark's own list owns its joints; one taken out of it stays alive,
// with the list, for the windows that may still show it.

#include "core/LettureAnticipate.h"
#include "jobs/FileDaScrivere.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ContestoLettura;
class Giunto;
class Marca;
class Posizione;
class WPS;

class ListaGiunti {
public:
    // The joint list of a mark (or of no mark), owning its joints.
    explicit ListaGiunti(Marca* marca);
    // A selection: it refers to joints owned elsewhere.
    static std::unique_ptr<ListaGiunti> selezione(Marca* marca);
    ~ListaGiunti();
    ListaGiunti(const ListaGiunti&) = delete;
    ListaGiunti& operator=(const ListaGiunti&) = delete;

    unsigned dimensione() const { return static_cast<unsigned>(giunti.size()); }
    // Null for an index out of range.
    Giunto* elemento(int i) const;
    Marca* getMarca() const { return marca; }
    unsigned contaNonSaldati() const;
    // Clears every link of the joints to that position.
    void rimuoviPosizione(const Posizione* posizione);
    // Appends the joint (owned by an owning list).
    void aggiungi(Giunto* giunto);
    // Rolls the joint's share of its WPS's counters back, then takes it out.
    void rimuovi(Giunto* giunto);
    // i must be a valid index.
    void rimuoviIndice(int i);

    // Appends the joints of every "*.xml" file directly in the mark's joint
    // folder, file by file in listing order. A file that cannot be read is
    // reported by the XML service, adds nothing and is noted in the mark's
    // fileIllegibili. `contesto` (may be null) serves a whole job being read.
    void caricaXML(ContestoLettura* contesto = nullptr);
    // Lists and reads the files caricaXML will read for the mark whose
    // folder (relative to the archive) is `cartellaMarca`, from the archive
    // folder `cartellaArchivio`, into `letti` with the listing: touches
    // nothing shared, so another thread may read them ahead
    // (LettureAnticipate; caricaXML takes the listing from its context).
    static void leggiPrima(const std::string& cartellaArchivio, const std::string& cartellaMarca,
                           LettureAnticipate::Letture& letti);
    // Appends the joints with these Ids found in the old yearly files
    // "<year>/Giunti.xml" of the archive; a year whose folder is missing is
    // reported once for each run of its Ids. Ids of four characters or fewer
    // are skipped.
    void caricaXMLVecchio(const std::vector<std::string>& ids, ContestoLettura* contesto = nullptr);

    // Numbers the joints without a valid Id within their own year, writes one
    // file per year of the joints (and always the current year's), the joints
    // with an Id first, then the new ones, each in list order, and appends to
    // `avvisi` the warnings about joints without positions, WPS or available
    // welders: five by name per kind, the rest as a count, while `avvisi`
    // holds fewer than 50 texts. True when every file was written.
    bool salva(std::vector<std::string>& avvisi);
    // The same without writing: the Ids are given, the warnings appended and
    // the files appended to `file`. False when an Id could not be given.
    // `cartellaMarca` (relative to the archive folder) replaces the mark's own
    // folder while the job's marks are rebuilt beside the old ones.
    bool componi(std::vector<std::string>& avvisi, const std::string& cartellaMarca,
                 std::vector<FileDaScrivere>& file);

private:
    ListaGiunti(Marca* marca, bool possiede);

    std::vector<Giunto*> giunti;
    Marca* marca = nullptr;  // not owned
    bool possiede = true;
    // Taken out of an owning list, alive until the list goes.
    std::vector<Giunto*> rimossi;
};

// Joints grouped by WPS and execution class, as a job's control plan takes
// them: one selection per pair of a WPS and a class of 0 or more, in the
// order the pairs first occur, each joint in the order given, then the
// joints without WPS or class in a selection of their own (of no mark) when
// there are any. Each joint finds its group by its pair, so grouping costs
// the number of joints, however many pairs there are.
class GruppiPerWpsEClasse {
public:
    // Every joint of the list, in its order; a group the list starts bears
    // the list's mark.
    void aggiungi(const ListaGiunti& giunti);
    // The groups, then the rest; the object is spent.
    std::vector<std::unique_ptr<ListaGiunti>> risultato();

private:
    struct HashChiave {
        std::size_t operator()(const std::pair<const WPS*, int>& k) const;
    };
    std::vector<std::unique_ptr<ListaGiunti>> gruppi;
    std::unique_ptr<ListaGiunti> resto = ListaGiunti::selezione(nullptr);
    std::unordered_map<std::pair<const WPS*, int>, ListaGiunti*, HashChiave> perChiave;
};

// Orders numbered folder paths: true when the number that the text after the
// last '/' begins with is less than that of b (texts without digits count 0).
bool confrontaPercorsiNumerici(const std::string& a, const std::string& b);
