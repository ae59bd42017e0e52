// The main window's side of the CE-label trace: it drives the main window's
// pages and the job window.

#include "core/classTotale.h"
#include "core/gestoreLingua.h"
#include "core/gestoreMessaggi.h"
#include "gui/FinestraTotale.h"
#include "gui/commesse/CommessaGUI.h"
#include "gui/commesse/FinestraTraccia.h"
#include "gui/commesse/PianoCommessaGUI.h"
#include "jobs/Commessa.h"
#include "jobs/ListaCommessa.h"
#include "jobs/ListaMarche.h"
#include "jobs/Marca.h"

void FinestraTotale::onTracciabilita() {
    if (finestraTraccia) finestraTraccia->apri();
}

void FinestraTotale::apriMarcaDaCodice(const std::string& prefisso, const std::string& idCommessa,
                                       const std::string& idMarca) {
    classTotale& totale = *getTotale();
    const gestoreLingua& lingua = *totale.gestoreLingua;
    auto errore = [&](const char* chiave) {
        totale.gestoreMessaggi->aggiungiMessaggio(lingua.traduci(chiave), lingua.traduci("Errore"),
                                                  gestoreMessaggi::ERRORE);
    };
    if (prefisso != "M" && prefisso != "m") return errore("CODICE_NON_ESISTE_NEL_DATABASE");
    // The open job is settled first; when the user keeps it (Cancel, or a
    // save that failed) nothing of the search goes on.
    if (commessaGUI->getCommessa() != nullptr && !commessaGUI->setCommessa(nullptr)) return;
    selezionaScheda(COMMESSE);

    ListaCommessa* lista = totale.listaCommessa;
    std::unique_ptr<Commessa> commessa;
    if (lista != nullptr) {
        const int anno = lista->trovaAnno(idCommessa.substr(0, 4));
        const int indice = anno >= 0 ? lista->trovaId(idCommessa, anno) : -1;
        if (indice >= 0) commessa = lista->caricaCommessa(anno, indice);
    }
    if (!commessa) return errore("NESSUNA_COMMESSA_RINTRAC_COMP");

    const ListaMarche& marche = *commessa->marche;
    for (int i = 0; i < static_cast<int>(marche.dimensione()); ++i) {
        if (marche.elemento(i)->getId() != idMarca) continue;
        if (!commessaGUI->setCommessa(std::move(commessa))) return;
        commessaGUI->mostraPagina(PAGINA_PIANO);
        commessaGUI->piano->apri(i, 0);
        return;
    }
    // The loaded job is not opened: it goes here.
    errore("NESSUNA_COMP_RINTRAC_COMMESSA");
}
