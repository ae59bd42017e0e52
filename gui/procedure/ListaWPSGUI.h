#pragma once
// The WPS list window: the WPS catalogue of the page "WPS_WPQR"
// (WpsWpqrGUI), built on the shared list window (gui/comune/ListaRecordGUI.h):
// the WPS names in a tree under the root "Lista WPS", the WPS editor
// (WPSGUI) beside it, and the toolbar Home, Save, Add, Delete, Duplicate and,
// apart, Print. The WPS the editor shows is the current WPS; only this
// window chooses it.
//
// Print writes the WPS document into the WPS's folder and opens it only
// when it was written now; otherwise it says so and opens nothing.
//
// The list is read from its files only at start-up: the recount of the NDT
// counters reads them back into the same records, so the editor's WPS and
// its unsaved edits stay valid.

#include "gui/comune/ListaRecordGUI.h"

#include <functional>
#include <string>

class ListaWPS;
class WPS;
class WPSGUI;

class ListaWPSGUI : public ListaRecordGUI {
public:
    // The print button, beside the standard commands.
    enum { STAMPA = 5 };

    // A child of the page; does not fill the tree (the page's first refresh
    // does).
    explicit ListaWPSGUI(ui::Finestra* padre);

    // What every edit of the editor does to the list.
    void segnaNonSalvata();
    WPS* wpsCorrente() const;

    void onStampa();

    // Hands a document (a report, a drawing) to the desktop; tests put a
    // recorder here. Empty: the desktop's program, which tells the user
    // where the document is when none opens it (a report printed now, as the
    // report pages tell it: apriReportGenerale).
    std::function<void(const std::string&)> apriFile;
    // An attached document to the desktop, through apriFile.
    void apriAllegato(const std::string& percorso);

    ui::Finestra* padre = nullptr;
    ListaWPS* listaWPS = nullptr;
    WPSGUI* editorWps = nullptr;

protected:
    int numeroRecord() const override;
    std::string nomeRecord(int indice) const override;
    bool haCorrente() const override;
    std::string nomeCorrente() const override;
    void impostaCorrente(int indice) override;
    void aggiornaEditor() override;
    // A WPS without passes refuses the save: its reason is queued here.
    bool salvaLista() override;
    bool creaRecord() override;
    bool duplicaCorrente() override;
    void eliminaCorrente() override;
    void segnaSalvata(bool salvata) override;
};
