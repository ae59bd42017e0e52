/*
 * Holds one action in memory and moves it between its XML element, the action register and the
 * relation files of its year. Loading resets the fields, reads the element, then uses the Id just
 * read to look up the linked non-conformity and employees. Saving goes the other way: the register
 * writes the element and returns the Id, the relation pairs are rewritten under that Id, and the
 * joint change is closed or undone as a whole. The link to the non-conformity is an Id or a pair
 * of list positions, and the Id wins when it is set.
 */
#include "quality/Azione.h"

#include "core/AvvisiRegistri.h"
#include "core/classTotale.h"
#include "core/gestoreMessaggi.h"
#include "core/gestoreXML.h"
#include "core/utilitaDate.h"
#include "core/utilitaNumeri.h"
#include "files/ListaRecord.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "quality/LetturaArchivio.h"
#include "quality/ListaAzioni.h"
#include "quality/ListaNC.h"
#include "quality/StoricoRipianificazione.h"
#include "quality/relazioni.h"

namespace {

const char* const fileNC = "ZRelAzioniNC.xml";
const char* const fileDipendenti = "ZRelAzioniDipendenti.xml";

std::string nelAnno(const std::string& anno, const char* file) { return anno + "/" + file; }

// Leaves the value as it was when the child is missing or has no text, so a field keeps the
// default set before the reading.
void leggiTesto(const XMLNode& azione, const char* nome, std::string& valore) {
    azione.getChildText(nome, valore);
}

using listaRecord::leggiData;

}  // namespace

Azione::Azione(ListaAzioni* lista) : lista(lista) {
    impostaDefault();
    // The defaults have just cleared the opening date, so getAnno() gives the current year here.
    if (lista != nullptr) lista->preparaCartellaAnno(getAnno());
}

Azione::~Azione() = default;

// Null when the action has no list; code that goes through it has to allow for that.
classTotale* Azione::nucleo() const { return lista != nullptr ? lista->totale : nullptr; }

void Azione::impostaDefault() {
    tipo = indiceNC = annoNC = -1;
    idNC.clear();
    numero = "NUOVA_AZIONE";
    Id.clear();
    descrizione.clear();
    firma.clear();
    analisi.clear();
    risoluzione_cosa.clear();
    risoluzione_chiusura.clear();
    dataApertura = dataChiusura = -1;
    efficacia_cosa.clear();
    efficacia_esito = false;
    efficacia_dettaglio.clear();
    // The employee list and both histories are replaced, not emptied, so a pointer or reference to
    // the old ones is dead after this call, and therefore after caricaXML too.
    dipendenti = std::make_unique<ListaDipendenti>(nucleo(), false);
    efficacia_quando = std::make_unique<StoricoRipianificazione>();
    risoluzione_quando = std::make_unique<StoricoRipianificazione>();
    salvato = true;
}

std::string Azione::getTipoTesto() const {
    const char* chiave = tipo == 0 ? "azione_corr" : tipo == 1 ? "azione_prev" : "non definito";
    return listaRecord::traduci(nucleo(), chiave);
}

std::string Azione::getAnno() const {
    return dataCompatta(dataApertura == -1 ? std::time(nullptr) : dataApertura).substr(0, 4);
}

// An action with Id "2023_7" whose opening date is moved into 2024 gives false; so does an Id
// shorter than four characters.
bool Azione::annoInvariato() const { return Id.size() > 3 && Id.compare(0, 4, getAnno()) == 0; }

std::string Azione::getAnnoRelazioni() const { return eIdAnnuale(Id) ? Id.substr(0, 4) : getAnno(); }

// ------------------------------------------------------------ the non-conformity

void Azione::setIdNC(const std::string& valore) {
    idNC = valore;
    // The positions chosen earlier are dropped, because from now on they are worked out from the
    // Id.
    annoNC = indiceNC = -1;
}

// The result is a position in the list of years, not a calendar year: for Id "2024_5" the register
// is asked where "2024" stands.
int Azione::getAnnoNC() const {
    if (idNC.empty()) return annoNC;
    const classTotale* t = nucleo();
    if (t == nullptr || t->listaNC == nullptr) return -1;
    return t->listaNC->trovaAnno(idNC.substr(0, 4));
}

int Azione::getIndiceNC() const {
    if (idNC.empty()) return indiceNC;
    const int anno = getAnnoNC();
    if (anno < 0) return -1;
    // nucleo() and its listaNC need no check here, since getAnnoNC() has already given -1 if
    // either is null.
    return nucleo()->listaNC->trovaId(idNC, anno);
}

// The other position is read before sceltaNC clears the Id it may come from. Starting with no
// link, setAnnoNC(1) stores 1 and -1 and leaves the Id empty; setIndiceNC(3) then finds year 1
// still stored and links the entry at (1, 3).
void Azione::setAnnoNC(int valore) { sceltaNC(valore, getIndiceNC()); }

