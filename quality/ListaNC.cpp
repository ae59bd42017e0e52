/*
 * Keeps the index of non-conformity records through a RegistroAnnuale and turns index entries into
 * NC objects on demand. Reading goes from an index position to the XML element and then to
 * NC::caricaXML, with one LetturaArchivio passed along so that the element and its relations come
 * from the same pass. Saving is shared with NC::salva, which opens the journal and restores the
 * index, while deletion does both here. Index positions shift when an entry leaves, so they hold
 * only until the next change.
 */
#include "quality/ListaNC.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "files/ListaRecord.h"
#include "quality/LetturaArchivio.h"
#include "quality/ListaAzioni.h"
#include "quality/NC.h"
#include "quality/relazioni.h"

#include <unordered_set>

namespace {

// NUOVA_NC is also the number NC::impostaDefault gives a record, so the two texts belong together.
DescrizioneRegistro descrizioneNC() {
    DescrizioneRegistro d;
    d.file = "NC.xml";
    d.radice = "NC";
    d.elemento = "nc";
    d.numeroNuovo = "NUOVA_NC";
    d.chiaveIdNonValidi = "NC_ID_NON_VALIDI";
    return d;
}

}  // namespace

ListaNC::ListaNC(classTotale* totale) : totale(totale), registro(totale, descrizioneNC()) {
    caricaXML();
}

ListaNC::~ListaNC() = default;

void ListaNC::caricaXML() { registro.carica(); }

std::unique_ptr<NC> ListaNC::leggi(int anno, int i, LetturaArchivio& lettura) {
    const XMLNode elemento = registro.elemento(anno, i, lettura);
    if (elemento.isEmpty()) return nullptr;
    auto nc = std::make_unique<NC>(this);
    nc->caricaXML(elemento, lettura);
    return nc;
}

std::unique_ptr<NC> ListaNC::caricaNC(int anno, int i) {
    LetturaArchivio lettura(totale);
    return leggi(anno, i, lettura);
}

// The first four characters of an Id name its year. An unknown year gives -1, for which trovaId
// also gives -1, so the single test on `i` covers both cases.
std::vector<std::unique_ptr<NC>> ListaNC::caricaNCPerId(const std::vector<std::string>& idNC) {
    std::vector<std::unique_ptr<NC>> lette;
    LetturaArchivio lettura(totale);
    // A pair linked twice (another copy of the program may have written it
    // again) is still one record.
    std::unordered_set<std::string> viste;
    for (const std::string& id : idNC) {
        if (!viste.insert(id).second) continue;
        const int anno = trovaAnno(id.substr(0, 4));
        const int i = trovaId(id, anno);
        if (i < 0) continue;
        if (auto nc = leggi(anno, i, lettura)) lette.push_back(std::move(nc));
    }
    return lette;
}

std::vector<std::unique_ptr<NC>> ListaNC::getNCFornitore(const std::string& idFornitore) {
    if (idFornitore.empty()) return {};
    LetturaArchivio lettura(totale);
    return caricaNCPerId(lettura.relazioni("ZRelFornitoriNC.xml", "fornitore", idFornitore, "nc"));
}

// The flag is set after construction because the constructor, through impostaDefault, leaves it
// true. With no opening date yet, getAnno gives the current year.
std::unique_ptr<NC> ListaNC::nuovaNC() {
    auto nc = std::make_unique<NC>(this);
    nc->salvato = false;
    registro.aggiungiNuovo(nc->getAnno(), nc->getNumero());
    return nc;
}

// The record writes the Id it holds now, which may be empty or of another year, so the Id chosen
// by the register must be written after it.
ScritturaRegistro ListaNC::salvaNC(const NC& nc) {
    return registro.scrivi(nc.getAnno(), nc.getId(), [&nc](XMLNode elemento, const std::string& id) {
        nc.salvaXML(elemento);
        elemento.updateChildText("Id", id);
    });
}

// An entry outside the index counts as already deleted, hence true.
bool ListaNC::eliminaNC(int anno, int i) {
    if (anno < 0 || anno >= getNumeroAnni() || i < 0 || i >= contaNC(anno)) return true;
    const std::string id = getId(anno, i);
    LetturaArchivio lettura(totale);
    // A record never saved, or one its file no longer holds, is only an entry.
    if (id.empty() || registro.elemento(anno, i, lettura).isEmpty()) {
        registro.togliVoce(anno, i);
        avvisaRegistro(totale, TipoRegistro::nonConformita);
        return true;
    }

    ListaAzioni* azioni = totale->listaAzioni;
    // Both indexes are copied before the first deletion, since deleting actions changes the other
    // register's index too.
    const RegistroAnnuale::Indice indicePrima = registro.indice();
    const RegistroAnnuale::Indice indiceAzioni = azioni != nullptr ? azioni->indice() : RegistroAnnuale::Indice();
    os::ModificaCongiunta insieme(listaRecord::cartellaDiario(totale));
    std::vector<std::string> nonScritti;
    bool riuscito = true;
    // After the first failure the short circuit skips the remaining actions.
    if (azioni != nullptr)
        for (const std::string& azione : NC::azioniDi(totale, id))
            riuscito = riuscito && azioni->eliminaAzioneId(azione, nonScritti);
    if (riuscito) {
        const std::string annoId = id.substr(0, 4);
        // An empty list of new pairs just removes the old ones. The loop goes on after a failure
        // so that the error can name each of the three files that was not written.
        for (const std::string& file : {annoId + "/ZRelNCComm.xml", annoId + "/ZRelNCDipendenti.xml",
                                        std::string("ZRelFornitoriNC.xml")}) {
            if (sostituisciRelazioni(totale, file, "nc", {id}, {})) continue;
            nonScritti.push_back(totale->gestoreXML->percorsoCompleto(true, file));
            riuscito = false;
        }
    }
    if (riuscito) riuscito = registro.togliElemento(getAnno(anno), id, nonScritti);
    // The entry leaves the index only after the journal is closed, so index and files change
    // together.
    if (riuscito && listaRecord::concludiSalvataggio(totale, insieme, "", "NC_ELIMINAZIONE_FALLITA")) {
        registro.togliVoce(anno, i);
        avvisaRegistro(totale, TipoRegistro::nonConformita);
        return true;
    }
    if (!riuscito) listaRecord::annullaSalvataggio(totale, insieme);
    registro.rimettiIndice(indicePrima);
    if (azioni != nullptr) azioni->rimettiIndice(indiceAzioni);
    // A journal that could not be closed was told already.
    if (!riuscito) listaRecord::segnalaNonScritti(totale, "NC_ELIMINAZIONE_FALLITA", nonScritti);
    return false;
}

bool ListaNC::eliminaNCId(const std::string& id) {
    bool riuscito = true;
    for (int a = 0; a < getNumeroAnni(); ++a) {
        // No step here: after deleting entry 1 of three, the old entry 2 stands at 1 and must be
        // tested next.
        for (int i = 0; i < contaNC(a);) {
            if (getId(a, i) != id) {
                ++i;
                continue;
            }
            // The count tells whether the entry left. If it did not, stepping on keeps the loop
            // from trying the same entry forever.
            const int prima = contaNC(a);
            if (!eliminaNC(a, i)) riuscito = false;
            // An entry whose files could not be written stays in the index.
            if (contaNC(a) == prima) ++i;
        }
    }
    return riuscito;
}
