#pragma once
// What every record list of the program does the same way: it keeps its
// records in two files of the archive folder, the live ones and the deleted
// ones; it loads both at start; a new record's identifier is 1 + the largest
// number that any live or deleted identifier begins with, or that the list
// gave in this run (so an identifier is never given twice, not even to a
// record still being edited that a reload no longer lists); it finds records by identifier, moves deleted records
// to the second file, and saves both files through the XML service, telling
// the user which files were not written.
//
// A list keeps its own public vectors and names; it owns a ListaRecord bound
// to those vectors and hands it the parts only it knows: how a record is read
// from and written to its XML node, and any further number sources that its
// identifiers must stay above (folder names, say). A list that keeps no file
// of deleted records leaves that file's name empty and keeps the largest
// number it ever gave in an attribute of its file's root.
//
// ListaRecord does not own the records: the list deletes them.

#include "core/utilitaIdentificativi.h"
#include "platform/os/Sistema.h"
#include "platform/xml/XMLNode.h"

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

class classTotale;

// The files of one list and the messages that close its save.
struct DescrizioneLista {
    std::string fileVivi;         // in the archive folder, e.g. "Gas.itsl"
    std::string radiceVivi;       // its root element, e.g. "Gas"
    std::string fileEliminati;    // "" when the list keeps no deleted records
    std::string radiceEliminati;
    std::string elemento;         // one child of the root per record, e.g. "gas"
    std::string chiaveSalvata;    // confirmation queued after a save
    std::string chiaveErrore;     // error queued, followed by the files not written
    // Attribute of the live file's root that keeps the largest number ever
    // given; "" when the deleted records already keep it.
    std::string attributoUltimoId;
};

namespace listaRecord {

// The root element of a file of the archive folder; the empty node when
// there is no XML service. A missing file is created empty; a damaged one is
// reported by the XML service.
XMLNode caricaArchivio(classTotale* totale, const std::string& nome, const std::string& radice);
// Writes a file of the archive folder; false when it was not written.
bool salvaArchivio(classTotale* totale, const std::string& nome, XMLNode radice);
// The journal folder of the saves that write several archive files which
// must change together (os::ModificaCongiunta); "" without an XML service.
std::string cartellaDiario(classTotale* totale);
// Its name, hidden, in the archive folder.
extern const char* const nomeDiario;
// After a write of a save of several files failed: puts back every file the
// save had replaced already (os::ModificaCongiunta::annulla). When even that
// fails, the user is told that the next start will, and where the journal is,
// and every save is refused until then (bloccaSeDiarioInAttesa).
void annullaSalvataggio(classTotale* totale, os::ModificaCongiunta& insieme);
// After a save that failed: when its journal could not be put back and
// waits on disk for the next start (the files are a mix of before and
// after), every save is refused until the program starts again, with that
// reason, as after a restore or a move whose undo could not finish.
void bloccaSeDiarioInAttesa(classTotale* totale);
// After every write of a save of several files succeeded: ends its journal
// before the outcome is told, since the save stands only once the journal
// is closed. Queues the confirmation (with, where the journal's folder could
// not be removed, where it was left), or, when the journal could not be
// closed, the error naming it after putting back what can be
// (annullaSalvataggio). True when the save stands. With `chiaveOk` "" the
// caller tells the success itself: only the journal's folder left is told.
bool concludiSalvataggio(classTotale* totale, os::ModificaCongiunta& insieme, const std::string& chiaveOk,
                         const std::string& chiaveErrore);
// At start-up, before any list reads the archive: a save a dead process
// left half done is undone, and the names of what it put back wait in the
// note notaSalvataggiNonTenuti (classTotale::avvisi, written before the
// put-back stands) for the job list, which tells the user once which
// records were not kept. One that cannot be undone whole (a full
// disk) stays where it is for the next start, which finishes it, and the
// user is told which files it names, what to do and where the journal is;
// false then: the caller refuses every save meanwhile.
// The temporary files a write killed half-way left go too, from the data
// folder, the managed folders and the archive folder (the journal takes
// them from beside the files it names, the job list from the year folders).
bool sistemaSalvataggioInterrotto(classTotale* totale);
// The key of that note: its lines are the journal's names.
extern const char* const notaSalvataggiNonTenuti;
// The one message about a journal found stale (a file it names changed
// since, by something else than the operation it records, or a managed
// folder it names used by another data folder since): the text of
// `chiave` (an operation's "..._SUPERATO" key; for those folders its key
// "..._ALTRA_CARTELLA_DATI"), the files found changed or named in those
// folders, those folders with who used them, and where the journal went, or
// that it stayed at `diario`.
std::string testoDiarioSuperato(classTotale* totale, const std::string& chiave, const std::string& diario,
                                const os::ModificaCongiunta::Ripristino& esito);
// The error of a save put back because attachments could not be filed,
// followed by their paths: they wait for the next save.
extern const char* const chiaveAllegatiNonArchiviati;
std::string traduci(classTotale* totale, const std::string& chiave);
// Translates the title and queues the message.
void accodaMessaggio(classTotale* totale, const std::string& testo, const std::string& chiaveTitolo,
                     int tipo);
// True after a restore or a move of the dati folder, until the restart:
// every write is refused, and the XML service has told the user why (once
// per action). A save that fails then queues no error of its own, which
// would suggest a disk fault.
bool salvataggiBloccati(const classTotale* totale);
// A save asked for while saves are blocked is refused before it begins: the
// notice of the block is queued (once per action) and nothing of the record
// changes, its unsaved flag included (an unchanged record stays saved, and
// closing the program asks nothing about it). True when it was refused.
bool salvataggioRifiutatoDalBlocco(classTotale* totale);
// Queues the error of a save or a deletion that failed, followed by the
// files that were not written, each with the reason its write met in the
// user's words (gestoreXML::erroreScrittura); nothing while saves are
// blocked, when the notice of the block alone says why.
void segnalaNonScritti(classTotale* totale, const std::string& chiaveErrore,
                       const std::vector<std::string>& nonScritti);
// Queues the outcome of a save: the confirmation when nothing failed, else
// the error followed by the files that were not written (segnalaNonScritti).
// True when nothing failed.
bool esitoSalvataggio(classTotale* totale, const std::vector<std::string>& nonScritti,
                      const std::string& chiaveOk, const std::string& chiaveErrore);
// Queues one warning for a record whose file held names that cannot become
// part of a path.
void segnalaNomiRifiutati(classTotale* totale, const std::string& file,
                          const std::string& record, const std::vector<std::string>& rifiutati);
// Queues the error for an identifier too large to be followed by another.
void segnalaIdTroppoGrande(classTotale* totale, const ProssimoNumero& numeri);
// Queues the warning for a record of `file` read without an identifier that
// took the new one `id`.
void segnalaIdAssegnato(classTotale* totale, const std::string& file, const std::string& record,
                        const std::string& id);
// Sets `valore` to the date written in the child `nome` of `elemento`
// (leggiDataDaFile: a text that is no calendar day is no date, and told); a
// missing child leaves it as it was.
void leggiData(const XMLNode& elemento, const std::string& nome, std::time_t& valore);

}  // namespace listaRecord