void Azione::setIndiceNC(int valore) { sceltaNC(getAnnoNC(), valore); }

void Azione::sceltaNC(int anno, int indice) {
    annoNC = anno;
    indiceNC = indice;
    // With the Id empty the getters answer with the two stored positions, so a half-made choice is
    // remembered until the second one arrives.
    idNC.clear();
    const classTotale* t = nucleo();
    if (anno != -1 && indice != -1 && t != nullptr && t->listaNC != nullptr)
        idNC = t->listaNC->getId(anno, indice);
}

// ------------------------------------------------------------ the element

void Azione::salvaXML(XMLNode azione) const {
    // This is the Id held before the save; ListaAzioni::salvaAzione overwrites the child with the
    // one the register settles on. The non-conformity and the employees are not written here,
    // since scriviRelazioni puts them in the relation files.
    azione.updateChildText("Id", Id);
    azione.updateChildText("numero", numero);
    azione.updateChildText("tipo", interoInStringa(tipo));
    azione.updateChildText("descrizione", descrizione);
    azione.updateChildText("firma", firma);
    azione.updateChildText("analisi", analisi);
    azione.updateChildText("dataApertura", dataInStringa(dataApertura));
    azione.updateChildText("risoluzione_cosa", risoluzione_cosa);
    risoluzione_quando->salvaXML(azione, "risoluzione_quando");
    azione.updateChildText("risoluzione_chiusura", risoluzione_chiusura);
    azione.updateChildText("dataChiusura", dataInStringa(dataChiusura));
    azione.updateChildText("efficacia_cosa", efficacia_cosa);
    efficacia_quando->salvaXML(azione, "efficacia_quando");
    azione.updateChildText("efficacia_dettaglio", efficacia_dettaglio);
    azione.updateChildText("efficacia_esito", efficacia_esito ? "true" : "false");
}

void Azione::caricaXML(const XMLNode& azione) {
    LetturaArchivio lettura(nucleo());
    caricaXML(azione, lettura);
}

void Azione::caricaXML(const XMLNode& azione, LetturaArchivio& lettura) {
    // The reset comes first so that children missing from this element do not keep values of an
    // action read earlier into the same object.
    impostaDefault();
    leggiTesto(azione, "Id", Id);
    leggiTesto(azione, "numero", numero);
    std::string testo;
    if (azione.getChildText("tipo", testo)) tipo = stringaInIntero(testo);
    leggiTesto(azione, "descrizione", descrizione);
    leggiTesto(azione, "firma", firma);
    leggiTesto(azione, "analisi", analisi);
    leggiData(azione, "dataApertura", dataApertura);
    leggiTesto(azione, "risoluzione_cosa", risoluzione_cosa);
    risoluzione_quando->caricaXML(azione, "risoluzione_quando");
    leggiTesto(azione, "risoluzione_chiusura", risoluzione_chiusura);
    leggiData(azione, "dataChiusura", dataChiusura);
    leggiTesto(azione, "efficacia_cosa", efficacia_cosa);
    efficacia_quando->caricaXML(azione, "efficacia_quando");
    leggiTesto(azione, "efficacia_dettaglio", efficacia_dettaglio);
    testo.clear();
    // Just the exact text "true" counts as effective; a missing child or another spelling gives
    // false.
    efficacia_esito = azione.getChildText("efficacia_esito", testo) && testo == "true";
    // The links come after the fields because both lookups need the Id, and the one for employees
    // also needs the closing date to decide on the note.
    leggiNC(lettura);
    leggiDipendenti(lettura);
    salvato = true;
}

void Azione::getNC() {
    LetturaArchivio lettura(nucleo());
    leggiNC(lettura);
}

// The first non-conformity related to the action, in file order, whichever
// side wrote the pair.
void Azione::leggiNC(LetturaArchivio& lettura) {
    if (Id.empty()) return;
    const auto& nc = lettura.relazioni(nelAnno(getAnnoRelazioni(), fileNC), "azione", Id, "nc");
    // With no pair in the file, the link already held is left alone.
    if (!nc.empty()) setIdNC(nc.front());
}

