#pragma once
// What the single- and multi-line text boxes share: the focus, key and
// change handlers, and the commit of the edit.
//
// The box commits its edit through the focus-loss handler, which runs each
// time the box loses the focus (changed text or not), and also before any
// menu, toolbar or button command while the box holds the focus. The
// handler tells a real edit from a box merely left by modificato(): only
// an edit may mark a record unsaved.

#include "platform/ui/Widget.h"

#include <functional>

namespace ui {

class Finestra;

class CampoTesto : public Widget {
public:
    void onFuoco(std::function<void()> gestore);
    void onPerditaFuoco(std::function<void()> gestore);
    // In place of onPerditaFuoco: the commit runs only when the user changed
    // the text (modificato()); a box merely left, or given back the text it
    // had, commits nothing.
    void onCambioConfermato(std::function<void()> gestore);
    // Windows key code; answer true to swallow the key.
    void onTasto(std::function<bool(int codice)> gestore);
    // Every change the user types.
    void onModifica(std::function<void()> gestore);

    // Whether the text differs from the one the box last had from the
    // program (impostaTesto) or at its last commit: read in the focus-loss
    // handler, it says whether the user changed anything (text typed and
    // typed back is no change).
    bool modificato() const;

protected:
    explicit CampoTesto(Finestra* genitore);
    void confermaPerComando() override;
    void dopoConferma() override;
    // The box's text as the program reads it, and the moment it becomes
    // the unchanged one (set by the program, or committed).
    virtual std::string testoAttuale() const = 0;
    void testoDiRiferimento() { riferimento_ = testoAttuale(); }

    std::function<void()> fuoco_;
    std::function<void()> perdita_;
    std::function<bool(int)> tasto_;
    std::function<void()> modifica_;

private:
    std::string riferimento_;
};

}  // namespace ui
