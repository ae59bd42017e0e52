/*
 * Keeps the WPQR records in memory and passes the shared file, identifier and deletion work to
 * elenco, which operates on the two vectors wpqr and wpqrEliminate. Records are made by crea,
 * which puts them in posseduti; the two vectors hold plain pointers, so moving a record between
 * them never frees it. Loading fills the lists, editing changes them in memory, and salvaXML
 * writes them and then notifies the register.
 */
#include "procedures/ListaWpqr.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "files/cartelleAllegati.h"
#include "procedures/WPQR.h"

namespace {

DescrizioneLista descrizioneWpqr() {
    DescrizioneLista d;
    d.fileVivi = "WPQR.xml";
    d.radiceVivi = "WPQR";
    d.fileEliminati = "WPQREliminate.xml";
    d.radiceEliminati = "WPQREliminate";
    d.elemento = "WPQR";
    d.chiaveSalvata = "WPQR_SALVATe_CORRETTO";
    d.chiaveErrore = "SALVA_WPQR_FALLITO";
    return d;
}

}  // namespace

ListaWpqr::ListaWpqr(classTotale* totale)
    : totale(totale), elenco(totale, descrizioneWpqr(), wpqr, wpqrEliminate) {}

// Defined here because destroying the owned records needs the full WPQR type, which the header
// only declares.
ListaWpqr::~ListaWpqr() = default;

// The returned pointer stays good when posseduti grows, since only the unique_ptr moves. The
// caller must still put the record in a list.
WPQR* ListaWpqr::crea() {
    posseduti.push_back(std::make_unique<WPQR>(this));
    return posseduti.back().get();
}

void ListaWpqr::caricaXML() {
    elenco.carica([this](const XMLNode& nodo, const std::string& file, bool) {
        WPQR* w = crea();
        w->caricaXML(nodo);
        idNominaCartella(totale, file, w->getNome(), w->getId());
        return w;
    });
    // Identifiers given here exist only in memory, so the list then counts as unsaved.
    salvata = !elenco.numeraSenzaId([](WPQR& w, const std::string& id) { w.setId(id); });
}

WPQR* ListaWpqr::primaSenzaPassate() const {
    for (WPQR* w : wpqr)
        if (w->passate.empty()) return w;
    return nullptr;
}

bool ListaWpqr::salvaXML() {
    if (primaSenzaPassate() != nullptr) return false;
    // Staged files move only once both files name them, and the save stands
    // only once they moved.
    if (!elenco.salva([](const WPQR& w, XMLNode nodo) { w.salvaXML(nodo); },
                      [](WPQR& w) { return w.salvaFile(); }))
        return false;
    salvata = true;
    avvisaRegistro(totale, TipoRegistro::wpqr);
    return true;
}

void ListaWpqr::scartaNonSalvate() {
    elenco.perOgniNonSalvato([this](const WPQR& w) { scartaCartellaMaiSalvata(totale, w.cartella()); });
}

std::string ListaWpqr::nuovoId() const { return elenco.prossimoId(); }

WPQR* ListaWpqr::trovaWpqr(const std::string& id) const { return elenco.trovaPerId(id); }

WPQR* ListaWpqr::trovaWpqrEliminata(const std::string& id) const {
    for (WPQR* w : wpqrEliminate)
        if (w->getId() == id) return w;
    return nullptr;
}

WPQR* ListaWpqr::getWpqr(int i) const { return elenco.vivo(i); }

WPQR* ListaWpqr::getWpqrEliminata(int i) const {
    if (i < 0 || i >= getNumeroWpqrEliminate()) return nullptr;
    return wpqrEliminate[static_cast<std::size_t>(i)];
}

void ListaWpqr::sostituisci(const WPQR* vecchia, WPQR* nuova) {
    // Bound by reference, so that the assignment changes the vector's own entry.
    for (WPQR*& w : wpqr)
        if (w == vecchia) w = nuova;
}

bool ListaWpqr::aggiungiWpqr(WPQR* nuova) {
    std::string id;
    if (!elenco.nuovoId(id)) return false;
    nuova->setId(id);
    wpqr.push_back(nuova);
    return true;
}

WPQR* ListaWpqr::nuovaWpqr() {
    WPQR* w = crea();
    // On failure the record stays in posseduti, unlisted, until the list is destroyed.
    return aggiungiWpqr(w) ? w : nullptr;
}

WPQR* ListaWpqr::duplicaWpqr(const WPQR* sorgente) {
    std::string id;
    // The identifier is obtained before crea, so a refusal leaves no unused record behind.
    if (sorgente == nullptr || !elenco.nuovoId(id)) return nullptr;
    WPQR* w = crea();
    w->setId(id);
    w->duplica(*sorgente);
    wpqr.push_back(w);
    return w;
}

void ListaWpqr::eliminaWpqr(int i) {
    // One no save ever wrote is dropped whole: what was put in its folder
    // (a drawing goes straight there) is no record's.
    const WPQR* w = getWpqr(i);
    // Done before the move, after which position i no longer stands for this record.
    if (elenco.maiSalvato(*w)) scartaCartellaMaiSalvata(totale, w->cartella());
    elenco.spostaInEliminati(i);
}

void ListaWpqr::elimina(const WPQR* daEliminare) {
    const int i = elenco.posizioneDi(daEliminare);
    if (i >= 0) eliminaWpqr(i);
}
