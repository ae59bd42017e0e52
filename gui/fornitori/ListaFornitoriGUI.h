#pragma once
// The supplier register page (tab "Qualifiche fornitori" of the quality
// registers): the live suppliers by name in a tree beside the supplier card,
// under a toolbar of four commands (Home, Save, Add, Delete). The register
// window frame and its commands are ListaRegistroGUI's; the tab rebuilds
// this window at every visit. The windows that offer suppliers hear of a
// save or a delete from the register (core/AvvisiRegistri.h).

#include "gui/comune/ListaRegistroGUI.h"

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

protected:
    int numeroRecord() const override;
    std::string nomeRecord(int indice) const override;
    std::string idRecord(int indice) const override;
    bool scrittoInArchivio(const std::string& id) const override;
    void apriRecord(int indice) override;
    bool nuovoRecord() override;
    bool eliminaRecord(const std::string& id) override;
};
