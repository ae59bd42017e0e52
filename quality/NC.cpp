/*
 * Holds one non-conformity record, moves it to and from its XML element, and keeps its links to a
 * job, a supplier, employees and actions in separate relation files. Loading fills the plain
 * fields first and then looks up the links by Id. Saving has the register write the element,
 * adopts the Id it returns, and rewrites the relations under that Id, all inside one journal. If a
 * step fails, the files, the Id and the register's index go back to what they were. The first four
 * characters of the Id decide which year folder holds the job and employee pairs.
 */
#include "quality/NC.h"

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
#include "suppliers/ListaFornitori.h"

#include <algorithm>
#include <map>

namespace {

// The supplier file is a single one for the whole archive. The other three exist once per year
// folder and are reached through nelAnno.
const char* const fileCommesse = "ZRelNCComm.xml";
const char* const fileDipendenti = "ZRelNCDipendenti.xml";
const char* const fileFornitori = "ZRelFornitoriNC.xml";
const char* const fileAzioni = "ZRelAzioniNC.xml";

std::string nelAnno(const std::string& anno, const char* file) { return anno + "/" + file; }

void leggiTesto(const XMLNode& nc, const char* nome, std::string& valore) { nc.getChildText(nome, valore); }

// A missing child leaves the value alone, so the -1 set by impostaDefault survives for `tipo` and
// `causa`.
void leggiIntero(const XMLNode& nc, const char* nome, int& valore) {
    std::string testo;
    if (nc.getChildText(nome, testo)) valore = stringaInIntero(testo);
}

using listaRecord::leggiData;

}  // namespace

// `lista` must be set before impostaDefault runs, which reaches the core through it. The opening
// date is still -1 at this point, so the folder prepared is that of the current year.
NC::NC(ListaNC* lista) : lista(lista) {
    impostaDefault();
    if (lista != nullptr) lista->preparaCartellaAnno(getAnno());
}

NC::~NC() = default;

// Null for a record built without a register, so callers test the result before using it.
classTotale* NC::nucleo() const { return lista != nullptr ? lista->totale : nullptr; }

// -1 stands for "not set" in the type, positions and dates alike. caricaXML starts from here too,
// so nothing of an earlier reading remains.
void NC::impostaDefault() {
    tipo = causa = annoCommessa = indiceCommessa = -1;
    idCommessa.clear();
    idFornitore.clear();
    numero = "NUOVA_NC";
    Id.clear();
    descrizione.clear();
    analisi.clear();
    firma.clear();
    dataApertura = dataRisoluzione = -1;
    risoluzione_cosa.clear();
    risoluzione_chiusura.clear();
    // A new list, not a cleared field: without it a second caricaXML would add the same employees
    // again.
    dipendenti = std::make_unique<ListaDipendenti>(nucleo(), false);
    storico = std::make_unique<StoricoRipianificazione>();
    salvato = true;
}

// `tipo` is the position in this table, so 0 gives the product complaint and 6 the system entry;
// -1 or 7 falls to the undefined text. The order and the upper bound must change together with the
// table.
std::string NC::getTipoTesto() const {
    static const char* const chiavi[] = {"TIPO_NC_prodotto_reclamo",  "TIPO_NC_servizio_reclamo",
                                         "TIPO_NC_prodotto_interno",  "TIPO_NC_servizio_interno",
                                         "TIPO_NC_prodotto_fornitore", "TIPO_NC_servizio_fornitore",
                                         "TIPO_NC_sistema"};
    return listaRecord::traduci(nucleo(), tipo >= 0 && tipo <= 6 ? chiavi[tipo] : "non definito");
}

// Relies on dataCompatta putting the four-digit year first. Without an opening date the record
// counts as one of today.
std::string NC::getAnno() const {
    return dataCompatta(dataApertura == -1 ? std::time(nullptr) : dataApertura).substr(0, 4);
}

