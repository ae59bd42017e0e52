/*
 * Loads the filler-material catalogues once, at construction, and then answers lookups by
 * position, id or wire name. Loading fills two sets of lists: one name and one version per file in
 * the owner, and one value per accepted entry in this object. An entry's position is the same in
 * each list here, so an index found by a lookup can be handed to any getter.
 */
#include "materials/AnagraficaMatApp.h"

#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "core/utilitaFile.h"
#include "materials/gestoreAnagrafiche.h"

namespace {

// Must equal the length of the prefix, because nomeCatalogo is given only this count and not the
// text.
const std::size_t lunghezzaPrefisso = 17;  // "MaterialiDApporto"

}  // namespace

// The owner must not be null, and its `totale` and catalogue folder must be ready by now, because
// loading uses both at once.
AnagraficaMatApp::AnagraficaMatApp(gestoreAnagrafiche* proprietario)
    : proprietario(proprietario) {
    carica();
}

std::string AnagraficaMatApp::gruppoDaCatalogo(const std::string& nomeCatalogo) {
    // Older catalogues carry no group; the standard of the file implies it.
    if (nomeCatalogo == "EN_14343" || nomeCatalogo == "EN_17633") return "FM5";
    // The names are compared whole; one that matches none of these cases falls to FM1.
    if (nomeCatalogo == "EN_16834") return "FM2";
    return "FM1";
}

void AnagraficaMatApp::carica() {
    classTotale* totale = proprietario->totale;
    std::vector<std::string> files;
    elencaFile(files, proprietario->cartellaMatApp(), "xml", true);
    for (const std::string& percorso : files) {
        const std::string nomeCatalogo =
            gestoreAnagrafiche::nomeCatalogo(percorso, lunghezzaPrefisso);
        // Name and version are added for each file found, even one that yields no entries, so the
        // owner's two lists stay in step.
        proprietario->nomiAnagraficheMatApp.push_back(nomeCatalogo);
        XMLNode radice;
        if (totale != nullptr && totale->gestoreXML != nullptr)
            radice = totale->gestoreXML->caricaXML(false, percorso, "MaterialiDApporto");
        proprietario->versioniAnagraficheMatApp.push_back(
            gestoreAnagrafiche::versioneDati(radice));
        const int n = radice.nChildNode("materiale");
        for (int k = 0; k < n; ++k) {
            const XMLNode voce = radice.getChildNode("materiale", k);
            // The test comes before the first push_back: an entry skipped halfway would shift the
            // lists against each other.
            if (!voce.isAttributeSet("id") || !voce.isAttributeSet("relazioneCodice287") ||
                !voce.isAttributeSet("nomeFilo"))
                continue;
            // A group written in the entry wins over the one implied by the catalogue's name.
            gruppoFM.push_back(voce.isAttributeSet("relazioneGruppo9606")
                                   ? voce.getAttribute("relazioneGruppo9606")
                                   : gruppoDaCatalogo(nomeCatalogo));
            relazioneCodice287.push_back(voce.getAttribute("relazioneCodice287"));
            nomeFilo.push_back(voce.getAttribute("nomeFilo"));
            id.push_back(voce.getAttribute("id"));
        }
    }
}

std::string AnagraficaMatApp::getGruppoFM(int i) const { return gestoreAnagrafiche::voce(gruppoFM, i); }
std::string AnagraficaMatApp::getRelazioneCodice287(int i) const {
    return gestoreAnagrafiche::voce(relazioneCodice287, i);
}
std::string AnagraficaMatApp::getNomeFilo(int i) const { return gestoreAnagrafiche::voce(nomeFilo, i); }
std::string AnagraficaMatApp::getId(int i) const { return gestoreAnagrafiche::voce(id, i); }

// Rebuilds the map only when the number of ids has changed, so an id replaced in place would go
// unnoticed. Later positions overwrite earlier ones: ids A, B, A map A to 2.
int AnagraficaMatApp::indiceDi(const std::string& idCercato) const {
    if (vociIndicizzate_ != id.size()) {
        ultimaVoce_.clear();
        for (std::size_t i = 0; i < id.size(); ++i) ultimaVoce_[id[i]] = static_cast<int>(i);
        vociIndicizzate_ = id.size();
    }
    const auto trovata = ultimaVoce_.find(idCercato);
    return trovata == ultimaVoce_.end() ? -1 : trovata->second;
}

// Searches the list itself on each call, with no map behind it.
int AnagraficaMatApp::indiceDiNomeFilo(const std::string& nome) const {
    return gestoreAnagrafiche::ultimoUguale(nomeFilo, nome);
}
