#include "personnel/ListaDipendenti.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "core/gestoreXML.h"
#include "personnel/Dipendente.h"

#include <algorithm>

namespace {

DescrizioneLista descrizioneDipendenti() {
    DescrizioneLista d;
    d.fileVivi = "Dipendenti.xml";
    d.radiceVivi = "Dipendenti";
    d.fileEliminati = "DipendentiEliminati.xml";
    d.radiceEliminati = "DipendentiEliminati";
    d.elemento = "dipendente";
    return d;
}

// Takes back every reference to the event; true when there was one.
bool togliRiferimenti(Dipendente& d, const std::string& id) {
    bool tolto = false;
    const auto prima = d.qualifiche.size();
    d.qualifiche.erase(std::remove_if(d.qualifiche.begin(), d.qualifiche.end(),
                                      [&](const Qualifica& q) { return q.idEvento == id; }),
                       d.qualifiche.end());
    tolto = d.qualifiche.size() != prima;
    for (Qualifica& q : d.qualifiche) {
        for (std::size_t i = q.idRinnovi.size(); i-- > 0;) {
            if (q.idRinnovi[i] != id) continue;
            q.idRinnovi.erase(q.idRinnovi.begin() + static_cast<long>(i));
            if (i < q.scadenzeRinnovi.size())
                q.scadenzeRinnovi.erase(q.scadenzeRinnovi.begin() + static_cast<long>(i));
            tolto = true;
        }
    }
    for (std::size_t i = d.idVisitaOculistica.size(); i-- > 0;) {
        if (d.idVisitaOculistica[i] != id) continue;
        d.idVisitaOculistica.erase(d.idVisitaOculistica.begin() + static_cast<long>(i));
        if (i < d.dataScadenzaOculistica.size())
            d.dataScadenzaOculistica.erase(d.dataScadenzaOculistica.begin() + static_cast<long>(i));
        tolto = true;
    }
    return tolto;
}

}  // namespace

ListaDipendenti::ListaDipendenti(classTotale* totale, bool assegnaId)
    : assegnaId(assegnaId),
      totale(totale),
      elenco(totale, descrizioneDipendenti(), dipendenti, eliminati) {}

ListaDipendenti::~ListaDipendenti() = default;

Dipendente* ListaDipendenti::conserva(std::unique_ptr<Dipendente> dipendente) {
    posseduti.push_back(std::move(dipendente));
    return posseduti.back().get();
}

// ------------------------------------------------------------ the files

void ListaDipendenti::carica() {
    // The objects read before stay in `posseduti`: other lists may point at them.
    elenco.carica([this](const XMLNode& nodo, const std::string&, bool) {
        Dipendente* d = conserva(std::make_unique<Dipendente>(this));
        d->caricaXML(nodo);
        return d;
    });
}

bool ListaDipendenti::salva(std::vector<std::string>* nonScritti) {
    const DescrizioneLista& d = elenco.descrizione();
    const struct {
        const std::string& file;
        const std::string& radice;
        const std::vector<Dipendente*>& lato;
    } files[] = {{d.fileVivi, d.radiceVivi, dipendenti},
                 {d.fileEliminati, d.radiceEliminati, eliminati}};
    // An employee moved to the deleted ones is in one file or the other,
    // also when a write fails or the process dies between the two.
    os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale));
    bool riuscito = true;
    for (const auto& f : files) {
        XMLNode radice = XMLNode::createXMLTopNode(f.radice);
        for (const Dipendente* dip : f.lato) dip->salvaXML(radice.addChild(d.elemento));
        if (listaRecord::salvaArchivio(totale, f.file, radice)) continue;
        riuscito = false;
        if (nonScritti != nullptr)
            nonScritti->push_back(totale != nullptr && totale->gestoreXML != nullptr
                                      ? totale->gestoreXML->percorsoCompleto(true, f.file)
                                      : f.file);
        break;
    }
    // Within a larger change (a chart's or a training event's save) its
    // caller puts back that change's files, these with them, and tells the
    // user once when even that fails.
    if (!riuscito && insieme.esterna()) listaRecord::annullaSalvataggio(totale, insieme);
    // On its own, the files stand only once the journal is closed; the
    // caller names it among those not written when it cannot be.
    if (riuscito && insieme.esterna() && !insieme.concludi()) {
        listaRecord::annullaSalvataggio(totale, insieme);
        if (nonScritti != nullptr) nonScritti->push_back(listaRecord::cartellaDiario(totale));
        riuscito = false;
    }
    // The welders follow the employees in memory, whatever the disk did.
    if (aggiornaSaldatori) aggiornaSaldatori();
    if (riuscito) avvisaRegistro(totale, TipoRegistro::dipendenti);
    return riuscito;
}

