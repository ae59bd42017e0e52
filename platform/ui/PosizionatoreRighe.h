#pragma once
// The row placer: the flow placement the program's windows are laid out
// with.
//
// Over an area (x, y, width, height) with a horizontal gap gx and a
// vertical gap gy, a cursor starts at (x + gx, y + gy) with a row height of
// 0. A cell of width w and height h:
//  - starts a new row first when w is not larger than the area's right edge
//    but cursor.x + w + gx is larger than it (a wider cell stays where it
//    is and overflows);
//  - lies at the cursor; the cursor moves right by w + gx; the row height
//    becomes the larger of itself and h.
// A new row puts the cursor at x + gx, moves it down by the row height + gy
// and resets the row height to 0. Nothing bounds the height: what falls
// below the area is clipped by whoever shows it.
//
// A widget may be placed with one height and then given another (a
// drop-down list and its open list, a group box around the rows below):
// only the placed height counts for the row.

#include "platform/ui/Geometria.h"

namespace ui {

class Widget;

class PosizionatoreRighe {
public:
    PosizionatoreRighe(const Rettangolo& area, int spazioX, int spazioY);
    PosizionatoreRighe(const Rettangolo& area, int spazio) : PosizionatoreRighe(area, spazio, spazio) {}

    // The cell's rectangle (a gap is a cell with nothing in it).
    Rettangolo piazza(int larghezza, int altezza);
    // Places the widget in the cell; with `altezzaWidget` > 0 the widget
    // gets that height instead (the row still counts `altezza`).
    Rettangolo piazza(Widget* widget, int larghezza, int altezza, int altezzaWidget = 0);
    void nuovaRiga();

    Punto cursore() const { return cursore_; }
    int altezzaRiga() const { return altezzaRiga_; }

private:
    Rettangolo area_;
    int spazioX_;
    int spazioY_;
    Punto cursore_;
    int altezzaRiga_ = 0;
};

}  // namespace ui
