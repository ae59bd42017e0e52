/*
 * Keeps only a cursor and the current row's height between calls, so where a cell lands depends on
 * the order of the calls before it.
 */
#include "platform/ui/PosizionatoreRighe.h"

#include "platform/ui/Widget.h"

#include <algorithm>

namespace ui {

PosizionatoreRighe::PosizionatoreRighe(const Rettangolo& area, int spazioX, int spazioY)
    : area_(area), spazioX_(spazioX), spazioY_(spazioY), cursore_{area.x + spazioX, area.y + spazioY} {}

Rettangolo PosizionatoreRighe::piazza(int larghezza, int altezza) {
    // With gaps of 5, the cursor at 50 and the right edge at 100, a width of 45 stays (50 + 45 + 5
    // = 100) and 46 wraps.
    if (larghezza <= area_.destra() && cursore_.x + larghezza + spazioX_ > area_.destra())
        nuovaRiga();
    Rettangolo cella{cursore_.x, cursore_.y, larghezza, altezza};
    cursore_.x += larghezza + spazioX_;
    altezzaRiga_ = std::max(altezzaRiga_, altezza);
    return cella;
}

Rettangolo PosizionatoreRighe::piazza(Widget* widget, int larghezza, int altezza, int altezzaWidget) {
    Rettangolo cella = piazza(larghezza, altezza);
    if (widget) {
        Rettangolo r = cella;
        if (altezzaWidget > 0)
            r.altezza = altezzaWidget;
        widget->posiziona(r);
    }
    return cella;
}

void PosizionatoreRighe::nuovaRiga() {
    cursore_.x = area_.x + spazioX_;
    cursore_.y += altezzaRiga_ + spazioY_;
    altezzaRiga_ = 0;
}

}  // namespace ui
