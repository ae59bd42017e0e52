#pragma once
// Check box. spunta() from code fires nothing; the click handler runs after
// a user's click has changed the tick.

#include "platform/ui/Widget.h"

namespace ui {

class Finestra;

class CasellaSpunta : public Widget {
public:
    explicit CasellaSpunta(Finestra* genitore, const std::string& testo = {});

    void impostaTesto(const std::string& testo);
    std::string testo() const;

    void spunta(bool spuntata);
    bool spuntata() const;

    void onClic(std::function<void()> gestore);

private:
    std::function<void()> clic_;
};

}  // namespace ui
