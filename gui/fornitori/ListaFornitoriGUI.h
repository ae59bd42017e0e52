#pragma once
// The supplier register page (tab "Qualifiche fornitori" of the quality
// registers): the live suppliers by name in a tree beside the supplier card,
// under a toolbar of four commands (Home, Save, Add, Delete). The register
// window frame and its commands are ListaRegistroGUI's; the tab rebuilds
// this window at every visit.
//
// After a supplier is saved, or deleted, other windows that show supplier
// names are rebuilt through the two hooks below; the settings window shows
// no supplier data and is left alone.

#include "gui/comune/ListaRegistroGUI.h"

#include <functional>
#include <string>

class FornitoreGUI;
class ListaFornitori;
class RegistrazioneSistemaGUI;

class ListaFornitoriGUI : public ListaRegistroGUI {
public:
    // The list panel, the card (no supplier), the toolbar; fills nothing.
    explicit ListaFornitoriGUI(RegistrazioneSistemaGUI* registri);

    RegistrazioneSistemaGUI* registri = nullptr;
    ListaFornitori* lista = nullptr;  // the core object's
    FornitoreGUI* editorFornitore = nullptr;

    // Run after a supplier was saved here (by Save or by the card's
    // question) or deleted, to rebuild the job window, whose pages offer
    // the live suppliers; empty, nothing happens.
    std::function<void()> dopoSalvataggioFornitore;
    // Run after a supplier was saved or deleted here, to rebuild the
    // non-conformity editor, whose causes name suppliers.
    std::function<void()> aggiornaEditorNC;

protected:
    int numeroRecord() const override;
    std::string nomeRecord(int indice) const override;
    std::string idRecord(int indice) const override;
    bool scrittoInArchivio(const std::string& id) const override;
    void apriRecord(int indice) override;
    bool nuovoRecord() override;
    bool eliminaRecord(const std::string& id) override;
    void dopoSalvataggio() override;
    void dopoEliminazione() override;
};
