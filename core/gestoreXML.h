#pragma once
// The one service through which records read and write their XML files, and
// the relation files that link records of different kinds (pairs of
// identifiers under a `Relazioni` root).
//
// Files are written beside the target and renamed over it, so a failed save
// never leaves a half-written record. A file that exists but does not parse is
// reported and left alone; before a later save replaces it, it is kept as
// <name>.danneggiato.

#include "platform/xml/XMLNode.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class classTotale;

// The name a damaged file is kept under: <percorso>.danneggiato, or
// .danneggiato2, 3... when taken. A save hands it to XMLNode::writeToFile,
// which gives it to the old file only once the new one is written.
std::string nomeDanneggiato(const std::string& percorso);
// Moves a file that could not be read aside under nomeDanneggiato. Answers
// the new path, "" when the move failed.
std::string conservaFileDanneggiato(const std::string& percorso);

// One file read and parsed without any of the service's bookkeeping: its
// root element, or the empty node when it could not be read or parsed.
struct FileXMLLetto {
    XMLNode radice;
    bool letto = false;
    // The os layer's error of the read when the file's bytes could not be
    // read (os::ultimoErrore); 0 when they were read but did not parse.
    int errore = 0;
};

// What stands where a record file could not be read, and the words that
// name it. `errore` is the error of the read (FileXMLLetto::errore).
// Nothing is opened but a regular file, and that without waiting, so a
// FIFO or a device in a record's place is named, never waited on.
enum class FileNonLetto {
    mancante,     // nothing by that name (a link to nothing included)
    danneggiato,  // read, but not an XML file of the expected root
    cartella,     // a folder in its place
    speciale,     // a FIFO, a socket or a device in its place
    illeggibile   // there, but the system refuses to read it
};
FileNonLetto comeNonLetto(const std::string& percorso, int errore);
// The message a load queues for it ("File <path> è danneggiato", "File
// <path> non può essere letto: <reason>", ...); translated through the
// core object's table when it has one.
std::string testoFileNonLetto(const classTotale* totale, const std::string& percorso, int errore);

class gestoreXML {
public:
    // Archive folder: the `dati` folder manager's current path + "/Archivio/",
    // read afresh at each use, so it follows a move of that folder.
    // Defined in files/gestoreXMLCartella.cpp, beside the folder managers.
    explicit gestoreXML(classTotale* totale);
    // Archive folder given directly, for code that runs without a data-folder
    // manager (tools, tests). `cartellaArchivio` should end with '/'.
    gestoreXML(classTotale* totale, const std::string& cartellaArchivio);

    // What a read does with a file that is really not there: `crea` makes
    // it, holding only the declaration and an empty root, and answers that
    // root (unless the start keeps it missing: tieniMancanti); `lascia`
    // writes nothing and answers the empty node, telling nothing (a record
    // file whose loss the caller names: a job's, a mark's).
    enum class Mancante { crea, lascia };

    // The root element of the file, or the empty node. A missing file is
    // handled as `mancante` says (or kept missing, see tieniMancanti); a
    // file that exists but cannot be read or parsed, or that may exist in a
    // folder that cannot be entered, is reported by testoFileNonLetto ("è
    // danneggiato", "non può essere letto: ...") and left untouched. Only a
    // regular file is opened. Never throws.
    XMLNode caricaXML(bool archivio, const std::string& nome, const std::string& radice,
                      Mancante mancante = Mancante::crea);
    // The same for a file already read by leggiFileXML: answers exactly as
    // caricaXML would have at that reading (the reports, the damaged file's
    // record, the empty file made for a missing one), without reading it again.
    XMLNode caricaXML(bool archivio, const std::string& nome, const std::string& radice,
                      FileXMLLetto letto, Mancante mancante = Mancante::crea);
    // Reads and parses many files, in order of `percorsi` (full paths), on up
    // to `fili` threads: the part of caricaXML that touches nothing shared
    // (no report, no record, nothing written). Few files, or `fili` 1, are
    // read on the calling thread. Each answer goes to caricaXML above.
    static std::vector<FileXMLLetto> leggiFileXML(const std::vector<std::string>& percorsi,
                                                  const std::string& radice, unsigned fili);
    // One file so read, on the calling thread.
    static FileXMLLetto leggiFileXML(const std::string& percorso, const std::string& radice);