// False for a record with no Id yet, and after the opening date was moved to a year other than the
// one in the Id.
bool NC::annoInvariato() const { return Id.size() > 3 && Id.compare(0, 4, getAnno()) == 0; }

// The pairs stay in the folder of the Id's year until a save moves them. With an Id of 2022 and an
// opening date changed to 2023, getAnno gives 2023 but the relations are still read from 2022.
std::string NC::getAnnoRelazioni() const { return eIdAnnuale(Id) ? Id.substr(0, 4) : getAnno(); }

// ------------------------------------------------------------ links

int NC::getCausa() const {
    // For supplier types the position is worked out anew from the supplier's Id, because a stored
    // position would name someone else once the supplier list changes. A supplier no longer in the
    // list gives -1.
    if (!tipoFornitore(tipo) || idFornitore.empty()) return causa;
    const classTotale* t = nucleo();
    const ListaFornitori* fornitori = t != nullptr ? t->listaFornitori : nullptr;
    if (fornitori == nullptr) return -1;
    for (int i = 0; i < fornitori->getNumeroFornitori(); ++i)
        if (fornitori->getIdFornitore(i) == idFornitore) return i;
    return -1;
}

// `tipo` must be set before this call, since it decides whether the position is also turned into a
// supplier Id.
void NC::setCausa(int valore) {
    causa = valore;
    idFornitore.clear();
    const classTotale* t = nucleo();
    if (tipoFornitore(tipo) && t != nullptr && t->listaFornitori != nullptr)
        idFornitore = t->listaFornitori->getIdFornitore(valore);
}

// A type that does not concern suppliers gives an empty Id even if one is still stored, which is
// how scriviRelazioni drops the pair after a change of type.
std::string NC::getIdFornitore() const {
    if (!tipoFornitore(tipo)) return "";
    if (!idFornitore.empty()) return idFornitore;
    // No supplier chosen since the record was read: the cause's position
    // names it, as it always did.
    const classTotale* t = nucleo();
    if (causa == -1 || t == nullptr || t->listaFornitori == nullptr) return "";
    return t->listaFornitori->getIdFornitore(causa);
}

// Once an Id is held, the job's positions are computed from it, so the stored ones are reset.
void NC::setIdCommessa(const std::string& valore) {
    idCommessa = valore;
    annoCommessa = indiceCommessa = -1;
}

// The stored position counts only while there is no Id; otherwise the job list is asked each time,
// so the answer follows its present order.
int NC::getAnnoCommessa() const {
    if (idCommessa.empty()) return annoCommessa;
    if (lista == nullptr || !lista->commesse.trovaAnno) return -1;
    return lista->commesse.trovaAnno(idCommessa.substr(0, 4));
}

int NC::getIndiceCommessa() const {
    if (idCommessa.empty()) return indiceCommessa;
    const int anno = getAnnoCommessa();
    // `lista` cannot be null here: with an Id set and no register, getAnnoCommessa has already
    // given -1.
    if (anno < 0 || !lista->commesse.trovaId) return -1;
    return lista->commesse.trovaId(idCommessa, anno);
}

// The other half of the choice is read before anything changes. From an empty record, choosing
// year 2 stores (2, -1) with no Id, and choosing job 5 then looks up the Id of (2, 5).
void NC::setAnnoCommessa(int valore) { sceltaCommessa(valore, getIndiceCommessa()); }

void NC::setIndiceCommessa(int valore) { sceltaCommessa(getAnnoCommessa(), valore); }

// If the job list gives no Id for the pair, the positions remain and are what the getters return.
void NC::sceltaCommessa(int anno, int indice) {
    annoCommessa = anno;
    indiceCommessa = indice;
    idCommessa.clear();
    if (anno != -1 && indice != -1 && lista != nullptr && lista->commesse.getIdCommessa)
        idCommessa = lista->commesse.getIdCommessa(anno, indice);
}

// ------------------------------------------------------------ the element

