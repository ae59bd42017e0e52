// The warehouse: gases, filler and base materials with their batches, and
// the reference catalogues.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "files/gestoreCartella.h"
#include "materials/gestoreAnagrafiche.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A list's live and deleted files both get the input: the root name decides
// which of the two readers takes it further.
void scriviViviEliminati(const std::string& vivi, const std::string& eliminati,
                         const std::string& dati) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/" + vivi, dati);
    fuzz::scrivi(fuzz::cartellaArchivio() + "/" + eliminati, dati);
}

// The catalogue reader reads every catalogue of the data folder: the
// target gives it a data folder of its own (inside the real one) holding the
// smallest installed catalogue of each kind, copied once, beside the input, so that
// each input costs one reading of the input and not of every installed
// catalogue as well.
std::string datiDeiCataloghi() {
    static std::string cartella;
    if (!cartella.empty()) return cartella;
    const gestoreAnagrafiche& installati = *totale->gestoreAnagrafiche;
    const std::string proprie = fuzz::cartellaDati() + "/FuzzCataloghi";
    for (const std::string& tipo : {installati.cartellaMatBase(), installati.cartellaMatApp()}) {
        std::vector<fs::path> file;
        std::error_code ec;
        for (auto it = fs::directory_iterator(tipo, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            if (it->path().extension() == ".xml") file.push_back(it->path());
        if (file.empty()) throw std::runtime_error("fuzz: no installed catalogue in " + tipo);
        // The smallest, by name when two are alike.
        std::sort(file.begin(), file.end(), [](const fs::path& a, const fs::path& b) {
            const auto da = fs::file_size(a), db = fs::file_size(b);
            return da != db ? da < db : a < b;
        });
        const fs::path dentro = fs::path(proprie) / "anagrafiche" / fs::path(tipo).filename();
        fs::create_directories(dentro);
        fs::copy_file(file.front(), dentro / file.front().filename(),
                      fs::copy_options::overwrite_existing);
    }
    cartella = proprie;
    return cartella;
}

// The data folder's path set to `cartella` while it lives.
class ConCartellaDati {
public:
    explicit ConCartellaDati(const std::string& cartella)
        : vera(totale->gestoreCartellaDati->percorsoCartella) {
        totale->gestoreCartellaDati->percorsoCartella = cartella;
    }
    ~ConCartellaDati() { totale->gestoreCartellaDati->percorsoCartella = vera; }
    ConCartellaDati(const ConCartellaDati&) = delete;
    ConCartellaDati& operator=(const ConCartellaDati&) = delete;

private:
    std::string vera;
};

}  // namespace

BERSAGLIO_FUZZ(gas) {
    scriviViviEliminati("Gas.itsl", "GasEliminati.itsl", dati);
    totale->listaGas->carica();
    totale->listaGas->prossimoId();
}

BERSAGLIO_FUZZ(materialiApporto) {
    scriviViviEliminati("MaterialiDApporto.itsl", "MaterialiDApportoEliminati.itsl", dati);
    totale->listaMatApp->carica();
    totale->listaMatApp->prossimoId();
}

BERSAGLIO_FUZZ(lottiVecchi) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/Lotti.itsl", dati);
    totale->listaMatApp->caricaLottiVecchi();
}

BERSAGLIO_FUZZ(materialiBase) {
    scriviViviEliminati("MaterialiBase.itsl", "MaterialiBaseEliminati.itsl", dati);
    totale->listaMatBase->carica();
    totale->listaMatBase->prossimoId();
}

BERSAGLIO_FUZZ(cataloghi) {
    const std::string proprie = datiDeiCataloghi();
    ConCartellaDati conProprie(proprie);
    const gestoreAnagrafiche& installati = *totale->gestoreAnagrafiche;
    fuzz::scrivi(installati.cartellaMatBase() + "/MaterialiBaseFUZZ.xml", dati);
    fuzz::scrivi(installati.cartellaMatApp() + "/MaterialiDApportoFUZZ.xml", dati);
    gestoreAnagrafiche letto(totale);
}
