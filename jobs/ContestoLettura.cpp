/*
 * Answers the repeated questions of a job's readers from memory, asking the archive services, the
 * date conversion or the global lists when an answer is not yet held. Most lookups share one
 * pattern: search a map, and on a miss compute the value and store it. The references returned for
 * translations and years point into the context, so they last as long as it does. The maps are
 * filled without any lock, so one context serves one thread at a time.
 */
#include "jobs/ContestoLettura.h"

#include "core/classTotale.h"
#include "core/dataDaFile.h"
#include "files/gestoreFile.h"
#include "jobs/ListaPosizioni.h"
#include "jobs/Posizione.h"
#include "jobs/serviziArchivio.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"

#include <iterator>

// A negative answer is kept as well, so a file created after the first question is still reported
// as missing by this context.
bool ContestoLettura::esisteInArchivio(const std::string& relativo) {
    const auto trovato = file.find(relativo);
    if (trovato != file.end()) return trovato->second;
    const std::string percorso = archivio::percorso(relativo);
    const gestoreFile* gf = archivio::file();
    const bool esiste = !percorso.empty() && gf != nullptr && gf->eFile(percorso);
    file.emplace(relativo, esiste);
    return esiste;
}

void ContestoLettura::consegnaElenchi(std::vector<LettureAnticipate::Elenco> anticipati) {
    elenchi = std::move(anticipati);
}

// The names are moved out and added after whatever trovati already holds.
bool ContestoLettura::elencoAnticipato(const std::string& cartella, std::vector<std::string>& trovati, int& codice) {
    for (LettureAnticipate::Elenco& elenco : elenchi) {
        if (elenco.cartella != cartella) continue;
        trovati.insert(trovati.end(), std::make_move_iterator(elenco.file.begin()),
                       std::make_move_iterator(elenco.file.end()));
        codice = elenco.codice;
        // The entry is now used up: without its folder name, a second request for the same folder
        // answers false instead of handing out emptied strings.
        elenco.cartella.clear();
        return true;
    }
    return false;
}

// The map is keyed by the text alone; elemento and campo serve only the conversion made on a miss.
std::time_t ContestoLettura::data(const XMLNode& elemento, const std::string& campo, const std::string& testo) {
    const auto trovata = date.find(testo);
    if (trovata != date.end()) return trovata->second;
    // A text that is no date is told for each field that holds it.
    const std::time_t valore = dataDaFile(elemento, campo, testo);
    if (valore != -1) date.emplace(testo, valore);
    return valore;
}

const std::string& ContestoLettura::traduci(const std::string& chiave) {
    const auto trovata = traduzioni.find(chiave);
    if (trovata != traduzioni.end()) return trovata->second;
    // An unordered_map does not move its elements when it grows, so references given out earlier
    // stay valid.
    return traduzioni.emplace(chiave, archivio::traduci(chiave)).first->second;
}

const std::string& ContestoLettura::annoDi(std::time_t data) {
    if (data == -1) return annoCorrente();
    const auto trovato = anni.find(data);
    if (trovato != anni.end()) return trovato->second;
    return anni.emplace(data, archivio::annoDi(data)).first->second;
}

const std::string& ContestoLettura::annoCorrente() {
    // An empty string means the year has not been asked for yet.
    if (anno.empty()) anno = archivio::annoCorrente();
    return anno;
}

// The live record is sought first, through the index or the list; the deleted ones are tried only
// when that fails and the caller allows it.
WPS* ContestoLettura::wps(const std::string& id, bool ancheEliminate) {
    if (totale == nullptr || totale->listaWPS == nullptr) return nullptr;
    const ListaWPS& elenco = *totale->listaWPS;
    WPS* trovata = nullptr;
    if (indicizza) {
        indicizzaWps();
        const auto it = wpsVive.find(id);
        if (it != wpsVive.end()) trovata = it->second;
    } else {
        trovata = elenco.trovaWPS(id);
    }
    if (trovata == nullptr && ancheEliminate) trovata = elenco.trovaWPSEliminata(id);
    return trovata;
}

// Same path as wps, over the employees.
Dipendente* ContestoLettura::dipendente(const std::string& id, bool ancheEliminati) {
    if (totale == nullptr || totale->listaDipendenti == nullptr) return nullptr;
    const ListaDipendenti& elenco = *totale->listaDipendenti;
    Dipendente* trovato = nullptr;
    if (indicizza) {
        indicizzaDipendenti();
        const auto it = dipendentiVivi.find(id);
        if (it != dipendentiVivi.end()) trovato = it->second;
    } else {
        trovato = elenco.trovaPerId(id);
    }
    if (trovato == nullptr && ancheEliminati) trovato = elenco.trovaEliminatoPerId(id);
    return trovato;
}

// The first record of each Id wins, as the lists' own lookups answer.
void ContestoLettura::indicizzaWps() {
    if (wpsIndicizzate) return;
    // Set before the loop, so an empty list is not gone through again; records added later do not
    // enter the index.
    wpsIndicizzate = true;
    const ListaWPS& elenco = *totale->listaWPS;
    for (int i = 0; i < elenco.getNumeroWPS(); ++i) {
        WPS* w = elenco.getWPS(i);
        wpsVive.emplace(w->getId(), w);
    }
}

void ContestoLettura::indicizzaDipendenti() {
    if (dipendentiIndicizzati) return;
    dipendentiIndicizzati = true;
    const ListaDipendenti& elenco = *totale->listaDipendenti;
    for (unsigned i = 0; i < elenco.getNumero(); ++i) {
        Dipendente* d = elenco.getDipendente(static_cast<int>(i));
        dipendentiVivi.emplace(d->getId(), d);
    }
}

Posizione* ContestoLettura::posizione(const ListaPosizioni& lista, const std::string& id) {
    PosizioniIndicizzate& indice = posizioni[&lista];
    // A new entry starts at -1, so even an empty list, of size 0, is indexed once. Afterwards only
    // the size is compared: going from 3 to 4 positions rebuilds the index, while an Id changed in
    // place does not.
    if (indice.dimensione != lista.dimensione()) {
        indice.dimensione = lista.dimensione();
        indice.perId.clear();
        // Assignment lets the last position with an Id win, where the emplace of the other two
        // indexes keeps the first.
        for (int i = 0; i < lista.dimensione(); ++i) indice.perId[lista.elemento(i)->getId()] = lista.elemento(i);
    }
    const auto trovata = indice.perId.find(id);
    return trovata == indice.perId.end() ? nullptr : trovata->second;
}
