#pragma once
// "Riesame dei Requisiti": the form of the open job's requirements review,
// a tool window laid over the main window's client area. A header, then
// per category its title and per item its text, an answer list
// ("Fattibile", "Non fattibile", "Non applicabile") and a note box.
//
// The job window creates it once, hidden, and shows it rebuilt and filled;
// it hides it whenever its open job changes. Choices and notes go straight
// into the review the form was built from (a change marks the job unsaved),
// and only while that review is still the open job's. "Fatto" hides the
// window with the reminder to sign and file the printed review; the close
// box hides it without a word.

#include "platform/ui/Finestra.h"

#include <vector>

class CommessaGUI;
class CommessaRiesame;

namespace ui {
class CasellaTesto;
class ElencoDiscesa;
class Etichetta;
class Pulsante;
}  // namespace ui

class CommessaRiesameGUI : public ui::Finestra {
public:
    explicit CommessaRiesameGUI(CommessaGUI* commessaGUI);

    // The review of the job open in the job window, null when none.
    CommessaRiesame* getRiesame() const;
    // Rebuilds the form from that review for the window's size; nothing
    // when no job is open.
    void aggiorna();
    void creaWidget();
    void disponi();
    void riempi();
    // The program is ending: the close box closes for good.
    void consentiChiusura();

    void onRisposta(int categoria, int voce);
    void onFocusNota(int categoria, int voce);
    void onNota(int categoria, int voce);
    void onChiudi();
    void onRidimensiona();

    ui::Finestra* pannello = nullptr;
    std::vector<ui::Etichetta*> titoliCategorie;
    std::vector<std::vector<ui::Etichetta*>> etichetteVoci;
    std::vector<std::vector<ui::ElencoDiscesa*>> risposte;
    std::vector<std::vector<ui::CasellaTesto*>> note;
    ui::Etichetta* intestazione = nullptr;
    ui::Pulsante* pulsanteFatto = nullptr;

private:
    // The review the form shows, when it is still the open job's.
    CommessaRiesame* riesameDelModulo() const;
    void segnaNonSalvata();

    CommessaGUI* commessaGUI;
    // The review the form was built from; compared, never followed, until
    // it is known to be the open job's.
    CommessaRiesame* riesameMostrato = nullptr;
};
