#pragma once
// The positions of the current mark, one name a row, below the plan's tree;
// choosing a row opens that position in the position editor.

#include "platform/ui/Finestra.h"

class ListaPosizioni;
class PianoCommessaGUI;

namespace ui {
class Griglia;
}

class ListaPosizioniGUI : public ui::Finestra {
public:
    explicit ListaPosizioniGUI(PianoCommessaGUI* finestraPiano);
    ~ListaPosizioniGUI() override;

    // Pane and grid anew over the whole client area, filled.
    void aggiorna();
    void creaGriglia();
    void disponiGriglia();
    void riempiGriglia();
    void cambioSelezione();

    PianoCommessaGUI* finestraPiano;
    // The current mark's positions, not owned; null when no mark is open.
    ListaPosizioni* listaCorrente = nullptr;
    ui::Finestra* pannelloLista = nullptr;
    ui::Griglia* grigliaPosizioni = nullptr;
};
