#pragma once
// A page laid out as a table of rows, each a list of cells of fixed size,
// placed in order by the row placer (ui::PosizionatoreRighe): a cell that
// does not fit on the row goes to the next one, and each row of the table
// starts a new row. Widgets are named by the page's own numbers; a gap is a
// cell with no widget. A window places its widgets from the rectangles this
// answers, and a test checks the rectangles without a window.

#include "platform/ui/Geometria.h"

#include <vector>

struct CellaRiga {
    int widget;  // the page's number of the widget; nessunWidget for a gap
    int larghezza;
    int altezza;
    // A drop-down list takes the cell's place and width and this taller
    // height, its open list included; 0 keeps the cell's height.
    int altezzaWidget = 0;
};
constexpr int nessunWidget = -1;

using RigaDisposizione = std::vector<CellaRiga>;
using TabellaRighe = std::vector<RigaDisposizione>;

// The rectangle of each widget, by its number (numeroWidget of them; a
// number no cell names keeps an empty rectangle), in an area of that width
// whose cursor starts at (bordo, bordo) and keeps bordo between cells.
std::vector<ui::Rettangolo> disponiRighe(const TabellaRighe& righe, int larghezzaArea, int bordo,
                                         int numeroWidget);
