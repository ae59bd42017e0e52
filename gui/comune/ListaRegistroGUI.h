#pragma once
// The list window of a register read record by record: suppliers,
// instruments, non-conformities and actions. On the frame every list window
// shares (ListaRecordGUI.h: toolbar band, tree at the left, editor at the
// right), the editor (EditorRegistroGUI.h) holds one record read from the
// register's file on demand, and each command works on that record alone;
// the register writes its file at once, so only the record can be unsaved.
//
// Using it. A derived window:
//  1. creates its editor (derived from EditorRegistroGUI, child of this
//     window) and hands it over with impostaEditorRegistro();
//  2. builds the toolbar as ListaRecordGUI says (Home, Save, Add, Delete);
//  3. sets the root row's label, the delete question and the tree's style;
//  4. implements the hooks below on its register and its editor's record;
//     its rows may be grouped (righeLista, values below -1 for the groups).
//
// The commands:
//  - Choosing a row (Home and the root or a group row: none) first leaves
//    the editor's record, asking when it has unsaved changes, and only then
//    reads the chosen record, found again by its Id: a record saved by the
//    question is read as it now stands in the file, and one the user keeps
//    (Cancel) stays in the editor. The row of the record the editor already
//    holds leaves it as it is. The editor shows while it holds a record.
//  - Save writes the editor's record; done, the editor lets the record go
//    and the window is rebuilt with the editor hidden. A failed save keeps
//    the record in the editor, unsaved, and the messages say why.
//  - Add leaves the editor's record (asking), enters a new record in the
//    list and hands it to the editor, which asks again when the user kept
//    the old one; a new record the editor does not take leaves the list.
//  - Delete asks "<question> '<name>'?\n <irreversible>" (Yes/No); on Yes
//    the register deletes the record and the editor drops it without any
//    other question.
// The windows that show the register's records elsewhere hear of a save or
// a delete from the register itself (core/AvvisiRegistri.h).
// Every command ends by showing the queued messages; Save and Delete with no
// record do nothing at all.

#include "gui/comune/ListaRecordGUI.h"

#include <string>

class EditorRegistroGUI;

class ListaRegistroGUI : public ListaRecordGUI {
public:
    explicit ListaRegistroGUI(ui::Finestra* genitore);
    ~ListaRegistroGUI() override;

    void seleziona(int indice) override;
    void onHome() override;
    void onSalva() override;
    void onAggiungi() override;
    void onElimina() override;
    // The states of statoPulsantiRegistro, and the buttons added "con
    // corrente".
    void aggiornaPulsanti() override;

    // The list side again (panel and tree) and the toolbar's states; the
    // editor stays as it is.
    void aggiornaLista();
    // The editor has saved its record on its own (its leave question): the
    // list side again.
    void dopoSalvataggioNellEditor();
    // A record of that Id that was never written leaves the list, which is
    // then rebuilt; a written one stays. The Id may be empty: registers that
    // give it at the first save list their new record without one.
    void togliSeMaiScritto(const std::string& id);

    EditorRegistroGUI* editorRegistro = nullptr;

protected:
    void impostaEditorRegistro(EditorRegistroGUI* editorCreato);

    // ---- the register ----
    // The Id of live record `indice`; "" out of range.
    virtual std::string idRecord(int indice) const = 0;
    // True when the line of that Id stands for a record written in the file.
    virtual bool scrittoInArchivio(const std::string& id) const = 0;
    // Reads live record `indice` and hands it to the editor, which holds
    // none; nothing when it cannot be read.
    virtual void apriRecord(int indice) = 0;
    // Enters a new record in the list and offers it to the editor (which
    // may still hold its record and asks again). A new record the editor
    // does not take leaves the list. False when none could be made (the
    // reason queued).
    virtual bool nuovoRecord() = 0;
    // Takes the record of that Id out of the live ones; false when a file
    // could not be written (the record stays). The register tells the
    // windows that show its records (core/AvvisiRegistri.h), as its save does.
    virtual bool eliminaRecord(const std::string& id) = 0;

private:
    // The whole-list steps of ListaRecordGUI, in their record-by-record form.
    bool haCorrente() const final;
    std::string nomeCorrente() const final;
    void impostaCorrente(int indice) final;
    void aggiornaEditor() final;
    bool salvaLista() final;
    bool creaRecord() final;
    bool duplicaCorrente() final;
    void eliminaCorrente() final;
    void segnaSalvata(bool salvata) final;

    int indiceDiId(const std::string& id) const;
    // The editor rebuilt, shown while it holds a record.
    void mostraEditor();
};