// ------------------------------------------------------------ Ids and changes

std::string ListaDipendenti::prossimoId() const { return elenco.prossimoId(); }

bool ListaDipendenti::aggiungi(Dipendente* dipendente) {
    if (dipendente == nullptr) return false;
    if (assegnaId) {
        std::string id;
        if (!elenco.nuovoId(id)) return false;
        dipendente->setId(id);
    }
    dipendenti.push_back(dipendente);
    return true;
}

Dipendente* ListaDipendenti::nuovoDipendente() {
    // Kept by the company list, which outlives every link list and may come
    // to hold him.
    ListaDipendenti* custode = this;
    if (!assegnaId && totale != nullptr && totale->listaDipendenti != nullptr)
        custode = totale->listaDipendenti;
    auto nuovo = std::make_unique<Dipendente>(custode);
    Dipendente* d = nuovo.get();
    if (!aggiungi(d)) return nullptr;
    custode->conserva(std::move(nuovo));
    return d;
}

void ListaDipendenti::rimuovi(int i) { elenco.spostaInEliminati(i); }

void ListaDipendenti::rimuoviDipendente(Dipendente* dipendente) {
    for (int i = elenco.posizioneDi(dipendente); i >= 0; i = elenco.posizioneDi(dipendente))
        elenco.spostaInEliminati(i);
}

void ListaDipendenti::sostituisci(Dipendente* vecchio, Dipendente* nuovo) {
    std::replace(dipendenti.begin(), dipendenti.end(), vecchio, nuovo);
}

// ------------------------------------------------------------ lookups

Dipendente* ListaDipendenti::getDipendente(int i) const { return elenco.vivo(i); }

Dipendente* ListaDipendenti::getEliminato(int i) const {
    if (i < 0 || i >= static_cast<int>(eliminati.size())) return nullptr;
    return eliminati[static_cast<std::size_t>(i)];
}

Dipendente* ListaDipendenti::trovaPerId(const std::string& id) const { return elenco.trovaPerId(id); }

Dipendente* ListaDipendenti::trovaEliminatoPerId(const std::string& id) const {
    for (Dipendente* d : eliminati)
        if (d->getId() == id) return d;
    return nullptr;
}

Dipendente* ListaDipendenti::trovaPerNome(const std::string& nomeVisualizzato) const {
    for (Dipendente* d : dipendenti)
        if (d->getNomeVisualizzato() == nomeVisualizzato) return d;
    return nullptr;
}

Dipendente* ListaDipendenti::trovaPerNomeCognome(const std::string& cognome,
                                                 const std::string& nome) const {
    if (cognome.empty() || nome.empty()) return nullptr;
    for (Dipendente* d : dipendenti)
        if (d->getCognome() == cognome && d->getNome() == nome) return d;
    return nullptr;
}

std::vector<Dipendente*> ListaDipendenti::getControlloriPerMetodo(int metodo) const {
    std::vector<Dipendente*> controllori;
    for (Dipendente* d : dipendenti)
        for (const Qualifica& q : d->qualifiche)
            if (q.tipoQualifica == Qualifica::CONTROLLORE && q.tipoControllo == metodo)
                controllori.push_back(d);
    return controllori;
}

// ------------------------------------------------------------ a deleted event

bool ListaDipendenti::rimuoviQualificheEvento(const std::string& idEvento,
                                              std::vector<std::string>* nonScritti) {
    if (idEvento.empty()) return true;
    bool cambiato = false;
    for (Dipendente* d : dipendenti) cambiato = togliRiferimenti(*d, idEvento) || cambiato;
    // Saved only: reading the files again would give other lists stale
    // objects and repeat the urgent-deadline lines.
    return !cambiato || salva(nonScritti);
}