// Live employees first, then deleted ones: a deleted employee stays linked,
// with a note while the action is open.
void Azione::leggiDipendenti(LetturaArchivio& lettura) {
    classTotale* t = nucleo();
    if (Id.empty() || t == nullptr || t->listaDipendenti == nullptr) return;
    const ListaDipendenti& aziendale = *t->listaDipendenti;
    for (const std::string& id :
         lettura.relazioni(nelAnno(getAnnoRelazioni(), fileDipendenti), "azione", Id, "dipendente")) {
        if (Dipendente* vivo = aziendale.trovaPerId(id)) {
            dipendenti->aggiungi(vivo);
            continue;
        }
        Dipendente* eliminato = aziendale.trovaEliminatoPerId(id);
        // An Id found neither among the live nor among the deleted employees is left out of the
        // list.
        if (eliminato == nullptr) continue;
        dipendenti->aggiungi(eliminato);
        if (dataChiusura == -1)
            listaRecord::accodaMessaggio(t, listaRecord::traduci(t, "AZIONE_DIPEND_ELIMINATO"), "INFO",
                                         gestoreMessaggi::INFORMAZIONE);
    }
}

// ------------------------------------------------------------ saving

bool Azione::salva() {
    classTotale* t = nucleo();
    if (listaRecord::salvataggioRifiutatoDalBlocco(t)) return false;
    // The old Id serves twice: to put the action back if the save fails, and to find the pairs
    // written under it.
    const std::string idPrima = Id;
    const RegistroAnnuale::Indice indicePrima = lista != nullptr ? lista->indice() : RegistroAnnuale::Indice();
    // The element and its relations change together, or none of them.
    os::ModificaCongiunta insieme(listaRecord::cartellaDiario(t));
    ScritturaRegistro scrittura;
    if (lista != nullptr) scrittura = lista->salvaAzione(*this);
    std::vector<std::string> nonScritti = scrittura.nonScritti;

    if (scrittura.esito == ScritturaRegistro::SCRITTO) {
        // The Id must be taken over before the relations are written, as scriviRelazioni builds
        // the pairs and picks the year folder from it.
        Id = scrittura.id;
        scriviRelazioni(idPrima, nonScritti);
    }
    const bool scritto = scrittura.esito == ScritturaRegistro::SCRITTO && nonScritti.empty();
    // The change is closed only if the element and the relation files were all written; one entry
    // in nonScritti is enough to take the undo path.
    if (scritto &&
        listaRecord::concludiSalvataggio(t, insieme, "AZIONE_SALV_CORETTAMENTE", "AZIONE_SALV_FALLITO")) {
        salvato = true;
        avvisaRegistro(t, TipoRegistro::azioni);
        return true;
    }
    if (!scritto) listaRecord::annullaSalvataggio(t, insieme);
    // The memory follows the archive back: without this the action and the register index would
    // keep an Id and an entry that the undone files do not have.
    Id = idPrima;
    if (lista != nullptr) lista->rimettiIndice(indicePrima);
    salvato = false;
    if (scritto) return false;  // its journal could not be closed, and that was told
    if (scrittura.esito == ScritturaRegistro::MANCANTE) {
        listaRecord::accodaMessaggio(t, listaRecord::traduci(t, "AZIONE_NON_IN_ARCHIVIO") + "\n" + scrittura.file,
                                     "Errore", gestoreMessaggi::ERRORE);
        return false;
    }
    listaRecord::segnalaNonScritti(t, "AZIONE_SALV_FALLITO", nonScritti);
    return false;
}

// The action's pairs are rewritten whole under its Id now, one per link, in
// the files of its year (a pair the non-conformity side wrote is replaced by
// the action's own); only then do the files of a year it left lose the old.
void Azione::scriviRelazioni(const std::string& idPrima, std::vector<std::string>& nonScritti) const {
    classTotale* t = nucleo();
    const std::string anno = Id.substr(0, 4);
    // Pairs under either Id are replaced, so a change of Id leaves no old pair beside the new one
    // in the same file.
    const std::vector<std::string> propri = {Id, idPrima};
    auto scrivi = [&](const std::string& file, const std::vector<std::string>& ids,
                      const std::vector<Relazione>& nuove) {
        sostituisciRelazioni(t, file, "azione", ids, nuove, nonScritti);
    };

    std::vector<Relazione> nc;
    // Without a non-conformity the new list stays empty, and the replacement then just removes the
    // old pair.
    if (!idNC.empty()) nc.push_back({"azione", Id, "nc", idNC});
    scrivi(nelAnno(anno, fileNC), propri, nc);

    scrivi(nelAnno(anno, fileDipendenti), propri, relazioniDipendenti("azione", Id, *dipendenti));

    // An action going from "2023_7" to "2024_3" has its old pairs removed from the 2023 files. The
    // year must differ: with an unchanged Id, this step would delete the pairs written just above.
    if (eIdAnnuale(idPrima) && idPrima.compare(0, 4, anno) != 0) {
        scrivi(nelAnno(idPrima.substr(0, 4), fileNC), {idPrima}, {});
        scrivi(nelAnno(idPrima.substr(0, 4), fileDipendenti), {idPrima}, {});
    }
}
