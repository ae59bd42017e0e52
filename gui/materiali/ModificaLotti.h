#pragma once
// The batches of a filler or base material as their editor changes them:
// the batch row ("+" adds a new batch or updates the one loaded with
// Delete), the keys of the batch grid, and the certificate window of one
// batch (choose a file, attach it, open or remove a certificate). Both
// material editors hold one; this class decides, the windows only show.
//
// A batch is in one of two forms: a batch of the record loaded for editing
// (`lottoInModifica`), or a new batch put together first (`lottoNuovo`,
// owned here) that joins the record, first in its list, only once it has a
// DDT, a code and at least one certificate. Batches never leave a record: a
// finished one is marked used up.
//
// Certificates are files. An attached file is copied into the record's
// staging folder (without execute permission) and its name joins the batch;
// the list's save moves it into the item folder. A certificate removed from
// a batch leaves the batch at once; its file, when it lies in the item
// folder, is set aside by the next save of the record (the saved record
// names it until then), and one in the staging folder, never saved, goes at
// once, leaving nothing there. Certificates
// open only as regular files of the record's own folders.
//
// Messages are queued on the core object's queue, titled "ERRORE"; the
// window shows them.

#include "files/CartelleRecord.h"

#include <memory>
#include <string>
#include <vector>

class classTotale;
class gestoreLingua;
class Lotto;

// What the batch editor needs of a material (a MatApp or a MatBase).
struct MaterialeConLotti {
    const void* record = nullptr;                          // identity, null for none
    std::vector<Lotto*>* lotti = nullptr;                  // the record's batches
    const CartelleRecord* cartelle = nullptr;              // the record's folders
    std::vector<std::string>* certificatiTolti = nullptr;  // set aside at the next save

    // The item and staging folders, ending with '/', where the ZuvidiVA
    // folder is now; "" for none.
    std::string cartella() const { return cartelle ? cartelle->cartella() : std::string(); }
    std::string cartellaTmp() const { return cartelle ? cartelle->cartellaTmp() : std::string(); }
};

template <class Materiale>
MaterialeConLotti materialeConLotti(Materiale* m) {
    if (m == nullptr) return {};
    return {m, &m->lotti, &m->cartelle, &m->certificatiTolti};
}

class ModificaLotti {
public:
    explicit ModificaLotti(classTotale* totale);
    ~ModificaLotti();
    ModificaLotti(const ModificaLotti&) = delete;
    ModificaLotti& operator=(const ModificaLotti&) = delete;

    // The record the editor shows. Another record than the last (none
    // included) drops the batch in edit, the pending batch and the chosen
    // file: they belong to the record they were begun on. True when the
    // record changed.
    bool mostra(const MaterialeConLotti& materiale);
    const MaterialeConLotti& materiale() const { return materiale_; }

    Lotto* lottoInModifica() const { return inModifica_; }
    Lotto* lottoNuovo() const { return nuovo_.get(); }
    // The batch of the certificate window: in edit, else pending; null with
    // neither (every certificate operation then does nothing).
    Lotto* lottoCorrente() const;
    const std::string& percorsoScelto() const { return percorsoScelto_; }

    // Delete on batch row `riga`: that batch is in edit from now on; the
    // caller loads it into the batch row. Null (nothing changes) outside the
    // record's batches.
    Lotto* modificaLotto(int riga);
    // V on batch row `riga`: that batch is in edit (the row is not loaded)
    // and the paths of its certificates come back in order, to be opened;
    // each certificate found nowhere queues "CERTIFICATO_NON_ESISTE_O_DANEGGIATO".
    std::vector<std::string> apriLotto(int riga);
    // "CERT_COL": without a batch in edit a new empty batch is begun,
    // replacing one begun before (whose files stay in the staging folder).
    void iniziaCertificati();
    // "+" of the batch row: writes the row into the batch in edit, or into
    // the pending batch, which then joins the record first. Refused, with
    // "QUESTO_LOTTO_FORM_ERRATTO" queued and nothing changed, without a
    // batch, with an empty DDT or code, or with no certificate. On success
    // neither batch is held any more.
    bool confermaLotto(const std::string& ddt, const std::string& codice, bool esaurito);

    // The open-file dialog answered `percorso` ("" when cancelled) while
    // the chosen-file label showed `etichetta`: answers what the label
    // shows now. A cancelled dialog keeps the label; a name already among
    // the record's files is refused ("ESISTE_GIA_DOC_COMM_RINOMINA_RIPROVA")
    // and empties it.
    std::string scegliFile(const std::string& percorso, const std::string& etichetta);
    // "+" of the certificate window with the label's name: copies the chosen
    // file into the staging folder under that name and adds the name to the
    // batch; a missing choice or a failed copy queues "FILE_NON_COPIA_CORRET".
    // The choice is forgotten either way. False when nothing happened (no
    // batch or an empty name); true means the list is to be marked unsaved.
    bool allegaCertificato(const std::string& nome);
    // Delete on certificate row `riga`, once confirmed: the name leaves the
    // batch (see the header for its file). False outside the batch's names.
    bool eliminaCertificato(int riga);
    // V on certificate row `riga`: the path to open, from the item folder,
    // else from the staging folder; "" with "CERTIFICATO_NON_ESISTE_O_DANEGGIATO"
    // queued when it is found in neither as a regular file. "" outside the
    // batch's names.
    std::string apriCertificato(int riga);

    // The batch grid: DDT, code, number of certificates, "esaurito" for a
    // used-up batch.
    static std::vector<std::vector<std::string>> righeLotti(const std::vector<Lotto*>& lotti);
    // The question before a certificate is removed.
    static std::string domandaEliminaCertificato(const gestoreLingua& lingua);

private:
    std::string percorsoDaAprire(const std::string& nome);
    // Every name a batch of the record, or the pending batch, still lists.
    bool nominatoAncora(const std::string& nome) const;
    void errore(const std::string& chiave, const std::string& dettaglio = {});

    classTotale* totale_;
    MaterialeConLotti materiale_;
    Lotto* inModifica_ = nullptr;
    std::unique_ptr<Lotto> nuovo_;
    std::string percorsoScelto_;
};
