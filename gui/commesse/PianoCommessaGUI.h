#pragma once
// The job plan, page 2 of the job window: the open job as a tree (the job,
// its marks, their welded joints) over the list of the current mark's
// positions, beside the mark editor, which holds the position and joint
// editors. The current mark, position and joint live in those editors;
// apri() is the one road that makes them current.

#include "platform/ui/Finestra.h"

#include <vector>

class Commessa;
class CommessaGUI;
class Giunto;
class ListaPosizioniGUI;
class Marca;
class MarcaGUI;
class Posizione;

namespace ui {
class Albero;
}

class PianoCommessaGUI : public ui::Finestra {
public:
    // A child of the job window; the mark editor and the position list
    // hidden, no tree yet.
    explicit PianoCommessaGUI(CommessaGUI* commessaGUI);
    ~PianoCommessaGUI() override;

    // The tree of the open job, anew; nothing without a job.
    void costruisciAlbero();
    // The tree fills its pane.
    void adattaAlbero();
    // The tree pane and the tree anew, with the pane's visibility kept (a
    // name shown in the tree changed).
    void aggiorna();
    // Lays out and refreshes the whole plan for the open job; the editors
    // and the position list stay hidden until the next apri().
    void mostra();
    // Makes current and shows: tipo 0 the mark at indice (-2: none), 1 the
    // current mark's position at indice, 2 the joint at flat index indice.
    // Ends with the job window's toolbar brought up to date.
    void apri(int indice, int tipo);
    // Forgets the current mark, position and joint (the open job changed).
    void dimenticaCorrenti();
    // The mark, position and joint editors filled again in place from their
    // current records, so what they enable follows the job and its joints
    // as they are now (a joint welded on the register page, a state chosen
    // on the cover), whatever they showed before.
    void aggiornaEditori();

    // The tree's selection handler.
    void cambioSelezione();

    // The open job, null when none.
    Commessa* getCommessa() const;
    // The current records, null when none.
    Marca* marcaCorrente() const;
    Posizione* posizioneCorrente() const;
    Giunto* giuntoCorrente() const;

    CommessaGUI* commessaGUI;
    MarcaGUI* marcaGUI = nullptr;
    ListaPosizioniGUI* listaPosizioniGUI = nullptr;
    ui::Finestra* pannelloAlbero = nullptr;
    ui::Albero* albero = nullptr;
    // Tree items by mark and joint (item ids of the tree).
    std::vector<std::vector<int>> vociGiunti;
    std::vector<int> vociMarche;
    int voceRadice = 0;

private:
    // The job the plan last showed: another one makes the current records
    // stale, and they are forgotten before anything reads them.
    const Commessa* commessaMostrata_ = nullptr;
};