template <class Record>
class ListaRecord {
public:
    // Record must offer getId(). The vectors belong to the list and must
    // outlive this object (declare it after them).
    ListaRecord(classTotale* totale, DescrizioneLista descrizione, std::vector<Record*>& vivi,
                std::vector<Record*>& eliminati)
        : totale_(totale), descrizione_(std::move(descrizione)), vivi_(vivi),
          eliminati_(eliminati) {}
    ListaRecord(const ListaRecord&) = delete;
    ListaRecord& operator=(const ListaRecord&) = delete;

    const DescrizioneLista& descrizione() const { return descrizione_; }

    // Empties both vectors (the records stay with whoever holds them) and
    // reads both files. For each record element, crea(nodo, nomeFile,
    // eliminato) gives the new record, or null to leave it out.
    template <class Crea>
    void carica(Crea crea) {
        vivi_.clear();
        eliminati_.clear();
        ultimoId_.clear();
        nonSalvati_.clear();
        const XMLNode radice = listaRecord::caricaArchivio(totale_, descrizione_.fileVivi,
                                                           descrizione_.radiceVivi);
        if (!descrizione_.attributoUltimoId.empty() &&
            radice.isAttributeSet(descrizione_.attributoUltimoId))
            ultimoId_ = radice.getAttribute(descrizione_.attributoUltimoId);
        leggi(radice, descrizione_.fileVivi, false, vivi_, crea);
        if (descrizione_.fileEliminati.empty()) return;
        leggi(listaRecord::caricaArchivio(totale_, descrizione_.fileEliminati,
                                          descrizione_.radiceEliminati),
              descrizione_.fileEliminati, true, eliminati_, crea);
    }

