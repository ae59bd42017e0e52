#pragma once
// Multi-line text box (the rich text box of the forms, holding plain text).
// Enter makes a new line, Tab is typed unless the key handler swallows it
// (and, say, moves the focus on: Tab 9, Enter 13).
//
// Line breaks: the program's texts use "\r\n", as the record files keep
// them; the box gives and takes texts that way (a lone "\n" is taken too).
// Committing works as in every CampoTesto.

#include "platform/ui/CampoTesto.h"

namespace ui {

class CasellaTestoMultiriga : public CampoTesto {
public:
    explicit CasellaTestoMultiriga(Finestra* genitore, bool solaLettura = false);

    void impostaTesto(const std::string& testo);
    std::string testo() const;

    void impostaSolaLettura(bool solaLettura);
    bool solaLettura() const;

protected:
    std::string testoAttuale() const override { return testo(); }
};

}  // namespace ui