    // A file read ahead of its question, on another thread (LettureAnticipate):
    // its archive name and the root it must have.
    struct Anticipata {
        std::string nome;
        std::string radice;
        FileXMLLetto letto;
    };
    // Hands over the reads made ahead for the records about to be built,
    // in place of any left from the last handing over: caricaXML answers
    // each once, to the question with its archive name and root, exactly as
    // if the file had been read at that question. A save of the file
    // forgets its read, as does dimenticaAnticipate.
    // Answers the trees of the last handing over: given back to the threads
    // that made them (LettureAnticipate::lascia), they are freed there,
    // unless the records kept them, instead of on this thread.
    std::vector<XMLNode> consegnaAnticipate(std::vector<Anticipata> letti);
    void dimenticaAnticipate();
    // Writes the declaration and `elemento`'s subtree; true when the file was
    // written. False (with a message queued) when saves are blocked, and
    // when the file failed to load in this run and still cannot be read (a
    // file whose records the program never saw, or no file at all, is never
    // replaced): the message names it and says why, and nothing is touched.
    bool salvaXML(bool archivio, const std::string& nome, XMLNode elemento);
    // Why the last save of the file at `percorso` (a full path) could not
    // write it: the system layer's error (os::ultimoErrore), for the list
    // of files not written to say in the user's words; 0 when its last save
    // wrote it, was refused for another reason, or none was tried.
    int erroreScrittura(const std::string& percorso) const;
    // The path, with that reason in the user's words when there is one
    // ("<path>: il disco è pieno"): how a list of files not written names
    // each.
    std::string nonScritto(const std::string& percorso) const;

    // Relation files. The changing operations return false when the file could
    // not be read or written; a damaged relation file is never written back.
    bool aggiungiRelazione(bool archivio, const std::string& nome,
                           const std::string& elemento1, const std::string& id1,
                           const std::string& elemento2, const std::string& id2);
    bool rimuoviRelazioni(bool archivio, const std::string& nome,
                          const std::string& elemento, const std::string& id);
    // The partners of `id`, in the file's order. Of a kept file (see
    // conservaLetture) each pair of element names is indexed once, so a
    // conversion that asks for every record of a year pays one pass.
    std::vector<std::string> leggiRelazioni(bool archivio, const std::string& nome,
                                            const std::string& elemento,
                                            const std::string& id,
                                            const std::string& elementoPartner);
    bool spostaRelazioni(bool archivio, const std::string& origine,
                         const std::string& destinazione, const std::string& elemento,
                         const std::string& idVecchio, const std::string& idNuovo,
                         const std::string& elementoPartner);

    // After a restore or a move of the `dati` folder the lists in memory may
    // differ from the files: every later save is refused until the program
    // restarts.
    void bloccaSalvataggi();
    bool salvataggiBloccati() const { return bloccati; }

    // While a conversion of the older layout reads the same yearly files once
    // for every job they hold, each archive file named here is parsed once and
    // its tree handed out again by caricaXML. A file that failed to load is
    // not kept (it is read, and reported, again); a change to a kept file
    // through this manager forgets it, as does dimenticaLetture. Files changed
    // behind the manager's back are the caller's to forget.
    void conservaLetture(const std::vector<std::string>& nomi);
    void dimenticaLetture();
    // Reads and parses at once, on up to `fili` threads, those of the kept
    // files named here (with the root each must have) that were not read
    // yet: each that parses is then handed out by caricaXML as if read at
    // its first question. One that does not is left to that question, which
    // reads it again and tells what it finds.
    void leggiConservate(const std::vector<std::pair<std::string, std::string>>& nomiERadici, unsigned fili);

    // The children `elemento` of the file's root by the text of their `Id`
    // field, the first of each Id: how the readers of the older layout find
    // a year's jobs, marks, positions and joints. A kept file is indexed
    // once and its index handed out again until the file is forgotten; any
    // other is read, as caricaXML reads it, and indexed at each call.
    using ElementiPerId = std::unordered_map<std::string, XMLNode>;
    std::shared_ptr<const ElementiPerId> elementiPerId(bool archivio, const std::string& nome,
                                                        const std::string& radice,
                                                        const std::string& elemento);

