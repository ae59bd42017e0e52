#pragma once
// The list window every register of the program shares: a toolbar band
// along the top, the records of one list by name in a tree on the left
// (29 % of the width) and the editor of the chosen record on the right
// (70 %, from 30 %), both below a 50-pixel band. The warehouse lists, the
// WPS and WPQR catalogues and the registers of suppliers, instruments, NCs
// and actions are each one derived class.
//
// Using it. A derived window:
//  1. passes its parent to the constructor (which makes the list panel);
//  2. creates its editor as a child of this window and hands it over with
//     impostaEditor();
//  3. builds the toolbar with creaToolbar() and aggiungiPulsante() /
//     aggiungiSeparatori() in its own order (the standard commands take
//     their image and handler from the Comando; further buttons, e.g. a
//     print command, give their own, and may ask to be enabled only with a
//     current record);
//  4. implements the hooks below on its own list, record and editor.
// The page then places the window and calls aggiorna().
//
// The registers whose editor holds one record read on demand, saved and
// deleted record by record (suppliers, instruments, NCs, actions), derive
// from ListaRegistroGUI (gui/comune/ListaRegistroGUI.h), which replaces the
// commands below with their record-by-record forms.
//
// What the window does, the same for every list:
//  - Rows: the root row (value -1, the label given as it stands) and one row
//    per live record, in list order, valued by its index. ricreaLista()
//    rebuilds the panel and the tree only (the editor calls it after a
//    rename); aggiorna() also places and refreshes the editor and hides it,
//    keeping the current record.
//  - The current record is the editor's (the hooks set and read it); Delete,
//    Duplicate and the buttons added "con corrente" are enabled only with
//    one, after every command that changes it.
//  - Choosing a row shows its record (the root row clears it and hides the
//    editor); Home clears it. Save asks the list (salvaLista) and, only when
//    it succeeded, marks the list saved and refreshes; a refused or failed
//    save leaves the list unsaved, the editor as it was, and shows the
//    messages the list queued. Add and Duplicate append a record, mark the
//    list unsaved and show the new record; Delete asks "<question> '<name>'?
//    <irreversible>" (Yes/No, the question icon) and on Yes moves the record
//    to the deleted ones and marks the list unsaved. Every command ends by
//    showing the queued messages; Delete and Duplicate without a current
//    record do nothing at all.
//  - A text box of the editor still being typed in commits before any
//    command runs (the toolkit layer does that for toolbar commands) and
//    before a row is chosen (the window takes the focus first), so a name
//    being typed reaches the record before it is saved or left.

#include "platform/ui/Albero.h"
#include "platform/ui/Finestra.h"
#include "platform/ui/Geometria.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {
class BarraStrumenti;
}  // namespace ui

// The question asked before a record is deleted: the question, " '", the
// record's name, "'?\n ", and the warning that it cannot be undone.
std::string domandaEliminazione(const std::string& domanda, const std::string& nome,
                                const std::string& irreversibile);

// Where the list panel and the editor lie in a window of client size
// larghezza × altezza (products truncated toward zero).
struct GeometriaListaGUI {
    ui::Rettangolo pannello;  // (0, 50, 0.29 W, H - 50)
    ui::Rettangolo editor;    // ((1 - 0.7) W, 50, 0.7 W, H - 50)
};
GeometriaListaGUI geometriaListaGUI(int larghezza, int altezza);

// The rows of the tree: the root first (value -1), then one per name valued
// by its index. A row lies under the row at position `genitore` of the same
// list (-1: at the top); a window that groups its records (by year, say)
// gives its own rows, the group rows valued below -1.
struct RigaAlbero {
    std::string testo;
    int valore = -1;
    int genitore = 0;
};
std::vector<RigaAlbero> righeAlbero(const std::string& radice, const std::vector<std::string>& nomi);

class ListaRecordGUI : public ui::Finestra {
public:
    // The standard commands: their button ids, and the images of the shared
    // toolbar strip they show (Home 0, Save 1, Add 2, Delete 4, Duplicate 5).
    enum Comando { HOME = 0, SALVA = 1, AGGIUNGI = 2, ELIMINA = 3, DUPLICA = 4 };
    static int immagineDi(Comando comando);

    // Fills and places nothing: the page places the window and refreshes it.
    explicit ListaRecordGUI(ui::Finestra* genitore);
    ~ListaRecordGUI() override;

