// The non-conformities of a supplier: declared with the supplier, read by the
// non-conformity register, which lies above the suppliers.

#include "core/classTotale.h"
#include "quality/ListaNC.h"
#include "quality/NC.h"
#include "suppliers/Fornitore.h"
#include "suppliers/ListaFornitori.h"

std::vector<std::unique_ptr<NC>> Fornitore::getNC() const {
    classTotale* t = lista != nullptr ? lista->totale : nullptr;
    if (t == nullptr || t->listaNC == nullptr) return {};
    return t->listaNC->getNCFornitore(Id);
}
