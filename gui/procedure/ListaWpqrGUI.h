#pragma once
// The WPQR list window: the WPQR catalogue of the page "WPS_WPQR"
// (WpsWpqrGUI), built on the shared list window (gui/comune/ListaRecordGUI.h):
// the WPQR names in a tree under the root "Lista WPQR", the WPQR editor
// (WPQRGUI) beside it, and the toolbar Home, Save, Add, Delete, Duplicate and,
// apart, Print. The WPQR the editor shows is the current WPQR; only this
// window chooses it.
//
// Print writes the range of qualification of the current WPQR, with its
// unsaved edits, into the WPQR's folder and opens it only when it was
// written now; otherwise it says so and opens nothing. It stays enabled and
// does nothing without a current WPQR.

#include "gui/comune/ListaRecordGUI.h"

#include <functional>
#include <string>

class ListaWpqr;
class WPQR;
class WPQRGUI;

class ListaWpqrGUI : public ListaRecordGUI {
public:
    // The print button, beside the standard commands.
    enum { STAMPA = 5 };

    // A child of the page; does not fill the tree (the page's first refresh
    // does).
    explicit ListaWpqrGUI(ui::Finestra* pagina);

    // What every edit of the editor does to the list.
    void segnaNonSalvata();
    WPQR* wpqrCorrente() const;

    void onStampa();

    // Hands a document (a report, a certificate, a drawing) to the desktop; tests put a
    // recorder here. Empty: the desktop's program, which tells the user
    // where the document is when none opens it (a report printed now, as the
    // report pages tell it: apriReportGenerale).
    std::function<void(const std::string&)> apriFile;
    // An attached document to the desktop, through apriFile.
    void apriAllegato(const std::string& percorso);

    ui::Finestra* pagina = nullptr;
    ListaWpqr* lista = nullptr;
    WPQRGUI* editorWpqr = nullptr;

protected:
    int numeroRecord() const override;
    std::string nomeRecord(int indice) const override;
    bool haCorrente() const override;
    std::string nomeCorrente() const override;
    void impostaCorrente(int indice) override;
    void aggiornaEditor() override;
    // A WPQR without passes refuses the save: its reason is queued here.
    bool salvaLista() override;
    bool creaRecord() override;
    bool duplicaCorrente() override;
    void eliminaCorrente() override;
    void segnaSalvata(bool salvata) override;
};
