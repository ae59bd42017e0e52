#pragma once
// The pass entry row with the grid of the passes under it, shared by the
// passes pages of the WPS editor and of the WPQR editor.
//
// The row composes a pass: number, process, mode of application, filler and
// gas of the warehouse, current type, current, voltage and speed ranges,
// with a heat-input preview that the range boxes refresh when they lose the
// focus; "Agg Passata" hands the composed pass to the page. The grid lists
// the passes (one row each, in their order) and answers two keys on its
// selected row: Delete (the page asks first) and V (the page puts the pass
// under edit). With no row selected both keys do nothing.
//
// Where the gas goes only with the processes that use it (the WPS page),
// choosing a process without gas empties and closes the gas list, and one
// with gas opens it.
//
// The filler and gas items keep the Id of the material they named when
// they were filled, so a list changed since then cannot lend a pass another
// material's Id. A save of the filler or gas list fills them again at once,
// the material chosen in the entry row staying chosen (none once deleted);
// the rest of the row is left as the user typed it. The page owns the pass under edit and the record: it binds
// the three handlers, stores, marks its list unsaved and refills the row.
//
// Layout: the rows of righeRigaPassate (decisioniProcedure.h), which the
// page appends to its own; the widgets are numbered by WidgetRigaPassate.

#include "core/AvvisiRegistri.h"
#include "gui/comune/VociConId.h"
#include "gui/procedure/decisioniProcedure.h"
#include "platform/ui/Geometria.h"

#include <functional>
#include <string>
#include <vector>

class Passata;

namespace ui {
class CasellaTesto;
class ElencoDiscesa;
class Etichetta;
class Finestra;
class Font;
class Griglia;
class Pulsante;
class Widget;
}  // namespace ui

class RigaPassate {
public:
    // Makes the widgets on the page in their tab order, with the fixed items
    // and the live fillers and gases of this moment. `gasSoloSeUsato`: the
    // gas of a pass is shown and chosen only for a process that uses gas
    // (the WPS page); otherwise for every process (the WPQR page).
    RigaPassate(ui::Finestra* pagina, const ui::Font& font, bool gasSoloSeUsato);
    RigaPassate(const RigaPassate&) = delete;
    RigaPassate& operator=(const RigaPassate&) = delete;

    // Places the widgets from the page's rectangles, the row's numbers
    // counted from `primo`, and sets the grid's column widths.
    void disponi(const std::vector<ui::Rettangolo>& rettangoli, int primo);

    // The passes in the grid, and the entry row: the pass under edit, or
    // empty with no choices when there is none.
    void riempi(const std::vector<const Passata*>& passate, const Passata* inModifica);

    // The pass the row composes now.
    Passata componi() const;

    // The range check of the three boxes: when they pass, the heat-input
    // box shows what they give with the chosen process, and true comes
    // back; otherwise the range message is queued and shown and the box
    // keeps its text.
    bool verificaRange();

    // The page's handlers: "Agg Passata"; Delete and V on the grid's
    // selected row (given by its index).
    std::function<void()> onAggiungi;
    std::function<void(int riga)> onElimina;
    std::function<void(int riga)> onModifica;

    // The widgets, by their role (the page's tests read them).
    ui::Widget* widget(int numero) const;
    ui::Etichetta* titolo = nullptr;
    std::vector<ui::Etichetta*> etichette;  // the ten column labels
    ui::CasellaTesto* numero = nullptr;
    ui::ElencoDiscesa* processo = nullptr;
    ui::ElencoDiscesa* modo = nullptr;
    ui::ElencoDiscesa* filo = nullptr;
    ui::ElencoDiscesa* gas = nullptr;
    ui::ElencoDiscesa* corrente = nullptr;
    ui::CasellaTesto* amper = nullptr;
    ui::CasellaTesto* volt = nullptr;
    ui::CasellaTesto* speed = nullptr;
    ui::CasellaTesto* apporto = nullptr;
    ui::Pulsante* aggiungi = nullptr;
    ui::Griglia* griglia = nullptr;
    ui::Etichetta* suggerimento = nullptr;

    // The Ids kept with the filler and gas items.
    const std::vector<std::string>& idFili() const { return fili_.id; }
    const std::vector<std::string>& idGas() const { return gas_.id; }

private:
    bool tasto(int codice);
    std::vector<std::string> voci(const ui::ElencoDiscesa* elenco) const;
    // The filler and gas items from the warehouse lists as they stand.
    void riempiMateriali();

    bool gasSoloSeUsato_;
    VociConId fili_;
    VociConId gas_;
    AvvisiRegistri::Ascolto ascoltoMateriali_;
};
