#pragma once
// The base-material list window of the warehouse page: the base materials by
// name beside their editor (see gui/comune/ListaRecordGUI.h).

#include "gui/comune/ListaRecordGUI.h"

#include <string>

class MatBaseGUI;
class ListaMatBase;
class MagazzinoGUI;

class ListaMatBaseGUI : public ListaRecordGUI {
public:
    // The list panel, the editor (no record), the toolbar: Home, Save, five
    // separators, Add, Delete, Duplicate.
    explicit ListaMatBaseGUI(MagazzinoGUI* pagina);

    MagazzinoGUI* pagina = nullptr;
    ListaMatBase* lista = nullptr;  // the core object's; the editor clears its saved flag
    MatBaseGUI* editorMatBase = nullptr;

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
