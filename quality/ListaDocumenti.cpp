/*
 * Builds a board of groups and documents in memory from one XML file and lets callers look up, add
 * and remove entries by position or name. Loading runs from ricarica through carica, which finds
 * and parses the file, to caricaDa, which turns its elements into objects. The methods that take
 * an index check it first, so a bad one gives an empty result or does nothing. Additions and
 * removals change only the lists in memory, and the next ricarica drops them.
 */
#include "quality/ListaDocumenti.h"

#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "core/utilitaNumeri.h"
#include "files/gestoreCartella.h"

namespace {

// A missing child leaves `valore` as it was, so a group without `posx` keeps the 0 it was built
// with.
void leggiIntero(const XMLNode& elemento, const std::string& nome, int& valore) {
    std::string testo;
    if (elemento.getChildText(nome, testo)) valore = stringaInIntero(testo);
}

}  // namespace

ListaDocumenti::ListaDocumenti(classTotale* totale, const std::string& nome)
    : totale(totale), nome(nome) {
    ricarica();
}

// Clearing comes first because carica only appends: without it a second reading would show each
// group twice.
void ListaDocumenti::ricarica() {
    gruppi.clear();
    carica();
}

std::string ListaDocumenti::percorsoFile() const {
    const std::string cartella =
        totale && totale->gestoreCartellaDati ? totale->gestoreCartellaDati->percorsoCartella : "";
    return cartella + "/docs/" + nome + ".xml";
}

void ListaDocumenti::carica() {
    if (!totale || !totale->gestoreXML) return;
    // Failures (missing docs folder, damaged file) are reported by the XML
    // service and leave the board empty.
    const XMLNode radice = totale->gestoreXML->caricaXML(false, percorsoFile(), "Documenti");
    // An empty root covers both a failed read and a file with no content, and in both cases
    // nothing is appended.
    if (radice.isEmpty()) return;
    caricaDa(radice);
}

void ListaDocumenti::caricaDa(const XMLNode& radice) {
    const int n = radice.nChildNode("gruppo");
    for (int i = 0; i < n; ++i) {
        const XMLNode elemento = radice.getChildNode("gruppo", i);
        auto gruppo = std::make_shared<GruppoDocumenti>();
        elemento.getChildText("nome", gruppo->nome);
        leggiIntero(elemento, "posx", gruppo->posx);
        leggiIntero(elemento, "posy", gruppo->posy);
        leggiIntero(elemento, "sizex", gruppo->sizex);
        leggiIntero(elemento, "sizey", gruppo->sizey);
        const int m = elemento.nChildNode("documento");
        for (int j = 0; j < m; ++j) {
            auto documento = std::make_unique<Documento>(this);
            documento->caricaXML(elemento.getChildNode("documento", j));
            gruppo->documenti.push_back(std::move(documento));
        }
        gruppi.push_back(std::move(gruppo));
    }
}

bool ListaDocumenti::dentro(int gruppo) const {
    return gruppo >= 0 && gruppo < numeroGruppi();
}

int ListaDocumenti::numeroGruppi() const { return static_cast<int>(gruppi.size()); }

std::shared_ptr<GruppoDocumenti> ListaDocumenti::getGruppo(int indice) const {
    if (!dentro(indice)) return std::make_shared<GruppoDocumenti>();
    return gruppi[static_cast<std::size_t>(indice)];
}

// The 0 for a group outside the list also serves getDocumento and eliminaDocumento: with group -1
// and document 0, their test 0 >= 0 holds and they stop before indexing `gruppi`.
int ListaDocumenti::numeroDocumenti(int gruppo) const {
    if (!dentro(gruppo)) return 0;
    return static_cast<int>(gruppi[static_cast<std::size_t>(gruppo)]->documenti.size());
}

// The board keeps ownership, so the pointer must not be deleted or kept past the removal of the
// document.
Documento* ListaDocumenti::getDocumento(int gruppo, int documento) const {
    if (documento < 0 || documento >= numeroDocumenti(gruppo)) return nullptr;
    return gruppi[static_cast<std::size_t>(gruppo)]->documenti[static_cast<std::size_t>(documento)].get();
}

Documento* ListaDocumenti::trovaDocumento(const std::string& nomeDocumento) const {
    for (const auto& gruppo : gruppi)
        for (const auto& documento : gruppo->documenti)
            if (documento->getNome() == nomeDocumento) return documento.get();
    return nullptr;
}

void ListaDocumenti::aggiungiGruppo(std::shared_ptr<GruppoDocumenti> gruppo) {
    if (gruppo) gruppi.push_back(std::move(gruppo));
}

void ListaDocumenti::aggiungiGruppo() { gruppi.push_back(std::make_shared<GruppoDocumenti>()); }

// The groups after the erased one move down by one, so positions held by a caller must be read
// again.
void ListaDocumenti::eliminaGruppo(int indice) {
    if (dentro(indice)) gruppi.erase(gruppi.begin() + indice);
}

// Takes the document over even when it refuses it: with a group outside the list it is destroyed
// on return.
void ListaDocumenti::aggiungiDocumento(int gruppo, std::unique_ptr<Documento> documento) {
    if (!dentro(gruppo) || !documento) return;
    gruppi[static_cast<std::size_t>(gruppo)]->documenti.push_back(std::move(documento));
}

void ListaDocumenti::aggiungiDocumento(int gruppo) {
    aggiungiDocumento(gruppo, std::make_unique<Documento>(this));
}

void ListaDocumenti::eliminaDocumento(int gruppo, int documento) {
    if (documento < 0 || documento >= numeroDocumenti(gruppo)) return;
    auto& documenti = gruppi[static_cast<std::size_t>(gruppo)]->documenti;
    documenti.erase(documenti.begin() + documento);
}

// Removes each document with that name in all groups, where trovaDocumento stops at the first.
void ListaDocumenti::eliminaDocumento(const std::string& nomeDocumento) {
    for (const auto& gruppo : gruppi) {
        auto& documenti = gruppo->documenti;
        // erase returns the element that followed, so the iterator steps on by itself only when
        // nothing was removed.
        for (auto it = documenti.begin(); it != documenti.end();)
            it = (*it)->getNome() == nomeDocumento ? documenti.erase(it) : it + 1;
    }
}
