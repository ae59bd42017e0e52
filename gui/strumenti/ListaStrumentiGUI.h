#pragma once
// The instrument register page (tab "Taratura strumenti" of the quality
// registers): the instruments by name in a tree beside the instrument
// editor, under a toolbar of four commands (Home, Save, Add, Delete) with
// translated captions. The register window frame and its commands are
// ListaRegistroGUI's. A tab visit rebuilds nothing; saving or deleting an
// instrument rebuilds no other window.

#include "gui/comune/ListaRegistroGUI.h"

#include <string>

class ListaStrumenti;
class RegistrazioneSistemaGUI;
class StrumentoGUI;

class ListaStrumentiGUI : public ListaRegistroGUI {
public:
    // The list panel, the editor (no instrument), the toolbar; fills nothing.
    explicit ListaStrumentiGUI(RegistrazioneSistemaGUI* registri);

    RegistrazioneSistemaGUI* registri = nullptr;
    ListaStrumenti* lista = nullptr;  // the core object's
    StrumentoGUI* editorStrumento = nullptr;

protected:
    int numeroRecord() const override;
    std::string nomeRecord(int indice) const override;
    std::string idRecord(int indice) const override;
    bool scrittoInArchivio(const std::string& id) const override;
    void apriRecord(int indice) override;
    bool nuovoRecord() override;
    bool eliminaRecord(const std::string& id) override;
};
