#pragma once
// Multi-line text box (the rich text box of the forms, holding plain text).
// Enter makes a new line, Tab is typed unless the key handler swallows it
// (and, say, moves the focus on).
//
// Line breaks: the program's texts use "\r\n", as the record files keep
// them; the box gives and takes texts that way (a lone "\n" is taken too).
// Committing works as in CasellaTesto.

#include "platform/ui/Widget.h"

namespace ui {

class Finestra;

class CasellaTestoMultiriga : public Widget {
public:
    explicit CasellaTestoMultiriga(Finestra* genitore, bool solaLettura = false);

    void impostaTesto(const std::string& testo);
    std::string testo() const;

    void impostaSolaLettura(bool solaLettura);
    bool solaLettura() const;

    void onFuoco(std::function<void()> gestore);
    void onPerditaFuoco(std::function<void()> gestore);
    // Windows key code; answer true to swallow the key (Tab 9, Enter 13).
    void onTasto(std::function<bool(int codice)> gestore);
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
