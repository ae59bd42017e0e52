/*
 * Walks the cells of a table through one row placer and stores each rectangle under its widget's
 * number.
 */
#include "gui/TabellaRighe.h"

#include "platform/ui/PosizionatoreRighe.h"

#include <limits>

std::vector<ui::Rettangolo> disponiRighe(const TabellaRighe& righe, int larghezzaArea, int bordo,
                                         int numeroWidget) {
    std::vector<ui::Rettangolo> rettangoli(static_cast<std::size_t>(numeroWidget));
    // Nothing bounds the height: what falls below the area is clipped.
    ui::PosizionatoreRighe posizionatore({0, 0, larghezzaArea, std::numeric_limits<int>::max() / 2},
                                         bordo);
    bool prima = true;
    for (const RigaDisposizione& riga : righe) {
        // The placer already stands on its first row.
        if (!prima) posizionatore.nuovaRiga();
        prima = false;
        for (const CellaRiga& cella : riga) {
            ui::Rettangolo r = posizionatore.piazza(cella.larghezza, cella.altezza);
            // A gap has moved the cursor by now, which is all it is for.
            if (cella.widget < 0 || cella.widget >= numeroWidget) continue;
            // Only the stored rectangle grows; the placer has counted the cell's own height, so
            // later rows do not move down.
            if (cella.altezzaWidget > 0) r.altezza = cella.altezzaWidget;
            rettangoli[static_cast<std::size_t>(cella.widget)] = r;
        }
    }
    return rettangoli;
}