    // The start of a data folder prepared before it: from tieniMancanti(true)
    // to tieniMancanti(false), a file a read would create (Mancante::crea)
    // is not made. The read answers the empty root, unwritten, and the
    // file's path joins mancantiTenuti(), for the start to name them all in
    // one message: a register file a sync tool has not delivered yet, or
    // one deleted by hand, must not come back empty in silence. A file so
    // kept missing is not made by any later read either; the first save of
    // its register writes it.
    void tieniMancanti(bool attivo);
    // A file read without this service (the settings) found missing and
    // left so, for the same message.
    void aggiungiMancante(const std::string& percorso);
    // The files kept missing since the start, full paths in the order met.
    const std::vector<std::string>& mancantiTenuti() const { return mancanti; }
    // Queues the refusal of a save of `percorso`, which failed to load in
    // this run, when it still cannot be read, and answers true; false (and
    // nothing queued) when it can be read now or is gone.
    bool rifiutaSeIlleggibile(const std::string& percorso);

    std::string getCartellaArchivio() const;
    std::string percorsoCompleto(bool archivio, const std::string& nome) const;

private:
    XMLNode dopoLetturaFallita(const std::string& percorso, const std::string& radice, Mancante mancante,
                               int errore);
    void segnala(const std::string& testo, const std::string& titolo, int tipo);
    void dimentica(bool archivio, const std::string& nome);

    classTotale* totale = nullptr;
    // The `dati` folder's current path, held by its manager; when null the
    // archive folder is the fixed one given.
    const std::string* cartellaDati = nullptr;
    std::string cartellaArchivio;
    bool bloccati = false;
    // Full paths of files that exist but failed to load in this run.
    std::set<std::string> danneggiati;
    // Full paths of files whose last save failed to write them, with the
    // system layer's error.
    std::map<std::string, int> nonScritti;
    // Damaged files a save replaced in this run, with the name their bytes
    // were kept under: when a save of several files that failed put the
    // damaged file back, its kept copy went too, and it is damaged again.
    std::map<std::string, std::string> conservati;
    // tieniMancanti: on while the start reads; the files kept missing, in
    // the order met and for lookup.
    bool tieni = false;
    std::vector<std::string> mancanti;
    std::set<std::string> tenuti;
    // conservaLetture's names (archive-relative) and the trees read so far,
    // each with its indexes by element name (elementiPerId) and by pair of
    // element names (leggiRelazioni).
    std::set<std::string> daConservare;
    // The partners of each Id for one pair of element names: each Id's
    // partners are chained in `partner` in the file's order, so the index
    // holds one entry per Id and one per pair, whatever the number of pairs
    // of an Id.
    struct PartnerPerId {
        std::string elemento;
        std::string elementoPartner;
        struct Partner {
            std::string id;
            std::size_t prossimo;  // the Id's next partner, or `partner.size()`
        };
        std::vector<Partner> partner;
        std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> primoEUltimo;
    };
    struct Conservata {
        XMLNode radice;
        std::map<std::string, std::shared_ptr<const ElementiPerId>> perId;
        std::vector<PartnerPerId> relazioni;
    };
    std::map<std::string, Conservata> conservate;
    // consegnaAnticipate's reads, by archive name.
    std::unordered_map<std::string, Anticipata> anticipate;
    std::vector<XMLNode> alberiAnticipati;
    // Takes the read made ahead for that question into `letto`, if any.
    bool prendiAnticipata(bool archivio, const std::string& nome, const std::string& radice, FileXMLLetto& letto);
    // The kept read of a file, once caricaXML has handed it out; null
    // otherwise.
    Conservata* conservata(bool archivio, const std::string& nome);
    // The index of a kept relation file for that pair of element names,
    // made at the first question.
    static const PartnerPerId& relazioniConservate(Conservata& tenuta, const std::string& elemento,
                                                   const std::string& elementoPartner);
};

// Keeps the reads of the named archive files for as long as it lives.
class LettureConservate {
public:
    LettureConservate(gestoreXML& xml, const std::vector<std::string>& nomi) : xml(xml) {
        xml.conservaLetture(nomi);
    }
    ~LettureConservate() { xml.dimenticaLetture(); }
    LettureConservate(const LettureConservate&) = delete;
    LettureConservate& operator=(const LettureConservate&) = delete;

private:
    gestoreXML& xml;
};