void NC::salvaXML(XMLNode nc) const {
    nc.updateChildText("Id", Id);
    nc.updateChildText("numero", numero);
    nc.updateChildText("tipo", interoInStringa(tipo));
    // The position at save time, as the other readers of the file expect;
    // the supplier itself is in ZRelFornitoriNC.xml.
    nc.updateChildText("causa", interoInStringa(getCausa()));
    nc.updateChildText("descrizione", descrizione);
    nc.updateChildText("analisi", analisi);
    nc.updateChildText("firma", firma);
    nc.updateChildText("dataApertura", dataInStringa(dataApertura));
    nc.updateChildText("risoluzione_cosa", risoluzione_cosa);
    // The history writes its own content under this name, and caricaXML must read it with the same
    // one.
    storico->salvaXML(nc, "risoluzione_quando");
    nc.updateChildText("risoluzione_chiusura", risoluzione_chiusura);
    nc.updateChildText("dataRisoluzione", dataInStringa(dataRisoluzione));
}

void NC::caricaXML(const XMLNode& nc) {
    LetturaArchivio lettura(nucleo());
    caricaXML(nc, lettura);
}

// The order matters. The job needs the Id, and the opening date where the Id names no year; the
// supplier needs the Id and `tipo`; the employees need `dataRisoluzione`, which decides whether a
// deleted one is reported.
void NC::caricaXML(const XMLNode& nc, LetturaArchivio& lettura) {
    impostaDefault();
    leggiTesto(nc, "Id", Id);
    leggiTesto(nc, "numero", numero);
    leggiIntero(nc, "tipo", tipo);
    leggiIntero(nc, "causa", causa);
    leggiTesto(nc, "descrizione", descrizione);
    leggiTesto(nc, "analisi", analisi);
    leggiTesto(nc, "firma", firma);
    leggiData(nc, "dataApertura", dataApertura);
    leggiCommessa(lettura);
    leggiTesto(nc, "risoluzione_cosa", risoluzione_cosa);
    storico->caricaXML(nc, "risoluzione_quando");
    leggiTesto(nc, "risoluzione_chiusura", risoluzione_chiusura);
    leggiData(nc, "dataRisoluzione", dataRisoluzione);
    leggiFornitore(lettura);
    leggiDipendenti(lettura);
    salvato = true;
}

// Reads the job from the relation file again. A pair found there replaces a choice not yet saved;
// with none, the current choice stays.
void NC::getCommessa() {
    LetturaArchivio lettura(nucleo());
    leggiCommessa(lettura);
}

// The first job related to the record, in file order.
void NC::leggiCommessa(LetturaArchivio& lettura) {
    if (Id.empty()) return;
    const auto& commesse =
        lettura.relazioni(nelAnno(getAnnoRelazioni(), fileCommesse), "nc", Id, "commessa");
    if (!commesse.empty()) setIdCommessa(commesse.front());
}

// With no pair on file `idFornitore` stays empty, and getIdFornitore then falls back on the
// position in `causa`.
void NC::leggiFornitore(LetturaArchivio& lettura) {
    if (Id.empty() || !tipoFornitore(tipo)) return;
    const auto& fornitori = lettura.relazioni(fileFornitori, "nc", Id, "fornitore");
    if (!fornitori.empty()) idFornitore = fornitori.front();
}

