#pragma once
// Single-line text box; commits its edit as every CampoTesto does.

#include "platform/ui/CampoTesto.h"

namespace ui {

class CasellaTesto : public CampoTesto {
public:
    explicit CasellaTesto(Finestra* genitore, bool solaLettura = false);

    void impostaTesto(const std::string& testo);
    std::string testo() const;

    void impostaSolaLettura(bool solaLettura);
    bool solaLettura() const;

protected:
    std::string testoAttuale() const override { return testo(); }
};

}  // namespace ui
