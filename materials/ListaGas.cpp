/*
 * Keeps the live and the deleted gases in two vectors it owns and hands both to elenco, which does
 * the reading, writing, numbering and moving. The constructor loads both files, so a list is
 * filled as soon as it exists. A new gas gets its Id from elenco first and then joins the end of
 * the live vector.
 */
#include "materials/ListaGas.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "materials/Gas.h"

namespace {

DescrizioneLista descrizioneGas() {
    DescrizioneLista d;
    d.fileVivi = "Gas.itsl";
    d.radiceVivi = "Gas";
    d.fileEliminati = "GasEliminati.itsl";
    d.radiceEliminati = "GasEliminati";
    d.elemento = "gas";
    d.chiaveSalvata = "gas_salvati_CORRETTO";
    d.chiaveErrore = "SALVA_GAS_FALLITO";
    return d;
}

const char* const designazioni14175[] = {
    "I1",  "I2",  "I3",  "M11", "M12", "M13", "M14", "M20", "M21", "M22", "M23",
    "M24", "M25", "M26", "M27", "M31", "M32", "M33", "M34", "M35", "C1",  "C2",
    "R1",  "R2",  "N1",  "N2",  "N3",  "N4",  "N5",  "Z",   "O1"};

}  // namespace

ListaGas::ListaGas(classTotale* totale)
    : totale(totale), elenco(totale, descrizioneGas(), gas, gasEliminati) {
    // Each entry becomes a full designation: "M21" is stored as "EN ISO 14175 M21".
    for (const char* designazione : designazioni14175)
        classificazioni.push_back(std::string("EN ISO 14175 ") + designazione);
    carica();
}

ListaGas::~ListaGas() {
    for (Gas* g : gas) delete g;
    for (Gas* g : gasEliminati) delete g;
}

void ListaGas::carica() {
    elenco.carica([this](const XMLNode& nodo, const std::string&, bool) {
        Gas* g = new Gas(this);
        g->caricaXML(nodo);
        return g;
    });
    salvata = true;
}

bool ListaGas::salva() {
    // A failed write returns before the confirmation is queued. salvata is not changed here in
    // either case; that is left to the caller.
    if (!elenco.salva([](const Gas& g, XMLNode nodo) { g.salvaXML(nodo); })) return false;
    avvisaRegistro(totale, TipoRegistro::gas);
    return true;
}

std::string ListaGas::prossimoId() const { return elenco.prossimoId(); }

Gas* ListaGas::getGas(int i) const { return elenco.vivo(i); }

Gas* ListaGas::trovaPerId(const std::string& id) const { return elenco.trovaPerId(id); }

Gas* ListaGas::nuovoGas() {
    std::string id;
    if (!elenco.nuovoId(id)) return nullptr;
    Gas* g = new Gas(this);
    g->setId(id);
    gas.push_back(g);
    return g;
}

Gas* ListaGas::duplicaGas(const Gas* sorgente) {
    std::string id;
    // The Id comes before the allocation, so a refusal leaves nothing to free. A null sorgente
    // still gives a gas, with default values.
    if (!elenco.nuovoId(id)) return nullptr;
    Gas* g = new Gas(this);
    g->setId(id);
    if (sorgente != nullptr) g->copiaDa(*sorgente);
    gas.push_back(g);
    return g;
}

void ListaGas::aggiungi(Gas* nuovo) { gas.push_back(nuovo); }

void ListaGas::rimuoviIndice(int i) { elenco.spostaInEliminati(i); }

void ListaGas::rimuovi(const Gas* daRimuovere) {
    const int i = elenco.posizioneDi(daRimuovere);
    if (i >= 0) rimuoviIndice(i);
}

void ListaGas::rimuoviPerId(const std::string& id) {
    const int i = elenco.posizioneDiId(id);
    if (i >= 0) rimuoviIndice(i);
}
