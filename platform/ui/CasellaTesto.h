#pragma once
// Single-line text box.
//
// The box commits its edit through the focus-loss handler, which runs each
// time the box loses the focus (changed text or not), and also before any
// menu, toolbar or button command while the box holds the focus.

#include "platform/ui/Widget.h"

namespace ui {

class Finestra;

class CasellaTesto : public Widget {
public:
    explicit CasellaTesto(Finestra* genitore, bool solaLettura = false);

    void impostaTesto(const std::string& testo);
    std::string testo() const;

    void impostaSolaLettura(bool solaLettura);
    bool solaLettura() const;

    void onFuoco(std::function<void()> gestore);
    void onPerditaFuoco(std::function<void()> gestore);
    // Windows key code; answer true to swallow the key.
    void onTasto(std::function<bool(int codice)> gestore);
    // Every change the user types.
    void onModifica(std::function<void()> gestore);

protected:
    void confermaPerComando() override;

private:
    std::function<void()> fuoco_;
    std::function<void()> perdita_;
    std::function<bool(int)> tasto_;
    std::function<void()> modifica_;
};

}  // namespace ui
