// The warehouse: gases, filler and base materials with their batches, and
// the reference catalogues.

#include "Bersagli.h"

#include "core/classTotale.h"
#include "files/gestoreCartella.h"
#include "materials/AnagraficaMatApp.h"
#include "materials/AnagraficaMatBase.h"
#include "materials/ListaGas.h"
#include "materials/ListaMatApp.h"
#include "materials/ListaMatBase.h"
#include "materials/MatApp.h"
#include "materials/MatBase.h"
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

// Records and their batches, live and deleted.
template <class Materiale>
std::size_t conLotti(const std::vector<Materiale*>& vivi, const std::vector<Materiale*>& eliminati) {
    std::size_t n = vivi.size() + eliminati.size();
    for (const auto* elenco : {&vivi, &eliminati})
        for (const Materiale* m : *elenco) n += m->lotti.size();
    return n;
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

// Entries of both catalogues a reader made.
std::size_t vociCataloghi(const gestoreAnagrafiche& cataloghi) {
    return static_cast<std::size_t>(cataloghi.anagraficaMatBase->numeroMateriali() +
                                    cataloghi.anagraficaMatApp->numeroMateriali());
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

// The warehouse lists read their files once, when they are made, and their
// windows hold the records read: each input is read by lists of the
// target's own, gone with everything they read before the next input.

BERSAGLIO_FUZZ(gas) {
    scriviViviEliminati("Gas.itsl", "GasEliminati.itsl", dati);
    const ListaGas lista(totale);
    lista.prossimoId();
    fuzz::contaLetti(lista.gas.size() + lista.gasEliminati.size());
}

BERSAGLIO_FUZZ(materialiApporto) {
    scriviViviEliminati("MaterialiDApporto.itsl", "MaterialiDApportoEliminati.itsl", dati);
    const ListaMatApp lista(totale);
    lista.prossimoId();
    fuzz::contaLetti(conLotti(lista.materiali, lista.materialiEliminati));
}

BERSAGLIO_FUZZ(lottiVecchi) {
    fuzz::scrivi(fuzz::cartellaArchivio() + "/Lotti.itsl", dati);
    totale->listaMatApp->caricaLottiVecchi();
    fuzz::contaLetti(totale->listaMatApp->lottiVecchi.size());
}

BERSAGLIO_FUZZ(materialiBase) {
    scriviViviEliminati("MaterialiBase.itsl", "MaterialiBaseEliminati.itsl", dati);
    const ListaMatBase lista(totale);
    lista.prossimoId();
    fuzz::contaLetti(conLotti(lista.materiali, lista.materialiEliminati));
}

BERSAGLIO_FUZZ(cataloghi) {
    const std::string proprie = datiDeiCataloghi();
    ConCartellaDati conProprie(proprie);
    // The entries of the installed catalogues the target reads beside the
    // input, counted once.
    static const std::size_t installate = vociCataloghi(gestoreAnagrafiche(totale));
    const gestoreAnagrafiche& installati = *totale->gestoreAnagrafiche;
    fuzz::scrivi(installati.cartellaMatBase() + "/MaterialiBaseFUZZ.xml", dati);
    fuzz::scrivi(installati.cartellaMatApp() + "/MaterialiDApportoFUZZ.xml", dati);
    const gestoreAnagrafiche letto(totale);
    const std::size_t voci = vociCataloghi(letto);
    fuzz::contaLetti(voci > installate ? voci - installate : 0);
}
