#pragma once
// The gas list window of the warehouse page: the gases by name beside the gas
// editor (see gui/comune/ListaRecordGUI.h). Its root row reads "Lista gas"
// whatever the translations hold.

#include "gui/comune/ListaRecordGUI.h"

#include <string>

class GasGUI;
class ListaGas;
class MagazzinoGUI;

class ListaGasGUI : public ListaRecordGUI {
public:
    // The list panel, the editor (no record), the toolbar: Home, Save, five
    // separators, Add, Delete, Duplicate.
    explicit ListaGasGUI(MagazzinoGUI* pagina);

    MagazzinoGUI* pagina = nullptr;
    ListaGas* lista = nullptr;  // the core object's; the editor clears its saved flag
    GasGUI* editorGas = nullptr;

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
