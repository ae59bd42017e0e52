/*
 * Loads, creates, saves and deletes actions by combining a yearly register, which keeps the index
 * and the elements, with the relation files that hold their links. Positions (year, entry) refer
 * to the index in memory and shift when an entry is removed. A deletion clears the relation files
 * first, then the element, then the index entry, and the public paths through eliminaInsieme
 * restore both files and index if a step fails.
 */
#include "quality/ListaAzioni.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "files/ListaRecord.h"
#include "quality/Azione.h"
#include "quality/LetturaArchivio.h"
#include "quality/relazioni.h"

namespace {

DescrizioneRegistro descrizioneAzioni() {
    DescrizioneRegistro d;
    d.file = "ListaAzioni.xml";
    d.radice = "ListaAzioni";
    d.elemento = "azione";
    d.numeroNuovo = "NUOVA_AZIONE";
    d.chiaveIdNonValidi = "AZIONE_ID_NON_VALIDI";
    return d;
}

}  // namespace

ListaAzioni::ListaAzioni(classTotale* totale) : totale(totale), registro(totale, descrizioneAzioni()) {
    caricaXML();
}

ListaAzioni::~ListaAzioni() = default;

void ListaAzioni::caricaXML() { registro.carica(); }

std::unique_ptr<Azione> ListaAzioni::caricaAzione(int anno, int i) {
    LetturaArchivio lettura(totale);
    // The same reading pass serves the element and then its relations; the result is null when the
    // register has no element at this position.
    const XMLNode elemento = registro.elemento(anno, i, lettura);
    if (elemento.isEmpty()) return nullptr;
    auto azione = std::make_unique<Azione>(this);
    azione->caricaXML(elemento, lettura);
    return azione;
}

std::unique_ptr<Azione> ListaAzioni::nuovaAzione() {
    auto azione = std::make_unique<Azione>(this);
    azione->salvato = false;
    // The new action has no opening date yet, so it is listed under the current year.
    registro.aggiungiNuovo(azione->getAnno(), azione->getNumero());
    return azione;
}

ScritturaRegistro ListaAzioni::salvaAzione(const Azione& azione) {
    return registro.scrivi(azione.getAnno(), azione.getId(),
                           [&azione](XMLNode elemento, const std::string& id) {
                               azione.salvaXML(elemento);
                               // This must follow salvaXML, which writes the Id the action still
                               // holds: none for a new action, or that of its former year.
                               elemento.updateChildText("Id", id);
                           });
}

bool ListaAzioni::elimina(int anno, int i, std::vector<std::string>& nonScritti) {
    // A position outside the index counts as success, since there is nothing to delete.
    if (anno < 0 || anno >= getNumeroAnni() || i < 0 || i >= contaAzioni(anno)) return true;
    const std::string id = getId(anno, i);
    LetturaArchivio lettura(totale);
    // An action never saved, or one its file no longer holds, is only an entry.
    if (id.empty() || registro.elemento(anno, i, lettura).isEmpty()) {
        registro.togliVoce(anno, i);
        avvisaRegistro(totale, TipoRegistro::azioni);
        return true;
    }
    bool riuscito = true;
    const std::string annoId = id.substr(0, 4);
    // Both files are tried even if the first fails, so the error can name each one that was not
    // written.
    for (const std::string& file : {annoId + "/ZRelAzioniNC.xml", annoId + "/ZRelAzioniDipendenti.xml"}) {
        if (sostituisciRelazioni(totale, file, "azione", {id}, {})) continue;
        nonScritti.push_back(totale->gestoreXML->percorsoCompleto(true, file));
        riuscito = false;
    }
    // The element goes only after its relations are gone; on failure the index entry stays.
    if (riuscito) riuscito = registro.togliElemento(getAnno(anno), id, nonScritti);
    if (!riuscito) return false;
    registro.togliVoce(anno, i);
    avvisaRegistro(totale, TipoRegistro::azioni);
    return true;
}

bool ListaAzioni::eliminaAzione(int anno, int i) {
    return eliminaInsieme([&](std::vector<std::string>& nonScritti) { return elimina(anno, i, nonScritti); });
}

bool ListaAzioni::eliminaAzioneId(const std::string& id, std::vector<std::string>& nonScritti) {
    bool riuscito = true;
    for (int a = 0; a < getNumeroAnni(); ++a) {
        for (int i = 0; i < contaAzioni(a);) {
            // The position advances only if nothing was removed. With entries 0, 1, 2 and a match
            // at 1, the deletion moves entry 2 to position 1, which is examined next.
            if (getId(a, i) != id) {
                ++i;
                continue;
            }
            const int prima = contaAzioni(a);
            if (!elimina(a, i, nonScritti)) riuscito = false;
            // An entry whose files could not be written stays in the index.
            if (contaAzioni(a) == prima) ++i;
        }
    }
    return riuscito;
}

// Wraps the overload above in one joint change; that overload opens none itself and leaves undoing
// to its caller.
bool ListaAzioni::eliminaAzioneId(const std::string& id) {
    return eliminaInsieme([&](std::vector<std::string>& nonScritti) { return eliminaAzioneId(id, nonScritti); });
}

bool ListaAzioni::eliminaInsieme(const std::function<bool(std::vector<std::string>&)>& elimina) {
    const RegistroAnnuale::Indice indicePrima = registro.indice();
    os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale));
    std::vector<std::string> nonScritti;
    const bool scritto = elimina(nonScritti);
    if (scritto && listaRecord::concludiSalvataggio(totale, insieme, "", "AZIONE_ELIMINAZIONE_FALLITA")) return true;
    if (!scritto) listaRecord::annullaSalvataggio(totale, insieme);
    // Needed even after a partial success: if one entry was removed and a later one failed, the
    // first must return to the index along with its files.
    registro.rimettiIndice(indicePrima);
    if (!scritto) listaRecord::segnalaNonScritti(totale, "AZIONE_ELIMINAZIONE_FALLITA", nonScritti);
    return false;
}