// Live employees first, then deleted ones: a deleted employee stays linked,
// with a note while the record is unresolved.
void NC::leggiDipendenti(LetturaArchivio& lettura) {
    classTotale* t = nucleo();
    if (Id.empty() || t == nullptr || t->listaDipendenti == nullptr) return;
    const ListaDipendenti& aziendale = *t->listaDipendenti;
    for (const std::string& id :
         lettura.relazioni(nelAnno(getAnnoRelazioni(), fileDipendenti), "nc", Id, "dipendente")) {
        // Each Id is looked up among the live employees first, and only then among the deleted
        // ones. An Id in neither is passed over.
        if (Dipendente* vivo = aziendale.trovaPerId(id)) {
            dipendenti->aggiungi(vivo);
            continue;
        }
        Dipendente* eliminato = aziendale.trovaEliminatoPerId(id);
        if (eliminato == nullptr) continue;
        dipendenti->aggiungi(eliminato);
        if (dataRisoluzione == -1)
            listaRecord::accodaMessaggio(t, listaRecord::traduci(t, "NC_DIPEND_ELIMINATO"), "INFO",
                                         gestoreMessaggi::INFORMAZIONE);
    }
}

// ------------------------------------------------------------ actions

std::vector<std::string> NC::getAzioni() const { return azioniDi(nucleo(), Id); }

// A pair lies in the folder of the action's year, which can differ from the record's, so the file
// of each year in the action register is searched.
std::vector<std::string> NC::azioniDi(classTotale* totale, const std::string& idNC) {
    std::vector<std::string> azioni;
    if (idNC.empty() || totale == nullptr || totale->listaAzioni == nullptr) return azioni;
    const ListaAzioni& registro = *totale->listaAzioni;
    LetturaArchivio lettura(totale);
    for (int a = 0; a < registro.getNumeroAnni(); ++a) {
        const auto& trovate =
            lettura.relazioni(nelAnno(registro.getAnno(a), fileAzioni), "nc", idNC, "azione");
        azioni.insert(azioni.end(), trovate.begin(), trovate.end());
    }
    return azioni;
}

// Actions missing from the register are left out, so the result can be shorter than getAzioni and
// the two must not be matched by position.
std::vector<std::string> NC::getNumeriAzioni() const {
    std::vector<std::string> numeri;
    const classTotale* t = nucleo();
    if (t == nullptr || t->listaAzioni == nullptr) return numeri;
    const ListaAzioni& registro = *t->listaAzioni;
    for (const std::string& id : getAzioni()) {
        const int anno = registro.trovaAnno(id.substr(0, 4));
        const int i = registro.trovaId(id, anno);
        if (anno != -1 && i != -1) numeri.push_back(registro.getNumero(anno, i));
    }
    return numeri;
}

// ------------------------------------------------------------ saving

bool NC::salva() {
    classTotale* t = nucleo();
    if (listaRecord::salvataggioRifiutatoDalBlocco(t)) return false;
    // The old Id and the linked actions are taken before anything is written, because getAzioni
    // searches by the current Id and that may change below.
    const std::string idPrima = Id;
    const std::vector<std::string> azioni = getAzioni();
    // salvaNC rebuilds the index, so the copy to go back to has to be made before it.
    const RegistroAnnuale::Indice indicePrima = lista != nullptr ? lista->indice() : RegistroAnnuale::Indice();
    // The element and its relations, in up to six files, change together: a
    // write that fails, or a process that dies, between them leaves them all
    // as before.
    os::ModificaCongiunta insieme(listaRecord::cartellaDiario(t));
    ScritturaRegistro scrittura;
    if (lista != nullptr) scrittura = lista->salvaNC(*this);
    std::vector<std::string> nonScritti = scrittura.nonScritti;

    if (scrittura.esito == ScritturaRegistro::SCRITTO) {
        // The new Id must be in place before the relations are written, since both the pairs and
        // the year folder are taken from it.
        Id = scrittura.id;
        scriviRelazioni(idPrima, azioni, nonScritti);
    }
    // The element alone is not enough: one relation file that could not be written makes the whole
    // save fail.
    const bool scritto = scrittura.esito == ScritturaRegistro::SCRITTO && nonScritti.empty();
    if (scritto && listaRecord::concludiSalvataggio(t, insieme, "NC_SALV_CORETTAMENTE", "NC_SALV_FALLITO")) {
        salvato = true;
        avvisaRegistro(t, TipoRegistro::nonConformita);
        return true;
    }
    // Nothing of a save that did not stand stays, on disk or in the index:
    // a record moved to another year is in its old year only, under its Id.
    if (!scritto) listaRecord::annullaSalvataggio(t, insieme);
    // The Id goes back together with the files, so that a later attempt again looks for the record
    // in the year where it still lies.
    Id = idPrima;
    if (lista != nullptr) lista->rimettiIndice(indicePrima);
    salvato = false;
    if (scritto) return false;  // its journal could not be closed, and that was told
    // The record's element was not found where it was expected, which gets its own message naming
    // that file.
    if (scrittura.esito == ScritturaRegistro::MANCANTE) {
        listaRecord::accodaMessaggio(
            t, listaRecord::traduci(t, "NC_NON_IN_ARCHIVIO") + "\n" + scrittura.file,
            "Errore", gestoreMessaggi::ERRORE);
        return false;
    }
    listaRecord::segnalaNonScritti(t, "NC_SALV_FALLITO", nonScritti);
    return false;
}

