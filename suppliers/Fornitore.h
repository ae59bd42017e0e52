#pragma once
// One supplier of the supplier register: name, identifier, description, the
// dates of the business relationship, whether it is active, its
// qualifications, the specifications agreed and the scanned documents of the
// relationship. Its element `fornitore` lives in ListaFornitori.xml, or in
// ListaFornitoriEliminati.xml once deleted; ListaFornitori reads and writes
// it and hands out each supplier it reads to the caller, who owns it.
//
// Every supplier keeps its documents in one shared folder,
// <ZuvidiVA>/Fornitori/NuovoFornitore/, and uploads wait in its tmp/
// subfolder until their supplier is saved. Since the waiting room is shared,
// a supplier only ever moves or sets aside the files it names itself.

#include "files/CartelleRecord.h"
#include "welding/Qualifica.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

class ListaFornitori;
class NC;
class XMLNode;
class classTotale;

class Fornitore {
public:
    // Defaults, then the shared document folders (created when missing).
    explicit Fornitore(ListaFornitori* lista);
    Fornitore(const Fornitore&) = delete;
    Fornitore& operator=(const Fornitore&) = delete;

    void impostaDefault();
    void impostaCartelle();

    // Setting the Id leaves the folders alone: they do not depend on it.
    void setId(const std::string& valore) { Id = valore; }
    void setNome(const std::string& valore) { nome = valore; }
    void setDescrizione(const std::string& valore) { descrizione = valore; }
    void setAttivo(bool valore) { attivo = valore; }
    void setDataAperturaRapporto(std::time_t valore) { dataAperturaRapporto = valore; }
    void setDataChiusuraRapporto(std::time_t valore) { dataChiusuraRapporto = valore; }
    std::string getId() const { return Id; }
    std::string getNome() const { return nome; }
    std::string getDescrizione() const { return descrizione; }
    bool getAttivo() const { return attivo; }
    std::time_t getDataAperturaRapporto() const { return dataAperturaRapporto; }
    std::time_t getDataChiusuraRapporto() const { return dataChiusuraRapporto; }

    // True when a file of exactly that name lies in the shared folders: a
    // name another supplier's document holds is taken too.
    bool esisteDocumento(const std::string& nomeFile) const;
    // The delivery notes of the supplier: none are kept.
    std::vector<std::string> getDdt() const { return {}; }
    // The non-conformities raised against the supplier, in the order of
    // their relations, each read from its register and owned by the caller;
    // those the register no longer holds are left out. The non-conformity
    // register lies above this folder: defined in quality/ncFornitore.cpp.
    std::vector<std::unique_ptr<NC>> getNC() const;

    // Brings the element to the supplier's state: value elements rewritten
    // in place (appended when missing), the repeated kinds written anew
    // after everything else; children of other names stay.
    void salvaXML(XMLNode fornitore) const;
    // Reads the supplier from its element. Waiting uploads are not touched.
    // A document name that cannot stand as a plain file name is not taken;
    // it is appended to `rifiutati` when given.
    void caricaXML(const XMLNode& fornitore, std::vector<std::string>* rifiutati = nullptr);

    // Lists the file just staged as `nome` in the waiting room, and notes it
    // as this program's own (annotaInAttesa): the waiting room is shared,
    // and the start takes from it only what this program put there.
    void documentoCaricato(const std::string& nome);
    // Takes document `posizione` off the list (nothing out of range). A file
    // uploaded since the supplier was read or saved, still waiting and named
    // by no other entry, is set aside at once; the file of a saved document
    // stays until the supplier is saved without it, so the stored supplier
    // never names a file that is gone.
    void ritiraDocumento(int posizione);

    // Writes the supplier through its list; once the file is written, moves
    // the waiting uploads this supplier names into the document folder and
    // sets aside there the saved documents it no longer names. Queues the
    // confirmation and marks the supplier saved, or queues an error and
    // leaves it unsaved (its files untouched). True when it was written.
    bool salva();
    // Sets aside the uploads added since the supplier was read or last
    // saved (the editor discards its changes).
    void scartaDocumentiAggiunti();

    std::string nome;
    std::string Id;
    std::string descrizione;
    std::time_t dataAperturaRapporto = -1;
    std::time_t dataChiusuraRapporto = -1;
    bool attivo = true;
    std::vector<Qualifica> wpsForniti;
    std::vector<std::string> specifiche;
    std::vector<std::string> documentiScansionati;
    // The record's folders at the ZuvidiVA folder's current place, read
    // afresh at each use; both end with '/', "" without a ZuvidiVA folder.
    std::string cartella() const { return cartelle.cartella(); }
    std::string cartellaTmp() const { return cartelle.cartellaTmp(); }
    CartelleRecord cartelle;
    bool salvato = true;
    ListaFornitori* lista = nullptr;

private:
    classTotale* totale() const;

    // The documents as they stand in the file (at reading, or at the last save).
    std::vector<std::string> documentiSalvati;
};

// The shared document folder of the suppliers and its waiting room, created
// when missing; they follow the ZuvidiVA folder wherever it is moved.
CartelleRecord cartelleFornitori(classTotale* totale);
// The ledger of the uploads this data folder staged in that waiting room.
std::string registroFornitoriInAttesa(classTotale* totale);
