/*
 * Reads the base-material catalogues at construction into parallel lists, where one index means
 * the same material throughout. Each file also leaves its name and version in the owner's lists,
 * whether or not it holds usable entries. Lookups by id go through a map built on demand, and the
 * index they return serves the getters and the description.
 */
#include "materials/AnagraficaMatBase.h"

#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "materials/gestoreAnagrafiche.h"

namespace {

// Counts the letters of the prefix; the two must change together.
const std::size_t lunghezzaPrefisso = 13;  // "MaterialiBase"

}  // namespace

// Loading runs inside the constructor and reads the owner's `totale` and folder, so a valid owner
// with both in place is needed first.
AnagraficaMatBase::AnagraficaMatBase(gestoreAnagrafiche* proprietario)
    : proprietario(proprietario) {
    carica();
}

void AnagraficaMatBase::carica() {
    classTotale* totale = proprietario->totale;
    std::vector<std::string> files;
    // A folder that cannot be read simply yields an empty catalogue.
    elencaFile(files, proprietario->cartellaMatBase(), "xml", true);
    for (const std::string& percorso : files) {
        proprietario->nomiAnagraficheMatBase.push_back(
            gestoreAnagrafiche::nomeCatalogo(percorso, lunghezzaPrefisso));
        XMLNode radice;
        // Without an XML service the root stays a default node, yet the version is still recorded
        // below, keeping it paired with the name added above.
        if (totale != nullptr && totale->gestoreXML != nullptr)
            radice = totale->gestoreXML->caricaXML(false, percorso, "MaterialiBase");
        proprietario->versioniAnagraficheMatBase.push_back(
            gestoreAnagrafiche::versioneDati(radice));
        const int n = radice.nChildNode("materiale");
        for (int k = 0; k < n; ++k) {
            const XMLNode voce = radice.getChildNode("materiale", k);
            // "normaMateriale" is optional: an entry without it is kept with an
            // empty norm rather than lost.
            if (!voce.isAttributeSet("id") || !voce.isAttributeSet("relazioneCodice287") ||
                !voce.isAttributeSet("nomeMateriale") || !voce.isAttributeSet("resRottura") ||
                !voce.isAttributeSet("resilienza"))
                continue;
            // From here an entry is accepted and adds exactly one value to each of the six lists;
            // a new list needs its push_back here too, or its positions drift.
            relazioneCodice287.push_back(voce.getAttribute("relazioneCodice287"));
            normaMateriale.push_back(voce.getAttribute("normaMateriale"));
            nomeMateriale.push_back(voce.getAttribute("nomeMateriale"));
            // Strength and toughness are kept as the text found in the file, with no conversion or
            // check of the number.
            resRottura.push_back(voce.getAttribute("resRottura"));
            resilienza.push_back(voce.getAttribute("resilienza"));
            id.push_back(voce.getAttribute("id"));
        }
    }
}

std::string AnagraficaMatBase::getRelazioneCodice287(int i) const {
    return gestoreAnagrafiche::voce(relazioneCodice287, i);
}
std::string AnagraficaMatBase::getNormaMateriale(int i) const { return gestoreAnagrafiche::voce(normaMateriale, i); }
std::string AnagraficaMatBase::getNomeMateriale(int i) const { return gestoreAnagrafiche::voce(nomeMateriale, i); }
std::string AnagraficaMatBase::getResRottura(int i) const { return gestoreAnagrafiche::voce(resRottura, i); }
std::string AnagraficaMatBase::getResilienza(int i) const { return gestoreAnagrafiche::voce(resilienza, i); }
std::string AnagraficaMatBase::getId(int i) const { return gestoreAnagrafiche::voce(id, i); }

// The size of `id` is the only sign that the map is stale, so entries may be appended but not
// edited in place. For ids X, Y, X the result for X is 2; with no entries the map stays empty and
// the answer is -1.
int AnagraficaMatBase::indiceDi(const std::string& idCercato) const {
    if (vociIndicizzate_ != id.size()) {
        ultimaVoce_.clear();
        for (std::size_t i = 0; i < id.size(); ++i) ultimaVoce_[id[i]] = static_cast<int>(i);
        vociIndicizzate_ = id.size();
    }
    const auto trovata = ultimaVoce_.find(idCercato);
    return trovata == ultimaVoce_.end() ? -1 : trovata->second;
}

// The separating space is always added: an entry without a norm starts with a space, and an index
// out of range gives a single space, not an empty string.
std::string AnagraficaMatBase::descrizione(int i) const {
    return getNormaMateriale(i) + " " + getNomeMateriale(i);
}
