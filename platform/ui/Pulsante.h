#pragma once
// Push button. Its click is a command: the text box holding the focus
// commits its edit before the handler runs.

#include "platform/ui/Widget.h"

namespace ui {

class Finestra;

class Pulsante : public Widget {
public:
    explicit Pulsante(Finestra* genitore, const std::string& testo = {});

    void impostaTesto(const std::string& testo);
    std::string testo() const;

    void onClic(std::function<void()> gestore);

private:
    std::function<void()> clic_;
};

}  // namespace ui
