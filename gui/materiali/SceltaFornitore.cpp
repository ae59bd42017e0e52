#include "gui/materiali/SceltaFornitore.h"

#include "core/classTotale.h"
#include "platform/ui/ElencoDiscesa.h"
#include "suppliers/ListaFornitori.h"

#include <utility>

VociFornitori vociFornitori(const ListaFornitori* fornitori) {
    VociFornitori voci;
    if (fornitori == nullptr) return voci;
    for (int i = 0; i < fornitori->getNumeroFornitori(); ++i) {
        voci.nomi.push_back(fornitori->getNomeFornitore(i));
        voci.id.push_back(fornitori->getIdFornitore(i));
    }
    return voci;
}

int voceFornitore(const VociFornitori& voci, const std::string& id) {
    int voce = -1;
    for (std::size_t i = 0; i < voci.id.size(); ++i)
        if (voci.id[i] == id) voce = static_cast<int>(i);
    return voce;
}

std::string idFornitoreDellaVoce(const VociFornitori& voci, int voce) {
    return voce >= 0 && static_cast<std::size_t>(voce) < voci.id.size() ? voci.id[static_cast<std::size_t>(voce)]
                                                                       : std::string();
}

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
    if (elenco_ == nullptr) return;
    voci_ = vociFornitori(totale != nullptr ? totale->listaFornitori : nullptr);
    elenco_->svuota();
    for (const std::string& nome : voci_.nomi) elenco_->aggiungi(nome);
    seleziona();
}

void SceltaFornitore::seleziona() {
    if (elenco_ != nullptr) elenco_->seleziona(voceFornitore(voci_, idRecord_ ? idRecord_() : std::string()));
}

std::string SceltaFornitore::idScelto() const {
    return elenco_ != nullptr ? idFornitoreDellaVoce(voci_, elenco_->selezionato()) : std::string();
}
