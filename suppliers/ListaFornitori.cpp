/*
 * Keeps suppliers as light lines whose `elemento` is the position of the supplier's element in its
 * XML file, or -1 while it has never been saved. A full record is read by going from a line back
 * to the file. Saving rewrites the live file and rebuilds both lists from disk, whereas deleting
 * adjusts the lists in memory once both files are written. The two vectors are shared with
 * `elenco`, which looks lines up and moves them, so a pointer to a line lasts only until the next
 * reload.
 */
#include "suppliers/ListaFornitori.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "files/cartelleAllegati.h"
#include "suppliers/Fornitore.h"

const char* const ListaFornitori::fileVivi = "ListaFornitori.xml";
const char* const ListaFornitori::fileEliminati = "ListaFornitoriEliminati.xml";

namespace {

const char* const radiceVivi = "ListaFornitori";
const char* const radiceEliminati = "ListaFornitoriEliminati";
const char* const elemento = "fornitore";

DescrizioneLista descrizioneFornitori() {
    DescrizioneLista d;
    d.fileVivi = ListaFornitori::fileVivi;
    d.radiceVivi = radiceVivi;
    d.fileEliminati = ListaFornitori::fileEliminati;
    d.radiceEliminati = radiceEliminati;
    d.elemento = elemento;
    return d;
}

// The range test is made on the signed value, before the cast: -1 as a std::size_t would be a huge
// index.
std::string testoVoce(const std::vector<VoceRegistro*>& voci, int i, bool nome) {
    if (i < 0 || i >= static_cast<int>(voci.size())) return "";
    const VoceRegistro* v = voci[static_cast<std::size_t>(i)];
    return nome ? v->nome : v->Id;
}

}  // namespace

ListaFornitori::ListaFornitori(classTotale* totale)
    : totale(totale), elenco(totale, descrizioneFornitori(), voci, vociEliminate) {
    std::vector<std::string> documentiNominati;
    carica(&documentiNominati);
    sistemaDocumentiInAttesa(documentiNominati);
}

ListaFornitori::~ListaFornitori() {
    registro::liberaVoci(voci);
    registro::liberaVoci(vociEliminate);
}

// Passing null skips the gathering of document names, which only the constructor needs; a reload
// after a save therefore leaves waiting uploads alone.
void ListaFornitori::caricaXML() { carica(nullptr); }

void ListaFornitori::carica(std::vector<std::string>* documentiNominati) {
    registro::liberaVoci(voci);
    registro::liberaVoci(vociEliminate);
    // One counter for each file, since the same callback receives the elements of both.
    int posizione[2] = {0, 0};
    elenco.carica([&](const XMLNode& nodo, const std::string&, bool eliminato) -> VoceRegistro* {
        // Counted before the Id test, so that skipped elements still take a place: with the second
        // of three elements lacking an Id, the third gets 2, not 1, which is its true position in
        // the file.
        const int qui = posizione[eliminato ? 1 : 0]++;
        if (documentiNominati != nullptr) {
            // Gathered before the Id test and for both files, so documents named by a deleted
            // supplier, or by an element without an Id, count as named too.
            const int n = nodo.nChildNode("documentiScansionati");
            for (int i = 0; i < n; ++i)
                documentiNominati->push_back(nodo.getChildNode("documentiScansionati", i).getText());
        }
        const std::string id = registro::idElemento(nodo);
        if (id.empty()) return nullptr;
        auto* voce = new VoceRegistro{id, "NUOVO_FORNITORE", qui};
        nodo.getChildText("nome", voce->nome);
        return voce;
    });
}

void ListaFornitori::sistemaDocumentiInAttesa(const std::vector<std::string>& documentiNominati) {
    const CartelleRecord cartelle = cartelleFornitori(totale);
    const std::string cartella = cartelle.cartella();
    const std::string cartellaTmp = cartelle.cartellaTmp();
    if (cartellaTmp.empty()) return;
    recuperaAllegatiSalvati(totale, cartella, cartellaTmp, documentiNominati);
    // The folder all suppliers share, and other programs with them: no save
    // of one of them may clean it, and the start takes only what this data
    // folder staged there and no saved supplier names.
    scartaInAttesaPropri(totale, registroFornitoriInAttesa(totale), cartellaTmp, documentiNominati);
}

std::string ListaFornitori::getIdFornitore(int i) const { return testoVoce(voci, i, false); }
std::string ListaFornitori::getNomeFornitore(int i) const { return testoVoce(voci, i, true); }
std::string ListaFornitori::getIdEliminato(int i) const { return testoVoce(vociEliminate, i, false); }
std::string ListaFornitori::getNomeEliminato(int i) const {
    return testoVoce(vociEliminate, i, true);
}

std::unique_ptr<Fornitore> ListaFornitori::leggi(const VoceRegistro* voce, const char* file,
                                                 const char* radice) {
    if (voce == nullptr || voce->elemento < 0) return nullptr;
    const XMLNode nodo = registro::elementoDellaVoce(
        listaRecord::caricaArchivio(totale, file, radice), elemento, *voce);
    if (nodo.isEmpty()) return nullptr;
    auto fornitore = std::make_unique<Fornitore>(this);
    // Refused names are collected during the read and reported after it, when getNome can tell
    // whose they are.
    std::vector<std::string> rifiutati;
    fornitore->caricaXML(nodo, &rifiutati);
    listaRecord::segnalaNomiRifiutati(totale, file, fornitore->getNome(), rifiutati);
    return fornitore;
}