    // Attributes (name, value) that a list writes on the roots of both its
    // files, e.g. the version of their layout.
    using AttributiRadici = std::vector<std::pair<std::string, std::string>>;

    // Writes both files whole, or neither: scrivi(record, nodo) fills each
    // record's element; once both files are written, archivia(record) files
    // the attachments of each record and answers those it could not file
    // (full paths). When a file cannot be written, or an attachment filed,
    // everything the save changed is put back as it was. Queues the
    // confirmation, or the error naming what was not written or filed, and
    // answers whether all was. `attributi` go on both roots, first.
    template <class Scrivi, class Archivia>
    bool salva(Scrivi scrivi, Archivia archivia, const AttributiRadici& attributi = {}) {
        // A record moved to the deleted ones leaves one file and joins the
        // other: a failure, or a process that dies, between them must lose
        // it from neither.
        os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale_));
        std::vector<std::string> nonScritti;
        XMLNode radice = nuovaRadice(descrizione_.radiceVivi, attributi);
        if (!descrizione_.attributoUltimoId.empty()) {
            const std::string massimo = numeri().massimo();
            if (!massimo.empty()) radice.addAttribute(descrizione_.attributoUltimoId, massimo);
        }
        scriviFile(radice, descrizione_.fileVivi, vivi_, scrivi, nonScritti);
        if (nonScritti.empty() && !descrizione_.fileEliminati.empty())
            scriviFile(nuovaRadice(descrizione_.radiceEliminati, attributi),
                       descrizione_.fileEliminati, eliminati_, scrivi, nonScritti);
        if (!nonScritti.empty()) {
            listaRecord::annullaSalvataggio(totale_, insieme);
            return listaRecord::esitoSalvataggio(totale_, nonScritti, descrizione_.chiaveSalvata,
                                                 descrizione_.chiaveErrore);
        }
        std::vector<std::string> nonArchiviati;
        for (const std::vector<Record*>* records : {&vivi_, &eliminati_})
            for (Record* r : *records) {
                const std::vector<std::string> rimasti = archivia(*r);
                nonArchiviati.insert(nonArchiviati.end(), rimasti.begin(), rimasti.end());
            }
        if (!nonArchiviati.empty()) {
            listaRecord::annullaSalvataggio(totale_, insieme);
            return listaRecord::esitoSalvataggio(totale_, nonArchiviati, descrizione_.chiaveSalvata,
                                                 listaRecord::chiaveAllegatiNonArchiviati);
        }
        const bool salvato = listaRecord::concludiSalvataggio(totale_, insieme, descrizione_.chiaveSalvata,
                                                              descrizione_.chiaveErrore);
        if (salvato) nonSalvati_.clear();
        return salvato;
    }
    template <class Scrivi>
    bool salva(Scrivi scrivi) {
        return salva(scrivi, [](Record&) { return std::vector<std::string>(); });
    }

    // Every number source of the list: live and deleted identifiers, the
    // kept largest number, the largest this list gave in this run, and
    // `altri` (found at `origineAltri`).
    ProssimoNumero numeri(const std::vector<std::string>& altri = {},
                          const std::string& origineAltri = "") const {
        ProssimoNumero n;
        for (const Record* r : vivi_) n.considera(r->getId(), descrizione_.fileVivi);
        for (const Record* r : eliminati_) n.considera(r->getId(), descrizione_.fileEliminati);
        if (!ultimoId_.empty()) n.considera(ultimoId_, descrizione_.fileVivi);
        if (!datoInSessione_.empty()) n.considera(datoInSessione_, descrizione_.fileVivi);
        for (const std::string& testo : altri) n.considera(testo, origineAltri);
        return n;
    }
    // 1 + the largest number of any source, "0" when there is none; "" when
    // one of them is too large to be followed.
    std::string prossimoId(const std::vector<std::string>& altri = {},
                           const std::string& origineAltri = "") const {
        return numeri(altri, origineAltri).risultato();
    }
    // The identifier for a new record. False, with an error naming the
    // identifier and its file queued, when none can be given: the caller
    // then makes no record.
    bool nuovoId(std::string& id, const std::vector<std::string>& altri = {},
                 const std::string& origineAltri = "") {
        const ProssimoNumero n = numeri(altri, origineAltri);
        if (n.troppoGrande()) {
            listaRecord::segnalaIdTroppoGrande(totale_, n);
            return false;
        }
        id = n.risultato();
        // Kept even if the record is dropped before the next save.
        if (!descrizione_.attributoUltimoId.empty()) ultimoId_ = id;
        // A record still being edited holds it, though a reload of the files
        // (another record's save) no longer lists it: never given again.
        datoInSessione_ = id;
        nonSalvati_.push_back(id);
        return true;
    }

    // azione(record) for each live or deleted record that took its
    // identifier (nuovoId) since the files were last read or written: none
    // of the list's files holds it yet.
    template <class Azione>
    void perOgniNonSalvato(Azione azione) const {
        for (const std::vector<Record*>* records : {&vivi_, &eliminati_})
            for (Record* r : *records)
                if (maiSalvato(*r)) azione(*r);
    }
    // Whether the record is one of those.
    bool maiSalvato(const Record& record) const {
        return std::find(nonSalvati_.begin(), nonSalvati_.end(), record.getId()) != nonSalvati_.end();
    }

    // After a load, each record read with no identifier (a file that lost
    // it) takes a new number, as a new record would: nothing can refer to an
    // empty identifier, so nothing else follows. `imposta(record, id)` gives
    // it, and the user is told, naming the file, the record (getNome) and
    // the number. Answers whether any was numbered: the list stays unsaved
    // until a save writes the numbers.
    template <class Imposta>
    bool numeraSenzaId(Imposta imposta) {
        bool numerati = false;
        for (const bool eliminati : {false, true})
            for (Record* r : eliminati ? eliminati_ : vivi_) {
                if (!r->getId().empty()) continue;
                std::string id;
                if (!nuovoId(id)) return numerati;
                imposta(*r, id);
                listaRecord::segnalaIdAssegnato(
                    totale_, eliminati ? descrizione_.fileEliminati : descrizione_.fileVivi, r->getNome(), id);
                numerati = true;
            }
        return numerati;
    }

    // The first live record with exactly this identifier, or null.
    Record* trovaPerId(const std::string& id) const {
        const int i = posizioneDiId(id);
        return i < 0 ? nullptr : vivi_[static_cast<std::size_t>(i)];
    }
    // Positions among the live records, -1 when absent.
    int posizioneDi(const Record* r) const {
        for (std::size_t i = 0; i < vivi_.size(); ++i)
            if (vivi_[i] == r) return static_cast<int>(i);
        return -1;
    }
    int posizioneDiId(const std::string& id) const {
        for (std::size_t i = 0; i < vivi_.size(); ++i)
            if (vivi_[i]->getId() == id) return static_cast<int>(i);
        return -1;
    }
    // Null outside 0 .. number of live records - 1.
    Record* vivo(int i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= vivi_.size()) return nullptr;
        return vivi_[static_cast<std::size_t>(i)];
    }
    // Moves live record i (a valid position) to the deleted ones.
    void spostaInEliminati(int i) {
        eliminati_.push_back(vivi_[static_cast<std::size_t>(i)]);
        vivi_.erase(vivi_.begin() + i);
    }

