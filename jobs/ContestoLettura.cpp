#include "jobs/ContestoLettura.h"

#include "core/classTotale.h"
#include "files/gestoreFile.h"
#include "jobs/serviziArchivio.h"
#include "personnel/Dipendente.h"
#include "personnel/ListaDipendenti.h"
#include "procedures/ListaWPS.h"
#include "procedures/WPS.h"

bool ContestoLettura::esisteFile(const std::string& percorso) {
    if (percorso.empty()) return false;
    const auto trovato = file.find(percorso);
    if (trovato != file.end()) return trovato->second;
    const gestoreFile* gf = archivio::file();
    const bool esiste = gf != nullptr && gf->eFile(percorso);
    file.emplace(percorso, esiste);
    return esiste;
}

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