// Answers from the line in memory without opening the file: a new supplier's -1 gives false until
// salvaFornitore reloads the lines.
bool ListaFornitori::scrittoInArchivio(const std::string& id) const {
    const VoceRegistro* voce = elenco.vivo(elenco.posizioneDiId(id));
    return voce != nullptr && voce->elemento >= 0;
}

std::unique_ptr<Fornitore> ListaFornitori::caricaFornitore(int i) {
    return leggi(elenco.vivo(i), fileVivi, radiceVivi);
}

std::unique_ptr<Fornitore> ListaFornitori::caricaEliminato(int i) {
    if (i < 0 || i >= getNumeroEliminati()) return nullptr;
    return leggi(vociEliminate[static_cast<std::size_t>(i)], fileEliminati, radiceEliminati);
}

std::string ListaFornitori::prossimoId() const { return elenco.prossimoId(); }

std::unique_ptr<Fornitore> ListaFornitori::nuovoFornitore() {
    std::string id;
    if (!elenco.nuovoId(id)) return nullptr;
    auto fornitore = std::make_unique<Fornitore>(this);
    fornitore->setId(id);
    // This line exists in memory only, so a reload drops it unless its supplier has been written
    // by then.
    voci.push_back(new VoceRegistro{id, fornitore->getNome(), -1});
    return fornitore;
}

bool ListaFornitori::salvaFornitore(const Fornitore& fornitore) {
    // Without an Id the element could never be found again.
    if (fornitore.getId().empty()) return false;
    XMLNode radice = registro::radiceDaScrivere(totale, fileVivi, radiceVivi);
    // If several elements share the Id, each is rewritten, so that no stale copy stays behind.
    const std::vector<int> posizioni = registro::posizioniConId(radice, elemento, fornitore.getId());
    if (posizioni.empty()) fornitore.salvaXML(radice.addChild(elemento));
    for (int p : posizioni) fornitore.salvaXML(radice.getChildNode(elemento, p));
    if (!listaRecord::salvaArchivio(totale, fileVivi, radice)) return false;
    // The reload gives a supplier just appended its real position in place of -1, and picks up a
    // changed name.
    caricaXML();
    avvisaRegistro(totale, TipoRegistro::fornitori);
    return true;
}

// Touches the file alone: vociEliminate and its count do not show the supplier until the next
// caricaXML, and no notice is sent.
bool ListaFornitori::aggiungiEliminato(const Fornitore& fornitore) {
    XMLNode radice = registro::radiceDaScrivere(totale, fileEliminati, radiceEliminati);
    fornitore.salvaXML(radice.addChild(elemento));
    return listaRecord::salvaArchivio(totale, fileEliminati, radice);
}

bool ListaFornitori::eliminaFornitore(int i) {
    VoceRegistro* voce = elenco.vivo(i);
    if (voce == nullptr) return false;
    // Found by Id, not by position: only the deleted supplier's own element
    // may leave the file.
    XMLNode vivi = listaRecord::caricaArchivio(totale, fileVivi, radiceVivi);
    const std::vector<int> posizioni = registro::posizioniConId(vivi, elemento, voce->Id);
    if (posizioni.empty()) {
        // Never saved (or no longer in the file): it only leaves the list.
        delete voce;
        // No element leaves the file here, so the positions of the other lines stay valid.
        voci.erase(voci.begin() + i);
        avvisaRegistro(totale, TipoRegistro::fornitori);
        return true;
    }

    // The element is copied whole, children of other names included, and
    // written to the deleted file before it leaves the live one; a write
    // that fails, or a process that dies, between the two leaves both files
    // as they were.
    os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale));
    XMLNode eliminati = registro::radiceDaScrivere(totale, fileEliminati, radiceEliminati);
    // Taken before the copies are added, so it is the position of the first one: with 3 elements
    // already there, the copies start at 3.
    const int posizioneEliminato = eliminati.nChildNode(elemento);
    for (int p : posizioni) eliminati.addChildCopy(vivi.getChildNode(elemento, p));
    if (!listaRecord::salvaArchivio(totale, fileEliminati, eliminati)) return false;

    // Goes from the last to the first because removing a child moves the later ones down: with
    // positions 1 and 4, removing 1 first would leave the other at 3.
    for (auto p = posizioni.rbegin(); p != posizioni.rend(); ++p)
        vivi.getChildNode(elemento, *p).deleteNodeContent();
    // The deleted file is already written at this point, so a failure has to undo the joint
    // change, not just return.
    if (!listaRecord::salvaArchivio(totale, fileVivi, vivi)) {
        listaRecord::annullaSalvataggio(totale, insieme);
        return false;
    }
    // It stands only once its journal is closed: one that cannot be would
    // bring the supplier back at the next start.
    if (!listaRecord::concludiSalvataggio(totale, insieme, "", "FORNITORE_ELIMINAZIONE_FALLITA")) return false;

    // The lists change only from here on, so every failed write above leaves them as they were.
    // After the move `i` no longer denotes this supplier, while `voce` still does.
    elenco.spostaInEliminati(i);
    voce->elemento = posizioneEliminato;
    // The remaining live lines must follow the elements removed: with 1 and 4 gone, the element
    // once at 6 is now at 4, and leggi relies on that number.
    registro::scalaPosizioni(voci, posizioni);
    avvisaRegistro(totale, TipoRegistro::fornitori);
    return true;
}

bool ListaFornitori::eliminaFornitoreId(const std::string& id) {
    // Looked up right before use, since each deletion shifts the lines after it.
    const int i = elenco.posizioneDiId(id);
    return i >= 0 && eliminaFornitore(i);
}
