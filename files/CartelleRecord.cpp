#include "files/CartelleRecord.h"

#include "core/classTotale.h"
#include "files/gestoreCartella.h"
#include "files/gestoreFile.h"

#include <utility>

CartelleRecord::CartelleRecord(classTotale* totale, Radice radice, std::string relativa)
    : totale_(totale), radice_(radice), relativa_(std::move(relativa)) {}

std::string CartelleRecord::cartella() const {
    if (totale_ == nullptr || radice_ == nullptr || relativa_.empty()) return "";
    const gestoreCartella* gestore = totale_->*radice_;
    if (gestore == nullptr) return "";
    return gestore->percorsoCartella + "/" + relativa_ + "/";
}

std::string CartelleRecord::cartellaTmp() const {
    const std::string base = cartella();
    return base.empty() ? base : base + "tmp/";
}

void CartelleRecord::crea() const {
    const std::string tmp = cartellaTmp();
    if (tmp.empty() || totale_->gestoreFile == nullptr) return;
    // Every record of a list passes here as it is read: where the staging
    // folder stands, so do those above it, and one look is enough.
    if (totale_->gestoreFile->eCartella(tmp)) return;
    creaFino(relativa_ + "/tmp");
}

void CartelleRecord::creaCartella() const {
    const std::string base = cartella();
    if (base.empty() || totale_->gestoreFile == nullptr) return;
    if (totale_->gestoreFile->eCartella(base)) return;
    creaFino(relativa_);
}

void CartelleRecord::creaFino(const std::string& relativa) const {
    gestoreFile& gf = *totale_->gestoreFile;
    // One level at a time below the data folder, which is never made here:
    // a drive that is not there stays not there.
    const std::string radice = (totale_->*radice_)->percorsoCartella;
    for (std::size_t fine = relativa.find('/'); ; fine = relativa.find('/', fine + 1)) {
        const std::string livello = radice + "/" + relativa.substr(0, fine);
        if (!gf.eCartella(livello)) gf.creaCartella(livello, true);
        if (fine == std::string::npos) break;
    }
}
