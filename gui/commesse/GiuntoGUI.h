#pragma once
// The joint editor: the form "SCHEDA_GIUNTO_SALDATO" of one welded joint of
// the current mark, a pane of the mark editor. The job plan opens a joint in
// it (giuntoCorrente) and has the mark editor rebuild it; every change goes
// at once into the joint in memory and marks the job unsaved.

#include "platform/ui/Finestra.h"

class Commessa;
class Giunto;
class MarcaGUI;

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

    // The mark editor that owns this window (not owned).
    MarcaGUI* marcaGUI;
    // The joint shown, not owned: set and cleared by the job plan.
    Giunto* giuntoCorrente = nullptr;
    // The panel every widget of the form lives on, made anew by mostra.
    ui::Finestra* pannello = nullptr;
};