// Every relation of the record is rewritten under its Id now, in the files
// of its year (and of its actions' years); only then do the files of the
// year it left lose the old ones.
void NC::scriviRelazioni(const std::string& idPrima, const std::vector<std::string>& azioni,
                         std::vector<std::string>& nonScritti) const {
    classTotale* t = nucleo();
    const std::string anno = Id.substr(0, 4);
    // Pairs under either Id are replaced in the same write. When a record moves from 2022 to 2023,
    // the supplier file, shared by all years, would otherwise keep the old pair beside the new
    // one.
    const std::vector<std::string> propri = {Id, idPrima};
    auto scrivi = [&](const std::string& file, const std::vector<std::string>& ids,
                      const std::vector<Relazione>& nuove) {
        sostituisciRelazioni(t, file, "nc", ids, nuove, nonScritti);
    };

    std::vector<Relazione> commessa;
    // With no job the list stays empty, and writing it removes an earlier pair.
    if (!idCommessa.empty()) commessa.push_back({"nc", Id, "commessa", idCommessa});
    scrivi(nelAnno(anno, fileCommesse), propri, commessa);

    scrivi(nelAnno(anno, fileDipendenti), propri, relazioniDipendenti("nc", Id, *dipendenti));

    std::vector<Relazione> fornitore;
    const std::string idF = getIdFornitore();
    if (!idF.empty()) fornitore.push_back({"nc", Id, "fornitore", idF});
    scrivi(fileFornitori, propri, fornitore);

    // One pair per linked action, in the file of the action's year.
    std::map<std::string, std::vector<Relazione>> perAnno;
    // The same action can be listed twice, so those already taken are remembered and each gets one
    // pair.
    std::vector<std::string> viste;
    for (const std::string& azione : azioni) {
        // An action whose Id does not name a year has no folder to go to and is skipped.
        if (!eIdAnnuale(azione) || std::find(viste.begin(), viste.end(), azione) != viste.end()) continue;
        viste.push_back(azione);
        perAnno[azione.substr(0, 4)].push_back({"nc", Id, "azione", azione});
    }
    // Actions of 2022 and 2023 give two files, each written once with all its pairs. Years without
    // a linked action are not touched here.
    for (const auto& [annoAzione, coppie] : perAnno) scrivi(nelAnno(annoAzione, fileAzioni), propri, coppie);

    // Only a move between years leaves pairs behind, and only in these two files: the supplier
    // file is shared and the action pairs follow the action's year. From 2022 to 2023, the 2022
    // copies lose the old Id after the 2023 ones were written.
    if (eIdAnnuale(idPrima) && idPrima.compare(0, 4, anno) != 0) {
        scrivi(nelAnno(idPrima.substr(0, 4), fileCommesse), {idPrima}, {});
        scrivi(nelAnno(idPrima.substr(0, 4), fileDipendenti), {idPrima}, {});
    }
}
