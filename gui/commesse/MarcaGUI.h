#pragma once
// The mark editor, the right-hand side of the job plan: three panes on top
// of one another, the mark form "SCHEDA_MARCA", the position editor and the
// joint editor. The plan decides which one shows and what is current.

#include "platform/ui/Finestra.h"

#include <array>

class Commessa;
class GiuntoGUI;
class Marca;
class PianoCommessaGUI;
class PosizioneGUI;

namespace ui {
class CasellaSpunta;
class CasellaTesto;
class CasellaTestoMultiriga;
class ElencoDiscesa;
class Etichetta;
class Riquadro;
}  // namespace ui

class MarcaGUI : public ui::Finestra {
public:
    // A child of the plan with an empty form pane, the joint editor and the
    // position editor; no mark.
    explicit MarcaGUI(PianoCommessaGUI* pianoCommessaGUI);
    ~MarcaGUI() override;

    // The three panes anew over the whole client area, the form made, laid
    // out and filled for marcaCorrente. Visibility is the plan's business
    // (ui::Widget::mostra).
    void mostra();
    void creaScheda();
    void disponiScheda();
    void aggiorna();

    // The open job, null when none.
    Commessa* getCommessa() const;

    void onModificaNome();
    void onModificaSpecifiche();
    void onModificaCondizioni();
    void onSceltaGrado();
    bool onTastoNome(int tasto);
    // A treatment box clicked: tipo 0 to 4.
    void onTrattamento(int tipo);

    PianoCommessaGUI* pianoCommessaGUI;
    ui::Finestra* pannelloScheda = nullptr;
    GiuntoGUI* giuntoGUI = nullptr;
    PosizioneGUI* posizioneGUI = nullptr;
    // The current mark, not owned; null = none.
    Marca* marcaCorrente = nullptr;

    // The form's widgets, made anew by mostra.
    ui::Etichetta* titolo = nullptr;
    ui::Riquadro* riquadro = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::CasellaTestoMultiriga* casellaNome = nullptr;
    ui::Etichetta* etichettaSpecifiche = nullptr;
    ui::CasellaTestoMultiriga* casellaSpecifiche = nullptr;
    ui::Etichetta* etichettaGrado = nullptr;
    ui::ElencoDiscesa* elencoGrado = nullptr;
    // By treatment type 0 to 4.
    std::array<ui::CasellaSpunta*, 5> caselleTrattamento{};
    ui::Etichetta* etichettaLavorazioni = nullptr;
    ui::Etichetta* etichettaCondizioni = nullptr;
    ui::CasellaTestoMultiriga* casellaCondizioni = nullptr;
};
