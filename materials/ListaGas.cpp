#include "materials/ListaGas.h"

#include "core/classTotale.h"
#include "materials/Gas.h"
#include "materials/listeMateriale.h"

using namespace magazzino;

namespace {

const char* const designazioni14175[] = {
    "I1",  "I2",  "I3",  "M11", "M12", "M13", "M14", "M20", "M21", "M22", "M23",
    "M24", "M25", "M26", "M27", "M31", "M32", "M33", "M34", "M35", "C1",  "C2",
    "R1",  "R2",  "N1",  "N2",  "N3",  "N4",  "N5",  "Z",   "O1"};

}  // namespace

ListaGas::ListaGas(classTotale* totale) : totale(totale) {
    for (const char* designazione : designazioni14175)
        classificazioni.push_back(std::string("EN ISO 14175 ") + designazione);
    carica();
}

ListaGas::~ListaGas() {
    for (Gas* g : gas) delete g;
    for (Gas* g : gasEliminati) delete g;
}

void ListaGas::carica() {
    gas.clear();
    gasEliminati.clear();
    const struct {
        const char* file;
        const char* radice;
        std::vector<Gas*>* destinazione;
    } files[] = {{"Gas.itsl", "Gas", &gas}, {"GasEliminati.itsl", "GasEliminati", &gasEliminati}};
    for (const auto& f : files) {
        const XMLNode radice = caricaArchivio(totale, f.file, f.radice);
        const int n = radice.nChildNode("gas");
        for (int i = 0; i < n; ++i) {
            Gas* g = new Gas(this);
            g->caricaXML(radice.getChildNode("gas", i));
            f.destinazione->push_back(g);
        }
    }
    salvata = true;
}

bool ListaGas::salva() {
    const struct {
        const char* file;
        const char* radice;
        const std::vector<Gas*>* origine;
    } files[] = {{"Gas.itsl", "Gas", &gas}, {"GasEliminati.itsl", "GasEliminati", &gasEliminati}};
    std::vector<std::string> nonScritti;
    for (const auto& f : files) {
        XMLNode radice = XMLNode::createXMLTopNode(f.radice);
        for (const Gas* g : *f.origine) g->salvaXML(radice.addChild("gas"));
        if (!salvaArchivio(totale, f.file, radice)) nonScritti.push_back(f.file);
    }
    return esitoSalvataggio(totale, nonScritti, "gas_salvati_CORRETTO", "SALVA_GAS_FALLITO");
}

std::string ListaGas::prossimoId() const { return prossimoIdDi(gas, gasEliminati); }

Gas* ListaGas::getGas(int i) const {
    if (i < 0 || i >= getNumero()) return nullptr;
    return gas[static_cast<std::size_t>(i)];
}

Gas* ListaGas::trovaPerId(const std::string& id) const { return trovaIdIn(gas, id); }

Gas* ListaGas::nuovoGas() {
    Gas* g = new Gas(this);
    g->setId(prossimoId());
    gas.push_back(g);
    return g;
}

Gas* ListaGas::duplicaGas(const Gas* sorgente) {
    Gas* g = new Gas(this);
    g->setId(prossimoId());
    if (sorgente != nullptr) g->copiaDa(*sorgente);
    gas.push_back(g);
    return g;
}

void ListaGas::aggiungi(Gas* nuovo) { gas.push_back(nuovo); }

void ListaGas::rimuoviIndice(int i) { spostaInEliminati(gas, gasEliminati, i); }

void ListaGas::rimuovi(const Gas* daRimuovere) {
    const int i = posizioneDi(gas, daRimuovere);
    if (i >= 0) rimuoviIndice(i);
}

void ListaGas::rimuoviPerId(const std::string& id) {
    const int i = posizioneDiId(gas, id);
    if (i >= 0) rimuoviIndice(i);
}
