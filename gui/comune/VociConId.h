#pragma once
// A drop-down list of another register's records by name, each item keeping
// the Id of the record it names: a pick stores the record shown, whatever
// the register did since. When the register saves or deletes, the list is
// filled again and the record chosen before chosen again by its Id; one
// gone meanwhile leaves no choice, never another in its place.

#include <string>
#include <vector>

class ListaFornitori;

namespace ui {
class ElencoDiscesa;
}

// The items as offered: the name shown and the Id behind each, in order.
struct VociConId {
    std::vector<std::string> nomi;
    std::vector<std::string> id;
};

// The records in their order, by getNome() and getId().
template <class Record>
VociConId vociConId(const std::vector<Record*>& records) {
    VociConId voci;
    for (const Record* r : records) {
        voci.nomi.push_back(r->getNome());
        voci.id.push_back(r->getId());
    }
    return voci;
}
// The live suppliers in the register's order; none without a register.
VociConId vociFornitori(const ListaFornitori* fornitori);

// The item of an Id: the last item with exactly that Id, -1 for none and
// for "" (no record).
int voceDiId(const VociConId& voci, const std::string& id);
// The Id an item stands for ("" outside the list).
std::string idDellaVoce(const VociConId& voci, int voce);
// The Id of the chosen item; "" for none.
std::string idScelto(const ui::ElencoDiscesa* elenco, const VociConId& voci);

// The list holds `nuove`, kept in `voci`; nothing chosen.
void riempiConId(ui::ElencoDiscesa* elenco, VociConId& voci, VociConId nuove);
// The same, the Id chosen before chosen again (none once it is gone).
void rinnovaConId(ui::ElencoDiscesa* elenco, VociConId& voci, VociConId nuove);
