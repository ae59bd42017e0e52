/*
 * Keeps the base materials, live and deleted, and finds those in stock that fit a set of welding
 * ranges. Loading, saving, numbering and removal go through elenco, which works on the two vectors
 * owned here. A record's certificates are filed by the callback passed to the save, after its
 * names are written. The search looks at live materials only and returns the list's own pointers,
 * which stay valid only as long as the records do.
 */
#include "materials/ListaMatBase.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "files/cartelleAllegati.h"
#include "materials/Lotto.h"
#include "materials/MatBase.h"
#include "welding/ParametriSaldatura.h"

using listaRecord::segnalaNomiRifiutati;

namespace {

DescrizioneLista descrizioneMateriali() {
    DescrizioneLista d;
    d.fileVivi = "MaterialiBase.itsl";
    d.radiceVivi = "MaterialiBase";
    d.fileEliminati = "MaterialiBaseEliminati.itsl";
    d.radiceEliminati = "MaterialiBaseEliminati";
    d.elemento = "materiale";
    d.chiaveSalvata = "matBase_salvati_CORRETTO";
    d.chiaveErrore = "SALVA_MAT_BASE_FALLITO";
    return d;
}

// Only the lower bounds are compared, and only those of side 1. A minimum thickness of 10 matches
// another 10 whatever the maxima are, while 10 and 10.5 do not match.
bool stessoMateriale(const ParametriSaldatura& a, const ParametriSaldatura& b) {
    // Exact on purpose: a position names the stock it was cut from.
    return a.tipoMateriale1 == b.tipoMateriale1 &&
           a.spessore1[ParametriSaldatura::MIN] == b.spessore1[ParametriSaldatura::MIN] &&
           a.diametro1[ParametriSaldatura::MIN] == b.diametro1[ParametriSaldatura::MIN] &&
           a.forma1 == b.forma1;
}

// A material with no batches counts as in stock, since nothing says it is used up. One open batch
// among several used ones is enough; if all are used up the answer is false.
bool haScorta(const MatBase& m) {
    if (m.lotti.empty()) return true;
    for (const Lotto* lotto : m.lotti)
        if (!lotto->esaurito) return true;
    return false;
}

}  // namespace

ListaMatBase::ListaMatBase(classTotale* totale)
    : totale(totale), elenco(totale, descrizioneMateriali(), materiali, materialiEliminati) {
    carica();
}

ListaMatBase::~ListaMatBase() {
    for (MatBase* m : materiali) delete m;
    for (MatBase* m : materialiEliminati) delete m;
}

void ListaMatBase::carica() {
    elenco.carica([this](const XMLNode& nodo, const std::string& file, bool) {
        MatBase* m = new MatBase(this);
        std::vector<std::string> rifiutati;
        m->caricaXML(nodo, &rifiutati);
        segnalaNomiRifiutati(totale, file, m->getNome(), rifiutati);
        idNominaCartella(totale, file, m->getNome(), m->getId());
        return m;
    });
    // A true answer from numeraSenzaId leaves the list marked unsaved from the start. setId is
    // used, rather than the field, as for any other new Id.
    salvata = !elenco.numeraSenzaId([](MatBase& m, const std::string& id) { m.setId(id); });
}

bool ListaMatBase::salva() {
    // Certificates are filed only once their names are on disk.
    if (!elenco.salva([](const MatBase& m, XMLNode nodo) { m.salvaXML(nodo); },
                      [](MatBase& m) { return m.confermaFile(); }))
        return false;
    avvisaRegistro(totale, TipoRegistro::materialiBase);
    return true;
}

std::string ListaMatBase::prossimoId() const { return elenco.prossimoId(); }

MatBase* ListaMatBase::getMatBase(int i) const { return elenco.vivo(i); }

MatBase* ListaMatBase::trovaPerId(const std::string& id) const { return elenco.trovaPerId(id); }

MatBase* ListaMatBase::nuovoMatBase() {
    std::string id;
    if (!elenco.nuovoId(id)) return nullptr;
    MatBase* m = new MatBase(this);
    m->setId(id);
    materiali.push_back(m);
    return m;
}

MatBase* ListaMatBase::duplicaMatBase(const MatBase* sorgente) {
    std::string id;
    if (!elenco.nuovoId(id)) return nullptr;
    MatBase* m = new MatBase(this);
    m->setId(id);
    // With a null sorgente the result is a plain new material, the same as nuovoMatBase gives.
    if (sorgente != nullptr) m->copiaDa(*sorgente);
    materiali.push_back(m);
    return m;
}

// From here on the list owns the record and its destructor deletes it.
void ListaMatBase::aggiungi(MatBase* nuovo) { materiali.push_back(nuovo); }

void ListaMatBase::rimuoviIndice(int i) { elenco.spostaInEliminati(i); }

void ListaMatBase::rimuovi(const MatBase* daRimuovere) {
    const int i = elenco.posizioneDi(daRimuovere);
    if (i >= 0) rimuoviIndice(i);
}

void ListaMatBase::rimuoviPerId(const std::string& id) {
    const int i = elenco.posizioneDiId(id);
    if (i >= 0) rimuoviIndice(i);
}

// A material must match every range, so ranges with minimum thicknesses 8 and 10 together find
// nothing. With no ranges at all, every live material in stock is returned.
std::vector<MatBase*> ListaMatBase::trovaCompatibiliDisponibili(
    const std::vector<const ParametriSaldatura*>& intervalli) const {
    std::vector<MatBase*> risultato;
    for (MatBase* m : materiali) {
        bool adatto = true;
        // A single null range rules out every material. The null test stands first because the
        // comparison dereferences p.
        for (const ParametriSaldatura* p : intervalli)
            if (p == nullptr || !stessoMateriale(*m->parametri, *p)) adatto = false;
        if (adatto && haScorta(*m)) risultato.push_back(m);
    }
    return risultato;
}
