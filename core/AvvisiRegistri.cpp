#include "core/AvvisiRegistri.h"

#include "core/classTotale.h"

#include <algorithm>
#include <map>
#include <utility>

struct AvvisiRegistri::Stato {
    struct Ascoltatore {
        std::vector<TipoRegistro> registri;
        // Shared, so that a listener stopping while it runs outlives its call.
        std::shared_ptr<std::function<void(TipoRegistro)>> azione;
    };
    // By the number given when it started: the order of listening.
    std::map<int, Ascoltatore> ascoltatori;
    int ultimo = 0;
};

// ---------------------------------------------------------------- Ascolto

AvvisiRegistri::Ascolto::~Ascolto() { smetti(); }

AvvisiRegistri::Ascolto::Ascolto(Ascolto&& altro) noexcept
    : stato_(std::move(altro.stato_)), numero_(std::exchange(altro.numero_, 0)) {}

AvvisiRegistri::Ascolto& AvvisiRegistri::Ascolto::operator=(Ascolto&& altro) noexcept {
    if (this != &altro) {
        smetti();
        stato_ = std::move(altro.stato_);
        numero_ = std::exchange(altro.numero_, 0);
    }
    return *this;
}

void AvvisiRegistri::Ascolto::smetti() {
    if (const std::shared_ptr<Stato> stato = stato_.lock()) stato->ascoltatori.erase(numero_);
    stato_.reset();
    numero_ = 0;
}

bool AvvisiRegistri::Ascolto::attivo() const {
    const std::shared_ptr<Stato> stato = stato_.lock();
    return stato != nullptr && stato->ascoltatori.count(numero_) > 0;
}

// ---------------------------------------------------------------- AvvisiRegistri

AvvisiRegistri::AvvisiRegistri() : stato_(std::make_shared<Stato>()) {}

AvvisiRegistri::~AvvisiRegistri() = default;

AvvisiRegistri::Ascolto AvvisiRegistri::ascolta(std::initializer_list<TipoRegistro> registri,
                                                std::function<void(TipoRegistro)> azione) {
    Ascolto ascolto;
    if (!azione) return ascolto;
    const int numero = ++stato_->ultimo;
    stato_->ascoltatori[numero] = {registri, std::make_shared<std::function<void(TipoRegistro)>>(std::move(azione))};
    ascolto.stato_ = stato_;
    ascolto.numero_ = numero;
    return ascolto;
}

void AvvisiRegistri::avvisa(TipoRegistro registro) {
    // Who listened when the notice came; each is looked up again before it
    // runs, as an earlier one may have ended it.
    std::vector<int> interessati;
    for (const auto& [numero, ascoltatore] : stato_->ascoltatori)
        if (std::find(ascoltatore.registri.begin(), ascoltatore.registri.end(), registro) !=
            ascoltatore.registri.end())
            interessati.push_back(numero);
    // The state lives on even if a listener ends the whole core object.
    const std::shared_ptr<Stato> stato = stato_;
    for (int numero : interessati) {
        const auto trovato = stato->ascoltatori.find(numero);
        if (trovato == stato->ascoltatori.end()) continue;
        const std::shared_ptr<std::function<void(TipoRegistro)>> azione = trovato->second.azione;
        (*azione)(registro);
    }
}

void avvisaRegistro(classTotale* totale, TipoRegistro registro) {
    if (totale != nullptr) totale->avvisiRegistri.avvisa(registro);
}
