#pragma once
// The editor pane of a register read record by record (suppliers,
// instruments, non-conformities, actions), inside its list window
// (ListaRegistroGUI.h). It owns the one record it shows: the list window
// reads or creates the record and hands it over; the editor releases it
// when it leaves it.
//
// Leaving a record (lasciaRecord) that has unsaved changes asks first, with
// Yes, No and Cancel:
//  - Yes saves it; the list window then rebuilds its list (the other
//    windows heard of the save from the register). A save that fails keeps the record, as Cancel does
//    (its error is queued).
//  - No drops the changes, which lived only in memory, and sets aside the
//    documents the record had uploaded since it was read or last saved.
//  - Cancel keeps it.
// A record left that was never written (a new one, not saved now) leaves
// the register's list too, so no row stands for a record that is nowhere.
//
// A derived editor holds its record (a std::unique_ptr of its own type),
// takes a new one only after lasciaRecord() agreed, and implements the
// hooks below.

#include "platform/ui/Finestra.h"

#include <string>

class ListaRegistroGUI;

class EditorRegistroGUI : public ui::Finestra {
public:
    // Keys of the leave question: its title ("FORNIT_SALV_AN_SERR"), the
    // record word ("FORNIT"), and the "not saved" and "save it" words,
    // which agree with the record (feminine: "NON_SALVATA", "VUOI_SALVARLA").
    struct ChiaviDomanda {
        std::string titolo;
        std::string parola;
        std::string nonSalvato = "NON_SALVATO";
        std::string vuoiSalvare = "VUOI_SALVARE";
    };

    EditorRegistroGUI(ListaRegistroGUI* finestraLista, ChiaviDomanda chiavi);
    ~EditorRegistroGUI() override;

    // ---- the record ----
    virtual bool haRecord() const = 0;
    // The record has changes not yet written.
    virtual bool nonSalvato() const = 0;
    virtual std::string nomeRecord() const = 0;
    virtual std::string idRecord() const = 0;
    // Writes the record through its list; true when written (the record
    // queues its own messages).
    virtual bool salvaRecord() = 0;

    // Leaves the record as above; true when the editor holds none now.
    bool lasciaRecord();
    // Releases the record without asking, its unsaved uploads set aside
    // (it has just been deleted).
    void dimenticaRecord();

    // Rebuilds the whole pane for the record (empty without one).
    virtual void mostra() = 0;
    // Visibility of the pane.
    void mostra(bool visibile) { ui::Finestra::mostra(visibile); }

    ListaRegistroGUI* finestraLista() const { return finestraLista_; }

protected:
    // Sets aside what the record uploaded since it was read or saved.
    virtual void scartaModifiche() = 0;
    // Lets the record go: none is held afterwards.
    virtual void rilasciaRecord() = 0;

    std::string traduci(const std::string& chiave) const;
    // Queues an error; the title is given as it stands.
    void accodaErrore(const std::string& testo, const std::string& titolo) const;
    void mostraMessaggi() const;

private:
    ListaRegistroGUI* finestraLista_;
    ChiaviDomanda chiavi_;
};
