/*
 * Keeps a supplier drop-down and the Ids behind its items in step, so that positions in the list
 * translate to supplier Ids and back.
 */
#include "gui/materiali/SceltaFornitore.h"

#include "core/classTotale.h"
#include "platform/ui/ElencoDiscesa.h"

#include <utility>

SceltaFornitore::SceltaFornitore(std::function<std::string()> idRecord) : idRecord_(std::move(idRecord)) {
    if (totale != nullptr)
        ascolto_ = totale->avvisiRegistri.ascolta({TipoRegistro::fornitori}, [this](TipoRegistro) { riempi(); });
}

ui::ElencoDiscesa* SceltaFornitore::crea(ui::Finestra* pannello) {
    elenco_ = new ui::ElencoDiscesa(pannello);
    riempi();
    return elenco_;
}

void SceltaFornitore::riempi() {
    // The register is listened to from construction, so a notice can come before crea has made the
    // list.
    if (elenco_ == nullptr) return;
    riempiConId(elenco_, voci_, vociFornitori(totale != nullptr ? totale->listaFornitori : nullptr));
    seleziona();
}

void SceltaFornitore::seleziona() {
    // The Id is asked of the record at each call, never kept here.
    if (elenco_ != nullptr) elenco_->seleziona(voceDiId(voci_, idRecord_ ? idRecord_() : std::string()));
}

std::string SceltaFornitore::idScelto() const {
    return elenco_ != nullptr ? ::idScelto(elenco_, voci_) : std::string();
}