private:
    template <class Crea>
    void leggi(const XMLNode& radice, const std::string& file, bool eliminato,
               std::vector<Record*>& destinazione, Crea& crea) {
        const std::string& elemento = descrizione_.elemento;
        const int n = radice.nChildNode(elemento);
        for (int i = 0; i < n; ++i)
            if (Record* r = crea(radice.getChildNode(elemento, i), file, eliminato))
                destinazione.push_back(r);
    }

    static XMLNode nuovaRadice(const std::string& nome, const AttributiRadici& attributi) {
        XMLNode radice = XMLNode::createXMLTopNode(nome);
        for (const auto& [attributo, valore] : attributi) radice.addAttribute(attributo, valore);
        return radice;
    }

    template <class Scrivi>
    void scriviFile(XMLNode radice, const std::string& file, const std::vector<Record*>& records,
                    Scrivi& scrivi, std::vector<std::string>& nonScritti) {
        for (const Record* r : records) scrivi(*r, radice.addChild(descrizione_.elemento));
        if (!listaRecord::salvaArchivio(totale_, file, radice)) nonScritti.push_back(file);
    }

    classTotale* totale_;
    DescrizioneLista descrizione_;
    std::vector<Record*>& vivi_;
    std::vector<Record*>& eliminati_;
    std::string ultimoId_;  // the attribute as read
    // The last identifier nuovoId gave, kept across reloads until the
    // program ends.
    std::string datoInSessione_;
    // The identifiers nuovoId gave since the files were last read or
    // written.
    std::vector<std::string> nonSalvati_;
};
