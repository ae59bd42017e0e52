#pragma once
// The filler-material list window of the warehouse page: the filler
// materials by name beside their editor (see gui/comune/ListaRecordGUI.h).

#include "gui/comune/ListaRecordGUI.h"

#include <string>

class MatAppGUI;
class ListaMatApp;
class MagazzinoGUI;

class ListaMatAppGUI : public ListaRecordGUI {
public:
    // The list panel, the editor (no record), the toolbar: Home, Save, five
    // separators, Add, Delete, Duplicate.
    explicit ListaMatAppGUI(MagazzinoGUI* pagina);

    MagazzinoGUI* pagina = nullptr;
    ListaMatApp* lista = nullptr;  // the core object's; the editor clears its saved flag
    MatAppGUI* editorMatApp = nullptr;

protected:
    int numeroRecord() const override;
    std::string nomeRecord(int indice) const override;
    bool haCorrente() const override;
    std::string nomeCorrente() const override;
    void impostaCorrente(int indice) override;
    void aggiornaEditor() override;
    bool salvaLista() override;
    bool creaRecord() override;
    bool duplicaCorrente() override;
    void eliminaCorrente() override;
    void segnaSalvata(bool salvata) override;
};
