#pragma once
// The joint editor: the form "SCHEDA_GIUNTO_SALDATO" of one welded joint of
// the current mark, a pane of the mark editor. The job plan opens a joint in
// it (giuntoCorrente) and has the mark editor rebuild it; every change goes
// at once into the joint in memory, refreshes the form and marks the job
// unsaved. The grid offers the WPSs that fit the joint or, when none does
// and the joint has none, the WPQRs that would cover a new one.
//
// A welded joint or an archived job leaves only the angle box and the grid
// enabled; a welded joint refuses any WPS row.

#include "platform/ui/Finestra.h"

#include <string>

class Commessa;
class Giunto;
class MarcaGUI;

namespace ui {
class CasellaTesto;
class CasellaTestoMultiriga;
class ElencoDiscesa;
class Etichetta;
class Griglia;
class Riquadro;
}  // namespace ui

class GiuntoGUI : public ui::Finestra {
public:
    // A child of the mark editor with an empty panel; no joint, no widget.
    explicit GiuntoGUI(MarcaGUI* marcaGUI);
    ~GiuntoGUI() override;

    // Closes the panel with its widgets and makes a new one over the whole
    // client area; only with a joint set, then creaWidget, disponi and
    // aggiorna. The window's own visibility is ui::Widget::mostra.
    void mostra();
    void creaWidget();
    void disponi();
    // Fills the form from the joint; nothing without a joint or a job.
    void aggiorna();

    // The open job of the job window, null when none.
    Commessa* getCommessa() const;

    // The handlers of the form's widgets.
    void onNome();
    void onLuogo();
    void onTipo();
    void onAngoloBCW();
    void onPosizione1();
    void onPosizione2();
    void onTecnologia();
    void onPosizionamento();
    void onClasseEsecuzione();
    void onRichieste();
    void onWps();

    // The mark editor that owns this window (not owned).
    MarcaGUI* marcaGUI;
    // The joint shown, not owned: set and cleared by the job plan.
    Giunto* giuntoCorrente = nullptr;
    // The panel every widget of the form lives on, made anew by mostra.
    ui::Finestra* pannello = nullptr;

    // The form, made by creaWidget (null before).
    ui::Etichetta* titolo = nullptr;
    ui::Riquadro* riquadro = nullptr;
    ui::Etichetta* etichettaNome = nullptr;
    ui::CasellaTesto* nome = nullptr;
    ui::Etichetta* etichettaLuogo = nullptr;
    ui::ElencoDiscesa* luogo = nullptr;
    ui::Etichetta* etichettaTipo = nullptr;
    ui::ElencoDiscesa* tipo = nullptr;
    ui::Etichetta* etichettaAngolo = nullptr;
    ui::CasellaTesto* angolo = nullptr;
    ui::Etichetta* etichettaPosizione1 = nullptr;
    ui::ElencoDiscesa* posizione1 = nullptr;
    ui::Etichetta* etichettaPosizione2 = nullptr;
    ui::ElencoDiscesa* posizione2 = nullptr;
    ui::Etichetta* etichettaTecnologia = nullptr;
    ui::ElencoDiscesa* tecnologia = nullptr;
    ui::Etichetta* etichettaPosizionamento = nullptr;
    ui::ElencoDiscesa* posizionamento = nullptr;
    ui::Etichetta* etichettaClasse = nullptr;
    ui::ElencoDiscesa* classe = nullptr;
    ui::Etichetta* etichettaRichieste = nullptr;
    ui::CasellaTestoMultiriga* richieste = nullptr;
    ui::Etichetta* etichettaWps = nullptr;
    ui::Griglia* grigliaWps = nullptr;

private:
    // The end of every accepted change: refresh, job unsaved, messages.
    void dopoModifica();
    void segnaNonSalvata();
    void mostraMessaggi();
    std::string traduci(const std::string& chiave) const;
    ui::Etichetta* etichetta(const std::string& chiave);
};
