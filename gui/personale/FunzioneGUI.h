#pragma once
// The function card of the organisation chart: the function's name and its
// category, the class of role by which welders, coordinators and joint
// inspectors are taken from the chart. Edits go into the function at once
// and leave the chart unsaved.

#include "platform/ui/Finestra.h"

class Funzione;
class NodoOrganigrammaGUI;

namespace ui {
class CasellaTesto;
class ElencoDiscesa;
class Etichetta;
class Riquadro;
}  // namespace ui

class FunzioneGUI : public ui::Finestra {
public:
    explicit FunzioneGUI(NodoOrganigrammaGUI* nodoGUI);

    // Rebuilds the card for `funzione` over its whole client area.
    void mostra();
    void creaWidget();
    void disponi();
    void riempi();

    void onNome();
    void onCategoria();

    ui::Finestra* contenitore = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::Etichetta* etichettaCategoria = nullptr;
    ui::Etichetta* intestazione = nullptr;
    ui::Riquadro* riquadro = nullptr;
    ui::CasellaTesto* testoNome = nullptr;
    ui::ElencoDiscesa* comboCategoria = nullptr;
    NodoOrganigrammaGUI* nodoGUI = nullptr;
    Funzione* funzione = nullptr;
};