    // Rebuilds the tree, places and refreshes the editor and hides it; the
    // current record and the toolbar's states stay.
    void aggiorna();
    // Rebuilds the list panel and the tree only (no row selected).
    void ricreaLista();
    // Enables Delete, Duplicate and the buttons that need a record when the
    // editor has one.
    virtual void aggiornaPulsanti();
    // Makes live record `indice` current and shows it (out of range: the
    // editor shows no record), or with -1 clears it and hides the editor.
    virtual void seleziona(int indice);

    void onSelezione();
    virtual void onHome();
    virtual void onSalva();
    virtual void onAggiungi();
    virtual void onElimina();
    void onDuplica();

    // The widgets: the toolkit owns them; the panel and the tree are
    // replaced by every ricreaLista, and a tree node number is valid only
    // until then.
    ui::Albero* albero = nullptr;
    std::vector<int> elementi;  // the node of live record i (rows valued 0 and up, in order)
    int radice = 0;             // the root's node
    ui::Finestra* pannelloLista = nullptr;
    ui::Finestra* editor = nullptr;
    ui::BarraStrumenti* toolbar = nullptr;

protected:
    // ---- construction steps of the derived window ----
    void impostaEditor(ui::Finestra* editorCreato);
    // The toolbar, with the main window's toolbar strip and font; empty.
    ui::BarraStrumenti* creaToolbar();
    // A standard command, its text also its tooltip.
    void aggiungiPulsante(Comando comando, const std::string& testo);
    // A standard command with a tooltip of its own.
    void aggiungiPulsante(Comando comando, const std::string& testo, const std::string& suggerimento);
    // A command of the derived window; `conCorrente`: enabled only while
    // there is a current record.
    void aggiungiPulsante(int id, int immagine, const std::string& testo,
                          std::function<void()> gestore, bool conCorrente);
    void aggiungiPulsante(int id, int immagine, const std::string& testo, const std::string& suggerimento,
                          std::function<void()> gestore, bool conCorrente);
    void aggiungiSeparatori(int numero);
    // The root row's label, as shown.
    void impostaRadice(const std::string& etichetta) { etichettaRadice_ = etichetta; }
    // The translated question of the delete box ("CANC_Gas"), which the
    // record's name and the warning follow.
    void impostaDomanda(const std::string& domanda) { domanda_ = domanda; }
    const std::string& domanda() const { return domanda_; }
    // The look of the tree's branches, for the trees made from now on.
    void impostaStileAlbero(const ui::StileAlbero& stile) {
        stileAlbero_ = stile;
        conStile_ = true;
    }

    // Shows and empties the queue of messages.
    static void mostraMessaggi();

    // ---- the list, the record and the editor ----
    virtual int numeroRecord() const = 0;
    virtual std::string nomeRecord(int indice) const = 0;
    // The tree's rows: by default the root row and one row per live record
    // (righeAlbero). Every row with rows under it shows its first one.
    virtual std::vector<RigaAlbero> righeLista() const;
    virtual bool haCorrente() const = 0;
    virtual std::string nomeCorrente() const = 0;
    // Sets the editor's current record to live record `indice`, none for
    // -1 or out of range; refreshes nothing.
    virtual void impostaCorrente(int indice) = 0;
    // The editor rebuilds itself for its current record (none: empty).
    virtual void aggiornaEditor() = 0;
    // Writes the list; true on success. The list queues its own messages
    // (a refusal queues its reason).
    virtual bool salvaLista() = 0;
    // Appends a new record to the live ones; false (its reason queued) when
    // none could be made.
    virtual bool creaRecord() = 0;
    // Appends a copy of the current record; false when none was made.
    virtual bool duplicaCorrente() = 0;
    // Moves the current record to the deleted ones.
    virtual void eliminaCorrente() = 0;
    // The list's saved flag, which the closing check reads.
    virtual void segnaSalvata(bool salvata) = 0;

private:
    void riempiLista();
    void dimensionaToolbar();
    void dimensionaAlbero();
    // Places the panel, the tree, the editor and the toolbar for the
    // client area the window has now, without rebuilding anything.
    void dimensiona();
    // Shows the last live record, after Add and Duplicate.
    void mostraUltimo();

    std::string etichettaRadice_;
    std::string domanda_;
    ui::StileAlbero stileAlbero_;
    bool conStile_ = false;
    std::vector<int> pulsantiConCorrente_;
};
