#pragma once
// The supplier drop-down of the warehouse editors (gas, filler, base
// material). Its items are the live suppliers as the register holds them
// when it is filled, each keeping the Id of the supplier it names, so a
// pick stores the supplier shown. Whenever the supplier register saves or
// deletes, the items are filled again and the record's supplier chosen
// among them: a supplier deleted meanwhile shows no choice, never another.
// The functions before the class decide the items and the choice without a
// window.

#include "core/AvvisiRegistri.h"

#include <functional>
#include <string>
#include <vector>

class ListaFornitori;

namespace ui {
class ElencoDiscesa;
class Finestra;
}  // namespace ui

// The supplier list as offered: one item per live supplier, in the
// register's order, with the Id of the supplier each item names. A pick
// stores the Id of the item shown, whatever the register did since.
struct VociFornitori {
    std::vector<std::string> nomi;
    std::vector<std::string> id;
};
VociFornitori vociFornitori(const ListaFornitori* fornitori);
// The item of a supplier Id: the last item with exactly that Id, -1 when
// none (a supplier deleted since the list was filled shows no choice).
int voceFornitore(const VociFornitori& voci, const std::string& id);
// The Id an item stands for ("" outside the list).
std::string idFornitoreDellaVoce(const VociFornitori& voci, int voce);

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
    VociFornitori voci_;
    AvvisiRegistri::Ascolto ascolto_;
};
