#pragma once
// The position editor, a pane of the mark editor: name, product form,
// thickness, outside diameter, base material and tensile strength of one
// position of the current mark.

#include "platform/ui/Finestra.h"

class Commessa;
class MarcaGUI;
class Posizione;

namespace ui {
class CasellaTesto;
class ElencoDiscesa;
class Etichetta;
class Riquadro;
}  // namespace ui

class PosizioneGUI : public ui::Finestra {
public:
    explicit PosizioneGUI(MarcaGUI* marcaGUI);
    ~PosizioneGUI() override;

    // The form pane anew over the whole client area, made, laid out and
    // filled for posizioneCorrente (empty without one).
    void mostra();
    void creaScheda();
    void disponiScheda();
    void aggiorna();

    Commessa* getCommessa() const;

    void onModificaNome();
    void onSceltaForma();
    void onModificaSpessore();
    void onModificaDiametro();
    void onSceltaMateriale();
    void onModificaResistenza();

    MarcaGUI* marcaGUI;
    ui::Finestra* pannelloScheda = nullptr;
    // The current position, not owned; null = none.
    Posizione* posizioneCorrente = nullptr;

    ui::Etichetta* titolo = nullptr;
    ui::Riquadro* riquadro = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::CasellaTesto* casellaNome = nullptr;
    ui::Etichetta* etichettaForma = nullptr;
    ui::ElencoDiscesa* elencoForma = nullptr;
    ui::Etichetta* etichettaSpessore = nullptr;
    ui::CasellaTesto* casellaSpessore = nullptr;
    ui::Etichetta* etichettaDiametro = nullptr;
    ui::CasellaTesto* casellaDiametro = nullptr;
    ui::Etichetta* etichettaMateriale = nullptr;
    ui::ElencoDiscesa* elencoMateriale = nullptr;
    ui::Etichetta* etichettaResistenza = nullptr;
    ui::CasellaTesto* casellaResistenza = nullptr;

private:
    // A number box left: true when its text was taken into `valore`.
    bool leggiNumero(ui::CasellaTesto* casella, float& valore);
};
