#pragma once
// What the single- and multi-line text boxes share: the focus, key and
// change handlers, and the commit of the edit.
//
// The box commits its edit through the focus-loss handler, which runs each
// time the box loses the focus (changed text or not), and also before any
// menu, toolbar or button command while the box holds the focus.

#include "platform/ui/Widget.h"

#include <functional>

namespace ui {

class Finestra;

class CampoTesto : public Widget {
public:
    void onFuoco(std::function<void()> gestore);
    void onPerditaFuoco(std::function<void()> gestore);
    // Windows key code; answer true to swallow the key.
    void onTasto(std::function<bool(int codice)> gestore);
    // Every change the user types.
    void onModifica(std::function<void()> gestore);

protected:
    explicit CampoTesto(Finestra* genitore);
    void confermaPerComando() override;

    std::function<void()> fuoco_;
    std::function<void()> perdita_;
    std::function<bool(int)> tasto_;
    std::function<void()> modifica_;
};

}  // namespace ui
