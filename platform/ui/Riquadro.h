#pragma once
// Group box: a framed caption drawn behind the widgets placed over it
// (they are its siblings, created after it). The mouse passes through it.

#include "platform/ui/Widget.h"

namespace ui {

class Finestra;

class Riquadro : public Widget {
public:
    explicit Riquadro(Finestra* genitore, const std::string& titolo = {});

    void impostaTesto(const std::string& titolo);
    std::string testo() const;
};

}  // namespace ui
