#pragma once
// The supplier drop-down of the warehouse editors (gas, filler, base
// material). Its items are the live suppliers as the register holds them
// when it is filled, each keeping the Id of the supplier it names, so a
// pick stores the supplier shown. Whenever the supplier register saves or
// deletes, the items are filled again and the record's supplier chosen
// among them: a supplier deleted meanwhile shows no choice, never another.
// The items and the choice are decided by gui/comune/VociConId.h.

#include "core/AvvisiRegistri.h"
#include "gui/comune/VociConId.h"

#include <functional>
#include <string>

namespace ui {
class ElencoDiscesa;
class Finestra;
}  // namespace ui

class SceltaFornitore {
public:
    // `idRecord` answers the supplier Id of the record shown ("" for none
    // or without a record). Listens to the supplier register from now on.
    explicit SceltaFornitore(std::function<std::string()> idRecord);

    // A new list on the panel (the editor's form was rebuilt), filled.
    ui::ElencoDiscesa* crea(ui::Finestra* pannello);
    // The items anew from the register, the record's supplier chosen.
    void riempi();
    // The record's supplier chosen among the items as they are.
    void seleziona();
    // The Id of the supplier the chosen item names; "" for none.
    std::string idScelto() const;

private:
    std::function<std::string()> idRecord_;
    ui::ElencoDiscesa* elenco_ = nullptr;
    VociConId voci_;
    AvvisiRegistri::Ascolto ascolto_;
};
